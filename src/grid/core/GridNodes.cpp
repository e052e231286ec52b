#include "grid/core/GridNodes.h"

#include <algorithm>
#include <limits>

namespace zfw {

GridNodes::GridNodes(GridOps& ops, GridDataHost& host, const GridShape& shape, int& nodeCount)
    : m_ops(ops), m_host(host), m_shape(shape), m_count(nodeCount)
{
}

const TCellProperties* GridNodes::props(int ARow) const
{
    if (ARow < 0 || ARow >= m_ops.store().RowCount())
        return nullptr;
    return m_ops.store().GetGridObject(0, ARow);
}

bool GridNodes::isNode(int ARow) const { return m_host.isNode(props(ARow)); }

bool GridNodes::isSummary(int ARow) const { return m_host.isSummary(props(ARow)); }

GridNodeRecord GridNodes::record(int ARow) const
{
    const TCellProperties* p = props(ARow);
    return m_host.isNode(p) ? m_host.nodeRecord(*p) : GridNodeRecord{};
}

void GridNodes::setRecord(int ARow, const GridNodeRecord& record)
{
    m_ops.changeProperties(0, ARow, [&](TCellProperties& p) { m_host.setNodeRecord(p, record); });
}

int GridNodes::shownRow(int RealRow) const
{
    const CellStore& store = m_ops.store();
    if (RealRow < 0 || store.IsHiddenRow(RealRow))
        return -1;
    const int row = store.DisplRowIndex(RealRow);
    return row < store.RowCount() ? row : -1;
}

int GridNodes::lastRow() const
{
    return m_ops.store().RowCount() - 1 - std::max(0, m_shape.fixedFooters);
}

const TCellProperties* GridNodes::propsReal(int RealRow) const
{
    return m_ops.store().realRowProperties(RealRow, 0);
}

GridNodeRecord GridNodes::recordReal(int RealRow) const
{
    const TCellProperties* p = propsReal(RealRow);
    return m_host.isNode(p) ? m_host.nodeRecord(*p) : GridNodeRecord{};
}

void GridNodes::setRecordReal(int RealRow, const GridNodeRecord& record)
{
    auto write = [&](TCellProperties& p) { m_host.setNodeRecord(p, record); };
    const CellStore& store = m_ops.store();
    if (store.IsHiddenRow(RealRow))
        m_ops.changeHiddenRowProperties(RealRow, 0, write);
    else
        m_ops.changeProperties(0, store.DisplRowIndex(RealRow), write);
}

int GridNodes::nextNodeReal(int RealRow) const
{
    const int total = m_ops.store().TotalRowCount();
    for (int r = RealRow + 1; r < total; ++r)
        if (m_host.isNode(propsReal(r)))
            return r;
    return total;
}

int GridNodes::coverEnd(int RealRow) const
{
    const int span = recordReal(RealRow).span;
    const int total = m_ops.store().TotalRowCount();
    return span > 0 ? std::min(RealRow + span, total) : nextNodeReal(RealRow);
}

int GridNodes::reach(int ARow) const
{
    // Display rows from the node row to the end of its span (exclusive): the span counts
    // real rows, hidden ones included, so the end is where the real row after it shows.
    const CellStore& store = m_ops.store();
    const int end = store.DisplRowIndex(coverEnd(store.RealRowIndex(ARow)));
    return std::clamp(end, ARow + 1, std::max(ARow + 1, store.RowCount())) - ARow;
}

std::vector<int> GridNodes::nodesOver(int RealRow) const
{
    // The nodes covering a row lie above it, and its level says how many there are: the walk
    // ends at the outermost one instead of at the top of the grid.
    std::vector<int> found;
    const TCellProperties* own = propsReal(RealRow);
    const int want = own ? own->NodeLevel : 0;
    bool nodeBetween = false;  // a node row after y, up to RealRow: it ends a span of 0
    for (int y = RealRow; y >= 0 && int(found.size()) < want; --y) {
        const TCellProperties* p = propsReal(y);
        if (!m_host.isNode(p))
            continue;
        const int span = m_host.nodeRecord(*p).span;
        if (y == RealRow || (span > 0 ? y + span > RealRow : !nodeBetween))
            found.push_back(y);
        nodeBetween = true;
    }
    return found;
}

int GridNodes::nodeAbove(int RealRow) const
{
    const TCellProperties* before = propsReal(RealRow - 1);
    if (!before || before->NodeLevel <= 0)
        return -1;
    for (int y = RealRow - 1; y >= 0; --y)
        if (m_host.isNode(propsReal(y)))
            return y;
    return -1;
}

int GridNodes::spanZeroAbove(int RealRow) const
{
    const int y = nodeAbove(RealRow);
    return y >= 0 && recordReal(y).span <= 0 ? y : -1;
}

void GridNodes::addLevel(int first, int end, int delta)
{
    // Real rows, hidden ones included: a hidden or filtered-out row of a span is the node's
    // as much as a shown one (raising only the shown rows left them a level short).
    const CellStore& store = m_ops.store();
    auto write = [delta](TCellProperties& p) { p.NodeLevel = std::max(0, p.NodeLevel + delta); };
    for (int r = std::max(0, first); r < std::min(end, store.TotalRowCount()); ++r) {
        if (store.IsHiddenRow(r))
            m_ops.changeHiddenRowProperties(r, 0, write);
        else
            m_ops.changeProperties(0, store.DisplRowIndex(r), write);
    }
}

void GridNodes::unfoldSpanZeroAbove(int RealRow)
{
    const int y = spanZeroAbove(RealRow);
    if (y >= 0 && recordReal(y).contracted)
        doExpand(y);
}

int GridNodes::clipSpan(int RealRow, int Span) const
{
    // Nodes nest: a span that would cross the end of the node holding the row, or the end of
    // a node starting inside it, is cut there. A crossing span let a group sort carry a node
    // with its span past the grid's end, and left rows whose level no longer told whose they
    // were, so that a folded node came back from a copy with its rows shown.
    //
    // The row's level counts the nodes holding it (k). Inside the innermost of them a row is
    // at level k or deeper and a node row at k + 1 or deeper: the first row below either lies
    // past its end.
    const int total = m_ops.store().TotalRowCount();
    Span = std::clamp(Span, 0, total - RealRow);
    const TCellProperties* own = propsReal(RealRow);
    const int k = own ? own->NodeLevel : 0;
    const auto outside = [this, k](const TCellProperties* p) {
        const int level = p ? p->NodeLevel : 0;
        return level < k || (m_host.isNode(p) && level <= k);
    };
    if (Span == 0) {
        // Up to the next node row; inside a node ending before that, to the node's end.
        for (int r = RealRow + 1; r < total; ++r) {
            const TCellProperties* p = propsReal(r);
            if (m_host.isNode(p))
                return 0;
            if (outside(p))
                return r - RealRow;
        }
        return 0;
    }
    int end = RealRow + Span;
    int openZero = -1;  // a node of span 0 whose reach has not ended yet
    for (int r = RealRow + 1; r < end; ++r) {
        const TCellProperties* p = propsReal(r);
        if (outside(p)) {
            end = r;
            break;
        }
        if (!m_host.isNode(p))
            continue;
        openZero = -1;
        const int span = m_host.nodeRecord(*p).span;
        if (span > 0 && r + span > end) {
            end = r;
            break;
        }
        if (span <= 0)
            openZero = r;
    }
    if (openZero >= 0 && end < total && !m_host.isNode(propsReal(end)))
        end = openZero;
    return end - RealRow;
}

void GridNodes::addNode(int RealRow, int Span)
{
    const int row = shownRow(RealRow);
    if (row < 0)
        return;
    const bool was = isNode(row);
    if (was) {
        // Added again over a folded node: its rows come back first. The new record says
        // expanded, and rows left hidden under it were held by nothing. Its old span gives
        // up its level before the new one takes it (counted twice, the levels grew).
        doExpand(RealRow);
        addLevel(RealRow, coverEnd(RealRow), -1);
    } else if (spanZeroAbove(RealRow) >= 0) {
        // A node of span 0 above reached over the rows up to the next node; it ends here now.
        addLevel(RealRow, nextNodeReal(RealRow), -1);
    }
    Span = clipSpan(RealRow, Span);
    setRecord(row, {false, Span, 0, row});
    addLevel(RealRow, coverEnd(RealRow), 1);
    if (!was)
        ++m_count;
}

void GridNodes::markSummaryRow(int RealRow)
{
    const int row = shownRow(RealRow);
    if (row < 0)
        return;
    m_ops.changeProperties(0, row, [this](TCellProperties& p) { m_host.markSummary(p); });
}

void GridNodes::removeNode(int RealRow)
{
    const int row = shownRow(RealRow);
    if (row < 0 || !isNode(row))
        return;
    doExpand(RealRow);
    unfoldSpanZeroAbove(RealRow);
    addLevel(RealRow, coverEnd(RealRow), -1);
    // Rows shown above it moved the node row down.
    m_ops.changeProperties(0, shownRow(RealRow),
                           [this](TCellProperties& p) { m_host.removeNodeRecord(p); });
    // A node of span 0 above reaches over the rows up to the next node now.
    if (spanZeroAbove(RealRow) >= 0)
        addLevel(RealRow, nextNodeReal(RealRow), 1);
    m_count = std::max(0, m_count - 1);
}

void GridNodes::removeAllNodes()
{
    for (int r = 0; r < m_ops.store().RowCount(); ++r)
        if (isNode(r))
            removeNode(m_ops.store().RealRowIndex(r));
}

bool GridNodes::getNodeState(int ARow) const { return isNode(ARow) && record(ARow).contracted; }

void GridNodes::setNodeState(int ARow, bool Contracted)
{
    if (!isNode(ARow) || record(ARow).contracted == Contracted)
        return;
    const int real = m_ops.store().RealRowIndex(ARow);
    Contracted ? contractNode(real) : expandNode(real);
}

int GridNodes::getNodeLevel(int ARow) const { return isNode(ARow) ? props(ARow)->NodeLevel : -1; }

int GridNodes::getNodeSpan(int ARow) const { return isNode(ARow) ? record(ARow).span : -1; }

void GridNodes::setNodeSpan(int ARow, int Span)
{
    if (!isNode(ARow))
        return;
    GridNodeRecord node = record(ARow);
    node.span = std::max(0, Span);
    setRecord(ARow, node);
}

void GridNodes::updateNodeSpan(int ARow, int Delta)
{
    if (isNode(ARow))
        setNodeSpan(ARow, record(ARow).span + Delta);
}

int GridNodes::getSubNodeCount(int ARow) const { return isNode(ARow) ? record(ARow).subNodes : 0; }

void GridNodes::updateSubNodeCount(int ARow, int Delta)
{
    if (!isNode(ARow))
        return;
    GridNodeRecord node = record(ARow);
    node.subNodes += Delta;
    setRecord(ARow, node);
}

int GridNodes::getNodeSpanType(int ARow) const
{
    if (isNode(ARow))
        return 0;
    const TCellProperties* next = props(ARow + 1);
    if (ARow >= lastRow() || !next)
        return 1;
    const TCellProperties* own = props(ARow);
    return next->NodeLevel < (own ? own->NodeLevel : 0) ? 1 : 2;
}

void GridNodes::doExpand(int RealRow)
{
    const CellStore& store = m_ops.store();
    const int row = shownRow(RealRow);
    if (row < 0 || !isNode(row))
        return;
    GridNodeRecord node = record(row);
    if (!node.contracted)
        return;
    node.contracted = false;
    setRecord(row, node);
    // The node's children are the hidden real rows up to the end of its span, but for what
    // was hidden before it folded: folding opens the folded sub-nodes it can see, so one
    // still folded was hidden by itself (HideRow), and it stays hidden with the rows folded
    // under it. Shown, it came back folded over shown rows, and so did every copy of it.
    const int end = coverEnd(RealRow);
    int first = -1;
    for (int r = RealRow + 1; r <= end; ++r) {
        int keepTo = r;  // real rows [r, keepTo) stay hidden
        if (r < end && m_host.isNode(propsReal(r)) && recordReal(r).contracted)
            keepTo = std::max(store.IsHiddenRow(r) ? r + 1 : r, coverEnd(r));
        const bool show = r < end && keepTo == r && store.IsHiddenRow(r);
        if (show && first < 0)
            first = r;
        if (!show && first >= 0) {
            m_ops.showRows(first, r - 1);
            first = -1;
        }
        if (keepTo > r)
            r = std::min(keepTo, end) - 1;
    }
}

void GridNodes::expandNode(int RealRow)
{
    const CellStore& store = m_ops.store();
    if (expandOne) {
        // The nodes holding this one stay open: folding them as well hid the node asked for,
        // which then could not open, so opening a sub-node folded its whole group away.
        const std::vector<int> holding = nodesOver(RealRow);
        for (int r = store.FixedRows(); r < store.RowCount(); ++r) {
            const int real = store.RealRowIndex(r);
            if (isNode(r) && !record(r).contracted
                && std::find(holding.begin(), holding.end(), real) == holding.end())
                contractNode(real);
        }
    }
    doExpand(RealRow);
}

void GridNodes::contractNode(int RealRow)
{
    const CellStore& store = m_ops.store();
    const int row = shownRow(RealRow);
    if (row < 0 || !isNode(row))
        return;
    GridNodeRecord node = record(row);
    if (node.contracted)
        return;
    const int end = row + reach(row);
    // Contracted sub-nodes inside go along as they are and come back open with this node.
    for (int r = row + 1; r < end; ++r) {
        if (isNode(r) && record(r).contracted) {
            GridNodeRecord sub = record(r);
            sub.contracted = false;
            setRecord(r, sub);
        }
    }
    node.contracted = true;
    setRecord(row, node);
    if (end > row + 1)
        m_ops.hideRows(store.RealRowIndex(row + 1), store.RealRowIndex(end - 1));
}

void GridNodes::refoldContracted()
{
    const CellStore& store = m_ops.store();
    for (int row = store.FixedRows(); row < store.RowCount(); ++row) {
        if (!isNode(row))
            continue;
        GridNodeRecord node = record(row);
        const int end = row + reach(row);
        if (!node.contracted || end <= row + 1)
            continue;
        const int real = store.RealRowIndex(row);
        if (store.RealRowIndex(end - 1) != real + (end - row - 1))
            continue;  // some of its rows are hidden already
        const int level = props(row)->NodeLevel;
        bool own = true;
        for (int r = row + 1; r < end && own; ++r) {
            const TCellProperties* p = props(r);
            own = p && p->NodeLevel >= level;
        }
        if (!own)
            continue;
        node.contracted = false;
        setRecord(row, node);
        contractNode(real);
    }
}

void GridNodes::expandAll()
{
    const CellStore& store = m_ops.store();
    for (int r = store.FixedRows(); r < store.RowCount(); ++r)
        if (isNode(r) && record(r).contracted)
            expandNode(store.RealRowIndex(r));
}

void GridNodes::contractAll()
{
    const bool one = expandOne;
    expandOne = false;
    expandAll();
    expandOne = one;
    const CellStore& store = m_ops.store();
    std::vector<int> rows;
    for (int r = store.FixedRows(); r < store.RowCount();) {
        if (!isNode(r)) {
            ++r;
            continue;
        }
        const int n = reach(r);
        GridNodeRecord node = record(r);
        node.contracted = true;
        setRecord(r, node);
        for (int k = r + 1; k < r + n; ++k)
            rows.push_back(k);
        // A span of 0 still moves on: the old walk stood still on it for ever.
        r += std::max(1, n);
    }
    m_ops.hideRowList(rows);
}

int GridNodes::getParentRow(int ARow) const
{
    const CellStore& store = m_ops.store();
    if (m_count <= 0 || ARow < 0 || ARow >= store.RowCount())
        return -1;
    int limit = 65535;
    int result = -1;
    if (isNode(ARow)) {
        limit = props(ARow)->NodeLevel;
        result = ARow;
    }
    for (int r = ARow; r >= store.FixedRows(); --r)
        if (isNode(r) && props(r)->NodeLevel < limit && ARow < r + reach(r))
            return r;
    return result;
}

int GridNodes::nodeRowOfHiddenRow(int RealRow) const
{
    const CellStore& store = m_ops.store();
    for (int r = std::min(store.DisplRowIndex(RealRow), store.RowCount()) - 1;
         r >= store.FixedRows(); --r) {
        if (!isNode(r))
            continue;
        const int real = store.RealRowIndex(r);
        if (RealRow > real && RealRow < coverEnd(real))
            return r;
    }
    return -1;
}

void GridNodes::insertChildRow(int RealRow, int InsertAt)
{
    const CellStore& store = m_ops.store();
    const int row = shownRow(RealRow);
    if (row < 0)
        return;
    // A node row handing its texts down takes the new row into its own group. (The group
    // above a sub-node took the row in while the sub-node, not grown, lost its last row.)
    const bool handDown = isNode(row) && InsertAt == 0;
    const int parent = handDown ? row : getParentRow(row);
    const int parentReal = parent >= 0 ? store.RealRowIndex(parent) : -1;
    int at = handDown ? row + 1 : row + InsertAt;
    if (parent >= 0) {
        // The internal unfold: with ExpandOne, ExpandNode folded every other open node.
        doExpand(parentReal);
        // The new row stays inside the group: a place past its end put it after the rows
        // there, which the grown span then took in while the new row fell outside.
        at = std::clamp(at, parent + 1,
                        std::min(store.DisplRowIndex(coverEnd(parentReal)), store.RowCount()));
    } else {
        at = std::clamp(at, 0, store.RowCount());
    }
    int atReal = at < store.RowCount() ? store.RealRowIndex(at) : store.TotalRowCount();
    // A display place lands after the hidden rows in front of it: with the group's last rows
    // hidden and hidden rows after the group, that was past the group's end. The new row
    // goes to the end of the group, before the rows after it.
    if (parent >= 0)
        atReal = std::min(atReal, coverEnd(parentReal));
    // The groups that take the new row in: the parent and the nodes holding it, and every
    // group the place lies inside (which would lose its last row else); all of them hold the
    // row before the place. The new row is theirs, and a span of 0 reaching it takes it in.
    std::vector<int> over = atReal > 0 ? nodesOver(atReal - 1) : std::vector<int>();
    if (parent >= 0 && std::find(over.begin(), over.end(), parentReal) == over.end())
        over.push_back(parentReal);
    const auto takesRow = [&](int y) {
        const bool holdsParent = parent >= 0 && y <= parentReal && coverEnd(y) > parentReal;
        return holdsParent || coverEnd(y) > atReal || recordReal(y).span <= 0;
    };
    // Every group the new row joins is unfolded first, as the parent's is, outermost first.
    // A folded group of span 0 reaching the place from outside took the row in shown, and
    // every copy of the grid folded it.
    for (auto y = over.rbegin(); y != over.rend(); ++y)
        if (takesRow(*y) && recordReal(*y).contracted)
            doExpand(*y);
    int level = 0;
    for (int y : over) {
        const int end = coverEnd(y);
        GridNodeRecord node = recordReal(y);
        const bool holdsParent = parent >= 0 && y <= parentReal && end > parentReal;
        if (!holdsParent && end <= atReal) {
            level += node.span <= 0 ? 1 : 0;
            continue;
        }
        ++level;
        // A span of 0 reaches the next node row and takes the new row in as it is: counting
        // it as 1 more made it 1, the node alone, so folding it hid nothing.
        if (node.span > 0)
            ++node.span;
        ++node.subNodes;
        setRecordReal(y, node);
    }
    m_ops.insertRowsAtReal(atReal, 1);
    at = store.DisplRowIndex(atReal);
    if (handDown) {
        std::vector<CellText> texts;
        for (int c = 0; c < store.TotalColCount(); ++c) {
            texts.push_back({c, at, store.GetGridCell(c, row)});
            texts.push_back({c, row, QString()});
        }
        m_ops.setTexts(texts);
    }
    if (level > 0)
        m_ops.changeProperties(0, at, [level](TCellProperties& p) { p.NodeLevel = level; });
}

void GridNodes::removeChildRow(int RealRow)
{
    const int row = shownRow(RealRow);
    if (row < 0)
        return;
    // The enclosing nodes count one sub-row less; their spans shrink with the removal.
    const int parent = getParentRow(row);
    if (parent >= 0 && parent != row) {
        int l = props(parent)->NodeLevel;
        if (record(parent).span > 1)
            updateSubNodeCount(parent, -1);
        int q = parent;
        while (l > 1) {
            q = getParentRow(q);
            if (q < 0)
                break;
            const int ql = props(q)->NodeLevel;
            if (ql >= l)
                break;
            if (record(q).span > 1)
                updateSubNodeCount(q, -1);
            l = ql;
        }
    }
    removeRowList({row});
}

bool GridNodes::removeRowList(std::vector<int> rows)
{
    const CellStore& store = m_ops.store();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&store](int r) { return r < 0 || r >= store.RowCount(); }),
               rows.end());
    if (rows.empty())
        return false;
    std::vector<int> removedReal;
    for (int r : rows)
        removedReal.push_back(store.RealRowIndex(r));
    // A folded node removed shows its rows first: removed with them hidden, they stayed
    // hidden with nothing left to show them, and every copy of the grid lost them.
    // So does a folded node of span 0 just above a removed node: it reaches over that node's
    // rows then, which would show under a folded node.
    const int hiddenAtStart = store.NumHiddenRows();
    for (int real : removedReal) {
        if (!isNode(store.DisplRowIndex(real)))
            continue;
        if (record(store.DisplRowIndex(real)).contracted)
            doExpand(real);
        unfoldSpanZeroAbove(real);
    }
    if (store.NumHiddenRows() != hiddenAtStart)
        for (std::size_t k = 0; k < rows.size(); ++k)
            rows[k] = store.DisplRowIndex(removedReal[k]);
    auto removed = [&removedReal](int real) {
        return std::binary_search(removedReal.begin(), removedReal.end(), real);
    };
    // The rows a removed node covered move up a level; those a node of span 0 above it reaches
    // over once it is gone (up to the next node that stays) move down one.
    for (int real : removedReal) {
        if (!isNode(store.DisplRowIndex(real)))
            continue;
        addLevel(real + 1, coverEnd(real), -1);
        const int above = nodeAbove(real);
        if (above >= 0 && !removed(above) && recordReal(above).span <= 0) {
            int next = nextNodeReal(real);
            while (next < store.TotalRowCount() && removed(next))
                next = nextNodeReal(next);
            addLevel(real + 1, next, 1);
        }
        m_count = std::max(0, m_count - 1);
    }
    // Spans count real rows, hidden ones included: every node, shown or hidden, loses the
    // rows removed inside its span.
    for (int real = 0; real < store.TotalRowCount(); ++real) {
        if (removed(real))
            continue;
        GridNodeRecord node = recordReal(real);
        if (!m_host.isNode(propsReal(real)) || node.span <= 0)
            continue;
        const auto inside = std::count_if(removedReal.begin(), removedReal.end(),
                                          [&](int r) { return r > real && r < real + node.span; });
        if (inside == 0)
            continue;
        node.span -= int(inside);
        setRecordReal(real, node);
    }
    return m_ops.deleteRowList(rows);
}

