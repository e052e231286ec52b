// The grid's optional keys: rows inserted and deleted by key, rows added at the end, the
// selected rows moved with Ctrl+Up/Down, the wrap of the arrow keys at the grid's edges, the
// column scrolling of a row-select grid and the incremental search.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "platform/Services.h"

#include <algorithm>

namespace zfw {

void TExtStringGrid::SetClock(IClock* clock) { d->m_clock = clock; }

QString TExtStringGrid::SearchInc() const { return d->m_search.text(); }

void TExtStringGrid::InsertRowAt(int ARow)
{
    if (FNumNodes <= 0) {
        InsertRows(ARow, 1, true);
        return;
    }
    // A row inside a node group joins the group, whose span grows with it; a plain row
    // insert left the span as it was and pushed the group's last row out.
    if (ARow < RowCount() && GetParentRow(ARow) >= 0) {
        InsertChildRow(store().RealRowIndex(ARow), 0);
        cellsChanged(0, ARow, ColCount() - 1, ARow + 1);
        return;
    }
    InsertNormalRow(ARow < RowCount() ? store().RealRowIndex(ARow) : store().TotalRowCount());
}

void TExtStringGrid::DoAutoDeleteRow(int ARow)
{
    const int normalRows = RowCount() - FixedRows() - FixedFooters;
    if (FNumNodes > 0) {
        // A row of a group leaves it and the group shrinks: a plain row removal kept the
        // span and pulled the next row into the group.
        if (GetParentRow(ARow) >= 0) {
            // A folded node row is unfolded by the removal itself, leaving the other nodes as
            // they are (ExpandNode here folded every other open node under ExpandOne).
            RemoveChildRow(store().RealRowIndex(ARow));
            cellsChanged(0, ARow, ColCount() - 1, ARow + 1);
        } else {
            RemoveNormalRow(ARow);
        }
    } else if (normalRows == 1 && !store().FixedRowAlways()) {
        ClearRows(ARow, 1);
    } else {
        RemoveRows(ARow, 1);
    }
    if (OnAutoDeleteRow)
        OnAutoDeleteRow(this, ARow);
}

bool TExtStringGrid::keyInsertRow()
{
    const bool onlyFixed = store().FixedRowAlways() && FixedRows() == RowCount();
    if (!onlyFixed && RowCount() - FixedFooters <= FixedRows())
        return false;
    bool allow = true;
    DoCanInsertRow(Row(), allow);
    if (!allow)
        return false;
    // Display rows throughout: a row inserted at a real index would land elsewhere while rows
    // are hidden.
    int at = Row();
    int current = Row();
    if (onlyFixed) {
        at = FixedRows();
        current = FixedRows();
    } else if (Navigation.InsertPosition == TInsertPosition::pInsertAfter) {
        at = Row() + 1;
        current = Row() + 1;
    }
    InsertRowAt(at);
    if (OnAutoInsertRow)
        OnAutoInsertRow(this, at);
    if (current < RowCount())
        MoveCurrentCell(Col(), current, true, true);
    // A row added by key is a change to save, as an edited cell is.
    Modified = true;
    CalcFooter(-1);
    return true;
}

bool TExtStringGrid::keyDeleteRow()
{
    if (RowCount() - FixedFooters <= FixedRows() || Row() < FixedRows())
        return false;
    // The filter is off while the row is asked about and deleted: the events then name the
    // row by its real index, which is also where a handler finds it in the cells. The view
    // stays where it was (switching the filter sends it to the first row).
    const bool filtered = FilterActive();
    const int real = store().RealRowIndex(Row());
    const int displayRow = Row();
    const int topRow = TopRow();
    const auto restoreFilter = [&] {
        if (!filtered)
            return;
        SetFilterActive(true);
        const int last = RowCount() - FixedFooters - 1;
        if (last >= FixedRows())
            MoveCurrentCell(Col(), std::clamp(displayRow, FixedRows(), last), true, false);
        SetTopRow(std::clamp(topRow, FixedRows(), geometryModel().maxTopRow()));
    };
    if (filtered)
        SetFilterActive(false);
    const int row = filtered ? store().DisplRowIndex(real) : displayRow;
    bool allow = true;
    if (OnCanDeleteRow)
        OnCanDeleteRow(this, row, allow);
    if (!allow) {
        restoreFilter();
        return false;
    }
    DoAutoDeleteRow(row);
    restoreFilter();
    const int last = RowCount() - FixedFooters - 1;
    if (Row() > last && last >= FixedRows())
        MoveCurrentCell(Col(), last, true, true);
    Modified = true;
    CalcFooter(-1);
    return true;
}

void TExtStringGrid::DoCanAddRow(bool& CanAdd)
{
    if (OnCanAddRow)
        OnCanAddRow(this, CanAdd);
}

void TExtStringGrid::DoCanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, ARow, CanInsert);
}

