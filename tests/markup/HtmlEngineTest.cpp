// The mini-HTML engine laid out over a canvas with fixed metrics: layouts as data, hit tests
// as tables, and the loose rules stored texts rely on.

#include "markup/HtmlEngine.h"

#include "HtmlTestCanvas.h"
#include "support/CaseName.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <utility>

namespace zfw {
namespace {

using test::CaseName;
using test::FakeHtmlPictures;
using test::RecordingHtmlCanvas;

struct Laid {
    bool hit = false;
    THtmlDrawResult r;
    QStringList ops;
};

Laid lay(const QString& text, TRect rect = TRect{0, 0, 200, 200},
         THtmlDrawParams p = THtmlDrawParams{})
{
    RecordingHtmlCanvas canvas;
    Laid out;
    out.hit = DrawHtmlText(canvas, text, rect, p, out.r);
    out.ops = canvas.ops;
    return out;
}

struct LayoutCase {
    const char* name;
    QString text;
    int right;
    QStringList ops;
    int maxLineWidth;
    int totalHeight;
};

class HtmlLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HtmlLayout, DrawsRunsWhereTheyBelong)
{
    const LayoutCase& c = GetParam();
    FakeHtmlPictures pictures;
    THtmlDrawParams p;
    p.Pictures = &pictures;
    const Laid out = lay(c.text, TRect{0, 0, c.right, 200}, p);
    QStringList ops = out.ops;
    ops += pictures.drawn;
    EXPECT_EQ(ops, c.ops);
    EXPECT_EQ(out.r.MaxLineWidth, c.maxLineWidth);
    EXPECT_EQ(out.r.TotalHeight, c.totalHeight);
}

const LayoutCase kLayouts[] = {
    // Runs break after their space; the trailing space of a line does not count.
    {"WrappedRuns",
     "aaa bbb ccc ddd",
     60,
     {"text 1,16 'aaa ' ", "text 29,16 'bbb ' ", "text 1,32 'ccc ' ", "text 29,32 'ddd' "},
     49,
     32},
    // "<UL>" ends its line; a second "<LI>" starts a new one; bullets alternate by level.
    {"List",
     "<UL><LI>one<LI>two</UL>",
     200,
     {"text 1,32 '\u00B7' ", "text 13,32 'one' ", "text 1,48 '\u00B7' ", "text 13,48 'two' "},
     33,
     48},
    // An anchor is underlined in the anchor colour; the picture follows on the same line.
    {"AnchorAndImage",
     "<A href=\"x\">go</A> <IMG src=\"SMILE\">",
     200,
     {"text 1,16 'go' u", "text 15,16 ' ' ", "SMILE 22,0,38,16"},
     37,
     16},
    // A check box control takes 16 x 16 and draws its glyph checked for "TRUE".
    {"CheckControl",
     "<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\" WIDTH=\"20\">ok",
     200,
     {"glyph 0 3,1,16,16 1", "text 17,16 'ok' "},
     30,
     16},
    // A bold word closed and followed directly by letters is not broken between the two
    // parts: both go to the next line together.
    {"NoBreakInsideAWord",
     "aaaaaa <B>bb</B>cc",
     60,
     {"text 1,16 'aaaaaa ' ", "text 1,32 'bb' b", "text 17,32 'cc' "},
     42,
     32},
    // A word after a tag breaks at the blank before the tag, as a plain word does; a line
    // with no text yet keeps its first word beside a bullet.
    {"BreakBeforeATaggedWord",
     "aaaa <A href=\"h\">bbbb</A> cc<UL><LI>dddddd",
     50,
     {"text 1,16 'aaaa ' ", "text 1,32 'bbbb' u", "text 29,32 ' ' ", "text 1,48 'cc' ",
      "text 1,64 '\u00B7' ", "text 13,64 'dddddd' "},
     54,
     64},
    // "<P ALIGN>" centres its line and the following ones; "</P>" ends the line only.
    {"CentredParagraph",
     "<P align=\"center\">ab</P>cd",
     101,
     {"text 44,16 'ab' ", "text 44,32 'cd' "},
     14,
     32},
    // "&amp;" reaches the canvas as "&&" (prefix processing shows one "&"); "&lt;" as "<".
    {"Entities", "a&amp;b x&lt;y", 200, {"text 1,16 'a&&b ' ", "text 29,16 'x<y' "}, 49, 16},
    // Text between "<Z>" and "</Z>" takes no width and is not drawn.
    {"Hidden", "a<Z>bbbb</Z>c", 200, {"text 1,16 'a' ", "text 8,16 'c' "}, 14, 16},
};

INSTANTIATE_TEST_SUITE_P(Golden, HtmlLayout, ::testing::ValuesIn(kLayouts), CaseName());

struct HitCase {
    const char* name;
    int x, y;
    bool hit;
    QString anchor;
    QString control;
};

class HtmlHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HtmlHitTest, NamesWhatIsUnderThePoint)
{
    const HitCase& c = GetParam();
    THtmlDrawParams p;
    p.HitTestOnly = true;
    p.MouseX = c.x;
    p.MouseY = c.y;
    const Laid out =
        lay("ab <A href=\"http://h\" title=\"T\">link</A> "
            "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"v\" WIDTH=\"30\">",
            TRect{0, 0, 200, 200}, p);
    EXPECT_EQ(out.hit, c.hit);
    if (c.hit) {
        EXPECT_EQ(out.r.AnchorValue, c.anchor);
    }
    EXPECT_EQ(out.r.ControlID, c.control);
    EXPECT_TRUE(out.ops.isEmpty()) << "hit-testing draws nothing";
}

