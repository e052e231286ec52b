// The string grid driven as a user would: clicks, double clicks, keys and the wheel on its
// viewport, and the selection calls the rule editors make.
//
// Fixture: a 5 x 6 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px, no frame, no bars), edited in place (goEditing), data check boxes in column
// 2, cell (3, 3) read-only.

#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EsgCombo.h"
#include "grid/edit/GridCombo.h"
#include "grid/paint/CellFont.h"

#include "ExtGridTestAccess.h"
#include "FrameworkGridTestSupport.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"
#include "support/WarningLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class InputGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 132});
        grid->SetOptions(grid->Options() | goEditing);
        for (int c = 0; c < 5; ++c)
            grid->SetCellEx(c, 0, QStringLiteral("H%1").arg(c));
        ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
        grid->SetReadOnly(3, 3, true);
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->OnClickCell = [&](QObject*, int r, int c) { clickCells.push_back({c, r}); };
        grid->OnDblClickCell = [&](QObject*, int r, int c) { dblClickCells.push_back({c, r}); };
        grid->OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
    }
    void TearDown() override { QApplication::setWheelScrollLines(savedWheelLines); }

    QWidget* vp() const { return grid->viewport(); }
    QPoint at(int col, int row) const { return grid->CellRect(col, row).toQRect().center(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }
    void goTo(int col, int row)
    {
        grid->FocusCell(col, row);
        ASSERT_EQ(grid->Col(), col);
        ASSERT_EQ(grid->Row(), row);
    }
    bool checked(int row) { return grid->IsChecked(2, row); }
    void wheel(int delta, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QPointF p = at(1, 2);
        QWheelEvent e(p, vp()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp(), &e);
    }
    // What a window system delivers for a double click: the second press is the double click.
    void doubleClick(QPoint p)
    {
        QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(vp(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, p);
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<TGridCoord> clickCells;
    std::vector<TGridCoord> dblClickCells;
    int mouseDowns = 0;
    const int savedWheelLines = QApplication::wheelScrollLines();
};

// Clicks

struct ClickCase {
    const char* name;
    int col;
    int row;
    int dx;  // from the cell's centre
    bool toggles;
    bool clickCell;
    TGridCoord current;  // afterwards (starting at (1, 1))
};

class InputGridClick : public InputGrid, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(InputGridClick, PressDecidesBetweenToggleAndCellClick)
{
    const ClickCase& c = GetParam();
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(c.col, c.row) + QPoint(c.dx, 0));
    EXPECT_EQ(checked(c.row), c.toggles);
    EXPECT_EQ(mouseDowns, 1);
    if (c.clickCell) {
        ASSERT_EQ(clickCells.size(), 1u);
        EXPECT_EQ(clickCells[0], (TGridCoord{c.col, c.row}));
    } else {
        EXPECT_TRUE(clickCells.empty());
    }
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.current);
    EXPECT_FALSE(grid->EditorMode());
}

const ClickCase kClickCases[] = {
    {"CheckBoxCellCentre", 2, 2, 0, true, false, {2, 2}},
    {"CheckBoxCellNearRightBorder", 2, 3, 25, true, false, {2, 3}},
    {"CheckBoxCellNearLeftBorder", 2, 4, -25, true, false, {2, 4}},
    {"FixedColumnZero", 0, 3, 0, false, true, {1, 1}},
    {"PlainBodyCell", 4, 2, 0, false, true, {4, 2}},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridClick, ::testing::ValuesIn(kClickCases), CaseName());

// A press the form refuses is no press at all: the focus stays where it was, no event fires
// and neither the current cell nor a check box changes. An allowed press then focuses.
TEST_F(InputGrid, RefusedPressLeavesEverythingAlone)
{
    QWidget* field = test::focusNewFieldBeside(*window);
    int enters = 0;
    grid->OnEnter = [&](QObject*) { ++enters; };
    grid->OnCanClickCell = [](QObject*, int, int, bool& allow) { allow = false; };
    for (const QPoint p : {at(4, 3), at(2, 2), at(2, 0)})
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_TRUE(clickCells.empty());
    EXPECT_FALSE(checked(2));
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{1, 1}));

    grid->OnCanClickCell = nullptr;
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(4, 3));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{4, 3}));
    // The other buttons focus the grid as a click does.
    field->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(vp(), Qt::RightButton, Qt::NoModifier, at(4, 3));
    EXPECT_TRUE(grid->hasFocus());
}

// A press anywhere in a merged area makes its base cell current, the cell it reports.
TEST_F(InputGrid, PressInAMergedAreaMakesItsBaseCellCurrent)
{
    grid->OnMouseDown = nullptr;
    ASSERT_TRUE(grid->MergeCells(3, 2, 2, 2));
    // The middle of cell (4, 3) itself: CellRect answers the whole area for a merged cell.
    const QPoint p = grid->geometryModel().CellRect(4, 3).toQRect().center();
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, p);
    ASSERT_EQ(clickCells.size(), 1u);
    EXPECT_EQ(clickCells[0], (TGridCoord{3, 2}));
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{3, 2}));
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 2, 3, 2}));
}

// DirectEdit opens the editor at the press that makes an editable cell current.
TEST_F(InputGrid, DirectEditOpensTheEditorAtThePressOfAnEditableCell)
{
    grid->MouseActions.DirectEdit = true;
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(4, 2));
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{4, 2}));
    EXPECT_TRUE(grid->EditorMode());
    grid->HideInplaceEdit();
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    EXPECT_FALSE(grid->EditorMode()) << "read-only";
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 4));
    EXPECT_FALSE(grid->EditorMode()) << "check box";
    const TRect r = grid->CellRect(4, 3);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 1, r.Top + 10));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_FALSE(grid->EditorMode()) << "a press at the border";
    grid->OnCellChanging = [](QObject*, int, int, int, int, bool& allow) { allow = false; };
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(4, 4));
    EXPECT_FALSE(grid->EditorMode()) << "refused move";
}

// A drop-down button shown at all times opens its list editor at the press on its cell, as
// DirectEdit would; other cells still wait for the second click.
TEST_F(InputGrid, AnAlwaysShownDropDownOpensAtThePress)
{
    grid->ControlLook.SetDropDownAlwaysVisible(true);
    grid->OnGetEditorType = [](QObject*, int c, int, TEditorType& t) {
        if (c == 4)
            t = TEditorType::edComboList;
    };
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 2));
    EXPECT_FALSE(grid->EditorMode());
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(4, 2));
    ASSERT_NE(grid->EditCombo(), nullptr);
    EXPECT_TRUE(grid->EditCombo()->isVisible());
}

// Selecting a row from code makes it current; the row indicator in column 0, which the
// selection does not reach, is repainted with it, at the row left and the row entered.
TEST_F(InputGrid, SelectRowsRepaintsTheRowIndicatorColumn)
{
    QPixmap indicator(8, 8);
    indicator.fill(Qt::red);
    grid->SetRowIndicator(indicator);
    goTo(2, 1);
    QApplication::processEvents();
    struct PaintSpy : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy;
    vp()->installEventFilter(&spy);
    grid->SelectRows(4, 1);
    QApplication::processEvents();
    vp()->removeEventFilter(&spy);
    ASSERT_EQ(grid->Row(), 4);
    for (const int row : {1, 4}) {
        const QRect cell = grid->CellRect(0, row).toQRect();
        EXPECT_EQ(spy.region.intersected(cell), QRegion(cell)) << "row " << row;
    }
}

// Where editing waits for a double click, an always-shown drop-down still opens at the press
// (the press switches editing on for it); a read-only drop-down cell and a plain cell wait.
TEST_F(InputGrid, AnAlwaysShownDropDownOpensAtThePressWhereEditingWaitsForADoubleClick)
{
    grid->ControlLook.SetDropDownAlwaysVisible(true);
    grid->MouseActions.SetEditOnDblClickOnly(true);
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->OnGetEditorType = [](QObject*, int c, int, TEditorType& t) {
        if (c == 3 || c == 4)
            t = TEditorType::edComboList;
    };
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 2));
    EXPECT_FALSE(grid->EditorMode()) << "plain cell";
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    EXPECT_FALSE(grid->EditorMode()) << "read-only";
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(4, 2));
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
    ASSERT_NE(grid->EditCombo(), nullptr);
    EXPECT_TRUE(grid->EditCombo()->isVisible());
}

