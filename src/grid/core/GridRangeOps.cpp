/*
 * Carries out edits over ranges of the grid (row removal, row and column swaps, fills, merging and
 * splitting by equal text, column joins, auto-numbering, cell search) and converts dates and times
 * to and from locale text. Reads go straight to the store that GridOps exposes, while every write
 * goes through GridOps, so the owner and the listeners hear it; row removal is handed to
 * GridNodes. GridShape gives the footer rows and right-hand fixed columns that bound the body
 * range, and the locale settings drive case folding and date and time text. Multi-cell writes go
 * out as one setTexts call, so a fill is refused as a whole when any of its cells lies outside the
 * grid.
 */
#include "grid/core/GridRangeOps.h"

#include "grid/core/ExtGridFormat.h"
#include "grid/core/ExtUtilDate.h"
#include "grid/core/FilterMatch.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridSort.h"

#include <QSet>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <random>

namespace zfw {

namespace {

// Trimming takes off leading and trailing characters of code 32 or below only: a
// non-breaking space is text here, while control characters go with the blanks.
QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    // When nothing was cut, the same QString is returned, with no new string built.
    return b == 0 && e == text.size() ? text : text.mid(b, e - b);
}

}  // namespace

GridRangeOps::GridRangeOps(GridOps& ops, GridDataHost& host, const GridShape& shape,
                           const GridLocaleSettings& locale)
    : m_ops(ops), m_host(host), m_shape(shape), m_locale(locale)
{
}

int GridRangeOps::lastRow() const
{
    // The last body row, above the footer rows; a negative footer count counts as 0. Example: 10
    // rows and 2 footers give row 7.
    return m_ops.store().RowCount() - 1 - std::max(0, m_shape.fixedFooters);
}

bool GridRangeOps::removeRowList(std::vector<int> rows, int* nodeCount)
{
    // A null nodeCount passes this local zero, so GridNodes always gets a count to work with.
    int none = 0;
    GridNodes nodes(m_ops, m_host, m_shape, nodeCount ? *nodeCount : none);
    return nodes.removeRowList(std::move(rows));
}

bool GridRangeOps::removeRows(int RowIndex, int RCount, int* nodeCount)
{
    const int n = m_ops.store().RowCount();
    if (RowIndex < 0 || RowIndex >= n || RCount <= 0)
        return false;
    // The count is cut at the grid's end. Example: 10 rows, RowIndex 8 and RCount 5 remove rows 8
    // and 9 only.
    RCount = std::min(RCount, n - RowIndex);
    std::vector<int> rows(static_cast<std::size_t>(RCount));
    for (int k = 0; k < RCount; ++k)
        rows[std::size_t(k)] = RowIndex + k;
    return removeRowList(rows, nodeCount);
}

int GridRangeOps::removeCheckedRows(int CheckBoxColumn, bool RemoveChecked, int* nodeCount)
{
    const CellStore& store = m_ops.store();
    std::vector<int> rows;
    // The walk runs to RowCount, so footer rows are tested too.
    for (int r = store.FixedRows(); r < store.RowCount(); ++r) {
        // Starts false, so a row the host leaves untouched counts as unchecked.
        bool checked = false;
        m_host.checkBox(store, CheckBoxColumn, r, checked);
        if (checked == RemoveChecked)
            rows.push_back(r);
    }
    removeRowList(rows, nodeCount);
    // The count of rows listed, whatever removeRowList answered.
    return int(rows.size());
}

int GridRangeOps::removeDuplicates(int DCol, bool DoCase, int* nodeCount)
{
    const std::vector<int> rows = duplicateRows(DCol, DoCase);
    removeRowList(rows, nodeCount);
    return int(rows.size());
}

std::vector<int> GridRangeOps::duplicateRows(int DCol, bool DoCase) const
{
    const CellStore& store = m_ops.store();
    const int aCol = store.RealColIndex(DCol);
    QSet<QString> seen;
    std::vector<int> rows;
    // The first row holding a text is kept and only later rows with the same key are listed, in
    // ascending order. Example without DoCase: texts "a", "A", "a" in rows 1 to 3 list rows 2 and
    // 3.
    for (int r = store.FixedRows(); r <= lastRow(); ++r) {
        // The merged-cell text (merge redirect) is compared, so every row under a merged area sees
        // its base cell's text.
        const QString text = store.GetCellEx(aCol, r);
        // DoCase compares as written; the old lookup ignored case always and removed rows
        // that differed in case only.
        const QString key = DoCase ? text : m_locale.locale.toUpper(text);
        if (seen.contains(key))
            rows.push_back(r);
        else
            seen.insert(key);
    }
    return rows;
}

