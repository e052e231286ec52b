// The selection array: its invariants under random operations, the constraints, ranges,
// toggles and the whole-tree operations.

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// A(A1 A2(A2a A2b)) B(B1 B2) C(C1), everything expanded, several nodes may be selected.
void makeTree(NamedTree& t)
{
    // In the build string, parentheses hold a node's children. The expected strings below list
    // nodes depth-first: A A1 A2 A2a A2b B B1 B2 C C1.
    t.build("A(A1 A2(A2a A2b)) B(B1 B2) C(C1)");
    // Only the nodes that have children are expanded, so every node is visible to the range and
    // visible-only operations.
    for (const char* n : {"A", "A2", "B", "C"})
        t.tree.SetExpanded(t[n], true);
}

// Joins the selected nodes' names with single spaces, in the order
// GetFirstSelected/GetNextSelected return them, so an empty selection gives "". The const_cast is
// needed because those getters are called on a const fixture.
std::string selection(const NamedTree& t)
{
    std::string out;
    for (PLazyNode n = const_cast<ProbeTree&>(t.tree).GetFirstSelected(); n;
         n = const_cast<ProbeTree&>(t.tree).GetNextSelected(n))
        out += (out.empty() ? "" : " ") + t.name(n);
    return out;
}

TEST(TreeSelection, InvariantsHoldAfterRandomOperations)
{
    // Twenty fixed seeds keep every random run reproducible, and the failure message reports the
    // seed and step that broke.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        NamedTree t;
        t.build("A(A1 A2(A2a A2b A2c)) B(B1 B2 B3) C(C1(C1a C1b)) D E(E1)");
        // Every node with children is expanded so that ranges and clicks reach all levels of this
        // larger tree.
        for (PLazyNode n = t.tree.GetFirstNoInit(); n; n = t.tree.GetNextNoInit(n))
            if (n->ChildCount > 0)
                t.tree.SetExpanded(n, true);
        std::mt19937 rng(seed);
        // pick rebuilds the node list on each call because step 7 deletes nodes. Once the tree is
        // empty it returns nullptr, and that ends the run for that seed.
        const auto pick = [&]() -> PLazyNode {
            std::vector<PLazyNode> all;
            for (PLazyNode n = t.tree.GetFirstNoInit(); n; n = t.tree.GetNextNoInit(n))
                all.push_back(n);
            if (all.empty())
                return nullptr;
            return all[rng() % all.size()];
        };
        for (int step = 0; step < 60; ++step) {
            PLazyNode a = pick();
            PLazyNode b = pick();
            if (!a || !b)
                break;
            // One of nine operations per step, chosen by the random number, with random endpoints
            // and flags.
            switch (rng() % 9) {
            case 0: t.tree.SetSelected(a, true); break;
            case 1: t.tree.SetSelected(a, false); break;
            case 2: t.tree.SelectNodes(a, b, rng() % 2 == 0); break;
            case 3: t.tree.ToggleSelection(a, b); break;
            case 4: t.tree.UnselectNodes(a, b); break;
            case 5: t.tree.SelectAll(rng() % 2 == 0); break;
            case 6: t.tree.InvertSelection(rng() % 2 == 0); break;
            case 7:
                // The fixture forgets the name before DeleteNode frees the node.
                t.forget(a);
                t.tree.DeleteNode(a);
                break;
            // A click with no previous node and random shift and ctrl flags.
            case 8: t.tree.HandleClickSelection(nullptr, a, rng() % 2, rng() % 2, false); break;
            }
            // checkConsistency returns an empty string when the selection invariants hold; any
            // text it returns describes the broken invariant.
            ASSERT_EQ(t.tree.checkConsistency().toStdString(), "")
                << "seed " << seed << " step " << step;
        }
    }
}

TEST(TreeSelection, SelectingTwiceAddsOnceAndFiresOnce)
{
    NamedTree t;
    makeTree(t);
    int added = 0;
    t.tree.OnAddToSelection = [&](LazyTreeModel&, PLazyNode) { ++added; };
    t.tree.AddToSelection(t["B1"]);
    // Adding an already selected node again must neither duplicate it nor fire OnAddToSelection a
    // second time.
    t.tree.AddToSelection(t["B1"]);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(t.tree.SelectedCount(), 1u);
    // The first node of an empty selection takes the focus.
    EXPECT_EQ(t.tree.FocusedNode(), t["B1"]);
}

