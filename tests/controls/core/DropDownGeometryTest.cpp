/*
 * Tests for drop-down geometry. `LabelTopLeft` places a caption label around a fixed control,
 * `PlacePopup` fits a popup into a work area and reports whether it opened above, and `LayoutBar`
 * lays out header buttons and the caption rectangle. Each table case traces offsets from the fixed
 * numbers given in its test.
 */
#include "controls/core/DropDownGeometry.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct LabelCase {
    std::string name;
    TLabelPosition pos;
    QSize label;
    QPoint expected;
};

class LabelPlacementTest : public ::testing::TestWithParam<LabelCase> {};

// A control at (100, 50), 200 x 21; the caption measures 40 pixels; margin 4.
TEST_P(LabelPlacementTest, PlacesTheLabel)
{
    const LabelCase& c = GetParam();
    // The arguments are the control rectangle, the label size, the caption's measured width of 40
    // and a margin of 4.
    EXPECT_EQ(LabelTopLeft(c.pos, QRect(100, 50, 200, 21), c.label, 40, 4), c.expected);
}

// Worked values: `LeftTop` x is 100 - 40 - 4 = 56. Centred y is 50 + (21 - 13) / 2 = 54. A tall
// label gives (21 - 30) / 2 = -4, so y is 46. Top places sit at 50 - 13 - 4 = 33, and bottom
// places at 50 + 21 + 4 = 75. `TopCenter` x is 100 + (200 - 42) / 2 = 179. `RightTop` x is 300 +
// 4, and `TopRight` x is 300 - 42.
const LabelCase kLabels[] = {
    {"LeftTop", lpLeftTop, {42, 13}, {56, 50}},
    {"LeftCenter", lpLeftCenter, {42, 13}, {56, 54}},
    {"LeftCenterTallLabel", lpLeftCenter, {42, 30}, {56, 46}},  // overhangs equally
    {"LeftBottom", lpLeftBottom, {42, 13}, {56, 58}},
    {"TopLeft", lpTopLeft, {42, 13}, {100, 33}},
    {"BottomLeft", lpBottomLeft, {42, 13}, {100, 75}},
    {"LeftTopLeft", lpLeftTopLeft, {42, 13}, {96, 50}},
    {"LeftCenterLeft", lpLeftCenterLeft, {42, 13}, {96, 54}},
    {"LeftBottomLeft", lpLeftBottomLeft, {42, 13}, {96, 58}},
    {"TopCenter", lpTopCenter, {42, 13}, {179, 33}},
    {"TopCenterWideLabel", lpTopCenter, {203, 13}, {99, 33}},  // truncated toward zero
    {"BottomCenter", lpBottomCenter, {42, 13}, {179, 75}},
    {"RightTop", lpRightTop, {42, 13}, {304, 50}},
    {"RightCenter", lpRightCenter, {42, 13}, {304, 54}},
    {"RighBottom", lpRighBottom, {42, 13}, {304, 58}},
    {"TopRight", lpTopRight, {42, 13}, {258, 33}},
    {"BottomRight", lpBottomRight, {42, 13}, {258, 75}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelPlacementTest, ::testing::ValuesIn(kLabels), test::CaseName());

struct PopupCase {
    std::string name;
    TDropPosition pos;
    QPoint edit;
    QSize popup;
    QPoint expected;
    bool above;
};

class PopupPlacementTest : public ::testing::TestWithParam<PopupCase> {};

// A 1024 x 768 screen whose work area leaves 40 pixels for a panel at the bottom.
TEST_P(PopupPlacementTest, PlacesInsideTheWorkArea)
{
    const PopupCase& c = GetParam();
    // The edit is 21 high, and the work area ends at y 728.
    const PopupPlacement p = PlacePopup(c.pos, c.edit, 21, c.popup, QRect(0, 0, 1024, 728));
    EXPECT_EQ(p.topLeft, c.expected);
    EXPECT_EQ(p.above, c.above);
}

// Below, the popup starts 20 under the edit's top, for example 100 + 20 = 120. Above, it ends at
// the edit's top: 600 - 150 = 450. At 558, the bottom is 578 + 150 = 728, exactly the work area's
// edge, so it stays below. At the right edge x becomes 1024 - 200 = 824. A popup wider than the
// area starts at 0.
const PopupCase kPopups[] = {
    {"AutoBelow", dpAuto, {100, 100}, {200, 150}, {100, 120}, false},
    {"AutoAboveNearBottom", dpAuto, {100, 600}, {200, 150}, {100, 450}, true},
    {"AutoJustFits", dpAuto, {100, 558}, {200, 150}, {100, 578}, false},
    {"DownRegardless", dpDown, {100, 600}, {200, 150}, {100, 620}, false},
    {"UpRegardless", dpUp, {100, 300}, {200, 150}, {100, 150}, true},
    {"ShiftedLeftAtRightEdge", dpAuto, {900, 100}, {200, 150}, {824, 120}, false},
    {"WiderThanScreenStartsAtLeft", dpAuto, {900, 100}, {2000, 150}, {0, 120}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PopupPlacementTest, ::testing::ValuesIn(kPopups), test::CaseName());

TEST(BarLayout, HeaderButtonsRightAligned)
{
    // The first button is placed rightmost, from 148 to 198, and the next one abuts it on the
    // left. The caption ends 2 pixels before the leftmost button, at 106.
    const BarLayout l = LayoutBar(false, 200, 22, false, baRight, {{50, 15}, {40, 15}});
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].Left, 148);
    EXPECT_EQ(l.buttons[0].Right, 198);
    EXPECT_EQ(l.buttons[1].Left, 108);
    EXPECT_EQ(l.buttons[1].Right, 148);
    EXPECT_EQ(l.captionRect.Right, 106);
}

