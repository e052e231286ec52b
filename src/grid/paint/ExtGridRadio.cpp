// The string grid's radio-button cells (one button per cell, a column's buttons exclusive)
// and its three-state boxes.

#include "grid/ExtGrid.h"
#include "grid/paint/CheckBoxCells.h"

namespace zfw {

// Keeps radio buttons and tri-state check boxes as cell graphics and reads and changes their
// states. The adders put one graphic per cell and return the first error text, or an empty one.
// The column forms run their rows inside one CellsOperation and start at FixedRows, except for
// check boxes under CheckAllCheck. Toggling a button checks it and unchecks every other checked
// button of its column in all rows. Check-box state goes to the kept properties of a hidden row,
// and otherwise to the displayed index of a shown real row.
QString TExtStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    QString error;
    CellGraphicState g;
    g.SetRadioButton(State, true, haBeforeText, checkBoxVAlign(int(VAlignment)));
    putGraphic(ACol, ARow, std::move(g), &error);
    return error;
}

QString TExtStringGrid::AddRadioButtonColumn(int ACol)
{
    const CellsOperation op(*this);
    QString error;
    // The loop stops at the first failing row, and the rows before it keep their new buttons.
    for (int r = FixedRows(); r < RowCount() && error.isEmpty(); ++r)
        error = AddRadioButton(ACol, r, false);
    return error;
}

bool TExtStringGrid::RemoveRadioButton(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(*this, ACol, ARow, ctRadioButton);
}

void TExtStringGrid::RemoveRadioButtonColumn(int ACol)
{
    const CellsOperation op(*this);
    for (int r = FixedRows(); r < RowCount(); ++r)
        RemoveRadioButton(ACol, r);
}

bool TExtStringGrid::HasRadioButton(int ACol, int ARow) const
{
    return graphicOf(ACol, ARow, ctRadioButton, true) != nullptr;
}

bool TExtStringGrid::IsRadioButtonChecked(int ACol, int ARow) const
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctRadioButton, true);
    return g && g->CellBoolean;
}

bool TExtStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctRadioButton, true);
    if (!g)
        return false;
    // A button already in the asked state is left untouched. The result is false only when the
    // cell has no radio button.
    if (g->CellBoolean != State)
        changeGraphicOf(ACol, ARow, ctRadioButton, true,
                        [State](CellGraphicState& b) { b.CellBoolean = State; });
    return true;
}

void TExtStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    const CellsOperation op(*this);
    // Rows without a button are skipped. An Index outside the body rows, such as -1, unchecks the
    // whole column.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRadioButtonState(ACol, r, r == Index);
}

int TExtStringGrid::GetRadioButtonColumnIndex(int ACol) const
{
    // Gives the first checked row from FixedRows down, or -1 when none is checked.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r))
            return r;
    return -1;
}

bool TExtStringGrid::ToggleRadioButton(int ACol, int ARow, bool CheckEditable)
{
    const CellGraphicState* g = graphicOf(ACol, ARow, ctRadioButton);
    if (!g)
        return false;
    // Radio-button cells follow CheckAlwaysActive; RadioAlwaysActive is the radio groups'.
    if (CheckEditable && !ControlLook.CheckAlwaysActive) {
        bool canEdit = true;
        QueryCellEditable(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    // A checked button stays checked: toggling it again reports success and changes nothing.
    if (g->CellBoolean)
        return true;
    const auto set = [](bool on) { return [on](CellGraphicState& b) { b.CellBoolean = on; }; };
    changeGraphicOf(ACol, ARow, ctRadioButton, false, set(true));
    // Unlike the column adders, this scan starts at row 0, so a checked button in a fixed row is
    // cleared too. For example, toggling row 3 while row 5 is checked sets row 3 and clears row 5.
    for (int r = 0; r < RowCount(); ++r) {
        if (r == ARow)
            continue;
        if (const CellGraphicState* o = graphicOf(ACol, r, ctRadioButton); o && o->CellBoolean)
            changeGraphicOf(ACol, r, ctRadioButton, false, set(false));
    }
    return true;
}

QString TExtStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    return zfw::AddCheckBox(*this, ACol, ARow, State, int(VAlignment));
}

QString TExtStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State)
{
    const CellsOperation op(*this);
    QString error;
    // Under CheckAllCheck the fixed rows get a box too.
    const int from = MouseActions.CheckAllCheck ? 0 : FixedRows();
    for (int r = from; r < RowCount() && error.isEmpty(); ++r)
        error = AddCheckBox(ACol, r, State);
    return error;
}

bool TExtStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    const int row = store().NumHiddenRows() > 0 && !store().IsHiddenRow(ARow)
                        ? store().DisplRowIndex(ARow)
                        : ARow;
    // A hidden row answers only from a tri-state box in its kept properties, and any other graphic
    // gives false.
    if (store().NumHiddenRows() > 0 && store().IsHiddenRow(ARow)) {
        const TCellProperties* p = store().hiddenRowProperties(ARow, ACol);
        const CellGraphicState* g = p ? p->FGraphicObject.get() : nullptr;
        if (!g || g->CellType != ctTriStateCheckBox)
            return false;
        State = g->CellCheckBoxState;
        return true;
    }
    return zfw::GetCheckBoxState(*this, ACol, row, cellCheckTexts(ACol, ARow), State);
}

// While rows are hidden ARow is a real row, as for the Boolean form.
bool TExtStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    const CellGraphicState* g = nullptr;
    const bool hidden = store().NumHiddenRows() > 0 && store().IsHiddenRow(ARow);
    const int row = store().NumHiddenRows() > 0 && !hidden ? store().DisplRowIndex(ARow) : ARow;
    if (hidden) {
        const TCellProperties* p = store().hiddenRowProperties(ARow, ACol);
        g = p ? p->FGraphicObject.get() : nullptr;
    } else {
        g = GetCellGraphic(*this, ACol, row);
    }
    if (!g || g->CellType != ctTriStateCheckBox)
        return false;
    // A hidden row's box is changed in its kept properties, not through the displayed cells.
    if (hidden)
        return ops().changeHiddenRowProperties(ARow, ACol, [State](TCellProperties& kept) {
            kept.FGraphicObject->CellCheckBoxState = State;
        });
    return ChangeCellGraphic(*this, ACol, row,
                             [State](CellGraphicState& b) { b.CellCheckBoxState = State; });
}

}  // namespace zfw
