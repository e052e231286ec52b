// The spin kinds (integer, float, time, date): one spin edit, made the first time a spin cell
// opens, placed over the cell. The arrows, PgUp, PgDn, Home and End step the value and report
// the step through the event of the spin's own kind; Enter, Tab, Up and Down confirm and hand
// the key to the grid; Esc puts the text from before the edit back.
//
// Opening and confirming without a change by the user leaves the cell as it was, whatever its
// text: the spin shows the text as its kind reads it ("abc" as 0, a date that is no date as
// today), and storing that reading would alter a cell nobody edited.

#include "controls/EsgSpin.h"
#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace zfw {

namespace {

TEsgSpinType spinTypeOf(TEditorType kind)
{
    switch (kind) {
    case TEditorType::edFloatSpinEdit: return sptFloat;
    case TEditorType::edTimeSpinEdit: return sptTime;
    case TEditorType::edDateSpinEdit: return sptDate;
    default: return sptNormal;
    }
}

class TGridSpin final : public TEsgSpinEdit {
public:
    explicit TGridSpin(TExtStringGrid& grid) : TEsgSpinEdit(grid.viewport()), m_grid(grid)
    {
        setFrame(false);
        hide();
        setEnabled(false);
        // The base steps first (its connection is older); the event reports the new value.
        connect(Button(), &TEsgSpinButton::OnUpClick, this, [this] { fireSpinClick(true); });
        connect(Button(), &TEsgSpinButton::OnDownClick, this, [this] { fireSpinClick(false); });
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (m_open && m_grid.OnEditChange)
                m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), t);
        });
    }

    // Loads display cell (DCol, ARow) and shows the spin over it.
    void load(TEditorType kind, int DCol, int ARow)
    {
        const int C = m_grid.RealColIndex(DCol);
        m_col = C;
        m_row = ARow;
        m_fill = m_grid.GetEditText(DCol, ARow);
        const TRect R = m_grid.CellRect(DCol, ARow);
        setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
        ExcelStyleDecimalSeparator = m_grid.ExcelStyleDecimalSeparator;
        m_grid.DoGetEditorProp(C, ARow, this);
        // The kind's reader turns the cell's text into the value the spin shows.
        setText(m_fill);
        SetSpinType(spinTypeOf(kind));
        m_loaded = text();
        m_open = true;
        setEnabled(true);
        show();
        setFocus(Qt::OtherFocusReason);
    }

    // The value to store, or nothing when the user changed nothing.
    std::optional<QString> value() const
    {
        if (text() == m_loaded || text() == m_fill)
            return std::nullopt;
        if (AllowEmptyValue && text().trimmed().isEmpty())
            return QString();
        const LocaleFormats loc = localeFormats();
        switch (SpinType()) {
        case sptNormal: return SpinIntText(Value(), settings());
        case sptFloat: return SpinFloatText(FloatValue(), settings(), loc);
        case sptDate: return SpinDateText(DateValue(), settings(), loc);
        case sptTime: return text();
        }
        return text();
    }

    bool close(bool store)
    {
        if (!m_open)
            return false;
        m_open = false;
        if (store)
            if (const std::optional<QString> v = value())
                m_grid.SetEditedCellText(m_col, m_row, *v);
        const bool hadFocus = hasFocus();
        hide();
        setEnabled(false);
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus(Qt::OtherFocusReason);
        return true;
    }

    // Esc: the text from before the edit, which the commit then leaves alone.
    void restore() { setText(m_fill); }

protected:
    bool event(QEvent* e) override
    {
        if (m_open && e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return
                || k->key() == Qt::Key_Enter) {
                e->accept();
                return true;
            }
        }
        if (m_open && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                && m_grid.Options().testFlag(goTabs)
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                keyPressEvent(k);
                return true;
            }
        }
        return TEsgSpinEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_open) {
            TEsgSpinEdit::keyPressEvent(e);
            return;
        }
        const TShiftState shift = shiftFromQt(e->modifiers());
        int vk = vkFromQtKey(e->key(), e->modifiers());
        switch (vk) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: pageKey(vk, e); return;
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_UP:
        case VK_DOWN: break;
        default: TEsgSpinEdit::keyPressEvent(e); return;
        }
        e->accept();
        QPointer<TGridSpin> self(this);
        if (vk == VK_ESCAPE) {
            restore();
        } else if (!confirm()) {
            return;
        }
        if (!self)
            return;
        if (vk == VK_TAB && m_grid.Options().testFlag(goTabs)) {
            m_grid.HideInplaceEdit();
            m_grid.setFocus(Qt::OtherFocusReason);
            m_grid.TabToNextCell(shift.testFlag(ssShift) || e->key() == Qt::Key_Backtab);
            return;
        }
        TExtStringGrid& g = m_grid;
        g.DoneInplaceEdit(vk, shift);
        if (g.Navigation.AdvanceOnEnter && g.Navigation.AdvanceAutoEdit && vk == VK_RETURN)
            g.ShowInplaceEdit();
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        TEsgSpinEdit::focusOutEvent(e);
        // A popup (a menu, a message box of a validation) does not end the edit.
        if (m_open && e->reason() != Qt::PopupFocusReason
            && !m_grid.editSession().state().FBlockFocus && m_grid.editSession().editor() == this)
            m_grid.HideInplaceEdit();
    }

