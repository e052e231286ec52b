#include "controls/core/TimeText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(TimeText, FormatsTwoDigitPartsWithAndWithoutSeconds)
{
    EXPECT_EQ(FormatTimeText(QTime(0, 0), u':', true), QStringLiteral("00:00:00"));
    EXPECT_EQ(FormatTimeText(QTime(10, 59, 30), u':', false), QStringLiteral("10:59"));
    EXPECT_EQ(FormatTimeText(QTime(7, 5, 3), u'.', true), QStringLiteral("07.05.03"));
    EXPECT_EQ(FormatTimeText(QTime(), u':', true), QStringLiteral("00:00:00"));
}

struct CaretCase {
    const char* name;
    const char* text;
    int caret;
    bool seconds;
    TimeField field;
};

const CaretCase kCarets[] = {
    {"StartIsHour", "10:59:30", 0, true, TimeField::Hour},
    {"RightAfterHourIsHour", "10:59:30", 2, true, TimeField::Hour},
    {"AfterFirstSeparatorIsMinute", "10:59:30", 3, true, TimeField::Minute},
    {"RightAfterMinuteIsMinute", "10:59:30", 5, true, TimeField::Minute},
    {"AfterSecondSeparatorIsSecond", "10:59:30", 6, true, TimeField::Second},
    {"EndIsSecond", "10:59:30", 8, true, TimeField::Second},
    {"NoSecondsEndIsMinute", "10:59", 5, false, TimeField::Minute},
    {"NoSeparatorIsHour", "1059", 3, true, TimeField::Hour},
};

class Caret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(Caret, Table)
{
    const CaretCase& c = GetParam();
    EXPECT_EQ(FieldAtCaret(QString::fromLatin1(c.text), c.caret, u':', c.seconds), c.field);
}

INSTANTIATE_TEST_SUITE_P(TimeText, Caret, ::testing::ValuesIn(kCarets), test::CaseName{});

struct StepCase {
    const char* name;
    QTime from;
    TimeField field;
    bool increase;
    QTime to;
};

const StepCase kSteps[] = {
    {"MinuteWrapsWithoutCarry", QTime(10, 59, 30), TimeField::Minute, true, QTime(10, 0, 30)},
    {"HourWrapsDown", QTime(0, 0, 0), TimeField::Hour, false, QTime(23, 0, 0)},
    {"HourWrapsUp", QTime(23, 15), TimeField::Hour, true, QTime(0, 15)},
    {"SecondWrapsDown", QTime(5, 6, 0), TimeField::Second, false, QTime(5, 6, 59)},
    {"MillisecondsKept", QTime(1, 2, 3, 456), TimeField::Second, true, QTime(1, 2, 4, 456)},
};

class Step : public ::testing::TestWithParam<StepCase> {};

TEST_P(Step, Table)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(StepTimeField(c.from, c.field, c.increase), c.to);
}

INSTANTIATE_TEST_SUITE_P(TimeText, Step, ::testing::ValuesIn(kSteps), test::CaseName{});

struct ParseCase {
    const char* name;
    const char* text;
    bool seconds;
    std::optional<QTime> time;
};

const ParseCase kParses[] = {
    {"Complete", "12:34:56", true, QTime(12, 34, 56)},
    {"InnerBlanksAreZeros", "09: 5: 7", true, QTime(9, 5, 7)},
    {"WithoutSeconds", "23:59", false, QTime(23, 59)},
    {"SingleDigitIsIncomplete", "1", true, std::nullopt},
    {"BlankTextIsIncomplete", "  :  :  ", true, std::nullopt},
    {"HourOutOfRangeKeepsTime", "25:00:00", true, std::nullopt},
    {"MinuteOutOfRange", "10:60:00", true, std::nullopt},
    {"SecondOutOfRange", "10:00:99", true, std::nullopt},
    {"LettersRejected", "ab:cd:ef", true, std::nullopt},
    {"WrongSeparatorCount", "12:34:56", false, std::nullopt},
    {"TooLong", "12:34:567", true, std::nullopt},
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, Table)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseTimeText(QString::fromLatin1(c.text), u':', c.seconds), c.time);
}

INSTANTIATE_TEST_SUITE_P(TimeText, Parse, ::testing::ValuesIn(kParses), test::CaseName{});

}  // namespace
}  // namespace zfw
