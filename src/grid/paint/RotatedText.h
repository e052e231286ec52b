#pragma once
// A text drawn at an angle inside a cell rectangle, placed by the cell's alignment.

#include "common/Rect.h"
#include "platform/Colors.h"

#include <QString>

class QPainter;

namespace zfw {

class ICanvas;

// Shrinks R by 2 on every side and moves its top-left corner to the origin of a text of
// cx x cy pixels turned by Angle degrees (RotatedTextOrigin). HAlign 0 left, 1 right,
// 2 centre; VAlign 0 top, 1 centre, 2 bottom.
void PlaceRotatedText(TRect& R, int Angle, int cx, int cy, int HAlign, int VAlign);

// Places the text as PlaceRotatedText does, measured in the painter's font, and draws it
// from there, turned by Angle degrees counter-clockwise.
void DrawRotatedText(QPainter& painter, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign);
// The same on a canvas, measured in the canvas's font, in the colour given.
void DrawRotatedText(ICanvas& canvas, TRect& R, int Angle, const QString& Text, int HAlign,
                     int VAlign, TColor color);

}  // namespace zfw
