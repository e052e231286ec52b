/*
 * Implements the value rules of the drop-down edit without widgets: reading and writing numbers
 * with a locale's decimal and grouping marks, keeping the value between a fixed prefix and suffix,
 * and replaying each keystroke, navigation key or paste on a text-plus-selection state. The
 * editing functions take a DropDownEditState and return a DropDownEditStep with the new state,
 * whether the text changed and whether the edit counts as a modification; nothing is kept between
 * calls. The numeric helpers first pass the locale through sane(), and the frame helpers strip the
 * prefix and the suffix only where the text carries them. Money typing and Delete regroup the
 * value through FormatMoneyText.
 */
#include "controls/core/DropDownText.h"

#include "markup/ExtUtilText.h"

#include <QByteArray>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace zfw {

DropDownLocale DropDownLocale::fromQLocale(const QLocale& locale)
{
    DropDownLocale loc;
    const QString d = locale.decimalPoint();
    const QString g = locale.groupSeparator();
    // QLocale gives its marks as strings; a mark of more than one character falls back to '.' for
    // the decimal and to no grouping for the thousand mark.
    loc.decimal = d.size() == 1 ? d.at(0) : QChar(u'.');
    loc.thousand = g.size() == 1 ? g.at(0) : QChar();
    return loc.sane();
}

DropDownLocale DropDownLocale::sane() const
{
    DropDownLocale loc = *this;
    // A thousand mark equal to the decimal mark is dropped so that the two can't be confused: with
    // both ',' the text "1,5" reads as 1.5.
    if (loc.decimal.isNull())
        loc.decimal = u'.';
    if (loc.thousand == loc.decimal)
        loc.thousand = QChar();
    return loc;
}

namespace {

// ASCII digits only, so digits of other scripts are refused.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
bool isNumberType(TDropDownEditType t) { return t == etNumeric || t == etFloat || t == etMoney; }

QString withoutThousands(QString text, const DropDownLocale& loc)
{
    if (!loc.thousand.isNull())
        text.remove(loc.thousand);
    return text;
}

int prefixLen(const DropDownTextSettings& s) { return int(s.prefix.size()); }

// End of the value in the raw text: before the suffix when the text ends with it.
int valueEnd(const QString& raw, const DropDownTextSettings& s)
{
    int end = int(raw.size());
    // The suffix is cut only where doing so leaves room for the prefix: with prefix and suffix
    // both "$", the raw "$" keeps end 1, giving an empty value.
    if (!s.suffix.isEmpty() && raw.endsWith(s.suffix) && end - s.suffix.size() >= prefixLen(s))
        end -= int(s.suffix.size());
    return end;
}

int valueStart(const QString& raw, const DropDownTextSettings& s)
{
    return !s.prefix.isEmpty() && raw.startsWith(s.prefix) ? prefixLen(s) : 0;
}

// Keeps the digit count given to QString::number within 0..18.
int clampedPrecision(int p) { return qBound(0, p, 18); }

}  // namespace

// Returns 0 for an integer (digits and '-'), 1 for a decimal number, 5 for hex digits and 2 for
// anything else; the tests run in that order, so "123" is 0 although it is also hex. The empty
// text, two minus signs or two decimal marks give 2.
int ClassifyNumber(const QString& text, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    if (text.isEmpty())
        return 2;
    bool isInt = true, isFloat = true, isHex = true;
    int minus = 0, decimals = 0, lastThousand = 0;
    // i is 1-based so that the thousand mark spacing below counts positions from 1.
    for (int i = 1; i <= text.size(); ++i) {
        const QChar c = text.at(i - 1);
        if (c == u'-')
            ++minus;
        if (c == loc.decimal)
            ++decimals;
        if (!(c == u'-' || isDigit(c)))
            isInt = false;
        // Besides the two ASCII marks, the locale's own separators, so that a value this edit
        // formatted itself (a space or a non-breaking space for grouping) reads back.
        if (!(c == u',' || c == u'-' || c == u'.' || isDigit(c) || c == loc.decimal
              || c == loc.thousand))
            isFloat = false;
        // The first grouping mark must stand at position 2 or later and each later one at least 3
        // after the previous. With ',' grouping "1,234" passes, while ",12" and "1,2,3" are not
        // floats.
        if (!loc.thousand.isNull() && c == loc.thousand) {
            if (lastThousand == 0 ? i < 2 : i - lastThousand < 3)
                isFloat = false;
            lastThousand = i;
        }
        if (!(c == u'-' || isHexDigit(c)))
            isHex = false;
    }
    if (minus > 1 || decimals > 1)
        return 2;
    if (isInt)
        return 0;
    if (isFloat)
        return 1;
    if (isHex)
        return 5;
    return 2;
}

