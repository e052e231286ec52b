/*
 * Checks WalkIndex, which moves a list index one step forward or back, clamped at both ends. It
 * also checks TypeAheadText, which collects upper-cased keys into a search text while keys arrive
 * within a time window counted from the first key of a burst.
 */
#include "controls/core/ListWalk.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct WalkCase {
    const char* name;
    int current, count;
    bool forward;
    int expected;
};

// With no items the index is -1; a stale index beyond the count restarts at 0.
const WalkCase kWalks[] = {
    {"NextFromNone", -1, 5, true, 0},   {"PreviousFromNone", -1, 5, false, 0},
    {"NextStopsAtLast", 4, 5, true, 4}, {"PreviousStopsAtFirst", 0, 5, false, 0},
    {"NextOneOn", 2, 5, true, 3},       {"PreviousOneBack", 2, 5, false, 1},
    {"NoItems", 3, 0, true, -1},        {"StaleIndexBeyondCount", 9, 5, true, 0},
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, Table)
{
    const WalkCase& c = GetParam();
    EXPECT_EQ(WalkIndex(c.current, c.count, c.forward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ListWalk, Walk, ::testing::ValuesIn(kWalks), test::CaseName{});

TEST(ListWalk, TypeAheadLastsFromTheFirstKeyOfABurst)
{
    TypeAheadText t(500);
    EXPECT_EQ(t.add(u'b', 0), QStringLiteral("B"));
    EXPECT_EQ(t.add(u'l', 300), QStringLiteral("BL"));
    EXPECT_EQ(t.add(u'a', 499), QStringLiteral("BLA"));  // the window is not extended ...
    // At 500 ms after the first key at 0, the window has closed, so "l" starts a new burst.
    EXPECT_EQ(t.add(u'l', 500), QStringLiteral("L"));    // ... so 500 ms after "b" it ends
    t.clear();
    EXPECT_EQ(t.add(u'x', 501), QStringLiteral("X"));
}

}  // namespace
}  // namespace zfw
