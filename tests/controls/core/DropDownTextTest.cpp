/*
 * Checks the drop-down editor's text helpers as pure functions. They convert between raw text and
 * value around a prefix and suffix, classify and parse numbers under two locales, normalise and
 * format values per edit type, and apply edit steps (TypeChar, PressKey, Paste). Each edit step
 * takes a DropDownEditState of text, cursor and anchor and returns a DropDownEditStep. Each test
 * builds a fresh DropDownTextSettings, sets only the fields its case needs and passes kEn or kDe,
 * so paired expectations differ only by locale. Table rows run through parameterised suites, and
 * no state is shared between tests.
 */
#include "controls/core/DropDownText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace zfw {
namespace {

// The two locales swap the decimal and grouping marks, decimal first. Under kDe, '.' groups, which
// is why "1.5" reads as 15 further down.
const DropDownLocale kEn{u'.', u','};
const DropDownLocale kDe{u',', u'.'};

// Value text, numbers

TEST(DropDownText, PrefixAndSuffixFrameTheValue)
{
    // Only prefix and suffix matter to RawForValue and ValueOfRaw here; the other fields keep
    // their defaults.
    DropDownTextSettings s;
    s.prefix = QStringLiteral("$");
    s.suffix = QStringLiteral(" EUR");
    EXPECT_EQ(RawForValue(QStringLiteral("12"), s, kEn), QStringLiteral("$12 EUR"));
    // ValueOfRaw strips each frame only where it matches, so the next line shows that a missing
    // prefix still leaves the value "12".
    EXPECT_EQ(ValueOfRaw(QStringLiteral("$12 EUR"), s), QStringLiteral("12"));
    EXPECT_EQ(ValueOfRaw(QStringLiteral("12 EUR"), s), QStringLiteral("12"));
    // A raw text without the suffix keeps all of its value characters.
    EXPECT_EQ(ValueOfRaw(QStringLiteral("$12345"), s), QStringLiteral("12345"));
    // A text that is only the prefix leaves an empty value, not a null character or a failure.
    EXPECT_EQ(ValueOfRaw(QStringLiteral("$"), s), QString());
    // A suffix overlapping the prefix in a short text is not there: no negative length.
    s.prefix = QStringLiteral("ab");
    s.suffix = QStringLiteral("bc");
    // In "abc" a suffix "bc" would start at index 1, inside the prefix "ab", so it is ignored and
    // the value is what follows the prefix: "c".
    EXPECT_EQ(ValueOfRaw(QStringLiteral("abc"), s), QStringLiteral("c"));
}

// en and de hold the ClassifyNumber result expected under kEn and kDe for the same text; they are
// compared as plain ints.
struct ClassifyCase {
    std::string name;
    QString text;
    int en;
    int de;
};

class ClassifyNumberTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyNumberTest, UnderTwoLocales)
{
    const ClassifyCase& c = GetParam();
    // The same text under both locales. Rows whose separators change meaning between locales are
    // the ones where the two results may differ.
    EXPECT_EQ(ClassifyNumber(c.text, kEn), c.en);
    EXPECT_EQ(ClassifyNumber(c.text, kDe), c.de);
}

