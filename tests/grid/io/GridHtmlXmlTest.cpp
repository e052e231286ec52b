#include "GridIOTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::IOGrid;
using Rows = std::vector<std::vector<QString>>;

// xmllint's verdict on the bytes with args (no network: the DTD comes from the local
// catalogue); nothing when xmllint is not installed.
std::optional<bool> xmllintAccepts(const QByteArray& bytes, const QStringList& args,
                                   QString* said = nullptr)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.xml"));
    if (!test::writeFile(path, bytes))
        return false;
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet")} + args << path);
    if (!p.waitForFinished(30000))
        return false;
    if (said)
        *said = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// 3 x 3 with a header row: a coloured cell, a merged pair, an empty cell, a two-line text.
struct HtmlFixture : ::testing::Test {
    HtmlFixture()
    {
        g.store.SetFixedRows(1);
        g.store.SetFixedCols(0);
        g.fill({{"A", "B", "C"}, {"x & y", "wide", ""}, {"1", "l1\r\nl2", "3"}});
        g.store.MergeCells(1, 1, 2, 1);
        g.store.GetCellProperties(0, 2)->BrushColor = 0x0000FF;
        g.store.GetCellProperties(2, 2)->Alignment = taRightJustify;
    }
    IOGrid g{3, 3};
};

TEST_F(HtmlFixture, GoldenHtmlAndXhtml)
{
    test::expectGolden("table.html", g.io.SaveToHTMLString("/tmp/").toUtf8());
    g.io.HTMLSettings.XHTML = true;
    g.io.HTMLSettings.ConvertSpecialChars = true;
    test::expectGolden("table.xhtml", g.io.SaveToHTMLString("/tmp/").toUtf8());
}

TEST_F(HtmlFixture, TableTagClassesSpansAndBlanks)
{
    const QString h = g.io.SaveToHTMLString("/tmp/");
    EXPECT_TRUE(
        h.contains("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">"));
    EXPECT_TRUE(h.contains(" COLSPAN=\"2\">wide</td>"));
    EXPECT_EQ(h.count("<TD"), 3 + 2 + 3);
    EXPECT_TRUE(h.contains("l1<br>\nl2"));
    EXPECT_TRUE(h.contains(">&nbsp;</td>") == false);  // the merged area covers the empty cell
    EXPECT_TRUE(h.contains("{background-color: #FF0000;vertical-align: top}"));
    EXPECT_EQ(h.count("{vertical-align: top}"), 1);
    g.io.HTMLSettings.SaveColor = false;
    const QString plain = g.io.SaveToHTMLString("/tmp/");
    EXPECT_FALSE(plain.contains("background-color"));
}

TEST_F(HtmlFixture, FileEncodingsDeclaredAsWritten)
{
    QTemporaryDir dir;
    g.store.SetCellEx(0, 1, QString::fromUtf8("ж€"));
    g.io.HTMLSettings.XHTML = true;
    int opened = 0;
    g.io.hooks().openFile = [&](const QString&) {
        ++opened;
        return false;  // no program to open it: the export still succeeds
    };
    ASSERT_TRUE(g.io.SaveToHTML(dir.filePath("a.html"), true, false).ok());
    const QByteArray ascii = test::readFile(dir.filePath("a.html"));
    EXPECT_TRUE(ascii.contains("&#1078;&#8364;"));
    EXPECT_TRUE(ascii.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    ASSERT_TRUE(g.io.SaveToHTML(dir.filePath("u.html"), false, true).ok());
    const QString u = decodeText(test::readFile(dir.filePath("u.html")), "WINDOWS-1252");
    EXPECT_TRUE(u.startsWith("<?xml version=\"1.0\" encoding=\"utf-16\"?>"));
    EXPECT_TRUE(u.contains(QString::fromUtf8("ж€")));
    EXPECT_EQ(opened, 1);
}

// Pictures a cell's content names go to "images/img<n>.jpg" under the page's folder, counted
// from 1 in each export, and are referenced by absolute file URLs (a folder with a blank
// included); an empty folder (the clipboard's copy) saves none.
TEST_F(HtmlFixture, PicturesSavedBesideThePageWithAbsoluteUrls)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("a b") + "/";
    int asked = 0;
    g.io.htmlCellContent = [&](int ACol, int ARow, const QString& text,
                               const GridExchange::HtmlPictureAdder& add) {
        ++asked;
        if (ACol != 0 || ARow == 0)
            return std::optional<QString>();
        return std::optional<QString>(text + add(QByteArray("jpeg of row ") + char('0' + ARow)));
    };
    GridIOResult error;
    const QString h = g.io.SaveToHTMLString(dir, "utf-8", &error);
    ASSERT_TRUE(error.ok()) << error.message.toStdString();
    const QString url1 = QUrl::fromLocalFile(dir + "images/img1.jpg").toString(QUrl::FullyEncoded);
    EXPECT_TRUE(url1.startsWith("file:///"));
    EXPECT_TRUE(url1.contains("a%20b/images/img1.jpg"));
    EXPECT_TRUE(h.contains(">x & y<img src= \"" + url1 + "\"></td>")) << h.toStdString();
    EXPECT_TRUE(h.contains(">1<img src= \"" + QString(url1).replace("img1", "img2") + "\"></td>"));
    EXPECT_EQ(test::readFile(dir + "images/img2.jpg"), "jpeg of row 2");
    EXPECT_EQ(asked, 8);
    // A second export counts from 1 again.
    g.io.SaveToHTMLString(dir, "utf-8", &error);
    EXPECT_FALSE(QFileInfo::exists(dir + "images/img3.jpg"));

    const QString clip = g.io.SaveToHTMLString(QString());
    EXPECT_FALSE(clip.contains("<img"));
}

// A picture folder that cannot be made fails the export with its name and writes no page.
TEST_F(HtmlFixture, PictureFolderThatCannotBeMadeFailsTheExport)
{
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath("images"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    g.io.htmlCellContent = [](int, int, const QString& text,
                              const GridExchange::HtmlPictureAdder& add) {
        return std::optional<QString>(text + add("jpeg"));
    };
    const GridIOResult r = g.io.SaveToHTML(tmp.filePath("page.html"), false, false);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.startsWith("Cannot create ")) << r.message.toStdString();
    EXPECT_TRUE(r.message.endsWith("/images"));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("page.html")));
}

