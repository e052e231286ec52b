// Filtering without a widget: a condition read once answers as the one-shot matcher does, the
// conditions join by their operations (foSHORT stopping, the custom filter seeing every row),
// a run hides failing rows as one level and node rows stay, NarrowDown stacks a level per
// character, and rows hidden on their own survive every way of taking filters back.

#include "grid/core/GridFilter.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridSort.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace zfw {
namespace {

GridLocaleSettings usLocale()
{
    return GridLocaleSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(CompiledFilterCondition, AnswersAsTheOneShotMatcher)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const char* pieces[] = {"a", "B",  "1",        "20",    "3.5", ">",  "<",  "=",    "!",
                            "&", "|",  ";",        "^",     "(",   ")",  "\"", "*",    "?",
                            " ", "ab", "1/2/2020", "12:30", "-",   ">=", "<=", "1,000"};
    const char* values[] = {"",    "a",     "ab", "AB",       "b",   "1",   "20",  "3.5",
                            "100", "1,000", "-4", "1/2/2020", "a b", "abc", "x*y", "12/1/2019"};
    std::mt19937 rng(46);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(0, 7);
    for (int n = 0; n < 3000; ++n) {
        QString condition;
        for (int k = length(rng); k > 0; --k)
            condition += QString::fromUtf8(pieces[piece(rng)]);
        for (const bool cs : {true, false}) {
            const CompiledFilterCondition compiled(condition, cs, locale);
            for (const char* v : values) {
                const QString value = QString::fromUtf8(v);
                ASSERT_EQ(compiled.matches(value),
                          MatchFilterCondition(condition, value, cs, locale))
                    << condition.toStdString() << " / " << v << " cs=" << cs;
            }
        }
    }
}

TEST(CompiledFilterCondition, BadConditionsAreAnAnswerNotAFault)
{
    const QLocale locale = QLocale::c();
    const QString stars(20000, u'*');
    for (const QString& c : {QStringLiteral("\"abc"), stars + u'x', QStringLiteral(">"),
                             QStringLiteral("<"), QStringLiteral("&"), QStringLiteral("(((("),
                             QStringLiteral(")"), QStringLiteral(">1e99999"), QString(200, u'(')}) {
        const CompiledFilterCondition compiled(c, false, locale);
        (void)compiled.matches(QString(3000, u'a'));
        (void)compiled.matches(QString());
    }
    EXPECT_FALSE(CompiledFilterCondition(stars + u'x', true, locale).matches(QString(3000, u'a')));
}

// One fixed row; column 1 holds the texts, column 2 a second value per row.
struct FilterFixture {
    explicit FilterFixture(const std::vector<QString>& texts) : store(4, int(texts.size()) + 1)
    {
        store.SetFixedRows(1);
        for (int i = 0; i < int(texts.size()); ++i)
            store.SetGridCell(1, i + 1, texts[std::size_t(i)]);
    }
    GridFilterRunner runner() { return GridFilterRunner(ops, host, {}, usLocale(), state); }
    std::vector<QString> shown() const
    {
        std::vector<QString> out;
        for (int r = 1; r < store.RowCount(); ++r)
            out.push_back(store.GetGridCell(1, r));
        return out;
    }
    CellStore store;
    GridOps ops{store};
    test::FakeDataHost host;
    GridFilterState state;
    int nodeCount = 0;
};

GridFilterItem item(int column, const QString& condition,
                    TFilterOperation op = TFilterOperation::foSHORT)
{
    GridFilterItem i;
    i.column = column;
    i.condition = condition;
    i.operation = op;
    return i;
}

TEST(GridFilter, ShortStopsAtTheFirstFailureAndTheCustomFilterStillDecides)
{
    FilterFixture f({"a", "b"});
    f.store.SetGridCell(2, 1, "x");
    std::vector<int> asked;
    f.host.custom = [&asked](int row) {
        asked.push_back(row);
        return row == 2;
    };
    const std::vector<GridFilterItem> items = {item(1, "a"), item(2, "y")};
    GridFilterRunner runner = f.runner();
    EXPECT_FALSE(runner.rowMatches(1, items));  // the custom filter says no
    EXPECT_TRUE(
        runner.rowMatches(2, items));  // row 2 failed the first item; the custom filter says yes
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

struct JoinCase {
    const char* name;
    TFilterOperation second;
    bool firstMatches;
    bool secondMatches;
    bool expected;
};

const JoinCase kJoins[] = {
    {"AndBoth", TFilterOperation::foAND, true, true, true},
    {"AndOne", TFilterOperation::foAND, true, false, false},
    {"OrOne", TFilterOperation::foOR, false, true, true},
    {"XorBoth", TFilterOperation::foXOR, true, true, false},
    {"NoneTakesTheLast", TFilterOperation::foNONE, false, true, true},
};

class GridFilterJoins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(GridFilterJoins, SecondItemJoinsByItsOperation)
{
    const JoinCase& c = GetParam();
    FilterFixture f({"a"});
    f.store.SetGridCell(2, 1, "b");
    const std::vector<GridFilterItem> items = {item(1, c.firstMatches ? "a" : "z",
                                                    TFilterOperation::foNONE),
                                               item(2, c.secondMatches ? "b" : "z", c.second)};
    EXPECT_EQ(f.runner().rowMatches(1, items), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Joins, GridFilterJoins, ::testing::ValuesIn(kJoins), test::CaseName());

TEST(GridFilter, PrefixSuffixLiteralAndRowText)
{
    FilterFixture f({"EUR 12 net", "a<b>c</b>"});
    f.store.SetGridCell(2, 2, "Other");
    GridFilterItem money = item(1, ">10");
    money.prefix = "EUR ";
    money.suffix = " net";
    GridFilterRunner runner = f.runner();
    EXPECT_TRUE(runner.rowMatches(1, {money}));
    GridFilterItem literal = item(1, "a*");
    literal.method = TFilterMethod::fmLiteral;
    EXPECT_FALSE(runner.rowMatches(2, {literal}));
    GridFilterItem stripped = item(1, "ac");
    stripped.data = TFilterCells::fcStripHTML;
    EXPECT_TRUE(runner.rowMatches(2, {stripped}));
    EXPECT_TRUE(runner.rowMatches(2, {NarrowDownItem("THER", -1)}));
    EXPECT_FALSE(runner.rowMatches(1, {NarrowDownItem("THER", -1)}));
}

// A packed wide text is tested as the text it stands for, trimmed as any other.
TEST(GridFilter, PackedWideTextIsUnpackedBeforeItIsTrimmed)
{
    const QString lead = QStringLiteral("|\\");
    // U+0120 packs as 0x01 0x20; " x " as three pairs with blank low bytes at both ends.
    FilterFixture f({lead + QChar(0) + u'x' + QChar(1) + QChar(0x20),
                     lead + QChar(0) + u' ' + QChar(0) + u'x' + QChar(0) + u' '});
    GridFilterItem whole = item(1, QStringLiteral("x") + QChar(0x120));
    whole.method = TFilterMethod::fmLiteral;
    GridFilterItem trimmed = item(1, QStringLiteral("x"));
    trimmed.method = TFilterMethod::fmLiteral;
    GridFilterRunner runner = f.runner();
    EXPECT_TRUE(runner.rowMatches(1, {whole}));
    EXPECT_TRUE(runner.rowMatches(2, {trimmed}));
}

TEST(GridFilter, ApplyMakesOneLevelAndLeavesNodeRows)
{
    FilterFixture f({"a", "b", "a", "c"});
    f.host.setNodeRecord(*f.store.GetCellProperties(0, 2), {false, 2, 0, 2});
    GridFilterRunner runner = f.runner();
    runner.apply({item(1, "a")});
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "a"}));
    EXPECT_EQ(runner.levels(), 1);
    runner.apply({});
    runner.apply({});
    EXPECT_EQ(runner.levels(), 3);
    // True while more than one level is left; one level left is no longer "more".
    EXPECT_TRUE(runner.removeLast());
    EXPECT_FALSE(runner.removeLast());
    EXPECT_EQ(runner.levels(), 1);
    EXPECT_FALSE(runner.removeLast());
    EXPECT_FALSE(runner.removeLast());
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "a", "c"}));
}

