#pragma once
// Named numbers of the M-Bus windows' texts; their English defaults are in
// LanguageDefaultsMBus.cpp.

#include "common/TextNumber.h"

namespace zfw {

enum class ScanDecodeText {
    Title = 2100,
    Code = 2101,
    Description = 2102,
    ScanBy = 2103,
    PrimaryAddress = 2104,
    SecondaryAddress = 2105,
    HardwareType = 2106,
    Ethernet = 2107,
    Serial = 2108,
    IpAddress = 2109,
    ComPort = 2110,
    MBusParameters = 2111,
    Baudrate = 2112,
    Parity = 2113,
    ScanOptions = 2114,
    SendApplicationReset = 2115,
    SendSndNke = 2116,
    CutAfter = 2117,
    ScanInProgress = 2118,
    NumberOfSlaves = 2119,
    DeviceList = 2120,
    StartScan = 2121,
    StopScan = 2122,
    AbortScan = 2123,
    NewScan = 2124,
    SaveConfiguration = 2125,
    AnotherScanRunning = 2126,
    SecondaryScanStarted = 2127,
    SecondaryScanFinished = 2128,
    AnalyzerNotFound = 2129,
    ConfigurationSaved = 2130,
    ScanMethod = 2131,
    Wired = 2132,
    Wireless = 2133,
    WirelessMode = 2134,
    RadioChannel = 2135,
    Port = 2136,
    AppendToExistingFile = 2137,
    PortOutOfRange = 2138,
    SaveNodeAddresses = 2139,
    UseFixCField = 2140,
    CheckBcdToInt = 2141,
    EnableRemoteScan = 2142,
    // The language table has no words for a reset byte outside 0 to 255 yet: a blank default.
    ResetByteOutOfRange = 2143,
};

template <>
inline constexpr bool kIsTextNumber<ScanDecodeText> = true;

}  // namespace zfw
