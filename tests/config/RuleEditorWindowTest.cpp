// The LoRaWAN and S7 rule editors driven through their windows: opening, OK, the messages,
// the row-tool buttons and the grid events.

#include "config/RuleEditorFixture.h"

#include "config/core/USaveBincc.h"
#include "grid/edit/GridCombo.h"

#include <QDir>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace zfw {
namespace {

using test::row;
using test::s7Rule;
using test::setRow;

QStringList s7ReadRule(const QString& address = QStringLiteral("192.168.1.10"),
                       const QString& port = QStringLiteral("102"))
{
    return s7Rule(address, port) + QStringList{"0", "0", "N", "N", ""};
}

QStringList s7WriteRule(const QString& address = QStringLiteral("192.168.1.10"),
                        const QString& port = QStringLiteral("102"))
{
    return s7Rule(address, port) + QStringList{"N", "N", "0", "0", "N", "N", ""};
}

QString golden(const char* file)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/config/rules/") + QString::fromLatin1(file);
}

class RuleEditorWindow : public test::RuleEditorTest {};

// Open, then OK without a change

struct GoldenCase {
    const char* name;
    const char* file;
    bool lora;
    bool variableFPort;
    int rowCount;
    bool fPortHidden;
};

const GoldenCase kGoldenCases[] = {
    {"LoRaWanVariableFPort", "lorawan_variable.xml", true, true, 224, false},
    {"LoRaWanFixedFPortHiddenColumnKeepsItsValues", "lorawan_variable.xml", true, false, 257, true},
    {"S7", "s7.xml", false, false, 513, false},
};

class RuleEditorGolden : public RuleEditorWindow,
                         public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(RuleEditorGolden, OpenThenOkWritesTheSameBytes)
{
    const GoldenCase& c = GetParam();
    const QByteArray original = test::readFile(golden(c.file));
    ASSERT_FALSE(original.isEmpty());
    std::unique_ptr<TRuleEditorFrame> f;
    QString path;
    if (c.lora) {
        writeParGen(115, c.variableFPort);
        path = programState().File_LoRaWAN_SetAccess;
        ASSERT_TRUE(test::writeFile(path, original));
        f = open<TFLoRa_Set_Access>();
        EXPECT_EQ(f->grid(0)->IsHiddenColumn(8), c.fPortHidden);
        EXPECT_EQ(f->grid(1)->IsHiddenColumn(4), c.fPortHidden);
    } else {
        path = programState().File_S7_Protocol;
        ASSERT_TRUE(test::writeFile(path, original));
        f = open<TFS7_Protocol_Set_Access>();
    }
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->grid(0)->RowCount(), c.rowCount);
    EXPECT_EQ(f->grid(1)->RowCount(), c.rowCount);
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, RuleEditorGolden, ::testing::ValuesIn(kGoldenCases),
                         test::CaseName());

// Cancel closes with its own result, writes nothing, and the next opening shows the file again
// on the first tab.
TEST_F(RuleEditorWindow, CancelClosesWithItsResultAndTheEditsAreGoneAtTheNextOpening)
{
    const QString path = programState().File_S7_Protocol;
    const QByteArray original = test::readFile(golden("s7.xml"));
    ASSERT_TRUE(test::writeFile(path, original));
    auto f = open<TFS7_Protocol_Set_Access>();
    const QString address = f->ACG_S7_Read->GetCellEx(2, 1);
    f->ACG_S7_Read->SetCellEx(2, 1, QStringLiteral("10.9.9.9"));
    f->setActiveTable(1);
    click(*f, "Btn_Cancel");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), mrCancel);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(test::readFile(path).toStdString(), original.toStdString());
    reopen(*f);
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(2, 1), address);
    EXPECT_EQ(f->activeTable(), 0);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
}

// The first failing check and its message

struct CheckCase {
    const char* name;
    bool lora;
    std::function<void(TRuleEditorFrame&)> fill;
    const char* message;  // empty: OK writes the file
    int payload = 51;     // LoRaWAN: the general parameters' payload size; 0 not set yet
};

const CheckCase kCheckCases[] = {
    {"PayloadBoundPasses", true,
     [](TRuleEditorFrame& f) {
         test::setRow(f.grid(0), 1, {"Y", "0", "49", "N", "N", "N", "", "1", ""});
     },
     ""},
    {"PayloadBoundFailsWithTheBound", true,
     [](TRuleEditorFrame& f) {
         test::setRow(f.grid(0), 1, {"Y", "0", "50", "N", "N", "N", "", "1", ""});
     },
     "Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"},
    // Before the communication settings are set no byte count can pass; the refusal says
    // what to set rather than ask for a count "between 0 and -2".
    {"PayloadSizeNotSetYet", true,
     [](TRuleEditorFrame& f) {
         test::setRow(f.grid(0), 1, {"Y", "0", "4", "N", "N", "N", "", "1", ""});
     },
     "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section", 0},
    {"PayloadSizeNotSetYetDownlink", true,
     [](TRuleEditorFrame& f) {
         test::setRow(f.grid(1), 1, {"Y", "0", "0", ""});
     },
     "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section", 0},
    {"DownlinkRowTwoAfterAValidUplink", true,
     [](TRuleEditorFrame& f) {
         test::setRow(f.grid(0), 1, {"Y", "0", "4", "N", "N", "N", "", "1", ""});
         test::setRow(f.grid(1), 1, {"Y", "0", "4", "3", ""});
         test::setRow(f.grid(1), 2, {"Y", "0", "4", "224", ""});
     },
     "Error row 2!! [LoraWAN Downlink] FPort must be between 1 and 223"},
    {"S7WritePollTimeZeroAccepted", false,
     [](TRuleEditorFrame& f) {
         QStringList rule = s7WriteRule();
         rule[12] = QStringLiteral("0");
         test::setRow(f.grid(1), 1, rule);
     },
     ""},
    {"S7ReadPollTimeZeroRefused", false,
     [](TRuleEditorFrame& f) {
         QStringList rule = s7ReadRule();
         rule[12] = QStringLiteral("0");
         test::setRow(f.grid(0), 1, rule);
     },
     "Error row 1!! [S7comm Read] Poll Time must be between 1 and 100000000"},
    {"S7PositionBound", false,
     [](TRuleEditorFrame& f) {
         QStringList rule = s7ReadRule();
         rule[13] = QStringLiteral("1500");
         test::setRow(f.grid(0), 1, rule);
     },
     "Error row 1!! [S7comm Read] Position must be between 0 and 1499"},
    {"S7EleventhConnectionRefusedInTheWriteTable", false,
     [](TRuleEditorFrame& f) {
         for (int i = 0; i < 6; ++i)
             test::setRow(f.grid(0), i + 1, s7ReadRule(QStringLiteral("10.0.0.%1").arg(i + 1)));
         // The same PLC as read rule 1 is no new connection; rows 2-5 add four.
         test::setRow(f.grid(1), 1, s7WriteRule(QStringLiteral("10.0.0.1")));
         for (int i = 0; i < 4; ++i)
             test::setRow(f.grid(1), i + 2, s7WriteRule(QStringLiteral("10.0.1.%1").arg(i + 1)));
         test::setRow(f.grid(1), 6, s7WriteRule(QStringLiteral("10.0.0.1"), "103"));
     },
     "Error row 6!! [S7comm Write] Device support 10 connection"},
};

