// The Modbus master, CAN frame and DMX tables without their windows: the first failing check
// and its exact message, and what a file's missing or odd values load as.

#include "editors/fieldbus/core/UCANRuleFormat.h"
#include "editors/fieldbus/core/UDMXRuleFormat.h"
#include "editors/fieldbus/core/UModbusRuleFormat.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include "common/UComon.h"
#include "common/ULanguage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zfw {
namespace {

// Cells by attribute, so that a case reads as the file would.
using Cells = std::vector<std::pair<const char*, const char*>>;

// Built once, on the first call, by the initializing lambda of a function-local static. After
// that, every test of this file shares it as a read-only reference.
const ProgramState& english()
{
    static const ProgramState lang = [] {
        ProgramState s;
        Fill_Default_Language(s);
        return s;
    }();
    return lang;
}

// Finds each column from its attribute name through the table's format, so a case names its cells
// as the file would. Pairs are written in order, so a later pair for the same attribute overwrites
// an earlier one.
void apply(RuleTable& t, int row, const Cells& cells)
{
    for (const auto& [attribute, text] : cells)
        t.setCell(t.format().col(QString::fromLatin1(attribute)), row, QString::fromUtf8(text));
}

// A valid rule of each table, to stand in the rows above the one a case fills.
const Cells kModbusReadRule = {{"Enable", "Y"},   {"Slave_ID", "1"}, {"Type", "Holding Register"},
                               {"Address", "0"},  {"NPoint", "10"},  {"PollTime", "1000"},
                               {"MaxError", "0"}, {"Position", "0"}, {"Bit", "0"}};
// A valid write rule: a coil rule of 8 points from bit 0, which fills exactly one byte at Position
// 0. Its PollTime of 0 passes for writes, while the same value fails the read table's range of 1
// to 100000000.
const Cells kModbusWriteRule = {{"Enable", "Y"},   {"Slave_ID", "1"}, {"Type", "Coil Status"},
                                {"Address", "0"},  {"NPoint", "8"},   {"PollTime", "0"},
                                {"MaxError", "0"}, {"Position", "0"}, {"Bit", "0"}};
// Appended to either Modbus rule for the TCP master, whose rows also carry the slave's address and
// port.
const Cells kTcpSlave = {{"IP_Address", "192.168.1.125"}, {"Port", "502"}};
// A frame of Dim 1, so only Byte1 is checked, with a TimeOut of 0 at the low end of its range.
const Cells kCanReceiveFrame = {{"Enable", "Y"}, {"COBID", "1"},   {"CAN_Type", "2.0A (11 bits)"},
                                {"Dim", "1"},    {"TimeOut", "0"}, {"Byte1", "None"}};
// A frame not sent on a timer, so its empty Time is accepted, as CanTransmitNotOnATimerNeedsNoTime
// also shows.
const Cells kCanTransmitFrame = {
    {"Enable", "Y"},  {"COBID", "1"},    {"CAN_Type", "2.0A (11 bits)"},
    {"Dim", "1"},     {"OnChange", "N"}, {"OnCMD", "N"},
    {"OnTimer", "N"}, {"Time", ""},      {"Byte1", "None"}};

// Picks the format under test. The two Modbus editors have a read table 0 and a write table 1, and
// the others are checked in table 0.
enum class Editor { ModbusRtu, ModbusTcp, CanReceive, CanTransmit, Dmx };

// Builds a fresh format on each call. The DMX format is made for 24 channels, so row 24 is its
// last channel and DmxEmpty fails there.
RuleFileFormat formatOf(Editor e)
{
    switch (e) {
    case Editor::ModbusRtu: return modbusRtuRuleFormat();
    case Editor::ModbusTcp: return modbusTcpRuleFormat();
    case Editor::CanReceive: return canReceiveRuleFormat();
    case Editor::CanTransmit: return canTransmitRuleFormat();
    case Editor::Dmx: return dmxRuleFormat(24);
    }
    return {};
}

// Returns the rule used for every row up to the case's row. table matters only for Modbus, where 0
// gives the read rule and 1 the write rule, and the TCP editor extends either with kTcpSlave. A
// DMX channel needs only its default value.
Cells validRule(Editor e, int table)
{
    if (e == Editor::CanReceive)
        return kCanReceiveFrame;
    if (e == Editor::CanTransmit)
        return kCanTransmitFrame;
    if (e == Editor::Dmx)
        return {{"Default_Value", "0"}};
    Cells rule = table == 0 ? kModbusReadRule : kModbusWriteRule;
    if (e == Editor::ModbusTcp)
        rule.insert(rule.end(), kTcpSlave.begin(), kTcpSlave.end());
    return rule;
}

// cells overwrite only the named attributes of the row, so every attribute a case leaves out keeps
// its valid value.
struct CheckCase {
    const char* name;
    Editor editor;
    int table;
    int row;  // the rows above hold valid rules
    Cells cells;
    const char* expected;  // "" when every rule passes
};

// Worked numbers follow. A register read at Position 1400 with 50 points ends at 1400 + 2 x 50 - 1
// = 1499, and with 51 points at 1500, past the last byte. A coil read at 1499 of 8 points ends at
// 1499 + (8 + 0 - 1) div 8 = 1499 from bit 0, and at 1499 + (8 + 1 - 1) div 8 = 1500 from bit 1. A
// register write of 1 point at 1499 ends at 1499 + 2 - 1 = 1500. CAN byte bounds differ: 1999 for
// received frames and 3399 for transmitted ones.
const CheckCase kCheckCases[] = {
    // The end byte of a register rule is Position + 2 x NPoint - 1.
    {"RtuRegisterReadEndsAt1499",
     Editor::ModbusRtu,
     0,
     1,
     {{"Position", "1400"}, {"NPoint", "50"}},
     ""},
    {"RtuRegisterReadEndsAt1500",
     Editor::ModbusRtu,
     0,
     1,
     {{"Position", "1400"}, {"NPoint", "51"}},
     "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    // The end byte of a status rule is Position + (NPoint + Start Bit - 1) div 8.
    {"RtuCoilReadAt1499FromBit0",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "Coil Status"}, {"Position", "1499"}, {"NPoint", "8"}, {"Bit", "0"}},
     ""},
    {"RtuCoilReadAt1499FromBit1",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "Coil Status"}, {"Position", "1499"}, {"NPoint", "8"}, {"Bit", "1"}},
     "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    {"RtuStartBitThatIsNoNumberCountsAsZero",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "Input Status"}, {"Position", "1499"}, {"NPoint", "8"}, {"Bit", "x"}},
     ""},
    {"RtuStatusRuleWithoutStartBit",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "Input Status"}, {"Bit", ""}},
     "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
    {"RtuRegisterRuleWithoutStartBit", Editor::ModbusRtu, 0, 1, {{"Bit", ""}}, ""},
    {"RtuRegisterNPointBoundFollowsTheText",
     Editor::ModbusRtu,
     0,
     4,
     {{"NPoint", "126"}},
     "Error row 4!! [Modbus Read] NPoint must be between 1 and 125"},
    {"RtuPositionBoundFollowsTheText",
     Editor::ModbusRtu,
     0,
     1,
     {{"Position", "1500"}},
     "Error row 1!! [Modbus Read] Position must be between 0 and 1499"},
    {"RtuStatusTypeInLowerCase",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "coil status"}, {"NPoint", "2000"}},
     ""},
    {"RtuStatusNPointBound",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", " Input Status "}, {"NPoint", "2001"}},
     "Error row 1!! [Modbus Read] NPoint must be between 1 and 2000"},
    {"RtuTypeOfBlanksIsARegisterRule",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", "  "}, {"NPoint", "126"}},
     "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
    {"RtuEmptyType",
     Editor::ModbusRtu,
     0,
     1,
     {{"Type", ""}},
     "Error row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register "
     "or Input Register"},
    {"RtuSlaveId248",
     Editor::ModbusRtu,
     0,
     1,
     {{"Slave_ID", "248"}},
     "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
    {"RtuReadPollTimeZero",
     Editor::ModbusRtu,
     0,
     1,
     {{"PollTime", "0"}},
     "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
    {"RtuWritePollTimeZero", Editor::ModbusRtu, 1, 1, {{"PollTime", "0"}}, ""},
    {"RtuWriteCoilNPointBound",
     Editor::ModbusRtu,
     1,
     2,
     {{"NPoint", "1969"}},
     "Error row 2!! [Modbus Write] NPoint must be between 1 and 1968"},
    {"RtuWriteRegisterNPointBound",
     Editor::ModbusRtu,
     1,
     1,
     {{"Type", "Holding Register"}, {"NPoint", "124"}},
     "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
    {"RtuWriteRegisterEndsAt1500",
     Editor::ModbusRtu,
     1,
     1,
     {{"Type", "Holding Register"}, {"Position", "1499"}, {"NPoint", "1"}},
     "Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
    {"RtuWriteMaxErrorNoNumber",
     Editor::ModbusRtu,
     1,
     1,
     {{"MaxError", "7 "}},
     "Error row 1!! [Modbus Write] Max Error must be between 0 and 100000000"},
    {"RtuDisabledRuleIsNotChecked",
     Editor::ModbusRtu,
     0,
     1,
     {{"Enable", "y"}, {"Slave_ID", "0"}},
     ""},
    // A write rule is a status rule only for coils: Input Status, which only the read table
    // offers, is a register rule there, and a coil rule packs its points from Start Bit on.
    {"RtuWriteInputStatusIsARegisterRule",
     Editor::ModbusRtu,
     1,
     1,
     {{"Type", "Input Status"}, {"NPoint", "124"}},
     "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
    {"RtuWriteCoilWithoutStartBit",
     Editor::ModbusRtu,
     1,
     1,
     {{"Bit", ""}},
     "Error row 1!! [Modbus Write] Bit must be between 0 and 7"},
    {"RtuWriteCoilAt1499FromBit1",
     Editor::ModbusRtu,
     1,
     1,
     {{"Position", "1499"}, {"NPoint", "8"}, {"Bit", "1"}},
     "Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
    // Each check names its own table and bound.
    {"RtuReadAddress65536",
     Editor::ModbusRtu,
     0,
     1,
     {{"Address", "65536"}},
     "Error row 1!! [Modbus Read] Address must be between 0 and 65535"},
    {"RtuReadMaxErrorAboveItsBound",
     Editor::ModbusRtu,
     0,
     1,
     {{"MaxError", "100000001"}},
     "Error row 1!! [Modbus Read] Max Error must be between 0 and 100000000"},
    {"RtuWriteSlaveId0",
     Editor::ModbusRtu,
     1,
     1,
     {{"Slave_ID", "0"}},
     "Error row 1!! [Modbus Write] Slave ID must be between 1 and 247"},
    {"RtuWriteEmptyType",
     Editor::ModbusRtu,
     1,
     1,
     {{"Type", ""}},
     "Error row 1!! [Modbus Write] Type must be Coil Status or Holding Register"},
    {"RtuWriteAddressBelowZero",
     Editor::ModbusRtu,
     1,
     1,
     {{"Address", "-1"}},
     "Error row 1!! [Modbus Write] Address must be between 0 and 65535"},
    {"RtuWritePollTimeAboveItsBound",
     Editor::ModbusRtu,
     1,
     1,
     {{"PollTime", "100000001"}},
     "Error row 1!! [Modbus Write] Poll Time must be between 0 and 100000000"},
    {"RtuWritePositionBoundFollowsTheText",
     Editor::ModbusRtu,
     1,
     3,
     {{"Position", "1500"}},
     "Error row 3!! [Modbus Write] Position must be between 0 and 1499"},
    // The TCP master checks the slave's address as the address reader does, untrimmed.
    {"TcpAddressPasses", Editor::ModbusTcp, 0, 1, {{"IP_Address", "192.168.1.125"}}, ""},
    {"TcpAddressWithATrailingBlank",
     Editor::ModbusTcp,
     0,
     1,
     {{"IP_Address", "192.168.1.125 "}},
     "Error row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. "
     "192.168.1.125)"},
    {"TcpAddressOfFiveParts",
     Editor::ModbusTcp,
     1,
     1,
     {{"IP_Address", "192.168.1.125.7"}},
     "Error row 1!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. "
     "192.168.1.125)"},
    {"TcpAddressOfThreeParts",
     Editor::ModbusTcp,
     0,
     1,
     {{"IP_Address", "192.168.1"}},
     "Error row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. "
     "192.168.1.125)"},
    {"TcpAddressPartAbove255",
     Editor::ModbusTcp,
     0,
     1,
     {{"IP_Address", "192.168.256.1"}},
     "Error row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. "
     "192.168.1.125)"},
    {"TcpAddressOfBlanksEndsTheRuleList",
     Editor::ModbusTcp,
     0,
     2,
     {{"IP_Address", "   "}, {"Slave_ID", "0"}},
     ""},
    {"TcpPortZeroAnd65535", Editor::ModbusTcp, 0, 2, {{"Port", "65535"}}, ""},
    {"TcpPort65536",
     Editor::ModbusTcp,
     0,
     1,
     {{"Port", "65536"}},
     "Error row 1!! [Modbus Read] Port must be between 0 and 65535"},
    {"TcpReadPollTimeZero",
     Editor::ModbusTcp,
     0,
     1,
     {{"PollTime", "0"}},
     "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
    {"TcpRegisterReadEndsAt1500",
     Editor::ModbusTcp,
     0,
     3,
     {{"Position", "1400"}, {"NPoint", "51"}},
     "Error row 3!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    {"TcpWriteStatusRuleWithoutStartBit",
     Editor::ModbusTcp,
     1,
     1,
     {{"Bit", ""}},
     "Error row 1!! [Modbus Write] Bit must be between 0 and 7"},
    // The identifier's range follows the frame's own Type.
    {"CanCobId2047On11Bits", Editor::CanReceive, 0, 1, {{"COBID", "2047"}}, ""},
    {"CanCobId2048On11Bits",
     Editor::CanReceive,
     0,
     1,
     {{"COBID", "2048"}},
     "Error row 1!! CobID must be between 0 and 2047"},
    {"CanTypeIsTrimmedBeforeItIsCompared",
     Editor::CanReceive,
     0,
     1,
     {{"CAN_Type", " 2.0A (11 bits) "}, {"COBID", "0x800"}},
     "Error row 1!! CobID must be between 0 and 2047"},
    {"CanCobId2048On29Bits",
     Editor::CanReceive,
     0,
     1,
     {{"CAN_Type", "2.0B (29 bits)"}, {"COBID", "2048"}},
     ""},
    {"CanCobIdLargestOn29Bits",
     Editor::CanReceive,
     0,
     1,
     {{"CAN_Type", "2.0B (29 bits)"}, {"COBID", "0x1FFFFFFF"}},
     ""},
    {"CanCobIdAbove29Bits",
     Editor::CanReceive,
     0,
     2,
     {{"CAN_Type", "2.0B (29 bits)"}, {"COBID", "0x20000000"}},
     "Error row 2!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
    {"CanBlankTypeIs29Bits", Editor::CanReceive, 0, 1, {{"CAN_Type", ""}, {"COBID", "$7FFF"}}, ""},
    {"CanLowerCaseYEnables",
     Editor::CanReceive,
     0,
     1,
     {{"Enable", " y"}, {"COBID", "5000"}},
     "Error row 1!! CobID must be between 0 and 2047"},
    {"CanDimensionZero",
     Editor::CanReceive,
     0,
     1,
     {{"Dim", "0"}},
     "Error row 1!! Dimension must be between 1 and 8"},
    {"CanDimensionNine",
     Editor::CanReceive,
     0,
     1,
     {{"Dim", "9"}},
     "Error row 1!! Dimension must be between 1 and 8"},
    // The checks of a frame stop at the first that fails, in their order.
    {"CanTimeOutBeforeBytes",
     Editor::CanReceive,
     0,
     1,
     {{"TimeOut", "-1"}, {"Byte1", "x"}},
     "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
    {"CanTransmitTimeBeforeBytes",
     Editor::CanTransmit,
     0,
     1,
     {{"OnTimer", "Y"}, {"Time", "x"}, {"Byte1", "x"}},
     "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
    {"CanEmptyTimeOut",
     Editor::CanReceive,
     0,
     1,
     {{"TimeOut", ""}},
     "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
    // Only the bytes the frame carries are checked.
    {"CanByteBeyondTheFrame", Editor::CanReceive, 0, 1, {{"Dim", "2"}, {"Byte3", "5000"}}, ""},
    {"CanByteWithinTheFrame",
     Editor::CanReceive,
     0,
     1,
     {{"Dim", "3"}, {"Byte3", "5000"}},
     "Error row 1!! Byte3 must be between 0 and 1999 or None"},
    {"CanBytesNoneBlankAndLargest",
     Editor::CanReceive,
     0,
     1,
     {{"Dim", "3"}, {"Byte1", " None "}, {"Byte2", ""}, {"Byte3", "1999"}},
     ""},
    {"CanByteNoneIsComparedExactly",
     Editor::CanReceive,
     0,
     1,
     {{"Byte1", "none"}},
     "Error row 1!! Byte1 must be between 0 and 1999 or None"},
    {"CanByteAboveTheArea",
     Editor::CanReceive,
     0,
     1,
     {{"Dim", "2"}, {"Byte2", "2000"}},
     "Error row 1!! Byte2 must be between 0 and 1999 or None"},
    {"CanByteNegative",
     Editor::CanReceive,
     0,
     1,
     {{"Byte1", "-1"}},
     "Error row 1!! Byte1 must be between 0 and 1999 or None"},
    {"CanTransmitNotOnATimerNeedsNoTime",
     Editor::CanTransmit,
     0,
     1,
     {{"OnTimer", "N"}, {"Time", ""}},
     ""},
    {"CanTransmitOnATimerNeedsATime",
     Editor::CanTransmit,
     0,
     1,
     {{"OnTimer", "Y"}, {"Time", ""}},
     "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
    {"CanTransmitLowerCaseOnTimer",
     Editor::CanTransmit,
     0,
     1,
     {{"OnTimer", "y"}, {"Time", "100000001"}},
     "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
    {"CanTransmitLastByteLargest",
     Editor::CanTransmit,
     0,
     1,
     {{"Dim", "8"}, {"Byte8", "3399"}},
     ""},
    {"CanTransmitLastByteAboveTheArea",
     Editor::CanTransmit,
     0,
     3,
     {{"Dim", "8"}, {"Byte8", "3400"}},
     "Error row 3!! Byte8 must be between 0 and 3399 or None"},
    {"CanTransmitCobIdOn11Bits",
     Editor::CanTransmit,
     0,
     1,
     {{"COBID", "0x800"}},
     "Error row 1!! CobID must be between 0 and 2047"},
    // Every channel is checked; the row in the message is the channel.
    {"DmxHexadecimal", Editor::Dmx, 0, 1, {{"Default_Value", "0xFF"}}, ""},
    {"DmxAbove255",
     Editor::Dmx,
     0,
     7,
     {{"Default_Value", "256"}},
     "Error row 7!! Default Value must be between 0 and 255"},
    {"DmxEmpty",
     Editor::Dmx,
     0,
     24,
     {{"Default_Value", ""}},
     "Error row 24!! Default Value must be between 0 and 255"},
    {"DmxNegative",
     Editor::Dmx,
     0,
     1,
     {{"Default_Value", "-1"}},
     "Error row 1!! Default Value must be between 0 and 255"},
    // A blank before the number is skipped as every integer text of the program does.
    {"DmxBlankBeforeTheNumber", Editor::Dmx, 0, 1, {{"Default_Value", " 5"}}, ""},
    {"DmxBlankAfterTheNumber",
     Editor::Dmx,
     0,
     1,
     {{"Default_Value", "5 "}},
     "Error row 1!! Default Value must be between 0 and 255"},
};

// Lets gtest print a CheckCase by its name in failure output rather than as raw bytes; ChannelCase
// gets the same below.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Parameterized fixture with nothing of its own; each instance reads one CheckCase.
class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FirstFaultAndItsExactMessage)
{
    const CheckCase& c = GetParam();
    RuleFile file(formatOf(c.editor));
    // c.table indexes the file's tables directly, so 1 names the Modbus write table.
    RuleTable& table = file.tables[std::size_t(c.table)];
    // Fills rows 1 through c.row, the case's own row included, so every row above it holds a valid
    // rule and cannot be the first fault.
    for (int r = 1; r <= c.row; ++r)
        apply(table, r, validRule(c.editor, c.table));
    // Applied after the valid rule, so the case's values replace it only where named.
    apply(table, c.row, c.cells);
    // The first fault of the whole file, over every table it holds.
    const RuleFault fault = Controllo_dati(file);
    EXPECT_EQ(ruleFaultMessage(fault, file.format, english()).toStdString(),
              std::string(c.expected));
    // The table index is compared only for a fault; a passing case is judged by its empty message
    // alone.
    if (!fault.ok()) {
        EXPECT_EQ(fault.table, c.table);
    }
}

// ValuesIn runs the test once for each entry of kCheckCases, with test::CaseName as the generator
// of the instance names.
INSTANTIATE_TEST_SUITE_P(Cases, Checks, ::testing::ValuesIn(kCheckCases), test::CaseName());

// What a file loads as

RuleLoadReport load(RuleFile& file, const QByteArray& xml)
{
    // Parses the bytes under the name test.xml and loads the parsed document into file. The
    // returned report lists what was missing.
    return loadRuleFile(file, parseProjectXml(xml, QStringLiteral("test.xml")));
}

TEST(ModbusFile, TopicIndexIsReadButWrittenEmptyBySerialAndMinusOneByTcpMaster)
{
    // The row gives no Enable, Swap or SwapWord, so the checks below show what those load as. Its
    // Index_Topic is 5.
    const QByteArray rowAttrs =
        R"(Slave_ID="1" Type="Coil Status" Address="0" NPoint="1" PollTime="1" MaxError="0" )"
        R"(Position="0" Bit="0" Index_Topic="5" Mnemonic="m")";
    RuleFile rtu(modbusRtuRuleFormat());
    // The read row carries every value the loader reports as missing when absent.
    ASSERT_TRUE(load(rtu, "<EtherNetIP_to_Modbus><Modbus_Read><row " + rowAttrs
                              + "/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>")
                    .missingValues.isEmpty());
    const RuleTable& read = rtu.tables[0];
    // No topic list: the index names no topic and the cell is empty, but the index is kept.
    EXPECT_EQ(read.text(u"Index_Topic", 1), QString());
    // The row keeps the index read from the file even though its cell shows nothing.
    EXPECT_EQ(read.rowObject(1).toInt(), 5);
    // Enable and Swap were absent and load as Y and N.
    EXPECT_EQ(read.text(u"Enable", 1), QStringLiteral("Y"));
    EXPECT_EQ(read.text(u"Swap", 1), QStringLiteral("N"));
    // Saving writes an empty Index_Topic for the serial master, next to the defaulted SwapWord.
    EXPECT_TRUE(ruleFileBytes(rtu).contains(R"(SwapWord="N" Index_Topic="" Mnemonic="m")"));

    RuleFile tcp(modbusTcpRuleFormat());
    load(tcp, R"(<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row IP_Address="1.2.3.4" )"
              R"(Port="502" )"
                  + rowAttrs
                  + "/></Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>");
    // The TCP master, loading the same row attributes, writes -1 instead.
    EXPECT_TRUE(ruleFileBytes(tcp).contains(R"(SwapWord="N" Index_Topic="-1" Mnemonic="m")"));

    // With a topic list the index shows its topic and a topic is written as its index.
    RuleFile listed(modbusTcpRuleFormat({"a", "b", "c", "d", "e", "f"}));
    load(listed, R"(<R><Modbus_Read><row IP_Address="1.2.3.4" Port="502" )" + rowAttrs
                     + "/></Modbus_Read><Modbus_Write/></R>");
    // Index 5 counts from 0, so it shows the sixth topic, f.
    EXPECT_EQ(listed.tables[0].text(u"Index_Topic", 1), QStringLiteral("f"));
    // Saving turns the shown topic back into its index, 5.
    EXPECT_TRUE(ruleFileBytes(listed).contains(R"(Index_Topic="5")"));
}

TEST(ModbusFile, RequiredValuesMissingAreReportedAndGuardedOnesTakeTheirDefault)
{
    RuleFile rtu(modbusRtuRuleFormat());
    // The read row lacks Slave_ID; the write row has Slave_ID but lacks Enable, OnCMD and
    // SwapWord.
    const RuleLoadReport report = load(
        rtu, R"(<EtherNetIP_to_Modbus><Modbus_Read><row Enable="N" Type="Coil Status" )"
             R"(Address="0" NPoint="1" PollTime="1" MaxError="0" Position="0" Bit="0" )"
             R"(Mnemonic=""/></Modbus_Read><Modbus_Write><row Slave_ID="2" Type="Coil Status" )"
             R"(Address="0" NPoint="1" PollTime="1" MaxError="0" Position="0" Bit="0" )"
             R"(Mnemonic="" OnChange="Y"/></Modbus_Write></EtherNetIP_to_Modbus>)");
    // Exactly one value is reported: the read table's Slave_ID, even though that rule is disabled
    // with Enable N.
    ASSERT_EQ(report.missingValues.size(), 1);
    EXPECT_EQ(report.missingValues[0].table, 0);
    EXPECT_EQ(report.missingValues[0].attribute, QStringLiteral("Slave_ID"));
    // Both tables are present in the file, so none is reported missing.
    EXPECT_TRUE(report.missingTables.isEmpty());
    const RuleTable& write = rtu.tables[1];
    // The write row's absent Enable, OnCMD and SwapWord take defaults of Y, N and N, and none of
    // them is reported.
    EXPECT_EQ(write.text(u"Enable", 1), QStringLiteral("Y"));
    EXPECT_EQ(write.text(u"OnCMD", 1), QStringLiteral("N"));
    EXPECT_EQ(write.text(u"SwapWord", 1), QStringLiteral("N"));
}

TEST(CanFile, TransmitFramesWithoutTheirSendingValuesLoadWithTheirDefaults)
{
    RuleFile file(canTransmitRuleFormat());
    const RuleLoadReport report =
        load(file, R"(<Transmit_Frames><row COBID="1" Dim="1"/><row COBID="2" OnTimer="Y"/>)"
                   R"(<row COBID="3" OnTimer="N" Time="5"/><row COBID="2048"/></Transmit_Frames>)");
    // Every value of a frame is read with its own default: nothing to report.
    EXPECT_TRUE(report.missingValues.isEmpty());
    EXPECT_FALSE(report.askBeforeOverwrite());
    const RuleTable& t = file.tables[0];
    struct Expected {
        int row;
        const char *onChange, *onCmd, *onTimer, *time;
    };
    // Row 1 keeps an empty Time since its timer is off, while row 2, on a timer with no Time,
    // loads 0. OnChange loads as Y in every row.
    for (const Expected& e : {Expected{1, "Y", "N", "N", ""}, Expected{2, "Y", "N", "Y", "0"},
                              Expected{3, "Y", "N", "N", "5"}}) {
        EXPECT_EQ(t.text(u"Enable", e.row), QStringLiteral("Y")) << e.row;
        EXPECT_EQ(t.text(u"CAN_Type", e.row), QStringLiteral("2.0A (11 bits)")) << e.row;
        EXPECT_EQ(t.text(u"OnChange", e.row), QLatin1String(e.onChange)) << e.row;
        EXPECT_EQ(t.text(u"OnCMD", e.row), QLatin1String(e.onCmd)) << e.row;
        EXPECT_EQ(t.text(u"OnTimer", e.row), QLatin1String(e.onTimer)) << e.row;
        EXPECT_EQ(t.text(u"Time", e.row), QLatin1String(e.time)) << e.row;
    }
    // A frame without a Type is an 11-bit frame: its identifier must then fit 11 bits.
    file.tables[0].setCell(t.format().col(u"Dim"), 2, QStringLiteral("1"));
    file.tables[0].setCell(t.format().col(u"Time"), 2, QStringLiteral("0"));
    file.tables[0].setCell(t.format().col(u"Dim"), 3, QStringLiteral("1"));
    file.tables[0].setCell(t.format().col(u"Dim"), 4, QStringLiteral("1"));
    EXPECT_EQ(ruleFaultMessage(Controllo_dati(file), file.format, english()),
              QStringLiteral("Error row 4!! CobID must be between 0 and 2047"));
}

TEST(CanFile, ReceivedFrameWithoutTimeOutOrIdentifier)
{
    RuleFile file(canReceiveRuleFormat());
    // Row 2 has no COBID, and row 3 follows it.
    load(file, R"(<Receive_Frames><row COBID="1" Mnemonic="a"/><row Dim="2"/>)"
               R"(<row COBID="3"/></Receive_Frames>)");
    const RuleTable& t = file.tables[0];
    // A missing TimeOut loads as 0 and a missing Byte1 as empty.
    EXPECT_EQ(t.text(u"TimeOut", 1), QStringLiteral("0"));
    EXPECT_EQ(t.text(u"Byte1", 1), QString());
    // The frame without an identifier ends the list: the frame after it is not saved.
    EXPECT_EQ(t.text(u"COBID", 2), QString());
    // Only row 1 counts as a rule, and the two rows after it, 2 and 3, lie below the list.
    EXPECT_EQ(t.ruleCount(), 1);
    EXPECT_EQ(t.rowsBelowRuleList(), 2);
}

// channels is the count expected back, outOfRange the number read when it falls outside the
// accepted range, and error whether a parse error text is expected.
struct ChannelCase {
    const char* name;
    const char* parGen;  // nullptr: no file
    int channels;
    std::optional<int> outOfRange;
    bool error;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

// By these cases the accepted range is 24 to 512. 23, 0 and 2000000000 fall back to 512 and are
// reported in outOfRange. A missing file, element or number falls back to 512 without a report. "
// 0x30" is read as 48 despite the leading blank.
const ChannelCase kChannelCases[] = {
    {"NoFile", nullptr, 512, std::nullopt, false},
    {"NoElement", "<Par_Gen><LoRa_FPort>Fixed</LoRa_FPort></Par_Gen>", 512, std::nullopt, false},
    {"NoInteger", "<Par_Gen><DMX_Num_Channels>many</DMX_Num_Channels></Par_Gen>", 512, std::nullopt,
     false},
    {"Smallest", "<Par_Gen><DMX_Num_Channels>24</DMX_Num_Channels></Par_Gen>", 24, std::nullopt,
     false},
    {"BlankBefore", "<Par_Gen><DMX_Num_Channels> 0x30</DMX_Num_Channels></Par_Gen>", 48,
     std::nullopt, false},
    {"Largest", "<Par_Gen><DMX_Num_Channels>512</DMX_Num_Channels></Par_Gen>", 512, std::nullopt,
     false},
    {"BelowTheRange", "<Par_Gen><DMX_Num_Channels>23</DMX_Num_Channels></Par_Gen>", 512, 23, false},
    {"Zero", "<Par_Gen><DMX_Num_Channels>0</DMX_Num_Channels></Par_Gen>", 512, 0, false},
    {"Hostile", "<Par_Gen><DMX_Num_Channels>2000000000</DMX_Num_Channels></Par_Gen>", 512,
     2000000000, false},
    {"NotWellFormed", "<Par_Gen><DMX_Num_Channels>24", 512, std::nullopt, true},
};

class DmxChannels : public ::testing::TestWithParam<ChannelCase> {};

// Each case writes its parameters file, if any, and checks the count read back and the DMX table
// built from it.
TEST_P(DmxChannels, FromTheGeneralParametersWithinTheUniverse)
{
    const ChannelCase& c = GetParam();
    // The temporary directory and the file in it are removed when dir is destroyed.
    QTemporaryDir dir;
    // Stops the case at once if no temporary directory can be made, since nothing after it can
    // run.
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // A null parGen writes no file, so the path names nothing.
    if (c.parGen) {
        ASSERT_TRUE(test::writeFile(path, c.parGen));
    }
    const DMXChannelCount count = readDMXChannelCount(path);
    EXPECT_EQ(count.channels, c.channels);
    EXPECT_EQ(count.outOfRange, c.outOfRange);
    // Only the case with the malformed file expects an error text, and it must name the file.
    EXPECT_EQ(!count.parGenError.isEmpty(), c.error);
    if (c.error) {
        EXPECT_TRUE(count.parGenError.contains(QStringLiteral("ParGen.xml")));
    }
    // The DMX table built from the count has one row more than its channels.
    EXPECT_EQ(RuleFile(dmxRuleFormat(count.channels)).tables[0].rowCount(), c.channels + 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DmxChannels, ::testing::ValuesIn(kChannelCases), test::CaseName());

TEST(DmxFile, FewerRowsThanChannelsLeaveZeroAndEveryChannelIsWritten)
{
    // 30 channels, but the file below holds only 10 rows.
    RuleFile file(dmxRuleFormat(30));
    QByteArray xml = "<DMX_Default_Values>";
    for (int i = 1; i <= 10; ++i)
        xml += "<Row Default_Value=\"" + QByteArray::number(i) + "\"/>";
    const RuleLoadReport report = load(file, xml + "</DMX_Default_Values>");
    EXPECT_FALSE(report.askBeforeOverwrite());
    const RuleTable& t = file.tables[0];
    // Column 0 of row 30 shows the channel number, 30.
    EXPECT_EQ(t.cell(0, 30), QStringLiteral("30"));
    EXPECT_EQ(t.text(u"Default_Value", 10), QStringLiteral("10"));
    EXPECT_EQ(t.text(u"Mnemonic", 10), QString());
    // Channels 11 to 30 had no row in the file and hold 0.
    EXPECT_EQ(t.text(u"Default_Value", 11), QStringLiteral("0"));
    EXPECT_EQ(t.text(u"Default_Value", 30), QStringLiteral("0"));
    // Saving writes a row for each of the 30 channels, not just the 10 that were read.
    EXPECT_EQ(ruleFileBytes(file).count("<Row "), 30);
}

TEST(ModbusTopic, IndexAndTopicLookUps)
{
    const QStringList topics = {"a", "b", "a"};
    // The third argument picks which occurrence to find, counting from 1: the second "a" is at
    // index 2 and the first at 0.
    EXPECT_EQ(Get_Index_From_Topic(topics, "a", 2), 2);
    EXPECT_EQ(Get_Index_From_Topic(topics, "a", 1), 0);
    // Matching is case-sensitive, so "A" is not found and gives -1.
    EXPECT_EQ(Get_Index_From_Topic(topics, "A"), -1);
    EXPECT_EQ(Get_Index_From_Topic({}, ""), -1);
    EXPECT_EQ(Get_Topic_From_Index(topics, 1), QStringLiteral("b"));
    // Index 3 is one past the end and -1 is below it, and both give an empty topic.
    EXPECT_EQ(Get_Topic_From_Index(topics, 3), QString());
    EXPECT_EQ(Get_Topic_From_Index(topics, -1), QString());
}

}  // namespace
}  // namespace zfw
