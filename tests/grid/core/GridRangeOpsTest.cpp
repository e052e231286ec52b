// Row and range operations without a widget: removal guarded and clipped, done as one step with
// node spans kept right, duplicates by the case asked for, exchanges keeping properties, the
// fills, runs of equal texts merged, columns joined, numbering and the typed dates.

#include "grid/core/GridRangeOps.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

// Pins US English so that "1/2/2020" and the time texts read the same way on any machine, whatever
// its own locale.
GridLocaleSettings usLocale()
{
    return GridLocaleSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// One fixed row and column; texts in column 1.
struct RangeFixture {
    // The store gets one row more than there are texts, so with one fixed row and column the text
    // i lands in cell (1, i + 1) and the first text sits in row 1, under the header.
    explicit RangeFixture(const std::vector<QString>& texts, int cols = 4)
        : store(cols, int(texts.size()) + 1)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        for (int i = 0; i < int(texts.size()); ++i)
            store.SetGridCell(1, i + 1, texts[std::size_t(i)]);
    }
    // Reads from row 1 to the last row and skips the fixed header row, so an expected vector lists
    // only the data rows, in display order.
    std::vector<QString> column(int c) const
    {
        std::vector<QString> out;
        for (int r = 1; r < store.RowCount(); ++r)
            out.push_back(store.GetGridCell(c, r));
        return out;
    }
    void consistent() const
    {
        QString why;
        EXPECT_TRUE(store.checkConsistency(&why)) << why.toStdString();
    }
    CellStore store;
    GridOps ops{store};
    test::FakeDataHost host;
    // Members are built in declaration order, so store exists before ops, and ops and host exist
    // before range. The empty braces set no footer rows or right fixed columns; the split test
    // sets them with {2, 2}.
    GridRangeOps range{ops, host, {}, usLocale()};
};

struct RemoveCase {
    const char* name;
    int index;
    int count;
    std::vector<QString> left;
};

// Indexes count the fixed row, so texts a to d fill rows 1 to 4 of 5 rows. Index 2 with count 2
// drops b and c, and index 3 with count 10 is clipped to c and d. Index -1, index 5 or count 0
// change nothing.
const RemoveCase kRemoves[] = {
    {"Middle", 2, 2, {"a", "d"}},
    {"CountClippedAtTheEnd", 3, 10, {"a", "b"}},
    {"NegativeIndexNothing", -1, 2, {"a", "b", "c", "d"}},
    {"IndexAtRowCountNothing", 5, 1, {"a", "b", "c", "d"}},
    {"ZeroCountNothing", 1, 0, {"a", "b", "c", "d"}},
};

class GridRangeRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(GridRangeRemove, GuardedAndClipped)
{
    const RemoveCase& c = GetParam();
    RangeFixture f({"a", "b", "c", "d"});
    f.range.removeRows(c.index, c.count);
    EXPECT_EQ(f.column(1), c.left);
    f.consistent();
}

INSTANTIATE_TEST_SUITE_P(Remove, GridRangeRemove, ::testing::ValuesIn(kRemoves), test::CaseName());

TEST(GridRangeOps, DuplicatesByTheCaseAsked)
{
    RangeFixture f({"a", "A", "b", "a"});
    // Without case, A and the second a both repeat the first a, so two rows go and each first
    // occurrence stays.
    EXPECT_EQ(f.range.removeDuplicates(1, false), 2);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"a", "b"}));
    RangeFixture g({"a", "A", "b", "a"});
    // With case, only the last a repeats, so one row goes and A stays.
    EXPECT_EQ(g.range.removeDuplicates(1, true), 1);
    EXPECT_EQ(g.column(1), (std::vector<QString>{"a", "A", "b"}));
}

