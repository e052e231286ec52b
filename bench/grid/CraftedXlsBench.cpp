// Crafted legacy workbooks of 10 MB, the size up to which a file must load or be refused in
// time and memory linear in its size: unused directory entries each claiming a name of 65,534
// bytes (argument 0), and number-format records all of one index with as many cell formats
// naming it (argument 1). Each loads into a grid through LoadFromXLS, as a dropped file does.
// Counters: the file's size and the peak resident memory the load added (the process's peak
// is reset before each load), both in MB.

#include "PeakMemory.h"
#include "XlsTestSupport.h"

#include "grid/io/office/OfficeExchange.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace zfw;
using bench::resetPeak;
using bench::statusKilobytes;

constexpr qsizetype kFileBytes = 10 << 20;

void BM_XlsCrafted10MB(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crafted.xls"));
    QByteArray bytes = state.range(0) == 0 ? test::xlsWithLongEntryNames(kFileBytes)
                                           : test::xlsWithManyFormats(kFileBytes);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("crafted file not written");
            return;
        }
    }
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    bytes = QByteArray();
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const long before = statusKilobytes("VmRSS");
        state.ResumeTiming();
        CellStore store(1, 1);
        GridOps ops(store);
        OfficeExchange io(ops);
        const GridIOResult r = io.LoadFromXLS(path);
        if (!r.ok())
            state.SkipWithError(r.message.toUtf8().constData());
        benchmark::DoNotOptimize(store.GetCellEx(0, 0));
        peakMB = std::max(peakMB, double(statusKilobytes("VmHWM") - before) / 1024);
    }
    state.counters["peak_added_MB"] = peakMB;
}
BENCHMARK(BM_XlsCrafted10MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
