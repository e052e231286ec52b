// What a save into a workbook keeps: each value loaded and saved back reads back with its kind
// (number, date, time, boolean, text) in place, a text reading as another kind included, and
// as its text reads into a new workbook; formulas outside the
// range keep no result computed from the cells before; a formula filled across the range goes on
// in the cells outside it; names and texts XML cannot hold are refused or read back whole.

#include "OfficeTestSupport.h"

#include "grid/io/office/CellAddress.h"
#include "grid/io/office/XlsxReader.h"

#include "support/CaseName.h"

#include <QDir>

#include <map>

namespace zfw::test {
namespace {

struct Kinded {
    QString text;
    char kind;  // 'n' number, 'b' boolean, 't' text
    bool operator==(const Kinded&) const = default;
};
using Sheet = std::map<std::pair<int, int>, Kinded>;  // (row, col), counted from the used range

Kinded kindOf(const SheetCell& c) { return {c.text, c.isBoolean ? 'b' : c.isNumber ? 'n' : 't'}; }

// The cells of a sheet with their kinds, placed from the used range's first cell (error values
// and empty cells left out); with first, the used range's first cell.
Sheet readKinds(const QByteArray& bytes, const QString& sheet, const QLocale& locale,
                CellRef* first = nullptr)
{
    XlsxReader reader(locale);
    QString error;
    EXPECT_TRUE(reader.open(bytes, &error)) << error.toStdString();
    SheetValues v;
    EXPECT_TRUE(reader.readSheet(int(reader.sheetNames().lastIndexOf(sheet)), 1'000'000, v, &error))
        << error.toStdString();
    Sheet out;
    for (const SheetCell& c : v.cells)
        if (!c.error && !c.text.isEmpty())
            out[{c.ref.row - v.used.first.row, c.ref.col - v.used.first.col}] = kindOf(c);
    if (first)
        *first = v.used.first;
    return out;
}

std::string describe(const Sheet& s)
{
    std::string out;
    for (const auto& [at, v] : s)
        out += QStringLiteral("(%1,%2)=%3:%4 ")
                   .arg(at.first)
                   .arg(at.second)
                   .arg(v.text)
                   .arg(QChar(v.kind))
                   .toStdString();
    return out;
}

// --- Load, save back unchanged, read back: every value keeps its kind -----------------------

struct RoundTripCase {
    std::string name;
    QString file;
    QString sheet;
    QString locale;
    bool newWorkbook;
};

std::vector<RoundTripCase> roundTripCases()
{
    std::vector<RoundTripCase> out;
    for (const QString& folder : {QStringLiteral("producers"), QStringLiteral("save-in-place")}) {
        const QDir dir(officeGolden(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files)) {
            XlsxReader reader;
            QString error;
            if (!reader.open(readFile(dir.filePath(file)), &error))
                continue;
            for (const QString& sheet : reader.sheetNames())
                for (const char* locale : {"C", "de_DE"})
                    for (const bool fresh : {false, true}) {
                        std::string name = (folder + u'_' + QFileInfo(file).baseName() + u'_'
                                            + sheet + u'_' + QString::fromLatin1(locale)
                                            + (fresh ? QStringLiteral("_New")
                                                     : QStringLiteral("_InPlace")))
                                               .toStdString();
                        for (char& ch : name)
                            if (!std::isalnum(static_cast<unsigned char>(ch)))
                                ch = '_';
                        out.push_back(
                            {name, dir.filePath(file), sheet, QString::fromLatin1(locale), fresh});
                    }
        }
    }
    return out;
}

class SavedBack : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SavedBack, EveryValueReadsBackWithItsKind)
{
    const RoundTripCase& c = GetParam();
    const QLocale locale(c.locale);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray original = readFile(c.file);
    ASSERT_TRUE(writeFile(file, original));
    const Sheet before = readKinds(original, c.sheet, locale);

