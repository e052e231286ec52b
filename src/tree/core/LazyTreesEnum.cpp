// Ranges of nodes for loops, and finding the row at a vertical position.

#include "tree/core/LazyTrees.h"

namespace zfw {

// Returns the node after node in the range, or the range's first node when node is null. Each mode
// pairs one GetFirst… call with its GetNext… call on the model, passing the fields that make() and
// the LazyTreeModel range functions set.
PLazyNode TLTLazyNodeEnumeration::step(PLazyNode node) const
{
    LazyTreeModel& t = *FTree;
    const bool cca = FConsiderChildrenAbove;
    switch (FMode) {
    case vneAll: return node ? t.GetNext(node, cca) : t.GetFirst(cca);
    case vneChecked:
        return node ? t.GetNextChecked(node, FState, cca) : t.GetFirstChecked(FState, cca);
    // FNode is the parent whose children are listed. Only the first call reads it; after that the
    // sibling chain ends the range at that parent's last child.
    case vneChild: return node ? t.GetNextSibling(node) : t.GetFirstChild(FNode);
    case vneCutCopy: return node ? t.GetNextCutCopy(node, cca) : t.GetFirstCutCopy(cca);
    case vneInitialized: return node ? t.GetNextInitialized(node, cca) : t.GetFirstInitialized(cca);
    case vneLeaf: return node ? t.GetNextLeaf(node) : t.GetFirstLeaf();
    case vneLevel: return node ? t.GetNextLevel(node, FNodeLevel) : t.GetFirstLevel(FNodeLevel);
    case vneNoInit: return node ? t.GetNextNoInit(node, cca) : t.GetFirstNoInit(cca);
    case vneSelected: return node ? t.GetNextSelected(node, cca) : t.GetFirstSelected(cca);
    case vneVisible: {
        // Only the first lookup takes FIncludeFiltered. GetNextVisible has no such argument, so
        // the loop below skips filtered rows itself, for the first row as well as for every later
        // one.
        PLazyNode r = node ? t.GetNextVisible(node, cca)
                           : t.GetFirstVisible(FNode, cca, FIncludeFiltered);
        while (r && !FIncludeFiltered && t.GetEffectivelyFiltered(r))
            r = t.GetNextVisible(r, cca);
        return r;
    }
    case vneVisibleChild:
        return node ? t.GetNextVisibleSibling(node, FIncludeFiltered)
                    : t.GetFirstVisibleChild(FNode, FIncludeFiltered);
    case vneVisibleNoInitChild:
        return node ? t.GetNextVisibleSiblingNoInit(node, FIncludeFiltered)
                    : t.GetFirstVisibleChildNoInit(FNode, FIncludeFiltered);
    case vneVisibleNoInit: {
        PLazyNode r = node ? t.GetNextVisibleNoInit(node, cca)
                           : t.GetFirstVisibleNoInit(FNode, cca, FIncludeFiltered);
        while (r && !FIncludeFiltered && t.GetEffectivelyFiltered(r))
            r = t.GetNextVisibleNoInit(r, cca);
        return r;
    }
    }
    // A mode that is not listed yields null, so its range is empty.
    return nullptr;
}

TLTLazyNodeEnumeration::iterator TLTLazyNodeEnumeration::begin() const
{
    iterator it;
    it.FEnumeration = this;
    // An enumeration without a tree is an empty range rather than a null dereference.
    it.FNode = FTree ? step(nullptr) : nullptr;
    return it;
}

TLTLazyNodeEnumeration::iterator& TLTLazyNodeEnumeration::iterator::operator++()
{
    // A null node stays null, so advancing at the end of the range does nothing.
    if (FNode)
        FNode = FEnumeration->step(FNode);
    return *this;
}

namespace {

// Sets only the tree, mode and children-above flag. The other fields keep the defaults of
// TLTLazyNodeEnumeration until the public functions below fill in their own parameters.
TLTLazyNodeEnumeration make(LazyTreeModel* tree, TLZLazyNodeEnumerationMode mode, bool cca = false)
{
    TLTLazyNodeEnumeration e;
    e.FTree = tree;
    e.FMode = mode;
    e.FConsiderChildrenAbove = cca;
    return e;
}

}  // namespace

TLTLazyNodeEnumeration LazyTreeModel::Nodes(bool cca) { return make(this, vneAll, cca); }
TLTLazyNodeEnumeration LazyTreeModel::CheckedNodes(TCheckState state, bool cca)
{
    auto e = make(this, vneChecked, cca);
    e.FState = state;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::ChildNodes(PLazyNode node)
{
    auto e = make(this, vneChild);
    e.FNode = node;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::CutCopyNodes(bool cca) { return make(this, vneCutCopy, cca); }
TLTLazyNodeEnumeration LazyTreeModel::InitializedNodes(bool cca)
{
    return make(this, vneInitialized, cca);
}
TLTLazyNodeEnumeration LazyTreeModel::LeafNodes() { return make(this, vneLeaf); }
// Levels are counted as GetNodeLevel counts them: top-level nodes are level 0.
TLTLazyNodeEnumeration LazyTreeModel::LevelNodes(std::uint32_t nodeLevel)
{
    auto e = make(this, vneLevel);
    e.FNodeLevel = nodeLevel;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::NoInitNodes(bool cca) { return make(this, vneNoInit, cca); }
TLTLazyNodeEnumeration LazyTreeModel::SelectedNodes(bool cca)
{
    return make(this, vneSelected, cca);
}
// node is the start node handed to GetFirstVisible. includeFiltered decides whether filtered rows
// stay in the range.
TLTLazyNodeEnumeration LazyTreeModel::VisibleNodes(PLazyNode node, bool cca, bool includeFiltered)
{
    auto e = make(this, vneVisible, cca);
    e.FNode = node;
    e.FIncludeFiltered = includeFiltered;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::VisibleChildNodes(PLazyNode node, bool includeFiltered)
{
    auto e = make(this, vneVisibleChild);
    e.FNode = node;
    e.FIncludeFiltered = includeFiltered;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::VisibleChildNoInitNodes(PLazyNode node, bool includeFiltered)
{
    auto e = make(this, vneVisibleNoInitChild);
    e.FNode = node;
    e.FIncludeFiltered = includeFiltered;
    return e;
}
TLTLazyNodeEnumeration LazyTreeModel::VisibleNoInitNodes(PLazyNode node, bool cca,
                                                         bool includeFiltered)
{
    auto e = make(this, vneVisibleNoInit, cca);
    e.FNode = node;
    e.FIncludeFiltered = includeFiltered;
    return e;
}

PLazyNode LazyTreeModel::GetNodeAt(int x, int y, bool relative, int& nodeTop)
{
    // A point above the client area stands for the top row shown, not for a row scrolled out
    // of view above it: the position is clamped before it is turned into a tree coordinate.
    // (Clamping after the conversion answered the row as far above the window as the point.)
    if (y < 0)
        y = 0;
    if (relative)
        y -= OffsetY();
    int top = 0;
    PLazyNode node = nullptr;
    takeValidationResult();
    // With the cache in use, the lookup starts from a cached node and its top instead of from the
    // first row. top stays 0 when there is no cache hit.
    if (FStates.contains(tsUseCache))
        node = CachedNodeAt(y, top);
    // Fast path: all rows have their stored heights and no children are laid out above their
    // parents. Only then can the subtree heights be trusted for skipping.
    if (!m_options.MiscOptions.contains(toVariableNodeHeight) && !childrenAbove(true)) {
        // Stored heights are final: the row is found by the subtree heights, skipping whole
        // subtrees (and, from a cache entry, the rows before the position) instead of
        // adding up the rows one by one.
        std::int64_t t = node ? top : 0;
        node = skipToPosition(node ? node : FRoot, t, y);
        // nodeTop is given in the same coordinates as y: OffsetY is added back only for a relative
        // lookup.
        nodeTop = node ? int(t) + (relative ? OffsetY() : 0) : 0;
        return node;
    }
    // Without a cache entry the walk starts at the first shown row, without initialising nodes and
    // without filtered rows.
    if (!node) {
        top = 0;
        node = GetFirstVisibleNoInit(nullptr, true, false);
    }
    // Adds the measured heights until the row that spans y is reached. Example: heights 18, 18 and
    // 30 with y = 40 give tops 0, 18 and 36, so the third row is found and nodeTop is 36.
    while (node) {
        const std::int64_t height = MeasureNodeHeight(node);
        if (y < top + height)
            break;
        top += int(height);
        node = GetNextVisibleNoInit(node, true);
    }
    // A position below the last row yields null and a nodeTop of 0.
    nodeTop = node ? top + (relative ? OffsetY() : 0) : 0;
    return node;
}

PLazyNode LazyTreeModel::GetNodeAt(int x, int y)
{
    int top = 0;
    // Shorthand for a lookup in client coordinates when the row's top is not needed.
    return GetNodeAt(x, y, true, top);
}

}  // namespace zfw