// Only "LeadingSeparator" differs: ",12" starts with a grouping mark under kEn but with a decimal
// mark under kDe. "GroupedFloatDe" shows that a text in the other locale's style can still get the
// same result.
const ClassifyCase kClassify[] = {
    {"Integer", "12", 0, 0},
    {"Minus", "-", 0, 0},
    {"GroupedFloat", "1,234.5", 1, 1},
    {"GroupedFloatDe", "1.234,5", 1, 1},
    {"SeparatorsTooClose", "1,2,3", 2, 2},
    {"LeadingSeparator", ",12", 2, 1},
    {"Hex", "FF", 5, 5},
    {"TwoMinus", "--1", 2, 2},
    {"Empty", "", 2, 2},
    {"Word", "Error", 2, 2},
    {"Exponent", "1e999", 5, 5},
    {"NaN", "NaN", 2, 2},
    {"TwoDecimals", "1.2.3", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClassifyNumberTest, ::testing::ValuesIn(kClassify),
                         test::CaseName());

TEST(DropDownText, TextToFloatNeverFails)
{
    // Grouping marks are dropped before conversion, so "1,234.5" and its kDe twin both read
    // 1234.5.
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1,234.5"), kEn), 1234.5);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1.234,5"), kDe), 1234.5);
    // Under kDe '.' is the grouping mark, so it is removed and "1.5" reads as fifteen.
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1.5"), kDe), 15);  // "." groups there
    // TextToFloat has no failure result: every listed text, from empty to trailing junk, exponent
    // overflow and NaN, reads as 0.
    for (const char* bad : {"", "-", "Error", "1e999", "NaN", "inf", "\xd9\xa3", "1x"})
        EXPECT_EQ(TextToFloat(QString::fromUtf8(bad), kEn), 0) << bad;
    // A run of about a million nines overflows a double to infinity, and that too reads as 0
    // rather than inf.
    EXPECT_EQ(TextToFloat(QString(1 << 20, u'9'), kEn), 0);  // overflows to infinity
}

TEST(DropDownText, SetTextNormalisesPerType)
{
    DropDownTextSettings s;
    s.editType = etFloat;
    // An empty float value normalises to "0" at the default precision.
    EXPECT_EQ(NormalizedValue(QString(), s, kEn), QStringLiteral("0"));
    s.precision = 2;
    // Precision 2 pads "3" to two decimals, written with the locale's decimal mark, so kDe gives
    // "3,00".
    EXPECT_EQ(NormalizedValue(QStringLiteral("3"), s, kEn), QStringLiteral("3.00"));
    EXPECT_EQ(NormalizedValue(QStringLiteral("3"), s, kDe), QStringLiteral("3,00"));
    // Text that is not a number passes through unchanged rather than being replaced by zero.
    EXPECT_EQ(NormalizedValue(QStringLiteral("Error"), s, kEn), QStringLiteral("Error"));
    s.editType = etMoney;
    // Money adds grouping to the padded value: 1234567.5 becomes "1,234,567.50".
    EXPECT_EQ(NormalizedValue(QStringLiteral("1234567.5"), s, kEn), QStringLiteral("1,234,567.50"));
    s.editType = etHex;
    EXPECT_EQ(NormalizedValue(QStringLiteral("ff"), s, kEn), QStringLiteral("FF"));
    s.editType = etString;
    EXPECT_EQ(NormalizedValue(QString(), s, kEn), QString());
    // Out-of-range precisions give a usable text, not a huge or a failed one.
    s.editType = etFloat;
    // A precision of 400 is capped, giving 18 decimals here, so the text stays short.
    s.precision = 400;
    EXPECT_EQ(NormalizedValue(QStringLiteral("1"), s, kEn),
              QStringLiteral("1.") + QString(18, u'0'));
    // A negative precision keeps the value's own digits instead of padding or rounding.
    s.precision = -5;
    EXPECT_EQ(NormalizedValue(QStringLiteral("1.5"), s, kEn), QStringLiteral("1.5"));
}

TEST(DropDownText, FloatValueTextPerTypeAndPrecision)
{
    DropDownTextSettings s;
    s.editType = etNumeric;
    // At the default precision, etNumeric rounds 1234.25 to a whole number and groups it: "1,234".
    EXPECT_EQ(FloatValueText(1234.25, s, kEn), QStringLiteral("1,234"));
    s.precision = -1;
    // Precision -1 prints every significant digit with no grouping, using the locale's decimal
    // mark.
    EXPECT_EQ(FloatValueText(1234.25, s, kEn), QStringLiteral("1234.25"));
    EXPECT_EQ(FloatValueText(1234.25, s, kDe), QStringLiteral("1234,25"));
    s.editType = etHex;
    // Hex truncates 255.9 to 255 before printing "FF". Infinity, on the next line, prints as "0".
    EXPECT_EQ(FloatValueText(255.9, s, kEn), QStringLiteral("FF"));
    EXPECT_EQ(FloatValueText(std::numeric_limits<double>::infinity(), s, kEn), QStringLiteral("0"));
    s.editType = etPassword;
    // A password field has no numeric text, so the result is an empty optional.
    EXPECT_FALSE(FloatValueText(1, s, kEn).has_value());
    s.editType = etMoney;
    s.precision = 2;
    // The sign comes before the grouped digits: "-1.234,50" under kDe.
    EXPECT_EQ(FloatValueText(-1234.5, s, kDe), QStringLiteral("-1.234,50"));
    s.editType = etFloat;
    // NaN formats as zero at the current precision, 2, so the result is "0.00".
    EXPECT_EQ(FloatValueText(std::nan(""), s, kEn), QStringLiteral("0.00"));
}

