#include "controls/core/CalculatorCore.h"

#include <qnamespace.h>
#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <optional>

namespace zfw {

namespace {

const QString kError = QStringLiteral("Error");

bool isNumberChar(QChar ch) { return ch.isNumber(); }

// The display as the operations read it: without thousand separators, with the locale's
// decimal separator only; nothing for a text that is no finite number.
std::optional<double> parseNumber(const QString& text, const DropDownLocale& loc)
{
    QString t = text;
    if (!loc.thousand.isNull())
        t.remove(loc.thousand);
    t = t.trimmed();
    if (loc.decimal != u'.') {
        if (t.contains(u'.'))
            return std::nullopt;
        t.replace(loc.decimal, u'.');
    }
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c.unicode() > 127)
            return std::nullopt;
    const QByteArray a = t.toLatin1();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(a.constData(), a.constData() + a.size(), v);
    if (ec != std::errc() || ptr != a.constData() + a.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

CalculatorCore::CalculatorCore(const DropDownLocale& loc, int precision) : m_loc(loc.sane())
{
    m_settings.editType = etFloat;
    m_settings.precision = precision;
    writeText(QStringLiteral("0"));
}

void CalculatorCore::setPrecision(int precision)
{
    const double v = value();
    m_settings.precision = precision;
    writeFloat(v);
}

void CalculatorCore::setShowThousandSeparator(bool on)
{
    if (on == showThousandSeparator())
        return;
    const double v = value();
    m_settings.editType = on ? etMoney : etFloat;
    writeFloat(v);
}

void CalculatorCore::writeText(const QString& v)
{
    m_display = NormalizedValue(v, m_settings, m_loc);
}

void CalculatorCore::writeFloat(double v)
{
    writeText(FormatFixed(v, qMax(0, m_settings.precision), showThousandSeparator(), m_loc));
}

// An empty display, "Error", a lone "-" or anything else that is not a number reads as 0:
// a display the user left half-typed never turns an operator key into a failure.
double CalculatorCore::readDisplay() const
{
    if (m_display.isEmpty() || m_display == kError)
        return 0;
    return TextToFloat(m_display, m_loc);
}

double CalculatorCore::value() const { return readDisplay(); }

// The general form with 15 significant digits, as the edit's own general writer: six digits
// turned a written 1234567.891 into 1234570 and a percent of a million into "1e+06".
void CalculatorCore::setValue(double v) { writeText(FormatGeneral(v, m_loc)); }

bool CalculatorCore::atMaxLength() const
{
    return m_maxLength > 0 && m_display.size() >= m_maxLength;
}

// A display that is no number (a lone "-" left by Backspace) stops the operation before
// anything changes: read as 0 it turned 5, *, "-", = into 0 and lost the accumulator.
bool CalculatorCore::doCalc()
{
    if (m_display.isEmpty() || m_display == kError)
        writeText(QStringLiteral("0"));
    const std::optional<double> parsed = parseNumber(m_display, m_loc);
    if (!parsed)
        return false;
    const double x = *parsed;
    double acc = m_prevVal;
    switch (m_prevOp) {
    case 0: acc = acc + x; break;
    case 1: acc = x * acc; break;
    case 2: acc = acc - x; break;
    case 3:
        if (x == 0) {
            m_prevVal = 0;
            m_display = kError;
            return true;
        }
        acc = acc / x;
        break;
    default: acc = x; break;
    }
    // An overflow resets the accumulator, as an arithmetic error does.
    m_prevVal = std::isfinite(acc) ? acc : 0;
    writeFloat(m_prevVal);
    m_newVal = true;
    return true;
}

// Operators, equals, percent and clearing start whole digits again, typed or clicked: a
// divisor left from the previous number's decimals would turn the next number's second digit
// into a decimal (after ".5" and CE, the key 7 showed 0.07).
bool CalculatorCore::doOperator(int op)
{
    m_decim = 0;
    if (!doCalc())
        return false;
    m_prevOp = op;
    return true;
}

bool CalculatorCore::equals()
{
    m_decim = 0;
    if (!doCalc())
        return false;
    if (m_display.isEmpty())
        writeText(QStringLiteral("0"));
    m_prevOp = -1;
    if (m_display != kError)
        m_prevVal = readDisplay();
    return true;
}

bool CalculatorCore::doPercent()
{
    m_decim = 0;
    if (m_display.isEmpty() || m_display == kError)
        writeText(QStringLiteral("0"));
    const std::optional<double> x = parseNumber(m_display, m_loc);
    if (!x)
        return false;
    setValue(m_prevVal * *x / 100);
    return true;
}

void CalculatorCore::clearAll()
{
    writeText(QStringLiteral("0"));
    m_prevVal = 0;
    m_prevOp = -1;
    m_decim = 0;
}

void CalculatorCore::opened()
{
    m_newVal = true;
    m_decim = 0;
}

bool CalculatorCore::pressButton(int tag)
{
    const bool known = (tag >= 0 && tag <= 18) || (tag >= 30 && tag <= 38);
    if (!known)
        return false;
    // The sign key keeps the decimals being typed: restarting them made 1.5, +/-, 7 show -8.
    if ((tag >= 10 && tag <= 13) || (tag >= 16 && tag <= 18))
        m_decim = 0;
    // A digit that starts a new number replaces the display, so a full display does not stop
    // it: refusing it left no way to type the operand after an operator.
    const bool startsNew = tag <= 9 && m_newVal;
    if ((tag <= 9 || tag == ctSign || tag == ctPoint) && !startsNew && atMaxLength())
        return false;

    if (tag <= 9) {
        const int digit = tag;
        double v = readDisplay();
        if ((v == 0 && m_decim == 0) || m_newVal) {
            writeText(QString::number(digit));
            m_newVal = false;
        } else {
            // The digit extends the number's magnitude: added to a negative number it was
            // taken off, so -12 and the key 3 showed -117.
            const double sign = v < 0 ? -1 : 1;
            v = std::fabs(v);
            if (m_decim > 0) {
                v = v + double(digit) / m_decim;
                // Beyond the divisor's range further decimals cannot show anyway.
                if (m_decim <= 100000000)
                    m_decim *= 10;
            } else {
                v = v * 10 + digit;
            }
            v *= sign;
            // A digit that would overflow the number is refused, not turned into 0.
            if (!std::isfinite(v))
                return false;
            writeFloat(v);
        }
        return true;
    }

    switch (tag) {
    case ctAdd: return doOperator(0);
    case ctSubtract: return doOperator(2);
    case ctMultiply: return doOperator(1);
    case ctDivide: return doOperator(3);
    case ctSign:
        if (m_display.contains(u'-'))
            writeText(m_display.mid(1));
        else
            writeText(QLatin1Char('-') + m_display);
        break;
    case ctPoint:
        if (!m_display.contains(m_loc.decimal))
            m_display += m_loc.decimal;
        // A second point keeps the decimals typed so far: starting them again turned the keys
        // 1 . 5 . 7 into 2.2 instead of 1.57.
        if (m_decim == 0 || m_newVal)
            m_decim = 10;
        if (m_newVal)
            writeText(QStringLiteral("0"));
        m_newVal = false;
        break;
    case ctClear:
    case ctOn:
    case ctClearEntry: clearAll(); break;
    case ctEquals: return equals();
    case ctPercent: return doPercent();
    case ctBack:
        if (m_prevOp == -1) {
            QString t = FormatGeneral(readDisplay(), m_loc);
            t.chop(1);
            // The next digit takes the place of the one removed: with the divisor left as it
            // was, 12.5, Back, 7 gave 12.07, and a whole 12.5 shown as a result gave 127.
            const qsizetype point = t.indexOf(m_loc.decimal);
            m_decim = 0;
            if (point >= 0 && !t.contains(u'e'))
                for (qsizetype i = point; i < t.size() && m_decim <= 100000000; ++i)
                    m_decim = m_decim == 0 ? 10 : m_decim * 10;
            writeText(t);
        }
        break;
    case ctMemClear: m_memory = 0; break;
    case ctMemRecall: writeFloat(m_memory); break;
    case ctMemStore: {
        const std::optional<double> x = parseNumber(m_display, m_loc);
        if (!x)
            return false;
        m_memory = *x;
        break;
    }
    case ctMemAdd: {
        const std::optional<double> x = parseNumber(m_display, m_loc);
        if (!x)
            return false;
        const double sum = m_memory + *x;
        m_memory = std::isfinite(sum) ? sum : 0;
        break;
    }
    case ctSqrt: {
        const double v = readDisplay();
        if (v >= 0)
            writeFloat(std::sqrt(v));
        else
            m_display = kError;
        break;
    }
    case ctReciprocal: {
        const double v = readDisplay();
        if (v != 0 && std::isfinite(1 / v))
            writeFloat(1 / v);
        else
            m_display = kError;
        break;
    }
    default: break;
    }
    return true;
}

CalculatorCore::CharResult CalculatorCore::typeChar(QChar ch, bool popupShowing)
{
    if (!popupShowing) {
        // An operator character runs the operation and is used up: letting "-" through as
        // well would also type a minus sign into the result just shown.
        // An operation refused on a display that is no number leaves everything as it was.
        const auto ran = [](bool ok) { return ok ? CharResult::Consumed : CharResult::Dropped; };
        switch (ch.unicode()) {
        case u'\r':
        case u'=': return ran(equals());
        case u'%': return ran(doPercent());
        case u'*': return ran(doOperator(1));
        case u'+': return ran(doOperator(0));
        case u'-': return ran(doOperator(2));
        case u'/': return ran(doOperator(3));
        case u'C':
        case u'c':
            writeText(QStringLiteral("0"));
            m_newVal = true;
            m_prevOp = -1;
            m_decim = 0;
            return CharResult::Consumed;
        default: break;
        }
    } else if (ch == u'-') {
        // In the open popup "-" is the subtraction key (popupChar), not a sign.
        return CharResult::Dropped;
    }
    const bool number = isNumberChar(ch);
    if (!number && ch != m_loc.decimal && ch != u'\b' && ch != u'-')
        return CharResult::Dropped;
    if (number && (m_display == QLatin1String("0") || m_newVal)) {
        // The digit's value starts the number: the character itself is no number text, so a
        // digit of another script (U+0663) showed 0, and a fraction sign cannot start one.
        if (ch.digitValue() < 0)
            return CharResult::Dropped;
        writeText(QString::number(ch.digitValue()));
        m_caretAfter = 1;
        m_newVal = false;
        return CharResult::Consumed;
    }
    if (m_display.size() == 1 && ch == u'\b') {
        writeText(QStringLiteral("0"));
        m_caretAfter = 1;
        return CharResult::Consumed;
    }
    if (!m_loc.thousand.isNull() && ch == m_loc.thousand)
        return CharResult::Dropped;
    if (ch == m_loc.decimal && m_display.contains(m_loc.decimal)) {
        if (popupShowing)
            return CharResult::Dropped;
        // The display always shows its decimals: a separator typed goes to the one shown, so
        // that "2.5" typed reads 2.50 and not 25 (the digit landing before the separator).
        m_caretAfter = int(m_display.indexOf(m_loc.decimal)) + 1;
        return CharResult::CaretMoved;
    }
    return CharResult::PassToEdit;
}

CalculatorCore::PopupResult CalculatorCore::popupChar(QChar ch)
{
    if (ch == m_loc.decimal && !m_display.contains(m_loc.decimal))
        m_display += m_loc.decimal;
    if (isNumberChar(ch) && atMaxLength())
        return PopupResult::Stay;
    switch (ch.unicode()) {
    // The popup stays open when the result cannot be computed from the display.
    case u'\r': return equals() ? PopupResult::CloseKeep : PopupResult::Stay;
    case 27: return PopupResult::CloseCancel;
    case u'%': doPercent(); break;
    case u'*': doOperator(1); break;
    case u'+': doOperator(0); break;
    case u'-': doOperator(2); break;
    case u'/': doOperator(3); break;
    case u'=': equals(); break;
    case u'C':
    case u'c':
        clearAll();
        m_newVal = true;
        break;
    default:
        if (ch >= u'0' && ch <= u'9')
            m_newVal = false;
        break;
    }
    return PopupResult::Stay;
}

CalculatorCore::PopupResult CalculatorCore::popupKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_F4: return PopupResult::CloseKeep;
    case Qt::Key_Backspace:
        // "Error" is one token: removing its last letter would leave a text that is no number.
        if (m_display == kError)
            m_display.clear();
        m_display.chop(1);
        if (m_display.isEmpty() || m_display == kError)
            writeText(QStringLiteral("0"));
        break;
    default: break;
    }
    return PopupResult::Stay;
}

void CalculatorCore::deleteKey()
{
    if (m_display.isEmpty() || m_display == kError)
        writeText(QStringLiteral("0"));
}

}  // namespace zfw
