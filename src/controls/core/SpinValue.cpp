/*
 * Converts the spin edit's text to and from its four kinds of value and applies the edit's step
 * and key rules. Each reader parses with the locale's formats and falls back to a bound or to
 * `now` when that fails. Each writer first clamps with its Check function and then formats.
 * SpinReformat and SpinStepText chain a reader into the writer of the same kind. Dates and times
 * are TDateTime values: whole days plus the time of day as a fraction of a day, split apart and
 * rebuilt through fromTDateTime and toTDateTime.
 */
#include "controls/core/SpinValue.h"

#include "controls/core/DropDownText.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zfw {

namespace {

// The number helpers take only the decimal and thousand separators from the locale.
DropDownLocale numberLocale(const LocaleFormats& loc) { return {loc.decimal, loc.thousand}; }

constexpr qint64 kMsPerDay = 86400000;

// The day and the time of day in ms of a value; an out-of-range value counts as day 0.
std::pair<qint64, qint64> split(TDateTime v)
{
    const QDateTime dt = fromTDateTime(v);
    if (!dt.isValid())
        return {0, 0};
    return {qint64(toTDateTime(dt.date())), dt.time().msecsSinceStartOfDay()};
}

QString timeFormat(const SpinSettings& s, const LocaleFormats& loc)
{
    // Without seconds a fixed hours-and-minutes pattern is used; with seconds, the locale's long
    // time format.
    return s.showSeconds ? loc.longTimeFormat : QStringLiteral("h:nn");
}

}  // namespace

int SpinIntValue(const QString& text, const SpinSettings& s)
{
    const QString t = text.trimmed();
    // An empty text reads 0, not minValue. Text that fails to convert does read minValue: "abc"
    // with minValue 5 reads 5.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : s.minValue;
}

double SpinFloatValue(const QString& text, const SpinSettings& s, const LocaleFormats& loc)
{
    const QString t = text.trimmed();
    // TextToFloat answers 0 for what it cannot read; tell that apart from a real zero.
    const double v = TextToFloat(t, numberLocale(loc));
    if (v != 0)
        return v;
    // A zero needs a digit: "-", "+" or a lone separator do not convert.
    bool zero = t.contains(u'0');
    // Every character must be a zero, a sign or the decimal separator. So "-0" reads 0, while "0a"
    // falls to minFloatValue.
    for (QChar c : t)
        zero = zero && (c == u'0' || c == u'-' || c == u'+' || c == loc.decimal);
    return zero ? 0.0 : s.minFloatValue;
}

TDateTime SpinDateValue(const QString& text, const SpinSettings& s, const LocaleFormats& loc,
                        TDateTime now)
{
    const QString t = text.trimmed();
    // An empty or "0" text takes the caller's `now` instead of minDateValue.
    if (t.isEmpty() || t == QLatin1String("0"))
        return now;
    const auto d = ParseShortDate(t, loc);
    return d ? toTDateTime(*d) : s.minDateValue;
}

TDateTime SpinTimeValue(const QString& text, const LocaleFormats& loc)
{
    const auto t = ParseTime(text, loc);
    // The time of day becomes a fraction of a day, so noon reads 0.5. Text that does not parse
    // reads 0, which is midnight.
    return t ? t->msecsSinceStartOfDay() / double(kMsPerDay) : 0.0;
}

int CheckValue(qint64 v, const SpinSettings& s)
{
    // Equal bounds switch clamping off. Reversed bounds still clamp to the range between them.
    if (s.minValue != s.maxValue)
        v = qBound(qint64(qMin(s.minValue, s.maxValue)), v, qint64(qMax(s.minValue, s.maxValue)));
    // The value arrives as 64 bits, so a sum past the int limits is held to those limits here,
    // also when no range applies.
    return int(qBound(qint64(std::numeric_limits<int>::min()), v,
                      qint64(std::numeric_limits<int>::max())));
}

double CheckFloatValue(double v, const SpinSettings& s)
{
    // Infinity or NaN becomes the lower bound, even when equal bounds leave the value unclamped.
    if (!std::isfinite(v))
        v = s.minFloatValue;
    if (s.minFloatValue != s.maxFloatValue)
        v = qBound(qMin(s.minFloatValue, s.maxFloatValue), v,
                   qMax(s.minFloatValue, s.maxFloatValue));
    return v;
}

TDateTime CheckDateValue(TDateTime v, const SpinSettings& s)
{
    // Inclusive at both ends: a value at a bound stays there.
    if (s.minDateValue != s.maxDateValue)
        v = qBound(qMin(s.minDateValue, s.maxDateValue), v, qMax(s.minDateValue, s.maxDateValue));
    return v;
}