TEST(Xml, AmpersandDollarFormRoundTrips)
{
    IOGrid g(2, 2);
    g.fill({{"a&b", "<x>"}, {"\"q\"", "é€"}});
    const QByteArray x = g.io.xmlBytes("list", "rec", {}, true);
    EXPECT_TRUE(x.contains("<FIELD0>a$amp;b</FIELD0>"));
    EXPECT_TRUE(x.contains("<FIELD1>&lt;x&gt;</FIELD1>"));
    // ISO-8859-1 declared: "é" as a byte of that page, "€" (not in it) as a reference.
    EXPECT_TRUE(x.contains("<FIELD1>\xE9&#8364;</FIELD1>"));
    IOGrid back(1, 1);
    ASSERT_TRUE(back.io.loadXMLBytes(x, false, false).ok());
    EXPECT_EQ(back.texts(), g.texts());
}

TEST(Xml, EmptyCellsLeftOutShiftFields)
{
    IOGrid g(3, 1);
    g.fill({{"a", "", "c"}});
    const QByteArray x = g.io.xmlBytes("l", "r", {"one", "two", "three"}, false);
    EXPECT_TRUE(x.contains("<r>\r\n<one>a</one>\r\n<three>c</three>\r\n</r>"));
    IOGrid back(1, 1);
    ASSERT_TRUE(back.io.loadXMLBytes(x, false, false).ok());
    EXPECT_EQ(back.texts(), (Rows{{"a", "c"}}));
    // Kept, an empty cell is two quotes, escaped as every quote is, and reads back empty.
    const QByteArray all = g.io.xmlBytes("l", "r", {}, true);
    EXPECT_TRUE(all.contains("<FIELD1>&quot;&quot;</FIELD1>")) << all.toStdString();
    IOGrid kept(1, 1);
    ASSERT_TRUE(kept.io.loadXMLBytes(all, false, false).ok());
    EXPECT_EQ(kept.texts(), (Rows{{"a", "", "c"}}));
}

TEST(Xml, FieldNamesIntoRowZero)
{
    IOGrid g(1, 1);
    g.store.SetRowCount(2);
    g.store.SetFixedRows(1);
    ASSERT_TRUE(
        g.io.loadXMLBytes("<l><r><n>1</n><v>2</v></r><r><n>3</n><v>4</v></r></l>", false, true)
            .ok());
    EXPECT_EQ(g.texts(), (Rows{{"n", "v"}, {"1", "2"}, {"3", "4"}}));
}

