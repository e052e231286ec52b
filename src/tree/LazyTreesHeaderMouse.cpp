// Header mouse handling as the header widget's own events: hot and pressed cells, clicks with
// sorting and header check boxes, border and height tracking, column drag and drop with the
// moving cell drawn inside the header, the hover timer, split cursors, the popup menus, and
// Escape or the focus leaving the tree cancelling what runs. Points are in the tree's client
// coordinates (negative y inside the header) unless a name says otherwise.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesHeaderPopup.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

namespace zfw {

namespace {

// Calls an optional owner handler only when it is set, so each hook below can fire an event that
// no owner has subscribed to without checking first.
template <typename Handler, typename... Args>
void fire(const Handler& handler, Args&&... args)
{
    if (handler)
        handler(std::forward<Args>(args)...);
}

// Every state in which the header holds the mouse: a column drag, a width or height tracking, or
// any of these still pending. While one of them is set, header and viewport mouse events all go to
// the header.
constexpr THeaderStates MouseStates{
    hsDragging,       hsDragPending,       hsColumnWidthTracking, hsColumnWidthTrackPending,
    hsHeightTracking, hsHeightTrackPending};
// The tracking states only; a drag is left out, so code testing these can tell a tracking apart
// from a column drag.
constexpr THeaderStates TrackStates{hsColumnWidthTracking, hsColumnWidthTrackPending,
                                    hsHeightTracking, hsHeightTrackPending};

// Watches the tree and its viewport for Escape and the focus leaving while the header holds
// a drag or a tracking. Escape is swallowed only when it cancelled something.
class HeaderCancelFilter final : public QObject {
public:
    // The callback returns true when it ended a drag or tracking; only then is Escape swallowed.
    HeaderCancelFilter(std::function<bool()> cancel, QObject* parent)
        : QObject(parent), m_cancel(std::move(cancel))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Escape is passed on to other handlers when nothing was running, so the tree's own key
        // handling still sees it.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return m_cancel();
        // Losing focus cancels too, but the event is never swallowed, so the widget still gets its
        // FocusOut.
        if (event->type() == QEvent::FocusOut)
            m_cancel();
        return false;
    }

private:
    std::function<bool()> m_cancel;
};

}  // namespace

// Hit tests

bool TLazyTreeColumns::CanSplitterResize(QPoint p, TColumnIndex column)
{
    // A column border can be dragged only when its column is both resizable and visible; the
    // owner's handler below may still change the answer either way.
    bool allowed = IsValidColumn(column)
                   && Items(column).Options().containsAll({coResizable, coVisible});
    fire(Tree().OnCanSplitterResizeColumn, *FHeader, p, column, allowed);
    return allowed;
}

// Finds the column whose border lies under p and records it in FTrackIndex, with FTrackPoint set
// to that column's fixed edge, the one that stays put while the border moves. FTrackIndex is
// cleared first, so a miss leaves no stale column behind.
bool TLTHeader::FindSplitterColumn(QPoint p)
{
    TLazyTreeColumns& columns = *FColumns;
    columns.FTrackIndex = NoColumn;
    if (columns.Count() == 0)
        return false;
    TBaseLazyTree& tree = *FOwner;
    const int tolerance = fSplitterHitTolerance;
    // Most of the zone lies right of the border (left of it right to left), where the cursor
    // rests after widening a column.
    const int s = int(std::lround(tolerance * 0.6));
    const int fixedWidth = columns.GetVisibleFixedWidth();
    const int offset = tree.EffectiveOffsetX();
    const std::vector<TColumnIndex> order = columns.PositionToIndex();
    if (!tree.UseRightToLeftReading()) {
        // b starts at the scrolled right edge of the last column and walks leftward through the
        // positions, dropping one column width per step.
        int b = columns.TotalWidth() - offset;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            TLazyTreeColumn& c = columns.Items(*it);
            if (!c.IsVisible())
                continue;
            const bool fixed = c.IsFixedAndVisible();
            // Fixed columns do not scroll, so the scroll offset subtracted from b is added back to
            // place their border where it is drawn.
            const int border = fixed ? b + offset : b;
            // A scrolled column's border hidden under the fixed area (x at or left of the fixed
            // width) cannot be grabbed.
            if (border - (tolerance - s) < p.x() && p.x() < border + s
                && (fixed || p.x() > fixedWidth) && columns.CanSplitterResize(p, *it)) {
                columns.FTrackIndex = *it;
                // The column's left edge; handleCapturedMove measures the new width from it, e.g.
                // border 150 and width 100 give 50, and a pointer at 170 then asks for 120.
                FTrackPoint = QPoint(border - c.Width(), p.y());
                return true;
            }
            b -= c.Width();
        }
        return false;
    }
    const int clientWidth = tree.viewport()->width();
    const int range = columns.TotalWidth();
    // Right to left, columns are aligned to the right of a wider viewport: client 500 and total
    // 400 start the first border at 100 minus the offset.
    int b = -offset + (clientWidth > range ? clientWidth - range : 0);
    for (TColumnIndex index : order) {
        TLazyTreeColumn& c = columns.Items(index);
        if (!c.IsVisible())
            continue;
        const bool fixed = c.IsFixedAndVisible();
        const int border = fixed ? b + offset : b;
        // Mirrored zone: most of it lies left of the border, where a widened right-to-left column
        // leaves the cursor.
        if (border - s < p.x() && p.x() < border + (tolerance - s) && (fixed || p.x() > fixedWidth)
            && columns.CanSplitterResize(p, index)) {
            columns.FTrackIndex = index;
            // Right to left, the border found is the column's left edge, so its right edge is the
            // one that stays put.
            FTrackPoint = QPoint(border + c.Width(), p.y());
            return true;
        }
        b += c.Width();
    }
    return false;
}

