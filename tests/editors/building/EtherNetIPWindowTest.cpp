// The EtherNet/IP windows driven offscreen: the scanner editor with its EDS import and its
// data-segment edit, the connection chooser, the data-segment editor, the GSDML file-name
// dialog, and the GSD and GSDML steps.

#include "editors/building/UEtherNetIP_Data_Seg.h"
#include "editors/building/UEtherNetIP_EDS.h"
#include "editors/building/UEtherNetIP_Master_Access.h"
#include "editors/building/UProfibusProfinetSteps.h"
#include "editors/building/UProfinetFileName.h"
#include "editors/building/core/UGSDWriter.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"
#include "grid/edit/GridCombo.h"
#include "support/CaseName.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/GridCaptions.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

const char* const kEds = R"([Device]
  VendCode = 1;
  ProdType = 12;
  ProdCode = 3;
  MajRev = 2;
  MinRev = 1;
[Connection Manager]
  Connection1 = 0x04030002,0x44640405,,,,,,,,,4,Assem1,"Exclusive Owner","",
      "20 04 24 64 2C 96 2C 64";
  Connection2 = 0x04030002,0x00002300,,,,,,,,,,,"Listen Only","Help","20 04 2C 64 2C 65";
[Assembly]
  Assem1 = "Config", "", 32,,,, 16, Param1, 8, Param2;
[Params]
  Param1 = 0, "", "", 0, 0xC7, 2, "Speed", "", "", 0, 2000, 1000;
  Param2 = 0, "", "", 0, 0xC6, 1, "Mode", "", "", 0, 1, 1;
  Enum2 = 0, "Off", 1, "On";
)";

class EtherNetIPWindow : public test::TempStateTest {
protected:
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        Fill_Default_Language(s);
        s.Dir_Project = root();
        s.File_ParGen = path(QStringLiteral("ParGen.xml"));
        s.File_EtherNetIP_Master_Rules = path(QStringLiteral("EtherNetIP_Master_Rules.xml"));
        m_edsPath = path(QStringLiteral("drive.eds"));
        ASSERT_TRUE(test::writeFile(m_edsPath, kEds));
    }

    RuleEditorContext context() { return {&programState(), QStringLiteral("CODE"), &dialogs()}; }
    test::FakeDialogs& dialogs() { return m_fakes.dialogs; }

    std::unique_ptr<TFEtherNetIP_Master_Access> openEditor()
    {
        auto f = std::make_unique<TFEtherNetIP_Master_Access>(context());
        f->show();
        return f;
    }
    // The data-segment editor on the parameters of the test file's first assembly, shown.
    void showAssembly(TFEtherNetIP_Data_Seg& seg)
    {
        seg.TC.FileName = m_edsPath;
        seg.TC.Format = QStringLiteral("Assem1");
        QString error;
        ASSERT_TRUE(seg.TC.DecodeTargetConf(&error)) << error.toStdString();
        seg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&seg));
    }
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const test::ShownMessage& m : m_fakes.dialogs.messages)
            out.append(m.text);
        return out;
    }

    test::ScopedFakeServices m_fakes;
    QString m_edsPath;
};

TEST_F(EtherNetIPWindow, GoldenOpenThenOkWritesTheSameBytes)
{
    const QByteArray golden = test::readFile(
        QStringLiteral(ZFW_TEST_DATA_DIR "/enip/EtherNetIP_Master_Rules.xml"));
    ASSERT_TRUE(test::writeFile(programState().File_EtherNetIP_Master_Rules, golden));
    auto f = openEditor();
    EXPECT_EQ(f->ACG->RowCount(), 11);
    EXPECT_TRUE(f->ArrTargetConf(1));
    f->Btn_OKClick();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(programState().File_EtherNetIP_Master_Rules).toStdString(),
              golden.toStdString());
}

// The totals' limits are taken when OK checks, so a caller may set them after the opening;
// OK's close releases the rows' configurations.
TEST_F(EtherNetIPWindow, OkChecksTheLimitsAsSetAndReleasesTheConfigurations)
{
    ASSERT_TRUE(test::writeFile(programState().File_EtherNetIP_Master_Rules,
                                test::readFile(QStringLiteral(
                                    ZFW_TEST_DATA_DIR "/enip/EtherNetIP_Master_Rules.xml"))));
    auto f = openEditor();
    EXPECT_EQ(f->Num_Byte_In, 1438);
    f->Num_Byte_In = 10;
    f->Btn_OKClick();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "Error!! The Total Number of Input Bytes must be between 0 and 10")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->ArrTargetConf(1));
    f->Num_Byte_In = 1438;
    f->Btn_OKClick();
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_FALSE(f->ArrTargetConf(1));
    EXPECT_FALSE(f->ArrTargetConf(3));
    f->show();
    EXPECT_EQ(f->Num_Byte_In, 1438);
    EXPECT_TRUE(f->ArrTargetConf(1));
}

