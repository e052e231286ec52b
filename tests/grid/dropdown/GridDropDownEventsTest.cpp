// The popup grid's events as the grid drop-down passes them on: the column defaults supplied
// first, the popup kept open while a click handler runs, the Sender rules and the events that
// are stored but never fire.

#include "grid/GridSearchFooter.h"
#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/paint/BalloonTip.h"

#include "controls/ExtDropDownForm.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include "ExtGridTestAccess.h"
#include "MouseDragSupport.h"
#include "VisualPropsSupport.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        // Parented to host, which deletes it.
        dd = new TCustomExtGridDropDown(&host, &clip, &clock);
        fill(*dd);
        host.show();
    }
    // Two columns, the second right-aligned and coloured, and 30 items.
    static void fill(TCustomExtGridDropDown& d)
    {
        d.setGeometry(10, 10, 200, 22);
        // A fixed large work area, so the popup's place and size do not depend on the screen the
        // tests run on.
        d.setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
        TDropDownColumn& name = d.Columns().Add();
        name.Header = QStringLiteral("Name");
        TDropDownColumn& code = d.Columns().Add();
        code.Header = QStringLiteral("Code");
        // The second column's alignment and colour are what the alignment and colour checks below
        // look for.
        code.Alignment = Qt::AlignRight;
        code.Color = 0x00E0FF;
        // Thirty items, enough for the list to scroll to rows 5 and 6.
        for (int i = 0; i < 30; ++i)
            d.Items().Add().Text = {QStringLiteral("Item %1").arg(i), QString::number(i)};
    }
    ExtCustomGridDropDown::TExtColGrid& grid() { return *dd->GetGrid(); }
    void drag(QPoint from, QPoint to) { test::dragMouse(grid().viewport(), from, to); }
    // A cell's centre in viewport coordinates, where mouse and drag events are delivered.
    QPoint centre(int c, int r) { return grid().CellRect(c, r).toQRect().center(); }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TCustomExtGridDropDown* dd = nullptr;
};

TEST_F(GridEvents, ColumnDefaultsComeFirstAndTheHandlerMayChangeThem)
{
    // The grid's hooks exist once the popup has opened.
    dd->ShowDropDown();
    auto& g = grid();
    ASSERT_TRUE(g.OnGetAlignment);
    TAlignment h = taCenter;
    TVAlignment v = TVAlignment::vtaTop;
    // This cell lies in the right-aligned column, so the default overwrites taCenter with
    // taRightJustify.
    g.OnGetAlignment(&g, 1, 1, h, v);
    EXPECT_EQ(h, taRightJustify);
    h = taCenter;
    g.OnGetAlignment(&g, 1, 7, h, v);  // beyond the columns: the grid's own
    EXPECT_EQ(h, taCenter);
    // The brush starts at clNone; the column's colour replaces it.
    TColor brush = clNone;
    QFont font;
    TColor fontColor = clBlack;
    g.OnGetCellColor(&g, 2, 1, {}, brush, font, fontColor);
    EXPECT_EQ(brush, TColor(0x00E0FF));
    // The handler runs after the defaults, with the list as Sender.
    QObject* sender = nullptr;
    // Set after the opening and still heard: the grid's hook reaches the drop-down's handler at
    // each call, so it need not be set before ShowDropDown.
    dd->OnGridGetAlignment = [&](QObject* s, int, int, TAlignment& a, TVAlignment&) {
        sender = s;
        a = taLeftJustify;
    };
    // The default first sets taRightJustify again, then the handler overwrites it with
    // taLeftJustify.
    g.OnGetAlignment(&g, 1, 1, h, v);
    EXPECT_EQ(h, taLeftJustify);
    EXPECT_EQ(sender, &g);
}