    OfficeGrid g(1, 1, locale);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    ASSERT_TRUE(g.io.LoadFromXLSSheet(file, c.sheet).ok());
    const QString target = c.newWorkbook ? dir.filePath(QStringLiteral("new.xlsx")) : file;
    const GridIOResult r = c.newWorkbook ? g.io.SaveToXLS(target)
                                         : g.io.SaveToXLSSheet(target, c.sheet);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    // The grid went in from A1: each cell of the used range is found as far from A1 as it
    // was from the range's first cell (a far block leaves its old cells far away, so the
    // sheet's used range grows).
    XlsxReader reader(locale);
    QString error;
    const QByteArray saved = readFile(target);
    ASSERT_TRUE(reader.open(saved, &error)) << error.toStdString();
    const QString sheet = c.newWorkbook ? reader.sheetNames().value(0) : c.sheet;
    SheetValues v;
    ASSERT_TRUE(
        reader.readSheet(int(reader.sheetNames().lastIndexOf(sheet)), 20'000'000, v, &error));
    Sheet after;
    for (const SheetCell& cell : v.cells)
        if (!cell.error && !cell.text.isEmpty() && cell.ref.row <= g.store.RowCount()
            && cell.ref.col <= g.store.ColCount())
            after[{cell.ref.row - 1, cell.ref.col - 1}] = kindOf(cell);
    // In place a cell the grid left as it read it stays as it was, a text that reads as
    // another kind ("True", "12.5") included; in a new workbook every cell is new and goes in
    // as the value its text reads as.
    Sheet wanted = before;
    if (c.newWorkbook)
        for (auto& [at, v] : wanted) {
            const SheetTypedValue t = SheetValueOfText(v.text, 0, false, locale);
            v.kind = t.type == SheetTypedValue::Boolean ? 'b'
                     : t.type == SheetTypedValue::Text  ? 't'
                                                        : 'n';
        }
    EXPECT_EQ(after, wanted) << "read:   " << describe(after) << "\nwanted: " << describe(wanted);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, SavedBack, ::testing::ValuesIn(roundTripCases()), CaseName());

// --- One text into one cell: the value it goes in as ----------------------------------------

QMap<QString, QByteArray> styledParts(const QByteArray& sheetData, bool date1904 = false)
{
    QMap<QString, QByteArray> parts = workbookParts(sheetData);
    const QByteArray ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns
        + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + ns
        + "styles\" Target=\"styles.xml\"/></Relationships>";
    parts["xl/styles.xml"] = QByteArray("<styleSheet ") + kSheetNs
                             + "><cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\"/>"
                               "<xf numFmtId=\"14\" fontId=\"0\"/></cellXfs></styleSheet>";
    if (date1904)
        parts["xl/workbook.xml"].replace("<sheets>", "<workbookPr date1904=\"1\"/><sheets>");
    return parts;
}

struct TypedCase {
    const char* name;
    QByteArray sheetData;  // of the workbook before
    const char* text;      // written into A1
    const char* locale;
    char kind;              // it reads back as
    const char* sheetHas;   // the worksheet holds
    const char* stylesHas;  // the styles part holds (null: it keeps its bytes)
    bool date1904 = false;
};

const TypedCase kTypedCases[] = {
    // A date into a plain cell gets a style like the cell's that shows dates.
    {"DateIntoPlainCell",
     {},
     "5 Mar 2024",
     "C",
     'n',
     "<c r=\"A1\" s=\"2\"><v>45356</v></c>",
     "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\"/><xf numFmtId=\"14\" fontId=\"0\"/>"
     "<xf numFmtId=\"14\" fontId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"},
    {"DateAndTime",
     {},
     "5 Mar 2024 13:45:30",
     "C",
     'n',
     "<v>45356.57326388889</v>",
     "numFmtId=\"22\""},
    {"TimeOnly", {}, "13:45:30", "C", 'n', "<v>0.5732638888888889</v>", "numFmtId=\"21\""},
    {"TrueIsABoolean", {}, "True", "C", 'b', "<c r=\"A1\" t=\"b\"><v>1</v></c>", nullptr},
    {"FalseIsABoolean", {}, "False", "C", 'b', "<c r=\"A1\" t=\"b\"><v>0</v></c>", nullptr},
    // A date cell keeps its style; nothing is added.
    {"DateIntoDateCell", "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>", "5 Mar 2024", "C",
     'n', "<c r=\"A1\" s=\"1\"><v>45356</v></c>", nullptr},
    // A date cell already showing the text stays as it is, part of a second included.
    {"UnchangedDateKeepsItsValue", "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45356.573269</v></c></row>",
     "5 Mar 2024 13:45:30", "C", 'n', "<c r=\"A1\" s=\"1\"><v>45356.573269</v></c>", nullptr},
    // A number a date cell shows as a number (a serial before the first day).
    {"NumberTextInDateCell", "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>", "-5", "C", 'n',
     "<c r=\"A1\" s=\"1\"><v>-5</v></c>", nullptr},
    {"Date1904System", {}, "5 Mar 2024", "C", 'n', "<v>43894</v>", "numFmtId=\"14\"", true},
    // A year of two digits in a locale that writes them.
    {"TwoDigitYear", {}, "05.03.24", "de_DE", 'n', "<v>45356</v>", "numFmtId=\"14\""},
    {"NotADate", {}, "Mar 5", "C", 't', "t=\"inlineStr\"", nullptr},
    {"BooleanOfOtherCase", {}, "TRUE", "C", 't', "t=\"inlineStr\"", nullptr},
};

class TypedValue : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValue, GoesInAsTheValueItReadsAs)
{
    const TypedCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.xlsx"));
    const QMap<QString, QByteArray> parts = styledParts(c.sheetData, c.date1904);
    ASSERT_TRUE(writeFile(file, zipOf(parts)));
    const QLocale locale(QString::fromLatin1(c.locale));
    OfficeGrid g(1, 1, locale);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{QString::fromUtf8(c.text)}});
    const GridIOResult r = g.io.SaveToXLSSheet(file, "S");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const QByteArray bytes = readFile(file);
    const Sheet back = readKinds(bytes, "S", locale);
    EXPECT_EQ(describe(back), describe({{{0, 0}, {QString::fromUtf8(c.text), c.kind}}}));
    ZipReader zip;
    QString error;
    ASSERT_TRUE(zip.open(bytes, &error));
    QByteArray sheet;
    QByteArray styles;
    ASSERT_TRUE(zip.read("xl/worksheets/sheet1.xml", sheet, &error));
    ASSERT_TRUE(zip.read("xl/styles.xml", styles, &error));
    EXPECT_TRUE(sheet.contains(c.sheetHas)) << sheet.toStdString();
    if (c.stylesHas)
        EXPECT_TRUE(styles.contains(c.stylesHas)) << styles.toStdString();
    else
        EXPECT_EQ(styles, parts["xl/styles.xml"]);
}

