// Walk orders on a small fixture with hidden, collapsed and filtered nodes, in document order
// and in children-above order, with and without initialisation.
//
// Fixture:
//   A        expanded
//     A1
//     A2     expanded
//       A2a
//       A2b  hidden
//     A3     collapsed
//       A3a
//   B        hidden, expanded
//     B1
//   C        expanded, filtered
//     C1
//     C2

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <random>

namespace zfw {
namespace {

using test::CaseName;
using test::NamedTree;

// Builds the tree drawn above from the bracket notation, then sets the states the walks test
// against. A3 is never expanded, so A3a has no row. B is hidden while still expanded, so B1 loses
// its row only through its parent. C is filtered but expanded, so C1 and C2 keep their rows.
void makeFixture(NamedTree& t)
{
    t.build("A(A1 A2(A2a A2b) A3(A3a)) B(B1) C(C1 C2)");
    for (const char* n : {"A", "A2", "B", "C"})
        t.tree.SetExpanded(t[n], true);
    t.tree.SetVisible(t["A2b"], false);
    t.tree.SetVisible(t["B"], false);
    t.tree.SetFiltered(t["C"], true);
}

// One table row: the walk runs on a fresh fixture, and its result is compared with the expected
// names. When childrenAbove is set, toChildrenAbove is added to the paint options first.
struct WalkCase {
    const char* name;
    bool childrenAbove;
    std::function<std::string(NamedTree&)> walk;
    const char* expected;
};

// Walks from first by calling the given member function on each node, passing cca through
// unchanged. This lets one helper drive GetNext, GetPrevious and the visible steppers alike.
std::string forward(NamedTree& t, PLazyNode first,
                    PLazyNode (LazyTreeModel::*step)(PLazyNode, bool), bool cca)
{
    return t.walk(first, [&](PLazyNode n) { return (t.tree.*step)(n, cca); });
}

const WalkCase kWalkCases[] = {
    {"DocumentOrder", false,
     [](NamedTree& t) { return forward(t, t.tree.GetFirst(), &LazyTreeModel::GetNext, false); },
     "A A1 A2 A2a A2b A3 A3a B B1 C C1 C2"},
    {"DocumentOrderBackwards", false,
     [](NamedTree& t) { return forward(t, t.tree.GetLast(), &LazyTreeModel::GetPrevious, false); },
     "C2 C1 C B1 B A3a A3 A2b A2a A2 A1 A"},
    {"VisibleOrder", false,
     [](NamedTree& t) {
         // A2b and B are hidden, A3a sits under the collapsed A3, and C has no row of its own. Its
         // expanded children C1 and C2 still follow A3.
         return forward(t, t.tree.GetFirstVisible(), &LazyTreeModel::GetNextVisible, true);
     },
     "A A1 A2 A2a A3 C1 C2"},
    {"VisibleOrderBackwards", false,
     [](NamedTree& t) {
         return forward(t, t.tree.GetLastVisible(), &LazyTreeModel::GetPreviousVisible, true);
     },
     "C2 C1 A3 A2a A2 A1 A"},
    {"VisibleIncludingFilteredFirst", false,
     [](NamedTree& t) { return t.name(t.tree.GetLastVisible(nullptr, true, true)); }, "C2"},
    {"VisibleFromInsideCollapsedBranch", false,
     [](NamedTree& t) {
         // A3a has no row, yet the steppers still answer from it. Next skips the hidden B and B1
         // and the filtered C to reach C1; previous lands on A3.
         return t.name(t.tree.GetNextVisible(t["A3a"])) + " "
                + t.name(t.tree.GetPreviousVisible(t["A3a"]));
     },
     "C1 A3"},
    {"VisibleFromHiddenNode", false,
     [](NamedTree& t) {
         // Starting below the hidden B gives the same neighbours as starting inside the collapsed
         // branch.
         return t.name(t.tree.GetNextVisible(t["B1"])) + " "
                + t.name(t.tree.GetPreviousVisible(t["B1"]));
     },
     "C1 A3"},
    {"ChildrenAboveOrder", true,
     [](NamedTree& t) { return forward(t, t.tree.GetFirst(true), &LazyTreeModel::GetNext, true); },
     "A1 A2a A2b A2 A3a A3 A B1 B C1 C2 C"},
    {"ChildrenAboveBackwards", true,
     [](NamedTree& t) {
         // The backward children-above walk is the exact reverse of the forward one, so each
         // parent comes before its children.
         return forward(t, t.tree.GetLast(nullptr, true), &LazyTreeModel::GetPrevious, true);
     },
     "C C2 C1 B B1 A A3 A3a A2 A2b A2a A1"},
    {"ChildrenAboveVisible", true,
     [](NamedTree& t) {
         // In children-above order A3 still stands before A, but A3a drops out because A3 is
         // collapsed.
         return forward(t, t.tree.GetFirstVisible(nullptr, true), &LazyTreeModel::GetNextVisible,
                        true);
     },
     "A1 A2a A2 A3 A C1 C2"},
    {"ChildrenAboveVisibleBackwards", true,
     [](NamedTree& t) {
         // Reverse of the forward children-above visible order above.
         return forward(t, t.tree.GetLastVisible(nullptr, true, false),
                        &LazyTreeModel::GetPreviousVisible, true);
     },
     "C2 C1 A A3 A2 A2a A1"},
    {"ChildrenAboveIgnoredWithoutFlag", true,
     [](NamedTree& t) {
         // The option is set for this case, yet passing false to both GetFirst and GetNext still
         // gives document order. The flag alone picks the order.
         return forward(t, t.tree.GetFirst(false), &LazyTreeModel::GetNext, false);
     },
     "A A1 A2 A2a A2b A3 A3a B B1 C C1 C2"},
    {"VisibleChildren", false,
     [](NamedTree& t) {
         // A2b is hidden, so A2a is A2's only visible child.
         return t.walk(t.tree.GetFirstVisibleChild(t["A2"]),
                       [&](PLazyNode n) { return t.tree.GetNextVisibleSibling(n); });
     },
     "A2a"},
    {"VisibleTopLevelSkipsFiltered", false,
     [](NamedTree& t) {
         // Among top-level nodes, B is hidden and C is filtered, leaving only A.
         return t.walk(t.tree.GetFirstVisibleChild(nullptr),
                       [&](PLazyNode n) { return t.tree.GetNextVisibleSibling(n); });
     },
     "A"},
    {"VisibleTopLevelWithFiltered", false,
     [](NamedTree& t) {
         // Passing true to both calls lets the filtered C count, giving "A C". The hidden B is
         // still skipped.
         return t.walk(t.tree.GetFirstVisibleChild(nullptr, true),
                       [&](PLazyNode n) { return t.tree.GetNextVisibleSibling(n, true); });
     },
     "A C"},
    {"LastVisibleChildOfCollapsedIsNil", false,
     [](NamedTree& t) { return t.name(t.tree.GetLastVisibleChild(t["A3"])); }, "nil"},
    {"LevelOne", false,
     [](NamedTree& t) {
         // Every level-1 node is listed, including B1 under the hidden B. The level walk ignores
         // rows.
         return t.walk(t.tree.GetFirstLevel(1),
                       [&](PLazyNode n) { return t.tree.GetNextLevel(n, 1); });
     },
     "A1 A2 A3 B1 C1 C2"},
    {"LevelTwoBackwardsFromEnd", false,
     [](NamedTree& t) {
         // The walk starts at C2, which is on level 1, and steps back to the nearest level-2 node,
         // A3a. From there it goes on to A2b and A2a.
         return t.walk(t.tree.GetPreviousLevel(t["C2"], 2),
                       [&](PLazyNode n) { return t.tree.GetPreviousLevel(n, 2); });
     },
     "A3a A2b A2a"},
    {"NextLevelFromDeeperNode", false,
     [](NamedTree& t) { return t.name(t.tree.GetNextLevel(t["A2a"], 0)); }, "B"},
    {"Leaves", false,
     [](NamedTree& t) {
         // Leaves are childless nodes in document order, hidden or collapsed ones included.
         return t.walk(t.tree.GetFirstLeaf(), [&](PLazyNode n) { return t.tree.GetNextLeaf(n); });
     },
     "A1 A2a A2b A3a B1 C1 C2"},
    {"LeavesBackwards", false,
     [](NamedTree& t) {
         // Passing nil starts the backward leaf walk from the end of the tree.
         return t.walk(t.tree.GetPreviousLeaf(nullptr),
                       [&](PLazyNode n) { return t.tree.GetPreviousLeaf(n); });
     },
     "C2 C1 B1 A3a A2b A2a A1"},
    {"Checked", false,
     [](NamedTree& t) {
         // A2b is hidden and C is filtered, yet both are found. The checked walk does not look at
         // rows.
         t["A2b"]->CheckState = csCheckedNormal;
         t["C"]->CheckState = csCheckedNormal;
         return t.walk(t.tree.GetFirstChecked(),
                       [&](PLazyNode n) { return t.tree.GetNextChecked(n); })
                + " / " + t.name(t.tree.GetPreviousChecked(nullptr));
     },
     "A2b C / C"},
    {"SelectedLastInsideLastSubtree", false,
     [](NamedTree& t) {
         // Passing nil to GetPreviousSelected searches from the tree's end. It finds C1 inside the
         // last top-level subtree, not C itself.
         t.tree.SetSelected(t["A1"], true);
         t.tree.SetSelected(t["C1"], true);
         return t.name(t.tree.GetPreviousSelected(nullptr)) + " "
                + t.name(t.tree.GetFirstSelected());
     },
     "C1 A1"},
    {"SortedSelectionResolved", false,
     [](NamedTree& t) {
         // Nodes are selected out of document order: A2a, then C, then A2.
         t.tree.SetSelected(t["A2a"], true);
         t.tree.SetSelected(t["C"], true);
         t.tree.SetSelected(t["A2"], true);
         std::string out;
         // With true, A2a is left out because its parent A2 is selected too. With false, all three
         // come back in document order, whatever order they were selected in.
         for (PLazyNode n : t.tree.GetSortedSelection(true))
             out += t.name(n) + " ";
         out += "/";
         for (PLazyNode n : t.tree.GetSortedSelection(false))
             out += " " + t.name(n);
         return out;
     },
     "A2 C / A2 A2a C"},
    {"AbsoluteIndexes", false,
     [](NamedTree& t) {
         // Indexes count every node in document order, hidden and unshown ones too. For example,
         // A2b is 4 after A, A1, A2 and A2a, and C2 is 11.
         std::string out;
         for (const char* n : {"A", "A1", "A2b", "A3a", "B", "C2"})
             out += std::to_string(t.tree.AbsoluteIndex(t[n])) + " ";
         return out;
     },
     "0 1 4 6 7 11 "},
    {"ParentsAndVisibleParents", false,
     [](NamedTree& t) {
         // HasAsParent holds for a grandparent (A2a under A) but not for the node itself.
         // GetVisibleParent of A3a is A3, and with true the filtered C counts as C1's visible
         // parent.
         return std::to_string(t.tree.HasAsParent(t["A2a"], t["A"])) + " "
                + std::to_string(t.tree.HasAsParent(t["A"], t["A"])) + " "
                + t.name(t.tree.GetVisibleParent(t["A3a"])) + " "
                + t.name(t.tree.GetVisibleParent(t["C1"], true));
     },
     "1 0 A3 C"},
    {"EnumerateVisible", false, [](NamedTree& t) { return t.list(t.tree.VisibleNodes()); },
     "A A1 A2 A2a A3 C1 C2"},
    // The step after the first follows the visible walk, which never stops on a filtered row.
    {"EnumerateVisibleNoInit", false,
     [](NamedTree& t) { return t.list(t.tree.VisibleNoInitNodes(nullptr, true, true)); },
     "A A1 A2 A2a A3 C1 C2"},
    {"EnumerateChildren", false, [](NamedTree& t) { return t.list(t.tree.ChildNodes(t["A"])); },
     "A1 A2 A3"},
    {"EnumerateVisibleChildren", false,
     [](NamedTree& t) { return t.list(t.tree.VisibleChildNoInitNodes(t["A2"])); }, "A2a"},
    {"EnumerateLevel", false, [](NamedTree& t) { return t.list(t.tree.LevelNodes(2)); },
     "A2a A2b A3a"},
    {"EnumerateAllChildrenAbove", true,
     [](NamedTree& t) { return t.list(t.tree.NoInitNodes(true)); },
     "A1 A2a A2b A2 A3a A3 A B1 B C1 C2 C"},
    {"EnumerateEmptySelection", false, [](NamedTree& t) { return t.list(t.tree.SelectedNodes()); },
     ""},
    {"IterateAbortsOnThird", false,
     [](NamedTree& t) {
         // The callback sets abort on its third call, and the walk returns the node it stopped at.
         // That node is A2, which shows A itself is visited before A1 and A2.
         int seen = 0;
         PLazyNode at = t.tree.IterateSubtree(
             t["A"], [&](LazyTreeModel&, PLazyNode, void*, bool& abort) { abort = ++seen == 3; },
             nullptr);
         return t.name(at);
     },
     "A2"},
    {"IterateWithFilterStaysInSubtree", false,
     [](NamedTree& t) {
         std::string out;
         // Only nodes holding vsExpanded are reported. A2 qualifies, A3 is collapsed, and A itself
         // is not reported with these arguments.
         t.tree.IterateSubtree(
             t["A"], [&](LazyTreeModel&, PLazyNode n, void*, bool&) { out += t.name(n) + " "; },
             nullptr, {vsExpanded}, false, true);
         return out;
     },
     "A2 "},
};

class WalkTable : public ::testing::TestWithParam<WalkCase> {};

// Each instance gets its own fixture. Consistency is checked before and after the walk, because
// some cases change check or selection state.
TEST_P(WalkTable, VisitsInOrder)
{
    NamedTree t;
    makeFixture(t);
    if (GetParam().childrenAbove)
        t.tree.SetPaintOptions(t.tree.options().PaintOptions + TLTPaintOptions{toChildrenAbove});
    ASSERT_EQ(t.tree.checkConsistency().toStdString(), "");
    EXPECT_EQ(GetParam().walk(t), GetParam().expected);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

// Each instance takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(Tree, WalkTable, ::testing::ValuesIn(kWalkCases), CaseName());

// Rows of 18 pixels except A1 (40) and A2a (5); C is filtered and has no row.
TEST(TreeWalk, NodeAtVerticalPositions)
{
    // Rows run: A 0–17, A1 18–57, A2 58–75, A2a 76–80, A3 81–98, C1 99–116, C2 117–134. That is
    // 135 pixels in all.
    NamedTree t;
    makeFixture(t);
    t.tree.SetNodeHeight(t["A1"], 40);
    t.tree.SetNodeHeight(t["A2a"], 5);
    struct Probe {
        int y;
        const char* node;
        int top;
    };
    // A negative y gives the first row with top 0. y 135, one past C2's last pixel, and anything
    // beyond give nil with top 0.
    const Probe probes[] = {{-50, "A", 0},   {0, "A", 0},    {17, "A", 0},     {18, "A1", 18},
                            {57, "A1", 18},  {58, "A2", 58}, {76, "A2a", 76},  {80, "A2a", 76},
                            {81, "A3", 81},  {99, "C1", 99}, {134, "C2", 117}, {135, "nil", 0},
                            {1000, "nil", 0}};
    for (const Probe& p : probes) {
        int top = -1;
        EXPECT_EQ(t.name(t.tree.GetNodeAt(0, p.y, false, top)), p.node) << "y " << p.y;
        EXPECT_EQ(top, p.top) << "y " << p.y;
    }
    // Subtracting the root's own height from its total leaves the 135 pixels of the shown rows.
    EXPECT_EQ(t.tree.RootNode()->TotalHeight - t.tree.RootNode()->NodeHeight, 135u);
}

TEST(TreeWalk, EmptyTreeAndEnds)
{
    // Each end lookup on an empty tree returns nil.
    NamedTree t;
    EXPECT_EQ(t.tree.GetFirst(), nullptr);
    EXPECT_EQ(t.tree.GetLast(), nullptr);
    EXPECT_EQ(t.tree.GetFirstVisible(), nullptr);
    EXPECT_EQ(t.tree.GetLastVisible(), nullptr);
    t.build("A B");
    EXPECT_EQ(t.tree.GetNext(t["B"]), nullptr);
    EXPECT_EQ(t.tree.GetPrevious(t["A"]), nullptr);
    // A's whole subtree comes before B, so B's index equals A's TotalCount. Nil maps to 0.
    EXPECT_EQ(t.tree.AbsoluteIndex(t["B"]), t["A"]->TotalCount);
    EXPECT_EQ(t.tree.AbsoluteIndex(nullptr), 0u);
    // Stepping from the root raises an assertion exception rather than returning a node.
    EXPECT_THROW(t.tree.GetNext(t.tree.RootNode()), ELazyTreeAssertion);
    // The root is its own sibling; a sibling loop started there would never end.
    EXPECT_THROW(t.tree.GetNextSibling(t.tree.RootNode()), ELazyTreeAssertion);
    EXPECT_THROW(t.tree.GetPreviousSiblingNoInit(t.tree.RootNode()), ELazyTreeAssertion);
    EXPECT_THROW(t.tree.GetNextVisibleSibling(nullptr), ELazyTreeAssertion);
    EXPECT_THROW(t.tree.GetVisibleParent(nullptr), ELazyTreeAssertion);
    EXPECT_THROW(t.tree.GetNextLevel(t.tree.RootNode(), 0), ELazyTreeAssertion);
    EXPECT_THROW(t.tree.GetPreviousLevel(t.tree.RootNode(), 1), ELazyTreeAssertion);
    // Passing nil, unlike passing the root, returns nil without raising.
    EXPECT_EQ(t.tree.GetNextLevel(nullptr, 0), nullptr);
}

// Every node of a random tree: the visible walk forward and backward must agree with a plain
// walk filtered by the definition of a shown row, and their count with VisibleCount().
TEST(TreeWalk, VisibleWalksAgreeWithDefinitionOnRandomTrees)
{
    // Thirty fixed seeds make every failure repeatable through the seed shown in its message.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        // Masking to 31 bits keeps the value non-negative before the modulo.
        auto rand = [&rng] { return int(rng() & 0x7fffffff); };
        LazyTreeModel tree;
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        std::vector<PLazyNode> all;
        for (int i = 0; i < 200; ++i) {
            // About a quarter of the nodes go to top level; the rest go below a node already made.
            PLazyNode parent = all.empty() || rand() % 4 == 0 ? nullptr : all[rand() % all.size()];
            all.push_back(tree.AddChild(parent));
        }
        for (PLazyNode n : all) {
            // Roughly two thirds of the nodes are expanded, one in nine is hidden and one in
            // eleven is filtered.
            if (rand() % 3 != 0)
                tree.SetExpanded(n, true);
            if (rand() % 9 == 0)
                tree.SetVisible(n, false);
            if (rand() % 11 == 0)
                tree.SetFiltered(n, true);
        }
        // The random states must leave the tree's counts sound before any walk is judged.
        ASSERT_EQ(tree.checkConsistency().toStdString(), "") << "seed " << seed;
        std::vector<PLazyNode> expected;
        for (PLazyNode n = tree.GetFirstNoInit(); n; n = tree.GetNextNoInit(n)) {
            // A shown row needs every ancestor expanded and visible, and the node itself not
            // effectively filtered.
            if (tree.GetFullyVisible(n) && !tree.GetEffectivelyFiltered(n))
                expected.push_back(n);
        }
        std::vector<PLazyNode> forward;
        for (PLazyNode n = tree.GetFirstVisibleNoInit(); n; n = tree.GetNextVisibleNoInit(n))
            forward.push_back(n);
        std::vector<PLazyNode> backward;
        // Inserting at the front puts the backward walk in forward order for the comparison.
        for (PLazyNode n = tree.GetLastVisibleNoInit(); n; n = tree.GetPreviousVisibleNoInit(n))
            backward.insert(backward.begin(), n);
        EXPECT_EQ(forward, expected) << "seed " << seed;
        EXPECT_EQ(backward, expected) << "seed " << seed;
        EXPECT_EQ(tree.VisibleCount(), expected.size()) << "seed " << seed;
        // The initialising GetNextVisible must agree with the NoInit walk at each step. The last
        // node has no successor to compare.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i + 1 < expected.size()) {
                EXPECT_EQ(tree.GetNextVisible(expected[i]), expected[i + 1]);
            }
        }
    }
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

TEST(TreeOptions, ShowingFilteredNodesGivesThemRowsAndBack)
{
    NamedTree t;
    makeFixture(t);
    // A1 is filtered while it has a row. A3a is filtered below the collapsed A3.
    t.tree.SetFiltered(t["A1"], true);
    t.tree.SetFiltered(t["A3a"], true);  // below a collapsed node: no row either way
    const std::uint32_t visible = t.tree.VisibleCount();
    const std::uint32_t height = t.tree.RootNode()->TotalHeight;
    // Showing filtered nodes adds rows for A1 and C, 18 pixels each.
    t.tree.SetPaintOptions(t.tree.options().PaintOptions + TLTPaintOptions{toShowFilteredNodes});
    EXPECT_EQ(t.tree.VisibleCount(), visible + 2);  // A1 and C
    EXPECT_EQ(t.tree.RootNode()->TotalHeight, height + 2 * 18);
    EXPECT_EQ(t.visibleOrder(), "A A1 A2 A2a A3 C C1 C2");
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
    // Removing the option must bring the count and height back exactly to what they were.
    t.tree.SetPaintOptions(t.tree.options().PaintOptions - TLTPaintOptions{toShowFilteredNodes});
    EXPECT_EQ(t.tree.VisibleCount(), visible);
    EXPECT_EQ(t.tree.RootNode()->TotalHeight, height);
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeOptions, DefaultsFixedIndentAndAssign)
{
    LazyTreeModel a;
    // These values pin the default option sets, so a changed default fails here.
    EXPECT_EQ(a.options().PaintOptions.bits(), 0x1B60u);
    EXPECT_EQ(a.options().AutoOptions.bits(), 0x0559u);
    EXPECT_EQ(a.options().SelectionOptions.bits(), 0u);
    EXPECT_EQ(a.options().MiscOptions.bits(), 0x41A9u);
    EXPECT_EQ(a.options().AnimationOptions.bits(), 0u);
    EXPECT_EQ(a.ExportMode(), emAll);
    // The result keeps toShowRoot even though the set passed holds only toFixedIndent.
    a.SetPaintOptions({toFixedIndent});
    EXPECT_EQ(a.options().PaintOptions, (TLTPaintOptions{toShowRoot, toFixedIndent}));
    // Passing {toShowRoot} drops toFixedIndent again.
    a.SetPaintOptions({toShowRoot});
    EXPECT_EQ(a.options().PaintOptions, TLTPaintOptions{toShowRoot});

    a.SetAnimationOptions({toAnimatedToggle});
    a.SetExportMode(emChecked);
    LazyTreeModel b;
    b.SetSelectionOptions({toMultiSelect});
    b.SetExportMode(emSelected);
    PLazyNode n = b.AddChild(nullptr);
    b.SetSelected(n, true);
    b.AssignOptions(a);  // multi-selection switched off: the selection is cleared
    EXPECT_EQ(b.options().PaintOptions, TLTPaintOptions{toShowRoot});
    // Animation options are copied by AssignOptions along with the paint options.
    EXPECT_EQ(b.options().AnimationOptions, TLTAnimationOptions{toAnimatedToggle});
    EXPECT_EQ(b.ExportMode(), emSelected);  // the export mode is not copied
    EXPECT_EQ(b.SelectedCount(), 0u);
    EXPECT_EQ(b.checkConsistency().toStdString(), "");
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

struct ScrolledTree : LazyTreeModel {
    // A fixed offset of -100 puts client y 0 at tree y 100.
    int OffsetY() const override { return -100; }
};

// Twenty rows of 18 pixels scrolled by 100: client y 0 is tree y 100, inside row 5. A point
// above the client area stands for the top row shown, whatever the height measure.
TEST(TreeWalk, NodeAtAboveTheScrolledClientIsTheTopRowShown)
{
    // Both the fixed and the variable height measure must give the same answers.
    for (bool variable : {false, true}) {
        ScrolledTree tree;
        if (variable)
            tree.SetMiscOptions(tree.options().MiscOptions + TLTMiscOptions{toVariableNodeHeight});
        for (int i = 0; i < 20; ++i)
            tree.AddChild(nullptr);
        // Tree y 100 falls in row 5 (5 × 18 = 90 to 107), so each y here gives row 5. Its top in
        // client terms is 90 − 100 = −10.
        for (int y : {-30, -1, 0}) {
            int top = 0;
            PLazyNode n = tree.GetNodeAt(0, y, true, top);
            EXPECT_EQ(tree.AbsoluteIndex(n), 5u) << "y " << y << " variable " << variable;
            EXPECT_EQ(top, 90 - 100) << "y " << y << " variable " << variable;
        }
        int top = 0;
        // With false, the same y of −30 gives row 0 instead.
        EXPECT_EQ(tree.AbsoluteIndex(tree.GetNodeAt(0, -30, false, top)), 0u);
        // Twenty rows span 360 pixels, so y 1000 is past the last row and gives nil.
        EXPECT_EQ(tree.GetNodeAt(0, 1000), nullptr);
    }
}

}  // namespace
}  // namespace zfw
