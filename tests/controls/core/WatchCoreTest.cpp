/*
 * Checks the clock-face core. WatchGeometryFor fits a square face into a widget size,
 * MinuteFromPoint and HourFromPoint read a value from a point around the centre, and WatchClock
 * changes its time through keys, clicks and setters. When animation is on, a change is not applied
 * at the call: each animationStep moves the time toward the target, and a step returns true when
 * it reports the finished change. The tests count these reports to prove that each change is
 * reported once.
 */
#include "controls/core/WatchCore.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(WatchCore, GeometryClipsTheSizeAndKeepsAMarginByDefault)
{
    // For 180x180 with 0, the face is inset by 10 on every side, so 180 - 20 = 160 wide with
    // radius 80.
    const WatchGeometry g = WatchGeometryFor(QSize(180, 180), 0);
    EXPECT_EQ(g.face, QRect(10, 10, 160, 160));
    EXPECT_EQ(g.center, QPoint(90, 90));
    EXPECT_EQ(g.radius, 80);
    // For 200x120 with 500, the face takes the full height of 120 and is centred across the width:
    // (200 - 120) / 2 = 40.
    EXPECT_EQ(WatchGeometryFor(QSize(200, 120), 500).face, QRect(40, 0, 120, 120));
    EXPECT_EQ(WatchGeometryFor(QSize(5, 5), 0).radius, 0);  // too small: an empty face
}

// hourAM and hourPM are the expected HourFromPoint results with the am flag true and false. In the
// afternoon half, 12 o'clock reads as 12, not 0.
struct PointCase {
    const char* name;
    QPoint p;
    int minute;
    int hourAM;
    int hourPM;
};

// Centre (90, 90).
const PointCase kPoints[] = {
    {"StraightUp", {90, 20}, 0, 0, 12},
    {"JustLeftOfUp", {89, 20}, 0, 0, 12},
    {"Three", {160, 90}, 15, 3, 15},
    {"Six", {90, 160}, 30, 6, 18},
    {"Nine", {20, 90}, 45, 9, 21},
    {"TopRightCornerTieToEven", {179, 1}, 7, 1, 13},
    {"BottomLeftCorner", {1, 179}, 37, 7, 19},
};

class Point : public ::testing::TestWithParam<PointCase> {};

TEST_P(Point, Table)
{
    const PointCase& c = GetParam();
    // A point just left of straight up still gives 0, not 59. The top-right corner lies exactly at
    // 45°, halfway between minutes 7 and 8, and expects 7.
    EXPECT_EQ(MinuteFromPoint({90, 90}, c.p), c.minute);
    EXPECT_EQ(HourFromPoint({90, 90}, c.p, true), c.hourAM);
    EXPECT_EQ(HourFromPoint({90, 90}, c.p, false), c.hourPM);
}

INSTANTIATE_TEST_SUITE_P(WatchCore, Point, ::testing::ValuesIn(kPoints), test::CaseName{});

// Runs an animation to its end; the number of reports it made.
int finish(WatchClock& w)
{
    int reports = 0;
    // The 1000-step cap keeps an animation that never finishes from hanging the test; the
    // EXPECT_FALSE below then reports it.
    for (int i = 0; i < 1000 && w.animating(); ++i)
        reports += w.animationStep() ? 1 : 0;
    EXPECT_FALSE(w.animating());
    return reports;
}

struct KeyCase {
    const char* name;
    QTime from;
    WatchKey key;
    QTime to;
};

// End rounds to the nearest hour, so 10:45 carries to 11:00 and 10:15 goes back to 10:00. PageUp
// and PageDown wrap the hour between 23 and 0. Left and Right move one minute with a carry and
// keep the seconds. Home sets hour 12, and P or A move between the halves of the day only when the
// time is in the other half.
const KeyCase kKeys[] = {
    {"EndCarriesPastTwelve", QTime(10, 45), WatchKey::End, QTime(11, 0)},
    {"EndBeforeHalfGoesBack", QTime(10, 15), WatchKey::End, QTime(10, 0)},
    {"PageUpAt23IsZero", QTime(23, 10), WatchKey::PageUp, QTime(0, 10)},
    {"PageDownAtZeroIs23", QTime(0, 10), WatchKey::PageDown, QTime(23, 10)},
    {"LeftAtFiveIsFourFiftyNine", QTime(5, 0, 7), WatchKey::Left, QTime(4, 59, 7)},
    {"LeftAtMidnight", QTime(0, 0), WatchKey::Left, QTime(23, 59)},
    {"RightAt59CarriesTheHour", QTime(5, 59), WatchKey::Right, QTime(6, 0)},
    {"HomeIsTwelve", QTime(3, 20), WatchKey::Home, QTime(12, 20)},
    {"PInTheMorning", QTime(3, 20), WatchKey::P, QTime(15, 20)},
    {"AInTheMorningDoesNothing", QTime(3, 20), WatchKey::A, QTime(3, 20)},
    {"AInTheAfternoon", QTime(15, 20), WatchKey::A, QTime(3, 20)},
};

