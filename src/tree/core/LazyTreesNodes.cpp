// Node blocks, the hidden root, the subtree counters, lazy initialisation, the update and
// synchronisation brackets, change notices and long operations.

#include "common/ScopeGuard.h"
#include "tree/core/LazyTrees.h"
#include "tree/core/LazyTreesCache.h"
#include "tree/core/LazyTreesClassName.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

namespace zfw {

// Every assertion is an exception, so the code after a failed lazyTreeAssert call never runs.
void lazyTreeAssert(const char* message) { throw ELazyTreeAssertion(message); }

namespace {

// The root block carries the owning model right behind its record, so that TreeFromNode needs
// no process-wide registry.
LazyTreeModel*& rootOwner(PLazyNode root)
{
    // The slot sits where a node's user data would start. The root block is sized with one extra
    // pointer for it, and the root has no user data of its own.
    return *reinterpret_cast<LazyTreeModel**>(root->dataArea());
}

}  // namespace

LazyTreeModel::LazyTreeModel() : m_cache(std::make_unique<TTreeCacheState>(*this))
{
    // Builds the hidden root at once, so FRoot is never null during the model's lifetime.
    InitRootNode();
}

LazyTreeModel::~LazyTreeModel()
{
    // Set first so that BeginUpdate, EndUpdate and DoStateChange fire no events to an owner during
    // teardown.
    m_destroying = true;
    // The worker must be done with the nodes before they are freed.
    SetTreeWorker(nullptr);
    try {
        Clear();
    } catch (...) {
        // A free handler failed; the blocks still linked are released without further events
        // (a destructor must not throw).
        for (PLazyNode c = FRoot->FirstChild; c;) {
            // The next sibling is read before the block is freed.
            PLazyNode next = c->NextSibling;
            freeDetached(c);
            c = next;
        }
    }
    std::free(FRoot);
}

std::size_t LazyTreeModel::nodeBlockSize() const
{
    // An FNodeDataSize of -1 means the size has not been asked for yet; it counts as 0 here.
    // Internal data follows the user data.
    return sizeof(TLazyNode) + std::size_t(std::max(0, FNodeDataSize)) + FTotalInternalDataSize;
}

void LazyTreeModel::InitRootNode(std::size_t oldSize)
{
    // The root holds a pointer slot in place of user data, plus the same internal data area that
    // node blocks have.
    const std::size_t size = sizeof(TLazyNode) + sizeof(void*) + FTotalInternalDataSize;
    if (!FRoot) {
        FRoot = static_cast<PLazyNode>(std::calloc(1, size));
        if (!FRoot)
            throw std::bad_alloc();
        // calloc has zeroed the block and placement new constructs the record in it. The fields
        // are then set below.
        new (FRoot) TLazyNode();
    } else {
        // Only while the tree has no nodes, so no other thread looks at the root. Its lock-free
        // atomic state word moves with its bytes like the plain fields.
        auto* grown = static_cast<PLazyNode>(std::realloc(static_cast<void*>(FRoot), size));
        if (!grown)
            throw std::bad_alloc();
        FRoot = grown;
        // Only the bytes added by growth are zeroed. The old ones keep their contents, including
        // the owner slot, which is rewritten below anyway.
        if (size > oldSize)
            std::memset(reinterpret_cast<char*>(FRoot) + oldSize, 0, size - oldSize);
    }
    FRoot->Parent = nullptr;
    // The root is its own previous and next sibling. checkConsistency relies on PrevSibling ==
    // FRoot to recognise it.
    FRoot->PrevSibling = FRoot;
    FRoot->NextSibling = FRoot;
    FRoot->States = {vsInitialized, vsExpanded, vsHasChildren, vsVisible};
    FRoot->TotalCount = 1;
    FRoot->NodeHeight = static_cast<std::uint16_t>(FDefaultNodeHeight);
    // The tree starts out with only the root's own row in its total height.
    FRoot->TotalHeight = std::uint32_t(FDefaultNodeHeight);
    FRoot->Align = 50;
    rootOwner(FRoot) = this;
}

PLazyNode LazyTreeModel::MakeNewNode()
{
    // The owner is asked for the user data size once, when the first node is made. A negative
    // answer counts as 0.
    if (FNodeDataSize == -1)
        FNodeDataSize = std::max(0, DoGetNodeDataSize());
    // The block comes back zero-filled, so user and internal data start out cleared.
    void* block = std::calloc(1, nodeBlockSize());
    if (!block)
        throw std::bad_alloc();
    auto* node = new (block) TLazyNode();
    node->NodeHeight = static_cast<std::uint16_t>(FDefaultNodeHeight);
    node->TotalHeight = std::uint32_t(FDefaultNodeHeight);
    // A new node is visible, uninitialised and unlinked. Linking it and its counters are up to the
    // caller.
    node->States = {vsVisible};
    return node;
}

namespace {

using CountedUserData = std::shared_ptr<void>;

CountedUserData*& countedUserData(PLazyNode node)
{
    // When vsReleaseCallOnUserDataRequired is set, the first pointer slot of the user data holds a
    // heap-allocated shared_ptr that the node owns.
    return *static_cast<CountedUserData**>(node->dataArea());
}

}  // namespace

void LazyTreeModel::FreeNodeBlock(PLazyNode node)
{
    // Releases the node's counted reference before the block itself is freed.
    if (node->has(vsReleaseCallOnUserDataRequired))
        delete countedUserData(node);
    std::free(node);
}

void LazyTreeModel::SetNodeDataSize(int size)
{
    // Values below -1 collapse to -1, meaning that the owner will be asked when the first node is
    // made.
    if (size < -1)
        size = -1;
    if (size == FNodeDataSize)
        return;
    // Existing blocks were made for the old size; growing it would let callers write past them.
    if (!IsEmpty())
        lazyTreeAssert("NodeDataSize cannot change while the tree has nodes.");
    FNodeDataSize = size;
}

void LazyTreeModel::SetDefaultNodeHeight(int height)
{
    // A non-positive height falls back to 18. The upper cap of 0xFFFF is needed because NodeHeight
    // is 16-bit.
    if (height <= 0)
        height = 18;
    height = std::min(height, 0xFFFF);
    if (height == FDefaultNodeHeight && height == FRoot->NodeHeight)
        return;
    InterruptValidation();
    FDefaultNodeHeight = height;
    // The root's own share of the total height follows the default height.
    const std::int64_t delta = height - std::int64_t(FRoot->NodeHeight);
    FRoot->NodeHeight = static_cast<std::uint16_t>(height);
    FRoot->TotalHeight = std::uint32_t(std::int64_t(FRoot->TotalHeight) + delta);
    InvalidateCache();
    // Invalidating alone left a tree of more than 2000 rows without its position cache until
    // some other change happened to schedule the rebuild; every lookup walked from the top.
    if (FUpdateCount == 0)
        ScheduleCacheValidation();
}

std::size_t LazyTreeModel::AllocateInternalData(std::size_t size)
{
    if (!IsEmpty())
        lazyTreeAssert("Internal data allocation must be done before any node is created.");
    const std::size_t offset = FTotalInternalDataSize;
    const std::size_t oldRoot = sizeof(TLazyNode) + sizeof(void*) + FTotalInternalDataSize;
    // The size is rounded up to a multiple of 4, so a request for 5 reserves 8. The offset
    // returned is where this piece starts inside the internal area.
    FTotalInternalDataSize += (size + 3) & ~std::size_t(3);
    // The old root size is passed so that only the added bytes are zeroed.
    InitRootNode(oldRoot);
    return offset;
}

void* LazyTreeModel::GetNodeData(PLazyNode node)
{
    // Asserts on an unset or zero data size even before the node is checked.
    if (FNodeDataSize <= 0)
        lazyTreeAssert("NodeDataSize not initialized.");
    // The root carries the owner pointer rather than user data, so it reports none.
    if (!node || node == FRoot)
        return nullptr;
    return node->GetData();
}

void LazyTreeModel::SetNodeData(PLazyNode node, void* userData)
{
    if (!node || node == FRoot)
        return;
    // The data area must hold at least a pointer for either form of SetNodeData.
    if (FNodeDataSize < int(sizeof(void*)))
        lazyTreeNoRoomForUserData(*this);
    // A counted reference stored before is let go, not later freed as if it were this value.
    if (node->has(vsReleaseCallOnUserDataRequired)) {
        delete countedUserData(node);
        node->States.exclude(vsReleaseCallOnUserDataRequired);
    }
    // memcpy stores the pointer's bytes without assuming the data area is aligned for a pointer.
    std::memcpy(node->GetData(), &userData, sizeof(void*));
}

void LazyTreeModel::SetNodeData(PLazyNode node, std::shared_ptr<void> userData)
{
    if (!node || node == FRoot)
        return;
    if (FNodeDataSize < int(sizeof(void*)))
        lazyTreeNoRoomForUserData(*this);
    // The holder is made before anything is released. If allocation throws, the node keeps its
    // previous data.
    auto* holder = new CountedUserData(std::move(userData));
    node->GetData();
    if (node->has(vsReleaseCallOnUserDataRequired))
        delete countedUserData(node);
    // The new holder replaces the previous one in the slot, and the flag makes FreeNodeBlock and
    // later setters release it.
    countedUserData(node) = holder;
    node->States.include(vsReleaseCallOnUserDataRequired);
}

void TLazyNode::SetData(void* userData)
{
    // Reaches the model through the root's owner slot, so a node must be linked into a tree.
    LazyTreeModel::TreeFromNode(this)->SetNodeData(this, userData);
}

void TLazyNode::SetData(std::shared_ptr<void> userData)
{
    LazyTreeModel::TreeFromNode(this)->SetNodeData(this, std::move(userData));
}

std::uint32_t LazyTreeModel::GetNodeLevel(PLazyNode node) const
{
    std::uint32_t level = 0;
    if (!node || node->isRoot())
        return 0;
    // Counts the ancestors below the root. A top-level node is level 0 and its child is level 1.
    for (PLazyNode p = node->Parent; p && !p->isRoot(); p = p->Parent)
        ++level;
    return level;
}

LazyTreeModel* LazyTreeModel::TreeFromNode(PLazyNode node)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    // Climbs to the root. A chain that ends in a null parent before reaching a root means the node
    // is detached, which asserts.
    while (!node->isRoot()) {
        node = node->Parent;
        if (!node)
            lazyTreeAssert("Node is not linked into a tree.");
    }
    return rootOwner(node);
}

