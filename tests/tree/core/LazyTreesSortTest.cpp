// Sorting: stability against std::stable_sort on keys with many duplicates, both directions,
// relinking, cancelling, a comparison that raises, and automatic sorting.

#include "TreeFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

// Nodes carry a key (compared) and their creation number (to check stability).
struct Keyed {
    // Only key takes part in comparisons; serial is the creation number used to check stability.
    int key;
    int serial;
};

// A tree whose nodes hold Keyed data, with automatic sorting off so only explicit sorts reorder
// it, and a counter of comparison calls.
struct SortFixture {
    LazyTreeModel tree;
    int comparisons = 0;

    SortFixture()
    {
        // The node data size is set to Keyed so that nodeData<Keyed> points into each node's own
        // storage.
        tree.SetNodeDataSize(int(sizeof(Keyed)));
        // With toAutoSort removed, AddChild keeps insertion order.
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.OnCompareNodes = [this](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex,
                                     int& result) {
            ++comparisons;
            const int ka = t.nodeData<Keyed>(a)->key;
            const int kb = t.nodeData<Keyed>(b)->key;
            // Equal keys return 0, so the order among duplicates depends only on the sort's
            // stability.
            result = ka < kb ? -1 : ka > kb ? 1 : 0;
        };
    }
    // Adds n children with random keys in [0, keys) and serials 0..n-1, and returns them in
    // creation order, which is also the children's order. With keys = 1 every key is 0.
    std::vector<Keyed> fill(PLazyNode parent, int n, int keys, unsigned seed)
    {
        std::mt19937 rng(seed);
        std::vector<Keyed> items;
        for (int i = 0; i < n; ++i) {
            Keyed k{int(rng() % unsigned(keys)), i};
            *tree.nodeData<Keyed>(tree.AddChild(parent)) = k;
            items.push_back(k);
        }
        return items;
    }
    // Lists (key, serial) pairs in sibling order through the NoInit walk and NextSibling.
    std::vector<std::pair<int, int>> children(PLazyNode parent)
    {
        std::vector<std::pair<int, int>> out;
        for (PLazyNode c = tree.GetFirstChildNoInit(parent); c; c = c->NextSibling)
            out.emplace_back(tree.nodeData<Keyed>(c)->key, tree.nodeData<Keyed>(c)->serial);
        return out;
    }
};

struct SortCase {
    const char* name;
    int count;
    int keys;
    TSortDirection direction;
};

