// The RTF text of rich-text cells, read as the cell and its editor read it, written back and
// read again. Any bytes as the text.

#include "FuzzSupport.h"

#include "grid/core/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zfw::fuzz::bytesOf(data, size);
    const zfw::RichTextDocument doc = zfw::ReadRichText(bytes);
    ZFW_FUZZ_CHECK(doc.Error.isEmpty() == (doc.ErrorOffset < 0));
    ZFW_FUZZ_CHECK(doc.ErrorOffset <= bytes.size());
    // What was read survives a write and a second read unchanged.
    const zfw::RichTextDocument again = zfw::ReadRichText(zfw::WriteRichText(doc.Runs));
    ZFW_FUZZ_CHECK(again.Error.isEmpty());
    ZFW_FUZZ_CHECK(again.plainText() == doc.plainText());
    static_cast<void>(zfw::RichToString(QString::fromUtf8(bytes)));
    return 0;
}
