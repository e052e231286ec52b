// What the grid does as time passes, each timer's step driven directly: Hovering makes the
// body cell under the pointer current, blinking text shows and hides at each tick, the middle
// button pans, and a drag resting near an edge scrolls after the initial delay, then at the
// repeat delay.
//
// Fixture: 8 columns, 40 rows in a 300 x 132 window (one fixed row and column, 60 x 22 cells),
// so the grid can scroll both ways.

#include "grid/ExtGrid.h"
#include "grid/HTMLHintWindow.h"
#include "grid/pictures/HtmlPicture.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"

#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

using test::CaseName;

class TimerGrid {
public:
    TimerGrid()
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 8, 40, {300, 132});
        window->show();
        grid->MoveCurrentCell(2, 5, true, true);
    }
    void press(Qt::MouseButton b, QPoint p)
    {
        QMouseEvent e(QEvent::MouseButtonPress, p, grid->viewport()->mapToGlobal(p), b, b,
                      Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
        QMouseEvent up(QEvent::MouseButtonRelease, p, grid->viewport()->mapToGlobal(p), b,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &up);
    }
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

struct HoverCase {
    const char* name;
    QPoint pos;
    bool overGrid;
    int col;  // expected current cell
    int row;
};

const HoverCase kHover[] = {
    {"BodyCell", {150, 50}, true, 2, 2},        {"FixedRow", {150, 10}, true, 2, 5},
    {"FixedColumn", {20, 50}, true, 2, 5},      {"AnotherWindowOnTop", {150, 50}, false, 2, 5},
    {"OutsideTheGrid", {150, 500}, true, 2, 5},
};

class HoverTest : public ::testing::TestWithParam<HoverCase> {};

TEST_P(HoverTest, OnlyABodyCellUnderThePointerBecomesCurrent)
{
    const HoverCase& c = GetParam();
    TimerGrid t;
    t.grid->SetTopRow(1);
    t.grid->hoverAt(c.pos, c.overGrid);
    EXPECT_EQ(t.grid->Col(), c.col);
    EXPECT_EQ(t.grid->Row(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Pointer, HoverTest, ::testing::ValuesIn(kHover), CaseName());

// Hovering gives the grid the focus over any body cell, the current one included, and never
// over a fixed cell.
TEST(GridTimer, HoveringTakesTheFocusOverEveryBodyCell)
{
    struct Case {
        const char* name;
        QPoint pos;
        bool focused;
        int row;  // current afterwards
    };
    const Case cases[] = {
        {"CurrentCell", {150, 120}, true, 5},
        {"OtherBodyCell", {150, 50}, true, 2},
        {"FixedRow", {150, 10}, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerGrid t;
        t.grid->SetTopRow(1);
        auto* other = new QLineEdit(t.window.get());
        other->setGeometry(0, 140, 60, 20);
        other->show();
        t.window->resize(320, 170);
        ASSERT_TRUE(test::showActive(*t.window, *other));
        ASSERT_FALSE(t.grid->hasFocus());
        t.grid->hoverAt(c.pos, true);
        EXPECT_EQ(t.grid->hasFocus(), c.focused);
        EXPECT_EQ(t.grid->Row(), c.row);
    }
}

TEST(GridTimer, BlinkingTextShowsAndHidesAtEachTick)
{
    TimerGrid t;
    t.grid->EnableBlink = true;
    t.grid->SetCellEx(1, 1, "<blink>WWWW</blink>");
    t.grid->SetCellEx(2, 1, "WWWW");
    t.grid->MoveCurrentCell(3, 3, true, true);
    const QRect blinking = t.grid->CellRect(1, 1).toQRect();
    const QRect steady = t.grid->CellRect(2, 1).toQRect();
    const QImage on = t.grid->viewport()->grab().toImage();
    const int ticks = ExtGridTestAccess::timerTicks(*t.grid);
    t.grid->gridTimerTick();
    EXPECT_EQ(ExtGridTestAccess::timerTicks(*t.grid), ticks + 1);
    EXPECT_FALSE(t.grid->gridBlink());
    const QImage off = t.grid->viewport()->grab().toImage();
    EXPECT_NE(on.copy(blinking), off.copy(blinking));
    EXPECT_EQ(on.copy(steady), off.copy(steady));
    t.grid->gridTimerTick();
    EXPECT_EQ(t.grid->viewport()->grab().toImage().copy(blinking), on.copy(blinking));
}

// Hidden, blinking text takes the colour of its cell: a coloured cell shows no trace of it.
TEST(GridTimer, HiddenBlinkingTextTakesTheCellsColour)
{
    TimerGrid t;
    t.grid->EnableBlink = true;
    t.grid->SetCellEx(1, 1, "<blink>WWWW</blink>");
    t.grid->SetColors(1, 1, 0x00FFFF);
    t.grid->MoveCurrentCell(3, 3, true, true);
    t.grid->gridTimerTick();
    ASSERT_FALSE(t.grid->gridBlink());
    const QImage off = t.grid->viewport()->grab().toImage();
    const QRect inside = t.grid->CellRect(1, 1).toQRect().adjusted(2, 2, -2, -2);
    int other = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            other += off.pixelColor(x, y) != QColor(Qt::yellow);
    EXPECT_EQ(other, 0);
}

// A 1 x 1 animated GIF of two frames shown a tenth of a second each.
QByteArray twoFrameGif()
{
    QByteArray g = QByteArray::fromHex("47494638396101000100800000000000ffffff");
    for (int i = 0; i < 2; ++i)
        g += QByteArray::fromHex("21f904000a0000002c0000000001000100000202440100");
    return g + ';';
}

TEST(GridTimer, EachTickStepsTheAnimatedPicturesOfTheCells)
{
    TimerGrid t;
    TPictureContainer pictures;
    THTMLPicture& anim = pictures.Add("anim").Picture;
    ASSERT_TRUE(anim.LoadFromBytes(twoFrameGif())) << "needs Qt's GIF reader";
    t.grid->SetPictureContainer(&pictures);
    const int first = anim.Frame();
    t.grid->gridTimerTick();
    EXPECT_NE(anim.Frame(), first) << "half a second is more than the frame's tenth";
    t.grid->SetPictureContainer(nullptr);
}

TEST(GridTimer, BlinkingIsOffByDefault)
{
    TimerGrid t;
    t.grid->gridTimerTick();
    EXPECT_TRUE(t.grid->gridBlink());
}

struct PanCase {
    const char* name;
    TExtStringGrid::TIntelliPan mode;
    bool scroll;  // waScroll instead of moving the current cell
    QPoint offset;
    int dCol;  // change of the current cell, or of LeftCol / TopRow with scroll
    int dRow;
};

const PanCase kPans[] = {
    {"Down", TExtStringGrid::ipVertical, false, {0, 30}, 0, 1},
    {"UpLeftVerticalOnly", TExtStringGrid::ipVertical, false, {-30, -30}, 0, -1},
    {"SidewaysVerticalOnly", TExtStringGrid::ipVertical, false, {40, 0}, 0, 0},
    {"RightHorizontalOnly", TExtStringGrid::ipHorizontal, false, {40, 40}, 1, 0},
    {"DiagonalBoth", TExtStringGrid::ipBoth, false, {-40, 40}, -1, 1},
    {"WithinTheDeadZone", TExtStringGrid::ipBoth, false, {5, -5}, 0, 0},
    {"ScrollsDown", TExtStringGrid::ipBoth, true, {0, 30}, 0, 1},
    {"ScrollsRight", TExtStringGrid::ipBoth, true, {30, 0}, 1, 0},
};

class PanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanTest, EachStepFollowsThePointer)
{
    const PanCase& c = GetParam();
    TimerGrid t;
    t.grid->IntelliPan = c.mode;
    if (c.scroll)
        t.grid->MouseActions.SetWheelAction(TWheelAction::waScroll);
    const QPoint origin(150, 60);
    t.press(Qt::MiddleButton, origin);
    ASSERT_TRUE(t.grid->panning());
    EXPECT_EQ(ExtGridTestAccess::panOrigin(*t.grid), origin);
    const int col = c.scroll ? t.grid->LeftCol() : t.grid->Col();
    const int row = c.scroll ? t.grid->TopRow() : t.grid->Row();
    t.grid->panStep(origin + c.offset);
    EXPECT_EQ((c.scroll ? t.grid->LeftCol() : t.grid->Col()) - col, c.dCol);
    EXPECT_EQ((c.scroll ? t.grid->TopRow() : t.grid->Row()) - row, c.dRow);
}

INSTANTIATE_TEST_SUITE_P(Modes, PanTest, ::testing::ValuesIn(kPans), CaseName());

// Panning that scrolls leaves the current cell alone, but a hidden selection parked outside
// the grid comes back to the last normal cell, as a panning that moves the cell brings it.
TEST(Panning, ScrollingBringsAHiddenCellBackInside)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    t.grid->MouseActions.SetWheelAction(TWheelAction::waScroll);
    t.grid->SetFixedFooters(1);
    const QPoint origin(150, 60);
    t.press(Qt::MiddleButton, origin);
    t.grid->panStep(origin + QPoint(0, 30));
    EXPECT_EQ(t.grid->Col(), 2);
    EXPECT_EQ(t.grid->Row(), 5);
    EXPECT_EQ(t.grid->TopRow(), 2);
    t.grid->HideSelection();
    ASSERT_EQ(t.grid->Row(), 40);
    t.grid->panStep(origin + QPoint(0, 30));
    EXPECT_EQ(t.grid->Col(), 7);
    EXPECT_EQ(t.grid->Row(), 38) << "above the footer row";
    EXPECT_EQ(t.grid->TopRow(), 3) << "the cell does not pull the view after it";
}

TEST(Panning, ShowsItsMarkAndEndsWithTheNextPressOrKey)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    t.press(Qt::MiddleButton, {150, 60});
    const QImage shot = t.grid->viewport()->grab().toImage();
    // The mark's square has its top-left corner at the press; its dot is the square's centre.
    EXPECT_EQ(shot.pixelColor(163, 73), QColor(Qt::black));
    t.press(Qt::MiddleButton, {150, 60});
    EXPECT_FALSE(t.grid->panning()) << "a second middle press ends it";
    t.press(Qt::MiddleButton, {150, 60});
    t.press(Qt::LeftButton, {150, 60});
    EXPECT_FALSE(t.grid->panning());
    t.press(Qt::MiddleButton, {150, 60});
    QTest::keyClick(t.grid, Qt::Key_Escape);
    EXPECT_FALSE(t.grid->panning());
    const int row = t.grid->Row();
    t.grid->panStep({150, 200});
    EXPECT_EQ(t.grid->Row(), row) << "no step after the end";
}

// The mark shows an arrow for each way the mode pans and none for the others.
TEST(Panning, TheMarkShowsTheWaysTheModePans)
{
    const struct {
        TExtStringGrid::TIntelliPan mode;
        bool vertical;
        bool horizontal;
    } kModes[] = {{TExtStringGrid::ipVertical, true, false},
                  {TExtStringGrid::ipHorizontal, false, true},
                  {TExtStringGrid::ipBoth, true, true}};
    for (const auto& m : kModes) {
        SCOPED_TRACE(int(m.mode));
        TimerGrid t;
        t.grid->IntelliPan = m.mode;
        t.press(Qt::MiddleButton, {150, 60});
        const QImage shot = t.grid->viewport()->grab().toImage();
        const QPoint centre(163, 73);
        // Antialiased: an arrow's pixel is dark, the ring's inside white.
        const auto dark = [&](QPoint off) { return qGray(shot.pixel(centre + off)) < 128; };
        EXPECT_EQ(dark({0, -8}), m.vertical);
        EXPECT_EQ(dark({0, 8}), m.vertical);
        EXPECT_EQ(dark({-8, 0}), m.horizontal);
        EXPECT_EQ(dark({8, 0}), m.horizontal);
    }
}

// Still, the pointer is the neutral one; panning, it points the way the grid goes: its arrow
// ahead of the hot spot and nothing behind it.
TEST(Panning, ThePointerPointsTheWayTheGridPans)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    const QPoint origin(150, 60);
    t.press(Qt::MiddleButton, origin);
    for (int v = -1; v <= 1; ++v) {
        for (int h = -1; h <= 1; ++h) {
            SCOPED_TRACE(testing::Message() << "v " << v << " h " << h);
            t.grid->panStep(origin + QPoint(h, v) * 40);
            const QCursor cursor = t.grid->viewport()->cursor();
            if (v == 0 && h == 0) {
                EXPECT_EQ(cursor.shape(), Qt::SizeAllCursor);
                continue;
            }
            ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
            const QImage img = cursor.pixmap().toImage();
            const int reach = v != 0 && h != 0 ? 7 : 10;
            const QPoint hot = cursor.hotSpot();
            EXPECT_GT(qAlpha(img.pixel(hot + QPoint(h, v) * reach)), 200);
            EXPECT_EQ(qAlpha(img.pixel(hot - QPoint(h, v) * reach)), 0);
        }
    }
}

