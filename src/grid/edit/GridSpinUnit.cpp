// The spin kinds (integer, float, time, date): one spin edit, made the first time a spin cell
// opens, placed over the cell. The arrows, PgUp, PgDn, Home and End step the value and report
// the step through the event of the spin's own kind; Enter, Tab, Up and Down confirm and hand
// the key to the grid; Esc puts the text from before the edit back.
//
// Opening and confirming without a change by the user leaves the cell as it was, whatever its
// text: the spin shows the text as its kind reads it ("abc" as 0, a date that is no date as
// today), and storing that reading would alter a cell nobody edited.

#include "controls/EsgSpin.h"
#include "controls/core/DateTimeText.h"
#include "grid/ExtGrid.h"
#include "grid/core/ExtUtil.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/core/LeadingInteger.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/MirroredCanvas.h"
#include "platform/Services.h"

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

class TGridSpin final : public TGridCellWidget<TEsgSpinEdit> {
public:
    // `clock` (not owned; null: the system's) gives an empty date its "now".
    explicit TGridSpin(TExtStringGrid& grid, IClock* clock = nullptr)
        : TGridCellWidget(grid, nullptr, clock)
    {
        setFrame(false);
        // The grid draws its cell editors' arrows in the desktop's look.
        SetIsWinXP(true);
        // The base steps first (its connection is older); the event reports the new value.
        connect(Button(), &TEsgSpinButton::OnUpClick, this, [this] { fireSpinClick(true); });
        connect(Button(), &TEsgSpinButton::OnDownClick, this, [this] { fireSpinClick(false); });
        // Typing and stepping alike: the cell shows the spin's text as it changes, and the form
        // hears of each change (it heard only of typing, not of the arrows and page keys).
        connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!m_open)
                return;
            m_follow.follow(m_grid, m_col, m_row, t);
            if (m_grid.OnEditChange)
                m_grid.OnEditChange(&m_grid, m_grid.Col(), m_grid.Row(), t);
        });
    }

    // Loads display cell (DCol, ARow) and shows the spin over it.
    void load(TEditorType kind, int DCol, int ARow)
    {
        place(DCol, ARow);
        ExcelStyleDecimalSeparator = m_grid.ExcelStyleDecimalSeparator;
        applyButtonTones(*Button(), editorButtonTones(m_grid.ColorTones()));
        Button()->update();
        applyCellTextColors(m_grid, *this, m_col, ARow);
        m_grid.DoGetEditorProp(m_col, ARow, this);
        const LocaleFormats loc = localeFormats();
        // The kind's reader turns the cell's text into the value the spin shows. A date it
        // cannot read opens as now, as an empty cell does; the spin's own reading made it the
        // lowest date.
        const bool unreadableDate = kind == TEditorType::edDateSpinEdit
                                    && !ParseShortDate(m_fill.trimmed(), loc);
        setText(unreadableDate ? QString() : m_fill);
        SetSpinType(spinTypeOf(kind));
        // An integer cell opens on the number its text begins with ("12 pcs" shows 12), a
        // float cell on its numeric part ("3.5 kg" shows 3.5); the spin's own reading made any
        // such text 0 or the lowest value.
        if (kind == TEditorType::edSpinEdit && !m_fill.trimmed().isEmpty())
            SetValue(ReadLeadingInteger(m_fill));
        if (kind == TEditorType::edFloatSpinEdit) {
            bool ok = false;
            const double v = ExtractNumberText(m_fill, loc.thousand, loc.decimal).toDouble(&ok);
            if (ok)
                SetFloatValue(v);
        }
        showLoaded();
        // An edit begun by a click on the cell's always-visible up or down button takes that
        // button's step at once, as the click would have on the editor's own button.
        const int button = clickedButton(DCol, ARow);
        if (button > 0)
            Q_EMIT Button()->OnUpClick();
        else if (button < 0)
            Q_EMIT Button()->OnDownClick();
        else
            placeCaretUnderClick();
    }

    void restore() override
    {
        m_follow.loading([this] { setText(m_fill); });
        m_follow.putBack(m_grid, m_col, m_row);
    }

