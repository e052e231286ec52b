// Mouse handling: the row's element under a point, button-down, button-up and double click,
// check boxes pressed and released, the rubber band's start, hot tracking.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"
#include "tree/LazyTreesHeaderPopup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace zfw {

namespace {

constexpr int ButtonWidth = 9;

// The exact button zone is as wide as the plus picture: an owner may draw larger buttons, and a
// fixed width missed clicks on their outer part.
int plusButtonWidth(const QImage& plus) { return plus.isNull() ? ButtonWidth : plus.width(); }

}  // namespace

void TBaseLazyTree::DetermineHitPositionLTR(THitInfo& hitInfo, int offset, int right,
                                            TAlignment alignment)
{
    PLazyNode node = hitInfo.HitNode;
    const TLazyTreeOptionSets& opt = options();
    const TColumnIndex column = hitInfo.HitColumn;
    // Only the main column (or the implicit one) has indentation, a button and a check box.
    const bool mainColumn = column <= NoColumn || column == d->FHeader->MainColumn();
    int indent = !mainColumn ? 0
                 : opt.PaintOptions.contains(toFixedIndent)
                     ? d->FIndent
                     : d->FIndent * int(GetNodeLevel(node))
                           + (opt.PaintOptions.contains(toShowRoot) ? d->FIndent : 0);
    // Another column has no indentation: its margin counts with the element that follows it.
    if (mainColumn && offset < indent + d->FMargin) {
        bool button = false;
        if (opt.PaintOptions.contains(toShowButtons) && node->has(vsHasChildren)) {
            if (offset >= indent - d->FIndent) {
                hitInfo.HitPositions.include(hiOnItemButton);
                button = true;
            }
            if (offset >= indent - plusButtonWidth(d->FPlusBM)) {
                hitInfo.HitPositions.include(hiOnItemButtonExact);
                button = true;
            }
        }
        if (!button)
            hitInfo.HitPositions.include(hiOnItemIndent);
        return;
    }
    // In a report, the cells of the other columns have no elements.
    if (!mainColumn && opt.MiscOptions.contains(toReportMode))
        return;
    int pos = indent + d->FMargin;
    const bool check = mainColumn && opt.MiscOptions.contains(toCheckSupport)
                       && node->CheckType != ctNone;
    if (check)
        pos += checkImages().images().Width() + 2;
    if (mainColumn && offset < pos) {
        hitInfo.HitPositions = THitPositions{hiOnItem};
        if (check)
            hitInfo.HitPositions.include(hiOnItemCheckbox);
        return;
    }
    bool ghosted = false;
    int index = -1;
    const TImageList* list = nullptr;
    if (d->FStateImages) {
        DoGetImageIndex(node, ikState, column, ghosted, index, list);
        if (index >= 0) {
            pos += (list ? list : d->FStateImages)->Width() + 2;
            if (offset < pos) {
                hitInfo.HitPositions.include(hiOnStateIcon);
                return;
            }
        }
    }
    index = -1;
    list = nullptr;
    if (d->FImages || OnGetImageIndexEx) {
        DoGetImageIndex(node, node->has(vsSelected) ? ikSelected : ikNormal, column, ghosted, index,
                        list);
        if (!list)
            list = d->FImages;
        if (index >= 0 && list) {
            pos += list->Width() + 2;
            if (offset < pos) {
                hitInfo.HitPositions.include(hiOnNormalIcon);
                return;
            }
        }
    }
    const int textWidth = DoGetNodeWidth(node, column);
    if (right - pos < textWidth) {
        hitInfo.HitPositions.include(hiOnItemLabel);
        return;
    }
    switch (alignment) {
    case taLeftJustify:
        hitInfo.HitPositions.include(offset >= pos + textWidth ? hiOnItemRight : hiOnItemLabel);
        break;
    case taRightJustify:
        hitInfo.HitPositions.include(offset >= right - textWidth ? hiOnItemLabel : hiOnItemLeft);
        break;
    case taCenter: {
        const int l = (pos + right - textWidth) / 2;
        hitInfo.HitPositions.include(offset < l                ? hiOnItemLeft
                                     : offset >= l + textWidth ? hiOnItemRight
                                                               : hiOnItemLabel);
        break;
    }
    }
}

