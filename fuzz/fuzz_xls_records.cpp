// A legacy .xls workbook (compound file bytes): the container, and the workbook reader, which
// refuses with a reason or gives each sheet cells inside its used range within the cell limit;
// loaded into the grid, the file loads or fails naming it, the grid left as it was, consistent
// and within the cell limit.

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

    XlsReader reader;
    why.clear();
    if (!reader.open(bytes, &why)) {
        ZFW_FUZZ_CHECK(!why.isEmpty());
        return 0;
    }
    const QStringList names = reader.sheetNames();
    for (int i = 0; i < names.size() && i < 4; ++i) {
        SheetValues sheet;
        if (!reader.readSheet(i, kLimit, sheet, &why)) {
            ZFW_FUZZ_CHECK(!why.isEmpty());
            continue;
        }
        if (sheet.empty) {
            ZFW_FUZZ_CHECK(sheet.cells.empty());
            continue;
        }
        const CellArea& used = sheet.used;
        ZFW_FUZZ_CHECK(used.first.col == 1 && used.first.row == 1);
        ZFW_FUZZ_CHECK(used.cols() * used.rows() <= kLimit);
        ZFW_FUZZ_CHECK(qint64(sheet.cells.size()) <= kLimit);
        for (const SheetCell& c : sheet.cells)
            ZFW_FUZZ_CHECK(c.ref.col >= 1 && c.ref.col <= used.last.col && c.ref.row >= 1
                           && c.ref.row <= used.last.row);
    }

    // The grid's load reads from a file.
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
