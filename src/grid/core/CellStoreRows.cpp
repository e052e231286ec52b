// Inserting and deleting whole rows of the cell store.

#include "grid/core/CellStore.h"

#include <algorithm>

namespace zfw {

bool CellStore::InsertRowsAt(int ARow, int Count)
{
    if (ARow < 0 || ARow > m_rowCount || Count <= 0)
        return false;
    return insertRowsAt(ARow, Count, ARow < m_rowCount ? RealRowIndex(ARow) : TotalRowCount());
}

bool CellStore::InsertRowsAtReal(int RealRow, int Count)
{
    if (RealRow < 0 || RealRow > TotalRowCount() || Count <= 0)
        return false;
    return insertRowsAt(DisplRowIndex(RealRow), Count, RealRow);
}

bool CellStore::insertRowsAt(int ARow, int Count, int real)
{
    // An area reaching from above ARow into it would be torn apart by the new rows.
    splitAreasAcross(ARow);
    // Hidden rows from the insertion point on stay after it: their real index grows.
    for (TGridItem& item : m_hiddenRows)
        if (item.Idx >= real)
            item.Idx += Count;
    if (m_rows.size() < std::size_t(ARow))
        m_rows.resize(std::size_t(ARow));
    std::vector<Row> fresh(static_cast<std::size_t>(Count));
    for (Row& r : fresh)
        r.height = m_defaultRowHeight;
    m_rows.insert(m_rows.begin() + ARow, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    m_rowCount += Count;
    m_normalRowCount = m_rowCount;
    m_largestRowCount = std::max(m_largestRowCount, m_rowCount);
    renumberOwners(ARow);
    layoutFrom(ARow);
    return true;
}

bool CellStore::DeleteRowsAt(int ARow, int Count)
{
    if (ARow < 0 || ARow >= m_rowCount || Count <= 0)
        return false;
    Count = std::min(Count, m_rowCount - ARow);
    const int last = ARow + Count - 1;
    // Areas reaching into the removed rows lose part of themselves: split them first.
    splitAreasInRows(ARow, last);
    // An area below the removed rows whose base lies above them was split with them; one
    // that merely starts below moves up whole.
    std::vector<int> removedReal;
    removedReal.reserve(std::size_t(Count));
    for (int r = ARow; r <= last; ++r)
        removedReal.push_back(RealRowIndex(r));
    // Each hidden row moves up by the removed rows that stood before it.
    for (TGridItem& item : m_hiddenRows)
        item.Idx -= int(std::lower_bound(removedReal.begin(), removedReal.end(), item.Idx)
                        - removedReal.begin());
    m_rows.erase(m_rows.begin() + ARow, m_rows.begin() + ARow + Count);
    m_rowCount -= Count;
    m_normalRowCount = m_rowCount;
    clampFixed();
    renumberOwners(ARow);
    layoutFrom(ARow);
    return true;
}

}  // namespace zfw

namespace zfw {

bool CellStore::InsertColsAt(int DCol, int Count)
{
    if (DCol < 0 || DCol > m_colCount || Count <= 0)
        return false;
    // The real column the new ones go before; at the end, after every hidden column.
    const int ACol = DCol < m_colCount ? RealColIndex(DCol) : TotalColCount();
    // An area reaching from the left across the insertion point would be torn apart.
    if (ACol > 0) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            // Read from the slot itself: cells kept beyond the counts hold areas too.
            const auto& cells = m_rows[std::size_t(r)].cells;
            const TCellProperties* p = ACol < int(cells.size())
                                           ? cells[std::size_t(ACol)].props.get()
                                           : nullptr;
            if (p && !p->IsBaseCell && p->CellSpanX > 0)
                splitArea(ACol, r, false);
        }
        // Hidden rows keep their areas: those crossing the insertion point are split too.
        splitHiddenAreasInCols([ACol](int c, const TCellProperties& p) {
            return c == ACol && !p.IsBaseCell && p.CellSpanX > 0;
        });
    }
    auto widen = [&](std::vector<Cell>& cells) {
        if (int(cells.size()) <= ACol)
            return;
        std::vector<Cell> fresh(static_cast<std::size_t>(Count));
        cells.insert(cells.begin() + ACol, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
    };
    for (Row& row : m_rows)
        widen(row.cells);
    for (TGridItem& item : m_hiddenRows)
        widen(item.Items);
    // The flags of the columns after the new ones move with them; past the flags all are shown.
    if (ACol < int(m_colHidden.size())) {
        m_colHidden.insert(m_colHidden.begin() + ACol, std::size_t(Count), false);
        m_savedWidths.insert(m_savedWidths.begin() + ACol, std::size_t(Count), 0);
    }
    m_colWidths.insert(m_colWidths.begin() + DCol, std::size_t(Count), m_defaultColWidth);
    m_colCount += Count;
    m_largestColCount = std::max(m_largestColCount, m_colCount);
    renumberOwners(0);
    layoutFrom(0);
    return true;
}

bool CellStore::DeleteColsAt(int DCol, int Count)
{
    if (DCol < 0 || DCol >= m_colCount || Count <= 0)
        return false;
    Count = std::min(Count, m_colCount - DCol);
    std::vector<int> reals;
    for (int d = DCol; d < DCol + Count; ++d)
        reals.push_back(RealColIndex(d));
    // Areas reaching into a removed column lose part of themselves: split them first.
    for (int r = 0; r < int(m_rows.size()); ++r) {
        for (int a : reals) {
            const auto& cells = m_rows[std::size_t(r)].cells;
            if (a < int(cells.size()) && cells[std::size_t(a)].props
                && cells[std::size_t(a)].props->CellSpanX != -1)
                splitArea(a, r, false);
        }
    }
    splitHiddenAreasInCols([&reals](int c, const TCellProperties&) {
        return std::find(reals.begin(), reals.end(), c) != reals.end();
    });
    auto narrow = [&](std::vector<Cell>& cells) {
        for (auto it = reals.rbegin(); it != reals.rend(); ++it) {
            if (*it < int(cells.size()))
                cells.erase(cells.begin() + *it);
        }
    };
    for (Row& row : m_rows)
        narrow(row.cells);
    for (TGridItem& item : m_hiddenRows)
        narrow(item.Items);
    for (auto it = reals.rbegin(); it != reals.rend(); ++it) {
        if (*it >= int(m_colHidden.size()))
            continue;
        m_colHidden.erase(m_colHidden.begin() + *it);
        m_savedWidths.erase(m_savedWidths.begin() + *it);
    }
    m_colWidths.erase(m_colWidths.begin() + DCol, m_colWidths.begin() + DCol + Count);
    m_colCount -= Count;
    clampFixed();
    renumberOwners(0);
    layoutFrom(0);
    return true;
}

}  // namespace zfw

