// The Modbus master, CAN frame and DMX windows driven directly: a stored file opened and saved
// unchanged, a rule typed into an empty table, bad files, the language, and what each window
// does differently from the frame.

#include "editors/fieldbus/ModbusCanFixture.h"

#include "controls/LbButton.h"
#include "editors/fieldbus/UCANReceive.h"
#include "editors/fieldbus/UCANTransmit.h"
#include "editors/fieldbus/UDMXDefVal.h"
#include "editors/fieldbus/UModbusSetAccess.h"
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "support/CaseName.h"

#include <QHelpEvent>
#include <QTabWidget>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace zfw {
namespace {

// Binds a window class to its path member so one table entry can both construct the window and
// find the file it reads and writes; the path is looked up through the pointer at each use, after
// the fixture has set it.
template <class Form>
test::EditorWindow window(QString ProgramState::*file)
{
    // A lambda with no captures, so every window made from the same entry gets only the context
    // passed to make.
    return {[](const RuleEditorContext& c) -> std::unique_ptr<TRuleEditorFrame> {
                return std::make_unique<Form>(c);
            },
            file};
}

// Each entry pairs a window with the ProgramState path the fixture points into the temporary
// folder; the parameterised suites below reach windows and files only through these.
const test::EditorWindow kModbusRtu = window<TFSetAccess>(&ProgramState::File_ModbusM_SetAccess);
const test::EditorWindow kModbusTcp = window<TFModbus_TCP_Master_Set_Access>(
    &ProgramState::File_ModbusTCPM_SetAccess);
const test::EditorWindow kCanReceive = window<TFReceiveCAN>(&ProgramState::File_CAN_Rec_Frames);
const test::EditorWindow kCanTransmit = window<TFTransmitCAN>(&ProgramState::File_CAN_Send_Frames);
const test::EditorWindow kDmx = window<TFDMXDefVal>(&ProgramState::File_DMX_Default_Values);

// Writes texts into row r of table t by attribute.
void setCells(TRuleEditorFrame& f, int t, int r,
              const std::vector<std::pair<const char*, const char*>>& cells)
{
    // Columns are found by attribute name in the table's layout, not by a fixed index, so a case
    // names only the attributes it fills and survives hidden or reordered columns.
    const RuleTableFormat& format = f.layout().tables[t];
    for (const auto& [attribute, text] : cells)
        f.gridOf(t)->SetCellEx(format.col(QString::fromLatin1(attribute)), r,
                               QString::fromUtf8(text));
}

// An empty subclass so the suites below get their own test names while keeping ModbusCanTest's
// setup.
class ModbusCanWindow : public test::ModbusCanTest {};

// A stored file opened and saved unchanged

struct GoldenCase {
    // Suite label printed by PrintTo and used by CaseName for the generated test name.
    const char* name;
    const test::EditorWindow* window;
    // Name of the stored file under the fieldbus test-data folder; it is copied over the window's
    // own file before opening.
    const char* file;
    // Rows the first grid must have after opening, the header row included: 513 for the fixed
    // tables, 25 for a 24-channel DMX project.
    int rowCount;
    // Written to File_ParGen before opening when set; the DMX case needs it because the channel
    // count decides its row count.
    const char* parGen = nullptr;  // ParGen.xml of the project; nullptr: none
};

// Prints only the name, so a failing case is reported by its label rather than its pointer fields.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// The four fixed-size windows expect 513 rows; the DMX case expects 25, its 24 channels plus the
// header row.
const GoldenCase kGoldenCases[] = {
    {"ModbusRtu", &kModbusRtu, "modbus_rtu.xml", 513},
    {"ModbusTcp", &kModbusTcp, "modbus_tcp.xml", 513},
    {"CanReceive", &kCanReceive, "can_receive.xml", 513},
    {"CanTransmit", &kCanTransmit, "can_send.xml", 513},
    {"Dmx24Channels", &kDmx, "dmx_24.xml", 25,
     "<Par_Gen><DMX_Num_Channels>24</DMX_Num_Channels></Par_Gen>"},
};

class ModbusCanGolden : public ModbusCanWindow, public ::testing::WithParamInterface<GoldenCase> {};

// Opening the stored file and pressing OK without edits must save it byte for byte, and nothing
// may be shown at either step.
TEST_P(ModbusCanGolden, OpenThenOkWritesTheSameBytes)
{
    const GoldenCase& c = GetParam();
    const QByteArray original = test::readFile(test::fieldbusGolden(c.file));
    // An empty read would mean the test data was not found, and comparing empty files would prove
    // nothing.
    ASSERT_FALSE(original.isEmpty());
    const QString file = fileOf(*c.window);
    ASSERT_TRUE(test::writeFile(file, original));
    if (c.parGen) {
        ASSERT_TRUE(test::writeFile(programState().File_ParGen, c.parGen));
    }
    // Opened only after both files are in place, because the window reads them at opening.
    auto f = open(*c.window);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->gridOf(0)->RowCount(), c.rowCount);
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    // Compared as std::string so a mismatch is printed as readable text.
    EXPECT_EQ(test::readFile(file).toStdString(), original.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, ModbusCanGolden, ::testing::ValuesIn(kGoldenCases),
                         test::CaseName());

// A rule typed into an empty table

struct TypedCase {
    // Label used in the generated test name.
    const char* name;
    const test::EditorWindow* window;
    // Index of the table that receives the rule: 0 for the first grid, 1 for the second, as in the
    // Modbus RTU write case.
    int table;
    // Given as a real column and converted with DisplColIndex before typing, since typing works on
    // displayed columns and the RTU read grid hides its topic column.
    int keyColumn;                                           // real column typed with the keyboard
    const char* key;                                         // what is typed there
    // Filled by attribute through setCells, with no key events, after the key cell has been typed.
    std::vector<std::pair<const char*, const char*>> cells;  // the rest of the rule
    // Includes the attributes no case fills, such as the empty Byte3 to Byte8 and Index_Topic="-1"
    // in the TCP read rule, and the closing SW_VERSION comment that differs per window.
    const char* expected;                                    // the whole file
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

// The expected files also fix attribute order, the empty element written for the untouched table
// and Enable="Y" on each typed rule, none of which the case sets.
const TypedCase kTypedCases[] = {
    {"ModbusRtuWriteRule",
     &kModbusRtu,
     1,
     2,
     "17",
     {{"Type", "Holding Register"},
      {"Address", "40"},
      {"NPoint", "2"},
      {"PollTime", "250"},
      {"OnChange", "Y"},
      {"OnCMD", "N"},
      {"MaxError", "5"},
      {"Position", "10"},
      {"Bit", "0"},
      {"Swap", "N"},
      {"SwapWord", "N"},
      {"Mnemonic", "Speed"}},
     "<EtherNetIP_to_Modbus>\n"
     "  <Modbus_Read/>\n"
     "  <Modbus_Write>\n"
     "    <row Enable=\"Y\" Slave_ID=\"17\" Type=\"Holding Register\" Address=\"40\" "
     "NPoint=\"2\" PollTime=\"250\" OnChange=\"Y\" OnCMD=\"N\" MaxError=\"5\" Position=\"10\" "
     "Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"Speed\"/>\n"
     "  </Modbus_Write>\n"
     "</EtherNetIP_to_Modbus>\n"
     "<!--SW_VERSION = 1.002-->\n"},
    {"ModbusTcpReadRule",
     &kModbusTcp,
     0,
     2,
     "10.1.2.3",
     {{"Port", "502"},
      {"Slave_ID", "1"},
      {"Type", "Input Status"},
      {"Address", "0"},
      {"NPoint", "16"},
      {"PollTime", "100"},
      {"MaxError", "0"},
      {"Position", "0"},
      {"Bit", "4"},
      {"Swap", "N"},
      {"SwapWord", "N"},
      {"Mnemonic", ""}},
     "<PROFINET_Master_to_Modbus_TCP_Master>\n"
     "  <Modbus_Read>\n"
     "    <row Enable=\"Y\" IP_Address=\"10.1.2.3\" Port=\"502\" Slave_ID=\"1\" "
     "Type=\"Input Status\" Address=\"0\" NPoint=\"16\" PollTime=\"100\" MaxError=\"0\" "
     "Position=\"0\" Bit=\"4\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"\"/>\n"
     "  </Modbus_Read>\n"
     "  <Modbus_Write/>\n"
     "</PROFINET_Master_to_Modbus_TCP_Master>\n"
     "<!--SW_VERSION = 1.007-->\n"},
    {"CanTransmitFrame",
     &kCanTransmit,
     0,
     2,
     "0x123",
     {{"CAN_Type", "2.0A (11 bits)"},
      {"Dim", "2"},
      {"OnChange", "Y"},
      {"OnCMD", "N"},
      {"OnTimer", "Y"},
      {"Time", "1000"},
      {"Byte1", "12"},
      {"Byte2", "None"},
      {"Mnemonic", "Lights"}},
     "<Transmit_Frames>\n"
     "  <row Enable=\"Y\" COBID=\"0x123\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
     "OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"1000\" Byte1=\"12\" Byte2=\"None\" "
     "Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"Lights\"/>\n"
     "</Transmit_Frames>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {"CanReceiveFrame",
     &kCanReceive,
     0,
     2,
     "2047",
     {{"CAN_Type", "2.0A (11 bits)"}, {"Dim", "1"}, {"TimeOut", "0"}, {"Byte1", "1999"}},
     "<Receive_Frames>\n"
     "  <row Enable=\"Y\" COBID=\"2047\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" "
     "TimeOut=\"0\" Byte1=\"1999\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" "
     "Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>\n"
     "</Receive_Frames>\n"
     "<!--SW_VERSION = 1.000-->\n"},
};

// Parameterised over kTypedCases; each run starts from the fixture's empty project files.
class ModbusCanTyped : public ModbusCanWindow, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ModbusCanTyped, RuleTypedIntoAnEmptyTableGivesTheExpectedFile)
{
    const TypedCase& c = GetParam();
    // The window opens with no rule file present, so the table starts empty; the assertion catches
    // a message that would spoil the later checks.
    auto f = open(*c.window);
    ASSERT_EQ(messageTexts(), QStringList());
    // Made the active table first so the key events and the rule's save apply to the chosen grid.
    f->setActiveTable(c.table);
    TExtStringGrid* g = f->gridOf(c.table);
    // Row 1 is the first data row; row 0 holds the headers.
    typeInto(*f, g, g->DisplColIndex(c.keyColumn), 1, QString::fromLatin1(c.key));
    setCells(*f, c.table, 1, c.cells);
    // OK checks and saves in one step; with no message and mrOk the whole file must match
    // expected.
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(fileOf(*c.window)).toStdString(), std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Windows, ModbusCanTyped, ::testing::ValuesIn(kTypedCases),
                         test::CaseName());

// Bad files

QByteArray manyRows(const QByteArray& open, const QByteArray& row, const QByteArray& close, int n)
{
    // Returns open followed by n copies of row and then close; n of 0 gives open and close alone.
    QByteArray out = open;
    for (int i = 0; i < n; ++i)
        out += row;
    return out + close;
}

// A complete read rule as the RTU window writes it, Index_Topic empty; copies of it build the
// oversized files.
const QByteArray kRtuRow =
    R"(<row Enable="Y" Slave_ID="1" Type="Coil Status" Address="0" NPoint="1" PollTime="1" )"
    R"(MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Index_Topic="" Mnemonic="m"/>)";
// One complete receive frame with Byte1 set to "None"; the raw string uses the x delimiter because
// the text contains a closing parenthesis followed by a quote.
const QByteArray kCanRow =
    R"x(<row Enable="Y" COBID="1" CAN_Type="2.0A (11 bits)" Dim="1" TimeOut="0" )x"
    R"(Byte1="None" Byte2="" Byte3="" Byte4="" Byte5="" Byte6="" Byte7="" Byte8="" )"
    R"(Mnemonic=""/>)";
// The TCP form of a rule, with an IP address and port and Index_Topic="-1"; copies of it feed the
// oversized and non-UTF-8 cases.
const QByteArray kTcpRow =
    R"(<row Enable="Y" IP_Address="1.2.3.4" Port="502" Slave_ID="1" Type="Coil Status" )"
    R"(Address="0" NPoint="1" PollTime="1" MaxError="0" Position="0" Bit="0" Swap="N" )"
    R"(SwapWord="N" Index_Topic="-1" Mnemonic="m"/>)";

struct BadFileCase {
    const char* name;
    const test::EditorWindow* window;
    // Raw bytes written to the file, so not well formed XML, control characters and non-UTF-8
    // bytes reach the window unchanged.
    QByteArray bytes;
    // Matched as a substring of the single message shown at opening; an empty text means no
    // message may be shown.
    const char* warning;  // part of the message shown at opening; "" none
    // When true, OK must ask for confirmation before writing; when false it must save at once.
    bool asks;            // OK asks before saving over the file
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Each case writes bytes the window cannot keep as they are and fixes what is reported at opening
// and whether OK asks before overwriting.
const BadFileCase kBadFiles[] = {
    {"RtuNotWellFormed", &kModbusRtu, "<EtherNetIP_to_Modbus><Modbus_Read><row",
     "ModbusM_SetAccess.xml", true},
    {"RtuNoWriteTable", &kModbusRtu,
     "<EtherNetIP_to_Modbus><Modbus_Read>" + kRtuRow + "</Modbus_Read></EtherNetIP_to_Modbus>",
     "Modbus_Write", true},
    {"Rtu10000Rows", &kModbusRtu,
     manyRows("<EtherNetIP_to_Modbus><Modbus_Read>", kRtuRow,
              "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>", 10000),
     ": 9488 (Modbus Read)", true},
    // Values the format requires take an empty cell and are reported; saving would write the
    // defaults in their place, so OK asks first.
    {"RtuMissingAttributes", &kModbusRtu,
     R"(<EtherNetIP_to_Modbus><Modbus_Read><row Enable="N" Slave_ID="1" Type="Coil Status"/>)"
     "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>",
     ": 7. First at row 1 (Modbus Read, Address)", true},
    // A row without its key ends the rule list: the rows after it would be lost.
    {"RtuMissingSlaveId", &kModbusRtu,
     R"(<EtherNetIP_to_Modbus><Modbus_Read><row Type="Coil Status"/></Modbus_Read>)"
     "<Modbus_Write/></EtherNetIP_to_Modbus>",
     "First at row 1 (Modbus Read, Slave_ID)", true},
    {"RtuControlCharacter", &kModbusRtu,
     "<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"1\x01\"/></Modbus_Read>"
     "<Modbus_Write/></EtherNetIP_to_Modbus>",
     "ModbusM_SetAccess.xml", true},
    {"TcpNoTableElements", &kModbusTcp, "<PROFINET_Master_to_Modbus_TCP_Master/>", "Modbus_Read",
     true},
    {"TcpNonUtf8Mnemonic", &kModbusTcp,
     "<R><Modbus_Read>" + QByteArray(kTcpRow).replace("Mnemonic=\"m\"", "Mnemonic=\"Z\xe4hler\"")
         + "</Modbus_Read><Modbus_Write/></R>",
     "", false},
    {"Tcp10000Rows", &kModbusTcp,
     manyRows("<R><Modbus_Read/><Modbus_Write>", kTcpRow, "</Modbus_Write></R>", 10000),
     ": 9488 (Modbus Write)", true},
    {"CanReceiveNotWellFormed", &kCanReceive, "<Receive_Frames><row COBID=\"1\"></Receive_Frames>",
     "CAN_Rec_Frames.xml", true},
    {"CanReceive10000Rows", &kCanReceive,
     manyRows("<Receive_Frames>", kCanRow, "</Receive_Frames>", 10000),
     ": 9488 (CAN Receive Frames)", true},
    // Every value of a frame has its default: a frame of no attributes loads without a word,
    // and ends the list, so the frame after it asks before it is dropped.
    {"CanReceiveFrameWithoutAttributes", &kCanReceive,
     "<Receive_Frames><row/>" + kCanRow + "</Receive_Frames>", "", true},
    {"CanTransmitControlCharacter", &kCanTransmit,
     "<Transmit_Frames><row COBID=\"1\" Mnemonic=\"a&#7;b\"/></Transmit_Frames>",
     "CAN_Send_Frames.xml", true},
    {"CanTransmitEmptyRoot", &kCanTransmit, "<Transmit_Frames/>", "", false},
    {"DmxNotWellFormed", &kDmx, "<DMX_Default_Values><Row", "DMX_Default_Values.xml", true},
    {"Dmx10000Rows", &kDmx,
     manyRows("<DMX_Default_Values>", R"(<Row Default_Value="1" Mnemonic=""/>)",
              "</DMX_Default_Values>", 10000),
     ": 9488 (DMX Default Values)", true},
    {"DmxControlCharacter", &kDmx,
     "<DMX_Default_Values><Row Mnemonic=\"\x02\"/></DMX_Default_Values>", "DMX_Default_Values.xml",
     true},
    {"DmxRowsWithoutValues", &kDmx, "<DMX_Default_Values><Row/><Other/></DMX_Default_Values>", "",
     false},
};

// Parameterised over kBadFiles; each case writes its own bytes over the window's file before
// opening.
class ModbusCanBadFile : public ModbusCanWindow,
                         public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ModbusCanBadFile, NamedAtOpeningAndNotSavedOverWithoutAYes)
{
    const BadFileCase& c = GetParam();
    const QString file = fileOf(*c.window);
    ASSERT_TRUE(test::writeFile(file, c.bytes));
    auto f = open(*c.window);
    // Read once, right after opening, so only the opening's messages are checked here.
    const QStringList shown = messageTexts();
    if (QByteArray(c.warning).isEmpty()) {
        EXPECT_EQ(shown, QStringList());
    } else {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.warning))) << shown[0].toStdString();
    }
    // Cleared so the question from OK is counted alone, and the single mrNo answers that question.
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    // After a No the file must still hold the case's bytes exactly and the window must stay open.
    if (c.asks) {
        ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
        EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(test::readFile(file), c.bytes);
        EXPECT_TRUE(f->isVisible());
    } else {
        EXPECT_EQ(messageTexts(), QStringList());
        // Without a question the save goes ahead, so the window closes with mrOk.
        EXPECT_EQ(f->result(), mrOk);
    }
}

