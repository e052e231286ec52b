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
        order.column = column;
        order.descending = std::find_if(keys.begin(), keys.end(), [&](const GridSortKey& k) {
                               return k.column == column;
                           })->descending;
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

}  // namespace zfw
