// Properties of the tree control whose setters do more than store, and the node-indexed
// accessors that the node model does not offer itself.

#include "common/ScopeGuard.h"
#include "tree/LazyTreesControl.h"
#include "tree/LazyTreesControl_p.h"

#include <algorithm>

namespace zfw {

// Handles tree-control properties whose change has side effects, and per-node accessors that walk
// parent links up to the hidden root. Most setters return early when the value is unchanged, then
// repaint the affected area, notify the owner through the focus hooks, or rebuild the node blocks.
// The path helpers climb from a node's parent to RootNode, expanding collapsed ancestors with
// ToggleNode and, for full visibility, also making hidden ones visible; they assert on a null node
// or the root.
void TBaseLazyTree::SetIncrementalSearch(TLTIncrementalSearch value)
{
    if (d->FIncrementalSearch == value)
        return;
    d->FIncrementalSearch = value;
    // Turning search off ends any search in progress: the timer stops, the typed buffer and last
    // match are dropped, and both search states are cleared.
    if (value == isNone) {
        StopTimer(SearchTimer);
        d->FSearchBuffer.clear();
        FLastSearchNode = nullptr;
        DoStateChange({}, {tsIncrementalSearching, tsIncrementalSearchPending});
    }
}

void TBaseLazyTree::SetBackgroundOffset(int index, int value)
{
    // Index 0 selects the horizontal offset; any other index selects the vertical one.
    int& field = index == 0 ? d->FBackgroundOffsetX : d->FBackgroundOffsetY;
    if (field == value)
        return;
    field = value;
    Invalidate();
}

void TBaseLazyTree::SetFocusedColumn(TColumnIndex column)
{
    // Only an existing column, or none (-1). Whether a column without coAllowFocus may take
    // the focus is the owner's to decide: OnFocusChanging is proposed a refusal for it.
    const bool exists = d->FHeader->UseColumns()
                            ? column >= NoColumn && column < d->FHeader->Columns().Count()
                            : column == NoColumn;
    if (!exists || column == d->FFocusedColumn)
        return;
    // The owner may veto the change; then neither the edit nor the focus changes.
    if (!DoFocusChanging(FFocusedNode, FFocusedNode, d->FFocusedColumn, column))
        return;
    CancelEditNode();
    // The old column is repainted before its index is overwritten, and the new one as well.
    InvalidateColumn(d->FFocusedColumn);
    InvalidateColumn(column);
    d->FFocusedColumn = column;
    if (FFocusedNode && !options().AutoOptions.contains(toDisableAutoscrollOnFocus)) {
        if (ScrollIntoView(FFocusedNode,
                           options().SelectionOptions.contains(toCenterScrollIntoView), true))
            InvalidateNode(FFocusedNode);
    }
    if (FDropTargetNode)
        InvalidateNode(FDropTargetNode);
    DoFocusChanged(FFocusedNode, d->FFocusedColumn);
}

void TBaseLazyTree::SetOffsetXY(QPoint value) { DoSetOffsetXY(value, DefaultScrollUpdateFlags); }

std::uint32_t TBaseLazyTree::TotalCount()
{
    // While FUpdateCount is raised, invalidation calls made during validation return without
    // painting; the guard lowers it again even if validation throws.
    ++FUpdateCount;
    {
        ScopeGuard lower([this] { --FUpdateCount; });
        ValidateNode(RootNode(), true);
    }
    // The root's own entry is left out of the count by subtracting one.
    return RootNode()->TotalCount - 1;
}

void TBaseLazyTree::SetNodeDataSize(int size)
{
    // Any value below -1 is taken as -1.
    size = std::max(size, -1);
    if (size == NodeDataSize())
        return;
    // Only the stored size changes while the widget is being destroyed or when the tree holds no
    // nodes.
    if (d->m_destroyingWidget || IsEmpty()) {
        LazyTreeModel::SetNodeDataSize(size);
        return;
    }
    // The blocks were made for the old size: they are made anew, as many top-level nodes as
    // before, so that no caller writes past the end of an old block.
    const std::uint32_t count = RootNodeCount();
    Clear();
    LazyTreeModel::SetNodeDataSize(size);
    SetRootNodeCount(count);
}

bool TBaseLazyTree::GetChildrenInitialized(PLazyNode node) const
{
    if (!node)
        node = RootNode();
    // A node flagged as having children but with zero children has not created them yet; any other
    // node, a leaf included, counts as initialized.
    return !(node->has(vsHasChildren) && node->ChildCount == 0);
}

void TBaseLazyTree::SetVerticalAlignment(PLazyNode node, int value)
{
    if (!node)
        return;
    // For example, 150 becomes 100 and -5 becomes 0, which also fits the 8-bit field.
    value = std::clamp(value, 0, 100);
    if (node->Align == value)
        return;
    node->Align = std::uint8_t(value);
    if (node != RootNode() && GetFullyVisible(node) && !GetEffectivelyFiltered(node))
        InvalidateNode(node);
}

PLazyNode TBaseLazyTree::GetNodeParent(PLazyNode node) const
{
    // Top-level nodes report no parent: the hidden root is never handed out.
    if (!node || !node->Parent || node->Parent == RootNode())
        return nullptr;
    return node->Parent;
}

void TBaseLazyTree::SetNodeParent(PLazyNode node, PLazyNode parent)
{
    // A null node or parent, or the current parent, does nothing; otherwise the node is moved to
    // be the parent's last child.
    if (node && parent && parent != node->Parent)
        MoveTo(node, parent, amAddChildLast, false);
}

bool TBaseLazyTree::GetVisiblePath(PLazyNode node) const
{
    if (!node || node == RootNode())
        lazyTreeAssert("Invalid parameters.");
    // The walk starts at the parent, so the node's own flags are not checked.
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded) || !run->has(vsVisible))
            return false;
    }
    return true;
}

void TBaseLazyTree::SetVisiblePath(PLazyNode node, bool value)
{
    if (!node || node == RootNode())
        lazyTreeAssert("Invalid parameter.");
    // False is ignored: the path is never collapsed.
    if (!value)
        return;
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded))
            ToggleNode(run);
    }
}

void TBaseLazyTree::SetFullyVisible(PLazyNode node, bool value)
{
    if (!node || node == RootNode())
        lazyTreeAssert("Invalid parameter");
    SetVisible(node, value);
    if (!value)
        return;
    for (PLazyNode run = node->Parent; run != RootNode(); run = run->Parent) {
        if (!run->has(vsExpanded))
            ToggleNode(run);
        if (!run->has(vsVisible))
            SetVisible(run, true);
    }
}

void TBaseLazyTree::SetAnimationDuration(int ms)
{
    // A negative duration is stored as zero, and animated toggling is on exactly when the duration
    // is nonzero.
    d->FAnimationDuration = ms < 0 ? 0 : ms;
    TLTAnimationOptions animation = options().AnimationOptions;
    if (d->FAnimationDuration != 0)
        animation.include(toAnimatedToggle);
    else
        animation.exclude(toAnimatedToggle);
    SetAnimationOptions(animation);
}

}  // namespace zfw
