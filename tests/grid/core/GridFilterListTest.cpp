// The filter list's opening rules without a widget: the glyph's hit area in a header cell and
// the list kept inside the grid and the screen.

#include "grid/core/GridFilterList.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct HitCase {
    const char* name;
    QPoint at;
    bool hit;
    bool rightToLeft = false;
};

// A cell 100 x 24 at (50, 0): its right edge is at x 150. Right to left the glyph is the mirror
// image, at the cell's left: pixel x there stands for pixel 199 - x left to right.
const HitCase kHits[] = {
    {"InsideTheGlyph", {140, 10}, true},
    {"FifteenFromTheEdge", {135, 0}, true},
    {"FourFromTheEdge", {146, 18}, true},
    {"SixteenFromTheEdge", {134, 10}, false},
    {"ThreeFromTheEdge", {147, 10}, false},
    {"BelowTheTop19", {140, 19}, false},
    {"OutsideTheCell", {140, 30}, false},
    {"RtlInsideTheGlyph", {59, 10}, true, true},
    {"RtlFifteenFromTheLeftEdge", {64, 0}, true, true},
    {"RtlFourFromTheLeftEdge", {53, 18}, true, true},
    {"RtlSixteenFromTheLeftEdge", {65, 10}, false, true},
    {"RtlThreeFromTheLeftEdge", {52, 10}, false, true},
    {"RtlBelowTheTop19", {59, 19}, false, true},
    {"RtlWhereTheGlyphIsLeftToRight", {140, 10}, false, true},
    {"RtlLeftOfTheCell", {45, 10}, false, true},
};

class FilterGlyphHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(FilterGlyphHit, Area)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(IsFilterGlyphHit(QRect(50, 0, 100, 24), c.at, c.rightToLeft), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Glyph, FilterGlyphHit, ::testing::ValuesIn(kHits), test::CaseName());

TEST(FilterListRect, PlacedByTheCellAndKeptOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(FilterListRect(QRect(50, 0, 100, 24), {150, 150}, false, screen, false),
              QRect(134, 16, 150, 150));
    EXPECT_EQ(FilterListRect(QRect(50, 0, 100, 24), {150, 150}, true, screen, false),
              QRect(50, 16, 100, 150));
    // At the right and bottom edges the list moves back inside.
    EXPECT_EQ(FilterListRect(QRect(700, 500, 100, 24), {150, 150}, false, screen, false),
              QRect(650, 450, 150, 150));
    // Wider than the screen: it starts at the screen's left edge.
    EXPECT_EQ(FilterListRect(QRect(700, 0, 100, 24), {1000, 50}, false, screen, false).left(), 0);
}

// Right to left the list hangs under the glyph at the cell's left, towards the left: its right
// edge 16 pixels after the cell's left edge, the mirror image of the left-to-right place.
TEST(FilterListRect, RightToLeftHangsFromTheGlyphAtTheCellsLeft)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(FilterListRect(QRect(300, 0, 100, 24), {150, 150}, false, screen, true),
              QRect(166, 16, 150, 150));
    EXPECT_EQ(FilterListRect(QRect(300, 0, 100, 24), {150, 150}, true, screen, true),
              QRect(300, 16, 100, 150))
        << "the column's width is the same either way";
    // At the left and bottom edges the list moves back inside.
    EXPECT_EQ(FilterListRect(QRect(0, 500, 100, 24), {150, 150}, false, screen, true),
              QRect(0, 450, 150, 150));
    // Wider than the screen: it ends at the screen's right edge.
    EXPECT_EQ(FilterListRect(QRect(0, 0, 100, 24), {1000, 50}, false, screen, true).right(), 799);
}

struct GridFitCase {
    const char* name;
    QRect cell;
    int width;
    bool rightToLeft;
    int left;
};

// A grid from x 20 to 420 on a wide screen. A list that would run past the grid's far edge
// lines up with its column's far edge, never starting (ending) outside the grid.
const GridFitCase kGridFits[] = {
    {"FitsBesideTheGlyph", {100, 0, 100, 24}, 150, false, 184},
    {"PastTheRightEndsAtTheColumnsRightEdge", {300, 0, 100, 24}, 150, false, 250},
    {"WiderThanTheGridStartsAtItsLeft", {300, 0, 100, 24}, 500, false, 20},
    {"RtlFitsBesideTheGlyph", {300, 0, 100, 24}, 150, true, 166},
    {"RtlPastTheLeftStartsAtTheColumnsLeftEdge", {40, 0, 100, 24}, 150, true, 40},
    {"RtlWiderThanTheGridEndsAtItsRight", {40, 0, 100, 24}, 500, true, -80},
};

class FilterListGridFit : public ::testing::TestWithParam<GridFitCase> {};

TEST_P(FilterListGridFit, Left)
{
    const GridFitCase& c = GetParam();
    const QRect screen(-1000, 0, 3000, 600);
    const QRect grid(20, 0, 400, 300);
    const QRect r = FilterListRect(c.cell, {c.width, 100}, false, screen, c.rightToLeft, grid);
    EXPECT_EQ(r.left(), c.left);
    EXPECT_EQ(r.width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Grid, FilterListGridFit, ::testing::ValuesIn(kGridFits), test::CaseName());

}  // namespace
}  // namespace zfw
