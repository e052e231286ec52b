// The proportional scroll information: the thumb's share of the extent on the 0..127 scale,
// kept on the scale at the ends, and nothing where there is nothing to scroll.

#include "grid/paint/ProportionalScroll.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct PropCase {
    const char* name;
    ProportionalInput in;
    std::optional<ProportionalInfo> want;
};

ProportionalInput rowsOf(int n, int height, int first, int extent)
{
    ProportionalInput in;
    in.fixedSizes = {20};
    in.normalSizes.assign(std::size_t(n), height);
    in.firstVisible = first;
    in.extent = extent;
    return in;
}

// 100 rows of 19 px (20 with the line): T = 2001, F = 22.
const PropCase kCases[] = {
    // e = (222 - 22) / 2001 = 0.09995: max = trunc(127.09995 / 0.90005) = 141, page 15.
    {"Top", rowsOf(100, 19, 0, 222), ProportionalInfo{141, 15, 0}},
    // A = 1 + 50 * 20 = 1001; pos = trunc(1001 / (2001 - 222) * 128) = 72.
    {"Middle", rowsOf(100, 19, 50, 222), ProportionalInfo{141, 15, 72}},
    // Past the last page the position stays on the scale.
    {"PastTheEnd", rowsOf(100, 19, 100, 222), ProportionalInfo{141, 15, 127}},
    {"EverythingInView", rowsOf(5, 19, 0, 400), std::nullopt},
    {"LowerThanTheFixedRows", rowsOf(100, 19, 0, 10), std::nullopt},
    {"NoNormalRows", rowsOf(0, 19, 0, 222), std::nullopt},
};
class Proportional : public ::testing::TestWithParam<PropCase> {};
TEST_P(Proportional, RangePageAndPosition)
{
    const PropCase& c = GetParam();
    EXPECT_EQ(proportionalScrollInfo(c.in), c.want);
}
INSTANTIATE_TEST_SUITE_P(Grids, Proportional, ::testing::ValuesIn(kCases), test::CaseName());

TEST(ProportionalEdges, PageNeverBelowOne)
{
    // A nearly empty view: e close to 0 gives max 127 and a page of 1, not 0 or less.
    const auto info = proportionalScrollInfo(rowsOf(10000, 19, 0, 30));
    ASSERT_TRUE(info);
    EXPECT_GE(info->page, 1);
    EXPECT_LE(info->pos, 127);
}

}  // namespace
}  // namespace zfw
