#pragma once
// What a click on a sortable header cell does to the sort order, without a widget: the grid
// asks, then runs the sort the answer names.

#include "grid/core/GridSort.h"

#include <vector>

namespace zfw {

struct GridSortClickOrder {
    int column = -1;  // real column of a single-column sort; -1: none
    bool descending = false;
    std::vector<GridSortKey> keys;  // the multi-column sort's columns
};

struct GridSortClickRules {
    bool indexed = false;         // clicks edit the key list
    bool undoSort = false;        // the click that would return to the first direction unsorts
    bool initDescending = false;  // the direction of the first click on a column
};

enum class GridSortClickAction { Sort, SortIndexed, UnSort };

// Changes order for a click on real column `column`; addKey: the key that adds a column to
// the list (or turns its direction) was held.
GridSortClickAction ApplySortClick(GridSortClickOrder& order, const GridSortClickRules& rules,
                                   int column, bool addKey);

}  // namespace zfw
