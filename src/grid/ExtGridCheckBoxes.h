#pragma once
// Questions about the check-box and radio-button cells of the string grid, asked with the
// grid's own coordinates: ACol is a real column, ARow a display row, and a cell of a merged
// area answers for the area's base cell.

namespace zfw {

class TExtStringGrid;

// The cell shows a clickable graphic (a check box of any kind, a radio button or radio group,
// a cell button), which the in-place editor keeps away from. False for negative indexes.
bool HasCheckBoxOrRadioButton(const TExtStringGrid& grid, int ACol, int ARow);

// The cell's graphic keeps its state in the cell's data: a data, virtual or row check box, or
// a data image.
bool IsDataCellGraphic(const TExtStringGrid& grid, int ACol, int ARow);

// Whether (XPos, YPos), a point of the grid's client area inside the cell, is on the cell's
// check box or radio button. Without PreciseCheckBoxCheck every point of the cell counts; with
// it only the box, where it is painted (mirrored in a right-to-left grid). False for a cell
// without one; with PreciseCheckBoxCheck also for a cell out of view.
bool IsInCheckBox(TExtStringGrid& grid, int ACol, int ARow, int XPos, int YPos);

}  // namespace zfw
