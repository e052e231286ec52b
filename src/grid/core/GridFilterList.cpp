#include "grid/core/GridFilterList.h"

#include <algorithm>

namespace zfw {

bool IsFilterGlyphHit(const QRect& cell, const QPoint& at)
{
    // QRect's right() is the last pixel inside; the edge the glyph is measured from lies after.
    const int edge = cell.left() + cell.width();
    return cell.contains(at) && at.y() < cell.top() + 19 && at.x() >= edge - 16
           && at.x() <= edge - 3;
}

QRect FilterListRect(const QRect& cell, const QSize& size, bool columnWidth, const QRect& bounds)
{
    QRect r(cell.left() + cell.width() - 16, cell.top() + 16, std::max(1, size.width()),
            std::max(1, size.height()));
    if (columnWidth) {
        r.moveLeft(cell.left());
        r.setWidth(std::max(1, cell.width()));
    }
    if (bounds.isValid()) {
        if (r.right() > bounds.right())
            r.moveRight(bounds.right());
        if (r.bottom() > bounds.bottom())
            r.moveBottom(bounds.bottom());
        if (r.left() < bounds.left())
            r.moveLeft(bounds.left());
        if (r.top() < bounds.top())
            r.moveTop(bounds.top());
    }
    return r;
}

}  // namespace zfw
