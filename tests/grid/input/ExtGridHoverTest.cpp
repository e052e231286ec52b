// The string grid under a moving mouse: the lit fixed cell and the hover row, what leaving the
// grid resets, row and column selections dragged from the fixed cells, the press mode the
// pointer shows, the sizes reported while a border is dragged, the thumb's hint and
// synchronous scrolling, and a synchronised partner grid.
//
// Fixture: a 5 x 6 string grid in a shown window (one fixed row and column, columns of 60 px,
// rows of 22 px, no frame, no bars).

#include "grid/ExtGrid.h"
#include "grid/HTMLHintWindow.h"
#include "grid/paint/GridStylePresets.h"
#include "platform/Colors.h"

#include "ExtGridTestAccess.h"
#include "FrameworkGridTestSupport.h"
#include "GridWindowTestSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class HoverGrid : public ::testing::Test {
protected:
    // Each test starts from a fresh, shown top-level window holding the grid, so hover, cursor and
    // paint checks run against a real exposed viewport. The window owns the grid, and the grid
    // pointer is only valid while the window lives.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        // A 5 x 6 grid sized 300 x 132 gives five 60-pixel columns and six 22-pixel rows, so every
        // cell is on screen and no scrolling happens unless a test adds rows.
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 6, {300, 132});
        window->show();
        // Hover and paint checks need a mapped window. Without the wait, rendering and cursor
        // lookups could run before the viewport exists on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The handler is installed after the window is shown, so only selection changes made by
        // the test's own actions are recorded. It keeps one rectangle per report in the order
        // received.
        grid->OnSelectionChanged = [&](QObject*, int l, int t, int r, int b) {
            reported.push_back(TGridRect{l, t, r, b});
        };
    }

    QWidget* vp() const { return grid->viewport(); }
    // Aims at the middle of a cell. For cell (2, 3) in this layout that is x = 150, y = 77, well
    // clear of borders that would start sizing.
    QPoint at(int col, int row) const { return grid->CellRect(col, row).toQRect().center(); }
    // The event's own button is NoButton and `buttons` is the held-button state. A move with
    // Qt::LeftButton is therefore seen by the grid as a drag, and one without it as plain
    // hovering.
    void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // The global position is derived from the viewport, so code that maps the pointer back to
        // viewport coordinates gets the same point.
        QMouseEvent e(QEvent::MouseMove, p, vp()->mapToGlobal(p), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(vp(), &e);
    }
    // A bare Leave event on the viewport is how the grid learns the pointer has gone. The tests
    // use it instead of moving the pointer out.
    void leave()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(vp(), &e);
    }
    // Renders the whole grid offscreen and samples one pixel, so the colour check does not depend
    // on the window being on top.
    QColor pixelIn(int col, int row)
    {
        QImage image(grid->size(), QImage::Format_RGB32);
        grid->render(&image);
        const TRect r = grid->CellRect(col, row);
        // The sample sits 40 pixels right and 15 down from the cell's corner, inside a 60 x 22
        // cell and away from its grid lines.
        return QColor(image.pixel(r.Left + 40, r.Top + 15));
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    // Every rectangle OnSelectionChanged reported since SetUp or since a test last cleared it.
    std::vector<TGridRect> reported;
};

// The lit fixed cell

struct FixedHoverCase {
    const char* name;
    THoverFixedCells mode;
    // The cell whose centre the mouse is moved over.
    TGridCoord over;
    bool menuOpenAtLeave;  // NoMouseLeave set before the mouse leaves
    // Expected lit fixed cell after the move; (-1, -1) means none.
    QPoint afterMove;
    // Expected lit fixed cell after the Leave event.
    QPoint afterLeave;
};

class HoverFixed : public HoverGrid, public ::testing::WithParamInterface<FixedHoverCase> {};

TEST_P(HoverFixed, LitCellFollowsTheMouseAndGoesWhenItLeaves)
{
    const FixedHoverCase& c = GetParam();
    grid->HoverFixedCells = c.mode;
    // A single move is enough to light a header cell when the mode covers it.
    move(at(c.over.X, c.over.Y));
    EXPECT_EQ(ExtGridTestAccess::hoverFixedCell(*grid), c.afterMove);
    // Set after the move, so only the Leave handling sees it. In the OpenMenuKeepsTheLitCell case
    // the lit cell survives the Leave.
    grid->NoMouseLeave = c.menuOpenAtLeave;
    leave();
    EXPECT_EQ(ExtGridTestAccess::hoverFixedCell(*grid), c.afterLeave);
    // Leaving always ends with the normal press mode, whether or not the lit cell was kept.
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msNormal);
}

