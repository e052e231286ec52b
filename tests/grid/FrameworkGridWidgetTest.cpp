// The framework grid as a widget, driven through its viewport as a user would: six columns of
// 50 px and twelve rows of 20 px, one fixed row and one fixed column, a viewport of 280 x 100
// px without frame or scroll bars (four whole scrollable columns and rows; the last full page
// of rows starts at row 8).

#include "grid/FrameworkGrid.h"
#include "grid/edit/InplaceEdit.h"

#include "FrameworkGridTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zfw {
namespace {

using test::GridCaseName;

// One recorded DrawCell call: the cell's column and row, the rectangle it was given and its draw
// state, kept so paint order and states can be compared afterwards.
struct DrawnCell {
    int col;
    int row;
    TRect rect;
    TGridDrawState state;
};

// Grid subclass whose overrides count, record or steer the framework's hooks; each override
// forwards to TStringGrid, so the grid behaves as usual apart from what a flag changes.
class ProbeGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;

    // Counted so EditorIsFilledPlacedAndCommitsOnce can show that reopening the editor reuses the
    // first one: after two F2 presses the count is still 1.
    int createEditorCalls = 0;
    // Only digits depend on this flag; CanEditAcceptKey returns true for every other character
    // whatever the flag holds.
    bool acceptDigits = true;
    // Returned unchanged by CanEditModify; false makes the Delete case leave "abc" untouched.
    bool canModify = true;
    int colWidthsChangedCalls = 0;
    // When set, MouseUp drops the grid back to gsNormal before the inherited release runs, so a
    // column sizing drag ends without a new width.
    bool cancelOnRelease = false;
    // Gates DrawCell recording; the painting cases switch it on only around grab(), so cells drawn
    // at show time or by other repaints stay out of drawn.
    bool recording = false;
    std::vector<DrawnCell> drawn;
    // Ordered trace shared by WndProc, which appends "done col,row" for each GridEditDoneEvent,
    // and by handlers that push their own entries, so the order of the two can be checked.
    std::vector<QString> log;

    TInplaceEdit* CreateEditor() override
    {
        ++createEditorCalls;
        return TStringGrid::CreateEditor();
    }
    bool CanEditAcceptKey(char16_t c) override { return acceptDigits || c < u'0' || c > u'9'; }
    bool CanEditModify() override { return canModify; }
    void ColWidthsChanged() override
    {
        ++colWidthsChangedCalls;
        TStringGrid::ColWidthsChanged();
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override
    {
        // A derived grid cancels a drag by setting the state before the inherited release.
        if (cancelOnRelease)
            SetGridState(gsNormal);
        // The inherited release then sees gsNormal; in the CancelledBeforeTheRelease case the
        // width stays 50 and ColWidthsChanged is never called.
        TStringGrid::MouseUp(b, s, x, y);
    }
    void DrawCell(int c, int r, const TRect& rect, TGridDrawState st) override
    {
        // Recorded before forwarding, so drawn follows the order in which painting visits the
        // cells.
        if (recording)
            drawn.push_back({c, r, rect, st});
        TStringGrid::DrawCell(c, r, rect, st);
    }
    bool WndProc(QEvent* e) override
    {
        // Only the edit-done event is logged; every event, this one included, still reaches the
        // inherited WndProc, whose result is returned.
        if (e->type() == GridEditDoneEvent::type()) {
            auto* d = static_cast<GridEditDoneEvent*>(e);
            log.push_back(QStringLiteral("done %1,%2").arg(d->Col).arg(d->Row));
        }
        return TStringGrid::WndProc(e);
    }
};

class FrameworkGridWidget : public ::testing::Test {
protected:
    // Builds a window with the grid above a QLineEdit; the second control is the focus target for
    // the Tab, exit and focus-loss cases.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        grid = new ProbeGrid(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(grid);
        layout->addWidget(other);
        // No frame and no scroll bars: the whole 280 x 100 widget is client area, which the two
        // ASSERT_EQ checks at the end of SetUp confirm before any case relies on the geometry.
        grid->setFrameShape(QFrame::NoFrame);
        grid->SetScrollBars(ssNone);
        grid->SetColCount(6);
        grid->SetRowCount(12);
        grid->SetDefaultColWidth(50);
        grid->SetDefaultRowHeight(20);
        // Width 280 = 50 for the fixed column plus 4 x 50 whole columns plus a 30 px partial
        // column; height 100 = 20 for the fixed row plus exactly 4 x 20 rows.
        grid->setFixedSize(280, 100);
        window->show();
        window->activateWindow();
        // Focus and key events rely on the window being active; an ASSERT here aborts the case
        // instead of letting later expectations fail for an unrelated reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus goes to the grid widget itself, since key() sends its clicks straight to it.
        grid->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(grid->ClientWidth(), 280);
        ASSERT_EQ(grid->ClientHeight(), 100);
    }

    // Mouse and wheel input is sent to the viewport, which draws the cells; positions from at()
    // are in its coordinates, so at(2, 2) lies within x 100..149, y 40..59.
    QWidget* vp() const { return grid->viewport(); }
    // Centre of a cell on screen.
    QPoint at(int col, int row) const { return grid->CellRect(col, row).toQRect().center(); }
    // Presses and releases the key on the grid widget; once the editor holds the focus, cases send
    // keys to the editor instead.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }

    // Owns the whole widget tree: grid and other are children of window and are deleted with it
    // when the fixture ends.
    std::unique_ptr<QWidget> window;
    ProbeGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FrameworkGridWidget, KeysMoveTheCellAndScrollItIntoView)
{
    // The current cell starts at (1, 1), the first cell after the fixed row and column.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    int topLeftChanges = 0;
    grid->OnTopLeftChanged = [&](QObject*) { ++topLeftChanges; };
    key(Qt::Key_PageDown);  // a page is four rows: the cell and the view move together
    EXPECT_EQ(grid->Row(), 6);
    // Row 2 + 4 = 6 and TopRow 1 + 4 = 5, so the cell keeps its place on screen and a single
    // top-left change is announced.
    EXPECT_EQ(grid->TopRow(), 5);
    EXPECT_EQ(topLeftChanges, 1);
    // Ctrl+End goes to the last cell (5, 11); rows 8..11 are the last full page and columns 2..5
    // the four whole columns that fit in 280 - 50 = 230 px, so TopRow 8 and LeftCol 2.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_EQ(grid->Row(), 11);
    EXPECT_EQ(grid->TopRow(), 8);
    EXPECT_EQ(grid->LeftCol(), 2);
    // Ctrl+Home brings both cell and view back to (1, 1) and collapses the selection onto that one
    // cell.
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->LeftCol(), 1);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(FrameworkGridWidget, SelectCellVetoLeavesCellAnchorAndViewAlone)
{
    grid->SetRow(3);
    // Refuses any cell in row 7 or column 3; a refusal must leave everything as it was, not just
    // the cell.
    grid->OnSelectCell = [](QObject*, int c, int r, bool& can) { can = r != 7 && c != 3; };
    key(Qt::Key_PageDown);  // 3 -> 7: refused
    EXPECT_EQ(grid->Row(), 3);
    // TopRow stays 1 although row 7 lies off the first page: a refused move does not scroll
    // either.
    EXPECT_EQ(grid->TopRow(), 1);
    key(Qt::Key_Down, Qt::ShiftModifier);  // 3 -> 4, anchor stays at row 3
    // Column 3 is refused, so the click changes neither cell nor selection; the rectangle stays
    // column 1, rows 3..4 from the Shift+Down.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 2));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 1, 4}));
    // Setting the column from code passes through the same veto.
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(FrameworkGridWidget, ShiftKeysExtendOnlyUnderRangeSelect)
{
    // From (1, 1), one Shift+Down and two Shift+Right reach (3, 2), so the selection spans columns
    // 1..3 and rows 1..2 with the anchor still at (1, 1).
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 2}));
    // With goRangeSelect cleared, Shift+Down acts as a plain move from (3, 2) to (3, 3) and the
    // selection collapses onto it.
    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 3, 3, 3}));
}

TEST_F(FrameworkGridWidget, DragSelectsTheRectangleInEitherDirection)
{
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    // A press on a body cell starts a selecting drag at once, before any move.
    EXPECT_EQ(grid->GridState(), gsSelecting);
    QTest::mouseMove(vp(), at(2, 3));
    // Dragging up and left from (3, 3) to (1, 1) still yields the normalised rectangle 1..3 x
    // 1..3, while the current cell follows the pointer.
    QTest::mouseMove(vp(), at(1, 1));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 3}));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    // Shift+click extends from the anchor, the cell where the drag began.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, at(4, 2));
    // Anchor (3, 3) and click (4, 2) give columns 3..4 and rows 2..3.
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 2, 4, 3}));
    // Without range selection the drag only moves the cell.
    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    QTest::mouseMove(vp(), at(3, 3));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    // The cell follows the pointer to (3, 3) and the selection stays that single cell.
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 3, 3, 3}));
}

TEST_F(FrameworkGridWidget, PressOnAFixedCellLeavesTheSelectionAlone)
{
    grid->SetSelection({2, 2, 3, 4});
    int clicks = 0;
    grid->OnClick = [&](QObject*) { ++clicks; };
    // at(0, 3) lies in the fixed column and at(2, 0) in the fixed row; neither press selects
    // anything and OnClick stays silent.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 3));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 0));
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 3, 4}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(FrameworkGridWidget, DragBeyondTheBottomScrollsOneRowPerTimerTick)
{
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    // y = 130 is 30 px below the 100 px viewport; the current cell goes no further than row 4, the
    // last row wholly on screen (y 80..99).
    QTest::mouseMove(vp(), QPoint(at(2, 2).x(), 130));
    EXPECT_EQ(grid->Row(), 4);  // clamped to the last row on screen
    // The scroll timer is driven by direct WMTimer calls with its id, so each tick happens exactly
    // when the case says.
    grid->WMTimer(TStringGrid::kScrollTimerId);
    // Each tick scrolls one row and moves the cell with it: TopRow 1 -> 2 and Row 4 -> 5, then
    // TopRow 3 and Row 6, so the selection runs from anchor row 2 to row 6 in column 2.
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(grid->Row(), 5);
    grid->WMTimer(TStringGrid::kScrollTimerId);
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 2, 6}));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(at(2, 2).x(), 130));
    // Once released, ticks do nothing.
    grid->WMTimer(TStringGrid::kScrollTimerId);
    EXPECT_EQ(grid->TopRow(), 3);
}

// One column sizing drag: where it is pressed relative to the border, how far it moves, whether
// the derived grid cancels it, and the width column 2 must end with.
struct SizingDragCase {
    const char* name;
    int pressOffset;  // from the right border of column 2 (x = 150)
    // Horizontal distance in px from the press to both the move and the release.
    int drag;
    // Copied into ProbeGrid::cancelOnRelease.
    bool cancel;
    // 50 means the width was left alone, which also means no ColWidthsChanged call is expected.
    int expectedWidth;
};

