#include "grid/core/GridSort.h"

#include "grid/core/ExtUtil.h"
#include "grid/core/ExtUtilDate.h"
#include "grid/core/FilterMatch.h"
#include "markup/EsgHTMLE.h"

#include <QCollator>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace zfw {

void GridSortState::reset(int rowCount)
{
    xref.resize(std::size_t(std::max(0, rowCount)));
    std::iota(xref.begin(), xref.end(), 0);
}

QString SortKeysToString(const std::vector<GridSortKey>& keys)
{
    QStringList parts;
    for (const GridSortKey& k : keys)
        parts << QStringLiteral("%1%2").arg(QChar(k.descending ? u'd' : u'u')).arg(k.column);
    return parts.join(u';');
}

std::vector<GridSortKey> SortKeysFromString(const QString& text)
{
    std::vector<GridSortKey> keys;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (entry.size() < 2 || (entry.front() != u'u' && entry.front() != u'd'))
            continue;
        bool ok = false;
        const int column = entry.mid(1).toInt(&ok);
        if (!ok || column < 0 || column > 0xFFFF)
            continue;
        keys.push_back({column, entry.front() == u'd'});
    }
    return keys;
}

QString SortOrderToString(const GridSortOrder& sortOrder)
{
    if (sortOrder.indexed)
        return QStringLiteral("i;") + SortKeysToString(sortOrder.keys);
    return QStringLiteral("%1%2")
        .arg(QChar(sortOrder.descending ? u'd' : u'u'))
        .arg(sortOrder.column);
}

GridSortOrderRead ReadSortOrder(const QString& text)
{
    GridSortOrderRead read;
    if (text.isEmpty())
        return read;
    read.empty = false;
    if (text.size() < 2) {
        read.error = QString::fromLatin1(kSortBadSpecifier);
        return read;
    }
    if (text.contains(QStringLiteral("i;"))) {
        read.order.indexed = true;
        read.order.keys = SortKeysFromString(text.mid(2));
        return read;
    }
    read.order.descending = !text.contains(u'u');
    bool ok = false;
    const int column = text.mid(1).toInt(&ok);
    // A column that does not read whole, or lies below 0, leaves the column unset.
    if (ok && column >= 0)
        read.order.column = column;
    read.noColumn = ok && column < 0;
    return read;
}

namespace {

int sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

QString upperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// A whole, finite floating-point number written with "."; blanks around it are no part of it.
bool toNumber(const QString& text, double& value)
{
    if (text.isEmpty() || text.size() > 400)
        return false;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
        bytes.append(char(c.unicode()));
    }
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && std::isfinite(value);
}

}  // namespace

bool ParseTimeText(const QString& text, QChar sep, double& value)
{
    QString t = text.trimmed().toUpper();
    int add = 0;
    if (t.endsWith(QStringLiteral("AM")) || t.endsWith(QStringLiteral("PM"))) {
        add = t.endsWith(QStringLiteral("PM")) ? 12 : 0;
        t.chop(2);
        t = t.trimmed();
    }
    const QStringList parts = t.split(sep);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int n[3] = {0, 0, 0};
    for (int i = 0; i < int(parts.size()); ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok || n[i] < 0)
            return false;
    }
    if (add && n[0] == 12)
        add = 0;
    const int h = n[0] + add;
    if (h > 23 || n[1] > 59 || n[2] > 59)
        return false;
    value = (h * 3600 + n[1] * 60 + n[2]) / 86400.0;
    return true;
}

