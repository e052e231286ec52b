// Lazy initialisation (each node exactly once, only when needed), user data, the update and
// synchronisation brackets and the change notices.

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// A tree whose nodes all have three children, down to `depth` levels, counted as it goes.
struct LazyCounting {
    LazyTreeModel tree;
    // Counts OnInitNode calls per node; a node never initialised has no entry, so totalInits adds
    // nothing for it.
    std::map<PLazyNode, int> initNode;
    // Counts OnInitChildren calls per node; the table test expects every recorded count to be 1.
    std::map<PLazyNode, int> initChildren;
    // Levels are counted from 0. Only levels below depth - 1 answer has-children, so with 3 the
    // levels 0 and 1 have three children each and level 2 holds leaves: 3 + 9 + 27 = 39 nodes in
    // all.
    int depth = 3;

    LazyCounting()
    {
        // Removes only toAutoSort from the auto options and keeps the others, so the counts come
        // from the operation under test alone.
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.OnInitNode = [this](LazyTreeModel& t, PLazyNode, PLazyNode n, TLazyNodeInitStates& s) {
            ++initNode[n];
            // A top-level node has level 0. The cast makes the comparison with depth - 1 signed.
            if (int(t.GetNodeLevel(n)) < depth - 1)
                s.include(ivsHasChildren);
        };
        tree.OnInitChildren = [this](LazyTreeModel&, PLazyNode n, std::uint32_t& count) {
            ++initChildren[n];
            // Every node asked for children answers three. The tree makes them only when something
            // asks for that node's children.
            count = 3;
        };
        // Makes the three top-level nodes without initialising them. That is why nodesCreated is 3
        // in every case that reaches no further.
        tree.SetRootNodeCount(3);
    }
    int totalInits() const
    {
        // Sums the per-node counts and flags any node initialised more than once, so a double
        // initialisation fails even when the total happens to match.
        int sum = 0;
        for (const auto& [n, c] : initNode) {
            EXPECT_EQ(c, 1) << "a node was initialised twice";
            sum += c;
        }
        return sum;
    }
};

// One table row: an operation run on a fresh LazyCounting tree, the total of OnInitNode calls it
// may cause, and the value TotalNodeCount must then read.
struct LazyCase {
    const char* name;
    std::function<void(LazyTreeModel&)> op;
    int nodesInitialised;
    std::uint32_t nodesCreated;
};

// Worked numbers: GetLast initialises the last top-level node, its last child and that child's
// last child, which is 3 inits; it creates 3 + 3 + 3 = 9 nodes. Expanding one node uninitialised
// creates its three children but initialises only the node itself: 1 init, 6 nodes.
const LazyCase kLazyCases[] = {
    {"NothingTouched", [](LazyTreeModel&) {}, 0, 3},
    {"NoInitWalkOverAll",
     [](LazyTreeModel& t) {
         // The no-init walk visits the three existing nodes without calling OnInitNode. As none
         // has answered has-children, none gets children.
         for (PLazyNode n = t.GetFirstNoInit(); n; n = t.GetNextNoInit(n)) {}
     },
     0, 3},
    {"GetFirstOnly", [](LazyTreeModel& t) { t.GetFirst(); }, 1, 3},
    {"FirstChildAsksChildren", [](LazyTreeModel& t) { t.GetFirstChild(t.GetFirst()); }, 2, 6},
    {"VisibleWalkStaysAtTopLevel",
     [](LazyTreeModel& t) {
         // No node answers ivsExpanded here, so the visible walk initialises the three top-level
         // nodes but asks none for children.
         for (PLazyNode n = t.GetFirstVisible(); n; n = t.GetNextVisible(n)) {}
     },
     3, 3},
    {"FullWalkInitialisesAll",
     [](LazyTreeModel& t) {
         // GetNext initialises each node and asks it for its children. The walk therefore reaches
         // all 39 nodes of the three levels.
         for (PLazyNode n = t.GetFirst(); n; n = t.GetNext(n)) {}
     },
     39, 39},
    {"FullWalkTwiceStillOnce",
     [](LazyTreeModel& t) {
         // The second pass finds every node initialised and every child present. The totals stay
         // 39 and no per-node count goes above 1.
         for (int i = 0; i < 2; ++i)
             for (PLazyNode n = t.GetFirst(); n; n = t.GetNext(n)) {}
     },
     39, 39},
    {"ExpandOneNode", [](LazyTreeModel& t) { t.SetExpanded(t.GetFirstNoInit(), true); }, 1, 6},
    {"AbsoluteIndexOfLastTopLevel",
     [](LazyTreeModel& t) { t.AbsoluteIndex(t.RootNode()->LastChild); }, 3, 3},
    {"LastNodeOfTree", [](LazyTreeModel& t) { t.GetLast(); }, 3, 9},
    {"ValidateRecursive", [](LazyTreeModel& t) { t.ValidateNode(nullptr, true); }, 39, 39},
    {"InitRecursiveOneLevel", [](LazyTreeModel& t) { t.InitRecursive(nullptr, 1, false); }, 3, 3},
    {"FullExpand", [](LazyTreeModel& t) { t.FullExpand(); }, 39, 39},
    // Only the children that exist are visited: none were asked for, so none are made.
    {"IterateChildrenNeverAskedFor",
     [](LazyTreeModel& t) {
         // The first node is initialised for the walk, 1 init, but its children are never asked
         // for, so the node count stays 3.
         t.IterateSubtree(
             t.GetFirstNoInit(), [](LazyTreeModel&, PLazyNode, void*, bool&) {}, nullptr, {}, true,
             true);
     },
     1, 3},
};

