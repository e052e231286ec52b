/*
 * Reads column and row ranges of the cell store as numbers and folds them into sums, averages,
 * extremes, standard deviations and distinct counts. A column operation first resolves its range
 * (columnRange, columnRows). readColumn then reads each row once through rowCell, which picks the
 * text by real or display row, and through included, which decides whether the row counts. The
 * ColumnValues folds compute the result, and tellWalk reports the rows that counted. Row
 * operations read the cells of one display row directly and skip merged non-base cells.
 */
#include "grid/core/GridCalc.h"

#include "grid/core/ExtUtil.h"
#include "markup/EsgHTMLE.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zfw {

namespace {

// The one error text of every failed float reading in this file; CellToReal builds its own, with a
// position.
QString floatError() { return QStringLiteral("Cell does not contain a float value"); }

}  // namespace

GridNumber ReadGridFloat(const QString& text, const GridLocaleSettings& locale)
{
    // A text without "<" holds no tag, so it is its own plain text: the footer and the group
    // results read every row, and most hold plain numbers.
    const QString plain = text.contains(u'<') ? HtmlToPlainText(text) : text;
    const QString number = ExtractNumberText(plain, locale.thousandSeparator,
                                             locale.decimalSeparator);
    if (number.isEmpty() || number == u"-") {
        // Only an empty cell or a lone "-" stands for 0: a text without a digit ("abc") is no
        // number, and reading it as 0 would make it the minimum of a column of positives.
        const QString trimmed = plain.trimmed();
        // Example: " - " trims to "-" and gives ok with 0, while "abc" leaves an empty number part
        // and gives the error.
        if (trimmed.isEmpty() || trimmed == u"-")
            return {};
        return {false, 0.0, floatError()};
    }
    bool ok = false;
    // ExtractNumberText has written the decimal separator as ".".
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return {false, 0.0, floatError()};
    return {true, value, {}};
}

GridCalc::GridCalc(const CellStore& store, const GridDataHost& host,
                   const GridCalcSettings& settings)
    : m_store(store), m_host(host), m_settings(settings)
{
}

// Either bound at -1 replaces both. real marks a range whose end lies past the last data row,
// which is RowCount - 2 with the footer shown and RowCount - 1 without. With RowCount 10 and the
// footer shown, ToRow 9 gives real true and ToRow 8 gives false.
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
    // Negative rows, and rows beyond the store below, give an empty, non-header cell, which reads
    // as 0.
    if (r < 0)
        return cell;
    if (real) {
        if (r >= m_store.TotalRowCount())
            return cell;
        // A hidden row has no display index, so its text comes from the store's hidden copy with
        // the display hook applied. Its header flag stays false, so grouped exclusion never
        // applies to it.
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
        // A visible real row becomes its display index before the display-side reads below.
        r = m_store.DisplRowIndex(r);
    }
    if (r >= m_store.RowCount())
        return cell;
    cell.text = m_host.displayText(m_store, ACol, r);
    cell.nonBase = m_store.IsMergedNonBaseCell(ACol, r);
    // Node and summary status comes from the row's column-0 object, whatever ACol is.
    const TCellProperties* p = m_store.GetGridObject(0, r);
    cell.header = m_host.isNode(p) || m_host.isSummary(p);
    return cell;
}

bool GridCalc::included(const RowCell& cell) const
{
    // A merged non-base cell never counts; a node or summary row is left out only when the grid is
    // grouped and the row is visible.
    return (!cell.header || cell.hidden || !m_settings.grouped) && !cell.nonBase;
}

CalcCell GridCalc::readCell(int ACol, int r, bool real) const
{
    const RowCell cell = rowCell(ACol, r, real);
    const GridNumber n = read(cell.text);
    return {n.value, n.ok, included(cell)};
}

GridNumber GridCalc::readStart(int ACol, int from) const
{
    // Always read by display row, even for a real range, so the minimum and maximum start from
    // display row `from`.
    return read(rowCell(ACol, from, false).text);
}

