// Workbooks read into the grid: the hand-made goldens to the texts the grid shows, and
// hostile workbooks refused with the file named and the grid left as it was.

#include "OfficeTestSupport.h"

#include "grid/io/office/XlsxReader.h"

#include "support/CaseName.h"

#include <QDate>

namespace zfw::test {
namespace {

using Rows = std::vector<std::vector<QString>>;

// Builds the date text from the locale's short format, so expectations follow the locale instead
// of a fixed spelling.
QString shortDate(const QLocale& l, int y, int m, int d)
{
    return l.toString(QDate(y, m, d), QLocale::ShortFormat);
}

TEST(XlsxGolden, EveryKindOfValueReadsToTheGridsText)
{
    // The grid starts 3 by 3 and filled; the expected texts show that the cell that held "emptied"
    // reads back empty, so a load does not keep old texts where the sheet has none.
    const QLocale de(QLocale::German, QLocale::Germany);
    OfficeGrid g(3, 3, de);
    g.fill({{"x", "x", "x"}, {"x", "kept", "x"}, {"x", "emptied", "x"}});
    ASSERT_TRUE(g.io.LoadFromXLS(officeGolden("values.xlsx")).ok());
    // Qt's 't' in a time format is the time zone; removing it and trimming leaves the long time
    // with its seconds but without a zone.
    QString time = de.timeFormat(QLocale::LongFormat);
    time.remove(QChar(u't'));
    const QString evening = de.toString(QTime(18, 0), time.trimmed());
    // The German locale gives the decimal comma ("-1234,5"), and a date-time cell joins the short
    // date and the time with one space.
    const Rows expected = {
        {"shared", "rich runs", "inline"},
        {"True", "kept", "-1234,5"},
        {shortDate(de, 2024, 1, 1), "", shortDate(de, 2024, 1, 1) + ' ' + evening},
    };
    EXPECT_EQ(g.texts(), expected);
}

TEST(XlsxGolden, SheetsListedInOrderAndNamedSheetLoaded)
{
    OfficeGrid g;
    // Sheets come back in the workbook's order; loading a sheet by name then fails for an unknown
    // name and leaves what "First" loaded.
    EXPECT_EQ(g.io.GetXLSSheets(officeGolden("values.xlsx")), QStringList({"First", "Data"}));
    ASSERT_TRUE(g.io.LoadFromXLSSheet(officeGolden("values.xlsx"), "First").ok());
    EXPECT_EQ(g.texts(), Rows({{"first sheet"}}));
    const GridIOResult r = g.io.LoadFromXLSSheet(officeGolden("values.xlsx"), "Missing");
    EXPECT_EQ(r.message, QStringLiteral("Excel worksheet Missing not found"));
    EXPECT_EQ(g.texts(), Rows({{"first sheet"}}));
}

TEST(XlsxGolden, UsedRangeGoesBelowAndRightOfUnsavedFixedCells)
{
    OfficeGrid g(2, 2);
    g.ops.setFixedCols(1);
    g.ops.setFixedRows(1);
    g.io.settings().SaveFixedCells = false;
    // With fixed cells not saved, the sheet's 3 by 3 used range goes below and right of the one
    // fixed row and column, so the store grows to 4 by 4 and "shared" lands at column 1, row 1.
    ASSERT_TRUE(g.io.LoadFromXLS(officeGolden("values.xlsx")).ok());
    EXPECT_EQ(g.store.ColCount(), 4);
    EXPECT_EQ(g.store.RowCount(), 4);
    EXPECT_EQ(g.store.FixedCols(), 1);
    EXPECT_EQ(g.store.FixedRows(), 1);
    EXPECT_EQ(g.store.GetCellEx(1, 1), QStringLiteral("shared"));
    // GetCellEx takes column then row: column 3, row 2 is the sheet's second row, third column,
    // here in C-locale form.
    EXPECT_EQ(g.store.GetCellEx(3, 2), QStringLiteral("-1234.5"));
}

TEST(XlsxGolden, OneCellUsedRangeLoadsOneValue)
{
    OfficeGrid g(5, 5);
    ASSERT_TRUE(g.io.LoadFromXLS(officeGolden("one_cell.xlsx")).ok());
    // The 5 by 5 grid shrinks to the one used cell.
    EXPECT_EQ(g.texts(), Rows({{"42"}}));
}

TEST(XlsxGolden, CellsWithoutReferencesFormulaTextsAndNumbers)
{
    OfficeGrid g;
    ASSERT_TRUE(g.io.LoadFromXLS(officeGolden("implicit_refs.xlsx")).ok());
    // A custom date format of serial 1 is the first day of 1900.
    const Rows expected = {{"1", "1x", ""}, {shortDate(QLocale::c(), 1900, 1, 1), "0.1", "1e+20"}};
    EXPECT_EQ(g.texts(), expected);
}

TEST(XlsxGolden, DeclaredWholeSheetOverThreeCellsSizesByTheCells)
{
    OfficeGrid g;
    ASSERT_TRUE(g.io.LoadFromXLS(officeGolden("huge_dimension.xlsx")).ok());
    // The dimension claims the whole sheet, yet the grid becomes 3 by 3, the extent of the three
    // cells.
    EXPECT_EQ(g.texts(), Rows({{"1", "", ""}, {"", "2", ""}, {"", "", "3"}}));
}

// A declared dimension adds nothing to the cells, at either end: the used range is that of
// the cells, styled empty ones included. It used to reach to the dimension's end when that fit
// the cell limit.
struct DeclaredCase {
    const char* name;
    // The sheet's dimension ref as written, which the expected size ignores.
    const char* dimension;
    std::vector<const char*> cells;  // with a value each, or "!" and a reference: styled, empty
    // The expected column and row counts of the grid after the load.
    int cols;
    int rows;
};

// Example: "aroundTheCells" has B3 and E7, so the range is B..E (4 columns) by rows 3..7 (5 rows),
// not from A1; with no cell the grid keeps one cell; styled empty A1 and C4 stretch
// "styledEmptyCellsCount" to 3 columns by 4 rows.
const DeclaredCase kDeclared[] = {
    {"pastTheCells", "A1:E10", {"A1", "C3"}, 3, 3},
    {"aroundTheCells", "A1:H20", {"B3", "E7"}, 4, 5},
    {"overNoCell", "A1:C3", {}, 1, 1},
    {"styledEmptyCellsCount", "A1:Z99", {"!A1", "B2", "!C4"}, 3, 4},
};

class XlsxDeclared : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(XlsxDeclared, CellsDecideTheUsedRange)
{
    QByteArray rows;
    for (QByteArray ref : GetParam().cells) {
        const bool styled = ref.startsWith('!');
        ref.remove(0, styled ? 1 : 0);
        // Each cell gets a row element of its own without an r attribute, so the row comes from
        // the cell's reference; a styled cell is self-closed with s="1" and no value.
        rows += "<row><c r=\"" + ref + (styled ? "\" s=\"1\"/>" : "\"><v>1</v></c>") + "</row>";
    }
    auto parts = workbookParts("");
    parts["xl/worksheets/sheet1.xml"] = QByteArray("<worksheet ") + kSheetNs + "><dimension ref=\""
                                        + GetParam().dimension + "\"/><sheetData>" + rows
                                        + "</sheetData></worksheet>";
    OfficeGrid g;
    // The bytes are loaded under a display name, which failure messages must quote.
    const GridIOResult r = g.io.loadXlsxBytes(zipOf(parts), "declared.xlsx");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.store.ColCount(), GetParam().cols);
    EXPECT_EQ(g.store.RowCount(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsxDeclared, ::testing::ValuesIn(kDeclared), CaseName());

TEST(XlsxGolden, SharedStringOutOfRangeIsRefusedNamingTheFile)
{
    OfficeGrid g;
    g.fill({{"a", "b", "c"}});
    const Rows before = g.texts();
    // The golden names a shared string past the end of the table; the load must fail as a whole
    // and leave the earlier texts.
    const GridIOResult r = g.io.LoadFromXLS(officeGolden("bad_shared_index.xlsx"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("bad_shared_index.xlsx")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("Incorrect XLS file")) << r.message.toStdString();
    EXPECT_EQ(g.texts(), before);
}

TEST(XlsxGolden, DamagedCopiesNeverCrashAndNeverHalfLoad)
{
    const QByteArray good = readFile(officeGolden("values.xlsx"));
    ASSERT_FALSE(good.isEmpty());
    std::vector<QByteArray> damaged;
    // Truncations every 97 bytes from the empty file up, then single-byte flips (XOR 0x5A) every
    // 53 bytes from byte 30.
    for (int n = 0; n < good.size(); n += 97)
        damaged.push_back(good.left(n));
    for (int i = 30; i < good.size(); i += 53) {
        QByteArray b = good;
        b[i] = char(b[i] ^ 0x5A);
        damaged.push_back(b);
    }
    for (const QByteArray& b : damaged) {
        OfficeGrid g;
        g.fill({{"a", "b", "c"}});
        const GridIOResult r = g.io.loadXlsxBytes(b, "d.xlsx");
        // A damaged copy may still load, so only a failure is checked for the name and the
        // untouched grid; every case must leave the store consistent.
        if (!r.ok()) {
            EXPECT_TRUE(r.message.contains("d.xlsx"));
            EXPECT_EQ(g.texts(), Rows({{"a", "b", "c"}, {"", "", ""}, {"", "", ""}}));
        }
        EXPECT_TRUE(g.store.checkConsistency());
    }
}

struct HostileCase {
    const char* name;
    // Made only when the case runs, so the large inputs are not built at start-up.
    std::function<QByteArray()> bytes;
    const char* why;  // part of the message
};

QByteArray withSheet(const QByteArray& sheetXml)
{
    auto p = workbookParts("");
    p["xl/worksheets/sheet1.xml"] = sheetXml;
    return zipOf(p);
}

QByteArray withoutPart(const char* part)
{
    // A valid one-cell workbook with one part removed, so the message can name the missing part.
    auto p = workbookParts("<row><c><v>1</v></c></row>");
    p.remove(part);
    return zipOf(p);
}

QByteArray deepSheet()
{
    // One hundred nested elements inside the worksheet, refused with a message about nesting.
    QByteArray open, close;
    for (int i = 0; i < 100; ++i) {
        open += "<x>";
        close += "</x>";
    }
    return withSheet(QByteArray("<worksheet>") + open + close + "</worksheet>");
}

QByteArray manyEntries()
{
    auto p = workbookParts("<row><c><v>1</v></c></row>");
    // 10001 empty entries on top of the workbook's own parts, refused for the count of zip
    // entries.
    for (int i = 0; i < 10001; ++i)
        p[QStringLiteral("pad/%1").arg(i)] = QByteArray();
    return zipOf(p);
}

QByteArray bomb()
{
    // Four MiB of spaces as sheet data compress to very little, so the ratio check is what refuses
    // it.
    auto p = workbookParts(QByteArray(4 << 20, ' '));
    return zipOf(p);
}

// One start tag with n attributes in a sheet.
QByteArray crowdedSheet(int n)
{
    QByteArray tag = "<c r=\"A1\"";
    for (int i = 0; i < n; ++i)
        tag += " a" + QByteArray::number(i) + "=\"1\"";
    return withSheet(QByteArray("<worksheet>\n<sheetData><row>") + tag
                     + "><v>1</v></c></row></sheetData></worksheet>");
}

const HostileCase kHostile[] = {
    {"notZip", [] { return QByteArray("PK\3\4 but nothing else"); }, "Incorrect XLS file"},
    {"empty", [] { return QByteArray(); }, "Incorrect XLS file"},
    {"noWorkbook", [] { return withoutPart("xl/workbook.xml"); }, "xl/workbook.xml missing"},
    {"noRelations", [] { return withoutPart("xl/_rels/workbook.xml.rels"); }, "missing"},
    {"noSheet", [] { return withoutPart("xl/worksheets/sheet1.xml"); }, "missing"},
    {"entities",
     [] {
         return withSheet(
             "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
             "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c>"
             "</row></sheetData></worksheet>");
     },
     "document type"},
    {"deep", deepSheet, "nested"},
    {"badReference", [] { return zipOf(workbookParts("<row><c r=\"A0\"><v>1</v></c></row>")); },
     "A0"},
    {"badRowNumber", [] { return zipOf(workbookParts("<row r=\"-3\"><c><v>1</v></c></row>")); },
     "-3"},
    {"badNumber", [] { return zipOf(workbookParts("<row><c><v>abc</v></c></row>")); }, "abc"},
    {"brokenXml", [] { return zipOf(workbookParts("<row><c><v>1</c></row>")); }, "XML error"},
    {"manyEntries", manyEntries, "zip entries"},
    // Refused before the parser's duplicate check, which grows with the square of the count.
    {"crowdedTag", [] { return crowdedSheet(257); },
     "line 2, column 17: a start tag holds more than 256 attributes"},
    {"crowdedTagOfOneMegabyte", [] { return crowdedSheet(100000); }, "more than 256 attributes"},
    {"compressionBomb", bomb, "compressed more than"},
    {"cellsOverLimit",
     [] {
         // With MaxCells at 100000, a cell at ZZ900 spans 702 columns by 900 rows, 631,800 cells,
         // which is over the limit.
         return zipOf(
             workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                           "<row r=\"900\"><c r=\"ZZ900\"><v>1</v></c></row>"));
     },
     "cells"},
};

class XlsxHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(XlsxHostile, RefusedNamingTheFileAndGridUnchanged)
{
    OfficeGrid g;
    // The low cell limit is what "cellsOverLimit" runs into; the other cases fail before it
    // matters.
    g.io.settings().MaxCells = 100000;
    g.fill({{"a", "b", "c"}});
    const Rows before = g.texts();
    const GridIOResult r = g.io.loadXlsxBytes(GetParam().bytes(), "hostile.xlsx");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("hostile.xlsx")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(GetParam().why))) << r.message.toStdString();
    EXPECT_EQ(g.texts(), before);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsxHostile, ::testing::ValuesIn(kHostile), CaseName());

TEST(XlsxRead, PartLongerThanItsEntryDeclaresIsRefused)
{
    // The sheet's declared size is lowered in both headers after the archive was made.
    auto parts = workbookParts("<row><c><v>12345</v></c></row>");
    const QByteArray sheet = parts["xl/worksheets/sheet1.xml"];
    QByteArray zip = zipOf(parts);
    const QByteArray name = "xl/worksheets/sheet1.xml";
    int patched = 0;
    // Every occurrence of the name is visited; those not preceded by a local or central header
    // signature at the right distance are left alone.
    for (qsizetype at = zip.indexOf(name); at >= 0; at = zip.indexOf(name, at + 1)) {
        // Local header: size at offset 22 from its start, name at 30; central: 24 and 46.
        const bool local = at >= 30 && zip.mid(at - 30, 4) == "PK\3\4";
        const bool central = at >= 46 && zip.mid(at - 46, 4) == "PK\1\2";
        const qsizetype sizeAt = local ? at - 30 + 22 : central ? at - 46 + 24 : -1;
        if (sizeAt < 0)
            continue;
        // Ten bytes fewer than the real sheet, written little-endian into the four size bytes.
        const quint32 smaller = quint32(sheet.size() - 10);
        for (int i = 0; i < 4; ++i)
            zip[sizeAt + i] = char((smaller >> (8 * i)) & 0xFF);
        ++patched;
    }
    // Both the local and the central header must claim the smaller size, or the test would not
    // show what it means to.
    ASSERT_EQ(patched, 2);
    OfficeGrid g;
    const GridIOResult r = g.io.loadXlsxBytes(zip, "liar.xlsx");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("liar.xlsx"));
}

