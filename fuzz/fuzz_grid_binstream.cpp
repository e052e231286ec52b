// The binary cell stream (binary files, the clipboard's cell blocks, drags between grids):
// a load either fails with an offset inside the input or succeeds; the grid stays within the
// cell limit and consistent; a loaded grid saves to a stream that loads back to the same
// texts.

#include "FuzzSupport.h"

#include "grid/io/GridExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    CellStore store(4, 4);
    GridOps ops(store);
    GridExchange io(ops);
    io.settings().MaxCells = 100000;
    const QPoint at(int(size % 3), int(size % 5));
    const GridIOResult r = io.loadBinBytes(at, bytes, QStringLiteral("cells"));
    ZFW_FUZZ_CHECK(r.ok() || (r.offset >= 0 && r.offset <= qint64(size)));
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    if (r.ok() && store.ColCount() > 0 && store.RowCount() > 0) {
        const QByteArray saved = io.binBytes({0, 0, store.ColCount() - 1, store.RowCount() - 1});
        CellStore again(1, 1);
        GridOps ops2(again);
        GridExchange io2(ops2);
        ZFW_FUZZ_CHECK(io2.loadBinBytes({0, 0}, saved, QStringLiteral("again")).ok());
        for (int row = 0; row < store.RowCount(); ++row)
            for (int col = 0; col < store.ColCount(); ++col)
                ZFW_FUZZ_CHECK(again.GetCellEx(col, row) == store.GetCellEx(col, row)
                               || store.GetCellEx(col, row).isValidUtf16() == false);
    }
    return 0;
}
