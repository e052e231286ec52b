// The column sizing settings a grid reads: which rows a column's content fit measures
// (ColumnSize.Rows) and where a column layout is kept by default (ColumnSize.Location).
//
// Fixture: 3 columns, 5 rows; row 0 fixed, row 4 a fixed footer. Column 2 holds a wide header,
// short normal cells and a wider footer, so each choice of rows gives its own width.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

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

const QString kTexts[] = {
    QStringLiteral("A header much wider than the cells"),
    QStringLiteral("ab"),
    QStringLiteral("abcd"),
    QStringLiteral("abc"),
    QStringLiteral("The footer is the widest text of this column"),
};

// Column 2 of the fixture holding the texts of `rows` only.
void fill(TExtStringGrid& g, const std::vector<int>& rows)
{
    g.SetColCount(3);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    g.FixedFooters = 1;
    for (int r : rows)
        g.SetCells(2, r, kTexts[r]);
}

class ColumnSizeRows : public ::testing::TestWithParam<RowsCase> {};

// The fit over the named rows is the fit of all rows of a grid that holds texts in the named
// rows only: the other rows take no part in it.
TEST_P(ColumnSizeRows, ColumnFitMeasuresTheNamedRows)
{
    const RowsCase& c = GetParam();
    TExtStringGrid g;
    fill(g, {0, 1, 2, 3, 4});
    g.ColumnSize.Rows = c.rows;
    g.AutoSizeCol(2, 0);

    TExtStringGrid named;
    fill(named, c.measured);
    named.AutoSizeCol(2, 0);
    EXPECT_EQ(g.ColWidths(2), named.ColWidths(2));
    if (c.rows != TColumnSize::arAll) {
        TExtStringGrid all;
        fill(all, {0, 1, 2, 3, 4});
        all.AutoSizeCol(2, 0);
        EXPECT_LT(g.ColWidths(2), all.ColWidths(2)) << "the footer is not measured";
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, ColumnSizeRows, ::testing::ValuesIn(kRowsCases), CaseName{});

// Without a place named, a layout goes to the per-user store, in a file named after the key;
// an ini file is used only when asked for.
TEST(ColumnSizeLocation, ALayoutIsKeptInThePerUserStoreUnlessAFileIsNamed)
{
    TExtStringGrid g;
    g.ColumnSize.Key = QStringLiteral("Plant/Layout");
    EXPECT_TRUE(g.columnSizeFile().endsWith(QLatin1String("zfw-grid/Plant_Layout.ini")))
        << g.columnSizeFile().toStdString();
    g.ColumnSize.Location = TColumnSize::clIniFile;
    EXPECT_EQ(g.columnSizeFile(), QStringLiteral("Plant/Layout"));
}

}  // namespace
}  // namespace zfw