double TextToFloat(const QString& text, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    // Any text that doesn't read fully returns 0, the same as a real zero.
    QString t = withoutThousands(text, loc).trimmed();
    if (t.isEmpty())
        return 0;
    // Only the locale's decimal separator counts as one; a "." of another locale is an error.
    if (loc.decimal != u'.') {
        if (t.contains(u'.'))
            return 0;
        t.replace(loc.decimal, u'.');
    }
    // std::from_chars reads no leading '+', so one is removed here.
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    // Only ASCII survives toLatin1 unchanged, so any other character ends the reading.
    for (QChar c : t)
        if (c.unicode() > 127)
            return 0;
    const QByteArray a = t.toLatin1();
    double v = 0;
    // The whole text must be consumed; from_chars also reads exponents and "inf" or "nan", which
    // the finiteness test turns into 0.
    const auto [ptr, ec] = std::from_chars(a.constData(), a.constData() + a.size(), v);
    if (ec != std::errc() || ptr != a.constData() + a.size() || !std::isfinite(v))
        return 0;
    return v;
}

QString ValueOfRaw(const QString& raw, const DropDownTextSettings& s)
{
    const int start = valueStart(raw, s);
    // Dropping the suffix's length whatever the text ends with would cut value characters off
    // a text that lacks the suffix; it is removed only when present, as the prefix is.
    const int end = qMax(start, valueEnd(raw, s));
    return raw.mid(start, end - start);
}

QString FormatFixed(double x, int decimals, bool group, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    if (!std::isfinite(x))
        x = 0;
    const int d = clampedPrecision(decimals);
    // QString::number always writes the C locale ('.' and no grouping); the locale's marks are put
    // in below.
    QString t = QString::number(x, 'f', d);
    // -0.001 with 2 decimals prints "-0.00" and becomes "0.00".
    if (t.startsWith(u'-') && t.size() > 1) {
        // "-0.00" for a value that rounds to zero reads as a sign the user never typed.
        bool allZero = true;
        for (QChar c : t.mid(1))
            if (isDigit(c) && c != u'0')
                allZero = false;
        if (allZero)
            t.remove(0, 1);
    }
    const bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    const qsizetype dot = t.indexOf(u'.');
    QString intPart = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (group && !loc.thousand.isNull()) {
        // Inserting from the right keeps earlier positions valid: "1234567" gets a mark at 4 and
        // then at 1, giving "1,234,567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, loc.thousand);
    }
    QString out = (neg ? QStringLiteral("-") : QString()) + intPart;
    // With no decimals no mark is written; otherwise the locale's mark replaces '.'.
    if (d > 0)
        out += loc.decimal + frac;
    return out;
}

QString FormatGeneral(double x, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    if (!std::isfinite(x))
        x = 0;
    // 15 significant digits in the shortest form, exponents included, and never grouped.
    QString t = QString::number(x, 'g', 15);
    t.replace(u'.', loc.decimal);
    return t;
}

QString NormalizedValue(const QString& valueIn, const DropDownTextSettings& s,
                        const DropDownLocale& loc)
{
    QString value = valueIn;
    // An empty numeric or hex value becomes "0"; the text types stay empty.
    if (value.isEmpty()
        && (s.editType == etNumeric || s.editType == etFloat || s.editType == etMoney
            || s.editType == etHex))
        value = QStringLiteral("0");
    // Fixed decimals only for money (grouped) and float (not grouped) with a positive precision;
    // with precision 2 and ',' grouping, money "1234.5" becomes "1,234.50". The literal "Error"
    // passes through.
    if (s.precision > 0 && !value.isEmpty() && value != QLatin1String("Error")) {
        if (s.editType == etMoney)
            value = FormatFixed(TextToFloat(value, loc), s.precision, true, loc);
        else if (s.editType == etFloat)
            value = FormatFixed(TextToFloat(value, loc), s.precision, false, loc);
    }
    if (s.editType == etHex)
        value = value.toUpper();
    return value;
}

QString RawForValue(const QString& value, const DropDownTextSettings& s, const DropDownLocale& loc)
{
    return s.prefix + NormalizedValue(value, s, loc) + s.suffix;
}

