#pragma once
// The painted grid button's face without widgets: its seven colour looks, the banded
// gradient of its faces, where glyph and caption go, and the grey and shadow copies of its
// glyph. The button (ExtGridButton.h) paints and reacts from these.

#include "common/Rect.h"
#include "platform/Colors.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

namespace zfw {

enum TExtGridButtonStyle { tasButton, tasCheck };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// bsExclusive: down as member of a group, or by Down.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct TExtGridButtonColors {
    TColor Color = clBtnFace;
    TColor ColorTo = clNone;
    TColor ColorHot = 0xCAC7C7;
    TColor ColorHotTo = clNone;
    TColor ColorDown = 0xD8D3D2;
    TColor ColorDownTo = clNone;
    TColor ColorChecked = 0x808080;
    TColor ColorCheckedTo = clNone;
    TColor BorderColor = clNone;
    TColor BorderDownColor = clNone;
    TColor BorderHotColor = clNone;
    bool Flat = true;
    bool Rounded = false;
    bool operator==(const TExtGridButtonColors&) const = default;
};

// Applies look 0..6 (colours, flat, rounded for look 0 only); false and nothing changed for
// any other value.
bool ApplyGridButtonLook(int look, TExtGridButtonColors& colors);

// The look that follows a desktop colour scheme (GetXPThemeKind: 1 blue, 2 olive, 3 silver):
// looks 2, 3 and 4; 1 for no scheme or any other.
constexpr int GridButtonLookOfScheme(int xpKind)
{
    return xpKind >= 1 && xpKind <= 3 ? xpKind + 1 : 1;
}

struct GridButtonBand {
    TRect rect;
    TColor color = clNone;
    bool operator==(const GridButtonBand&) const = default;
};

// The vertical gradient of a face: `steps` bands (0 counts as 1), band n per channel
// from + round(n * (to - from) / steps), from top + round(n * h) for round(h) + 1 pixels with
// h = height / steps: neighbouring bands overlap by one pixel so no seam shows. Colours as RGB.
std::vector<GridButtonBand> GridButtonGradient(TColor from, TColor to, const TRect& r,
                                               int steps = 16);

struct GridButtonContent {
    QPoint glyph;
    QPoint text;
};

// Where the glyph and the caption go in r (the caption's size `text`, 0 x 0 without one):
// centred across the layout's axis; along it at `margin` (-1 centres the block) with
// `spacing` between them (-1 spreads evenly; 0 when either is empty); both moved by r's
// corner and `offset`. Without a caption the glyph is at (0, 0).
GridButtonContent GridButtonLayout(const TRect& r, QSize glyph, QSize text, TButtonLayout layout,
                                   int margin, int spacing, QPoint offset);

// The disabled glyph: each pixel grey at ((R + G + B) / 3) / 2 + 96; alpha kept.
QImage GridButtonDisabledGlyph(const QImage& glyph);
// The shadow glyph: every pixel not of the transparent colour (the bottom-left pixel's)
// becomes 0x808080 grey; those of the transparent colour keep it.
QImage GridButtonShadeGlyph(const QImage& glyph);
// The glyph as it is drawn: its pixels of the transparent colour (the bottom-left pixel's)
// let the face show through, so an opaque bitmap needs no alpha channel of its own.
QImage GridButtonDrawnGlyph(const QImage& glyph);

}  // namespace zfw