TEST_F(EtherNetIPWindow, ImportThenEditDataSegment)
{
    auto f = openEditor();
    f->ACG->SetCellEx(2, 1, QStringLiteral("10.0.0.1"));
    dialogs().fileAnswers.push_back(m_edsPath);
    dialogs().onShowModal = [](QDialog& d) {
        auto* chooser = qobject_cast<TFEtherNEtIP_EDS*>(&d);
        if (!chooser)
            return mrCancel;
        chooser->show();
        EXPECT_EQ(chooser->ACG->RowCount(), 3);
        EXPECT_EQ(chooser->ACG->Cells(1, 1), QStringLiteral("\"Exclusive Owner\""));
        EXPECT_EQ(chooser->ACG->Cells(7, 1), QStringLiteral("Default"));
        chooser->ACG->SetRow(1);
        chooser->hide();
        return mrOk;
    };
    // The editor is wider than the offscreen screen, whose width the button band does not
    // follow: its buttons are pressed through their handlers.
    f->Btn_Import_EDSClick();
    ASSERT_EQ(dialogs().fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs().fileDialogs[0].request.filter,
              QStringLiteral("EtherNet/IP EDS (*.eds)|*.eds"));
    TRuleGrid* g = f->ACG;
    EXPECT_EQ(g->Cells(10, 2), QStringLiteral("100"));  // Instance O > T
    EXPECT_EQ(g->Cells(11, 2), QStringLiteral("150"));
    EXPECT_EQ(g->Cells(13, 2), QStringLiteral("Default"));
    EXPECT_EQ(g->Cells(15, 2), QStringLiteral("0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x82, 0x01"));
    EXPECT_EQ(g->Cells(17, 2), QStringLiteral("0xE8,0x03,0x01,0x00"));
    EXPECT_EQ(messageTexts(), QStringList());

    // Cancel in the data-segment editor keeps the configuration; OK takes the new values.
    dialogs().onShowModal = [](QDialog& d) {
        auto* seg = qobject_cast<TFEtherNetIP_Data_Seg*>(&d);
        if (!seg)
            return mrCancel;
        seg->show();
        seg->ESG_DataSegComboChange(2, QStringLiteral("Off"));
        seg->hide();
        return mrCancel;
    };
    f->DblClickCell(g, 2, 17);
    EXPECT_EQ(g->Cells(17, 2), QStringLiteral("0xE8,0x03,0x01,0x00"));
    dialogs().onShowModal = [](QDialog& d) {
        auto* seg = qobject_cast<TFEtherNetIP_Data_Seg*>(&d);
        if (!seg)
            return mrCancel;
        seg->show();
        EXPECT_EQ(seg->ESG_DataSeg->Cells(4, 2), QStringLiteral("On"));
        seg->ESG_DataSeg->SetCells(4, 1, QStringLiteral("0x10"));
        seg->ESG_DataSegComboChange(2, QStringLiteral("Off"));
        EXPECT_EQ(seg->ESG_DataSeg->Cells(8, 2), QStringLiteral("0"));
        const bool ok = seg->Check_Value();
        seg->hide();
        return ok ? mrOk : mrCancel;
    };
    f->DblClickCell(g, 2, 17);
    EXPECT_EQ(g->Cells(17, 2), QStringLiteral("0x10,0x00,0x00,0x00"));

    // Row 2 now needs an IP address and the rest of a rule for OK to write it.
    const QStringList rest = {"0", "1", "0", "1", "100"};
    g->SetCellEx(2, 2, QStringLiteral("10.0.0.2"));
    for (int i = 0; i < rest.size(); ++i)
        g->SetCellEx(3 + i, 2, rest[i]);
    for (int c : {3, 4, 5, 6})
        g->SetCellEx(c, 1, QStringLiteral("0"));
    g->SetCellEx(7, 1, QStringLiteral("10"));
    for (int c : {8, 9, 10, 11})
        g->SetCellEx(c, 1, QStringLiteral("1"));
    g->SetCellEx(12, 1, QStringLiteral("Default"));
    g->SetCellEx(13, 1, QStringLiteral("Default"));
    f->Btn_OKClick();
    EXPECT_EQ(messageTexts(), QStringList());
    const QByteArray saved = test::readFile(programState().File_EtherNetIP_Master_Rules);
    EXPECT_TRUE(saved.contains("<TargetCong FileName=")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Value=\"16\"")) << saved.toStdString();
}

