// Column and row calculations over a small grid: one data column below a header row.

#include "GridDataFake.h"
#include "grid/core/GridCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zfw;

namespace {

constexpr int kCol = 1;

struct Grid {
    explicit Grid(const std::vector<QString>& column, int cols = 3)
        : store(cols, int(column.size()) + 1)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        for (std::size_t i = 0; i < column.size(); ++i)
            store.SetGridCell(kCol, int(i) + 1, column[i]);
    }
    GridCalc calc(GridCalcSettings settings = {}) const { return {store, host, settings}; }
    void makeHeader(int row)
    {
        host.setNodeRecord(*store.GetCellProperties(0, row), {false, 1, 0, row});
    }

    CellStore store;
    test::FakeDataHost host;
};

enum class Op { Sum, Avg, Min, Max, StdDev, Distinct };

struct CalcCase {
    const char* name;
    std::vector<QString> column;
    Op op;
    double expected;
};

double run(const GridCalc& c, Op op)
{
    switch (op) {
    case Op::Sum: return c.ColumnSum(kCol, -1, -1);
    case Op::Avg: return c.ColumnAvg(kCol, -1, -1);
    case Op::Min: return c.ColumnMin(kCol, -1, -1).value;
    case Op::Max: return c.ColumnMax(kCol, -1, -1).value;
    case Op::StdDev: return c.ColumnStdDev(kCol, -1, -1).value;
    case Op::Distinct: return c.ColumnDistinct(kCol, -1, -1);
    }
    return NAN;
}

const CalcCase kCases[] = {
    // Empty reads as 0, abc has no number in it; the average counts every row.
    {"sum_of_numbers", {"1", "2", "", "abc"}, Op::Sum, 3.0},
    {"sum_skips_non_number", {"1", "1.2.3", "1e", "--"}, Op::Sum, 1.0},
    {"avg_counts_every_row", {"1", "2", "", "abc"}, Op::Avg, 0.75},
    {"stddev_population", {"2", "4", "4", "4", "5", "5", "7", "9"}, Op::StdDev, 2.0},
    {"distinct_ignores_case", {"a", "A", "b", ""}, Op::Distinct, 3.0},
    {"min_skips_non_number", {"3", "-1.5", "1.2.3", "2"}, Op::Min, -1.5},
    // A text without a digit is skipped, not read as 0.
    {"min_skips_letters", {"5", "abc", "7"}, Op::Min, 5.0},
    {"max_skips_letters", {"-5", "abc", "-7"}, Op::Max, -5.0},
    {"max_skips_non_number", {"3", "-1.5", "9.9.9", "7"}, Op::Max, 7.0},
    {"html_parentheses_dash", {"<b>2</b>", "(1.5)", "-"}, Op::Sum, 0.5},
};

class ColumnCalc : public ::testing::TestWithParam<CalcCase> {};

