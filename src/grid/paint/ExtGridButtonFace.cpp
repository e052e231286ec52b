/*
 * Turns a look number into a full set of button colours, splits a face into a banded vertical
 * gradient, places a glyph and caption inside the button rectangle, and makes grey, shadow and
 * transparent-keyed copies of a glyph image. The functions share no state: each reads only its
 * arguments and the constant look table, so they can be called in any order. All three glyph
 * copies first convert to 32-bit ARGB and then rewrite pixels in that copy. The shadow and drawn
 * copies both key on the colour of the bottom-left pixel.
 */
#include "grid/paint/ExtGridButtonFace.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// One look's colours, in the order ApplyGridButtonLook copies them into TExtGridButtonColors.
// BorderColor, Flat and Rounded are not in the row; the function sets them itself.
struct LookRow {
    TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, borderDown, borderHot;
};

// One row per look, 0..6.
constexpr LookRow kLooks[] = {
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A,
     0xC3CECE},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000,
     0x000000},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080,
     0x808080},
};

// Rounds halves away from zero, as std::lround does: 2.5 gives 3 and -2.5 gives -3. A channel
// falling toward its target therefore rounds the same way as one rising.
int roundHalfAway(double v) { return int(std::lround(v)); }

}  // namespace

bool ApplyGridButtonLook(int look, TExtGridButtonColors& c)
{
    // The range check uses the table's own length, so a row added to kLooks widens the accepted
    // range with no other change. Out of range, c is left untouched.
    if (look < 0 || look >= int(std::size(kLooks)))
        return false;
    const LookRow& row = kLooks[look];
    c.Color = row.color;
    c.ColorTo = row.colorTo;
    c.ColorHot = row.hot;
    c.ColorHotTo = row.hotTo;
    c.ColorDown = row.down;
    c.ColorDownTo = row.downTo;
    c.ColorChecked = row.checked;
    c.ColorCheckedTo = row.checkedTo;
    c.BorderDownColor = row.borderDown;
    c.BorderHotColor = row.borderHot;
    // Every successful call clears BorderColor and forces Flat. Rounded is true only for look 0,
    // so a caller's earlier Flat or Rounded value never survives.
    c.BorderColor = clNone;
    c.Flat = true;
    c.Rounded = look == 0;
    return true;
}

std::vector<GridButtonBand> GridButtonGradient(TColor from, TColor to, const TRect& r, int steps)
{
    // Zero or negative steps become one band, which also keeps the divisions below off zero.
    steps = std::max(1, steps);
    const QColor a = toQColor(from);
    const QColor b = toQColor(to);
    std::vector<GridButtonBand> bands;
    // A colour that is not valid as a QColor, or an empty rectangle, gives no bands at all rather
    // than a single fallback band.
    if (!a.isValid() || !b.isValid() || r.isEmpty())
        return bands;
    // The band height stays fractional so rounding errors don't add up. With height 40 and 16
    // steps, h is 2.5: band 1 starts at Top + 3 (2.5 rounds away) and band 2 at Top + 5.
    const double h = double(r.Height()) / steps;
    bands.reserve(std::size_t(steps));
    for (int n = 0; n < steps; ++n) {
        const auto channel = [&](int x, int y) {
            // Band n's channel moves n/steps of the way from x toward y. Band 0 is exactly the
            // start colour, and the last band stops one step short of the end: from 0 to 255 in 16
            // steps, band 15 gets round(15 * 255 / 16) = 239.
            return x + roundHalfAway(n * double(y - x) / steps);
        };
        const QColor c(channel(a.red(), b.red()), channel(a.green(), b.green()),
                       channel(a.blue(), b.blue()));
        const int top = r.Top + roundHalfAway(n * h);
        // Each band is round(h) + 1 pixels high, so it reaches into the next band; with h = 2.5
        // every band is 4 pixels high.
        bands.push_back({TRect{r.Left, top, r.Right, top + roundHalfAway(h) + 1}, fromQColor(c)});
    }
    return bands;
}

