#pragma once
// Named numbers of the Modbus master, CAN frame and DMX editors' texts; their English
// defaults are in LanguageDefaultsModbusCan.cpp.

#include "common/TextNumber.h"

namespace zfw {

enum class CanText {
    ReceiveCaption = 3300,
    ReceiveTitle = 3301,
    ReceiveNumber = 3308,
    ReceiveEnable = 3309,
    ReceiveCobId = 3310,
    ReceiveType = 3311,
    ReceiveDimension = 3312,
    ReceiveTimeOut = 3313,
    ReceiveByte1 = 3314,  // Byte1 to Byte8 follow one another
    ReceiveByte8 = 3321,
    ReceiveMnemonic = 3322,
    ReceiveButtonHints = 3323,
    ReceiveEnableHint = 3329,
    ReceiveCobIdHint = 3330,
    ReceiveTypeHint = 3331,
    ReceiveDimensionHint = 3332,
    ReceiveTimeOutHint = 3334,
    ReceiveByte1Hint = 3335,
    ReceiveByte2Hint = 3336,
    ReceiveByte3Hint = 3337,
    ReceiveByte4Hint = 3338,
    ReceiveByte5Hint = 3339,
    ReceiveByte6Hint = 3340,
    ReceiveByte7Hint = 3341,
    ReceiveByte8Hint = 3342,
    ReceiveMnemonicHint = 3343,
    ReceiveErrorRow = 3344,
    ReceiveCobId11Range = 3345,
    ReceiveCobId29Range = 3346,
    ReceiveDimensionRange = 3347,
    ReceiveTimeOutRange = 3348,
    ReceiveByte1Range = 3349,  // the bound follows, then OrNone
    ReceiveOrNone = 3350,
    ReceiveByte2Range = 3351,  // Byte2Range to Byte8Range follow one another
    ReceiveByte8Range = 3357,
    ReceiveDeleteRowQuestion = 3358,

    TransmitCaption = 3400,
    TransmitTitle = 3401,
    TransmitNumber = 3408,
    TransmitEnable = 3409,
    TransmitCobId = 3410,
    TransmitType = 3411,
    TransmitDimension = 3412,
    TransmitOnChange = 3413,
    TransmitOnTimer = 3414,
    TransmitTime = 3415,
    TransmitByte1 = 3416,  // Byte1 to Byte8 follow one another
    TransmitByte8 = 3423,
    TransmitMnemonic = 3424,
    TransmitButtonHints = 3425,
    TransmitEnableHint = 3431,
    TransmitCobIdHint = 3432,
    TransmitTypeHint = 3433,
    TransmitDimensionHint = 3434,
    TransmitOnChangeHint = 3435,
    TransmitOnTimerHint = 3436,
    TransmitTimeHint = 3437,
    TransmitByte1Hint = 3438,
    TransmitByte2Hint = 3439,
    TransmitByte3Hint = 3440,
    TransmitByte4Hint = 3441,
    TransmitByte5Hint = 3442,
    TransmitByte6Hint = 3443,
    TransmitByte7Hint = 3444,
    TransmitByte8Hint = 3445,
    TransmitMnemonicHint = 3446,
    TransmitErrorRow = 3447,
    TransmitCobId11Range = 3448,
    TransmitCobId29Range = 3449,
    TransmitDimensionRange = 3450,
    TransmitTimeRange = 3451,
    TransmitByte1Range = 3452,  // the bound follows, then OrNone
    TransmitOrNone = 3453,
    TransmitByte2Range = 3454,  // Byte2Range to Byte8Range follow one another
    TransmitByte8Range = 3460,
    TransmitDeleteRowQuestion = 3461,
    TransmitOnCmd = 3462,
    TransmitOnCmdHint = 3463,
};

template <>
inline constexpr bool kIsTextNumber<CanText> = true;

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