TEST_F(EtherNetIPWindow, ChooserWithoutConnectionReportsAndCancels)
{
    ASSERT_TRUE(test::writeFile(m_edsPath, "[Connection Manager]\nConnection1 = 1,2,3;\n"));
    TFEtherNEtIP_EDS chooser(context());
    chooser.EDS_FileName = m_edsPath;
    chooser.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs().messages.empty(); }, 2000));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Error!! No Valid Connection found")});
    EXPECT_EQ(chooser.result(), mrCancel);
    EXPECT_EQ(chooser.chosenConnection(), nullptr);
}

// The close of a showing without connections waits for the window to be on screen; hidden
// before, that showing reports nothing, and a new showing with connections is not closed by it.
TEST_F(EtherNetIPWindow, ChooserClosedEarlyLeavesNoPendingClose)
{
    TFEtherNEtIP_EDS chooser(context());
    chooser.EDS_FileName = path(QStringLiteral("missing.eds"));
    chooser.show();
    chooser.hide();
    QTest::qWait(50);
    EXPECT_EQ(messageTexts(), QStringList());
    chooser.show();
    chooser.hide();
    chooser.EDS_FileName = m_edsPath;
    chooser.show();
    QTest::qWait(50);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.List_Conn.size(), 2);
}

// A window narrowed to a small screen still shows OK and Cancel.
TEST_F(EtherNetIPWindow, ChooserButtonsStayInsideANarrowedWindow)
{
    TFEtherNEtIP_EDS chooser(context());
    chooser.EDS_FileName = m_edsPath;
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    for (const TFormButton* b : {chooser.Btn_OK, chooser.Btn_Cancel}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_LE(b->geometry().right(), chooser.width()) << b->objectName().toStdString();
    }
}

// The chooser's decoding calls: an entry that yields a connection is numbered after the ones
// listed, one that does not is dropped, and Path holds the bytes of the entry decoded last.
TEST_F(EtherNetIPWindow, ChooserDecodesEntriesIntoItsList)
{
    TFEtherNEtIP_EDS chooser(context());
    chooser.EDS_FileName = m_edsPath;
    chooser.show();
    ASSERT_EQ(chooser.List_Conn.size(), 2);
    EXPECT_EQ(chooser.Path[0], 0x20);
    EXPECT_EQ(chooser.Path[5], 0x65);
    chooser.hide();

    EXPECT_EQ(chooser.DecodeConnStr(QStringLiteral("0,0x2300,,,,,,,,,,,\"Third\",\"\","
                                                   "\"20 04 24 07 2C 65 2C 66\"")),
              QString());
    ASSERT_EQ(chooser.List_Conn.size(), 3);
    EXPECT_EQ(chooser.List_Conn[2].ConnIndex, 3);
    EXPECT_EQ(chooser.List_Conn[2].InstanceOT, 7u);
    EXPECT_EQ(chooser.Path[3], 0x07);
    EXPECT_EQ(chooser.DecodeConnStr(QStringLiteral("0,0,,,,,,,,,,,\"Short\",\"\",\"20 04\"")),
              QString());
    EXPECT_EQ(chooser.List_Conn.size(), 3);
    EXPECT_EQ(chooser.Path[0], 0x20);
    EXPECT_EQ(chooser.Path[2], 0x00);
}

// An EDS file as other tools save it: the chooser lists the same connection whatever the
// encoding and the line ends.
struct EdsEncodingCase {
    std::string name;
    QByteArray bytes;
};

