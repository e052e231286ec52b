/*
 * Adapts an ICanvas for an HTML text layout engine. It keeps the current HtmlFont together with
 * the matching QFont and metrics, measures text with a small ring cache, and draws text either
 * straight or turned through an offscreen picture. Shape and clip calls pass straight to the
 * wrapped canvas, and each is skipped when that canvas is null. setFont must come before
 * textWidth, textHeight or drawText, because all three read the font state it updates.
 */
#include "controls/HtmlTextCanvas.h"

#include "platform/Colors.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace zfw {

namespace {

// The text as it shows with prefix processing: "&&" is one "&", a lone "&" only marks the
// character after it.
QString shown(const QString& s)
{
    // Text without any "&" is returned as is, with no copy or scan.
    if (!s.contains(u'&'))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'&') {
            // "&&" emits one "&" and skips the second. A lone "&", including one at the very end,
            // is dropped. For example, "a&&b&c" becomes "a&bc".
            if (i + 1 < s.size() && s.at(i + 1) == u'&')
                out += u'&';
            else
                continue;
            ++i;
            continue;
        }
        out += s.at(i);
    }
    return out;
}

}  // namespace

HtmlFont HtmlFontOf(const QFont& font, TColor color)
{
    HtmlFont f;
    f.Name = font.family();
    // QFont::pointSize is -1 for a font sized in pixels. Such a base is reported as 8 points.
    f.Size = font.pointSize() > 0 ? font.pointSize() : 8;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    f.Color = color;
    return f;
}

void DrawHtmlPicture(ICanvas& canvas, const QImage& picture, const TRect& r)
{
    // A null picture or an empty or inverted rectangle draws nothing.
    if (picture.isNull() || r.Width() <= 0 || r.Height() <= 0)
        return;
    // The picture is scaled only when its size differs from the rectangle. Scaling ignores the
    // aspect ratio, so the picture fills the rectangle exactly.
    if (picture.width() == r.Width() && picture.height() == r.Height())
        canvas.image(r.Left, r.Top, picture);
    else
        canvas.image(r.Left, r.Top,
                     picture.scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
}

HtmlTextCanvas::HtmlTextCanvas(ICanvas* canvas, const QFont& base, TColor color)
    : m_canvas(canvas), m_base(base), m_baseFont(HtmlFontOf(base, color)), m_font(m_baseFont),
      m_qfont(base), m_metrics(base)
{
}

void HtmlTextCanvas::setFont(const HtmlFont& font)
{
    if (font == m_font)
        return;
    // Putting the current colour into the new font shows whether the two differ only in colour.
    // m_font is still updated in that case, so textWidth's cache key follows the new colour.
    HtmlFont shape = font;
    shape.Color = m_font.Color;
    const bool sameShape = shape == m_font;
    m_font = font;
    // A colour alone is given with each text; the font stays.
    if (sameShape)
        return;
    // The QFont is rebuilt from the base each time. Family and size are overridden only when they
    // differ from the base HtmlFont, so an unchanged size keeps the base QFont's own sizing.
    QFont q = m_base;
    // FACE values reach the engine upper-cased; font matching ignores the case.
    if (font.Name.compare(m_baseFont.Name, Qt::CaseInsensitive) != 0)
        q.setFamily(font.Name);
    if (font.Size != m_baseFont.Size)
        q.setPointSize(font.Size);
    q.setBold(font.Bold);
    q.setItalic(font.Italic);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    m_qfont = q;
    m_metrics = QFontMetrics(q);
    // Metrics are updated even without a canvas, so measuring still works when nothing is drawn.
    if (m_canvas)
        m_canvas->setFont(q);
}

// Widths are cached by text and by the whole HtmlFont, colour included. On a miss, the slot at
// m_nextWidth modulo the table size is overwritten in turn. The width is measured on the shown
// text, so "&&" counts as one character.
int HtmlTextCanvas::textWidth(const QString& s) const
{
    for (const Width& w : m_widths) {
        if (w.text == s && w.font == m_font)
            return w.width;
    }
    Width& slot = m_widths[m_nextWidth++ % m_widths.size()];
    slot.text = s;
    slot.font = m_font;
    slot.width = m_metrics.horizontalAdvance(shown(s));
    return slot.width;
}

// Every string gets the same height, the line height of the current font.
int HtmlTextCanvas::textHeight(const QString&) const { return m_metrics.height(); }

// Unlike drawText, this reads m_canvas without a null check. It relies on drawText having checked
// first.
void HtmlTextCanvas::drawTurned(const TRect& r, const QString& s, TColor color, TColor background)
{
    // The text turns counter-clockwise; its box stands on the line's bottom-left corner, where
    // the unturned text would start, so it rises inside a cell tall enough for it. The canvas
    // takes it as a picture, so any canvas can show it.
    // A turned run longer or taller than any screen is cut: its picture would otherwise take
    // memory in proportion to a text that no cell shows whole.
    constexpr int kMaxSide = 4096;
    const int w = std::min(textWidth(s), kMaxSide);
    const int h = std::min(m_metrics.height(), kMaxSide);
    if (w <= 0 || h <= 0)
        return;
    QTransform turn;
    turn.rotate(-m_font.Angle);
    // The turned box is the rounded-out bounds of the text box. At 90 degrees, a 50 by 12 run
    // gives a 12 by 50 box, drawn with its bottom at r.Bottom.
    const QRect box = turn.mapRect(QRectF(0, 0, w, h)).toAlignedRect();
    QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Shifts the turned content so that the box's negative corner lands at the picture's
        // origin. Combining the turn after this shift makes the rotation apply first.
        p.translate(-box.topLeft());
        p.setTransform(turn, true);
        if (background != clNone)
            p.fillRect(QRect(0, 0, w, h), toQColor(m_canvas->toRGB(background)));
        p.setFont(m_qfont);
        p.setPen(toQColor(m_canvas->toRGB(color)));
        p.drawText(QRect(0, 0, w, h),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs
                       | Qt::TextShowMnemonic,
                   s);
    }
    m_canvas->image(r.Left, r.Bottom - box.height(), picture);
}