class RuleEditorChecks : public RuleEditorWindow,
                         public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RuleEditorChecks, OkStopsAtTheFirstFaultWithItsMessage)
{
    const CheckCase& c = GetParam();
    std::unique_ptr<TRuleEditorFrame> f;
    if (c.lora) {
        writeParGen(c.payload, true);
        f = open<TFLoRa_Set_Access>();
    } else {
        f = open<TFS7_Protocol_Set_Access>();
    }
    if (c.lora && c.payload == 0) {
        // The opening warns once; the case is about what OK says.
        ASSERT_EQ(messageTexts().size(), 1);
        m_fakes.dialogs.messages.clear();
    }
    ASSERT_EQ(messageTexts(), QStringList());
    c.fill(*f);
    click(*f, "Btn_OK");
    const QString path = c.lora ? programState().File_LoRaWAN_SetAccess
                                : programState().File_S7_Protocol;
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(f->result(), mrOk);
        EXPECT_TRUE(QFile::exists(path));
    } else {
        ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
        EXPECT_EQ(m_fakes.dialogs.messages[0].text.toStdString(), std::string(c.message));
        EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
        EXPECT_NE(f->result(), mrOk);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(QFile::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleEditorChecks, ::testing::ValuesIn(kCheckCases),
                         test::CaseName());

// The rule list, enabled rules

TEST_F(RuleEditorWindow, RuleListEndsAtTheBlankKeyAndOnlyTrimmedYIsChecked)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    setRow(g, 1, s7ReadRule());
    QStringList blanks = s7ReadRule();
    blanks[0] = QStringLiteral(" Y ");
    setRow(g, 2, blanks);
    // Not enabled: "y" and "N" rules are written as they stand, never checked.
    QStringList lower = s7ReadRule();
    lower[0] = QStringLiteral("y");
    lower[2] = QStringLiteral("no port");
    setRow(g, 3, lower);
    setRow(g, 4, {"N", "300.1.1.1"});
    // Row 5 has a blank key (PLC Address); row 6 below it is not saved.
    setRow(g, 5, {"Y", " "});
    setRow(g, 6, s7ReadRule(QStringLiteral("10.9.9.9")));

    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts()[0].toStdString(),
              "Warning!!! Rows after the first row with an empty key cell are not saved: 1 "
              "(S7comm Read)\nSaving will replace the file with the rules shown. Do you want "
              "to save?");
    EXPECT_FALSE(QFile::exists(programState().File_S7_Protocol));

    // Blanks in the enabled row's Enable make it a rule to check.
    blanks[3] = QString();
    setRow(g, 2, blanks);
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList{"Error row 2!! [S7comm Read] PLC Type cannot be empty"});

    blanks[3] = QStringLiteral("S7300");
    setRow(g, 2, blanks);
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);

    reopen(*f);
    EXPECT_EQ(row(g, 3), lower);
    EXPECT_EQ(row(g, 4).mid(0, 2), (QStringList{"N", "300.1.1.1"}));
    EXPECT_EQ(g->GetCellEx(2, 5), QString());
    EXPECT_EQ(g->GetCellEx(2, 6), QString());
    EXPECT_EQ(f->ruleFile()->tables[0].ruleCount(), 4);
}

// What the file holds that the tables cannot show

TEST_F(RuleEditorWindow, UnreadableFileIsNamedTablesAreEmptyAndOkAsksBeforeOverwriting)
{
    const QString path = programState().File_S7_Protocol;
    const QByteArray broken = "<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\"";
    ASSERT_TRUE(test::writeFile(path, broken));
    auto f = open<TFS7_Protocol_Set_Access>();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("S7_Protocol.xml")))
        << messageTexts()[0].toStdString();
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(2, 1), QString());

    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    EXPECT_EQ(m_fakes.dialogs.messages.back().buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(test::readFile(path), broken);
    EXPECT_NE(f->result(), mrOk);

    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_TRUE(test::readFile(path).startsWith("<S7_Protocol>"));
}

TEST_F(RuleEditorWindow, RulesTheGridCannotShowAreCountedAtOpeningAndBeforeSaving)
{
    // 240 uplink rules, written while the FPort was fixed; now it is variable (223 rules).
    QByteArray xml = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
    for (int i = 0; i < 240; ++i)
        xml += "<row Enable=\"N\" StartByte=\"" + QByteArray::number(i)
               + "\" NumByte=\"1\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" "
                 "FPort=\"1\" Mnemonic=\"\"/>";
    xml += "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
    const QString path = programState().File_LoRaWAN_SetAccess;
    ASSERT_TRUE(test::writeFile(path, xml));
    writeParGen(51, true);
    auto f = open<TFLoRa_Set_Access>();
    EXPECT_EQ(messageTexts(),
              QStringList{"Warning!!! Rules of the file that the table cannot show, and that "
                          "saving drops: 17 (LoRaWAN Uplink)"});
    EXPECT_EQ(f->ACG_LoRa_Uplink->GetCellEx(2, 223), QStringLiteral("222"));

    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral(": 17 (LoRaWAN Uplink)")));
    EXPECT_EQ(test::readFile(path), xml);
}

