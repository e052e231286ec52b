#include "grid/core/GridSortClick.h"

#include <algorithm>

namespace zfw {

GridSortClickAction ApplySortClick(GridSortClickOrder& order, const GridSortClickRules& rules,
                                   int column, bool addKey)
{
    if (rules.indexed) {
        auto& keys = order.keys;
        const auto at = std::find_if(keys.begin(), keys.end(),
                                     [&](const GridSortKey& k) { return k.column == column; });
        if (addKey) {
            if (at != keys.end())
                at->descending = !at->descending;
            else
                keys.push_back({column, rules.initDescending});
        } else if (keys.size() == 1 && at != keys.end()) {
            at->descending = !at->descending;
        } else {
            keys.assign(1, GridSortKey{column, rules.initDescending});
        }
        // The sort column is the first key, the one the rows are sorted by first (it was the
        // column clicked last, which names a lesser key once a second one is added).
        order.column = keys.front().column;
        order.descending = keys.front().descending;
        return GridSortClickAction::SortIndexed;
    }
    if (order.column != column) {
        order.column = column;
        order.descending = rules.initDescending;
        return GridSortClickAction::Sort;
    }
    const bool next = !order.descending;
    if (rules.undoSort && next == rules.initDescending) {
        order.column = -1;
        order.descending = rules.initDescending;
        return GridSortClickAction::UnSort;
    }
    order.descending = next;
    return GridSortClickAction::Sort;
}

int FollowMovedIndex(int index, int from, int to)
{
    if (index == from)
        return to;
    if (from < to && index > from && index <= to)
        return index - 1;
    if (to < from && index >= to && index < from)
        return index + 1;
    return index;
}

void FollowColumnMove(GridSortClickOrder& order, bool indexed, int from, int to)
{
    if (from == to)
        return;
    // The column at `to` of a move to the right is counted as passed: keeping its number, as
    // this used to, put the sort column (its glyph and the next click's direction) on the
    // column that had just moved there.
    if (order.column >= 0)
        order.column = FollowMovedIndex(order.column, from, to);
    if (indexed) {
        for (GridSortKey& k : order.keys)
            k.column = FollowMovedIndex(k.column, from, to);
    }
}

}  // namespace zfw
