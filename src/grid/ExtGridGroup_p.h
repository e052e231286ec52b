#pragma once
// How grouping styles its header and summary rows, shared by the first and the second level.
// Included only by the grid's own source files.

#include "grid/ExtGrid.h"

namespace zfw {

// The row takes the colours given; clNone leaves that colour alone.
inline void colourGroupRow(TExtStringGrid& grid, int ARow, TColor color, TColor colorTo,
                           TColor text)
{
    if (color != clNone)
        grid.SetRowColor(ARow, color);
    if (colorTo != clNone)
        grid.SetRowColorTo(ARow, colorTo);
    if (text != clNone)
        grid.SetRowFontColor(ARow, text);
}

// Columns ACol .. ColCount - 1 of the row merged into one cell that takes the colours;
// nothing when fewer than two columns would be merged.
inline void mergeGroupRow(TExtStringGrid& grid, int ACol, int ARow, TColor color, TColor colorTo,
                          TColor text)
{
    if (grid.ColCount() - ACol < 2)
        return;
    grid.MergeCells(ACol, ARow, grid.ColCount() - ACol, 1);
    if (color != clNone)
        grid.SetColors(ACol, ARow, color);
    if (colorTo != clNone)
        grid.SetColorsTo(ACol, ARow, colorTo);
    if (text != clNone)
        grid.SetFontColors(ACol, ARow, text);
}

}  // namespace zfw