bool TExtStringGrid::AutoAddRow()
{
    bool allow = true;
    DoCanAddRow(allow);
    if (!allow)
        return false;
    AppendRow();
    if (FloatingFooter.Visible() || FixedFooters > 0)
        MoveCurrentCell(Col(), Row() + 1, true, true);
    if (FloatingFooter.Visible())
        CalcFooter(-1);
    if (OnAutoAddRow)
        OnAutoAddRow(this, RowCount() - FixedFooters - 1);
    return true;
}

bool TExtStringGrid::keyMoveRows(int Key, TShiftState Shift)
{
    if (!Navigation.CursorMoveRows || Shift != TShiftState(ssCtrl)
        || (Key != VK_UP && Key != VK_DOWN))
        return false;
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    const int count = bottom - top + 1;
    const int lastNormal = RowCount() - FixedFooters - 1;
    // The rows stay among the normal rows: never into the fixed rows or the footers.
    if (top < FixedRows() || (Key == VK_DOWN ? bottom >= lastNormal : top <= FixedRows()))
        return true;
    const int step = Key == VK_DOWN ? 1 : -1;
    if (count == 1) {
        MoveRow(top, top + step);
        MoveCurrentCell(Col(), Row() + step, true, true);
        return true;
    }
    // The block stands one row further, with the selection on it.
    if (step > 0)
        MoveRows(bottom + 1, top, 1);
    else
        MoveRows(top - 1, bottom + 1, 1);
    const int row = Row() + step;
    MoveCurrentCell(Col(), row, true, true);
    SetSelection(TGridRect{FixedCols(), top + step, ColCount() - 1, bottom + step});
    Invalidate();
    return true;
}

bool TExtStringGrid::keyRowSelectScroll(int Key, TShiftState Shift, bool& goOn)
{
    goOn = true;
    const bool allColumnsShown = LeftCol() == FixedCols()
                                 && LeftCol() + VisibleColCount() >= ColCount();
    if ((Key != VK_LEFT && Key != VK_RIGHT) || !Options().testFlag(goRowSelect) || allColumnsShown)
        return false;
    const bool ctrl = Shift.testFlag(ssCtrl);
    if (Navigation.LeftRightRowSelect != ctrl)
        return false;
    if (Key == VK_LEFT && LeftCol() > FixedCols())
        SetLeftCol(LeftCol() - 1);
    else if (Key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount())
        SetLeftCol(LeftCol() + 1);
    // Without LeftRightRowSelect the plain arrows only scroll.
    goOn = Navigation.LeftRightRowSelect;
    return true;
}

void TExtStringGrid::keyWrap(int Key, TGridCoord before)
{
    if (Navigation.CursorAdvance == TCursorAdvance::caDefault)
        return;
    const GridNormalBounds bounds{FixedCols(), ColCount() - FixedRightCols - 1, FixedRows(),
                                  RowCount() - FixedFooters - 1};
    // Only a key that could not move on wraps: a merged area or a refused cell in the way
    // keeps the cursor where the base movement left it.
    if (TGridCoord{Col(), Row()} != before)
        return;
    if (const auto to = cursorWrapTarget(Navigation.CursorAdvance, Key, before, bounds))
        MoveCurrentCell(to->X, to->Y, true, true);
}

int TExtStringGrid::searchColumn() const
{
    // The sorted column when sorting is shown (real already), else the first normal one. With
    // the sort index shown the first index column leads; the typed search used to keep to
    // SortSettings.Column there, a column the index list may not hold at all.
    if (!SortSettings.Show())
        return RealColIndex(FixedCols());
    if (SortSettings.IndexShow)
        return SortIndexes.empty() ? RealColIndex(FixedCols()) : SortIndexes.front().column;
    return SortSettings.Column;
}

bool TExtStringGrid::keyIncrementalSearch(char16_t Key)
{
    if (!Navigation.AutoGotoWhenSorted || Options().testFlag(goEditing))
        return false;
    if (Key != 8 && Key < 32)
        return false;
    if (!d->m_clock) {
        if (!d->m_ownClock)
            d->m_ownClock = std::make_unique<SystemClock>();
        d->m_clock = d->m_ownClock.get();
    }
    const QString s = d->m_search.type(Key, Navigation.AutoGotoIncremental,
                                       d->m_clock->monotonicMs());
    // A longer text can match no row above the first one its start matched: typing on goes
    // on from the row found, instead of reading the whole column again at every key.
    int from = FixedRows();
    if (Navigation.AutoGotoIncremental && Key != 8 && s.size() > 1 && Row() > from
        && typeAheadRow(store(), searchColumn(), Row(), s.left(s.size() - 1)) == Row())
        from = Row();
    const int row = typeAheadRow(store(), searchColumn(), from, s);
    if (row < 0)
        d->m_search.clear();
    else
        MoveCurrentCell(Col(), row, true, true);
    return true;
}

}  // namespace zfw
