// A workbook of 1,000,000 cells (100,000 rows x 10 columns, half numbers, half short texts)
// written from the grid with libxlsxwriter and read back into a grid by our reader.

#include "grid/io/office/OfficeExchange.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zfw;

constexpr int kRows = 100000;
constexpr int kCols = 10;

struct Grid {
    Grid(int cols, int rows) : store(cols, rows), ops(store), io(ops)
    {
        io.settings().MaxCells = 20'000'000;
    }
    CellStore store;
    GridOps ops;
    OfficeExchange io;
};

std::unique_ptr<Grid> filledGrid()
{
    auto g = std::make_unique<Grid>(kCols, kRows);
    g->store.SetFixedRows(0);
    g->store.SetFixedCols(0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            g->store.SetCellEx(c, r,
                               c % 2 == 0 ? QString::number(r * 0.25 + c)
                                          : QStringLiteral("item %1-%2").arg(r % 997).arg(c));
    return g;
}

const QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

QString workbookPath() { return dir().filePath(QStringLiteral("bench.xlsx")); }

void BM_Xlsx_Write_1M(benchmark::State& state)
{
    const auto g = filledGrid();
    for (auto _ : state) {
        const GridIOResult r = g->io.SaveToXLS(workbookPath());
        if (!r.ok())
            state.SkipWithError(r.message.toUtf8().constData());
    }
    state.counters["bytes"] = double(QFileInfo(workbookPath()).size());
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_Xlsx_Write_1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xlsx_Read_1M(benchmark::State& state)
{
    if (!QFileInfo::exists(workbookPath()) && !filledGrid()->io.SaveToXLS(workbookPath()).ok()) {
        state.SkipWithError("workbook not written");
        return;
    }
    for (auto _ : state) {
        Grid g(1, 1);
        const GridIOResult r = g.io.LoadFromXLS(workbookPath());
        if (!r.ok() || g.store.RowCount() != kRows)
            state.SkipWithError("workbook not read back");
        benchmark::DoNotOptimize(g.store.GetCellEx(kCols - 1, kRows - 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_Xlsx_Read_1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