INSTANTIATE_TEST_SUITE_P(Cells, TypedValue, ::testing::ValuesIn(kTypedCases), CaseName());

// Several styles added in one save, each once: a date, a time, a date and time, and a second
// date that takes the first one's style.
TEST(TypedValues, StylesAddedOnceEach)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.xlsx"));
    ASSERT_TRUE(writeFile(file, zipOf(styledParts({}))));
    OfficeGrid g(4, 1);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{"5 Mar 2024", "13:45:30", "5 Mar 2024 13:45:30", "6 Mar 2024"}});
    ASSERT_TRUE(g.io.SaveToXLSSheet(file, "S").ok());
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(describe(readKinds(bytes, "S", QLocale::c())),
              "(0,0)=5 Mar 2024:n (0,1)=13:45:30:n (0,2)=5 Mar 2024 13:45:30:n "
              "(0,3)=6 Mar 2024:n ");
    ZipReader zip;
    QString error;
    QByteArray sheet;
    ASSERT_TRUE(zip.open(bytes, &error) && zip.read("xl/worksheets/sheet1.xml", sheet, &error));
    EXPECT_TRUE(
        sheet.contains("<c r=\"A1\" s=\"2\"><v>45356</v></c><c r=\"B1\" s=\"3\">"
                       "<v>0.5732638888888889</v></c><c r=\"C1\" s=\"4\">"
                       "<v>45356.57326388889</v></c><c r=\"D1\" s=\"2\"><v>45357</v></c>"))
        << sheet.toStdString();
}

// A new workbook holds the same kinds: a date with a date format, a time, a boolean.
TEST(NewWorkbookKinds, DatesTimesAndBooleansAreValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.xlsx"));
    OfficeGrid g(5, 1);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{"5 Mar 2024", "13:45:30", "5 Mar 2024 13:45:30", "True", "007"}});
    ASSERT_TRUE(g.io.SaveToXLS(file).ok());
    EXPECT_EQ(describe(readKinds(readFile(file), "Sheet1", QLocale::c())),
              "(0,0)=5 Mar 2024:n (0,1)=13:45:30:n (0,2)=5 Mar 2024 13:45:30:n (0,3)=True:b "
              "(0,4)=007:t ");
}

// --- Results computed from the cells before ---------------------------------------------------

