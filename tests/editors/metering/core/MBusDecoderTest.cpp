/*
 * Exercises TMBusDecoder on hand-built M-Bus bytes. Single records go through decode, which runs
 * Decode_Data_Records on a fresh decoder and captures the completeness flag and lastFault; whole
 * long frames built by test::longFrame go through Decode_Frame_Wired into a TSlaveMBusList. Case
 * tables drive parameterised tests of decoded fields, of hostile records that must end in a
 * ParseFault at a given offset with earlier records kept, and of mbusValueText with point and
 * comma separators. One more test feeds every prefix and every byte-flipped copy of a frame and
 * only requires each call to return.
 */
#include "editors/metering/core/MBusDecoder.h"

#include "MBusTestBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zfw {
namespace {

using test::Bytes;
using test::hexBytes;

// Everything one record parse yields: the records kept, the returned completeness flag and any
// fault.
struct Decoded {
    std::vector<TVariable_MBus> records;
    bool complete = true;
    std::optional<ParseFault> fault;
};

// A new decoder per call, so no fault or state from an earlier case carries over; point separator
// and wired type unless a case asks otherwise.
Decoded decode(const Bytes& data, TMBusType type = TMBusType::mtWired, QChar sep = u'.')
{
    TMBusDecoder decoder(sep, type);
    Decoded d;
    d.complete = decoder.Decode_Data_Records(d.records, data);
    d.fault = decoder.lastFault();
    return d;
}

// Records and what their first kept record holds; a null text or -1 is not checked.
struct RecordCase {
    std::string name;
    const char* bytes;
    // How many records are kept; the end-marker cases set it to 0 and the wireless fillers to 3.
    std::size_t count = 1;
    bool complete = true;
    const char* desc = nullptr;
    const char* value = nullptr;
    int group = -1;
    int code = -1;
    const char* dataField = nullptr;
    int nbyte = -1;
    qint64 storage = -1;
    qint64 tariff = -1;
    int subunit = -1;
    const char* dife = nullptr;
    const char* vife = nullptr;
    TMBusType type = TMBusType::mtWired;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// A case that checks only fault, completeness, record count and the function field until more
// fields are set.
RecordCase rc(std::string name, const char* bytes)
{
    RecordCase c;
    c.name = std::move(name);
    c.bytes = bytes;
    return c;
}

// Sets the description and value checks; group and code stay unchecked at -1 unless given.
RecordCase with(RecordCase c, const char* desc, const char* value, int group = -1, int code = -1)
{
    c.desc = desc;
    c.value = value;
    c.group = group;
    c.code = code;
    return c;
}

// Single-record examples, wired unless type says otherwise; among them a BCD nibble A counts as
// ten (1A gives 20), a 24-bit FF FF FF is -1 scaled to -0.001, a 48-bit value with only its top
// bit set is -2^47, and the correction VIFEs scale 0.005 by 10^-1, 10^-3 and 10^3.
const RecordCase kRecordCases[] = {
    [] {
        // The four data bytes read least significant first give 123456, shown as 123.456 m3.
        RecordCase c = with(rc("volume", "04 13 40 E2 01 00"), "Volume m3", "123.456", 2, 0);
        c.dataField = "32 Bit Integer";
        c.nbyte = 4;
        c.storage = 0;
        return c;
    }(),
    [] {
        // DIF 84 only announces a DIFE; DIFE 10 sets tariff 1 and leaves storage and subunit at 0,
        // and its byte is listed in DIFE.
        RecordCase c = rc("difeTariff", "84 10 13 40 E2 01 00");
        c.storage = 0;
        c.tariff = 1;
        c.subunit = 0;
        c.dife = "$10 ";
        c.dataField = "32 Bit Integer";
        c.nbyte = 4;
        return c;
    }(),
    [] {
        RecordCase c = rc("storageBitAlone", "44 13 40 E2 01 00");
        c.storage = 1;
        return c;
    }(),
    [] {
        // The DIF's storage bit gives 1 and the DIFE's storage nibble 1 weighs 2, so 1 + 1 * 2 =
        // 3.
        RecordCase c = rc("storageBitWithDife", "C4 01 13 40 E2 01 00");
        c.storage = 3;
        return c;
    }(),
    [] {
        RecordCase c = rc("twoDifes", "C4 D5 63 13 01 00 00 00");
        // Storage, tariff and subunit grow from the DIF bit and each DIFE in turn: storage nibbles
        // 5 and 3 weigh 2 and 32, tariff fields 1 and 2 weigh 1 and 4, and the two subunit bits
        // give 1 + 2 = 3.
        c.storage = 1 + 5 * 2 + 3 * 32;
        c.tariff = 1 + 2 * 4;
        c.subunit = 3;
        c.dife = "$D5 $63 ";
        return c;
    }(),
    [] {
        // Read least significant first the BCD digits are F53412; the top nibble F marks the value
        // negative, giving -53412.
        RecordCase c = with(rc("bcdNegative", "0B 78 12 34 F5"), "Fabrication No", "-53412", 23);
        c.dataField = "6 Digit BCD";
        return c;
    }(),
    with(rc("bcdNibbleAboveNine", "09 78 1A"), "Fabrication No", "20"),
    with(rc("typeF", "04 6D 1E 0C 81 2C"), "Time Point Date and Time (Type F)", "01/12/20 12:30",
         20),
    with(rc("typeG", "02 6C 81 2C"), "Time Point Date (Type G)", "01/12/20", 20),
    with(rc("typeJ", "03 6D 05 1E 0C"), "Time Point Extended Time Point (Type J)", "12:30:05", 20),
    with(rc("typeI", "06 6D 05 1E 6C 81 2C 00"), "Time Point Extended Date and Time Point (Type I)",
         "Wednesday 01/12/20 12:30:05", 20),
    with(rc("timePointOtherCoding", "01 6D 07"), "", "7", 20),
    with(rc("extensionFD", "01 FD 17 05"), "Error Flag (Binary)", "5", 19, 18),
    [] {
        // VIF 93 carries the extension bit, so VIFE 3B follows; its text is appended to the unit
        // and the case expects code 95.
        RecordCase c = with(rc("forwardFlow", "04 93 3B 40 E2 01 00"),
                            "Volume m3 - Accumulation Only if Positive Contributions (Forward "
                            "Flow Contribution)",
                            "123.456", 2, 95);
        c.vife = "$3B ";
        return c;
    }(),
    with(rc("reservedVife", "01 93 08 05"), "Volume m3 - Reserved", "0.005", 2, 0),
    [] {
        // LVAR 02 announces two ASCII characters; the record is kept but its value shows 0.
        RecordCase c = with(rc("asciiHasNoValue", "0D 13 02 41 42"), "Volume m3", "0");
        c.dataField = "Variable Length - ASCII String with 2characters";
        c.nbyte = 2;
        return c;
    }(),
    [] {
        // LVAR FB is reserved: the record is kept with no data bytes.
        RecordCase c = with(rc("lvarReservedKeptEmpty", "0D 13 FB"), "Volume m3", "0");
        c.dataField = "Variable Length - Reserved";
        c.nbyte = 0;
        return c;
    }(),
    [] {
        // LVAR C3 gives three bytes of positive BCD, six digits, scaled like the fixed-length
        // volume to 123.456.
        RecordCase c = with(rc("lvarPositiveBcd", "0D 13 C3 56 34 12"), "Volume m3", "123.456");
        c.dataField = "Variable Length - Positive BCD Number with 6 digits";
        c.nbyte = 3;
        return c;
    }(),
    [] {
        // LVAR D2 gives two bytes of negative BCD, four digits.
        RecordCase c = with(rc("lvarNegativeBcd", "0D 78 D2 34 12"), "Fabrication No", "-1234");
        c.dataField = "Variable Length - Negative BCD Number with 4 digits";
        return c;
    }(),
    [] {
        // LVAR E3 and F4 announce binary and floating-point data of 3 and 4 bytes.
        RecordCase c = rc("lvarBinary", "0D 78 E3 01 02 03");
        c.dataField = "Variable Length - Binary Number with 3 Bytes";
        c.value = "0";
        return c;
    }(),
    [] {
        RecordCase c = rc("lvarFloat", "0D 78 F4 01 02 03 04");
        c.dataField = "Variable Length - Floating Point Number with 4 Bytes";
        return c;
    }(),
    with(rc("vif6F", "01 6F 07"), "", "7", 65535, 0),
    with(rc("negative24Bit", "03 13 FF FF FF"), "Volume m3", "-0.001"),
    with(rc("real", "05 2B 00 00 C0 3F"), "Power W", "1.5"),
    with(rc("negative48Bit", "06 78 00 00 00 00 00 80"), nullptr, "-140737488355328"),
    with(rc("negative64Bit", "07 78 FF FF FF FF FF FF FF FF"), nullptr, "-1"),
    with(rc("correctionFactor", "01 93 75 05"),
         "Volume m3 - Moltiplicative Correction Factor: 10^(-1)", "0.0005", 2, 103),
    with(rc("additiveConstantScales", "01 93 78 05"),
         "Volume m3 - Additive Correction Constant: 10^(-3) * Unit of VIF", "5E-6", 2, 104),
    with(rc("times1000", "01 93 7D 05"), "Volume m3 - Multiplicative Cerrection Factor: 10^(3)",
         "5", 2, 105),
    with(rc("phaseAfter7C", "02 FD C8 FC 01 E6 00"), "Electric Units Volts - At Phase L1", "23", 19,
         38),
    with(rc("phaseUnknownCode", "02 FD C8 FC 09 E6 00"), "Electric Units Volts", "23", 19, 38),
    with(rc("dateValueTypeG", "02 93 42 81 2C"),
         "Volume m3 - Date(/Time) of Begin of First Lower Limit Exceed", "01/12/20", 2, 99),
    with(rc("dateValueTypeF", "04 93 6A 1E 0C 81 2C"), "Volume m3 - Date(/Time) of Begin of First",
         "01/12/20 12:30", 2, 102),
    with(rc("dateValueOtherCodingShowsNumber", "01 93 42 05"), nullptr, "0.005", 2, 99),
    with(rc("typeCodeFromFirstVifeBearingOne", "01 93 88 3B 05"),
         "Volume m3 - Reserved - Accumulation Only if Positive Contributions (Forward Flow "
         "Contribution)",
         "0.005", 2, 95),
    with(rc("laterVifeKeepsTypeCode", "01 93 BB 20 05"), nullptr, nullptr, 2, 95),
    with(rc("extensionCodeBeforeVife", "01 FD 97 3B 05"),
         "Error Flag (Binary) - Accumulation Only if Positive Contributions (Forward Flow "
         "Contribution)",
         "5", 19, 18),
    with(rc("plainTextUnit", "04 7C 04 68 2F 33 6D 31 32 33 34"), "Vif in following String", "1234",
         21),
    [] {
        // 1F ends the records with more to follow, so the call returns false; the record before it
        // is still kept.
        RecordCase c = rc("dif1FEndsIncomplete", "04 13 40 E2 01 00 1F 01 02");
        c.complete = false;
        return c;
    }(),
    [] {
        // 0F ends the records as complete, and the bytes after it are not read as records.
        RecordCase c = rc("dif0FEndsComplete", "0F 01 02 03");
        c.count = 0;
        return c;
    }(),
    [] {
        // DIF 3F, DIF 08, VIF 7E and VIF FE each stop the parse at once, so the valid 01 13 05
        // after them is never kept, and the parse still counts as complete.
        RecordCase c = rc("dif3FEnds", "3F 01 13 05");
        c.count = 0;
        return c;
    }(),
    [] {
        RecordCase c = rc("selectionEnds", "08 13 01 13 05");
        c.count = 0;
        return c;
    }(),
    [] {
        RecordCase c = rc("vif7EEnds", "01 7E 05 01 13 05");
        c.count = 0;
        return c;
    }(),
    [] {
        RecordCase c = rc("vifFEEnds", "01 FE 3B 05 01 13 05");
        c.count = 0;
        return c;
    }(),
    [] {
        // The unit's text comes before the VIFEs.
        RecordCase c = with(rc("plainTextUnitThenVife", "04 FC 02 41 42 3B 01 00 00 00"),
                            "Vif in following String - Accumulation Only if Positive "
                            "Contributions (Forward Flow Contribution)",
                            nullptr, 21, 95);
        c.vife = "$3B ";
        c.nbyte = 4;
        return c;
    }(),
    with(rc("specialFunctionSkipped", "8F 00 13 01 13 05"), "Volume m3", "0.005"),
    with(rc("wiredFillersSkipped", "2F 2F 01 FD 17 05"), "Error Flag (Binary)", "5"),
    [] {
        // Wireless decoding keeps each 2F filler as a zero-byte Special Function record, so two
        // fillers plus the error flag make three; wired decoding skips them, as the case above
        // shows.
        RecordCase c = rc("wirelessFillersKept", "2F 2F 01 FD 17 05");
        c.count = 3;
        c.type = TMBusType::mtWireless;
        c.dataField = "Special Function";
        c.nbyte = 0;
        return c;
    }(),
};

class RecordExamples : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordExamples, Decode)
{
    const RecordCase& c = GetParam();
    const Decoded d = decode(hexBytes(c.bytes), c.type);
    // Every example must decode without a fault; the first kept record is then compared only on
    // the fields its case sets.
    EXPECT_FALSE(d.fault.has_value());
    EXPECT_EQ(d.complete, c.complete);
    ASSERT_EQ(d.records.size(), c.count);
    if (c.count == 0)
        return;
    const TVariable_MBus& v = d.records.front();
    if (c.desc) {
        EXPECT_EQ(v.Desc_Type_Data, QString::fromUtf8(c.desc));
    }
    if (c.value) {
        EXPECT_EQ(v.ValueStr, QString::fromUtf8(c.value));
    }
    if (c.group >= 0) {
        EXPECT_EQ(v.type_data, c.group);
    }
    if (c.code >= 0) {
        EXPECT_EQ(v.Type_Data_Vife, c.code);
    }
    if (c.dataField) {
        EXPECT_EQ(v.DataFieldStr, QString::fromUtf8(c.dataField));
    }
    if (c.nbyte >= 0) {
        EXPECT_EQ(v.nbyte, c.nbyte);
    }
    if (c.storage >= 0) {
        EXPECT_EQ(v.storage_number, c.storage);
    }
    if (c.tariff >= 0) {
        EXPECT_EQ(qint64(v.tarif), c.tariff);
    }
    if (c.subunit >= 0) {
        EXPECT_EQ(v.device, c.subunit);
    }
    if (c.dife) {
        EXPECT_EQ(v.DIFE, QString::fromLatin1(c.dife));
    }
    if (c.vife) {
        EXPECT_EQ(v.VIFE, QString::fromLatin1(c.vife));
    }
    // A filler's DIF 2Fh carries function field 2.
    EXPECT_EQ(v.FunctionFieldStr, c.type == TMBusType::mtWired
                                      ? QStringLiteral("Istantaneous value")
                                      : QStringLiteral("Minimum value"));
    // This flag is expected true exactly when decoding as wired.
    EXPECT_EQ(v.Real_Wireless_Var, c.type == TMBusType::mtWired);
}

INSTANTIATE_TEST_SUITE_P(Bytes, RecordExamples, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return info.param.name; });

