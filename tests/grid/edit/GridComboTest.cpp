// Combo cells of a column grid driven as a user would: which item the list opens on, what a
// commit stores, the keys of both combo kinds, the wheel, the combo events, a long list, and
// the combo inside a dialog.
//
// Fixture: a column grid of 6 real columns (real column 1 hidden, so display column d shows
// real column d + 1 from d = 1 on), 6 rows, one fixed row and column, in a shown window.
// Real column 3 (display 2) is a pick list of Alpha, Beta, Gamma; real column 4 (display 3)
// an editable combo of North, South; real column 5 (display 4) plain text.

#include "grid/ColumnGrid.h"
#include "grid/edit/GridCombo.h"

#include "support/CaseName.h"

#include "GridWindowTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

constexpr int kListCol = 3;   // real
constexpr int kEditCol = 4;   // real
constexpr int kListDCol = 2;  // display
constexpr int kEditDCol = 3;

void buildComboGrid(TExtColumnGrid& g)
{
    test::shapeSmallGrid(g, 6, 6, {360, 132});
    g.Columns()[kListCol]->SetEditor(TEditorType::edComboList);
    g.Columns()[kListCol]->SetComboItems({"Alpha", "Beta", "Gamma"});
    g.Columns()[kEditCol]->SetEditor(TEditorType::edComboEdit);
    g.Columns()[kEditCol]->SetComboItems({"North", "South"});
    g.HideColumn(1);
    g.Loaded();
}

struct ComboEvent {
    int col;
    int row;
    int index;
    QString text;
};

class ComboGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::placeGrid<TExtColumnGrid>(*window);
        buildComboGrid(*grid);
        grid->OnComboChange = [this](QObject*, int c, int r, int i, const QString& s) {
            events.push_back({c, r, i, s});
        };
        ASSERT_TRUE(test::showActive(*window, *grid));
        QApplication::processEvents();
    }

    void open(int dcol, int row)
    {
        grid->setFocus(Qt::OtherFocusReason);
        grid->MoveCurrentCell(dcol, row, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
    }
    TGridCombo* combo() const { return grid->EditCombo(); }
    bool comboOpen() const { return grid->comboEditing(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_TRUE(comboOpen());
        QTest::keyClick(combo(), k, m);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TExtColumnGrid* grid = nullptr;
    std::vector<ComboEvent> events;
};

// Opening a pick list and committing it

struct ListOpenCase {
    const char* name;
    const char* cell;
    int preset;        // SetComboSelection before opening; -1 none
    int selected;      // the item shown when the list opens
    int openEvents;    // OnComboChange while opening
    int enterEvents;   // OnComboChange by the Enter that ends the edit
    const char* kept;  // the cell after Enter without a choice
};

const ListOpenCase kListOpen[] = {
    {"ExactMatch", "Gamma", -1, 2, 0, 0, "Gamma"},
    // The item is found whatever the case; the commit stores the item's own text.
    {"CaseOnlyMatch", "bETA", -1, 1, 0, 0, "Beta"},
    // A blank cell shows the first item as a preselection, which the opening does not report:
    // Enter takes it, and that choice is reported.
    {"BlankCellReportsTheFirstItemOnlyWhenTaken", "", -1, 0, 0, 1, "Alpha"},
    // A text in no item is shown as the first item but stays in the cell unless chosen.
    {"UnmatchedTextIsKept", "1500", -1, 0, 0, 0, "1500"},
    {"UnmatchedWithPresetIndex", "1500", 2, 2, 0, 0, "Gamma"},
};

class ListOpenTest : public ComboGrid, public ::testing::WithParamInterface<ListOpenCase> {};

TEST_P(ListOpenTest, OpensOnTheCellsItemAndCommitsWhatIsShownOrKept)
{
    const ListOpenCase& c = GetParam();
    grid->SetCellEx(kListCol, 2, QString::fromUtf8(c.cell));
    if (c.preset >= 0) {
        open(kListDCol, 3);  // loads the column's list
        key(Qt::Key_Escape);
        grid->SetComboSelection(c.preset);
        events.clear();
    }
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->comboStyle(), csDropDownList);
    EXPECT_EQ(combo()->count(), 3);
    EXPECT_EQ(combo()->itemIndex(), c.selected);
    ASSERT_EQ(int(events.size()), c.openEvents);
    if (c.openEvents > 0) {
        EXPECT_EQ(events[0].col, kListCol);
        EXPECT_EQ(events[0].index, c.selected);
        EXPECT_EQ(events[0].text, combo()->itemText(c.selected));
    }
    key(Qt::Key_Return);
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString::fromUtf8(c.kept));
    ASSERT_EQ(int(events.size()), c.openEvents + c.enterEvents);
    if (c.enterEvents > 0) {
        EXPECT_EQ(events.back().col, kListCol);
        EXPECT_EQ(events.back().row, 2);
        EXPECT_EQ(events.back().index, c.selected);
        EXPECT_EQ(events.back().text, QString::fromUtf8(c.kept));
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ListOpenTest, ::testing::ValuesIn(kListOpen), CaseName());

// The combo drops its edit field whenever it turns from the editable kind into a list, the
// first list of a grid included; the field's later deletion must not end the list's edit.
// processEvents leaves deletions to the event loop: they are run here as the loop would.
TEST_F(ComboGrid, ListStaysOpenAfterTheComboDroppedItsEditField)
{
    auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first list of the grid" : "list after the editable combo");
        open(kListDCol, 2);
        settle();
        ASSERT_TRUE(comboOpen());
        EXPECT_TRUE(combo()->hasFocus());
        EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString());
        key(Qt::Key_Escape);
        EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString());
        open(kEditDCol, 2);
        settle();
        ASSERT_TRUE(comboOpen());
        key(Qt::Key_Escape);
    }
}