class FrameworkGridSizingDrag : public FrameworkGridWidget,
                                public ::testing::WithParamInterface<SizingDragCase> {};

TEST_P(FrameworkGridSizingDrag, ColumnWidth)
{
    const SizingDragCase& c = GetParam();
    // Adds goColSizing to the current options, keeping range select and the line options.
    grid->SetOptions(grid->Options() | goColSizing);
    // Reset so that any ColWidthsChanged calls made while setting up do not count.
    grid->colWidthsChangedCalls = 0;
    grid->cancelOnRelease = c.cancel;
    // y = 10 is inside the fixed row, so a press outside the sizing zone lands on a fixed cell and
    // leaves the selection at (1, 1), as checked below.
    const QPoint press(150 + c.pressOffset, 10);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(vp(), press + QPoint(c.drag, 0));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, press + QPoint(c.drag, 0));
    EXPECT_EQ(grid->ColWidths(2), c.expectedWidth);
    EXPECT_EQ(grid->colWidthsChangedCalls, c.expectedWidth != 50 ? 1 : 0);
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

// Widen: press at 148, +15 gives 65. Narrow: press at 153, -20 gives 30. NeverBelowZero: 50 - 80
// would be -30 and is held at 0. A press 4 px left of the border misses the zone that catches -2
// and +3, and the cancelled drag keeps 50.
const SizingDragCase kSizingDragCases[] = {
    {"Widen", -2, 15, false, 65},
    {"Narrow", 3, -20, false, 30},
    {"NeverBelowZero", 0, -80, false, 0},
    {"OutsideTheZoneNoSizing", -4, 15, false, 50},
    {"CancelledBeforeTheRelease", 0, 15, true, 50},
};
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkGridSizingDrag, ::testing::ValuesIn(kSizingDragCases),
                         GridCaseName());

TEST_F(FrameworkGridWidget, RowHeightByDraggingInTheFixedColumn)
{
    grid->SetOptions(grid->Options() | goRowSizing);
    // (10, 59) is in the fixed column on the last pixel of row 2 (y 40..59); dragging 12 px down
    // makes the height 20 + 12 = 32.
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 59));
    QTest::mouseMove(vp(), QPoint(10, 71));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 71));
    EXPECT_EQ(grid->RowHeights(2), 32);
}

TEST_F(FrameworkGridWidget, ScrollBarsFollowTopRowAndLeftCol)
{
    grid->SetScrollBars(ssBoth);
    // Each side grows by the bar's size hint so the client area keeps its 280 x 100 and the page
    // arithmetic is unchanged; the ASSERT on ClientHeight confirms it.
    grid->setFixedSize(280 + grid->verticalScrollBar()->sizeHint().width(),
                       100 + grid->horizontalScrollBar()->sizeHint().height());
    QScrollBar* vb = grid->verticalScrollBar();
    QScrollBar* hb = grid->horizontalScrollBar();
    ASSERT_TRUE(vb->isVisible());
    ASSERT_TRUE(hb->isVisible());
    ASSERT_EQ(grid->ClientHeight(), 100);
    // The last top row whose page still fits: rows 8..11 fill the 80 px below the fixed row.
    const int maxTop = grid->geometryModel().maxTopRow();
    ASSERT_EQ(maxTop, 8);
    // The thumb runs from 0 at top row 1 to kGridThumbMax at maxTopRow; positions in between come
    // from thumbFromRow, not from the row number itself.
    EXPECT_EQ(vb->value(), 0);
    grid->SetTopRow(maxTop);
    EXPECT_EQ(vb->value(), kGridThumbMax);
    grid->SetTopRow(1);
    // Scroll bar actions scroll the grid: a single step is one row, a page step four rows (2 ->
    // 6), the maximum the last full page.
    vb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(vb->value(), grid->geometryModel().thumbFromRow(2));
    vb->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid->TopRow(), 6);
    vb->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid->TopRow(), maxTop);
    EXPECT_EQ(vb->value(), kGridThumbMax);
    // The horizontal bar steps one column, LeftCol 1 -> 2.
    hb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->LeftCol(), 2);
    // Scrolling never moves the current cell.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    // Everything fits: no bars.
    grid->SetRowCount(3);
    grid->SetColCount(3);
    EXPECT_FALSE(vb->isVisible());
    EXPECT_FALSE(hb->isVisible());
}

