// The grid's combo editor: its key-down, character, key-up, wheel and focus steps.

#include "grid/edit/GridCombo.h"

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridCellEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace zfw {

TGridCombo::TGridCombo(TExtStringGrid* Grid) : TEsgComboBox(Grid->viewport()), FGrid(Grid)
{
    setButtonWidth(16);
    setFocusPolicy(Qt::StrongFocus);
}

bool TGridCombo::event(QEvent* e)
{
    if (!m_gridGone && e->type() == QEvent::ShortcutOverride) {
        // Enter and Esc belong to the combo, not to a window shortcut or a dialog's buttons.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            e->accept();
            return true;
        }
    }
    if (!m_gridGone && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab stays with the combo while the grid takes Tab; otherwise it moves the focus on
        // (and the focus loss ends the edit).
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && FGrid->editSession().keyPolicy().keepsTab
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return TEsgComboBox::event(e);
}

bool TGridCombo::validate(bool tabStep)
{
    TExtStringGrid* g = FGrid;
    QPointer<TGridCombo> self(this);
    const QString value = g->comboValue();
    g->editSession().storeUnvalidated(value);
    if (g->ValidateCell(value))
        return true;
    if (!self)
        return false;
    if (comboStyle() == csDropDown) {
        setEditText(g->editSession().committedText());
        if (QLineEdit* edit = lineEdit()) {
            if (tabStep)
                edit->end(false);
            else
                edit->selectAll();
        }
    }
    if (!tabStep)
        g->editSession().refuse();
    update();
    return false;
}

void TGridCombo::takeCellText()
{
    const QString cell = FGrid->GetCurrentCell();
    const QSignalBlocker quiet(this);
    if (comboStyle() == csDropDownList) {
        const int i = findText(cell, Qt::MatchFixedString);
        // A value the handler put in place of the chosen item, with no item of its own, is
        // what the edit ends with. The store at the end of the edit took the chosen item
        // again, so the handler's value was lost.
        if (i >= 0)
            setItemIndex(i);
        else
            m_keptCellText = cell;
    } else {
        setEditText(cell);
    }
}

void TGridCombo::KeyDown(int& key, Qt::KeyboardModifiers mods)
{
    if (m_gridGone)
        return;
    TExtStringGrid* g = FGrid;
    QPointer<TGridCombo> self(this);
    const TShiftState shift = shiftFromQt(mods);
    int vk = vkFromQtKey(key, mods);
    if (const QLineEdit* edit = comboStyle() == csDropDown ? lineEdit() : nullptr) {
        m_caretAtKeyDown = edit->cursorPosition();
        m_selectedAtKeyDown = edit->hasSelectedText();
    } else {
        m_caretAtKeyDown = -1;
        m_selectedAtKeyDown = false;
    }
    const bool listLike = this->listLike();
    bool handled = false;
    switch (vk) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE: handled = true; break;
    case VK_LEFT:
    case VK_RIGHT: handled = listLike; break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_UP:
    case VK_DOWN: handled = !listLike; break;
    default: break;
    }
    // Alt+Down only drops the list (the base does it): it is no step through the items, no
    // choice of the shown item and no move of the grid's cell.
    const bool altDown = vk == VK_DOWN && shift.testFlag(ssAlt);
    if (altDown)
        handled = false;

    WorkMode = vk != VK_BACK && vk != VK_DELETE;

    if ((vk == VK_UP || vk == VK_DOWN) && !altDown && !g->Navigation.ComboGetUpDown
        && !droppedDown() && !m_fromOpenList) {
        g->HideInplaceEdit();
        const bool always = std::exchange(g->Navigation.AlwaysEdit, false);
        g->setFocus(Qt::OtherFocusReason);
        g->Navigation.AlwaysEdit = always;
        g->WMKeyDown(vk, shift);
        key = 0;
        return;
    }
    // Enter takes the item shown, and the list keys step from it: in a blank cell the
    // preselected item is chosen by them, even where the step cannot move (Up on the first).
    // A step that moves reports the item it reaches; one that stays reports the shown item
    // once the list has handled the key (keyPressEvent).
    m_stepFromShown = listLike && !altDown
                      && (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT
                          || vk == VK_HOME || vk == VK_END);
    if (vk == VK_RETURN)
        g->comboShownItemTaken();
    if (!self)
        return;
    if (!handled)
        return;
    m_stepFromShown = false;

    if (vk == VK_ESCAPE) {
        g->editSession().cancel();
        g->HideInplaceEdit();
        g->setFocus(Qt::OtherFocusReason);
        key = 0;
        closingStep(vk, shift);
        return;
    }
    if (vk == VK_RETURN || vk == VK_UP || vk == VK_DOWN) {
        if (!validate(false)) {
            key = 0;
            return;
        }
        if (!self)
            return;
        takeCellText();
    }
    if (vk == VK_TAB && g->editSession().keyPolicy().keepsTab) {
        if (!validate(true)) {
            key = 0;
            return;
        }
        if (!self)
            return;
        takeCellText();
        if (g->Options().testFlag(goTabs)) {
            g->HideInplaceEdit();
            g->setFocus(Qt::OtherFocusReason);
            g->TabToNextCell(shift.testFlag(ssShift));
            key = 0;
            return;
        }
        // Kept for the validation only: once the edit has ended, the focus moves on as Tab
        // moves it from the grid. It used to be handed to the grid's key handling, which has
        // no step for Tab without goTabs: the key was lost.
        // The focus leaves the grid: an editor opened again here would close at once.
        QPointer<TExtStringGrid> grid(g);
        const bool autoEdit = std::exchange(g->Navigation.AdvanceAutoEdit, false);
        int none = 0;
        closingStep(none, shift);
        key = 0;
        if (grid) {
            grid->Navigation.AdvanceAutoEdit = autoEdit;
            grid->tabFromEditor(shift.testFlag(ssShift));
        }
        return;
    }
    // The editable combo with its list closed leaves End to its edit field: the caret goes
    // to the end and the edit goes on.
    if (vk == VK_END && !listLike)
        return;
    closingStep(vk, shift);
    key = 0;
}

