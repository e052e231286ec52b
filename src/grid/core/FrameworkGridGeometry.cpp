/*
 * Lays out a grid's columns and rows on screen. Sizes come through m_sizes, which points at the
 * object's own m_own or at a GridSizes source given to setSizeSource; m_leftCol and m_topRow are
 * the scroll positions behind the fixed columns and rows. Each query builds a short-lived Axis for
 * columns or rows from the layout sizes, scroll position and client extent, so both directions
 * follow the same rules. Size setters write only m_own, and width, height and count changes raise
 * its revision. Per-axis prefix sums for absolute offsets are cached and rebuilt when the source,
 * revision or count changes. Right-to-left layouts are computed left to right and mirrored at the
 * end.
 */
#include "grid/core/FrameworkGridGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace zfw {

namespace {

// One axis of the layout: the sizes, the fixed count, the scroll position and the client
// extent. Columns and rows share every rule, so they share this code.
struct Axis {
    // Takes the column or row sizes of the source; the scroll position and client extent come from
    // the caller.
    Axis(const GridSizes& source, bool columns, int scrollPos, int clientExtent)
        : Axis(columns ? source.layoutCols() : source.layoutRows(), scrollPos, clientExtent)
    {
    }
    Axis(const GridAxisSizes& axis, int scrollPos, int clientExtent)
        : sizes(axis.sizes), fixed(axis.fixed), scroll(scrollPos), client(clientExtent)
    {
    }

    GridSizeRun sizes;
    // fixed is the number of leading indexes that never scroll, scroll the first scrollable index
    // shown after them, and client the pixels available along this axis.
    int fixed;
    int scroll;
    int client;

    int count() const { return sizes.count; }
    int size(int i) const { return sizes.at(i); }

    // Pixels taken by the fixed indexes, bounded by count when fixed exceeds it.
    int fixedExtent() const
    {
        int sum = 0;
        for (int i = 0; i < fixed && i < count(); ++i)
            sum += size(i);
        return sum;
    }

    // Leading edge of index from the client start. Fixed indexes are measured from 0; the others
    // follow the fixed extent, counted from scroll, and are negative when scrolled off before it.
    // Example: fixed 1, sizes 20, scroll 5: start(7) is 20 + 40 = 60 and start(3) is 20 - 40 =
    // -20.
    int start(int index) const
    {
        int pos = 0;
        if (index < fixed) {
            for (int i = 0; i < index; ++i)
                pos += size(i);
            return pos;
        }
        pos = fixedExtent();
        if (index >= scroll) {
            for (int i = scroll; i < index; ++i)
                pos += size(i);
        } else {
            for (int i = index; i < scroll; ++i)
                pos -= size(i);
        }
        return pos;
    }

    // Counts the scrollable indexes from scroll that fit whole in the space after the fixed ones.
    // Example: client 100, fixed extent 20, sizes 30: 30 and 60 fit in 80, and a third would need
    // 90, so 2.
    int visibleCount() const
    {
        const int avail = client - fixedExtent();
        int used = 0;
        int n = 0;
        for (int i = scroll; i < count(); ++i) {
            if (used + size(i) > avail)
                break;
            used += size(i);
            ++n;
        }
        // Paging steps by this count: never 0 while something is left to show.
        if (n == 0 && scroll < count() && scroll >= fixed)
            n = 1;
        return n;
    }

    // start(index) while it lies on screen (below the client extent); -1 past the screen.
    // Walks no further than the screen, so a cell far below the top costs no more than one
    // on screen.
    int startOnScreen(int index) const
    {
        // Fixed indexes and those before scroll are found by start directly; a negative start is
        // returned as it is, not as -1.
        if (index < fixed || index < scroll) {
            const int pos = start(index);
            return pos < client ? pos : -1;
        }
        int pos = fixedExtent();
        for (int i = scroll; i < index; ++i) {
            if (pos >= client)
                return -1;
            pos += size(i);
        }
        return pos < client ? pos : -1;
    }

