#include "grid/input/DragAutoScroll.h"

#include <algorithm>

namespace zfw {

TDragScrollDirections dragScrollDirections(const TDragScrollMargins& m, QPoint pos, QSize size)
{
    TDragScrollDirections d;
    if (pos.y() < m.TopMargin)
        d |= dsdUp;
    else if (pos.y() > size.height() - m.BottomMargin)
        d |= dsdDown;
    if (pos.x() < m.LeftMargin)
        d |= dsdLeft;
    else if (pos.x() > size.width() - m.RightMargin)
        d |= dsdRight;
    return d;
}

int DragAutoScroll::dragOver(const TDragScrollOptions& o, Event e, QPoint pos, QSize size)
{
    if (!o.Active || e == Event::Leave) {
        m_direction = {};
        m_running = false;
        return 0;
    }
    m_direction = dragScrollDirections(o.Margins, pos, size);
    if (!m_direction) {
        m_running = false;
        return 0;
    }
    // Every move inside a margin waits the initial delay again: only a drag that rests
    // there scrolls, so passing over an edge does not carry the grid away.
    m_running = true;
    return std::max(1, o.Delays.InitialDelay);
}

int DragAutoScroll::tick(const TDragScrollOptions& o)
{
    if (!o.Active || !m_direction) {
        m_running = false;
        return 0;
    }
    return std::max(1, o.Delays.RepeatDelay);
}

}  // namespace zfw