// E2 = B2*2 stored 0.25 from the old B2; after 0.5 went into B2 no reader may show 0.25: the
// result is dropped (also from the cells of an array formula and of a filled formula), and the
// workbook asks the spreadsheet program to calculate everything when it opens it.
TEST(StaleResults, FormulasOutsideTheRangeKeepNoOldResult)
{
    for (const bool withCalcPr : {false, true}) {
        QMap<QString, QByteArray> parts = workbookParts(
            "<row r=\"2\"><c r=\"B2\"><v>0.125</v></c><c r=\"E2\"><f>B2*2</f><v>0.25</v></c>"
            "<c r=\"F2\" t=\"str\"><f>\"x\"&amp;B2</f><v>x0.125</v></c></row>"
            "<row r=\"3\"><c r=\"E3\"><f t=\"array\" ref=\"E3:E4\">B2:B3*2</f><v>0.25</v></c></row>"
            "<row r=\"4\"><c r=\"E4\"><v>0</v></c><c r=\"F4\"><v>7</v></c></row>");
        parts["xl/workbook.xml"].replace("</sheets>",
                                         withCalcPr
                                             ? "</sheets><calcPr calcId=\"191029\"/><extLst/>"
                                             : "</sheets><definedNames/><extLst/>");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stale.xlsx"));
        ASSERT_TRUE(writeFile(file, zipOf(parts)));
        OfficeGrid g(2, 2);
        g.store.SetFixedRows(0);
        g.store.SetFixedCols(0);
        g.fill({{"", ""}, {"", "0.5"}});
        ASSERT_TRUE(g.io.SaveToXLSSheet(file, "S").ok());

        OfficeGrid back(1, 1);
        back.store.SetFixedRows(0);
        back.store.SetFixedCols(0);
        ASSERT_TRUE(back.io.LoadFromXLSSheet(file, "S").ok());
        // The used range is B2:F4; E2 and the array's E3:E4 read empty, F4 keeps its 7.
        EXPECT_EQ(back.texts(), (std::vector<std::vector<QString>>{{"0.5", "", "", "", ""},
                                                                   {"", "", "", "", ""},
                                                                   {"", "", "", "", "7"}}));
        ZipReader zip;
        QString error;
        ASSERT_TRUE(zip.open(readFile(file), &error));
        QByteArray sheet;
        QByteArray workbook;
        ASSERT_TRUE(zip.read("xl/worksheets/sheet1.xml", sheet, &error));
        ASSERT_TRUE(zip.read("xl/workbook.xml", workbook, &error));
        EXPECT_TRUE(
            sheet.contains("<c r=\"E2\"><f>B2*2</f></c><c r=\"F2\" t=\"str\"><f>\"x\"&amp;"
                           "B2</f></c>"))
            << sheet.toStdString();
        EXPECT_TRUE(sheet.contains("<c r=\"E4\"></c>")) << sheet.toStdString();
        EXPECT_TRUE(workbook.contains(withCalcPr
                                          ? "<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"
                                          : "<definedNames/><calcPr fullCalcOnLoad=\"1\"/>"
                                            "<extLst/>"))
            << workbook.toStdString();
    }
}

// --- A formula filled across cells (stored once as a shared formula) -----------------------

struct FilledCase {
    const char* name;
    QByteArray sheetData;
    std::vector<std::vector<QString>> grid;
    std::vector<const char*> sheetHas;
    const char* reads;  // the sheet's cells after, as our reader gives them
};

QByteArray shared(const char* cell, const char* attributes, const char* formula = "")
{
    return QByteArray("<c r=\"") + cell + "\"><f t=\"shared\" " + attributes + ">" + formula
           + "</f><v>1</v></c>";
}