// hfFixedColumns lights the row header (0, 3). hfNone lights nothing, even over a header cell.
const FixedHoverCase kFixedHovers[] = {
    {"HeaderLitThenReset", THoverFixedCells::hfAll, {2, 0}, false, {2, 0}, {-1, -1}},
    {"RowHeaderLit", THoverFixedCells::hfFixedColumns, {0, 3}, false, {0, 3}, {-1, -1}},
    {"OffByDefault", THoverFixedCells::hfNone, {2, 0}, false, {-1, -1}, {-1, -1}},
    {"OpenMenuKeepsTheLitCell", THoverFixedCells::hfAll, {2, 0}, true, {2, 0}, {2, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, HoverFixed, ::testing::ValuesIn(kFixedHovers), CaseName());

TEST_F(HoverGrid, HoverFixedCellAnswersForItsModesCells)
{
    // With hfFixedRows only cells of the fixed row qualify: (2, 0) does, while the row header (0,
    // 2) and the body cell (2, 2) do not.
    grid->HoverFixedCells = THoverFixedCells::hfFixedRows;
    EXPECT_TRUE(grid->IsHoverFixedCell(2, 0));
    EXPECT_FALSE(grid->IsHoverFixedCell(0, 2));
    EXPECT_FALSE(grid->IsHoverFixedCell(2, 2));
    grid->HoverFixedCells = THoverFixedCells::hfAll;
    EXPECT_TRUE(grid->IsHoverFixedCell(0, 2));
    // The lit cell is written directly through the test access, so the reset has something to
    // clear without a mouse move.
    ExtGridTestAccess::hoverFixedCell(*grid) = QPoint(2, 0);
    grid->NoMouseLeave = true;
    // The reset clears both the lit cell and the NoMouseLeave flag, so a kept highlight does not
    // outlive the menu that kept it.
    grid->ResetFixedCellHighlight();
    EXPECT_EQ(ExtGridTestAccess::hoverFixedCell(*grid), QPoint(-1, -1));
    EXPECT_FALSE(grid->NoMouseLeave);
}

// Collects the regions the viewport paints.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
    // Returns false so every paint still reaches the viewport. The filter only records the region,
    // taking the union of every paint since the last clear.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion region;
};

TEST_F(HoverGrid, ResettingWithoutALitCellRepaintsNothing)
{
    grid->HoverFixedCells = THoverFixedCells::hfAll;
    // Flushes the paints left over from changing the mode, so the collector created next sees only
    // what the reset itself causes.
    QApplication::processEvents();
    PaintedRegion painted(vp());
    grid->ResetFixedCellHighlight();
    QApplication::processEvents();
    // With no lit cell the reset must not invalidate anything, so the collected region is still
    // empty.
    EXPECT_TRUE(painted.region.isEmpty());
    ExtGridTestAccess::hoverFixedCell(*grid) = QPoint(2, 0);
    grid->ResetFixedCellHighlight();
    QApplication::processEvents();
    // Intersects rather than compares: the grid may repaint more than the cell, but it must
    // include the one it un-lights.
    EXPECT_TRUE(painted.region.intersects(grid->CellRect(2, 0).toQRect()));
}

// A selection written by a caller moves the active-cell look of the headers: the old and the
// new header cells repaint.
TEST_F(HoverGrid, ASelectionWrittenWithActiveCellShowRepaintsTheHeaders)
{
    grid->ActiveCellShow = true;
    // The first selection is flushed before collecting starts, so its own repaint is not counted.
    grid->SetSelection({1, 1, 1, 1});
    QApplication::processEvents();
    PaintedRegion painted(vp());
    grid->SetSelection({3, 4, 3, 4});
    QApplication::processEvents();
    // (0, 1) and (1, 0) are the headers of the old cell (1, 1); (0, 4) and (3, 0) are those of the
    // new cell (3, 4).
    for (const QPoint header : {QPoint(0, 1), QPoint(1, 0), QPoint(0, 4), QPoint(3, 0)})
        EXPECT_TRUE(painted.region.intersects(grid->CellRect(header.x(), header.y()).toQRect()))
            << header.x() << "," << header.y();
}

// The application setting the grid's pointer ends the select pointer the last move showed.
TEST_F(HoverGrid, TheApplicationsPointerEndsTheSelectMode)
{
    // Column select makes the header (2, 0) a select-column spot, and the grid shows its own
    // bitmap pointer there.
    grid->MouseActions.ColSelect = true;
    move(at(2, 0));
    ASSERT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msColumn);
    ASSERT_EQ(vp()->cursor().shape(), Qt::BitmapCursor);
    // The cursor is set on the grid, yet the viewport reports the new shape. The check reads the
    // viewport, where the select pointer was shown.
    grid->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msNormal);
    EXPECT_EQ(vp()->cursor().shape(), Qt::IBeamCursor);
}

// The list-view look's header face is chosen from the pointer when painted: the header cells
// the pointer enters, leaves, presses and releases are repainted, and nothing else is.

struct HotHeaderCase {
    const char* name;
    TGridLook look;
    bool repaints;  // the header cells under the pointer repaint
};

class HotHeader : public HoverGrid, public ::testing::WithParamInterface<HotHeaderCase> {};

TEST_P(HotHeader, CellsThePointerMovesBetweenRepaint)
{
    const HotHeaderCase& c = GetParam();
    grid->SetLook(c.look);
    QApplication::processEvents();
    PaintedRegion painted(vp());
    // Clears the collected region, runs one action, flushes the paints it queued and returns only
    // what that action repainted.
    auto step = [&](auto&& act) {
        painted.region = QRegion();
        act();
        QApplication::processEvents();
        return painted.region;
    };
    auto has = [&](const QRegion& r, int col, int row) {
        // The rectangle is shrunk by 2 pixels on each side, so a neighbour's repaint that just
        // touches a shared edge does not count as repainting this cell.
        return r.intersects(grid->CellRect(col, row).toQRect().adjusted(2, 2, -2, -2));
    };

    QRegion r = step([&] { move(at(2, 0)); });
    EXPECT_EQ(has(r, 2, 0), c.repaints);
    // Moving from header 2 to header 3 must repaint both: the one left and the one entered.
    r = step([&] { move(at(3, 0)); });
    EXPECT_EQ(has(r, 2, 0) && has(r, 3, 0), c.repaints);
    // An offset of (3, 1) stays inside cell (3, 0), so the hot cell does not change.
    r = step([&] { move(at(3, 0) + QPoint(3, 1)); });
    EXPECT_TRUE(r.isEmpty()) << "moving within one cell repaints nothing";
    // A press and a release on a header may repaint it in any look; the list view's must.
    r = step([&] { QTest::mousePress(vp(), Qt::LeftButton, {}, at(3, 0)); });
    // Written as an implication: a look that does not repaint may still repaint here, but the list
    // view must.
    EXPECT_TRUE(has(r, 3, 0) || !c.repaints);
    r = step([&] { QTest::mouseRelease(vp(), Qt::LeftButton, {}, at(3, 0)); });
    EXPECT_TRUE(has(r, 3, 0) || !c.repaints);
    r = step([&] { leave(); });
    // Leaving the viewport un-lights the last hot header, which was (3, 0).
    EXPECT_EQ(has(r, 3, 0), c.repaints);
    // Coming back into the cell it left lights it again.
    r = step([&] { move(at(3, 0)); });
    EXPECT_EQ(has(r, 3, 0), c.repaints);
}

