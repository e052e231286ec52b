/*
 * Checks the spin editor's value helpers. SpinStepText steps the field under the caret for
 * integer, float, date and time texts, taking a SpinSettings, a LocaleFormats and a fixed "now".
 * Further tests cover bounds and clamping, the typed-character filter, the float reader's fallback
 * to the lower bound, and the date-time helpers. Those helpers format tokens, translate formats
 * for Qt, parse dates and times, and convert to and from TDateTime, including month names.
 */
#include "controls/core/SpinValue.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>

namespace zfw {
namespace {

// Uses ',' as the decimal, '.' for grouping and dates, and a day-first short date.
LocaleFormats european()
{
    LocaleFormats f;
    f.decimal = u',';
    f.thousand = u'.';
    f.dateSeparator = u'.';
    f.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    f.longTimeFormat = QStringLiteral("hh:nn:ss");
    return f;
}

// A year-first short date with '-' as its separator; the other fields keep their defaults.
LocaleFormats isoDates()
{
    LocaleFormats f;
    f.dateSeparator = u'-';
    f.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    return f;
}

struct StepCase {
    std::string name;
    TEsgSpinType type;
    QString text;
    int caret;
    bool up;
    bool page;
    int locale;  // 0 English defaults, 1 European, 2 ISO dates
    QString expected;
};

class SpinStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpinStepTest, StepsTheFieldUnderTheCaret)
{
    const StepCase& c = GetParam();
    SpinSettings s;
    s.type = c.type;
    // Float spins get two decimals and every other type none.
    s.precision = c.type == sptFloat ? 2 : 0;
    const LocaleFormats loc = c.locale == 1   ? european()
                              : c.locale == 2 ? isoDates()
                                              : LocaleFormats();
    // A fixed day, 15 June 2024, so the empty-date row always gives the same result.
    const TDateTime now = toTDateTime(QDate(2024, 6, 15));
    EXPECT_EQ(SpinStepText(c.text, c.caret, c.up, c.page, s, loc, now), c.expected);
}

// The caret picks the field: in "31/01/2024" index 0 is the day, 3 or 4 the month and 8 the year.
// A month or year step clamps the day to the new month's length, so 31 Jan becomes 29 Feb in 2024
// and 28 Feb in 2023. An empty date starts from "now". Invalid text falls back to a lowest date
// first, and time fields wrap around midnight.
const StepCase kSteps[] = {
    {"IntUp", sptNormal, "5", 0, true, false, 0, "6"},
    {"IntClampedAtMax", sptNormal, "100", 0, true, false, 0, "100"},
    {"IntBadTextFromMin", sptNormal, "abc", 0, true, false, 0, "1"},
    {"FloatPage", sptFloat, "1.25", 0, true, true, 0, "2.25"},
    {"FloatDe", sptFloat, "1,25", 0, false, false, 1, "1,15"},
    {"DayUpMonthEnd", sptDate, "31/01/2024", 0, true, false, 0, "01/02/2024"},
    {"MonthUpKeepsLastDay", sptDate, "31/01/2024", 3, true, false, 0, "29/02/2024"},
    {"MonthUpNonLeap", sptDate, "31/01/2023", 4, true, false, 0, "28/02/2023"},
    {"LeapDayPlusYear", sptDate, "29/02/2024", 8, true, false, 0, "28/02/2025"},
    {"LeapDayMinusYear", sptDate, "29/02/2024", 8, false, false, 0, "28/02/2023"},
    {"YearFirstFormatStepsYear", sptDate, "2024-03-31", 2, true, false, 2, "2025-03-31"},
    {"YearFirstFormatMonth", sptDate, "2024-03-31", 6, true, false, 2, "2024-04-30"},
    {"EuropeanDateSeparator", sptDate, "15.06.2024", 0, false, false, 1, "14.06.2024"},
    {"EmptyDateIsTodayYearStepped", sptDate, "", 0, true, false, 0, "15/06/2025"},
    {"InvalidDateFallsToMin", sptDate, "31/02/2024", 0, true, false, 0, "31/12/1899"},
    {"GarbageDateStepsTheYearOfTheFallback", sptDate, "9999-99-99", 0, true, false, 0,
     "30/12/1900"},
    {"HourWrapsDown", sptTime, "00:00:00", 0, false, false, 0, "23:00:00"},
    {"SecondWrapsUp", sptTime, "23:59:59", 7, true, false, 0, "00:00:00"},
    {"MinuteField", sptTime, "10:59:00", 3, true, false, 0, "11:00:00"},
    {"NoSecondSeparatorStepsSeconds", sptTime, "12:30", 3, true, false, 0, "12:30:01"},
    {"BadTimeFromMidnight", sptTime, "25:00:00", 0, true, false, 0, "01:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpinStepTest, ::testing::ValuesIn(kSteps), test::CaseName());

TEST(SpinValue, SignedAndLargeTimeIncrementsWrap)
{
    SpinSettings s;
    s.type = sptTime;
    s.incrementHours = 25;
    const LocaleFormats loc;
    // An increment of 25 hours wraps modulo a day, so it adds one hour: 10 becomes 11.
    EXPECT_EQ(SpinStepText(QStringLiteral("10:00:00"), 0, true, false, s, loc, 0),
              QStringLiteral("11:00:00"));
    s.incrementMinutes = -90;
    // -90 minutes stepped up from 01:00 goes back across midnight to 23:30.
    EXPECT_EQ(SpinStepText(QStringLiteral("01:00:00"), 3, true, false, s, loc, 0),
              QStringLiteral("23:30:00"));
    s.incrementSeconds = 3600;
    // 3600 seconds stepped down from 01:00 gives 00:00.
    EXPECT_EQ(SpinStepText(QStringLiteral("01:00:00"), 7, false, false, s, loc, 0),
              QStringLiteral("00:00:00"));
}

TEST(SpinValue, EqualBoundsMeanNoClampAndBoundsAreInclusive)
{
    SpinSettings s;
    s.minValue = s.maxValue = 5;
    // Equal bounds turn the clamp off, so 5 steps past both to 6.
    EXPECT_EQ(SpinStepText(QStringLiteral("5"), 0, true, false, s, {}, 0), QStringLiteral("6"));
    s.minDateValue = toTDateTime(QDate(2024, 1, 1));
    s.maxDateValue = toTDateTime(QDate(2024, 12, 31));
    EXPECT_EQ(CheckDateValue(s.minDateValue, s), s.minDateValue);
    EXPECT_EQ(CheckDateValue(s.maxDateValue, s), s.maxDateValue);
    // Both date bounds are inclusive, and a date three days past the maximum is clamped to it.
    EXPECT_EQ(CheckDateValue(s.maxDateValue + 3, s), s.maxDateValue);
    s.minValue = 0;
    s.maxValue = 100;
    EXPECT_EQ(SpinReformat(QStringLiteral("250"), s, {}, 0), QStringLiteral("100"));
    // 2 to the 40th, far above the maximum of 100, is clamped to "100".
    EXPECT_EQ(SpinIntText(qint64(1) << 40, s), QStringLiteral("100"));
    s.minValue = s.maxValue = 0;
    // Without bounds, stepping up from INT_MAX stays at INT_MAX instead of wrapping.
    EXPECT_EQ(SpinStepText(QString::number(INT_MAX), 0, true, false, s, {}, 0),
              QString::number(INT_MAX));  // no overflow past the integer range
}

struct CharCase {
    std::string name;
    TEsgSpinType type;
    QString text;
    int selStart, selLength;
    QChar ch;
    bool valid;
};

class SpinCharTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(SpinCharTest, FiltersTypedCharacters)
{
    const CharCase& c = GetParam();
    SpinSettings s;
    s.type = c.type;
    s.precision = 2;
    // selStart and selLength mark the text the character would replace. A minus is allowed only at
    // the start or over an existing selected minus.
    EXPECT_EQ(SpinIsValidChar(c.text, c.selStart, c.selLength, c.ch, s, LocaleFormats()), c.valid);
}

const CharCase kChars[] = {
    {"MinusBeforeText", sptNormal, "5", 0, 0, u'-', true},
    {"MinusAfterText", sptNormal, "5", 1, 0, u'-', false},
    {"MinusOverOldMinus", sptNormal, "-5", 0, 1, u'-', true},
    {"LetterInInteger", sptNormal, "5", 1, 0, u'a', false},
    {"EnterRejected", sptNormal, "5", 1, 0, u'\r', false},
    {"DecimalsFull", sptFloat, "1.25", 4, 0, u'7', false},
    {"DigitBeforeDecimal", sptFloat, "1.25", 1, 0, u'7', true},
    {"SecondDecimal", sptFloat, "1.2", 3, 0, u'.', false},
    {"ThousandInFloat", sptFloat, "1", 1, 0, u',', false},
    {"DateSeparatorInTime", sptTime, "12", 2, 0, u'/', false},
    {"ThirdTimeSeparator", sptTime, "1:2:3", 5, 0, u':', false},
    {"TimeSeparatorInDate", sptDate, "1", 1, 0, u':', false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpinCharTest, ::testing::ValuesIn(kChars), test::CaseName());

// A float text that does not convert reads as MinFloatValue; a real zero reads as zero.
TEST(SpinValue, FloatReaderFallsBackToTheLowerBound)
{
    SpinSettings s;
    // Text that fails to convert reads as this lower bound, 3.
    s.minFloatValue = 3;
    const LocaleFormats loc;
    for (const char* bad : {"", "-", "+", ".", "-.", "abc", "1.2.3", "1e999"})
        EXPECT_EQ(SpinFloatValue(QString::fromLatin1(bad), s, loc), 3.0) << bad;
    // Signed zero, surrounding spaces and a missing integer part all read as a real zero, kept
    // apart from the fallback.
    for (const char* zero : {"0", "-0.0", " .0 ", "+0"})
        EXPECT_EQ(SpinFloatValue(QString::fromLatin1(zero), s, loc), 0.0) << zero;
    EXPECT_EQ(SpinFloatValue(QStringLiteral(" 2.5 "), s, loc), 2.5);
}

TEST(DateTimeText, TokensFormatAndTranslate)
{
    const LocaleFormats loc = european();
    const QDateTime dt(QDate(2024, 2, 9), QTime(7, 5, 3));
    // '/' becomes the locale's date separator; "nn" is minutes, and "mm" right after an hour token
    // is minutes too.
    EXPECT_EQ(FormatDateTimeTokens(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt, loc),
              QStringLiteral("09.02.2024 07:05:03"));
    EXPECT_EQ(FormatDateTimeTokens(QStringLiteral("h:mm"), dt, loc), QStringLiteral("7:05"));
    EXPECT_EQ(FormatDateTimeTokens(QStringLiteral("h:nn ampm"), dt, loc),
              QStringLiteral("7:05 AM"));
    // Tokens are translated for Qt's display format: month "mm" becomes "MM", minutes "nn" become
    // "mm", '/' becomes the separator, and double-quoted text becomes single-quoted.
    EXPECT_EQ(ToQtDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"), loc),
              QStringLiteral("dd.MM.yyyy hh:mm"));
    EXPECT_EQ(ToQtDisplayFormat(QStringLiteral("\"at\" h:nn"), loc), QStringLiteral("'at' h:mm"));
}

TEST(DateTimeText, ParsesOnlyRealDates)
{
    const LocaleFormats loc;
    EXPECT_EQ(ParseShortDate(QStringLiteral("29/02/2024"), loc), QDate(2024, 2, 29));
    // A two-digit year 24 is read as 2024.
    EXPECT_EQ(ParseShortDate(QStringLiteral("1/2/24"), loc), QDate(2024, 2, 1));
    for (const char* bad : {"31/02/2024", "0", "", "9999-99-99", "1/2", "a/b/c", "1/2/99999"})
        EXPECT_FALSE(ParseShortDate(QString::fromLatin1(bad), loc).has_value()) << bad;
    // PM adds twelve hours: 7:05 PM is 19:05.
    EXPECT_EQ(ParseTime(QStringLiteral("7:05 PM"), loc), QTime(19, 5));
    EXPECT_FALSE(ParseTime(QStringLiteral("25:00"), loc).has_value());
    // A date before the TDateTime origin survives the round trip.
    EXPECT_EQ(fromTDateTime(toTDateTime(QDateTime(QDate(1850, 3, 1), QTime(6, 0)))),
              QDateTime(QDate(1850, 3, 1), QTime(6, 0)));
    // A value far beyond any date gives an invalid QDateTime rather than a wrapped one.
    EXPECT_FALSE(fromTDateTime(1e300).isValid());
}

// Where the short date shows the month by name (as the C locale's does), a date spin's text
// reads back as the date it shows: it read as the lowest date, so a date stepped with the
// spin was stored as 30 Dec 1899.
TEST(DateTimeText, AMonthShownByNameReadsBack)
{
    LocaleFormats loc;
    loc.dateSeparator = u' ';
    // A three-letter month token with a space separator, so month names must parse.
    loc.shortDateFormat = QStringLiteral("d/mmm/yyyy");
    EXPECT_EQ(ParseShortDate(QStringLiteral("30 Dec 1900"), loc), QDate(1900, 12, 30));
    EXPECT_EQ(ParseShortDate(QStringLiteral("5 march 2024"), loc), QDate(2024, 3, 5));
    // A misspelled month, a month-first order and 31 February are all refused.
    for (const char* bad : {"30 Dex 1900", "Dec 30 1900", "31 Feb 2024"})
        EXPECT_FALSE(ParseShortDate(QString::fromLatin1(bad), loc).has_value()) << bad;
    const SpinSettings s;
    // Each date shown by SpinDateText must parse back through SpinDateValue to the same day.
    for (const QDate d : {QDate(1900, 12, 30), QDate(2026, 1, 31), QDate(1999, 5, 1)}) {
        const QString shown = SpinDateText(toTDateTime(d.startOfDay()), s, loc);
        EXPECT_EQ(fromTDateTime(SpinDateValue(shown, s, loc, 0)).date(), d) << shown.toStdString();
    }
}

}  // namespace
}  // namespace zfw
