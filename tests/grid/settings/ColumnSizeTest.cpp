// The column sizing settings a grid reads: which rows a column's content fit measures
// (ColumnSize.Rows) and where a column layout is kept by default (ColumnSize.Location).
//
// Fixture: 3 columns, 5 rows; row 0 fixed, row 4 a fixed footer. Column 2 holds a wide header,
// short normal cells and a wider footer, so each choice of rows gives its own width.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

struct RowsCase {
    std::string name;
    TColumnSize::TAutoSizeRows rows;
    std::vector<int> measured;
};

const RowsCase kRowsCases[] = {
    {"AllRows", TColumnSize::arAll, {0, 1, 2, 3, 4}},
    {"NormalRowsLeaveHeaderAndFooter", TColumnSize::arNormal, {1, 2, 3}},
    {"FixedRowsOnly", TColumnSize::arFixed, {0}},
};

class ColumnSizeRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ColumnSizeRows, ColumnFitMeasuresTheNamedRows)
{
    const RowsCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    g.FixedFooters = 1;
    g.SetCells(2, 0, QStringLiteral("A header much wider than the cells"));
    g.SetCells(2, 1, QStringLiteral("ab"));
    g.SetCells(2, 2, QStringLiteral("abcd"));
    g.SetCells(2, 3, QStringLiteral("abc"));
    g.SetCells(2, 4, QStringLiteral("The footer is the widest text of this column"));
    g.ColumnSize.Rows = c.rows;
    g.AutoSizeCol(2, 0);
    int widest = 0;
    for (int r : c.measured)
        widest = std::max(widest, g.GetCellTextSize(2, r, false, false).width());
    EXPECT_EQ(g.ColWidths(2), widest + g.TotalXOffset() + 2 + 2);
}

INSTANTIATE_TEST_SUITE_P(Grid, ColumnSizeRows, ::testing::ValuesIn(kRowsCases), CaseName{});

TEST(ColumnSizeLocation, ALayoutIsKeptInThePerUserStoreUnlessAFileIsNamed)
{
    TExtStringGrid g;
    EXPECT_EQ(g.ColumnSize.Location, TColumnSize::clRegistry);
    EXPECT_EQ(g.ColumnSize.Rows, TColumnSize::arAll);
}

}  // namespace
}  // namespace zfw