void TBaseLazyTree::DetermineHitPositionRTL(THitInfo& hitInfo, int offset, int right,
                                            TAlignment alignment)
{
    PLazyNode node = hitInfo.HitNode;
    const TLazyTreeOptionSets& opt = options();
    const TColumnIndex column = hitInfo.HitColumn;
    const bool mainColumn = column <= NoColumn || column == d->FHeader->MainColumn();
    const int indent = !mainColumn ? 0
                       : opt.PaintOptions.contains(toFixedIndent)
                           ? d->FIndent
                           : d->FIndent * int(GetNodeLevel(node))
                                 + (opt.PaintOptions.contains(toShowRoot) ? d->FIndent : 0);
    right -= indent;
    if (mainColumn && offset >= right) {
        bool button = false;
        if (opt.PaintOptions.contains(toShowButtons) && node->has(vsHasChildren)) {
            if (offset <= right + d->FIndent) {
                hitInfo.HitPositions.include(hiOnItemButton);
                button = true;
            }
            if (offset <= right + plusButtonWidth(d->FPlusBM)) {
                hitInfo.HitPositions.include(hiOnItemButtonExact);
                button = true;
            }
        }
        if (!button)
            hitInfo.HitPositions.include(hiOnItemIndent);
        return;
    }
    if (!mainColumn && opt.MiscOptions.contains(toReportMode))
        return;
    int pos = right - d->FMargin;
    const bool check = mainColumn && opt.MiscOptions.contains(toCheckSupport)
                       && node->CheckType != ctNone;
    if (check)
        pos -= checkImages().images().Width() + 2;
    if (mainColumn && offset > pos) {
        hitInfo.HitPositions = THitPositions{hiOnItem};
        if (check)
            hitInfo.HitPositions.include(hiOnItemCheckbox);
        return;
    }
    bool ghosted = false;
    int index = -1;
    const TImageList* list = nullptr;
    if (d->FStateImages) {
        DoGetImageIndex(node, ikState, column, ghosted, index, list);
        if (index >= 0) {
            pos -= (list ? list : d->FStateImages)->Width() + 2;
            if (offset > pos) {
                hitInfo.HitPositions.include(hiOnStateIcon);
                return;
            }
        }
    }
    index = -1;
    list = nullptr;
    if (d->FImages || OnGetImageIndexEx) {
        DoGetImageIndex(node, node->has(vsSelected) ? ikSelected : ikNormal, column, ghosted, index,
                        list);
        if (!list)
            list = d->FImages;
        if (index >= 0 && list) {
            pos -= list->Width() + 2;
            if (offset > pos) {
                hitInfo.HitPositions.include(hiOnNormalIcon);
                return;
            }
        }
    }
    const int textWidth = DoGetNodeWidth(node, column);
    if (pos < textWidth) {
        hitInfo.HitPositions.include(hiOnItemLabel);
        return;
    }
    // The alignment is mirrored: left justification reads from the right edge.
    switch (alignment) {
    case taLeftJustify:
        hitInfo.HitPositions.include(offset < pos - textWidth ? hiOnItemLeft : hiOnItemLabel);
        break;
    case taCenter: {
        const int l = (pos - textWidth) / 2;
        hitInfo.HitPositions.include(offset < l               ? hiOnItemLeft
                                     : offset < l + textWidth ? hiOnItemLabel
                                                              : hiOnItemRight);
        break;
    }
    case taRightJustify:
        hitInfo.HitPositions.include(offset > textWidth ? hiOnItemRight : hiOnItemLabel);
        break;
    }
}

bool TBaseLazyTree::pressCheckBox(PLazyNode node, TLazyTreeState pending)
{
    if (FStates.contains(tsMouseCheckPending) || FStates.contains(tsKeyCheckPending)
        || node->has(vsDisabled) || node->CheckType == ctNone)
        return false;
    TCheckState next = DetermineNextCheckState(node->CheckType, node->CheckState);
    if (!DoChecking(node, next))
        return false;
    DoStateChange({pending});
    FCheckNode = node;
    FPendingCheckState = next;
    // The pressed form of the current state.
    switch (node->CheckState) {
    case csUncheckedNormal: node->CheckState = csUncheckedPressed; break;
    case csCheckedNormal: node->CheckState = csCheckedPressed; break;
    case csMixedNormal: node->CheckState = csMixedPressed; break;
    default: break;
    }
    InvalidateNode(node);
    return true;
}

void TBaseLazyTree::releaseCheckBox(bool apply)
{
    PLazyNode node = FCheckNode;
    FCheckNode = nullptr;
    DoStateChange({}, {tsMouseCheckPending, tsKeyCheckPending});
    if (!node)
        return;
    // Whatever the change did or a handler threw, the box does not stay down.
    ScopeGuard unpressed([this, node] {
        switch (node->CheckState) {
        case csUncheckedPressed: node->CheckState = csUncheckedNormal; break;
        case csCheckedPressed: node->CheckState = csCheckedNormal; break;
        case csMixedPressed: node->CheckState = csMixedNormal; break;
        default: break;
        }
        InvalidateNode(node);
    });
    // The change starts from the pressed form. Going back to the unpressed form first made a
    // push button's click (its state stays unchecked) and a click on the checked radio button
    // a change to the state the node already had: nothing happened and OnChecked never came.
    if (apply)
        DoCheckClick(node, FPendingCheckState);
}

bool TBaseLazyTree::CanSplitterResizeNode(QPoint p, PLazyNode node, TColumnIndex column)
{
    // Only a fixed header column's splitter resizes a node: the implicit column of a tree
    // without header columns proposes no resizing (the owner may still allow it).
    const bool fixedColumn = column >= 0 && d->FHeader->Columns().IsValidColumn(column)
                             && d->FHeader->Columns()[column].Options().contains(coFixed);
    bool allowed = options().MiscOptions.contains(toNodeHeightResize) && node && node != RootNode()
                   && fixedColumn;
    return DoCanSplitterResizeNode(p, node, column, allowed);
}

bool TBaseLazyTree::DoCanSplitterResizeNode(QPoint p, PLazyNode node, TColumnIndex column,
                                            bool allowed)
{
    if (OnCanSplitterResizeNode)
        OnCanSplitterResizeNode(*this, p, node, column, allowed);
    return allowed;
}

bool TBaseLazyTree::CanEdit(PLazyNode node, TColumnIndex column)
{
    const TLazyTreeOptionSets& opt = options();
    bool allowed = opt.MiscOptions.contains(toEditable) && !opt.MiscOptions.contains(toReadOnly)
                   && isEnabled() && node && node != RootNode() && !node->has(vsDisabled);
    // A header column can forbid editing its cells; OnEditing may still decide otherwise.
    if (allowed && column >= 0 && column < d->FHeader->Columns().Count())
        allowed = d->FHeader->Columns()[column].Options().contains(coEditable);
    DoEditing(node, column, allowed);
    return allowed;
}

