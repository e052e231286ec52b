#pragma once
// The grid's combo editor: one per grid, shown over a combo cell (an editable combo for
// edComboEdit, a pick list for edComboList). It turns keys into the grid's commit, Tab,
// closing and cancel steps, reports selection changes and the wheel to the grid's combo
// events, and ends the edit when it loses the focus. Enter and Esc stay with it, so a dialog
// around the grid never takes them as its default or cancel key while a cell is edited.

#include "grid/core/FrameworkGridTypes.h"
#include "grid/edit/EsgCombo.h"

#include <functional>
#include <optional>

namespace zfw {

class TExtStringGrid;

class TGridCombo : public TEsgComboBox {
    Q_OBJECT
public:
    explicit TGridCombo(TExtStringGrid* Grid);
    TExtStringGrid* grid() const { return FGrid; }

    // Type-ahead completion allowed; cleared by Backspace and Delete.
    bool WorkMode = true;
    std::function<void(QObject* Sender)> OnReturnKey;

    // Widens the dropped list to its longest item (25 pixels more when the list scrolls, 8
    // when it does not).
    void SizeDropDownWidth();
    // Type-ahead completion of the editable combo, run after every key-up while WorkMode and
    // the grid's Lookup are on: the text up to the caret is completed from the first item
    // that starts with it (that item becomes selected), else from the grid's LookupItems; the
    // completed rest is selected so that typing on replaces it.
    void DoChange();
    // The dropped list width SizeDropDownWidth chose (0 before it ran).
    int sizedDropWidth() const { return m_sizedDropWidth; }
    // The owner grid is being destroyed: the combo does nothing more with it.
    void gridDestroying() { m_gridGone = true; }
    // The list shows its first item only as the preselection of a blank cell: the first
    // typed character then looks for its item from the top of the list, the first item
    // included, instead of from the item after the shown one. Set by each opening.
    void setSearchFromTop(bool on) { m_searchFromTop = on; }
    // A pick list's commit accepted with a text that none of its items holds (a validation
    // handler answered it): the text the edit ends with, as the list cannot show it. Null
    // otherwise; each opening clears it.
    const std::optional<QString>& keptCellText() const { return m_keptCellText; }
    void clearKeptCellText() { m_keptCellText.reset(); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& ch) override;
    void Change() override;
    void Select() override;
    void DropDown() override;
    void DropUp() override;
    void DoExit() override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    // The commit and Tab steps' validation of the combo's value; false (the combo stays open
    // with the value validation left) when refused.
    bool validate(bool tabStep);
    // After an accepted commit: the list selects the item equal to the cell's text.
    void takeCellText();
    void closingStep(int& vk, TShiftState shift);
    // Around the list's own search for a typed character (setSearchFromTop).
    void beginSearchFromTop();
    void endSearchFromTop(const QString& typed);
    // Left at the start or Right at the end of the editable combo's text leaves the cell for
    // its neighbour; false when there is no neighbour to go to.
    bool cursorWalk(bool forward);
    // The list is open or, for a key the open list handed over, was open when it went down.
    bool listLike() const;
    // Enter, Esc, Tab, Left and Right pressed in the open list: the list closes and the key
    // goes on as a key of the combo with its list open.
    bool listKey(QKeyEvent* e);

    TExtStringGrid* FGrid;
    bool m_gridGone = false;
    // Select ran; the Change that follows it is no typing.
    bool m_selecting = false;
    int m_sizedDropWidth = 0;
    // The caret and whether text was selected when the last key went down: a walk needs the
    // caret to have stood at the end already, not to have just arrived there.
    int m_caretAtKeyDown = -1;
    bool m_selectedAtKeyDown = false;
    // The character step ran for the key being pressed.
    bool m_charSeen = false;
    bool m_searchFromTop = false;
    // The key going down is a step through the list's items (not Alt+Down, which only drops
    // the list); after the list has handled it, a shown item it left in place is taken.
    bool m_stepFromShown = false;
    // The item shown before a search from the top, while that search runs; -1 otherwise.
    int m_shownBeforeSearch = -1;
    // A key of the open list is being handled (listKey).
    bool m_fromOpenList = false;
    std::optional<QString> m_keptCellText;
};

}  // namespace zfw
