// The string grid's selections: the selection rectangle of the framework grid, the disjunct
// row, column and cell selections beside it, the row modified and enabled flags, and the
// repaint requests the input paths use.
//
// The disjunct cells are kept as coordinate pairs, each once: a packed 16-bit row and column
// would alias in large grids, and a cell listed twice would stay selected after one removal.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/edit/EditSession.h"
#include "grid/paint/GridWindowBorder.h"

#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace zfw {

namespace {

bool flagAt(const std::vector<bool>& list, int i)
{
    return i >= 0 && i < int(list.size()) && list[std::size_t(i)];
}

void setFlagAt(std::vector<bool>& list, int i, bool value)
{
    if (i < 0)
        return;
    if (i >= int(list.size())) {
        if (!value)
            return;
        list.resize(std::size_t(i) + 1, false);
    }
    list[std::size_t(i)] = value;
}

}  // namespace

// Selection rectangle

void TExtStringGrid::SelectRows(int RowIndex, int RCount)
{
    // A row outside the normal rows would give an inverted or negative rectangle.
    if (RowIndex < FixedRows() || RowIndex >= RowCount() || RCount <= 0)
        return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (!MouseActions.DisjunctRowSelect()) {
        SetSelection(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    } else {
        for (int r = RowIndex; r < RowIndex + RCount; ++r)
            SetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r, true);
    }
    // The selection does not reach column 0, where the row indicator marks the current row.
    if (!d->m_rowIndicator.isNull())
        RepaintCol(DisplColIndex(0));
    d->m_selChange = false;
}

void TExtStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (MouseActions.DisjunctRowSelect() && RowIndex >= 0) {
        for (int r = RowIndex; r < std::min(RowIndex + RCount, RowCount()); ++r)
            SetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r, false);
    }
    d->m_selChange = false;
}

void TExtStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (ColIndex < FixedCols() || ColIndex >= ColCount() || CCount <= 0)
        return;
    CCount = std::min(CCount, ColCount() - ColIndex);
    if (!MouseActions.DisjunctColSelect()) {
        SetSelection(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount; ++c)
        SetColSelect(c, true);
}

void TExtStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (!MouseActions.DisjunctColSelect() || ColIndex < 0)
        return;
    for (int c = ColIndex; c < std::min(ColIndex + CCount, ColCount()); ++c)
        SetColSelect(c, false);
}

void TExtStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TExtStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TExtStringGrid::FocusCell(int ACol, int ARow)
{
    SetSelection(TGridRect{ACol, ARow, ACol, ARow});
}

void TExtStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}

void TExtStringGrid::EditCell(int ACol, int ARow)
{
    setFocus(Qt::OtherFocusReason);
    GotoCell(ACol, ARow);
    if (Col() == ACol && Row() == ARow)
        ShowEditor();
}

void TExtStringGrid::MoveToCell(int ACol, int ARow) { MoveCurrentCell(ACol, ARow, true, true); }

bool TExtStringGrid::Select() { return SelectCell(Col(), Row()); }

// Disjunct row and column selection

bool TExtStringGrid::GetRowSelect(int ARow) const
{
    // A row the grid has not is the caller's mistake and is reported. Rows kept by real row
    // (RowSelectPersistent) may lie beyond the shown ones; a negative one there answers False.
    if (!MouseActions.RowSelectPersistent
        && (ARow < 0 || ARow >= RowCount() + store().NumHiddenRows())) {
        qWarning().noquote() << QStringLiteral("Invalid row %1 accessed").arg(ARow);
        return false;
    }
    if (ARow < 0)
        return false;
    if (!MouseActions.DisjunctRowSelect()) {
        const TGridRect s = Selection();
        return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
    }
    return flagAt(d->m_rowSelect, ARow);
}