// True when p is on a draggable column border, with FTrackIndex set to that column. Inside the
// header (negative y) any border found counts.
bool TLTHeader::InColumnSplitter(QPoint p)
{
    if (!FOptions.contains(hoColumnResize) || !FindSplitterColumn(p))
        return false;
    if (p.y() < 0)
        return true;
    // Below the header only the fixed area's border can be dragged, and only beside rows.
    TLazyTreeColumns& columns = *FColumns;
    const TColumnIndex track = columns.FTrackIndex;
    const TColumnIndex next = columns.GetNextVisibleColumn(track);
    TBaseLazyTree& tree = *FOwner;
    // Below the header, only the border between the last fixed column and a following non-fixed
    // one qualifies, and only down to RangeY() + OffsetY(), so the space below the rows never
    // shows a split cursor.
    const bool onFixedBorder = columns.Items(track).IsFixedAndVisible()
                               && columns.IsValidColumn(next)
                               && !columns.Items(next).Options().contains(coFixed)
                               && p.y() <= tree.RangeY() + tree.OffsetY();
    // Clears the column FindSplitterColumn recorded, so a refused border below the header leaves
    // nothing for a press to track.
    if (!onFixedBorder)
        columns.FTrackIndex = NoColumn;
    return onFixedBorder;
}

bool TLTHeader::CanSplitterResizeHeight(QPoint p)
{
    // Starts from hoHeightResize and lets the owner's handler overrule it for this point.
    bool allowed = FOptions.contains(hoHeightResize);
    fire(FOwner->OnCanSplitterResizeHeader, *this, p, allowed);
    return allowed;
}

// Returns true only when the hovered column changed; both the old and the new hover cell are
// repainted so the hot look moves with the pointer.
bool TLTHeader::UpdateHoverColumn(QPoint p)
{
    TLazyTreeColumns& columns = *FColumns;
    // Position lookup works in header coordinates, so the client point is converted first; an
    // invalid result becomes NoColumn to keep FHoverIndex comparable.
    TColumnIndex column = columns.ColumnFromPosition(ClientToHeader(p), true);
    if (!columns.IsValidColumn(column))
        column = NoColumn;
    if (column == columns.FHoverIndex)
        return false;
    Invalidate(columns.FHoverIndex);
    Invalidate(column);
    columns.FHoverIndex = column;
    return true;
}

// Moves the pressed state to the column under p, but only onto one that allows clicks and is
// enabled; a press elsewhere keeps the previous down column. The column found is returned even
// when it was not taken.
TColumnIndex TLTHeader::UpdateDownColumn(QPoint p)
{
    TLazyTreeColumns& columns = *FColumns;
    const QPoint h = ClientToHeader(p);
    const TColumnIndex column = columns.ColumnFromPosition(h, true);
    if (columns.IsValidColumn(column) && column != columns.FDownIndex) {
        TLazyTreeColumn& c = columns.Items(column);
        if (c.Options().containsAll({coAllowClick, coEnabled})) {
            Invalidate(columns.FDownIndex);
            columns.FDownIndex = column;
            // Marks a press that landed on a check-box column's image, so the release is not taken
            // as a sort click.
            columns.FCheckBoxHit = c.HasImage() && c.ImageRect().contains(h) && c.CheckBox();
            Invalidate(column);
        }
    }
    return column;
}

// Clicks

