// The selection kept by the node model: the selected nodes in address order, the range anchor,
// the level and sibling constraints, the bulk operations, focus.

#include "common/ScopeGuard.h"
#include "tree/core/LazyTrees.h"

#include <QCoreApplication>
#include <QThread>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace zfw {

namespace {

// Whole pointer values: a truncated comparison (low 32 bits) breaks the order on a 64-bit
// target, so that lookups miss entries and merges duplicate them.
std::uintptr_t key(PLazyNode p) { return reinterpret_cast<std::uintptr_t>(p); }
// Marks an entry by setting bit 0 of its address. This relies on real node addresses having bit 0
// clear. A marked entry sorts directly after its node and before any other node, so marking never
// breaks the address order of the array.
bool isMarked(PLazyNode p) { return (key(p) & 1u) != 0; }
// Flags an entry for removal without moving anything. PackArray drops flagged entries later in one
// pass, so removing many nodes costs a single compaction.
PLazyNode marked(PLazyNode p) { return reinterpret_cast<PLazyNode>(key(p) | 1u); }

// The tree's own class (a derived tree's, not the base's) without namespaces: a failure message
// names the class whose caller went wrong.
std::string className(const LazyTreeModel& tree)
{
    // Demangling needs the C++ ABI runtime. On a non-zero status or a null result, the mangled
    // name is used as it is.
    const char* mangled = typeid(tree).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, so the unique_ptr frees it with std::free on every
    // path.
    const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr,
                                                                           nullptr, &status),
                                                       std::free);
    const std::string name = status == 0 && plain ? plain.get() : mangled;
    // The search for "::" starts at the first '<' so namespaces inside template arguments stay.
    // For "zfw::Tree<zfw::X>" the '<' is at 9, the rfind finds 3, and "Tree<zfw::X>" is returned.
    // With no '<', find gives npos and the whole name is searched.
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

// Fires only when a handler is assigned.
void LazyTreeModel::DoAddToSelection(PLazyNode node)
{
    if (OnAddToSelection)
        OnAddToSelection(*this, node);
}

void LazyTreeModel::DoRemoveFromSelection(PLazyNode node)
{
    if (OnRemoveFromSelection)
        OnRemoveFromSelection(*this, node);
}

// Moves the unmarked entries of the first count slots to the front, keeping their order, and
// returns how many there are. For [A, B|1, C] it gives [A, C, C] and returns 2. The array is not
// shrunk. A return of -1 for an empty array or a non-positive count tells callers to leave their
// counts alone.
int LazyTreeModel::PackArray(TNodeArray& array, int count)
{
    if (array.empty() || count <= 0)
        return -1;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!isMarked(array[std::size_t(i)]))
            array[std::size_t(kept++)] = array[std::size_t(i)];
    }
    return kept;
}

void LazyTreeModel::PackSelection()
{
    // The vector is cut to the kept entries, so the stale copies PackArray leaves behind are
    // dropped.
    const int kept = PackArray(FSelection, int(FSelectionCount));
    if (kept >= 0) {
        FSelectionCount = std::uint32_t(kept);
        FSelection.resize(FSelectionCount);
    }
}

// Binary search for the first slot whose address is not below p, within [lowBound, highBound]. A
// negative bound means that end of the whole selection. For keys [10, 20, 30], p = 20 gives index
// 1 and true, while p = 25 gives index 2 and false. A marked entry never equals its own node, so a
// search for it misses.
bool LazyTreeModel::FindNodeInSelection(PLazyNode p, int& index, int lowBound, int highBound) const
{
    int high = highBound < 0 ? int(FSelectionCount) - 1 : highBound;
    int low = lowBound < 0 ? 0 : lowBound;
    bool found = false;
    while (high >= low) {
        const int mid = (low + high) / 2;
        const std::uintptr_t entry = key(FSelection[std::size_t(mid)]);
        if (entry < key(p)) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (entry == key(p)) {
                // On a match high drops below low, so the loop ends at once with index at the
                // match.
                low = mid;
                found = true;
            }
        }
    }
    index = low;
    return found;
}

