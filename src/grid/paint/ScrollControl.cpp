/*
 * Draws and drives a thin scroll bar laid over the grid's viewport. track() reads the grid's row
 * or column sizes and counts into a ScrollTrack. thumb() turns that track into a thumb,
 * proportionally when the grid supplies ProportionalInfo and from cell counts otherwise. A press
 * on the thumb starts a drag whose pixel delta is scaled to cells, a press elsewhere pages by
 * visibleCount cells, and both end in setFirst, which moves the grid's top row or left column and
 * repaints. The free functions depend only on their ScrollTrack arguments.
 */
#include "grid/paint/ScrollControl.h"

#include "grid/ExtGrid.h"
#include "grid/paint/ProportionalScroll.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// std::nearbyint uses the current rounding mode, which by default rounds to nearest with ties to
// even: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

// Example: extent 200, fixedSize 20, tailSize 0, count 100, fixedCount 1, visibleCount 10 and
// first 50 give length 180, o = 49/99 and pos 20 + 89 = 109. The size is max(20, 18) = 20.
ScrollThumb scrollThumb(const ScrollTrack& t)
{
    ScrollThumb th;
    const int normal = t.count - t.fixedCount;
    // The old thumb divided by the count of normal cells: a grid of fixed rows only divided by
    // zero. Such a grid, like one whose cells all show, has no thumb.
    if (normal <= 0 || normal <= t.visibleCount || t.count <= 0)
        return th;
    const int length = t.extent - t.fixedSize - t.tailSize;
    const double v = double(t.visibleCount) / t.count;
    const double o = double(t.first - t.fixedCount) / normal;
    th.shown = true;
    th.pos = t.fixedSize + roundEven(length * o);
    th.size = std::max(20, roundEven(length * v));
    // Keeps a thumb widened to its 20-pixel minimum from running past the end of the bar.
    if (th.pos + th.size > t.extent)
        th.pos = t.extent - th.size;
    return th;
}

int scrollPageTarget(const ScrollTrack& t, int pos)
{
    return scrollPageTarget(t, scrollThumb(t), pos);
}

// A press before the thumb steps back one page but not into the fixed cells; a press after it
// steps forward but not past the last full page. With first 50, visibleCount 10 and count 100, the
// targets are 40 and 60; with first 85, forward gives min(95, 90) = 90.
int scrollPageTarget(const ScrollTrack& t, const ScrollThumb& th, int pos)
{
    if (!th.shown)
        return t.first;
    if (pos < th.pos)
        return std::max(t.fixedCount, t.first - t.visibleCount);
    if (pos >= th.pos + th.size)
        return std::min(t.first + t.visibleCount, t.count - t.visibleCount);
    return t.first;
}

// The thumb size is page/(max+1) of the usable length, at least 20 and at most the whole length.
// Example: length 180, max 140, page 14 give max(20, 18) = 20; pos 64 then places it at fixedSize
// + round(160 * 64 / 127) = fixedSize + 81.
ScrollThumb proportionalThumb(const ScrollTrack& t, const ProportionalInfo& info)
{
    ScrollThumb th;
    const int length = t.extent - t.fixedSize - t.tailSize;
    if (length <= 0 || info.max < 0 || info.page < 1)
        return th;
    th.shown = true;
    th.size = std::min(length,
                       std::max(20, roundEven(double(length) * info.page / (info.max + 1))));
    th.pos = t.fixedSize
             + roundEven(double(length - th.size) * std::clamp(info.pos, 0, 127) / 127.0);
    return th;
}

// Scales pixels to cells as count per span: with count 100 and span 200, a 30-pixel drag moves 15
// cells from downFirst, then the result is clamped between fixedCount and count - visibleCount.
int scrollDragTarget(const ScrollTrack& t, int downFirst, int delta)
{
    // The old drag divided by the bar's length less cell 0: a bar no longer than that cell
    // divided by zero or went backwards. Such a bar does not move the grid.
    const int span = t.extent - t.firstCellSize;
    if (span <= 0 || t.count <= 0)
        return downFirst;
    const int n = roundEven(double(delta) / span * t.count);
    return std::max(t.fixedCount, std::min(n + downFirst, t.count - t.visibleCount));
}

// As a child of the viewport it lies over the cells. show() is needed because a child added to an
// already visible widget stays hidden until shown.
TScrollControl::TScrollControl(TExtStringGrid* grid, Qt::Orientation direction)
    : QWidget(grid->viewport()), m_grid(grid), m_direction(direction)
{
    setObjectName(direction == Qt::Vertical ? QStringLiteral("drawnVScroll")
                                            : QStringLiteral("drawnHScroll"));
    // Transparent: the cells underneath show through everywhere but on the thumb.
    setAutoFillBackground(false);
    place();
    show();
}