TEST_F(GridEvents, ClickHandlersRunWithThePopupKeptOpen)
{
    // The three handlers combine with &&, so it stays true only if every one of them saw
    // BlockActivate set.
    bool blockedInHandler = false;
    dd->OnGridButtonClick = [&](QObject*, int, int) {
        blockedInHandler = dd->dropDownForm()->BlockActivate;
    };
    dd->OnGridEllipsClick = [&](QObject*, int, int, QString& s) {
        s = QStringLiteral("picked");
        blockedInHandler = blockedInHandler && dd->dropDownForm()->BlockActivate;
    };
    dd->OnGridAnchorClick = [&](QObject*, int, int, const QString&, bool& autoHandle) {
        autoHandle = false;
        blockedInHandler = blockedInHandler && dd->dropDownForm()->BlockActivate;
    };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    // The handlers are called through the grid's hooks, without any mouse event.
    grid().OnButtonClick(&grid(), 1, 2);
    QString text;
    grid().OnEllipsClick(&grid(), 1, 2, text);
    bool autoHandle = true;
    grid().OnAnchorClick(&grid(), 2, 1, QStringLiteral("x"), autoHandle);
    EXPECT_FALSE(autoHandle);
    EXPECT_TRUE(blockedInHandler);
    EXPECT_EQ(text, QStringLiteral("picked"));
    // Once the handlers have returned, the flag is cleared again.
    EXPECT_FALSE(dd->dropDownForm()->BlockActivate);
    // Another window becoming active while a handler runs leaves the popup open.
    dd->dropDownForm()->BlockActivate = true;
    dd->dropDownForm()->activationMovedTo(nullptr);
    EXPECT_TRUE(dd->dropDownForm()->isVisible());
    dd->dropDownForm()->BlockActivate = false;
}

TEST_F(GridEvents, SenderIsTheDropDownForTopLeftAndTheListOtherwise)
{
    QObject* topLeftSender = nullptr;
    QObject* mouseSender = nullptr;
    dd->OnGridTopLeftChanged = [&](QObject* s) { topLeftSender = s; };
    dd->OnGridMouseDown = [&](QObject* s, TMouseButton, TShiftState, int, int) { mouseSender = s; };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    // Scrolling the list fires TopLeftChanged, whose Sender is the drop-down itself.
    grid().SetTopRow(5);
    EXPECT_EQ(topLeftSender, dd);
    // A press on a row that is visible after the scroll.
    QTest::mousePress(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(0, grid().TopRow()).toQRect().center());
    EXPECT_EQ(mouseSender, &grid());
}

TEST_F(GridEvents, SearchBarTextPassesOnWithTheListAsSender)
{
    // The search bar is made visible before the opening, so the list has its search panel when it
    // opens.
    dd->SearchFooter.SetVisible(true);
    QObject* sender = nullptr;
    QStringList heard;
    dd->OnGridSearchEditChange = [&](QObject* s, const QString& value, bool& defaultSearch) {
        sender = s;
        heard << value;
        // Returning false here keeps the grid's own search from running.
        defaultSearch = false;
    };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    TSearchFooterPanel* bar = ExtGridTestAccess::searchFooterPanel(grid());
    ASSERT_NE(bar, nullptr);
    // Each typed character is a change of its own: "I", then "It".
    QTest::keyClicks(bar->edit(), QStringLiteral("It"));
    EXPECT_EQ(sender, &grid());
    EXPECT_EQ(heard, (QStringList{QStringLiteral("I"), QStringLiteral("It")}));
}

TEST_F(GridEvents, StoredEventsThatNeverFire)
{
    int fired = 0;
    dd->OnGridCanSort = [&](QObject*, int, bool&) { ++fired; };
    dd->OnGridClickSort = [&](QObject*, int) { ++fired; };
    dd->OnGridCustomCompare = [&](QObject*, const QString&, const QString&, int&) { ++fired; };
    dd->OnGridRawCompare = [&](QObject*, int, int, int, int&) { ++fired; };
    dd->OnGridSpinClick = [&](QObject*, int, int, int, bool) { ++fired; };
    // With sorting on, the header click below sorts, which is when a sort event could fire.
    dd->Sorting = gsSingleColumn;
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(0, 0).toQRect().center());
    // Column 0 was sorted, yet none of the five handlers ran.
    EXPECT_EQ(grid().SortSettings.Column, 0);
    EXPECT_EQ(fired, 0);
    // The compare handlers were never put on the grid.
    EXPECT_FALSE(grid().OnCustomCompare);
    EXPECT_FALSE(grid().OnRawCompare);
}