private:
    // The commit step of Enter, Tab, Up and Down: the changed value is validated; a refusal
    // keeps the edit open on the value the validation left.
    bool confirm()
    {
        const std::optional<QString> v = value();
        if (!v)
            return true;
        EditSession& session = m_grid.editSession();
        QPointer<TGridSpin> self(this);
        session.storeUnvalidated(*v);
        if (session.commit(*v)) {
            if (self)
                m_fill = m_loaded = text();
            return true;
        }
        if (!self)
            return false;
        setText(m_grid.GetCurrentCell());
        end(false);
        session.refuse();
        return false;
    }

    // PgUp, PgDn, Home, End. Integers and floats take a page step or go to a bound; dates and
    // times step as the arrows do by page. Each reports the value of its own kind.
    void pageKey(int vk, QKeyEvent* e)
    {
        const bool up = vk == VK_PRIOR || vk == VK_HOME;
        const SpinSettings& s = settings();
        switch (SpinType()) {
        case sptNormal: {
            const qint64 v = Value();
            if (vk == VK_PRIOR && v + s.increment <= s.maxValue)
                SetValue(v + s.increment);
            else if (vk == VK_NEXT && v - s.increment >= s.minValue)
                SetValue(v - s.increment);
            else if (vk == VK_HOME)
                SetValue(s.maxValue);
            else if (vk == VK_END)
                SetValue(s.minValue);
            break;
        }
        case sptFloat: {
            const double v = FloatValue();
            if (vk == VK_PRIOR && v + s.incrementFloat <= s.maxFloatValue)
                SetFloatValue(v + s.incrementFloat);
            else if (vk == VK_NEXT && v - s.incrementFloat >= s.minFloatValue)
                SetFloatValue(v - s.incrementFloat);
            else if (vk == VK_HOME)
                SetFloatValue(s.maxFloatValue);
            else if (vk == VK_END)
                SetFloatValue(s.minFloatValue);
            break;
        }
        case sptDate:
        case sptTime:
            // PgUp and PgDn step the field under the caret; Home and End move the caret.
            TEsgSpinEdit::keyPressEvent(e);
            break;
        }
        fireSpinClick(up);
    }

    void fireSpinClick(bool up)
    {
        if (!m_open)
            return;
        TExtStringGrid& g = m_grid;
        const int c = g.Col();
        const int r = g.Row();
        switch (SpinType()) {
        case sptNormal:
            if (g.OnSpinClick)
                g.OnSpinClick(&g, c, r, Value(), up);
            break;
        case sptFloat:
            if (g.OnFloatSpinClick)
                g.OnFloatSpinClick(&g, c, r, FloatValue(), up);
            break;
        case sptDate:
            if (g.OnDateSpinClick)
                g.OnDateSpinClick(&g, c, r, DateValue(), up);
            break;
        case sptTime:
            if (g.OnTimeSpinClick)
                g.OnTimeSpinClick(&g, c, r, TimeValue(), up);
            break;
        }
    }

    TExtStringGrid& m_grid;
    bool m_open = false;
    int m_col = -1;
    int m_row = -1;
    // The cell's text as the edit began, and the spin's text right after loading it.
    QString m_fill;
    QString m_loaded;
};

class SpinEditorUnit final : public IGridCellEditor {
public:
    SpinEditorUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}
    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        if (!m_spin)
            m_spin = new TGridSpin(m_grid);
        session.begin(m_spin);
        m_spin->load(m_kind, DCol, ARow);
        if (startChar != 0)
            QCoreApplication::postEvent(m_spin, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier,
                                                              QString(QChar(startChar))));
        return true;
    }
    bool commit(EditSession& session) override
    {
        session.end();
        return m_spin && m_spin->close(true);
    }
    void cancel(EditSession&) override
    {
        if (m_spin)
            m_spin->restore();
    }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.Options().testFlag(goTabs);
        return p;
    }
    bool hasButton() const override { return true; }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    TExtStringGrid& m_grid;
    TEditorType m_kind;
    // A child of the grid's viewport: the grid owns it.
    QPointer<TGridSpin> m_spin;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeSpinEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<SpinEditorUnit>(grid, kind);
}

}  // namespace zfw