void TScrollControl::SetColor(TColor Value)
{
    if (Value == m_color)
        return;
    m_color = Value;
    update();
}

void TScrollControl::SetScrollWidth(int Value)
{
    // The painted width is clamped to 1..kBarSize so the thumb stays inside the widget; unlike
    // SetColor, this repaints even when the value is unchanged.
    m_scrollWidth = std::clamp(Value, 1, kBarSize);
    update();
}

ScrollTrack TScrollControl::track() const
{
    const TExtStringGrid& g = *m_grid;
    ScrollTrack t;
    if (m_direction == Qt::Vertical) {
        t.extent = height();
        for (int r = 0; r < g.FixedRows() && r < g.RowCount(); ++r)
            t.fixedSize += g.RowHeights(r);
        // Sums the last FixedFooters rows; std::max keeps the start at 0 when there are more
        // footers than rows.
        for (int r = std::max(0, g.RowCount() - g.FixedFooters); r < g.RowCount(); ++r)
            t.tailSize += g.RowHeights(r);
        t.count = g.RowCount();
        t.fixedCount = g.FixedRows();
        t.visibleCount = g.VisibleRowCount();
        t.first = g.TopRow();
        t.firstCellSize = g.RowCount() > 0 ? g.RowHeights(0) : 0;
    } else {
        t.extent = width();
        for (int c = 0; c < g.FixedCols() && c < g.ColCount(); ++c)
            t.fixedSize += g.ColWidths(c);
        for (int c = std::max(0, g.ColCount() - g.FixedRightCols); c < g.ColCount(); ++c)
            t.tailSize += g.ColWidths(c);
        t.count = g.ColCount();
        t.fixedCount = g.FixedCols();
        t.visibleCount = g.VisibleColCount();
        t.first = g.LeftCol();
        t.firstCellSize = g.ColCount() > 0 ? g.ColWidths(0) : 0;
    }
    return t;
}

// Reads the viewport's size only when called, so the bar's geometry matches the viewport as it was
// at that call.
void TScrollControl::place()
{
    const QWidget* area = m_grid->viewport();
    if (m_direction == Qt::Vertical)
        setGeometry(area->width() - kBarSize, 0, kBarSize, area->height());
    else
        setGeometry(0, area->height() - kBarSize, area->width(), kBarSize);
}

ScrollThumb TScrollControl::thumb() const
{
    // The grid's proportional info takes precedence when present; otherwise the thumb comes from
    // cell counts.
    if (const std::optional<ProportionalInfo> info = m_grid->proportionalInfo(m_direction))
        return proportionalThumb(track(), *info);
    return scrollThumb(track());
}

void TScrollControl::paintEvent(QPaintEvent*)
{
    const ScrollThumb th = thumb();
    if (!th.shown)
        return;
    QPainter p(this);
    const QColor c = toQColor(m_color, palette());
    if (m_direction == Qt::Vertical)
        p.fillRect(QRect(0, th.pos, m_scrollWidth, th.size), c);
    else
        p.fillRect(QRect(th.pos, 0, th.size, m_scrollWidth), c);
}

int TScrollControl::along(const QPoint& p) const
{
    return m_direction == Qt::Vertical ? p.y() : p.x();
}

void TScrollControl::setFirst(int first)
{
    if (m_direction == Qt::Vertical)
        m_grid->SetTopRow(first);
    else
        m_grid->SetLeftCol(first);
    update();
}

void TScrollControl::mousePressEvent(QMouseEvent* e)
{
    const ScrollTrack t = track();
    const ScrollThumb th = thumb();
    const int pos = along(e->position().toPoint());
    // The hit test and paging use the same thumb that paintEvent draws, which is why the thumb is
    // passed to scrollPageTarget rather than recomputed.
    if (th.shown && pos >= th.pos && pos < th.pos + th.size) {
        m_dragging = true;
        // The press point and first cell are kept, so every move is measured from the press and
        // rounding does not build up across moves.
        m_downPos = pos;
        m_downFirst = t.first;
    } else {
        setFirst(scrollPageTarget(t, th, pos));
    }
    e->accept();
}

void TScrollControl::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    setFirst(scrollDragTarget(track(), m_downFirst, along(e->position().toPoint()) - m_downPos));
    e->accept();
}

void TScrollControl::mouseReleaseEvent(QMouseEvent* e)
{
    // Ends any drag; later moves are ignored until the next press on the thumb.
    m_dragging = false;
    e->accept();
}

}  // namespace zfw
