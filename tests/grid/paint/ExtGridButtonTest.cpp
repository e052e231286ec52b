// The painted grid button: its looks, gradient bands and content layout as data; its Down,
// check and group rules and the drop-down part driven by mouse as a user would.

#include "grid/paint/ExtGridButton.h"

#include "grid/paint/ExtStyleIF.h"

#include "support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

TEST(GridButtonLook, LooksSetEveryColourAndOnlyLookZeroIsRounded)
{
    TExtGridButtonColors c;
    c.BorderColor = clRed;
    // The border is red beforehand, so finding clNone afterwards shows that the look writes the
    // border as well and does not leave the caller's value.
    ASSERT_TRUE(ApplyGridButtonLook(2, c));
    EXPECT_EQ(c.Color, TColor(0xFDEADA));
    EXPECT_EQ(c.ColorTo, TColor(0xE4AE88));
    EXPECT_EQ(c.ColorCheckedTo, TColor(0x55ADFF));
    EXPECT_EQ(c.BorderDownColor, TColor(0x000000));
    EXPECT_EQ(c.BorderColor, clNone);
    EXPECT_FALSE(c.Rounded);
    ASSERT_TRUE(ApplyGridButtonLook(0, c));
    EXPECT_TRUE(c.Rounded);
    EXPECT_EQ(c.BorderDownColor, TColor(0xAF987A));
    EXPECT_EQ(c.BorderHotColor, TColor(0xC3CECE));
    // The copy is taken after a valid look has filled every field. The two failing calls below can
    // then be compared against a complete value, and they must leave it untouched.
    const TExtGridButtonColors before = c;
    EXPECT_FALSE(ApplyGridButtonLook(7, c));
    EXPECT_FALSE(ApplyGridButtonLook(-1, c));
    EXPECT_EQ(c, before);
}

// Built as the button does it, the look is applied to a colour set that starts with a red border.
// Look 2 must then overwrite every field, the border included, and only look 0 turns Rounded on.
TEST(GridButtonGradient, BandsOverlapByOnePixelAndEndShortOfTheTo)
{
    // Black to 0x100 in red over 16 rows and 16 steps: one row per band plus the overlap.
    const auto bands = GridButtonGradient(0x000000, 0x0000F0, TRect{0, 0, 10, 16}, 16);
    // With 16 rows and 16 steps each band is one row high, and each band's rect reaches one row
    // further down than its height. So band i covers rows i to i + 2 (bottom exclusive), and band
    // 15 ends at 17, one past the rectangle's bottom of 16.
    ASSERT_EQ(bands.size(), 16u);
    EXPECT_EQ(bands.front().rect, (TRect{0, 0, 10, 2}));
    EXPECT_EQ(bands.front().color, TColor(0x000000));
    EXPECT_EQ(bands[1].rect, (TRect{0, 1, 10, 3}));
    // The colour rises by 0xF0 / 16 = 0x0F per band, so band 1 is 0x0F and band 15 is 15 * 15 =
    // 225 = 0xE1. No band ever reaches the to colour 0xF0 itself.
    EXPECT_EQ(bands[1].color, TColor(0x00000F));
    EXPECT_EQ(bands.back().rect, (TRect{0, 15, 10, 17}));
    EXPECT_EQ(bands.back().color, TColor(0x0000E1));
    // Zero steps count as one: a single band of the from colour.
    const auto one = GridButtonGradient(0x102030, 0xFFFFFF, TRect{0, 0, 10, 4}, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front().color, TColor(0x102030));
    // A from colour of clNone yields no bands at all. The step count is left at its default here.
    EXPECT_TRUE(GridButtonGradient(clNone, clWhite, TRect{0, 0, 10, 4}).empty());
}

// One case for GridButtonLayout: the glyph and caption sizes, the layout, the margin and spacing,
// and the expected top-left corners of both. A margin of -1 centres the content, and -1 in both
// margin and spacing spreads the free room into equal gaps.
struct LayoutCase {
    std::string name;
    TButtonLayout layout;
    QSize glyph;
    QSize text;
    int margin;
    int spacing;
    QPoint glyphAt;
    QPoint textAt;
};