void TExtStringGrid::SetRowSelect(int ARow, bool Value)
{
    // Real rows (RowSelectPersistent) lie below this limit as well; a row beyond it would
    // only grow the list without bound.
    const int limit = RowCount() + store().NumHiddenRows();
    if (ARow < 0 || ARow >= limit) {
        qWarning("Invalid row accessed");
        return;
    }
    const bool was = flagAt(d->m_rowSelect, ARow);
    if (was != Value && OnRowDisjunctSelect) {
        bool allow = true;
        OnRowDisjunctSelect(this, ARow, Value, allow);
        if (!allow)
            return;
    }
    // Under the row-check look a box in column 0 shows the pick: changing it is an operation
    // on that cell, heard by the listeners and repainted through them, and the header's box,
    // which sums the picks, is repainted with it.
    if (const int box = rowCheckRow(ARow); box >= 0 && was != Value) {
        ops().changeCheckState({0, box, 0, box}, [&] {
            setFlagAt(d->m_rowSelect, ARow, Value);
            return true;
        });
        if (FixedRows() > 0)
            RepaintCell(0, 0);
    } else {
        setFlagAt(d->m_rowSelect, ARow, Value);
    }
    if (Value) {
        if (!was)
            RepaintRow(ARow);
        if (ARow >= FixedRows() && !d->m_selectedRows.contains(ARow))
            d->m_selectedRows.append(ARow);
    } else {
        if (was)
            RepaintRow(ARow);
        d->m_selectedRows.removeAll(ARow);
    }
    if (OnRowDisjunctSelected)
        OnRowDisjunctSelected(this, ARow);
}

bool TExtStringGrid::GetColSelect(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount()) {
        qWarning("Invalid column accessed");
        return false;
    }
    return flagAt(d->m_colSelect, ACol);
}

void TExtStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount()) {
        qWarning("Invalid column accessed");
        return;
    }
    if (flagAt(d->m_colSelect, ACol) == Value)
        return;
    setFlagAt(d->m_colSelect, ACol, Value);
    RepaintCol(ACol);
}

void TExtStringGrid::ClearRowSelect()
{
    const auto clear = [this] {
        bool any = false;
        for (std::size_t r = 0; r < d->m_rowSelect.size(); ++r) {
            if (d->m_rowSelect[r]) {
                RepaintRow(int(r));
                d->m_rowSelect[r] = false;
                any = true;
            }
        }
        d->m_selectedRows.clear();
        return any;
    };
    // The row check boxes that show a pick change with it: one operation over their cells.
    int first = -1;
    int last = -1;
    for (std::size_t r = 0; r < d->m_rowSelect.size(); ++r) {
        const int box = d->m_rowSelect[r] ? rowCheckRow(int(r)) : -1;
        if (box < 0)
            continue;
        first = first < 0 ? box : std::min(first, box);
        last = std::max(last, box);
    }
    if (first < 0) {
        clear();
        return;
    }
    ops().changeCheckState({0, first, 0, last}, clear);
    if (FixedRows() > 0)
        RepaintCell(0, 0);
}

void TExtStringGrid::ClearColSelect()
{
    for (std::size_t c = 0; c < d->m_colSelect.size(); ++c) {
        if (d->m_colSelect[c]) {
            RepaintCol(int(c));
            d->m_colSelect[c] = false;
        }
    }
}

void TExtStringGrid::ClearSelectedCells()
{
    SetSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    d->m_selectedCells.clear();
    Invalidate();
}

int TExtStringGrid::RowSelectCount() const
{
    if (!MouseActions.DisjunctRowSelect()) {
        const TGridRect s = Selection();
        return std::abs(s.Bottom - s.Top) + 1;
    }
    const int n = std::min<int>(RowCount() + store().NumHiddenRows(), int(d->m_rowSelect.size()));
    return int(std::count(d->m_rowSelect.begin(), d->m_rowSelect.begin() + std::max(0, n), true));
}

int TExtStringGrid::ColSelectCount() const
{
    if (!MouseActions.DisjunctColSelect()) {
        const TGridRect s = Selection();
        return s.Right - s.Left + 1;
    }
    return int(std::count(d->m_colSelect.begin(), d->m_colSelect.end(), true));
}