TEST_F(ComboGrid, UnmatchedTextTakesAnItemTheUserChooses)
{
    grid->SetCellEx(kListCol, 2, "1500");
    open(kListDCol, 2);
    key(Qt::Key_Down);
    EXPECT_EQ(combo()->itemIndex(), 1);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Beta");
}

// Keys

TEST_F(ComboGrid, ListUpDownChangeTheItemAndReportItWithTheRealColumn)
{
    grid->SetCellEx(kListCol, 2, "Alpha");
    open(kListDCol, 2);
    key(Qt::Key_Down);
    EXPECT_TRUE(comboOpen());
    EXPECT_EQ(combo()->itemIndex(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(combo()->itemIndex(), 1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].col, kListCol);
    EXPECT_EQ(events[0].row, 2);
    EXPECT_EQ(events[0].index, 1);
    EXPECT_EQ(events[0].text, "Beta");
    EXPECT_EQ(events[1].index, 2);
    // Nothing is stored until the edit ends.
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Alpha");
}

// The handler of the form fills the row from each item the list shows (as a type sets its
// length): a text in the plain column and in the hidden one, a read-only flag, a colour and
// the state of a check box. A key that takes the item keeps what it wrote; Esc gives the row back as it was when the
// list opened.
struct LeaveKeyCase {
    const char* name;
    Qt::Key key;
    int dcol;  // current display column afterwards
    const char* cell;
    bool rowKept;  // the handler's writes stay
};

const LeaveKeyCase kLeaveKeys[] = {
    {"RightEndsAndMovesRight", Qt::Key_Right, kListDCol + 1, "Beta", true},
    {"LeftEndsAndMovesLeft", Qt::Key_Left, kListDCol - 1, "Beta", true},
    {"EnterEndsAndStays", Qt::Key_Return, kListDCol, "Beta", true},
    {"EscRestoresTheRowAndStays", Qt::Key_Escape, kListDCol, "Alpha", false},
};

class LeaveKeyTest : public ComboGrid, public ::testing::WithParamInterface<LeaveKeyCase> {};

TEST_P(LeaveKeyTest, EndsTheEditWithTheKeysMeaning)
{
    const LeaveKeyCase& c = GetParam();
    constexpr int kHidden = 1, kBox = 2, kPlain = 5;
    grid->SetCellEx(kListCol, 2, "Alpha");
    grid->AddCheckBox(kBox, 2, false, false);
    grid->SetCellEx(kPlain, 2, "10");
    grid->SetCellEx(kHidden, 2, "kept");
    grid->SetCellEx(kPlain, 3, "row 3");
    grid->OnComboChange = [this](QObject*, int ACol, int ARow, int, const QString& s) {
        if (ACol != kListCol)
            return;
        grid->SetCellEx(kPlain, ARow, s + " length");
        grid->SetCellEx(kHidden, ARow, s);
        grid->SetReadOnly(kPlain, ARow, true);
        grid->SetColors(kPlain, ARow, clRed);
        grid->SetCheckBoxState(kBox, ARow, true);
    };
    int done = 0;
    grid->OnEditingDone = [&](QObject*) { ++done; };
    open(kListDCol, 2);
    key(Qt::Key_Down);
    ASSERT_EQ(grid->GetCellEx(kPlain, 2), "Beta length");
    key(c.key);
    EXPECT_FALSE(comboOpen());
    EXPECT_FALSE(combo()->isVisible());
    EXPECT_EQ(grid->Col(), c.dcol);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), QString::fromUtf8(c.cell));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(grid->GetCellEx(kPlain, 2), c.rowKept ? "Beta length" : "10");
    EXPECT_EQ(grid->GetCellEx(kHidden, 2), c.rowKept ? "Beta" : "kept");
    EXPECT_EQ(grid->GetReadOnly(kPlain, 2), c.rowKept);
    EXPECT_EQ(grid->GetColors(kPlain, 2), c.rowKept ? clRed : clNone);
    EXPECT_EQ(grid->IsChecked(kBox, 2), c.rowKept);
    // Another row is none of the edit's business.
    EXPECT_EQ(grid->GetCellEx(kPlain, 3), "row 3");
    EXPECT_FALSE(grid->GetReadOnly(kPlain, 3));
}