    // The last index that starts before the client's end, counted from scroll after the fixed
    // extent; fixed - 1 when no scrollable one does. Example: fixed extent 20, client 100, sizes
    // 30 from scroll 5: the starts are 20, 50 and 80, so the answer is 7, which is cut off.
    int lastPartlyVisible() const
    {
        int pos = fixedExtent();
        int last = fixed - 1;
        for (int i = scroll; i < count() && pos < client; ++i) {
            pos += size(i);
            last = i;
        }
        return last;
    }

    // The smallest scroll position that still fills the last page, found by walking back from the
    // last index while the run fits. Example: 10 indexes, fixed 1, sizes 30, 80 pixels after the
    // fixed ones: 9 and 8 fit in 60, and 7 would make 90, so 8. With no scrollable index the
    // answer is fixed itself.
    int maxScroll() const
    {
        if (count() <= fixed)
            return fixed;
        const int avail = client - fixedExtent();
        int used = 0;
        int i = count() - 1;
        while (i >= fixed && used + size(i) <= avail) {
            used += size(i);
            --i;
        }
        // i + 1 is the first of the trailing run that fits; when not even the last one fits
        // alone, the best is to start at the last one.
        return std::clamp(i + 1, fixed, count() - 1);
    }

    // Index under pixel p, fixed ones first, then from scroll; -1 outside the client or past the
    // last index. A size of 0 never holds p, so an index of size 0 is never hit.
    int hit(int p) const
    {
        if (p < 0 || p >= client)
            return -1;
        int pos = 0;
        for (int i = 0; i < fixed && i < count(); ++i) {
            if (p < pos + size(i))
                return i;
            pos += size(i);
        }
        for (int i = scroll; i < count() && pos < client; ++i) {
            if (p < pos + size(i))
                return i;
            pos += size(i);
        }
        return -1;
    }

    // Scroll position that brings index fully into view. It is unchanged for fixed or out-of-range
    // indexes and when the index already ends inside the client; it is the index itself when that
    // lies before scroll. Otherwise it is the first index of the longest run ending at the index
    // that fits, never less than scroll. Example: 80 pixels after the fixed ones, sizes 30, index
    // 12, scroll 5: 11 and 12 fit and 10 would not, so 11.
    int scrollFor(int index) const
    {
        if (index < fixed || index >= count())
            return scroll;
        if (index < scroll)
            return index;
        if (start(index) + size(index) <= client)
            return scroll;
        const int avail = client - fixedExtent();
        int first = index;
        int used = size(index);
        while (first - 1 >= fixed && used + size(first - 1) <= avail) {
            used += size(first - 1);
            --first;
        }
        return std::max(first, scroll);
    }

    // Maps a thumb position in 0..kGridThumbMax linearly onto fixed..maxScroll, rounding to
    // nearest. Positions outside that range are clamped first, and an axis that cannot scroll
    // answers fixed.
    int fromThumb(int pos) const
    {
        const int range = maxScroll() - fixed;
        if (range <= 0)
            return fixed;
        pos = std::clamp(pos, 0, kGridThumbMax);
        return fixed + (pos * range + kGridThumbMax / 2) / kGridThumbMax;
    }

    int toThumb(int index) const { return thumbOf(index, fixed, maxScroll()); }

    // The inverse of fromThumb with the same rounding, static so that ScrollRanges can convert
    // from stored limits. An index before fixed gives 0, and one beyond the maximum gives
    // kGridThumbMax.
    static int thumbOf(int index, int fixed, int maxScroll)
    {
        const int range = maxScroll - fixed;
        if (range <= 0)
            return 0;
        const int off = std::clamp(index - fixed, 0, range);
        return (off * kGridThumbMax + range / 2) / range;
    }
};

// Keeps at least one index outside the fixed ones: count 5 allows up to 4, and count 0 or 1 allows
// only 0.
int clampFixed(int n, int count) { return std::clamp(n, 0, std::max(0, count - 1)); }

}  // namespace