// Where editing waits for a double click, or a range selection edits only the cell clicked
// twice, the double click on an editable cell switches editing on and opens the editor; a
// read-only cell stays closed.
TEST_F(InputGrid, DoubleClickOpensTheEditorWhereEditingWaitsForIt)
{
    for (const bool dblOnly : {true, false}) {
        SCOPED_TRACE(dblOnly ? "EditOnDblClickOnly" : "RangeSelectAndEdit");
        grid->HideInplaceEdit();
        grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
        grid->MouseActions.SetEditOnDblClickOnly(dblOnly);
        grid->MouseActions.RangeSelectAndEdit = !dblOnly;
        doubleClick(at(3, 3));
        EXPECT_FALSE(grid->EditorMode()) << "read-only";
        doubleClick(at(4, 2));
        EXPECT_TRUE(grid->Options().testFlag(goEditing));
        EXPECT_TRUE(grid->EditorMode());
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{4, 2}));
    }
}

// The row check box of column 0 picks its row and highlights it; unpicking the current row
// hides the selection.
TEST_F(InputGrid, RowCheckBoxPressHighlightsItsRow)
{
    grid->MouseActions.SetHotmailRowSelect(true);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 3));
    EXPECT_TRUE(grid->GetRowSelect(3));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 4, 3}));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 3));
    EXPECT_FALSE(grid->GetRowSelect(3));
    EXPECT_GE(grid->Selection().Top, grid->RowCount()) << "hidden";
}

// A click on a fixed cell is the form's OnClick, unless its release ends a column sizing.
// With column sizing a header press within 4 pixels of a border sizes the column: it is no
// cell click. A press in the header's middle is one.
TEST_F(InputGrid, HeaderPressNearAColumnBorderIsNoCellClick)
{
    grid->SetOptions(grid->Options() | goColSizing);
    const TRect r = grid->CellRect(2, 0);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Right - 3, r.Top + 5));
    QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(r.Left + 2, r.Top + 5));
    EXPECT_TRUE(clickCells.empty());
    QTest::mouseClick(vp(), Qt::LeftButton, {}, at(2, 0));
    EXPECT_EQ(clickCells, (std::vector<TGridCoord>{{2, 0}}));
}

// A press on the fixed column selects its row; with Shift the rows from the previous
// selection's top row.
TEST_F(InputGrid, ShiftPressOnTheFixedColumnSelectsRowsFromThePreviousTop)
{
    grid->MouseActions.RowSelect = true;
    grid->SetOptions(grid->Options() | goRangeSelect);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, at(0, 4));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 4, 4, 4}));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, at(0, 2));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 4}));
}

TEST_F(InputGrid, ClickOnAFixedCellFiresOnClick)
{
    int clicks = 0;
    grid->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 0));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 4));
    EXPECT_EQ(clicks, 2);
    grid->SetOptions(grid->Options() | goColSizing);
    const TRect h = grid->CellRect(3, 0);
    const QPoint border(h.Right - 1, (h.Top + h.Bottom) / 2);
    QTest::mouseMove(vp(), border);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, border);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputGrid, DoubleClickOnCheckBoxTogglesOnceAndReportsNoCell)
{
    int dblClicks = 0;
    grid->OnDblClick = [&](QObject*) { ++dblClicks; };
    doubleClick(at(2, 2));
    EXPECT_TRUE(checked(2));
    EXPECT_EQ(dblClicks, 1);
    EXPECT_TRUE(dblClickCells.empty());
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(InputGrid, DoubleClickOnPlainCellReportsTheCell)
{
    doubleClick(at(4, 3));
    ASSERT_EQ(dblClickCells.size(), 1u);
    EXPECT_EQ(dblClickCells[0], (TGridCoord{4, 3}));
}

TEST_F(InputGrid, HeaderBorderDoubleClickAutoSizesWithoutCellDoubleClick)
{
    grid->SetOptions(grid->Options() | goColSizing);
    grid->SetCellEx(1, 4, QStringLiteral("a text much wider than sixty pixels"));
    std::vector<int> ended;
    grid->OnEndColumnSize = [&](QObject*, int c) { ended.push_back(c); };
    const TRect r = grid->CellRect(1, 0);
    doubleClick(QPoint(r.Right - 1, r.Top + 10));
    const int wanted = QFontMetrics(grid->font())
                           .horizontalAdvance(
                               QStringLiteral("a text much wider than sixty pixels"));
    EXPECT_GE(grid->ColWidths(1), wanted);
    EXPECT_TRUE(dblClickCells.empty());
    EXPECT_EQ(ended.back(), 1);
}

// Right of the last column a double click is one on the last column's header cell.
TEST_F(InputGrid, DoubleClickRightOfTheLastColumnIsOnItsHeader)
{
    grid->SetColWidths(4, 30);
    const TRect r = grid->CellRect(4, 2);
    doubleClick(QPoint(r.Right + 30, r.Top + 5));
    ASSERT_EQ(dblClickCells.size(), 1u);
    EXPECT_EQ(dblClickCells[0], (TGridCoord{4, 0}));
}

// The press chose the option; the double click is the form's OnDblClick and no cell's.
TEST_F(InputGrid, DoubleClickOnARadioCellReportsNoCell)
{
    int dblClicks = 0;
    grid->OnDblClick = [&](QObject*) { ++dblClicks; };
    ASSERT_EQ(grid->AddRadioButton(3, 2, false), QString());
    ASSERT_EQ(grid->AddRadio(1, 3, 0, 0, {QStringLiteral("a"), QStringLiteral("b")}), QString());
    doubleClick(at(3, 2));
    doubleClick(at(1, 3));
    EXPECT_EQ(dblClicks, 2);
    EXPECT_TRUE(dblClickCells.empty());
}

// A double click on a cell's push button or expand button clicks it once, by its first
// press, and is nothing more: no double click for the form, no editor under the button.
TEST_F(InputGrid, DoubleClickOnACellButtonIsNoMoreThanItsClick)
{
    ASSERT_EQ(grid->AddButton(4, 2, 40, 16, QStringLiteral("Go"), haLeft, vaTop), QString());
    ASSERT_EQ(grid->AddExpand(4, 4, 60), QString());
    int dblClicks = 0;
    std::vector<TGridCoord> buttons;
    grid->OnDblClick = [&](QObject*) { ++dblClicks; };
    grid->OnButtonClick = [&](QObject*, int c, int r) { buttons.push_back({c, r}); };
    int expands = 0;
    grid->OnExpandClick = [&](QObject*, int, int, bool) { ++expands; };
    const TRect b = grid->GetCellButtonRect(4, 2);
    const TRect e = grid->GetExpandButtonRect(4, 4);
    ASSERT_FALSE(b.isEmpty());
    ASSERT_FALSE(e.isEmpty());
    doubleClick(b.toQRect().center());
    doubleClick(e.toQRect().center());
    EXPECT_EQ(buttons, std::vector<TGridCoord>{(TGridCoord{4, 2})});
    EXPECT_EQ(expands, 1);
    EXPECT_EQ(dblClicks, 0);
    EXPECT_TRUE(dblClickCells.empty());
    // Where editing waits for a double click, none opens under the button.
    grid->MouseActions.SetEditOnDblClickOnly(true);
    doubleClick(b.toQRect().center());
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_TRUE(dblClickCells.empty());
    // Beside the button the cell is double-clicked as any other.
    doubleClick(QPoint(b.Right + 5, b.Bottom + 2));
    EXPECT_EQ(dblClickCells, std::vector<TGridCoord>{(TGridCoord{4, 2})});
}

// SelectOnRightClick moves to a check box or radio button cell too, but the form hears no
// left click there: that would read as a toggle.
TEST_F(InputGrid, RightClickOnACheckBoxOrRadioCellMovesWithoutALeftClick)
{
    grid->MouseActions.SelectOnRightClick = true;
    ASSERT_EQ(grid->AddRadioButton(3, 2, false), QString());
    std::vector<TMouseButton> downs;
    grid->OnMouseDown = [&](QObject*, TMouseButton b, TShiftState, int, int) {
        downs.push_back(b);
    };
    goTo(1, 1);
    QTest::mouseClick(vp(), Qt::RightButton, Qt::NoModifier, at(2, 3));
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{2, 3}));
    EXPECT_FALSE(checked(3));
    QTest::mouseClick(vp(), Qt::RightButton, Qt::NoModifier, at(3, 2));
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{3, 2}));
    EXPECT_FALSE(grid->IsRadioButtonChecked(3, 2));
    EXPECT_EQ(downs, (std::vector<TMouseButton>{mbRight, mbRight}));
}