void TLazyTreeColumns::ProcessColumnClick(QPoint p, Qt::MouseButton button, bool force,
                                          bool dblClick)
{
    // Builds the hit record from the release (or double click) point, reports it to the owner, and
    // may toggle a header check box, change sorting or open the column menu on the way.
    TLTHeader& header = *FHeader;
    TBaseLazyTree& tree = Tree();
    const QPoint h = header.ClientToHeader(p);
    const TColumnIndex index = ColumnFromPosition(h, true);
    TLTHeaderHitInfo hit;
    hit.X = h.x();
    hit.Y = h.y();
    hit.Button = button;
    hit.Shift = QGuiApplication::keyboardModifiers();
    hit.DoubleClick = dblClick;
    // Without force, the release counts as a click on a column only when it is the column that
    // took the press; moving off it before releasing reports a click on no column.
    if (IsValidColumn(index) && Items(index).Options().contains(coAllowClick)
        && (force || index == FDownIndex)) {
        FClickIndex = index;
        hit.Column = index;
        hit.HitPosition = {hhiOnColumn};
        TLazyTreeColumn& c = Items(index);
        const bool onImage = c.HasImage() && c.ImageRect().contains(h);
        if (onImage)
            hit.HitPosition.include(hhiOnIcon);
        // A click on the caption of a check-box column sorts; only a click on the box itself
        // toggles it. (Toggling on any click changed the owner's data when the user only
        // wanted to sort.)
        if (c.CheckBox() && onImage) {
            hit.HitPosition.include(hhiOnCheckbox);
            if (button == Qt::LeftButton)
                tree.UpdateColumnCheckState(c);
        }
    } else {
        FClickIndex = NoColumn;
        hit.HitPosition = {hhiNoWhere};
    }

    // A double click is only reported; it never sorts or opens the menu.
    if (dblClick) {
        tree.DoHeaderDblClick(hit);
    } else {
        // Only a left click on a column that was hit sorts, and never one that pressed or released
        // on a check box.
        if (header.Options().contains(hoHeaderClickAutoSort) && button == Qt::LeftButton
            && !FCheckBoxHit && !hit.HitPosition.contains(hhiOnCheckbox) && hit.Column >= 0) {
            // Clicking the sort column again flips its direction; clicking another column sorts by
            // it in that column's default direction.
            if (hit.Column == header.SortColumn()) {
                header.SetSortDirection(header.SortDirection() == sdAscending ? sdDescending
                                                                              : sdAscending);
            } else {
                header.SetSortColumn(hit.Column);
                header.SetSortDirection(Items(hit.Column).DefaultSortDirection());
            }
        }
        // The automatic column menu opens at the click's screen position, before the owner's click
        // handler runs.
        if (button == Qt::RightButton && header.Options().contains(hoAutoColumnPopupMenu)
            && header.widget())
            header.popupAutoColumnMenu(header.widget()->globalFromHeader(h));
        tree.DoHeaderClick(hit);
    }
    // Repaints the clicked cell so a changed sort mark or check box shows.
    if (hit.Column >= 0)
        header.Invalidate(hit.Column);
}

void TLTHeader::popupAutoColumnMenu(QPoint screen)
{
    // A menu still alive from an earlier right click is removed later, after its own event
    // handling is over, rather than at once.
    if (FColumnPopupMenu)
        FColumnPopupMenu->deleteLater();
    TBaseLazyTree& tree = *FOwner;
    auto* menu = new TLTHeaderPopupMenu(&tree);
    // Showing or hiding a column from the menu is passed on as the tree's column visibility event.
    menu->OnColumnChange = [](TBaseLazyTree& sender, TColumnIndex column, bool visible) {
        sender.DoColumnVisibilityChanged(column, visible);
    };
    menu->SetPopupComponent(&tree);
    TLTHeaderPopupOptions options = menu->Options();
    // Resize-to-fit is offered only when double-click resizing is on and the tree has root nodes
    // to measure.
    if (FOptions.contains(hoDblClickResize) && tree.RootNodeCount() > 0)
        options.include(poResizeToFitItem);
    else
        options.exclude(poResizeToFitItem);
    menu->SetOptions(options);
    FColumnPopupMenu = menu;
    menu->Popup(screen);
}

// Returns the most recent automatic column menu.
TLTHeaderPopupMenu* TLTHeader::columnPopupMenu() const { return FColumnPopupMenu.data(); }

// The header widget's mouse hook

bool TLTHeader::HandleHeaderMouse(QMouseEvent& event, QPoint headerPoint)
{
    // Converts once to client coordinates; the handlers below take client points, with negative y
    // inside the header.
    const QPoint p = HeaderToClient(headerPoint);
    const QPoint screen = event.globalPosition().toPoint();
    const Qt::KeyboardModifiers shift = event.modifiers();
    TBaseLazyTree& tree = *FOwner;
    // A handler failing in the middle of a press, a drag or a tracking must not leave the
    // header holding the mouse: every later click in the tree would go to it.
    const int uncaught = std::uncaught_exceptions();
    // On an exception escaping a handler, drops every mouse state, the drag picture and the down,
    // track and drop columns, then repaints the header.
    ScopeGuard letGo([&] {
        if (std::uncaught_exceptions() <= uncaught)
            return;
        FStates.exclude(MouseStates);
        m_dragImage = QImage();
        FDragImage->EndDrag();
        FColumns->FDropTarget = NoColumn;
        FColumns->FDownIndex = NoColumn;
        FColumns->FTrackIndex = NoColumn;
        FColumns->FCheckBoxHit = false;
        Invalidate();
    });
    bool consumed = false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // A left press may start a tracking or drag; right and middle presses over the header are
        // only reported to the owner.
        if (event.button() == Qt::LeftButton)
            consumed = handleLeftPress(p, screen, shift);
        else if (InHeader(p)
                 && (event.button() == Qt::RightButton || event.button() == Qt::MiddleButton))
            tree.DoHeaderMouseDown(event.button(), shift, p.x(), headerPoint.y());
        // A header press also focuses the tree when its policy accepts click focus, so Escape from
        // watchForCancel reaches it.
        if (!tree.hasFocus() && (tree.focusPolicy() & Qt::ClickFocus) != 0)
            tree.setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::MouseMove:
        // While a drag or tracking is held, moves drive it; otherwise they only update hover and
        // cursor.
        if (FStates.intersects(MouseStates)) {
            consumed = handleCapturedMove(p, screen, shift);
        } else {
            handleFreeMove(p, shift);
            updateCursor(p);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton) {
            consumed = handleLeftRelease(p, screen, shift);
        } else if (event.button() == Qt::RightButton) {
            // The right release also may open a popup menu, which is why it has its own handler.
            consumed = handleRightRelease(p, screen, shift);
        } else if (event.button() == Qt::MiddleButton && InHeader(p)) {
            // Forced: a middle release counts as a click on whatever column is under it, wherever
            // the press was.
            FColumns->ProcessColumnClick(p, Qt::MiddleButton, true, false);
            tree.DoHeaderMouseUp(Qt::MiddleButton, shift, p.x(), headerPoint.y());
            FColumns->FDownIndex = NoColumn;
            FColumns->FCheckBoxHit = false;
        }
        // Refreshes the cursor after the states a release cleared, so a finished tracking drops
        // its split cursor.
        updateCursor(p);
        break;
    case QEvent::MouseButtonDblClick: consumed = handleDoubleClick(p, event.button(), shift); break;
    default: break;
    }
    return consumed;
}