FrameworkGridGeometry::FrameworkGridGeometry()
{
    m_own.colWidths.assign(5, kDefaultColWidth);
    m_own.rowHeights.assign(5, kDefaultRowHeight);
}

// A copy of a geometry that used its own sizes points at its own m_own, not at other's, which may
// be destroyed first; an outside source is shared. The offset caches are not copied.
FrameworkGridGeometry::FrameworkGridGeometry(const FrameworkGridGeometry& other)
    : m_own(other.m_own), m_sizes(other.ownsSizes() ? &m_own : other.m_sizes),
      m_topRow(other.m_topRow), m_leftCol(other.m_leftCol), m_clientWidth(other.m_clientWidth),
      m_clientHeight(other.m_clientHeight), m_rightToLeft(other.m_rightToLeft)
{
}

FrameworkGridGeometry& FrameworkGridGeometry::operator=(const FrameworkGridGeometry& other)
{
    if (this != &other) {
        m_own = other.m_own;
        m_sizes = other.ownsSizes() ? &m_own : other.m_sizes;
        m_topRow = other.m_topRow;
        m_leftCol = other.m_leftCol;
        m_clientWidth = other.m_clientWidth;
        m_clientHeight = other.m_clientHeight;
        m_rightToLeft = other.m_rightToLeft;
        // m_own now holds other's sizes at the same address and may carry the revision the cache
        // recorded, so the cache check could not see the change; the caches are emptied instead.
        m_colSums = {};
        m_rowSums = {};
    }
    return *this;
}

void FrameworkGridGeometry::setSizeSource(const GridSizes* source)
{
    m_sizes = source ? source : &m_own;
    // A new source may sit where an old one was, at the same revision.
    m_colSums = {};
    m_rowSums = {};
    // The new source may have fewer indexes, or more fixed ones, than the current scroll position
    // allows.
    clampScroll();
}

// Scroll positions are first kept inside fixed..count-1. When a count shrank, its position is also
// pulled back to the maximum, so the last page stays full instead of leaving space after the last
// index; a grown count leaves the position alone.
void FrameworkGridGeometry::followSizes(int oldColCount, int oldRowCount)
{
    clampScroll();
    if (ColCount() < oldColCount)
        m_leftCol = std::min(m_leftCol, maxLeftCol());
    if (RowCount() < oldRowCount)
        m_topRow = std::min(m_topRow, maxTopRow());
}

// Does nothing while an outside source supplies the sizes, and new columns take the own default
// width. Fixed columns are reduced only when they would cover every column: with 3 fixed, a count
// of 3 leaves 2 and a count of 0 leaves 0.
void FrameworkGridGeometry::SetColCount(int n)
{
    if (!ownsSizes())
        return;
    n = std::max(0, n);
    const int old = ColCount();
    m_own.colWidths.resize(static_cast<size_t>(n), m_own.defaultColWidth);
    ++m_own.revision;
    if (m_own.fixedCols > 0 && m_own.fixedCols >= n)
        m_own.fixedCols = clampFixed(m_own.fixedCols, n);
    followSizes(old, RowCount());
}

void FrameworkGridGeometry::SetRowCount(int n)
{
    if (!ownsSizes())
        return;
    n = std::max(0, n);
    const int old = RowCount();
    m_own.rowHeights.resize(static_cast<size_t>(n), m_own.defaultRowHeight);
    ++m_own.revision;
    if (m_own.fixedRows > 0 && m_own.fixedRows >= n)
        m_own.fixedRows = clampFixed(m_own.fixedRows, n);
    followSizes(ColCount(), old);
}

// True when n lay within range and was taken as given. With an outside source nothing is stored,
// but the answer still compares n with the allowed range.
bool FrameworkGridGeometry::SetFixedCols(int n)
{
    const int c = clampFixed(n, ColCount());
    if (ownsSizes())
        m_own.fixedCols = c;
    clampScroll();
    return c == n;
}

