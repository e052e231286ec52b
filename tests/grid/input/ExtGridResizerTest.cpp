// The selection resizer and the fixed cells' drop-down button, used as a user would: the
// handle dragged down continues the grabbed cells without touching the user's clipboard, and
// a press on a header's button pops the menu up for that column instead of selecting.
//
// Fixture: 5 columns, 10 rows of 60 x 22 px, one fixed row and column.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include "ExtGridTestAccess.h"
#include "GridWindowTestSupport.h"

#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

using test::CaseName;

class HandleGrid {
public:
    HandleGrid()
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 5, 10, {300, 220});
        grid->setClipboard(&clipboard);
        clipboard.setText("the user's own copy");
        clipboard.writes = 0;
        window->show();
    }
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, p, grid->viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
    }
    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QPoint centre(int c, int r) const { return grid->CellRect(c, r).toQRect().center(); }
    test::FakeClipboard clipboard;
    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
};

TEST(SelectionResizer, DraggingTheHandleContinuesTheSeriesAndLeavesTheClipboardAlone)
{
    HandleGrid t;
    TExtStringGrid& g = *t.grid;
    g.SetOptions(g.Options() | goRangeSelect);
    g.SelectionRectangle = true;
    g.SelectionResizer = true;
    g.SetCellEx(1, 1, "1");
    g.SetCellEx(1, 2, "2");
    g.SetCellEx(2, 1, "keep");
    g.SetSelection({1, 1, 1, 2});
    TGridRect from{-1, -1, -1, -1};
    TGridRect to{-1, -1, -1, -1};
    int events = 0;
    g.OnSelectionResize = [&](QObject*, const TGridRect& a, const TGridRect& b) {
        from = a;
        to = b;
        ++events;
        EXPECT_EQ(g.GetCellEx(1, 4), "") << "not filled yet";
    };
    g.OnSelectionResized = [&](QObject*, const TGridRect&, const TGridRect&) { ++events; };

    const QRect handle = g.selectionResizerHandle();
    ASSERT_FALSE(handle.isEmpty());
    const QRect last = g.CellRect(1, 2).toQRect();
    EXPECT_EQ(handle, QRect(last.right() - 5, last.bottom() - 5, 6, 6));
    // The handle's last pixel still grabs it.
    t.drag(handle.bottomRight(), t.centre(1, 5));

    EXPECT_EQ(events, 2);
    EXPECT_EQ(from, (TGridRect{1, 1, 1, 2}));
    EXPECT_EQ(to, (TGridRect{1, 1, 1, 5}));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(g.GetCellEx(1, r), QString::number(r)) << "row " << r;
    EXPECT_EQ(g.GetCellEx(1, 6), "");
    EXPECT_EQ(g.GetCellEx(2, 1), "keep");
    EXPECT_EQ(t.clipboard.writes, 0);
    EXPECT_EQ(t.clipboard.text(), "the user's own copy");
    EXPECT_EQ(g.GridState(), gsNormal);
}

TEST(SelectionResizer, NoHandleWithoutTheRectangleAndAPressBesideItSelects)
{
    HandleGrid t;
    TExtStringGrid& g = *t.grid;
    g.SelectionResizer = true;
    EXPECT_TRUE(g.selectionResizerHandle().isEmpty());
    g.SelectionRectangle = true;
    g.SetCellEx(1, 1, "1");
    g.SetSelection({1, 1, 1, 1});
    const QRect handle = g.selectionResizerHandle();
    t.drag(handle.topLeft() - QPoint(1, 1), t.centre(1, 4));
    EXPECT_EQ(g.GetCellEx(1, 4), "") << "an ordinary drag fills nothing";
}

// Every header shows its drop-down button; a press on one pops `menu`.
void giveHeadersAMenuButton(TExtStringGrid& g, QMenu& menu)
{
    g.ControlLook.FixedDropDownButton = true;
    g.HoverFixedCells = THoverFixedCells::hfAll;
    menu.addAction("Sort");
    g.FixedDropDownMenu = &menu;
}