// Leaving the header during a drag or tracking keeps the hover state, since the operation still
// holds the mouse; otherwise the hover timer stops and the hot cell is repainted plain.
void TLTHeader::HandleHeaderLeave()
{
    if (FStates.intersects(MouseStates))
        return;
    FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
    if (FColumns->FHoverIndex != NoColumn) {
        Invalidate(FColumns->FHoverIndex);
        FColumns->FHoverIndex = NoColumn;
    }
}

bool TLTHeader::handleLeftPress(QPoint p, QPoint screen, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    // A header press ends any tree autoscroll and a pending edit, so neither starts under a header
    // operation.
    tree.StopTimer(TBaseLazyTree::ScrollTimer);
    tree.DoStateChange({}, {tsScrolling, tsScrollPending});
    tree.StopTimer(TBaseLazyTree::EditTimer);
    tree.DoStateChange({}, {tsEditPending});
    // The press's screen point; handleCapturedMove measures the drag threshold from it and
    // prepareDrag finds the dragged column with it.
    FDragStart = screen;
    // The header's height border is tested first, so it wins over a column border at the same
    // spot.
    const bool heightBorder = InHeaderSplitterArea(p) && CanSplitterResizeHeight(p);
    if (heightBorder || InColumnSplitter(p)) {
        FTrackStart = p;
        // Hover is cleared so no cell looks hot while a border is dragged.
        FColumns->FHoverIndex = NoColumn;
        if (heightBorder) {
            fire(tree.OnBeforeHeaderHeightTracking, *this, shift);
            FStates.include(hsHeightTrackPending);
        } else {
            fire(tree.OnBeforeColumnWidthTracking, *this, FColumns->FTrackIndex, shift);
            FStates.include(hsColumnWidthTrackPending);
        }
        // Escape or lost focus can now cancel the pending tracking or drag.
        watchForCancel();
        return true;
    }
    if (!InHeader(p))
        return false;
    bool consumed = false;
    // Only a plain press reaches here; it sets the pressed column that a release on the same
    // column turns into a click.
    const TColumnIndex column = UpdateDownColumn(p);
    // A drag only becomes pending; handleCapturedMove starts it once the pointer moves past the
    // system drag distance.
    if (FOptions.contains(hoDrag) && FColumns->IsValidColumn(column)
        && FColumns->Items(column).Options().contains(coDraggable)) {
        FStates.include(hsDragPending);
        watchForCancel();
        consumed = true;
    }
    tree.DoHeaderMouseDown(Qt::LeftButton, shift, p.x(), ClientToHeader(p).y());
    return consumed;
}