QByteArray utf16le(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

const QString kEncodedEds = QString::fromUtf8(
    "[Device]\nVendCode = 7; $ vendor\n[Connection Manager]\nConnection1 = 0,0x2300,,,,,,,,,,,\n"
    "\"Caf\u00e9\",\"\",\n\"20 04 24 01 2C 65 24 02 2C 66\";\n");

class ChooserEncoding : public EtherNetIPWindow,
                        public ::testing::WithParamInterface<EdsEncodingCase> {};

TEST_P(ChooserEncoding, ListsTheConnection)
{
    ASSERT_TRUE(test::writeFile(m_edsPath, GetParam().bytes));
    TFEtherNEtIP_EDS chooser(context());
    chooser.EDS_FileName = m_edsPath;
    chooser.show();
    ASSERT_EQ(chooser.ACG->RowCount(), 2);
    EXPECT_EQ(chooser.ACG->Cells(1, 1), QString::fromUtf8("\"Caf\u00e9\""));
    EXPECT_EQ(chooser.ACG->Cells(5, 1), QStringLiteral("2"));
    EXPECT_EQ(chooser.ACG->Cells(8, 1), QStringLiteral("2"));
    EXPECT_EQ(chooser.VendCode, 7);
    EXPECT_EQ(messageTexts(), QStringList());
}

const EdsEncodingCase kEncodings[] = {
    {"Utf8CrLf", QString(kEncodedEds).replace(u'\n', QStringLiteral("\r\n")).toUtf8()},
    {"Utf8Bom", QByteArray("\xEF\xBB\xBF") + kEncodedEds.toUtf8()},
    {"Utf16Bom", utf16le(kEncodedEds)},
    {"Windows1252CrOnly", QString(kEncodedEds).replace(u'\n', u'\r').toLatin1()},
};

INSTANTIATE_TEST_SUITE_P(Eds, ChooserEncoding, ::testing::ValuesIn(kEncodings), test::CaseName{});

// The stated widths were measured in another system's font: no caption is cut in this one.
TEST_F(EtherNetIPWindow, DataSegmentCaptionsAreWhole)
{
    TFEtherNetIP_Data_Seg seg(context());
    seg.show();
    EXPECT_EQ(test::cutCaptions(*seg.ESG_DataSeg), QStringList());
    EXPECT_GE(seg.ESG_DataSeg->ColWidths(4), 200);
    // The rule editors' look: their font, a one-line header, OK then Cancel from the left.
    EXPECT_EQ(seg.font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(seg.font().pointSize(), 8);
    EXPECT_EQ(seg.ESG_DataSeg->RowHeights(0), 22);
    EXPECT_LT(seg.Btn_OK->x(), seg.Btn_Cancel->x());
    EXPECT_LT(seg.Btn_Cancel->x(), seg.width() / 2);
}

// The drop-down reaches the parameter through the grid's own editor: F2 on an enumerated row
// lists its descriptions and a choice shows its number at once; a typed row gets a text editor.
TEST_F(EtherNetIPWindow, DataSegmentDropDownChoosesAnEnumeratedValue)
{
    TFEtherNetIP_Data_Seg seg(context());
    showAssembly(seg);
    TExtStringGrid* g = seg.ESG_DataSeg;
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("On"));
    EXPECT_EQ(g->Cells(8, 2), QStringLiteral("1"));
    EXPECT_EQ(g->Cells(8, 1), QString());

    g->setFocus();
    g->MoveCurrentCell(4, 2, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->comboEditing());
    TGridCombo* combo = g->EditCombo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Off"));
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(g->Cells(8, 2), QStringLiteral("0"));
    EXPECT_EQ(seg.TC.ListParamObject[1].Value, 0);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("Off"));

    g->MoveCurrentCell(4, 1, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_FALSE(g->comboEditing());
    click(seg, "Btn_Cancel");
    EXPECT_EQ(seg.result(), mrCancel);
}

// With a column hidden before it, the Value column shows one place to the left: the drop-down
// follows the column, not its place.
TEST_F(EtherNetIPWindow, DataSegmentDropDownFollowsTheValueColumnPastAHiddenOne)
{
    TFEtherNetIP_Data_Seg seg(context());
    showAssembly(seg);
    TExtStringGrid* g = seg.ESG_DataSeg;
    g->HideColumn(1);
    g->setFocus();
    g->MoveCurrentCell(g->DisplColIndex(4), 2, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->comboEditing());
    EXPECT_EQ(g->EditCombo()->count(), 2);
    QTest::keyClick(g->EditCombo(), Qt::Key_Escape);
    // The Default column now stands where Value stood: a text editor, no list.
    g->MoveCurrentCell(g->DisplColIndex(5), 2, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_FALSE(g->comboEditing());
}

TEST_F(EtherNetIPWindow, DataSegmentEditorRefusesOutOfRangeWithItsLimits)
{
    TFEtherNetIP_Data_Seg seg(context());
    TTC_ParamObj p;
    p.Name = QStringLiteral("Speed");
    p.Min = -5;
    p.Max = 5;
    seg.TC.ListParamObject = {p};
    seg.show();
    EXPECT_EQ(seg.ESG_DataSeg->Cells(0, 0), QStringLiteral("Param"));
    seg.ESG_DataSeg->SetCells(4, 1, QStringLiteral("6"));
    click(seg, "Btn_OK");
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Param Number 1. The Value must be between -5 and 5")});
    EXPECT_EQ(seg.TC.ListParamObject[0].Value, 0);
    seg.ESG_DataSeg->SetCells(4, 1, QStringLiteral("-5"));
    click(seg, "Btn_OK");
    EXPECT_EQ(seg.result(), mrOk);
    EXPECT_EQ(seg.TC.ListParamObject[0].Value, -5);
}

// A configuration without parameters shows one empty row, also after one that had some, and
// OK has nothing to check.
TEST_F(EtherNetIPWindow, DataSegmentWithoutParametersShowsOneEmptyRow)
{
    TFEtherNetIP_Data_Seg seg(context());
    TTC_ParamObj p;
    p.Name = QStringLiteral("Speed");
    p.Max = 9;
    seg.TC.ListParamObject = {p, p};
    seg.show();
    EXPECT_EQ(seg.ESG_DataSeg->RowCount(), 3);
    seg.hide();
    seg.TC.ListParamObject.clear();
    seg.show();
    EXPECT_EQ(seg.ESG_DataSeg->RowCount(), 2);
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(seg.ESG_DataSeg->Cells(c, 1), QString()) << c;
    click(seg, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(seg.result(), mrOk);
}

TEST_F(EtherNetIPWindow, ProfinetFileNameComposedWithCreationDate)
{
    TFProfinetFileName d(context(), QDate(2025, 1, 9));
    d.show();
    d.E_XML_User->setText(QStringLiteral("Node7"));
    click(d, "Btn_OK");
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_EQ(d.Name_File_XML, QStringLiteral("GSDML-V2.25-Brenik-_Node7-20250109.xml"));
    EXPECT_EQ(d.font().family(), QStringLiteral("Verdana"));
    EXPECT_LT(d.Btn_OK->x(), d.Btn_Cancel->x());
    EXPECT_LT(d.Btn_Cancel->x(), d.width() / 2);
    // The user part stays for the next opening; Cancel ends with the Cancel result.
    d.show();
    EXPECT_EQ(d.E_XML_User->text(), QStringLiteral("Node7"));
    click(d, "Btn_Cancel");
    EXPECT_EQ(d.result(), mrCancel);
}

TEST_F(EtherNetIPWindow, GsdStepNeedsParGenAndAppendsExtension)
{
    ProgramState& s = programState();
    TProfibusGsd gsd;
    EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::NoParGen);
    EXPECT_EQ(messageTexts(), QStringList{s.lang(1104)});

    ASSERT_TRUE(test::writeFile(s.File_ParGen,
                                "<ParGen><PROFINET_NB_IN>10</PROFINET_NB_IN>"
                                "<PROFINET_NB_OUT>70</PROFINET_NB_OUT></ParGen>"));
    dialogs().fileAnswers.push_back(path(QStringLiteral("dev")));
    EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::Written);
    ASSERT_EQ(dialogs().fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs().fileDialogs[0].request.folder, root());
    EXPECT_TRUE(test::readFile(path(QStringLiteral("dev.gsd"))).contains("Max_Input_Len=70\r\n"));

    // An existing file is replaced only after Yes.
    dialogs().messages.clear();
    dialogs().fileAnswers.push_back(path(QStringLiteral("dev.gsd")));
    dialogs().messageAnswers.push_back(mrNo);
    EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::Cancelled);
    EXPECT_EQ(messageTexts(), QStringList{s.lang(1103)});
}

