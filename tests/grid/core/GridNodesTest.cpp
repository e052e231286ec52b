// Node rows without a widget: adding gives levels and an open node, contracting hides exactly
// the span (a span of 0 up to the next node), a parent contracted over a contracted sub-node
// brings everything back open, ExpandOne, the parent lookup, child rows growing and shrinking
// every enclosing node, ContractAll as one filter level, and the glyph's hit area.

#include "grid/core/GridNodes.h"

#include "GridDataFake.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace zfw {
namespace {

// One fixed row, rows named "r1".."rN" in column 1.
struct NodeFixture {
    explicit NodeFixture(int rows = 10) : store(3, rows + 1)
    {
        store.SetFixedRows(1);
        for (int r = 1; r <= rows; ++r)
            store.SetGridCell(1, r, QStringLiteral("r%1").arg(r));
    }
    std::vector<QString> shown() const
    {
        std::vector<QString> out;
        for (int r = 1; r < store.RowCount(); ++r)
            out.push_back(store.GetGridCell(1, r));
        return out;
    }
    void consistent() const
    {
        QString why;
        EXPECT_TRUE(store.checkConsistency(&why)) << why.toStdString();
    }
    CellStore store;
    GridOps ops{store};
    test::FakeDataHost host;
    int count = 0;
    GridNodes nodes{ops, host, {}, count};
};

std::vector<QString> rows(std::initializer_list<int> numbers)
{
    std::vector<QString> out;
    for (int n : numbers)
        out.push_back(QStringLiteral("r%1").arg(n));
    return out;
}

TEST(GridNodes, AddContractExpand)
{
    NodeFixture f(5);
    f.nodes.addNode(1, 3);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(f.nodes.getNodeLevel(1), 1);
    EXPECT_EQ(f.nodes.getNodeSpan(1), 3);
    EXPECT_FALSE(f.nodes.getNodeState(1));
    EXPECT_EQ(f.store.GetGridObject(0, 3)->NodeLevel, 1);
    EXPECT_EQ(f.nodes.getNodeLevel(2), -1);
    EXPECT_EQ(f.nodes.getNodeSpan(2), -1);
    EXPECT_EQ(f.nodes.getSubNodeCount(2), 0);
    f.nodes.contractNode(1);
    EXPECT_EQ(f.shown(), rows({1, 4, 5}));
    EXPECT_TRUE(f.nodes.getNodeState(1));
    f.nodes.expandNode(1);
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5}));
    f.consistent();
}

TEST(GridNodes, SpanZeroReachesTheNextNode)
{
    NodeFixture f(6);
    f.nodes.addNode(4, 2);
    f.nodes.addNode(1, 0);
    f.nodes.contractNode(1);
    EXPECT_EQ(f.shown(), rows({1, 4, 5, 6}));
    f.nodes.expandNode(1);
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5, 6}));
}

TEST(GridNodes, ParentOverAContractedSubNodeComesBackWhole)
{
    NodeFixture f(8);
    f.nodes.addNode(1, 6);  // r1..r6
    f.nodes.addNode(3, 3);  // r3..r5, level 2
    EXPECT_EQ(f.nodes.getNodeLevel(3), 2);
    f.nodes.contractNode(3);
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 6, 7, 8}));
    f.nodes.contractNode(1);
    EXPECT_EQ(f.shown(), rows({1, 7, 8}));
    f.nodes.expandNode(1);
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(f.nodes.getNodeState(3));
    EXPECT_EQ(f.store.NumHiddenRows(), 0);
    f.consistent();
}