QMenu* TBaseLazyTree::DoGetPopupMenu(PLazyNode node, TColumnIndex column, QPoint pos)
{
    QMenu* menu = nullptr;
    if (!OnGetPopupMenu)
        return menu;
    bool askParent = true;
    if (!node || node == RootNode()) {
        OnGetPopupMenu(*this, nullptr, NoColumn, pos, askParent, menu);
        return menu;
    }
    // A node without a menu of its own may take its parent's, up to a top-level node.
    for (PLazyNode run = node; run != RootNode(); run = run->Parent) {
        OnGetPopupMenu(*this, run, column, pos, askParent, menu);
        if (menu || !askParent)
            break;
    }
    return menu;
}

void TBaseLazyTree::DoPopupMenu(PLazyNode node, TColumnIndex column, QPoint position)
{
    QMenu* menu = DoGetPopupMenu(node, column, position);
    if (!menu)
        return;
    DoStateChange({tsPopupMenuShown});
    // A click that armed a delayed edit opened the menu instead.
    StopTimer(EditTimer);
    // The menu knows which tree it opened for, so that one menu may serve several trees. A
    // column menu lists this tree's columns; it used to open with whatever items it last had.
    const QPoint global = viewport()->mapToGlobal(position);
    if (auto* columnMenu = dynamic_cast<TLTHeaderPopupMenu*>(menu)) {
        columnMenu->SetPopupComponent(this);
        columnMenu->Popup(global);
        return;
    }
    menu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(this));
    menu->popup(global);
}

