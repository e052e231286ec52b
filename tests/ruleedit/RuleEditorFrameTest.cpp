// The frame's window on small editors made for the tests, each with its own program state,
// build code and fake dialogs: one grid without tabs, three grids on tabs, a window built
// after a language change, row objects and a growing table through the row tools, the
// window's own events and buttons, the grid hooks an editor is passed, its place on the
// screen, and the question's safe default.

#include "ruleedit/URuleEditorFrame.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "controls/LbButton.h"
#include "grid/ColumnGrid.h"
#include "grid/ExtGrid.h"
#include "grid/core/ExtUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"
#include "support/CaseName.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/GridCaptions.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using namespace ruleformat;

// The texts used here lie in 6370 to 6389: window caption, one column header, tab text, extra
// button text, and the two parts of a range error.
constexpr int kCaption = 6370;  // texts 6370-6389 of the test windows
constexpr int kHeader = 6375;
constexpr int kTab = 6376;
constexpr int kExtra = 6377;
constexpr int kErrorRow = 6378;
constexpr int kBadValue = 6379;

// A table of n rules: Enable, Key, Value.
RuleTableFormat smallTable(const char* element, int rules, int tab = kTab)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = tab;
    // One header row plus one row per rule, so smallTable("T", 3) gives the four rows the first
    // test expects from RowCount().
    t.rowCount = rules + 1;
    t.keyAttribute = QStringLiteral("Key");
    // Real columns 0 number, 1 Enable, 2 Key, 3 Value; the tests address cells with these indices,
    // as in SetCellEx(2, row) for Key and SetCellEx(3, row) for Value.
    t.columns = {numberColumn(0), enableColumn(0), column(u"Key", kHeader), column(u"Value", 0)};
    // Value must lie in 0 to 9. A "10" in row 1 yields the message "Error row 1 bad value": the
    // kErrorRow text, then the row, then the kBadValue text.
    t.checks = {range(u"Value", kBadValue, 0, 9)};
    return t;
}

RuleFileFormat smallFile(QList<RuleTableFormat> tables)
{
    RuleFileFormat f;
    f.captionText = kCaption;
    f.rootElement = QStringLiteral("Root");
    // This version string is what the saved file ends with, as the comment "SW_VERSION = 1.000" in
    // the expected XML.
    f.version = QStringLiteral("1.000");
    f.deleteRowText = 1249;
    f.errorRowText = kErrorRow;
    f.tables = std::move(tables);
    return f;
}

// An editor of the tests: its descriptor and names given, its hooks recorded.
class TestEditor final : public TRuleEditorFrame {
public:
    // Holds its own copies of the descriptor and path, so a test can change m_format after
    // construction and see whether the frame asks for it again.
    TestEditor(const RuleEditorContext& ctx, RuleEditorNames names, RuleFileFormat format,
               QString file)
        : TRuleEditorFrame(ctx, std::move(names), format, nullptr), m_format(std::move(format)),
          m_file(std::move(file))
    {
    }

    RuleFileFormat m_format;
    QString m_file;
    QList<QPoint> doubleClicks;  // (real column, row) the editor took
    QList<QPoint> editsDone;     // (real column, row) of each edit ended
    // Counts extraButtonClick calls, one per click on an extra button.
    int extraClicks = 0;
    // Counts built() calls; the tests use it to show the window is made once however often it is
    // shown.
    int builtCalls = 0;

    using TRuleEditorFrame::model;

protected:
    RuleFileFormat prepareOpening() override { return m_format; }
    QString filePath() const override { return m_file; }
    void built() override { ++builtCalls; }
    // Takes the double click only on the Value column and returns false elsewhere, leaving the
    // frame's own handling for every other cell.
    bool cellDoubleClick(int, int ACol, int ARow) override
    {
        // Indexes m_format's columns by real column; a display index here would name the wrong
        // attribute once a column is hidden.
        if (m_format.tables[0].columns[ACol].attribute != QLatin1String("Value"))
            return false;
        doubleClicks.append(QPoint(ACol, ARow));
        return true;
    }
    void extraButtonClick(int) override { ++extraClicks; }
    void editCellDone(int, int ACol, int ARow) override { editsDone.append(QPoint(ACol, ARow)); }
};

// No page control is named, so the frame places its single grid without tabs and pageControl()
// returns null.
RuleEditorNames oneGridNames()
{
    RuleEditorNames n;
    n.form = "TestOne";
    n.grids = {"ACG_One"};
    n.clientWidth = 500;
    n.clientHeight = 400;
    return n;
}

// A page control name with three tab names gives one tab per table, each holding the grid named at
// the same position.
RuleEditorNames threeGridNames()
{
    RuleEditorNames n;
    n.form = "TestThree";
    n.pageControl = "PageControl1";
    n.tabs = {"TS_A", "TS_B", "TS_C"};
    n.grids = {"ACG_A", "ACG_B", "ACG_C"};
    return n;
}

