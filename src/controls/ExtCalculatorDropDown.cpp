#include "controls/ExtCalculatorDropDown.h"

#include "controls/ExtDropDownForm.h"
#include "platform/Colors.h"

#include <QKeyEvent>

namespace zfw {

TExtCalculatorDropdown::TExtCalculatorDropdown(QWidget* parent, IClipboard* clipboard,
                                               IClock* clock)
    : TExtCustomDropDown(parent, clipboard, clock)
{
    DropDownColor = clWhite;
    SetDropDownWidth(230);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetEditType(etFloat);
    SetPrecision(2);
    SetText(QStringLiteral("0"));

    m_keypad = new TCustomButtonPanel(FDropDownForm);
    m_keypad->SetExtDropDown(this);
    m_keypad->resize(230, 150);
    m_keypad->CreateButtons();
    m_keypad->OnButtonClick = [this](QObject*, int index) { CalcButtonClick(index); };
    SetControl(m_keypad);
    // The base applied its style before this override existed: the keypad's colours follow it
    // from the start. Only the colours: applying the whole style again replaced the white
    // popup colour set above with the style's.
    takeStyleColours(GetComponentStyle());
}

void TExtCalculatorDropdown::SetComponentStyle(TVKTStyle style)
{
    TExtCustomDropDown::SetComponentStyle(style);
    takeStyleColours(style);
}

void TExtCalculatorDropdown::takeStyleColours(TVKTStyle style)
{
    const TExtButtonAppearance& b = ButtonAppearance();
    TButtonAppearance& a = m_appearance;
    a.SetBorderColor(b.BorderColor);
    a.SetBorderColorHot(b.BorderColorHot);
    a.SetBorderColorDown(b.BorderColorDown);
    a.SetColor(b.Color);
    a.SetColorTo(b.ColorTo);
    a.SetColorDown(b.ColorDown);
    a.SetColorDownTo(b.ColorDownTo);
    a.SetColorHot(b.ColorHot);
    a.SetColorHotTo(b.ColorHotTo);
    a.SetColorDisabled(b.ColorDisabled);
    a.SetColorDisabledTo(b.ColorDisabledTo);
    a.SetBorderColorChecked(b.BorderColorDisabled);
    a.SetColorChecked(b.ColorDisabledTo);
    a.SetColorCheckedTo(b.ColorHotTo);
    const bool office2010 = style == tsOffice2010Blue || style == tsOffice2010Silver
                            || style == tsOffice2010Black;
    a.SetGlowColorHot(office2010 ? b.ColorHot : b.ColorDownTo);
    a.SetGlowColorDown(office2010 ? b.ColorHot : TColor(0xD5C244));
}

bool TExtCalculatorDropdown::popupOpen() const
{
    return FDropDownForm && FDropDownForm->isVisible();
}

// The core works on the value text; it takes the edit's current text, precision, locale and
// length limit before every step.
void TExtCalculatorDropdown::pull()
{
    // A new precision or locale takes effect for the next result; starting a fresh core lost
    // the memory, the accumulator and the pending operation.
    if (m_core.precision() != Precision() || !(m_core.locale().decimal == locale().sane().decimal)
        || !(m_core.locale().thousand == locale().sane().thousand))
        m_core.setFormat(locale(), Precision());
    if (m_core.showThousandSeparator() != (EditType() == etMoney))
        m_core.setShowThousandSeparator(EditType() == etMoney);
    m_core.setMaxLength(maxLength() >= 32767 ? 0 : maxLength());
    m_core.setDisplayText(GetText());
}

void TExtCalculatorDropdown::push(bool modified)
{
    const QString raw = Prefix() + m_core.display() + Suffix();
    if (raw != text())
        SetEditText(raw);
    if (modified && EditorEnabled() && !isReadOnly())
        SetIsModified(true);
}

double TExtCalculatorDropdown::Value()
{
    pull();
    // An empty display shows 0 once it has been read as a number.
    if (m_core.display().isEmpty()) {
        m_core.setDisplayText(QStringLiteral("0"));
        push(false);
    }
    return m_core.value();
}

void TExtCalculatorDropdown::SetValue(double v)
{
    pull();
    m_core.setValue(v);
    push(false);
}

void TExtCalculatorDropdown::CalcResult()
{
    pull();
    m_core.equals();
    push(true);
}

void TExtCalculatorDropdown::SetShowThousandSeparator(bool on)
{
    pull();
    if (on == m_core.showThousandSeparator())
        return;
    m_core.setShowThousandSeparator(on);
    SetEditType(on ? etMoney : etFloat);
    push(false);
}

void TExtCalculatorDropdown::DoBeforeDropDown()
{
    TExtCustomDropDown::DoBeforeDropDown();
    // A click elsewhere closes the keypad keeping the number it shows; only Esc restores.
    FDropDownForm->CancelOnDeActivate = false;
    m_keypad->ButtonAppearance() = m_appearance;
    // The keys are drawn as the edit's own parts are: a caller who gives the edit the classic
    // look gets it on the keypad too, not themed keys under a classic drop button.
    m_keypad->setThemeTraits(themeTraits());
    QPalette pal = m_keypad->palette();
    pal.setColor(QPalette::Window, toQColor(DropDownColor, palette()));
    m_keypad->setPalette(pal);
    m_keypad->ArrangeButtons();
    pull();
    m_core.opened();
}

void TExtCalculatorDropdown::CalcButtonClick(int index)
{
    if (index < 0 || index >= m_keypad->Buttons().size())
        return;
    BeforeCalcInput();
    pull();
    const bool changed = m_core.pressButton(m_keypad->Buttons()[index].Tag);
    push(changed);
}

void TExtCalculatorDropdown::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const QString typed = e->text();
    const QChar ch = typed.size() == 1 ? typed.at(0) : QChar();
    const bool open = popupOpen();

