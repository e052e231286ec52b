// The LoRaWAN and S7 rule tables: their checks and messages, their files, and agreement with
// the image compiler and the update step's check.

#include "config/core/LoRaWanCheck.h"
#include "config/core/ULoRaRuleTables.h"
#include "config/core/US7RuleTables.h"
#include "config/core/USaveBincc.h"
#include "ruleedit/core/URuleRowTools.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include "common/LanguageTextsRules.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <utility>
#include <vector>

namespace zfw {
namespace {

using Cells = std::vector<std::pair<int, const char*>>;

// Puts cells[0] in column 1 and so on, because column 0 holds the rule number the table shows;
// setCell takes the column first and the row second.
void setRow(RuleTable& t, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        t.setCell(c + 1, row, cells[c]);
}

// Applied after setRow, so only the listed columns differ from the valid rule.
void apply(RuleTable& t, int row, const Cells& cells)
{
    for (const auto& [col, text] : cells)
        t.setCell(col, row, QString::fromUtf8(text));
}

// Built once on first use, as a function-local static initialised by a lambda, and shared by every
// test here.
const ProgramState& english()
{
    static const ProgramState lang = [] {
        ProgramState s;
        Fill_Default_Language(s);
        return s;
    }();
    return lang;
}

std::string message(const RuleFile& f)
{
    // Controllo_dati runs the checks, and ruleFaultMessage turns the first fault into English
    // text; a file that passes gives "".
    return ruleFaultMessage(Controllo_dati(f), f.format, english()).toStdString();
}

// LoRaWAN checks

const QStringList kUplinkRule = {"Y", "0", "1", "N", "N", "N", "", "", ""};
// Downlink columns 1 to 5: enable, start byte, byte count, FPort, then a last column left blank.
const QStringList kDownlinkRule = {"Y", "0", "1", "", ""};

struct LoRaCheckCase {
    const char* name;
    // Copied into MaxPayloadSize; 0 means no payload size was set.
    int payload;
    // Copied into FPortFixed; true hides the FPort column and leaves it unchecked.
    bool fixed;
    int table;  // 0 uplink, 1 downlink
    int row;    // rows above it hold valid rules
    // Pairs of column and text, written over the valid rule at the case's row.
    Cells cells;
    const char* expected;  // "" when every rule passes
};

// At payload 51 the byte-count bound is 49 (51 - 2), and start bytes run from 0 to 1536. Start
// byte is checked before byte count. Time must be between 30 and 86400 only when OnTimer (column
// 6) is Y after trimming and in either case. FPort must be between 1 and 223 only when the column
// is shown. A rule is checked when its enable text, trimmed, is Y in either case; N and blank skip
// it.
const LoRaCheckCase kLoRaCheckCases[] = {
    {"NumByte49PassesAtPayload51", 51, true, 0, 1, {{3, "49"}}, ""},
    {"NumByte50FailsWithBound49",
     51,
     true,
     0,
     1,
     {{3, "50"}},
     "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
    {"NoPayloadSizeRefusesEveryRule",
     0,
     true,
     0,
     1,
     {{3, "0"}},
     // No byte count can pass: the refusal says what to set first.
     "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"},
    {"StartByte1536Passes", 51, true, 0, 1, {{2, "1536"}}, ""},
    {"StartByte1537Fails",
     51,
     true,
     0,
     1,
     {{2, "1537"}},
     "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
    {"StartByteBeforeNumByte",
     51,
     true,
     0,
     1,
     {{2, "-1"}, {3, "999"}},
     "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
    {"TimeUncheckedWithoutOnTimer", 51, true, 0, 1, {{6, "N"}, {7, "5"}}, ""},
    {"TimeCheckedWithOnTimer",
     51,
     true,
     0,
     1,
     {{6, "Y"}, {7, "5"}},
     "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
    {"OnTimerTrimmed",
     51,
     true,
     0,
     1,
     {{6, " Y "}, {7, "86401"}},
     "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
    {"OnTimerAnyCase",
     51,
     true,
     0,
     1,
     {{6, "y"}, {7, "5"}},
     "Error row 1!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
    {"TimeAtItsBounds", 51, true, 0, 1, {{6, "Y"}, {7, "30"}}, ""},
    {"TimeAtItsUpperBound", 51, true, 0, 1, {{6, "Y"}, {7, "86400"}}, ""},
    {"HiddenFPortNeverChecked", 51, true, 0, 1, {{8, "0"}}, ""},
    {"ShownFPortZeroFails",
     51,
     false,
     0,
     1,
     {{8, "0"}},
     "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
    {"ShownFPort223Passes", 51, false, 0, 1, {{8, "223"}}, ""},
    {"ShownFPort224Fails",
     51,
     false,
     0,
     1,
     {{8, "224"}},
     "Error row 1!! [LoraWAN Uplink] FPort must be between 1 and 223"},
    {"ErrorNamesTheGridRowNotTheShownIndex",
     51,
     true,
     0,
     2,
     {{3, "50"}},
     "Error row 2!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
    {"DisabledRuleNeverChecked", 51, true, 0, 1, {{1, "N"}, {3, "999"}, {7, "x"}}, ""},
    {"BlankEnableIsDisabled", 51, true, 0, 1, {{1, ""}, {3, "999"}}, ""},
    // The compiler sends a "y" rule, so it is checked too.
    {"LowerCaseEnableChecked",
     51,
     true,
     0,
     1,
     {{1, " y"}, {3, "50"}},
     "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
    {"DownlinkStartByte",
     51,
     true,
     1,
     1,
     {{2, "1537"}},
     "Error row 1!! [LoraWAN Downlink] Start Byte must be between 0 and 1536"},
    {"DownlinkNumByte50",
     51,
     true,
     1,
     1,
     {{3, "50"}},
     "Error row 1!! [LoraWAN Downlink] Number Byte must be between 0 and 49"},
    {"DownlinkShownFPort224",
     51,
     false,
     1,
     1,
     {{4, "224"}},
     "Error row 1!! [LoraWAN Downlink] FPort must be between 1 and 223"},
    {"DownlinkHiddenFPort", 51, true, 1, 1, {{4, "224"}}, ""},
    {"DownlinkShownFPortZero",
     51,
     false,
     1,
     1,
     {{4, "0"}},
     "Error row 1!! [LoraWAN Downlink] FPort must be between 1 and 223"},
};

class LoRaChecks : public ::testing::TestWithParam<LoRaCheckCase> {};

TEST_P(LoRaChecks, FirstFaultAndItsMessage)
{
    const LoRaCheckCase& c = GetParam();
    // A default setup with only the case's payload and FPort choice changed.
    LoRaWanEditorSetup setup;
    setup.MaxPayloadSize = c.payload;
    setup.FPortFixed = c.fixed;
    // The LoRaWAN format gives two tables: 0 is the uplink and 1 is the downlink.
    RuleFile f(loRaWanRuleFormat(setup));
    const QStringList& valid = c.table == 0 ? kUplinkRule : kDownlinkRule;
    RuleTable& t = f.tables[std::size_t(c.table)];
    // Rows 1 to c.row all get a valid rule, so a fault can come only from the cells the case
    // changes on its own row.
    for (int r = 1; r <= c.row; ++r)
        setRow(t, r, valid);
    // A valid FPort where it is shown, so that only the case's cells can fail.
    t.setCell(c.table == 0 ? 8 : 4, c.row, QStringLiteral("2"));
    apply(t, c.row, c.cells);
    // The other table also gets one valid rule with a valid FPort, so it can never be the table
    // that fails.
    setRow(f.tables[std::size_t(1 - c.table)], 1, c.table == 0 ? kDownlinkRule : kUplinkRule);
    f.tables[std::size_t(1 - c.table)].setCell(c.table == 0 ? 4 : 8, 1, QStringLiteral("2"));
    // With payload 0 every enabled rule is refused, so the downlink rule is disabled and the only
    // enabled rule is the uplink case row.
    if (c.payload == 0)
        f.tables[1].setCell(1, 1, QStringLiteral("N"));
    EXPECT_EQ(message(f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoRaChecks, ::testing::ValuesIn(kLoRaCheckCases), test::CaseName());

TEST(LoRaTable, RuleIndexShownFromZero)
{
    RuleFile f(loRaWanRuleFormat({}));
    // LoRaWAN rules are numbered from 0, so row 1 shows "0" and row 256 of the downlink shows
    // "255".
    EXPECT_EQ(f.tables[0].cell(0, 1), QStringLiteral("0"));
    EXPECT_EQ(f.tables[1].cell(0, 256), QStringLiteral("255"));
}

// Unlike the LoRaWAN tables, the S7 tables number their rules from 1.
TEST(S7Table, RuleNumberShownFromOne)
{
    RuleFile f(s7RuleFormat());
    for (const RuleTable& t : f.tables) {
        // Rules sit in rows 1 to 512, which makes 513 rows.
        EXPECT_EQ(t.rowCount(), 513);
        EXPECT_EQ(t.cell(0, 1), QStringLiteral("1"));
        EXPECT_EQ(t.cell(0, 512), QStringLiteral("512"));
    }
}

struct SetupCase {
    const char* name;
    // The text of ParGen.xml; with nullptr the file is never written, so the path does not exist.
    const char* parGen;  // nullptr: no file
    int payload;
    bool fixed;
    // Whether payloadWarning() must report that no payload size is set.
    bool warning;
    // Whether parGenError must name the file's path.
    bool error;
};

// "$33" is read as hexadecimal and gives 51. The FPort text is trimmed and compared without regard
// to case: "Variable" turns the fixed FPort off, and any other text keeps it. "51 " is not a
// number, so the payload stays 0 and the warning appears, but there is no error. Only malformed
// XML sets parGenError. A file that does not exist also gives payload 0 and the warning, without
// an error.
const SetupCase kSetupCases[] = {
    {"NoFile", nullptr, 0, true, true, false},
    {"Variable",
     "<P><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort></P>", 51, false,
     false, false},
    {"VariableTrimmedAnyCase",
     "<P><LoRa_Payload_Size>$33</LoRa_Payload_Size>"
     "<LoRa_FPort> vARIABLE </LoRa_FPort></P>",
     51, false, false, false},
    {"OtherTextIsFixed",
     "<P><LoRa_Payload_Size>222</LoRa_Payload_Size>"
     "<LoRa_FPort>Fixed</LoRa_FPort></P>",
     222, true, false, false},
    {"PayloadNoNumber", "<P><LoRa_Payload_Size>51 </LoRa_Payload_Size></P>", 0, true, true, false},
    {"Malformed", "<P><LoRa_Payload_Size>51</P>", 0, true, true, true},
};

class LoRaSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(LoRaSetup, ReadFromTheGeneralParameters)
{
    const SetupCase& c = GetParam();
    // The directory and ParGen.xml are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    if (c.parGen) {
        ASSERT_TRUE(test::writeFile(path, c.parGen));
    }
    const LoRaWanEditorSetup s = readLoRaWanEditorSetup(path);
    EXPECT_EQ(s.MaxPayloadSize, c.payload);
    EXPECT_EQ(s.FPortFixed, c.fixed);
    EXPECT_EQ(s.payloadWarning(), c.warning);
    // The error names the path with native separators, so the expected path is converted the same
    // way.
    EXPECT_EQ(s.parGenError.contains(QDir::toNativeSeparators(path)), c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, LoRaSetup, ::testing::ValuesIn(kSetupCases), test::CaseName());

TEST(LoRaTable, NoPayloadWarningText)
{
    EXPECT_EQ(english().lang(LoRaText::PayloadSizeNotSet).toStdString(),
              "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section");
}

TEST(LoRaTable, VariableFPortShowsFewerRulesAndSaysHowManyAreLeftOut)
{
    QTemporaryDir dir;
    QByteArray rows;
    for (int i = 0; i < 256; ++i)
        rows += "<row Enable=\"Y\" StartByte=\"" + QByteArray::number(i) + "\" NumByte=\"1\"/>";
    const QString path = dir.filePath(QStringLiteral("LoRaWAN_SetAccess.xml"));
    ASSERT_TRUE(
        test::writeFile(path,
                        "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + rows
                            + "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
                              "<row StartByte=\"1\"/></LoRaWAN_Downlink></LoRaWAN_Set_Access>"));
    LoRaWanEditorSetup variable;
    variable.FPortFixed = false;
    RuleFile f(loRaWanRuleFormat(variable));
    const RuleLoadReport report = loadRuleFile(f, path);
    // The variable-FPort uplink shows 223 rules, leaving out 33 of the 256; the downlink keeps all
    // of its one rule.
    EXPECT_EQ(report.rowsNotShown, QList<int>({33, 0}));
    // Saving would drop the 33 rules that are not shown, so OK asks before writing over the file.
    EXPECT_TRUE(report.askBeforeOverwrite());
    // Row 223 holds rule 222, the last one shown, whose start byte is 222.
    EXPECT_EQ(f.tables[0].cell(2, 223), QStringLiteral("222"));
    EXPECT_EQ(ruleLoadMessages(report, f.format, english()).join('\n').toStdString(),
              "Warning!!! Rules of the file that the table cannot show, and that saving drops: "
              "33 (LoRaWAN Uplink)");

    RuleFile fixed(loRaWanRuleFormat({}));
    // With the FPort fixed, all 256 rules fit in the table and nothing is dropped.
    EXPECT_FALSE(loadRuleFile(fixed, path).askBeforeOverwrite());
    EXPECT_EQ(fixed.tables[0].ruleCount(), 256);
}

// S7 checks

const QStringList kCommon = {"Y", "192.168.1.10", "102", "S71200", "0",   "1", "Word", "DB",
                             "1", "Inputs (I)",   "0",   "0",      "1000"};
// Read columns 14 to 18 follow the shared 13 columns: position, start bit, swap, swap word and
// mnemonic, in the order the XML attributes use.
QStringList readRule() { return kCommon + QStringList{"0", "0", "N", "N", ""}; }
// Write columns 14 to 20; column 14 is On Change, 16 is Position and 17 is Start Bit.
QStringList writeRule() { return kCommon + QStringList{"N", "N", "0", "0", "N", "N", ""}; }

struct S7CheckCase {
    const char* name;
    int table;  // 0 read, 1 write
    Cells cells;
    const char* expected;
};

// Read poll time runs from 1 to 100000000, while write allows 0. Ports and PLC addresses run from
// 0 to 65535, rack from 0 to 3, slot from 0 to 31 and position from 0 to 1499. DB number is
// checked whatever the area. Columns are checked in order, so the port fault comes before the type
// fault. Unlike LoRaWAN, only "Y" after trimming enables a rule; "y" disables it.
const S7CheckCase kS7CheckCases[] = {
    {"ValidRead", 0, {}, ""},
    {"ValidWrite", 1, {}, ""},
    {"Address",
     0,
     {{2, "192.168.1.300"}},
     "Error row 1!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {"AddressThreeParts",
     1,
     {{2, "10.0.1"}},
     "Error row 1!! [S7comm Write] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {"Port", 0, {{3, "65536"}}, "Error row 1!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {"Port65535AndPlcAdd65535Pass", 0, {{3, "65535"}, {11, "65535"}}, ""},
    {"PortBeforeType",
     0,
     {{3, "-1"}, {4, ""}},
     "Error row 1!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {"Type", 0, {{4, "  "}}, "Error row 1!! [S7comm Read] PLC Type cannot be empty"},
    {"Rack4", 0, {{5, "4"}}, "Error row 1!! [S7comm Read] Rack must be between 0 and 3"},
    {"Slot32", 0, {{6, "32"}}, "Error row 1!! [S7comm Read] Slot must be between 0 and 31"},
    {"DataType", 0, {{7, ""}}, "Error row 1!! [S7comm Read] Data Type cannot be empty"},
    {"DataIdentifier", 0, {{8, ""}}, "Error row 1!! [S7comm Read] Data Identifier cannot be empty"},
    {"DbNumberWhateverTheArea",
     0,
     {{9, "65536"}, {10, "Flags (M) (Merker)"}},
     "Error row 1!! [S7comm Read] DB Number must be between 0 and 65535"},
    {"Area", 0, {{10, ""}}, "Error row 1!! [S7comm Read] PLC Area cannot be empty"},
    {"PlcAdd",
     0,
     {{11, "x"}},
     "Error row 1!! [S7comm Read] PLC Address must be between 0 and 65535"},
    {"PlcBit", 0, {{12, ""}}, "Error row 1!! [S7comm Read] PLC Bit cannot be empty"},
    {"ReadPollTime0",
     0,
     {{13, "0"}},
     "Error row 1!! [S7comm Read] Poll Time must be between 1 and 100000000"},
    {"WritePollTime0", 1, {{13, "0"}}, ""},
    {"WritePollTimeTooLong",
     1,
     {{13, "100000001"}},
     "Error row 1!! [S7comm Write] Poll Time must be between 0 and 100000000"},
    {"Position1499", 0, {{14, "1499"}}, ""},
    {"Position1500",
     0,
     {{14, "1500"}},
     "Error row 1!! [S7comm Read] Position must be between 0 and 1499"},
    {"WritePosition1500",
     1,
     {{16, "1500"}},
     "Error row 1!! [S7comm Write] Position must be between 0 and 1499"},
    {"StartBit", 0, {{15, ""}}, "Error row 1!! [S7comm Read] Start Bit cannot be empty"},
    {"WriteStartBit", 1, {{17, " "}}, "Error row 1!! [S7comm Write] Start Bit cannot be empty"},
    {"WriteRack", 1, {{5, "4"}}, "Error row 1!! [S7comm Write] Rack must be between 0 and 3"},
    {"WriteSlot", 1, {{6, "32"}}, "Error row 1!! [S7comm Write] Slot must be between 0 and 31"},
    {"UncheckedColumns", 1, {{14, "x"}, {15, "x"}, {18, "x"}, {19, "x"}, {20, ""}}, ""},
    {"BlanksAroundYEnabled",
     0,
     {{1, " Y "}, {4, ""}},
     "Error row 1!! [S7comm Read] PLC Type cannot be empty"},
    {"LowerYDisabled", 0, {{1, "y"}, {4, ""}}, ""},
};

class S7Checks : public ::testing::TestWithParam<S7CheckCase> {};

TEST_P(S7Checks, FirstFaultAndItsMessage)
{
    const S7CheckCase& c = GetParam();
    RuleFile f(s7RuleFormat());
    RuleTable& t = f.tables[std::size_t(c.table)];
    // Row 1 gets the valid rule for the case's table, and the other table stays empty.
    setRow(t, 1, c.table == 0 ? readRule() : writeRule());
    apply(t, 1, c.cells);
    EXPECT_EQ(message(f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, S7Checks, ::testing::ValuesIn(kS7CheckCases), test::CaseName());

struct ConnectionCase {
    const char* name;
    // Address and port of enabled rules; a leading "-" marks a disabled rule.
    std::vector<const char*> reads;
    std::vector<const char*> writes;
    const char* expected;
};

// Ten distinct connections on port 102; the default last entry can be replaced, for example by a
// disabled one.
std::vector<const char*> tenPlcs(const char* last = "10.0.0.10:102")
{
    return {"10.0.0.1:102", "10.0.0.2:102", "10.0.0.3:102", "10.0.0.4:102", "10.0.0.5:102",
            "10.0.0.6:102", "10.0.0.7:102", "10.0.0.8:102", "10.0.0.9:102", last};
}

// Takes v by value, so the list passed in stays unchanged and the extended copy is returned.
std::vector<const char*> plus(std::vector<const char*> v, const char* more)
{
    v.push_back(more);
    return v;
}

const ConnectionCase kConnectionCases[] = {
    {"TenPass", tenPlcs(), {}, ""},
    {"EleventhReadRefused",
     plus(tenPlcs(), "10.0.0.11:102"),
     {},
     "Error row 11!! [S7comm Read] Device support 10 connection"},
    {"EleventhWriteRefused",
     tenPlcs(),
     {"10.0.0.1:102", "10.0.0.11:102"},
     "Error row 2!! [S7comm Write] Device support 10 connection"},
    {"OtherPortIsAnotherConnection",
     tenPlcs(),
     {"10.0.0.1:103"},
     "Error row 1!! [S7comm Write] Device support 10 connection"},
    {"ReadAndWriteShareAConnection", tenPlcs(), {"10.0.0.10:102", "10.0.0.3:102"}, ""},
    {"RepeatedConnectionCountsOnce", plus(tenPlcs(), "10.0.0.4:102"), {}, ""},
    {"DisabledRulesDoNotCount",
     plus(plus(tenPlcs("-10.0.0.99:102"), "-10.0.0.98:102"), "10.0.0.10:102"),
     {},
     ""},
};

class S7Connections : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(S7Connections, AtMostTenOverBothTables)
{
    RuleFile f(s7RuleFormat());
    auto fill = [](RuleTable& t, const std::vector<const char*>& plcs, const QStringList& rule) {
        int row = 1;
        for (const char* plc : plcs) {
            QString text = QString::fromLatin1(plc);
            QStringList cells = rule;
            // A leading "-" disables the rule and is stripped before the address and port are
            // split.
            if (text.startsWith('-')) {
                cells[0] = QStringLiteral("N");
                text.remove(0, 1);
            }
            // cells[1] and cells[2] land in columns 2 and 3 (PLC address and port) after setRow's
            // shift by one.
            cells[1] = text.section(':', 0, 0);
            cells[2] = text.section(':', 1, 1);
            setRow(t, row++, cells);
        }
    };
    fill(f.tables[0], GetParam().reads, readRule());
    fill(f.tables[1], GetParam().writes, writeRule());
    EXPECT_EQ(message(f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, S7Connections, ::testing::ValuesIn(kConnectionCases),
                         test::CaseName());

TEST(S7Table, MissingRackAndSlotAreZeroAndOtherMissingValuesAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S7_Protocol.xml"));
    // Row 2 lacks PLC_Type: older loading stopped there and lost row 3.
    const QByteArray full =
        "PLC_Address=\"1.2.3.4\" PLC_Port=\"102\" PLC_Type=\"S7300\" Data_Type=\"Bit\" "
        "Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" "
        "PLC_Bit=\"0\" PollTime=\"1\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
        "Mnemonic=\"m\"";
    QByteArray noType = full;
    // Removes the attribute with its trailing blank, so row 2 is the only row without PLC_Type.
    noType.replace("PLC_Type=\"S7300\" ", "");
    ASSERT_TRUE(test::writeFile(path, "<S7_Protocol><S7_Protocol_Read><row " + full
                                          + "/><row Enable=\"Y\" " + noType + "/><row " + full
                                          + " Rack=\"2\"/></S7_Protocol_Read>"
                                            "<S7_Protocol_Write/></S7_Protocol>"));
    RuleFile f(s7RuleFormat());
    const RuleLoadReport report = loadRuleFile(f, path);
    const RuleTable& t = f.tables[0];
    // Row 1 has no Enable attribute but is shown enabled.
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(t.cell(5, 1), QStringLiteral("0"));
    // Row 1 also lacks Rack and Slot, which become 0; these are not counted in the report, which
    // names one value.
    EXPECT_EQ(t.cell(6, 1), QStringLiteral("0"));
    EXPECT_EQ(t.cell(4, 2), QString());
    // Row 3 is loaded after the row that lacked PLC_Type, with its own Rack of 2.
    EXPECT_EQ(t.cell(5, 3), QStringLiteral("2"));
    EXPECT_EQ(t.ruleCount(), 3);
    // The reported value would be written back as its default: OK asks first.
    EXPECT_TRUE(report.askBeforeOverwrite());
    EXPECT_EQ(ruleLoadMessages(report, f.format, english()).join('\n').toStdString(),
              "Warning!!! Values missing in the file were set to their defaults: 1. First at "
              "row 2 (S7comm Read, PLC_Type)");
    // The default left in the cell fails the check instead of reaching the device.
    EXPECT_EQ(message(f), "Error row 2!! [S7comm Read] PLC Type cannot be empty");
}

// Golden files

struct GoldenCase {
    const char* name;
    const char* file;
    // A plain function pointer; the captureless lambdas in the table convert to it.
    RuleFileFormat (*format)();
};

const GoldenCase kGoldenCases[] = {
    {"LoRaWanVariableFPort", "lorawan_variable.xml",
     [] {
         // Payload 115 with a variable FPort, so the FPort column is shown and checked.
         LoRaWanEditorSetup s;
         s.MaxPayloadSize = 115;
         s.FPortFixed = false;
         return loRaWanRuleFormat(s);
     }},
    // The same file with the fixed FPort: the FPort column is hidden, yet loaded and written.
    {"LoRaWanFixedFPortHiddenColumn", "lorawan_variable.xml",
     [] {
         LoRaWanEditorSetup s;
         s.MaxPayloadSize = 115;
         return loRaWanRuleFormat(s);
     }},
    {"S7", "s7.xml", [] { return s7RuleFormat(); }},
};

class RuleGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RuleGolden, OpenThenOkWithoutChangeWritesTheSameBytes)
{
    // The macro is a string literal, so it joins the literal next to it at compile time.
    const QString golden = QStringLiteral(ZFW_TEST_DATA_DIR "/config/rules/")
                           + QString::fromLatin1(GetParam().file);
    const QByteArray original = test::readFile(golden);
    // An empty read would let an empty save match it, so the file must have content.
    ASSERT_FALSE(original.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.xml"));
    // The editor works on a copy, so saving never writes over the file under test data.
    ASSERT_TRUE(test::writeFile(path, original));

    QStringList buffer;
    RuleEditorModel editor(path, buffer);
    // Opening must give no load messages, no save warnings and no check fault; otherwise the file
    // would not be a plain round trip.
    const RuleLoadReport report = editor.open(GetParam().format());
    EXPECT_TRUE(ruleLoadMessages(report, editor.file().format, english()).isEmpty());
    EXPECT_TRUE(editor.saveWarnings(english()).isEmpty());
    EXPECT_EQ(message(editor.file()), "");
    ASSERT_TRUE(editor.save().ok);
    // Compared as std::string, so a difference is shown as text.
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, RuleGolden, ::testing::ValuesIn(kGoldenCases), test::CaseName());

TEST(LoRaTable, HiddenFPortKeepsItsValue)
{
    const QString golden = QStringLiteral(ZFW_TEST_DATA_DIR "/config/rules/lorawan_variable.xml");
    RuleFile f(loRaWanRuleFormat({}));
    loadRuleFile(f, golden);
    // With the default fixed FPort, column 8 is hidden, yet row 3 keeps its loaded 223 and the
    // downlink keeps FPort 5.
    EXPECT_TRUE(f.tables[0].format().columns[8].hidden);
    EXPECT_EQ(f.tables[0].cell(8, 3), QStringLiteral("223"));
    EXPECT_EQ(f.tables[1].cell(4, 1), QStringLiteral("5"));
}

// Agreement with the compiler and the update step's check

class RuleCompile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both temporary directories must exist before files are written into them.
        ASSERT_TRUE(m_typed.isValid() && m_hand.isValid());
        const QByteArray parGen =
            "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size>"
            "<LoRa_FPort>Variable</LoRa_FPort></ParGen>";
        // Both directories get the same parameters, payload 51 with a variable FPort, so the FPort
        // column is shown and its value is sent.
        for (const QTemporaryDir* d : {&m_typed, &m_hand})
            ASSERT_TRUE(test::writeFile(d->filePath(QStringLiteral("ParGen.xml")), parGen));
    }
    // Gives the source file paths that compileBinImages reads from inside the directory.
    static BinSourceFiles files(const QTemporaryDir& d) { return binSourceFiles(d.path()); }

    QTemporaryDir m_typed;
    QTemporaryDir m_hand;
};

TEST_F(RuleCompile, RulesTypedIntoEmptyTablesCompileAsTheSameRulesWrittenByHand)
{
    QStringList buffer;
    const BinSourceFiles typedFiles = files(m_typed);

    RuleEditorModel lora(typedFiles.File_LoRaWAN_SetAccess, buffer);
    // The setup comes from the ParGen.xml written in SetUp, so the limits are the same ones the
    // compiler sees.
    lora.open(loRaWanRuleFormat(readLoRaWanEditorSetup(typedFiles.File_ParGen)));
    // Uplink row 1 is enabled, with start byte 16 and 4 bytes, on change, on timer, 60 s and FPort
    // 7; its ninth column, "level", has no attribute in the file written by hand, yet the images
    // still match.
    setRow(lora.file().tables[0], 1, {"Y", "16", "4", "Y", "N", "Y", "60", "7", "level"});
    // A disabled rule; the file written by hand leaves it out, and the images must still be equal.
    setRow(lora.file().tables[0], 2, {"N", "20", "49", "N", "N", "N", "", "1", "off"});
    setRow(lora.file().tables[1], 1, {"Y", "300", "2", "9", ""});
    // The rules must pass the editor's check before they are saved, as OK would require.
    ASSERT_EQ(message(lora.file()), "");
    ASSERT_TRUE(lora.save().ok);

    RuleEditorModel s7(typedFiles.File_S7_Protocol, buffer);
    s7.open(s7RuleFormat());
    setRow(s7.file().tables[0], 1, readRule());
    s7.file().tables[0].setCell(16, 1, QStringLiteral("Y"));  // Swap
    setRow(s7.file().tables[1], 1, writeRule());
    s7.file().tables[1].setCell(14, 1, QStringLiteral("Y"));  // On Change
    ASSERT_EQ(message(s7.file()), "");
    ASSERT_TRUE(s7.save().ok);

    // The same rules by hand: one line, other attribute order, disabled rule left out.
    const BinSourceFiles hand = files(m_hand);
    ASSERT_TRUE(test::writeFile(
        hand.File_LoRaWAN_SetAccess,
        "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row Time=\"60\" StartByte=\"16\" NumByte=\"4\" "
        "OnChange=\"Y\" OnTimer=\"Y\" FPort=\"7\"/></LoRaWAN_Uplink><LoRaWAN_Downlink>"
        "<row StartByte=\"300\" NumByte=\"2\" FPort=\"9\"/></LoRaWAN_Downlink>"
        "</LoRaWAN_Set_Access>"));
    const QByteArray s7Common =
        "Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S71200\" "
        "Rack=\"0\" Slot=\"1\" Data_Type=\"Word\" Data_Identifier=\"DB\" DB_Number=\"1\" "
        "PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"1000\" Position=\"0\" "
        "Bit=\"0\"";
    ASSERT_TRUE(test::writeFile(hand.File_S7_Protocol,
                                "<S7_Protocol><S7_Protocol_Read><row " + s7Common
                                    + " Swap=\"Y\"/></S7_Protocol_Read><S7_Protocol_Write><row "
                                    + s7Common
                                    + " OnChange=\"Y\"/></S7_Protocol_Write></S7_Protocol>"));

    const BinCompileResult typed = compileBinImages(typedFiles);
    const BinCompileResult byHand = compileBinImages(hand);
    ASSERT_TRUE(typed.ok()) << typed.result.message.toStdString();
    ASSERT_TRUE(byHand.ok()) << byHand.result.message.toStdString();
    // Both images must be equal byte for byte, which shows that attribute order, line layout and
    // disabled rules do not change what is sent.
    EXPECT_EQ(typed.bank1, byHand.bank1);
    EXPECT_EQ(typed.bank2, byHand.bank2);

    // The typed uplink rule as the device reads it: start 16, 4 bytes, on change and on
    // timer, FPort 7, 60 s.
    EXPECT_EQ(typed.bank2.mid(kLoRaUplinkTableOffset, 12).toHex(' '),
              QByteArray("10 00 04 00 05 07 00 00 3c 00 00 00"));
    // The slot after it is all zero, because the disabled row 2 is not sent.
    EXPECT_EQ(typed.bank2.mid(kLoRaUplinkTableOffset + 12, 12), QByteArray(12, '\0'));
    // 300 is 0x012c, stored low byte first as "2c 01", with FPort 9 at the same place as in the
    // uplink slot.
    EXPECT_EQ(typed.bank2.mid(kLoRaDownlinkTableOffset, 12).toHex(' '),
              QByteArray("2c 01 02 00 00 09 00 00 00 00 00 00"));
}

// A rule of an older file that carries only its bytes: the editor shows it enabled with no
// trigger and no time, and the compiler sends it enabled, without triggers, every 30 s.
TEST_F(RuleCompile, UplinkRowWithOnlyItsBytesOpensEnabledAndCompilesWithTime30)
{
    const BinSourceFiles f = files(m_hand);
    ASSERT_TRUE(test::writeFile(f.File_LoRaWAN_SetAccess,
                                "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"5\" "
                                "NumByte=\"3\"/></LoRaWAN_Uplink><LoRaWAN_Downlink/>"
                                "</LoRaWAN_Set_Access>"));
    QStringList buffer;
    RuleEditorModel lora(f.File_LoRaWAN_SetAccess, buffer);
    const RuleLoadReport report = lora.open(
        loRaWanRuleFormat(readLoRaWanEditorSetup(f.File_ParGen)));
    // Unlike the S7 file with no PLC_Type, the absent LoRaWAN attributes are not reported, so
    // saving needs no question.
    EXPECT_FALSE(report.askBeforeOverwrite());
    const RuleTable& up = lora.file().tables[0];
    EXPECT_EQ(up.ruleCount(), 1);
    const QStringList cells = {"Y", "5", "3", "N", "N", "N", "", "", ""};
    for (int c = 0; c < cells.size(); ++c)
        EXPECT_EQ(up.cell(c + 1, 1), cells[c]) << "column " << c + 1;

    const BinCompileResult compiled = compileBinImages(f);
    ASSERT_TRUE(compiled.ok()) << compiled.result.message.toStdString();
    EXPECT_EQ(compiled.bank2.mid(80, 2).toHex(' '), QByteArray("01 00"));
    // Start 5, count 3, no trigger flags, and 0x1e = 30 seconds at the end of the slot.
    EXPECT_EQ(compiled.bank2.mid(kLoRaUplinkTableOffset, 12).toHex(' '),
              QByteArray("05 00 03 00 00 02 00 00 1e 00 00 00"));
}

struct AgreementCase {
    const char* name;
    const char* enable;
};

const AgreementCase kAgreementCases[] = {
    {"Y", "Y"},    {"BlanksAroundY", " Y "}, {"LowerY", "y"}, {"N", "N"},
    {"Blank", ""}, {"Yes", "Yes"},
};

// Uses the RuleCompile fixture and its directories, with one enable text per instance.
class LoRaAgreement : public RuleCompile, public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(LoRaAgreement, EditorChecksExactlyTheRulesTheCompilerSendsAndTheUpdateStepChecks)
{
    QStringList buffer;
    const BinSourceFiles f = files(m_typed);
    RuleEditorModel lora(f.File_LoRaWAN_SetAccess, buffer);
    lora.open(loRaWanRuleFormat(readLoRaWanEditorSetup(f.File_ParGen)));
    // A rule too wide for payload 51, so that whoever takes it must refuse it.
    setRow(lora.file().tables[0], 1,
           {QString::fromUtf8(GetParam().enable), "0", "50", "N", "N", "N", "", "1", ""});
    // True when the editor's check finds a fault, which means it treated the rule as enabled.
    const bool editorChecks = !Controllo_dati(lora.file()).ok();
    // Saved directly, not through the editor model, so the rule reaches the file even when the
    // check refuses it.
    ASSERT_TRUE(saveRuleFile(lora.file(), f.File_LoRaWAN_SetAccess).ok);

    const BinCompileResult compiled = compileBinImages(f);
    ASSERT_TRUE(compiled.ok());
    // The third byte of the first uplink slot is the low byte of the count, and 0x32 is 50; a rule
    // that is not sent leaves that slot at zero.
    const bool compilerTakes = compiled.bank2.mid(kLoRaUplinkTableOffset + 2, 1) == "\x32";
    const bool updateRefuses = !checkLoRaWanConfig(f.File_ParGen, f.File_LoRaWAN_SetAccess).ok;
    // For every enable text, the editor, the compiler and the update check must all agree on
    // whether the rule counts.
    EXPECT_EQ(editorChecks, compilerTakes);
    EXPECT_EQ(updateRefuses, compilerTakes);
}

INSTANTIATE_TEST_SUITE_P(Enable, LoRaAgreement, ::testing::ValuesIn(kAgreementCases),
                         test::CaseName());

// A payload size of the general parameters at the bottom of the integer range leaves no room
// for any byte count; the editor and the update step both refuse the rule.
TEST(LoRaTable, SmallestPayloadSizeRefusesEveryRule)
{
    QTemporaryDir dir;
    const QString parGen = dir.filePath(QStringLiteral("ParGen.xml"));
    const QString rules = dir.filePath(QStringLiteral("LoRaWAN_SetAccess.xml"));
    // The "$" marks hexadecimal, and 0x80000000 read into an int is the smallest int, as the next
    // line asserts.
    ASSERT_TRUE(test::writeFile(parGen, "<P><LoRa_Payload_Size>$80000000</LoRa_Payload_Size></P>"));
    ASSERT_TRUE(test::writeFile(rules,
                                "<L><LoRaWAN_Uplink><row Enable=\"Y\" StartByte=\"0\" "
                                "NumByte=\"4\"/></LoRaWAN_Uplink></L>"));
    const LoRaWanEditorSetup setup = readLoRaWanEditorSetup(parGen);
    ASSERT_EQ(setup.MaxPayloadSize, std::numeric_limits<int>::min());
    RuleFile f(loRaWanRuleFormat(setup));
    loadRuleFile(f, rules);
    // Any negative or zero payload gives the same warning, not a byte-count range with a negative
    // upper bound.
    EXPECT_EQ(message(f),
              "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section");
    // The update step reads the same two files and must refuse them as well.
    EXPECT_FALSE(checkLoRaWanConfig(parGen, rules).ok);
}

}  // namespace
}  // namespace zfw