class LazyTable : public ::testing::TestWithParam<LazyCase> {};

TEST_P(LazyTable, InitialisesOnlyWhatIsNeededAndOnlyOnce)
{
    LazyCounting c;
    // Each row runs on its own LazyCounting, so counts from one case never reach another.
    GetParam().op(c.tree);
    EXPECT_EQ(c.totalInits(), GetParam().nodesInitialised);
    EXPECT_EQ(c.tree.TotalNodeCount(), GetParam().nodesCreated);
    for (const auto& [n, count] : c.initChildren)
        EXPECT_EQ(count, 1) << "children asked twice";
    // An empty report from checkConsistency means the structure checks found nothing amiss; the
    // later tests use it the same way.
    EXPECT_EQ(c.tree.checkConsistency().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Tree, LazyTable, ::testing::ValuesIn(kLazyCases), CaseName());

TEST(TreeNodes, InitAnsweringExpandedExpandsAndAsksChildren)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    int children = 0;
    // Every top-level node answers both has-children and expanded at initialisation. The tree then
    // expands it at once and asks for its children.
    tree.OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode n, TLazyNodeInitStates& s) {
        if (t.GetNodeLevel(n) == 0)
            s = {ivsHasChildren, ivsExpanded};
    };
    tree.OnInitChildren = [&](LazyTreeModel&, PLazyNode, std::uint32_t& count) {
        ++children;
        count = 4;
    };
    tree.SetRootNodeCount(2);
    // GetFirst initialises only the first node. Its own initialisation expands it and asks for
    // four children exactly once.
    PLazyNode first = tree.GetFirst();
    EXPECT_TRUE(first->has(vsExpanded));
    EXPECT_EQ(first->ChildCount, 4u);
    EXPECT_EQ(children, 1);
    // 6 is the two top-level rows plus the four children of the first node. The second node has
    // not been initialised, so it has not expanded.
    EXPECT_EQ(tree.VisibleCount(), 6u);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

TEST(TreeNodes, InitAnsweringFilteredTakesTheRowOut)
{
    LazyTreeModel tree;
    tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode n, TLazyNodeInitStates& s) {
        // Index 1 is the second top-level node. After the walk initialises all three, only two
        // rows stay visible.
        if (n->Index == 1)
            s.include(ivsFiltered);
    };
    tree.SetRootNodeCount(3);
    for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {}
    EXPECT_EQ(tree.VisibleCount(), 2u);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
    // ReinitNode with nil and true asks the owner again. The owner answers the same way, so the
    // count stays 2.
    tree.ReinitNode(nullptr, true);
    EXPECT_EQ(tree.VisibleCount(), 2u);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

TEST(TreeNodes, ResetNodeForgetsChildrenAndInitialisesAgain)
{
    LazyCounting c;
    PLazyNode first = c.tree.GetFirst();
    // Expanding the first node makes its three children, which ResetNode must then drop.
    c.tree.SetExpanded(first, true);
    c.tree.ResetNode(first);
    EXPECT_FALSE(first->has(vsInitialized));
    EXPECT_EQ(first->ChildCount, 0u);
    EXPECT_EQ(c.tree.checkConsistency().toStdString(), "");
    c.initNode.clear();
    // Asking for the first child initialises the reset node again and asks its owner for children
    // once more; the answer is three.
    c.tree.GetFirstChild(first);
    EXPECT_EQ(first->ChildCount, 3u);
    EXPECT_EQ(c.tree.checkConsistency().toStdString(), "");
}

