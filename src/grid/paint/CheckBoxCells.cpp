/*
 * Adds, removes, reads, sets and toggles check boxes in grid cells through a CellGraphicHost, and
 * hit-tests them. Each kind keeps its state in a different place: ctCheckBox in the graphic's
 * CellBoolean, the data and virtual kinds in the cell text compared with checkTrue, the tri-state
 * kind in CellCheckBoxState, and the row check box in the host's row selection, only at column 0.
 * The read, set, change and toggle functions switch over that same split. The column functions
 * plan which rows get which box, then call AddCheckBox row by row.
 */
#include "grid/paint/CheckBoxCells.h"

#include <algorithm>

namespace zfw {

// Rows include the hidden ones: with rowCount 10 and numHiddenRows 2, rows 0..11 are valid.
bool isValidCheckBoxCell(const CellGraphicHost& host, int ACol, int ARow)
{
    return ACol >= 0 && ARow >= 0 && ACol < host.totalColCount()
           && ARow < host.rowCount() + host.numHiddenRows();
}

// 1 is centre, 2 is bottom; any other value, negative ones included, is top.
TCellVAlign checkBoxVAlign(int vAlignment)
{
    switch (vAlignment) {
    case 1: return vaCenter;
    case 2: return vaBottom;
    default: return vaTop;
    }
}

// Text is written only when the cell holds neither check text: a cell with "abc" and state true
// gets checkTrue, while a cell already holding checkFalse keeps it even when state is true.
std::optional<QString> dataCheckBoxInitialText(const QString& cellText, bool state,
                                               const CheckTexts& texts)
{
    if (cellText == texts.checkTrue || cellText == texts.checkFalse)
        return std::nullopt;
    return state ? texts.checkTrue : texts.checkFalse;
}

// Any text other than checkTrue, unrelated text included, toggles to checkTrue.
DataToggle toggledDataCheckText(const QString& cellText, const CheckTexts& texts)
{
    if (cellText == texts.checkTrue)
        return {texts.checkFalse, false};
    return {texts.checkTrue, true};
}

// The return after the switch covers values outside the three enumerators.
TCheckBoxState nextTriState(TCheckBoxState s)
{
    switch (s) {
    case cbUnchecked: return cbGrayed;
    case cbGrayed: return cbChecked;
    case cbChecked: return cbUnchecked;
    }
    return cbUnchecked;
}

// Returns an empty string on success, the invalid-cell message when the cell is out of range or
// PutCellGraphic refuses it.
QString AddCheckBox(CellGraphicHost& host, int ACol, int ARow, bool state, bool data,
                    int vAlignment, const CheckTexts& texts)
{
    if (!isValidCheckBoxCell(host, ACol, ARow))
        return QString::fromLatin1(kInvalidCellMessage);
    CellGraphicState g;
    g.SetCheckBox(state, data, true, haBeforeText, checkBoxVAlign(vAlignment));
    if (!PutCellGraphic(host, ACol, ARow, std::move(g)))
        return QString::fromLatin1(kInvalidCellMessage);
    if (data) {
        // The stored Boolean of a data box is only this default; its state is the text.
        if (auto text = dataCheckBoxInitialText(host.cellText(ACol, ARow), state, texts))
            host.setCellText(ACol, ARow, *text);
    }
    return {};
}

// The tri-state box keeps its state in the graphic, so the cell text is left alone.
QString AddCheckBox(CellGraphicHost& host, int ACol, int ARow, TCheckBoxState state, int vAlignment)
{
    if (!isValidCheckBoxCell(host, ACol, ARow))
        return QString::fromLatin1(kInvalidCellMessage);
    CellGraphicState g;
    g.SetCheckBox(state, true, haBeforeText, checkBoxVAlign(vAlignment));
    if (!PutCellGraphic(host, ACol, ARow, std::move(g)))
        return QString::fromLatin1(kInvalidCellMessage);
    return {};
}

// Only the check box, data check box and tri-state kinds are removed here; any other kind returns
// false without touching the cell.
bool RemoveCheckBox(CellGraphicHost& host, int ACol, int ARow)
{
    const TCellType kind = GetCellType(host, ACol, ARow);
    if (kind != ctCheckBox && kind != ctDataCheckBox && kind != ctTriStateCheckBox)
        return false;
    return RemoveCellGraphic(host, ACol, ARow);
}

bool HasCheckBox(const CellGraphicHost& host, int baseCol, int baseRow)
{
    return isCheckBoxKind(GetCellType(host, baseCol, baseRow));
}

bool HasDataCheckBox(const CellGraphicHost& host, int baseCol, int baseRow)
{
    return isDataCheckBoxKind(GetCellType(host, baseCol, baseRow));
}

bool HasCheckBoxOrRadioButton(const CellGraphicHost& host, int baseCol, int baseRow)
{
    return isClickableKind(GetCellType(host, baseCol, baseRow));
}

bool IsDataCellGraphic(const CellGraphicHost& host, int baseCol, int baseRow)
{
    const TCellType kind = GetCellType(host, baseCol, baseRow);
    return isDataCheckBoxKind(kind) || kind == ctDataImage;
}

// The tri-state kind falls to default and returns false here; the TCheckBoxState overload reads
// it.
bool GetCheckBoxState(const CellGraphicHost& host, int ACol, int ARow, const CheckTexts& texts,
                      bool& state)
{
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox: state = g->CellBoolean; return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: state = host.cellText(ACol, ARow) == texts.checkTrue; return true;
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        state = host.rowSelect(ARow);
        return true;
    default: return false;
    }
}

