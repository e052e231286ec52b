// The small glyphs of header buttons: the down triangle and the grid's own pictures drawn with
// a transparent corner colour, as pixels; the hovered header's drop-down button with its
// triangle in the gradient looks, and the filter row's funnel where no glyph was set.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/CellDrawHelpers.h"

#include "ExtGridTestAccess.h"
#include "LookGrid.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

QImage canvasImage(QColor background)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(background);
    return img;
}

TEST(DownTriangle, PointsDownFromItsTopEdge)
{
    QImage img = canvasImage(Qt::white);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p, QPalette());
        DrawDownTriangle(canvas, 10, 10, clBlack);
    }
    EXPECT_EQ(img.pixel(10, 11), qRgb(0, 0, 0)) << "inside, under the top edge";
    EXPECT_EQ(img.pixel(10, 15), qRgb(255, 255, 255)) << "below the tip";
    EXPECT_EQ(img.pixel(10, 8), qRgb(255, 255, 255)) << "above the top edge";
    EXPECT_EQ(img.pixel(15, 10), qRgb(255, 255, 255)) << "beyond its half width of 3";
}

TEST(ResourceBitmaps, FunnelWithItsCornerColourTransparent)
{
    const QImage funnel = GridResourceBitmap(QStringLiteral("ESGFILT"));
    ASSERT_EQ(funnel.size(), QSize(16, 16));
    EXPECT_TRUE(GridResourceBitmap(QStringLiteral("NOSUCHPICTURE")).isNull());

    QImage img = canvasImage(Qt::red);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p, QPalette());
        DrawResBitmapTransparent(canvas, clNone, {4, 4, 20, 20}, QStringLiteral("ESGFILT"));
        DrawResBitmapTransparent(canvas, clNone, {20, 20, 30, 30}, QStringLiteral("NOSUCH"));
    }
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0)) << "the corner colour lets the canvas through";
    EXPECT_EQ(img.pixel(4 + 8, 4 + 5), qRgb(0, 0, 0)) << "the funnel itself is drawn";
    EXPECT_EQ(img.pixel(25, 25), qRgb(255, 0, 0)) << "an unknown name draws nothing";
}

// With a background colour the transparent pixels take that colour instead.
TEST(ResourceBitmaps, BackgroundColourReplacesTheCornerColour)
{
    QImage img = canvasImage(Qt::red);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p, QPalette());
        DrawResBitmapTransparent(canvas, 0x00FF00, {0, 0, 16, 16}, QStringLiteral("ESGFILT"));
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 0));
}

std::vector<CanvasOp> recordPass(TExtStringGrid& g)
{
    QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
    return canvas.ops();
}

std::vector<CanvasOp> polygonsIn(TExtStringGrid& g, int DCol, int ARow)
{
    const TRect cell = g.CellRect(DCol, ARow);
    std::vector<CanvasOp> in;
    for (const CanvasOp& op : recordPass(g))
        if (op.kind == CanvasOp::Polygon && !op.points.empty()
            && cell.contains(op.points.front().x(), op.points.front().y()))
            in.push_back(op);
    return in;
}

// A hovered header of a gradient look shows the drop-down button's triangle 8 pixels from its
// right and 8 below its top; without FixedDropDownButton (the control) there is none.
TEST(HeaderDropDownButton, HoveredHeaderShowsTheTriangle)
{
    for (const bool button : {false, true}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetLook(TGridLook::glXP);
        g.ControlLook.FixedDropDownButton = button;
        g.HoverFixedCells = THoverFixedCells::hfAll;
        ExtGridTestAccess::hoverFixedCell(g) = QPoint(2, 0);
        const std::vector<CanvasOp> polygons = polygonsIn(g, 2, 0);
        if (!button) {
            EXPECT_TRUE(polygons.empty());
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u);
        // The header's content ends one pixel left of its grid line.
        const TRect cell = g.CellRect(2, 0);
        const int x = cell.Right - 1 - 8;
        const int y = cell.Top + 8;
        const std::vector<QPoint> expected = {{x - 3, y}, {x + 3, y}, {x, y + 3}};
        EXPECT_EQ(polygons[0].points, expected);
        // A header the pointer is not over has no button.
        EXPECT_TRUE(polygonsIn(g, 3, 0).empty());
    }
}

}  // namespace
}  // namespace zfw