// "ab " is 21 pixels, "link" runs from 22 to 50, the edit box from 57 to 87, 26 high.
const HitCase kHits[] = {
    {"Anchor", 30, 20, true, "http://h", ""}, {"AboveTheAnchorBand", 30, 5, false, "", ""},
    {"Control", 60, 10, true, "ctrl", "e1"},  {"PlainText", 10, 20, false, "", ""},
    {"BelowTheLine", 30, 60, false, "", ""},  {"RightOfEverything", 150, 20, false, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Points, HtmlHitTest, ::testing::ValuesIn(kHits), CaseName());

TEST(HtmlHitTest, AnchorFieldsAndRectangle)
{
    THtmlDrawParams p;
    p.HitTestOnly = true;
    p.MouseX = 30;
    p.MouseY = 10;
    const Laid out = lay("ab <A href=\"http://h\" title=\"Tip\">link</A> x", TRect{0, 0, 200, 200},
                         p);
    EXPECT_EQ(out.r.AnchorTitle, "Tip");
    EXPECT_EQ(out.r.AnchorUnderMouse, 1);
    EXPECT_EQ(out.r.AnchorRect, (TRect{22, 0, 50, 16}));
    EXPECT_EQ(out.r.AnchorCount, 1);
}

TEST(HtmlHitTest, PictureInsideAnAnchorAndControlFoundById)
{
    FakeHtmlPictures pictures;
    THtmlDrawParams p;
    p.Pictures = &pictures;
    p.HitTestOnly = true;
    p.MouseX = 8;
    p.MouseY = 8;
    Laid out = lay("<A href=\"pic\"><IMG src=\"SMILE\"></A>", TRect{0, 0, 200, 200}, p);
    EXPECT_TRUE(out.hit);
    EXPECT_EQ(out.r.AnchorValue, "pic");
    EXPECT_EQ(out.r.HotImage, 0);

    // With HitTestOnly the control named by ControlID is found whatever the point.
    p.MouseX = p.MouseY = -100;
    RecordingHtmlCanvas canvas;
    THtmlDrawResult r;
    r.ControlID = "k3";
    EXPECT_TRUE(DrawHtmlText(canvas,
                             "<CONTROL TYPE=\"EDIT\" ID=\"k1\" WIDTH=\"20\">"
                             "<CONTROL TYPE=\"COMBO\" ID=\"k2\" WIDTH=\"30\">"
                             "<CONTROL TYPE=\"BUTTON\" ID=\"k3\" VALUE=\"Go\" WIDTH=\"40\">",
                             TRect{0, 0, 300, 100}, p, r));
    EXPECT_EQ(r.ControlRect, (TRect{51, 0, 91, 25}));
    EXPECT_EQ(r.ControlType, "BUTTON");
    EXPECT_EQ(r.ControlValue, "Go");
}

// An anchor broken over two lines: its rectangle is the part on the line under the point, its
// focus frame one segment per line.
TEST(HtmlHitTest, AnchorOverTwoLines)
{
    const QString text = "aaa <A href=\"h\">bbb ccc</A> d";
    THtmlDrawParams p;
    p.MouseX = 10;
    p.MouseY = 20;
    p.FocusAnchorIndex = 0;
    const Laid out = lay(text, TRect{0, 0, 60, 200}, p);
    EXPECT_TRUE(out.hit);
    EXPECT_EQ(out.r.AnchorValue, "h");
    EXPECT_EQ(out.r.AnchorUnderMouse, 1);
    EXPECT_EQ(out.r.AnchorRect, (TRect{1, 16, 22, 32}));
    EXPECT_EQ(out.ops.filter("focus"), (QStringList{"focus 28,0,58,16", "focus 1,16,23,32"}));
}

// The pointer over a linked picture shows its ALT picture in the same call, which also names
// the picture as the hot one; elsewhere the SRC picture shows.
TEST(HtmlHitTest, AltPictureShowsUnderThePoint)
{
    const QString text = "ab <A href=\"z\"><IMG src=\"SMILE\" alt=\"WIDE\"></A>";
    const auto shown = [&](int x, int y) {
        FakeHtmlPictures pictures;
        THtmlDrawParams p;
        p.Pictures = &pictures;
        p.MouseX = x;
        p.MouseY = y;
        const Laid out = lay(text, TRect{0, 0, 200, 200}, p);
        return std::pair(pictures.drawn, out.r.HotImage);
    };
    EXPECT_EQ(shown(30, 8), std::pair(QStringList{"WIDE 22,0,62,20"}, 0));
    EXPECT_EQ(shown(10, 8), std::pair(QStringList{"SMILE 22,0,38,16"}, -1));
}

// A focus frame around an anchor over three lines: one segment per line, each on its own line.
// The anchor's first word goes to the next line, so the line of its tag has no segment.
TEST(HtmlEngine, FocusFrameOfAnAnchorOverThreeLines)
{
    THtmlDrawParams p;
    p.FocusAnchorIndex = 0;
    const Laid out = lay("a <A href=\"h\">bbbb cccc dddd</A> e", TRect{0, 0, 45, 200}, p);
    EXPECT_EQ(out.ops.filter("focus"),
              (QStringList{"focus 1,16,37,32", "focus 1,32,37,48", "focus 1,48,30,64"}));
}

// Controls of different heights on one line: the line is as tall as the tallest, so none is
// drawn above the line's top.
TEST(HtmlEngine, ALineOfControlsIsAsTallAsTheTallest)
{
    const Laid out = lay(
        "<CONTROL type=\"EDIT\" width=\"30\" value=\"ab\">"
        "<CONTROL type=\"CHECK\" width=\"1\" value=\"true\">");
    EXPECT_EQ(out.r.TotalHeight, 26);
    EXPECT_EQ(out.ops.filter(QRegularExpression("^(frame|glyph)")),
              (QStringList{"frame 1,4,31,28", "glyph 0 33,11,46,26 1"}));
}

TEST(HtmlEngine, EmptyAndBrokenTexts)
{
    const Laid empty = lay("");
    EXPECT_FALSE(empty.hit);
    EXPECT_EQ(empty.r.TotalHeight, 16);
    EXPECT_EQ(empty.r.MaxLineWidth, 0);

    // A "<" without ">" drops the rest; so does a "<" among the last two characters.
    EXPECT_EQ(lay("a<bcd").r.PlainText, "a");
    EXPECT_EQ(lay("text<").r.PlainText, "text");
    // "<#" tags show as their text without brackets; unknown tags vanish.
    EXPECT_EQ(lay("<#tag> <TABLE>x").r.PlainText, "#tag x");
}

TEST(HtmlEngine, PlainTextHoldsEachLineOnceWhenDrawing)
{
    // Drawing runs two passes per line; the text used to be collected in both.
    const Laid drawn = lay("one<BR>two");
    EXPECT_EQ(drawn.r.PlainText, "one\rtwo");
    // A run that moves to the next line is counted there only.
    EXPECT_EQ(lay("aaa bbb ccc ddd", TRect{0, 0, 60, 200}).r.PlainText, "aaa bbb ccc ddd");
    THtmlDrawParams p;
    p.MeasureOnly = true;
    EXPECT_EQ(lay("one<BR>two", TRect{0, 0, 200, 200}, p).r.PlainText, "one\rtwo");
}

TEST(HtmlEngine, FontSizesAndListEdges)
{
    THtmlDrawParams p;
    p.MeasureOnly = true;
    EXPECT_EQ(lay("<FONT SIZE=\"3\">x</FONT>", {0, 0, 200, 200}, p).r.TotalHeight, 24);
    EXPECT_EQ(lay("<FONT SIZE=\"30\">x</FONT>", {0, 0, 200, 200}, p).r.TotalHeight, 60);
    // A size in single quotes reads as empty and changes nothing.
    EXPECT_EQ(lay("<FONT SIZE='30'>x</FONT>", {0, 0, 200, 200}, p).r.TotalHeight, 16);
    // Absurd sizes and a thousand nested fonts stay bounded.
    QString deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<FONT SIZE=\"2000000000\" COLOR=\"#FFFFFF\">x";
    const Laid bounded = lay(deep, {0, 0, 200, 200}, p);
    EXPECT_EQ(bounded.r.PlainText.size(), 1000);
    EXPECT_EQ(bounded.r.TotalHeight, 1000) << "one line: no break inside a word; size capped";

    // "</UL>" at list level 0 turns underline off; "</SUB>" ends a superscript.
    RecordingHtmlCanvas canvas;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "<U>a</UL>b", {0, 0, 200, 200}, THtmlDrawParams{}, r);
    EXPECT_EQ(canvas.ops, (QStringList{"text 1,16 'a' u", "text 8,16 'b' "}));
}