// The release tells the form the option its press chose.
TEST_F(InputGrid, ReleaseOnARadioGroupReportsTheOptionChosen)
{
    ASSERT_EQ(grid->AddRadio(3, 2, 1, 0, {QStringLiteral("a"), QStringLiteral("b")}), QString());
    std::vector<int> ups;
    grid->OnRadioMouseUp = [&](QObject*, int c, int r, int idx) {
        EXPECT_EQ((TGridCoord{c, r}), (TGridCoord{3, 2}));
        ups.push_back(idx);
    };
    const TRect r = grid->CellRect(3, 2);
    const int y = (r.Top + r.Bottom) / 2;
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 4, y));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 40, y));
    EXPECT_EQ(ups, (std::vector<int>{0, 1}));
}

struct SizeReleaseCase {
    const char* name;
    int releaseX;  // -1: beyond the viewport's right edge
    bool applied;
};

class InputGridSizeRelease : public InputGrid,
                             public ::testing::WithParamInterface<SizeReleaseCase> {};

TEST_P(InputGridSizeRelease, ColumnSizeAppliesOnlyInsideTheGrid)
{
    const SizeReleaseCase& c = GetParam();
    grid->SetOptions(grid->Options() | goColSizing);
    const TRect r = grid->CellRect(1, 0);
    const QPoint border(r.Right - 1, r.Top + 10);
    const int releaseX = c.releaseX < 0 ? vp()->width() + 20 : c.releaseX;
    std::vector<int> ended;
    grid->OnEndColumnSize = [&](QObject*, int col) { ended.push_back(col); };
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(grid->GridState(), gsColSizing);
    QTest::mouseMove(vp(), QPoint(releaseX, border.y()));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(releaseX, border.y()));
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->ColWidths(1) != 60, c.applied) << grid->ColWidths(1);
    EXPECT_EQ(ended, c.applied ? std::vector<int>{1} : std::vector<int>{});
}

const SizeReleaseCase kSizeReleaseCases[] = {
    {"InsideIsApplied", 150, true},
    {"BeyondTheRightEdgeIsCancelled", -1, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridSizeRelease, ::testing::ValuesIn(kSizeReleaseCases),
                         CaseName());

// A row's border dragged below the grid keeps the row's height, as a column dragged out does.
TEST_F(InputGrid, RowSizeReleasedBelowTheGridIsCancelled)
{
    grid->SetOptions(grid->Options() | goRowSizing);
    const TRect r = grid->CellRect(0, 2);
    const QPoint border(r.Left + 10, r.Bottom - 1);
    const QPoint below(border.x(), vp()->height() + 20);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(grid->GridState(), gsRowSizing);
    QTest::mouseMove(vp(), below);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->RowHeights(2), 22);
}

struct RightClickCase {
    const char* name;
    bool selectOnRightClick;
    QPoint point;  // {-1, -1}: right of the cells; else a cell
    TGridCoord reported;
    TGridCoord current;
};

class InputGridRightClick : public InputGrid,
                            public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(InputGridRightClick, ReportsTheCellAndMovesOnlyWhenAsked)
{
    const RightClickCase& c = GetParam();
    grid->MouseActions.SelectOnRightClick = c.selectOnRightClick;
    std::vector<TGridCoord> reported;
    grid->OnRightClickCell = [&](QObject*, int r, int col) { reported.push_back({col, r}); };
    if (c.point.x() < 0)
        grid->SetColWidths(4, 30);  // room right of the last column
    const QPoint p = c.point.x() < 0 ? QPoint(vp()->width() - 2, at(1, 3).y())
                                     : at(c.point.x(), c.point.y());
    QTest::mouseClick(vp(), Qt::RightButton, Qt::NoModifier, p);
    EXPECT_EQ(reported, std::vector<TGridCoord>{c.reported});
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.current);
    EXPECT_FALSE(checked(3));
}

const RightClickCase kRightClickCases[] = {
    {"SelectsWhenAsked", true, {4, 3}, {4, 3}, {4, 3}},
    {"LeavesTheCursorOtherwise", false, {4, 3}, {4, 3}, {1, 1}},
    {"NeverTogglesACheckBox", true, {2, 3}, {2, 3}, {2, 3}},
    {"OutsideTheCells", true, {-1, -1}, {-1, 3}, {1, 1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridRightClick, ::testing::ValuesIn(kRightClickCases),
                         CaseName());

// Keys

TEST_F(InputGrid, EnterOnReadOnlyCellIsSwallowedButReported)
{
    goTo(3, 3);
    std::vector<int> downs;
    std::vector<char16_t> presses;
    grid->OnKeyDown = [&](QObject*, int& k, TShiftState) { downs.push_back(k); };
    grid->OnKeyPress = [&](QObject*, char16_t& k) { presses.push_back(k); };
    key(Qt::Key_Return);
    EXPECT_EQ(downs, std::vector<int>{VK_RETURN});
    EXPECT_EQ(presses, std::vector<char16_t>{u'\r'});
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{3, 3}));
}

struct CheckKeyCase {
    const char* name;
    Qt::Key key;
    bool toggles;
};

class InputGridCheckKey : public InputGrid, public ::testing::WithParamInterface<CheckKeyCase> {};

TEST_P(InputGridCheckKey, OnlySpaceTogglesADataCheckBox)
{
    const CheckKeyCase& c = GetParam();
    goTo(2, 2);
    std::vector<bool> reported;
    grid->OnCheckBoxClick = [&](QObject*, int, int, bool s) { reported.push_back(s); };
    key(c.key);
    EXPECT_EQ(checked(2), c.toggles);
    EXPECT_EQ(grid->GetCellEx(2, 2), c.toggles ? grid->CheckTrue : grid->CheckFalse);
    EXPECT_EQ(reported, c.toggles ? std::vector<bool>{true} : std::vector<bool>{});
    if (c.key == Qt::Key_Space) {
        EXPECT_FALSE(grid->EditorMode());
    }
}

const CheckKeyCase kCheckKeyCases[] = {
    {"Space", Qt::Key_Space, true},
    {"Enter", Qt::Key_Return, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridCheckKey, ::testing::ValuesIn(kCheckKeyCases), CaseName());

TEST_F(InputGrid, TypedCharacterOpensTheEditorOnlyOnAnEditableCell)
{
    goTo(3, 3);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(grid->EditorMode());
    goTo(4, 3);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_TRUE(grid->EditorMode());
}

TEST_F(InputGrid, HomeLandsOnTheFirstColumnThatTakesTheCursor)
{
    grid->OnIsFixedCell = [](QObject*, int, int c, bool& fixed) { fixed = fixed || c == 1; };
    goTo(4, 2);
    key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    key(Qt::Key_End);
    EXPECT_EQ(grid->Col(), 4);
}

TEST_F(InputGrid, CtrlASelectsTheBodyAndTogglesNoBox)
{
    goTo(2, 2);
    std::vector<TGridRect> changes;
    grid->OnSelectionChanged = [&](QObject*, int l, int t, int r, int b) {
        changes.push_back({l, t, r, b});
    };
    key(Qt::Key_A, Qt::ControlModifier);
    const TGridRect body{1, 1, 4, 5};
    EXPECT_EQ(grid->Selection(), body);
    for (int r = 1; r < 6; ++r)
        EXPECT_FALSE(checked(r)) << r;
    EXPECT_FALSE(grid->EditorMode());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), body);
}

struct TabCase {
    const char* name;
    TGridCoord from;
    bool backward;
    TGridCoord to;
};

class InputGridTab : public InputGrid, public ::testing::WithParamInterface<TabCase> {};

TEST_P(InputGridTab, TabWalksRowWiseOverCellsThatTakeTheCursor)
{
    const TabCase& c = GetParam();
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation.AdvanceAutoEdit = false;
    goTo(c.from.X, c.from.Y);
    key(c.backward ? Qt::Key_Backtab : Qt::Key_Tab,
        c.backward ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.to);
}

TEST_F(InputGrid, TabConsumedByTheFormLeavesTheCursor)
{
    grid->SetOptions(grid->Options() | goTabs);
    grid->OnKeyDown = [](QObject*, int& k, TShiftState) {
        if (k == VK_TAB)
            k = 0;
    };
    goTo(1, 2);
    key(Qt::Key_Tab);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{1, 2}));
}

TEST_F(InputGrid, FormChoosesThePointerOverACell)
{
    grid->OnGetCellCursor = [](QObject*, int c, int, int, int, Qt::CursorShape& shape) {
        shape = c == 4 ? Qt::PointingHandCursor : Qt::ArrowCursor;
    };
    QTest::mouseMove(vp(), at(4, 3));
    EXPECT_EQ(vp()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(vp(), at(3, 3));
    EXPECT_EQ(vp()->cursor().shape(), Qt::ArrowCursor);
}

const TabCase kTabCases[] = {
    {"AlongTheRow", {1, 2}, false, {2, 2}},
    {"WrapsToTheNextRow", {4, 2}, false, {1, 3}},
    {"SkipsTheReadOnlyCell", {2, 3}, false, {4, 3}},
    {"WrapsFromTheLastCellToTheFirst", {4, 5}, false, {1, 1}},
    {"BackwardWrapsToThePreviousRow", {1, 3}, true, {4, 2}},
    {"BackwardFromTheFirstCellToTheLast", {1, 1}, true, {4, 5}},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridTab, ::testing::ValuesIn(kTabCases), CaseName());

TEST_F(InputGrid, EnterAdvanceWithoutAnyEditableCellStaysPut)
{
    grid->OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    goTo(2, 2);
    grid->AdvanceToNextCell(2, 2, true, true, true);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{2, 2}));
    grid->AdvanceToNextCell(2, 2, true, true, false);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{2, 2}));
}

