// Marks the grid paints over or beside the cells' own content, probed on the rendered window:
// the look's one-pixel border over the window frame, the modified-row strip, the font of a
// disabled row and a ticked check box that carries a balloon. Each with the option off beside.

#include "LookGrid.h"
#include "VisualPropsSupport.h"
#include "grid/paint/BalloonTip.h"
#include "support/CaseName.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zfw {
namespace {

TColor windowPixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return TColor(qRed(c)) | TColor(qGreen(c)) << 8 | TColor(qBlue(c)) << 16;
}

struct BorderCase {
    const char* name;
    TGridLook look;
    bool frame;
    bool flat;
    TColor borderColor;
    bool drawn;
};

const BorderCase kBorderCases[] = {
    {"XP", TGridLook::glXP, true, false, 0xB99D7F, true},
    {"Soft", TGridLook::glSoft, true, false, 0x00A000, true},
    {"ListView", TGridLook::glListView, true, false, 0x00A000, true},
    {"VKT", TGridLook::glVKT, true, false, 0x00A000, true},
    {"StandardHasNone", TGridLook::glStandard, true, false, 0x00A000, false},
    {"ClassicHasNone", TGridLook::glClassic, true, false, 0x00A000, false},
    {"FlatHasNone", TGridLook::glXP, true, true, 0x00A000, false},
    {"NoFrameNoBorder", TGridLook::glXP, false, false, 0x00A000, false},
    {"ColorNone", TGridLook::glXP, true, false, clNone, false},
};

class GridWindowBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GridWindowBorderTest, OnePixelOutlineOverTheFrame)
{
    const BorderCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetLook(c.look);
    g.setFrameShape(c.frame ? QFrame::StyledPanel : QFrame::NoFrame);
    g.Flat = c.flat;
    g.BorderColor = c.borderColor;
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("window-border-%1").arg(QLatin1String(c.name)));
    const int W = img.width();
    const int H = img.height();
    const QPoint probes[] = {{0, 0}, {W - 1, H / 2}, {W / 2, H - 1}, {0, H / 2}};
    for (const QPoint& p : probes) {
        const TColor seen = windowPixel(img, p.x(), p.y());
        if (c.drawn)
            EXPECT_EQ(seen, c.borderColor) << p.x() << "," << p.y();
        else
            EXPECT_NE(seen, 0x00A000u) << p.x() << "," << p.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, GridWindowBorderTest, ::testing::ValuesIn(kBorderCases),
                         test::CaseName());

// FitCellsInGrid draws the outline one pixel in, and rings it in the parent's colour so the
// frame under it does not show; without a parent the outer ring is left as it was. The frame is
// two pixels wide here, as a sunken client edge is: both rings lie on it.
TEST(GridWindowBorderFit, OutlineOnePixelInRingedInTheParentsColour)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetLook(TGridLook::glXP);
    g.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    g.setLineWidth(2);
    g.BorderColor = 0x00A000;
    g.FitCellsInGrid = true;
    QImage img = lg.render();
    int W = img.width();
    int H = img.height();
    EXPECT_EQ(windowPixel(img, 1, 1), 0x00A000u);
    EXPECT_EQ(windowPixel(img, W - 2, H / 2), 0x00A000u);
    EXPECT_EQ(windowPixel(img, W / 2, H - 2), 0x00A000u);
    EXPECT_NE(windowPixel(img, 0, H / 2), 0x00A000u) << "the plain outline is not drawn";

    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x40, 0x80));
    parent.setPalette(pal);
    g.setParent(&parent);
    img = lg.render();
    W = img.width();
    H = img.height();
    EXPECT_EQ(windowPixel(img, 1, H / 2), 0x00A000u);
    for (const QPoint& p : {QPoint(0, 0), QPoint(W - 1, H / 2), QPoint(W / 2, H - 1)})
        EXPECT_EQ(windowPixel(img, p.x(), p.y()), 0x804020u) << p.x() << "," << p.y();
    g.setParent(nullptr);
}

// Counts the pixels of one colour inside a viewport rectangle, each channel within `tolerance`
// (text edges are smoothed: its strokes come near the colour, not always onto it).
int countColor(const test::LookGrid& lg, const QImage& img, const TRect& r, TColor color,
               int tolerance = 0)
{
    auto near = [&](TColor seen) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(seen >> shift & 0xFF) - int(color >> shift & 0xFF)) > tolerance)
                return false;
        return true;
    };
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += near(lg.pixel(img, x, y)) ? 1 : 0;
    return n;
}

