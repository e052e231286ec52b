// Sorting without a widget: the comparison rules of each style, blanks kept first or last in
// both directions, ties resolved to the right (hidden columns too), indexed keys, the rows that
// must stay (column 0 with NormalCellsOnly, footers), the way back to the unsorted order and the
// stored settings text.

#include "grid/core/GridSort.h"

#include "grid/core/GridNodes.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

GridLocaleSettings usLocale()
{
    return GridLocaleSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// One fixed row; the texts under test in column 1, a tag per row in column 2.
struct SortFixture {
    explicit SortFixture(const std::vector<QString>& texts, int cols = 4)
        : store(cols, int(texts.size()) + 1)
    {
        store.SetFixedRows(1);
        for (int i = 0; i < int(texts.size()); ++i) {
            store.SetGridCell(1, i + 1, texts[std::size_t(i)]);
            store.SetGridCell(2, i + 1, QString::number(i));
        }
    }
    // The sorter reads its rules in place: the defaults live as long as the fixture.
    GridSorter sorter() { return sorter(defaults); }
    GridSorter sorter(const GridSortRules& rules, GridShape shape = {})
    {
        return GridSorter(ops, host, shape, usLocale(), rules, state);
    }
    std::vector<QString> column(int c) const
    {
        std::vector<QString> out;
        for (int r = 1; r < store.RowCount(); ++r)
            out.push_back(store.GetGridCell(c, r));
        return out;
    }
    CellStore store;
    GridOps ops{store};
    test::FakeDataHost host;
    GridSortState state;
    GridSortRules defaults;
};

struct StyleCase {
    const char* name;
    TSortStyle style;
    std::vector<QString> texts;
    bool descending;
    std::vector<QString> expected;
    GridSortRules options = {};
    QString prefix = {};
    QString suffix = {};
};

GridSortRules plain()
{
    GridSortRules o;
    o.Full = false;
    return o;
}
GridSortRules blanks(bool last)
{
    GridSortRules o = plain();
    o.IgnoreBlanks = true;
    o.BlankPos = last ? TSortBlankPosition::blLast : TSortBlankPosition::blFirst;
    return o;
}
GridSortRules noCase()
{
    GridSortRules o = plain();
    o.IgnoreCase = true;
    return o;
}

using S = TSortStyle;
const StyleCase kStyles[] = {
    {"Numeric", S::ssNumeric, {"10", "9", "100", "-1"}, false, {"-1", "9", "10", "100"}, plain()},
    {"NumericDescending", S::ssNumeric, {"10", "9", "100"}, true, {"100", "10", "9"}, plain()},
    {"NumericPrefixSuffix",
     S::ssNumeric,
     {"$10 kg", "$9 kg", "$100 kg"},
     false,
     {"$9 kg", "$10 kg", "$100 kg"},
     plain(),
     "$",
     " kg"},
    // A text that is no number goes after the numbers; the empty cell counts 0.
    {"NumericNotANumberLast",
     S::ssNumeric,
     {"x", "5", "", "-2"},
     false,
     {"-2", "", "5", "x"},
     plain()},
    {"Financial",
     S::ssFinancial,
     {"1,000.50", "999", "20"},
     false,
     {"20", "999", "1,000.50"},
     plain()},
    {"DatesWithSlash",
     S::ssDate,
     {"12/31/2019", "1/2/2020", "6/15/2018"},
     false,
     {"6/15/2018", "12/31/2019", "1/2/2020"},
     plain()},
    {"Times",
     S::ssTime,
     {"12:30", "9:05", "23:59:59", "0:01"},
     false,
     {"0:01", "9:05", "12:30", "23:59:59"},
     plain()},
    {"ShortDateEU",
     S::ssShortDateEU,
     {"31.12.2019", "01.02.2020", "15.06.2018"},
     false,
     {"15.06.2018", "31.12.2019", "01.02.2020"},
     plain()},
    {"AutomaticNumbers", S::ssAutomatic, {"12", "9", "100"}, false, {"9", "12", "100"}, plain()},
    {"AutomaticDates",
     S::ssAutomatic,
     {"12/31/2019", "1/2/2020", "6/15/2018"},
     false,
     {"6/15/2018", "12/31/2019", "1/2/2020"},
     plain()},
    {"AutomaticTimes",
     S::ssAutomatic,
     {"12:30", "9:05", "10:00"},
     false,
     {"9:05", "10:00", "12:30"},
     plain()},
    {"AutomaticTextCaseSensitive",
     S::ssAutomatic,
     {"b", "B", "a"},
     false,
     {"B", "a", "b"},
     plain()},
    {"AutomaticTextIgnoreCase", S::ssAutomatic, {"b", "B", "a"}, false, {"a", "b", "B"}, noCase()},
    {"AlphaNoCaseAsciiOnly",
     S::ssAlphaNoCase,
     {"\u00e9a", "Zb", "ab"},
     false,
     {"ab", "Zb", "\u00e9a"},
     plain()},
    {"AnsiNoCase",
     S::ssAnsiAlphaNoCase,
     {"b", "A", "a", "B"},
     false,
     {"A", "a", "b", "B"},
     plain()},
    {"Html",
     S::ssHTML,
     {"<b>z</b>", "a", "<i>m</i>"},
     false,
     {"a", "<i>m</i>", "<b>z</b>"},
     plain()},
    {"BlanksFirstAscending",
     S::ssNumeric,
     {"3", "", "1", ""},
     false,
     {"", "", "1", "3"},
     blanks(false)},
    {"BlanksFirstDescending",
     S::ssNumeric,
     {"3", "", "1", ""},
     true,
     {"", "", "3", "1"},
     blanks(false)},
    {"BlanksLastAscending", S::ssAlphabetic, {"b", "", "a"}, false, {"a", "b", ""}, blanks(true)},
    {"BlanksLastDescending", S::ssAlphabetic, {"b", "", "a"}, true, {"b", "a", ""}, blanks(true)},
};

class GridSortStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(GridSortStyles, OrderFollowsTheStyle)
{
    const StyleCase& c = GetParam();
    SortFixture f(c.texts);
    f.host.format = [&c](int, TSortStyle& style, QString& prefix, QString& suffix) {
        style = c.style;
        prefix = c.prefix;
        suffix = c.suffix;
    };
    f.sorter(c.options).sort(1, c.descending);
    EXPECT_EQ(f.column(1), c.expected);
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, GridSortStyles, ::testing::ValuesIn(kStyles), test::CaseName());

TEST(GridSort, CheckBoxesCheckedLastAscending)
{
    SortFixture f({"a", "b", "c"});
    f.store.SetObjectEx(1, 1, 2);
    f.store.SetObjectEx(1, 2, 1);
    f.store.SetObjectEx(1, 3, 2);
    f.sorter(plain()).sort(1, false);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"b", "a", "c"}));
}

