// Header painting: the layout of image, caption and sort arrow in a cell, the composition of
// fixed and scrolling columns, the background right of the columns, both owner-draw schemes,
// and captions that are huge or blank.

#include "HeaderFixture.h"
#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include "tree/LazyTreesImages.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zfw::test {
namespace {

QImage disc()
{
    // Fills a 16x16 image with opaque red, the size of every image list built below, so a pixel
    // sampled at an image rectangle's centre can be compared with pure red.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}

// A tree painted with frames, not through the style.
void plainLook(HeaderFixture& f)
{
    // Takes only toThemeAware out of the current paint options and keeps the rest, so the tests
    // that check exact pixels see the frame painting rather than the style's.
    f.tree->SetPaintOptions(f.tree->options().PaintOptions - TLTPaintOptions{toThemeAware});
}

// Layout

struct LayoutResult {
    // Top-left of the image as LayoutHeaderCell places it; the checks compare only its x against
    // other parts.
    QPoint glyph;
    QPoint sort;
    TRect text;
    // The cell reduced by its 2-pixel frame, passed in as the room to lay out in; column 1 at
    // 100..200 gives 102..198.
    TRect client;
    QString caption;  // as laid out, with the line breaks of a wrapped caption
};

// One layout case: the column, its alignment and caption, whether an image and a sort arrow are
// asked for, and a check of the result; bidi and wrap default to left to right and unwrapped.
struct LayoutCase {
    const char* name;
    TColumnIndex column;
    TAlignment alignment;
    const char* text;
    bool image;
    bool sort;
    // Takes the whole result so a case can place parts relative to each other or to client instead
    // of fixed numbers.
    std::function<void(const LayoutResult&)> check;
    TBiDiMode bidi = bdLeftToRight;
    bool wrap = false;
};

// In the checks, 4 is the cell margin, 3 the gap between parts and 16 the image and arrow size; in
// MainColumnImageIsNotShifted column 0 starts at 0, so its image sits at 2 + 4 = 6 with no 2-pixel
// shift.
const LayoutCase kLayoutCases[] = {
    {"ImageCaptionArrowSpacedByMarginAndSpacing", 1, taLeftJustify, "Beta", true, true,
     [](const LayoutResult& r) {
         // Cell left 100: 2 of frame plus margin 4, less the image's 2-pixel shift.
         EXPECT_EQ(r.glyph.x(), 104);
         // The caption 3 after the image's unshifted right edge, the arrow 3 after it.
         EXPECT_EQ(r.text.Left, 106 + 16 + 3);
         // With the default text flags the parts run left to right: image, caption, then the arrow
         // 3 past the caption's right edge.
         EXPECT_EQ(r.sort.x(), r.text.Right + 3);
     }},
    {"LongCaptionLeavesTheArrowInsideTheMargin", 1, taLeftJustify,
     "A caption far wider than its column", true, true,
     [](const LayoutResult& r) {
         // A caption too wide for the cell is cut rather than pushing the arrow out: the arrow
         // ends at the margin (starts at client.Right - 4 - 16), the caption stops 3 before it,
         // and the image keeps its place at 104.
         EXPECT_EQ(r.sort.x(), r.client.Right - 4 - 16);
         EXPECT_EQ(r.text.Right, r.sort.x() - 3);
         EXPECT_EQ(r.glyph.x(), 104);
     }},
    {"MainColumnImageIsNotShifted", 0, taLeftJustify, "Alpha", true, false,
     [](const LayoutResult& r) { EXPECT_EQ(r.glyph.x(), 2 + 4); }},
    {"RightAlignedArrowAtTheMarginCaptionBeforeIt", 1, taRightJustify, "Beta", false, true,
     [](const LayoutResult& r) {
         // Without an image the right-aligned arrow still ends at the margin, and the caption is
         // placed directly before it.
         EXPECT_EQ(r.sort.x(), r.client.Right - 4 - 16);
         EXPECT_EQ(r.text.Right, r.sort.x() - 3);
     }},
    {"CentredCaptionWithArrowIsNotCut", 1, taCenter, "Beta", false, true,
     [](const LayoutResult& r) {
         // Centring leaves slack, so only bounds are checked: the caption rectangle is at least as
         // wide as "Beta" measured with the application font, and the arrow lies right of it and
         // inside the margin.
         const QFontMetrics metrics(QApplication::font());
         EXPECT_GE(r.text.Width(), metrics.horizontalAdvance(QStringLiteral("Beta")));
         EXPECT_GE(r.sort.x(), r.text.Right);
         EXPECT_LE(r.sort.x() + 16, r.client.Right - 4);
     }},
    // Right to left the arrow stands before the image and the caption, inside the margin.
    {"RightToLeftCentredArrowStaysInsideTheCell", 1, taCenter, "Beta", true, true,
     [](const LayoutResult& r) {
         // The order is reversed: arrow, image, caption, each 3 apart; glyph.x() + 2 undoes the
         // image's 2-pixel shift. Inequalities allow for the slack that centring leaves.
         EXPECT_GE(r.sort.x(), r.client.Left + 4);
         EXPECT_LE(r.sort.x() + 16 + 3, r.glyph.x() + 2);
         EXPECT_LE(r.glyph.x() + 2 + 16 + 3, r.text.Left);
         EXPECT_LE(r.text.Right, r.client.Right - 4);
     },
     bdRightToLeft},
    // Wrapped first to the whole cell, the caption is wrapped again to the room the arrow
    // leaves it.
    {"WrappedCaptionFitsBesideTheArrow", 1, taLeftJustify,
     "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta", false, true,
     [](const LayoutResult& r) {
         const QFontMetrics metrics(QApplication::font());
         // More than two lines shows the caption did wrap, and each line fitting the text width
         // shows it was wrapped again to the room beside the arrow and not just to the whole cell.
         EXPECT_EQ(r.text.Right, r.sort.x() - 3);
         const QStringList lines = r.caption.split(QLatin1Char('\n'));
         EXPECT_GT(lines.size(), 2);
         for (const QString& line : lines)
             EXPECT_LE(metrics.horizontalAdvance(line), r.text.Width()) << qPrintable(line);
     },
     bdLeftToRight, true},
};

// Runs PlacesImageCaptionAndArrow once for each entry of kLayoutCases.
class HeaderCellLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HeaderCellLayout, PlacesImageCaptionAndArrow)
{
    const LayoutCase& c = GetParam();
    HeaderFixture f;
    // One red disc at index 0, so image index 0 is valid whenever a case asks for an image.
    TImageList images(16, 16);
    images.Add(disc());
    f.header.SetImages(&images);
    TLazyTreeColumn& column = f.col(c.column);
    column.SetText(QString::fromLatin1(c.text));
    column.SetAlignment(c.alignment);
    // -1 gives the column no image.
    column.SetImageIndex(c.image ? 0 : -1);
    column.SetBiDiMode(c.bidi);
    if (c.wrap)
        column.SetOptions(column.Options() + TLTColumnOptions{coWrapCaption});
    int left = 0;
    int right = 0;
    // The column's left and right edges with no scrolling applied, which is the frame the case
    // numbers assume.
    column.GetUnscrolledBounds(left, right);
    LayoutResult r;
    // Inset by 2 on every side for the frame, the same inset the expected positions start from.
    r.client = TRect{left, 0, right, f.header.Height()}.inflated(-2, -2);
    QSize sortSize;
    // Fills glyph, sort, sortSize and text from the client rectangle and the two flags; the final
    // argument is the text flags, always AlignLeft plus TextForceRightToLeft for any direction
    // other than left to right.
    column.LayoutHeaderCell(QFontMetrics(f.header.Font()), r.client, c.image, c.sort, r.glyph,
                            r.sort, sortSize, r.text,
                            int(Qt::AlignLeft)
                                | (c.bidi != bdLeftToRight ? int(Qt::TextForceRightToLeft) : 0));
    // A requested arrow is 16x16; with no arrow its size is zero in both directions.
    EXPECT_EQ(sortSize, c.sort ? QSize(16, 16) : QSize(0, 0));
    // Read after the layout, because a wrapped caption gets its line breaks there.
    r.caption = column.CaptionText();
    c.check(r);
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderCellLayout, ::testing::ValuesIn(kLayoutCases), CaseName());

// Composition

QImage paintBand(HeaderFixture& f, int hOffset)
{
    // Filled with magenta first so any pixel PaintHeader leaves untouched shows up as magenta.
    QImage image(f.band().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // hOffset shifts the scrolling columns; the test below shows -60 moves them 60 pixels left.
    f.columns.PaintHeader(painter, image.rect(), hOffset);
    return image;
}

// Compares the pixel columns from..to-1 over the full height and stops at the first difference;
// both images must be at least `to` wide and a's height tall.
bool sameColumns(const QImage& a, const QImage& b, int from, int to)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = from; x < to; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

TEST(TreeHeaderPaint, TheFixedColumnStaysWhileTheOthersScrollUnderIt)
{
    // Four columns 100 wide in a 300-wide band, as the pixel positions below assume.
    HeaderFixture f(4, 100, 300);
    plainLook(f);
    f.col(0).SetOptions(f.col(0).Options() + TLTColumnOptions{coFixed});
    const QImage still = paintBand(f, 0);
    const QImage scrolled = paintBand(f, -60);
    // Column 0 is fixed, so 0..100 match despite the offset, while 100..200 scroll and differ; the
    // loop below stops at 240 so x + 60 stays inside the 300-wide band.
    EXPECT_TRUE(sameColumns(still, scrolled, 0, 100));
    EXPECT_FALSE(sameColumns(still, scrolled, 100, 200));
    // The scrolled part equals the unscrolled one taken 60 pixels further right.
    for (int y = 0; y < still.height(); ++y)
        for (int x = 100; x < 240; ++x)
            ASSERT_EQ(scrolled.pixel(x, y), still.pixel(x + 60, y)) << x << "," << y;
}

// Right to left the columns hang from the band's far edge; a fixed cell stands over its
// column there like any other, so without scrolling fixing a column changes nothing.
TEST(TreeHeaderPaint, RightToLeftAFixedCellShowsOverItsColumn)
{
    HeaderFixture f(3, 100, 400);
    plainLook(f);
    f.tree->setLayoutDirection(Qt::RightToLeft);
    // Lets the change of layout direction reach the header before rendering.
    QApplication::processEvents();
    const QImage scrolling = f.render();
    f.col(0).SetOptions(f.col(0).Options() + TLTColumnOptions{coFixed});
    const QImage fixed = f.render();
    // The first cell's frame at 100..200, the background left of it.
    ASSERT_NE(scrolling.pixel(150, 0), scrolling.pixel(50, 0));
    // Compared over the whole width, so fixing the column must move no pixel anywhere in the band.
    EXPECT_TRUE(sameColumns(scrolling, fixed, 0, scrolling.width()));
}

TEST(TreeHeaderPaint, RightOfTheLastColumnShowsTheHeaderBackground)
{
    // Three columns cover 0..300 of a 400-wide band; x 350 lies past the last column and x 250
    // inside the third.
    HeaderFixture f(3, 100, 400);
    plainLook(f);
    f.header.SetBackground(TColor(0x0000FF00));
    const QImage picture = f.render();
    EXPECT_EQ(picture.pixelColor(350, 9), QColor(0, 255, 0));
    EXPECT_NE(picture.pixelColor(250, 9), QColor(0, 255, 0));
}

TEST(TreeHeaderPaint, TheImageOfADisabledColumnIsGreyed)
{
    HeaderFixture f;
    plainLook(f);
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoShowImages});
    TImageList images(16, 16);
    images.Add(disc());
    f.header.SetImages(&images);
    f.col(0).SetImageIndex(0);
    f.col(1).SetImageIndex(0);
    // Removing coEnabled disables column 1 only; column 0 keeps the same image and serves as the
    // undimmed reference.
    f.col(1).SetOptions(f.col(1).Options() - TLTColumnOptions{coEnabled});
    const QImage picture = f.render();
    // Without images both centre samples would be meaningless, so the test stops here.
    ASSERT_TRUE(f.col(0).HasImage() && f.col(1).HasImage());
    EXPECT_EQ(picture.pixelColor(f.col(0).ImageRect().center()), QColor(Qt::red));
    // Pure red greyed: (255 * 11) / 32 in every channel, not a paler red.
    EXPECT_EQ(picture.pixelColor(f.col(1).ImageRect().center()), QColor(87, 87, 87));
}