// An empty value keeps what an earlier tag set; a stray "</H1>" keeps the text colour.
TEST(HtmlEngine, EmptyValuesAndStrayClosingTagsKeepTheFormatting)
{
    EXPECT_EQ(lay("<P indent=\"10\">a<BR>b<P indent=\"\">c").ops,
              (QStringList{"text 11,16 'a' ", "text 11,32 'b' ", "text 18,32 'c' "}));
    EXPECT_EQ(lay("<P indent=\"-50\">a").ops, QStringList{"text 1,16 'a' "})
        << "never left of the rectangle";

    class AngleCanvas : public RecordingHtmlCanvas {
    public:
        void drawText(const TRect&, const QString& s, TColor, TColor, bool) override
        {
            angles << QStringLiteral("%1 %2").arg(s).arg(font().Angle);
        }
        QStringList angles;
    } turned;
    THtmlDrawResult r;
    DrawHtmlText(turned, "<R a=\"30\">x<R a=\"\">y</R>z", {0, 0, 200, 200}, THtmlDrawParams{}, r);
    EXPECT_EQ(turned.angles, (QStringList{"x 30", "y 30", "z 0"}));

    RecordingHtmlCanvas canvas;
    DrawHtmlText(canvas, "<H1>Head</H1>rest <HI>hi</HI>", {0, 0, 200, 200}, THtmlDrawParams{}, r);
    ASSERT_EQ(canvas.colors.size(), 3);
    EXPECT_EQ(canvas.colors[1], clWindowText) << "after the heading";
    EXPECT_EQ(canvas.colors[2], clHighlightText);
}

