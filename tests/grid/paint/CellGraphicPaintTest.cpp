// The graphic kinds as drawn: recorded drawing calls for a row of kinds (progress bars at
// several values and an empty range, the pie, the value bar, radio groups and buttons in each
// look, ratings) and pixel probes of the same kinds in a grid rendered offscreen.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CellGraphicPaint.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/GridRadioPaint.h"
#include "grid/paint/ImageList.h"

#include "support/CaseName.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zfw {
namespace {

using test::CaseName;

// Progress with text

struct ProgressCase {
    const char* name;
    QString format;
    double position;
    int minimum;
    int maximum;
    QString text;
    int percent;
};

const ProgressCase kProgress[] = {
    {"Zero", {}, 0, 0, 100, QStringLiteral("0%"), 0},
    {"Half", {}, 50, 0, 100, QStringLiteral("50%"), 50},
    {"Full", {}, 100, 0, 100, QStringLiteral("100%"), 100},
    {"Over", {}, 150, 0, 100, QStringLiteral("150%"), 100},
    {"Under", {}, -5, 0, 100, QStringLiteral("-5%"), 0},
    {"FormattedRange", QStringLiteral("%d kB"), 50, 0, 200, QStringLiteral("50 kB"), 25},
    {"RealFormat", QStringLiteral("%.1f V"), 2.34, 0, 10, QStringLiteral("2.3 V"), 23},
    // An empty range used to divide by zero: 0 % and the text.
    {"EmptyRange", QStringLiteral("%d"), 7, 5, 5, QStringLiteral("7"), 0},
    // A format reading a string or a second value is not applied; its text shows as written.
    {"StringFormatRefused", QStringLiteral("%s"), 7, 0, 10, QStringLiteral("%s"), 70},
    {"TwoValuesRefused", QStringLiteral("%d %d"), 7, 0, 10, QStringLiteral("%d %d"), 70},
};

class ProgressTexts : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTexts, TextAndPercent)
{
    const ProgressCase& c = GetParam();
    const ProgressText t = progressText(c.format, c.position, c.minimum, c.maximum);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTexts, ::testing::ValuesIn(kProgress), CaseName());

// The completed part ends where the percent says; the text is drawn once in each part.
struct BarCase {
    const char* name;
    double position;
    int minimum;
    int maximum;
    int completedWidth;  // -1: no completed part
    bool restDrawn;
};

const BarCase kBars[] = {
    {"Zero", 0, 0, 100, -1, true},
    {"Half", 50, 0, 100, 50, true},
    {"Full", 100, 0, 100, 100, false},
    {"MinEqualsMax", 3, 3, 3, -1, true},
};

class ProgressBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBars, Golden)
{
    const BarCase& c = GetParam();
    RecordingCanvas canvas;
    ProgressWithText p;
    p.completed = clBlue;
    p.uncompleted = clWhite;
    p.format = c.minimum == c.maximum ? QStringLiteral("%d") : QString();
    p.minimum = c.minimum;
    p.maximum = c.maximum;
    DrawProgressWithText(canvas, {0, 0, 100, 20}, p, c.position);
    const auto fills = canvas.opsOfKind(CanvasOp::Fill);
    const auto texts = canvas.opsOfKind(CanvasOp::Text);
    int completed = -1;
    bool rest = false;
    for (const CanvasOp& f : fills) {
        if (f.color == clBlue)
            completed = f.rect.Width();
        if (f.color == clWhite)
            rest = true;
    }
    EXPECT_EQ(completed, c.completedWidth);
    EXPECT_EQ(rest, c.restDrawn);
    ASSERT_FALSE(texts.empty()) << "the text is drawn at every value";
    for (const CanvasOp& t : texts)
        EXPECT_EQ(t.rect, (TRect{0, 0, 100, 20})) << "both halves draw the text at one place";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBars, ::testing::ValuesIn(kBars), CaseName());

TEST(ProgressCell, StackedFullBarReachesTheEndExactly)
{
    RecordingCanvas canvas;
    ProgressLook look;
    look.stacked = true;
    look.gradient = false;
    look.showPercentage = false;
    DrawProgressCell(canvas, {0, 0, 102, 12}, 100, look);
    const auto fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_EQ(fills.size(), 4u) << "background and three levels";
    EXPECT_EQ(fills[1].color, look.level[0]);
    EXPECT_EQ(fills[3].color, look.level[2]);
    EXPECT_EQ(fills[3].rect.Right, 101);
    EXPECT_EQ(fills[1].rect.Left, 1);
}

TEST(ProgressCell, ZeroPercentDrawsOnlyBackgroundAndBorder)
{
    RecordingCanvas canvas;
    ProgressLook look;
    look.showBorder = true;
    look.showPercentage = false;
    DrawProgressCell(canvas, {0, 0, 50, 12}, 0, look);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Fill).size(), 1u);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Frame).size(), 2u);
}

TEST(ProgressCell, LevelColourFollowsThePercent)
{
    ProgressLook look;
    look.gradient = false;
    look.showPercentage = false;
    for (const auto& [percent, level] : {std::pair{50, 0}, {75, 1}, {95, 2}, {100, 3}}) {
        RecordingCanvas canvas;
        DrawProgressCell(canvas, {0, 0, 50, 12}, percent, look);
        const auto fills = canvas.opsOfKind(CanvasOp::Fill);
        ASSERT_EQ(fills.size(), 2u) << percent;
        EXPECT_EQ(fills[1].color, look.level[level]) << percent;
    }
}

