#pragma once
// The counts and sizes a grid is laid out from, as the layout arithmetic reads them. One object
// owns them (the cell store for the program's grids); the layout keeps no copy, so there is
// nothing to keep in step.

namespace zfw {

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
    // Width (height) of a display column (row) inside the count; never negative.
    virtual int layoutColWidth(int DCol) const = 0;
    virtual int layoutRowHeight(int ARow) const = 0;
};

}  // namespace zfw
