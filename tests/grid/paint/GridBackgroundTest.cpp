// The background picture and gradient: the slice of one cell (tile phase across cells, the
// gradient's part between the cell's edges), the free area after the last column and row, a
// missing picture, and a grid showing a tiled background.

#include "controls/Canvas.h"
#include "grid/paint/GridBackground.h"
#include "grid/paint/GridDraw.h"

#include "LookGrid.h"
#include "PaintGolden.h"
#include "support/CaseName.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QImage checker(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

TBackGround tiled()
{
    TBackGround bg;
    bg.Bitmap = checker(16, 8);
    bg.Display = TExtStringGrid::bdTile;
    return bg;
}

TEST(CellBackgroundGolden, TiledSliceWithPhase)
{
    RecordingCanvas canvas;
    DrawCellBackgroundTiled(canvas, tiled(), {60, 22, 120, 44}, 60 + 3, 22);
    test::expectPaintGolden(QStringLiteral("background-tiled.txt"), canvas.ops());
}

TEST(CellBackgroundGolden, GradientSliceOfAWideGrid)
{
    TBackGround bg;
    bg.Display = TExtStringGrid::bdGradientHorz;
    bg.Color = 0x000000;
    bg.ColorTo = 0xFFFFFF;
    RecordingCanvas canvas;
    DrawCellBackgroundGradient(canvas, bg, {100, 0, 200, 20}, 400);
    const auto fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_FALSE(fills.empty());
    // A quarter and a half of the way across 400 pixels.
    EXPECT_EQ(fills.front().color, InterpolateColor(0, 0xFFFFFF, 0, 100, 400));
    EXPECT_EQ(fills.back().color, InterpolateColor(0, 0xFFFFFF, 0, 200, 400));
    test::expectPaintGolden(QStringLiteral("background-gradient.txt"), canvas.ops());
}

TEST(CellBackground, PictureAtItsPlaceOnlyWhereItOverlaps)
{
    TBackGround bg = tiled();
    bg.Display = TExtStringGrid::bdFixed;
    bg.Left = 100;
    bg.Top = 50;
    RecordingCanvas away;
    DrawCellBackgroundFixed(away, bg, {0, 0, 100, 50});
    EXPECT_TRUE(away.ops().empty());
    RecordingCanvas over;
    DrawCellBackgroundFixed(over, bg, {90, 40, 110, 60});
    const auto images = over.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect.Left, 100);
    EXPECT_EQ(images[0].rect.Top, 50);
}

TEST(CellBackground, MissingPictureDrawsNothing)
{
    TBackGround bg;
    bg.Bitmap = QImage(QStringLiteral("/nonexistent/background.bmp"));
    RecordingCanvas canvas;
    DrawCellBackgroundTiled(canvas, bg, {0, 0, 50, 50}, 0, 0);
    DrawCellBackgroundFixed(canvas, bg, {0, 0, 50, 50});
    BackgroundAreaInput in;
    in.clientWidth = 200;
    in.clientHeight = 100;
    in.lastColInView = in.lastRowInView = true;
    in.lastColRight = 120;
    in.lastRowBottom = 60;
    PaintBackgroundArea(canvas, bg, in);
    EXPECT_TRUE(canvas.ops().empty());
    EXPECT_FALSE(backgroundPaints(bg));
}

struct AreaCase {
    const char* name;
    bool colInView, rowInView;
    std::vector<TRect> clips;
    bool rightToLeft = false;  // the last column then spans 20..80
};
const AreaCase kAreas[] = {
    {"BothInView", true, true, {{120, 0, 200, 100}, {0, 60, 200, 100}}},
    {"OnlyColumns", true, false, {{120, 0, 200, 100}}},
    {"OnlyRows", false, true, {{0, 60, 200, 100}}},
    {"NeitherInView", false, false, {}},
    {"RightToLeftStripLeftOfTheLastColumn", true, true, {{0, 0, 20, 100}, {0, 60, 200, 100}}, true},
};
class BackgroundArea : public ::testing::TestWithParam<AreaCase> {};
TEST_P(BackgroundArea, PaintsTheStripsNoCellCovers)
{
    const AreaCase& c = GetParam();
    BackgroundAreaInput in;
    in.clientWidth = 200;
    in.clientHeight = 100;
    in.lastColRight = 120;
    in.lastRowBottom = 60;
    in.gridLineWidth = 0;
    in.lastColInView = c.colInView;
    in.lastRowInView = c.rowInView;
    in.rightToLeft = c.rightToLeft;
    in.lastColLeft = 20;
    TBackGround bg = tiled();
    bg.Cells = TExtStringGrid::bcAll;
    RecordingCanvas canvas;
    PaintBackgroundArea(canvas, bg, in);
    std::vector<TRect> clips;
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::PushClip))
        clips.push_back(op.rect);
    EXPECT_EQ(clips, c.clips);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::TiledImage).size(), c.clips.size());
}
INSTANTIATE_TEST_SUITE_P(Strips, BackgroundArea, ::testing::ValuesIn(kAreas), test::CaseName());

