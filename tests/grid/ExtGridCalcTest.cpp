// The string grid's footer results, grouping, checking and scaling, through the grid's own
// methods. Fixture: 4 columns (one fixed), a header row, data rows, the floating footer's row
// last where a test shows the footer.

#include "grid/ExtGrid.h"
#include "grid/core/CellStore.h"
#include "grid/core/GridCalc.h"
#include "grid/core/GridCheck.h"
#include "grid/io/GridIO.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace zfw {
namespace {

// Header row, data rows holding `values` in column 1 and "<row>x<col>" elsewhere, and with
// `footer` a visible floating footer in the last row.
void fill(TExtStringGrid& g, const std::vector<QString>& values, bool footer)
{
    g.SetColCount(4);
    g.SetRowCount(int(values.size()) + 1 + (footer ? 1 : 0));
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int c = 0; c < 4; ++c)
        g.SetCellEx(c, 0, QStringLiteral("head%1").arg(c));
    for (int r = 1; r <= int(values.size()); ++r) {
        g.SetCellEx(0, r, QString::number(r));
        g.SetCellEx(1, r, values[std::size_t(r - 1)]);
        g.SetCellEx(2, r, QStringLiteral("%1x2").arg(r));
        g.SetCellEx(3, r, QString::number(10 * r));
    }
    if (footer)
        g.FloatingFooter.SetVisible(true);
}

TEST(GridFooter, VisibilitySetsTheFooterRow)
{
    TExtStringGrid g;
    fill(g, {"1", "2", "3"}, false);
    g.FloatingFooter.SetVisible(true);
    EXPECT_EQ(g.FixedFooters, 1);
    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsColumnPreview);
    EXPECT_EQ(g.FixedFooters, 0);
    g.FloatingFooter.SetFooterStyle(TFooterStyle::fsFixedLastRow);
    g.FloatingFooter.SetVisible(false);
    EXPECT_EQ(g.FixedFooters, 0);
}

TEST(GridFooter, SumCountAndHiddenRows)
{
    TExtStringGrid g;
    fill(g, {"1", "2", "3"}, true);
    EXPECT_EQ(g.ColumnCalc(1), TColumnCalcType::acNONE);
    g.SetColumnCalc(1, TColumnCalcType::acSUM);
    g.SetColumnCalc(3, TColumnCalcType::acCOUNT);
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetCellEx(1, 4), "6.00");
    EXPECT_EQ(g.GetCellEx(3, 4), "3");

    g.HideRow(2);
    EXPECT_EQ(g.GetCellEx(1, g.RowCount() - 1), "6.00");
    g.FloatingFooter.CalculateHiddenRows = false;
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetCellEx(1, g.RowCount() - 1), "4.00");
    EXPECT_EQ(g.GetCellEx(3, g.RowCount() - 1), "2");

    // Off: the texts stay.
    g.FloatingFooter.EnableCalculation = false;
    g.SetCellEx(1, 1, "100");
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetCellEx(1, g.RowCount() - 1), "4.00");
}

// The RowCount writer keeps the footer row last under a visible floating footer: its texts
// and its calculation go along, the rows it leaves hold no copy, and the sum is taken again.
struct FooterRowCountCase {
    const char* name;
    int rows;
    std::vector<QString> column1;  // rows 1 .. RowCount - 1, the footer's last
};

const FooterRowCountCase kFooterRowCounts[] = {
    {"Raised", 8, {"1", "2", "3", "", "", "", "6.00"}},
    {"RaisedByOne", 6, {"1", "2", "3", "", "6.00"}},
    {"Lowered", 3, {"1", "1.00"}},
    {"Unchanged", 5, {"1", "2", "3", "6.00"}},
};

// Values 1, 2, 3 under a visible footer summing column 1, "note" in the footer row's column 2.
void fillSummedFooter(TExtStringGrid& g)
{
    fill(g, {"1", "2", "3"}, true);
    g.SetColumnCalc(1, TColumnCalcType::acSUM);
    g.SetCellEx(2, 4, "note");
}

