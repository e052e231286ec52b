// Changing cell graphics through the public calls: 10,000 check-box states and 10,000 progress
// values of a shown 10,000 x 4 grid, the grid repainting what changed at the next turn of the
// event loop, beside a QStandardItemModel shown in a QTableView with the same changes as
// Qt::CheckStateRole and display values. One iteration flips every row and then lets both
// sides paint. Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"
#include "BenchGrids.h"

#include "grid/ExtGrid.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each side is built once per benchmark, shown, and given one processEvents before timing, so the
// first full paint stays out of the measurement. Every iteration then changes all rows of one
// column and runs processEvents once, so the time covers the changes plus the repaint they queued.
// Items processed are counted per changed row, kRows for each iteration.
constexpr int kRows = 10000;
constexpr int kCols = 4;
constexpr int kCheckCol = 1;
constexpr int kProgressCol = 2;
const zfw::bench::GridShape kShape{kRows, kCols, 80, 21, 800, 600};

using zfw::bench::ensureApp;

QString cellText(int r, int c)
{
    if (c == kProgressCol)
        return QString::number(r % 101);
    // Columns 1 and 3 hold no text; column 1 carries the check boxes on both sides.
    return c == 0 ? QString::number(r) : QString();
}

std::unique_ptr<zfw::TExtStringGrid> makeOurs()
{
    auto g = zfw::bench::makeStringGrid(kShape, cellText);
    for (int r = 0; r < kRows; ++r) {
        g->AddCheckBox(kCheckCol, r, false, false);
        g->AddProgress(kProgressCol, r, zfw::clHighlight, zfw::clWindow);
    }
    g->show();
    QApplication::processEvents();
    return g;
}

struct QtSide {
    QStandardItemModel model;
    QTableView view;
};

std::unique_ptr<QtSide> makeQt()
{
    auto q = std::make_unique<QtSide>();
    zfw::bench::fillTableView(q->model, q->view, kShape, cellText);
    for (int r = 0; r < kRows; ++r)
        q->model.item(r, kCheckCol)->setCheckable(true);
    q->view.show();
    QApplication::processEvents();
    return q;
}

void BM_CheckStates_Ours(benchmark::State& state)
{
    ensureApp();
    auto grid = makeOurs();
    bool on = false;
    for (auto _ : state) {
        // Toggled every iteration, so each pass writes the opposite of the states the last pass
        // left.
        on = !on;
        for (int r = 0; r < kRows; ++r)
            grid->SetCheckBoxState(kCheckCol, r, on);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CheckStates_Qt(benchmark::State& state)
{
    ensureApp();
    auto qt = makeQt();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        for (int r = 0; r < kRows; ++r)
            qt->model.setData(qt->model.index(r, kCheckCol), on ? Qt::Checked : Qt::Unchecked,
                              Qt::CheckStateRole);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ProgressValues_Ours(benchmark::State& state)
{
    ensureApp();
    auto grid = makeOurs();
    int shift = 0;
    for (auto _ : state) {
        // shift moves every value by one per iteration; row 100, for example, shows (100 + 1) %
        // 101 = 0, then 1, then 2, so every write carries a new text.
        ++shift;
        for (int r = 0; r < kRows; ++r)
            grid->SetCellEx(kProgressCol, r, QString::number((r + shift) % 101));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ProgressValues_Qt(benchmark::State& state)
{
    ensureApp();
    auto qt = makeQt();
    int shift = 0;
    for (auto _ : state) {
        ++shift;
        for (int r = 0; r < kRows; ++r)
            qt->model.setData(qt->model.index(r, kProgressCol), QString::number((r + shift) % 101));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_CheckStates_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckStates_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressValues_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressValues_Qt)->Unit(benchmark::kMillisecond);
