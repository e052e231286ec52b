// Rich-text cells drawn through a text document: the runs' colours reach the picture, the
// cell's own colour serves runs without one, and word wrap decides whether a long line goes on
// below the first; with one colour every run takes the given one, and a grid's selected rich
// cell takes the selection's text colour on the screen only.

#include "grid/ExtGrid.h"
#include "grid/paint/RichCellPaint.h"

#include "support/CaseName.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Pixels drawn (alpha above half) whose colour is close to `want`; rows from `fromY` on.
int pixelsNear(const QImage& img, QColor want, int fromY = 0)
{
    int n = 0;
    for (int y = fromY; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = QColor::fromRgba(img.pixel(x, y));
            if (c.alpha() > 128 && std::abs(c.red() - want.red()) < 60
                && std::abs(c.green() - want.green()) < 60 && std::abs(c.blue() - want.blue()) < 60)
                ++n;
        }
    return n;
}

QFont cellFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

struct ColourCase {
    const char* name;
    QString cell;
    TColor cellColor;
    QColor expected;
    bool oneColor = false;
};

class RichCellColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RichCellColour, DrawsTheRunsInTheirColour)
{
    const QImage img = RenderRichCell(GetParam().cell, cellFont(), GetParam().cellColor,
                                      QSize(120, 20), false, GetParam().oneColor);
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(pixelsNear(img, GetParam().expected), 5);
}

const ColourCase kColourCases[] = {
    {"RunColour", QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\b XXXX}"),
     clBlue, QColor(255, 0, 0)},
    {"CellColourForPlainRuns", QStringLiteral("{\\rtf1 XXXX}"), clBlue, QColor(0, 0, 255)},
    {"PlainTextCell", QStringLiteral("XXXX"), clBlue, QColor(0, 0, 255)},
    {"OneColourOverTheRunColour",
     QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\b XXXX}"), clBlue,
     QColor(0, 0, 255), true},
};

INSTANTIATE_TEST_SUITE_P(Cells, RichCellColour, ::testing::ValuesIn(kColourCases),
                         test::CaseName{});

TEST(RichCellPaint, WordWrapDecidesWhetherTheTextGoesOnBelowTheFirstLine)
{
    const QString cell = QStringLiteral("{\\rtf1 WWW WWW WWW WWW WWW WWW}");
    const QSize size(60, 60);
    const int below = 20;  // under the first line of a 12-pixel font
    const QImage wrapped = RenderRichCell(cell, cellFont(), clBlack, size, true);
    const QImage single = RenderRichCell(cell, cellFont(), clBlack, size, false);
    EXPECT_GT(pixelsNear(wrapped, Qt::black, below), 5);
    EXPECT_EQ(pixelsNear(single, Qt::black, below), 0);
    // Nothing is drawn outside the cell, and an empty cell size draws nothing at all.
    EXPECT_EQ(single.size(), size);
    EXPECT_TRUE(RenderRichCell(cell, cellFont(), clBlack, QSize(0, 20), true).isNull());
}

// Cell (1, 1) of a 3 x 3 grid holds red text; the selection's text colour is blue.
struct SelectedRichCase {
    const char* name;
    bool selected;
    bool keep;   // SelectionRTFKeep
    bool paper;  // drawn into a recorded picture, as for printing
    QColor expected;
};

class GridRichCell : public ::testing::TestWithParam<SelectedRichCase> {};

TEST_P(GridRichCell, SelectedOnTheScreenTakesTheSelectionTextColour)
{
    const SelectedRichCase& c = GetParam();
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.setFont(cellFont());
    g.SetCells(1, 1, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\b XXXX}"));
    g.SelectionTextColor = clBlue;
    g.SelectionRTFKeep = c.keep;
    g.FocusCell(c.selected ? 1 : 2, c.selected ? 1 : 2);
    const TRect cell{0, 0, 80, 24};
    QImage img(80, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (c.paper) {
        QPicture picture;
        {
            QPainter p(&picture);
            QPainterCanvas canvas(p, g.palette());
            g.DrawRichTextCell(1, 1, canvas, cell);
        }
        QPainter p(&img);
        picture.play(&p);
    } else {
        QPainter p(&img);
        QPainterCanvas canvas(p, g.palette());
        g.DrawRichTextCell(1, 1, canvas, cell);
    }
    EXPECT_GT(pixelsNear(img, c.expected), 5);
    const QColor other = c.expected == QColor(Qt::red) ? QColor(Qt::blue) : QColor(Qt::red);
    EXPECT_EQ(pixelsNear(img, other), 0);
}

const SelectedRichCase kSelectedRich[] = {
    {"SelectedOnTheScreen", true, false, false, Qt::blue},
    {"SelectedKeepingItsColours", true, true, false, Qt::red},
    {"SelectedOnPaper", true, false, true, Qt::red},
    {"NotSelected", false, false, false, Qt::red},
};
INSTANTIATE_TEST_SUITE_P(Grid, GridRichCell, ::testing::ValuesIn(kSelectedRich), test::CaseName{});

}  // namespace
}  // namespace zfw
