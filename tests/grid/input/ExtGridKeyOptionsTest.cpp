// The grid's optional keys driven as a user would: rows inserted, deleted, appended and moved
// by key, the wrap of the arrows at the edges, Tab at the end, and the incremental search with
// its pause measured on a fake clock.
//
// Fixture: 5 columns, 6 rows, one fixed row and column; column 1 holds r1..r5 so that the
// order of the rows can be read back.

#include "grid/ExtGrid.h"
#include "grid/core/GridKeyOptions.h"
#include "grid/core/GridSort.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "support/CaseName.h"
#include "support/FakeServices.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

class KeyGrid {
public:
    KeyGrid()
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 132});
        for (int r = 1; r < 6; ++r)
            grid->SetCellEx(1, r, QStringLiteral("r%1").arg(r));
        auto note = [this](const std::string& s) { events.push_back(s); };
        grid->OnCanInsertRow = [this, note](QObject*, int r, bool& can) {
            note("can insert " + std::to_string(r));
            can = allow;
        };
        grid->OnAutoInsertRow = [note](QObject*, int r) { note("inserted " + std::to_string(r)); };
        grid->OnCanDeleteRow = [this, note](QObject*, int r, bool& can) {
            note("can delete " + std::to_string(r));
            can = allow;
        };
        grid->OnAutoDeleteRow = [note](QObject*, int r) { note("deleted " + std::to_string(r)); };
        grid->OnCanAddRow = [this, note](QObject*, bool& can) {
            note("can add");
            can = allow;
        };
        grid->OnAutoAddRow = [note](QObject*, int r) { note("added " + std::to_string(r)); };
    }
    bool show() { return test::showActive(*window, *grid); }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r < grid->RowCount(); ++r)
            out << grid->GetCellEx(1, r);
        return out;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<std::string> events;
    bool allow = true;
};

struct KeyCase {
    const char* name;
    std::function<void(TExtStringGrid&)> options;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TGridCoord start;
    TGridCoord expected;
    QStringList rows;
    std::vector<std::string> events;
    bool allow = true;
};

const QStringList kRows{"r1", "r2", "r3", "r4", "r5"};

class KeyOptions : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyOptions, CellRowsAndEvents)
{
    const KeyCase& c = GetParam();
    KeyGrid f;
    f.allow = c.allow;
    c.options(*f.grid);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(c.start.X, c.start.Y, true, true);
    QTest::keyClick(f.grid, c.key, c.mods);
    EXPECT_EQ(f.grid->Col(), c.expected.X);
    EXPECT_EQ(f.grid->Row(), c.expected.Y);
    EXPECT_EQ(f.rows(), c.rows);
    EXPECT_EQ(f.events, c.events);
}

void none(TExtStringGrid&) {}
void insertRows(TExtStringGrid& g) { g.Navigation.AllowInsertRow = true; }
void insertAfter(TExtStringGrid& g)
{
    g.Navigation.AllowInsertRow = true;
    g.Navigation.InsertPosition = TInsertPosition::pInsertAfter;
}
void deleteRows(TExtStringGrid& g) { g.Navigation.AllowDeleteRow = true; }
void moveRows(TExtStringGrid& g) { g.Navigation.CursorMoveRows = true; }
void loop(TExtStringGrid& g) { g.Navigation.CursorAdvance = TCursorAdvance::caLoop; }
void snake(TExtStringGrid& g) { g.Navigation.CursorAdvance = TCursorAdvance::caSnake; }
void appendDown(TExtStringGrid& g) { g.Navigation.AppendOnArrowDown = true; }
void tabs(TExtStringGrid& g) { g.SetOptions(g.Options() | goTabs); }
void tabsDown(TExtStringGrid& g)
{
    tabs(g);
    g.Navigation.TabAdvanceDirection = TAdvanceDirection::adTopBottom;
}
void tabsInsert(TExtStringGrid& g)
{
    tabs(g);
    g.Navigation.SetAdvanceInsert(true);
}

