#pragma once
// The list of a column's values that opens under a header's filter glyph: a single choice or
// check boxes. It is a window of its own so that it may reach past the grid, yet it never
// takes the focus or the activation from the grid's window: while it is open it reads the keys
// typed into that window, and a press anywhere outside it or the focus leaving the owner
// closes it.

#include <QListWidget>

#include <functional>
#include <vector>

namespace zfw {

class GridFilterDropList final : public QListWidget {
public:
    // owner: the widget whose window's keys the list reads while open.
    explicit GridFilterDropList(QWidget* owner);
    ~GridFilterDropList() override;

    // The entries shown; with checkable, check boxes and the listed indexes checked. The
    // single-choice list selects its first entry.
    void setEntries(const QStringList& names, bool checkable, const std::vector<int>& checked);
    bool checkable() const { return m_checkable; }
    std::vector<int> checkedIndexes() const;
    // Shown at the rectangle (screen coordinates) without activation, for the caller's
    // column.
    void popup(const QRect& screenRect, int column = -1);
    // Hidden; onDismissed fires when it was open.
    void dismiss();
    // The column whose list the last press outside closed, -1 when no press closed it: the
    // caller's click handling should not answer that press by opening the same list again.
    // Reading clears it.
    int takeColumnClosedByPress();

    // Single choice: the list hides, then the chosen index (-1: none) is given.
    std::function<void(int)> onChoose;
    // Check list: a check box changed; the list stays open.
    std::function<void()> onChecksChanged;
    // Closed without a choice (press outside, the focus leaving the owner, Escape).
    std::function<void()> onDismissed;

    // Acts on a key as the list would (moving, choosing, toggling, closing); false for a key
    // the list does not use.
    bool handleKey(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    void toggle(int index);

    QWidget* m_owner;
    bool m_checkable = false;
    int m_column = -1;
    int m_closedByPress = -1;
};

}  // namespace zfw
