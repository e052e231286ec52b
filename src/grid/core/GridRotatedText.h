#pragma once
// Where a rotated text starts inside a cell rectangle: screen painting and printing place the
// rotated bounding box by the cell's alignment, then draw from the origin with the rotated font.

#include "common/Rect.h"

namespace zfw {

// The rotated text's extent split into its parts: with a = angle in radians and (cx, cy) the
// unrotated extent, Wc = |cos a * cx|, Hs = |sin a * cy|, Ws = |sin a * cx|, Hc = |cos a * cy|
// (each truncated). The box is Wc + Hs wide and Ws + Hc high.
struct RotatedExtent {
    int Hc = 0;
    int Ws = 0;
    int Hs = 0;
    int Wc = 0;
};

RotatedExtent RotatedTextExtent(int cx, int cy, int Angle);

// Moves R's top-left corner to the origin of the rotated text. HAlign 0 left, 1 right,
// 2 centre; VAlign 0 top, 1 centre, 2 bottom; other values leave that coordinate. Angles are
// taken as given (up to 90, negative included; over 90 up to 180; up to 270; beyond).
void RotatedTextOrigin(TRect& R, int HAlign, int VAlign, int Hc, int Ws, int Hs, int Wc, int Angle);

}  // namespace zfw
