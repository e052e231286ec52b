#pragma once
// A trace of the grid's widget-free data operations decoded from bytes: each step is one byte
// for the operation and up to three argument bytes (a text step takes its length and letters
// after them). The fuzz target runs traces and checks the grid after every step; the model
// test runs traces from fixed seeds against a plain list of rows.
//
// The grid: one fixed row, a hidden last column holding a unique id per row, so that a row
// lost or doubled anywhere (shown or hidden) shows in the ids.

#include "GridDataFake.h"

#include "grid/core/GridFilter.h"
#include "grid/core/GridFind.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridRangeOps.h"
#include "grid/core/GridSort.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zfw::test {

enum class TraceOp : std::uint8_t {
    Sort,
    SortIndexed,
    Unsort,
    Filter,
    RemoveLastFilter,
    RemoveAllFilters,
    NarrowDown,
    AddNode,
    Contract,
    Expand,
    ContractAll,
    ExpandAll,
    InsertRows,
    RemoveRows,
    HideRows,
    ShowRows,
    Replace,
    InsertChild,
    RemoveChild,
    RemoveNode,
    RemoveDuplicates,
    Count
};

struct TraceStep {
    TraceOp op = TraceOp::Sort;
    int a = 0;
    int b = 0;
    int c = 0;
    QString text;
};

// The few texts cells and conditions are made of, so that sorting ties, filters match and
// narrowing finds something.
inline const QStringList& traceWords()
{
    static const QStringList words = {"",   "a",       "ab", "abc", "b",  "B",        "10",
                                      "9",  "1,000.5", "-2", "x y", "*",  "1/2/2020", "12:30",
                                      ">5", "a*",      "\"", "!a",  "(a", "<b>c</b>"};
    return words;
}

class TraceReader {
public:
    TraceReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool next(TraceStep& step)
    {
        if (m_at >= m_size)
            return false;
        step = {};
        step.op = TraceOp(byte() % std::uint8_t(TraceOp::Count));
        step.a = byte();
        step.b = byte();
        step.c = byte();
        if (step.op == TraceOp::Filter || step.op == TraceOp::NarrowDown
            || step.op == TraceOp::Replace) {
            const int words = 1 + byte() % 3;
            for (int k = 0; k < words; ++k)
                step.text += traceWords().at(byte() % traceWords().size());
        }
        return true;
    }

private:
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The grid a trace runs on when it is given none.
struct TraceGrid {
    TraceGrid(int cols, int rows) : store(cols, rows) {}
    CellStore store;
    GridOps ops{store};
    FakeDataHost host;
    int nodeCount = 0;
};

// Column 0 of a real row, shown or hidden.
inline const TCellProperties* traceProps(const CellStore& s, int real)
{
    return s.realRowProperties(real, 0);
}

// The end (exclusive, real) of the rows a node covers: its span, or for a span of 0 up to the
// next node row, shown or hidden.
inline int traceCoverEnd(const CellStore& s, const GridDataHost& host, int real)
{
    const int span = host.nodeRecord(*traceProps(s, real)).span;
    if (span > 0)
        return std::min(real + span, s.TotalRowCount());
    int end = real + 1;
    while (end < s.TotalRowCount() && !host.isNode(traceProps(s, end)))
        ++end;
    return end;
}

// Empty when every row's level is the number of nodes covering it; else the first row that
// is not.
inline QString traceLevelFault(const CellStore& s, const GridDataHost& host)
{
    std::vector<int> covers(std::size_t(s.TotalRowCount()), 0);
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        if (!host.isNode(traceProps(s, real)))
            continue;
        for (int r = real; r < traceCoverEnd(s, host, real); ++r)
            ++covers[std::size_t(r)];
    }
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        const TCellProperties* p = traceProps(s, real);
        const int level = p ? p->NodeLevel : 0;
        if (level != covers[std::size_t(real)])
            return QStringLiteral("real row %1 at level %2 under %3 nodes")
                .arg(real)
                .arg(level)
                .arg(covers[std::size_t(real)]);
    }
    return {};
}