TEST_F(RuleEditorWindow, S7RowWithoutARequiredValueTakesDefaultsAndTheUserIsTold)
{
    ASSERT_TRUE(test::writeFile(
        programState().File_S7_Protocol,
        "<S7_Protocol><S7_Protocol_Read>"
        "<row Enable=\"N\" PLC_Address=\"10.0.0.1\" PLC_Port=\"102\" PLC_Type=\"S7300\" "
        "Data_Type=\"Bit\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
        "PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"10\" Position=\"0\" Bit=\"0\" Swap=\"N\" "
        "SwapWord=\"N\" Mnemonic=\"a\"/>"
        "<row Enable=\"N\" PLC_Address=\"10.0.0.2\"/></S7_Protocol_Read>"
        "<S7_Protocol_Write/></S7_Protocol>"));
    auto f = open<TFS7_Protocol_Set_Access>();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(
        QStringLiteral("Warning!!! Values missing in the file were set to their defaults")))
        << messageTexts()[0].toStdString();
    // Rack and Slot are read with their default of "0" and are not reported; the second row
    // is loaded with its address.
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(5, 1), QStringLiteral("0"));
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(6, 1), QStringLiteral("0"));
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(2, 2), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(18, 1), QStringLiteral("a"));
}

TEST_F(RuleEditorWindow, FailedSaveIsReportedAndTheWindowKeepsTheEdits)
{
    programState().File_S7_Protocol = path(QStringLiteral("gone/S7_Protocol.xml"));
    auto f = open<TFS7_Protocol_Set_Access>();
    setRow(f->ACG_S7_Read, 1, s7ReadRule());
    click(*f, "Btn_OK");
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("S7_Protocol.xml")));
    EXPECT_NE(f->result(), mrOk);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(row(f->ACG_S7_Read, 1), s7ReadRule());
}

TEST_F(RuleEditorWindow, MissingPayloadSizeWarnsAtEveryOpening)
{
    auto f = open<TFLoRa_Set_Access>();
    EXPECT_EQ(messageTexts(), QStringList{"Warning!! Max Payload Size not Set Up. Set it in "
                                          "\"Set Communication\" section"});
    EXPECT_EQ(f->MaxPayloadSize, 0);
    EXPECT_TRUE(f->FPortFixed);
    reopen(*f);
    EXPECT_EQ(messageTexts().size(), 1);
    writeParGen(51, false);
    reopen(*f);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->MaxPayloadSize, 51);

    // A general-parameters file that is no XML is named before the warning.
    ASSERT_TRUE(test::writeFile(programState().File_ParGen, "<Par_Gen><LoRa_Payload"));
    reopen(*f);
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 2u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("ParGen.xml")))
        << messageTexts()[0].toStdString();
    EXPECT_TRUE(messageTexts()[1].startsWith(QStringLiteral("Warning!! Max Payload Size")));
}

// Row tools

TEST_F(RuleEditorWindow, InsertLosesTheLastRowOnlyAfterAskingAndDeleteEmptiesIt)
{
    writeParGen(51, true);
    auto f = open<TFLoRa_Set_Access>();
    f->setActiveTable(1);
    TRuleGrid* g = f->ACG_LoRa_Downlink;
    const int last = g->RowCount() - 1;
    setRow(g, 1, {"Y", "1", "2", "3", "first"});
    setRow(g, last, {"N", "7", "8", "9", "last"});

    g->MoveCurrentCell(2, 1, true, true);
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_InsRow");
    EXPECT_EQ(messageTexts(),
              QStringList{"The last row holds a rule that will be lost. Do you want to insert "
                          "the row?"});
    EXPECT_EQ(row(g, 1), (QStringList{"Y", "1", "2", "3", "first"}));

    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_InsRow");
    EXPECT_EQ(row(g, 1), (QStringList{"Y", "", "", "", ""}));
    EXPECT_EQ(row(g, 2), (QStringList{"Y", "1", "2", "3", "first"}));
    EXPECT_EQ(row(g, last), (QStringList{"Y", "", "", "", ""}));

    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_DelRow");
    EXPECT_EQ(messageTexts(), QStringList{"Are you sure to delete the Row number 1"});
    EXPECT_EQ(row(g, 1), (QStringList{"Y", "1", "2", "3", "first"}));
    EXPECT_EQ(row(g, last), (QStringList{"", "", "", "", ""}));
    // The uplink table was not touched.
    EXPECT_EQ(f->ACG_LoRa_Uplink->GetCellEx(1, last), QStringLiteral("Y"));
}

TEST_F(RuleEditorWindow, PasteRefusesWithoutACopyBeforeAWrongRowAndFlagsResetAtOpening)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* read = f->ACG_S7_Read;
    setRow(read, 1, s7ReadRule());
    read->MoveCurrentCell(2, 1, true, true);
    programState().Copy_Row_Buffer = QStringList{"one entry"};
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(), QStringList{"Error!!! Copy a valid row before Paste it"});

    click(*f, "Btn_CopyRow");
    EXPECT_TRUE(f->Do_Copy_In_Read());
    EXPECT_FALSE(f->Do_Copy_In_Write());
    EXPECT_EQ(programState().Copy_Row_Buffer, s7ReadRule());

    // Into a used row only after Yes.
    read->MoveCurrentCell(2, 1, true, true);
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    setRow(read, 1, {"Y", "10.1.1.1"});
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(),
              QStringList{"Row Already used. Do you want to overwrite the values?"});
    EXPECT_EQ(read->GetCellEx(2, 1), QStringLiteral("10.1.1.1"));
    read->MoveCurrentCell(2, 2, true, true);
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(row(read, 2), s7ReadRule());

    // The write grid has not copied.
    f->setActiveTable(1);
    f->ACG_S7_Write->MoveCurrentCell(2, 1, true, true);
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(), QStringList{"Error!!! Copy a valid row before Paste it"});

    f->setActiveTable(0);
    programState().Copy_Row_Buffer.removeLast();
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error in the Copy values!!! Copy a valid row before Paste it"});

    reopen(*f);
    EXPECT_FALSE(f->Do_Copy_In_Read());
    EXPECT_EQ(f->activeTable(), 0);
    programState().Copy_Row_Buffer = s7ReadRule();
    f->ACG_S7_Read->MoveCurrentCell(2, 1, true, true);
    click(*f, "Btn_PasteRow");
    EXPECT_EQ(messageTexts(), QStringList{"Error!!! Copy a valid row before Paste it"});
}

