#include "grid/core/GridCalc.h"

#include "grid/core/EsgHTMLE.h"
#include "grid/core/ExtUtil.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zfw {

GridNumber ReadGridFloat(const QString& text, const GridLocaleSettings& locale)
{
    // A text without "<" holds no tag, so it is its own plain text: the footer and the group
    // results read every row, and most hold plain numbers.
    const QString number = ExtractNumberText(text.contains(u'<') ? HtmlToPlainText(text) : text,
                                             locale.thousandSeparator, locale.decimalSeparator);
    if (number.isEmpty() || number == u"-")
        return {};
    bool ok = false;
    // ExtractNumberText has written the decimal separator as ".".
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return {false, 0.0, QStringLiteral("Cell does not contain a float value")};
    return {true, value, {}};
}

GridCalc::GridCalc(const CellStore& store, const GridDataHost& host,
                   const GridCalcSettings& settings)
    : m_store(store), m_host(host), m_settings(settings)
{
}

GridCalc::Range GridCalc::columnRange(int FromRow, int ToRow) const
{
    Range r;
    if (FromRow == -1 || ToRow == -1) {
        FromRow = m_store.FixedRows();
        ToRow = m_store.RowCount() - m_settings.shape.fixedFooters - 1;
    }
    r.from = FromRow;
    r.to = ToRow;
    const int lastData = m_store.RowCount() - (m_settings.footerVisible ? 2 : 1);
    r.real = ToRow > lastData;
    return r;
}

GridCalc::RowCell GridCalc::rowCell(int ACol, int r, bool real) const
{
    RowCell cell;
    if (r < 0)
        return cell;
    if (real) {
        if (r >= m_store.TotalRowCount())
            return cell;
        if (m_store.IsHiddenRow(r)) {
            cell.hidden = true;
            const std::vector<QString> texts = m_store.hiddenRowTexts(r);
            if (ACol >= 0 && ACol < int(texts.size()))
                cell.text = texts[std::size_t(ACol)];
            if (m_store.OnGetDisplText)
                m_store.OnGetDisplText(ACol, r, cell.text);
            const TCellProperties* p = m_store.hiddenRowProperties(r, ACol);
            cell.nonBase = p && !p->IsBaseCell && p->CellSpanX != -1;
            return cell;
        }
        r = m_store.DisplRowIndex(r);
    }
    if (r >= m_store.RowCount())
        return cell;
    cell.text = m_host.displayText(m_store, ACol, r);
    cell.nonBase = m_store.IsMergedNonBaseCell(ACol, r);
    const TCellProperties* p = m_store.GetGridObject(0, r);
    cell.header = m_host.isNode(p) || m_host.isSummary(p);
    return cell;
}

bool GridCalc::included(const RowCell& cell) const
{
    return (!cell.header || cell.hidden || !m_settings.grouped) && !cell.nonBase;
}

double GridCalc::ColumnSum(int ACol, int FromRow, int ToRow) const
{
    const Range range = columnRange(FromRow, ToRow);
    // Rows beyond the store hold nothing; the loop stops there so a wild range costs nothing.
    const int last = std::min(range.to, m_store.TotalRowCount() - 1);
    double sum = 0.0;
    for (int r = std::max(range.from, 0); r <= last; ++r) {
        const RowCell cell = rowCell(ACol, r, range.real);
        if (!included(cell))
            continue;
        const GridNumber n = read(cell.text);
        if (n.ok)
            sum += n.value;
    }
    return sum;
}

double GridCalc::ColumnAvg(int ACol, int FromRow, int ToRow) const
{
    const Range range = columnRange(FromRow, ToRow);
    if (range.to < range.from)
        return 0.0;
    const double count = double(range.to) - double(range.from) + 1.0;
    return ColumnSum(ACol, range.from, range.to) / count;
}

GridNumber GridCalc::extreme(const QString& startText, int first, int last, bool wantMax,
                             const std::function<const QString*(int i)>& included) const
{
    GridNumber result = read(startText);
    if (!result.ok)
        return result;
    for (int i = std::max(first, 0); i <= last; ++i) {
        const QString* text = included(i);
        if (!text)
            continue;
        const GridNumber n = read(*text);
        if (n.ok && (wantMax ? n.value > result.value : n.value < result.value))
            result.value = n.value;
    }
    return result;
}