QString GridCalc::distinctKey(int ACol, int r, bool real) const
{
    // Case folding makes "Abc" and "ABC" one key.
    return rowCell(ACol, r, real).text.toCaseFolded();
}

GridCalc::Rows GridCalc::columnRows(int FromRow, int ToRow) const
{
    const Range range = columnRange(FromRow, ToRow);
    // Rows beyond the store hold nothing; reading stops there so a wild range costs nothing.
    return {range.from, range.to, std::max(range.from, 0),
            std::min(range.to, m_store.TotalRowCount() - 1), range.real};
}

ColumnValues GridCalc::readColumn(int ACol, int FromRow, int ToRow) const
{
    const Rows rows = columnRows(FromRow, ToRow);
    ColumnValues v;
    v.from = rows.from;
    v.to = rows.to;
    v.real = rows.real;
    v.first = rows.first;
    // cells[i] is row first + i. The count is checked first because an inverted range, or one
    // wholly outside the store, gives last < first and no rows.
    if (const int count = rows.last - rows.first + 1; count > 0)
        v.cells.reserve(std::size_t(count));
    for (int r = rows.first; r <= rows.last; ++r)
        v.cells.push_back(readCell(ACol, r, rows.real));
    // start is read even when cells is empty, so the extremes of such a range still answer from
    // row `from`.
    v.start = readStart(ACol, rows.from);
    return v;
}

double ColumnValues::sum() const
{
    // Excluded rows and non-numbers add nothing, but neither stops the sum.
    double total = 0.0;
    for (const CalcCell& c : cells)
        if (c.included && c.number)
            total += c.value;
    return total;
}

double ColumnValues::avg() const
{
    // The divisor is the whole range, not the rows that counted. A sum of 30 over rows 2..6 gives
    // 30 / 5 = 6, even when some of those rows are headers or lie beyond the store.
    if (to < from)
        return 0.0;
    return sum() / (double(to) - double(from) + 1.0);
}

GridNumber ColumnValues::extreme(bool wantMax) const
{
    // The start row is taken as it is, counted or not, and a start that is no number returns its
    // error at once. Later non-numbers and excluded rows are skipped: start 5 with rows 3, "x", 8
    // gives a minimum of 3 and a maximum of 8.
    GridNumber result = start;
    if (!result.ok)
        return result;
    for (const CalcCell& c : cells)
        if (c.included && c.number && (wantMax ? c.value > result.value : c.value < result.value))
            result.value = c.value;
    return result;
}

GridNumber ColumnValues::stdDev() const
{
    // An empty range used to divide by zero; like the average it now gives 0.
    if (to < from)
        return {};
    const double mean = avg();
    const double count = double(to) - double(from) + 1.0;
    // Every row of the range counts, left out of the sum or not. A range that counts hidden
    // rows is read by real row as the sum reads it: reading it by display row took the wrong
    // rows and ran past the grid.
    double squares = 0.0;
    for (const CalcCell& c : cells) {
        if (!c.number)
            return {false, 0.0, floatError()};
        squares += (c.value - mean) * (c.value - mean);
    }
    // Rows of the range beyond the store read as 0.
    const double missing = count - double(cells.size());
    squares += missing * mean * mean;
    // Example: rows 0..3 with only rows 0 and 1 in the store, holding 2 and 4, give mean 1.5 and
    // squares 0.25 + 6.25 = 6.5. Adding 2 × 2.25 for the missing rows gives 11, and sqrt(11 / 4) ≈
    // 1.66.
    return {true, std::sqrt(squares / count), {}};
}