// Tri-state is read directly; every other kind goes through the bool overload and maps to
// cbChecked or cbUnchecked.
bool GetCheckBoxState(const CellGraphicHost& host, int ACol, int ARow, const CheckTexts& texts,
                      TCheckBoxState& state)
{
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return false;
    if (g->CellType == ctTriStateCheckBox) {
        state = g->CellCheckBoxState;
        return true;
    }
    bool b = false;
    if (!GetCheckBoxState(host, ACol, ARow, texts, b))
        return false;
    state = b ? cbChecked : cbUnchecked;
    return true;
}

bool IsChecked(const CellGraphicHost& host, int ACol, int ARow, const CheckTexts& texts)
{
    bool state = false;
    return GetCheckBoxState(host, ACol, ARow, texts, state) && state;
}

// Unlike changeCheckBoxCell, this reports no change and always writes the text of a data box.
bool SetCheckBoxState(CellGraphicHost& host, int ACol, int ARow, bool state,
                      const CheckTexts& texts)
{
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox:
        return ChangeCellGraphic(host, ACol, ARow,
                                 [state](CellGraphicState& b) { b.CellBoolean = state; });
    case ctDataCheckBox:
    case ctVirtCheckBox:
        host.setCellText(ACol, ARow, state ? texts.checkTrue : texts.checkFalse);
        return true;
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        host.setRowSelect(ARow, state);
        return true;
    default: return false;
    }
}

// The result stays empty for a missing graphic, for kinds without a two-state value (tri-state
// included) and for a row box off column 0. For data kinds the text is rewritten even when equal,
// and "changed" compares the state read before the write.
ChangeResult changeCheckBoxCell(CellGraphicHost& host, int ACol, int ARow, bool state,
                                const CheckTexts& texts)
{
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return {};
    switch (g->CellType) {
    case ctCheckBox: {
        const bool changed = g->CellBoolean != state;
        if (changed)
            ChangeCellGraphic(host, ACol, ARow,
                              [state](CellGraphicState& b) { b.CellBoolean = state; });
        return {true, changed};
    }
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        const bool was = host.cellText(ACol, ARow) == texts.checkTrue;
        host.setCellText(ACol, ARow, state ? texts.checkTrue : texts.checkFalse);
        return {true, was != state};
    }
    case ctRowCheckBox: {
        if (ACol != 0)
            return {};
        const bool changed = host.rowSelect(ARow) != state;
        if (changed)
            host.setRowSelect(ARow, state);
        return {true, changed};
    }
    default: return {};
    }
}

// For the header row, CellAngle 1 marks a partial selection: 3 of 5 normal rows selected gives
// angle 1 and CellBoolean false, 5 of 5 gives angle 0 and true.
void prepareRowCheckGraphic(CellGraphicState& g, bool headerRow, int selectedRows, int normalRows,
                            bool rowSelected, bool flat)
{
    g.CellType = ctRowCheckBox;
    g.CellTransparent = flat;
    if (!headerRow) {
        g.CellAngle = 0;
        g.CellBoolean = rowSelected;
        return;
    }
    g.CellAngle = (selectedRows >= 1 && selectedRows < normalRows) ? 1 : 0;
    // A grid without normal rows has nothing selected: the old rule (selected >= rows) showed
    // the header box checked on an empty grid.
    g.CellBoolean = normalRows > 0 && selectedRows >= normalRows;
}

// Without precise, any click in a clickable cell counts. With it, the box is an s-pixel square
// inset 2 pixels; right-aligned it sits left of the text: r.Left 0, r.Right 100, s 13, textWidth
// 40 gives left 45, hits for x 45..57. A negative textWidth counts as 0.
bool IsInCheckBox(TCellType kind, bool precise, const TRect& r, int s, TCellVAlign va,
                  Qt::Alignment textAlignment, int textWidth, int x, int y)
{
    if (!TCellTypes{ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctRadioButton,
                    ctTriStateCheckBox}
             .contains(kind))
        return false;
    if (!precise)
        return true;
    int top = r.Top + 2;
    if (va == vaBottom)
        top = r.Bottom - s - 2;
    else if (va == vaCenter)
        top = r.Top + (r.Height() - s) / 2;
    int left = r.Left + 2;
    if (textAlignment & Qt::AlignRight)
        left = r.Right - s - 2 - std::max(0, textWidth);
    else if (textAlignment & Qt::AlignHCenter)
        left = r.Left + (r.Width() - s) / 2;
    return x >= left && x < left + s && y >= top && y < top + s;
}