// Drawing stops at the first line that would not fit above the rectangle's bottom; measuring
// lays every line out and hit-tests nothing.
TEST(HtmlEngine, LinesBelowTheRectangleAreOnlyMeasured)
{
    const QString text = "a<BR>b<BR>c<BR><A href=\"h\">d</A>";
    const Laid drawn = lay(text, {0, 0, 200, 40});
    EXPECT_EQ(drawn.ops, (QStringList{"text 1,16 'a' ", "text 1,32 'b' "}));
    EXPECT_EQ(drawn.r.TotalHeight, 32);

    THtmlDrawParams p;
    p.MeasureOnly = true;
    p.MouseX = 3;
    p.MouseY = 56;
    const Laid measured = lay(text, {0, 0, 200, 40}, p);
    EXPECT_FALSE(measured.hit);
    EXPECT_TRUE(measured.ops.isEmpty());
    EXPECT_EQ(measured.r.TotalHeight, 64);
    EXPECT_TRUE(measured.r.AnchorValue.isEmpty());
}

TEST(HtmlEngine, WithoutWordWrapBreaksOnlyAtTags)
{
    THtmlDrawParams p;
    p.WordWrap = false;
    p.MeasureOnly = true;
    EXPECT_EQ(lay("a b c<BR>d e f", {0, 0, 200, 200}, p).r.TotalHeight, 32);
    EXPECT_EQ(lay("aaaa bbbb cccc dddd", {0, 0, 40, 200}, p).r.TotalHeight, 16);
}

