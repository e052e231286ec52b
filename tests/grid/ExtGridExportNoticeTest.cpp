// The export notices of the calculations an application calls, of sizing rows to their
// content and of the file writers: the start row, each row walked, and the end.

#include "ExportNoticeGrid.h"
#include "grid/ExtGrid.h"
#include "grid/core/GridCalc.h"
#include "grid/io/GridIO.h"
#include "support/CaseName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace zfw {
namespace {

using N = test::NoticedGrid::Notice;
constexpr auto kStart = TGridExportState::esExportStart;
constexpr auto kNext = TGridExportState::esExportNextRow;
constexpr auto kDone = TGridExportState::esExportDone;
constexpr auto kNew = TGridExportState::esExportNewRow;
constexpr auto kSel = TGridExportState::esExportSelRow;

// Column 1 holds 1, 2, "", abc under one fixed row.
void fill(TExtStringGrid& g)
{
    g.SetColCount(2);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    const char* texts[] = {"1", "2", "", "abc"};
    for (int r = 1; r <= 4; ++r)
        g.SetCells(1, r, QString::fromLatin1(texts[r - 1]));
}

struct CalcCase {
    const char* name;
    std::function<void(TExtStringGrid&)> call;
    std::vector<N> expected;
};

const std::vector<N> kRows1To4{{kStart, 1}, {kNext, 1}, {kNext, 2},
                               {kNext, 3},  {kNext, 4}, {kDone, -1}};

const CalcCase kCalcs[] = {
    {"Sum", [](TExtStringGrid& g) { g.ColumnSum(1, -1, -1); }, kRows1To4},
    {"Min",
     [](TExtStringGrid& g) { g.ColumnMin(1, 1, 2); },
     {{kStart, 1}, {kNext, 1}, {kNext, 2}, {kDone, -1}}},
    {"Max",
     [](TExtStringGrid& g) { g.ColumnMax(1, 2, 3); },
     {{kStart, 2}, {kNext, 2}, {kNext, 3}, {kDone, -1}}},
    {"StdDev",
     [](TExtStringGrid& g) { g.ColumnStdDev(1, 1, 2); },
     {{kStart, 1}, {kNext, 1}, {kNext, 2}, {kDone, -1}}},
    {"Distinct", [](TExtStringGrid& g) { g.ColumnDistinct(1, -1, -1); }, kRows1To4},
    // A merged area is counted once, so only its base row is told; the distinct count tells
    // every row.
    {"SumOfMergedRows",
     [](TExtStringGrid& g) {
         g.MergeCells(1, 1, 1, 2);
         g.ColumnSum(1, -1, -1);
     },
     {{kStart, 1}, {kNext, 1}, {kNext, 3}, {kNext, 4}, {kDone, -1}}},
    {"DistinctOfMergedRows",
     [](TExtStringGrid& g) {
         g.MergeCells(1, 1, 1, 2);
         g.ColumnDistinct(1, -1, -1);
     },
     kRows1To4},
    // The average and the row calculations walk quietly.
    {"AvgQuiet", [](TExtStringGrid& g) { g.ColumnAvg(1, -1, -1); }, {}},
    {"RowSumQuiet", [](TExtStringGrid& g) { g.RowSum(1, 0, 1); }, {}},
    // Sizing rows to their content tells each row it sizes.
    {"AutoSizeRows", [](TExtStringGrid& g) { g.AutoSizeRows(false, 0); }, kRows1To4},
    {"AutoSizeRowsWithFixed",
     [](TExtStringGrid& g) { g.AutoSizeRows(true, 0); },
     {{kStart, 0}, {kNext, 0}, {kNext, 1}, {kNext, 2}, {kNext, 3}, {kNext, 4}, {kDone, -1}}},
    {"AutoSizeRowsOfNoRows",
     [](TExtStringGrid& g) {
         g.SetRowCount(0);
         g.AutoSizeRows(true, 0);
     },
     {}},
};

class CalcNotices : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalcNotices, WalkReportedInOrder)
{
    test::NoticedGrid g;
    fill(g);
    g.notices.clear();
    GetParam().call(g);
    EXPECT_EQ(g.notices, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, CalcNotices, ::testing::ValuesIn(kCalcs), test::CaseName());

TEST(FileNotices, CsvWriterTellsEachRowBetweenStartAndEnd)
{
    test::NoticedGrid g;
    fill(g);
    g.notices.clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(g.SaveToCSV(dir.filePath(QStringLiteral("out.csv"))).ok());
    ASSERT_FALSE(g.notices.empty());
    EXPECT_EQ(g.notices.front(), N(kStart, 0));
    EXPECT_EQ(g.notices.back(), N(kDone, -1));
    std::vector<N> rows(g.notices.begin() + 1, g.notices.end() - 1);
    EXPECT_EQ(rows, (std::vector<N>{{kNext, 0}, {kNext, 1}, {kNext, 2}, {kNext, 3}, {kNext, 4}}));
}

// The text of a copy tells each row twice, as it is measured and as it is built: measured as
// a selection's row when the copy leaves rows of the grid out.
TEST(CopyNotices, RowsToldAsMeasuredThenAsWritten)
{
    test::NoticedGrid g;
    fill(g);
    g.SetSelection({1, 2, 1, 3});
    g.notices.clear();
    EXPECT_EQ(g.GetSelectionAsText(), "2\r\n\r\n");
    EXPECT_EQ(
        g.notices,
        (std::vector<N>{{kStart, -1}, {kSel, 2}, {kSel, 3}, {kNew, 2}, {kNew, 3}, {kDone, -1}}));
    g.SetSelection({1, 1, 1, 4});
    g.notices.clear();
    g.GetSelectionAsText();
    EXPECT_EQ(g.notices, (std::vector<N>{{kStart, -1},
                                         {kNew, 1},
                                         {kNew, 2},
                                         {kNew, 3},
                                         {kNew, 4},
                                         {kNew, 1},
                                         {kNew, 2},
                                         {kNew, 3},
                                         {kNew, 4},
                                         {kDone, -1}}));
}

}  // namespace
}  // namespace zfw
