#pragma once
// Layout arithmetic of the framework grid, free of widgets: counts, fixed rows and columns,
// widths and heights, the scroll position (TopRow/LeftCol), the visible counts, cell
// rectangles, hit-testing, the sizing zone, scrolling a cell into view and the 0..127 thumb
// mapping. The widget owns one and asks it; tests drive it directly.
//
// Coordinates are client (viewport) pixels. Indexes are display indexes.
//
// Right to left, the columns are laid out from the client area's right edge: column 0 at the
// right. The arithmetic runs left to right (colLeft, colOffset and the scroll rules are the
// same in both directions) and the answers in client pixels (cell rectangles, hit-testing,
// the sizing zone) are mirrored at the end, so that the two directions cannot drift apart.
//
// Counts and sizes come from a GridSizes source: by default the geometry's own (written by the
// setters below), or one outside it (setSizeSource), which then is their one owner: the
// geometry keeps only the scroll position and the client size, and follows the source's
// changes through followSizes.

#include "common/Rect.h"
#include "grid/core/FrameworkGridTypes.h"
#include "grid/core/GridSizes.h"

#include <cstdint>
#include <vector>

namespace zfw {

struct FrameworkGridSizing {
    TGridState state = gsNormal;  // gsNormal, gsColSizing or gsRowSizing
    int index = -1;               // column or row whose right/bottom border is dragged
    int sizingPos = 0;            // client position of that border
    int sizingOfs = 0;            // pointer position minus the border
};

class FrameworkGridGeometry {
public:
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;
    // A pointer this close to a border (strictly less) is on its sizing edge.
    static constexpr int kSizingZone = 4;

    FrameworkGridGeometry();
    FrameworkGridGeometry(const FrameworkGridGeometry& other);
    FrameworkGridGeometry& operator=(const FrameworkGridGeometry& other);

    // Reads counts and sizes from `source` from now on (not owned; it must outlive the
    // geometry or be replaced first); null goes back to the geometry's own.
    void setSizeSource(const GridSizes* source);
    // After the outside source changed counts or fixed counts: the scroll position is brought
    // back inside, and where a count shrank from oldColCount (oldRowCount), no further than
    // the last full page.
    void followSizes(int oldColCount, int oldRowCount);

    int ColCount() const { return m_sizes->layoutColCount(); }
    int RowCount() const { return m_sizes->layoutRowCount(); }
    int FixedCols() const { return m_sizes->layoutFixedCols(); }
    int FixedRows() const { return m_sizes->layoutFixedRows(); }
    int DefaultColWidth() const { return m_sizes->layoutDefaultColWidth(); }
    int DefaultRowHeight() const { return m_sizes->layoutDefaultRowHeight(); }
    // 0 for an index outside the grid.
    int ColWidths(int col) const;
    int RowHeights(int row) const;

    // The geometry's own sizes (no effect on an outside source)
    // Counts below 0 are taken as 0. New columns/rows get the default size; the fixed count
    // is lowered to count - 1 where the count no longer leaves a scrollable one.
    void SetColCount(int n);
    void SetRowCount(int n);
    // Clamped to 0..count - 1 (0 for an empty grid); returns false when it had to clamp.
    bool SetFixedCols(int n);
    bool SetFixedRows(int n);
    // Sets every column width (row height) too; negative values are taken as 0.
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    // Ignored for an index outside the grid; negative values are taken as 0.
    // Returns whether the value changed.
    bool SetColWidths(int col, int w);
    bool SetRowHeights(int row, int h);

    int TopRow() const { return m_topRow; }
    int LeftCol() const { return m_leftCol; }
    // An explicit write is accepted anywhere in Fixed..Count - 1 (clamped into it); it may lie
    // beyond the last full page. Returns whether the value changed.
    bool SetTopRow(int row);
    bool SetLeftCol(int col);

    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    void setClientSize(int width, int height);

    // Total width of the fixed columns, height of the fixed rows.
    int fixedWidth() const;
    int fixedHeight() const;
    // Whole-grid extent (every column or row summed).
    int totalWidth() const;
    int totalHeight() const;

    // Fully visible scrollable columns (rows) from LeftCol (TopRow); at least 1 while a
    // scrollable one exists at or after the scroll position, 0 otherwise.
    int VisibleColCount() const;
    int VisibleRowCount() const;
    // The last column (row) that is at least partly visible, or Fixed - 1 when none.
    int lastPartlyVisibleCol() const;
    int lastPartlyVisibleRow() const;
    // The smallest scroll position that shows the last column (row) whole; never below the
    // fixed count.
    int maxLeftCol() const;
    int maxTopRow() const;

    // The widths of columns 0..col - 1 (heights of rows 0..row - 1) added up, the index taken
    // into 0..count: where the cell starts in the whole, unscrolled grid. Read from sums kept
    // over the sizes, so a row a million rows down costs what the first one costs; the sums
    // are made again, once, after the sizes changed.
    std::int64_t colOffset(int col) const;
    std::int64_t rowOffset(int row) const;

