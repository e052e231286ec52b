#pragma once
// Colour values as texts and the colour cube's geometry, without widgets: the picker's four
// text formats of a colour, the table of named web colours, and the honeycomb of 127 cells
// with its hit test.

#include "common/ColorValues.h"

#include <QPoint>
#include <QString>

#include <array>

namespace zfw {

struct WebColor {
    TColor color;  // 0x00BBGGRR
    const char* name;
};

// The named web colours, one name per value, with their exact letter case.
extern const std::array<WebColor, 138> kWebColors;

// The name of the web colour with exactly this RGB value; empty when none.
QString WebColorName(TColor rgb);

enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

// The text of a colour in one format. `stored` is the value as kept (it may carry the system
// colour flag); `resolved` its current RGB value, which the caller looks up for system colours
// (equal to `stored` otherwise). clNone has no text in any format.
QString ColorValueText(TColor stored, TColor resolved, TColorValueText format);

// Colour cube

inline constexpr int kCubeCellCount = 127;
inline constexpr int kCubeHalfWidth = 6;  // hexagon half-width, also the hit distance
inline constexpr int kCubeQuarterHeight = 3;

// Cells are numbered 1 to 127; out-of-range numbers give clNone and (0, 0).
TColor CubeCellColor(int cell);
QPoint CubeCellCentre(int cell);
// The corners of a cell's hexagon with half-width b and quarter-height a.
std::array<QPoint, 6> CubeHexagon(QPoint centre, int b = kCubeHalfWidth,
                                  int a = kCubeQuarterHeight);
// The first cell whose centre lies within kCubeHalfWidth of the point; -1 when none.
int CubeCellAtPos(QPoint p);
// The first cell of this colour; -1 when none.
int CubeCellOfColor(TColor color);
// The hint shown over a cell.
QString CubeRgbHint(TColor color);

}  // namespace zfw
