#include "controls/core/CalculatorCore.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <qnamespace.h>

#include <limits>
#include <utility>

namespace zfw {
namespace {

const DropDownLocale kEn{u'.', u','};

// Presses keypad buttons spelled as characters: digits, + - * / = . %, and
// S sign, B back, C clear, E clear entry, O the blank top-left key, Q square root,
// I reciprocal, M memory store, R recall, P memory add, Z memory clear.
void press(CalculatorCore& c, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        int tag = -1;
        switch (*k) {
        case '+': tag = ctAdd; break;
        case '-': tag = ctSubtract; break;
        case '*': tag = ctMultiply; break;
        case '/': tag = ctDivide; break;
        case '=': tag = ctEquals; break;
        case '.': tag = ctPoint; break;
        case '%': tag = ctPercent; break;
        case 'S': tag = ctSign; break;
        case 'B': tag = ctBack; break;
        case 'C': tag = ctClear; break;
        case 'E': tag = ctClearEntry; break;
        case 'O': tag = ctOn; break;
        case 'Q': tag = ctSqrt; break;
        case 'I': tag = ctReciprocal; break;
        case 'M': tag = ctMemStore; break;
        case 'R': tag = ctMemRecall; break;
        case 'P': tag = ctMemAdd; break;
        case 'Z': tag = ctMemClear; break;
        default: tag = *k - '0'; break;
        }
        c.pressButton(tag);
    }
}

struct KeyCase {
    std::string name;
    const char* keys;
    QString display;
};

const KeyCase kKeyCases[] = {
    {"DigitsBuildANumber", "12", "12.00"},
    {"ChainLeftToRight", "2+3*4=", "20.00"},
    {"ChainShowsIntermediate", "2+3*", "5.00"},
    {"DivideByZeroIsError", "7/0=", "Error"},
    {"ErrorReadsAsZeroAfterwards", "7/0=+3=", "3.00"},
    {"OneThirdRounded", "1/3=", "0.33"},
    {"AccumulatorKeepsFullPrecision", "1/3*3=", "1.00"},
    {"PointOnNewValue", ".", "0.00"},
    {"PointThenDigit", ".5", "0.50"},
    {"DecimalsBeyondPrecisionRoundAway", "1.234", "1.23"},
    {"PercentOfAccumulator", "50+10%", "5.00"},
    {"PercentThenEquals", "50+10%=", "55.00"},
    {"SignToggles", "5S", "-5.00"},
    {"SignTogglesBack", "5SS", "5.00"},
    // Digits after the sign extend the negative number, decimals included.
    {"DigitExtendsANegativeNumber", "12S3", "-123.00"},
    {"DecimalExtendsANegativeNumber", "1.5S7", "-1.57"},
    {"DigitExtendsANegatedRoot", "4QS1", "-21.00"},
    {"SqrtOfNegativeIsError", "4SQ", "Error"},
    {"Sqrt", "9Q", "3.00"},
    {"ReciprocalOfZeroIsError", "0I", "Error"},
    {"Reciprocal", "4I", "0.25"},
    {"DigitAfterSqrtExtends", "9Q1", "31.00"},
    {"MemoryStoreRecall", "7M C R", "7.00"},
    {"MemoryAdd", "7MC3PCR", "10.00"},
    {"MemoryClear", "7MZCR", "0.00"},
    {"BackRemovesLastDigit", "123B", "12.00"},
    {"BackIgnoredWhileOperationPending", "12+3B", "3.00"},
    {"BackOfOneDigitShowsZero", "7B", "0.00"},
    // The digit after Back takes the place of the decimal removed.
    {"DigitAfterBackReplacesTheDecimal", "12.5B7", "12.70"},
    {"DigitAfterBackOfTwoDecimals", "1.25B7", "1.27"},
    {"DigitAfterBackOfARoot", "156.25QB7", "12.70"},
    {"DigitAfterBackOfAWholeNumber", "125B7", "127.00"},
    {"SecondPointKeepsTheDecimals", "1.5.7", "1.57"},
    {"PointAfterAnOperatorStartsDecimals", "1.5+.7=", "2.20"},
    {"ClearResetsAll", "5+3C=", "0.00"},
    {"ClearEntryResetsAll", "5+3E=", "0.00"},
    // Clearing empties the accumulator as well: a percent after it takes 0 % of nothing.
    {"ClearEmptiesTheAccumulator", "5+3C50%", "0.00"},
    {"ClearEntryEmptiesTheAccumulator", "5+3E50%", "0.00"},
    {"BlankKeyEmptiesTheAccumulator", "5+3O50%", "0.00"},
    {"PercentAfterEqualsUsesTheResult", "5+3=50%", "4.00"},
    {"SubtractBelowZero", "3-5=", "-2.00"},
    {"ClearEntryStartsWholeDigits", ".5E71", "71.00"},
    // Percent writes its result in the general form; a short form lost the digits of a million.
    {"PercentOfMillionsKeepsItsDigits", "2468013+50%", "1234006.50"},
    {"PercentOfMillionsThenEquals", "2468013+50%=", "3702019.50"},
};

class CalculatorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CalculatorKeys, ShowsDisplay)
{
    CalculatorCore c(kEn, 2);
    QByteArray keys(GetParam().keys);
    keys.replace(" ", "");
    press(c, keys.constData());
    EXPECT_EQ(c.display(), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorKeys, ::testing::ValuesIn(kKeyCases), test::CaseName{});

TEST(CalculatorCore, EqualsLeavesRoundedDisplayInAccumulator)
{
    CalculatorCore c(kEn, 2);
    press(c, "1/3=");
    EXPECT_DOUBLE_EQ(c.accumulator(), 0.33);
    EXPECT_EQ(c.pendingOperation(), -1);
}

TEST(CalculatorCore, GroupedDisplayReadsBack)
{
    CalculatorCore c(kEn, 2);
    c.setShowThousandSeparator(true);
    press(c, "1234.5");
    EXPECT_EQ(c.display(), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(c.value(), 1234.5);
    press(c, "+1=");
    EXPECT_EQ(c.display(), QStringLiteral("1,235.50"));
    press(c, "M");
    EXPECT_DOUBLE_EQ(c.memory(), 1235.5);
    c.setShowThousandSeparator(false);
    EXPECT_EQ(c.display(), QStringLiteral("1235.50"));
}

TEST(CalculatorCore, MaxLengthStopsDigitsSignAndPoint)
{
    CalculatorCore c(kEn, 0);
    c.setMaxLength(4);
    press(c, "12345");
    EXPECT_EQ(c.display(), QStringLiteral("1234"));
    press(c, "S.");
    EXPECT_EQ(c.display(), QStringLiteral("1234"));
    // Operators still work on a full display, and the operand after them may be typed.
    press(c, "+1=");
    EXPECT_EQ(c.display(), QStringLiteral("1235"));
    press(c, "*11");
    EXPECT_EQ(c.display(), QStringLiteral("11"));
}

// A display that is no number (a lone "-") stops the operators, equals, percent, MS and M+
// before anything changes; Value and the digit keys still read it as 0.
TEST(CalculatorCore, NonNumberDisplayStopsTheOperations)
{
    CalculatorCore c(kEn, 2);
    press(c, "5M*");
    const std::pair<int, const char*> refused[] = {
        {ctEquals, "="}, {ctAdd, "+"}, {ctPercent, "%"}, {ctMemStore, "MS"}, {ctMemAdd, "M+"}};
    for (const auto& [tag, key] : refused) {
        c.setDisplayText(QStringLiteral("-"));
        EXPECT_FALSE(c.pressButton(tag)) << key;
        EXPECT_EQ(c.display(), QStringLiteral("-")) << key;
        EXPECT_DOUBLE_EQ(c.accumulator(), 5) << key;
        EXPECT_EQ(c.pendingOperation(), 1) << key;
        EXPECT_DOUBLE_EQ(c.memory(), 5) << key;
    }
    EXPECT_FALSE(c.equals());
    EXPECT_EQ(c.typeChar(u'=', false), CalculatorCore::CharResult::Dropped);
    EXPECT_EQ(c.popupChar(u'\r'), CalculatorCore::PopupResult::Stay);
    EXPECT_EQ(c.display(), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(c.accumulator(), 5);
    // The operand typed over it completes the pending multiplication.
    press(c, "3=");
    EXPECT_EQ(c.display(), QStringLiteral("15.00"));
    c.setDisplayText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(c.value(), 0);
}

// 300 digit keys: the number grows until a further digit would overflow, then stays; the
// display stays a bounded number text.
TEST(CalculatorCore, ThreeHundredDigitsStayBounded)
{
    CalculatorCore c(kEn, 2);
    for (int i = 0; i < 300; ++i)
        c.pressButton(9);
    for (int i = 0; i < 20; ++i)
        c.pressButton(9);
    EXPECT_GT(c.value(), 1e300);
    EXPECT_LT(c.display().size(), 330);
    press(c, "*9=");
    EXPECT_EQ(c.display(), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(c.accumulator(), 0);
}

TEST(CalculatorCore, UnknownButtonDoesNothing)
{
    CalculatorCore c(kEn, 2);
    press(c, "5");
    EXPECT_FALSE(c.pressButton(19));
    EXPECT_FALSE(c.pressButton(-1));
    EXPECT_FALSE(c.pressButton(1000));
    EXPECT_EQ(c.display(), QStringLiteral("5.00"));
}

TEST(CalculatorCore, TypingWithPopupClosed)
{
    CalculatorCore c(kEn, 2);
    using R = CalculatorCore::CharResult;
    // On the shown "0.00" a digit is the edit's typing at the caret.
    EXPECT_EQ(c.typeChar(u'7', false), R::PassToEdit);
    c.typeChar(u'c', false);
    EXPECT_EQ(c.typeChar(u'7', false), R::Consumed);
    EXPECT_EQ(c.display(), QStringLiteral("7.00"));
    EXPECT_EQ(c.caretAfter(), 1);
    // Further digits are the edit's own typing.
    EXPECT_EQ(c.typeChar(u'2', false), R::PassToEdit);
    c.setDisplayText(QStringLiteral("72.00"));
    // A separator typed on the one shown moves the caret behind it.
    EXPECT_EQ(c.typeChar(u'.', false), R::CaretMoved);
    EXPECT_EQ(c.caretAfter(), 3);
    EXPECT_EQ(c.typeChar(u'.', true), R::Dropped);
    EXPECT_EQ(c.typeChar(u',', false), R::Dropped);  // thousand separator
    EXPECT_EQ(c.typeChar(u'x', false), R::Dropped);
    EXPECT_EQ(c.typeChar(u'+', false), R::Consumed);
    EXPECT_EQ(c.typeChar(u'3', false), R::Consumed);  // a new number after the operator
    EXPECT_EQ(c.display(), QStringLiteral("3.00"));
    // "-" subtracts and leaves no minus sign in the result.
    EXPECT_EQ(c.typeChar(u'-', false), R::Consumed);
    EXPECT_EQ(c.display(), QStringLiteral("75.00"));
    EXPECT_EQ(c.typeChar(u'5', false), R::Consumed);
    EXPECT_EQ(c.typeChar(u'=', false), R::Consumed);
    EXPECT_EQ(c.display(), QStringLiteral("70.00"));
    // "c" clears the display but keeps the accumulator.
    EXPECT_EQ(c.typeChar(u'c', false), R::Consumed);
    EXPECT_EQ(c.display(), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(c.accumulator(), 70);
}

// A digit of another script starts the number by its value; a number sign that is no digit
// (a fraction) starts none.
TEST(CalculatorCore, TypedDigitOfAnotherScriptStartsTheNumber)
{
    CalculatorCore c(kEn, 2);
    using R = CalculatorCore::CharResult;
    c.typeChar(u'c', false);
    EXPECT_EQ(c.typeChar(QChar(0x0663), false), R::Consumed);  // ARABIC-INDIC DIGIT THREE
    EXPECT_EQ(c.display(), QStringLiteral("3.00"));
    EXPECT_EQ(c.caretAfter(), 1);
    c.typeChar(u'c', false);
    EXPECT_EQ(c.typeChar(QChar(0x00BD), false), R::Dropped);  // VULGAR FRACTION ONE HALF
    EXPECT_EQ(c.display(), QStringLiteral("0.00"));
}

TEST(CalculatorCore, PopupKeysAndCharacters)
{
    CalculatorCore c(kEn, 2);
    using P = CalculatorCore::PopupResult;
    press(c, "8");
    c.opened();
    EXPECT_EQ(c.typeChar(u'4', true), CalculatorCore::CharResult::Consumed);
    EXPECT_EQ(c.popupChar(u'4'), P::Stay);
    EXPECT_EQ(c.display(), QStringLiteral("4.00"));
    EXPECT_EQ(c.typeChar(u'-', true), CalculatorCore::CharResult::Dropped);
    EXPECT_EQ(c.popupChar(u'-'), P::Stay);
    c.typeChar(u'1', true);
    c.popupChar(u'1');
    EXPECT_EQ(c.popupChar(u'\r'), P::CloseKeep);
    EXPECT_EQ(c.display(), QStringLiteral("3.00"));
    EXPECT_EQ(c.popupChar(QChar(27)), P::CloseCancel);
    EXPECT_EQ(c.popupKey(Qt::Key_Tab), P::CloseKeep);
    EXPECT_EQ(c.popupKey(Qt::Key_F4), P::CloseKeep);
    c.setDisplayText(QStringLiteral("Error"));
    EXPECT_EQ(c.popupKey(Qt::Key_Backspace), P::Stay);
    EXPECT_EQ(c.display(), QStringLiteral("0.00"));
    c.setDisplayText(QString());
    c.deleteKey();
    EXPECT_EQ(c.display(), QStringLiteral("0.00"));
}

TEST(CalculatorCore, ValueWriteUsesGeneralForm)
{
    CalculatorCore c(DropDownLocale{u',', u'.'}, 0);
    c.setValue(1.5);
    EXPECT_EQ(c.display(), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(c.value(), 1.5);
    c.setValue(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(c.value(), 0);

    // Written values keep 15 significant digits before the precision rounds them.
    CalculatorCore two(kEn, 2);
    for (const auto& [v, shown] :
         {std::pair{1234567.891, "1234567.89"}, std::pair{-9876543.21, "-9876543.21"},
          std::pair{0.000125, "0.00"}, std::pair{1e14, "100000000000000.00"}}) {
        two.setValue(v);
        EXPECT_EQ(two.display(), QString::fromLatin1(shown)) << v;
    }
}

}  // namespace
}  // namespace zfw