bool LazyTreeModel::InternalAddToSelection(PLazyNode node, bool forceInsert)
{
    if (!node)
        lazyTreeAssert("Node must not be nil!");
    TNodeArray single{node};
    return InternalAddToSelection(single, 1, forceInsert);
}

// The caller's array is rewritten: rejected items are packed out, and the rest are sorted and
// deduplicated. Callers must not rely on its order afterwards.
bool LazyTreeModel::InternalAddToSelection(TNodeArray& newItems, int newLength, bool forceInsert)
{
    newLength = std::min<int>(newLength, int(newItems.size()));
    if (newLength <= 0)
        return false;
    const std::uint32_t oldCount = FSelectionCount;
    const TLTSelectionOptions sel = m_options.SelectionOptions;
    // Forced inserts skip every check (disabled, already selected, constraints). Each item is
    // flagged and merged as given.
    if (forceInsert) {
        for (int i = 0; i < newLength; ++i) {
            PLazyNode n = newItems[std::size_t(i)];
            n->States.include(vsSelected);
        }
    } else {
        // A level of -1 means none is set yet, so the first item fixes the level the constraint
        // compares against.
        if (sel.contains(toLevelSelectConstraint) && FLastSelectionLevel < 0)
            FLastSelectionLevel = int(GetNodeLevel(newItems[0]));
        // With no anchor, the first item becomes it, and its parent defines the allowed siblings.
        if (sel.contains(toSiblingSelectConstraint) && !FRangeAnchor)
            FRangeAnchor = newItems[0];
        for (int i = 0; i < newLength; ++i) {
            PLazyNode n = newItems[std::size_t(i)];
            const bool reject = n->has(vsSelected) || n->has(vsDisabled)
                                || (sel.contains(toLevelSelectConstraint)
                                    && int(GetNodeLevel(n)) != FLastSelectionLevel)
                                || (sel.contains(toSiblingSelectConstraint) && FRangeAnchor
                                    && n->Parent != FRangeAnchor->Parent);
            if (reject) {
                // Rejected items are marked in place rather than erased, so one PackArray call
                // removes them all.
                newItems[std::size_t(i)] = marked(n);
                continue;
            }
            n->States.include(vsSelected);
        }
        const int kept = PackArray(newItems, newLength);
        if (kept >= 0)
            newLength = kept;
    }
    if (newLength == 0)
        return false;
    // OnAddToSelection hears of the nodes once the array holds them all, in the caller's order:
    // a handler that throws (or looks at the selection) then meets a consistent array, where
    // firing it per item before the merge left flags set without their entries.
    const TNodeArray added(newItems.begin(), newItems.begin() + newLength);
    // The same node twice in one bulk (a caller's list) is taken once.
    std::sort(newItems.begin(), newItems.begin() + newLength,
              [](PLazyNode a, PLazyNode b) { return key(a) < key(b); });
    newLength = int(std::unique(newItems.begin(), newItems.begin() + newLength) - newItems.begin());
    // The vector grows to its final size before the merge, so the merge can write into the free
    // slots at the back.
    FSelection.resize(oldCount + std::uint32_t(newLength));
    // Merge from the back: the larger of the last old entry and the last item goes last.
    int i = newLength - 1;
    int k = int(oldCount) - 1;
    while (i >= 0) {
        if (k < 0) {
            // Every remaining item is smaller than every old entry, so they fill the front slots.
            std::copy(newItems.begin(), newItems.begin() + i + 1, FSelection.begin());
            break;
        }
        while (i >= 0 && key(FSelection[std::size_t(k)]) < key(newItems[std::size_t(i)])) {
            // The final slot of item i is behind the k + 1 old entries and the i smaller new
            // items.
            const int to = k + i + 1;
            FSelection[std::size_t(to)] = newItems[std::size_t(i)];
            --i;
        }
        if (i < 0)
            break;
        int d = 0;
        // Otherwise the old entries from d up to k are larger than item i. They move up by i + 1
        // slots to their final places. For old [10, 30] and new [20]: d = 1, 30 moves to slot 2,
        // then 20 lands in slot 1.
        FindNodeInSelection(newItems[std::size_t(i)], d, 0, k);
        std::move_backward(FSelection.begin() + d, FSelection.begin() + k + 1,
                           FSelection.begin() + k + 1 + i + 1);
        k = d - 1;
    }
    FSelectionCount = oldCount + std::uint32_t(newLength);
    if (FSelection.size() != FSelectionCount)
        lazyTreeAssert("Child count mismatch after a bulk insert.");
    // The handlers hear of the added nodes in the caller's order, not the sorted one.
    for (PLazyNode n : added)
        DoAddToSelection(n);
    return true;
}