const HotHeaderCase kHotHeaders[] = {
    {"ListView", TGridLook::glListView, true},
    {"StandardLook", TGridLook::glStandard, false},
};
INSTANTIATE_TEST_SUITE_P(Looks, HotHeader, ::testing::ValuesIn(kHotHeaders), CaseName());

// A lit header shows pressed while the left button is held on it: the whole cell, or with a
// drop-down button the part the press is not on. The release lights it again.
struct PressedHeaderCase {
    const char* name;
    bool dropDownButton;
    bool pressOnButton;
    bool restDown;  // the cell's middle in the down colour while held
};

class PressedHeader : public HoverGrid, public ::testing::WithParamInterface<PressedHeaderCase> {
protected:
    // Two distinct plain colours, so a pixel's colour tells the hover face from the pressed one.
    static constexpr TColor kHover = 0x00FF00;
    static constexpr TColor kDown = 0xFF0000;
    // Lit headers in plain colours, without lower halves.
    void plainHeaderFaces()
    {
        // The XP look with every fixed cell hoverable is the look these header colours apply to.
        grid->SetLook(TGridLook::glXP);
        grid->HoverFixedCells = THoverFixedCells::hfAll;
        TControlLook& l = grid->ControlLook;
        l.SetFixedGradientHoverFrom(kHover);
        l.SetFixedGradientHoverTo(kHover);
        l.SetFixedGradientDownFrom(kDown);
        l.SetFixedGradientDownTo(kDown);
        // clNone for the mirror colours leaves the lower half without a second gradient, so one
        // pixel anywhere on the face shows its state.
        l.SetFixedGradientHoverMirrorFrom(clNone);
        l.SetFixedGradientHoverMirrorTo(clNone);
        l.SetFixedGradientDownMirrorFrom(clNone);
        l.SetFixedGradientDownMirrorTo(clNone);
    }
    QColor colourAt(QPoint p)
    {
        QImage image(vp()->size(), QImage::Format_RGB32);
        vp()->render(&image);
        return QColor(image.pixel(p));
    }
};

TEST_P(PressedHeader, ShowsTheDownColoursWhileHeld)
{
    const PressedHeaderCase& c = GetParam();
    plainHeaderFaces();
    grid->ControlLook.FixedDropDownButton = c.dropDownButton;
    const TRect cell = grid->CellRect(2, 0);
    // 10 pixels in from the left edge, clear of a drop-down button at the right.
    const QPoint middle(cell.Left + 10, cell.Top + 15);
    // 4 pixels in from the right edge, where the drop-down button sits when it is shown.
    const QPoint strip(cell.Right - 4, cell.Top + 15);
    const QPoint press = c.pressOnButton ? strip : middle;
    // The move lights the cell first. The press checks only mean something on a lit header.
    move(press);
    ASSERT_EQ(ExtGridTestAccess::hoverFixedCell(*grid), QPoint(2, 0));
    EXPECT_EQ(colourAt(middle), toQColor(kHover));
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, press);
    // Pressing the button strip keeps the rest of the cell in the hover colour (restDown false). A
    // press elsewhere turns the middle to the down colour.
    EXPECT_EQ(colourAt(middle), toQColor(c.restDown ? kDown : kHover));
    // The held button's own face is the overlay's; a press beside it leaves it lit.
    if (c.dropDownButton && !c.pressOnButton) {
        EXPECT_EQ(colourAt(strip), toQColor(kHover));
    }
    // Released on the same point as the press, so the release is on the held header.
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(colourAt(middle), toQColor(kHover));
    if (c.dropDownButton) {
        EXPECT_EQ(colourAt(strip), toQColor(kHover));
    }
}