const auto kNoMods = Qt::NoModifier;
const KeyCase kKeyCases[] = {
    {"InsertBefore",
     insertRows,
     Qt::Key_Insert,
     kNoMods,
     {2, 3},
     {2, 3},
     {"r1", "r2", "", "r3", "r4", "r5"},
     {"can insert 3", "inserted 3"}},
    {"InsertAfter",
     insertAfter,
     Qt::Key_Insert,
     kNoMods,
     {2, 3},
     {2, 4},
     {"r1", "r2", "r3", "", "r4", "r5"},
     {"can insert 3", "inserted 4"}},
    {"InsertRefused",
     insertRows,
     Qt::Key_Insert,
     kNoMods,
     {2, 3},
     {2, 3},
     kRows,
     {"can insert 3"},
     false},
    {"InsertOff", none, Qt::Key_Insert, kNoMods, {2, 3}, {2, 3}, kRows, {}},
    {"InsertWithShiftIsNoRowKey",
     insertRows,
     Qt::Key_Insert,
     Qt::ShiftModifier,
     {2, 3},
     {2, 3},
     kRows,
     {}},
    {"Delete",
     deleteRows,
     Qt::Key_Delete,
     kNoMods,
     {2, 3},
     {2, 3},
     {"r1", "r2", "r4", "r5"},
     {"can delete 3", "deleted 3"}},
    {"DeleteLastRow",
     deleteRows,
     Qt::Key_Delete,
     kNoMods,
     {2, 5},
     {2, 4},
     {"r1", "r2", "r3", "r4"},
     {"can delete 5", "deleted 5"}},
    {"DeleteTheOnlyDataRowEmptiesIt",
     [](TExtStringGrid& g) {
         deleteRows(g);
         g.SetRowCount(2);
     },
     Qt::Key_Delete,
     kNoMods,
     {2, 1},
     {2, 1},
     {""},
     {"can delete 1", "deleted 1"}},
    {"DeleteRefused",
     deleteRows,
     Qt::Key_Delete,
     kNoMods,
     {2, 3},
     {2, 3},
     kRows,
     {"can delete 3"},
     false},
    {"CtrlDownMovesTheRow",
     moveRows,
     Qt::Key_Down,
     Qt::ControlModifier,
     {2, 2},
     {2, 3},
     {"r1", "r3", "r2", "r4", "r5"},
     {}},
    {"CtrlUpMovesTheRow",
     moveRows,
     Qt::Key_Up,
     Qt::ControlModifier,
     {2, 2},
     {2, 1},
     {"r2", "r1", "r3", "r4", "r5"},
     {}},
    {"CtrlUpOnTheFirstRowStays",
     moveRows,
     Qt::Key_Up,
     Qt::ControlModifier,
     {2, 1},
     {2, 1},
     kRows,
     {}},
    {"CtrlDownOnTheLastRowStays",
     moveRows,
     Qt::Key_Down,
     Qt::ControlModifier,
     {2, 5},
     {2, 5},
     kRows,
     {}},
    {"NoWrapByDefault", none, Qt::Key_Right, kNoMods, {4, 2}, {4, 2}, kRows, {}},
    {"LoopRight", loop, Qt::Key_Right, kNoMods, {4, 2}, {1, 2}, kRows, {}},
    {"LoopUp", loop, Qt::Key_Up, kNoMods, {3, 1}, {3, 5}, kRows, {}},
    {"LoopInsideMovesPlainly", loop, Qt::Key_Right, kNoMods, {2, 2}, {3, 2}, kRows, {}},
    {"SnakeRight", snake, Qt::Key_Right, kNoMods, {4, 2}, {1, 3}, kRows, {}},
    {"SnakeDown", snake, Qt::Key_Down, kNoMods, {2, 5}, {3, 1}, kRows, {}},
    {"AppendOnDown",
     appendDown,
     Qt::Key_Down,
     kNoMods,
     {2, 5},
     {2, 6},
     {"r1", "r2", "r3", "r4", "r5", ""},
     {"can add", "added 6"}},
    {"AppendRefused", appendDown, Qt::Key_Down, kNoMods, {2, 5}, {2, 5}, kRows, {"can add"}, false},
    {"TabAtTheEndWraps", tabs, Qt::Key_Tab, kNoMods, {4, 5}, {1, 1}, kRows, {}},
    {"TabDownTheColumn", tabsDown, Qt::Key_Tab, kNoMods, {2, 3}, {2, 4}, kRows, {}},
    {"TabBelowTheColumnToTheNext", tabsDown, Qt::Key_Tab, kNoMods, {2, 5}, {3, 1}, kRows, {}},
    {"BackTabAboveTheColumnToThePrevious",
     tabsDown,
     Qt::Key_Backtab,
     Qt::ShiftModifier,
     {2, 1},
     {1, 5},
     kRows,
     {}},
    {"TabAtTheEndAddsARow",
     tabsInsert,
     Qt::Key_Tab,
     kNoMods,
     {4, 5},
     {1, 6},
     {"r1", "r2", "r3", "r4", "r5", ""},
     {"can add", "added 6"}},
    {"TabAtTheEndRefusedWraps",
     tabsInsert,
     Qt::Key_Tab,
     kNoMods,
     {4, 5},
     {1, 1},
     kRows,
     {"can add"},
     false},
};
INSTANTIATE_TEST_SUITE_P(Cases, KeyOptions, ::testing::ValuesIn(kKeyCases), test::CaseName());

TEST(KeyOptionsBlock, CtrlDownMovesSeveralSelectedRowsWithTheirSelection)
{
    KeyGrid f;
    f.grid->SetOptions(f.grid->Options() | goRangeSelect);
    f.grid->Navigation.CursorMoveRows = true;
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(f.grid->Selection().Bottom, 4);
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.rows(), (QStringList{"r1", "r5", "r2", "r3", "r4"}));
    const TGridRect s = f.grid->Selection();
    EXPECT_EQ(std::min(s.Top, s.Bottom), 3);
    EXPECT_EQ(std::max(s.Top, s.Bottom), 5);
    QTest::keyClick(f.grid, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(f.grid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.rows(), (QStringList{"r2", "r3", "r4", "r1", "r5"}));
}

// Rows inserted and deleted by key in a grid with a node group: 5 x 9, one fixed row and
// column, column 1 holding r1..r8; row 2 a node over rows 2..4 (or of another span), and in
// some cases row 6 a second node over rows 6..7. The group keeps its rows: the span follows
// the rows inside it and folding it hides exactly them.
struct NodeKeyCase {
    const char* name;
    void (*options)(TExtStringGrid&);
    bool foldFirst;
    TGridCoord start;
    Qt::Key key;
    QStringList rows;         // column 1 of the shown rows after the key
    int span;                 // GetNodeSpan(2) after the key
    QStringList afterToggle;  // after folding (or unfolding) row 2 again
    int nodeSpan = 3;         // the span row 2 is given
    bool secondNode = false;
    bool expandOne = false;  // CellNode.ExpandOne
};