// A count the file cannot describe is refused before the save dialog, without a question that
// a Yes could answer: no file, however large the count.
TEST_F(EtherNetIPWindow, GsdStepRefusesCountsTheFileCannotDescribe)
{
    ProgramState& s = programState();
    TProfibusGsd gsd;
    for (const char* count : {"245", "-1", "100000000", "2147483647"}) {
        SCOPED_TRACE(count);
        dialogs().messages.clear();
        dialogs().fileDialogs.clear();
        ASSERT_TRUE(test::writeFile(s.File_ParGen, QByteArray("<ParGen><PROFINET_NB_OUT>") + count
                                                       + "</PROFINET_NB_OUT></ParGen>"));
        dialogs().fileAnswers.push_back(path(QStringLiteral("dev")));
        dialogs().messageAnswers.push_back(mrYes);
        EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::Refused);
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(dialogs().messages[0].text.contains(QLatin1String(count)));
        EXPECT_TRUE(dialogs().fileDialogs.empty());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dev.gsd"))));
        dialogs().fileAnswers.clear();
        dialogs().messageAnswers.clear();
    }
}

// The step keeps the counts it read, also when the save dialog is cancelled, so that the
// writer can write them again to another name; a run without ParGen.xml reads none.
TEST_F(EtherNetIPWindow, GsdStepKeepsTheCountsItReadForTheWriter)
{
    ProgramState& s = programState();
    TProfibusGsd gsd;
    ASSERT_TRUE(test::writeFile(s.File_ParGen,
                                "<ParGen><PROFINET_NB_IN>10</PROFINET_NB_IN>"
                                "<PROFINET_NB_OUT>70</PROFINET_NB_OUT></ParGen>"));
    dialogs().fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::Cancelled);
    EXPECT_EQ(gsd.GSD_Nb_In, 10);
    EXPECT_EQ(gsd.GSD_Nb_Out, 70);
    const QString again = path(QStringLiteral("again.gsd"));
    EXPECT_TRUE(gsd.Write_GSD_File(again).ok);
    EXPECT_EQ(test::readFile(again), gsdFileBytes(buildGsdLines(10, 70, builtInMakerTexts())));

    ASSERT_TRUE(QFile::remove(s.File_ParGen));
    EXPECT_EQ(Create_GSD_File(gsd, s, dialogs(), nullptr), DescriptionStep::NoParGen);
    EXPECT_EQ(gsd.GSD_Nb_In, 10);
    EXPECT_EQ(gsd.GSD_Nb_Out, 70);
}