const PressedHeaderCase kPressedHeaders[] = {
    {"WholeCell", false, false, true},
    {"WithAButtonTheRest", true, false, true},
    {"TheButtonItselfLeavesTheRestLit", true, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, PressedHeader, ::testing::ValuesIn(kPressedHeaders), CaseName());

// A header dragged away as a drag source never sees its release: the drag's end lets it go.
TEST_F(PressedHeader, ADraggedHeaderIsNoLongerHeldAfterTheDrag)
{
    plainHeaderFaces();
    // Range select together with a drop source lets a held header start a drag instead of a column
    // selection.
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->DragDropSettings.OleDropSource = true;
    // Turned off so the header press is not taken as the start of a column move.
    grid->EnhRowColMove = false;
    const TRect cell = grid->CellRect(2, 0);
    const QPoint middle(cell.Left + 10, cell.Top + 15);
    move(middle);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_EQ(colourAt(middle), toQColor(kDown));
    // The offscreen platform ends the drag at once, as cancelled.
    move(middle + QPoint(8, 0), Qt::LeftButton);
    // A plain move after the cancelled drag must find the header lit, not still down.
    move(middle);
    EXPECT_EQ(colourAt(middle), toQColor(kHover));
}

// The hover row

struct HoverRowCase {
    const char* name;
    bool hoverRow;
    THoverRowCells cells;
    // Expected to be lit or not while the mouse is at (2, 3).
    TGridCoord probe;  // the mouse is over row 3
    bool lit;
    bool plainLook;         // the XP look paints its own gradient over fixed cells
    bool selected = false;  // the probed cell is selected
};

class HoverRowPaint : public HoverGrid, public ::testing::WithParamInterface<HoverRowCase> {};

TEST_P(HoverRowPaint, RowUnderTheMouseTakesTheHoverColourUntilItLeaves)
{
    const HoverRowCase& c = GetParam();
    if (c.plainLook) {
        // Loaded() runs before the look changes, so the standard look is set on a grid that has
        // finished loading.
        grid->Loaded();
        grid->SetLook(TGridLook::glStandard);
    }
    grid->HoverRow = c.hoverRow;
    grid->HoverRowCells = c.cells;
    // A colour the default look does not use, so a match with this pixel means the hover colour
    // painted it.
    grid->HoverRowColor = 0x0000FF;
    if (c.selected)
        grid->SetSelection({c.probe.X, c.probe.Y, c.probe.X + 1, c.probe.Y});
    const QColor hover = toQColor(0x0000FF);
    move(at(2, 3));
    // Without HoverRow the index stays -1 even with the mouse on row 3.
    EXPECT_EQ(grid->hoverRowIdx(), c.hoverRow ? 3 : -1);
    EXPECT_EQ(pixelIn(c.probe.X, c.probe.Y) == hover, c.lit);
    // Row 2 is checked in the same column to show the colour is limited to the hovered row.
    EXPECT_NE(pixelIn(c.probe.X, 2), hover) << "the row above stays plain";
    leave();
    EXPECT_EQ(grid->hoverRowIdx(), -1);
    EXPECT_NE(pixelIn(c.probe.X, c.probe.Y), hover);
}

const HoverRowCase kHoverRows[] = {
    {"CellsAloneLightNothing", false, THoverRowCells(hcNormal | hcSelected), {3, 3}, false, false},
    {"NormalCellLit", true, THoverRowCells(hcNormal | hcSelected), {3, 3}, true, false},
    {"FixedCellOnlyWithItsKind", true, THoverRowCells(hcNormal), {0, 3}, false, true},
    {"FixedCellWithItsKind", true, THoverRowCells(hcNormal | hcFixed), {0, 3}, true, true},
    {"XPLookGivesWayToHover", true, THoverRowCells(hcNormal | hcFixed), {0, 3}, true, false},
    {"SelectedCellOnlyWithItsKind", true, THoverRowCells(hcNormal), {3, 3}, false, false, true},
    {"SelectedCellWithItsKind",
     true,
     THoverRowCells(hcNormal | hcSelected),
     {3, 3},
     true,
     false,
     true},
};
INSTANTIATE_TEST_SUITE_P(Cases, HoverRowPaint, ::testing::ValuesIn(kHoverRows), CaseName());

// Selections dragged from the fixed cells

struct FixedDragCase {
    const char* name;
    TGridCoord press;
    TGridCoord dragTo;
    // Left, top, right, bottom of the expected selection. Whole rows span body columns 1 to 4, and
    // whole columns span body rows 1 to 5.
    TGridRect selection;
};

class FixedDrag : public HoverGrid, public ::testing::WithParamInterface<FixedDragCase> {};

TEST_P(FixedDrag, SelectsWholeRowsOrColumnsAndReportsEachChange)
{
    const FixedDragCase& c = GetParam();
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MouseActions.RowSelect = true;
    grid->MouseActions.ColSelect = true;
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(c.press.X, c.press.Y));
    // The press itself may report a selection. Clearing here checks that the drag adds exactly one
    // report.
    reported.clear();
    move(at(c.dragTo.X, c.dragTo.Y), Qt::LeftButton);
    EXPECT_EQ(grid->Selection(), c.selection);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], c.selection);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(c.dragTo.X, c.dragTo.Y));
    // The release ends the drag, and -1 means no drag start is remembered.
    EXPECT_EQ(ExtGridTestAccess::mouseSelectStart(*grid), -1);
    // A move after the release drags nothing.
    move(at(1, 1));
    EXPECT_EQ(grid->Selection(), c.selection);
}

const FixedDragCase kFixedDrags[] = {
    {"RowsDown", {0, 2}, {0, 4}, {1, 2, 4, 4}},
    {"RowsUpFromTheStart", {0, 4}, {3, 2}, {1, 2, 4, 4}},
    {"ColumnsRight", {2, 0}, {4, 0}, {2, 1, 4, 5}},
    {"ColumnsLeftStopAtTheFixedColumn", {3, 0}, {0, 0}, {1, 1, 3, 5}},
};
INSTANTIATE_TEST_SUITE_P(Cases, FixedDrag, ::testing::ValuesIn(kFixedDrags), CaseName());

// Held over the corner cell, a row drag scrolls up a row a move until the first body row
// shows, though a press there would select everything; back on the row headers it takes the
// rows it scrolled to. Once released, the corner is the corner again.
TEST_F(HoverGrid, RowDragKeepsScrollingUpOverTheCorner)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MouseActions.RowSelect = true;
    grid->MouseActions.AllSelect = true;
    grid->SetRowCount(20);
    // With 20 rows and top row 4, body rows 1 to 3 are scrolled out above the visible area.
    grid->SetTopRow(4);
    // at(0, 5) is the row header of row 5, which is on screen below top row 4.
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 5));
    const QPoint corner = at(0, 0);
    // The first move onto the corner scrolls up one row, from 4 to 3.
    move(corner, Qt::LeftButton);
    EXPECT_EQ(grid->TopRow(), 3);
    for (int i = 0; i < 4; ++i)
        move(corner + QPoint(0, i % 2), Qt::LeftButton);
    EXPECT_EQ(grid->TopRow(), 1);
    move(at(0, 2), Qt::LeftButton);
    // Rows 2 to 5 across the body columns: the drag runs from the row 5 start to the row 2 reached
    // after scrolling.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 5}));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(0, 2));
    move(corner);
    // After the release the corner offers select-all again, since AllSelect is on.
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msAll);
}

// What a press would select

struct PressModeCase {
    const char* name;
    bool allSelect;
    bool rowSelect;
    bool colSelect;
    TGridCoord over;
    TMouseSelectMode mode;
};

class PressMode : public HoverGrid, public ::testing::WithParamInterface<PressModeCase> {};

TEST_P(PressMode, PointerShowsWhatAPressWouldSelect)
{
    const PressModeCase& c = GetParam();
    grid->MouseActions.AllSelect = c.allSelect;
    grid->MouseActions.RowSelect = c.rowSelect;
    grid->MouseActions.ColSelect = c.colSelect;
    move(at(c.over.X, c.over.Y));
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), c.mode);
    // Each non-normal mode shows the grid's bitmap pointer, and the normal mode shows any other
    // shape.
    EXPECT_EQ(vp()->cursor().shape() == Qt::BitmapCursor, c.mode != TMouseSelectMode::msNormal);
}