// Each test gets its own temporary folder, program state and fake dialogs, so nothing is shared
// with another test or with the running program.
class RuleEditorFrameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Defaults are loaded first, and then only the texts these tests check are overwritten.
        Fill_Default_Language(m_state);
        m_state.Language_Table[kCaption] = QStringLiteral("Test rules");
        m_state.Language_Table[kHeader] = QStringLiteral("Key");
        m_state.Language_Table[kTab] = QStringLiteral("Tab");
        m_state.Language_Table[kExtra] = QStringLiteral("More");
        // The trailing space here and the leading space in the next text let the row number sit
        // between them: "Error row 1 bad value".
        m_state.Language_Table[kErrorRow] = QStringLiteral("Error row ");
        m_state.Language_Table[kBadValue] = QStringLiteral(" bad value");
    }
    // Program state, the code the window shows in L_SW_Code, and the dialogs the frame uses for
    // its messages and questions.
    RuleEditorContext context() { return {&m_state, QStringLiteral("TESTCODE"), &m_dialogs}; }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Every editor made this way reads and writes the same rules.xml inside the test's temporary
    // folder.
    std::unique_ptr<TestEditor> make(RuleEditorNames names, RuleFileFormat format)
    {
        return std::make_unique<TestEditor>(context(), std::move(names), std::move(format),
                                            path("rules.xml"));
    }
    static void click(TRuleEditorFrame& f, const char* name)
    {
        // Buttons are found by object name, so a renamed button fails here with its name in the
        // message rather than crashing later.
        auto* b = f.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir m_dir;
    ProgramState m_state;  // this test's own: the program's state is never read
    test::FakeDialogs m_dialogs;
};

TEST_F(RuleEditorFrameWindow, OneGridWithoutTabsEditedAndSavedThroughItsOwnContext)
{
    // The file does not exist yet, so the grid opens empty.
    auto f = make(oneGridNames(), smallFile({smallTable("T", 3)}));
    f->show();
    EXPECT_EQ(f->pageControl(), nullptr);
    EXPECT_EQ(f->findChildren<QTabWidget*>().size(), 0);
    EXPECT_EQ(f->L_SW_Code->text(), QStringLiteral("TESTCODE"));
    TRuleGrid* g = f->grid(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->objectName(), QStringLiteral("ACG_One"));
    EXPECT_EQ(g->RowCount(), 4);
    g->SetCellEx(2, 1, QStringLiteral("a"));
    // Out of the 0 to 9 range, so the first OK must refuse to close and show one error message.
    g->SetCellEx(3, 1, QStringLiteral("10"));
    click(*f, "Btn_OK");
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("Error row 1 bad value"));
    g->SetCellEx(3, 1, QStringLiteral("4"));
    // The failed check leaves the window open; the second OK, now with a valid value, saves and
    // closes it.
    EXPECT_TRUE(f->isVisible());
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_FALSE(f->isVisible());
    // Only row 1 holds data, so one row element is written, and Enable is "Y" because the new
    // row's box was never turned off.
    EXPECT_EQ(test::readFile(path("rules.xml")),
              "<Root>\n  <T>\n    <row Enable=\"Y\" Key=\"a\" Value=\"4\"/>\n  </T>\n</Root>\n"
              "<!--SW_VERSION = 1.000-->\n");
}

TEST_F(RuleEditorFrameWindow, RuleCellsAreDataNotMarkup)
{
    // A cell read from a shared project file shows as written: no markup, no picture opened.
    auto f = make(oneGridNames(), smallFile({smallTable("T", 3)}));
    f->show();
    TRuleGrid* g = f->grid(0);
    ASSERT_NE(g, nullptr);
    // With markup off, the typed tag stays plain text and the cell returns it unchanged.
    EXPECT_FALSE(g->EnableHTML);
    const QString typed = QStringLiteral("<IMG src=\"FILE:///etc/passwd\">x<Bar");
    g->SetCellEx(2, 1, typed);
    EXPECT_EQ(GetCellTextKind(g->GetCellEx(2, 1), g->EnableHTML), ctkPlain);
    EXPECT_EQ(g->GetCellEx(2, 1), typed);
}

