// What a drop from another program carries: the first byte picks the format the rest of the
// input arrives under (a URL list, a cell block, a column, text) and the drop cell. A payload
// that does not hold what it says is refused quietly; an accepted cell block pastes within the
// cell limit and leaves the grid consistent; a URL list is never longer than its limit.

#include "FuzzSupport.h"

#include "grid/io/DragPayload.h"
#include "grid/io/GridExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    QMimeData mime;
    switch (mode & 3) {
    case 0: mime.setData(QStringLiteral("text/uri-list"), bytes); break;
    case 1: mime.setData(dnd::cellsFormat(), bytes); break;
    case 2: mime.setData(dnd::columnFormat(), bytes); break;
    default: mime.setText(QString::fromUtf8(bytes)); break;
    }
    const DropFormats f = dropFormatsOf(mime);
    if (const auto links = decodeLinks(mime)) {
        ZFW_FUZZ_CHECK(links->files.size() + links->urls.size() <= dnd::kMaxUrls);
        for (const QString& p : links->files)
            ZFW_FUZZ_CHECK(!p.isEmpty());
    } else {
        ZFW_FUZZ_CHECK(!f.files && !f.url);
    }
    if (const auto col = decodeColumn(mime.data(dnd::columnFormat())))
        ZFW_FUZZ_CHECK(*col >= 0 && f.column);
    const auto cells = decodeCells(mime.data(dnd::cellsFormat()));
    ZFW_FUZZ_CHECK(cells.has_value() == f.cells);
    if (cells) {
        ZFW_FUZZ_CHECK(cells->size() + 8 <= bytes.size());
        CellStore store(4, 4);
        GridOps ops(store);
        GridExchange io(ops);
        io.settings().MaxCells = 100000;
        io.settings().AllowClipboardRowGrow = (mode & 4) != 0;
        int rows = 0;
        int cols = 0;
        GridIOResult error;
        io.pasteCellsAt((mode >> 4) & 3, (mode >> 6) & 3, *cells, rows, cols, &error);
        ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
        ZFW_FUZZ_CHECK(store.checkConsistency());
    }
    DropFileTypes types;
    types.add(QStringLiteral("csv"), [](const QString&) { return true; });
    if (const auto links = decodeLinks(mime))
        for (const QString& p : links->files)
            if (types.handles(p))
                ZFW_FUZZ_CHECK(p.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive));
    return 0;
}