TEST(TreeSelection, SelectingInASingleSelectionTreeReportsTheClearedSelection)
{
    NamedTree t;
    makeTree(t);
    // Removes only toMultiSelect from the current options and keeps the rest.
    t.tree.SetSelectionOptions(t.tree.options().SelectionOptions
                               - TLTSelectionOptions{toMultiSelect});
    t.tree.SetSelected(t["A"], true);
    std::vector<std::string> changes;
    // The handler is installed after A was selected, so only the changes caused by selecting B are
    // recorded.
    t.tree.OnChange = [&](LazyTreeModel&, PLazyNode n) { changes.push_back(t.name(n)); };
    t.tree.SetSelected(t["B"], true);
    EXPECT_EQ(selection(t), "B");
    // "nil" is the name of the null node here. The first change has no node and reports the
    // cleared selection; the second names B.
    EXPECT_EQ(changes, (std::vector<std::string>{"nil", "B"}));
    EXPECT_EQ(t.tree.FocusedNode(), t["B"]);
}

TEST(TreeSelection, BulkInsertMergesIntoAddressOrder)
{
    NamedTree t;
    makeTree(t);
    t.tree.AddToSelection(t["B"]);
    t.tree.AddToSelection(t["A2a"]);
    // Out of order, with C1 listed twice and B already selected: the merge must drop both
    // duplicates.
    TNodeArray items{t["C1"], t["A"], t["B"], t["A1"], t["C1"]};
    t.tree.AddNodesToSelection(items, int(items.size()), false);
    const TNodeArray array = t.tree.selectionArray();
    // Five nodes: B and A2a were already selected, and only C1, A and A1 are new.
    ASSERT_EQ(array.size(), 5u);
    // std::less gives a total order on pointers, so this checks that the array is sorted by
    // address with no equal neighbours.
    for (std::size_t i = 1; i < array.size(); ++i)
        EXPECT_TRUE(std::less<PLazyNode>()(array[i - 1], array[i]));
    EXPECT_EQ(selection(t), "A A1 A2a B C1");
}

TEST(TreeSelection, FindOnAnEmptySelection)
{
    NamedTree t;
    makeTree(t);
    // The -7 start shows that the call writes the index even when it finds nothing; on an empty
    // selection it reports 0.
    int index = -7;
    EXPECT_FALSE(t.tree.FindNodeInSelection(t["A"], index, -1, -1));
    EXPECT_EQ(index, 0);
}

// One range scenario: extra selection options, the calls to make, and the expected selection
// string.
struct RangeCase {
    std::string name;
    TLTSelectionOptions options;
    std::function<void(NamedTree&)> act;
    std::string selected;
};

class TreeSelectionRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TreeSelectionRange, SelectsTheExpectedNodes)
{
    const RangeCase& c = GetParam();
    NamedTree t;
    makeTree(t);
    // Multi-select is always added, so each case names only the options it adds.
    t.tree.SetSelectionOptions(c.options + TLTSelectionOptions{toMultiSelect});
    c.act(t);
    EXPECT_EQ(selection(t), c.selected);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

const std::vector<RangeCase> kRangeCases = {
    {"ShiftRange",
     {},
     [](NamedTree& t) {
         // A plain click selects A2 and makes it the range anchor.
         t.tree.HandleClickSelection(nullptr, t["A2"], false, false, false);
         // Shift-click from A2 selects every visible node from A2 to B1, both ends included.
         t.tree.HandleClickSelection(t["A2"], t["B1"], true, false, false);
     },
     "A2 A2a A2b B B1"},
    {"ShiftRangeUpwards",
     {},
     [](NamedTree& t) {
         t.tree.HandleClickSelection(nullptr, t["B1"], false, false, false);
         // The click goes upwards from B1, so the range runs from A2b down to B1 and the same
         // inclusive rule applies.
         t.tree.HandleClickSelection(t["B1"], t["A2b"], true, false, false);
     },
     "A2b B B1"},
    {"CtrlToggles",
     {},
     [](NamedTree& t) {
         t.tree.HandleClickSelection(nullptr, t["A1"], false, false, false);
         t.tree.HandleClickSelection(t["A1"], t["C"], false, true, false);
         // A second ctrl-click on A1 toggles it off and leaves only C.
         t.tree.HandleClickSelection(t["C"], t["A1"], false, true, false);
     },
     "C"},
    {"DisabledNodeInARangeStaysUnselected",
     {},
     [](NamedTree& t) {
         t["A2a"]->States.include(vsDisabled);
         // The range A2..B covers A2 A2a A2b B, and the disabled A2a is skipped.
         t.tree.SelectNodes(t["A2"], t["B"], false);
     },
     "A2 A2b B"},
    // Level 2 is bound by the first selection; a level-1 node is refused until the selection
    // was emptied.
    {"LevelConstraint",
     {toLevelSelectConstraint},
     [](NamedTree& t) {
         t.tree.AddToSelection(t["A2a"]);
         // B1 lies one level above A2a, so the ctrl-click is refused.
         t.tree.HandleClickSelection(t["A2a"], t["B1"], false, true, false);
         // A2b is on the same level as A2a, so it is accepted.
         t.tree.HandleClickSelection(t["A2a"], t["A2b"], false, true, false);
     },
     "A2a A2b"},
    {"LevelConstraintResetByEmptying",
     {toLevelSelectConstraint},
     [](NamedTree& t) {
         t.tree.AddToSelection(t["A2a"]);
         t.tree.RemoveFromSelection(t["A2a"]);
         // Emptying the selection frees the level, so B1 now sets a new one.
         t.tree.AddToSelection(t["B1"]);
     },
     "B1"},
    {"SiblingConstraintKeepsTheRangeToOneParent",
     {toSiblingSelectConstraint},
     [](NamedTree& t) {
         t.tree.HandleClickSelection(nullptr, t["A1"], false, false, false);
         // The range stops at the last sibling under A, so A2's children and B's branch stay out.
         t.tree.HandleClickSelection(t["A1"], t["B1"], true, false, false);
     },
     "A1 A2"},
    // From the anchor downwards: the anchor stays selected, the others invert, the last one too.
    {"ToggleFromTheAnchor",
     {},
     [](NamedTree& t) {
         t.tree.HandleClickSelection(nullptr, t["A2"], false, false, false);
         t.tree.AddToSelection(t["A2b"]);
         // Before the toggle, A2 and A2b are selected. The range is A2 A2a A2b B B1: the anchor A2
         // stays selected, A2a turns on, A2b turns off, and B and B1 turn on.
         t.tree.ToggleSelection(t["A2"], t["B1"]);
     },
     "A2 A2a B B1"},
    {"UnselectRange",
     {},
     [](NamedTree& t) {
         // Selects all ten nodes; the unselect then removes A2, A2a, A2b, B and B1.
         t.tree.SelectAll(false);
         t.tree.UnselectNodes(t["A2"], t["B1"]);
     },
     "A A1 B2 C C1"},
    {"InvertVisibleOnlyLeavesHiddenNodes",
     {},
     [](NamedTree& t) {
         // Collapsing A2 hides A2a and A2b, and A2a is then selected while hidden.
         t.tree.SetExpanded(t["A2"], false);
         t.tree.AddToSelection(t["A2a"]);
         t.tree.AddToSelection(t["A"]);
         // Only the visible nodes flip: A goes off and the other visible nodes go on. The hidden
         // A2a stays selected and the hidden A2b stays unselected.
         t.tree.InvertSelection(true);
     },
     "A1 A2 A2a B B1 B2 C C1"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeSelectionRange, ::testing::ValuesIn(kRangeCases), CaseName());

TEST(TreeSelection, WholeTreeOperationsNeedMultiSelect)
{
    NamedTree t;
    makeTree(t);
    // Empty options drop multi-select, so both whole-tree calls below leave the selection empty.
    t.tree.SetSelectionOptions({});
    t.tree.SelectAll(false);
    t.tree.InvertSelection(false);
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
}

// While locked, nothing changes the selection and nothing is reported, whichever way it is
// asked to change.
TEST(TreeSelection, ALockedSelectionRefusesEveryChange)
{
    NamedTree t;
    makeTree(t);
    t.tree.AddToSelection(t["B"]);
    std::vector<std::string> heard;
    // All three handlers write to one log, so any notification of any kind makes the log
    // non-empty.
    t.tree.OnChange = [&](LazyTreeModel&, PLazyNode n) { heard.push_back("change " + t.name(n)); };
    t.tree.OnAddToSelection = [&](LazyTreeModel&, PLazyNode n) {
        heard.push_back("add " + t.name(n));
    };
    t.tree.OnRemoveFromSelection = [&](LazyTreeModel&, PLazyNode n) {
        heard.push_back("remove " + t.name(n));
    };
    t.tree.SetSelectionLocked(true);
    // Every public way of changing the selection is tried: single, bulk and ordered bulk adds,
    // removal, clear, ranges, whole-tree operations, both directions of SetSelected, and shift and
    // ctrl clicks.
    const std::vector<std::function<void()>> attempts = {
        [&] { t.tree.AddToSelection(t["A"]); },
        [&] {
            TNodeArray items{t["C"], t["C1"]};
            t.tree.AddNodesToSelection(items, 2, false);
        },
        [&] {
            TNodeArray items{t["C"]};
            t.tree.AddNodesToSelection(items, 1, true);
        },
        [&] { t.tree.RemoveFromSelection(t["B"]); },
        [&] { t.tree.ClearSelection(); },
        [&] { t.tree.SelectNodes(t["A"], t["C"], false); },
        [&] { t.tree.ToggleSelection(t["A"], t["C"]); },
        [&] { t.tree.UnselectNodes(t["A"], t["C"]); },
        [&] { t.tree.SelectAll(false); },
        [&] { t.tree.InvertSelection(false); },
        [&] { t.tree.SetSelected(t["A"], true); },
        [&] { t.tree.SetSelected(t["B"], false); },
        [&] { t.tree.HandleClickSelection(nullptr, t["C"], true, false, false); },
        [&] { t.tree.HandleClickSelection(nullptr, t["B"], false, true, false); },
    };
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        attempts[i]();
        // The attempt index tells which call got past the lock.
        EXPECT_EQ(selection(t), "B") << "attempt " << i;
    }
    // gtest streams the message only when the check fails, so front() is called only on a
    // non-empty log.
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

// The failure names the tree's own class, a derived one included.
TEST(TreeSelection, RemovingOffTheUiThreadNamesTheTreeClass)
{
    NamedTree t;
    makeTree(t);
    t.tree.AddToSelection(t["B"]);
    std::string message;
    // The exception is caught on the worker thread itself and only its text is passed back through
    // message.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            t.tree.RemoveFromSelection(t["B"]);
        } catch (const ELazyTreeAssertion& e) {
            message = e.what();
        }
    }));
    worker->start();
    // wait blocks until the worker finishes, so message is complete before it is read.
    worker->wait();
    // The message starts with ProbeTree, the class of the fixture's tree, not with LazyTreeModel.
    EXPECT_EQ(message, "ProbeTree.RemoveFromSelection() must only be called from UI thread.");
    // The refused call left B selected.
    EXPECT_TRUE(t.tree.Selected(t["B"]));
}