void TBaseLazyTree::HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                    QPoint pos, THitInfo& hitInfo)
{
    const TLazyTreeOptionSets& opt = options();
    // A pending edit of an earlier click is dropped.
    StopTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
    if (FStates.contains(tsEditing) && !EndEditNode())
        return;
    if (!hasFocus() && focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
        // Taking the focus may have scrolled.
        GetHitTestInfoAt(pos.x(), pos.y(), true, hitInfo);
    }
    d->FClickIndex = hitInfo.HitColumn;
    PLazyNode node = hitInfo.HitNode;
    const THitPositions& hp = hitInfo.HitPositions;
    const bool gridExtensions = opt.MiscOptions.contains(toGridExtensions);
    // A click on a text (or anywhere in a cell with full-row selection or grid extensions) is
    // a click in its column; only extended focus lets the focus leave the main column. A click
    // elsewhere leaves the focused column as it is.
    TColumnIndex newColumn = d->FFocusedColumn;
    bool columnChanged = false;
    if (hp.contains(hiOnItemLabel) || opt.SelectionOptions.contains(toFullRowSelect)
        || gridExtensions) {
        newColumn = hitInfo.HitColumn;
        columnChanged = newColumn != d->FFocusedColumn;
        if (!opt.SelectionOptions.contains(toExtendedFocus))
            newColumn = d->FHeader->MainColumn();
    }
    if (columnChanged && !d->FHeader->AllowFocus(newColumn)) {
        newColumn = d->FFocusedColumn;
        columnChanged = false;
    }
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool noShift = !shift && !ctrl;
    const bool isLabelHit = !alt && !opt.SelectionOptions.contains(toSimpleDrawSelection)
                            && (hp.contains(hiOnItemLabel) || hp.contains(hiOnNormalIcon));
    const bool isCellHit = !alt && !isLabelHit && node && !hp.contains(hiNowhere)
                           && !hp.contains(hiOnItemButton) && !hp.contains(hiOnItemCheckbox)
                           && (opt.SelectionOptions.contains(toFullRowSelect)
                               || (gridExtensions && hitInfo.HitColumn >= 0));
    const bool isAnyHit = isLabelHit || isCellHit;
    const bool nodeSelected = isAnyHit && node->has(vsSelected);
    const bool multiSelect = opt.SelectionOptions.contains(toMultiSelect);
    const bool fullRowDragOption = opt.MiscOptions.contains(toFullRowDrag);
    const bool fullRowDrag = (!multiSelect || opt.SelectionOptions.contains(toDisableDrawSelection))
                                 ? fullRowDragOption
                                 : isCellHit && fullRowDragOption && !hp.contains(hiNowhere)
                                       && (nodeSelected || hp.contains(hiOnItemLabel)
                                           || hp.contains(hiOnNormalIcon));
    const bool autoDrag = dragAllowedAt(node, newColumn, isCellHit, isLabelHit, fullRowDrag);
    const bool isHeightTracking = button == Qt::LeftButton && hp.contains(hiOnItem)
                                  && (hp.contains(hiUpperSplitter) || hp.contains(hiLowerSplitter));

    if (isHeightTracking && node) {
        PLazyNode tracked = hp.contains(hiUpperSplitter) ? GetPreviousVisible(node, true) : node;
        if (tracked && CanSplitterResizeNode(pos, tracked, hitInfo.HitColumn)) {
            FHeightTrackNode = tracked;
            d->FHeightTrackColumn = hitInfo.HitColumn;
            d->FHeightTrackPoint = GetDisplayRect(tracked, hitInfo.HitColumn, false).topLeft();
            DoStateChange({tsNodeHeightTrackPending});
            return;
        }
    }
    if (node && hp.contains(hiOnItemButton) && node->has(vsHasChildren)) {
        ToggleNode(node);
        return;
    }
    if (node && hp.contains(hiOnItemCheckbox)) {
        if (button == Qt::LeftButton)
            pressCheckBox(node, tsMouseCheckPending);
        return;
    }
    if ((noShift && !IsEmpty()) || SelectedCount() == 0) {
        PLazyNode levelNode = node ? node : GetLastVisible();
        FLastSelectionLevel = levelNode ? int(GetNodeLevel(levelNode)) : -1;
    }
    // A plain click on a selected node keeps the selection until the button comes up, so that
    // a drag can take the whole selection.
    if (multiSelect && noShift && isAnyHit && autoDrag && nodeSelected && !SelectionLocked())
        DoStateChange({tsClearPending});
    // A node that may be dragged, or that a right click opens a menu for, keeps the selection.
    bool canClear = !autoDrag;
    if (canClear && FStates.contains(tsRightButtonDown))
        canClear = !HasPopupMenu(node, hitInfo.HitColumn, pos);
    if (!opt.SelectionOptions.contains(toDisableDrawSelection) && !isLabelHit && !fullRowDrag
        && multiSelect) {
        DoStateChange({tsDrawSelPending});
        d->FDrawSelShiftState = modifiers;
        const int x = pos.x() + d->FEffectiveOffsetX;
        const int y = pos.y() - d->FOffsetY;
        d->FNewSelRect = TRect{x, y, x, y};
        d->FLastSelRect = TRect{};
    }
    bool clearedHere = false;
    if (!SelectionLocked() && !FStates.contains(tsClearPending)
        && ((multiSelect && !isCellHit && !isLabelHit && !fullRowDrag && noShift)
            || (isAnyHit && (!nodeSelected || canClear) && (noShift || !multiSelect)))) {
        const bool inMainColumn = hitInfo.HitColumn <= NoColumn
                                  || hitInfo.HitColumn == d->FHeader->MainColumn();
        if (nodeSelected || (alt && node && inMainColumn && !hp.contains(hiNowhere))) {
            const bool several = SelectedCount() > 1;
            InternalClearSelection();
            InternalAddToSelection(node, true);
            if (several) {
                Invalidate();
                Change(nullptr);
            }
        } else if (!(hp.contains(hiNowhere) && opt.SelectionOptions.contains(toAlwaysSelectNode))) {
            clearedHere = SelectedCount() > 0;
            InvalidateAndClearSelection(false);
        }
    }
    // A left click on the focused, selected text (anywhere in the cell with grid extensions)
    // may start an edit at button-up; its image does not. Right and middle clicks that select
    // used to arm it as well, and a context click opened the editor.
    if (button == Qt::LeftButton && hasFocus()
        && (hp.contains(hiOnItemLabel) || (gridExtensions && hp.contains(hiOnItem))) && nodeSelected
        && !columnChanged && noShift)
        DoStateChange({tsEditPending});
    if (!opt.SelectionOptions.contains(toDisableDrawSelection) && !isLabelHit && !fullRowDrag
        && (multiSelect || hp.contains(hiNowhere)) && !isCellHit) {
        // A click beside the rows' contents that emptied the selection ends here, before the
        // report of an empty selection below: the owner never heard that the selection went.
        if (clearedHere && SelectedCount() == 0)
            Change(nullptr);
        return;
    }
    d->FLastClickPos = pos;
    if (isAnyHit && DoFocusChanging(FFocusedNode, node, d->FFocusedColumn, newColumn)) {
        PLazyNode lastFocused = FFocusedNode;
        if (node != lastFocused)
            ChangeFocusedNode(node, false);
        const bool focusedColumnMoved = newColumn != d->FFocusedColumn;
        if (focusedColumnMoved) {
            // The selection shows in the focused column: both columns' cells change.
            InvalidateColumn(d->FFocusedColumn);
            InvalidateColumn(newColumn);
            d->FFocusedColumn = newColumn;
            InvalidateNode(node);
            if (lastFocused && lastFocused != node)
                InvalidateNode(lastFocused);
        }
        // With a drag possible, a Ctrl toggle waits for the button-up: the drag may still take
        // the node along.
        if (multiSelect && !noShift)
            HandleClickSelection(lastFocused, node, shift, ctrl, autoDrag);
        else if (noShift) {
            FRangeAnchor = node;
            if (!node->has(vsSelected))
                AddToSelection(node);
        }
        if (FFocusedNode != lastFocused || focusedColumnMoved) {
            ScrollIntoView(FFocusedNode, opt.SelectionOptions.contains(toCenterScrollIntoView),
                           !opt.AutoOptions.contains(toDisableAutoscrollOnFocus)
                               && !opt.SelectionOptions.contains(toFullRowSelect));
            DoFocusChanged(FFocusedNode, d->FFocusedColumn);
        }
    }
    if (SelectedCount() == 0)
        Change(nullptr);
    const bool buttonDown = FStates.contains(tsLeftButtonDown)
                            || FStates.contains(tsMiddleButtonDown)
                            || FStates.contains(tsRightButtonDown);
    if (autoDrag && isAnyHit && buttonDown) {
        if (OnDragStartHook)
            OnDragStartHook(*this, node);
        BeginDrag(false, -1);
    }
}

bool TBaseLazyTree::HasPopupMenu(PLazyNode node, TColumnIndex column, QPoint pos)
{
    return d->FPopupMenu || DoGetPopupMenu(node, column, pos) != nullptr;
}

QMenu* TBaseLazyTree::PopupMenu() const { return d->FPopupMenu.data(); }

void TBaseLazyTree::SetPopupMenu(QMenu* menu) { d->FPopupMenu = menu; }

void TBaseLazyTree::showOwnPopupMenu(QPoint global)
{
    QMenu* menu = d->FPopupMenu.data();
    if (!menu)
        return;
    menu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(this));
    menu->popup(global);
}