INSTANTIATE_TEST_SUITE_P(Keys, LeaveKeyTest, ::testing::ValuesIn(kLeaveKeys), CaseName());

TEST_F(ComboGrid, TypingInAListSelectsTheItemAndReportsItOnce)
{
    grid->SetCellEx(kListCol, 2, "Alpha");
    int keys = 0;
    grid->OnKeyPress = [&](QObject* sender, char16_t&) {
        if (sender == combo())
            ++keys;
    };
    open(kListDCol, 2);
    QTest::keyClicks(combo(), "g");
    EXPECT_EQ(combo()->itemIndex(), 2);
    EXPECT_EQ(keys, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 2);
    EXPECT_EQ(events[0].text, "Gamma");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Gamma");
}

struct BlankTypingCase {
    const char* name;
    const char* typed;
    int selected;
    int reported;  // the index the typing reported; -1 none
};

const BlankTypingCase kBlankTyping[] = {
    // The first item is only the blank cell's preselection: its own letter chooses it.
    {"FirstItemsLetter", "a", 0, 0},
    {"LastItemsLetter", "g", 2, 2},
    {"NoItemsLetterKeepsThePreselection", "x", 0, -1},
};

class BlankListTyping : public ComboGrid, public ::testing::WithParamInterface<BlankTypingCase> {};

TEST_P(BlankListTyping, FirstTypedLetterLooksFromTheTopOfTheList)
{
    const BlankTypingCase& c = GetParam();
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    ASSERT_EQ(combo()->itemIndex(), 0);
    // The opening reported nothing: only the typed letter's item counts.
    QTest::keyClicks(combo(), QString::fromUtf8(c.typed));
    EXPECT_EQ(combo()->itemIndex(), c.selected);
    if (c.reported < 0) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].index, c.reported);
        EXPECT_EQ(events[0].col, kListCol);
    }
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), combo()->itemText(c.selected));
}

INSTANTIATE_TEST_SUITE_P(Letters, BlankListTyping, ::testing::ValuesIn(kBlankTyping), CaseName());

// The ways of taking a blank cell's preselected item, and of looking at the list without
// taking anything; then a click on another cell ends the edit.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct BlankTakeCase {
    const char* name;
    std::vector<Stroke> keys;   // to the box, or to its list while that is dropped
    int clickedItem;            // an item clicked in the list the keys dropped; -1 none
    std::vector<int> reported;  // the items OnComboChange reported, in order
    const char* stored;         // the cell afterwards
};

