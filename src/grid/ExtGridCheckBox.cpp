// The string grid's check-box cells: adding them (one cell or a column), reading, writing and
// toggling their state with the cell's own check texts, and painting the box.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CheckBoxCells.h"

#include <algorithm>

namespace zfw {

namespace {

// The index a row's pick is kept under: the real row when picks stay with their rows through
// sorts and hiding, else the display row.
int pickKey(const TExtStringGrid& g, int displayRow)
{
    return g.MouseActions.RowSelectPersistent ? g.store().RealRowIndex(displayRow) : displayRow;
}

}  // namespace

CheckTexts TExtStringGrid::cellCheckTexts(int ACol, int ARow)
{
    CheckTexts t;
    t.checkTrue = CheckTrue;
    t.checkFalse = CheckFalse;
    GetCheckTrue(ACol, ARow, t.checkTrue);
    GetCheckFalse(ACol, ARow, t.checkFalse);
    return t;
}

QString TExtStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    return zfw::AddCheckBox(*this, ACol, ARow, State, Data, int(VAlignment),
                            cellCheckTexts(ACol, ARow));
}

QString TExtStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    // Row by row, so that each cell is asked for its own check texts. A group's header gets a
    // three-state box, which shows its rows' common state; a summary row none.
    const CellsOperation op(*this);
    QString error;
    const auto summary = [this](int r) { return IsSummary(r); };
    const auto node = [this](int r) { return IsNode(r); };
    for (const CheckColumnPlanRow& p :
         planCheckBoxColumn(RowCount(), FixedRows(), MouseActions.CheckAllCheck, summary, node)) {
        if (p.what == CheckColumnRow::Skip)
            continue;
        error = p.what == CheckColumnRow::TriStateBox
                    ? AddCheckBox(ACol, p.row, cbUnchecked)
                    : AddCheckBox(ACol, p.row, DefaultState, DataCheckBox);
        if (!error.isEmpty())
            break;
    }
    return error;
}

bool TExtStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    return zfw::RemoveCheckBox(*this, ACol, ARow);
}

void TExtStringGrid::RemoveCheckBoxColumn(int ACol)
{
    const CellsOperation op(*this);
    zfw::RemoveCheckBoxColumn(*this, ACol, FixedRows(), MouseActions.CheckAllCheck);
}

bool TExtStringGrid::HasCheckBox(int ACol, int ARow) const
{
    const QPoint b = store().BaseCell(ACol, ARow);
    return zfw::HasCheckBox(*this, b.x(), b.y());
}

bool TExtStringGrid::HasDataCheckBox(int ACol, int ARow) const
{
    const QPoint b = store().BaseCell(ACol, ARow);
    return zfw::HasDataCheckBox(*this, b.x(), b.y());
}

bool TExtStringGrid::HasCheckBoxOrRadioButton(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0)
        return false;
    const QPoint b = store().BaseCell(ACol, ARow);
    return zfw::HasCheckBoxOrRadioButton(static_cast<const CellGraphicHost&>(*this), b.x(), b.y());
}

bool TExtStringGrid::IsDataCellGraphic(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0)
        return false;
    const QPoint b = store().BaseCell(ACol, ARow);
    return zfw::IsDataCellGraphic(static_cast<const CellGraphicHost&>(*this), b.x(), b.y());
}

// While rows are hidden the state calls take real rows. A shown real row is its display row;
// a hidden one answers from its saved cell. The old fall-back for a hidden cell without
// properties asked the display row with the same number, which is another row: its box was
// reported for this one. A hidden cell is read from its own saved entry only.
bool TExtStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    const CheckTexts texts = cellCheckTexts(ACol, ARow);
    if (store().NumHiddenRows() == 0)
        return zfw::GetCheckBoxState(*this, ACol, ARow, texts, State);
    if (!store().IsHiddenRow(ARow))
        return zfw::GetCheckBoxState(*this, ACol, store().DisplRowIndex(ARow), texts, State);
    const TCellProperties* p = store().hiddenRowProperties(ARow, ACol);
    const CellGraphicState* g = p ? p->FGraphicObject.get() : nullptr;
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox: State = g->CellBoolean; return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: State = GetCellsEx(ACol, ARow) == texts.checkTrue; return true;
    default: return false;
    }
}

