// The combo editor's keys as a user presses them: the key map of both combo kinds, the
// type-ahead completion of the editable combo, the cursor walk out of it, Up and Down handed
// to the grid, the Enter event and the text the list remembers when the focus leaves.
//
// Fixture: a column grid of 8 real columns (real column 1 hidden, so display column d shows
// real column d + 1 from d = 1 on), 6 rows, one fixed row and column, in a shown window.
//   real 2 (display 1) text; real 3 (display 2) pick list Alpha, Beta, Gamma;
//   real 4 (display 3) editable combo North, South; real 5 (display 4) data check box;
//   real 6 (display 5) editable combo North, South; real 7 (display 6) text.

#include "grid/ColumnGrid.h"
#include "grid/edit/GridCombo.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kListCol = 3;
constexpr int kEditCol = 4;
constexpr int kCheckCol = 5;
constexpr int kEdit2Col = 6;
constexpr int kListDCol = 2;
constexpr int kEditDCol = 3;
constexpr int kCheckDCol = 4;
constexpr int kEdit2DCol = 5;
constexpr int kTextDCol = 6;

class ComboKeyGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtColumnGrid>(*window, 8, 6, QSize(480, 132));
        TExtColumnGrid& g = *grid;
        g.Columns()[kListCol]->SetEditor(TEditorType::edComboList);
        g.Columns()[kListCol]->SetComboItems({"Alpha", "Beta", "Gamma"});
        for (int c : {kEditCol, kEdit2Col}) {
            g.Columns()[c]->SetEditor(TEditorType::edComboEdit);
            g.Columns()[c]->SetComboItems({"North", "South"});
        }
        g.Columns()[kCheckCol]->SetEditor(TEditorType::edDataCheckBox);
        g.HideColumn(1);
        g.Loaded();
        g.OnComboChange = [this](QObject*, int c, int, int i, const QString& s) {
            events.push_back({c, i, s});
        };
        ASSERT_TRUE(test::showActive(*window, *grid));
    }

    void open(int dcol, int row)
    {
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(dcol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    TGridCombo* combo() const { return grid->EditCombo(); }
    QLineEdit* edit() const { return combo()->lineEdit(); }
    bool comboOpen() const { return grid->comboEditing(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(combo(), k, m);
        QApplication::processEvents();
    }

    struct Event {
        int col;
        int index;
        QString text;
    };
    // Before the window: the grid may still report while it goes.
    std::vector<Event> events;
    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
};

// The key map

struct KeyMapCase {
    const char* name;
    bool list;  // the pick list, else the editable combo (list closed)
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool openAfter;
    int rowAfter;
    int indexAfter;    // list: the selected item while open; -1 unchecked
    int caretAfter;    // editable combo: the caret while open; -1 unchecked
    const char* cell;  // the cell afterwards
    bool dropped;      // the list is dropped afterwards
};

// The pick list opens on "Beta" (row 2). The editable combo opens on "North" (row 2); an "x"
// is typed at position 2 before the key, so its text is "Noxrth" with the caret at 3.
const KeyMapCase kKeyMap[] = {
    {"ListDownTakesTheNextItem", true, Qt::Key_Down, Qt::NoModifier, true, 2, 2, -1, "Beta", false},
    {"ListUpTakesThePreviousItem", true, Qt::Key_Up, Qt::NoModifier, true, 2, 0, -1, "Beta", false},
    {"ListPgDnTakesTheNextItem", true, Qt::Key_PageDown, Qt::NoModifier, true, 2, 2, -1, "Beta",
     false},
    {"ListPgUpTakesThePreviousItem", true, Qt::Key_PageUp, Qt::NoModifier, true, 2, 0, -1, "Beta",
     false},
    {"ListEndTakesTheLastItem", true, Qt::Key_End, Qt::NoModifier, true, 2, 2, -1, "Beta", false},
    {"ListTabEndsTheEdit", true, Qt::Key_Tab, Qt::NoModifier, false, 2, -1, -1, "Beta", false},
    {"EditLeftMovesTheCaret", false, Qt::Key_Left, Qt::NoModifier, true, 2, -1, 2, "North", false},
    {"EditRightMovesTheCaret", false, Qt::Key_Right, Qt::NoModifier, true, 2, -1, 4, "North",
     false},
    {"EditEndPutsTheCaretAtTheEnd", false, Qt::Key_End, Qt::NoModifier, true, 2, -1, 6, "North",
     false},
    {"EditPgDnEndsTheEditInPlace", false, Qt::Key_PageDown, Qt::NoModifier, false, 2, -1, -1,
     "Noxrth", false},
    {"EditPgUpEndsTheEditInPlace", false, Qt::Key_PageUp, Qt::NoModifier, false, 2, -1, -1,
     "Noxrth", false},
    {"EditUpConfirmsAndMovesUp", false, Qt::Key_Up, Qt::NoModifier, false, 1, -1, -1, "Noxrth",
     false},
    {"EditTabEndsTheEdit", false, Qt::Key_Tab, Qt::NoModifier, false, 2, -1, -1, "Noxrth", false},
    {"EditEnterConfirms", false, Qt::Key_Return, Qt::NoModifier, false, 2, -1, -1, "Noxrth", false},
    {"EditEscRestores", false, Qt::Key_Escape, Qt::NoModifier, false, 2, -1, -1, "North", false},
    // Alt+Down only drops the list: no step, no choice, nothing stored, the cell stays.
    {"ListAltDownOnlyDropsTheList", true, Qt::Key_Down, Qt::AltModifier, true, 2, 1, -1, "Beta",
     true},
};

class KeyMapTest : public ComboKeyGrid, public ::testing::WithParamInterface<KeyMapCase> {};

TEST_P(KeyMapTest, KeyDoesWhatTheComboKindMakesOfIt)
{
    const KeyMapCase& c = GetParam();
    const int realCol = c.list ? kListCol : kEditCol;
    grid->SetCellEx(kListCol, 2, "Beta");
    grid->SetCellEx(kEditCol, 2, "North");
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    if (!c.list) {
        edit()->setCursorPosition(2);
        QTest::keyClicks(combo(), "x");
        ASSERT_EQ(combo()->text(), "Noxrth");
        ASSERT_EQ(edit()->cursorPosition(), 3);
    }
    key(c.key, c.mods);
    EXPECT_EQ(comboOpen(), c.openAfter);
    EXPECT_EQ(combo()->isVisible(), c.openAfter);
    EXPECT_EQ(grid->Row(), c.rowAfter);
    EXPECT_EQ(grid->Col(), c.list ? kListDCol : kEditDCol);
    if (c.indexAfter >= 0) {
        EXPECT_EQ(combo()->itemIndex(), c.indexAfter);
    }
    if (c.caretAfter >= 0) {
        EXPECT_EQ(edit()->cursorPosition(), c.caretAfter);
    }
    EXPECT_EQ(grid->GetCellEx(realCol, 2), QString::fromUtf8(c.cell));
    EXPECT_EQ(combo()->droppedDown(), c.dropped);
    if (c.dropped) {
        EXPECT_TRUE(events.empty());
        combo()->hidePopup();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest, ::testing::ValuesIn(kKeyMap), CaseName());

// With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: every key that ends the
// combo's edit opens the editor again on the cell now current. Tab that the grid keeps for
// its validation alone moves the focus out of the grid, and no editor opens behind it.
struct AutoEditCase {
    const char* name;
    bool list;
    Qt::Key key;
    bool validates;  // an OnCellValidate handler (accepting), so that the combo keeps Tab
    int dcolAfter;
    int rowAfter;
    bool comboAfter;  // the combo is open on the new cell
    bool textAfter;   // the text editor is open on the new cell
};

const AutoEditCase kAutoEdit[] = {
    {"ListEnterAdvancesIntoTheEditableCombo", true, Qt::Key_Return, false, kEditDCol, 2, true,
     false},
    {"ListEscOnTheSameCell", true, Qt::Key_Escape, false, kListDCol, 2, true, false},
    {"ListRightIntoTheEditableCombo", true, Qt::Key_Right, false, kEditDCol, 2, true, false},
    {"ListLeftIntoTheTextCell", true, Qt::Key_Left, false, kListDCol - 1, 2, false, true},
    {"EditEscOnTheSameCell", false, Qt::Key_Escape, false, kEditDCol, 2, true, false},
    {"EditUpOnTheRowAbove", false, Qt::Key_Up, false, kEditDCol, 1, true, false},
    {"EditDownOnTheRowBelow", false, Qt::Key_Down, false, kEditDCol, 3, true, false},
    {"EditPgDnOnTheSameCell", false, Qt::Key_PageDown, false, kEditDCol, 2, true, false},
    {"ListTabKeptForTheValidationOpensNothing", true, Qt::Key_Tab, true, kListDCol, 2, false,
     false},
};

class AutoEditTest : public ComboKeyGrid, public ::testing::WithParamInterface<AutoEditCase> {};

TEST_P(AutoEditTest, TheKeyThatEndsTheEditOpensItAgain)
{
    const AutoEditCase& c = GetParam();
    grid->Navigation.AdvanceOnEnter = true;
    if (c.validates)
        grid->OnCellValidate = [](QObject*, int, int, QString&, bool&) {};
    for (int r = 1; r <= 3; ++r) {
        grid->SetCellEx(kListCol, r, "Beta");
        grid->SetCellEx(kEditCol, r, QStringLiteral("North%1").arg(r));
    }
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    key(c.key);
    EXPECT_EQ(grid->Col(), c.dcolAfter);
    EXPECT_EQ(grid->Row(), c.rowAfter);
    EXPECT_EQ(comboOpen(), c.comboAfter);
    EXPECT_EQ(combo()->isVisible(), c.comboAfter);
    EXPECT_EQ(grid->EditorMode(), c.textAfter);
    if (c.comboAfter) {
        EXPECT_TRUE(combo()->hasFocus());
        EXPECT_EQ(combo()->text(), grid->GetCellEx(grid->RealColIndex(c.dcolAfter), c.rowAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AutoEditTest, ::testing::ValuesIn(kAutoEdit), CaseName());

// With AlwaysEdit the keys that end the edit leave the grid with the focus and the edit ended
// (Up and Down move on and the grid opens the next cell's editor). Hiding the focused combo
// used to end the edit again from the grid's focus chain and the grid's focus opened it again,
// until the stack ran out.
struct AlwaysEditCase {
    const char* name;
    bool list;
    Qt::Key key;
    int rowAfter;
    bool openAfter;
};

const AlwaysEditCase kAlwaysEdit[] = {
    {"ListEnter", true, Qt::Key_Return, 2, false},
    {"ListEsc", true, Qt::Key_Escape, 2, false},
    {"ListTab", true, Qt::Key_Tab, 2, false},
    {"EditEnter", false, Qt::Key_Return, 2, false},
    {"EditPgDn", false, Qt::Key_PageDown, 2, false},
    {"EditUpOpensTheRowAbove", false, Qt::Key_Up, 1, true},
};

class AlwaysEditTest : public ComboKeyGrid, public ::testing::WithParamInterface<AlwaysEditCase> {};

TEST_P(AlwaysEditTest, TheKeyEndsTheEditOnce)
{
    const AlwaysEditCase& c = GetParam();
    grid->Navigation.AlwaysEdit = true;
    grid->SetCellEx(kListCol, 2, "Beta");
    grid->SetCellEx(kEditCol, 2, "North");
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    key(c.key);
    EXPECT_EQ(grid->Row(), c.rowAfter);
    EXPECT_EQ(comboOpen(), c.openAfter);
    EXPECT_EQ(QApplication::focusWidget(), c.openAfter ? static_cast<QWidget*>(combo()) : grid);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Beta");
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "North");
}

INSTANTIATE_TEST_SUITE_P(Keys, AlwaysEditTest, ::testing::ValuesIn(kAlwaysEdit), CaseName());

TEST_F(ComboKeyGrid, AltDownOpensTheEditableCombosList)
{
    grid->SetCellEx(kEditCol, 2, "North");
    open(kEditDCol, 2);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo()->droppedDown());
    EXPECT_TRUE(comboOpen());
    EXPECT_EQ(grid->Row(), 2);
    combo()->hidePopup();
}

// Up and Down handed to the grid leave Alt+Down to the list: it drops, the cell stays open.
TEST_F(ComboKeyGrid, AltDownDropsTheListAlsoWhenUpAndDownBelongToTheGrid)
{
    grid->Navigation.ComboGetUpDown = false;
    open(kListDCol, 2);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo()->droppedDown());
    EXPECT_TRUE(comboOpen());
    EXPECT_EQ(grid->Row(), 2);
    combo()->hidePopup();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString());
}

// With ComboGetUpDown off, Up and Down belong to the grid: the edit ends with the combo's
// value and the current row moves, whatever the combo kind.
struct UpDownCase {
    const char* name;
    bool list;
    Qt::Key key;
    int rowAfter;
    const char* cell;
};

const UpDownCase kGridUpDown[] = {
    {"ListDownMovesTheRow", true, Qt::Key_Down, 3, "Beta"},
    {"ListUpMovesTheRow", true, Qt::Key_Up, 1, "Beta"},
    {"EditDownStoresAndMovesTheRow", false, Qt::Key_Down, 3, "Nx"},
};

class GridUpDownTest : public ComboKeyGrid, public ::testing::WithParamInterface<UpDownCase> {};

TEST_P(GridUpDownTest, EndsTheEditAndMovesTheGrid)
{
    const UpDownCase& c = GetParam();
    grid->Navigation.ComboGetUpDown = false;
    grid->SetCellEx(kListCol, 2, "Beta");
    grid->SetCellEx(kEditCol, 2, "North");
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    if (!c.list) {
        edit()->selectAll();
        QTest::keyClicks(combo(), "Nx");
    }
    key(c.key);
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->Row(), c.rowAfter);
    EXPECT_EQ(grid->GetCellEx(c.list ? kListCol : kEditCol, 2), QString::fromUtf8(c.cell));
    if (c.list) {
        EXPECT_TRUE(events.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, GridUpDownTest, ::testing::ValuesIn(kGridUpDown), CaseName());

// With goTabs, Tab leaves the combo for the next cell (Shift+Tab for the previous one) and
// stores the value on the way.
struct TabCase {
    const char* name;
    bool list;
    Qt::KeyboardModifiers mods;
    int dcolAfter;
};

const TabCase kTabs[] = {
    {"ListTabGoesRight", true, Qt::NoModifier, kListDCol + 1},
    {"ListShiftTabGoesLeft", true, Qt::ShiftModifier, kListDCol - 1},
    {"EditTabGoesRight", false, Qt::NoModifier, kEditDCol + 1},
};

class TabTest : public ComboKeyGrid, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabTest, GoesToTheNeighbourAndStoresTheValue)
{
    const TabCase& c = GetParam();
    grid->SetOptions(grid->Options() | goTabs);
    grid->SetCellEx(kListCol, 2, "Alpha");
    grid->SetCellEx(kEditCol, 2, "North");
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    if (c.list) {
        key(Qt::Key_Down);
    } else {
        QTest::keyClicks(combo(), "South");
    }
    QTest::keyClick(combo(), c.mods.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab,
                    c.mods);
    QApplication::processEvents();
    EXPECT_EQ(grid->Col(), c.dcolAfter);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->GetCellEx(c.list ? kListCol : kEditCol, 2), c.list ? "Beta" : "South");
}

INSTANTIATE_TEST_SUITE_P(Keys, TabTest, ::testing::ValuesIn(kTabs), CaseName());

// Tab after the list was dropped and closed again does what it does when the list was never
// dropped: the box kept the focus, and Tab ends the edit (nothing was chosen, so a blank cell
// stays blank) and goes on to the next cell where the grid takes Tab, else to the next
// control of the window.
struct TabAfterListCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // before the Tab
    bool gridTakesTab;
};

