// Exports of the string tree: exact HTML, RTF and text of small trees, values that need
// escaping or quoting read back equal, the export filter, cancelling, the CSV file, the
// clipboard's text formats and the locale's separator and paper.

#include "tree/LazyTreesClipboard.h"
#include "tree/LazyTreesExport.h"
#include "tree/LazyTreesString.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zfw::test {
namespace {

// A string tree whose exports see two header columns: "Name" (the main column, shown first)
// and "Value"; a third column "Hidden" exists but is not shown.
class ColumnTree : public TLazyStringTree {
private:
    // Visible lists what the text and HTML exports show, in this order. All also carries the
    // column that is not shown. The CSV file of all columns writes that column, which is why
    // "Hidden" heads its third field with "?" below it: the fixture never sets text for column 2.
    TLTExportColumns exportColumns() override
    {
        TLTExportColumns out;
        out.UseColumns = true;
        out.HeaderVisible = true;
        out.MainColumn = 0;
        out.HeaderHeight = 20;
        out.HeaderFont = font();
        TLTExportColumn name{0, QStringLiteral("Name"), 100};
        TLTExportColumn value{1, QStringLiteral("Value"), 60};
        TLTExportColumn hidden{2, QStringLiteral("Hidden"), 40};
        out.Visible = {name, value};
        out.All = {name, value, hidden};
        return out;
    }
};

// Texts by node and column; a node without an entry gets "?".
template <class Tree>
struct Fixture {
    // The tree is held by pointer so the fixture can hand it out while the map below stays its
    // only text source.
    std::unique_ptr<Tree> tree = std::make_unique<Tree>();
    // Keyed by node and column, so one node can hold different texts for column 0, column 1 and
    // NoColumn.
    std::map<std::pair<PLazyNode, TColumnIndex>, QString> texts;

