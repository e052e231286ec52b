// CSV in every delimiter mode (the first byte picks the delimiter, quoting and JavaCSV, the
// rest is the file): a load ends cleanly within the cell limit, a refusal with a reason, its
// progress rising to at most 100; with a delimiter named, what was loaded saves and loads back
// to the same texts.

#include "FuzzSupport.h"

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    static const QChar delimiters[] = {QChar(),    QChar(','), QChar(';'), QChar('\t'),
                                       QChar('|'), QChar('#'), QChar('-'), QChar(' ')};
    CellStore store(2, 2);
    GridOps ops(store);
    GridExchange io(ops);
    io.settings().MaxCells = 200000;
    io.settings().Delimiter = delimiters[mode & 7];
    io.settings().JavaCSV = (mode & 8) != 0;
    io.settings().AlwaysQuotes = (mode & 16) != 0;
    io.settings().LoadFirstRow = (mode & 32) == 0;
    io.settings().FloatingFooterVisible = (mode & 64) != 0;
    // The progress figure is the share of the lines read: it only grows and never passes 100.
    int lastProgress = -1;
    io.hooks().fileProgress = [&lastProgress](int p) {
        ZFW_FUZZ_CHECK(p > lastProgress && p <= 100);
        lastProgress = p;
    };
    const GridIOResult r = io.loadCSVBytes(bytes, QStringLiteral("in.csv"), (mode & 128) ? 3 : 0,
                                           (mode & 64) != 0 && (mode & 1) != 0);
    // A refusal says why. Input without any text is refused with the format's own "File is
    // empty", which names no file; the other refusals name the input.
    ZFW_FUZZ_CHECK(r.ok() || r.message == QStringLiteral("File is empty")
                   || r.message.contains(QStringLiteral("in.csv")));
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 200000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    if (r.ok() && !io.settings().JavaCSV && !io.settings().Delimiter.isNull()
        && io.settings().Delimiter != QChar(' ') && !io.settings().FloatingFooterVisible) {
        io.settings().LoadFirstRow = true;
        CellStore again(1, 1);
        GridOps ops2(again);
        GridExchange io2(ops2);
        io2.settings() = io.settings();
        // A grid that writes no text (a header-only file read without its first line) reads
        // back as the format's empty-file refusal.
        lastProgress = -1;  // the writer tells its own figure, rising as well
        const QString saved = io.csvText();
        const GridIOResult back = io2.loadCSVBytes(encodeUtf8(saved, true), QStringLiteral("x"), 0,
                                                   false);
        ZFW_FUZZ_CHECK(back.ok()
                       || (saved.isEmpty() && back.message == QStringLiteral("File is empty")));
        for (int row = 0; row < store.RowCount(); ++row)
            for (int col = 0; col < store.ColCount(); ++col) {
                // Line breaks included: CR LF, lone CR and lone LF come back as they were.
                const QString t = store.GetCellEx(col, row);
                if (t.isValidUtf16())
                    ZFW_FUZZ_CHECK(again.GetCellEx(col, row) == t);
            }
    }
    return 0;
}