namespace {

// The separator lies at position 2 or 3 (1-based) and before the end.
bool sepPosition(const QString& t, QChar sep, int& p)
{
    p = int(t.indexOf(sep));
    return p >= 1 && p <= 2 && p < int(t.size()) - 1;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool digitsAround(const QString& t, int p) { return isDigit(t.at(p - 1)) && isDigit(t.at(p + 1)); }

}  // namespace

// The keys of one column over the rows being sorted: each fact of a cell is worked out at most
// once per sort, the first time a comparison needs it.
class GridSorter::Keys {
public:
    Keys(const GridSorter& sorter, int column, int First, int Last)
        : m_s(sorter), m_column(column), m_first(First), m_cells(std::size_t(Last - First + 1))
    {
        const CellStore& store = sorter.m_ops.store();
        m_style = sorter.m_rules.AutoFormat
                      ? TSortStyle::ssAutomatic
                      : (sorter.m_rules.IgnoreCase ? TSortStyle::ssAlphaNoCase
                                                   : TSortStyle::ssAlphabetic);
        sorter.m_host.cellFormat(column, m_style, m_prefix, m_suffix);
        m_ignored = store.IsIgnoredColumn(column);
        if (m_ignored)
            return;
        for (int k = 0; k < int(m_cells.size()); ++k)
            m_cells[std::size_t(k)].text = sorter.m_rules.SortOnVirtualCells
                                               ? sorter.m_host.displayText(store, column, First + k)
                                               : store.GetGridCell(column, First + k);
    }

    bool ignored() const { return m_ignored; }

    // Rows as offsets into the sorted range; the result in the final order's terms.
    int compare(int a, int b, bool descending)
    {
        TSortStyle style = m_style;
        if (style == TSortStyle::ssAutomatic)
            style = automaticStyle(a, b);
        if (style == TSortStyle::ssAlphaNumeric || style == TSortStyle::ssAlphaNumericNoCase) {
            const bool numbers = isNumber(a) && isNumber(b);
            style = numbers ? TSortStyle::ssNumeric
                            : (style == TSortStyle::ssAlphaNumeric ? TSortStyle::ssAlphabetic
                                                                   : TSortStyle::ssAlphaNoCase);
        }
        bool blankA = false;
        bool blankB = false;
        const int r = byStyle(style, a, b, blankA, blankB);
        if (m_s.m_rules.IgnoreBlanks && blankA != blankB) {
            const int first = m_s.m_rules.BlankPos == TSortBlankPosition::blLast ? 1 : -1;
            return blankA ? first : -first;
        }
        return descending ? -r : r;
    }

private:
    struct Cell {
        QString text;
        unsigned known = 0;
        bool number = false;  // ClassifyNumberText: a number
        bool check = false;
        bool checked = false;
        bool numOk = false;
        bool blank = false;  // of the numeric text
        double num = 0;
        double date = 0;
        QString folded;  // upper-cased or stripped
    };
    enum Fact : unsigned {
        fNumberKind = 1,
        fCheck = 2,
        fNumeric = 4,
        fFinancial = 8,
        fDate = 16,
        fTime = 32,
        fUpper = 64,
        fStripped = 128,
        fEU = 256,
        fUS = 512,
    };

    Cell& cell(int k) { return m_cells[std::size_t(k)]; }
    int row(int k) const { return m_first + k; }

    bool isNumber(int k)
    {
        Cell& c = cell(k);
        if (!(c.known & fNumberKind)) {
            c.known |= fNumberKind;
            c.number = ClassifyNumberText(c.text, m_s.m_locale.decimalSeparator,
                                          m_s.m_locale.thousandSeparator)
                       != nkNotANumber;
        }
        return c.number;
    }

    bool isCheck(int k)
    {
        Cell& c = cell(k);
        if (!(c.known & fCheck)) {
            c.known |= fCheck;
            c.check = m_s.m_host.checkBox(m_s.m_ops.store(), m_column, row(k), c.checked);
        }
        return c.check;
    }

