// The column grid's settings stream, as another program or a damaged file may give it: read
// whole or refused whole with the byte where it stopped. What is read holds 1..512 items with
// every number within its field's range, and writes back to a stream that reads the same.

#include "FuzzSupport.h"

#include "grid/core/ColumnStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const ColumnStreamRead r = readColumnStream(bytes);
    if (!r.ok()) {
        ZFW_FUZZ_CHECK(r.items.empty());
        const qsizetype at = r.error.lastIndexOf(QLatin1String("at byte "));
        ZFW_FUZZ_CHECK(at >= 0);
        ZFW_FUZZ_CHECK(r.error.mid(at + 8).toLongLong() <= qint64(size));
        return 0;
    }
    ZFW_FUZZ_CHECK(!r.items.empty() && r.items.size() <= std::size_t(kMaxStreamColumns));
    const auto rules = columnFieldRules();
    for (const ColumnItemRecord& item : r.items) {
        ZFW_FUZZ_CHECK(item.values.size() == rules.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const ColumnFieldValue& v = item.values[i];
            if (v.present && rules[i].kind == ColumnFieldKind::Number)
                ZFW_FUZZ_CHECK(v.number >= rules[i].min && v.number <= rules[i].max);
            ZFW_FUZZ_CHECK(v.text.size() <= kMaxColumnText);
            ZFW_FUZZ_CHECK(v.list.size() <= kMaxColumnListEntries);
        }
    }
    const ColumnStreamRead again = readColumnStream(writeColumnStream(r.items));
    ZFW_FUZZ_CHECK(again.ok() && again.items.size() == r.items.size());
    for (std::size_t n = 0; n < r.items.size(); ++n) {
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const ColumnFieldValue& a = r.items[n].values[i];
            const ColumnFieldValue& b = again.items[n].values[i];
            ZFW_FUZZ_CHECK(a.present == b.present && a.number == b.number && a.text == b.text
                           && a.list == b.list);
        }
    }
    return 0;
}
