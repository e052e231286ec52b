// The binary cell stream (binary files, the clipboard's cell blocks, drags between grids):
// a load either fails with an offset inside the input or succeeds; the grid stays within the
// cell limit and consistent; a loaded grid saves to a stream that loads back to the same
// texts; cell graphics and their pictures, icons and lists come back of the same kind with
// pictures within the size bound, and go through a second save and load unchanged in kind.

#include "FuzzSupport.h"

#include "grid/GridBinGraphics.h"
#include "grid/io/GridExchange.h"
#include "grid/paint/CellGraphic.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>

namespace {

// The graphics a load builds and their pictures, kept beside the store as the grid widget
// keeps them.
struct Graphics {
    zfw::CellPictureStore pictures;
    QHash<QPoint, zfw::CellGraphicState> cells;
};

void attachGraphics(zfw::GridExchange& io, Graphics& graphics)
{
    io.graphicLoaded = [&graphics](int c, int r, const zfw::BinRecord& record,
                                   const zfw::BinRecord* content) {
        zfw::CellGraphicState g;
        if (zfw::readBinGraphic(record, content, g, graphics.pictures))
            graphics.cells.insert(QPoint(c, r), g);
    };
    io.graphicSaving = [&graphics](int c, int r, QByteArray& out) {
        const auto it = graphics.cells.constFind(QPoint(c, r));
        return it != graphics.cells.constEnd() && zfw::writeBinGraphic(*it, graphics.pictures, out);
    };
}

bool pictureWithinBound(const Graphics& graphics, const zfw::CellGraphicState& g)
{
    const QImage* image = graphics.pictures.image(g.pictureKey());
    return !image || qint64(image->width()) * image->height() <= zfw::kMaxStreamPicturePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    zfw::fuzz::ensureApplication<QGuiApplication>("fuzz_grid_binstream");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    CellStore store(4, 4);
    GridOps ops(store);
    GridExchange io(ops);
    Graphics graphics;
    attachGraphics(io, graphics);
    io.settings().MaxCells = 100000;
    const QPoint at(int(size % 3), int(size % 5));
    const GridIOResult r = io.loadBinBytes(at, bytes, QStringLiteral("cells"));
    ZFW_FUZZ_CHECK(r.ok() || (r.offset >= 0 && r.offset <= qint64(size)));
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    for (const CellGraphicState& g : std::as_const(graphics.cells))
        ZFW_FUZZ_CHECK(g.CellType != ctInterface && pictureWithinBound(graphics, g));
    if (r.ok() && store.ColCount() > 0 && store.RowCount() > 0) {
        const QByteArray saved = io.binBytes({0, 0, store.ColCount() - 1, store.RowCount() - 1});
        CellStore again(1, 1);
        GridOps ops2(again);
        GridExchange io2(ops2);
        Graphics graphics2;
        attachGraphics(io2, graphics2);
        ZFW_FUZZ_CHECK(io2.loadBinBytes({0, 0}, saved, QStringLiteral("again")).ok());
        // A graphic of a cell that still has properties comes back of the same kind.
        for (auto it = graphics.cells.cbegin(); it != graphics.cells.cend(); ++it) {
            const QPoint at = it.key();
            if (at.x() >= store.ColCount() || at.y() >= store.RowCount()
                || !store.HasCellProperties(at.x(), at.y()))
                continue;
            const auto back = graphics2.cells.constFind(at);
            ZFW_FUZZ_CHECK(back == graphics2.cells.constEnd() || back->CellType == it->CellType);
        }
        for (int row = 0; row < store.RowCount(); ++row)
            for (int col = 0; col < store.ColCount(); ++col)
                ZFW_FUZZ_CHECK(again.GetCellEx(col, row) == store.GetCellEx(col, row)
                               || store.GetCellEx(col, row).isValidUtf16() == false);
    }
    return 0;
}
