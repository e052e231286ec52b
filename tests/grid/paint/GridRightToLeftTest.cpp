// A right-to-left grid as a user sees it: the lines between the cells, in both directions,
// and the content of a cell, laid out from the right. Right to left, the line between two
// cells lies on each cell's left edge; left to right on its right edge. Either way it lies
// inside the cell, where the cell's own painting reaches.
//
// Fixture: a 3 x 3 grid of 60 x 22 pixel cells, one fixed row and column, lines in distinct
// colours for fixed and normal cells; the framework grid, the base grid and the string grid.

#include "grid/BaseGrid.h"
#include "grid/ExtGrid.h"
#include "platform/Colors.h"

#include "support/CaseName.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zfw {
namespace {

using test::CaseName;

constexpr QRgb kFixedLine = 0x808080;  // the fixed line colour of the base grids
constexpr QRgb kLine = 0xC0C0C0;       // the grid line colour of every grid

enum class Kind { Framework, Base, Ext };

std::unique_ptr<TStringGrid> makeGrid(Kind kind)
{
    std::unique_ptr<TStringGrid> g;
    switch (kind) {
    case Kind::Framework: g = std::make_unique<TStringGrid>(); break;
    case Kind::Base: g = std::make_unique<TBaseGrid>(); break;
    case Kind::Ext: g = std::make_unique<TExtStringGrid>(); break;
    }
    g->setFrameShape(QFrame::NoFrame);
    g->SetScrollBars(ssNone);
    g->SetColCount(3);
    g->SetRowCount(3);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(60);
    g->SetDefaultRowHeight(22);
    g->resize(200, 80);
    return g;
}

QImage render(TStringGrid& g)
{
    QImage image(g.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    g.viewport()->render(&image);
    return image;
}

struct LineCase {
    std::string name;
    Kind kind;
    Qt::LayoutDirection dir;
};

const LineCase kLineCases[] = {
    {"FrameworkGridLeftToRight", Kind::Framework, Qt::LeftToRight},
    {"FrameworkGridRightToLeft", Kind::Framework, Qt::RightToLeft},
    {"BaseGridLeftToRight", Kind::Base, Qt::LeftToRight},
    {"BaseGridRightToLeft", Kind::Base, Qt::RightToLeft},
    {"ExtGridLeftToRight", Kind::Ext, Qt::LeftToRight},
    {"ExtGridRightToLeft", Kind::Ext, Qt::RightToLeft},
};

class GridVerticalLines : public ::testing::TestWithParam<LineCase> {};

// Every cell, fixed or not, shows its vertical line over its whole height but the bottom
// line's pixel, on the edge its direction puts it on, and nowhere else at mid-height.
TEST_P(GridVerticalLines, EachCellShowsItsLineOnItsOwnEdge)
{
    const LineCase& c = GetParam();
    auto g = makeGrid(c.kind);
    g->setLayoutDirection(c.dir);
    const QImage img = render(*g);
    const bool rtl = c.dir == Qt::RightToLeft;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const TRect r = g->CellRect(col, row);
            ASSERT_FALSE(r.isEmpty());
            const bool fixed = col == 0 || row == 0;
            // The framework grid's own drawing takes its fixed line from the palette.
            const QRgb want = fixed && c.kind == Kind::Framework
                                  ? toQColor(clBtnShadow, g->palette()).rgb() & 0xFFFFFF
                              : fixed ? kFixedLine
                                      : kLine;
            const int lineX = rtl ? r.Left : r.Right - 1;
            const int mid = (r.Top + r.Bottom) / 2;
            for (int y = r.Top + 1; y < r.Bottom - 2; ++y)
                EXPECT_EQ(img.pixel(lineX, y) & 0xFFFFFF, want)
                    << "cell " << col << "," << row << " y " << y;
            for (int x = r.Left; x < r.Right; ++x) {
                if (x != lineX) {
                    EXPECT_NE(img.pixel(x, mid) & 0xFFFFFF, want)
                        << "cell " << col << "," << row << " x " << x;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridVerticalLines, ::testing::ValuesIn(kLineCases), CaseName{});

// Inside its cells a right-to-left grid lays the content out mirrored: a text's alignment
// swaps (left-aligned text stands at the cell's right) and the text reads right to left (the
// full stop after "abc" goes to its left), a graphic beside the text goes to the other side,
// and a picture shows turned round. Glyphs are never mirrored. Where the left-to-right grid
// can show the same picture (the text written the other way round and aligned the other way,
// the picture turned and placed at the right), the two cells are equal pixel for pixel; every
// case's ink spans the mirror of the left-to-right cell's.
struct ContentCase {
    std::string name;
    std::function<void(TExtStringGrid&)> fill;
    // The left-to-right cell that shows what the right-to-left one does; none: no such cell.
    std::function<void(TExtStringGrid&)> twin;
};

QImage halves(QRgb left, QRgb right)
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(right);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width() / 2; ++x)
            img.setPixel(x, y, left);
    return img;
}

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

const ContentCase kContentCases[] = {
    {"LeftAlignedTextStandsAtTheRightReadingRightToLeft",
     [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("abc.")); },
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral(".abc"));
         g.SetAlignments(1, 1, taRightJustify);
     }},
    {"RightAlignedTextStandsAtTheLeft",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("abc."));
         g.SetAlignments(1, 1, taRightJustify);
     },
     [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral(".abc")); }},
    {"CentredTextStaysCentred",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("abc."));
         g.SetAlignments(1, 1, taCenter);
     },
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral(".abc"));
         g.SetAlignments(1, 1, taCenter);
     }},
    {"PictureIsMirroredAtTheRight",
     [](TExtStringGrid& g) {
         g.AddPicture(1, 1, halves(kRed, kBlue), false, noStretch, 0, haLeft, vaTop);
     },
     [](TExtStringGrid& g) {
         g.AddPicture(1, 1, halves(kBlue, kRed), false, noStretch, 0, haRight, vaTop);
     }},
    {"RichTextStandsAtTheRight",
     [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi ab (12}")); }, nullptr},
    {"MiniHtmlStandsAtTheRight",
     [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("<b>ab</b> (12")); }, nullptr},
    {"CheckBoxBesideTextGoesToTheRight",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("ab"));
         g.AddCheckBox(1, 1, false, false);
     },
     nullptr},
};

