// The date and time kinds: a date picker (with its calendar, with up-down buttons, or for a
// time of day) and a date-and-time picker, made the first time such a cell opens. A cell text
// the kind cannot read opens as the current date and time. The bounds a form gives the picker
// (through OnGetEditorProp) hold inclusively: a cell at the first or last allowed day opens
// on that day.
//
// Opening and leaving without a change by the user leaves the cell as it was: the picker shows
// the text as a date, and storing that reading would rewrite a cell nobody edited.
//
// A form sets up the picker in OnGetEditorProp through its properties: "ShowCheckbox" (a check
// mark before the date; cleared, the date kinds store an empty cell), and for the calendar
// "Weeknumbers" (off by default) and "ShowTodayCircle" (on by default: today is marked);
// "ShowToday" reads on and changes nothing: the calendar has no today line to hide.

#include "controls/ExtDateTimePicker.h"
#include "controls/core/DateTimeText.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/core/GridRangeOps.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace zfw {

namespace {

// The locale's long time format, without a time zone: a cell holds a time of day.
QString timeFormatOf(const QLocale& loc)
{
    QString f = GetLongTimeFormatSetting(loc);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    f = f.trimmed();
    return f.isEmpty() ? QStringLiteral("HH:mm:ss") : f;
}

bool flagOf(const QObject& o, const char* name, bool fallback)
{
    const QVariant v = o.property(name);
    return v.isValid() ? v.toBool() : fallback;
}

class TGridDatePicker final : public TGridCellWidget<TCustomDateTimePicker> {
public:
    explicit TGridDatePicker(TExtStringGrid& grid) : TGridCellWidget(grid)
    {
        // The grid's tones give the editor the metro look.
        embedded = false;
        // The calendar settings a form reads or sets, at their defaults: no week numbers, today
        // marked.
        setProperty("Weeknumbers", false);
        setProperty("ShowToday", true);
        setProperty("ShowTodayCircle", true);
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { reportChange(); });
        m_check = new QCheckBox(this);
        // The mark is clicked, never focused: the focus leaving the picker ends the edit.
        m_check->setFocusPolicy(Qt::NoFocus);
        m_check->hide();
        connect(m_check, &QCheckBox::toggled, this, [this] { reportChange(); });
    }

    void load(TEditorType kind, int DCol, int ARow)
    {
        m_kind = kind;
        place(DCol, ARow);
        const QLocale loc;
        const bool time = kind == TEditorType::edTimeEdit;
        const bool both = kind == TEditorType::edDateTimeEdit;
        const QString dateFmt = GridRangeOps::wholeYearShortDateFormat(loc);
        const QString fmt = time   ? timeFormatOf(loc)
                            : both ? dateFmt + QStringLiteral(" HH:mm")
                                   : dateFmt;
        setDisplayFormat(fmt);
        setCalendarPopup(kind == TEditorType::edDateEdit || both);
        applyTones();
        if (calendarPopup())
            hookCalendar();
        // A completed part moves the caret on to the next one in the date-and-time picker.
        SetAutoTab(both);
        // The form's bounds first: the value is then kept inside them, both ends included.
        m_grid.DoGetEditorProp(m_col, ARow, this);
        QDateTime v = readText(m_fill);
        if (!v.isValid())
            v = QDateTime::currentDateTime();
        {
            const QSignalBlocker quiet(this);
            setDateTime(v);
        }
        m_original = dateTime();
        loadCheckMark(kind);
        showLoaded();
        if (kind == TEditorType::edDateEdit && m_grid.MouseActions.DirectDateDrop)
            openCalendar();
    }

    void restore() override
    {
        // Putting the opening value back is no change of the user's.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietMark(m_check);
        setDateTime(m_original);
        m_check->setChecked(m_checkedAtOpen);
    }

    // A cleared check mark stands for no date: the cell is emptied (nothing to store when it
    // was empty already).
    std::optional<QString> value() const override
    {
        if (!m_check->isHidden() && !m_check->isChecked())
            return m_fill.isEmpty() ? std::nullopt : std::optional<QString>(QString());
        if (!m_check->isHidden() && !m_checkedAtOpen)
            return storedValue();
        return TGridCellWidget::value();
    }

private:
    // Each change of the value, the user's: the form hears the new value (0 while the check
    // mark is cleared: no date), then the date, time and up-down kinds report their text as an
    // edit change as well.
    void reportChange()
    {
        if (!m_open)
            return;
        TExtStringGrid& g = m_grid;
        const bool noDate = !m_check->isHidden() && !m_check->isChecked();
        if (g.OnDateTimeChange)
            g.OnDateTimeChange(&g, g.Col(), g.Row(), noDate ? 0.0 : toTDateTime(dateTime()));
        if (m_kind != TEditorType::edDateTimeEdit && g.OnEditChange)
            g.OnEditChange(&g, g.Col(), g.Row(), text());
    }

