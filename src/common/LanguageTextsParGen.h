#pragma once
// Named numbers of the communication settings window's own texts; their English defaults are
// in LanguageDefaultsParGen.cpp. The rows of its panels carry their numbers in the panel
// tables.

#include "common/TextNumber.h"

namespace zfw {

enum class ParGenText {
    Title = 400,
    Description = 401,
    Ok = 402,
    Cancel = 403,
    OkHint = 404,
    CancelHint = 405,
};

template <>
inline constexpr bool kIsTextNumber<ParGenText> = true;

}  // namespace zfw
