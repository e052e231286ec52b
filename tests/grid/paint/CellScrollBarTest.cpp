// The scroll bar inside a cell whose text is taller than the cell: its geometry, the positions
// a drag and a page press give, the picture (golden, at the top, middle and end), the cell's
// text shifted by the position beside it, the automatic range from the text, and the bar
// driven with the mouse: lit under the pointer, its thumb dragged, a page on below it, each
// change told through OnScrollCell.

#include "grid/ExtGrid.h"
#include "grid/paint/CellScrollBar.h"

#include "GridWindowTestSupport.h"
#include "PaintGolden.h"
#include "support/CaseName.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// A cell of 100 x 60 at (10, 20): the track is 17 wide inside the one-pixel line, 58 high.
constexpr TRect kCell{10, 20, 110, 80};

struct GeometryCase {
    const char* name;
    int page, range, position;
    bool shown;
    TRect thumb;
    int position2;  // the position kept
};
const GeometryCase kGeometry[] = {
    // Thumb 58 * 60 / 240 = 14 long; travel 44 over positions 0..180.
    {"Top", 60, 240, 0, true, {94, 21, 107, 35}, 0},
    {"Middle", 60, 240, 90, true, {94, 43, 107, 57}, 90},
    {"End", 60, 240, 180, true, {94, 65, 107, 79}, 180},
    {"PastTheEndKeptOnTheBar", 60, 240, 500, true, {94, 65, 107, 79}, 180},
    {"LongTextShortThumbNotBelowEight", 60, 6000, 0, true, {94, 21, 107, 29}, 0},
    {"TextFitsNoBar", 60, 60, 0, false, {}, 0},
    {"NoRangeNoBar", 60, 0, 0, false, {}, 0},
};

class CellBarGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(CellBarGeometry, TrackAndThumb)
{
    const GeometryCase& c = GetParam();
    const auto g = cellScrollBar(kCell, 1, c.page, c.range, c.position);
    ASSERT_EQ(g.has_value(), c.shown);
    if (!g)
        return;
    EXPECT_EQ(g->track, (TRect{92, 21, 109, 79}));
    EXPECT_EQ(g->thumb, c.thumb);
    EXPECT_EQ(g->position, c.position2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellBarGeometry, ::testing::ValuesIn(kGeometry), CaseName());

struct MoveCase {
    const char* name;
    int position;
    bool drag;  // a drag by `amount` pixels from the position; else a press at y = amount
    int amount;
    int want;
};
const MoveCase kMoves[] = {
    // 44 px of travel stand for 180 positions.
    {"DragDown", 0, true, 22, 90},
    {"DragUpPastTheTop", 90, true, -100, 0},
    {"DragDownPastTheEnd", 90, true, 100, 180},
    {"PageOnBelowTheThumb", 0, false, 70, 100},
    {"PageOnStopsAtTheEnd", 150, false, 75, 180},
    {"PageBackAboveTheThumb", 180, false, 30, 80},
    {"PressOnTheThumbMovesNothing", 0, false, 25, 0},
    {"PressBesideTheTrackMovesNothing", 90, false, 5, 90},
};

class CellBarMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CellBarMoves, PositionAfterTheMouse)
{
    const MoveCase& c = GetParam();
    const auto g = cellScrollBar(kCell, 1, 60, 240, c.position);
    ASSERT_TRUE(g);
    const int got = c.drag ? cellScrollDragPosition(*g, c.position, c.amount)
                           : cellScrollPagePosition(*g, c.amount);
    EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellBarMoves, ::testing::ValuesIn(kMoves), CaseName());

TEST(CellBarPaint, TopMiddleAndEndLitAndDragged)
{
    RecordingCanvas canvas;
    const std::tuple<int, bool, bool> states[] = {{0, false, false},
                                                  {90, true, false},
                                                  {180, false, true}};
    for (const auto& [position, hot, dragged] : states)
        paintCellScrollBar(canvas, *cellScrollBar(kCell, 1, 60, 240, position), hot, dragged);
    test::expectPaintGolden(QStringLiteral("cell-scrollbar.txt"), canvas.ops());
}

