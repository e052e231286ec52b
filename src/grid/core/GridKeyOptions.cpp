/*
 * Implements the widget-free key rules. cursorWrapTarget uses the normal-cell bounds to decide
 * where an arrow press at an edge goes. IncrementalSearchText keeps the typed text together with
 * the time of the last key, so type and expire both rely on m_lastMs. typeAheadRow then scans one
 * real column for the text that type returns, already upper-cased.
 */
#include "grid/core/GridKeyOptions.h"

#include "markup/EsgHTMLE.h"

#include <algorithm>

namespace zfw {

std::optional<TGridCoord> cursorWrapTarget(TCursorAdvance mode, int key, TGridCoord before,
                                           const GridNormalBounds& b)
{
    // If the bounds are empty (last before first), there is no edge to wrap to.
    if (mode == TCursorAdvance::caDefault || b.lastCol < b.firstCol || b.lastRow < b.firstRow)
        return std::nullopt;
    const bool snake = mode == TCursorAdvance::caSnake;
    TGridCoord to = before;
    switch (key) {
    case VK_LEFT:
        if (before.X > b.firstCol)
            return std::nullopt;
        to.X = b.lastCol;
        // With caSnake, Left from (firstCol, 5) lands on (lastCol, 4). From the first row, it
        // stays on that row.
        if (snake && to.Y > b.firstRow)
            --to.Y;
        break;
    case VK_RIGHT:
        if (before.X < b.lastCol)
            return std::nullopt;
        to.X = b.firstCol;
        if (snake && to.Y < b.lastRow)
            ++to.Y;
        break;
    case VK_UP:
        if (before.Y > b.firstRow)
            return std::nullopt;
        to.Y = b.lastRow;
        if (snake && to.X > b.firstCol)
            --to.X;
        break;
    case VK_DOWN:
        if (before.Y < b.lastRow)
            return std::nullopt;
        to.Y = b.firstRow;
        if (snake && to.X < b.lastCol)
            ++to.X;
        break;
    default: return std::nullopt;
    }
    return to;
}

QString IncrementalSearchText::type(char16_t ch, bool incremental, qint64 nowMs)
{
    // A pause of kResetMs or more drops the old text before this character is added. For example,
    // a key at 1000 followed by one at 3000 starts a new text.
    if (nowMs - m_lastMs >= kResetMs)
        m_text.clear();
    m_lastMs = nowMs;
    if (!incremental)
        m_text = QString(QChar(ch));
    else if (ch == 8)
        m_text.chop(1);
    else
        m_text.append(QChar(ch));
    return m_text.toUpper();
}

bool IncrementalSearchText::expire(qint64 nowMs)
{
    if (m_text.isEmpty() || nowMs - m_lastMs < kResetMs)
        return false;
    m_text.clear();
    return true;
}

int typeAheadRow(const CellStore& store, int ACol, int firstRow, const QString& upper)
{
    if (upper.isEmpty() || store.RowCount() < 2 || ACol < 0 || ACol >= store.TotalColCount())
        return -1;
    for (int r = std::max(0, firstRow); r < store.RowCount(); ++r) {
        QString text = store.GetCellEx(ACol, r);
        // Only texts containing '<' are stripped, so plain cells skip the mini-HTML parse.
        if (text.contains(QLatin1Char('<')))
            text = StripHtmlTags(text);
        // Compared in place: cutting and upper-casing a copy of every cell's start made the
        // search over a long column slow.
        if (text.startsWith(upper, Qt::CaseInsensitive))
            return r;
    }
    return -1;
}

}  // namespace zfw
