// The proportional scroll bars: the thumb as long as the share of the rows' pixels in view and
// placed by the pixels scrolled, on the 0..127 scale, kept on the scale at the ends, left alone
// where everything fits; the same thumb on the thin drawn bars; and the plain bars back when
// the setting goes off.
//
// Fixture: a string grid in a shown window, 4 columns of 60 px, one fixed row and column, rows
// of 20 px, no frame, only the vertical bar, a 300 x 222 viewport-high grid.

#include "grid/ExtGrid.h"
#include "grid/paint/ProportionalScroll.h"
#include "grid/paint/ScrollControl.h"

#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

using test::CaseName;

class ScrollInfoGrid {
public:
    explicit ScrollInfoGrid(int rows)
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, rows, {300, 222});
        grid->SetDefaultRowHeight(20);
        grid->SetScrollBars(ssVertical);
        shown = test::showActive(*window, *grid);
    }
    QScrollBar* bar() const { return grid->verticalScrollBar(); }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    bool shown = false;
};

struct InfoCase {
    const char* name;
    int rows;
    int tallRows;  // rows 1.. tallRows are 100 px high
    int topRow;
    int page;   // the bar's page step (1: the plain bar)
    int value;  // the bar's value
};
// 100 normal rows of 20 px under a 20 px fixed row in a 222 px view: e = 202 / 2000,
// max = trunc(127.101 / 0.899) = 141, page 15. Top row 51 has 1000 px above it:
// trunc(1000 / (2000 - 222) * 128) = 71. Ten rows of 100 px and 90 of 20 px: e = 202 / 2800,
// max 136, page 10; top row 11 has 1000 px above: trunc(1000 / 2578 * 128) = 49, where a
// bar counting rows would stand at a tenth.
const InfoCase kInfos[] = {
    {"Top", 101, 0, 1, 15, 0},
    {"Middle", 101, 0, 51, 15, 71},
    {"LastPageStaysOnTheScale", 101, 0, 91, 15, 127},
    {"PixelsNotRowsCount", 101, 10, 11, 10, 49},
    {"EverythingFitsKeepsThePlainBar", 8, 0, 1, 1, 0},
};

class ProportionalBars : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ProportionalBars, PageAndValueFollowThePixels)
{
    const InfoCase& c = GetParam();
    ScrollInfoGrid g(c.rows);
    ASSERT_TRUE(g.shown);
    ASSERT_EQ(g.grid->viewport()->height(), 222);
    for (int r = 1; r <= c.tallRows; ++r)
        g.grid->SetRowHeights(r, 100);
    g.grid->SetScrollProportional(true);
    g.grid->SetTopRow(c.topRow);
    EXPECT_EQ(g.bar()->pageStep(), c.page);
    EXPECT_EQ(g.bar()->value(), c.value);
    EXPECT_EQ(g.bar()->maximum(), 127);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProportionalBars, ::testing::ValuesIn(kInfos), CaseName());

TEST(ProportionalBarsSetting, OffGivesThePlainBarBack)
{
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetTopRow(51);
    const int plain = g.bar()->value();
    g.grid->SetScrollProportional(true);
    ASSERT_EQ(g.bar()->pageStep(), 15);
    g.grid->SetScrollProportional(false);
    EXPECT_EQ(g.bar()->pageStep(), 1);
    EXPECT_EQ(g.bar()->value(), plain);
    EXPECT_FALSE(g.grid->proportionalInfo(Qt::Vertical));
}

// A new row count gives the thumb its new share at once, and a count that fits gives the plain
// bar back.
TEST(ProportionalBarsSetting, ANewRowCountResizesTheThumb)
{
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetScrollProportional(true);
    ASSERT_EQ(g.bar()->pageStep(), 15);
    g.grid->SetRowCount(201);
    // 202 px of 4000 in view: about half the thumb of 2000 px.
    EXPECT_EQ(g.bar()->pageStep(), 7);
    g.grid->SetRowCount(8);
    EXPECT_EQ(g.bar()->pageStep(), 1);
    EXPECT_FALSE(g.grid->proportionalInfo(Qt::Vertical));
    g.grid->SetRowCount(101);
    EXPECT_EQ(g.bar()->pageStep(), 15);
}

TEST(ProportionalBarsSetting, ALineStepOfTheBarKeepsTheProportionalValue)
{
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetScrollProportional(true);
    g.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(g.grid->TopRow(), 2);
    // 20 px of 1778 scrolled: trunc(20 / 1778 * 128) = 1.
    EXPECT_EQ(g.bar()->value(), 1);
    EXPECT_EQ(g.bar()->pageStep(), 15);
}

TEST(ProportionalBarsSetting, ZoomWorksTheBarsOutOnceAtTheEnd)
{
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetScrollProportional(true);
    g.grid->Zoom(2);
    // Rows of 22 px now: e = (222 - 22) / 2200, max = trunc(127.0909 / 0.9091) = 139, page 13.
    EXPECT_EQ(g.bar()->pageStep(), 13);
}

struct DrawnCase {
    const char* name;
    int topRow;
    ScrollThumb want;
};
// The drawn bar is the viewport's 222 px: 202 below the fixed row. Page 15 of 142:
// round(202 * 15 / 142) = 21 px; placed at 20 + round(181 * value / 127).
const DrawnCase kDrawn[] = {
    {"Top", 1, {true, 20, 21}},
    {"Middle", 51, {true, 121, 21}},
    {"End", 91, {true, 201, 21}},
};

class ProportionalDrawnBar : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(ProportionalDrawnBar, ThumbFromTheProportionalInformation)
{
    const DrawnCase& c = GetParam();
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetScrollType(TScrollType::ssMetro);
    g.grid->SetScrollProportional(true);
    g.grid->SetTopRow(c.topRow);
    TScrollControl* bar = g.grid->drawnScrollBar(Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->height(), 222);
    EXPECT_EQ(bar->thumb(), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProportionalDrawnBar, ::testing::ValuesIn(kDrawn), CaseName());

TEST(ProportionalDrawnBar, APressBelowTheThumbPagesOn)
{
    ScrollInfoGrid g(101);
    ASSERT_TRUE(g.shown);
    g.grid->SetScrollType(TScrollType::ssMetro);
    g.grid->SetScrollProportional(true);
    TScrollControl* bar = g.grid->drawnScrollBar(Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 150));
    EXPECT_EQ(g.grid->TopRow(), 1 + g.grid->VisibleRowCount());
}

}  // namespace
}  // namespace zfw
