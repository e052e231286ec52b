// Operations on tagged texts: entity coding, stripping, highlighting and the control tags.

#include "markup/EsgHTMLE.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

struct EntityCase {
    const char* name;
    QString text;     // as the user wrote it
    QString encoded;  // HtmlEncodeEntities(text, true)
    QString decoded;  // HtmlDecodeEntities(text, true)
};

class HtmlEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(HtmlEntities, EncodeDecodeRoundTrip)
{
    const EntityCase& c = GetParam();
    EXPECT_EQ(HtmlEncodeEntities(c.text, true), c.encoded);
    EXPECT_EQ(HtmlDecodeEntities(c.text, true), c.decoded);
    EXPECT_EQ(HtmlDecodeEntities(HtmlEncodeEntities(c.text, true), true), c.text);
}

const EntityCase kEntities[] = {
    {"Ampersand", "a&b", "a&amp;b", "a&b"},
    {"StarAmpStaysAsWritten", "x*amp;", "x*amp;", "x*amp;"},
    {"EncodedQuoteDecodedOnce", "&amp;quot;", "&amp;amp;quot;", "&quot;"},
    {"EncodedLtDecodedOnce", "&amp;lt;", "&amp;amp;lt;", "&lt;"},
    {"AmpAmp", "&amp;amp;", "&amp;amp;amp;", "&amp;"},
    {"Brackets", "<b>\"q\"", "&lt;b&gt;&quot;q&quot;", "<b>\"q\""},
    {"TableLetters", "\u00D6l \u00F6l \u20AC", "&Ouml;l &ouml;l &euro;", "\u00D6l \u00F6l \u20AC"},
    {"UnknownEntityKept", "&foo; &", "&amp;foo; &amp;", "&foo; &"},
};

INSTANTIATE_TEST_SUITE_P(Table, HtmlEntities, ::testing::ValuesIn(kEntities), CaseName());

TEST(HtmlEntities, TableOnlyWhenAsked)
{
    EXPECT_EQ(HtmlDecodeEntities("&Ouml;&lt;", false), "&Ouml;<");
    EXPECT_EQ(HtmlEncodeEntities("\u00D6<", false), "\u00D6&lt;");
    EXPECT_EQ(HtmlDecodeEntities("&Ouml; before &ouml;", true), "\u00D6 before \u00F6");
}

TEST(HtmlTextOps, StripAndVisiblePositions)
{
    EXPECT_EQ(StripHtmlTags("a<b>c</b>d"), "acd");
    EXPECT_EQ(StripHtmlTags("a>b<c>d"), "a>b<c>d") << "the first > stands before the <";
    EXPECT_EQ(StripHtmlTags("a<b"), "a<b");
    EXPECT_EQ(HtmlToPlainText("a<BR>b"), "a\r\nb");
    EXPECT_EQ(HtmlToPlainText("a<hr>b<i>c</i>"), "a\r\nbc");
    EXPECT_EQ(HtmlToPlainText("a<b"), "a<b");
    EXPECT_EQ(HtmlToPlainText("&amp;<x"), "&amp;<x")
        << "entities stay, the rest after an open < too";
    EXPECT_EQ(SpacesToNbsp("a b"), "a&nbsp;b");

    EXPECT_EQ(HtmlVisiblePos("<b>abc</b>", 2), 5);
    EXPECT_EQ(HtmlVisiblePos("<b>abc</b>", 4), 11);
    EXPECT_EQ(HtmlVisiblePos("abc", 4), 4);
    EXPECT_EQ(HtmlVisiblePos("abc", 5), 0);

    int pos = -1;
    EXPECT_EQ(FindTextFrom("B", "abcabc", 2, false, pos), 5);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(FindTextFrom("B", "abcabc", 0, true), 0);
    // An empty search text is found nowhere, not at the offset.
    EXPECT_EQ(FindTextFrom("", "abc", 1, true, pos), 0);
    EXPECT_EQ(pos, 0);
}