namespace zfw {

bool CellStore::MoveRowsAt(int FromRow, int ToRow, int Count)
{
    if (Count <= 0 || FromRow < 0 || FromRow + Count > m_rowCount || ToRow < 0
        || ToRow + Count > m_rowCount || FromRow == ToRow)
        return false;
    const int first = std::min(FromRow, ToRow);
    const int last = std::max(FromRow, ToRow) + Count - 1;
    splitAreasInRows(first, last);
    auto b = m_rows.begin();
    if (FromRow < ToRow)
        std::rotate(b + FromRow, b + FromRow + Count, b + ToRow + Count);
    else
        std::rotate(b + ToRow, b + FromRow, b + FromRow + Count);
    renumberOwners(first);
    layoutFrom(first);
    return true;
}

bool CellStore::MoveColAt(int FromCol, int ToCol)
{
    if (FromCol < 0 || ToCol < 0 || FromCol >= m_colCount || ToCol >= m_colCount
        || FromCol == ToCol)
        return false;
    const int aFrom = RealColIndex(FromCol);
    const int aTo = RealColIndex(ToCol);
    const int first = std::min(aFrom, aTo);
    const int last = std::max(aFrom, aTo);
    splitAreasInCols(first, last);
    // One real column moves from aFrom to aTo; the ones between, hidden ones included, shift
    // by one towards the gap and keep their hidden state.
    auto move = [&](auto begin) {
        if (aFrom < aTo)
            std::rotate(begin + aFrom, begin + aFrom + 1, begin + aTo + 1);
        else
            std::rotate(begin + aTo, begin + aFrom, begin + aFrom + 1);
    };
    // A row whose cells end before the moved range holds only empty cells there: it stays as
    // it is rather than growing to take them.
    // The moved cell is taken out and the ones between shift by one: one move each, where a
    // general rotation swaps (three moves each); this runs for every row.
    auto moveCells = [&](std::vector<Cell>& cells) {
        if (int(cells.size()) <= first)
            return;
        if (int(cells.size()) <= last)
            cells.resize(std::size_t(last) + 1);
        const auto b = cells.begin();
        Cell taken = std::move(b[aFrom]);
        if (aFrom < aTo)
            std::move(b + aFrom + 1, b + aTo + 1, b + aFrom);
        else
            std::move_backward(b + aTo, b + aFrom, b + aFrom + 1);
        b[aTo] = std::move(taken);
    };
    for (Row& row : m_rows)
        moveCells(row.cells);
    for (TGridItem& item : m_hiddenRows)
        moveCells(item.Items);
    growColFlags(last + 1);
    move(m_colHidden.begin());
    move(m_savedWidths.begin());
    auto w = m_colWidths.begin();
    if (FromCol < ToCol)
        std::rotate(w + FromCol, w + FromCol + 1, w + ToCol + 1);
    else
        std::rotate(w + ToCol, w + FromCol, w + FromCol + 1);
    // Only the cells of the moved range changed their column; a grid without properties has
    // no owners to tell.
    if (m_hasCellProps) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            auto& cells = m_rows[std::size_t(r)].cells;
            for (int c = first; c <= last && c < int(cells.size()); ++c)
                if (TCellProperties* p = cells[std::size_t(c)].props.get()) {
                    p->OwnerCol = c;
                    p->OwnerRow = r;
                }
        }
    }
    layoutFrom(0);
    return true;
}