// Column 1 of rows 1 .. RowCount - 1 as expected; the footer's note and calculation stand in
// the last row and in no other.
void expectFooterLast(TExtStringGrid& g, const std::vector<QString>& column1)
{
    std::vector<QString> got;
    for (int r = 1; r < g.RowCount(); ++r)
        got.push_back(g.GetCellEx(1, r));
    EXPECT_EQ(got, column1);
    EXPECT_EQ(g.ColumnCalc(1), TColumnCalcType::acSUM);
    EXPECT_EQ(g.GetCellEx(2, g.RowCount() - 1), "note");
    for (int r = 0; r < g.RowCount() - 1; ++r)
        EXPECT_NE(g.GetCellEx(2, r), "note") << r;
}

class GridFooterRowCount : public ::testing::TestWithParam<FooterRowCountCase> {};

TEST_P(GridFooterRowCount, FooterRowStaysLast)
{
    const FooterRowCountCase& c = GetParam();
    TExtStringGrid g;
    fillSummedFooter(g);
    g.CalcFooter(-1);
    g.SetRowCount(c.rows);
    ASSERT_EQ(g.RowCount(), c.rows);
    expectFooterLast(g, c.column1);
}

INSTANTIATE_TEST_SUITE_P(Footer, GridFooterRowCount, ::testing::ValuesIn(kFooterRowCounts),
                         test::CaseName());

// A CSV read keeps the floating footer's row last, its texts and calculation with it; an
// insert puts the lines above it.
struct FooterCsvCase {
    const char* name;
    bool insert;
    QByteArray file;
    std::vector<QString> column1;  // rows 1 .. RowCount - 1, the footer's last
};

const FooterCsvCase kFooterCsv[] = {
    {"InsertGoesAboveTheFooter", true, "4,4\r\n5,5\r\n", {"1", "2", "3", "4", "5", "15.00"}},
    {"LoadOfMoreRows",
     false,
     "h,h\r\n0,1\r\n0,2\r\n0,3\r\n0,4\r\n0,5\r\n",
     {"1", "2", "3", "4", "5", "15.00"}},
    {"LoadOfFewerRows", false, "h,h\r\n0,7\r\n", {"7", "7.00"}},
    {"LoadOfAsManyRows", false, "h,h\r\n0,7\r\n0,8\r\n0,9\r\n", {"7", "8", "9", "24.00"}},
};

class GridFooterCsv : public ::testing::TestWithParam<FooterCsvCase> {};

TEST_P(GridFooterCsv, FooterRowStaysLast)
{
    const FooterCsvCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.csv");
    ASSERT_TRUE(test::writeFile(path, c.file));
    TExtStringGrid g;
    fillSummedFooter(g);
    ASSERT_TRUE((c.insert ? g.InsertFromCSV(path) : g.LoadFromCSV(path)).ok());
    expectFooterLast(g, c.column1);
}

INSTANTIATE_TEST_SUITE_P(Footer, GridFooterCsv, ::testing::ValuesIn(kFooterCsv), test::CaseName());

TEST(GridFooter, TypingIntoACellUpdatesTheFooter)
{
    QWidget window;
    auto* g = test::placeGrid<TExtStringGrid>(window);
    test::shapeSmallGrid(*g, 4, 5, {260, 132});
    for (int r = 1; r <= 3; ++r)
        g->SetCellEx(1, r, QString::number(r));
    g->SetOptions(TGridOptions(g->Options() | goEditing));
    g->FloatingFooter.SetVisible(true);
    g->SetColumnCalc(1, TColumnCalcType::acSUM);
    ASSERT_EQ(g->GetCellEx(1, 4), "6.00");
    ASSERT_TRUE(test::showActive(window, *g));
    g->MoveCurrentCell(1, 2, true, true);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_TRUE(g->EditorMode());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->GetCellEx(1, 2), "20");
    EXPECT_EQ(g->GetCellEx(1, 4), "24.00");
}

// Every text, the column widths and the counts.
struct Snapshot {
    explicit Snapshot(const TExtStringGrid& g)
    {
        cols = g.ColCount();
        rows = g.RowCount();
        for (int c = 0; c < cols; ++c)
            widths.push_back(g.ColWidths(c));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                texts.push_back(g.store().GetGridCell(c, r));
    }
    bool operator==(const Snapshot&) const = default;
    int cols = 0;
    int rows = 0;
    std::vector<int> widths;
    std::vector<QString> texts;
};