// A picture added to the header's image list, or an overlay set, repaints the header; a list
// the header no longer uses does not.
TEST(TreeHeaderPaint, AChangeOfTheImageListRepaintsTheHeader)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoShowImages});
    TImageList images(16, 16);
    TImageList other(16, 16);
    f.header.SetImages(&images);
    f.col(0).SetImageIndex(0);
    // Flushes the repaint from the setup before the probe is installed, so only painting caused by
    // the list changes is counted.
    QApplication::processEvents();
    PaintRegions probe;
    f.band().installEventFilter(&probe);
    images.Add(disc());
    QApplication::processEvents();
    EXPECT_FALSE(probe.painted.isEmpty());

    // Cleared between steps so each expectation sees only the painting caused by its own change.
    probe.painted = QRegion();
    images.SetOverlayImage(0, 1);
    QApplication::processEvents();
    EXPECT_FALSE(probe.painted.isEmpty());

    f.header.SetImages(&other);
    // The switch to other repaints too; processing it before clearing keeps that paint out of the
    // final check.
    QApplication::processEvents();
    probe.painted = QRegion();
    images.Add(disc());
    QApplication::processEvents();
    // images is no longer the header's list, so adding to it must cause no paint.
    EXPECT_TRUE(probe.painted.isEmpty());
    f.band().removeEventFilter(&probe);
}

