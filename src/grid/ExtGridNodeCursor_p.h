#pragma once
// Where the current cell goes when rows of a grid with nodes are taken out of the display
// (removed, folded away, hidden or ungrouped). Included only by the grid's own source files.

#include "grid/ExtGrid.h"
#include "grid/core/GridNodes.h"

namespace zfw {

// With nodes, the rows left after a removal are often group headers merged from the first
// normal column on: a current cell further right would stand on a covered part of such a
// row. It goes to the first normal column, or to column 1 when column 0 holds the node
// buttons (no fixed column, no row selection), where SelectCell refuses the current cell.
// An OnSelectCell handler refusing the column keeps the cell where it is.
inline void moveCurrentColForNodeRows(TExtStringGrid& grid)
{
    if (!grid.HasNodes() || grid.Row() >= grid.RowCount())
        return;
    int target = grid.FixedCols();
    if (target == 0 && !grid.Options().testFlag(goRowSelect))
        target = 1;
    if (target < grid.ColCount() && target != grid.Col())
        grid.SetCol(target);
}

// Whether X, counted from the cell's left edge as a left-to-right cell shows it (a
// right-to-left cell's point mirrored into it first), falls on row ARow's node glyph.
inline bool IsInNodeGlyphOfCell(const TExtStringGrid& grid, int ARow, int X)
{
    const TCellProperties* p = ARow >= 0 && ARow < grid.RowCount()
                                   ? grid.store().GetGridObject(0, ARow)
                                   : nullptr;
    return IsInNodeGlyph(grid.MouseActions.PreciseNodeClick, int(grid.CellNode.NodeType()),
                         p ? p->NodeLevel : 0, grid.CellNode.NodeIndent(),
                         grid.CellNode.ExpandGlyph.width(), X);
}

}  // namespace zfw