TEST(HtmlTextOps, HighlightAndUnhighlight)
{
    EXPECT_EQ(HighlightInHtml("<b>abcab</b>", "ab", "hi", false), "<b><hi>ab</hi>c<hi>ab</hi></b>");
    // The search resumes one character past a match, so a match right behind it stays plain.
    EXPECT_EQ(HighlightInHtml("aa", "a", "e", true), "<e>a</e>a");
    EXPECT_EQ(HighlightInHtml("Abc", "a", "hi", true), "Abc");
    // Text outside tags holding "<" is escaped first, so a mark cannot split a tag.
    EXPECT_EQ(HighlightInHtml("x>y", "x", "hi", true), "<hi>x</hi>&gt;y");
    EXPECT_EQ(HighlightInHtml("abc", "", "hi", true), "abc");
    // A letter whose upper case is longer must not shift the marks.
    EXPECT_EQ(HighlightInHtml(u"\u00dfa"_qs, "A", "hi", false), u"\u00df<hi>a</hi>"_qs);
    EXPECT_EQ(FindTextFrom("A", u"\u00dfa"_qs, 0, false), 2);
    // A match running into the text after an unclosed "<" is left unmarked, never half-marked.
    EXPECT_EQ(HighlightInHtml("a<x><c", "a<c", "hi", true), "a<x><c");

    EXPECT_EQ(UnHighlightInHtml("<HI>x</hi>&gt;y", "hi"), "x>y");
    EXPECT_EQ(UnHighlightInHtml("<e>a</E>b</e>", "e"), "ab");
}

const QString kControls =
    "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"a&amp;b\" WIDTH=\"40\" MAXLEN=\"8\">"
    "<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\" WIDTH=\"20\">"
    "<CONTROL TYPE=\"COMBO\" ID=\"k1\" VALUE=\"\" WIDTH=\"60\" PROP=\"x\">"
    "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"20\">";

TEST(HtmlControlTags, ReadTheirAttributes)
{
    EXPECT_TRUE(HasControlTag("x<control "));
    EXPECT_FALSE(HasControlTag("x<contro"));
    EXPECT_TRUE(HasControlTag("x<Control>"));
    QString value;
    ASSERT_TRUE(GetControlValue(kControls, "e1", value));
    EXPECT_EQ(value, "a&b");
    EXPECT_FALSE(GetControlValue(kControls, "zz", value));
    EXPECT_EQ(GetControlMaxLen(kControls, "e1"), 8);
    EXPECT_EQ(GetControlMaxLen(kControls, "c1"), 0);
    EXPECT_EQ(GetControlProp(kControls, "k1"), "x");
    // MAXLEN is an integer text: hexadecimal after "$" or "0x", nothing after the digits.
    const QString limits =
        "<CONTROL ID=\"h\" MAXLEN=\"$10\"><CONTROL ID=\"x\" MAXLEN=\"0x20\">"
        "<CONTROL ID=\"s\" MAXLEN=\" 7\"><CONTROL ID=\"t\" MAXLEN=\"7 \">"
        "<CONTROL ID=\"n\" MAXLEN=\"many\">";
    EXPECT_EQ(GetControlMaxLen(limits, "h"), 16);
    EXPECT_EQ(GetControlMaxLen(limits, "x"), 32);
    EXPECT_EQ(GetControlMaxLen(limits, "s"), 7);
    EXPECT_EQ(GetControlMaxLen(limits, "t"), 0);
    EXPECT_EQ(GetControlMaxLen(limits, "n"), 0);

    EXPECT_EQ(GetNextEditControlID(kControls, ""), "e1");
    EXPECT_EQ(GetNextEditControlID(kControls, "e1"), "k1");
    EXPECT_EQ(GetNextEditControlID(kControls, "k1"), "");
    EXPECT_EQ(GetNextEditControlID("<CONTROL TYPE=\"button\" ID=\"b\"><CONTROL TYPE=\"edit\" "
                                   "ID=\"e\">",
                                   ""),
              "e")
        << "buttons take no text";

    const THtmlControlTag t = ParseControlTag(
        "CONTROL type=\"edit\" id=\"i\" width=\"5\" height=\"30\">");
    EXPECT_EQ(t.Type, "EDIT");
    EXPECT_EQ(t.ID, "i") << "ID is not read from inside WIDTH";
    EXPECT_EQ(t.Height, "30");
    EXPECT_FALSE(t.HasValue);
}