void LazyTreeModel::AddToSelection(PLazyNode node)
{
    if (FSelectionLocked)
        return;
    if (!node)
        lazyTreeAssert("Node must not be nil!");
    if (!InternalAddToSelection(node, false))
        return;
    // A count of 1 means the node just added is the only selected one, so it also takes the focus.
    if (FSelectionCount == 1)
        SetFocusedNode(node);
    InvalidateNode(node);
    Change(node);
}

void LazyTreeModel::AddNodesToSelection(TNodeArray& newItems, int newLength, bool forceInsert)
{
    if (FSelectionLocked)
        return;
    if (!InternalAddToSelection(newItems, newLength, forceInsert))
        return;
    // The test uses the length the caller asked for. After the call the array is packed, so its
    // slot 0 holds the added node.
    if (newLength == 1) {
        InvalidateNode(newItems[0]);
        Change(newItems[0]);
    } else {
        Invalidate();
        Change(nullptr);
    }
}

// Only marks the entry, leaving FSelectionCount unchanged. Callers must run PackSelection (or
// PackArray) before the array is searched or merged again. Because a marked entry no longer
// matches, a second call for the same node finds nothing and returns.
void LazyTreeModel::InternalRemoveFromSelection(PLazyNode node)
{
    int index = 0;
    if (!FindNodeInSelection(node, index, -1, -1))
        return;
    node->States.exclude(vsSelected);
    FSelection[std::size_t(index)] = marked(node);
    if (FLastSelected == node)
        FLastSelected = nullptr;
    DoRemoveFromSelection(node);
    // The change is only recorded; the caller's bracket, or the caller itself, delivers it.
    FLastChangedNode = node;
    if (!FStates.contains(tsChangePending))
        DoStateChange({tsChangePending});
}

