// The edit-with-button kinds (free, numeric, float and masked text) and the value-with-unit
// kinds: the grid's two button edits, made with the grid, placed over the cell. The button (or
// F4) passes the text through OnEllipsClick; Enter, Tab, Up and Down confirm and hand the key
// to the grid; PgUp and PgDn end the edit where it is; Esc puts the cell's text back.
//
// Opening and leaving without a change by the user leaves the cell as it was.

#include "grid/ExtGrid.h"
#include "grid/core/EditMask.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/edit/GridEditorUnits.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace zfw {

namespace {

bool isUnitKind(TEditorType kind)
{
    return kind == TEditorType::edUnitEditBtn || kind == TEditorType::edNumericUnitEditBtn
           || kind == TEditorType::edFloatUnitEditBtn;
}

class EditBtnUnit final : public QObject, public IGridCellEditor {
public:
    EditBtnUnit(TExtStringGrid& grid, TEditorType kind)
        : m_grid(grid), m_kind(kind),
          m_edit(isUnitKind(kind) ? static_cast<TEsgEditBtn*>(grid.unitEditBtn())
                                  : static_cast<TEsgEditBtn*>(grid.editBtn()))
    {
        m_edit->installEventFilter(this);
        connect(m_edit, &TEsgEditBtn::clickBtn, this, [this] { buttonPressed(); });
        connect(m_edit, &QLineEdit::textEdited, this, [this] { advanceWhenFull(); });
        connect(m_edit, &QLineEdit::textChanged, this, [this] {
            if (!m_open)
                return;
            fitLimit();
            // The cell shows the value as it is typed; a value with a unit is stored whole
            // when the edit ends.
            if (!isUnitKind(m_kind))
                m_follow.follow(m_grid, m_col, m_row, current());
            // The form hears each change of the edit-button editor's text, as of the text
            // editor's; it heard none of them.
            if (!isUnitKind(m_kind) && m_grid.OnEditChange)
                m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), m_edit->text());
        });
    }

    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        m_col = m_grid.RealColIndex(DCol);
        m_row = ARow;
        m_fill = m_grid.GetEditText(DCol, ARow);
        const TRect R = editorCellRect(m_grid, DCol, ARow);
        const QPoint off = m_grid.viewport()->pos();
        m_edit->setGeometry(R.Left + off.x(), R.Top + off.y(), R.Right - R.Left - 1,
                            R.Bottom - R.Top - 1);
        // The limit is applied after the text is in (see fitLimit): set first, the field's
        // maximum length cut a longer stored text, and any change then stored it cut.
        m_limit = m_grid.GetEditLimit();
        m_edit->setMaxLength(32767);
        // The mask first, so that the cell's text is fitted into it. A stored text longer
        // than the mask opens without it: the mask would cut it, and the cut text would be
        // stored by any change the user makes.
        m_mask = m_kind == TEditorType::edMaskEditBtn
                     ? LineEditMaskOf(m_grid.GetEditMask(DCol, ARow))
                     : LineEditMask{};
        if (!MaskFitsText(m_mask, m_fill))
            m_mask = LineEditMask{};
        m_edit->setInputMask(m_mask.inputMask);
        if (auto* unit = qobject_cast<TEsgUnitEditBtn*>(m_edit)) {
            unit->SetUnitID(QString());
            unit->setText(QString());
            unit->SetTextAndUnit(m_fill);
        } else {
            m_edit->setText(m_fill);
        }
        fitLimit();
        const EditorButtonTones tones = editorButtonTones(m_grid.ColorTones());
        applyButtonTones(*m_edit->Button(), tones);
        m_edit->Button()->setFlat(tones.flat);
        applyCellTextColors(m_grid, *m_edit, m_col, ARow);
        m_grid.DoGetEditorProp(m_col, ARow, m_edit);
        m_loaded = current();
        m_follow = EditedCellFollower();
        m_open = true;
        session.begin(m_edit);
        m_edit->setEnabled(true);
        m_edit->show();
        m_edit->setFocus(Qt::OtherFocusReason);
        // Opened by a click in the cell: the caret goes under the pointer, nothing selected,
        // as in the text editor and the combo.
        if (session.openedByClick()) {
            const QPoint p = m_edit->mapFromGlobal(
                m_grid.viewport()->mapToGlobal(session.clickPos()));
            if (m_edit->rect().contains(p)) {
                m_edit->setCursorPosition(m_edit->cursorPositionAt(p));
                session.clearClick();
            }
        }
        postStartChar(m_edit, startChar);
        return true;
    }
    bool commit(EditSession& session) override
    {
        session.end();
        if (!m_open)
            return false;
        m_open = false;
        const QString v = current();
        if (v != m_loaded && v != m_fill) {
            m_follow.stored();
            m_grid.SetEditedCellText(m_col, m_row, v);
        } else {
            m_follow.putBack(m_grid, m_col, m_row);
        }
        const bool hadFocus = m_edit->hasFocus();
        m_edit->hide();
        m_edit->setEnabled(false);
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus(Qt::OtherFocusReason);
        return true;
    }
    void cancel(EditSession&) override { restore(); }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = isUnitKind(m_kind) ? m_grid.Options().testFlag(goTabs)
                                        : m_grid.EditorWantsTab();
        return p;
    }
    bool hasButton() const override { return true; }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_edit || !m_open || m_passing)
            return false;
        if (claimEditorShortcut(e))
            return true;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!isUnitKind(m_kind) && gridHearsKey(*k))
                return true;
            noteKeyDown(*k);
            return keyDown(k);
        }
        if (e->type() == QEvent::KeyRelease && !isUnitKind(m_kind)) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (m_grid.OnKeyUp && k->key() != 0) {
                int vk = vkFromQtKey(k->key(), k->modifiers());
                QPointer<QObject> self(this);
                m_grid.OnKeyUp(&m_grid, vk, shiftFromQt(k->modifiers()));
                if (!self || !m_open)
                    return true;
            }
            return keyUp(*k);
        }
        if (e->type() == QEvent::MouseButtonDblClick && !isUnitKind(m_kind)) {
            // The edit selects its word first; then the form hears of the double click as
            // from the text editor.
            QPointer<QObject> self(this);
            m_passing = true;
            static_cast<QObject*>(m_edit)->event(e);
            if (!self)
                return true;
            m_passing = false;
            if (m_open && m_grid.OnDblClickCell)
                m_grid.OnDblClickCell(&m_grid, m_grid.Row(), m_grid.Col());
            return true;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto* f = static_cast<QFocusEvent*>(e);
            // The unit menu and the button take the focus without ending the edit.
            if (!m_edit->hasFocus() && focusLossEndsEdit(m_grid, *f, m_edit))
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_open && !m_edit->hasFocus())
                            m_grid.HideInplaceEdit();
                    },
                    Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString current() const
    {
        if (auto* unit = qobject_cast<const TEsgUnitEditBtn*>(m_edit))
            return unit->GetTextAndUnit();
        // What the mask keeps of the shown text: without its literals when it says so.
        if (!m_mask.inputMask.isEmpty())
            return MaskedValueOf(m_mask, m_edit->displayText());
        return m_edit->text();
    }
    // A text the validation left, in the editor. The value-with-unit edit splits it again: put
    // whole into its value, the unit it kept showed a second time after the value, and a
    // second Enter stored the unit twice.
    void showText(const QString& text)
    {
        if (auto* unit = qobject_cast<TEsgUnitEditBtn*>(m_edit)) {
            unit->SetUnitID(QString());
            unit->SetTextAndUnit(text);
        } else {
            m_edit->setText(text);
        }
    }
    void restore()
    {
        if (auto* unit = qobject_cast<TEsgUnitEditBtn*>(m_edit)) {
            unit->SetUnitID(QString());
            unit->SetTextAndUnit(m_fill);
        } else {
            m_follow.loading([this] { m_edit->setText(m_fill); });
            m_follow.putBack(m_grid, m_col, m_row);
        }
    }

    void buttonPressed()
    {
        if (!m_open)
            return;
        const QString s = m_grid.DoEllipsClick(m_edit->text());
        m_edit->setText(s);
        m_edit->selectAll();
        auto* btn = qobject_cast<TGridEditBtn*>(m_edit);
        if (btn && btn->StopEditAfterClick) {
            m_grid.HideInplaceEdit();
            m_grid.setFocus(Qt::OtherFocusReason);
        }
    }

    // The form's key events of the edit-button editor, the grid their sender: a key the
    // editor does not handle itself is the form's OnKeyDown first, a typed character its
    // OnKeyPress; a key or character the form clears (sets to 0) goes no further. The
    // character that opened the editor comes posted without a key: the form has heard it from
    // the grid already. True when the key was taken.
    bool gridHearsKey(const QKeyEvent& k)
    {
        TExtStringGrid& g = m_grid;
        if (k.key() == 0)
            return false;
        QPointer<QObject> self(this);
        const int vk = vkFromQtKey(k.key(), k.modifiers());
        if (g.OnKeyDown && !handlesKey(vk)) {
            int key = vk;
            g.OnKeyDown(&g, key, shiftFromQt(k.modifiers()));
            if (!self || !m_open)
                return true;
            if (key == 0)
                return true;
        }
        const QString t = k.text();
        if (!g.OnKeyPress || t.size() != 1 || !t.at(0).isPrint() || handlesKey(vk))
            return false;
        char16_t ch = t.at(0).unicode();
        g.OnKeyPress(&g, ch);
        if (!self || !m_open || ch == 0)
            return true;
        if (ch != t.at(0).unicode()) {
            // The form's own character goes in instead, as the edit would have typed it.
            QKeyEvent changed(k.type(), k.key(), k.modifiers(), QString(QChar(ch)));
            m_passing = true;
            QCoreApplication::sendEvent(m_edit, &changed);
            if (self)
                m_passing = false;
            return true;
        }
        return false;
    }

    // Tab, Enter, Esc, PgUp, PgDn, Up and Down: the keys the editor ends or confirms with.
    static bool handlesKey(int vk)
    {
        return vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_PRIOR || vk == VK_NEXT
               || vk == VK_UP || vk == VK_DOWN;
    }

    // What the key-up steps look back at: the caret and selection before the key, and whether
    // the key may complete the text (a deletion must not put back what it removed).
    void noteKeyDown(const QKeyEvent& e)
    {
        if (e.isAutoRepeat() && (e.key() == Qt::Key_Left || e.key() == Qt::Key_Right))
            m_selectedAtKeyDown = true;
        else
            m_selectedAtKeyDown = m_edit->hasSelectedText();
        m_selKeyDown = m_edit->cursorPosition();
        m_completes = e.key() != Qt::Key_Backspace && e.key() != Qt::Key_Delete;
    }

    bool keyUp(const QKeyEvent& e)
    {
        TExtStringGrid& g = m_grid;
        const bool plain = e.modifiers() == Qt::NoModifier && !e.isAutoRepeat();
        if (plain && g.Navigation.CursorWalkEditor && !m_edit->hasSelectedText()
            && !m_selectedAtKeyDown
            && ((e.key() == Qt::Key_Left && m_edit->cursorPosition() == 0 && m_selKeyDown == 0)
                || (e.key() == Qt::Key_Right && m_edit->text().size() == m_selKeyDown))) {
            cursorWalk(e.key() == Qt::Key_Right);
            return true;
        }
        if (plain && m_completes && g.Lookup && !m_edit->hasSelectedText())
            completeFromLookup();
        return false;
    }

    // Left at the start or Right at the end leaves for the neighbouring cell, with the value
    // confirmed first; a refused value keeps the edit where it is.
    void cursorWalk(bool forward)
    {
        TExtStringGrid& g = m_grid;
        QPointer<QObject> self(this);
        if (!confirm() || !self)
            return;
        const int col = g.Col();
        const int row = g.Row();
        g.HideInplaceEdit();
        g.setFocus(Qt::OtherFocusReason);
        g.CursorWalkMove(col, row, forward);
    }

    // The typed characters stay as typed; the rest of the first matching entry follows,
    // selected so that typing on replaces it.
    void completeFromLookup()
    {
        const int typed = m_edit->cursorPosition();
        const QString prefix = m_edit->text().left(typed);
        if (prefix.isEmpty())
            return;
        const QString item = m_grid.LookupEntry(prefix);
        if (item.isNull())
            return;
        const QString completed = prefix + item.mid(typed);
        if (completed != m_edit->text())
            m_edit->setText(completed);
        m_edit->setSelection(typed, int(completed.size()) - typed);
    }

    // The commit step of a confirming key: a changed value is validated; a refusal shows the
    // value the validation left, selected. False when refused.
    bool confirm()
    {
        QString v = current();
        if (v == m_loaded || v == m_fill) {
            const std::optional<QString> same = unchangedToValidate(m_grid);
            if (!same)
                return true;
            v = *same;
        }
        EditSession& session = m_grid.editSession();
        QPointer<QObject> self(this);
        session.storeUnvalidated(v);
        if (!session.commit(v)) {
            if (self && m_open) {
                showText(session.committedText());
                m_edit->selectAll();
                session.refuse();
            }
            return false;
        }
        if (self) {
            m_fill = m_loaded = current();
            m_follow.stored();
        }
        return true;
    }

    // With AdvanceAuto a masked edit whose every position the user has filled acts as Enter,
    // as the text editor does at its length limit. After the edit has taken the key.
    // The field takes typing up to the column's limit but keeps a longer stored text, which
    // may only shrink: the text editor's rule.
    void fitLimit()
    {
        const int len = int(m_edit->text().size());
        m_edit->setMaxLength(m_limit > 0 ? std::max(m_limit, len) : 32767);
    }

    void advanceWhenFull()
    {
        if (!m_open || m_mask.inputMask.isEmpty() || !m_grid.Navigation.AdvanceAuto()
            || !m_grid.Navigation.AdvanceOnEnter || !MaskIsFull(m_mask, m_edit->displayText()))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_open || !MaskIsFull(m_mask, m_edit->displayText()))
                    return;
                QPointer<QObject> self(this);
                if (!confirm() || !self)
                    return;
                m_grid.DoneInplaceEdit(VK_RETURN, TShiftState());
            },
            Qt::QueuedConnection);
    }

    // The keys the edit hands back; true when the key was taken.
    bool keyDown(QKeyEvent* e)
    {
        const TShiftState shift = shiftFromQt(e->modifiers());
        const int vk = vkFromQtKey(e->key(), e->modifiers());
        switch (vk) {
        case VK_TAB:
            if (!keyPolicy(m_grid.editSession()).keepsTab)
                return false;
            break;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN: break;
        default: return false;
        }
        // With Ctrl the edit-button editor keeps the key (Ctrl+Enter does not confirm), and
        // the key stops there: the field ignores Ctrl+PgUp and Ctrl+PgDn, which then went on to
        // the grid and moved the current cell to the top or bottom under the open edit. The
        // value-with-unit editor has no such rule: it ends and confirms with Ctrl held as
        // without, where Ctrl+Enter and Ctrl+Esc did nothing and Ctrl+PgUp moved the grid.
        if (shift.testFlag(ssCtrl) && !isUnitKind(m_kind)) {
            QPointer<QObject> self(this);
            m_passing = true;
            static_cast<QObject*>(m_edit)->event(e);
            if (self)
                m_passing = false;
            e->accept();
            return true;
        }
        e->accept();
        TExtStringGrid& g = m_grid;
        QPointer<QObject> self(this);
        if ((vk == VK_TAB || vk == VK_RETURN || vk == VK_UP || vk == VK_DOWN)
            && (!confirm() || !self))
            return true;
        if (vk == VK_ESCAPE)
            g.editSession().cancel();
        if (vk == VK_TAB && g.Options().testFlag(goTabs)) {
            endEditAndTab(g, isBackTab(*e));
            return true;
        }
        g.DoneInplaceEdit(vk == VK_PRIOR || vk == VK_NEXT ? 0 : vk, shift);
        return true;
    }

    TExtStringGrid& m_grid;
    TEditorType m_kind;
    // The grid's own edit (made with the grid); the unit only drives it.
    QPointer<TEsgEditBtn> m_edit;
    bool m_open = false;
    // A character the form changed is on its way into the edit.
    bool m_passing = false;
    int m_col = -1;
    int m_row = -1;
    QString m_fill;
    QString m_loaded;
    EditedCellFollower m_follow;
    // The column's edit length; 0 for none.
    int m_limit = 0;
    LineEditMask m_mask;
    int m_selKeyDown = 0;
    bool m_selectedAtKeyDown = false;
    bool m_completes = true;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeEditBtnUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<EditBtnUnit>(grid, kind);
}

}  // namespace zfw
