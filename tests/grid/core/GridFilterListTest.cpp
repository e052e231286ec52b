// The filter list's opening rules without a widget: the glyph's hit area in a header cell and
// the list kept inside the screen.

#include "grid/core/GridFilterList.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct HitCase {
    const char* name;
    QPoint at;
    bool hit;
};

// A cell 100 x 24 at (50, 0): its right edge is at x 150.
const HitCase kHits[] = {
    {"InsideTheGlyph", {140, 10}, true},   {"SixteenFromTheEdge", {134, 0}, true},
    {"ThreeFromTheEdge", {147, 18}, true}, {"SeventeenFromTheEdge", {133, 10}, false},
    {"TwoFromTheEdge", {148, 10}, false},  {"BelowTheTop19", {140, 19}, false},
    {"OutsideTheCell", {140, 30}, false},
};

class FilterGlyphHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(FilterGlyphHit, Area)
{
    EXPECT_EQ(IsFilterGlyphHit(QRect(50, 0, 100, 24), GetParam().at), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Glyph, FilterGlyphHit, ::testing::ValuesIn(kHits), test::CaseName());

TEST(FilterListRect, PlacedByTheCellAndKeptOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(FilterListRect(QRect(50, 0, 100, 24), {150, 150}, false, screen),
              QRect(134, 16, 150, 150));
    EXPECT_EQ(FilterListRect(QRect(50, 0, 100, 24), {150, 150}, true, screen),
              QRect(50, 16, 100, 150));
    // At the right and bottom edges the list moves back inside.
    EXPECT_EQ(FilterListRect(QRect(700, 500, 100, 24), {150, 150}, false, screen),
              QRect(650, 450, 150, 150));
    // Wider than the screen: it starts at the screen's left edge.
    EXPECT_EQ(FilterListRect(QRect(700, 0, 100, 24), {1000, 50}, false, screen).left(), 0);
}

}  // namespace
}  // namespace zfw
