// A stored sort index list text ("u2;d5"): read whole or refused whole. A refused text leaves
// the list as it was; a read one holds columns within 0..kMaxColumn and writes back to a text
// that reads to the same entries.

#include "FuzzSupport.h"

#include "grid/core/SortIndexList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    TSortIndexList l;
    l.AddIndex(3, false);
    QString bad;
    if (!l.LoadFromString(text, &bad)) {
        ZFW_FUZZ_CHECK(!bad.isEmpty());
        ZFW_FUZZ_CHECK(l.Count() == 1 && l.SortColumns(0) == 3 && !l.SortDirections(0));
        return 0;
    }
    for (int i = 0; i < l.Count(); ++i)
        ZFW_FUZZ_CHECK(l.SortColumns(i) >= 0 && l.SortColumns(i) <= TSortIndexList::kMaxColumn);
    TSortIndexList again;
    ZFW_FUZZ_CHECK(again.LoadFromString(l.SaveToString()));
    ZFW_FUZZ_CHECK(again.values() == l.values());
    return 0;
}