bool TLTHeader::handleCapturedMove(QPoint p, QPoint screen, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    // The first move after a border press only turns the pending tracking into a real one; no size
    // changes on that move.
    if (FStates.contains(hsColumnWidthTrackPending)) {
        tree.StopTimer(TBaseLazyTree::HeaderTimer);
        FStates.exclude(hsColumnWidthTrackPending);
        FStates.include(hsColumnWidthTracking);
        return true;
    }
    if (FStates.contains(hsHeightTrackPending)) {
        tree.StopTimer(TBaseLazyTree::HeaderTimer);
        FStates.exclude(hsHeightTrackPending);
        FStates.include(hsHeightTracking);
        return true;
    }
    if (FStates.contains(hsColumnWidthTracking)) {
        const TColumnIndex track = columns.FTrackIndex;
        bool allowed = true;
        // The owner may refuse this move, in which case the width stays as it was.
        fire(tree.OnColumnWidthTracking, *this, track, shift, FTrackPoint, p, allowed);
        if (allowed && columns.IsValidColumn(track)) {
            const bool rtl = tree.UseRightToLeftReading();
            // Width is the distance from the column's fixed edge in FTrackPoint to the pointer,
            // mirrored right to left.
            const int newWidth = rtl ? FTrackPoint.x() - p.x() : p.x() - FTrackPoint.x();
            const TColumnIndex neighbour = rtl ? columns.GetPreviousVisibleColumn(track)
                                               : columns.GetNextVisibleColumn(track);
            TLazyTreeColumn& c = columns.Items(track);
            // With hoAutoResize on the auto-size column, and the new width inside its limits, the
            // width difference is taken from or given to the resizable neighbour instead.
            if (FOptions.contains(hoAutoResize) && track == FAutoSizeIndex
                && columns.IsValidColumn(neighbour)
                && columns.Items(neighbour).Options().contains(coResizable)
                && newWidth > c.MinWidth() && newWidth < c.MaxWidth()) {
                TLazyTreeColumn& n = columns.Items(neighbour);
                n.SetWidth(n.Width() + c.Width() - newWidth);
            } else {
                c.SetWidth(newWidth);
            }
        }
        return true;
    }
    if (FStates.contains(hsHeightTracking)) {
        bool allowed = true;
        // p.y is measured from the header's bottom edge (negative inside it), so with a 20 pixel
        // header a pointer 5 pixels below that edge asks for 25. The owner's handler may change
        // the point or refuse.
        QPoint q = p;
        fire(tree.OnHeaderHeightTracking, *this, q, shift, allowed);
        if (allowed)
            SetHeight(FHeight + q.y());
        return true;
    }
    if (FStates.contains(hsDragPending)) {
        const int threshold = QApplication::startDragDistance();
        // The pressed column is looked up again from the press's own point, not the current one,
        // so the drag picks the column the press was on.
        const QPoint start = m_widget ? m_widget->headerFromGlobal(FDragStart) : QPoint();
        const TColumnIndex dragged = columns.ColumnFromPosition(start, true);
        // Either axis past QApplication::startDragDistance starts the drag, provided the owner's
        // DoHeaderDragging does not veto; a veto leaves the drag pending and the move unconsumed.
        if (FOptions.contains(hoDrag)
            && (std::abs(screen.x() - FDragStart.x()) > threshold
                || std::abs(screen.y() - FDragStart.y()) > threshold)
            && tree.DoHeaderDragging(dragged)) {
            tree.StopTimer(TBaseLazyTree::HeaderTimer);
            // The pressed cell is cleared and repainted so it does not stay drawn pressed while it
            // travels as a picture.
            const TColumnIndex wasDown = columns.FDownIndex;
            columns.FDownIndex = NoColumn;
            columns.FHoverIndex = NoColumn;
            Invalidate(wasDown);
            prepareDrag(screen);
            FStates.exclude(hsDragPending);
            FStates.include(hsDragging);
            return true;
        }
        return false;
    }
    if (FStates.contains(hsDragging)) {
        dragTo(screen);
        return true;
    }
    return false;
}

bool TLTHeader::handleLeftRelease(QPoint p, QPoint screen, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    // The states are copied before finishDrop and the click run, so the checks below see what this
    // press started.
    const THeaderStates states = FStates;
    const bool hadState = states.intersects(MouseStates);
    // A drop is finished before the click is processed; the drag's down column was already cleared
    // when the drag began.
    if (states.contains(hsDragging))
        finishDrop(screen);
    // A press that held nothing (no border, no drag) released over the header is a click
    // even where no column took the press: the owner hears it as a click on no column, as it
    // does for a press moved to another column.
    if (columns.FDownIndex >= 0 || (!hadState && InHeader(p)))
        columns.ProcessColumnClick(p, Qt::LeftButton, false, false);
    tree.DoHeaderMouseUp(Qt::LeftButton, shift, p.x(), ClientToHeader(p).y());
    // Any recorded border column is cleared here even when no tracking started, and the
    // after-tracking event fires only when the width really was tracked.
    if (columns.FTrackIndex >= 0) {
        if (states.contains(hsColumnWidthTracking))
            fire(tree.OnAfterColumnWidthTracking, *this, columns.FTrackIndex);
        Invalidate(columns.FTrackIndex);
        columns.FTrackIndex = NoColumn;
    }
    if (columns.FDownIndex >= 0) {
        Invalidate(columns.FDownIndex);
        columns.FDownIndex = NoColumn;
    }
    if (states.contains(hsHeightTracking))
        fire(tree.OnAfterHeaderHeightTracking, *this);
    FStates.exclude(MouseStates);
    // Returns true only when the release ended a tracking or drag, so plain clicks go on to other
    // handlers.
    return hadState;
}

bool TLTHeader::handleDoubleClick(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    // A double click on the height border resets the header to its minimum height, but only when a
    // default height is set.
    if (FOptions.contains(hoHeightDblClickResize) && InHeaderSplitterArea(p)
        && FDefaultHeight > 0) {
        bool allowed = true;
        QPoint q = p;
        fire(tree.OnHeaderHeightDblClickResize, *this, q, shift, allowed);
        if (allowed)
            SetHeight(FMinHeight);
        return true;
    }
    // A left double click on a column border auto-fits that one column, asked by position with the
    // column's own auto-size options.
    if (button == Qt::LeftButton && FOptions.contains(hoDblClickResize) && InColumnSplitter(p)
        && FColumns->FTrackIndex >= 0) {
        const TColumnIndex track = FColumns->FTrackIndex;
        bool allowed = true;
        fire(tree.OnColumnWidthDblClickResize, *this, track, shift, p, allowed);
        if (allowed) {
            const int position = int(FColumns->Items(track).Position());
            AutoFitColumns(true, smaUseColumnOption, position, position);
        }
        return true;
    }
    // Any other double click is a forced click on the column under it; a left one first marks it
    // pressed so ProcessColumnClick sees a down column.
    if (InHeader(p)) {
        if (button == Qt::LeftButton)
            UpdateDownColumn(p);
        FColumns->ProcessColumnClick(p, button, true, true);
    }
    return false;
}

