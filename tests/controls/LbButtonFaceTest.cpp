// The button face as a model (colours, lines, glyph frame, text placement), the presets, the
// glyph pictures, and a few pixel probes of the painted face.

#include "controls/LbButton.h"

#include "support/CaseName.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

namespace zfw {
namespace {

using test::CaseName;

// Fixed-pitch text: every shown character is 6 pixels wide, every line 13 pixels high.
class FixedMeasure final : public LbTextMeasure {
public:
    // Counts the characters a caption shows. An '&' with a character after it is skipped and that
    // next character is counted in its place. For example, "&OK" counts 2, "&&" counts 1, and a
    // lone trailing '&' counts 1.
    static int shownChars(const QString& s)
    {
        int n = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == u'&' && i + 1 < s.size())
                ++i;
            ++n;
        }
        return n;
    }
    // Width is 6 pixels per shown character, so the caption "OK" of baseParams measures 12 and a
    // 20-letter caption measures 120.
    int lineWidth(const QFont&, const QString& text) const override { return 6 * shownChars(text); }
    // Wraps at whole characters. perLine is maxWidth / 6 but never below 1, the line count rounds
    // up, and the width is that of the fullest line. For example, 20 characters at maxWidth 70
    // give perLine 11 and 2 lines, so the size is 66 x 26.
    QSize wrappedSize(const QFont&, const QString& text, int maxWidth) const override
    {
        const int n = shownChars(text);
        if (n == 0)
            return {0, 0};
        // The floor of 1 keeps the division below from dividing by zero when maxWidth is under 6,
        // including 0 or negative widths.
        const int perLine = std::max(1, maxWidth / 6);
        const int lines = (n + perLine - 1) / perLine;
        return {6 * std::min(n, perLine), 13 * lines};
    }
};
// One shared measure passed to every lbButtonFaceModel call in this file, so all widths and
// heights below follow its 6 x 13 grid.
const FixedMeasure kFixed;

