// The control's own events (keys, mouse, wheel, context menu, focus, size, gestures) as the
// owner sees them around the tree's own handling of Qt's events.

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace zfw {

// Runs before the tree's own handling. It returns true only for a wheel or gesture event that an
// owner handler marked handled. Mouse presses, double clicks and moves are passed on to the owner
// but are never consumed.
bool TBaseLazyTree::ownerEventBefore(QEvent* event, bool viewport)
{
    bool consumed = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!viewport)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        guardedEvent("a mouse button", [&] {
            if (OnMouseDown)
                OnMouseDown(*this, mouse->button(), mouse->modifiers(), p.x(), p.y());
            // A double click first reaches OnMouseDown like a press, and then also OnDblClick, but
            // only for the left button.
            if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton
                && OnDblClick)
                OnDblClick(*this);
        });
        break;
    }
    case QEvent::MouseMove: {
        if (!viewport || !OnMouseMove)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        guardedEvent("the mouse moving",
                     [&] { OnMouseMove(*this, mouse->modifiers(), p.x(), p.y()); });
        break;
    }
    case QEvent::Wheel: {
        if (!viewport || !OnMouseWheel)
            break;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        bool handled = false;
        guardedEvent("the wheel", [&] {
            // The vertical delta is preferred, and the horizontal one is used only when the
            // vertical is zero. For example, angleDelta (-120, 0) reports -120, and (30, 120)
            // reports 120.
            OnMouseWheel(*this, wheel->modifiers(), angle.y() != 0 ? angle.y() : angle.x(),
                         wheel->position().toPoint(), handled);
        });
        if (handled) {
            event->accept();
            consumed = true;
        }
        break;
    }
    case QEvent::Gesture: {
        // Gestures are taken only from the control itself, not its viewport, the opposite of the
        // mouse and wheel cases.
        if (viewport || !OnGesture)
            break;
        bool handled = false;
        guardedEvent("a gesture",
                     [&] { OnGesture(*this, *static_cast<QGestureEvent*>(event), handled); });
        if (handled) {
            event->accept();
            consumed = true;
        }
        break;
    }
    default: break;
    }
    return consumed;
}

// Runs after the tree's own handling. Button releases count only from the viewport, while focus
// and resize count only from the control itself.
void TBaseLazyTree::ownerEventAfter(QEvent* event, bool viewport)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        if (!viewport)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        guardedEvent("a mouse button", [&] {
            // A click is a left button let go where the rows are, wherever it went down.
            if (mouse->button() == Qt::LeftButton && this->viewport()->rect().contains(p)
                && OnClick)
                OnClick(*this);
            // OnMouseUp follows OnClick and fires for every button, whether or not the release
            // counted as a click.
            if (OnMouseUp)
                OnMouseUp(*this, mouse->button(), mouse->modifiers(), p.x(), p.y());
        });
        break;
    }
    case QEvent::FocusIn:
        if (!viewport && OnEnter)
            guardedEvent("the focus coming", [this] { OnEnter(*this); });
        break;
    case QEvent::FocusOut:
        if (!viewport && OnExit)
            guardedEvent("the focus going", [this] { OnExit(*this); });
        break;
    case QEvent::Resize:
        if (!viewport && OnResize)
            guardedEvent("a resize", [this] { OnResize(*this); });
        break;
    default: break;
    }
}

// The owner's handler is asked first; a handler that sets handled suppresses the control's own
// menu. A false result means neither the handler nor a menu took the request.
bool TBaseLazyTree::controlContextPopup(QPoint clientPos, QPoint global)
{
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(*this, clientPos, handled);
    if (handled)
        return true;
    // FPopupMenu is a QPointer, so a menu deleted elsewhere reads as null here and nothing is
    // shown.
    if (!d->FPopupMenu)
        return false;
    showOwnPopupMenu(global);
    return true;
}

}  // namespace zfw