TEST(GridRangeOps, RemovalKeepsNodeSpansRight)
{
    RangeFixture f({"n", "c1", "c2", "c3", "m", "d1"});
    int count = 2;
    // Builds a node: every row of the span, the node row included, gets one more NodeLevel in
    // column 0, and the record with that span goes on the node row's properties.
    auto node = [&](int row, int span) {
        for (int r = row; r < row + span; ++r)
            f.store.GetCellProperties(0, r)->NodeLevel += 1;
        f.host.setNodeRecord(*f.store.GetCellProperties(0, row), {false, span, 0, row});
    };
    node(1, 4);
    node(5, 2);
    // Rows 2 and 4 are c1 and c3, both inside the span of 4 that n starts in row 1. n keeps only
    // itself and c2, so its span drops to 2; count starts at 2, the nodes built above.
    f.range.removeRowList({2, 4}, &count);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"n", "c2", "m", "d1"}));
    EXPECT_EQ(f.host.nodeRecord(*f.store.GetGridObject(0, 1)).span, 2);
    f.range.removeRows(3, 1, &count);  // the node row "m"
    // Removing the node row m takes one off count. Its child d1 moves up to row 3 and falls back
    // to level 0, so the level the span raised is undone.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(f.store.GetGridObject(0, 3)->NodeLevel, 0);
    f.consistent();
}

TEST(GridRangeOps, CheckedRows)
{
    RangeFixture f({"a", "b", "c"});
    // Column 2 holds 2, 1 and 2 in the rows of a, b and c. The two rows holding 2 are removed, and
    // b, which holds 1, stays.
    f.store.SetObjectEx(2, 1, 2);
    f.store.SetObjectEx(2, 2, 1);
    f.store.SetObjectEx(2, 3, 2);
    EXPECT_EQ(f.range.removeCheckedRows(2, true), 2);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"b"}));
}

TEST(GridRangeOps, SwapsKeepPropertiesAndWidths)
{
    RangeFixture f({"a", "b", "c"});
    // ReadOnly goes on cell (1, 1), the text a, to show that properties travel with the swapped
    // row to row 3.
    f.ops.changeProperties(1, 1, [](TCellProperties& p) { p.ReadOnly = true; });
    ASSERT_TRUE(f.range.swapRows(1, 3));
    EXPECT_EQ(f.column(1), (std::vector<QString>{"c", "b", "a"}));
    EXPECT_TRUE(f.store.GetGridObject(1, 3)->ReadOnly);
    // Different widths on columns 1 and 3 show that a column swap exchanges widths as well as
    // texts. After the row swap, column 1 holds c in row 1.
    f.store.SetColWidths(1, 11);
    f.store.SetColWidths(3, 33);
    f.store.SetGridCell(3, 1, "x");
    ASSERT_TRUE(f.range.swapColumns(1, 3));
    EXPECT_EQ(f.store.GetGridCell(1, 1), "x");
    EXPECT_EQ(f.store.GetGridCell(3, 1), "c");
    EXPECT_EQ(f.store.ColWidths(1), 33);
    EXPECT_EQ(f.store.ColWidths(3), 11);
    // Column 9 lies past the four columns, so the swap is refused.
    EXPECT_FALSE(f.range.swapColumns(1, 9));
    f.consistent();
}