int TExtStringGrid::SelectedRowCount() const
{
    if (MouseActions.DisjunctRowSelect())
        return int(d->m_selectedRows.size());
    const TGridRect s = Selection();
    const int cut = std::min(s.Bottom, RowCount() - FixedFooters - 1);
    const int height = std::abs(cut - s.Top) + 1;
    const int top = std::min(s.Top, cut);
    const int bottom = std::max(s.Top, cut);
    // A merged area counts whole, as the column count counts it: a selection on a merged
    // cell used to count one row however many rows the area covers.
    const int RCol = RealColIndex(std::min(s.Left, s.Right));
    if (store().IsMergedCell(RCol, top)) {
        const TCellRange area = store().FullCell(RCol, top);
        return bottom <= area.Bottom ? area.Bottom - area.Top + 1 : height;
    }
    // Ending inside an area, the selection reaches on to the area's last row.
    if (store().IsMergedCell(RCol, bottom))
        return std::max(bottom, store().FullCell(RCol, bottom).Bottom) - top + 1;
    return height;
}

int TExtStringGrid::SelectedRow(int i) const
{
    if (i < 0)
        return -1;
    if (MouseActions.DisjunctRowSelect())
        return i < d->m_selectedRows.size() ? d->m_selectedRows[i] : -1;
    const TGridRect s = Selection();
    const int r = std::min(s.Top, s.Bottom) + i;
    return r <= std::max(s.Top, s.Bottom) ? r : -1;
}

// Selected cells

bool TExtStringGrid::IsSelected(int ACol, int ARow) const
{
    if (ACol < FixedCols() || ARow < FixedRows())
        return false;
    if (MouseActions.DisjunctCellSelect())
        return d->m_selectedCells.contains(TGridCoord{ACol, ARow});
    if (MouseActions.DisjunctRowSelect())
        return GetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(ARow) : ARow);
    if (MouseActions.DisjunctColSelect())
        return GetColSelect(ACol);
    // The corners in either order: a selection set from the bottom right reports its cells.
    const TGridRect s = Selection();
    return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right)
           && ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

bool TExtStringGrid::GetSelectedCells(int i, int j) const
{
    if (MouseActions.DisjunctCellSelect())
        return d->m_selectedCells.contains(TGridCoord{i, j});
    const TGridRect s = Selection();
    return i >= std::min(s.Left, s.Right) && i <= std::max(s.Left, s.Right)
           && j >= std::min(s.Top, s.Bottom) && j <= std::max(s.Top, s.Bottom);
}

void TExtStringGrid::SetSelectedCells(int i, int j, bool Value)
{
    const TGridCoord c{i, j};
    const bool listed = d->m_selectedCells.contains(c);
    if (Value && !listed)
        d->m_selectedCells.append(c);
    else if (!Value && listed)
        d->m_selectedCells.removeAll(c);
    else
        return;
    RepaintCell(i, j);
}

int TExtStringGrid::SelectedCellsCount()
{
    if (!MouseActions.DisjunctCellSelect()) {
        d->m_selectedCells.clear();
        const TGridRect s = Selection();
        if (s.Left == s.Right && s.Top == s.Bottom) {
            d->m_selectedCells.append(TGridCoord{Col(), Row()});
        } else {
            for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
                for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
                    d->m_selectedCells.append(TGridCoord{c, r});
        }
    }
    return int(d->m_selectedCells.size());
}

TGridCoord TExtStringGrid::SelectedCell(int i) const
{
    if (i < 0 || i >= d->m_selectedCells.size())
        return TGridCoord{-1, -1};
    return d->m_selectedCells[i];
}

// Row flags

// Kept by real row, as the disabled rows: by display row, the mark stayed at its place on the
// screen when rows above were hidden and marked whichever row moved up into it.
bool TExtStringGrid::GetRowModified(int ARow) const
{
    return flagAt(d->m_modifiedRows, store().RealRowIndex(ARow));
}

void TExtStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    setFlagAt(d->m_modifiedRows, store().RealRowIndex(ARow), Value);
    RepaintCell(0, ARow);
}

int TExtStringGrid::ModifiedRowCount() const
{
    return int(std::count(d->m_modifiedRows.begin(), d->m_modifiedRows.end(), true));
}

void TExtStringGrid::ClearModifiedRows()
{
    d->m_modifiedRows.clear();
    Invalidate();
}

// The disabled rows are kept by real row: a row stays disabled, and no other row becomes so,
// while rows above it are hidden and shown again.
bool TExtStringGrid::GetRowEnabled(int ARow) const
{
    return !flagAt(d->m_disabledRows, store().RealRowIndex(ARow));
}

