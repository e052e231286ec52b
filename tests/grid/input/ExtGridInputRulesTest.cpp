// The string grid's input rules driven as a user would, one table of key cases and one of
// mouse cases, each with its control row: fixed footers and right fixed columns stay fixed,
// disabled rows are skipped, check boxes follow CheckAlwaysActive and the look's box size and
// mark their row, a drag starts only from the selection (or a header no other header press
// takes, shown pushed), a refused one selects a range, both drag events name the real column,
// a header sorts only on a click made on it, and right to left a cell's graphic is hit where
// it is drawn.
//
// Fixture: 6 columns, 6 rows, one fixed row and column; cell (c, r) holds "c<c><r>".

#include "grid/ExtGrid.h"
#include "grid/edit/InplaceEdit.h"
#include "grid/io/GridIO.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

std::string str(int v) { return std::to_string(v); }

class RulesGrid {
public:
    RulesGrid()
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 6, 6, {360, 132});
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1%2").arg(c).arg(r));
        grid->OnCheckBoxClick = [this](QObject*, int c, int r, bool s) {
            events.push_back("check " + str(c) + " " + str(r) + " " + str(s));
        };
        grid->OnCheckBoxMouseUp = [this](QObject*, int c, int r, bool s) {
            events.push_back("box up " + str(c) + " " + str(r) + " " + str(s));
        };
        grid->OnClickSort = [this](QObject*, int c) { events.push_back("sort " + str(c)); };
        grid->OnButtonClick = [this](QObject*, int c, int r) {
            events.push_back("button " + str(c) + " " + str(r));
        };
        grid->OnOleDrag = [this](QObject*, int r, int c, const QString&, bool& allow) {
            events.push_back("drag " + str(c) + " " + str(r));
            allow = false;  // asked is all a case needs; no platform drag loop
        };
    }
    bool show() { return test::showActive(*window, *grid); }
    QWidget* vp() const { return grid->viewport(); }
    QPoint at(int c, int r, QPoint offset = {5, 5}) const
    {
        const TRect rc = grid->CellRect(c, r);
        return QPoint(rc.Left, rc.Top) + offset;
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<std::string> events;
};

// Keys

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    char text = 0;  // a typed character instead of a key
};

struct CellText {
    int col;
    int row;
    const char* text;
};

struct KeyRuleCase {
    const char* name;
    void (*setup)(TExtStringGrid&);
    TGridCoord start;
    std::vector<Stroke> strokes;
    TGridCoord expected;
    bool editorOpen;
    std::vector<CellText> texts;
    std::vector<std::string> events;
    bool rowModified = false;  // the start row; an edit there marks it
};

void editing(TExtStringGrid& g) { g.SetOptions(g.Options() | goEditing); }
void footer(TExtStringGrid& g)
{
    editing(g);
    g.FixedFooters = 1;
    g.SetCellEx(2, 5, QStringLiteral("sum"));
}
void noFooter(TExtStringGrid& g)
{
    editing(g);
    g.SetCellEx(2, 5, QStringLiteral("sum"));
}
void rightFixed(TExtStringGrid& g)
{
    editing(g);
    g.SetFixedRightCols(1);
}
void advance(TExtStringGrid& g)
{
    editing(g);
    g.Navigation.AdvanceOnEnter = true;
}
void advanceRightFixed(TExtStringGrid& g)
{
    advance(g);
    g.SetFixedRightCols(1);
}
void row2Disabled(TExtStringGrid& g) { g.SetRowEnabled(2, false); }
void row2DisabledNoSkip(TExtStringGrid& g)
{
    g.SetRowEnabled(2, false);
    g.Navigation.SkipDisabledRows = false;
}
void rows2To4Disabled(TExtStringGrid& g)
{
    for (int r = 2; r <= 4; ++r)
        g.SetRowEnabled(r, false);
}
void rows2To5Disabled(TExtStringGrid& g)
{
    for (int r = 2; r <= 5; ++r)
        g.SetRowEnabled(r, false);
}
void readOnlyBox(TExtStringGrid& g)
{
    editing(g);
    g.AddCheckBox(2, 2, false, false);
    g.SetReadOnly(2, 2, true);
}
void readOnlyBoxAlwaysActive(TExtStringGrid& g)
{
    readOnlyBox(g);
    g.ControlLook.CheckAlwaysActive = true;
}
void boxAfterHiddenColumn(TExtStringGrid& g)
{
    editing(g);
    g.ShowModified.Enabled = true;
    g.AddCheckBox(3, 2, false, false);
    g.HideColumn(1);
}
void dblClickOnly(TExtStringGrid& g) { g.MouseActions.SetEditOnDblClickOnly(true); }

