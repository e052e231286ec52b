#pragma once
// Where the current cell goes over merged areas and before a hidden last row: the string
// grid's steps around the framework's own key and wheel moves, from the cell model alone.

#include "grid/core/CellStore.h"

#include <QPoint>

namespace zfw {

struct NavState {
    int Col = 0;
    int Row = 0;
    int FixedCols = 0;
    int FixedRows = 0;
    int TopRow = 0;
    int VisibleRowCount = 0;
};
enum class MoveKey { Left, Right, Up, Down, PageDown, Other };

// Where the current cell goes before the framework's own step for Key, so that an arrow
// steps over a whole merged area and Page Down stays off a hidden last row.
QPoint mergedKeyPreMove(const CellStore& store, MoveKey Key, const NavState& state);
// TopRow after the framework's wheel-down step: one row further when the hidden last row
// would otherwise be reached.
int wheelDownTopRow(const CellStore& store, const NavState& state);

}  // namespace zfw