// The sections are drawn with the tree's style; a new style must not leave the old look.
TEST(TreeHeaderPaint, AStyleChangeOfTheTreeRepaintsTheHeader)
{
    HeaderFixture f;
    QApplication::processEvents();
    PaintRegions probe;
    f.band().installEventFilter(&probe);
    // The unique_ptr owns the style; QWidget::setStyle does not take ownership.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(style, nullptr);
    f.tree->setStyle(style.get());
    QApplication::processEvents();
    EXPECT_FALSE(probe.painted.isEmpty());
    f.band().removeEventFilter(&probe);
    // Restores the default style before the unique_ptr destroys the Fusion style at scope end, so
    // the tree keeps no pointer to a destroyed style.
    f.tree->setStyle(nullptr);
}

// Switching the tree's themes off or on changes how the sections are drawn: the header is drawn
// anew at once, in both directions.
TEST(TreeHeaderPaint, SwitchingThemesRepaintsTheHeader)
{
    HeaderFixture f;
    QApplication::processEvents();
    PaintRegions probe;
    f.band().installEventFilter(&probe);
    // Off first, then on; the current options are read each round so only toThemeAware changes.
    for (const bool themeAware : {false, true}) {
        probe.painted = QRegion();
        const TLTPaintOptions paint = f.tree->options().PaintOptions;
        f.tree->SetPaintOptions(themeAware ? paint + TLTPaintOptions{toThemeAware}
                                           : paint - TLTPaintOptions{toThemeAware});
        QApplication::processEvents();
        EXPECT_FALSE(probe.painted.isEmpty()) << "theme aware " << themeAware;
    }
    f.band().removeEventFilter(&probe);
}