// The grid holds the mouse while it pans, as it would with a capture: a press on another
// control of the window comes to the grid and only ends the panning; the control hears
// nothing of it, and the grid does no press of its own at a point not on it.
TEST(Panning, APressOnAnotherControlOnlyEndsIt)
{
    TimerGrid t;
    auto* other = new QLineEdit(t.window.get());
    t.window->layout()->addWidget(other);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window.get()));
    QApplication::processEvents();
    int presses = 0;
    t.grid->OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    t.press(Qt::MiddleButton, {150, 60});
    ASSERT_TRUE(t.grid->panning());
    EXPECT_EQ(QWidget::mouseGrabber(), t.grid->viewport());
    const int row = t.grid->Row();
    const QPoint onOther = other->mapTo(t.window.get(), other->rect().center());
    QTest::mouseClick(t.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onOther);
    EXPECT_FALSE(t.grid->panning());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(other->hasFocus());
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(t.grid->Row(), row);
    // The next click is the control's again.
    QTest::mouseClick(t.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onOther);
    EXPECT_TRUE(other->hasFocus());
}

// Hidden or its window left, the grid lets the mouse go; no hint pops up while it pans.
TEST(Panning, EndsWhenTheGridIsHiddenOrTheWindowLeftAndShowsNoHint)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    t.grid->setToolTip(QStringLiteral("grid"));
    const QPoint p(150, 60);
    t.press(Qt::MiddleButton, p);
    ASSERT_TRUE(t.grid->panning());
    QHelpEvent help(QEvent::ToolTip, p, t.grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(t.grid->viewport(), &help);
    EXPECT_FALSE(t.grid->HintWindow()->isVisible());
    t.grid->hide();
    EXPECT_FALSE(t.grid->panning());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    t.grid->show();
    t.press(Qt::MiddleButton, p);
    ASSERT_TRUE(t.grid->panning());
    QEvent leave(QEvent::WindowDeactivate);
    QApplication::sendEvent(t.grid, &leave);
    EXPECT_FALSE(t.grid->panning());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Not panning, the same question has its hint.
    QApplication::sendEvent(t.grid->viewport(), &help);
    EXPECT_TRUE(t.grid->HintWindow()->isVisible());
}