// Inverting a selection that holds all but one node: the one node added is what the change
// names.
TEST(TreeSelection, InvertingToASingleNodeReportsThatNode)
{
    NamedTree t;
    makeTree(t);
    // Every node except C1 ends up selected.
    t.tree.SelectAll(false);
    t.tree.RemoveFromSelection(t["C1"]);
    std::vector<std::string> changes;
    t.tree.OnChange = [&](LazyTreeModel&, PLazyNode n) { changes.push_back(t.name(n)); };
    t.tree.InvertSelection(false);
    EXPECT_EQ(selection(t), "C1");
    EXPECT_EQ(changes, (std::vector<std::string>{"C1"}));
}

TEST(TreeSelection, InvertingAFullSelectionEmptiesItWithOneChange)
{
    NamedTree t;
    makeTree(t);
    // toAlwaysSelectNode is set, so the empty result below is not refilled by the next-node rule.
    t.tree.SetSelectionOptions({toMultiSelect, toAlwaysSelectNode});
    t.tree.SelectAll(false);
    t.tree.RemoveFromSelection(t["C1"]);
    // Removing C1 and adding it back leaves the selection full again before the invert.
    t.tree.AddToSelection(t["C1"]);
    int changes = 0;
    // A change with no node counts 1 and any change with a node counts 100, so a total of 1 means
    // exactly one change and it had no node.
    t.tree.OnChange = [&](LazyTreeModel&, PLazyNode n) { changes += n == nullptr ? 1 : 100; };
    t.tree.InvertSelection(false);
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
    EXPECT_EQ(changes, 1);
    // The emptied selection leaves no candidate for the next node to select.
    EXPECT_EQ(t.tree.NextNodeToSelect(), nullptr);
}