TEST(Xml, SingleFieldRecordsAndAttributes)
{
    IOGrid g(1, 1);
    ASSERT_TRUE(g.io.loadXMLBytes("<l><r><n>1</n></r><r><n>2</n></r></l>", false, false).ok());
    EXPECT_EQ(g.texts(), (Rows{{"1"}, {"2"}}));
    IOGrid a(1, 1);
    ASSERT_TRUE(
        a.io.loadXMLBytes("<l><r id=\"7\" k=\"x\"><n>1</n><m>2</m></r></l>", false, false).ok());
    // The attribute names go to the header cells of row 0, which the values then fill.
    EXPECT_EQ(a.store.GetCellEx(0, 0), "7");
    EXPECT_EQ(a.store.GetCellEx(2, 0), "1");
}

TEST(Xml, HostileDocumentsFailWithTheLine)
{
    const struct {
        const char* name;
        QByteArray in;
    } cases[] = {
        {"Broken", "<l>\n<r>\n</l>"},
        {"Doctype", "<!DOCTYPE l [<!ENTITY e \"x\">]>\n<l><r><f>&e;</f></r></l>"},
        {"External", "<!DOCTYPE l SYSTEM \"http://127.0.0.1/x.dtd\">\n<l/>"},
        {"Undeclared", "<l><r><f>&e;</f></r></l>"},
        {"Deep", QByteArray("<a>").repeated(5000)},
        {"Empty", ""},
        {"BadUtf8", "<l><r><f>\xC3</f></r></l>"},
    };
    for (const auto& c : cases) {
        IOGrid g(2, 2);
        g.fill({{"keep"}});
        const GridIOResult r = g.io.loadXMLBytes(c.in, false, false);
        EXPECT_TRUE(r.message.startsWith("XMLDOM Parsing error 1 on line "))
            << c.name << " " << r.message.toStdString();
        EXPECT_EQ(g.store.GetCellEx(0, 0), "keep") << c.name;
    }
    IOGrid g(1, 1);
    EXPECT_EQ(g.io.LoadFromXML("/nonexistent.xml", false, false).message, "XML file not found");
    EXPECT_EQ(g.io.SaveToXML("/nonexistent/dir/x.xml", "l", "r", {}, true).message,
              "Cannot Create file /nonexistent/dir/x.xml");
}

// XML needing more cells than the bound is refused before the grid grows: many records, or
// one record wider than the grid may be.
TEST(Xml, OverTheBoundIsRefusedBeforeTheGridGrows)
{
    QByteArray many = "<l>";
    for (int i = 0; i < 1000; ++i)
        many += "<r/>";
    many += "</l>";
    QByteArray wide = "<l><r>";
    for (int i = 0; i < 1000; ++i)
        wide += "<f>1</f>";
    wide += "</r></l>";
    // With levels as rows the records share a row: only the wide one is too large then.
    const std::pair<QByteArray, bool> cases[] = {{many, false}, {wide, false}, {wide, true}};
    for (const auto& [in, levels] : cases) {
        IOGrid g(2, 2);
        g.io.settings().MaxCells = 1500;
        g.fill({{"keep", "k"}, {"x", "y"}});
        const GridIOResult r = g.io.loadXMLBytes(in, levels, false);
        EXPECT_EQ(r.message, "XML data holds more than 1500 cells") << in.left(12).data();
        EXPECT_EQ(g.texts(), (std::vector<std::vector<QString>>{{"keep", "k"}, {"x", "y"}}))
            << in.left(12).data() << levels;
    }
}

// A list that fits the bound is read however it is laid out: the line breaks between the
// records our writer makes were counted as records, so a list of half the bound was refused.
TEST(Xml, ListOfRecordsOnTheirOwnLinesWithinTheBoundIsRead)
{
    IOGrid src(2, 400);
    for (int r = 0; r < 400; ++r) {
        src.store.SetCellEx(0, r, QString::number(r));
        src.store.SetCellEx(1, r, QStringLiteral("x"));
    }
    const QByteArray bytes = src.io.xmlBytes("l", "r", {}, true);
    ASSERT_GT(bytes.count('\n'), 400) << "the records are not laid out on lines of their own";
    IOGrid g(2, 2);
    g.io.settings().MaxCells = 1500;
    const GridIOResult r = g.io.loadXMLBytes(bytes, false, false);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.store.GetCellEx(0, g.store.RowCount() - 1), "399");
    EXPECT_EQ(g.store.GetCellEx(1, g.store.RowCount() - 1), "x");
    EXPECT_LE(qint64(g.store.TotalColCount()) * g.store.RowCount(), 1500);
}