struct ModifiedCase {
    const char* name;
    bool enabled;
    bool modified;
    bool marked;
};

const ModifiedCase kModifiedCases[] = {
    {"EnabledModified", true, true, true},
    {"EnabledNotModified", true, false, false},
    {"DisabledModified", false, true, false},
};

class GridModifiedMarkTest : public ::testing::TestWithParam<ModifiedCase> {};

TEST_P(GridModifiedMarkTest, StripAtTheRightOfTheFirstColumn)
{
    const ModifiedCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.ShowModified.Enabled = c.enabled;
    g.ShowModified.SetColor(0x00C000);
    g.SetRowModified(2, c.modified);
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("modified-row-%1").arg(QLatin1String(c.name)));
    const TRect cell = g.CellRect(0, 2);
    const TRect strip{cell.Right - 4, cell.Top + 2, cell.Right - 1, cell.Bottom - 2};
    const int area = strip.Width() * strip.Height();
    EXPECT_EQ(countColor(lg, img, strip, 0x00C000), c.marked ? area : 0);
    // The strip's last pixel column carries the grid line drawn after it. Nothing left of the
    // strip, nor in row 1.
    EXPECT_EQ(countColor(lg, img, {cell.Left, cell.Top, cell.Right - 5, cell.Bottom}, 0x00C000), 0);
    const TRect other = g.CellRect(0, 1);
    EXPECT_EQ(countColor(lg, img, other, 0x00C000), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, GridModifiedMarkTest, ::testing::ValuesIn(kModifiedCases),
                         test::CaseName());

// The mark belongs to the row that was changed: rows hidden above it move the mark up with
// its row, and showing them again moves it back.
TEST(GridModifiedMark, StaysWithItsRowWhileRowsAboveAreHidden)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.ShowModified.Enabled = true;
    g.ShowModified.SetColor(0x00C000);
    const auto markedRows = [&] {
        const QImage img = lg.render();
        std::vector<int> rows;
        for (int r = 1; r < g.RowCount(); ++r) {
            const TRect cell = g.CellRect(0, r);
            if (countColor(lg, img, {cell.Right - 4, cell.Top + 2, cell.Right - 1, cell.Bottom - 2},
                           0x00C000)
                > 0)
                rows.push_back(r);
        }
        return rows;
    };
    g.SetRowModified(3, true);
    g.HideRow(1);
    EXPECT_EQ(markedRows(), std::vector<int>{2});
    EXPECT_TRUE(g.GetRowModified(2));
    g.InsertRows(1, 1);
    EXPECT_EQ(markedRows(), std::vector<int>{3});
    // Shown again by its real index, which the inserted row below it left as it was.
    g.UnHideRow(1);
    EXPECT_EQ(markedRows(), std::vector<int>{4});
}

// A disabled row's text takes the disabled font colour while that option is on; the row
// above keeps the normal colour.
TEST(GridDisabledRow, TextInTheDisabledFontColour)
{
    for (const bool useDisabled : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.UseDisabledFont = useDisabled;
        g.DisabledFontColor = 0x0000E0;
        g.SetCellEx(1, 3, QStringLiteral("WWWW"));
        g.SetCellEx(1, 2, QStringLiteral("WWWW"));
        g.SetRowEnabled(3, false);
        const QImage img = lg.render();
        if (useDisabled)
            lg.savePng(QStringLiteral("disabled-row"));
        EXPECT_EQ(countColor(lg, img, g.CellRect(1, 3), 0x0000E0, 60) > 0, useDisabled)
            << useDisabled;
        EXPECT_EQ(countColor(lg, img, g.CellRect(1, 2), 0x0000E0, 60), 0);
    }
}

