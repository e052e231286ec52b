// The focused node and column, and the guarantee of toAlwaysSelectNode.

#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

namespace zfw {

bool TBaseLazyTree::DoFocusChanging(PLazyNode oldNode, PLazyNode newNode, TColumnIndex oldColumn,
                                    TColumnIndex newColumn)
{
    // A move into a column that may not take the focus is refused unless the owner allows it.
    bool allowed = newColumn == oldColumn || d->FHeader->AllowFocus(newColumn);
    if (OnFocusChanging)
        OnFocusChanging(*this, oldNode, newNode, oldColumn, newColumn, allowed);
    return allowed;
}

void TBaseLazyTree::ChangeFocusedNode(PLazyNode node, bool ask)
{
    // An editor that refuses to end keeps the focus where it is.
    if (FStates.contains(tsEditing) && !EndEditNode())
        return;
    if (node == RootNode())
        node = nullptr;
    const TLazyTreeOptionSets& opt = options();
    if (node != FFocusedNode
        && (!ask || DoFocusChanging(FFocusedNode, node, d->FFocusedColumn, d->FFocusedColumn))) {
        PLazyNode old = FFocusedNode;
        if (old) {
            if (opt.AutoOptions.contains(toAutoExpand) && node && node->Parent == old->Parent
                && old->has(vsExpanded))
                ToggleNode(old);
            else
                InvalidateNode(old);
        }
        FFocusedNode = node;
    }
    if (FFocusedNode) {
        // A focused node always has a column to work in (the focused one may have been
        // removed).
        if (d->FHeader->UseColumns() && !d->FHeader->Columns().IsValidColumn(d->FFocusedColumn))
            d->FFocusedColumn = d->FHeader->MainColumn();
        if (opt.AutoOptions.contains(toAutoExpand) && !FFocusedNode->has(vsExpanded)
            && FFocusedNode->has(vsHasChildren))
            ToggleNode(FFocusedNode);
        InvalidateNode(FFocusedNode);
        if (!IsUpdating() && !opt.AutoOptions.contains(toDisableAutoscrollOnFocus)) {
            const bool buttonDown = FStates.contains(tsLeftButtonDown)
                                    || FStates.contains(tsMiddleButtonDown)
                                    || FStates.contains(tsRightButtonDown);
            ScrollIntoView(FFocusedNode,
                           opt.SelectionOptions.contains(toCenterScrollIntoView) && !buttonDown,
                           !opt.SelectionOptions.contains(toFullRowSelect));
        }
    }
    if (SelectedCount() == 0)
        ResetRangeAnchor();
}

void TBaseLazyTree::SetFocusedNode(PLazyNode node)
{
    PLazyNode old = FFocusedNode;
    ChangeFocusedNode(node, true);
    if (node != old && FFocusedNode == node)
        DoFocusChanged(FFocusedNode, d->FFocusedColumn);
}

void TBaseLazyTree::SetFocusedNodeAndColumn(PLazyNode node, TColumnIndex column)
{
    // Only a column that may take the focus; without header columns only the implicit one.
    if (d->FHeader->UseColumns() ? !d->FHeader->AllowFocus(column) : column != NoColumn)
        column = d->FFocusedColumn;
    const bool changed = node != FFocusedNode || column != d->FFocusedColumn;
    const TColumnIndex oldColumn = d->FFocusedColumn;
    d->FFocusedColumn = column;
    // The focus move ends a running edit as any focus move does, keeping what the user typed;
    // cancelling it first threw the typed text away. Only an edit that refused to end is
    // cancelled once the node has the focus.
    ChangeFocusedNode(node, true);
    if (FFocusedNode == node) {
        CancelEditNode();
        if (column != oldColumn) {
            InvalidateColumn(oldColumn);
            InvalidateColumn(column);
        }
        if (changed)
            DoFocusChanged(node, column);
    } else {
        d->FFocusedColumn = oldColumn;
    }
}

void TBaseLazyTree::ensureFocusedColumnShown()
{
    TLTHeader& header = *d->FHeader;
    TLazyTreeColumns& columns = header.Columns();
    const TColumnIndex main = header.MainColumn();
    const TColumnIndex focused = d->FFocusedColumn;
    if (!columns.IsValidColumn(main)
        || (columns.IsValidColumn(focused) && columns[focused].Options().contains(coVisible)))
        return;
    const TLTColumnOptions mainOptions = columns[main].Options();
    if (mainOptions.contains(coVisible) && mainOptions.contains(coAllowFocus))
        d->FFocusedColumn = main;
    else if (const TColumnIndex first = columns.GetFirstVisibleColumn(true); first >= 0)
        d->FFocusedColumn = first;
}

void TBaseLazyTree::EnsureNodeFocused()
{
    if (FFocusedNode)
        return;
    if (PLazyNode selected = GetFirstSelected())
        SetFocusedNode(selected);
    // An owner that refuses the selected node is offered the first visible one; the tree used
    // to stay without a focused node then.
    if (!FFocusedNode)
        if (PLazyNode first = GetFirstVisible(nullptr, true))
            SetFocusedNode(first);
}

void TBaseLazyTree::EnsureNodeSelected()
{
    if (!options().SelectionOptions.contains(toAlwaysSelectNode) || IsEmpty())
        return;
    if (SelectedCount() == 0 && !SelectionLocked()) {
        if (FNextNodeToSelect)
            SetSelected(FNextNodeToSelect, true);
        else if (hasFocus())
            SetSelected(GetFirstVisible(nullptr, true), true);
    }
    EnsureNodeFocused();
    if (PLazyNode selected = GetFirstSelected())
        ScrollIntoView(selected, false, false);
}

}  // namespace zfw
