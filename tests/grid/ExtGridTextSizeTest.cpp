// The grid's public text measure: a cell's text as it would be painted, by real column, for
// plain, mini-HTML, rich and rotated texts, wrapped or not, with room kept for a scroll bar;
// and column fitting, which measures through it.
//
// Fixture: a 4 x 3 string grid, not shown (one fixed row and column, columns of 80 px, rows of
// 22 px), measured cell (2, 1) unless a case says otherwise.

#include "grid/ExtGrid.h"
#include "grid/core/RichText.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/ImageList.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>
#include <numbers>
#include <vector>

namespace zfw {
namespace {

class CellTextSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(3);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetDefaultColWidth(80);
        grid.SetDefaultRowHeight(22);
    }
    void rotate(int c, int r, int angle)
    {
        CellGraphicState* g = CreateCellGraphic(grid, c, r);
        ASSERT_NE(g, nullptr);
        g->SetAngle(angle);
    }
    QFontMetrics metrics() const { return QFontMetrics(grid.font()); }

    TExtStringGrid grid;
};

struct TurnCase {
    const char* name;
    int angle;
};

class RotatedCellTextSize : public CellTextSize, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotatedCellTextSize, EnclosesTheTurnedTextWithItsMargin)
{
    const QString text = QStringLiteral("turned text");
    grid.SetCellEx(2, 1, text);
    const QSize flat = grid.GetCellTextSize(2, 1, false, false);
    rotate(2, 1, GetParam().angle);
    const QSize got = grid.GetCellTextSize(2, 1, false, false);

    const double a = GetParam().angle * std::numbers::pi / 180.0;
    const int w = flat.width(), h = flat.height();
    const int wantW = std::abs(int(w * std::cos(a))) + std::abs(int(h * std::sin(a))) + 12;
    const int wantH = std::abs(int(w * std::sin(a))) + std::abs(int(h * std::cos(a))) + 12;
    EXPECT_EQ(got, QSize(wantW, wantH));
    // Every corner of the turned text lies inside the box, whatever the angle (each of the two
    // truncated products may lose a pixel).
    EXPECT_GE(got.width() - 12 + 2, std::abs(w * std::cos(a)) + std::abs(h * std::sin(a)));
    EXPECT_GE(got.height() - 12 + 2, std::abs(w * std::sin(a)) + std::abs(h * std::cos(a)));
}

const TurnCase kTurns[] = {{"Level", 0}, {"Diagonal", 45}, {"Upright", 90}};
INSTANTIATE_TEST_SUITE_P(Grid, RotatedCellTextSize, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellTextSize, UprightTextSwapsItsSides)
{
    grid.SetCellEx(2, 1, QStringLiteral("upright"));
    const QSize flat = grid.GetCellTextSize(2, 1, false, false);
    rotate(2, 1, 90);
    EXPECT_EQ(grid.GetCellTextSize(2, 1, false, false),
              QSize(flat.height() + 12, flat.width() + 12));
}

TEST_F(CellTextSize, PlainTextNaturalAndWrapped)
{
    const QString text = QStringLiteral("one two three four five six");
    grid.SetCellEx(2, 1, text);
    const QSize natural = grid.GetCellTextSize(2, 1, false, false);
    EXPECT_EQ(natural, QSize(metrics().horizontalAdvance(text), metrics().height()));

    const QSize wrapped = grid.GetCellTextSize(2, 1, true, false);
    EXPECT_GT(wrapped.height(), metrics().height()) << "80 px wrap the text";
    EXPECT_LT(wrapped.width(), 80);
    const QSize narrower = grid.GetCellTextSize(2, 1, true, true);
    EXPECT_EQ(narrower.width(), wrapped.width() - 17) << "a scroll bar keeps 17 px";
    EXPECT_GE(narrower.height(), wrapped.height());
}

TEST_F(CellTextSize, RealColumnsFollowTheirTextsAndHiddenOnesMeasureNothing)
{
    grid.SetCellEx(2, 1, QStringLiteral("second"));
    grid.SetCellEx(3, 1, QStringLiteral("the third column"));
    const QSize third = grid.GetCellTextSize(3, 1, false, false);
    grid.HideColumn(2);
    EXPECT_EQ(grid.GetCellTextSize(3, 1, false, false), third) << "by real column";
    EXPECT_EQ(grid.GetCellTextSize(2, 1, false, false), QSize(0, 0));
    EXPECT_EQ(grid.GetCellTextSize(9, 1, false, false), QSize(0, 0));
    EXPECT_EQ(grid.GetCellTextSize(3, 7, false, false), QSize(0, 0));
    EXPECT_EQ(grid.GetCellTextSize(1, 1, false, false), QSize(0, 0)) << "empty text";
}