void TGridCombo::closingStep(int& vk, TShiftState shift)
{
    TExtStringGrid* g = FGrid;
    QPointer<TGridCombo> self(this);
    if (listLike()) {
        const bool direct = std::exchange(g->MouseActions.DirectComboClose, false);
        g->HideInplaceEdit();
        g->MouseActions.DirectComboClose = direct;
        if (vk == VK_LEFT || vk == VK_RIGHT) {
            g->setFocus(Qt::OtherFocusReason);
            g->WMKeyDown(vk, shift);
        }
        if (vk == VK_PRIOR || vk == VK_NEXT || (vk >= VK_LEFT && vk <= VK_DOWN))
            vk = 0;
    }
    g->DoneInplaceEdit(vk, shift);
    // With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: every key that ends
    // the combo's edit opens the editor again on the cell now current (after Esc, PgUp and
    // PgDn the same one). Only Enter did, so the other keys left the user out of editing.
    if (g->Navigation.AdvanceOnEnter && g->Navigation.AdvanceAutoEdit)
        g->ShowInplaceEdit();
}

void TGridCombo::keyPressEvent(QKeyEvent* e)
{
    QPointer<TGridCombo> self(this);
    m_charSeen = false;
    m_shownBeforeSearch = -1;
    m_stepFromShown = false;
    TEsgComboBox::keyPressEvent(e);
    if (self && m_shownBeforeSearch >= 0)
        endSearchFromTop(e->text());
    if (self && std::exchange(m_stepFromShown, false) && !m_gridGone)
        FGrid->comboShownItemTaken();
    // Enter, Esc and Tab are consumed at key-down, but their character still follows (the
    // grid's OnKeyPress and OnReturnKey see it), also when the edit has just ended.
    if (!self || m_charSeen || m_gridGone || e->text().isEmpty())
        return;
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Tab) {
        QChar ch = e->text().at(0);
        KeyPress(ch);
    }
}

