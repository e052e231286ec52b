// Edit masks in the line edit's form: each mask character, literals that mean something to the
// line edit, the save and blank fields, and texts that are no sensible mask.

#include "grid/core/EditMask.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

// One mask in source form: the fields after ';' give the save flag and the blank, and
// inputPositions counts the places a user fills, eight for the date's eight 0s.
struct MaskCase {
    std::string name;
    QString editMask;
    QString inputMask;
    bool saveLiterals;
    int inputPositions;
};

class EditMaskForm : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskForm, ReadsAsTheLineEditTakesIt)
{
    const MaskCase& c = GetParam();
    const LineEditMask m = LineEditMaskOf(c.editMask);
    EXPECT_EQ(m.inputMask, c.inputMask);
    EXPECT_EQ(m.saveLiterals, c.saveLiterals);
    EXPECT_EQ(m.inputPositions, c.inputPositions);
}

// Mask characters map across as 0 to 9, 9 to 0, L to A, l to a, A to N, a to n, C to X, c to x and
// <> to !; H, B, [, x and ] get escaped, and a blank that is itself a mask character falls back to
// '_'.
const MaskCase kMasks[] = {
    {"Empty", "", "", true, 0},
    {"Date", "00/00/0000;1;_", "99/99/9999;_", true, 8},
    {"OptionalDigitsNoLiterals", "999-99;0; ", "000-00; ", false, 5},
    {"Letters", "LLll", "AAaa;_", true, 4},
    {"AlnumAndAny", "AaCc#", "NnXx#;_", true, 5},
    {"CaseSwitches", ">L<l<>L", ">A<a!A;_", true, 3},
    {"EscapedMaskChar", "\\0\\L0", "\\0L9;_", true, 1},
    {"MetaLiteralsEscaped", "HB[x]", "\\H\\B\\[\\x\\];_", true, 0},
    {"BlankAndBang", "!0_0", "9 9;_", true, 2},
    {"EscapedSemicolonStaysInTheMask", "0\\;0;1;*", "9\\;9;*", true, 2},
    {"BlankThatIsAMaskCharIsRefused", "00;1;9", "99;_", true, 2},
    {"OnlySwitches", "><!", "", true, 0},
    {"TrailingBackslash", "0\\", "9;_", true, 1},
};

INSTANTIATE_TEST_SUITE_P(Grid, EditMaskForm, ::testing::ValuesIn(kMasks), test::CaseName{});

// shown has one character per mask position, blanks included; stored is what MaskedValueOf keeps.
struct StoredCase {
    std::string name;
    QString editMask;
    // The edit's text with its blanks, one character per position.
    QString shown;
    QString stored;
};

class EditMaskStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(EditMaskStored, KeepsLiteralsOnlyWhenTheMaskSaysSo)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(MaskedValueOf(LineEditMaskOf(c.editMask), c.shown), c.stored);
}

// With "00-00;1;-" the shown "1--2-" is digit, blank, literal, digit, blank: the blanks drop and
// the literal stays, giving "1-2".
const StoredCase kStored[] = {
    {"LiteralsKept", "00/00/0000;1;_", "12/34/5678", "12/34/5678"},
    {"LiteralsDropped", "00/00/0000;0;_", "12/34/5678", "12345678"},
    {"BlanksDroppedBothWays", "00/00/0000;0;_", "12/3_/____", "123"},
    {"EmptyWithoutLiteralsIsEmpty", "00/00/0000;0;_", "__/__/____", ""},
    {"LiteralEqualToBlankIsKept", "00-00;1;-", "1--2-", "1-2"},
    {"EscapedLiteralDropped", "\\L0;0;*", "L7", "7"},
    {"ShownTextOfOtherLengthOnlyLosesBlanks", "00/00;0;_", "1_/2", "1/2"},
};

INSTANTIATE_TEST_SUITE_P(Grid, EditMaskStored, ::testing::ValuesIn(kStored), test::CaseName{});

// A date fits with or without its literals, ten or eight characters, but not a longer text; an
// empty mask fits even 5000 characters.
TEST(EditMaskFit, ALongerTextDoesNotFitAndNoMaskFitsEverything)
{
    const LineEditMask date = LineEditMaskOf(QStringLiteral("00/00/0000;1;_"));
    EXPECT_TRUE(MaskFitsText(date, QStringLiteral("12/34/5678")));
    EXPECT_TRUE(MaskFitsText(date, QStringLiteral("12345678")));
    EXPECT_FALSE(MaskFitsText(date, QStringLiteral("12/34/5678 and a note")));
    EXPECT_TRUE(MaskFitsText(LineEditMaskOf(QString()), QString(5000, u'x')));
}

}  // namespace
}  // namespace zfw