// The hidden-children flag hides a node's expand button under toAutoHideButtons. A node whose
// children are yet to be asked for has none hidden, whatever flag it carried before: P after its
// hidden children are deleted (it keeps vsHasChildren, or answers it again after a reset), and
// the leaf Q, which the rule flags for having no children, once its owner says it has some.
TEST(TreeNodes, NodeWithChildrenStillToComeCarriesNoHiddenChildrenFlag)
{
    // Makes every node answer has-children when initialised. Only the two ways that initialise a
    // node again install it.
    auto answerChildren = [](test::NamedTree& t) {
        t.tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode, TLazyNodeInitStates& s) {
            s.include(ivsHasChildren);
        };
    };
    struct Way {
        const char* name;
        std::function<PLazyNode(test::NamedTree&)> apply;
    };
    const Way ways[] = {
        {"DeleteChildren",
         [](test::NamedTree& t) {
             t.tree.DeleteChildren(t["P"]);
             return t["P"];
         }},
        {"SetChildCountZero",
         [](test::NamedTree& t) {
             t.tree.SetChildCount(t["P"], 0);
             return t["P"];
         }},
        {"ResetNodeThenInit",
         [&](test::NamedTree& t) {
             answerChildren(t);
             t.tree.ResetNode(t["P"]);
             // IsVisible initialises a node that is not yet initialised before reading it, so here
             // it runs OnInitNode on the reset P.
             t.tree.IsVisible(t["P"]);
             return t["P"];
         }},
        {"FlaggedLeafInitialisedWithChildren",
         [&](test::NamedTree& t) {
             answerChildren(t);
             t.tree.IsVisible(t["Q"]);
             return t["Q"];
         }},
    };
    for (const Way& way : ways) {
        test::NamedTree t;
        // P has the children P1 and P2, and Q is a leaf. Hiding P1 and filtering P2 inside one
        // bracket leaves P with no shown child, which sets its flag.
        t.build("P(P1 P2) Q");
        t.tree.BeginUpdate();
        t.tree.SetVisible(t["P1"], false);
        t.tree.SetFiltered(t["P2"], true);
        t.tree.EndUpdate();
        ASSERT_TRUE(t["P"]->has(vsAllChildrenHidden)) << way.name;
        ASSERT_TRUE(t["Q"]->has(vsAllChildrenHidden)) << way.name;
        // Each way gets a freshly built tree, so one way's changes never reach the next.
        PLazyNode n = way.apply(t);
        EXPECT_TRUE(n->has(vsHasChildren)) << way.name;
        EXPECT_FALSE(n->has(vsAllChildrenHidden)) << way.name;
        EXPECT_EQ(t.tree.checkConsistency().toStdString(), "") << way.name;
    }
}

TEST(TreeNodes, ReinitOfUninitialisedNodeOnlyClearsStates)
{
    LazyCounting c;
    PLazyNode first = c.tree.GetFirstNoInit();
    // The node is not initialised, so reinitialising it calls no handler and leaves it
    // uninitialised.
    c.tree.ReinitNode(first, false);
    EXPECT_FALSE(first->has(vsInitialized));
    EXPECT_EQ(c.totalInits(), 0);
}

TEST(TreeNodes, NodeDataAndLevels)
{
    LazyTreeModel tree;
    // A data size of 0 gives nodes no data slot. Reading one is refused below.
    tree.SetNodeDataSize(0);
    tree.AddChild(nullptr);
    EXPECT_THROW(tree.GetNodeData(tree.GetFirst()), ELazyTreeAssertion);

    LazyTreeModel data;
    // Room for exactly one pointer. nodeData<int*> then returns a pointer to that slot, which
    // holds the int*.
    data.SetNodeDataSize(int(sizeof(void*)));
    int value = 42;
    PLazyNode n = data.AddChild(nullptr, &value);
    EXPECT_EQ(*data.nodeData<int*>(n), &value);
    int other = 7;
    // Replacing the data also marks the node as needing OnFreeNode when it is freed.
    n->SetData(&other);
    EXPECT_EQ(*data.nodeData<int*>(n), &other);
    EXPECT_TRUE(n->has(vsOnFreeNodeCallRequired));
    PLazyNode small = tree.GetFirst();
    // This node belongs to the size-0 tree, so it has no room for a pointer.
    EXPECT_THROW(small->SetData(&other), ELazyTreeAssertion);
    // Nil and the root carry no user data; both read as null rather than failing.
    EXPECT_EQ(data.GetNodeData(nullptr), nullptr);
    EXPECT_EQ(data.GetNodeData(data.RootNode()), nullptr);
    // A data size of 16 is refused once this tree holds a node.
    EXPECT_THROW(data.SetNodeDataSize(16), ELazyTreeAssertion);
    EXPECT_THROW(LazyTreeModel::TreeFromNode(nullptr), ELazyTreeAssertion);
}