void PrintTo(const TabAfterListCase& c, std::ostream* os) { *os << c.name; }

const TabAfterListCase kTabAfterList[] = {
    {"NeverDroppedToTheNextControl", {}, false},
    {"AltDownTwiceToTheNextControl",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Down, Qt::AltModifier}},
     false},
    {"F4TwiceToTheNextControl",
     {{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_F4, Qt::NoModifier}},
     false},
    {"NeverDroppedToTheNextCell", {}, true},
    {"AltDownTwiceToTheNextCell",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Down, Qt::AltModifier}},
     true},
};

class TabAfterListTest : public ComboKeyGrid,
                         public ::testing::WithParamInterface<TabAfterListCase> {};

TEST_P(TabAfterListTest, EndsTheEditAndMovesOn)
{
    const TabAfterListCase& c = GetParam();
    if (c.gridTakesTab)
        grid->SetOptions(grid->Options() | goTabs);
    // The next control of the window after the grid and its editor.
    combo();
    auto* next = new QLineEdit(window.get());
    window->layout()->addWidget(next);
    next->show();
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    for (const auto& [k, mods] : c.keys) {
        QWidget* to = combo();
        if (QWidget* popup = QApplication::activePopupWidget())
            to = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(to, k, mods);
        QApplication::processEvents();
    }
    ASSERT_FALSE(combo()->droppedDown());
    EXPECT_TRUE(comboOpen());
    EXPECT_EQ(QApplication::focusWidget(), combo());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    if (c.gridTakesTab) {
        // The next cell is the editable combo's, whose editor the move opens there.
        EXPECT_EQ(grid->Col(), kEditDCol);
        EXPECT_TRUE(!comboOpen() || combo()->comboStyle() == csDropDown);
    } else {
        EXPECT_EQ(grid->Col(), kListDCol);
        EXPECT_FALSE(comboOpen());
        EXPECT_FALSE(combo()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString());
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, TabAfterListTest, ::testing::ValuesIn(kTabAfterList), CaseName());

// The open list keeps its own keys (Up, Down, the page keys) but Enter, Esc, Tab, Left and
// Right are the combo's as with the list closed: Enter takes the highlighted item and ends
// the edit, Esc puts the cell's text back and ends it, Tab (where the grid takes it), Left and
// Right end it and move the current cell. They used to close the list only, or do nothing.
struct OpenListCase {
    const char* name;
    bool list;
    bool down;  // Down in the open list before the key: the next item is highlighted
    Qt::Key key;
    bool tabs;  // goTabs
    int dcolAfter;
    const char* cell;
    bool openAfter;  // an editor is open on the new cell (Tab's move opens one)
};

const OpenListCase kOpenList[] = {
    {"ListEnterTakesTheHighlightedItem", true, true, Qt::Key_Return, false, kListDCol, "Gamma",
     false},
    {"ListEscPutsTheCellBack", true, true, Qt::Key_Escape, false, kListDCol, "Beta", false},
    {"ListRightMovesRight", true, false, Qt::Key_Right, false, kEditDCol, "Beta", false},
    {"ListTabWithTabsGoesRight", true, true, Qt::Key_Tab, true, kEditDCol, "Beta", true},
    // Without goTabs Tab moves the focus on (here the grid is the window's only other control).
    {"ListTabWithoutTabsEndsTheEdit", true, true, Qt::Key_Tab, false, kListDCol, "Beta", false},
    {"EditEnterTakesTheHighlightedItem", false, true, Qt::Key_Return, false, kEditDCol, "South",
     false},
    {"EditEscPutsTheCellBack", false, true, Qt::Key_Escape, false, kEditDCol, "North", false},
    {"EditLeftMovesLeft", false, false, Qt::Key_Left, false, kListDCol, "North", false},
};

class OpenListTest : public ComboKeyGrid, public ::testing::WithParamInterface<OpenListCase> {};

TEST_P(OpenListTest, KeyEndsTheEditAsWithTheListClosed)
{
    const OpenListCase& c = GetParam();
    if (c.tabs)
        grid->SetOptions(grid->Options() | goTabs);
    grid->SetCellEx(kListCol, 2, "Beta");
    grid->SetCellEx(kEditCol, 2, "North");
    open(c.list ? kListDCol : kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo()->droppedDown());
    QWidget* list = QApplication::focusWidget();
    ASSERT_NE(list, combo());
    if (c.down) {
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_TRUE(combo()->droppedDown());
    }
    QTest::keyClick(list, c.key);
    QApplication::processEvents();
    EXPECT_FALSE(combo()->droppedDown());
    EXPECT_EQ(comboOpen(), c.openAfter);
    EXPECT_EQ(grid->Col(), c.dcolAfter);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->GetCellEx(c.list ? kListCol : kEditCol, 2), QString::fromUtf8(c.cell));
}

