// Filtering without a widget: a condition read once answers as the one-shot matcher does, the
// conditions join by their operations (foSHORT stopping, the custom filter seeing every row),
// a run hides failing rows as one level and node rows stay, NarrowDown stacks a level per
// character, and rows hidden on their own survive every way of taking filters back.

#include "grid/core/GridFilter.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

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
    explicit FilterFixture(const std::vector<QString>& texts)
        : store(4, int(texts.size()) + 1, test::fakeNodeDeleter())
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

TEST(GridFilter, ApplyMakesOneLevelAndLeavesNodeRows)
{
    FilterFixture f({"a", "b", "a", "c"});
    f.host.setNodeRecord(*f.store.GetCellProperties(0, 2), {false, 2, 0, 2});
    GridFilterRunner runner = f.runner();
    runner.apply({item(1, "a")});
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "a"}));
    EXPECT_EQ(runner.levels(), 1);
    runner.apply({});
    EXPECT_EQ(runner.levels(), 2);
    // True while a level is left to take back.
    EXPECT_TRUE(runner.removeLast());
    EXPECT_FALSE(runner.removeLast());
    EXPECT_FALSE(runner.removeLast());
    EXPECT_EQ(f.shown(), (std::vector<QString>{"a", "b", "a", "c"}));
}

TEST(GridFilter, NarrowDownStacksLevelsAndKeepsRowsHiddenOnTheirOwn)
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
        {"xy", 1, {"xyz"}},
        {"", 0, {"abc", "abd", "ab", "xyz", "a"}},
    };
    for (const Step& s : steps) {
        runner.narrowDown(QString::fromUtf8(s.text), 1, items);
        EXPECT_EQ(runner.levels(), s.levels) << s.text;
        EXPECT_EQ(f.shown(), s.shown) << s.text;
    }
    EXPECT_TRUE(f.store.IsHiddenRow(5));
    EXPECT_EQ(f.store.hiddenRowTexts(5).at(1), "hidden ab");
    runner.removeAll(items);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(f.store.IsHiddenRow(5));
}

TEST(GridFilter, NarrowDownWithABlankMatchesItLiterally)
{
    const GridFilterItem i = NarrowDownItem("ab cd", 1);
    EXPECT_EQ(i.condition, "\"*ab cd*\"");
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
