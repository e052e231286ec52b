/*
 * Draws lone radio buttons and radio groups in grid cells. DrawRadioButton picks the drawing by
 * control style: the widget style's button, a ring and dot of its own, a diamond, or the look's
 * glyphs. For a group, radioGroupLayout chooses the button size and line height from the style and
 * the canvas font, and passes them to the pure layoutRadioGroup. DrawRadioGroup paints into those
 * rectangles, and radioGroupItemAt tests clicks against the same layout's hit rectangles.
 */
#include "grid/paint/GridRadioPaint.h"

#include <algorithm>

namespace zfw {

namespace {

// The looks whose group buttons are the style's frame-control buttons of RadioSize; every
// other look, the themed one included, lays its groups out with 16-pixel buttons.
bool frameControlGroup(TControlStyle s)
{
    // csTheme is not here, so a themed group gets 16-pixel buttons even though a lone themed
    // button uses RadioSize.
    return s == TControlStyle::csClassic || s == TControlStyle::csFlat;
}

// The part always fills a size x size square at r's top-left corner, whatever r's own size.
void drawStyleRadio(ICanvas& canvas, const TRect& r, int size, bool checked, bool enabled,
                    bool flat)
{
    ICanvas::StyleState s;
    s.enabled = enabled;
    s.on = checked;
    s.flat = flat;
    canvas.stylePart(ICanvas::StylePart::Radio, Bounds(r.Left, r.Top, size, size), s);
}

// Our own round button: a ring, its interior and, when checked, a dot.
void ownRadio(ICanvas& canvas, const TRect& r, bool checked, TColor ring, TColor interior,
              TColor dot)
{
    // The 12-pixel ring starts 2 pixels in and the 6-pixel dot starts 5 pixels in, so both are
    // centred on (8, 8) of a 16-pixel box: 2 + 6 = 5 + 3 = 8.
    const TRect box = Bounds(r.Left + 2, r.Top + 2, 12, 12);
    canvas.ellipse(box, interior, ring);
    if (checked)
        canvas.ellipse(Bounds(r.Left + 5, r.Top + 5, 6, 6), dot, dot);
}

void borlandRadio(ICanvas& canvas, const TControlLook& look, const TRect& r, bool checked,
                  bool enabled)
{
    // The diamond's tips lie 6 pixels from the centre (8, 8), and its face is filled before the
    // edges are drawn over it; the checked mark is a diamond of radius 3 around the same centre.
    const int l = r.Left, t = r.Top;
    canvas.polygon({{l + 2, t + 8}, {l + 8, t + 2}, {l + 14, t + 8}, {l + 8, t + 14}}, clBtnFace);
    // Checked: the upper edges white and the lower ones gray; the reverse when not. The
    // colours were swapped, so a checked diamond showed the edges of an unchecked one.
    const TColor upper = checked ? clWhite : clGray;
    const TColor lower = checked ? clGray : clWhite;
    canvas.polyline({{l + 2, t + 8}, {l + 8, t + 2}, {l + 14, t + 8}}, upper);
    canvas.polyline({{l + 2, t + 8}, {l + 8, t + 14}, {l + 14, t + 8}}, lower);
    if (checked)
        canvas.polygon({{l + 5, t + 8}, {l + 8, t + 5}, {l + 11, t + 8}, {l + 8, t + 11}},
                       enabled ? look.Color() : clGray);
}

}  // namespace

int radioGroupButtonSize(const TControlLook& look, TControlStyle style)
{
    if (frameControlGroup(style))
        return radioButtonSize(look, style);
    return 16;
}

int radioButtonSize(const TControlLook& look, TControlStyle style)
{
    if (style == TControlStyle::csClassic || style == TControlStyle::csTheme)
        return look.RadioSize();
    if (style == TControlStyle::csFlat)
        return look.RadioSize() + 2;
    return 16;
}

void DrawRadioButton(ICanvas& canvas, const TControlLook& look, const TRect& r, bool checked,
                     bool enabled, TControlStyle style)
{
    // Either look flag turns a disabled call into an enabled one for every style below.
    enabled = enabled || look.NoDisabledCheckRadioLook() || look.RadioAlwaysActive;
    switch (style) {
    case TControlStyle::csTheme:
    case TControlStyle::csClassic:
    case TControlStyle::csFlat:
        drawStyleRadio(canvas, r, radioButtonSize(look, style), checked, enabled,
                       style == TControlStyle::csFlat);
        return;
    case TControlStyle::csWinXP:
        if (enabled)
            ownRadio(canvas, r, checked, 0x80511C, clWhite, 0x21A121);
        else
            ownRadio(canvas, r, checked, 0xBAC7C9, 0xF0F0F0, 0xA0A0A0);
        return;
    case TControlStyle::csVKT:
        if (enabled)
            ownRadio(canvas, r, checked, 0x6F6F6F, 0xFFF4EC, 0x9C5A28);
        else
            ownRadio(canvas, r, checked, 0xB0B0B0, 0xEEEEEE, 0xB0B0B0);
        return;
    case TControlStyle::csBorland: borlandRadio(canvas, look, r, checked, enabled); return;
    case TControlStyle::csGlyph:
        canvas.image(r.Left, r.Top, checked ? look.RadioOnGlyph() : look.RadioOffGlyph());
        return;
    }
}

RadioGroupLayout layoutRadioGroup(const TRect& r, const QStringList& items, int count,
                                  bool horizontal, bool reverse, int buttonSize, int lineHeight,
                                  const std::function<int(const QString&)>& textWidth)
{
    RadioGroupLayout out;
    // Horizontal items move right along x, starting 2 pixels in. With 16-pixel buttons and a
    // 40-pixel text, the next button starts 16 + 2 + 40 + 8 = 66 pixels further right.
    int x = r.Left + 2;
    for (int i = 0; i < count; ++i) {
        const QString text = i < items.size() ? items[i] : QString();
        const int tw = text.isEmpty() ? 0 : textWidth(text);
        TRect b;
        if (horizontal) {
            const int top = r.Top + (r.Height() - buttonSize) / 2;
            b = Bounds(x, top, buttonSize, buttonSize);
            x += buttonSize + 2 + tw + 8;
        } else {
            // Upwards with reverse: the first item stays at the top, the others above it.
            const int top = r.Top + 2 + (reverse ? -i : i) * lineHeight;
            // An item without text is centred across r. For example, with r 50 pixels wide and a
            // 16-pixel button, left is r.Left + 17.
            const int left = text.isEmpty() ? r.Left + (r.Width() - buttonSize) / 2 : r.Left + 2;
            b = Bounds(left, top, buttonSize, buttonSize);
        }
        out.buttons.push_back(b);
        // Text boxes and vertical hit rows use lh. radioGroupLayout always passes a lineHeight of
        // at least the button size, so on that path lh equals lineHeight.
        const int lh = std::max(lineHeight, buttonSize);
        // The text starts 2 pixels past the button and is lh tall, centred on the button; a
        // 16-pixel button with lh 20 puts it 2 pixels above the button's top. An item without text
        // gets an empty rectangle, which DrawRadioGroup skips.
        out.texts.push_back(tw > 0 ? Bounds(b.Right + 2, b.Top + (buttonSize - lh) / 2, tw, lh)
                                   : TRect{});
        if (horizontal) {
            out.hits.push_back({b.Left, r.Top, b.Right + 2 + tw + 8, r.Bottom});
        } else {
            const int top = r.Top + 2 + (reverse ? -i : i) * lh;
            out.hits.push_back({r.Left, top, r.Right, top + lh});
        }
    }
    return out;
}

int radioGroupItemAt(const RadioGroupLayout& layout, int x, int y)
{
    // Items are tested in order and the first hit wins; an empty layout gives -1.
    for (std::size_t i = 0; i < layout.hits.size(); ++i) {
        if (layout.hits[i].contains(x, y))
            return int(i);
    }
    return -1;
}

RadioGroupLayout radioGroupLayout(ICanvas& canvas, const TControlLook& look, const TRect& r,
                                  const RadioGroupPaint& p, TControlStyle style)
{
    const int size = radioGroupButtonSize(look, style);
    // Text widths and heights come from the canvas's current font, so a click must be matched
    // against a layout made with the same font as the drawing.
    const int lineHeight = frameControlGroup(style) ? std::max(size, canvas.textHeight())
                                                    : std::max(16, canvas.textHeight());
    return layoutRadioGroup(r, p.items, p.count, p.horizontal, p.reverse, size, lineHeight,
                            [&](const QString& s) { return canvas.textWidth(s); });
}

void DrawRadioGroup(ICanvas& canvas, const TControlLook& look, const TRect& r,
                    const RadioGroupPaint& p, TControlStyle style)
{
    const RadioGroupLayout layout = radioGroupLayout(canvas, look, r, p, style);
    for (int i = 0; i < p.count; ++i) {
        const QString text = i < p.items.size() ? p.items[i] : QString();
        // An explicit index wins. Otherwise every item whose non-empty text equals cellText is
        // checked, so duplicate texts check several buttons and an empty cellText checks none.
        const bool checked = p.checkedIndex >= 0 ? i == p.checkedIndex
                                                 : (!text.isEmpty() && text == p.cellText);
        const TRect& button = layout.buttons[std::size_t(i)];
        // A themed group's buttons fill their 16-pixel places; a lone radio button cell keeps
        // RadioSize.
        if (style == TControlStyle::csTheme) {
            // This repeats DrawRadioButton's enabling rule, because this path skips that function
            // in order to draw at the layout's 16-pixel width rather than RadioSize.
            const bool enabled = !p.disabled || look.NoDisabledCheckRadioLook()
                                 || look.RadioAlwaysActive;
            drawStyleRadio(canvas, button, button.Width(), checked, enabled, false);
        } else {
            DrawRadioButton(canvas, look, button, checked, !p.disabled, style);
        }
        if (!layout.texts[std::size_t(i)].isEmpty())
            canvas.text(layout.texts[std::size_t(i)], text,
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, p.textColor);
    }
}

}  // namespace zfw