bool GridRangeOps::swapRows(int ARow1, int ARow2)
{
    const int n = m_ops.store().RowCount();
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= n || ARow2 >= n)
        return false;
    const int lo = std::min(ARow1, ARow2);
    const int hi = std::max(ARow1, ARow2);
    std::vector<int> order;
    for (int r = lo; r <= hi; ++r)
        order.push_back(r);
    // An identity order with its two ends exchanged. Example: rows 2 and 5 give order {5,3,4,2},
    // so the rows between keep their places in one MoveRows notice.
    std::swap(order.front(), order.back());
    return m_ops.permuteRows(lo, order);
}

bool GridRangeOps::swapColumns(int DCol1, int DCol2)
{
    const int n = m_ops.store().ColCount();
    if (DCol1 == DCol2 || DCol1 < 0 || DCol2 < 0 || DCol1 >= n || DCol2 >= n)
        return false;
    // One exchange of the two real columns: two moves carried a hidden column between them
    // one place over.
    return m_ops.swapCols(DCol1, DCol2);
}

void GridRangeOps::colorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    // Rows are bounded by the row count and columns by TotalColCount (real columns). Each cell is
    // a separate changeProperties call, so each one sends its own notice.
    for (int r = std::max(0, ARow1); r <= ARow2 && r < m_ops.store().RowCount(); ++r)
        for (int c = std::max(0, ACol1); c <= ACol2 && c < m_ops.store().TotalColCount(); ++c)
            m_ops.changeProperties(c, r, [AColor](TCellProperties& p) { p.BrushColor = AColor; });
}

void GridRangeOps::trimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    const CellStore& store = m_ops.store();
    for (int r = std::max(0, ARow1); r <= ARow2 && r < store.RowCount(); ++r) {
        for (int c = std::max(0, ACol1); c <= ACol2 && c < store.TotalColCount(); ++c) {
            // The raw slot, with no merge redirect, so the hidden slots under a merged area are
            // trimmed as well.
            const QString text = store.GetGridCell(c, r);
            const QString trimmed = trimBlanks(text);
            // trimBlanks only cuts the ends, so a length that stayed the same means the text
            // stayed the same; untouched cells are not written.
            if (trimmed.size() != text.size())
                m_ops.setRawText(c, r, trimmed);
        }
    }
}

GridRangeOps::Range GridRangeOps::fillRange(bool DoFixed) const
{
    const CellStore& store = m_ops.store();
    // With DoFixed, the whole display grid, fixed columns, fixed rows, footers and right fixed
    // columns included.
    if (DoFixed)
        return {0, 0, store.ColCount() - 1, store.RowCount() - 1};
    return {store.FixedCols(), store.FixedRows(),
            store.ColCount() - std::max(0, m_shape.fixedRightCols) - 1, lastRow()};
}

void GridRangeOps::fill(bool DoFixed, const std::function<QString(int c, int r)>& text)
{
    const CellStore& store = m_ops.store();
    const Range range = fillRange(DoFixed);
    std::vector<CellText> texts;
    for (int r = std::max(0, range.top); r <= range.bottom; ++r)
        for (int c = std::max(0, range.left); c <= range.right; ++c)
            texts.push_back({store.RealColIndex(c), r, text(c, r)});
    if (!texts.empty())
        m_ops.setTexts(texts);
}

void GridRangeOps::textFill(bool DoFixed, const QString& Txt)
{
    fill(DoFixed, [&Txt](int, int) { return Txt; });
}

bool GridRangeOps::formatFill(bool DoFixed, const QString& Fmt)
{
    // The pattern splits before its second conversion: one integer pattern for the column,
    // one for the row. Patterns are stored settings, so they never reach a printf-style call.
    qsizetype second = -1;
    int conversions = 0;
    for (qsizetype i = 0; i < Fmt.size(); ++i) {
        if (Fmt.at(i) != u'%')
            continue;
        // "%%" is a literal percent sign and is not counted as a conversion.
        if (i + 1 < Fmt.size() && Fmt.at(i + 1) == u'%') {
            ++i;
            continue;
        }
        if (++conversions == 2)
            second = i;
    }
    if (conversions > 2)
        return false;
    // Example: "C%d R%d" finds its second conversion at index 5, giving a column part "C%d R" and
    // a row part "%d".
    const QString colPart = second < 0 ? Fmt : Fmt.left(second);
    const QString rowPart = second < 0 ? QString() : Fmt.mid(second);
    // Each part is tried once with 0 before anything is written, so a pattern FormatIntPattern
    // rejects leaves the grid untouched.
    if (!FormatIntPattern(colPart, 0) || (!rowPart.isEmpty() && !FormatIntPattern(rowPart, 0)))
        return false;
    fill(DoFixed, [&](int c, int r) {
        return FormatIntPattern(colPart, c).value_or(QString())
               + (rowPart.isEmpty() ? QString() : FormatIntPattern(rowPart, r).value_or(QString()));
    });
    return true;
}

