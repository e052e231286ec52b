/*
 * Implements the rule editors' row tools on a TExtStringGrid. Each tool first checks that the row
 * lies between 1 and the last row and counts the data columns from the grid's store. Changes to
 * the grid are wrapped in BeginUpdate and EndUpdate. The copy functions fill a buffer the caller
 * owns, and the paste functions refuse a missing or wrongly sized buffer before they ask confirm
 * to overwrite a row in use. The check-box variants also carry check-box states, and their delete
 * and insert reset the emptied row through emptyCheckRow.
 */
#include "ruleedit/UGridRows.h"

#include "common/TextUtil.h"
#include "grid/ColumnGrid.h"

namespace zfw {

namespace {

// Carriage return, the key code in which Enter arrives at Grid_Jump_Next_Cell.
constexpr char16_t kEnter = 13;

// Row 0 is the header, so data rows run from 1 to RowCount()-1; with RowCount 11, rows 1 to 10
// qualify.
bool validRow(const TExtStringGrid& grid, int r) { return r >= 1 && r < grid.RowCount(); }

// A rule grid's check-box column: its cells hold "Y"/"N", which never make a row "in use".
// A column grid says so by the column's editor, a string grid by the cell's box.
bool isCheckBoxCell(const TExtStringGrid& grid, int c, int r)
{
    // A column grid decides per column by its editor type, so every row of a check-box column
    // counts; a missing column item counts as no check box.
    if (const auto* columns = dynamic_cast<const TExtColumnGrid*>(&grid)) {
        const TGridColumnItem* item = columns->GetItem(c);
        return item && item->Editor() == TEditorType::edDataCheckBox;
    }
    return grid.HasDataCheckBox(c, r) || grid.HasCheckBox(c, r);
}

// Resets row r: a cell with a check box is checked only in column 1 and only with firstBox, any
// other cell gets an empty text, and every data cell takes readOnly.
void emptyCheckRow(TExtStringGrid& grid, int r, bool firstBox, bool readOnly)
{
    const int n = gridDataColumns(grid);
    for (int c = 1; c <= n; ++c) {
        bool state = false;
        // A true return marks a cell that has a check box; the state that is read is not used.
        if (grid.GetCheckBoxState(c, r, state))
            grid.SetCheckBoxState(c, r, c == 1 && firstBox);
        else
            grid.SetCellEx(c, r, QString());
        grid.SetReadOnly(c, r, readOnly);
    }
}

}  // namespace

// Column 0 holds the row numbers, so an AllColCount of 8 gives 7 data columns, hidden ones
// included.
int gridDataColumns(const TExtStringGrid& grid) { return grid.store().AllColCount() - 1; }

void Delete_Row_Grid(int r, TExtStringGrid& grid)
{
    if (!validRow(grid, r))
        return;
    const int n = gridDataColumns(grid);
    const int last = grid.RowCount() - 1;
    grid.BeginUpdate();
    // Shifts rows r+1 to last up over columns 1 to n; the row count stays the same.
    grid.DeleteRowCells(r, last, 1, n);
    grid.EndUpdate();
}

void Insert_Row_Grid(int r, TExtStringGrid& grid, bool enable)
{
    if (!validRow(grid, r))
        return;
    const int n = gridDataColumns(grid);
    grid.BeginUpdate();
    // The list fills the freed row r, so with enable a single "Y" lands in column 1.
    grid.InsertRowCells(r, grid.RowCount() - 1, 1, n,
                        enable ? QStringList{QStringLiteral("Y")} : QStringList{});
    grid.EndUpdate();
}

void Copy_Row_Grid(const TExtStringGrid& grid, int r, QStringList& Copy_Row_Buffer)
{
    // The buffer is replaced rather than appended to, so its size equals the data columns at copy
    // time, which is the size the paste functions check.
    Copy_Row_Buffer.clear();
    const int n = gridDataColumns(grid);
    for (int c = 1; c <= n; ++c)
        Copy_Row_Buffer.append(grid.GetCellEx(c, r));
}

bool gridRowInUse(const TExtStringGrid& grid, int r)
{
    const int n = gridDataColumns(grid);
    for (int c = 1; c <= n; ++c)
        if (!isCheckBoxCell(grid, c, r) && !trimBlanks(grid.GetCellEx(c, r)).isEmpty())
            return true;
    return false;
}

PasteResult Paste_Row_Grid(TExtStringGrid& grid, int r, bool copied,
                           const QStringList& Copy_Row_Buffer, const RuleConfirm& confirm)
{
    // The order of checks decides the message: no copy (1102) comes before a wrong size (1101),
    // and a bad row returns PasteResult{} without one.
    if (!copied)
        return {false, kTextPasteNoCopy};
    const int n = gridDataColumns(grid);
    // A buffer copied from a grid with another column count is refused; for example, 7 texts will
    // not go into 8 data columns.
    if (Copy_Row_Buffer.size() != n)
        return {false, kTextPasteWrongRow};
    if (!validRow(grid, r))
        return {};
    // A null confirm counts as No, so a row in use stays untouched.
    if (gridRowInUse(grid, r) && !(confirm && confirm(kTextPasteOverwrite)))
        return {};
    grid.BeginUpdate();
    for (int c = 1; c <= n; ++c)
        grid.SetCellEx(c, r, Copy_Row_Buffer[c - 1]);
    grid.EndUpdate();
    return {true, 0};
}

void Copy_Row_Grid_CheckBox(TExtStringGrid& grid, int r, QStringList& Copy_Row_Buffer,
                            QList<bool>& Copy_Row_CheckBox_Marks)
{
    Copy_Row_Buffer.clear();
    const int n = gridDataColumns(grid);
    // Every mark starts false, so the marks always have the buffer's length.
    Copy_Row_CheckBox_Marks = QList<bool>(n, false);
    for (int c = 1; c <= n; ++c) {
        bool state = false;
        if (grid.GetCheckBoxState(c, r, state)) {
            Copy_Row_CheckBox_Marks[c - 1] = true;
            Copy_Row_Buffer.append(state ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            Copy_Row_Buffer.append(grid.GetCellEx(c, r));
        }
    }
}

PasteResult Paste_Row_Grid_CheckBox(TExtStringGrid& grid, int r, bool copied,
                                    const QStringList& Copy_Row_Buffer,
                                    const QList<bool>& Copy_Row_CheckBox_Marks,
                                    const RuleConfirm& confirm)
{
    if (!copied)
        return {false, kTextPasteNoCopy};
    const int n = gridDataColumns(grid);
    // The marks are checked too: a buffer whose marks belong to another copy would set
    // texts where boxes are, or index past the marks.
    if (Copy_Row_Buffer.size() != n || Copy_Row_CheckBox_Marks.size() != n)
        return {false, kTextPasteWrongRow};
    if (!validRow(grid, r))
        return {};
    bool inUse = false;
    for (int c = 1; c <= n && !inUse; ++c) {
        bool state = false;
        // Unlike gridRowInUse, any non-empty text counts, blanks included; the loop stops at the
        // first such cell.
        inUse = !grid.GetCheckBoxState(c, r, state) && !grid.GetCellEx(c, r).isEmpty();
    }
    if (inUse && !(confirm && confirm(kTextPasteOverwrite)))
        return {};
    grid.BeginUpdate();
    for (int c = 1; c <= n; ++c) {
        // Only exactly "Y" checks the box; any other entry unchecks it.
        if (Copy_Row_CheckBox_Marks[c - 1])
            grid.SetCheckBoxState(c, r, Copy_Row_Buffer[c - 1] == QLatin1String("Y"));
        else
            grid.SetCellEx(c, r, Copy_Row_Buffer[c - 1]);
    }
    grid.EndUpdate();
    return {true, 0};
}

void Delete_Row_Grid_CheckBox(int r, TExtStringGrid& grid, bool firstBox)
{
    if (!validRow(grid, r))
        return;
    const int n = gridDataColumns(grid);
    const int last = grid.RowCount() - 1;
    grid.BeginUpdate();
    // Texts, boxes and read-only flags move with their rows; the row that left comes back
    // as the last one, emptied.
    grid.DeleteRowCells(r, last, 1, n);
    // With rows 1 to 10, deleting row 4 moves rows 5 to 10 up to rows 4 to 9; row 10 is then
    // emptied and made read-only.
    emptyCheckRow(grid, last, firstBox, true);
    grid.EndUpdate();
}

void Insert_Row_Grid_CheckBox(int r, TExtStringGrid& grid, bool firstBox)
{
    if (!validRow(grid, r))
        return;
    const int n = gridDataColumns(grid);
    grid.BeginUpdate();
    grid.InsertRowCells(r, grid.RowCount() - 1, 1, n);
    // Row r, freed by the shift, is emptied and made editable.
    emptyCheckRow(grid, r, firstBox, false);
    grid.EndUpdate();
}

bool Grid_Auto_Size_Col(TExtStringGrid& grid, int ARow, int ACol, bool autoSizeOption)
{
    // Only a header click (row 0) on a column index inside 0 to ColCount()-1 sizes anything.
    if (!autoSizeOption || ARow != 0 || ACol < 0 || ACol >= grid.ColCount())
        return false;
    grid.AutoSizeCol(ACol, 0);
    return true;
}

void Grid_Jump_Next_Cell(TExtStringGrid& grid, char16_t& Key, bool jumpOption)
{
    if (!jumpOption || Key != kEnter)
        return;
    // nextCellOnEnter may return no cell, and Key is consumed either way, so the grid never
    // handles this Enter itself.
    if (const std::optional<GridCell> next = nextCellOnEnter({grid.Col(), grid.Row()},
                                                             grid.ColCount(), grid.RowCount()))
        grid.MoveCurrentCell(next->col, next->row, true, true);
    Key = 0;
}

}  // namespace zfw
