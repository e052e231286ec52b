// Structure editing on a small named tree: after every operation of the table the model's
// consistency check must pass, and the document and visible orders must be as expected.
//
// Fixture (A and C expanded, A2 collapsed):
//   A          expanded
//     A1
//     A2       collapsed
//       A2a
//   B
//   C          expanded
//     C1

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::NamedTree;

// Every table row starts from this tree. Only A and C are expanded, so A2a is in the document but
// not shown.
void makeFixture(NamedTree& t)
{
    t.build("A(A1 A2(A2a)) B C(C1)");
    t.tree.SetExpanded(t["A"], true);
    t.tree.SetExpanded(t["C"], true);
}

// The two orders are names joined by single spaces; "*" stands for a node that NamedTree has no
// name for, such as one the tree created itself.
struct EditCase {
    const char* name;
    std::function<void(NamedTree&)> op;
    const char* documentOrder;
    const char* visibleOrder;
};

// Each row's op runs on a fresh fixture. documentOrder lists every node depth first, and
// visibleOrder lists only the rows that are shown. For example, AddChildBelowCollapsed puts A2b
// after A2a in the document, but neither of them shows, because A2 is collapsed.
const EditCase kEditCases[] = {
    {"AddChildToRoot", [](NamedTree& t) { t.add(nullptr, "D"); }, "A A1 A2 A2a B C C1 D",
     "A A1 A2 B C C1 D"},
    {"AddChildBelowCollapsed", [](NamedTree& t) { t.add(t["A2"], "A2b"); },
     "A A1 A2 A2a A2b B C C1", "A A1 A2 B C C1"},
    {"AddChildBelowCollapsedGrandparent",
     [](NamedTree& t) {
         // A2 is expanded before A is collapsed, so X and the expanded A2a sit behind the
         // collapsed A; the visible order stays "A B C C1".
         t.tree.SetExpanded(t["A2"], true);
         t.tree.SetExpanded(t["A"], false);
         t.add(t["A2a"], "X");
         t.tree.SetExpanded(t["A2a"], true);
     },
     "A A1 A2 A2a X B C C1", "A B C C1"},
    {"InsertBeforeFirstTopLevel",
     [](NamedTree& t) { t.names[t.tree.InsertNode(nullptr, amInsertBefore)] = "Z"; },
     "Z A A1 A2 A2a B C C1", "Z A A1 A2 B C C1"},
    {"InsertAfterSibling",
     [](NamedTree& t) { t.names[t.tree.InsertNode(t["A1"], amInsertAfter)] = "N"; },
     "A A1 N A2 A2a B C C1", "A A1 N A2 B C C1"},
    {"InsertBeforeSibling",
     [](NamedTree& t) { t.names[t.tree.InsertNode(t["C1"], amInsertBefore)] = "N"; },
     "A A1 A2 A2a B C N C1", "A A1 A2 B C N C1"},
    {"InsertChildFirst",
     [](NamedTree& t) { t.names[t.tree.InsertNode(t["A"], amAddChildFirst)] = "N"; },
     "A N A1 A2 A2a B C C1", "A N A1 A2 B C C1"},
    {"InsertChildLastOfLeaf",
     [](NamedTree& t) { t.names[t.tree.InsertNode(t["B"], amAddChildLast)] = "N"; },
     "A A1 A2 A2a B N C C1", "A A1 A2 B C C1"},
    {"DeleteLeaf",
     [](NamedTree& t) {
         // The name is dropped before the node is deleted, so the name map holds no pointer to a
         // freed node.
         PLazyNode n = t["A1"];
         t.forget(n);
         t.tree.DeleteNode(n);
     },
     "A A2 A2a B C C1", "A A2 B C C1"},
    {"DeleteSubtree",
     [](NamedTree& t) {
         PLazyNode n = t["A"];
         t.forget(n);
         t.tree.DeleteNode(n);
     },
     "B C C1", "B C C1"},
    {"DeleteOnlyChildCollapsesParent",
     [](NamedTree& t) {
         // Deleting C1 leaves C without children. C2, added afterwards, is in the document but not
         // shown, so C is no longer expanded.
         PLazyNode n = t["C1"];
         t.forget(n);
         t.tree.DeleteNode(n);
         t.add(t["C"], "C2");
     },
     "A A1 A2 A2a B C C2", "A A1 A2 B C"},
    {"DeleteChildren",
     [](NamedTree& t) {
         // DeleteChildren keeps A itself, which stays listed, now without children.
         t.forget(t["A1"]);
         t.forget(t["A2"]);
         t.tree.DeleteChildren(t["A"]);
     },
     "A B C C1", "A B C C1"},
    {"SetChildCountGrows", [](NamedTree& t) { t.tree.SetChildCount(t["C"], 3); },
     "A A1 A2 A2a B C C1 * *", "A A1 A2 B C C1 * *"},
    {"SetChildCountShrinks",
     [](NamedTree& t) {
         // Shrinking A to one child removes A2 and its subtree from the end and keeps A1.
         t.forget(t["A2"]);
         t.tree.SetChildCount(t["A"], 1);
     },
     "A A1 B C C1", "A A1 B C C1"},
    {"SetChildCountZero",
     [](NamedTree& t) {
         // A count of zero removes every child; C itself stays.
         t.forget(t["C1"]);
         t.tree.SetChildCount(t["C"], 0);
     },
     "A A1 A2 A2a B C", "A A1 A2 B C"},
    {"MoveNodeToOtherParent",
     [](NamedTree& t) { t.tree.MoveTo(t["A2"], t["C"], amAddChildLast, false); },
     "A A1 B C C1 A2 A2a", "A A1 B C C1 A2"},
    {"MoveNodeBeforeRootFirst",
     [](NamedTree& t) { t.tree.MoveTo(t["C1"], t["A"], amInsertBefore, false); },
     "C1 A A1 A2 A2a B C", "C1 A A1 A2 B C"},
    {"MoveIntoCollapsed",
     [](NamedTree& t) { t.tree.MoveTo(t["C"], t["A2"], amAddChildFirst, false); },
     "A A1 A2 C C1 A2a B", "A A1 A2 B"},
    {"MoveChildrenFirstKeepsOrder",
     [](NamedTree& t) { t.tree.MoveTo(t["A"], t["B"], amAddChildFirst, true); },
     "A B A1 A2 A2a C C1", "A B C C1"},
    {"MoveChildrenAfterSelfReverses",
     [](NamedTree& t) { t.tree.MoveTo(t["A"], t["A"], amInsertAfter, true); }, "A A2 A2a A1 B C C1",
     "A A2 A1 B C C1"},
    {"CopySubtree", [](NamedTree& t) { t.tree.CopyTo(t["A2"], t["B"], amInsertAfter, false); },
     "A A1 A2 A2a B * * C C1", "A A1 A2 B * C C1"},
    // Without a target the copy goes first below the root, whatever the mode.
    {"CopyExpandedSubtreeToNilTarget",
     [](NamedTree& t) { t.tree.CopyTo(t["A"], nullptr, amAddChildLast, false); },
     "* * * * A A1 A2 A2a B C C1", "* * * A A1 A2 B C C1"},
    {"CopyChildren", [](NamedTree& t) { t.tree.CopyTo(t["A"], t["C1"], amAddChildLast, true); },
     "A A1 A2 A2a B C C1 * * *", "A A1 A2 B C C1"},
    {"Collapse", [](NamedTree& t) { t.tree.SetExpanded(t["A"], false); }, "A A1 A2 A2a B C C1",
     "A B C C1"},
    {"ExpandNested", [](NamedTree& t) { t.tree.SetExpanded(t["A2"], true); }, "A A1 A2 A2a B C C1",
     "A A1 A2 A2a B C C1"},
    {"ExpandBelowCollapsed",
     [](NamedTree& t) {
         // A2 is expanded while its parent A is collapsed, so A2a stays hidden behind A.
         t.tree.SetExpanded(t["A"], false);
         t.tree.SetExpanded(t["A2"], true);
     },
     "A A1 A2 A2a B C C1", "A B C C1"},
    {"HideExpandedNode", [](NamedTree& t) { t.tree.SetVisible(t["A"], false); },
     "A A1 A2 A2a B C C1", "B C C1"},
    {"HideAllChildren",
     [](NamedTree& t) {
         // With both of its children hidden, A's row still shows, but nothing shows below it.
         t.tree.SetVisible(t["A1"], false);
         t.tree.SetVisible(t["A2"], false);
     },
     "A A1 A2 A2a B C C1", "A B C C1"},
    {"HideThenShow",
     [](NamedTree& t) {
         // Showing C again also brings back its expanded child C1.
         t.tree.SetVisible(t["C"], false);
         t.tree.SetVisible(t["C"], true);
     },
     "A A1 A2 A2a B C C1", "A A1 A2 B C C1"},
    {"HideBelowCollapsed",
     [](NamedTree& t) {
         // C1 is hidden while C is collapsed; when C expands again, C shows but C1 does not, so
         // the hidden flag outlived the collapse.
         t.tree.SetExpanded(t["C"], false);
         t.tree.SetVisible(t["C1"], false);
         t.tree.SetExpanded(t["C"], true);
     },
     "A A1 A2 A2a B C C1", "A A1 A2 B C"},
    {"FilterExpandedNodeShowsChildren",
     [](NamedTree& t) {
         // Filtering A removes only A's own row; its expanded children A1 and A2 still show in
         // visibleOrder.
         t.tree.SetFiltered(t["A"], true);
         // The flag reads back on the node itself only; nil (the root) is never filtered.
         EXPECT_TRUE(t.tree.GetFiltered(t["A"]));
         EXPECT_FALSE(t.tree.GetFiltered(t["A1"]));
         EXPECT_FALSE(t.tree.GetFiltered(nullptr));
     },
     "A A1 A2 A2a B C C1", "A1 A2 B C C1"},
    {"FilterLeafThenDelete",
     [](NamedTree& t) {
         // A filtered node is deleted, and the counters must still pass the consistency check that
         // follows the op.
         t.tree.SetFiltered(t["C1"], true);
         PLazyNode n = t["C1"];
         t.forget(n);
         t.tree.DeleteNode(n);
     },
     "A A1 A2 A2a B C", "A A1 A2 B C"},
    {"NodeHeightChanges",
     [](NamedTree& t) {
         // The orders do not change; what this row tests is that the height changes, one on a
         // hidden node and one on a shown node, still pass the consistency check.
         t.tree.SetNodeHeight(t["A2a"], 40);
         t.tree.SetNodeHeight(t["A1"], 7);
         t.tree.SetExpanded(t["A2"], true);
     },
     "A A1 A2 A2a B C C1", "A A1 A2 A2a B C C1"},
    {"FullExpandAndCollapse",
     [](NamedTree& t) {
         // FullExpand opens every node, and FullCollapse(A) closes only A's subtree, so C and C1
         // stay shown.
         t.tree.FullExpand();
         t.tree.FullCollapse(t["A"]);
     },
     "A A1 A2 A2a B C C1", "A B C C1"},
    {"DeleteSelectedNodes",
     [](NamedTree& t) {
         // A2a is selected inside the selected A. Deleting the selection removes it with A, and B
         // and C are what remain.
         t.tree.SetSelected(t["A"], true);
         t.tree.SetSelected(t["A2a"], true);
         t.tree.SetSelected(t["C1"], true);
         t.forget(t["A"]);
         t.forget(t["C1"]);
         t.tree.DeleteSelectedNodes();
     },
     "B C", "B C"},
    {"ClearEmptiesTree",
     [](NamedTree& t) {
         // Selection and focus point into the tree before Clear. The names are dropped because
         // every node is freed, and adding N afterwards shows that the tree is usable again.
         t.tree.SetSelected(t["B"], true);
         t.tree.SetFocusedNode(t["A1"]);
         t.names.clear();
         t.tree.Clear();
         t.add(nullptr, "N");
     },
     "N", "N"},
    {"UpdateBracketDefersHiddenFlags",
     [](NamedTree& t) {
         // Both hidden flags set inside the update bracket hold after EndUpdate, so C keeps its
         // row but shows no child.
         t.tree.BeginUpdate();
         t.tree.SetVisible(t["C1"], false);
         t.add(t["C"], "C2");
         t.tree.SetVisible(t["C2"], false);
         t.tree.EndUpdate();
     },
     "A A1 A2 A2a B C C1 C2", "A A1 A2 B C"},
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTable, KeepsInvariantsAndOrder)
{
    NamedTree t;
    makeFixture(t);
    // The fixture itself must be consistent, or a failure after the op would say nothing about the
    // op.
    ASSERT_EQ(t.tree.checkConsistency().toStdString(), "");
    GetParam().op(t);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
    EXPECT_EQ(t.documentOrder(), GetParam().documentOrder);
    EXPECT_EQ(t.visibleOrder(), GetParam().visibleOrder);
    // Every row must also leave a tree that empties cleanly.
    t.tree.Clear();
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
    // After Clear, the root is the only node left, and it counts itself; its TotalHeight equals
    // one default row.
    EXPECT_EQ(t.tree.RootNode()->TotalCount, 1u);
    EXPECT_EQ(t.tree.RootNode()->TotalHeight, std::uint32_t(t.tree.DefaultNodeHeight()));
}

