// The grid's own timers: the one 500 ms grid timer (incremental search pause, Hovering,
// blinking text, animated cell pictures), the 10 ms panning timer of the middle button, and
// the timer that scrolls while something is dragged near an edge. Each timer's step is a
// public function of its own, so that tests drive the steps without waiting for the timers.

#include "grid/ExtGrid_p.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// Animated pictures count time in tenths of a second; one grid tick is five of them.
constexpr int kPictureStepsPerTick = TExtStringGrid::kGridTimerMs / 100;

// Pixels the pointer may stray from the panning's origin without panning.
constexpr int kPanDeadZone = 5;

// The pan mark's square, its top-left corner at the press.
constexpr int kPanMarkSize = 26;

// The pointer while the grid pans one way: a dot at the hot spot and an arrow pointing where
// the grid goes (v, h: -1 up or left, +1 down or right). A two-headed size pointer showed the
// axis only, the same for either way along it.
QCursor panCursor(int v, int h)
{
    constexpr int kSize = 32;
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    const QPointF c(kSize / 2.0, kSize / 2.0);
    p.drawEllipse(c, 3.0, 3.0);
    const double len = std::hypot(double(h), double(v));
    const QPointF dir(h / len, v / len);
    const QPointF side(-dir.y() * 5, dir.x() * 5);
    const QPointF base = c + dir * 6;
    p.drawPolygon(QPolygonF({c + dir * 14, base + side, base - side}));
    p.end();
    return QCursor(pm, kSize / 2, kSize / 2);
}

}  // namespace

void TExtStringGrid::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == d->m_gridTimer.timerId()) {
        gridTimerTick();
    } else if (e->timerId() == d->m_panTimer.timerId()) {
        panStep(viewport()->mapFromGlobal(QCursor::pos()));
    } else if (e->timerId() == d->m_dragTimer.timerId()) {
        DragScrollTimer();
    } else {
        TBaseGrid::timerEvent(e);
    }
}

bool TExtStringGrid::gridBlink() const { return d->m_blink; }

void TExtStringGrid::gridTimerTick()
{
    ++d->m_timerTicks;
    if (Navigation.AutoGotoIncremental && d->m_clock)
        d->m_search.expire(d->m_clock->monotonicMs());

    if (Hovering && isVisible()) {
        const QPoint global = QCursor::pos();
        const QWidget* under = QApplication::widgetAt(global);
        hoverAt(viewport()->mapFromGlobal(global), under == viewport());
    }

    if (EnableBlink) {
        d->m_blink = !d->m_blink;
        // Only the cells on screen whose text asks for blinking are repainted.
        const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
        const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
        auto check = [this](int c, int r) {
            if (GetCellEx(RealColIndex(c), r).contains(QLatin1String("<BLI"), Qt::CaseInsensitive))
                InvalidateCell(c, r);
        };
        for (int r = 0; r <= lastRow; ++r) {
            if (r >= FixedRows() && r < TopRow())
                continue;
            for (int c = 0; c <= lastCol; ++c)
                if (c < FixedCols() || c >= LeftCol())
                    check(c, r);
        }
    }

    bool framesChanged = false;
    for (int i = 0; i < kPictureStepsPerTick; ++i)
        framesChanged = d->m_pictureCache.Animate() || framesChanged;
    if (TPictureContainer* container = d->m_pictures.container()) {
        for (int i = 0; i < kPictureStepsPerTick; ++i)
            framesChanged = container->Animate() || framesChanged;
    }
    if (framesChanged)
        Invalidate();
}

void TExtStringGrid::hoverAt(QPoint pos, bool overGrid)
{
    if (!overGrid || !viewport()->rect().contains(pos))
        return;
    const TGridCoord cell = MouseToCell(pos.x(), pos.y());
    if (cell.X < FixedCols() || cell.X >= ColCount() || cell.Y < FixedRows()
        || cell.Y >= RowCount())
        return;
    // The grid takes the focus over any body cell, the current one included: a grid left
    // by the keyboard for another control got it back only when the pointer moved on.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (cell.X == Col() && cell.Y == Row())
        return;
    MoveCurrentCell(cell.X, cell.Y, true, true);
}

// Middle-button panning

bool TExtStringGrid::panning() const { return d->m_panning; }

void TExtStringGrid::WMMButtonDown(TShiftState Shift, int X, int Y)
{
    // A grid of its header row alone (FixedRowAlways) has nothing to pan over either.
    const bool headerOnly = store().FixedRowAlways() && RowCount() == 1;
    if (endPanning() || IntelliPan == ipNone || RowCount() <= FixedRows() || headerOnly) {
        TBaseGrid::WMMButtonDown(Shift, X, Y);
        return;
    }
    d->m_panning = true;
    d->m_panOrigin = QPoint(X, Y);
    d->m_panTimer.start(kPanTimerMs, this);
    viewport()->setCursor(Qt::SizeAllCursor);
    // The grid keeps the mouse while it pans: a press anywhere, on another control too, comes
    // here and ends the panning. Without it a click elsewhere left the grid panning after the
    // pointer wherever it went. No cell hint pops up over the cells passing by.
    viewport()->grabMouse();
    hideHints();
    viewport()->update();
}