// Without smooth completion the bar is blocks of 7 pixels with gaps of 2, 2 pixels inside the
// cell and 2 in from its sides; a last piece of 2 pixels or less is left out.
TEST(ProgressCell, BlocksOfSevenWithGapsStayTwoPixelsInside)
{
    ProgressLook look;
    look.gradient = false;
    look.smooth = false;
    look.showPercentage = false;
    RecordingCanvas canvas;
    // Length 100: 40 % is 40 pixels, blocks from 1 (2 inside the cell) every 9: the fifth
    // block would be 37..40, 3 pixels long, and is drawn.
    DrawProgressCell(canvas, {0, 0, 102, 12}, 40, look);
    auto fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[1].rect, (TRect{2, 2, 9, 10}));
    EXPECT_EQ(fills[2].rect.Left, 11);
    EXPECT_EQ(fills[5].rect, (TRect{38, 2, 41, 10}));
    // 38 %: the last piece would be 37..38, too short.
    RecordingCanvas shorter;
    DrawProgressCell(shorter, {0, 0, 102, 12}, 38, look);
    EXPECT_EQ(shorter.opsOfKind(CanvasOp::Fill).size(), 5u);
}

// The percentage is written over the bar: a text background the canvas still holds from
// earlier text must not box it out, in either kind of bar.
TEST(ProgressText, WrittenOverTheBarOnAClearBackground)
{
    const auto textBackgrounds = [](const std::function<void(ICanvas&)>& draw) {
        RecordingCanvas canvas;
        canvas.setTextBackground(clYellow);
        draw(canvas);
        std::vector<TColor> backs;
        for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Text))
            backs.push_back(op.color2);
        return backs;
    };
    const auto cell = textBackgrounds([](ICanvas& c) {
        DrawProgressCell(c, {0, 0, 102, 12}, 40, ProgressLook());
    });
    EXPECT_EQ(cell, std::vector<TColor>{clNone});
    const auto withText = textBackgrounds([](ICanvas& c) {
        DrawProgressWithText(c, {0, 0, 102, 12}, ProgressWithText(), 40);
    });
    EXPECT_EQ(withText, (std::vector<TColor>{clNone, clNone})) << "completed and rest";
}

// Pie and value bar

TEST(PieProgress, SliceClockwiseFromTwelve)
{
    for (const auto& [percent, span] : {std::pair{0, 0}, {25, -90}, {50, -180}, {100, -360}}) {
        RecordingCanvas canvas;
        DrawPieProgress(canvas, {0, 0, 20, 20}, clGreen, percent);
        const auto pies = canvas.opsOfKind(CanvasOp::Pie);
        if (span == 0) {
            EXPECT_TRUE(pies.empty());
            continue;
        }
        ASSERT_EQ(pies.size(), 1u) << percent;
        EXPECT_EQ(pies[0].x1, 90);
        EXPECT_EQ(pies[0].x2, span);
        EXPECT_EQ(pies[0].color, clGreen);
    }
}

TEST(ValueBar, FromTheMiddleBySign)
{
    RecordingCanvas canvas;
    DrawValueBar(canvas, {0, 0, 104, 20}, 50, clGreen, clRed, 100);
    DrawValueBar(canvas, {0, 0, 104, 20}, -200, clGreen, clRed, 100);
    DrawValueBar(canvas, {0, 0, 104, 20}, 10, clGreen, clRed, 0);
    const auto fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_EQ(fills.size(), 2u) << "a maximum of 0 draws no bar";
    EXPECT_EQ(fills[0].rect, (TRect{52, 2, 77, 18}));
    EXPECT_EQ(fills[0].color, clGreen);
    EXPECT_EQ(fills[1].rect, (TRect{2, 2, 52, 18})) << "clamped to the maximum";
    EXPECT_EQ(fills[1].color, clRed);
}

// Showing the value leaves the texts drawn after the bar transparent, whatever background the
// canvas had for them; without it the canvas keeps its own.
TEST(ValueBar, ShownValueLetsTheBarShowThrough)
{
    for (const bool show : {false, true}) {
        RecordingCanvas canvas;
        canvas.setTextBackground(clYellow);
        DrawValueBar(canvas, {0, 0, 104, 20}, 50, clGreen, clRed, 100, show);
        canvas.text({0, 0, 104, 20}, QStringLiteral("50"), Qt::AlignCenter, clBlack);
        const auto texts = canvas.opsOfKind(CanvasOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].color2, show ? clNone : clYellow) << show;
    }
}

// Where a graphic sits in its cell

// A 100x40 cell with the default text margin: the graphics place themselves in (1,1)-(99,39).
struct PlaceCase {
    const char* name;
    TCellType kind;
    TCellHAlign hal;
    TCellVAlign val;
    TAlignment ha;      // the cell's text alignment
    TVAlignment va;     // the cell's vertical alignment (the grid's is vtaTop)
    int textWidth;      // as measured, 2 is added to it
    int width, height;  // of the graphic
    int left, top;      // expected
};

