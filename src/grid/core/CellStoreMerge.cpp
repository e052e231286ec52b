/*
 * Keeps merged cell areas in the cell store and answers geometry queries about them. A merge
 * writes into every cell of the rectangle. The base cell at the top-left holds the area's extent
 * minus one in each direction, and every other cell holds its offset from the base; -1 in both
 * spans marks a cell outside any area. Span and range queries find the base through GetBaseCell
 * and read the extent stored there, while CellRect and CellSize turn an area into pixels by
 * joining the screen rectangles of its base and last cell. m_mergeCount rises with each merge and
 * falls with each split.
 */
#include "grid/core/CellStore.h"

#include <algorithm>

namespace zfw {

// Resets every cell of the area containing (ACol, ARow) to a plain cell. A cell without
// properties, or a base with negative spans, returns before m_mergeCount changes.
void CellStore::splitArea(int ACol, int ARow, bool repaint)
{
    const Cell* cell = cellAt(ACol, ARow);
    if (!cell || !cell->props)
        return;
    int bc = ACol;
    int br = ARow;
    // bc and br start at the cell itself, so they hold a position even when GetBaseCell leaves
    // them as they are.
    cell->props->GetBaseCell(ACol, ARow, bc, br);
    const Cell* base = cellAt(bc, br);
    if (!base || !base->props)
        return;
    const int sx = base->props->CellSpanX;
    const int sy = base->props->CellSpanY;
    if (sx < 0 || sy < 0)
        return;
    // The bounds are inclusive because the base stores extent minus one: a 3-by-2 area at (2,3)
    // walks columns 2..4 and rows 3..4.
    for (int c = bc; c <= bc + sx; ++c) {
        for (int r = br; r <= br + sy; ++r) {
            Cell* part = const_cast<Cell*>(cellAt(c, r));
            if (!part || !part->props)
                continue;
            part->props->IsBaseCell = true;
            part->props->CellSpanX = -1;
            part->props->CellSpanY = -1;
            if (repaint)
                repaintCell(c, r);
        }
    }
    --m_mergeCount;
}

bool CellStore::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    // Spans count cells, so 1 by 1 is the smallest request.
    if (SpanX < 1 || SpanY < 1 || ACol < 0 || ARow < 0)
        return false;
    // ACol is a real column index, so hidden columns count toward the column bound.
    if (SpanX > TotalColCount() - ACol || SpanY > m_rowCount - ARow)
        return false;
    // An area laid over part of another would leave that other area's remaining cells
    // pointing at a base that no longer is one: overlapped areas are split first.
    for (int c = ACol; c < ACol + SpanX; ++c)
        for (int r = ARow; r < ARow + SpanY; ++r)
            if (const TCellProperties* p = GetGridObject(c, r); p && p->CellSpanX != -1)
                splitArea(c, r, true);
    for (int c = ACol; c < ACol + SpanX; ++c) {
        for (int r = ARow; r < ARow + SpanY; ++r) {
            TCellProperties* p = GetCellProperties(c, r);
            const bool isBase = c == ACol && r == ARow;
            p->IsBaseCell = isBase;
            // For MergeCells(2,3,3,2), the base (2,3) gets spans (2,1). Cell (3,3) gets (1,0), and
            // cell (4,4) gets (2,1) with IsBaseCell false.
            p->CellSpanX = isBase ? SpanX - 1 : c - ACol;
            p->CellSpanY = isBase ? SpanY - 1 : r - ARow;
        }
    }
    ++m_mergeCount;
    // Repainting starts only after every cell holds its new values, so each repaint sees the
    // finished area.
    for (int c = ACol; c < ACol + SpanX; ++c)
        for (int r = ARow; r < ARow + SpanY; ++r)
            repaintCell(c, r);
    return true;
}

void CellStore::SplitCells(int ACol, int ARow) { splitArea(ACol, ARow, true); }

QPoint CellStore::BaseCell(int ACol, int ARow) const
{
    // A cell without properties is its own base.
    if (!HasCellProperties(ACol, ARow))
        return {ACol, ARow};
    int bc = ACol;
    int br = ARow;
    cellAt(ACol, ARow)->props->GetBaseCell(ACol, ARow, bc, br);
    return {bc, br};
}

