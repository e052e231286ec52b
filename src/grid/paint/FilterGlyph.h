#pragma once
// The filter drop-down glyph of a header cell, drawn in the area a click on it is taken from
// (the top 19 pixels, 16 to 3 pixels left of the right edge). A right-to-left grid draws it on
// a canvas mirrored across the cell, which puts it at the cell's left.

#include "common/Rect.h"
#include "controls/Canvas.h"

#include <QImage>

namespace zfw {

// picture: the glyph set for the state, at the area's top-left with the colour of its corner
// pixel transparent; without one the grid's own funnel picture there, with a blue bar under it
// while the column has a condition.
void DrawFilterGlyph(ICanvas& canvas, const TRect& cell, const QImage& picture, bool active);

}  // namespace zfw