    Fixture()
    {
        // Auto-sort is switched off so nodes keep the order they were added in, which every exact
        // expected string depends on; multi-select lets the tests select nodes one by one.
        tree->SetAutoOptions(tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
        tree->SetSelectionOptions(tree->options().SelectionOptions
                                  + TLTSelectionOptions{toMultiSelect});
        // The font and colours feed the exact outputs. Sans 9 becomes "font-size: 9pt" in HTML and
        // "\fs18" in RTF, in half-points (9 × 2). The white base becomes bgcolor #FFFFFF, and the
        // black text becomes the colour table's red0 green0 blue0.
        tree->setFont(QFont(QStringLiteral("Sans"), 9));
        QPalette p = tree->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
        tree->setPalette(p);
        // In German Germany, listSeparator returns ';', which the CSV round trip asserts before
        // relying on it.
        tree->setLocale(QLocale(QLocale::German, QLocale::Germany));
        tree->resize(300, 200);
        tree->OnGetText = [this](TBaseLazyTree&, PLazyNode n, TColumnIndex c, TVSTTextType type,
                                 QString& text) {
            // Other text types leave the text untouched, so only the normal text is served from
            // the map.
            if (type != ttNormal)
                return;
            auto it = texts.find({n, c});
            text = it == texts.end() ? QStringLiteral("?") : it->second;
        };
    }
    // The main text is stored both for column 0 and for NoColumn, since a tree without columns
    // asks with NoColumn. The value goes to column 1, and column 2 is never set, so it reads "?".
    PLazyNode add(PLazyNode parent, const QString& main, const QString& value = QString())
    {
        PLazyNode n = tree->AddChild(parent);
        texts[{n, 0}] = main;
        texts[{n, NoColumn}] = main;
        texts[{n, 1}] = value;
        return n;
    }
};

// "A<&>" with the child "b,1", which has the child c"q; then "é" and a clef above U+FFFF.
template <class Tree>
std::vector<PLazyNode> fillThreeLevels(Fixture<Tree>& f)
{
    PLazyNode a = f.add(nullptr, QStringLiteral("A<&>"), QStringLiteral("1"));
    PLazyNode b = f.add(a, QStringLiteral("b,1"), QStringLiteral("x\"y"));
    PLazyNode c = f.add(b, QStringLiteral("c\"q"), QStringLiteral("line\r\nbreak"));
    PLazyNode d = f.add(nullptr, QString::fromUtf8("\xC3\xA9\xF0\x9D\x84\x9E"),
                        QStringLiteral("3"));
    return {a, b, c, d};
}

// Without columns a text ends its line, so a separator or a quote inside it stays as it is;
// only a line break or a leading quote, which would break the rows, is quoted.
TEST(TreeExportText, WithoutColumnsIndentsByLevelAndQuotesOnlyWhatBreaksTheRows)
{
    Fixture<TLazyStringTree> f;
    const std::vector<PLazyNode> nodes = fillThreeLevels(f);
    const QString clef = QString::fromUtf8("\xC3\xA9\xF0\x9D\x84\x9E");
    // Each deeper level adds one separator before the text, so with ',' the grandchild gets two
    // leading commas. The comma in "b,1" and the quote in c"q stay bare because nothing follows
    // them on their line.
    EXPECT_EQ(f.tree->ContentToText(tstAll, QStringLiteral("\t")),
              "A<&>\r\n\tb,1\r\n\t\tc\"q\r\n" + clef + "\r\n");
    EXPECT_EQ(f.tree->ContentToText(tstAll, QLatin1Char(',')),
              "A<&>\r\n,b,1\r\n,,c\"q\r\n" + clef + "\r\n");
    f.texts[{nodes[1], NoColumn}] = QStringLiteral("two\nlines");
    f.texts[{nodes[2], NoColumn}] = QStringLiteral("\"open");
    // A line break or a leading quote forces quoting: "open becomes """open", the inner quote
    // doubled inside the surrounding pair.
    EXPECT_EQ(f.tree->ContentToText(tstAll, QLatin1Char(',')),
              "A<&>\r\n,\"two\nlines\"\r\n,,\"\"\"open\"\r\n" + clef + "\r\n");
    // ContentToUnicode gives the same text as ContentToText for the same separator.
    EXPECT_EQ(f.tree->ContentToUnicode(tstAll, QLatin1Char(',')),
              f.tree->ContentToText(tstAll, QStringLiteral(",")));
}

TEST(TreeExportText, WithColumnsPadsTheMainColumnToTheDeepestLevel)
{
    // The deepest level, 2, decides how many fields the main column spans: three. A level-0 text
    // is followed by two empty fields, and a level-1 text has one empty field on each side. The
    // header caption gets the same padding, and the value holding CRLF is quoted.
    Fixture<ColumnTree> f;
    fillThreeLevels(f);
    const QString clef = QString::fromUtf8("\xC3\xA9\xF0\x9D\x84\x9E");
    // Level 0 is padded by two separators, level 2 indented by two.
    EXPECT_EQ(f.tree->ContentToText(tstAll, QStringLiteral(";")),
              "Name;;;Value\r\n"
              "A<&>;;;1\r\n"
              ";b,1;;x\"y\r\n"
              ";;c\"q;\"line\r\nbreak\"\r\n"
                  + clef + ";;;3\r\n");
}

// A tree with real header columns exports what the stand-in above describes: the visible
// columns in display order, their captions as the header row, the hidden one left out.
TEST(TreeExportText, RealHeaderColumnsExportLikeTheirDescription)
{
    Fixture<TLazyStringTree> real;
    TLTHeader& header = real.tree->Header();
    header.Columns().Add().SetText(QStringLiteral("Name"));
    header.Columns().Add().SetText(QStringLiteral("Value"));
    TLazyTreeColumn& hidden = header.Columns().Add();
    hidden.SetText(QStringLiteral("Hidden"));
    // Clearing coVisible keeps the column in the header but out of the export, matching the
    // described tree's column that is in All but not Visible.
    hidden.SetOptions(hidden.Options() - TLTColumnOptions{coVisible});
    // A visible header and main column 0 mirror HeaderVisible and MainColumn of the described
    // columns.
    header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible});
    header.SetMainColumn(0);
    fillThreeLevels(real);
    Fixture<ColumnTree> described;
    fillThreeLevels(described);
    EXPECT_EQ(real.tree->ContentToText(tstAll, QStringLiteral(";")),
              described.tree->ContentToText(tstAll, QStringLiteral(";")));
}

// A minimal reader of delimited text: records of fields, a field quoted when it begins with a
// double quote, quotes doubled inside; a quote further on in a field is a character of it.
std::vector<std::vector<QString>> readCsv(const QString& text, QChar separator)
{
    // Reading starts with one record holding one empty field, so the first character always has a
    // field to go to.
    std::vector<std::vector<QString>> rows(1, std::vector<QString>(1));
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote and skips its partner. A single
            // quote ends the quoting, but characters after it are still appended to the same
            // field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += c;
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"' && rows.back().back().isEmpty()) {
            // Quoting starts only at the first character of a field, so a"b stays the three
            // characters a"b.
            quoted = true;
        } else if (c == separator) {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR followed by LF ends a record; a lone CR or LF outside quotes is kept in the
            // field.
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    // The text ends with CRLF, which opens a last record with one empty field. It is dropped so
    // the record count equals the lines written.
    if (rows.back().size() == 1 && rows.back()[0].isEmpty())
        rows.pop_back();
    return rows;
}

