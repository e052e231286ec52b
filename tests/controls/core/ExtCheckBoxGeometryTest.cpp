#include "controls/core/ExtCheckBoxGeometry.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

struct PlaceCase {
    std::string name;
    bool themed;
    bool boxRight;
    TTextLayout valign;
    QRect box;
    QRect caption;
};

class ExtCheckBoxPlace : public ::testing::TestWithParam<PlaceCase> {};

// A 98 x 20 box, the size it is made with. A caption beside a box at the right stops one
// pixel before the box, never under it.
TEST_P(ExtCheckBoxPlace, BoxAndCaption)
{
    const PlaceCase& c = GetParam();
    const ExtCheckBoxPlaces at = ExtCheckBoxLayout({98, 20}, c.themed, c.boxRight, c.valign);
    EXPECT_EQ(at.box, c.box);
    EXPECT_EQ(at.caption, c.caption);
}

const PlaceCase kPlaces[] = {
    {"ThemedLeftTop", true, false, tlTop, {0, 4, 14, 14}, {15, 4, 83, 16}},
    {"ThemedRightCenter", true, true, tlCenter, {83, 4, 14, 14}, {6, 4, 76, 16}},
    {"ThemedBottom", true, false, tlBottom, {0, 6, 14, 14}, {15, 4, 83, 16}},
    {"ClassicLeftTop", false, false, tlTop, {0, 4, 13, 13}, {15, 4, 83, 16}},
    {"ClassicRightBottom", false, true, tlBottom, {85, 3, 13, 13}, {6, 4, 78, 16}},
    {"ClassicCenter", false, false, tlCenter, {0, 4, 13, 13}, {15, 4, 83, 16}},
};

INSTANTIATE_TEST_SUITE_P(ExtCheckBox, ExtCheckBoxPlace, ::testing::ValuesIn(kPlaces),
                         test::CaseName{});

TEST(ExtCheckBoxPlace, FocusFrameAndStrip)
{
    // Left - 2 up to left + width + 1 and top up to top + height + 1 are the frame's outer
    // edges: its last pixels are one before them.
    EXPECT_EQ(ExtCheckBoxFocusRect(QRect(15, 4, 83, 16), QSize(40, 13)),
              QRect(QPoint(13, 4), QPoint(55, 17)));
    EXPECT_EQ(ExtCheckBoxStrip({98, 20}, false), QRect(0, 0, 20, 20));
    EXPECT_EQ(ExtCheckBoxStrip({98, 20}, true), QRect(78, 0, 20, 20));
    // A box narrower than the strip repaints itself whole, never beyond.
    EXPECT_EQ(ExtCheckBoxStrip({12, 20}, false), QRect(0, 0, 12, 20));
}

}  // namespace
}  // namespace zfw