TEST(GridRangeOps, Fills)
{
    RangeFixture f({"", ""}, 3);
    // Each non-fixed cell gets "column:row", so cell (2, 2) reads "2:2", and the fixed corner
    // stays empty.
    f.range.linearFill(false);
    EXPECT_EQ(f.store.GetGridCell(1, 1), "1:1");
    EXPECT_EQ(f.store.GetGridCell(2, 2), "2:2");
    EXPECT_EQ(f.store.GetGridCell(0, 0), "");
    // With false the format takes one integer, the column number, so cell (2, 1) reads c2. With
    // true it takes the column and then the row, so "%.3d" pads row 1 to 001.
    ASSERT_TRUE(f.range.formatFill(false, "c%d"));
    EXPECT_EQ(f.store.GetGridCell(2, 1), "c2");
    ASSERT_TRUE(f.range.formatFill(true, "%d/%.3d"));
    EXPECT_EQ(f.store.GetGridCell(2, 1), "2/001");
    // A format with three integer conversions, or with a string conversion, is refused and writes
    // nothing, so cell (2, 1) keeps 2/001.
    EXPECT_FALSE(f.range.formatFill(true, "%d%d%d"));
    EXPECT_FALSE(f.range.formatFill(true, "%s"));
    EXPECT_EQ(f.store.GetGridCell(2, 1), "2/001");
    // Two fills with the same seed 7 and limit 1000 give the same column, so the random texts
    // depend only on these arguments.
    f.range.randomFill(false, 1000, 7);
    const std::vector<QString> first = f.column(2);
    f.range.randomFill(false, 1000, 7);
    EXPECT_EQ(f.column(2), first);
    f.range.textFill(false, "t");
    EXPECT_EQ(f.column(2), (std::vector<QString>{"t", "t"}));
}

TEST(GridRangeOps, RunsOfEqualTextsMerge)
{
    RangeFixture f({"A", "A", "B", "B", "B", "C"});
    // Rows 1 and 2 hold A, rows 3 to 5 hold B, and row 6 holds C. CellSpan counts the extra rows a
    // merge covers: 1 for the A run, 2 for the B run, and the single C stays unmerged.
    f.range.mergeColumnCells(1, true);
    EXPECT_EQ(f.store.CellSpan(1, 1), QPoint(0, 1));
    EXPECT_EQ(f.store.CellSpan(1, 3), QPoint(0, 2));
    EXPECT_FALSE(f.store.IsMergedCell(1, 6));
    f.range.splitColumnCells(1);
    EXPECT_FALSE(f.store.IsMergedCell(1, 1));
    EXPECT_FALSE(f.store.IsMergedCell(1, 3));
    f.consistent();
}

// The footer rows and the right fixed columns keep their merges when a column or a row is
// split: a re-merge after sorting splits the columns first, and footers are not sorted.
TEST(GridRangeOps, SplitsLeaveTheFooterRowsAndRightColumnsMerged)
{
    CellStore store(6, 8);
    GridOps ops{store};
    test::FakeDataHost host;
    // The store has columns 0 to 5 and rows 0 to 7. {2, 2} marks rows 6 and 7 as footer rows and
    // columns 4 and 5 as right fixed columns.
    GridRangeOps range{ops, host, {2, 2}, usLocale()};
    ASSERT_TRUE(ops.merge(1, 1, 1, 2));
    ASSERT_TRUE(ops.merge(1, 6, 1, 2));  // the two footer rows
    ASSERT_TRUE(ops.merge(1, 3, 2, 1));
    ASSERT_TRUE(ops.merge(4, 3, 2, 1));  // the two right fixed columns
    range.splitColumnCells(1);
    range.splitRowCells(3);
    EXPECT_FALSE(store.IsMergedCell(1, 1));
    EXPECT_FALSE(store.IsMergedCell(1, 3));
    EXPECT_TRUE(store.IsMergedCell(1, 6));
    EXPECT_TRUE(store.IsMergedCell(4, 3));
}