GridButtonContent GridButtonLayout(const TRect& r, QSize glyph, QSize text, TButtonLayout layout,
                                   int margin, int spacing, QPoint offset)
{
    // Along is the axis on which glyph and caption sit one after the other, and across is the
    // other axis. Mapping all four layouts onto these two lets one set of formulas serve them all.
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const int extent = horizontal ? r.Width() : r.Height();
    const int across = horizontal ? r.Height() : r.Width();
    const int gAlong = horizontal ? glyph.width() : glyph.height();
    const int tAlong = horizontal ? text.width() : text.height();
    const int gAcross = horizontal ? glyph.height() : glyph.width();
    const int tAcross = horizontal ? text.height() : text.width();
    // With no glyph or no caption along the axis there is nothing to space. Spacing is dropped to
    // 0 before the -1 defaults are worked out, so a lone item is centred by the margin formula
    // alone.
    if (tAlong == 0 || gAlong == 0)
        spacing = 0;
    if (margin == -1 && spacing == -1) {
        // Both -1: the free room is cut in three, for margin and spacing alike. Extent 100 with
        // glyph 16 and text 44 gives 40 / 3 = 13 each.
        margin = spacing = (extent - gAlong - tAlong) / 3;
    } else if (margin == -1) {
        // Margin -1 centres the whole glyph + spacing + text block. Extent 100, glyph 16, spacing
        // 4 and text 40 give (100 - 60 + 1) / 2 = 20; the +1 rounds an odd remainder up.
        margin = (extent - (gAlong + spacing + tAlong) + 1) / 2;
    } else if (spacing == -1) {
        // Spacing -1 with a fixed margin: half of what is left after the margin and both items
        // goes between them.
        spacing = (extent - margin - gAlong - tAlong) / 2;
    }
    int gPos = 0, tPos = 0;
    switch (layout) {
    case blGlyphLeft:
    case blGlyphTop:
        gPos = margin;
        tPos = gPos + gAlong + spacing;
        break;
    case blGlyphRight:
    case blGlyphBottom:
        // For glyph right or bottom, positions are measured back from the far end, and the caption
        // goes before the glyph.
        gPos = extent - margin - gAlong;
        tPos = gPos - spacing - tAlong;
        break;
    }
    // Each item is centred across the axis on its own, with an odd leftover rounded up: across 20
    // and a glyph 15 high give (20 - 15 + 1) / 2 = 3.
    const int gCross = (across - gAcross + 1) / 2;
    const int tCross = (across - tAcross + 1) / 2;
    const QPoint corner(r.Left + offset.x(), r.Top + offset.y());
    GridButtonContent out;
    out.glyph = corner + (horizontal ? QPoint(gPos, gCross) : QPoint(gCross, gPos));
    out.text = corner + (horizontal ? QPoint(tPos, tCross) : QPoint(tCross, tPos));
    // QSize::isEmpty is true when either side is zero or less, so a caption with zero width but
    // some height also counts as no caption here.
    if (text.isEmpty())
        out.glyph = QPoint(0, 0);
    return out;
}

QImage GridButtonDisabledGlyph(const QImage& glyph)
{
    if (glyph.isNull())
        return {};
    // The ARGB32 copy holds one QRgb per pixel in each scan line, which the raw pointer below
    // relies on; the input image is not changed.
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // Averaging, halving and adding 96 squeezes every colour into 96..223: black becomes
            // 96 and white becomes 127 + 96 = 223, washing the glyph out.
            const int g = ((qRed(p) + qGreen(p) + qBlue(p)) / 3) / 2 + 96;
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return out;
}

namespace {

// The glyph with every pixel passed through `map`, which also gets the colour of the glyph's
// bottom-left pixel: the colour a glyph marks as transparent.
template <class Map>
QImage mapGlyphPixels(const QImage& glyph, Map map)
{
    if (glyph.isNull())
        return {};
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    // The key colour is read after conversion, so it compares in the same format as every pixel
    // below.
    const QRgb transparent = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = map(line[x], transparent);
    }
    return out;
}

}  // namespace

QImage GridButtonShadeGlyph(const QImage& glyph)
{
    return mapGlyphPixels(glyph, [](QRgb p, QRgb transparent) {
        // Every pixel not of the key colour turns mid-grey and keeps its alpha. Key pixels stay as
        // they are, so a shaded glyph still carries the key colour.
        return p == transparent ? p : qRgba(0x80, 0x80, 0x80, qAlpha(p));
    });
}

QImage GridButtonDrawnGlyph(const QImage& glyph)
{
    return mapGlyphPixels(glyph, [](QRgb p, QRgb transparent) {
        // Key pixels become fully transparent black. Any other pixel, a half-transparent one
        // included, is kept unchanged.
        return p == transparent ? qRgba(0, 0, 0, 0) : p;
    });
}

}  // namespace zfw