const PressModeCase kPressModes[] = {
    {"CornerSelectsAll", true, false, false, {0, 0}, TMouseSelectMode::msAll},
    {"HeaderSelectsTheColumn", false, false, true, {2, 0}, TMouseSelectMode::msColumn},
    {"RowHeaderSelectsTheRow", false, true, false, {0, 3}, TMouseSelectMode::msRow},
    {"BodyCellIsNormal", true, true, true, {2, 3}, TMouseSelectMode::msNormal},
    {"HeaderWithoutColumnSelect", true, true, false, {2, 0}, TMouseSelectMode::msNormal},
};
INSTANTIATE_TEST_SUITE_P(Cases, PressMode, ::testing::ValuesIn(kPressModes), CaseName());

// Under a shown fixed-last-row footer the last row is the footer's: it can neither be current
// nor moved, so the pointer does not offer it as a row to select.
TEST_F(HoverGrid, TheFootersLastRowIsNoRowToSelect)
{
    grid->MouseActions.RowSelect = true;
    // Four rows give body rows 1 to 3, so with the footer shown row 3 is the footer's.
    grid->SetRowCount(4);
    grid->FloatingFooter.SetFooterStyle(TFooterStyle::fsFixedLastRow);
    grid->FloatingFooter.SetVisible(true);
    QApplication::processEvents();
    // Makes sure row 3 is inside the viewport, so the move to it lands on that row.
    ASSERT_LT(grid->CellRect(0, 3).Bottom, vp()->height());
    move(at(0, 2));
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msRow);
    move(at(0, 3));
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msNormal);
    EXPECT_NE(vp()->cursor().shape(), Qt::BitmapCursor);
    grid->FloatingFooter.SetVisible(false);
    // Moving through row 2 first means the move to row 3 is a change of cell, so the mode is
    // worked out again once the footer is hidden.
    move(at(0, 2));
    move(at(0, 3));
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msRow);
}

// A cell button lights while the pointer is over it, and only then: the flat grid paints it
// in the tones' hover colour there and in the background colour elsewhere.
TEST_F(HoverGrid, ACellButtonLightsUnderThePointer)
{
    TColorTones tones;
    tones.Background.BrushColor = 0x00E0E0E0;
    tones.Hover.BrushColor = clRed;
    tones.Selected.BrushColor = clBlue;
    // Distinct tones for the background, hover and selected states, so the sampled colour shows
    // which state the button was painted in.
    grid->SetColorTones(tones);
    grid->SetFlat(true);
    // A button of a cell that may not be edited is drawn disabled, hovered or not.
    grid->SetOptions(grid->Options() | goEditing);
    // A 40 x 16 button centred in cell (2, 3), with no caption.
    grid->AddButton(2, 3, 40, 16, QString(), haCenter, vaCenter);
    const TRect b = grid->GetCellButtonRect(2, 3);
    ASSERT_FALSE(b.isEmpty());
    const QPoint inside(b.Left + 4, b.Top + 4);
    // Grabs the viewport as shown and reads the button's face 4 pixels in from its corner.
    const auto face = [&] { return QColor(vp()->grab().toImage().pixel(inside)); };
    // Over the neighbouring cell (3, 3) the button is not hovered, so its face is not the hover
    // red.
    move(at(3, 3));
    EXPECT_NE(face(), QColor(Qt::red));
    move(QPoint(b.Left + b.Width() / 2, b.Top + b.Height() / 2));
    EXPECT_EQ(face(), QColor(Qt::red));
    // The pointer leaves the button downward and then moves away to (1, 1), so the button is
    // un-lit by leaving it.
    move(at(2, 3) + QPoint(0, 12));
    move(at(1, 1));
    EXPECT_NE(face(), QColor(Qt::red));
}

// Over the selection's resizer handle (the 6 x 6 pixels at its last cell's bottom-right
// corner) a press would grow the selection; a pixel beside it is an ordinary cell, and
// without the resizer there is no handle.
TEST_F(HoverGrid, TheResizerHandleShowsAResize)
{
    grid->SetSelectionRectangle(true);
    grid->SetSelectionResizer(true);
    grid->SelectCells(1, 1, 2, 2);
    const TRect last = grid->CellRect(2, 2);
    // 3 pixels in from the last cell's bottom-right corner, inside the 6 x 6 handle.
    const QPoint handle(last.Right - 3, last.Bottom - 3);
    move(handle);
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msResize);
    EXPECT_EQ(vp()->cursor().shape(), Qt::BitmapCursor);
    // 8 pixels to the left is outside the handle but still in cell (2, 2), so the press mode is
    // normal again.
    move(handle - QPoint(8, 0));
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msNormal);
    grid->SetSelectionResizer(false);
    move(handle);
    EXPECT_EQ(ExtGridTestAccess::mouseSelectMode(*grid), TMouseSelectMode::msNormal);
}

// Range selection that may edit

struct RangeEditCase {
    const char* name;
    TGridRect selection;
    TGridCoord press;
    bool stillEditing;
};

class RangeEditPress : public HoverGrid, public ::testing::WithParamInterface<RangeEditCase> {};

TEST_P(RangeEditPress, PressOutsideTheSelectionSelectsInsteadOfEditing)
{
    const RangeEditCase& c = GetParam();
    // goEditing is switched on first, so the check shows whether a press turns it off.
    grid->SetOptions(grid->Options() | goRangeSelect | goEditing);
    grid->MouseActions.RangeSelectAndEdit = true;
    grid->SelectCells(c.selection.Left, c.selection.Top, c.selection.Right, c.selection.Bottom);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, at(c.press.X, c.press.Y));
    // Inside the range (edges included) editing stays on. Outside it, goEditing is cleared so the
    // press selects.
    EXPECT_EQ(grid->Options().testFlag(goEditing), c.stillEditing);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, at(c.press.X, c.press.Y));
}

