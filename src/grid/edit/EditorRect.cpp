/*
 * Shifts an editor's cell rectangle one pixel right in right-to-left grids, returning empty
 * rectangles and left-to-right grids' rectangles unchanged.
 */
#include "grid/edit/EditorRect.h"

#include "grid/ExtGrid.h"

namespace zfw {

TRect editorRectOf(const TExtStringGrid& grid, const TRect& cell)
{
    if (cell.isEmpty() || grid.layoutDirection() != Qt::RightToLeft)
        return cell;
    return cell.offset(1, 0);
}

TRect editorCellRect(const TExtStringGrid& grid, int DCol, int ARow)
{
    return editorRectOf(grid, grid.CellRect(DCol, ARow));
}

}  // namespace zfw