bool FrameworkGridGeometry::SetFixedRows(int n)
{
    const int c = clampFixed(n, RowCount());
    if (ownsSizes())
        m_own.fixedRows = c;
    clampScroll();
    return c == n;
}

// Every existing own column takes the new width, not only those added later; a negative width
// becomes 0.
void FrameworkGridGeometry::SetDefaultColWidth(int w)
{
    m_own.defaultColWidth = std::max(0, w);
    std::fill(m_own.colWidths.begin(), m_own.colWidths.end(), m_own.defaultColWidth);
    ++m_own.revision;
}

void FrameworkGridGeometry::SetDefaultRowHeight(int h)
{
    m_own.defaultRowHeight = std::max(0, h);
    std::fill(m_own.rowHeights.begin(), m_own.rowHeights.end(), m_own.defaultRowHeight);
    ++m_own.revision;
}

// 0 for an index outside the grid. Widths come from the active source's layout, not from m_own.
int FrameworkGridGeometry::ColWidths(int col) const
{
    return col >= 0 && col < ColCount() ? m_sizes->layoutColWidths().at(col) : 0;
}

int FrameworkGridGeometry::RowHeights(int row) const
{
    return row >= 0 && row < RowCount() ? m_sizes->layoutRowHeights().at(row) : 0;
}

// False when nothing changed, so the revision, and with it the cached offsets, moves only on a
// real change.
bool FrameworkGridGeometry::SetColWidths(int col, int w)
{
    if (!ownsSizes() || col < 0 || col >= ColCount())
        return false;
    w = std::max(0, w);
    if (m_own.colWidths[col] == w)
        return false;
    m_own.colWidths[col] = w;
    ++m_own.revision;
    return true;
}

bool FrameworkGridGeometry::SetRowHeights(int row, int h)
{
    if (!ownsSizes() || row < 0 || row >= RowCount())
        return false;
    h = std::max(0, h);
    if (m_own.rowHeights[row] == h)
        return false;
    m_own.rowHeights[row] = h;
    ++m_own.revision;
    return true;
}

// Clamped to fixed..count-1, not to maxTopRow, so the top row may leave space below the last row;
// the answer tells whether it moved. Example: 10 rows, 1 fixed: 20 becomes 9 and 0 becomes 1.
bool FrameworkGridGeometry::SetTopRow(int row)
{
    const int fixed = FixedRows();
    const int r = std::clamp(row, fixed, std::max(fixed, RowCount() - 1));
    if (r == m_topRow)
        return false;
    m_topRow = r;
    return true;
}

bool FrameworkGridGeometry::SetLeftCol(int col)
{
    const int fixed = FixedCols();
    const int c = std::clamp(col, fixed, std::max(fixed, ColCount() - 1));
    if (c == m_leftCol)
        return false;
    m_leftCol = c;
    return true;
}

void FrameworkGridGeometry::setClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
}

// Same ranges as SetTopRow and SetLeftCol. When count does not exceed the fixed count, the
// position equals the fixed count.
void FrameworkGridGeometry::clampScroll()
{
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    m_topRow = std::clamp(m_topRow, fixedRows, std::max(fixedRows, RowCount() - 1));
    m_leftCol = std::clamp(m_leftCol, fixedCols, std::max(fixedCols, ColCount() - 1));
}

int FrameworkGridGeometry::fixedWidth() const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).fixedExtent();
}

int FrameworkGridGeometry::fixedHeight() const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).fixedExtent();
}

int FrameworkGridGeometry::totalWidth() const
{
    const GridSizeRun run = m_sizes->layoutColWidths();
    int sum = 0;
    for (int c = 0; c < run.count; ++c)
        sum += run.at(c);
    return sum;
}

int FrameworkGridGeometry::totalHeight() const
{
    const GridSizeRun run = m_sizes->layoutRowHeights();
    int sum = 0;
    for (int r = 0; r < run.count; ++r)
        sum += run.at(r);
    return sum;
}