bool CellStore::IsBaseCell(int ACol, int ARow) const
{
    return !HasCellProperties(ACol, ARow) || cellAt(ACol, ARow)->props->IsBaseCell;
}

// Tests the cell's own stored values. A non-base cell counts as merged when an offset is positive,
// and a base counts when its extent exceeds one cell.
bool CellStore::IsMergedCell(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return false;
    const TCellProperties& p = *cellAt(ACol, ARow)->props;
    return p.CellSpanX > 0 || p.CellSpanY > 0;
}

bool CellStore::IsMergedNonBaseCell(int ACol, int ARow) const
{
    return IsMergedCell(ACol, ARow) && !IsBaseCell(ACol, ARow);
}

bool CellStore::IsXMergedCell(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return false;
    // Reads the base rather than the cell, because a non-base cell in the area's first column
    // stores an X offset of 0.
    const QPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = GetGridObject(b.x(), b.y());
    return bp && bp->CellSpanX > 0;
}

bool CellStore::IsYMergedCell(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return false;
    const QPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = GetGridObject(b.x(), b.y());
    return bp && bp->CellSpanY > 0;
}

QPoint CellStore::CellSpan(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return {0, 0};
    const TCellProperties& p = *cellAt(ACol, ARow)->props;
    // A cell outside any area reports {0, 0}, the same as a one-cell area.
    if (p.CellSpanX == -1 || p.CellSpanY == -1)
        return {0, 0};
    const QPoint b = BaseCell(ACol, ARow);
    const TCellProperties* bp = GetGridObject(b.x(), b.y());
    if (!bp)
        return {0, 0};
    return {bp->CellSpanX, bp->CellSpanY};
}

QPoint CellStore::CellExt(int ACol, int ARow) const
{
    const QPoint span = CellSpan(ACol, ARow);
    if (span == QPoint(0, 0))
        return {0, 0};
    const QPoint b = BaseCell(ACol, ARow);
    // Counts from (ACol, ARow) to the area's far edge: a base at (2,3) with span (2,1) gives (1,0)
    // for cell (3,4).
    return {b.x() + span.x() - ACol, b.y() + span.y() - ARow};
}

TCellRange CellStore::FullCell(int ACol, int ARow) const
{
    const QPoint b = BaseCell(ACol, ARow);
    const QPoint span = CellSpan(ACol, ARow);
    // The range is inclusive, so a cell outside any area yields the one-cell range at itself.
    return {b.x(), b.y(), b.x() + span.x(), b.y() + span.y()};
}

int CellStore::MinRowSpan(int ARow) const
{
    // Starts at m_rowCount, so a row crossed by no vertically spanning area reports m_rowCount.
    int best = m_rowCount;
    for (int c = 0; c < TotalColCount(); ++c) {
        const int sy = CellSpan(c, ARow).y();
        if (sy > 0 && sy < best)
            best = sy;
    }
    return std::min(best, m_rowCount);
}

int CellStore::MaxRowSpan(int ARow) const
{
    int best = 0;
    for (int c = 0; c < TotalColCount(); ++c)
        best = std::max(best, CellSpan(c, ARow).y());
    return best;
}

// True only when at least one column has vertically spanning areas in both rows, and in every such
// column both rows share the base row.
bool CellStore::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool seen = false;
    for (int c = 0; c < TotalColCount(); ++c) {
        if (CellSpan(c, ARow1).y() > 0 && CellSpan(c, ARow2).y() > 0) {
            if (BaseCell(c, ARow1).y() != BaseCell(c, ARow2).y())
                return false;
            seen = true;
        }
    }
    return seen;
}

bool CellStore::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool seen = false;
    for (int r = 0; r < m_rowCount; ++r) {
        const int s1 = CellSpan(ACol1, r).x();
        const int s2 = CellSpan(ACol2, r).x();
        if (s1 > 0 && s2 > 0) {
            if (BaseCell(ACol1, r).x() != BaseCell(ACol2, r).x())
                return false;
            seen = true;
        } else if (s1 != s2) {
            return false;
        }
    }
    return seen;
}

