// The drawn thin scroll bars: the thumb's place and size, paging and dragging as arithmetic,
// the edges where the old bar divided by zero, and the bars on a grid (drawn, clicked, gone).

#include "grid/paint/ScrollControl.h"

#include "LookGrid.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

ScrollTrack rows(int extent, int count, int visible, int first, int fixed = 1, int rowHeight = 20)
{
    ScrollTrack t;
    t.extent = extent;
    t.fixedSize = fixed * rowHeight;
    t.count = count;
    t.fixedCount = fixed;
    t.visibleCount = visible;
    t.first = first;
    t.firstCellSize = rowHeight;
    return t;
}

struct ThumbCase {
    const char* name;
    ScrollTrack track;
    ScrollThumb want;
};
const ThumbCase kThumbs[] = {
    // 200 px bar, 20 px header, 100 rows of which 9 show: length 180.
    {"Top", rows(200, 100, 9, 1), {true, 20, 20}},
    {"Middle", rows(200, 100, 9, 50), {true, 20 + 89, 20}},
    {"EndFlushWithTheBar", rows(200, 100, 9, 91), {true, 180, 20}},
    {"LongThumbWhenMostRowsShow", rows(200, 12, 9, 1), {true, 20, 135}},
    {"AtLeastTwentyPixels", rows(200, 1000, 9, 1), {true, 20, 20}},
    {"AllRowsFitNoThumb", rows(200, 10, 9, 1), {false, 0, 0}},
    {"OnlyFixedRowsNoThumb", rows(200, 1, 0, 1), {false, 0, 0}},
    {"NoRowsNoThumb", rows(200, 0, 0, 0, 0), {false, 0, 0}},
};
class Thumbs : public ::testing::TestWithParam<ThumbCase> {};
TEST_P(Thumbs, PlaceAndSize)
{
    const ThumbCase& c = GetParam();
    EXPECT_EQ(scrollThumb(c.track), c.want);
}
INSTANTIATE_TEST_SUITE_P(Tracks, Thumbs, ::testing::ValuesIn(kThumbs), CaseName());

TEST(ScrollPaging, OnePageEitherWayNeverPastTheLastPage)
{
    const ScrollTrack t = rows(200, 100, 9, 50);
    EXPECT_EQ(scrollPageTarget(t, 25), 41);
    EXPECT_EQ(scrollPageTarget(t, 190), 59);
    EXPECT_EQ(scrollPageTarget(t, 115), 50) << "on the thumb";
    EXPECT_EQ(scrollPageTarget(rows(200, 100, 9, 3), 20), 1) << "not above the first normal row";
    EXPECT_EQ(scrollPageTarget(rows(200, 100, 9, 91), 199), 91) << "the last page stays";
}

TEST(ScrollDragging, FollowsThePointerWithinTheRows)
{
    const ScrollTrack t = rows(200, 100, 9, 10);
    EXPECT_EQ(scrollDragTarget(t, 10, 18), 20);
    EXPECT_EQ(scrollDragTarget(t, 10, -500), 1);
    EXPECT_EQ(scrollDragTarget(t, 10, 5000), 91);
    // A bar no longer than row 0 does not move the grid.
    EXPECT_EQ(scrollDragTarget(rows(20, 100, 9, 10), 10, 30), 10);
    EXPECT_EQ(scrollDragTarget(rows(10, 100, 9, 10), 10, 30), 10);
}

TEST(DrawnScrollBars, ReplaceTheWindowBarsAndPageOnAClick)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetRowCount(60);
    g.SetScrollType(TScrollType::ssMetro);
    TScrollControl* bar = g.drawnScrollBar(Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(g.ScrollBars(), ssNone);
    EXPECT_EQ(bar->width(), TScrollControl::kBarSize);
    EXPECT_EQ(bar->geometry().right(), g.viewport()->width() - 1);

    const QImage img = lg.render();
    lg.savePng(QStringLiteral("scroll-metro"));
    const ScrollThumb th = scrollThumb(bar->track());
    ASSERT_TRUE(th.shown);
    EXPECT_EQ(lg.pixel(img, bar->x() + 1, th.pos + 2), clSilver);

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, bar->height() - 2));
    EXPECT_EQ(g.TopRow(), 1 + g.VisibleRowCount());

    g.SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(g.ScrollType, TScrollType::ssNormal);
    EXPECT_EQ(g.drawnScrollBar(Qt::Vertical), nullptr);
    EXPECT_EQ(g.ScrollBars(), ssBoth);
}

// The track runs between the fixed cells at both ends: the header rows and the fixed footer
// rows for the vertical bar, the fixed columns and the fixed right columns for the horizontal
// one; a thumb at the first normal cell starts where the track does.
TEST(DrawnScrollBars, TheTrackLeavesOutTheFixedCellsAtBothEnds)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetRowCount(60);
    g.SetColCount(30);
    g.SetRowHeights(0, 26);
    g.SetColWidths(0, 50);
    g.SetFixedFooters(2);
    g.SetRowHeights(58, 30);
    g.SetFixedRightCols(1);
    g.SetColWidths(29, 45);
    g.SetScrollType(TScrollType::ssMetro);
    struct Want {
        Qt::Orientation direction;
        int start, end;
    };
    for (const Want w : {Want{Qt::Vertical, 26, 30 + 22}, Want{Qt::Horizontal, 50, 45}}) {
        const TScrollControl* bar = g.drawnScrollBar(w.direction);
        ASSERT_NE(bar, nullptr);
        const ScrollTrack t = bar->track();
        EXPECT_EQ(t.fixedSize, w.start) << w.direction;
        EXPECT_EQ(t.tailSize, w.end) << w.direction;
        const ScrollThumb th = bar->thumb();
        ASSERT_TRUE(th.shown) << w.direction;
        EXPECT_EQ(th.pos, w.start) << w.direction;
    }
}

TEST(FlatScrollBars, TakeTheScrollColourAndWidth)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetScrollBars(ssBoth);
    g.SetRowCount(60);
    g.SetScrollColor(0x00FF00);
    g.SetScrollWidth(9);
    g.SetScrollType(TScrollType::ssFlat);
    EXPECT_TRUE(g.verticalScrollBar()->styleSheet().contains(QStringLiteral("width: 9px")));
    EXPECT_TRUE(g.verticalScrollBar()->styleSheet().contains(QStringLiteral("#00ff00")));
    lg.savePng(QStringLiteral("scroll-flat"));
    g.SetScrollType(TScrollType::ssEncarta);
    EXPECT_TRUE(g.verticalScrollBar()->styleSheet().contains(QStringLiteral(":hover")));
    g.SetScrollType(TScrollType::ssNormal);
    EXPECT_TRUE(g.verticalScrollBar()->styleSheet().isEmpty());
}

// The bar on screen takes the new thickness at once, wider as well as narrower, not only at
// the grid's next resize.
TEST(FlatScrollBars, TheShownBarTakesTheWidth)
{
    test::LookGrid lg;
    TExtStringGrid& g = *lg.grid;
    g.SetScrollBars(ssBoth);
    g.SetRowCount(60);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The flat bar starts as thick as the desktop's own bar.
    const int desktop = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    for (const int width : {desktop, 10, 24}) {
        if (width == desktop)
            g.SetScrollType(TScrollType::ssFlat);
        else
            g.SetScrollWidth(width);
        QApplication::processEvents();
        EXPECT_EQ(g.verticalScrollBar()->width(), width);
    }
}

}  // namespace
}  // namespace zfw