// Empty when folding and hiding are in step: the rows of every shown folded node are hidden,
// and every hidden row lies under one (for a grid without filters or rows hidden on their
// own; ownHidden allows such rows and checks the first half only).
inline QString traceFoldFault(const CellStore& s, const GridDataHost& host, bool ownHidden = false)
{
    std::vector<bool> folded(std::size_t(s.TotalRowCount()), false);
    for (int real = 0; real < s.TotalRowCount(); ++real) {
        const TCellProperties* p = traceProps(s, real);
        if (s.IsHiddenRow(real) || !host.isNode(p) || !host.nodeRecord(*p).contracted)
            continue;
        for (int r = real + 1; r < traceCoverEnd(s, host, real); ++r) {
            if (!s.IsHiddenRow(r))
                return QStringLiteral("real row %1 of folded node %2 shows").arg(r).arg(real);
            folded[std::size_t(r)] = true;
        }
    }
    for (int real = 0; real < s.TotalRowCount() && !ownHidden; ++real)
        if (s.IsHiddenRow(real) && !folded[std::size_t(real)])
            return QStringLiteral("hidden real row %1 lies under no folded node").arg(real);
    return {};
}

class GridTrace {
public:
    // On a grid of its own, whose sort style is the trace's.
    GridTrace(int cols, int rows, std::uint32_t seed)
        : m_own(std::make_unique<TraceGrid>(cols + 1, rows + 1)), store(m_own->store),
          ops(m_own->ops), host(m_own->host), nodeCount(m_own->nodeCount), m_idCol(cols)
    {
        m_own->host.format = [this](int, TSortStyle& st, QString&, QString&) { st = style; };
        fill(rows, seed, true);
    }
    // On another grid's operations and node host (a grid widget's), shaped and filled the
    // same way; its sort styles are its own. hideIds false keeps the id column shown, so that
    // writers of shown columns take it along.
    GridTrace(GridOps& gridOps, GridDataHost& gridHost, int& gridNodeCount, int cols, int rows,
              std::uint32_t seed, bool hideIds)
        : store(gridOps.store()), ops(gridOps), host(gridHost), nodeCount(gridNodeCount),
          m_idCol(cols)
    {
        fill(rows, seed, hideIds);
    }

private:
    std::unique_ptr<TraceGrid> m_own;

public:
    const CellStore& store;
    GridOps& ops;
    GridDataHost& host;
    int& nodeCount;
    GridSortState sortState;
    GridFilterState filterState;
    GridFindState findState;
    std::vector<GridFilterItem> items;
    TSortStyle style = TSortStyle::ssAutomatic;

