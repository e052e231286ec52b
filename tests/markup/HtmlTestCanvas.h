/*
 * Test doubles for the mini-HTML renderer. RecordingHtmlCanvas turns each drawing call it
 * overrides into one line of text in ops, so a test can compare a whole layout as a string list.
 * FakeHtmlPictures answers picture lookups from a small fixed table and logs every name it is
 * asked about and every picture it draws. Both keep their logs in public members, which the test
 * reads after rendering.
 */
#pragma once
// A mini-HTML canvas with fixed metrics (7 pixels a character, 8 bold, size * 2 high) that
// writes down what is drawn, so layouts can be compared as data.

#include "markup/HtmlCanvas.h"

#include <QString>
#include <QStringList>

namespace zfw::test {

class RecordingHtmlCanvas : public NullHtmlCanvas {
public:
    void drawText(const TRect& r, const QString& s, TColor color, TColor background,
                  bool ellipsis) override
    {
        // The text op records the left edge and the bottom, not the top, and then appends "b"
        // and/or "u" for the current font. For example, bold text without underline at left 3,
        // bottom 14 gives "text 3,14 'ab' b".
        ops << QStringLiteral("text %1,%2 '%3' %4%5")
                   .arg(r.Left)
                   .arg(r.Bottom)
                   .arg(s)
                   .arg(font().Bold ? QStringLiteral("b") : QString())
                   .arg(font().Underline ? QStringLiteral("u") : QString());
        // colors and backgrounds grow by one entry per text op only. Entry i therefore matches the
        // i-th drawText call, not the i-th line of ops, because ops also holds fills, frames,
        // lines, focus rectangles and glyphs.
        colors << color;
        backgrounds << background;
    }
    // The fill colour is not recorded; only the rectangle reaches ops.
    void fillRect(const TRect& r, TColor c) override
    {
        ops << QStringLiteral("fill %1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    void frameRect(const TRect& r, TColor) override
    {
        ops << QStringLiteral("frame %1,%2,%3,%4")
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom);
    }
    void line(int x1, int y1, int x2, int y2, TColor) override
    {
        ops << QStringLiteral("line %1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void focusRect(const TRect& r) override
    {
        ops << QStringLiteral("focus %1,%2,%3,%4")
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom);
    }
    // The glyph kind is written as its integer value and the checked flag as 1 or 0. The two
    // trailing flags are ignored.
    void glyph(HtmlGlyph kind, const TRect& r, bool checked, bool, bool) override
    {
        ops << QStringLiteral("glyph %1 %2,%3,%4,%5 %6")
                   .arg(int(kind))
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(checked ? 1 : 0);
    }

    QStringList ops;
    QList<TColor> colors;
    QList<TColor> backgrounds;
};

// Pictures by name with fixed sizes; records which names were asked for.
class FakeHtmlPictures : public IHtmlPictures {
public:
    HtmlPictureInfo info(const QString& name) override
    {
        asked << name;
        if (name == u"SMILE" || name.startsWith(u"FILE://") || name.startsWith(u"RES://"))
            return {16, 16, 0, 0, 1};
        if (name == u"WIDE")
            return {40, 20, 0, 0, 1};
        return {};
    }
    // The canvas argument is unused, so a drawn picture shows up in drawn and never in a
    // RecordingHtmlCanvas.
    void draw(IHtmlCanvas& canvas, const QString& name, const TRect& r, bool) override
    {
        drawn << QStringLiteral("%1 %2,%3,%4,%5")
                     .arg(name)
                     .arg(r.Left)
                     .arg(r.Top)
                     .arg(r.Right)
                     .arg(r.Bottom);
    }
    QStringList asked;
    QStringList drawn;
};

}  // namespace zfw::test
