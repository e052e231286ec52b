// The grid's text format, as a file and as a stream: a load either fails naming the input or
// succeeds; the grid stays within the cell limit and consistent; every loaded text read as an
// editor reads an integer gives a bounded value; what was loaded saves and loads back to the
// same texts.

#include "FuzzSupport.h"

#include "grid/core/LeadingInteger.h"
#include "grid/io/GridExchange.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    CellStore store(3, 3);
    GridOps ops(store);
    GridExchange io(ops);
    io.settings().MaxCells = 100000;
    io.settings().Multilinecells = size % 2 == 0;
    const GridIOResult r = io.loadFileBytes(bytes, QStringLiteral("in.txt"));
    ZFW_FUZZ_CHECK(r.ok() || r.message.contains(QStringLiteral("in.txt")));
    ZFW_FUZZ_CHECK(qint64(store.TotalColCount()) * store.RowCount() <= 100000);
    ZFW_FUZZ_CHECK(store.checkConsistency());
    // Every loaded text read as the editors read an integer stays bounded.
    for (int row = 0; row < store.RowCount(); ++row)
        for (int col = 0; col < store.ColCount(); ++col)
            ZFW_FUZZ_CHECK(qAbs(ReadLeadingInteger(store.GetCellEx(col, row)))
                           <= (qint64(1) << 40));
    if (r.ok()) {
        CellStore again(1, 1);
        GridOps ops2(again);
        GridExchange io2(ops2);
        io2.settings().Multilinecells = true;
        ZFW_FUZZ_CHECK(io2.loadFileBytes(io.saveFileBytes(true), QStringLiteral("x")).ok());
        for (int row = 0; row < store.RowCount(); ++row)
            for (int col = 0; col < store.ColCount(); ++col) {
                // The format's own losses: a lone CR turns into a tab, and in a text with a
                // line break the escape characters (tab, 1) decode as CR and NUL. Every other
                // text comes back as it was, line feeds included.
                const QString t = store.GetCellEx(col, row);
                const bool encoded = t.contains(QChar(10));
                if (!t.contains(QChar(13)) && !t.contains(QChar(8))
                    && !(encoded && (t.contains(QChar(9)) || t.contains(QChar(1)))))
                    ZFW_FUZZ_CHECK(again.GetCellEx(col, row) == t);
            }
    }

    CellStore s2(2, 2);
    GridOps o2(s2);
    GridExchange stream(o2);
    stream.settings().MaxCells = 100000;
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    stream.LoadFromStream(b);
    ZFW_FUZZ_CHECK(b.pos() >= 0 && b.pos() <= bytes.size());
    ZFW_FUZZ_CHECK(s2.checkConsistency());
    return 0;
}
