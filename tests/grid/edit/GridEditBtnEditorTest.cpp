// The edit-with-button and value-with-unit editors of the grid, driven by keys and clicks: the
// button's text through OnEllipsClick, ending the edit after a click, Ctrl+Enter, typing.

#include "grid/edit/GridEditBtn.h"

#include "GridEditorTestSupport.h"
#include "support/CaseName.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kCol = test::EditorGrid::kCol;

class BtnGrid : public test::EditorGrid {
public:
    using EditorGrid::EditorGrid;
    TEsgEditBtn* edit() const { return editor<TEsgEditBtn>(); }
};

TEST(GridEditBtnEditor, ButtonTextFromTheEventIsSelectedAndStoredOnEnter)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    int calls = 0;
    g.grid->OnEllipsClick = [&](QObject*, int col, int, QString& s) {
        ++calls;
        EXPECT_EQ(col, kCol);
        s = s + "!";
    };
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_F4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g.edit()->text(), "abc!");
    EXPECT_EQ(g.edit()->selectedText(), "abc!");
    // The cell shows the editor's text as it changes; Enter keeps it.
    EXPECT_EQ(g.grid->Cells(kCol, 2), "abc!");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "abc!");
}

// The form hears the edit-button editor as it hears the text editor, the grid the sender of
// every event: a key the editor does not handle (Left) at key-down, each typed character at
// key-press (a cleared one never reaches the text, a changed one arrives changed), every key
// at key-up, each change of the text and a double click.
TEST(GridEditBtnEditor, TheFormHearsKeysCharactersAndChanges)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    std::vector<QString> heard;
    g.grid->OnKeyDown = [&](QObject* sender, int& key, TShiftState) {
        EXPECT_EQ(sender, g.grid);
        if (key == VK_LEFT)
            heard.push_back("down left");
    };
    g.grid->OnKeyPress = [&](QObject* sender, char16_t& ch) {
        EXPECT_EQ(sender, g.grid);
        heard.push_back("press " + QString(QChar(ch)));
        if (ch == u'x')
            ch = 0;
        else if (ch == u'b')
            ch = u'B';
    };
    int ups = 0;
    g.grid->OnKeyUp = [&](QObject* sender, int&, TShiftState) {
        EXPECT_EQ(sender, g.grid);
        ++ups;
    };
    g.open(2, "");
    ASSERT_NE(g.edit(), nullptr);
    ups = 0;  // the release of the F2 that opened the editor
    g.grid->OnEditChange = [&](QObject* sender, int col, int row, const QString& v) {
        EXPECT_EQ(sender, g.grid);
        EXPECT_EQ(col, kCol);
        EXPECT_EQ(row, 2);
        heard.push_back("change " + v);
    };
    QTest::keyClicks(g.edit(), "axb");
    g.key(Qt::Key_Left);
    EXPECT_EQ(ups, 4);
    const std::vector<QString> expected = {"press a", "change a",  "press x",
                                           "press b", "change aB", "down left"};
    EXPECT_EQ(heard, expected);
    // A double click selects the word and reports the cell, the row first.
    std::vector<std::pair<int, int>> clicks;
    g.grid->OnDblClickCell = [&](QObject* sender, int r, int c) {
        EXPECT_EQ(sender, g.grid);
        clicks.push_back({r, c});
    };
    QTest::mouseDClick(g.edit(), Qt::LeftButton, {}, QPoint(4, g.edit()->height() / 2));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, kCol}}));
    EXPECT_EQ(g.edit()->selectedText(), "aB");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "aB");
}

TEST(GridEditBtnEditor, StopEditAfterClickStoresAndEnds)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.grid->editBtn()->StopEditAfterClick = true;
    g.grid->OnEllipsClick = [](QObject*, int, int, QString& s) { s = "picked"; };
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_F4);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_EQ(g.grid->Cells(kCol, 2), "picked");
}

TEST(GridEditBtnEditor, CtrlEnterDoesNotConfirm)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    g.key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_NE(g.edit(), nullptr);
}

TEST(GridEditBtnEditor, TypedTextReachesTheCellOnEnter)
{
    BtnGrid g(TEditorType::edEditBtn);
    ASSERT_TRUE(g.shown);
    g.open(2, "abc");
    ASSERT_NE(g.edit(), nullptr);
    QTest::keyClicks(g.edit(), "de");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.edit(), nullptr);
    EXPECT_NE(g.grid->Cells(kCol, 2), "abc");
    EXPECT_TRUE(g.grid->Cells(kCol, 2).contains("de"));
}

// A value with a unit that the validation refuses stays in the editor split into value and
// unit again, whatever the validation left: the unit once, after the value. A second Enter,
// now accepted, stores that text; Esc puts the cell's own text back.
struct UnitRefusalCase {
    std::string name;
    const char* left;  // what the validation leaves in the value; null: the typed text
    const char* value;
    const char* unit;
    bool thenAccept;  // the next Enter is accepted (else Esc)
    const char* cellAfter;
};

void PrintTo(const UnitRefusalCase& c, std::ostream* os) { *os << c.name; }

const UnitRefusalCase kUnitRefusals[] = {
    {"TypedValueKeepsItsUnit", nullptr, "13", "kg", true, "13kg"},
    {"CorrectionWithAnotherUnit", "7g", "7", "g", true, "7g"},
    {"CorrectionWithoutUnit", "9", "9", "", true, "9"},
    {"EscAfterTheRefusal", nullptr, "13", "kg", false, "12kg"},
};

