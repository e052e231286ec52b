#pragma once
// Graphic kinds asked of a grid's cell, where merged areas count: every cell of an area shows
// the graphic of the area's base cell.

#include "grid/BaseGrid.h"
#include "grid/paint/CellGraphic.h"

#include <QPoint>

namespace zfw {

// True when the base cell of the area holding (ACol, ARow) has a graphic of one of `kinds`;
// false for a negative column or row. Taken over the host form for any grid.
inline bool HasCellGraphicKind(const TBaseGrid& grid, int ACol, int ARow, TCellTypes kinds)
{
    if (ACol < 0 || ARow < 0)
        return false;
    const QPoint base = grid.store().BaseCell(ACol, ARow);
    return HasCellGraphicKind(static_cast<const CellGraphicHost&>(grid), base.x(), base.y(), kinds);
}

}  // namespace zfw
