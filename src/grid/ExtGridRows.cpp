// Row and column structure of the string grid: inserting, removing and appending rows and
// columns, the parked selection, scrolling a cell into view, clearing cell ranges, and the
// text insets. The cell store moves the cells; the grid keeps its current cell, selection
// and placed controls in step.

#include "common/ScopeGuard.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridSearchFooter.h"

#include "grid/core/ExtUtil.h"
#include "grid/core/GridRangeOps.h"
#include "grid/core/GridSortClick.h"

#include <QScrollBar>

#include <algorithm>

namespace zfw {

namespace {

// A partner grid kept in step (SyncGrid) makes the same move. While it does, its own flag is
// off, so that a pair of grids synchronised both ways does not move this grid back.
template <class Move>
void moveSyncedPartner(TExtStringGrid& self, bool TSyncGrid::*flag, Move move)
{
    TExtStringGrid* partner = self.SyncGrid.Grid();
    if (!(self.SyncGrid.*flag) || partner == nullptr || partner == &self)
        return;
    const bool saved = partner->SyncGrid.*flag;
    partner->SyncGrid.*flag = false;
    const ScopeGuard restore([&] { partner->SyncGrid.*flag = saved; });
    move(*partner);
}

// Clips a removal of RCount display rows from RowIndex to the grid (an index at or past the
// end, or a count reaching past it, used to drop unrelated last rows or drive the count
// negative); false when nothing is left to remove.
bool clipRemoval(int rowCount, int RowIndex, int& RCount)
{
    if (RowIndex < 0 || RowIndex >= rowCount || RCount <= 0)
        return false;
    RCount = std::min(RCount, rowCount - RowIndex);
    return true;
}

// The real indexes of the display rows RowIndex..RowIndex + RCount - 1.
std::vector<int> realRowsOf(const CellStore& store, int RowIndex, int RCount)
{
    std::vector<int> rows;
    for (int r = RowIndex; r < RowIndex + RCount; ++r)
        rows.push_back(store.RealRowIndex(r));
    return rows;
}

}  // namespace

void TExtStringGrid::cellsChanged(int Left, int Top, int Right, int Bottom)
{
    if (!isDestroying())
        DoCellsChanged(TCellRange{Left, Top, Right, Bottom});
}

void TExtStringGrid::rebuildControls()
{
    // Controls live in the cells' properties, which moved with their rows and columns: the
    // list is taken from the cells again.
    if (d->m_numCellControls == 0)
        return;
    std::vector<QPointer<QWidget>> before;
    for (const ControlItem& item : d->m_controls)
        before.push_back(item.Control);
    CellControlsUpdate(true);
    d->m_numCellControls = 0;
    for (const ControlItem& item : d->m_controls)
        if (item.Control)
            ++d->m_numCellControls;
    // A control whose cell went is hidden and no longer watched: the grid forgets it.
    for (const QPointer<QWidget>& w : before) {
        if (!w)
            continue;
        if (!d->m_controls.HasHandle(w)) {
            w->hide();
            w->disconnect(this);
        }
    }
    CellControlsUpdate(false);
}

void TExtStringGrid::dropControls(const std::function<bool(const ControlItem&)>& gone)
{
    d->m_controls.removeIf([&](const ControlItem& item) {
        if (!gone(item))
            return false;
        if (item.Control) {
            item.Control->hide();
            item.Control->disconnect(this);
        }
        return true;
    });
}

void TExtStringGrid::HideSelection()
{
    if (!d->m_selHidden)
        d->m_oldSelection = Selection();
    SetSelection({ColCount(), RowCount(), ColCount(), RowCount()});
    d->m_selHidden = true;
}

void TExtStringGrid::UnHideSelection()
{
    d->m_selHidden = false;
    if (d->m_oldSelection.Top < RowCount() && d->m_oldSelection.Left < ColCount()
        && d->m_oldSelection.Bottom < RowCount() && d->m_oldSelection.Right < ColCount()) {
        SetSelection(d->m_oldSelection);
        return;
    }
    int c = FixedCols();
    int r = FixedRows();
    if (store().FixedColAlways() && c >= ColCount())
        c = 0;
    if (store().FixedRowAlways() && r >= RowCount())
        r = 0;
    SetSelection({c, r, c, r});
}

void TExtStringGrid::SetDefaultRowHeight(int h)
{
    TBaseGrid::SetDefaultRowHeight(h);
    FloatingFooter.SetHeight(h);
}

void TExtStringGrid::SetRowCount(int n)
{
    if (d->m_selHidden && store().FixedRowAlways() && RowCount() == store().FixedRows())
        UnHideSelection();
    n = std::max(0, n);
    const int old = RowCount();
    // Under a visible floating footer the last row is the footer row and stays the last row,
    // texts and properties with it. (A raised count left the footer texts in the old last row,
    // now a data row, and the new footer row empty.) A row move carries it: the rows between
    // close up, so no data row keeps a copy of the footer.
    const bool carry = FloatingFooter.Visible() && old > 0 && n > 0 && n != old;
    if (carry && n < old)
        ops().moveRows(old - 1, n - 1, 1);
    TBaseGrid::SetRowCount(n);
    if (carry && n > old)
        ops().moveRows(old - 1, n - 1, 1);
    if (carry)
        CalcFooter(-1);
}

void TExtStringGrid::SetFixedFooters(int Value)
{
    const bool changed = Value != FixedFooters;
    FixedFooters = Value;
    if (changed)
        Invalidate();
}

void TExtStringGrid::SetFixedRightCols(int Value)
{
    FixedRightCols = Value;
    Invalidate();
}

void TExtStringGrid::UpdateEditMode() { SelectCell(Col(), Row()); }

void TExtStringGrid::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= ColCount() || RowIndex >= RowCount())
        return;
    int newLeft = LeftCol();
    int newTop = TopRow();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
        SetCol(ColIndex);
        newLeft = std::max(FixedCols(), ColIndex - VisibleColCount() / 2);
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
        SetRow(RowIndex);
        newTop = std::max(FixedRows(), RowIndex - VisibleRowCount() / 2);
    }
    newLeft = std::min(newLeft, ColCount() - VisibleColCount() + 1);
    newTop = std::min(newTop, RowCount() - VisibleRowCount() + 1);
    if (FixedCols() + VisibleColCount() < ColCount())
        SetLeftCol(std::max(FixedCols(), newLeft));
    if (FixedRows() + VisibleRowCount() < RowCount()) {
        SetTopRow(std::max(FixedRows(), newTop));
        if (SearchFooter.Visible()) {
            int usable = height() - SearchPanel.Height();
            if (LeftCol() + VisibleColCount() < ColCount())
                usable -= horizontalScrollBar()->sizeHint().height();
            // A grid lower than the panel and the bar has no row that fits: the correction
            // stops where TopRow can no longer grow or reaches the row, where it used to go
            // on for ever.
            while (CellRect(ColIndex, RowIndex).Bottom > usable && TopRow() < RowIndex) {
                const int before = TopRow();
                SetTopRow(before + 1);
                if (TopRow() == before)
                    break;
            }
        }
    }
}

void TExtStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (RowIndex < 0 || RowIndex > RowCount() || RCount <= 0)
        return;
    const int lastWidth = ColCount() > 0 ? ColWidths(ColCount() - 1) : 0;
    if (d->m_selHidden || Col() >= ColCount() || Row() >= RowCount())
        UnHideSelection();
    const int realAt = RowIndex < RowCount() ? store().RealRowIndex(RowIndex)
                                             : store().TotalRowCount();
    const int pickKey = MouseActions.RowSelectPersistent ? realAt : RowIndex;
    if (!ops().insertRows(RowIndex, RCount))
        return;
    // The flags kept by row index stay with their rows; the new rows have none. (The picked
    // rows used to stay by number, so that inserting above a picked row picked another.)
    if (realAt < int(d->m_modifiedRows.size()))
        d->m_modifiedRows.insert(d->m_modifiedRows.begin() + realAt, std::size_t(RCount), false);
    if (realAt < int(d->m_disabledRows.size()))
        d->m_disabledRows.insert(d->m_disabledRows.begin() + realAt, std::size_t(RCount), false);
    if (pickKey < int(d->m_rowSelect.size()))
        d->m_rowSelect.insert(d->m_rowSelect.begin() + pickKey, std::size_t(RCount), false);
    for (int& key : d->m_selectedRows)
        if (key >= pickKey)
            key += RCount;
    if (ColCount() > 0)
        SetColWidths(ColCount() - 1, lastWidth);
    if (UpdateCellControls)
        rebuildControls();
    cellsChanged(0, RowIndex, ColCount() - 1, RowIndex + RCount);
}