bool TExtStringGrid::endPanning()
{
    if (!d->m_panning)
        return false;
    d->m_panning = false;
    d->m_panTimer.stop();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    viewport()->unsetCursor();
    viewport()->update();
    return true;
}

void TExtStringGrid::panStep(QPoint pos)
{
    if (!d->m_panning)
        return;
    const QPoint o = d->m_panOrigin;
    int v = pos.y() < o.y() - kPanDeadZone ? -1 : pos.y() > o.y() + kPanDeadZone ? 1 : 0;
    int h = pos.x() < o.x() - kPanDeadZone ? -1 : pos.x() > o.x() + kPanDeadZone ? 1 : 0;
    if (IntelliPan == ipHorizontal)
        v = 0;
    if (IntelliPan == ipVertical)
        h = 0;
    if (v == 0 && h == 0)
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(panCursor(v, h));
    const TGridRect before = Selection();
    const int lastRow = RowCount() - FixedFooters - 1;
    const int lastCol = ColCount() - FixedRightCols - 1;
    if (MouseActions.WheelAction() == TWheelAction::waScroll) {
        // Scrolling leaves the current cell where it is, but one outside the normal cells (a
        // hidden selection, a footer row) comes back inside them, as a moving step brings it.
        const int c = std::clamp(Col(), FixedCols(), std::max(FixedCols(), lastCol));
        const int r = std::clamp(Row(), FixedRows(), std::max(FixedRows(), lastRow));
        if (c != Col() || r != Row())
            MoveCurrentCell(c, r, true, false);
        if (h < 0 && LeftCol() > FixedCols())
            SetLeftCol(LeftCol() - 1);
        if (h > 0 && LeftCol() < ColCount() - VisibleColCount())
            SetLeftCol(LeftCol() + 1);
        if (v < 0 && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
        if (v > 0 && TopRow() < RowCount() - VisibleRowCount())
            SetTopRow(TopRow() + 1);
    } else {
        int c = std::clamp(Col(), FixedCols(), std::max(FixedCols(), lastCol));
        int r = std::clamp(Row(), FixedRows(), std::max(FixedRows(), lastRow));
        if (h < 0 && c > FixedCols())
            --c;
        if (h > 0 && c < lastCol)
            ++c;
        if (v < 0 && r > FixedRows())
            --r;
        if (v > 0 && r < lastRow)
            ++r;
        if (c != Col() || r != Row())
            MoveCurrentCell(c, r, true, true);
    }
    viewport()->update();
    const TGridRect after = Selection();
    if (after != before)
        DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TExtStringGrid::paintPanIndicator(QPainter& painter)
{
    if (!d->m_panning)
        return;
    // A ring with an arrow for each direction the panning follows, in the square whose
    // top-left corner is the press.
    const QPoint o = d->m_panOrigin + QPoint(kPanMarkSize / 2, kPanMarkSize / 2);
    painter.save();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(o, 12, 12);
    painter.setBrush(Qt::black);
    painter.drawEllipse(o, 2, 2);
    auto arrow = [&](QPoint tip, QPoint side) {
        const QPoint base = o + (tip - o) * 6 / 10;
        painter.drawPolygon(QPolygon({tip, base + side, base - side}));
    };
    if (IntelliPan != ipHorizontal) {
        arrow(o + QPoint(0, -10), QPoint(3, 0));
        arrow(o + QPoint(0, 10), QPoint(3, 0));
    }
    if (IntelliPan != ipVertical) {
        arrow(o + QPoint(-10, 0), QPoint(0, 3));
        arrow(o + QPoint(10, 0), QPoint(0, 3));
    }
    painter.restore();
}

// Scrolling while something is dragged near an edge

void TExtStringGrid::DragOver(int X, int Y, DragAutoScroll::Event State)
{
    const int interval = d->m_dragScroll.dragOver(DragScrollOptions, State, QPoint(X, Y),
                                                  viewport()->size());
    d->m_dragInterval = interval;
    if (interval > 0)
        d->m_dragTimer.start(interval, this);
    else
        d->m_dragTimer.stop();
}

void TExtStringGrid::DragScrollTimer()
{
    const int interval = d->m_dragScroll.tick(DragScrollOptions);
    d->m_dragInterval = interval;
    if (interval <= 0) {
        d->m_dragTimer.stop();
        return;
    }
    d->m_dragTimer.start(interval, this);
    TDragScrollDirections dir = d->m_dragScroll.direction();
    if (OnDragScroll) {
        bool canScroll = true;
        OnDragScroll(this, TopRow(), LeftCol(), dir, canScroll);
        if (!canScroll)
            return;
    }
    if (dir.testFlag(dsdUp) && TopRow() > FixedRows())
        SetTopRow(TopRow() - 1);
    else if (dir.testFlag(dsdDown) && TopRow() + VisibleRowCount() < RowCount())
        SetTopRow(TopRow() + 1);
    if (dir.testFlag(dsdLeft) && LeftCol() > FixedCols())
        SetLeftCol(LeftCol() - 1);
    else if (dir.testFlag(dsdRight) && LeftCol() + VisibleColCount() < ColCount())
        SetLeftCol(LeftCol() + 1);
}

}  // namespace zfw
