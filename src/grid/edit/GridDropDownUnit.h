#pragma once
// The grid's drop-down editors (track bar, memo, calculator, time picker, detail list, colour
// and image pickers): one control of the drop-down family per kind, made the first time such a
// cell opens and placed over the cell. The keys that confirm, cancel or end an edit are the
// same for every member and are handled here once; what a member does differently is a row
// of DropDownKeyRules and the few steps it overrides (loading the cell, what its commit
// stores).
//
// Opening and leaving without a change by the user leaves the cell as it was: a control shows
// the cell's text as it reads it (a track bar shows "abc" as 0), and storing that reading
// would rewrite a cell nobody edited.

#include "controls/ExtDropDown.h"
#include "grid/edit/GridCellEditor.h"

#include <QKeyEvent>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QFocusEvent;

namespace zfw {

// How one member's keys differ from the shared rules.
struct DropDownKeyRules {
    // While the popup is open, every key but Tab, Enter and Esc goes to the control.
    bool popupTakesKeys = false;
    // Only Enter validates; Up and Down end the edit without a validation.
    bool onlyEnterValidates = false;
    // Enter first works out the control's pending operation (the calculator).
    bool resultOnEnter = false;
    // An edit opened by a click puts the caret under the mouse.
    bool caretUnderMouse = false;
    // Home ends the edit where it stands, as PgUp and PgDn do, instead of going to the control
    // (while the popup is open it goes there all the same when the popup takes the keys).
    bool homeEndsEdit = false;
};

class GridDropDownUnit : public IGridCellEditor {
public:
    GridDropDownUnit(TExtStringGrid& grid, TEditorType kind, DropDownKeyRules rules);
    ~GridDropDownUnit() override;

    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override;
    bool commit(EditSession& session) override;
    void cancel(EditSession& session) override;
    EditorKeyPolicy keyPolicy(const EditSession& session) const override;
    bool hasButton() const override { return true; }
    bool hasDropDown() const override { return true; }
    const EditCharRule& chars() const override;

    // What the control hands over (TGridDropDownOf)
    // A key pressed in the control or its popup; false: the control's own handling takes it.
    // toBase runs the control's own handling where the shared rules pass a key on.
    bool keyDown(QKeyEvent* e, const std::function<void(QKeyEvent*)>& toBase);
    // Esc and Enter belong to the open editor, not to a shortcut of the window.
    bool claimsShortcut(const QKeyEvent* e) const;
    // Tab reaches the key handling (instead of moving the focus) while the grid takes Tab.
    bool takesTab(const QKeyEvent* e) const;
    void focusLost(const QFocusEvent* e);
    // The member's control, made now when no cell has opened it yet (a program fills its
    // items before the first edit).
    TExtCustomDropDown* ensureControl()
    {
        makeOnce();
        return m_control;
    }

protected:
    // The member's control, a child of `parent` (made through TGridDropDownOf).
    virtual TExtCustomDropDown* makeControl(QWidget* parent) = 0;
    // Shows real cell (col, row), whose edit text is `fill`, in the control.
    virtual void load(int col, int row, const QString& fill) = 0;
    // What the user can change, compared to tell whether the edit changed anything.
    virtual QString state() const { return control()->GetText(); }
    // The text a validation sees and the commit stores; nothing for a member storing no text.
    virtual std::optional<QString> cellText() const { return control()->GetText(); }
    // Writes the edit's value into real cell (col, row).
    virtual void store(int col, int row);
    // A validation corrected or refused the value: the control shows `text`.
    virtual void showText(const QString& text) { control()->SetText(text); }
    // Runs before Enter's validation when the rules ask for it.
    virtual void beforeEnter() {}
    // When the control takes the cell's background and text colours: once it shows the cell's
    // value (over what the editor properties set), before the editor properties (which may
    // then change them), or never (the pickers, whose face shows their own value).
    enum class CellColours { AfterValue, BeforeProps, Never };
    virtual CellColours cellColours() const { return CellColours::AfterValue; }

    TExtStringGrid& grid() const { return m_grid; }
    TEditorType kind() const { return m_kind; }
    TExtCustomDropDown* control() const { return m_control; }
    // True while the unit fills the control: its change events are no user's changes.
    bool loading() const { return m_loading; }
    bool isOpen() const { return m_open; }

private:
    void makeOnce();
    void reload();
    // The validation of Enter (and of Up and Down where the rules say so); false: refused,
    // the edit stays open.
    bool confirm();
    void reopen();

    TExtStringGrid& m_grid;
    TEditorType m_kind;
    DropDownKeyRules m_rules;
    QPointer<TExtCustomDropDown> m_control;
    bool m_open = false;
    bool m_loading = false;
    int m_col = -1;
    int m_row = -1;
    QString m_fill;
    QString m_loaded;
};

// Runs `apply` on each drop-down editor control the grid of `viewport` has made so far (they
// live on the viewport). A style or tones set on the grid reach those at once: a program that
// set one up (ColorPickerDropDown ...) reads the grid's look there before the editor opens
// again, which applies it as well.
void forEachMadeDropDown(const QWidget& viewport,
                         const std::function<void(TExtCustomDropDown&)>& apply);

// A drop-down control that hands its keys and its focus loss to the grid's unit first.
template <class Control>
class TGridDropDownOf final : public Control {
public:
    TGridDropDownOf(QWidget* parent, GridDropDownUnit& unit) : Control(parent), m_unit(unit) {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride
            && m_unit.claimsShortcut(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress && m_unit.takesTab(static_cast<QKeyEvent*>(e))) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
        return Control::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_unit.keyDown(e, [this](QKeyEvent* k) { Control::keyPressEvent(k); }))
            Control::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Control::focusOutEvent(e);
        m_unit.focusLost(e);
    }

private:
    GridDropDownUnit& m_unit;
};

}  // namespace zfw