double FloatValueOf(const QString& value, const DropDownTextSettings& s,
                    const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    switch (s.editType) {
    case etString: {
        // The plain conversion: "." as the decimal point, no grouping, the whole text a number.
        const DropDownLocale plain{u'.', QChar()};
        return TextToFloat(value, plain);
    }
    case etNumeric:
    case etFloat:
        // A lone "-", as while typing a sign, reads as 0.
        if (value.isEmpty() || value == QLatin1String("Error") || value == QLatin1String("-"))
            return 0;
        return TextToFloat(value, loc);
    case etMoney: {
        // A trailing decimal mark, as in a half-typed "12.", is dropped before reading.
        QString v = withoutThousands(value, loc);
        if (v.endsWith(loc.decimal))
            v.chop(1);
        if (v.isEmpty() || v == QLatin1String("-"))
            return 0;
        return TextToFloat(v, loc);
    }
    case etHex: {
        // Each character shifts the sum one hex digit, a non-hex character adding 0, so "1-" reads
        // as 16.
        quint32 sum = 0;
        for (QChar c : value) {
            quint32 d = 0;
            if (isDigit(c))
                d = c.unicode() - u'0';
            else if (c >= u'A' && c <= u'F')
                d = c.unicode() - u'A' + 10;
            else if (c >= u'a' && c <= u'f')
                d = c.unicode() - u'a' + 10;
            sum = sum * 16u + d;  // wraps as the 32-bit sum did
        }
        // The 32-bit pattern is read as signed: "FFFFFFFF" gives -1.
        return double(qint32(sum));
    }
    default: return 0;
    }
}

