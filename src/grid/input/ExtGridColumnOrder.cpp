// The column order: which original column stands at each real position, kept through every
// column move, so that cells can be read by their original column and the original order
// can be restored.

#include "grid/ExtGrid_p.h"
#include "grid/core/ColumnLayout.h"

#include <algorithm>

namespace zfw {

void TExtStringGrid::SetColumnOrder()
{
    // Hidden columns included: the list is indexed by real position, and a list that left
    // them out could not follow a move across them.
    const int n = store().TotalColCount();
    d->m_columnOrder.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        d->m_columnOrder[std::size_t(i)] = i;
}

void TExtStringGrid::moveColumnOrderEntry(int From, int To)
{
    std::vector<int>& order = d->m_columnOrder;
    const int n = int(order.size());
    if (From < 0 || To < 0 || From >= n || To >= n || From == To)
        return;
    const auto b = order.begin();
    if (From < To)
        std::rotate(b + From, b + From + 1, b + To + 1);
    else
        std::rotate(b + To, b + From, b + From + 1);
}

void TExtStringGrid::ResetColumnOrder()
{
    UnHideColumnsAll();
    std::vector<int>& order = d->m_columnOrder;
    // Moving column i to entry i until nothing moves ends only for an arrangement of the
    // columns there are; a list with repeated or out-of-range entries made it loop for ever.
    if (!isColumnPermutation(order, ColCount())) {
        SetColumnOrder();
        return;
    }
    BeginUpdate();
    // Each pass puts at least one column in its place, so ColCount passes always suffice.
    for (int pass = 0, moved = 1; moved && pass <= ColCount(); ++pass) {
        moved = 0;
        for (int i = 0; i < ColCount(); ++i) {
            const int target = order[std::size_t(i)];
            if (target < i) {
                MoveColumn(i, target);
                moved = 1;
            }
        }
    }
    EndUpdate();
}

void TExtStringGrid::applyColumnOrder(const std::vector<int>& order)
{
    // Column c is to stand where the saved order names it: make the list say that the
    // column now at c came from there, and let the reset carry it home.
    std::vector<int> inverse(order.size());
    for (std::size_t p = 0; p < order.size(); ++p)
        inverse[std::size_t(order[p])] = int(p);
    d->m_columnOrder = inverse;
    ResetColumnOrder();
    d->m_columnOrder = order;
}

int TExtStringGrid::ColumnPosition(int ACol) const
{
    const std::vector<int>& order = d->m_columnOrder;
    int pos = ACol;
    if (!order.empty()) {
        const int n = std::min(int(order.size()), store().TotalColCount());
        const auto end = order.begin() + n;
        const auto it = std::find(order.begin(), end, ACol);
        if (it != end)
            pos = int(it - order.begin());
    }
    if (GroupColumn >= 0 && ACol >= GroupColumn)
        --pos;
    return pos;
}

int TExtStringGrid::ColumnAtPosition(int ACol)
{
    if (d->m_columnOrder.empty())
        SetColumnOrder();
    const std::vector<int>& order = d->m_columnOrder;
    if (ACol < 0 || ACol >= int(order.size()))
        return ACol;
    int c = order[std::size_t(ACol)];
    if (GroupColumn >= 0 && c >= GroupColumn)
        ++c;
    return c;
}

int TExtStringGrid::ColumnByHeader(const QString& AValue) const
{
    for (int c = 0; c < store().TotalColCount(); ++c)
        if (GetCellsEx(c, 0) == AValue)
            return c;
    return -1;
}

QString TExtStringGrid::GetOriginalCells(int ACol, int ARow) const
{
    const int c = ColumnPosition(ACol);
    return GetCellEx(c >= 0 ? c : ACol, ARow);
}

void TExtStringGrid::SetOriginalCells(int ACol, int ARow, const QString& Value)
{
    const int c = ColumnPosition(ACol);
    SetCellEx(c >= 0 ? c : ACol, ARow, Value);
}

}  // namespace zfw