// A top row outside the scrollable rows is ignored, not taken as the nearest edge: the view
// stays and no top-left change is announced. Rows from the fixed row to the last are taken.
TEST_F(FrameworkGridWidget, TopRowOutsideTheScrollableRowsIsIgnored)
{
    int changes = 0;
    grid->OnTopLeftChanged = [&](QObject*) { ++changes; };
    // A valid change first, so the count can show that the later calls announce nothing.
    grid->SetTopRow(4);
    ASSERT_EQ(grid->TopRow(), 4);
    ASSERT_EQ(changes, 1);
    // Row 0 is the fixed row, -3 is negative, and 12 and 40 lie past the last row index 11.
    for (int row : {0, -3, 12, 40}) {
        grid->SetTopRow(row);
        EXPECT_EQ(grid->TopRow(), 4) << "row " << row;
    }
    EXPECT_EQ(changes, 1);
    // 11 is taken although it is past maxTopRow 8, leaving a partial page in view.
    grid->SetTopRow(11);
    EXPECT_EQ(grid->TopRow(), 11);
    grid->SetTopRow(1);
    EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(FrameworkGridWidget, DoubleClickReachesOnlyTheDoubleClickPath)
{
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<TShiftState> downs;
    grid->OnClick = [&](QObject*) { ++clicks; };
    grid->OnDblClick = [&](QObject*) { ++doubleClicks; };
    // Records the shift state of every press, so the double click's press can be told apart by
    // ssDouble.
    grid->OnMouseDown = [&](QObject*, TMouseButton, TShiftState s, int, int) {
        downs.push_back(s);
    };
    // What a window system delivers for a double click: the second press is the double click.
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    QTest::mouseDClick(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    // The double click's press does not start a selecting drag.
    EXPECT_EQ(grid->GridState(), gsNormal);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    // The first press and release make one click; the double click reaches OnDblClick once and
    // adds no second click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_FALSE(downs[0].testFlag(ssDouble));
    EXPECT_TRUE(downs[1].testFlag(ssDouble));
    EXPECT_FALSE(grid->EditorMode());  // goEditing is off
}

TEST_F(FrameworkGridWidget, GridEditDoneArrivesAfterThePostingHandlerReturned)
{
    // Posts the edit-done event from inside the click handler, then logs the handler's return; the
    // event must not be handled before that entry.
    grid->OnClick = [&](QObject*) {
        // Col and Row are read after the press has made (3, 2) current, which is why the event
        // carries "3,2".
        grid->PostGridEditDone(grid->Col(), grid->Row());
        grid->log.push_back(QStringLiteral("click returns"));
    };
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 2));
    // The event is queued, not delivered during the click: only the handler's own entry is in the
    // log.
    ASSERT_EQ(grid->log, (std::vector<QString>{QStringLiteral("click returns")}));
    // Delivers just the queued GridEditDoneEvent for the grid, so the ordering is checked without
    // running a full event loop.
    QCoreApplication::sendPostedEvents(grid, GridEditDoneEvent::type());
    EXPECT_EQ(grid->log,
              (std::vector<QString>{QStringLiteral("click returns"), QStringLiteral("done 3,2")}));
}

TEST_F(FrameworkGridWidget, FocusLossEndsADrag)
{
    int clicks = 0;
    grid->OnClick = [&](QObject*) { ++clicks; };
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    ASSERT_EQ(grid->GridState(), gsSelecting);
    // Moving the focus to the other control while the button is still down ends the drag.
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(grid->GridState(), gsNormal);
    // A scroll tick after the focus loss does nothing, and the release that follows raises no
    // click.
    grid->WMTimer(TStringGrid::kScrollTimerId);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
    EXPECT_EQ(clicks, 0);
}