INSTANTIATE_TEST_SUITE_P(Tree, EditTable, ::testing::ValuesIn(kEditCases), CaseName());

// The structure notices of each operation, in order, as "node:reason"; "*" is a node the
// fixture does not name (a new node), "nil" no node.
struct NoticeCase {
    const char* name;
    std::function<void(NamedTree&)> op;
    const char* notices;
};

// Each row's op runs on a fresh fixture. The root is reported as nil, as in AddChildToRoot.
// InsertNode names the new node itself, and a leaf deletion names the parent. Deleting the
// children of the root with false as the second argument is expected to send no notice at all.
const NoticeCase kNoticeCases[] = {
    {"AddChild", [](NamedTree& t) { t.add(t["A2"], "A2b"); }, "A2:childAdded"},
    {"AddChildToRoot", [](NamedTree& t) { t.add(nullptr, "D"); }, "nil:childAdded"},
    {"InsertNode", [](NamedTree& t) { t.tree.InsertNode(t["B"], amInsertBefore); }, "*:nodeAdded"},
    {"DeleteLeaf", [](NamedTree& t) { t.tree.DeleteNode(t["A1"]); }, "A:childDeleted"},
    // One notice before anything goes, one naming the emptied node before it goes too; the
    // nodes freed on the way send nothing (a notice would carry a freed node).
    {"DeleteSubtree", [](NamedTree& t) { t.tree.DeleteNode(t["A"]); },
     "nil:childDeleted A:childDeleted"},
    {"DeleteChildren", [](NamedTree& t) { t.tree.DeleteChildren(t["A"], false); },
     "A:childDeleted"},
    {"DeleteChildrenOfRoot", [](NamedTree& t) { t.tree.DeleteChildren(nullptr, false); }, ""},
    {"Move", [](NamedTree& t) { t.tree.MoveTo(t["A2"], t["C"], amAddChildLast, false); },
     "A2:nodeMoved"},
    {"MoveChildren", [](NamedTree& t) { t.tree.MoveTo(t["A"], t["C"], amAddChildLast, true); },
     "nil:nodeMoved"},
    {"Copy", [](NamedTree& t) { t.tree.CopyTo(t["A2"], t["C"], amAddChildLast, false); },
     "A2:nodeCopied"},
    {"CopyChildren", [](NamedTree& t) { t.tree.CopyTo(t["A"], t["C"], amAddChildLast, true); },
     "nil:nodeCopied"},
};