const NodeKeyCase kNodeKeyCases[] = {
    {"InsertInAGroupGrowsItsSpan",
     insertRows,
     false,
     {1, 3},
     Qt::Key_Insert,
     {"r1", "r2", "", "r3", "r4", "r5", "r6", "r7", "r8"},
     4,
     {"r1", "r2", "r5", "r6", "r7", "r8"}},
    {"InsertAfterTheGroupsLastRowStaysOutside",
     insertAfter,
     false,
     {1, 4},
     Qt::Key_Insert,
     {"r1", "r2", "r3", "r4", "", "r5", "r6", "r7", "r8"},
     3,
     {"r1", "r2", "", "r5", "r6", "r7", "r8"}},
    {"InsertBelowAFoldedGroupLandsAfterItsRows",
     insertRows,
     true,
     {1, 3},
     Qt::Key_Insert,
     {"r1", "r2", "", "r5", "r6", "r7", "r8"},
     3,
     {"r1", "r2", "r3", "r4", "", "r5", "r6", "r7", "r8"}},
    {"DeleteInAGroupShrinksItsSpan",
     deleteRows,
     false,
     {1, 3},
     Qt::Key_Delete,
     {"r1", "r2", "r4", "r5", "r6", "r7", "r8"},
     2,
     {"r1", "r2", "r5", "r6", "r7", "r8"}},
    {"DeleteBelowTheGroupKeepsItsSpan",
     deleteRows,
     false,
     {1, 6},
     Qt::Key_Delete,
     {"r1", "r2", "r3", "r4", "r5", "r7", "r8"},
     3,
     {"r1", "r2", "r5", "r7", "r8"}},
    // The node row goes; its rows come back as plain rows instead of staying hidden for good.
    {"DeleteAFoldedNodeShowsItsRows",
     deleteRows,
     true,
     {1, 2},
     Qt::Key_Delete,
     {"r1", "r3", "r4", "r5", "r6", "r7", "r8"},
     -1,
     {"r1", "r3", "r4", "r5", "r6", "r7", "r8"}},
    // The unfold before the removal leaves the open node of row 6 open: going through
    // ExpandNode it folded every other node under ExpandOne.
    {"DeleteAFoldedNodeUnderExpandOneLeavesTheOthers",
     deleteRows,
     true,
     {1, 2},
     Qt::Key_Delete,
     {"r1", "r3", "r4", "r5", "r6", "r7", "r8"},
     -1,
     {"r1", "r3", "r4", "r5", "r6", "r7", "r8"},
     3,
     true,
     true},
    // A span of 0 reaches the next node row (row 6) and stays 0: grown by one it became 1,
    // the node alone, and folding it hid nothing.
    {"InsertInASpanZeroGroupKeepsItsReach",
     insertRows,
     false,
     {1, 3},
     Qt::Key_Insert,
     {"r1", "r2", "", "r3", "r4", "r5", "r6", "r7", "r8"},
     0,
     {"r1", "r2", "r6", "r7", "r8"},
     0,
     true},
};

class NodeKeys : public ::testing::TestWithParam<NodeKeyCase> {};

TEST_P(NodeKeys, TheGroupKeepsItsRows)
{
    const NodeKeyCase& c = GetParam();
    QWidget window;
    auto* g = test::addSmallGrid<TExtStringGrid>(window, 5, 9, {300, 240});
    for (int r = 1; r < 9; ++r)
        g->SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    g->AddNode(2, c.nodeSpan);
    if (c.secondNode)
        g->AddNode(6, 2);
    if (c.foldFirst)
        g->ContractNode(2);
    g->CellNode.ExpandOne = c.expandOne;
    c.options(*g);
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(c.start.X, c.start.Y, true, true);
    QTest::keyClick(g, c.key);
    auto shown = [g] {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
            out << g->GetCellEx(1, r);
        return out;
    };
    EXPECT_EQ(shown(), c.rows);
    EXPECT_EQ(g->GetNodeSpan(2), c.span);
    g->SetNodeState(2, !g->GetNodeState(2));
    EXPECT_EQ(shown(), c.afterToggle);
}

INSTANTIATE_TEST_SUITE_P(Grid, NodeKeys, ::testing::ValuesIn(kNodeKeyCases), test::CaseName());

// A descendant answers whether a row may be added or inserted itself, without the events.
TEST(KeyOptionsDescendant, AnswersTheRowQuestionsItself)
{
    struct RefusingGrid : TExtStringGrid {
        using TExtStringGrid::TExtStringGrid;
        std::vector<std::string> asked;
        void DoCanAddRow(bool& CanAdd) override
        {
            asked.push_back("add");
            CanAdd = false;
        }
        void DoCanInsertRow(int ARow, bool& CanInsert) override
        {
            asked.push_back("insert " + std::to_string(ARow));
            CanInsert = false;
        }
    };
    QWidget window;
    auto* grid = test::addSmallGrid<RefusingGrid>(window, 5, 6, {300, 132});
    grid->Navigation.AllowInsertRow = true;
    grid->Navigation.AppendOnArrowDown = true;
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->SetRow(5);
    QTest::keyClick(grid, Qt::Key_Down);
    grid->SetRow(2);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->asked, (std::vector<std::string>{"add", "insert 2"}));
}

