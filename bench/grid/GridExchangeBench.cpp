// The grid's exchange on 1,000,000 cells (100,000 x 10): CSV export and import beside a
// QStandardItemModel written with QTextStream (RFC 4180 quoting) and read back line by line
// with a split-and-unquote loop; the binary cell stream both ways; HTML export of 100,000
// cells with 50 distinct looks. Texts (some with quotes, delimiters and line breaks) are made
// before timing.

#include "ExchangeBenchData.h"

#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace zfw;
using bench::ExchangeGrid;

constexpr int kRows = 100000;
constexpr int kCols = 10;

const std::vector<QString>& texts()
{
    static const std::vector<QString> t = bench::exchangeTexts(kRows, kCols, {50, false, false});
    return t;
}

using Grid = ExchangeGrid;

std::unique_ptr<Grid> filledGrid() { return bench::filledGrid(texts(), kCols, kRows); }

void BM_CsvExport_Ours(benchmark::State& state)
{
    bench::csvExportOurs(state, texts(), kCols, kRows);
}
BENCHMARK(BM_CsvExport_Ours)->Unit(benchmark::kMillisecond);

void BM_CsvExport_Qt(benchmark::State& state) { bench::csvExportQt(state, texts(), kCols, kRows); }
BENCHMARK(BM_CsvExport_Qt)->Unit(benchmark::kMillisecond);

void BM_CsvImport_Ours(benchmark::State& state)
{
    bench::csvImportOurs(state, texts(), kCols, kRows);
}
BENCHMARK(BM_CsvImport_Ours)->Unit(benchmark::kMillisecond);

void BM_CsvImport_Qt(benchmark::State& state) { bench::csvImportQt(state, texts(), kCols, kRows); }
BENCHMARK(BM_CsvImport_Qt)->Unit(benchmark::kMillisecond);

void BM_BinSave(benchmark::State& state)
{
    auto g = filledGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(g->io.binBytes({0, 0, kCols - 1, kRows - 1}));
}
BENCHMARK(BM_BinSave)->Unit(benchmark::kMillisecond);

void BM_BinLoad(benchmark::State& state)
{
    const QByteArray bytes = filledGrid()->io.binBytes({0, 0, kCols - 1, kRows - 1});
    for (auto _ : state) {
        Grid g(1, 1);
        benchmark::DoNotOptimize(g.io.loadBinBytes({0, 0}, bytes, QStringLiteral("b")));
    }
}
BENCHMARK(BM_BinLoad)->Unit(benchmark::kMillisecond);

void BM_HtmlExport(benchmark::State& state)
{
    constexpr int rows = 10000;
    Grid g(kCols, rows);
    const auto& t = texts();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            g.store.SetCellEx(c, r, t[std::size_t(r) * kCols + c]);
            g.store.GetCellProperties(c, r)->BrushColor = TColor(((r * kCols + c) % 50) * 0x030201);
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(g.io.SaveToHTMLString(QStringLiteral("/tmp/")));
}
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond);

// Hostile files of 1 MB under the default bound of 10,000,000 cells, each refused: a wide first
// line over half a million short ones (the excess shows at once), half a million short lines
// ending in a wide one (it shows only at the end), and XML of 250,000 empty records read into
// a grid of 50 columns.
QByteArray hostileCsv(bool wideFirst)
{
    QByteArray out;
    const QByteArray wide = QByteArray(40, ',') + "x\r\n";
    if (wideFirst)
        out += wide;
    while (out.size() < (1 << 20) - 64)
        out += "a\r\n";
    if (!wideFirst)
        out += wide;
    return out;
}

void BM_CsvRefuse_Hostile1MB(benchmark::State& state)
{
    const QByteArray bytes = hostileCsv(state.range(0) != 0);
    for (auto _ : state) {
        Grid g(1, 2);
        g.io.settings().MaxCells = 10'000'000;
        // Named: detection reads only the first two lines, and with the wide line last it
        // found no delimiter, read each line as one cell, and the file fitted.
        g.io.settings().Delimiter = QChar(',');
        const GridIOResult r = g.io.loadCSVBytes(bytes, QStringLiteral("h"), 0, false);
        if (r.ok())
            state.SkipWithError("the hostile file was read");
    }
}
BENCHMARK(BM_CsvRefuse_Hostile1MB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_XmlRefuse_Hostile1MB(benchmark::State& state)
{
    QByteArray bytes = "<l>";
    while (bytes.size() < (1 << 20) - 8)
        bytes += "<r/>";
    bytes += "</l>";
    for (auto _ : state) {
        Grid g(50, 2);
        g.io.settings().MaxCells = 10'000'000;
        const GridIOResult r = g.io.loadXMLBytes(bytes, false, false);
        if (r.ok())
            state.SkipWithError("the hostile file was read");
    }
}
BENCHMARK(BM_XmlRefuse_Hostile1MB)->Unit(benchmark::kMillisecond);

// The paste block: 10,000 rows of 10 tab-separated texts, lines ending in CR LF as a
// spreadsheet copies them (a text's own line break becomes a blank).
const QString& pasteText()
{
    static const QString t = [] {
        QString out;
        const auto& v = texts();
        for (int r = 0; r < 10000; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (c > 0)
                    out += QChar(9);
                QString f = v[std::size_t(r) * kCols + c];
                f.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                out += f;
            }
            out += QStringLiteral("\r\n");
        }
        return out;
    }();
    return t;
}

void BM_Paste_Ours(benchmark::State& state)
{
    const QString& text = pasteText();
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Grid>(kCols, 10000);
        g->store.SetFixedRows(0);
        g->store.SetFixedCols(0);
        state.ResumeTiming();
        int rows = 0;
        int cols = 0;
        benchmark::DoNotOptimize(g->io.PasteTextAt(0, 0, rows, cols, text));
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste_Ours)->Unit(benchmark::kMillisecond);

// The peer: the same text split into lines and fields into a QStandardItemModel of that size.
void BM_Paste_Qt(benchmark::State& state)
{
    const QString& text = pasteText();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<QStandardItemModel>(10000, kCols);
        state.ResumeTiming();
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (int r = 0; r < lines.size() && r < m->rowCount(); ++r) {
            const QStringList fields = lines[r].split(QChar(9));
            for (int c = 0; c < fields.size() && c < m->columnCount(); ++c)
                m->setItem(r, c, new QStandardItem(fields[c]));
        }
        benchmark::DoNotOptimize(m->rowCount());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste_Qt)->Unit(benchmark::kMillisecond);

}  // namespace