TEST(GridGrouping, GroupThenUnGroupGivesTheGridBack)
{
    TExtStringGrid g;
    fill(g, {"A", "A", "B"}, false);
    g.SetColWidths(1, 77);
    const Snapshot before(g);

    g.Group(1);
    EXPECT_EQ(g.GroupColumn, 1);
    EXPECT_EQ(g.ColCount(), 3);
    ASSERT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.GetNodeSpan(1), 3);
    EXPECT_EQ(g.GetNodeSpan(4), 2);
    // The header texts stand in column 1, the former column 2 moved left.
    EXPECT_EQ(g.GetCellEx(1, 1), "A");
    EXPECT_EQ(g.GetCellEx(1, 4), "B");
    EXPECT_EQ(g.GetCellEx(1, 2), "1x2");
    EXPECT_EQ(g.GetCellEx(1, 5), "3x2");

    g.UnGroup();
    EXPECT_EQ(g.GroupColumn, -1);
    EXPECT_TRUE(Snapshot(g) == before);
    EXPECT_EQ(g.GetNodeSpan(1), -1);
}

TEST(GridGrouping, EmptyFirstValueAndSummaryRows)
{
    TExtStringGrid g;
    fill(g, {"", "", "B"}, true);
    g.Grouping.Summary = true;
    const Snapshot before(g);
    g.Group(1);
    // Header, two rows, summary, header, one row, summary, footer.
    ASSERT_EQ(g.RowCount(), 1 + 8);
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_TRUE(g.IsSummary(4));
    EXPECT_TRUE(g.IsNode(5));
    EXPECT_TRUE(g.IsSummary(7));

    // Column 3 (then 2) holds 10, 20, 30: sums into the summary rows, and the visible footer
    // sums that column too.
    g.GroupSum(2);
    EXPECT_EQ(g.GetCellEx(2, 4), "30.00");
    EXPECT_EQ(g.GetCellEx(2, 7), "30.00");
    EXPECT_EQ(g.ColumnCalc(2), TColumnCalcType::acSUM);
    EXPECT_EQ(g.GetCellEx(2, g.RowCount() - 1), "60.00");
    g.GroupCount(2);
    EXPECT_EQ(g.GetCellEx(2, 4), "2");

    g.SetColumnCalc(2, TColumnCalcType::acNONE);
    g.SetCellEx(2, g.RowCount() - 1, before.texts.back());
    g.UnGroup();
    EXPECT_TRUE(Snapshot(g) == before);
}

TEST(GridGrouping, ColumnsThatCannotBeGrouped)
{
    TExtStringGrid g;
    fill(g, {"A", "B"}, false);
    const Snapshot before(g);
    g.Group(0);
    g.SetGroupColumn(0);
    g.UnGroup();
    EXPECT_TRUE(Snapshot(g) == before);
    g.SetFixedCols(2);
    g.Group(1);
    EXPECT_TRUE(Snapshot(g) == before);
    EXPECT_EQ(g.GroupColumn, -1);
}

TEST(GridGrouping, GroupCalcSkipsContractedGroups)
{
    TExtStringGrid g;
    fill(g, {"A", "A", "B"}, false);
    g.Group(1);
    g.ContractNode(4);
    g.GroupCount(2);
    EXPECT_EQ(g.GetCellEx(2, 1), "2");
    EXPECT_EQ(g.GetCellEx(2, 4), "");
}

// An open group covers its folded sub-groups: their hidden rows count, and the next group
// still gets its own result. The count is of data rows, sub-headers left out.
TEST(GridGrouping, GroupCalcOverFoldedSubGroups)
{
    TExtStringGrid g;
    fill(g, {"A", "A", "A", "B"}, false);
    g.SetColCount(5);
    const char* const subs[] = {"x", "x", "y", "z"};
    const int values[] = {10, 10, 40, 5};
    for (int r = 1; r <= 4; ++r) {
        g.SetCellEx(2, r, subs[r - 1]);
        g.SetCellEx(4, r, QString::number(values[r - 1]));
    }
    g.Group(1);
    g.SubGroup(1);
    // A, sub x (folded: two rows hidden), sub y, 40, B, sub z, 5.
    g.ContractNode(2);
    ASSERT_EQ(g.RowCount(), 8);
    ASSERT_TRUE(g.IsNode(5));
    ASSERT_EQ(g.GetCellEx(1, 5), "B");

    g.GroupSum(3);
    EXPECT_EQ(g.GetCellEx(3, 1), "60.00");
    EXPECT_EQ(g.GetCellEx(3, 5), "5.00");
    g.GroupCount(3);
    EXPECT_EQ(g.GetCellEx(3, 1), "3");
    EXPECT_EQ(g.GetCellEx(3, 5), "1");
    // The folded rows kept their values.
    g.ExpandNode(2);
    EXPECT_EQ(g.GetCellEx(3, 3), "10");
}