// Ties on the sort column go to the next column on the right, a hidden one included; columns
// to the left never decide.
TEST(GridSort, FullTiesGoRightThroughHiddenColumns)
{
    SortFixture f({"x", "x", "a"}, 5);
    f.store.SetGridCell(3, 1, "2");
    f.store.SetGridCell(3, 2, "1");
    f.store.SetGridCell(0, 1, "0");
    f.store.SetGridCell(0, 2, "9");
    f.store.HideColumn(2);  // the tag column: ties must reach past it to column 3
    f.store.SetGridCell(2, 1, "t");
    f.store.SetGridCell(2, 2, "t");
    f.sorter().sort(1, false);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"a", "x", "x"}));
    EXPECT_EQ(f.column(3), (std::vector<QString>{"", "1", "2"}));

    // Full off: tied rows keep their order.
    SortFixture g({"x", "x", "a"});
    g.store.SetGridCell(3, 1, "2");
    g.store.SetGridCell(3, 2, "1");
    g.sorter(plain()).sort(1, false);
    EXPECT_EQ(g.column(3), (std::vector<QString>{"", "2", "1"}));
}

TEST(GridSort, TwoKeysIndexed)
{
    SortFixture f({"a", "b", "c", "d"});
    const char* byKey[] = {"2", "1", "2", "1"};
    for (int i = 0; i < 4; ++i)
        f.store.SetGridCell(3, i + 1, byKey[i]);
    ASSERT_TRUE(f.sorter().sortIndexed({{3, false}, {1, true}}));
    EXPECT_EQ(f.column(1), (std::vector<QString>{"d", "b", "c", "a"}));

    QString error;
    EXPECT_FALSE(f.sorter().sortIndexed({}, &error));
    EXPECT_EQ(error, kSortNoIndexes);
}