const RangeEditCase kRangeEdits[] = {
    {"OneCellSelectionHoldsItsCell", {2, 2, 2, 2}, {2, 2}, true},
    {"LastColumnAndRowAreInside", {1, 1, 3, 3}, {3, 3}, true},
    {"CornersInEitherOrder", {3, 3, 1, 1}, {1, 3}, true},
    {"OutsideSwitchesEditingOff", {1, 1, 2, 2}, {3, 3}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, RangeEditPress, ::testing::ValuesIn(kRangeEdits), CaseName());

// With editing off, a click on the current cell edits it at once; while editing, a Shift click
// on another cell of the range extends the range instead.
struct RangeEditClickCase {
    const char* name;
    bool editingBefore;
    Qt::KeyboardModifiers modifiers;
    TGridCoord click;  // the current cell is (3, 3), the range (1, 1)-(3, 3)
    bool readOnly;     // OnCanEditCell refuses every cell
    bool dblClickOnly;
    bool editor;
};

class RangeEditClick : public HoverGrid,
                       public ::testing::WithParamInterface<RangeEditClickCase> {};

TEST_P(RangeEditClick, OpensTheEditorOnlyOnTheCurrentCell)
{
    const RangeEditClickCase& c = GetParam();
    grid->SetOptions(grid->Options() | goRangeSelect);
    if (c.editingBefore)
        grid->SetOptions(grid->Options() | goEditing);
    grid->MouseActions.RangeSelectAndEdit = true;
    grid->MouseActions.SetEditOnDblClickOnly(c.dblClickOnly);
    if (c.readOnly)
        grid->OnCanEditCell = [](QObject*, int, int, bool& can) { can = false; };
    // SelectCells leaves the current cell at the range's second corner, (3, 3), which the asserts
    // confirm.
    grid->SelectCells(1, 1, 3, 3);
    ASSERT_EQ(grid->Col(), 3);
    ASSERT_EQ(grid->Row(), 3);
    QTest::mouseClick(vp(), Qt::LeftButton, c.modifiers, at(c.click.X, c.click.Y));
    EXPECT_EQ(grid->EditorMode(), c.editor);
    // The editor being open and goEditing being set go together in every case: both on or both
    // off.
    EXPECT_EQ(grid->Options().testFlag(goEditing), c.editor);
}

const RangeEditClickCase kRangeEditClicks[] = {
    {"CurrentCellEditsAtOnce", false, Qt::NoModifier, {3, 3}, false, false, true},
    {"ReadOnlyCellStaysSelecting", false, Qt::NoModifier, {3, 3}, true, false, false},
    {"DoubleClickOnlyWaits", false, Qt::NoModifier, {3, 3}, false, true, false},
    {"ShiftClickInTheRangeExtends", true, Qt::ShiftModifier, {2, 2}, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, RangeEditClick, ::testing::ValuesIn(kRangeEditClicks), CaseName());

// Sizing

TEST_F(HoverGrid, ColumnSizingReportsTheSizeWhileDraggingAndHintsIt)
{
    grid->SetOptions(grid->Options() | goColSizing);
    grid->HintShowSizing = true;
    grid->HintColor = clYellow;
    std::vector<std::pair<int, int>> sizing;
    grid->OnColumnSizing = [&](QObject*, int c, int w) { sizing.push_back({c, w}); };
    const TRect r = grid->CellRect(1, 0);
    // One pixel inside the right edge of column 1's header, where a press starts column sizing.
    const QPoint border(r.Right - 1, r.Top + 10);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, border);
    ASSERT_EQ(grid->GridState(), gsColSizing);
    // The width follows the pointer from 60: +25 gives 85 and then -20 gives 40, one report per
    // move.
    move(border + QPoint(25, 0), Qt::LeftButton);
    move(border + QPoint(-20, 0), Qt::LeftButton);
    ASSERT_EQ(sizing.size(), 2u);
    EXPECT_EQ(sizing[0], std::make_pair(1, 85));
    EXPECT_EQ(sizing[1], std::make_pair(1, 40));
    THTMLHintWindow* hint = grid->ScrollHintWindow();
    ASSERT_TRUE(hint->isVisible());
    // The hint shows the width being dragged to, 40, not the starting width.
    EXPECT_EQ(hint->caption(), QStringLiteral("cw=<b>40</b>"));
    EXPECT_EQ(hint->color(), clYellow);
    // The hint sits at the sized column's header top-left, mapped to screen coordinates.
    EXPECT_EQ(hint->pos(), vp()->mapToGlobal(QPoint(r.Left, r.Top)));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, border + QPoint(-20, 0));
    // The release commits the last dragged width, and the hint goes away.
    EXPECT_EQ(grid->ColWidths(1), 40);
    EXPECT_FALSE(hint->isVisible());
}

struct FixedSizeCase {
    const char* name;
    bool sizeFixedCol;
    int releaseX;   // -1: beyond the viewport's right edge
    int updatedTo;  // 0: OnUpdateColumnSize leaves the width
    int width;      // of fixed column 0 afterwards
    std::vector<int> ended;
};

class FixedColumnSize : public HoverGrid, public ::testing::WithParamInterface<FixedSizeCase> {};