TEST(Panning, NeverStartsWhenSwitchedOff)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipNone;
    t.press(Qt::MiddleButton, {150, 60});
    EXPECT_FALSE(t.grid->panning());
}

// A grid showing its header row alone has no rows to pan over.
TEST(Panning, NeverStartsOverTheHeaderRowAlone)
{
    TimerGrid t;
    t.grid->IntelliPan = TExtStringGrid::ipBoth;
    t.grid->SetFixedRowAlways(true);
    t.grid->SetRowCount(1);
    ASSERT_EQ(t.grid->RowCount(), 1);
    t.press(Qt::MiddleButton, {150, 10});
    EXPECT_FALSE(t.grid->panning());
}

TEST(DragScroll, ARestingDragScrollsAfterTheInitialDelayThenAtTheRepeatDelay)
{
    TimerGrid t;
    t.grid->DragScrollOptions.Active = true;
    t.grid->SetTopRow(10);
    t.grid->DragOver(150, 66, DragAutoScroll::Event::Enter);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 0) << "outside the margins";
    t.grid->DragOver(150, 10, DragAutoScroll::Event::Move);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 1000);
    EXPECT_EQ(t.grid->TopRow(), 10);
    t.grid->DragScrollTimer();
    EXPECT_EQ(t.grid->TopRow(), 9);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 250);
    t.grid->DragScrollTimer();
    EXPECT_EQ(t.grid->TopRow(), 8);
    // Moving on inside the margin waits the initial delay again.
    t.grid->DragOver(150, 12, DragAutoScroll::Event::Move);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 1000);
    t.grid->DragOver(150, 12, DragAutoScroll::Event::Leave);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 0);
    t.grid->DragScrollTimer();
    EXPECT_EQ(t.grid->TopRow(), 8);
}