void TExtStringGrid::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    if (ARow == Row()) {
        for (int r = FixedRows(); r < RowCount(); ++r) {
            if (r != ARow && GetRowEnabled(r)) {
                SetRow(r);
                break;
            }
        }
    }
    d->m_useEnabledRows = true;
    setFlagAt(d->m_disabledRows, store().RealRowIndex(ARow), !Value);
    RepaintRow(ARow);
}

// Repaint requests

// Not an override of the base grid's repaintCell, which takes a display column.
void TExtStringGrid::RepaintCell(int ACol, int ARow)  // NOLINT(bugprone-virtual-near-miss)
{
    InvalidateCell(ACol, ARow);
}

void TExtStringGrid::RepaintRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    InvalidateGridRect(
        TGridRect{0, ARow, std::min(ColCount() - 1, LeftCol() + VisibleColCount()), ARow});
}

void TExtStringGrid::RepaintCol(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    InvalidateGridRect(
        TGridRect{ACol, 0, ACol, std::min(RowCount() - 1, TopRow() + VisibleRowCount())});
}

void TExtStringGrid::RepaintRect(const TGridRect& r)
{
    if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0)
        return;
    const int right = std::min(VisibleColCount() + FixedCols(), r.Right);
    if (CellRect(r.Left, r.Top).isEmpty() || CellRect(right, r.Bottom).isEmpty()) {
        Invalidate();
        return;
    }
    InvalidateGridRect(TGridRect{r.Left, r.Top, right, r.Bottom});
}

void TExtStringGrid::RepaintCellRange(const TGridRect& r) { InvalidateGridRect(r); }

void TExtStringGrid::SelectionWritten(const TGridRect& oldSelection)
{
    // The active row is painted across the whole row, beyond the selected cells the framework
    // repainted: without this the new row showed the active colours in its selected cells only
    // and the old one kept them in the rest.
    if (ActiveRowShow) {
        RepaintRow(oldSelection.Bottom);
        RepaintRow(Selection().Bottom);
    }
    if (!ActiveCellShow)
        return;
    for (const TGridRect& s : {oldSelection, Selection()}) {
        if (FixedCols() > 0)
            InvalidateGridRect({FixedCols() - 1, s.Top, FixedCols() - 1, s.Bottom});
        if (FixedRows() > 0)
            InvalidateGridRect({s.Left, FixedRows() - 1, s.Right, FixedRows() - 1});
    }
}

void TExtStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    const TGridLook look = Look();
    if (look == TGridLook::glVista || look == TGridLook::glWin7 || look == TGridLook::glOffice2007)
        RepaintRect(Selection());
    d->m_selChange = true;
    if (OnSelectionChanged)
        OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TExtStringGrid::SelectionToRowSelect(bool All)
{
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - FixedFooters - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= top && r <= bottom;
        if (All || inside)
            SetRowSelect(MouseActions.RowSelectPersistent ? store().RealRowIndex(r) : r, inside);
    }
    if (store().NumHiddenRows() > 0)
        Invalidate();
}

void TExtStringGrid::DoEnter()
{
    // The grid taking the focus back from its closing editor is no entry.
    if (es().FBlockFocus)
        return;
    TStringGrid::DoEnter();
    if (Options().testFlag(goEditing) || MouseActions.RangeSelectAndEdit)
        SelectCell(Col(), Row());
    RememberCellValue(Col(), Row());
    if (std::exchange(d->m_openOnEnter, false) && AlwaysEditCanOpen())
        ShowInplaceEdit();
}

void TExtStringGrid::DoExit()
{
    // While an editor closes, the focus it moves about is no exit.
    if (es().FBlockKill)
        return;
    if (d->m_selChange && MouseActions.DisjunctRowSelect())
        SelectionToRowSelect(false);
    d->m_selChange = false;
    // A press whose release goes elsewhere (a window opened by the click takes it) no longer
    // holds the pick's look.
    if (std::exchange(d->m_disjunctPressDown, false))
        Invalidate();
    TStringGrid::DoExit();
}

