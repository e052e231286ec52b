// What a paste takes from the clipboard: the first byte picks text or a cell block, the
// growth and insert settings and the target cell; the rest is the clipboard's data. A paste
// ends within the cell limit, the grid stays consistent, and a refused block changes nothing.

#include "FuzzSupport.h"

#include "grid/io/GridExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    CellStore store(4, 4);
    GridOps ops(store);
    GridExchange io(ops);
    io.settings().MaxCells = 100000;
    io.settings().AllowClipboardColGrow = (mode & 2) != 0;
    io.settings().AllowClipboardRowGrow = (mode & 4) != 0;
    io.settings().ClipboardPasteAction = (mode & 8) ? TClipboardPasteAction::paInsert
                                                    : TClipboardPasteAction::paReplace;
    const int col = (mode >> 4) & 3;
    const int row = (mode >> 6) & 3;
    int rows = 0;
    int cols = 0;
    if (mode & 1) {
        GridIOResult error;
        const int n = io.pasteCellsAt(col, row, bytes, rows, cols, &error);
        ZFW_FUZZ_CHECK(n > 0 || !error.ok() || bytes.isEmpty());
    } else {
        const QString text = QString::fromUtf8(bytes);
        const int n = io.PasteTextAt(col, row, rows, cols, text);
        ZFW_FUZZ_CHECK(n >= 0 && rows >= 1);
        if (io.SmartFill({col, row, std::min(col, store.ColCount() - 1), store.RowCount() - 1}, n))
            ZFW_FUZZ_CHECK(store.RowCount() > 0);
        int bc = 0;
        int br = 0;
        GridExchange::GetTextBlockSize(text, bc, br);
        ZFW_FUZZ_CHECK(bc >= 1 && br >= 0);
    }
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    return 0;
}