TEST_P(FixedColumnSize, DraggedBorderSetsTheWidthWithTheLineShownMeanwhile)
{
    const FixedSizeCase& c = GetParam();
    grid->MouseActions.SizeFixedCol = c.sizeFixedCol;
    std::vector<int> ended;
    grid->OnEndColumnSize = [&](QObject*, int col) { ended.push_back(col); };
    grid->OnUpdateColumnSize = [&](QObject*, int, int& w) {
        if (c.updatedTo > 0)
            w = c.updatedTo;
    };
    // x = 59 is the last pixel of fixed column 0, which starts at 0 because the grid has no frame.
    const QPoint border(grid->ColWidths(0) - 1, 10);
    move(border);
    // The split pointer over the border appears only when fixed column sizing is allowed.
    EXPECT_EQ(vp()->cursor().shape() == Qt::SplitHCursor, c.sizeFixedCol);
    // A negative releaseX stands for 20 pixels past the viewport's right edge.
    const int releaseX = c.releaseX < 0 ? vp()->width() + 20 : c.releaseX;
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, border);
    EXPECT_EQ(ExtGridTestAccess::sizingFixedCol(*grid), c.sizeFixedCol);
    move(QPoint(releaseX, 10), Qt::LeftButton);
    // While dragging, a sizing line is shown instead of resizing live. It exists only when fixed
    // sizing is on.
    EXPECT_EQ(ExtGridTestAccess::colSizingLine(*grid).has_value(), c.sizeFixedCol);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, QPoint(releaseX, 10));
    EXPECT_FALSE(ExtGridTestAccess::sizingFixedCol(*grid));
    EXPECT_FALSE(ExtGridTestAccess::colSizingLine(*grid).has_value());
    // Released at x = 80 the width becomes 80. An OnUpdateColumnSize value replaces it (50). A
    // release beyond the viewport keeps 60 and reports no end.
    EXPECT_EQ(grid->ColWidths(0), c.width);
    EXPECT_EQ(ended, c.ended);
}

const FixedSizeCase kFixedSizes[] = {
    {"OffByDefault", false, 80, 0, 60, {}},
    {"ReleasedAtEighty", true, 80, 0, 80, {0}},
    {"FormCorrectsTheWidth", true, 80, 50, 50, {0}},
    {"ReleasedBeyondTheGridIsDropped", true, -1, 0, 60, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, FixedColumnSize, ::testing::ValuesIn(kFixedSizes), CaseName());

// Scrolling

class ScrollGrid : public HoverGrid {
protected:
    void SetUp() override
    {
        HoverGrid::SetUp();
        // 200 rows are far more than the six that fit, so the vertical thumb has a real range to
        // drag.
        grid->SetRowCount(200);
        grid->SetScrollBars(ssBoth);
        // Lets the grid lay out its scroll bars before a test reads them.
        QApplication::processEvents();
    }
};

struct ThumbCase {
    const char* name;
    TExtStringGrid::TScrollHintType hints;
    bool synch;
    bool ownText;  // OnScrollHint rewrites the text
    bool longText = false;
};

class ThumbDrag : public ScrollGrid, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ThumbDrag, HintAndSynchronousScroll)
{
    const ThumbCase& c = GetParam();
    grid->ScrollHints = c.hints;
    grid->ScrollSynch = c.synch;
    if (c.ownText)
        grid->OnScrollHint = [&c](QObject*, int row, QString& text) {
            text = (c.longText ? QStringLiteral("a hint text far wider than the hint may be %1")
                               : QStringLiteral("line %1"))
                       .arg(row);
        };
    QScrollBar* bar = grid->verticalScrollBar();
    QToolTip::hideText();
    const int top = grid->TopRow();
    // The slider is marked down before it moves, so the move counts as a thumb drag rather than a
    // plain scroll.
    bar->setSliderDown(true);
    bar->setSliderPosition(64);
    // The row is taken from the grid's own thumb-to-row mapping for the same position, so the test
    // needs no fixed number of rows per thumb step.
    const int row = grid->geometryModel().rowFromThumb(64);
    ASSERT_GT(row, 50);
    // Only the vertical bar is dragged, so shHorizontal shows no hint here.
    const bool hint = c.hints == TExtStringGrid::shBoth || c.hints == TExtStringGrid::shVertical;
    THTMLHintWindow* window = grid->ScrollHintWindow();
    if (hint) {
        EXPECT_TRUE(window->isVisible());
        // The long text wraps, so its caption is not compared.
        if (!c.longText) {
            EXPECT_EQ(window->caption(), c.ownText ? QStringLiteral("line %1").arg(row)
                                                   : QStringLiteral("Row : %1").arg(row));
        }
        // The text is laid out at most 100 pixels wide, within the window's margins.
        EXPECT_LE(window->width(), 100 + 16);
        EXPECT_EQ(window->color(), grid->HintColor);
    } else {
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_FALSE(QToolTip::isVisible()) << "the scroll hint has a window of its own";
    // With ScrollSynch the top row jumps to the thumb's row during the drag. Without it, the top
    // row stays where it was.
    EXPECT_EQ(grid->TopRow(), c.synch ? row : top);
    bar->setSliderDown(false);
    // Releasing the slider hides the hint window.
    EXPECT_FALSE(window->isVisible());
}

const ThumbCase kThumbs[] = {
    {"NeitherByDefault", TExtStringGrid::shNone, false, false},
    {"HintOnly", TExtStringGrid::shBoth, false, false},
    {"HorizontalHintsLeaveTheVerticalBar", TExtStringGrid::shHorizontal, false, false},
    {"FormsOwnHintText", TExtStringGrid::shVertical, false, true},
    {"LongHintTextWraps", TExtStringGrid::shVertical, false, true, true},
    {"SynchFollowsTheThumb", TExtStringGrid::shNone, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ThumbDrag, ::testing::ValuesIn(kThumbs), CaseName());

TEST_F(ScrollGrid, PartnerGridFollowsOnlyTheDirectionsAsked)
{
    TExtStringGrid partner(window.get());
    partner.SetRowCount(200);
    partner.SetColCount(20);
    // Same size as the main grid, so both show the same number of rows and columns.
    partner.setFixedSize(300, 132);
    grid->SetColCount(20);
    grid->SyncGrid.SetGrid(&partner);
    // The link is set on both sides, so scrolling either grid moves the other vertically.
    partner.SyncGrid.SetGrid(grid);
    grid->SyncGrid.ScrollVertical = true;
    partner.SyncGrid.ScrollVertical = true;
    grid->SetTopRow(40);
    EXPECT_EQ(partner.TopRow(), 40);
    partner.SetTopRow(12);
    EXPECT_EQ(grid->TopRow(), 12);
    grid->SetLeftCol(5);
    // Only vertical scrolling is synchronised. After the main grid scrolls horizontally, the
    // partner stays at column 1, its first body column.
    EXPECT_EQ(partner.LeftCol(), 1);
    // Both links are cleared before the partner goes out of scope, so neither grid keeps a pointer
    // to it.
    grid->SyncGrid.SetGrid(nullptr);
    partner.SyncGrid.SetGrid(nullptr);
}

struct RowFollowCase {
    const char* name;
    bool selectionRow;
    enum How { Key, Click, Writer } how;  // Down from row 3, a click on row 4, Row := 4
    int partnerRow;
};

class RowFollow : public HoverGrid, public ::testing::WithParamInterface<RowFollowCase> {};

TEST_P(RowFollow, PartnerRowFollowsTheUsersMoveOnlyWhenAsked)
{
    const RowFollowCase& c = GetParam();
    // An unshown partner with the main grid's size, so any row the main grid takes exists there
    // too.
    TExtStringGrid partner;
    partner.SetColCount(5);
    partner.SetRowCount(6);
    grid->SyncGrid.SetGrid(&partner);
    grid->SyncGrid.SelectionRow = c.selectionRow;
    // Focus is needed for the Down key to reach the grid.
    grid->setFocus(Qt::OtherFocusReason);
    if (c.how == RowFollowCase::Key) {
        grid->FocusCell(1, 3);
        QTest::keyClick(grid, Qt::Key_Down);
    } else if (c.how == RowFollowCase::Click) {
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 4));
    } else {
        // Setting the row through the grid counts too, so a program's move also moves the partner.
        grid->SetRow(4);
    }
    ASSERT_EQ(grid->Row(), 4);
    // A partner that is not asked to follow stays on row 1, its first body row.
    EXPECT_EQ(partner.Row(), c.partnerRow);
    grid->SyncGrid.SetGrid(nullptr);
}

