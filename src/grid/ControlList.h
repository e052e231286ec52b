#pragma once
// The list of controls placed over cells: one item per cell that holds a control, with the
// cell's real column (X) and real row (Y). The list owns its items, never the controls, and a
// control deleted elsewhere reads as null through its item.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace zfw {

struct TControlItem {
    int X = 0;
    int Y = 0;
    QPointer<QWidget> Control;
};

class TControlList {
public:
    using const_iterator = std::vector<TControlItem>::const_iterator;

    void AddControl(int X, int Y, QWidget* AObject) { m_items.push_back({X, Y, AObject}); }
    // Position of the first item of cell (X, Y); -1 when none.
    int ControlIndex(int X, int Y) const;
    // Item i; an index outside the list throws std::out_of_range.
    const TControlItem& GetControl(int i) const { return m_items.at(std::size_t(i)); }
    // Drops item i (not its control); an index outside the list throws std::out_of_range.
    void RemoveControl(int i);
    // Some item holds exactly this control. Null is never held.
    bool HasHandle(const QWidget* Handle) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    // Drops every item `gone` picks, in order; answers how many went.
    int removeIf(const std::function<bool(const TControlItem&)>& gone);

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const TControlItem& front() const { return m_items.front(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::vector<TControlItem> m_items;
};

}  // namespace zfw
