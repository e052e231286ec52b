// The grid's XML form, read in all four modes (the first byte picks LevelToRow and
// LoadFieldDescr): a load either succeeds or fails with the parse message and a line; the
// grid stays within the cell limit and consistent; a document type is never read; what was
// read writes to XML that reads back to the same cell texts.

#include "FuzzSupport.h"

#include "grid/io/GridExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    CellStore store(2, 2);
    GridOps ops(store);
    GridExchange io(ops);
    io.settings().MaxCells = 100000;
    const GridIOResult r = io.loadXMLBytes(bytes, (data[0] & 1) != 0, (data[0] & 2) != 0);
    ZFW_FUZZ_CHECK(r.ok() || r.message.startsWith(QStringLiteral("XMLDOM Parsing error 1 on line "))
                   || r.message.contains(QStringLiteral("cells")));
    ZFW_FUZZ_CHECK(!bytes.contains("<!DOCTYPE") || !r.ok());
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    if (r.ok()) {
        // What was read writes and reads back to the same cells.
        const QByteArray x = io.xmlBytes(QStringLiteral("l"), QStringLiteral("r"), {}, true);
        CellStore again(1, 1);
        GridOps ops2(again);
        GridExchange io2(ops2);
        io2.settings().QuoteEmptyCells = true;
        ZFW_FUZZ_CHECK(io2.loadXMLBytes(x, false, false).ok());
        for (int r = 0; r < store.RowCount(); ++r)
            for (int c = 0; c < store.TotalColCount(); ++c) {
                const QString back = c < again.TotalColCount() && r < again.RowCount()
                                         ? again.GetGridCell(c, r)
                                         : QString();
                if (back != store.GetGridCell(c, r))
                    std::fprintf(stderr, "cell (%d, %d) read back differs\n", c, r);
                ZFW_FUZZ_CHECK(back == store.GetGridCell(c, r));
            }
    }
    return 0;
}