TEST(KeyOptionsTab, TabToNextAtEndHandsTheFocusOn)
{
    KeyGrid f;
    auto* next = new QLineEdit(f.window.get());
    f.window->layout()->addWidget(next);
    tabs(*f.grid);
    f.grid->Navigation.TabToNextAtEnd = true;
    f.grid->Navigation.SetAdvanceInsert(true);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(4, 5, true, true);
    QTest::keyClick(f.grid, Qt::Key_Tab);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.rows(), kRows) << "no row added";
    EXPECT_TRUE(next->hasFocus());
}

// With disjunct row selection the selected row follows an Enter advance into the next row, as
// it follows the arrow keys: the row left is no longer selected, the row reached is.
TEST(KeyOptionsAdvance, DisjunctRowSelectionFollowsTheEnterAdvance)
{
    KeyGrid f;
    f.grid->MouseActions.SetDisjunctRowSelect(true);
    f.grid->SetOptions(f.grid->Options() | goEditing);
    f.grid->Navigation.AdvanceOnEnter = true;
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(4, 2, true, true);
    f.grid->SetRowSelect(4, true);
    QTest::keyClick(f.grid, Qt::Key_Return);
    ASSERT_TRUE(f.grid->EditorMode());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ((TGridCoord{f.grid->Col(), f.grid->Row()}), (TGridCoord{1, 3}));
    EXPECT_TRUE(f.grid->GetRowSelect(3));
    EXPECT_FALSE(f.grid->GetRowSelect(4));
    EXPECT_EQ(f.grid->RowSelectCount(), 1);
}

// With RangeSelectAndEdit a character typed on an editable cell opens its editor with what
// OnKeyPress made of it, also on a cell out of view, which is scrolled into view first, and
// the range selected before becomes the one cell; a cell that may not be edited opens
// nothing and the view stays.
TEST(KeyOptionsRangeSelectAndEdit, ACharacterStartsTheEditor)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read only");
        KeyGrid f;
        f.grid->SetOptions(f.grid->Options() | goRangeSelect);
        f.grid->MouseActions.RangeSelectAndEdit = true;
        f.grid->OnCanEditCell = [editable](QObject*, int, int, bool& can) { can = editable; };
        f.grid->OnKeyPress = [](QObject*, char16_t& k) {
            if (k == u'x')
                k = u'y';
        };
        ASSERT_TRUE(f.show());
        // A range ending on a cell out of view.
        f.grid->SetRowCount(30);
        f.grid->FocusCell(2, 20);
        f.grid->SetSelection(TGridRect{1, 18, 2, 20});
        f.grid->SetTopRow(1);
        QTest::keyClicks(f.grid, QStringLiteral("x"));
        EXPECT_EQ(f.grid->EditorMode(), editable);
        if (!editable) {
            EXPECT_EQ(f.grid->TopRow(), 1);
            EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 18, 2, 20}));
            continue;
        }
        EXPECT_LE(f.grid->TopRow(), 20);
        EXPECT_GT(f.grid->TopRow() + f.grid->VisibleRowCount(), 20);
        EXPECT_EQ(f.grid->Selection(), (TGridRect{2, 20, 2, 20}));
        ASSERT_NE(f.grid->NormalEdit(), nullptr);
        EXPECT_TRUE(f.grid->NormalEdit()->isVisible());
        EXPECT_EQ(f.grid->NormalEdit()->text(), QStringLiteral("y"));
    }
}

// The clipboard keys spend their control characters: the form hears a 0 for Ctrl+C, Ctrl+V
// and Ctrl+X while they are clipboard keys, the characters themselves otherwise.
TEST(KeyOptionsClipboard, ShortCutsSpendTheirCharacters)
{
    for (const bool shortCuts : {true, false}) {
        SCOPED_TRACE(shortCuts ? "clipboard keys" : "plain keys");
        KeyGrid f;
        f.grid->SetOptions(f.grid->Options() | goEditing);
        f.grid->Navigation.AllowClipboardShortCuts = shortCuts;
        std::vector<char16_t> heard;
        f.grid->OnKeyPress = [&](QObject*, char16_t& k) { heard.push_back(k); };
        ASSERT_TRUE(f.show());
        f.grid->MoveCurrentCell(2, 2, true, true);
        for (Qt::Key k : {Qt::Key_C, Qt::Key_V, Qt::Key_X})
            QTest::keyClick(f.grid, k, Qt::ControlModifier);
        const std::vector<char16_t> expected = shortCuts ? std::vector<char16_t>{0, 0, 0}
                                                         : std::vector<char16_t>{3, 22, 24};
        EXPECT_EQ(heard, expected);
        EXPECT_FALSE(f.grid->EditorMode());
    }
}

// A character typed on a cell while editing is on: the editor opens with what OnKeyPress made
// of it (Backspace opens it empty); a check-box cell opens none, though the form hears the
// character.
struct TypedCase {
    const char* name;
    QChar typed;  // QChar(8): Backspace
    bool checkBox;
    bool opens;
    QString text;  // in the editor
};

class TypedCharacter : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacter, OpensTheEditorWithIt)
{
    const TypedCase& c = GetParam();
    KeyGrid f;
    f.grid->SetOptions(f.grid->Options() | goEditing);
    if (c.checkBox)
        f.grid->AddCheckBox(1, 2, false, false);
    std::vector<char16_t> heard;
    f.grid->OnKeyPress = [&](QObject*, char16_t& k) {
        heard.push_back(k);
        if (k == u'x')
            k = u'y';
    };
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(1, 2, true, true);
    if (c.typed == QChar(8))
        QTest::keyClick(f.grid, Qt::Key_Backspace);
    else
        QTest::keyClicks(f.grid, QString(c.typed));
    EXPECT_EQ(heard, std::vector<char16_t>{c.typed.unicode()});
    ASSERT_EQ(f.grid->EditorMode(), c.opens);
    if (c.opens) {
        ASSERT_NE(f.grid->NormalEdit(), nullptr);
        EXPECT_EQ(f.grid->NormalEdit()->text(), c.text);
    }
}