void GridNodes::insertNormalRow(int RealRow)
{
    const CellStore& store = m_ops.store();
    if (RealRow < 0)
        return;
    m_ops.insertRows(std::min(store.DisplRowIndex(RealRow), store.RowCount()), 1);
}

bool IsInNodeGlyph(bool precise, int nodeType, int level, int indent, int glyphWidth, int X,
                   bool rightToLeft, int gridWidth, int scrollBarWidth)
{
    if (!precise)
        return true;
    // Half width and left margin of each glyph style, in the order of the node types.
    struct Glyph {
        int half;
        int margin;
    };
    static constexpr Glyph kGlyphs[] = {{4, 4}, {6, 0}, {0, 2}, {8, 2}, {4, 4}};
    Glyph g = kGlyphs[std::clamp(nodeType, 0, 4)];
    if (nodeType == 2) {
        g.half = glyphWidth / 2;
        g.margin = glyphWidth > 0 ? 2 : 0;
    }
    if (!rightToLeft)
        return g.margin + (level - 1) * indent < X && X < g.half + level * indent;
    const int x = X + scrollBarWidth;
    return !(x < gridWidth - level * indent - g.half - 2 || x >= gridWidth - (level - 1) * indent);
}

std::vector<std::pair<int, int>> ContractedNodeSpans(const CellStore& store,
                                                     const GridDataHost& host, bool hiddenNodesToo)
{
    // One walk over the real rows finds the node rows with their real indexes (asking
    // RealRowIndex per node would walk the hidden rows once for each).
    struct Node {
        int real;
        bool shown;
        GridNodeRecord record;
    };
    std::vector<Node> nodes;
    const int total = store.TotalRowCount();
    for (int real = 0, d = 0; real < total; ++real) {
        const bool hidden = store.IsHiddenRow(real);
        const TCellProperties* p = hidden ? store.hiddenRowProperties(real, 0)
                                          : store.GetGridObject(0, d++);
        if (host.isNode(p))
            nodes.push_back({real, !hidden, host.nodeRecord(*p)});
    }
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if ((!nodes[i].shown && !hiddenNodesToo) || !nodes[i].record.contracted)
            continue;
        // A span of 0 reaches the next node row, or the end.
        const int end = nodes[i].record.span > 0
                            ? std::min(nodes[i].real + nodes[i].record.span, total)
                            : (i + 1 < nodes.size() ? nodes[i + 1].real : total);
        if (end <= nodes[i].real + 1)
            continue;
        // Ranges stay ascending and apart: one reaching into the last (a span crossing
        // another's end) joins it.
        if (!spans.empty() && nodes[i].real + 1 < spans.back().second)
            spans.back().second = std::max(spans.back().second, end);
        else
            spans.emplace_back(nodes[i].real + 1, end);
    }
    return spans;
}