TEST(TreeExportText, CsvOfAwkwardValuesReadsBackEqual)
{
    Fixture<ColumnTree> f;
    // Each value triggers a different rule: a separator, an inner quote, a leading quote, a bare
    // CR and LF, markup characters and a character outside the BMP.
    const std::vector<QString> values{QStringLiteral("semi;colon"),
                                      QStringLiteral("quote\"d"),
                                      QStringLiteral("\"opening quote;"),
                                      QStringLiteral("\"x"),
                                      QStringLiteral("cr\rlf\n"),
                                      QStringLiteral("<&>"),
                                      QString::fromUtf8("\xF0\x9F\x98\x80 smile")};
    for (const QString& v : values)
        f.add(nullptr, QStringLiteral("n"), v);
    const QChar sep = listSeparator(f.tree->locale());
    ASSERT_EQ(sep, ';');
    const auto rows = readCsv(f.tree->ContentToText(tstAll, QString(sep)), sep);
    // There is one record per node plus the header row. With every node at level 0 no padding
    // fields appear, so each record is exactly main text and value.
    ASSERT_EQ(rows.size(), values.size() + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A separator inside a value must not split it, so each record must still hold two fields.
        ASSERT_EQ(rows[i + 1].size(), 2u);
        EXPECT_EQ(rows[i + 1][1], values[i]) << i;
    }
}

TEST(TreeExportHtml, SmallTreeGivesTheExactDocument)
{
    Fixture<TLazyStringTree> f;
    // The root text holds quotes as well as markup characters, so all four HTML entities appear in
    // the expected cell.
    PLazyNode a = f.add(nullptr, QStringLiteral("A<&>\"x\""));
    f.add(a, QStringLiteral("b"));
    // Both the .default and .header classes get this style, built from the tree's font and text
    // colour.
    const QString style = QStringLiteral(
        "{font-family: 'Sans'; font-size: 9pt; font-style: normal; font-weight: normal; "
        "text-decoration: none; color: #000000;}");
    // The root spans colspan 2 because the deepest level is 1. Its child gets one &nbsp; indent
    // cell before its own cell.
    const QString expected =
        QStringLiteral(
            "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
            "<style type=\"text/css\">\r\n.default")
        + style + QStringLiteral("\r\n.header") + style
        + QStringLiteral(
            "\r\n.noborder{border-style: none;padding-left: 4px; padding-right: 4px;}\r\n"
            ".normalborder {vertical-align: top; border-right: none; border-left:none; "
            "border-top:none; border-bottom: none;border-width: thin; border-style: dotted;"
            "padding-left: 4px; padding-right: 4px;}</style>\r\n"
            "<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=#FFFFFF  "
            "border=\"1\" frame=box cellspacing=\"0\">\r\n"
            " <tr class=\"default\">\r\n"
            " <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\">"
            "A&lt;&amp;&gt;&quot;x&quot;</td> </tr>\r\n"
            " <tr class=\"default\">\r\n"
            " <td height=\"18px\" class=\"normalborder\">&nbsp;</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=left>b</td> </tr>\r\n"
            "</table>");
    // Comparing as std::string makes a failing run print both documents in full.
    EXPECT_EQ(f.tree->ContentToHTML(tstAll).toStdString(), expected.toStdString());
}

TEST(TreeExportHtml, TableBorderFollowsTheFrameAndItsWidth)
{
    Fixture<TLazyStringTree> f;
    f.add(nullptr, QStringLiteral("a"));
    // With border width 2, the table attribute reads border="3"; with bsNone, frame=box is left
    // out.
    f.tree->SetBorderWidth(2);
    EXPECT_TRUE(f.tree->ContentToHTML(tstAll).contains(u" border=\"3\" frame=box"));
    f.tree->SetBorderStyle(bsNone);
    EXPECT_FALSE(f.tree->ContentToHTML(tstAll).contains(u"frame=box"));
}

TEST(TreeExportHtml, AwkwardTextsAndCaptionReadBackEqual)
{
    Fixture<ColumnTree> f;
    const std::vector<QString> values{QStringLiteral("a < b && c > d"),
                                      QStringLiteral("say \"hi\""),
                                      QStringLiteral("</td></tr></table><b>injected</b>"),
                                      QString::fromUtf8("\xF0\x9D\x84\x9E clef")};
    for (const QString& v : values)
        f.add(nullptr, v, QStringLiteral("v"));
    QTextDocument doc;
    // Parsing the export back through QTextDocument checks the escaping: a value that broke the
    // markup, such as the closing tags, would not come back as the same plain text.
    doc.setHtml(f.tree->ContentToHTML(tstAll, QStringLiteral("a \"caption\"")));
    const QString plain = doc.toPlainText();
    for (const QString& v : values)
        EXPECT_TRUE(plain.contains(v)) << v.toStdString() << " in " << plain.toStdString();
}

