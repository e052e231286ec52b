// The date and filter helpers the grid's sorting, filtering and exchange formats use.

#include "grid/core/ExtUtilDate.h"
#include "grid/core/FileStringList.h"
#include "grid/core/FilterMatch.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// The tests pass locales explicitly, so their results do not depend on the system locale of the
// machine running them.
const QLocale kGerman(QLocale::German, QLocale::Germany);  // "." dates, "," decimals
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// dmy chooses between ParseDateDMY and ParseDateMDY; valid is the flag the parser reports.
struct DateCase {
    const char* name;
    QString text;
    bool dmy;
    QDate expected;  // invalid: 0
    bool valid;
};

class DateParse : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateParse, ReadsDayMonthYear)
{
    const DateCase& c = GetParam();
    bool valid = false;
    // The flag and the day count are checked separately, because some rows expect a true flag
    // together with a zero result.
    const double d = c.dmy ? ParseDateDMY(c.text, &valid) : ParseDateMDY(c.text, &valid);
    EXPECT_EQ(valid, c.valid);
    // A row with no expected date requires a result of exactly 0.0.
    if (c.expected.isValid())
        EXPECT_EQ(DecodeDayCount(d), c.expected);
    else
        EXPECT_EQ(d, 0.0);
}

// For example, "3.4.24" read day first gives 3 April 2024, "$A" is read as the hexadecimal number
// 10, and "3.4.-5" is expected to give 1995.
const DateCase kDates[] = {
    {"TwoDigitYearThisCentury", "3.4.24", true, QDate(2024, 4, 3), true},
    {"TwoDigitYearLastCentury", "3.4.99", true, QDate(1999, 4, 3), true},
    {"FourDigitYearAsWritten", "3/4/1999", true, QDate(1999, 4, 3), true},
    {"MonthFirst", "12/31/2030", false, QDate(2030, 12, 31), true},
    {"DashSeparator", "1-2-2003", true, QDate(2003, 2, 1), true},
    {"PartMissing", "3.4", true, QDate(), true},
    {"NotANumber", "a.4.2020", true, QDate(), true},
    {"NoSuchDay", "31.2.2020", true, QDate(), false},
    {"NoSuchMonth", "1.13.2020", true, QDate(), false},
    {"YearIsAllAfterTheSecondSeparator", "1.2.3.4", true, QDate(), true},
    {"BlankAfterADigit", "3 .4.24", true, QDate(), true},
    {"BlanksBeforeEachPart", " 3. 4. 24", true, QDate(2024, 4, 3), true},
    {"HexadecimalDay", "$A.4.24", true, QDate(2024, 4, 10), true},
    {"NegativeYearBelowOneHundred", "3.4.-5", true, QDate(1995, 4, 3), true},
};

INSTANTIATE_TEST_SUITE_P(Table, DateParse, ::testing::ValuesIn(kDates), CaseName());

struct IncCase {
    const char* name;
    QDate from;
    int years, months, days;
    double offset;
    QDate expected;
};

class DateIncrement : public ::testing::TestWithParam<IncCase> {};

TEST_P(DateIncrement, CarriesWholeYearsAndClampsTheDay)
{
    const IncCase& c = GetParam();
    // The start date is turned into a day count, IncDateParts moves it, and the result is turned
    // back into a date.
    const double d = IncDateParts(c.years, c.months, c.days, c.offset, EncodeDayCount(c.from));
    EXPECT_EQ(DecodeDayCount(d), c.expected);
}