// In a 100 x 30 rectangle at (10, 5).
const LayoutCase kLayouts[] = {
    {"LeftCentred", blGlyphLeft, {16, 16}, {40, 14}, -1, 4, {30, 12}, {50, 13}},
    {"LeftAtMargin", blGlyphLeft, {16, 16}, {40, 14}, 3, 4, {13, 12}, {33, 13}},
    {"RightAtMargin", blGlyphRight, {16, 16}, {40, 14}, 3, 4, {91, 12}, {47, 13}},
    {"SpreadEvenly", blGlyphLeft, {16, 16}, {40, 14}, -1, -1, {24, 12}, {54, 13}},
    {"TopCentred", blGlyphTop, {16, 8}, {40, 10}, -1, 2, {52, 10}, {40, 20}},
    {"NoTextSpacingDropped", blGlyphLeft, {16, 16}, {0, 0}, -1, 4, {0, 0}, {68, 20}},
};

// SpreadEvenly has 100 - 16 - 40 = 44 free pixels, split into three gaps of 14, so the glyph is at
// 24 and the caption at 24 + 16 + 14 = 54. TopCentred stacks 8 + 2 + 10 = 20 rows from 5 + (30 -
// 20) / 2 = 10, with the caption at 10 + 8 + 2 = 20 and each item centred across: 10 + 42 = 52 and
// 10 + 30 = 40.
class GridButtonLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridButtonLayoutTest, PlacesGlyphAndCaption)
{
    const LayoutCase& c = GetParam();
    // LeftCentred puts 16 + 4 + 40 = 60 px of content into 100, so it starts at 10 + 20 = 30 and
    // the caption at 30 + 16 + 4 = 50. Vertically they sit at 5 + (30 - 16) / 2 = 12 and 5 + (30 -
    // 14) / 2 = 13. With margin 3 the glyph starts at 13 and the caption at 33. Glyph-right at
    // margin 3 puts the glyph at 110 - 3 - 16 = 91 and the caption 4 + 40 before it, at 47.
    const GridButtonContent at = GridButtonLayout(TRect{10, 5, 110, 35}, c.glyph, c.text, c.layout,
                                                  c.margin, c.spacing, {});
    EXPECT_EQ(at.glyph, c.glyphAt);
    // The caption position is only compared where the case has a caption. With an empty text size
    // textAt is not checked.
    if (!c.text.isEmpty()) {
        EXPECT_EQ(at.text, c.textAt);
    }
}

// CaseName{} is passed as gtest's parameter name generator for this suite.
INSTANTIATE_TEST_SUITE_P(Button, GridButtonLayoutTest, ::testing::ValuesIn(kLayouts), CaseName{});

