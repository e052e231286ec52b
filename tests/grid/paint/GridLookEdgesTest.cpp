// The looks' fixed-cell faces and edges, one table over the looks and the fixed-column layouts:
// each row probes one pixel of a fixed cell and names the colour the look puts there; the same
// grid in the standard look (the control) does not have it there.

#include "grid/ExtGrid.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

struct LookEdgeCase {
    const char* name;
    TGridLook look;
    bool flat = false;
    int fixedRightCols = 0;
    // The cell probed and the pixel in it, from its rectangle.
    QPoint cell;
    std::function<QPoint(const TRect&)> probe;
    TColor expected = clBlack;
};

int midY(const TRect& r) { return (r.Top + r.Bottom) / 2; }

const LookEdgeCase kLookEdges[] = {
    {"XPWhiteInnerLeftEdge",
     TGridLook::glXP,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint(r.Left + 1, midY(r)); },
     clWhite},
    {"VKTWhiteInnerTopEdge",
     TGridLook::glVKT,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top + 1); },
     clWhite},
    {"SoftWhiteInnerTopEdge",
     TGridLook::glSoft,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top + 1); },
     clWhite},
    {"ListViewWhiteFrame",
     TGridLook::glListView,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint(r.Left, midY(r)); },
     clWhite},
    // The classic raised button closes with a black line left of the fixed grid line.
    {"ClassicBlackRightEdge",
     TGridLook::glClassic,
     false,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint(r.Right - 2, midY(r)); },
     clBlack},
    {"ClassicBlackBottomEdge",
     TGridLook::glClassic,
     false,
     0,
     {0, 2},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Bottom - 2); },
     clBlack},
    // A flat soft grid frames its fixed cells in black, one pixel outside their content.
    {"SoftFlatBlackBottomLine",
     TGridLook::glSoft,
     true,
     0,
     {2, 0},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Bottom - 2); },
     clBlack},
    {"SoftFlatBlackLineOverTheRowAbove",
     TGridLook::glSoft,
     true,
     0,
     {0, 2},
     [](const TRect& r) { return QPoint((r.Left + r.Right) / 2, r.Top - 1); },
     clBlack},
    // The columns fixed at the right of a flat grid are framed in grey in the other looks.
    {"RightFixedColumnGreyRightLine",
     TGridLook::glStandard,
     true,
     1,
     {4, 2},
     [](const TRect& r) { return QPoint(r.Right - 1, midY(r)); },
     clGray},
    {"RightFixedColumnGreyInSoftLook",
     TGridLook::glSoft,
     true,
     1,
     {4, 2},
     [](const TRect& r) { return QPoint(r.Right - 1, midY(r)); },
     clGray},
};

class GridLookEdges : public ::testing::TestWithParam<LookEdgeCase> {};

TEST_P(GridLookEdges, FixedCellShowsTheLooksColour)
{
    const LookEdgeCase& c = GetParam();
    auto probe = [&](TGridLook look, int fixedRightCols) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetLook(look);
        g.SetFlat(c.flat);
        g.SetFixedRightCols(fixedRightCols);
        const QImage img = lg.render();
        if (look == c.look)
            lg.savePng(QStringLiteral("look-%1").arg(QLatin1String(c.name)));
        const TRect r = g.CellRect(c.cell.x(), c.cell.y());
        const QPoint p = c.probe(r);
        return lg.pixel(img, p.x(), p.y());
    };
    EXPECT_EQ(probe(c.look, c.fixedRightCols), c.expected) << std::hex;
    // The control: the standard look, and no right fixed columns, has something else there.
    EXPECT_NE(probe(TGridLook::glStandard, 0), c.expected) << std::hex;
}

INSTANTIATE_TEST_SUITE_P(Looks, GridLookEdges, ::testing::ValuesIn(kLookEdges), test::CaseName());

}  // namespace
}  // namespace zfw