void TGridCombo::KeyPress(QChar& ch)
{
    m_charSeen = true;
    if (m_gridGone)
        return;
    TExtStringGrid* g = FGrid;
    char16_t c = ch.unicode();
    if (g->OnKeyPress)
        g->OnKeyPress(this, c);
    if (c == 27)
        c = 0;
    if (c == 13 && OnReturnKey)
        OnReturnKey(this);
    if (c == 13 || c == 9)
        c = 0;
    // The limit blocks insertions only: a longer text already in the cell stays whole.
    if (c >= 32 && comboStyle() == csDropDown && g->MaxComboLength > 0 && lineEdit()) {
        const QLineEdit* edit = lineEdit();
        const int grown = edit->text().size() - edit->selectedText().size() + 1;
        if (grown > g->MaxComboLength && grown > edit->text().size())
            c = 0;
    }
    ch = QChar(c);
    if (c >= 32 && c != 127)
        beginSearchFromTop();
}

void TGridCombo::beginSearchFromTop()
{
    // Mended: the list's own search starts after the item shown, so in a blank cell, whose
    // list shows its first item without the user having chosen it, "B" in Bit, Byte gave
    // Byte. The search starts after the last item instead, which wraps round to the first.
    const bool fromTop = std::exchange(m_searchFromTop, false);
    if (!fromTop || comboStyle() != csDropDownList || count() < 2 || itemIndex() != 0)
        return;
    m_shownBeforeSearch = itemIndex();
    const QSignalBlocker quiet(this);
    setItemIndex(count() - 1);
}

void TGridCombo::endSearchFromTop(const QString& typed)
{
    const int before = std::exchange(m_shownBeforeSearch, -1);
    const int last = count() - 1;
    if (itemIndex() != last)
        return;  // the search chose an item and reported it
    if (!typed.isEmpty() && itemText(last).startsWith(typed, Qt::CaseInsensitive)) {
        // The last item was found from where the search started: the list saw no change
        // to report, but the user chose it.
        Q_EMIT activated(last);
        return;
    }
    // Nothing starts with the typed text: the list shows what it showed.
    const QSignalBlocker quiet(this);
    setItemIndex(before);
}

void TGridCombo::keyReleaseEvent(QKeyEvent* e)
{
    if (m_gridGone) {
        TEsgComboBox::keyReleaseEvent(e);
        return;
    }
    const QLineEdit* edit = comboStyle() == csDropDown ? lineEdit() : nullptr;
    const bool plain = !(e->modifiers()
                         & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (edit && plain && !e->isAutoRepeat() && FGrid->Navigation.CursorWalkEditor
        && FGrid->editSession().isOpen() && !droppedDown() && !edit->hasSelectedText()
        && !m_selectedAtKeyDown) {
        const int end = int(edit->text().size());
        const bool left = e->key() == Qt::Key_Left && edit->cursorPosition() == 0
                          && m_caretAtKeyDown == 0;
        const bool right = e->key() == Qt::Key_Right && edit->cursorPosition() == end
                           && m_caretAtKeyDown == end;
        if (left || right) {
            e->accept();
            // After a walk the combo may already be open again in another cell: nothing of
            // this key is left for it there.
            if (cursorWalk(right))
                return;
        }
    }
    FGrid->editSession().allowAdvance();
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        TEsgComboBox::keyReleaseEvent(e);
    if (!e->isAutoRepeat() && isVisible())
        DoChange();
}

bool TGridCombo::cursorWalk(bool forward)
{
    TExtStringGrid* g = FGrid;
    const int col = g->Col();
    const int row = g->Row();
    if (forward ? col >= g->ColCount() - g->FixedRightCols - 1 : col <= g->FixedCols())
        return false;
    const int next = forward ? col + 1 : col - 1;
    const QPoint b = g->store().BaseCell(g->RealColIndex(next), row);
    if (g->HasCheckBox(b.x(), b.y())) {
        // A check-box neighbour takes the cursor but opens no editor; a refused value keeps
        // the edit where it is.
        if (!validate(true))
            return true;
        g->HideInplaceEdit();
        g->SetCol(next);
        return true;
    }
    // The grid taking the focus ends the edit through the combo's focus loss; when the
    // focus cannot move (an inactive window) the edit is ended here.
    g->setFocus(Qt::OtherFocusReason);
    if (g->comboEditing())
        g->HideInplaceEdit();
    g->CursorWalkMove(col, row, forward);
    return true;
}

void TGridCombo::DoChange()
{
    if (m_gridGone || !WorkMode || !FGrid->Lookup || comboStyle() != csDropDown)
        return;
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    const int typed = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString prefix = edit->text().left(typed);
    if (prefix.isEmpty())
        return;
    const Qt::CaseSensitivity cs = FGrid->LookupCaseSensitivity;
    int hit = -1;
    QString entry;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix, cs)) {
            hit = i;
            entry = itemText(i);
            break;
        }
    }
    if (hit < 0) {
        entry = FGrid->LookupEntry(prefix);
        if (entry.isNull())
            return;
    }
    // The typed characters stay as typed; the rest comes from the entry.
    const QString completed = prefix + entry.mid(typed, 255);
    {
        // Completing is no typing of the user's: it raises no change events.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietEdit(edit);
        if (hit >= 0)
            setCurrentIndex(hit);
        setEditText(completed);
    }
    edit->setSelection(typed, int(completed.size()) - typed);
}

