#pragma once
// The operations on the grid's cell model that the grid widget brackets and repaints.

#include <functional>

namespace zfw {

// Nesting update lock: while held, writers skip their repaints and drawing is switched off
// where a window exists; the last release repaints everything once.
class GridUpdateLock {
public:
    struct Target {
        std::function<bool()> windowExists;
        std::function<void(bool on)> setRedraw;
        std::function<void()> invalidateAll;
    };
    explicit GridUpdateLock(Target target) : m_target(std::move(target)) {}

    // Counts up and switches drawing off.
    void BeginUpdate();
    // Counts up; drawing is left alone.
    void StartUpdate();
    // Counts down (never below 0); at 0 drawing is switched on again and all is repainted.
    void EndUpdate();
    // Drops every level at once.
    void ResetUpdate();
    bool LockUpdate() const { return m_count != 0; }
    void SetLockUpdate(bool Value) { Value ? BeginUpdate() : EndUpdate(); }
    int updateCount() const { return m_count; }
    bool redrawOff() const { return m_redrawOff; }
    // Cleared when the lock ends.
    bool selectionChanged = false;

private:
    void release();

    Target m_target;
    int m_count = 0;
    bool m_redrawOff = false;
};

}  // namespace zfw