// A disabled row stays the one disabled while rows above it are hidden, inserted and shown
// again: its text keeps the disabled colour and no other row takes it.
TEST(GridDisabledRow, StaysWithItsRowWhileRowsAboveAreHidden)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.UseDisabledFont = true;
    g.DisabledFontColor = 0x0000E0;
    auto disabledRows = [&g] {
        std::vector<int> rows;
        for (int r = 1; r < g.RowCount(); ++r) {
            const bool greyed = test::cellLook(g, 2, r).fontColor == 0x0000E0u;
            EXPECT_EQ(greyed, !g.GetRowEnabled(r)) << r;
            if (greyed)
                rows.push_back(r);
        }
        return rows;
    };
    g.SetRowEnabled(4, false);
    g.HideRow(2);
    EXPECT_EQ(disabledRows(), std::vector<int>{3});
    // Disabled while hidden rows are above: display row 2 is the fourth row of all.
    g.SetRowEnabled(2, false);
    EXPECT_EQ(disabledRows(), (std::vector<int>{2, 3}));
    g.InsertRows(1, 1);
    EXPECT_EQ(disabledRows(), (std::vector<int>{3, 4}));
    g.UnHideRow(3);
    EXPECT_EQ(disabledRows(), (std::vector<int>{4, 5}));
}

struct BalloonBoxCase {
    const char* name;
    TControlStyle style;
};

const BalloonBoxCase kBalloonBoxCases[] = {
    {"Theme", TControlStyle::csTheme},
    {"WinXP", TControlStyle::csWinXP},
    {"Classic", TControlStyle::csClassic},
    {"Flat", TControlStyle::csFlat},
};

class GridBalloonCheckBoxTest : public ::testing::TestWithParam<BalloonBoxCase> {};

// The balloon changes nothing of the box: a ticked box with one paints as a ticked box
// without, and differs from an unticked one (the probe sees the tick).
TEST_P(GridBalloonCheckBoxTest, TickedBoxWithABalloonPaintsTicked)
{
    auto boxPixels = [&](bool ticked, bool balloon) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.ControlLook.SetControlStyle(GetParam().style);
        g.SetCellEx(1, 1, QString());
        g.AddCheckBox(1, 1, ticked, false);
        if (balloon)
            g.AddBalloon(1, 1, QStringLiteral("T"), QStringLiteral("text"), biInfo);
        const QImage img = lg.render();
        if (ticked && balloon)
            lg.savePng(QStringLiteral("balloon-checkbox-%1").arg(QLatin1String(GetParam().name)));
        const TRect r = g.CellRect(1, 1);
        const QPoint at = g.viewport()->mapTo(&g, QPoint(r.Left, r.Top));
        return img.copy(at.x(), at.y(), r.Width(), r.Height());
    };
    const QImage ticked = boxPixels(true, false);
    EXPECT_EQ(boxPixels(true, true), ticked);
    EXPECT_NE(boxPixels(false, false), ticked);
}

INSTANTIATE_TEST_SUITE_P(Styles, GridBalloonCheckBoxTest, ::testing::ValuesIn(kBalloonBoxCases),
                         test::CaseName());

// Height of the inked part of a cell in a colour: the text's height as painted.
int inkHeight(const test::LookGrid& lg, const QImage& img, const TRect& r, TColor color)
{
    int top = -1;
    int bottom = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
        if (countColor(lg, img, {r.Left, y, r.Right, y + 1}, color, 60) > 0) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    return top < 0 ? 0 : bottom - top + 1;
}

// A text with line breaks, word wrap off: multi-line cells show every line, without them the
// first line only.
TEST(GridMultiLineCell, LineBreaksKeptWithoutWordWrap)
{
    int heights[2] = {0, 0};
    for (const bool multi : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetWordWrap(false);
        g.Multilinecells = multi;
        g.SetRowHeights(1, 60);
        g.SetFontColors(2, 1, 0x0000E0);
        g.SetCellEx(2, 1, QStringLiteral("ab\r\ncd\r\nef"));
        const QImage img = lg.render();
        if (multi)
            lg.savePng(QStringLiteral("multiline-no-wrap"));
        heights[multi ? 1 : 0] = inkHeight(lg, img, g.CellRect(2, 1), 0x0000E0);
    }
    ASSERT_GT(heights[0], 0);
    // Three lines stand more than twice as tall as the first line alone.
    EXPECT_GT(heights[1], 2 * heights[0]);
}

// Zooming in paints the cell text larger; no zoom keeps the old text.
TEST(GridZoom, ZoomPaintsTheCellFontLarger)
{
    auto textHeight = [](int zoom) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.SetFontColors(2, 1, 0x0000E0);
        g.SetCellEx(2, 1, QStringLiteral("Hg"));
        if (zoom != 0)
            g.Zoom(zoom);
        const QImage img = lg.render();
        if (zoom != 0)
            lg.savePng(QStringLiteral("zoom"));
        // The grid's own font is not changed by the zoom.
        EXPECT_EQ(g.font().pixelSize(), 12);
        return inkHeight(lg, img, g.CellRect(2, 1), 0x0000E0);
    };
    const int plain = textHeight(0);
    ASSERT_GT(plain, 0);
    EXPECT_GE(textHeight(4), plain + 3);
}