// Covers empty, one and two nodes, all keys equal, many duplicates (333 nodes over 4 keys) and
// mostly distinct keys, in both directions.
const SortCase kSortCases[] = {
    {"Empty", 0, 1, sdAscending},
    {"Single", 1, 1, sdAscending},
    {"Two", 2, 2, sdDescending},
    {"AllEqual", 50, 1, sdAscending},
    {"AllEqualDescending", 50, 1, sdDescending},
    {"FewKeysOdd", 333, 4, sdAscending},
    {"FewKeysDescending", 333, 4, sdDescending},
    {"ManyKeys", 1000, 900, sdAscending},
    {"ManyKeysDescending", 1000, 900, sdDescending},
};

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, IsStableAndRelinks)
{
    const SortCase& c = GetParam();
    SortFixture f;
    std::vector<Keyed> items = f.fill(nullptr, c.count, c.keys, 7);
    f.tree.Sort(nullptr, NoColumn, c.direction);
    // std::stable_sort with the same order is the reference. In the descending case it uses >, so
    // equal keys still keep creation order.
    std::stable_sort(items.begin(), items.end(), [&](const Keyed& a, const Keyed& b) {
        return c.direction == sdAscending ? a.key < b.key : a.key > b.key;
    });
    std::vector<std::pair<int, int>> expected;
    for (const Keyed& k : items)
        expected.emplace_back(k.key, k.serial);
    // Comparing pairs checks the key order and, through the serials, stability.
    EXPECT_EQ(f.children(nullptr), expected);
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
    if (c.count >= 2) {
        // log2n is ceil(log2 count): for 333 nodes it is 9 because 256 < 333 <= 512, so at most
        // 2997 comparisons are allowed; for 1000 nodes it is 10, giving 10000.
        int log2n = 0;
        while ((1 << log2n) < c.count)
            ++log2n;
        EXPECT_LE(f.comparisons, c.count * log2n);
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, SortTable, ::testing::ValuesIn(kSortCases), CaseName());

TEST(TreeSort, NoHandlerKeepsOrderAndOneChildStartsNoOperation)
{
    SortFixture f;
    // With no comparison handler the sort must leave the order as it was.
    f.tree.OnCompareNodes = nullptr;
    f.fill(nullptr, 20, 5, 3);
    auto before = f.children(nullptr);
    f.tree.Sort(nullptr, NoColumn, sdDescending);
    EXPECT_EQ(f.children(nullptr), before);

    int operations = 0;
    // A second tree with one parent and a single child: sorting one child starts no operation.
    LazyTreeModel one;
    one.OnStartOperation = [&](LazyTreeModel&, TLTOperationKind) { ++operations; };
    PLazyNode parent = one.AddChild(nullptr);
    one.AddChild(parent);
    one.Sort(parent, NoColumn, sdAscending);
    EXPECT_EQ(operations, 0);
}

TEST(TreeSort, CancelLeavesChainsLinked)
{
    SortFixture f;
    f.fill(nullptr, 300, 1000, 5);
    int seen = 0;
    auto compare = f.tree.OnCompareNodes;
    f.tree.OnCompareNodes = [&](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex col,
                                int& r) {
        // Cancels on the 100th comparison but still gives a real result, so the sort sees
        // consistent answers.
        if (++seen == 100)
            t.CancelOperation();
        compare(t, a, b, col, r);
    };
    f.tree.Sort(nullptr, NoColumn, sdAscending);
    // All 300 nodes are still linked under the root after the sort stopped.
    EXPECT_EQ(f.tree.RootNodeCount(), 300u);
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
    // 300 * 9 is the full-sort bound for 300 nodes (ceil log2 300 = 9); staying under it shows the
    // sort stopped early.
    EXPECT_LT(seen, 300 * 9);
}

// A cancel inside one branch's sort ends the whole walk: the branches after it are neither
// initialised nor given children, and the tree stays consistent.
TEST(TreeSort, CancelledSortTreeWalksNoFurther)
{
    SortFixture f;
    std::vector<int> childrenAskedOf;
    f.tree.OnInitChildren = [&](LazyTreeModel&, PLazyNode node, std::uint32_t& count) {
        // Records the Index of every node whose children are requested; each gets four children.
        childrenAskedOf.push_back(int(node->Index));
        count = 4;
    };
    f.tree.OnInitNode = [](LazyTreeModel& t, PLazyNode parent, PLazyNode node,
                           TLazyNodeInitStates& s) {
        *t.nodeData<Keyed>(node) = Keyed{10 - int(node->Index), int(node->Index)};
        // Only top-level nodes report children.
        if (!parent)
            s.include(ivsHasChildren);
    };
    auto compare = f.tree.OnCompareNodes;
    f.tree.OnCompareNodes = [&](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex col,
                                int& r) {
        // The first comparison below the top level cancels.
        if (a->Parent != t.RootNode())
            t.CancelOperation();
        compare(t, a, b, col, r);
    };
    f.tree.SetRootNodeCount(3);
    f.tree.SortTree(NoColumn, sdAscending, true);
    // The top level was sorted; only its first node (index 0 after the sort) was walked into.
    EXPECT_EQ(f.children(nullptr), (std::vector<std::pair<int, int>>{{8, 2}, {9, 1}, {10, 0}}));
    // Only that first node's children were created; comparing them cancelled the walk.
    EXPECT_EQ(childrenAskedOf, std::vector<int>{0});
    // The cancel flag is cleared again by the time SortTree returns.
    EXPECT_FALSE(f.tree.OperationCanceled());
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
}

TEST(TreeSort, RaisingComparisonLeavesChainsLinked)
{
    SortFixture f;
    f.fill(nullptr, 64, 1000, 9);
    int seen = 0;
    auto compare = f.tree.OnCompareNodes;
    f.tree.OnCompareNodes = [&](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex col,
                                int& r) {
        // The 40th comparison throws, part-way through the sort.
        if (++seen == 40)
            throw std::runtime_error("owner failed");
        compare(t, a, b, col, r);
    };
    // The handler's exception propagates out of Sort.
    EXPECT_THROW(f.tree.Sort(nullptr, NoColumn, sdAscending), std::runtime_error);
    EXPECT_EQ(f.tree.RootNodeCount(), 64u);
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
}

TEST(TreeSort, SortTreeSortsEveryLevelAndSkipsInvalidColumn)
{
    SortFixture f;
    // Ten root nodes, each with ten children whose seed differs per parent (Index + 2).
    f.fill(nullptr, 10, 100, 1);
    for (PLazyNode n = f.tree.GetFirstNoInit(); n; n = n->NextSibling)
        f.fill(n, 10, 100, n->Index + 2);
    // With InvalidColumn the whole-tree sort makes no comparisons.
    f.tree.SortTree(InvalidColumn, sdAscending);
    EXPECT_EQ(f.comparisons, 0);
    f.tree.SortTree(NoColumn, sdAscending);
    // Checks only the key order, so equal keys in any order still pass.
    auto isSorted = [&](PLazyNode parent) {
        auto c = f.children(parent);
        return std::is_sorted(c.begin(), c.end(), [](auto a, auto b) { return a.first < b.first; });
    };
    EXPECT_TRUE(isSorted(nullptr));
    for (PLazyNode n = f.tree.GetFirstNoInit(); n; n = n->NextSibling)
        EXPECT_TRUE(isSorted(n));
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
}

TEST(TreeSort, InitialisingSortMakesAndInitialisesOneLevel)
{
    SortFixture f;
    // Each initialised parent gets three children.
    f.tree.OnInitChildren = [](LazyTreeModel&, PLazyNode, std::uint32_t& count) { count = 3; };
    f.tree.OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode node, TLazyNodeInitStates& s) {
        *t.nodeData<Keyed>(node) = Keyed{10 - int(node->Index), int(node->Index)};
        s.include(ivsHasChildren);
    };
    PLazyNode parent = f.tree.AddChild(nullptr);
    // The parent is only marked as having children; none exist yet.
    f.tree.SetHasChildren(parent, true);
    // The fourth argument makes Sort create and initialise the three children before ordering
    // them, giving 8, 9, 10.
    f.tree.Sort(parent, NoColumn, sdAscending, true);
    EXPECT_EQ(f.children(parent), (std::vector<std::pair<int, int>>{{8, 2}, {9, 1}, {10, 0}}));
    for (PLazyNode c = parent->FirstChild; c; c = c->NextSibling)
        EXPECT_EQ(c->ChildCount, 0u);  // the children's own children wait
}

