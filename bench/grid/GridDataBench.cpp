// The grid's data operations on 100,000 x 20 texts beside a QStandardItemModel behind a
// QSortFilterProxyModel shown in a QTableView (offscreen), both holding the same texts made
// before timing: sort by a numeric column (the proxy with a numeric lessThan) and by a text
// column (its default), a two-key indexed sort, a wildcard filter and its removal (the
// proxy's setFilterWildcard), one NarrowDown keystroke, FindFirst + FindNext to the end over
// 2,000,000 cells for a text held 100 times (QAbstractItemModel::match per column, contains),
// and RemoveDuplicates on 100,000 rows. Each iteration starts from the unsorted, unfiltered
// grid; putting it back is not timed.

#include "BenchApp.h"

#include "grid/core/GridFilter.h"
#include "grid/core/GridFind.h"
#include "grid/core/GridRangeOps.h"
#include "grid/core/GridSort.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;
// The search text. texts() plants it in 100 cells, and both find benchmarks mark the run failed
// unless they count exactly 100.
const QString kNeedle = QStringLiteral("needle");

using namespace zfw;

// Column 0 numbers, column 1 words, the others short mixed texts; "needle" in 100 cells.
const std::vector<QStringList>& texts()
{
    // Built once, on the first call, and shared by Ours and QtSide. Both sides therefore hold
    // identical texts, and making them falls outside every timing.
    static const std::vector<QStringList> rows = [] {
        static const char* words[] = {"alpha", "beta",  "gamma", "delta", "epsilon", "zeta",
                                      "eta",   "theta", "iota",  "kappa", "lambda",  "mu"};
        std::vector<QStringList> out(kRows);
        std::uint32_t x = 46;
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            for (int c = 0; c < kCols; ++c) {
                // One 32-bit linear congruential step. Unsigned overflow wraps, so the fixed seed
                // gives the same grid on every run.
                x = x * 1103515245u + 12345u;
                // Keeps the bits above the low 8 and reduces them to 0..99,999. With v = 12345,
                // column 1 gets "kappa 381" (12345 % 12 = 9, 12345 % 997 = 381) and column 3 gets
                // "v2345.3".
                const std::uint32_t v = (x >> 8) % 100000;
                if (c == 0)
                    row << QString::number(v);
                else if (c == 1)
                    row << QStringLiteral("%1 %2")
                               .arg(QString::fromLatin1(words[v % 12]))
                               .arg(v % 997);
                else
                    row << QStringLiteral("v%1.%2").arg(v % 5000).arg(c);
            }
            out[std::size_t(r)] = row;
        }
        // k * 997 stays below 100,000 for k < 100, so the 100 rows are distinct and no cell is
        // written twice. For example, k = 3 puts the needle in row 2,991, column 8.
        for (int k = 0; k < 100; ++k)
            out[std::size_t(k * 997 % kRows)][5 + k % 10] = kNeedle;
        return out;
    }();
    return rows;
}

// Our side is a cell store one row taller than the data, with row 0 fixed, so data row r sits at
// store row r + 1.
struct Ours {
    Ours() : store(kCols, kRows + 1)
    {
        store.SetFixedRows(1);
        const auto& rows = texts();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                store.SetGridCell(c, r + 1, rows[std::size_t(r)][c]);
    }
    // A fresh sorter is made on each call over the rules and state kept here. A sort and the
    // unsort after it, each on its own sorter, therefore work on the same sort state.
    GridSorter sorter() { return GridSorter(ops, host, {}, locale, sortRules, sortState); }
    GridFilterRunner filter() { return GridFilterRunner(ops, host, {}, locale, filterState); }
    CellStore store;
    // Declared after store, so store is constructed before ops is bound to it.
    GridOps ops{store};
    GridDataHost host;
    GridLocaleSettings locale = GridLocaleSettings::fromLocale(
        QLocale(QLocale::English, QLocale::UnitedStates));
    GridSortRules sortRules;
    GridSortState sortState;
    GridFilterState filterState;
    GridFindState findState;
};

// One instance serves every benchmark of ours except the duplicate removal, so each benchmark must
// hand it on unsorted and unfiltered.
Ours& ours()
{
    static Ours o;
    return o;
}

// The Qt peer's proxy. When numeric is set, it compares the cells' values as doubles instead of in
// the default text order.
class NumericProxy : public QSortFilterProxyModel {
public:
    bool numeric = false;

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        if (!numeric)
            return QSortFilterProxyModel::lessThan(a, b);
        // As text, "10" sorts before "9"; as numbers, 9 < 10. A text that is not a number reads as
        // 0.
        return a.data().toString().toDouble() < b.data().toString().toDouble();
    }
};

struct QtSide {
    QtSide()
    {
        model.setRowCount(kRows);
        model.setColumnCount(kCols);
        const auto& rows = texts();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                model.setItem(r, c, new QStandardItem(rows[std::size_t(r)][c]));
        // Model, proxy and view are chained and the view is shown, so each sort or filter of the
        // proxy also reaches the view.
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.resize(800, 600);
        view.show();
    }
    // The application comes before the first widget.
    bool app = (bench::ensureApp(), true);
    QStandardItemModel model;
    NumericProxy proxy;
    QTableView view;
};

