#pragma once
// The sort glyph of a header cell: a triangle outline (or the picture set for it) showing the
// direction of a single-column sort, or a filled triangle with the column's number in a
// multi-column sort.

#include "controls/Canvas.h"

#include <QImage>

#include <optional>

namespace zfw {

struct SortIndicatorInput {
    // The glyph's centre in client pixels, taken from the cell's rectangle where it is shown,
    // so in a right-to-left grid too (the cell is placed there already).
    int x = 0;
    int y = 0;
    bool descending = false;
    // Pictures for the two directions; both must be set to be used.
    QImage upGlyph;
    QImage downGlyph;
    // A multi-column sort: the column's place among the sort columns (0 first) and its
    // direction; nothing draws nothing in that mode.
    bool indexShow = false;
    std::optional<int> indexPosition;
    bool indexDescending = false;
    TColor indexColor = clYellow;
    QImage indexUpGlyph;
    QImage indexDownGlyph;
};

void DrawSortIndicator(ICanvas& canvas, const SortIndicatorInput& in);

}  // namespace zfw
