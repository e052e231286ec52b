// The header click's sort rules: single column with and without the unsorting third click,
// and the key list of the multi-column sort with and without the add key.

#include "grid/core/GridSortClick.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Drives ApplySortClick through a table of header clicks. Each case holds the rules, the order
// before the click, the clicked column, whether the add key is held, and the action and order
// expected after. The test lets the call change a copy of the before order, then compares the
// returned action and each of column, descending and keys with the case. Column -1 means no sort
// column. An unsort resets descending to the first direction of the rules. An indexed click moves
// column and descending to the clicked key.
struct ClickCase {
    const char* name;
    GridSortClickRules rules;
    GridSortClickOrder before;
    int column;
    bool addKey;
    GridSortClickAction action;
    GridSortClickOrder after;
};

using A = GridSortClickAction;
// As the cases use them, the first flag makes clicks build a key list, the second lets a repeat
// click on the second direction unsort, and the third makes a new column start descending.
constexpr GridSortClickRules kSingle{false, false, false};
constexpr GridSortClickRules kSingleUndo{false, true, false};
constexpr GridSortClickRules kSingleUndoDown{false, true, true};
constexpr GridSortClickRules kIndexed{true, false, false};

// For example, ThirdClickDescendingFirstUnsorts starts at {2, false}; with descending first, false
// is the second direction, so the click unsorts and descending goes back to true.
const ClickCase kClicks[] = {
    {"NewColumnTakesFirstDirection", kSingle, {1, true, {}}, 2, false, A::Sort, {2, false, {}}},
    {"NewColumnDescendingFirst", kSingleUndoDown, {1, false, {}}, 2, false, A::Sort, {2, true, {}}},
    {"SameColumnToggles", kSingle, {2, false, {}}, 2, false, A::Sort, {2, true, {}}},
    {"SameColumnTogglesBack", kSingle, {2, true, {}}, 2, false, A::Sort, {2, false, {}}},
    {"SecondClickWithUndoStillSorts",
     kSingleUndo,
     {2, false, {}},
     2,
     false,
     A::Sort,
     {2, true, {}}},
    {"ThirdClickWithUndoUnsorts", kSingleUndo, {2, true, {}}, 2, false, A::UnSort, {-1, false, {}}},
    {"ThirdClickDescendingFirstUnsorts",
     kSingleUndoDown,
     {2, false, {}},
     2,
     false,
     A::UnSort,
     {-1, true, {}}},
    {"NoneSortedYet", kSingleUndo, {-1, false, {}}, 0, false, A::Sort, {0, false, {}}},
    {"IndexedFirstClick",
     kIndexed,
     {-1, false, {}},
     3,
     false,
     A::SortIndexed,
     {3, false, {{3, false}}}},
    {"IndexedPlainClickReplacesList",
     kIndexed,
     {1, false, {{1, false}, {2, true}}},
     2,
     false,
     A::SortIndexed,
     {2, false, {{2, false}}}},
    {"IndexedPlainClickTogglesOnlyEntry",
     kIndexed,
     {2, false, {{2, false}}},
     2,
     false,
     A::SortIndexed,
     {2, true, {{2, true}}}},
    {"IndexedKeyAddsColumn",
     kIndexed,
     {1, false, {{1, false}}},
     4,
     true,
     A::SortIndexed,
     {1, false, {{1, false}, {4, false}}}},
    {"IndexedKeyTogglesListedColumn",
     kIndexed,
     {4, false, {{1, false}, {4, false}}},
     1,
     true,
     A::SortIndexed,
     {1, true, {{1, true}, {4, false}}}},
};

class SortClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(SortClick, ChangesOrder)
{
    const ClickCase& c = GetParam();
    // The copy keeps the table entry unchanged for the later comparisons.
    GridSortClickOrder order = c.before;
    EXPECT_EQ(ApplySortClick(order, c.rules, c.column, c.addKey), c.action);
    EXPECT_EQ(order.column, c.after.column);
    EXPECT_EQ(order.descending, c.after.descending);
    // The keys are compared as whole lists, so both the order and the directions of the entries
    // count.
    EXPECT_EQ(order.keys, c.after.keys);
}

INSTANTIATE_TEST_SUITE_P(Header, SortClick, ::testing::ValuesIn(kClicks), test::CaseName());

}  // namespace
}  // namespace zfw