// Hiding or filtering nil or the root is a caller's mistake and is said so, whatever the value.
TEST(TreeNodes, VisibilityWritersRefuseNilAndTheRoot)
{
    LazyTreeModel tree;
    tree.AddChild(nullptr);
    // Both refused targets are tried with both values, so no combination slips through.
    for (PLazyNode node : {PLazyNode(nullptr), tree.RootNode()})
        for (bool value : {false, true}) {
            EXPECT_THROW(tree.SetVisible(node, value), ELazyTreeAssertion);
            EXPECT_THROW(tree.SetFiltered(node, value), ELazyTreeAssertion);
        }
    try {
        // Calling directly lets the test read the message. The loop above has already shown that
        // this call throws.
        tree.SetVisible(nullptr, false);
    } catch (const ELazyTreeAssertion& e) {
        EXPECT_STREQ(e.what(), "Invalid parameter.");
    }
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// Filtering a node not yet made asks the owner first: what the owner decides at
// initialisation must not overrule the caller's value afterwards.
TEST(TreeNodes, FilteringAnUninitialisedNodeInitialisesItFirst)
{
    LazyTreeModel tree;
    tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode n, TLazyNodeInitStates& s) {
        if (n->Index == 1)
            s.include(ivsFiltered);
    };
    tree.BeginUpdate();
    tree.SetRootNodeCount(3);
    // The second top-level node, index 1, is the one the owner filters at initialisation.
    PLazyNode second = tree.RootNode()->FirstChild->NextSibling;
    ASSERT_FALSE(second->has(vsInitialized));
    // SetFiltered initialises the node first, so the owner's ivsFiltered is applied before the
    // caller's false replaces it. The later walk leaves it unfiltered, with all three rows
    // visible.
    tree.SetFiltered(second, false);
    EXPECT_TRUE(second->has(vsInitialized));
    tree.EndUpdate();
    for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {}
    EXPECT_FALSE(second->has(vsFiltered));
    EXPECT_EQ(tree.VisibleCount(), 3u);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// Nil reads as the root; a node not yet made is initialised before its visibility is read, so
// a node its owner hides while initialising it never reads as visible.
TEST(TreeNodes, VisibleAndHasChildrenReadTheRootForNilAndInitialiseFirst)
{
    LazyTreeModel tree;
    tree.OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode n, TLazyNodeInitStates&) {
        // The owner hides the node from inside its own initialisation.
        if (n->Index == 1)
            t.SetVisible(n, false);
    };
    tree.BeginUpdate();
    tree.SetRootNodeCount(3);
    PLazyNode second = tree.RootNode()->FirstChild->NextSibling;
    ASSERT_FALSE(second->has(vsInitialized));
    // IsVisible initialises the node first, so it sees the hiding done in OnInitNode and answers
    // false.
    EXPECT_FALSE(tree.IsVisible(second));
    EXPECT_TRUE(second->has(vsInitialized));
    // Nil reads as the root, which counts as visible and has the three top-level nodes as
    // children.
    EXPECT_TRUE(tree.IsVisible(nullptr));
    EXPECT_TRUE(tree.HasChildren(nullptr));
    tree.EndUpdate();
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// A counted reference in the user data lives as long as the node: the owner still sees it in
// OnFreeNode, and it is let go with the node or when other data replaces it.
TEST(TreeNodes, ACountedReferenceInTheUserDataGoesWithTheNode)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    // A pointer-sized slot is what a counted reference is checked against; the 4-byte tree below
    // is refused.
    tree.SetNodeDataSize(int(sizeof(void*)));
    PLazyNode kept = tree.AddChild(nullptr);
    PLazyNode replaced = tree.AddChild(nullptr);
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    const std::weak_ptr<int> firstAlive = first;
    const std::weak_ptr<int> secondAlive = second;
    // Storing a shared_ptr keeps a counted reference in the node. After first.reset() the node is
    // the only owner left.
    tree.SetNodeData(kept, first);
    replaced->SetData(std::move(second));
    first.reset();
    EXPECT_TRUE(kept->has(vsReleaseCallOnUserDataRequired));
    EXPECT_TRUE(kept->has(vsOnFreeNodeCallRequired));
    // The slot holds a shared_ptr<void>, so it is read through a pointer to one. Equality with the
    // locked weak pointer shows that the node holds the same object.
    EXPECT_EQ(**tree.nodeData<std::shared_ptr<void>*>(kept), firstAlive.lock());

    int plain = 0;
    // Plain data in place of the counted reference lets that reference go at once and clears the
    // release flag.
    tree.SetNodeData(replaced, &plain);
    EXPECT_TRUE(secondAlive.expired());
    EXPECT_FALSE(replaced->has(vsReleaseCallOnUserDataRequired));

    bool aliveInHandler = false;
    // The handler records whether kept's reference is still alive at the moment OnFreeNode runs
    // for it.
    tree.OnFreeNode = [&](LazyTreeModel&, PLazyNode n) {
        if (n == kept)
            aliveInHandler = !firstAlive.expired();
    };
    // Clear frees both nodes. OnFreeNode sees the reference still held, and it expires only
    // afterwards.
    tree.Clear();
    EXPECT_TRUE(aliveInHandler);
    EXPECT_TRUE(firstAlive.expired());

    LazyTreeModel small;
    small.SetNodeDataSize(4);
    PLazyNode n = small.AddChild(nullptr);
    // Four bytes cannot hold the reference, so the call is refused and the release flag stays
    // clear.
    EXPECT_THROW(small.SetNodeData(n, std::make_shared<int>(3)), ELazyTreeAssertion);
    EXPECT_FALSE(n->has(vsReleaseCallOnUserDataRequired));
}