// Under automatic sorting a collapsed branch stays as it is until it is expanded; then its rows
// come in order whatever column the header names.
class HeaderColumnTree : public LazyTreeModel {
public:
    TColumnIndex column = NoColumn;

protected:
    TColumnIndex SortColumn() const override { return column; }
};

TEST(TreeSort, AutoSortOrdersABranchWhenItIsExpanded)
{
    for (TColumnIndex column : {NoColumn, InvalidColumn}) {
        SCOPED_TRACE(column);
        HeaderColumnTree tree;
        tree.SetNodeDataSize(int(sizeof(int)));
        tree.OnCompareNodes = [](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex,
                                 int& result) {
            // Subtracting the keys gives a three-way result; the keys here are small, so it cannot
            // overflow.
            result = *t.nodeData<int>(a) - *t.nodeData<int>(b);
        };
        auto add = [&](PLazyNode parent, int key) {
            PLazyNode n = tree.AddChild(parent);
            *tree.nodeData<int>(n) = key;
            return n;
        };
        auto keys = [&](PLazyNode parent) {
            std::vector<int> out;
            for (PLazyNode c = tree.GetFirstChildNoInit(parent); c; c = c->NextSibling)
                out.push_back(*tree.nodeData<int>(c));
            return out;
        };
        tree.column = column;
        // Roots get keys 2 and 1, and the branch gets children 5 and 4, all inside one update
        // bracket.
        tree.BeginUpdate();
        PLazyNode branch = add(nullptr, 2);
        add(nullptr, 1);
        add(branch, 5);
        add(branch, 4);
        // Auto sort is switched off before EndUpdate so that ending the bracket does not sort.
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.EndUpdate();
        tree.SetAutoOptions(tree.options().AutoOptions + TLTAutoOptions{toAutoSort});
        // The roots become 1 2, while the collapsed branch keeps 5 4.
        tree.SortTree(NoColumn, sdAscending);
        EXPECT_EQ(keys(nullptr), (std::vector<int>{1, 2}));
        EXPECT_EQ(keys(branch), (std::vector<int>{5, 4}));
        // Expanding the branch under auto sort orders its children to 4 5.
        tree.SetExpanded(branch, true);
        EXPECT_EQ(keys(branch), (std::vector<int>{4, 5}));
    }
}

