// Fitting every cell at once: columns to their widest cell, rows growing to their highest, the
// fixed cells only when asked, the limits, SizeGrowOnly, and one repaint for the whole fit.
//
// Fixture: a 4 x 4 string grid, not shown (one fixed row and column, columns of 60 px, rows
// of 22 px); real column 2 is shown as display column 2 unless a case hides column 1.

#include "grid/ExtGrid.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace zfw {
namespace {

class AutoSizeCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(22);
        grid.SetCellEx(1, 2, kWide);
        grid.SetCellEx(2, 1, QStringLiteral("x"));
        grid.SetCellEx(2, 0, kWideHeader);
    }
    int fit(const QString& s, bool fixed = false) const
    {
        const QFontMetrics fm(fixed ? grid.FixedFont : grid.font());
        return fm.horizontalAdvance(s) + kPadding + grid.XYOffset.x();
    }

    static constexpr int kPadding = 4;
    const QString kWide = QStringLiteral("a body text wider than sixty pixels");
    const QString kWideHeader = QStringLiteral("a header wider than sixty pixels");
    TExtStringGrid grid;
};

TEST_F(AutoSizeCells, ColumnsTakeTheirWidestNormalCellAndRowsNeverShrink)
{
    grid.AutoSizeCells(false, kPadding, kPadding);
    EXPECT_EQ(grid.ColWidths(0), 60) << "fixed column untouched";
    EXPECT_EQ(grid.ColWidths(1), fit(kWide));
    EXPECT_EQ(grid.ColWidths(2), fit(QStringLiteral("x"))) << "narrowed; header not measured";
    EXPECT_EQ(grid.ColWidths(3), fit(QString())) << "an empty column keeps only the insets";
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid.RowHeights(r), 22) << "row " << r;
}

// Switching AutoSize on fits the normal columns to their texts, with the cell's margins and 10
// pixels to spare, once the grid is loaded; switching it off leaves the widths.
TEST_F(AutoSizeCells, AutoSizeSwitchedOnFitsTheNormalColumnsOnceLoaded)
{
    grid.SetAutoSize(true);
    EXPECT_EQ(grid.ColWidths(1), 60) << "not loaded yet";
    grid.SetAutoSize(false);
    grid.Loaded();
    grid.SetAutoSize(true);
    EXPECT_TRUE(grid.AutoSize);
    const int wide = QFontMetrics(grid.font()).horizontalAdvance(kWide) + 8 + 10;
    EXPECT_EQ(grid.ColWidths(0), 60) << "fixed column untouched";
    EXPECT_EQ(grid.ColWidths(1), wide);
    grid.SetAutoSize(false);
    EXPECT_FALSE(grid.AutoSize);
    EXPECT_EQ(grid.ColWidths(1), wide);
}

TEST_F(AutoSizeCells, FixedCellsAreMeasuredOnlyWhenAsked)
{
    grid.SetCellEx(0, 3, QStringLiteral("row title"));
    grid.AutoSizeCells(true, kPadding, kPadding);
    EXPECT_EQ(grid.ColWidths(0), fit(QStringLiteral("row title"), true));
    EXPECT_EQ(grid.ColWidths(2), fit(kWideHeader, true));
}

TEST_F(AutoSizeCells, RowsGrowToTheirHighestCell)
{
    const int padY = 30;
    grid.AutoSizeCells(false, kPadding, padY);
    const int expected = QFontMetrics(grid.font()).height() + padY + grid.XYOffset.y();
    ASSERT_GT(expected, 22);
    EXPECT_EQ(grid.RowHeights(1), expected);
    EXPECT_EQ(grid.RowHeights(2), expected);
    EXPECT_EQ(grid.RowHeights(3), padY + grid.XYOffset.y()) << "an empty row: the insets";
    EXPECT_EQ(grid.RowHeights(0), 22) << "fixed row not measured";
}

TEST_F(AutoSizeCells, LimitsAndGrowOnlyBoundTheFit)
{
    grid.MaxColWidth = 100;
    grid.MinColWidth = 40;
    ASSERT_GT(fit(kWide), 100);
    grid.AutoSizeCells(false, kPadding, kPadding);
    EXPECT_EQ(grid.ColWidths(1), 100);
    EXPECT_EQ(grid.ColWidths(2), 40);

    grid.SetColWidths(2, 80);
    grid.SizeGrowOnly = true;
    grid.AutoSizeCells(false, kPadding, kPadding);
    EXPECT_EQ(grid.ColWidths(2), 80) << "a wider column stays with SizeGrowOnly";
}

TEST_F(AutoSizeCells, HiddenColumnsAreSkippedAndTextsFollowTheirColumn)
{
    grid.HideColumn(1);
    grid.AutoSizeCells(false, kPadding, kPadding);
    // Display column 1 now shows real column 2.
    EXPECT_EQ(grid.ColWidths(1), fit(QStringLiteral("x")));
}

TEST_F(AutoSizeCells, MergedCellsDoNotWidenTheirFirstColumn)
{
    grid.MergeCells(1, 2, 2, 1);
    grid.AutoSizeCells(false, kPadding, kPadding);
    EXPECT_EQ(grid.ColWidths(1), fit(QString())) << "only its empty cells were measured";
}

// A descendant that sizes its graphics itself is fitted by its own sizes: every fit asks the
// virtual measure, not the grid's built-in one.
class OwnGraphicSizeGrid : public TExtStringGrid {
public:
    QSize CalcCellGraphicSize(int, int, int) const override { return kGraphic; }
    static constexpr QSize kGraphic{7, 9};
};

TEST(AutoSizeOwnGraphics, FitsTakeADescendantsOwnGraphicSize)
{
    TExtStringGrid plain;
    OwnGraphicSizeGrid own;
    TExtStringGrid* grids[] = {&plain, &own};
    for (TExtStringGrid* g : grids) {
        g->SetColCount(4);
        g->SetRowCount(4);
        g->SetFixedRows(1);
        g->SetDefaultColWidth(60);
        g->SetDefaultRowHeight(22);
        g->SetCellEx(2, 1, QStringLiteral("x"));
    }
    constexpr int kPad = 4;
    const int w = OwnGraphicSizeGrid::kGraphic.width();
    const int h = OwnGraphicSizeGrid::kGraphic.height();

    plain.FitColumnToContent(2, false);
    own.FitColumnToContent(2, false);
    EXPECT_EQ(own.ColWidths(2), plain.ColWidths(2) + w) << "FitColumnToContent";

    plain.AutoSizeCells(false, kPad, kPad);
    own.AutoSizeCells(false, kPad, kPad);
    EXPECT_EQ(own.ColWidths(2), plain.ColWidths(2) + w) << "AutoSizeCells";
    EXPECT_EQ(own.RowHeights(1), QFontMetrics(own.font()).height() + h + kPad + own.XYOffset.y())
        << "AutoSizeCells";

    plain.SetRowHeights(1, 5);
    own.SetRowHeights(1, 5);
    plain.FitRowToContent(1, false, 0);
    own.FitRowToContent(1, false, 0);
    EXPECT_EQ(own.RowHeights(1), plain.RowHeights(1) + h) << "FitRowToContent";
}

}  // namespace
}  // namespace zfw