TEST_F(GridEvents, RowSizeAndGradientPassOnWithTheListAsSender)
{
    std::vector<QObject*> senders;
    dd->OnGridRowSize = [&](QObject* s, int row, bool& allow) {
        senders.push_back(s);
        // Only row 3 is refused.
        allow = row != 3;
    };
    dd->OnGridGetCellGradient = [&](QObject* s, int, int, TColor& c, TColor& to, TColor&, TColor&,
                                    TCellGradientDirection& gd) {
        senders.push_back(s);
        // The colour arrives as the column's 0x00E0FF: it moves to colorTo and the brush becomes
        // 0x00FF00, the values checked below.
        to = c;
        c = 0x00FF00;
        gd = TCellGradientDirection::GradientHorizontal;
    };
    dd->ShowDropDown();
    auto& g = grid();
    bool allow = true;
    g.OnRowSize(&g, 3, allow);
    EXPECT_FALSE(allow);
    // Through the painter's own path: the column's colour comes first, then the handler.
    const test::CellLook look = test::cellLook(g, 1, dd->RowOfItem(20), {}, false);
    EXPECT_EQ(look.brush, TColor(0x00FF00));
    EXPECT_EQ(look.colorTo, TColor(0x00E0FF));
    EXPECT_EQ(look.gd, TCellGradientDirection::GradientHorizontal);
    // Exactly two entries: one from the row-size call, one from the painted cell.
    EXPECT_EQ(senders, (std::vector<QObject*>{&g, &g}));
}

TEST_F(GridEvents, NumbersShowAsStoredUnlessTheHandlerGivesAPattern)
{
    dd->ShowDropDown();
    auto& g = grid();
    // Row 0 is the header, so an item's row is at least 1.
    const int row = dd->RowOfItem(5);
    ASSERT_GE(row, 1);
    // The grid's own pattern ("%.2f") is not used: the list shows its items' texts.
    EXPECT_EQ(g.GetFormattedCell(1, row), "5");
    // "unset" tells a handler that never ran from one that ran and received an empty format.
    QString startedFrom = "unset";
    dd->OnGridGetFloatFormat = [&](QObject* s, int, int, bool& isFloat, QString& format) {
        EXPECT_EQ(s, &g);
        EXPECT_TRUE(isFloat);
        startedFrom = format;
        format = "%.1f";
    };
    // "5" formatted with "%.1f" gives "5.0".
    EXPECT_EQ(g.GetFormattedCell(1, row), "5.0");
    // The handler receives an empty format, not the grid's "%.2f".
    EXPECT_EQ(startedFrom, "");
    EXPECT_EQ(g.GetFormattedCell(0, row), "Item 5");  // no number: not asked
}

TEST_F(GridEvents, CellDrawingHookedOnlyWhenAssignedAtOpening)
{
    dd->ShowDropDown();
    // No handler was assigned at the opening, so the hook stays empty until the next opening.
    EXPECT_FALSE(grid().OnCustomCellDraw);
    dd->HideDropDown(true);
    dd->OnGridCustomCellDraw = [](QObject*, ICanvas&, int, int, TGridDrawState, const TRect&,
                                  bool) {};
    dd->ShowDropDown();
    EXPECT_TRUE(grid().OnCustomCellDraw);
    // No background handler is assigned, so that hook stays empty.
    EXPECT_FALSE(grid().OnCustomCellBkgDraw);
}

TEST_F(GridEvents, HeaderDragPassesTheMoveEventsOnWithTheListAsSender)
{
    // Without ColumnMoving, a header drag moves no column.
    dd->ColumnMoving = true;
    std::vector<std::string> events;
    std::vector<QObject*> senders;
    const auto note = [&](QObject* s, std::string what) {
        senders.push_back(s);
        events.push_back(std::move(what));
    };
    // Asked at each step of the pointer: counted apart.
    int moveSteps = 0;
    dd->OnGridColumnMove = [&](QObject* s, int c, bool&) {
        senders.push_back(s);
        // Each ask adds 1 for column 0 and 100 for any other column, so a total from 1 to 99 means
        // every ask named column 0.
        moveSteps += c == 0 ? 1 : 100;
    };
    dd->OnGridColumnMoving = [&](QObject* s, int c, bool&) {
        note(s, "over " + std::to_string(c));
    };
    dd->OnGridColumnMoved = [&](QObject* s, int from, int to) {
        note(s, "moved " + std::to_string(from) + ">" + std::to_string(to));
    };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    // The Name header is dragged onto the Code header; afterwards Name is the second column.
    drag(centre(0, 0), centre(1, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"over 0", "over 1", "moved 0>1"}));
    EXPECT_GE(moveSteps, 1);
    EXPECT_LT(moveSteps, 100) << "the dragged column is column 0";
    for (QObject* s : senders)
        EXPECT_EQ(s, &grid());
    EXPECT_EQ(grid().Cells(1, 0), QStringLiteral("Name"));
    EXPECT_TRUE(dd->dropDownForm()->isVisible()) << "a header drag chooses no row";
}