TEST(GridButtonGlyphs, DisabledIsGreyAndTheShadeKeepsTheTransparentColour)
{
    QImage g(2, 2, QImage::Format_ARGB32);
    g.fill(qRgb(255, 0, 255));  // the transparent colour, as the bottom-left pixel
    g.setPixel(1, 0, qRgb(30, 60, 90));
    // The disabled glyph takes each pixel's channel average, halves it and adds 96. For (30, 60,
    // 90) that is 180 / 3 = 60, then 30, then 126.
    const QImage grey = GridButtonDisabledGlyph(g);
    EXPECT_EQ(grey.pixel(1, 0), qRgb(126, 126, 126));  // (180 / 3) / 2 + 96
    // The shade turns every pixel that is not the transparent colour into mid grey 128. Pixels in
    // the transparent colour, magenta here, as at (0, 1), keep it.
    const QImage shade = GridButtonShadeGlyph(g);
    EXPECT_EQ(shade.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(shade.pixel(0, 1), qRgb(255, 0, 255));

    // With no disabled glyph of the caller's, SetGlyph derives the grey copy itself by the same
    // rule as GridButtonDisabledGlyph.
    TExtGridButton b;
    b.SetGlyph(g);
    EXPECT_EQ(b.GlyphDisabled().pixel(1, 0), qRgb(126, 126, 126));

    // A new glyph gets a new grey copy; a disabled glyph of the caller's stays until an empty
    // one hands it back.
    QImage white(2, 2, QImage::Format_ARGB32);
    white.fill(qRgb(255, 255, 255));
    b.SetGlyph(white);
    EXPECT_EQ(b.GlyphDisabled().pixel(1, 0), qRgb(223, 223, 223));  // 255 / 2 + 96
    QImage own(3, 3, QImage::Format_ARGB32);
    own.fill(qRgb(1, 2, 3));
    // The caller's 3 x 3 disabled glyph of (1, 2, 3) is kept through the next SetGlyph instead of
    // being recomputed from g.
    b.SetGlyphDisabled(own);
    b.SetGlyph(g);
    EXPECT_EQ(b.GlyphDisabled().pixel(1, 0), qRgb(1, 2, 3));
    // Setting an empty image hands derivation back to the button, so the following SetGlyph greys
    // white to 223 again.
    b.SetGlyphDisabled(QImage());
    b.SetGlyph(white);
    EXPECT_EQ(b.GlyphDisabled().pixel(1, 0), qRgb(223, 223, 223));
}

// An opaque glyph: its bottom-left colour is the transparent one, the rest red in row 2.
QImage redBarGlyph(QRgb transparent)
{
    // Format_RGB32 carries no alpha channel, so the colour key taken from the bottom-left pixel is
    // the only way any part of this glyph can let the face show through.
    QImage g(8, 8, QImage::Format_RGB32);
    g.fill(transparent);
    for (int x = 1; x < 7; ++x)
        g.setPixel(x, 2, qRgb(255, 0, 0));
    return g;
}

// Scans column by column and returns the leftmost column holding a pure red pixel, or -1 if there
// is none. The tests use it to find where the glyph's bar landed in a grab.
int firstRedColumn(const QImage& shot)
{
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) == qRgb(255, 0, 0))
                return x;
    return -1;
}

// An 80 x 30 button of a white face with the red bar glyph (magenta transparent) on parent.
TExtGridButton* whiteButtonWithRedBar(QWidget& parent)
{
    // Created as a child of parent, which deletes it along with itself under Qt's parent
    // ownership, so callers keep only a plain pointer.
    auto* b = new TExtGridButton(&parent);
    b->resize(80, 30);
    TExtGridButtonColors c;
    // Only the face colour is set, so the red bar and the white face are the only pure colours a
    // grab can show; every other field keeps its default.
    c.Color = 0xFFFFFF;
    b->SetColors(c);
    b->SetGlyph(redBarGlyph(qRgb(255, 0, 255)));
    return b;
}

TEST(GridButtonPaint, TheGlyphsTransparentColourShowsTheFaceAndReadingRightToLeftMirrors)
{
    QWidget parent;
    TExtGridButton* b = whiteButtonWithRedBar(parent);
    // Without a caption the glyph sits at (0, 0), over the face from (1, 1) on.
    QImage shot = b->grab().toImage();
    // Row 5 of the glyph is all transparent colour, so the white face must show there in place of
    // magenta.
    EXPECT_EQ(shot.pixel(3, 5), qRgb(255, 255, 255)) << "the transparent colour drawn";
    EXPECT_EQ(shot.pixel(3, 2), qRgb(255, 0, 0));

    b->SetCaption(QStringLiteral("Abc"));
    // With a caption, the layout places the glyph beside the text instead of at (0, 0). Its column
    // is measured before and after the reading direction changes.
    const int leftToRight = firstRedColumn(b->grab().toImage());
    b->setLayoutDirection(Qt::RightToLeft);
    const int rightToLeft = firstRedColumn(b->grab().toImage());
    ASSERT_GE(leftToRight, 0);
    // Requiring more than 10 columns of movement allows for small layout differences while still
    // demanding that the glyph cross to the caption's other side.
    EXPECT_GT(rightToLeft, leftToRight + 10) << "blGlyphLeft reads as blGlyphRight";
}

