/*
 * Converts between QDate or QDateTime and TDateTime day numbers counted from 30 December 1899, and
 * translates, writes and reads date and time formats. fromQLocale turns a QLocale's Qt formats
 * into this code's letters: m for month, n for minutes, ampm for the marker, with '/' and ':'
 * standing for the locale's separators. walkFormat splits such a format into tokens and literals.
 * FormatDateTimeTokens writes a value from that stream, and ToQtDisplayFormat rebuilds a Qt
 * display format from it. ParseShortDate and ParseTime read text back using a LocaleFormats'
 * separators and the order of its short date format.
 */
#include "controls/core/DateTimeText.h"

#include <QStringList>

#include <cmath>

namespace zfw {

namespace {

const QDate kEpoch(1899, 12, 30);

// Qt's format letters into ours: "M" month, "m" minutes; the rest read alike.
QString fromQtFormat(const QString& qt, QChar sep, QChar own)
{
    // Qt "dd.MM.yyyy" with sep '.' gives "dd/mm/yyyy". A Qt quoted 'at' becomes "at" in double
    // quotes, and an unterminated quote runs to the end.
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt.at(i);
        if (c == u'\'') {
            const qsizetype end = qt.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? qt.size() : end;
            out += u'"' + qt.mid(i + 1, stop - i - 1) + u'"';
            i = stop;
        } else if (c == u'M') {
            out += u'm';
        } else if (c == u'm') {
            out += u'n';
        } else if (c == sep) {
            out += own;
        } else if (c == u'A' || c == u'a') {
            if (i + 1 < qt.size() && (qt.at(i + 1) == u'P' || qt.at(i + 1) == u'p'))
                ++i;
            out += QStringLiteral("ampm");
        } else if (c == u't') {
            // The zone has no token of ours.
        } else {
            out += c;
        }
    }
    return out.trimmed();
}

bool hasAmPm(const QString& format)
{
    const QString lower = format.toLower();
    return lower.contains(QLatin1String("ampm")) || lower.contains(QLatin1String("am/pm"));
}

}  // namespace

TDateTime toTDateTime(const QDate& d) { return double(kEpoch.daysTo(d)); }