// Selection (1,1)-(2,2): with the rectangle on, its outer edges are drawn in the window text
// colour and the edges between its cells are not; off, none are (the old pixels).
TEST(GridSelectionRectangle, OuterEdgesOfTheSelectionOnly)
{
    for (const bool on : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                g.SetCellEx(c, r, QString());
        g.SelectionRectangle = on;
        g.SelectionResizer = on;
        g.SetSelection({1, 1, 2, 2});
        const QImage img = lg.render();
        if (on)
            lg.savePng(QStringLiteral("selection-rectangle"));
        const TRect a = g.CellRect(1, 1);
        const TRect b = g.CellRect(2, 2);
        const int midA = (a.Top + a.Bottom) / 2;
        const int midAx = (a.Left + a.Right) / 2;
        struct Probe {
            const char* what;
            int x;
            int y;
            bool edge;
        };
        const Probe probes[] = {
            {"left", a.Left, midA, true},
            {"top", midAx, a.Top, true},
            {"right", b.Right - 2, (b.Top + b.Bottom) / 2, true},
            {"bottom", (b.Left + b.Right) / 2, b.Bottom - 2, true},
            {"inner vertical", a.Right - 1, midA, false},
            {"inner horizontal", midAx, a.Bottom - 1, false},
            {"centre", midAx, midA, false},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(countColor(lg, img, {p.x, p.y, p.x + 1, p.y + 1}, 0, 0x30) == 1, on && p.edge)
                << p.what << " on=" << on << std::hex << " " << lg.pixel(img, p.x, p.y);
        // The resizer's handle darkens the corner of the last cell (the selection's tint lies
        // over it); without the rectangle the corner shows the cell's own fill.
        const TColor corner = lg.pixel(img, b.Right - 3, b.Bottom - 3);
        const TColor inside = lg.pixel(img, b.Right - 8, b.Bottom - 8);
        EXPECT_EQ(corner != inside, on) << std::hex << corner << " " << inside;
    }
}

// A click in a merged area selects its base cell: the rectangle frames the whole area, its
// right and bottom edges included; off, none of its edges are drawn.
TEST(GridSelectionRectangle, MergedCellFramedWhole)
{
    for (const bool on : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                g.SetCellEx(c, r, QString());
        g.MergeCells(1, 1, 2, 2);
        g.SelectionRectangle = on;
        g.SetSelection({1, 1, 1, 1});
        const QImage img = lg.render();
        if (on)
            lg.savePng(QStringLiteral("selection-rectangle-merged"));
        const TRect a = g.CellRect(1, 1);
        ASSERT_EQ(a.Right, g.CellRect(3, 1).Left) << "the merged area spans two columns";
        const int midY = (a.Top + a.Bottom) / 2;
        const int midX = (a.Left + a.Right) / 2;
        const QPoint edges[] = {{a.Left, midY},
                                {midX, a.Top},
                                {a.Right - 2, midY},
                                {midX, a.Bottom - 2}};
        for (const QPoint& p : edges)
            EXPECT_EQ(countColor(lg, img, {p.x(), p.y(), p.x() + 1, p.y() + 1}, 0, 0x30) == 1, on)
                << p.x() << "," << p.y() << " on=" << on;
        EXPECT_EQ(countColor(lg, img, {midX, midY, midX + 1, midY + 1}, 0, 0x30), 0);
    }
}

// A progress bar added under AutoNumAlign right-justifies its cell; without, the cell keeps
// its alignment.
TEST(GridAutoNumAlignProgress, AddProgressRightJustifiesUnderTheSetting)
{
    for (const bool on : {true, false}) {
        test::LookGrid lg;
        TExtStringGrid& g = *lg.grid;
        g.AutoNumAlign = on;
        g.AddProgress(2, 1, clBlue, clWhite);
        EXPECT_EQ(g.GetAlignments(2, 1),
                  on ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    }
}

// A marked range is underlined in red under its characters: from the margin in a marker cell,
// from where the text starts beside a picture (never under the picture).
TEST(GridErrorMarker, UnderlinedUnderTheCharactersOfTheRange)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetCellEx(1, 2, QStringLiteral("misspelt"));
    g.SetCellEx(2, 2, QStringLiteral("misspelt"));
    ASSERT_EQ(g.AddMarker(1, 2, 0, 3), QString());
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_EQ(g.AddBitmap(2, 2, picture, false, haBeforeText, vaCenter), QString());
    ASSERT_EQ(g.AddMarker(2, 2, 0, 3), QString());
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("error-marker"));
    // The red columns of a cell, from its left edge.
    auto redSpan = [&](int col) {
        const TRect r = g.CellRect(col, 2);
        std::pair<int, int> span{-1, -1};
        for (int x = r.Left; x < r.Right; ++x)
            if (countColor(lg, img, {x, r.Top, x + 1, r.Bottom}, 0x0000FF, 0x40) > 0) {
                if (span.first < 0)
                    span.first = x - r.Left;
                span.second = x - r.Left;
            }
        return span;
    };
    const auto plain = redSpan(1);
    const auto beside = redSpan(2);
    ASSERT_GE(plain.first, 0);
    ASSERT_GE(beside.first, 0);
    EXPECT_LT(plain.first, 5);
    EXPECT_LT(plain.second, 30) << "three characters only";
    EXPECT_GE(beside.first, plain.first + 16) << "not under the picture";
    EXPECT_EQ(beside.second - beside.first, plain.second - plain.first);
}