TEST(TreeHeaderPaint, WholeCellOwnerDrawPaintsOnlyOwnerDrawnColumns)
{
    HeaderFixture f;
    // Whole-cell owner draw needs both hoOwnerDraw on the header and vsOwnerDraw on the column;
    // column 1 alone has the second.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoOwnerDraw});
    f.col(1).SetStyle(vsOwnerDraw);
    std::vector<TColumnIndex> drawn;
    f.tree->OnHeaderDraw = [&](TLTHeader&, QPainter& canvas, TLazyTreeColumn& column,
                               const TRect& r, bool, bool, TLTDropMarkMode) {
        drawn.push_back(column.Index());
        // Blue fill marks which cell the handler painted, checked by pixel below.
        canvas.fillRect(r.toQRect(), Qt::blue);
    };
    const QImage picture = f.render();
    EXPECT_EQ(drawn, std::vector<TColumnIndex>{1});
    // x 150 lies in column 1, drawn by the handler; x 50 lies in column 0, drawn normally.
    EXPECT_EQ(picture.pixelColor(150, 9), QColor(Qt::blue));
    EXPECT_NE(picture.pixelColor(50, 9), QColor(Qt::blue));
}

TEST(TreeHeaderPaint, AdvancedOwnerDrawGetsItsPartsAndAPressedCellMovesThemByOne)
{
    HeaderFixture f;
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoOwnerDraw});
    f.header.SetSortColumn(1);
    // Only column 1 asks for parts; other cells leave elements as passed in, so the test expects a
    // single advanced call.
    f.tree->OnHeaderDrawQueryElements = [](TLTHeader&, THeaderPaintInfo& info,
                                           THeaderPaintElements& elements) {
        if (info.Column && info.Column->Index() == 1)
            elements = {hpeText, hpeSortGlyph};
    };
    std::vector<THeaderPaintInfo> calls;
    std::vector<THeaderPaintElements> asked;
    f.tree->OnAdvancedHeaderDraw = [&](TLTHeader&, THeaderPaintInfo& info,
                                       THeaderPaintElements elements) {
        // info is copied, so the unpressed rectangles kept in `up` are not changed by the second
        // render.
        calls.push_back(info);
        asked.push_back(elements);
    };
    f.render();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(asked[0], (THeaderPaintElements{hpeText, hpeSortGlyph}));
    EXPECT_TRUE(calls[0].ShowSortGlyph);
    const THeaderPaintInfo up = calls[0];

    calls.clear();
    // Marks column 1 as pressed; its text rectangle and sort glyph must then be the unpressed ones
    // moved by (1, 1).
    f.columns.FDownIndex = 1;
    f.render();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsDownIndex);
    EXPECT_EQ(calls[0].TextRectangle, up.TextRectangle.offset(1, 1));
    EXPECT_EQ(calls[0].SortGlyphPos, up.SortGlyphPos + QPoint(1, 1));
}

