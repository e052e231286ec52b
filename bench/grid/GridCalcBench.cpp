// Column calculations, footer upkeep, grouping and highlight-as-you-type on 100,000 x 20 texts,
// beside a QStandardItemModel behind a QSortFilterProxyModel in a QTableView (offscreen)
// holding the same texts: the sum of a numeric column (data() converted with toDouble), 1,000
// single-cell edits under a footer of 5 calculated columns (recalculations counted), grouping
// on a column of 1,000 and of 10,000 distinct values (the proxy sorting that column), and one
// highlight keystroke (the last highlight taken off, the new one put on) over 10,000 x 10 cells.

#include "BenchApp.h"

#include "grid/ExtGrid.h"
#include "grid/core/GridCalc.h"
#include "grid/core/GridFooterCalc.h"
#include "grid/core/GridHighlight.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace zfw;

constexpr int kRows = 100000;
constexpr int kCols = 20;

// Column 0 numbers, column 1 one of 1,000 values, column 2 one of 10,000, the others short
// mixed texts.
const std::vector<QStringList>& texts()
{
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> out(kRows);
        std::uint32_t x = 46;
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            for (int c = 0; c < kCols; ++c) {
                x = x * 1103515245u + 12345u;
                const std::uint32_t v = (x >> 8) % 100000;
                if (c == 0 || c >= 15)
                    row << QString::number(v / 100.0, 'f', 2);
                else if (c == 1)
                    row << QStringLiteral("g%1").arg(v % 1000, 4, 10, QLatin1Char('0'));
                else if (c == 2)
                    row << QStringLiteral("h%1").arg(v % 10000, 5, 10, QLatin1Char('0'));
                else
                    row << QStringLiteral("v%1.%2").arg(v % 5000).arg(c);
            }
            out[std::size_t(r)] = row;
        }
        return out;
    }();
    return rows;
}

const GridLocaleSettings kLocale = GridLocaleSettings::fromLocale(
    QLocale(QLocale::English, QLocale::UnitedStates));

// A header row, the data rows and a footer row.
struct Core {
    Core() : store(kCols, kRows + 2)
    {
        store.SetFixedRows(1);
        const auto& rows = texts();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                store.SetGridCell(c, r + 1, rows[std::size_t(r)][c]);
    }
    CellStore store;
    GridOps ops{store};
    GridDataHost host;
};

Core& core()
{
    static Core c;
    return c;
}

struct QtSide {
    QtSide()
    {
        model.setRowCount(kRows);
        model.setColumnCount(kCols);
        const auto& rows = texts();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                model.setItem(r, c, new QStandardItem(rows[std::size_t(r)][c]));
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.resize(800, 600);
        view.show();
    }
    bool app = (bench::ensureApp(), true);
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;
};

QtSide& qt() { return bench::sharedFixture<QtSide>(); }

void BM_ColumnSum_Ours(benchmark::State& state)
{
    Core& c = core();
    GridCalcSettings s;
    s.locale = kLocale;
    const GridCalc calc(c.store, c.host, s);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.ColumnSum(0, 1, kRows));
}

void BM_ColumnSum_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    for (auto _ : state) {
        double sum = 0.0;
        for (int r = 0; r < kRows; ++r)
            sum += q.proxy.data(q.proxy.index(r, 0)).toString().toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

// One iteration: 1,000 edits, each into one of the 5 footer columns; the time per edit is the
// iteration's time over 1,000. Argument 0: a sum and four averages; 1: a sum, a minimum, a
// maximum, a deviation and a distinct count.
void BM_FooterUpkeep1000Edits_Ours(benchmark::State& state)
{
    Core& c = core();
    GridFooterCalc footer(c.ops, c.host);
    GridFooterSettings s;
    s.enabled = true;
    s.calc.locale = kLocale;
    s.calc.shape.fixedFooters = 1;
    footer.setSettings(s);
    const int footerCols[] = {0, 15, 16, 17, 18};
    const TColumnCalcType averages[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,
                                        TColumnCalcType::acAVG, TColumnCalcType::acAVG,
                                        TColumnCalcType::acAVG};
    const TColumnCalcType mixed[] = {TColumnCalcType::acSUM, TColumnCalcType::acMIN,
                                     TColumnCalcType::acMAX, TColumnCalcType::acSTDDEV,
                                     TColumnCalcType::acDISTINCT};
    for (int k = 0; k < 5; ++k)
        footer.setColumnCalc(footerCols[k], state.range(0) == 0 ? averages[k] : mixed[k]);
    const long long before = footer.recalculations();
    // The store is shared by every run: each run writes texts of its own, or a repetition
    // would write what the last one wrote, which changes nothing and is not heard.
    static int run = 0;
    const int base = 1000 * ++run;
    int edit = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k, ++edit)
            c.ops.setText(footerCols[edit % 5], 1 + (edit * 97) % kRows,
                          QString::number(base + edit % 1000));
    }
    state.counters["recalcs_per_edit"] = double(footer.recalculations() - before)
                                         / double(std::max(edit, 1));
}

struct GroupGrid {
    GroupGrid()
    {
        grid.SetColCount(kCols + 1);
        grid.SetRowCount(kRows + 1);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SortSettings.AutoSortForGrouping = true;
        const auto& rows = texts();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                grid.SetGridCell(c + 1, r + 1, rows[std::size_t(r)][c]);
    }
    bool app = (bench::ensureApp(), true);
    TExtStringGrid grid;
};

GroupGrid& groupGrid() { return bench::sharedFixture<GroupGrid>(); }

// Grid column 2 holds 1,000 distinct values, column 3 holds 10,000.
void BM_Group_Ours(benchmark::State& state)
{
    TExtStringGrid& g = groupGrid().grid;
    const int col = int(state.range(0)) == 1000 ? 2 : 3;
    for (auto _ : state) {
        g.Group(col);
        state.PauseTiming();
        g.UnGroup();
        g.QUnSort();
        state.ResumeTiming();
    }
}

void BM_GroupSortingProxy_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    const int col = int(state.range(0)) == 1000 ? 1 : 2;
    for (auto _ : state) {
        q.proxy.sort(col, Qt::AscendingOrder);
        state.PauseTiming();
        q.proxy.sort(-1);
        state.ResumeTiming();
    }
}

struct HighlightGrid {
    HighlightGrid() : store(10, 10001), ops(store), highlighter(ops, {})
    {
        store.SetFixedRows(1);
        const auto& rows = texts();
        for (int r = 0; r < 10000; ++r)
            for (int c = 0; c < 10; ++c)
                store.SetGridCell(c, r + 1, rows[std::size_t(r)][c]);
        // Once: the grid is shared by every repetition, and highlighting a highlighted grid
        // again would write the marks of the last run as text, longer at every repetition.
        highlighter.HilightInGrid(false, false, QStringLiteral("v1"));
    }
    CellStore store;
    GridOps ops;
    GridHighlighter highlighter;
};

// The user has typed "v1" and types "2": the old marks come off, the new ones go on.
void BM_HighlightKeystroke_Ours(benchmark::State& state)
{
    static HighlightGrid h;
    for (auto _ : state) {
        h.highlighter.UnHilightInGrid(false);
        h.highlighter.HilightInGrid(false, false, QStringLiteral("v12"));
        state.PauseTiming();
        h.highlighter.UnHilightInGrid(false);
        h.highlighter.HilightInGrid(false, false, QStringLiteral("v1"));
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ColumnSum_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSum_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FooterUpkeep1000Edits_Ours)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Group_Ours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSortingProxy_Qt)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightKeystroke_Ours)->Unit(benchmark::kMillisecond);