const PlaceCase kPlaces[] = {
    {"LeftTop", ctImageList, haLeft, vaTop, taLeftJustify, TVAlignment::vtaTop, 0, 16, 12, 2, 2},
    {"RightBottom", ctImageList, haRight, vaBottom, taLeftJustify, TVAlignment::vtaTop, 0, 16, 12,
     82, 26},
    {"Centred", ctImageList, haCenter, vaCenter, taLeftJustify, TVAlignment::vtaTop, 0, 16, 12, 42,
     14},
    {"CentredTooWide", ctImageList, haCenter, vaCenter, taLeftJustify, TVAlignment::vtaTop, 0, 120,
     50, 2, 2},
    {"UnderText", ctImageList, haLeft, vaUnderText, taLeftJustify, TVAlignment::vtaTop, 0, 16, 12,
     2, 27},
    {"BeforeLeftText", ctImageList, haBeforeText, vaTop, taLeftJustify, TVAlignment::vtaTop, 30, 16,
     12, 2, 2},
    {"BeforeRightText", ctImageList, haBeforeText, vaTop, taRightJustify, TVAlignment::vtaTop, 30,
     16, 12, 51, 2},
    {"BeforeCentredText", ctImageList, haBeforeText, vaTop, taCenter, TVAlignment::vtaTop, 30, 16,
     12, 26, 2},
    {"BeforeTextNeverLeftOfTheCell", ctImageList, haBeforeText, vaTop, taRightJustify,
     TVAlignment::vtaTop, 90, 16, 12, 2, 2},
    {"AfterLeftText", ctImageList, haAfterText, vaTop, taLeftJustify, TVAlignment::vtaTop, 30, 16,
     12, 33, 2},
    {"AfterRightText", ctImageList, haAfterText, vaTop, taRightJustify, TVAlignment::vtaTop, 30, 16,
     12, 82, 2},
    {"AfterCentredText", ctImageList, haAfterText, vaTop, taCenter, TVAlignment::vtaTop, 30, 16, 12,
     58, 2},
    // Boxes follow the text's alignment; a box with its text sits left of the text.
    {"BoxLeftOfRightText", ctCheckBox, haBeforeText, vaTop, taRightJustify, TVAlignment::vtaTop, 30,
     15, 15, 51, 2},
    {"DataBoxAtTheRightEdge", ctDataCheckBox, haBeforeText, vaTop, taRightJustify,
     TVAlignment::vtaTop, 30, 15, 15, 83, 2},
    {"BoxCentredWithText", ctCheckBox, haBeforeText, vaTop, taCenter, TVAlignment::vtaTop, 30, 15,
     15, 19, 2},
    {"BoxCentredAlone", ctCheckBox, haBeforeText, vaTop, taCenter, TVAlignment::vtaTop, 0, 15, 15,
     42, 2},
    // The cell's own vertical alignment, where it differs from the grid's, moves a box.
    {"BoxFollowsTheCellsBottom", ctRadioButton, haBeforeText, vaTop, taLeftJustify,
     TVAlignment::vtaBottom, 0, 15, 15, 2, 23},
    {"ImageKeepsItsOwnVertical", ctImageList, haLeft, vaTop, taLeftJustify, TVAlignment::vtaBottom,
     0, 16, 12, 2, 2},
    // A progress bar takes the whole cell, margin or not.
    {"ProgressFillsTheCell", ctProgress, haFull, vaFull, taLeftJustify, TVAlignment::vtaTop, 0, 0,
     0, 0, 0},
};

class GraphicPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(GraphicPlace, LeftAndTop)
{
    const PlaceCase& p = GetParam();
    CellGraphicState g;
    g.CellType = p.kind;
    g.CellHAlign = p.hal;
    g.CellVAlign = p.val;
    CellGraphicPaintContext c;
    c.cellRect = {0, 0, 100, 40};
    c.ha = p.ha;
    c.va = p.va;
    c.textWidth = p.textWidth;
    c.width = p.width;
    c.height = p.height;
    const TRect r = graphicRect(g, c);
    EXPECT_EQ(r.Left, p.left);
    EXPECT_EQ(r.Top, p.top);
    if (p.hal == haFull) {
        EXPECT_EQ(r.Right, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicPlace, ::testing::ValuesIn(kPlaces), CaseName());

// Button captions

struct CaptionCase {
    const char* name;
    const char* caption;
    bool cut;  // drawn shortened, ending in an ellipsis
};

const CaptionCase kCaptions[] = {
    {"FitsWhole", "Go", false},
    {"TooWideEndsInAnEllipsis", "A caption far wider than its button", true},
    // A caption of several lines wraps in the button instead.
    {"LinesWrapUncut", "A caption far wider\rthan its button", false},
};

class ButtonCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ButtonCaptions, WiderThanTheButtonEndsInAnEllipsis)
{
    const CaptionCase& p = GetParam();
    TControlLook look;
    CellGraphicState g;
    g.CellType = ctButton;
    g.CellHAlign = haLeft;
    g.CellVAlign = vaTop;
    g.CellText = QString::fromUtf8(p.caption);
    CellGraphicPaintContext c;
    c.cellRect = {0, 0, 104, 40};
    c.look = &look;
    c.width = 60;
    c.height = 30;
    c.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    RecordingCanvas canvas;
    PaintCellGraphic(canvas, g, c);
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    const QString shown = texts[0].text;
    if (!p.cut) {
        EXPECT_EQ(shown, g.CellText);
        return;
    }
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(g.CellText.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(QFontMetrics(c.font).horizontalAdvance(shown), texts[0].rect.Width());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCaptions, ::testing::ValuesIn(kCaptions), CaseName());

// Ratings and shapes

// The expand button is a 13 x 13 button in the cell's top-right corner with its chevron in
// the middle; it shows pushed while its flag says so and never looks disabled.
TEST(ExpandButton, CornerSquarePushedByItsFlagAndNeverDisabled)
{
    TControlLook look;
    for (const bool expanded : {false, true}) {
        CellGraphicState g;
        g.CellType = ctExpand;
        g.setCellVar(expanded);
        CellGraphicPaintContext c;
        c.cellRect = {0, 0, 100, 40};
        c.look = &look;
        c.enabled = false;
        RecordingCanvas canvas;
        PaintCellGraphic(canvas, g, c);
        const auto faces = canvas.opsOfKind(CanvasOp::StylePart);
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(faces[0].rect, (TRect{87, 0, 100, 13}));
        EXPECT_TRUE(faces[0].styleState.enabled);
        const auto chevron = canvas.opsOfKind(CanvasOp::Polyline);
        ASSERT_EQ(chevron.size(), 1u);
        const std::vector<QPoint> want = expanded ? std::vector<QPoint>{{90, 8}, {93, 5}, {97, 9}}
                                                  : std::vector<QPoint>{{90, 5}, {93, 8}, {97, 4}};
        EXPECT_EQ(chevron[0].points, want);

        g.CellBoolean = true;
        RecordingCanvas pushed;
        PaintCellGraphic(pushed, g, c);
        ASSERT_EQ(pushed.opsOfKind(CanvasOp::StylePart).size(), 1u);
        EXPECT_TRUE(pushed.opsOfKind(CanvasOp::StylePart)[0].styleState.down);
        ASSERT_EQ(pushed.opsOfKind(CanvasOp::Polyline).size(), 1u);
        EXPECT_EQ(pushed.opsOfKind(CanvasOp::Polyline)[0].points[0], want[0] + QPoint(1, 1));
    }
}

TEST(Rating, CutToHalfSteps)
{
    const StarFill full = StarFill::Full, half = StarFill::Half, none = StarFill::Empty;
    const std::vector<StarFill> r37 = {full, full, full, half, none};
    const std::vector<StarFill> r34 = {full, full, full, none, none};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ratingStar(3.7, i), r37[std::size_t(i)]) << i;
        EXPECT_EQ(ratingStar(3.4, i), r34[std::size_t(i)]) << i;
    }
}

