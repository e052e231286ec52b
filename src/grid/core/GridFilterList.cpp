#include "grid/core/GridFilterList.h"

#include <algorithm>

namespace zfw {

bool IsFilterGlyphHit(const QRect& cell, const QPoint& at, bool rightToLeft)
{
    if (!cell.contains(at) || at.y() >= cell.top() + 19)
        return false;
    // QRect's right() is the last pixel inside; the edge the glyph is measured from lies after.
    // Right to left the glyph is the mirror image: pixel x there is pixel
    // left + right - x of the left-to-right cell.
    const int edge = cell.left() + cell.width();
    const int x = rightToLeft ? cell.left() + edge - 1 - at.x() : at.x();
    // Strictly between 16 and 3 pixels from the edge: the outermost pixels of the funnel and
    // the last ones before the column's sizing border are not the button.
    return x > edge - 16 && x < edge - 3;
}

QRect FilterListRect(const QRect& cell, const QSize& size, bool columnWidth, const QRect& bounds,
                     bool rightToLeft, const QRect& grid)
{
    QRect r(0, cell.top() + 16, std::max(1, size.width()), std::max(1, size.height()));
    if (columnWidth) {
        r.moveLeft(cell.left());
        r.setWidth(std::max(1, cell.width()));
    } else if (rightToLeft) {
        r.moveRight(cell.left() + 16 - 1);
    } else {
        r.moveLeft(cell.left() + cell.width() - 16);
    }
    // A list running past the grid's far edge lines up with its column's far edge instead,
    // though never starting before the grid's near edge.
    if (grid.isValid()) {
        const int gridEnd = grid.left() + grid.width();
        if (rightToLeft) {
            if (r.left() < grid.left())
                r.moveLeft(std::min(cell.left(), gridEnd - r.width()));
        } else if (r.left() + r.width() > gridEnd) {
            r.moveLeft(std::max(grid.left(), cell.left() + cell.width() - r.width()));
        }
    }
    if (bounds.isValid()) {
        if (r.bottom() > bounds.bottom())
            r.moveBottom(bounds.bottom());
        if (r.top() < bounds.top())
            r.moveTop(bounds.top());
        // The edge the list hangs from wins when the list is wider than the bounds.
        if (rightToLeft) {
            if (r.left() < bounds.left())
                r.moveLeft(bounds.left());
            if (r.right() > bounds.right())
                r.moveRight(bounds.right());
        } else {
            if (r.right() > bounds.right())
                r.moveRight(bounds.right());
            if (r.left() < bounds.left())
                r.moveLeft(bounds.left());
        }
    }
    return r;
}

}  // namespace zfw