TEST_F(InputGrid, EnterAdvanceStepsOverTheReadOnlyCell)
{
    goTo(2, 3);
    grid->AdvanceToNextCell(2, 3, true, false, true);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{4, 3}));
}

// Selecting and editing at once, an advance turns editing on for the cell it reaches.
// Enter on a check box advances with AdvanceOnEnter (the box stays as it was) and stays put
// without it; the form hears the Enter either way.
TEST_F(InputGrid, EnterOnACheckBoxAdvancesWithAdvanceOnEnter)
{
    for (const bool advance : {false, true}) {
        SCOPED_TRACE(advance);
        grid->Navigation.AdvanceOnEnter = advance;
        int enters = 0;
        grid->OnKeyPress = [&](QObject*, char16_t& k) { enters += k == 13 ? 1 : 0; };
        goTo(2, 2);
        key(Qt::Key_Return);
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{advance ? 3 : 2, 2}));
        bool checked = true;
        grid->GetCheckBoxState(2, 2, checked);
        EXPECT_FALSE(checked);
        EXPECT_EQ(enters, 1);
    }
}

// An advance that opens the editor on the cell it reaches does so only after an edit in which
// the user typed: one that left a list, a check box or a button stops on the cell reached.
TEST_F(InputGrid, EnterAdvanceOpensTheEditorOnlyAfterATypingEditor)
{
    const std::pair<TEditorType, bool> cases[] = {
        {TEditorType::edNormal, true},        {TEditorType::edFloat, true},
        {TEditorType::edPassword, true},      {TEditorType::edComboList, false},
        {TEditorType::edDataCheckBox, false}, {TEditorType::edButton, false},
    };
    for (const auto& [type, opens] : cases) {
        SCOPED_TRACE(int(type));
        grid->OnGetEditorType = [started = type](QObject*, int c, int, TEditorType& e) {
            if (c == 3)
                e = started;
        };
        goTo(3, 4);
        grid->AdvanceToNextCell(3, 4, true, true, true);
        ASSERT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{4, 4}));
        EXPECT_EQ(grid->EditorMode(), opens);
        grid->HideInplaceEdit();
    }
}

TEST(InputGridAdvance, WithRangeSelectAndEditTurnsEditingOn)
{
    QWidget window;
    auto* grid = test::addSmallGrid<TExtStringGrid>(window, 5, 6, {300, 132});
    grid->Loaded();
    ASSERT_TRUE(test::showActive(window, *grid));
    grid->MouseActions.RangeSelectAndEdit = true;
    grid->MoveCurrentCell(1, 2, true, true);
    ASSERT_FALSE(grid->Options().testFlag(goEditing));
    grid->AdvanceToNextCell(1, 2, true, false, true);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), (TGridCoord{2, 2}));
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
}

// Advance events

// What the form hears during one Enter advance, in order. Cells are (col, row).
struct AdvanceCase {
    const char* name;
    TGridCoord from;
    bool skipReadOnly;
    TGridCoord redirect;  // {-1, -1}: OnAutoAdvance keeps the target
    bool advanceAllows;
    bool changingAllows;
    std::vector<std::string> events;
    TGridCoord to;
};

class InputGridAdvance : public InputGrid, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(InputGridAdvance, EventsInOrderAndTheCellReached)
{
    const AdvanceCase& c = GetParam();
    grid->Navigation.AdvanceSkipReadOnlyCells = c.skipReadOnly;
    goTo(c.from.X, c.from.Y);
    std::vector<std::string> events;
    auto cell = [](int col, int row) { return std::to_string(col) + "," + std::to_string(row); };
    grid->OnAutoAdvance = [&](QObject*, int oldRow, int oldCol, int& newRow, int& newCol,
                              bool& allow) {
        events.push_back("advance " + cell(oldCol, oldRow) + ">" + cell(newCol, newRow));
        if (c.redirect.X >= 0) {
            newCol = c.redirect.X;
            newRow = c.redirect.Y;
        }
        allow = c.advanceAllows;
    };
    grid->OnCellChanging = [&](QObject*, int oldRow, int oldCol, int newRow, int newCol,
                               bool& allow) {
        events.push_back("changing " + cell(oldCol, oldRow) + ">" + cell(newCol, newRow));
        allow = c.changingAllows;
    };
    grid->OnSelectCell = [&](QObject*, int col, int row, bool&) {
        events.push_back("select " + cell(col, row));
    };
    grid->AdvanceToNextCell(c.from.X, c.from.Y, true, false, true);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.to);
}

const AdvanceCase kAdvanceCases[] = {
    {"NextColumn",
     {3, 2},
     true,
     {-1, -1},
     true,
     true,
     {"advance 3,2>4,2", "changing 3,2>4,2", "select 4,2"},
     {4, 2}},
    {"WrapsToTheNextRow",
     {4, 2},
     true,
     {-1, -1},
     true,
     true,
     {"advance 4,2>1,3", "changing 4,2>1,3", "select 1,3"},
     {1, 3}},
    {"SkippedReadOnlyCellIsNeverOffered",
     {2, 3},
     true,
     {-1, -1},
     true,
     true,
     {"advance 2,3>4,3", "changing 2,3>4,3", "select 4,3"},
     {4, 3}},
    {"RedirectedByTheForm",
     {3, 2},
     true,
     {1, 5},
     true,
     true,
     {"advance 3,2>4,2", "changing 3,2>1,5", "select 1,5"},
     {1, 5}},
    {"RefusedByAutoAdvance",
     {3, 2},
     true,
     {-1, -1},
     false,
     true,
     {"advance 3,2>4,2", "select 3,2"},
     {3, 2}},
    {"RefusedByCellChanging",
     {3, 2},
     true,
     {-1, -1},
     true,
     false,
     {"advance 3,2>4,2", "changing 3,2>4,2", "select 3,2"},
     {3, 2}},
    {"RedirectIntoTheFixedRowRefused",
     {3, 2},
     true,
     {2, 0},
     true,
     true,
     {"advance 3,2>4,2", "select 3,2"},
     {3, 2}},
    {"RedirectBeyondTheGridRefused",
     {3, 2},
     true,
     {9, 40},
     true,
     true,
     {"advance 3,2>4,2", "select 3,2"},
     {3, 2}},
    {"ReadOnlyTargetNotSkippedIsEnteredByAPlainMove",
     {2, 3},
     false,
     {-1, -1},
     true,
     true,
     {"changing 2,3>3,3", "select 3,3"},
     {3, 3}},
    {"ReadOnlyTargetNotSkippedRefusedByCellChanging",
     {2, 3},
     false,
     {-1, -1},
     true,
     false,
     {"changing 2,3>3,3"},
     {2, 3}},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridAdvance, ::testing::ValuesIn(kAdvanceCases), CaseName());

// Where an Enter advance goes at the ends of the normal cells (columns 1..4, rows 1..5), for
// each direction, forward and backward, with and without looping.
struct AdvanceEndCase {
    const char* name;
    TAdvanceDirection direction;
    bool loop;
    bool forward;
    TGridCoord from;
    TGridCoord to;
};

class InputGridAdvanceEnd : public InputGrid,
                            public ::testing::WithParamInterface<AdvanceEndCase> {};

TEST_P(InputGridAdvanceEnd, ReachesTheCell)
{
    const AdvanceEndCase& c = GetParam();
    grid->Navigation.SetAdvanceDirection(c.direction);
    grid->Navigation.AdvanceOnEnterLoop = c.loop;
    goTo(c.from.X, c.from.Y);
    grid->AdvanceToNextCell(c.from.X, c.from.Y, true, false, c.forward);
    EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.to);
}