bool TLTHeader::handleRightRelease(QPoint p, QPoint screen, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    const QPoint h = ClientToHeader(p);
    if (InHeader(p)) {
        // Forced, so a right release counts as a click on the column under it even without a
        // matching press.
        columns.ProcessColumnClick(p, Qt::RightButton, true, false);
        tree.DoHeaderMouseUp(Qt::RightButton, shift, p.x(), h.y());
    }
    // Right releases end any pressed or border state left from earlier presses.
    columns.FDownIndex = NoColumn;
    columns.FTrackIndex = NoColumn;
    columns.FCheckBoxHit = false;
    // A menu set on the header is used as is; only without one is the owner asked for a menu, with
    // no node and the column under the pointer.
    QMenu* menu = FPopupMenu;
    if (!menu && tree.OnGetPopupMenu) {
        TColumnIndex column = columns.ColumnFromPosition(h, true);
        if (!columns.IsValidColumn(column))
            column = NoColumn;
        bool askParent = true;
        tree.OnGetPopupMenu(tree, nullptr, column, p, askParent, menu);
    }
    if (!menu)
        return false;
    // Autoscroll and the hover timer stop and hover clears before the menu opens, since the menu
    // takes the mouse.
    tree.StopTimer(TBaseLazyTree::ScrollTimer);
    tree.StopTimer(TBaseLazyTree::HeaderTimer);
    columns.FHoverIndex = NoColumn;
    tree.DoStateChange({}, {tsScrolling, tsScrollPending});
    menu->popup(screen);
    return true;
}

void TLTHeader::handleFreeMove(QPoint p, Qt::KeyboardModifiers shift)
{
    TBaseLazyTree& tree = *FOwner;
    // Every move is reported to the owner, also over the client area below the header.
    tree.DoHeaderMouseMove(shift, p.x(), ClientToHeader(p).y());
    if (!InHeader(p))
        return;
    const TLazyTreeColumns& columns = *FColumns;
    // The 50 ms hover timer runs while hover changes or a pressed column differs from the hovered
    // one; HeaderHoverTimer clears those states once the pointer leaves the header.
    if (UpdateHoverColumn(p)
        || (columns.FDownIndex >= 0 && columns.FDownIndex != columns.FHoverIndex))
        tree.startTimerById(TBaseLazyTree::HeaderTimer, 50);
}

// Chooses a split cursor over the height or column border; none is chosen while the header holds
// the mouse. The owner may change the shape chosen.
bool TLTHeader::BorderCursor(QPoint p, Qt::CursorShape& cursor)
{
    if (!FOptions.contains(hoVisible) || FStates.intersects(MouseStates))
        return false;
    if (InHeaderSplitterArea(p) && CanSplitterResizeHeight(p))
        cursor = Qt::SplitVCursor;
    else if (InColumnSplitter(p))
        cursor = Qt::SplitHCursor;
    else
        return false;
    FOwner->DoGetHeaderCursor(cursor);
    return true;
}

// An arrow is applied by unsetting the cursor, so the widget's own cursor shows again.
void TLTHeader::updateCursor(QPoint p)
{
    if (!m_widget || FStates.intersects(MouseStates))
        return;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (BorderCursor(p, cursor) && cursor != Qt::ArrowCursor)
        m_widget->setCursor(cursor);
    else
        m_widget->unsetCursor();
}

// Lets the header take mouse events arriving at the tree's client area: all of them while a drag
// or tracking is held, so moves and releases below the header still reach it, and a left press or
// double click that lands on a grabbable border.
bool TLTHeader::HandleClientMouse(QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    if (!FOptions.contains(hoVisible))
        return false;
    auto& mouse = static_cast<QMouseEvent&>(event);
    const QPoint p = mouse.position().toPoint();
    bool taken = false;
    // Errors thrown by owner handlers are caught by guardedEvent and so do not leave this event
    // handler.
    FOwner->guardedEvent("the header mouse", [&] {
        if (FStates.intersects(MouseStates)) {
            taken = true;
        } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
                   && mouse.button() == Qt::LeftButton) {
            taken = (InHeaderSplitterArea(p) && CanSplitterResizeHeight(p)) || InColumnSplitter(p);
        }
        if (taken)
            HandleHeaderMouse(mouse, ClientToHeader(p));
    });
    return taken;
}