const std::vector<CellText> kFooterKept{{2, 5, "sum"}};

const KeyRuleCase kKeyCases[] = {
    // A footer row is fixed: the cursor does not enter it and its text cannot be typed over.
    {"FooterNotEntered",
     footer,
     {2, 4},
     {{Qt::Key_Down}, {Qt::Key_unknown, {}, 'x'}, {Qt::Key_Return}},
     {2, 4},
     false,
     {{2, 5, "sum"}, {2, 4, "x"}},
     {},
     true},
    {"ControlWithoutFooterTheLastRowIsEdited",
     noFooter,
     {2, 4},
     {{Qt::Key_Down}, {Qt::Key_unknown, {}, 'x'}, {Qt::Key_Return}},
     {2, 5},
     false,
     {{2, 5, "x"}},
     {}},
    {"RightFixedColumnNotEdited",
     rightFixed,
     {4, 2},
     {{Qt::Key_Right}, {Qt::Key_unknown, {}, 'x'}, {Qt::Key_Return}},
     {4, 2},
     false,
     {{5, 2, "c52"}, {4, 2, "x"}},
     {},
     true},
    {"ControlLastColumnEdited",
     editing,
     {4, 2},
     {{Qt::Key_Right}, {Qt::Key_unknown, {}, 'x'}, {Qt::Key_Return}},
     {5, 2},
     false,
     {{5, 2, "x"}},
     {},
     true},
    // Enter advance wraps before the right fixed column.
    {"AdvanceWrapsBeforeRightFixedColumn",
     advanceRightFixed,
     {4, 2},
     {{Qt::Key_F2}, {Qt::Key_Return}},
     {1, 3},
     true,
     {},
     {}},
    {"ControlAdvanceTakesTheLastColumn",
     advance,
     {4, 2},
     {{Qt::Key_F2}, {Qt::Key_Return}},
     {5, 2},
     true,
     {},
     {}},
    {"DownSkipsADisabledRow", row2Disabled, {2, 1}, {{Qt::Key_Down}}, {2, 3}, false, {}, {}},
    {"UpSkipsADisabledRow", row2Disabled, {2, 3}, {{Qt::Key_Up}}, {2, 1}, false, {}, {}},
    {"DownSkipsSeveralDisabledRows",
     rows2To4Disabled,
     {2, 1},
     {{Qt::Key_Down}},
     {2, 5},
     false,
     {},
     {}},
    {"DownWithOnlyDisabledRowsBelowStays",
     rows2To5Disabled,
     {2, 1},
     {{Qt::Key_Down}},
     {2, 1},
     false,
     {},
     {}},
    {"ControlNoSkipEntersTheDisabledRow",
     row2DisabledNoSkip,
     {2, 1},
     {{Qt::Key_Down}},
     {2, 2},
     false,
     {},
     {}},
    {"SpaceOnReadOnlyBoxDoesNothing",
     readOnlyBox,
     {2, 2},
     {{Qt::Key_Space}},
     {2, 2},
     false,
     {},
     {}},
    {"SpaceOnReadOnlyBoxWithCheckAlwaysActiveToggles",
     readOnlyBoxAlwaysActive,
     {2, 2},
     {{Qt::Key_Space}},
     {2, 2},
     false,
     {},
     {"check 2 2 1"}},
    // Column 1 hidden: the box of real column 3 is shown in display column 2; the event
    // names the real column, and the row is marked modified.
    {"SpaceReportsTheRealColumnAndMarksTheRow",
     boxAfterHiddenColumn,
     {2, 2},
     {{Qt::Key_Space}},
     {2, 2},
     false,
     {},
     {"check 3 2 1"},
     true},
    {"F2StartsEditingWithDblClickOnly", dblClickOnly, {2, 2}, {{Qt::Key_F2}}, {2, 2}, true, {}, {}},
    {"EnterStartsEditingWithDblClickOnly",
     dblClickOnly,
     {2, 2},
     {{Qt::Key_Return}},
     {2, 2},
     true,
     {},
     {}},
    {"TypingStartsEditingWithDblClickOnly",
     dblClickOnly,
     {2, 2},
     {{Qt::Key_unknown, {}, 'y'}, {Qt::Key_Return}},
     {2, 2},
     false,
     {{2, 2, "y"}},
     {},
     true},
    {"ControlF2WithoutEditingStartsNothing",
     [](TExtStringGrid&) {},
     {2, 2},
     {{Qt::Key_F2}, {Qt::Key_unknown, {}, 'y'}},
     {2, 2},
     false,
     {{2, 2, "c22"}},
     {}},
};