void TBaseLazyTree::clearPendingInput(TLazyTreeStates states)
{
    if (states.contains(tsMouseCheckPending) || states.contains(tsKeyCheckPending)) {
        if (PLazyNode node = FCheckNode) {
            FCheckNode = nullptr;
            if (node->CheckState == csUncheckedPressed)
                node->CheckState = csUncheckedNormal;
            else if (node->CheckState == csCheckedPressed)
                node->CheckState = csCheckedNormal;
            else if (node->CheckState == csMixedPressed)
                node->CheckState = csMixedNormal;
            InvalidateNode(node);
        }
    }
    if (states.contains(tsNodeHeightTracking) || states.contains(tsNodeHeightTrackPending))
        FHeightTrackNode = nullptr;
    if (states.contains(tsDrawSelPending) || states.contains(tsDrawSelecting)) {
        d->FNewSelRect = TRect{};
        d->FLastSelRect = TRect{};
    }
    if (states.contains(tsEditPending))
        StopTimer(EditTimer);
    // Written directly: a handler that failed may fail again from OnStateChange.
    FStates.exclude(states);
}

void TBaseLazyTree::HandleMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  QPoint pos, const THitInfo& hitInfo)
{
    // A handler failing on the way (a selection change, a check) leaves nothing pending: no
    // half-made band, no clearance or toggle waiting, no pressed check box, no edit to come.
    ScopeGuard nothingPending([this] {
        if (std::uncaught_exceptions() == 0)
            return;
        clearPendingInput(TLazyTreeStates{tsDrawSelPending, tsDrawSelecting, tsClearPending,
                                          tsToggleFocusedSelection, tsMouseCheckPending,
                                          tsEditPending});
    });
    if (IsMouseSelecting()) {
        DoStateChange({}, {tsToggleFocusedSelection, tsDrawSelPending, tsDrawSelecting});
        d->FNewSelRect = TRect{};
        d->FLastSelRect = TRect{};
        Invalidate();
    }
    if (FStates.contains(tsClearPending)) {
        const bool focusedSelected = FFocusedNode && FFocusedNode->has(vsSelected);
        ClearSelection();
        if (focusedSelected)
            AddToSelection(FFocusedNode);
    }
    if (FStates.contains(tsToggleFocusedSelection) && hitInfo.HitNode == FFocusedNode
        && FFocusedNode) {
        if (!FFocusedNode->has(vsSelected))
            AddToSelection(FFocusedNode);
        else if (!(options().SelectionOptions.contains(toAlwaysSelectNode) && SelectedCount() == 1))
            RemoveFromSelection(FFocusedNode);
        InvalidateNode(FFocusedNode);
    }
    DoStateChange({}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsOLEDragging,
                       tsOLEDragPending, tsScrolling, tsScrollPending});
    StopTimer(ScrollTimer);
    if (FStates.contains(tsMouseCheckPending)) {
        // Released off the pressed box (another node, or the same node off its row) changes
        // nothing.
        releaseCheckBox(FCheckNode && hitInfo.HitNode == FCheckNode
                        && hitInfo.HitPositions.contains(hiOnItem));
    }
    if (d->FClickIndex >= 0 && d->FClickIndex == hitInfo.HitColumn)
        DoColumnClick(hitInfo.HitColumn, modifiers);
    if (hitInfo.HitNode)
        DoNodeClick(hitInfo);
    // A running edit timer was started by the double click of this button: letting go of the
    // button does not cancel that edit. Leaving the state here lost the edit whenever the
    // release came before the timer of 0 ms could fire.
    if (FStates.contains(tsEditPending) && !timerActive(EditTimer)) {
        if (hitInfo.HitNode && hitInfo.HitNode == FFocusedNode
            && hitInfo.HitPositions.contains(hiOnItem)
            && options().MiscOptions.contains(toEditOnClick)
            && hitInfo.HitColumn == d->FFocusedColumn && CanEdit(FFocusedNode, d->FFocusedColumn)) {
            d->FEditColumn = d->FFocusedColumn;
            startTimerById(EditTimer, d->FEditDelay);
        } else {
            DoStateChange({}, {tsEditPending});
        }
    }
}

void TBaseLazyTree::HandleMouseDblClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                        QPoint pos, const THitInfo& hitInfo)
{
    const TLazyTreeOptionSets& opt = options();
    bool mayEdit = !FStates.contains(tsEditing) && opt.MiscOptions.contains(toEditOnDblClick);
    StopTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
    PLazyNode node = hitInfo.HitNode;
    const THitPositions& hp = hitInfo.HitPositions;
    if (!FStates.contains(tsEditing) || EndEditNode()) {
        // A tree without header columns double-clicks its implicit column -1 as well; a point
        // beside every column (InvalidColumn) is in none.
        if (hitInfo.HitColumn >= NoColumn && hitInfo.HitColumn == d->FClickIndex)
            DoColumnDblClick(hitInfo.HitColumn, modifiers);
        if (node)
            DoNodeDblClick(hitInfo);
        // The double click has its own option and event. It used to ask the drag's permission
        // (OnCanSplitterResizeNode) as well, and for the upper splitter about the node below
        // the edge instead of the one it resizes.
        TLazyTreeColumns& columns = d->FHeader->Columns();
        const bool fixedColumn = hitInfo.HitColumn >= 0 && columns.IsValidColumn(hitInfo.HitColumn)
                                 && columns[hitInfo.HitColumn].Options().contains(coFixed);
        PLazyNode sized = nullptr;
        if (node && hp.contains(hiOnItem)
            && (hp.contains(hiUpperSplitter) || hp.contains(hiLowerSplitter)) && fixedColumn)
            sized = hp.contains(hiUpperSplitter) ? GetPreviousVisible(node, true) : node;
        if (sized && sized != RootNode()) {
            // A read-only tree refuses height changes by the user as well.
            if (opt.MiscOptions.contains(toNodeHeightDblClickResize)
                && !opt.MiscOptions.contains(toReadOnly)
                && DoNodeHeightDblClickResize(sized, hitInfo.HitColumn, modifiers, pos)) {
                SetNodeHeight(sized, std::uint32_t(FDefaultNodeHeight));
                viewport()->update();
                mayEdit = false;
            }
        } else if (node && hp.contains(hiOnItemCheckbox)) {
            if (button == Qt::LeftButton && pressCheckBox(node, tsMouseCheckPending))
                mayEdit = false;
        } else if (node
                   && (hp.contains(hiOnItemButton)
                       || (opt.MiscOptions.contains(toToggleOnDblClick)
                           && (hp.contains(hiOnItemLabel) || hp.contains(hiOnNormalIcon)
                               || hp.contains(hiOnStateIcon)
                               || opt.SelectionOptions.contains(toFullRowSelect))))) {
            ToggleNode(node);
            mayEdit = false;
        }
    }
    if (mayEdit && node && node == FFocusedNode && hitInfo.HitColumn == d->FFocusedColumn
        && CanEdit(node, d->FFocusedColumn)) {
        DoStateChange({tsEditPending});
        d->FEditColumn = d->FFocusedColumn;
        startTimerById(EditTimer, 0);
    }
}