    TSortStyle automaticStyle(int a, int b)
    {
        if (isCheck(a))
            return TSortStyle::ssCheckBox;
        if (isNumber(a))
            return TSortStyle::ssNumeric;
        const TSortStyle text = m_s.m_rules.IgnoreCase ? TSortStyle::ssAlphaNoCase
                                                       : TSortStyle::ssAlphabetic;
        const QString& t1 = cell(a).text;
        const QString& t2 = cell(b).text;
        const QChar ds = m_s.m_locale.dateSeparator;
        const QChar ts = m_s.m_locale.timeSeparator;
        int p = 0;
        if (sepPosition(t1, ds, p)) {
            if (digitsAround(t1, p) && t2.contains(ds))
                return t1.contains(ts) ? TSortStyle::ssDateTime : TSortStyle::ssDate;
            return text;
        }
        if (sepPosition(t1, ts, p) && digitsAround(t1, p) && t2.contains(ts))
            return TSortStyle::ssTime;
        return text;
    }

    // The number of a cell under ssNumeric (financial: thousand separators dropped as well).
    void numeric(int k, bool financial)
    {
        Cell& c = cell(k);
        const unsigned fact = financial ? fFinancial : fNumeric;
        if ((c.known & fact) && (c.known & (fNumeric | fFinancial)) == fact)
            return;
        c.known = (c.known & ~(fNumeric | fFinancial)) | fact;
        QString t = c.text;
        if (!m_prefix.isEmpty()) {
            const qsizetype at = t.indexOf(m_prefix);
            if (at >= 0)
                t.remove(at, m_prefix.size());
        }
        if (!m_suffix.isEmpty()) {
            const qsizetype at = t.indexOf(m_suffix);
            if (at >= 0)
                t.remove(at, m_suffix.size());
        }
        const QChar dec = m_s.m_locale.decimalSeparator;
        const QChar thousand = m_s.m_locale.thousandSeparator;
        if (financial && !thousand.isNull() && thousand != dec)
            t.remove(thousand);
        if (dec != u'.') {
            const qsizetype at = t.indexOf(dec);
            if (at >= 0)
                t[at] = u'.';
        }
        c.blank = t.isEmpty();
        c.numOk = toNumber(t, c.num);
        if (!c.numOk && t.isEmpty()) {
            c.num = 0;
            c.numOk = true;
        }
    }

    double dateValue(int k, unsigned fact)
    {
        Cell& c = cell(k);
        if (c.known & fact)
            return c.date;
        c.known = (c.known & ~(fDate | fTime | fEU | fUS)) | fact;
        double v = 0;
        bool ok = false;
        switch (fact) {
        case fDate:
            ok = !c.text.isEmpty() && ParseFilterDate(c.text, m_s.m_locale.locale, v);
            break;
        case fTime: ok = ParseTimeText(c.text, m_s.m_locale.timeSeparator, v); break;
        case fEU: v = ParseDateDMY(c.text, &ok); break;
        default: v = ParseDateMDY(c.text, &ok); break;
        }
        c.date = ok ? v : 0;
        return c.date;
    }

    const QString& folded(int k, unsigned fact)
    {
        Cell& c = cell(k);
        if (!(c.known & fact)) {
            c.known = (c.known & ~(fUpper | fStripped)) | fact;
            c.folded = fact == fUpper ? upperAscii(c.text) : StripHtmlTags(c.text);
        }
        return c.folded;
    }

    QCollator& collator(bool caseSensitive)
    {
        std::unique_ptr<QCollator>& slot = caseSensitive ? m_collCase : m_collNoCase;
        if (!slot) {
            slot = std::make_unique<QCollator>(m_s.m_locale.locale);
            slot->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        }
        return *slot;
    }

