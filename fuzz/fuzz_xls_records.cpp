// A legacy .xls workbook (compound file bytes): the container, and the workbook reader, which
// refuses with a reason or gives each worksheet cells inside its used range within the cell
// limit; then the public loading calls on the same file (the sheet list, the active sheet, each
// sheet by name): a load succeeds with the grid sized to the sheet's used range or fails naming
// the file, the grid left as it was, consistent and within the cell limit.

#include "FuzzSupport.h"

#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/XlsRecords.h"

#include <QFile>

#include <algorithm>
#include <vector>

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

    // The reader itself: every worksheet's cells lie in its used range, which stays within the
    // cell limit; the active sheet is one of the worksheets.
    XlsReader reader;
    why.clear();
    if (!reader.open(bytes, &why)) {
        ZFW_FUZZ_CHECK(!why.isEmpty());
        return 0;
    }
    const QStringList names = reader.sheetNames();
    ZFW_FUZZ_CHECK(names.isEmpty()
                       ? reader.activeSheet() == -1
                       : reader.activeSheet() >= 0 && reader.activeSheet() < names.size());
    std::vector<SheetValues> sheets(std::size_t(std::min<qsizetype>(names.size(), 4)));
    std::vector<bool> read(sheets.size(), false);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SheetValues& sheet = sheets[i];
        if (!reader.readSheet(int(i), kLimit, sheet, &why)) {
            ZFW_FUZZ_CHECK(!why.isEmpty());
            continue;
        }
        read[i] = true;
        if (sheet.empty) {
            ZFW_FUZZ_CHECK(sheet.cells.empty());
            continue;
        }
        const CellArea& used = sheet.used;
        ZFW_FUZZ_CHECK(used.first.col >= 1 && used.first.row >= 1);
        ZFW_FUZZ_CHECK(used.cols() >= 1 && used.rows() >= 1);
        ZFW_FUZZ_CHECK(used.cols() * used.rows() <= kLimit);
        ZFW_FUZZ_CHECK(qint64(sheet.cells.size()) <= kLimit);
        for (const SheetCell& c : sheet.cells)
            ZFW_FUZZ_CHECK(c.ref.col >= used.first.col && c.ref.col <= used.last.col
                           && c.ref.row >= used.first.row && c.ref.row <= used.last.row);
    }

    // The public loading calls read a file.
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
    GridIOResult listed;
    ZFW_FUZZ_CHECK(io.GetXLSSheets(file, &listed) == names);
    ZFW_FUZZ_CHECK(listed.ok());
    // The active sheet, then each worksheet by name (the last of a name is the one loaded), and
    // a chart sheet by name: a load fails naming the file and leaves the grid as it was, or
    // gives the grid the used range's size (one cell for an empty sheet).
    std::vector<QString> asked{QString()};
    for (std::size_t i = 0; i < sheets.size(); ++i)
        asked.push_back(names[qsizetype(i)]);
    if (!reader.chartSheetNames().isEmpty() && !names.contains(reader.chartSheetNames().front()))
        asked.push_back(reader.chartSheetNames().front());
    for (const QString& name : asked) {
        store.SetRowCount(2);
        store.SetColCount(2);
        store.SetCellEx(0, 0, QStringLiteral("kept"));
        const GridIOResult r = name.isNull() ? io.LoadFromXLS(file)
                                             : io.LoadFromXLSSheet(file, name);
        ZFW_FUZZ_CHECK(store.checkConsistency());
        ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= kLimit);
        const int index = name.isNull() ? reader.activeSheet() : int(names.lastIndexOf(name));
        if (!r.ok()) {
            ZFW_FUZZ_CHECK(r.message.contains(QStringLiteral("in.xls")));
            ZFW_FUZZ_CHECK(store.ColCount() == 2 && store.RowCount() == 2);
            ZFW_FUZZ_CHECK(store.GetCellEx(0, 0) == QStringLiteral("kept"));
            ZFW_FUZZ_CHECK(index < 0 || index >= int(sheets.size()) || !read[std::size_t(index)]);
            continue;
        }
        ZFW_FUZZ_CHECK(index >= 0);
        if (index >= int(sheets.size()))
            continue;
        ZFW_FUZZ_CHECK(read[std::size_t(index)]);
        const SheetValues& sheet = sheets[std::size_t(index)];
        ZFW_FUZZ_CHECK(store.ColCount() == (sheet.empty ? 1 : sheet.used.cols()));
        ZFW_FUZZ_CHECK(store.RowCount() == (sheet.empty ? 1 : sheet.used.rows()));
    }
    return 0;
}
