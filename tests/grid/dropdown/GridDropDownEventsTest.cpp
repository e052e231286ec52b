// The popup grid's events as the grid drop-down passes them on: the column defaults supplied
// first, the popup kept open while a click handler runs, the Sender rules and the events that
// are stored but never fire.

#include "grid/dropdown/ExtGridDropDown.h"

#include "controls/ExtDropDownForm.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        dd = new TCustomExtGridDropDown(&host, &clip, &clock);
        dd->setGeometry(10, 10, 200, 22);
        dd->setWorkAreaProvider([](QPoint) { return QRect(0, 0, 1600, 1200); });
        TDropDownColumn& name = dd->Columns().Add();
        name.Header = QStringLiteral("Name");
        TDropDownColumn& code = dd->Columns().Add();
        code.Header = QStringLiteral("Code");
        code.Alignment = Qt::AlignRight;
        code.Color = 0x00E0FF;
        for (int i = 0; i < 30; ++i)
            dd->Items().Add().Text = {QStringLiteral("Item %1").arg(i), QString::number(i)};
        host.show();
    }
    ExtCustomGridDropDown::TExtColGrid& grid() { return *dd->GetGrid(); }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TCustomExtGridDropDown* dd = nullptr;
};

TEST_F(GridEvents, ColumnDefaultsComeFirstAndTheHandlerMayChangeThem)
{
    dd->ShowDropDown();
    auto& g = grid();
    ASSERT_TRUE(g.OnGetAlignment);
    TAlignment h = taCenter;
    TVAlignment v = TVAlignment::vtaTop;
    g.OnGetAlignment(&g, 1, 1, h, v);
    EXPECT_EQ(h, taRightJustify);
    h = taCenter;
    g.OnGetAlignment(&g, 1, 7, h, v);  // beyond the columns: the grid's own
    EXPECT_EQ(h, taCenter);
    TColor brush = clNone;
    QFont font;
    TColor fontColor = clBlack;
    g.OnGetCellColor(&g, 2, 1, {}, brush, font, fontColor);
    EXPECT_EQ(brush, TColor(0x00E0FF));
    // The handler runs after the defaults, with the list as Sender.
    QObject* sender = nullptr;
    dd->OnGridGetAlignment = [&](QObject* s, int, int, TAlignment& a, TVAlignment&) {
        sender = s;
        a = taLeftJustify;
    };
    g.OnGetAlignment(&g, 1, 1, h, v);
    EXPECT_EQ(h, taLeftJustify);
    EXPECT_EQ(sender, &g);
}

TEST_F(GridEvents, ClickHandlersRunWithThePopupKeptOpen)
{
    bool blockedInHandler = false;
    dd->OnGridButtonClick = [&](QObject*, int, int) {
        blockedInHandler = dd->dropDownForm()->BlockActivate;
    };
    dd->OnGridEllipsClick = [&](QObject*, int, int, QString& s) {
        s = QStringLiteral("picked");
        blockedInHandler = blockedInHandler && dd->dropDownForm()->BlockActivate;
    };
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    grid().OnButtonClick(&grid(), 1, 2);
    QString text;
    grid().OnEllipsClick(&grid(), 1, 2, text);
    EXPECT_TRUE(blockedInHandler);
    EXPECT_EQ(text, QStringLiteral("picked"));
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
    grid().SetTopRow(5);
    EXPECT_EQ(topLeftSender, dd);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(0, grid().TopRow()).toQRect().center());
    EXPECT_EQ(mouseSender, &grid());
}

TEST_F(GridEvents, StoredEventsThatNeverFire)
{
    int fired = 0;
    dd->OnGridCanSort = [&](QObject*, int, bool&) { ++fired; };
    dd->OnGridClickSort = [&](QObject*, int) { ++fired; };
    dd->OnGridCustomCompare = [&](QObject*, const QString&, const QString&, int&) { ++fired; };
    dd->OnGridRawCompare = [&](QObject*, int, int, int, int&) { ++fired; };
    dd->OnGridSpinClick = [&](QObject*, int, int, int, bool) { ++fired; };
    dd->Sorting = gsSingleColumn;
    dd->ShowDropDown();
    ASSERT_TRUE(dd->dropDownForm()->isVisible());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid().CellRect(0, 0).toQRect().center());
    EXPECT_EQ(grid().SortSettings.Column, 0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(grid().OnCustomCompare);
    EXPECT_FALSE(grid().OnRawCompare);
}

TEST_F(GridEvents, CellDrawingHookedOnlyWhenAssignedAtOpening)
{
    dd->ShowDropDown();
    EXPECT_FALSE(grid().OnCustomCellDraw);
    dd->HideDropDown(true);
    dd->OnGridCustomCellDraw = [](QObject*, ICanvas&, int, int, TGridDrawState, const TRect&,
                                  bool) {};
    dd->ShowDropDown();
    EXPECT_TRUE(grid().OnCustomCellDraw);
    EXPECT_FALSE(grid().OnCustomCellBkgDraw);
}

}  // namespace
}  // namespace zfw