void CellStore::splitAreasInCols(int First, int Last)
{
    // Without merged areas there is nothing to split: a grid of many rows is not walked for it.
    for (int r = 0; m_mergeCount > 0 && r < int(m_rows.size()); ++r) {
        for (int c = First; c <= Last; ++c) {
            const auto& cells = m_rows[std::size_t(r)].cells;
            if (c < int(cells.size()) && cells[std::size_t(c)].props
                && cells[std::size_t(c)].props->CellSpanX != -1)
                splitArea(c, r, false);
        }
    }
    splitHiddenAreasInCols(
        [First, Last](int c, const TCellProperties&) { return c >= First && c <= Last; });
}

bool CellStore::SwapColsAt(int DCol1, int DCol2)
{
    if (DCol1 < 0 || DCol2 < 0 || DCol1 >= m_colCount || DCol2 >= m_colCount || DCol1 == DCol2)
        return false;
    const int a = RealColIndex(DCol1);
    const int b = RealColIndex(DCol2);
    const int first = std::min(a, b);
    const int last = std::max(a, b);
    splitAreasInCols(first, last);
    // Two cells trade places; a row whose cells end before both holds only empty ones there.
    auto swapCells = [&](std::vector<Cell>& cells) {
        if (int(cells.size()) <= first)
            return;
        if (int(cells.size()) <= last)
            cells.resize(std::size_t(last) + 1);
        std::swap(cells[std::size_t(a)], cells[std::size_t(b)]);
    };
    for (Row& row : m_rows)
        swapCells(row.cells);
    for (TGridItem& item : m_hiddenRows)
        swapCells(item.Items);
    growColFlags(last + 1);
    const bool hiddenA = m_colHidden[std::size_t(a)];
    m_colHidden[std::size_t(a)] = m_colHidden[std::size_t(b)];
    m_colHidden[std::size_t(b)] = hiddenA;
    std::swap(m_savedWidths[std::size_t(a)], m_savedWidths[std::size_t(b)]);
    std::swap(m_colWidths[std::size_t(DCol1)], m_colWidths[std::size_t(DCol2)]);
    if (m_hasCellProps) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            auto& cells = m_rows[std::size_t(r)].cells;
            for (const int c : {a, b})
                if (c < int(cells.size()))
                    if (TCellProperties* p = cells[std::size_t(c)].props.get()) {
                        p->OwnerCol = c;
                        p->OwnerRow = r;
                    }
        }
    }
    layoutFrom(0);
    return true;
}

}  // namespace zfw

