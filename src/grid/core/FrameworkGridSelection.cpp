/*
 * Keeps the grid cursor as an anchor and a current cell, and works out where a navigation key
 * moves it. selection orders the two corners into a rectangle, and setSelection stores one back.
 * frameworkGridKeyMove first clamps the starting cell into the scrollable cells. It then returns a
 * target cell, any new scroll position, and whether the anchor follows; it changes nothing itself.
 */
#include "grid/core/FrameworkGridSelection.h"

#include <algorithm>

namespace zfw {

TGridRect FrameworkGridCursor::selection(const FrameworkGridGeometry& g, TGridOptions options) const
{
    // The corners may lie either way round. For example, anchor (5,2) and current (3,4) give Left
    // 3, Top 2, Right 5, Bottom 4.
    TGridRect r{std::min(anchor.X, current.X), std::min(anchor.Y, current.Y),
                std::max(anchor.X, current.X), std::max(anchor.Y, current.Y)};
    // With row select, the rectangle spans every scrollable column, whatever the cursor's column.
    if (options.testFlag(goRowSelect)) {
        r.Left = g.FixedCols();
        r.Right = g.ColCount() - 1;
    }
    return r;
}

void FrameworkGridCursor::setSelection(const TGridRect& r)
{
    anchor = {r.Left, r.Top};
    current = {r.Right, r.Bottom};
}

FrameworkGridKeyMove frameworkGridKeyMove(const FrameworkGridGeometry& g, TGridCoord current,
                                          int key, TShiftState shift, TGridOptions options)
{
    FrameworkGridKeyMove m;
    const int firstCol = g.FixedCols();
    const int firstRow = g.FixedRows();
    const int lastCol = g.ColCount() - 1;
    const int lastRow = g.RowCount() - 1;
    // Returns before handled is set.
    if (lastCol < firstCol || lastRow < firstRow)
        return m;  // no scrollable cell to move to

    // The cursor may lie in a fixed cell or past a shrunk count, so moves start from the nearest
    // scrollable cell.
    const TGridCoord from{std::clamp(current.X, firstCol, lastCol),
                          std::clamp(current.Y, firstRow, lastRow)};
    const bool ctrl = shift.testFlag(ssCtrl);
    // Shift keeps the anchor, and so extends the range, only when range selection is on.
    m.moveAnchor = !(shift.testFlag(ssShift) && options.testFlag(goRangeSelect));
    m.target = from;
    auto row = [&](int r) { m.target.Y = std::clamp(r, firstRow, lastRow); };
    auto col = [&](int c) { m.target.X = std::clamp(c, firstCol, lastCol); };

    switch (key) {
    case VK_UP: row(from.Y - 1); break;
    case VK_DOWN: row(from.Y + 1); break;
    case VK_LEFT:
    case VK_RIGHT: {
        if (ctrl)
            return m;
        const int step = key == VK_LEFT ? -1 : 1;
        if (options.testFlag(goRowSelect)) {
            // A selected row already spans every column, so Left/Right scrolls by one column (kept
            // within firstCol..maxLeftCol) instead of moving.
            m.scrollOnly = true;
            m.leftCol = std::clamp(g.LeftCol() + step, firstCol, g.maxLeftCol());
        } else {
            col(from.X + step);
        }
        break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        // The page is at least 1 when no row is fully visible. Example: with TopRow 1 and 10 rows
        // visible, PageDown from row 3 targets row 13 and sets topRow to min(11, maxTopRow).
        const int page = std::max(1, g.VisibleRowCount());
        if (ctrl) {
            // Ctrl+PageUp/PageDown goes to the first or last fully visible row without scrolling.
            row(key == VK_PRIOR ? g.TopRow() : g.TopRow() + page - 1);
            break;
        }
        if (key == VK_NEXT) {
            row(from.Y + page);
            m.topRow = std::min(g.TopRow() + page, g.maxTopRow());
        } else {
            row(from.Y - page);
            m.topRow = std::max(g.TopRow() - page, firstRow);
        }
        break;
    }
    case VK_HOME:
        if (ctrl)
            row(firstRow);
        col(firstCol);
        break;
    case VK_END:
        if (ctrl)
            row(lastRow);
        col(lastCol);
        break;
    case VK_TAB: {
        if (!options.testFlag(goTabs) || shift.testFlag(ssAlt) || ctrl)
            return m;
        // Tab always moves the anchor; Shift here means going backwards, not extending.
        m.moveAnchor = true;
        TGridCoord t = from;
        // At the first column, the move wraps to the last column of the row above. At the very
        // first cell, it stays put but still counts as handled.
        if (shift.testFlag(ssShift)) {
            if (t.X > firstCol) {
                --t.X;
            } else if (t.Y > firstRow) {
                t.X = lastCol;
                --t.Y;
            }
        } else {
            if (t.X < lastCol) {
                ++t.X;
            } else if (t.Y < lastRow) {
                t.X = firstCol;
                ++t.Y;
            }
        }
        m.target = t;
        break;
    }
    default: return m;
    }
    m.handled = true;
    return m;
}

}  // namespace zfw
