#pragma once
// Scrolling by itself while something is dragged over the grid near one of its edges: the
// settings, and the widget-free reckoning of the direction and of the timer's next interval.

#include <QFlags>
#include <QPoint>
#include <QSize>

namespace zfw {

class TDragScrollDelays {
public:
    // Milliseconds before the first step, and between the steps after it.
    int InitialDelay = 1000;
    int RepeatDelay = 250;
    void Assign(const TDragScrollDelays& Source) { *this = Source; }
};

class TDragScrollMargins {
public:
    // Pixels along each edge within which a drag scrolls towards that edge.
    int TopMargin = 50;
    int BottomMargin = 50;
    int LeftMargin = 50;
    int RightMargin = 50;
    void Assign(const TDragScrollMargins& Source) { *this = Source; }
};

class TDragScrollOptions {
public:
    bool Active = false;
    TDragScrollDelays Delays;
    TDragScrollMargins Margins;
    void Assign(const TDragScrollOptions& Source) { *this = Source; }
};

enum TDragScrollDirection { dsdUp = 1, dsdDown = 2, dsdLeft = 4, dsdRight = 8 };
Q_DECLARE_FLAGS(TDragScrollDirections, TDragScrollDirection)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDragScrollDirections)

// Where a drag at `pos` inside an area of `size` scrolls: up or down, left or right.
TDragScrollDirections dragScrollDirections(const TDragScrollMargins& m, QPoint pos, QSize size);

// The auto-scroll timer of one drag: which direction it scrolls and when it ticks next.
class DragAutoScroll {
public:
    enum class Event { Enter, Move, Leave };
    // A drag event at `pos`. Answers the interval the timer is to (re)start with, 0 to stop
    // it.
    int dragOver(const TDragScrollOptions& o, Event e, QPoint pos, QSize size);
    // A tick: the interval from now on (the repeat delay), 0 to stop.
    int tick(const TDragScrollOptions& o);
    TDragScrollDirections direction() const { return m_direction; }
    void setDirection(TDragScrollDirections d) { m_direction = d; }
    bool running() const { return m_running; }

private:
    TDragScrollDirections m_direction;
    bool m_running = false;
};

}  // namespace zfw
