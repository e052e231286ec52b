#pragma once
// Sorting the rows of the grid without a widget: by one column (ties resolved by the columns to
// its right, hidden ones included), by a list of columns each with its own direction, inside
// node groups, and back to the order before sorting. Each row's key is read and converted once
// per sort; an index array is sorted stably and the new order goes into the store in one step
// through GridOps, so the operation is whole or nothing.

#include "grid/core/GridDataHost.h"
#include "grid/core/GridOps.h"
#include "grid/core/GridSortRules.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zfw {

struct GridSortKey {
    int column = 0;  // real column
    bool descending = false;
    friend bool operator==(const GridSortKey&, const GridSortKey&) = default;
};

// The order the rows had before any sort: entry i is the index the row now at i had when the
// list was last reset. A sort resets it when its length is not the row count.
struct GridSortState {
    std::vector<int> xref;
    // One per column compared by a sort; never reset by the sorter.
    long long compares = 0;
    void reset(int rowCount);
};

// The texts a failing operation reports.
inline constexpr const char* kSortNoIndexes = "No indexes specified for indexed sort";
inline constexpr const char* kSortBadSpecifier = "Invalid sort settings specifier";
inline constexpr const char* kSortRowTooLarge =
    "Sort row should be smaller than number of fixed rows";

// "h<sep>m" or "h<sep>m<sep>s", "AM"/"PM" after it; the fraction of a day. False for anything
// else, hours past 23 and minutes or seconds past 59 included.
bool ParseTimeText(const QString& text, QChar sep, double& value);

// The sort index list's text: entries "u" or "d" and a real column, joined by ";".
QString SortKeysToString(const std::vector<GridSortKey>& keys);
// Entries that are no direction letter and a column in 0..65535 are left out.
std::vector<GridSortKey> SortKeysFromString(const QString& text);

// The stored sort settings: "u3" / "d3" for one column, "i;" and the index list.
struct GridSortOrder {
    bool indexed = false;
    int column = -1;  // -1: none read
    bool descending = false;
    std::vector<GridSortKey> keys;
};
QString SortOrderToString(const GridSortOrder& sortOrder);
struct GridSortOrderRead {
    bool empty = true;      // nothing to do
    QString error;          // kSortBadSpecifier for a one-character text
    GridSortOrder order;    // column -1 when the column part did not read whole
    bool noColumn = false;  // the column part read whole as a number below 0: no sort column
};
GridSortOrderRead ReadSortOrder(const QString& text);

// The rules are read in place for as long as the sorter lives.
class GridSorter {
public:
    GridSorter(GridOps& ops, const GridDataHost& host, const GridShape& shape,
               const GridLocaleSettings& locale, const GridSortRules& rules, GridSortState& state);

    // The normal rows (FixedRows up to the last before the footers) by one column. Nothing for
    // a column outside the grid. True when rows moved. With node rows among them the rows are
    // sorted inside their groups (sortGroups): moving a node row away from its rows would
    // break its span.
    bool sort(int column, bool descending);
    // The normal rows by the keys; an empty list is refused with kSortNoIndexes in *error.
    bool sortIndexed(const std::vector<GridSortKey>& keys, QString* error = nullptr);
    // The child rows of the expanded groups of the deepest node level (spans of 3 and more);
    // rows outside them keep their places.
    bool sortGroups(int column, bool descending);
    bool sortGroupsIndexed(const std::vector<GridSortKey>& keys, QString* error = nullptr);
    // Rows First..Last only (display rows inside the grid), no other handling.
    bool sortRange(int column, bool descending, int First, int Last);
    bool sortRangeIndexed(const std::vector<GridSortKey>& keys, int First, int Last);
    // Back to the order of the last reset of the state; nothing when the row count changed
    // since. With node rows every node keeps the rows of its span: it moves with them to its
    // node row's place, and a node holding hidden rows stays where it is.
    bool unsort();

    // -1, 0 or +1 as row 1 sorts before, with or after row 2 on one column in that direction
    // (blank placement and the style rules; no tie-break).
    int compareCells(int column, int ARow1, int ARow2, bool descending) const;

private:
    class Keys;
    struct UnsortItem;
    bool applyOrder(int First, const std::vector<int>& order);
    bool sortRangeBy(const std::vector<GridSortKey>& keys, bool chained, int First, int Last);
    int lastNormalRow() const;
    bool hasNodes() const;
    std::vector<std::pair<int, int>> groupRanges() const;
    // A node row anywhere: shown, fixed or hidden.
    bool hasAnyNode() const;
    bool unsortAroundNodes();
    // A node of span 0, or a node whose last rows are one's: what follows decides its end.
    bool endsOpen(const UnsortItem& item) const;
    std::vector<UnsortItem> unsortItems(int from, int to, const std::vector<bool>& covered) const;
    void unsortOrder(const std::vector<UnsortItem>& items, std::vector<int>& order) const;

    GridOps& m_ops;
    const GridDataHost& m_host;
    GridShape m_shape;
    GridLocaleSettings m_locale;
    const GridSortRules& m_rules;
    GridSortState& m_state;
    int m_sortColumn = 0;
};

// Bottom-up merge sort of an index array: stable, and never outside the array even when the
// comparison is not a strict order (texts of mixed kinds under the automatic style).
template <class Less>
void StableSortIndexes(std::vector<int>& items, Less less)
{
    const std::size_t n = items.size();
    std::vector<int> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid)
                buffer[k++] = items[i++];
            while (j < hi)
                buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

}  // namespace zfw