class KeyRules : public ::testing::TestWithParam<KeyRuleCase> {};

TEST_P(KeyRules, CellEditorTextsAndEvents)
{
    const KeyRuleCase& c = GetParam();
    RulesGrid f;
    c.setup(*f.grid);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(c.start.X, c.start.Y, true, true);
    for (const Stroke& s : c.strokes) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.grid;
        if (s.text)
            QTest::keyClicks(target, QString(QChar(s.text)));
        else
            QTest::keyClick(target, s.key, s.mods);
        QApplication::processEvents();
    }
    EXPECT_EQ(f.grid->Col(), c.expected.X);
    EXPECT_EQ(f.grid->Row(), c.expected.Y);
    EXPECT_EQ(f.grid->EditorMode(), c.editorOpen);
    for (const CellText& t : c.texts)
        EXPECT_EQ(f.grid->GetCellEx(t.col, t.row), QString::fromLatin1(t.text))
            << "cell " << t.col << "," << t.row;
    EXPECT_EQ(f.events, c.events);
    EXPECT_EQ(f.grid->GetRowModified(c.start.Y), c.rowModified);
}

INSTANTIATE_TEST_SUITE_P(Grid, KeyRules, ::testing::ValuesIn(kKeyCases), test::CaseName());

TEST(KeyRules, AdvanceCallWrapsBeforeTheRightFixedColumn)
{
    RulesGrid f;
    f.grid->SetFixedRightCols(1);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(4, 2, true, true);
    f.grid->AdvanceToNextCell(4, 2, true, false, true);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->Row(), 3);
}

TEST(KeyRules, SwitchingDblClickOnlyOnEndsEditing)
{
    RulesGrid f;
    editing(*f.grid);
    ASSERT_TRUE(f.show());
    f.grid->MoveCurrentCell(2, 2, true, true);
    f.grid->ShowEditor();
    ASSERT_TRUE(f.grid->EditorMode());
    f.grid->MouseActions.SetEditOnDblClickOnly(true);
    EXPECT_FALSE(f.grid->Options().testFlag(goEditing));
    EXPECT_FALSE(f.grid->EditorMode());
}

// Mouse

struct MouseRuleCase {
    const char* name;
    void (*setup)(TExtStringGrid&);
    TGridCoord press;
    QPoint pressOffset;
    TGridCoord release;
    QPoint moveBy;  // a first step from the press before the release; {0, 0}: a plain click
    TGridRect selection;
    std::vector<std::string> events;
    Qt::MouseButton button = Qt::LeftButton;
    bool editorOpen = false;
    bool rowModified = false;      // the pressed row
    QPoint pushedAtPress{-1, -1};  // the fixed cell drawn pushed right after the press
    bool headerEditorOpen = false;
};

