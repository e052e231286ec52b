#pragma once
// Where an editor lies over its cell.

#include "common/Rect.h"

namespace zfw {

class TExtStringGrid;

// The rectangle (viewport pixels) an editor of display cell (DCol, ARow) is laid over: the
// cell's, the whole area for a merged cell. A right-to-left grid draws the line between two
// cells on the left edge of each cell instead of the right one, so its cells are seen one
// pixel further right than their rectangles: the editor moves with them, covering the same
// part of the cell in both directions and leaving its line in sight.
TRect editorCellRect(const TExtStringGrid& grid, int DCol, int ARow);

// The same move for a rectangle already taken from the cell.
TRect editorRectOf(const TExtStringGrid& grid, const TRect& cell);

}  // namespace zfw