// Instantiated over all of kBadFiles, named by CaseName from each case's name.
INSTANTIATE_TEST_SUITE_P(Files, ModbusCanBadFile, ::testing::ValuesIn(kBadFiles), test::CaseName());

TEST_F(ModbusCanWindow, NonUtf8MnemonicIsShownAsItsLatin1Letters)
{
    // The single byte 0xE4 is not valid UTF-8; this is the same row as the TcpNonUtf8Mnemonic
    // case, which opens and saves with no message.
    ASSERT_TRUE(test::writeFile(programState().File_ModbusTCPM_SetAccess,
                                "<R><Modbus_Read>"
                                    + QByteArray(kTcpRow).replace("Mnemonic=\"m\"",
                                                                  "Mnemonic=\"Z\xe4hler\"")
                                    + "</Modbus_Read><Modbus_Write/></R>"));
    auto f = open<TFModbus_TCP_Master_Set_Access>();
    // Column 15 is Mnemonic in the TCP read grid: the row number, then Enable through Index_Topic
    // in columns 1 to 14.
    EXPECT_EQ(f->ACG_Modbus_Read->GetCellEx(15, 1), QStringLiteral("Z\u00e4hler"));
}

// Modbus windows

TEST_F(ModbusCanWindow, ModbusTopicColumnHiddenAndIndexWrittenEmptyOrMinusOne)
{
    // Replaces the empty topic of kRtuRow with 5, so the file carries a topic index for row 1
    // only.
    const QByteArray topicFive = QByteArray(kRtuRow).replace(R"(Index_Topic="")",
                                                             R"(Index_Topic="5")");
    ASSERT_TRUE(test::writeFile(programState().File_ModbusM_SetAccess,
                                "<EtherNetIP_to_Modbus><Modbus_Read>" + topicFive
                                    + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>"));
    auto rtu = open<TFSetAccess>();
    // Column 12 is Index_Topic in the RTU read layout and is hidden; column 8 is Position and
    // stays visible.
    EXPECT_TRUE(rtu->ACG_Modbus_Read->IsHiddenColumn(12));
    EXPECT_FALSE(rtu->ACG_Modbus_Read->IsHiddenColumn(8));
    // The index is kept outside the grid: the cell stays empty while ComboItem_Topic returns 5 for
    // row 1 and -1 for row 2, which had no stored index.
    EXPECT_EQ(rtu->ACG_Modbus_Read->GetCellEx(12, 1), QString());
    EXPECT_EQ(rtu->ComboItem_Topic(1), 5);
    EXPECT_EQ(rtu->ComboItem_Topic(2), -1);
    click(*rtu, "Btn_OK");
    // The RTU window writes Index_Topic empty even though row 1 was loaded with 5.
    EXPECT_TRUE(test::readFile(programState().File_ModbusM_SetAccess)
                    .contains(R"(Index_Topic="" Mnemonic="m")"));

    ASSERT_TRUE(test::writeFile(programState().File_ModbusTCPM_SetAccess,
                                "<R><Modbus_Read>"
                                    + QByteArray(kTcpRow).replace(R"(Index_Topic="-1")",
                                                                  R"(Index_Topic="5")")
                                    + "</Modbus_Read><Modbus_Write/></R>"));
    auto tcp = open<TFModbus_TCP_Master_Set_Access>();
    // Column 14 is Index_Topic in the TCP read grid, hidden as in RTU.
    EXPECT_TRUE(tcp->ACG_Modbus_Read->IsHiddenColumn(14));
    click(*tcp, "Btn_OK");
    // The TCP window writes -1 in place of the loaded 5.
    EXPECT_TRUE(test::readFile(programState().File_ModbusTCPM_SetAccess)
                    .contains(R"(Index_Topic="-1" Mnemonic="m")"));
}

// The grid's combo callback is given the column, the row, the chosen index and its text, in that
// order.
TEST_F(ModbusCanWindow, ModbusRtuTopicComboKeepsItsIndexPerRowAndOtherCombosDoNot)
{
    auto f = open<TFSetAccess>();
    TRuleGrid* g = f->ACG_Modbus_Read;
    ASSERT_TRUE(g->OnComboChange);
    // A choice in Topic column 12 on row 3 records index 2; a choice in column 8 on row 4 records
    // nothing, so row 4 stays at -1.
    g->OnComboChange(g, 12, 3, 2, QStringLiteral("t2"));
    g->OnComboChange(g, 8, 4, 7, QStringLiteral("7"));
    EXPECT_EQ(f->ComboItem_Topic(3), 2);
    EXPECT_EQ(f->ComboItem_Topic(4), -1);
    // The index moves with its row.
    g->MoveCurrentCell(2, 2, true, true);
    // A row inserted at row 2 pushes row 3 down to row 4, and its topic index goes with it.
    click(*f, "Btn_InsRow");
    EXPECT_EQ(f->ComboItem_Topic(4), 2);
    // The write grid has no topic.
    f->ACG_Modbus_Write->OnComboChange(f->ACG_Modbus_Write, 12, 5, 1, QStringLiteral("x"));
    EXPECT_EQ(f->ComboItem_Topic(5), -1);
}

// The window's own combo handler keeps a topic only for the read grid's Topic column.
TEST_F(ModbusCanWindow, ModbusRtuComboChangeTakesTheReadGridTopicOnly)
{
    auto f = open<TFSetAccess>();
    // Only the first call, read grid and column 12, may record an index; the others use another
    // column, the write grid or a null grid.
    f->ComboChange(f->ACG_Modbus_Read, 12, 2, 3, QStringLiteral("t3"));
    f->ComboChange(f->ACG_Modbus_Read, 9, 3, 4, QStringLiteral("4"));
    f->ComboChange(f->ACG_Modbus_Write, 12, 4, 1, QStringLiteral("x"));
    f->ComboChange(nullptr, 12, 5, 1, QStringLiteral("x"));
    EXPECT_EQ(f->ComboItem_Topic(2), 3);
    for (int r : {3, 4, 5})
        EXPECT_EQ(f->ComboItem_Topic(r), -1) << "row " << r;
}

// The hint the window shows when the pointer rests on w at pos; empty when none shows.
QString shownHint(QWidget* w, QPoint pos)
{
    // Any tip left from an earlier call is hidden first so it cannot be read as this one's result.
    QToolTip::hideText();
    // The help event is sent synchronously, so the tip, if the widget shows one, is already up
    // when sendEvent returns.
    QHelpEvent event(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &event);
    // Text is taken only while the tip is visible, because QToolTip::text() may still hold an
    // older tip.
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// The hint the grid shows over cell (DCol, ARow).
QString cellHint(TExtStringGrid* g, int DCol, int ARow)
{
    // Asks for the hint at the centre of the cell's rectangle, in display column DCol.
    return g->cellHint(g->CellRect(DCol, ARow).toQRect().center());
}

TEST_F(ModbusCanWindow, ModbusRtuShowsHintsOnlyInTheReadGrid)
{
    auto f = open<TFSetAccess>();
    const ProgramState& s = programState();
    TRuleGrid* read = f->ACG_Modbus_Read;
    // Column 2 is Slave_ID; a filled cell's hint is its own text, a header cell's hint comes from
    // the language table, and an empty cell gives none.
    read->SetCellEx(2, 1, QStringLiteral("17"));
    // Mnemonic is displayed where the hidden Topic column stands: its own hint.
    read->SetCellEx(13, 1, QStringLiteral("Pump"));
    EXPECT_EQ(cellHint(read, 2, 0), s.lang(3044));
    EXPECT_EQ(cellHint(read, 2, 1), QStringLiteral("17"));
    EXPECT_EQ(cellHint(read, 4, 1), QString());
    // Moves the cursor to displayed column 12, where Mnemonic shows because Topic is hidden; the
    // text was set through its real column 13.
    read->MoveCurrentCell(12, 1, true, true);
    EXPECT_EQ(cellHint(read, 12, 0), s.lang(3054));
    EXPECT_EQ(cellHint(read, 12, 1), QStringLiteral("Pump"));

    // The write grid is made active first so its hints are asked for in the visible tab; both its
    // header and a filled cell must give nothing.
    f->setActiveTable(1);
    TRuleGrid* write = f->ACG_Modbus_Write;
    write->SetCellEx(2, 1, QStringLiteral("17"));
    EXPECT_EQ(cellHint(write, 2, 0), QString());
    EXPECT_EQ(cellHint(write, 2, 1), QString());

    // The buttons keep their hint texts and show none; the CAN windows' buttons show theirs.
    EXPECT_EQ(f->Btn_OK->toolTip(), s.lang(3008));
    // The tooltip text is kept on the button but no tip appears, whereas the CAN receive window
    // shows its OK hint.
    EXPECT_EQ(shownHint(f->Btn_OK, QPoint(5, 5)), QString());
    auto can = open<TFReceiveCAN>();
    EXPECT_EQ(shownHint(can->Btn_OK, QPoint(5, 5)), s.lang(3323));
}

TEST_F(ModbusCanWindow, ModbusTcpEnterMovesOnInTheWriteGridOnly)
{
    // Enter moves to the next field only with this option on; it is set before opening so the
    // window starts with it.
    programState().Opt_Jump_Field_Tables = true;
    auto f = open<TFModbus_TCP_Master_Set_Access>();
    // The window is made active so key events reach the focused grid.
    QApplication::setActiveWindow(f.get());
    for (int t : {0, 1}) {
        f->setActiveTable(t);
        TExtStringGrid* g = f->gridOf(t);
        g->setFocus();
        g->MoveCurrentCell(2, 1, true, true);
        QTest::keyClick(g, Qt::Key_Return);
        QApplication::processEvents();
        // In the read grid Enter leaves the cursor in column 2; in the write grid it moves on to
        // column 3.
        EXPECT_EQ(g->Col(), t == 0 ? 2 : 3) << "grid " << t;
    }
}

// The handlers answer to the names the window gives them: header hints and Enter in the
// write grid only, the double click in both.
TEST_F(ModbusCanWindow, ModbusTcpGridHandlersAnswerToTheirNames)
{
    programState().Opt_Jump_Field_Tables = true;
    programState().Opt_Double_Click_Auto_Size = true;
    auto f = open<TFModbus_TCP_Master_Set_Access>();
    // The write grid's header hint for column 2 comes from the language table, while the read grid
    // gets an empty hint; hint starts as "x" so clearing shows.
    const std::pair<TRuleGrid*, QString> hints[] = {{f->ACG_Modbus_Write,
                                                     programState().lang(3184)},
                                                    {f->ACG_Modbus_Read, QString()}};
    for (const auto& [g, expected] : hints) {
        QString hint = QStringLiteral("x");
        f->ACG_Modbus_WriteGridHint(g, 0, 2, hint);
        EXPECT_EQ(hint, expected);
    }
    for (TRuleGrid* g : {f->ACG_Modbus_Read, f->ACG_Modbus_Write}) {
        g->MoveCurrentCell(2, 1, true, true);
        char16_t key = u'\r';
        // Passes a carriage return, code 13, as the Enter key.
        f->ACG_Modbus_WriteKeyPress(g, key);
        EXPECT_EQ(g->Col(), g == f->ACG_Modbus_Write ? 3 : 2);
        // The bool indexes the tables: true gives 1, the write table, and false gives 0, the read
        // table.
        const int mnemonic = f->layout().tables[g == f->ACG_Modbus_Write].col(u"Mnemonic");
        g->SetCellEx(mnemonic, 1, QStringLiteral("a mnemonic far wider than its column is"));
        const int DCol = g->DisplColIndex(mnemonic);
        const int width = g->ColWidths(DCol);
        // A double click on header row 0 with auto size on must widen the column to fit the long
        // mnemonic, in both grids.
        f->ACG_Modbus_ReadDblClickCell(g, 0, DCol);
        EXPECT_GT(g->ColWidths(DCol), width);
    }
}

TEST_F(ModbusCanWindow, ModbusRtuPasteIntoTheOtherGridIsRefused)
{
    auto f = open<TFSetAccess>();
    // Row 1 of the read table gets a Slave_ID so the copied row is not empty.
    setCells(*f, 0, 1, {{"Slave_ID", "1"}});
    f->ACG_Modbus_Read->MoveCurrentCell(2, 1, true, true);
    click(*f, "Btn_CopyRow");
    // Records that the copied row came from the read grid; pasting it into the write grid is then
    // refused.
    EXPECT_TRUE(f->Do_Copy_In_Read());
    f->setActiveTable(1);
    f->ACG_Modbus_Write->MoveCurrentCell(2, 1, true, true);
    click(*f, "Btn_PasteRow");
    // Exactly one error message, and write cell (2, 1) stays empty, so nothing was pasted.
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(f->ACG_Modbus_Write->GetCellEx(2, 1), QString());
}

TEST_F(ModbusCanWindow, ModbusRtuDeleteRowAsksWithItsOwnQuestion)
{
    auto f = open<TFSetAccess>();
    // Slave_IDs 1, 2 and 3 go into rows 1 to 3 of the write table, so the shift after deleting is
    // visible.
    for (int r = 1; r <= 3; ++r)
        setCells(*f, 1, r, {{"Slave_ID", std::to_string(r).c_str()}});
    f->setActiveTable(1);
    f->ACG_Modbus_Write->MoveCurrentCell(2, 2, true, true);
    // The first question is answered Yes so the delete goes ahead.
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_DelRow");
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Are you sure to delete the Row number 2"));
    // Row 2 was removed, so the Slave_ID 3 from row 3 now stands in row 2.
    EXPECT_EQ(f->ACG_Modbus_Write->GetCellEx(2, 2), QStringLiteral("3"));
}

// Each column of the serial master's grids in display order, the hidden Topic column where
// it stands: header text, attribute, width and background as RGB (0: the window colour).
struct RtuColumn {
    // Language table entry of the header text.
    int header;
    // nullptr for the row-number column, which has no attribute.
    const char* attribute;
    int width;
    // Written as RGB and turned into the grid's byte order before comparing; 0 stands for
    // clWindow.
    quint32 rgb;
};

// The read grid's 14 columns, with Index_Topic at 12 and Mnemonic at 13, as used by the topic and
// hint tests above.
constexpr RtuColumn kRtuReadColumns[] = {
    {3016, nullptr, 40, 0},
    {3017, "Enable", 50, 0xFFD8B0},
    {3018, "Slave_ID", 60, 0xE0FAFE},
    {3019, "Type", 115, 0xE0FAFE},
    {3020, "Address", 60, 0xE0FAFE},
    {3021, "NPoint", 64, 0xE0FAFE},
    {3022, "PollTime", 64, 0xA8FFA8},
    {3023, "MaxError", 64, 0xA8FFA8},
    {3024, "Position", 61, 0xFCD6F4},
    {3025, "Bit", 64, 0xFCD6F4},
    {3026, "Swap", 40, 0xFFFFA8},
    {3090, "SwapWord", 80, 0xFFFFA8},
    {3042, "Index_Topic", 120, 0xD5D5FF},
    {3027, "Mnemonic", 120, 0xFFFFFF},
};

// The write grid's 15 columns add OnChange and OnCMD and have no topic, which is why a topic
// choice there is ignored.
constexpr RtuColumn kRtuWriteColumns[] = {
    {3028, nullptr, 40, 0},
    {3029, "Enable", 50, 0xFFD8B0},
    {3030, "Slave_ID", 60, 0xE0FAFE},
    {3031, "Type", 115, 0xE0FAFE},
    {3032, "Address", 60, 0xE0FAFE},
    {3033, "NPoint", 64, 0xE0FAFE},
    {3034, "PollTime", 64, 0xA8FFA8},
    {3035, "OnChange", 68, 0xA8FFA8},
    {3036, "OnCMD", 56, 0xA8FFA8},
    {3037, "MaxError", 64, 0xA8FFA8},
    {3038, "Position", 64, 0xFCD6F4},
    {3039, "Bit", 64, 0xFCD6F4},
    {3040, "Swap", 40, 0xFFFFA8},
    {3091, "SwapWord", 80, 0xFFFFA8},
    {3041, "Mnemonic", 113, 0xFFFFFF},
};

// A swapped header puts a tick in the wrong column; a wrong list offers a position past the
// data area, a start bit short of 7 or a kind of object the rule cannot write.
TEST_F(ModbusCanWindow, ModbusRtuColumnsAndTheirLists)
{
    auto f = open<TFSetAccess>();
    const ProgramState& s = programState();
    const std::span<const RtuColumn> columns[] = {kRtuReadColumns, kRtuWriteColumns};
    const QStringList types[] = {{"Coil Status", "Input Status", "Holding Register",
                                  "Input Register"},
                                 {"Coil Status", "Holding Register"}};
    // Builds the list "0" to "1499", 1500 items, expected in both grids' Position column.
    QStringList positions;
    for (int i = 0; i < 1500; ++i)
        positions.append(QString::number(i));
    for (int t : {0, 1}) {
        SCOPED_TRACE(t == 0 ? "read" : "write");
        const RuleTableFormat& format = f->layout().tables[t];
        TRuleGrid* g = f->grid(t);
        // The layout's column count must match the table before items are checked by index.
        ASSERT_EQ(std::size_t(format.columns.size()), columns[t].size());
        EXPECT_EQ(g->RowCount(), 513);
        for (std::size_t c = 0; c < columns[t].size(); ++c) {
            SCOPED_TRACE(c);
            const RtuColumn& want = columns[t][c];
            const TGridColumnItem* item = g->GetItem(int(c));
            EXPECT_EQ(item->Header(), s.lang(want.header));
            EXPECT_EQ(item->Width(), want.width);
            // Swaps the red and blue bytes: 0xFFD8B0 becomes 0xB0D8FF, green staying in the middle
            // byte; a zero entry takes clWindow.
            const TColor bgr = want.rgb ? TColor((want.rgb & 0xFF) << 16 | (want.rgb & 0xFF00)
                                                 | want.rgb >> 16)
                                        : clWindow;
            EXPECT_EQ(item->Color(), bgr);
            if (want.attribute) {
                // Each named column must sit at its place in display order, so header, width and
                // attribute agree.
                EXPECT_EQ(format.col(QString::fromLatin1(want.attribute)), int(c));
            }
        }
        // The write list holds only the two kinds of object a rule can write; the read list holds
        // all four.
        EXPECT_EQ(g->GetItem(format.col(u"Type"))->ComboItems(), types[t]);
        EXPECT_EQ(g->GetItem(format.col(u"Position"))->ComboItems(), positions);
        // Start bit offered from "0" to "7".
        EXPECT_EQ(g->GetItem(format.col(u"Bit"))->ComboItems(),
                  QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    }
}

// CAN windows

TEST_F(ModbusCanWindow, CanGridsHaveTheFocusAtOpeningAndNoRowSelectOnTheRowNumber)
{
    for (const test::EditorWindow* w : {&kCanReceive, &kCanTransmit}) {
        auto f = w->make(context());
        // The window is made active before it is loaded so the grid can take focus when it opens.
        QApplication::setActiveWindow(f.get());
        reopen(*f);
        auto* g = dynamic_cast<TRuleGrid*>(f->gridOf(0));
        ASSERT_NE(g, nullptr);
        // Accepts the focus by any of the three routes, since which one reports it depends on
        // whether the window is really active.
        EXPECT_TRUE(g->hasFocus() || QApplication::focusWidget() == g || f->focusWidget() == g);
        f->ClickCell(g, 3, 0);
        // The click must not make the selection reach the last column, so no whole row is
        // selected.
        EXPECT_NE(g->Selection().Right, g->ColCount() - 1);
    }
}

TEST_F(ModbusCanWindow, CanByteListsAndHintsOfTheColumns)
{
    auto receive = open<TFReceiveCAN>();
    auto transmit = open<TFTransmitCAN>();
    // MAX_Byte fixes the byte lists: receive offers "None" and then "0" to "1999", 2001 items.
    EXPECT_EQ(receive->MAX_Byte, 2000);
    EXPECT_EQ(transmit->MAX_Byte, 3400);
    const QStringList receiveItems = receive->ACG_CAN_Receive->Columns().GetItem(6)->ComboItems();
    ASSERT_EQ(receiveItems.size(), 2001);
    EXPECT_EQ(receiveItems.first(), QStringLiteral("None"));
    EXPECT_EQ(receiveItems.last(), QStringLiteral("1999"));
    // Column 16 is Byte8 of the transmit grid; with MAX_Byte 3400 its last item is "3399".
    EXPECT_EQ(transmit->ACG_CAN_Transmit->Columns().GetItem(16)->ComboItems().last(),
              QStringLiteral("3399"));
    QString hint;
    // Row 0 with column 5, TimeOut in the receive grid, gives that column's header hint.
    receive->GridHint(receive->ACG_CAN_Receive, 0, 5, hint);
    EXPECT_EQ(hint, programState().lang(3334));  // TimeOut
    transmit->GridHint(transmit->ACG_CAN_Transmit, 0, 6, hint);
    EXPECT_EQ(hint, programState().lang(3463));  // OnCMD
    // The same hint string is reused; a data row, row 1, must clear it to empty.
    transmit->GridHint(transmit->ACG_CAN_Transmit, 1, 6, hint);
    EXPECT_EQ(hint, QString());
}

TEST_F(ModbusCanWindow, CanTransmitSettingsAtOpeningAndTheTypeOfAFrameStoredWithoutOne)
{
    // The frame has no CAN_Type, so the window fills it from the CAN_Type member.
    ASSERT_TRUE(test::writeFile(programState().File_CAN_Send_Frames,
                                R"(<Transmit_Frames><row COBID="1" Dim="1"/></Transmit_Frames>)"));
    auto f = open<TFTransmitCAN>();
    EXPECT_EQ(f->Hard_Type, 1);
    EXPECT_EQ(f->CAN_Type, 0);
    EXPECT_EQ(f->Send_Type, 0);
    EXPECT_EQ(f->Send_Time, 0);
    // With CAN_Type 0 the missing type becomes "2.0A (11 bits)"; after setting 1 and reopening it
    // becomes "2.0B (29 bits)".
    EXPECT_EQ(f->ACG_CAN_Transmit->GetCellEx(3, 1), QStringLiteral("2.0A (11 bits)"));
    f->CAN_Type = 1;
    reopen(*f);
    EXPECT_EQ(f->ACG_CAN_Transmit->GetCellEx(3, 1), QStringLiteral("2.0B (29 bits)"));
    // Rows below the file's frames stay empty whatever the default.
    EXPECT_EQ(f->ACG_CAN_Transmit->GetCellEx(3, 2), QString());
}

// Callers of the CAN windows know the grid handlers by the grid's name.
TEST_F(ModbusCanWindow, CanGridHandlersAnswerToTheGridsNames)
{
    programState().Opt_Jump_Field_Tables = true;
    programState().Opt_Double_Click_Auto_Size = true;
    auto receive = open<TFReceiveCAN>();
    auto transmit = open<TFTransmitCAN>();
    // Each case holds one grid with its three handlers, called through the grid's name as callers
    // do.
    struct Case {
        TRuleGrid* grid;
        std::function<void(int, int, QString&)> hint;
        std::function<void(char16_t&)> key;
        std::function<void(int, int)> doubleClick;
        int hintText;  // of column 2
    };
    TFReceiveCAN* r = receive.get();
    TFTransmitCAN* t = transmit.get();
    const Case cases[] = {
        {r->ACG_CAN_Receive,
         [r](int row, int col, QString& h) {
             r->ACG_CAN_ReceiveGridHint(r->ACG_CAN_Receive, row, col, h);
         },
         [r](char16_t& k) { r->ACG_CAN_ReceiveKeyPress(r->ACG_CAN_Receive, k); },
         [r](int row, int col) { r->ACG_CAN_ReceiveDblClickCell(r->ACG_CAN_Receive, row, col); },
         3330},
        {t->ACG_CAN_Transmit,
         [t](int row, int col, QString& h) {
             t->ACG_CAN_TransmitGridHint(t->ACG_CAN_Transmit, row, col, h);
         },
         [t](char16_t& k) { t->ACG_CAN_TransmitKeyPress(t->ACG_CAN_Transmit, k); },
         [t](int row, int col) { t->ACG_CAN_TransmitDblClickCell(t->ACG_CAN_Transmit, row, col); },
         3432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hintText);
        QString hint;
        // Header row 0, column 2, gives the text with the case's language number.
        c.hint(0, 2, hint);
        EXPECT_EQ(hint, programState().lang(c.hintText));
        c.grid->MoveCurrentCell(2, 1, true, true);
        // Enter, code 13, moves the cursor from column 2 to 3 while jump field is on.
        char16_t enter = 13;
        c.key(enter);
        EXPECT_EQ(c.grid->Col(), 3);
        // Mnemonic is the last column in both CAN grids.
        const int mnemonic = c.grid->ColCount() - 1;
        // Eighty 'W' characters are wider than the column, so a double click on the header must
        // widen it.
        c.grid->SetCellEx(mnemonic, 1, QString(80, QLatin1Char('W')));
        const int before = c.grid->ColWidths(mnemonic);
        c.doubleClick(0, mnemonic);
        EXPECT_GT(c.grid->ColWidths(mnemonic), before);
    }
}

// The sending values of a frame stored without them come from Send_Type and Send_Time as the
// window holds them at the opening.
TEST_F(ModbusCanWindow, CanTransmitFramesWithoutSendingValuesFollowSendTypeAndSendTime)
{
    ASSERT_TRUE(test::writeFile(programState().File_CAN_Send_Frames,
                                R"(<Transmit_Frames><row COBID="1"/><row COBID="2" OnTimer="N"/>)"
                                R"(<row COBID="3" OnChange="Y" OnTimer="Y" Time="5"/>)"
                                R"(</Transmit_Frames>)"));
    // Made without open so Send_Type and Send_Time can be set before the load reads them.
    auto f = std::make_unique<TFTransmitCAN>(context());
    f->Send_Type = 1;
    f->Send_Time = 250;
    reopen(*f);
    EXPECT_EQ(messageTexts(), QStringList());
    TRuleGrid* g = f->ACG_CAN_Transmit;
    struct Expected {
        int row;
        const char *onChange, *onTimer, *time;
    };
    // Columns 5, 7 and 8 are OnChange, OnTimer and Time; row 1 takes all three from the members,
    // row 2's OnTimer="N" leaves Time empty, and row 3 keeps its own values.
    for (const Expected& e :
         {Expected{1, "N", "Y", "250"}, Expected{2, "N", "N", ""}, Expected{3, "Y", "Y", "5"}}) {
        EXPECT_EQ(g->GetCellEx(5, e.row), QLatin1String(e.onChange)) << e.row;
        EXPECT_EQ(g->GetCellEx(7, e.row), QLatin1String(e.onTimer)) << e.row;
        EXPECT_EQ(g->GetCellEx(8, e.row), QLatin1String(e.time)) << e.row;
    }
    // With both members back at 0, row 1 reloads as OnChange "Y", OnTimer "N" and an empty Time.
    f->Send_Type = 0;
    f->Send_Time = 0;
    reopen(*f);
    EXPECT_EQ(g->GetCellEx(5, 1), QStringLiteral("Y"));
    EXPECT_EQ(g->GetCellEx(7, 1), QStringLiteral("N"));
    EXPECT_EQ(g->GetCellEx(8, 1), QString());
}

// Hard_Type is 1 at each opening; a caller that sets it to 0 before the check bounds every
// identifier by CAN_Type and has no Time checked.
TEST_F(ModbusCanWindow, CanTransmitHardTypeDecidesTheIdentifierRangeAndTheTimeCheck)
{
    auto f = open<TFTransmitCAN>();
    // Row 1 carries identifier 4000 with the 29-bit type; row 2 has OnTimer "Y" with no Time.
    setCells(*f, 0, 1, {{"COBID", "4000"}, {"CAN_Type", "2.0B (29 bits)"}, {"Dim", "1"}});
    setCells(*f, 0, 2,
             {{"COBID", "1"}, {"CAN_Type", "2.0A (11 bits)"}, {"Dim", "1"}, {"OnTimer", "Y"}});
    // With Hard_Type 1 the check passes row 1 and stops at row 2's missing Time.
    EXPECT_FALSE(f->Controllo_dati());
    EXPECT_EQ(messageTexts(),
              QStringList{"Error row 2!! Time must be between 0 and 100000000 milliseconds"});
    f->Hard_Type = 0;
    m_fakes.dialogs.messages.clear();
    // With Hard_Type 0 the bound comes from CAN_Type: at 0 the limit is 2047, so 4000 fails at row
    // 1.
    EXPECT_FALSE(f->Controllo_dati());
    EXPECT_EQ(messageTexts(), QStringList{"Error row 1!! CobID must be between 0 and 2047"});
    f->CAN_Type = 1;
    // With CAN_Type 1 row 1's identifier passes and, at Hard_Type 0, row 2's missing Time is not
    // checked, so the whole check succeeds.
    EXPECT_TRUE(f->Controllo_dati());
    f->CAN_Type = 0;
    reopen(*f);
    // Reopening sets Hard_Type back to 1.
    EXPECT_EQ(f->Hard_Type, 1);
}

// The transmit window fills its hint list again at each opening, from the language as it is.
TEST_F(ModbusCanWindow, CanTransmitHintListFilledAgainAtOpening)
{
    auto transmit = open<TFTransmitCAN>();
    auto receive = open<TFReceiveCAN>();
    // Both windows' first hint entries get the same new text, so only the one that reloads its
    // list can show it.
    programState().Language_Table[3431] = QStringLiteral("Enable it");
    programState().Language_Table[3329] = QStringLiteral("Enable it");
    reopen(*transmit);
    reopen(*receive);
    EXPECT_EQ(transmit->Hint_TransmitCAN().value(0), QStringLiteral("Enable it"));
    // The receive window keeps the list it built earlier.
    EXPECT_NE(receive->Hint_ReceiveCAN().value(0), QStringLiteral("Enable it"));
}

TEST_F(ModbusCanWindow, CanDeleteRowAsksWithTheRowNumber)
{
    auto f = open<TFReceiveCAN>();
    // Column 2 of rows 1 to 6 gets its own row number, so the shift after deleting can be seen.
    for (int r = 1; r <= 6; ++r)
        f->ACG_CAN_Receive->SetCellEx(2, r, QString::number(r));
    f->ACG_CAN_Receive->MoveCurrentCell(2, 5, true, true);
    // Yes to the question that names row 5, the cursor row.
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_DelRow");
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Are you sure to delete the Row number 5"));
    // Row 5 now holds the "6" moved up from row 6.
    EXPECT_EQ(f->ACG_CAN_Receive->GetCellEx(2, 5), QStringLiteral("6"));
}

// DMX window

TEST_F(ModbusCanWindow, DmxValueTypedIntoTheChannelsGivesEveryChannelInTheFile)
{
    // A 24-channel project gives 25 rows, the header row included.
    ASSERT_TRUE(test::writeFile(programState().File_ParGen,
                                "<Par_Gen><DMX_Num_Channels>24</DMX_Num_Channels></Par_Gen>"));
    auto f = open<TFDMXDefVal>();
    ASSERT_EQ(messageTexts(), QStringList());
    TRuleGrid* g = f->ACG_DMX_Def_Val;
    EXPECT_EQ(g->RowCount(), 25);
    EXPECT_EQ(g->GetCellEx(0, 24), QStringLiteral("24"));
    // Channels with no stored value show "0", which is also what is saved for them.
    EXPECT_EQ(g->GetCellEx(1, 24), QStringLiteral("0"));
    typeInto(*f, g, 1, 3, QStringLiteral("200"));
    typeInto(*f, g, 2, 3, QStringLiteral("Red"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    QByteArray expected = "<DMX_Default_Values>\n";
    // Every channel from 1 to 24 is written, row 3 with the typed value and name and the rest with
    // the defaults.
    for (int r = 1; r <= 24; ++r)
        expected += r == 3 ? "  <Row Default_Value=\"200\" Mnemonic=\"Red\"/>\n"
                           : "  <Row Default_Value=\"0\" Mnemonic=\"\"/>\n";
    expected += "</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->\n";
    EXPECT_EQ(test::readFile(programState().File_DMX_Default_Values).toStdString(),
              expected.toStdString());
}

TEST_F(ModbusCanWindow, DmxFileOfMoreChannelsIsShortenedOnlyAfterAYes)
{
    ASSERT_TRUE(test::writeFile(programState().File_ParGen,
                                "<Par_Gen><DMX_Num_Channels>24</DMX_Num_Channels></Par_Gen>"));
    // 512 stored rows against 24 channels.
    const QByteArray full = manyRows("<DMX_Default_Values>", R"(<Row Default_Value="9"/>)",
                                     "</DMX_Default_Values>", 512);
    ASSERT_TRUE(test::writeFile(programState().File_DMX_Default_Values, full));
    auto f = open<TFDMXDefVal>();
    ASSERT_EQ(messageTexts().size(), 1);
    // 488 is 512 less the 24 channels the grid keeps.
    EXPECT_TRUE(messageTexts()[0].endsWith(QStringLiteral(": 488 (DMX Default Values)")));
    // The first 24 stored values are loaded, so row 24 shows "9".
    EXPECT_EQ(f->ACG_DMX_Def_Val->GetCellEx(1, 24), QStringLiteral("9"));
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    // After Yes only the 24 channels are written back.
    EXPECT_EQ(test::readFile(programState().File_DMX_Default_Values).count("<Row "), 24);
}

TEST_F(ModbusCanWindow, DmxChannelCountOutsideTheUniverseOpensAllChannelsAndSaysSo)
{
    ASSERT_TRUE(test::writeFile(programState().File_ParGen,
                                "<Par_Gen><DMX_Num_Channels>100000</DMX_Num_Channels></Par_Gen>"));
    auto f = open<TFDMXDefVal>();
    // A count out of range opens 513 rows, 512 channels plus the header.
    EXPECT_EQ(f->ACG_DMX_Def_Val->RowCount(), 513);
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtWarning);
    // The warning is the language text followed by the count as written in ParGen.xml.
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              programState().lang(kDMXTextChannelsOutOfRange) + QStringLiteral("100000"));
    // The count is read again at the next opening.
    ASSERT_TRUE(test::writeFile(programState().File_ParGen,
                                "<Par_Gen><DMX_Num_Channels>32</DMX_Num_Channels></Par_Gen>"));
    reopen(*f);
    EXPECT_EQ(messageTexts(), QStringList());
    // A count of 32 read at reopening gives 33 rows and no warning.
    EXPECT_EQ(f->ACG_DMX_Def_Val->RowCount(), 33);
}

TEST_F(ModbusCanWindow, DmxHasOnlyOkAndCancelAndNoHeaderHints)
{
    auto f = open<TFDMXDefVal>();
    EXPECT_TRUE(f->Btn_OK->isVisible());
    EXPECT_TRUE(f->Btn_Cancel->isVisible());
    // The four row buttons are hidden in the DMX window.
    for (TLbButton* b : {f->Btn_DelRow, f->Btn_InsRow, f->Btn_CopyRow, f->Btn_PasteRow})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(f->Btn_OK->toolTip(), programState().lang(4004));
    EXPECT_EQ(f->Btn_Cancel->toolTip(), programState().lang(4005));
    EXPECT_EQ(f->ACG_DMX_Def_Val->GetCellEx(0, 0), QStringLiteral("Channel"));
    EXPECT_EQ(f->Hint(), QStringList({programState().lang(4009), programState().lang(4010)}));
    QString hint = QStringLiteral("x");
    // Even header row 0 gives no hint; hint starts as "x" so clearing shows.
    f->GridHint(f->ACG_DMX_Def_Val, 0, 1, hint);
    EXPECT_EQ(hint, QString());
}

// Language

struct LanguageCase {
    const char* name;
    const test::EditorWindow* window;
    // Language number of the window title.
    int caption;
    int header;   // of the first grid's column 2
    // Language number of the text that starts each row error message.
    int message;  // "Error row "
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// Each window's caption, column 2 header and row-error numbers.
const LanguageCase kLanguageCases[] = {
    {"ModbusRtu", &kModbusRtu, 3000, 3018, 3068},
    {"ModbusTcp", &kModbusTcp, 3100, 3110, 3138},
    {"CanReceive", &kCanReceive, 3300, 3310, 3344},
    {"CanTransmit", &kCanTransmit, 3400, 3410, 3447},
    {"Dmx", &kDmx, 4000, 4008, 4011},
};

class ModbusCanLanguage : public ModbusCanWindow,
                          public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ModbusCanLanguage, TextsOfTheWindowsBlockFollowTheLanguageTable)
{
    const LanguageCase& c = GetParam();
    auto f = open(*c.window);
    ProgramState& s = programState();
    // Table entries are changed after opening, so only Set_Lang can bring them into the window.
    s.Language_Table[c.caption] = QStringLiteral("Titolo");
    s.Language_Table[c.header] = QStringLiteral("Colonna");
    s.Language_Table[c.message] = QStringLiteral("Errore riga ");
    f->Set_Lang();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Titolo"));
    EXPECT_EQ(f->gridOf(0)->GetCellEx(2, 0), QStringLiteral("Colonna"));
    // Messages take their texts when they are shown.
    f->gridOf(0)->SetCellEx(2, 1, QStringLiteral("x"));
    f->gridOf(0)->SetCellEx(1, 1, QStringLiteral("Y"));
    click(*f, "Btn_OK");
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    // The message starts with the new text followed by row number 1.
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.startsWith(QStringLiteral("Errore riga 1")));
}

INSTANTIATE_TEST_SUITE_P(Windows, ModbusCanLanguage, ::testing::ValuesIn(kLanguageCases),
                         test::CaseName());

TEST_F(ModbusCanWindow, ModbusTcpCopyAndPasteRowCaptionsStayInEveryLanguage)
{
    auto f = open<TFModbus_TCP_Master_Set_Access>();
    // Every entry from 3100 to 3299 gets its own text, so each caption shows which entry it used.
    for (int n = 3100; n < 3300; ++n)
        programState().Language_Table[n] = QStringLiteral("x%1").arg(n);
    f->Set_Lang();
    EXPECT_EQ(f->Btn_OK->text(), QStringLiteral("x3102"));
    EXPECT_EQ(f->Btn_InsRow->text(), QStringLiteral("x3105"));
    // The copy and paste captions keep fixed English text, while the paste button's tooltip
    // follows entry 3168.
    EXPECT_EQ(f->Btn_CopyRow->text(), QStringLiteral("Copy Row"));
    EXPECT_EQ(f->Btn_PasteRow->text(), QStringLiteral("Paste Row"));
    EXPECT_EQ(f->Btn_PasteRow->toolTip(), QStringLiteral("x3168"));
    // Tab 1's title comes from entry 3107.
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("x3107"));
}

}  // namespace
}  // namespace zfw