const TypedCase kTyped[] = {
    {"LetterAsTheFormMadeIt", u'x', false, true, QStringLiteral("y")},
    {"BackspaceOpensItEmpty", QChar(8), false, true, QString()},
    {"CheckBoxCellOpensNone", u'x', true, false, QString()},
};
INSTANTIATE_TEST_SUITE_P(Cases, TypedCharacter, ::testing::ValuesIn(kTyped), test::CaseName());

class SearchGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList names{"apple", "banana", "blueberry", "cherry", "<b>Blackberry</b>"};
        for (int r = 1; r < 6; ++r)
            f.grid->SetCellEx(1, r, names[r - 1]);
        f.grid->Navigation.AutoGotoWhenSorted = true;
        f.grid->Navigation.AutoGotoIncremental = true;
        f.grid->SetClock(&clock);
        ASSERT_TRUE(f.show());
        f.grid->MoveCurrentCell(2, 1, true, true);
    }
    void type(const QString& s)
    {
        for (QChar ch : s) {
            QTest::keyClicks(f.grid, QString(ch));
            clock.ms += 300;
        }
    }
    KeyGrid f;
    test::FakeClock clock;
};

// The text typed so far searched the texts Clear removes: the next key starts afresh.
TEST_F(SearchGrid, ClearForgetsTheTypedText)
{
    clock.ms = 50'000;
    type("bl");
    ASSERT_EQ(f.grid->SearchInc(), "bl");
    f.grid->Clear();
    EXPECT_EQ(f.grid->SearchInc(), "");
}

TEST_F(SearchGrid, TypingFindsTheRowAndThePauseStartsAgain)
{
    clock.ms = 50'000;
    type("bl");
    EXPECT_EQ(f.grid->Row(), 3);
    EXPECT_EQ(f.grid->Col(), 2) << "the column stays";
    type("a");
    EXPECT_EQ(f.grid->Row(), 5) << "tags are not searched";
    QTest::keyClick(f.grid, Qt::Key_Backspace);
    EXPECT_EQ(f.grid->SearchInc(), "bl");
    clock.ms += IncrementalSearchText::kResetMs;
    type("c");
    EXPECT_EQ(f.grid->Row(), 4);
    EXPECT_EQ(f.grid->SearchInc(), "c");
}

TEST_F(SearchGrid, TheGridTimerForgetsTheTextOnceThePauseIsOver)
{
    type("bl");
    f.grid->gridTimerTick();
    EXPECT_EQ(f.grid->SearchInc(), "bl");
    clock.ms += IncrementalSearchText::kResetMs - 400;
    f.grid->gridTimerTick();
    EXPECT_EQ(f.grid->SearchInc(), "bl") << "the pause is not over yet";
    clock.ms += 200;
    f.grid->gridTimerTick();
    EXPECT_EQ(f.grid->SearchInc(), "");
    EXPECT_EQ(f.grid->Row(), 3) << "the row found stays";
}

TEST_F(SearchGrid, AMissClearsTheTextAndKeepsTheRowAndArrowsEndTheSearch)
{
    type("ch");
    EXPECT_EQ(f.grid->Row(), 4);
    type("x");
    EXPECT_EQ(f.grid->Row(), 4);
    EXPECT_EQ(f.grid->SearchInc(), "");
    type("a");
    EXPECT_EQ(f.grid->Row(), 1);
    QTest::keyClick(f.grid, Qt::Key_Home);
    EXPECT_EQ(f.grid->SearchInc(), "a") << "Home keeps the search";
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->SearchInc(), "");
}

TEST_F(SearchGrid, NoSearchWhileEditingIsOn)
{
    f.grid->SetOptions(f.grid->Options() | goEditing);
    f.grid->OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    type("c");
    EXPECT_EQ(f.grid->Row(), 1);
}

// With the sort index shown, the typed text is looked for in the first index column, not in
// SortSettings.Column; an empty index list falls back to the first normal column.
TEST_F(SearchGrid, TheFirstSortIndexColumnIsSearchedWithTheIndexShown)
{
    const QStringList codes{"k1", "z2", "m3", "q4", "z5"};
    for (int r = 1; r < 6; ++r)
        f.grid->SetCellEx(3, r, codes[r - 1]);
    f.grid->SortSettings.SetShow(true);
    f.grid->SortSettings.Column = 1;
    f.grid->SortSettings.IndexShow = true;
    f.grid->SortIndexes = {{3, false}};
    type("z");
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_EQ(f.grid->Search("Z"), 2);
    clock.ms += IncrementalSearchText::kResetMs;
    f.grid->SortIndexes.clear();
    type("c");
    EXPECT_EQ(f.grid->Row(), 4) << "cherry, in the first normal column";
}

