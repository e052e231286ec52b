#include "grid/core/GridFind.h"

#include "grid/core/ExtUtil.h"
#include "grid/core/FilterMatch.h"
#include "markup/EsgHTMLE.h"

#include <QStringView>

#include <algorithm>
#include <memory>

namespace zfw {

namespace {

// Only ASCII characters: there a case-blind compare and upper-casing both texts agree.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

// The search text read once for a whole walk.
class GridFinder::Matcher {
public:
    Matcher(const QString& text, TFindParams params, const QLocale& locale)
        : m_params(params), m_emptyOnly(text == QStringLiteral("\"\"")), m_locale(locale)
    {
        const bool matchCase = params & fnMatchCase;
        m_text = text;
        if (!matchCase) {
            m_upper = locale.toUpper(text);
            // Locales whose "i" upper-cases to a dotted capital break the ASCII shortcut.
            const QLocale::Language lang = locale.language();
            m_asciiFast = isAscii(text) && lang != QLocale::Turkish && lang != QLocale::Azerbaijani;
        }
        if (params & fnMatchRegular)
            m_condition = std::make_unique<CompiledFilterCondition>(matchCase ? text : m_upper,
                                                                    matchCase, locale);
    }
    // value: the cell's text as read (not upper-cased).
    bool matches(const QString& value) const
    {
        if (m_emptyOnly)
            return value.isEmpty();
        if (m_condition)
            return m_condition->matches(value);
        if (m_params & fnMatchCase)
            return test(value, m_text, Qt::CaseSensitive);
        // Without fnMatchCase both texts are upper-cased by the locale's rules, so "STRASSE"
        // finds "straße"; a case-blind compare in place missed such texts. ASCII texts are
        // compared in place, which gives the same answer without a copy of every cell.
        if (m_asciiFast && isAscii(value))
            return test(value, m_text, Qt::CaseInsensitive);
        return test(m_locale.toUpper(value), m_upper, Qt::CaseSensitive);
    }

private:
    bool test(const QString& value, const QString& text, Qt::CaseSensitivity cs) const
    {
        if (m_params & fnMatchFull)
            return value.compare(text, cs) == 0;
        if (m_params & fnMatchStart)
            return value.startsWith(text, cs);
        return value.contains(text, cs);
    }