TEST(DropDownText, FloatValueOfReadsPerType)
{
    DropDownTextSettings s;
    s.editType = etHex;
    EXPECT_EQ(FloatValueOf(QStringLiteral("ff"), s, kEn), 255);
    // Hex text is read as a 32-bit signed value, so "FFFFFFFF" wraps to -1.
    EXPECT_EQ(FloatValueOf(QStringLiteral("FFFFFFFF"), s, kEn), -1);  // 32-bit wrap
    s.editType = etMoney;
    // A trailing decimal mark with no fraction is accepted: "1.234," under kDe is 1234.
    EXPECT_DOUBLE_EQ(FloatValueOf(QStringLiteral("1.234,"), s, kDe), 1234);
    EXPECT_EQ(FloatValueOf(QStringLiteral("-"), s, kDe), 0);
    s.editType = etString;
    // etString ignores the locale and always reads '.' as the decimal mark; trailing junk, on the
    // next line, makes the result 0.
    EXPECT_DOUBLE_EQ(FloatValueOf(QStringLiteral("2.5"), s, kDe), 2.5);  // no locale
    EXPECT_EQ(FloatValueOf(QStringLiteral("2.5x"), s, kDe), 0);
}

TEST(DropDownText, MoneyRegroupsAroundTheCaret)
{
    DropDownTextSettings s;
    s.editType = etMoney;
    const QString raw = QStringLiteral("-1234,5");
    // The caret sits at 7, the end of the seven-character raw text, with no selection.
    const DropDownEditState out = FormatMoneyText(DropDownEditState::at(raw, 7), s, kDe);
    EXPECT_EQ(out.text, QStringLiteral("-1.234,5"));
    // Regrouping inserts one mark before the caret, so it moves from 7 to 8 and stays at the end.
    EXPECT_EQ(out.cursor, 8);
    EXPECT_FALSE(out.hasSelection());
    // The fraction keeps at most 255 characters, its separator included.
    const QString longRaw = QStringLiteral("1,") + QString(300, u'5');
    EXPECT_EQ(FormatMoneyText(DropDownEditState::at(longRaw, 1), s, kDe).text,
              QStringLiteral("1,") + QString(254, u'5'));
}

TEST(DropDownText, EqualOrEmptySeparatorsStaySane)
{
    const DropDownLocale same{u',', u','};
    const DropDownLocale none{QChar(), QChar()};
    // When both marks are ',', the character reads as the decimal: "1,5" is 1.5, not 15.
    EXPECT_EQ(TextToFloat(QStringLiteral("1,5"), same), 1.5);
    // With no separators set, '.' is still read as a decimal point.
    EXPECT_EQ(TextToFloat(QStringLiteral("1.5"), none), 1.5);
    // Grouping is requested, but no mark is inserted when it would equal the decimal, so the
    // result is "1234,5".
    EXPECT_EQ(FormatFixed(1234.5, 1, true, same), QStringLiteral("1234,5"));
    EXPECT_EQ(ClassifyNumber(QStringLiteral("1,5"), same), 1);
    DropDownTextSettings s;
    s.editType = etFloat;
    s.precision = 2;
    s.isSigned = true;
    // Typing ',' after "12" with equal marks is taken as the decimal and appended.
    const DropDownEditStep step = TypeChar(DropDownEditState::at(QStringLiteral("12"), 2), u',',
                                           false, false, s, same);
    EXPECT_EQ(step.state.text, QStringLiteral("12,"));
}