TEST(DragScroll, TheEventMayTurnOrRefuseAStepAndInactiveOptionsDoNothing)
{
    TimerGrid t;
    t.grid->DragOver(290, 120, DragAutoScroll::Event::Enter);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 0);
    t.grid->DragScrollOptions.Active = true;
    bool allow = true;
    t.grid->OnDragScroll = [&](QObject*, int, int, TDragScrollDirections& dir, bool& can) {
        EXPECT_EQ(dir, TDragScrollDirections(dsdDown | dsdRight));
        dir = dsdDown;
        can = allow;
    };
    t.grid->DragOver(290, 120, DragAutoScroll::Event::Enter);
    t.grid->DragScrollTimer();
    EXPECT_EQ(t.grid->TopRow(), 2);
    EXPECT_EQ(t.grid->LeftCol(), 1);
    allow = false;
    t.grid->DragScrollTimer();
    EXPECT_EQ(t.grid->TopRow(), 2);
}

TEST(DragScroll, DelaysAndMarginsTakenFromOtherSettingsRuleTheGrid)
{
    TimerGrid t;
    t.grid->DragScrollOptions.Active = true;
    t.grid->SetTopRow(10);
    TDragScrollDelays delays;
    delays.InitialDelay = 500;
    delays.RepeatDelay = 100;
    TDragScrollMargins margins;
    margins.TopMargin = 5;
    t.grid->DragScrollOptions.Delays.Assign(delays);
    t.grid->DragScrollOptions.Margins.Assign(margins);
    t.grid->DragOver(150, 10, DragAutoScroll::Event::Enter);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 0) << "outside the copied margin";
    t.grid->DragOver(150, 3, DragAutoScroll::Event::Move);
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 500);
    t.grid->DragScrollTimer();
    EXPECT_EQ(ExtGridTestAccess::dragScrollInterval(*t.grid), 100);
}

}  // namespace
}  // namespace zfw