    if (open) {
        using P = CalculatorCore::PopupResult;
        P result = P::Stay;
        pull();
        // Esc and Backspace are characters as well: the hook runs for them as for the others.
        if (key == Qt::Key_Escape) {
            BeforeCalcInput();
            TExtCustomDropDown::keyPressEvent(e);
            return;
        }
        if (key == Qt::Key_Tab || key == Qt::Key_F4 || key == Qt::Key_Backspace) {
            if (key == Qt::Key_Backspace)
                BeforeCalcInput();
            result = m_core.popupKey(key);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BeforeCalcInput();
            result = m_core.popupChar(u'\r');
        } else if (ch.isDigit() || (!ch.isNull() && ch == m_core.locale().decimal)) {
            // Digits and the decimal separator build the number as their keys do: the edit's
            // own typing put them before or after the decimals shown, where they were lost.
            BeforeCalcInput();
            push(m_core.pressButton(ch.isDigit() ? ch.digitValue() : int(ctPoint)));
            return;
        } else if (!ch.isNull() && ch.isPrint()) {
            BeforeCalcInput();
            const auto typedResult = m_core.typeChar(ch, true);
            if (typedResult == CalculatorCore::CharResult::PassToEdit) {
                // The edit's own typing at the end of the display.
                push(false);
                setCursorPosition(Prefix().size() + m_core.display().size());
                TExtCustomDropDown::keyPressEvent(e);
                pull();
            }
            result = m_core.popupChar(ch);
        } else {
            TExtCustomDropDown::keyPressEvent(e);
            return;
        }
        push(true);
        if (result == P::CloseKeep)
            HideDropDown(false);
        else if (result == P::CloseCancel)
            HideDropDown(true);
        return;
    }

    if (!ch.isNull() && (ch.isPrint() || ch == u'\b' || ch == u'\r') && key != Qt::Key_Delete) {
        pull();
        const auto r = m_core.typeChar(key == Qt::Key_Backspace ? QChar(u'\b')
                                       : (key == Qt::Key_Return || key == Qt::Key_Enter)
                                           ? QChar(u'\r')
                                           : ch,
                                       false);
        if (r == CalculatorCore::CharResult::Consumed) {
            push(true);
            setCursorPosition(Prefix().size() + m_core.caretAfter());
            if (ch == u'\r')
                TExtCustomDropDown::keyPressEvent(e);
            return;
        }
        if (r == CalculatorCore::CharResult::CaretMoved) {
            setCursorPosition(Prefix().size() + m_core.caretAfter());
            return;
        }
        if (r == CalculatorCore::CharResult::Dropped)
            return;
    }
    TExtCustomDropDown::keyPressEvent(e);
    if (key == Qt::Key_Delete) {
        pull();
        m_core.deleteKey();
        push(false);
    }
}

}  // namespace zfw