INSTANTIATE_TEST_SUITE_P(Keys, OpenListTest, ::testing::ValuesIn(kOpenList), CaseName());

// A text editor left open over a cell that has become a check box goes when column widths
// change: there is nothing to type into a check box.
TEST_F(ComboKeyGrid, WidthChangeClosesATextEditorOverACheckBox)
{
    grid->SetCellEx(7, 2, "text");
    open(kTextDCol, 2);
    ASSERT_TRUE(grid->EditorMode());
    grid->AddCheckBox(7, 2, true, false);
    grid->SetColWidths(1, 70);
    EXPECT_FALSE(grid->EditorMode());
}

// Type-ahead completion

struct LookupCase {
    const char* name;
    bool lookup;
    bool caseSensitive;
    const char* lookupItem;  // the grid's LookupItems (one entry), or none
    const char* typed;
    const char* text;
    int index;
    const char* selected;
};

const LookupCase kLookup[] = {
    // The typed characters keep their case; the rest comes from the item.
    {"CompletesFromTheItems", true, false, nullptr, "so", "south", 1, "uth"},
    {"ItemsComeBeforeLookupItems", true, false, "Nadir", "n", "north", 0, "orth"},
    {"FallsBackToLookupItemsWithoutSelecting", true, false, "Westerly", "we", "westerly", -1,
     "sterly"},
    {"CaseSensitiveNeedsTheCase", true, true, nullptr, "so", "so", -1, ""},
    {"CaseSensitiveMatch", true, true, nullptr, "So", "South", 1, "uth"},
    {"NoEntryLeavesTheText", true, false, "Westerly", "x", "x", -1, ""},
    {"LookupOffCompletesNothing", false, false, "Nadir", "no", "no", -1, ""},
};

