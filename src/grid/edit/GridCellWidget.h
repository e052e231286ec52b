#pragma once
// What the editors that the grid places over a cell as a widget of their own share: the keys
// an open editor claims from the window's shortcuts, Tab when the grid wants the editor to
// handle it, a focus loss ending the edit, the commit of a changed value through the edit
// session, and closing. TGridCellWidget<Base> adds these to an editor widget; GridWidgetUnit
// is the registry unit that makes such a widget on first use and drives it.
//
// A value counts as changed only when the user changed it: the editor shows the cell's text
// as its kind reads it, and storing that reading would rewrite a cell nobody edited.

#include "grid/ExtGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCellEditor.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

namespace zfw {

inline bool isEscOrEnter(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Escape || k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
}

// Esc, Enter and Return belong to an open editor, not to the window's shortcuts; true (and the
// event accepted) for those.
inline bool claimEditorShortcut(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride || !isEscOrEnter(*static_cast<QKeyEvent*>(e)))
        return false;
    e->accept();
    return true;
}

// Tab or Shift+Tab without Ctrl or Alt (those stay the window's focus keys).
inline bool isPlainTab(const QKeyEvent& k)
{
    return (k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab)
           && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

inline bool isBackTab(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Backtab || k.modifiers().testFlag(Qt::ShiftModifier);
}

// The character that opened the editor reaches it as a typed key once it is shown.
inline void postStartChar(QWidget* editor, char16_t c)
{
    if (c != 0)
        QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier,
                                                          QString(QChar(c))));
}

// Ends the edit and moves on as Tab moves in the grid.
inline void endEditAndTab(TExtStringGrid& g, bool backward) { g.tabFromEditor(backward); }

// A focus loss ends the edit unless a popup (a menu, a calendar, a validation's message box)
// took the focus, the window lost the activation, the grid blocks it, or `editor` is no longer
// the open one. A window going away deactivates first: ending the edit then ran the form's
// validation handler on a form half destroyed.
inline bool focusLossEndsEdit(TExtStringGrid& g, const QFocusEvent& f, const QWidget* editor)
{
    return f.reason() != Qt::PopupFocusReason && f.reason() != Qt::ActiveWindowFocusReason
           && !g.editSession().state().FBlockFocus && g.editSession().editor() == editor;
}

// With AlwaysValidate a confirm of the value the editor loaded is validated too: with the
// cell's own text, since the editor shows it as its kind reads it and that reading is no value
// the user gave. Nothing to validate otherwise. A confirm of an unchanged value used to skip
// the validation, so the form never saw it although it asked to see every value.
inline std::optional<QString> unchangedToValidate(TExtStringGrid& g)
{
    if (!g.AlwaysValidate)
        return std::nullopt;
    return g.GetCurrentCell();
}

// The edited cell follows an editor's text as it changes, as it follows the text editor's: what
// the grid shows and what a handler reads of the cell is what is being typed. The cell's own
// text goes back when the edit ends without a value: on Esc, and on a confirm of the text the
// editor loaded, which is the cell as the kind reads it and would otherwise be left behind in
// a cell nobody edited.
class EditedCellFollower {
public:
    // The editor's text is now `text`: written to the edited cell (ACol real) while the edit
    // is open and the change is no load of the editor's own.
    void follow(TExtStringGrid& g, int ACol, int ARow, const QString& text)
    {
        if (m_loading || !g.editSession().isOpen())
            return;
        m_followed = true;
        g.SetEditText(g.DisplColIndex(ACol), ARow, text);
    }
    // The edit ends without storing: the cell gets its text from before the edit back when
    // the typing changed it.
    void putBack(TExtStringGrid& g, int ACol, int ARow)
    {
        if (!std::exchange(m_followed, false))
            return;
        const QString& was = g.editSession().originalText();
        if (g.store().GetGridCell(ACol, ARow) != was)
            g.SetCellEx(ACol, ARow, was);
    }
    // The value was stored: the cell holds it now.
    void stored() { m_followed = false; }
    // `load` sets the editor's text for its own reasons (the cell's text put back); the cell
    // does not follow that.
    template <class F>
    void loading(F&& load)
    {
        const bool was = std::exchange(m_loading, true);
        load();
        m_loading = was;
    }

private:
    bool m_followed = false;
    bool m_loading = false;
};

template <class Base>
class TGridCellWidget : public Base {
public:
    // `args` go to Base after its parent, the grid's viewport.
    template <class... Args>
    explicit TGridCellWidget(TExtStringGrid& grid, Args&&... args)
        : Base(grid.viewport(), std::forward<Args>(args)...), m_grid(grid)
    {
        this->hide();
        this->setEnabled(false);
    }

    bool isOpen() const { return m_open; }

    // Stores the changed value (with `store`) in the cell the editor opened on and hides it;
    // false when none was open.
    bool close(bool store)
    {
        if (!m_open)
            return false;
        m_open = false;
        if (store) {
            if (const std::optional<QString> v = value()) {
                m_follow.stored();
                m_grid.SetEditedCellText(m_col, m_row, *v);
            } else {
                m_follow.putBack(m_grid, m_col, m_row);
            }
        }
        const bool hadFocus = this->hasFocus();
        hidePopups();
        this->hide();
        this->setEnabled(false);
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus(Qt::OtherFocusReason);
        return true;
    }