QtSide& qt() { return bench::sharedFixture<QtSide>(); }

void BM_SortNumeric_Ours(benchmark::State& state)
{
    Ours& o = ours();
    for (auto _ : state) {
        o.sorter().sort(0, false);
        state.PauseTiming();
        o.sorter().unsort();
        state.ResumeTiming();
    }
}

void BM_SortNumeric_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    // The flag stays set after this benchmark; BM_SortText_Qt clears it before its own sort.
    q.proxy.numeric = true;
    for (auto _ : state) {
        q.proxy.sort(0, Qt::AscendingOrder);
        state.PauseTiming();
        // A sort column of -1 returns the proxy to the source model's order.
        q.proxy.sort(-1);
        state.ResumeTiming();
    }
}

void BM_SortText_Ours(benchmark::State& state)
{
    Ours& o = ours();
    for (auto _ : state) {
        o.sorter().sort(1, false);
        state.PauseTiming();
        o.sorter().unsort();
        state.ResumeTiming();
    }
}

void BM_SortText_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    // Needed because the shared proxy may still carry the numeric flag left by BM_SortNumeric_Qt.
    q.proxy.numeric = false;
    for (auto _ : state) {
        q.proxy.sort(1, Qt::AscendingOrder);
        state.PauseTiming();
        q.proxy.sort(-1);
        state.ResumeTiming();
    }
}

void BM_SortTwoKeys_Ours(benchmark::State& state)
{
    Ours& o = ours();
    for (auto _ : state) {
        // Column 2 holds only 5,000 distinct values, about 20 rows each, so the second key on
        // column 0 decides the order inside most groups.
        o.sorter().sortIndexed({{2, false}, {0, true}});
        state.PauseTiming();
        o.sorter().unsort();
        state.ResumeTiming();
    }
}

void BM_FilterWildcard_Ours(benchmark::State& state)
{
    Ours& o = ours();
    GridFilterItem item;
    item.column = 1;
    item.condition = QStringLiteral("a*");
    for (auto _ : state) {
        GridFilterRunner f = o.filter();
        f.apply({item});
        f.removeLast();
    }
}

void BM_FilterWildcard_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    q.proxy.setFilterKeyColumn(1);
    for (auto _ : state) {
        // The wildcard becomes an anchored pattern, so only column-1 texts starting with "a" stay:
        // here those beginning "alpha", about one row in twelve.
        q.proxy.setFilterWildcard(QStringLiteral("a*"));
        q.proxy.setFilterWildcard(QString());
    }
}

void BM_NarrowDownKeystroke_Ours(benchmark::State& state)
{
    Ours& o = ours();
    std::vector<GridFilterItem> items;
    // Narrowed to "a" before timing, so each timed call is the single keystroke from "a" to "al".
    o.filter().narrowDown(QStringLiteral("a"), 1, items);
    for (auto _ : state) {
        o.filter().narrowDown(QStringLiteral("al"), 1, items);
        state.PauseTiming();
        o.filter().narrowDown(QStringLiteral("a"), 1, items);
        state.ResumeTiming();
    }
    // Narrowed down with an empty text before the shared grid passes to the benchmarks that
    // follow.
    o.filter().narrowDown(QString(), 1, items);
}

void BM_Find_Ours(benchmark::State& state)
{
    Ours& o = ours();
    for (auto _ : state) {
        GridFinder finder(o.ops, o.host, {}, o.locale, o.findState);
        int found = 0;
        for (QPoint at = finder.findFirst(kNeedle, 0); at != QPoint(-1, -1); at = finder.findNext())
            ++found;
        if (found != 100)
            state.SkipWithError("needle count");
    }
}

void BM_Find_Qt(benchmark::State& state)
{
    QtSide& q = qt();
    for (auto _ : state) {
        qsizetype found = 0;
        // match searches one column, downward from its start index, so it runs once per column. A
        // hit count of -1 asks for every match.
        for (int c = 0; c < kCols; ++c)
            found += q.model
                         .match(q.model.index(0, c), Qt::DisplayRole, kNeedle, -1,
                                Qt::MatchContains)
                         .size();
        if (found != 100)
            state.SkipWithError("needle count");
    }
}

void BM_RemoveDuplicates_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh grid is made for each iteration, built and destroyed outside the timing, because
        // removing duplicates changes the rows. The shared ours() is left untouched.
        auto o = std::make_unique<Ours>();
        state.ResumeTiming();
        GridRangeOps(o->ops, o->host, {}, o->locale).removeDuplicates(1, true);
        state.PauseTiming();
        o.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_SortNumeric_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNumeric_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortText_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortText_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTwoKeys_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterWildcard_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterWildcard_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowDownKeystroke_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find_Qt)->Unit(benchmark::kMillisecond);
// Fixed at three iterations, since each one also fills 2,000,000 cells outside the timing.
BENCHMARK(BM_RemoveDuplicates_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
