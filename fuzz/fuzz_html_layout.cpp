// Mini-HTML texts as stored in cells, hints and headers, laid out by the engine in its
// measuring and hit-testing modes over a canvas that only measures, and run through the text
// operations on tagged texts. Any bytes as UTF-8 text.

#include "FuzzSupport.h"

#include "markup/EsgHTMLE.h"
#include "markup/HtmlEngine.h"

#include <algorithm>

namespace {

// Pictures of fixed sizes for some names, so that the picture paths run too.
class Pictures : public zfw::IHtmlPictures {
public:
    zfw::HtmlPictureInfo info(const QString& name) override
    {
        if (name.isEmpty() || name.size() % 3 == 0)
            return {};
        return {int(name.size()) * 4, 16, 0, 0, int(name.size() % 2) + 1};
    }
    void draw(zfw::IHtmlCanvas&, const QString&, const zfw::TRect&, bool) override {}
};

void layout(const QString& text, bool measure, int x, int y)
{
    zfw::NullHtmlCanvas canvas;
    zfw::HtmlFont base;
    base.Size = 9;
    canvas.setFont(base);
    Pictures pictures;
    zfw::THtmlDrawParams p;
    p.Pictures = &pictures;
    p.MeasureOnly = measure;
    p.HitTestOnly = !measure;
    p.MouseX = x;
    p.MouseY = y;
    p.AllowLocalPictures = false;
    zfw::THtmlDrawResult r;
    r.ControlID = QStringLiteral("e1");
    const bool hit = zfw::DrawHtmlText(canvas, text, zfw::TRect{0, 0, 120, 60}, p, r);
    ZFW_FUZZ_CHECK(canvas.font() == base);
    ZFW_FUZZ_CHECK(canvas.clipDepth() == 0);
    ZFW_FUZZ_CHECK(!measure || !hit);
    ZFW_FUZZ_CHECK(r.TotalHeight > 0 && r.MaxLineWidth >= 0);
    // The plain text only loses characters: tags, entities and line ends shrink.
    ZFW_FUZZ_CHECK(r.PlainText.size() <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    layout(text, true, -1, -1);
    const int x = size > 0 ? data[0] % 130 : 5;
    const int y = size > 1 ? data[1] % 70 : 5;
    layout(text, false, x, y);

    for (bool table : {false, true})
        ZFW_FUZZ_CHECK(zfw::HtmlDecodeEntities(zfw::HtmlEncodeEntities(text, table), table)
                       == text);
    ZFW_FUZZ_CHECK(zfw::StripHtmlTags(text).size() <= text.size());
    const QString marked = zfw::HighlightInHtml(text, text.left(2), QStringLiteral("hi"), false);
    static_cast<void>(zfw::UnHighlightInHtml(marked, QStringLiteral("hi")));
    QString edited = text;
    const QString id = zfw::GetNextEditControlID(text, QString());
    if (!id.isEmpty()) {
        ZFW_FUZZ_CHECK(zfw::SetControlValue(edited, id, QStringLiteral("a\"<&>")));
        QString value;
        ZFW_FUZZ_CHECK(zfw::GetControlValue(edited, id, value));
    }
    // Every tag the walk finds is listed, in the same order, and the first editable one's ID
    // is among them.
    const QList<zfw::THtmlControlTag> tags = zfw::ControlTags(text);
    ZFW_FUZZ_CHECK(id.isEmpty()
                   || std::any_of(tags.begin(), tags.end(),
                                  [&](const zfw::THtmlControlTag& t) { return t.ID == id; }));
    for (const zfw::THtmlControlTag& t : tags)
        ZFW_FUZZ_CHECK(t.HasValue || t.Value.isEmpty());
    static_cast<void>(zfw::ClearRadioGroup(text));
    return 0;
}