// Examples from the rows: 31 January plus one month gives 28 February 2023, 29 February 2024 plus
// one year gives 28 February 2025, and 13 months from January 2024 carries into February 2025. The
// last row expects only the offset of 3 days to be applied when both years and months are set.
const IncCase kIncrements[] = {
    {"Days", QDate(2024, 2, 28), 0, 0, 2, 0, QDate(2024, 3, 1)},
    {"Years", QDate(2024, 2, 29), 1, 0, 0, 0, QDate(2025, 2, 28)},
    {"OneMonth", QDate(2024, 1, 15), 0, 1, 0, 0, QDate(2024, 2, 15)},
    {"ThirteenMonths", QDate(2024, 1, 15), 0, 13, 0, 0, QDate(2025, 2, 15)},
    {"MinusThirteenMonths", QDate(2024, 1, 15), 0, -13, 0, 0, QDate(2022, 12, 15)},
    {"MinusOneMonthIntoDecember", QDate(2024, 1, 15), 0, -1, 0, 0, QDate(2023, 12, 15)},
    {"EndOfJanuaryPlusOneMonth", QDate(2023, 1, 31), 0, 1, 0, 0, QDate(2023, 2, 28)},
    {"TwentyFiveYearsOfMonths", QDate(2000, 6, 30), 0, 300, 0, 0, QDate(2025, 6, 30)},
    {"OffsetWhenSeveralParts", QDate(2024, 1, 1), 1, 1, 0, 3.0, QDate(2024, 1, 4)},
};

INSTANTIATE_TEST_SUITE_P(Table, DateIncrement, ::testing::ValuesIn(kIncrements), CaseName());

struct FilterCase {
    const char* name;
    QString condition;
    QString value;
    bool matches;
};

class FilterMatch : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterMatch, OperatorsAndWildcards)
{
    const FilterCase& c = GetParam();
    // The third argument true means case matters. The direct matcher and the compiled condition
    // must give the same answer for every row.
    EXPECT_EQ(MatchFilterCondition(c.condition, c.value, true, kGerman), c.matches);
    EXPECT_EQ(CompiledFilterCondition(c.condition, true, kGerman).matches(c.value), c.matches);
}

// Example: "a | b & c" is read left to right as (a | b) & c, so "a" fails. "1.000" loses its
// German group separator, becomes 1000 and passes ">999".
const FilterCase kFilters[] = {
    {"EqualsSign", "=abc", "abc", true},
    {"EqualsSignOther", "=abc", "abcd", false},
    {"StarTail", "abc*", "abcdef", true},
    {"StarEmptyTail", "abc*", "abc", true},
    {"QuestionOne", "a?c", "abc", true},
    {"QuestionNeedsOne", "a?c", "ac", false},
    {"GreaterNumber", ">5", "10", true},
    {"GreaterNumberFalse", ">5", "4", false},
    {"GreaterAsText", ">5", "abc", true},
    {"DecimalComma", ">=1,5", "1,5", true},
    {"DecimalCommaBigger", ">=1,5", "2", true},
    {"GroupOr", "(>5 & <10) | 20", "7", true},
    {"GroupOrSecond", "(>5 & <10) | 20", "20", true},
    {"GroupOrNone", "(>5 & <10) | 20", "12", false},
    {"LeftToRight", "a | b & c", "a", false},
    {"NotPattern", "!*x*", "abc", true},
    {"NotPatternHit", "!*x*", "xyz", false},
    {"DateAfter", ">01.02.2024", "03.02.2024", true},
    {"DateBefore", ">01.02.2024", "01.01.2024", false},
    {"DateWithTime", "<01.02.2024 12:00", "01.02.2024 11:59", true},
    // Cases where a comparison of the texts would answer the other way.
    {"DatesComparedAsDates", "<02.03.2024", "03.02.2024", true},
    {"QuotedDateKeepsItsTime", "<\"01.02.2024 12:00\"", "01.02.2024 9:00", true},
    {"GroupSeparatorDropped", ">999", "1.000", true},
    {"SemicolonIsOr", "a;b", "b", true},
    {"CaretIsOr", "a^b", "b", true},
    {"GroupThenAnd", "(a)&b", "a", false},
    {"AndThenGroup", "a*&(*b|*c)", "ac", true},
    {"EmptyMatchesEmpty", "", "", true},
    {"EmptyOnlyEmpty", "", "x", false},
    {"QuotedOperator", "\"a|b\"", "a|b", true},
    {"ManyStarsStayFast", "*a*a*a*a*a*a*a*a*a*a*a*a*a*b", QString(200, u'a'), false},
    {"UnclosedGroup", "(a | b", "b", true},
    // "nan" is a word, not a number: as a number it compared equal to every other one.
    {"NanIsTextNotLessOrEqual", "<=5", "nan", false},
    {"NanIsTextAfterTheDigits", ">5", "NaN", true},
    {"ControlCharactersTrimmed", QChar(1) + QString("abc") + QChar(2), "abc", true},
};