// The bool runs every key row once with animation and once without.
class Key : public ::testing::TestWithParam<std::tuple<KeyCase, bool>> {};

TEST_P(Key, TableWithAndWithoutAnimation)
{
    const auto& [c, animated] = GetParam();
    WatchClock w;
    w.animation = animated;
    w.setTime(c.from);
    // key returns true only for a change applied at once; with animation, the report comes from a
    // step inside finish.
    int reports = w.key(c.key) ? 1 : 0;
    reports += finish(w);
    EXPECT_EQ(w.time(), c.to);
    // Every change is reported exactly once, also after an animation of several steps.
    EXPECT_EQ(reports, c.from == c.to ? 0 : 1);
    EXPECT_EQ(w.isAM(), c.to.hour() < 12);
}

// The name suffix keeps the animated and direct runs of one row apart.
INSTANTIATE_TEST_SUITE_P(WatchCore, Key,
                         ::testing::Combine(::testing::ValuesIn(kKeys), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_Animated" : "_Direct");
                         });

TEST(WatchCore, AnimationWalksInEasingSteps)
{
    WatchClock w;
    w.setTime(QTime(10, 0));
    // Animation is on by default here, so setMinute reports nothing and only starts the walk
    // toward 50.
    EXPECT_FALSE(w.setMinute(50));
    ASSERT_TRUE(w.animating());
    EXPECT_EQ(w.time(), QTime(10, 0));  // nothing moves before the first tick
    w.animationStep();
    // The first step covers a tenth of the distance: 0 + (50 - 0) / 10 = 5.
    EXPECT_EQ(w.time().minute(), 5);  // a tenth of the way
    EXPECT_EQ(finish(w), 1);
    EXPECT_EQ(w.time(), QTime(10, 50));
}

TEST(WatchCore, ClicksInsideOutsideAndOnTheBox)
{
    const WatchGeometry g = WatchGeometryFor(QSize(180, 180), 0);
    const QRect box = AMPMRect(g.center, g.radius, QSize(20, 14));
    WatchClock w;
    w.animation = false;
    w.setTime(QTime(10, 45));
    // A point outside the face sets the minute: above the centre is minute 0, and 10:45 carries to
    // 11:00, as End does.
    EXPECT_TRUE(w.click(g, box, QPoint(90, 1)));  // above the face: minute 0, carried
    EXPECT_EQ(w.time(), QTime(11, 0));
    EXPECT_TRUE(w.click(g, box, QPoint(140, 90)));  // inside, at 3 o'clock
    EXPECT_EQ(w.time(), QTime(3, 0));
    // A click on the AM/PM box moves 3:00 to the other half, giving 15:00.
    EXPECT_TRUE(w.click(g, box, box.center()));
    EXPECT_EQ(w.time(), QTime(15, 0));
    EXPECT_FALSE(w.isAM());
    EXPECT_TRUE(w.click(g, box, QPoint(90, 40)));  // 12 o'clock in the afternoon half
    EXPECT_EQ(w.time(), QTime(12, 0));
}

TEST(WatchCore, OutOfRangeValuesAreIgnored)
{
    WatchClock w;
    w.animation = false;
    w.setTime(QTime(8, 30));
    EXPECT_FALSE(w.setHour(24));
    EXPECT_FALSE(w.setMinute(60));
    EXPECT_FALSE(w.setHour(-1));
    EXPECT_EQ(w.time(), QTime(8, 30));
    // A factor of 0 is raised to 1, and an invalid time is taken as midnight.
    w.setAnimationFactor(0);
    EXPECT_EQ(w.animationFactor(), 1);
    w.setTime(QTime());
    EXPECT_EQ(w.time(), QTime(0, 0));
}

}  // namespace
}  // namespace zfw