void TGridCombo::Change()
{
    TEsgComboBox::Change();
    if (m_gridGone)
        return;
    if (FGrid->editSession().isOpen() && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), text());
    // Typing into the editable combo is an edit-text change; choosing an item arrives
    // through Select.
    // The mark is spent whatever the style: a choice in the pick list left it standing, and the
    // next edit of the editable kind then took its first typed change for a choice and did not
    // report it.
    const bool chosen = std::exchange(m_selecting, false);
    if (comboStyle() == csDropDown && !chosen)
        FGrid->comboEditChanged();
}

void TGridCombo::Select()
{
    m_selecting = true;
    TEsgComboBox::Select();
    if (!m_gridGone)
        FGrid->comboSelectionChanged();
}

bool TGridCombo::listLike() const
{
    return comboStyle() == csDropDownList || droppedDown() || m_fromOpenList;
}

bool TGridCombo::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == view() && !m_gridGone
        && FGrid->editSession().isOpen() && listKey(static_cast<QKeyEvent*>(e)))
        return true;
    return TEsgComboBox::eventFilter(watched, e);
}

bool TGridCombo::listKey(QKeyEvent* e)
{
    // The open list has the keyboard, but the keys that end the edit are the combo's as
    // they are with the list closed: Enter takes the highlighted item and confirms, Esc puts
    // the cell's text back, Tab, Left and Right end the edit and move on. Only the list's
    // own keys (the arrows up and down, the page keys, Home, End, Alt+Up and Alt+Down,
    // typing) stay with it.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    const int k = e->key();
    const bool tab = k == Qt::Key_Tab || k == Qt::Key_Backtab;
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape && !tab
        && k != Qt::Key_Left && k != Qt::Key_Right)
        return false;
    QPointer<TGridCombo> self(this);
    QAbstractItemView* list = view();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enter && droppedDown()) {
        // The list's own Enter chooses the highlighted item and closes the list. It has mostly
        // run already, at the shortcut check before the key arrived.
        list->removeEventFilter(this);
        QApplication::sendEvent(list, e);
        if (!self)
            return true;
        list->installEventFilter(this);
    } else if (!enter) {
        hidePopup();
    }
    if (!self || m_gridGone || !FGrid->editSession().isOpen())
        return true;
    if (tab && !FGrid->editSession().keyPolicy().keepsTab) {
        // Tab the grid does not take moves the focus on; the focus loss ends the edit.
        focusNextPrevChild(k == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        return true;
    }
    QKeyEvent key(QEvent::KeyPress, k, e->modifiers(), e->text());
    m_fromOpenList = true;
    keyPressEvent(&key);
    if (self)
        m_fromOpenList = false;
    return true;
}