TEST(FixedDropDown, APressOnTheButtonPopsTheMenuForItsColumn)
{
    HandleGrid t;
    TExtStringGrid& g = *t.grid;
    QMenu menu;
    giveHeadersAMenuButton(g, menu);
    int asked = -1;
    g.OnFixedDropDownClick = [&](QObject*, int c, int r, QMenu*& m, bool&) {
        asked = c;
        EXPECT_EQ(r, 0);
        EXPECT_EQ(m, &menu);
    };
    const TGridRect before = g.Selection();
    const QRect button = g.fixedDropDownButton(3, 0);
    ASSERT_EQ(button.width(), 16);
    t.send(QEvent::MouseButtonPress, button.center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(menu.property("Tag").toInt(), 3);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(g.Selection(), before) << "the press selects nothing";
    menu.hide();
    EXPECT_EQ(ExtGridTestAccess::hoverFixedCell(g), QPoint(-1, -1));

    // The rest of the header is no button; a column the event refuses shows none.
    EXPECT_FALSE(g.fixedDropDownButton(3, 0).contains(g.CellRect(3, 0).toQRect().center()));
    g.OnCanShowFixedDropDown = [](QObject*, int c, bool& allow) { allow = c != 2; };
    EXPECT_TRUE(g.fixedDropDownButton(2, 0).isEmpty());
    EXPECT_TRUE(g.fixedDropDownButton(2, 3).isEmpty()) << "a body cell";
}

// The button spans the pixels strictly between 16 and m from the header's right edge, m being
// 2 with column sizing (its border keeps those pixels) and 0 without.
struct ZoneCase {
    const char* name;
    int fromRight;
    bool colSizing;
    bool pops;
};

const ZoneCase kZones[] = {
    {"OneFromTheEdgeSizes", 1, true, false},       {"TwoFromTheEdgeSizes", 2, true, false},
    {"ThreeFromTheEdgeWithSizing", 3, true, true}, {"OneFromTheEdgeWithoutSizing", 1, false, true},
    {"FifteenFromTheEdge", 15, false, true},       {"SixteenFromTheEdge", 16, false, false},
};

class FixedDropDownZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(FixedDropDownZone, PopsTheMenuOnlyInsideTheButton)
{
    const ZoneCase& c = GetParam();
    HandleGrid t;
    TExtStringGrid& g = *t.grid;
    TGridOptions o = g.Options();
    o.setFlag(goColSizing, c.colSizing);
    g.SetOptions(o);
    QMenu menu;
    giveHeadersAMenuButton(g, menu);
    const QPoint at(g.CellRect(3, 0).Right - c.fromRight, 10);
    t.send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(menu.isVisible(), c.pops);
    menu.hide();
    t.send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

INSTANTIATE_TEST_SUITE_P(Header, FixedDropDownZone, ::testing::ValuesIn(kZones), CaseName());

// The handler decides whether the header stays lit once the menu has closed, and may take the
// menu away: the press is the button's all the same and reaches no cell.
TEST(FixedDropDown, TheHandlerKeepsTheHighlightOrDropsTheMenu)
{
    HandleGrid t;
    TExtStringGrid& g = *t.grid;
    QMenu menu;
    giveHeadersAMenuButton(g, menu);
    bool keep = false;
    bool drop = false;
    g.OnFixedDropDownClick = [&](QObject*, int, int, QMenu*& m, bool& k) {
        k = keep;
        if (drop)
            m = nullptr;
    };
    int clicked = 0;
    g.OnClickCell = [&](QObject*, int, int) { ++clicked; };
    const QPoint at(g.CellRect(3, 0).Right - 8, 10);
    for (const bool k : {true, false}) {
        keep = k;
        t.send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        ASSERT_TRUE(menu.isVisible());
        EXPECT_TRUE(g.NoMouseLeave) << "lit while the menu is open";
        menu.hide();
        EXPECT_EQ(g.NoMouseLeave, k);
        t.send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    drop = true;
    keep = true;
    t.send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    t.send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(g.NoMouseLeave);
    EXPECT_EQ(clicked, 0);
}

}  // namespace
}  // namespace zfw
