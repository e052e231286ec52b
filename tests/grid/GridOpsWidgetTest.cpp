// The grid widget over its mutation path: the cell model is read-only from outside, every
// grid call is heard by the change listeners, and a bracket of changes is painted once.

#include "grid/ExtGrid.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace zfw {
namespace {

// Writing through store() from outside the grid does not compile.
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<TExtStringGrid&>().store())>>,
    "the grid's cell model is read-only outside the grid");

struct Recorder : GridChangeListener {
    std::vector<GridChangeKind> kinds;
    void gridChange(const GridChange& change) override { kinds.push_back(change.kind); }
};

class CountingGrid : public TExtStringGrid {
public:
    int passes = 0;
    void Paint(QPainter& painter, const QRect& updateRect) override
    {
        ++passes;
        TExtStringGrid::Paint(painter, updateRect);
    }
};

TEST(GridOpsWidget, ABracketOfChangesIsHeardOnceEachAndPaintedOnce)
{
    CountingGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    Recorder rec;
    g.addChangeListener(&rec);

    for (const bool drawingOff : {true, false}) {
        rec.kinds.clear();
        QApplication::processEvents();
        g.passes = 0;
        drawingOff ? g.BeginUpdate() : g.StartUpdate();
        g.SetCellEx(1, 1, drawingOff ? "a" : "c");
        g.SetCellEx(2, 2, drawingOff ? "b" : "d");
        g.HideRow(3);
        EXPECT_FALSE(g.SetCellEx(-1, 2, "refused"));
        g.EndUpdate();
        QApplication::processEvents();
        EXPECT_EQ(rec.kinds,
                  (std::vector<GridChangeKind>{GridChangeKind::Text, GridChangeKind::Text,
                                               GridChangeKind::HideRows}));
        EXPECT_EQ(g.passes, 1) << (drawingOff ? "BeginUpdate" : "StartUpdate");
        g.UnHideRow(3);
    }
    g.removeChangeListener(&rec);
}

}  // namespace
}  // namespace zfw
