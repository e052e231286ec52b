#pragma once
// A cell's visual properties on the screen as the grid works them out before painting, in one
// record, so that a test names only the cell and reads the values it checks.

#include "grid/ExtGrid.h"

#include <QFont>

namespace zfw::test {

struct CellLook {
    TGridDrawState state;
    TColor brush = clNone;
    TColor colorTo = clNone;
    TColor mirror = clNone;
    TColor mirrorTo = clNone;
    TColor fontColor = clNone;
    QFont font;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
};

// GetVisualProperties of display cell (DCol, ARow) entering with `state`, the selection
// allowed to recolour it (`select`), not printing.
inline CellLook cellLook(TExtStringGrid& grid, int DCol, int ARow, TGridDrawState state = {},
                         bool select = true)
{
    CellLook l;
    l.state = state;
    grid.GetVisualProperties(DCol, ARow, l.state, false, select, true, l.brush, l.colorTo, l.mirror,
                             l.mirrorTo, l.font, l.fontColor, l.ha, l.va, l.ww, l.gd);
    return l;
}

}  // namespace zfw::test