TEST_F(RuleEditorFrameWindow, ThreeGridsOnTabsAndTheShowingPageTakesTheRowTools)
{
    auto f = make(threeGridNames(),
                  smallFile({smallTable("A", 2), smallTable("B", 2), smallTable("C", 2)}));
    f->show();
    ASSERT_NE(f->pageControl(), nullptr);
    EXPECT_EQ(f->pageControl()->count(), 3);
    EXPECT_EQ(f->pageControl()->widget(2)->objectName(), QStringLiteral("TS_C"));
    // Makes the third page the active one, so the row tools act on grid 2 and not on the grid
    // first shown.
    f->setActiveTable(2);
    TRuleGrid* c = f->grid(2);
    c->SetCellEx(2, 1, QStringLiteral("k"));
    // The current row is 1, so Insert opens a new row 1 and pushes "k" down to row 2.
    c->MoveCurrentCell(1, 1, true, true);
    click(*f, "Btn_InsRow");
    EXPECT_EQ(c->GetCellEx(2, 2), QStringLiteral("k"));
    // The inserted row's Enable cell starts as "Y".
    EXPECT_EQ(c->GetCellEx(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(f->grid(0)->GetCellEx(2, 2), QString());
    // A copy from the third grid pastes only there.
    click(*f, "Btn_CopyRow");
    // Copy marks only table 2 as holding a copied row.
    EXPECT_TRUE(f->copyFlag(2));
    f->setActiveTable(1);
    // Table 1 has no copy of its own, so Paste shows the kTextPasteNoCopy text as an error instead
    // of taking grid 2's row.
    click(*f, "Btn_PasteRow");
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, m_state.lang(kTextPasteNoCopy));
    EXPECT_EQ(m_dialogs.messages[0].type, TMsgDlgType::mtError);
}

TEST_F(RuleEditorFrameWindow, WindowMadeAtItsFirstShowingTakesTheLanguageOfThen)
{
    auto f = make(threeGridNames(),
                  smallFile({smallTable("A", 2), smallTable("B", 2), smallTable("C", 2)}));
    EXPECT_FALSE(f->isBuilt());
    // Until the first showing no child widget exists, though the window title is already set from
    // the language table.
    EXPECT_EQ(f->findChildren<QWidget*>().size(), 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Test rules"));
    m_state.Language_Table[kCaption] = QStringLiteral("Regole");
    m_state.Language_Table[kTab] = QStringLiteral("Scheda");
    m_state.Language_Table[kHeader] = QStringLiteral("Chiave");
    // Before the build only the title can change; the tabs and headers are made later from the
    // language current at that time.
    f->Set_Lang();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Regole"));
    EXPECT_FALSE(f->isBuilt());
    // Showing builds the window with the texts in place at that moment, "Scheda" and "Chiave", and
    // calls built() once.
    f->show();
    ASSERT_TRUE(f->isBuilt());
    EXPECT_EQ(f->builtCalls, 1);
    EXPECT_EQ(f->pageControl()->tabText(1), QStringLiteral("Scheda"));
    EXPECT_EQ(f->grid(2)->Columns().GetItem(2)->Header(), QStringLiteral("Chiave"));
    // Later changes reach the made window at once.
    m_state.Language_Table[kTab] = QStringLiteral("Tab 2");
    // Once built, Set_Lang reaches the tabs directly, with no rebuild.
    f->Set_Lang();
    EXPECT_EQ(f->pageControl()->tabText(0), QStringLiteral("Tab 2"));
    f->hide();
    // A second showing keeps the window already made: builtCalls stays at 1.
    f->show();
    EXPECT_EQ(f->builtCalls, 1);
}

TEST_F(RuleEditorFrameWindow, RowObjectsAndAGrowingTableFollowTheWindowsRowTools)
{
    RuleTableFormat t = smallTable("T", 2);
    // Two rules in three rows, with room to grow to four rows.
    t.maxRowCount = 4;
    auto f = make(oneGridNames(), smallFile({t}));
    f->show();
    TRuleGrid* g = f->grid(0);
    RuleTable& table = f->model()->file().tables[0];
    g->SetCellEx(2, 1, QStringLiteral("a"));
    g->SetCellEx(2, 2, QStringLiteral("b"));
    // Row objects travel with their rows: after the insert, row 3 holds "b" with object 2, and the
    // new row 1 has none.
    table.setRowObject(1, QVariant(1));
    table.setRowObject(2, QVariant(2));
    g->MoveCurrentCell(1, 1, true, true);
    // Row 2 holds "b" and the table is below maxRowCount, so it grows from three to four rows
    // without asking.
    click(*f, "Btn_InsRow");  // the last row holds "b": the table grows instead of asking
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->GetCellEx(2, 3), QStringLiteral("b"));
    EXPECT_EQ(table.rowObject(3), QVariant(2));
    EXPECT_EQ(table.rowObject(1), QVariant());
    // Answers Yes to the delete question. Row 2 then holds "a", so deleting it moves "b" and its
    // object 2 up from row 3 into row 2.
    m_dialogs.messageAnswers = {mrYes};
    g->MoveCurrentCell(1, 2, true, true);
    click(*f, "Btn_DelRow");
    EXPECT_EQ(g->GetCellEx(2, 2), QStringLiteral("b"));
    EXPECT_EQ(table.rowObject(2), QVariant(2));
}

TEST_F(RuleEditorFrameWindow, EventsButtonsAndFocusAsTheEditorGivesThem)
{
    RuleEditorNames names = oneGridNames();
    // With these grid events off, a click selects one cell rather than the whole row, and Enter is
    // not turned into a jump.
    names.gridEvents = {RuleGridEvents{false, false}};
    // With this list the test expects Copy and Paste to be hidden while Insert and Delete stay.
    names.rowTools = {true, true, false, false};
    names.extraButtons = {{"Btn_More", kExtra, kExtra}};
    names.focusGrid = 0;
    RuleTableFormat t = smallTable("T", 3);
    t.columns[3].width = 123;
    t.columns[3].colour = 0x00FFFF;
    auto f = make(names, smallFile({t}));
    // Set on this test's own state after the editor is made; the checks below depend only on the
    // frame reading this state.
    m_state.Opt_Jump_Field_Tables = true;
    m_state.Opt_Double_Click_Auto_Size = true;
    // The window must be active for the focus grid to actually receive keyboard focus.
    QApplication::setActiveWindow(f.get());
    f->show();
    TRuleGrid* g = f->grid(0);
    // Any of the three ways Qt can report focus counts, since which one is set depends on when
    // activation is processed.
    EXPECT_TRUE(g->hasFocus() || QApplication::focusWidget() == g || f->focusWidget() == g);
    // No row select, no Enter jump.
    f->ClickCell(g, 2, 0);
    EXPECT_EQ(g->Selection().Top, g->Selection().Bottom);
    EXPECT_NE(g->Selection().Right, g->ColCount() - 1);
    // Enter passes through KeyPress unchanged, because this grid's events leave it out despite
    // Opt_Jump_Field_Tables.
    char16_t key = 13;
    f->KeyPress(g, key);
    EXPECT_EQ(key, 13);
    // The Value column's double click is the editor's; the header's still sizes.
    f->DblClickCell(g, 2, 3);
    EXPECT_EQ(f->doubleClicks, QList<QPoint>({QPoint(3, 2)}));
    // The Key column is refused by the hook, so nothing more is recorded.
    f->DblClickCell(g, 2, 2);
    EXPECT_EQ(f->doubleClicks.size(), 1);
    // Copy and Paste are not on this window; the extra button is, with its texts.
    EXPECT_FALSE(f->Btn_CopyRow->isVisible());
    EXPECT_FALSE(f->Btn_PasteRow->isVisible());
    // Width and colour of the Value column as the descriptor gives them.
    EXPECT_EQ(g->Columns().GetItem(3)->Width(), 123);
    EXPECT_EQ(g->Columns().GetItem(3)->Color(), TColor(0x00FFFF));
    // A typed cell's end of edit reaches the editor with its real column.
    g->setFocus();
    g->MoveCurrentCell(3, 2, true, true);
    QTest::keyClicks(g, QStringLiteral("7"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Return goes to whichever widget holds the focus, the cell's inline editor if one opened, to
    // end the edit as a user would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->GetCellEx(3, 2), QStringLiteral("7"));
    EXPECT_EQ(f->editsDone, QList<QPoint>({QPoint(3, 2)}));
    TLbButton* more = f->extraButton("Btn_More");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("More"));
    click(*f, "Btn_More");
    EXPECT_EQ(f->extraClicks, 1);
}

TEST_F(RuleEditorFrameWindow, StringGridShowsEnableAsRealBoxesAndWritesTheirState)
{
    // Row a is saved with "N" and row b with a lower-case "y", to check that only an exact "N"
    // reads as off.
    ASSERT_TRUE(test::writeFile(path("rules.xml"),
                                "<Root><T><row Enable=\"N\" Key=\"a\" Value=\"1\"/>"
                                "<row Enable=\"y\" Key=\"b\" Value=\"2\"/></T></Root>"));
    RuleEditorNames names = oneGridNames();
    names.grids = {"ESG_One"};
    names.stringGrids = {true};
    auto f = make(names, smallFile({smallTable("T", 3)}));
    f->show();
    // grid() returns only column grids; a string grid is reached through gridOf().
    EXPECT_EQ(f->grid(0), nullptr);
    TExtStringGrid* g = f->gridOf(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->objectName(), QStringLiteral("ESG_One"));
    EXPECT_EQ(g->GetCellEx(2, 0), QStringLiteral("Key"));
    bool state = true;
    ASSERT_TRUE(g->GetCheckBoxState(1, 1, state));
    EXPECT_FALSE(state);
    ASSERT_TRUE(g->GetCheckBoxState(1, 2, state));
    EXPECT_TRUE(state);  // on unless exactly "N"
    // Insert through the window: the boxes move with their rows, the new row's is on.
    g->MoveCurrentCell(1, 1, true, true);
    click(*f, "Btn_InsRow");
    // After the insert at row 1, the new row's box is on and "a"'s box has moved down to row 2,
    // still off.
    ASSERT_TRUE(g->GetCheckBoxState(1, 1, state));
    EXPECT_TRUE(state);
    ASSERT_TRUE(g->GetCheckBoxState(1, 2, state));
    EXPECT_FALSE(state);
    EXPECT_EQ(g->GetCellEx(2, 2), QStringLiteral("a"));
    g->SetCellEx(2, 1, QStringLiteral("n"));
    g->SetCellEx(3, 1, QStringLiteral("3"));
    // Turns off b's box, now in row 3, so both a and b are saved with Enable "N" beneath the new
    // row n.
    g->SetCheckBoxState(1, 3, false);
    click(*f, "Btn_OK");
    ASSERT_EQ(f->result(), mrOk);
    EXPECT_EQ(test::readFile(path("rules.xml")),
              "<Root>\n  <T>\n    <row Enable=\"Y\" Key=\"n\" Value=\"3\"/>\n"
              "    <row Enable=\"N\" Key=\"a\" Value=\"1\"/>\n"
              "    <row Enable=\"N\" Key=\"b\" Value=\"2\"/>\n  </T>\n</Root>\n"
              "<!--SW_VERSION = 1.000-->\n");
}

TEST_F(RuleEditorFrameWindow, ColumnGridCentresItsCheckBoxColumns)
{
    auto f = make(oneGridNames(), smallFile({smallTable("T", 3)}));
    f->show();
    TRuleGrid* g = f->grid(0);
    ASSERT_NE(g, nullptr);
    // The Enable check box column is centred, and the Key text column stays left-justified.
    EXPECT_EQ(g->Columns().GetItem(1)->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(g->Columns().GetItem(2)->Alignment(), TAlignment::taLeftJustify);
}

// A string grid has no column items: the columns' colours and the centred boxes go on every
// cell below the header.
TEST_F(RuleEditorFrameWindow, StringGridColoursItsCellsAndCentresItsBoxes)
{
    RuleEditorNames names = oneGridNames();
    names.grids = {"ESG_One"};
    names.stringGrids = {true};
    RuleTableFormat t = smallTable("T", 3);
    t.columns[3].colour = 0xA8FFA8;
    auto f = make(names, smallFile({t}));
    f->show();
    TExtStringGrid* g = f->gridOf(0);
    ASSERT_NE(g, nullptr);
    // Rows 1 to 3 are every data row of smallTable("T", 3); row 0 is the header and is checked
    // apart.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g->GetColors(3, r), TColor(0xA8FFA8)) << r;
        EXPECT_EQ(g->GetAlignments(1, r), TAlignment::taCenter) << r;
    }
    // The header row and the Key column keep their own colour, and Key is not centred.
    EXPECT_NE(g->GetColors(3, 0), TColor(0xA8FFA8));
    EXPECT_NE(g->GetColors(2, 1), TColor(0xA8FFA8));
    EXPECT_NE(g->GetAlignments(2, 1), TAlignment::taCenter);
}

// A string grid's read-only cells, locked by the editor as the user types, move with their
// rows: Insert makes the new row editable, Delete leaves the emptied last row read-only (the
// table's option) until a row moves into it.
TEST_F(RuleEditorFrameWindow, StringGridRowToolsMoveTheReadOnlyCells)
{
    RuleEditorNames names = oneGridNames();
    names.grids = {"ESG_One"};
    names.stringGrids = {true};
    RuleTableFormat t = smallTable("T", 4);
    // Makes Delete lock the emptied last row on every column.
    t.lockEmptiedRow = true;
    auto f = make(names, smallFile({t}));
    f->show();
    TExtStringGrid* g = f->gridOf(0);
    ASSERT_NE(g, nullptr);
    for (int r = 1; r <= 3; ++r)
        g->SetCellEx(2, r, QString::number(r));
    // Value is read-only on rows 1 and 2 ("RR--") before any row tool runs.
    g->SetReadOnly(3, 1, true);
    g->SetReadOnly(3, 2, true);
    auto readOnly = [&](int c) {
        QString out;
        for (int r = 1; r <= 4; ++r)
            out += g->GetReadOnly(c, r) ? u'R' : u'-';
        return out;
    };
    g->MoveCurrentCell(1, 2, true, true);
    // Inserting at row 2 moves rows 2 and 3 down and leaves the new row 2 editable: "RR--" becomes
    // "R-R-", and "2" moves to row 3.
    click(*f, "Btn_InsRow");
    EXPECT_EQ(readOnly(3), QStringLiteral("R-R-"));
    EXPECT_EQ(g->GetCellEx(2, 3), QStringLiteral("2"));

    g->MoveCurrentCell(1, 1, true, true);
    m_dialogs.messageAnswers = {mrYes};
    // Deleting row 1 moves every row up and locks the emptied row 4 on all columns: Value "R-R-"
    // becomes "-R-R", and Key reads "---R".
    click(*f, "Btn_DelRow");
    EXPECT_EQ(readOnly(3), QStringLiteral("-R-R"));
    EXPECT_EQ(readOnly(2), QStringLiteral("---R"));
    EXPECT_EQ(g->GetCellEx(2, 2), QStringLiteral("2"));

    g->MoveCurrentCell(1, 3, true, true);
    // Inserting at row 3 moves row 3 down into the locked last row, so row 4 takes row 3's
    // editable cells: Key "----", Value "-R--".
    click(*f, "Btn_InsRow");
    EXPECT_EQ(readOnly(2), QStringLiteral("----"));
    EXPECT_EQ(readOnly(3), QStringLiteral("-R--"));
}

TEST_F(RuleEditorFrameWindow, ComboWithFreeTextTakesItsItemsAtEachOpening)
{
    RuleTableFormat t = smallTable("T", 2);
    t.columns[3] = comboEdit(u"Value", 0, {"1", "2"});
    auto f = make(oneGridNames(), smallFile({t}));
    f->show();
    const TGridColumnItem* item = f->grid(0)->Columns().GetItem(3);
    EXPECT_EQ(item->Editor(), TEditorType::edComboEdit);
    EXPECT_EQ(item->ComboItems(), QStringList({"1", "2"}));
    // Changed on the editor's own copy, which prepareOpening returns at the next showing.
    f->m_format.tables[0].columns[3].items = {"7", "8", "9"};
    f->hide();
    // The window is not rebuilt, yet the reopening takes the new combo items, so items are read at
    // each opening.
    f->show();
    EXPECT_EQ(f->grid(0)->Columns().GetItem(3)->ComboItems(), QStringList({"7", "8", "9"}));
}

struct PlaceCase {
    const char* name;
    QSize wanted;
    QRect available;
    QRect placed;
};

// The window is centred within the available area and clipped to its size. For example,
// FitsCentred gives x = (1280 - 800) / 2 = 240 and y = (1024 - 600) / 2 = 212. SecondScreenOffset
// clips the width to 1024 at x = 1280 and gives y = (768 - 640) / 2 = 64.
const PlaceCase kPlaceCases[] = {
    {"FitsCentred", {800, 600}, {0, 0, 1280, 1024}, {240, 212, 800, 600}},
    {"WiderShrunkToTheWidth", {1350, 640}, {0, 0, 1280, 984}, {0, 172, 1280, 640}},
    {"TallerShrunk", {600, 900}, {0, 30, 1024, 738}, {212, 30, 600, 738}},
    {"SecondScreenOffset", {1350, 640}, {1280, 0, 1024, 768}, {1280, 64, 1024, 640}},
};

class RuleEditorPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RuleEditorPlace, CentredWithinTheAvailableAreaAndNeverLarger)
{
    EXPECT_EQ(placeWithin(GetParam().wanted, GetParam().available), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleEditorPlace, ::testing::ValuesIn(kPlaceCases),
                         test::CaseName());

TEST_F(RuleEditorFrameWindow, WindowWiderThanTheScreenOpensInsideIt)
{
    RuleEditorNames names = oneGridNames();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Asks for a client area 500 by 300 pixels larger than the primary screen's usable area.
    names.clientWidth = available.width() + 500;
    names.clientHeight = available.height() + 300;
    auto f = make(names, smallFile({smallTable("T", 3)}));
    f->show();
    // The whole frame, title bar included, must fit; the failure message shows the position and
    // width actually used.
    EXPECT_TRUE(available.contains(f->frameGeometry()))
        << f->frameGeometry().x() << "," << f->frameGeometry().width();
    // The window ends up narrower than the width asked for, so it was shrunk and not just moved.
    EXPECT_LT(f->width(), names.clientWidth);
}

// Stated widths were measured in another system's font: a caption wider than its column in
// this one widens the column, on either kind of grid and after a change of language, and a
// stated width wider than the caption stays.
class RuleEditorCaptionWidth : public RuleEditorFrameWindow,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(RuleEditorCaptionWidth, ColumnsWidenToTheirCaptionsNeverNarrowerThanStated)
{
    m_state.Language_Table[kHeader] = QStringLiteral("Slave IP Address");
    RuleTableFormat t = smallTable("T", 2);
    // 20 pixels is narrower than "Slave IP Address", so this column must widen; Value's 300 with
    // its short fixed header must stay exactly 300.
    t.columns[2].width = 20;
    t.columns[3].width = 300;
    t.columns[3].fixedHeader = QStringLiteral("On Change");
    RuleEditorNames names = oneGridNames();
    names.stringGrids = {GetParam()};
    auto f = make(names, smallFile({t}));
    f->show();
    TExtStringGrid* g = f->gridOf(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(test::cutCaptions(*g), QStringList());
    EXPECT_GT(g->ColWidths(2), 20);
    EXPECT_EQ(g->ColWidths(3), 300);

    // A longer header after a language change must widen the column again, not stay at the first
    // width.
    m_state.Language_Table[kHeader] = QStringLiteral("Add B1 Add B2 Add B3 Add B4 Param");
    f->Set_Lang();
    EXPECT_EQ(test::cutCaptions(*g), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Grids, RuleEditorCaptionWidth, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "StringGrid" : "ColumnGrid");
});

TEST(RuleEditorQuestion, EnterOnAYesNoQuestionAnswersNo)
{
    QtUserDialogs dialogs;
    bool defaultWasNo = false;
    // The zero timer fires inside the modal box's own event loop, where it can read the default
    // button and press Enter. The ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        defaultWasNo = box->defaultButton() != nullptr
                       && box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Enter takes the default button, and askYesNo returning false shows that the default is No.
    EXPECT_FALSE(dialogs.askYesNo(QStringLiteral("Saving will replace the file. Save?")));
    EXPECT_TRUE(defaultWasNo);
}

// An editor that records every grid hook it is passed, over a table whose hidden column
// (Spare) makes display and real columns differ: a hook given the display column names the
// wrong attribute.
class HookEditor final : public TRuleEditorFrame {
public:
    // The defaulted comparison lets whole call lists be compared in one EXPECT_EQ.
    struct Call {
        int table, ACol, ARow;
        QString what;
        bool operator==(const Call&) const = default;
    };

    HookEditor(const RuleEditorContext& ctx, RuleEditorNames names, RuleFileFormat format,
               QString file)
        : TRuleEditorFrame(ctx, std::move(names), format, nullptr), m_format(std::move(format)),
          m_file(std::move(file))
    {
    }

    // Reads table 0's attribute by real column, so a hook given a display index past Spare names
    // the neighbouring attribute.
    QString attribute(int ACol) const { return m_format.tables[0].columns[ACol].attribute; }
    RuleFileFormat m_format;
    QString m_file;
    QList<Call> calls;
    QList<QPoint> editorAsked;  // (real column, row) of each editor-type question

protected:
    RuleFileFormat prepareOpening() override { return m_format; }
    QString filePath() const override { return m_file; }
    // Value is read-only on row 2: the editor's answer must win over the column's.
    void editorType(int, int ACol, int ARow, TEditorType& AEditor) override
    {
        // Every question is recorded, even those the editor leaves unchanged.
        editorAsked.append(QPoint(ACol, ARow));
        // Setting edNone for Value on row 2 only makes that one cell read-only.
        if (attribute(ACol) == QLatin1String("Value") && ARow == 2)
            AEditor = TEditorType::edNone;
    }
    void comboChange(int table, int ACol, int ARow, int, const QString& ASelection) override
    {
        calls.append({table, ACol, ARow, QStringLiteral("combo ") + ASelection});
    }
    void editCellDone(int table, int ACol, int ARow) override
    {
        calls.append({table, ACol, ARow, QStringLiteral("done")});
    }
    void checkBoxClick(int table, int ACol, int ARow, bool State) override
    {
        calls.append({table, ACol, ARow, State ? QStringLiteral("on") : QStringLiteral("off")});
    }
    bool cellDoubleClick(int table, int ACol, int ARow) override
    {
        calls.append({table, ACol, ARow, QStringLiteral("dbl ") + attribute(ACol)});
        return true;
    }
    void cellHint(int table, int ACol, int ARow, QString& hint) override
    {
        // Packs table, column, row and attribute into the hint, so a test can read back all four:
        // "0/6/2 Value" for Value on row 2.
        hint = QStringLiteral("%1/%2/%3 %4").arg(table).arg(ACol).arg(ARow).arg(attribute(ACol));
    }
};

// Lets googletest print a Call readably when a list comparison fails.
void PrintTo(const HookEditor::Call& c, std::ostream* os)
{
    *os << c.table << "/" << c.ACol << "/" << c.ARow << " " << c.what.toStdString();
}

class RuleEditorHooks : public RuleEditorFrameWindow {
protected:
    // Six button captions starting at 6380 and six hints starting at 6386. Place 3 is Btn_InsRow,
    // which the hint test overrides.
    static constexpr int kButtonCaptions = 6380, kButtonHints = 6386;             // six each
    // Real columns of the table below; because Spare is hidden, the display indices past it
    // differ, and helpers convert with DisplColIndex.
    static constexpr int kSpare = 2, kKey = 3, kMode = 4, kFlag = 5, kValue = 6;  // real columns

    std::unique_ptr<HookEditor> makeHooked(bool stringGrid)
    {
        RuleTableFormat t;
        t.element = QStringLiteral("T");
        t.rowCount = 4;
        t.keyAttribute = QStringLiteral("Key");
        t.columns = {numberColumn(0),
                     enableColumn(0),
                     column(u"Spare", 0),
                     column(u"Key", kHeader),
                     comboEdit(u"Mode", 0, {"A", "B"}),
                     column(u"Flag", 0, RuleColumnKind::CheckBox),
                     column(u"Value", 0)};
        t.columns[kSpare].hidden = true;
        RuleEditorNames names = oneGridNames();
        // Without this flag the frame does not ask editorType, and the read-only case on row 2
        // could not arise.
        names.editorTypeHook = true;
        if (stringGrid) {
            names.grids = {"ESG_One"};
            names.stringGrids = {true};
        }
        // Delete Row takes its own caption and hint; the other buttons keep the layout's.
        names.buttonCaptions[2] = kExtra;
        names.buttonHints[2] = kBadValue;
        RuleFileFormat format = smallFile({t});
        format.buttonCaptionText = kButtonCaptions;
        format.buttonHintText = kButtonHints;
        auto f = std::make_unique<HookEditor>(context(), names, format, path("rules.xml"));
        // Made active before it is shown, so keyboard input in the tests reaches the grid.
        QApplication::setActiveWindow(f.get());
        f->show();
        return f;
    }
    // Types into the cell as a user would and ends the edit with Enter.
    static void typeInto(TExtStringGrid& g, int ACol, int ARow, const QString& text)
    {
        g.setFocus();
        // MoveCurrentCell takes a display column, so the real column is converted first.
        g.MoveCurrentCell(g.DisplColIndex(ACol), ARow, true, true);
        QTest::keyClicks(&g, text);
        QWidget* focus = QApplication::focusWidget();
        // Return is sent to the inline editor if typing opened one; otherwise it goes to the grid
        // itself.
        QTest::keyClick(focus ? focus : &g, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QPoint centreOf(const TExtStringGrid& g, int ACol, int ARow)
    {
        // CellRect also works in display columns; the midpoint keeps clicks off the borders.
        const TRect r = g.CellRect(g.DisplColIndex(ACol), ARow);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

TEST_F(RuleEditorHooks, EditorTypeAndEndOfEditReachTheEditorWithTheRealColumn)
{
    auto f = makeHooked(false);
    TRuleGrid* g = f->grid(0);
    typeInto(*g, kValue, 1, QStringLiteral("5"));
    EXPECT_EQ(g->GetCellEx(kValue, 1), QStringLiteral("5"));
    EXPECT_TRUE(f->editorAsked.contains(QPoint(kValue, 1)));
    // Exactly one end-of-edit call arrives, carrying real column 6, not its display index.
    EXPECT_EQ(f->calls, QList<HookEditor::Call>({{0, kValue, 1, QStringLiteral("done")}}));
    // The editor's edNone makes the cell read-only, though its column has a text editor.
    f->calls.clear();
    typeInto(*g, kValue, 2, QStringLiteral("6"));
    EXPECT_TRUE(f->editorAsked.contains(QPoint(kValue, 2)));
    // The typed "6" never reaches the cell, and no end-of-edit call arrives for it.
    EXPECT_EQ(g->GetCellEx(kValue, 2), QString());
    EXPECT_TRUE(f->calls.isEmpty());
}

TEST_F(RuleEditorHooks, TypingInTheComboReportsItsTextForTheRealColumn)
{
    auto f = makeHooked(false);
    TRuleGrid* g = f->grid(0);
    typeInto(*g, kMode, 1, QStringLiteral("B"));
    EXPECT_EQ(g->GetCellEx(kMode, 1), QStringLiteral("B"));
    ASSERT_FALSE(f->calls.isEmpty());
    // The typed text reaches comboChange first, and the end of edit comes last, both with the real
    // column.
    EXPECT_EQ(f->calls.front(), (HookEditor::Call{0, kMode, 1, QStringLiteral("combo B")}));
    EXPECT_EQ(f->calls.back(), (HookEditor::Call{0, kMode, 1, QStringLiteral("done")}));
}

TEST_F(RuleEditorHooks, DoubleClickOnACellIsTheEditorsWithItsRealColumn)
{
    auto f = makeHooked(false);
    TRuleGrid* g = f->grid(0);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centreOf(*g, kValue, 3));
    QApplication::processEvents();
    ASSERT_FALSE(f->calls.isEmpty());
    EXPECT_EQ(f->calls.front(), (HookEditor::Call{0, kValue, 3, QStringLiteral("dbl Value")}));
}

TEST_F(RuleEditorHooks, CheckBoxClickAndSpaceReportTheRealColumnAndTheNewState)
{
    auto f = makeHooked(true);
    TExtStringGrid* g = f->gridOf(0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centreOf(*g, kFlag, 2));
    QApplication::processEvents();
    bool state = true;
    ASSERT_TRUE(g->GetCheckBoxState(kFlag, 2, state));
    // The Flag cell starts empty, which is not "N", so its box opens on and one click turns it
    // off.
    EXPECT_FALSE(state);  // on at opening (the cell is not "N"), off after the click
    g->setFocus();
    g->MoveCurrentCell(g->DisplColIndex(kFlag), 3, true, true);
    QTest::keyClick(g, Qt::Key_Space);
    QApplication::processEvents();
    // The click and the Space each give exactly one call, with the real Flag column and the new
    // state.
    EXPECT_EQ(f->calls, QList<HookEditor::Call>({{0, kFlag, 2, QStringLiteral("off")},
                                                 {0, kFlag, 3, QStringLiteral("off")}}));
}

TEST_F(RuleEditorHooks, ButtonTextNumbersOfTheEditorReachCaptionAndHint)
{
    m_state.Language_Table[kExtra] = QStringLiteral("Remove");
    auto f = makeHooked(false);
    // Btn_DelRow takes its caption from kExtra and its hint from kBadValue, the numbers set in
    // makeHooked, instead of the layout's lists.
    EXPECT_EQ(f->Btn_DelRow->text(), QStringLiteral("Remove"));
    EXPECT_EQ(f->Btn_DelRow->toolTip(), QStringLiteral(" bad value"));
    // A language table override reaches the buttons that keep the layout's numbers.
    m_state.Language_Table[kButtonCaptions + 3] = QStringLiteral("Nuova riga");
    m_state.Language_Table[kButtonHints + 3] = QStringLiteral("Inserisce");
    m_state.Language_Table[kExtra] = QStringLiteral("Togli");
    // Set_Lang rereads both kinds: Btn_InsRow's text and hint come from place 3 of the layout's
    // lists, and Btn_DelRow from the new kExtra text.
    f->Set_Lang();
    EXPECT_EQ(f->Btn_InsRow->text(), QStringLiteral("Nuova riga"));
    EXPECT_EQ(f->Btn_InsRow->toolTip(), QStringLiteral("Inserisce"));
    EXPECT_EQ(f->Btn_DelRow->text(), QStringLiteral("Togli"));
}

// A data cell's hint is the editor's, asked with the real column; the header row keeps the
// hint lists and column 0 has none.
TEST_F(RuleEditorHooks, DataCellHintIsTheEditorsWithTheRealColumn)
{
    auto f = makeHooked(false);
    TRuleGrid* g = f->grid(0);
    QString hint = QStringLiteral("stale");
    // Asked for row 2 at Value's display index; the editor receives the real column 6.
    f->GridHint(g, 2, g->DisplColIndex(kValue), hint);
    EXPECT_EQ(hint, QStringLiteral("0/6/2 Value"));
    hint = QStringLiteral("stale");
    // Column 0 clears the stale text and gives no hint.
    f->GridHint(g, 2, 0, hint);
    EXPECT_EQ(hint, QString());
    hint = QStringLiteral("stale");
    f->GridHint(g, 0, g->DisplColIndex(kValue), hint);
    EXPECT_EQ(hint, QString());  // the table shows no header hints
}

// A grid without the frame's double-click hook keeps its column widths on a header double
// click, though the option is on.
TEST_F(RuleEditorFrameWindow, HeaderDoubleClickSizesOnlyGridsThatTakeIt)
{
    m_state.Opt_Double_Click_Auto_Size = true;
    // Each pass builds a new editor over the same file, so the widths differ only by this one
    // flag.
    for (const bool takes : {true, false}) {
        RuleEditorNames names = oneGridNames();
        RuleGridEvents events;
        events.autoSizeOnDoubleClick = takes;
        names.gridEvents = {events};
        RuleTableFormat t = smallTable("T", 3);
        t.columns[3].width = 300;
        auto f = make(names, smallFile({t}));
        f->show();
        TRuleGrid* g = f->grid(0);
        // Row 0 is the header: the Value column loses its stated 300 only when the grid takes the
        // auto-size double click.
        f->DblClickCell(g, 0, 3);
        EXPECT_EQ(g->Columns().GetItem(3)->Width() != 300, takes) << takes;
    }
}

// Header hints are kept by real column: behind a hidden column, a shown column's header gives
// its own hint, not its neighbour's.
TEST_F(RuleEditorFrameWindow, HeaderHintBehindAHiddenColumnIsTheColumnsOwn)
{
    RuleTableFormat t = smallTable("T", 2);
    t.showHints = true;
    // Inserting Spare at real column 2 moves Key to 3 and Value to 4; hiding it makes their
    // display indices one lower.
    t.columns.insert(2, column(u"Spare", 0));
    t.columns[2].hidden = true;
    t.columns[3].hintText = kExtra;     // Key
    t.columns[4].hintText = kBadValue;  // Value
    auto f = make(oneGridNames(), smallFile({t}));
    f->show();
    TRuleGrid* g = f->grid(0);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsHiddenColumn(2));
    QString hint;
    // Each GridHint call overwrites hint, so the second check does not depend on the first.
    f->GridHint(g, 0, g->DisplColIndex(3), hint);
    EXPECT_EQ(hint, QStringLiteral("More"));
    f->GridHint(g, 0, g->DisplColIndex(4), hint);
    EXPECT_EQ(hint, QStringLiteral(" bad value"));
}

}  // namespace
}  // namespace zfw