void TExtStringGrid::RemoveRows(int RowIndex, int RCount)
{
    if (!clipRemoval(RowCount(), RowIndex, RCount))
        return;
    const int lastWidth = ColCount() > 0 ? ColWidths(ColCount() - 1) : 0;
    const int oldRow = Row();
    const int oldTop = TopRow();
    // Controls of the removed rows go with their cells: hidden and out of the list before
    // the store's change places the remaining ones.
    const std::vector<int> realRows = realRowsOf(store(), RowIndex, RCount);
    dropControls([&](const ControlItem& item) {
        return std::find(realRows.begin(), realRows.end(), item.Y) != realRows.end();
    });
    ops().deleteRows(RowIndex, RCount);
    followRemovedRows(RowIndex, RCount, realRows, true);
    if (ColCount() > 0)
        SetColWidths(ColCount() - 1, lastWidth);
    const int lastNormal = RowCount() - FixedFooters - 1;
    if (oldRow <= lastNormal) {
        // The current row keeps its number unless it was among the removed rows below.
        SetTopRow(std::min(oldTop, std::max(FixedRows(), RowCount() - 1)));
    } else if (FixedRows() <= lastNormal) {
        SetRow(lastNormal);
    } else {
        HideSelection();
    }
    d->m_selHidden = false;
    // The kept top row may now lie past the last full page, showing the last rows over an
    // empty view: it goes back so that the last rows fill the view.
    const int maxTop = geometryModel().maxTopRow();
    if (TopRow() > maxTop)
        SetTopRow(maxTop);
    rebuildControls();
    cellsChanged(0, RowIndex, ColCount() - 1, RowIndex + RCount);
    // The search bar under the cells is a widget of its own, which the grid's repaint leaves
    // as it was.
    if (d->m_searchFooterPanel && d->m_searchFooterPanel->isVisible())
        d->m_searchFooterPanel->update();
}

void TExtStringGrid::RemoveRowsEx(int RowIndex, int RCount)
{
    if (!clipRemoval(RowCount(), RowIndex, RCount))
        return;
    const int lastWidth = ColCount() > 0 ? ColWidths(ColCount() - 1) : 0;
    const int oldRow = Row();
    const int oldTop = TopRow();
    // Heights belong to the positions here, not to the rows: each row from RowIndex down
    // keeps the height it had.
    std::vector<int> heights;
    for (int r = RowIndex; r < RowCount(); ++r)
        heights.push_back(RowHeights(r));
    const std::vector<int> realRows = realRowsOf(store(), RowIndex, RCount);
    BeginUpdate();
    ops().beginStep();
    dropControls([&](const ControlItem& item) {
        return std::find(realRows.begin(), realRows.end(), item.Y) != realRows.end();
    });
    ops().deleteRows(RowIndex, RCount);
    for (int r = RowIndex; r < RowCount(); ++r)
        ops().setRowHeight(r, heights[std::size_t(r - RowIndex)]);
    followRemovedRows(RowIndex, RCount, realRows, false);
    ops().endStep();
    if (ColCount() > 0)
        SetColWidths(ColCount() - 1, lastWidth);
    if (oldRow < RowCount()) {
        SetTopRow(std::min(oldTop, std::max(FixedRows(), RowCount() - 1)));
    } else if (FixedRows() < RowCount() - FixedFooters) {
        SetRow(FixedRows());
        SetTopRow(FixedRows());
    }
    EndUpdate();
    rebuildControls();
    cellsChanged(0, RowIndex, ColCount() - 1, RowIndex + RCount);
}