// Enter in the editor on the last cell, with AdvanceOnEnter and AdvanceInsert.
class AdvanceInsertGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.grid->SetOptions(f.grid->Options() | goEditing);
        f.grid->Navigation.AdvanceOnEnter = true;
        f.grid->Navigation.SetAdvanceInsert(true);
        f.grid->OnCanEditCell = [this](QObject*, int r, int, bool& can) { can = r <= editableTo; };
        f.grid->OnAutoInsertCol = [this](QObject*, int c) {
            f.events.push_back("column " + std::to_string(c));
        };
        ASSERT_TRUE(f.show());
        f.grid->MoveCurrentCell(4, 5, true, true);
    }
    void enterTwice()
    {
        QTest::keyClick(f.grid, Qt::Key_Return);
        ASSERT_TRUE(f.grid->EditorMode());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    KeyGrid f;
    int editableTo = 100;
};

TEST_F(AdvanceInsertGrid, RowWiseAddsARowAndGoesToItsFirstCell)
{
    enterTwice();
    EXPECT_EQ(f.grid->RowCount(), 7);
    EXPECT_EQ(f.grid->Row(), 6);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"can add", "added 6"}));
}

TEST_F(AdvanceInsertGrid, ColumnWiseAddsAColumn)
{
    f.grid->Navigation.SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    enterTwice();
    EXPECT_EQ(f.grid->ColCount(), 6);
    EXPECT_EQ(f.grid->Col(), 5);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"column 5"}));
}

TEST_F(AdvanceInsertGrid, ANewRowThatMayNotBeEditedIsAddedOnceAndTheCellStays)
{
    editableTo = 5;
    enterTwice();
    EXPECT_EQ(f.grid->RowCount(), 7) << "one row, not one per pass";
    EXPECT_EQ(f.grid->Row(), 5);
    EXPECT_EQ(f.grid->Col(), 4);
}

// Ten columns in a 300 px window: not all of them can be seen.
class RowSelectScroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.grid->SetColCount(10);
        f.grid->SetOptions(f.grid->Options() | goRowSelect);
        ASSERT_TRUE(f.show());
        f.grid->MoveCurrentCell(1, 2, true, true);
        f.grid->SetLeftCol(3);
    }
    KeyGrid f;
};

TEST_F(RowSelectScroll, KeepHorizScrollKeepsTheColumnsOnVerticalKeys)
{
    f.grid->Navigation.KeepHorizScroll = true;
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 3);
    EXPECT_EQ(f.grid->LeftCol(), 3);
}

TEST_F(RowSelectScroll, CtrlArrowsScrollTheColumnsOrThePlainOnesWithoutLeftRightRowSelect)
{
    QTest::keyClick(f.grid, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.grid->LeftCol(), 4);
    QTest::keyClick(f.grid, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f.grid->LeftCol(), 3);
    f.grid->Navigation.LeftRightRowSelect = false;
    QTest::keyClick(f.grid, Qt::Key_Right);
    EXPECT_EQ(f.grid->LeftCol(), 4);
    EXPECT_EQ(f.grid->Row(), 2);
}

// A descendant's own append is the one the keys go through.
class CountingAppendGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void AppendRow() override
    {
        ++appended;
        TExtStringGrid::AppendRow();
    }
    int appended = 0;
};

TEST(KeyAppend, TheKeysAppendThroughADescendantsAppendRow)
{
    QWidget window;
    auto* grid = test::addSmallGrid<CountingAppendGrid>(window, 5, 6, {300, 132});
    grid->Navigation.AppendOnArrowDown = true;
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->MoveCurrentCell(1, 5, true, true);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->appended, 1);
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->Row(), 6);
}

// Home and End reach a merged area at its base cell; a keyed range stops before the right
// fixed columns.
struct HomeEndCase {
    const char* name;
    THomeEndAction mode;
    Qt::KeyboardModifiers mods;
    TGridCoord start;
    TGridCoord expected;  // the current cell
    int selectionRight;
};

class HomeEndMerged : public ::testing::TestWithParam<HomeEndCase> {};

TEST_P(HomeEndMerged, LandsOnTheBaseCell)
{
    const HomeEndCase& c = GetParam();
    KeyGrid f;
    f.grid->SetColCount(6);
    f.grid->SetOptions(f.grid->Options() | goRangeSelect);
    f.grid->Navigation.HomeEndKey = c.mode;
    f.grid->MergeCells(4, 4, 2, 2);  // covers the last column of rows 4 and 5
    f.grid->FixedRightCols = 1;
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(c.start.X, c.start.Y, true, true);
    QTest::keyClick(f.grid, Qt::Key_End, c.mods);
    EXPECT_EQ((TGridCoord{f.grid->Col(), f.grid->Row()}), c.expected);
    EXPECT_EQ(f.grid->Selection().Right, c.selectionRight);
}

const HomeEndCase kHomeEnd[] = {
    {"LastCell", THomeEndAction::heFirstLastCell, Qt::NoModifier, {2, 2}, {4, 4}, 4},
    {"LastColumn", THomeEndAction::heFirstLastColumn, Qt::NoModifier, {2, 5}, {4, 4}, 4},
    {"ShiftEndStopsBeforeTheRightFixedColumns",
     THomeEndAction::heFirstLastColumn,
     Qt::ShiftModifier,
     {2, 2},
     {4, 2},
     4},
};
INSTANTIATE_TEST_SUITE_P(Cases, HomeEndMerged, ::testing::ValuesIn(kHomeEnd), test::CaseName());

