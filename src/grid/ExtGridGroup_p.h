#pragma once
// How grouping styles its header and summary rows and tells the second level's headers from
// the first's, shared by both levels. Included only by the grid's own source files.

#include "grid/ExtGrid.h"
#include "grid/core/CellGraphicState.h"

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

// The node value of a node row: the column it sub-groups, -1 for a group header.
inline int subGroupColumn(const TExtStringGrid& grid, int ARow)
{
    const TCellProperties* p = grid.store().GetGridObject(0, ARow);
    if (!p || !p->FGraphicObject || !grid.IsNode(ARow))
        return -1;
    const QVariant& v = p->FGraphicObject->cellVar();
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace zfw