void PrintTo(const BlankTakeCase& c, std::ostream* os) { *os << c.name; }

const BlankTakeCase kBlankTake[] = {
    {"OpenedAndLeftStaysBlank", {}, -1, {}, ""},
    {"EnterTakesTheShownItem", {{Qt::Key_Return}}, -1, {0}, "Alpha"},
    {"UpOnTheFirstItemTakesIt", {{Qt::Key_Up}}, -1, {0}, "Alpha"},
    {"HomeOnTheFirstItemTakesIt", {{Qt::Key_Home}}, -1, {0}, "Alpha"},
    {"DownStepsToTheNextItem", {{Qt::Key_Down}}, -1, {1}, "Beta"},
    {"EndStepsToTheLastItem", {{Qt::Key_End}}, -1, {2}, "Gamma"},
    {"StepThenEnterReportsOnce", {{Qt::Key_Down}, {Qt::Key_Return}}, -1, {1}, "Beta"},
    {"EachStepReportsItsItem", {{Qt::Key_Up}, {Qt::Key_Down}}, -1, {0, 1}, "Beta"},
    // Dropping the list and closing it again is looking, not taking.
    {"AltDownAndEscTakeNothing", {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Escape}}, -1, {}, ""},
    {"AltDownTwiceTakesNothing",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Down, Qt::AltModifier}},
     -1,
     {},
     ""},
    {"F4AndEscTakeNothing", {{Qt::Key_F4}, {Qt::Key_Escape}}, -1, {}, ""},
    {"EnterInTheDroppedListTakesTheShownItem",
     {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Return}},
     -1,
     {0},
     "Alpha"},
    {"DownAndEnterInTheDroppedList",
     {{Qt::Key_F4}, {Qt::Key_Down}, {Qt::Key_Return}},
     -1,
     {1},
     "Beta"},
    {"ClickOnTheShownItemInTheList", {{Qt::Key_F4}}, 0, {0}, "Alpha"},
    {"ClickOnAnotherItemInTheList", {{Qt::Key_Down, Qt::AltModifier}}, 2, {2}, "Gamma"},
};

class BlankListTake : public ComboGrid, public ::testing::WithParamInterface<BlankTakeCase> {};

TEST_P(BlankListTake, OnlyATakenItemIsReportedAndStored)
{
    const BlankTakeCase& c = GetParam();
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    ASSERT_EQ(combo()->itemIndex(), 0);
    for (const Stroke& k : c.keys) {
        // A dropped list has the keyboard, as it has on the screen.
        QWidget* to = combo();
        if (QWidget* popup = QApplication::activePopupWidget())
            to = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(to, k.key, k.mods);
        QApplication::processEvents();
    }
    if (c.clickedItem >= 0) {
        ASSERT_TRUE(combo()->droppedDown());
        QAbstractItemView* list = combo()->view();
        const QPoint at = list->visualRect(list->model()->index(c.clickedItem, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    ASSERT_FALSE(combo()->droppedDown());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, test::cellCentre(*grid, 4, 4));
    QApplication::processEvents();
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kListCol, 2).toStdString(), c.stored);
    std::vector<int> reported;
    for (const ComboEvent& e : events) {
        EXPECT_EQ(e.col, kListCol);
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.text, combo()->itemText(e.index));
        reported.push_back(e.index);
    }
    EXPECT_EQ(reported, c.reported);
}

INSTANTIATE_TEST_SUITE_P(Ways, BlankListTake, ::testing::ValuesIn(kBlankTake), CaseName());

TEST_F(ComboGrid, EditableComboTypesAndConfirmsWithUpAndDownMovingTheCell)
{
    grid->SetCellEx(kEditCol, 2, "North");
    open(kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->comboStyle(), csDropDown);
    EXPECT_EQ(combo()->text(), "North");
    combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo(), "Wes");
    // One report per change, with the real column.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].col, kEditCol);
    EXPECT_EQ(events[2].index, -1);
    EXPECT_EQ(events[2].text, "Wes");
    key(Qt::Key_Down);
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "Wes");
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), kEditDCol);
}