// One frame of our own making: every data coding, DIFEs with storage, tariff and subunit,
// LVAR, a plain-text unit, fillers and a closing 1Fh.
TEST(WiredFrame, DecodesHeaderAndEveryCoding)
{
    // Access number 55h, status 10h.
    const Bytes header = hexBytes("45 23 01 00  22 04  01  07  55  10  00 00");
    // Fifteen records are expected: the 2F fillers are skipped and 1F stops the list, leaving 55
    // 66 unread and the frame incomplete.
    const Bytes records = hexBytes(
        "01 FD 17 05 "                    // 8-bit
        "02 5B 15 00 "                    // 16-bit, flow temperature
        "03 13 FF FF FF "                 // 24-bit negative
        "04 13 40 E2 01 00 "              // 32-bit
        "05 2B 00 00 C0 3F "              // real
        "06 78 01 00 00 00 00 00 "        // 48-bit
        "07 78 02 00 00 00 00 00 00 00 "  // 64-bit
        "09 78 99 "                       // BCD 2 to 12 digits
        "0A 78 34 12 "
        "0B 78 56 34 12 "
        "0C 78 78 56 34 12 "
        "0E 78 12 90 78 56 34 12 "
        "D4 D5 23 13 01 00 00 00 "           // function 1, storage, tariff and subunit
        "0D 13 C3 56 34 12 "                 // LVAR
        "2F 2F "                             // fillers
        "04 7C 04 68 2F 33 6D 31 32 33 34 "  // plain-text unit "m3/h"
        "1F 55 66");
    // Addressed to primary address 5, which the slave reports as Primary_Addresss.
    const Bytes frame = test::longFrame(5, header, records);

    TSlaveMBusList list;
    // A comma separator, so every decimal value below is shown with a comma.
    TMBusDecoder decoder(u',');
    bool complete = true;
    // Index -1 makes a new slave from the header; the second frame below passes 0 to append to
    // that slave.
    ASSERT_EQ(decoder.Decode_Frame_Wired(frame, list, -1, complete), 0);
    EXPECT_FALSE(complete);
    EXPECT_FALSE(decoder.lastFault());
    ASSERT_EQ(list.size(), 1u);
    const TSlave_MBus& s = *list[0];
    EXPECT_EQ(s.Primary_Addresss, 5);
    // The identification bytes 45 23 01 00 are read least significant first as 00012345.
    EXPECT_EQ(s.Secondary_Addresss, QStringLiteral("00012345"));
    // 0x0422 splits into three 5-bit letters 1, 1 and 2, read with 1 as A, hence AAB.
    EXPECT_EQ(s.Manufacture, 0x0422);
    EXPECT_EQ(s.descManufacture, QStringLiteral("AAB"));
    EXPECT_EQ(s.Version, 1);
    EXPECT_EQ(s.descmedium, QStringLiteral("Water"));
    EXPECT_EQ(s.Medium, 7);
    EXPECT_EQ(s.Status, 0x10);

    struct Expect {
        const char* dataField;
        const char* value;
    };
    const Expect expected[] = {
        {"8 Bit Integer", "5"},
        {"16 Bit Integer", "21"},
        {"24 Bit Integer", "-0,001"},
        {"32 Bit Integer", "123,456"},
        {"32 Bit Real", "1,5"},
        {"48 Bit Integer", "1"},
        {"64 Bit Integer", "2"},
        {"2 Digit BCD", "99"},
        {"4 Digit BCD", "1234"},
        {"6 Digit BCD", "123456"},
        {"8 Digit BCD", "12345678"},
        {"12 Digit BCD", "123456789012"},
        {"32 Bit Integer", "0,001"},
        {"Variable Length - Positive BCD Number with 6 digits", "123,456"},
        {"32 Bit Integer", "1234"},
    };
    ASSERT_EQ(s.List_Var.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.List_Var[i].DataFieldStr, QString::fromLatin1(expected[i].dataField));
        EXPECT_EQ(s.List_Var[i].ValueStr, QString::fromLatin1(expected[i].value));
    }
    // Records 7 to 11 are the five fixed-length BCD codings.
    for (int i : {7, 8, 9, 10, 11})
        EXPECT_TRUE(s.List_Var[std::size_t(i)].Is_BCD);
    // The D4 D5 23 record: D4's function bits give Maximum value, storage 1 + 5 * 2 + 3 * 32 and
    // tariff 1 + 2 * 4 come from the DIF and both DIFEs, only D5 sets a subunit bit, and totdati
    // holds the four data bytes as hex text.
    const TVariable_MBus& ext = s.List_Var[12];
    EXPECT_EQ(ext.FunctionFieldStr, QStringLiteral("Maximum value"));
    EXPECT_EQ(ext.storage_number, 1 + 5 * 2 + 3 * 32);
    EXPECT_EQ(ext.tarif, 1u + 2u * 4u);
    EXPECT_EQ(ext.device, 1);
    EXPECT_EQ(ext.DIF, QStringLiteral("$D4"));
    EXPECT_EQ(ext.totdati, QStringLiteral("01000000"));
    // Record 14 carries the plain-text unit; its characters are kept in VIF_ASCII.
    const TVariable_MBus& text = s.List_Var[14];
    EXPECT_EQ(text.VIF_ASCII, QStringLiteral("m3/h"));
    EXPECT_EQ(text.type_data, 21);

    // The meter's next frame adds its records to the same slave; its header is not read.
    const Bytes next = test::longFrame(9, hexBytes("00 00 00 00 00 00 00 00 00 00 00 00"),
                                       hexBytes("01 FD 17 07"));
    // No 1F in this frame, so it ends complete; the slave gains one record and keeps address 5
    // though the frame carries 9.
    ASSERT_EQ(decoder.Decode_Frame_Wired(next, list, 0, complete), 0);
    EXPECT_TRUE(complete);
    EXPECT_EQ(s.List_Var.size(), std::size(expected) + 1);
    EXPECT_EQ(s.Primary_Addresss, 5);
}

