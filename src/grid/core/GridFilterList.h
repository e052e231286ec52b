#pragma once
// Where the header's filter list opens and what opens it, without a widget: the glyph's hit
// area in a header cell and the list's rectangle kept inside the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zfw {

// A point on the filter glyph of a header cell: in the top 19 pixels of the cell and between
// 16 and 3 pixels left of its right edge (both in the cell's coordinates system).
bool IsFilterGlyphHit(const QRect& cell, const QPoint& at);

// The list's rectangle: its top 16 pixels below the cell's top and its left 16 pixels before
// the cell's right edge, size as given; with columnWidth the cell's left and width instead.
// Moved left and up to stay inside bounds (the screen's work area), never past its left or top.
QRect FilterListRect(const QRect& cell, const QSize& size, bool columnWidth, const QRect& bounds);

}  // namespace zfw