// A disabled caption is embossed: the button highlight one pixel down and right, the button
// shadow in place. The palette gives each system colour a hue of its own to tell them apart.
TEST(GridButtonPaint, ADisabledCaptionIsDrawnInTheButtonShadowOverItsHighlight)
{
    QWidget parent;
    TExtGridButton* b = new TExtGridButton(&parent);
    b->resize(90, 30);
    QFont font = b->font();
    font.setPixelSize(20);
    font.setBold(true);
    b->setFont(font);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Mid, QColor(0, 0, 255));    // button shadow
    pal.setColor(QPalette::Light, QColor(0, 255, 0));  // button highlight
    pal.setColor(QPalette::Dark, QColor(255, 0, 0));
    b->setPalette(pal);
    // A white face, together with the white Button and Window colours, means the only saturated
    // pixels in the grab come from the embossed caption.
    b->SetColors(TExtGridButtonColors{.Color = 0xFFFFFF});
    b->SetCaption(QStringLiteral("HH"));
    b->setEnabled(false);
    const QImage shot = b->grab().toImage();
    int shadow = 0, highlight = 0, other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // Each counter accepts a near-pure hue with loose bounds, so antialiased edges of one
            // colour are not miscounted as another.
            shadow += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
            highlight += qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
            other += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    EXPECT_GT(shadow, 10);
    EXPECT_GT(highlight, 10);
    // Dark is set to pure red yet must appear nowhere, so the emboss takes neither of its two
    // colours from Dark.
    EXPECT_EQ(other, 0);
}

// The caption's "&" marks the accelerator and takes no room; a caption that is not shown keeps
// its room, so the glyph stays where it was and only the text goes.
TEST(GridButtonPaint, TheAcceleratorMarkTakesNoRoomAndAHiddenCaptionKeepsItsPlace)
{
    QWidget parent;
    TExtGridButton* b = whiteButtonWithRedBar(parent);
    b->SetCaption(QStringLiteral("Go"));
    const QImage plain = b->grab().toImage();
    const int glyphAt = firstRedColumn(plain);
    // A glyph column above 1 shows the glyph moved off the edge to make room for the caption, so
    // the equalities below compare a real layout position.
    ASSERT_GT(glyphAt, 1);
    b->SetCaption(QStringLiteral("&Go"));
    const QImage marked = b->grab().toImage();
    // The same column with "&Go" as with "Go" shows the ampersand is not measured as a character.
    EXPECT_EQ(firstRedColumn(marked), glyphAt);

    b->SetShowCaption(false);
    const QImage hidden = b->grab().toImage();
    EXPECT_EQ(firstRedColumn(hidden), glyphAt);
    int dark = 0;
    // The scan starts 8 columns right of the first red column, past the 8-pixel glyph, and covers
    // every row to the right edge, where a drawn caption would leave dark pixels.
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = glyphAt + 8; x < hidden.width(); ++x)
            dark += qGray(hidden.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0) << "no text drawn";
}

TEST(GridButtonLook, TheDesktopSchemePicksLooksTwoToFourAndOtherwiseOne)
{
    // Scheme kinds 1, 2 and 3 map to looks 2, 3 and 4. Kind 0, kinds 4 and 5, and the out-of-range
    // -1 all fall back to look 1.
    const int expected[] = {1, 2, 3, 4, 1, 1};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(GridButtonLookOfScheme(kind), expected[kind]) << kind;
    EXPECT_EQ(GridButtonLookOfScheme(-1), 1);
}

TEST(GridButtonLook, AutoThemeAdaptAppliesTheSchemesLookNowAndOnEachThemeChange)
{
    TExtGridButtonColors look;
    // The expected colours are made the way the button must make them: the current desktop
    // scheme's look applied to a default colour set. This also checks that such a look exists.
    ASSERT_TRUE(ApplyGridButtonLook(GridButtonLookOfScheme(GetXPThemeKind()), look));
    TExtGridButtonColors own;
    own.Color = clRed;

    TExtGridButton b;
    b.SetColors(own);
    // Switching adaptation on replaces the caller's red colours at once, with no event needed.
    b.SetAutoThemeAdapt(true);
    EXPECT_EQ(b.Colors(), look) << "switched on: adapted at once";
    b.SetColors(own);
    QEvent themeChange(QEvent::ThemeChange);
    // sendEvent delivers the theme change synchronously, so the check can follow directly.
    QApplication::sendEvent(&b, &themeChange);
    EXPECT_EQ(b.Colors(), look) << "a theme change adapts again";

    b.SetAutoThemeAdapt(false);
    b.SetColors(own);
    // With adaptation off, the same event leaves the caller's colours as set.
    QApplication::sendEvent(&b, &themeChange);
    EXPECT_EQ(b.Colors(), own) << "switched off: the colours stay";
}

