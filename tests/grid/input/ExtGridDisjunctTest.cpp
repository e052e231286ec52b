// Cells, rows and columns picked one by one by key, as the grid paints and reports them; the
// selection's text, column count and the exchange of two cells.
//
// Fixture: 5 columns, 5 rows, one fixed row and column, cell (c, r) holding "cNrM".

#include "grid/ExtGrid.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

class DisjunctGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 5, {300, 110});
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                grid->SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        ASSERT_TRUE(test::showActive(*window, *grid));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }
    QRgb pixelOf(const QImage& image, int DCol, int ARow) const
    {
        const TRect r = grid->CellRect(DCol, ARow);
        return image.pixel(r.Left + 3, r.Bottom - 3);
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST_F(DisjunctGrid, SpaceAndCtrlSpacePickCellsAndThePaintingFollows)
{
    grid->MouseActions.SetDisjunctCellSelect(true);
    grid->MoveCurrentCell(1, 1, true, true);
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Space, Qt::ControlModifier);
    key(Qt::Key_Down);
    key(Qt::Key_Space, Qt::ControlModifier);
    key(Qt::Key_Space, Qt::ControlModifier);  // picked twice: out again
    EXPECT_EQ(grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(grid->IsSelected(1, 1));
    EXPECT_TRUE(grid->IsSelected(3, 1));
    EXPECT_FALSE(grid->IsSelected(3, 2));
    EXPECT_FALSE(grid->IsSelected(2, 1));

    grid->MoveCurrentCell(4, 4, true, true);  // the current cell away from the probes
    QApplication::processEvents();
    const QImage image = grid->grab().toImage();
    EXPECT_EQ(pixelOf(image, 1, 1), pixelOf(image, 3, 1));
    EXPECT_NE(pixelOf(image, 1, 1), pixelOf(image, 2, 1));
    EXPECT_EQ(pixelOf(image, 2, 1), pixelOf(image, 3, 2));

    // Space alone starts over with the current cell.
    key(Qt::Key_Space);
    EXPECT_EQ(grid->SelectedCellsCount(), 1);
    EXPECT_TRUE(grid->IsSelected(4, 4));
}

TEST_F(DisjunctGrid, ShiftArrowsAddTheRectangleAndDropWhatItLeaves)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MouseActions.SetDisjunctCellSelect(true);
    grid->MoveCurrentCell(1, 2, true, true);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    // (1,2)-(2,3) without the current cell (2,3).
    EXPECT_EQ(grid->SelectedCellsCount(), 3);
    EXPECT_TRUE(grid->IsSelected(2, 2));
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(grid->IsSelected(2, 2));
    EXPECT_TRUE(grid->IsSelected(1, 2));
    EXPECT_EQ(grid->SelectedCellsCount(), 1);
}

TEST_F(DisjunctGrid, RowsByKeyAndTheirText)
{
    grid->MouseActions.SetDisjunctRowSelect(true);
    grid->MoveCurrentCell(1, 1, true, true);
    key(Qt::Key_Down);  // a plain move: only the new current row
    EXPECT_EQ(grid->RowSelectCount(), 1);
    EXPECT_TRUE(grid->GetRowSelect(2));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Space);  // row 4 off again
    EXPECT_EQ(grid->RowSelectCount(), 0);
    key(Qt::Key_Up);
    key(Qt::Key_Space);  // row 3 on, then off, then on by Space again
    key(Qt::Key_Space);
    grid->SetRowSelect(1, true);
    grid->SetSelection(TGridRect{1, 3, 2, 3});
    EXPECT_EQ(grid->SelectedText(), QStringLiteral("c1r1\tc2r1\r\nc1r3\tc2r3"));
    EXPECT_FALSE(grid->GetRowSelect(-1));
}

TEST_F(DisjunctGrid, TextOfTheRectangleHasNoTrailingLineBreak)
{
    grid->HideColumn(2);  // display column 2 shows real column 3
    grid->SetSelection(TGridRect{2, 4, 1, 3});
    EXPECT_EQ(grid->SelectedText(), QStringLiteral("c1r3\tc3r3\r\nc1r4\tc3r4"));
}