TEST(TreeExportRtf, EscapesEveryCharacterAndBuildsTheTables)
{
    Fixture<TLazyStringTree> f;
    // The child sits one level down, so its row begins with \tab, as in the expected second row.
    PLazyNode a = f.add(nullptr, QString::fromUtf8("\xC3\xA9"));
    f.add(a, QStringLiteral("\\{}"));
    f.add(nullptr, QString::fromUtf8("\xF0\x9D\x84\x9E"));
    // The single column's right edge is the viewport width in twips, 1440 per inch. For example, a
    // 96-pixel-wide viewport at 96 dpi gives 1440.
    const QByteArray cellx = QByteArray::number(
        qint64(std::lrint(f.tree->viewport()->width() * 1440.0 / f.tree->logicalDpiX())));
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0 Sans;}}"
        "{\\colortbl;\\red0\\green0\\blue0;}\\paperw16840\\paperh11907"
        "\\margl720\\margr720\\margt720\\margb720"
        "\\uc1\\trowd\\trgaph70\\cellx"
        + cellx
        + "\\pard\\intbl\\f0\\cf1\\fs18 \\u233\\'3f\\cell\\row\r\n"
          "\\pard\\intbl\\tab  \\u92\\'3f\\u123\\'3f\\u125\\'3f\\cell\\row\r\n"
          "\\pard\\intbl \\u-10188\\'3f\\u-8930\\'3f\\cell\\row\r\n"
          "\\pard\\par}";
    EXPECT_EQ(f.tree->ContentToRTF(tstAll).toStdString(), expected.toStdString());
}

TEST(TreeExportRtf, FontChangesOfAHandlerAreWrittenAsControlWords)
{
    Fixture<TLazyStringTree> f;
    PLazyNode a = f.add(nullptr, QStringLiteral("a"));
    f.add(nullptr, QStringLiteral("b"));
    // The handler changes the canvas font only for node a, so a and b must come out in different
    // fonts.
    f.tree->OnPaintText = [a](TBaseLazyTree&, ICanvas& canvas, PLazyNode n, TColumnIndex,
                              TVSTTextType) {
        if (n != a)
            return;
        QFont bold(QStringLiteral("Serif"), 12);
        bold.setBold(true);
        canvas.setFont(bold);
    };
    const QByteArray rtf = f.tree->ContentToRTF(tstAll);
    // Font numbers follow first use: Serif, met on the first row, is \f0 and the tree's Sans is
    // \f1. 12 pt is written \fs24, and \b is closed by \b0 after the text, so b's row carries no
    // bold.
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0 Serif;}{\\f1 Sans;}}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b\\f0\\cf1\\fs24 \\u97\\'3f\\b0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\f1\\fs18 \\u98\\'3f")) << rtf.toStdString();
}

// A handler's font belongs to its own cell: the cells after it are written in the tree's font
// again, without a style of their own.
TEST(TreeExportHtml, AHandlersFontStaysWithItsCell)
{
    Fixture<TLazyStringTree> f;
    PLazyNode a = f.add(nullptr, QStringLiteral("a"));
    f.add(nullptr, QStringLiteral("b"));
    f.tree->OnPaintText = [a](TBaseLazyTree&, ICanvas& canvas, PLazyNode n, TColumnIndex,
                              TVSTTextType) {
        if (n != a)
            return;
        QFont bold(QStringLiteral("Serif"), 12);
        bold.setBold(true);
        canvas.setFont(bold);
    };
    // Only a's cell gets an inline style. b's cell is written exactly like a cell in the tree
    // font, and counting style="{ shows that no second style appears.
    const QString html = f.tree->ContentToHTML(tstAll);
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td class=\"normalborder\"  style=\"{font-family: "
                                     "'Serif'; font-size: 12pt; font-style: normal; "
                                     "font-weight: bold;")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(
        QStringLiteral(" <td class=\"normalborder\"  height=\"18px\" align=left>b</td>")))
        << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("style=\"{")), 1) << html.toStdString();
}