std::vector<std::pair<int, int>> FoldedRowSpans(const CellStore& store, const GridDataHost& host)
{
    const std::vector<std::pair<int, int>> spans = ContractedNodeSpans(store, host);
    if (spans.empty())
        return spans;
    const int total = store.TotalRowCount();
    // Where the group of a node of span 0 ends: at the next node row, shown or hidden.
    const auto nextNode = [&](int real) {
        for (++real; real < total; ++real)
            if (host.isNode(store.realRowProperties(real, 0)))
                break;
        return real;
    };
    std::vector<std::pair<int, int>> out;
    for (const auto& [first, end] : spans) {
        int from = first;
        for (int r = first; r < end; ++r) {
            const TCellProperties* p = store.realRowProperties(r, 0);
            if (!store.IsHiddenRow(r) || !host.isNode(p) || !host.nodeRecord(*p).contracted)
                continue;
            // Folding opened the folded nodes it took in: this one was hidden by itself.
            const int span = host.nodeRecord(*p).span;
            const int cover = span > 0 ? std::min(r + span, total) : nextNode(r);
            if (from < r)
                out.emplace_back(from, r);
            from = std::min(end, std::max(r + 1, cover));
            r = from - 1;
        }
        if (from < end)
            out.emplace_back(from, end);
    }
    return out;
}

