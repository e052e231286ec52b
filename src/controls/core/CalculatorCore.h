#pragma once
// The calculator behind the calculator drop-down, without widgets: a four-function calculator
// with memory, square root, reciprocal and percent whose display is the edit's value text.
// Every result is written through the edit's float writer, so a shown result is rounded to
// the precision; operands are read back from the display.
//
// The widget feeds it the keypad's button codes, the characters typed into the edit and the
// keys and characters of the open popup, and writes `display()` into its edit.

#include "controls/core/DropDownText.h"

#include <QString>

namespace zfw {

// The keypad buttons' codes (the tags of the calculator keys).
enum CalcTag {
    ctDigit0 = 0,  // 0 to 9: the digits
    ctAdd = 10,
    ctSubtract = 11,
    ctMultiply = 12,
    ctDivide = 13,
    ctSign = 14,
    ctPoint = 15,
    ctClear = 16,
    ctEquals = 17,
    ctPercent = 18,
    ctOn = 30,
    ctBack = 31,
    ctClearEntry = 32,
    ctMemClear = 33,
    ctMemRecall = 34,
    ctMemStore = 35,
    ctMemAdd = 36,
    ctSqrt = 37,
    ctReciprocal = 38
};

class CalculatorCore {
public:
    enum class CharResult {
        Consumed,    // handled here; the display may have changed
        Dropped,     // not for this edit
        PassToEdit,  // the edit's own typed-input handling takes the character
        CaretMoved,  // used up; only the caret moves, to just after `caretAfter()`
    };
    enum class PopupResult { Stay, CloseKeep, CloseCancel };

    explicit CalculatorCore(const DropDownLocale& loc = {}, int precision = 2);

    // The value text shown (without prefix and suffix).
    const QString& display() const { return m_display; }
    // Takes the edit's text after the edit changed it itself (typing, pasting); not normalised.
    void setDisplayText(const QString& text) { m_display = text; }

    int precision() const { return m_settings.precision; }
    // The edit's separators and precision changed: later results use them; the display is
    // left as it is, and accumulator, memory and pending operation are kept.
    void setFormat(const DropDownLocale& loc, int precision)
    {
        m_loc = loc.sane();
        m_settings.precision = precision;
    }
    void setPrecision(int precision);
    bool showThousandSeparator() const { return m_settings.editType == etMoney; }
    // Switches between grouped and plain display and writes the value again in the new form.
    void setShowThousandSeparator(bool on);
    // 0: no limit on the display's length for digits, sign and decimal point.
    void setMaxLength(int maxLength) { m_maxLength = maxLength < 0 ? 0 : maxLength; }
    const DropDownTextSettings& textSettings() const { return m_settings; }
    const DropDownLocale& locale() const { return m_loc; }

    // The display read as a number; 0 for an empty display and for anything that is not one.
    double value() const;
    // The display becomes the value in the general form (15 significant digits); a value that
    // is no finite number shows 0.
    void setValue(double v);
    double accumulator() const { return m_prevVal; }
    double memory() const { return m_memory; }
    int pendingOperation() const { return m_prevOp; }

    // One keypad button by its code; unknown codes do nothing. Answers whether the user
    // changed the value (the edit's modified flag is to be set). Operators, equals, percent,
    // MS and M+ on a display that is no number do nothing and answer false.
    bool pressButton(int tag);
    // The result of the pending operation (Enter, "=" and the commit of an editor). False, and
    // nothing changed, when the display is no number (a lone "-").
    bool equals();
    // The popup opened: the next digit starts a new number; accumulator and pending
    // operation survive.
    void opened();

    // A character reaching the edit. `popupShowing`: the calculator popup is open. Consumed
    // characters already set the display (the caret belongs after `caretAfter()`).
    CharResult typeChar(QChar ch, bool popupShowing);
    int caretAfter() const { return m_caretAfter; }
    // The calculator's part of a character typed while the popup is open, after typeChar.
    PopupResult popupChar(QChar ch);
    // A key pressed while the popup is open (Qt key codes).
    PopupResult popupKey(int key);
    // Delete in the edit: an empty or failed display shows 0.
    void deleteKey();

private:
    void writeFloat(double v);
    void writeText(const QString& v);
    double readDisplay() const;
    bool atMaxLength() const;
    bool doCalc();
    bool doOperator(int op);
    bool doPercent();
    void clearAll();

    DropDownLocale m_loc;
    DropDownTextSettings m_settings;
    QString m_display = QStringLiteral("0");
    int m_maxLength = 0;
    int m_decim = 0;  // 0 while whole digits are entered, else the divisor of the next decimal
    bool m_newVal = false;
    double m_prevVal = 0;
    int m_prevOp = -1;  // -1 none, 0 add, 1 multiply, 2 subtract, 3 divide
    double m_memory = 0;
    bool m_closed = true;  // the popup has never been opened
    int m_caretAfter = 0;
};

}  // namespace zfw