// The drop mark sits inside the target cell's frame on the side the column will land, centred
// vertically, and never on the column being dragged.
TEST(TreeHeaderPaint, DropMarkOnTheLandingSideOfTheTarget)
{
    HeaderFixture f;
    plainLook(f);
    // With height 30 the cell is 2..28 inside its frame, which places the mark vertically.
    f.header.SetHeight(30);
    // An empty caption leaves only the mark in the cell that could take the highlight colour.
    f.col(1).SetText(QString());
    f.col(1).SetOptions(f.col(1).Options() + TLTColumnOptions{coShowDropMark});
    const QRgb mark = f.tree->palette().color(QPalette::Highlight).rgb();
    // Column 0 is dragged onto column 1 and lands before it, so the mark belongs on column 1's
    // left side.
    f.columns.FDragIndex = 0;
    f.columns.FDropTarget = 1;
    f.columns.FDropBefore = true;
    const QImage before = f.render();
    // Cell 100..200 shrunk by 2; the 16-pixel mark from y (2 + 28 - 16) / 2 = 7.
    EXPECT_EQ(before.pixel(102, 7), mark);
    // The mark spans y 7 to 22 (7 + 16 - 1); rows 6 and 23 lie just outside it.
    EXPECT_EQ(before.pixel(102, 22), mark);
    EXPECT_NE(before.pixel(102, 6), mark);
    EXPECT_NE(before.pixel(102, 23), mark);
    // Right side of the cell, x 197 being the last pixel inside the 198 frame edge; no mark there
    // while landing before.
    EXPECT_NE(before.pixel(197, 10), mark);
    f.columns.FDropBefore = false;
    const QImage after = f.render();
    EXPECT_EQ(after.pixel(197, 10), mark);
    EXPECT_NE(after.pixel(102, 10), mark);
    f.columns.FDragIndex = 1;
    // Once the target is also the dragged column, no mark is drawn.
    EXPECT_NE(f.render().pixel(197, 10), mark);
}

