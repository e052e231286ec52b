// A rule editor's row tool on a large table: BM_DeleteRow removes row 1 of a 1,000-row,
// 21-column table (a data check-box column and 19 text columns, as the largest rule editors
// have) with the frame's Delete_Row_Grid; the row is put back with the timing paused.

#include "BenchApp.h"

#include "grid/ExtGrid.h"
#include "ruleedit/UGridRows.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 21;

std::unique_ptr<zfw::TExtStringGrid> makeTable()
{
    auto g = std::make_unique<zfw::TExtStringGrid>();
    g->SetColCount(kCols);
    g->SetRowCount(kRows);
    g->AddCheckBoxColumn(1, true, true);
    for (int r = 1; r < kRows; ++r) {
        g->SetCellEx(0, r, QString::number(r));
        g->SetCellEx(1, r, QStringLiteral("Y"));
        for (int c = 2; c < kCols; ++c)
            g->SetCellEx(c, r, QStringLiteral("v%1.%2").arg(r).arg(c));
    }
    g->resize(800, 600);
    return g;
}

void BM_DeleteRow(benchmark::State& state)
{
    zfw::bench::ensureApp();
    auto grid = makeTable();
    for (auto _ : state) {
        zfw::Delete_Row_Grid(1, *grid);
        state.PauseTiming();
        zfw::Insert_Row_Grid(1, *grid, true);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DeleteRow)->Unit(benchmark::kMillisecond);

}  // namespace