int FrameworkGridGeometry::VisibleColCount() const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).visibleCount();
}

int FrameworkGridGeometry::VisibleRowCount() const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).visibleCount();
}

int FrameworkGridGeometry::lastPartlyVisibleCol() const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).lastPartlyVisible();
}

int FrameworkGridGeometry::lastPartlyVisibleRow() const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).lastPartlyVisible();
}

int FrameworkGridGeometry::maxLeftCol() const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).maxScroll();
}

int FrameworkGridGeometry::maxTopRow() const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).maxScroll();
}

// Pixels before index from the axis start, ignoring scrolling. The sums are kept in 64 bits and
// rebuilt when the source object, its layout revision or the count changed; sums[i] holds the
// sizes of indexes 0..i-1. Example: widths 10, 20, 30 give 0, 10, 30, 60, so index 2 answers 30
// and any index past the end answers 60.
std::int64_t FrameworkGridGeometry::offsetIn(PrefixSums& cache, const GridSizes& source,
                                             bool columns, int index)
{
    const GridSizeRun run = columns ? source.layoutColWidths() : source.layoutRowHeights();
    const bool stale = cache.source != &source || cache.revision != source.layoutRevision()
                       || cache.sums.size() != std::size_t(run.count) + 1;
    if (stale) {
        cache.source = &source;
        cache.revision = source.layoutRevision();
        cache.sums.resize(std::size_t(run.count) + 1);
        std::int64_t sum = 0;
        cache.sums[0] = 0;
        for (int i = 0; i < run.count; ++i) {
            sum += run.at(i);
            cache.sums[std::size_t(i) + 1] = sum;
        }
    }
    return cache.sums[std::size_t(std::clamp(index, 0, run.count))];
}

std::int64_t FrameworkGridGeometry::colOffset(int col) const
{
    return offsetIn(m_colSums, *m_sizes, true, col);
}

std::int64_t FrameworkGridGeometry::rowOffset(int row) const
{
    return offsetIn(m_rowSums, *m_sizes, false, row);
}

// Position in the left-to-right layout, not mirrored, and negative for columns scrolled off before
// m_leftCol.
int FrameworkGridGeometry::colLeft(int col) const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).start(col);
}

int FrameworkGridGeometry::rowTop(int row) const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).start(row);
}

// Flips a rectangle across the client width when right-to-left. Example: client 200 turns Left 10
// and Right 40 into Left 160 and Right 190.
TRect FrameworkGridGeometry::mirrored(const TRect& r) const
{
    if (!m_rightToLeft)
        return r;
    return {m_clientWidth - r.Right, r.Top, m_clientWidth - r.Left, r.Bottom};
}

// Gives bounds for any cell, off screen too, unlike CellRect.
TRect FrameworkGridGeometry::cellBounds(int col, int row) const
{
    const int x = colLeft(col);
    const int y = rowTop(row);
    return mirrored(Bounds(x, y, ColWidths(col), RowHeights(row)));
}

// Gives an empty rect for an index outside the grid, a scrollable index before the scroll
// position, or one starting at or beyond the client's end. A cell that is partly visible keeps its
// full size and may reach past the client.
TRect FrameworkGridGeometry::CellRect(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return {};
    if ((col >= FixedCols() && col < m_leftCol) || (row >= FixedRows() && row < m_topRow))
        return {};
    const int x = Axis(*m_sizes, true, m_leftCol, m_clientWidth).startOnScreen(col);
    if (x < 0)
        return {};
    const int y = Axis(*m_sizes, false, m_topRow, m_clientHeight).startOnScreen(row);
    if (y < 0)
        return {};
    return mirrored(Bounds(x, y, ColWidths(col), RowHeights(row)));
}

// x is mapped into the left-to-right layout before the column test. Either coordinate is -1 when
// the point holds no cell on that axis.
TGridCoord FrameworkGridGeometry::MouseToCell(int x, int y) const
{
    return {Axis(*m_sizes, true, m_leftCol, m_clientWidth).hit(mirrorPixel(x)),
            Axis(*m_sizes, false, m_topRow, m_clientHeight).hit(y)};
}