void HtmlTextCanvas::drawText(const TRect& r, const QString& s, TColor color, TColor background,
                              bool ellipsis)
{
    if (!m_canvas)
        return;
    // Any multiple of 360, negative ones included, draws as straight text.
    if (m_font.Angle % 360 != 0) {
        drawTurned(r, s, color, background);
        return;
    }
    QString text = s;
    int flags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs
                | Qt::TextShowMnemonic;
    if (ellipsis && textWidth(s) > r.Width()) {
        text = m_metrics.elidedText(shown(s), Qt::ElideRight, std::max(0, r.Width()));
        // The elided string was built from the shown text, so mnemonic processing is turned off.
        // Otherwise an "&" left in it would be treated as a marker again.
        flags &= ~Qt::TextShowMnemonic;
    }
    if (background != clNone) {
        // The width is measured the same way the text will be shown, so the filled strip matches
        // the drawn run.
        const int w = flags & Qt::TextShowMnemonic ? textWidth(text)
                                                   : m_metrics.horizontalAdvance(text);
        // The fill covers only one line height, up from r.Bottom, because the text is aligned to
        // the bottom.
        m_canvas->fillRect(TRect{r.Left, r.Bottom - m_metrics.height(), r.Left + w, r.Bottom},
                           background);
    }
    m_canvas->text(r, text, flags, color);
}

void HtmlTextCanvas::fillRect(const TRect& r, TColor color)
{
    if (m_canvas)
        m_canvas->fillRect(r, color);
}

void HtmlTextCanvas::frameRect(const TRect& r, TColor color)
{
    if (m_canvas)
        m_canvas->frameRect(r, color);
}

void HtmlTextCanvas::line(int x1, int y1, int x2, int y2, TColor color)
{
    if (m_canvas)
        m_canvas->line(x1, y1, x2, y2, color);
}

void HtmlTextCanvas::focusRect(const TRect& r)
{
    if (m_canvas)
        m_canvas->focusRect(r);
}

void HtmlTextCanvas::glyph(HtmlGlyph kind, const TRect& r, bool checked, bool hot, bool pressed)
{
    if (!m_canvas)
        return;
    switch (kind) {
    case HtmlGlyph::CheckBox: m_canvas->styleCheckBox(r, checked ? 1 : 0, true, false); break;
    case HtmlGlyph::RadioButton:
        // A radius of half the width makes the square look round. When checked, a dot inset by 3
        // pixels on each side is drawn inside it.
        m_canvas->roundRect(r, clWindow, checked ? clWindowText : clGray, r.Width() / 2);
        if (checked)
            m_canvas->roundRect(r.inflated(-3, -3), clWindowText, clWindowText, r.Width() / 2);
        break;
    case HtmlGlyph::ComboButton:
    case HtmlGlyph::PushButton:
        m_canvas->fillRect(r, pressed ? clBtnShadow : (hot ? clBtnHighlight : clBtnFace));
        m_canvas->frameRect(r, clBtnShadow);
        // The drop-down button showed a blank face: it carries the down arrow of a combo box.
        if (kind == HtmlGlyph::ComboButton) {
            const int cx = (r.Left + r.Right) / 2;
            const int cy = (r.Top + r.Bottom) / 2;
            // A small downward triangle centred in the button.
            m_canvas->polygon({{cx - 3, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}}, clBtnText);
        }
        break;
    }
}

void HtmlTextCanvas::pushClip(const TRect& r)
{
    if (m_canvas)
        m_canvas->pushClip(r);
}

void HtmlTextCanvas::popClip()
{
    if (m_canvas)
        m_canvas->popClip();
}

}  // namespace zfw
