// The scroll bar inside a cell whose text is taller than the cell: its range from the text,
// the thumb dragged and the track paged with the mouse, the bar lit while the pointer is over
// it, and the position reported through OnScrollCell.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/paint/CellScrollBar.h"

#include <algorithm>
#include <utility>

namespace zfw {

namespace {

// The grid draws one-pixel lines inside its cells.
constexpr int kLineWidth = 1;

}  // namespace

void TExtStringGrid::UpdateCellScrollBar(int ACol, int ARow)
{
    if (!HasAutoRangeScrollBar(ACol, ARow))
        return;
    const QPoint base = store().BaseCell(ACol, ARow);
    // The text wrapped beside the bar, as it is painted; the page is what the row shows.
    const QSize text = GetCellTextSize(base.x(), base.y(), true, true);
    TScrollProp p;
    p.PageSize = base.y() < RowCount() ? RowHeights(base.y()) : 0;
    p.Range = text.height();
    SetScrollProp(base.x(), base.y(), p);
}

void TExtStringGrid::DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin,
                                  int ScrollMax)
{
    if (OnScrollCell)
        OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

bool TExtStringGrid::ScrollCellBar(int ACol, int ARow, TCellScrollCode Code, int ThumbPos)
{
    const int old = GetScrollPosition(ACol, ARow);
    if (old < 0)
        return false;
    const int max = std::max(0, GetScrollProp(ACol, ARow).Range);
    int pos = old;
    switch (Code) {
    case TCellScrollCode::scLineUp: pos -= kCellScrollLine; break;
    case TCellScrollCode::scLineDown: pos += kCellScrollLine; break;
    case TCellScrollCode::scPageUp: pos -= kCellScrollPage; break;
    case TCellScrollCode::scPageDown: pos += kCellScrollPage; break;
    case TCellScrollCode::scThumbTrack: pos = ThumbPos; break;
    }
    // Every step stays within the bar: the old page steps went past either end.
    pos = std::clamp(pos, 0, max);
    if (pos == old)
        return false;
    SetScrollPosition(ACol, ARow, pos);
    DoScrollCell(ACol, ARow, pos, 0, max);
    return true;
}

std::optional<CellScrollBarGeometry> TExtStringGrid::cellScrollBarGeometry(int ACol, int ARow) const
{
    if (!HasScrollBar(ACol, ARow))
        return std::nullopt;
    const QPoint base = store().BaseCell(ACol, ARow);
    const int dcol = DisplColIndex(base.x());
    if (dcol < 0 || dcol >= ColCount() || base.y() < 0 || base.y() >= RowCount())
        return std::nullopt;
    const TScrollProp p = GetScrollProp(base.x(), base.y());
    return cellScrollBar(CellRect(dcol, base.y()), kLineWidth, p.PageSize, p.Range,
                         GetScrollPosition(base.x(), base.y()));
}

bool TExtStringGrid::cellBarPress(int DCol, int ARow, int X, int Y)
{
    const int RCol = RealColIndex(DCol);
    const std::optional<CellScrollBarGeometry> g = cellScrollBarGeometry(RCol, ARow);
    if (!g || !g->track.contains(X, Y))
        return false;
    HideInplaceEdit();
    const QPoint base = store().BaseCell(RCol, ARow);
    if (g->thumb.contains(X, Y)) {
        d->m_cellBarDrag = base;
        d->m_cellBarDownY = Y;
        d->m_cellBarDownPos = g->position;
        repaintCell(DisplColIndex(base.x()), base.y());
        return true;
    }
    const int pos = cellScrollPagePosition(*g, Y);
    if (pos != g->position) {
        SetScrollPosition(base.x(), base.y(), pos);
        DoScrollCell(base.x(), base.y(), pos, 0, g->range);
    }
    return true;
}

bool TExtStringGrid::cellBarMove(int X, int Y)
{
    const QPoint drag = d->m_cellBarDrag;
    if (drag.x() >= 0) {
        const std::optional<CellScrollBarGeometry> g = cellScrollBarGeometry(drag.x(), drag.y());
        if (!g) {
            d->m_cellBarDrag = QPoint(-1, -1);
            return false;
        }
        const int pos = cellScrollDragPosition(*g, d->m_cellBarDownPos, Y - d->m_cellBarDownY);
        if (pos != g->position) {
            SetScrollPosition(drag.x(), drag.y(), pos);
            DoScrollCell(drag.x(), drag.y(), pos, 0, g->range);
        }
        return true;
    }
    // The bar under the pointer lights up; the one it left goes back.
    QPoint hover(-1, -1);
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X >= 0 && cell.Y >= 0 && cell.X < ColCount() && cell.Y < RowCount()) {
        const int RCol = RealColIndex(cell.X);
        if (const auto g = cellScrollBarGeometry(RCol, cell.Y); g && g->track.contains(X, Y))
            hover = store().BaseCell(RCol, cell.Y);
    }
    if (hover != d->m_cellBarHover) {
        const QPoint old = std::exchange(d->m_cellBarHover, hover);
        if (old.x() >= 0)
            repaintCell(DisplColIndex(old.x()), old.y());
        if (hover.x() >= 0)
            repaintCell(DisplColIndex(hover.x()), hover.y());
    }
    return false;
}

bool TExtStringGrid::cellBarRelease()
{
    const QPoint drag = std::exchange(d->m_cellBarDrag, QPoint(-1, -1));
    if (drag.x() < 0)
        return false;
    repaintCell(DisplColIndex(drag.x()), drag.y());
    return true;
}

}  // namespace zfw