QString SpinIntText(qint64 v, const SpinSettings& s) { return QString::number(CheckValue(v, s)); }

QString SpinFloatText(double v, const SpinSettings& s, const LocaleFormats& loc)
{
    v = CheckFloatValue(v, s);
    // Example: 12345.678 with precision 4 has intDigits 5 and gets min(4, 10) = 4 decimals. 1e14
    // with precision 4 has intDigits 15 and gets min(4, 0) = 0 decimals.
    if (s.precision > 0) {
        // At most 15 significant digits: the decimals beyond them are noise of the double.
        const int intDigits = std::fabs(v) < 1 ? 1 : int(std::floor(std::log10(std::fabs(v)))) + 1;
        const int decimals = qBound(0, qMin(s.precision, 15 - intDigits), 18);
        return FormatFixed(v, decimals, false, numberLocale(loc));
    }
    return FormatGeneral(v, numberLocale(loc));
}

QString SpinDateText(TDateTime v, const SpinSettings& s, const LocaleFormats& loc)
{
    const QDateTime dt = fromTDateTime(CheckDateValue(v, s));
    // A value that does not convert shows the fixed base date in the short format rather than an
    // empty text.
    if (!dt.isValid())
        return FormatDateTimeTokens(loc.shortDateFormat, QDateTime(QDate(1899, 12, 30), {}), loc);
    return FormatDateTimeTokens(loc.shortDateFormat, dt, loc);
}

QString SpinTimeText(TDateTime v, const SpinSettings& s, const LocaleFormats& loc)
{
    // Only the time of day is shown and the day is dropped, so 1.25 and 0.25 show the same time.
    const auto [day, ms] = split(CheckDateValue(v, s));
    Q_UNUSED(day);
    return FormatDateTimeTokens(timeFormat(s, loc),
                                QDateTime(QDate(1899, 12, 30),
                                          QTime::fromMSecsSinceStartOfDay(int(ms))),
                                loc);
}

QString SpinReformat(const QString& text, const SpinSettings& s, const LocaleFormats& loc,
                     TDateTime now)
{
    switch (s.type) {
    case sptNormal: return SpinIntText(SpinIntValue(text, s), s);
    case sptFloat: return SpinFloatText(SpinFloatValue(text, s, loc), s, loc);
    case sptDate: return SpinDateText(SpinDateValue(text, s, loc, now), s, loc);
    case sptTime: return SpinTimeText(SpinTimeValue(text, loc), s, loc);
    }
    // Reached only for a type outside the four kinds; the text comes back unchanged.
    return text;
}

QString SpinStepText(const QString& text, int caret, bool up, bool page, const SpinSettings& s,
                     const LocaleFormats& loc, TDateTime now)
{
    const int sign = up ? 1 : -1;
    switch (s.type) {
    case sptNormal:
        // Summed in 64 bits, so a large increment cannot overflow before CheckValue clamps the
        // result.
        return SpinIntText(qint64(SpinIntValue(text, s)) + qint64(sign) * s.increment, s);
    case sptFloat: {
        const double step = page ? s.incrementFloatPage : s.incrementFloat;
        return SpinFloatText(SpinFloatValue(text, s, loc) + sign * step, s, loc);
    }
    case sptDate: {
        const QDateTime cur = fromTDateTime(SpinDateValue(text, s, loc, now));
        const QDate d = cur.isValid() ? cur.date() : QDate(1899, 12, 30);
        // The field under the caret, in the order the short format gives day, month and year.
        const qsizetype p1 = text.indexOf(loc.dateSeparator);
        const qsizetype p2 = p1 < 0 ? -1 : text.indexOf(loc.dateSeparator, p1 + 1);
        const int field = caret <= p1 ? 0 : (p2 >= 0 && caret <= p2 ? 1 : 2);
        const QString f = loc.shortDateFormat.toLower();
        // The positions of d, m and y in the lower-cased short format, once sorted, tell which
        // part each field holds.
        QList<std::pair<qsizetype, QChar>> order = {{f.indexOf(u'd'), u'd'},
                                                    {f.indexOf(u'm'), u'm'},
                                                    {f.indexOf(u'y'), u'y'}};
        std::sort(order.begin(), order.end());
        const QChar part = order.at(field).second;
        QDate next = d;
        // Every step lands on a real date: the month and year steps keep the day where the
        // target month has it and take the month's last day otherwise (29 February plus a
        // year is 28 February), where the old conversion failed and left the text.
        if (part == u'd')
            next = d.addDays(sign);
        else if (part == u'm')
            next = d.addMonths(sign);
        else
            next = d.addYears(sign);
        // A step beyond the dates QDate can hold leaves the text as it was.
        if (!next.isValid())
            return text;
        // The old value's time of day is carried over to the stepped date.
        const double timeOfDay = cur.isValid()
                                     ? cur.time().msecsSinceStartOfDay() / double(kMsPerDay)
                                     : 0;
        return SpinDateText(toTDateTime(next) + timeOfDay, s, loc);
    }
    case sptTime: {
        const qsizetype q1 = text.indexOf(loc.timeSeparator);
        const qsizetype q2 = q1 < 0 ? -1 : text.indexOf(loc.timeSeparator, q1 + 1);
        qint64 stepMs = 0;
        // A caret up to and including the first separator steps hours. A caret past the second
        // separator steps seconds when they are shown. Any other caret steps minutes.
        if (caret <= q1)
            stepMs = qint64(s.incrementHours) * 3600000;
        else if (s.showSeconds && caret > q2)
            stepMs = qint64(s.incrementSeconds) * 1000;
        else
            stepMs = qint64(s.incrementMinutes) * 60000;
        // Increments are signed and any size; the time of day wraps at midnight both ways
        // (00:00 minus an hour is 23:00).
        const qint64 ms = qint64(std::llround(SpinTimeValue(text, loc) * kMsPerDay));
        // Adding a day after the first remainder makes a negative remainder positive. Going
        // forward, 23:30 plus 2 hours is 91800000 ms, and 91800000 % 86400000 = 5400000, which is
        // 01:30.
        const qint64 next = ((ms + sign * stepMs) % kMsPerDay + kMsPerDay) % kMsPerDay;
        return SpinTimeText(next / double(kMsPerDay), s, loc);
    }
    }
    return text;
}