TEST_F(GridEvents, RowEventsPassOnAndARefusedRowDragMovesNothing)
{
    dd->RowMoving = true;
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    auto& g = grid();
    // A row is dragged by its header: the program gives the list one.
    g.SetFixedCols(1);
    std::vector<std::pair<int, int>> moved;
    QObject* sender = nullptr;
    dd->OnGridRowMoved = [&](QObject* s, int from, int to) {
        sender = s;
        moved.emplace_back(from, to);
    };
    int asked = 0;
    // 1 for each ask that names row 2 with the list as Sender, 1000 for any other.
    dd->OnGridRowMove = [&](QObject* s, int r, bool&) { asked += s == &g && r == 2 ? 1 : 1000; };
    bool allowTarget = false;
    int refused = 0;
    dd->OnGridRowMoving = [&](QObject*, int, bool& allow) {
        allow = allowTarget;
        refused += allow ? 0 : 1;
    };
    const QString first = g.Cells(1, 2);
    // The first drag is refused at each target, so the rows stay as they were.
    drag(centre(0, 2), centre(0, 4));
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(g.Cells(1, 2), first);
    allowTarget = true;
    // Now allowed: row 2 goes to row 4, and its content is then found in row 4.
    drag(centre(0, 2), centre(0, 4));
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(sender, &g);
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 1000) << "asked for row 2, with the list as Sender";
    EXPECT_EQ(g.Cells(1, 4), first);
    // Every other path of a move is heard as well.
    g.MoveRow(5, 6);
    EXPECT_EQ(moved.back(), std::make_pair(5, 6));
}

TEST_F(GridEvents, TheEndOfAHeaderDragReleasesThePopup)
{
    dd->ShowDropDown();
    // Both hooks are set at the opening; the flag is set first so that it shows the start leaves
    // it and the end clears it.
    ASSERT_TRUE(grid().OnStartBlockFocus && grid().OnEndBlockFocus);
    dd->dropDownForm()->BlockActivate = true;
    grid().OnStartBlockFocus(&grid());
    EXPECT_TRUE(dd->dropDownForm()->BlockActivate);
    grid().OnEndBlockFocus(&grid());
    EXPECT_FALSE(dd->dropDownForm()->BlockActivate);
}

TEST_F(GridEvents, AHandlersModalDialogLeavesThePopupOpen)
{
    bool openWhileShown = false;
    bool dialogRan = false;
    dd->OnGridButtonClick = [&](QObject*, int, int) {
        QDialog dialog(&host);
        dialog.setModal(true);
        // The timer fires inside the dialog's own event loop, while the handler is still running;
        // activating the dialog moves activation away from the popup.
        QTimer::singleShot(0, &dialog, [&] {
            dialogRan = dialog.isVisible();
            dialog.activateWindow();
            QApplication::processEvents();
            openWhileShown = dd->dropDownForm()->isVisible();
            dialog.accept();
        });
        dialog.exec();
    };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    grid().OnButtonClick(&grid(), 1, 2);
    QApplication::processEvents();
    EXPECT_TRUE(dialogRan);
    EXPECT_TRUE(openWhileShown);
    EXPECT_TRUE(dd->dropDownForm()->isVisible());
    // After the handler returns, the flag is cleared.
    EXPECT_FALSE(dd->dropDownForm()->BlockActivate);
}