std::vector<WrittenNodeRow> WrittenNodeRows(const CellStore& store, const GridDataHost& host,
                                            const std::vector<int>& realRows)
{
    const int total = store.TotalRowCount();
    std::vector<int> nodeRows;
    for (int real = 0; real < total; ++real)
        if (host.isNode(store.realRowProperties(real, 0)))
            nodeRows.push_back(real);
    if (nodeRows.empty())
        return {};
    const int n = int(realRows.size());
    const auto isNodeRow = [&nodeRows](int real) {
        return std::binary_search(nodeRows.begin(), nodeRows.end(), real);
    };
    // The listed node rows, by their place in the list: a span of 0 in the copy reaches the
    // next of them.
    std::vector<int> listedNodes;
    for (int i = 0; i < n; ++i)
        if (isNodeRow(realRows[std::size_t(i)]))
            listedNodes.push_back(i);
    std::vector<WrittenNodeRow> out(static_cast<std::size_t>(n));
    std::vector<int> levelStep(std::size_t(n) + 1, 0);
    for (const int i : listedNodes) {
        const int real = realRows[std::size_t(i)];
        const GridNodeRecord node = host.nodeRecord(*store.realRowProperties(real, 0));
        const auto next = std::upper_bound(nodeRows.begin(), nodeRows.end(), real);
        const int end = node.span > 0 ? std::min(real + node.span, total)
                                      : (next != nodeRows.end() ? *next : total);
        // The listed rows of its span: [i, j).
        const int j = int(std::lower_bound(realRows.begin() + i, realRows.end(), end)
                          - realRows.begin());
        ++levelStep[std::size_t(i)];
        --levelStep[std::size_t(j)];
        if (node.span > 0) {
            // Rows left out (hidden on their own, or outside the copy) no longer count.
            if (j - i != node.span)
                out[std::size_t(i)].span = j - i;
            continue;
        }
        // A span of 0 ending at a node row that is left out (hidden on its own) reached on
        // to the next node row in the copy, over rows that are not its own, and folded them.
        const auto after = std::upper_bound(listedNodes.begin(), listedNodes.end(), i);
        const int reach = after != listedNodes.end() ? *after : n;
        if (reach != j)
            out[std::size_t(i)].span = j - i;
    }
    for (int i = 0, level = 0; i < n; ++i) {
        level += levelStep[std::size_t(i)];
        out[std::size_t(i)].level = level;
    }
    return out;
}

}  // namespace zfw
