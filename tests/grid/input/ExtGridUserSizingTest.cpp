// Sizing a column or row with the mouse while proportional sizing is on: the other normal
// columns (rows) follow in the same proportion, the fixed ones stay; with it off only the one
// dragged changes. The application may refuse a sizing where it starts.
//
// Fixture: a 5 x 6 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px, no frame, no bars), column and row sizing allowed.

#include "grid/ExtGrid.h"

#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"
#include "support/CaseName.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

struct DragCase {
    const char* name;
    bool columns;
    bool proportional;
    int delta;              // pixels the border is dragged
    std::vector<int> want;  // widths (heights) after the drag, index 0 first
};
const DragCase kDrags[] = {
    {"ColumnDoubledDoublesTheOthers", true, true, 60, {60, 120, 120, 120, 120}},
    {"ColumnHalvedHalvesTheOthers", true, true, -30, {60, 30, 30, 30, 30}},
    {"ColumnAloneWhenOff", true, false, 60, {60, 120, 60, 60, 60}},
    {"RowDoubledDoublesTheOthers", false, true, 22, {22, 44, 44, 44, 44, 44}},
    {"RowAloneWhenOff", false, false, 22, {22, 44, 22, 22, 22, 22}},
};

class UserSizingDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(UserSizingDrag, OthersFollowOnlyWhenProportional)
{
    const DragCase& c = GetParam();
    auto window = std::make_unique<QWidget>();
    TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
    grid->SetOptions(grid->Options() | goColSizing | goRowSizing);
    grid->MouseActions.AllColumnSize = c.columns && c.proportional;
    grid->MouseActions.AllRowSize = !c.columns && c.proportional;
    ASSERT_TRUE(test::showActive(*window, *grid));
    std::vector<int> ended;
    grid->OnEndColumnSize = [&](QObject*, int col) { ended.push_back(col); };
    grid->OnEndRowSize = [&](QObject*, int row) { ended.push_back(row); };
    const TRect r = grid->CellRect(1, 1);
    const QPoint border = c.columns ? QPoint(r.Right - 1, grid->CellRect(1, 0).Top + 10)
                                    : QPoint(grid->CellRect(0, 1).Left + 10, r.Bottom - 1);
    const QPoint to = border + (c.columns ? QPoint(c.delta, 0) : QPoint(0, c.delta));
    QWidget* vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(grid->GridState(), c.columns ? gsColSizing : gsRowSizing);
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    std::vector<int> got;
    for (int i = 0; i < int(c.want.size()); ++i)
        got.push_back(c.columns ? grid->ColWidths(i) : grid->RowHeights(i));
    EXPECT_EQ(got, c.want);
    // The end of the sizing is told once, for the one the user dragged.
    EXPECT_EQ(ended, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Cases, UserSizingDrag, ::testing::ValuesIn(kDrags), CaseName());

// OnColumnSize is asked about the column left of the pointer in the fixed row, OnRowSize about
// the row above it in the fixed column; a refusal starts no sizing there, of a normal or of a
// fixed column (row) alike.
struct VetoCase {
    const char* name;
    bool columns;
    bool fixedBorder;  // the border of the fixed column (row), sized through MouseActions
    bool allow;
};
const VetoCase kVetoes[] = {
    {"ColumnAllowed", true, false, true},      {"ColumnRefused", true, false, false},
    {"FixedColumnRefused", true, true, false}, {"RowAllowed", false, false, true},
    {"RowRefused", false, false, false},       {"FixedRowRefused", false, true, false},
};

class UserSizingVeto : public ::testing::TestWithParam<VetoCase> {};

TEST_P(UserSizingVeto, TheHandlerDecidesWhereTheDragStarts)
{
    const VetoCase& c = GetParam();
    auto window = std::make_unique<QWidget>();
    TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
    grid->SetOptions(grid->Options() | goColSizing | goRowSizing);
    grid->MouseActions.SizeFixedCol = true;
    grid->MouseActions.SizeFixedRow = true;
    ASSERT_TRUE(test::showActive(*window, *grid));
    std::vector<int> asked;
    const auto answer = [&](QObject*, int index, bool& allow) {
        asked.push_back(index);
        allow = c.allow;
    };
    if (c.columns)
        grid->OnColumnSize = answer;
    else
        grid->OnRowSize = answer;
    const int index = c.fixedBorder ? 0 : 1;
    // Inside the header cell of the border (fixed row or column), 1 px before the border.
    const QPoint border = c.columns ? QPoint(grid->CellRect(index, 0).Right - 1, 10)
                                    : QPoint(grid->CellRect(0, index).Left + 10,
                                             grid->CellRect(0, index).Bottom - 1);
    const QPoint to = border + (c.columns ? QPoint(30, 0) : QPoint(0, 30));
    const int before = c.columns ? grid->ColWidths(index) : grid->RowHeights(index);
    test::dragMouse(grid->viewport(), border, to);
    const int after = c.columns ? grid->ColWidths(index) : grid->RowHeights(index);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), index);
    if (c.allow) {
        EXPECT_GT(after, before);
    } else {
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(grid->GridState(), gsNormal);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserSizingVeto, ::testing::ValuesIn(kVetoes), CaseName());

