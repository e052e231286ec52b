// An application's editor link: opening, committing, the key protocol and the pop-up window.

#include "grid/edit/EditLink.h"

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/edit/InplaceEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

namespace zfw {

namespace {

bool endsEdit(int key, TShiftState shift)
{
    if (shift.testFlag(ssAlt))
        return true;
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
    }
}

// Hands a key to a widget's own key handling, past the focus chain of its event().
struct KeyAccess : QWidget {
    using QWidget::keyPressEvent;
};

void deliverKey(QWidget& w, QKeyEvent& k)
{
    void (QWidget::*press)(QKeyEvent*) = &KeyAccess::keyPressEvent;
    (w.*press)(&k);
}

bool within(const QWidget* w, const QWidget* area)
{
    return w && area && (w == area || area->isAncestorOf(w));
}

}  // namespace

TEditLink::TEditLink(QObject* parent) : QObject(parent) {}

TEditLink::~TEditLink()
{
    // The control is the application's; only the filter on it is ours.
    releaseControl();
    delete m_popup.data();
}

bool TEditLink::wantsKey(int key) const
{
    switch (key) {
    case VK_UP:
    case VK_DOWN: return WantKeyUpDown;
    case VK_LEFT:
    case VK_RIGHT: return WantKeyLeftRight;
    case VK_HOME:
    case VK_END: return WantKeyHomeEnd;
    case VK_PRIOR:
    case VK_NEXT: return WantKeyPriorNext;
    case VK_RETURN: return WantKeyReturn;
    case VK_ESCAPE: return WantKeyEscape;
    case VK_TAB: return WantTabs;
    default: return false;
    }
}

void TEditLink::EditKeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    Q_UNUSED(Sender);
    TExtStringGrid* g = m_owner;
    if (!g || !m_editing || wantsKey(Key) || !endsEdit(Key, Shift))
        return;
    const int key = Key;
    Key = 0;
    QPointer<TEditLink> self(this);
    QPointer<TExtStringGrid> grid(g);
    EditSession& session = g->editSession();
    if (key == VK_ESCAPE) {
        // The control gets back the text the cell had when the edit began, and the commit
        // that closes the edit finds nothing changed.
        SetEditorValue(session.originalText());
        m_forcedExit = true;
        g->DoneInplaceEdit(0, Shift);
        if (self)
            m_forcedExit = false;
        return;
    }
    const QString value = GetEditorValue();
    if (value != m_loaded) {
        session.storeUnvalidated(value);
        if (!session.commit(value)) {
            // Refused: the link's editor opens again on its cell, filled as any opening is, from
            // what the cell holds now (its old text, or the text the handler gave it).
            if (!self)
                return;
            session.refuse();
            // A pop-up link makes its control anew for each opening: the refused one goes first,
            // as at the end of an edit, so that no second control is left on the window.
            // No longer watched first: its focus going with it is no exit from the edit.
            if (EditStyle == esPopup) {
                releaseControl();
                DestroyEditor();
            }
            if (self && m_owner)
                openOn(*m_owner, m_owner->DisplColIndex(m_editCell.x()), m_editCell.y(), 0);
            return;
        }
    }
    if (!self || !grid)
        return;
    m_forcedExit = true;
    // Only Enter, Tab and the arrows move on; PgUp, PgDn and End just end the edit where it is.
    const bool navigates = key == VK_TAB || key == VK_RETURN || (key >= VK_LEFT && key <= VK_DOWN);
    // Shift+Enter moves back the way Enter moves on.
    const bool back = key == VK_RETURN && Shift.testFlag(ssShift) && !Shift.testFlag(ssAlt);
    // TabToNextAtEnd makes Tab walk the cells also where the grid leaves Tab to the window.
    const bool tabWalk = key == VK_TAB && !Shift.testFlag(ssAlt) && g->Navigation.TabToNextAtEnd
                         && !g->Options().testFlag(goTabs);
    const QPoint from(g->Col(), g->Row());
    g->DoneInplaceEdit(navigates && !Shift.testFlag(ssAlt) && !back && !tabWalk ? key : 0, Shift);
    if (!self)
        return;
    m_forcedExit = false;
    // A key that moved away from the cell leaves the hidden control disabled, so that nothing
    // reaches it until the link opens again (which enables it). Enter, and a key after which
    // the grid already opened this link on the next cell, leave it as it is.
    if (key != VK_RETURN && !m_editing)
        if (QWidget* c = GetEditControl())
            c->setEnabled(false);
    if (grid && back)
        grid->AdvanceToNextCell(grid->Col(), grid->Row(), false, true, false);
    if (grid && tabWalk) {
        focusGrid();
        grid->TabToNextCell(Shift.testFlag(ssShift));
    }
    if (grid && key == VK_TAB && !Shift.testFlag(ssAlt))
        reopenAfterTab(*grid, from);
}

