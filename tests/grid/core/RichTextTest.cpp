// The RTF subset of rich-text cells: what is read, the round trip, and malformed input.

#include "grid/core/RichText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// Exercises the rich-text reader and writer. ReadRichText turns RTF bytes, or a plain string, into
// a RichTextDocument holding runs plus an Error text with its ErrorOffset. WriteRichText turns
// runs back into RTF, and plainText joins the run texts. A RichRun here is built as text, then
// bold and two more flags, colour, font size and a raised or lowered offset; fields left out take
// their defaults. In the bad-input table, text read before a fault is kept. An error is expected
// only for cut, unclosed or too deeply nested input, and its offset must lie within the input.
TEST(RichText, ReadsTheSubset)
{
    const RichTextDocument doc = ReadRichText(QByteArray(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard plain {\\b bold\\par}{\\i\\cf1 red \\u8364?}\\fs28 big\\'e9\\tab x\\{y\\}"
        "{\\*\\generator hidden;}}"));
    EXPECT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    ASSERT_EQ(doc.Runs.size(), 4);
    // Text before the first group forms a run of its own, and \pard adds nothing visible.
    EXPECT_EQ(doc.Runs[0].Text, "plain ");
    EXPECT_EQ(doc.Runs[1], (RichRun{"bold\n", true}));
    EXPECT_EQ(doc.Runs[2], (RichRun{"red \u20AC", false, true, false, clRed, 0}));
    // \fs28 outside any group sets size 28 for what follows. \'e9 is read in the ansi code page,
    // \tab gives a tab and \{ \} give literal braces. The \* destination is dropped.
    EXPECT_EQ(doc.Runs[3], (RichRun{"big\u00E9\tx{y}", false, false, false, clNone, 28}));
    EXPECT_EQ(doc.plainText(),
              "plain bold\r\nred \u20AC"
              "big\u00E9\tx{y}");
}

TEST(RichText, WriteReadRoundTrip)
{
    const QList<RichRun> runs{{"a\\b{c}\n\x01", false},
                              {"Bold \u0416\u20AC", true, false, false, clNone, 0},
                              {"blue", false, true, true, clBlue, 24},
                              {"red", false, false, false, clRed, 0},
                              {"up", false, false, false, clNone, 0, 4},
                              {"down", true, false, false, clNone, 20, -4}};
    const QByteArray rtf = WriteRichText(runs);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Every byte must be below 128, so backslashes, braces, control characters and non-ASCII text
    // all have to be escaped.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 128) << "RTF stays 7-bit";
    const RichTextDocument back = ReadRichText(rtf);
    EXPECT_TRUE(back.Error.isEmpty());
    EXPECT_EQ(back.Runs, runs);
}

TEST(RichText, RaisedAndLoweredText)
{
    const RichTextDocument doc = ReadRichText(
        QByteArray("{\\rtf1 a{\\up4 b}{\\dn c}{\\super d\\nosupersub e}{\\sub f\\plain g}}"));
    EXPECT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    const QList<RichRun> expected{{"a"},
                                  {"b", false, false, false, clNone, 0, 4},
                                  {"c", false, false, false, clNone, 0, -6},
                                  {"d", false, false, false, clNone, 0, 6},
                                  {"e"},
                                  {"f", false, false, false, clNone, 0, -6},
                                  {"g"}};
    EXPECT_EQ(doc.Runs, expected);
}

TEST(RichText, TrailingEmptyLineSurvivesTheRoundTrip)
{
    const QList<RichRun> runs{{"line\n"}};
    // A newline at the end of the last run must not be lost on the way out and back.
    EXPECT_EQ(ReadRichText(WriteRichText(runs)).Runs, runs);
}

TEST(RichText, PlainCellTextKeepsEveryCharacter)
{
    // A plain cell opened as rich text used to pass through 8-bit bytes and lose "Ж" and "€".
    const QString plain = "Ж € x<Bar";
    // A string with no RTF header comes back as one run of the same text.
    const RichTextDocument doc = ReadRichText(plain);
    ASSERT_EQ(doc.Runs.size(), 1);
    EXPECT_EQ(doc.Runs[0].Text, plain);
    EXPECT_EQ(RichToString(plain), plain);
}

struct BadCase {
    const char* name;
    QByteArray rtf;
    QString keptText;
    bool error;
};

class RichTextBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(RichTextBadInput, KeepsWhatWasReadAndSaysWhy)
{
    const BadCase& c = GetParam();
    const RichTextDocument doc = ReadRichText(c.rtf);
    EXPECT_EQ(doc.plainText(), c.keptText);
    EXPECT_EQ(!doc.Error.isEmpty(), c.error) << doc.Error.toStdString();
    if (c.error) {
        // The offset must lie between 0 and the input size, both included.
        EXPECT_GE(doc.ErrorOffset, 0);
        EXPECT_LE(doc.ErrorOffset, c.rtf.size());
    }
}

const BadCase kBad[] = {
    {"UnclosedGroup", "{\\rtf1 abc{\\b def", "abcdef", true},
    {"ExtraClose", "{\\rtf1 a}}b", "a", false},
    {"BinPastTheEnd", "{\\rtf1 a\\bin999999 xyz}", "a", true},
    {"BinInside", "{\\rtf1 a\\bin3 xyzb}", "ab", false},
    {"HugeUnicode", "{\\rtf1 a\\u99999999999999?b}", "ab", false},
    {"NegativeUnicode", "{\\rtf1 \\u-4064?}", "\uF020", false},
    {"CutHexCharacter", "{\\rtf1 a\\'e", "a", true},
    {"CutControlWord", "{\\rtf1 a\\", "a", true},
    {"DeepGroups", QByteArray("{\\rtf1 ") + QByteArray(1000, '{') + "x", "", true},
    {"NotRtf", "just text", "just text", false},
};

INSTANTIATE_TEST_SUITE_P(Table, RichTextBadInput, ::testing::ValuesIn(kBad), CaseName());

}  // namespace
}  // namespace zfw
