#pragma once
// A text drawn at an angle inside a cell rectangle, placed by the cell's alignment.

#include "common/Rect.h"

#include <QString>

class QPainter;

namespace zfw {

// Shrinks R by 2 on every side, moves its top-left corner to the rotated text's origin
// (RotatedTextOrigin, extent measured in the painter's font) and draws the text from there,
// turned by Angle degrees counter-clockwise. HAlign 0 left, 1 right, 2 centre; VAlign 0 top,
// 1 centre, 2 bottom.
void DrawRotatedText(QPainter& painter, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign);

}  // namespace zfw