    // A cell text as the picker's value: the form's own reading first, then the picker's
    // format, ISO, and for the date kinds the date alone. Invalid when none reads it.
    QDateTime readText(const QString& s) const
    {
        QDateTime v = customDate(s);
        const QString t = s.trimmed();
        if (!v.isValid())
            v = QDateTime::fromString(t, displayFormat());
        if (!v.isValid())
            v = QDateTime::fromString(t, Qt::ISODate);
        if (!v.isValid() && m_kind != TEditorType::edTimeEdit) {
            const QDate d = QDate::fromString(t, GridRangeOps::wholeYearShortDateFormat(QLocale()));
            if (d.isValid())
                v = QDateTime(d, QTime(0, 0));
        }
        return v;
    }

    // The form's reading of a non-empty cell text for the date kinds; invalid when the form
    // reads none (or gives a value that is no date).
    QDateTime customDate(const QString& s) const
    {
        const bool dateKind = m_kind == TEditorType::edDateEdit
                              || m_kind == TEditorType::edDateEditUpDown;
        if (!dateKind || !m_grid.OnCustomStrToDate || s.isEmpty())
            return {};
        TDateTime d = toTDateTime(QDateTime::currentDateTime());
        m_grid.OnCustomStrToDate(&m_grid, s, d);
        return fromTDateTime(d);
    }

    // The check mark of the date kinds, shown when the form asked for it: set for a cell with
    // a date, cleared for an empty one.
    void loadCheckMark(TEditorType kind)
    {
        const bool shown = kind != TEditorType::edTimeEdit && flagOf(*this, "ShowCheckbox", false);
        m_checkedAtOpen = !shown || !m_fill.trimmed().isEmpty();
        m_check->setChecked(m_checkedAtOpen);
        m_check->setVisible(shown);
        const int w = shown ? m_check->sizeHint().width() + 2 : 0;
        m_check->setGeometry(2, 0, w, height());
        lineEdit()->setTextMargins(w, 0, 0, 0);
    }

    // The grid's colour tones give the picker the flat look: its frame, and its drop button in
    // the grid's button colours. The picker is made on first use, so it takes them when it
    // opens; without tones it keeps the platform's look.
    void applyTones()
    {
        const EditorButtonTones t = editorButtonTones(m_grid.ColorTones());
        SetMetroStyle(t.flat);
        SetBorderColor(t.flat ? t.button : clBlack);
        applyButtonTones(*this, t);
        applyCellTextColors(m_grid, *this, m_col, m_row);
    }

    // A press on the drop button opens the calendar, as the user's would.
    void openCalendar()
    {
        const QPointF at(width() - 4, height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
    }

    void hookCalendar()
    {
        QCalendarWidget* cal = calendarWidget();
        if (!cal || m_calendarHooked)
            return;
        m_calendarHooked = true;
        cal->window()->installEventFilter(this);
    }

    // The calendar closed: the form hears of it, then the edit ends when the grid asks for it;
    // after the calendar has handed its day over.
    void calendarClosed()
    {
        TExtStringGrid& g = m_grid;
        if (g.OnDatePickerCloseUp)
            g.OnDatePickerCloseUp(&g, g.Row(), g.Col());
        if (m_open && g.MouseActions.DirectDateClose)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_open)
                        m_grid.HideInplaceEdit();
                },
                Qt::QueuedConnection);
    }