// Without word wrap a run after a tag that overflows the line is the last run laid out:
// nothing after it is drawn, not even after a "<BR>". A first run of a line that overflows
// leaves the rest of the text as it is.
TEST(HtmlEngine, WithoutWordWrapAnOverflowingRunEndsTheText)
{
    THtmlDrawParams p;
    p.WordWrap = false;
    const Laid dropped = lay("aaaa <B>bbbb</B> cccc<BR>dd", {0, 0, 50, 200}, p);
    EXPECT_EQ(dropped.ops, (QStringList{"text 1,16 'aaaa ' ", "text 36,16 'bbbb' b"}));
    EXPECT_EQ(dropped.r.PlainText, "aaaa bbbb");
    EXPECT_EQ(lay("aa <B>bb</B> cc<BR>dd", {0, 0, 200, 200}, p).r.PlainText, "aa bb cc\rdd");
    EXPECT_EQ(lay("aaaa bbbbbbbb cccc<BR>dd", {0, 0, 50, 200}, p).r.PlainText,
              "aaaa bbbbbbbb cccc\rdd");
}

TEST(HtmlEngine, FocusedAnchorGetsAFocusFrame)
{
    THtmlDrawParams p;
    p.FocusAnchorIndex = 0;
    RecordingHtmlCanvas canvas;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "x<A href=\"a\">ab</A>", {0, 0, 200, 200}, p, r);
    EXPECT_EQ(r.FocusedAnchorValue, "a");
    EXPECT_TRUE(canvas.ops.contains("focus 7,0,23,16")) << canvas.ops.join(" | ").toStdString();
}

TEST(HtmlEngine, LocalPicturesFromCellDataAreNotOpened)
{
    for (const QString src : {"FILE:///etc/passwd", "RES://secret"}) {
        FakeHtmlPictures pictures;
        THtmlDrawParams p;
        p.Pictures = &pictures;
        p.AllowLocalPictures = false;
        const QString text = "<BODY background=\"" + src + "\"><IMG src=\"" + src + "\">x";
        const Laid out = lay(text, {0, 0, 200, 200}, p);
        EXPECT_TRUE(pictures.asked.isEmpty()) << src.toStdString();
        EXPECT_EQ(out.r.MaxLineWidth, 7);

        p.AllowLocalPictures = true;
        lay(text, {0, 0, 200, 200}, p);
        EXPECT_FALSE(pictures.asked.isEmpty()) << "texts the program writes may name them";
    }
}