protected:
    QString shownText() const override { return text(); }
    QString storedValue() const override
    {
        if (AllowEmptyValue && text().trimmed().isEmpty())
            return QString();
        const LocaleFormats loc = localeFormats();
        switch (SpinType()) {
        case sptNormal: return SpinIntText(Value(), settings());
        case sptFloat: return SpinFloatText(FloatValue(), settings(), loc);
        case sptDate: return SpinDateText(DateValue(), settings(), loc);
        case sptTime: break;
        }
        return text();
    }
    bool keepsTab() const override { return m_grid.Options().testFlag(goTabs); }
    // The value the validation left, for the user to correct.
    void showRefused() override
    {
        setText(m_grid.GetCurrentCell());
        end(false);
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
            m_grid.editSession().cancel();
        } else if (!confirm()) {
            return;
        }
        if (!self)
            return;
        if (vk == VK_TAB && keepsTab()) {
            endEditAndTab(m_grid, isBackTab(*e));
            return;
        }
        TExtStringGrid& g = m_grid;
        g.DoneInplaceEdit(vk, shift);
        // With AdvanceOnEnter and AdvanceAutoEdit the grid stays in editing: every key that ends
        // the spin's edit opens the editor again on the cell now current (after Esc, the same
        // one). Only Enter did, so Esc, Up and Down left the user out of editing.
        if (g.Navigation.AdvanceOnEnter && g.Navigation.AdvanceAutoEdit)
            g.ShowInplaceEdit();
    }

private:
    // Opened by a click on the cell's text: the caret goes under the pointer with nothing
    // selected, as in the text editor; it used to come up with the text selected, so the
    // first key typed replaced the number clicked into.
    void placeCaretUnderClick()
    {
        EditSession& session = m_grid.editSession();
        if (!session.openedByClick())
            return;
        const QPoint p = mapFromGlobal(m_grid.viewport()->mapToGlobal(session.clickPos()));
        if (!rect().contains(p))
            return;
        setCursorPosition(cursorPositionAt(p));
        session.clearClick();
    }

    // 1 when the edit began with a left click on the cell's always-visible up button, -1 on
    // its down button, 0 otherwise. The buttons stand at the cell's right, left of an
    // always-visible drop-down button, as the grid paints them; right to left the other way
    // round, at the cell's left.
    int clickedButton(int DCol, int ARow) const
    {
        const EditSession& session = m_grid.editSession();
        if (!session.openedByClick() || !m_grid.ControlLook.SpinButtonsAlwaysVisible()
            || !m_grid.DoHasSpinEdit(m_col, ARow))
            return 0;
        const TRect cell = m_grid.CellRect(DCol, ARow);
        TRect r = cell;
        if (m_grid.ControlLook.DropDownAlwaysVisible() && m_grid.DoHasComboBox(m_col, ARow))
            r.Right -= 16;
        QPoint at = session.clickPos();
        if (m_grid.isRightToLeft())
            at.setX(MirroredXIn(cell, at.x()));
        auto inside = [&at](const TRect& b) {
            return at.x() >= b.Left && at.x() < b.Right && at.y() >= b.Top && at.y() < b.Bottom;
        };
        if (inside(spinUpRect(r)))
            return 1;
        if (inside(spinDownRect(r)))
            return -1;
        return 0;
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
};

class SpinEditorUnit final : public GridWidgetUnit<TGridSpin> {
public:
    SpinEditorUnit(TExtStringGrid& grid, TEditorType kind, IClock* clock)
        : GridWidgetUnit(grid, kind), m_clock(clock)
    {
    }
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.Options().testFlag(goTabs);
        return p;
    }
    bool hasButton() const override { return true; }

protected:
    TGridSpin* makeWidget() override { return new TGridSpin(m_grid, m_clock); }
    QString editorName() const override { return QStringLiteral("SpinEdit"); }

private:
    IClock* m_clock = nullptr;
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeSpinEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return makeSpinEditorUnit(grid, kind, nullptr);
}

std::unique_ptr<IGridCellEditor> makeSpinEditorUnit(TExtStringGrid& grid, TEditorType kind,
                                                    IClock* clock)
{
    return std::make_unique<SpinEditorUnit>(grid, kind, clock);
}

TEsgSpinEdit* SpinEdit(TExtStringGrid& grid)
{
    auto* unit = dynamic_cast<SpinEditorUnit*>(grid.cellEditor(TEditorType::edSpinEdit));
    return unit ? unit->widget() : nullptr;
}

}  // namespace zfw