TEST(GridSort, NormalCellsOnlyKeepsColumnZero)
{
    SortFixture f({"c", "a", "b"});
    f.store.SetFixedCols(1);
    for (int r = 1; r <= 3; ++r)
        f.store.SetGridCell(0, r, QString::number(r));
    GridSortRules o;
    o.NormalCellsOnly = true;
    f.sorter(o).sort(1, false);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(f.column(0), (std::vector<QString>{"1", "2", "3"}));
}

TEST(GridSort, FootersNeverMove)
{
    SortFixture f({"c", "b", "total"});
    f.sorter({}, GridShape{1, 0}).sort(1, false);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"b", "c", "total"}));
}

TEST(GridSort, SingleColumnMovesOnlyTheSortColumn)
{
    SortFixture f({"c", "a", "b"});
    GridSortRules o;
    o.SingleColumn = true;
    f.sorter(o).sort(1, false);
    EXPECT_EQ(f.column(1), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(f.column(2), (std::vector<QString>{"0", "1", "2"}));
}

TEST(GridSort, UnsortReturnsToTheOrderBeforeAnySort)
{
    SortFixture f({"c", "a", "d", "b"});
    f.store.SetGridCell(3, 2, "x");
    f.sorter().sort(1, false);
    f.sorter().sort(3, true);
    f.sorter().sort(1, true);
    ASSERT_TRUE(f.sorter().unsort());
    EXPECT_EQ(f.column(1), (std::vector<QString>{"c", "a", "d", "b"}));
    EXPECT_EQ(f.state.xref, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(f.sorter().unsort());
}

// Merged areas inside the sorted rows are split rather than torn; a merged header stays.
TEST(GridSort, HeaderMergeStaysAreasInRowsSplit)
{
    SortFixture f({"b", "a", "c"});
    f.store.MergeCells(0, 0, 3, 1);
    f.store.MergeCells(1, 2, 1, 2);
    f.sorter().sort(2, true);
    EXPECT_TRUE(f.store.IsMergedCell(1, 0));
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

TEST(GridSort, GroupsSortInsideDeepestExpandedNodes)
{
    // Rows: node(1) with 3 children, a free row, node(6) contracted-free with 2 children.
    SortFixture f({"n1", "c", "a", "b", "free", "n2", "z", "y"});
    auto node = [&](int row, int span) {
        f.store.GetCellProperties(0, row)->NodeLevel = 1;
        f.host.setNodeRecord(*f.store.GetCellProperties(0, row), {false, span, 0, row});
    };
    node(1, 4);
    node(6, 3);
    GridSorter s = f.sorter();
    ASSERT_TRUE(s.sortGroups(1, false));
    EXPECT_EQ(f.column(1), (std::vector<QString>{"n1", "a", "b", "c", "free", "n2", "y", "z"}));
}

// Node rows made through the node operations; the tag column tells each row's group after
// the sort and after every row is shown again.
struct HiddenGroupCase {
    const char* name;
    std::vector<QString> texts;
    std::vector<std::pair<int, int>> nodes;  // real row, span
    std::vector<int> contract;               // real node rows contracted before the sort
    std::vector<int> hide;                   // real rows hidden before the sort
    std::vector<QString> expected;           // column 1 with every row shown again
};

const HiddenGroupCase kHiddenGroups[] = {
    // A row hidden inside the first group: its span in display rows would reach the second
    // node row and move it.
    {"HiddenChildRow",
     {"n1", "c", "x", "b", "a2", "z", "y"},
     {{1, 4}, {5, 3}},
     {},
     {3},
     {"n1", "b", "x", "c", "a2", "y", "z"}},
    // The first group contracted: the second one's rows sort among themselves only.
    {"ContractedGroupBefore",
     {"n1", "c", "a", "n2", "z", "y", "x"},
     {{1, 3}, {4, 4}},
     {1},
     {},
     {"n1", "c", "a", "n2", "x", "y", "z"}},
    // A span of 0 reaches the next node row (added after that one, so the two stay siblings).
    {"SpanToNextNode",
     {"n1", "c", "b", "a", "n2", "z", "y"},
     {{5, 3}, {1, 0}},
     {},
     {},
     {"n1", "a", "b", "c", "n2", "y", "z"}},
    // A span past the last row ends with the grid.
    {"SpanPastLastRowClamped",
     {"n1", "c", "a", "n2", "z", "y"},
     {{1, 3}, {4, 9}},
     {1},
     {},
     {"n1", "c", "a", "n2", "y", "z"}},
};

class GridSortHiddenGroups : public ::testing::TestWithParam<HiddenGroupCase> {};

TEST_P(GridSortHiddenGroups, RowsStayInTheirGroup)
{
    const HiddenGroupCase& c = GetParam();
    SortFixture f(c.texts);
    int nodeCount = 0;
    GridNodes nodes(f.ops, f.host, GridShape{}, nodeCount);
    for (const auto& [row, span] : c.nodes)
        nodes.addNode(row, span);
    for (int row : c.contract)
        nodes.contractNode(row);
    for (int row : c.hide)
        f.ops.hideRows(row, row);
    f.sorter().sort(1, false);
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
    nodes.expandAll();
    f.store.UnHideRowsAll();
    EXPECT_EQ(f.column(1), c.expected);
    for (const auto& [row, span] : c.nodes)
        EXPECT_TRUE(nodes.isNode(row)) << row;
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSortHiddenGroups, ::testing::ValuesIn(kHiddenGroups),
                         test::CaseName());

// A group with a child hidden on its own ends where its span of real rows ends: the rows
// below it, a node among them, keep their places.
TEST(GridSort, GroupWithAHiddenChildSortsOnlyItsOwnRows)
{
    SortFixture f({"n1", "c", "x", "a", "b", "Free", "n2", "z", "y"});
    auto node = [&](int row, int span) {
        f.store.GetCellProperties(0, row)->NodeLevel = 1;
        f.host.setNodeRecord(*f.store.GetCellProperties(0, row), {false, span, 0, row});
    };
    node(1, 5);
    node(7, 3);
    f.ops.hideRows(3, 3);
    ASSERT_TRUE(f.sorter().sortGroups(1, false));
    EXPECT_EQ(f.column(1), (std::vector<QString>{"n1", "a", "b", "c", "Free", "n2", "y", "z"}));
    EXPECT_EQ(f.store.hiddenRowTexts(3).at(1), "x");
}

struct OrderCase {
    const char* name;
    QString text;
    bool empty;
    QString error;
    bool indexed;
    int column;
    bool descending;
    std::vector<GridSortKey> keys = {};
    bool noColumn = false;  // read whole, below 0: the text of a grid without a sort column
};

const OrderCase kOrders[] = {
    {"Empty", "", true, "", false, -1, false},
    {"OneCharacter", "x", false, kSortBadSpecifier, false, -1, false},
    {"Ascending", "u3", false, "", false, 3, false},
    {"Descending", "d3", false, "", false, 3, true},
    {"ColumnNotANumber", "uabc", false, "", false, -1, false},
    {"NegativeColumn", "u-2", false, "", false, -1, false, {}, true},
    {"NoColumnWritten", "u-1", false, "", false, -1, false, {}, true},
    {"Indexed", "i;u2;d0", false, "", true, -1, false, {{2, false}, {0, true}}},
    {"IndexedHugeColumnLeftOut", "i;u99999999999;d1", false, "", true, -1, false, {{1, true}}},
    {"IndexedNothingLeft", "i;", false, "", true, -1, false},
};

class GridSortOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GridSortOrders, ReadsOrRefuses)
{
    const OrderCase& c = GetParam();
    const GridSortOrderRead read = ReadSortOrder(c.text);
    EXPECT_EQ(read.empty, c.empty);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.order.indexed, c.indexed);
    EXPECT_EQ(read.noColumn, c.noColumn);
    if (!c.indexed) {
        EXPECT_EQ(read.order.column, c.column);
        if (c.column >= 0) {
            EXPECT_EQ(read.order.descending, c.descending);
            EXPECT_EQ(SortOrderToString(read.order), c.text);
        }
    } else {
        EXPECT_EQ(read.order.keys, c.keys);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, GridSortOrders, ::testing::ValuesIn(kOrders), test::CaseName());

TEST(GridSort, IndexedOrderWritesBack)
{
    GridSortOrder sortOrder;
    sortOrder.indexed = true;
    sortOrder.keys = {{2, false}, {0, true}};
    EXPECT_EQ(SortOrderToString(sortOrder), "i;u2;d0");
}

}  // namespace
}  // namespace zfw
