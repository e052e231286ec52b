// The focus frame's pictures: merging a colour picture with a grey mask, the blur kernel's
// trim, the frame blur over the outer bands, the mask copy between sizes, and the arrows.

#include "grid/paint/GridAlphaMask.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zfw {
namespace {

QImage solid(QSize size, QColor c)
{
    QImage img(size, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

struct MergeCase {
    std::string name;
    int maskRed;
    QColor colour;
    QRgb expected;
};

class AlphaMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(AlphaMerge, PremultipliesByTheMasksRed)
{
    const MergeCase& c = GetParam();
    TGridAlphaMask m;
    // Green and blue of the mask do not count.
    ASSERT_TRUE(m.MergeMask(solid({4, 3}, QColor(c.maskRed, 77, 200)), solid({4, 3}, c.colour)));
    ASSERT_EQ(m.Picture.size(), QSize(4, 3));
    EXPECT_EQ(m.Picture.pixel(2, 1), c.expected);
}

const MergeCase kMerges[] = {
    {"TransparentIsAllZero", 0, QColor(200, 100, 50), qRgba(0, 0, 0, 0)},
    {"OpaqueCopiesTheColour", 255, QColor(200, 100, 50), qRgba(200, 100, 50, 255)},
    {"HalfRoundsToNearest", 128, QColor(255, 3, 1), qRgba(128, 2, 1, 128)},
};

INSTANTIATE_TEST_SUITE_P(Grid, AlphaMerge, ::testing::ValuesIn(kMerges), test::CaseName{});

TEST(AlphaMergeRefused, OtherFormatsAndASmallerMaskLeaveTheMaskAlone)
{
    TGridAlphaMask m;
    ASSERT_TRUE(m.MergeMask(solid({2, 2}, Qt::white), solid({2, 2}, Qt::red)));
    const QImage before = m.Picture;
    QImage argb(2, 2, QImage::Format_ARGB32);
    argb.fill(Qt::blue);
    EXPECT_FALSE(m.MergeMask(solid({2, 2}, Qt::white), argb));
    // A mask smaller than the picture would be read beyond its rows.
    EXPECT_FALSE(m.MergeMask(solid({2, 1}, Qt::white), solid({2, 2}, Qt::blue)));
    EXPECT_EQ(m.Picture, before);
}

TEST(AlphaMaskAssign, CopiesOnlyWhereBothPicturesHavePixels)
{
    TGridAlphaMask big;
    ASSERT_TRUE(big.MergeMask(solid({6, 6}, Qt::white), solid({6, 6}, Qt::red)));
    TGridAlphaMask small;
    small.Opacity = 90;
    ASSERT_TRUE(small.MergeMask(solid({3, 2}, Qt::white), solid({3, 2}, Qt::blue)));
    big.Assign(small);
    EXPECT_EQ(big.Opacity, 90);
    EXPECT_EQ(big.Picture.size(), QSize(6, 6));
    EXPECT_EQ(big.Picture.pixel(2, 1), qRgba(0, 0, 255, 255));
    EXPECT_EQ(big.Picture.pixel(3, 1), qRgba(255, 0, 0, 255));
    EXPECT_EQ(big.Picture.pixel(0, 2), qRgba(255, 0, 0, 255));
    // And the other way round nothing is read past the smaller one's rows.
    TGridAlphaMask other;
    ASSERT_TRUE(other.MergeMask(solid({6, 6}, Qt::white), solid({6, 6}, Qt::green)));
    small.Assign(other);
    EXPECT_EQ(small.Picture.size(), QSize(3, 2));
    EXPECT_EQ(small.Picture.pixel(2, 1), qRgba(0, 255, 0, 255));
}

TEST(AlphaMaskAssign, APlainPictureGivesItsSizeAndPixelsAt32BitsAndKeepsTheOpacity)
{
    TGridAlphaMask m;
    m.Opacity = 120;
    ASSERT_TRUE(m.MergeMask(solid({6, 6}, Qt::white), solid({6, 6}, Qt::red)));
    m.Assign(solid({3, 2}, Qt::blue));
    EXPECT_EQ(m.Opacity, 120);
    EXPECT_EQ(m.Picture.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(m.Picture.size(), QSize(3, 2));
    EXPECT_EQ(m.Picture.pixel(2, 1), qRgba(0, 0, 255, 255));
    m.Assign(QImage());
    EXPECT_TRUE(m.Picture.isNull());
}

TEST(BlurKernel, TrimKeepsTheHalfWidthWithinOneToNineAndTheWeightsSumToOne)
{
    for (double r : {0.3, 1.0, 3.0, 5.0, 20.0, 1000.0}) {
        const BlurKernel k = MakeBlurKernel(r);
        EXPECT_GE(k.Size, 1) << r;
        EXPECT_LE(k.Size, 9) << r;
        double sum = 0;
        for (int i = -k.Size; i <= k.Size; ++i)
            sum += k.weight(i);
        EXPECT_NEAR(sum, 1.0, 1e-5) << r;
    }
    // The focus frame's radius: the tails at 10 and 9 add about 0.004, past half a step.
    EXPECT_EQ(MakeBlurKernel(3.0).Size, 8);
    for (double r : {0.0, -2.0, std::nan("")})
        EXPECT_EQ(MakeBlurKernel(r).Size, 0) << r;
}

TEST(BlurFrame, TheFocusFramesMaskIsSoftSymmetricAndCopiedAcrossItsInterior)
{
    // The grid's focus frame: pen 4, corner 5, radius 3.
    const QImage sharp = MakeRoundRectMask(80, 60, 4, 5, 0);
    const QImage soft = MakeRoundRectMask(80, 60, 4, 5, 3.0);
    ASSERT_EQ(soft.format(), QImage::Format_RGB888);
    const int y = 30;
    int sharpEdge = 0;
    int softEdge = 0;
    for (int x = 0; x < 10; ++x) {
        sharpEdge += qRed(sharp.pixel(x, y)) > 0 ? 1 : 0;
        softEdge += qRed(soft.pixel(x, y)) > 0 ? 1 : 0;
    }
    // The blur spreads the outline over more pixels and leaves the middle black.
    EXPECT_GT(softEdge, sharpEdge);
    EXPECT_EQ(qRed(soft.pixel(40, 30)), 0);
    // Interior rows and columns are row and column 15.
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(soft.pixel(x, 30), soft.pixel(x, 15)) << x;
    for (int yy = 0; yy < 60; ++yy)
        EXPECT_EQ(soft.pixel(40, yy), soft.pixel(15, yy)) << yy;
    // Left and right edges mirror each other within a step of rounding.
    EXPECT_NEAR(qRed(soft.pixel(5, 30)), qRed(soft.pixel(74, 30)), 2);
}

TEST(BlurFrame, OnlyPicturesHigherThan41RowsTakeRow15AcrossTheirInterior)
{
    // A single bright row 21 on black: blurred in a picture of 41 rows, replaced by the
    // black row 15 in one of 42.
    struct Case {
        int height;
        bool row21Kept;
    };
    for (const Case c : {Case{41, true}, Case{42, false}}) {
        QImage img = solid({10, c.height}, Qt::black);
        for (int x = 0; x < 10; ++x)
            img.setPixelColor(x, 21, Qt::white);
        ASSERT_TRUE(BlurFrameMask(img, 3.0));
        EXPECT_EQ(qRed(img.pixel(5, 21)) > 0, c.row21Kept) << c.height;
    }
}

TEST(BlurFrame, RefusesOtherFormatsAndNoRadiusWithoutChangingThePicture)
{
    QImage argb(30, 30, QImage::Format_ARGB32);
    argb.fill(Qt::white);
    const QImage before = argb;
    QString error;
    EXPECT_FALSE(BlurFrameMask(argb, 3.0, &error));
    EXPECT_EQ(error, QStringLiteral("Blur only works for 24-bit bitmaps"));
    EXPECT_EQ(argb, before);
    QImage rgb = MakeRoundRectMask(30, 30, 2, 4, 0);
    const QImage sharp = rgb;
    EXPECT_FALSE(BlurFrameMask(rgb, 0));
    EXPECT_EQ(rgb, sharp);
    EXPECT_TRUE(MakeRoundRectMask(0, 10, 4, 5, 3).isNull());
    // Tiny pictures blur without reading outside them.
    QImage tiny = solid({1, 1}, Qt::white);
    EXPECT_TRUE(BlurFrameMask(tiny, 3.0));
    // Weights summing to one keep a flat picture flat, to within the truncation.
    EXPECT_GE(qRed(tiny.pixel(0, 0)), 254);
}

TEST(RoundRectMask, TheShapeCoversItsRectangleWithoutTheRightAndBottomEdges)
{
    // Filled: from (2, 2) up to, not including, (38, 28). Outlined with pen 4: c = 2, the
    // pen centred on the rectangle (4, 4)..(36, 26), so 4 pixels wide on every side.
    const QImage filled = MakeRoundRectMask(40, 30, 0, 5, 0);
    const QImage outline = MakeRoundRectMask(40, 30, 4, 5, 0);
    auto white = [](const QImage& img, int x, int y) { return qRed(img.pixel(x, y)) > 127; };
    struct Row {
        int x, y;
        bool inFilled, inOutline;
    };
    const Row rows[] = {{1, 15, false, false},  {2, 15, true, true},  {5, 15, true, true},
                        {6, 15, true, false},   {37, 15, true, true}, {38, 15, false, false},
                        {20, 1, false, false},  {20, 2, true, true},  {20, 27, true, true},
                        {20, 28, false, false}, {2, 2, false, false}};
    for (const Row& r : rows) {
        EXPECT_EQ(white(filled, r.x, r.y), r.inFilled) << r.x << "," << r.y;
        EXPECT_EQ(white(outline, r.x, r.y), r.inOutline) << r.x << "," << r.y;
    }
}

TEST(ArrowWindows, EachArrowPointsItsWay)
{
    // The tip is the point farthest in the arrow's direction.
    const auto tip = [](const QPolygon& p, auto key) {
        return *std::max_element(p.begin(), p.end(),
                                 [&](QPoint a, QPoint b) { return key(a) < key(b); });
    };
    EXPECT_EQ(tip(ArrowPolygon(arrUp), [](QPoint p) { return -p.y(); }), QPoint(5, 0));
    EXPECT_EQ(tip(ArrowPolygon(arrDown), [](QPoint p) { return p.y(); }), QPoint(5, 8));
    EXPECT_EQ(tip(ArrowPolygon(arrLeft), [](QPoint p) { return p.x(); }), QPoint(8, 5));
    EXPECT_EQ(tip(ArrowPolygon(arrRight), [](QPoint p) { return -p.x(); }), QPoint(0, 5));
    for (TArrowDirection d : {arrUp, arrDown, arrLeft, arrRight})
        EXPECT_EQ(ArrowPolygon(d).size(), 7);
}

}  // namespace
}  // namespace zfw
