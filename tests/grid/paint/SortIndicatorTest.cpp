// The sort glyph: outlines of both directions, pictures when both are set, the numbered glyph
// of a multi-column sort, and a sorted header on a grid in both directions.

#include "grid/core/GridSort.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/paint/SortIndicator.h"

#include "LookGrid.h"
#include "PaintGolden.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// The glyph stands beside the sorted header's text in either direction: right to left the
// columns are laid out from the right edge and the glyph goes with its cell (it was mirrored
// once more within the client area, into whichever cell lay opposite), and within the cell
// the text stands at the right, the glyph left of it.
class SortIndicatorDirection : public ::testing::TestWithParam<Qt::LayoutDirection> {};

TEST_P(SortIndicatorDirection, GlyphLiesInItsHeaderCellBesideTheText)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.setLayoutDirection(GetParam());
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = 2;
    g.SortSettings.Direction = sdDescending;
    const QImage img = lg.render();
    const TRect h = g.CellRect(2, 0);
    const int textWidth = QFontMetrics(g.FixedFont).horizontalAdvance(QStringLiteral("H2"));
    const int textEnd = h.Left + 1 + g.XYOffset.x() + textWidth;
    const int textStartRtl = h.Right - 1 - g.XYOffset.x() - textWidth;
    // Gray pixels between the cell's lines (which are gray too in the fixed cells).
    auto grayIn = [&](int x0, int x1) {
        int n = 0;
        for (int x = std::max(0, x0); x < x1 && x < img.width(); ++x)
            for (int y = h.Top; y < h.Bottom - 1; ++y)
                n += lg.pixel(img, x, y) == clGray ? 1 : 0;
        return n;
    };
    if (GetParam() == Qt::RightToLeft) {
        EXPECT_GE(grayIn(textStartRtl - 20, textStartRtl), 10) << "the outline left of the text";
    } else {
        EXPECT_GE(grayIn(textEnd, textEnd + 20), 10) << "the outline beside the text";
    }
    for (int c = 0; c < g.ColCount(); ++c) {
        if (c == 2)
            continue;
        const TRect o = g.CellRect(c, 0);
        EXPECT_EQ(grayIn(o.Left + 1, o.Right - 1), 0) << "no glyph in header " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, SortIndicatorDirection,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const ::testing::TestParamInfo<Qt::LayoutDirection>& i) {
                             return std::string(i.param == Qt::RightToLeft ? "RightToLeft"
                                                                           : "LeftToRight");
                         });

// A mini-HTML header ends its text 10 pixels before a sort glyph at its right margin, and 2
// pixels before a filter button, in either direction: a text long enough to reach the margin
// leaves the strip it keeps free exactly as a short one does (it ran on under the glyph).
struct HeaderMarkCase {
    const char* name;
    void (*mark)(TExtStringGrid&);
    int strip;  // the pixels kept free of the text at the cell's trailing edge, less XYOffset
};
const HeaderMarkCase kHeaderMarks[] = {
    {"SortGlyph",
     [](TExtStringGrid& g) {
         g.SortSettings.SetShow(true);
         g.SortSettings.Column = 2;
     },
     10},
    {"FilterButton", [](TExtStringGrid& g) { g.SetFilterDropDownAuto(true); }, 16 + 2},
};

class MiniHtmlHeaderMarks : public ::testing::TestWithParam<HeaderMarkCase> {};

TEST_P(MiniHtmlHeaderMarks, TextStopsShortOfTheMark)
{
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "right to left" : "left to right");
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.setLayoutDirection(dir);
        GetParam().mark(g);
        auto renderWith = [&](const QString& header) {
            g.SetCellEx(2, 0, header);
            return lg.render();
        };
        // Full blocks: ink over the whole of each character's advance.
        const QChar block(0x2588);
        const QImage shortText = renderWith(QStringLiteral("<b>%1</b>").arg(block));
        const QImage longText = renderWith(QStringLiteral("<b>%1</b>").arg(QString(12, block)));
        const TRect h = g.CellRect(2, 0);
        const int strip = g.XYOffset.x() + GetParam().strip;
        const int x0 = dir == Qt::RightToLeft ? h.Left + 1 : h.Right - strip;
        auto differing = [&](int from, int to) {
            int n = 0;
            for (int x = from; x < to; ++x)
                for (int y = h.Top + 1; y < h.Bottom - 1; ++y)
                    n += lg.pixel(shortText, x, y) != lg.pixel(longText, x, y) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(differing(x0, x0 + strip - 1), 0);
        EXPECT_GT(differing(h.Left + strip, h.Right - strip), 20)
            << "the long text fills the rest of the cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, MiniHtmlHeaderMarks, ::testing::ValuesIn(kHeaderMarks),
                         test::CaseName());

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

