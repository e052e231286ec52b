#include "grid/core/GridFilter.h"

#include "grid/core/ExtUtil.h"
#include "grid/core/GridNodes.h"
#include "markup/EsgHTMLE.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zfw {

GridFilterItem NarrowDownItem(const QString& text, int column)
{
    GridFilterItem item;
    item.caseSensitive = false;
    item.column = column;
    // The one item of the list, as the collection's Add makes it.
    item.operation = TFilterOperation::foNONE;
    if (column == -1) {
        item.data = TFilterCells::fcRow;
        item.condition = text;
    } else {
        item.data = TFilterCells::fcNormal;
        item.condition = u'*' + text + u'*';
        if (text.contains(u' '))
            item.condition = u'"' + item.condition + u'"';
    }
    return item;
}

void SplitFilterEntry(const QString& entry, QString& name, QString& condition)
{
    const qsizetype eq = entry.indexOf(u'=');
    name = eq < 0 ? entry : entry.left(eq);
    condition = eq < 0 ? entry : entry.mid(eq + 1);
}

namespace {

QString upperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

}  // namespace

// The conditions of one filter run, each read once.
class GridFilterRunner::Compiled {
public:
    Compiled(const std::vector<GridFilterItem>& items, const QLocale& locale) : items(items)
    {
        for (const GridFilterItem& item : items) {
            if (item.data == TFilterCells::fcRow)
                conditions.push_back(upperAscii(item.condition));
            else
                conditions.push_back({});
            const bool expression = item.data != TFilterCells::fcRow
                                    && item.method == TFilterMethod::fmExpression
                                    && !item.condition.isEmpty();
            matchers.push_back(
                expression ? std::make_unique<CompiledFilterCondition>(item.condition,
                                                                       item.caseSensitive, locale)
                           : nullptr);
        }
    }
    const std::vector<GridFilterItem>& items;
    std::vector<QString> conditions;
    std::vector<std::unique_ptr<CompiledFilterCondition>> matchers;
};

GridFilterRunner::GridFilterRunner(GridOps& ops, const GridDataHost& host, const GridShape& shape,
                                   const GridLocaleSettings& locale, GridFilterState& state)
    : m_ops(ops), m_host(host), m_shape(shape), m_locale(locale), m_state(state)
{
}

QString GridFilterRunner::rowText(int ARow) const
{
    const CellStore& store = m_ops.store();
    QStringList texts;
    for (int d = 0; d < store.ColCount(); ++d)
        texts << m_host.displayText(store, store.RealColIndex(d), ARow);
    return texts.join(u'\n');
}

QString GridFilterRunner::cellText(const GridFilterItem& item, int ARow) const
{
    const CellStore& store = m_ops.store();
    QString text;
    switch (item.data) {
    case TFilterCells::fcVirtual: text = m_host.displayText(store, item.column, ARow); break;
    case TFilterCells::fcNormal: text = store.GetGridCell(item.column, ARow); break;
    case TFilterCells::fcStripHTML:
        text = StripHtmlTags(m_host.displayText(store, item.column, ARow));
        break;
    case TFilterCells::fcCalculated: text = m_host.filterCellText(store, item.column, ARow); break;
    case TFilterCells::fcRow: text = rowText(ARow); break;
    }
    // Unpacked before trimming: in the packed form a blank byte at the end is half of the
    // last character (U+0120 packs as 0x01 0x20), and trimming it lost that character and
    // left the unpacked text's own blanks in place.
    if (IsPackedWideText(text))
        text = UnpackWideText(text);
    return text.trimmed();
}

bool GridFilterRunner::matches(int ARow, const Compiled& compiled) const
{
    bool result = true;
    for (std::size_t i = 0; i < compiled.items.size(); ++i) {
        const GridFilterItem& item = compiled.items[i];
        QString text = cellText(item, ARow);
        bool match = false;
        if (item.data == TFilterCells::fcRow) {
            match = upperAscii(text).contains(compiled.conditions[i]);
        } else {
            if (!item.prefix.isEmpty() && text.startsWith(item.prefix))
                text.remove(0, item.prefix.size());
            if (!item.suffix.isEmpty()) {
                const qsizetype at = text.indexOf(item.suffix);
                if (at >= 0 && at + item.suffix.size() == text.size())
                    text.truncate(at);
            }
            if (item.condition.isEmpty())
                match = true;
            else if (item.method == TFilterMethod::fmLiteral)
                match = text == item.condition;
            else
                match = compiled.matchers[i]->matches(text);
        }
        switch (item.operation) {
        case TFilterOperation::foSHORT: result = match; break;
        case TFilterOperation::foNONE: result = match; break;
        case TFilterOperation::foAND: result = result && match; break;
        case TFilterOperation::foXOR: result = result != match; break;
        case TFilterOperation::foOR: result = result || match; break;
        }
        if (item.operation == TFilterOperation::foSHORT && !match)
            break;
    }
    bool accept = result;
    if (m_host.customFilter(ARow, accept))
        return accept;
    return result;
}