void TBaseLazyTree::HandleHotTrack(int x, int y)
{
    THitInfo hit;
    GetHitTestInfoAt(x, y, true, hit);
    const TLazyTreeOptionSets& opt = options();
    const THitPositions& hp = hit.HitPositions;
    // Only the check box and the label make a node hot (the whole row with full-row
    // selection); a themed button that lights up under the mouse does too.
    PLazyNode hot = nullptr;
    if (hp.contains(hiOnItemCheckbox) || hp.contains(hiOnItemLabel)
        || (FStates.contains(tsUseExplorerTheme) && hp.contains(hiOnItemButtonExact))
        || (opt.SelectionOptions.contains(toFullRowSelect) && !hp.contains(hiNowhere)))
        hot = hit.HitNode;
    PLazyNode old = FCurrentHotNode;
    const bool doInvalidate = opt.PaintOptions.contains(toHotTrack)
                              || opt.MiscOptions.contains(toCheckSupport);
    // Moving to another column counts as a change also where no node is hot.
    const bool changed = hot != old || hit.HitColumn != d->FCurrentHotColumn;
    if (changed) {
        DoHotChange(old, hot);
        if (doInvalidate && old)
            InvalidateNode(old);
        FCurrentHotNode = hot;
        d->FCurrentHotColumn = hit.HitColumn;
    }
    const bool buttonHit = hp.contains(hiOnItemButtonExact);
    if (hot && (buttonHit != d->FHotNodeButtonHit || (changed && doInvalidate))) {
        d->FHotNodeButtonHit = buttonHit;
        InvalidateNode(hot);
    } else if (!hot) {
        d->FHotNodeButtonHit = false;
    }
    if (changed && old && old != hot)
        InvalidateNode(old);
}

Qt::CursorShape TBaseLazyTree::cursorAt(QPoint p)
{
    Qt::CursorShape shape = testAttribute(Qt::WA_SetCursor) ? cursor().shape() : Qt::ArrowCursor;
    if (d->FHeader && d->FHeader->BorderCursor(p, shape))
        return shape;
    bool chosen = false;
    if (options().MiscOptions.contains(toNodeHeightResize)) {
        THitInfo hit;
        GetHitTestInfoAt(p.x(), p.y(), true, hit);
        const THitPositions& hp = hit.HitPositions;
        if (hit.HitNode && hp.contains(hiOnItem)
            && (hp.contains(hiUpperSplitter) || hp.contains(hiLowerSplitter))) {
            PLazyNode node = hp.contains(hiUpperSplitter) ? GetPreviousVisible(hit.HitNode, true)
                                                          : hit.HitNode;
            if (node && CanSplitterResizeNode(p, node, hit.HitColumn)) {
                shape = Qt::SplitVCursor;
                chosen = true;
            }
        }
    }
    if (!chosen && options().PaintOptions.contains(toHotTrack) && FCurrentHotNode
        && d->FHotCursor != 0)
        shape = Qt::CursorShape(d->FHotCursor);
    DoGetCursor(shape);
    return shape;
}

void TBaseLazyTree::mousePressEvent(QMouseEvent* event)
{
    guardedEvent("a click", [&] {
        const QPoint pos = event->position().toPoint();
        THitInfo hit;
        GetHitTestInfoAt(pos.x(), pos.y(), true, hit);
        const TLazyTreeOptionSets& opt = options();
        // A handler failing at button-down leaves nothing waiting for the button-up: no band,
        // clearance, edit, height drag or pressed check box.
        ScopeGuard nothingPending([this] {
            if (std::uncaught_exceptions() > 0)
                clearPendingInput(TLazyTreeStates{tsDrawSelPending, tsDrawSelecting, tsClearPending,
                                                  tsToggleFocusedSelection, tsEditPending,
                                                  tsNodeHeightTrackPending, tsMouseCheckPending});
        });
        // Any button going down drops the edit an earlier click armed. Only a press that
        // reached the click handling used to: a right or middle press on another node let
        // the timer open an editor afterwards all the same.
        if (FStates.contains(tsEditPending)) {
            StopTimer(EditTimer);
            DoStateChange({}, {tsEditPending});
        }
        // The middle button counts as down also while it starts or ends panning.
        if (event->button() == Qt::MiddleButton)
            DoStateChange({tsMiddleButtonDown});
        if (panningMouseButton(event->button(), pos, true))
            return;
        switch (event->button()) {
        case Qt::LeftButton:
            DoStateChange({tsLeftButtonDown});
            HandleMouseDown(event->button(), event->modifiers(), pos, hit);
            break;
        case Qt::MiddleButton:
            if (opt.SelectionOptions.contains(toMiddleClickSelect))
                HandleMouseDown(event->button(), event->modifiers(), pos, hit);
            break;
        case Qt::RightButton:
            DoStateChange({tsRightButtonDown});
            if (opt.SelectionOptions.contains(toRightClickSelect))
                HandleMouseDown(event->button(), event->modifiers(), pos, hit);
            break;
        default: break;
        }
    });
}