TEST_F(ComboGrid, EditableComboLimitBlocksTypingButKeepsALongerText)
{
    grid->MaxComboLength = 5;
    grid->SetCellEx(kEditCol, 2, "Northwest");
    open(kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->text(), "Northwest");
    combo()->lineEdit()->end(false);
    QTest::keyClicks(combo(), "x");
    EXPECT_EQ(combo()->text(), "Northwest");
    combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo(), "abcdefg");
    EXPECT_EQ(combo()->text(), "abcde");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kEditCol, 2), "abcde");
}

TEST_F(ComboGrid, RefusedValidationKeepsTheComboOpen)
{
    grid->SetCellEx(kListCol, 2, "Alpha");
    grid->OnCellValidate = [](QObject*, int, int, QString& v, bool& valid) {
        valid = v != "Gamma";
    };
    open(kListDCol, 2);
    key(Qt::Key_End);
    EXPECT_EQ(combo()->itemIndex(), 2);
    key(Qt::Key_Return);
    EXPECT_TRUE(comboOpen());
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_FALSE(comboOpen());
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Beta");
}

// A validation handler that answers a value outside the list: the cell keeps the handler's
// value on every way out of the edit, not the item the user chose.
struct ListCorrectedCase {
    const char* name;
    bool goTabs;
    int way;  // 0 Enter, 1 Tab, 2 a click on another cell
};

class ListCorrectedByValidation : public ComboGrid,
                                  public ::testing::WithParamInterface<ListCorrectedCase> {};

const ListCorrectedCase kListCorrected[] = {
    {"Enter", false, 0},
    {"TabWithoutGoTabs", false, 1},
    {"TabWithGoTabs", true, 1},
    {"ClickElsewhere", false, 2},
};

TEST_P(ListCorrectedByValidation, CellHoldsTheHandlersValue)
{
    const ListCorrectedCase& c = GetParam();
    if (c.goTabs)
        grid->SetOptions(grid->Options() | goTabs);
    grid->SetCellEx(kListCol, 2, "Alpha");
    grid->OnCellValidate = [](QObject*, int, int, QString& v, bool&) {
        if (v == "Gamma")
            v = "Gamma 2";
    };
    open(kListDCol, 2);
    key(Qt::Key_End);
    ASSERT_EQ(combo()->itemIndex(), 2);
    if (c.way == 0) {
        key(Qt::Key_Return);
    } else if (c.way == 1) {
        key(Qt::Key_Tab);
    } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, test::cellCentre(*grid, 4, 4));
        QApplication::processEvents();
    }
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Gamma 2");
    // The plain path beside it: an item the handler leaves alone is stored as chosen.
    grid->MoveCurrentCell(kListDCol, 3, true, true);
    open(kListDCol, 3);
    key(Qt::Key_End);
    key(Qt::Key_Up);
    if (c.way == 0)
        key(Qt::Key_Return);
    else if (c.way == 1)
        key(Qt::Key_Tab);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, test::cellCentre(*grid, 4, 4));
    QApplication::processEvents();
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "Beta");
}

INSTANTIATE_TEST_SUITE_P(ComboGrid, ListCorrectedByValidation, ::testing::ValuesIn(kListCorrected),
                         CaseName());

// The wheel

TEST_F(ComboGrid, WheelStepsWithinTheListAndReportsEvenAtTheEnd)
{
    grid->SetCellEx(kListCol, 2, "Beta");
    open(kListDCol, 2);
    auto wheel = [this](int dy) {
        QWheelEvent e(QPointF(5, 5), combo()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo(), &e);
    };
    wheel(-120);  // towards the user: the next item
    EXPECT_EQ(combo()->itemIndex(), 2);
    wheel(-120);  // already the last: stays, still reported
    EXPECT_EQ(combo()->itemIndex(), 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].index, 2);
    EXPECT_EQ(events[1].text, "Gamma");
    key(Qt::Key_Escape);

    // An editable combo whose text is in no item has no item selected: a turn away from the
    // user has nothing to go back to and does nothing.
    events.clear();
    grid->SetCellEx(kEditCol, 2, "East");
    open(kEditDCol, 2);
    ASSERT_EQ(combo()->itemIndex(), -1);
    wheel(120);
    EXPECT_EQ(combo()->itemIndex(), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(combo()->text(), "East");
}