// In a right-aligned or centred cell the underline follows the letters, wherever the
// alignment and a picture beside the text put them: it used to be measured from the cell's
// left margin and lay under empty room or under the picture.
struct MarkerAlignCase {
    const char* name;
    TAlignment ha;
    TCellHAlign picture;  // haLeft: no picture
};

const MarkerAlignCase kMarkerAlignCases[] = {
    {"Left", TAlignment::taLeftJustify, haLeft},
    {"Right", TAlignment::taRightJustify, haLeft},
    {"Centre", TAlignment::taCenter, haLeft},
    {"RightPictureAfter", TAlignment::taRightJustify, haAfterText},
    {"CentrePictureBefore", TAlignment::taCenter, haBeforeText},
};

class GridErrorMarkerAlign : public ::testing::TestWithParam<MarkerAlignCase> {};

TEST_P(GridErrorMarkerAlign, UnderlineSpansTheLetters)
{
    const MarkerAlignCase& c = GetParam();
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.resize(360, 132);
    g.SetColWidths(2, 150);
    g.SetCellEx(2, 2, QStringLiteral("wrong"));
    g.SetAlignments(2, 2, c.ha);
    if (c.picture != haLeft) {
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_EQ(g.AddBitmap(2, 2, picture, false, c.picture, vaCenter), QString());
    }
    ASSERT_EQ(g.AddMarker(2, 2, 0, 5), QString());
    const QImage img = lg.render();
    lg.savePng(QStringLiteral("error-marker-") + QLatin1String(c.name));
    const TRect r = g.CellRect(2, 2);
    // The columns holding red (the underline) and dark text strokes.
    std::pair<int, int> red{-1, -1};
    std::pair<int, int> ink{-1, -1};
    auto widen = [](std::pair<int, int>& span, int x) {
        if (span.first < 0)
            span.first = x;
        span.second = x;
    };
    for (int x = r.Left; x < r.Right; ++x) {
        if (countColor(lg, img, {x, r.Top, x + 1, r.Bottom}, 0x0000FF, 0x40) > 0)
            widen(red, x);
        if (countColor(lg, img, {x, r.Top, x + 1, r.Bottom}, 0x000000, 0x60) > 0)
            widen(ink, x);
    }
    ASSERT_GE(red.first, 0);
    ASSERT_GE(ink.first, 0);
    EXPECT_LE(std::abs(red.first - ink.first), 3)
        << "red " << red.first << ".." << red.second << " ink " << ink.first << ".." << ink.second;
    EXPECT_LE(std::abs(red.second - ink.second), 4)
        << "red " << red.first << ".." << red.second << " ink " << ink.first << ".." << ink.second;
}

INSTANTIATE_TEST_SUITE_P(Alignments, GridErrorMarkerAlign, ::testing::ValuesIn(kMarkerAlignCases),
                         test::CaseName());

}  // namespace
}  // namespace zfw