// A folded sub-node hidden on its own (HideRow) before its parent folded stays hidden with
// the rows folded under it when the parent opens again, by ExpandNode or by AddNode again.
TEST(GridNodes, ParentOpensAroundASubNodeHiddenBeforeItFolded)
{
    const struct {
        const char* name;
        void (*reopen)(GridNodes&);
        std::vector<QString> shown;
    } cases[] = {
        {"ExpandNode", [](GridNodes& n) { n.expandNode(1); }, rows({1, 2, 6, 7, 8})},
        {"AddNodeSameSpan", [](GridNodes& n) { n.addNode(1, 6); }, rows({1, 2, 6, 7, 8})},
        {"AddNodeShorterSpan", [](GridNodes& n) { n.addNode(1, 5); }, rows({1, 2, 6, 7, 8})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeFixture f(8);
        f.nodes.addNode(1, 6);  // r1..r6
        f.nodes.addNode(3, 3);  // r3..r5
        f.nodes.contractNode(3);
        f.ops.hideRows(3, 3);
        f.nodes.contractNode(1);
        ASSERT_EQ(f.shown(), rows({1, 7, 8}));
        c.reopen(f.nodes);
        EXPECT_EQ(f.shown(), c.shown);
        EXPECT_FALSE(f.nodes.getNodeState(1));
        EXPECT_TRUE(f.store.IsHiddenRow(3));
        EXPECT_TRUE(f.store.IsHiddenRow(4));
        EXPECT_TRUE(f.store.IsHiddenRow(5));
        f.ops.showRows(3, 3);
        EXPECT_EQ(f.shown(), rows({1, 2, 3, 6, 7, 8})) << "the sub-node is still folded";
        EXPECT_TRUE(f.nodes.getNodeState(3));
        f.consistent();
    }
}

// A fold is one hide of rows and an unfold one show, however many rows the node holds and
// whatever its folded sub-nodes keep hidden already: one notice each, so one repaint.
TEST(GridNodes, OneHideAndOneShowPerFold)
{
    struct Rows : GridChangeListener {
        int hides = 0;
        int shows = 0;
        void gridChange(const GridChange& c) override
        {
            hides += c.kind == GridChangeKind::HideRows ? 1 : 0;
            shows += c.kind == GridChangeKind::ShowRows ? 1 : 0;
        }
    };
    NodeFixture f(2000);
    f.nodes.addNode(1, 2000);
    f.nodes.addNode(10, 50);
    f.nodes.contractNode(10);
    Rows heard;
    f.ops.addListener(&heard);
    f.nodes.contractNode(1);
    EXPECT_EQ(f.store.RowCount(), 2);
    EXPECT_EQ(heard.hides, 1);
    f.nodes.expandNode(1);
    EXPECT_EQ(f.store.RowCount(), 2001);
    EXPECT_EQ(heard.shows, 1);
    f.ops.removeListener(&heard);
    f.consistent();
}

TEST(GridNodes, ExpandOneClosesTheOthers)
{
    NodeFixture f(6);
    f.nodes.addNode(1, 3);
    f.nodes.addNode(4, 3);
    f.nodes.expandOne = true;
    f.nodes.contractNode(4);
    f.nodes.contractNode(1);
    f.nodes.expandNode(4);
    EXPECT_EQ(f.shown(), rows({1, 4, 5, 6}));
}

// ExpandOne folds the other open nodes but not those holding the one that opens: folding the
// parent hid the sub-node asked for, which stayed shut with its whole group.
TEST(GridNodes, ExpandOneKeepsTheEnclosingNodesOpen)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> nodes;  // (row, span), added in this order
        int opened;
        std::vector<QString> shown;
    } cases[] = {
        {"SubNode", {{1, 6}, {3, 3}}, 3, rows({1, 2, 3, 4, 5, 6, 7, 8})},
        {"SiblingFolds", {{1, 7}, {2, 2}, {4, 2}}, 4, rows({1, 2, 4, 5, 6, 7, 8})},
        {"ThirdLevel", {{1, 7}, {2, 5}, {3, 2}, {5, 2}}, 5, rows({1, 2, 3, 5, 6, 7, 8})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeFixture f(8);
        for (const auto& [row, span] : c.nodes)
            f.nodes.addNode(row, span);
        f.nodes.contractNode(c.opened);
        f.nodes.expandOne = true;
        f.nodes.expandNode(c.opened);
        EXPECT_EQ(f.shown(), c.shown);
        EXPECT_FALSE(f.nodes.getNodeState(1));
        EXPECT_FALSE(f.nodes.getNodeState(c.opened));
        f.consistent();
    }
}

// Nodes nest: a span reaching past the end of the node holding its row, or past the end of a
// node starting inside it, ends where it would cross (a span of 0 included, which would reach
// on to the next node row). Every row's level is then the number of nodes over it.
TEST(GridNodes, SpansThatWouldCrossEndWhereTheyCross)
{
    NodeFixture f(12);
    f.nodes.addNode(6, 3);  // r6..r8
    f.nodes.addNode(7, 4);  // r7..r10 crosses r8: r7..r8
    f.nodes.addNode(9, 3);  // r9..r11
    f.nodes.addNode(5, 3);  // r5..r7 would end inside r6..r8: r5 alone
    f.nodes.addNode(1, 3);  // r1..r3
    f.nodes.addNode(2, 0);  // up to the next node row (r5) would leave r1..r3: r2..r3
    EXPECT_EQ(f.nodes.getNodeSpan(6), 3);
    EXPECT_EQ(f.nodes.getNodeSpan(7), 2);
    EXPECT_EQ(f.nodes.getNodeSpan(9), 3);
    EXPECT_EQ(f.nodes.getNodeSpan(5), 1);
    EXPECT_EQ(f.nodes.getNodeSpan(2), 2);
    std::vector<int> levels;
    for (int r = 1; r <= 12; ++r)
        levels.push_back(f.store.GetGridObject(0, r) ? f.store.GetGridObject(0, r)->NodeLevel : 0);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 0, 1, 1, 2, 2, 1, 1, 1, 0}));
    f.consistent();
}