// The list, its width and its place

TEST_F(ComboGrid, DropAndCloseAreReportedWithRowFirst)
{
    std::vector<std::pair<int, int>> dropped;
    std::vector<std::pair<int, int>> closed;
    grid->OnComboDropDown = [&](QObject*, int r, int c) { dropped.push_back({r, c}); };
    grid->OnComboCloseUp = [&](QObject*, int r, int c) { closed.push_back({r, c}); };
    open(kListDCol, 2);
    combo()->showPopup();
    combo()->hidePopup();
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(dropped[0], std::make_pair(2, kListDCol));
    EXPECT_EQ(closed[0], std::make_pair(2, kListDCol));
    EXPECT_TRUE(comboOpen());
}

TEST_F(ComboGrid, AutoDropSizeWidensTheListToItsLongestItem)
{
    grid->Navigation.AutoComboDropSize = true;
    const QString wide = QStringLiteral("A rather long item text for the list");
    grid->Columns()[kListCol]->SetComboItems({"a", wide});
    open(kListDCol, 2);
    const int w = QFontMetrics(grid->font()).horizontalAdvance(wide);
    EXPECT_EQ(combo()->sizedDropWidth(), w + 8);
    key(Qt::Key_Escape);
    grid->Columns()[kListCol]->SetDropDownCount(1);
    open(kListDCol, 2);
    EXPECT_EQ(combo()->sizedDropWidth(), w + 25);
}

TEST_F(ComboGrid, OpenComboFollowsAWidthChangeLeftOfIt)
{
    open(kListDCol, 2);
    const int left = combo()->geometry().left();
    grid->SetColWidths(1, 90);
    EXPECT_EQ(combo()->geometry().left(), left + 30);
    grid->SetColWidths(kListDCol, 100);
    EXPECT_EQ(combo()->geometry().width(), 100);
    EXPECT_TRUE(comboOpen());
}

// A long list

TEST_F(ComboGrid, LongListOpensOnTheCellsItem)
{
    QStringList items;
    for (int i = 0; i < 1500; ++i)
        items << QStringLiteral("Position %1").arg(i);
    grid->Columns()[kListCol]->SetComboItems(items);
    grid->SetCellEx(kListCol, 3, "position 1499");
    open(kListDCol, 3);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->count(), 1500);
    EXPECT_EQ(combo()->itemIndex(), 1499);
    EXPECT_TRUE(events.empty());
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "Position 0");
}

// A pick list with no item to show gives the commit nothing to store: the cell keeps its text.
TEST_F(ComboGrid, ListWithNoItemShownKeepsTheCellsText)
{
    grid->SetCellEx(kListCol, 2, "1500");
    open(kListDCol, 3);  // loads the column's list
    key(Qt::Key_Escape);
    grid->SetComboSelection(7);  // beyond the list's end
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->itemIndex(), -1);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "1500");

    grid->SetComboSelection(-1);
    grid->Columns()[kListCol]->SetComboItems({});
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    EXPECT_EQ(combo()->itemIndex(), -1);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "1500");
    EXPECT_TRUE(events.empty());
}

// A choice made in a pick list is no part of the next edit: the first character typed into
// the editable combo afterwards is reported as typing.
TEST_F(ComboGrid, TypingAfterAChoiceInAListIsReported)
{
    grid->SetCellEx(kListCol, 2, "Alpha");
    open(kListDCol, 2);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    events.clear();
    grid->SetCellEx(kEditCol, 2, "North");
    open(kEditDCol, 2);
    ASSERT_TRUE(comboOpen());
    combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo(), "W");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].col, kEditCol);
    EXPECT_EQ(events[0].index, -1);
    EXPECT_EQ(events[0].text, "W");
}

// The soft look and the styled looks show the box flat and etched; the others do not.
TEST_F(ComboGrid, GridLookGivesTheBoxItsFlatAndEtchedFace)
{
    const std::pair<TGridLook, bool> looks[] = {
        {TGridLook::glStandard, false},  {TGridLook::glSoft, true},
        {TGridLook::glClassic, false},   {TGridLook::glVKT, true},
        {TGridLook::glXP, true},         {TGridLook::glVista, true},
        {TGridLook::glOffice2007, true}, {TGridLook::glCustom, false},
    };
    for (const auto& [look, flat] : looks) {
        SCOPED_TRACE(int(look));
        grid->SetLook(look);
        open(kListDCol, 2);
        ASSERT_TRUE(comboOpen());
        EXPECT_EQ(combo()->Flat(), flat);
        EXPECT_EQ(combo()->Etched(), flat);
        key(Qt::Key_Escape);
    }
}

