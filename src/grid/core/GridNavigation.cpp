/*
 * Works out, from the CellStore and a NavState snapshot, where the current cell should stand
 * before the framework's own move. Arrows move it to the far edge of a merged area, so the
 * framework's next step leaves the area. Page Down and the wheel keep the view off a hidden last
 * row. Nothing is changed here; callers apply the results.
 */
#include "grid/core/GridNavigation.h"

namespace zfw {

QPoint mergedKeyPreMove(const CellStore& store, MoveKey Key, const NavState& s)
{
    int col = s.Col;
    int row = s.Row;
    if (Key == MoveKey::PageDown) {
        // The view ends at the last row, which is hidden. For example, with RowCount 20, FixedRows
        // 1, TopRow 5 and VisibleRowCount 15, 15 + 5 - 1 = 19, so the row becomes 18.
        if (store.FHideLastRow() && store.RowCount() > 1
            && s.VisibleRowCount + s.TopRow - s.FixedRows == store.RowCount() - 1)
            row = store.RowCount() - 2;
        return {col, row};
    }
    const int ACol = store.RealColIndex(s.Col);
    if (!store.HasCellProperties(ACol, s.Row))
        return {col, row};
    const QPoint b = store.BaseCell(ACol, s.Row);
    const TCellProperties* bp = store.GetGridObject(b.x(), b.y());
    const int spanX = bp ? bp->CellSpanX : -1;
    const int sy = bp ? bp->CellSpanY : -1;
    // The area in display columns: from the base's display column to the last visible column
    // at or before the area's last real column.
    const int bx = store.DisplColIndex(b.x());
    // A base at real column 3 with CellSpanX 2 and no hidden columns gives DisplColIndex(6) - 1 -
    // 3 = 2, so the far edge is display column 5.
    const int sx = store.DisplColIndex(b.x() + spanX + 1) - 1 - bx;
    const int by = b.y();
    switch (Key) {
    case MoveKey::Left:
        if (bx < s.Col && s.Col > s.FixedCols && bx > 0)
            col = bx;
        break;
    case MoveKey::Up:
        if (by < s.Row && s.Row > s.FixedRows && by > 0)
            row = by;
        break;
    case MoveKey::Right:
        if (bx + sx >= s.Col && s.Col < store.ColCount() - 1 && bx < store.ColCount() - 1
            && bx + sx < store.ColCount())
            col = bx + sx;
        break;
    case MoveKey::Down:
        if (by + sy >= s.Row && s.Row < store.RowCount() - 1 && by < store.RowCount() - 1)
            row = by + sy;
        break;
    default: break;
    }
    return {col, row};
}

int wheelDownTopRow(const CellStore& store, const NavState& s)
{
    // TopRow moves on by one when the current row lies more than VisibleRowCount rows below it.
    // For example, TopRow 10, VisibleRowCount 5 and Row 16 give 11.
    if (store.FHideLastRow() && s.Row < store.RowCount() - 1
        && s.VisibleRowCount < s.Row - s.TopRow)
        return s.TopRow + 1;
    return s.TopRow;
}

}  // namespace zfw
