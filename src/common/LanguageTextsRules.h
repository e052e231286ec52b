/*
 * Numbers the captions, column headers, hints and error texts of the LoRaWAN uplink and downlink
 * rule editor and the S7 read and write rule editor, each family in its own enum class marked
 * through kIsTextNumber. Both editors keep their button texts as runs that start at ButtonCaptions
 * and ButtonHints, and the S7 texts are declared by meaning rather than in order of value.
 */
#pragma once
// Named numbers of the LoRaWAN and S7 rule editors' texts; their English defaults are in
// LanguageDefaultsRules.cpp.

#include "common/TextNumber.h"

namespace zfw {

// Apart from the two button runs, values are consecutive from 1214 to 1255 in declaration order,
// the FPort texts last.
enum class LoRaText {
    Caption = 1200,
    Title = 1201,
    ButtonCaptions = 1202,  // OK, Cancel, Delete, Insert, Copy and Paste Row follow
    // ButtonHints is ButtonCaptions plus 6: the six captions take 1202 to 1207 and the six hints
    // 1208 to 1213, so UplinkTab lands on 1214.
    ButtonHints = 1208,     // the hints of the same six buttons
    UplinkTab = 1214,
    DownlinkTab = 1215,
    UplinkNumber = 1216,
    UplinkEnable = 1217,
    UplinkStartByte = 1218,
    UplinkNumByte = 1219,
    UplinkOnChange = 1220,
    UplinkOnCmd = 1221,
    UplinkOnTimer = 1222,
    UplinkTime = 1223,
    UplinkMnemonic = 1224,
    UplinkEnableHint = 1225,
    UplinkStartByteHint = 1226,
    UplinkNumByteHint = 1227,
    UplinkOnChangeHint = 1228,
    UplinkOnCmdHint = 1229,
    UplinkOnTimerHint = 1230,
    UplinkTimeHint = 1231,
    UplinkMnemonicHint = 1232,
    DownlinkNumber = 1233,
    DownlinkEnable = 1234,
    DownlinkStartByte = 1235,
    DownlinkNumByte = 1236,
    DownlinkMnemonic = 1237,
    DownlinkEnableHint = 1238,
    DownlinkStartByteHint = 1239,
    DownlinkNumByteHint = 1240,
    DownlinkMnemonicHint = 1241,
    PayloadSizeNotSet = 1242,
    ErrorRow = 1243,
    UplinkStartByteRange = 1244,
    UplinkNumByteRange = 1245,  // the bound follows
    UplinkTimeRange = 1246,
    DownlinkStartByteRange = 1247,
    DownlinkNumByteRange = 1248,  // the bound follows
    DeleteRowQuestion = 1249,     // the S7 editor asks with it too
    UplinkFPort = 1250,
    UplinkFPortHint = 1251,
    DownlinkFPort = 1252,
    DownlinkFPortHint = 1253,
    UplinkFPortRange = 1254,
    DownlinkFPortRange = 1255,
};

template <>
inline constexpr bool kIsTextNumber<LoRaText> = true;

// Read and write blocks interleave in value: ReadNumber to ReadMnemonic is 5916 to 5928 and
// WriteNumber to WriteMnemonic 5929 to 5943, while the data block, area, address, bit, rack and
// slot texts sit later, at 5989 to 6024.
enum class S7Text {
    Caption = 5900,
    Title = 5901,
    ButtonCaptions = 5902,  // OK, Cancel, Delete, Insert, Copy and Paste Row follow
    // Same layout as LoRaText: captions 5902 to 5907, hints 5908 to 5913, ReadTab at 5914.
    ButtonHints = 5908,     // the hints of the same six buttons
    ReadTab = 5914,
    WriteTab = 5915,

    ReadNumber = 5916,
    ReadEnable = 5917,
    ReadAddress = 5918,
    ReadPort = 5919,
    ReadType = 5920,
    ReadDataType = 5921,
    ReadIdentifier = 5922,
    ReadPollTime = 5923,
    ReadPosition = 5924,
    ReadStartBit = 5925,
    ReadSwap = 5926,
    ReadSwapWord = 5927,
    ReadMnemonic = 5928,
    // ReadDbNumber to ReadBit take 5989 to 5992, past the write errors' 5988, so stepping from
    // ReadMnemonic with textAfter does not reach them.
    ReadDbNumber = 5989,
    ReadArea = 5990,
    ReadAdd = 5991,
    ReadBit = 5992,
    ReadRack = 6013,
    ReadSlot = 6014,