// Each named group result, per expanded group, into its header row or (with summary rows)
// its summary row. Groups: A over 10, 10, 40 and B over 5; column 3 is column 2 once column 1
// is grouped away. Only sum, average, minimum, maximum and count also give the visible
// footer that column's calculation.
struct GroupResultCase {
    const char* name;
    void (TExtStringGrid::*run)(int);
    TColumnCalcType footer;
    QString groupA;
    QString groupB;
};

const GroupResultCase kGroupResults[] = {
    {"Sum", &TExtStringGrid::GroupSum, TColumnCalcType::acSUM, "60.00", "5.00"},
    {"Avg", &TExtStringGrid::GroupAvg, TColumnCalcType::acAVG, "20.00", "5.00"},
    {"Min", &TExtStringGrid::GroupMin, TColumnCalcType::acMIN, "10.00", "5.00"},
    {"Max", &TExtStringGrid::GroupMax, TColumnCalcType::acMAX, "40.00", "5.00"},
    {"Count", &TExtStringGrid::GroupCount, TColumnCalcType::acCOUNT, "3", "1"},
    {"Custom", &TExtStringGrid::GroupCustomCalc, TColumnCalcType::acNONE, "21.00", "7.00"},
    {"Distinct", &TExtStringGrid::GroupDistinct, TColumnCalcType::acNONE, "2.00", "1.00"},
    {"StdDev", &TExtStringGrid::GroupStdDev, TColumnCalcType::acNONE, "14.14", "0.00"},
};

class GroupResults
    : public ::testing::TestWithParam<std::tuple<GroupResultCase, bool /*summary*/>> {};

TEST_P(GroupResults, IntoTheHeaderOrSummaryRow)
{
    const auto& [c, summary] = GetParam();
    TExtStringGrid g;
    fill(g, {"A", "A", "A", "B"}, true);
    for (int r = 1; r <= 4; ++r)
        g.SetCellEx(3, r, QString::number(std::vector<int>{10, 10, 40, 5}[std::size_t(r - 1)]));
    g.Grouping.Summary = summary;
    g.OnGroupCalc = [](QObject*, int, int from, int to, double& res) { res = 7 * (to - from + 1); };
    g.Group(1);
    const int s = summary ? 1 : 0;
    const int headerB = 5 + s;
    ASSERT_TRUE(g.IsNode(headerB));

    (g.*c.run)(2);
    const int targetA = summary ? 5 : 1;
    const int targetB = summary ? headerB + 2 : headerB;
    EXPECT_EQ(g.GetCellEx(2, targetA), c.groupA);
    EXPECT_EQ(g.GetCellEx(2, targetB), c.groupB);
    EXPECT_EQ(g.ColumnCalc(2), c.footer);
    // The data rows keep their values.
    EXPECT_EQ(g.GetCellEx(2, 4), "40");
}

INSTANTIATE_TEST_SUITE_P(Table, GroupResults,
                         ::testing::Combine(::testing::ValuesIn(kGroupResults), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "IntoSummary" : "IntoHeader");
                         });

// Grouping sorts on the grouped column first unless told not to: unsorted runs then make a
// group each.
TEST(GridGrouping, AutoSortForGrouping)
{
    for (const bool sort : {true, false}) {
        SCOPED_TRACE(sort);
        TExtStringGrid g;
        fill(g, {"B", "A", "B"}, false);
        g.SortSettings.AutoSortForGrouping = sort;
        g.Group(1);
        std::vector<QString> headers;
        std::vector<int> spans;
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.IsNode(r)) {
                headers.push_back(g.GetCellEx(1, r));
                spans.push_back(g.GetNodeSpan(r));
            }
        if (sort) {
            EXPECT_EQ(headers, (std::vector<QString>{"A", "B"}));
            EXPECT_EQ(spans, (std::vector<int>{2, 3}));
            EXPECT_EQ(g.SortSettings.Column, 1);
        } else {
            EXPECT_EQ(headers, (std::vector<QString>{"B", "A", "B"}));
            EXPECT_EQ(spans, (std::vector<int>{2, 2, 2}));
        }
    }
}