void TExtStringGrid::RemoveRowsAt(int RowIndex, int RCount)
{
    if (!clipRemoval(RowCount(), RowIndex, RCount))
        return;
    moveCurrentColForNodeRows(*this);
    const int oldRow = Row();
    const int oldTop = TopRow();
    const std::vector<int> realRows = realRowsOf(store(), RowIndex, RCount);
    // Node rows are removed with their groups' spans kept in step.
    if (!GridRangeOps(ops(), dataHost(), dataShape(), dataLocale())
             .removeRows(RowIndex, RCount, &FNumNodes))
        return;
    followRemovedRows(RowIndex, RCount, realRows, true);
    const int lastNormal = RowCount() - FixedFooters - 1;
    if (oldRow <= lastNormal)
        SetTopRow(std::min(oldTop, std::max(FixedRows(), RowCount() - 1)));
    else if (FixedRows() <= lastNormal)
        SetRow(lastNormal);
    else
        HideSelection();
    d->m_selHidden = false;
    rebuildControls();
    cellsChanged(0, RowIndex, ColCount() - 1, RowIndex + RCount);
}

void TExtStringGrid::removeRowRuns(const std::vector<int>& Rows)
{
    std::vector<int> rows = Rows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    // One undo step for the whole removal, as it was one operation for the user.
    ops().beginStep();
    const ScopeGuard endStep([this] { ops().endStep(); });
    // From the bottom, so that the runs not yet removed keep their numbers.
    auto last = rows.end();
    while (last != rows.begin()) {
        auto first = std::prev(last);
        while (first != rows.begin() && *std::prev(first) == *first - 1)
            --first;
        RemoveRowsAt(*first, int(last - first));
        last = first;
    }
}

void TExtStringGrid::followRemovedRows(int RowIndex, int RCount, const std::vector<int>& Keys,
                                       bool RowState)
{
    const auto eraseRange = [](std::vector<bool>& flags, int first, int count) {
        const int end = std::min(first + count, int(flags.size()));
        if (first < end)
            flags.erase(flags.begin() + first, flags.begin() + end);
    };
    if (RowState) {
        // Modified and disabled rows are kept by real row (GetRowEnabled says why).
        std::vector<int> real = Keys;
        std::sort(real.begin(), real.end());
        for (auto it = real.rbegin(); it != real.rend(); ++it) {
            eraseRange(d->m_modifiedRows, *it, 1);
            eraseRange(d->m_disabledRows, *it, 1);
        }
    }
    // Picked rows are keyed by real row with RowSelectPersistent, else by display row.
    std::vector<int> keys = Keys;
    if (!MouseActions.RowSelectPersistent)
        for (int k = 0; k < RCount; ++k)
            keys[std::size_t(k)] = RowIndex + k;
    std::sort(keys.begin(), keys.end());
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        eraseRange(d->m_rowSelect, *it, 1);
    QList<int> picked;
    for (int key : std::as_const(d->m_selectedRows)) {
        const auto below = std::lower_bound(keys.begin(), keys.end(), key);
        if (below != keys.end() && *below == key)
            continue;
        picked.append(key - int(below - keys.begin()));
    }
    d->m_selectedRows = picked;
}

void TExtStringGrid::HideRowsEx(int FromRow, int ToRow)
{
    if (FromRow < 0 || ToRow < FromRow || FromRow >= store().TotalRowCount()
        || store().IsHiddenRow(FromRow))
        return;
    const int first = store().DisplRowIndex(FromRow);
    const int before = RowCount();
    // The rows go into the hidden store as HideRows puts them: a row of the range that was
    // hidden already keeps its own saved texts (copying display rows by their distance from
    // the first gave it, and every row after it, the texts of the rows below).
    HideRows(FromRow, ToRow);
    const int removed = before - RowCount();
    if (removed <= 0)
        return;
    rebuildControls();
    cellsChanged(0, first, ColCount() - 1, first + removed);
}