    int byStyle(TSortStyle style, int a, int b, bool& blankA, bool& blankB)
    {
        const QString& t1 = cell(a).text;
        const QString& t2 = cell(b).text;
        blankA = t1.isEmpty();
        blankB = t2.isEmpty();
        switch (style) {
        case TSortStyle::ssNumeric:
        case TSortStyle::ssFinancial: {
            const bool financial = style == TSortStyle::ssFinancial;
            numeric(a, financial);
            numeric(b, financial);
            const Cell& x = cell(a);
            const Cell& y = cell(b);
            blankA = x.blank;
            blankB = y.blank;
            if (!x.numOk && !y.numOk)
                return 0;
            // A text that is no number sorts after every number.
            if (x.numOk != y.numOk)
                return x.numOk ? -1 : 1;
            return sign(x.num, y.num);
        }
        case TSortStyle::ssDate:
        case TSortStyle::ssDateTime: return sign(dateValue(a, fDate), dateValue(b, fDate));
        case TSortStyle::ssTime: return sign(dateValue(a, fTime), dateValue(b, fTime));
        case TSortStyle::ssShortDateEU: return sign(dateValue(a, fEU), dateValue(b, fEU));
        case TSortStyle::ssShortDateUS: return sign(dateValue(a, fUS), dateValue(b, fUS));
        case TSortStyle::ssAlphaNoCase: return sign(folded(a, fUpper).compare(folded(b, fUpper)));
        case TSortStyle::ssAnsiAlphaCase: return sign(collator(true).compare(t1, t2));
        case TSortStyle::ssAnsiAlphaNoCase: return sign(collator(false).compare(t1, t2));
        case TSortStyle::ssCustom: {
            int res = 0;
            return m_s.m_host.customCompare(t1, t2, res) ? sign(res) : 0;
        }
        case TSortStyle::ssRaw: {
            int res = 0;
            return m_s.m_host.rawCompare(m_column, row(a), row(b), res) ? sign(res) : 0;
        }
        case TSortStyle::ssHTML: {
            const QString s1 = folded(a, fStripped);
            const QString& s2 = folded(b, fStripped);
            blankA = s1.isEmpty();
            blankB = s2.isEmpty();
            return sign(s1.compare(s2));
        }
        case TSortStyle::ssImages: {
            const CellStore& store = m_s.m_ops.store();
            return sign(m_s.m_host.imageKey(store, m_column, row(a)),
                        m_s.m_host.imageKey(store, m_column, row(b)));
        }
        case TSortStyle::ssCheckBox: {
            const bool c1 = isCheck(a) && cell(a).checked;
            const bool c2 = isCheck(b) && cell(b).checked;
            return int(c1) - int(c2);
        }
        default: return sign(t1.compare(t2));
        }
    }