const RowFollowCase kRowFollows[] = {
    {"KeyMovesThePartner", true, RowFollowCase::Key, 4},
    {"ClickMovesThePartner", true, RowFollowCase::Click, 4},
    {"WriterMovesThePartner", true, RowFollowCase::Writer, 4},
    {"NotAskedStaysPut", false, RowFollowCase::Key, 1},
    {"NotAskedStaysPutForTheWriter", false, RowFollowCase::Writer, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, RowFollow, ::testing::ValuesIn(kRowFollows), CaseName());

struct ColFollowCase {
    const char* name;
    bool selectionColumn;
    enum How { Key, Click, Writer } how;  // Right from column 2, a click on column 3, Col := 3
    int partnerCol;
};

class ColFollow : public HoverGrid, public ::testing::WithParamInterface<ColFollowCase> {};

TEST_P(ColFollow, PartnerColumnFollowsOnlyWhenAsked)
{
    const ColFollowCase& c = GetParam();
    TExtStringGrid partner;
    partner.SetColCount(5);
    partner.SetRowCount(6);
    grid->SyncGrid.SetGrid(&partner);
    grid->SyncGrid.SelectionColumn = c.selectionColumn;
    grid->setFocus(Qt::OtherFocusReason);
    // The current cell starts at column 2 for every way of moving, so each one ends on column 3.
    grid->FocusCell(2, 3);
    if (c.how == ColFollowCase::Key)
        QTest::keyClick(grid, Qt::Key_Right);
    else if (c.how == ColFollowCase::Click)
        QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    else
        grid->SetCol(3);
    ASSERT_EQ(grid->Col(), 3);
    EXPECT_EQ(partner.Col(), c.partnerCol);
    grid->SyncGrid.SetGrid(nullptr);
}

const ColFollowCase kColFollows[] = {
    {"KeyMovesThePartner", true, ColFollowCase::Key, 3},
    {"ClickMovesThePartner", true, ColFollowCase::Click, 3},
    {"WriterMovesThePartner", true, ColFollowCase::Writer, 3},
    {"NotAskedStaysPut", false, ColFollowCase::Writer, 1},
    {"NotAskedStaysPutForTheClick", false, ColFollowCase::Click, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, ColFollow, ::testing::ValuesIn(kColFollows), CaseName());

// A press on the current cell puts a partner that was moved on its own back on that cell.
TEST_F(HoverGrid, PressOnTheCurrentCellBringsThePartnerBack)
{
    TExtStringGrid partner;
    partner.SetColCount(5);
    partner.SetRowCount(6);
    grid->SyncGrid.SetGrid(&partner);
    grid->SyncGrid.SelectionColumn = true;
    grid->SyncGrid.SelectionRow = true;
    grid->setFocus(Qt::OtherFocusReason);
    grid->FocusCell(2, 3);
    // The partner is moved away on its own, to (4, 1), so the click has something to bring back.
    partner.SetCol(4);
    partner.SetRow(1);
    // A click on the current cell (2, 3) changes nothing on the main grid, yet it still moves the
    // partner back to it.
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, at(2, 3));
    EXPECT_EQ(partner.Col(), 2);
    EXPECT_EQ(partner.Row(), 3);
    grid->SyncGrid.SetGrid(nullptr);
}

TEST_F(HoverGrid, DropDownRelaysReportTheCurrentCell)
{
    // The current cell is column 3, row 2.
    grid->FocusCell(3, 2);
    std::vector<std::vector<int>> calls;
    grid->OnDropDownHeaderButtonClick = [&](QObject*, int c, int r, int b) {
        // The leading 0 marks the header call and 1 the footer call, so one list keeps both the
        // order and the kind.
        calls.push_back({0, c, r, b});
    };
    grid->OnDropDownFooterButtonClick = [&](QObject*, int c, int r, int b) {
        calls.push_back({1, c, r, b});
    };
    grid->DoDropDownHeaderButtonClick(2);
    grid->DoDropDownFooterButtonClick(0);
    // Each relay passes on the button number it was given, with the current cell's column and row.
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{0, 3, 2, 2}, {1, 3, 2, 0}}));
    // The memo text is written into the current cell as given, line break included.
    grid->MemoDropDownChange(QStringLiteral("two\nlines"));
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("two\nlines"));
}

}  // namespace
}  // namespace zfw
