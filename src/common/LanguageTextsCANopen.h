#pragma once
// Named numbers of the CANopen and DeviceNet editors' texts; their English defaults are in
// LanguageDefaultsCANopen.cpp.

#include "common/TextNumber.h"

namespace zfw {

enum class DeviceNetText {
    Caption = 3800,
    Title = 3801,
    ButtonCaptions = 3802,  // OK, Cancel, Delete, Insert, Copy and Paste Row follow
    ButtonHints = 3808,     // the hints of the same six buttons
    Number = 3814,
    Id = 3815,
    BytesIn = 3816,
    BytesOut = 3817,
    Mnemonic = 3818,
    IdHint = 3819,
    BytesInHint = 3820,
    BytesOutHint = 3821,
    MnemonicHint = 3822,
    ErrorRow = 3823,
    IdRange = 3824,
    BytesInRange = 3825,
    BytesOutRange = 3826,
    DeleteRowQuestion = 3827,
};

template <>
inline constexpr bool kIsTextNumber<DeviceNetText> = true;

}  // namespace zfw
