/*
 * Tests for `CompleteCaption` and `PageItemIndex`. For completion, a table of typed text, caret
 * position and case mode is matched against a fixed item list. Each case gives the chosen item,
 * the resulting text and the selection that covers the completed rest. A separate test covers very
 * long captions and case folding that changes length, and a second table checks paging by a
 * visible count, including clamping, no selection and overflow-sized counts.
 */
#include "controls/core/DetailCompletion.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct CompletionCase {
    const char* name;
    const char* text;
    int caret;
    bool matchCase;
    int item;
    const char* result;
    int selStart;
    int selLength;
};

// The order matters: "Apple" comes before "apex", so ignoring case the first match wins, while
// matching case picks "apex".
const QStringList kFruit = {QStringLiteral("Apple"), QStringLiteral("Apricot"),
                            QStringLiteral("Banana"), QStringLiteral("apex")};

// For "ap" with the caret at 2, the text keeps the typed "ap", adds "ple" from "Apple", and
// selects from 2 for the 3 added characters. Only text before the caret counts as the key, and
// anything after it is dropped when nothing matches.
const CompletionCase kCompletion[] = {
    {"FirstInListOrderWins", "ap", 2, false, 0, "apple", 2, 3},
    {"LongerKeyPicksLaterItem", "apr", 3, false, 1, "apricot", 3, 4},
    {"TypedCaseIsKept", "BAN", 3, false, 2, "BANana", 3, 3},
    {"MatchCaseSkipsOtherCase", "ap", 2, true, 3, "apex", 2, 2},
    {"NoMatchCutsAfterCaret", "apz", 3, false, -1, "apz", 3, 0},
    {"NoMatchDropsTextAfterCaret", "apzzz", 3, false, -1, "apz", 3, 0},
    {"TextAfterCaretIsReplaced", "aXX", 1, false, 0, "apple", 1, 4},
    {"WholeCaptionLeavesNoRest", "apple", 5, false, 0, "apple", 5, 0},
    {"EmptyTextCompletesNothing", "", 0, false, -1, "", 0, 0},
    {"CaretAtStartKeepsText", "apr", 0, false, -1, "apr", 0, 0},
    {"CaretBeyondTextIsClamped", "apr", 99, false, 1, "apricot", 3, 4},
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, Table)
{
    const CompletionCase& c = GetParam();
    const DetailCompletion r = CompleteCaption(QString::fromUtf8(c.text), c.caret, kFruit,
                                               c.matchCase);
    EXPECT_EQ(r.itemIndex, c.item);
    EXPECT_EQ(r.text, QString::fromUtf8(c.result));
    EXPECT_EQ(r.selStart, c.selStart);
    EXPECT_EQ(r.selLength, c.selLength);
}

INSTANTIATE_TEST_SUITE_P(DetailCompletion, Completion, ::testing::ValuesIn(kCompletion),
                         test::CaseName{});

// The rest taken from a 100001-character caption is cut to 255 characters, so the result is 1 +
// 255 = 256.
TEST(DetailCompletion, LongCaptionRestIsCutAndCaseFoldingKeepsLengths)
{
    const QString longCaption = QStringLiteral("x") + QString(100000, u'y');
    const DetailCompletion r = CompleteCaption(QStringLiteral("X"), 1, {longCaption}, false);
    EXPECT_EQ(r.itemIndex, 0);
    EXPECT_EQ(r.selLength, 255);
    EXPECT_EQ(r.text.size(), 256);
    // A character whose upper case is longer must not shift the rest taken from the caption.
    const DetailCompletion s = CompleteCaption(QStringLiteral("stra\u00df"), 5,
                                               {QStringLiteral("Stra\u00dfe")}, false);
    EXPECT_EQ(s.itemIndex, 0);
    EXPECT_EQ(s.text, QStringLiteral("stra\u00dfe"));
}

struct PageCase {
    const char* name;
    int current, count, visible;
    bool forward;
    int expected;
};

// Paging moves by the visible count and clamps: from 2 down by 6 gives 8, and from 17 it stops at
// 19. With nothing selected, down goes to item 5 and up to 0. A visible count of 0 leaves the
// index as it is, and no items give -1.
const PageCase kPages[] = {
    {"DownFromTwo", 2, 20, 6, true, 8},
    {"DownStopsAtLast", 17, 20, 6, true, 19},
    {"UpStopsAtFirst", 3, 20, 6, false, 0},
    {"UpFromEight", 8, 20, 6, false, 2},
    {"DownFromNone", -1, 20, 6, true, 5},
    {"UpFromNone", -1, 20, 6, false, 0},
    {"NoVisibleItem", 4, 20, 0, true, 4},
    {"NoItems", -1, 0, 6, true, -1},
    {"HugeVisibleCount", 1, 20, 0x7fffffff, true, 19},
};

class Paging : public ::testing::TestWithParam<PageCase> {};

TEST_P(Paging, Table)
{
    const PageCase& c = GetParam();
    EXPECT_EQ(PageItemIndex(c.current, c.count, c.visible, c.forward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DetailCompletion, Paging, ::testing::ValuesIn(kPages), test::CaseName{});

}  // namespace
}  // namespace zfw
