// Which keys the string grid's open text editor keeps and which it hands back to the grid, per
// editor kind: one row per (kind, key, modifiers, grid options), with what the user sees after
// the key: whether the editor is still open, where the current cell is, which widget has the
// focus and what the cell holds.
//
// Fixture: a string grid of 5 columns and 6 rows (one fixed row and column), every cell
// editable, the editor opened on (2, 3) over "ab" with the caret after the last character.

#include "grid/ExtGrid.h"
#include "grid/edit/ExtInplaceEdit.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

using test::CaseName;

enum KeyCaseOption : unsigned {
    kNone = 0,
    kTabs = 1u << 0,      // goTabs
    kAlways = 1u << 1,    // goAlwaysShowEditor
    kLineFeed = 1u << 2,  // Enter types a line break
    kWalk = 1u << 3,      // Shift+Left/Right at the text's ends leave the editor
};

enum class Focus { Editor, Grid };

struct KeyCase {
    const char* name;
    TEditorType kind;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    unsigned options;
    // After the key.
    bool open;
    int col;
    int row;
    Focus focus;
    const char* stored;
};

constexpr auto kNo = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kN = TEditorType::edNormal;
constexpr auto kNum = TEditorType::edNumeric;
constexpr auto kPw = TEditorType::edPassword;
constexpr auto kUp = TEditorType::edUpperCase;

const KeyCase kKeyCases[] = {
    {"TabWithTabsCommitsAndOpensOnTheRight", kN, Qt::Key_Tab, kNo, kTabs, true, 3, 3, Focus::Editor,
     "ab"},
    {"ShiftTabWithTabsOpensOnTheLeft", kN, Qt::Key_Backtab, kShift, kTabs, true, 1, 3,
     Focus::Editor, "ab"},
    {"TabWithoutTabsMovesTheFocusOn", kN, Qt::Key_Tab, kNo, kNone, false, 2, 3, Focus::Grid, "ab"},
    {"NumberTabWithTabs", kNum, Qt::Key_Tab, kNo, kTabs, true, 3, 3, Focus::Editor, "ab"},
    {"DownLeavesTheCell", kN, Qt::Key_Down, kNo, kNone, false, 2, 4, Focus::Grid, "ab"},
    {"UpLeavesTheCell", kN, Qt::Key_Up, kNo, kNone, false, 2, 2, Focus::Grid, "ab"},
    {"PasswordDownLeavesTheCell", kPw, Qt::Key_Down, kNo, kNone, false, 2, 4, Focus::Grid, "ab"},
    {"PageDownGoesToTheGrid", kN, Qt::Key_PageDown, kNo, kNone, false, 2, 5, Focus::Grid, "ab"},
    {"LeftMovesTheCaret", kN, Qt::Key_Left, kNo, kNone, true, 2, 3, Focus::Editor, "ab"},
    {"RightAtTheEndStays", kN, Qt::Key_Right, kNo, kNone, true, 2, 3, Focus::Editor, "ab"},
    {"RightAtTheEndWithAlwaysEditorMoves", kN, Qt::Key_Right, kNo, kAlways, true, 3, 3,
     Focus::Editor, "ab"},
    {"CtrlLeftWithAlwaysEditorGoesToTheGrid", kN, Qt::Key_Left, kCtrl, kAlways, true, 2, 3,
     Focus::Editor, "ab"},
    {"UpperCaseEndStays", kUp, Qt::Key_End, kNo, kNone, true, 2, 3, Focus::Editor, "ab"},
    {"HomeStays", kN, Qt::Key_Home, kNo, kNone, true, 2, 3, Focus::Editor, "ab"},
    {"ShiftRightAtTheEndWalksOut", kN, Qt::Key_Right, kShift, kWalk, false, 2, 3, Focus::Grid,
     "ab"},
    {"EnterCommits", kN, Qt::Key_Return, kNo, kNone, false, 2, 3, Focus::Grid, "ab"},
    {"EnterWithLineFeedTypesABreak", kN, Qt::Key_Return, kNo, kLineFeed, true, 2, 3, Focus::Editor,
     "ab\r\n"},
    {"NumberEnterWithLineFeedCommits", kNum, Qt::Key_Return, kNo, kLineFeed, false, 2, 3,
     Focus::Grid, "ab"},
    {"PasswordEnterWithLineFeedCommits", kPw, Qt::Key_Return, kNo, kLineFeed, false, 2, 3,
     Focus::Grid, "ab"},
    {"EscapeCloses", kN, Qt::Key_Escape, kNo, kNone, false, 2, 3, Focus::Grid, "ab"},
    {"BackspaceStays", kN, Qt::Key_Backspace, kNo, kNone, true, 2, 3, Focus::Editor, "a"},
    {"CtrlDeleteGoesToTheGrid", kN, Qt::Key_Delete, kCtrl, kNone, true, 2, 3, Focus::Editor, "ab"},
    {"InsertGoesToTheGrid", kN, Qt::Key_Insert, kNo, kNone, true, 2, 3, Focus::Editor, "ab"},
};

class InplaceEditKeyTable : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 200});
        grid->SetOptions(grid->Options() | goEditing);
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }
    TExtInplaceEdit* editor() const { return grid->NormalEdit(); }
    bool editorOpen() const { return editor() && editor()->isVisible() && grid->EditorMode(); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_P(InplaceEditKeyTable, KeyIsKeptOrHandedToTheGrid)
{
    const KeyCase& c = GetParam();
    if (c.options & kTabs)
        grid->SetOptions(grid->Options() | goTabs);
    if (c.options & kAlways)
        grid->SetOptions(grid->Options() | goAlwaysShowEditor);
    grid->Navigation.LineFeedOnEnter = (c.options & kLineFeed) != 0;
    grid->Navigation.CursorWalkEditor = (c.options & kWalk) != 0;
    grid->DefaultEditor = c.kind;
    grid->SetCellEx(2, 3, QStringLiteral("ab"));
    grid->MoveCurrentCell(2, 3, true, true);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    QTest::keyClick(editor(), Qt::Key_F2);
    ASSERT_FALSE(editor()->hasSelectedText());

    QTest::keyClick(editor(), c.key, c.mods);
    QApplication::processEvents();

    EXPECT_EQ(editorOpen(), c.open);
    EXPECT_EQ(grid->Col(), c.col);
    EXPECT_EQ(grid->Row(), c.row);
    QWidget* const expected = c.focus == Focus::Editor ? static_cast<QWidget*>(editor())
                                                       : static_cast<QWidget*>(grid);
    EXPECT_EQ(QApplication::focusWidget(), expected);
    if (editorOpen())
        grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetCellEx(2, 3), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, InplaceEditKeyTable, ::testing::ValuesIn(kKeyCases), CaseName());

}  // namespace
}  // namespace zfw