TEST(GridFilter, NarrowDownStacksLevelsAndBringsBackRowsHiddenOnTheirOwn)
{
    FilterFixture f({"abc", "abd", "ab", "xyz", "hidden ab", "a"});
    f.ops.hideRows(5, 5);  // hidden on its own, not by a filter
    std::vector<GridFilterItem> items;
    GridFilterRunner runner = f.runner();
    struct Step {
        const char* text;
        int levels;
        std::vector<QString> shown;
    };
    const Step steps[] = {
        {"a", 1, {"abc", "abd", "ab", "a"}},
        {"ab", 2, {"abc", "abd", "ab"}},
        {"abc", 3, {"abc"}},
        {"ab", 2, {"abc", "abd", "ab"}},
        // Starting over takes every level back, the lowest with the row hidden on its own:
        // the new level then hides it as a filtered row.
        {"xy", 1, {"xyz"}},
        {"", 0, {"abc", "abd", "ab", "xyz", "hidden ab", "a"}},
    };
    for (const Step& s : steps) {
        runner.narrowDown(QString::fromUtf8(s.text), 1, items);
        EXPECT_EQ(runner.levels(), s.levels) << s.text;
        EXPECT_EQ(f.shown(), s.shown) << s.text;
    }
    EXPECT_EQ(f.store.NumHiddenRows(), 0);
    // Without a level, removing all filters only empties the conditions.
    f.ops.hideRows(5, 5);
    runner.removeAll(items);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(f.store.IsHiddenRow(5));
}

