#pragma once
// Where a CONTROL tag of a mini-HTML cell lies on the screen, measured as the grid lays the
// cell's text out, so that a test can click on it or probe its pixels.

#include "controls/HtmlTextCanvas.h"
#include "grid/ExtGrid.h"
#include "markup/HtmlEngine.h"

#include <QRect>
#include <QString>

namespace zfw::test {

// The room of control `id` in display cell (DCol, ARow), in viewport pixels; empty when the
// cell's text has no such control.
inline QRect controlBox(const TExtStringGrid& grid, int DCol, int ARow, const QString& id)
{
    TRect r = grid.CellRect(DCol, ARow);
    r.Left += grid.XYOffset.x();
    r.Right -= grid.XYOffset.x();
    r.Top += grid.XYOffset.y();
    HtmlTextCanvas measure(nullptr, grid.font(), clWindowText);
    THtmlDrawParams p;
    p.HitTestOnly = true;
    THtmlDrawResult result;
    result.ControlID = id;
    DrawHtmlText(measure, grid.Cells(grid.RealColIndex(DCol), ARow), r, p, result);
    return result.ControlRect.toQRect();
}

}  // namespace zfw::test