void mouseReadOnlyBox(TExtStringGrid& g)
{
    g.AddCheckBox(2, 2, false, false);
    g.SetReadOnly(2, 2, true);
}
void mouseReadOnlyBoxAlwaysActive(TExtStringGrid& g)
{
    mouseReadOnlyBox(g);
    g.ControlLook.CheckAlwaysActive = true;
}
void mouseBoxAfterHiddenColumn(TExtStringGrid& g)
{
    editing(g);
    g.AddCheckBox(3, 2, false, false);
    g.HideColumn(1);
}
void preciseBox(TExtStringGrid& g, int size)
{
    editing(g);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(40);
    g.MouseActions.PreciseCheckBoxCheck = true;
    g.ControlLook.SetCheckSize(size);
    g.AddCheckBox(2, 2, false, false);
}
// Cell (2, 2) right-aligned and 80 px wide, its text "c22" at the right edge.
void preciseBoxRightAligned(TExtStringGrid& g)
{
    preciseBox(g, 15);
    g.SetColWidths(2, 80);
    g.SetAlignments(2, 2, TAlignment::taRightJustify);
}
// Rows 1..3 are a group under the node row 1.
void group(TExtStringGrid& g)
{
    g.AddNode(1, 3);
    g.Grouping.AutoSelectGroup = true;
}
void groupContracted(TExtStringGrid& g)
{
    group(g);
    g.ContractNode(1);
}
// Cell (2, 2) holds an address shown as a link.
void linkCell(TExtStringGrid& g)
{
    editing(g);
    g.URLShow = true;
    g.SetCellEx(2, 2, QStringLiteral("http://gateway.test/status"));
}
void linkCellEditable(TExtStringGrid& g)
{
    linkCell(g);
    g.URLEdit = true;
}
void dragSource(TExtStringGrid& g)
{
    g.SetOptions(g.Options() | goRangeSelect);
    g.DragDropSettings.OleDropSource = true;
}
void dragSourceSelected(TExtStringGrid& g)
{
    dragSource(g);
    g.SetSelection(TGridRect{2, 2, 3, 3});
}
void dragSourceSelectedEditing(TExtStringGrid& g)
{
    dragSourceSelected(g);
    editing(g);
}
// A drag source whose header presses are not the header move's.
void headerDragSource(TExtStringGrid& g)
{
    dragSource(g);
    g.EnhRowColMove = false;
}
void headerDragSourceColSelect(TExtStringGrid& g)
{
    headerDragSource(g);
    g.MouseActions.ColSelect = true;
}
void headerDragSourceAllSelect(TExtStringGrid& g)
{
    headerDragSource(g);
    g.MouseActions.AllSelect = true;
}
void dragSourceColMoving(TExtStringGrid& g)
{
    dragSource(g);
    g.SetOptions(g.Options() | goColMoving);
}
void boxInTheSelection(TExtStringGrid& g)
{
    dragSourceSelected(g);
    g.AddCheckBox(3, 3, false, false);
    g.ControlLook.CheckAlwaysActive = true;
}
void disabledButtonInTheSelection(TExtStringGrid& g)
{
    dragSourceSelected(g);
    g.AddButton(3, 3, 40, 16, QStringLiteral("Go"), haLeft, vaTop);
}
// Without editing the button is drawn disabled unless the look says otherwise.
void buttonInTheSelection(TExtStringGrid& g)
{
    disabledButtonInTheSelection(g);
    g.ControlLook.SetNoDisabledButtonLook(true);
}
void buttonWhileEditing(TExtStringGrid& g)
{
    editing(g);
    g.AddButton(3, 3, 40, 16, QStringLiteral("Go"), haLeft, vaTop);
}
void buttonOnReadOnlyCell(TExtStringGrid& g)
{
    buttonWhileEditing(g);
    g.SetReadOnly(3, 3, true);
}
void boxMarksTheRow(TExtStringGrid& g)
{
    mouseBoxAfterHiddenColumn(g);
    g.ShowModified.Enabled = true;
}
// Header cells drawn as buttons that a left click also edits.
void headerButtonsThatEdit(TExtStringGrid& g)
{
    g.FixedAsButtons = true;
    g.SetOptions(g.Options() | goFixedVertLine | goFixedHorzLine);
    g.MouseActions.FixedRowsEdit = TGridFixedCellEdit::fceLeftClick;
}
void headerButtonsOfADragSource(TExtStringGrid& g)
{
    headerButtonsThatEdit(g);
    headerDragSource(g);
}
// Right to left, 60 px wide columns: a cell's graphic shows mirrored, at the cell's right.
void rightToLeft(TExtStringGrid& g)
{
    g.SetDefaultColWidth(60);
    g.setLayoutDirection(Qt::RightToLeft);
}
// The 15 px box: 2 to 17 px from the left edge, or from the right.
void rightToLeftPreciseBox(TExtStringGrid& g)
{
    preciseBox(g, 15);
    rightToLeft(g);
}
// The button takes 40 of the 60 px: 2 to 42 px from the left edge, or from the right.
void rightToLeftButton(TExtStringGrid& g)
{
    buttonWhileEditing(g);
    rightToLeft(g);
}
void sortable(TExtStringGrid& g)
{
    g.SortSettings.SetShow(true);
    g.InitSortXRef();
}

