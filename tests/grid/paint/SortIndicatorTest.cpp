// The sort glyph: outlines of both directions, pictures when both are set, the numbered glyph
// of a multi-column sort, the mirrored place right to left, and a sorted header on a grid.

#include "grid/paint/GridStylePresets.h"
#include "grid/paint/SortIndicator.h"

#include "LookGrid.h"
#include "PaintGolden.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace zfw {
namespace {

TEST(SortIndicatorGolden, OutlinesOfBothDirections)
{
    RecordingCanvas canvas;
    SortIndicatorInput in;
    in.x = 50;
    in.y = 10;
    DrawSortIndicator(canvas, in);
    in.descending = true;
    DrawSortIndicator(canvas, in);
    test::expectPaintGolden(QStringLiteral("sort-outlines.txt"), canvas.ops());
}

TEST(SortIndicator, PicturesWhenBothAreSet)
{
    SortIndicatorInput in;
    in.x = 50;
    in.y = 10;
    in.upGlyph = QImage(8, 8, QImage::Format_RGB32);
    RecordingCanvas one;
    DrawSortIndicator(one, in);
    EXPECT_TRUE(one.opsOfKind(CanvasOp::Image).empty()) << "one picture is not enough";
    in.downGlyph = QImage(8, 8, QImage::Format_RGB32);
    in.descending = true;
    RecordingCanvas both;
    DrawSortIndicator(both, in);
    const auto images = both.opsOfKind(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].imageKey, in.downGlyph.cacheKey());
    EXPECT_EQ(images[0].rect.Left, 46);
}

TEST(SortIndicator, SecondColumnOfAMultiColumnSortShowsTwo)
{
    SortIndicatorInput in;
    in.x = 50;
    in.y = 10;
    in.indexShow = true;
    in.indexPosition = 1;
    in.indexDescending = true;
    in.indexColor = 0x00FFFF;
    RecordingCanvas canvas;
    DrawSortIndicator(canvas, in);
    const auto polys = canvas.opsOfKind(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points, (std::vector<QPoint>{{43, 5}, {57, 5}, {50, 18}}));
    EXPECT_EQ(polys[0].color, 0x00FFFFu);
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("2"));

    in.indexPosition.reset();
    RecordingCanvas none;
    DrawSortIndicator(none, in);
    EXPECT_TRUE(none.ops().empty()) << "a column outside the sort shows nothing";
}

TEST(SortIndicator, MirroredRightToLeft)
{
    SortIndicatorInput in;
    in.x = 50;
    in.y = 10;
    in.rightToLeft = true;
    in.clientWidth = 300;
    RecordingCanvas canvas;
    DrawSortIndicator(canvas, in);
    const auto lines = canvas.opsOfKind(CanvasOp::Line);
    ASSERT_FALSE(lines.empty());
    // x = 300 - 50 - 4 - 7 = 239; the ascending outline starts 4 left of it.
    EXPECT_EQ(lines[0].x1, 235);
}

TEST(SortIndicatorOnGrid, SortedHeaderShowsTheGlyphAndTheStyleColours)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetStyle(gsWindows7);
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = 2;
    g.SortSettings.Direction = sdDescending;
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("sort-win7"));
    const TRect h = g.CellRect(2, 0);
    // The outline's gray edges just after the header's text.
    const int textEnd = h.Left + 1 + g.XYOffset.x()
                        + QFontMetrics(g.FixedFont).horizontalAdvance(QStringLiteral("H2"));
    int gray = 0;
    for (int x = textEnd; x < textEnd + 20; ++x)
        for (int y = h.Top; y < h.Bottom; ++y)
            gray += lg.pixel(img, x, y) == clGray ? 1 : 0;
    EXPECT_GE(gray, 10) << "the outline of the descending glyph";
    EXPECT_EQ(lg.pixel(img, h.Left + 5, h.Top + 3), 0xFCF9F2u) << "sort header colour";
    EXPECT_NE(lg.pixel(img, g.CellRect(3, 0).Left + 5, h.Top + 3), 0xFCF9F2u);
}

}  // namespace
}  // namespace zfw