// What fills the free strip: a gradient over the whole client area in its direction, the
// picture at its own place, or tiles starting where the setting's cells start (the first
// normal cell moved by the text margin for bcNormal, the client's corner for bcAll, none for
// bcFixed). A gradient without its end colour draws nothing.
struct FillCase {
    const char* name;
    TExtStringGrid::TBackGroundDisplay display;
    TExtStringGrid::TBackGroundCells cells;
    bool picture;
    TColor colorTo;
    CanvasOp::Kind kind;
    int count;      // ops of `kind` in the one strip (0: nothing at all is drawn)
    TRect drawnAt;  // the first op's rectangle: its left and top for pictures, its shape else
};
const FillCase kFills[] = {
    {"GradientAcross",
     TExtStringGrid::bdGradientHorz,
     TExtStringGrid::bcNormal,
     false,
     0xFF0000,
     CanvasOp::Fill,
     129,
     {0, 0, 1, 90}},
    {"GradientDown",
     TExtStringGrid::bdGradientVert,
     TExtStringGrid::bcNormal,
     false,
     0xFF0000,
     CanvasOp::Fill,
     90,
     {0, 0, 200, 1}},
    {"GradientWithoutItsEnd",
     TExtStringGrid::bdGradientHorz,
     TExtStringGrid::bcNormal,
     false,
     clNone,
     CanvasOp::Fill,
     0,
     {}},
    {"PictureAtItsPlace",
     TExtStringGrid::bdFixed,
     TExtStringGrid::bcNormal,
     true,
     clNone,
     CanvasOp::Image,
     1,
     {130, 10, 146, 18}},
    {"TilesFromTheFirstNormalCell",
     TExtStringGrid::bdTile,
     TExtStringGrid::bcNormal,
     true,
     clNone,
     CanvasOp::TiledImage,
     1,
     {61, 23, 200, 90}},
    {"TilesFromTheCorner",
     TExtStringGrid::bdTile,
     TExtStringGrid::bcAll,
     true,
     clNone,
     CanvasOp::TiledImage,
     1,
     {-1, -1, 200, 90}},
    {"NoTilesForTheFixedCellsOnly",
     TExtStringGrid::bdTile,
     TExtStringGrid::bcFixed,
     true,
     clNone,
     CanvasOp::TiledImage,
     0,
     {}},
};
class BackgroundFill : public ::testing::TestWithParam<FillCase> {};
TEST_P(BackgroundFill, TheStripShowsTheSettingsPaint)
{
    const FillCase& c = GetParam();
    BackgroundAreaInput in;
    in.clientWidth = 200;
    in.clientHeight = 100;
    // 10 pixels at the bottom belong to the footers.
    in.footerHeight = 10;
    in.lastColRight = 120;
    in.gridLineWidth = 0;
    in.lastColInView = true;
    in.firstNormalCell = {60, 22};
    in.xyOffset = {2, 2};
    TBackGround bg;
    if (c.picture)
        bg.Bitmap = checker(16, 8);
    bg.Display = c.display;
    bg.Cells = c.cells;
    bg.Left = 130;
    bg.Top = 10;
    bg.Color = 0x0000FF;
    bg.ColorTo = c.colorTo;
    RecordingCanvas canvas;
    PaintBackgroundArea(canvas, bg, in);
    const std::vector<CanvasOp> ops = canvas.opsOfKind(c.kind);
    ASSERT_EQ(int(ops.size()), c.count);
    // The strip's clip is taken off again.
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::PopClip).size(),
              canvas.opsOfKind(CanvasOp::PushClip).size());
    if (c.count == 0) {
        EXPECT_TRUE(canvas.opsOfKind(CanvasOp::Fill).empty());
        EXPECT_TRUE(canvas.opsOfKind(CanvasOp::Image).empty());
        return;
    }
    if (c.kind == CanvasOp::Fill) {
        // Each band runs the whole way across the other direction, from the start colour.
        EXPECT_EQ(ops.front().rect.Left, c.drawnAt.Left);
        EXPECT_EQ(ops.front().rect.Top, c.drawnAt.Top);
        EXPECT_EQ(c.display == TExtStringGrid::bdGradientHorz ? ops.front().rect.Height()
                                                              : ops.front().rect.Width(),
                  c.display == TExtStringGrid::bdGradientHorz ? c.drawnAt.Height()
                                                              : c.drawnAt.Width());
        EXPECT_EQ(ops.front().color, TColor(0x0000FF));
        EXPECT_NE(ops.back().color, TColor(0x0000FF));
        return;
    }
    EXPECT_EQ(ops.front().rect.Left, c.drawnAt.Left);
    EXPECT_EQ(ops.front().rect.Top, c.drawnAt.Top);
    if (c.kind == CanvasOp::TiledImage) {
        EXPECT_EQ(ops.front().rect, c.drawnAt);
    }
}
INSTANTIATE_TEST_SUITE_P(Strips, BackgroundFill, ::testing::ValuesIn(kFills), test::CaseName());