class GridRightToLeftContent : public ::testing::TestWithParam<ContentCase> {};

// The inside of cell (1, 1) of a 90 pixel wide column, clear of its vertical line on either
// edge and of its bottom line.
QImage contentCell(Qt::LayoutDirection dir, const std::function<void(TExtStringGrid&)>& fill,
                   const std::string& png)
{
    auto base = makeGrid(Kind::Ext);
    auto& g = static_cast<TExtStringGrid&>(*base);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    g.setFont(f);
    g.SetColWidths(1, 90);
    fill(g);
    g.setLayoutDirection(dir);
    // Rendered first: the rendering lays the viewport out, which places the cells.
    const QImage whole = render(g);
    const TRect r = g.CellRect(1, 1);
    const QString dirPng = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
    if (!dirPng.isEmpty())
        whole.save(QStringLiteral("%1/rtl-%2.png").arg(dirPng, QString::fromStdString(png)));
    return whole.copy(QRect(r.Left + 1, r.Top, r.Right - r.Left - 2, r.Bottom - r.Top - 1));
}

// The first and last pixel columns that differ from the cell's background (its top-left
// pixel's colour); {-1, -1} when the cell is empty.
std::pair<int, int> inkSpan(const QImage& cell)
{
    const QRgb back = cell.pixel(0, 0);
    int first = -1, last = -1;
    for (int x = 0; x < cell.width(); ++x)
        for (int y = 0; y < cell.height(); ++y)
            if (cell.pixel(x, y) != back) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_P(GridRightToLeftContent, CellIsLaidOutMirrored)
{
    const ContentCase& c = GetParam();
    const QImage ltr = contentCell(Qt::LeftToRight, c.fill, c.name + "-ltr");
    const QImage rtl = contentCell(Qt::RightToLeft, c.fill, c.name + "-rtl");
    ASSERT_EQ(ltr.size(), rtl.size());
    const auto [ltrFirst, ltrLast] = inkSpan(ltr);
    const auto [rtlFirst, rtlLast] = inkSpan(rtl);
    ASSERT_GE(ltrFirst, 0) << "the cell shows its content";
    ASSERT_GE(rtlFirst, 0);
    // Within two pixels: a glyph's ink need not sit in the middle of its advance.
    const int w = ltr.width();
    EXPECT_NEAR(rtlFirst, w - 1 - ltrLast, 2);
    EXPECT_NEAR(rtlLast, w - 1 - ltrFirst, 2);
    if (c.twin) {
        EXPECT_EQ(rtl, contentCell(Qt::LeftToRight, c.twin, c.name + "-twin"));
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridRightToLeftContent, ::testing::ValuesIn(kContentCases),
                         CaseName{});

}  // namespace
}  // namespace zfw