void GridCalc::tellWalk(const ColumnValues& v) const
{
    // Row notices go out only for included rows, numbered first + i. Start carries the `from`
    // asked for, which may lie below first.
    const auto& walked = m_settings.walked;
    if (!walked)
        return;
    walked(GridCalcSettings::Walk::Start, v.from);
    for (std::size_t i = 0; i < v.cells.size(); ++i)
        if (v.cells[i].included)
            walked(GridCalcSettings::Walk::Row, v.first + int(i));
    walked(GridCalcSettings::Walk::Done, -1);
}

double GridCalc::ColumnSum(int ACol, int FromRow, int ToRow) const
{
    const ColumnValues v = readColumn(ACol, FromRow, ToRow);
    tellWalk(v);
    return v.sum();
}

double GridCalc::ColumnAvg(int ACol, int FromRow, int ToRow) const
{
    // The range is resolved here so that an empty one returns 0 before any reading; columnRange
    // takes the resolved bounds unchanged. Unlike the other folds, this one sends no walk notices.
    const Range range = columnRange(FromRow, ToRow);
    if (range.to < range.from)
        return 0.0;
    return readColumn(ACol, range.from, range.to).avg();
}

GridNumber GridCalc::extreme(const QString& startText, int first, int last, bool wantMax,
                             const std::function<const QString*(int i)>& included) const
{
    GridNumber result = read(startText);
    if (!result.ok)
        return result;
    // Indexes below 0 are never read. The start text is the first candidate, so when index first
    // is the start cell it only meets its own value again.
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

GridNumber GridCalc::ColumnMin(int ACol, int FromRow, int ToRow) const
{
    const ColumnValues v = readColumn(ACol, FromRow, ToRow);
    tellWalk(v);
    return v.extreme(false);
}

GridNumber GridCalc::ColumnMax(int ACol, int FromRow, int ToRow) const
{
    const ColumnValues v = readColumn(ACol, FromRow, ToRow);
    tellWalk(v);
    return v.extreme(true);
}

GridNumber GridCalc::ColumnStdDev(int ACol, int FromRow, int ToRow) const
{
    const ColumnValues v = readColumn(ACol, FromRow, ToRow);
    tellWalk(v);
    return v.stdDev();
}

double GridCalc::ColumnDistinct(int ACol, int FromRow, int ToRow) const
{
    // Every row of the store part of the range is announced and keyed, headers, merged non-base
    // cells and non-numbers included. Rows past the store are not counted at all. "A", "a", "" and
    // "b" give 3.
    const Rows rows = columnRows(FromRow, ToRow);
    const auto& walked = m_settings.walked;
    if (walked)
        walked(GridCalcSettings::Walk::Start, rows.from);
    QSet<QString> seen;
    for (int r = rows.first; r <= rows.last; ++r) {
        if (walked)
            walked(GridCalcSettings::Walk::Row, r);
        seen.insert(distinctKey(ACol, r, rows.real));
    }
    if (walked)
        walked(GridCalcSettings::Walk::Done, -1);
    return double(seen.size());
}

double GridCalc::ColumnCustomCalc(
    int ACol, int FromRow, int ToRow,
    const std::function<void(int ACol, int FromRow, int ToRow, double& Res)>& handler) const
{
    double res = 0.0;
    // FromRow and ToRow reach the handler as given, with -1 unresolved.
    if (handler)
        handler(ACol, FromRow, ToRow, res);
    return res;
}

double GridCalc::RowSum(int ARow, int fromCol, int toCol) const
{
    // Columns are clipped to the store's total count and read at display row ARow. Merged non-base
    // cells are skipped so that a merged area counts once, and non-numbers add nothing.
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
    // The divisor covers every column asked for, clipped or not: columns 0..9 on a five-column
    // store divide by 10.
    return RowSum(ARow, fromCol, toCol) / (double(toCol) - double(fromCol) + 1.0);
}

GridNumber GridCalc::rowExtreme(int ARow, int fromCol, int toCol, bool wantMax) const
{
    // The lambda reuses this one string and returns its address; extreme reads it before the next
    // call overwrites it.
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