// A merged area is gone over: the advance never stops on a cell the area covers.
TEST_F(InputGrid, EnterAdvanceGoesOverAMergedArea)
{
    ASSERT_TRUE(grid->MergeCells(3, 2, 2, 1));
    ASSERT_TRUE(grid->MergeCells(1, 3, 1, 2));
    const struct {
        TAdvanceDirection direction;
        bool forward;
        TGridCoord from;
        TGridCoord to;
    } cases[] = {
        {TAdvanceDirection::adLeftRight, true, {3, 2}, {1, 3}},
        {TAdvanceDirection::adLeftRight, false, {1, 3}, {3, 2}},
        {TAdvanceDirection::adTopBottom, true, {1, 3}, {1, 5}},
        {TAdvanceDirection::adTopBottom, false, {1, 5}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.X << "," << c.from.Y << " " << c.forward);
        grid->Navigation.SetAdvanceDirection(c.direction);
        goTo(c.from.X, c.from.Y);
        grid->AdvanceToNextCell(c.from.X, c.from.Y, true, false, c.forward);
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.to);
    }
}

using enum TAdvanceDirection;
const AdvanceEndCase kAdvanceEndCases[] = {
    {"RowWiseLoopsToTheFirstRow", adLeftRight, true, true, {4, 5}, {1, 1}},
    {"RowWiseStopsAtTheEndWithoutLoop", adLeftRight, false, true, {4, 5}, {4, 5}},
    {"RowWiseBackwardGoesToTheLastRowWithoutLoop", adLeftRight, false, false, {1, 1}, {4, 5}},
    {"InRowLoopsToTheFirstColumn", adLeftRightInRow, true, true, {4, 2}, {1, 2}},
    {"InRowStopsAtTheEndWithoutLoop", adLeftRightInRow, false, true, {4, 2}, {4, 2}},
    {"InRowBackwardStays", adLeftRightInRow, true, false, {4, 2}, {4, 2}},
    {"ColumnWiseGoesToTheNextColumn", adTopBottom, false, true, {1, 5}, {2, 1}},
    {"ColumnWiseWrapsToTheFirstCellWithoutLoop", adTopBottom, false, true, {4, 5}, {1, 1}},
    {"ColumnWiseBackwardGoesToTheLastCellWithoutLoop", adTopBottom, false, false, {1, 1}, {4, 5}},
    {"InColumnWrapsToTheFirstRowWithoutLoop", adTopBottomInCol, false, true, {4, 5}, {4, 1}},
    {"InColumnBackwardStays", adTopBottomInCol, true, false, {4, 3}, {4, 3}},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridAdvanceEnd, ::testing::ValuesIn(kAdvanceEndCases),
                         CaseName());

// Wheel

struct WheelCase {
    const char* name;
    int lines;  // the system's wheel lines
    int startRow;
    int delta;  // eighths of a degree; 120 is one notch, negative towards the user
    int row;
};

class InputGridWheel : public InputGrid, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(InputGridWheel, OneNotchMovesTheSystemsLinesWithinTheRows)
{
    const WheelCase& c = GetParam();
    QApplication::setWheelScrollLines(c.lines);
    goTo(1, c.startRow);
    wheel(c.delta);
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_EQ(grid->Col(), 1);
}

const WheelCase kWheelCases[] = {
    {"DownThreeLines", 3, 1, -120, 4},
    {"DownClampedAtTheLastRow", 3, 4, -120, 5},
    {"UpClampedAtTheFirstNormalRow", 3, 2, 120, 1},
    {"OneLine", 1, 2, -120, 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridWheel, ::testing::ValuesIn(kWheelCases), CaseName());

TEST_F(InputGrid, WheelSwallowedWhenDisabled)
{
    grid->EnableWheel = false;
    goTo(1, 2);
    wheel(-120);
    EXPECT_EQ(grid->Row(), 2);
}

// Rows picked one by one are dropped by every notch that moves the selection, the one at the
// last row that cannot move on included.
TEST_F(InputGrid, WheelDropsThePickedRowsAlsoAtTheLastRow)
{
    QApplication::setWheelScrollLines(1);
    grid->MouseActions.SetDisjunctRowSelect(true);
    for (const int start : {2, 5}) {
        SCOPED_TRACE(start);
        goTo(1, start);
        grid->SetRowSelect(3, true);
        ASSERT_TRUE(grid->GetRowSelect(3));
        wheel(-120);
        EXPECT_EQ(grid->Row(), std::min(start + 1, 5));
        EXPECT_FALSE(grid->GetRowSelect(3));
    }
}

// A notch tells the form of the selection it moved, once; the wheel's own events fire for a
// grid given a step of its own or picking rows, each with the notch's direction.
TEST_F(InputGrid, WheelTellsTheSelectionAndItsOwnEvents)
{
    QApplication::setWheelScrollLines(1);
    std::vector<std::string> heard;
    grid->OnSelectionChanged = [&](QObject*, int, int t, int, int) {
        heard.push_back("selection " + std::to_string(t));
    };
    grid->OnMouseWheelDown = [&](QObject*, TShiftState, QPoint, bool&) { heard.push_back("down"); };
    grid->OnMouseWheelUp = [&](QObject*, TShiftState, QPoint, bool&) { heard.push_back("up"); };
    const struct {
        int increment;
        bool disjunct;
        std::vector<std::string> heard;
    } kCases[] = {
        {0, false, {"selection 3", "selection 2"}},
        {1, false, {"down", "selection 3", "up", "selection 2"}},
        {0, true, {"down", "selection 3", "up", "selection 2"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.increment << " " << c.disjunct);
        grid->MouseActions.WheelIncrement = c.increment;
        grid->MouseActions.SetDisjunctRowSelect(c.disjunct);
        goTo(1, 2);
        heard.clear();
        wheel(-120);
        wheel(120);
        EXPECT_EQ(heard, c.heard);
    }
}

// A refused target row: the cursor goes half the way, and one more row shows above it as long
// as the current row stays in sight.
TEST_F(InputGrid, WheelToARefusedRowGoesHalfTheWay)
{
    QApplication::setWheelScrollLines(3);
    grid->SetRowCount(30);
    grid->OnSelectCell = [](QObject*, int, int r, bool& can) { can = r != 7 && r != 13; };
    goTo(1, 10);
    grid->SetTopRow(6);
    const int visible = grid->VisibleRowCount();
    // Up: 10 - 3 = 7 is refused, 10 - 1.5 rounds to even, 8; the top row 6 less one.
    wheel(120);
    EXPECT_EQ(grid->Row(), 8);
    EXPECT_EQ(grid->TopRow(), 5);
    // Down from 10: 13 is refused, 12 is reached at the bottom of the view, which stays.
    goTo(1, 10);
    grid->SetTopRow(6);
    wheel(-120);
    EXPECT_EQ(grid->Row(), 12);
    EXPECT_EQ(grid->TopRow(), 12 - visible + 1);
}

// A row-select grid scrolled sideways: the wheel moves the row; with KeepHorizScroll the
// columns stay where the user scrolled them, without it they come back to the current cell.
TEST_F(InputGrid, WheelInRowSelectKeepsTheColumnsWithKeepHorizScroll)
{
    QApplication::setWheelScrollLines(1);
    grid->SetColCount(10);
    grid->SetOptions(grid->Options() | goRowSelect);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "follow");
        grid->Navigation.KeepHorizScroll = keep;
        goTo(1, 2);
        grid->SetLeftCol(4);
        ASSERT_EQ(grid->LeftCol(), 4);
        wheel(-120);
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->LeftCol(), keep ? 4 : 1);
    }
}

TEST_F(InputGrid, ZoomStaysWithinTenSteps)
{
    for (int i = 0; i < 12; ++i)
        grid->Zoom(1);
    EXPECT_EQ(ExtGridTestAccess::zoomFactor(*grid), 10);
    EXPECT_EQ(grid->ColWidths(1), 70);
    EXPECT_EQ(grid->RowHeights(1), 32);
    for (int i = 0; i < 25; ++i)
        grid->Zoom(-1);
    EXPECT_EQ(ExtGridTestAccess::zoomFactor(*grid), -10);
    EXPECT_EQ(grid->ColWidths(1), 50);
}