// Typing

struct TypeCase {
    // Each row gives the settings, the state before the key (text, cursor, anchor), the character,
    // whether it came from the keypad and whether kDe is used, then the text and caret expected.
    std::string name;
    TDropDownEditType type;
    QString prefix, suffix;
    int precision;
    bool isSigned;
    int lengthLimit;
    QString text;
    int cursor, anchor;
    QChar ch;
    bool keypad;
    bool german;
    QString expected;
    int expectedCursor;
};

class TypeCharTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeCharTest, GivesTextAndCaret)
{
    const TypeCase& c = GetParam();
    DropDownTextSettings s;
    s.editType = c.type;
    s.prefix = c.prefix;
    s.suffix = c.suffix;
    s.precision = c.precision;
    s.isSigned = c.isSigned;
    s.lengthLimit = c.lengthLimit;
    // Set for every row, so each expected result holds with this flag on.
    s.excelStyleDecimalSeparator = true;
    const DropDownEditStep step = TypeChar({c.text, c.cursor, c.anchor}, c.ch, false, c.keypad, s,
                                           c.german ? kDe : kEn);
    EXPECT_EQ(step.state.text, c.expected);
    EXPECT_EQ(step.state.cursor, c.expectedCursor);
}

// In "DecimalsFullOverwrite", typing 7 at index 2 of "1.25" with both decimals full overwrites the
// '2', giving "1.75" with the caret at 3; at the end it is refused. In "MoneyRegroups", typing 4
// after "123" gives "1,234" with the caret at 5, because a grouping mark joins in front of it.
// Sign rows toggle a minus just after the prefix and shift the caret by one.
const TypeCase kTypes[] = {
    {"PrefixBackspaceBlocked", etString, "$", "", 0, false, 0, "$12", 1, 1, u'\b', false, false,
     "$12", 1},
    {"PrefixBackspaceAfterDigit", etString, "$", "", 0, false, 0, "$12", 2, 2, u'\b', false, false,
     "$2", 1},
    {"SignToggleOn", etFloat, "$", "", 1, true, 0, "$12.5", 3, 3, u'-', false, false, "$-12.5", 4},
    {"SignToggleOff", etFloat, "$", "", 1, true, 0, "$-12.5", 4, 4, u'-', false, false, "$12.5", 3},
    {"UnsignedRefusesMinus", etFloat, "", "", 1, false, 0, "12.5", 1, 1, u'-', false, false, "12.5",
     1},
    {"NumericWholeValueMinus", etNumeric, "", "", 0, true, 0, "42", 2, 0, u'-', false, false, "-",
     1},
    {"NumericRefusesLetter", etNumeric, "", "", 0, true, 0, "42", 2, 2, u'a', false, false, "42",
     2},
    {"DecimalsFullAtEnd", etFloat, "", "", 2, false, 0, "1.25", 4, 4, u'7', false, false, "1.25",
     4},
    {"DecimalsFullOverwrite", etFloat, "", "", 2, false, 0, "1.25", 2, 2, u'7', false, false,
     "1.75", 3},
    {"LeadingZero", etFloat, "", "", 2, false, 0, "", 0, 0, u'.', false, false, "0.", 2},
    {"LeadingZeroDe", etFloat, "", "", 2, false, 0, "", 0, 0, u',', false, true, "0,", 2},
    {"SecondDecimalMovesCaret", etFloat, "", "", 2, false, 0, "1.2", 0, 0, u'.', false, false,
     "1.2", 2},
    {"NoDecimalsAtPrecision0", etFloat, "", "", 0, false, 0, "12", 2, 2, u'.', false, false, "12",
     2},
    {"ThousandClosesGroup", etFloat, "", "", 2, false, 0, "1,234", 5, 5, u',', false, false,
     "1,234,", 6},
    {"ThousandTooClose", etFloat, "", "", 2, false, 0, "1,2", 3, 3, u',', false, false, "1,2", 3},
    {"ThousandClosesInnerGroup", etFloat, "", "", 2, false, 0, "1,234567", 5, 5, u',', false, false,
     "1,234,567", 6},
    {"LengthLimitDigit", etFloat, "", "", 1, false, 3, "123.4", 3, 3, u'9', false, false, "123.4",
     3},
    {"LengthLimitGroupedBeforeDecimal", etFloat, "$", "", 1, false, 4, "$1,234.5", 6, 6, u'7',
     false, false, "$1,234.5", 6},
    {"LengthLimitSignedBeforeDecimal", etFloat, "", "", 1, true, 3, "-123.4", 4, 4, u'7', false,
     false, "-123.4", 4},
    {"LengthLimitDecimalOk", etFloat, "", "", 2, false, 3, "123", 3, 3, u'.', false, false, "123.",
     4},
    {"KeypadDecimalDe", etFloat, "", "", 2, false, 0, "12", 2, 2, u'.', true, true, "12,", 3},
    {"MainKeyDotIsGroupingDe", etFloat, "", "", 2, false, 0, "1234", 1, 1, u'.', false, true,
     "1.234", 2},
    {"MoneyRegroups", etMoney, "", "", 2, false, 0, "123", 3, 3, u'4', false, false, "1,234", 5},
    {"MoneyRegroupsDe", etMoney, "", " EUR", 2, true, 0, "-123 EUR", 4, 4, u'4', false, true,
     "-1.234 EUR", 6},
    {"UpperCase", etUppercase, "", "", 0, false, 0, "ab", 2, 2, u'c', false, false, "abC", 3},
    {"MixedCase", etMixedCase, "", "", 0, false, 0, "hello", 5, 5, u' ', false, false, "Hello ", 6},
    // Mixed case follows the grid's name casing, with its "Mc" and apostrophe rules.
    {"MixedCaseNames", etMixedCase, "", "", 0, false, 0, "o'brien mcdonald", 16, 16, u'x', false,
     false, "O'Brien McDonaldx", 17},
    {"RangeNoDoubleMark", etRange, "", "", 0, false, 0, "1-", 2, 2, u';', false, false, "1-", 2},
    {"RangeMark", etRange, "", "", 0, false, 0, "12", 2, 2, u';', false, false, "12;", 3},
    {"HexLetter", etHex, "", "", 0, false, 0, "A", 1, 1, u'g', false, false, "A", 1},
    {"AlphaNumericRefusesAccent", etAlphaNumeric, "", "", 0, false, 0, "a", 1, 1, u'\u00e9', false,
     false, "a", 1},
    {"ControlCharDropped", etString, "", "", 0, false, 0, "a", 1, 1, QChar(0x1b), false, false, "a",
     1},
    {"RightToLeftMark", etString, "", "", 0, false, 0, "a", 1, 1, QChar(0x200f), false, false,
     "a\u200f", 2},
    {"SelectionIntoPrefixKeepsIt", etString, "$", "", 0, false, 0, "$12", 0, 3, u'9', false, false,
     "$9", 2},
    {"CaretInSuffixTypesAtValueEnd", etString, "", "%", 0, false, 0, "5%", 2, 2, u'6', false, false,
     "56%", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypeCharTest, ::testing::ValuesIn(kTypes), test::CaseName());

TEST(DropDownText, ValidCharsAndEditorDisabled)
{
    DropDownTextSettings s;
    // etValidChars accepts only characters found in validChars: 'x' goes in, 'z' is dropped.
    s.editType = etValidChars;
    s.validChars = QStringLiteral("xy");
    const auto st = DropDownEditState::at(QString(), 0);
    EXPECT_EQ(TypeChar(st, u'x', false, false, s, kEn).state.text, QStringLiteral("x"));
    EXPECT_EQ(TypeChar(st, u'z', false, false, s, kEn).state.text, QString());
    s.editType = etString;
    s.editorEnabled = false;
    // With the editor disabled, typing reports no change at all.
    EXPECT_FALSE(TypeChar(st, u'a', false, false, s, kEn).changed);
}

// Caret guard

struct KeyCase {
    // Each row presses one key, with or without shift, from a cursor and anchor in "$123%" and
    // expects the resulting text, cursor and anchor.
    std::string name;
    DropDownKey key;
    bool shift;
    int cursor, anchor;
    QString expected;
    int expectedCursor, expectedAnchor;
};

class PressKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PressKeyTest, GuardsPrefixAndSuffix)
{
    const KeyCase& c = GetParam();
    DropDownTextSettings s;
    s.prefix = QStringLiteral("$");
    s.suffix = QStringLiteral("%");
    // Every row edits "$123%", whose value spans indexes 1 to 4 between the prefix and the suffix.
    const DropDownEditStep step = PressKey({QStringLiteral("$123%"), c.cursor, c.anchor}, c.key,
                                           c.shift, s, kEn);
    EXPECT_EQ(step.state.text, c.expected);
    EXPECT_EQ(step.state.cursor, c.expectedCursor);
    EXPECT_EQ(step.state.anchor, c.expectedAnchor);
}

