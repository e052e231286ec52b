// The shared steps of the grid's drop-down editors: opening over the cell, the keys that
// confirm, cancel or end the edit, the focus leaving, and the commit.
//
// Keys, with the popup closed: Enter, Up and Down confirm and end the edit (Up and Down then
// move the current cell), PgUp and PgDn end it, End (and Home, Left, Right) stay with the
// control; a member may have Home end the edit as well. With the popup open: Enter, Up and Down confirm and end the edit without moving the
// current cell, PgUp, PgDn and End end it, the other keys go to the control. Esc puts the
// cell's text back and ends the edit; Tab, where the grid takes it, goes to the next cell.

#include "grid/edit/GridDropDownUnit.h"

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/paint/GridStylePresets.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace zfw {

GridDropDownUnit::GridDropDownUnit(TExtStringGrid& grid, TEditorType kind, DropDownKeyRules rules)
    : m_grid(grid), m_kind(kind), m_rules(rules)
{
}

GridDropDownUnit::~GridDropDownUnit()
{
    // The control calls back into this unit; it must not outlive it.
    delete m_control.data();
}

const EditCharRule& GridDropDownUnit::chars() const { return EditCharRuleOf(m_kind); }

void GridDropDownUnit::makeOnce()
{
    if (m_control)
        return;
    m_control = makeControl(m_grid.viewport());
    TExtCustomDropDown* c = m_control;
    c->hide();
    c->setEnabled(false);
    c->Flat = true;
    QObject::connect(c, &QLineEdit::textChanged, c, [this] {
        if (m_open && !m_loading && m_grid.OnEditChange)
            m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), m_control->GetText());
    });
    c->OnDropDownHeaderButtonClick = [this](int i) { m_grid.DoDropDownHeaderButtonClick(i); };
    c->OnDropDownFooterButtonClick = [this](int i) { m_grid.DoDropDownFooterButtonClick(i); };
}

bool GridDropDownUnit::open(EditSession& session, int DCol, int ARow, char16_t startChar)
{
    makeOnce();
    TExtCustomDropDown* c = m_control;
    m_col = m_grid.RealColIndex(DCol);
    m_row = ARow;
    m_fill = m_grid.GetEditText(DCol, ARow);
    // The popups' header and footer are set once on the grid for every drop-down editor; a
    // form that sets up one editor's bars does so when asked for the editor's properties, after.
    c->DropDownFooter().Assign(m_grid.ControlLook.DropDownFooter());
    c->DropDownHeader().Assign(m_grid.ControlLook.DropDownHeader());
    c->SetComponentStyle(m_grid.componentStyle());
    // The grid's tones colour the drop button and the border over the style, as they do every
    // other editor's button; taken at each opening, they reach an editor made after they were
    // set too. Without tones the control keeps its own colours.
    if (m_grid.ColorTones() != TColorTones{})
        c->SetColorTones(m_grid.ColorTones());
    if (cellColours() == CellColours::BeforeProps)
        applyCellTextColors(m_grid, *c, m_col, ARow);
    m_grid.DoGetEditorProp(m_col, ARow, c);
    const TRect R = editorCellRect(m_grid, DCol, ARow);
    c->setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
    reload();
    if (cellColours() == CellColours::AfterValue)
        applyCellTextColors(m_grid, *c, m_col, ARow);
    m_open = true;
    session.begin(c);
    c->setEnabled(true);
    c->show();
    c->setFocus(Qt::OtherFocusReason);
    // The click's caret goes where it points into the field, and the click is then used up:
    // left set, it put the caret of the next editor opened from the keyboard under a click
    // long gone.
    if (m_rules.caretUnderMouse && session.openedByClick()) {
        const QPoint p = c->mapFrom(m_grid.viewport(), session.clickPos());
        if (c->rect().contains(p)) {
            c->setCursorPosition(c->cursorPositionAt(p));
            session.clearClick();
        }
    }
    if (startChar != 0)
        QCoreApplication::postEvent(c, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier,
                                                     QString(QChar(startChar))));
    if (m_grid.MouseActions.DirectComboDrop)
        c->ShowDropDown();
    return true;
}

