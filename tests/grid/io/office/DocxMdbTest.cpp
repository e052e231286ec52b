// Tables written into word-processor documents, opened again; database reads and the quoting
// of table names.

#include "OfficeTestSupport.h"

#include "grid/core/ExtGridUndoRedo.h"
#include "support/CaseName.h"
#include "support/GridStepCounter.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace zfw::test {
namespace {

// What a document holds, in body order: paragraphs as "p:<text>", each table as its rows of
// cell texts with the alignment ("|right" / "|center") of cells that have one.
struct DocContent {
    QStringList blocks;
    std::vector<std::vector<QString>> table;
};

DocContent readDocx(const QString& path, QString* error = nullptr)
{
    ZipReader zip;
    QString why;
    QByteArray xml;
    DocContent d;
    EXPECT_TRUE(zip.open(readFile(path), &why)) << why.toStdString();
    EXPECT_TRUE(zip.read("word/document.xml", xml, &why)) << why.toStdString();
    QXmlStreamReader x(xml);
    int tableDepth = 0;
    QString text;
    QString jc;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"tbl" && tableDepth++ == 0)
                d.blocks << "table";
            else if (x.name() == u"tr")
                d.table.emplace_back();
            else if (x.name() == u"tc" || (x.name() == u"p" && tableDepth == 0)) {
                text.clear();
                jc.clear();
            } else if (x.name() == u"jc")
                jc = x.attributes().value("w:val").toString();
            else if (x.name() == u"br")
                text += '\n';
        } else if (x.isCharacters()) {
            text += x.text();
        } else if (x.isEndElement()) {
            if (x.name() == u"tbl")
                --tableDepth;
            else if (x.name() == u"tc")
                d.table.back().push_back(jc.isEmpty() ? text : text + '|' + jc);
            else if (x.name() == u"p" && tableDepth == 0)
                d.blocks << "p:" + text;
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    if (error)
        *error = why;
    return d;
}

class DocxWrite : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(DocxWrite, NewDocumentHoldsEveryCellWithItsAlignmentThenTheWindowText)
{
    OfficeGrid g(3, 2);
    g.fill({{"Name", "Qty", "Mid"}, {"bolt", "12", "a\r\nb"}});
    g.io.hooks().cellAlignment = [](int ACol, int) {
        return ACol == 1 ? taRightJustify : ACol == 2 ? taCenter : taLeftJustify;
    };
    g.io.WindowText = "Stock";
    ASSERT_TRUE(g.io.SaveToDOC(path("t.docx"), true).ok());
    const DocContent d = readDocx(path("t.docx"));
    EXPECT_EQ(d.blocks, QStringList({"table", "p:Stock"}));
    const std::vector<std::vector<QString>> expected = {{"Name", "Qty|right", "Mid|center"},
                                                        {"bolt", "12|right", "a\nb|center"}};
    EXPECT_EQ(d.table, expected);
}

TEST_F(DocxWrite, HiddenColumnsAreLeftOut)
{
    OfficeGrid g(3, 1);
    g.fill({{"a", "hidden", "c"}});
    g.ops.hideCols(1, 1);
    ASSERT_TRUE(g.io.SaveToDOC(path("h.docx")).ok());
    EXPECT_EQ(readDocx(path("h.docx")).table, std::vector<std::vector<QString>>({{"a", "c"}}));
}