// Caret keys are kept within 1..4: End stops at 4 and Home at 1, and shift keeps the anchor to
// make a selection. Delete at 4 and Backspace at 1 would hit the suffix or prefix, so they do
// nothing.
const KeyCase kKeys[] = {
    {"EndStopsBeforeSuffix", DropDownKey::End, false, 1, 1, "$123%", 4, 4},
    {"ShiftEndSelectsToValueEnd", DropDownKey::End, true, 2, 2, "$123%", 4, 2},
    {"RightAtValueEnd", DropDownKey::Right, false, 4, 4, "$123%", 4, 4},
    {"DeleteAtValueEnd", DropDownKey::Delete, false, 4, 4, "$123%", 4, 4},
    {"DeleteInside", DropDownKey::Delete, false, 2, 2, "$13%", 2, 2},
    {"LeftAtPrefixEnd", DropDownKey::Left, false, 1, 1, "$123%", 1, 1},
    {"HomeStopsAfterPrefix", DropDownKey::Home, false, 3, 3, "$123%", 1, 1},
    {"ShiftHomeSelectsValue", DropDownKey::Home, true, 3, 3, "$123%", 1, 4},
    {"BackspaceAtPrefixEnd", DropDownKey::Backspace, false, 1, 1, "$123%", 1, 1},
    {"LeftInside", DropDownKey::Left, false, 3, 3, "$123%", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PressKeyTest, ::testing::ValuesIn(kKeys), test::CaseName());

TEST(DropDownText, DeleteRespectsLengthLimitAndRegroupsMoney)
{
    DropDownTextSettings s;
    s.editType = etMoney;
    s.precision = 2;
    // Delete at index 1 removes the grouping mark, and money regrouping puts it straight back, so
    // the text is unchanged.
    const DropDownEditStep step = PressKey(DropDownEditState::at(QStringLiteral("1,234.00"), 1),
                                           DropDownKey::Delete, false, s, kEn);
    EXPECT_EQ(step.state.text, QStringLiteral("1,234.00"));  // the separator, regrouped back
    const DropDownEditStep digit = PressKey(DropDownEditState::at(QStringLiteral("1,234.00"), 0),
                                            DropDownKey::Delete, false, s, kEn);
    // Deleting the leading digit leaves "234.00", which is too short to need a grouping mark.
    EXPECT_EQ(digit.state.text, QStringLiteral("234.00"));
}

// Paste

struct PasteCase {
    // accepted is compared with step.modified, which reports whether the paste was taken.
    std::string name;
    TDropDownEditType type;
    int precision;
    bool isSigned;
    QString text;
    int cursor, anchor;
    QString clip;
    bool german;
    QString expected;
    bool accepted;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, ValidatesThePastedValue)
{
    const PasteCase& c = GetParam();
    DropDownTextSettings s;
    s.editType = c.type;
    s.precision = c.precision;
    s.isSigned = c.isSigned;
    const DropDownEditStep step = Paste({c.text, c.cursor, c.anchor}, c.clip, 0, s,
                                        c.german ? kDe : kEn);
    EXPECT_EQ(step.state.text, c.expected);
    EXPECT_EQ(step.modified, c.accepted);
}

// A refused paste leaves the text as it was. Accepted floats are reformatted to their precision:
// "1.234,5" under kDe becomes "1234,50" without grouping, while money groups "-1234567" into
// "-1,234,567.00". A string keeps only the first line. The uppercase row replaces its
// one-character selection with "ABC".
const PasteCase kPastes[] = {
    {"NumericRefusesLetters", etNumeric, 0, false, "12", 2, 2, "abc", false, "12", false},
    {"NumericTakesDigits", etNumeric, 0, false, "12", 2, 2, "34", false, "1234", true},
    {"NumericUnsignedMinus", etNumeric, 0, false, "12", 0, 0, "-", false, "12", false},
    {"FloatReformats", etFloat, 2, false, "", 0, 0, "3.5", false, "3.50", true},
    {"FloatDe", etFloat, 2, false, "", 0, 0, "1.234,5", true, "1234,50", true},
    {"FloatRefusesDecimalAtPrecision0", etFloat, 0, false, "", 0, 0, "3.5", false, "", false},
    {"FloatRefusesExponent", etFloat, 2, false, "1", 1, 1, "1e999", false, "1", false},
    {"FloatRefusesNaN", etFloat, 2, false, "1", 1, 1, "NaN", false, "1", false},
    {"MoneyGroups", etMoney, 2, true, "", 0, 0, "-1234567", false, "-1,234,567.00", true},
    {"HexUnchanged", etHex, 0, false, "A", 1, 1, "B", false, "A", false},
    {"StringFirstLineOnly", etString, 0, false, "", 0, 0, "ab\ncd", false, "ab", true},
    {"UpperCased", etUppercase, 0, false, "x", 0, 1, "abc", false, "ABC", true},
    {"AlphaNumericRefusesSpace", etAlphaNumeric, 0, false, "", 0, 0, "a b", false, "", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PasteTest, ::testing::ValuesIn(kPastes), test::CaseName());

TEST(DropDownText, RefusedPasteMovesTheCaretAsIfItHappened)
{
    DropDownTextSettings s;
    s.editType = etNumeric;
    const DropDownEditStep step = Paste(DropDownEditState::at(QStringLiteral("12"), 1),
                                        QStringLiteral("abc"), 0, s, kEn);
    EXPECT_EQ(step.state.text, QStringLiteral("12"));
    // The caret moves as if "abc" had been inserted at 1, to 4, then is clamped to the end of the
    // unchanged two-character text.
    EXPECT_EQ(step.state.cursor, 2);  // clamped to the unchanged text
}

TEST(DropDownText, HugeAndStrangeInputsStayBounded)
{
    DropDownTextSettings s;
    for (TDropDownEditType t : {etString, etNumeric, etFloat, etMoney, etHex, etMixedCase}) {
        s.editType = t;
        s.precision = 2;
        const QString mb = QString(1 << 20, u'7');
        const DropDownEditStep step = Paste(DropDownEditState::at(QString(), 0), mb, 0, s, kEn);
        // The bound allows the pasted digits plus one grouping mark per three digits and a few
        // extra characters for the decimal part.
        EXPECT_LE(step.state.text.size(), (1 << 20) + (1 << 20) / 3 + 4) << t;
        const QString nonBmp = QString::fromUtf8("\xf0\x9f\x98\x80");
        // nonBmp.at(0) is a lone high surrogate; every type except string and mixed case refuses
        // it.
        const DropDownEditStep typed = TypeChar(DropDownEditState::at(QStringLiteral("1"), 1),
                                                nonBmp.at(0), false, false, s, kEn);
        if (t != etString && t != etMixedCase) {
            EXPECT_EQ(typed.state.text, QStringLiteral("1")) << t;
        }
        // A caret beyond the text (a stale position) is clamped, never read past the end.
        EXPECT_NO_FATAL_FAILURE(
            TypeChar({QStringLiteral("1"), 99, -4}, u'2', false, false, s, kEn));
        EXPECT_NO_FATAL_FAILURE(
            PressKey({QStringLiteral("1"), 99, 99}, DropDownKey::Delete, false, s, kEn));
    }
}

}  // namespace
}  // namespace zfw