// The tri-state kind advances one step of nextTriState and reports newState false whatever the new
// state is.
ToggleResult toggleCheckBoxCell(CellGraphicHost& host, int ACol, int ARow, const CheckTexts& texts)
{
    const CellGraphicState* g = GetCellGraphic(host, ACol, ARow);
    if (!g)
        return {};
    ToggleResult result{true, false};
    switch (g->CellType) {
    case ctCheckBox:
        result.newState = !g->CellBoolean;
        ChangeCellGraphic(host, ACol, ARow,
                          [&result](CellGraphicState& b) { b.CellBoolean = result.newState; });
        return result;
    case ctTriStateCheckBox:
        ChangeCellGraphic(host, ACol, ARow, [](CellGraphicState& b) {
            b.CellCheckBoxState = nextTriState(b.CellCheckBoxState);
        });
        result.newState = false;
        return result;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        const DataToggle t = toggledDataCheckText(host.cellText(ACol, ARow), texts);
        host.setCellText(ACol, ARow, t.text);
        result.newState = t.newState;
        break;
    }
    case ctRowCheckBox:
        // The old toggle wrote a check text into the cell of a row check box: that overwrote
        // the row header's text and left the row selection, where this box keeps its state,
        // unchanged. The toggle flips the row selection instead.
        if (ACol != 0)
            return {};
        result.newState = !host.rowSelect(ARow);
        host.setRowSelect(ARow, result.newState);
        break;
    default: return {};
    }
    // Reached only by the data and row kinds; the repaint takes the display index of ACol.
    host.repaintCell(host.displColIndex(ACol), ARow);
    return result;
}

// With checkAllCheck, rows start at 0, the fixed rows included; otherwise at fixedRows, clamped to
// 0. The summary test runs first, so a row that is both summary and node is skipped. An empty
// function counts as false. Example: rowCount 5 and fixedRows 1 plan rows 1..4.
std::vector<CheckColumnPlanRow> planCheckBoxColumn(int rowCount, int fixedRows, bool checkAllCheck,
                                                   const std::function<bool(int)>& isSummaryRow,
                                                   const std::function<bool(int)>& isNodeRow)
{
    std::vector<CheckColumnPlanRow> plan;
    const int first = checkAllCheck ? 0 : std::max(0, fixedRows);
    for (int r = first; r < rowCount; ++r) {
        if (isSummaryRow && isSummaryRow(r))
            plan.push_back({r, CheckColumnRow::Skip});
        else if (isNodeRow && isNodeRow(r))
            plan.push_back({r, CheckColumnRow::TriStateBox});
        else
            plan.push_back({r, CheckColumnRow::CheckBox});
    }
    return plan;
}

// Stops at the first error and returns it; boxes added to earlier rows stay in place.
QString AddCheckBoxColumn(CellGraphicHost& host, int ACol, bool defaultState, bool dataCheckBox,
                          int fixedRows, bool checkAllCheck, int vAlignment,
                          const CheckTexts& texts, const std::function<bool(int)>& isSummaryRow,
                          const std::function<bool(int)>& isNodeRow)
{
    for (const CheckColumnPlanRow& p :
         planCheckBoxColumn(host.rowCount(), fixedRows, checkAllCheck, isSummaryRow, isNodeRow)) {
        QString error;
        switch (p.what) {
        case CheckColumnRow::Skip: break;
        case CheckColumnRow::TriStateBox:
            error = AddCheckBox(host, ACol, p.row, cbUnchecked, vAlignment);
            break;
        case CheckColumnRow::CheckBox:
            error = AddCheckBox(host, ACol, p.row, defaultState, dataCheckBox, vAlignment, texts);
            break;
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// Uses the same first row as AddCheckBoxColumn, so a column added with the same arguments is
// removed over the same rows.
void RemoveCheckBoxColumn(CellGraphicHost& host, int ACol, int fixedRows, bool checkAllCheck)
{
    const int first = checkAllCheck ? 0 : std::max(0, fixedRows);
    for (int r = first; r < host.rowCount(); ++r)
        if (HasCheckBox(host, ACol, r))
            RemoveCheckBox(host, ACol, r);
}

// Always starts at fixedRows whatever checkAllCheck was. It returns the rows whose state actually
// changed; rows without a two-state box give an empty result and are left out.
std::vector<int> CheckAll(CellGraphicHost& host, int ACol, bool state, int fixedRows,
                          const CheckTexts& texts)
{
    std::vector<int> changed;
    for (int r = std::max(0, fixedRows); r < host.rowCount(); ++r)
        if (changeCheckBoxCell(host, ACol, r, state, texts).changed)
            changed.push_back(r);
    return changed;
}

}  // namespace zfw