void TEditLink::reopenAfterTab(TExtStringGrid& grid, QPoint from)
{
    // Tab walking the grid's cells goes on editing in the cell it reached, as F2 there would;
    // a check box or radio button there is toggled, not edited, so it stays closed.
    // Where the grid itself opened the new cell's editor, the focus is there already.
    if (!(grid.Options().testFlag(goTabs) || grid.Navigation.TabToNextAtEnd) || !grid.hasFocus())
        return;
    const int col = grid.Col();
    const int row = grid.Row();
    const int rc = grid.RealColIndex(col);
    if (QPoint(col, row) == from || grid.HasCheckBox(rc, row) || grid.HasRadioButton(rc, row)
        || grid.IsRadio(rc, row))
        return;
    // Posted: the new editor opens once this key's handling has finished.
    QCoreApplication::postEvent(&grid, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
}

void TEditLink::SetFocus(bool Value)
{
    QWidget* c = GetEditControl();
    if (Value && c) {
        if (!c->isVisible())
            c->show();
        if (!c->isEnabled())
            c->setEnabled(true);
        watchControl(c);
        c->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Value)
        focusGrid();
}

void TEditLink::SetRect(const TRect& r)
{
    QWidget* c = GetEditControl();
    if (!c)
        return;
    const int line = m_owner ? m_owner->GridLineWidth() : 0;
    c->setGeometry(r.Left, r.Top, std::max(0, r.Width() - line), std::max(0, r.Height() - line));
}

void TEditLink::SetVisible(bool Value)
{
    if (QWidget* c = GetEditControl())
        c->setVisible(Value);
}

QString TEditLink::GetCellValue() const
{
    if (!m_owner)
        return {};
    return m_owner->GetCellEx(m_owner->RealColIndex(m_owner->Col()), m_owner->Row());
}

void TEditLink::SetCellValue(const QString& s)
{
    if (m_owner)
        m_owner->SetEditedCellText(m_owner->RealColIndex(m_owner->Col()), m_owner->Row(), s);
}

void TEditLink::HideEditor()
{
    if (m_owner && m_editing) {
        m_forcedExit = true;
        QPointer<TEditLink> self(this);
        m_owner->HideInplaceEdit();
        if (!self)
            return;
        m_forcedExit = false;
    }
    RestoreWinProc();
}

void TEditLink::EditExit(QObject* Sender)
{
    Q_UNUSED(Sender);
    HideEditor();
}

void TEditLink::FormExit(QObject* Sender)
{
    if (!m_editing)
        return;
    // The grid's text editor, where one was made, holds the link's value too.
    if (m_owner)
        if (TInplaceEdit* text = m_owner->InplaceEditor()) {
            EditSession& session = m_owner->editSession();
            const bool quiet = session.changesQuiet();
            session.setChangesQuiet(true);
            text->setText(GetEditorValue());
            session.setChangesQuiet(quiet);
        }
    if (m_forcedExit) {
        SetCellValue(GetEditorValue());
        return;
    }
    EditExit(Sender);
    if (m_owner)
        m_owner->InvokedFocusChange = true;
}

void TEditLink::RestoreWinProc()
{
    QWidget* c = GetEditControl();
    releaseControl();
    if (c && EditStyle == esInplace)
        c->hide();
}

QWidget* TEditLink::GetParent() const
{
    if (EditStyle == esPopup)
        return m_popup;
    return m_owner ? m_owner->viewport() : nullptr;
}

QWidget* TEditLink::makePopup(TExtStringGrid& grid)
{
    if (!m_popup) {
        // A tool window of the grid's window: it stays above it and goes with it.
        auto* form = new QWidget(grid.window(),
                                 Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        form->setObjectName(QStringLiteral("gridform"));
        form->installEventFilter(this);
        m_popup = form;
    }
    return m_popup;
}

bool TEditLink::openOn(TExtStringGrid& grid, int DCol, int ARow, char16_t startChar)
{
    m_owner = &grid;
    const int C = grid.RealColIndex(DCol);
    m_editCell = QPoint(C, ARow);
    const TRect R = grid.CellRect(DCol, ARow);
    if (EditStyle == esPopup) {
        if (AutoPopupWidth)
            PopupWidth = R.Width();
        QWidget* form = makePopup(grid);
        const QPoint at = PopupLeft == -1 || PopupTop == -1
                              ? grid.viewport()->mapToGlobal(QPoint(R.Left, R.Top))
                              : QPoint(PopupLeft, PopupTop);
        form->move(at);
        form->resize(std::max(1, PopupWidth), std::max(1, PopupHeight));
        form->show();
        CreateEditor(form);
        SetRect(TRect{0, 0, PopupWidth, PopupHeight});
    } else {
        CreateEditor(grid.viewport());
        SetRect(editorRectOf(grid, R));
    }
    SetVisible(true);
    const CellEditorLook look = cellEditorLook(grid, C, ARow, grid.font());
    SetCellProps(look.background, look.font);
    SetProperties();
    grid.DoGetEditorProp(C, ARow, this);
    SetEditorValue(grid.GetEditText(DCol, ARow));
    m_loaded = GetEditorValue();
    m_editing = true;
    SetFocus(true);
    if (QWidget* c = GetEditControl(); c && startChar != 0) {
        QWidget* target = c->focusProxy() ? c->focusProxy() : c;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier,
                                                          QString(QChar(startChar))));
    }
    return true;
}

