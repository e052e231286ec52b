#include "grid/paint/GridLook.h"

#include "grid/paint/ExtStyleIF.h"

namespace zfw {

XPCheckBoxColors xpCheckBoxColors(bool enabled)
{
    // Colours as 0x00BBGGRR: a blue frame round a white box with a green mark; greys when
    // the box cannot be changed.
    if (enabled)
        return {0x80511C, clWhite, 0x21A121};
    return {0xBAC7C9, 0xF0F0F0, 0xA0A0A0};
}

namespace {

constexpr int kVKTBoxSize = 20;

// Our own box of size x size pixels at (x, y): the outer ring of pixels stays transparent, a
// one-pixel frame, the interior, and a three-pixel-thick check mark drawn column by column
// (the top of each column relative to a 16-pixel box), centred in a larger box.
void drawOwnBox(ICanvas& canvas, int x, int y, bool checked, const XPCheckBoxColors& c,
                int size = 16)
{
    canvas.frameRect({x + 1, y + 1, x + size - 1, y + size - 1}, c.frame);
    canvas.fillRect({x + 2, y + 2, x + size - 2, y + size - 2}, c.interior);
    if (!checked)
        return;
    const int shift = (size - 16) / 2;
    static constexpr int kMarkTop[] = {7, 8, 9, 8, 7, 6, 5, 4};
    for (int i = 0; i < 8; ++i) {
        const int cx = x + shift + 4 + i;
        const int top = y + shift + kMarkTop[i];
        canvas.fillRect({cx, top, cx + 1, top + 3}, c.mark);
    }
}

void drawXPBox(ICanvas& canvas, int x, int y, bool checked, bool enabled)
{
    drawOwnBox(canvas, x, y, checked, xpCheckBoxColors(enabled));
}

XPCheckBoxColors vktCheckBoxColors(bool enabled)
{
    // Grey frame, a pale blue box and a dark blue mark; greys when it cannot be changed.
    if (enabled)
        return {0x6F6F6F, 0xFFF4EC, 0x9C5A28};
    return {0xB0B0B0, 0xEEEEEE, 0xB0B0B0};
}

// The drawn look: a raised face with a two-pixel tick in the look's colour.
void drawBorlandBox(ICanvas& canvas, const TControlLook& look, const TRect& r, bool checked,
                    bool grayed, bool enabled)
{
    const int s = look.CheckSize();
    const TRect b = Bounds(r.Left, r.Top, s, s);
    canvas.fillRect(b, enabled ? clBtnFace : clBtnShadow);
    canvas.line(b.Left, b.Top, b.Right, b.Top, clBtnHighlight);
    canvas.line(b.Left, b.Top, b.Left, b.Bottom, clBtnHighlight);
    canvas.line(b.Left, b.Bottom - 1, b.Right, b.Bottom - 1, clBtnShadow);
    canvas.line(b.Right - 1, b.Top, b.Right - 1, b.Bottom, clBtnShadow);
    if (!checked && !grayed)
        return;
    const TColor tick = enabled && !grayed ? look.Color() : TColor(0x808080);
    canvas.polyline({{b.Left + 3, b.Top + s / 2},
                     {b.Left + s / 2 - 1, b.Bottom - 4},
                     {b.Right - 4, b.Top + 3}},
                    tick, 2);
}

}  // namespace

void DrawCheckBox(ICanvas& canvas, const TControlLook& look, const TRect& r, bool Checked,
                  bool Enabled, bool Grayed, TControlStyle Style, bool IsTriState,
                  TCheckBoxState TriStateValue)
{
    const bool enabled = Enabled || look.NoDisabledCheckRadioLook() || look.CheckAlwaysActive;
    if (IsTriState) {
        Checked = TriStateValue == cbChecked;
        Grayed = TriStateValue == cbGrayed;
    }
    if (Style == TControlStyle::csTheme && !IsComCtl32V6())
        Style = TControlStyle::csClassic;
    const int size = look.CheckSize();
    switch (Style) {
    case TControlStyle::csTheme:
        canvas.styleCheckBox({r.Left, r.Top, r.Left + size, r.Top + size},
                             Grayed ? 2 : (Checked ? 1 : 0), enabled, false);
        return;
    case TControlStyle::csClassic:
    case TControlStyle::csFlat: {
        const int left = r.Left + (r.Width() - size) / 2;
        const int top = r.Top + (r.Height() - size) / 2;
        canvas.styleCheckBox({left, top, left + size, top + size}, Grayed ? 2 : (Checked ? 1 : 0),
                             enabled, Style == TControlStyle::csFlat);
        return;
    }
    case TControlStyle::csBorland:
        drawBorlandBox(canvas, look, r, Checked, Grayed, enabled);
        return;
    case TControlStyle::csVKT:
        // This look's pictures are 20 x 20: drawn at their own size, they reach past a
        // CheckSize box to the right and down, as the 16-pixel csWinXP box does by a pixel.
        drawOwnBox(canvas, r.Left, r.Top, Checked, vktCheckBoxColors(enabled), kVKTBoxSize);
        return;
    case TControlStyle::csGlyph:
        canvas.image(r.Left, r.Top, Checked ? look.CheckedGlyph() : look.UnCheckedGlyph());
        return;
    default:
        // This look has no grayed picture: a grayed tri-state box is not checked, so it shows
        // unchecked.
        drawXPBox(canvas, r.Left, r.Top, Checked, enabled);
        return;
    }
}

}  // namespace zfw
