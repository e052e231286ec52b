// A grid written into a sheet of an existing workbook changes the workbook in place: the
// range from A1 holds the grid's texts, every other cell of every sheet reads as before, and
// every other part of the package keeps its bytes. Workbooks as spreadsheet programs write
// them (tests/data/grid/io/office/save-in-place, made by make_save_in_place.py there), small
// hand-made ones for what those programs do not write, and workbooks that cannot be changed
// safely, which stay as they were.

#include "OfficeTestSupport.h"

#include "grid/io/office/XlsxReader.h"

#include "support/CaseName.h"

#include <QDir>
#include <QXmlStreamReader>

#include <map>
#include <set>

namespace zfw::test {
namespace {

using Rows = std::vector<std::vector<QString>>;
using Cells = std::map<std::pair<int, int>, QString>;  // (row, col): text

// Every sheet's cells as our reader gives them, and every part's bytes.
struct Book {
    QStringList sheets;
    std::map<QString, Cells> cells;
    QMap<QString, QByteArray> parts;
};

Book readBook(const QByteArray& bytes)
{
    Book b;
    XlsxReader reader;
    QString error;
    EXPECT_TRUE(reader.open(bytes, &error)) << error.toStdString();
    b.sheets = reader.sheetNames();
    for (int i = 0; i < b.sheets.size(); ++i) {
        SheetValues v;
        EXPECT_TRUE(reader.readSheet(i, 1'000'000, v, &error)) << error.toStdString();
        Cells& cells = b.cells[b.sheets[i]];
        for (const SheetCell& c : v.cells)
            if (!c.text.isEmpty() || c.error)
                cells[{c.ref.row, c.ref.col}] = c.error ? QStringLiteral("#error") : c.text;
    }
    ZipReader zip;
    EXPECT_TRUE(zip.open(bytes, &error)) << error.toStdString();
    for (const QString& n : zip.names()) {
        QByteArray part;
        EXPECT_TRUE(zip.read(n, part, &error)) << error.toStdString();
        b.parts[n] = part;
    }
    return b;
}

std::string describe(const Cells& cells)
{
    std::string s;
    for (const auto& [at, text] : cells)
        s += (ColumnLetters(at.second) + QString::number(at.first) + u'=' + text + u' ')
                 .toStdString();
    return s;
}

// What the sheet must read after the grid went into it from A1: the grid's texts in its
// range, the sheet's other cells as before.
Cells expectedCells(const Cells& before, const Rows& grid)
{
    const int rows = int(grid.size());
    const int cols = grid.empty() ? 0 : int(grid[0].size());
    Cells out;
    for (const auto& [at, text] : before)
        if (at.first > rows || at.second > cols)
            out[at] = text;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!grid[r][c].isEmpty())
                out[{r + 1, c + 1}] = grid[r][c];
    return out;
}

// The cells of a worksheet part holding a formula, and those of them that still hold a
// stored result (a <v>).
struct FormulaCells {
    std::set<std::pair<int, int>> all;
    std::set<std::pair<int, int>> withResult;
};

FormulaCells formulaCells(const QByteArray& sheetXml)
{
    FormulaCells out;
    QXmlStreamReader x(sheetXml);
    CellRef at;
    bool formula = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            ParseCellRef(x.attributes().value("r"), at);
            formula = false;
        } else if (x.name() == u"f") {
            formula = true;
            out.all.insert({at.row, at.col});
        } else if (x.name() == u"v" && formula) {
            out.withResult.insert({at.row, at.col});
        }
    }
    return out;
}

