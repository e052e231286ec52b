#pragma once
// Named numbers of the device update window's texts; their English defaults are in
// LanguageDefaultsBoot.cpp.

#include "common/TextNumber.h"

namespace zfw {

enum class BootText {
    SerialTitle = 1000,
    SerialDescription = 1001,
    EthernetTitle = 1002,
    EthernetDescription = 1003,
    IpAddressLabel = 1006,
    // The device search panel is hidden in this build; its texts are blank by default.
    DeviceSearchLabel = 1009,
    DeviceSearchButton = 1010,
    IpAddressColumn = 1011,
    MacAddressColumn = 1012,
    DeviceSearchOption = 1013,
    UpdateOptionsLabel = 1014,
    FirmwareAndConfiguration = 1015,
    FirmwareOnly = 1016,
    ConfigurationOnly = 1017,
    ReadBack = 1018,
    Cancel = 1019,
    Update = 1020,
    IpByte1Hint = 1021,  // IpByte1Hint to IpByte4Hint follow one another
    IpByte4Hint = 1024,
    DeviceSearchButtonHint = 1029,
    DeviceListHint = 1030,
    DeviceSearchOptionHint = 1031,
    UpdateOptionsHint = 1032,
    ReadBackHint = 1033,
    CancelHint = 1034,
    UpdateHint = 1035,
    DeviceNotFound = 1036,
    CheckIpAddress = 1037,
    PingNotPermitted = 1038,
    FirmwareFileMissing = 1039,  // the path follows
};

template <>
inline constexpr bool kIsTextNumber<BootText> = true;

}  // namespace zfw