TEST_F(InputGrid, CtrlWheelZoomsByTheWheelLinesThenFitsTheCells)
{
    QApplication::setWheelScrollLines(2);
    const QString wide = QStringLiteral("a text wider than sixty pixels");
    grid->SetCellEx(1, 2, wide);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(ExtGridTestAccess::zoomFactor(*grid), 2);
    // Every cell is measured, headers included, in the font it is painted with, the zoom's
    // points added: the column takes its widest text, the text offset and 4 pixels; a row is
    // at least as high as the zoom made it and as its zoomed text needs.
    QFont zoomed = grid->font();
    ApplyZoom(2, grid->logicalDpiY(), zoomed);
    const int zoomedWidth = QFontMetrics(zoomed).horizontalAdvance(wide);
    EXPECT_GT(zoomedWidth, QFontMetrics(grid->font()).horizontalAdvance(wide));
    EXPECT_EQ(grid->ColWidths(1), zoomedWidth + grid->XYOffset.x() + 4);
    const int zoomedRow = grid->RowHeights(2);
    EXPECT_GE(zoomedRow, 24);
    EXPECT_GE(zoomedRow, QFontMetrics(zoomed).height() + grid->XYOffset.y() + 4);
    // Back again: the zoom narrows and lowers, the fit sets the column to its text in the
    // grid's font; rows only grow in the fit, so the row keeps what the zoom left, which
    // still holds its text and its check box.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ExtGridTestAccess::zoomFactor(*grid), 0);
    const int textWidth = QFontMetrics(grid->font()).horizontalAdvance(wide);
    EXPECT_EQ(grid->ColWidths(1), textWidth + grid->XYOffset.x() + 4);
    EXPECT_EQ(grid->RowHeights(2), zoomedRow - 2);
    EXPECT_GE(grid->RowHeights(2), QFontMetrics(grid->font()).height() + grid->XYOffset.y() + 4);
}

// An open drop-down while scrolling

enum class ScrollBy { Bar, Wheel, Key, NoScroll };

struct DropDownCase {
    const char* name;
    ScrollBy by;
    bool closes;
};

class InputGridDropDown : public InputGrid, public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(InputGridDropDown, ScrollingClosesTheOpenList)
{
    const DropDownCase& c = GetParam();
    QApplication::setWheelScrollLines(3);
    grid->SetRowCount(30);
    grid->SetScrollBars(ssVertical);
    goTo(1, grid->TopRow() + grid->VisibleRowCount() - 1);
    const int topRow = grid->TopRow();
    auto* combo = new TEsgComboBox(vp());
    combo->setItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    combo->setGeometry(grid->CellRect(2, 2).toQRect());
    combo->show();
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    switch (c.by) {
    case ScrollBy::Bar:
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    // Qt hands an open list's owner no wheel events of other widgets, so the grid's wheel
    // step is driven directly, as it is for the scroll a form or a partner grid asks for.
    case ScrollBy::Wheel: grid->WMMouseWheel(TShiftState(), -1, at(1, 2)); break;
    case ScrollBy::Key: key(Qt::Key_Down); break;
    case ScrollBy::NoScroll: key(Qt::Key_Right); break;
    }
    EXPECT_EQ(grid->TopRow() != topRow, c.closes);
    EXPECT_EQ(combo->view()->isVisible(), !c.closes);
    EXPECT_EQ(combo->droppedDown(), !c.closes);
}

const DropDownCase kDropDownCases[] = {
    {"ScrollBar", ScrollBy::Bar, true},
    {"Wheel", ScrollBy::Wheel, true},
    {"DownKeyPastTheLastVisibleRow", ScrollBy::Key, true},
    {"MoveWithoutScrollingKeepsItOpen", ScrollBy::NoScroll, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridDropDown, ::testing::ValuesIn(kDropDownCases), CaseName());

// Selection

TEST_F(InputGrid, SelectRowsHighlightsOneRowAcrossTheNormalColumns)
{
    grid->SelectRows(3, 1);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 4, 3}));
    EXPECT_TRUE(grid->IsSelected(2, 3));
    EXPECT_FALSE(grid->IsSelected(0, 3));
    grid->SelectRows(5, 3);  // cut at the last row
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 5, 4, 5}));
}

struct BadSelectRowsCase {
    const char* name;
    int row;
    int count;
};

class InputGridBadSelectRows : public InputGrid,
                               public ::testing::WithParamInterface<BadSelectRowsCase> {};

TEST_P(InputGridBadSelectRows, LeavesTheSelectionAlone)
{
    const BadSelectRowsCase& c = GetParam();
    grid->SelectRows(2, 1);
    grid->SelectRows(c.row, c.count);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 2}));
}

const BadSelectRowsCase kBadSelectRowsCases[] = {
    {"NegativeRow", -1, 1}, {"FixedRow", 0, 1},       {"PastTheLastRow", 6, 1},
    {"NoRows", 3, 0},       {"NegativeCount", 3, -2},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridBadSelectRows, ::testing::ValuesIn(kBadSelectRowsCases),
                         CaseName());

TEST_F(InputGrid, NegativeRowIsNeverSelectedNorGrowsTheRowList)
{
    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->MouseActions.RowSelectPersistent = true;
    grid->SetRowSelect(3, true);
    EXPECT_FALSE(grid->GetRowSelect(-1));
    EXPECT_FALSE(grid->GetRowSelect(-70000));
    grid->SetRowSelect(-2, true);
    grid->SetRowSelect(1 << 30, true);
    EXPECT_EQ(grid->RowSelectCount(), 1);
    EXPECT_EQ(grid->SelectedRowCount(), 1);
    EXPECT_EQ(grid->SelectedRow(0), 3);
}

using test::WarningLog;

// A caller reading or writing the pick of a row or column the grid has not gets the grid's
// error texts; a read of a row outside used to answer False without a word.
TEST_F(InputGrid, PicksOutsideTheGridAreReportedInTheGridsWords)
{
    grid->MouseActions.SetDisjunctRowSelect(true);
    const WarningLog log;
    EXPECT_FALSE(grid->GetRowSelect(6));
    EXPECT_FALSE(grid->GetRowSelect(-1));
    grid->SetRowSelect(6, true);
    EXPECT_FALSE(grid->GetColSelect(5));
    grid->SetColSelect(-1, true);
    EXPECT_EQ(WarningLog::messages(),
              (QStringList{"Invalid row 6 accessed", "Invalid row -1 accessed",
                           "Invalid row accessed", "Invalid column accessed",
                           "Invalid column accessed"}));
    // Rows kept by real row are read beyond the shown ones without a word.
    WarningLog::messages().clear();
    grid->MouseActions.RowSelectPersistent = true;
    EXPECT_FALSE(grid->GetRowSelect(6));
    EXPECT_FALSE(grid->GetRowSelect(-1));
    EXPECT_TRUE(WarningLog::messages().isEmpty());
}

TEST_F(InputGrid, SelectionMadeFromTheBottomRightReportsItsCells)
{
    grid->SelectCells(4, 4, 2, 2);
    EXPECT_TRUE(grid->IsSelected(3, 3));
    EXPECT_TRUE(grid->IsSelected(4, 4));
    EXPECT_TRUE(grid->GetSelectedCells(2, 2));
    EXPECT_FALSE(grid->IsSelected(1, 3));
}

TEST_F(InputGrid, DisjunctCellsKeepRowsBeyondSixteenBits)
{
    grid->MouseActions.SetDisjunctCellSelect(true);
    grid->SetSelectedCells(3, 70000, true);
    grid->SetSelectedCells(3, 4464, true);  // 70000 - 65536: the two collide when packed
    EXPECT_EQ(grid->SelectedCellsCount(), 2);
    EXPECT_EQ(grid->SelectedCell(0), (TGridCoord{3, 70000}));
    EXPECT_EQ(grid->SelectedCell(1), (TGridCoord{3, 4464}));
    EXPECT_EQ(grid->SelectedCell(2), (TGridCoord{-1, -1}));
}

TEST_F(InputGrid, ShiftClickTwiceListsTheCellOnceSoCtrlClickRemovesIt)
{
    grid->MouseActions.SetDisjunctCellSelect(true);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 2));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, at(3, 4));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, at(3, 4));
    EXPECT_TRUE(grid->GetSelectedCells(3, 4));
    EXPECT_EQ(grid->SelectedCellsCount(), 9);  // the range (1, 2) .. (3, 4), each cell once
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ControlModifier, at(3, 4));
    EXPECT_FALSE(grid->GetSelectedCells(3, 4));
    EXPECT_FALSE(grid->IsSelected(3, 4));
}

// The disjunct cell list after (1, 2) and (4, 4) were picked with Ctrl and one more click on
// a cell of column 1, 3 or 4.
struct DisjunctClickCase {
    const char* name;
    TGridCoord click;
    Qt::KeyboardModifiers modifiers;
    bool refused;  // OnSelectCell refuses the clicked cell
    std::vector<TGridCoord> listed;
};

class DisjunctClick : public InputGrid, public ::testing::WithParamInterface<DisjunctClickCase> {};