void LazyTreeModel::RemoveFromSelection(PLazyNode node)
{
    if (FSelectionLocked)
        return;
    if (!node)
        lazyTreeAssert("Node must not be nil!");
    // Checked only when a QCoreApplication exists. Without one there is no UI thread to compare
    // with.
    if (auto* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        lazyTreeAssert(
            (className(*this) + ".RemoveFromSelection() must only be called from UI thread.")
                .c_str());
    // An unselected node leaves the selection and the events alone.
    if (!node->has(vsSelected))
        return;
    node->States.exclude(vsSelected);
    int index = 0;
    if (FindNodeInSelection(node, index, -1, -1)) {
        FSelection.erase(FSelection.begin() + index);
        // The guard keeps the unsigned count from wrapping if the array and the count disagree.
        if (FSelectionCount > 0)
            --FSelectionCount;
        FSelection.resize(FSelectionCount);
    }
    if (FLastSelected == node)
        FLastSelected = nullptr;
    // An empty selection takes the anchor back to the focused node and clears the level
    // constraint.
    if (FSelectionCount == 0)
        ResetRangeAnchor();
    if (FSelectionCount <= 1)
        UpdateNextNodeToSelect(node);
    DoRemoveFromSelection(node);
    Change(node);
}

void LazyTreeModel::InternalClearSelection()
{
    // Inside an update bracket, entries marked by InternalRemoveFromSelection may still be
    // waiting, so the array is packed first. The loop below also skips any that remain.
    if (FUpdateCount > 0)
        PackSelection();
    while (FSelectionCount > 0) {
        --FSelectionCount;
        PLazyNode n = FSelection[FSelectionCount];
        if (isMarked(n))
            continue;
        n->States.exclude(vsSelected);
        DoRemoveFromSelection(n);
    }
    FLastSelected = nullptr;
    ResetRangeAnchor();
    FSelection.clear();
    // Drops the tsClearPending state once the selection is empty.
    DoStateChange({}, {tsClearPending});
}

void LazyTreeModel::InvalidateAndClearSelection(bool doChange)
{
    // A locked or empty selection, or a tree being destroyed, is left as it is.
    if (FSelectionLocked || FSelectionCount == 0 || isDestroying())
        return;
    // The rows of the selected nodes are repainted; painting tells apart what it needs.
    if (FUpdateCount == 0)
        Invalidate();
    InternalClearSelection();
    if (doChange)
        Change(nullptr);
}

void LazyTreeModel::AddToTempNodeCache(PLazyNode node)
{
    // The cache grows to 100 slots first, then by a tenth each time (100, 110, 121).
    // FTempNodeCount, not the vector size, tells how many slots are in use.
    if (FTempNodeCount == FTempNodeCache.size()) {
        const std::size_t size = FTempNodeCache.size();
        FTempNodeCache.resize(size < 100 ? 100 : size + size / 10);
    }
    FTempNodeCache[FTempNodeCount++] = node;
}

void LazyTreeModel::ClearTempCache()
{
    FTempNodeCache.clear();
    FTempNodeCount = 0;
}

void LazyTreeModel::ResetRangeAnchor()
{
    FRangeAnchor = FFocusedNode;
    FLastSelectionLevel = -1;
}

// A positive result means node2 lies deeper. Levels 1 and 3 give 2.
int LazyTreeModel::CountLevelDifference(PLazyNode node1, PLazyNode node2) const
{
    if (!node1 || !node2)
        lazyTreeAssert("Both nodes must be Assigned.");
    return int(GetNodeLevel(node2)) - int(GetNodeLevel(node1));
}

// Picks the node to select after this one goes: next sibling, then previous sibling, then the
// parent (below top level), then the first child. This only happens when toAlwaysSelectNode is
// set.
void LazyTreeModel::UpdateNextNodeToSelect(PLazyNode node)
{
    if (!m_options.SelectionOptions.contains(toAlwaysSelectNode))
        return;
    if (node->NextSibling)
        FNextNodeToSelect = node->NextSibling;
    else if (node->PrevSibling)
        FNextNodeToSelect = node->PrevSibling;
    else if (GetNodeLevel(node) > 0)
        FNextNodeToSelect = node->Parent;
    else
        FNextNodeToSelect = node->FirstChild;
}

void LazyTreeModel::SelectNodes(PLazyNode startNode, PLazyNode endNode, bool addOnly)
{
    if (!endNode)
        lazyTreeAssert("EndNode must not be nil!");
    if (FSelectionLocked)
        return;
    ClearTempCache();
    // An invisible or missing start falls back to the visible node before it, or to the first
    // visible node.
    if (!startNode || !GetFullyVisible(startNode)) {
        PLazyNode previous = startNode ? GetPreviousVisible(startNode, true) : nullptr;
        startNode = previous ? previous : GetFirstVisible(nullptr, true);
    }
    if (!startNode)
        return;
    PLazyNode first = startNode;
    PLazyNode last = endNode;
    if (ComparePositions(first, last, true) > 0)
        std::swap(first, last);
    // The anchor is saved because clearing the selection resets it. It is restored only if the
    // range selected it again.
    PLazyNode anchor = FRangeAnchor;
    if (!addOnly)
        InternalClearSelection();
    // Both ends are included. An end that the visible walk never meets lets the walk run to the
    // last visible node.
    for (PLazyNode run = first; run; run = GetNextVisible(run, true)) {
        AddToTempNodeCache(run);
        if (run == last)
            break;
    }
    AddNodesToSelection(FTempNodeCache, int(FTempNodeCount), false);
    ClearTempCache();
    if (anchor && anchor->has(vsSelected))
        FRangeAnchor = anchor;
}

void LazyTreeModel::ToggleSelection(PLazyNode startNode, PLazyNode endNode)
{
    if (FSelectionLocked)
        return;
    if (!endNode)
        lazyTreeAssert("EndNode must not be nil!");
    // A missing start means the first top-level node. start == end toggles nothing.
    if (!startNode)
        startNode = FRoot->FirstChild;
    else if (!GetFullyVisible(startNode))
        startNode = GetPreviousVisible(startNode, true);
    if (!startNode || startNode == endNode)
        return;
    ClearTempCache();
    PLazyNode from = startNode;
    PLazyNode to = endNode;
    if (ComparePositions(from, to, true) > 0)
        std::swap(from, to);
    const auto toggle = [this](PLazyNode n) {
        if (n->has(vsSelected))
            InternalRemoveFromSelection(n);
        else
            AddToTempNodeCache(n);
    };
    PLazyNode anchor = FRangeAnchor;
    // The interior nodes are always toggled. An end node is toggled only when it lies beyond the
    // anchor, so the anchor's own side keeps its state.
    if (anchor && ComparePositions(from, anchor, true) < 0)
        toggle(from);
    for (PLazyNode run = GetNextVisible(from, true); run && run != to;
         run = GetNextVisible(run, true))
        toggle(run);
    if (anchor && ComparePositions(to, anchor, true) > 0)
        toggle(to);
    // Removals are packed out before the bulk add, so the merge works on an array without marked
    // entries.
    PackSelection();
    // The anchor is selected again if it ended up unselected.
    if (anchor && !anchor->has(vsSelected))
        AddToTempNodeCache(anchor);
    if (FTempNodeCount > 0)
        AddNodesToSelection(FTempNodeCache, int(FTempNodeCount), false);
    ClearTempCache();
    if (FUpdateCount == 0 && FStates.contains(tsChangePending))
        Change(FLastChangedNode);
}

void LazyTreeModel::UnselectNodes(PLazyNode startNode, PLazyNode endNode)
{
    if (FSelectionLocked)
        return;
    if (!endNode)
        lazyTreeAssert("EndNode must not be nil!");
    if (!startNode) {
        // Unlike ToggleSelection, an invisible start with no visible predecessor falls back to the
        // first top-level node instead of returning.
        startNode = FRoot->FirstChild;
    } else if (!GetFullyVisible(startNode)) {
        PLazyNode previous = GetPreviousVisible(startNode, true);
        startNode = previous ? previous : FRoot->FirstChild;
    }
    if (!startNode)
        return;
    PLazyNode from = startNode;
    PLazyNode to = endNode;
    if (ComparePositions(from, to, true) > 0)
        std::swap(from, to);
    for (PLazyNode run = from; run; run = GetNextVisible(run, true)) {
        if (run->has(vsSelected))
            InternalRemoveFromSelection(run);
        if (run == to)
            break;
    }
    PackSelection();
    // Outside a bracket the removals are told at once.
    if (FUpdateCount == 0 && FStates.contains(tsChangePending))
        Change(FLastChangedNode);
}

void LazyTreeModel::SelectAll(bool visibleOnly)
{
    if (!m_options.SelectionOptions.contains(toMultiSelect) || FSelectionLocked)
        return;
    ClearTempCache();
    // Only nodes not yet selected are collected. The single bulk add still applies the level,
    // sibling and disabled checks.
    PLazyNode run = visibleOnly ? GetFirstVisible(nullptr, true, false) : GetFirst();
    while (run) {
        if (!run->has(vsSelected))
            AddToTempNodeCache(run);
        run = visibleOnly ? GetNextVisible(run, false) : GetNext(run);
    }
    if (FTempNodeCount > 0)
        AddNodesToSelection(FTempNodeCache, int(FTempNodeCount), false);
    ClearTempCache();
    Invalidate();
}

void LazyTreeModel::InvertSelection(bool visibleOnly)
{
    if (!m_options.SelectionOptions.contains(toMultiSelect) || FSelectionLocked)
        return;
    ClearTempCache();
    // The walk uses the NoInit variants, so inverting does not initialise nodes.
    for (PLazyNode run = FRoot->FirstChild; run;
         run = visibleOnly ? GetNextVisibleNoInit(run, false) : GetNextNoInit(run, false)) {
        if (run->has(vsSelected))
            InternalRemoveFromSelection(run);
        else
            AddToTempNodeCache(run);
    }
    bool changed = false;
    const int kept = PackArray(FSelection, int(FSelectionCount));
    // changed is set whenever the selection was not empty before packing, even if nothing was
    // marked.
    if (kept >= 0) {
        FSelectionCount = std::uint32_t(kept);
        FSelection.resize(FSelectionCount);
        changed = true;
    }
    if (FTempNodeCount > 0) {
        // Adding reports its own change when it added anything.
        const std::uint32_t before = FSelectionCount;
        AddNodesToSelection(FTempNodeCache, int(FTempNodeCount), false);
        // A bulk add that grew the selection has already called Change, so no second one is sent.
        if (FSelectionCount != before)
            changed = false;
    }
    ClearTempCache();
    Invalidate();
    if (changed)
        Change(nullptr);
    if (FSelectionCount == 0)
        FNextNodeToSelect = nullptr;
}

void LazyTreeModel::SetSelected(PLazyNode node, bool value)
{
    // Null, the root, a locked selection, or a node already in the asked state are ignored.
    if (FSelectionLocked || !node || node == FRoot || node->has(vsSelected) == value)
        return;
    const bool multi = m_options.SelectionOptions.contains(toMultiSelect);
    if (value) {
        // With single selection, the previous selection is cleared first and the focus follows the
        // node. The first node of an empty selection becomes the anchor.
        if (FSelectionCount == 0)
            FRangeAnchor = node;
        else if (!multi)
            ClearSelection();
        AddToSelection(node);
        if (!multi)
            SetFocusedNode(node);
        ensureFocusedColumnShown();
        if (!FRangeAnchor)
            FRangeAnchor = node;
    } else {
        RemoveFromSelection(node);
        // Emptying the selection resets the anchor to the focused node.
        if (FSelectionCount == 0)
            ResetRangeAnchor();
    }
    InvalidateNode(node);
}

void LazyTreeModel::HandleClickSelection(PLazyNode lastFocused, PLazyNode newNode, bool shift,
                                         bool ctrl, bool dragPending)
{
    if (!newNode)
        return;
    if (ctrl) {
        if (shift) {
            SelectNodes(FRangeAnchor, newNode, true);
        } else {
            // Under the sibling constraint the anchor stays, because its parent defines which
            // nodes may join.
            if (!m_options.SelectionOptions.contains(toSiblingSelectConstraint))
                FRangeAnchor = newNode;
            if (dragPending) {
                // The toggle waits for the button-up.
                DoStateChange({tsToggleFocusedSelection});
            } else if (newNode->has(vsSelected)) {
                RemoveFromSelection(newNode);
            } else {
                AddToSelection(newNode);
            }
        }
        Invalidate();
    } else if (shift) {
        // Shift without an anchor ranges from the first top-level node and replaces the selection.
        if (!FRangeAnchor)
            FRangeAnchor = FRoot->FirstChild;
        SelectNodes(FRangeAnchor, newNode, false);
        Invalidate();
    } else {
        // A plain click adds the node without clearing the others here, and makes it the anchor.
        if (!newNode->has(vsSelected)) {
            AddToSelection(newNode);
            InvalidateNode(newNode);
        }
        FRangeAnchor = newNode;
    }
}

void LazyTreeModel::SetFocusedNode(PLazyNode node)
{
    // The root cannot hold the focus; it is treated as no node. Focusing the same node again fires
    // no event.
    if (node == FRoot)
        node = nullptr;
    if (node == FFocusedNode)
        return;
    FFocusedNode = node;
    DoFocusChanged(node, focusedColumnIndex());
}

}  // namespace zfw
