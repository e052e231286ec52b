#include "grid/input/DropMarker.h"

namespace zfw {

DropMarker rowDropMarker(const TRect& cell, bool append)
{
    DropMarker m;
    m.kind = DropMarker::Kind::Row;
    // Appending drops below the last row: the mark sits on the row that is not there yet.
    m.at = QPoint(cell.Left - 10, append ? cell.Bottom : cell.Top);
    return m;
}

DropMarker columnDropMarker(const TRect& cell)
{
    DropMarker m;
    m.kind = DropMarker::Kind::Column;
    m.at = QPoint(cell.Left, cell.Top);
    m.bottom = cell.Bottom;
    return m;
}

}  // namespace zfw