TEST(WiredFrame, HeaderHelpers)
{
    EXPECT_EQ(TMBusDecoder::Trova_Man(0x0422), QStringLiteral("AAB"));
    EXPECT_EQ(TMBusDecoder::Trova_Man(0), QStringLiteral("???"));
    EXPECT_EQ(TMBusDecoder::Desc_Medium(0x0C), QStringLiteral("Heat (inlet) "));
    EXPECT_EQ(TMBusDecoder::Desc_Medium(0x08), QStringLiteral("Heat Cost Allocator."));
    EXPECT_EQ(TMBusDecoder::Desc_Medium(0x10), QStringLiteral("Other"));
    // Two_Digits pads to two places but does not cut 123.
    EXPECT_EQ(TMBusDecoder::Two_Digits(7), QStringLiteral("07"));
    EXPECT_EQ(TMBusDecoder::Two_Digits(123), QStringLiteral("123"));
}

TEST(WiredFrame, ShortFramesAndUnknownSlavesChangeNothing)
{
    TSlaveMBusList list;
    TMBusDecoder decoder;
    bool complete = false;
    // Too short to hold a header: returns -1 and sets a fault.
    EXPECT_EQ(decoder.Decode_Frame_Wired(hexBytes("68 03 03 68 08 05 72 16"), list, -1, complete),
              -1);
    EXPECT_TRUE(decoder.lastFault());
    const Bytes frame = test::longFrame(1, Bytes(12, 0), hexBytes("01 13 05"));
    // Index 3 names no slave in the empty list: -1 and nothing is added.
    EXPECT_EQ(decoder.Decode_Frame_Wired(frame, list, 3, complete), -1);
    EXPECT_TRUE(list.empty());
}