void TGridCombo::DropDown()
{
    // Last on the list's filters, so first to see its keys.
    if (QAbstractItemView* list = view()) {
        list->removeEventFilter(this);
        list->installEventFilter(this);
    }
    TEsgComboBox::DropDown();
    if (!m_gridGone)
        FGrid->comboDroppedDown();
}

void TGridCombo::DropUp()
{
    TEsgComboBox::DropUp();
    if (!m_gridGone)
        FGrid->comboClosedUp();
}

void TGridCombo::DoExit()
{
    // Opening the list moves the focus into it; depending on the platform that arrives as an
    // ordinary focus loss. The edit goes on in the list.
    if ((view() && view()->isVisible()) || QApplication::activePopupWidget())
        return;
    // The window losing the activation (another window in front, or the window going away)
    // is no end of the edit: the user comes back to the same editor, and a closing window's
    // handlers must not run on a form half gone.
    if (!isActiveWindow()) {
        TEsgComboBox::DoExit();
        return;
    }
    if (!m_gridGone && FGrid->LookupHistory) {
        // The combo's own list remembers the text until the next cell reloads the list.
        const QString t = text();
        if (!t.isEmpty() && findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            const QSignalBlocker quiet(this);
            addItem(t);
        }
    }
    if (!m_gridGone && FGrid->editSession().isOpen()) {
        TExtStringGrid* g = FGrid;
        g->HideInplaceEdit();
    }
    TEsgComboBox::DoExit();
}

void TGridCombo::focusInEvent(QFocusEvent* e)
{
    TEsgComboBox::focusInEvent(e);
    if (m_gridGone)
        return;
    QLineEdit* edit = comboStyle() == csDropDown ? lineEdit() : nullptr;
    if (!edit)
        return;
    // The edit field of a combo box that takes the focus shows its whole text selected, so
    // that typing replaces it; the list closing gives the focus back without that.
    if (!FGrid->Navigation.EditSelectAll)
        edit->end(false);
    else if (e->reason() != Qt::PopupFocusReason)
        edit->selectAll();
    if (FGrid->editSession().openedByClick()) {
        // Where the click was, not where the pointer is now.
        const QPoint p = edit->mapFromGlobal(
            FGrid->viewport()->mapToGlobal(FGrid->editSession().clickPos()));
        if (edit->rect().contains(p)) {
            edit->setCursorPosition(edit->cursorPositionAt(p));
            FGrid->editSession().clearClick();
        }
    }
}

void TGridCombo::wheelEvent(QWheelEvent* e)
{
    e->accept();
    if (m_gridGone)
        return;
    const int delta = e->angleDelta().y();
    if (delta == 0)
        return;
    int i = itemIndex();
    if (delta < 0) {
        if (i < count() - 1)
            ++i;
    } else if (i > 0) {
        --i;
    }
    // A turn away from the user with no item selected has nothing to step back to. The old
    // combo read the item at -1 then, a list-index error; here the turn does nothing.
    if (i < 0)
        return;
    {
        const QSignalBlocker quiet(this);
        setItemIndex(i);
    }
    TExtStringGrid* g = FGrid;
    if (g->OnEditChange)
        g->OnEditChange(g, g->RealColIndex(g->Col()), g->Row(), itemText(i));
    // Also when the index did not change (at either end of the list).
    if (g->editSession().isOpen())
        g->comboSelectionChanged();
    else
        g->fireComboChange(i);
}

void TGridCombo::SizeDropDownWidth()
{
    int W = width();
    const bool scrolls = count() > dropDownCount();
    const QFontMetrics fm(FGrid->font());
    for (int i = 0; i < count(); ++i) {
        const int w = fm.horizontalAdvance(itemText(i));
        if (scrolls && w > W - 25)
            W = w + 25;
        else if (!scrolls && w > W - 5)
            W = w + 8;
    }
    m_sizedDropWidth = W;
    setDropWidth(W);
}

}  // namespace zfw
