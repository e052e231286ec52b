#include "grid/edit/ControlTagEditors.h"

#include "grid/ExtGrid.h"
#include "grid/core/EditMask.h"
#include "grid/edit/GridEditorUnits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace zfw {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isPlainTab(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_Tab && !(k->modifiers() & ~Qt::KeypadModifier);
}

// A limit never cuts the text the control already holds.
int maxLengthFor(int maxLen, const QString& value)
{
    constexpr int kNoLimit = 32767;
    return maxLen > 0 ? std::max(maxLen, int(value.size())) : kNoLimit;
}

class ControlEditUnit final : public IGridControlEditor {
public:
    explicit ControlEditUnit(TExtStringGrid& grid) : m_grid(grid) {}
    ~ControlEditUnit() override
    {
        if (m_edit) {
            m_edit->detach();
            delete m_edit.data();
        }
    }

    bool open(const ControlEditRequest& r) override
    {
        LineEditMask mask;
        if (r.Type == QLatin1String("MASK")) {
            mask = LineEditMaskOf(r.Prop);
            // A mask that gives no position, or a value longer than the mask, opens nothing:
            // the edit would show a plain box or cut the value.
            if (mask.inputMask.isEmpty() || !MaskFitsText(mask, r.Value))
                return false;
        }
        TControlEdit* e = edit();
        e->hide();
        e->setInputMask(mask.inputMask);
        e->setEchoMode(r.Type == QLatin1String("PASSWORD") ? QLineEdit::Password
                                                           : QLineEdit::Normal);
        if (mask.inputMask.isEmpty())
            e->setMaxLength(maxLengthFor(r.MaxLen, r.Value));
        e->setText(r.Value);
        m_mask = mask;
        if (!mask.inputMask.isEmpty() && !keptUnderMask(r.Value)) {
            // Characters the mask does not accept would be dropped by the first commit.
            e->setInputMask(QString());
            m_mask = LineEditMask{};
            return false;
        }
        place(r.Box);
        e->show();
        e->raise();
        e->setFocus(Qt::OtherFocusReason);
        return true;
    }

    QString value() const override
    {
        if (!m_edit)
            return {};
        return m_mask.inputMask.isEmpty() ? m_edit->text()
                                          : MaskedValueOf(m_mask, m_edit->displayText());
    }

    void close() override
    {
        if (m_edit)
            m_edit->hide();
    }

    void place(const QRect& box) override
    {
        // Inside the drawn box's border, which stays visible around the frameless edit.
        if (m_edit)
            m_edit->setGeometry(box.adjusted(1, 1, -1, -1));
    }

    QWidget* widget() const override { return m_edit; }

private:
    TControlEdit* edit()
    {
        if (!m_edit) {
            m_edit = new TControlEdit(m_grid);
            m_edit->setFrame(false);
            // A PASSWORD control hides each typed character behind "*", whatever round dot
            // the style would choose.
            m_edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        }
        return m_edit;
    }

    // The value reads back the same from the masked box, with or without the literals.
    bool keptUnderMask(const QString& v) const
    {
        LineEditMask other = m_mask;
        other.saveLiterals = !other.saveLiterals;
        const QString shown = m_edit->displayText();
        return MaskedValueOf(m_mask, shown) == v || MaskedValueOf(other, shown) == v;
    }

    TExtStringGrid& m_grid;
    QPointer<TControlEdit> m_edit;
    LineEditMask m_mask;
};

class ControlComboUnit final : public IGridControlEditor {
public:
    explicit ControlComboUnit(TExtStringGrid& grid) : m_grid(grid) {}
    ~ControlComboUnit() override
    {
        if (m_combo) {
            m_combo->detach();
            delete m_combo.data();
        }
    }

    bool open(const ControlEditRequest& r) override
    {
        TControlCombo* c = combo();
        c->hide();
        c->setComboStyle(r.Editable ? csDropDown : csDropDownList);
        // The items are the request's alone: none of another control's choices stay behind.
        c->setItems(r.Items);
        c->setText(r.Value);
        if (r.Editable && c->lineEdit())
            c->lineEdit()->setMaxLength(maxLengthFor(r.MaxLen, r.Value));
        c->setDropDownCount(std::max(r.DropCount, 1));
        m_value = r.Value;
        m_listOnly = !r.Editable;
        place(r.Box);
        c->show();
        c->raise();
        c->setFocus(Qt::OtherFocusReason);
        c->showPopup();
        return true;
    }