void GridDropDownUnit::reload()
{
    m_loading = true;
    load(m_col, m_row, m_fill);
    m_loading = false;
    m_loaded = state();
}

bool GridDropDownUnit::commit(EditSession& session)
{
    session.end();
    if (!m_open || !m_control)
        return false;
    m_open = false;
    TExtCustomDropDown* c = m_control;
    // The popup closes keeping what was picked in it.
    if (c->DroppedDown())
        c->HideDropDown(false);
    if (state() != m_loaded)
        store(m_col, m_row);
    // The grid takes the focus before the editor goes: hiding the focused editor made the
    // window look for the next control, which ended the edit again from the grid's focus
    // chain, and with AlwaysEdit the grid's focus opened the editor again, round and round
    // until the stack ran out.
    if (c->hasFocus() && m_grid.isVisible()) {
        const bool alwaysEdit = std::exchange(m_grid.Navigation.AlwaysEdit, false);
        m_grid.setFocus(Qt::OtherFocusReason);
        m_grid.Navigation.AlwaysEdit = alwaysEdit;
    }
    c->hide();
    c->setEnabled(false);
    return true;
}

void GridDropDownUnit::cancel(EditSession&)
{
    if (!m_open || !m_control)
        return;
    if (m_control->DroppedDown())
        m_control->HideDropDown(true);
    reload();
}

void GridDropDownUnit::store(int col, int row)
{
    if (const std::optional<QString> v = cellText())
        m_grid.SetEditedCellText(col, row, *v);
}

EditorKeyPolicy GridDropDownUnit::keyPolicy(const EditSession&) const
{
    // Tab stays with the editor while the grid takes it (goTabs, or a validation event that
    // must see the value before the focus moves on).
    EditorKeyPolicy p;
    p.keepsTab = m_grid.EditorWantsTab();
    return p;
}

bool GridDropDownUnit::claimsShortcut(const QKeyEvent* e) const
{
    return m_open
           && (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return
               || e->key() == Qt::Key_Enter);
}