TEST(GridButtonPaint, WithoutAutoXPStyleANonFlatButtonIsTheClassicFrame)
{
    QWidget parent;
    auto* b = new TExtGridButton(&parent);
    TExtGridButtonColors c;
    c.Flat = false;
    b->SetColors(c);
    b->resize(24, 24);
    const QPalette& pal = b->palette();
    // Grabs the button and returns its top-left and bottom-right pixels, which sit on opposite
    // sides of a classic 3D frame.
    const auto corners = [b] {
        const QImage shot = b->grab().toImage();
        return std::pair(shot.pixel(0, 0), shot.pixel(23, 23));
    };
    const QRgb light = pal.color(QPalette::Light).rgb();
    const QRgb shadow = pal.color(QPalette::Shadow).rgb();
    EXPECT_EQ(corners(), std::pair(light, shadow)) << "raised while up";
    // SetDown only takes effect on a group member (see OnlyAGroupMemberOrACheckButtonStaysDown),
    // so the group index is set first.
    b->SetGroupIndex(1);
    b->SetDown(true);
    EXPECT_EQ(corners(), std::pair(shadow, light)) << "sunken while down";
    // With AutoXPStyle the frame comes from the style's push button. It is only checked not to
    // show the sunken frame's shadow at the corner.
    b->SetAutoXPStyle(true);
    EXPECT_NE(corners().first, shadow) << "the style's push button";
}

struct DropDownPartCase {
    std::string name;
    TColor border, borderDown, borderHot;
    bool rounded, hot;
    int arrowX;      // the first column of the drop-down arrow on a 40 x 30 button
    int separatorX;  // the separator of a hot button in BorderHotColor (-1: none)
};

// An outline takes the pixel row around the face into the content area, so the arrow (and a
// hot rounded button's separator) sit one pixel further right than on a bare face.
const DropDownPartCase kDropDownParts[] = {
    {"BareFace", clNone, clNone, clNone, false, false, 31, -1},
    {"OutlinedWithoutDownBorder", 0x000080, clNone, clNone, false, false, 32, -1},
    {"OutlinedWithDownBorder", 0x000080, 0x008000, clNone, false, false, 33, -1},
    {"HotSquare", clNone, clNone, 0x00FF00, false, true, 31, 27},
    {"HotRounded", clNone, clNone, 0x00FF00, true, true, 32, 28},
};

class GridButtonDropDownPart : public ::testing::TestWithParam<DropDownPartCase> {};

TEST_P(GridButtonDropDownPart, ArrowAndSeparatorFollowTheOutline)
{
    // Every case builds a white face, so the hot face does not change the colour either, and only
    // the borders and the drop-down part vary.
    const DropDownPartCase& t = GetParam();
    QWidget parent;
    auto* b = new TExtGridButton(&parent);
    // 40 x 30 at the parent's origin; the expected columns in kDropDownParts are measured for this
    // size.
    b->setGeometry(0, 0, 40, 30);
    TExtGridButtonColors c;
    c.Color = 0xFFFFFF;
    c.ColorHot = 0xFFFFFF;
    c.BorderColor = t.border;
    c.BorderDownColor = t.borderDown;
    c.BorderHotColor = t.borderHot;
    c.Rounded = t.rounded;
    b->SetColors(c);
    b->SetDropDownButton(true);
    QPalette pal = b->palette();
    // Pure blue ButtonText makes the drop-down arrow the only pure blue on the white face. The
    // scan below takes its leftmost column.
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    b->setPalette(pal);
    parent.show();
    if (t.hot) {
        // An enter event at (5, 5) makes the button hot, which brings in BorderHotColor and, per
        // the cases, the separator before the drop-down part.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(b, &enter);
        ASSERT_TRUE(b->isHot());
    }
    const QImage shot = b->grab().toImage();
    int arrow = -1;
    // The outer loop walks columns and stops at the first one with a blue pixel, so arrow ends as
    // that column or stays -1.
    for (int x = 0; x < shot.width() && arrow < 0; ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) == qRgb(0, 0, 255)) {
                arrow = x;
                break;
            }
    EXPECT_EQ(arrow, t.arrowX);
    // On a hot case the separator is a single column of BorderHotColor at mid height, row 15, and
    // the column to its left is not. Square and rounded differ by a pixel, 27 and 28, as their
    // arrows do at 31 and 32.
    if (t.separatorX >= 0) {
        EXPECT_EQ(shot.pixel(t.separatorX, 15), qRgb(0, 255, 0));
        EXPECT_NE(shot.pixel(t.separatorX - 1, 15), qRgb(0, 255, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Button, GridButtonDropDownPart, ::testing::ValuesIn(kDropDownParts),
                         CaseName{});

class ButtonPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three 24 x 24 buttons placed in a row at x 0, 30 and 60 are shown, so mouse and key
        // events go through real widgets.
        panel.resize(200, 40);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new TExtGridButton(&panel);
            buttons[i]->setGeometry(i * 30, 5, 24, 24);
        }
        panel.show();
    }
    void click(TExtGridButton* b, QPoint at = {5, 5})
    {
        // Clicks at (5, 5) by default, inside the body of a 24-wide button, then runs pending
        // events so that anything the click posts is done before the checks.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    QWidget panel;
    TExtGridButton* buttons[3] = {};
};