TEST_P(DisjunctClick, TheReleaseSetsTheList)
{
    const DisjunctClickCase& c = GetParam();
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->MouseActions.SetDisjunctCellSelect(true);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ControlModifier, at(1, 2));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ControlModifier, at(4, 4));
    int notices = 0;
    grid->OnSelectionChanged = [&](QObject*, int, int, int, int) { ++notices; };
    if (c.refused)
        grid->OnSelectCell = [&](QObject*, int col, int row, bool& can) {
            can = TGridCoord{col, row} != c.click;
        };
    QTest::mouseClick(vp(), Qt::LeftButton, c.modifiers, at(c.click.X, c.click.Y));
    std::vector<TGridCoord> listed;
    for (int i = 0; i < grid->SelectedCellsCount(); ++i)
        listed.push_back(grid->SelectedCell(i));
    EXPECT_EQ(listed, c.listed);
    if (c.refused) {
        EXPECT_EQ(notices, 0);
    }
}

const DisjunctClickCase kDisjunctClicks[] = {
    {"PlainClickLeavesOnlyItsCell", {3, 1}, Qt::NoModifier, false, {{3, 1}}},
    {"CtrlClickAdds", {3, 1}, Qt::ControlModifier, false, {{1, 2}, {4, 4}, {3, 1}}},
    {"CtrlClickOnAListedCellRemovesIt", {1, 2}, Qt::ControlModifier, false, {{4, 4}}},
    {"RefusedLeavesTheList", {3, 1}, Qt::NoModifier, true, {{1, 2}, {4, 4}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DisjunctClick, ::testing::ValuesIn(kDisjunctClicks), CaseName());

TEST_F(InputGrid, RowEnabledMovesTheCursorOffTheRow)
{
    goTo(1, 1);
    grid->SetRowEnabled(2, false);
    grid->SetRowEnabled(1, false);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_FALSE(grid->GetRowEnabled(1));
    EXPECT_TRUE(grid->GetRowEnabled(40));
}

// Focus and the edit cycle's end

TEST_F(InputGrid, EnteringTheGridRemembersTheCurrentCell)
{
    auto* other = new QLineEdit(window.get());
    window->layout()->addWidget(other);
    other->show();
    goTo(4, 2);
    grid->SetCellEx(4, 2, QStringLiteral("before"));
    other->setFocus(Qt::OtherFocusReason);
    grid->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(grid->oldCol(), 4);
    EXPECT_EQ(grid->oldRow(), 2);
    EXPECT_EQ(grid->oldCellText(), QStringLiteral("before"));
}

// While an editor closes it moves the focus about: that is neither an exit nor an entry.
TEST_F(InputGrid, FocusMovedWhileAnEditorClosesIsNoExitNorEntry)
{
    int enters = 0;
    int exits = 0;
    grid->OnEnter = [&](QObject*) { ++enters; };
    grid->OnExit = [&](QObject*) { ++exits; };
    EditState& state = grid->editSession().state();
    state.FBlockKill = true;
    QWidget* field = test::focusNewFieldBeside(*window);
    state.FBlockKill = false;
    EXPECT_EQ(exits, 0);
    state.FBlockFocus = true;
    grid->setFocus(Qt::OtherFocusReason);
    state.FBlockFocus = false;
    EXPECT_EQ(enters, 0);
    field->setFocus(Qt::OtherFocusReason);
    grid->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
}

TEST_F(InputGrid, MouseRangeIsCopiedIntoTheRowSelectionOnExit)
{
    auto* other = new QLineEdit(window.get());
    window->layout()->addWidget(other);
    other->show();
    grid->MouseActions.SetDisjunctRowSelect(true);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 2));
    QTest::mouseMove(vp(), at(1, 3));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 3));
    EXPECT_TRUE(grid->GetRowSelect(2));
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(grid->GetRowSelect(2));
    EXPECT_TRUE(grid->GetRowSelect(3));
    EXPECT_FALSE(grid->GetRowSelect(4));
}

// Rows (or columns) picked one by one with the mouse: what a press and its release leave picked,
// and that leaving the grid afterwards (which copies a changed selection in) keeps it so.

struct RowPickCase {
    const char* name;
    std::vector<int> picked;
    TGridCoord press;
    Qt::KeyboardModifiers modifiers;
    int dragTo;   // the row (the column when picking columns) dragged to; -1: no drag
    bool noCtrl;  // a plain press toggles as Ctrl does
    std::vector<int> after;
    bool dragSource = false;  // OleDropSource on, editing off: a picked row is a drag's press
    bool columns = false;     // columns are picked instead of rows
};

void PrintTo(const RowPickCase& c, std::ostream* os) { *os << c.name; }

class InputGridRowPick : public InputGrid, public ::testing::WithParamInterface<RowPickCase> {};

TEST_P(InputGridRowPick, ReleaseLeavesTheRowsPicked)
{
    const RowPickCase& c = GetParam();
    auto* other = new QLineEdit(window.get());
    window->layout()->addWidget(other);
    other->show();
    grid->MouseActions.SetDisjunctRowSelect(!c.columns);
    grid->MouseActions.SetDisjunctColSelect(c.columns);
    grid->MouseActions.DisjunctRowSelectNoCtrl = c.noCtrl;
    if (c.dragSource) {
        grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
        grid->DragDropSettings.OleDropSource = true;
    }
    for (int i : c.picked) {
        if (c.columns)
            grid->SetColSelect(i, true);
        else
            grid->SetRowSelect(i, true);
    }
    const auto pickedRows = [&] {
        std::vector<int> picked;
        const int count = c.columns ? grid->ColCount() : grid->RowCount();
        for (int i = 0; i < count; ++i)
            if (c.columns ? grid->GetColSelect(i) : grid->GetRowSelect(i))
                picked.push_back(i);
        return picked;
    };
    QTest::mousePress(vp(), Qt::LeftButton, c.modifiers, at(c.press.X, c.press.Y));
    QPoint last = at(c.press.X, c.press.Y);
    if (c.dragTo >= 0) {
        last = c.columns ? at(c.dragTo, c.press.Y) : at(c.press.X, c.dragTo);
        QTest::mouseMove(vp(), last);
    }
    QTest::mouseRelease(vp(), Qt::LeftButton, c.modifiers, last);
    EXPECT_EQ(pickedRows(), c.after) << "after the release";
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(pickedRows(), c.after) << "after leaving the grid";
}

const RowPickCase kRowPickCases[] = {
    {"PlainClickReplacesThePick", {2, 4}, {1, 3}, Qt::NoModifier, -1, false, {3}},
    {"PlainClickOnAPickedRowKeepsOnlyIt", {2, 4}, {1, 4}, Qt::NoModifier, -1, false, {4}},
    {"PlainDragPicksTheRange", {5}, {1, 2}, Qt::NoModifier, 4, false, {2, 3, 4}},
    {"CtrlClickAddsTheRow", {2}, {1, 4}, Qt::ControlModifier, -1, false, {2, 4}},
    {"CtrlClickOnAPickedRowUnpicksIt", {2, 4}, {1, 4}, Qt::ControlModifier, -1, false, {2}},
    {"CtrlClickOnTheOnlyPickedRowLeavesNone", {3}, {1, 3}, Qt::ControlModifier, -1, false, {}},
    {"AltClickKeepsThePick", {2}, {1, 4}, Qt::AltModifier, -1, false, {2, 4}},
    {"AltDragKeepsThePick", {5}, {1, 2}, Qt::AltModifier, 3, false, {2, 3, 5}},
    {"ShiftClickPicksFromTheCurrentRow", {5}, {1, 3}, Qt::ShiftModifier, -1, false, {1, 2, 3, 5}},
    {"NoCtrlClickAddsTheRow", {2}, {1, 4}, Qt::NoModifier, -1, true, {2, 4}},
    {"NoCtrlClickOnAPickedRowUnpicksIt", {2, 4}, {1, 2}, Qt::NoModifier, -1, true, {4}},
    // A press on a picked row of a drag source that is released without a drag.
    {"DragSourceCtrlClickOnAPickedRowUnpicksIt",
     {2, 4},
     {1, 4},
     Qt::ControlModifier,
     -1,
     false,
     {2},
     true},
    {"DragSourcePlainClickOnAPickedRowKeepsOnlyIt",
     {2, 4},
     {1, 4},
     Qt::NoModifier,
     -1,
     false,
     {4},
     true},
    {"DragSourceNoCtrlClickOnAPickedRowUnpicksIt",
     {2, 4},
     {1, 2},
     Qt::NoModifier,
     -1,
     true,
     {4},
     true},
    {"DragSourceCtrlClickAddsTheRow", {2}, {1, 4}, Qt::ControlModifier, -1, false, {2, 4}, true},
    // Columns (column 2 holds check boxes, left out).
    {"ColsPlainClickReplacesThePick", {1, 4}, {3, 1}, Qt::NoModifier, -1, false, {3}, false, true},
    {"ColsPlainDragPicksTheRange", {1}, {3, 1}, Qt::NoModifier, 4, false, {3, 4}, false, true},
    {"ColsCtrlClickAddsTheColumn",
     {1},
     {4, 1},
     Qt::ControlModifier,
     -1,
     false,
     {1, 4},
     false,
     true},
    {"ColsCtrlClickOnAPickedColumnUnpicksIt",
     {1, 3},
     {3, 1},
     Qt::ControlModifier,
     -1,
     false,
     {1},
     false,
     true},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridRowPick, ::testing::ValuesIn(kRowPickCases), CaseName());

