// A grid's column layout line (count#widths#order#visibility), as a user or another program
// may have left it: read whole or refused whole, naming its source. What is read is a layout
// the grid can apply as it is, and it writes back to a line that reads the same.

#include "FuzzSupport.h"

#include "grid/core/ColumnLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    const ColumnLayoutRead r = columnLayoutFromString(text, QStringLiteral("fuzz"));
    if (!r.ok()) {
        ZFW_FUZZ_CHECK(r.error.startsWith(QLatin1String("fuzz:")));
        return 0;
    }
    ZFW_FUZZ_CHECK(r.error.isEmpty());
    const ColumnLayout& l = *r.layout;
    ZFW_FUZZ_CHECK(l.count >= 1 && l.count <= ColumnLayout::kMaxColumns);
    ZFW_FUZZ_CHECK(int(l.widths.size()) == l.count && int(l.visible.size()) == l.count);
    for (int w : l.widths)
        ZFW_FUZZ_CHECK(w >= 0 && w <= ColumnLayout::kMaxWidth);
    ZFW_FUZZ_CHECK(l.order.empty() || isColumnPermutation(l.order, l.count));
    const ColumnLayoutRead again = columnLayoutFromString(columnLayoutToString(l),
                                                          QStringLiteral("again"));
    ZFW_FUZZ_CHECK(again.ok());
    ZFW_FUZZ_CHECK(again.layout->widths == l.widths && again.layout->visible == l.visible);
    ZFW_FUZZ_CHECK(l.order.empty() || again.layout->order == l.order);
    return 0;
}
