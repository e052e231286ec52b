#include "grid/core/ExtUtilDate.h"

#include "common/TextUtil.h"

#include <cmath>
#include <optional>

namespace zfw {

namespace {

const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

double parseDate(const QString& text, bool monthFirst, bool* valid)
{
    if (valid)
        *valid = true;
    QChar sep;
    for (const QChar c : {QChar(u'/'), QChar(u'.'), QChar(u'-')}) {
        if (text.contains(c)) {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return 0;
    // The year is everything after the second separator: splitting at every separator read
    // "1.2.3.4" as 1 February 2003 instead of refusing it.
    const qsizetype s1 = text.indexOf(sep);
    const qsizetype s2 = text.indexOf(sep, s1 + 1);
    if (s2 < 0)
        return 0;
    const QStringView t(text);
    const std::optional<int> a = parseIntText(t.left(s1));
    const std::optional<int> b = parseIntText(t.mid(s1 + 1, s2 - s1 - 1));
    const std::optional<int> y = parseIntText(t.mid(s2 + 1));
    if (!a || !b || !y)
        return 0;
    int year = *y;
    // Only a year below 100 gets a century: adding 1900 to every year above 25 made 1999
    // the year 3899.
    if (year < 100)
        year += year <= 25 ? 2000 : 1900;
    const int first = *a;
    const int second = *b;
    const QDate d = monthFirst ? QDate(year, first, second) : QDate(year, second, first);
    if (!d.isValid()) {
        if (valid)
            *valid = false;
        return 0;
    }
    return EncodeDayCount(d);
}

QChar firstSeparator(const QString& format)
{
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace())
            return c;
    }
    return {};
}

}  // namespace

double EncodeDayCount(const QDate& date) { return double(date.toJulianDay() - kDayZero); }

QDate DecodeDayCount(double days)
{
    return QDate::fromJulianDay(kDayZero + qint64(std::floor(days)));
}

double ParseDateMDY(const QString& text, bool* valid) { return parseDate(text, true, valid); }
double ParseDateDMY(const QString& text, bool* valid) { return parseDate(text, false, valid); }

double IncDateParts(int years, int months, int days, double offset, double date)
{
    const int parts = (years != 0) + (months != 0) + (days != 0);
    if (parts != 1)
        return date + offset;
    if (days != 0)
        return date + days;
    const double time = date - std::floor(date);
    const QDate d = DecodeDayCount(date);
    // Whole years are carried in both directions (the months wrapped once only, so +13
    // failed), and a day the target month lacks becomes its last day instead of an error.
    const int total = d.year() * 12 + (d.month() - 1) + months + years * 12;
    const int year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int month = total - year * 12 + 1;
    const int day = std::min(d.day(), QDate(year, month, 1).daysInMonth());
    const QDate target(year, month, day);
    if (!target.isValid())
        return date;
    return EncodeDayCount(target) + time;
}

QChar DateSeparator(const QLocale& locale)
{
    const QChar c = firstSeparator(locale.dateFormat(QLocale::ShortFormat));
    return c.isNull() ? QChar(u'/') : c;
}

QChar TimeSeparator(const QLocale& locale)
{
    const QChar c = firstSeparator(locale.timeFormat(QLocale::ShortFormat));
    return c.isNull() ? QChar(u':') : c;
}

bool LooksLikeDate(const QString& text, const QLocale& locale)
{
    const QChar sep = DateSeparator(locale);
    const qsizetype first = text.indexOf(sep);
    if (first < 1)
        return false;
    return text.indexOf(sep, first + 2) >= 0;
}

}  // namespace zfw
