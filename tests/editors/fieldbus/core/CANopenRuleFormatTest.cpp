// The checks of the CANopen PDO, SDO client and SDO server tables and of the DeviceNet slave
// list: the first failing check and its message, over rows above that are valid.

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "editors/fieldbus/core/UCANopenRuleFormat.h"
#include "editors/fieldbus/core/UDeviceNetRuleFormat.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zfw {
namespace {

// Builds the language state on the first call only, through a function-local static that C++
// initializes once, and returns that same object on every later call; the expected messages in
// kCheckCases are the text it yields.
const ProgramState& english()
{
    static const ProgramState lang = [] {
        ProgramState s;
        Fill_Default_Language(s);
        return s;
    }();
    return lang;
}

// Each value selects one rule format in formatOf and one set of valid cells in validRule.
enum class Editor { Pdo, SdoClient, SdoServer, DeviceNet };

RuleFileFormat formatOf(Editor e)
{
    switch (e) {
    case Editor::Pdo: return pdoRuleFormat();
    case Editor::SdoClient: return sdoClientRuleFormat();
    case Editor::SdoServer: return sdoServerRuleFormat();
    case Editor::DeviceNet: return deviceNetRuleFormat();
    }
    // Reached only for a value outside the four enumerators, and then gives a default-constructed
    // format.
    return {};
}

using Cells = std::vector<std::pair<const char*, const char*>>;

// A rule that passes every check of its table; row gives a sub-index of its own, so that
// valid server rows never repeat one another.
Cells validRule(Editor e, int table, int row)
{
    // Picked as row % 9, so rows 1 to 8 get "1" to "8" and row 9 wraps to "0"; within one server
    // table the first eight rows never share a SubIndex.
    static const char* const kSubs[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    switch (e) {
    case Editor::Pdo:
        // Table 0 is the receive table, with TimeOut and Dimension 2 (so Address_B1 and Address_B2
        // are both filled); table 1 is the transmit table, with Send_Time and Dimension 1 (so only
        // Address_B1 is filled).
        return table == 0 ? Cells{{"COB-ID", "0x181"},
                                  {"Dimension", "2"},
                                  {"Address_B1", "0"},
                                  {"Address_B2", "1"},
                                  {"TimeOut", "0"}}
                          : Cells{{"COB-ID", "0x201"},
                                  {"Dimension", "1"},
                                  {"Address_B1", "0"},
                                  {"Send_Time", "0"}};
    // Both client tables get the same cells; Poll_Time is 1 because the read table rejects 0 while
    // the write table accepts it.
    case Editor::SdoClient:
        return {{"Device_ID", "1"}, {"Index", "0x2000"}, {"SubIndex", "0"},
                {"NByte", "1"},     {"Poll_Time", "1"},  {"Address_B1", "0"}};
    // The two tables use different indexes, 0x2000 and 0x2100, so a valid rule in one table never
    // repeats a valid rule in the other.
    case Editor::SdoServer:
        return {{"Index", table == 0 ? "0x2000" : "0x2100"},
                {"SubIndex", kSubs[row % 9]},
                {"NByte", "1"},
                {"Address_B1", "0"}};
    // Every row gets the same ID, which the DeviceNetSameIdTwicePasses case expects to pass.
    case Editor::DeviceNet: return {{"ID", "1"}, {"NB_IN", "0"}, {"NB_OUT", "0"}};
    }
    return {};
}

// Looks up each cell's column by its attribute name and writes the text into the given row;
// columns not named keep their text, so applying cells over a valid rule changes only those cells.
void apply(RuleTable& t, int row, const Cells& cells)
{
    // Attribute names go in as Latin-1 and cell text as UTF-8.
    for (const auto& [attribute, text] : cells)
        t.setCell(t.format().col(QString::fromLatin1(attribute)), row, QString::fromUtf8(text));
}

// One table-driven case: the table and row where its cells are written, and the single message the
// check should produce.
struct CheckCase {
    const char* name;
    Editor editor;
    // Index into file.tables, 0 or 1; for table 1 the test also fills two valid rules in table 0.
    int table;
    int row;  // the rows above hold valid rules, and so does this one before cells
    Cells cells;
    const char* expected;  // "" when every rule passes
};

// The expected messages count rows from 1, as apply numbers them. The cases expect that "$" reads
// as hex like "0x", that leading blanks are accepted but a trailing one fails, and that a blank
// PDO COB-ID ends the list. For example, COB-ID 2047 (0x7FF) passes and 2048 fails. In
// ServerRepeatAcrossTablesNamesBothRows, table 0 rows 1 and 2 hold (0x2000,"1") and (0x2000,"2"),
// so setting table 1 row 2 to (0x2000,"2") repeats table 0 row 2.
const CheckCase kCheckCases[] = {
    // PDOs
    {"PdoDimensionTwoIgnoresAddB3ToB8",
     Editor::Pdo,
     0,
     1,
     {{"Address_B3", "abc"}, {"Address_B8", "99999"}},
     ""},
    {"PdoCobId0x7FFPasses", Editor::Pdo, 0, 1, {{"COB-ID", "0x7FF"}}, ""},
    {"PdoCobId2047Passes", Editor::Pdo, 1, 1, {{"COB-ID", "2047"}}, ""},
    {"PdoCobId2048Fails",
     Editor::Pdo,
     0,
     1,
     {{"COB-ID", "2048"}},
     "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
    {"PdoCobIdMinusOneFails",
     Editor::Pdo,
     1,
     2,
     {{"COB-ID", "-1"}},
     "Error row 2!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
    {"PdoCobIdTextFails",
     Editor::Pdo,
     0,
     1,
     {{"COB-ID", "abc"}},
     "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
    {"PdoDimensionNineFails",
     Editor::Pdo,
     0,
     1,
     {{"Dimension", "9"}},
     "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
    {"PdoDimensionZeroFails",
     Editor::Pdo,
     1,
     1,
     {{"Dimension", "0"}},
     "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
    {"PdoAddress1500InRowThreeGivesTheBound",
     Editor::Pdo,
     0,
     3,
     {{"Address_B1", "1500"}},
     "Error row 3!! [Receive PDO] Address Byte1 must be between 0 and 1499"},
    {"PdoEighthByteCheckedAtDimensionEight",
     Editor::Pdo,
     1,
     1,
     {{"Dimension", "8"},
      {"Address_B2", "1"},
      {"Address_B3", "2"},
      {"Address_B4", "3"},
      {"Address_B5", "4"},
      {"Address_B6", "5"},
      {"Address_B7", "1499"},
      {"Address_B8", ""}},
     "Error row 1!! [Transmit PDO] Address Byte8 must be between 0 and 1499"},
    {"PdoTimeOut65535Passes", Editor::Pdo, 0, 1, {{"TimeOut", "65535"}}, ""},
    {"PdoTimeOut65536Fails",
     Editor::Pdo,
     0,
     1,
     {{"TimeOut", "65536"}},
     "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
    {"PdoSendTimeTopPasses", Editor::Pdo, 1, 1, {{"Send_Time", "100000000"}}, ""},
    {"PdoSendTimePastTopFails",
     Editor::Pdo,
     1,
     1,
     {{"Send_Time", "100000001"}},
     "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
    {"PdoBlankCobIdEndsTheList", Editor::Pdo, 1, 1, {{"COB-ID", "  "}, {"Dimension", "99"}}, ""},
    {"PdoLeadingBlanksAndDollarRead", Editor::Pdo, 0, 1, {{"COB-ID", " $7FF"}}, ""},
    {"PdoTrailingBlankFails",
     Editor::Pdo,
     0,
     1,
     {{"TimeOut", "7 "}},
     "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
    // SDO client
    {"ClientIndex0x1000Passes", Editor::SdoClient, 0, 1, {{"Index", "0x1000"}}, ""},
    {"ClientIndexDollarFFFFPasses", Editor::SdoClient, 1, 1, {{"Index", "$FFFF"}}, ""},
    {"ClientIndex4095Fails",
     Editor::SdoClient,
     0,
     1,
     {{"Index", "4095"}},
     "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
    {"ClientIndex0x10000Fails",
     Editor::SdoClient,
     1,
     2,
     {{"Index", "0x10000"}},
     "Error row 2!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
    {"ClientReadPollTimeZeroFails",
     Editor::SdoClient,
     0,
     1,
     {{"Poll_Time", "0"}},
     "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
    {"ClientWritePollTimeZeroPasses", Editor::SdoClient, 1, 1, {{"Poll_Time", "0"}}, ""},
    {"ClientNByteTwoIgnoresAddByte3And4",
     Editor::SdoClient,
     0,
     1,
     {{"NByte", "2"}, {"Address_B2", "1"}, {"Address_B3", "x"}, {"Address_B4", "-5"}},
     ""},
    {"ClientNByteTwoChecksAddByte2",
     Editor::SdoClient,
     0,
     1,
     {{"NByte", "2"}},
     "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499"},
    {"ClientNByteThreeFails",
     Editor::SdoClient,
     1,
     1,
     {{"NByte", "3"}},
     "Error row 1!! [SDO Write] N Byte must be 1 or 2 or 4"},
    {"ClientNByteFourChecksAddByte4",
     Editor::SdoClient,
     1,
     1,
     {{"NByte", "0x4"}, {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "1500"}},
     "Error row 1!! [SDO Write] Address Byte4 must be between 0 and 1499"},
    {"ClientDevice0Fails",
     Editor::SdoClient,
     0,
     1,
     {{"Device_ID", "0"}},
     "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
    {"ClientDevice128Fails",
     Editor::SdoClient,
     1,
     1,
     {{"Device_ID", "128"}},
     "Error row 1!! [SDO Write] Device ID must be between 1 and 127"},
    {"ClientDevice127Passes", Editor::SdoClient, 0, 1, {{"Device_ID", "127"}}, ""},
    {"ClientSubIndex256Fails",
     Editor::SdoClient,
     0,
     1,
     {{"SubIndex", "256"}},
     "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
    // SDO server
    {"ServerIndex0x2000Passes", Editor::SdoServer, 0, 1, {{"Index", "0x2000"}}, ""},
    {"ServerIndex0x5FFFPasses", Editor::SdoServer, 1, 1, {{"Index", "0x5FFF"}}, ""},
    {"ServerIndex0x1FFFFails",
     Editor::SdoServer,
     0,
     1,
     {{"Index", "0x1FFF"}},
     "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
    {"ServerIndex0x6000Fails",
     Editor::SdoServer,
     1,
     1,
     {{"Index", "0x6000"}},
     "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
    {"ServerNByteOneIgnoresAddByte2To4",
     Editor::SdoServer,
     0,
     1,
     {{"Address_B2", "x"}, {"Address_B3", "9999"}, {"Address_B4", ""}},
     ""},
    {"ServerNByteFourChecksAddByte3",
     Editor::SdoServer,
     0,
     1,
     {{"NByte", "4"}, {"Address_B2", "1"}, {"Address_B3", "1500"}},
     "Error row 1!! [SDO in Read] Address Byte3 must be between 0 and 1499"},
    {"ServerSameIndexOtherSubIndexPasses", Editor::SdoServer, 0, 2, {{"SubIndex", "7"}}, ""},
    {"ServerRepeatWithinATableNamesBothRows",
     Editor::SdoServer,
     0,
     3,
     {{"Index", "8192"}, {"SubIndex", "0x1"}},
     "Error row 3!! [SDO in Read] Index and SubIndex already used in the row 1 of the table SDO "
     "in Read"},
    {"ServerRepeatAcrossTablesNamesBothRows",
     Editor::SdoServer,
     1,
     2,
     {{"Index", "0x2000"}, {"SubIndex", "2"}},
     "Error row 2!! [SDO in Write] Index and SubIndex already used in the row 2 of the table SDO "
     "in Read"},
    // DeviceNet slaves
    {"DeviceNetBlankIdIsASlaveAndFails",
     Editor::DeviceNet,
     0,
     1,
     {{"ID", "  "}},
     "Error in row 1!! ID must be 0 or 63"},
    {"DeviceNetSameIdTwicePasses", Editor::DeviceNet, 0, 3, {{"ID", "1"}}, ""},
    {"DeviceNetHexIdsPass", Editor::DeviceNet, 0, 2, {{"ID", "$3F"}}, ""},
    {"DeviceNetRow64IsChecked",
     Editor::DeviceNet,
     0,
     64,
     {{"ID", "64"}},
     "Error in row 64!! ID must be 0 or 63"},
    {"DeviceNetEmptyByteInFails",
     Editor::DeviceNet,
     0,
     1,
     {{"NB_IN", ""}},
     "Error in row 1!! Number Byte IN must be 0 or 65535"},
    {"DeviceNetByteOut65536Fails",
     Editor::DeviceNet,
     0,
     2,
     {{"NB_OUT", "65536"}},
     "Error in row 2!! Number Byte OUT must be 0 or 65535"},
};

// Holds no state of its own; each case builds its own RuleFile.
class CANopenChecks : public ::testing::TestWithParam<CheckCase> {};

// Fills every row up to c.row with valid rules, then overwrites c.row with the case's cells, so
// any fault found can only come from that row.
TEST_P(CANopenChecks, FirstFaultAndItsMessage)
{
    const CheckCase& c = GetParam();
    RuleFile file(formatOf(c.editor));
    // The first table holds two valid rules while the second is checked.
    if (c.table == 1)
        for (int r = 1; r <= 2; ++r)
            apply(file.tables[0], r, validRule(c.editor, 0, r));
    // The int in the case is cast to std::size_t to index the tables.
    RuleTable& t = file.tables[std::size_t(c.table)];
    // Row c.row is filled with a valid rule too, so cells the case leaves out still pass their
    // checks.
    for (int r = 1; r <= c.row; ++r)
        apply(t, r, validRule(c.editor, c.table, r));
    // Written last, so these cells override the valid rule just placed in this row.
    apply(t, c.row, c.cells);
    // Converted to std::string so EXPECT_EQ compares text, not pointers; a case that passes
    // expects the empty string.
    EXPECT_EQ(ruleFaultMessage(Controllo_dati(file), file.format, english()).toStdString(),
              c.expected);
}

// Runs TEST_P once per entry of kCheckCases, with instances named by test::CaseName.
INSTANTIATE_TEST_SUITE_P(Rows, CANopenChecks, ::testing::ValuesIn(kCheckCases), test::CaseName());

// Row 2 is left empty, so row 3 lies below the first empty ID.
TEST(DeviceNetSlaves, ARowBelowTheFirstEmptyIdIsNeitherCheckedNorSaved)
{
    RuleFile file(deviceNetRuleFormat());
    RuleTable& t = file.tables[0];
    apply(t, 1, validRule(Editor::DeviceNet, 0, 1));
    // Both cells here fail their checks when a row is checked: the ID is 99 and NB_IN is not a
    // number.
    apply(t, 3, {{"ID", "99"}, {"NB_IN", "x"}});
    // Passes only because row 3 is skipped.
    EXPECT_TRUE(Controllo_dati(file).ok());
    const QByteArray bytes = ruleFileBytes(file);
    EXPECT_TRUE(bytes.startsWith("<DNET_Net>")) << bytes.toStdString();
    // Exactly one row element is written, the rule in row 1.
    EXPECT_EQ(bytes.count("<row "), 1);
    // The ID 99 from row 3 appears nowhere in the output, so that row was not saved.
    EXPECT_FALSE(bytes.contains("99"));
}

}  // namespace
}  // namespace zfw