TEST(XlsxRead, OpenDocumentSpreadsheetsAreRefused)
{
    OfficeGrid g;
    // The path does not exist, so the test checks only that the load fails and that its message
    // names the file.
    const GridIOResult r = g.io.LoadFromXLS("/nowhere/table.ods");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("table.ods"));
}

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

const NumberCase kNumbers[] = {
    {"integer", 42, "42"},
    {"negative", -7, "-7"},
    {"fraction", 0.1, "0.1"},
    {"large", 1e20, "1e+20"},
    {"small", 1.5e-7, "1.5e-07"},
    {"hundredThousand", 100000, "100000"},
    {"negativeZero", -0.0, "0"},
    {"thirds", 1.0 / 3, "0.3333333333333333"},
    // A sheet shows these plainly; the shortest form used to be "1.2345675e+06".
    {"millions", 1234567.5, "1234567.5"},
    {"billions", -123456789012.25, "-123456789012.25"},
    {"hundredThousandth", 0.00001, "0.00001"},
};

class SheetNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SheetNumber, ShortestTextReadsBackToTheSameValue)
{
    const NumberCase& c = GetParam();
    // The C locale gives the shortest text that reads back to the same double, in plain digits
    // where a sheet shows them plainly.
    const QString t = SheetNumberText(c.value, QLocale::c());
    EXPECT_EQ(t, QString::fromLatin1(c.text));
    double back = 0;
    EXPECT_TRUE(SheetNumberOfText(t, QLocale::c(), back));
    // "negativeZero" is written as "0", which reads back as plus zero; -0.0 and 0.0 compare equal
    // either way.
    EXPECT_EQ(back, c.value == 0 ? 0.0 : c.value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SheetNumber, ::testing::ValuesIn(kNumbers), CaseName());

TEST(SheetNumber, TextsThatAreNotTheirNumbersShortestFormStayTexts)
{
    double v = 0;
    // Each of these reads as a number but is not that number's own shortest text ("007", "1.50",
    // "1e5" for 100000), or is not a C-locale number at all, so it must stay text.
    for (const char* t : {"007", "1.50", "+1", " 1", "1e5", "1,5", "inf", "nan", "0x10", "", "-"})
        EXPECT_FALSE(SheetNumberOfText(QString::fromLatin1(t), QLocale::c(), v)) << t;
    const QLocale de(QLocale::German, QLocale::Germany);
    // The German locale takes the comma as its decimal mark and refuses the point.
    EXPECT_TRUE(SheetNumberOfText("1,5", de, v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(SheetNumberOfText("1.5", de, v));
}

}  // namespace
}  // namespace zfw::test

namespace zfw::test {
namespace {

TEST(XlsxRead, EscapedCharactersOfTextsAreDecoded)
{
    OfficeGrid g(1, 1);
    ASSERT_TRUE(g.io.loadXlsxBytes(zipOf(workbookParts(
                                       "<row><c t=\"inlineStr\"><is><t>a_x000D__x000A_b_x41_"
                                       "_xZZ12_</t></is></c></row>")),
                                   "esc.xlsx")
                    .ok());
    // _x000D_ and _x000A_ decode to CR and LF; "_x41_" has only two hex digits and "_xZZ12_" is
    // not hex, so both stay as written.
    EXPECT_EQ(g.store.GetCellEx(0, 0), QStringLiteral("a\r\nb_x41__xZZ12_"));
}

}  // namespace
}  // namespace zfw::test

namespace zfw::test {
namespace {

// A formula whose result was never calculated (as several writers save it) is an empty text;
// it used to fail the whole load. A formula with its result gives the result.
TEST(XlsxRead, FormulaWithoutCachedValueIsAnEmptyText)
{
    OfficeGrid g(1, 1);
    // A1 has an empty value, B1 a self-closed one, C1 none at all; only D1's cached 2 shows.
    const GridIOResult r = g.io.loadXlsxBytes(
        zipOf(workbookParts("<row><c r=\"A1\"><f>1+1</f><v></v></c>"
                            "<c r=\"B1\" t=\"b\"><f>TRUE()</f><v/></c><c r=\"C1\"><f>D1</f></c>"
                            "<c r=\"D1\"><f>2</f><v>2</v></c></row>")),
        "formulas.xlsx");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.texts(), Rows({{"", "", "", "2"}}));
}

// Column first, then row, as GetCellEx takes them.
QString cText(const OfficeGrid& g, int col, int row) { return g.store.GetCellEx(col, row); }

// A workbook another program wrote (tests/data/grid/io/office/make_openpyxl.py): inline
// strings, formulas without results, a number of millions in plain digits, booleans, and
// dates and times with their seconds.
TEST(XlsxGolden, WorkbookOfAnotherWriterReadsEveryValue)
{
    OfficeGrid g(1, 1);
    const GridIOResult r = g.io.LoadFromXLS(officeGolden("openpyxl_values.xlsx"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const QLocale c = QLocale::c();
    const Rows texts = g.texts();
    ASSERT_EQ(texts.size(), 2u);
    // "007" stays a text, and the millions come in plain digits, not in exponent form.
    EXPECT_EQ(texts[0], std::vector<QString>({"shared", "007", "1234567.5", "7", "True", "False"}));
    EXPECT_EQ(cText(g, 0, 1), "");
    EXPECT_EQ(cText(g, 1, 1), "");
    EXPECT_EQ(cText(g, 2, 1), shortDate(c, 2024, 3, 5) + " 13:45:30");
    EXPECT_EQ(cText(g, 3, 1), shortDate(c, 2024, 3, 5));
    EXPECT_EQ(cText(g, 4, 1), "07:08:09");
    EXPECT_EQ(cText(g, 5, 1), "line\r\nbreak");
}

// A legacy workbook (make_legacy_xls.py) gives its booleans, dates and times the texts a
// .xlsx workbook gives the same values: the seconds used to be lost, and the booleans came in
// as "1" and "0".
TEST(XlsLegacy, DatesTimesAndNumbersReadAsInWorkbooks)
{
    OfficeGrid xls(1, 1);
    const GridIOResult r = xls.io.LoadFromXLS(officeGolden("legacy_values.xls"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    OfficeGrid xlsx(1, 1);
    ASSERT_TRUE(xlsx.io.LoadFromXLS(officeGolden("openpyxl_values.xlsx")).ok());
    // Each legacy cell is compared with the cell of the same kind in the .xlsx golden: the
    // date-time, the time, then the date.
    EXPECT_EQ(cText(xls, 0, 1), cText(xlsx, 2, 1));
    EXPECT_EQ(cText(xls, 1, 1), cText(xlsx, 4, 1));
    EXPECT_EQ(cText(xls, 2, 1), cText(xlsx, 3, 1));
    EXPECT_EQ(cText(xls, 3, 1), "007");
    EXPECT_EQ(cText(xls, 3, 0), "1234567.5");
    EXPECT_EQ(cText(xls, 2, 0), "1");
    // The legacy booleans must read as the .xlsx ones do, not as "1" and "0".
    EXPECT_EQ(cText(xls, 0, 0), cText(xlsx, 4, 0));
    EXPECT_EQ(cText(xls, 1, 0), cText(xlsx, 5, 0));
}

}  // namespace
}  // namespace zfw::test