// An 18 x 18 single frame: a magenta key border around a 12 x 12 picture at (3, 3). Pixel (9, 9)
// lies in the picture, while (1, 1) and the bottom-left corner keep the key colour.
QImage oneFrameGlyph(QColor picture = QColor(0, 128, 0))
{
    QImage img(18, 18, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter(&img).fillRect(QRect(3, 3, 12, 12), picture);
    return img;
}

// A strip of n frames, frame i filled with grey level 40 * (i + 1) except a key border.
QImage numberedStrip(int n)
{
    // Frame i starts at x = 18 * i. Its 14 x 14 grey square starts 2 pixels in, so pixel (9, 9) of
    // frame 3 reads 160 and every frame's corners stay magenta.
    QImage img(18 * n, 18, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter g(&img);
    for (int i = 0; i < n; ++i)
        g.fillRect(QRect(18 * i + 2, 2, 14, 14), QColor(40 * (i + 1), 40 * (i + 1), 40 * (i + 1)));
    return img;
}

// A 100 x 23 button captioned "OK". The face colour 0xEDF7F8 holds red in its low byte, so it
// paints as qRgb(0xF8, 0xF7, 0xED) in the pixel probes. White and grey become the light and shadow
// lines of the bevel.
LbFaceParams baseParams()
{
    LbFaceParams p;
    p.width = 100;
    p.height = 23;
    p.color = 0xEDF7F8;
    p.lightColor = clWhite;
    p.shadowColor = clGray;
    p.caption = QStringLiteral("OK");
    return p;
}

// Face colour

struct ColourCase {
    const char* name;
    bool enabled;
    bool down;
    // Hot-track level from 0 (off) to 8 (fully hot).
    int step;
    // Hot-track colour the face blends toward; clNone turns the blend off.
    TColor hot;
    // Pressed colour; clNone keeps whatever colour the blend gives.
    TColor whenDown;
    // Expected faceColor of the model.
    QColor expected;
};
// gtest calls this to print a case, so failures show the case name instead of a byte dump.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

constexpr TColor kFace = 0x102030;  // r 0x30, g 0x20, b 0x10
constexpr TColor kHot = 0xF0E0D0;   // r 0xD0, g 0xE0, b 0xF0

// Each channel blends as face + (hot - face) * step / 8. With step 3, red is 0x30 + (0xD0 - 0x30)
// * 3 / 8 = 48 + 60 = 108, green is 32 + 72 = 104 and blue is 16 + 84 = 100. A pressed colour
// replaces the blend only on an enabled button.
const ColourCase kColourCases[] = {
    {"PlainFace", true, false, 0, kHot, clNone, QColor(0x30, 0x20, 0x10)},
    {"FullHot", true, false, 8, kHot, clNone, QColor(0xD0, 0xE0, 0xF0)},
    {"BlendTruncates", true, false, 3, kHot, clNone, QColor(108, 104, 100)},
    {"NoHotColourNoBlend", true, false, 8, clNone, clNone, QColor(0x30, 0x20, 0x10)},
    {"DisabledIgnoresHot", false, false, 8, kHot, clNone, QColor(0x30, 0x20, 0x10)},
    {"DownColourWins", true, true, 8, kHot, 0x0080FF, QColor(0xFF, 0x80, 0x00)},
    {"DownWithoutDownColourKeepsBlend", true, true, 8, kHot, clNone, QColor(0xD0, 0xE0, 0xF0)},
    {"DisabledIsNeverDown", false, true, 0, clNone, 0x0080FF, QColor(0x30, 0x20, 0x10)},
};

class FaceColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(FaceColour, FollowsHotLevelAndPressedColour)
{
    const ColourCase& c = GetParam();
    LbFaceParams p = baseParams();
    p.color = kFace;
    p.enabled = c.enabled;
    p.down = c.down;
    // hotTrackStep is the blend level; enabled, hot colour and pressed colour decide whether it
    // applies.
    p.hotTrackStep = c.step;
    p.hotTrackColor = c.hot;
    p.colorWhenDown = c.whenDown;
    EXPECT_EQ(lbButtonFaceModel(p, kFixed).faceColor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(LbButtonFace, FaceColour, ::testing::ValuesIn(kColourCases), CaseName());

// Pressed look, bevel and frame

TEST(LbButtonFace, PressedNormalShiftsAndInvertsTheBevel)
{
    LbFaceParams p = baseParams();
    const LbFaceModel up = lbButtonFaceModel(p, kFixed);
    // Four lines in the order left (bottom to top), top, right, bottom. Their ends lie on x = 99
    // and y = 22, the last pixel column and row of a 100 x 23 button.
    ASSERT_EQ(up.lines.size(), 4u);
    EXPECT_EQ(up.lines[0], (LbLine{{0, 22}, {0, 0}, QColor(255, 255, 255)}));
    EXPECT_EQ(up.lines[1], (LbLine{{0, 0}, {99, 0}, QColor(255, 255, 255)}));
    EXPECT_EQ(up.lines[2], (LbLine{{99, 0}, {99, 22}, QColor(128, 128, 128)}));
    EXPECT_EQ(up.lines[3], (LbLine{{99, 22}, {0, 22}, QColor(128, 128, 128)}));
    EXPECT_EQ(up.offset, 0);

    // Pressing a normal button swaps the light and shadow colours of the lines and shifts the
    // contents by one pixel.
    p.down = true;
    const LbFaceModel down = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(down.offset, 1);
    EXPECT_FALSE(down.bold);
    EXPECT_EQ(down.lines[0].color, QColor(128, 128, 128));
    EXPECT_EQ(down.lines[3].color, QColor(255, 255, 255));
}

// Encarta shows a press through colorWhenDown and a bold caption instead of the shift.
TEST(LbButtonFace, PressedEncartaShowsColourAndBoldWithoutShift)
{
    LbFaceParams p = baseParams();
    p.style = bsEncarta;
    p.down = true;
    p.colorWhenDown = 0x0080FF;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(m.offset, 0);
    EXPECT_TRUE(m.bold);
    EXPECT_EQ(m.faceColor, QColor(0xFF, 0x80, 0x00));
}

struct BevelCase {
    const char* name;
    bool enabled;
    bool flat;
    bool hot;
    bool down;
    // Expected result: whether the model has any bevel lines at all.
    bool bevel;
};
void PrintTo(const BevelCase& c, std::ostream* os) { *os << c.name; }

// A flat button shows its bevel only while hot or pressed. A disabled flat button shows none even
// when hot, while a disabled raised button keeps it.
const BevelCase kBevelCases[] = {
    {"Raised", true, false, false, false, true},
    {"FlatIdle", true, true, false, false, false},
    {"FlatHot", true, true, true, false, true},
    {"FlatPressed", true, true, false, true, true},
    {"DisabledRaised", false, false, false, false, true},
    {"DisabledFlatEvenWhenHot", false, true, true, false, false},
};

class Bevel : public ::testing::TestWithParam<BevelCase> {};

TEST_P(Bevel, ShownByFlatHotAndPressedState)
{
    const BevelCase& c = GetParam();
    // All three bevelled styles must follow the same flat/hot/down rule.
    for (TLbButtonStyle style : {bsNormal, bsEncarta, bsOld}) {
        LbFaceParams p = baseParams();
        p.style = style;
        p.enabled = c.enabled;
        p.flat = c.flat;
        p.hot = c.hot;
        p.down = c.down;
        // An empty lines list is how the model says no bevel is drawn.
        EXPECT_EQ(!lbButtonFaceModel(p, kFixed).lines.empty(), c.bevel) << "style " << style;
    }
}

INSTANTIATE_TEST_SUITE_P(LbButtonFace, Bevel, ::testing::ValuesIn(kBevelCases), CaseName());

TEST(LbButtonFace, OldStyleHasAnInnerShadowAndADarkOuterEdge)
{
    LbFaceParams p = baseParams();
    p.style = bsOld;
    // The dark outer edge of the old style takes the palette's Shadow role, not shadowColor, so a
    // distinct colour proves its source.
    p.palette.setColor(QPalette::Shadow, QColor(1, 2, 3));
    const LbFaceModel up = lbButtonFaceModel(p, kFixed);
    // Six lines: the first two are the inner shadow one pixel in from the right and bottom, the
    // third starts the light edges, and the last is the outer bottom edge.
    ASSERT_EQ(up.lines.size(), 6u);
    EXPECT_EQ(up.lines[0], (LbLine{{98, 0}, {98, 21}, QColor(128, 128, 128)}));
    EXPECT_EQ(up.lines[1], (LbLine{{98, 21}, {0, 21}, QColor(128, 128, 128)}));
    EXPECT_EQ(up.lines[2].color, QColor(255, 255, 255));
    // The outer bottom edge runs from x = 99 to x = -1.
    EXPECT_EQ(up.lines[5], (LbLine{{99, 22}, {-1, 22}, QColor(1, 2, 3)}));

    p.down = true;
    const LbFaceModel down = lbButtonFaceModel(p, kFixed);
    // Pressed, the inner grey line moves to the top-left, one pixel in at x = 1.
    EXPECT_EQ(down.lines[0], (LbLine{{1, 20}, {1, 1}, QColor(128, 128, 128)}));
    // Pressed, the edges swap, so the palette shadow takes the place of the light colour and vice
    // versa.
    EXPECT_EQ(down.lines[2].color, QColor(1, 2, 3));
    EXPECT_EQ(down.lines[5].color, QColor(255, 255, 255));
}

TEST(LbButtonFace, ModernFillsTwoGradientsInsideARoundedFrame)
{
    LbFaceParams p = baseParams();
    p.style = bsModern;
    // A height of 40 puts the meeting point of the two gradients at 40 / 4 = 10.
    p.height = 40;
    p.color = 0x000000;
    p.lightColor = 0xFFFFFF;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(m.background, LbBackground::Gradient);
    EXPECT_TRUE(m.modernFrame);
    EXPECT_TRUE(m.lines.empty());
    ASSERT_FALSE(m.bands.empty());
    // The bands start 2 pixels in from the top and, by the loop below, 2 in from each side, inside
    // the rounded frame.
    EXPECT_EQ(m.bands.front().rect.Top, 2);
    EXPECT_EQ(m.bands.front().color, QColor(255, 255, 255));
    EXPECT_EQ(m.bands.back().rect.Bottom, 39);
    // The 32nd band of the lower gradient is empty, so the last one drawn is one step short.
    EXPECT_EQ(m.bands.back().color, QColor(246, 246, 246));
    for (const LbBand& b : m.bands) {
        EXPECT_EQ(b.rect.Left, 2);
        EXPECT_EQ(b.rect.Right, 98);
    }
    // The darkest band sits where the two gradients meet, at H / 4.
    const auto darkest = std::min_element(m.bands.begin(), m.bands.end(), [](auto& a, auto& b) {
        return a.color.red() < b.color.red();
    });
    EXPECT_EQ(darkest->color, QColor(0, 0, 0));
    EXPECT_LE(darkest->rect.Top, 10);
    EXPECT_GE(darkest->rect.Bottom, 10);

    p.down = true;
    const LbFaceModel down = lbButtonFaceModel(p, kFixed);
    // Pressed, the inner colour becomes the grey shadow colour; unpressed it is the black face
    // colour.
    EXPECT_EQ(down.modernInnerColor, QColor(128, 128, 128));
    EXPECT_EQ(m.modernInnerColor, QColor(0, 0, 0));
}

TEST(LbButtonFace, QuickenDrawsARoundedFaceAndTwoLines)
{
    LbFaceParams p = baseParams();
    p.style = bsQuicken;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(m.background, LbBackground::None);
    EXPECT_TRUE(m.quickenFace);
    ASSERT_EQ(m.lines.size(), 2u);
    // The top and bottom lines stop 4 pixels short of each side, leaving room for the rounded
    // corners.
    EXPECT_EQ(m.lines[0], (LbLine{{4, 0}, {95, 0}, QColor(128, 128, 128)}));
    EXPECT_EQ(m.lines[1], (LbLine{{4, 22}, {95, 22}, QColor(128, 128, 128)}));
}

TEST(LbButtonFace, GradientBandsStepEvenlyAndCoverTheRangeOnce)
{
    // Tops step by 2 from 0. A 32nd band would start at 62, the bottom, so it would be empty and
    // is left out. Colours rise by (1, 2, 3) per band from black.
    const auto bands = lbGradientBands(QColor(0, 0, 0), QColor(31, 62, 93), 2, 0, 50, 62);
    ASSERT_EQ(bands.size(), 31u);  // the 32nd band starts at the bottom and is empty
    int next = 0;
    for (int i = 0; i < int(bands.size()); ++i) {
        EXPECT_EQ(bands[i].color, QColor(i, 2 * i, 3 * i)) << i;
        EXPECT_EQ(bands[i].rect.Top, 2 * i);
        // Each band may not start below where the previous one ended, so the bands leave no gaps.
        EXPECT_LE(bands[i].rect.Top, next);
        next = bands[i].rect.Bottom;
    }
    EXPECT_EQ(next, 62);
    // These arguments yield no bands at all.
    EXPECT_TRUE(lbGradientBands(Qt::black, Qt::white, 0, 5, 10, 3).empty());
}

TEST(LbButtonFace, BlendGoesFromFaceToHotInEightSteps)
{
    const QColor face(10, 20, 30);
    const QColor hot(250, 240, 230);
    // Step 0 gives the face colour and step 8 the hot colour exactly.
    EXPECT_EQ(BlendHotTrackColor(face, hot, 0), face);
    EXPECT_EQ(BlendHotTrackColor(face, hot, 8), hot);
    // Step 1 gives 10 + 240 / 8 = 40, 20 + 220 / 8 = 47.5 cut to 47, and 30 + 200 / 8 = 55, so the
    // result truncates.
    EXPECT_EQ(BlendHotTrackColor(face, hot, 1), QColor(40, 47, 55));
}

// Glyph frame

struct FrameCase {
    const char* name;
    bool enabled;
    bool hot;
    bool down;
    int numGlyphs;
    // Expected frame index, read by grey level from numberedStrip.
    int frame;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// Frame 0 is normal, 1 disabled, 2 down and 3 hot. Hot needs 4 frames and down needs 3, otherwise
// frame 0 is used. Disabled beats hot and down, and down beats hot.
const FrameCase kFrameCases[] = {
    {"Normal", true, false, false, 4, 0},
    {"Disabled", false, false, false, 4, 1},
    {"DisabledBeatsHotAndDown", false, true, true, 4, 1},
    {"Hot", true, true, false, 4, 3},
    {"HotNeedsFourFrames", true, true, false, 3, 0},
    {"Down", true, false, true, 3, 2},
    {"DownNeedsThreeFrames", true, false, true, 2, 0},
    {"DownBeatsHot", true, true, true, 4, 2},
};

class GlyphFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GlyphFrame, PicksTheFrameOfTheState)
{
    const FrameCase& c = GetParam();
    LbFaceParams p = baseParams();
    p.glyph = numberedStrip(c.numGlyphs);
    p.numGlyphs = c.numGlyphs;
    p.enabled = c.enabled;
    p.hot = c.hot;
    p.down = c.down;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(m.glyphFrame, c.frame);
    // Frame width and height both come out as 18, the strip's height.
    EXPECT_EQ(m.gw, 18);
    EXPECT_EQ(m.gh, 18);
    // Frame 0 reads 40 and frame 3 reads 160, so a wrong index shows as a wrong grey.
    const int grey = 40 * (c.frame + 1);
    EXPECT_EQ(lbGlyphFrame(p.glyph, m.glyphFrame, m.gw, m.gh).pixel(9, 9), qRgb(grey, grey, grey));
}

INSTANTIATE_TEST_SUITE_P(LbButtonFace, GlyphFrame, ::testing::ValuesIn(kFrameCases), CaseName());

TEST(LbButtonFace, AFrameIndexPastTheStripDrawsTheFirstFrame)
{
    const QImage strip = numberedStrip(1);
    // Index 1 of a one-frame strip is past the end and falls back to frame 0, grey 40.
    const QImage frame = lbGlyphFrame(strip, 1, 18, 18);
    EXPECT_EQ(frame.pixel(9, 9), qRgb(40, 40, 40));
    // The bottom-left colour is the transparent one.
    EXPECT_EQ(qAlpha(frame.pixel(0, 17)), 0);
    // The top-left corner shares the magenta key colour, so it too comes out with alpha 0.
    EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
}

TEST(LbButtonFace, NoFrameWithoutGlyphHeightOrFrameCount)
{
    LbFaceParams p = baseParams();
    p.numGlyphs = 1;
    // With no image, a frame count alone gives no glyph frame (-1).
    EXPECT_EQ(lbButtonFaceModel(p, kFixed).glyphFrame, -1);
    p.glyph = oneFrameGlyph();
    p.numGlyphs = 0;
    // An image with zero frames gives no glyph frame either.
    EXPECT_EQ(lbButtonFaceModel(p, kFixed).glyphFrame, -1);
}

// Caption

TEST(LbButtonFace, ACaptionTooWideLosesCharactersFromItsEnd)
{
    LbFaceParams p = baseParams();
    p.caption = QStringLiteral("ABCDEFGHIJKLMNOPQRST");  // 120 px; 92 px available
    LbFaceModel m = lbButtonFaceModel(p, kFixed);
    // 92 / 6 = 15 whole characters fit, so "ABCDEFGHIJKLMNO" (90 px) remains.
    EXPECT_EQ(m.caption, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(m.textHeight, 13);

    p.glyph = oneFrameGlyph();
    p.numGlyphs = 1;
    m = lbButtonFaceModel(p, kFixed);
    // The 18-pixel glyph and a 4-pixel gap take 22 of the 92 pixels, leaving 70, which fits 11
    // characters.
    EXPECT_EQ(m.availableWidth, 70);
    EXPECT_EQ(m.caption, QStringLiteral("ABCDEFGHIJK"));

    p.wordWrap = true;
    m = lbButtonFaceModel(p, kFixed);
    EXPECT_EQ(m.caption, p.caption);
    // Wrapping keeps the whole caption: 20 characters at 11 per line need 2 lines of 13.
    EXPECT_EQ(m.textHeight, 26);

    p.wordWrap = false;
    p.width = 5;
    m = lbButtonFaceModel(p, kFixed);
    // A 5-wide button has no room after the margins; the width stops at 0 rather than going
    // negative, and the caption is emptied.
    EXPECT_EQ(m.availableWidth, 0);
    EXPECT_TRUE(m.caption.isEmpty());
}

TEST(LbButtonFace, ShorteningKeepsSurrogatePairsWhole)
{
    LbFaceParams p = baseParams();
    // 8 pixels of margin plus room for exactly three 6-pixel code units.
    p.width = 8 + 6 * 3;
    p.caption = QStringLiteral("AB") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("C");
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    // The emoji counts as two code units in the fixed measure: "AB" plus one half would fit,
    // but the pair is taken off whole.
    EXPECT_EQ(m.caption, QStringLiteral("AB"));
}

// Placement

struct PlaceCase {
    const char* name;
    TLbButtonLayout layout;
    TAlignment alignment;
    bool wordWrap;
    bool down;
    int height;
    QString caption;
    QPoint glyph;
    TRect text;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Button 100 wide, glyph 18 x 18, caption "OK" 12 x 13 (tw4 16).
const PlaceCase kPlaceCases[] = {
    {"LeftCentre", blGlyphLeft, taCenter, false, false, 23, "OK", {33, 2}, {26, 5, 96, 18}},
    {"LeftLeft", blGlyphLeft, taLeftJustify, false, false, 23, "OK", {4, 2}, {26, 5, 96, 18}},
    {"LeftRight", blGlyphLeft, taRightJustify, false, false, 23, "OK", {62, 2}, {26, 5, 96, 18}},
    {"LeftCentreWrapped", blGlyphLeft, taCenter, true, false, 23, "OK", {4, 2}, {26, 5, 96, 18}},
    {"LeftCentrePressed", blGlyphLeft, taCenter, false, true, 23, "OK", {34, 3}, {27, 6, 97, 19}},
    {"LeftCentreNoCaption", blGlyphLeft, taCenter, false, false, 23, "", {41, 2}, {26, 11, 96, 11}},
    {"RightCentre", blGlyphRight, taCenter, false, false, 23, "OK", {49, 2}, {4, 5, 74, 18}},
    {"RightLeft", blGlyphRight, taLeftJustify, false, false, 23, "OK", {20, 2}, {4, 5, 74, 18}},
    {"RightRight", blGlyphRight, taRightJustify, false, false, 23, "OK", {78, 2}, {4, 5, 74, 18}},
    {"TopCentre", blGlyphTop, taCenter, false, false, 23, "OK", {41, -6}, {4, 12, 96, 25}},
    {"TopTruncatesTowardZero",
     blGlyphTop,
     taCenter,
     false,
     false,
     22,
     "OK",
     {41, -6},
     {4, 12, 96, 25}},
    {"BottomRight", blGlyphBottom, taRightJustify, false, false, 23, "OK", {78, 7}, {4, -6, 96, 7}},
    {"BottomLeft", blGlyphBottom, taLeftJustify, false, false, 23, "OK", {4, 7}, {4, -6, 96, 7}},
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

// Each case places an 18 x 18 glyph, a 4-pixel gap and the caption. For example, LeftCentre
// centres 18 + 4 + 12 = 34 in 100 at (100 - 34) / 2 = 33, with glyph y = (23 - 18) / 2 = 2 and
// text top (23 - 13) / 2 = 5.
TEST_P(Placement, PutsGlyphAndCaptionWhereTheLayoutSays)
{
    const PlaceCase& c = GetParam();
    LbFaceParams p = baseParams();
    p.height = c.height;
    p.glyph = oneFrameGlyph();
    p.numGlyphs = 1;
    p.layout = c.layout;
    p.alignment = c.alignment;
    p.wordWrap = c.wordWrap;
    p.down = c.down;
    p.caption = c.caption;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    // With an empty caption the gap is dropped, so the glyph centres at (100 - 18) / 2 = 41. Top
    // layout centres 18 + 4 + 13 = 35 in 23 at -6, and a height of 22 gives -13 / 2 = -6,
    // truncated toward zero.
    EXPECT_EQ(m.glyphPos, c.glyph);
    // The text rect does not follow centring: for a left glyph it always spans 26 to 96, after
    // margin, glyph and gap. Pressing adds 1 to both rect and glyph.
    EXPECT_EQ(m.textRect, c.text);
    // All these layouts have the caption drawn before the glyph.
    EXPECT_FALSE(m.glyphFirst);
}

INSTANTIATE_TEST_SUITE_P(LbButtonFace, Placement, ::testing::ValuesIn(kPlaceCases), CaseName());

TEST(LbButtonFace, ShapeCentresGlyphThenCaptionWhateverTheAlignment)
{
    LbFaceParams p = baseParams();
    p.style = bsShape;
    p.glyph = oneFrameGlyph();
    p.numGlyphs = 1;
    p.alignment = taLeftJustify;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    // Shape paints its background by key colour, with no bevel lines.
    EXPECT_EQ(m.background, LbBackground::Key);
    EXPECT_TRUE(m.lines.empty());
    EXPECT_TRUE(m.glyphFirst);
    EXPECT_EQ(m.glyphPos, QPoint(41, 2));
    // The caption rect spans the full button from the glyph-centred top of 5, and its flags centre
    // it even though left alignment was asked for.
    EXPECT_EQ(m.textRect, (TRect{0, 5, 100, 23}));
    EXPECT_EQ(m.textFlags & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
    // Shape has no bevel, so the whole width is available to the caption.
    EXPECT_EQ(m.availableWidth, 92);
}

TEST(LbButtonFace, DisabledCaptionIsGreyAndAlignmentFlagsFollow)
{
    LbFaceParams p = baseParams();
    p.fontColor = QColor(1, 2, 3);
    EXPECT_EQ(lbButtonFaceModel(p, kFixed).textColor, QColor(1, 2, 3));
    p.alignment = taRightJustify;
    const int flags = lbButtonFaceModel(p, kFixed).textFlags;
    // Right alignment maps to Qt::AlignRight, and the flags carry mnemonic handling and word wrap
    // here.
    EXPECT_TRUE(flags & Qt::AlignRight);
    EXPECT_TRUE(flags & Qt::TextShowMnemonic);
    EXPECT_TRUE(flags & Qt::TextWordWrap);
    p.enabled = false;
    for (TLbButtonStyle style : {bsNormal, bsShape}) {
        p.style = style;
        // Disabled, the caption is grey whatever fontColor says, in both styles.
        EXPECT_EQ(lbButtonFaceModel(p, kFixed).textColor, QColor(128, 128, 128)) << style;
    }
}

TEST(LbButtonFace, PopupArrowSitsNearTheRightEdge)
{
    LbFaceParams p = baseParams();
    // Without a popup menu the model has no arrow.
    EXPECT_FALSE(lbButtonFaceModel(p, kFixed).arrow);
    p.hasPopup = true;
    const LbFaceModel m = lbButtonFaceModel(p, kFixed);
    EXPECT_TRUE(m.arrow);
    // The arrow's top-left sits at (89, 10) on a 100 x 23 button; the painted probe below finds
    // its black tip at (91, 12).
    EXPECT_EQ(m.arrowPos, QPoint(89, 10));
}

TEST(LbButtonFace, DegenerateSizesGiveAModelAndPaintNothingOutside)
{
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(3, 2), QSize(-5, -5)}) {
        // The loop runs every style from bsNormal to bsQuicken by integer, counting on the enum
        // values being contiguous.
        for (int style = bsNormal; style <= bsQuicken; ++style) {
            LbFaceParams p = baseParams();
            p.width = size.width();
            p.height = size.height();
            p.style = TLbButtonStyle(style);
            p.glyph = oneFrameGlyph();
            p.numGlyphs = 1;
            p.hasPopup = true;
            QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter g(&img);
            DrawLbButtonFace(g, p);
            g.end();
            // Only rows at or below the button's height are checked; a negative height checks all
            // 8 rows.
            for (int y = std::max(0, size.height()); y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    EXPECT_EQ(qAlpha(img.pixel(x, y)), 0);
        }
    }
}

// Presets

TEST(LbButtonPresets, ColourStylesMatchTheirTable)
{
    LbColorStylePreset p{};
    // lcsCustom has no preset and reports false.
    EXPECT_FALSE(GetColorStyleColors(lcsCustom, p));
    ASSERT_TRUE(GetColorStyleColors(lcsGold, p));
    // Presets store red in the low byte, like the other TColor values.
    EXPECT_EQ(p.color, 0x00C0C0u);
    EXPECT_EQ(p.hotTrackColor, 0x00DFDFu);
    EXPECT_EQ(p.style, bsModern);
    ASSERT_TRUE(GetColorStyleColors(lcsUltraFlatXP, p));
    EXPECT_EQ(p.color, 0xD1D8DBu);
    EXPECT_EQ(p.shadowColor, 0xB59285u);
    EXPECT_TRUE(p.flat);
    ASSERT_TRUE(GetColorStyleColors(lcsQuicken, p));
    EXPECT_EQ(p.style, bsQuicken);
    EXPECT_EQ(p.fontColor, 0xFFFFFFu);
    EXPECT_EQ(p.colorWhenDown, 0xAD6529u);
    ASSERT_TRUE(GetColorStyleColors(lcsDefault, p));
    EXPECT_EQ(p.color, clBtnFace);
    // An out-of-range style also reports false.
    EXPECT_FALSE(GetColorStyleColors(TLbColorStyle(99), p));
}

TEST(LbButtonPresets, GlyphPicturesHaveTheirSizesAndATransparentCorner)
{
    // Each of these has two 18 x 18 frames side by side.
    const char* twoFrames[] = {"LBOK",    "LBCANCEL", "LBHELP",  "LBYES",   "LBNO",
                               "LBCLOSE", "LBABORT",  "LBRETRY", "LBIGNORE"};
    for (const char* name : twoFrames) {
        const QImage img = lbGlyphResource(QString::fromLatin1(name));
        ASSERT_EQ(img.size(), QSize(36, 18)) << name;
        for (int frame = 0; frame < 2; ++frame) {
            const QImage f = lbGlyphFrame(img, frame, 18, 18);
            int drawn = 0;
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x)
                    drawn += qAlpha(f.pixel(x, y)) != 0;
            // More than 20 opaque pixels shows that each frame holds a picture and not just key
            // colour.
            EXPECT_GT(drawn, 20) << name << " frame " << frame;
            EXPECT_EQ(qAlpha(f.pixel(0, 17)), 0) << name;
        }
    }
    // LBALL is one row taller than the others.
    EXPECT_EQ(lbGlyphResource(QStringLiteral("LBALL")).size(), QSize(36, 19));
    const QImage arrow = lbGlyphResource(QStringLiteral("LBARROW"));
    ASSERT_EQ(arrow.size(), QSize(5, 3));
    // The arrow's black tip is the middle of its bottom row.
    EXPECT_EQ(arrow.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(arrow.pixel(0, 2), arrow.pixel(4, 2));
    // The bottom-row corners match and are not black; the probe of the painted arrow shows the
    // face through that colour.
    EXPECT_NE(arrow.pixel(0, 2), qRgb(0, 0, 0));
    // An unknown name gives a null image rather than failing.
    EXPECT_TRUE(lbGlyphResource(QStringLiteral("NOSUCH")).isNull());
}

// Pixel probes

QImage paintFace(const LbFaceParams& p)
{
    // Filled transparent, so anything the face does not paint keeps alpha 0.
    QImage img(p.width, p.height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    DrawLbButtonFace(g, p);
    return img;
}

TEST(LbButtonPixels, NormalFaceBevelAndGlyph)
{
    LbFaceParams p = baseParams();
    p.glyph = oneFrameGlyph(QColor(0, 128, 0));
    p.numGlyphs = 1;
    p.alignment = taLeftJustify;
    QImage img = paintFace(p);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 21), qRgb(255, 255, 255));
    // The right edge is drawn after the top and bottom edges, so both right corners come out grey.
    EXPECT_EQ(img.pixel(99, 22), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(99, 0), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(2, 2), qRgb(0xF8, 0xF7, 0xED));
    EXPECT_EQ(img.pixel(4 + 9, 2 + 9), qRgb(0, 128, 0));         // glyph picture
    // The key pixel of the glyph lets the face colour through.
    EXPECT_EQ(img.pixel(4 + 1, 2 + 1), qRgb(0xF8, 0xF7, 0xED));  // its key colour is see-through

    p.down = true;
    img = paintFace(p);
    EXPECT_EQ(img.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(99, 22), qRgb(255, 255, 255));
    // Pressed, the glyph moves by the one-pixel offset to (5, 3).
    EXPECT_EQ(img.pixel(5 + 9, 3 + 9), qRgb(0, 128, 0));  // shifted one pixel
}

TEST(LbButtonPixels, DisabledCaptionIsDrawnGrey)
{
    LbFaceParams p = baseParams();
    p.caption = QStringLiteral("MMMM");
    p.enabled = false;
    const QImage img = paintFace(p);
    // Inside the bevel the darkest pixel is the fully covered part of the grey caption.
    int darkest = 255;
    for (int y = 2; y < 21; ++y)
        for (int x = 2; x < 98; ++x)
            darkest = std::min(darkest, qRed(img.pixel(x, y)));
    EXPECT_EQ(darkest, 128);
}

TEST(LbButtonPixels, TransparentStylesLeaveTheCornersUnpainted)
{
    LbFaceParams p = baseParams();
    p.style = bsModern;
    // 140 / 4 = 35 is where the face colour appears in the probe below.
    p.height = 140;  // tall enough for the first band to keep its own row
    QImage img = paintFace(p);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(img.pixel(50, 2), qRgb(255, 255, 255));      // gradient starts at the light colour
    // Row 0 belongs to the grey rounded frame, while the corner (0, 0) stays unpainted.
    EXPECT_EQ(img.pixel(50, 0), qRgb(128, 128, 128));      // rounded frame
    EXPECT_EQ(img.pixel(50, 35), qRgb(0xF8, 0xF7, 0xED));  // the face colour at H / 4
    p.height = 23;

    p.style = bsShape;
    p.caption.clear();
    img = paintFace(p);
    // With no caption, the middle of a shape button stays fully transparent.
    EXPECT_EQ(qAlpha(img.pixel(50, 11)), 0);

    p.style = bsQuicken;
    img = paintFace(p);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(img.pixel(50, 0), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(50, 11), qRgb(0xF8, 0xF7, 0xED));
}

TEST(LbButtonPixels, PopupArrowIsDrawn)
{
    LbFaceParams p = baseParams();
    p.caption.clear();
    p.hasPopup = true;
    const QImage img = paintFace(p);
    // The arrow's black tip is at (89 + 2, 10 + 2).
    EXPECT_EQ(img.pixel(89 + 2, 10 + 2), qRgb(0, 0, 0));
    // The bottom-left arrow pixel shows the face, so the arrow's non-black colour is not painted.
    EXPECT_EQ(img.pixel(89, 10 + 2), qRgb(0xF8, 0xF7, 0xED));
}

}  // namespace
}  // namespace zfw
