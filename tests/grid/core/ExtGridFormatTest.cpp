// The grid's number patterns: what a stored pattern writes, and which patterns are refused
// rather than handed to a printf-style function.

#include "grid/core/ExtGridFormat.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>

namespace zfw {
namespace {

// text is the expected output, or nullptr when FormatIntPattern gives no value.
struct IntPatternCase {
    const char* name;
    const char* pattern;
    long long value;
    const char* text;  // nullptr: refused
};

// Only a single integer conversion, with argument index 0 or none, is accepted: "%.3d" of -7 gives
// "-007", and "%x" of 255 gives upper-case "FF".
const IntPatternCase kIntPatterns[] = {
    {"Plain", "%d", 3, "3"},
    {"InText", " [%d rows]", 12, " [12 rows]"},
    {"ZeroPadded", "%.3d", -7, "-007"},
    {"Width", "%4d|", 42, "  42|"},
    {"Hex", "%x", 255, "FF"},
    {"ArgumentIndexZero", "%0:d", 5, "5"},
    {"Smallest", "%d", LLONG_MIN, "-9223372036854775808"},
    {"PercentLiteral", "%d%%", 50, "50%"},
    {"OtherArgumentIndex", "%1:d", 5, nullptr},
    {"StringConversion", "%s", 5, nullptr},
    {"FloatConversion", "%f", 5, nullptr},
    {"TwoConversions", "%d %d", 5, nullptr},
    {"StarWidth", "%*d", 5, nullptr},
    {"TrailingPercent", "%", 5, nullptr},
};

class IntPattern : public ::testing::TestWithParam<IntPatternCase> {};

TEST_P(IntPattern, FormatsOrRefuses)
{
    const std::optional<QString> got = FormatIntPattern(QString::fromUtf8(GetParam().pattern),
                                                        GetParam().value);
    // Asserting first stops the test before the dereference below when no value came back.
    ASSERT_EQ(got.has_value(), GetParam().text != nullptr);
    if (got) {
        EXPECT_EQ(*got, QString::fromUtf8(GetParam().text));
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, IntPattern, ::testing::ValuesIn(kIntPatterns), test::CaseName());

}  // namespace
}  // namespace zfw