bool TExtStringGrid::IsChecked(int ACol, int ARow)
{
    bool state = false;
    return GetCheckBoxState(ACol, ARow, state) && state;
}

bool TExtStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    const CheckTexts texts = cellCheckTexts(ACol, ARow);
    if (store().NumHiddenRows() == 0)
        return zfw::SetCheckBoxState(*this, ACol, ARow, State, texts);
    if (!store().IsHiddenRow(ARow))
        return zfw::SetCheckBoxState(*this, ACol, store().DisplRowIndex(ARow), State, texts);
    const TCellProperties* p = store().hiddenRowProperties(ARow, ACol);
    const CellGraphicState* g = p ? p->FGraphicObject.get() : nullptr;
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox:
        return ops().changeHiddenRowProperties(ARow, ACol, [State](TCellProperties& kept) {
            kept.FGraphicObject->CellBoolean = State;
        });
    case ctDataCheckBox:
    case ctVirtCheckBox: return SetCellsEx(ACol, ARow, State ? texts.checkTrue : texts.checkFalse);
    default: return false;
    }
}

bool TExtStringGrid::ChangeCheckBoxState(int ACol, int ARow, bool State)
{
    const CheckTexts texts = cellCheckTexts(ACol, store().RealRowIndex(ARow));
    const ChangeResult r = changeCheckBoxCell(*this, ACol, ARow, State, texts);
    if (r.changed)
        DoCheckBoxChange(ACol, ARow, State);
    return r.applied;
}

void TExtStringGrid::setAllCheckBoxes(int ACol, bool State)
{
    // One step: undone at once, as the one call it is (row by row, an undo took back a
    // single row and left the others ticked).
    const GridOpsStep step(ops());
    for (int r = FixedRows(); r < RowCount(); ++r)
        ChangeCheckBoxState(ACol, r, State);
    if (store().NumHiddenColumns() > 0) {
        const int DCol = DisplColIndex(ACol);
        InvalidateGridRect({DCol, 0, DCol, RowCount() - 1});
    }
}

bool TExtStringGrid::ToggleCheckBoxEx(int ACol, int ARow, bool CheckEditable)
{
    if (!zfw::HasCheckBox(*this, ACol, ARow))
        return false;
    // A box drawn active by CheckAlwaysActive acts on a read-only cell too.
    if (CheckEditable && !ControlLook.CheckAlwaysActive) {
        bool canEdit = true;
        QueryCellEditable(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    if (Grouping.AutoCheckGroup)
        return toggleGroupCheckBox(ACol, ARow);
    const ToggleResult t = toggleCheckBoxCell(*this, ACol, ARow, cellCheckTexts(ACol, ARow));
    if (!t.toggled)
        return false;
    DoCheckBoxChange(ACol, ARow, t.newState);
    return true;
}

void TExtStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange)
        OnCheckBoxChange(this, ACol, ARow, State);
}

// The row check box keeps no state of its own: the box of a normal row is its row's pick,
// the header's box is "every normal row picked" (partly checked when some are). Filling the
// one shared graphic here writes nothing of the grid's model.
const CellGraphicState* TExtStringGrid::sharedGraphic(int c, int r) const
{
    if (c != 0 || r < 0 || !MouseActions.HotmailRowSelect() || isDestroying())
        return nullptr;
    const bool header = r < FixedRows();
    const int normalRows = std::max(0, RowCount() - FixedRows());
    prepareRowCheckGraphic(d->m_rowCheckGraphic, header, int(d->m_selectedRows.size()), normalRows,
                           !header && rowSelect(r),
                           ControlLook.ControlStyle() == TControlStyle::csFlat);
    return &d->m_rowCheckGraphic;
}