void TLTHeader::HeaderHoverTimer()
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    // Reads the pointer position itself, since the timer event carries none.
    const QPoint h = m_widget ? m_widget->headerFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    // Keeps the timer running while the pointer is over the header, unless a pressed column is
    // left behind the hover.
    if (InHeader(HeaderToClient(h))
        && !(columns.FDownIndex >= 0 && columns.FDownIndex != columns.FHoverIndex))
        return;
    // Clears hover, click, pressed and check-box state and repaints the whole header, so nothing
    // stays drawn hot or pressed after the pointer left.
    tree.StopTimer(TBaseLazyTree::HeaderTimer);
    columns.FHoverIndex = NoColumn;
    columns.FClickIndex = NoColumn;
    columns.FDownIndex = NoColumn;
    columns.FCheckBoxHit = false;
    Invalidate();
}

// Column drag

void TLTHeader::prepareDrag(QPoint screen)
{
    // Starts a column drag: paints the pressed column's cell into a picture and hands it to the
    // drag image, starting at the cursor.
    TLazyTreeColumns& columns = *FColumns;
    columns.FDropTarget = NoColumn;
    const QPoint start = m_widget ? m_widget->headerFromGlobal(FDragStart) : QPoint();
    columns.FDragIndex = columns.ColumnFromPosition(start, true);
    m_dragImage = QImage();
    if (!columns.IsValidColumn(columns.FDragIndex) || !m_widget)
        return;
    TLazyTreeColumn& c = columns.Items(columns.FDragIndex);
    // No picture is made for a column or header of zero size; the drag still proceeds without one.
    if (c.Width() <= 0 || FHeight <= 0)
        return;
    m_dragImage = QImage(c.Width(), FHeight, QImage::Format_ARGB32_Premultiplied);
    m_dragImage.fill(toQColor(clBtnFace, FOwner->palette()));
    // Painting the cell on its own would leave its image rectangle in the picture's
    // coordinates; the header's hit tests need the one on screen.
    const QRect imageRect = c.ImageRect();
    const bool hasImage = c.HasImage();
    {
        QPainter painter(&m_dragImage);
        int left = 0;
        int right = 0;
        c.GetUnscrolledBounds(left, right);
        // The cell is painted at its unscrolled bounds into a picture as large as the cell,
        // starting at its left edge.
        columns.PaintHeader(painter, TRect{left, 0, right, FHeight}, QPoint(0, 0));
    }
    // Painting moved the image rectangle into picture coordinates; the saved on-screen one is put
    // back.
    c.SetImageRect(imageRect, hasImage);
    int left = 0;
    int right = 0;
    columns.GetColumnBounds(columns.FDragIndex, left, right);
    // The press's offset within the column, e.g. a column at 120 pressed at 150 gives 30, so the
    // picture keeps the same point under the cursor.
    m_dragHotSpotX = start.x() - left;
    m_dragImageLeft = m_widget->headerFromGlobal(screen).x() - m_dragHotSpotX;
    // hoRestrictDrag keeps the picture on the header's line.
    FDragImage->SetMoveRestriction(FOptions.contains(hoRestrictDrag) ? dmrHorizontalOnly : dmrNone);
    FDragImage->PrepareDrag(m_dragImage, m_widget->globalFromHeader(QPoint(left, 0)), screen,
                            nullptr);
    FDragImage->ShowDragImage();
    m_widget->update();
}

// Moves the picture to the cursor and picks the drop target and side; over no column the last
// target stays.
void TLTHeader::dragTo(QPoint screen)
{
    if (!m_widget)
        return;
    TLazyTreeColumns& columns = *FColumns;
    const QPoint q = m_widget->headerFromGlobal(screen);
    const TColumnIndex column = columns.ColumnFromPosition(q, true);
    const bool valid = columns.IsValidColumn(column);
    bool repaint = valid && column != columns.FDropTarget;
    if (valid) {
        int left = 0;
        int right = 0;
        columns.GetColumnBounds(column, left, right);
        // The left half of a column drops before it, e.g. a column spanning 100 to 200 with the
        // pointer at 140.
        const bool before = q.x() < (left + right) / 2;
        if (before != columns.FDropBefore) {
            columns.FDropBefore = before;
            repaint = true;
        }
    }
    if (repaint) {
        const TColumnIndex old = columns.FDropTarget;
        // The old target is repainted after the target is cleared, so it loses its drop marker;
        // the new one is repainted with the marker set.
        columns.FDropTarget = NoColumn;
        Invalidate(old);
        columns.FDropTarget = column;
        Invalidate(column);
    }
    m_dragImageLeft = q.x() - m_dragHotSpotX;
    FDragImage->DragTo(screen);
    m_widget->update();
}