// Enter and Space press a cell button, and Space turns a radio group on, only where the cell
// may be edited (RadioAlwaysActive lets the group act anyway).
TEST(KeyCellControls, ButtonsAndRadioGroupsActOnlyWhereTheyMayBeEdited)
{
    KeyGrid f;
    f.grid->AddButton(2, 2, 40, 18, QStringLiteral("Go"), haLeft, vaTop);
    f.grid->AddRadio(3, 3, 0, 0, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    int clicks = 0;
    f.grid->OnButtonClick = [&](QObject*, int c, int r) {
        EXPECT_EQ((TGridCoord{c, r}), (TGridCoord{2, 2}));
        ++clicks;
    };
    ASSERT_TRUE(f.show());
    const auto radioIndex = [&] {
        int idx = -1;
        f.grid->GetRadioIdx(3, 3, idx);
        return idx;
    };
    f.grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(clicks, 0) << "editing is off";
    f.grid->MoveCurrentCell(3, 3, true, true);
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(radioIndex(), 0) << "editing is off";
    f.grid->ControlLook.RadioAlwaysActive = true;
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(radioIndex(), 1);

    f.grid->SetOptions(f.grid->Options() | goEditing);
    f.grid->MoveCurrentCell(2, 2, true, true);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.grid->Row(), 2) << "the button's Enter does not move on";
    f.grid->OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(clicks, 2) << "a read-only cell";
}

// Space chooses a radio button where the cell may be edited, or where RadioAlwaysActive makes
// it act anyway.
TEST(KeyCellControls, SpaceChoosesARadioButtonWhereEditableOrAlwaysActive)
{
    KeyGrid f;
    f.grid->AddRadioButton(2, 2, false);
    f.grid->AddRadioButton(2, 3, false);
    int clicks = 0;
    f.grid->OnRadioButtonClick = [&](QObject*, int c, int r) {
        EXPECT_EQ((TGridCoord{c, r}), (TGridCoord{2, 3}));
        ++clicks;
    };
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 3, true, true);
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.grid->GetRadioButtonColumnIndex(2), -1) << "editing is off";
    f.grid->ControlLook.RadioAlwaysActive = true;
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_EQ(f.grid->GetRadioButtonColumnIndex(2), 3);
    EXPECT_EQ(clicks, 1);
}

// A node grid without fixed columns keeps its node column out of the cursor's way: Home and
// Ctrl+Home go to the first column the cursor may take.
TEST(KeyHomeEndNodes, HomeGoesPastTheNodeColumn)
{
    QWidget window;
    auto* g = test::addSmallGrid<TExtStringGrid>(window, 5, 10, {300, 132});
    g->SetFixedCols(0);
    g->AddNode(2, 3);
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(3, 5, true, true);
    QTest::keyClick(g, Qt::Key_Home);
    EXPECT_EQ((TGridCoord{g->Col(), g->Row()}), (TGridCoord{1, 5}));
    g->MoveCurrentCell(3, 5, true, true);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ((TGridCoord{g->Col(), g->Row()}), (TGridCoord{1, 1}));
}

// Enter on a cell holding controls is the cell's own: the cursor stays and the form does not
// hear the key.
TEST(KeyCellControls, EnterOnACellWithControlsIsNotTheForms)
{
    KeyGrid f;
    f.grid->SetOptions(f.grid->Options() | goEditing);
    f.grid->SetCellEx(2, 3, QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"a\">"));
    std::vector<int> heard;
    f.grid->OnKeyDown = [&](QObject*, int& k, TShiftState) { heard.push_back(k); };
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 3, true, true);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QTest::keyClick(f.grid, Qt::Key_F2);
    EXPECT_EQ((TGridCoord{f.grid->Col(), f.grid->Row()}), (TGridCoord{2, 3}));
    EXPECT_TRUE(heard.empty());
}

// Every key that moves the selection reports it, not only the arrows and Tab.
TEST(KeySelectionChanged, PageAndHomeEndKeysReportTheNewSelection)
{
    KeyGrid f;
    f.grid->SetRowCount(30);
    std::vector<TGridRect> heard;
    f.grid->OnSelectionChanged = [&](QObject*, int l, int t, int r, int b) {
        heard.push_back(TGridRect{l, t, r, b});
    };
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 3, true, true);
    const struct {
        Qt::Key key;
        TGridRect expected;
    } steps[] = {{Qt::Key_PageDown, {2, 8, 2, 8}},
                 {Qt::Key_PageUp, {2, 3, 2, 3}},
                 {Qt::Key_End, {4, 3, 4, 3}},
                 {Qt::Key_Home, {1, 3, 1, 3}}};
    for (const auto& step : steps) {
        heard.clear();
        QTest::keyClick(f.grid, step.key);
        EXPECT_EQ(heard, std::vector<TGridRect>{step.expected}) << int(step.key);
    }
    heard.clear();
    QTest::keyClick(f.grid, Qt::Key_Home);
    EXPECT_TRUE(heard.empty()) << "nothing moved";
}

// Home and End by rows: Shift takes whole rows from the row the key started on, the row
// selection follows the keyed rows, and KeepHorizScroll keeps the columns of a row-select grid.
TEST(KeyHomeEndRows, ShiftTakesWholeRowsAndTheRowSelectionFollows)
{
    KeyGrid f;
    f.grid->SetRowCount(8);
    f.grid->Navigation.HomeEndKey = THomeEndAction::heFirstLastRow;
    f.grid->MouseActions.SetDisjunctRowSelect(true);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 3, true, true);
    f.grid->SetRowSelect(5, true);
    QTest::keyClick(f.grid, Qt::Key_End);
    EXPECT_EQ(f.grid->Row(), 7);
    EXPECT_FALSE(f.grid->GetRowSelect(5));
    EXPECT_TRUE(f.grid->GetRowSelect(7));

    QTest::keyClick(f.grid, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 4, 7}));
    EXPECT_EQ(f.grid->RowSelectCount(), 7);

    f.grid->MouseActions.SetDisjunctRowSelect(false);
    QTest::keyClick(f.grid, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 4, 7}));
}

