/*
 * Looks up, removes and filters the items of a control list by cell or by control. Lookups scan
 * the list in order, and removal shifts later items down, so a position taken before a removal no
 * longer holds after it.
 */
#include "grid/ControlList.h"

#include <algorithm>
#include <stdexcept>

namespace zfw {

int TControlList::ControlIndex(int X, int Y) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const TControlItem& item) {
        return item.X == X && item.Y == Y;
    });
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TControlList::RemoveControl(int i)
{
    if (i < 0 || std::size_t(i) >= m_items.size())
        throw std::out_of_range("TControlList::RemoveControl: index outside the list");
    m_items.erase(m_items.begin() + i);
}

bool TControlList::HasHandle(const QWidget* Handle) const
{
    return Handle && std::any_of(m_items.begin(), m_items.end(), [&](const TControlItem& item) {
               return item.Control == Handle;
           });
}

int TControlList::removeIf(const std::function<bool(const TControlItem&)>& gone)
{
    // The items that remain keep their relative order.
    return int(std::erase_if(m_items, gone));
}

}  // namespace zfw