    const GridSorter& m_s;
    int m_column;
    int m_first;
    std::vector<Cell> m_cells;
    TSortStyle m_style = TSortStyle::ssAutomatic;
    QString m_prefix;
    QString m_suffix;
    bool m_ignored = false;
    std::unique_ptr<QCollator> m_collCase;
    std::unique_ptr<QCollator> m_collNoCase;
};

GridSorter::GridSorter(GridOps& ops, const GridDataHost& host, const GridShape& shape,
                       const GridLocaleSettings& locale, const GridSortRules& rules,
                       GridSortState& state)
    : m_ops(ops), m_host(host), m_shape(shape), m_locale(locale), m_rules(rules), m_state(state)
{
}

int GridSorter::lastNormalRow() const
{
    return m_ops.store().RowCount() - 1 - std::max(0, m_shape.fixedFooters);
}

bool GridSorter::sort(int column, bool descending)
{
    if (column < 0 || column >= m_ops.store().TotalColCount())
        return false;
    // Any node, among the normal rows or not (hidden, or in a fixed row once the header row
    // was removed), sorts by groups: a plain sort moved rows into and out of its span.
    if (hasAnyNode())
        return sortGroups(column, descending);
    return sortRange(column, descending, m_ops.store().FixedRows(), lastNormalRow());
}

bool GridSorter::sortIndexed(const std::vector<GridSortKey>& keys, QString* error)
{
    if (keys.empty()) {
        if (error)
            *error = QString::fromLatin1(kSortNoIndexes);
        return false;
    }
    if (hasAnyNode())
        return sortGroupsIndexed(keys, error);
    return sortRangeIndexed(keys, m_ops.store().FixedRows(), lastNormalRow());
}

bool GridSorter::hasNodes() const
{
    const CellStore& store = m_ops.store();
    for (int r = store.FixedRows(); r <= lastNormalRow(); ++r)
        if (m_host.isNode(store.GetGridObject(0, r)))
            return true;
    return false;
}

bool GridSorter::sortRange(int column, bool descending, int First, int Last)
{
    if (column < 0 || column >= m_ops.store().TotalColCount())
        return false;
    return sortRangeBy({{column, descending}}, false, First, Last);
}

bool GridSorter::sortRangeIndexed(const std::vector<GridSortKey>& keys, int First, int Last)
{
    return sortRangeBy(keys, true, First, Last);
}

bool GridSorter::sortRangeBy(const std::vector<GridSortKey>& keys, bool chained, int First,
                             int Last)
{
    const CellStore& store = m_ops.store();
    const int total = store.TotalColCount();
    First = std::max(0, First);
    Last = std::min(Last, store.RowCount() - 1);
    if (int(m_state.xref.size()) != store.RowCount())
        m_state.reset(store.RowCount());
    if (Last - First < 1 || keys.empty())
        return false;
    m_sortColumn = keys.front().column;
    for (const GridSortKey& k : keys)
        if (k.column < 0 || k.column >= total)
            return false;

    // The chain of comparisons: the index list, or the sort column and every column to its
    // right (ignored ones compare equal and pass on).
    std::vector<GridSortKey> chain;
    if (chained) {
        chain = m_rules.Full ? keys : std::vector<GridSortKey>{keys.front()};
    } else {
        chain.push_back(keys.front());
        if (m_rules.Full)
            for (int c = keys.front().column + 1; c < total; ++c)
                chain.push_back({c, keys.front().descending});
    }
    std::vector<std::unique_ptr<Keys>> columns(chain.size());
    auto keysOf = [&](std::size_t i) -> Keys& {
        if (!columns[i])
            columns[i] = std::make_unique<Keys>(*this, chain[i].column, First, Last);
        return *columns[i];
    };
    auto less = [&](int a, int b) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            Keys& k = keysOf(i);
            if (k.ignored())
                continue;
            ++m_state.compares;
            const int r = k.compare(a, b, chain[i].descending);
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    std::vector<int> order(std::size_t(Last - First + 1));
    std::iota(order.begin(), order.end(), 0);
    StableSortIndexes(order, less);
    for (int& k : order)
        k += First;
    return applyOrder(First, order);
}

bool GridSorter::applyOrder(int First, const std::vector<int>& order)
{
    // Only the rows that move: a fixed or merged row at either end that stays is not touched.
    int lo = 0;
    int hi = int(order.size()) - 1;
    while (lo <= hi && order[std::size_t(lo)] == First + lo)
        ++lo;
    while (hi >= lo && order[std::size_t(hi)] == First + hi)
        --hi;
    if (lo > hi)
        return false;
    const std::vector<int> moved(order.begin() + lo, order.begin() + hi + 1);
    const int from = First + lo;
    const CellStore& store = m_ops.store();

    bool done = false;
    if (m_rules.SingleColumn) {
        // Only the sort column's texts and user objects trade places.
        const int c = m_sortColumn;
        std::vector<CellText> texts;
        std::vector<std::uintptr_t> objects;
        for (int k = 0; k < int(moved.size()); ++k) {
            texts.push_back({c, from + k, store.GetCellEx(c, moved[std::size_t(k)])});
            objects.push_back(store.GetObjectEx(c, moved[std::size_t(k)]));
        }
        done = m_ops.setTexts(texts);
        for (int k = 0; done && k < int(moved.size()); ++k)
            if (store.GetObjectEx(c, from + k) != objects[std::size_t(k)])
                m_ops.setObject(c, from + k, objects[std::size_t(k)]);
    } else {
        std::vector<QString> keep;
        const bool keepFirst = m_rules.NormalCellsOnly && store.FixedCols() > 0;
        if (keepFirst)
            for (int r = from; r < from + int(moved.size()); ++r)
                keep.push_back(store.GetGridCell(0, r));
        done = m_ops.permuteRows(from, moved);
        if (done && keepFirst)
            for (int k = 0; k < int(keep.size()); ++k)
                if (store.GetGridCell(0, from + k) != keep[std::size_t(k)])
                    m_ops.setRawText(0, from + k, keep[std::size_t(k)]);
    }
    if (!done)
        return false;
    const std::vector<int> oldXref = m_state.xref;
    for (int k = 0; k < int(moved.size()); ++k)
        m_state.xref[std::size_t(from) + std::size_t(k)] =
            oldXref[std::size_t(moved[std::size_t(k)])];
    return true;
}

int GridSorter::compareCells(int column, int ARow1, int ARow2, bool descending) const
{
    const CellStore& store = m_ops.store();
    if (column < 0 || column >= store.TotalColCount() || ARow1 < 0 || ARow2 < 0
        || ARow1 >= store.RowCount() || ARow2 >= store.RowCount())
        return 0;
    const int first = std::min(ARow1, ARow2);
    Keys keys(*this, column, first, std::max(ARow1, ARow2));
    return keys.ignored() ? 0 : keys.compare(ARow1 - first, ARow2 - first, descending);
}

std::vector<std::pair<int, int>> GridSorter::groupRanges() const
{
    const CellStore& store = m_ops.store();
    const int first = store.FixedRows();
    const int last = lastNormalRow();
    int deepest = 0;
    for (int r = first; r <= last; ++r) {
        const TCellProperties* p = store.GetGridObject(0, r);
        if (m_host.isNode(p))
            deepest = std::max(deepest, p->NodeLevel);
    }
    // One walk over the display rows from the top, with the ends of the nodes open at each
    // row (display rows, exclusive; a span of 0 closes at the next node row).
    constexpr int kToNextNode = std::numeric_limits<int>::max();
    std::vector<int> open;
    std::vector<std::pair<int, int>> ranges;
    const int rows = store.RowCount();
    for (int r = 0, real = -1; r <= last; ++r) {
        do
            ++real;
        while (store.IsHiddenRow(real));
        std::erase_if(open, [r](int end) { return end <= r; });
        const TCellProperties* p = store.GetGridObject(0, r);
        if (!m_host.isNode(p))
            continue;
        std::erase(open, kToNextNode);
        const GridNodeRecord node = m_host.nodeRecord(*p);
        // A span counts real rows, hidden ones included: the group ends on the display row
        // before the first shown real row past it, so hidden rows inside the group never let
        // the range reach into the next one.
        const int end = node.span > 0
                            ? std::clamp(store.DisplRowIndex(real + node.span), r + 1, rows)
                            : kToNextNode;
        // The range ends at the next node row (where a span of 0 ends anyway) and at the end
        // of every node holding the group: a node row sorted among the group's rows took its
        // span over other rows, past the grid's end when it landed near the bottom, and rows
        // moved across a node's end changed their node. With spans nested and levels right a
        // group of the deepest level holds no node and reaches past no node holding it;
        // spans that cross (given so by a caller, or a span of 0 reaching past the node
        // holding it) do.
        if (r >= first && p->NodeLevel == deepest && !node.contracted) {
            int groupEnd = std::min(end, last + 1);
            for (int e : open)
                groupEnd = std::min(groupEnd, e);
            for (int n = r + 1; n < groupEnd; ++n)
                if (m_host.isNode(store.GetGridObject(0, n))) {
                    groupEnd = n;
                    break;
                }
            if (groupEnd - 1 > r + 1)
                ranges.emplace_back(r + 1, groupEnd - 1);
        }
        open.push_back(end);
    }
    return ranges;
}

bool GridSorter::sortGroups(int column, bool descending)
{
    if (column < 0 || column >= m_ops.store().TotalColCount())
        return false;
    bool moved = false;
    for (const auto& [first, last] : groupRanges())
        moved = sortRange(column, descending, first, last) || moved;
    return moved;
}

bool GridSorter::sortGroupsIndexed(const std::vector<GridSortKey>& keys, QString* error)
{
    if (keys.empty()) {
        if (error)
            *error = QString::fromLatin1(kSortNoIndexes);
        return false;
    }
    bool moved = false;
    for (const auto& [first, last] : groupRanges())
        moved = sortRangeIndexed(keys, first, last) || moved;
    return moved;
}

bool GridSorter::unsort()
{
    const int n = m_ops.store().RowCount();
    if (int(m_state.xref.size()) != n)
        return false;
    // The row that stood at k before sorting comes back to k.
    std::vector<int> order(std::size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const int was = m_state.xref[std::size_t(i)];
        if (was < 0 || was >= n || order[std::size_t(was)] != -1)
            return false;
        order[std::size_t(was)] = i;
    }
    if (hasAnyNode())
        return unsortAroundNodes();
    return applyOrder(0, order);
}

// A stretch of display rows [first, end) that moves as one: a plain row, or a node row with
// the rows of its span (its sub-nodes as items of their own). A pinned item keeps its place:
// a hidden row lies inside it (a contracted node's, or one hidden on its own), and moving
// display rows away from hidden ones would change what the spans count.
struct GridSorter::UnsortItem {
    int first = 0;
    int end = 0;
    int realFirst = 0;  // a node's real rows [realFirst, realEnd), hidden ones included
    int realEnd = 0;
    bool pinned = false;
    std::vector<UnsortItem> children;
};

bool GridSorter::hasAnyNode() const
{
    if (hasNodes())
        return true;
    const CellStore& store = m_ops.store();
    for (int r = 0; r < store.RowCount(); ++r)
        if (m_host.isNode(store.GetGridObject(0, r)))
            return true;
    for (int real = 0; real < store.TotalRowCount(); ++real)
        if (store.IsHiddenRow(real) && m_host.isNode(store.hiddenRowProperties(real, 0)))
            return true;
    return false;
}

std::vector<GridSorter::UnsortItem> GridSorter::unsortItems(int from, int to,
                                                            const std::vector<bool>& covered) const
{
    const CellStore& store = m_ops.store();
    // Hidden real rows in [realFirst, realEnd).
    const auto hiddenIn = [&store](int realFirst, int realEnd) {
        return (realEnd - realFirst)
               - (store.DisplRowIndex(realEnd) - store.DisplRowIndex(realFirst));
    };
    std::vector<UnsortItem> items;
    for (int d = from; d < to;) {
        UnsortItem item;
        item.first = d;
        item.end = d + 1;
        item.pinned = covered[std::size_t(d)];
        const TCellProperties* p = store.GetGridObject(0, d);
        if (m_host.isNode(p)) {
            const GridNodeRecord node = m_host.nodeRecord(*p);
            const int real = store.RealRowIndex(d);
            int realEnd = real + 1;
            if (node.span > 0) {
                realEnd = std::min(real + node.span, store.TotalRowCount());
                item.end = store.DisplRowIndex(realEnd);
            } else {
                item.end = to;
                for (int n = d + 1; n < to; ++n)
                    if (m_host.isNode(store.GetGridObject(0, n))) {
                        item.end = n;
                        break;
                    }
            }
            item.end = std::clamp(item.end, d + 1, to);
            realEnd = std::max(realEnd, store.RealRowIndex(item.end - 1) + 1);
            item.realFirst = real;
            item.realEnd = realEnd;
            item.children = unsortItems(d + 1, item.end, covered);
            item.pinned = item.pinned || hiddenIn(real, realEnd) > 0;
            for (const UnsortItem& child : item.children)
                item.pinned = item.pinned || child.pinned;
        }
        d = item.end;
        items.push_back(std::move(item));
    }
    // A node of span 0 reaches the next node row: a row moved in behind it would join it. It
    // keeps its place, and so does the item after it (the next node); the same for a node
    // whose last rows are such a node's, shown or folded away.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (endsOpen(items[k])) {
            items[k].pinned = true;
            if (k + 1 < items.size())
                items[k + 1].pinned = true;
        }
    }
    return items;
}