TEST(UserSizingProgrammatic, AWidthSetInCodeScalesNothing)
{
    auto window = std::make_unique<QWidget>();
    TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
    grid->MouseActions.AllColumnSize = true;
    grid->MouseActions.AllRowSize = true;
    grid->SetColWidths(2, 100);
    grid->SetRowHeights(2, 40);
    EXPECT_EQ(grid->ColWidths(3), 60);
    EXPECT_EQ(grid->RowHeights(3), 22);
}

// The end of a column sizing is told with the width the user left, before OnUpdateColumnSize
// bounds it; a width set in code tells no end.
TEST(UserSizingEnd, ToldBeforeTheWidthIsBoundedAndOnlyForTheUsersSizing)
{
    auto window = std::make_unique<QWidget>();
    TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
    grid->SetOptions(grid->Options() | goColSizing);
    ASSERT_TRUE(test::showActive(*window, *grid));
    std::vector<std::string> events;
    grid->OnEndColumnSize = [&](QObject*, int col) {
        events.push_back("end " + std::to_string(col) + " " + std::to_string(grid->ColWidths(col)));
    };
    grid->OnUpdateColumnSize = [&](QObject*, int col, int& w) {
        events.push_back("update " + std::to_string(col) + " " + std::to_string(w));
        w = std::min(w, 90);
    };
    grid->SetColWidths(2, 70);
    EXPECT_TRUE(events.empty());
    const TRect r = grid->CellRect(1, 0);
    const QPoint border(r.Right - 1, r.Top + 10);
    QWidget* vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(vp, border + QPoint(40, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, border + QPoint(40, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"end 1 100", "update 1 100"}));
    EXPECT_EQ(grid->ColWidths(1), 90);
}

// A sizing released over a header's check box ends the sizing only: the form hears no
// release on the box.
TEST(UserSizingEnd, ReleaseOverAHeaderCheckBoxIsNoReleaseOnTheBox)
{
    auto window = std::make_unique<QWidget>();
    TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
    grid->SetOptions(grid->Options() | goColSizing);
    ASSERT_EQ(grid->AddCheckBox(2, 0, false, false), QString());
    ASSERT_TRUE(test::showActive(*window, *grid));
    int boxReleases = 0;
    grid->OnCheckBoxMouseUp = [&](QObject*, int, int, bool) { ++boxReleases; };
    const TRect r = grid->CellRect(2, 0);
    const QPoint border(r.Right - 1, r.Top + 10);
    const QPoint to(r.Left + 20, r.Top + 10);
    QWidget* vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(grid->GridState(), gsColSizing);
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_LT(grid->ColWidths(2), 60);
    EXPECT_EQ(boxReleases, 0);
    // A click on the box is a release on it.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, grid->CellRect(2, 0).toQRect().center());
    EXPECT_EQ(boxReleases, 1);
}

