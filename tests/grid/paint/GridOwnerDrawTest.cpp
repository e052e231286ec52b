// Owner drawing and the grid line width as the cell painter uses them: which cells keep their
// default text beside the owner-draw events and a graphic, the rectangle OnDrawCell gets and
// where a cell's own borders lie for each line width.
//
// Fixture: the 5 x 6 look grid (one fixed row and column, 60 x 22 cells), recorded drawing.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/CellBorders.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

std::vector<CanvasOp> recordPass(TExtStringGrid& g)
{
    QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
    return canvas.ops();
}

int textsIn(TExtStringGrid& g, int DCol, int ARow)
{
    const TRect cell = g.CellRect(DCol, ARow);
    int n = 0;
    for (const CanvasOp& op : recordPass(g))
        if (op.kind == CanvasOp::Text && op.rect.Left >= cell.Left && op.rect.Left < cell.Right
            && op.rect.Top >= cell.Top && op.rect.Top < cell.Bottom)
            ++n;
    return n;
}

struct OwnerDrawCase {
    const char* name;
    bool noDefaultDraw;
    bool noImageAndText;
    bool drawCellEvent;
    bool customDrawEvent;
    bool checkBox;  // the cell carries a graphic that leaves room for its text
    bool textShown;
};

const OwnerDrawCase kOwnerDraw[] = {
    // The controls: the switches off, or on with nothing they apply to.
    {"EventsWithoutSwitchKeepText", false, false, true, true, false, true},
    {"NoDefaultDrawWithoutEventKeepsText", true, false, false, false, false, true},
    {"NoImageAndTextWithoutGraphicKeepsText", false, true, false, false, false, true},
    {"GraphicWithoutSwitchKeepsText", false, false, false, false, true, true},
    // The switches at work.
    {"NoDefaultDrawWithDrawCell", true, false, true, false, false, false},
    {"NoDefaultDrawWithCustomCellDraw", true, false, false, true, false, false},
    {"NoImageAndTextBesideCheckBox", false, true, false, false, true, false},
};

class GridOwnerDraw : public ::testing::TestWithParam<OwnerDrawCase> {};

TEST_P(GridOwnerDraw, DefaultTextOnlyWhereNoSwitchTakesIt)
{
    const OwnerDrawCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.NoDefaultDraw = c.noDefaultDraw;
    g.NoImageAndText = c.noImageAndText;
    int drawn = 0;
    if (c.drawCellEvent)
        g.OnDrawCell = [&](QObject*, int, int ARow, const TRect&, TGridDrawState) {
            drawn += ARow == 2;
        };
    if (c.customDrawEvent)
        g.OnCustomCellDraw = [&](QObject*, ICanvas&, int, int ARow, TGridDrawState, const TRect&,
                                 bool) { drawn += ARow == 2; };
    if (c.checkBox)
        g.AddCheckBox(2, 2, true, false);
    EXPECT_EQ(textsIn(g, 2, 2), c.textShown ? 1 : 0);
    // The events still run for every cell of the row, text or not.
    if (c.drawCellEvent || c.customDrawEvent) {
        EXPECT_GT(drawn, 0);
    }
    // A cell without a graphic is untouched by NoImageAndText.
    EXPECT_EQ(textsIn(g, 3, 2), c.noDefaultDraw && (c.drawCellEvent || c.customDrawEvent) ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, GridOwnerDraw, ::testing::ValuesIn(kOwnerDraw),
                         test::CaseName());

struct LineWidthCase {
    const char* name;
    int lineWidth;
};

const LineWidthCase kLineWidths[] = {{"None", 0}, {"One", 1}, {"Three", 3}};

class GridLineWidthUse : public ::testing::TestWithParam<LineWidthCase> {};

// OnDrawCell gets the content moved one pixel right and down, less the line width at the
// right and bottom: with a constant 1 a wide line was overdrawn by the event.
TEST_P(GridLineWidthUse, DrawCellRectangleLeavesTheLines)
{
    const int lw = GetParam().lineWidth;
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetGridLineWidth(lw);
    TRect seen;
    g.OnDrawCell = [&](QObject*, int ACol, int ARow, const TRect& Rect, TGridDrawState) {
        if (ACol == 2 && ARow == 2)
            seen = Rect;
    };
    recordPass(g);
    const TRect cell = g.CellRect(2, 2);
    EXPECT_EQ(seen.Left, cell.Left + lw + 1);
    EXPECT_EQ(seen.Top, cell.Top + lw + 1);
    EXPECT_EQ(seen.Right, cell.Right - 2 * lw + 1);
    EXPECT_EQ(seen.Bottom, cell.Bottom - 2 * lw + 1);
}

// A cell's own top border sits the line width above its content, and inside the cell when
// there are no lines; the bottom border starts the line width left of the content.
TEST_P(GridLineWidthUse, CellBordersFollowTheLineWidth)
{
    const int lw = GetParam().lineWidth;
    constexpr TColor kBorder = 0x0000C0;
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetGridLineWidth(lw);
    g.OnGetCellBorder = [&](QObject*, int ARow, int ACol, TCellBorderPen& pen,
                            TCellBorders& borders) {
        if (ACol == 2 && ARow == 2) {
            pen.Color = kBorder;
            borders = {TCellBorder::cbTop, TCellBorder::cbBottom};
        }
    };
    const TRect cell = g.CellRect(2, 2);
    const TRect content = cell.inflated(-lw, -lw);
    std::vector<CanvasOp> lines;
    for (const CanvasOp& op : recordPass(g))
        if (op.kind == CanvasOp::Line && op.color == kBorder)
            lines.push_back(op);
    ASSERT_EQ(lines.size(), 2u);
    // The top line: the content grown by 1, its top moved down by half the pen (1).
    const int top = content.Top - 1 + 1;
    EXPECT_EQ(lines[0].y1, lw == 0 ? top + 1 : top - lw);
    EXPECT_EQ(lines[1].x1, content.Left - lw - 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, GridLineWidthUse, ::testing::ValuesIn(kLineWidths),
                         test::CaseName());

}  // namespace
}  // namespace zfw