TEST(BarLayout, HeaderButtonsLeftAlignedLeaveTheCaptionBeforeTheLast)
{
    // Left-aligned buttons start at 2 and abut each other. The caption's right edge is 50, 2
    // pixels before the last button's left edge of 52.
    const BarLayout l = LayoutBar(false, 200, 22, false, baLeft, {{50, 15}, {40, 15}});
    EXPECT_EQ(l.buttons[0].Left, 2);
    EXPECT_EQ(l.buttons[0].Right, 52);
    EXPECT_EQ(l.buttons[1].Left, 52);
    EXPECT_EQ(l.buttons[1].Right, 92);
    EXPECT_EQ(l.captionRect.Left, 2);
    EXPECT_EQ(l.captionRect.Right, 50);
}

TEST(BarLayout, TallButtonsAreCutAndGripMarginsKept)
{
    const BarLayout header = LayoutBar(false, 200, 22, false, baRight, {{30, 25}});
    // A 25-pixel button is cut to the 17 pixels available.
    EXPECT_EQ(header.buttonArea.Height(), 17);
    EXPECT_EQ(header.buttons[0].Height(), 17);
    EXPECT_EQ(header.buttons[0].Top, 2);
    const BarLayout small = LayoutBar(false, 200, 22, false, baRight, {{30, 9}});
    // A 9-pixel button is centred in its row: 2 + ... gives a top of 5, matching (19 - 9) div 2.
    EXPECT_EQ(small.buttons[0].Top, 5);  // (19 - 9) div 2
    // With the fourth argument true the right margin is 14; otherwise it is 2.
    EXPECT_EQ(LayoutBar(true, 200, 22, true, baRight, {}).buttonArea.Right, 200 - 14);
    EXPECT_EQ(LayoutBar(true, 200, 22, false, baRight, {}).buttonArea.Right, 200 - 2);
    // With these arguments and no buttons the caption rectangle is all -1.
    EXPECT_EQ(LayoutBar(true, 200, 22, false, baRight, {}).captionRect, (TRect{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace zfw