bool TEditLink::commitEdit()
{
    if (!m_editing)
        return false;
    m_editing = false;
    // A value counts only when it changed: a link that has nothing to show (no control, an
    // empty value) would otherwise empty the cell just by being opened and closed.
    const QString value = GetEditorValue();
    if (m_owner && value != m_loaded)
        m_owner->SetEditedCellText(m_editCell.x(), m_editCell.y(), value);
    QWidget* c = GetEditControl();
    bool hadFocus = c && within(QApplication::focusWidget(), c);
    if (EditStyle != esPopup)
        SetVisible(false);
    RestoreWinProc();
    if (EditStyle == esPopup) {
        // The pop-up window never stays behind an edit that has ended; when it was the active
        // window, the grid's window becomes the active one again, as a closed popup's owner.
        const bool popupActive = m_popup && m_popup->isActiveWindow();
        if (m_inControlEvent) {
            // The control is still handling the event that ended the edit: it is freed once
            // that is done, unless an edit opened on it meanwhile.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_editing)
                        DestroyEditor();
                },
                Qt::QueuedConnection);
        } else {
            DestroyEditor();
        }
        if (m_popup)
            m_popup->hide();
        if (m_owner && m_owner->isVisible()
            && (popupActive || hadFocus || !QApplication::activeWindow())) {
            m_owner->window()->activateWindow();
            hadFocus = true;
        }
    }
    if (hadFocus && m_owner && m_owner->isVisible())
        focusGrid();
    m_editCell = QPoint(-1, -1);
    return true;
}

void TEditLink::focusGrid()
{
    if (!m_owner)
        return;
    const bool was = std::exchange(m_forcedExit, true);
    m_owner->setFocus(Qt::OtherFocusReason);
    m_forcedExit = was;
}

void TEditLink::watchControl(QWidget* control)
{
    if (m_watched == control)
        return;
    releaseControl();
    m_watched = control;
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo box as the control tells the grid of its changes: the grid's current cell
        // with its display column, the selected index and that item's text (none without a
        // selected item, whatever is typed).
        const auto tell = [this, combo] {
            TExtStringGrid* g = m_owner;
            if (!g || !m_editing || !g->OnComboChange)
                return;
            const int index = combo->currentIndex();
            g->OnComboChange(g, g->Col(), g->Row(), index,
                             index >= 0 ? combo->itemText(index) : QString());
        };
        m_comboLinks = {connect(combo, &QComboBox::currentIndexChanged, this, tell),
                        connect(combo, &QComboBox::editTextChanged, this, tell)};
    }
}

void TEditLink::releaseControl()
{
    for (const QMetaObject::Connection& c : m_comboLinks)
        disconnect(c);
    m_comboLinks.clear();
    if (!m_watched)
        return;
    m_watched->removeEventFilter(this);
    for (QWidget* child : m_watched->findChildren<QWidget*>())
        child->removeEventFilter(this);
    m_watched = nullptr;
}

bool TEditLink::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_popup && e->type() == QEvent::WindowDeactivate) {
        FormExit(watched);
        return false;
    }
    if (!m_editing || !m_watched || !m_owner)
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Keys that end the edit are the link's, not the window's shortcuts.
        auto* k = static_cast<QKeyEvent*>(e);
        const int vk = vkFromQtKey(k->key(), k->modifiers());
        const TShiftState shift = shiftFromQt(k->modifiers());
        if ((vk == VK_ESCAPE || vk == VK_RETURN) && !wantsKey(vk) && endsEdit(vk, shift)) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        int vk = vkFromQtKey(k->key(), k->modifiers());
        if (vk != 0) {
            QPointer<TEditLink> self(this);
            EditKeyDown(watched, vk, shiftFromQt(k->modifiers()));
            if (vk == 0 || !self || !m_editing) {
                e->accept();
                return true;
            }
        }
        // A key left to the control stays with it: it goes up from the focused part to the
        // control, as keys do, but no further. One the control does not use (Down in a line
        // edit) would otherwise reach the grid under it and move the current cell.
        // A wanted Tab is a key for the control while the grid takes Tab: delivered as an
        // event it would move the focus (and, through the grid, the current cell) instead.
        const bool tabKey = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                            && m_owner->Options().testFlag(goTabs);
        const bool def = e->isAccepted();
        for (QWidget* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            e->setAccepted(def);
            if (tabKey)
                deliverKey(*w, *k);
            else
                static_cast<QObject*>(w)->event(e);
            if (e->isAccepted() || w == m_watched)
                break;
        }
        e->accept();
        return true;
    }
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(e);
        if (m_forcedExit || f->reason() == Qt::PopupFocusReason
            || f->reason() == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (within(now, m_watched) || within(now, m_popup))
            return false;
        // The focus went elsewhere: the edit ends with the control's value.
        const bool was = std::exchange(m_inControlEvent, true);
        QPointer<TEditLink> self(this);
        HideEditor();
        if (self)
            m_inControlEvent = was;
        return false;
    }
    default: return false;
    }
}

}  // namespace zfw
