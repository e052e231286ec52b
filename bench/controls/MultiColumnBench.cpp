// The drop-downs with a multi-column list beside their Qt peers, in one run: opening a
// multi-column drop-down of 10,000 items beside a QComboBox whose view is a QTableView on the
// same rows; in 100,000 rows x 5 columns, the open list paging down 100 times beside a
// QTableView over a plain table model, and one type-ahead key beside QListView's
// keyboardSearch; narrowing a 10,000-row grid drop-down by one key beside a
// QSortFilterProxyModel's fixed-string filter; one lookup key in a grid drop-down of 100,000
// rows in grid mode (beside the same keyboardSearch peer). Run with QT_QPA_PLATFORM=offscreen.

#include "BenchApp.h"

#include "controls/ExtDropDownForm.h"
#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using zfw::bench::ensureApp;

constexpr int kColumns = 5;
const char* const kWords[] = {"amber", "basalt", "cedar",  "delta",  "ember",
                              "fjord", "garnet", "harbor", "indigo", "juniper"};

// Row i's text in column c: a word chosen by the row, so that type-ahead keys find rows
// spread over the whole list.
QString cellText(int i, int c)
{
    if (c == 0)
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(kWords[(i * 7) % 10])).arg(i);
    return QStringLiteral("r%1 c%2").arg(i).arg(c);
}

struct Host {
    Host()
    {
        widget.resize(400, 300);
        widget.show();
    }
    QWidget widget;
};

void fill(zfw::TLookupDropDown& dd, int rows)
{
    for (int c = 0; c < kColumns; ++c)
        dd.Columns().Add().Header = QStringLiteral("Column %1").arg(c);
    dd.Items().reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QStringList texts;
        for (int c = 0; c < kColumns; ++c)
            texts.append(cellText(i, c));
        dd.Items().Add().Text = texts;
    }
    dd.EndUpdate();
}

// Filled, shown, and its popup open.
void openFilled(zfw::TLookupDropDown& dd, int rows)
{
    fill(dd, rows);
    dd.show();
    dd.ShowDropDown();
}

template <class View>
void showWith(View& view, QAbstractItemModel& model)
{
    view.setModel(&model);
    view.resize(400, 180);
    view.show();
}

// A table model computing its texts, as a program's plain model would.
class PlainModel final : public QAbstractTableModel {
public:
    explicit PlainModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        return cellText(i.row(), i.column());
    }

private:
    int m_rows;
};

std::unique_ptr<QStandardItemModel> standardModel(int rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows, kColumns);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < kColumns; ++c)
            m->setItem(i, c, new QStandardItem(cellText(i, c)));
    return m;
}

void paintOnce(QWidget* w)
{
    QImage shot(w->size(), QImage::Format_ARGB32);
    w->render(&shot);
    benchmark::DoNotOptimize(shot.constBits());
}

void key(QWidget* to, int k, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// Opening 10,000 items

void BM_OpenMultiColumn_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TExtMultiColumnDropDown dd(&host.widget);
    fill(dd, int(state.range(0)));
    dd.show();
    for (auto _ : state) {
        dd.ShowDropDown();
        paintOnce(dd.dropDownForm());
        dd.HideDropDown(false);
    }
}

void BM_OpenMultiColumn_Qt(benchmark::State& state)
{
    ensureApp();
    Host host;
    QComboBox combo(&host.widget);
    auto model = standardModel(int(state.range(0)));
    auto* view = new QTableView;
    combo.setModel(model.get());
    combo.setView(view);
    combo.show();
    for (auto _ : state) {
        combo.showPopup();
        paintOnce(view->window());
        combo.hidePopup();
    }
}

// Paging and type-ahead in 100,000 rows

void BM_PageDown100_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TExtMultiColumnDropDown dd(&host.widget);
    openFilled(dd, int(state.range(0)));
    for (auto _ : state) {
        dd.SetItemIndex(0);
        for (int i = 0; i < 100; ++i)
            key(dd.list(), Qt::Key_PageDown);
        benchmark::DoNotOptimize(dd.ItemIndex());
    }
}

