// The drawing utilities, with the worked examples of their rules and a fixed-width "font" in
// which every character is 10 pixels wide (the ellipsis "..." 12, as in the examples).

#include "support/CaseName.h"
#include "tree/LazyTreesImages.h"
#include "tree/LazyTreesUtils.h"

#include "controls/Canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// Fixed-width measure: "..." is 12, anything else 10 per character, so "abc" is 30.
int tenPerChar(const QString& s) { return s == QStringLiteral("...") ? 12 : int(s.size()) * 10; }

// Each coordinate pair is put in ascending order: (10, 20, 5, 3) becomes (5, 3, 10, 20).
// Rectangles already in order, or with equal values, are returned unchanged.
TEST(TreeUtils, NormalizeRectOrdersEachPair)
{
    EXPECT_EQ(NormalizeRect(Rect(10, 20, 5, 3)), Rect(5, 3, 10, 20));
    EXPECT_EQ(NormalizeRect(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
    EXPECT_EQ(NormalizeRect(Rect(7, 7, 7, 7)), Rect(7, 7, 7, 7));
}

// One EllipsizeText example: the available width, the ellipsis width (0 means it is measured), and
// the expected result.
struct EllipsisCase {
    std::string name;
    QString text;
    int width;
    int ellipsisWidth;
    QString expected;
};

class TreeEllipsize : public ::testing::TestWithParam<EllipsisCase> {};

TEST_P(TreeEllipsize, ShortensToTheLongestFittingPrefix)
{
    const EllipsisCase& c = GetParam();
    EXPECT_EQ(EllipsizeText(tenPerChar, c.text, c.width, c.ellipsisWidth), c.expected);
}

// Worked with tenPerChar. Width 45 less the ellipsis 12 leaves 33, room for 3 letters, giving
// "abc...". Width 60 leaves 48, so 4 letters. Only at 72 does the whole 60 fit beside the 12.
// Width 13 leaves room for the ellipsis alone, while 12 gives an empty result.
const std::vector<EllipsisCase> kEllipsisCases = {
    {"ThreeLettersFit", "abcdef", 45, 12, "abc..."},
    {"EllipsisMeasuredWhenZero", "abcdef", 45, 0, "abc..."},
    // The ellipsis room is reserved even for the whole text.
    {"WholeTextNeedsEllipsisRoom", "abcdef", 60, 12, "abcd..."},
    {"WholeTextFitsWithRoom", "abcdef", 72, 12, "abcdef"},
    {"OnlyTheEllipsisFits", "abcdef", 13, 12, "..."},
    {"NotEvenTheEllipsis", "abcdef", 12, 12, ""},
    {"EmptyText", "", 100, 12, ""},
    {"ZeroWidth", "abc", 0, 12, ""},
    {"NegativeWidth", "abc", -5, 12, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeEllipsize, ::testing::ValuesIn(kEllipsisCases), CaseName());

// A text of 1,048,576 characters must come out as 8 letters and the ellipsis, since 100 less 12
// leaves 88. The measure never sees more than 100 characters at once and is called at most 10
// times.
TEST(TreeUtils, EllipsizingAHugeTextMeasuresOnlyAsMuchAsTheWidthHolds)
{
    const QString huge(1 << 20, QLatin1Char('x'));
    qsizetype longest = 0;
    int calls = 0;
    const auto measure = [&](const QString& s) {
        ++calls;
        longest = std::max(longest, s.size());
        return tenPerChar(s);
    };
    EXPECT_EQ(EllipsizeText(measure, huge, 100, 12), QString(8, QLatin1Char('x')) + "...");
    EXPECT_LE(longest, 100);
    EXPECT_LE(calls, 10);
}

// One WordWrapText example: the line width, whether to wrap right to left, and the expected lines
// joined by newlines.
struct WrapCase {
    std::string name;
    QString text;
    int width;
    bool rtl;
    QString expected;
};

class TreeWordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TreeWordWrap, BreaksIntoLines)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(WordWrapText(tenPerChar, c.text, c.width, c.rtl), c.expected);
}

// With 10 pixels a character, "ab cd" fills 50 exactly, and adding " ef" would reach 80, so "ef"
// starts a new line. Right to left, the lines fill from the end of the text, so the first line
// holds the last words. At width 30 a word splits into parts of 3 characters.
const std::vector<WrapCase> kWrapCases = {
    {"TwoWordsPerLine", "ab cd ef", 50, false, "ab cd\nef"},
    {"AllOnOneLine", "ab cd ef", 80, false, "ab cd ef"},
    {"TrimmedFirst", "  ab cd  ", 80, false, "ab cd"},
    // Each blank starts a word: two blanks keep an empty word, so the line keeps both.
    {"TwoBlanksGiveAnEmptyWord", "ab  cd", 80, false, "ab  cd"},
    {"Empty", "   ", 80, false, ""},
    // A word wider than a line is split: the longest leading part that fits, then the rest.
    {"LongWordSplit", "abcdefgh", 30, false, "abc\ndef\ngh"},
    {"RightToLeftFromTheEnd", "ab cd ef", 50, true, "cd ef\nab"},
    {"RightToLeftSplitKeepsTheTail", "abcdefgh", 30, true, "fgh\ncde\nab"},
    // Narrower than one character: one character is still placed, then (the previous split
    // being 1) the rest goes on a line whole; the text always ends.
    {"NarrowerThanACharacter", "abcd", 5, false, "a\nbcd"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeWordWrap, ::testing::ValuesIn(kWrapCases), CaseName());

// At width 1000 each line holds 100 characters, giving 1,048,576 / 100, rounded up, 10,486 lines.
// The total measured characters must stay under 100 times the text length, and no character may be
// lost.
TEST(TreeUtils, WrappingAHugeWordEndsInBoundedTime)
{
    const QString huge(1 << 20, QLatin1Char('w'));
    std::int64_t measured = 0;
    const auto measure = [&](const QString& s) {
        measured += s.size();
        return tenPerChar(s);
    };
    const QString wrapped = WordWrapText(measure, huge, 1000, false);
    // Each of the 10,486 lines measures about ten parts of at most a line's characters, not
    // the rest of the word.
    EXPECT_LT(measured, std::int64_t(huge.size()) * 100);
    EXPECT_TRUE(wrapped.startsWith(QString(100, QLatin1Char('w')) + "\n"));
    EXPECT_EQ(wrapped.count(QLatin1Char('w')), huge.size());
}

// The source is filled with the grey s and alpha sourceAlpha. Every byte of the destination is d.
// constantAlpha and bias are passed straight to BlendRect.
struct BlendCase {
    std::string name;
    TBlendKind mode;
    int s, sourceAlpha, d, constantAlpha, bias;
    int expected;  // the blue byte of the destination
};

class TreeBlend : public ::testing::TestWithParam<BlendCase> {};

// The rectangle (0, 0, 2, 1) blended at (1, 1) changes exactly the destination pixels (1, 1) and
// (2, 1). Those two are checked, along with two pixels it must leave untouched.
TEST_P(TreeBlend, BlendsEveryByteOfARow)
{
    const BlendCase& c = GetParam();
    QImage src(3, 2, QImage::Format_ARGB32);
    QImage dst(3, 2, QImage::Format_ARGB32);
    src.fill(qRgba(c.s, c.s, c.s, c.sourceAlpha));
    dst.fill(qRgba(c.d, c.d, c.d, c.d));
    const TBlendBitmap s{src.bits(), src.width(), src.height(), int(src.bytesPerLine())};
    const TBlendBitmap d{dst.bits(), dst.width(), dst.height(), int(dst.bytesPerLine())};
    ASSERT_TRUE(BlendRect(s, d, Rect(0, 0, 2, 1), 1, 1, c.mode, c.constantAlpha, c.bias));
    EXPECT_EQ(qBlue(dst.pixel(1, 1)), c.expected);
    EXPECT_EQ(qBlue(dst.pixel(2, 1)), c.expected);
    // Outside the target rectangle nothing changes.
    EXPECT_EQ(qBlue(dst.pixel(0, 0)), c.d);
    EXPECT_EQ(qBlue(dst.pixel(0, 1)), c.d);
}

// Worked: 100 + (200 - 100) * 128 shr 8 = 150. From 0 to 255 with weight 255 gives 65025 shr 8 =
// 254. A transparent source keeps 100, so the bias gives 110, and 250 + 10 clamps to 255. An
// unknown mode still returns true, but changes nothing, not even by the bias.
const std::vector<BlendCase> kBlendCases = {
    {"ConstantHalf", bkConstantAlpha, 200, 255, 100, 128, 0, 150},
    {"ConstantAlmostFull", bkConstantAlpha, 255, 255, 0, 255, 0, 254},
    {"PerPixelTransparentSourceKeepsDestination", bkPerPixelAlpha, 200, 0, 100, 0, 0, 100},
    {"PerPixelWeightIsTheSourceAlpha", bkPerPixelAlpha, 200, 128, 100, 0, 0, 150},
    {"PerPixelBiasAdded", bkPerPixelAlpha, 200, 0, 100, 0, 10, 110},
    {"PerPixelBiasClamped", bkPerPixelAlpha, 200, 0, 250, 0, 10, 255},
    {"NegativeBiasClamped", bkConstantAlpha, 0, 255, 5, 0, -10, 0},
    // Weight (255 * 128) shr 8 = 127: (100 * 256 + 100 * 127) shr 8 = 149.
    {"MasterAlpha", bkMasterAlpha, 200, 255, 100, 128, 0, 149},
    {"UnknownModeLeavesDestination", TBlendKind(7), 200, 255, 100, 128, 10, 100},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeBlend, ::testing::ValuesIn(kBlendCases), CaseName());

// The alpha byte blends like the colour bytes: each goes from 100 toward 200 with weight 128, to
// 150.
TEST(TreeUtils, EveryByteOfAPixelAlphaIncludedBlendsAlike)
{
    QImage src(1, 1, QImage::Format_ARGB32);
    QImage dst(1, 1, QImage::Format_ARGB32);
    src.fill(qRgba(200, 200, 200, 200));
    dst.fill(qRgba(100, 100, 100, 100));
    const TBlendBitmap s{src.bits(), 1, 1, int(src.bytesPerLine())};
    const TBlendBitmap d{dst.bits(), 1, 1, int(dst.bytesPerLine())};
    ASSERT_TRUE(BlendRect(s, d, Rect(0, 0, 1, 1), 0, 0, bkConstantAlpha, 128, 0));
    EXPECT_EQ(dst.pixel(0, 0), qRgba(150, 150, 150, 150));
}

// The first argument is the colour byte and the second the destination byte. Weight 256 yields the
// colour and weight 0 the destination.
TEST(TreeUtils, ColourModeBlendsTheDestinationWithTheColour)
{
    EXPECT_EQ(BlendColorByte(200, 50, 256), 200);  // weight 256 gives the colour exactly
    EXPECT_EQ(BlendColorByte(200, 50, 0), 50);     // weight 0 leaves the destination
    QImage dst(2, 1, QImage::Format_ARGB32);
    dst.fill(qRgba(0, 0, 0, 0));
    const TBlendBitmap d{dst.bits(), dst.width(), dst.height(), int(dst.bytesPerLine())};
    // The colour 0x00BBGGRR: red 0x10, green 0x20, blue 0x30; the fourth byte blends with 0.
    ASSERT_TRUE(BlendRect({}, d, Rect(1, 0, 2, 1), 0, 0, bkConstantAlphaAndColor, 256, 0x00302010));
    EXPECT_EQ(dst.pixel(1, 0), qRgba(0x10, 0x20, 0x30, 0));
    EXPECT_EQ(dst.pixel(0, 0), qRgba(0, 0, 0, 0));
}

TEST(TreeUtils, BlendingWithoutABitmapIsRefusedAndARectangleOutsideIsClipped)
{
    QImage dst(2, 2, QImage::Format_ARGB32);
    dst.fill(Qt::white);
    const TBlendBitmap d{dst.bits(), dst.width(), dst.height(), int(dst.bytesPerLine())};
    // Without a source bitmap, a mode that needs one is refused with false.
    EXPECT_FALSE(BlendRect({}, d, Rect(0, 0, 1, 1), 0, 0, bkConstantAlpha, 128, 0));
    // A rectangle reaching past the 2 x 2 bitmap is clipped and succeeds, as does an empty
    // rectangle.
    EXPECT_TRUE(BlendRect(d, d, Rect(0, 0, 5, 5), 1, 1, bkConstantAlpha, 128, 0));
    EXPECT_TRUE(BlendRect(d, d, Rect(0, 0, 0, 0), 0, 0, bkConstantAlpha, 128, 0));
}

struct DragCase {
    std::string name;
    int dx, dy;
    TDragRectangles expected;
};

class TreeDragRectangles : public ::testing::TestWithParam<DragCase> {};

// Every output starts at -1 so that rectangles the function does not set can be compared against
// U. For this 20 x 10 area the clip is always the whole area, whatever the move.
TEST_P(TreeDragRectangles, ComputesTheSixRectangles)
{
    const DragCase& c = GetParam();
    const TRect unset{-1, -1, -1, -1};
    TDragRectangles r{unset, unset, unset, unset, unset, unset};
    ComputeDragRectangles(20, 10, c.dx, c.dy, r);
    EXPECT_EQ(r.clip, Rect(0, 0, 20, 10));
    EXPECT_EQ(r.scroll, c.expected.scroll);
    EXPECT_EQ(r.restore1, c.expected.restore1);
    EXPECT_EQ(r.restore2, c.expected.restore2);
    EXPECT_EQ(r.capture1, c.expected.capture1);
    EXPECT_EQ(r.capture2, c.expected.capture2);
}

// U is the untouched marker from the test's initial fill. B just builds a TRect from four numbers.
// The leading {} of each expected set stands for the clip, which is checked separately.
constexpr TRect U{-1, -1, -1, -1};
constexpr TRect B(int x, int y, int w, int h) { return TRect{x, y, w, h}; }
// A move of 3 along x leaves a scroll rectangle 17 wide, with two 3-wide strips at opposite edges.
// When dy is 0 the two rectangles for vertical strips stay U, and when dx is 0 the horizontal ones
// do; a move along both sets all of them.
const std::vector<DragCase> kDragCases = {
    {"Left3", 3, 0, {{}, Rect(0, 0, 17, 10), U, B(17, 0, 3, 10), U, B(0, 0, 3, 10)}},
    {"LeftUp",
     3,
     2,
     {{}, Rect(0, 0, 17, 8), B(17, 0, 3, 10), B(0, 8, 17, 2), B(3, 0, 17, 2), B(0, 0, 3, 10)}},
    {"LeftDown",
     3,
     -2,
     {{}, Rect(0, 2, 17, 10), B(17, 0, 3, 10), B(0, 0, 17, 2), B(3, 8, 17, 2), B(0, 0, 3, 10)}},
    {"Up", 0, 2, {{}, Rect(0, 0, 20, 8), B(0, 8, 20, 2), U, B(0, 0, 20, 2), U}},
    {"Down", 0, -2, {{}, Rect(0, 2, 20, 10), B(0, 0, 20, 2), U, B(0, 8, 20, 2), U}},
    {"Right", -3, 0, {{}, Rect(3, 0, 20, 10), U, B(0, 0, 3, 10), U, B(17, 0, 3, 10)}},
    {"RightUp",
     -3,
     2,
     {{}, Rect(3, 0, 20, 10), B(3, 8, 17, 2), B(0, 0, 3, 10), B(17, 0, 3, 10), B(0, 0, 17, 2)}},
    {"RightDown",
     -3,
     -2,
     {{}, Rect(3, 2, 20, 10), B(3, 0, 17, 2), B(0, 0, 3, 10), B(17, 0, 3, 10), B(0, 8, 17, 2)}},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeDragRectangles, ::testing::ValuesIn(kDragCases), CaseName());

// clNone maps to all ones and clDefault to the value checked here. System colours are read from
// the palette's roles, and ordinary colours such as clRed pass through unchanged.
TEST(TreeUtils, ColorToPixelResolvesSystemColoursThroughThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(250, 251, 252));
    EXPECT_EQ(ColorToPixel(clNone, palette), 0xFFFFFFFFu);
    EXPECT_EQ(ColorToPixel(clDefault, palette), 0xFF000000u);
    EXPECT_EQ(ColorToPixel(clHighlight, palette), rgbColor(1, 2, 3));
    EXPECT_EQ(ColorToPixel(clWindow, palette), rgbColor(250, 251, 252));
    EXPECT_EQ(ColorToPixel(clRed, palette), clRed);
}

// The painter is moved by (5, 5), so the logical clip rectangle lands 5 pixels further on the
// device.
TEST(TreeUtils, CanvasClipIsTheLogicalRectangleWithinTheDeviceRegion)
{
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.translate(5, 5);
    SetCanvasClip(painter, TRect{0, 0, 10, 10});
    painter.fillRect(-5, -5, 20, 20, Qt::black);
    // Logical (0, 0)-(10, 10) is device (5, 5)-(15, 15).
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(14, 14), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::white));

    // A region in device units narrows it, and replaces the clip set before.
    target.fill(Qt::white);
    const QRegion region(QRect(10, 0, 10, 20));
    // Logical (-5, -5)-(10, 10) is device (0, 0)-(15, 15), and the region keeps only x from 10.
    // The clip is therefore device (10, 0)-(15, 15): (10, 0) lies outside the first clip, so its
    // being black shows the old clip is gone.
    SetCanvasClip(painter, TRect{-5, -5, 10, 10}, &region);
    painter.fillRect(-5, -5, 20, 20, Qt::black);
    painter.end();
    EXPECT_EQ(target.pixelColor(10, 0), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(14, 14), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(15, 5), QColor(Qt::white));
}