// Operations that take nodes out of the selection without telling each one: the owner still
// hears of the change, once, and never with a node that was freed.
struct QuietRemovalCase {
    // The case name, the operation, the expected OnChange names joined by spaces, and the expected
    // selection.
    const char* name;
    std::function<void(NamedTree&)> op;
    const char* changes;
    const char* selected;
};

const QuietRemovalCase kQuietRemovals[] = {
    {"UnselectRange", [](NamedTree& t) { t.tree.UnselectNodes(t["A1"], t["B"]); }, "B", "B1"},
    {"ToggleOffOnly",
     [](NamedTree& t) {
         t.tree.setRangeAnchor(t["B1"]);
         // Every node in A2..B1 is selected. The anchor B1 stays and the rest toggle off, leaving
         // A1 (outside the range) and B1.
         t.tree.ToggleSelection(t["A2"], t["B1"]);
     },
     "B", "A1 B1"},
    {"DeleteSelectedNodes", [](NamedTree& t) { t.tree.DeleteSelectedNodes(); }, "nil", ""},
    {"DeleteInsideABracket",
     [](NamedTree& t) {
         t.tree.BeginUpdate();
         // Deleting A2 also removes its selected children A2a and A2b from the selection.
         t.tree.DeleteNode(t["A2"]);
         t.tree.EndUpdate();
     },
     "nil", "A1 B B1"},
};

class TreeQuietRemoval : public ::testing::TestWithParam<QuietRemovalCase> {};

TEST_P(TreeQuietRemoval, StillReportsOneChange)
{
    NamedTree t;
    makeTree(t);
    // The same six nodes are selected before each operation.
    for (const char* n : {"A1", "A2", "A2a", "A2b", "B", "B1"})
        t.tree.AddToSelection(t[n]);
    std::vector<std::string> changes;
    t.tree.OnChange = [&](LazyTreeModel&, PLazyNode n) { changes.push_back(t.name(n)); };
    GetParam().op(t);
    std::string joined;
    for (const auto& c : changes)
        joined += (joined.empty() ? "" : " ") + c;
    EXPECT_EQ(joined, GetParam().changes);
    EXPECT_EQ(selection(t), GetParam().selected);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeQuietRemoval, ::testing::ValuesIn(kQuietRemovals), CaseName());

TEST(TreeSelection, TheNextNodeToSelectPrefersSiblingsThenTheParent)
{
    NamedTree t;
    makeTree(t);
    // toAlwaysSelectNode without multi-select; each deselection below leaves a candidate in
    // NextNodeToSelect.
    t.tree.SetSelectionOptions({toAlwaysSelectNode});
    t.tree.SetSelected(t["B1"], true);
    t.tree.SetSelected(t["B1"], false);
    // B1's next sibling B2 is preferred.
    EXPECT_EQ(t.tree.NextNodeToSelect(), t["B2"]);
    t.tree.SetSelected(t["B2"], true);
    t.tree.SetSelected(t["B2"], false);
    // B2 has no next sibling, so its previous sibling B1 is chosen.
    EXPECT_EQ(t.tree.NextNodeToSelect(), t["B1"]);
    t.tree.SetSelected(t["C1"], true);
    t.tree.SetSelected(t["C1"], false);
    // C1 has no siblings, so the parent C is chosen.
    EXPECT_EQ(t.tree.NextNodeToSelect(), t["C"]);
}

TEST(TreeSelection, FreeingANodeClearsEveryReferenceToIt)
{
    NamedTree t;
    makeTree(t);
    // A plain click selects B1 and makes it the range anchor.
    t.tree.HandleClickSelection(nullptr, t["B1"], false, false, false);
    t.tree.setCheckNode(t["B1"]);
    t.tree.setHotNode(t["B1"]);
    ASSERT_EQ(t.tree.RangeAnchor(), t["B1"]);
    PLazyNode b1 = t["B1"];
    t.forget(b1);
    t.tree.DeleteNode(b1);
    // After B1 is freed, the anchor, the check node and the selection no longer refer to it.
    EXPECT_EQ(t.tree.RangeAnchor(), nullptr);
    EXPECT_EQ(t.tree.checkNode(), nullptr);
    EXPECT_EQ(t.tree.SelectedCount(), 0u);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

}  // namespace
}  // namespace zfw::test