bool GridSorter::endsOpen(const UnsortItem& item) const
{
    // The last node row among the item's real rows decides.
    const CellStore& store = m_ops.store();
    for (int real = item.realEnd - 1; real >= item.realFirst; --real) {
        const TCellProperties* p = store.realRowProperties(real, 0);
        if (m_host.isNode(p))
            return m_host.nodeRecord(*p).span <= 0;
    }
    return false;
}

void GridSorter::unsortOrder(const std::vector<UnsortItem>& items, std::vector<int>& order) const
{
    const CellStore& store = m_ops.store();
    const auto place = [&](const UnsortItem& item) {
        order.push_back(item.first);
        unsortOrder(item.children, order);
    };
    // Runs of items that may trade places: no pinned item among them and no hidden row
    // between them. Each run takes the order its first rows had before sorting.
    std::size_t k = 0;
    while (k < items.size()) {
        if (items[k].pinned) {
            place(items[k++]);
            continue;
        }
        std::size_t end = k + 1;
        while (end < items.size() && !items[end].pinned
               && store.RealRowIndex(items[end].first)
                      == store.RealRowIndex(items[end].first - 1) + 1)
            ++end;
        std::vector<int> run(end - k);
        std::iota(run.begin(), run.end(), int(k));
        StableSortIndexes(run, [&](int a, int b) {
            return m_state.xref[std::size_t(items[std::size_t(a)].first)]
                   < m_state.xref[std::size_t(items[std::size_t(b)].first)];
        });
        for (const int i : run)
            place(items[std::size_t(i)]);
        k = end;
    }
}