GridNumber GridCalc::columnExtreme(int ACol, int FromRow, int ToRow, bool wantMax) const
{
    const Range range = columnRange(FromRow, ToRow);
    RowCell cell;
    return extreme(rowCell(ACol, range.from, false).text, range.from,
                   std::min(range.to, m_store.TotalRowCount() - 1), wantMax,
                   [&](int r) -> const QString* {
                       cell = rowCell(ACol, r, range.real);
                       return included(cell) ? &cell.text : nullptr;
                   });
}

GridNumber GridCalc::ColumnMin(int ACol, int FromRow, int ToRow) const
{
    return columnExtreme(ACol, FromRow, ToRow, false);
}

GridNumber GridCalc::ColumnMax(int ACol, int FromRow, int ToRow) const
{
    return columnExtreme(ACol, FromRow, ToRow, true);
}

GridNumber GridCalc::ColumnStdDev(int ACol, int FromRow, int ToRow) const
{
    const Range range = columnRange(FromRow, ToRow);
    // An empty range used to divide by zero; like the average it now gives 0.
    if (range.to < range.from)
        return {};
    const double avg = ColumnAvg(ACol, range.from, range.to);
    const double count = double(range.to) - double(range.from) + 1.0;
    // Every row of the range counts, skipped or not by the sum. A range that counts hidden
    // rows is read by real row as the sum reads it: reading it by display row took the wrong
    // rows and ran past the grid.
    const int last = std::min(range.to, m_store.TotalRowCount() - 1);
    double squares = 0.0;
    int r = std::max(range.from, 0);
    for (; r <= last; ++r) {
        const GridNumber n = read(rowCell(ACol, r, range.real).text);
        if (!n.ok)
            return n;
        squares += (n.value - avg) * (n.value - avg);
    }
    // Rows of the range beyond the store read as 0.
    const double missing = count - double(std::max(0, last - std::max(range.from, 0) + 1));
    squares += missing * avg * avg;
    return {true, std::sqrt(squares / count), {}};
}

double GridCalc::ColumnDistinct(int ACol, int FromRow, int ToRow) const
{
    const Range range = columnRange(FromRow, ToRow);
    const int last = std::min(range.to, m_store.TotalRowCount() - 1);
    QSet<QString> seen;
    for (int r = std::max(range.from, 0); r <= last; ++r)
        seen.insert(rowCell(ACol, r, range.real).text.toCaseFolded());
    return double(seen.size());
}

double GridCalc::ColumnCustomCalc(
    int ACol, int FromRow, int ToRow,
    const std::function<void(int ACol, int FromRow, int ToRow, double& Res)>& handler) const
{
    double res = 0.0;
    if (handler)
        handler(ACol, FromRow, ToRow, res);
    return res;
}

double GridCalc::RowSum(int ARow, int fromCol, int toCol) const
{
    const int last = std::min(toCol, m_store.TotalColCount() - 1);
    double sum = 0.0;
    for (int c = std::max(fromCol, 0); c <= last; ++c) {
        if (m_store.IsMergedNonBaseCell(c, ARow))
            continue;
        const GridNumber n = read(rowCell(c, ARow, false).text);
        if (n.ok)
            sum += n.value;
    }
    return sum;
}

double GridCalc::RowAvg(int ARow, int fromCol, int toCol) const
{
    // An empty range used to divide by zero; it gives 0 as the column average does.
    if (toCol < fromCol)
        return 0.0;
    return RowSum(ARow, fromCol, toCol) / (double(toCol) - double(fromCol) + 1.0);
}

GridNumber GridCalc::rowExtreme(int ARow, int fromCol, int toCol, bool wantMax) const
{
    QString text;
    return extreme(rowCell(fromCol, ARow, false).text, fromCol,
                   std::min(toCol, m_store.TotalColCount() - 1), wantMax,
                   [&](int c) -> const QString* {
                       if (m_store.IsMergedNonBaseCell(c, ARow))
                           return nullptr;
                       text = rowCell(c, ARow, false).text;
                       return &text;
                   });
}

GridNumber GridCalc::RowMin(int ARow, int fromCol, int toCol) const
{
    return rowExtreme(ARow, fromCol, toCol, false);
}

GridNumber GridCalc::RowMax(int ARow, int fromCol, int toCol) const
{
    return rowExtreme(ARow, fromCol, toCol, true);
}

}  // namespace zfw
