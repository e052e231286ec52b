#pragma once
// The colour presets of the drop-down controls as data: per component style the popup, header,
// footer and push-button colours, and the selection colour presets. The edit applies a row;
// the rows are read here so that a test checks them without widgets.

#include "common/ColorValues.h"
#include "controls/core/VKTStyle.h"

#include <optional>

namespace zfw {

enum TSelectionColorStyle { scCustom, scOffice2007, scWindowsVista, scWindows7 };

struct BarColors {
    TColor color;
    TColor colorTo;
    TColor fontColor;
    TColor borderColor;
};

// The fourteen colours a style writes into a button appearance.
struct ButtonStyleColors {
    TColor color, colorTo, borderColor;
    TColor colorHot, colorHotTo, borderColorHot;
    TColor colorDown, colorDownTo, borderColorDown;
    TColor colorDisabled, colorDisabledTo;
    TColor colorChecked, colorCheckedTo, borderColorChecked;
};

struct ComponentStyleColors {
    TVKTStyle style;
    TColor dropDownColor;
    TColor dropDownColorTo;
    std::optional<TColor> dropDownBorderColor;  // nothing: left as it is
    BarColors header;
    BarColors footer;
    ButtonStyleColors buttons;
};

// The row of a style; nothing for tsCustom (which changes no colour).
std::optional<ComponentStyleColors> componentStyleColors(TVKTStyle style);

struct SelectionColors {
    TColor color;
    TColor colorTo;
};
// SelectionColor and SelectionColorTo of a preset; nothing for scCustom.
std::optional<SelectionColors> selectionColors(TSelectionColorStyle style);

// The rest of a selection preset's segmented face, beside SelectionColor and SelectionColorTo.
struct SelectionFaceColors {
    TColor mirror;
    TColor mirrorTo;
    TColor borderTop;
    TColor borderBottom;
    TColor border;
    TColor edge;
};
// Nothing for scCustom, which fills in SelectionColor alone.
std::optional<SelectionFaceColors> selectionFaceColors(TSelectionColorStyle style);

// The colours a component style gives the hot and selected items of a list (an item
// appearance); the hot and selected border colours are then none and the hot text black.
struct ItemAppearanceStyleColors {
    TColor hot, hotTo, mirrorHot, mirrorHotTo;
    TColor selected, selectedTo, mirrorSelected, mirrorSelectedTo;
    TColor border;
    TColor borderTop, borderBottom, edge;
    TColor selectedText;
};
// Nothing for tsCustom, which leaves an appearance as it is.
std::optional<ItemAppearanceStyleColors> itemAppearanceStyleColors(TVKTStyle style);

}  // namespace zfw