// Counters

std::uint32_t LazyTreeModel::ownRowHeight(PLazyNode node) const
{
    // A row hidden by filtering adds nothing to its subtree height.
    return GetEffectivelyFiltered(node) ? 0u : node->NodeHeight;
}

void LazyTreeModel::AdjustTotalCount(PLazyNode node, std::int64_t value, bool relative)
{
    // relative adds value. Otherwise value is the new total and the difference is applied; for
    // example, a count of 5 set to 3 gives -2.
    const std::int64_t delta = relative ? value : value - std::int64_t(node->TotalCount);
    if (delta == 0)
        return;
    // The difference is applied to the node and to every ancestor up to the root, so each
    // TotalCount stays 1 plus the sum of its children's.
    for (PLazyNode run = node; run; run = run->isRoot() ? nullptr : run->Parent)
        run->TotalCount = std::uint32_t(std::int64_t(run->TotalCount) + delta);
}

void LazyTreeModel::AdjustTotalHeight(PLazyNode node, std::int64_t value, bool relative)
{
    const std::int64_t delta = relative ? value : value - std::int64_t(node->TotalHeight);
    if (delta == 0)
        return;
    for (PLazyNode run = node;;) {
        // A parent's total includes a child only if the child is visible and the parent is
        // expanded. The climb stops at the first node whose change does not reach its parent.
        run->TotalHeight = std::uint32_t(std::int64_t(run->TotalHeight) + delta);
        if (!run->has(vsVisible) || run->isRoot() || !run->Parent || !run->Parent->has(vsExpanded))
            break;
        run = run->Parent;
    }
    // Called on every real change, so that the vertical range follows the new heights.
    UpdateVerticalRange();
}

