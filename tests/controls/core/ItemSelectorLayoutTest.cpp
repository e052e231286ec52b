/*
 * Checks the item selector's geometry helpers. LayoutItemRects lays items out in a grid of fixed
 * cells with a 2-pixel margin and gives the panel size; ItemAtPos hit-tests those rects.
 * ItemSizeFor sizes a cell from its image and caption. Further tests cover VisibleItemCount,
 * keyboard stepping with StepItemIndex over disabled items, and LookupItemIndex over captions.
 */
#include "controls/core/ItemSelectorLayout.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(ItemSelectorLayout, FiveItemsInTwoColumns)
{
    // Item i sits in column i % 2 and row i / 2 at (2 + 30 * col, 2 + 20 * row). The corner-point
    // QRects are inclusive, so each right edge is left + 29. The panel is 2 + 60 + 2 = 64 wide and
    // 2 + 3 * 20 + 2 = 64 tall.
    const ItemPlacement p = LayoutItemRects(5, QSize(30, 20), 2);
    const QVector<QRect> expected = {QRect(QPoint(2, 2), QPoint(31, 21)),
                                     QRect(QPoint(32, 2), QPoint(61, 21)),
                                     QRect(QPoint(2, 22), QPoint(31, 41)),
                                     QRect(QPoint(32, 22), QPoint(61, 41)),
                                     QRect(QPoint(2, 42), QPoint(31, 61))};
    EXPECT_EQ(p.rects, expected);
    EXPECT_EQ(p.panel, QSize(64, 64));
}

TEST(ItemSelectorLayout, EmptyAndDegenerateInputs)
{
    const ItemPlacement empty = LayoutItemRects(0, QSize(30, 20), 2);
    EXPECT_TRUE(empty.rects.isEmpty());
    // A zero or negative count gives no rects and a fixed 100 x 50 panel.
    EXPECT_EQ(empty.panel, QSize(100, 50));
    EXPECT_EQ(LayoutItemRects(-3, QSize(30, 20), 2).panel, QSize(100, 50));
    // Columns 0 counts as one column.
    const ItemPlacement one = LayoutItemRects(3, QSize(10, 10), 0);
    EXPECT_EQ(one.rects[2].topLeft(), QPoint(2, 22));
    // Three items in one column: 2 + 10 + 2 = 14 wide and 2 + 3 * 10 + 2 = 34 tall.
    EXPECT_EQ(one.panel, QSize(14, 34));
    // More columns than items: one row.
    EXPECT_EQ(LayoutItemRects(3, QSize(10, 10), 8).panel, QSize(34, 14));
    // Ten thousand items lay out in one pass with the last one where the rows say.
    const ItemPlacement many = LayoutItemRects(10000, QSize(40, 18), 3);
    // Item 9999 sits in row 9999 / 3 = 3333, so its top is 2 + 3333 * 18.
    EXPECT_EQ(many.rects.last().topLeft(), QPoint(2, 2 + 3333 * 18));
}

TEST(ItemSelectorLayout, HitTestExcludesRightAndBottomEdges)
{
    const ItemPlacement p = LayoutItemRects(5, QSize(30, 20), 2);
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(2, 2)), 0);
    // (31, 21) is the last pixel of item 0; the next two lines step one pixel right and down into
    // items 1 and 2.
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(31, 21)), 0);
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(32, 21)), 1);
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(31, 22)), 2);
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(40, 50)), -1);  // the empty cell after item 4
    EXPECT_EQ(ItemAtPos(p.rects, QPoint(1, 1)), -1);
}

struct SizeCase {
    std::string name;
    TItemLayout layout;
    QSize image;
    QSize caption;
    QSize size;
};