class UnitRefusal : public ::testing::TestWithParam<UnitRefusalCase> {};

TEST_P(UnitRefusal, ShowsValueAndUnitOnce)
{
    const UnitRefusalCase& c = GetParam();
    test::EditorGrid g(TEditorType::edUnitEditBtn);
    ASSERT_TRUE(g.shown);
    g.grid->unitEditBtn()->setUnits({"kg", "g"});
    bool refuse = true;
    g.grid->OnCellValidate = [&](QObject*, int, int, QString& v, bool& valid) {
        valid = !refuse;
        if (refuse && c.left)
            v = QString::fromLatin1(c.left);
    };
    g.open(2, "12kg");
    auto* e = g.editor<TEsgUnitEditBtn>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "13");
    g.key(Qt::Key_Return);
    ASSERT_EQ(g.editor(), e);
    EXPECT_EQ(e->text(), c.value);
    EXPECT_EQ(e->unitID(), c.unit);
    EXPECT_EQ(e->selectedText(), c.value);
    refuse = false;
    g.key(c.thenAccept ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), c.cellAfter);
}

INSTANTIATE_TEST_SUITE_P(Grid, UnitRefusal, ::testing::ValuesIn(kUnitRefusals), CaseName{});

// Ctrl with an ending key: the edit-button editor keeps the key and stays open on its cell
// (the field ignores Ctrl+PgUp and Ctrl+PgDn, which must not reach the grid and move it); the
// value-with-unit editor ends and confirms as without Ctrl. The open edit-button editor shows
// its text in the cell as it is typed.
struct CtrlKeyCase {
    std::string name;
    TEditorType kind;
    Qt::Key key;
    bool editing;  // still open after the key
    int row;       // the current row after it
    const char* cellAfter;
};

void PrintTo(const CtrlKeyCase& c, std::ostream* os) { *os << c.name; }

const CtrlKeyCase kCtrlKeys[] = {
    {"BtnPgUpStays", TEditorType::edEditBtn, Qt::Key_PageUp, true, 3, "123"},
    {"BtnPgDnStays", TEditorType::edEditBtn, Qt::Key_PageDown, true, 3, "123"},
    {"BtnEscStays", TEditorType::edEditBtn, Qt::Key_Escape, true, 3, "123"},
    {"UnitEnterStores", TEditorType::edUnitEditBtn, Qt::Key_Return, false, 3, "123"},
    {"UnitEscPutsBack", TEditorType::edUnitEditBtn, Qt::Key_Escape, false, 3, "12"},
    {"UnitPgUpEndsInPlace", TEditorType::edUnitEditBtn, Qt::Key_PageUp, false, 3, "123"},
    {"UnitDownStoresAndMoves", TEditorType::edUnitEditBtn, Qt::Key_Down, false, 4, "123"},
};

class BtnCtrlKey : public ::testing::TestWithParam<CtrlKeyCase> {};

TEST_P(BtnCtrlKey, KeptByTheEditButtonEditorAndEndingInTheUnitEditor)
{
    const CtrlKeyCase& c = GetParam();
    test::EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.open(3, "12");
    auto* e = g.editor<QLineEdit>();
    ASSERT_NE(e, nullptr);
    e->end(false);
    QTest::keyClicks(e, "3");
    g.key(c.key, Qt::ControlModifier);
    EXPECT_EQ(g.editor() != nullptr, c.editing);
    EXPECT_EQ(g.grid->Row(), c.row);
    EXPECT_EQ(g.cell(3), c.cellAfter);
}

INSTANTIATE_TEST_SUITE_P(Grid, BtnCtrlKey, ::testing::ValuesIn(kCtrlKeys), CaseName{});

// A character typed on the cell opens the editor and is its first character, as in the text
// editor: it types over the value (a unit stays), and Enter stores it.
struct StartCharCase {
    std::string name;
    TEditorType kind;
    const char* cell;
    char typed;
    const char* cellAfter;
};

void PrintTo(const StartCharCase& c, std::ostream* os) { *os << c.name; }

const StartCharCase kStartChars[] = {
    {"EditBtn", TEditorType::edEditBtn, "abc", '7', "7"},
    {"NumericEditBtn", TEditorType::edNumericEditBtn, "", '4', "4"},
    {"UnitEditBtnKeepsTheUnit", TEditorType::edUnitEditBtn, "12kg", '9', "9kg"},
};

class BtnStartChar : public ::testing::TestWithParam<StartCharCase> {};

TEST_P(BtnStartChar, TypedOnTheCellOpensTheEditorAndArrivesInIt)
{
    const StartCharCase& c = GetParam();
    test::EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->unitEditBtn()->setUnits({"kg", "g"});
    g.grid->SetCells(kCol, 2, c.cell);
    g.grid->MoveCurrentCell(kCol, 2, true, true);
    QTest::keyClick(g.grid, c.typed);
    QApplication::processEvents();
    ASSERT_NE(g.editor(), nullptr);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(2), c.cellAfter);
}

INSTANTIATE_TEST_SUITE_P(Grid, BtnStartChar, ::testing::ValuesIn(kStartChars), CaseName{});

}  // namespace
}  // namespace zfw