TDateTime toTDateTime(const QDateTime& dt)
{
    const double days = double(kEpoch.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight, with the sign of the
    // day: -1.25 is 29 December 1899, 06:00.
    return days < 0 ? days - frac : days + frac;
}

QDateTime fromTDateTime(TDateTime v)
{
    // Values that are not finite, or lie more than 3e6 days from the epoch, give an invalid
    // QDateTime before any date arithmetic.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e6)
        return {};
    const double dayPart = std::trunc(v);
    // Reverses toTDateTime: the day part is truncated toward zero and the time is the absolute
    // fraction. -1.25 gives day -1, 29 December 1899, at 06:00.
    const double frac = std::fabs(v - dayPart);
    QDate d = kEpoch.addDays(qint64(dayPart));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    // A fraction that rounds to a whole day moves one day further from the epoch at 00:00.
    // 0.9999999999 gives 31 December 1899, and -1.9999999999 gives 28 December.
    if (ms >= 86400000) {
        ms -= 86400000;
        d = d.addDays(v < 0 ? -1 : 1);
    }
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return {};
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

LocaleFormats LocaleFormats::fromQLocale(const QLocale& locale)
{
    LocaleFormats f;
    const QString dp = locale.decimalPoint();
    const QString gs = locale.groupSeparator();
    // Separators longer than one character are not used. The decimal falls back to '.', and the
    // thousand separator to a null QChar, as it also does when it equals the decimal.
    f.decimal = dp.size() == 1 ? dp.at(0) : QChar(u'.');
    f.thousand = gs.size() == 1 && gs.at(0) != f.decimal ? gs.at(0) : QChar();
    const QString qtDate = locale.dateFormat(QLocale::ShortFormat);
    const QString qtTime = locale.timeFormat(QLocale::LongFormat);
    // The separator is the first character of the Qt format that is not a letter or a quote, e.g.
    // '.' in "dd.MM.yyyy"; for time, spaces are skipped too. With none found, the field keeps its
    // initial value.
    for (QChar c : qtDate)
        if (!c.isLetter() && c != u'\'') {
            f.dateSeparator = c;
            break;
        }
    for (QChar c : qtTime)
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) {
            f.timeSeparator = c;
            break;
        }
    f.shortDateFormat = fromQtFormat(qtDate, f.dateSeparator, u'/');
    f.longTimeFormat = fromQtFormat(qtTime, f.timeSeparator, u':');
    // An empty translation, e.g. from an empty Qt format, falls back to fixed day-first and
    // 24-hour formats.
    if (f.shortDateFormat.isEmpty())
        f.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    if (f.longTimeFormat.isEmpty())
        f.longTimeFormat = QStringLiteral("hh:nn:ss");
    return f;
}

namespace {

// One pass over a format: literal text and tokens with their repeat count, in order.
template <class Emit>
void walkFormat(const QString& format, Emit&& visit)
{
    // Tokens are matched on the lower-cased copy, so letter case in the format does not matter,
    // while literal text comes from the original.
    const QString lower = format.toLower();
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = lower.at(i);
        if (c == u'"' || c == u'\'') {
            // Either quote ends at the next quote of the same kind. An unterminated quote takes
            // the rest of the format as literal.
            const qsizetype end = format.indexOf(format.at(i), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            visit(QChar(), 0, format.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (lower.mid(i, 5) == QLatin1String("am/pm")) {
            visit(QChar(u'a'), 2, QString());
            i += 5;
            continue;
        }
        if (lower.mid(i, 4) == QLatin1String("ampm")) {
            visit(QChar(u'a'), 2, QString());
            i += 4;
            continue;
        }
        if (QStringLiteral("dmnyhsz").contains(c)) {
            qsizetype n = 1;
            while (i + n < format.size() && lower.at(i + n) == c)
                ++n;
            QChar token = c;
            // An 'm' or 'mm' after an hour token means minutes, and literals do not reset
            // lastWasHour. So "hh:mm" gives h 2, the literal ':', then n 2, while "mmm" stays the
            // month.
            if (c == u'm' && n <= 2 && lastWasHour)
                token = u'n';
            lastWasHour = c == u'h';
            visit(token, int(n), QString());
            i += n;
            continue;
        }
        visit(QChar(), 0, QString(format.at(i)));
        ++i;
    }
}

}  // namespace

QString FormatDateTimeTokens(const QString& format, const QDateTime& value,
                             const LocaleFormats& loc)
{
    const QDate d = value.date();
    const QTime t = value.time();
    const bool twelve = hasAmPm(format);
    const QLocale c = QLocale::c();
    QString out;
    walkFormat(format, [&](QChar token, int n, const QString& lit) {
        if (token.isNull()) {
            // A literal that is exactly '/' or ':' stands for the locale's separator, quoted or
            // not; other literals are copied as they are.
            if (lit == QLatin1String("/"))
                out += loc.dateSeparator;
            else if (lit == QLatin1String(":"))
                out += loc.timeSeparator;
            else
                out += lit;
            return;
        }
        auto num = [&](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
        switch (token.unicode()) {
        case u'd':
            // Names come from the C locale, so they are English whatever the LocaleFormats;
            // ParseShortDate reads month names the same way.
            out += n >= 4   ? c.dayName(d.dayOfWeek())
                   : n == 3 ? c.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                            : num(d.day(), n);
            break;
        case u'm':
            out += n >= 4   ? c.monthName(d.month())
                   : n == 3 ? c.monthName(d.month(), QLocale::ShortFormat)
                            : num(d.month(), n);
            break;
        // Up to two y letters give the last two digits, so 2024 gives "24"; more letters give the
        // four-digit year.
        case u'y': out += n <= 2 ? num(d.year() % 100, 2) : num(d.year(), 4); break;
        case u'h': {
            int h = t.hour();
            // With AM/PM anywhere in the format, the hour counts in 12-hour form: 0 shows 12 and
            // 13 shows 1.
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += num(h, qMin(n, 2));
            break;
        }
        case u'n': out += num(t.minute(), qMin(n, 2)); break;
        case u's': out += num(t.second(), qMin(n, 2)); break;
        case u'z': out += n >= 3 ? num(t.msec(), 3) : QString::number(t.msec()); break;
        case u'a': out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        default: break;
        }
    });
    return out;
}

QString ToQtDisplayFormat(const QString& format, const LocaleFormats& loc)
{
    QString out;
    walkFormat(format, [&](QChar token, int n, const QString& lit) {
        if (token.isNull()) {
            QString l = lit;
            if (l == QLatin1String("/"))
                l = loc.dateSeparator;
            else if (l == QLatin1String(":"))
                l = loc.timeSeparator;
            bool plain = true;
            for (QChar ch : l)
                plain = plain && !ch.isLetter() && ch != u'\'';
            // A literal holding a letter or a quote is wrapped in single quotes, with inner quotes
            // doubled, so Qt does not read it as a field; "at" gives 'at'.
            out += plain ? l : u'\'' + QString(l).replace(u'\'', QLatin1String("''")) + u'\'';
            return;
        }
        const int k = qMin(n, 4);
        switch (token.unicode()) {
        case u'd': out += QString(k, u'd'); break;
        case u'm': out += QString(k, u'M'); break;
        case u'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case u'h': out += QString(qMin(n, 2), u'h'); break;
        case u'n': out += QString(qMin(n, 2), u'm'); break;
        case u's': out += QString(qMin(n, 2), u's'); break;
        case u'z': out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
        case u'a': out += QStringLiteral("AP"); break;
        default: break;
        }
    });
    return out;
}

namespace {

// The month a name stands for, short or long as the dates are written (in any case); 0 for no
// month's name.
int monthByName(const QString& name)
{
    const QLocale c = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        if (name.compare(c.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0
            || name.compare(c.monthName(m), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

}  // namespace

std::optional<QDate> ParseShortDate(const QString& text, const LocaleFormats& loc)
{
    const QStringList parts = text.trimmed().split(loc.dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    // The order of day, month and year in the short format.
    const QString f = loc.shortDateFormat.toLower();
    const qsizetype pd = f.indexOf(u'd'), pm = f.indexOf(u'm'), py = f.indexOf(u'y');
    if (pd < 0 || pm < 0 || py < 0)
        return std::nullopt;
    // A part's index is the number of d, m and y positions before it. For "mm/dd/yyyy" the month
    // is part 0, the day part 1 and the year part 2.
    auto rank = [&](qsizetype p) { return int(p > pd) + int(p > pm) + int(p > py); };
    int v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString part = parts.at(i).trimmed();
        // A format that shows the month by name ("30 Dec 1900") reads its own text back.
        if (i == rank(pm)) {
            if (const int month = monthByName(part); month > 0) {
                v[i] = month;
                continue;
            }
        }
        // A numeric part must have one to four ASCII digits, so toInt never sees signs or spaces.
        if (part.isEmpty() || part.size() > 4)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        v[i] = part.toInt();
    }
    const int day = v[rank(pd)], month = v[rank(pm)];
    int year = v[rank(py)];
    // The year's text length decides the century. Up to two digits read 0-49 as 2000-2049 and
    // 50-99 as 1950-1999.
    if (parts.at(rank(py)).trimmed().size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1)
        return std::nullopt;
    return d;
}

std::optional<QTime> ParseTime(const QString& textIn, const LocaleFormats& loc)
{
    QString text = textIn.trimmed().toUpper();
    int pm = -1;
    // A trailing AM or PM, in any case since the text is upper-cased, is removed and marks 12-hour
    // input.
    if (text.endsWith(QLatin1String("AM")) || text.endsWith(QLatin1String("PM"))) {
        pm = text.endsWith(QLatin1String("PM")) ? 1 : 0;
        text.chop(2);
        text = text.trimmed();
    }
    const QStringList parts = text.split(loc.timeSeparator);
    // Seconds may be left out and then count as 0; hours and minutes are required.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        v[i] = part.toInt();
    }
    int h = v[0];
    if (pm >= 0) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12, and 1 PM becomes 13.
        h = h % 12 + (pm == 1 ? 12 : 0);
    }
    const QTime t(h, v[1], v[2]);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

}  // namespace zfw
