// Keyboard and wheel: moving the focus through the rows, extending the selection, expanding and
// collapsing, pressing the focused node's check box with Space, help on F1, the editing keys.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesColumns.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesKeyMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace zfw {

namespace {

constexpr Qt::KeyboardModifiers kModifierMask = Qt::ShiftModifier | Qt::ControlModifier
                                                | Qt::AltModifier;

}  // namespace

int TBaseLazyTree::wheelScrollPixels(int linesPerNotch, int clientHeight, int rowHeight)
{
    // A page per notch scrolls the client less one row, so that a row stays in view.
    if (linesPerNotch < 0)
        return std::max(rowHeight, clientHeight - rowHeight);
    return linesPerNotch * rowHeight;
}

QPoint TBaseLazyTree::wheelDelta(int delta, int linesPerNotch, Qt::KeyboardModifiers modifiers,
                                 bool contentHigher, int clientWidth, int clientHeight,
                                 int defaultNodeHeight, int scrollWidth, bool rightToLeft)
{
    const double factor = delta / 120.0;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool page = ctrl || linesPerNotch < 0;
    if (contentHigher && !modifiers.testFlag(Qt::ShiftModifier)) {
        const double d = page ? clientHeight * factor
                              : double(linesPerNotch) * factor * defaultNodeHeight;
        return {0, int(std::trunc(d))};
    }
    // Without header columns no column is fixed: a page is the whole client width.
    const double d = page ? clientWidth * factor : double(scrollWidth) * linesPerNotch * factor;
    return {(rightToLeft ? -1 : 1) * int(std::trunc(d)), 0};
}

void TBaseLazyTree::wheelEvent(QWheelEvent* event)
{
    guardedEvent("the wheel", [&] {
        event->accept();
        // Turning the wheel ends panning; the notch scrolls as usual.
        StopWheelPanning();
        const QPoint angle = event->angleDelta();
        Qt::KeyboardModifiers mods = event->modifiers();
        int delta = angle.y();
        // A sideways wheel scrolls sideways, as Shift with the wheel does.
        if (delta == 0) {
            delta = angle.x();
            mods |= Qt::ShiftModifier;
        }
        if (delta == 0)
            return;
        // Sideways a page is what scrolls beside the fixed columns, and a line the columns'
        // average width (the indent without columns); the whole client width and the bar's
        // arrow step used to be taken, carrying columns past the view unseen.
        const TLazyTreeColumns& columns = d->FHeader->Columns();
        const QPoint step = wheelDelta(delta, QApplication::wheelScrollLines(), mods,
                                       d->FRangeY > clientHeight(),
                                       std::max(0, clientWidth() - columns.GetVisibleFixedWidth()),
                                       clientHeight(), FDefaultNodeHeight, columns.GetScrollWidth(),
                                       UseRightToLeftReading());
        if (step.y() != 0)
            SetOffsetY(d->FOffsetY + step.y());
        else if (step.x() != 0)
            SetOffsetX(d->FOffsetX + step.x());
    });
}

bool TBaseLazyTree::DoKeyAction(int& key, Qt::KeyboardModifiers& shift)
{
    bool doDefault = true;
    if (OnKeyAction)
        OnKeyAction(*this, key, shift, doDefault);
    return doDefault;
}

bool TBaseLazyTree::event(QEvent* event)
{
    if (ownerEventBefore(event, false))
        return true;
    const bool result = treeEvent(event);
    ownerEventAfter(event, false);
    return result;
}

bool TBaseLazyTree::treeEvent(QEvent* event)
{
    // Tab and Shift+Tab move the focus between windows unless the tree wants them.
    if (event->type() == QEvent::KeyPress && d->FWantTabs) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    // The owner hears of the mouse entering and leaving the whole control, header band and
    // frame included. These were the viewport's once: the band's edge then counted as leaving
    // the tree, and a mouse coming in over the band was never reported. Qt tells a leaving
    // viewport first, so its hot node and hint are gone when OnMouseLeave runs.
    if (event->type() == QEvent::Enter)
        guardedEvent("the mouse entering", [this] { DoMouseEnter(); });
    else if (event->type() == QEvent::Leave)
        guardedEvent("the mouse leaving", [this] { DoMouseLeave(); });
    if (event->type() == QEvent::Paint) {
        // The frame first, then the ring inside it.
        const bool result = QAbstractScrollArea::event(event);
        QPainter painter(this);
        PaintBorder(painter);
        return result;
    }
    return QAbstractScrollArea::event(event);
}

void TBaseLazyTree::keyPressEvent(QKeyEvent* event)
{
    guardedEvent("a key", [&] {
        int key = event->key();
        // The owner hears of the key first and may change it or take it away from the tree.
        if (OnKeyDown) {
            OnKeyDown(*this, key, event->modifiers());
            if (key == 0)
                return;
        }
        treeKey(event, key);
        // The characters reach the owner after the tree, the incremental search included, has
        // acted on the key, also when OnKeyAction kept the tree from acting.
        if (OnKeyPress)
            for (QChar c : event->text())
                OnKeyPress(*this, c);
    });
}