TEST(Shapes, CircleUsesTheShorterSideAndUnknownShapesDrawNothing)
{
    RecordingCanvas canvas;
    DrawCellShape(canvas, 0, 0, clBlack, clRed, csCircle, 10, 20);
    DrawCellShape(canvas, 0, 0, clBlack, clRed, 19, 10, 20);
    ASSERT_EQ(canvas.ops().size(), 1u);
    EXPECT_EQ(canvas.ops()[0].rect, (TRect{0, 0, 10, 10}));
}

// Each shape in a 20 x 12 box at (10, 20): its outline or its rectangle, as stored cells
// expect them.
struct ShapeCase {
    const char* name;
    int shape;
    std::vector<QPoint> outline;  // empty: a rectangle shape
    TRect rect;
};

class ShapeOutlines : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeOutlines, InTheirBox)
{
    const ShapeCase& c = GetParam();
    RecordingCanvas canvas;
    DrawCellShape(canvas, 10, 20, clBlack, clRed, c.shape, 12, 20);
    ASSERT_FALSE(canvas.ops().empty());
    const CanvasOp& first = canvas.ops().front();
    if (c.outline.empty()) {
        EXPECT_EQ(first.rect, c.rect);
    } else {
        EXPECT_EQ(first.kind, CanvasOp::Polygon);
        EXPECT_EQ(first.points, c.outline);
    }
}