// The counted and object forms of adding a child store the data as the node is made, before a
// sort of its siblings can look at it.
TEST(TreeNodes, AddChildTakesACountedReferenceOrAnObject)
{
    LazyTreeModel tree;
    tree.SetNodeDataSize(int(sizeof(void*)));
    std::vector<void*> seenAtInit;
    tree.OnInitNode = [&](LazyTreeModel& m, PLazyNode, PLazyNode n, TLazyNodeInitStates&) {
        // Records the first pointer-sized word of each node's slot as OnInitNode sees it, proving
        // the data was stored before initialisation.
        seenAtInit.push_back(*m.nodeData<void*>(n));
    };
    auto value = std::make_shared<int>(5);
    const std::weak_ptr<int> alive = value;
    PLazyNode counted = tree.AddChild(nullptr, std::move(value));
    ASSERT_NE(counted, nullptr);
    EXPECT_TRUE(counted->has(vsReleaseCallOnUserDataRequired));
    EXPECT_TRUE(counted->has(vsOnFreeNodeCallRequired));
    EXPECT_EQ(**tree.nodeData<std::shared_ptr<void>*>(counted), alive.lock());

    QObject object;
    PLazyNode withObject = tree.AddChild(counted, &object);
    EXPECT_EQ(*tree.nodeData<QObject*>(withObject), &object);
    EXPECT_FALSE(withObject->has(vsReleaseCallOnUserDataRequired));
    // Validating counted recursively initialises it and its child: two OnInitNode calls, in that
    // order.
    tree.ValidateNode(counted, true);
    ASSERT_EQ(seenAtInit.size(), 2U);
    // The counted slot is read here as a raw pointer, so the test checks only that it is not null.
    EXPECT_NE(seenAtInit[0], nullptr);
    EXPECT_EQ(seenAtInit[1], &object);

    // An empty reference is no data; a null stays the plain form.
    PLazyNode none = tree.AddChild(nullptr, std::shared_ptr<void>());
    EXPECT_FALSE(none->has(vsReleaseCallOnUserDataRequired));
    EXPECT_NE(tree.AddChild(nullptr, nullptr), nullptr);

    // Deleting the node releases its counted reference; no other owner is left.
    tree.DeleteNode(counted);
    EXPECT_TRUE(alive.expired());

    LazyTreeModel small;
    small.SetNodeDataSize(4);
    auto refused = std::make_shared<int>(3);
    const std::weak_ptr<int> refusedAlive = refused;
    // On refusal the moved-in reference is not kept anywhere, so its int expires at once.
    EXPECT_THROW(small.AddChild(nullptr, std::move(refused)), ELazyTreeAssertion);
    EXPECT_TRUE(refusedAlive.expired());
    EXPECT_EQ(small.checkConsistency().toStdString(), "");
}

TEST(TreeNodes, NodeDataSizeAskedOnFirstNode)
{
    LazyTreeModel tree;
    // No size has been set, so the first AddChild asks the handler. The answer of 24 then stays as
    // the tree's size.
    tree.OnGetNodeDataSize = [](LazyTreeModel&, int& size) { size = 24; };
    tree.AddChild(nullptr);
    EXPECT_EQ(tree.NodeDataSize(), 24);
}

