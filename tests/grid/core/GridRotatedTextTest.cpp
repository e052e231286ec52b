// Origins of a rotated text 40 wide and 10 high in the cell (10, 20)-(110, 70), for each
// quarter angle and every alignment.

#include "grid/core/GridRotatedText.h"

#include <gtest/gtest.h>

#include <string>

using namespace zfw;

namespace {

struct OriginCase {
    const char* name;
    int angle;
    int left[3];  // HAlign left, right, centre
    int top[3];   // VAlign top, centre, bottom
};

const OriginCase kOriginCases[] = {
    {"deg0", 0, {10, 70, 40}, {20, 40, 60}},
    {"deg90", 90, {10, 100, 55}, {60, 65, 70}},
    {"deg180", 180, {50, 110, 80}, {30, 50, 70}},
    {"deg270", 270, {20, 110, 65}, {20, 25, 30}},
};

class RotatedOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(RotatedOrigin, FollowsTheAlignment)
{
    const OriginCase& c = GetParam();
    const RotatedExtent e = RotatedTextExtent(40, 10, c.angle);
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            TRect r{10, 20, 110, 70};
            RotatedTextOrigin(r, h, v, e.Hc, e.Ws, e.Hs, e.Wc, c.angle);
            EXPECT_EQ(r.Left, c.left[h]) << "HAlign " << h;
            EXPECT_EQ(r.Top, c.top[v]) << "VAlign " << v;
            // Only the top-left corner moves.
            EXPECT_EQ(r.Right, 110);
            EXPECT_EQ(r.Bottom, 70);
        }
    // An alignment out of range leaves that coordinate.
    TRect r{10, 20, 110, 70};
    RotatedTextOrigin(r, 7, -1, e.Hc, e.Ws, e.Hs, e.Wc, c.angle);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
}

INSTANTIATE_TEST_SUITE_P(Table, RotatedOrigin, ::testing::ValuesIn(kOriginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatedOrigin, ExtentPartsAtQuarterAngles)
{
    const RotatedExtent flat = RotatedTextExtent(40, 10, 0);
    EXPECT_EQ(flat.Wc, 40);
    EXPECT_EQ(flat.Hc, 10);
    EXPECT_EQ(flat.Ws, 0);
    EXPECT_EQ(flat.Hs, 0);
    // Hc is 0 at 90 degrees, so a bottom-aligned origin sits on the rectangle's bottom.
    const RotatedExtent up = RotatedTextExtent(40, 10, 90);
    EXPECT_EQ(up.Hc, 0);
    EXPECT_EQ(up.Wc, 0);
    EXPECT_EQ(up.Ws, 40);
    EXPECT_EQ(up.Hs, 10);
}

}  // namespace