bool GridFilterRunner::rowMatches(int ARow, const std::vector<GridFilterItem>& items) const
{
    if (ARow < 0 || ARow >= m_ops.store().RowCount())
        return false;
    const Compiled compiled(items, m_locale.locale);
    return matches(ARow, compiled);
}

void GridFilterRunner::apply(const std::vector<GridFilterItem>& items)
{
    const CellStore& store = m_ops.store();
    // The header rows as set, not as the store shows them now: a grid whose normal rows are all
    // hidden keeps no fixed row (one row must scroll). Recording that 0 lost the header for good
    // once the filters were taken back, and the next sort moved it among the data.
    m_state.fixedRows = std::max(store.FixedRows(), store.minimumFixedRows());
    const Compiled compiled(items, m_locale.locale);
    const int first = store.FixedRows();
    const int end = store.RowCount() - std::max(0, m_shape.fixedFooters);
    const int total = end - first;
    std::vector<int> failing;
    // Every visited row is reported, also when its rounded percentage repeats the last one: a
    // handler may count rows or pump its own work per row.
    for (int r = first; r < end; ++r) {
        const TCellProperties* p = store.GetGridObject(0, r);
        if (!(normalCellsOnly && (m_host.isNode(p) || m_host.isSummary(p)))
            && !matches(r, compiled))
            failing.push_back(r);
        if (onProgress && total > 0)
            onProgress(int(std::nearbyint(double(r - first + 1) * 100.0 / total)));
    }
    m_ops.hideRowList(failing);
    if (onProgress && total > 0)
        onProgress(100);
}

bool GridFilterRunner::filterRow(int ARow, const std::vector<GridFilterItem>& items)
{
    if (ARow < 0 || ARow >= m_ops.store().RowCount() || rowMatches(ARow, items))
        return false;
    return m_ops.hideRows(m_ops.store().RealRowIndex(ARow), m_ops.store().RealRowIndex(ARow));
}

std::function<bool(int RealRow)> GridFilterRunner::contractedRows() const
{
    // A folded node hidden on its own comes back with these rows: its own rows stay folded.
    std::vector<std::pair<int, int>> spans = ContractedNodeSpans(m_ops.store(), m_host, true);
    if (spans.empty())
        return {};
    return [spans = std::move(spans)](int RealRow) {
        return std::any_of(spans.begin(), spans.end(), [RealRow](const std::pair<int, int>& s) {
            return RealRow >= s.first && RealRow < s.second;
        });
    };
}

bool GridFilterRunner::removeLast()
{
    if (levels() == 0)
        return false;
    // The lowest level brings back the rows hidden on their own; a contracted node's rows stay
    // with their node (shown, they would stand as the children of a closed node).
    m_ops.showRowList(levels() == 1 ? contractedRows() : std::function<bool(int)>());
    if (m_state.fixedRows >= 0 && m_ops.store().FixedRows() != m_state.fixedRows)
        m_ops.setFixedRows(m_state.fixedRows);
    // One level left is not "more than one": answering true for it told a caller that
    // stacked filters remained.
    return levels() > 1;
}

void GridFilterRunner::removeAll(std::vector<GridFilterItem>& items)
{
    // Without levels nothing comes back: rows hidden on their own wait for the lowest level
    // (or an emptied NarrowDown).
    if (levels() == 0) {
        items.clear();
        return;
    }
    while (levels() > 0)
        removeLast();
}

void GridFilterRunner::narrowDown(const QString& text, int column,
                                  std::vector<GridFilterItem>& items)
{
    const QString last = m_state.lastNarrow;
    m_ops.setFixedRowAlways(true);
    if (!last.isEmpty() && text.size() == last.size() + 1 && text.startsWith(last)) {
        items = {NarrowDownItem(text, column)};
        apply(items);
    } else if (!text.isEmpty() && last.size() == text.size() + 1 && last.startsWith(text)) {
        removeLast();
    } else {
        removeAll(items);
        if (!text.isEmpty()) {
            items = {NarrowDownItem(text, column)};
            apply(items);
        }
    }
    m_state.lastNarrow = text;
    // No typed text: every hidden row shows again, the ones hidden on their own too.
    if (text.isEmpty())
        m_ops.showAllRows(contractedRows());
}

}  // namespace zfw