// An editor over a cell that holds a check box closes when a row height changes, as it does
// when a column width changes.
TEST(UserSizingEnd, ASizeChangeClosesAnEditorOverACheckBox)
{
    for (bool rows : {false, true}) {
        auto window = std::make_unique<QWidget>();
        TExtStringGrid* grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {420, 300});
        grid->SetOptions(grid->Options() | goEditing);
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->FocusCell(2, 2);
        grid->SetEditorMode(true);
        ASSERT_TRUE(grid->EditorMode());
        grid->AddCheckBox(2, 2, false, false);
        if (rows)
            grid->SetRowHeights(3, 40);
        else
            grid->SetColWidths(3, 80);
        EXPECT_FALSE(grid->EditorMode()) << (rows ? "row height" : "column width");
    }
}

// Whether the pointer is on a border a press would size: within 3 pixels of a column border
// in the header rows and the first body row (column sizing), within 3 pixels of a row border
// in the fixed columns and the first body column (row sizing).
struct EdgeCase {
    const char* name;
    TGridOptions sizing;
    TGridCoord cell;
    bool fromRight;  // dx is measured from the cell's right (bottom) edge, else its left (top)
    int dx;          // 0: the cell's horizontal middle
    int dy;          // 0: the cell's vertical middle
    bool onEdge;
};
const EdgeCase kEdges[] = {
    {"HeaderThreeFromTheRight", goColSizing, {2, 0}, true, 3, 0, true},
    {"HeaderFourFromTheRightIsNot", goColSizing, {2, 0}, true, 4, 0, false},
    {"HeaderThreeFromTheLeft", goColSizing, {2, 0}, false, 3, 0, true},
    {"HeaderFourFromTheLeftIsNot", goColSizing, {2, 0}, false, 4, 0, false},
    {"FirstBodyRowCounts", goColSizing, {2, 1}, true, 2, 0, true},
    {"SecondBodyRowDoesNot", goColSizing, {2, 2}, true, 2, 0, false},
    {"ColumnEdgeNeedsColumnSizing", goRowSizing, {2, 0}, true, 2, 0, false},
    {"FixedColumnThreeBelowTheTop", goRowSizing, {0, 2}, false, 0, 3, true},
    {"FixedColumnFourBelowTheTopIsNot", goRowSizing, {0, 2}, false, 0, 4, false},
    {"FixedColumnThreeAboveTheBottom", goRowSizing, {0, 2}, true, 0, 3, true},
    {"FixedColumnFourAboveTheBottomIsNot", goRowSizing, {0, 2}, true, 0, 4, false},
    {"FirstBodyColumnCounts", goRowSizing, {1, 2}, false, 0, 1, true},
    {"SecondBodyColumnDoesNot", goRowSizing, {2, 2}, false, 0, 1, false},
    // With both kinds on, a header cell of the first columns keeps its column borders.
    {"BothKindsKeepTheColumnBorder", goColSizing | goRowSizing, {1, 0}, true, 2, 0, true},
};

class SizingEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SizingEdge, PointerNearABorderOfTheSizingCells)
{
    const EdgeCase& c = GetParam();
    TExtStringGrid grid;
    test::shapeSmallGrid(grid, 5, 6, {420, 300});
    grid.SetOptions((grid.Options() & ~TGridOptions(goColSizing | goRowSizing)) | c.sizing);
    const TRect r = grid.CellRect(c.cell.X, c.cell.Y);
    const int x = c.dx == 0 ? (r.Left + r.Right) / 2 : c.fromRight ? r.Right - c.dx : r.Left + c.dx;
    const int y = c.dy == 0 ? (r.Top + r.Bottom) / 2 : c.fromRight ? r.Bottom - c.dy : r.Top + c.dy;
    EXPECT_EQ(grid.IsOnSizingEdge(x, y), c.onEdge);
}
INSTANTIATE_TEST_SUITE_P(Cases, SizingEdge, ::testing::ValuesIn(kEdges), CaseName());

TEST(SizingEdge, NothingOutsideTheCells)
{
    TExtStringGrid grid;
    test::shapeSmallGrid(grid, 3, 3, {420, 300});
    grid.SetOptions(grid.Options() | goColSizing | goRowSizing);
    EXPECT_FALSE(grid.IsOnSizingEdge(400, 10));
    EXPECT_FALSE(grid.IsOnSizingEdge(10, 290));
}

}  // namespace
}  // namespace zfw