    // Laid out from the right edge when on.
    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool on) { m_rightToLeft = on; }
    // A client pixel column and its place in the left-to-right layout, either way round (the
    // same column left to right).
    int mirrorPixel(int x) const { return m_rightToLeft ? m_clientWidth - 1 - x : x; }
    // The same for a border between two pixel columns (a column's left or right edge).
    int mirrorEdge(int x) const { return m_rightToLeft ? m_clientWidth - x : x; }
    // A rectangle of the left-to-right layout where the client area shows it.
    TRect mirrored(const TRect& r) const;

    // Position of a cell's left/top edge in the left-to-right layout, also for cells scrolled
    // out of view (right to left, the cell's right edge lies at mirrorEdge of it).
    int colLeft(int col) const;
    int rowTop(int row) const;
    // Client rectangle of a visible or partly visible cell; empty for a cell outside the grid,
    // scrolled out of view or lying wholly beyond the client area.
    TRect CellRect(int col, int row) const;
    // Rectangle of the cell at its scroll position whether or not it is in view.
    TRect cellBounds(int col, int row) const;
    // The cell under a client point, per axis: -1 where the point lies outside every column
    // (row) shown, for instance right of the last column or below the last row.
    TGridCoord MouseToCell(int x, int y) const;

    // The sizing zone under a client point; the base sizes only scrollable columns (rows),
    // from a fixed row (column). sizingPos is the border's client position, sizingOfs the
    // pointer's distance from it in client pixels (both mirrored right to left).
    FrameworkGridSizing calcSizingState(int x, int y, TGridOptions options) const;

    // The scroll position that shows the cell whole with the fewest rows and columns scrolled;
    // fixed cells and indexes outside the grid leave that axis alone.
    TGridCoord scrollPositionFor(int col, int row) const;

    // Thumb position 0..127 -> scroll position, and back.
    int rowFromThumb(int pos) const;
    int colFromThumb(int pos) const;
    int thumbFromRow(int row) const;
    int thumbFromCol(int col) const;

    // Whether the content does not fit, so that a bar is useful.
    bool needsHorzScroll() const { return maxLeftCol() > FixedCols(); }
    bool needsVertScroll() const { return maxTopRow() > FixedRows(); }

    // Both axes' scroll ranges from one reading of the sizes, for a caller that needs several
    // of the answers above for one state (the scroll bars): each is the same as above.
    struct ScrollRanges {
        int fixedCols = 0;
        int maxLeftCol = 0;
        int fixedRows = 0;
        int maxTopRow = 0;
        bool needsHorzScroll() const { return maxLeftCol > fixedCols; }
        bool needsVertScroll() const { return maxTopRow > fixedRows; }
        int thumbFromCol(int col) const;
        int thumbFromRow(int row) const;
    };
    ScrollRanges scrollRanges() const;

private:
    // The sizes a geometry keeps itself (a framework grid on its own, the tests).
    struct OwnSizes final : GridSizes {
        std::vector<int> colWidths;
        std::vector<int> rowHeights;
        int fixedCols = 1;
        int fixedRows = 1;
        int defaultColWidth = kDefaultColWidth;
        int defaultRowHeight = kDefaultRowHeight;
        int layoutColCount() const override { return static_cast<int>(colWidths.size()); }
        int layoutRowCount() const override { return static_cast<int>(rowHeights.size()); }
        int layoutFixedCols() const override { return fixedCols; }
        int layoutFixedRows() const override { return fixedRows; }
        int layoutDefaultColWidth() const override { return defaultColWidth; }
        int layoutDefaultRowHeight() const override { return defaultRowHeight; }
        GridSizeRun layoutColWidths() const override { return runOf(colWidths); }
        GridSizeRun layoutRowHeights() const override { return runOf(rowHeights); }
        std::uint64_t layoutRevision() const override { return revision; }
        std::uint64_t revision = 0;
        static GridSizeRun runOf(const std::vector<int>& v)
        {
            return {reinterpret_cast<const std::byte*>(v.data()), sizeof(int), int(v.size())};
        }
    };

    // Prefix sums of one axis: sums[i] is the extent of the entries before i. Kept for the
    // source and revision they were made from; a cache, so reading them is still a const read.
    struct PrefixSums {
        const GridSizes* source = nullptr;
        std::uint64_t revision = 0;
        std::vector<std::int64_t> sums;
    };
    static std::int64_t offsetIn(PrefixSums& cache, const GridSizes& source, bool columns,
                                 int index);

    bool ownsSizes() const { return m_sizes == &m_own; }
    void clampScroll();

    OwnSizes m_own;
    const GridSizes* m_sizes = &m_own;
    int m_topRow = 1;
    int m_leftCol = 1;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    bool m_rightToLeft = false;
    mutable PrefixSums m_colSums;
    mutable PrefixSums m_rowSums;
};

}  // namespace zfw
