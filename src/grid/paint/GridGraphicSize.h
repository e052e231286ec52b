#pragma once
// The size a cell's graphic takes in its cell, asked of a grid: what auto sizing and the
// column grid's layout add to a cell's text.

#include "grid/ExtGrid.h"

#include <QSize>

namespace zfw {

// Size of the graphic of cell (ACol real, ARow display) for layout and auto sizing; a picture
// fits the cell less the grid's offsets and `ExtraHeight` more pixels of height. (0, 0) for a
// cell without a graphic or outside the grid.
QSize CalcCellGraphicSize(const TExtStringGrid& grid, int ACol, int ARow, int ExtraHeight);

// CalcCellGraphicSize with no extra margin.
inline QSize GetCellGraphicSize(const TExtStringGrid& grid, int ACol, int ARow)
{
    return CalcCellGraphicSize(grid, ACol, ARow, 0);
}

}  // namespace zfw
