// Find without a widget: the walks each option set gives over a small grid (order, direction,
// matching rules, the ignored column in row order only, the empty-cell search), the start cell
// never tested again and no wrap at the end; Replace counting cells and keeping the case the
// search asked for; the type-ahead lookup.

#include "grid/core/GridFind.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

// 4 x 4, one fixed row and column:
//        1      2      3
//   1   ab     cab     x
//   2   AB     ""     abc
//   3   zz     ab      q
struct FindFixture {
    FindFixture() : store(4, 4)
    {
        store.SetFixedRows(1);
        store.SetFixedCols(1);
        const char* texts[3][3] = {{"ab", "cab", "x"}, {"AB", "", "abc"}, {"zz", "ab", "q"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                store.SetGridCell(c + 1, r + 1, QString::fromUtf8(texts[r][c]));
    }
    GridFinder finder()
    {
        return GridFinder(ops, host, {}, GridLocaleSettings::fromLocale(QLocale::c()), state);
    }
    CellStore store;
    GridOps ops{store};
    test::FakeDataHost host;
    GridFindState state;
};

struct WalkCase {
    const char* name;
    QString text;
    TFindParams params;
    std::vector<QPoint> expected;
    bool ignoreColumn2 = false;
};

const WalkCase kWalks[] = {
    {"ColumnOrder", "ab", 0, {{1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 2}}},
    {"Backward", "ab", fnBackward, {{3, 2}, {2, 3}, {2, 1}, {1, 2}, {1, 1}}},
    {"MatchStart", "ab", fnMatchStart, {{1, 1}, {1, 2}, {2, 3}, {3, 2}}},
    {"MatchFull", "ab", fnMatchFull, {{1, 1}, {1, 2}, {2, 3}}},
    {"MatchCase", "AB", fnMatchCase, {{1, 2}}},
    {"RowOrder", "ab", fnDirectionLeftRight, {{1, 1}, {2, 1}, {1, 2}, {3, 2}, {2, 3}}},
    {"RowOrderSkipsIgnored", "ab", fnDirectionLeftRight, {{1, 1}, {1, 2}, {3, 2}}, true},
    {"ColumnOrderSearchesIgnored", "ab", fnMatchFull, {{1, 1}, {1, 2}, {2, 3}}, true},
    {"EmptyCell", "\"\"", 0, {{2, 2}}},
    {"Regular", ">=ab&<b", fnMatchRegular | fnMatchFull, {{1, 1}, {1, 2}, {2, 3}, {3, 2}}},
    {"IncludeFixed",
     "",
     fnIncludeFixed | fnMatchFull,
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {2, 2}, {3, 0}}},
};

class GridFindWalks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GridFindWalks, CellsInWalkOrderThenNone)
{
    const WalkCase& c = GetParam();
    FindFixture f;
    if (c.ignoreColumn2)
        f.store.IgnoredColumns.Add(2);
    GridFinder finder = f.finder();
    std::vector<QPoint> found;
    for (QPoint at = finder.findFirst(c.text, c.params); at != QPoint(-1, -1);
         at = finder.findNext()) {
        found.push_back(at);
        ASSERT_LT(found.size(), 20u);
    }
    EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Walks, GridFindWalks, ::testing::ValuesIn(kWalks), test::CaseName());

TEST(GridFind, CurrentRowAndHiddenRows)
{
    FindFixture f;
    GridFinder finder = f.finder();
    GridFindPlace place;
    place.row = 2;
    EXPECT_EQ(finder.find({-1, -1}, "ab", fnFindInCurrentRow, place), QPoint(1, 2));
    f.store.HideRow(3);
    EXPECT_EQ(finder.find({1, 2}, "zz", 0), QPoint(-1, -1));
    EXPECT_EQ(finder.find({1, 2}, "zz", fnIncludeHiddenRows), QPoint(1, 3));
}

