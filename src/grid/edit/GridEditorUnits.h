#pragma once
// The factories of the built editor units, one file each.

#include "grid/edit/GridCellEditor.h"

namespace zfw {

class IClock;

// Every text kind: the grid's in-place text editor with the kind's character rule.
std::unique_ptr<IGridCellEditor> makeTextEditorUnit(TExtStringGrid& grid, TEditorType kind);
// edComboEdit and edComboList: the grid's one combo editor.
std::unique_ptr<IGridCellEditor> makeComboEditorUnit(TExtStringGrid& grid, TEditorType kind);
// edDataCheckBox: no widget; the grid toggles the cell's box where the user acts on it.
std::unique_ptr<IGridCellEditor> makeCheckBoxToggleUnit(TExtStringGrid& grid, TEditorType kind);
// edCheckBox: a check box over the cell, labelled with its text, made on first use.
std::unique_ptr<IGridCellEditor> makeCheckBoxEditorUnit(TExtStringGrid& grid, TEditorType kind);
// edButton: a push button over the cell, labelled with its text, made on first use.
std::unique_ptr<IGridCellEditor> makeButtonEditorUnit(TExtStringGrid& grid, TEditorType kind);
// edRichEdit: the grid's rich edit control, storing the cell as RTF.
std::unique_ptr<IGridCellEditor> makeRichEditorUnit(TExtStringGrid& grid, TEditorType kind);
// The four spin kinds: a spin edit over the cell, made on first use. `clock` (not owned; null:
// the system's) gives an empty date its "now".
std::unique_ptr<IGridCellEditor> makeSpinEditorUnit(TExtStringGrid& grid, TEditorType kind);
std::unique_ptr<IGridCellEditor> makeSpinEditorUnit(TExtStringGrid& grid, TEditorType kind,
                                                    IClock* clock);
// The date, time and date-and-time kinds: a date picker over the cell, made on first use.
std::unique_ptr<IGridCellEditor> makeDateEditorUnit(TExtStringGrid& grid, TEditorType kind);
// The edit-with-button and value-with-unit kinds: the grid's two button edits.
std::unique_ptr<IGridCellEditor> makeEditBtnUnit(TExtStringGrid& grid, TEditorType kind);
// The track bar, memo, calculator, time picker, detail, colour and image drop-downs: one
// drop-down control per kind over the cell, made on first use; null for any other kind.
std::unique_ptr<IGridCellEditor> makeDropDownEditorUnit(TExtStringGrid& grid, TEditorType kind);
// edCustom: the application's editor link (the grid's EditLink); nothing opens without one.
std::unique_ptr<IGridCellEditor> makeEditLinkUnit(TExtStringGrid& grid, TEditorType kind);

// Header editors: fceEdit the transparent edit, fceComboEdit and fceComboList the transparent
// combo (typing allowed, or a pick from the list).
std::unique_ptr<IFixedCellEditor> makeTransEditUnit(TExtStringGrid& grid,
                                                    TGridFixedCellEditor kind);
std::unique_ptr<IFixedCellEditor> makeTransComboUnit(TExtStringGrid& grid,
                                                     TGridFixedCellEditor kind);
// The EDIT, PASSWORD and MASK control tags: one borderless line edit, masked for MASK.
std::unique_ptr<IGridControlEditor> makeControlEditUnit(TExtStringGrid& grid);
// The COMBO control tag: a combo box whose items the grid's OnControlComboList gives.
std::unique_ptr<IGridControlEditor> makeControlComboUnit(TExtStringGrid& grid);

}  // namespace zfw