class LookupTest : public ComboKeyGrid, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, TypingCompletesAndSelectsTheCompletedRest)
{
    const LookupCase& c = GetParam();
    grid->Lookup = c.lookup;
    grid->LookupCaseSensitivity = c.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (c.lookupItem)
        grid->LookupItems = {QString::fromUtf8(c.lookupItem)};
    open(kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    QTest::keyClicks(combo(), QString::fromUtf8(c.typed));
    EXPECT_EQ(combo()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(combo()->itemIndex(), c.index);
    EXPECT_EQ(edit()->selectedText(), QString::fromUtf8(c.selected));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Typing, LookupTest, ::testing::ValuesIn(kLookup), CaseName());

TEST_F(ComboKeyGrid, BackspaceRemovesTheCompletionWithoutCompletingAgain)
{
    grid->Lookup = true;
    open(kEditDCol, 2);
    QTest::keyClicks(combo(), "so");
    ASSERT_EQ(combo()->text(), "south");
    // Completing raised no event of its own: one per typed character.
    EXPECT_EQ(events.size(), 2u);
    key(Qt::Key_Backspace);
    EXPECT_EQ(combo()->text(), "so");
    EXPECT_FALSE(edit()->hasSelectedText());
    QTest::keyClicks(combo(), "u");
    EXPECT_EQ(combo()->text(), "south");
    EXPECT_EQ(edit()->selectedText(), "th");
}

// The text on opening

TEST_F(ComboKeyGrid, OpeningSelectsTheWholeTextSoThatTypingReplacesIt)
{
    grid->SetCellEx(kEditCol, 2, "North");
    open(kEditDCol, 2);
    EXPECT_EQ(edit()->selectedText(), "North");
    QTest::keyClicks(combo(), "We");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "We");

    // Without EditSelectAll the caret waits at the end and typing appends.
    grid->Navigation.EditSelectAll = false;
    open(kEditDCol, 2);
    EXPECT_FALSE(edit()->hasSelectedText());
    EXPECT_EQ(edit()->cursorPosition(), 2);
    QTest::keyClicks(combo(), "st");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "West");
}