std::uint32_t LazyTreeModel::CountVisibleChildren(PLazyNode node) const
{
    // A collapsed node shows none of its descendants.
    if (!node->has(vsExpanded))
        return 0;
    std::uint32_t count = 0;
    for (PLazyNode c = node->FirstChild; c; c = c->NextSibling) {
        if (!c->has(vsVisible))
            continue;
        // A filtered child adds no row of its own, but its shown descendants still count. Example:
        // an expanded child with 2 shown children gives 3; the same child filtered gives 2.
        count += CountVisibleChildren(c) + (GetEffectivelyFiltered(c) ? 0u : 1u);
    }
    return count;
}

void LazyTreeModel::DetermineAllChildrenHidden(PLazyNode node)
{
    if (!node)
        return;
    bool hidden;
    // With children present, the flag is set only if none of them is effectively visible.
    if (node->ChildCount > 0) {
        hidden = true;
        for (PLazyNode c = node->FirstChild; c && hidden; c = c->NextSibling)
            hidden = !GetEffectivelyVisible(c);
    } else {
        // A childless node counts as having hidden children unless children are still to be asked
        // for.
        hidden = !node->has(vsHasChildren);
    }
    if (hidden)
        node->States.include(vsAllChildrenHidden);
    else
        node->States.exclude(vsAllChildrenHidden);
}

void LazyTreeModel::UpdateAllChildrenHidden()
{
    // Uses the NoInit walk, so recomputing the flags never calls the owner's initialisation.
    for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n))
        DetermineAllChildrenHidden(n);
}

bool LazyTreeModel::GetEffectivelyFiltered(PLazyNode node) const
{
    return node && node->has(vsFiltered) && !m_options.PaintOptions.contains(toShowFilteredNodes);
}

bool LazyTreeModel::GetEffectivelyVisible(PLazyNode node) const
{
    return node && node->has(vsVisible) && !GetEffectivelyFiltered(node);
}

// A null node means the root. An uninitialised node is initialised first, so that the owner's
// decision on visibility counts.
bool LazyTreeModel::IsVisible(PLazyNode node)
{
    if (!node)
        node = FRoot;
    if (node != FRoot && !node->has(vsInitialized))
        InitNode(node);
    return node->has(vsVisible);
}

bool LazyTreeModel::GetFullyVisible(PLazyNode node) const
{
    if (!node)
        lazyTreeAssert("Invalid parameter.");
    if (node == FRoot)
        return true;
    if (!node->has(vsVisible))
        return false;
    // A node that is not (yet) linked below the root is not shown.
    for (PLazyNode p = node->Parent; p != FRoot; p = p->Parent) {
        if (!p || !p->has(vsExpanded) || !p->has(vsVisible))
            return false;
    }
    return true;
}

