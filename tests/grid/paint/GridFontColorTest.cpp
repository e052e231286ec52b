// The grid's text colours: the colour tones set the normal and the fixed cells' text colour,
// a cell's own font colour still wins, and the colours go into a visual-properties file and
// come back from it.
//
// Fixture: a 4 x 4 string grid, not shown, one fixed row and column.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/paint/GridStylePresets.h"

#include "LookGrid.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

TColor textColourOf(TExtStringGrid& g, int ACol, int ARow)
{
    TGridDrawState state;
    TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TColor fontColor = clNone;
    QFont font;
    TAlignment ha = g.DefaultAlignment;
    TVAlignment va = g.VAlignment;
    bool ww = false;
    TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
    g.GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror, mirrorTo,
                          font, fontColor, ha, va, ww, gd);
    return fontColor;
}

struct FontColorGrid : ::testing::Test {
    void SetUp() override
    {
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
    }
    TExtStringGrid g;
};

TEST_F(FontColorGrid, WindowTextUntilTonesAreSet)
{
    EXPECT_EQ(textColourOf(g, 2, 2), clWindowText);
    EXPECT_EQ(textColourOf(g, 2, 0), clWindowText);
}

TEST_F(FontColorGrid, TonesGiveTheNormalAndFixedTextColours)
{
    TColorTones t;
    t.Background = {0xFFFFFF, 0xDDDDDD, 0x333333};
    t.Foreground = {0xF0F0F0, 0xCCCCCC, 0x802010};
    g.SetColorTones(t);
    EXPECT_EQ(g.FontColor, 0x333333u);
    EXPECT_EQ(g.FixedFontColor, 0x802010u);
    EXPECT_EQ(textColourOf(g, 2, 2), 0x333333u);
    EXPECT_EQ(textColourOf(g, 2, 0), 0x802010u) << "a fixed row";
    EXPECT_EQ(textColourOf(g, 0, 2), 0x802010u) << "a fixed column";
    g.SetFontColors(2, 2, 0x0000FF);
    EXPECT_EQ(textColourOf(g, 2, 2), 0x0000FFu) << "the cell's own colour wins";
}

TEST_F(FontColorGrid, TextColoursGoThroughTheVisualPropertiesFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("look.txt"));
    g.FontColor = 0x112233;
    g.FixedFontColor = 0x445566;
    g.ActiveCellFontColor = 0x778899;
    ASSERT_TRUE(g.SaveVisualProps(path).ok());
    g.FontColor = clWindowText;
    g.FixedFontColor = clWindowText;
    g.ActiveCellFontColor = clWindowText;
    const GridIOResult r = g.LoadVisualProps(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.FontColor, 0x112233u);
    EXPECT_EQ(g.FixedFontColor, 0x445566u);
    EXPECT_EQ(g.ActiveCellFontColor, 0x778899u);
}

// The current cell's headers show their text in the active cell font's colour; the other
// headers keep the fixed text colour.
TEST(ActiveCellFontColor, ColoursTheTextOfTheCurrentCellsHeaders)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetCellEx(0, 3, QStringLiteral("R3"));
    g.SetCellEx(0, 4, QStringLiteral("R4"));
    g.SetActiveCellShow(true);
    g.SetActiveCellColor(clWhite);
    g.ActiveCellFontColor = 0x0000FF;
    g.SetCol(2);
    g.SetRow(3);
    const auto redIn = [&](const QImage& shot, int DCol, int ARow) {
        const QRect cell = g.CellRect(DCol, ARow).toQRect();
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const TColor c = lg.pixel(shot, x, y);
                n += (c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
            }
        return n;
    };
    const QImage shot = lg.render();
    EXPECT_GT(redIn(shot, 2, 0), 0) << "the current column's header";
    EXPECT_GT(redIn(shot, 0, 3), 0) << "the current row's header";
    EXPECT_EQ(redIn(shot, 3, 0), 0);
    EXPECT_EQ(redIn(shot, 0, 4), 0);

    // No colour of its own (a look file without the line): the header's own colour.
    g.ActiveCellFontColor = clNone;
    g.FixedFontColor = 0x0000FF;
    const QImage kept = lg.render();
    EXPECT_GT(redIn(kept, 2, 0), 0);
    EXPECT_GT(redIn(kept, 3, 0), 0);
}

}  // namespace
}  // namespace zfw