// Leaving an editable combo whose text equals an item chooses nothing and reports nothing.
TEST_F(ComboKeyGrid, LeavingATextEqualToAnItemReportsNoChoice)
{
    grid->SetCellEx(kEditCol, 2, "South");
    open(kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    test::focusNewFieldBeside(*window);
    EXPECT_FALSE(comboOpen());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "South");
}

// Opening on the edit text

// A cell whose text is in no item, but whose edit text is: the list opens on that item, not
// item 0, as on the cell's own item: nothing is reported, and the commit stores the item.
TEST_F(ComboKeyGrid, ListOpensOnTheEditTextsItemAsOnTheCellsOwn)
{
    std::vector<std::pair<int, QObject*>> objects;
    grid->OnGetEditText = [](QObject*, int, int, QString& value) {
        if (value == "g")
            value = "gamma";
    };
    grid->OnComboObjectChange = [&](QObject*, int, int, int i, const QString&, QObject* o) {
        objects.push_back({i, o});
    };
    grid->SetCellEx(kListCol, 2, "g");
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->itemIndex(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Gamma");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(objects.empty());
}

// A click-opened list that drops at once reports the cell's item it shows; an item shown for a
// text in no item is no choice: nothing is reported and the text stays the cell's unless the
// user picks.
TEST_F(ComboKeyGrid, DirectlyDroppedListReportsItsSelection)
{
    grid->MouseActions.DirectEdit = true;
    grid->MouseActions.DirectComboDrop = true;
    grid->SetCellEx(kListCol, 2, "Beta");
    grid->SetCellEx(kListCol, 3, "1500");
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_TRUE(combo()->droppedDown());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].col, kListCol);
    EXPECT_EQ(events[0].index, 1);
    EXPECT_EQ(events[0].text, "Beta");
    combo()->hidePopup();
    key(Qt::Key_Escape);

    events.clear();
    open(kListDCol, 3);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->itemIndex(), 0);
    EXPECT_TRUE(events.empty());
    combo()->hidePopup();
    ASSERT_TRUE(comboOpen());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "1500");

    // Closing the list ends the edit with DirectComboClose; dismissing it chose nothing, and
    // reports nothing, also for a blank cell.
    grid->MouseActions.DirectComboClose = true;
    for (int row : {3, 4}) {
        open(kListDCol, row);
        ASSERT_TRUE(combo()->droppedDown());
        combo()->hidePopup();
        QApplication::processEvents();
        EXPECT_FALSE(comboOpen());
    }
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "1500");
    EXPECT_EQ(grid->GetCellEx(kListCol, 4), QString());
    EXPECT_TRUE(events.empty());
    // Choosing an item from the dropped list stores it.
    open(kListDCol, 3);
    ASSERT_TRUE(combo()->droppedDown());
    combo()->setCurrentIndex(2);
    Q_EMIT combo()->activated(2);
    combo()->hidePopup();
    QApplication::processEvents();
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "Gamma");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().index, 2);
}