protected:
    QString shownText() const override { return text(); }
    // A refused value: the picker shows what the validation left (the form's correction, or
    // the refused value itself) for the user to correct; a text that is no date or time
    // leaves the value shown as it is. Putting it there is no change of the user's.
    void showRefused() override
    {
        const QDateTime v = readText(m_grid.editSession().committedText());
        if (!v.isValid())
            return;
        const QSignalBlocker quiet(this);
        setDateTime(v);
    }

    // The calendar takes the form's settings each time it drops down.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        QCalendarWidget* cal = calendarWidget();
        if (!m_open || !cal || watched != cal->window())
            return TGridCellWidget::eventFilter(watched, e);
        if (e->type() == QEvent::Show) {
            cal->setVerticalHeaderFormat(flagOf(*this, "Weeknumbers", false)
                                             ? QCalendarWidget::ISOWeekNumbers
                                             : QCalendarWidget::NoVerticalHeader);
            QTextCharFormat today;
            if (flagOf(*this, "ShowTodayCircle", true)) {
                today.setFontWeight(QFont::Bold);
                today.setFontUnderline(true);
            }
            cal->setDateTextFormat(QDate::currentDate(), today);
            // The date-and-time kind tells of its calendar closing only.
            if (m_kind != TEditorType::edDateTimeEdit && m_grid.OnDatePickerDropDown)
                m_grid.OnDatePickerDropDown(&m_grid, m_grid.Row(), m_grid.Col());
        } else if (e->type() == QEvent::Hide) {
            calendarClosed();
        }
        return TGridCellWidget::eventFilter(watched, e);
    }

    // Two pixels along the edge in the window's colour, so that the picker sits in the cell
    // without a raised frame of its own. In the flat look the outer one is the picker's own
    // frame: covering it as well would leave the tones' frame never seen.
    void paintEvent(QPaintEvent* e) override
    {
        TCustomDateTimePicker::paintEvent(e);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Base));
        p.setBrush(Qt::NoBrush);
        if (!MetroStyle())
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    bool keepsTab() const override { return m_grid.EditorWantsTab(); }
    void hidePopups() override
    {
        if (QCalendarWidget* cal = calendarWidget(); cal && cal->isVisible())
            cal->window()->hide();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_open) {
            TCustomDateTimePicker::keyPressEvent(e);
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
        default: typedKey(e); return;
        }
        e->accept();
        TExtStringGrid& g = m_grid;
        QPointer<TGridDatePicker> self(this);
        if (vk == VK_ESCAPE)
            g.editSession().cancel();
        if (both) {
            // The date-and-time picker ends its edit without a validation of its own; the
            // grid's validation of the stored value may refuse it and open the edit again on
            // its cell. That edit keeps the focus and the grid stays where it is: taking the
            // focus back ended the reopened edit at once, so a refused value closed the editor
            // with the cell put back, where every other editor stays open on a refusal.
            g.HideInplaceEdit();
            if (!self || m_open)
                return;
            g.setFocus(Qt::OtherFocusReason);
            if (vk == VK_RETURN && g.Navigation.AdvanceOnEnter)
                g.AdvanceToNextCell(g.Col(), g.Row(), false, true, true);
            else if (vk == VK_TAB)
                g.tabFromEditor(isBackTab(*e));
            return;
        }
        if ((vk == VK_RETURN || vk == VK_TAB) && !confirm())
            return;
        if (!self)
            return;
        if (vk == VK_TAB && g.Options().testFlag(goTabs)) {
            endEditAndTab(g, isBackTab(*e));
            return;
        }
        g.DoneInplaceEdit(vk, shift);
    }

private:
    // A typed character changes the field under the caret first; the form then hears it as
    // from the text editor, the grid the sender. The picker never passed its characters on,
    // so a form that watches what is typed into its grid missed every one typed here.
    void typedKey(QKeyEvent* e)
    {
        const QString t = e->text();
        QPointer<TGridDatePicker> self(this);
        // The character that opened the editor comes posted without a key: the form has
        // heard it from the grid already.
        const bool startChar = e->key() == 0;
        TCustomDateTimePicker::keyPressEvent(e);
        if (!self || startChar || t.size() != 1 || !m_grid.OnKeyPress)
            return;
        char16_t ch = t.at(0).unicode();
        m_grid.OnKeyPress(&m_grid, ch);
    }

    TEditorType m_kind = TEditorType::edDateEdit;
    QDateTime m_original;
    QCheckBox* m_check = nullptr;
    bool m_checkedAtOpen = true;
    bool m_calendarHooked = false;
};

class DateEditorUnit final : public GridWidgetUnit<TGridDatePicker> {
public:
    using GridWidgetUnit::GridWidgetUnit;
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.EditorWantsTab();
        // Up and Down change the field under the caret, Left and Right move between fields.
        p.keepsUpDown = true;
        return p;
    }
    bool hasButton() const override { return m_kind != TEditorType::edTimeEdit; }

protected:
    bool takesStartChar() const override
    {
        return m_kind == TEditorType::edDateEdit || m_kind == TEditorType::edDateEditUpDown;
    }
    QString editorName() const override
    {
        return m_kind == TEditorType::edDateTimeEdit ? QStringLiteral("DateAndTimePicker")
                                                     : QStringLiteral("DateTimePicker");
    }
};

TCustomDateTimePicker* pickerOf(TExtStringGrid& grid, TEditorType kind)
{
    auto* unit = dynamic_cast<DateEditorUnit*>(grid.cellEditor(kind));
    return unit ? unit->widget() : nullptr;
}

}  // namespace

std::unique_ptr<IGridCellEditor> makeDateEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<DateEditorUnit>(grid, kind);
}

TCustomDateTimePicker* DateTimePicker(TExtStringGrid& grid)
{
    return pickerOf(grid, TEditorType::edDateEdit);
}

TCustomDateTimePicker* DateAndTimePicker(TExtStringGrid& grid)
{
    return pickerOf(grid, TEditorType::edDateTimeEdit);
}

}  // namespace zfw
