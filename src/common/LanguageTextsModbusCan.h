#pragma once
// Named numbers of the Modbus master, CAN frame and DMX editors' texts; their English
// defaults are in LanguageDefaultsModbusCan.cpp.

#include "common/TextNumber.h"

namespace zfw {

enum class DmxText {
    Caption = 4000,
    Title = 4001,           // also the table's tab
    ButtonCaptions = 4002,  // OK, Cancel follow
    ButtonHints = 4004,     // the hints of the same two buttons
    Channel = 4006,
    DefaultValue = 4007,
    Mnemonic = 4008,
    DefaultValueHint = 4009,
    MnemonicHint = 4010,
    ErrorRow = 4011,
    DefaultValueRange = 4012,
};

template <>
inline constexpr bool kIsTextNumber<DmxText> = true;

}  // namespace zfw