// The cursor walk

struct WalkCase {
    const char* name;
    int dcol;  // the editable combo's display column
    Qt::Key key;
    int caret;  // before the keys; -1 at the end of the text
    int presses;
    bool walkOption;
    bool alwaysEdit;
    bool refuse;  // validation refuses the value
    int dcolAfter;
    bool comboAfter;  // a combo is open afterwards
    bool textAfter;   // the text editor is open afterwards
    bool stored;      // the walked-off cell holds the changed text
};

const WalkCase kWalk[] = {
    // Leftwards into the pick list, which opens there.
    {"LeftAtTheStartOpensTheListOnTheLeft", kEditDCol, Qt::Key_Left, 0, 1, true, true, false,
     kListDCol, true, false, true},
    // The first Left only brings the caret to the start.
    {"LeftArrivingAtTheStartStays", kEditDCol, Qt::Key_Left, 1, 1, true, true, false, kEditDCol,
     true, false, false},
    {"SecondLeftWalks", kEditDCol, Qt::Key_Left, 1, 2, true, true, false, kListDCol, true, false,
     true},
    {"RightIntoACheckBoxOpensNothing", kEditDCol, Qt::Key_Right, -1, 1, true, true, false,
     kCheckDCol, false, false, true},
    {"RefusedValueStaysBeforeACheckBox", kEditDCol, Qt::Key_Right, -1, 1, true, true, true,
     kEditDCol, true, false, false},
    {"RightIntoTextOpensTheTextEditor", kEdit2DCol, Qt::Key_Right, -1, 1, true, true, false,
     kTextDCol, false, true, true},
    {"WithoutAlwaysEditOnlyMoves", kEdit2DCol, Qt::Key_Right, -1, 1, true, false, false, kTextDCol,
     false, false, true},
    {"OptionOffKeepsTheEdit", kEdit2DCol, Qt::Key_Right, -1, 1, false, true, false, kEdit2DCol,
     true, false, false},
};

