#pragma once
// The look's one-pixel border over the grid window's frame, painted after the frame itself.

class QPainter;

namespace zfw {

class TExtStringGrid;

// Paints the border of the grid's look (BorderColor, not Flat, a frame shown) on a painter over
// the whole grid window; nothing while the grid's updates are locked.
void paintGridWindowBorder(const TExtStringGrid& grid, QPainter& painter);

}  // namespace zfw