struct RightBorderCase {
    const char* name;
    TLTHeaderStyle style;
    bool autoResize;
    TBevelKind bevel;
    // The ShowRightBorder value every advanced draw call is expected to report.
    bool rightBorder;
};

// Only flat buttons with hoAutoResize and a tile bevel drop the border; each other case changes
// one of those conditions.
const RightBorderCase kRightBorderCases[] = {
    {"BevelStandsInForTheFilledWidth", hsFlatButtons, true, bkTile, false},
    {"ThickButtonsKeepTheirBorder", hsThickButtons, true, bkTile, true},
    {"WithoutAutoResize", hsPlates, false, bkFlat, true},
    {"WithoutBevel", hsFlatButtons, true, bkNone, true},
};

class HeaderRightBorder : public ::testing::TestWithParam<RightBorderCase> {};

TEST_P(HeaderRightBorder, OfTheLastCellFollowsTheTreesBevel)
{
    const RightBorderCase& c = GetParam();
    HeaderFixture f(2, 100, 300);
    f.header.SetStyle(c.style);
    f.tree->SetBevelKind(c.bevel);
    // hoOwnerDraw is always set so OnAdvancedHeaderDraw runs; hoAutoResize only where the case
    // asks for it.
    TLTHeaderOptions options = f.header.Options() + TLTHeaderOptions{hoOwnerDraw};
    if (c.autoResize)
        options.include(hoAutoResize);
    f.header.SetOptions(options);
    f.tree->OnHeaderDrawQueryElements = [](TLTHeader&, THeaderPaintInfo& info,
                                           THeaderPaintElements& elements) {
        // Cells without a column leave elements unchanged.
        if (info.Column)
            elements = {hpeText};
    };
    std::vector<bool> seen;
    f.tree->OnAdvancedHeaderDraw = [&](TLTHeader&, THeaderPaintInfo& info, THeaderPaintElements) {
        seen.push_back(info.ShowRightBorder);
    };
    f.render();
    // Guards against the loop below passing with no calls at all.
    ASSERT_FALSE(seen.empty());
    for (bool shown : seen)
        EXPECT_EQ(shown, c.rightBorder);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeaderRightBorder, ::testing::ValuesIn(kRightBorderCases),
                         CaseName());

struct HotCase {
    const char* name;
    TLTHeaderStyle style;
    bool hotFrame;
};

const HotCase kHotCases[] = {
    {"PlatesGetTheHotFrame", hsPlates, true},
    {"ThickButtonsOnlyRecolourTheCaption", hsThickButtons, false},
    {"FlatButtonsOnlyRecolourTheCaption", hsFlatButtons, false},
};

class HeaderHotCell : public ::testing::TestWithParam<HotCase> {};

