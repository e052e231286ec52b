#pragma once
// Dates and times as the edit controls show and read them: a day count with the time of day as
// its fraction (0 is 30 December 1899), and format strings in the controls' own tokens, which
// differ from Qt's: "d dd ddd dddd" day, "m mm mmm mmmm" month (minutes right after an hour),
// "n nn" minutes, "yy yyyy" year, "h hh" hour, "s ss" seconds, "z zzz" milliseconds, "ampm"
// or "am/pm" a 12-hour clock, "/" and ":" the locale's date and time separators, quoted text
// literal.

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace zfw {

using TDateTime = double;

TDateTime toTDateTime(const QDateTime& dt);
TDateTime toTDateTime(const QDate& d);
// The day and the time of day of a value; an invalid QDateTime for values outside year 1..9999
// or not finite.
QDateTime fromTDateTime(TDateTime v);

// The separators and formats of a locale, in the tokens above. Read from QLocale by the caller
// at use and passed in; a test gives its own.
struct LocaleFormats {
    QChar decimal = u'.';
    QChar thousand = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");

    static LocaleFormats fromQLocale(const QLocale& locale);
};

// Formats a value with the tokens above.
QString FormatDateTimeTokens(const QString& format, const QDateTime& value,
                             const LocaleFormats& loc);
// The Qt display format that shows the same fields (for QDateTimeEdit).
QString ToQtDisplayFormat(const QString& format, const LocaleFormats& loc);

// A date typed in the short date order, day, month and year split by the date separator (a
// year of one or two digits counts in the window 1950..2049); nothing when it is no real date
// ("31/02/2024", "9999-99-99").
std::optional<QDate> ParseShortDate(const QString& text, const LocaleFormats& loc);
// A time "h:n[:s]" (12-hour with an am/pm mark); nothing for parts out of range.
std::optional<QTime> ParseTime(const QString& text, const LocaleFormats& loc);

}  // namespace zfw