// Initialisation

void LazyTreeModel::InitNode(PLazyNode node)
{
    node->States.include(vsInitializing);
    // The guard clears vsInitializing even when the owner's handler throws.
    ScopeGuard initialised([node] { node->States.exclude(vsInitializing); });

    TLazyNodeInitStates initStates;
    if (node->has(vsInitialized))
        initStates.include(ivsReInit);
    // Set before the handler runs, so that calls from the handler that check vsInitialized do not
    // start InitNode over again.
    node->States.include(vsInitialized);
    // Top-level nodes are reported with a null parent.
    DoInitNode(node->Parent == FRoot ? nullptr : node->Parent, node, initStates);

    // The flags the handler returns are only added here. Leaving one out on reinitialisation does
    // not clear vsDisabled, vsMultiline or vsSelected.
    if (initStates.contains(ivsDisabled))
        node->States.include(vsDisabled);
    if (initStates.contains(ivsHasChildren)) {
        node->States.include(vsHasChildren);
        // A leaf carries the hidden-children flag once the rule has run over it; kept, it hid
        // the expand button (with toAutoHideButtons) of a node whose children are yet to come.
        if (node->ChildCount == 0)
            node->States.exclude(vsAllChildrenHidden);
    }
    // Selecting through InternalAddToSelection keeps the selection list and count in step with the
    // flag.
    if (initStates.contains(ivsSelected) && !node->has(vsSelected))
        InternalAddToSelection(node);
    if (initStates.contains(ivsMultiline))
        node->States.include(vsMultiline);
    if (initStates.contains(ivsFiltered)) {
        // On reinitialisation a node already filtered has had its height removed before, so it is
        // not removed a second time.
        const bool wasFiltered = initStates.contains(ivsReInit) && node->has(vsFiltered);
        if (!wasFiltered && !m_options.PaintOptions.contains(toShowFilteredNodes)) {
            // The row disappears: the background walk of the rows must not see it half done,
            // and the cache it built is out of date afterwards.
            InterruptValidation();
            // Read before vsFiltered is set, because afterwards the node would no longer count as
            // shown.
            const bool counted = GetFullyVisible(node) && !GetEffectivelyFiltered(node);
            node->States.include(vsFiltered);
            AdjustTotalHeight(node, -std::int64_t(node->NodeHeight), true);
            if (counted)
                --FVisibleCount;
            if (node->Parent != FRoot) {
                if (FUpdateCount > 0)
                    DoStateChange({tsUpdateHiddenChildrenNeeded});
                else
                    DetermineAllChildrenHidden(node->Parent);
            }
            InvalidateCache();
            if (FUpdateCount == 0) {
                ScheduleCacheValidation();
                UpdateScrollBars(true);
            }
        }
        // The flag is stored even when filtered rows are shown or the node was filtered already;
        // only the counters depend on those cases.
        node->States.include(vsFiltered);
    }

    // An expansion the owner asks for goes through ToggleNode and its events. A node that is
    // expanded but not asked to be only has its children fetched.
    if (node->has(vsExpanded) != initStates.contains(ivsExpanded)) {
        if (initStates.contains(ivsExpanded))
            ToggleNode(node);
        else if (node->has(vsHasChildren))
            InitChildren(node);
    }
}

void LazyTreeModel::InitChildren(PLazyNode node)
{
    if (!node || node == FRoot || !node->has(vsHasChildren))
        return;
    // The owner's handler starts from the current child count and may change it.
    std::uint32_t count = node->ChildCount;
    if (!DoInitChildren(node, count))
        return;
    // Asking for the children on demand is not a change by the user: a read-only tree still
    // gets them (otherwise its lazy nodes could never show any children).
    const bool readOnly = m_options.MiscOptions.contains(toReadOnly);
    m_options.MiscOptions.exclude(toReadOnly);
    ScopeGuard restore([&] {
        if (readOnly)
            m_options.MiscOptions.include(toReadOnly);
    });
    // A count of 0 clears vsHasChildren, so the node loses its expand button.
    SetChildCount(node, count);
    if (count == 0)
        node->States.exclude(vsHasChildren);
}

void LazyTreeModel::ValidateNode(PLazyNode node, bool recursive)
{
    // A null node means the root. The root is never initialised itself, but its children are
    // validated when recursive.
    if (!node)
        node = FRoot;
    if (node != FRoot && !node->has(vsInitialized))
        InitNode(node);
    if (recursive) {
        if (node->has(vsHasChildren) && node->ChildCount == 0)
            InitChildren(node);
        for (PLazyNode c = node->FirstChild; c; c = c->NextSibling)
            ValidateNode(c, true);
    }
}

void LazyTreeModel::ValidateChildren(PLazyNode node, bool recursive)
{
    if (!node)
        node = FRoot;
    if (node->has(vsHasChildren) && node->ChildCount == 0)
        InitChildren(node);
    for (PLazyNode c = node->FirstChild; c; c = c->NextSibling)
        ValidateNode(c, recursive);
}