// Header and summary rows take their colours as row colours, or, merged from column 1 to the
// last, on the merged cell; data rows are never merged or coloured. A colour left at clNone
// is not applied.
struct GroupStyleCase {
    const char* name;
    bool summary;
    bool mergeHeader;
    bool mergeSummary;
    TColor headerColor;
    bool headerMerged;
    bool summaryMerged;
};

const GroupStyleCase kGroupStyles[] = {
    {"RowColours", true, false, false, clYellow, false, false},
    {"MergedHeaders", false, true, false, clYellow, true, false},
    {"MergedSummariesNeedSummary", false, false, true, clYellow, false, false},
    {"MergedSummaries", true, false, true, clYellow, false, true},
    {"BothMerged", true, true, true, clYellow, true, true},
    {"NoHeaderColour", true, true, false, clNone, true, false},
};

class GroupStyles : public ::testing::TestWithParam<GroupStyleCase> {};

TEST_P(GroupStyles, HeaderAndSummaryRows)
{
    const GroupStyleCase& c = GetParam();
    TExtStringGrid g;
    fill(g, {"A", "A", "B"}, false);
    g.SetColCount(5);
    g.Grouping.Summary = c.summary;
    g.Grouping.MergeHeader = c.mergeHeader;
    g.Grouping.MergeSummary = c.mergeSummary;
    g.Grouping.HeaderColor = c.headerColor;
    g.Grouping.SummaryColor = clAqua;
    g.Group(1);
    ASSERT_EQ(g.ColCount(), 4);
    const int last = g.ColCount() - 1;
    const auto mergedOverRow = [&](int r) {
        return g.store().IsMergedCell(1, r)
               && g.store().FullCell(1, r) == TCellRange{1, r, last, r};
    };
    const auto coloured = [&](int r, TColor colour) {
        // Merged: the colour is on the merged cell; else on every normal cell of the row.
        for (int col = 1; col <= last; ++col)
            if (g.GetColors(col, r) != colour)
                return false;
        return true;
    };
    const int s = c.summary ? 1 : 0;
    for (const int h : {1, 4 + s}) {
        SCOPED_TRACE(h);
        ASSERT_TRUE(g.IsNode(h));
        EXPECT_EQ(mergedOverRow(h), c.headerMerged);
        // Merged without a header colour: the merged cell keeps a new cell's colour, none of its
        // own where it takes in the selected current cell.
        const bool selected = g.Selection().contains(1, h);
        const TColor fresh = selected ? clNone : TCellDefaults{}.BrushColor;
        const TColor merged = c.headerColor == clNone ? fresh : c.headerColor;
        EXPECT_TRUE(c.headerMerged ? g.GetColors(1, h) == merged : coloured(h, c.headerColor));
        if (c.summary) {
            const int sr = h + g.GetNodeSpan(h);
            ASSERT_TRUE(g.IsSummary(sr));
            EXPECT_EQ(mergedOverRow(sr), c.summaryMerged);
            EXPECT_TRUE(c.summaryMerged ? g.GetColors(1, sr) == clAqua : coloured(sr, clAqua));
        }
    }
    for (const int d : {2, 3, 5 + s}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(g.store().IsMergedCell(1, d));
        EXPECT_EQ(g.GetColors(1, d), clNone);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GroupStyles, ::testing::ValuesIn(kGroupStyles), test::CaseName());

// After grouping the current row is the first normal row; the column stays.
TEST(GridGrouping, CurrentRowAfterGrouping)
{
    TExtStringGrid g;
    fill(g, {"A", "A", "B"}, false);
    g.FocusCell(2, 3);
    g.Group(1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 1);
}

// The custom results come from the grid's events, each with the rows it covers: the column's
// OnColumnCalc, a group's OnGroupCalc (its data rows, into the header row) and the footer's
// OnFooterCalc, which the footer settings' own OnCalcFooter stands in for; with neither the
// footer cell is emptied.
TEST(GridCustomCalc, ResultsComeFromTheEvents)
{
    TExtStringGrid g;
    fill(g, {"A", "A", "B"}, true);
    std::vector<std::vector<int>> calls;
    g.OnColumnCalc = [&](QObject* sender, int c, int from, int to, double& res) {
        EXPECT_EQ(sender, &g);
        EXPECT_EQ(res, 0.0);
        calls.push_back({c, from, to});
        res = 7.5;
    };
    EXPECT_DOUBLE_EQ(g.ColumnCustomCalc(3, 1, 2), 7.5);
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{3, 1, 2}}));

    const int footerRow = g.RowCount() - 1;
    g.SetColumnCalc(3, TColumnCalcType::acCUSTOM);
    g.SetCellEx(3, footerRow, QStringLiteral("old"));
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetCellEx(3, footerRow), "") << "no handler: emptied";
    g.FloatingFooter.OnCalcFooter = [&](QObject*, int c, int r, QString& v) {
        v = QStringLiteral("settings %1,%2").arg(c).arg(r);
    };
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetCellEx(3, footerRow), QStringLiteral("settings 3,%1").arg(footerRow));
    g.OnFooterCalc = [&](QObject* sender, int c, int r, QString& v) {
        EXPECT_EQ(sender, &g);
        EXPECT_TRUE(v.isEmpty());
        v = QStringLiteral("grid %1,%2").arg(c).arg(r);
    };
    g.CalcFooter(3);
    EXPECT_EQ(g.GetCellEx(3, footerRow), QStringLiteral("grid 3,%1").arg(footerRow));

    g.FloatingFooter.SetVisible(false);
    g.SetRowCount(g.RowCount() - 1);
    g.Group(1);  // headers at 1 (A: rows 2..3) and 4 (B: row 5); column 3 is now 2
    EXPECT_DOUBLE_EQ(g.DoGroupCalc(2, 2, 3), 0.0) << "no handler";
    std::vector<std::vector<int>> groups;
    g.OnGroupCalc = [&](QObject*, int c, int from, int to, double& res) {
        EXPECT_EQ(res, 0.0);
        groups.push_back({c, from, to});
        res = from * 100 + to;
    };
    g.GroupCustomCalc(2);
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{2, 2, 3}, {2, 5, 5}}));
    groups.clear();
    EXPECT_DOUBLE_EQ(g.DoGroupCalc(3, 1, 4), 104.0);
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{3, 1, 4}}));
    EXPECT_EQ(g.GetCellEx(2, 1), "203.00");
    EXPECT_EQ(g.GetCellEx(2, 4), "505.00");
}

