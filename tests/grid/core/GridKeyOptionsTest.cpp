// Where arrow keys wrap at the edges of the normal cells, and the incremental search's text
// and lookup.

#include "grid/core/GridKeyOptions.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// One wrap case. expected is empty when the key leaves the cursor to normal movement.
struct WrapCase {
    const char* name;
    TCursorAdvance mode;
    int key;
    TGridCoord before;
    std::optional<TGridCoord> expected;
};

// Normal cells: columns 1..4, rows 2..6.
constexpr GridNormalBounds kBounds{1, 4, 2, 6};

class CursorWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CursorWrap, EdgesWrapByMode)
{
    const WrapCase& c = GetParam();
    // The cases use kBounds: columns 1 to 4 and rows 2 to 6.
    EXPECT_EQ(cursorWrapTarget(c.mode, c.key, c.before, kBounds), c.expected);
}

// Loop wraps to the other edge of the same row or column. Snake moves to the start of the next row
// or column, or the end of the previous one. On the last row, Snake going right returns to the
// start of that same row. Keys that are not arrows never wrap.
const WrapCase kWrapCases[] = {
    {"DefaultNeverWraps", TCursorAdvance::caDefault, VK_RIGHT, {4, 3}, std::nullopt},
    {"InsideNoWrap", TCursorAdvance::caLoop, VK_RIGHT, {3, 3}, std::nullopt},
    {"LoopRight", TCursorAdvance::caLoop, VK_RIGHT, {4, 3}, TGridCoord{1, 3}},
    {"LoopLeft", TCursorAdvance::caLoop, VK_LEFT, {1, 3}, TGridCoord{4, 3}},
    {"LoopUp", TCursorAdvance::caLoop, VK_UP, {2, 2}, TGridCoord{2, 6}},
    {"LoopDown", TCursorAdvance::caLoop, VK_DOWN, {2, 6}, TGridCoord{2, 2}},
    {"SnakeRightNextRow", TCursorAdvance::caSnake, VK_RIGHT, {4, 3}, TGridCoord{1, 4}},
    {"SnakeRightLastRowStays", TCursorAdvance::caSnake, VK_RIGHT, {4, 6}, TGridCoord{1, 6}},
    {"SnakeLeftRowAbove", TCursorAdvance::caSnake, VK_LEFT, {1, 3}, TGridCoord{4, 2}},
    {"SnakeUpColumnLeft", TCursorAdvance::caSnake, VK_UP, {3, 2}, TGridCoord{2, 6}},
    {"SnakeDownColumnRight", TCursorAdvance::caSnake, VK_DOWN, {3, 6}, TGridCoord{4, 2}},
    {"NotAnArrow", TCursorAdvance::caLoop, VK_TAB, {4, 6}, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Cases, CursorWrap, ::testing::ValuesIn(kWrapCases), test::CaseName());

TEST(CursorWrap, AGridWithoutNormalCellsNeverWraps)
{
    // Bounds with a last column of 0 before a first column of 1 leave no normal columns.
    EXPECT_EQ(cursorWrapTarget(TCursorAdvance::caLoop, VK_RIGHT, {1, 1}, {1, 0, 1, 1}),
              std::nullopt);
}

TEST(IncrementalSearchText, GrowsShrinksAndStartsAgainAfterAPause)
{
    IncrementalSearchText s;
    // Typed letters come back upper-case and join the text while keys follow within kResetMs of
    // each other.
    EXPECT_EQ(s.type(u'a', true, 10'000), "A");
    EXPECT_EQ(s.type(u'b', true, 10'500), "AB");
    // Character code 8 removes the last letter.
    EXPECT_EQ(s.type(8, true, 11'000), "A");
    // A key 1 ms short of the pause still adds to the text.
    EXPECT_EQ(s.type(u'c', true, 11'000 + IncrementalSearchText::kResetMs - 1), "AC");
    // The pause is counted from the last key.
    EXPECT_EQ(s.type(u'd', true, 13'000 + IncrementalSearchText::kResetMs), "D");
    EXPECT_EQ(s.type(u'e', false, 15'100), "E");
    s.clear();
    EXPECT_EQ(s.text(), "");
}

TEST(TypeAheadRow, FirstRowThatStartsWithTheTextIgnoringCaseAndTags)
{
    CellStore store{3, 6};
    store.SetGridCell(1, 0, "Alpha header");  // the first row searched is given
    store.SetGridCell(1, 1, "beta");
    store.SetGridCell(1, 2, "<b>Alpha</b>");
    store.SetGridCell(1, 3, "alpine");
    // The arguments are the column, the first row searched and the text. Row 0 is never searched.
    // "AL" matches row 2 once its tags are stripped and case is ignored.
    EXPECT_EQ(typeAheadRow(store, 1, 1, "AL"), 2);
    EXPECT_EQ(typeAheadRow(store, 1, 1, "ALPI"), 3);
    EXPECT_EQ(typeAheadRow(store, 1, 1, "B"), 1);
    EXPECT_EQ(typeAheadRow(store, 1, 1, "Z"), -1);
    // An empty text matches no row.
    EXPECT_EQ(typeAheadRow(store, 1, 1, ""), -1);
    // Columns outside the grid, 7 and -1, give -1.
    EXPECT_EQ(typeAheadRow(store, 7, 1, "A"), -1);
    EXPECT_EQ(typeAheadRow(store, -1, 1, "A"), -1);
}

}  // namespace
}  // namespace zfw