TEST(KeyHomeEndRows, KeepHorizScrollKeepsTheColumnsOfARowSelectGrid)
{
    KeyGrid f;
    f.grid->SetColCount(12);
    f.grid->SetOptions(f.grid->Options() | goRowSelect);
    f.grid->Navigation.HomeEndKey = THomeEndAction::heFirstLastRow;
    f.grid->Navigation.KeepHorizScroll = true;
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 3, true, true);
    f.grid->SetLeftCol(4);
    QTest::keyClick(f.grid, Qt::Key_End);
    EXPECT_EQ(f.grid->Row(), 5);
    EXPECT_EQ(f.grid->LeftCol(), 4);
    QTest::keyClick(f.grid, Qt::Key_Home);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.grid->LeftCol(), 4);
}

// Ctrl+A leaves the right fixed columns out of the selection and the cursor off them.
TEST(KeySelectAll, StopsBeforeTheRightFixedColumns)
{
    KeyGrid f;
    f.grid->SetColCount(6);
    f.grid->SetOptions(f.grid->Options() | goRangeSelect);
    f.grid->SetFixedRightCols(1);
    ASSERT_TRUE(f.show());
    QTest::keyClick(f.grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 4, 5}));
    EXPECT_EQ((TGridCoord{f.grid->Col(), f.grid->Row()}), (TGridCoord{4, 5}));
}

// With the search bar shown and the grid at its end, the keys that would leave the last row
// at its edges stay there (no wrap round); the form still hears them.
TEST(KeySearch, TheLastRowKeepsTheCursorAtItsEdgesWhileTheBarIsShown)
{
    KeyGrid f;
    f.grid->SetRowCount(30);
    f.grid->Navigation.CursorAdvance = TCursorAdvance::caLoop;
    std::vector<int> heard;
    f.grid->OnKeyDown = [&](QObject*, int& k, TShiftState) { heard.push_back(k); };
    ASSERT_TRUE(f.show());
    const TGridCoord ends[] = {{4, 29}, {1, 29}, {1, 29}};
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down};
    for (int bar = 0; bar < 2; ++bar) {
        f.grid->SearchFooter.SetVisible(bar == 1);
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            f.grid->MoveCurrentCell(ends[i].X, ends[i].Y, true, true);
            heard.clear();
            QTest::keyClick(f.grid, keys[i]);
            const bool stayed = TGridCoord{f.grid->Col(), f.grid->Row()} == ends[i];
            EXPECT_EQ(stayed, bar == 1) << "bar " << bar << " key " << i;
            if (bar == 1) {
                EXPECT_EQ(heard.size(), 1u) << i;
            }
        }
    }
}

// A row inserted or deleted by key is a change to save.
TEST(KeyOptionsModified, RowsInsertedOrDeletedByKeyMarkTheGridModified)
{
    KeyGrid f;
    f.grid->Navigation.AllowInsertRow = true;
    f.grid->Navigation.AllowDeleteRow = true;
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(1, 3, true, true);
    QTest::keyClick(f.grid, Qt::Key_Insert);
    EXPECT_TRUE(f.grid->Modified);
    f.grid->Modified = false;
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_TRUE(f.grid->Modified);
    f.grid->Modified = false;
    f.allow = false;
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_FALSE(f.grid->Modified) << "refused";
}

// Under a filter the row to delete is named by its real index, where the handler finds it in
// the cells; the filter stays on afterwards and the cursor on its place.
TEST(KeyOptionsFiltered, DeleteNamesTheRealRowAndKeepsTheFilter)
{
    KeyGrid f;
    f.grid->Navigation.AllowDeleteRow = true;
    QStringList asked;
    f.grid->OnCanDeleteRow = [&](QObject*, int r, bool&) {
        asked << QString::number(r) + ":" + f.grid->GetCellEx(1, r);
    };
    ASSERT_TRUE(f.show());
    f.grid->Filter.Add()->Column = 1;
    f.grid->OnCustomFilter = [](QObject*, int r, bool& accept) { accept = accept && r != 2; };
    f.grid->SetFilterActive(true);
    ASSERT_EQ(f.rows(), (QStringList{"r1", "r3", "r4", "r5"}));
    f.grid->MoveCurrentCell(1, 3, true, true);
    QTest::keyClick(f.grid, Qt::Key_Delete);
    EXPECT_EQ(asked, QStringList{"4:r4"});
    EXPECT_EQ(f.events, (std::vector<std::string>{"deleted 4"}));
    EXPECT_TRUE(f.grid->FilterActive());
    EXPECT_EQ(f.rows(), (QStringList{"r1", "r3", "r5"}));
    EXPECT_EQ(f.grid->Row(), 3);
    f.grid->SetFilterActive(false);
    EXPECT_EQ(f.rows(), (QStringList{"r1", "r2", "r3", "r5"}));
}

TEST(KeySearch, CtrlFGivesTheShownSearchBarTheFocus)
{
    KeyGrid f;
    ASSERT_TRUE(f.show());
    QTest::keyClick(f.grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(f.grid->hasFocus()) << "no bar shown";
    f.grid->SearchFooter.SetVisible(true);
    QApplication::processEvents();
    f.grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    EXPECT_FALSE(f.grid->hasFocus());
}

}  // namespace
}  // namespace zfw
