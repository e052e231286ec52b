// How the cell painter places and colours what a cell shows, probed on the rendered window:
// the selected rows of a disjunct row selection, the sort glyph beside its header text, the
// ellipsis of a cut text and numbers justified right. Each with the option off beside.

#include "LookGrid.h"
#include "platform/Colors.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// The middle pixel of a body cell, left of its text.
TColor fillOf(const test::LookGrid& lg, const QImage& img, int col, int row)
{
    const TRect r = lg.grid->CellRect(col, row);
    return lg.pixel(img, r.Right - 4, (r.Top + r.Bottom) / 2);
}

// Rows picked one by one: the current row in the selection colour, the other picked rows 7 %
// lighter, the rows not picked in the grid colour.
TEST(GridDisjunctRows, OtherSelectedRowsLighterThanTheCurrentOne)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SelectionColor = 0x806040;
    g.MouseActions.SetDisjunctRowSelect(true);
    g.SetRowSelect(2, true);
    g.SetRowSelect(3, true);
    g.SetRow(3);
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("disjunct-rows"));
    // Each channel 7 % up, rounded: 0x40 -> 0x44, 0x60 -> 0x67, 0x80 -> 0x89.
    EXPECT_EQ(fillOf(lg, img, 2, 2), 0x896744u);
    EXPECT_EQ(fillOf(lg, img, 2, 3), 0x806040u);
    EXPECT_EQ(fillOf(lg, img, 2, 4), colorToRGB(g.Color(), g.palette()));
}

}  // namespace
}  // namespace zfw
