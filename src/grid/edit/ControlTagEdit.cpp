#include "grid/edit/ControlTagEdit.h"

#include "grid/core/GridOps.h"

#include <algorithm>

namespace zfw {

namespace {

bool inside(int v, int from, int to) { return v >= from && v <= to; }

}  // namespace

void ControlCell::setCell(int DCol, int ARow, const CellStore& store)
{
    FCtrlXY = QPoint(store.RealColIndex(DCol), ARow);
    displayCol = DCol;
    realRow = store.RealRowIndex(ARow);
}

ControlCellFate followGridChange(ControlCell& cell, const GridChange& change, const GridOps& ops)
{
    const CellStore& store = ops.store();
    const TCellRange& r = change.range;
    int row = cell.FCtrlXY.y();
    int col = cell.displayCol;
    switch (change.kind) {
    case GridChangeKind::InsertRows:
        if (row >= r.Top)
            row += r.Bottom - r.Top + 1;
        break;
    case GridChangeKind::DeleteRows: {
        // The range of a list removal runs to the last row: only the list says which went.
        const std::vector<int>& gone = ops.rowsChanged();
        if (gone.empty())
            return row < r.Top ? ControlCellFate::Kept : ControlCellFate::Lost;
        const auto at = std::lower_bound(gone.begin(), gone.end(), row);
        if (at != gone.end() && *at == row)
            return ControlCellFate::Lost;
        row -= int(at - gone.begin());
        break;
    }
    case GridChangeKind::MoveRows: {
        if (!inside(row, r.Top, r.Bottom))
            return ControlCellFate::Kept;
        const std::vector<int>& order = ops.rowsChanged();
        const auto at = std::find(order.begin(), order.end(), row);
        if (at == order.end())
            return ControlCellFate::Lost;
        row = r.Top + int(at - order.begin());
        break;
    }
    case GridChangeKind::HideRows:
        // Hiding keeps real rows where they are; the display rows below close up.
        if (store.IsHiddenRow(cell.realRow))
            return ControlCellFate::RowHidden;
        row = store.DisplRowIndex(cell.realRow);
        break;
    case GridChangeKind::ShowRows: row = store.DisplRowIndex(cell.realRow); break;
    case GridChangeKind::InsertCols:
        if (col >= r.Left)
            col += r.Right - r.Left + 1;
        break;
    case GridChangeKind::DeleteCols:
        if (inside(col, r.Left, r.Right))
            return ControlCellFate::Lost;
        if (col > r.Right)
            col -= r.Right - r.Left + 1;
        break;
    case GridChangeKind::MoveCol:
        // The notice names the columns between the two places, not which way the one went.
        if (inside(col, r.Left, r.Right))
            return ControlCellFate::Lost;
        break;
    case GridChangeKind::HideCols:
        if (store.IsHiddenColumn(cell.FCtrlXY.x()))
            return ControlCellFate::ColHidden;
        col = store.DisplColIndex(cell.FCtrlXY.x());
        break;
    case GridChangeKind::ShowCols: col = store.DisplColIndex(cell.FCtrlXY.x()); break;
    case GridChangeKind::Counts:
        if (row >= store.RowCount() || col >= store.ColCount())
            return ControlCellFate::Lost;
        break;
    case GridChangeKind::RowCells:
        // Cells moved one row up or down within the range; the notice does not say which.
        if (inside(cell.FCtrlXY.x(), r.Left, r.Right) && inside(row, r.Top, r.Bottom))
            return ControlCellFate::Lost;
        return ControlCellFate::Kept;
    case GridChangeKind::Merge:
        // A cell merged into another's area has its text taken by the area's base cell.
        if (inside(cell.FCtrlXY.x(), r.Left, r.Right) && inside(row, r.Top, r.Bottom)
            && (cell.FCtrlXY.x() != r.Left || row != r.Top))
            return ControlCellFate::Lost;
        return ControlCellFate::Kept;
    default: return ControlCellFate::Kept;
    }
    cell.setCell(col, row, store);
    return ControlCellFate::Kept;
}

}  // namespace zfw