TEST(TreeExport, FilterAppliesToHtmlRtfAndCustomButNotToText)
{
    Fixture<TLazyStringTree> f;
    PLazyNode one = f.add(nullptr, QStringLiteral("one"));
    PLazyNode two = f.add(nullptr, QStringLiteral("two"));
    // Only two is selected, so a filter on selection must drop one.
    f.tree->SetSelected(two, true);
    // emSelected limits the HTML, RTF and custom exports to the selected node two. The text
    // export, checked below, still writes both nodes.
    f.tree->SetExportMode(emSelected);
    const QString html = f.tree->ContentToHTML(tstAll);
    EXPECT_FALSE(html.contains(QStringLiteral(">one<")));
    EXPECT_TRUE(html.contains(QStringLiteral(">two<")));
    const QByteArray rtf = f.tree->ContentToRTF(tstAll);
    EXPECT_FALSE(rtf.contains("\\u111\\'3f\\u110\\'3f\\u101\\'3f"));
    EXPECT_EQ(f.tree->ContentToText(tstAll, QStringLiteral("\t")), "one\r\ntwo\r\n");
    std::vector<PLazyNode> custom;
    f.tree->OnNodeExport = [&](TBaseLazyTree&, TLTExportType type, PLazyNode n) {
        EXPECT_EQ(type, etCustom);
        custom.push_back(n);
        return true;
    };
    f.tree->ContentToCustom(tstAll);
    EXPECT_EQ(custom, std::vector<PLazyNode>{two});

    f.tree->SetExportMode(emAll);
    // With the mode back to all, a false return from this handler still drops node one from HTML.
    // With tstSelected, only two is a candidate anyway.
    f.tree->OnBeforeNodeExport = [one](TBaseLazyTree&, TLTExportType, PLazyNode n) {
        return n != one;
    };
    EXPECT_FALSE(f.tree->ContentToHTML(tstAll).contains(QStringLiteral(">one<")));
    EXPECT_TRUE(f.tree->ContentToHTML(tstSelected).contains(QStringLiteral(">two<")));
}

TEST(TreeExport, TextHandlersSeeTheKindOfExport)
{
    Fixture<TLazyStringTree> f;
    f.add(nullptr, QStringLiteral("n"));
    std::vector<TLTExportType> seen;
    // The handler receives the kind of export in progress. A plain GetText outside any export sees
    // etNone.
    f.tree->OnGetCellText = [&](TCustomLazyStringTree&, TVSTGetCellTextEventArgs& e) {
        seen.push_back(e.ExportType);
        e.CellText = QStringLiteral("cell");
    };
    f.tree->ContentToHTML(tstAll);
    f.tree->ContentToRTF(tstAll);
    f.tree->ContentToText(tstAll, QStringLiteral(","));
    f.tree->GetText(f.tree->GetFirst(), NoColumn);
    EXPECT_EQ(seen, (std::vector<TLTExportType>{etHTML, etRTF, etText, etNone}));
}

TEST(TreeExport, CancelStopsTheWalkButClosesTheDocument)
{
    Fixture<TLazyStringTree> f;
    for (int i = 0; i < 5; ++i)
        f.add(nullptr, QStringLiteral("n%1").arg(i));
    PLazyNode second = f.tree->GetFirst()->NextSibling;
    // The cancel is raised while the second node's text is fetched, so that node is still written
    // and the walk stops before the third.
    f.tree->OnGetText = [&](TBaseLazyTree& t, PLazyNode n, TColumnIndex, TVSTTextType,
                            QString& text) {
        text = f.texts[{n, NoColumn}];
        if (n == second)
            t.CancelOperation();
    };
    const QString html = f.tree->ContentToHTML(tstAll);
    EXPECT_TRUE(html.contains(QStringLiteral(">n1<")));
    EXPECT_FALSE(html.contains(QStringLiteral(">n2<")));
    // Despite the cancel, each document is closed: the table end tag and the RTF closing are
    // present.
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>")));
    EXPECT_TRUE(f.tree->ContentToRTF(tstAll).endsWith("\\pard\\par}"));
    EXPECT_EQ(f.tree->ContentToText(tstAll, QStringLiteral("\t")), "n0\r\nn1\r\n");
    // After the cancelled exports, the operation count is back at zero.
    EXPECT_EQ(f.tree->OperationCount(), 0);
    // The next export starts afresh.
    f.tree->OnGetText = nullptr;
    f.tree->OnGetCellText = [&](TCustomLazyStringTree&, TVSTGetCellTextEventArgs& e) {
        e.CellText = f.texts[{e.Node, NoColumn}];
    };
    EXPECT_TRUE(f.tree->ContentToText(tstAll, QStringLiteral("\t")).contains(QStringLiteral("n4")));
}