// Any reason other than these five becomes "other", so an unexpected notice still shows in the
// joined string and fails the comparison.
std::string reasonName(TChangeReason reason)
{
    switch (reason) {
    case crChildAdded: return "childAdded";
    case crChildDeleted: return "childDeleted";
    case crNodeAdded: return "nodeAdded";
    case crNodeCopied: return "nodeCopied";
    case crNodeMoved: return "nodeMoved";
    default: return "other";
    }
}

class EditNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(EditNotices, NameTheChangedNodeAndTheReason)
{
    NamedTree t;
    makeFixture(t);
    std::string notices;
    // t.name gives "nil" for a null node and "*" for an unnamed one, the forms the table uses.
    t.tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode n, TChangeReason r) {
        if (!notices.empty())
            notices += ' ';
        notices += t.name(n) + ':' + reasonName(r);
    };
    GetParam().op(t);
    EXPECT_EQ(notices, GetParam().notices);
}

INSTANTIATE_TEST_SUITE_P(Tree, EditNotices, ::testing::ValuesIn(kNoticeCases), CaseName());

TEST(TreeEdit, NewTreeHasOnlyTheRoot)
{
    LazyTreeModel tree;
    // Even an empty tree holds its root, counted and sized as one node; IsEmpty and GetFirst
    // ignore it.
    EXPECT_EQ(tree.RootNode()->TotalCount, 1u);
    EXPECT_EQ(tree.RootNode()->TotalHeight, std::uint32_t(tree.DefaultNodeHeight()));
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.GetFirst(), nullptr);
    // The first child of the root gets Index 0 and raises the root's TotalCount to 2.
    PLazyNode n = tree.AddChild(nullptr);
    EXPECT_EQ(n->Index, 0u);
    EXPECT_EQ(tree.RootNode()->TotalCount, 2u);
    EXPECT_EQ(LazyTreeModel::TreeFromNode(n), &tree);
    // A top-level node is level 0, so its child is level 1.
    EXPECT_EQ(tree.GetNodeLevel(tree.AddChild(n)), 1u);
}