namespace zfw {

bool CellStore::MoveRowCells(int FromRow, int ToRow, int FirstCol, int LastCol)
{
    if (FromRow < 0 || ToRow < 0 || FromRow >= m_rowCount || ToRow >= m_rowCount || FromRow == ToRow
        || FirstCol < 0 || LastCol < FirstCol || LastCol >= storeColLimit())
        return false;
    const int first = std::min(FromRow, ToRow);
    const int last = std::max(FromRow, ToRow);
    splitAreasInRows(first, last);
    for (int r = first; r <= last; ++r) {
        auto& cells = m_rows[std::size_t(r)].cells;
        if (int(cells.size()) <= LastCol)
            cells.resize(std::size_t(LastCol) + 1);
    }
    // Column by column, the cells of the rows from `first` to `last` turn by one place.
    for (int c = FirstCol; c <= LastCol; ++c) {
        if (FromRow < ToRow) {
            for (int r = FromRow; r < ToRow; ++r)
                std::swap(m_rows[std::size_t(r)].cells[std::size_t(c)],
                          m_rows[std::size_t(r) + 1].cells[std::size_t(c)]);
        } else {
            for (int r = FromRow; r > ToRow; --r)
                std::swap(m_rows[std::size_t(r)].cells[std::size_t(c)],
                          m_rows[std::size_t(r) - 1].cells[std::size_t(c)]);
        }
    }
    renumberOwners(first);
    for (int r = first; r <= last; ++r)
        for (int c = FirstCol; c <= LastCol; ++c)
            repaintCell(c, r);
    return true;
}

}  // namespace zfw

namespace zfw {

bool CellStore::PermuteRowsAt(int First, const std::vector<int>& order)
{
    const int n = int(order.size());
    if (First < 0 || n == 0 || First + n > m_rowCount)
        return false;
    std::vector<bool> seen(std::size_t(n), false);
    for (int r : order) {
        if (r < First || r >= First + n || seen[std::size_t(r - First)])
            return false;
        seen[std::size_t(r - First)] = true;
    }
    splitAreasInRows(First, First + n - 1);
    std::vector<Row> moved;
    moved.reserve(std::size_t(n));
    for (int r : order)
        moved.push_back(std::move(m_rows[std::size_t(r)]));
    std::move(moved.begin(), moved.end(), m_rows.begin() + First);
    renumberOwners(First);
    layoutFrom(First);
    return true;
}

}  // namespace zfw

namespace zfw {

bool CellStore::DeleteRowListAt(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int r) { return r < 0 || r >= m_rowCount; }),
               rows.end());
    if (rows.empty())
        return false;
    std::vector<int> removedReal;
    removedReal.reserve(rows.size());
    for (int r : rows) {
        splitAreasInRows(r, r);
        removedReal.push_back(RealRowIndex(r));
    }
    for (TGridItem& item : m_hiddenRows)
        item.Idx -= int(std::lower_bound(removedReal.begin(), removedReal.end(), item.Idx)
                        - removedReal.begin());
    compactRows(rows);
    return true;
}

void CellStore::compactRows(const std::vector<int>& rows)
{
    std::size_t to = std::size_t(rows.front());
    std::size_t k = 0;
    for (std::size_t from = to; from < m_rows.size(); ++from) {
        if (k < rows.size() && std::size_t(rows[k]) == from) {
            ++k;
            continue;
        }
        if (to != from)
            m_rows[to] = std::move(m_rows[from]);
        ++to;
    }
    m_rows.resize(to);
    m_rowCount -= int(rows.size());
    m_normalRowCount = m_rowCount;
    clampFixed();
    renumberOwners(rows.front());
    layoutFrom(rows.front());
}

}  // namespace zfw
