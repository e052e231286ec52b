#pragma once
// The one rule by which a cell's font settings change a font: a name and a size replace the
// font's when given (a size of 0 or less means none, as an unset size is stored as 0), and a
// style, when any is given, sets all four style flags. And the zoom step added to it.

#include "grid/core/BaseGridCellProperties.h"

#include <QFont>

#include <algorithm>

namespace zfw {

inline void ApplyCellFont(const TCellProperties& p, QFont& font)
{
    if (!p.FontName.isEmpty())
        font.setFamily(p.FontName);
    if (p.FontSize > 0)
        font.setPointSize(p.FontSize);
    if (p.FontStyle != 0) {
        font.setBold(p.FontStyle & fsBold);
        font.setItalic(p.FontStyle & fsItalic);
        font.setUnderline(p.FontStyle & fsUnderline);
        font.setStrikeOut(p.FontStyle & fsStrikeOut);
    }
}

// The zoom's whole points added to a cell font, never below 1; a font sized in pixels grows by
// the pixels those points make at dpiY. The painter and the measure both use it, so a zoomed
// cell is sized for the text it shows.
inline void ApplyZoom(int zoom, int dpiY, QFont& font)
{
    if (zoom == 0)
        return;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(1.0, font.pointSizeF() + zoom));
    } else if (font.pixelSize() > 0) {
        const int step = qRound(zoom * dpiY / 72.0);
        font.setPixelSize(std::max(1, font.pixelSize() + step));
    }
}

}  // namespace zfw