// levels counts down by one per generation. A value of 1 initialises the node and its direct
// children but does not fetch the grandchildren.
void LazyTreeModel::InitRecursive(PLazyNode node, std::uint32_t levels, bool visibleOnly)
{
    if (!node)
        node = FRoot;
    if (node != FRoot && !node->has(vsInitialized))
        InitNode(node);
    if (levels == 0)
        return;
    // With visibleOnly, the walk does not descend below collapsed nodes; the root always counts as
    // expanded.
    if (visibleOnly && node != FRoot && !node->has(vsExpanded))
        return;
    if (node->has(vsHasChildren) && node->ChildCount == 0)
        InitChildren(node);
    for (PLazyNode c = node->FirstChild; c; c = c->NextSibling)
        InitRecursive(c, levels - 1, visibleOnly);
}

void LazyTreeModel::ReinitNode(PLazyNode node, bool recursive)
{
    if (node && node != FRoot) {
        // Clears vsHeightMeasured so that the row is measured again. Only a node that was
        // initialised before is reinitialised.
        node->States.exclude(
            TLazyNodeStates{vsChecking, vsCutOrCopy, vsDeleting, vsHeightMeasured});
        if (node->has(vsInitialized))
            InitNode(node);
    }
    if (recursive)
        ReinitChildren(node, true);
}

void LazyTreeModel::ReinitChildren(PLazyNode node, bool recursive)
{
    // A null node means the root, which is also what ReinitNode hands over for a null or root
    // node.
    if (!node)
        node = FRoot;
    InitChildren(node);
    for (PLazyNode c = node->FirstChild; c; c = c->NextSibling)
        ReinitNode(c, recursive);
}

void LazyTreeModel::ResetNode(PLazyNode node)
{
    CancelEditNode();
    // Resetting the root or null empties the whole tree.
    if (!node || node == FRoot) {
        Clear();
        return;
    }
    DoResetNode(node);
    DeleteChildren(node, false);
    // Collapsing changes the shown rows, which the background walk reads.
    InterruptValidation();
    // A collapsed node keeps only its own row in its total height.
    if (node->has(vsExpanded)) {
        if (GetFullyVisible(node))
            FVisibleCount -= CountVisibleChildren(node);
        node->States.exclude(vsExpanded);
        // The absolute form sets the total height to the node's own row, 0 when it is filtered
        // out.
        AdjustTotalHeight(node, ownRowHeight(node), false);
    }
    // The node goes back to uninitialised with no known children, so the next access asks the
    // owner again.
    node->States.exclude(TLazyNodeStates{vsInitialized, vsChecking, vsCutOrCopy, vsDeleting,
                                         vsExpanded, vsHasChildren, vsHeightMeasured});
    InvalidateCache();
    if (FUpdateCount == 0)
        ScheduleCacheValidation();
    InvalidateNode(node);
}

// Brackets and notices

