#pragma once
// The arrows marking where a drag over the grid would drop, placed from the cell rectangles
// the grid gives (viewport pixels), so that the rule is checked as data. They are drawn inside
// the grid: a separate arrow window cannot be placed on every window system.

#include "common/Rect.h"

#include <QPoint>

namespace zfw {

struct DropMarker {
    enum class Kind { None, Row, Column };
    Kind kind = Kind::None;
    // Row: the left end of the arrow, 10 pixels left of the cell's top-left corner; it points
    // right, at the cell. Column: the cell's left edge at its top, with a down arrow above.
    QPoint at;
    // Column: where the up arrow below the cell starts.
    int bottom = 0;
    bool operator==(const DropMarker&) const = default;
};

// The arrow of a drop of rows or cells at the cell; appending marks the row after it.
DropMarker rowDropMarker(const TRect& cell, bool append);
// The down and up arrows of a column drop at the cell.
DropMarker columnDropMarker(const TRect& cell);

}  // namespace zfw
