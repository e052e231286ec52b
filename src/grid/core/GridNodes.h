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

    // The row standing at real row RealRow's place becomes a node of that span.
    void addNode(int RealRow, int Span);
    void markSummaryRow(int RealRow);
    // Expands the node, lowers the levels of its span and drops the record.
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
    // A new row inside the group of real row RealRow (at its display row + InsertAt; a node
    // row with InsertAt 0 hands its texts down to the new row below it). Spans and sub-node
    // counts of the enclosing nodes grow by one.
    void insertChildRow(int RealRow, int InsertAt);
    // Removes the row and shrinks the enclosing nodes.
    void removeChildRow(int RealRow);
    void insertNormalRow(int RealRow);
    // Removes the listed display rows in one step. Every node, shown or hidden, loses the rows
    // removed inside its span; a removed node's remaining rows move up a level and the count
    // drops. False when nothing was removed.
    bool removeRowList(std::vector<int> rows);

private:
    const TCellProperties* props(int ARow) const;
    GridNodeRecord record(int ARow) const;
    void setRecord(int ARow, const GridNodeRecord& record);
    // The span as rows: a span of 0 reaches the next node row (or the end).
    int reach(int ARow) const;
    int nextNodeRow(int ARow) const;
    void addLevel(int first, int last, int delta);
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
// to the end of its span, as ascending [first, end) ranges.
std::vector<std::pair<int, int>> ContractedNodeSpans(const CellStore& store,
                                                     const GridDataHost& host);

// Whether X falls on the node glyph of a row at that level (left-to-right); without precise
// clicks anywhere in the row does. glyphWidth: the width of the expand glyph (cnGlyph).
bool IsInNodeGlyph(bool precise, int nodeType, int level, int indent, int glyphWidth, int X,
                   bool rightToLeft = false, int gridWidth = 0, int scrollBarWidth = 0);

}  // namespace zfw