// A descendant takes an event over by its operation: its own default instead of the column's,
// and the published event still reached through the base's operation.
class OwnAlignmentDropDown : public TCustomExtGridDropDown {
public:
    using TCustomExtGridDropDown::TCustomExtGridDropDown;
    // The order in which the overrides and the published handler ran.
    std::vector<std::string> heard;

protected:
    void DoGetAlignment(QObject*, int, int, TAlignment& HAlign, TVAlignment&) override
    {
        // Sets its own value and does not call the base, so the column's right alignment is not
        // applied.
        HAlign = taCenter;
    }
    void DoButtonClick(QObject* Sender, int ACol, int ARow) override
    {
        heard.emplace_back("button");
        // Calling the base runs the published handler, so "button" comes before "published".
        TCustomExtGridDropDown::DoButtonClick(Sender, ACol, ARow);
    }
    void DoTopLeftChanged(QObject* Sender) override
    {
        heard.emplace_back("top left");
        TCustomExtGridDropDown::DoTopLeftChanged(Sender);
    }
};

TEST_F(GridEvents, ADescendantTakesTheListsEventsOverThroughItsOperations)
{
    // Owned by host through its parent, as dd is.
    auto* own = new OwnAlignmentDropDown(&host, &clip, &clock);
    fill(*own);
    bool blocked = false;
    own->OnGridButtonClick = [&](QObject*, int, int) {
        blocked = own->dropDownForm()->BlockActivate;
        own->heard.emplace_back("published");
    };
    QObject* topLeftSender = nullptr;
    own->OnGridTopLeftChanged = [&](QObject* s) { topLeftSender = s; };
    own->ShowDropDown();
    ASSERT_TRUE(own->dropDownForm()->isVisible());
    own->heard.clear();  // the opening itself may scroll the list
    auto& g = *own->GetGrid();
    // Through the painter's own path: the right-aligned column is centred by the override.
    EXPECT_EQ(test::cellLook(g, 1, own->RowOfItem(3), {}, false).ha, taCenter);
    g.OnButtonClick(&g, 1, 2);
    EXPECT_TRUE(blocked);
    g.SetTopRow(6);
    // Sender is the descendant itself, as for the plain drop-down.
    EXPECT_EQ(topLeftSender, own);
    // The override ran first each time, then the published handler ran from the base.
    EXPECT_EQ(own->heard, (std::vector<std::string>{"button", "published", "top left"}));
}

// Balloons left on in the list are switched off and on at the first move of the pointer after
// each opening, and only then.
TEST_F(GridEvents, TheFirstMouseMoveAfterEachOpeningRestartsTheBalloons)
{
    auto& g = grid();
    // Balloons are on before the opening; the grid's own OnEnableChange is kept and chained, so
    // the grid still reacts to the switching.
    g.Balloon().SetEnable(true);
    std::vector<bool> switched;
    const auto gridsOwn = g.Balloon().OnEnableChange;
    g.Balloon().OnEnableChange = [&](TBalloonSettings* b) {
        switched.push_back(b->Enable());
        if (gridsOwn)
            gridsOwn(b);
    };
    int moves = 0;
    dd->OnGridMouseMove = [&](QObject*, TShiftState, int, int) { ++moves; };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    for (const QPoint at : {centre(0, 2), centre(1, 3)}) {
        // A real mouse event sent to the viewport, so it goes through the grid's own move handling
        // and not just the hook.
        QMouseEvent move(QEvent::MouseMove, at, g.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &move);
    }
    // Two moves, but only the first switches the balloons off and back on.
    EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    EXPECT_EQ(moves, 2);
    dd->HideDropDown(true);
    dd->ShowDropDown();
    // After the second opening, a call through the hook restarts them again: two more entries.
    g.OnMouseMove(&g, {}, 3, 3);
    EXPECT_EQ(switched.size(), 4u) << "restarted again after the second opening";
    // Balloons that are off stay off.
    g.Balloon().SetEnable(false);
    dd->HideDropDown(true);
    switched.clear();
    dd->ShowDropDown();
    g.OnMouseMove(&g, {}, 3, 3);
    EXPECT_TRUE(switched.empty());
    EXPECT_FALSE(g.Balloon().Enable());
}

}  // namespace
}  // namespace zfw
