// A right-to-left grid as a user sees it: the lines between the cells, in both directions.
// Right to left, the line between two cells lies on each cell's left edge; left to right on
// its right edge. Either way it lies inside the cell, where the cell's own painting reaches.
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

// Inside its cells a right-to-left grid reads left to right: each cell's content, left
// aligned, right aligned, mini-HTML and a check box beside its text, is the same picture as
// in the left-to-right grid, only the cells stand in mirrored order.
struct ContentCase {
    std::string name;
    std::function<void(TExtStringGrid&)> fill;
};

const ContentCase kContentCases[] = {
    {"LeftAlignedText", [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("(ab 12")); }},
    {"RightAlignedText",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("ab: 12"));
         g.SetAlignments(1, 1, taRightJustify);
     }},
    {"MiniHtml", [](TExtStringGrid& g) { g.SetCells(1, 1, QStringLiteral("<b>ab</b> (12")); }},
    {"CheckBoxBesideText",
     [](TExtStringGrid& g) {
         g.SetCells(1, 1, QStringLiteral("ab"));
         g.AddCheckBox(1, 1, true, false);
     }},
};

class GridRightToLeftContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(GridRightToLeftContent, CellReadsLeftToRight)
{
    const ContentCase& c = GetParam();
    QImage cells[2];
    for (int i = 0; i < 2; ++i) {
        auto base = makeGrid(Kind::Ext);
        auto& g = static_cast<TExtStringGrid&>(*base);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        g.setFont(f);
        g.SetColWidths(1, 90);
        c.fill(g);
        g.setLayoutDirection(i == 0 ? Qt::LeftToRight : Qt::RightToLeft);
        // Rendered first: the rendering lays the viewport out, which places the cells.
        const QImage whole = render(g);
        const TRect r = g.CellRect(1, 1);
        // The cell's inside, clear of its vertical line on either edge and of its bottom line.
        cells[i] = whole.copy(QRect(r.Left + 1, r.Top, r.Right - r.Left - 2, r.Bottom - r.Top - 1));
    }
    EXPECT_EQ(cells[1], cells[0]);
    const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
    if (!dir.isEmpty()) {
        cells[0].save(QStringLiteral("%1/rtl-%2-ltr.png").arg(dir, QString::fromStdString(c.name)));
        cells[1].save(QStringLiteral("%1/rtl-%2-rtl.png").arg(dir, QString::fromStdString(c.name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridRightToLeftContent, ::testing::ValuesIn(kContentCases),
                         CaseName{});

}  // namespace
}  // namespace zfw
