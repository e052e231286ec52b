// A workbook of 1,000,000 cells (100,000 rows x 10 columns, half numbers, half short texts)
// written from the grid with libxlsxwriter and read back into a grid by our reader; a few cells
// saved in place into a sheet of 100,000 x 10 numbers, beside one pass of QXmlStreamReader over
// the same sheet XML, with the save's peak memory.

#include "PeakMemory.h"

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace zfw;

// 100,000 rows x 10 columns give the 1,000,000 cells used by SetItemsProcessed below.
constexpr int kRows = 100000;
constexpr int kCols = 10;

struct Grid {
    // Members are built in declaration order: ops takes store and io takes ops, so the fields must
    // keep this order. MaxCells is raised to 20,000,000, far above the 1,000,000 cells written.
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
    // With no fixed rows or columns, every cell is data. Even columns hold r * 0.25 + c, for
    // example r = 3, c = 2 gives "2.75"; odd columns hold "item r%997-c", for example r = 1000, c
    // = 1 gives "item 3-1".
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
    // A function-local static, created on the first call and shared by every benchmark in this
    // file; by QTemporaryDir's default it is removed at exit.
    static QTemporaryDir d;
    return d;
}

QString workbookPath() { return dir().filePath(QStringLiteral("bench.xlsx")); }

void BM_Xlsx_Write_1M(benchmark::State& state)
{
    const auto g = filledGrid();
    for (auto _ : state) {
        // Every iteration overwrites the same bench.xlsx. The "bytes" counter is the size left by
        // the last write.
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
    // The write benchmark's workbook is reused when present. Because of the short-circuit,
    // SaveToXLS runs only when the file is missing.
    if (!QFileInfo::exists(workbookPath()) && !filledGrid()->io.SaveToXLS(workbookPath()).ok()) {
        state.SkipWithError("workbook not written");
        return;
    }
    for (auto _ : state) {
        // A fresh 1 x 1 grid per iteration; loading must grow it to kRows rows, which is checked
        // just below.
        Grid g(1, 1);
        const GridIOResult r = g.io.LoadFromXLS(workbookPath());
        if (!r.ok() || g.store.RowCount() != kRows)
            state.SkipWithError("workbook not read back");
        // Reads the last cell, column 9 of row 99,999.
        benchmark::DoNotOptimize(g.store.GetCellEx(kCols - 1, kRows - 1));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_Xlsx_Read_1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// A workbook whose one sheet holds 100,000 x 10 numbers, and that sheet's XML.
struct NumbersBook {
    QByteArray bytes;
    QByteArray sheetXml;
};

const NumbersBook& numbersBook()
{
    // Built once by the static initialiser on the first call. The grid lives in the inner scope,
    // so it is freed before the file is read. Cells hold r * 0.25 + c * 1000.125; for example r =
    // 2, c = 1 gives 1000.625. If the save, the read or the unzip fails, bytes or sheetXml stays
    // empty.
    static const NumbersBook book = [] {
        NumbersBook b;
        const QString path = dir().filePath(QStringLiteral("numbers.xlsx"));
        {
            auto g = std::make_unique<Grid>(kCols, kRows);
            g->store.SetFixedRows(0);
            g->store.SetFixedCols(0);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    g->store.SetCellEx(c, r, QString::number(r * 0.25 + c * 1000.125));
            g->io.SaveToXLS(path);
        }
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            b.bytes = f.readAll();
        ZipReader zip;
        QString error;
        if (zip.open(b.bytes, &error))
            zip.read(QStringLiteral("xl/worksheets/sheet1.xml"), b.sheetXml, &error);
        return b;
    }();
    return book;
}

double secondsOfOneXmlPass(const QByteArray& xml)
{
    const auto start = std::chrono::steady_clock::now();
    QXmlStreamReader x(xml);
    qint64 elements = 0;
    // Counting start elements gives the loop a result that DoNotOptimize keeps. The return value
    // is wall-clock seconds on the steady clock.
    while (!x.atEnd())
        elements += x.readNext() == QXmlStreamReader::StartElement ? 1 : 0;
    benchmark::DoNotOptimize(elements);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Xlsx_SheetXmlOnePass(benchmark::State& state)
{
    const QByteArray& xml = numbersBook().sheetXml;
    // The returned seconds are not used here; the benchmark's own timer measures the pass.
    for (auto _ : state)
        secondsOfOneXmlPass(xml);
    state.counters["sheetXmlMB"] = double(xml.size()) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_Xlsx_SheetXmlOnePass)->Unit(benchmark::kMillisecond)->Iterations(3);

// Six cells (A1:C2) saved into the sheet of numbers in place. Counters: the save against one
// QXmlStreamReader pass over the sheet XML measured in the same run (xmlPassMs, ratio), and the
// save's peak memory above what the process held before it, against the sheet XML's size.
void BM_Xlsx_SaveInPlace_FewCells(benchmark::State& state)
{
    const NumbersBook& book = numbersBook();
    if (book.sheetXml.isEmpty()) {
        state.SkipWithError("workbook not written");
        return;
    }
    const QString path = dir().filePath(QStringLiteral("in-place.xlsx"));
    // Three columns by two rows is A1:C2, though only three of the six cells get text and the
    // others stay empty.
    Grid g(3, 2);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.store.SetCellEx(0, 0, QStringLiteral("edited"));
    g.store.SetCellEx(1, 0, QStringLiteral("0.5"));
    g.store.SetCellEx(2, 1, QStringLiteral("5 Mar 2024"));
    // Puts the untouched workbook bytes back, so each save starts from the same file.
    const auto writeOriginal = [&] {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(book.bytes) == book.bytes.size();
    };
    // The best of three passes; the start value of 1e9 seconds only makes the first std::min take
    // the measured time.
    double xmlPass = 1e9;
    for (int i = 0; i < 3; ++i)
        xmlPass = std::min(xmlPass, secondsOfOneXmlPass(book.sheetXml));
    double saving = 0;
    for (auto _ : state) {
        // Restoring the file is kept out of the timing. The save's time is also summed on its own
        // clock, for the ratio counter.
        state.PauseTiming();
        writeOriginal();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const GridIOResult r = g.io.SaveToXLSSheet(path, QStringLiteral("Sheet1"));
        saving += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.ok())
            state.SkipWithError(r.message.toUtf8().constData());
    }
    // Memory is measured on one extra save after the loop. The peak is reset to the current size,
    // VmRSS is read, the save runs, and VmHWM minus that value in kB, times 1024, gives the bytes
    // the save added.
    writeOriginal();
    bench::resetPeak();
    const long before = bench::statusKilobytes("VmRSS");
    g.io.SaveToXLSSheet(path, QStringLiteral("Sheet1"));
    const double peak = double(bench::statusKilobytes("VmHWM") - before) * 1024;
    const double xmlBytes = double(book.sheetXml.size());
    state.counters["sheetXmlMB"] = xmlBytes / (1 << 20);
    state.counters["xmlPassMs"] = xmlPass * 1000;
    // The mean save time over the fastest XML pass; for example a 0.3 s save against a 0.1 s pass
    // gives 3.
    state.counters["ratio"] = saving / double(state.iterations()) / xmlPass;
    state.counters["peakMB"] = peak / (1 << 20);
    // Peak bytes per byte of sheet XML; for example 60 MB added over a 30 MB sheet gives 2.
    state.counters["peakPerXml"] = peak / xmlBytes;
}
BENCHMARK(BM_Xlsx_SaveInPlace_FewCells)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
