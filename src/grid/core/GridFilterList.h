#pragma once
// Where the header's filter list opens and what opens it, without a widget: the glyph's hit
// area in a header cell and the list's rectangle kept inside the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zfw {

// A point on the filter glyph of a header cell: in the top 19 pixels of the cell and between
// 16 and 3 pixels left of its right edge (both in the cell's coordinates system). Right to
// left the glyph stands at the cell's left, between 3 and 16 pixels right of its left edge.
bool IsFilterGlyphHit(const QRect& cell, const QPoint& at, bool rightToLeft);

// The list's rectangle: its top 16 pixels below the cell's top and its left 16 pixels before
// the cell's right edge, size as given; with columnWidth the cell's left and width instead.
// A list that would run past the right edge of grid (when valid) ends at the cell's right edge
// instead, never starting left of the grid. Then moved left and up to stay inside bounds (the
// screen's work area), never past its left or top.
// Right to left the list hangs under the glyph at the cell's left: its right edge 16 pixels
// after the cell's left edge; past the grid's left edge it starts at the cell's left edge,
// never ending right of the grid; then moved right to stay inside bounds, never past their right.
QRect FilterListRect(const QRect& cell, const QSize& size, bool columnWidth, const QRect& bounds,
                     bool rightToLeft, const QRect& grid = {});

}  // namespace zfw