// Rows hidden one at a time (HideRows, FilterRow) are of the lowest level: every way of taking
// that level back shows them, but for the rows of a contracted node, which stay with it.
//
// Fixture: "n" (real row 1) is a node over rows 1..3 ("c1", "c2"), contracted when the case
// says; "h" (real row 5) is hidden on its own; one filter level hides "x" (real row 4).
struct LowestLevelCase {
    const char* name;
    bool contracted;
    std::function<void(GridFilterRunner&, std::vector<GridFilterItem>&)> takeBack;
    std::vector<QString> shown;
};

const LowestLevelCase kLowestLevel[] = {
    {"RemoveLastFilter",
     false,
     [](GridFilterRunner& r, std::vector<GridFilterItem>&) { EXPECT_FALSE(r.removeLast()); },
     {"n", "c1", "c2", "x", "h", "t"}},
    {"RemoveAllFilters",
     false,
     [](GridFilterRunner& r, std::vector<GridFilterItem>& items) { r.removeAll(items); },
     {"n", "c1", "c2", "x", "h", "t"}},
    {"NarrowDownEmptied",
     false,
     [](GridFilterRunner& r, std::vector<GridFilterItem>& items) { r.narrowDown("", 1, items); },
     {"n", "c1", "c2", "x", "h", "t"}},
    {"RemoveLastFilterContracted",
     true,
     [](GridFilterRunner& r, std::vector<GridFilterItem>&) { EXPECT_FALSE(r.removeLast()); },
     {"n", "x", "h", "t"}},
    {"RemoveAllFiltersContracted",
     true,
     [](GridFilterRunner& r, std::vector<GridFilterItem>& items) { r.removeAll(items); },
     {"n", "x", "h", "t"}},
    {"NarrowDownEmptiedContracted",
     true,
     [](GridFilterRunner& r, std::vector<GridFilterItem>& items) { r.narrowDown("", 1, items); },
     {"n", "x", "h", "t"}},
};

class GridFilterLowestLevel : public ::testing::TestWithParam<LowestLevelCase> {};

TEST_P(GridFilterLowestLevel, BringsBackRowsHiddenOnTheirOwn)
{
    const LowestLevelCase& c = GetParam();
    FilterFixture f({"n", "c1", "c2", "x", "h", "t"});
    GridNodes nodes(f.ops, f.host, {}, f.nodeCount);
    nodes.addNode(1, 3);
    GridFilterRunner runner = f.runner();
    if (c.contracted)
        nodes.contractNode(1);
    f.ops.hideRows(5, 5);
    std::vector<GridFilterItem> items = {item(1, "!x")};
    runner.apply(items);
    EXPECT_EQ(f.shown(), c.contracted ? (std::vector<QString>{"n", "t"})
                                      : (std::vector<QString>{"n", "c1", "c2", "t"}));
    c.takeBack(runner, items);
    EXPECT_EQ(runner.levels(), 0);
    EXPECT_EQ(f.shown(), c.shown);
    // A contracted node's rows wait in the store, texts and all, and open with their node.
    if (c.contracted) {
        EXPECT_EQ(f.store.hiddenRowTexts(2).at(1), "c1");
        nodes.expandNode(1);
        EXPECT_EQ(f.shown(), (std::vector<QString>{"n", "c1", "c2", "x", "h", "t"}));
    }
    QString why;
    EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
}