TEST(GridRangeOps, JoinTrimNumberAndLookup)
{
    RangeFixture f({"a", " b "});
    f.store.SetGridCell(2, 2, "x");
    // Column 2 is joined into column 1 and removed, so 4 columns become 3. The whole joined text
    // is trimmed, not each part: " b " + " " + "x" keeps both inner spaces as "b  x", and "a"
    // joined with an empty cell loses the trailing separator.
    f.range.mergeCols(1, 2, " ");
    EXPECT_EQ(f.column(1), (std::vector<QString>{"a", "b  x"}));
    EXPECT_EQ(f.store.ColCount(), 3);
    f.store.SetGridCell(2, 1, "\t y \n");
    // After the join, the old column 3 is column 2. The trim strips the tab, the spaces and the
    // newline around y.
    f.range.trimRect(0, 0, 2, 2);
    EXPECT_EQ(f.store.GetGridCell(2, 1), "y");
    // With 1, the first data row keeps y and row 2 is numbered 2.
    f.range.autoNumberCol(2, 1);
    EXPECT_EQ(f.column(2), (std::vector<QString>{"y", "2"}));
    // With 10 and the flag set, both data rows are numbered counting down: 12 in row 1 and 11 in
    // row 2.
    f.range.autoNumberCol(2, 0, 10, true);
    EXPECT_EQ(f.column(2), (std::vector<QString>{"12", "11"}));
    int c = -1, r = -1;
    // The match is on a cell's whole text, and the cell found comes back in c and r.
    EXPECT_TRUE(f.range.isCell("11", c, r));
    EXPECT_EQ(QPoint(c, r), QPoint(2, 2));
    // "1" is only part of "11" and "12", so no cell matches and the call returns false.
    EXPECT_FALSE(f.range.isCell("1", c, r));
}

// Joining trims as TrimRect does: characters of code 32 or below, and nothing else.
struct JoinCase {
    const char* name;
    QString first;
    QString separator;
    QString second;
    QString joined;
};

// U+00A0 has code 160, above 32, so it stays as text. \x01, \t, \x1f and \n are all 32 or below,
// so they go from both ends of the joined text.
const JoinCase kJoins[] = {
    {"BlankSeparatorOverEmptySecond", "a", " ", "", "a"},
    {"NonBreakingSpacesAreText", QStringLiteral("\u00a0a"), "-", QStringLiteral("b\u00a0"),
     QStringLiteral("\u00a0a-b\u00a0")},
    {"ControlCharactersGo", QStringLiteral("\x01\ta"), " ", QStringLiteral("b\x1f\n"), "a b"},
};

class GridRangeJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(GridRangeJoin, TrimsOnlyBlanksAndControls)
{
    const JoinCase& c = GetParam();
    RangeFixture f({c.first});
    f.store.SetGridCell(2, 1, c.second);
    f.range.mergeCols(1, 2, c.separator);
    EXPECT_EQ(f.store.GetGridCell(1, 1), c.joined);
}

INSTANTIATE_TEST_SUITE_P(Join, GridRangeJoin, ::testing::ValuesIn(kJoins), test::CaseName());

TEST(GridRangeOps, DatesAndTimes)
{
    const GridLocaleSettings us = usLocale();
    // With the flag false, day 0 is written as an empty text; with the flag set, day 0 still gets
    // a date.
    EXPECT_EQ(GridRangeOps::dateText(0, false, us), "");
    EXPECT_FALSE(GridRangeOps::dateText(0, true, us).isEmpty());
    // A date read from its own text must give back the same day number, in the US month/day order.
    const std::optional<double> d = GridRangeOps::parseDate("1/2/2020", us);
    ASSERT_TRUE(d);
    EXPECT_EQ(GridRangeOps::parseDate(GridRangeOps::dateText(*d, false, us), us), d);
    EXPECT_FALSE(GridRangeOps::parseDate("x", us));
    const std::optional<double> t = GridRangeOps::parseTime("13:30:15", us);
    ASSERT_TRUE(t);
    EXPECT_EQ(GridRangeOps::parseTime(GridRangeOps::timeText(*t, us), us), t);
    EXPECT_FALSE(GridRangeOps::parseTime("25:00", us));

    // A locale whose short date names the month reads back what it writes.
    const GridLocaleSettings named = GridLocaleSettings::fromLocale(QLocale::c());
    // Day 0 and a later day must both come back to the same number through a date text that names
    // the month.
    for (const double day : {0.0, 45356.0}) {
        const QString text = GridRangeOps::dateText(day, true, named);
        EXPECT_EQ(GridRangeOps::parseDate(text, named), day) << text.toStdString();
    }
}

}  // namespace
}  // namespace zfw