TEST_F(EtherNetIPWindow, GsdmlStepWritesComposedNameIntoChosenFolder)
{
    ProgramState& s = programState();
    QDir(root()).mkpath(QStringLiteral("other"));
    const QString name = QStringLiteral("GSDML-V2.25-Brenik--20250109.xml");
    dialogs().fileAnswers.push_back(path(QStringLiteral("other/picked.xml")));
    EXPECT_EQ(Create_GSDML_File(name, s, dialogs(), nullptr), DescriptionStep::Written);
    ASSERT_EQ(dialogs().fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs().fileDialogs[0].request.filter,
              QStringLiteral("PROFINET XML (*.xml)|") + name);
    EXPECT_EQ(dialogs().fileDialogs[0].request.fileName, name);
    EXPECT_EQ(dialogs().fileDialogs[0].request.folder, root());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other/picked.xml"))));
    const QByteArray bytes = test::readFile(path(QStringLiteral("other/") + name));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_TRUE(bytes.contains("DNS_CompatibleName=\"SERIAL\""));

    dialogs().fileAnswers.push_back(path(QStringLiteral("other/picked.xml")));
    dialogs().messageAnswers.push_back(mrNo);
    EXPECT_EQ(Create_GSDML_File(name, s, dialogs(), nullptr), DescriptionStep::Cancelled);
    EXPECT_EQ(messageTexts(), QStringList{s.lang(4808)});
}

// The writer on its own: the project's values into the file at a full path, replacing what
// was there; a path that cannot be written is reported, not taken for a success.
TEST_F(EtherNetIPWindow, GsdmlWriteReplacesTheFileAtAFullPath)
{
    ProgramState& s = programState();
    ASSERT_TRUE(test::writeFile(s.File_ParGen,
                                "<ParGen><PROFINET_NB_IN>12</PROFINET_NB_IN>"
                                "<PROFINET_NAME_STA> st a </PROFINET_NAME_STA></ParGen>"));
    const GsdmlParams p = Read_GSDML_Param(s);
    EXPECT_EQ(p.GSDML_Nb_In, 12);
    EXPECT_EQ(p.GSDML_Nb_Out, 1438);
    EXPECT_EQ(p.GSDML_Name_Sta, QStringLiteral(" st a "));

    const QString target = path(QStringLiteral("direct.xml"));
    ASSERT_TRUE(test::writeFile(target, "old"));
    EXPECT_TRUE(Write_GSDML_File(target, s).ok);
    EXPECT_EQ(test::readFile(target), gsdmlFileBytes(buildGsdmlLines(p)));

    const FileResult failed = Write_GSDML_File(path(QStringLiteral("missing/x.xml")), s);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.message.isEmpty());
}

}  // namespace
}  // namespace zfw