TEST_P(ColumnCalc, GivesTheResult)
{
    const Grid g(GetParam().column);
    EXPECT_DOUBLE_EQ(run(g.calc(), GetParam().op), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnCalc, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnCalc, HeaderRowCountsOnlyWhenUngrouped)
{
    Grid g({"10", "1", "2"});
    g.makeHeader(1);
    GridCalcSettings grouped;
    grouped.grouped = true;
    EXPECT_DOUBLE_EQ(g.calc(grouped).ColumnSum(kCol, -1, -1), 3.0);
    EXPECT_DOUBLE_EQ(g.calc(grouped).ColumnMax(kCol, 2, 3).value, 2.0);
    EXPECT_DOUBLE_EQ(g.calc().ColumnSum(kCol, -1, -1), 13.0);
}

// A hidden row counts in a footer range over hidden rows, header or not.
TEST(ColumnCalc, HiddenHeaderRowCountsInAGroupedGrid)
{
    Grid g({"10", "1", "2", "0"});  // the last row is the footer
    g.makeHeader(1);
    g.store.HideRow(1);
    GridCalcSettings s;
    s.grouped = true;
    s.footerVisible = true;
    s.shape.fixedFooters = 1;
    EXPECT_DOUBLE_EQ(g.calc(s).ColumnSum(kCol, 1, g.store.RowCount() - 2 + 1), 13.0);
}

TEST(ColumnCalc, MergedAreaCountsOnce)
{
    Grid g({"5", "", "", "1"});
    ASSERT_TRUE(g.store.MergeCells(kCol, 1, 1, 3));
    EXPECT_DOUBLE_EQ(g.calc().ColumnSum(kCol, -1, -1), 6.0);
    EXPECT_DOUBLE_EQ(g.calc().ColumnMin(kCol, -1, -1).value, 1.0);
}

TEST(ColumnCalc, EmptyRangeGivesZero)
{
    const Grid g({"1", "2", "3"});
    const GridCalc c = g.calc();
    EXPECT_DOUBLE_EQ(c.ColumnSum(kCol, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(c.ColumnAvg(kCol, 3, 2), 0.0);
    const GridNumber sd = c.ColumnStdDev(kCol, 3, 2);
    EXPECT_TRUE(sd.ok);
    EXPECT_DOUBLE_EQ(sd.value, 0.0);
    EXPECT_DOUBLE_EQ(c.ColumnDistinct(kCol, 3, 2), 0.0);
    EXPECT_DOUBLE_EQ(c.RowAvg(1, 2, 1), 0.0);
    EXPECT_DOUBLE_EQ(c.RowSum(1, 2, 1), 0.0);
}

TEST(ColumnCalc, NonNumberFailsWhereTheStartOrEveryRowIsRead)
{
    const Grid g({"1.2.3", "2", "3"});
    const GridCalc c = g.calc();
    const QString msg = QStringLiteral("Cell does not contain a float value");
    EXPECT_EQ(c.ColumnMin(kCol, -1, -1).error, msg);
    EXPECT_EQ(c.ColumnMax(kCol, -1, -1).error, msg);
    EXPECT_FALSE(c.ColumnStdDev(kCol, -1, -1).ok);
    // Starting below the text, min and max read numbers only; std. dev. still fails on it.
    EXPECT_DOUBLE_EQ(c.ColumnMax(kCol, 2, 3).value, 3.0);
    EXPECT_EQ(c.ColumnStdDev(kCol, 1, 3).error, msg);
    EXPECT_DOUBLE_EQ(c.ColumnSum(kCol, -1, -1), 5.0);

    // Letters alone are no number either, at the start and anywhere under the deviation.
    const Grid letters({"abc", "2", "3"});
    EXPECT_EQ(letters.calc().ColumnMin(kCol, -1, -1).error, msg);
    EXPECT_TRUE(letters.calc().ColumnStdDev(kCol, 2, 3).ok);
    EXPECT_EQ(letters.calc().ColumnStdDev(kCol, -1, -1).error, msg);
}

TEST(ColumnCalc, WildRangesStayInsideTheGrid)
{
    const Grid g({"1", "2"});
    const GridCalc c = g.calc();
    EXPECT_DOUBLE_EQ(c.ColumnSum(kCol, -50, 1 << 30), 3.0);
    EXPECT_TRUE(std::isfinite(c.ColumnStdDev(kCol, -3, 1 << 30).value));
    // Rows of the range past the grid read as empty cells: 1, 2, 0, 0 around a mean of 0.75.
    EXPECT_NEAR(c.ColumnStdDev(kCol, 1, 4).value, std::sqrt(2.75 / 4), 1e-12);
    EXPECT_DOUBLE_EQ(c.ColumnSum(99, -1, -1), 0.0);
    EXPECT_DOUBLE_EQ(c.RowSum(1, -5, 1 << 30), 1.0);
}

TEST(ColumnCalc, ReadsWithTheGivenLocale)
{
    const Grid g({"1.234,5", "0,5"});
    GridCalcSettings s;
    s.locale.decimalSeparator = u',';
    s.locale.thousandSeparator = u'.';
    EXPECT_DOUBLE_EQ(g.calc(s).ColumnSum(kCol, -1, -1), 1235.0);
}

// A footer that counts hidden rows passes a range up to RowCount - 2 + the hidden rows: every
// calculation then reads real rows, the hidden one included, never the footer.
TEST(ColumnCalc, FooterRangeOverHiddenRowsReadsRealRows)
{
    Grid g({"1", "2", "4", "8", "1"});  // the last row is the footer
    g.store.HideRow(3);
    ASSERT_EQ(g.store.RowCount(), 5);
    GridCalcSettings s;
    s.footerVisible = true;
    s.shape.fixedFooters = 1;
    const GridCalc c = g.calc(s);
    const int to = g.store.RowCount() - 2 + g.store.NumHiddenRows();
    EXPECT_DOUBLE_EQ(c.ColumnSum(kCol, 1, to), 15.0);
    EXPECT_DOUBLE_EQ(c.ColumnMax(kCol, 1, to).value, 8.0);
    EXPECT_NEAR(c.ColumnStdDev(kCol, 1, to).value, std::sqrt(28.75 / 4), 1e-12);
    EXPECT_DOUBLE_EQ(c.ColumnDistinct(kCol, 1, to), 4.0);
    // Without hidden rows in the range the display rows are read.
    EXPECT_DOUBLE_EQ(c.ColumnSum(kCol, -1, -1), 11.0);
}

TEST(RowCalc, SumsAverageMinMax)
{
    Grid g({}, 5);
    g.store.SetRowCount(2);
    const QStringList row{"h", "1", "2", "1.2.3", "3"};
    for (int c = 0; c < row.size(); ++c)
        g.store.SetGridCell(c, 1, row[c]);
    const GridCalc c = g.calc();
    EXPECT_DOUBLE_EQ(c.RowSum(1, 1, 4), 6.0);
    EXPECT_DOUBLE_EQ(c.RowAvg(1, 1, 4), 1.5);
    EXPECT_DOUBLE_EQ(c.RowMin(1, 1, 4).value, 1.0);
    EXPECT_DOUBLE_EQ(c.RowMax(1, 1, 4).value, 3.0);
    EXPECT_FALSE(c.RowMax(1, 3, 4).ok);
    ASSERT_TRUE(g.store.MergeCells(1, 1, 2, 1));
    EXPECT_DOUBLE_EQ(g.calc().RowSum(1, 1, 4), 4.0);
}

TEST(ColumnCalc, CustomCalcAsksTheHandler)
{
    const Grid g({"1"});
    const GridCalc c = g.calc();
    EXPECT_DOUBLE_EQ(c.ColumnCustomCalc(kCol, 1, 1, {}), 0.0);
    EXPECT_DOUBLE_EQ(c.ColumnCustomCalc(kCol, 1, 1,
                                        [](int col, int from, int to, double& res) {
                                            res = col * 100 + from * 10 + to;
                                        }),
                     111.0);
}

}  // namespace