bool SpinIsValidChar(const QString& text, int selStart, int selLength, QChar key,
                     const SpinSettings& s, const LocaleFormats& loc)
{
    // Backspace passes exactly when the editor accepts input, whatever the kind.
    if (key == u'\b')
        return s.editorEnabled;
    const bool isSep = key == loc.decimal || key == loc.thousand || key == loc.timeSeparator
                       || key == loc.dateSeparator;
    const bool digit = key.isNumber();
    // Starts from a wide set (separators, digits, minus, and control characters other than Enter).
    // The kind-specific rules below can only take the permission away.
    bool valid = isSep || digit || key == u'-' || (key.unicode() < 32 && key != u'\r');
    auto sameAsNumberMark = [&](QChar c) {
        return c == loc.decimal || c == loc.thousand || c == u'-' || c == u'+';
    };
    // Outside time mode, a time separator survives only when it equals a number mark and the kind
    // is not date.
    if (key == loc.timeSeparator && s.type != sptTime) {
        if (!sameAsNumberMark(key) || s.type == sptDate)
            valid = false;
    }
    if (key == loc.dateSeparator && s.type != sptDate) {
        if (!sameAsNumberMark(key) || s.type == sptTime)
            valid = false;
    }
    const QString selected = text.mid(qMax(0, selStart), qMax(0, selLength));
    // A minus may go only at the start. It may appear only once, unless the selection it replaces
    // holds the existing one.
    if (key == u'-') {
        if (selStart != 0)
            valid = false;
        if (text.contains(u'-') && !selected.contains(u'-'))
            valid = false;
    }
    // From here on, integers accept only digits and the minus sign.
    if (s.type == sptNormal && !(digit || key == u'-'))
        valid = false;
    if (s.type == sptFloat && key != QChar(27) && key != u'\r' && key != u'\b') {
        // In floats, a thousand separator that is not also the decimal separator is refused.
        if (!loc.thousand.isNull() && key == loc.thousand && key != loc.decimal)
            valid = false;
        if (key == loc.decimal && text.contains(loc.decimal) && !selected.contains(loc.decimal))
            valid = false;
        const qsizetype p = text.indexOf(loc.decimal);
        // Typing after the decimal separator with no selection is refused once the text is long
        // enough to hold `precision` decimals. Example: precision 2 and "1.23", where p is 1 and
        // the size 4 is at least 1+1+2.
        if (s.precision > 0 && p >= 0 && selStart > p && selLength == 0 && valid
            && text.size() >= p + 1 + s.precision)
            valid = false;
    }
    // A time text holds at most two separators.
    if (s.type == sptTime && key == loc.timeSeparator && text.count(loc.timeSeparator) >= 2)
        valid = false;
    // With the editor disabled, only control characters pass.
    if (!s.editorEnabled && key.unicode() >= 32)
        valid = false;
    return valid;
}

}  // namespace zfw
