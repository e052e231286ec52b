#pragma once
// Named numbers of the CANopen and DeviceNet editors' texts; their English defaults are in
// LanguageDefaultsCANopen.cpp.

#include "common/TextNumber.h"

namespace zfw {

// The CANopen PDO and SDO editors. Runs of texts that go together are named by their first
// text and their last, so the test sees whether the whole run has defaults.
enum class CANopenText {
    PdoCaption = 3500,  // the title, the button captions (+2) and their hints (+8) follow
    PdoReceiveTab = 3514,
    PdoTransmitTab = 3515,
    PdoReceiveHeaders = 3516,  // N, COB-ID, Dimension, then Add Byte1 to Byte8
    PdoReceiveLastAddress = 3526,
    PdoReceiveTimeOut = 3527,
    PdoReceiveMnemonic = 3528,
    PdoTransmitHeaders = 3529,  // as PdoReceiveHeaders
    PdoTransmitLastAddress = 3539,
    PdoTransmitSendTime = 3540,
    PdoTransmitOnChange = 3541,
    PdoTransmitMnemonic = 3542,
    PdoReceiveHints = 3543,  // one per column after N
    PdoReceiveLastHint = 3554,
    PdoTransmitHints = 3555,
    PdoTransmitLastHint = 3567,
    PdoErrorRow = 3568,
    PdoReceiveChecks = 3569,  // COB-ID, Dimension, then Add Byte1 to Byte8
    PdoReceiveLastAddressRange = 3578,
    PdoReceiveTimeOutRange = 3579,
    PdoTransmitChecks = 3580,  // as PdoReceiveChecks
    PdoTransmitLastAddressRange = 3589,
    PdoTransmitSendTimeRange = 3590,
    PdoDeleteRowQuestion = 3591,

    SdoClientCaption = 3600,  // as PdoCaption
    SdoClientReadTab = 3614,
    SdoClientWriteTab = 3615,
    // N, Device ID, Index, SubIndex, N Byte, Poll Time, (On Change when writing,) Add Byte1 to
    // Byte4, Mnemonic
    SdoClientReadHeaders = 3616,
    SdoClientReadMnemonic = 3626,
    SdoClientWriteHeaders = 3627,
    SdoClientWriteMnemonic = 3638,
    SdoClientReadHints = 3639,  // one per column after N
    SdoClientReadLastHint = 3648,
    SdoClientWriteHints = 3649,
    SdoClientWriteLastHint = 3659,
    SdoClientErrorRow = 3660,
    // Device ID, Index, SubIndex, N Byte, Poll Time, then Add Byte1 to Byte4
    SdoClientReadChecks = 3661,
    SdoClientReadLastAddressRange = 3669,
    SdoClientWriteChecks = 3670,
    SdoClientWriteLastAddressRange = 3678,
    SdoClientDeleteRowQuestion = 3679,

    SdoServerCaption = 3700,  // as PdoCaption
    SdoServerReadTab = 3714,
    SdoServerWriteTab = 3715,
    SdoServerReadHeaders = 3716,  // N, Index, SubIndex, N Byte, Add Byte1 to Byte4, Mnemonic
    SdoServerReadMnemonic = 3724,
    SdoServerWriteHeaders = 3725,
    SdoServerWriteMnemonic = 3733,
    SdoServerReadHints = 3734,  // one per column after N
    SdoServerReadLastHint = 3741,
    SdoServerWriteHints = 3742,
    SdoServerWriteLastHint = 3749,
    SdoServerErrorRow = 3750,
    SdoServerReadChecks = 3751,  // Index, SubIndex, N Byte, then Add Byte1 to Byte4
    SdoServerReadLastAddressRange = 3757,
    SdoServerWriteChecks = 3758,
    SdoServerWriteLastAddressRange = 3764,
    SdoServerDeleteRowQuestion = 3765,
    // A repeated index and sub-index: the earlier row follows, then the earlier row's table.
    SdoServerDuplicateRead = 3766,
    SdoServerDuplicateWrite = 3767,
    SdoServerInReadTable = 3768,
    SdoServerInWriteTable = 3769,
};

template <>
inline constexpr bool kIsTextNumber<CANopenText> = true;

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