bool GridDropDownUnit::takesTab(const QKeyEvent* e) const
{
    return m_open && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
           && m_grid.EditorWantsTab()
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool GridDropDownUnit::confirm()
{
    std::optional<QString> v = cellText();
    if (v && state() == m_loaded)
        v = unchangedToValidate(m_grid);
    if (!v)
        return true;
    EditSession& session = m_grid.editSession();
    QPointer<TExtCustomDropDown> alive(m_control);
    session.storeUnvalidated(*v);
    const bool accepted = session.commit(*v);
    if (!alive)
        return accepted;
    if (accepted) {
        // A correction of the validation is what the commit stores.
        if (session.committedText() != *v) {
            m_loading = true;
            showText(session.committedText());
            m_loading = false;
        }
        return true;
    }
    m_loading = true;
    showText(session.committedText());
    m_loading = false;
    m_control->selectAll();
    session.refuse();
    return false;
}

bool GridDropDownUnit::keyDown(QKeyEvent* e, const std::function<void(QKeyEvent*)>& toBase)
{
    if (!m_open || !m_control)
        return false;
    const TShiftState shift = shiftFromQt(e->modifiers());
    const int vk = vkFromQtKey(e->key(), e->modifiers());
    const bool popup = m_control->DroppedDown();
    // Alt+Down and Alt+Up open and close the popup: the control's own keys, as is any other key
    // with Alt that the editor does not handle. The keys that end the edit keep their meaning
    // with Alt held: Alt+Enter and Alt+Esc went to the control and did nothing, leaving the
    // edit open where Enter and Esc end it.
    if ((e->modifiers() & Qt::AltModifier)
        && !(vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_PRIOR || vk == VK_NEXT
             || vk == VK_END || vk == VK_HOME))
        return false;
    switch (vk) {
    case VK_TAB:
        if (!m_grid.EditorWantsTab())
            return false;
        break;
    case VK_RETURN:
    case VK_ESCAPE: break;
    case VK_HOME:
        if (!m_rules.homeEndsEdit || (popup && m_rules.popupTakesKeys))
            return false;
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        if (popup && m_rules.popupTakesKeys)
            return false;
        break;
    default: {
        // A typed character is the grid's to see, and to drop, first. The character that
        // opened the editor comes posted without a key: the form has heard it from the grid
        // already, and used to hear it a second time from the editor.
        const QString t = e->text();
        if (m_grid.OnKeyPress && e->key() != 0 && t.size() == 1 && t.at(0).isPrint()) {
            char16_t ch = t.at(0).unicode();
            m_grid.OnKeyPress(m_control, ch);
            if (ch == 0)
                return true;
            if (ch != t.at(0).unicode()) {
                QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(ch)));
                toBase(&changed);
                return true;
            }
        }
        return false;
    }
    }
    e->accept();
    TExtStringGrid& g = m_grid;
    QPointer<TExtCustomDropDown> alive(m_control);
    if (vk == VK_ESCAPE) {
        g.editSession().cancel();
        g.HideInplaceEdit();
        g.setFocus(Qt::OtherFocusReason);
        g.DoneInplaceEdit(vk, shift);
        reopen();
        return true;
    }
    // Tab validates before it moves on: a value refused there used to be stored corrected
    // by the closing edit while the current cell moved on all the same.
    const bool validates = vk == VK_RETURN || vk == VK_TAB
                           || (!m_rules.onlyEnterValidates && (vk == VK_UP || vk == VK_DOWN));
    if (vk == VK_RETURN && m_rules.resultOnEnter)
        beforeEnter();
    if (validates && !confirm()) {
        // After a refused Tab the caret stands after the text the validation left.
        if (vk == VK_TAB && alive)
            m_control->end(false);
        return true;
    }
    if (!alive || !m_open)
        return true;
    if (vk == VK_TAB) {
        const bool backward = shift.testFlag(ssShift) || e->key() == Qt::Key_Backtab;
        // Without goTabs the key was kept for the validation only: the edit ends and the
        // focus moves on as Tab moves it from the grid.
        if (!g.Options().testFlag(goTabs)) {
            g.tabFromEditor(backward);
            return true;
        }
        g.HideInplaceEdit();
        g.setFocus(Qt::OtherFocusReason);
        g.TabToNextCell(backward);
        return true;
    }
    int key = vk;
    if (popup) {
        // Keys that end an edit from the open popup do not move the current cell.
        g.HideInplaceEdit();
        if (vk == VK_PRIOR || vk == VK_NEXT || vk == VK_UP || vk == VK_DOWN)
            key = 0;
    } else if (vk == VK_END) {
        toBase(e);
        return true;
    }
    g.DoneInplaceEdit(key, shift);
    reopen();
    return true;
}

void GridDropDownUnit::reopen()
{
    // With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: every key that ends
    // the edit opens the editor again on the cell now current (after Esc, PgUp, PgDn and keys
    // from the open popup the same one). Only Enter did.
    if (m_grid.Navigation.AdvanceOnEnter && m_grid.Navigation.AdvanceAutoEdit)
        m_grid.ShowInplaceEdit();
}

void GridDropDownUnit::focusLost(const QFocusEvent* e)
{
    // The popup taking the focus, a menu, the window losing the activation (or going away), or
    // the grid's own steps do not end the edit.
    if (!m_open || !m_control || m_control->DroppedDown()
        || !focusLossEndsEdit(m_grid, *e, m_control))
        return;
    m_grid.HideInplaceEdit();
}

void forEachMadeDropDown(const QWidget& viewport,
                         const std::function<void(TExtCustomDropDown&)>& apply)
{
    for (TExtCustomDropDown* c :
         viewport.findChildren<TExtCustomDropDown*>(Qt::FindDirectChildrenOnly))
        apply(*c);
}

}  // namespace zfw
