// A legacy .xls workbook (compound file bytes): the record walk that finds booleans and error
// values refuses with a reason or gives cells a sheet can hold; a file it accepts loads into
// the grid, or fails naming the file, through the reading library, with the grid left
// consistent and within the cell limit.

#include "FuzzSupport.h"

#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/XlsRecords.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    constexpr qint64 kLimit = 20000;

    CompoundFile container;
    QString why;
    if (container.open(bytes, &why)) {
        QByteArray stream;
        if (container.stream(QStringLiteral("Workbook"), stream, &why))
            ZFW_FUZZ_CHECK(stream.size() <= bytes.size());
        else
            ZFW_FUZZ_CHECK(!why.isEmpty());
    } else {
        ZFW_FUZZ_CHECK(!why.isEmpty());
    }

    XlsFlagReader reader;
    why.clear();
    if (!reader.open(bytes, &why)) {
        ZFW_FUZZ_CHECK(!why.isEmpty());
        return 0;
    }
    const QStringList names = reader.sheetNames();
    for (int i = 0; i < names.size() && i < 4; ++i) {
        std::vector<XlsFlagCell> cells;
        if (!reader.flagCells(names[i], cells, &why)) {
            ZFW_FUZZ_CHECK(!why.isEmpty());
            continue;
        }
        ZFW_FUZZ_CHECK(qint64(cells.size()) * 12 <= qint64(bytes.size()));
        for (const XlsFlagCell& c : cells)
            ZFW_FUZZ_CHECK(c.row >= 0 && c.row <= 0xFFFF && c.col >= 0 && c.col <= 0xFFFF);
    }

    // The library reads from a file.
    const QString file = fuzz::scratchDir("xls_records") + QStringLiteral("/in.xls");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    CellStore store(2, 2);
    GridOps ops(store);
    OfficeExchange io(ops);
    io.settings().MaxCells = kLimit;
    store.SetCellEx(0, 0, QStringLiteral("kept"));
    const GridIOResult r = io.LoadFromXLS(file);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= kLimit);
    if (!r.ok()) {
        ZFW_FUZZ_CHECK(r.message.contains(QStringLiteral("in.xls")));
        ZFW_FUZZ_CHECK(store.ColCount() == 2 && store.RowCount() == 2);
        ZFW_FUZZ_CHECK(store.GetCellEx(0, 0) == QStringLiteral("kept"));
    }
    return 0;
}