// Finds the border nearest the pointer within kSizingZone. Column borders count only while the
// pointer is in the fixed rows' band and row borders only in the fixed columns' band; rows are
// tried only when no column border was found. Only scrollable indexes from the scroll position to
// the last partly visible one are checked. sizingOfs is the pointer's distance past the border:
// border 100 with pointer 102 gives 2.
FrameworkGridSizing FrameworkGridGeometry::calcSizingState(int x, int y, TGridOptions options) const
{
    FrameworkGridSizing best;
    int bestDist = kSizingZone;
    auto consider = [&](TGridState state, int index, int border, int p) {
        const int d = std::abs(p - border);
        // Several borders coincide where sizes are 0: the later one wins, so that a column
        // shrunk to nothing can be widened again.
        if (d < kSizingZone && d <= bestDist) {
            best = {state, index, border, p - border};
            bestDist = d;
        }
    };
    // Column borders are compared in the left-to-right layout, then placed back.
    const int lx = mirrorEdge(x);
    if (options.testFlag(goColSizing) && y >= 0 && y < fixedHeight() && x >= 0
        && x < m_clientWidth) {
        const int last = lastPartlyVisibleCol();
        for (int c = m_leftCol; c <= last; ++c)
            consider(gsColSizing, c, colLeft(c) + ColWidths(c), lx);
        // The border was found in layout coordinates, so it is mirrored back and the offset is
        // taken again against the screen x.
        if (best.state == gsColSizing) {
            best.sizingPos = mirrorEdge(best.sizingPos);
            best.sizingOfs = x - best.sizingPos;
        }
    }
    if (best.state == gsNormal && options.testFlag(goRowSizing) && x >= 0
        && mirrorPixel(x) < fixedWidth() && y >= 0 && y < m_clientHeight) {
        const int last = lastPartlyVisibleRow();
        for (int r = m_topRow; r <= last; ++r)
            consider(gsRowSizing, r, rowTop(r) + RowHeights(r), y);
    }
    return best;
}

TGridCoord FrameworkGridGeometry::scrollPositionFor(int col, int row) const
{
    return {Axis(*m_sizes, true, m_leftCol, m_clientWidth).scrollFor(col),
            Axis(*m_sizes, false, m_topRow, m_clientHeight).scrollFor(row)};
}

int FrameworkGridGeometry::rowFromThumb(int pos) const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).fromThumb(pos);
}

int FrameworkGridGeometry::colFromThumb(int pos) const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).fromThumb(pos);
}

int FrameworkGridGeometry::thumbFromRow(int row) const
{
    return Axis(*m_sizes, false, m_topRow, m_clientHeight).toThumb(row);
}

int FrameworkGridGeometry::thumbFromCol(int col) const
{
    return Axis(*m_sizes, true, m_leftCol, m_clientWidth).toThumb(col);
}

// A snapshot of each axis's fixed count and maximum scroll position. Its thumb conversions match
// thumbFromCol and thumbFromRow only while the sizes and client size stay as they were.
FrameworkGridGeometry::ScrollRanges FrameworkGridGeometry::scrollRanges() const
{
    const Axis cols(m_sizes->layoutCols(), m_leftCol, m_clientWidth);
    const Axis rows(m_sizes->layoutRows(), m_topRow, m_clientHeight);
    return {cols.fixed, cols.maxScroll(), rows.fixed, rows.maxScroll()};
}

int FrameworkGridGeometry::ScrollRanges::thumbFromCol(int col) const
{
    return Axis::thumbOf(col, fixedCols, maxLeftCol);
}

int FrameworkGridGeometry::ScrollRanges::thumbFromRow(int row) const
{
    return Axis::thumbOf(row, fixedRows, maxTopRow);
}

}  // namespace zfw
