#pragma once
// Dates of cell texts as day counts from 1899-12-30 with the time as the fraction, the form
// the grid's date cells and the exchange formats use.

#include <QDate>
#include <QLocale>
#include <QString>

namespace zfw {

double EncodeDayCount(const QDate& date);
QDate DecodeDayCount(double days);

// "m/d/y" or "d.m.y" (separator: the first of "/", "." and "-" the text holds; the year is all
// after the second). Each part is an integer text (blanks before it, a sign, "$" hex; nothing
// after it). A year below 100 gets a century (2000 up to 25, else 1900); a larger year is
// taken as written. 0 when a part is missing or no number; 0 with *valid false when the day
// or month does not exist.
double ParseDateMDY(const QString& text, bool* valid = nullptr);
double ParseDateDMY(const QString& text, bool* valid = nullptr);
// Adds whole years, months or days (one of them non-zero), or else offset days. Months carry
// into whole years in both directions; a day the target month lacks becomes its last day.
double IncDateParts(int years, int months, int days, double offset, double date);
// The locale's date separator occurs at position 2 or later and again at least one character
// after it.
bool LooksLikeDate(const QString& text, const QLocale& locale);
// The locale's date and time separators: the first character of its short formats that is
// neither a letter nor a blank.
QChar DateSeparator(const QLocale& locale);
QChar TimeSeparator(const QLocale& locale);

}  // namespace zfw