void TExtStringGrid::AddRow()
{
    if (FloatingFooter.Visible()) {
        InsertRows(RowCount() - 1, 1, true);
        if (FloatingFooter.FooterStyle() == TFooterStyle::fsFixedLastRow)
            ClearRows(RowCount() - 2, 1);
    } else {
        InsertRows(RowCount(), 1, true);
        ClearRows(RowCount() - 1, 1);
    }
}

void TExtStringGrid::AppendRow() { AddRow(); }

void TExtStringGrid::InsertCols(int ColIndex, int CCount)
{
    if (!ops().insertCols(ColIndex, CCount))
        return;
    rebuildControls();
}

void TExtStringGrid::RemoveCols(int ColIndex, int CCount)
{
    if (ColIndex < 0 || ColIndex >= ColCount() || CCount <= 0)
        return;
    CCount = std::min(CCount, ColCount() - ColIndex);
    std::vector<int> realCols;
    for (int d = ColIndex; d < ColIndex + CCount; ++d)
        realCols.push_back(RealColIndex(d));
    dropControls([&](const ControlItem& item) {
        return std::find(realCols.begin(), realCols.end(), item.X) != realCols.end();
    });
    if (!ops().deleteCols(ColIndex, CCount))
        return;
    if (Col() >= ColCount() && ColCount() > FixedCols())
        SetCol(ColCount() - 1);
    rebuildControls();
    cellsChanged(ColIndex, 0, ColIndex + CCount, RowCount() - 1);
}

void TExtStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    // The row a shown floating footer of this style computes into stays the last one.
    const bool footerRow = FloatingFooter.Visible()
                           && FloatingFooter.FooterStyle() == TFooterStyle::fsFixedLastRow;
    if (footerRow && (ToIndex == RowCount() - 1 || FromIndex == RowCount() - 1))
        return;
    // Only the enhanced move takes the row's height along; the plain one leaves the heights
    // where they are, as the user sized those places.
    const int low = std::min(FromIndex, ToIndex);
    std::vector<int> heights;
    for (int r = low;
         !EnhRowColMove && r >= 0 && r <= std::max(FromIndex, ToIndex) && r < RowCount(); ++r)
        heights.push_back(RowHeights(r));
    ops().beginStep();
    const bool moved = ops().moveRows(FromIndex, ToIndex, 1);
    for (std::size_t k = 0; moved && k < heights.size(); ++k)
        ops().setRowHeight(low + int(k), heights[k]);
    ops().endStep();
    if (!moved)
        return;
    rebuildControls();
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
    moveSyncedPartner(*this, &TSyncGrid::MoveRow,
                      [&](TExtStringGrid& g) { g.MoveRow(FromIndex, ToIndex); });
}

void TExtStringGrid::MoveRows(int FromIndex, int ToIndex, int Count)
{
    if (FromIndex == ToIndex || Count <= 0)
        return;
    const int target = FromIndex + Count < ToIndex ? ToIndex - Count : ToIndex;
    if (ops().moveRows(FromIndex, target, Count)) {
        rebuildControls();
        const int first = std::min(FromIndex, target);
        cellsChanged(0, first, ColCount() - 1, std::max(FromIndex, target) + Count - 1);
    }
}

void TExtStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (d->m_columnOrder.empty())
        SetColumnOrder();
    ColumnMoved(FromIndex, ToIndex);
}

void TExtStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int realFrom = RealColIndex(FromIndex);
    const int realTo = RealColIndex(ToIndex);
    // As for rows: the plain move leaves the widths at their places.
    const int low = std::min(FromIndex, ToIndex);
    std::vector<int> widths;
    for (int c = low;
         !EnhRowColMove && c >= 0 && c <= std::max(FromIndex, ToIndex) && c < ColCount(); ++c)
        widths.push_back(ColWidths(c));
    ops().beginStep();
    const bool moved = ops().moveCol(FromIndex, ToIndex);
    for (std::size_t k = 0; moved && k < widths.size(); ++k)
        ops().setColWidth(low + int(k), widths[k]);
    ops().endStep();
    if (!moved)
        return;
    moveColumnOrderEntry(realFrom, realTo);
    // The sort column, the sort keys and the current column go where their data went, by
    // whatever path the column moved.
    GridSortClickOrder sort{SortSettings.Column, false, SortIndexes};
    FollowColumnMove(sort, SortSettings.IndexShow, realFrom, realTo);
    SortSettings.Column = sort.column;
    SortIndexes = std::move(sort.keys);
    const int col = FollowMovedIndex(Col(), FromIndex, ToIndex);
    if (col != Col() && col >= FixedCols() && col < ColCount())
        SetCol(col);
    rebuildControls();
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
    moveSyncedPartner(*this, &TSyncGrid::MoveColumn,
                      [&](TExtStringGrid& g) { g.MoveColumn(FromIndex, ToIndex); });
}

// Cell ranges

void TExtStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (ACol2 < ACol1 || ARow2 < ARow1)
        return;
    ARow1 = std::max(0, ARow1);
    ACol1 = std::max(0, ACol1);
    for (int r = ARow1; r <= ARow2 && r < RowCount(); ++r) {
        for (int c = ACol1; c <= ACol2 && c < store().TotalColCount(); ++c) {
            const int a = SaveHiddenCells ? RealColIndex(c) : c;
            if (!ClearTextOnly && store().HasCellProperties(a, r)) {
                if (NilObjects) {
                    ops().clearCell(a, r);
                } else {
                    if (const TCellProperties* p = store().GetGridObject(a, r); p && p->Control)
                        p->Control->hide();
                    ops().setProperties(a, r, nullptr);
                }
            }
            if (!isDestroying() && !store().GetGridCell(a, r).isEmpty())
                ops().setRawText(a, r, QString());
            if (a != c)
                InvalidateCell(c, r);
        }
    }
    if (ACol1 == 0 && ARow1 == 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1)
        ops().forgetCellProperties();
    rebuildControls();
    if (!isDestroying() && !BlockCellChange)
        cellsChanged(RealColIndex(ACol1), ARow1, RealColIndex(std::min(ACol2, ColCount() - 1)),
                     ARow2);
}

void TExtStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RowCount() <= 0 || ColCount() <= 0 || RCount <= 0)
        return;
    ClearRect(0, RowIndex, store().TotalColCount() - 1, RowIndex + RCount - 1);
}

void TExtStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (RowCount() <= 0 || ColCount() <= 0 || CCount <= 0)
        return;
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TExtStringGrid::Clear()
{
    // The nodes go first: clearing freed their cells' graphics but left the grid counting
    // them, and the rows of folded nodes hidden with their texts.
    if (!isDestroying() && HasNodes())
        RemoveAllNodes();
    // What was typed so far searched the texts now gone.
    d->m_search.clear();
    if (RowCount() <= 0 || ColCount() <= 0)
        return;
    // Every store column, the hidden ones too: read as display columns (SaveHiddenCells),
    // the range ran past the shown columns and missed the hidden columns' texts, which came
    // back with their columns.
    const bool mapped = SaveHiddenCells;
    SaveHiddenCells = false;
    const ScopeGuard restore([this, mapped] { SaveHiddenCells = mapped; });
    ClearRect(0, 0, store().TotalColCount() - 1, RowCount() - 1);
    if (store().NumHiddenColumns() > 0)
        Invalidate();
}

bool TExtStringGrid::IsWideCell(int ACol, int ARow) const
{
    return IsPackedWideText(store().GetGridCell(ACol, ARow));
}

int TExtStringGrid::MaxRowLineCount(int ARow) const
{
    if (ColCount() <= 0 || !Multilinecells)
        return 1;
    // Every visible column, each through its real index; the walk used to stop short of
    // the last visible columns while columns were hidden, and read one column past the end
    // otherwise.
    int most = 1;
    for (int d = 0; d < ColCount(); ++d)
        most = std::max(most, LineCount(store().GetGridCell(RealColIndex(d), ARow), true));
    return most;
}

}  // namespace zfw