// A grid in a shown window: 4 x 4, one fixed row and column, columns of 60 px (column 1 of
// 150), rows of 22 px (row 1 of 60), word wrap on; cell (1, 1) holds a text of many lines and
// a bar.
class CellBarGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 4, {400, 200});
        grid->SetColWidths(1, 150);
        grid->SetRowHeights(1, 60);
        grid->SetWordWrap(true);
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("line %1").arg(i);
        grid->SetCellEx(1, 1, lines.join(u'\n'));
        ASSERT_EQ(grid->AddScrollBar(1, 1, true), QString());
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->OnScrollCell = [&](QObject*, int c, int r, int pos, int min, int max) {
            told.push_back({c, r, pos, min, max});
        };
    }
    CellScrollBarGeometry bar() const { return *grid->cellScrollBarGeometry(1, 1); }
    QColor pixel(QPoint p) const { return grid->viewport()->grab().toImage().pixelColor(p); }
    static QPoint centre(const TRect& r) { return r.toQRect().center(); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    std::vector<std::vector<int>> told;
};

TEST_F(CellBarGrid, TheAutomaticRangeIsTheWrappedTextsHeight)
{
    const TExtStringGrid::TScrollProp p = grid->GetScrollProp(1, 1);
    EXPECT_EQ(p.PageSize, 60);
    EXPECT_EQ(p.Range, grid->GetCellTextSize(1, 1, true, true).height());
    EXPECT_GT(p.Range, 10 * QFontMetrics(grid->font()).height());
    ASSERT_TRUE(grid->cellScrollBarGeometry(1, 1));
    EXPECT_FALSE(grid->cellScrollBarGeometry(2, 1)) << "a cell without a bar";
}

TEST_F(CellBarGrid, TheCellsTextIsDrawnBesideTheBarFromItsPosition)
{
    grid->SetScrollPosition(1, 1, 40);
    RecordingCanvas canvas;
    const TRect cell = grid->CellRect(1, 1);
    grid->DrawGridCell(canvas, 1, 1, cell, TGridDrawState());
    const CellScrollBarGeometry g = bar();
    const std::vector<CanvasOp> clips = canvas.opsOfKind(CanvasOp::PushClip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().rect.Right, g.track.Left);
    const std::vector<CanvasOp> texts = canvas.opsOfKind(CanvasOp::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_LT(texts.front().rect.Top, cell.Top) << "the text starts above the cell";
    const std::vector<CanvasOp> fills = canvas.opsOfKind(CanvasOp::Fill);
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[fills.size() - 2].rect, g.track);
    EXPECT_EQ(fills.back().rect, g.thumb);
}

TEST_F(CellBarGrid, ThePointerLightsTheBarAndLeavingPutsItBack)
{
    const CellScrollBarGeometry g = bar();
    QWidget* vp = grid->viewport();
    const QColor plain = pixel(centre(g.thumb));
    EXPECT_EQ(plain, toQColor(0xCDCDCD));
    QTest::mouseMove(vp, centre(g.track) + QPoint(0, 15));
    EXPECT_EQ(pixel(centre(g.thumb)), toQColor(0xA6A6A6));
    grid->grab().save(QStringLiteral("/tmp/zfw_grid_cell_scrollbar.png"));
    QTest::mouseMove(vp, centre(grid->CellRect(2, 2)));
    EXPECT_EQ(pixel(centre(g.thumb)), plain);
}

TEST_F(CellBarGrid, DraggingTheThumbScrollsTheTextAndTellsEachPosition)
{
    const CellScrollBarGeometry g = bar();
    QWidget* vp = grid->viewport();
    const QPoint from = centre(g.thumb);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(vp, from + QPoint(0, 10));
    const int travel = g.track.Height() - g.thumb.Height();
    const int want = 10 * g.maxPosition() / travel;
    EXPECT_EQ(grid->GetScrollPosition(1, 1), want);
    QTest::mouseMove(vp, from + QPoint(0, 500));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 500));
    EXPECT_EQ(grid->GetScrollPosition(1, 1), g.maxPosition());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], (std::vector<int>{1, 1, want, 0, g.range}));
    EXPECT_EQ(told[1], (std::vector<int>{1, 1, g.maxPosition(), 0, g.range}));
    // The drag is over: moving on scrolls nothing.
    QTest::mouseMove(vp, from);
    EXPECT_EQ(grid->GetScrollPosition(1, 1), g.maxPosition());
}

TEST_F(CellBarGrid, APressBelowTheThumbPagesOnWithoutSelectingTheCell)
{
    grid->FocusCell(2, 2);
    const CellScrollBarGeometry g = bar();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(centre(g.track).x(), g.track.Bottom - 2));
    EXPECT_EQ(grid->GetScrollPosition(1, 1), std::min(kCellScrollPage, g.maxPosition()));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    ASSERT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace zfw
