// The second grouping level: sub-headers inside the groups, and the way back to the very grid
// that was grouped.
//
// Fixture: one fixed row and column; column 1 groups A, A, A, B, B; column 2 sub-groups
// x, x, y, z, z (column 1 once column 1 is grouped away); column 3 holds 10 .. 50; a footer
// row when asked.

#include "grid/ExtGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

void fill(TExtStringGrid& g, bool footer)
{
    const char* const groups[] = {"A", "A", "A", "B", "B"};
    const char* const subs[] = {"x", "x", "y", "z", "z"};
    g.SetColCount(5);
    g.SetRowCount(6 + (footer ? 1 : 0));
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int c = 0; c < 5; ++c)
        g.SetCellEx(c, 0, QStringLiteral("head%1").arg(c));
    for (int r = 1; r <= 5; ++r) {
        g.SetCellEx(0, r, QString::number(r));
        g.SetCellEx(1, r, groups[r - 1]);
        g.SetCellEx(2, r, subs[r - 1]);
        g.SetCellEx(3, r, QString::number(10 * r));
        g.SetCellEx(4, r, QStringLiteral("t%1").arg(r));
    }
    if (footer) {
        g.FloatingFooter.SetVisible(true);
        g.SetCellEx(2, g.RowCount() - 1, QStringLiteral("foot2"));
    }
}

// Every text, width, count, merged area and node record of the grid.
struct Snapshot {
    explicit Snapshot(const TExtStringGrid& g)
    {
        cols = g.ColCount();
        rows = g.RowCount();
        for (int c = 0; c < cols; ++c)
            widths.push_back(g.ColWidths(c));
        for (int r = 0; r < rows; ++r) {
            const TCellProperties* p = g.store().GetGridObject(0, r);
            levels.push_back(p ? p->NodeLevel : 0);
            nodes.push_back(g.IsNode(r) || g.IsSummary(r));
            for (int c = 0; c < cols; ++c) {
                texts.push_back(g.store().GetGridCell(c, r));
                merged.push_back(g.store().IsMergedCell(c, r));
            }
        }
    }
    bool operator==(const Snapshot&) const = default;
    int cols = 0;
    int rows = 0;
    std::vector<int> widths;
    std::vector<int> levels;
    std::vector<bool> nodes;
    std::vector<QString> texts;
    std::vector<bool> merged;
};

struct SubGroupCase {
    const char* name;
    bool summary;
    bool mergeHeader;
    bool expandOne;  // grouping leaves all but the first group contracted
    bool footer;
};

const SubGroupCase kCases[] = {
    {"Plain", false, false, false, false},
    {"Summary", true, false, false, false},
    {"MergedHeaders", false, true, false, false},
    {"SummaryMergedFooter", true, true, false, true},
    {"ContractedGroups", false, false, true, false},
};

class SubGrouping : public ::testing::TestWithParam<SubGroupCase> {};

TEST_P(SubGrouping, SubHeadersInsideGroupsAndTheWholeWayBack)
{
    const SubGroupCase& c = GetParam();
    TExtStringGrid g;
    fill(g, c.footer);
    g.SetColWidths(1, 77);
    g.SetColWidths(2, 55);
    g.Grouping.Summary = c.summary;
    g.Grouping.MergeHeader = c.mergeHeader;
    g.Grouping.HeaderColor = clYellow;
    g.CellNode.ExpandOne = c.expandOne;
    const Snapshot before(g);

    g.Group(1);
    g.SubGroup(1);
    EXPECT_EQ(g.GroupColumn, 1);
    EXPECT_EQ(g.CellNode.ExpandOne, c.expandOne);
    // Group A, sub x (two rows), sub y (one), then group B, sub z (two): the sub-headers
    // hold the value in column 2, the data rows lost it.
    const int s = c.summary ? 1 : 0;
    struct Header {
        int row;
        int span;
        QString value;  // in column 2; group headers hold theirs in column 1
    };
    const Header headers[] = {
        {1, 6, {}}, {2, 3, "x"}, {5, 2, "y"}, {7 + s, 4, {}}, {8 + s, 3, "z"}};
    for (const Header& h : headers) {
        SCOPED_TRACE(h.row);
        EXPECT_TRUE(g.IsNode(h.row));
        EXPECT_EQ(g.GetNodeSpan(h.row), h.span);
        if (!h.value.isEmpty()) {
            EXPECT_EQ(g.GetCellEx(2, h.row), h.value);
        }
    }
    EXPECT_EQ(g.GetCellEx(1, 1), "A");
    EXPECT_EQ(g.GetCellEx(1, 7 + s), "B");
    for (int r : {3, 4, 6, 9 + s, 10 + s}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(g.IsNode(r));
        EXPECT_EQ(g.GetCellEx(1, r), "");
    }
    EXPECT_EQ(g.GetCellEx(3, 3), "t1");
    EXPECT_EQ(g.GetCellEx(3, 10 + s), "t5");
    EXPECT_EQ(g.GetNodeLevel(2), 2);
    EXPECT_EQ(g.GetNodeLevel(1), 1);
    EXPECT_EQ(g.RowCount(), before.rows + 2 + 3 + 2 * s);

    g.SubUnGroup(1);
    EXPECT_EQ(g.RowCount(), before.rows + 2 + 2 * s);
    EXPECT_EQ(g.GetNodeSpan(1), 4);
    EXPECT_EQ(g.GetCellEx(1, 2), "x");
    EXPECT_EQ(g.GetCellEx(1, 4), "y");
    g.UnGroup();
    EXPECT_EQ(g.GroupColumn, -1);
    EXPECT_TRUE(Snapshot(g) == before);
}

// UnGroup on a grid still sub-grouped takes both levels back: every node row used to give
// its column-1 text as the group value, and a sub-header has none.
TEST_P(SubGrouping, UnGroupAloneTakesBothLevelsBack)
{
    const SubGroupCase& c = GetParam();
    TExtStringGrid g;
    fill(g, c.footer);
    g.Grouping.Summary = c.summary;
    g.Grouping.MergeHeader = c.mergeHeader;
    g.Grouping.MergeSummary = c.summary;
    g.CellNode.ExpandOne = c.expandOne;
    const Snapshot before(g);
    g.Group(1);
    g.SubGroup(1);
    g.UnGroup();
    EXPECT_EQ(g.GroupColumn, -1);
    EXPECT_TRUE(Snapshot(g) == before);
    EXPECT_EQ(g.GetCellEx(1, 4), "B");
    EXPECT_EQ(g.GetCellEx(2, 3), "y");
}

INSTANTIATE_TEST_SUITE_P(Table, SubGrouping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubGrouping, ColumnsThatCannotBeSubGrouped)
{
    TExtStringGrid g;
    fill(g, false);
    g.Group(1);
    const Snapshot grouped(g);
    // Column 0 holds the node glyphs; the last column has no column after it for the value.
    g.SubGroup(0);
    g.SubGroup(g.ColCount() - 1);
    g.SubUnGroup(0);
    EXPECT_TRUE(Snapshot(g) == grouped);
    // Undoing a level that was never made leaves the grid as it is.
    g.SubUnGroup(2);
    EXPECT_TRUE(Snapshot(g) == grouped);
}

}  // namespace
}  // namespace zfw