bool TExtStringGrid::rowSelect(int r) const
{
    if (r < FixedRows()) {
        const int normalRows = RowCount() - FixedRows();
        return normalRows > 0 && int(d->m_selectedRows.size()) >= normalRows;
    }
    return GetRowSelect(pickKey(*this, r));
}

void TExtStringGrid::setRowSelect(int r, bool selected)
{
    if (r >= FixedRows()) {
        SetRowSelect(pickKey(*this, r), selected);
        return;
    }
    // The header's box picks every normal row or none, as one step.
    const CellsOperation op(*this);
    for (int row = FixedRows(); row < RowCount(); ++row)
        SetRowSelect(pickKey(*this, row), selected);
}

int TExtStringGrid::rowCheckRow(int pickRow) const
{
    if (!MouseActions.HotmailRowSelect() || store().TotalColCount() == 0)
        return -1;
    int shown = pickRow;
    if (MouseActions.RowSelectPersistent) {
        if (store().IsHiddenRow(pickRow))
            return -1;
        shown = store().DisplRowIndex(pickRow);
    }
    return shown >= FixedRows() && shown < RowCount() ? shown : -1;
}

TRect TExtStringGrid::checkBoxRect(int ACol, int ARow, const TRect& content)
{
    TRect r = content;
    r.Left += XYOffset.x() - 1;
    r.Right -= XYOffset.x() - 1;
    r.Top += XYOffset.y() - 1;
    r.Bottom -= XYOffset.y() - 1;
    // The look's size, as the box is drawn: a fixed 15 missed clicks inside a larger box.
    const int w = ControlLook.CheckSize();
    const int h = ControlLook.CheckSize();

    // Beside the text as the text is aligned (a number under AutoNumAlign to the right, a
    // formula by its value); a vertical alignment of the cell's own that the hook left alone
    // places the box as well.
    auto [ha, va] = CalcCellAlignment(ACol, ARow);
    if (const TCellProperties* props = store().GetGridObject(ACol, ARow); props && va == VAlignment)
        va = props->VAlignment;

    int left = r.Left + 1;
    switch (ha) {
    case TAlignment::taLeftJustify: break;
    case TAlignment::taRightJustify:
        // Before the text, as in any other cell: right-aligned text ends at the right edge,
        // so the box goes left of it (the box at the edge covered the text). A data box's
        // text is its state, which is not shown, so it keeps the edge.
        left = r.Right - w - 1;
        if (GetCellGraphicExtent(ACol, ARow).textAllowed)
            left -= GetCellTextSize(ACol, ARow, false, false).width();
        break;
    case TAlignment::taCenter: left = r.Left + std::max(0, r.Right - w - r.Left) / 2; break;
    }
    left = std::max(left, r.Left + 1);

    // The box follows the graphic's placement unless the cell has its own vertical alignment.
    TCellVAlign cva = vaTop;
    if (const CellGraphicState* g = GetCellGraphic(*this, ACol, ARow))
        cva = g->CellVAlign;
    if (va != VAlignment)
        cva = checkBoxVAlign(int(va));
    int top = r.Top + 1;
    if (cva == vaBottom)
        top = r.Bottom - 1 - h;
    else if (cva == vaCenter && h < r.Bottom - r.Top)
        top = r.Top + (r.Bottom - r.Top - h) / 2;
    return TRect{left, top, left + w, top + h};
}

void TExtStringGrid::DrawCellContent(ICanvas& canvas, int ACol, int ARow, const TRect& content,
                                     bool selected)
{
    const CellDrawContext& c = cellDrawContext();
    DrawGridCell(canvas, c.DCol, c.ARow, content, c.state);
}

}  // namespace zfw
