#pragma once
// Starts the grid's drags from the mouse: with OleDropSource on, a press on a cell followed by
// a move of more than 3 pixels (no column or row being sized) runs a drag of the selection,
// or of the column from a fixed row with OleColumnDragDrop.

namespace zfw {

class TExtStringGrid;

// Watches the grid's viewport; owned by the grid.
void installOleDragStarter(TExtStringGrid& grid);

}  // namespace zfw