TEST(TreeSort, AutoSortAfterAddingAndAtEndOfUpdate)
{
    SortFixture f;
    f.tree.SetAutoOptions(f.tree.options().AutoOptions + TLTAutoOptions{toAutoSort});
    for (int key : {5, 3, 9, 1})
        *f.tree.nodeData<Keyed>(f.tree.AddChild(nullptr)) = Keyed{key, 0};
    // Data is set after AddChild sorted, so the last one added is not yet in place.
    f.tree.BeginUpdate();
    *f.tree.nodeData<Keyed>(f.tree.AddChild(nullptr)) = Keyed{0, 0};
    // With every key set, ending the bracket sorts once and puts the 0 in place.
    f.tree.EndUpdate();
    std::vector<int> keys;
    for (auto [k, s] : f.children(nullptr))
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 3, 5, 9}));
    EXPECT_EQ(f.tree.checkConsistency().toStdString(), "");
}

// What a sort tells the display: the cache is dropped after a sort that moved nodes, and outside
// update brackets its rebuild is scheduled and the window repainted; a whole-tree sort with no
// valid column moves nothing but still does both, and one of a tree too small does nothing.
class DisplayLogTree : public LazyTreeModel {
public:
    // Records cache drops, scheduled rebuilds and repaints in the order they occur.
    std::string log;
    std::vector<int> stoppedTimers;
    using LazyTreeModel::DoStateChange;

protected:
    // Records timer ids instead of stopping anything.
    void StopNoticeTimer(int id) override { stoppedTimers.push_back(id); }
    void InvalidateCache() override
    {
        log += "cache ";
        LazyTreeModel::InvalidateCache();
    }
    void ScheduleCacheValidation() override
    {
        log += "schedule ";
        LazyTreeModel::ScheduleCacheValidation();
    }
    // Logs only and does not call the base, so no painting happens.
    void Invalidate() override { log += "repaint "; }
};

// Root node count, whether to sort inside BeginUpdate/EndUpdate, whole-tree or single-level sort,
// the column, and the expected log.
struct NoticeCase {
    const char* name;
    int nodes;
    bool inUpdate;
    bool wholeTree;
    TColumnIndex column;
    const char* log;
};

// With two nodes the order changes, so the cache is dropped. A single child drops nothing but
// still schedules and repaints. Inside a bracket only the drop happens. A one-node tree gets no
// notices at all.
const NoticeCase kNoticeCases[] = {
    {"SortOutsideUpdate", 2, false, false, NoColumn, "cache schedule repaint "},
    {"SortInsideUpdate", 2, true, false, NoColumn, "cache "},
    {"SortOneChild", 1, false, false, NoColumn, "schedule repaint "},
    {"SortTree", 3, false, true, NoColumn, "cache cache schedule repaint "},
    {"SortTreeWithoutColumn", 3, false, true, InvalidColumn, "cache schedule repaint "},
    {"SortTreeOfOneNode", 1, false, true, NoColumn, ""},
};

class SortNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(SortNotices, TellTheDisplayOnce)
{
    const NoticeCase& c = GetParam();
    DisplayLogTree tree;
    // Auto sort is off so that SetRootNodeCount does not sort before the logged call.
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetRootNodeCount(std::uint32_t(c.nodes));
    bool updatingWhileComparing = false;
    tree.OnCompareNodes = [&](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex,
                              int& result) {
        updatingWhileComparing = t.IsUpdating();
        // b->Index - a->Index reverses the current order, so every sort of two or more nodes moves
        // them.
        result = int(b->Index) - int(a->Index);
    };
    if (c.inUpdate)
        tree.BeginUpdate();
    // Clearing the log leaves only the sort's own notices.
    tree.log.clear();
    if (c.wholeTree)
        tree.SortTree(c.column, sdAscending);
    else
        tree.Sort(nullptr, c.column, sdAscending);
    EXPECT_EQ(tree.log, c.log);
    // A whole-tree sort runs in an update bracket of its own, so the sorts of its levels
    // leave the display alone until it ends.
    if (c.wholeTree && c.column == NoColumn && c.nodes > 1) {
        EXPECT_TRUE(updatingWhileComparing);
    }
    // The bracket is closed only after the log was checked, so EndUpdate's notices are not part of
    // it.
    if (c.inUpdate)
        tree.EndUpdate();
}