    WriteNumber = 5929,
    WriteEnable = 5930,
    WriteAddress = 5931,
    WritePort = 5932,
    WriteType = 5933,
    WriteDataType = 5934,
    WriteIdentifier = 5935,
    WritePollTime = 5936,
    WriteOnChange = 5937,
    WriteOnCmd = 5938,
    WritePosition = 5939,
    WriteStartBit = 5940,
    WriteSwap = 5941,
    WriteSwapWord = 5942,
    WriteMnemonic = 5943,
    WriteDbNumber = 5993,
    WriteArea = 5994,
    WriteAdd = 5995,
    WriteBit = 5996,
    WriteRack = 6015,
    WriteSlot = 6016,

    ReadEnableHint = 5944,
    ReadAddressHint = 5945,
    ReadPortHint = 5946,
    ReadTypeHint = 5947,
    ReadDataTypeHint = 5948,
    ReadIdentifierHint = 5949,
    ReadPollTimeHint = 5950,
    ReadPositionHint = 5951,
    ReadStartBitHint = 5952,
    ReadSwapHint = 5953,
    ReadSwapWordHint = 5954,
    ReadMnemonicHint = 5955,
    ReadDbNumberHint = 5997,
    ReadAreaHint = 5998,
    ReadAddHint = 5999,
    ReadBitHint = 6000,
    ReadRackHint = 6017,
    ReadSlotHint = 6018,

    WriteEnableHint = 5956,
    WriteAddressHint = 5957,
    WritePortHint = 5958,
    WriteTypeHint = 5959,
    WriteDataTypeHint = 5960,
    WriteIdentifierHint = 5961,
    WritePollTimeHint = 5962,
    WriteOnChangeHint = 5963,
    WriteOnCmdHint = 5964,
    WritePositionHint = 5965,
    WriteStartBitHint = 5966,
    WriteSwapHint = 5967,
    WriteSwapWordHint = 5968,
    WriteMnemonicHint = 5969,
    WriteDbNumberHint = 6001,
    WriteAreaHint = 6002,
    WriteAddHint = 6003,
    WriteBitHint = 6004,
    WriteRackHint = 6019,
    WriteSlotHint = 6020,

    // One error row text serves both tables; the field errors follow in two blocks, reads from
    // 5971 and writes from 5979.
    ErrorRow = 5970,

    ReadAddressInvalid = 5971,
    ReadPortRange = 5972,
    ReadTypeEmpty = 5973,
    ReadDataTypeEmpty = 5974,
    ReadIdentifierEmpty = 5975,
    ReadPollTimeRange = 5976,
    ReadPositionRange = 5977,  // the bound follows
    ReadStartBitEmpty = 5978,
    // The two too-many-connections texts, 5987 and 5988, come after both blocks of field errors
    // rather than inside them.
    ReadTooManyConnections = 5987,
    ReadDbNumberRange = 6005,
    ReadAreaEmpty = 6006,
    ReadAddRange = 6007,
    ReadBitEmpty = 6008,
    ReadRackRange = 6021,
    ReadSlotRange = 6022,

    WriteAddressInvalid = 5979,
    WritePortRange = 5980,
    WriteTypeEmpty = 5981,
    WriteDataTypeEmpty = 5982,
    WriteIdentifierEmpty = 5983,
    WritePollTimeRange = 5984,
    WritePositionRange = 5985,  // the bound follows
    WriteStartBitEmpty = 5986,
    WriteTooManyConnections = 5988,
    WriteDbNumberRange = 6009,
    WriteAreaEmpty = 6010,
    WriteAddRange = 6011,
    WriteBitEmpty = 6012,
    WriteRackRange = 6023,
    WriteSlotRange = 6024,
};

template <>
inline constexpr bool kIsTextNumber<S7Text> = true;

}  // namespace zfw