TEST(HtmlEngine, ColourNamesAndHexForm)
{
    EXPECT_EQ(HtmlColorFromName("clRed"), clRed);
    EXPECT_EQ(HtmlColorFromName("clInfoBk"), clInfoBk);
    EXPECT_EQ(HtmlColorFromName("nonsense"), clBlack);
    EXPECT_EQ(HtmlHexToColor("#FF8000"), rgbColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(HtmlHexToColor("#1"), rgbColor(0x10, 0, 0)) << "short values read as zeros";

    RecordingHtmlCanvas canvas;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "<FONT BGCOLOR=\"clRed\">a</FONT><FONT COLOR=\"#0000FF\">b",
                 {0, 0, 200, 200}, THtmlDrawParams{}, r);
    ASSERT_EQ(canvas.colors.size(), 2);
    // BGCOLOR alone leaves the text colour: " COLOR" with its blank is not inside it.
    EXPECT_EQ(canvas.colors[0], clWindowText);
    EXPECT_EQ(canvas.backgrounds[0], clRed);
    EXPECT_EQ(canvas.colors[1], clBlue);
    EXPECT_EQ(canvas.backgrounds[1], clNone);
}

// Stored texts name colours; every name of the table keeps its value.
TEST(HtmlEngine, EveryColourNameHasItsValue)
{
    const std::pair<const char*, TColor> names[] = {
        {"clRed", 0x0000FF},
        {"clBlack", 0x000000},
        {"clBlue", 0xFF0000},
        {"clGreen", 0x008000},
        {"clAqua", 0xFFFF00},
        {"clYellow", 0x00FFFF},
        {"clFuchsia", 0xFF00FF},
        {"clWhite", 0xFFFFFF},
        {"clLime", 0x00FF00},
        {"clSilver", 0xC0C0C0},
        {"clGray", 0x808080},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clMaroon", 0x000080},
        {"clBackground", 0xFF000001},
        {"clActiveCaption", 0xFF000002},
        {"clInactiveCaption", 0xFF000003},
        {"clMenu", 0xFF000004},
        {"clWindow", 0xFF000005},
        {"clWindowFrame", 0xFF000006},
        {"clMenuText", 0xFF000007},
        {"clWindowText", 0xFF000008},
        {"clCaptionText", 0xFF000009},
        {"clActiveBorder", 0xFF00000A},
        {"clInactiveBorder", 0xFF00000B},
        {"clAppWorkSpace", 0xFF00000C},
        {"clHighlight", 0xFF00000D},
        {"clHighlightText", 0xFF00000E},
        {"clBtnFace", 0xFF00000F},
        {"clBtnShadow", 0xFF000010},
        {"clGrayText", 0xFF000011},
        {"clBtnText", 0xFF000012},
        {"clInactiveCaptionText", 0xFF000013},
        {"clBtnHighlight", 0xFF000014},
        {"cl3DDkShadow", 0xFF000015},
        {"cl3DLight", 0xFF000016},
        {"clInfoText", 0xFF000017},
        {"clInfoBk", 0xFF000018},
    };
    for (const auto& [name, color] : names) {
        EXPECT_EQ(HtmlColorFromName(name), color) << name;
        EXPECT_EQ(HtmlColorFromName(QString(name).toUpper()), color) << name;
    }
}

// A paragraph colour set after some text fills the whole line under that text, not over it;
// a body colour is the background the text is drawn on.
TEST(HtmlEngine, ParagraphAndBodyColoursLieUnderTheText)
{
    RecordingHtmlCanvas canvas;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "ab<P bgcolor=\"clRed\">cd<BR>ef</P>gh", {0, 0, 100, 200},
                 THtmlDrawParams{}, r);
    EXPECT_EQ(canvas.ops, (QStringList{"fill 0,0,100,16", "text 1,16 'ab' ", "fill 15,0,100,16",
                                       "text 15,16 'cd' ", "fill 0,16,100,32", "text 1,32 'ef' ",
                                       "text 1,48 'gh' "}));

    RecordingHtmlCanvas body;
    DrawHtmlText(body, "<BODY bgcolor=\"#00FF00\">a<FONT bgcolor=\"clBlue\">b</FONT>c",
                 {0, 0, 50, 40}, THtmlDrawParams{}, r);
    EXPECT_EQ(body.ops.first(), "fill 0,0,50,40");
    EXPECT_EQ(body.backgrounds, (QList<TColor>{clLime, clBlue, clLime}));
}

}  // namespace
}  // namespace zfw