// A press on the row that shows only in part below the last whole one.
struct PartRowCase {
    const char* name;
    bool noScroll;
    bool scrolls;
};

void PrintTo(const PartRowCase& c, std::ostream* os) { *os << c.name; }

class PartRowPress : public ::testing::TestWithParam<PartRowCase> {};

TEST_P(PartRowPress, ScrollsUnlessNoScrollOnPartialRow)
{
    const PartRowCase& c = GetParam();
    QWidget window;
    auto* g = test::addSmallGrid<TExtStringGrid>(window, 5, 20, {300, 100});
    g->MouseActions.NoScrollOnPartialRow = c.noScroll;
    ASSERT_TRUE(test::showActive(window, *g));
    const int part = g->TopRow() + g->VisibleRowCount();
    const TRect r = g->CellRect(2, part);
    ASSERT_GT(r.Bottom, g->viewport()->height()) << "the row shows in part";
    const int top = g->TopRow();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 3));
    EXPECT_EQ(g->TopRow() != top, c.scrolls);
    EXPECT_EQ(g->Row(), part);
}

const PartRowCase kPartRowCases[] = {
    {"ControlThePressScrollsTheRowIntoView", false, true},
    {"NoScrollOnPartialRowKeepsTheTopRow", true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, PartRowPress, ::testing::ValuesIn(kPartRowCases), CaseName());

// A press on the column that shows only in part right of the last whole one, on a row-select
// grid: KeepHorizScroll keeps the columns where they stand.
TEST(PartColumnPress, KeepHorizScrollKeepsTheLeftColumn)
{
    for (const bool keep : {false, true}) {
        QWidget window;
        auto* g = test::addSmallGrid<TExtStringGrid>(window, 10, 6, {330, 132});
        g->SetOptions(g->Options() | goRowSelect);
        g->Navigation.KeepHorizScroll = keep;
        ASSERT_TRUE(test::showActive(window, *g));
        const int part = g->LeftCol() + g->VisibleColCount();
        const QPoint at(g->viewport()->width() - 3, g->CellRect(1, 2).Top + 5);
        ASSERT_EQ(g->MouseToCell(at.x(), at.y()).X, part) << "the column shows in part";
        const int left = g->LeftCol();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(g->LeftCol() == left, keep) << keep;
        EXPECT_EQ(g->Row(), 2) << keep;
    }
}

// A right press that selects the column showing only in part: KeepHorizScroll keeps the
// columns where they stand, as for a left press.
TEST(PartColumnPress, RightPressWithKeepHorizScrollKeepsTheLeftColumn)
{
    for (const bool keep : {false, true}) {
        QWidget window;
        auto* g = test::addSmallGrid<TExtStringGrid>(window, 10, 6, {330, 132});
        g->Navigation.KeepHorizScroll = keep;
        g->MouseActions.SelectOnRightClick = true;
        ASSERT_TRUE(test::showActive(window, *g));
        const int part = g->LeftCol() + g->VisibleColCount();
        const QPoint at(g->viewport()->width() - 3, g->CellRect(1, 2).Top + 5);
        ASSERT_EQ(g->MouseToCell(at.x(), at.y()).X, part) << "the column shows in part";
        const int left = g->LeftCol();
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, at);
        EXPECT_EQ((TGridCoord{g->Col(), g->Row()}), (TGridCoord{part, 2})) << keep;
        EXPECT_EQ(g->LeftCol() == left, keep) << keep;
    }
}

// A right press that selects its cell picks rows as a left one does: Ctrl flips the row, a
// plain press keeps only its row, and several picked rows stay for a context menu opened on
// one of them.
TEST_F(InputGrid, RightPressPicksRows)
{
    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->MouseActions.SelectOnRightClick = true;
    grid->SetRowSelect(2, true);
    grid->SetRowSelect(4, true);
    const auto picked = [&] {
        std::vector<int> rows;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->GetRowSelect(r))
                rows.push_back(r);
        return rows;
    };
    const auto rightClick = [&](int row, Qt::KeyboardModifiers m) {
        QTest::mouseClick(vp(), Qt::RightButton, m, at(1, row));
    };
    rightClick(4, Qt::ControlModifier);
    EXPECT_EQ(picked(), (std::vector<int>{2}));
    rightClick(4, Qt::ControlModifier);
    EXPECT_EQ(picked(), (std::vector<int>{2, 4}));
    rightClick(3, Qt::NoModifier);
    EXPECT_EQ(picked(), (std::vector<int>{3}));
    grid->SetRowSelect(5, true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    rightClick(5, Qt::NoModifier);
    EXPECT_EQ(picked(), (std::vector<int>{3, 5})) << "kept for the menu";
    rightClick(2, Qt::NoModifier);
    EXPECT_EQ(picked(), (std::vector<int>{2})) << "an unpicked row replaces them";
}

// The range dragged up from row 5 ends on row 3: Shift+click on row 4 keeps its top, not
// the row the drag began on.
TEST_F(InputGrid, ShiftClickPicksRowsFromTheTopOfTheRange)
{
    grid->MouseActions.SetDisjunctRowSelect(true);
    goTo(1, 5);
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(grid->Selection().Top, 3);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, at(1, 4));
    EXPECT_EQ(grid->Selection().Top, 3);
    EXPECT_EQ(grid->Selection().Bottom, 4);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(InputGrid, EditDoneEndsEditingOnlyWithEditOnDoubleClick)
{
    std::vector<TGridCoord> done;
    grid->OnEditCellDone = [&](QObject*, int c, int r) { done.push_back({c, r}); };
    grid->PostGridEditDone(4, 3);
    QApplication::processEvents();
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
    grid->MouseActions.SetEditOnDblClickOnly(true);
    grid->SetOptions(grid->Options() | goEditing);
    grid->PostGridEditDone(4, 4);
    QApplication::processEvents();
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
    EXPECT_EQ(done, (std::vector<TGridCoord>{{4, 3}, {4, 4}}));
}

// Hints

struct HintCase {
    const char* name;
    bool showCells;
    int col;
    int row;
    const char* hint;
    bool htmlHint = false;
};

class InputGridHint : public InputGrid, public ::testing::WithParamInterface<HintCase> {};

TEST_P(InputGridHint, CellTextThenTheFormHasTheLastWord)
{
    const HintCase& c = GetParam();
    grid->setToolTip(QStringLiteral("grid"));
    grid->HintShowCells = c.showCells;
    grid->HTMLHint = c.htmlHint;
    grid->SetCellEx(4, 2, QStringLiteral("<b>bold</b> text"));
    grid->OnGridHint = [](QObject*, int r, int col, QString& h) {
        h += QStringLiteral(" @%1,%2").arg(col).arg(r);
    };
    EXPECT_EQ(grid->cellHint(at(c.col, c.row)), QString::fromUtf8(c.hint));
}

const HintCase kHintCases[] = {
    {"BodyCellShowsItsTextWithoutTags", true, 4, 2, "bold text @4,2"},
    {"FixedCellKeepsTheGridHint", true, 4, 0, "grid @4,0"},
    {"WithoutShowCellsTheGridHint", false, 4, 2, "grid @4,2"},
    {"HtmlHintKeepsTheTags", true, 4, 2, "<b>bold</b> text @4,2", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, InputGridHint, ::testing::ValuesIn(kHintCases), CaseName());

TEST_F(InputGrid, CutCellShowsItsWholeTextAsHint)
{
    grid->setToolTip(QStringLiteral("grid"));
    grid->HintShowLargeText = true;
    const QString longText = QStringLiteral("a text far too long for one narrow cell");
    grid->SetCellEx(4, 2, longText);
    grid->SetCellEx(3, 2, QStringLiteral("ok"));
    grid->SetCellEx(2, 2, QStringLiteral("<b>bold</b> and a long tail that is cut"));
    EXPECT_EQ(grid->cellHint(at(4, 2)), longText);
    EXPECT_EQ(grid->cellHint(at(3, 2)), QStringLiteral("grid")) << "a text that fits: no hint";
    EXPECT_EQ(grid->cellHint(at(2, 2)), QStringLiteral("bold and a long tail that is cut"));
}

}  // namespace
}  // namespace zfw
