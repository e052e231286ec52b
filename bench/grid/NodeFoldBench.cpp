// Folding and unfolding a node of 100,000 rows and painting the page after each, beside a
// QTreeView collapsing and expanding an item of 100,000 children over a QStandardItemModel,
// both rendered into an 800 x 600 image. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "grid/ExtGrid.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace zfw::bench {
namespace {

// The grid holds kChildren + 2 rows, that is a fixed row and the node row followed by 100,000
// children.
constexpr int kChildren = 100000;
constexpr int kCols = 10;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

QString cellText(int r, int c) { return QStringLiteral("v%1.%2").arg(r % 997).arg(c); }

// One fixed row, the node row, its 100,000 children.
struct OurNode {
    OurNode()
    {
        // An 800 x 600 grid of 100,002 rows. Row 0 becomes fixed, and AddNode is called on row 1
        // with kChildren + 1, which is 100,001.
        GridShape s;
        s.rows = kChildren + 2;
        s.cols = kCols;
        s.width = kWidth;
        s.height = kHeight;
        grid = makeStringGrid(s, cellText);
        grid->SetFixedRows(1);
        grid->AddNode(1, kChildren + 1);
    }
    std::unique_ptr<TExtStringGrid> grid;
};

struct QtNode {
    // A single top-level item with 100,000 child rows of kCols items each. expandAll opens it, so
    // the tree starts unfolded like the grid.
    QtNode()
    {
        model.setColumnCount(kCols);
        auto* node = new QStandardItem(QStringLiteral("node"));
        for (int r = 0; r < kChildren; ++r) {
            QList<QStandardItem*> row;
            row.reserve(kCols);
            for (int c = 0; c < kCols; ++c)
                row.append(new QStandardItem(cellText(r, c)));
            node->appendRow(row);
        }
        model.appendRow(node);
        view.setModel(&model);
        // With uniform heights the view takes one row's height for all rows instead of asking each
        // of the 100,000.
        view.setUniformRowHeights(true);
        view.resize(kWidth, kHeight);
        view.expandAll();
    }
    QStandardItemModel model;
    QTreeView view;
};

void BM_NodeFoldPaint_Ours(benchmark::State& state)
{
    ensureApp();
    OurNode& f = sharedFixture<OurNode>();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A first render before the loop, so that each timed render follows an earlier paint of the
    // same page.
    f.grid->render(&image);
    // One iteration is fold, paint, unfold, paint; the node ends each iteration open, as it
    // started.
    for (auto _ : state) {
        f.grid->ContractNode(1);
        f.grid->render(&image);
        f.grid->ExpandNode(1);
        f.grid->render(&image);
    }
    // After the loop the grid must be back at 100,002 rows, otherwise the run is reported as an
    // error.
    if (f.grid->RowCount() != kChildren + 2)
        state.SkipWithError("the node did not unfold");
}

void BM_NodeFoldPaint_QTreeView(benchmark::State& state)
{
    ensureApp();
    QtNode& f = sharedFixture<QtNode>();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Row 0, column 0 of the root is the one node appended in QtNode.
    const QModelIndex node = f.model.index(0, 0);
    f.view.render(&image);
    for (auto _ : state) {
        f.view.collapse(node);
        f.view.render(&image);
        f.view.expand(node);
        f.view.render(&image);
    }
}

BENCHMARK(BM_NodeFoldPaint_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeFoldPaint_QTreeView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zfw::bench
