#pragma once
// Colour arithmetic on stored colour values. A system colour has no channels of its own until
// a palette names it, so these live beside the palette rather than with the text helpers.

#include "common/ColorValues.h"

#include <QPalette>

namespace zfw {

// Each channel halved, rounding down; a system colour is resolved against the palette first
// (halving its index gave a near-black colour instead of a darker shade).
TColor HalveColor(TColor colour, const QPalette& palette = QPalette());

}  // namespace zfw