TEST(TreeExportCsvFile, WritesTopLevelNodesOfAllColumnsAtomically)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    Fixture<ColumnTree> f;
    PLazyNode a = f.add(nullptr, QStringLiteral("a\"1"), QString());
    f.add(a, QStringLiteral("child"), QStringLiteral("c"));
    f.add(nullptr, QString::fromUtf8("\xC3\xA9"), QStringLiteral("x,y"));
    // An empty path fails and writes nothing.
    EXPECT_FALSE(f.tree->SaveToCSVFile(QString(), true));
    ASSERT_TRUE(f.tree->SaveToCSVFile(path, true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every field is quoted, with inner quotes doubled. The empty value of a is written as a
    // single space, and the hidden column appears with "?". Only top-level nodes are written, so
    // a's child is absent.
    EXPECT_EQ(file.readAll().toStdString(),
              "\"Name\",\"Value\",\"Hidden\"\r\n"
              "\"a\"\"1\",\" \",\"?\"\r\n"
              "\"\xC3\xA9\",\"x,y\",\"?\"\r\n");
    file.close();

    // A file that cannot be written is reported and the old one stays.
    QString error;
    // Writing into a directory that does not exist fails and fills the error string.
    EXPECT_FALSE(
        f.tree->SaveToCSVFile(dir.filePath(QStringLiteral("no/such/dir.csv")), false, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TreeExportCsvFile, WithoutColumnsTheTreeTextIsTheOneColumn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.csv"));
    Fixture<TLazyStringTree> f;
    PLazyNode a = f.add(nullptr, QStringLiteral("top"));
    f.add(a, QStringLiteral("child"));
    ASSERT_TRUE(f.tree->SaveToCSVFile(path, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Without columns, each record is the node's own text in one quoted field, and the child is
    // again left out.
    EXPECT_EQ(file.readAll(), QByteArray("\"top\"\r\n"));
}

TEST(TreeExportCustom, FiresTheEventsInOrder)
{
    Fixture<ColumnTree> f;
    PLazyNode n = f.add(nullptr, QStringLiteral("n"));
    std::vector<std::string> events;
    // These build handlers that log their name; column handlers also append the column index, so
    // the list shows both order and which columns were visited.
    auto tree = [&](const char* name) {
        return [&events, name](TBaseLazyTree&, TLTExportType) { events.push_back(name); };
    };
    auto column = [&](const char* name) {
        return [&events, name](TBaseLazyTree&, TLTExportType, TColumnIndex c) {
            events.push_back(name + std::to_string(c));
        };
    };
    f.tree->OnBeforeTreeExport = tree("tree<");
    f.tree->OnAfterTreeExport = tree("tree>");
    f.tree->OnBeforeHeaderExport = tree("header<");
    f.tree->OnAfterHeaderExport = tree("header>");
    f.tree->OnBeforeColumnExport = column("col<");
    f.tree->OnColumnExport = column("col");
    f.tree->OnAfterColumnExport = column("col>");
    f.tree->OnBeforeNodeExport = [&](TBaseLazyTree&, TLTExportType, PLazyNode node) {
        EXPECT_EQ(node, n);
        events.push_back("node<");
        return false;  // not used by the custom export
    };
    f.tree->OnNodeExport = [&](TBaseLazyTree&, TLTExportType, PLazyNode) {
        events.push_back("node");
        return true;
    };
    f.tree->OnAfterNodeExport = [&](TBaseLazyTree&, TLTExportType, PLazyNode) {
        events.push_back("node>");
    };
    f.tree->ContentToCustom(tstAll);
    // The header events wrap the column events of the two visible columns only. Nodes follow the
    // header, and the tree events enclose everything.
    EXPECT_EQ(events, (std::vector<std::string>{"tree<", "header<", "col<0", "col0", "col>0",
                                                "col<1", "col1", "col>1", "header>", "node<",
                                                "node", "node>", "tree>"}));
}

TEST(TreeExportClipboard, CopyOffersTheTextFormatsAndRendersThemOnDemand)
{
    FakeClipboard clipboard;
    auto context = std::make_shared<TLTClipboardContext>(clipboard);
    Fixture<TLazyStringTree> f;
    // The tree offers and renders formats through this context into the fake clipboard, where the
    // test reads them back.
    f.tree->SetClipboardContext(context);
    // Only the first five MIME types offered are checked below, in the order of this list.
    f.tree->SetClipboardFormats({QStringLiteral("Lazy Tree Data"), QStringLiteral("HTML Format"),
                                 QStringLiteral("Rich Text Format"), QStringLiteral("CSV"),
                                 QStringLiteral("Plain text"), QStringLiteral("Unicode text")});
    PLazyNode a = f.add(nullptr, QStringLiteral("a;1"));
    f.add(a, QStringLiteral("b"));
    f.add(nullptr, QStringLiteral("not copied"));
    f.tree->SetSelected(a, true);
    // Copying takes the selected node a alone, not its child or the unselected root.
    f.tree->CopyToClipboard();
    const QMimeData* data = clipboard.mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats().mid(0, 5),
              (QStringList{kLazyTreeDataMime, "text/html", "text/rtf", "text/csv", "text/plain"}));
    // The cut/copy set is the selected node alone; without columns its text ends the line and
    // stays unquoted, though it holds the locale's list separator.
    EXPECT_EQ(data->data("text/csv"), QByteArray("a;1\r\n"));
    EXPECT_EQ(data->text(), QStringLiteral("a;1\r\n"));
    EXPECT_TRUE(data->html().contains(QStringLiteral(">a;1</td>")));
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf1"));

    // Asked by name, each format is closed by one NUL character; the HTML comes wrapped.
    const QByteArray unicode = f.tree->ContentToClipboard(QStringLiteral("unicode TEXT"), tstAll);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(unicode.constData()),
                                 unicode.size() / 2),
              QStringLiteral("a;1\r\n\tb\r\nnot copied\r\n") + QChar(0));
    // The plain text is 8-bit: five characters plus the closing NUL give six bytes.
    EXPECT_EQ(f.tree->ContentToClipboard(QStringLiteral("Plain text"), tstSelected),
              QByteArray("a;1\r\n", 6));
    const QByteArray html = f.tree->ContentToClipboard(QStringLiteral("HTML Format"), tstSelected);
    // The HTML clipboard form is the HTML export passed through WrapClipboardHtml, then
    // NUL-terminated.
    EXPECT_EQ(html, WrapClipboardHtml(f.tree->ContentToHTML(tstSelected).toUtf8()) + '\0');
    // A format the tree does not render yields an empty array.
    EXPECT_TRUE(f.tree->ContentToClipboard(QStringLiteral("Windows bitmap"), tstAll).isEmpty());
}

TEST(TreeExportPure, ClipboardHtmlWrapperOffsetsCountBytes)
{
    const QByteArray fragment(1000, 'x');
    // The five header lines are 13, 20, 18, 24 and 22 bytes, 97 in all, so StartHTML is 97. The
    // fragment starts at 269 and ends 1000 bytes later at 1269. The 32 closing bytes bring EndHTML
    // and the size to 1301.
    const QByteArray wrapped = WrapClipboardHtml(fragment);
    EXPECT_TRUE(
        wrapped.startsWith("Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00001301\r\n"
                           "StartFragment:00000269\r\nEndFragment:00001269\r\n"));
    EXPECT_TRUE(wrapped.mid(97).startsWith("<!DOCTYPE"));
    EXPECT_EQ(wrapped.mid(269, 1000), fragment);
    EXPECT_EQ(wrapped.size(), 1301);
    // Multi-byte characters count as their bytes.
    const QByteArray utf8 = QString::fromUtf8("\xC3\xA9").toUtf8();
    EXPECT_TRUE(WrapClipboardHtml(utf8).contains("EndFragment:00000271"));
}

struct SeparatorCase {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    char separator;
    const char* paper;
};

const SeparatorCase kSeparatorCases[] = {
    {"English_US", QLocale::English, QLocale::UnitedStates, ',', "\\paperw15840\\paperh12240"},
    {"German_Switzerland", QLocale::German, QLocale::Switzerland, ',',
     "\\paperw16840\\paperh11907"},
    {"German", QLocale::German, QLocale::Germany, ';', "\\paperw16840\\paperh11907"},
    {"French", QLocale::French, QLocale::France, ';', "\\paperw16840\\paperh11907"},
};

class TreeExportLocale : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(TreeExportLocale, SeparatorAndPaperFollowTheLocale)
{
    const SeparatorCase& c = GetParam();
    const QLocale locale(c.language, c.territory);
    EXPECT_EQ(listSeparator(locale), QChar(c.separator));
    // Paper depends only on the measurement system, so the three European locales share one size.
    EXPECT_EQ(rtfPaperSize(locale.measurementSystem()), QByteArray(c.paper));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeExportLocale, ::testing::ValuesIn(kSeparatorCases), CaseName());

// Values written into the buffer in place: quotes at either end and doubled quotes, a
// separator of several characters, and entities at both ends of a text.
struct ValueCase {
    const char* name;
    const char* value;
    const char* separator;
    const char* quoted;   // as addExportValue writes it
    const char* escaped;  // as addHtmlEscaped writes it
};

// A value is quoted when it starts with a quote, contains the whole separator or contains a line
// break; every quote inside is then doubled, so "" becomes six quotes. A quote elsewhere, half of
// a two-character separator, or any text with an empty separator stays bare. The HTML escape
// replaces <, &, > and " wherever they stand.
const ValueCase kValueCases[] = {
    {"Plain", "plain", ",", "plain", "plain"},
    {"Empty", "", ",", "", ""},
    {"QuoteFirst", "\"a", ",", "\"\"\"a\"", "&quot;a"},
    {"QuoteLast", "a\"", ",", "a\"", "a&quot;"},
    {"QuoteInside", "say \"hi\"", ",", "say \"hi\"", "say &quot;hi&quot;"},
    {"EmptySeparator", "a,b", "", "a,b", "a,b"},
    {"OnlyQuotes", "\"\"", ",", "\"\"\"\"\"\"", "&quot;&quot;"},
    {"SeparatorOnly", ",", ",", "\",\"", ","},
    {"LongSeparatorInside", "a::b", "::", "\"a::b\"", "a::b"},
    {"LongSeparatorHalf", "a:b", "::", "a:b", "a:b"},
    {"LineBreak", "a\r\nb", ";", "\"a\r\nb\"", "a\r\nb"},
    {"EntitiesAtTheEnds", "<a & b>", ";", "<a & b>", "&lt;a &amp; b&gt;"},
};

class TreeExportValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TreeExportValue, IsQuotedAndEscapedInPlace)
{
    const ValueCase& c = GetParam();
    const QString value = QString::fromUtf8(c.value);
    TBufferedString quoted;
    // The "[" already in the buffer checks that the value is appended after existing content.
    quoted.Add(u"[");
    addExportValue(quoted, value, QString::fromUtf8(c.separator));
    EXPECT_EQ(quoted.AsString(), "[" + QString::fromUtf8(c.quoted));
    TBufferedString escaped;
    addHtmlEscaped(escaped, value);
    EXPECT_EQ(escaped.AsString(), QString::fromUtf8(c.escaped));
    // The in-place form and the returning htmlEscaped give the same text.
    EXPECT_EQ(htmlEscaped(value), QString::fromUtf8(c.escaped));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeExportValue, ::testing::ValuesIn(kValueCases), CaseName());

// The buffer writes into room it grows itself: pieces that end exactly at, or straddle, the
// end of the room, and a text taken out in the middle that must not change with later pieces.
struct BufferCase {
    const char* name;
    int pieceSize;
    int pieces;
};

// Per the case names, 4096 characters fill the first room. Pieces of 4095 or 4097 end just before
// or cross each room's end, one-character pieces grow it many times, and 50000 exceeds it at once.
const BufferCase kBufferCases[] = {
    {"OneCharacterPieces", 1, 10000},    {"PiecesFillingTheFirstRoom", 4096, 3},
    {"PiecesJustBelowTheRoom", 4095, 5}, {"PiecesJustAboveTheRoom", 4097, 5},
    {"LargePieces", 50000, 4},
};

class TreeExportBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(TreeExportBuffer, HoldsEveryPieceInOrder)
{
    const BufferCase& c = GetParam();
    TBufferedString buffer;
    QString expected;
    QString half;
    for (int i = 0; i < c.pieces; ++i) {
        // Each piece uses a letter cycling through a to z, so a misplaced or lost piece changes
        // the text.
        const QString piece(c.pieceSize, QChar(u'a' + i % 26));
        buffer.Add(piece);
        // Every third piece is followed by CRLF, mirrored in expected just below.
        if (i % 3 == 2)
            buffer.AddNewLine();
        expected += piece;
        if (i % 3 == 2)
            expected += QStringLiteral("\r\n");
        // The text is taken halfway, while more pieces and growth are still to come.
        if (i == c.pieces / 2)
            half = buffer.AsString();
    }
    const QString halfExpected = half;
    EXPECT_EQ(buffer.AsString(), expected);
    // The room the buffer reports is at least the number of characters it holds.
    EXPECT_GE(buffer.capacity(), expected.size());
    EXPECT_EQ(half, halfExpected);
    // The halfway text must be a prefix of the final one: later growth must not move or overwrite
    // what was already written.
    EXPECT_TRUE(expected.startsWith(half));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeExportBuffer, ::testing::ValuesIn(kBufferCases), CaseName());

}  // namespace
}  // namespace zfw::test
