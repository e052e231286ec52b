/*
 * Checks the time-text helpers through tables: formatting a QTime as two-digit parts, finding the
 * field under a caret, stepping one field with wrap-around, parsing text back to an optional
 * QTime, and editing a fixed-width text that has two places per part by typing or erasing. Each
 * parameterised suite runs one table row per test, and every call except one format case uses ':'
 * as the separator.
 */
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
    // An invalid QTime is formatted as midnight rather than as an empty text.
    EXPECT_EQ(FormatTimeText(QTime(), u':', true), QStringLiteral("00:00:00"));
}

// One row of the caret table: the caret is a character index into text, and seconds tells the
// helper whether the text has a seconds part.
struct CaretCase {
    const char* name;
    const char* text;
    int caret;
    bool seconds;
    TimeField field;
};

// A caret right after a part's second digit still belongs to that part (2 and 5 here), while a
// caret just past a separator belongs to the next part (3 and 6). A text with no separator maps to
// Hour.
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
    // The texts are plain ASCII, so fromLatin1 converts them unchanged.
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

// Stepping touches only the chosen field. For example, minute 59 going up becomes 0 and hour 10
// stays, second 0 going down becomes 59 with the minute unchanged, and the milliseconds survive a
// step.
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

// A blank in a digit place reads as zero (" 5" gives 5), yet a lone digit or an all-blank text
// gives no time. A part count that does not match the seconds flag, an out-of-range part, letters,
// or a three-digit part all give nullopt.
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

// A key on a text of the time's form: "refused" for a key the form does not take. The
// selection is [from, to); a caret alone has from == to.
struct FormCase {
    const char* name;
    const char* text;
    int from;
    int to;
    char key;  // '\b' Backspace, '\x7f' Delete, else the character typed
    // The word "refused" stands for an expected nullopt, and cursor is checked only when the edit
    // is accepted.
    const char* result;
    int cursor;
};

// Trace of the first row: the caret sits at 1 in "10:20:30", and '5' overwrites that place, giving
// "15:20:30". The cursor then skips the separator at 2 and lands on 3. In the full-selection row,
// every digit place is blanked first, then '1' fills place 0 and the cursor stops at 1.
const FormCase kForms[] = {
    {"DigitOverwritesAndStepsOverTheSeparator", "10:20:30", 1, 1, '5', "15:20:30", 3},
    {"DigitAtASeparatorGoesToTheNextPlace", "10:20:30", 2, 2, '7', "10:70:30", 4},
    {"SelectionIsBlankedKeepingSeparators", "10:20:30", 0, 8, '1', "1 :  :  ", 1},
    {"SeparatorInADigitPlaceIsRefused", "10:20:30", 0, 0, ':', "refused", 0},
    {"SeparatorStepsOverASeparator", "1 :  :  ", 2, 2, ':', "1 :  :  ", 3},
    {"BlankIsRefused", "10:20:30", 3, 3, ' ', "refused", 0},
    {"LetterIsRefused", "10:20:30", 3, 3, 'a', "refused", 0},
    {"NoPlaceLeftAtTheEnd", "10:20:30", 8, 8, '9', "refused", 0},
    {"BackspaceBlanksThePlaceBefore", "10:20:30", 5, 5, '\b', "10:2 :30", 4},
    {"BackspaceStepsOverASeparator", "10:20:30", 3, 3, '\b', "1 :20:30", 1},
    {"BackspaceAtTheStartKeepsTheText", "10:20:30", 0, 0, '\b', "10:20:30", 0},
    {"DeleteBlanksTheSelection", "10:20:30", 0, 8, '\x7f', "  :  :  ", 0},
    {"DeleteAtASeparatorBlanksTheNextPlace", "10:20:30", 2, 2, '\x7f', "10: 0:30", 2},
};

class Form : public ::testing::TestWithParam<FormCase> {};

TEST_P(Form, Table)
{
    const FormCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    // Precondition: each table text must already be a valid form. A length of 8 means it has
    // seconds, and a length of 5 means it does not.
    ASSERT_TRUE(IsTimeFormText(text, u':', text.size() == 8));
    std::optional<TimeFormEdit> edit;
    // Backspace and Delete both go to EraseInTimeForm, whose flag is true only for Backspace
    // (erase before the caret). Every other key is typed.
    if (c.key == '\b' || c.key == '\x7f')
        edit = EraseInTimeForm(text, c.from, c.to, c.key == '\b', u':');
    else
        edit = TypeIntoTimeForm(text, c.from, c.to, QChar::fromLatin1(c.key), u':');
    if (QLatin1String(c.result) == QLatin1String("refused")) {
        EXPECT_FALSE(edit.has_value());
        return;
    }
    // ASSERT stops the test here so that an empty optional is never dereferenced below.
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->text, QString::fromLatin1(c.result));
    EXPECT_EQ(edit->cursor, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(TimeText, Form, ::testing::ValuesIn(kForms), test::CaseName{});

// A blank counts as a digit place (" 9"). A text is rejected for a part count that does not match
// the seconds flag, a different separator, or a letter.
TEST(TimeText, FormTextHasTwoPlacesPerPart)
{
    EXPECT_TRUE(IsTimeFormText(QStringLiteral(" 9:30:00"), u':', true));
    EXPECT_TRUE(IsTimeFormText(QStringLiteral("10:59"), u':', false));
    EXPECT_FALSE(IsTimeFormText(QStringLiteral("10:59"), u':', true));
    EXPECT_FALSE(IsTimeFormText(QStringLiteral("1:2:3:4"), u':', true));
    EXPECT_FALSE(IsTimeFormText(QStringLiteral("10.59.00"), u':', true));
    EXPECT_FALSE(IsTimeFormText(QStringLiteral("1a:59:00"), u':', true));
}

}  // namespace
}  // namespace zfw