void TBaseLazyTree::mouseReleaseEvent(QMouseEvent* event)
{
    guardedEvent("a click", [&] {
        const Qt::MouseButton button = event->button();
        // The button states are left on every way out: aloud, unless a handler failed.
        ScopeGuard buttonsUp([&] {
            TLazyTreeStates up;
            if (button == Qt::LeftButton)
                up = {tsLeftButtonDown, tsNodeHeightTracking, tsNodeHeightTrackPending};
            else if (button == Qt::MiddleButton)
                up = {tsMiddleButtonDown};
            else if (button == Qt::RightButton)
                up = {tsRightButtonDown, tsPopupMenuShown};
            if (std::uncaught_exceptions() > 0)
                FStates.exclude(up);
            else
                DoStateChange({}, up);
        });
        const QPoint pos = event->position().toPoint();
        if (panningMouseButton(button, pos, false))
            return;
        THitInfo hit;
        GetHitTestInfoAt(pos.x(), pos.y(), true, hit);
        const TLazyTreeOptionSets& opt = options();
        switch (button) {
        case Qt::LeftButton:
            DoStateChange({}, {tsNodeHeightTracking, tsNodeHeightTrackPending, tsLeftButtonDown});
            FHeightTrackNode = nullptr;
            HandleMouseUp(button, event->modifiers(), pos, hit);
            break;
        case Qt::MiddleButton:
            DoStateChange({}, {tsMiddleButtonDown});
            if (opt.SelectionOptions.contains(toMiddleClickSelect))
                HandleMouseUp(button, event->modifiers(), pos, hit);
            break;
        case Qt::RightButton:
            DoStateChange({}, {tsRightButtonDown, tsPopupMenuShown});
            if (opt.SelectionOptions.contains(toRightClickSelect))
                HandleMouseUp(button, event->modifiers(), pos, hit);
            break;
        default: break;
        }
    });
}

void TBaseLazyTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    guardedEvent("a double click", [&] {
        const QPoint pos = event->position().toPoint();
        THitInfo hit;
        GetHitTestInfoAt(pos.x(), pos.y(), true, hit);
        const TLazyTreeOptionSets& opt = options();
        // Qt sends the double click in place of the second press: the button is down as after
        // a press. The owner hears of every button's double click; only the middle and the
        // right button's need their option to act on the rows. They used to be silent without
        // it.
        TLazyTreeState dbl = tsLeftDblClick;
        bool acts = true;
        switch (event->button()) {
        case Qt::LeftButton: DoStateChange({tsLeftButtonDown}); break;
        case Qt::MiddleButton:
            DoStateChange({tsMiddleButtonDown});
            dbl = tsMiddleDblClick;
            acts = opt.SelectionOptions.contains(toMiddleClickSelect);
            break;
        case Qt::RightButton:
            DoStateChange({tsRightButtonDown});
            dbl = tsRightDblClick;
            acts = opt.SelectionOptions.contains(toRightClickSelect);
            break;
        default: return;
        }
        DoStateChange({dbl});
        // A failing handler leaves the state too; otherwise the owner hears of it.
        ScopeGuard leave([&] { FStates.exclude(TLazyTreeStates{dbl}); });
        if (acts)
            HandleMouseDblClick(event->button(), event->modifiers(), pos, hit);
        leave.dismiss();
        DoStateChange({}, {dbl});
    });
}

