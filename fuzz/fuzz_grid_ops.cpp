// The grid's data operations driven by bytes: sorting in every style, filtering and narrowing,
// node rows, row insertion, removal, hiding and replacing, on a small grid. After every step
// the store is consistent, every row is shown or kept hidden exactly once with its id, and
// every node's span lies inside the grid and the node count is right.

#include "FuzzSupport.h"
#include "GridOpsTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zfw::test::GridTrace trace(5, 12, size);
    zfw::test::TraceReader reader(data, size);
    zfw::test::TraceStep step;
    for (int n = 0; n < 300 && reader.next(step); ++n) {
        trace.apply(step);
        const QString why = trace.check();
        if (!why.isEmpty())
            std::fprintf(stderr, "step %d (op %d): %s\n", n, int(step.op), qPrintable(why));
        ZFW_FUZZ_CHECK(why.isEmpty());
    }
    return 0;
}
