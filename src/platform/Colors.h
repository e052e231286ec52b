#pragma once
// The conversions between the stored colour values (common/ColorValues.h) and Qt's colours, with
// system colours resolved against a palette.

#include "common/ColorValues.h"

#include <QColor>
#include <QPalette>

namespace zfw {

// The RGB value of a colour, system colours resolved against the palette; clNone and
// clDefault have no RGB value and give an invalid QColor.
QColor toQColor(TColor c, const QPalette& palette = QPalette());

// The stored value of an opaque QColor (alpha dropped).
TColor fromQColor(const QColor& c);

// Resolves a system colour to its RGB value; other values are returned as they are.
TColor colorToRGB(TColor c, const QPalette& palette = QPalette());

}  // namespace zfw