// Grid events and texts

TEST_F(RuleEditorWindow, HeaderHintsFollowTheRealColumnAndOnlyWhereSwitchedOn)
{
    writeParGen(51, false);
    auto lora = open<TFLoRa_Set_Access>();
    QString hint = QStringLiteral("x");
    // Display column 8 is Mnemonic while the FPort column is hidden; LoRaWAN grids show no
    // header hints.
    lora->GridHint(lora->ACG_LoRa_Uplink, 0, 8, hint);
    EXPECT_EQ(hint, QString());
    EXPECT_EQ(lora->Hint_UpLink().size(), 9);
    EXPECT_EQ(lora->Hint_UpLink()[8], programState().lang(1232));

    auto s7 = open<TFS7_Protocol_Set_Access>();
    s7->GridHint(s7->ACG_S7_Read, 0, 2, hint);
    EXPECT_EQ(hint, programState().lang(5945));
    s7->GridHint(s7->ACG_S7_Read, 1, 2, hint);
    EXPECT_EQ(hint, QString());
    s7->GridHint(s7->ACG_S7_Write, 0, 2, hint);
    EXPECT_EQ(hint, QString());
    EXPECT_EQ(s7->Hint_S7_Set_Access_Write().size(), 20);
}

// The check's connection table, and the call that finds or adds a connection in it.
TEST_F(RuleEditorWindow, S7ConnectionTableFollowsTheCheckAndTakesCalls)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    ASSERT_EQ(f->array_ip_Port.size(), 10u);
    EXPECT_EQ(f->array_ip_Port[0].IP1, -1);
    setRow(f->ACG_S7_Read, 1, s7ReadRule(QStringLiteral("10.0.0.1"), QStringLiteral("102")));
    setRow(f->ACG_S7_Read, 2, s7ReadRule(QStringLiteral("10.0.0.1"), QStringLiteral("102")));
    QStringList off = s7ReadRule(QStringLiteral("10.0.0.9"), QStringLiteral("102"));
    off[0] = QStringLiteral("N");
    setRow(f->ACG_S7_Read, 3, off);
    setRow(f->ACG_S7_Write, 1, s7WriteRule(QStringLiteral("10.0.0.1"), QStringLiteral("103")));
    ASSERT_TRUE(f->Controllo_dati());
    // Read rules first, a repeated pair once, a disabled rule not at all.
    EXPECT_EQ(f->array_ip_Port[0], (TIPPort{10, 0, 0, 1, 102}));
    EXPECT_EQ(f->array_ip_Port[1], (TIPPort{10, 0, 0, 1, 103}));
    EXPECT_EQ(f->array_ip_Port[2].IP1, -1);

    EXPECT_EQ(f->Check_IP_Port(10, 0, 0, 1, 103), 1);
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(f->Check_IP_Port(192, 168, 0, quint8(i), 102), i);
    EXPECT_EQ(f->Check_IP_Port(192, 168, 0, 99, 102), -1);
    EXPECT_EQ(f->Check_IP_Port(192, 168, 0, 9, 102), 9);

    // The next check starts again from a free table.
    ASSERT_TRUE(f->Controllo_dati());
    EXPECT_EQ(f->array_ip_Port[2].IP1, -1);
}

TEST_F(RuleEditorWindow, ClickOnTheRowNumberSelectsTheRowAndEnterJumpsWithTheOption)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    const TRect cell = g->CellRect(0, 5);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    EXPECT_EQ(g->Selection().Top, 5);
    EXPECT_EQ(g->Selection().Bottom, 5);
    EXPECT_EQ(g->Selection().Left, 1);
    EXPECT_EQ(g->Selection().Right, g->ColCount() - 1);
    // The row tools work on the selected row.
    EXPECT_EQ(g->Row(), 5);

    g->MoveCurrentCell(g->ColCount() - 1, g->RowCount() - 1, true, true);
    char16_t key = 13;
    f->KeyPress(g, key);
    EXPECT_EQ(key, 13);
    programState().Opt_Jump_Field_Tables = true;
    f->KeyPress(g, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);

    // Typed: Enter commits the text and moves on.
    typeInto(*f, g, 2, 4, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(g->GetCellEx(2, 4), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 4);
}