// Writes grid into sheet of the workbook at file and checks the result against the workbook
// before: the sheets' cells, and that no part but those in mayChange, the workbook part (which
// asks for a full calculation on load) and, for a new sheet, one new worksheet differs. The
// written sheet's formulas outside the range keep no stored result, which the cells written
// made stale: they read empty until a spreadsheet program calculates them.
void expectWrittenInPlace(const QString& file, const QString& sheet, const Rows& grid,
                          QStringList mayChange)
{
    const Book before = readBook(readFile(file));
    QString sheetPart;
    for (const QString& part : mayChange)
        if (part.contains(QStringLiteral("worksheets/")))
            sheetPart = part;
    const FormulaCells formulas = formulaCells(before.parts.value(sheetPart));
    mayChange << QStringLiteral("xl/workbook.xml");
    OfficeGrid g(int(grid[0].size()), int(grid.size()));
    g.fill(grid);
    const GridIOResult r = g.io.SaveToXLSSheet(file, sheet);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const Book after = readBook(readFile(file));

    const bool added = !before.sheets.contains(sheet);
    EXPECT_EQ(after.sheets, added ? before.sheets + QStringList{sheet} : before.sheets);
    for (const QString& name : after.sheets) {
        SCOPED_TRACE(name.toStdString());
        const Cells old = before.cells.count(name) ? before.cells.at(name) : Cells();
        Cells want = name == sheet ? expectedCells(old, grid) : old;
        if (name == sheet)
            for (const auto& at : formulas.all)
                if (at.first > int(grid.size()) || at.second > int(grid[0].size()))
                    want.erase(at);
        EXPECT_EQ(after.cells.at(name), want)
            << "read:   " << describe(after.cells.at(name)) << "\nwanted: " << describe(want);
    }
    QStringList newParts;
    for (auto it = after.parts.begin(); it != after.parts.end(); ++it) {
        if (!before.parts.contains(it.key())) {
            newParts << it.key();
        } else if (!mayChange.contains(it.key())) {
            EXPECT_EQ(it.value(), before.parts.value(it.key())) << it.key().toStdString();
        }
    }
    for (auto it = before.parts.begin(); it != before.parts.end(); ++it)
        EXPECT_TRUE(after.parts.contains(it.key())) << it.key().toStdString() << " lost";
    EXPECT_EQ(newParts.size(), added ? 1 : 0) << newParts.join(u' ').toStdString();
    EXPECT_TRUE(after.parts.value("xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
    if (!sheetPart.isEmpty()) {
        const FormulaCells left = formulaCells(after.parts.value(sheetPart));
        EXPECT_TRUE(left.withResult.empty()) << left.withResult.size();
        for (const auto& at : formulas.all) {
            if (at.first > int(grid.size()) || at.second > int(grid[0].size())) {
                EXPECT_TRUE(left.all.count(at)) << at.first << ", " << at.second << " lost";
            }
        }
    }
    if (added && newParts.size() == 1) {
        EXPECT_TRUE(newParts[0].contains(QStringLiteral("worksheets/")))
            << newParts[0].toStdString();
    }

    // The grid reads the sheet back with its texts in the range.
    OfficeGrid back(1, 1);
    ASSERT_TRUE(back.io.LoadFromXLSSheet(file, sheet).ok());
    for (int row = 0; row < int(grid.size()); ++row)
        for (int col = 0; col < int(grid[row].size()); ++col)
            EXPECT_EQ(back.store.GetCellEx(col, row), grid[row][col]) << row << ", " << col;
}

struct ProducedCase {
    const char* name;
    const char* file;
    const char* sheet;
    Rows grid;
    QStringList mayChange;
};

const Rows kSmall = {{"w", "1.5"}, {"", "z"}};
// Over Data's A1:B5 of the rich workbooks: bold headers, texts, numbers and the formula
// =SUM(B2:B4) in B5, written over with texts.
const Rows kOverFormula = {{"h1", "h2"}, {"a", "10"}, {"b", ""}, {"", "30"}, {"end", "sum"}};
const QStringList kFirstSheet = {"xl/worksheets/sheet1.xml"};
const QStringList kSecondSheet = {"xl/worksheets/sheet2.xml"};
const QStringList kNewSheet = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                               "[Content_Types].xml"};

const ProducedCase kProducedCases[] = {
    // One holds A1, C3 and E10: the 2 x 2 grid replaces A1:B2 and keeps C3 and E10.
    {"LibreOfficePlainIntoOne", "libreoffice_plain.xlsx", "One", kSmall, kFirstSheet},
    {"GnumericPlainIntoOne", "gnumeric_plain.xlsx", "One", kSmall, kFirstSheet},
    {"OpenpyxlPlainIntoOne", "openpyxl_plain.xlsx", "One", kSmall, kFirstSheet},
    {"LibreOfficePlainIntoTwo", "libreoffice_plain.xlsx", "Two", kSmall, kSecondSheet},
    {"GnumericPlainIntoTwo", "gnumeric_plain.xlsx", "Two", kSmall, kSecondSheet},
    {"LibreOfficePlainNewSheet", "libreoffice_plain.xlsx", "Added", kSmall, kNewSheet},
    {"GnumericPlainNewSheet", "gnumeric_plain.xlsx", "Added", kSmall, kNewSheet},
    {"LibreOfficeRichIntoData", "libreoffice_rich.xlsx", "Data", kSmall, kFirstSheet},
    {"GnumericRichIntoData", "gnumeric_rich.xlsx", "Data", kSmall, kFirstSheet},
    {"OpenpyxlRichIntoData", "openpyxl_rich.xlsx", "Data", kSmall, kFirstSheet},
    {"XlsxwriterRichIntoData", "xlsxwriter_rich.xlsx", "Data", kSmall, kFirstSheet},
    {"LibreOfficeRichOverFormula", "libreoffice_rich.xlsx", "Data", kOverFormula, kFirstSheet},
    {"GnumericRichOverFormula", "gnumeric_rich.xlsx", "Data", kOverFormula, kFirstSheet},
    {"OpenpyxlRichOverFormula", "openpyxl_rich.xlsx", "Data", kOverFormula, kFirstSheet},
    {"XlsxwriterRichOverFormula", "xlsxwriter_rich.xlsx", "Data", kOverFormula, kFirstSheet},
    {"LibreOfficeRichIntoNotes", "libreoffice_rich.xlsx", "Notes", kSmall, kSecondSheet},
    {"LibreOfficeRichNewSheet", "libreoffice_rich.xlsx", "Added", kSmall, kNewSheet},
    {"GnumericRichNewSheet", "gnumeric_rich.xlsx", "Added", kSmall, kNewSheet},
    {"OpenpyxlRichNewSheet", "openpyxl_rich.xlsx", "Added", kSmall, kNewSheet},
    {"XlsxwriterRichNewSheet", "xlsxwriter_rich.xlsx", "Added", kSmall, kNewSheet},
    // Hand-made workbooks of the reader's tests: formulas, and styles.
    {"FormulaWorkbookNewSheet", "../formula.xlsx", "New", kSmall, kNewSheet},
    {"StyledWorkbookNewSheet", "../values.xlsx", "New", kSmall, kNewSheet},
};

class ProducedInPlace : public ::testing::TestWithParam<ProducedCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(ProducedInPlace, OnlyTheRangeChangesAndEveryOtherPartKeepsItsBytes)
{
    const ProducedCase& c = GetParam();
    const QString file = m_dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(writeFile(file, readFile(officeGolden(QStringLiteral("save-in-place/")
                                                      + QString::fromLatin1(c.file)))));
    expectWrittenInPlace(file, QString::fromLatin1(c.sheet), c.grid, c.mayChange);
    // Nothing is left beside the workbook.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, ProducedInPlace, ::testing::ValuesIn(kProducedCases),
                         CaseName());

// Our own workbook: a sheet holding A1, C3 and E10, written with a 2 x 2 grid, used to lose
// C3 and E10; a second save into it, and a sheet added, keep what was there.
TEST(OwnWorkbookInPlace, CellsOutsideTheRangeStay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("own.xlsx"));
    OfficeGrid first(5, 10);
    first.store.SetCellEx(0, 0, "a1");
    first.store.SetCellEx(2, 2, "3");
    first.store.SetCellEx(4, 9, "e10");
    ASSERT_TRUE(first.io.SaveToXLSSheet(file, "S").ok());
    expectWrittenInPlace(file, "S", {{"x", "y"}, {"1", ""}}, kFirstSheet);
    expectWrittenInPlace(file, "S", {{"again"}}, kFirstSheet);
    expectWrittenInPlace(file, "T", {{"t"}}, kNewSheet);
    expectWrittenInPlace(file, "T", {{"t2", "u"}}, {"xl/worksheets/sheet2.xml"});
}

