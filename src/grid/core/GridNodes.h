#pragma once
// Node rows without a widget: a node row owns the rows below it for its span (counting itself;
// a span of 0 reaches the next node row); contracting it moves those rows into the store's
// hidden rows, expanding brings them back. Every covered row carries in its column-0 properties
// the number of nodes covering it. The node record itself lives where the host keeps it (the
// grid: the column-0 cell graphic), so it travels with its row.
//
// Rows are display rows unless named real.

#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"

#include <utility>
#include <vector>

namespace zfw {

class GridNodes {
public:
    // nodeCount: the grid's count of nodes, kept up to date here.
    GridNodes(GridOps& ops, GridDataHost& host, const GridShape& shape, int& nodeCount);

    // Expanding one node contracts every other expanded node first.
    bool expandOne = false;

    // The row standing at real row RealRow's place becomes a node of that span, cut where
    // it would cross the end of another node (nodes nest); a node there already is unfolded
    // and replaced. The rows of the span, hidden ones included, go a level deeper.
    void addNode(int RealRow, int Span);
    void markSummaryRow(int RealRow);
    // Expands the node, lowers the levels of its span and drops the record (a folded node of
    // span 0 just above, which reaches over the span then, is expanded too).
    void removeNode(int RealRow);
    void removeAllNodes();

    bool isNode(int ARow) const;
    bool isSummary(int ARow) const;
    bool getNodeState(int ARow) const;  // contracted
    void setNodeState(int ARow, bool Contracted);
    // -1 for a row that is no node.
    int getNodeLevel(int ARow) const;
    int getNodeSpan(int ARow) const;
    void setNodeSpan(int ARow, int Span);
    void updateNodeSpan(int ARow, int Delta);
    int getSubNodeCount(int ARow) const;
    void updateSubNodeCount(int ARow, int Delta);
    // 0 node row; 1 the last row of a branch; 2 a row with more below at its level.
    int getNodeSpanType(int ARow) const;

    void expandNode(int RealRow);
    void contractNode(int RealRow);
    void expandAll();
    // Every top node contracted, their rows hidden as one filter level.
    void contractAll();
    // After a load: a node whose record says contracted while the rows of its span show is
    // contracted again, when those rows are its own (each at its level or deeper, as a
    // writer that keeps a contracted node's rows leaves them). Rows of another kind (a file
    // that lost the node's rows) stay as read.
    void refoldContracted();

    // The node row holding the row; -1 when none.
    int getParentRow(int ARow) const;
    // The node row to expand so that hidden real row RealRow shows.
    int nodeRowOfHiddenRow(int RealRow) const;
    // A new row inside the group of real row RealRow (at its display row + InsertAt, kept
    // inside the group; a node row with InsertAt 0 hands its texts down to the new row below
    // it, which joins its own group). The group is unfolded; the spans and sub-node counts of
    // the nodes holding the new row grow by one, a span of 0 staying 0.
    void insertChildRow(int RealRow, int InsertAt);
    // Removes the row and shrinks the enclosing nodes; a folded node row is unfolded first.
    void removeChildRow(int RealRow);
    void insertNormalRow(int RealRow);
    // Removes the listed display rows in one step. Every node, shown or hidden, loses the rows
    // removed inside its span; a removed node is unfolded first (as removeNode does), its
    // remaining rows move up a level and the count drops. False when nothing was removed.
    bool removeRowList(std::vector<int> rows);

private:
    const TCellProperties* props(int ARow) const;
    GridNodeRecord record(int ARow) const;
    void setRecord(int ARow, const GridNodeRecord& record);
    // Column 0 of a real row, shown or hidden.
    const TCellProperties* propsReal(int RealRow) const;
    GridNodeRecord recordReal(int RealRow) const;
    void setRecordReal(int RealRow, const GridNodeRecord& record);
    // The next node row in real order, shown or hidden; the real row count when none.
    int nextNodeReal(int RealRow) const;
    // The end (exclusive, real) of the rows the node at RealRow covers: a span of 0 reaches
    // the next node row, or the end.
    int coverEnd(int RealRow) const;
    // The span as display rows from the node row.
    int reach(int ARow) const;
    // The nodes covering a real row (itself included when it is one), innermost first.
    std::vector<int> nodesOver(int RealRow) const;
    // The nearest node row above a real row; -1 as well when no node covers the row before
    // (the callers look for a node of span 0 reaching over the row).
    int nodeAbove(int RealRow) const;
    // The node of span 0 reaching over a real row from above; -1 for none.
    int spanZeroAbove(int RealRow) const;
    // Unfolds that node: removing the node row at RealRow makes it reach over that node's
    // rows, which show.
    void unfoldSpanZeroAbove(int RealRow);
    // Adds delta to the levels of the real rows [first, end).
    void addLevel(int first, int end, int delta);
    // The span cut so that the node nests; the row's level counts the nodes holding it.
    int clipSpan(int RealRow, int Span) const;
    void doExpand(int RealRow);
    int lastRow() const;
    // The display row of a shown real row; -1 for a hidden one or one outside the grid.
    int shownRow(int RealRow) const;

    GridOps& m_ops;
    GridDataHost& m_host;
    GridShape m_shape;
    int& m_count;
};

// The real rows that shown, contracted node rows keep hidden: for each, from the row after it
// to the end of its span, as ascending [first, end) ranges. hiddenNodesToo takes the
// contracted node rows that are hidden themselves as well (rows brought back with them stay
// folded under them).
std::vector<std::pair<int, int>> ContractedNodeSpans(const CellStore& store,
                                                     const GridDataHost& host,
                                                     bool hiddenNodesToo = false);

// The hidden real rows that opening the shown, contracted nodes brings back, as ascending
// [first, end) ranges: ContractedNodeSpans but for a contracted node hidden there on its own
// (HideRow on a folded node row), which stays hidden with the rows it folds.
std::vector<std::pair<int, int>> FoldedRowSpans(const CellStore& store, const GridDataHost& host);

// What a copy holding only the listed real rows (ascending) carries for each of them, so that
// its nodes cover the same rows there as in the grid: level counts the listed nodes whose rows
// take the row in; span is, for a node row whose span would read otherwise in the copy, its
// span counted in listed rows, else -1 (the span as it is). Empty when the grid has no node.
struct WrittenNodeRow {
    int level = 0;
    int span = -1;
};
std::vector<WrittenNodeRow> WrittenNodeRows(const CellStore& store, const GridDataHost& host,
                                            const std::vector<int>& realRows);

// Whether X falls on the node glyph of a row at that level (left-to-right); without precise
// clicks anywhere in the row does. glyphWidth: the width of the expand glyph (cnGlyph).
bool IsInNodeGlyph(bool precise, int nodeType, int level, int indent, int glyphWidth, int X,
                   bool rightToLeft = false, int gridWidth = 0, int scrollBarWidth = 0);

}  // namespace zfw