namespace {

// The value's low 32 bits as unsigned hex: -1 gives "FFFFFFFF".
QString hexOf(qint64 n) { return QString::number(quint32(qint32(n)), 16).toUpper(); }

// Truncates toward zero and saturates at the 32-bit limits; a value that isn't finite gives 0.
qint64 truncatedToInt32(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double t = std::trunc(x);
    if (t >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (t <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint64(t);
}

QString moneyRegrouped(const QString& value, const DropDownTextSettings& s,
                       const DropDownLocale& loc)
{
    // The caret is put at the value's end so that FormatMoneyText regroups the whole value; the
    // frame is removed again afterwards.
    DropDownEditState st = DropDownEditState::at(s.prefix + value + s.suffix,
                                                 int(s.prefix.size() + value.size()));
    st = FormatMoneyText(st, s, loc);
    return ValueOfRaw(st.text, s);
}

}  // namespace

std::optional<QString> FloatValueText(double x, const DropDownTextSettings& s,
                                      const DropDownLocale& loc)
{
    // A negative precision selects the general format.
    const bool general = s.precision < 0;
    switch (s.editType) {
    case etString:
    case etFloat: return general ? FormatGeneral(x, loc) : FormatFixed(x, s.precision, false, loc);
    case etNumeric: return general ? FormatGeneral(x, loc) : FormatFixed(x, s.precision, true, loc);
    case etMoney:
        return general ? FormatGeneral(x, loc)
                       : moneyRegrouped(FormatFixed(x, s.precision, false, loc), s, loc);
    case etHex: return hexOf(truncatedToInt32(x));
    // The other edit types have no numeric text.
    default: return std::nullopt;
    }
}

std::optional<QString> IntValueText(qint64 n, const DropDownTextSettings& s,
                                    const DropDownLocale& loc)
{
    switch (s.editType) {
    case etNumeric:
    // Plain digits without grouping, also for etFloat.
    case etFloat: return QString::number(n);
    case etMoney: return moneyRegrouped(QString::number(n), s, loc);
    case etHex: return hexOf(n);
    default: return std::nullopt;
    }
}

// Rebuilds the value as sign, integer part regrouped by FloatValueOf truncated and made absolute,
// then the fraction copied as typed (up to 255 characters from the mark). The caret keeps its
// distance from the value's end: "1234" with the caret at 4 becomes "1,234" with the caret at 5.
DropDownEditState FormatMoneyText(const DropDownEditState& in, const DropDownTextSettings& s,
                                  const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    QString t = ValueOfRaw(in.text, s);
    // An empty value is returned unchanged.
    if (t.isEmpty())
        return in;
    const int len = int(t.size());
    const int caret = in.cursor;
    QString sign;
    if (t.startsWith(u'-')) {
        t.remove(0, 1);
        sign = QStringLiteral("-");
    }
    const qsizetype dec = t.indexOf(loc.decimal);
    const QString fraction = dec < 0 ? QString() : t.mid(dec, 255);
    DropDownTextSettings money = s;
    money.editType = etMoney;
    const double v = std::trunc(std::fabs(FloatValueOf(t, money, loc)));
    const QString integer = FormatFixed(v, 0, s.autoThousandSeparator, loc);
    const QString value = sign + integer + fraction;
    DropDownEditState out;
    out.text = s.prefix + value + s.suffix;
    const int pos = qBound(prefixLen(s), caret + int(value.size()) - len,
                           prefixLen(s) + int(value.size()));
    out.cursor = out.anchor = pos;
    return out;
}

// One more than the integer digits, grouping removed: "1,234.5" gives 5; a signed number type
// leaves out its '-', so "-12" gives 3.
int IntegerPartEnd(const QString& value, const DropDownTextSettings& s, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    const QString v = withoutThousands(value, loc);
    const qsizetype d = v.indexOf(loc.decimal);
    int pos = d < 0 ? int(v.size()) + 1 : int(d) + 1;
    if (s.isSigned && isNumberType(s.editType) && v.contains(u'-'))
        --pos;
    return pos;
}

DropDownEditState SelectAllValue(const QString& raw, const DropDownTextSettings& s)
{
    const int start = valueStart(raw, s);
    // Selects the value between prefix and suffix.
    return {raw, qMax(start, valueEnd(raw, s)), start};
}

DropDownEditState SelectAfterDecimal(const QString& raw, const DropDownTextSettings& s,
                                     const DropDownLocale& loc)
{
    const int start = valueStart(raw, s);
    // The caret goes just after the value's decimal mark, or to the value's start without one.
    const qsizetype d = ValueOfRaw(raw, s).indexOf(loc.sane().decimal);
    return DropDownEditState::at(raw, d < 0 ? start : start + int(d) + 1);
}

DropDownEditState SelectBeforeDecimal(const QString& raw, const DropDownTextSettings& s,
                                      const DropDownLocale& loc)
{
    const int start = valueStart(raw, s);
    const qsizetype d = ValueOfRaw(raw, s).indexOf(loc.sane().decimal);
    return DropDownEditState::at(raw, d < 0 ? start : start + int(d));
}

// Typing

namespace {

// The value's bounds in the raw text and its characters, with the prefix and suffix left out where
// present.
struct Frame {
    int valueStart = 0;
    int valueEnd = 0;
    QString value;
};

Frame frameOf(const DropDownEditState& st, const DropDownTextSettings& s)
{
    Frame f;
    f.valueStart = valueStart(st.text, s);
    f.valueEnd = qMax(f.valueStart, valueEnd(st.text, s));
    f.value = st.text.mid(f.valueStart, f.valueEnd - f.valueStart);
    return f;
}

// The edit's own insertion: the selection replaced by the text, the caret behind it.
DropDownEditState inserted(const DropDownEditState& st, const QString& text)
{
    DropDownEditState out = st;
    out.text = st.text.left(st.selStart()) + text + st.text.mid(st.selStart() + st.selLength());
    out.cursor = out.anchor = st.selStart() + int(text.size());
    return out;
}

// changed compares the texts; modified is the caller's.
DropDownEditStep stepTo(const DropDownEditState& in, const DropDownEditState& out, bool modified)
{
    return {out, out.text != in.text, modified};
}

// A refused key: the state stays, neither changed nor modified.
DropDownEditStep dropped(const DropDownEditState& in) { return {in, false, false}; }

// "-" put in front of the value or taken away, the caret following the value's characters.
DropDownEditStep toggleSign(const DropDownEditState& in, const DropDownTextSettings& s,
                            bool wholeValueCase)
{
    const Frame f = frameOf(in, s);
    DropDownEditState out = in;
    // Numeric typing (wholeValueCase) replaces an empty or wholly selected value by a lone '-',
    // the caret after it.
    if (wholeValueCase
        && (f.value.isEmpty()
            || (in.selStart() <= f.valueStart && in.selStart() + in.selLength() >= f.valueEnd))) {
        out.text = in.text.left(f.valueStart) + u'-' + in.text.mid(f.valueEnd);
        out.cursor = out.anchor = f.valueStart + 1;
        return stepTo(in, out, true);
    }
    if (f.value.contains(u'-')) {
        // The first character of the value is removed (where a typed sign sits).
        out.text = in.text.left(f.valueStart) + f.value.mid(1) + in.text.mid(f.valueEnd);
        // qMax keeps the caret from stepping into the prefix.
        out.cursor = out.anchor = qMax(f.valueStart, in.cursor - 1);
    } else {
        out.text = in.text.left(f.valueStart) + u'-' + f.value + in.text.mid(f.valueEnd);
        // The caret moves one right to stay beside the same character.
        out.cursor = out.anchor = in.cursor + 1;
    }
    return stepTo(in, out, true);
}

// Full when the value has a decimal mark, the caret is after it, the fraction has at least
// `precision` characters and at most `precision` follow the caret. With precision 2, "1.25" and
// the caret just after '.' give p = 2, d = 2, len 4: full.
bool decimalsFull(const DropDownEditState& st, const Frame& f, const DropDownTextSettings& s,
                  const DropDownLocale& loc)
{
    if (s.precision <= 0)
        return false;
    const qsizetype di = f.value.indexOf(loc.decimal);
    if (di < 0)
        return false;
    const int p = st.cursor - f.valueStart;
    const int d = int(di) + 1;
    const int len = int(f.value.size());
    return len - p <= s.precision && p >= d && len - d >= s.precision;
}

// True when the caret lies within 2 characters of any grouping mark, or further than 3 from the
// nearest one; each mark's position is counted from the previous one. With ',' grouping and
// "1,234", the caret at the end (3 from the mark) lets a mark in; after "1,2" it doesn't.
bool separatorMisplaced(const QString& valueIn, int p, const DropDownLocale& loc)
{
    if (loc.thousand.isNull() || !valueIn.contains(loc.thousand))
        return false;
    QString v = valueIn;
    int c = p;
    int smallest = std::numeric_limits<int>::max();
    for (;;) {
        const qsizetype qi = v.indexOf(loc.thousand);
        if (qi < 0)
            break;
        const int q = int(qi) + 1;
        smallest = qMin(smallest, qAbs(q - c));
        if (qAbs(q - c) < 3)
            return true;
        if (c > q)
            c -= q;
        v.remove(0, q);
    }
    return smallest > 3;
}

bool selectionHas(const DropDownEditState& st, QChar c)
{
    return st.text.mid(st.selStart(), st.selLength()).contains(c);
}

// The float and money rules shared after their first steps: decimals full, the leading zero
// and the sign toggle. Returns nothing when the character is to be passed.
std::optional<DropDownEditStep> floatTail(const DropDownEditState& st, QChar ch,
                                          const DropDownTextSettings& s, const DropDownLocale& loc)
{
    const Frame f = frameOf(st, s);
    // With "1.25" at precision 2, '7' before '2' overwrites it into "1.75"; at the end, or a
    // second decimal mark, it is refused.
    if ((isDigit(ch) || ch == loc.decimal) && !st.hasSelection() && decimalsFull(st, f, s, loc)) {
        const qsizetype di = f.value.indexOf(loc.decimal);
        const int afterDecimal = f.valueStart + int(di) + 1;
        if (isDigit(ch) && st.cursor >= afterDecimal && st.cursor < f.valueEnd) {
            // Overwrite the next decimal rather than grow past the precision.
            DropDownEditState sel = st;
            sel.anchor = st.cursor;
            sel.cursor = st.cursor + 1;
            return stepTo(st, inserted(sel, QString(ch)), true);
        }
        return dropped(st);
    }
    // A decimal mark into an empty value gives "0" and the mark, with the caret after both.
    if (ch == loc.decimal && st.cursor == 0 && f.value.isEmpty()) {
        DropDownEditState out = st;
        out.text = st.text.left(f.valueStart) + u'0' + loc.decimal + st.text.mid(f.valueEnd);
        out.cursor = out.anchor = f.valueStart + 2;
        return stepTo(st, out, true);
    }
    // A '-' without a selection toggles the sign wherever the caret is; with a selection the
    // character is passed on.
    if (ch == u'-' && !st.hasSelection())
        return toggleSign(st, s, false);
    return std::nullopt;
}

DropDownEditStep passed(const DropDownEditState& st, QChar ch)
{
    return stepTo(st, inserted(st, QString(ch)), true);
}

}  // namespace

// Steps run in order: caret clamped, disabled edits and control characters refused, keypad
// separator mapped, caret confined to the value, length limit and Backspace applied, then the edit
// type's rules.
DropDownEditStep TypeChar(const DropDownEditState& inRaw, QChar chIn, bool ctrl, bool keypad,
                          const DropDownTextSettings& s, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    DropDownEditState in = inRaw;
    in.cursor = qBound(0, in.cursor, int(in.text.size()));
    in.anchor = qBound(0, in.anchor, int(in.text.size()));
    if (!s.editorEnabled)
        return dropped(in);
    QChar ch = chIn;
    // Control characters other than Backspace never enter a single-line value.
    if (ch.unicode() < 32 && ch != u'\b')
        return dropped(in);
    // With the option on, a keypad '.' or ',' types the locale's decimal mark.
    if (s.excelStyleDecimalSeparator && keypad && (ch == u'.' || ch == u','))
        ch = loc.decimal;

    const Frame f = frameOf(in, s);
    const int pl = f.valueStart;
    // A caret or a selection reaching into the prefix or the suffix (a click or a drag there)
    // edits only the value: typing over the frame would lose it.
    in.cursor = qBound(pl, in.cursor, f.valueEnd);
    in.anchor = qBound(pl, in.anchor, f.valueEnd);

    if (ch == u'\b') {
        // Backspace at the value's start would eat the prefix.
        if (!s.prefix.isEmpty() && !in.hasSelection() && in.cursor <= pl)
            return dropped(in);
    }
    // Whether the caret is in the integer part is read off the text as shown, up to its decimal
    // separator: the digit count of IntegerPartEnd leaves out the thousand separators and the
    // sign, and as a caret bound it let a digit in right before the separator of a grouped or
    // negative value whose integer part was already full.
    const qsizetype decimalAt = f.value.indexOf(loc.decimal);
    // Without a decimal mark the bound lies past the value, so any caret position counts as the
    // integer part.
    const int editDecimalPos = decimalAt < 0 ? pl + int(f.value.size() + s.suffix.size()) + 1
                                             : pl + int(decimalAt) + 1;
    // With lengthLimit 3 and value "123", IntegerPartEnd is 4 > 3, so a digit typed before the
    // decimal position is refused; a decimal mark, Backspace, a sign toggle or typing over a
    // selection still pass.
    if (s.lengthLimit > 0 && ch != u'\b' && ch != loc.decimal
        && !(ch == u'-' && s.isSigned && isNumberType(s.editType)) && !in.hasSelection()
        && IntegerPartEnd(f.value, s, loc) > s.lengthLimit && in.cursor < editDecimalPos) {
        return dropped(in);
    }
    if (ch == u'\b') {
        if (in.hasSelection())
            return stepTo(in, inserted(in, QString()), true);
        if (in.cursor <= 0)
            return dropped(in);
        // Backspace without a selection selects the character before the caret and deletes it.
        DropDownEditState sel = in;
        sel.anchor = in.cursor - 1;
        return stepTo(in, inserted(sel, QString()), true);
    }
    // Unsigned number types refuse '-' before the type rules.
    if (ch == u'-' && isNumberType(s.editType) && !s.isSigned)
        return dropped(in);

    switch (s.editType) {
    case etString:
    case etPassword: return passed(in, ch);
    // Hex takes digits 0-9, A-F and a-f and '-'.
    case etHex: return isHexDigit(ch) || ch == u'-' ? passed(in, ch) : dropped(in);
    case etAlphaNumeric:
        return ch.unicode() < 128 && (isDigit(ch) || ch.isLetter()) ? passed(in, ch) : dropped(in);
    case etValidChars: return s.validChars.contains(ch) ? passed(in, ch) : dropped(in);
    // Digits always pass; ',', '-' and ';' only after the value's start and not beside another
    // mark, so "1-5,7" builds but "1--5" doesn't.
    case etRange: {
        if (isDigit(ch))
            return passed(in, ch);
        if (ch != u',' && ch != u'-' && ch != u';')
            return dropped(in);
        auto isMark = [](QChar c) { return c == u',' || c == u'-' || c == u';'; };
        if (in.cursor <= pl)
            return dropped(in);
        if ((in.cursor > 0 && isMark(in.text.at(in.cursor - 1)))
            || (in.cursor < in.text.size() && isMark(in.text.at(in.cursor))))
            return dropped(in);
        return passed(in, ch);
    }
    case etUppercase: return passed(in, ch.toUpper());
    case etLowerCase: return passed(in, ch.toLower());
    case etMixedCase: {
        // The whole value, not just the new character, goes back through NameCase.
        DropDownEditState out = inserted(in, QString(ch));
        const Frame nf = frameOf(out, s);
        out.text = out.text.left(nf.valueStart) + NameCase(nf.value) + out.text.mid(nf.valueEnd);
        return stepTo(in, out, true);
    }
    case etNumeric:
        if (ch == u'-')
            return toggleSign(in, s, true);
        // With ctrl held any character passes.
        if (isDigit(ch) || ctrl)
            return passed(in, ch);
        return dropped(in);
    case etFloat: {
        // A ',' or '.' that is neither the locale's decimal nor its grouping mark is refused.
        if ((ch == u',' || ch == u'.') && ch != loc.decimal && ch != loc.thousand)
            return dropped(in);
        if (!(isDigit(ch) || ch == u'-' || ch == u',' || ch == u'.' || ch == loc.decimal
              || ch == loc.thousand))
            return dropped(in);
        DropDownEditState st = in;
        if (ch == loc.decimal && !selectionHas(in, loc.decimal)) {
            // A second decimal mark with a positive precision moves the caret after the first
            // instead; precision 0 refuses any decimal mark.
            if (f.value.contains(loc.decimal) || s.precision == 0) {
                if (f.value.contains(loc.decimal) && s.precision > 0)
                    return {SelectAfterDecimal(in.text, s, loc), false, false};
                return dropped(in);
            }
        }
        // When ',' isn't the grouping mark, the value holds one ',' at most, unless the selection
        // being replaced has it.
        if (ch == u',' && f.value.contains(u',') && !selectionHas(in, u',') && loc.thousand != u',')
            return dropped(in);
        // Separators may not land too near an existing grouping mark (separatorMisplaced).
        if ((ch == loc.thousand || ch == loc.decimal)
            && separatorMisplaced(f.value, st.cursor - pl, loc))
            return dropped(in);
        if (auto tail = floatTail(st, ch, s, loc))
            return *tail;
        return passed(st, ch);
    }
    case etMoney: {
        if (ch == loc.decimal && (f.value.contains(loc.decimal) || s.precision == 0)) {
            // With the whole value selected, the value first resets to "0" normalised (precision
            // 2: "0.00"), the caret after the mark, counted as modified.
            if (s.precision > 0) {
                DropDownEditState st = in;
                const bool whole = in.selStart() <= pl
                                   && in.selStart() + in.selLength() >= f.valueEnd
                                   && !f.value.isEmpty();
                if (whole)
                    st.text = RawForValue(QStringLiteral("0"), s, loc);
                return {SelectAfterDecimal(st.text, s, loc), st.text != in.text, whole};
            }
            return dropped(in);
        }
        // Money takes digits, '-' and the decimal mark only; grouping marks come from regrouping,
        // never typed.
        if (!(isDigit(ch) || ch == u'-' || ch == loc.decimal))
            return dropped(in);
        if (ch == loc.decimal && separatorMisplaced(f.value, in.cursor - pl, loc))
            return dropped(in);
        if (auto tail = floatTail(in, ch, s, loc))
            return *tail;
        DropDownEditStep step = passed(in, ch);
        const QString v = ValueOfRaw(step.state.text, s);
        // Regrouping is skipped for an empty value, a lone '-' and a just typed decimal mark.
        if (!v.isEmpty() && v != QLatin1String("-") && ch != loc.decimal)
            step.state = FormatMoneyText(step.state, s, loc);
        // Recomputed because regrouping replaced the state.
        step.changed = step.state.text != in.text;
        return step;
    }
    }
    // Any other edit type refuses the character.
    return dropped(in);
}

DropDownEditStep PressKey(const DropDownEditState& inRaw, DropDownKey key, bool shift,
                          const DropDownTextSettings& s, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    DropDownEditState in = inRaw;
    in.cursor = qBound(0, in.cursor, int(in.text.size()));
    in.anchor = qBound(0, in.anchor, int(in.text.size()));
    const Frame f = frameOf(in, s);
    const int pl = f.valueStart;
    const int selEnd = in.selStart() + in.selLength();
    const int len = int(in.text.size());
    DropDownEditState out = in;
    // With shift the anchor stays, so the selection grows or shrinks.
    auto moveTo = [&](int pos) {
        out.cursor = pos;
        if (!shift)
            out.anchor = pos;
    };
    // The guard of prefix and suffix applies to the caret only; a typed or pasted value
    // never reaches into them.
    const bool hasSuffix = !s.suffix.isEmpty();
    const bool hasPrefix = !s.prefix.isEmpty();
    switch (key) {
    case DropDownKey::Right:
        // The caret never moves into a suffix; with shift the step is allowed while the caret is
        // still before the value's end.
        if (hasSuffix && selEnd >= f.valueEnd && (!shift || in.cursor >= f.valueEnd))
            return dropped(in);
        if (!shift && in.hasSelection())
            moveTo(selEnd);
        else
            moveTo(qMin(len, in.cursor + 1));
        break;
    case DropDownKey::Left:
        // A prefix holds the caret back at the value's start.
        if (hasPrefix && (shift ? in.cursor : selEnd) <= pl)
            return dropped(in);
        if (!shift && in.hasSelection())
            moveTo(in.selStart());
        else
            moveTo(qMax(0, in.cursor - 1));
        break;
    case DropDownKey::Home:
        if (hasPrefix) {
            // Shift+Home with a prefix selects the whole value rather than extending from the
            // anchor.
            if (shift)
                out = {in.text, pl, f.valueEnd};
            else
                out.cursor = out.anchor = pl;
            return stepTo(in, out, false);
        }
        moveTo(0);
        break;
    case DropDownKey::End:
        if (hasSuffix) {
            out.cursor = f.valueEnd;
            if (!shift)
                out.anchor = f.valueEnd;
            return stepTo(in, out, false);
        }
        moveTo(len);
        break;
    // Backspace is typed as '\b' without ctrl or keypad.
    case DropDownKey::Backspace: return TypeChar(in, u'\b', false, false, s, loc);
    case DropDownKey::Delete: {
        if (!s.editorEnabled)
            return dropped(in);
        // With a suffix, Delete at or past the value's end is refused.
        if (hasSuffix && selEnd >= f.valueEnd && !in.hasSelection())
            return dropped(in);
        if (in.cursor < pl && !in.hasSelection())
            return dropped(in);
        DropDownEditState sel = in;
        // A selection wholly inside the prefix or suffix collapses here and is refused.
        sel.cursor = qBound(pl, sel.cursor, f.valueEnd);
        sel.anchor = qBound(pl, sel.anchor, f.valueEnd);
        if (in.hasSelection() && !sel.hasSelection())
            return dropped(in);
        if (!in.hasSelection()) {
            if (sel.cursor >= f.valueEnd)
                return dropped(in);
            // No selection: the character after the caret is deleted.
            sel.anchor = sel.cursor + 1;
        }
        out = inserted(sel, QString());
        if (s.lengthLimit > 0) {
            const QString v = ValueOfRaw(out.text, s);
            // Deleting "123.45"'s decimal mark under lengthLimit 3 would join "12345" (5 integer
            // digits), so the deletion is refused.
            if (IntegerPartEnd(v, s, loc) - 1 > s.lengthLimit)
                return dropped(in);
        }
        if (s.editType == etMoney)
            out = FormatMoneyText(out, s, loc);
        return stepTo(in, out, true);
    }
    }
    // A caret moved into the prefix goes to its end.
    if (hasPrefix && out.cursor < pl) {
        out.cursor = pl;
        if (!shift)
            out.anchor = pl;
    }
    return stepTo(in, out, false);
}

QString PasteCandidate(const DropDownEditState& in, const QString& clip,
                       const DropDownTextSettings& s)
{
    const Frame f = frameOf(in, s);
    // The selection is clamped into the value; with prefix "$", "$12" wholly selected gives the
    // clip alone.
    const int start = qBound(f.valueStart, in.selStart(), f.valueEnd);
    const int end = qBound(start, in.selStart() + in.selLength(), f.valueEnd);
    return f.value.left(start - f.valueStart) + clip + f.value.mid(end - f.valueStart);
}

DropDownEditStep Paste(const DropDownEditState& in, const QString& clipIn, int maxLength,
                       const DropDownTextSettings& s, const DropDownLocale& locIn)
{
    const DropDownLocale loc = locIn.sane();
    // A single-line value takes the first line of a pasted text.
    QString clip = clipIn;
    const qsizetype nl = clip.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (nl >= 0)
        clip.truncate(nl);
    const Frame f = frameOf(in, s);
    const QString n = PasteCandidate(in, clip, s);
    // The value's length less the selection plus the clip: with maxLength 5, "123" and "456"
    // pasted without a selection, 6 > 5 is refused.
    if (maxLength > 0 && clip.size() + f.value.size() - in.selLength() > maxLength)
        return dropped(in);
    const int start = qBound(f.valueStart, in.selStart(), f.valueEnd);
    // The caret goes after the pasted text, the anchor to its start when a selection was replaced;
    // both are clamped because normalising may shorten the text.
    auto caretFor = [&](const QString& raw) {
        DropDownEditState st = DropDownEditState::at(raw, start + int(clip.size()));
        if (in.hasSelection())
            st.anchor = start;
        st.cursor = qMin(st.cursor, int(raw.size()));
        st.anchor = qMin(st.anchor, int(raw.size()));
        return st;
    };
    std::optional<QString> value;
    switch (s.editType) {
    case etString:
    case etPassword: value = n; break;
    case etNumeric:
        // Numeric takes only an integer, and a '-' only when signed.
        if (ClassifyNumber(n, loc) == 0 && (s.isSigned || !n.contains(u'-')))
            value = n;
        break;
    case etFloat:
    case etMoney: {
        const int c = ClassifyNumber(n, loc);
        // Text that is no number or only hex is refused, as is a decimal mark under precision 0;
        // the rest is normalised and reformatted, so money precision 2 with ',' grouping turns
        // "1234.5" into "1,234.50".
        const bool refused = c == 2 || c == 5 || (s.precision == 0 && clip.contains(loc.decimal));
        if (!refused && (s.isSigned || !n.contains(u'-'))) {
            const QString normal = NormalizedValue(n, s, loc);
            value = FloatValueText(FloatValueOf(normal, s, loc), s, loc).value_or(normal);
        }
        break;
    }
    case etUppercase: value = n.toUpper(); break;
    case etLowerCase: value = n.toLower(); break;
    case etMixedCase: value = NameCase(n); break;
    case etAlphaNumeric: {
        bool ok = true;
        for (QChar c : n)
            ok = ok && c.unicode() < 128 && (isDigit(c) || c.isLetter());
        if (ok)
            value = n;
        break;
    }
    case etValidChars: {
        bool ok = true;
        for (QChar c : n)
            ok = ok && s.validChars.contains(c);
        if (ok)
            value = n;
        break;
    }
    case etRange:
    // Range and hex accept no paste.
    case etHex: break;
    }
    // A refused paste keeps the text and isn't counted as modified.
    const QString raw = value ? RawForValue(*value, s, loc) : in.text;
    DropDownEditState out = caretFor(raw);
    // A pasted money value of more than three characters comes out fully selected.
    if (s.editType == etMoney && ValueOfRaw(raw, s).size() > 3)
        out = SelectAllValue(raw, s);
    return stepTo(in, out, value.has_value());
}

}  // namespace zfw