// Ends the drag: the picture goes first, then the column moves or is reported as dragged out.
void TLTHeader::finishDrop(QPoint screen)
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    m_dragImage = QImage();
    FDragImage->EndDrag();
    const TColumnIndex dragged = columns.FDragIndex;
    const TColumnIndex target = columns.FDropTarget;
    // The tree's window in screen coordinates; a drop outside it is reported as dragged out
    // instead of moving a column.
    const QRect window(tree.mapToGlobal(QPoint(0, 0)), tree.size());
    if (!columns.IsValidColumn(dragged)) {
        // Nothing was under the press: there is no column to move or report.
    } else if (!window.contains(screen)) {
        tree.DoHeaderDraggedOut(dragged, screen);
    } else if (columns.IsValidColumn(target) && target != dragged) {
        const int oldPosition = int(columns.Items(dragged).Position());
        const int targetPosition = int(columns.Items(target).Position());
        int position = 0;
        // Positions close up after the dragged column leaves: moving 1 before 4 gives 3 and after
        // 4 gives 4, while moving 5 before 2 gives 2 and after 2 gives 3.
        if (columns.FDropBefore)
            position = oldPosition < targetPosition ? std::max(targetPosition - 1, 0)
                                                    : targetPosition;
        else
            position = oldPosition < targetPosition ? targetPosition : targetPosition + 1;
        columns.Items(dragged).SetPosition(TColumnPosition(position));
        // The owner hears the column with its position before the move.
        tree.DoHeaderDragged(dragged, oldPosition);
    }
    // A drop inside the tree on no other column just ends the drag. (Reporting it as dragged
    // out made owners that hide columns dragged off the header hide one dropped back in place.)
    columns.FDropTarget = NoColumn;
    Invalidate();
}

// Escape or focus loss ends a running drag without moving any column, or ends a tracking keeping
// the sizes moves already set. Returns true only when something was cancelled.
bool TLTHeader::CancelMouseOperation()
{
    TBaseLazyTree& tree = *FOwner;
    TLazyTreeColumns& columns = *FColumns;
    if (FStates.contains(hsDragging)) {
        m_dragImage = QImage();
        FDragImage->EndDrag();
        FStates.exclude(hsDragging);
        columns.FDropTarget = NoColumn;
        Invalidate();
        return true;
    }
    if (!FStates.intersects(TrackStates))
        return false;
    // Either tracking ends with its usual after-tracking event, so owners see the same close as a
    // release.
    if (FStates.intersects({hsColumnWidthTracking, hsColumnWidthTrackPending}))
        fire(tree.OnAfterColumnWidthTracking, *this, columns.FTrackIndex);
    else
        fire(tree.OnAfterHeaderHeightTracking, *this);
    FStates.exclude(TrackStates);
    columns.FTrackIndex = NoColumn;
    return true;
}

void TLTHeader::watchForCancel()
{
    // One filter serves every operation; it is not installed twice.
    if (m_cancelFilter || !m_widget)
        return;
    auto cancel = [this] {
        bool consumed = false;
        // Cancellation runs inside guardedEvent, so an owner handler throwing during it does not
        // escape the event filter.
        FOwner->guardedEvent("the header mouse", [&] { consumed = CancelMouseOperation(); });
        return consumed;
    };
    // The filter has no parent; the header's unique pointer owns it.
    m_cancelFilter = std::make_unique<HeaderCancelFilter>(cancel, nullptr);
    // Installed on both the tree and its viewport, so Escape and focus loss are seen on whichever
    // receives them.
    FOwner->installEventFilter(m_cancelFilter.get());
    FOwner->viewport()->installEventFilter(m_cancelFilter.get());
}

// The tree's hooks

void TBaseLazyTree::UpdateColumnCheckState(TLazyTreeColumn& column)
{
    // The next state follows from the column's check type and current state.
    column.SetCheckState(DetermineNextCheckState(column.CheckType(), column.CheckState()));
}

void TBaseLazyTree::DoHeaderClick(const TLTHeaderHitInfo& hitInfo)
{
    fire(OnHeaderClick, *d->FHeader, hitInfo);
}

void TBaseLazyTree::DoHeaderDblClick(const TLTHeaderHitInfo& hitInfo)
{
    fire(OnHeaderDblClick, *d->FHeader, hitInfo);
}

void TBaseLazyTree::DoHeaderMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                      int y)
{
    fire(OnHeaderMouseDown, *d->FHeader, button, shift, x, y);
}

void TBaseLazyTree::DoHeaderMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y)
{
    fire(OnHeaderMouseUp, *d->FHeader, button, shift, x, y);
}

void TBaseLazyTree::DoHeaderMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    fire(OnHeaderMouseMove, *d->FHeader, shift, x, y);
}

// A drag is allowed unless the owner's handler clears the flag.
bool TBaseLazyTree::DoHeaderDragging(TColumnIndex column)
{
    bool allowed = true;
    fire(OnHeaderDragging, *d->FHeader, column, allowed);
    return allowed;
}

void TBaseLazyTree::DoHeaderDragged(TColumnIndex column, int oldPosition)
{
    fire(OnHeaderDragged, *d->FHeader, column, oldPosition);
}

void TBaseLazyTree::DoHeaderDraggedOut(TColumnIndex column, QPoint dropPosition)
{
    fire(OnHeaderDraggedOut, *d->FHeader, column, dropPosition);
}

void TBaseLazyTree::DoGetHeaderCursor(Qt::CursorShape& cursor)
{
    fire(OnGetHeaderCursor, *d->FHeader, cursor);
}

// Reports a column shown or hidden from the automatic column menu.
void TBaseLazyTree::DoColumnVisibilityChanged(TColumnIndex column, bool visible)
{
    fire(OnColumnVisibilityChanged, *this, column, visible);
}

}  // namespace zfw