// A glyph picture shows the header through the colour of its corner pixel, in both forms; the
// pictures once covered the header with their background squares.
// A turned header text has no text room to stand beside: the glyph stands 10 pixels in from
// the right of the turned text's rectangle and 8 below its start, in either direction (it
// stood at the cell's left, over the text).
TEST(SortIndicatorOnGrid, TurnedHeaderHasTheGlyphAtTheRightOfItsText)
{
    QImage glyph(9, 9, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            glyph.setPixel(x, y, qRgb(0, 128, 0));
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "right to left" : "left to right");
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.setLayoutDirection(dir);
        g.SortSettings.SetShow(true);
        g.SortSettings.Column = 2;
        g.SortSettings.UpGlyph = glyph;
        g.SortSettings.DownGlyph = glyph;
        ASSERT_TRUE(g.AddRotated(2, 0, 0, QStringLiteral("H")).isEmpty());
        const QImage img = lg.render();
        const TRect h = g.CellRect(2, 0);
        QRect ink;
        for (int y = h.Top; y < h.Bottom; ++y)
            for (int x = h.Left; x < h.Right; ++x)
                if (img.pixel(x, y) == qRgb(0, 128, 0))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        // At 0 degrees from the top left the turned text starts 2 inside the cell less the
        // margins (a fixed cell's graphic one pixel lower).
        const int right = h.Right - (g.XYOffset.x() - 1) - 2;
        const int top = h.Top + 1 + (g.XYOffset.y() - 1) + 2;
        const int x = dir == Qt::RightToLeft ? h.Left + h.Right - 1 - (right - 10) : right - 10;
        EXPECT_NEAR(ink.center().x(), x, 1);
        EXPECT_NEAR(ink.center().y(), top + 8, 1);
    }
}

struct GlyphPictureCase {
    const char* name;
    bool indexed;
};

class SortGlyphPictures : public ::testing::TestWithParam<GlyphPictureCase> {};

TEST_P(SortGlyphPictures, CornerColourIsTransparent)
{
    constexpr QRgb kKey = qRgb(255, 0, 255);
    QImage glyph(12, 12, QImage::Format_RGB32);
    glyph.fill(kKey);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            glyph.setPixel(x, y, qRgb(0, 128, 0));
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = 2;
    g.SortSettings.Direction = sdDescending;
    g.SortSettings.UpGlyph = glyph;
    g.SortSettings.DownGlyph = glyph;
    if (GetParam().indexed) {
        g.SortSettings.IndexShow = true;
        g.SortSettings.IndexUpGlyph = glyph;
        g.SortSettings.IndexDownGlyph = glyph;
        g.SortIndexes = {{2, false}, {3, true}};
    }
    const QImage img = lg.render();
    int key = 0;
    for (int y = 0; y < g.RowHeights(0); ++y)
        for (int x = 0; x < img.width(); ++x)
            key += img.pixel(x, y) == kKey ? 1 : 0;
    EXPECT_EQ(key, 0) << "the glyph's background square";
    // The glyph itself, in each sorted column (a multi-column sort's number covers a part).
    for (int col = 2; col <= (GetParam().indexed ? 3 : 2); ++col) {
        const TRect h = g.CellRect(col, 0);
        int ink = 0;
        for (int y = h.Top; y < h.Bottom; ++y)
            for (int x = h.Left; x < h.Right; ++x)
                ink += img.pixel(x, y) == qRgb(0, 128, 0) ? 1 : 0;
        EXPECT_GT(ink, 0) << "column " << col;
    }
}

const GlyphPictureCase kGlyphPictures[] = {{"SingleColumn", false}, {"MultiColumn", true}};
INSTANTIATE_TEST_SUITE_P(Grid, SortGlyphPictures, ::testing::ValuesIn(kGlyphPictures),
                         test::CaseName());

}  // namespace
}  // namespace zfw
