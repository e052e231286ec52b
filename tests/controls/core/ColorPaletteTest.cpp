/*
 * Tests for the discrete colour palette. They check how `LayoutColorBoxes` places the boxes of
 * `kDiscreteColors` by their row positions, what panel size results for empty and one-column
 * grids, that `ColorBoxOfColor` takes the first matching box, and where `ColorBoxKeyTarget` moves
 * the selection. Helpers pull positions and colours out of the table in its order, so indices
 * match the table.
 */
#include "controls/core/ColorPalette.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <qnamespace.h>

namespace zfw {
namespace {

QVector<TItemPos> palettePositions()
{
    QVector<TItemPos> out;
    for (const ColorBox& b : kDiscreteColors)
        out.append(b.pos);
    return out;
}

QVector<TColor> paletteColors()
{
    QVector<TColor> out;
    for (const ColorBox& b : kDiscreteColors)
        out.append(b.color);
    return out;
}

// Boxes are 12 pixels with a step of 16, so box 9 sits at 4 + 9 * 16 = 148. The first row ends at
// 16, and after a 4-pixel gap the next row starts at 20. Shade rows then step by 12: row 5 starts
// at 20 + 4 * 12 = 68.
TEST(ColorPalette, DefaultGridIs165By84WithGroupedRowsTouching)
{
    const ColorBoxPlacement p = LayoutColorBoxes(palettePositions(), ColorBoxGrid{});
    ASSERT_EQ(p.rects.size(), 60);
    EXPECT_EQ(p.panel, QSize(165, 84));
    EXPECT_EQ(p.rects[0], QRect(4, 4, 12, 12));
    EXPECT_EQ(p.rects[9], QRect(148, 4, 12, 12));
    // One gap after the stand-alone row, none between the shade rows.
    EXPECT_EQ(p.rects[10].top(), 20);
    EXPECT_EQ(p.rects[20].top(), 32);
    EXPECT_EQ(p.rects[59].top(), 68);
}

TEST(ColorPalette, EmptyAndOddGrids)
{
    // With no boxes the panel falls back to 100 x 50.
    EXPECT_EQ(LayoutColorBoxes({}, ColorBoxGrid{}).panel, QSize(100, 50));
    ColorBoxGrid one;
    one.columns = 0;  // counts as one column
    const ColorBoxPlacement p = LayoutColorBoxes({ipTop, ipMiddle, ipBottom}, one);
    // The three shade rows touch, so the third starts at 4 + 12 + 12 = 28.
    EXPECT_EQ(p.rects[2], QRect(4, 28, 12, 12));
    EXPECT_EQ(p.panel, QSize(21, 44));
}

TEST(ColorPalette, ColourLookupTakesTheFirstBox)
{
    const QVector<TColor> colors = paletteColors();
    // Several boxes may hold the same colour; the lowest index is returned.
    EXPECT_EQ(ColorBoxOfColor(colors, 0x7F7F7F), 11);
    EXPECT_EQ(ColorBoxOfColor(colors, 0xFFFFFF), 0);
    EXPECT_EQ(ColorBoxOfColor(colors, 0x123456), -1);
    EXPECT_EQ(ColorBoxOfColor(colors, clNone), -1);
}

struct KeyCase {
    std::string name;
    int key;
    int current;
    bool editable;
    bool dropped;
    int target;
};

const KeyCase kKeyCases[] = {
    {"EndGoesLast", Qt::Key_End, 3, true, true, 59},
    {"PageUpGoesFirst", Qt::Key_PageUp, 3, true, false, 0},
    {"HomeOnTheFirstSelectsItAgain", Qt::Key_Home, 0, true, true, 0},
    {"PageDownOnTheLastSelectsItAgain", Qt::Key_PageDown, 59, false, false, 59},
    {"LeftInPopup", Qt::Key_Left, 3, true, true, 2},
    {"LeftClosedEditableMovesCaret", Qt::Key_Left, 3, true, false, -1},
    {"RightClosedReadOnly", Qt::Key_Right, 3, false, false, 4},
    {"UpClosedIsPrevious", Qt::Key_Up, 3, true, false, 2},
    {"UpDroppedIsRowAbove", Qt::Key_Up, 13, true, true, 3},
    {"UpDroppedFromNoneIsFirst", Qt::Key_Up, -1, true, true, 0},
    {"UpDroppedOffTheTop", Qt::Key_Up, 3, true, true, -1},
    {"DownDroppedIsRowBelow", Qt::Key_Down, 3, true, true, 13},
    {"DownDroppedOffTheBottom", Qt::Key_Down, 55, true, true, -1},
    {"RightAtEnd", Qt::Key_Right, 59, true, true, -1},
    {"OtherKey", Qt::Key_A, 3, true, true, -1},
};

class ColorBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColorBoxKeys, Target)
{
    const KeyCase& c = GetParam();
    // Every case works on 60 boxes in 10 columns, so Up and Down move by 10 when dropped. From 3,
    // Up gives -1, and from 55, Down would reach 65 and gives -1. A key the function does not use,
    // or Left on a closed editable control, also gives -1.
    EXPECT_EQ(ColorBoxKeyTarget(c.key, c.current, 60, 10, c.editable, c.dropped), c.target);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColorBoxKeys, ::testing::ValuesIn(kKeyCases), test::CaseName{});

}  // namespace
}  // namespace zfw