TEST_F(FrameworkGridWidget, SizingBorderShowsTheSplitCursor)
{
    grid->SetOptions(grid->Options() | goColSizing);
    // A hover with no button down on the border between columns 1 and 2 (column 1 spans x 50..99),
    // inside the fixed row.
    QMouseEvent over(QEvent::MouseMove, QPointF(100, 10), grid->mapToGlobal(QPointF(100, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &over);
    EXPECT_EQ(vp()->cursor().shape(), Qt::SplitHCursor);
    // x = 75 is the middle of column 1, away from any border, so the cursor returns to the arrow.
    QMouseEvent away(QEvent::MouseMove, QPointF(75, 10), grid->mapToGlobal(QPointF(75, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &away);
    EXPECT_EQ(vp()->cursor().shape(), Qt::ArrowCursor);
}

// A wheel turn of `delta` eighths of a degree over the grid.
void wheel(QWidget* w, int delta)
{
    // (60, 30) lies inside cell (1, 1); only the angle delta is set, so 120 is one notch and a
    // negative value turns towards the user.
    QWheelEvent e(QPointF(60, 30), w->mapToGlobal(QPointF(60, 30)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(FrameworkGridWidget, WheelMovesTheCurrentRowByNotches)
{
    const int top = grid->TopRow();
    // One notch towards the user moves the current row down by one.
    wheel(vp(), -120);
    EXPECT_EQ(grid->Row(), 2);
    wheel(vp(), -60);  // half a notch: nothing yet
    EXPECT_EQ(grid->Row(), 2);
    // The second half completes the notch, so halves are added up rather than dropped.
    wheel(vp(), -60);
    EXPECT_EQ(grid->Row(), 3);
    // Two notches away from the user move up two rows, 3 -> 1.
    wheel(vp(), 240);
    EXPECT_EQ(grid->Row(), 1);
    wheel(vp(), 120);  // stops at the first scrollable row
    EXPECT_EQ(grid->Row(), 1);
    // All these rows are on screen, so the wheel moves the cell without scrolling.
    EXPECT_EQ(grid->TopRow(), top);
    // A handler that reports handled replaces the default move entirely.
    grid->OnMouseWheelDown = [](QObject*, TShiftState, QPoint, bool& handled) { handled = true; };
    wheel(vp(), -120);
    EXPECT_EQ(grid->Row(), 1);
}

// Over a scroll bar the wheel scrolls that bar's axis by the wheel's lines (the bar's own step
// used to move the thumb alone); the thumb shows the new position and the cell stays.
TEST_F(FrameworkGridWidget, WheelOverAScrollBarScrollsItsAxisAndTheThumbFollows)
{
    // Grown by the bars as in ScrollBarsFollowTopRowAndLeftCol; 40 rows and 30 columns leave room
    // for several notches in each direction.
    grid->SetScrollBars(ssBoth);
    grid->setFixedSize(280 + grid->verticalScrollBar()->sizeHint().width(),
                       100 + grid->horizontalScrollBar()->sizeHint().height());
    grid->SetRowCount(40);
    grid->SetColCount(30);
    QScrollBar* vb = grid->verticalScrollBar();
    QScrollBar* hb = grid->horizontalScrollBar();
    ASSERT_TRUE(vb->isVisible());
    ASSERT_TRUE(hb->isVisible());
    // The step follows the platform's wheelScrollLines setting, so expectations are built from it;
    // with 3 lines, one notch takes TopRow from 1 to 4.
    const int lines = std::max(1, QApplication::wheelScrollLines());
    // Sends the wheel event to the bar itself at its centre, not to the viewport.
    auto overBar = [](QScrollBar* bar, int delta) {
        const QPointF at = QRectF(bar->rect()).center();
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    };
    overBar(vb, -120);
    EXPECT_EQ(grid->TopRow(), 1 + lines);
    EXPECT_EQ(vb->value(), grid->geometryModel().thumbFromRow(1 + lines));
    overBar(vb, -60);  // half a notch: nothing yet
    EXPECT_EQ(grid->TopRow(), 1 + lines);
    overBar(vb, -60);
    EXPECT_EQ(grid->TopRow(), 1 + 2 * lines);
    // A notch the other way goes back by the same number of lines.
    overBar(vb, 120);
    EXPECT_EQ(grid->TopRow(), 1 + lines);
    EXPECT_EQ(vb->value(), grid->geometryModel().thumbFromRow(1 + lines));
    // A vertical wheel turn over the horizontal bar scrolls columns and leaves the top row alone.
    overBar(hb, -120);
    EXPECT_EQ(grid->LeftCol(), 1 + lines);
    EXPECT_EQ(hb->value(), grid->geometryModel().thumbFromCol(1 + lines));
    EXPECT_EQ(grid->TopRow(), 1 + lines);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

// Keys: the key-down and character steps

TEST_F(FrameworkGridWidget, EnterConsumedOnKeyDownStillReachesTheCharacterStep)
{
    std::vector<int> chars;
    // Clears the Return key code in the key-down step only.
    grid->OnKeyDown = [](QObject*, int& k, TShiftState) {
        if (k == VK_RETURN)
            k = 0;
    };
    grid->OnKeyPress = [&](QObject*, char16_t& c) { chars.push_back(c); };
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    // The character step still sees each key: 13 for Return, 10 for Ctrl+Return and 3 for Ctrl+C.
    EXPECT_EQ(chars, (std::vector<int>{13, 10, 3}));
}

TEST_F(FrameworkGridWidget, AutoRepeatReleasesAreDropped)
{
    int ups = 0;
    grid->OnKeyUp = [&](QObject*, int&, TShiftState) { ++ups; };
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(grid, &repeat);
    QKeyEvent real(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), false);
    QApplication::sendEvent(grid, &real);
    // Only the release not marked auto-repeat reaches OnKeyUp.
    EXPECT_EQ(ups, 1);
}

TEST_F(FrameworkGridWidget, EscapeStaysWithTheGrid)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(grid, &esc);
    // Accepted, so Qt does not propagate the key to the grid's parent widgets.
    EXPECT_TRUE(esc.isAccepted());
}

TEST_F(FrameworkGridWidget, TabMovesTheFocusUnlessTheGridTakesIt)
{
    // Without goTabs, Tab leaves the grid for the next control, the line edit.
    key(Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    grid->setFocus(Qt::OtherFocusReason);
    // With goTabs the grid keeps the Tab and moves the current cell one column, 1 -> 2.
    grid->SetOptions(grid->Options() | goTabs);
    key(Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->Col(), 2);
}

// The editor host

struct EditGateCase {
    const char* name;
    // Replaces the options outright; opens says whether F2 must show the editor.
    TGridOptions options;
    bool opens;
};

class FrameworkGridEditGate : public FrameworkGridWidget,
                              public ::testing::WithParamInterface<EditGateCase> {};

TEST_P(FrameworkGridEditGate, F2)
{
    grid->SetOptions(GetParam().options);
    key(Qt::Key_F2);
    EXPECT_EQ(grid->EditorMode(), GetParam().opens);
    // The editor may be null before a first open, so its visibility is asked only when it exists.
    EXPECT_EQ(grid->InplaceEditor() != nullptr && grid->InplaceEditor()->isVisible(),
              GetParam().opens);
}

// F2 opens the editor only under goEditing, and goRowSelect blocks it even then.
const EditGateCase kEditGateCases[] = {
    {"WithoutEditing", kDefaultGridOptions, false},
    {"Editing", kDefaultGridOptions | goEditing, true},
    {"EditingWithRowSelect", kDefaultGridOptions | goEditing | goRowSelect, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkGridEditGate, ::testing::ValuesIn(kEditGateCases),
                         GridCaseName());

TEST_F(FrameworkGridWidget, EditorIsFilledPlacedAndCommitsOnce)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(2, 2, QStringLiteral("abc"));
    std::vector<QString> commits;
    grid->OnSetEditText = [&](QObject*, int c, int r, const QString& v) {
        commits.push_back(QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v));
    };
    grid->SetCol(2);
    grid->SetRow(2);
    // F2 fills the editor from the cell, lays it exactly over the cell rectangle and gives it the
    // focus.
    key(Qt::Key_F2);
    TInplaceEdit* ed = grid->InplaceEditor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text(), QStringLiteral("abc"));
    EXPECT_EQ(ed->geometry(), grid->CellRect(2, 2).toQRect());
    EXPECT_TRUE(ed->hasFocus());
    QTest::keyClick(ed, Qt::Key_End);
    QTest::keyClick(ed, Qt::Key_D);  // typing reaches the cell at once
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("abcd"));
    // Cleared so only the commit made by leaving the editor is counted.
    commits.clear();
    QTest::keyClick(ed, Qt::Key_Down);  // handed to the grid: the move commits and hides
    // One commit with the final text, then row 2 -> 3, the editor hidden and the focus back on the
    // grid.
    EXPECT_EQ(commits, (std::vector<QString>{QStringLiteral("2,2=abcd")}));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->hasFocus());
    // Reopening reuses the editor made the first time: CreateEditor has still been called once.
    key(Qt::Key_F2);
    EXPECT_EQ(grid->createEditorCalls, 1);
}

TEST_F(FrameworkGridWidget, TypingStartsTheEditorWithExactlyThatCharacter)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(1, 1, QStringLiteral("old"));
    // With goEditing, a printable key on the grid opens the editor, and the character replaces the
    // old text at once in both editor and cell; no shift, so "x".
    QTest::keyClick(grid, Qt::Key_X);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("x"));
}

TEST_F(FrameworkGridWidget, SecondClickOnTheCurrentCellOpensTheEditor)
{
    grid->SetOptions(grid->Options() | goEditing);
    // The first click only makes (3, 3) current.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    EXPECT_FALSE(grid->EditorMode());
    // Clicked again after a 500 ms delay, the cell is already current, and this click opens the
    // editor.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3), 500);
    EXPECT_TRUE(grid->EditorMode());
}

TEST_F(FrameworkGridWidget, EditorFollowsScrollingAndHidesOutOfView)
{
    grid->SetOptions(grid->Options() | goEditing);
    // The editor is opened on cell (1, 2).
    grid->SetRow(2);
    key(Qt::Key_F2);
    TInplaceEdit* ed = grid->InplaceEditor();
    ASSERT_TRUE(ed->isVisible());
    // Row 2 becomes the first scrollable row, so the cell and the editor move up to y 20..39.
    grid->SetTopRow(2);
    EXPECT_EQ(ed->geometry(), grid->CellRect(1, 2).toQRect());
    // Row 2 scrolls out of view: the editor hides but edit mode is kept, and scrolling back shows
    // it again.
    grid->SetTopRow(3);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_TRUE(grid->EditorMode());
    grid->SetTopRow(1);
    EXPECT_TRUE(ed->isVisible());
}

// One key pressed in the editor open on (2, 2) with "abc", with the cell, mode and texts expected
// after it.
struct EditorKeyCase {
    const char* name;
    // Added to goEditing and the current options.
    TGridOptions extraOptions;
    bool acceptDigits;
    bool canModify;
    int cursor;  // -1: the whole text selected, as the editor opens
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TGridCoord cell;  // current cell afterwards
    // Whether the editor is still open; editorText is compared only when it is.
    bool editorMode;
    const char* cellText;  // text of (2, 2) afterwards
    const char* editorText;
};

class FrameworkGridEditorKeys : public FrameworkGridWidget,
                                public ::testing::WithParamInterface<EditorKeyCase> {};

TEST_P(FrameworkGridEditorKeys, Key)
{
    const EditorKeyCase& c = GetParam();
    grid->SetOptions(grid->Options() | goEditing | c.extraOptions);
    grid->acceptDigits = c.acceptDigits;
    grid->canModify = c.canModify;
    // Neighbours with their own texts show that a move under goAlwaysShowEditor reloads the editor
    // from the new cell.
    grid->SetCells(1, 2, QStringLiteral("left"));
    grid->SetCells(2, 2, QStringLiteral("abc"));
    grid->SetCells(3, 2, QStringLiteral("right"));
    std::vector<int> gridKeys;
    grid->OnKeyDown = [&](QObject*, int& k, TShiftState) { gridKeys.push_back(k); };
    grid->SetCol(2);
    grid->SetRow(2);
    key(Qt::Key_F2);
    TInplaceEdit* ed = grid->InplaceEditor();
    ASSERT_TRUE(ed && ed->hasFocus());
    ASSERT_EQ(ed->text(), QStringLiteral("abc"));
    ASSERT_EQ(ed->geometry(), grid->CellRect(2, 2).toQRect());
    // At -1 the editor keeps its opening state with the whole text selected, which the typing case
    // needs.
    if (c.cursor >= 0)
        ed->setCursorPosition(c.cursor);
    gridKeys.clear();
    // The key goes to the editor, not to the grid.
    QTest::keyClick(ed, c.key, c.mods);
    EXPECT_EQ(grid->Col(), c.cell.X);
    EXPECT_EQ(grid->Row(), c.cell.Y);
    EXPECT_EQ(grid->EditorMode(), c.editorMode);
    EXPECT_EQ(grid->Cells(2, 2), QString::fromUtf8(c.cellText));
    if (c.editorMode) {
        EXPECT_EQ(ed->text(), QString::fromUtf8(c.editorText));
    }
}

// goAlwaysShowEditor keeps the editor open across moves, so arrow and End keys at an edge of the
// text can move the cell.
constexpr TGridOptions kAlways{goAlwaysShowEditor};
constexpr Qt::KeyboardModifiers kNoMod = Qt::NoModifier;

// Down leaves the editor and commits; Escape keeps edit mode. Left, Right and End move the caret
// inside the text and move the cell only from the matching edge under goAlwaysShowEditor; End
// there reaches column 5, whose empty text the editor then shows. Return adds no line break; a
// refused digit or Delete changes nothing; typing over the selection gives "x".
const EditorKeyCase kEditorKeyCases[] = {
    {"DownGoesToTheGridAndCommits",
     {},
     true,
     true,
     1,
     Qt::Key_Down,
     kNoMod,
     {2, 3},
     false,
     "abc",
     ""},
    {"EscapeGoesToTheGridOnly",
     {},
     true,
     true,
     1,
     Qt::Key_Escape,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"LeftInsideTheTextStays",
     kAlways,
     true,
     true,
     2,
     Qt::Key_Left,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"LeftAtTheStartMovesUnderAlwaysShow",
     kAlways,
     true,
     true,
     0,
     Qt::Key_Left,
     kNoMod,
     {1, 2},
     true,
     "abc",
     "left"},
    {"LeftAtTheStartStaysOtherwise",
     {},
     true,
     true,
     0,
     Qt::Key_Left,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"RightAtTheEndMovesUnderAlwaysShow",
     kAlways,
     true,
     true,
     3,
     Qt::Key_Right,
     kNoMod,
     {3, 2},
     true,
     "abc",
     "right"},
    {"EndAtTheEndGoesToTheLastColumn",
     kAlways,
     true,
     true,
     3,
     Qt::Key_End,
     kNoMod,
     {5, 2},
     true,
     "abc",
     ""},
    {"EndInsideTheTextStays",
     kAlways,
     true,
     true,
     1,
     Qt::Key_End,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"EnterIsNoLineBreak", {}, true, true, 3, Qt::Key_Return, kNoMod, {2, 2}, true, "abc", "abc"},
    {"TypingReplacesTheSelection", {}, true, true, -1, Qt::Key_X, kNoMod, {2, 2}, true, "x", "x"},
    {"RefusedCharacterIsDropped",
     {},
     false,
     true,
     3,
     Qt::Key_5,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"AcceptedDigit", {}, true, true, 3, Qt::Key_5, kNoMod, {2, 2}, true, "abc5", "abc5"},
    {"DeleteRefusedWithoutModify",
     {},
     true,
     false,
     0,
     Qt::Key_Delete,
     kNoMod,
     {2, 2},
     true,
     "abc",
     "abc"},
    {"DeleteAllowed", {}, true, true, 0, Qt::Key_Delete, kNoMod, {2, 2}, true, "bc", "bc"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkGridEditorKeys, ::testing::ValuesIn(kEditorKeyCases),
                         GridCaseName());

TEST_F(FrameworkGridWidget, RightButtonLeavesTheSelectionAlone)
{
    std::vector<TMouseButton> downs;
    grid->OnMouseDown = [&](QObject*, TMouseButton b, TShiftState, int, int) {
        downs.push_back(b);
    };
    // A right click reports mbRight to OnMouseDown but neither moves the cell nor selects.
    QTest::mouseClick(vp(), Qt::RightButton, Qt::NoModifier, at(3, 3));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(downs, (std::vector<TMouseButton>{mbRight}));
}

// Focus

TEST_F(FrameworkGridWidget, EnterAndExitConcernTheGridWithItsEditor)
{
    grid->SetOptions(grid->Options() | goEditing);
    int enters = 0;
    int exits = 0;
    grid->OnEnter = [&](QObject*) { ++enters; };
    grid->OnExit = [&](QObject*) { ++exits; };
    // The grid holds the focus from SetUp, so moving it away is one exit.
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(exits, 1);
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(enters, 1);
    key(Qt::Key_F2);  // the focus moves into the editor: no exit
    ASSERT_TRUE(grid->InplaceEditor()->hasFocus());
    EXPECT_EQ(exits, 1);
    // Focused() is false while the editor rather than the grid widget has the focus, yet no exit
    // was raised.
    EXPECT_FALSE(grid->Focused());
    // Hiding the focused editor hands the focus back to the grid, not to the next control.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_TRUE(grid->Focused());
    // No exit or enter: the focus went from the grid's own editor back to the grid.
    EXPECT_EQ(exits, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->InplaceEditor()->hasFocus());
    // Leaving from inside the editor is an exit of the grid, and no second enter was raised along
    // the way.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(enters, 1);
}

TEST_F(FrameworkGridWidget, AnotherWindowTakingTheFocusIsNoExit)
{
    int enters = 0;
    int exits = 0;
    grid->OnEnter = [&](QObject*) { ++enters; };
    grid->OnExit = [&](QObject*) { ++exits; };
    QWidget box;
    auto* boxEdit = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // Focus moving into another top-level window raises no exit.
    boxEdit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(exits, 0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Coming back is no enter either, since the grid was never exited.
    grid->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(enters, 0);
    // Within the grid's own window the focus leaving is an exit.
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(exits, 1);
}

// Painting

TEST_F(FrameworkGridWidget, PaintVisitsFixedRowsAndColumnsFirstWithTheirStates)
{
    // Everything fits in view, so all nine cells are painted; the selection covers columns 1..2 of
    // row 1.
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetSelection({1, 1, 2, 1});
    grid->recording = true;
    // grab() renders the widget at once, so every DrawCell call falls inside this recording
    // window.
    grid->grab();
    grid->recording = false;
    std::vector<std::pair<int, int>> order;
    for (const DrawnCell& d : grid->drawn)
        order.emplace_back(d.col, d.row);
    // Row-major from the fixed row: drawn[4] is (1, 1), drawn[5] is (2, 1) and drawn[8] is (2, 2).
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    // The current cell (2, 1) is focused, so it is not painted selected; (1, 1) is.
    EXPECT_EQ(grid->drawn[0].state, TGridDrawState(gdFixed));
    EXPECT_EQ(grid->drawn[4].state, TGridDrawState(gdSelected));
    EXPECT_EQ(grid->drawn[5].state, TGridDrawState(gdFocused));
    EXPECT_EQ(grid->drawn[8].state, TGridDrawState());
    // Column 2 starts at 50 + 50 = 100 and row 1 at 20; the rectangle's far edges are 150 and 40.
    EXPECT_EQ(grid->drawn[5].rect, Rect(100, 20, 150, 40));

    // A selection parked outside the grid paints no cell selected or focused.
    grid->SetSelection({3, 3, 3, 3});
    grid->drawn.clear();
    grid->recording = true;
    grid->grab();
    grid->recording = false;
    ASSERT_EQ(grid->drawn.size(), 9u);
    for (const DrawnCell& d : grid->drawn)
        EXPECT_FALSE(d.state & (gdSelected | gdFocused)) << d.col << "," << d.row;
}

// The lines a case expects: fixed vertical, fixed horizontal, body vertical, body horizontal.
struct LineCase {
    const char* name;
    TGridOptions options;
    bool fixedVert;
    bool fixedHorz;
    bool vert;
    bool horz;
};

class FrameworkGridLines : public FrameworkGridWidget,
                           public ::testing::WithParamInterface<LineCase> {};

TEST_P(FrameworkGridLines, LiesOnTheLastPixelInsideEachCell)
{
    const LineCase& c = GetParam();
    // Options are replaced, not added to, so only the case's line options are on.
    grid->SetOptions(c.options);
    // White body and light grey fixed cells differ from both line colours, so each probe can tell
    // a line from fill.
    grid->SetColor(clWhite);
    grid->SetFixedColor(rgbColor(0xD0, 0xD0, 0xD0));
    grid->SetCol(3);  // keep the focus frame away from the probed cells
    // Only the viewport is grabbed, so image pixels match viewport coordinates.
    const QImage img = grid->viewport()->grab().toImage();
    // Colours of the fixed lines and of the body lines, resolved against the grid's palette.
    const QColor fixedLine = toQColor(clBtnShadow, grid->palette());
    const QColor line = toQColor(clSilver, grid->palette());
    auto is = [&](int x, int y, const QColor& col) {
        return img.pixelColor(x, y).rgb() == col.rgb();
    };
    // Fixed cell (0, 1): x 0..49, y 20..39.
    EXPECT_EQ(is(49, 30, fixedLine), c.fixedVert);
    EXPECT_EQ(is(10, 39, fixedLine), c.fixedHorz);
    // One pixel inside the fixed line, the fixed colour shows.
    EXPECT_TRUE(is(48, 30, QColor(0xD0, 0xD0, 0xD0)));
    // Body cell (1, 2): x 50..99, y 40..59.
    EXPECT_EQ(is(99, 50, line), c.vert);
    EXPECT_EQ(is(60, 59, line), c.horz);
    // The pixel next to each body line is fill.
    EXPECT_TRUE(is(98, 50, Qt::white));
    EXPECT_TRUE(is(60, 58, Qt::white));
    EXPECT_TRUE(is(50, 41, Qt::white));  // nothing on the first pixels: lines never overlap
}

// The default options draw all four kinds of line, and an empty option set draws none.
const LineCase kLineCases[] = {
    {"All", kDefaultGridOptions, true, true, true, true},
    {"FixedOnly", TGridOptions(goFixedVertLine | goFixedHorzLine), true, true, false, false},
    {"BodyVerticalOnly", TGridOptions(goVertLine), false, false, true, false},
    {"BodyHorizontalOnly", TGridOptions(goHorzLine), false, false, false, true},
    {"None", TGridOptions(), false, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkGridLines, ::testing::ValuesIn(kLineCases),
                         GridCaseName());

TEST_F(FrameworkGridWidget, CountShrinkKeepsTextsAndPullsTheCellBack)
{
    // Text in a cell beyond the smaller counts set below, with the current cell on it.
    grid->SetCells(5, 10, QStringLiteral("kept"));
    grid->SetCol(5);
    grid->SetRow(10);
    // Shrinking to 6 rows and 4 columns pulls the cell back to the last cell left, (3, 5).
    grid->SetRowCount(6);
    grid->SetColCount(4);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 5);
    // Growing back brings the text back: cell texts outside the counts are kept.
    grid->SetRowCount(12);
    grid->SetColCount(6);
    EXPECT_EQ(grid->Cells(5, 10), QStringLiteral("kept"));
    // A selection parked outside the grid on purpose stays there.
    grid->SetSelection({6, 12, 6, 12});
    // Shrinking to 8 rows leaves it there: only a cell inside the grid is pulled back.
    grid->SetRowCount(8);
    EXPECT_EQ(grid->Col(), 6);
    EXPECT_EQ(grid->Row(), 12);
}

}  // namespace
}  // namespace zfw