TEST(TreeNodes, UpdateEventsNest)
{
    LazyTreeModel tree;
    std::vector<TLTUpdateState> seen;
    tree.OnUpdating = [&](LazyTreeModel&, TLTUpdateState s) { seen.push_back(s); };
    tree.BeginUpdate();
    tree.BeginUpdate();
    tree.EndUpdate();
    tree.EndUpdate();
    tree.EndUpdate();
    // Only the outermost start reports usBegin and the outermost end usEnd; inner starts and ends
    // report usUpdate. The surplus third EndUpdate reports usEnd again and leaves the tree not
    // updating.
    const std::vector<TLTUpdateState> expected{usBegin, usUpdate, usUpdate, usEnd, usEnd};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(tree.IsUpdating());
}

TEST(TreeNodes, StructureChangesInsideUpdateAccumulate)
{
    test::NamedTree t;
    t.build("A B");
    std::vector<std::pair<PLazyNode, TChangeReason>> notices;
    t.tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode n, TChangeReason r) {
        notices.emplace_back(n, r);
    };
    t.tree.BeginUpdate();
    t.add(t["A"], "A1");
    t.tree.DeleteNode(t["B"]);
    // An addition and a deletion inside one bracket arrive as a single notice with a nil node and
    // crAccumulated.
    t.tree.EndUpdate();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, nullptr);
    EXPECT_EQ(notices[0].second, crAccumulated);
    // The surplus EndUpdate has nothing pending and sends no notice.
    t.tree.EndUpdate();
    EXPECT_EQ(notices.size(), 1u);
}

// A notice without a reason (from a derived tree) records its node but neither sets the reason
// nor turns a recorded one into crAccumulated.
class NoticeTree : public LazyTreeModel {
public:
    using LazyTreeModel::StructureChange;
};

TEST(TreeNodes, AReasonlessNoticeKeepsTheRecordedReason)
{
    NoticeTree tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    PLazyNode a = tree.AddChild(nullptr);
    PLazyNode b = tree.AddChild(nullptr);
    std::vector<std::pair<PLazyNode, TChangeReason>> notices;
    tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode n, TChangeReason r) {
        notices.emplace_back(n, r);
    };
    // The first round records a reasonless notice for a, then b with crChildAdded. The second
    // round records a with crChildAdded, then a reasonless b. Both rounds deliver (b,
    // crChildAdded) and never crAccumulated.
    for (const auto& [first, second] :
         {std::pair{crIgnore, crChildAdded}, std::pair{crChildAdded, crIgnore}}) {
        tree.BeginUpdate();
        tree.StructureChange(a, first);
        tree.StructureChange(b, second);
        tree.EndUpdate();
    }
    const std::vector<std::pair<PLazyNode, TChangeReason>> expected{{b, crChildAdded},
                                                                    {b, crChildAdded}};
    EXPECT_EQ(notices, expected);
    tree.OnStructureChange = nullptr;
}

// The end of an update bracket tells of the structure first, then of the node change.
TEST(TreeNodes, EndUpdateDeliversTheStructureChangeBeforeTheChange)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    std::vector<std::string> notices;
    tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode, TChangeReason) {
        notices.emplace_back("structure");
    };
    tree.OnChange = [&](LazyTreeModel&, PLazyNode) { notices.emplace_back("change"); };
    tree.BeginUpdate();
    PLazyNode a = tree.AddChild(nullptr);
    tree.SetSelected(a, true);
    // Inside the bracket both notices are held back until EndUpdate.
    EXPECT_TRUE(notices.empty());
    tree.EndUpdate();
    EXPECT_EQ(notices, (std::vector<std::string>{"structure", "change"}));
    tree.OnStructureChange = nullptr;
    tree.OnChange = nullptr;
}

TEST(TreeNodes, ShrinkingChildCountNotifiesEachDeletionThenOnce)
{
    LazyTreeModel tree;
    tree.SetRootNodeCount(5);
    std::vector<TChangeReason> reasons;
    tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode, TChangeReason r) {
        reasons.push_back(r);
    };
    // Going from 5 children to 2 deletes three. Each deletion gives a crChildDeleted notice, and
    // then one crChildAdded notice follows.
    tree.SetChildCount(nullptr, 2);
    const std::vector<TChangeReason> expected{crChildDeleted, crChildDeleted, crChildDeleted,
                                              crChildAdded};
    EXPECT_EQ(reasons, expected);
}