TEST(GridNodes, ParentRows)
{
    NodeFixture f(8);
    EXPECT_EQ(f.nodes.getParentRow(2), -1);
    f.nodes.addNode(1, 6);
    f.nodes.addNode(3, 3);
    EXPECT_EQ(f.nodes.getParentRow(2), 1);
    EXPECT_EQ(f.nodes.getParentRow(4), 3);
    EXPECT_EQ(f.nodes.getParentRow(3), 1);
    EXPECT_EQ(f.nodes.getParentRow(1), 1);
    EXPECT_EQ(f.nodes.getParentRow(7), -1);
    f.nodes.contractNode(3);
    EXPECT_EQ(f.nodes.getParentRow(4), 1);  // display row 4 is r6 now
    EXPECT_EQ(f.nodes.nodeRowOfHiddenRow(4), 3);
}

TEST(GridNodes, ChildRowsGrowAndShrinkEveryEnclosingNode)
{
    NodeFixture f(8);
    f.nodes.addNode(1, 6);
    f.nodes.addNode(3, 3);
    f.nodes.insertChildRow(4, 1);  // a new row after r4, inside the sub-node
    EXPECT_EQ(f.nodes.getNodeSpan(3), 4);
    EXPECT_EQ(f.nodes.getSubNodeCount(3), 1);
    EXPECT_EQ(f.nodes.getNodeSpan(1), 7);
    EXPECT_EQ(f.nodes.getSubNodeCount(1), 1);
    EXPECT_EQ(f.store.GetGridObject(0, 5)->NodeLevel, 2);
    EXPECT_EQ(f.store.GetGridCell(1, 5), "");
    f.nodes.removeChildRow(5);
    EXPECT_EQ(f.nodes.getNodeSpan(3), 3);
    EXPECT_EQ(f.nodes.getNodeSpan(1), 6);
    EXPECT_EQ(f.nodes.getSubNodeCount(1), 0);
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5, 6, 7, 8}));
    f.consistent();
}

TEST(GridNodes, ContractAllIsOneFilterLevel)
{
    NodeFixture f(8);
    f.nodes.addNode(1, 3);
    f.nodes.addNode(4, 0);
    f.nodes.addNode(7, 2);
    f.nodes.contractAll();
    EXPECT_EQ(f.shown(), rows({1, 4, 7}));
    EXPECT_EQ(f.store.FilterLevel(), 1);
    f.ops.showRowList();
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5, 6, 7, 8}));
    f.nodes.contractAll();
    f.nodes.expandAll();
    EXPECT_EQ(f.shown(), rows({1, 2, 3, 4, 5, 6, 7, 8}));
    f.nodes.removeAllNodes();
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.store.GetGridObject(0, 2)->NodeLevel, 0);
    f.consistent();
}

TEST(GridNodes, SpanTypesAndSummary)
{
    NodeFixture f(4);
    f.nodes.addNode(1, 3);
    EXPECT_EQ(f.nodes.getNodeSpanType(1), 0);
    EXPECT_EQ(f.nodes.getNodeSpanType(2), 2);
    EXPECT_EQ(f.nodes.getNodeSpanType(3), 1);
    f.nodes.markSummaryRow(4);
    EXPECT_TRUE(f.nodes.isSummary(4));
    EXPECT_FALSE(f.nodes.isNode(4));
}

struct GlyphCase {
    const char* name;
    bool precise;
    int type;
    int level;
    int x;
    bool expected;
};

const GlyphCase kGlyphs[] = {
    {"NotPreciseAnywhere", false, 4, 1, 500, true},
    {"XpOnGlyph", true, 4, 1, 10, true},
    {"XpLeftOfGlyph", true, 4, 1, 4, false},
    {"XpSecondLevel", true, 4, 2, 20, true},
    {"XpSecondLevelFirstIndent", true, 4, 2, 10, false},
    {"ThreeDFromZero", true, 1, 1, 1, true},
    {"LeafWide", true, 3, 1, 19, true},
    {"GlyphWithoutPicture", true, 2, 1, 5, true},
};

class GridNodeGlyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GridNodeGlyph, HitArea)
{
    const GlyphCase& c = GetParam();
    EXPECT_EQ(IsInNodeGlyph(c.precise, c.type, c.level, 12, 0, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Glyph, GridNodeGlyph, ::testing::ValuesIn(kGlyphs), test::CaseName());

}  // namespace
}  // namespace zfw