void GridRangeOps::randomFill(bool DoFixed, int Rnd, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    // Values run from 0 to Rnd - 1; an Rnd of 1 or less gives 0 everywhere. The same seed gives
    // the same texts, drawn in row-major order.
    std::uniform_int_distribution<int> value(0, std::max(1, Rnd) - 1);
    fill(DoFixed, [&](int, int) { return QString::number(value(rng)); });
}

void GridRangeOps::linearFill(bool DoFixed)
{
    // Example: display column 3 of row 7 gets "3:7".
    fill(DoFixed, [](int c, int r) { return QStringLiteral("%1:%2").arg(c).arg(r); });
}

void GridRangeOps::mergeColumnCells(int ACol, bool MainMerge)
{
    const CellStore& store = m_ops.store();
    const int first = store.FixedRows();
    const int last = lastRow();
    int start = first;
    auto close = [&](int end) {
        // Only a run of two or more equal cells is merged.
        if (end - start >= 2)
            m_ops.merge(ACol, start, 1, end - start);
    };
    // Example: body rows 1 to 5 holding a, a, b, b, b close a run at row 3 with merge(ACol, 1, 1,
    // 2), and the final close merges rows 3 to 5 with a span of 3.
    for (int r = first + 1; r <= last; ++r) {
        // Without MainMerge, a run also breaks where RowSpanIdentical answers false for the two
        // rows.
        const bool same = store.GetCellEx(ACol, r) == store.GetCellEx(ACol, r - 1)
                          && (MainMerge || store.RowSpanIdentical(r, r - 1));
        if (!same) {
            close(r);
            start = r;
        }
    }
    // Closes the last run, which no change of text ended.
    if (last >= first)
        close(last + 1);
}

void GridRangeOps::mergeRowCells(int ARow, bool MainMerge)
{
    const CellStore& store = m_ops.store();
    const int first = store.FixedCols();
    const int last = store.ColCount() - std::max(0, m_shape.fixedRightCols) - 1;
    int start = first;
    auto close = [&](int end) {
        if (end - start >= 2)
            m_ops.merge(start, ARow, end - start, 1);
    };
    for (int c = first + 1; c <= last; ++c) {
        const bool same = store.GetCellEx(c, ARow) == store.GetCellEx(c - 1, ARow)
                          && (MainMerge || store.ColSpanIdentical(c, c - 1));
        if (!same) {
            close(c);
            start = c;
        }
    }
    if (last >= first)
        close(last + 1);
}

void GridRangeOps::splitColumnCells(int ACol)
{
    const CellStore& store = m_ops.store();
    // The footer rows keep their merges: a re-merge after sorting splits the columns first,
    // and the footers take no part in the sort.
    for (int r = 0; r < lastRow();) {
        if (store.IsYMergedCell(ACol, r) && store.IsBaseCell(ACol, r)) {
            // The span is read before the split clears it. The rows it covered are then skipped,
            // since they are no base cells.
            const int span = store.CellSpan(ACol, r).y();
            m_ops.split(ACol, r);
            r += std::max(0, span) + 1;
        } else {
            ++r;
        }
    }
}

void GridRangeOps::splitRowCells(int ARow)
{
    const CellStore& store = m_ops.store();
    // The fixed columns at the right keep their merges, as the footer rows do in the column
    // walk.
    for (int c = 0; c < store.TotalColCount() - std::max(0, m_shape.fixedRightCols) - 1;) {
        if (store.IsMergedCell(c, ARow) && store.IsBaseCell(c, ARow)) {
            const int span = store.CellSpan(c, ARow).x();
            m_ops.split(c, ARow);
            c += std::max(0, span) + 1;
        } else {
            ++c;
        }
    }
}

void GridRangeOps::splitAllCells()
{
    const CellStore& store = m_ops.store();
    // Every real row and column is checked, including fixed, footer and hidden-column cells.
    for (int r = 0; r < store.RowCount(); ++r)
        for (int c = 0; c < store.TotalColCount(); ++c)
            if (store.IsMergedCell(c, r) && store.IsBaseCell(c, r))
                m_ops.split(c, r);
}

void GridRangeOps::mergeCols(int DCol1, int DCol2, const QString& Separator)
{
    // The second column is deleted only after a successful join. Its display index is used as
    // given, even when it lies left of DCol1.
    if (joinCols(DCol1, DCol2, Separator))
        m_ops.deleteCols(DCol2, 1);
}