const FilledCase kFilledCases[] = {
    // Filled down B1:B5 from B1; the grid writes A1:B2: B3 holds the formula for B3:B5.
    {"DownFromTheRange",
     "<row r=\"1\"><c r=\"A1\"><v>1</v></c>" + shared("B1", "ref=\"B1:B5\" si=\"0\"", "A1*2")
         + "</row><row r=\"2\">" + shared("B2", "si=\"0\"") + "</row><row r=\"3\">"
         + shared("B3", "si=\"0\"") + "</row><row r=\"4\">" + shared("B4", "si=\"0\"")
         + "</row><row r=\"5\">" + shared("B5", "si=\"0\"") + "</row>",
     {{"x", "y"}, {"", "z"}},
     {"<c r=\"B3\"><f t=\"shared\" ref=\"B3:B5\" si=\"0\">A3*2</f></c>",
      "<c r=\"B4\"><f t=\"shared\" si=\"0\"></f></c>"},
     "A1=x B1=y B2=z "},
    // Filled right B1:D1; the grid writes A1:B1: C1 holds it for C1:D1; a reference moves
    // column by column, an absolute one stays, texts, sheet names and functions do not change.
    {"RightFromTheRange",
     "<row r=\"1\">"
         + shared("B1", "ref=\"B1:D1\" si=\"3\"",
                  "IF(Other!A1&gt;0,\"A1\",LOG10(A1))+'My Sheet'!A$1+$A1+SUM(A:A)")
         + shared("C1", "si=\"3\"") + shared("D1", "si=\"3\"") + "</row>",
     {{"a", "b"}},
     {"<c r=\"C1\"><f t=\"shared\" ref=\"C1:D1\" "
      "si=\"3\">IF(Other!B1&gt;0,&quot;A1&quot;,LOG10(B1))"
      "+'My Sheet'!B$1+$A1+SUM(B:B)</f></c>"},
     "A1=a B1=b "},
    // Filled over A1:B3 from A1; the grid writes A1:A2: B1 comes first but A3 lies left of it,
    // so each cell outside holds its own formula; whole rows move down.
    {"AroundTheRange",
     "<row r=\"1\">" + shared("A1", "ref=\"A1:B3\" si=\"0\"", "C1+$C$1+SUM(1:2)")
         + shared("B1", "si=\"0\"") + "</row><row r=\"2\">" + shared("A2", "si=\"0\"")
         + shared("B2", "si=\"0\"") + "</row><row r=\"3\">" + shared("A3", "si=\"0\"")
         + shared("B3", "si=\"0\"") + "</row>",
     {{"p"}, {"q"}},
     {"<c r=\"B1\"><f>D1+$C$1+SUM(1:2)</f></c>", "<c r=\"B2\"><f>D2+$C$1+SUM(2:3)</f></c>",
      "<c r=\"A3\"><f>C3+$C$1+SUM(3:4)</f></c>", "<c r=\"B3\"><f>D3+$C$1+SUM(3:4)</f></c>"},
     "A1=p A2=q "},
    // Texts (with a doubled quote), a table's columns, another workbook's index, a number
    // with an exponent and a name with a dot stay; the cell references move down one row.
    {"TextsTablesAndNamesStay",
     "<row r=\"1\">"
         + shared("A1", "ref=\"A1:A2\" si=\"0\"",
                  "\"x\"\"B1\"\"\"&amp;Table1[[#This Row],[C1]]&amp;[1]Book!D1&amp;1E+5&amp;"
                  "my.name&amp;E$1&amp;'It''s'!F1")
         + "</row><row r=\"2\">" + shared("A2", "si=\"0\"") + "</row>",
     {{"p"}},
     {"<c r=\"A2\"><f t=\"shared\" ref=\"A2\" si=\"0\">&quot;x&quot;&quot;B1&quot;&quot;&quot;"
      "&amp;Table1[[#This Row],[C1]]&amp;[1]Book!D2&amp;1E+5&amp;my.name&amp;E$1&amp;"
      "'It''s'!F2</f></c>"},
     "A1=p "},
    // A reference moved off the sheet's last row becomes #REF!, as the spreadsheet program
    // gives it.
    {"OffTheSheet",
     "<row r=\"1\">" + shared("A1", "ref=\"A1:A2\" si=\"0\"", "A1048576") + "</row><row r=\"2\">"
         + shared("A2", "si=\"0\"") + "</row>",
     {{"p"}},
     {"<c r=\"A2\"><f t=\"shared\" ref=\"A2\" si=\"0\">#REF!</f></c>"},
     "A1=p "},
};

class FilledFormula : public ::testing::TestWithParam<FilledCase> {};