TEST_F(RuleEditorWindow, DoubleClickOnAHeaderSizesTheColumnWithTheOption)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    g->SetCellEx(2, 3, QStringLiteral("plc-with-a-long-host-name.plant.example"));
    const int before = g->ColWidths(2);
    auto doubleClick = [g](int DCol, int ARow) {
        const TRect cell = g->CellRect(DCol, ARow);
        const QPoint at((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(2, 0);
    EXPECT_EQ(g->ColWidths(2), before);
    programState().Opt_Double_Click_Auto_Size = true;
    doubleClick(2, 1);
    EXPECT_EQ(g->ColWidths(2), before);
    doubleClick(2, 0);
    EXPECT_GT(g->ColWidths(2), before);
}

TEST_F(RuleEditorWindow, ListColumnsOfferExactlyTheirItems)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    auto openList = [&](int DCol, int ARow) {
        QApplication::setActiveWindow(f.get());
        g->setFocus();
        g->MoveCurrentCell(DCol, ARow, true, true);
        QTest::keyClick(g, Qt::Key_F2);
    };
    auto key = [&](Qt::Key k) { QTest::keyClick(g->EditCombo(), k); };
    // PLC Type: a blank cell opens on the first item; Down chooses the next.
    openList(4, 1);
    ASSERT_TRUE(g->comboEditing());
    EXPECT_EQ(g->EditCombo()->count(), 6);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(g->GetCellEx(4, 1), QStringLiteral("S7200"));
    // Position: "0" to "1499", opened on the cell's item; the last item is the last choice.
    g->SetCellEx(14, 1, QStringLiteral("1499"));
    openList(14, 1);
    ASSERT_TRUE(g->comboEditing());
    EXPECT_EQ(g->EditCombo()->count(), 1500);
    EXPECT_EQ(g->EditCombo()->itemIndex(), 1499);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(g->GetCellEx(14, 1), QStringLiteral("1499"));
    // The write table's Position list is its own column 16.
    f->setActiveTable(1);
    g = f->ACG_S7_Write;
    openList(16, 1);
    ASSERT_TRUE(g->comboEditing());
    EXPECT_EQ(g->EditCombo()->itemText(1499), QStringLiteral("1499"));
    key(Qt::Key_Escape);
}

// The lists hold exactly the code texts the image compiler knows (a text it does not know
// compiles as another code), and the flag columns are check boxes in both tables.
TEST_F(RuleEditorWindow, EveryColumnHasItsEditorAndEveryListItsItems)
{
    QStringList bits, positions;
    for (int i = 0; i < 1500; ++i)
        (i < 8 ? bits : positions).append(QString::number(i));
    positions = bits + positions;
    const QStringList types = {"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"};
    const QStringList dataTypes = {"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"};
    const QStringList identifiers = {"OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"};
    const QStringList areas = {"Direct peripheral access (P)", "Inputs (I)", "Output (Q)",
                               "Flags (M) (Merker)"};
    const QStringList none;
    using E = TEditorType;
    struct Column {
        E editor;
        QStringList items;
    };
    const std::vector<Column> common = {
        {E::edNone, none},      {E::edDataCheckBox, none},   {E::edNormal, none},
        {E::edNormal, none},    {E::edComboList, types},     {E::edNormal, none},
        {E::edNormal, none},    {E::edComboList, dataTypes}, {E::edComboList, identifiers},
        {E::edNormal, none},    {E::edComboList, areas},     {E::edNormal, none},
        {E::edComboList, bits}, {E::edNormal, none},
    };
    std::vector<Column> read = common, write = common;
    read.insert(read.end(), {{E::edComboList, positions},
                             {E::edComboList, bits},
                             {E::edDataCheckBox, none},
                             {E::edDataCheckBox, none},
                             {E::edNormal, none}});
    write.insert(write.end(), {{E::edDataCheckBox, none},
                               {E::edDataCheckBox, none},
                               {E::edComboList, positions},
                               {E::edComboList, bits},
                               {E::edDataCheckBox, none},
                               {E::edDataCheckBox, none},
                               {E::edNormal, none}});
    auto f = open<TFS7_Protocol_Set_Access>();
    for (const auto& [g, columns] : {std::pair{f->ACG_S7_Read, read}, {f->ACG_S7_Write, write}}) {
        ASSERT_EQ(g->Columns().Count(), int(columns.size())) << g->objectName().toStdString();
        for (int c = 0; c < int(columns.size()); ++c) {
            const TGridColumnItem* item = g->Columns().GetItem(c);
            EXPECT_EQ(item->Editor(), columns[std::size_t(c)].editor)
                << g->objectName().toStdString() << " column " << c;
            EXPECT_EQ(item->ComboItems(), columns[std::size_t(c)].items)
                << g->objectName().toStdString() << " column " << c;
        }
    }
}

// The mouse on the table

// A wheel turned over the table's vertical scroll bar scrolls the rows, and the bar's thumb
// stands where the rows put it, as after any other scroll. The wheel used to move the thumb
// alone, and rows and thumb disagreed until the next click.
TEST_F(RuleEditorWindow, WheelOverTheScrollBarScrollsTheRowsWithTheThumb)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    QApplication::setActiveWindow(f.get());
    TRuleGrid* g = f->ACG_S7_Read;
    QScrollBar* bar = g->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(bar->isEnabled());
    const int lines = qMax(1, QApplication::wheelScrollLines());
    auto wheel = [&](int notches) {
        const QPoint at = bar->rect().center();
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
        QApplication::processEvents();
    };
    // The thumb that the scroll position gives, as a scroll by the program shows it.
    auto thumbFor = [&](int top) {
        const int now = g->TopRow();
        g->SetTopRow(top == 1 ? 2 : 1);
        g->SetTopRow(top);
        const int thumb = bar->value();
        g->SetTopRow(now);
        return thumb;
    };
    ASSERT_EQ(g->TopRow(), 1);
    const TGridCoord current{g->Col(), g->Row()};

    wheel(-1);
    EXPECT_EQ(g->TopRow(), 1 + lines);
    EXPECT_EQ(bar->value(), thumbFor(1 + lines));
    wheel(-4);
    EXPECT_EQ(g->TopRow(), 1 + 5 * lines);
    EXPECT_EQ(bar->value(), thumbFor(1 + 5 * lines));
    wheel(2);
    EXPECT_EQ(g->TopRow(), 1 + 3 * lines);
    EXPECT_EQ(bar->value(), thumbFor(1 + 3 * lines));
    // The wheel scrolls; it does not move the current cell.
    EXPECT_EQ(g->Col(), current.X);
    EXPECT_EQ(g->Row(), current.Y);

    // At either end the rows stop, and the thumb with them.
    wheel(10);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_EQ(bar->value(), bar->minimum());
    wheel(-1000);
    const int bottom = g->TopRow();
    EXPECT_EQ(bottom + g->VisibleRowCount(), g->RowCount());
    EXPECT_EQ(bar->value(), thumbFor(bottom));
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A list open in the 512 rules of the S7 table, its shown item changed, then the wheel over
// the vertical scroll bar: the rows scroll, the edit ends with the shown item in its own cell,
// and the rows that come to lie where the list stood keep their cells. The list used to stay
// put over another rule while the rows moved, and what was picked there went to the rule
// scrolled out of sight.
TEST_F(RuleEditorWindow, WheelOverTheScrollBarEndsTheListEditInItsOwnRow)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    QApplication::setActiveWindow(f.get());
    TRuleGrid* g = f->ACG_S7_Read;
    ASSERT_EQ(g->RowCount(), 513);
    constexpr int kDataType = 7, kRow = 2;
    std::vector<QString> column;
    for (int r = 0; r < g->RowCount(); ++r)
        column.push_back(g->GetCellEx(kDataType, r));
    g->setFocus();
    g->MoveCurrentCell(kDataType, kRow, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->comboEditing());
    QTest::keyClick(g->EditCombo(), Qt::Key_Down);
    const QString shown = g->EditCombo()->text();
    ASSERT_FALSE(shown.isEmpty());
    const QRect listAt = g->EditCombo()->geometry();

    QScrollBar* bar = g->verticalScrollBar();
    const QPoint at = bar->rect().center();
    QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &e);
    QApplication::processEvents();
    ASSERT_GT(g->TopRow(), 1);
    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty())
        f->grab().save(QDir(dir).filePath(QStringLiteral("s7-list-scrolled.png")));

    EXPECT_FALSE(g->comboEditing());
    EXPECT_FALSE(g->EditCombo()->isVisible());
    // The row now under the place where the list stood is untouched.
    const TGridCoord under = g->MouseToCell(listAt.center().x(), listAt.center().y());
    EXPECT_NE(under.Y, kRow);
    for (int r = 0; r < g->RowCount(); ++r)
        EXPECT_EQ(g->GetCellEx(kDataType, r), r == kRow ? shown : column[std::size_t(r)]) << r;
    // Back at the top, the cell shows what was picked.
    g->SetTopRow(1);
    EXPECT_EQ(g->GetCellEx(kDataType, kRow), shown);
}