// A document of two paragraphs, the first holding bookmark "here", and a part of its own that
// must come through unchanged.
QByteArray handMadeDocument()
{
    QMap<QString, QByteArray> p;
    p["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types/>";
    p["word/document.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:bookmarkStart w:id=\"0\" w:name=\"here\"/><w:r><w:t>Before</w:t></w:r>"
        "<w:bookmarkEnd w:id=\"0\"/></w:p><w:p><w:r><w:t>After \xC3\xA9</w:t></w:r></w:p>"
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
    p["word/styles.xml"] = "<styles>kept \x01 byte for byte</styles>";
    return zipOf(p);
}

struct AppendCase {
    const char* name;
    const char* bookmark;
    QStringList blocks;
};

const AppendCase kAppend[] = {
    {"afterBookmarkParagraph", "here", {"p:Before", "table", "p:After \u00e9"}},
    {"unknownBookmarkAtTheEnd", "nowhere", {"p:Before", "p:After \u00e9", "table", "p:"}},
    {"noBookmarkAtTheEnd", "", {"p:Before", "p:After \u00e9", "table", "p:"}},
};

class DocxAppend : public DocxWrite, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(DocxAppend, TablePlacedAndOtherPartsKept)
{
    const QString file = path("doc.docx");
    ASSERT_TRUE(writeFile(file, handMadeDocument()));
    OfficeGrid g(2, 1);
    g.fill({{"x", "y"}});
    ASSERT_TRUE(g.io.AppendToDoc(file, QString::fromLatin1(GetParam().bookmark)).ok());
    const DocContent d = readDocx(file);
    EXPECT_EQ(d.blocks, GetParam().blocks);
    EXPECT_EQ(d.table, std::vector<std::vector<QString>>({{"x", "y"}}));
    ZipReader zip;
    QString why;
    QByteArray styles;
    ASSERT_TRUE(zip.open(readFile(file), &why));
    ASSERT_TRUE(zip.read("word/styles.xml", styles, &why));
    EXPECT_EQ(styles, QByteArray("<styles>kept \x01 byte for byte</styles>"));
}

INSTANTIATE_TEST_SUITE_P(Documents, DocxAppend, ::testing::ValuesIn(kAppend), CaseName());

struct DocRefusedCase {
    const char* name;
    const char* file;
    QByteArray existing;  // empty: no file
    bool append;
    const char* why;
};

const DocRefusedCase kDocRefused[] = {
    {"binaryDoc", "old.doc", {}, false, ".doc"},
    {"appendToMissing", "none.docx", {}, true, "none.docx"},
    {"appendToText", "text.docx", "no zip", true, "not a .docx"},
    {"appendWithoutBody", "empty.docx", "", true, ""},
};

class DocxRefused : public DocxWrite, public ::testing::WithParamInterface<DocRefusedCase> {};

TEST_P(DocxRefused, NamesTheFileAndWritesNothing)
{
    const DocRefusedCase& c = GetParam();
    const QString file = path(QString::fromLatin1(c.file));
    QByteArray existing = c.existing;
    if (QString::fromLatin1(c.name) == u"appendWithoutBody") {
        QMap<QString, QByteArray> p;
        p["word/document.xml"] = "<w:document xmlns:w=\"urn:x\"></w:document>";
        existing = zipOf(p);
    }
    if (!existing.isEmpty()) {
        ASSERT_TRUE(writeFile(file, existing));
    }
    OfficeGrid g(1, 1);
    const GridIOResult r = c.append ? g.io.AppendToDoc(file, "b") : g.io.SaveToDOC(file);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.file))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.why))) << r.message.toStdString();
    EXPECT_EQ(readFile(file), existing);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocxRefused, ::testing::ValuesIn(kDocRefused), CaseName());

struct QueryCase {
    const char* name;
    const char* table;
    const char* query;  // empty: refused
};

const QueryCase kQueries[] = {
    {"plain", "Orders", "SELECT * FROM [Orders]"},
    {"blank", "Order Details", "SELECT * FROM [Order Details]"},
    {"sqlInName", "x; DROP TABLE y", "SELECT * FROM [x; DROP TABLE y]"},
    {"closingBracket", "a]b", ""},
    {"escapeAttempt", "x] UNION SELECT * FROM [y", ""},
    {"empty", "", ""},
};

class MdbQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(MdbQuery, TableNameIsQuotedAsAnIdentifierOrRefused)
{
    EXPECT_EQ(OfficeExchange::tableQuery(QString::fromLatin1(GetParam().table)),
              QString::fromLatin1(GetParam().query));
}

INSTANTIATE_TEST_SUITE_P(Names, MdbQuery, ::testing::ValuesIn(kQueries), CaseName());

TEST(MdbRead, UnquotableNameMissingAndBrokenFilesFailNamingTheFileGridKept)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.mdb");
    QByteArray junk(8192, '\0');
    junk.replace(4, 15, "Standard Jet DB");
    ASSERT_TRUE(writeFile(broken, junk));
    ASSERT_TRUE(writeFile(dir.filePath("text.mdb"), QByteArray(8192, 'x')));
    OfficeGrid g;
    g.fill({{"a", "b", "c"}});
    const auto before = g.texts();
    const GridIOResult results[] = {
        g.io.LoadFromMDBTable(dir.filePath("text.mdb"), "a]b"),
        g.io.LoadFromMDBTable(dir.filePath("missing.mdb"), "T"),
        g.io.LoadFromMDBTable(dir.filePath("text.mdb"), "T"),
        g.io.LoadFromMDBSQL(broken, "SELECT * FROM [T]"),
    };
    for (const GridIOResult& r : results) {
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.message.contains(".mdb")) << r.message.toStdString();
    }
    EXPECT_EQ(g.texts(), before);
}