    // Esc: the value from before the edit, which the commit then leaves alone.
    virtual void restore() = 0;

    // The value to store, or nothing when the user changed nothing.
    virtual std::optional<QString> value() const
    {
        const QString t = shownText();
        if (t == m_loaded || t == m_fill)
            return std::nullopt;
        return storedValue();
    }

protected:
    // The text the editor shows now.
    virtual QString shownText() const = 0;
    // The changed value as the cell stores it.
    virtual QString storedValue() const { return shownText(); }
    // The editor keeps Tab to end the edit and move on itself.
    virtual bool keepsTab() const = 0;
    // The keys the open editor takes before the window's shortcuts see them.
    virtual bool claimsKey(const QKeyEvent& k) const { return isEscOrEnter(k); }
    // A refused commit: what the editor shows for the user to correct.
    virtual void showRefused() {}
    // Closing hides what the editor has opened (a calendar).
    virtual void hidePopups() {}

    // The edit begins on display cell (DCol, ARow): the cell's text is read and the editor
    // covers the cell, one pixel less each way for the grid line.
    void place(int DCol, int ARow)
    {
        m_col = m_grid.RealColIndex(DCol);
        m_row = ARow;
        m_fill = m_grid.GetEditText(DCol, ARow);
        const TRect R = editorCellRect(m_grid, DCol, ARow);
        this->setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
    }

    // The editor holds the cell's value: it shows up with the focus.
    void showLoaded()
    {
        m_loaded = shownText();
        m_follow = EditedCellFollower();
        m_open = true;
        this->setEnabled(true);
        this->show();
        this->setFocus(Qt::OtherFocusReason);
    }

    bool event(QEvent* e) override
    {
        if (m_open && e->type() == QEvent::ShortcutOverride
            && claimsKey(*static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        if (m_open && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (isPlainTab(*k) && keepsTab()) {
                this->keyPressEvent(k);
                return true;
            }
        }
        return Base::event(e);
    }

    // Tab that the open editor does not keep leaves it as it leaves the grid; a date picker's
    // own Tab stepped from field to field inside the cell instead.
    bool focusNextPrevChild(bool next) override
    {
        if (!m_open)
            return Base::focusNextPrevChild(next);
        m_grid.tabFromEditor(!next);
        return true;
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        Base::focusOutEvent(e);
        if (m_open && focusLossEndsEdit(m_grid, *e, this))
            m_grid.HideInplaceEdit();
    }

    // The commit step of a confirming key: a changed value is validated; a refusal keeps the
    // edit open and the grid where it is. False when refused.
    bool confirm()
    {
        std::optional<QString> v = value();
        if (!v)
            v = unchangedToValidate(m_grid);
        if (!v)
            return true;
        EditSession& session = m_grid.editSession();
        QPointer<QObject> self(this);
        session.storeUnvalidated(*v);
        if (session.commit(*v)) {
            if (self) {
                m_fill = m_loaded = shownText();
                m_follow.stored();
            }
            return true;
        }
        if (!self)
            return false;
        showRefused();
        session.refuse();
        return false;
    }

    TExtStringGrid& m_grid;
    bool m_open = false;
    // The cell the edit opened on (real column).
    int m_col = -1;
    int m_row = -1;
    // The cell's text as the edit began, and the editor's text right after loading it.
    QString m_fill;
    QString m_loaded;
    // Used by the kinds whose cell follows the typing; for the others it does nothing.
    EditedCellFollower m_follow;
};

// The unit of the kinds one TGridCellWidget serves. Widget is made on first use, as a child
// of the grid's viewport (the grid owns it), and has load(kind, DCol, ARow).
template <class Widget>
class GridWidgetUnit : public IGridCellEditor {
public:
    GridWidgetUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}
    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        widget();
        session.begin(m_widget);
        m_widget->load(m_kind, DCol, ARow);
        if (takesStartChar())
            postStartChar(m_widget, startChar);
        return true;
    }
    bool commit(EditSession& session) override
    {
        session.end();
        return m_widget && m_widget->close(true);
    }
    void cancel(EditSession&) override
    {
        if (m_widget)
            m_widget->restore();
    }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

    // The kind's widget, made now when no cell has opened it yet (a program sets it up before
    // the first edit). Kinds whose units give the same editorName share one widget: a setting
    // made on it holds for each of them.
    Widget* widget()
    {
        if (m_widget)
            return m_widget;
        const QString name = editorName();
        if (!name.isEmpty())
            for (QObject* o : m_grid.viewport()->children())
                if (auto* w = dynamic_cast<Widget*>(o); w && w->objectName() == name)
                    return m_widget = w;
        m_widget = makeWidget();
        m_widget->setObjectName(name);
        return m_widget;
    }

protected:
    // A typed character that opens the editor goes on into it.
    virtual bool takesStartChar() const { return true; }
    // The kinds' widget, made on first use.
    virtual Widget* makeWidget() { return new Widget(m_grid); }
    // The grid's name for the kind's editor; empty: a widget of the kind's own.
    virtual QString editorName() const { return {}; }

    TExtStringGrid& m_grid;
    TEditorType m_kind;
    QPointer<Widget> m_widget;
};

}  // namespace zfw