// Ctrl+A selects the table and makes its last cell current: the cell is scrolled into view,
// and what is typed next goes there whole. It used to stay out of sight, the first character
// going to a cell nobody saw and the rest lost.
TEST_F(RuleEditorWindow, CtrlAShowsTheLastCellAndTypingGoesThere)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    QApplication::setActiveWindow(f.get());
    TRuleGrid* g = f->ACG_S7_Read;
    g->setFocus();
    g->MoveCurrentCell(2, 1, true, true);
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    const int lastDCol = g->ColCount() - 1;
    const int lastRow = g->RowCount() - 1;
    ASSERT_EQ(g->Col(), lastDCol);
    ASSERT_EQ(g->Row(), lastRow);
    const TGridRect all = g->Selection();
    EXPECT_EQ(all.Top, 1);
    EXPECT_EQ(all.Bottom, lastRow);
    EXPECT_EQ(all.Right, lastDCol);
    const TRect r = g->CellRect(lastDCol, lastRow);
    const QRect cell(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_TRUE(g->viewport()->rect().contains(cell));

    // The selection shows; no editor hides it.
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(QApplication::focusWidget(), g);

    // Typed as a user types: each key to the widget with the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("n"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, g);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(g->viewport()->rect().contains(editor->geometry()));
    QTest::keyClicks(editor, QStringLiteral("ote"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g->GetCellEx(g->RealColIndex(lastDCol), lastRow), QStringLiteral("note"));
}

// Typing into a list cell

struct TypedListCase {
    const char* name;
    int DCol;          // a list column of the read table
    const char* cell;  // the cell's text before
    bool openFirst;    // F2 opens the list before the typing; else the first letter opens it
    const char* typed;
    const char* stored;  // the cell after Enter
};

void PrintTo(const TypedListCase& c, std::ostream* os) { *os << c.name; }

// Data Type lists Bit, Byte, Char, Word, ...; Data Identifier OB, DB, SDB, ...
const TypedListCase kTypedList[] = {
    // A blank cell shows the first item only as a preselection: the first letter finds the
    // first item that starts with it, that first item included.
    {"FirstLetterOpensOnTheFirstMatch", 7, "", false, "b", "Bit"},
    {"FirstLetterInTheOpenListOfABlankCell", 7, "", true, "b", "Bit"},
    {"FirstLetterFindsALaterItem", 8, "", false, "d", "DB"},
    {"FirstLetterOfTheLastItem", 7, "", false, "r", "Real"},
    {"TwoLettersNarrowTheMatch", 7, "", false, "by", "Byte"},
    {"LetterWithNoMatchKeepsTheFirstItem", 7, "", false, "x", "Bit"},
    // A chosen item: the letter steps on from it to the next item that starts with it.
    {"LetterStepsOnFromTheCellsItem", 7, "Bit", true, "b", "Byte"},
};

class RuleEditorTypedList : public RuleEditorWindow,
                            public ::testing::WithParamInterface<TypedListCase> {};

TEST_P(RuleEditorTypedList, TypedLettersPickTheItemThatStartsWithThem)
{
    const TypedListCase& c = GetParam();
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    g->SetCellEx(c.DCol, 1, QString::fromUtf8(c.cell));
    QApplication::setActiveWindow(f.get());
    g->setFocus();
    g->MoveCurrentCell(c.DCol, 1, true, true);
    const QString typed = QString::fromUtf8(c.typed);
    if (c.openFirst) {
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(g->comboEditing());
        QTest::keyClicks(g->EditCombo(), typed);
    } else {
        QTest::keyClicks(g, typed.left(1));
        ASSERT_TRUE(g->comboEditing());
        QTest::keyClicks(g->EditCombo(), typed.mid(1));
    }
    EXPECT_EQ(g->EditCombo()->text().toStdString(), c.stored);
    // Nothing is stored before the pick is confirmed.
    EXPECT_EQ(g->GetCellEx(c.DCol, 1).toStdString(), c.cell);
    QTest::keyClick(g->EditCombo(), Qt::Key_Return);
    EXPECT_FALSE(g->comboEditing());
    EXPECT_EQ(g->GetCellEx(c.DCol, 1).toStdString(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(S7, RuleEditorTypedList, ::testing::ValuesIn(kTypedList),
                         test::CaseName());

// A list cell opened by the mouse and left by a click on another cell

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct LeftListCase {
    const char* name;
    const char* cell;  // PLC Type before
    // What the user does in the open list before clicking the Rack cell: keys (to the list
    // itself while it is dropped), or typed text.
    std::vector<Stroke> keys;
    const char* typed;
    const char* stored;  // PLC Type after the click on Rack
};

void PrintTo(const LeftListCase& c, std::ostream* os) { *os << c.name; }

const LeftListCase kLeftList[] = {
    // The first item a blank cell shows is no choice: the cell stays blank.
    {"BlankLeftUntouched", "", {}, "", ""},
    {"EnterOnThePreselection", "", {{Qt::Key_Return}}, "", "Logo0BA8"},
    {"DownChoosesTheNext", "", {{Qt::Key_Down}}, "", "S7200"},
    {"UpOnTheFirstItemChoosesIt", "", {{Qt::Key_Up}}, "", "Logo0BA8"},
    {"LetterChooses", "", {}, "s7300", "S7300"},
    {"ChosenItemLeftUntouched", "S71200", {}, "", "S71200"},
    // Dropping the list to look at it chooses nothing.
    {"AltDownAndEscKeepTheBlank", "", {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Escape}}, "", ""},
    {"F4AndEscKeepTheBlank", "", {{Qt::Key_F4}, {Qt::Key_Escape}}, "", ""},
    {"AltDownAndAClickAwayKeepTheBlank", "", {{Qt::Key_Down, Qt::AltModifier}}, "", ""},
    {"EnterInTheDroppedListChoosesTheShownItem",
     "",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Return}},
     "",
     "Logo0BA8"},
};

class RuleEditorLeftList : public RuleEditorWindow,
                           public ::testing::WithParamInterface<LeftListCase> {};

TEST_P(RuleEditorLeftList, AClickElsewhereStoresOnlyWhatTheUserChose)
{
    const LeftListCase& c = GetParam();
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    g->SetCellEx(4, 2, QString::fromUtf8(c.cell));
    QApplication::setActiveWindow(f.get());
    const auto clickCell = [g](int DCol, int ARow) {
        const TRect cell = g->CellRect(DCol, ARow);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        QApplication::processEvents();
    };
    clickCell(4, 2);
    clickCell(4, 2);
    ASSERT_TRUE(g->comboEditing());
    for (const Stroke& k : c.keys) {
        QWidget* to = g->EditCombo();
        if (QWidget* popup = QApplication::activePopupWidget())
            to = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(to, k.key, k.mods);
        QApplication::processEvents();
    }
    QTest::keyClicks(g->EditCombo(), QString::fromUtf8(c.typed));
    clickCell(5, 2);
    EXPECT_FALSE(g->comboEditing());
    EXPECT_EQ(g->GetCellEx(4, 2).toStdString(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(S7, RuleEditorLeftList, ::testing::ValuesIn(kLeftList), test::CaseName());

// Tab and Shift+Tab from an open editor of a rule table: the edit ends with what was typed
// and the focus goes where the key takes it from the grid, Delete Row and the tab bar. The
// editor's own place at the end of the window's focus chain sent Shift+Tab to Cancel, where
// the next Return closed the window and dropped every unsaved row.

struct EditorTabCase {
    const char* name;
    int DCol;  // of the read table
    // Typed before Tab into row 1 and before Shift+Tab into row 2 (nothing: F2 opens the
    // editor), then the key pressed in the editor (Key_unknown: none); what the cells hold
    // afterwards.
    const char* typed[2];
    Qt::Key key;
    const char* stored[2];
};

void PrintTo(const EditorTabCase& c, std::ostream* os) { *os << c.name; }

const EditorTabCase kEditorTab[] = {
    {"AddressText", 2, {"10.0.0.7", "10.0.0.8"}, Qt::Key_unknown, {"10.0.0.7", "10.0.0.8"}},
    // Bit, Byte, ...: a blank cell opens on Bit, and Down chooses Byte.
    {"DataTypeList", 7, {"", ""}, Qt::Key_Down, {"Byte", "Byte"}},
};

class RuleEditorEditorTab : public RuleEditorWindow,
                            public ::testing::WithParamInterface<EditorTabCase> {};

TEST_P(RuleEditorEditorTab, TabLeavesTheEditorAsItLeavesTheGridKeepingTheValue)
{
    const EditorTabCase& c = GetParam();
    auto f = open<TFS7_Protocol_Set_Access>();
    TRuleGrid* g = f->ACG_S7_Read;
    QAbstractButton* cancel = button(*f, "Btn_Cancel");
    QApplication::setActiveWindow(f.get());
    const auto fromGrid = [g](Qt::Key k, Qt::KeyboardModifiers m) {
        g->setFocus();
        QTest::keyClick(g, k, m);
        return QApplication::focusWidget();
    };
    QWidget* const next = fromGrid(Qt::Key_Tab, Qt::NoModifier);
    QWidget* const previous = fromGrid(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(next, button(*f, "Btn_DelRow"));
    ASSERT_EQ(previous, f->PageControl1->tabBar());

    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        const int row = back ? 2 : 1;
        const QString typed = QString::fromUtf8(c.typed[back]);
        g->setFocus();
        g->MoveCurrentCell(c.DCol, row, true, true);
        if (typed.isEmpty())
            QTest::keyClick(g, Qt::Key_F2);
        else
            QTest::keyClicks(g, typed.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(editor, c.key);
        QTest::keyClicks(editor, typed.mid(1));
        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();

        EXPECT_FALSE(g->EditorMode());
        EXPECT_FALSE(g->comboEditing());
        EXPECT_EQ(g->GetCellEx(c.DCol, row).toStdString(), c.stored[back]);
        QWidget* const now = QApplication::focusWidget();
        EXPECT_EQ(now, back ? previous : next);
        EXPECT_NE(now, cancel);
    }
    // Return on the tab bar closes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->result(), 0);
}

INSTANTIATE_TEST_SUITE_P(S7, RuleEditorEditorTab, ::testing::ValuesIn(kEditorTab),
                         test::CaseName());

// Every caption, header and hint of both editors comes from its own language text: the
// English texts repeat one another ("Set LoRaWAN Access" twice, "N" in both tables), so a
// wrong number shows only in another language.
struct EditorTexts {
    const char* name;
    bool lora;
    int caption, title, buttonCaptions, buttonHints, tabs;
    std::vector<std::vector<int>> headers;
    std::vector<std::vector<int>> hints;
    int deleteQuestion;
};

void PrintTo(const EditorTexts& c, std::ostream* os) { *os << c.name; }

std::vector<int> numbers(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> out;
    for (const auto& [first, last] : runs)
        for (int n = first; n <= last; ++n)
            out.push_back(n);
    return out;
}

const EditorTexts kEditorTexts[] = {
    {"LoRaWan",
     true,
     1200,
     1201,
     1202,
     1208,
     1214,
     {numbers({{1216, 1223}, {1250, 1250}, {1224, 1224}}),
      numbers({{1233, 1236}, {1252, 1252}, {1237, 1237}})},
     {numbers({{1225, 1231}, {1251, 1251}, {1232, 1232}}),
      numbers({{1238, 1240}, {1253, 1253}, {1241, 1241}})},
     1249},
    {"S7",
     false,
     5900,
     5901,
     5902,
     5908,
     5914,
     {numbers({{5916, 5920}, {6013, 6014}, {5921, 5922}, {5989, 5992}, {5923, 5928}}),
      numbers({{5929, 5933}, {6015, 6016}, {5934, 5935}, {5993, 5996}, {5936, 5943}})},
     {numbers({{5944, 5947}, {6017, 6018}, {5948, 5949}, {5997, 6000}, {5950, 5955}}),
      numbers({{5956, 5959}, {6019, 6020}, {5960, 5961}, {6001, 6004}, {5962, 5969}})},
     1249},
};

class RuleEditorTexts : public RuleEditorWindow,
                        public ::testing::WithParamInterface<EditorTexts> {};

TEST_P(RuleEditorTexts, EveryTextComesFromItsOwnNumber)
{
    const EditorTexts& c = GetParam();
    ProgramState& s = programState();
    auto numbered = [](int n) { return QStringLiteral("T%1").arg(n); };
    for (int n = 1200; n < 1260; ++n)
        s.Language_Table[n] = numbered(n);
    for (int n = 5900; n < 6030; ++n)
        s.Language_Table[n] = numbered(n);
    writeParGen(51, true);
    std::unique_ptr<TRuleEditorFrame> f;
    if (c.lora)
        f = open<TFLoRa_Set_Access>();
    else
        f = open<TFS7_Protocol_Set_Access>();
    EXPECT_EQ(f->windowTitle(), numbered(c.caption));
    EXPECT_EQ(f->L_SW_Desc->text(), numbered(c.title));
    const char* buttons[] = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                             "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(button(*f, buttons[i])->text(), numbered(c.buttonCaptions + i)) << buttons[i];
        EXPECT_EQ(button(*f, buttons[i])->toolTip(), numbered(c.buttonHints + i)) << buttons[i];
    }
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(f->pageControl()->tabText(t), numbered(c.tabs + t));
        TRuleGrid* g = f->grid(t);
        QStringList headers, hints;
        for (int col = 0; col < g->Columns().Count(); ++col)
            headers.append(g->Columns().GetItem(col)->Header());
        QStringList expected;
        for (int n : c.headers[std::size_t(t)])
            expected.append(numbered(n));
        EXPECT_EQ(headers, expected) << "table " << t;
        expected.clear();
        for (int n : c.hints[std::size_t(t)])
            expected.append(numbered(n));
        EXPECT_EQ(f->hintList(t), expected) << "table " << t;
    }
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    f->grid(0)->MoveCurrentCell(2, 3, true, true);
    click(*f, "Btn_DelRow");
    EXPECT_EQ(messageTexts(), QStringList{numbered(c.deleteQuestion) + "3"});
}

INSTANTIATE_TEST_SUITE_P(Editors, RuleEditorTexts, ::testing::ValuesIn(kEditorTexts),
                         test::CaseName());

TEST_F(RuleEditorWindow, SetLangPutsTheTableTextsOnTheWindow)
{
    auto f = open<TFS7_Protocol_Set_Access>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("S7comm Access"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("S7comm Write"));
    EXPECT_EQ(f->ACG_S7_Read->GetCellEx(14, 0), QStringLiteral("Position"));
    ProgramState& s = programState();
    s.Language_Table[5915] = QStringLiteral("Scrittura");
    s.Language_Table[5939] = QStringLiteral("Posizione");
    s.Language_Table[5907] = QStringLiteral("Incolla riga");
    s.Language_Table[5945] = QStringLiteral("Indirizzo del PLC");
    f->Set_Lang();
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Scrittura"));
    EXPECT_EQ(f->ACG_S7_Write->GetCellEx(16, 0), QStringLiteral("Posizione"));
    EXPECT_EQ(button(*f, "Btn_PasteRow")->text(), QStringLiteral("Incolla riga"));
    // The header hints follow the language too.
    QString hint;
    f->GridHint(f->ACG_S7_Read, 0, 2, hint);
    EXPECT_EQ(hint, QStringLiteral("Indirizzo del PLC"));
}

// A typed rule reaches the device

TEST_F(RuleEditorWindow, RuleTypedIntoAnEmptyTableCompilesToItsBankBytes)
{
    writeParGen(51, true);
    auto f = open<TFLoRa_Set_Access>();
    TRuleGrid* g = f->ACG_LoRa_Uplink;
    typeInto(*f, g, 2, 1, QStringLiteral("16"));
    typeInto(*f, g, 3, 1, QStringLiteral("4"));
    toggle(*f, g, 4, 1);
    toggle(*f, g, 6, 1);
    typeInto(*f, g, 7, 1, QStringLiteral("60"));
    typeInto(*f, g, 8, 1, QStringLiteral("7"));
    typeInto(*f, g, 9, 1, QStringLiteral("level"));
    // On CMD stays as the opening cleared it: empty, which reads as not checked.
    ASSERT_EQ(row(g, 1), (QStringList{"Y", "16", "4", "Y", "", "Y", "60", "7", "level"}));
    click(*f, "Btn_OK");
    ASSERT_EQ(f->result(), mrOk) << messageTexts().join('\n').toStdString();

    const BinCompileResult bin = compileBinImages(binSourceFiles(root()));
    ASSERT_TRUE(bin.ok()) << bin.result.message.toStdString();
    EXPECT_EQ(bin.bank2.mid(kLoRaUplinkTableOffset, 12).toHex(' '),
              QByteArray("10 00 04 00 05 07 00 00 3c 00 00 00"));
    EXPECT_EQ(bin.bank2.mid(kLoRaUplinkTableOffset + 12, 12), QByteArray(12, '\0'));
}

TEST_F(RuleEditorWindow, OkWithAnOpenEditorSavesWhatIsTyped)
{
    writeParGen(51, false);
    auto f = open<TFLoRa_Set_Access>();
    TRuleGrid* g = f->ACG_LoRa_Downlink;
    f->setActiveTable(1);
    typeInto(*f, g, 2, 1, QStringLiteral("12"));
    QApplication::setActiveWindow(f.get());
    g->setFocus();
    g->MoveCurrentCell(3, 1, true, true);
    QTest::keyClicks(g, QStringLiteral("3"));
    ASSERT_TRUE(g->EditorMode());
    click(*f, "Btn_OK");
    ASSERT_EQ(f->result(), mrOk) << messageTexts().join('\n').toStdString();
    EXPECT_TRUE(test::readFile(programState().File_LoRaWAN_SetAccess)
                    .contains("StartByte=\"12\" NumByte=\"3\""));
}

// Root and row names are not checked; missing file means cleared grids and OK creates it.

}  // namespace
}  // namespace zfw