void BM_PageDown100_Qt(benchmark::State& state)
{
    ensureApp();
    Host host;
    PlainModel model(int(state.range(0)));
    QTableView view(&host.widget);
    showWith(view, model);
    for (auto _ : state) {
        view.setCurrentIndex(model.index(0, 0));
        for (int i = 0; i < 100; ++i)
            key(&view, Qt::Key_PageDown);
        benchmark::DoNotOptimize(view.currentIndex().row());
    }
}

void BM_TypeAheadKey_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TExtMultiColumnDropDown dd(&host.widget);
    openFilled(dd, int(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        // A first letter that continues no entry: every key is a search from the start.
        const QChar ch = QLatin1Char(kWords[k++ % 10][0]);
        key(dd.list(), ch.unicode(), QString(ch));
        benchmark::DoNotOptimize(dd.ItemIndex());
    }
}

void BM_TypeAheadKey_Qt(benchmark::State& state)
{
    ensureApp();
    Host host;
    PlainModel model(int(state.range(0)));
    QListView view(&host.widget);
    showWith(view, model);
    int k = 0;
    for (auto _ : state) {
        // Each search starts anew: Qt's search restarts after the key delay, or on a miss.
        view.keyboardSearch(QString());
        view.keyboardSearch(QString(QLatin1Char(kWords[k++ % 10][0])));
        benchmark::DoNotOptimize(view.currentIndex().row());
    }
}

// Narrowing 10,000 rows

void BM_NarrowDownKey_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TCustomExtGridDropDown dd(&host.widget);
    dd.LookupMethod = zfw::lmNarrowDown;
    openFilled(dd, int(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        // One letter narrows all rows; Backspace empties the entry for the next letter.
        const QChar ch = QLatin1Char(kWords[k++ % 10][1]);
        key(dd.GetGrid(), ch.unicode(), QString(ch));
        benchmark::DoNotOptimize(dd.GetGrid()->RowCount());
        state.PauseTiming();
        key(dd.GetGrid(), Qt::Key_Backspace, QStringLiteral("\b"));
        state.ResumeTiming();
    }
}

// A lookup key in a grid drop-down in grid mode, 100,000 rows

void BM_GridModeKey_Ours(benchmark::State& state)
{
    ensureApp();
    Host host;
    zfw::TCustomExtGridDropDown dd(&host.widget);
    dd.UseItems = false;
    dd.SetStyle(zfw::dsDropDownList);
    // The second column ("r<row> c1") holds one text per row: "r99999" is found only in the
    // last row, so the keys below find rows ever further down.
    dd.LookupColumn = 1;
    const int rows = int(state.range(0));
    zfw::TExtStringGrid& g = *dd.GetGrid();
    g.SetColCount(kColumns);
    g.SetRowCount(rows + 1);
    std::vector<zfw::CellText> texts;
    texts.reserve(size_t(rows + 1) * kColumns);
    for (int c = 0; c < kColumns; ++c)
        texts.push_back({c, 0, QStringLiteral("Column %1").arg(c)});
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < kColumns; ++c)
            texts.push_back({c, i + 1, cellText(i, c)});
    g.SetCellTexts(texts);
    dd.show();
    dd.ShowDropDown();
    // "r" finds the first row (after a miss of the whole entry, which restarts the search
    // from the letter), each "9" a row ten times further down.
    const QString cycle = QStringLiteral("r99999");
    int k = 0;
    for (auto _ : state) {
        const QChar ch = cycle.at(k++ % cycle.size());
        key(dd.GetGrid(), ch.unicode(), QString(ch));
        benchmark::DoNotOptimize(dd.ItemIndex());
    }
    if (dd.ItemIndex() < 0)
        state.SkipWithError("the keys found no row");
}

void BM_NarrowDownKey_Qt(benchmark::State& state)
{
    ensureApp();
    Host host;
    auto model = standardModel(int(state.range(0)));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTableView view(&host.widget);
    showWith(view, proxy);
    int k = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(QString(QLatin1Char(kWords[k++ % 10][1])));
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_OpenMultiColumn_Ours)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMultiColumn_Qt)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown100_Ours)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown100_Qt)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAheadKey_Ours)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeAheadKey_Qt)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridModeKey_Ours)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NarrowDownKey_Ours)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowDownKey_Qt)->Arg(10000)->Unit(benchmark::kMillisecond);