// Hostile records: the parse ends as malformed where the fault lies and keeps what was
// decoded before it.
struct HostileCase {
    std::string name;
    std::string bytes;
    // kept is how many records precede the fault; faultOffset is the byte offset within the
    // records where the parse ends.
    std::size_t kept;
    std::size_t faultOffset;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::string repeat(const char* piece, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

// Truncated data faults at its end, e.g. 7 for the seven-byte recordPastEnd; the eleventh DIFE or
// VIFE is refused at its own offset, 14 and 15, and the unit length C1 (193) at offset 5, where it
// stands.
const HostileCase kHostileCases[] = {
    {"recordPastEnd", "01 13 05 04 13 01 02", 1, 7},
    {"lyingLvar", "01 13 05 0D 13 BF 41", 1, 7},
    {"endlessDifes", "01 13 05 84" + repeat(" 80", 10) + " 00 13 00", 1, 14},
    {"endlessVifes", "01 13 05 01 93" + repeat(" 80", 10) + " 00 05", 1, 15},
    {"vifesToTheEnd", "01 93" + repeat(" 80", 5), 0, 7},
    {"unitOver192", "01 13 05 01 7C C1 41", 1, 5},
    {"unitPastEnd", "01 7C 05 41 42", 0, 5},
    {"lvarMissing", "0D 13", 0, 2},
    {"vifMissing", "84 10", 0, 2},
};

class HostileRecords : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecords, EndAsMalformed)
{
    const HostileCase& c = GetParam();
    const Decoded d = decode(hexBytes(c.bytes));
    // A fault leaves the completeness flag true; it is reported only through lastFault.
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.records.size(), c.kept);
    ASSERT_TRUE(d.fault.has_value());
    EXPECT_EQ(d.fault->offset, c.faultOffset);
}

