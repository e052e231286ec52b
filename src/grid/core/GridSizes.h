#pragma once
// The counts and sizes a grid is laid out from, as the layout arithmetic reads them. One object
// owns them (the cell store for the program's grids); the layout keeps no copy, so there is
// nothing to keep in step.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zfw {

// The widths (heights) of every display column (row) as they lie in their owner's memory:
// `count` ints, `stride` bytes apart (they may sit inside larger per-row records). Read
// without a call per entry, since the layout walks them for every page it works out.
struct GridSizeRun {
    const std::byte* first = nullptr;
    std::size_t stride = sizeof(int);
    int count = 0;
    int at(int i) const
    {
        int v = 0;
        std::memcpy(&v, first + std::size_t(i) * stride, sizeof v);
        return v;
    }
};

// One axis at once: its sizes and its fixed count (the layout asks for both on every query).
struct GridAxisSizes {
    GridSizeRun sizes;
    int fixed = 0;
};

class GridSizes {
public:
    virtual ~GridSizes() = default;
    // Display columns and rows, never negative.
    virtual int layoutColCount() const = 0;
    virtual int layoutRowCount() const = 0;
    // The fixed columns (rows) laid out: 0..count - 1, so that one scrollable one remains.
    virtual int layoutFixedCols() const = 0;
    virtual int layoutFixedRows() const = 0;
    // The size new columns (rows) get.
    virtual int layoutDefaultColWidth() const = 0;
    virtual int layoutDefaultRowHeight() const = 0;
    // Widths (heights), never negative, one per display column (row); valid until the owner
    // changes its counts or rows.
    virtual GridSizeRun layoutColWidths() const = 0;
    virtual GridSizeRun layoutRowHeights() const = 0;
    // layoutColWidths with layoutFixedCols, layoutRowHeights with layoutFixedRows.
    virtual GridAxisSizes layoutCols() const { return {layoutColWidths(), layoutFixedCols()}; }
    virtual GridAxisSizes layoutRows() const { return {layoutRowHeights(), layoutFixedRows()}; }
    // Grows with every change of a count, a fixed count, a width or height, or the order of
    // the rows or columns: what is worked out from the sizes and kept (sums) knows it is stale.
    virtual std::uint64_t layoutRevision() const = 0;
};

}  // namespace zfw