    QString value() const override
    {
        if (!m_combo)
            return {};
        // A pick-only list whose value is none of its items keeps the value until an item
        // is chosen.
        if (m_listOnly && m_combo->currentIndex() < 0)
            return m_value;
        return m_combo->text();
    }

    int itemIndex() const override { return m_combo ? m_combo->currentIndex() : -1; }

    void close() override
    {
        if (!m_combo)
            return;
        m_combo->hidePopup();
        m_combo->hide();
    }

    void place(const QRect& box) override
    {
        // Over the drawn box, its own frame in place of the box's.
        if (m_combo)
            m_combo->setGeometry(box);
    }

    QWidget* widget() const override { return m_combo; }

private:
    TControlCombo* combo()
    {
        if (!m_combo)
            m_combo = new TControlCombo(m_grid);
        return m_combo;
    }

    TExtStringGrid& m_grid;
    QPointer<TControlCombo> m_combo;
    QString m_value;
    bool m_listOnly = false;
};

}  // namespace

void controlEditorEnter(TExtStringGrid& grid, const QKeyEvent& enter)
{
    grid.ControlEditExit();
    grid.setFocus(Qt::OtherFocusReason);
    // The editors do not keep Enter for themselves: like Enter in any field of the window, it
    // reaches the window's own key handling, where a default button is pressed. The value is
    // in the cell by then, so a button that reads the grid finds it.
    QKeyEvent offered(QEvent::KeyPress, enter.key(), enter.modifiers(), enter.text());
    QCoreApplication::sendEvent(grid.window(), &offered);
}

void controlEditorTab(TExtStringGrid& grid)
{
    const QPoint cell = grid.controlEditCell();
    const QString id = grid.controlEditID();
    grid.ControlEditExit();
    if (grid.Navigation.AdvanceAuto()) {
        grid.setFocus(Qt::TabFocusReason);
        grid.AdvanceToNextCell(grid.Col(), grid.Row(), true, false, true);
        return;
    }
    // The next control of the cell whose control was edited.
    grid.NextCellControl(grid.DisplColIndex(cell.x()), cell.y(), id);
}

TControlEdit::TControlEdit(TExtStringGrid& grid) : QLineEdit(grid.viewport()), m_grid(&grid) {}

bool TControlEdit::event(QEvent* e)
{
    // Tab is the edit's own key: it never walks the window's focus chain from here.
    if (m_grid && isPlainTab(e)) {
        e->accept();
        controlEditorTab(*m_grid);
        return true;
    }
    return QLineEdit::event(e);
}

void TControlEdit::keyPressEvent(QKeyEvent* e)
{
    if (m_grid && isEnter(e->key())) {
        e->accept();
        controlEditorEnter(*m_grid, *e);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TControlEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_grid && e->reason() != Qt::PopupFocusReason)
        m_grid->ControlEditExit();
}

TControlCombo::TControlCombo(TExtStringGrid& grid) : TEsgComboBox(grid.viewport()), m_grid(&grid) {}

bool TControlCombo::event(QEvent* e)
{
    if (m_grid && isPlainTab(e)) {
        e->accept();
        hidePopup();
        controlEditorTab(*m_grid);
        return true;
    }
    return TEsgComboBox::event(e);
}

void TControlCombo::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (m_grid && isEnter(key)) {
        key = 0;
        hidePopup();
        controlEditorEnter(*m_grid, QKeyEvent(QEvent::KeyPress, Qt::Key_Return, shift));
        return;
    }
    TEsgComboBox::KeyDown(key, shift);
}

void TControlCombo::Select()
{
    TEsgComboBox::Select();
    if (m_grid)
        m_grid->ControlComboSelect();
}

void TControlCombo::focusOutEvent(QFocusEvent* e)
{
    TEsgComboBox::focusOutEvent(e);
    if (!m_grid || e->reason() == Qt::PopupFocusReason)
        return;
    // The box's own list taking the focus while it opens is no leaving of the box.
    const QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now) || now->window() == view()->window()))
        return;
    m_grid->ControlEditExit();
}

std::unique_ptr<IGridControlEditor> makeControlEditUnit(TExtStringGrid& grid)
{
    return std::make_unique<ControlEditUnit>(grid);
}

std::unique_ptr<IGridControlEditor> makeControlComboUnit(TExtStringGrid& grid)
{
    return std::make_unique<ControlComboUnit>(grid);
}

}  // namespace zfw