void TBaseLazyTree::treeKey(QKeyEvent* event, int key)
{
    Qt::KeyboardModifiers mods = event->modifiers() & kModifierMask;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    if (!DoKeyAction(key, mods))
        return;
    // A handler failing on the way leaves no search waiting for its character.
    ScopeGuard nothingPending([this] {
        if (std::uncaught_exceptions() > 0)
            clearPendingInput(TLazyTreeStates{tsIncrementalSearchPending});
    });
    // Any other key while Space holds a check box pressed cancels the press.
    if (FStates.contains(tsKeyCheckPending) && key != Qt::Key_Space)
        releaseCheckBox(false);
    bool handled = false;
    if (findNavigationKey(key) && !IsEmpty())
        handled = handleNavigationKey(key, mods);
    else
        handled = handleOtherKey(key, mods, event->text());
    if (FStates.contains(tsIncrementalSearchPending)) {
        // The key's character goes to the search at once: Qt delivers the key and its
        // text in one event.
        DoStateChange({}, {tsIncrementalSearchPending});
        // Backspace reaches the search as its control character, whatever text the
        // platform attached to the key.
        IncrementalSearch(key == Qt::Key_Backspace ? QString(QChar(8)) : event->text());
        handled = true;
    }
    if (!handled)
        event->ignore();
}

void TBaseLazyTree::keyReleaseEvent(QKeyEvent* event)
{
    guardedEvent("a key", [&] {
        int key = event->key();
        if (OnKeyUp) {
            OnKeyUp(*this, key, event->modifiers());
            if (key == 0)
                return;
        }
        if (event->isAutoRepeat())
            return;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            EnsureNodeFocused();
        else if (key == Qt::Key_Space && FStates.contains(tsKeyCheckPending))
            releaseCheckBox(FCheckNode && FCheckNode == FFocusedNode);
    });
}

bool TBaseLazyTree::handleOtherKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    const TLazyTreeOptionSets& opt = options();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool searching = FStates.contains(tsIncrementalSearching);
    PLazyNode focused = FFocusedNode;
    const auto searchKey = [this] { DoStateChange({tsIncrementalSearchPending}); };
    // The keypad's and the main keyboard's characters give the same Qt keys (the keypad adds
    // a modifier only), so '+' on the main keyboard acts as the keypad's Add.
    switch (key) {
    case Qt::Key_Escape:
        if (IsMouseSelecting()) {
            DoStateChange({}, {tsDrawSelPending, tsDrawSelecting});
            Invalidate();
            return true;
        }
        if (FStates.contains(tsEditing)) {
            CancelEditNode();
            return true;
        }
        return false;
    case Qt::Key_Space:
        if (opt.MiscOptions.contains(toCheckSupport) && focused && focused->CheckType != ctNone) {
            pressCheckBox(focused, tsKeyCheckPending);
            return true;
        }
        searchKey();
        return true;
    case Qt::Key_A:
        if (ctrl) {
            SelectAll(true);
            return true;
        }
        break;
    case Qt::Key_Menu:
        DoStateChange({}, {tsPopupMenuShown});
        if (focused) {
            const QRect r = GetDisplayRect(focused, d->FFocusedColumn, true);
            // The menu opens inside the focused cell: a long text used to be limited by the
            // client width alone, which put the point in a column further right.
            const TLazyTreeColumns& columns = d->FHeader->Columns();
            const int limit = d->FHeader->UseColumns() && columns.IsValidColumn(d->FFocusedColumn)
                                  ? columns[d->FFocusedColumn].Width()
                                  : clientWidth();
            const int w = std::min(DoGetNodeWidth(focused, d->FFocusedColumn), limit);
            DoPopupMenu(focused, d->FFocusedColumn,
                        QPoint(r.left() + w / 2, (r.top() + r.bottom() + 1) / 2));
        } else {
            DoPopupMenu(nullptr, d->FFocusedColumn, QPoint(-1, -1));
        }
        // Without a node's menu the owner is asked, then the control's own menu opens, at the
        // focused cell or the corner.
        if (!FStates.contains(tsPopupMenuShown)) {
            const QRect r = focused ? GetDisplayRect(focused, d->FFocusedColumn, true) : QRect();
            controlContextPopup(QPoint(-1, -1),
                                viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint(0, 0)));
        }
        return true;
    case Qt::Key_Asterisk:
        if (searching)
            searchKey();
        else if (focused)
            FullExpand(focused);
        return true;
    case Qt::Key_Slash:
        if (searching)
            searchKey();
        else if (focused)
            FullCollapse(focused);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
        const bool add = key == Qt::Key_Plus;
        if (searching) {
            searchKey();
        } else if (ctrl) {
            if (opt.MiscOptions.contains(toReverseFullExpandHotKey) != shift) {
                if (add)
                    FullExpand(nullptr);
                else
                    FullCollapse(nullptr);
            } else if (add) {
                d->FHeader->AutoFitColumns(true, smaUseColumnOption, -1, -1);
            } else {
                d->FHeader->RestoreColumns();
            }
        } else if (focused && focused->has(vsExpanded) != add) {
            ToggleNode(focused);
        }
        return true;
    }
    case Qt::Key_F1: {
        emit helpRequested(focused, d->FFocusedColumn);
        int context = 0;
        if (OnGetHelpContext) {
            for (PLazyNode run = focused; run && run != RootNode() && context == 0;
                 run = run->Parent)
                OnGetHelpContext(*this, run, std::max(d->FFocusedColumn, 0), context);
        }
        if (context == 0)
            context = d->FHelpContext;
        // A form or panel holding the tree carries its help context as a "HelpContext"
        // property; the nearest one set answers.
        for (QWidget* run = parentWidget(); run && context == 0; run = run->parentWidget())
            context = run->property("HelpContext").toInt();
        if (context != 0)
            emit helpContextRequested(context);
        return true;
    }
    case Qt::Key_F2:
        if (!shift && !ctrl && !alt && focused && CanEdit(focused, d->FFocusedColumn)) {
            d->FEditColumn = d->FFocusedColumn;
            DoEdit();
        }
        return true;
    default: break;
    }
    // A printable key without Ctrl or Alt (or with both: AltGr) feeds the search.
    if (ctrl == alt && !text.isEmpty() && text.at(0).isPrint()) {
        searchKey();
        return true;
    }
    return false;
}

}  // namespace zfw