// The current row (column) is a display index; a walk over the hidden rows (columns) too
// searches the real one behind it, not the real row (column) of the same number.
TEST(GridFind, CurrentRowAndColumnAmongHiddenOnes)
{
    FindFixture f;
    GridFinder finder = f.finder();
    f.store.HideRow(1);
    GridFindPlace place;
    place.row = 2;  // real row 3: zz ab q
    EXPECT_EQ(finder.find({-1, -1}, "zz", fnFindInCurrentRow, place), QPoint(1, 2));
    EXPECT_EQ(finder.find({-1, -1}, "zz", fnFindInCurrentRow | fnIncludeHiddenRows, place),
              QPoint(1, 3));
    EXPECT_EQ(finder.find({-1, -1}, "abc", fnFindInCurrentRow | fnIncludeHiddenRows, place),
              QPoint(-1, -1));
    f.store.UnHideRowsAll();
    f.store.HideColumn(1);
    place.col = 2;  // real column 3: x abc q
    EXPECT_EQ(finder.find({-1, -1}, "q", fnFindInCurrentCol, place), QPoint(2, 3));
    EXPECT_EQ(finder.find({-1, -1}, "q", fnFindInCurrentCol | fnIncludeHiddenColumns, place),
              QPoint(3, 3));
    EXPECT_EQ(finder.find({-1, -1}, "cab", fnFindInCurrentCol | fnIncludeHiddenColumns, place),
              QPoint(-1, -1));
}

// Without fnMatchCase both texts are upper-cased by the locale's rules: "STRASSE" finds
// "straße", and a Turkish "I" is not the capital of "i". With fnMatchCase the texts are
// compared as they are.
struct CaseRuleCase {
    const char* name;
    QLocale::Language language;
    QString cell;
    QString text;
    TFindParams params;
    bool found;
};

const CaseRuleCase kCaseRules[] = {
    {"SharpSUpperCasesToTwoLetters", QLocale::German, "straße", "STRASSE", 0, true},
    {"SharpSFullMatch", QLocale::German, "Straße", "STRASSE", fnMatchFull, true},
    {"SharpSStartMatch", QLocale::German, "straßenbahn", "strasse", fnMatchStart, true},
    {"SharpSWithMatchCase", QLocale::German, "straße", "STRASSE", fnMatchCase, false},
    {"AsciiAnyCase", QLocale::English, "Cab", "AB", 0, true},
    {"TurkishDottedI", QLocale::Turkish, "il", "IL", 0, false},
    {"TurkishDotlessI", QLocale::Turkish, "ıl", "IL", 0, true},
};

class GridFindCaseRules : public ::testing::TestWithParam<CaseRuleCase> {};

TEST_P(GridFindCaseRules, FollowTheLocale)
{
    const CaseRuleCase& c = GetParam();
    CellStore store(2, 2);
    store.SetFixedRows(1);
    store.SetFixedCols(1);
    store.SetGridCell(1, 1, c.cell);
    GridOps ops(store);
    test::FakeDataHost host;
    GridFindState state;
    GridFinder finder(ops, host, {}, GridLocaleSettings::fromLocale(QLocale(c.language)), state);
    EXPECT_EQ(finder.find({-1, -1}, c.text, c.params), c.found ? QPoint(1, 1) : QPoint(-1, -1));
}

INSTANTIATE_TEST_SUITE_P(Locales, GridFindCaseRules, ::testing::ValuesIn(kCaseRules),
                         test::CaseName());

TEST(GridFind, ReplaceCountsCellsAndKeepsTheAskedCase)
{
    FindFixture f;
    f.store.SetGridCell(1, 1, "xX");
    f.store.SetGridCell(2, 2, "X");
    GridFinder finder = f.finder();
    EXPECT_EQ(finder.replace("x", "y", 0), 3);
    EXPECT_EQ(f.store.GetGridCell(1, 1), "yy");
    EXPECT_EQ(f.store.GetGridCell(2, 2), "y");
    EXPECT_EQ(f.store.GetGridCell(3, 1), "y");

    FindFixture g;
    g.store.SetGridCell(1, 1, "xX");
    GridFinder exact = g.finder();
    EXPECT_EQ(exact.replace("x", "y", fnMatchCase), 2);
    EXPECT_EQ(g.store.GetGridCell(1, 1), "yX");
}

TEST(GridFind, ReplaceByALongerTextStillEnds)
{
    FindFixture f;
    EXPECT_EQ(f.finder().replace("a", "aa", 0), 5);
    EXPECT_EQ(f.store.GetGridCell(2, 1), "caab");
}

TEST(GridFind, TypeAheadSearch)
{
    FindFixture f;
    f.store.SetGridCell(1, 3, "<b>zz</b>");
    GridFinder finder = f.finder();
    EXPECT_EQ(finder.search("A", 1), 1);
    EXPECT_EQ(finder.search("ZZ", 1), 3);
    EXPECT_EQ(finder.search("Q", 1), -1);
    EXPECT_EQ(finder.search("A", -1), -1);
}

}  // namespace
}  // namespace zfw