class UpperChecker : public TExtStringGridCheck {
public:
    QString Correct(int, int, const QString& s) override { return s.toUpper(); }
};

TEST(GridCheck, CheckerThroughTheGrid)
{
    TExtStringGrid g;
    fill(g, {"abc", "ABC", "(12.5)"}, false);
    EXPECT_TRUE(g.CheckCell(1, 1));
    UpperChecker checker;
    checker.UseCorrect = true;
    g.CellChecker = &checker;
    EXPECT_FALSE(g.CheckCell(1, 1));
    EXPECT_EQ(g.GetCellEx(1, 1), "ABC");
    EXPECT_TRUE(g.CheckCell(1, 2));
    EXPECT_DOUBLE_EQ(g.CellToReal(1, 3).value, -12.5);
    EXPECT_EQ(g.CellToReal(1, 1).error, "Error at position: 1 in Cell [1, 1].");
}

TEST(GridScale, ExtraFontsFollowTheScale)
{
    TExtStringGrid g;
    g.FixedFont.setPointSize(10);
    g.ActiveCellFont.setPixelSize(15);
    g.ChangeScale(3, 2);
    EXPECT_EQ(g.FixedFont.pointSize(), 15);
    EXPECT_EQ(g.ActiveCellFont.pixelSize(), 23);
    g.ChangeScale(1, 0);
    EXPECT_EQ(g.FixedFont.pointSize(), 15);
}

}  // namespace
}  // namespace zfw