const ShapeCase kShapes[] = {
    {"Rectangle", csRectangle, {}, {11, 21, 29, 31}},
    {"SquareOnTheShorterSide", csSquare, {}, {11, 21, 21, 31}},
    {"LineVert", csLineVert, {}, {20, 20, 21, 32}},
    {"LineHorz", csLineHorz, {}, {10, 26, 30, 27}},
    {"TriangleLeft", csTriangleLeft, {{30, 20}, {30, 32}, {10, 26}}, {}},
    {"TriangleRight", csTriangleRight, {{10, 20}, {10, 32}, {30, 26}}, {}},
    {"TriangleUp", csTriangleUp, {{10, 32}, {30, 32}, {20, 20}}, {}},
    {"TriangleDown", csTriangleDown, {{10, 20}, {30, 20}, {20, 32}}, {}},
    {"Diamond", csDiamond, {{10, 26}, {20, 20}, {30, 26}, {20, 32}}, {}},
    {"ArrowUp",
     csArrowUp,
     {{10, 26}, {20, 20}, {30, 26}, {25, 26}, {25, 32}, {15, 32}, {15, 26}},
     {}},
    {"ArrowDown",
     csArrowDown,
     {{10, 26}, {20, 32}, {30, 26}, {25, 26}, {25, 20}, {15, 20}, {15, 26}},
     {}},
    {"ArrowLeft",
     csArrowLeft,
     {{20, 20}, {10, 26}, {20, 32}, {20, 29}, {30, 29}, {30, 23}, {20, 23}},
     {}},
    {"ArrowRight",
     csArrowRight,
     {{20, 20}, {30, 26}, {20, 32}, {20, 29}, {10, 29}, {10, 23}, {20, 23}},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShapeOutlines, ::testing::ValuesIn(kShapes), CaseName());

TEST(Shapes, StarPointsRunFromTheTipAtThreeOClockAndTheHalfStarKeepsTheLowerHalf)
{
    // Every 36 degrees counter-clockwise from three o'clock, alternately on the outer radii
    // (15, 9) and on a third of them (5, 3), around the centre (15, 9) of a 30 x 18 box.
    const std::vector<QPoint> star = {{30, 9}, {19, 7}, {20, 0},  {13, 6},  {3, 4},
                                      {10, 9}, {3, 14}, {13, 12}, {20, 18}, {19, 11}};
    EXPECT_EQ(starPoints(0, 0, 30, 18, false), star);
    // The tip at 0 degrees, then the points from 180 degrees on.
    const std::vector<QPoint> half = {{30, 9}, {10, 9}, {3, 14}, {13, 12}, {20, 18}, {19, 11}};
    EXPECT_EQ(starPoints(0, 0, 30, 18, true), half);
    EXPECT_EQ(starPoints(5, 7, 30, 18, false).front(), QPoint(35, 16)) << "moved with the box";
}

// Radio buttons and groups in each look

struct LookCase {
    const char* name;
    TControlStyle style;
    CanvasOp::Kind drawn;
};

const LookCase kLooks[] = {
    {"Theme", TControlStyle::csTheme, CanvasOp::StylePart},
    {"Classic", TControlStyle::csClassic, CanvasOp::StylePart},
    {"Flat", TControlStyle::csFlat, CanvasOp::StylePart},
    {"WinXP", TControlStyle::csWinXP, CanvasOp::Ellipse},
    {"VKT", TControlStyle::csVKT, CanvasOp::Ellipse},
    {"Borland", TControlStyle::csBorland, CanvasOp::Polygon},
    {"Glyph", TControlStyle::csGlyph, CanvasOp::Image},
};

class RadioLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(RadioLooks, CheckedAndUncheckedDiffer)
{
    const LookCase& c = GetParam();
    TControlLook look;
    QImage on(16, 16, QImage::Format_ARGB32), off(16, 16, QImage::Format_ARGB32);
    on.fill(Qt::black);
    off.fill(Qt::white);
    look.SetRadioOnGlyph(on);
    look.SetRadioOffGlyph(off);
    RecordingCanvas checked, unchecked;
    DrawRadioButton(checked, look, {0, 0, 16, 16}, true, true, c.style);
    DrawRadioButton(unchecked, look, {0, 0, 16, 16}, false, true, c.style);
    ASSERT_FALSE(checked.opsOfKind(c.drawn).empty());
    EXPECT_NE(checked.ops(), unchecked.ops());
}

TEST_P(RadioLooks, DisabledDiffersUnlessTheLookKeepsItActive)
{
    const LookCase& c = GetParam();
    if (c.style == TControlStyle::csGlyph)
        GTEST_SKIP() << "the glyphs have no disabled form";
    TControlLook look;
    RecordingCanvas enabled, disabled, kept;
    DrawRadioButton(enabled, look, {0, 0, 16, 16}, true, true, c.style);
    DrawRadioButton(disabled, look, {0, 0, 16, 16}, true, false, c.style);
    look.RadioAlwaysActive = true;
    DrawRadioButton(kept, look, {0, 0, 16, 16}, true, false, c.style);
    EXPECT_NE(enabled.ops(), disabled.ops());
    EXPECT_EQ(enabled.ops(), kept.ops());
}

INSTANTIATE_TEST_SUITE_P(Styles, RadioLooks, ::testing::ValuesIn(kLooks), CaseName());

// Check boxes and three-state boxes in every look.
class CheckBoxLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(CheckBoxLooks, CheckedUncheckedAndGrayedDiffer)
{
    const LookCase& c = GetParam();
    TControlLook look;
    QImage on(16, 16, QImage::Format_ARGB32), off(16, 16, QImage::Format_ARGB32);
    on.fill(Qt::black);
    off.fill(Qt::white);
    look.SetCheckedGlyph(on);
    look.SetUnCheckedGlyph(off);
    const TRect r{0, 0, 20, 20};
    RecordingCanvas checked, unchecked, grayed, disabled;
    DrawCheckBox(checked, look, r, false, true, false, c.style, true, cbChecked);
    DrawCheckBox(unchecked, look, r, false, true, false, c.style, true, cbUnchecked);
    DrawCheckBox(grayed, look, r, false, true, false, c.style, true, cbGrayed);
    DrawCheckBox(disabled, look, r, false, false, false, c.style, true, cbChecked);
    EXPECT_NE(checked.ops(), unchecked.ops());
    if (c.style == TControlStyle::csBorland || c.style == TControlStyle::csTheme
        || c.style == TControlStyle::csClassic || c.style == TControlStyle::csFlat) {
        EXPECT_NE(grayed.ops(), unchecked.ops()) << "a grayed box shows";
        EXPECT_NE(grayed.ops(), checked.ops());
    }
    if (c.style != TControlStyle::csGlyph) {
        EXPECT_NE(disabled.ops(), checked.ops());
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, CheckBoxLooks, ::testing::ValuesIn(kLooks), CaseName());

TEST(CheckBoxOwnLooks, DifferFromEachOther)
{
    TControlLook look;
    RecordingCanvas xp, vkt, borland;
    DrawCheckBox(xp, look, {0, 0, 20, 20}, true, true, false, TControlStyle::csWinXP);
    DrawCheckBox(vkt, look, {0, 0, 20, 20}, true, true, false, TControlStyle::csVKT);
    DrawCheckBox(borland, look, {0, 0, 20, 20}, true, true, false, TControlStyle::csBorland);
    EXPECT_NE(xp.ops(), vkt.ops());
    EXPECT_NE(xp.ops(), borland.ops());
    ASSERT_FALSE(borland.opsOfKind(CanvasOp::Polyline).empty());
    EXPECT_EQ(borland.opsOfKind(CanvasOp::Polyline)[0].color, look.Color());
}

// The drawn look's check mark takes the control look's Color; a disabled box's mark is grey.
TEST(CheckBoxOwnLooks, BorlandMarkInTheLookColourGreyWhenDisabled)
{
    TControlLook look;
    look.SetColor(clRed);
    RecordingCanvas enabled, disabled;
    DrawCheckBox(enabled, look, {0, 0, 20, 20}, true, true, false, TControlStyle::csBorland);
    DrawCheckBox(disabled, look, {0, 0, 20, 20}, true, false, false, TControlStyle::csBorland);
    ASSERT_FALSE(enabled.opsOfKind(CanvasOp::Polyline).empty());
    ASSERT_FALSE(disabled.opsOfKind(CanvasOp::Polyline).empty());
    EXPECT_EQ(enabled.opsOfKind(CanvasOp::Polyline)[0].color, clRed);
    EXPECT_EQ(disabled.opsOfKind(CanvasOp::Polyline)[0].color, TColor(0x808080));
}

// The drawn look's radio diamond: a checked one has white upper edges (through the top
// point) and gray lower ones (through the bottom point), an unchecked one the reverse.
struct DiamondCase {
    const char* name;
    bool checked;
    TColor upper;
    TColor lower;
};

const DiamondCase kDiamonds[] = {
    {"Checked", true, clWhite, clGray},
    {"Unchecked", false, clGray, clWhite},
};

class BorlandDiamond : public ::testing::TestWithParam<DiamondCase> {};

TEST_P(BorlandDiamond, EdgesLitAsTheStateAsks)
{
    const DiamondCase& c = GetParam();
    TControlLook look;
    RecordingCanvas canvas;
    DrawRadioButton(canvas, look, {10, 20, 26, 36}, c.checked, true, TControlStyle::csBorland);
    const QPoint top(18, 22);
    const QPoint bottom(18, 34);
    int upper = 0;
    int lower = 0;
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::Polyline)) {
        const bool throughTop = std::count(op.points.begin(), op.points.end(), top) > 0;
        const bool throughBottom = std::count(op.points.begin(), op.points.end(), bottom) > 0;
        if (throughTop) {
            EXPECT_EQ(op.color, c.upper);
            ++upper;
        }
        if (throughBottom) {
            EXPECT_EQ(op.color, c.lower);
            ++lower;
        }
    }
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

INSTANTIATE_TEST_SUITE_P(Radio, BorlandDiamond, ::testing::ValuesIn(kDiamonds), CaseName());

TEST(RadioGroup, CheckedByIndexOrByTheCellText)
{
    TControlLook look;
    RadioGroupPaint p;
    p.items = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    p.count = 3;
    p.checkedIndex = -1;
    p.cellText = QStringLiteral("B");
    RecordingCanvas canvas;
    DrawRadioGroup(canvas, look, {0, 0, 100, 80}, p, TControlStyle::csTheme);
    const auto buttons = canvas.opsOfKind(CanvasOp::StylePart);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[0].styleState.on);
    EXPECT_TRUE(buttons[1].styleState.on);
    EXPECT_FALSE(buttons[2].styleState.on);
    EXPECT_EQ(canvas.opsOfKind(CanvasOp::Text).size(), 3u);
    // Vertical: one line apart, top + 2 first.
    EXPECT_EQ(buttons[0].rect.Top, 2);
    EXPECT_GT(buttons[1].rect.Top, buttons[0].rect.Top);
    EXPECT_EQ(buttons[0].rect.Left, buttons[1].rect.Left);

    p.cellText = QStringLiteral("none of them");
    RecordingCanvas none;
    DrawRadioGroup(none, look, {0, 0, 100, 80}, p, TControlStyle::csTheme);
    for (const CanvasOp& b : none.opsOfKind(CanvasOp::StylePart))
        EXPECT_FALSE(b.styleState.on);
}