TEST_P(FilledFormula, GoesOnInTheCellsOutsideTheRange)
{
    const FilledCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("filled.xlsx"));
    ASSERT_TRUE(writeFile(file, zipOf(workbookParts(c.sheetData))));
    OfficeGrid g(int(c.grid[0].size()), int(c.grid.size()));
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill(c.grid);
    const GridIOResult r = g.io.SaveToXLSSheet(file, "S");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ZipReader zip;
    QString error;
    ASSERT_TRUE(zip.open(readFile(file), &error));
    QByteArray sheet;
    ASSERT_TRUE(zip.read("xl/worksheets/sheet1.xml", sheet, &error));
    for (const char* has : c.sheetHas)
        EXPECT_TRUE(sheet.contains(has)) << has << "\n" << sheet.toStdString();
    std::string reads;
    for (const auto& [at, v] : readKinds(readFile(file), "S", QLocale::c())) {
        reads += (ColumnLetters(at.second + 1) + QString::number(at.first + 1) + u'=' + v.text
                  + u' ')
                     .toStdString();
    }
    EXPECT_EQ(reads, c.reads);
}

INSTANTIATE_TEST_SUITE_P(Sheets, FilledFormula, ::testing::ValuesIn(kFilledCases), CaseName());

// --- Names and texts XML cannot hold --------------------------------------------------------

struct NameCase {
    const char* name;
    QString sheet;
};

const NameCase kBadNames[] = {
    {"NonCharacterFFFE", QStringLiteral("N") + QChar(0xFFFE)},
    {"NonCharacterFFFF", QStringLiteral("N") + QChar(0xFFFF)},
    {"LoneHighSurrogate", QStringLiteral("N") + QChar(0xD800)},
    {"LoneLowSurrogate", QChar(0xDC00) + QStringLiteral("N")},
    {"ControlCharacter", QStringLiteral("N") + QChar(0x0B)},
};

class BadSheetName : public ::testing::TestWithParam<NameCase> {};

// Refused with a message, the file as it was: once and again (a second save used to add a
// second sheet named "N?"), and for a new workbook too.
TEST_P(BadSheetName, IsRefusedAndTheFileStaysAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.xlsx"));
    const QByteArray before = zipOf(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    ASSERT_TRUE(writeFile(file, before));
    OfficeGrid g(1, 1);
    g.fill({{"a"}});
    for (int round = 0; round < 2; ++round) {
        const GridIOResult r = g.io.SaveToXLSSheet(file, GetParam().sheet);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.message.contains("sheet name")) << r.message.toStdString();
        EXPECT_EQ(readFile(file), before);
    }
    const QString fresh = dir.filePath(QStringLiteral("fresh.xlsx"));
    const GridIOResult r = g.io.SaveToXLSSheet(fresh, GetParam().sheet);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("sheet name")) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, BadSheetName, ::testing::ValuesIn(kBadNames), CaseName());

struct TextCase {
    const char* name;
    QString text;
};

const TextCase kHardTexts[] = {
    {"LoneHighSurrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")},
    {"LoneLowSurrogateFirst", QChar(0xDC00) + QStringLiteral("b")},
    {"SurrogatePair", QString::fromUtf8("\xF0\x9D\x84\x9E")},
    {"NonCharacters", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF)},
    {"EscapeBeforeAControlCharacter", QStringLiteral("_x0041") + QChar(0x01)},
    {"EscapeBeforeALoneSurrogate", QStringLiteral("_x0041") + QChar(0xD800)},
    {"EscapeItself", QStringLiteral("_x0041_ and _x005F_")},
    {"ControlCharacters", QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QStringLiteral("b")},
    {"TabAndBreak", QStringLiteral(" a\tb\nc ")},
};

class HardText : public ::testing::TestWithParam<TextCase> {};

// Every text reads back as the grid held it, in place and in a new workbook.
TEST_P(HardText, ReadsBackAsTheGridHeldIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("texts.xlsx"));
    ASSERT_TRUE(writeFile(file, zipOf(workbookParts({}))));
    OfficeGrid g(1, 1);
    g.store.SetFixedRows(0);
    g.store.SetFixedCols(0);
    g.fill({{GetParam().text}});
    const QString fresh = dir.filePath(QStringLiteral("fresh.xlsx"));
    for (const QString& target : {file, fresh}) {
        SCOPED_TRACE(target.toStdString());
        const GridIOResult r = target == file ? g.io.SaveToXLSSheet(target, "S")
                                              : g.io.SaveToXLS(target);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        OfficeGrid back(1, 1);
        back.store.SetFixedRows(0);
        back.store.SetFixedCols(0);
        ASSERT_TRUE(back.io.LoadFromXLS(target).ok());
        EXPECT_EQ(back.store.GetCellEx(0, 0), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HardText, ::testing::ValuesIn(kHardTexts), CaseName());

}  // namespace
}  // namespace zfw::test