TEST(CellBackground, CoversTheCellsItsSettingNames)
{
    TBackGround bg;
    bg.Cells = TExtStringGrid::bcNormal;
    EXPECT_TRUE(backgroundCoversCell(bg, false));
    EXPECT_FALSE(backgroundCoversCell(bg, true));
    bg.Cells = TExtStringGrid::bcFixed;
    EXPECT_FALSE(backgroundCoversCell(bg, false));
    EXPECT_TRUE(backgroundCoversCell(bg, true));
    bg.Cells = TExtStringGrid::bcAll;
    EXPECT_TRUE(backgroundCoversCell(bg, false) && backgroundCoversCell(bg, true));
}

// The tiles continue across cells: the cell in column 2 starts where column 1 left off.
TEST(CellBackgroundOnGrid, TilesContinueAcrossCellsAndFillTheFreeArea)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetColCount(4);
    g.SetRowCount(4);
    TBackGround bg = tiled();
    g.SetBackGround(bg);
    QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
    std::vector<CanvasOp> tiles = canvas.opsOfKind(CanvasOp::TiledImage);
    ASSERT_FALSE(tiles.empty());
    const TRect c2 = g.CellRect(2, 1);
    bool found = false;
    for (const CanvasOp& op : tiles)
        if (op.rect.Left == c2.Left && op.rect.Top == c2.Top) {
            EXPECT_EQ(op.x1, g.ColWidths(1) % 16);
            found = true;
        }
    EXPECT_TRUE(found);

    const QImage img = lg.render();
    lg.savePng(QStringLiteral("background-tiled"));
    const TRect last = g.CellRect(3, 3);
    const TColor right = lg.pixel(img, last.Right + 5, last.Top + 5);
    EXPECT_TRUE(right == 0x0000FFu || right == 0xFF0000u) << std::hex << right;
    const TColor below = lg.pixel(img, last.Left + 5, last.Bottom + 5);
    EXPECT_TRUE(below == 0x0000FFu || below == 0xFF0000u) << std::hex << below;
}

// The free strip right of the last column stays beside the cells while the last row is
// scrolled away: it once covered every cell, texts and lines included, of such a grid.
TEST(CellBackgroundOnGrid, FreeStripLeavesTheCellsWhenTheLastRowIsOutOfView)
{
    for (const int rows : {4, 200}) {
        SCOPED_TRACE(rows);
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetColCount(4);
        g.SetRowCount(rows);
        g.SetBackGround(tiled());
        RecordingCanvas area;
        paintGridBackgroundArea(g, area);
        const std::vector<CanvasOp> strips = area.opsOfKind(CanvasOp::PushClip);
        EXPECT_FALSE(strips.empty()) << "the strip right of the last column";
        for (int c = 1; c < 4; ++c) {
            const TRect cell = g.CellRect(c, 1);
            for (const CanvasOp& op : strips)
                EXPECT_FALSE(op.rect.contains((cell.Left + cell.Right) / 2, cell.Top + 5))
                    << "a free strip over cell " << c;
        }
    }
}

// Far down a grid of uneven rows the tile phase of a cell is still the heights above it added
// up (from the first normal row for bcNormal, from row 0 for bcAll), taken modulo the tile.
TEST(CellBackgroundOnGrid, TilePhaseFarDownIsTheSumOfTheHeightsAbove)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    constexpr int kRows = 5000;
    g.SetRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        g.SetRowHeights(r, 15 + r % 7);
    g.SetColWidths(1, 37);
    g.SetTopRow(kRows - 3);
    for (const auto cells : {TExtStringGrid::bcNormal, TExtStringGrid::bcAll}) {
        SCOPED_TRACE(int(cells));
        TBackGround bg = tiled();
        bg.Cells = cells;
        g.SetBackGround(bg);
        const int firstRow = cells == TExtStringGrid::bcNormal ? g.FixedRows() : 0;
        const int firstCol = cells == TExtStringGrid::bcNormal ? g.FixedCols() : 0;
        long long above = 0;
        for (int r = firstRow; r < g.TopRow(); ++r)
            above += g.RowHeights(r);
        int before = 0;
        for (int c = firstCol; c < 2; ++c)
            before += g.ColWidths(c);
        QImage scratch(g.ClientWidth(), g.ClientHeight(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        RecordingCanvas canvas;
        g.paintCells(canvas, painter, QRect(0, 0, g.ClientWidth(), g.ClientHeight()));
        const TRect cell = g.CellRect(2, g.TopRow());
        bool found = false;
        for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::TiledImage)) {
            if (op.rect.Left != cell.Left || op.rect.Top != cell.Top)
                continue;
            EXPECT_EQ(op.x1, before % 16);
            EXPECT_EQ(op.y1, int(above % 8));
            found = true;
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace zfw
