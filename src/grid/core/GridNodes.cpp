#include "grid/core/GridNodes.h"

#include <algorithm>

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

int GridNodes::nextNodeRow(int ARow) const
{
    const int n = m_ops.store().RowCount();
    for (int r = ARow + 1; r < n; ++r)
        if (isNode(r))
            return r;
    return n;
}

int GridNodes::reach(int ARow) const
{
    // Display rows from the node row to the end of its span (exclusive): a span counts real
    // rows, hidden ones included, so the end is where the real row after the span shows.
    const CellStore& store = m_ops.store();
    const GridNodeRecord node = record(ARow);
    if (node.span <= 0)
        return nextNodeRow(ARow) - ARow;
    const int end = store.DisplRowIndex(store.RealRowIndex(ARow) + node.span);
    return std::clamp(end, ARow + 1, store.RowCount()) - ARow;
}

void GridNodes::addLevel(int first, int last, int delta)
{
    for (int r = std::max(0, first); r <= last && r < m_ops.store().RowCount(); ++r)
        m_ops.changeProperties(0, r, [delta](TCellProperties& p) {
            p.NodeLevel = std::max(0, p.NodeLevel + delta);
        });
}

void GridNodes::addNode(int RealRow, int Span)
{
    const CellStore& store = m_ops.store();
    const int row = shownRow(RealRow);
    if (row < 0)
        return;
    const bool was = isNode(row);
    // A span never reaches past the last row: the rows it would count do not exist.
    Span = std::clamp(Span, 0, store.TotalRowCount() - RealRow);
    setRecord(row, {false, Span, 0, row});
    addLevel(row, row + reach(row) - 1, 1);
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
    addLevel(row, row + reach(row) - 1, -1);
    m_ops.changeProperties(0, row, [this](TCellProperties& p) { m_host.removeNodeRecord(p); });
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
    // The node's children are the hidden real rows up to the end of its span.
    const int next = nextNodeRow(row);
    const int end = node.span > 0 ? RealRow + node.span
                                  : (next < store.RowCount() ? store.RealRowIndex(next)
                                                             : store.TotalRowCount());
    int first = RealRow + 1;
    while (first < end && !store.IsHiddenRow(first))
        ++first;
    if (first < end)
        m_ops.showRows(first, end - 1);
}

void GridNodes::expandNode(int RealRow)
{
    const CellStore& store = m_ops.store();
    if (expandOne) {
        for (int r = store.FixedRows(); r < store.RowCount(); ++r) {
            const int real = store.RealRowIndex(r);
            if (real != RealRow && isNode(r) && !record(r).contracted)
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
        const GridNodeRecord node = record(r);
        const int real = store.RealRowIndex(r);
        const int next = nextNodeRow(r);
        const int end = node.span > 0 ? real + node.span
                                      : (next < store.RowCount() ? store.RealRowIndex(next)
                                                                 : store.TotalRowCount());
        if (RealRow > real && RealRow < end)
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
    const int parent = getParentRow(row);
    int level = 0;
    if (parent >= 0) {
        level = props(parent)->NodeLevel;
        if (record(parent).contracted)
            expandNode(store.RealRowIndex(parent));
        GridNodeRecord node = record(parent);
        ++node.span;
        ++node.subNodes;
        setRecord(parent, node);
        int l = level;
        int q = parent;
        while (l > 1) {
            q = getParentRow(q);
            if (q < 0)
                break;
            const int ql = props(q)->NodeLevel;
            if (ql < l) {
                GridNodeRecord up = record(q);
                ++up.span;
                ++up.subNodes;
                setRecord(q, up);
                l = ql;
            } else {
                break;
            }
        }
    }
    const bool handDown = isNode(row) && InsertAt == 0;
    const int at = std::clamp(handDown ? row + 1 : row + InsertAt, 0, store.RowCount());
    m_ops.insertRows(at, 1);
    if (handDown) {
        std::vector<CellText> texts;
        for (int c = 0; c < store.TotalColCount(); ++c) {
            texts.push_back({c, at, store.GetGridCell(c, row)});
            texts.push_back({c, row, QString()});
        }
        m_ops.setTexts(texts);
    }
    if (parent >= 0)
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
    auto removed = [&rows](int r) { return std::binary_search(rows.begin(), rows.end(), r); };
    // Spans count real rows, hidden ones included: every node, shown or hidden, loses the
    // rows removed inside its span.
    for (int real = 0; real < store.TotalRowCount(); ++real) {
        const bool hidden = store.IsHiddenRow(real);
        const int row = hidden ? -1 : store.DisplRowIndex(real);
        const TCellProperties* p = hidden ? store.hiddenRowProperties(real, 0)
                                          : store.GetGridObject(0, row);
        if (!m_host.isNode(p))
            continue;
        GridNodeRecord node = m_host.nodeRecord(*p);
        if (!hidden && removed(row)) {
            const int end = node.span > 0 ? store.DisplRowIndex(real + node.span)
                                          : nextNodeRow(row);
            for (int r = row + 1; r < std::min(end, store.RowCount()); ++r)
                if (!removed(r))
                    m_ops.changeProperties(0, r, [](TCellProperties& q) {
                        q.NodeLevel = std::max(0, q.NodeLevel - 1);
                    });
            m_count = std::max(0, m_count - 1);
            continue;
        }
        if (node.span <= 0)
            continue;
        const auto inside = std::count_if(removedReal.begin(), removedReal.end(),
                                          [&](int r) { return r > real && r < real + node.span; });
        if (inside == 0)
            continue;
        node.span -= int(inside);
        auto write = [&](TCellProperties& q) { m_host.setNodeRecord(q, node); };
        if (hidden)
            m_ops.changeHiddenRowProperties(real, 0, write);
        else
            m_ops.changeProperties(0, row, write);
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
                                                     const GridDataHost& host)
{
    // One walk over the real rows finds the shown node rows with their real indexes (asking
    // RealRowIndex per node would walk the hidden rows once for each).
    struct Shown {
        int real;
        GridNodeRecord record;
    };
    std::vector<Shown> nodes;
    const int total = store.TotalRowCount();
    for (int real = 0, d = 0; real < total; ++real) {
        if (store.IsHiddenRow(real))
            continue;
        const TCellProperties* p = store.GetGridObject(0, d++);
        if (host.isNode(p))
            nodes.push_back({real, host.nodeRecord(*p)});
    }
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].record.contracted)
            continue;
        // A span of 0 reaches the next shown node row, or the end.
        const int end = nodes[i].record.span > 0
                            ? nodes[i].real + nodes[i].record.span
                            : (i + 1 < nodes.size() ? nodes[i + 1].real : total);
        if (end > nodes[i].real + 1)
            spans.emplace_back(nodes[i].real + 1, end);
    }
    return spans;
}

}  // namespace zfw