// DCol is a display column. Fixed columns and rows are measured from the origin, and scrolled ones
// from the view's scroll offsets. With LeftCol 5, ScrollLeft 40 and columns 3 and 4 each 20 wide,
// DCol 3 lands at x = 0.
QRect CellStore::screenRect(int DCol, int ARow, const ViewOrigin& view) const
{
    auto spanX = [this](int from, int to) {  // widths of display columns from..to-1
        int sum = 0;
        // Clamped to the stored columns, so an end past m_colCount adds nothing.
        for (int d = std::max(0, from); d < std::min(to, m_colCount); ++d)
            sum += m_colWidths[std::size_t(d)];
        return sum;
    };
    auto spanY = [this](int from, int to) {
        int sum = 0;
        for (int r = std::max(0, from); r < std::min(to, m_rowCount); ++r)
            sum += m_rows[std::size_t(r)].height;
        return sum;
    };
    int x;
    if (DCol < m_fixedCols)
        x = spanX(0, DCol);
    else if (DCol >= view.LeftCol)
        x = view.ScrollLeft + spanX(view.LeftCol, DCol);
    else
        x = view.ScrollLeft - spanX(DCol, view.LeftCol);
    int y;
    if (ARow < m_fixedRows)
        y = spanY(0, ARow);
    else if (ARow >= view.TopRow)
        y = view.ScrollTop + spanY(view.TopRow, ARow);
    else
        y = view.ScrollTop - spanY(ARow, view.TopRow);
    return QRect(x, y, ColWidths(DCol), RowHeights(ARow));
}

QRect CellStore::realCellRect(int ACol, int ARow, const ViewOrigin& view) const
{
    QRect r = screenRect(DisplColIndex(ACol), ARow, view);
    // A hidden column keeps its position but gets no width.
    if (IsHiddenColumn(ACol))
        r.setWidth(0);
    return r;
}

bool CellStore::mergedArea(int ACol, int ARow, QPoint& base, QPoint& last) const
{
    return HasCellProperties(ACol, ARow) && storedArea(ACol, ARow, base, last);
}

bool CellStore::storedArea(int ACol, int ARow, QPoint& base, QPoint& last) const
{
    const Cell* cell = cellAt(ACol, ARow);
    if (!cell || !cell->props)
        return false;
    const TCellProperties& p = *cell->props;
    // Only a cell with both spans -1 lies outside every area.
    if (p.CellSpanX == -1 && p.CellSpanY == -1)
        return false;
    int bc = ACol;
    int br = ARow;
    p.GetBaseCell(ACol, ARow, bc, br);
    base = {bc, br};
    const TCellProperties* bp = GetGridObject(base.x(), base.y());
    if (!bp || bp->CellSpanX < 0 || bp->CellSpanY < 0)
        return false;
    // last is the area's bottom-right cell: the base plus the extent stored at the base.
    last = {base.x() + bp->CellSpanX, base.y() + bp->CellSpanY};
    return true;
}

QRect CellStore::CellRect(int ACol, int ARow, const ViewOrigin& view) const
{
    QPoint base;
    QPoint last;
    if (!mergedArea(ACol, ARow, base, last))
        return realCellRect(ACol, ARow, view);
    // An empty rectangle would drop out of the union: a zero-width edge cell is widened by
    // one pixel towards the area.
    QRect a = realCellRect(base.x(), base.y(), view);
    if (a.width() == 0)
        a.setWidth(1);
    QRect b = realCellRect(last.x(), last.y(), view);
    if (b.width() == 0)
        b.setLeft(b.left() - 1);
    return a.united(b);
}

QSize CellStore::CellSize(int ACol, int ARow, const ViewOrigin& view) const
{
    QPoint base;
    QPoint last;
    if (!mergedArea(ACol, ARow, base, last))
        return realCellRect(ACol, ARow, view).size();
    const QRect a = realCellRect(base.x(), base.y(), view);
    const QRect b = realCellRect(last.x(), last.y(), view);
    // Measured from the base's left and top edges to the last cell's right and bottom edges, so a
    // hidden column at either end only drops its own width.
    return QSize(b.x() + b.width() - a.x(), b.y() + b.height() - a.y());
}

// Col is a display column. The base comes back in display columns, and a cell without properties
// returns the input unchanged.
QPoint CellStore::MoveToBaseCell(int Col, int Row) const
{
    const int ACol = RealColIndex(Col);
    if (!HasCellProperties(ACol, Row))
        return {Col, Row};
    const QPoint b = BaseCell(ACol, Row);
    return {DisplColIndex(b.x()), b.y()};
}

}  // namespace zfw