TEST(RadioGroup, HorizontalItemsFollowEachOtherAndAClickFindsThem)
{
    const RadioGroupLayout l = layoutRadioGroup({0, 0, 200, 20},
                                                {QStringLiteral("One"), QStringLiteral("Two")}, 2,
                                                true, false, 16, 16,
                                                [](const QString& s) { return int(s.size()) * 7; });
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].Top, l.buttons[1].Top);
    EXPECT_GT(l.buttons[1].Left, l.texts[0].Right);
    EXPECT_EQ(radioGroupItemAt(l, l.buttons[1].Left + 1, l.buttons[1].Top + 1), 1);
    EXPECT_EQ(radioGroupItemAt(l, l.texts[0].Left + 1, l.texts[0].Top + 1), 0);
    EXPECT_EQ(radioGroupItemAt(l, 199, 1), -1);
}

TEST(RadioGroup, ReverseStacksTheItemsUpwardsFromTheTop)
{
    const auto width = [](const QString& s) { return int(s.size()) * 7; };
    const QStringList items{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("3")};
    const RadioGroupLayout down = layoutRadioGroup({0, 100, 80, 150}, items, 3, false, false, 16,
                                                   18, width);
    const RadioGroupLayout up = layoutRadioGroup({0, 100, 80, 150}, items, 3, false, true, 16, 18,
                                                 width);
    ASSERT_EQ(up.buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(down.buttons[std::size_t(i)].Top, 102 + 18 * i);
        EXPECT_EQ(up.buttons[std::size_t(i)].Top, 102 - 18 * i);
    }
    EXPECT_EQ(radioGroupItemAt(up, up.buttons[2].Left + 1, up.buttons[2].Top + 1), 2);
}

// A group's buttons are RadioSize in the classic look (two more when flat) and 16 pixels in
// every other look, the themed one included, with lines at least as high as the buttons.
struct GroupButtonCase {
    const char* name;
    TControlStyle style;
    int edge;  // with RadioSize 10
};

const GroupButtonCase kGroupButtons[] = {
    {"Classic", TControlStyle::csClassic, 10}, {"Flat", TControlStyle::csFlat, 12},
    {"Theme", TControlStyle::csTheme, 16},     {"WinXP", TControlStyle::csWinXP, 16},
    {"Borland", TControlStyle::csBorland, 16},
};

class RadioGroupButtons : public ::testing::TestWithParam<GroupButtonCase> {};

TEST_P(RadioGroupButtons, EdgeAndLineFollowTheLook)
{
    const GroupButtonCase& c = GetParam();
    TControlLook look;
    RadioGroupPaint p;
    p.items = {QStringLiteral("A"), QStringLiteral("B")};
    p.count = 2;
    p.checkedIndex = 1;
    RecordingCanvas canvas;
    const RadioGroupLayout l = radioGroupLayout(canvas, look, {0, 0, 100, 80}, p, c.style);
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].Width(), c.edge);
    EXPECT_EQ(l.buttons[0].Height(), c.edge);
    EXPECT_GE(l.buttons[1].Top - l.buttons[0].Top, c.edge);
    DrawRadioGroup(canvas, look, {0, 0, 100, 80}, p, c.style);
    // The style's own buttons are drawn over the whole of their place.
    for (const CanvasOp& op : canvas.opsOfKind(CanvasOp::StylePart))
        EXPECT_EQ(op.rect.Width(), c.edge);
}

INSTANTIATE_TEST_SUITE_P(Looks, RadioGroupButtons, ::testing::ValuesIn(kGroupButtons), CaseName());

// The grid: placement, three-state looks, a rendered row of kinds

class GraphicGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(0xFFFF0000);
        QImage blue(16, 16, QImage::Format_ARGB32);
        blue.fill(0xFF0000FF);
        images.Add(red);
        images.Add(blue);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetScrollBars(ssNone);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        grid.setFont(f);
        grid.SetColCount(3);
        grid.SetRowCount(11);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetDefaultColWidth(110);
        grid.SetDefaultRowHeight(24);
        grid.SetColWidths(0, 90);
        grid.resize(310, 264);
        grid.SetGridImages(&images);
    }

    QImage render()
    {
        grid.show();
        return grid.viewport()->grab().toImage();
    }

    ImageList images{16, 16};
    TExtStringGrid grid;
};

TEST_F(GraphicGrid, ImageListIconSitsCentredAndAnIndexOutsideDrawsNothing)
{
    grid.AddImageIdx(1, 1, 1, haCenter, vaCenter);
    grid.AddImageIdx(2, 1, 7, haCenter, vaCenter);
    const QImage img = render();
    const TRect r = grid.CellRect(1, 1);
    const QPoint mid((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(img.pixelColor(mid), QColor(Qt::blue));
    const TRect r2 = grid.CellRect(2, 1);
    const QColor empty = img.pixelColor((r2.Left + r2.Right) / 2, (r2.Top + r2.Bottom) / 2);
    EXPECT_NE(empty, QColor(Qt::blue));
    EXPECT_NE(empty, QColor(Qt::red));
}

// A data image shows the image its cell's value names, the index given to the call included.
TEST_F(GraphicGrid, DataImageShowsTheImageTheCellNames)
{
    grid.AddDataImage(1, 1, 1, haLeft, vaTop);  // empty cell: "1" written
    grid.SetCellEx(1, 2, QStringLiteral("0"));
    grid.AddDataImage(1, 2, 1, haLeft, vaTop);  // the cell's own value stays
    const QImage img = render();
    const TRect a = grid.CellRect(1, 1);
    const TRect b = grid.CellRect(1, 2);
    EXPECT_EQ(img.pixelColor(a.Left + 6, a.Top + 6), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(b.Left + 6, b.Top + 6), QColor(Qt::red));
}

// A file picture is read from its file when drawn: a changed file shows at the next paint.
TEST_F(GraphicGrid, FilePictureShowsTheFileAsItIsNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pic.png"));
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(0xFFFF0000);
    ASSERT_TRUE(red.save(file));
    grid.AddFilePicture(1, 2, FilePictureRef{file, 20, 20}, false, noStretch, 0, haLeft, vaTop);
    const TRect r = grid.CellRect(1, 2);
    EXPECT_EQ(render().pixelColor(r.Left + 8, r.Top + 8), QColor(Qt::red));
    QImage blue(20, 20, QImage::Format_ARGB32);
    blue.fill(0xFF0000FF);
    ASSERT_TRUE(blue.save(file));
    grid.RepaintCell(1, 2);
    EXPECT_EQ(render().pixelColor(r.Left + 8, r.Top + 8), QColor(Qt::blue));
    ASSERT_TRUE(QFile::remove(file));
    const QColor gone = render().pixelColor(r.Left + 8, r.Top + 8);
    EXPECT_NE(gone, QColor(Qt::blue)) << "a missing file draws nothing";
}

TEST_F(GraphicGrid, ImageBeforeTextPushesTheTextRight)
{
    // Not the current cell, so the text is dark on white.
    grid.SetCellEx(1, 2, QStringLiteral("text"));
    grid.AddImageIdx(1, 2, 0, haBeforeText, vaCenter);
    const QImage img = render();
    const TRect r = grid.CellRect(1, 2);
    // The picture at the left edge, no dark text pixel over it.
    EXPECT_EQ(img.pixelColor(r.Left + 4, r.Top + 6), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(r.Left + 4, r.Top + 17), QColor(Qt::red))
        << "drawn at its own height although it takes no height from the text";
    bool textRight = false;
    for (int x = r.Left + 20; x < r.Left + 60 && !textRight; ++x)
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            if (img.pixelColor(x, y).lightness() < 100)
                textRight = true;
    EXPECT_TRUE(textRight);
}

// A comment without a colour of its own is marked in the control look's CommentColor; none
// draws no mark.
TEST_F(GraphicGrid, CommentMarkTakesTheLooksCommentColour)
{
    grid.AddComment(1, 1, QStringLiteral("note"));
    const TRect c = grid.CellRect(1, 1);
    grid.ControlLook.SetCommentColor(clBlue);
    EXPECT_EQ(render().pixelColor(c.Right - 2, c.Top + 1), QColor(Qt::blue));
    grid.ControlLook.SetCommentColor(clNone);
    const QColor none = render().pixelColor(c.Right - 2, c.Top + 1);
    EXPECT_NE(none, QColor(Qt::blue));
    EXPECT_NE(none, QColor(Qt::red));
}

// The glyph look draws the control look's own pictures: the checked one for a checked box or
// a chosen radio button, the other one otherwise.
TEST_F(GraphicGrid, GlyphLookShowsThePictureOfEachState)
{
    QImage on(12, 12, QImage::Format_ARGB32);
    on.fill(0xFFFF0000);
    QImage off(12, 12, QImage::Format_ARGB32);
    off.fill(0xFF0000FF);
    TControlLook& look = grid.ControlLook;
    look.SetControlStyle(TControlStyle::csGlyph);
    look.SetCheckedGlyph(on);
    look.SetUnCheckedGlyph(off);
    look.SetRadioOnGlyph(on);
    look.SetRadioOffGlyph(off);
    grid.AddCheckBox(1, 2, true, false);
    grid.AddCheckBox(1, 3, false, false);
    grid.AddRadioButton(2, 2, true);
    grid.AddRadioButton(2, 3, false);
    const QImage img = render();
    const auto shows = [&](int col, int row, const QColor& colour) {
        const TRect r = grid.CellRect(col, row);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (img.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    for (const int col : {1, 2}) {
        SCOPED_TRACE(col == 1 ? "check box" : "radio button");
        EXPECT_TRUE(shows(col, 2, Qt::red));
        EXPECT_FALSE(shows(col, 2, Qt::blue));
        EXPECT_TRUE(shows(col, 3, Qt::blue));
        EXPECT_FALSE(shows(col, 3, Qt::red));
    }
}

// A cell button of a grid that does not edit is drawn disabled; NoDisabledButtonLook keeps
// the look it has in an editing grid.
TEST_F(GraphicGrid, NoDisabledButtonLookKeepsTheEnabledButton)
{
    grid.AddButton(1, 2, 60, 18, QStringLiteral("Go"), haLeft, vaTop);
    const QRect cell = grid.CellRect(1, 2).toQRect();
    const QImage disabled = render().copy(cell);
    grid.ControlLook.SetNoDisabledButtonLook(true);
    const QImage kept = render().copy(cell);
    grid.ControlLook.SetNoDisabledButtonLook(false);
    grid.SetOptions(grid.Options() | goEditing);
    const QImage enabled = render().copy(cell);
    EXPECT_NE(disabled, enabled);
    EXPECT_EQ(kept, enabled);
}

// A progress bar lies inside the control look's margins, framed in its border colour.
TEST_F(GraphicGrid, ProgressBarKeepsTheLooksMarginsAndBorderColour)
{
    grid.AddProgress(1, 3, clBlue, clWhite);
    grid.SetCellEx(1, 3, QStringLiteral("50"));
    const TRect c = grid.CellRect(1, 3);
    const int cy = (c.Top + c.Bottom) / 2;
    grid.ControlLook.ProgressBorderColor = clRed;
    // The cell's 2 pixels and the margin, then the frame around the bar.
    EXPECT_EQ(render().pixelColor(c.Left + 2 + 2, cy), QColor(Qt::red));
    grid.ControlLook.SetProgressMarginX(6);
    const QImage wide = render();
    EXPECT_EQ(wide.pixelColor(c.Left + 2 + 6, cy), QColor(Qt::red));
    EXPECT_NE(wide.pixelColor(c.Left + 2 + 2, cy), QColor(Qt::red));
}

TEST_F(GraphicGrid, RowOfKindsRendersAndIsSaved)
{
    grid.SetCellEx(0, 1, QStringLiteral("image list"));
    grid.AddImageIdx(1, 1, 0, haBeforeText, vaCenter);
    grid.SetCellEx(1, 1, QStringLiteral("red"));
    grid.AddImageIdx(2, 1, 1, haCenter, vaCenter);
    grid.SetCellEx(0, 2, QStringLiteral("progress"));
    grid.AddProgress(1, 2, clBlue, clWhite);
    grid.SetCellEx(1, 2, QStringLiteral("50"));
    grid.AddProgressFormatted(2, 2, clGreen, clWhite, clWhite, clBlack, QStringLiteral("%d"), 4, 4);
    grid.SetCellEx(2, 2, QStringLiteral("4"));
    grid.SetCellEx(0, 3, QStringLiteral("xp progress"));
    grid.AddExtProgress(1, 3, 0, 100);
    grid.SetCellEx(1, 3, QStringLiteral("80"));
    grid.AddExtProgress(2, 3, 0, 100);
    grid.SetCellEx(2, 3, QStringLiteral("100"));
    grid.SetCellEx(0, 4, QStringLiteral("pie / bar"));
    grid.AddProgressPie(1, 4, clGreen, 30);
    grid.AddRangeIndicator(2, 4, 100, clRed, clGreen, false);
    grid.SetCellEx(2, 4, QStringLiteral("-40"));
    grid.SetCellEx(0, 5, QStringLiteral("radio group"));
    grid.AddRadio(1, 5, 1, 1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    grid.SetCellEx(0, 6, QStringLiteral("rating"));
    grid.AddRating(1, 6, 5, clYellow, clSilver);
    grid.SetCellEx(1, 6, QStringLiteral("3.5"));
    grid.AddShape(2, 6, csDiamond, clRed, clBlack, haLeft, vaCenter);
    grid.SetCellEx(0, 7, QStringLiteral("buttons"));
    grid.AddButton(1, 7, 60, 20, QStringLiteral("Push"), haLeft, vaCenter);
    grid.AddExpand(2, 7, 60);
    grid.SetCellEx(0, 8, QStringLiteral("radio buttons"));
    grid.AddRadioButton(1, 8, true);
    grid.AddRadioButton(2, 8, false);
    grid.SetCellEx(0, 9, QStringLiteral("three-state"));
    grid.AddCheckBox(1, 9, cbGrayed);
    grid.AddCheckBox(2, 9, cbChecked);
    grid.SetCellEx(0, 10, QStringLiteral("comment"));
    grid.AddComment(1, 10, QStringLiteral("note"));
    grid.SetCellEx(1, 10, QStringLiteral("with note"));
    grid.AddMarker(2, 10, 1, 3);
    grid.SetCellEx(2, 10, QStringLiteral("misspelt"));

    const QImage img = render();
    // For a look at it: ZFW_RENDER_DIR names a folder to save the picture in.
    if (const QByteArray dir = qgetenv("ZFW_RENDER_DIR"); !dir.isEmpty())
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/grid_graphics.png"));

    // Progress at 50 %: blue at the left of the bar, white at its right.
    const TRect p = grid.CellRect(1, 2);
    EXPECT_EQ(img.pixelColor(p.Left + 8, p.Top + 5), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(p.Right - 8, p.Top + 5), QColor(Qt::white));
    // An empty range: no green bar at all.
    const TRect e = grid.CellRect(2, 2);
    bool green = false;
    for (int x = e.Left; x < e.Right; ++x)
        green = green || img.pixelColor(x, e.Top + 5) == QColor(Qt::green);
    EXPECT_FALSE(green);
    // The comment mark in the top-right corner.
    const TRect c = grid.CellRect(1, 10);
    EXPECT_EQ(img.pixelColor(c.Right - 2, c.Top + 1), QColor(Qt::red));
}

}  // namespace
}  // namespace zfw
