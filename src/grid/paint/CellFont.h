#pragma once
// The one rule by which a cell's font settings change a font: a name and a size replace the
// font's when given (a size of 0 or less means none, as an unset size is stored as 0), and a
// style, when any is given, sets all four style flags.

#include "grid/core/BaseGridCellProperties.h"

#include <QFont>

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

}  // namespace zfw