// The contracted node itself hidden on its own (HideRow) comes back with the lowest level,
// still folded, whichever way the levels are taken back: its rows stay in the store instead
// of showing under a closed node.
TEST(GridFilter, FoldedNodeHiddenOnItsOwnComesBackFolded)
{
    for (const LowestLevelCase& c : kLowestLevel) {
        if (!c.contracted)
            continue;
        SCOPED_TRACE(c.name);
        FilterFixture f({"n", "c1", "c2", "x", "h", "t"});
        GridNodes nodes(f.ops, f.host, {}, f.nodeCount);
        nodes.addNode(1, 3);
        nodes.contractNode(1);
        f.ops.hideRows(1, 1);
        f.ops.hideRows(5, 5);
        GridFilterRunner runner = f.runner();
        std::vector<GridFilterItem> items = {item(1, "!x")};
        runner.apply(items);
        EXPECT_EQ(f.shown(), (std::vector<QString>{"t"}));
        c.takeBack(runner, items);
        EXPECT_EQ(f.shown(), (std::vector<QString>{"n", "x", "h", "t"}));
        EXPECT_TRUE(nodes.getNodeState(1));
        nodes.expandNode(1);
        EXPECT_EQ(f.shown(), (std::vector<QString>{"n", "c1", "c2", "x", "h", "t"}));
        QString why;
        EXPECT_TRUE(f.store.checkConsistency(&why)) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, GridFilterLowestLevel, ::testing::ValuesIn(kLowestLevel),
                         test::CaseName());

TEST(GridFilter, RowsHiddenOnTheirOwnWaitForTheLowestLevel)
{
    FilterFixture f({"a", "b", "c"});
    GridFilterRunner runner = f.runner();
    EXPECT_TRUE(runner.filterRow(2, {item(1, "a")}));
    runner.apply({item(1, "!c")});
    runner.apply({});
    EXPECT_FALSE(runner.removeLast());
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a"})) << "a level above the lowest";
    EXPECT_FALSE(runner.removeLast());
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "c"}));
}

// A filter that hides every normal row leaves the grid no fixed row for a while (one row must
// scroll); the header rows are fixed again once the rows come back, however many filters were
// stacked on it, so a sort afterwards keeps the header on top.
TEST(GridFilter, HeaderRowsStayFixedWhenAFilterHidesEveryRow)
{
    for (const int stacked : {1, 2, 3}) {
        FilterFixture f({"b", "a", "c"});
        f.store.SetGridCell(1, 0, "Header");
        GridFilterRunner runner = f.runner();
        for (int k = 0; k < stacked; ++k)
            runner.apply({item(1, "zz")});
        std::vector<GridFilterItem> items;
        runner.removeAll(items);
        EXPECT_EQ(f.store.FixedRows(), 1) << stacked;
        GridSortRules options;
        GridSortState sortState;
        GridSorter(f.ops, f.host, {}, usLocale(), options, sortState).sort(1, false);
        EXPECT_EQ(f.store.GetGridCell(1, 0), "Header") << stacked;
        EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "c"})) << stacked;
    }
}

// Progress is heard after every visited row, rounded halves to even, then once more at 100.
TEST(GridFilter, ProgressAfterEveryVisitedRow)
{
    FilterFixture f(std::vector<QString>(200, QStringLiteral("a")));
    std::vector<int> heard;
    GridFilterRunner runner = f.runner();
    runner.onProgress = [&](int percent) { heard.push_back(percent); };
    runner.apply({});
    ASSERT_EQ(heard.size(), 201U);
    EXPECT_EQ(heard[0], 0);  // 0.5
    EXPECT_EQ(heard[1], 1);
    EXPECT_EQ(heard[2], 2);  // 1.5
    EXPECT_EQ(heard[4], 2);  // 2.5
    EXPECT_EQ(heard[199], 100);
    EXPECT_EQ(heard[200], 100);
}

// NarrowDown's one condition is made as the collection's Add makes a lone item.
TEST(GridFilter, NarrowDownWithABlankMatchesItLiterally)
{
    const GridFilterItem i = NarrowDownItem("ab cd", 1);
    EXPECT_EQ(i.condition, "\"*ab cd*\"");
    EXPECT_EQ(i.operation, TFilterOperation::foNONE);
    EXPECT_FALSE(i.caseSensitive);
    EXPECT_EQ(NarrowDownItem("ab", -1).operation, TFilterOperation::foNONE);
    FilterFixture f({"xab cdx", "abcd", "AB CD"});
    std::vector<GridFilterItem> items;
    GridFilterRunner runner = f.runner();
    runner.narrowDown("ab cd", 1, items);
    EXPECT_EQ(f.shown(), (std::vector<QString>{"xab cdx", "AB CD"}));
}

TEST(GridFilter, FilterRowHidesOnItsOwn)
{
    FilterFixture f({"a", "b"});
    GridFilterRunner runner = f.runner();
    EXPECT_TRUE(runner.filterRow(2, {item(1, "a")}));
    EXPECT_FALSE(runner.filterRow(1, {item(1, "a")}));
    EXPECT_EQ(runner.levels(), 0);
    EXPECT_TRUE(f.store.IsHiddenRow(2));
}

TEST(GridFilter, SplitsEntries)
{
    QString name, condition;
    SplitFilterEntry("Large=>100", name, condition);
    EXPECT_EQ(name, "Large");
    EXPECT_EQ(condition, ">100");
    SplitFilterEntry("plain", name, condition);
    EXPECT_EQ(name, "plain");
    EXPECT_EQ(condition, "plain");
}

}  // namespace
}  // namespace zfw
