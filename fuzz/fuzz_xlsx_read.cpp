// A workbook (zip bytes) read into the grid as its active sheet, and every sheet through the
// reader: a load ends within the cell limit with a consistent grid, or fails naming the file
// and leaves the grid as it was; a loaded sheet written as a workbook reads back to the same
// texts from its first non-empty row and column on.

#include "FuzzSupport.h"

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/XlsxReader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    constexpr qint64 kLimit = 20000;

    XlsxReader reader;
    QString why;
    if (reader.open(bytes, &why)) {
        ZFW_FUZZ_CHECK(!reader.sheetNames().isEmpty());
        ZFW_FUZZ_CHECK(reader.activeSheet() >= 0
                       && reader.activeSheet() < reader.sheetNames().size());
        for (int i = 0; i < reader.sheetNames().size() && i < 4; ++i) {
            SheetValues v;
            if (reader.readSheet(i, kLimit, v, &why) && !v.empty) {
                ZFW_FUZZ_CHECK(v.used.cols() * v.used.rows() <= kLimit);
                ZFW_FUZZ_CHECK(qint64(v.cells.size()) <= kLimit);
                for (const SheetCell& c : v.cells)
                    ZFW_FUZZ_CHECK(c.ref.col >= v.used.first.col && c.ref.col <= v.used.last.col
                                   && c.ref.row >= v.used.first.row
                                   && c.ref.row <= v.used.last.row);
            }
        }
    }

    CellStore store(2, 2);
    GridOps ops(store);
    OfficeExchange io(ops);
    io.settings().MaxCells = kLimit;
    store.SetCellEx(0, 0, QStringLiteral("kept"));
    const GridIOResult r = io.loadXlsxBytes(bytes, QStringLiteral("in.xlsx"));
    ZFW_FUZZ_CHECK(store.checkConsistency());
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= kLimit);
    if (!r.ok()) {
        ZFW_FUZZ_CHECK(r.message.contains(QStringLiteral("in.xlsx"))
                       || r.message.startsWith(QStringLiteral("Excel worksheet")));
        ZFW_FUZZ_CHECK(store.ColCount() == 2 && store.RowCount() == 2);
        ZFW_FUZZ_CHECK(store.GetCellEx(0, 0) == QStringLiteral("kept"));
        return 0;
    }
    if (qint64(store.ColCount()) * store.RowCount() > 2000)
        return 0;
    const QString file = fuzz::scratchDir("xlsx_read") + QStringLiteral("/again.xlsx");
    QFile::remove(file);
    // Texts a workbook cannot hold as they are (a CR is dropped on the way out, long texts
    // are refused) are left out of the comparison.
    bool comparable = true;
    // The workbook written holds the texts only, so its used range starts at the first of
    // them: empty rows and columns before it (formatted empty cells of the file read) are not
    // read back.
    int firstRow = store.RowCount();
    int firstCol = store.ColCount();
    for (int row = 0; row < store.RowCount(); ++row)
        for (int col = 0; col < store.ColCount(); ++col) {
            const QString t = store.GetCellEx(col, row);
            if (!t.isEmpty()) {
                firstRow = std::min(firstRow, row);
                firstCol = std::min(firstCol, col);
            }
            if (t.contains(QChar(13)) || t.size() > 32767 || !t.isValidUtf16()
                || t.contains(QStringLiteral("_x")))
                comparable = false;
            for (const QChar ch : t)
                if (ch.unicode() < 32 && ch != QChar(9) && ch != QChar(10))
                    comparable = false;
        }
    if (!comparable)
        return 0;
    const GridIOResult saved = io.SaveToXLS(file);
    ZFW_FUZZ_CHECK(saved.ok());
    CellStore again(1, 1);
    GridOps ops2(again);
    OfficeExchange io2(ops2);
    ZFW_FUZZ_CHECK(io2.LoadFromXLS(file).ok());
    for (int row = firstRow; row < store.RowCount(); ++row)
        for (int col = firstCol; col < store.ColCount(); ++col) {
            const QString t = store.GetCellEx(col, row);
            const int backRow = row - firstRow;
            const int backCol = col - firstCol;
            const QString back = backRow < again.RowCount() && backCol < again.ColCount()
                                     ? again.GetCellEx(backCol, backRow)
                                     : QString();
            ZFW_FUZZ_CHECK(back == t);
        }
    return 0;
}