TEST_F(ButtonPanel, OnlyAGroupMemberOrACheckButtonStaysDown)
{
    TExtGridButton* b = buttons[0];
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    // With no group and the default style, SetDown(true) is refused, and the button reads as up
    // straight away.
    b->SetDown(true);
    EXPECT_FALSE(b->Down());
    // A plain click runs OnClick once but leaves the button up and in bsUp.
    click(b);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->State(), bsUp);

    // As a check button, each click toggles it and still runs OnClick: down on the second click,
    // up on the third, three clicks in all.
    b->SetStyle(tasCheck);
    click(b);
    EXPECT_TRUE(b->Down());
    click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonPanel, OneButtonOfAGroupIsDown)
{
    for (TExtGridButton* b : buttons)
        b->SetGroupIndex(1);
    click(buttons[0]);
    EXPECT_TRUE(buttons[0]->Down());
    // The down member of a group reports bsExclusive, not the bsDown of a check button.
    EXPECT_EQ(buttons[0]->State(), bsExclusive);
    // Clicking another member pushes the first one up, so at most one member of group 1 is down.
    click(buttons[1]);
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_EQ(buttons[0]->State(), bsUp);
    // Without AllowAllUp the down button stays down when clicked again.
    click(buttons[1]);
    EXPECT_TRUE(buttons[1]->Down());
    // With it (passed on to the group) it goes up.
    buttons[2]->SetAllowAllUp(true);
    // AllowAllUp set on buttons[2] reads true on buttons[1] too, so the setting is shared across
    // the group.
    EXPECT_TRUE(buttons[1]->AllowAllUp());
    click(buttons[1]);
    EXPECT_FALSE(buttons[1]->Down());
}

// A check button in a group toggles on each click; once up it no longer shows pressed.
TEST_F(ButtonPanel, ACheckButtonOfAGroupTogglesAndShowsUpWhenReleasedUp)
{
    TExtGridButton* b = buttons[0];
    b->SetStyle(tasCheck);
    b->SetGroupIndex(1);
    click(b);
    EXPECT_TRUE(b->Down());
    // A check button in a group reports bsDown while down, not the bsExclusive of a plain member,
    // and bsUp again once released.
    EXPECT_EQ(b->State(), bsDown);
    click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->State(), bsUp);
}

TEST_F(ButtonPanel, ARightClickShowsThePopupMenu)
{
    TExtGridButton* b = buttons[0];
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    // Without a PopupMenu a context menu event shows nothing.
    QContextMenuEvent none(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &none);
    EXPECT_FALSE(menu.isVisible());
    b->PopupMenu = &menu;
    // A fresh event is built for the second send instead of reusing the first one.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &e);
    EXPECT_TRUE(menu.isVisible());
    // Hidden so the open menu does not outlive the test.
    menu.hide();
}