// Item list operations

TEST_F(ComboGrid, ListOperationsAndComboIndex)
{
    grid->ClearComboString();
    grid->AddComboString("one");
    grid->AddComboString("two");
    EXPECT_EQ(grid->GetComboCount(), 2);
    EXPECT_TRUE(grid->RemoveComboString("ONE"));
    EXPECT_FALSE(grid->RemoveComboString("one"));
    EXPECT_EQ(grid->GetComboCount(), 1);
    EXPECT_FALSE(grid->SetComboSelectionString("none"));

    grid->SetCellEx(kListCol, 4, "GAMMA");
    EXPECT_EQ(grid->GetComboIndex(kListCol, 4), 2);
    grid->SetCellEx(kListCol, 4, "Delta");
    EXPECT_EQ(grid->GetComboIndex(kListCol, 4), -1);
    EXPECT_TRUE(grid->SetComboIndex(kListCol, 4, 1));
    EXPECT_EQ(grid->GetCellEx(kListCol, 4), "Beta");
    EXPECT_FALSE(grid->SetComboIndex(kListCol, 4, 3));
    EXPECT_EQ(grid->GetCellEx(kListCol, 4), "Beta");
}

// A form that fills the list per cell in OnGetEditorProp: asked at each opening and at each
// indexed read or write, for the real column, before the list is used.
TEST_F(ComboGrid, FormFillsTheListWhenAskedForTheCellsProperties)
{
    std::vector<std::pair<int, int>> asked;
    grid->Columns()[kListCol]->SetComboItems({});
    grid->OnGetEditorProp = [&](QObject*, int c, int r, QObject*) {
        asked.emplace_back(c, r);
        if (c != kListCol)
            return;
        grid->ClearComboString();
        for (const char* item : {"Red", "Green", "Blue"})
            grid->AddComboString(QString::fromLatin1(item) + QString::number(r));
    };
    grid->SetCellEx(kListCol, 2, "green2");
    EXPECT_EQ(grid->GetComboIndex(kListCol, 2), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(kListCol, 2));

    EXPECT_TRUE(grid->SetComboIndex(kListCol, 3, 2));
    EXPECT_EQ(grid->GetCellEx(kListCol, 3), "Blue3");
    EXPECT_EQ(asked.size(), 2u);

    asked.clear();
    open(kListDCol, 2);
    ASSERT_TRUE(comboOpen());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::make_pair(kListCol, 2));
    EXPECT_EQ(combo()->itemText(combo()->itemIndex()), "Green2");
    EXPECT_TRUE(events.empty());
}

// In a dialog

class ComboGridDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        grid = new TExtColumnGrid(dialog.get());
        layout->addWidget(grid);
        buildComboGrid(*grid);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), [this] {
            cellAtOk = grid->GetCellEx(kListCol, 2);
            dialog->accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        grid->SetCellEx(kListCol, 2, "Alpha");
        ASSERT_TRUE(test::showActive(*dialog, *grid));
        grid->MoveCurrentCell(kListDCol, 2, true, true);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(grid->comboEditing());
        QTest::keyClick(grid->EditCombo(), Qt::Key_Down);
    }

    std::unique_ptr<QDialog> dialog;
    TExtColumnGrid* grid = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QString cellAtOk;
};

TEST_F(ComboGridDialog, EnterAndEscInTheComboPressNoButton)
{
    QTest::keyClick(grid->EditCombo(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(grid->GetCellEx(kListCol, 2), "Beta");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->comboEditing());
    QTest::keyClick(grid->EditCombo(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(ComboGridDialog, ClickingOkCommitsTheOpenComboFirst)
{
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(cellAtOk, "Beta");
    EXPECT_FALSE(grid->comboEditing());
}

}  // namespace
}  // namespace zfw
