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

// Where index `index` stands after the one at `from` moved to `to`: the moved one lands on
// `to` and those it passed close up behind it, the one at `to` included.
int FollowMovedIndex(int index, int from, int to);
// The sort column and the columns of the key list (real indexes) after the column at `from`
// moved to `to`; with indexed off the key list stays as it is.
void FollowColumnMove(GridSortClickOrder& order, bool indexed, int from, int to);

}  // namespace zfw
