// The plain text helpers of the grid's text, CSV and print formats.

#include "markup/ExtUtilText.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// EncodeCtrlChars and DecodeCtrlChars escape line breaks and NULs as low control characters so a
// cell fits on one line; the helpers below convert between CR LF and the marker forms the formats
// use.
TEST(ExtUtilText, LineBreakConventions)
{
    // A bare LF is encoded as well: written raw it split the file's line.
    EXPECT_EQ(EncodeCtrlChars("a\nb"), QString("a") + QChar(8) + "b");
    EXPECT_EQ(DecodeCtrlChars(EncodeCtrlChars("a\nb"), true), "a\nb");
    EXPECT_EQ(EncodeCtrlChars("a\tb"), "a\tb") << "no line break: unchanged";
    const QString encoded = EncodeCtrlChars(QString("a\r\nb") + QChar(0));
    // CR becomes character 9, LF character 8 and the trailing NUL character 1, so the five input
    // characters encode to five.
    EXPECT_EQ(encoded, QString("a") + QChar(9) + QChar(8) + "b" + QChar(1));
    EXPECT_EQ(DecodeCtrlChars(encoded, true), QString("a\r\nb") + QChar(0));
    // With false the decoded text is cut down to "a", dropping the line break and everything after
    // it.
    EXPECT_EQ(DecodeCtrlChars(encoded, false), "a");
    EXPECT_EQ(DecodeCtrlChars("a\tb", true), "a\tb") << "no character 8: unchanged";

    QString src = "one\r\ntwo\r\nthree";
    // CutFirstLine returns the text before the first CR LF and removes that text and the break
    // from src.
    EXPECT_EQ(CutFirstLine(src, true), "one");
    EXPECT_EQ(src, "two\r\nthree");
    // With false the first line is returned and src is emptied, so "three" is dropped along with
    // it.
    EXPECT_EQ(CutFirstLine(src, false), "two");
    EXPECT_TRUE(src.isEmpty());

    // QuoteMultiLine adds double quotes and replaces CR LF with character 11, which LTToCRLF turns
    // back into CR LF.
    EXPECT_EQ(QuoteMultiLine("a\r\nb"), QString("\"a") + QChar(11) + "b\"");
    EXPECT_EQ(LTToCRLF(QString("a") + QChar(11) + "b"), "a\r\nb");
    EXPECT_EQ(CRToTilde("a\r\nb"), "a~b");
    EXPECT_EQ(TildeToCRLF("a~b"), "a\r\nb");
    EXPECT_EQ(TildeToCRLF("^"), "");
    // RemoveCR drops only the CR of a CR LF pair; a lone CR stays.
    EXPECT_EQ(RemoveCR("a\r\nb\rc"), "a\nb\rc");
    EXPECT_EQ(CRToBR("a\rb"), "a<br>b");
}

TEST(ExtUtilText, OemCodePage)
{
    // The euro sign has no code in the OEM page and comes out as "?".
    const QString text = QString::fromUtf8("Grüße 1€");
    const QByteArray oem = StringToOem(text);
    EXPECT_EQ(oem, QByteArray("Gr\x81\xe1"
                              "e 1?"))
        << "CP850 has no euro sign";
    EXPECT_EQ(OemToString(QByteArray("\x81\x84\x94")), QString::fromUtf8("üäö"));
    EXPECT_EQ(OemToString(QByteArray()), "");
}

// One row of the table: text is the input to NameCase and expected its result.
struct NameCaseCase {
    const char* name;
    QString text;
    QString expected;
};

class NameCasing : public ::testing::TestWithParam<NameCaseCase> {};

TEST_P(NameCasing, Capitalises) { EXPECT_EQ(NameCase(GetParam().text), GetParam().expected); }