class WalkTest : public ComboKeyGrid, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, LeavesTheCellAtTheTextsEnds)
{
    const WalkCase& c = GetParam();
    const int realCol = grid->RealColIndex(c.dcol);
    grid->Navigation.CursorWalkEditor = c.walkOption;
    grid->Navigation.CursorWalkAlwaysEdit = c.alwaysEdit;
    if (c.refuse)
        grid->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
    grid->SetCellEx(realCol, 2, "North");
    grid->SetCellEx(kListCol, 2, "Beta");
    open(c.dcol, 2);
    ASSERT_TRUE(comboOpen());
    edit()->setText("Changed");
    edit()->setCursorPosition(c.caret < 0 ? int(edit()->text().size()) : c.caret);
    for (int i = 0; i < c.presses; ++i)
        key(c.key);
    EXPECT_EQ(grid->Col(), c.dcolAfter);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(comboOpen(), c.comboAfter);
    EXPECT_EQ(grid->EditorMode(), c.textAfter);
    if (c.comboAfter && c.dcolAfter == kListDCol) {
        EXPECT_EQ(combo()->text(), "Beta");
    }
    EXPECT_EQ(grid->GetCellEx(realCol, 2), c.stored ? QString("Changed") : QString("North"));
}

INSTANTIATE_TEST_SUITE_P(Walk, WalkTest, ::testing::ValuesIn(kWalk), CaseName());

// Enter and the focus loss

TEST_F(ComboKeyGrid, EnterReportsTheReturnKeyAndTheListRemembersTheTextOnFocusLoss)
{
    int returns = 0;
    combo()->OnReturnKey = [&](QObject* sender) {
        EXPECT_EQ(sender, combo());
        ++returns;
    };
    grid->LookupHistory = true;
    open(kEditDCol, 2);
    edit()->selectAll();
    QTest::keyClicks(combo(), "West");
    key(Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "West");
    EXPECT_GE(combo()->findText("West"), 0);

    // Leaving the grid while the combo is open stores the text and remembers it too.
    open(kEditDCol, 3);
    edit()->selectAll();
    QTest::keyClicks(combo(), "East");
    test::focusNewFieldBeside(*window);
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kEditCol, 3), "East");
    EXPECT_GE(combo()->findText("East"), 0);

    // The next combo cell reloads its column's list: what was remembered is gone.
    open(kEditDCol, 4);
    EXPECT_EQ(combo()->count(), 2);
}

}  // namespace
}  // namespace zfw