TEST(TreeEdit, MoveOntoOwnDescendantIsRefusedAndChangesNothing)
{
    NamedTree t;
    makeFixture(t);
    try {
        // A2a lies inside A, so the move must throw before anything changes; the order checked
        // after the catch is the fixture's own.
        t.tree.MoveTo(t["A"], t["A2a"], amAddChildLast, false);
        FAIL() << "no error";
    } catch (const ELazyTreeError& e) {
        EXPECT_STREQ(e.what(), "Target node cannot be a child node of the node to be moved.");
        EXPECT_EQ(e.helpContext(), 2001);
    }
    EXPECT_EQ(t.documentOrder(), "A A1 A2 A2a B C C1");
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, ReadOnlyTreeRefusesEveryChangeButStillGetsLazyChildren)
{
    NamedTree t;
    makeFixture(t);
    // Every node that is initialised gets a button, and expanding it asks for two children.
    t.tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode, TLazyNodeInitStates& s) {
        s.include(ivsHasChildren);
    };
    t.tree.OnInitChildren = [](LazyTreeModel&, PLazyNode, std::uint32_t& count) { count = 2; };
    // F is inserted before the tree becomes read-only, and so it is still uninitialised when it is
    // expanded.
    PLazyNode fresh = t.tree.InsertNode(t["B"], amInsertAfter);
    t.names[fresh] = "F";
    t.tree.SetMiscOptions(t.tree.options().MiscOptions + TLTMiscOptions{toReadOnly});

    // Every structure call from here on must leave the tree as it is; the ones that return a node
    // return null.
    EXPECT_EQ(t.tree.AddChild(nullptr), nullptr);
    EXPECT_EQ(t.tree.InsertNode(t["B"], amInsertBefore), nullptr);
    t.tree.DeleteNode(t["B"]);
    t.tree.SetChildCount(t["C"], 5);
    t.tree.MoveTo(t["B"], t["C"], amAddChildLast, false);
    EXPECT_EQ(t.tree.CopyTo(t["B"], t["C"], amAddChildLast, false), nullptr);
    t.tree.Clear();
    EXPECT_EQ(t.documentOrder(), "A A1 A2 A2a B F C C1");

    // Creating children on demand is not an edit: the read-only tree still asks OnInitChildren and
    // gets F's two children.
    t.tree.SetExpanded(fresh, true);
    EXPECT_EQ(fresh->ChildCount, 2u);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, DeletingTheFocusedNodeRemovesFocusAndMovingKeepsIt)
{
    NamedTree t;
    makeFixture(t);
    std::vector<PLazyNode> focusEvents;
    t.tree.OnFocusChanged = [&](LazyTreeModel&, PLazyNode n, TColumnIndex) {
        focusEvents.push_back(n);
    };
    // Moving the focused A2 under B keeps the focus on A2. Deleting B frees A2 with it and clears
    // the focus.
    t.tree.SetFocusedNode(t["A2"]);
    t.tree.MoveTo(t["A2"], t["B"], amAddChildFirst, false);
    EXPECT_EQ(t.tree.FocusedNode(), t["A2"]);
    PLazyNode b = t["B"];
    t.forget(b);
    t.tree.DeleteNode(b);
    EXPECT_EQ(t.tree.FocusedNode(), nullptr);
    // The two events are SetFocusedNode(A2) and the removal; the move adds none.
    ASSERT_EQ(focusEvents.size(), 2u);
    EXPECT_EQ(focusEvents.back(), nullptr);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, DeletionIsToldWhileTheNodeIsStillInTheTree)
{
    NamedTree t;
    makeFixture(t);
    std::vector<std::string> seen;
    t.tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode, TChangeReason) {
        // Each notice records the document order and the root's TotalCount, which counts the root
        // too.
        seen.push_back(t.documentOrder() + " / " + std::to_string(t.tree.RootNode()->TotalCount));
    };
    t.tree.DeleteNode(t["A"]);
    // First the whole subtree is still there, then A is still there without its children.
    const std::vector<std::string> expected{"A A1 A2 A2a B C C1 / 8", "A B C C1 / 5"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");

    // Inside an update bracket the notices wait and arrive as one, without the freed node.
    PLazyNode last = t["C"];
    std::vector<std::pair<PLazyNode, TChangeReason>> notices;
    t.tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode n, TChangeReason r) {
        notices.emplace_back(n, r);
    };
    t.tree.BeginUpdate();
    t.tree.DeleteNode(last);
    EXPECT_TRUE(notices.empty());
    t.tree.EndUpdate();
    ASSERT_EQ(notices.size(), 1u);
    // The single notice after EndUpdate carries no node and the accumulated reason, so no freed
    // node can leak out.
    EXPECT_EQ(notices[0].first, nullptr);
    EXPECT_EQ(notices[0].second, crAccumulated);
}