TEST(TreeNodes, StateChangesAreReported)
{
    LazyTreeModel tree;
    std::vector<std::pair<TLazyTreeStates, TLazyTreeStates>> changes;
    tree.OnStateChange = [&](LazyTreeModel&, TLazyTreeStates e, TLazyTreeStates l) {
        changes.emplace_back(e, l);
    };
    // Only the outermost BeginSynch and EndSynch report a state change; the inner pair reports
    // none, so two reports are expected.
    tree.BeginSynch();
    tree.BeginSynch();
    tree.EndSynch();
    EXPECT_TRUE(tree.TreeStates().contains(tsSynchMode));
    tree.EndSynch();
    EXPECT_FALSE(tree.TreeStates().contains(tsSynchMode));
    ASSERT_EQ(changes.size(), 2u);
    // The first set of the first report holds tsSynchMode as entered. The second set of the second
    // report holds it as left.
    EXPECT_TRUE(changes[0].first.contains(tsSynchMode));
    EXPECT_TRUE(changes[1].second.contains(tsSynchMode));
}

// A handler that cancels the expand-all operation stops the walk at the next node; the
// operation and its bracket close as usual.
TEST(TreeNodes, FullExpandStopsWhenItsOperationIsCancelled)
{
    test::NamedTree t;
    t.build("A(A1(A1a)) B(B1) C(C1)");
    std::vector<std::string> asked;
    t.tree.OnExpanding = [&](LazyTreeModel& m, PLazyNode n, bool&) {
        asked.push_back(t.name(n));
        if (t.name(n) == "A1a")
            m.CancelOperation();
    };
    // The walk asks A, A1 and A1a in depth order. The cancel at A1a stops it before B, and the
    // cancel request is gone once the operation ends.
    t.tree.FullExpand(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "A1", "A1a"}));
    EXPECT_FALSE(t.tree.Expanded(t["B"]));
    EXPECT_FALSE(t.tree.OperationCanceled());
    EXPECT_FALSE(t.tree.IsUpdating());
    EXPECT_EQ(t.tree.checkConsistency().toStdString(), "");
}

TEST(TreeNodes, OperationsCountAndCancel)
{
    LazyTreeModel tree;
    // Ending an operation that was never begun is refused.
    EXPECT_THROW(tree.EndOperation(okSortTree), ELazyTreeAssertion);
    // A cancel with no operation running leaves nothing cancelled.
    tree.CancelOperation();
    EXPECT_FALSE(tree.OperationCanceled());
    tree.BeginOperation(okExpand);
    tree.CancelOperation();
    EXPECT_TRUE(tree.OperationCanceled());
    // An operation started inside the cancelled one is cancelled too; only the outermost
    // start clears the request.
    tree.BeginOperation(okSortNode);
    EXPECT_TRUE(tree.OperationCanceled());
    tree.EndOperation(okSortNode);
    EXPECT_TRUE(tree.OperationCanceled());
    tree.EndOperation(okExpand);
    EXPECT_FALSE(tree.OperationCanceled());
    tree.BeginOperation(okExpand);
    EXPECT_FALSE(tree.OperationCanceled());
    tree.EndOperation(okExpand);
}

