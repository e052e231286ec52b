/*
 * Formats, parses and edits fixed-width time texts of the form hh, separator, mm, with an optional
 * separator and ss, where every part is two characters. TypeIntoTimeForm and EraseInTimeForm edit
 * such a text in place: typing overwrites one digit, erasing puts a blank, and the separators
 * never move. Each returns the new text with its caret. ParseTimeText reads the text back,
 * counting inner blanks as zeros. FieldAtCaret finds the part under the caret, and StepTimeField
 * steps that part with wrap-around and no carry.
 */
#include "controls/core/TimeText.h"

#include <QStringList>

namespace zfw {

namespace {

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

// A part reads as a number when its first two characters, as far as present, are digits;
// an empty part reads 0.
std::optional<int> partValue(const QString& raw)
{
    const QString part = raw.trimmed();
    if (part.isEmpty())
        return 0;
    // Both leading characters must be ASCII digits, so "5a" fails. No third digit may follow, so
    // "123" fails.
    for (int i = 0; i < qMin(2, int(part.size())); ++i)
        if (!part.at(i).isDigit() || part.at(i).unicode() > 127)
            return std::nullopt;
    int digits = 0;
    while (digits < part.size() && part.at(digits).isDigit() && part.at(digits).unicode() < 128)
        ++digits;
    if (digits > 2)
        return std::nullopt;
    return part.left(digits).toInt();
}

}  // namespace

QString FormatTimeText(const QTime& t, QChar sep, bool seconds)
{
    const QTime v = t.isValid() ? t : QTime(0, 0);
    QString s = twoDigits(v.hour()) + sep + twoDigits(v.minute());
    if (seconds)
        s += sep + twoDigits(v.second());
    return s;
}

TimeField FieldAtCaret(const QString& text, int caret, QChar sep, bool seconds)
{
    // Example with "12:34:56": i1 is 3, so carets 0 to 2 are the hour. For caret 3, i2 is 3 within
    // "34:56", so carets 3 to 5 are the minute and caret 6 onwards is the second.
    const int i1 = int(text.indexOf(sep)) + 1;  // 1-based; 0 when missing
    if (i1 == 0 || caret < i1)
        return TimeField::Hour;
    const int i2 = int(text.mid(i1).indexOf(sep)) + 1;
    if (i2 == 0 || caret - i1 < i2)
        return TimeField::Minute;
    // Without a seconds part, text after a second separator still counts as minutes.
    return seconds ? TimeField::Second : TimeField::Minute;
}

QTime StepTimeField(const QTime& t, TimeField field, bool increase)
{
    const QTime v = t.isValid() ? t : QTime(0, 0);
    int h = v.hour(), m = v.minute(), s = v.second();
    const int d = increase ? 1 : -1;
    switch (field) {
    // Adding the modulus first keeps the remainder non-negative, so hour 0 stepped down gives 23.
    // The other parts are left alone, with no carry.
    case TimeField::Hour: h = (h + d + 24) % 24; break;
    case TimeField::Minute: m = (m + d + 60) % 60; break;
    case TimeField::Second: s = (s + d + 60) % 60; break;
    }
    return QTime(h, m, s, v.msec());
}

std::optional<QTime> ParseTimeText(const QString& text, QChar sep, bool seconds)
{
    const QString trimmed = text.trimmed();
    // The trimmed length and the separator count must match the form exactly before any part is
    // read. Leading or trailing blanks are trimmed, so a text with them fails the length check.
    if (trimmed.size() != (seconds ? 8 : 5) || trimmed.count(sep) != (seconds ? 2 : 1))
        return std::nullopt;
    // Blanks inside the text read as zeros, so "1 :30" parses as 10:30.
    QString zeros = text;
    zeros.replace(u' ', u'0');
    const QStringList parts = zeros.split(sep);
    if (parts.size() != (seconds ? 3 : 2))
        return std::nullopt;
    const auto h = partValue(parts[0]);
    const auto m = partValue(parts[1]);
    const auto s = seconds ? partValue(parts[2]) : std::optional<int>(0);
    // Parts are checked against 23, 59 and 59; milliseconds are always 0.
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

bool IsTimeFormText(const QString& text, QChar sep, bool seconds)
{
    // Only the shape is checked: positions 2 and 5 hold the separator, every other position a
    // digit or a blank. So "99:99" passes here even though it does not parse.
    if (text.size() != (seconds ? 8 : 5))
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool ok = i % 3 == 2 ? c == sep : c == u' ' || (c >= u'0' && c <= u'9');
        if (!ok)
            return false;
    }
    return true;
}

namespace {

QString blanked(const QString& text, int from, int to, QChar sep)
{
    QString t = text;
    for (int i = qMax(0, from); i < qMin(to, int(t.size())); ++i)
        if (t.at(i) != sep)
            t[i] = u' ';
    return t;
}

}  // namespace

std::optional<TimeFormEdit> TypeIntoTimeForm(const QString& text, int selStart, int selEnd,
                                             QChar ch, QChar sep)
{
    const int len = int(text.size());
    // The selection may come in either order. Its lower end, held within the text, is where typing
    // lands.
    int p = qBound(0, qMin(selStart, selEnd), len);
    if (ch == sep) {
        // Typing the separator only moves the caret past a separator that sits right at it; with a
        // selection it is refused.
        if (selStart != selEnd || p >= len || text.at(p) != sep)
            return std::nullopt;
        return TimeFormEdit{text, p + 1};
    }
    if (ch < u'0' || ch > u'9')
        return std::nullopt;
    // A selection is blanked first, keeping separators. The digit then overwrites the character at
    // its start, skipping a separator there. Example: "12:34" with caret 2 and '5' gives p 3, text
    // "12:54" and caret 4.
    QString t = blanked(text, p, qMax(selStart, selEnd), sep);
    if (p < len && t.at(p) == sep)
        ++p;
    if (p >= len)
        return std::nullopt;
    t[p] = ch;
    int cursor = p + 1;
    // The caret also skips a separator that follows, so the next digit goes into the next part.
    if (cursor < len && t.at(cursor) == sep)
        ++cursor;
    return TimeFormEdit{t, cursor};
}

TimeFormEdit EraseInTimeForm(const QString& text, int selStart, int selEnd, bool backwards,
                             QChar sep)
{
    const int len = int(text.size());
    const int a = qBound(0, qMin(selStart, selEnd), len);
    const int b = qBound(0, qMax(selStart, selEnd), len);
    // A selection is blanked in place and the caret goes to its start; the length of the text
    // never changes.
    if (a != b)
        return {blanked(text, a, b, sep), a};
    int p = backwards ? a - 1 : a;
    // A single erase steps over a separator to the digit beyond it. Example: Backspace at caret 3
    // in "12:34" blanks index 1, giving "1 :34" with the caret at 1.
    if (p >= 0 && p < len && text.at(p) == sep)
        p += backwards ? -1 : 1;
    // At either end there is nothing to erase, so the text comes back unchanged.
    if (p < 0 || p >= len)
        return {text, a};
    return {blanked(text, p, p + 1, sep), backwards ? p : a};
}

}  // namespace zfw