// A query's result, fed by a stand-in for the database reader (nothing here writes an .mdb
// file): the field names go into the last fixed row and the records below them from the
// first normal column on, the grid growing as they come, all as one step that one undo
// takes back. Every listener hears the changes inside that step.
TEST(MdbRead, AQueryResultLoadsAsOneStepThatOneUndoTakesBack)
{
    OfficeGrid g(2, 3);
    g.store.SetFixedCols(1);
    g.store.SetFixedRows(1);
    g.fill({{"", "old"}, {"", "old"}, {"", "old"}});
    StepCounter steps;
    g.ops.addListener(&steps);
    TExtGridUndoRedo undo;
    undo.SetGrid(&g.ops);
    const std::vector<QStringList> records = {{"1", "one"}, {"2", "two"}, {"3", "three"}};
    std::size_t at = 0;
    const GridIOResult r = g.io.loadQueryResult("db.mdb", {"Id", "Name"}, [&](QStringList& values) {
        if (at == records.size())
            return false;
        values = records[at++];
        return true;
    });
    g.ops.removeListener(&steps);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.texts(),
              (std::vector<std::vector<QString>>{
                  {"", "Id", "Name"}, {"", "1", "one"}, {"", "2", "two"}, {"", "3", "three"}}));
    EXPECT_EQ(steps.steps, 1);
    EXPECT_EQ(steps.outside, 0) << "changes heard outside the step";
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo()) << "more than one undo step";
    // Undo takes back texts: the old ones return, the grown column and row stay empty.
    EXPECT_EQ(g.texts(), (std::vector<std::vector<QString>>{
                             {"", "old", ""}, {"", "old", ""}, {"", "old", ""}, {"", "", ""}}));
    undo.SetGrid(nullptr);
}

// A result shorter than the grid leaves none of the grid's old rows below it: the grid ends
// at the last record (one empty row when there is none), as when the database tells the
// record count in advance. The old rows used to stay, shown as if they were records.
TEST(MdbRead, AShorterResultLeavesNoOldRowsBelowIt)
{
    for (const int records : {2, 0}) {
        OfficeGrid g(3, 6);
        g.store.SetFixedCols(1);
        g.store.SetFixedRows(1);
        g.fill(std::vector<std::vector<QString>>(6, {"n", "old", "old"}));
        int served = 0;
        const GridIOResult r = g.io.loadQueryResult("db.mdb", {"A", "B"}, [&](QStringList& v) {
            if (served == records)
                return false;
            v = {QString::number(++served), QStringLiteral("x")};
            return true;
        });
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const std::vector<std::vector<QString>> expected =
            records == 2 ? std::vector<std::vector<QString>>{{"n", "A", "B"},
                                                             {"n", "1", "x"},
                                                             {"n", "2", "x"}}
                         : std::vector<std::vector<QString>>{{"n", "A", "B"}, {"n", "", ""}};
        EXPECT_EQ(g.texts(), expected) << records << " records";
    }
}

// At the cell limit the load stops: the rows read so far stay, and the failure names the file.
TEST(MdbRead, AQueryResultPastTheCellLimitKeepsTheRowsReadSoFar)
{
    OfficeGrid g(2, 2);
    g.store.SetFixedCols(0);
    g.store.SetFixedRows(1);
    g.io.settings().MaxCells = 2 * 3;
    int served = 0;
    const GridIOResult r = g.io.loadQueryResult("db.mdb", {"A", "B"}, [&](QStringList& values) {
        values = {QString::number(++served), QStringLiteral("x")};
        return served < 100;
    });
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("db.mdb")) << r.message.toStdString();
    EXPECT_EQ(g.texts(), (std::vector<std::vector<QString>>{{"A", "B"}, {"1", "x"}, {"2", "x"}}));
}

}  // namespace
}  // namespace zfw::test
