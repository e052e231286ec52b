/*
 * Gives each text of the M-Bus node and variable editor, its paste dialog and the scan windows a
 * named number, one enum class per window family. Each enum is marked through kIsTextNumber so
 * that textNumber, textAfter and TextNo accept it. lang() looks a text up by this number, so
 * changing a value points a name at a different text, and the runs marked as following one another
 * must stay consecutive.
 */
#pragma once
// Named numbers of the M-Bus windows' texts; their English defaults are in
// LanguageDefaultsMBus.cpp.

#include "common/TextNumber.h"

namespace zfw {

// Values run from 1700 to 1906 with breaks: StorageNumber is 1735, two past PositionData, and the
// numbers jump from WirelessAccessNumber's 1786 to 1893, so textAfter may step only inside a
// marked run.
enum class MeterBusText {
    Title = 1700,
    Description = 1701,
    Ok = 1702,
    Cancel = 1703,
    ImportNetwork = 1704,
    NodesTab = 1705,
    VariablesTab = 1706,
    EnableNode = 1707,
    NodeDescription = 1708,
    PrimaryIdNode = 1709,
    SecondaryIdNode = 1710,
    NodeState = 1711,
    IdentificationNumber = 1712,
    IdentificationBcdToInt = 1713,
    SwapIdentification = 1714,
    SendSndNke = 1715,
    SendResetApplication = 1716,
    VariableList = 1717,
    CutAfter = 1718,
    Frames = 1719,
    ManufacturerSpecificData = 1720,
    MsdLength = 1721,
    MsdOffset = 1722,
    AddNode = 1723,
    ModifyNode = 1724,
    EnableVariable = 1725,
    VariableDescription = 1726,
    TypeOfData = 1727,
    VifAsciiString = 1728,
    FunctionField = 1729,
    Dimension = 1730,
    VariableLength = 1731,
    Unit = 1732,
    PositionData = 1733,
    StorageNumber = 1735,
    Tariff = 1736,
    Vife = 1737,
    TimePoint = 1738,
    TimePointSixBytes = 1739,
    TimePointYear = 1740,  // year, month, day, hour and minute follow one another
    // TimePointMinute is textAfter(TimePointYear, 4): 1740 plus 4 gives 1744, so the five parts
    // take 1740 to 1744 and no other name may use those numbers.
    TimePointMinute = 1744,
    FromBcdToInt = 1745,
    ConvertInFloat = 1746,
    PositionVariable = 1747,
    AddVariable = 1748,
    ModifyVariable = 1749,
    MBusType = 1750,
    Wireless = 1751,
    Wired = 1752,
    ManufacturerId = 1753,
    WirelessAddress = 1754,
    Version = 1755,
    DeviceType = 1756,
    KeyEnable = 1757,
    Key1 = 1758,  // Key1 to Key16 follow one another
    // Key16 is textAfter(Key1, 15): 1758 plus 15 is 1773, and WirelessNodeState takes 1774, so the
    // run holds exactly sixteen keys.
    Key16 = 1773,
    WirelessNodeState = 1774,
    WirelessIdentificationNumber = 1775,
    WirelessIdentificationBcdToInt = 1776,
    WirelessSwapIdentification = 1777,
    WirelessVariableList = 1778,
    PostOperation = 1779,
    CopyVariable = 1780,
    PasteVariable = 1781,
    CopyNode = 1782,
    PasteNode = 1783,
    DeleteItem = 1784,
    AccessNumber = 1785,
    WirelessAccessNumber = 1786,
    DeleteAllNodesQuestion = 1893,
    DeleteNodeQuestion = 1894,
    DeleteVariableQuestion = 1895,
    ExitWithoutSavingQuestion = 1896,
    ModbusRegisterKind = 1902,
    ModbusRescaleKind = 1903,
    TimePointRegisterKind = 1904,
    OverwriteNetworkQuestion = 1906,
};

// Without this specialization the enum fails TextNumberEnum, and textNumber, textAfter and
// TextNo's enum constructor reject its values at compile time; an enum class does not convert to
// int, so the int constructor cannot take them either.
template <>
inline constexpr bool kIsTextNumber<MeterBusText> = true;

// The paste dialog's texts: a new node's address and the registers of what is pasted.
enum class NewIdNodeText {
    // Its Ok and Cancel (2004, 2005) are texts of their own, apart from MeterBusText's 1702 and
    // 1703, even though they share names.
    NewNodeTitle = 2000,
    NewVariableTitle = 2001,
    NewNodeDescription = 2002,
    NewVariableDescription = 2003,
    Ok = 2004,
    Cancel = 2005,
    PrimaryIdNode = 2006,
    SecondaryIdNode = 2007,
    NodeStateRegister = 2008,
    IdentificationNumberRegister = 2009,
    VariableRegisters = 2010,
    RssiRegister = 2011,
    WirelessAddress = 2012,
};

template <>
inline constexpr bool kIsTextNumber<NewIdNodeText> = true;

// The scan's small dialogs: the start register of the scanned network, the wireless key, and
// the start register per node.
enum class ScanDialogText {
    // The three dialogs each take a hundred: 2200s for the start register, 2300s for the key,
    // 2400s for the start register per node.
    StartRegisterTitle = 2200,
    StartRegisterCode = 2201,
    StartRegisterDescription = 2202,
    StartRegisterLabel = 2203,
    StartRegisterOk = 2204,
    StartRegisterCancel = 2205,
    StartRegisterRange = 2206,
    KeyLabel = 2300,
    KeyOk = 2301,
    KeyCancel = 2302,
    KeyNotHex = 2303,
    KeyLength = 2304,
    NodeStartTitle = 2400,
    NodeStartDescription = 2401,
    NodeStartNodeState = 2402,
    NodeStartIdentificationNumber = 2403,
    NodeStartIdColumn = 2404,
    NodeStartRegisterColumn = 2405,
    NodeStartOk = 2406,
    NodeStartCancel = 2407,
};

template <>
inline constexpr bool kIsTextNumber<ScanDialogText> = true;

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
    ResetByteOutOfRange = 2143,
};

template <>
inline constexpr bool kIsTextNumber<ScanDecodeText> = true;

}  // namespace zfw
