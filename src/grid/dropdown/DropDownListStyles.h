#pragma once
// The list colours each component style gives the drop-downs with a multi-column list: one row
// per style, read by TLookupDropDown::SetComponentStyle after the drop-down's own style.

#include "controls/core/DropDownStyles.h"
#include "controls/core/VKTStyle.h"
#include "platform/Colors.h"

#include <optional>

namespace zfw {

struct ListStyleColors {
    TVKTStyle style;
    TColor headerColor;
    TColor headerColorTo;
    std::optional<TColor> headerFontColor;  // none: unchanged
    TColor lineColor;
    TColor fixedLineColor;
    TSelectionColorStyle selectionStyle;
    TColor selectionTextColor;
    // Both selection colours; none: those of the selection style.
    std::optional<TColor> selectionColor;
};

// The row of a style; none for tsCustom (and values outside the styles).
std::optional<ListStyleColors> listStyleColors(TVKTStyle style);

}  // namespace zfw