bool GridRangeOps::joinCols(int DCol1, int DCol2, const QString& Separator)
{
    const CellStore& store = m_ops.store();
    if (DCol1 == DCol2 || DCol1 < 0 || DCol2 < 0 || DCol1 >= store.ColCount()
        || DCol2 >= store.ColCount())
        return false;
    const int a1 = store.RealColIndex(DCol1);
    const int a2 = store.RealColIndex(DCol2);
    std::vector<CellText> texts;
    // The walk runs to RowCount, so footer rows are joined too.
    for (int r = store.FixedRows(); r < store.RowCount(); ++r)
        // Trimmed as TrimRect trims: the whitespace trim used before dropped a leading or
        // trailing non-breaking space of the texts and kept trailing control characters.
        texts.push_back(
            {a1, r, trimBlanks(store.GetCellEx(a1, r) + Separator + store.GetCellEx(a2, r))});
    if (!texts.empty())
        m_ops.setTexts(texts);
    // True even when there are no body rows to write.
    return true;
}

void GridRangeOps::autoNumberCol(int ACol, int start, int offset, bool descending)
{
    const CellStore& store = m_ops.store();
    // With no rows, lastRow() would name no row.
    if (store.RowCount() <= 0)
        return;
    const int last = lastRow();
    std::vector<CellText> texts;
    for (int a = store.FixedRows() + std::max(0, start); a <= last; ++a) {
        // Descending turns the order around. Example: FixedRows 1, last 4, start 0, offset 0: rows
        // 1 to 4 get 1 to 4 ascending, or 4 down to 1 descending.
        const int target = descending ? store.FixedRows() + (last - a) : a;
        texts.push_back({ACol, target, QString::number(a - store.FixedRows() + 1 + offset)});
    }
    if (!texts.empty())
        m_ops.setTexts(texts);
}

void GridRangeOps::autoNumberRow(int ARow, int start, int offset, bool descending)
{
    const CellStore& store = m_ops.store();
    if (store.ColCount() <= 0)
        return;
    const int last = store.ColCount() - std::max(0, m_shape.fixedRightCols) - 1;
    std::vector<CellText> texts;
    for (int a = store.FixedCols() + std::max(0, start); a <= last; ++a) {
        const int target = descending ? store.FixedCols() + (last - a) : a;
        // The number is placed by display column and written to that column's real index.
        texts.push_back({store.RealColIndex(target), ARow,
                         QString::number(a - store.FixedCols() + 1 + offset)});
    }
    if (!texts.empty())
        m_ops.setTexts(texts);
}

bool GridRangeOps::isCell(const QString& SubStr, int& ACol, int& ARow) const
{
    const CellStore& store = m_ops.store();
    for (int r = 0; r < store.RowCount(); ++r) {
        for (int c = 0; c < store.ColCount(); ++c) {
            // Only a whole raw-slot text equal to SubStr matches. The search goes row by row, the
            // first hit wins, and ACol and ARow are left unchanged when nothing matches.
            if (store.GetGridCell(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
        }
    }
    return false;
}

QString GridRangeOps::wholeYearShortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Example: "dd/MM/yy" becomes "dd/MM/yyyy"; a format that already has "yyyy" is kept as it is.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString GridRangeOps::dateText(double date, bool showNull, const GridLocaleSettings& locale)
{
    // Zero or a negative day count gives empty text unless showNull is set.
    if (date <= 0 && !showNull)
        return {};
    return locale.locale.toString(DecodeDayCount(date), wholeYearShortDateFormat(locale.locale));
}

QString GridRangeOps::timeText(double time, const GridLocaleSettings& locale)
{
    // Only the fraction of the day counts. Example: 1.75 gives 64800 seconds, which is 18:00:00.
    const double fraction = time - std::floor(time);
    // The clamp keeps a value that rounds up to midnight on 23:59:59 of the same day, rather than
    // 00:00:00.
    const int seconds = std::clamp(int(std::lround(fraction * 86400.0)), 0, 86399);
    // The long format without the time zone the Qt form appends.
    QString format = locale.locale.timeFormat(QLocale::LongFormat);
    // Every 't' is dropped; trimmed() then removes the blank it leaves at an end.
    format.remove(u't');
    return locale.locale.toString(QTime(0, 0).addSecs(seconds), format.trimmed());
}

std::optional<double> GridRangeOps::parseDate(const QString& text, const GridLocaleSettings& locale)
{
    double value = 0;
    // The numeric reader gets the first try, with the text trimmed.
    if (ParseFilterDate(text.trimmed(), locale.locale, value))
        return value;
    // A short form that names the month ("5 Mar 2024") is what dateText writes in such a
    // locale; the numeric reader refused it, so a date written could not be read back.
    const QDate date = locale.locale.toDate(text.trimmed(),
                                            wholeYearShortDateFormat(locale.locale));
    if (!date.isValid())
        return std::nullopt;
    return EncodeDayCount(date);
}

std::optional<double> GridRangeOps::parseTime(const QString& text, const GridLocaleSettings& locale)
{
    double value = 0;
    // The text is passed untrimmed, split by the locale's own time separator.
    if (!ParseTimeText(text, locale.timeSeparator, value))
        return std::nullopt;
    return value;
}

}  // namespace zfw