TEST_F(CellTextSize, MarkupMeasuresItsTextNotItsTags)
{
    grid.SetCellEx(2, 1, QStringLiteral("<B>bold</B> and plain"));
    const QSize html = grid.GetCellTextSize(2, 1, false, false);
    QFont bold = grid.font();
    bold.setBold(true);
    const int want = QFontMetrics(bold).horizontalAdvance(QStringLiteral("bold"))
                     + metrics().horizontalAdvance(QStringLiteral(" and plain"));
    EXPECT_NEAR(html.width(), want, 3);
    grid.EnableHTML = false;
    EXPECT_GT(grid.GetCellTextSize(2, 1, false, false).width(), html.width() + 20)
        << "without markup the tags are text";
}

TEST_F(CellTextSize, RichTextAsksForItsDocumentsRoom)
{
    RichRun big;
    big.Text = QStringLiteral("big words");
    big.Size = 48;  // half points: 24 pt
    grid.SetCellEx(2, 1, QString::fromLatin1(WriteRichText({big})));
    const QSize rich = grid.GetCellTextSize(2, 1, false, false);
    EXPECT_GT(rich.height(), 2 * metrics().height()) << "the run's own size, not the grid font";
    EXPECT_GT(rich.width(), metrics().horizontalAdvance(QStringLiteral("big words")));
    EXPECT_LT(rich.width(), 400) << "not the source text's width";
}

TEST_F(CellTextSize, ColumnFitTakesTheRotatedBox)
{
    grid.SetCellEx(2, 1, QStringLiteral("a long text turned upright"));
    rotate(2, 1, 90);
    const QSize turned = grid.GetCellTextSize(2, 1, false, false);
    grid.AutoSizeCol(2, 0);
    EXPECT_EQ(grid.ColWidths(2), turned.width() + grid.TotalXOffset() + 2 + 2);
}

// Any header turns bold when its row or column becomes current: measured bold, it is never cut.
// A normal cell, and every cell while the active cell shows no bold, measure plain.
TEST_F(CellTextSize, HeadersMeasureBoldWhenTheActiveCellShowsBold)
{
    const QString text = QStringLiteral("Header text");
    grid.FixedFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    QFont bold = grid.FixedFont;
    bold.setBold(true);
    const int plainWidth = QFontMetrics(grid.FixedFont).horizontalAdvance(text);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(text);
    ASSERT_GT(boldWidth, plainWidth) << "the font has a wider bold face";
    grid.SetCellEx(2, 0, text);  // column header, not the current column
    grid.SetCellEx(0, 2, text);  // row header, not the current row
    grid.SetCellEx(2, 2, text);
    const auto widths = [&] {
        return std::vector<int>{grid.GetCellTextSize(2, 0, false, false).width(),
                                grid.GetCellTextSize(0, 2, false, false).width()};
    };
    EXPECT_EQ(widths(), (std::vector<int>{plainWidth, plainWidth}));
    grid.ActiveCellShow = true;
    EXPECT_EQ(widths(), (std::vector<int>{boldWidth, boldWidth}));
    EXPECT_EQ(grid.GetCellTextSize(2, 2, false, false).width(), metrics().horizontalAdvance(text));
    grid.ActiveCellFont.setBold(false);
    EXPECT_EQ(widths(), (std::vector<int>{plainWidth, plainWidth}));
}

// A grid that gives column 2 an image list of its own.
class OwnCellImages : public TExtStringGrid {
public:
    const ImageList* own = nullptr;
    const ImageList* GetCellImageList(int ACol, int ARow) const override
    {
        return ACol == 2 ? own : TExtStringGrid::GetCellImageList(ACol, ARow);
    }
};

// A markup picture "IDX:n" takes the room of the picture the cell paints: the cell's own image
// list, not the grid's.
TEST(CellTextSizePictures, IndexedPicturesMeasureFromTheCellsImageList)
{
    const auto filled = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    };
    ImageList gridList(8, 8), ownList(40, 30);
    gridList.Add(filled(8, 8));
    ownList.Add(filled(40, 30));
    OwnCellImages g;
    g.SetDefaultColWidth(20);
    g.own = &ownList;
    g.SetGridImages(&gridList);
    for (int c : {2, 3})
        g.SetCellEx(c, 1, QStringLiteral("<IMG src=\"IDX:0\">"));
    const QSize own = g.GetCellTextSize(2, 1, false, false);
    EXPECT_GE(own.width(), 40);
    EXPECT_GE(own.height(), 30);
    EXPECT_LT(g.GetCellTextSize(3, 1, false, false).width(), 40);
    g.AutoSizeCol(2, 0);
    EXPECT_GE(g.ColWidths(2), 40) << "the column fit measures the same way";
}

// A grid that calculates its formulas: each shows "7".
class CalculatingGrid : public TExtStringGrid {
public:
    void GetFilterCellText(int, int, QString& text) override { text = QStringLiteral("7"); }
};

TEST(CellTextSizeFormula, MeasuresTheValueShownNotTheFormula)
{
    CalculatingGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetCellEx(2, 1, QStringLiteral("=a formula far wider than its value"));
    const QFontMetrics fm(g.font());
    EXPECT_EQ(g.GetCellTextSize(2, 1, false, false),
              QSize(fm.horizontalAdvance(QStringLiteral("7")), fm.height()));
}

}  // namespace
}  // namespace zfw
