#pragma once
// What the exchange benchmarks share: the texts of a rows x cols grid, made once before timing;
// the grid over its exchange and a QStandardItemModel filled with the same texts; and the CSV
// export and import of both, the model's through the Qt peer of QtCsvPeer.h.

#include "QtCsvPeer.h"

#include "grid/io/GridExchange.h"

#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace zfw::bench {

// Every period-th text holds quotes (with markup characters when markup), the next one a
// delimiter, the next a CR LF; of the rest, the even columns hold numbers when numbers.
struct TextMix {
    int period = 50;
    bool markup = false;
    bool numbers = false;
};

inline std::vector<QString> exchangeTexts(int rows, int cols, TextMix mix)
{
    std::vector<QString> v;
    v.reserve(std::size_t(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int k = (r * cols + c) % mix.period;
            if (k == 0)
                v.push_back(mix.markup ? QStringLiteral("say \"%1\" & <b>").arg(r)
                                       : QStringLiteral("say \"%1\"").arg(r));
            else if (k == 1)
                v.push_back(QStringLiteral("a,b %1").arg(c));
            else if (k == 2)
                v.push_back(QStringLiteral("line\r\nbreak"));
            else if (mix.numbers && c % 2 == 0)
                v.push_back(QString::number(r * 0.25 + c));
            else
                v.push_back(QStringLiteral("v%1.%2").arg(r % 997).arg(c));
        }
    return v;
}

struct ExchangeGrid {
    ExchangeGrid(int cols, int rows) : store(cols, rows), ops(store), io(ops)
    {
        io.settings().MaxCells = 40'000'000;
    }
    CellStore store;
    GridOps ops;
    GridExchange io;
};

// A grid of type G (an ExchangeGrid or one built on it) holding texts, no fixed rows or columns.
template <class G = ExchangeGrid>
std::unique_ptr<G> filledGrid(const std::vector<QString>& texts, int cols, int rows)
{
    auto g = std::make_unique<G>(cols, rows);
    g->store.SetFixedRows(0);
    g->store.SetFixedCols(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->store.SetCellEx(c, r, texts[std::size_t(r) * cols + c]);
    return g;
}

inline std::unique_ptr<QStandardItemModel> filledModel(const std::vector<QString>& texts, int cols,
                                                       int rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m->setItem(r, c, new QStandardItem(texts[std::size_t(r) * cols + c]));
    return m;
}

// What a UTF-8 file save writes, mark included.
inline void csvExportOurs(benchmark::State& state, const std::vector<QString>& texts, int cols,
                          int rows)
{
    const auto g = filledGrid(texts, cols, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(g->io.csvUtf8(true));
}

inline void csvExportQt(benchmark::State& state, const std::vector<QString>& texts, int cols,
                        int rows)
{
    const auto m = filledModel(texts, cols, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(qtCsv(*m));
}

inline void csvImportOurs(benchmark::State& state, const std::vector<QString>& texts, int cols,
                          int rows)
{
    const QByteArray bytes = filledGrid(texts, cols, rows)->io.csvUtf8(true);
    for (auto _ : state) {
        ExchangeGrid g(1, 1);
        g.io.settings().Delimiter = QChar(',');
        benchmark::DoNotOptimize(g.io.loadCSVBytes(bytes, QStringLiteral("b"), 0, false));
    }
}

inline void csvImportQt(benchmark::State& state, const std::vector<QString>& texts, int cols,
                        int rows)
{
    const QByteArray bytes = qtCsv(*filledModel(texts, cols, rows));
    for (auto _ : state) {
        QStandardItemModel m;
        qtReadCsv(bytes, m);
        benchmark::DoNotOptimize(m.rowCount());
    }
}

}  // namespace zfw::bench