// The XHTML page is a well-formed and valid XHTML 1.0 Strict document, whatever the cells
// hold: markup characters in header and body cells, a NUL, line breaks, a link, column widths
// and cells that do not wrap.
TEST_F(HtmlFixture, XhtmlPageIsWellFormedAndValidStrict)
{
    g.store.SetCellEx(0, 0, "Size <mm>");
    g.store.SetCellEx(1, 0, "R&D");
    g.store.SetCellEx(0, 1, QString("nul") + QChar(0) + QChar(0x0B) + "end");
    g.store.SetCellEx(0, 2, "http://127.0.0.1/a?b=1&c=<2>");
    g.store.GetCellProperties(2, 2)->WordWrap = false;
    g.store.GetCellProperties(2, 2)->FontName = "A&B <Sans>";
    g.io.HTMLSettings.XHTML = true;
    g.io.HTMLSettings.URLShow = true;
    g.io.HTMLSettings.NonBreakingText = true;
    g.io.HTMLSettings.Summary = "sizes & <notes>";
    g.io.HTMLSettings.ColWidths = {40, 60, 80};
    g.io.htmlCellContent = [](int ACol, int ARow, const QString& text,
                              const GridExchange::HtmlPictureAdder& add) {
        if (ACol != 1 || ARow != 2)
            return std::optional<QString>();
        return std::optional<QString>(text + add("jpeg"));
    };
    QTemporaryDir dir;
    const QByteArray page = g.io.SaveToHTMLString(dir.path() + "/").toUtf8();
    EXPECT_TRUE(page.contains("<td class=\"c0\" style=\"width: 40px\">Size &lt;mm&gt;</td>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains(">R&amp;D</td>"));
    EXPECT_TRUE(page.contains("l1<br />"));
    EXPECT_TRUE(page.contains("white-space: nowrap"));
    EXPECT_FALSE(page.contains("nowrap>"));
    EXPECT_FALSE(page.contains("&nbsp;"));
    EXPECT_TRUE(
        page.contains("nul\xEF\xBF\xBD\xEF\xBF\xBD"
                      "end"));
    const std::optional<bool> wellFormed = xmllintAccepts(page, {});
    if (!wellFormed)
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    QString said;
    EXPECT_TRUE(*xmllintAccepts(page, {}, &said)) << said.toStdString() << page.toStdString();
    // Validation needs the DTD from the local catalogue (Debian package w3c-sgml-lib).
    if (!*xmllintAccepts(test::readFile(test::goldenPath("table.xhtml")), {"--valid"}))
        GTEST_SKIP() << "no local XHTML DTD (Debian package w3c-sgml-lib)";
    EXPECT_TRUE(*xmllintAccepts(page, {"--valid"}, &said)) << said.toStdString();
}

// The HTML page escapes header cells as it does body cells; "Size <mm>" used to lose "<mm>".
TEST_F(HtmlFixture, HeaderCellsEscapedLikeBodyCells)
{
    g.store.SetCellEx(0, 0, "Size <mm>");
    g.store.SetCellEx(1, 0, "R&D");
    g.io.HTMLSettings.ConvertSpecialChars = true;
    const QString h = g.io.SaveToHTMLString("/tmp/");
    EXPECT_TRUE(h.contains("<TD class=\"c0\">Size &lt;mm&gt;</td>")) << h.toStdString();
    EXPECT_TRUE(h.contains("<TD class=\"c0\">R&amp;D</td>"));
    // Without the setting a cell's markup goes out as it is, header or body.
    g.io.HTMLSettings.ConvertSpecialChars = false;
    EXPECT_TRUE(g.io.SaveToHTMLString("/tmp/").contains("<TD class=\"c0\">Size <mm></td>"));
}

// Accented letters go out by name with ConvertSpecialChars; an XHTML page, read by XML readers
// that know no named entity, keeps the letters.
TEST_F(HtmlFixture, SpecialCharactersByName)
{
    g.store.SetCellEx(0, 1, QString::fromUtf8("café & crème"));
    g.io.HTMLSettings.ConvertSpecialChars = true;
    EXPECT_TRUE(g.io.SaveToHTMLString("/tmp/").contains("caf&eacute; &amp; cr&egrave;me"));
    g.io.HTMLSettings.XHTML = true;
    EXPECT_TRUE(g.io.SaveToHTMLString("/tmp/").contains(QString::fromUtf8("café &amp; crème")));
    g.io.HTMLSettings.XHTML = false;
    g.io.HTMLSettings.ConvertSpecialChars = false;
    EXPECT_TRUE(g.io.SaveToHTMLString("/tmp/").contains(QString::fromUtf8("café & crème")));
}

struct XmlTextCase {
    const char* name;
    QString text;
};

const XmlTextCase kXmlTexts[] = {
    {"Nul", QString("a") + QChar(0) + "b"},
    {"ControlCharacters", QString(QChar(1)) + QChar(0x0B) + QChar(0x1F) + QChar(0xFFFF)},
    {"CrLf", "a\r\nb"},
    {"LoneCr", "a\rb"},
    {"BareLf", "a\nb"},
    {"CrLfAlone", "\r\n"},
    {"EntityText", "&lt;b&gt;"},
    {"AmpersandForm", "$amp;"},
    {"ReferenceForm", "$#13; and $#x;"},
    {"Dollars", "$ 5 $$"},
    {"Blank", " "},
    // Blanks holding a line feed used to be taken for layout and came back empty.
    {"BlanksAndLineFeed", " \n\t "},
    {"LineFeedAlone", "\n"},
    // The two quotes an empty cell is written as.
    {"TwoQuotes", "\"\""},
    {"Tab", "\t"},
    {"LoneSurrogate", QString(QChar(0xD800)) + "x"},
    {"Emoji", QString::fromUtf8("\U0001F600 \u20AC")},
    {"Quotes", "\"'<>&"},
};

class XmlText : public ::testing::TestWithParam<XmlTextCase> {};

// Every text a cell can hold goes into a well-formed file and comes back as it was: control
// characters used to go in raw (the file could not be read), CR LF came back as LF, and
// "&lt;b&gt;" came back as "<b>".
TEST_P(XmlText, WrittenWellFormedAndReadBackEqual)
{
    IOGrid g(2, 1);
    g.fill({{GetParam().text, "next"}});
    const QByteArray x = g.io.xmlBytes("list", "rec", {}, true);
    IOGrid back(1, 1);
    const GridIOResult r = back.io.loadXMLBytes(x, false, false);
    ASSERT_TRUE(r.ok()) << r.message.toStdString() << "\n" << x.toStdString();
    EXPECT_EQ(back.texts(), g.texts()) << x.toStdString();
    if (const std::optional<bool> wellFormed = xmllintAccepts(x, {})) {
        EXPECT_TRUE(*wellFormed) << x.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlText, ::testing::ValuesIn(kXmlTexts), test::CaseName());

// Files written before read as they did, except that entity texts are decoded once: the
// parser decodes the entities, the reader only the "$amp;" form.
TEST(Xml, OlderFilesReadWithTheirTexts)
{
    IOGrid g(1, 1);
    ASSERT_TRUE(
        g.io.loadXMLBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                          "<l>\r\n<r>\r\n<FIELD0>a$amp;b &lt;x&gt; &quot;q&quot;</FIELD0>\r\n"
                          "<FIELD1>$amp;lt;b$amp;gt;</FIELD1>\r\n<FIELD2>&amp;lt;</FIELD2>\r\n"
                          "<FIELD3>\"\"</FIELD3>\r\n</r>\r\n<r>\r\n</r>\r\n</l>\r\n",
                          false, false)
            .ok());
    EXPECT_EQ(g.texts(), (Rows{{"a&b <x> \"q\"", "&lt;b&gt;", "&lt;", ""}, {"", "", "", ""}}));
}

// A start tag crowded with attributes is refused before the parser sees it (its duplicate
// check took minutes for 200,000 attributes), naming the line and the column; a record with
// as many attributes as a wide grid has columns still loads.
TEST(Xml, CrowdedStartTagRefusedEarlyWithLineAndColumn)
{
    QByteArray hostile = "<l>\n  <r";
    for (int i = 0; i < 200000; ++i)
        hostile += " a" + QByteArray::number(i) + "=\"1\"";
    hostile += "/>\n</l>";
    ASSERT_GT(hostile.size(), 2'000'000);
    IOGrid g(2, 2);
    g.fill({{"keep"}});
    const GridIOResult r = g.io.loadXMLBytes(hostile, false, false);
    EXPECT_EQ(r.message.toStdString(),
              "XMLDOM Parsing error 1 on line 2, column 3: a start tag "
              "holds more than 1024 attributes");
    EXPECT_EQ(g.store.GetCellEx(0, 0), "keep");

    QByteArray wide = "<l><r";
    for (int i = 0; i < 1024; ++i)
        wide += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
    wide += "/></l>";
    IOGrid w(1, 1);
    ASSERT_TRUE(w.io.loadXMLBytes(wide, false, false).ok());
    EXPECT_EQ(w.store.GetCellEx(1023, 0), "1023");
}

}  // namespace
}  // namespace zfw