INSTANTIATE_TEST_SUITE_P(Table, FilterMatch, ::testing::ValuesIn(kFilters), CaseName());

TEST(FilterMatch, CaseSwitchAndDeepNesting)
{
    EXPECT_TRUE(MatchFilterCondition("ABC", "abc", false, kGerman));
    EXPECT_FALSE(MatchFilterCondition("ABC", "abc", true, kGerman));
    // Ten thousand open groups are read without exhausting the stack.
    EXPECT_FALSE(MatchFilterCondition(QString(10000, u'(') + "x", "y", true, kGerman));
    // ParseFilterDate writes the day count it reads into d.
    double d = 0;
    EXPECT_TRUE(ParseFilterDate("3.2.2024 10:30:15", kGerman, d));
    EXPECT_FALSE(ParseFilterDate("3.2.2024 1030", kGerman, d)) << "a time needs its separator";
    EXPECT_FALSE(ParseFilterDate("32.1.2024", kGerman, d));
    // In US order "2/3/2024" is month 2, day 3, which gives 3 February 2024.
    EXPECT_TRUE(ParseFilterDate("2/3/2024", kUs, d));
    EXPECT_EQ(DecodeDayCount(d), QDate(2024, 2, 3)) << "month first in the US order";
}

TEST(FilterMatch, QuotedJoinsDecideASimpleConditionWithBothSides)
{
    // Only quoted text brings "&" or "^" to a simple condition: both comparisons then count.
    EXPECT_TRUE(MatchSimpleCondition(">5&<10", "7", kGerman));
    EXPECT_FALSE(MatchSimpleCondition(">5&<10", "12", kGerman));
    EXPECT_TRUE(MatchSimpleCondition(">5^<3", "2", kGerman));
    EXPECT_FALSE(MatchSimpleCondition(">5^<3", "4", kGerman));
    // The quotes carry the whole condition to the simple matcher in one piece, so 12 fails for
    // both matchers.
    EXPECT_FALSE(MatchFilterCondition("\">5&<10\"", "12", true, kGerman));
    EXPECT_FALSE(CompiledFilterCondition("\">5&<10\"", true, kGerman).matches("12"));
}

TEST(ExtUtilText, LooksLikeDateUsesTheLocaleSeparator)
{
    EXPECT_EQ(DateSeparator(kGerman), u'.');
    EXPECT_EQ(DateSeparator(kUs), u'/');
    // LooksLikeDate uses the locale's separator, so "/" is rejected in German. A missing day or
    // missing month and year also fails.
    EXPECT_TRUE(LooksLikeDate("1.2.2024", kGerman));
    EXPECT_FALSE(LooksLikeDate("1/2/2024", kGerman));
    EXPECT_FALSE(LooksLikeDate(".2.2024", kGerman));
    EXPECT_FALSE(LooksLikeDate("1..", kGerman));
}

TEST(FileStringList, ReadsAndWritesLines)
{
    // Write adds to the open line and WriteLn closes it, so "a", "b" and then "c" make the single
    // line "abc".
    TFileStringList list;
    list.Write("a");
    list.Write("b");
    list.WriteLn("c");
    list.WriteLn("d");
    EXPECT_EQ(QStringList(list), (QStringList{"abc", "d"}));
    QString s;
    // ReadLn moves forward one line at a time. After the second line Eof is true, and Reset goes
    // back to the start.
    ASSERT_TRUE(list.ReadLn(s));
    EXPECT_EQ(s, "abc");
    ASSERT_TRUE(list.ReadLn(s));
    EXPECT_TRUE(list.Eof());
    EXPECT_FALSE(list.ReadLn(s)) << "reading past the end is refused";
    list.Reset();
    EXPECT_FALSE(list.Eof());
}
}  // namespace
}  // namespace zfw