void LazyTreeModel::BeginUpdate()
{
    // Checked only when a QCoreApplication exists.
    if (auto* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        lazyTreeAssert(("UI controls like " + lazyTreeClassName(*this)
                        + " should only be manipulated through the main thread.")
                           .c_str());
    if (!m_destroying) {
        // Only the outermost bracket fires usBegin and turns redrawing off; nested ones report
        // usUpdate.
        if (FUpdateCount == 0) {
            DoUpdating(usBegin);
            SetRedraw(false);
        } else {
            DoUpdating(usUpdate);
        }
    }
    ++FUpdateCount;
    // When the state change fails the bracket was not opened after all; the caller will not
    // close it.
    ScopeGuard undo([this] {
        // The undo runs only if DoStateChange throws: the count is lowered again and redrawing is
        // restored when it returns to 0.
        if (--FUpdateCount == 0)
            SetRedraw(true);
    });
    DoStateChange({tsUpdating});
    undo.dismiss();
}

void LazyTreeModel::EndUpdate()
{
    // An extra EndUpdate call does not take the count below 0.
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (m_destroying)
        return;
    if (FUpdateCount == 0 && FStates.contains(tsUpdating)) {
        // Sorting, redrawing and repainting run at the outermost close even if a later step
        // throws.
        ScopeGuard finish([this] {
            if (m_options.AutoOptions.contains(toAutoSort))
                SortTree(SortColumn(), SortDirection(), true);
            SetRedraw(true);
            Invalidate();
        });
        // Hidden-children flags postponed during the bracket are recomputed for the whole tree in
        // one pass.
        if (FStates.contains(tsUpdateHiddenChildrenNeeded)) {
            UpdateAllChildrenHidden();
            DoStateChange({}, {tsUpdateHiddenChildrenNeeded});
        }
        DoStateChange({}, {tsUpdating});
        PackSelection();
        InvalidateCache();
        ScheduleCacheValidation();
        UpdateScrollBars(false);
        // Notices held back during the bracket are delivered now, structure changes before content
        // changes.
        if (FStates.contains(tsStructureChangePending))
            DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
        if (FStates.contains(tsChangePending))
            DoChange(FLastChangedNode);
    }
    if (FUpdateCount == 0) {
        DoUpdating(usEnd);
        EnsureNodeSelected();
    } else {
        DoUpdating(usUpdate);
    }
}

void LazyTreeModel::BeginSynch()
{
    if (!m_destroying) {
        // The outermost synch bracket stops the notice timers and delivers pending notices at
        // once, so nothing arrives late while synchronised.
        if (FSynchUpdateCount == 0) {
            DoUpdating(usBeginSynch);
            for (int id : {ChangeTimer, StructureChangeTimer, 1, 2, 3, 4, 7})
                StopNoticeTimer(id);
            ResetIncrementalSearch();
            DoStateChange({},
                          {tsEditPending, tsIncrementalSearching, tsScrolling, tsScrollPending});
            if (FStates.contains(tsStructureChangePending))
                DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
            if (FStates.contains(tsChangePending))
                DoChange(FLastChangedNode);
        } else {
            DoUpdating(usSynch);
        }
    }
    ++FSynchUpdateCount;
    // As in BeginUpdate, the count is taken back only if entering tsSynchMode throws.
    ScopeGuard undo([this] { --FSynchUpdateCount; });
    DoStateChange({tsSynchMode});
    undo.dismiss();
}

void LazyTreeModel::EndSynch()
{
    if (FSynchUpdateCount > 0)
        --FSynchUpdateCount;
    if (m_destroying)
        return;
    if (FSynchUpdateCount > 0) {
        DoUpdating(usSynch);
    } else {
        DoStateChange({}, {tsSynchMode});
        DoUpdating(usEndSynch);
    }
}

void LazyTreeModel::StructureChange(PLazyNode node, TChangeReason reason)
{
    if (FStates.contains(tsStructureChangePending))
        StopNoticeTimer(StructureChangeTimer);
    else
        DoStateChange({tsStructureChangePending});
    FLastStructureChangeNode = node;
    // The first non-ignored reason is kept as is. Any later non-ignored reason turns it into
    // crAccumulated; the node recorded is always the latest.
    if (FLastStructureChangeReason == crIgnore)
        FLastStructureChangeReason = reason;
    else if (reason != crIgnore)
        FLastStructureChangeReason = crAccumulated;

    // Inside an update bracket, EndUpdate delivers the notice.
    if (FUpdateCount > 0)
        return;
    // The recorded node and reason are delivered: a notice still pending from before (a
    // bracket whose end set off further changes) was otherwise cleared without ever reaching
    // the owner.
    if (FChangeDelay > 0 && HandleAllocated() && !FStates.contains(tsSynchMode))
        StartNoticeTimer(StructureChangeTimer, FChangeDelay);
    else
        DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
}

void LazyTreeModel::Change(PLazyNode node)
{
    // Only the latest node is kept. While a notice is pending, each call restarts the timer rather
    // than adding a notice.
    FLastChangedNode = node;
    if (FStates.contains(tsChangePending))
        StopNoticeTimer(ChangeTimer);
    else
        DoStateChange({tsChangePending});
    if (FUpdateCount > 0)
        return;
    if (FChangeDelay > 0 && HandleAllocated() && !FStates.contains(tsSynchMode))
        StartNoticeTimer(ChangeTimer, FChangeDelay);
    else
        DoChange(node);
}

void LazyTreeModel::BeginOperation(TLTOperationKind kind)
{
    ++FOperationCount;
    DoStartOperation(kind);
    // The cancel flag is reset only when the outermost operation starts, after the owner has been
    // told.
    if (FOperationCount == 1)
        FOperationCanceled = false;
}

void LazyTreeModel::EndOperation(TLTOperationKind kind)
{
    if (FOperationCount == 0)
        lazyTreeAssert("EndOperation must not be called when no operation in progress.");
    --FOperationCount;
    DoEndOperation(kind);
}

void LazyTreeModel::CancelOperation()
{
    // Without an open operation, cancelling does nothing.
    if (FOperationCount > 0)
        FOperationCanceled = true;
}

// Hooks

void LazyTreeModel::DoInitNode(PLazyNode parent, PLazyNode node, TLazyNodeInitStates& states)
{
    if (OnInitNode)
        OnInitNode(*this, parent, node, states);
}

bool LazyTreeModel::DoInitChildren(PLazyNode node, std::uint32_t& childCount)
{
    // Without a handler, InitChildren leaves the child count as it is.
    if (!OnInitChildren)
        return false;
    OnInitChildren(*this, node, childCount);
    return true;
}

void LazyTreeModel::DoResetNode(PLazyNode node)
{
    if (OnResetNode)
        OnResetNode(*this, node);
}

// The notice counts as delivered even when the handler throws: a pending state left behind
// would deliver the same notice again at the next bracket end, naming a node that may be gone.
void LazyTreeModel::DoStructureChange(PLazyNode node, TChangeReason reason)
{
    StopNoticeTimer(StructureChangeTimer);
    {
        ScopeGuard done([this] {
            FStates.exclude(tsStructureChangePending);
            FLastStructureChangeNode = nullptr;
            FLastStructureChangeReason = crIgnore;
        });
        if (OnStructureChange)
            OnStructureChange(*this, node, reason);
        // Reported before the guard clears the flag, so that a state handler sees the change.
        DoStateChange({}, {tsStructureChangePending});
    }
}

void LazyTreeModel::DoChange(PLazyNode node)
{
    StopNoticeTimer(ChangeTimer);
    {
        ScopeGuard done([this] {
            FStates.exclude(tsChangePending);
            FLastChangedNode = nullptr;
        });
        if (OnChange)
            OnChange(*this, node);
        DoStateChange({}, {tsChangePending});
    }
}

void LazyTreeModel::DoUpdating(TLTUpdateState state)
{
    if (OnUpdating)
        OnUpdating(*this, state);
}

void LazyTreeModel::DoStateChange(TLazyTreeStates enter, TLazyTreeStates leave)
{
    // A tree being destroyed reports no state changes: its owner may already be gone.
    if (OnStateChange && !m_destroying
        && (!FStates.containsAll(enter) || FStates.intersects(leave))) {
        // States being left are left all the same when the handler fails (their guards rely
        // on it); states being entered are not, as the operation that asked for them does not
        // go on.
        ScopeGuard leaveAnyway([&] { FStates = FStates - leave; });
        OnStateChange(*this, enter, leave);
        leaveAnyway.dismiss();
    }
    // The states are applied whether or not a handler ran.
    FStates = (FStates + enter) - leave;
}

void LazyTreeModel::DoStartOperation(TLTOperationKind kind)
{
    if (OnStartOperation)
        OnStartOperation(*this, kind);
}

void LazyTreeModel::DoEndOperation(TLTOperationKind kind)
{
    if (OnEndOperation)
        OnEndOperation(*this, kind);
}

int LazyTreeModel::DoGetNodeDataSize()
{
    // Without a handler, a node holds exactly one pointer of user data.
    int size = int(sizeof(void*));
    if (OnGetNodeDataSize)
        OnGetNodeDataSize(*this, size);
    return size;
}

int LazyTreeModel::DoCompareNodes(PLazyNode node1, PLazyNode node2, TColumnIndex column)
{
    // Without a handler, every pair compares as equal.
    int result = 0;
    if (OnCompareNodes)
        OnCompareNodes(*this, node1, node2, column, result);
    return result;
}

bool LazyTreeModel::DoNodeMoving(PLazyNode node, PLazyNode target)
{
    // Moves, copies, expansions and collapses are allowed unless a handler says otherwise.
    bool allowed = true;
    if (OnNodeMoving)
        OnNodeMoving(*this, node, target, allowed);
    return allowed;
}

void LazyTreeModel::DoNodeMoved(PLazyNode node)
{
    if (OnNodeMoved)
        OnNodeMoved(*this, node);
}

bool LazyTreeModel::DoNodeCopying(PLazyNode node, PLazyNode target)
{
    bool allowed = true;
    if (OnNodeCopying)
        OnNodeCopying(*this, node, target, allowed);
    return allowed;
}

void LazyTreeModel::DoNodeCopied(PLazyNode node)
{
    if (OnNodeCopied)
        OnNodeCopied(*this, node);
}

bool LazyTreeModel::DoExpanding(PLazyNode node)
{
    bool allowed = true;
    if (OnExpanding)
        OnExpanding(*this, node, allowed);
    return allowed;
}

bool LazyTreeModel::DoCollapsing(PLazyNode node)
{
    bool allowed = true;
    if (OnCollapsing)
        OnCollapsing(*this, node, allowed);
    return allowed;
}

void LazyTreeModel::DoExpanded(PLazyNode node)
{
    if (OnExpanded)
        OnExpanded(*this, node);
}

void LazyTreeModel::DoCollapsed(PLazyNode node)
{
    if (OnCollapsed)
        OnCollapsed(*this, node);
}

void LazyTreeModel::DoFocusChanged(PLazyNode node, TColumnIndex column)
{
    if (OnFocusChanged)
        OnFocusChanged(*this, node, column);
}

// Consistency

QString LazyTreeModel::checkConsistency() const
{
    // Returns an empty string for a consistent tree, otherwise a description of the first failure
    // found.
    std::unordered_set<PLazyNode> live;
    std::uint32_t visible = 0;
    std::uint32_t selected = 0;
    QString error;
    auto fail = [&](PLazyNode n, const char* what) {
        if (error.isEmpty())
            error = QStringLiteral("node %1 (level %2, index %3): %4")
                        .arg(reinterpret_cast<quintptr>(n), 0, 16)
                        .arg(n == FRoot ? -1 : int(GetNodeLevel(n)))
                        .arg(n->Index)
                        .arg(QString::fromLatin1(what));
    };
    // During an update the hidden-children flags may be stale on purpose, so they are checked only
    // outside one with no recompute pending.
    const bool checkHidden = FUpdateCount == 0 && !FStates.contains(tsUpdateHiddenChildrenNeeded);

    // Post-order with an explicit stack: deep chains must not overflow the call stack.
    struct Frame {
        PLazyNode node;
        bool shown;  // every ancestor below the root expanded and visible
    };
    std::vector<Frame> order;
    std::vector<Frame> stack{{FRoot, true}};
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        order.push_back(f);
        PLazyNode n = f.node;
        live.insert(n);
        // A node's children are shown only if the node is visible and expanded and everything
        // above it is shown; the root always shows its children.
        const bool childShown = n == FRoot || (f.shown && n->has(vsExpanded) && n->has(vsVisible));
        std::uint32_t count = 0;
        PLazyNode prev = nullptr;
        for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
            if (c->Parent != n)
                fail(c, "Parent does not point to the parent");
            if (c->PrevSibling != prev)
                fail(c, "PrevSibling is wrong");
            if (c->Index != count)
                fail(c, "Index is not its position");
            if (live.count(c))
                fail(c, "node linked twice");
            ++count;
            prev = c;
            stack.push_back({c, childShown});
            // A chain longer than TotalCount allows must loop, so the walk stops rather than
            // running forever.
            if (count > n->TotalCount)
                break;
        }
        if (n->LastChild != prev)
            fail(n, "LastChild is not the last of the chain");
        if (count != n->ChildCount)
            fail(n, "ChildCount differs from the linked children");
        if (count > 0 && !n->has(vsHasChildren))
            fail(n, "children without vsHasChildren");
        if (n != FRoot) {
            if (f.shown && GetEffectivelyVisible(n))
                ++visible;
            if (n->has(vsSelected))
                ++selected;
            if (checkHidden && count > 0) {
                bool hidden = true;
                for (PLazyNode c = n->FirstChild; c; c = c->NextSibling)
                    hidden = hidden && !GetEffectivelyVisible(c);
                if (hidden != n->has(vsAllChildrenHidden))
                    fail(n, "vsAllChildrenHidden does not match the children");
            }
            // Children still to be asked for are not hidden ones (the flag hides the button).
            if (checkHidden && count == 0 && n->has(vsHasChildren) && n->has(vsAllChildrenHidden))
                fail(n, "vsAllChildrenHidden on a node whose children are yet to come");
            if (n->has(vsDeleting) || n->has(vsInitializing) || n->has(vsToggling))
                fail(n, "a transient state is left over");
        }
    }
    // Children come before their parents in this pass. Each node's stored totals are checked
    // against its children's stored totals.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        PLazyNode n = it->node;
        std::uint64_t count = 1;
        // The root's own row always counts; any other row counts unless it is filtered out.
        std::uint64_t height = n == FRoot ? n->NodeHeight : ownRowHeight(n);
        for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
            count += c->TotalCount;
            if (n->has(vsExpanded) && c->has(vsVisible))
                height += c->TotalHeight;
        }
        if (count != n->TotalCount)
            fail(n, "TotalCount is not 1 plus the children's");
        if (height != n->TotalHeight)
            fail(n, "TotalHeight is not the own row plus the shown children's");
    }
    if (!FRoot->isRoot() || FRoot->PrevSibling != FRoot || !FRoot->has(vsExpanded))
        fail(FRoot, "root links or states are wrong");
    if (visible != FVisibleCount)
        fail(FRoot, QStringLiteral("visible count %1, counted %2")
                        .arg(FVisibleCount)
                        .arg(visible)
                        .toLatin1()
                        .constData());
    // The selection array may be larger than the count; only its first FSelectionCount entries are
    // in use.
    if (selected != FSelectionCount || FSelection.size() < FSelectionCount)
        fail(FRoot, "selection count differs from the selected nodes");
    for (std::uint32_t i = 0; i < FSelectionCount && i < FSelection.size(); ++i) {
        if (!live.count(FSelection[i]) || !FSelection[i]->has(vsSelected))
            fail(FRoot, "selection holds a node that is not selected or not in the tree");
        // The in-use part must be sorted by address with no duplicates.
        if (i > 0 && !std::less<PLazyNode>()(FSelection[i - 1], FSelection[i]))
            fail(FRoot, "selection is not strictly ascending by address");
    }
    for (PLazyNode ref :
         {FFocusedNode, FRangeAnchor, FNextNodeToSelect, FLastSelected, FCurrentHotNode,
          FDropTargetNode, FCheckNode, FLastVCLDragTarget, FLastSearchNode, FHeightTrackNode,
          FLastChangedNode, FLastStructureChangeNode}) {
        // Every node the tree remembers must be null, the root, or a node reached in the walk.
        if (ref && ref != FRoot && !live.count(ref))
            fail(FRoot, "a node reference of the tree names a node that is not in it");
    }
    return error;
}

}  // namespace zfw
