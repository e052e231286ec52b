#pragma once
// The string grid's state for footer results and grouping. Included only by the grid's own
// source files.

#include "grid/ExtGrid.h"
#include "grid/core/GridFooterCalc.h"

namespace zfw {

struct TExtStringGrid::CalcState {
    CalcState(GridOps& ops, const GridDataHost& host) : footer(ops, host) {}
    GridFooterCalc footer;
    // What Group took away from the grouped column, for UnGroup.
    int groupWidth = 0;
    QString groupCaption;
    QString groupFooter;
    bool isGrouping = false;
};

}  // namespace zfw