// MeasureText keeps the rectangle's left and top and sets its size to that of the text.
TEST(TreeUtils, MeasureTextWidensTheRectangleToTheText)
{
    const QFontMetrics metrics(QApplication::font());
    TRect r{3, 4, 500, 500};
    MeasureText(metrics, QStringLiteral("Tg"), r, Qt::TextSingleLine);
    EXPECT_EQ(r.Left, 3);
    EXPECT_EQ(r.Top, 4);
    EXPECT_EQ(r.Width(), metrics.horizontalAdvance(QStringLiteral("Tg")));
    EXPECT_EQ(r.Height(), metrics.height());
    // Wrapping from a width of one pixel: one word a line, as wide as the widest word.
    r = TRect{0, 0, 500, 500};
    MeasureText(metrics, QStringLiteral("aa bbbbbb c"), r, Qt::TextWordWrap);
    EXPECT_EQ(r.Width(), metrics.horizontalAdvance(QStringLiteral("bbbbbb")));
    // Three words wrapped one to a line give three lines of the font's height.
    EXPECT_EQ(r.Height(), 3 * metrics.height());
}

// The 2 x 1 bitmap is stretched over (0, 0)-(8, 4), so its left pixel covers x 0 to 3 and its
// right pixel x 4 to 7. A null image draws nothing.
TEST(TreeUtils, StretchDrawBitmapReplacesWhatLiesBelow)
{
    QImage bitmap(2, 1, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(0, 0, 255, 255));
    bitmap.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QImage target(10, 10, QImage::Format_ARGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    StretchDrawBitmapDIB(painter, TRect{0, 0, 8, 4}, bitmap);
    StretchDrawBitmapDIB(painter, TRect{0, 0, 8, 4}, QImage());  // nothing to draw
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), qRgba(0, 0, 255, 255));
    // Its right half replaces the red with the transparent pixel instead of blending over it;
    // pixels outside the rectangle stay red.
    EXPECT_EQ(target.pixel(6, 2), qRgba(0, 0, 0, 0));  // copied, not blended over the red
    EXPECT_EQ(target.pixel(9, 9), qRgba(255, 0, 0, 255));
    EXPECT_EQ(target.pixel(1, 5), qRgba(255, 0, 0, 255));
}

