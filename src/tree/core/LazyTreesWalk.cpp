// Walking the tree: document order and children-above order, with and without initialising
// what the walk touches, visible walks, the filtered families, levels, absolute positions and
// the callback iterator.
//
// Every pair Xxx / XxxNoInit shares one walker with an `init` switch; with init off a walker
// only follows the links that exist and changes nothing.

#include "tree/core/LazyTrees.h"

namespace zfw {

namespace {

// Flags a caller that passes the hidden root; a nil node is not flagged, so the callers can answer
// nil for it afterwards.
void assertNotRoot(PLazyNode node, PLazyNode root)
{
    if (node == root)
        lazyTreeAssert("Node must not be the hidden root node.");
}

}  // namespace

// A request for children-above order counts only when the paint options also contain
// toChildrenAbove; otherwise every walker falls back to plain document order.
bool LazyTreeModel::childrenAbove(bool cca) const
{
    return cca && m_options.PaintOptions.contains(toChildrenAbove);
}

// Initialises a node at most once: nothing happens with init off, for nil, for the hidden root or
// for a node that already has vsInitialized, so it can be called freely on every node a walk
// reaches.
void LazyTreeModel::touch(PLazyNode node, bool init)
{
    if (init && node && node != FRoot && !node->has(vsInitialized))
        InitNode(node);
}

// The node is initialised before vsHasChildren is read, so the flag is read on an initialised
// node. Children are created only for a node that claims children but has none yet (ChildCount 0);
// a node with existing children keeps its list.
void LazyTreeModel::askChildren(PLazyNode node, bool init)
{
    if (!init || !node)
        return;
    touch(node, true);
    if (node->has(vsHasChildren) && node->ChildCount == 0)
        InitChildren(node);
}

// Plain order

PLazyNode LazyTreeModel::walkFirst(bool cca, bool init)
{
    // In plain order the first node is simply the root's first child.
    if (!childrenAbove(cca)) {
        PLazyNode r = FRoot->FirstChild;
        touch(r, init);
        return r;
    }
    // In children-above order children come before their parent, so the first node is reached by
    // descending first children down to a node without any.
    PLazyNode run = FRoot;
    for (;;) {
        askChildren(run, init);
        if (!run->FirstChild)
            break;
        run = run->FirstChild;
    }
    // When the root has no children the loop never leaves FRoot, and the walk answers nil instead
    // of the root.
    return run == FRoot ? nullptr : run;
}

// Finds the node that follows the whole subtree of `node` in document order by climbing until a
// node on the path has a next sibling. Example: A with children A1, A2, then sibling B: from A2
// there is no sibling, the climb reaches A and answers B. It initialises nothing and answers nil
// at the end of the tree.
PLazyNode LazyTreeModel::nextAfterSubtree(PLazyNode node) const
{
    for (PLazyNode run = node; run && run != FRoot; run = run->Parent) {
        if (run->NextSibling)
            return run->NextSibling;
    }
    return nullptr;
}

PLazyNode LazyTreeModel::walkNext(PLazyNode node, bool cca, bool init)
{
    if (!node)
        return nullptr;
    assertNotRoot(node, FRoot);
    PLazyNode r;
    // Plain order: descend into the first child (created first if init allows), else jump past the
    // subtree.
    if (!childrenAbove(cca)) {
        askChildren(node, init);
        r = node->FirstChild ? node->FirstChild : nextAfterSubtree(node);
    } else if (node->NextSibling) {
        r = node->NextSibling;
        for (;;) {
            askChildren(r, init);
            if (!r->FirstChild)
                break;
            r = r->FirstChild;
        }
    } else {
        // With no next sibling, the parent comes right after its last child in children-above
        // order; a top-level node has nothing after it.
        r = node->Parent == FRoot ? nullptr : node->Parent;
    }
    touch(r, init);
    return r;
}

PLazyNode LazyTreeModel::walkLast(PLazyNode node, bool cca, bool init)
{
    // Nil stands for the whole tree. The answer is the last node below `node` and never `node`
    // itself, so a node without children gives nil.
    if (!node)
        node = FRoot;
    askChildren(node, init);
    PLazyNode r = node->LastChild;
    // In children-above order the last child already comes after its own subtree, so only plain
    // order has to descend through last children.
    if (!childrenAbove(cca)) {
        while (r) {
            askChildren(r, init);
            if (!r->LastChild)
                break;
            r = r->LastChild;
        }
    }
    touch(r, init);
    return r;
}

PLazyNode LazyTreeModel::walkPrevious(PLazyNode node, bool cca, bool init)
{
    if (!node)
        return nullptr;
    assertNotRoot(node, FRoot);
    PLazyNode r = nullptr;
    // Plain order: the node before is the deepest last descendant of the previous sibling, or the
    // parent when there is no previous sibling.
    if (!childrenAbove(cca)) {
        if (node->PrevSibling) {
            // The descent is forced to plain order, and walkLast answers nil for a childless
            // sibling, so the sibling itself is taken then.
            r = walkLast(node->PrevSibling, false, init);
            if (!r)
                r = node->PrevSibling;
        } else {
            r = node->Parent == FRoot ? nullptr : node->Parent;
        }
    } else {
        // Children-above order: a node's last child comes right before it; without children the
        // node before is the previous sibling of the node or of its nearest ancestor that has one.
        // Example: order A1, A2, A, B, so B gives A, and A1 gives nil.
        askChildren(node, init);
        if (node->LastChild) {
            r = node->LastChild;
        } else {
            for (PLazyNode run = node; run && run != FRoot; run = run->Parent) {
                if (run->PrevSibling) {
                    r = run->PrevSibling;
                    break;
                }
            }
        }
    }
    touch(r, init);
    return r;
}

PLazyNode LazyTreeModel::walkFirstChild(PLazyNode node, bool init)
{
    if (!node)
        node = FRoot;
    // Without init a node lacking vsHasChildren answers nil at once; with init the children may
    // still be created by askChildren.
    if (!init && !node->has(vsHasChildren))
        return nullptr;
    askChildren(node, init);
    touch(node->FirstChild, init);
    return node->FirstChild;
}

PLazyNode LazyTreeModel::walkLastChild(PLazyNode node, bool init)
{
    if (!node)
        node = FRoot;
    if (!init && !node->has(vsHasChildren))
        return nullptr;
    askChildren(node, init);
    touch(node->LastChild, init);
    return node->LastChild;
}

PLazyNode LazyTreeModel::GetFirst(bool cca) { return walkFirst(cca, true); }
PLazyNode LazyTreeModel::GetFirstNoInit(bool cca) const
{
    // The const_cast is only used with init off, where the walker follows existing links and
    // changes nothing.
    return const_cast<LazyTreeModel*>(this)->walkFirst(cca, false);
}
PLazyNode LazyTreeModel::GetNext(PLazyNode node, bool cca) { return walkNext(node, cca, true); }
PLazyNode LazyTreeModel::GetNextNoInit(PLazyNode node, bool cca) const
{
    return const_cast<LazyTreeModel*>(this)->walkNext(node, cca, false);
}
PLazyNode LazyTreeModel::GetPrevious(PLazyNode node, bool cca)
{
    return walkPrevious(node, cca, true);
}
PLazyNode LazyTreeModel::GetPreviousNoInit(PLazyNode node, bool cca) const
{
    return const_cast<LazyTreeModel*>(this)->walkPrevious(node, cca, false);
}
PLazyNode LazyTreeModel::GetLast(PLazyNode node, bool cca) { return walkLast(node, cca, true); }
PLazyNode LazyTreeModel::GetLastNoInit(PLazyNode node, bool cca) const
{
    return const_cast<LazyTreeModel*>(this)->walkLast(node, cca, false);
}
PLazyNode LazyTreeModel::GetFirstChild(PLazyNode node) { return walkFirstChild(node, true); }
PLazyNode LazyTreeModel::GetFirstChildNoInit(PLazyNode node) const
{
    return const_cast<LazyTreeModel*>(this)->walkFirstChild(node, false);
}
PLazyNode LazyTreeModel::GetLastChild(PLazyNode node) { return walkLastChild(node, true); }
PLazyNode LazyTreeModel::GetLastChildNoInit(PLazyNode node) const
{
    return const_cast<LazyTreeModel*>(this)->walkLastChild(node, false);
}
// The root is its own sibling: handed the root, a sibling loop would never end.
PLazyNode LazyTreeModel::GetNextSibling(PLazyNode node)
{
    PLazyNode r = GetNextSiblingNoInit(node);
    touch(r, true);
    return r;
}
// Goes through assertNotRoot, so the initialising wrapper above inherits the root check.
PLazyNode LazyTreeModel::GetNextSiblingNoInit(PLazyNode node) const
{
    assertNotRoot(node, FRoot);
    return node ? node->NextSibling : nullptr;
}
PLazyNode LazyTreeModel::GetPreviousSibling(PLazyNode node)
{
    PLazyNode r = GetPreviousSiblingNoInit(node);
    touch(r, true);
    return r;
}
PLazyNode LazyTreeModel::GetPreviousSiblingNoInit(PLazyNode node) const
{
    assertNotRoot(node, FRoot);
    return node ? node->PrevSibling : nullptr;
}

// Visible siblings and children

PLazyNode LazyTreeModel::walkVisibleSibling(PLazyNode node, bool forward, bool includeFiltered,
                                            bool init)
{
    // Nil and the hidden root are both rejected here, not just the root.
    if (!node || node == FRoot)
        lazyTreeAssert("Invalid parameter.");
    PLazyNode r = node;
    // At least one step is taken, so `node` itself is never the answer; each node is initialised
    // before its vsVisible and filter state are read, and the loop ends at the first acceptable
    // sibling or at nil.
    do {
        r = forward ? r->NextSibling : r->PrevSibling;
        touch(r, init);
    } while (r && !(r->has(vsVisible) && (includeFiltered || !GetEffectivelyFiltered(r))));
    return r;
}

PLazyNode LazyTreeModel::walkFirstVisibleChild(PLazyNode node, bool includeFiltered, bool init)
{
    // The first child is taken as is when acceptable; otherwise the search moves forward along its
    // siblings. The parent's expanded state is not checked here.
    PLazyNode r = walkFirstChild(node, init);
    if (r && !(r->has(vsVisible) && (includeFiltered || !GetEffectivelyFiltered(r))))
        r = walkVisibleSibling(r, true, includeFiltered, init);
    return r;
}

PLazyNode LazyTreeModel::walkLastVisibleChild(PLazyNode node, bool includeFiltered, bool init)
{
    // Unlike the first-visible-child walker, a non-root node must itself be fully visible and
    // expanded, or there is no last visible child.
    if (node && node != FRoot && !(GetFullyVisible(node) && node->has(vsExpanded)))
        return nullptr;
    PLazyNode r = walkLastChild(node, init);
    if (r && !(r->has(vsVisible) && (includeFiltered || !GetEffectivelyFiltered(r))))
        r = walkVisibleSibling(r, false, includeFiltered, init);
    return r;
}

PLazyNode LazyTreeModel::GetNextVisibleSibling(PLazyNode node, bool includeFiltered)
{
    return walkVisibleSibling(node, true, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetNextVisibleSiblingNoInit(PLazyNode node, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkVisibleSibling(node, true, includeFiltered, false);
}
PLazyNode LazyTreeModel::GetPreviousVisibleSibling(PLazyNode node, bool includeFiltered)
{
    return walkVisibleSibling(node, false, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetPreviousVisibleSiblingNoInit(PLazyNode node, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkVisibleSibling(node, false, includeFiltered,
                                                                false);
}
PLazyNode LazyTreeModel::GetFirstVisibleChild(PLazyNode node, bool includeFiltered)
{
    return walkFirstVisibleChild(node, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetFirstVisibleChildNoInit(PLazyNode node, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkFirstVisibleChild(node, includeFiltered, false);
}
PLazyNode LazyTreeModel::GetLastVisibleChild(PLazyNode node, bool includeFiltered)
{
    return walkLastVisibleChild(node, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetLastVisibleChildNoInit(PLazyNode node, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkLastVisibleChild(node, includeFiltered, false);
}

// Visible order

// The outermost node on the path from the root to `node` (inclusive) that is not shown: either
// hidden itself, or below a collapsed parent. Nil when the node is fully visible.
PLazyNode LazyTreeModel::topmostUnshown(PLazyNode node) const
{
    // Each match overwrites the result while climbing, so the last match, nearest the root, wins.
    // Example: root, A collapsed, B, C: for C the climb marks B, because B's parent A is
    // collapsed, and ends there.
    PLazyNode result = nullptr;
    for (PLazyNode run = node; run && run != FRoot; run = run->Parent) {
        // The root counts as open, so top-level nodes are shown whenever they are visible
        // themselves.
        const bool parentOpen = run->Parent == FRoot
                                || (run->Parent->has(vsExpanded) && run->Parent->has(vsVisible));
        if (!run->has(vsVisible) || !parentOpen)
            result = run;
    }
    return result;
}

PLazyNode LazyTreeModel::nextSiblingOrClimb(PLazyNode node, bool init)
{
    // Does not descend, so a whole subtree is skipped at once.
    PLazyNode r = nextAfterSubtree(node);
    touch(r, init);
    return r;
}

// First node in children-above order of the shown part of the chain starting at `node`.
PLazyNode LazyTreeModel::firstShownCA(PLazyNode node, bool init)
{
    // Hidden siblings are skipped along with their subtrees. An expanded visible sibling is
    // searched first, because in children-above order its children come before it; if none of them
    // is shown, the sibling itself is the answer. The recursion goes as deep as the tree.
    for (PLazyNode s = node; s; s = s->NextSibling) {
        touch(s, init);
        if (!s->has(vsVisible))
            continue;
        if (s->has(vsExpanded)) {
            askChildren(s, init);
            if (PLazyNode d = firstShownCA(s->FirstChild, init))
                return d;
        }
        return s;
    }
    return nullptr;
}

PLazyNode LazyTreeModel::nextVisibleStep(PLazyNode node, bool cca, bool init)
{
    const bool ca = childrenAbove(cca);
    if (PLazyNode x = topmostUnshown(node)) {
        // Tells apart a node hidden inside a collapsed parent from a node whose own vsVisible flag
        // is off.
        const bool hiddenByCollapse = x->Parent != FRoot && !x->Parent->has(vsExpanded);
        if (ca) {
            // Children-above order: the collapsed parent comes right after its hidden children.
            if (hiddenByCollapse)
                return x->Parent;
            // A hidden node itself is passed over: the answer is the first shown node among its
            // later siblings, else its parent.
            PLazyNode r = firstShownCA(x->NextSibling, init);
            return r ? r : (x->Parent == FRoot ? nullptr : x->Parent);
        }
        // Plain order: starting from the collapsed parent or the hidden node, the whole unshown
        // subtree is skipped, and hidden nodes met after it are skipped with their subtrees.
        node = hiddenByCollapse ? x->Parent : x;
        PLazyNode r = nextSiblingOrClimb(node, init);
        while (r && !r->has(vsVisible))
            r = nextSiblingOrClimb(r, init);
        return r;
    }
    if (ca) {
        // A shown node in children-above order is followed by the first shown node of its later
        // siblings' chain, else by its parent.
        PLazyNode r = firstShownCA(node->NextSibling, init);
        return r ? r : (node->Parent == FRoot ? nullptr : node->Parent);
    }
    PLazyNode r = nullptr;
    // Plain order enters only expanded nodes; a collapsed node's children are passed over by
    // climbing.
    if (node->has(vsExpanded)) {
        askChildren(node, init);
        r = node->FirstChild;
        touch(r, init);
    }
    if (!r)
        r = nextSiblingOrClimb(node, init);
    while (r && !r->has(vsVisible))
        r = nextSiblingOrClimb(r, init);
    return r;
}

PLazyNode LazyTreeModel::walkNextVisible(PLazyNode node, bool cca, bool init)
{
    if (!node)
        return nullptr;
    assertNotRoot(node, FRoot);
    PLazyNode r = node;
    do {
        // A step only checks vsVisible and vsExpanded along the way, so the loop repeats until the
        // node is fully visible and not effectively filtered. Filtered nodes are skipped here in
        // every case.
        r = nextVisibleStep(r, cca, init);
    } while (r && !(GetFullyVisible(r) && !GetEffectivelyFiltered(r)));
    return r;
}

// The last shown node of the subtree below `node` in document order, nil when none is shown.
PLazyNode LazyTreeModel::lastShownDescendant(PLazyNode node, bool init)
{
    PLazyNode result = nullptr;
    // Descends while the current node is the root or expanded, picking the last visible child each
    // time. Example: S expanded with children X visible and Y hidden: X is picked, and if X is
    // collapsed the answer is X. The node itself is never the answer.
    for (PLazyNode cur = node; cur == FRoot || cur->has(vsExpanded);) {
        askChildren(cur, init);
        PLazyNode c = cur->LastChild;
        while (c && !c->has(vsVisible))
            c = c->PrevSibling;
        if (!c)
            break;
        touch(c, init);
        result = cur = c;
    }
    return result;
}

PLazyNode LazyTreeModel::previousVisibleSiblingOrClimb(PLazyNode node, bool init)
{
    // Tries the earlier siblings of the node and then of each ancestor in turn, nearest first;
    // used for children-above order, where a node without shown children comes right after such a
    // sibling.
    for (PLazyNode run = node; run && run != FRoot; run = run->Parent) {
        for (PLazyNode s = run->PrevSibling; s; s = s->PrevSibling) {
            touch(s, init);
            if (s->has(vsVisible))
                return s;
        }
    }
    return nullptr;
}

PLazyNode LazyTreeModel::previousVisibleStep(PLazyNode node, bool cca, bool init)
{
    const bool ca = childrenAbove(cca);
    if (PLazyNode x = topmostUnshown(node)) {
        const bool hiddenByCollapse = x->Parent != FRoot && !x->Parent->has(vsExpanded);
        // Plain order: a collapsed parent comes right before its hidden children.
        if (!ca && hiddenByCollapse)
            return x->Parent;
        // In children-above order the collapsed parent's children are unshown, so what comes
        // before them is found from the parent; a node hidden itself is left from its own position
        // in both orders.
        node = (ca && hiddenByCollapse) ? x->Parent : x;
        if (ca)
            return previousVisibleSiblingOrClimb(node, init);
    } else if (ca) {
        // Children-above order: a shown, expanded node comes right after its last visible child.
        if (node->has(vsExpanded)) {
            askChildren(node, init);
            PLazyNode c = node->LastChild;
            while (c && !c->has(vsVisible))
                c = c->PrevSibling;
            if (c) {
                touch(c, init);
                return c;
            }
        }
        return previousVisibleSiblingOrClimb(node, init);
    }
    // Plain order: take the nearest earlier visible sibling and then its last shown descendant;
    // with no such sibling the parent comes before.
    PLazyNode s = node->PrevSibling;
    touch(s, init);
    while (s && !s->has(vsVisible)) {
        s = s->PrevSibling;
        touch(s, init);
    }
    if (!s)
        return node->Parent == FRoot ? nullptr : node->Parent;
    PLazyNode d = lastShownDescendant(s, init);
    return d ? d : s;
}

PLazyNode LazyTreeModel::walkPreviousVisible(PLazyNode node, bool cca, bool init)
{
    if (!node)
        return nullptr;
    assertNotRoot(node, FRoot);
    PLazyNode r = node;
    do {
        r = previousVisibleStep(r, cca, init);
    } while (r && !(GetFullyVisible(r) && !GetEffectivelyFiltered(r)));
    return r;
}

PLazyNode LazyTreeModel::walkFirstVisible(PLazyNode node, bool cca, bool includeFiltered, bool init)
{
    if (!node)
        node = FRoot;
    // The vsHasChildren flag is checked before any children are asked for, so it decides the
    // answer even with init on.
    if (!node->has(vsHasChildren))
        return nullptr;
    askChildren(node, init);
    PLazyNode r = node->FirstChild;
    touch(r, init);
    if (!childrenAbove(cca)) {
        while (r && !r->has(vsVisible))
            r = nextSiblingOrClimb(r, init);
    } else {
        // In children-above order, when no child is shown, the node itself comes after its hidden
        // children and is the answer unless it is the root.
        PLazyNode d = firstShownCA(r, init);
        r = d ? d : (node == FRoot ? nullptr : node);
    }
    // A filtered result is replaced by the next visible, unfiltered node.
    if (r && !includeFiltered && GetEffectivelyFiltered(r))
        r = walkNextVisible(r, true, init);
    return r;
}

// The last node of the subtree (nil: the tree) that is fully visible and, unless filtered
// nodes are included, not filtered. Found by descending last shown children instead of walking
// back through whole collapsed subtrees.
PLazyNode LazyTreeModel::walkLastVisible(PLazyNode node, bool cca, bool includeFiltered, bool init)
{
    if (!node)
        node = FRoot;
    // A non-root node has no visible descendants unless it is itself fully visible and expanded.
    if (node != FRoot && !(GetFullyVisible(node) && node->has(vsExpanded)))
        return nullptr;
    PLazyNode r;
    if (childrenAbove(cca)) {
        // In children-above order the last visible child already comes after its own subtree, so
        // no descent is needed.
        askChildren(node, init);
        r = node->LastChild;
        while (r && !r->has(vsVisible))
            r = r->PrevSibling;
        touch(r, init);
    } else {
        r = lastShownDescendant(node, init);
    }
    if (r && !includeFiltered && GetEffectivelyFiltered(r)) {
        // Stepping back may leave the subtree, so a result that is no longer below `node` becomes
        // nil.
        r = walkPreviousVisible(r, cca, init);
        if (r && node != FRoot && !HasAsParent(r, node))
            r = nullptr;
    }
    return r;
}

PLazyNode LazyTreeModel::GetFirstVisible(PLazyNode node, bool cca, bool includeFiltered)
{
    return walkFirstVisible(node, cca, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetFirstVisibleNoInit(PLazyNode node, bool cca, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkFirstVisible(node, cca, includeFiltered, false);
}
PLazyNode LazyTreeModel::GetNextVisible(PLazyNode node, bool cca)
{
    return walkNextVisible(node, cca, true);
}
PLazyNode LazyTreeModel::GetNextVisibleNoInit(PLazyNode node, bool cca) const
{
    return const_cast<LazyTreeModel*>(this)->walkNextVisible(node, cca, false);
}
PLazyNode LazyTreeModel::GetPreviousVisible(PLazyNode node, bool cca)
{
    return walkPreviousVisible(node, cca, true);
}
PLazyNode LazyTreeModel::GetPreviousVisibleNoInit(PLazyNode node, bool cca) const
{
    return const_cast<LazyTreeModel*>(this)->walkPreviousVisible(node, cca, false);
}
PLazyNode LazyTreeModel::GetLastVisible(PLazyNode node, bool cca, bool includeFiltered)
{
    return walkLastVisible(node, cca, includeFiltered, true);
}
PLazyNode LazyTreeModel::GetLastVisibleNoInit(PLazyNode node, bool cca, bool includeFiltered) const
{
    return const_cast<LazyTreeModel*>(this)->walkLastVisible(node, cca, includeFiltered, false);
}

// Filtered families

// Walks without initialising from `from` (inclusive) and initialises only the node found.
template <class Pred>
PLazyNode LazyTreeModel::scanForward(PLazyNode from, bool cca, Pred pred)
{
    PLazyNode r = from;
    while (r && !pred(r))
        r = GetNextNoInit(r, cca);
    // Only the node found is initialised; the nodes passed over keep their state.
    touch(r, true);
    return r;
}

// Mirror of scanForward that steps backward and again initialises only the node found.
template <class Pred>
PLazyNode LazyTreeModel::scanBackward(PLazyNode from, bool cca, Pred pred)
{
    PLazyNode r = from;
    while (r && !pred(r))
        r = GetPreviousNoInit(r, cca);
    touch(r, true);
    return r;
}

PLazyNode LazyTreeModel::GetFirstChecked(TCheckState state, bool cca)
{
    return scanForward(GetFirstNoInit(cca), cca,
                       [state](PLazyNode n) { return n->CheckState == state; });
}
PLazyNode LazyTreeModel::GetNextChecked(PLazyNode node, TCheckState state, bool cca)
{
    return scanForward(node ? GetNextNoInit(node, cca) : GetFirstNoInit(cca), cca,
                       [state](PLazyNode n) { return n->CheckState == state; });
}
PLazyNode LazyTreeModel::GetPreviousChecked(PLazyNode node, TCheckState state, bool cca)
{
    // Nil starts the backward scan from the last node of the whole tree.
    return scanBackward(node ? GetPreviousNoInit(node, cca) : GetLastNoInit(nullptr, cca), cca,
                        [state](PLazyNode n) { return n->CheckState == state; });
}

PLazyNode LazyTreeModel::GetFirstCutCopy(bool cca) { return GetNextCutCopy(nullptr, cca); }
PLazyNode LazyTreeModel::GetNextCutCopy(PLazyNode node, bool cca)
{
    // Without a pending cut or copy the walk is skipped and nil is answered.
    if (!FStates.contains(tsCutPending) && !FStates.contains(tsCopyPending))
        return nullptr;
    return scanForward(node ? GetNextNoInit(node, cca) : GetFirstNoInit(cca), cca,
                       [](PLazyNode n) { return n->has(vsCutOrCopy); });
}
PLazyNode LazyTreeModel::GetPreviousCutCopy(PLazyNode node, bool cca)
{
    if (!FStates.contains(tsCutPending) && !FStates.contains(tsCopyPending))
        return nullptr;
    return scanBackward(node ? GetPreviousNoInit(node, cca) : GetLastNoInit(nullptr, cca), cca,
                        [](PLazyNode n) { return n->has(vsCutOrCopy); });
}

PLazyNode LazyTreeModel::GetFirstSelected(bool cca) { return GetNextSelected(nullptr, cca); }
PLazyNode LazyTreeModel::GetNextSelected(PLazyNode node, bool cca)
{
    // An empty selection answers nil without walking the tree.
    if (FSelectionCount == 0)
        return nullptr;
    return scanForward(node ? GetNextNoInit(node, cca) : GetFirstNoInit(cca), cca,
                       [](PLazyNode n) { return n->has(vsSelected); });
}
PLazyNode LazyTreeModel::GetPreviousSelected(PLazyNode node, bool cca)
{
    if (FSelectionCount == 0)
        return nullptr;
    return scanBackward(node ? GetPreviousNoInit(node, cca) : GetLastNoInit(nullptr, cca), cca,
                        [](PLazyNode n) { return n->has(vsSelected); });
}

PLazyNode LazyTreeModel::GetFirstInitialized(bool cca) const
{
    return GetNextInitialized(nullptr, cca);
}
PLazyNode LazyTreeModel::GetNextInitialized(PLazyNode node, bool cca) const
{
    // Const and initialising nothing: the nodes are only tested for vsInitialized.
    PLazyNode r = node ? GetNextNoInit(node, cca) : GetFirstNoInit(cca);
    while (r && !r->has(vsInitialized))
        r = GetNextNoInit(r, cca);
    return r;
}
PLazyNode LazyTreeModel::GetPreviousInitialized(PLazyNode node, bool cca) const
{
    PLazyNode r = node ? GetPreviousNoInit(node, cca) : GetLastNoInit(nullptr, cca);
    while (r && !r->has(vsInitialized))
        r = GetPreviousNoInit(r, cca);
    return r;
}
PLazyNode LazyTreeModel::GetLastInitialized(PLazyNode node, bool cca) const
{
    PLazyNode r = GetLastNoInit(node, cca);
    // The backward walk stops when it reaches `node` itself and answers nil then, since `node` is
    // not part of its own result.
    while (r && r != node && !r->has(vsInitialized))
        r = GetPreviousNoInit(r, cca);
    return r == node ? nullptr : r;
}

PLazyNode LazyTreeModel::GetFirstLeaf() { return GetNextLeaf(nullptr); }
PLazyNode LazyTreeModel::GetNextLeaf(PLazyNode node)
{
    PLazyNode r = node ? GetNext(node) : GetFirst();
    // Asking for the children first: a node whose owner answers no children is a leaf.
    while (r) {
        askChildren(r, true);
        // The flag is read after initialisation and asking for children, so it reflects the node's
        // answer.
        if (!r->has(vsHasChildren))
            break;
        r = GetNext(r);
    }
    return r;
}
PLazyNode LazyTreeModel::GetPreviousLeaf(PLazyNode node)
{
    PLazyNode r = node ? GetPrevious(node) : GetLast();
    while (r) {
        askChildren(r, true);
        if (!r->has(vsHasChildren))
            break;
        r = GetPrevious(r);
    }
    return r;
}

PLazyNode LazyTreeModel::GetFirstLevel(std::uint32_t nodeLevel)
{
    // The option is passed on as the order request, so the order follows the paint options alone.
    const bool ca = m_options.PaintOptions.contains(toChildrenAbove);
    PLazyNode r = GetFirstNoInit(ca);
    while (r && GetNodeLevel(r) != nodeLevel)
        r = GetNextNoInit(r, ca);
    touch(r, true);
    return r;
}

PLazyNode LazyTreeModel::GetNextLevel(PLazyNode node, std::uint32_t nodeLevel)
{
    // The root used to answer nil as if the walk had ended, unlike every other walk.
    assertNotRoot(node, FRoot);
    if (!node)
        return nullptr;
    std::uint32_t level = GetNodeLevel(node);
    // Climbs to the ancestor at the wanted level. Example: a node at level 3 asked for level 1
    // climbs two parents.
    while (level > nodeLevel) {
        node = node->Parent;
        --level;
    }
    PLazyNode r;
    if (level == nodeLevel) {
        // A next sibling at the same level is the next node at that level.
        if (node->NextSibling) {
            touch(node->NextSibling, true);
            return node->NextSibling;
        }
        PLazyNode a = node->Parent;
        // Climbs to the nearest ancestor with a next sibling; nil when none exists below the root.
        while (a != FRoot && !a->NextSibling)
            a = a->Parent;
        if (a == FRoot)
            return nullptr;
        r = a->NextSibling;
        touch(r, true);
        if (GetNodeLevel(r) == nodeLevel)
            return r;
    } else {
        // A node above the wanted level starts the search from itself.
        r = node;
    }
    // The remaining search walks in document order with initialising until the level matches or
    // the tree ends.
    do {
        r = GetNext(r);
    } while (r && GetNodeLevel(r) != nodeLevel);
    return r;
}

PLazyNode LazyTreeModel::GetPreviousLevel(PLazyNode node, std::uint32_t nodeLevel)
{
    // The root used to answer nil as if the walk had ended, unlike every other walk.
    assertNotRoot(node, FRoot);
    if (!node)
        return nullptr;
    std::uint32_t level = GetNodeLevel(node);
    if (level > nodeLevel) {
        // The ancestor at the level comes right before its subtree in document order.
        while (level > nodeLevel) {
            node = node->Parent;
            --level;
        }
        touch(node, true);
        return node;
    }
    // At or above the wanted level, walk backward until a node at that level appears.
    PLazyNode r = node;
    do {
        r = GetPrevious(r);
    } while (r && GetNodeLevel(r) != nodeLevel);
    return r;
}

// Positions and ancestry

std::uint32_t LazyTreeModel::AbsoluteIndex(PLazyNode node)
{
    // Counts the nodes before `node` by stepping to previous siblings, adding each one's
    // TotalCount, and climbing to parents, adding one for each non-root parent. Example: A1, first
    // child of the first top-level node A, gets 1 from stepping to A; a top-level B after A with
    // TotalCount 3 gets 3. Each node visited is initialised.
    std::uint32_t result = 0;
    while (node && node != FRoot) {
        touch(node, true);
        if (node->PrevSibling) {
            node = node->PrevSibling;
            result += node->TotalCount;
        } else {
            node = node->Parent;
            if (node != FRoot)
                ++result;
        }
    }
    return result;
}

PLazyNode LazyTreeModel::GetVisibleParent(PLazyNode node, bool includeFiltered)
{
    if (!node)
        lazyTreeAssert("Node must not be nil.");
    assertNotRoot(node, FRoot);
    // Climbs past ancestors that are not fully visible or are filtered; the answer is FRoot, not
    // nil, when no ancestor qualifies.
    PLazyNode r = node->Parent;
    while (r != FRoot && !(GetFullyVisible(r) && (includeFiltered || !GetEffectivelyFiltered(r))))
        r = r->Parent;
    return r;
}

bool LazyTreeModel::HasAsParent(PLazyNode node, PLazyNode potentialParent) const
{
    // A node is not its own parent, and nil on either side answers false.
    if (!node || !potentialParent || node == potentialParent)
        return false;
    // The climb stops at the root, but the root itself is still compared, so it counts as a parent
    // of every node.
    for (PLazyNode run = node; run && !run->isRoot();) {
        run = run->Parent;
        if (run == potentialParent)
            return true;
    }
    return false;
}

TNodeArray LazyTreeModel::GetSortedSelection(bool resolve) const
{
    TNodeArray result;
    if (FSelectionCount == 0)
        return result;
    // Reserves room for the selection count ahead of the walk.
    result.reserve(FSelectionCount);
    for (PLazyNode run = GetFirstNoInit(); run;) {
        if (run->has(vsSelected)) {
            result.push_back(run);
            // With resolve, a selected node's subtree is skipped, so selected descendants of a
            // selected node are left out of the result.
            if (resolve) {
                run = nextAfterSubtree(run);
                continue;
            }
        }
        run = GetNextNoInit(run);
    }
    return result;
}

TNodeArray LazyTreeModel::GetSortedCutCopySet(bool resolve) const
{
    TNodeArray result;
    // Same walk as the sorted selection, but with no early exit on an empty set; every node is
    // tested for vsCutOrCopy.
    for (PLazyNode run = GetFirstNoInit(); run;) {
        if (run->has(vsCutOrCopy)) {
            result.push_back(run);
            if (resolve) {
                run = nextAfterSubtree(run);
                continue;
            }
        }
        run = GetNextNoInit(run);
    }
    return result;
}

PLazyNode LazyTreeModel::IterateSubtree(PLazyNode node, const TLTGetNodeProc& callback, void* data,
                                        TLazyNodeStates filter, bool doInit, bool childNodesOnly)
{
    assertNotRoot(node, FRoot);
    // Remembered so that nested iterations keep tsIterating set until the outermost one ends.
    const bool wasIterating = FStates.contains(tsIterating);
    DoStateChange({tsIterating});
    // The flag is cleared in the destructor, so an early return on abort still clears it.
    struct Leave {
        LazyTreeModel* t;
        bool was;
        ~Leave()
        {
            if (!was)
                t->DoStateChange({}, {tsIterating});
        }
    } leave{this, wasIterating};

    PLazyNode stop = nullptr;
    PLazyNode run;
    if (node) {
        // The node after the subtree bounds the walk; for nil the whole tree is walked and the
        // bound stays nil.
        stop = nextAfterSubtree(node);
        touch(node, doInit);
        // Only the children that exist: a node whose children were never asked for has none to
        // visit, also with doInit (which initialises the nodes visited, not the node's list).
        run = childNodesOnly ? node->FirstChild : node;
    } else {
        run = GetFirstNoInit();
        touch(run, doInit);
    }
    while (run && run != stop) {
        // A node matches when it has all states in `filter`; an empty filter matches every node.
        if (filter.empty() || run->States.containsAll(filter)) {
            bool abort = false;
            callback(*this, run, data, abort);
            // The node where the callback asked to stop is returned; a walk that runs to the end
            // returns nil.
            if (abort)
                return run;
        }
        // With doInit each further node is initialised as the walk reaches it; without it nothing
        // is changed.
        run = doInit ? GetNext(run) : GetNextNoInit(run);
    }
    return nullptr;
}

}  // namespace zfw