// Each size pads the content by 4 on every side and between parts, with the caption 4 wider.
// Caption on top gives 4 + 14 + 4 + 13 + 4 = 39 tall and 4 + 44 + 4 = 52 wide.
const SizeCase kSizeCases[] = {
    // Colour box 14 x 14 beside a 40 x 13 caption: 4 + 14 + 4 + 44 + 4.
    {"RightBoxAndCaption", ilCaptionRight, {14, 14}, {40, 13}, {70, 22}},
    {"LeftBoxAndCaption", ilCaptionLeft, {14, 14}, {40, 13}, {70, 22}},
    {"RightCaptionOnly", ilCaptionRight, {0, 0}, {40, 13}, {52, 21}},
    {"RightImageOnly", ilCaptionRight, {16, 16}, {0, 0}, {24, 24}},
    {"TopBoxAndCaption", ilCaptionTop, {14, 14}, {40, 13}, {52, 39}},
    {"BottomImageOnly", ilCaptionBottom, {16, 16}, {0, 0}, {24, 24}},
    {"NothingAtAll", ilCaptionRight, {0, 0}, {0, 0}, {8, 8}},
};

class ItemSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ItemSizes, SharedSize)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(ItemSizeFor(c.layout, c.image, c.caption), c.size);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ItemSizes, ::testing::ValuesIn(kSizeCases), test::CaseName{});

TEST(ItemSelectorLayout, VisibleItemCount)
{
    // 150 / 20 gives 7 rows; 7 * 2 = 14.
    EXPECT_EQ(VisibleItemCount(150, false, 20, 2, 30), 14);
    EXPECT_EQ(VisibleItemCount(150, true, 20, 2, 30), 12);
    EXPECT_EQ(VisibleItemCount(150, false, 20, 2, 0), 0);
    // An item height below 1 counts as 1: no division by zero, no negative count.
    EXPECT_EQ(VisibleItemCount(150, false, 0, 1, 5), 150);
    EXPECT_EQ(VisibleItemCount(150, false, -4, 1, 5), 150);
    EXPECT_EQ(VisibleItemCount(10, true, 20, 1, 5), 0);
}

// Items 0..5 with item 3 disabled.
struct WalkCase {
    std::string name;
    int current;
    bool forward;
    int result;
};

// A disabled item stops the walk rather than being skipped, and with nothing selected (-1) either
// direction goes to item 0.
const WalkCase kWalkCases[] = {
    {"NoneSelectedGoesToFirst", -1, true, 0},
    {"NoneSelectedBackGoesToFirst", -1, false, 0},
    {"Next", 0, true, 1},
    {"StopsBeforeDisabled", 2, true, 2},
    {"StopsAfterDisabledGoingBack", 4, false, 4},
    {"FromDisabledOnward", 3, true, 4},
    {"LastStays", 5, true, 5},
    {"FirstStays", 0, false, 0},
    {"Previous", 5, false, 4},
};

class ItemWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ItemWalk, Step)
{
    const WalkCase& c = GetParam();
    const auto enabled = [](int i) { return i != 3; };
    EXPECT_EQ(StepItemIndex(c.current, 6, c.forward, enabled), c.result);
}

INSTANTIATE_TEST_SUITE_P(Keys, ItemWalk, ::testing::ValuesIn(kWalkCases), test::CaseName{});

TEST(ItemSelectorLayout, WalkWithoutItemsOrWithDisabledFirst)
{
    // With no items, an empty predicate is never called, and the result is -1.
    EXPECT_EQ(StepItemIndex(-1, 0, true, {}), -1);
    // With the first item disabled, a walk from nothing stays at -1.
    EXPECT_EQ(StepItemIndex(-1, 3, true, [](int i) { return i != 0; }), -1);
}

TEST(ItemSelectorLayout, LookupOnUpperCasedCaptions)
{
    // Captions are trimmed and upper-cased before a prefix match, so a search must already be
    // upper case: "re" finds nothing.
    const QStringList captions = {QStringLiteral(" Red "), QStringLiteral("Green")};
    EXPECT_EQ(LookupItemIndex(captions, QStringLiteral("R")), 0);
    EXPECT_EQ(LookupItemIndex(captions, QStringLiteral("RE")), 0);
    EXPECT_EQ(LookupItemIndex(captions, QStringLiteral("GR")), 1);
    EXPECT_EQ(LookupItemIndex(captions, QStringLiteral("re")), -1);
    EXPECT_EQ(LookupItemIndex(captions, QString()), -1);
    EXPECT_EQ(LookupItemIndex({}, QStringLiteral("R")), -1);
}

}  // namespace
}  // namespace zfw