TEST(TreeEdit, FreeingNodesClearsEveryReferenceOfTheTree)
{
    NamedTree t;
    makeFixture(t);
    // The search, check and hot nodes are set on A2a, the range anchor on A1 and the drag target
    // on A2, all inside A, so deleting A frees each of them.
    PLazyNode a2a = t["A2a"];
    t.tree.setSearchNode(a2a);
    t.tree.setCheckNode(a2a);
    t.tree.setHotNode(a2a);
    t.tree.setRangeAnchor(t["A1"]);
    t.tree.setDragTarget(t["A2"]);
    PLazyNode a = t["A"];
    t.forget(a);
    t.tree.DeleteNode(a);
    EXPECT_EQ(t.tree.searchNode(), nullptr);
    EXPECT_EQ(t.tree.checkNode(), nullptr);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

// The anchor of a range confined to one level takes the level with it when it goes: the
// next selection may start on any level.
TEST(TreeEdit, UnlinkingTheRangeAnchorLiftsItsLevel)
{
    NamedTree t;
    makeFixture(t);
    // With this option, selection is held to one level; selecting A1 and anchoring on it fixes
    // that level to A1's.
    t.tree.SetSelectionOptions(t.tree.options().SelectionOptions
                               + TLTSelectionOptions{toLevelSelectConstraint});
    t.tree.SetFocusedNode(t["B"]);
    t.tree.SetSelected(t["A1"], true);
    t.tree.setRangeAnchor(t["A1"]);
    PLazyNode a1 = t["A1"];
    t.forget(a1);
    t.tree.DeleteNode(a1);
    // B is on a different level from the deleted anchor, yet it can be selected.
    t.tree.SetSelected(t["B"], true);
    EXPECT_TRUE(t["B"]->has(vsSelected));

    // Moved, it leaves its level behind too.
    t.tree.ClearSelection();
    // C1 becomes the anchor and is then moved to the top level next to B; A can be selected after
    // the move.
    t.tree.SetSelected(t["C1"], true);
    t.tree.setRangeAnchor(t["C1"]);
    t.tree.MoveTo(t["C1"], t["B"], amInsertAfter, false);
    t.tree.SetSelected(t["A"], true);
    EXPECT_TRUE(t["A"]->has(vsSelected));
}

TEST(TreeEdit, DeleteSelectedNodesFreesEachNodeOnce)
{
    NamedTree t;
    makeFixture(t);
    // An OnInitNode handler is set before ValidateNode initialises every node, so that each node
    // later counts as freed.
    t.tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode, TLazyNodeInitStates&) {};
    std::map<PLazyNode, int> freed;
    t.tree.OnFreeNode = [&](LazyTreeModel&, PLazyNode n) { ++freed[n]; };
    t.tree.ValidateNode(nullptr, true);
    t.tree.SetSelected(t["A"], true);
    t.tree.SetSelected(t["A2"], true);
    t.tree.SetSelected(t["A2a"], true);
    // A, A2 and A2a are selected one inside another. Deleting the selection frees A, A1, A2 and
    // A2a, which is four nodes, each exactly once.
    t.tree.DeleteSelectedNodes();
    EXPECT_EQ(freed.size(), 4u);
    for (const auto& [node, count] : freed)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
    t.tree.OnFreeNode = nullptr;  // the counts die before the tree
}

