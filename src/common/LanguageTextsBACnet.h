#pragma once
// Named numbers of the BACnet windows' texts; their English defaults are in
// LanguageDefaultsBACnet.cpp.

#include "common/TextNumber.h"

namespace zfw {

// The engineering unit picker.
enum class BACnetEngUnitText {
    Title = 1600,
    Description = 1601,
    Ok = 1602,
    Cancel = 1603,
    SelectedUnit = 1604,
    NewUnit = 1605,
    SelectType = 1606,
    SelectUnit = 1607,
    SelectButton = 1608,
};

template <>
inline constexpr bool kIsTextNumber<BACnetEngUnitText> = true;

}  // namespace zfw