bool GridSorter::unsortAroundNodes()
{
    // Moving whole rows back would tear a node from the rows of its span (a node added after
    // the sort, or a group sorted on its own), leaving spans over the wrong rows. Each node
    // moves with its rows instead, taking the place its node row had; the rows inside it go
    // back to their order below it.
    const CellStore& store = m_ops.store();
    const int first = store.FixedRows();
    const int last = lastNormalRow();
    if (last - first < 1)
        return false;
    // Rows that lie in the span of a hidden node row cannot be told apart from the rows
    // around them: they stay.
    std::vector<bool> covered(std::size_t(store.RowCount()), false);
    for (int real = 0; real < store.TotalRowCount(); ++real) {
        if (!store.IsHiddenRow(real))
            continue;
        const TCellProperties* p = store.hiddenRowProperties(real, 0);
        if (!m_host.isNode(p))
            continue;
        const int span = std::max(1, m_host.nodeRecord(*p).span);
        const int from = store.DisplRowIndex(real);
        const int to = std::min(store.DisplRowIndex(std::min(real + span, store.TotalRowCount())),
                                store.RowCount());
        for (int d = std::max(0, from); d < to; ++d)
            covered[std::size_t(d)] = true;
    }
    // So do the rows of a node in a fixed row (the header row made a node, or a node row
    // become fixed): they are no item of their own, and moved they left or joined its span.
    for (int r = 0; r < first; ++r) {
        const TCellProperties* p = store.GetGridObject(0, r);
        if (!m_host.isNode(p))
            continue;
        const int span = m_host.nodeRecord(*p).span;
        int to = store.RowCount();
        if (span > 0) {
            to = store.DisplRowIndex(std::min(store.RealRowIndex(r) + span, store.TotalRowCount()));
        } else {
            // Up to the next node row, which stays too: a row moved in front of it would join.
            for (int n = r + 1; n < store.RowCount(); ++n)
                if (m_host.isNode(store.GetGridObject(0, n))) {
                    to = n + 1;
                    break;
                }
        }
        for (int d = r + 1; d < std::min(to, store.RowCount()); ++d)
            covered[std::size_t(d)] = true;
    }
    std::vector<int> order;
    order.reserve(std::size_t(last) - std::size_t(first) + 1);
    unsortOrder(unsortItems(first, last + 1, covered), order);
    return applyOrder(first, order);
}

}  // namespace zfw