// Image 0 pure red, image 1 a blue dot in its corner (named overlay mask 1), drawn on white.
struct ImageDrawCase {
    std::string name;
    TImageDrawStyle style;
    bool enabled;
    QRgb centre;  // the picture's middle pixel
    QRgb corner;  // where only the overlay mask draws
};

// Half see-through red over white gives (255, 128, 128). With blue as the blend colour, red
// becomes (128, 0, 128), and the corner shows the blue of the mask.
const ImageDrawCase kImageDrawCases[] = {
    {"EnabledInItsOwnColours", {}, true, qRgb(255, 0, 0), qRgb(255, 0, 0)},
    {"EnabledBlendedIsHalfSeeThrough", {true, 0}, true, qRgb(255, 128, 128), qRgb(255, 128, 128)},
    // With a blend colour the picture and its mask are mixed with it, not with the white below.
    {"EnabledBlendedWithAColour",
     {true, 1, QColor(0, 0, 255)},
     true,
     qRgb(128, 0, 128),
     qRgb(0, 0, 255)},
    {"EnabledWithTheOverlayMask", {false, 1}, true, qRgb(255, 0, 0), qRgb(0, 0, 255)},
    // Greyed: red's grey of the same brightness, (255 * 11) / 32; style and overlay unused.
    {"DisabledIsGreyed", {}, false, qRgb(87, 87, 87), qRgb(87, 87, 87)},
    {"DisabledIgnoresBlendAndOverlay", {true, 1}, false, qRgb(87, 87, 87), qRgb(87, 87, 87)},
};

