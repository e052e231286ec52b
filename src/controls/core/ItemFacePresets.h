#pragma once
// The face colours of the item selector's hot and selected looks in the three preset
// selection styles, as data. The two later styles have no mirrored lower half (none), which
// turns the face into one gradient from the top to the bottom.

#include "common/ColorValues.h"
#include "controls/core/DropDownStyles.h"

#include <optional>

namespace zfw {

struct ItemFaceColors {
    TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo;
    TColor BorderColorTop, BorderColorBottom, BorderColor, EdgeColor;
    TColor ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
};

// The preset of a style; nothing for scCustom or a value outside the styles.
std::optional<ItemFaceColors> ItemFacePreset(TSelectionColorStyle style);

}  // namespace zfw