// For a spreadsheet a multi-line cell goes quoted, its break as character 11 and a quote
// inside doubled; a bare break would split the cell over two rows of the paste. Without the
// spreadsheet form the text is taken as it stands.
TEST_F(DisjunctGrid, TextOfAMultiLineCellIsQuotedForASpreadsheet)
{
    grid->SetCellEx(1, 1, QStringLiteral("x\r\n\"y\""));
    grid->SetSelection(TGridRect{1, 1, 2, 2});
    grid->Multilinecells = true;
    EXPECT_EQ(grid->SelectedText(), QStringLiteral("x\r\n\"y\"\tc2r1\r\nc1r2\tc2r2"));
    grid->ExcelClipboardFormat = true;
    EXPECT_EQ(grid->SelectedText(), QStringLiteral("\"x\x0B\"\"y\"\"\"\tc2r1\r\nc1r2\tc2r2"));
}

TEST_F(DisjunctGrid, ColumnCountCountsAMergedAreaWhole)
{
    grid->MergeCells(2, 1, 2, 1);
    grid->SetSelection(TGridRect{2, 1, 2, 1});
    EXPECT_EQ(grid->SelectedColCount(), 2);
    grid->SetSelection(TGridRect{1, 1, 2, 2});  // reaches into the area: on to its end
    EXPECT_EQ(grid->SelectedColCount(), 3);
    grid->SetSelection(TGridRect{2, 1, 4, 1});
    EXPECT_EQ(grid->SelectedColCount(), 3);
    grid->SetSelection(TGridRect{1, 2, 3, 3});
    grid->SelectionToColSelect(true);
    EXPECT_FALSE(grid->GetColSelect(4));
    EXPECT_TRUE(grid->GetColSelect(1));
    EXPECT_TRUE(grid->GetColSelect(3));
}

// The selection's row and column counts take a merged area it starts on or ends in whole.
struct MergedCountCase {
    const char* name;
    TGridRect area;  // Left, Top and the span in columns and rows as Right, Bottom
    TGridRect selection;
    int rows;
    int cols;
};

class MergedSelectionCount : public DisjunctGrid,
                             public ::testing::WithParamInterface<MergedCountCase> {};

TEST_P(MergedSelectionCount, CountsTheAreaWhole)
{
    const MergedCountCase& c = GetParam();
    ASSERT_TRUE(grid->MergeCells(c.area.Left, c.area.Top, c.area.Right, c.area.Bottom));
    grid->SetSelection(c.selection);
    EXPECT_EQ(grid->SelectedRowCount(), c.rows);
    EXPECT_EQ(grid->SelectedColCount(), c.cols);
}

const MergedCountCase kMergedCounts[] = {
    {"OnTheAreasBaseCell", {1, 1, 1, 3}, {1, 1, 1, 1}, 3, 1},
    {"EndingInsideTheArea", {1, 1, 1, 3}, {1, 1, 2, 2}, 3, 2},
    {"PastTheArea", {1, 1, 1, 3}, {1, 1, 1, 4}, 4, 1},
    {"EndingOnTheAreasFirstRow", {1, 2, 1, 3}, {1, 1, 1, 2}, 4, 1},
    {"EndingOnTheAreasMiddleRow", {1, 2, 1, 3}, {1, 1, 1, 3}, 4, 1},
    {"EndingOnTheAreasMiddleColumn", {2, 1, 3, 1}, {1, 1, 3, 1}, 1, 4},
    {"BesideTheArea", {3, 1, 1, 3}, {1, 1, 2, 2}, 2, 2},
};
INSTANTIATE_TEST_SUITE_P(Grid, MergedSelectionCount, ::testing::ValuesIn(kMergedCounts),
                         test::CaseName());

TEST_F(DisjunctGrid, SwappedCellsComeBackWithOneUndo)
{
    TExtGridUndoRedo undo;
    grid->SetUndoRedo(&undo);
    grid->SwapCells({1, 1}, {3, 4});
    EXPECT_EQ(grid->GetCellEx(1, 1), QStringLiteral("c3r4"));
    EXPECT_EQ(grid->GetCellEx(3, 4), QStringLiteral("c1r1"));
    grid->SwapCells({1, 1}, {9, 9});  // outside: nothing
    EXPECT_EQ(grid->GetCellEx(1, 1), QStringLiteral("c3r4"));
    undo.Undo();
    EXPECT_EQ(grid->GetCellEx(1, 1), QStringLiteral("c1r1"));
    EXPECT_EQ(grid->GetCellEx(3, 4), QStringLiteral("c3r4"));
    grid->SetUndoRedo(nullptr);
}

}  // namespace
}  // namespace zfw