    int idColumn() const { return m_idCol; }
    GridLocaleSettings locale() const
    {
        return GridLocaleSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void apply(const TraceStep& s)
    {
        const int rows = std::max(1, store.RowCount());
        const int total = std::max(1, store.TotalRowCount());
        const int cols = std::max(1, m_idCol);
        const GridShape shape{};
        GridSortRules rules;
        rules.IgnoreBlanks = s.c & 1;
        rules.BlankPos = (s.c & 2) ? TSortBlankPosition::blLast : TSortBlankPosition::blFirst;
        rules.Full = !(s.c & 4);
        GridSorter sorter(ops, host, shape, locale(), rules, sortState);
        GridFilterRunner filter(ops, host, shape, locale(), filterState);
        GridNodes nodes(ops, host, shape, nodeCount);
        GridRangeOps range(ops, host, shape, locale());
        switch (s.op) {
        case TraceOp::Sort:
            style = TSortStyle(s.b % 20);
            // A grid with nodes sorts inside its groups, as the header click does.
            if (nodeCount > 0)
                sorter.sortGroups(s.a % cols, s.c & 8);
            else
                sorter.sort(s.a % cols, s.c & 8);
            break;
        case TraceOp::SortIndexed:
            style = TSortStyle::ssAutomatic;
            sorter.sortIndexed({{s.a % cols, bool(s.c & 8)}, {s.b % cols, bool(s.c & 16)}});
            break;
        case TraceOp::Unsort: sorter.unsort(); break;
        case TraceOp::Filter: {
            GridFilterItem item;
            item.column = s.a % cols;
            item.condition = s.text;
            item.caseSensitive = s.b & 1;
            item.data = TFilterCells(s.b / 2 % 5);
            item.operation = TFilterOperation(s.c % 5);
            items = {item};
            filter.apply(items);
            break;
        }
        case TraceOp::RemoveLastFilter: filter.removeLast(); break;
        case TraceOp::RemoveAllFilters: filter.removeAll(items); break;
        case TraceOp::NarrowDown:
            filter.narrowDown(s.text.left(s.b % 4), s.a % (cols + 1) - 1, items);
            break;
        case TraceOp::AddNode: nodes.addNode(store.RealRowIndex(s.a % rows), s.b % 6); break;
        case TraceOp::Contract: nodes.contractNode(store.RealRowIndex(s.a % rows)); break;
        case TraceOp::Expand: nodes.expandNode(store.RealRowIndex(s.a % rows)); break;
        case TraceOp::ContractAll: nodes.contractAll(); break;
        case TraceOp::ExpandAll: nodes.expandAll(); break;
        case TraceOp::InsertRows: {
            const int at = s.a % (rows + 1);
            const int n = 1 + s.b % 3;
            if (ops.insertRows(at, n))
                for (int k = 0; k < n; ++k)
                    ops.setRawText(m_idCol, at + k, newId());
            break;
        }
        case TraceOp::RemoveRows: {
            const std::vector<QString> gone = idsOf(s.a % rows, 1 + s.b % 3);
            range.removeRows(s.a % rows, 1 + s.b % 3, &nodeCount);
            forgetGone(gone);
            break;
        }
        case TraceOp::HideRows: ops.hideRows(s.a % total, s.a % total + s.b % 4); break;
        case TraceOp::ShowRows: ops.showRows(s.a % total, s.a % total + s.b % 4); break;
        case TraceOp::Replace: {
            GridFinder finder(ops, host, shape, locale(), findState);
            const qsizetype cut = s.text.size() / 2;
            finder.replace(s.text.left(cut), s.text.mid(cut), TFindParams(s.c));
            break;
        }
        case TraceOp::InsertChild: {
            const int before = store.RowCount();
            nodes.insertChildRow(store.RealRowIndex(s.a % rows), 1 + s.b % 2);
            if (store.RowCount() > before)
                stampNewRow();
            break;
        }
        case TraceOp::RemoveChild: {
            // The removed row's id leaves the record. (Judged by the row count it stayed
            // there when removing a folded node row showed the node's rows first.)
            const std::vector<QString> gone = idsOf(s.a % rows, 1);
            nodes.removeChildRow(store.RealRowIndex(s.a % rows));
            forgetGone(gone);
            break;
        }
        case TraceOp::RemoveNode: nodes.removeNode(store.RealRowIndex(s.a % rows)); break;
        case TraceOp::RemoveDuplicates: {
            const std::map<QString, int> before = idCounts();
            range.removeDuplicates(s.a % cols, s.b & 1, &nodeCount);
            forgetRemoved(before);
            break;
        }
        case TraceOp::Count: break;
        }
    }

    // Empty when the grid is sound; else what broke.
    QString check() const
    {
        QString why;
        if (!store.checkConsistency(&why))
            return why;
        std::map<QString, int> counts = idCounts();
        for (const auto& [id, n] : counts)
            if (n != 1 || !m_ids.count(id))
                return QStringLiteral("id %1 held %2 times").arg(id).arg(n);
        if (counts.size() != m_ids.size())
            return QStringLiteral("%1 ids held, %2 expected").arg(counts.size()).arg(m_ids.size());
        int nodes = 0;
        for (int real = 0; real < store.TotalRowCount(); ++real) {
            const bool hidden = store.IsHiddenRow(real);
            const TCellProperties* p = hidden ? store.hiddenRowProperties(real, 0)
                                              : store.GetGridObject(0, store.DisplRowIndex(real));
            if (!host.isNode(p))
                continue;
            ++nodes;
            const GridNodeRecord node = host.nodeRecord(*p);
            if (node.span < 0 || real + node.span > store.TotalRowCount())
                return QStringLiteral("node at real row %1 spans %2 of %3 rows")
                    .arg(real)
                    .arg(node.span)
                    .arg(store.TotalRowCount());
        }
        if (nodes != nodeCount)
            return QStringLiteral("%1 nodes, counted %2").arg(nodes).arg(nodeCount);
        return {};
    }

    // The ids of shown rows in display order.
    QStringList shownIds() const
    {
        QStringList ids;
        for (int r = store.FixedRows(); r < store.RowCount(); ++r)
            ids << store.GetGridCell(m_idCol, r);
        return ids;
    }

    // Every id held, shown or hidden, sorted.
    QStringList allIds() const
    {
        QStringList ids;
        for (const auto& [id, n] : idCounts())
            ids << id;
        return ids;
    }

private:
    void fill(int rows, std::uint32_t seed, bool hideIds)
    {
        ops.setColCount(m_idCol + 1);
        ops.setRowCount(rows + 1);
        ops.setFixedRows(1);
        std::uint32_t x = seed * 2654435761u + 1;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 0; c < m_idCol; ++c) {
                x = x * 1103515245u + 12345u;
                ops.setRawText(c, r, traceWords().at((x >> 16) % 12));
            }
            ops.setRawText(m_idCol, r, newId());
        }
        if (hideIds)
            ops.hideCols(m_idCol, m_idCol);
    }
    QString newId()
    {
        const QString id = QStringLiteral("#%1").arg(m_next++);
        m_ids[id] = 1;
        return id;
    }
    void stampNewRow()
    {
        for (int r = 0; r < store.RowCount(); ++r)
            if (r >= store.FixedRows() && store.GetGridCell(m_idCol, r).isEmpty())
                ops.setRawText(m_idCol, r, newId());
    }
    std::vector<QString> idsOf(int row, int count) const
    {
        std::vector<QString> ids;
        for (int r = row; r < std::min(row + count, store.RowCount()); ++r)
            ids.push_back(store.GetGridCell(m_idCol, r));
        return ids;
    }
    // The ids of the rows an operation was to remove leave the record once they are gone; any
    // other id missing shows in the check.
    void forgetGone(const std::vector<QString>& ids)
    {
        const std::map<QString, int> held = idCounts();
        for (const QString& id : ids)
            if (!held.count(id))
                m_ids.erase(id);
    }
    // The ids of the rows an operation removed leave the record.
    void forgetRemoved(const std::map<QString, int>& before)
    {
        const std::map<QString, int> after = idCounts();
        for (const auto& [id, n] : before)
            if (!after.count(id))
                m_ids.erase(id);
    }
    std::map<QString, int> idCounts() const
    {
        std::map<QString, int> counts;
        for (int real = 0; real < store.TotalRowCount(); ++real) {
            QString id;
            if (store.IsHiddenRow(real)) {
                const std::vector<QString> texts = store.hiddenRowTexts(real);
                id = m_idCol < int(texts.size()) ? texts[std::size_t(m_idCol)] : QString();
            } else {
                id = store.GetGridCell(m_idCol, store.DisplRowIndex(real));
            }
            if (!id.isEmpty())
                ++counts[id];
        }
        return counts;
    }

    int m_idCol;
    int m_next = 0;
    std::map<QString, int> m_ids;
};

}  // namespace zfw::test