INSTANTIATE_TEST_SUITE_P(Tree, SortNotices, ::testing::ValuesIn(kNoticeCases), CaseName());

// A click that armed a delayed edit start is forgotten when the rows move under it.
TEST(TreeSort, SortingDropsAPendingEditStart)
{
    DisplayLogTree tree;
    tree.SetRootNodeCount(2);
    // Enters the pending edit state directly, and setup timer calls are then discarded.
    tree.DoStateChange({tsEditPending});
    tree.stoppedTimers.clear();
    tree.Sort(nullptr, NoColumn, sdAscending);
    EXPECT_FALSE(tree.TreeStates().contains(tsEditPending));
    // Exactly one timer was stopped, the one with id 2.
    EXPECT_EQ(tree.stoppedTimers, std::vector<int>{2});
}

// An edit that cannot be ended keeps the rows where they are: sorting would move the row being
// edited away from its editor.
TEST(TreeSort, ARefusedEditEndLeavesTheOrder)
{
    DisplayLogTree tree;
    tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
    tree.SetRootNodeCount(3);
    tree.OnCompareNodes = [](LazyTreeModel&, PLazyNode a, PLazyNode b, TColumnIndex, int& r) {
        r = int(b->Index) - int(a->Index);
    };
    const PLazyNode first = tree.GetFirstNoInit();
    // With tsEditing set, the sort leaves the first node in place.
    tree.DoStateChange({tsEditing});
    tree.Sort(nullptr, NoColumn, sdAscending);
    EXPECT_EQ(tree.GetFirstNoInit(), first);
    // The second argument removes tsEditing.
    tree.DoStateChange({}, {tsEditing});
    tree.Sort(nullptr, NoColumn, sdAscending);
    // Without the edit, the reversing comparison moves the old first node to the end.
    EXPECT_EQ(tree.GetLastNoInit(), first);
    tree.OnCompareNodes = nullptr;
}

// Inserting a node, or growing a child list, under automatic sorting puts the siblings in order
// (the new ones initialised first), but not while the header names no valid sort column.
TEST(TreeSort, AutoSortAfterInsertingAndGrowing)
{
    // A valid column 0 and NoColumn both let auto sort run; InvalidColumn does not.
    for (TColumnIndex column : {NoColumn, TColumnIndex(0), InvalidColumn}) {
        SCOPED_TRACE(column);
        HeaderColumnTree tree;
        tree.column = column;
        tree.SetNodeDataSize(int(sizeof(int)));
        tree.SetAutoOptions(tree.options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree.OnCompareNodes = [](LazyTreeModel& t, PLazyNode a, PLazyNode b, TColumnIndex,
                                 int& result) {
            result = *t.nodeData<int>(a) - *t.nodeData<int>(b);
        };
        // Added with auto sort off, so the roots stay 5 3.
        for (int key : {5, 3})
            *tree.nodeData<int>(tree.AddChild(nullptr)) = key;
        // A node still holding key 0 when it is initialised gets -Index, so new nodes sort to the
        // front.
        tree.OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode node, TLazyNodeInitStates&) {
            if (*t.nodeData<int>(node) == 0)
                *t.nodeData<int>(node) = -int(node->Index);
        };
        auto keys = [&] {
            std::vector<int> out;
            for (PLazyNode n = tree.GetFirstNoInit(); n; n = n->NextSibling)
                out.push_back(*tree.nodeData<int>(n));
            return out;
        };
        tree.SetAutoOptions(tree.options().AutoOptions + TLTAutoOptions{toAutoSort});
        const bool sorts = column != InvalidColumn;
        // The inserted node's key is set after the insertion sorted the list.
        *tree.nodeData<int>(tree.InsertNode(tree.GetFirstNoInit(), amInsertAfter)) = 9;
        EXPECT_EQ(keys(), sorts ? std::vector<int>({9, 3, 5}) : std::vector<int>({5, 9, 3}));
        // The two new roots at Index 3 and 4 become -3 and -4 and sort first. Without sorting they
        // keep key 0 at the end.
        tree.SetChildCount(nullptr, 5);
        EXPECT_EQ(keys(),
                  sorts ? std::vector<int>({-4, -3, 3, 5, 9}) : std::vector<int>({5, 9, 3, 0, 0}));
        EXPECT_EQ(tree.checkConsistency().toStdString(), "");
    }
}

}  // namespace
}  // namespace zfw