TEST_F(ButtonPanel, ADoubleClickIsReportedOnlyForADownButton)
{
    TExtGridButton* b = buttons[0];
    int doubles = 0;
    b->OnDblClick = [&] { ++doubles; };
    // An up button with no group reports no double click.
    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(doubles, 0);
    b->SetGroupIndex(1);
    // In a group SetDown takes effect, and the same double click is then reported exactly once.
    b->SetDown(true);
    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(doubles, 1);
}

TEST_F(ButtonPanel, AReleaseOutsideIsNoClick)
{
    TExtGridButton* b = buttons[0];
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, {5, 5});
    // The press alone shows the button down.
    EXPECT_EQ(b->State(), bsDown);
    // A move with the left button held to x 60, past the 24-pixel width, shows the button up again
    // while it is still held.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 5), b->mapToGlobal(QPointF(60, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &move);
    EXPECT_EQ(b->State(), bsUp);
    // The release outside the button runs no OnClick.
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, {60, 5});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPanel, TheDropDownPartDropsAndClicksNothing)
{
    TExtGridButton* b = buttons[0];
    b->SetDropDownButton(true);
    int clicks = 0, drops = 0;
    b->OnClick = [&] { ++clicks; };
    b->OnDropDown = [&] { ++drops; };
    // x 20 of the 24-wide button lies in the drop-down part: OnDropDown runs once and OnClick not
    // at all.
    click(b, {20, 10});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(clicks, 0);
    // x 4 lies in the body: one click, and the drop count stays at 1.
    click(b, {4, 10});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPanel, TheCaptionsAcceleratorClicksAShownEnabledButton)
{
    TExtGridButton* b = buttons[0];
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    b->SetCaption(QStringLiteral("Find &next"));
    // The panel's window is activated and events are run, so Alt+N reaches the shortcut handling.
    panel.activateWindow();
    QApplication::processEvents();
    // "&next" marks n as the accelerator, so Alt+N clicks the button once.
    QTest::keyClick(&panel, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    // Both the disabled attempt and the hidden attempt are checked by the single count below,
    // which must still read 1.
    QTest::keyClick(&panel, Qt::Key_N, Qt::AltModifier);
    b->setEnabled(true);
    b->hide();
    QTest::keyClick(&panel, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks, 1) << "neither a disabled nor a hidden button clicks";
    b->show();
    // A new caption without "&" leaves no accelerator behind.
    b->SetCaption(QStringLiteral("Find"));
    QTest::keyClick(&panel, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks, 1) << "a new caption takes the old accelerator away";
}

TEST_F(ButtonPanel, HotFollowsThePointerWhereNoEnterOrLeaveSaidSo)
{
    TExtGridButton* b = buttons[0];
    const auto send = [b](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        // Builds a mouse event at a button-local point, with its global position, and sends it
        // synchronously.
        QMouseEvent e(type, QPointF(at), b->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    };
    // Left (as when the enter came while it was disabled): hot again on the next move over it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->isHot());
    // A move over the button with no button held sets hot without any enter event.
    send(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(b->isHot());
    // Dragged off and released there: no leave came while the button was held.
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // Dragged off to x 60 with the button held, the button stays hot, because no leave arrives
    // while the mouse is held.
    send(QEvent::MouseMove, {60, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(b->isHot());
    // The release outside clears hot.
    send(QEvent::MouseButtonRelease, {60, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(b->isHot());
}

TEST_F(ButtonPanel, AnActionLendsItsTextAndCheckedStateAndRunsWithoutOnClick)
{
    TExtGridButton* b = buttons[0];
    b->SetGroupIndex(1);
    buttons[1]->SetGroupIndex(1);
    // A group with AllowAllUp, so the action's checked state can take the button both down and up.
    b->SetAllowAllUp(true);
    QAction a(QStringLiteral("&Go"));
    a.setCheckable(true);
    b->SetAction(&a);
    // The caption copies the action's text, ampersand included, and follows later text changes
    // while the button has no caption of its own.
    EXPECT_EQ(b->Caption(), QStringLiteral("&Go"));
    a.setText(QStringLiteral("Run"));
    EXPECT_EQ(b->Caption(), QStringLiteral("Run"));
    b->SetCaption(QStringLiteral("Mine"));
    a.setText(QStringLiteral("Again"));
    EXPECT_EQ(b->Caption(), QStringLiteral("Mine")) << "a caption of its own stays";

    // Checking the action puts the button down.
    a.setChecked(true);
    EXPECT_TRUE(b->Down());
    // buttons[1] going down pushes b up, and b then unchecks its action.
    buttons[1]->SetDown(true);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a.isChecked()) << "pushed up by its group, the button unchecks its action";

    QAction run(QStringLiteral("Run"));
    int runs = 0, clicks = 0;
    QObject::connect(&run, &QAction::triggered, [&] { ++runs; });
    TExtGridButton* c = buttons[2];
    c->SetAction(&run);
    // With no OnClick set, a click triggers the action once.
    click(c);
    EXPECT_EQ(runs, 1);
    // Once OnClick is set, the click runs it instead, and the action's count stays at 1.
    c->OnClick = [&] { ++clicks; };
    click(c);
    EXPECT_EQ(runs, 1) << "OnClick takes the action's place";
    EXPECT_EQ(clicks, 1);
}

// Each mouse event reports button, keys and place before the button's own handling, so a
// release is told before the click it makes; a disabled button reports nothing.
TEST_F(ButtonPanel, MouseEventsComeBeforeTheButtonsOwnHandling)
{
    TExtGridButton* b = buttons[0];
    std::vector<std::string> seen;
    // Formats a mouse report as a button letter (L, R, or M for anything else), "+shift" and
    // "+double" where those flags are set, then the local position.
    const auto name = [](TMouseButton button, TShiftState shift, int x, int y) {
        std::string s = button == mbLeft ? "L" : button == mbRight ? "R" : "M";
        s += shift.testFlag(ssShift) ? "+shift" : "";
        s += shift.testFlag(ssDouble) ? "+double" : "";
        return s + "@" + std::to_string(x) + "," + std::to_string(y);
    };
    b->OnMouseDown = [&](TMouseButton button, TShiftState shift, int x, int y) {
        seen.push_back("down " + name(button, shift, x, y));
    };
    b->OnMouseUp = [&](TMouseButton button, TShiftState shift, int x, int y) {
        seen.push_back("up " + name(button, shift, x, y));
    };
    b->OnMouseMove = [&](TShiftState shift, int x, int y) {
        seen.push_back("move" + std::string(shift.testFlag(ssLeft) ? " held" : "") + "@"
                       + std::to_string(x) + "," + std::to_string(y));
    };
    b->OnClick = [&] { seen.push_back("click"); };
    // Shift held on the press appears as +shift on the down report.
    QTest::mousePress(b, Qt::LeftButton, Qt::ShiftModifier, {3, 4});
    // The move with the left button held is reported with ssLeft, shown as "held".
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 7), b->mapToGlobal(QPointF(6, 7)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &move);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, {6, 7});
    // A right click gives down and up reports, but no click.
    QTest::mouseClick(b, Qt::RightButton, Qt::NoModifier, {2, 2});
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A double-click event is reported as a left down carrying ssDouble, and it makes no click of
    // its own.
    QApplication::sendEvent(b, &twice);
    const std::vector<std::string> expected = {"down L+shift@3,4", "move held@6,7",
                                               "up L@6,7",         "click",
                                               "down R@2,2",       "up R@2,2",
                                               "down L+double@5,5"};
    EXPECT_EQ(seen, expected);

    seen.clear();
    // Once disabled, a full click produces no report of any kind.
    b->setEnabled(false);
    click(b);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ButtonPanel, ADisabledButtonIgnoresTheMouseAndShowsItsState)
{
    TExtGridButton* b = buttons[0];
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    // Disabling alone moves the state to bsDisabled. The click is then ignored, and enabling
    // returns the state to bsUp.
    b->setEnabled(false);
    EXPECT_EQ(b->State(), bsDisabled);
    click(b);
    EXPECT_EQ(clicks, 0);
    b->setEnabled(true);
    EXPECT_EQ(b->State(), bsUp);
}

}  // namespace
}  // namespace zfw