TEST(TreeNodes, InternalDataOnlyBeforeNodes)
{
    class Derived : public LazyTreeModel {
    public:
        // Exposes the protected AllocateInternalData, which returns the offset of the block it
        // reserves.
        std::size_t reserve(std::size_t n) { return AllocateInternalData(n); }
    } tree;
    // The first block starts at 0. The second starts at 4, so the 3 bytes asked first take a span
    // of 4.
    EXPECT_EQ(tree.reserve(3), 0u);
    EXPECT_EQ(tree.reserve(4), 4u);
    tree.AddChild(nullptr);
    // Once the tree holds a node, no more internal data can be reserved.
    EXPECT_THROW(tree.reserve(4), ELazyTreeAssertion);
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

// The misuse messages name the caller's own tree class, as the owner of that tree knows it.
class GatewayTree : public LazyTreeModel {};

TEST(TreeNodes, MisuseMessagesNameTheTreesOwnClass)
{
    const std::string noRoom =
        "GatewayTree: Cannot set initial user data because there is not "
        "enough user data space allocated.";
    GatewayTree tree;
    // Two bytes cannot hold the pointer that each case below tries to store.
    tree.SetNodeDataSize(2);
    PLazyNode node = tree.AddChild(nullptr);
    int value = 1;
    // All four ways of storing data are refused with the same message, which names GatewayTree.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"SetNodeData", [&] { tree.SetNodeData(node, &value); }},
        {"SetNodeData counted", [&] { tree.SetNodeData(node, std::make_shared<int>(2)); }},
        {"AddChild with data", [&] { tree.AddChild(nullptr, &value); }},
        {"InsertNode with data", [&] { tree.InsertNode(node, amInsertAfter, &value); }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no assertion";
        } catch (const ELazyTreeAssertion& e) {
            EXPECT_EQ(std::string(e.what()), noRoom);
        }
    }
    // TotalCount 2 is the root plus the one node added before the cases. The refused AddChild and
    // InsertNode left no node behind.
    EXPECT_EQ(tree.RootNode()->TotalCount, 2u);

    std::string offThread;
    // A bracket opened from another thread is refused with a message naming the class, and the
    // update is never opened.
    std::thread([&] {
        try {
            tree.BeginUpdate();
        } catch (const ELazyTreeAssertion& e) {
            offThread = e.what();
        }
    }).join();
    EXPECT_EQ(offThread,
              "UI controls like GatewayTree should only be manipulated through the main thread.");
    EXPECT_FALSE(tree.IsUpdating());
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// A model with a window: notices wait for their timer unless the tree is in synchronous mode.
class WindowedTree : public LazyTreeModel {
public:
    // Timers the tree has started and not stopped, keyed by id, with the interval each was given.
    std::map<int, int> running;  // timer id -> interval
    // Reports a handle, so notices go through the timers below instead of being delivered at once.
    bool HandleAllocated() const override { return true; }
    void StartNoticeTimer(int id, int ms) override { running[id] = ms; }
    void StopNoticeTimer(int id) override { running.erase(id); }
    // Acts as a timer expiring: delivers the structure change or node change that the tree
    // recorded for that timer.
    void fireTimer(int id)
    {
        if (id == StructureChangeTimer)
            DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
        else if (id == ChangeTimer)
            DoChange(FLastChangedNode);
    }
};

TEST(TreeNodes, DelayedNoticesWaitForTheirTimerExceptInSynchMode)
{
    WindowedTree tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetChangeDelay(100);
    std::vector<TChangeReason> reasons;
    tree.OnStructureChange = [&](LazyTreeModel&, PLazyNode, TChangeReason r) {
        reasons.push_back(r);
    };
    PLazyNode a = tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    // With a handle and a 100 ms delay, both additions only start the timer. Firing it delivers
    // one crAccumulated notice and clears the pending state.
    EXPECT_TRUE(reasons.empty());
    ASSERT_EQ(tree.running.count(6), 1u);
    EXPECT_EQ(tree.running[6], 100);
    tree.fireTimer(6);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], crAccumulated);
    EXPECT_FALSE(tree.TreeStates().contains(tsStructureChangePending));

    tree.DeleteNode(a);
    EXPECT_EQ(reasons.size(), 1u);
    tree.BeginSynch();  // delivers what is pending at once
    EXPECT_EQ(reasons.size(), 2u);
    tree.AddChild(nullptr);
    // In synchronous mode each change is delivered at once, without a timer.
    EXPECT_EQ(reasons.size(), 3u);
    tree.EndSynch();
    // Leaving synchronous mode leaves no timer running.
    EXPECT_TRUE(tree.running.empty());
    tree.OnStructureChange = nullptr;
}

TEST(TreeNodes, RaisingInitHandlerLeavesNoTransientState)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetRootNodeCount(2);
    tree.OnInitNode = [](LazyTreeModel&, PLazyNode, PLazyNode, TLazyNodeInitStates&) {
        throw std::runtime_error("owner failed");
    };
    EXPECT_THROW(tree.GetFirst(), std::runtime_error);
    // The init flag is cleared even though the handler threw, so the node does not stay
    // half-initialised.
    EXPECT_FALSE(tree.GetFirstNoInit()->has(vsInitializing));
    EXPECT_THROW(tree.SetExpanded(tree.GetFirstNoInit()->NextSibling, true), std::runtime_error);
    // The failed expand leaves no toggling state behind.
    EXPECT_FALSE(tree.TreeStates().contains(tsToggling));
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

TEST(TreeNodes, RaisingChangeHandlerStillClosesTheUpdate)
{
    LazyTreeModel tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.OnStructureChange = [](LazyTreeModel&, PLazyNode, TChangeReason) {
        throw std::runtime_error("owner failed");
    };
    tree.BeginUpdate();
    tree.AddChild(nullptr);
    // The handler's exception passes out of EndUpdate, but the bracket is closed first.
    EXPECT_THROW(tree.EndUpdate(), std::runtime_error);
    EXPECT_FALSE(tree.IsUpdating());
    EXPECT_FALSE(tree.TreeStates().contains(tsUpdating));
    tree.OnStructureChange = nullptr;
    EXPECT_EQ(tree.checkConsistency().toStdString(), "");
}

}  // namespace
}  // namespace zfw