bool TExtStringGrid::WndProc(QEvent* e)
{
    if (e->type() == GridEditDoneEvent::type()) {
        const auto* done = static_cast<GridEditDoneEvent*>(e);
        if (OnEditCellDone)
            OnEditCellDone(this, done->Col, done->Row);
        if (MouseActions.EditOnDblClickOnly()) {
            HideEditor();
            SetOptions(Options() & ~TGridOptions(goEditing));
        }
    }
    return TStringGrid::WndProc(e);
}

bool TExtStringGrid::event(QEvent* e)
{
    // The application chose the grid's pointer: the select pointer of the mode the last move
    // found gives way to it (the grid's own pointers are the viewport's).
    if (e->type() == QEvent::CursorChange
        && std::exchange(d->m_mouseSelectMode, TMouseSelectMode::msNormal)
               != TMouseSelectMode::msNormal)
        viewport()->unsetCursor();
    // Hidden, or its window no longer the active one, the grid lets go of the mouse it holds
    // for panning: the timer went on panning after a pointer no longer on this window.
    if (e->type() == QEvent::Hide || e->type() == QEvent::WindowDeactivate)
        endPanning();
    const int oldRow = Row();
    const int oldCol = Col();
    const bool result = TBaseGrid::event(e);
    // A header move that the focus or the activation going elsewhere cancelled ends here too:
    // the floating header and the arrows stayed, and the release that came later still moved
    // the column.
    if (d->m_move.from >= 0 && GridState() != gsColMoving && GridState() != gsRowMoving) {
        const bool blocked = d->m_move.started && d->m_move.enhanced;
        d->m_move = {};
        placeMoveArrows();
        viewport()->unsetCursor();
        viewport()->update();
        if (blocked)
            DoEndBlockFocus();
    }
    if (e->type() == QEvent::Paint) {
        // The frame is painted now: the look's border goes over it.
        QPainter painter(this);
        paintGridWindowBorder(*this, painter);
    }
    followRow(oldRow);
    followCol(oldCol);
    return result;
}

void TExtStringGrid::SetCol(int c)
{
    const int oldCol = Col();
    TBaseGrid::SetCol(c);
    followCol(oldCol);
}

void TExtStringGrid::SetRow(int r)
{
    const int oldRow = Row();
    // A current column parked outside the grid (a hidden selection) comes back to the first
    // normal column with the row: the row alone was refused, or set with the cell still
    // outside the columns, so that no cell of the row became current. The selection shown so
    // is the grid's own again: a later UnHideSelection must not take it back.
    if (Col() < 0 || Col() >= ColCount()) {
        if (MoveCurrentCell(FixedCols(), r, true, true))
            d->m_selHidden = false;
    } else {
        TBaseGrid::SetRow(r);
    }
    // Where rows are picked one by one, the row moved to from code is picked as a click on it
    // would pick it.
    if (MouseActions.DisjunctRowSelect())
        SelectionToRowSelect(false);
    followRow(oldRow);
}

void TExtStringGrid::followCol(int oldCol)
{
    TExtStringGrid* partner = SyncGrid.Grid();
    if (!partner || !SyncGrid.SelectionColumn || Col() == oldCol || partner->Col() == Col())
        return;
    if (Col() >= partner->FixedCols() && Col() < partner->ColCount())
        partner->SetCol(Col());
}

void TExtStringGrid::followRow(int oldRow)
{
    TExtStringGrid* partner = SyncGrid.Grid();
    if (!partner || !SyncGrid.SelectionRow || Row() == oldRow || partner->Row() == Row())
        return;
    if (Row() >= partner->FixedRows() && Row() < partner->RowCount())
        partner->SetRow(Row());
}

void TExtStringGrid::DoDropDownHeaderButtonClick(int ButtonIndex)
{
    if (OnDropDownHeaderButtonClick)
        OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TExtStringGrid::DoDropDownFooterButtonClick(int ButtonIndex)
{
    if (OnDropDownFooterButtonClick)
        OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TExtStringGrid::MemoDropDownChange(const QString& Text) { SetEditText(Col(), Row(), Text); }

void TExtStringGrid::GetFilterCellText(int ACol, int ARow, QString& text)
{
    text = GetCellEx(ACol, ARow);
}

}  // namespace zfw
