// The grid widget over its mutation path: the cell model is read-only from outside, every
// grid call is heard by the change listeners, and a bracket of changes is painted once.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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

// Every kind of change made through a grid call: heard as that kind, and a bracket around it
// (with a refused write besides) paints once. Fixture: 6 x 7 grid, one fixed row and column.
struct WidgetCase {
    const char* name;
    std::function<void(TExtStringGrid&)> prepare;
    std::function<void(TExtStringGrid&)> change;
    GridChangeKind kind;
};

using K = GridChangeKind;
const WidgetCase kWidgetCases[] = {
    {"Text", {}, [](TExtStringGrid& g) { g.SetCellEx(1, 1, "x"); }, K::Text},
    {"Texts",
     {},
     [](TExtStringGrid& g) {
         g.SetCellTexts({{1, 1, "a"}, {2, 2, "b"}});
     },
     K::Texts},
    {"Properties",
     {},
     [](TExtStringGrid& g) {
         g.ChangeCellProperties(2, 2, [](TCellProperties& p) { p.ReadOnly = true; });
     },
     K::Properties},
    {"Counts", {}, [](TExtStringGrid& g) { g.SetRowCount(9); }, K::Counts},
    {"Fixed", {}, [](TExtStringGrid& g) { g.SetFixedCols(2); }, K::Fixed},
    {"ColWidth", {}, [](TExtStringGrid& g) { g.SetColWidths(2, 90); }, K::ColWidth},
    {"RowHeight", {}, [](TExtStringGrid& g) { g.SetRowHeights(2, 40); }, K::RowHeight},
    {"DefaultSize", {}, [](TExtStringGrid& g) { g.SetDefaultColWidth(50); }, K::DefaultSize},
    {"Merge", {}, [](TExtStringGrid& g) { g.MergeCells(2, 2, 2, 2); }, K::Merge},
    {"Split", [](TExtStringGrid& g) { g.MergeCells(2, 2, 2, 2); },
     [](TExtStringGrid& g) { g.SplitCells(2, 2); }, K::Split},
    {"HideRows", {}, [](TExtStringGrid& g) { g.HideRow(3); }, K::HideRows},
    {"ShowRows", [](TExtStringGrid& g) { g.HideRow(3); }, [](TExtStringGrid& g) { g.UnHideRow(3); },
     K::ShowRows},
    {"HideCols", {}, [](TExtStringGrid& g) { g.HideColumn(3); }, K::HideCols},
    {"ShowCols", [](TExtStringGrid& g) { g.HideColumn(3); },
     [](TExtStringGrid& g) { g.UnHideColumn(3); }, K::ShowCols},
    {"InsertRows", {}, [](TExtStringGrid& g) { g.InsertRows(2, 1); }, K::InsertRows},
    {"DeleteRows", {}, [](TExtStringGrid& g) { g.RemoveRows(2, 1); }, K::DeleteRows},
    {"InsertCols", {}, [](TExtStringGrid& g) { g.InsertCols(2, 1); }, K::InsertCols},
    {"DeleteCols", {}, [](TExtStringGrid& g) { g.RemoveCols(2, 1); }, K::DeleteCols},
    {"MoveRows", {}, [](TExtStringGrid& g) { g.MoveRow(2, 4); }, K::MoveRows},
    {"MoveCol", {}, [](TExtStringGrid& g) { g.MoveColumn(2, 4); }, K::MoveCol},
    {"RowCells", {}, [](TExtStringGrid& g) { g.DeleteRowCells(1, 6, 1, 5); }, K::RowCells},
    {"Headers",
     {},
     [](TExtStringGrid& g) {
         g.SetColumnHeaders({"A", "B"});
     },
     K::Headers},
    {"Hidden", [](TExtStringGrid& g) { g.HideRow(3); },
     [](TExtStringGrid& g) { g.SetCellsEx(1, 3, "kept"); }, K::Hidden},
    {"Cleared",
     [](TExtStringGrid& g) {
         g.ChangeCellProperties(2, 2, [](TCellProperties& p) { p.ReadOnly = true; });
         g.NilObjects = true;
     },
     [](TExtStringGrid& g) { g.ClearRect(2, 2, 2, 2); }, K::Cleared},
};

class GridOpsWidgetKinds : public ::testing::TestWithParam<WidgetCase> {};

TEST_P(GridOpsWidgetKinds, HeardAsItsKindAndABracketPaintsOnce)
{
    const WidgetCase& wc = GetParam();
    CountingGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    if (wc.prepare)
        wc.prepare(g);
    QApplication::processEvents();
    Recorder rec;
    g.addChangeListener(&rec);
    g.passes = 0;
    g.StartUpdate();
    wc.change(g);
    EXPECT_FALSE(g.SetCellEx(1, -1, "refused"));
    g.EndUpdate();
    QApplication::processEvents();
    g.removeChangeListener(&rec);
    EXPECT_EQ(rec.kinds, std::vector<GridChangeKind>{wc.kind});
    EXPECT_EQ(g.passes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridOpsWidgetKinds, ::testing::ValuesIn(kWidgetCases),
                         test::CaseName());

}  // namespace
}  // namespace zfw