TEST(TreeEdit, OnFreeNodeOnlyForInitialisedOrTouchedNodes)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions
                        - TLTAutoOptions{toAutoSort});  // sorting would initialise every node
    // Node data of 8 bytes gives GetNodeData something to hand out.
    tree.SetNodeDataSize(8);
    int freed = 0;
    tree.OnFreeNode = [&](LazyTreeModel&, PLazyNode) { ++freed; };
    // There are three top-level nodes, and only the first one's data is touched, through
    // GetFirstNoInit, which does not initialise it. Clear must then report exactly that one node.
    tree.SetRootNodeCount(3);
    tree.GetNodeData(tree.GetFirstNoInit());
    tree.Clear();
    EXPECT_EQ(freed, 1);
}

TEST(TreeEdit, CopyRefusedLeavesTargetUnchanged)
{
    NamedTree t;
    makeFixture(t);
    // Refusing every copy makes CopyTo return null and leave the target unchanged.
    t.tree.OnNodeCopying = [](LazyTreeModel&, PLazyNode, PLazyNode, bool& allowed) {
        allowed = false;
    };
    EXPECT_EQ(t.tree.CopyTo(t["A"], t["C"], amAddChildLast, false), nullptr);
    EXPECT_EQ(t.documentOrder(), "A A1 A2 A2a B C C1");
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, DeletingDuringIterationIsRefused)
{
    NamedTree t;
    makeFixture(t);
    // DeleteNode inside the iteration callback throws ELazyTreeAssertion, which leaves
    // IterateSubtree.
    EXPECT_THROW(t.tree.IterateSubtree(
                     nullptr,
                     [&](LazyTreeModel& tree, PLazyNode n, void*, bool&) { tree.DeleteNode(n); },
                     nullptr),
                 ELazyTreeAssertion);
    // tsIterating must be off again even though the iteration ended with an exception.
    EXPECT_FALSE(t.tree.TreeStates().contains(tsIterating));
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, InitialUserDataNeedsRoom)
{
    LazyTreeModel tree;
    tree.SetNodeDataSize(2);
    int value = 7;
    // Both ways of adding a node with initial data must throw when the data size is 2; the tree
    // stays consistent with nothing added.
    EXPECT_THROW(tree.AddChild(nullptr, &value), ELazyTreeAssertion);
    EXPECT_THROW(tree.InsertNode(nullptr, amAddChildLast, &value), ELazyTreeAssertion);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// Expanding everything visits leaves too and collapses children before their parents, each
// inside its own state; what lies after the last shown row stays as it is.
TEST(TreeEdit, FullExpandAndCollapseOrderAndStates)
{
    NamedTree t;
    makeFixture(t);
    std::vector<std::string> log;
    // A "!" is appended when the handler runs outside the matching tree state, so any "!" in the
    // log fails the comparison.
    t.tree.OnExpanding = [&](LazyTreeModel& m, PLazyNode n, bool&) {
        log.push_back("+" + t.name(n) + (m.TreeStates().contains(tsExpanding) ? "" : "!"));
    };
    t.tree.OnCollapsing = [&](LazyTreeModel& m, PLazyNode n, bool&) {
        log.push_back("-" + t.name(n) + (m.TreeStates().contains(tsCollapsing) ? "" : "!"));
    };
    const auto joined = [&] {
        std::string s;
        for (const auto& e : log)
            s += (s.empty() ? "" : " ") + e;
        log.clear();
        return s;
    };
    t.tree.FullExpand();
    // A and C are already expanded and raise no event; the leaves A1, A2a, B and C1 are still
    // visited.
    EXPECT_EQ(joined(), "+A1 +A2 +A2a +B +C1");
    EXPECT_FALSE(t.tree.TreeStates().contains(tsExpanding));
    t.tree.FullCollapse();
    // The collapse runs from the end of the tree, and A's child A2 comes before A itself.
    EXPECT_EQ(joined(), "-C -A2 -A");
    EXPECT_FALSE(t.tree.TreeStates().contains(tsCollapsing));
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");

    // Below the last shown row: C's expanded child is left alone by a collapse of the tree.
    t.add(t["C1"], "C1a");
    t.tree.SetExpanded(t["C1"], true);
    t.tree.SetExpanded(t["C"], false);
    log.clear();
    t.tree.FullCollapse();
    EXPECT_EQ(joined(), "");
    EXPECT_TRUE(t.tree.Expanded(t["C1"]));
    t.tree.FullCollapse(t["C"]);
    EXPECT_EQ(joined(), "");
    EXPECT_TRUE(t.tree.Expanded(t["C1"]));

    // An empty tree does nothing, not even enter the states.
    LazyTreeModel empty;
    // Any state change on the empty tree would be counted; the expected count is zero.
    int states = 0;
    empty.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates, TLazyTreeStates) { ++states; };
    empty.FullExpand();
    empty.FullCollapse();
    EXPECT_EQ(states, 0);
}