TEST_P(HeaderHotCell, FrameAndCaptionOfTheHoveredCell)
{
    const HotCase& c = GetParam();
    HeaderFixture f;
    plainLook(f);
    f.header.SetStyle(c.style);
    // Hover changes the look only with hoHotTrack set.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHotTrack});
    const QImage normal = f.render();
    // Column 1, at 100..200, becomes the hovered cell.
    f.columns.FHoverIndex = 1;
    const QImage hot = f.render();
    bool frameDiffers = false;
    // Frame pixels checked: the top and bottom rows across the cell and its left edge at x 100.
    for (int x = 100; x < 200; ++x)
        frameDiffers = frameDiffers || normal.pixel(x, 0) != hot.pixel(x, 0)
                       || normal.pixel(x, f.header.Height() - 1)
                              != hot.pixel(x, f.header.Height() - 1);
    for (int y = 0; y < f.header.Height(); ++y)
        frameDiffers = frameDiffers || normal.pixel(100, y) != hot.pixel(100, y);
    EXPECT_EQ(frameDiffers, c.hotFrame);
    // The caption takes the hot colour in every style.
    EXPECT_FALSE(sameColumns(normal, hot, 104, 196));
    EXPECT_TRUE(sameColumns(normal, hot, 0, 100));
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderHotCell, ::testing::ValuesIn(kHotCases), CaseName());

// Bad captions

struct CaptionCase {
    const char* name;
    QString text;
    bool wrap;
};

// Each long case is about 100000 characters; "ab " repeated 33333 times gives 99999, with a break
// chance every three characters.
const CaptionCase kCaptionCases[] = {
    {"HundredThousandCharacters", QString(100000, QLatin1Char('W')), false},
    {"HundredThousandCharactersWrapped", QString(100000, QLatin1Char('W')), true},
    {"HundredThousandWordsWrapped", QStringLiteral("ab ").repeated(33333), true},
    {"OnlyBlanks", QStringLiteral("        "), false},
    {"OnlyBlanksWrapped", QStringLiteral("        "), true},
};

class HeaderBadCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(HeaderBadCaption, IsShownOrCutWithinItsCell)
{
    const CaptionCase& c = GetParam();
    HeaderFixture f;
    TLazyTreeColumn& column = f.col(1);
    if (c.wrap)
        column.SetOptions(column.Options() + TLTColumnOptions{coWrapCaption});
    column.SetText(c.text);
    // The picture with the bad caption, compared with a blank-caption picture at the end.
    const QImage before = f.render();
    const QFontMetrics metrics(f.header.Font());
    if (c.wrap) {
        // Wrapping must break the caption so no line is wider than the column, even with no spaces
        // to break at.
        for (const QString& line : column.CaptionText().split(QLatin1Char('\n')))
            ASSERT_LE(metrics.horizontalAdvance(line), column.Width()) << qPrintable(line);
    }
    // Drawn on its own into the column's room: a caption that does not fit ends in "...".
    QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(f.header.Font());
    // 96 wide, the 100-pixel column less 2 of frame on each side.
    const TRect bounds{0, 0, 96, 20};
    const QString shown = f.columns.DrawHeaderCaption(painter, c.text, bounds, true, false, 0,
                                                      false);
    // Whatever DrawHeaderCaption returns must fit the bounds; a caption wider than the bounds must
    // end in "...", and one that fits must come back unchanged.
    EXPECT_LE(metrics.horizontalAdvance(shown), bounds.Width());
    if (metrics.horizontalAdvance(c.text) > bounds.Width())
        EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << qPrintable(shown.left(20));
    else
        EXPECT_EQ(shown, c.text);
    // The neighbouring cells are untouched by the caption.
    const QImage plain = [&] {
        // Clearing the caption and rendering again gives the reference for the neighbouring cells.
        column.SetText(QString());
        return f.render();
    }();
    // Columns 0 (0..100) and 2 (200..300) must match, so the caption drew nothing outside column
    // 1.
    EXPECT_TRUE(sameColumns(before, plain, 0, 100));
    EXPECT_TRUE(sameColumns(before, plain, 200, 300));
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderBadCaption, ::testing::ValuesIn(kCaptionCases), CaseName());

}  // namespace
}  // namespace zfw::test
