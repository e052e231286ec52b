// The date and time kinds: a date picker (with its calendar, with up-down buttons, or for a
// time of day) and a date-and-time picker, made the first time such a cell opens. A cell text
// the kind cannot read opens as the current date and time. The bounds a form gives the picker
// (through OnGetEditorProp) hold inclusively: a cell at the first or last allowed day opens
// on that day.
//
// Opening and leaving without a change by the user leaves the cell as it was: the picker shows
// the text as a date, and storing that reading would rewrite a cell nobody edited.

#include "controls/ExtDateTimePicker.h"
#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridEditorUnits.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>

namespace zfw {

namespace {

QString dateFormatOf(const QLocale& loc)
{
    QString f = loc.dateFormat(QLocale::ShortFormat);
    // A two-digit year would move every date before 2000 into the next century.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

class TGridDatePicker final : public TEsgDateTimePicker {
public:
    explicit TGridDatePicker(TExtStringGrid& grid)
        : TEsgDateTimePicker(grid.viewport()), m_grid(grid)
    {
        hide();
        setEnabled(false);
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (m_open && m_grid.OnEditChange)
                m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), text());
        });
    }

    void load(TEditorType kind, int DCol, int ARow)
    {
        m_kind = kind;
        m_col = m_grid.RealColIndex(DCol);
        m_row = ARow;
        m_fill = m_grid.GetEditText(DCol, ARow);
        const QLocale loc;
        const bool time = kind == TEditorType::edTimeEdit;
        const bool both = kind == TEditorType::edDateTimeEdit;
        const QString dateFmt = dateFormatOf(loc);
        const QString fmt = time   ? QStringLiteral("HH:mm:ss")
                            : both ? dateFmt + QStringLiteral(" HH:mm")
                                   : dateFmt;
        setDisplayFormat(fmt);
        setCalendarPopup(kind == TEditorType::edDateEdit || both);
        const TRect R = m_grid.CellRect(DCol, ARow);
        setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
        // The form's bounds first: the value is then kept inside them, both ends included.
        m_grid.DoGetEditorProp(m_col, ARow, this);
        QDateTime v = QDateTime::fromString(m_fill.trimmed(), fmt);
        if (!v.isValid())
            v = QDateTime::fromString(m_fill.trimmed(), Qt::ISODate);
        if (!v.isValid() && !time) {
            const QDate d = QDate::fromString(m_fill.trimmed(), dateFmt);
            if (d.isValid())
                v = QDateTime(d, QTime(0, 0));
        }
        if (!v.isValid())
            v = QDateTime::currentDateTime();
        {
            const QSignalBlocker quiet(this);
            setDateTime(v);
        }
        m_loaded = text();
        m_original = dateTime();
        m_open = true;
        setEnabled(true);
        show();
        setFocus(Qt::OtherFocusReason);
    }

    std::optional<QString> value() const
    {
        if (text() == m_loaded)
            return std::nullopt;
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
        if (QCalendarWidget* cal = calendarWidget(); cal && cal->isVisible())
            cal->window()->hide();
        hide();
        setEnabled(false);
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus(Qt::OtherFocusReason);
        return true;
    }

    // Esc: the value from before the edit, which the commit then leaves alone.
    void restore()
    {
        const QSignalBlocker quiet(this);
        setDateTime(m_original);
    }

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
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && m_grid.EditorWantsTab()
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                keyPressEvent(k);
                return true;
            }
        }
        return TEsgDateTimePicker::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_open) {
            TEsgDateTimePicker::keyPressEvent(e);
            return;
        }
        const TShiftState shift = shiftFromQt(e->modifiers());
        const int vk = vkFromQtKey(e->key(), e->modifiers());
        const bool both = m_kind == TEditorType::edDateTimeEdit;
        switch (vk) {
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE: break;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
            if (!both)
                break;
            [[fallthrough]];
        default: TEsgDateTimePicker::keyPressEvent(e); return;
        }
        e->accept();
        TExtStringGrid& g = m_grid;
        QPointer<TGridDatePicker> self(this);
        if (vk == VK_ESCAPE)
            restore();
        if (both) {
            // The date-and-time picker ends its edit without a validation.
            g.HideInplaceEdit();
            g.setFocus(Qt::OtherFocusReason);
            if (vk == VK_RETURN && g.Navigation.AdvanceOnEnter)
                g.AdvanceToNextCell(g.Col(), g.Row(), false, true, true);
            else if (vk == VK_TAB)
                g.TabToNextCell(shift.testFlag(ssShift) || e->key() == Qt::Key_Backtab);
            return;
        }
        if ((vk == VK_RETURN || vk == VK_TAB) && !confirm())
            return;
        if (!self)
            return;
        if (vk == VK_TAB && g.Options().testFlag(goTabs)) {
            g.HideInplaceEdit();
            g.setFocus(Qt::OtherFocusReason);
            g.TabToNextCell(shift.testFlag(ssShift) || e->key() == Qt::Key_Backtab);
            return;
        }
        g.DoneInplaceEdit(vk, shift);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        TEsgDateTimePicker::focusOutEvent(e);
        // The calendar popup takes the focus without ending the edit.
        if (m_open && e->reason() != Qt::PopupFocusReason
            && !m_grid.editSession().state().FBlockFocus && m_grid.editSession().editor() == this)
            m_grid.HideInplaceEdit();
    }

private:
    bool confirm()
    {
        const std::optional<QString> v = value();
        if (!v)
            return true;
        EditSession& session = m_grid.editSession();
        QPointer<TGridDatePicker> self(this);
        session.storeUnvalidated(*v);
        if (session.commit(*v)) {
            if (self)
                m_loaded = text();
            return true;
        }
        if (self)
            session.refuse();
        return false;
    }

    TExtStringGrid& m_grid;
    TEditorType m_kind = TEditorType::edDateEdit;
    bool m_open = false;
    int m_col = -1;
    int m_row = -1;
    QString m_fill;
    QString m_loaded;
    QDateTime m_original;
};

class DateEditorUnit final : public IGridCellEditor {
public:
    DateEditorUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}
    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        if (!m_picker)
            m_picker = new TGridDatePicker(m_grid);
        session.begin(m_picker);
        m_picker->load(m_kind, DCol, ARow);
        const bool takesStartChar = m_kind == TEditorType::edDateEdit
                                    || m_kind == TEditorType::edDateEditUpDown;
        if (startChar != 0 && takesStartChar)
            QCoreApplication::postEvent(m_picker, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier,
                                                                QString(QChar(startChar))));
        return true;
    }
    bool commit(EditSession& session) override
    {
        session.end();
        return m_picker && m_picker->close(true);
    }
    void cancel(EditSession&) override
    {
        if (m_picker)
            m_picker->restore();
    }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.EditorWantsTab();
        // Up and Down change the field under the caret, Left and Right move between fields.
        p.keepsUpDown = true;
        return p;
    }
    bool hasButton() const override { return m_kind != TEditorType::edTimeEdit; }
    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

private:
    TExtStringGrid& m_grid;
    TEditorType m_kind;
    QPointer<TGridDatePicker> m_picker;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeDateEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<DateEditorUnit>(grid, kind);
}

}  // namespace zfw