void TBaseLazyTree::mouseMoveEvent(QMouseEvent* event)
{
    guardedEvent("a mouse move", [&] {
        const QPoint pos = event->position().toPoint();
        if (FStates.contains(tsNodeHeightTrackPending)) {
            // The drag owns the mouse from its first move: no hint, panning or timer work on.
            CancelHint();
            StopWheelPanning();
            for (int id : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer})
                StopTimer(id);
            d->FSearchBuffer.clear();
            FLastSearchNode = nullptr;
            DoStateChange({tsNodeHeightTracking},
                          {tsEditPending, tsNodeHeightTrackPending, tsIncrementalSearching,
                           tsOLEDragPending, tsScrolling, tsScrollPending, tsVCLDragPending});
        }
        if (dragMouseMove(pos))
            return;
        if (!FStates.contains(tsDrawSelPending)) {
            if (FStates.contains(tsNodeHeightTracking)) {
                if (FHeightTrackNode && !options().MiscOptions.contains(toReadOnly)
                    && DoNodeHeightTracking(FHeightTrackNode, d->FHeightTrackColumn,
                                            QApplication::keyboardModifiers(), d->FHeightTrackPoint,
                                            pos))
                    SetNodeHeight(FHeightTrackNode,
                                  std::uint32_t(std::max(1, pos.y() - d->FHeightTrackPoint.y())));
            } else if (!IsMouseSelecting()) {
                HandleHotTrack(pos.x(), pos.y());
                // While panning the cursor shows which way the view moves; the usual one would
                // replace it at every move.
                if (!FStates.contains(tsWheelPanning) && !FStates.contains(tsWheelScrolling)) {
                    const Qt::CursorShape shape = cursorAt(pos);
                    if (viewport()->cursor().shape() != shape)
                        viewport()->setCursor(shape);
                }
                return;
            } else if (!FStates.contains(tsScrolling) && CalculateSelectionRect(pos.x(), pos.y())) {
                HandleDrawSelection(pos.x(), pos.y());
                Invalidate();
            }
            return;
        }
        if (CalculateSelectionRect(pos.x(), pos.y())) {
            Invalidate();
            const int dragDistance = QApplication::startDragDistance();
            const TRect r = d->FNewSelRect;
            // A band below the drag distance selects nothing.
            if (std::abs(r.Right - r.Left) > dragDistance
                || std::abs(r.Bottom - r.Top) > dragDistance) {
                if (FStates.contains(tsClearPending)) {
                    DoStateChange({}, {tsClearPending});
                    ClearSelection();
                }
                DoStateChange({tsDrawSelecting}, {tsDrawSelPending});
                // The band selects by the main column's texts, so the focus shows there.
                if (d->FHeader->UseColumns())
                    d->FFocusedColumn = d->FHeader->MainColumn();
                HandleDrawSelection(pos.x(), pos.y());
            }
        }
    });
}

void TBaseLazyTree::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    guardedEvent("gaining the focus", [this] {
        EnsureNodeSelected();
        if (!(SelectedCount() == 0 && options().PaintOptions.contains(toGhostedIfUnfocused)))
            Invalidate();
    });
}

void TBaseLazyTree::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    guardedEvent("losing the focus", [this] {
        CancelHint();
        // Panning holds the mouse; with the focus elsewhere nothing would end it.
        StopWheelPanning();
        for (int id : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer})
            StopTimer(id);
        d->FSearchBuffer.clear();
        FLastSearchNode = nullptr;
        // Whatever a click or a key left waiting is dropped with the focus; a check box still
        // held down by Space comes back up unchanged.
        if (FStates.contains(tsKeyCheckPending))
            releaseCheckBox(false);
        DoStateChange({}, {tsEditPending, tsNodeHeightTracking, tsNodeHeightTrackPending,
                           tsIncrementalSearching, tsLeftButtonDown, tsMiddleButtonDown,
                           tsOLEDragPending, tsRightButtonDown, tsScrolling, tsScrollPending,
                           tsVCLDragPending});
        FHeightTrackNode = nullptr;
        if (SelectedCount() == 0 && options().PaintOptions.contains(toGhostedIfUnfocused))
            InvalidateNode(FFocusedNode);
        else
            Invalidate();
    });
}

bool TBaseLazyTree::viewportEvent(QEvent* event)
{
    if (ownerEventBefore(event, true))
        return true;
    const bool result = treeViewportEvent(event);
    ownerEventAfter(event, true);
    return result;
}

bool TBaseLazyTree::treeViewportEvent(QEvent* event)
{
    if (hintEvent(event))
        return true;
    // The viewport has events before the header is made and after it is gone.
    if (d->FHeader && d->FHeader->HandleClientMouse(*event))
        return true;
    // A vertical bar coming or going, or the reading direction turning, moves the viewport's
    // edge: the header band follows, so that its columns stay above the cells.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && d->FHeader)
        d->FHeader->RecomputeHeaderFrame();
    if (event->type() == QEvent::Leave) {
        guardedEvent("the mouse leaving", [this] {
            if (!FStates.contains(tsWheelPanning) && !FStates.contains(tsWheelScrolling)) {
                StopTimer(ScrollTimer);
                DoStateChange({}, {tsHint, tsScrolling, tsScrollPending});
            } else {
                DoStateChange({}, {tsHint});
            }
            if (PLazyNode hot = FCurrentHotNode) {
                FCurrentHotNode = nullptr;
                d->FHotNodeButtonHit = false;
                DoHotChange(hot, nullptr);
                if (options().PaintOptions.contains(toHotTrack)
                    || options().MiscOptions.contains(toCheckSupport))
                    InvalidateNode(hot);
            }
        });
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TBaseLazyTree::contextMenuEvent(QContextMenuEvent* event)
{
    bool menuShown = true;
    guardedEvent("a context menu", [&] {
        DoStateChange({}, {tsClearPending, tsEditPending, tsOLEDragPending, tsVCLDragPending});
        // The menu key is handled with the keys, at the focused node.
        if (event->reason() == QContextMenuEvent::Keyboard)
            return;
        // The viewport's event: its position is a client position already.
        const QPoint pos = event->pos();
        if (IsMouseSelecting()) {
            DoStateChange({}, {tsDrawSelPending, tsDrawSelecting});
            Invalidate();
        }
        THitInfo hit;
        GetHitTestInfoAt(pos.x(), pos.y(), true, hit);
        // A menu shown earlier has closed by now: the state tells whether this click shows one.
        DoStateChange({}, {tsPopupMenuShown});
        // With a menu of the control's own the nodes are not asked.
        if (!d->FPopupMenu)
            DoPopupMenu(hit.HitNode, hit.HitColumn, pos);
        menuShown = FStates.contains(tsPopupMenuShown)
                    || controlContextPopup(pos, event->globalPos());
    });
    // Without a menu of its own the tree leaves the click to the widgets holding it, which may
    // have a menu for the whole area.
    event->setAccepted(menuShown);
}

}  // namespace zfw