TEST(HtmlControlTags, ListedInTextOrderWithTheirValues)
{
    const QList<THtmlControlTag> tags =
        ControlTags(kControls + "<control type=\"edit\" id=\"n\" width=\"9\">"
                    "<CONTROL TYPE=\"EDIT\" ID=\"open\" VALUE=\"x\"");
    QStringList seen;
    for (const THtmlControlTag& t : tags)
        seen << t.Type + ":" + t.ID + (t.HasValue ? "=" + t.Value : QString());
    // The last tag has no ">": no tag, as for every other reader of the tags.
    EXPECT_EQ(seen, QStringList(
                        {"EDIT:e1=a&b", "CHECK:c1=TRUE", "COMBO:k1=", "RADIO:r1=TRUE", "EDIT:n"}));
}

TEST(HtmlControlTags, SetValueWritesTheCanonicalForm)
{
    QString text =
        "a<control type=\"edit\" id=\"e1\" width=\"40\" height=\"30\" prop=\"&lt;x&gt;\">b";
    ASSERT_TRUE(SetControlValue(text, "e1", "1<2"));
    EXPECT_EQ(text.toStdString(),
              "a<CONTROL ID=\"e1\" VALUE=\"1&lt;2\" WIDTH=\"40\" TYPE=\"EDIT\" "
              "PROP=\"&lt;x&gt;\">b");
    QString same = text;
    EXPECT_FALSE(SetControlValue(same, "nope", "x"));
    EXPECT_EQ(same, text);

    // The maximum length is written back, after the mask; the height is not.
    QString limited = "<control id=\"m\" type=\"mask\" maxlen=\"4\" prop=\"99\" height=\"9\">";
    ASSERT_TRUE(SetControlValue(limited, "m", "12"));
    EXPECT_EQ(limited.toStdString(),
              "<CONTROL ID=\"m\" VALUE=\"12\" WIDTH=\"\" TYPE=\"MASK\" PROP=\"99\" MAXLEN=\"4\">");

    // Value and mask carry the accented letters as named entities, and read back as letters.
    QString accented = "<CONTROL TYPE=\"MASK\" ID=\"a\" PROP=\"&ouml;9\">";
    ASSERT_TRUE(SetControlValue(accented, "a", u"\u00e9&"_qs));
    EXPECT_EQ(accented.toStdString(),
              "<CONTROL ID=\"a\" VALUE=\"&eacute;&amp;\" WIDTH=\"\" TYPE=\"MASK\" "
              "PROP=\"&ouml;9\">");
    QString read;
    ASSERT_TRUE(GetControlValue(accented, "a", read));
    EXPECT_EQ(read, u"\u00e9&"_qs);
    EXPECT_EQ(GetControlProp(accented, "a"), u"\u00f69"_qs);

    // A value typed with attribute names in it stays a value: the control keeps its type and
    // width, read back and written again.
    QString typed = "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"40\">";
    ASSERT_TRUE(SetControlValue(typed, "e", "TYPE=x WIDTH=9 ID=q"));
    ASSERT_TRUE(SetControlValue(typed, "e", "WIDTH=7 TYPE=y"));
    EXPECT_EQ(typed.toStdString(),
              "<CONTROL ID=\"e\" VALUE=\"WIDTH=7 TYPE=y\" WIDTH=\"40\" TYPE=\"EDIT\">");

    const QString cleared = ClearRadioGroup(kControls);
    QString v;
    GetControlValue(cleared, "r1", v);
    EXPECT_EQ(v, "FALSE");
    GetControlValue(cleared, "c1", v);
    EXPECT_EQ(v, "TRUE");
    EXPECT_EQ(ClearRadioGroup("<b>no radios</b>"), "<b>no radios</b>");
}

}  // namespace
}  // namespace zfw
