/*
 * Collects the grid's look, frame, border colour, flags, size and its parent's background colour
 * into a ControlBorderInput. It then hands that to PaintControlBorder through a canvas that wraps
 * the given painter.
 */
#include "grid/paint/GridWindowBorder.h"

#include "grid/ExtGrid.h"
#include "grid/paint/GridDraw.h"
#include "grid/paint/GridLook.h"
#include "platform/Colors.h"

#include <QPainter>

namespace zfw {

void paintGridWindowBorder(const TExtStringGrid& grid, QPainter& painter)
{
    if (grid.LockUpdate())
        return;
    ControlBorderInput in;
    in.look = grid.Look();
    in.hasBorder = grid.frameShape() != QFrame::NoFrame;
    in.borderColor = grid.BorderColor;
    in.flat = grid.Flat;
    in.fitCellsInGrid = grid.FitCellsInGrid;
    if (const QWidget* parent = grid.parentWidget()) {
        in.hasParent = true;
        // Without a parent, hasParent and parentColor keep their defaults.
        in.parentColor = fromQColor(parent->palette().color(parent->backgroundRole()));
    }
    in.width = grid.width();
    in.height = grid.height();
    QPainterGridCanvas canvas(painter, grid.palette());
    PaintControlBorder(canvas, in);
}

}  // namespace zfw