INSTANTIATE_TEST_SUITE_P(Bytes, HostileRecords, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return info.param.name; });

TEST(HostileRecordsLimits, TenExtensionsAreStillAccepted)
{
    // Ten DIFEs (84, nine 80s and the closing 00), ten VIFEs and a 192-character unit all pass, so
    // each limit refused above is exactly one past these.
    const Decoded difes = decode(hexBytes("84" + repeat(" 80", 9) + " 00 13 01 00 00 00"));
    EXPECT_FALSE(difes.fault);
    EXPECT_EQ(difes.records.size(), 1u);
    const Decoded vifes = decode(hexBytes("01 93" + repeat(" 80", 9) + " 00 05"));
    EXPECT_FALSE(vifes.fault);
    ASSERT_EQ(vifes.records.size(), 1u);
    const Decoded unit = decode(hexBytes("00 7C C0" + repeat(" 41", 192)));
    EXPECT_FALSE(unit.fault);
    ASSERT_EQ(unit.records.size(), 1u);
    EXPECT_EQ(unit.records[0].VIF_ASCII.size(), 192);
}

// Carries no expectations: it passes when every truncated prefix and every copy with one byte
// XORed by FFh or 80h returns.
TEST(HostileRecordsLimits, EveryPrefixAndFlippedByteOfAFrameDecodesSafely)
{
    const Bytes frame = test::longFrame(
        5, hexBytes("45 23 01 00 22 04 01 07 00 00 00 00"),
        hexBytes("D4 D5 23 13 01 00 00 00 0D 13 C3 56 34 12 04 7C 02 41 42 01 02 03 04 "
                 "02 FD C8 FC 01 E6 00 1F"));
    for (std::size_t n = 0; n <= frame.size(); ++n) {
        TSlaveMBusList list;
        TMBusDecoder decoder;
        bool complete;
        // Each prefix is passed as a span of exactly n bytes, from the empty one to the whole
        // frame.
        decoder.Decode_Frame_Wired(std::span(frame).first(n), list, -1, complete);
    }
    for (std::size_t i = 0; i < frame.size(); ++i) {
        for (std::uint8_t flip : {std::uint8_t(0xFF), std::uint8_t(0x80)}) {
            Bytes bad = frame;
            bad[i] ^= flip;
            TSlaveMBusList list;
            TMBusDecoder decoder;
            bool complete;
            decoder.Decode_Frame_Wired(bad, list, -1, complete);
        }
    }
}