// With auto-free, a collapse frees the children it hid and the next expansion asks for them
// again; the node keeps its button in between.
TEST(TreeEdit, AutoFreeOnCollapseFreesTheChildrenAndAsksForThemAgain)
{
    LazyTreeModel tree;
    // Auto-free on collapse is added, and auto-sort is removed so that sorting does not initialise
    // the children itself.
    tree.SetAutoOptions(tree.options().AutoOptions + TLTAutoOptions{toAutoFreeOnCollapse}
                        - TLTAutoOptions{toAutoSort});
    int asked = 0;
    int freed = 0;
    // Only top-level nodes (those with a null parent) get a button, so the three children are
    // leaves.
    tree.OnInitNode = [](LazyTreeModel&, PLazyNode parent, PLazyNode, TLazyNodeInitStates& s) {
        if (!parent)
            s.include(ivsHasChildren);
    };
    tree.OnInitChildren = [&](LazyTreeModel&, PLazyNode, std::uint32_t& count) {
        ++asked;
        count = 3;
    };
    tree.OnFreeNode = [&](LazyTreeModel&, PLazyNode) { ++freed; };
    tree.SetRootNodeCount(1);
    PLazyNode top = tree.GetFirst();
    tree.SetExpanded(top, true);
    ASSERT_EQ(top->ChildCount, 3u);
    for (PLazyNode c = tree.GetFirstChild(top); c; c = tree.GetNextSibling(c))
        tree.GetNodeData(c);  // the owner touched every child's data
    EXPECT_EQ(asked, 1);

    // The collapse frees all three touched children and sets ChildCount to 0, but the node keeps
    // its button.
    tree.SetExpanded(top, false);
    EXPECT_EQ(top->ChildCount, 0u);
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(tree.HasChildren(top));
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");

    // Expanding again asks OnInitChildren a second time and gets the three children back.
    tree.SetExpanded(top, true);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(top->ChildCount, 3u);
    EXPECT_TRUE(tree.Expanded(top));
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

TEST(TreeEdit, LargeChildCountKeepsCounters)
{
    LazyTreeModel tree;
    tree.SetRootNodeCount(100000);
    // The TotalNodeCount of 100000 does not include the root; the last node's absolute index of
    // 99999 shows that the index starts at 0.
    EXPECT_EQ(tree.TotalNodeCount(), 100000u);
    EXPECT_EQ(tree.VisibleCount(), 100000u);
    EXPECT_EQ(tree.AbsoluteIndex(tree.GetLast()), 99999u);
    // The first node's 1000 children are collapsed, so they do not show.
    tree.SetChildCount(tree.GetFirst(), 1000);
    tree.SetRootNodeCount(50000);
    // Cutting the top level to 50000 keeps the first node and its 1000 children, which gives
    // 51000.
    EXPECT_EQ(tree.TotalNodeCount(), 51000u);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// A view that a shorter tree pulls back up: the scroll bar update clamps the offset to 0.
struct ClampingView : LazyTreeModel {
    int offset = 0;
    int invalidated = 0;
    int OffsetY() const override { return offset; }
    void UpdateScrollBars(bool) override { offset = 0; }
    void Invalidate() override { ++invalidated; }
};

TEST(TreeEdit, DeletionThatMovesTheViewRepaintsTheWholeWindow)
{
    const std::vector<std::pair<const char*, std::function<void(ClampingView&, PLazyNode)>>>
        deletions = {
            {"DeleteNode", [](ClampingView& t, PLazyNode a) { t.DeleteNode(a); }},
            // Without children to empty first, only the node's own deletion sees the view move.
            {"DeleteNode of a leaf",
             [](ClampingView& t, PLazyNode a) { t.DeleteNode(a->FirstChild); }},
            {"DeleteChildren", [](ClampingView& t, PLazyNode a) { t.DeleteChildren(a); }},
            {"DeleteChildren of the root",
             [](ClampingView& t, PLazyNode) { t.DeleteChildren(t.RootNode()); }},
        };
    for (const auto& [name, remove] : deletions) {
        SCOPED_TRACE(name);
        // An offset of -100 is a scrolled view that the clamp moves back to 0; an offset of 0 is
        // already at the top, where the clamp changes nothing.
        for (int offset : {-100, 0}) {
            ClampingView t;
            t.SetAutoOptions(t.options().AutoOptions - TLTAutoOptions{toAutoSort});
            // The tree is a top-level node a with one child, plus a second top-level node, so
            // every deletion leaves something behind.
            PLazyNode a = t.AddChild(nullptr);
            t.AddChild(a);
            t.AddChild(nullptr);
            t.offset = offset;
            // The count is reset after building the tree, so only invalidations caused by the
            // deletion are counted.
            t.invalidated = 0;
            remove(t, a);
            // Unmoved, the rows from the parent down are enough.
            EXPECT_EQ(t.invalidated > 0, offset != 0) << "offset " << offset;
        }
    }
}

}  // namespace
}  // namespace zfw
