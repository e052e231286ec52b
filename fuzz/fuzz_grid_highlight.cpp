// A cell text and a search text, highlighted and marked in a cell and in the text alone, the
// marks taken off again, and the cell read as a number. Input: a byte of switches (bit 0 match
// case), a byte with the search text's length in bytes, the search text, then the cell text,
// both UTF-8.

#include "FuzzSupport.h"

#include "grid/core/GridCheck.h"
#include "grid/core/GridHighlight.h"

#include <cmath>

namespace {

bool plain(const QString& s) { return !s.contains(u'<') && !s.contains(u'>') && !s.contains(u'&'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 16384)
        return 0;
    const bool matchCase = data[0] & 1;
    const size_t searchBytes = std::min<size_t>(data[1], size - 2);
    const QString search = QString::fromUtf8(reinterpret_cast<const char*>(data + 2),
                                             qsizetype(searchBytes));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2 + searchBytes),
                                           qsizetype(size - 2 - searchBytes));

    for (const QString& tag : {QStringLiteral("hi"), QStringLiteral("e")})
        ZFW_FUZZ_CHECK(zfw::UntagCellText(zfw::TagCellText(text, search, tag, matchCase), tag)
                       == text);

    zfw::CellStore store(3, 3);
    store.SetFixedRows(1);
    store.SetFixedCols(1);
    zfw::GridOps ops(store);
    zfw::GridHighlighter h(ops, {});
    store.SetGridCell(1, 1, text);
    h.HilightInGrid(false, matchCase, search);
    h.UnHilightInGrid(false);
    ZFW_FUZZ_CHECK(store.GetGridCell(1, 1) == text);
    h.MarkInCell(matchCase, 1, 1, search);
    h.UnMarkInCell(1, 1);
    ZFW_FUZZ_CHECK(store.GetGridCell(1, 1) == text);

    // The text operations leave entities and tags as they are, so they give the text back
    // only when it holds none.
    const QString hi = zfw::HilightText(matchCase, text, search);
    const QString marked = zfw::MarkText(matchCase, text, search);
    if (plain(text) && plain(search)) {
        ZFW_FUZZ_CHECK(zfw::UnHilightText(hi) == text);
        ZFW_FUZZ_CHECK(zfw::UnMarkText(marked) == text);
    }

    const zfw::GridNumber n = zfw::CellToReal(store, 1, 1, {});
    ZFW_FUZZ_CHECK(n.ok ? std::isfinite(n.value) && n.error.isEmpty() : !n.error.isEmpty());
    return 0;
}