class TreeImageDraw : public ::testing::TestWithParam<ImageDrawCase> {};

// Both 8 x 8 images are drawn at (2, 2), covering (2, 2)-(9, 9). (6, 6) shows the picture and (2,
// 2) the dot of image 1, set as overlay 1. Index 7 lies past the two images and draws nothing. The
// pixels outside stay white.
TEST_P(TreeImageDraw, DrawsEnabledInTheStyleAndDisabledGreyed)
{
    const ImageDrawCase& c = GetParam();
    TImageList images(8, 8);
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    QImage dot(8, 8, QImage::Format_ARGB32);
    dot.fill(Qt::transparent);
    dot.setPixel(0, 0, qRgb(0, 0, 255));
    images.Add(dot);
    images.SetOverlayImage(1, 1);

    QImage target(12, 12, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    QPainterCanvas canvas(painter, QPalette());
    DrawImageEnabled(images, 0, canvas, 2, 2, c.style, c.enabled);
    DrawImageEnabled(images, 7, canvas, 2, 2, c.style, c.enabled);  // outside the list: nothing
    painter.end();

    // Allows one step per channel so that rounding in the blend does not fail a case.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
               && std::abs(qBlue(a) - qBlue(b)) <= 1;
    };
    EXPECT_PRED2(near, target.pixel(6, 6), c.centre);
    EXPECT_PRED2(near, target.pixel(2, 2), c.corner);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(11, 11), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeImageDraw, ::testing::ValuesIn(kImageDrawCases), CaseName());

}  // namespace
}  // namespace zfw::test