// The rows cover capitals after an apostrophe and a hyphen, Mc at the start and inside a name,
// Roman numeral suffixes kept upper case, all-caps input, and the empty string.
const NameCaseCase kNames[] = {
    {"SeparatorsAndSuffix", "o'brien-smith jr.", "O'Brien-Smith Jr."},
    {"McAtStart", "mcdonald", "McDonald"},
    {"McInside", "ronald mcdonald", "Ronald McDonald"},
    {"RomanSuffix", "john smith iii", "John Smith III"},
    {"RomanTwo", "henry ii", "Henry II"},
    {"Shouting", "ANNA BERG", "Anna Berg"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, NameCasing, ::testing::ValuesIn(kNames), CaseName());

TEST(ExtUtilText, NumbersColoursAndReferences)
{
    EXPECT_TRUE(IsDigitChar(u'7'));
    EXPECT_FALSE(IsDigitChar(QChar(0x0663))) << "only 0-9, not other scripts' digits";
    EXPECT_TRUE(IsNumberChar(u',', u'.', u','));
    EXPECT_FALSE(IsNumberExportChar(u','));

    QPoint p;
    // ParseRCRef reads R, the row, C, the column, in either case, and stores QPoint(column, row):
    // "r12c3" gives x 3, y 12.
    ASSERT_TRUE(ParseRCRef("r12c3", p));
    EXPECT_EQ(p, QPoint(3, 12));
    EXPECT_FALSE(ParseRCRef("R1C", p));
    EXPECT_FALSE(ParseRCRef("RxC2", p));
    EXPECT_FALSE(ParseRCRef("R12 C3", p)) << "a blank after the digits";
    // After "$" the column reads as hexadecimal, so "1F" is 31.
    ASSERT_TRUE(ParseRCRef("R 12C$1F", p)) << "blanks before, hexadecimal after \"$\"";
    EXPECT_EQ(p, QPoint(31, 12));

    EXPECT_EQ(ColorToHexText(rgbColor(0x12, 0xAB, 0xFF)), "12ABFF");
    // Lightening keeps a channel at 255 instead of wrapping into a dark colour.
    EXPECT_EQ(LightenColor(rgbColor(200, 100, 0), 50), rgbColor(255, 150, 0));
    // The results fit scaling each channel by (100 + amount) percent with clamping: at +50, 200
    // becomes 255 and 100 becomes 150 while 0 stays 0; at -200 every channel clamps to 0.
    EXPECT_EQ(LightenColor(rgbColor(200, 100, 10), -200), rgbColor(0, 0, 0));
}

TEST(ExtUtilText, ClipboardHtmlOffsetsPointAtTheFragment)
{
    const QString fragment = "<b>x&amp;y</b>";
    const QString s = WrapCFHtml(fragment);
    // Reads the eight characters after a header name as the decimal offset stored there.
    const auto field = [&](const QString& name) {
        const qsizetype at = s.indexOf(name) + name.size();
        return s.mid(at, 8).toInt();
    };
    EXPECT_EQ(field("StartHTML:"), s.indexOf("<!DOCTYPE"));
    EXPECT_EQ(field("StartFragment:"), s.indexOf(fragment));
    EXPECT_EQ(field("EndFragment:"), s.indexOf("<!--EndFragment"));
    EXPECT_EQ(field("EndHTML:"), s.size());
}

TEST(ExtUtilText, StringUtilities)
{
    // Positions are 1-based and 0 means not found: "b" is the second character of "abc".
    EXPECT_EQ(WidePos("b", "abc"), 2);
    EXPECT_EQ(PosInUpper("BC", "abc"), 2);
    int pos = -1;
    EXPECT_EQ(PosOut("z", "abc", pos), 0);
    // CharPosOut returns the position and also stores it in pos.
    EXPECT_EQ(CharPosOut(u'c', "abc", pos), 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(CharPosIn(u'x', "abc"), 0);

    QString src = "key=value=x";
    // The cut text and its delimiter leave src; when the delimiter is absent the result is empty
    // and src is unchanged.
    EXPECT_EQ(CutToDelimiter(src, "="), "key");
    EXPECT_EQ(src, "value=x");
    EXPECT_EQ(CutToDelimiter(src, ";"), "");
    EXPECT_EQ(src, "value=x");

    EXPECT_EQ(ConcatAllStrings({"a", "b", "c"}), "abc");
    EXPECT_EQ(DoubleQuoteChars("a\"b"), "a\"\"b");
    EXPECT_EQ(UndoubleChar(u'"', "a\"\"b\"\"\"c"), "a\"b\"\"c");
    // Doubled quotes are skipped: in a""b"c the first lone quote is at 5.
    EXPECT_EQ(FindSingleChar(u'"', "a\"\"b\"c"), 5);
    EXPECT_EQ(FindSingleChar(u'"', "a\"\""), 3) << "the text ends with it";
    EXPECT_EQ(FindSingleChar(u'"', "abc"), 0);
    // Only lone quotes count: the first and last here, not the pair.
    EXPECT_EQ(CountSingleChar(u'"', "\"a\"\"b\"c"), 2);
    EXPECT_EQ(CountChar(u'a', "banana"), 3);
    QString fill = "abc";
    FillChars(fill, u'*');
    EXPECT_EQ(fill, "***");
    EXPECT_TRUE(IsUrlText("see http://x"));
    EXPECT_FALSE(IsUrlText("MAILTO:x"));
}

}  // namespace
}  // namespace zfw