// --- Hand-made sheets: what the programs above do not write --------------------------------

QByteArray sheetXml(const QByteArray& inside, const char* root = "worksheet")
{
    return QByteArray("<") + root + ' ' + kSheetNs + '>' + inside + "</" + root + '>';
}

struct SheetCase {
    const char* name;
    QByteArray sheet;   // the whole worksheet part
    QByteArray styles;  // xl/styles.xml, or none
    Rows grid;
    const char* expected;  // the sheet's cells after, as "A1=x B2=y "
    const char* written;   // a text the new worksheet part holds, or none
};

const QByteArray kDateStyles =
    QByteArray("<styleSheet ") + kSheetNs
    + "><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";

const SheetCase kSheetCases[] = {
    // Cells without references count their column from the one before: emptying A1 must not
    // move B1 and C1 to A1 and B1.
    {"ImplicitColumnsStayInPlace",
     sheetXml("<sheetData><row r=\"1\"><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>"
              "</sheetData>"),
     {},
     {{""}},
     "B1=2 C1=3 ",
     nullptr},
    // Cells stay in column order: B1 goes between A1 and E1.
    {"NewCellBeforeACellBeyondTheRange",
     sheetXml("<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"E1\"><v>5</v></c></row>"
              "</sheetData>"),
     {},
     {{"a", "b"}},
     "A1=a B1=b E1=5 ",
     "<c r=\"B1\" t=\"inlineStr\"><is><t>b</t></is></c><c r=\"E1\">"},
    {"ImplicitRowsStayInPlace",
     sheetXml("<sheetData><row><c><v>1</v></c></row><row><c><v>2</v></c></row></sheetData>"),
     {},
     {{"x"}},
     "A1=x A2=2 ",
     nullptr},
    // An empty row element, and its spans widened to the cells written.
    {"EmptyRowElementGetsCells",
     sheetXml("<dimension ref=\"A2\"/><sheetData><row r=\"1\"/><row r=\"2\" spans=\"1:1\"/>"
              "<row r=\"4\"><c r=\"A4\"><v>4</v></c></row></sheetData>"),
     {},
     {{"a", ""}, {"", "b"}, {"c", "d"}},
     "A1=a B2=b A3=c B3=d A4=4 ",
     "spans=\"1:2\""},
    {"EmptySheetDataGetsRows",
     sheetXml("<dimension ref=\"A1\"/><sheetData/><pageMargins left=\"1\" right=\"1\" top=\"1\" "
              "bottom=\"1\" header=\"0\" footer=\"0\"/>"),
     {},
     {{"a", "b"}, {"", "c"}},
     "A1=a B1=b B2=c ",
     "<dimension ref=\"A1:B2\"/>"},
    // A text that reads as a number, in a cell shown as a date, stays the text it is (as a
    // number it would read as a date); the cell keeps its style.
    {"NumberTextInDateCellStaysText",
     sheetXml("<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>45356</v></c></row></sheetData>"),
     kDateStyles,
     {{"5", "6"}},
     "A1=5 B1=6 ",
     "<c r=\"A1\" s=\"1\" t=\"inlineStr\">"},
    // Elements of a prefixed namespace get the same prefix.
    {"PrefixedNamespace",
     "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
     "<x:sheetData><x:row r=\"1\"><x:c r=\"B1\"><x:v>1</x:v></x:c></x:row></x:sheetData>"
     "</x:worksheet>",
     {},
     {{"a"}, {"b"}},
     "A1=a B1=1 A2=b ",
     "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>a</x:t></x:is></x:c>"},
    // Characters beyond the first plane before the place written: positions in the text
    // count UTF-16 units.
    {"WideCharactersBeforeTheRange",
     sheetXml("<!-- \xF0\x9D\x84\x9E \xC3\x84rger --><sheetData><row r=\"1\"><c r=\"C1\" "
              "t=\"inlineStr\"><is><t>\xF0\x9D\x84\x9E</t></is></c></row></sheetData>"),
     {},
     {{"\u00C4", "&<\"x\">"}},
     "A1=\u00C4 B1=&<\"x\"> C1=\U0001D11E ",
     "<!-- \xF0\x9D\x84\x9E \xC3\x84rger -->"},
    // Spaces and line breaks are kept; characters XML cannot hold go as escapes.
    {"SpacesBreaksAndControlCharacters",
     sheetXml("<sheetData/>"),
     {},
     {{" lead", "a\nb", QString("x") + QChar(1) + "_x0041_"}},
     "A1= lead B1=a\nb C1=x\x01_x0041_ ",
     "xml:space=\"preserve\""},
};

class HandMadeSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(HandMadeSheet, RangeWrittenOtherCellsInPlace)
{
    const SheetCase& c = GetParam();
    QMap<QString, QByteArray> parts = workbookParts({});
    parts["xl/worksheets/sheet1.xml"] = c.sheet;
    if (!c.styles.isEmpty()) {
        parts["xl/styles.xml"] = c.styles;
        parts["xl/_rels/workbook.xml.rels"] =
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "worksheet\"/><Relationship Id=\"rId2\" Target=\"styles.xml\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "styles\"/></Relationships>";
    } else {
        parts["xl/_rels/workbook.xml.rels"] =
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "worksheet\"/></Relationships>";
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hand.xlsx"));
    ASSERT_TRUE(writeFile(file, zipOf(parts)));
    OfficeGrid g(int(c.grid[0].size()), int(c.grid.size()));
    g.fill(c.grid);
    const GridIOResult r = g.io.SaveToXLSSheet(file, "S");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const Book after = readBook(readFile(file));
    EXPECT_EQ(describe(after.cells.at("S")), std::string(c.expected));
    if (c.written) {
        const QByteArray sheet = after.parts.value("xl/worksheets/sheet1.xml");
        EXPECT_TRUE(sheet.contains(c.written)) << sheet.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, HandMadeSheet, ::testing::ValuesIn(kSheetCases), CaseName());

// A formula written over leaves the calculation chain, which lists its cell: the chain goes,
// with its relationship and its content type; the other formula stays.
TEST(CalculationChain, DroppedWhenAFormulaIsWrittenOver)
{
    QMap<QString, QByteArray> parts = workbookParts(
        "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"C1\"><f>A1*2</f><v>4</v></c>"
        "</row>");
    const QByteArray ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns
        + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + ns
        + "calcChain\" Target=\"calcChain.xml\"></Relationship></Relationships>";
    parts["xl/calcChain.xml"] = QByteArray("<calcChain ") + kSheetNs
                                + "><c r=\"A1\" i=\"1\"/><c r=\"C1\"/></calcChain>";
    parts["[Content_Types].xml"] =
        "<Types><Override PartName=\"/xl/calcChain.xml\" ContentType=\"chain\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"book\"/></Types>";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chain.xlsx"));
    ASSERT_TRUE(writeFile(file, zipOf(parts)));

    OfficeGrid g(1, 1);
    g.fill({{"text"}});
    ASSERT_TRUE(g.io.SaveToXLSSheet(file, "S").ok());
    const Book after = readBook(readFile(file));
    EXPECT_FALSE(after.parts.contains("xl/calcChain.xml"));
    EXPECT_EQ(after.parts.value("[Content_Types].xml"),
              "<Types><Override PartName=\"/xl/workbook.xml\" ContentType=\"book\"/></Types>");
    EXPECT_EQ(after.parts.value("xl/_rels/workbook.xml.rels"),
              "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns
                  + "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    // C1's stored 4 was computed from the old A1: dropped, the formula kept.
    EXPECT_EQ(describe(after.cells.at("S")), "A1=text ");
    EXPECT_TRUE(
        after.parts.value("xl/worksheets/sheet1.xml").contains("<c r=\"C1\"><f>A1*2</f></c>"));
}

// --- Workbooks that cannot be changed safely -----------------------------------------------

struct RefusedCase {
    const char* name;
    QByteArray (*bytes)();
    const char* sheet;
    const char* why;
};

QByteArray withSheet(const QByteArray& sheetData) { return zipOf(workbookParts(sheetData)); }

QByteArray withPart(const char* part, const QByteArray& bytes)
{
    QMap<QString, QByteArray> p = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    if (bytes.isNull())
        p.remove(QString::fromLatin1(part));
    else
        p[QString::fromLatin1(part)] = bytes;
    return zipOf(p);
}

const RefusedCase kRefusedCases[] = {
    {"BrokenSheetXml", [] { return withSheet("<row r=\"1\"><c r=\"A1\"><v>1</c></row>"); }, "S",
     "XML error"},
    {"DocumentTypeDeclaration",
     [] {
         return withPart("xl/worksheets/sheet1.xml",
                         "<!DOCTYPE w [<!ENTITY e \"x\">]><worksheet><sheetData/></worksheet>");
     },
     "S", "document type"},
    {"MissingSheetPart", [] { return withPart("xl/worksheets/sheet1.xml", {}); }, "S", "missing"},
    {"MissingRelationships", [] { return withPart("xl/_rels/workbook.xml.rels", {}); }, "S",
     "missing"},
    {"RowsOutOfOrder",
     [] { return withSheet("<row r=\"3\"><c r=\"A3\"><v>1</v></c></row><row r=\"2\"/>"); }, "S",
     "out of order"},
    {"HugeRowNumber", [] { return withSheet("<row r=\"99999999999\"/>"); }, "S", "row number"},
    {"CellInAnotherRow", [] { return withSheet("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"); },
     "S", "out of order"},
    {"NotUtf8",
     [] {
         return withSheet(
             "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xC4</t>"
             "</is></c></row>");
     },
     "S", "not UTF-8"},
    {"ArrayFormulaCut",
     [] {
         return withSheet(
             "<row r=\"1\"><c r=\"B1\"><f t=\"array\" ref=\"B1:C1\">A1:A2</f>"
             "<v>0</v></c><c r=\"C1\"><v>0</v></c></row>");
     },
     "S", "array formula"},
    {"NameTakenInOtherCase", [] { return withSheet({}); }, "s", "taken by sheet \"S\""},
    {"BadNewSheetName", [] { return withSheet({}); }, "a[b]", "sheet name"},
    {"ChartSheet", [] { return readFile(officeGolden("producers/chart_first.xlsx")); }, "Chart0",
     "chart sheet"},
    {"LegacyWorkbookNamedXlsx", [] { return readFile(officeGolden("legacy_values.xls")); }, "S",
     "legacy .xls"},
};

class RefusedInPlace : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInPlace, FailsNamingTheFileAndLeavesItsBytes)
{
    const RefusedCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray before = c.bytes();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(writeFile(file, before));
    OfficeGrid g(2, 1);
    g.fill({{"a", "b"}});
    const GridIOResult r = g.io.SaveToXLSSheet(file, QString::fromLatin1(c.sheet));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(file)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.why))) << r.message.toStdString();
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, RefusedInPlace, ::testing::ValuesIn(kRefusedCases), CaseName());

}  // namespace
}  // namespace zfw::test