    TFindParams m_params;
    bool m_emptyOnly;
    QLocale m_locale;
    QString m_text;
    QString m_upper;
    bool m_asciiFast = false;
    std::unique_ptr<CompiledFilterCondition> m_condition;
};

GridFinder::GridFinder(GridOps& ops, const GridDataHost& host, const GridShape& shape,
                       const GridLocaleSettings& locale, GridFindState& state)
    : m_ops(ops), m_host(host), m_shape(shape), m_locale(locale), m_state(state)
{
}

QString GridFinder::cellText(int col, int row, TFindParams params) const
{
    const CellStore& store = m_ops.store();
    const int aCol = (params & fnIncludeHiddenColumns) ? col : store.RealColIndex(col);
    QString text;
    if (wide) {
        const int dRow = (params & fnIncludeHiddenRows) ? store.DisplRowIndex(row) : row;
        if ((params & fnIncludeHiddenRows) && store.IsHiddenRow(row)) {
            const std::vector<QString> texts = store.hiddenRowTexts(row);
            text = aCol < int(texts.size()) ? texts[std::size_t(aCol)] : QString();
        } else {
            text = store.GetCellEx(aCol, dRow);
        }
        return UnpackWideText(text);
    }
    if ((params & fnIncludeHiddenRows) && store.IsHiddenRow(row)) {
        const std::vector<QString> texts = store.hiddenRowTexts(row);
        text = aCol < int(texts.size()) ? texts[std::size_t(aCol)] : QString();
        if (store.OnGetDisplText)
            store.OnGetDisplText(aCol, row, text);
    } else {
        const int dRow = (params & fnIncludeHiddenRows) ? store.DisplRowIndex(row) : row;
        text = m_host.displayText(store, aCol, dRow);
    }
    if (params & fnIgnoreHTMLTags)
        text = HtmlToPlainText(text);
    return text;
}

bool GridFinder::cellMatches(int col, int row, const QString& text, TFindParams params) const
{
    return Matcher(text, params, m_locale.locale).matches(cellText(col, row, params));
}

QPoint GridFinder::find(QPoint start, const QString& text, TFindParams params,
                        const GridFindPlace& place)
{
    m_state.params = params;
    m_state.text = text;
    const CellStore& store = m_ops.store();
    const QPoint none(-1, -1);
    if (store.ColCount() == 0 || store.ColCount() <= store.FixedCols()
        || store.TotalRowCount() <= store.FixedRows())
        return none;

    int left = 0, top = 0, right = store.ColCount() - 1, bottom = store.RowCount() - 1;
    if (!(params & fnIncludeFixed)) {
        left = store.FixedCols();
        top = store.FixedRows();
        right = store.ColCount() - std::max(0, m_shape.fixedRightCols) - 1;
        bottom = store.RowCount() - std::max(0, m_shape.fixedFooters) - 1;
    }
    if (params & fnSelectedCells) {
        left = std::max(0, std::min(place.selection.Left, place.selection.Right));
        right = std::max(place.selection.Left, place.selection.Right);
        top = std::max(0, std::min(place.selection.Top, place.selection.Bottom));
        bottom = std::max(place.selection.Top, place.selection.Bottom);
    }
    if (params & fnIncludeHiddenColumns)
        right += store.NumHiddenColumns();
    if (params & fnIncludeHiddenRows)
        bottom += store.NumHiddenRows();
    // The current cell is a display cell, while a walk over hidden rows (columns) counts real
    // ones: the display index taken as it was searched whichever row (column) had that number
    // among all of them, and missed the current one as soon as one above (left of) it was hidden.
    if (params & fnFindInCurrentRow)
        top = bottom = (params & fnIncludeHiddenRows) ? store.RealRowIndex(place.row) : place.row;
    else if (params & fnFindInPresetRow)
        top = bottom = place.presetRow;
    if (params & fnFindInCurrentCol)
        left = right = (params & fnIncludeHiddenColumns) ? store.RealColIndex(place.col)
                                                         : place.col;
    else if (params & fnFindInPresetCol)
        left = right = place.presetCol;
    // Never outside the cells there are, whatever the selection or presets say.
    right = std::min(right, (params & fnIncludeHiddenColumns) ? store.TotalColCount() - 1
                                                              : store.ColCount() - 1);
    bottom = std::min(bottom, (params & fnIncludeHiddenRows) ? store.TotalRowCount() - 1
                                                             : store.RowCount() - 1);
    left = std::max(0, left);
    top = std::max(0, top);
    if (right < left || bottom < top)
        return none;

    const bool byRow = params & fnDirectionLeftRight;
    const bool backward = params & fnBackward;
    const qint64 w = right - left + 1;
    const qint64 h = bottom - top + 1;
    const qint64 n = w * h;
    auto indexOf = [&](int c, int r) -> qint64 {
        return byRow ? (r - top) * w + (c - left) : (c - left) * h + (r - top);
    };
    qint64 i = backward ? n : -1;
    if (start != none && start.x() >= left && start.x() <= right && start.y() >= top
        && start.y() <= bottom)
        i = indexOf(start.x(), start.y());
    const Matcher matcher(text, params, m_locale.locale);
    for (i += backward ? -1 : 1; i >= 0 && i < n; i += backward ? -1 : 1) {
        const int c = int(left + (byRow ? i % w : i / h));
        const int r = int(top + (byRow ? i / w : i % h));
        if (byRow) {
            const int aCol = (params & fnIncludeHiddenColumns) ? c : store.RealColIndex(c);
            if (store.IsIgnoredColumn(aCol))
                continue;
        }
        if (onCell)
            onCell(r);
        if (matcher.matches(cellText(c, r, params))) {
            m_state.cell = QPoint(c, r);
            return m_state.cell;
        }
    }
    return none;
}

QPoint GridFinder::findFirst(const QString& text, TFindParams params, const GridFindPlace& place)
{
    m_state.cell = find(QPoint(-1, -1), text, params, place);
    return m_state.cell;
}

QPoint GridFinder::findNext(const GridFindPlace& place)
{
    const QString text = m_state.text;
    m_state.cell = find(m_state.cell, text, m_state.params, place);
    return m_state.cell;
}

int GridFinder::replace(const QString& from, const QString& to, TFindParams params,
                        const GridFindPlace& place)
{
    const CellStore& store = m_ops.store();
    // Replacement never moves the walk back: each find starts after the cell just rewritten.
    const TFindParams walk = params & ~TFindParams(fnAutoGoto);
    // Only the exact case when the search asked for it; the old rewrite ignored case always
    // and changed texts the user had excluded.
    const Qt::CaseSensitivity cs = (params & fnMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    QPoint lastChanged(-1, -1);
    QPoint at = find(QPoint(-1, -1), from, walk, place);
    for (; at != QPoint(-1, -1); at = find(at, from, walk, place)) {
        const int aCol = (params & fnIncludeHiddenColumns) ? at.x() : store.RealColIndex(at.x());
        const QString before = cellText(at.x(), at.y(), walk & ~TFindParams(fnIgnoreHTMLTags));
        QString text = before;
        if (!from.isEmpty())
            text.replace(from, to, cs);
        // A cell the walk matched without a change (an empty search text, a filter expression
        // that is not in the text, a text replaced by itself) is neither written, marked
        // modified nor counted: counted, a replace that changed nothing reported every cell.
        if (text == before)
            continue;
        if ((params & fnIncludeHiddenRows) && store.IsHiddenRow(at.y()))
            m_ops.setHiddenRowText(at.y(), aCol, text);
        else {
            const int row = (params & fnIncludeHiddenRows) ? store.DisplRowIndex(at.y()) : at.y();
            m_ops.setText(aCol, row, text);
            if (onReplaced)
                onReplaced(row);
        }
        ++count;
        lastChanged = at;
    }
    if (count > 0)
        m_state.cell = lastChanged;
    return count;
}

int GridFinder::search(const QString& text, int column) const
{
    const CellStore& store = m_ops.store();
    if (store.RowCount() < 2 || column < 0 || column >= store.TotalColCount())
        return -1;
    for (int r = store.FixedRows(); r < store.RowCount(); ++r) {
        const QString cell = StripHtmlTags(m_host.displayText(store, column, r)).left(text.size());
        if (m_locale.locale.toUpper(cell) == text)
            return r;
    }
    return -1;
}

}  // namespace zfw