// A long double and its expected text with point and with comma separators.
struct ValueTextCase {
    std::string name;
    long double value;
    const char* point;
    const char* comma;
};

void PrintTo(const ValueTextCase& c, std::ostream* os) { *os << c.name; }

const ValueTextCase kValueTexts[] = {
    {"zero", 0, "0", "0"},
    {"whole", 100, "100", "100"},
    {"fraction", 123.456L, "123.456", "123,456"},
    {"negative", -0.5L, "-0.5", "-0,5"},
    {"smallestFixed", 0.00001L, "0.00001", "0,00001"},
    {"belowFixed", 0.000008L, "8E-6", "8E-6"},
    {"largestFixed", 999999999999999.0L, "999999999999999", "999999999999999"},
    {"aboveFixed", 1e15L, "1E15", "1E15"},
    {"roundedTo15Digits", 1234567890123456.0L, "1.23456789012346E15", "1,23456789012346E15"},
    {"largeMantissa", 1.5e20L, "1.5E20", "1,5E20"},
    {"tiny", -2.5e-20L, "-2.5E-20", "-2,5E-20"},
    {"fifteenDigitFraction", 0.1L + 0.2L, "0.3", "0,3"},
};

class ValueText : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(ValueText, BothSeparators)
{
    const ValueTextCase& c = GetParam();
    // The separator changes only the decimal mark, not the exponent text.
    EXPECT_EQ(mbusValueText(c.value, u'.'), QString::fromLatin1(c.point));
    EXPECT_EQ(mbusValueText(c.value, u','), QString::fromLatin1(c.comma));
}

INSTANTIATE_TEST_SUITE_P(Values, ValueText, ::testing::ValuesIn(kValueTexts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zfw