const MouseRuleCase kMouseCases[] = {
    {"ReadOnlyBoxIgnoresTheClick",
     mouseReadOnlyBox,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"box up 2 2 0"}},
    {"ReadOnlyBoxWithCheckAlwaysActiveToggles",
     mouseReadOnlyBoxAlwaysActive,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 2 2 1", "box up 2 2 1"}},
    {"BoxClickReportsTheRealColumn",
     mouseBoxAfterHiddenColumn,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 3 2 1", "box up 3 2 1"}},
    {"BoxClickMarksTheRowModified",
     boxMarksTheRow,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 3 2 1", "box up 3 2 1"},
     Qt::LeftButton,
     false,
     true},
    // 20 px in is inside a 25 px box and outside a 15 px one.
    {"LargeBoxTakesAClickInsideIt",
     [](TExtStringGrid& g) { preciseBox(g, 25); },
     {2, 2},
     {20, 20},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 2 2 1", "box up 2 2 1"}},
    {"ControlSmallBoxMissesTheSamePoint",
     [](TExtStringGrid& g) { preciseBox(g, 15); },
     {2, 2},
     {20, 20},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"box up 2 2 0"}},
    // Right-aligned, the box stands left of the text: a click on the text misses it (the box
    // used to be drawn and hit over the text at the right edge).
    {"RightAlignedBoxMissesAClickOnTheText",
     preciseBoxRightAligned,
     {2, 2},
     {74, 10},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"box up 2 2 0"}},
    {"RightAlignedBoxTakesAClickLeftOfTheText",
     preciseBoxRightAligned,
     {2, 2},
     {46, 10},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 2 2 1", "box up 2 2 1"}},
    {"ClickOnAGroupHeaderSelectsTheGroup", group, {2, 1}, {5, 5}, {2, 1}, {}, {1, 1, 5, 3}, {}},
    {"ControlWithoutAutoSelectGroupTheCellIsSelected",
     [](TExtStringGrid& g) { g.AddNode(1, 3); },
     {2, 1},
     {5, 5},
     {2, 1},
     {},
     {2, 1, 2, 1},
     {}},
    {"ClickOnAContractedGroupSelectsTheCell",
     groupContracted,
     {2, 1},
     {5, 5},
     {2, 1},
     {},
     {2, 1, 2, 1},
     {}},
    {"ClickInAGroupBelowItsHeaderSelectsTheCell",
     group,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {}},
    {"RightClickOnALinkWithURLEditEditsIt",
     linkCellEditable,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {},
     Qt::RightButton,
     true},
    {"ControlRightClickOnALinkWithoutURLEdit",
     linkCell,
     {2, 2},
     {5, 5},
     {2, 2},
     {},
     {1, 1, 1, 1},
     {},
     Qt::RightButton,
     false},
    {"ControlRightClickOnPlainTextWithURLEdit",
     linkCellEditable,
     {3, 2},
     {5, 5},
     {3, 2},
     {},
     {1, 1, 1, 1},
     {},
     Qt::RightButton,
     false},
    {"DragFromOutsideTheSelectionRangeSelects",
     dragSource,
     {2, 2},
     {5, 5},
     {4, 3},
     {8, 8},
     {2, 2, 4, 3},
     {}},
    // The drag is refused by the form: the press goes on as a range selection from the
    // pressed cell.
    {"RefusedDragFromTheSelectionSelectsFromThePressedCell",
     dragSourceSelected,
     {3, 3},
     {5, 5},
     {4, 4},
     {8, 8},
     {3, 3, 4, 4},
     {"drag 3 3"}},
    {"RefusedDragFromTheCurrentCellSelectsTheRange",
     dragSource,
     {1, 1},
     {5, 5},
     {3, 4},
     {8, 8},
     {1, 1, 3, 4},
     {"drag 1 1"}},
    // What a header press of a drag source is: a drag's only without the header move and
    // without the fixed cells' column and select-all picks.
    {"HeaderPressStartsADragWithoutEnhRowColMove",
     headerDragSource,
     {2, 0},
     {20, 5},
     {2, 0},
     {8, 0},
     {1, 1, 1, 1},
     {"drag 2 0"}},
    {"HeaderPressWithEnhRowColMoveIsNoDrag",
     dragSource,
     {2, 0},
     {20, 5},
     {2, 0},
     {8, 0},
     {1, 1, 1, 1},
     {}},
    {"HeaderPressWithColSelectSelectsTheColumn",
     headerDragSourceColSelect,
     {2, 0},
     {20, 5},
     {2, 0},
     {8, 0},
     {2, 1, 2, 5},
     {}},
    {"HeaderPressWithAllSelectIsNoDrag",
     headerDragSourceAllSelect,
     {2, 0},
     {20, 5},
     {2, 0},
     {8, 0},
     {1, 1, 1, 1},
     {}},
    {"ColumnMoveWithEnhRowColMoveIsNoDrag",
     dragSourceColMoving,
     {2, 0},
     {20, 5},
     {2, 0},
     {8, 0},
     {1, 1, 1, 1},
     {}},
    // A check box or a cell button in the selection acts on its press.
    {"BoxInTheSelectionToggles",
     boxInTheSelection,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {"check 3 3 1", "box up 3 3 1"}},
    {"BoxInTheSelectionIsNoDrag",
     boxInTheSelection,
     {3, 3},
     {5, 5},
     {3, 3},
     {8, 8},
     {3, 3, 3, 3},
     {"check 3 3 1", "box up 3 3 1"}},
    {"ButtonInTheSelectionClicks",
     buttonInTheSelection,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {"button 3 3"}},
    {"DisabledButtonDoesNotClick",
     disabledButtonInTheSelection,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {}},
    {"ButtonClicksWhileEditing",
     buttonWhileEditing,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {"button 3 3"}},
    {"ButtonOnReadOnlyCellDoesNotClick",
     buttonOnReadOnlyCell,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {}},
    {"ClickOnTheSelectionSelectsTheCell",
     dragSourceSelected,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {}},
    {"DragWhileEditingRangeSelects",
     dragSourceSelectedEditing,
     {3, 3},
     {5, 5},
     {4, 4},
     {8, 8},
     {3, 3, 4, 4},
     {}},
    // 3 px along each axis is no drag yet (their sum, 6, used to be one).
    {"ThreePixelsEachWayIsNoDrag",
     dragSourceSelected,
     {3, 3},
     {5, 5},
     {3, 3},
     {3, 3},
     {3, 3, 3, 3},
     {}},
    {"FourPixelsAlongOneAxisIsADrag",
     dragSourceSelected,
     {3, 3},
     {5, 5},
     {3, 3},
     {4, 0},
     {3, 3, 3, 3},
     {"drag 3 3"}},
    // The header that a press arms a drag from shows pushed, as any header button does; the
    // press is the drag's, so it opens no header editor. Released over it, it clicks.
    {"HeaderButtonArmingADragShowsPushedAndOpensNoEditor",
     headerButtonsOfADragSource,
     {2, 0},
     {20, 5},
     {2, 0},
     {},
     {1, 1, 1, 1},
     {"button 2 0"},
     Qt::LeftButton,
     false,
     false,
     {2, 0},
     false},
    {"ControlHeaderButtonWithoutADragSourceOpensTheEditor",
     headerButtonsThatEdit,
     {2, 0},
     {20, 5},
     {2, 0},
     {},
     {1, 1, 1, 1},
     {"button 2 0"},
     Qt::LeftButton,
     false,
     false,
     {2, 0},
     true},
    // Right to left the box is drawn at the cell's right, and is hit there.
    {"RightToLeftBoxTakesAClickAtTheCellsRight",
     rightToLeftPreciseBox,
     {2, 2},
     {50, 10},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"check 2 2 1", "box up 2 2 1"}},
    {"ControlRightToLeftBoxMissesAClickAtTheCellsLeft",
     rightToLeftPreciseBox,
     {2, 2},
     {5, 10},
     {2, 2},
     {},
     {2, 2, 2, 2},
     {"box up 2 2 0"}},
    {"RightToLeftButtonClicksAtTheCellsRight",
     rightToLeftButton,
     {3, 3},
     {50, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {"button 3 3"}},
    {"ControlRightToLeftButtonMissesAtTheCellsLeft",
     rightToLeftButton,
     {3, 3},
     {5, 5},
     {3, 3},
     {},
     {3, 3, 3, 3},
     {}},
    {"HeaderClickSorts", sortable, {2, 0}, {20, 5}, {2, 0}, {}, {1, 1, 1, 1}, {"sort 2"}},
    {"PressElsewhereReleaseOnHeaderDoesNotSort",
     sortable,
     {0, 2},
     {20, 5},
     {2, 0},
     {8, 0},
     {1, 1, 1, 1},
     {}},
};

class MouseRules : public ::testing::TestWithParam<MouseRuleCase> {};

TEST_P(MouseRules, SelectionDragSortAndEvents)
{
    const MouseRuleCase& c = GetParam();
    RulesGrid f;
    c.setup(*f.grid);
    ASSERT_TRUE(f.show());
    const QPoint from = f.at(c.press.X, c.press.Y, c.pressOffset);
    const QPoint to = f.at(c.release.X, c.release.Y, c.pressOffset);
    QWidget* vp = f.vp();
    test::sendMouse(vp, QEvent::MouseButtonPress, from, c.button, c.button);
    EXPECT_EQ(ExtGridTestAccess::pushedFixedCell(*f.grid), c.pushedAtPress);
    if (!c.moveBy.isNull()) {
        test::sendMouse(vp, QEvent::MouseMove, from + c.moveBy, Qt::NoButton, c.button);
        test::sendMouse(vp, QEvent::MouseMove, to, Qt::NoButton, c.button);
    }
    test::sendMouse(vp, QEvent::MouseButtonRelease, to, c.button, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(f.grid->EditorMode(), c.editorOpen);
    const TGridRect s = f.grid->Selection();
    EXPECT_EQ((std::vector<int>{s.Left, s.Top, s.Right, s.Bottom}),
              (std::vector<int>{c.selection.Left, c.selection.Top, c.selection.Right,
                                c.selection.Bottom}));
    EXPECT_EQ(f.events, c.events);
    EXPECT_EQ(f.grid->GetRowModified(c.press.Y), c.rowModified);
    EXPECT_EQ(ExtGridTestAccess::fixedCellEditor(*f.grid) != nullptr, c.headerEditorOpen);
}

INSTANTIATE_TEST_SUITE_P(Grid, MouseRules, ::testing::ValuesIn(kMouseCases), test::CaseName());

TEST(MouseRules, GroupHeaderClickAddsTheGroupToTheRowSelection)
{
    RulesGrid f;
    group(*f.grid);
    f.grid->MouseActions.SetDisjunctRowSelect(true);
    ASSERT_TRUE(f.show());
    QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::NoModifier, f.at(2, 1));
    // The header row's own selection follows the disjunct selection's click rule.
    EXPECT_TRUE(f.grid->GetRowSelect(2));
    EXPECT_TRUE(f.grid->GetRowSelect(3));
    EXPECT_FALSE(f.grid->GetRowSelect(4));
}

// A drag the form allows: both of its events name the real column, which the hidden columns
// tell from the display column, for a drag from the selection and one from a header. A header
// button the press pushed comes back up once the drag is over, unclicked.
struct DragEventCase {
    const char* name;
    void (*setup)(TExtStringGrid&);
    TGridCoord press;  // display cell
    std::vector<std::string> events;
    QPoint pushedAtPress{-1, -1};
};

const DragEventCase kDragEventCases[] = {
    {"FromTheSelection", dragSourceSelected, {2, 2}, {"drag 4 2", "start 4 2"}},
    {"FromAHeader", headerDragSource, {2, 0}, {"drag 4 0", "start 4 0"}},
    {"FromAHeaderButton", headerButtonsOfADragSource, {2, 0}, {"drag 4 0", "start 4 0"}, {2, 0}},
};

class DragEvents : public ::testing::TestWithParam<DragEventCase> {};

TEST_P(DragEvents, BothNameTheRealColumn)
{
    const DragEventCase& c = GetParam();
    RulesGrid f;
    // Display column 2 is real column 3 while column 1 is hidden; with column 3 hidden too it
    // is real column 4.
    f.grid->HideColumn(1);
    f.grid->HideColumn(3);
    c.setup(*f.grid);
    f.grid->OnOleDrag = [&f](QObject*, int r, int col, const QString&, bool& allow) {
        f.events.push_back("drag " + str(col) + " " + str(r));
        allow = true;
    };
    f.grid->OnOleDragStart = [&f](QObject*, int r, int col) {
        f.events.push_back("start " + str(col) + " " + str(r));
    };
    ASSERT_TRUE(f.show());
    const QPoint from = f.at(c.press.X, c.press.Y, {20, 5});
    test::sendMouse(f.vp(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ExtGridTestAccess::pushedFixedCell(*f.grid), c.pushedAtPress);
    test::sendMouse(f.vp(), QEvent::MouseMove, from + QPoint(8, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(ExtGridTestAccess::pushedFixedCell(*f.grid), QPoint(-1, -1));
    test::sendMouse(f.vp(), QEvent::MouseButtonRelease, from + QPoint(8, 0), Qt::LeftButton,
                    Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(f.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Grid, DragEvents, ::testing::ValuesIn(kDragEventCases), test::CaseName());

// A descendant's hooks: F2 and the select-all by mouse with its export notices.
class HookGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    std::vector<std::string> calls;

protected:
    void KeyF2Pressed() override { calls.emplace_back("F2"); }
    // A formula grid: a text starting with "=" switches the cell selector on.
    void CellSelectorEditing(bool Value) override
    {
        if (Value != CellSelectorMode())
            calls.push_back("selector " + str(Value));
        SetCellSelectorMode(Value);
    }
    void CellSelectorClick(int ACol, int ARow) override
    {
        calls.push_back("pick " + str(ACol) + " " + str(ARow));
    }
    void DoSelectAllCells(const TGridRect& r) override
    {
        calls.push_back("select all " + str(r.Left) + " " + str(r.Top) + " " + str(r.Right) + " "
                        + str(r.Bottom));
    }
    void ExportNotification(TGridExportState s, int row) override
    {
        calls.push_back("export " + str(int(s)) + " " + str(row));
    }
};

TEST(InputHooks, F2AndSelectAllReachTheDescendant)
{
    QWidget window;
    auto* g = test::addSmallGrid<HookGrid>(window, 6, 6, {360, 132});
    g->SetOptions(g->Options() | goRangeSelect);
    g->MouseActions.AllSelect = true;
    ASSERT_TRUE(test::showActive(window, *g));
    QTest::keyClick(g, Qt::Key_F2);
    const TRect corner = g->CellRect(0, 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(corner.Left + 5, corner.Top + 5));
    const std::vector<std::string> expected{
        "F2", "export " + str(int(TGridExportState::esExportStart)) + " -1",
        "export " + str(int(TGridExportState::esExportNewRow)) + " 5",
        "export " + str(int(TGridExportState::esExportFail)) + " -1", "select all 1 1 5 5"};
    EXPECT_EQ(g->calls, expected);
    const TGridRect s = g->Selection();
    EXPECT_EQ((std::vector<int>{s.Left, s.Top, s.Right, s.Bottom}), (std::vector<int>{1, 1, 5, 5}));
}

// Typing a formula switches the cell selector on: a click then picks the cell for the formula
// and the editor stays on its own cell. A text that is no formula leaves clicks as they are.
struct SelectorCase {
    const char* name;
    const char* typed;
    std::vector<std::string> calls;
    TGridCoord current;
    bool editorOpen;
};

const SelectorCase kSelectorCases[] = {
    {"FormulaPicksTheClickedCell", "=a", {"selector 1", "pick 4 3"}, {2, 2}, true},
    {"ControlTextClickMovesTheCursor", "ab", {}, {4, 3}, false},
};

class CellSelector : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(CellSelector, FormulaTypingAndClicks)
{
    const SelectorCase& c = GetParam();
    QWidget window;
    auto* g = test::addSmallGrid<HookGrid>(window, 6, 6, {360, 132});
    g->SetOptions(g->Options() | goEditing);
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(2, 2, true, true);
    // The first character opens the editor; the editor hears the keys after it.
    QTest::keyClicks(g, QString(QLatin1Char(c.typed[0])));
    QApplication::processEvents();
    ASSERT_TRUE(g->EditorMode());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed + 1));
    QApplication::processEvents();
    const TRect r = g->CellRect(4, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
    QApplication::processEvents();
    EXPECT_EQ(g->calls, c.calls);
    EXPECT_EQ(g->Col(), c.current.X);
    EXPECT_EQ(g->Row(), c.current.Y);
    EXPECT_EQ(g->EditorMode(), c.editorOpen);
    // The formula is typed on where it was.
    EXPECT_EQ(g->EditorMode() && QApplication::focusWidget() == g->InplaceEditor(), c.editorOpen);
}

INSTANTIATE_TEST_SUITE_P(Grid, CellSelector, ::testing::ValuesIn(kSelectorCases), test::CaseName());

}  // namespace
}  // namespace zfw
