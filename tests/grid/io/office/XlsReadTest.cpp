// Legacy .xls workbooks made here (BIFF8 records in a compound file): booleans and error
// values read as the .xlsx reader gives them, and damaged or hostile containers refused with
// the file named and the grid left as it was.

#include "OfficeTestSupport.h"
#include "XlsTestSupport.h"

#include "grid/io/office/CompoundFile.h"
#include "grid/io/office/XlsRecords.h"

#include "support/CaseName.h"

#include <QFile>
#include <QtEndian>

namespace zfw::test {
namespace {

using Rows = std::vector<std::vector<QString>>;

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// TRUE, FALSE, the numbers 1 and 0, #N/A, and a formula whose cached result is TRUE.
const std::vector<XlsValue> kValues = {
    {XlsValue::Boolean, 0, 0, 1},  {XlsValue::Boolean, 0, 1, 0},
    {XlsValue::Number, 0, 2, 1},   {XlsValue::Number, 0, 3, 0},
    {XlsValue::Error, 0, 4, 0x2A}, {XlsValue::FormulaBoolean, 0, 5, 1},
};

// The same values as an .xlsx workbook.
QByteArray sameAsXlsx()
{
    return zipOf(
        workbookParts("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c>"
                      "<c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\"><v>1</v></c>"
                      "<c r=\"D1\"><v>0</v></c><c r=\"E1\" t=\"e\"><v>#N/A</v></c>"
                      "<c r=\"F1\" t=\"b\"><f>TRUE()</f><v>1</v></c></row>"));
}

struct Layout {
    const char* name;
    bool padded;  // false: the workbook stream lives in the container's mini stream
};

class XlsValues : public ::testing::TestWithParam<Layout> {};

TEST_P(XlsValues, BooleansAndErrorsReadAsTheXlsxReaderGivesThem)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "values.xls",
                                   xlsFile("Sheet1", kValues, GetParam().padded));
    OfficeGrid xls(6, 1);
    xls.fill({{"a", "b", "c", "d", "kept", "f"}});
    OfficeGrid xlsx(6, 1);
    xlsx.fill({{"a", "b", "c", "d", "kept", "f"}});

    const GridIOResult r = xls.io.LoadFromXLS(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_TRUE(xlsx.io.loadXlsxBytes(sameAsXlsx(), "same.xlsx").ok());
    // An error value leaves the grid's text, as in .xlsx; the number 1 stays a number.
    const Rows expected = {{"True", "False", "1", "0", "kept", "True"}};
    EXPECT_EQ(xlsx.texts(), expected);
    EXPECT_EQ(xls.texts(), expected);
    EXPECT_EQ(xls.io.GetXLSSheets(path), QStringList({"Sheet1"}));
}

INSTANTIATE_TEST_SUITE_P(Xls, XlsValues,
                         ::testing::Values(Layout{"Padded", true}, Layout{"MiniStream", false}),
                         CaseName());

TEST(XlsSheets, NamedSheetGetsItsOwnFlags)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "named.xls",
                                   xlsFile(QString::fromUtf8("Daten \u00E4"), kValues));
    OfficeGrid g(1, 1);
    ASSERT_TRUE(g.io.LoadFromXLSSheet(path, QString::fromUtf8("Daten \u00E4")).ok());
    EXPECT_EQ(g.texts()[0][0], "True");
    EXPECT_EQ(g.texts()[0][1], "False");
}

// A good file with four bytes replaced (little-endian) at an offset.
QByteArray patched(QByteArray b, qsizetype at, std::uint32_t v)
{
    const auto le = qToLittleEndian(v);
    std::memcpy(b.data() + at, &le, 4);
    return b;
}

QByteArray good() { return xlsFile("Sheet1", kValues); }

// The padded file's layout: the allocation table in sector 0 (file offset 512), the
// directory in sector 1 (offset 1024; the workbook's entry at 1152), the workbook stream
// from sector 2 (offset 1536).
constexpr qsizetype kFat = 512;
constexpr qsizetype kBookEntry = 1024 + 128;
constexpr qsizetype kBook = 1536;

// A workbook of 254 sectors whose list of allocation-table sectors runs on in a chain that
// comes back to its own sector.
QByteArray tableListLoop()
{
    QByteArray book = biff8Workbook("Sheet1", kValues);
    book += QByteArray(130000 - book.size(), char(0));
    QByteArray b = compoundFile({{QStringLiteral("Workbook"), book}});
    b = patched(b, 44, 240);  // allocation-table sectors
    b = patched(b, 68, 10);   // first sector of the list's chain
    b = patched(b, 72, 5);    // sectors in that chain
    // The last slot of sector 10 names the next sector of the chain: itself.
    return patched(b, (10 + 1) * 512 + 508, 10);
}

QByteArray bookRecordPatched(std::uint16_t find, std::uint32_t replace, int at = 0)
{
    QByteArray b = good();
    QByteArray head(2, 0);
    head[0] = char(find & 0xFF);
    head[1] = char(find >> 8);
    const qsizetype i = b.indexOf(head, kBook);
    EXPECT_GE(i, 0);
    return patched(b, i + at, replace);
}

QByteArray golden(const char* name)
{
    QFile f(officeGolden(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

BiffRecords cell(std::uint16_t type, const QByteArray& data)
{
    BiffRecords r;
    r.add(type, data);
    return r;
}

BiffRecords sstOf(const QStringList& strings) { return biffSst(strings); }

// An SST record that claims count strings and holds none.
BiffRecords sstCounted(std::uint32_t count)
{
    QByteArray d;
    BiffRecords::u32(d, count);
    BiffRecords::u32(d, count);
    return cell(0x00FC, d);
}

// Two strings, the second cut short after two of its five characters.
BiffRecords sstCut()
{
    QByteArray d;
    BiffRecords::u32(d, 2);
    BiffRecords::u32(d, 2);
    d += biffString("abc") + biffString("defgh").left(5);
    return cell(0x00FC, d);
}

// One string of two 16-bit characters whose first ends halfway at the SST record's end.
BiffRecords sstHalfWide()
{
    QByteArray d;
    BiffRecords::u32(d, 1);
    BiffRecords::u32(d, 1);
    d += QByteArray("\x02\x00\x01\x41", 4);
    BiffRecords r = cell(0x00FC, d);
    r.add(0x003C, QByteArray("\x01\x00\x42\x00", 4));
    return r;
}

BiffRecords labelSst(int row, int col, std::uint32_t index)
{
    QByteArray c = biffCellHead(row, col, 15);
    BiffRecords::u32(c, index);
    return cell(0x00FD, c);
}

// Cells first to last of a row as RK integers 1, 2 ...; the record's last column says last.
BiffRecords mulRk(int row, int first, int count, int last)
{
    QByteArray c = biffCellHead(row, first, 15).left(4);
    for (int k = 0; k < count; ++k) {
        BiffRecords::u16(c, 15);
        BiffRecords::u32(c, std::uint32_t(((k + 1) << 2) | 2));
    }
    BiffRecords::u16(c, std::uint16_t(last));
    return cell(0x00BD, c);
}

// A formula in A1 whose cached result is of a kind (0 a text in the STRING record after it,
// 1 a boolean, 2 an error, 3 an empty text) and value.
BiffRecords formulaOfKind(int kind, int value = 0)
{
    QByteArray c = biffCellHead(0, 0, 15);
    c.append(char(kind));
    c.append(char(0));
    c.append(char(value));
    c.append(QByteArray(3, char(0)));
    BiffRecords::u16(c, 0xFFFF);
    BiffRecords::u16(c, 0);
    BiffRecords::u32(c, 0);
    BiffRecords::u16(c, 1);
    c.append(char(0x1D));
    return cell(0x0006, c);
}

// A formula in A1 whose text result is the STRING record of data, then CONTINUE records.
BiffRecords formulaText(const QByteArray& data, const QList<QByteArray>& continued = {})
{
    BiffRecords r = formulaOfKind(0);
    r.add(0x0207, data);
    for (const QByteArray& c : continued)
        r.add(0x003C, c);
    return r;
}

// A workbook of Excel 2.x to 4.0: a BOF record of the version, a number at A1, EOF.
QByteArray oldBiff(std::uint16_t bof, int length)
{
    QByteArray head;
    BiffRecords::u16(head, bof == 0x0009 ? 0x0002 : 0x0000);
    BiffRecords::u16(head, 0x0010);
    head += QByteArray(length - 4, char(0));
    QByteArray number = biffCellHead(0, 0, 15);
    BiffRecords::f64(number, 1);
    BiffRecords r;
    r.add(bof, head);
    r.add(0x0203, number);
    r.add(0x000A, {});
    return r.bytes();
}

// A padded workbook of one sheet "S" with shared strings (or other global records) and cells; the dimension covers the
// cells unless given.
QByteArray bookWith(const BiffRecords& strings, const BiffRecords& cells = {}, int rows = 1,
                    int cols = 1)
{
    BiffBook b;
    b.strings = strings;
    b.cells = cells;
    b.rows = rows;
    b.cols = cols;
    QByteArray book = biff8Book(QStringLiteral("S"), b);
    book += QByteArray(std::max<qsizetype>(0, 4096 - book.size()), char(0));
    return compoundFile({{QStringLiteral("Workbook"), book}});
}

struct HostileXls {
    const char* name;
    QByteArray (*bytes)();
    const char* why;
    bool inSheet = false;  // the sheet's records are damaged: its name is still listed
};

const HostileXls kHostile[] = {
    {"truncatedInTheStream", [] { return good().left(kBook + 1000); }, "bytes in a file of"},
    {"lastSectorCutShort", [] { return good().chopped(100); }, "sector 9 outside the file"},
    {"truncatedHeader", [] { return good().left(300); }, "no compound file"},
    {"chainLoops", [] { return patched(good(), kFat + 3 * 4, 2); }, "loops at sector 2"},
    {"directoryLoops", [] { return patched(good(), kFat + 1 * 4, 1); }, "loops at sector 1"},
    {"chainOutsideTable", [] { return patched(good(), kFat + 2 * 4, 0x00FFFFFF); }, "chain ends"},
    {"hugeStream", [] { return patched(good(), kBookEntry + 120, 0x7FFFFFF0); },
     "bytes in a file of"},
    {"hugeTableCount", [] { return patched(good(), 44, 0xFFFFFFFF); }, "allocation table sectors"},
    {"tableSectorOutside", [] { return patched(good(), 76, 5000); }, "outside the file"},
    {"tableListLoops", tableListLoop, "allocation table list damaged at sector 10"},
    {"noWorkbookStream", [] { return patched(good(), kBookEntry, 0x00580058); }, "no Workbook"},
    {"recordPastTheStream", [] { return patched(good(), kBook + 2, 0x0600FFFF); },
     "runs past the stream"},
    {"encrypted", [] { return bookRecordPatched(0x0042, 0x0002002F); }, "encrypted"},
    {"sheetOffsetOutside", [] { return bookRecordPatched(0x0085, 0x7FFFFFFF, 4); },
     "starts with no BOF"},
    // Workbooks that passed the record check once and then crashed the reading library:
    // a number format's 16-bit characters, or its count, running past the record, and the
    // root entry's name length far beyond the 64 bytes a name has.
    {"wideFormatTextPastRecord", [] { return golden("wide_format_text_past_record.xls"); },
     "FORMAT record at offset 536: its text runs past the record"},
    {"formatCountPastRecord", [] { return golden("format_count_past_record.xls"); },
     "FORMAT record at offset 536: its text runs past the record"},
    {"rootNameTooLong", [] { return golden("root_name_too_long.xls"); },
     "directory entry 0 has a name of 7680 bytes"},
    {"sharedStringsPastRecords", [] { return bookWith(sstCut()); }, "SST record at offset"},
    {"moreSharedStringsThanBytes", [] { return bookWith(sstCounted(0x10000000)); },
     "268435456 strings in 8 bytes"},
    {"halfWideCharacterBeforeContinue", [] { return bookWith(sstHalfWide()); },
     "string 1 of 1 runs past its records"},
    {"sharedStringIndexOutside", [] { return bookWith(sstOf({"a"}), labelSst(0, 0, 1)); },
     "LABELSST record at offset 607: string 2 of 1", true},
    {"labelPastRecord",
     [] {
         return bookWith({}, cell(0x0204, biffCellHead(0, 0, 15)
                                              + QByteArray("\x09\x00\x00"
                                                           "abc",
                                                           6)));
     },
     "LABEL record at offset 591: its text runs past the record", true},
    {"numberCutShort",
     [] { return bookWith({}, cell(0x0203, biffCellHead(0, 0, 15) + QByteArray(4, 0))); },
     "NUMBER record at offset 591: 10 bytes, 14 needed", true},
    {"mulRkColumnsDisagree", [] { return bookWith({}, mulRk(0, 2, 3, 9)); },
     "MULRK record at offset 591: 24 bytes do not hold the columns 2 to 9", true},
    {"dimensionBeyondSheet", [] { return bookWith({}, {}, 70000, 3); },
     "DIMENSION record at offset 573: 70000 rows and 3 columns", true},
    {"mulBlankColumnsDisagree",
     [] {
         return bookWith({},
                         cell(0x00BE, biffCellHead(0, 2, 15) + QByteArray("\x0F\x00\x09\x00", 4)));
     },
     "MULBLANK record at offset 591: 10 bytes do not hold the columns 2 to 9", true},
    // Excel 2.x to 4.0 wrote bare record streams, no compound file: "not a zip archive" used
    // to be the reason given.
    {"excel2Workbook", [] { return oldBiff(0x0009, 4); },
     "Excel 2.x to 4.0, whose format is not read"},
    {"excel4Workbook", [] { return oldBiff(0x0409, 6); },
     "Excel 2.x to 4.0, whose format is not read"},
};

class XlsHostile : public ::testing::TestWithParam<HostileXls> {};

TEST_P(XlsHostile, RefusedNamingTheFileAndGridUnchanged)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "hostile.xls", GetParam().bytes());
    OfficeGrid g;
    g.fill({{"a", "b", "c"}});
    const Rows before = g.texts();
    const GridIOResult r = g.io.LoadFromXLS(path);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("hostile.xls")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(GetParam().why))) << r.message.toStdString();
    EXPECT_EQ(g.texts(), before);
    GridIOResult listed;
    g.io.GetXLSSheets(path, &listed);
    EXPECT_EQ(listed.ok(), GetParam().inSheet) << listed.message.toStdString();
    if (!GetParam().inSheet) {
        EXPECT_TRUE(listed.message.contains(QString::fromUtf8(GetParam().why)))
            << listed.message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Xls, XlsHostile, ::testing::ValuesIn(kHostile), CaseName());

// Values of every cell record a workbook keeps them in, as the grid shows them.
struct ValidXls {
    const char* name;
    QByteArray (*bytes)();
    Rows texts;
};

// A string whose first two characters end the SST record in 8 bits and whose third, 16 bits
// wide, is in the CONTINUE record after it.
BiffRecords sstWidthChanges()
{
    QByteArray d;
    BiffRecords::u32(d, 2);
    BiffRecords::u32(d, 2);
    d += biffString("one")
         + QByteArray(
             "\x03\x00\x00"
             "ab",
             5);
    BiffRecords r = cell(0x00FC, d);
    r.add(0x003C, QByteArray("\x01\xAC\x20", 3));
    return r;
}

QByteArray numberRecords()
{
    BiffRecords cells;
    const std::uint32_t rks[] = {(5u << 2) | 2, (1234u << 2) | 3, 0x3FF00000u, 0x3FF00001u,
                                 (std::uint32_t(-7) << 2) | 2};
    for (int i = 0; i < 5; ++i) {
        QByteArray c = biffCellHead(0, i, 15);
        BiffRecords::u32(c, rks[i]);
        cells.add(0x027E, c);
    }
    cells += mulRk(1, 1, 3, 3);
    QByteArray n = biffCellHead(2, 0, 15);
    BiffRecords::f64(n, 1234567.5);
    cells.add(0x0203, n);
    QByteArray f = biffCellHead(2, 1, 15);
    BiffRecords::f64(f, 2.5);
    BiffRecords::u16(f, 0);
    BiffRecords::u32(f, 0);
    BiffRecords::u16(f, 0);
    cells.add(0x0006, f);
    return bookWith({}, cells, 3, 5);
}

QByteArray textRecords()
{
    BiffRecords cells = labelSst(0, 0, 0);
    cells += labelSst(0, 1, 1);
    cells.add(0x0204, biffCellHead(0, 2, 15) + biffString(QString::fromUtf8("l\u00E4bel \u20AC")));
    return bookWith(sstWidthChanges(), cells, 1, 4);
}

// A formula's text result in a STRING record continued in a CONTINUE record (16-bit there).
QByteArray formulaTexts()
{
    const BiffRecords text = formulaText(QByteArray("\x04\x00\x00"
                                                    "ab",
                                                    5),
                                         {QByteArray("\x01\x63\x00\x64\x00", 5)});
    return bookWith({}, text, 1, 1);
}

QByteArray emptyFormulaText() { return bookWith({}, formulaOfKind(3), 1, 1); }

// A NUMBER record of 7 at B1, after a formula in A1.
BiffRecords sevenAtB1()
{
    QByteArray n = biffCellHead(0, 1, 15);
    BiffRecords::f64(n, 7);
    return cell(0x0203, n);
}

// A formula's text result of 16-bit characters going on in a CONTINUE record without the
// width byte, as some writers put a long one: the records' lengths leave no room for it.
QByteArray formulaTextWithoutWidthByte()
{
    BiffRecords cells = formulaText(QByteArray("\x04\x00\x01\x61\x00\x62\x00", 7),
                                    {QByteArray("\x63\x00\x64\x00", 4)});
    cells += sevenAtB1();
    return bookWith({}, cells, 1, 2);
}

// Formula results that cannot be read: a text longer than its records, a result of no
// known kind. Their cells are empty; the rest loads.
QByteArray formulaTextPastRecords()
{
    BiffRecords cells = formulaText(
        QByteArray("\x05\x00\x00"
                   "ab",
                   5));
    cells += sevenAtB1();
    return bookWith({}, cells, 1, 2);
}

QByteArray formulaResultOfUnknownKind()
{
    BiffRecords cells = formulaOfKind(9);
    cells += sevenAtB1();
    return bookWith({}, cells, 1, 2);
}

// Formatted empty cells: a BLANK at A1, a number at B2, a MULBLANK over B3:D3. The cells
// decide the used range, A1:D3, within a declared dimension of 10 x 10.
QByteArray blankCellsBoundTheUsedRange()
{
    BiffRecords cells = cell(0x0201, biffCellHead(0, 0, 15));
    QByteArray n = biffCellHead(1, 1, 15);
    BiffRecords::f64(n, 5);
    cells.add(0x0203, n);
    cells.add(0x00BE, biffCellHead(2, 1, 15) + QByteArray("\x0F\x00\x0F\x00\x03\x00", 6));
    return bookWith({}, cells, 10, 10);
}

// A LABEL whose text goes on in a CONTINUE record, 16 bits wide there.
QByteArray labelOverContinue()
{
    BiffRecords cells = cell(0x0204, biffCellHead(0, 0, 15)
                                         + QByteArray("\x05\x00\x00"
                                                      "abc",
                                                      6));
    cells.add(0x003C, QByteArray("\x01\xAC\x20\x64\x00", 5));
    return bookWith({}, cells, 1, 1);
}

// A long shared string split where writers split it: at the record's 8224 bytes.
QByteArray longSharedString()
{
    return bookWith(biffSst({QString("x").repeated(5000), QString("y").repeated(5000)}),
                    labelSst(0, 1, 1), 1, 2);
}

// Dates and times by built-in and own number formats, in the 1900 and 1904 date systems.
QByteArray datesOf(bool date1904)
{
    BiffBook b;
    if (date1904) {
        QByteArray d;
        BiffRecords::u16(d, 1);
        b.globals.add(0x0022, d);
    }
    b.globals += biffFormat(164, "yyyy-mm-dd hh:mm:ss");
    b.globals += biffFormat(165, "[h]:mm");
    b.globals += biffFormat(166, "0.00");
    b.xfFormats = {14, 22, 20, 164, 165, 166};
    const double serial = date1904 ? 45356.573263888889 - 1462 : 45356.573263888889;
    for (int i = 0; i < 6; ++i) {
        QByteArray c = biffCellHead(0, i, 15 + i);
        BiffRecords::f64(c, serial);
        b.cells.add(0x0203, c);
    }
    b.rows = 1;
    b.cols = 6;
    QByteArray book = biff8Book(QStringLiteral("S"), b);
    book += QByteArray(std::max<qsizetype>(0, 4096 - book.size()), char(0));
    return compoundFile({{QStringLiteral("Workbook"), book}});
}

const ValidXls kValid[] = {
    {"numbersOfEveryRecord",
     numberRecords,
     {{"5", "12.34", "1", "0.01", "-7"},
      {"", "1", "2", "3", ""},
      {"1234567.5", "2.5", "", "", ""}}},
    // The dimension declares a fourth column, which adds nothing to the cells' three.
    {"sharedStringsAndLabels",
     textRecords,
     {{"one", QString::fromUtf8("ab\u20AC"), QString::fromUtf8("l\u00E4bel \u20AC")}}},
    {"formulaTextOverContinue", formulaTexts, {{QString::fromUtf8("abcd")}}},
    {"formulaEmptyText", emptyFormulaText, {{""}}},
    // The used range starts at the first used cell, B1.
    {"longSharedStringOverContinue", longSharedString, {{QString("y").repeated(5000)}}},
    // "D" stands for the C locale's short date of 5 March 2024. A date-only format (14) keeps
    // the value's time of day.
    {"dates1900",
     [] { return datesOf(false); },
     {{"D 13:45:30", "D 13:45:30", "13:45:30", "D 13:45:30", "13:45:30", "45356.57326388889"}}},
    {"dates1904",
     [] { return datesOf(true); },
     {{"D 13:45:30", "D 13:45:30", "13:45:30", "D 13:45:30", "13:45:30", "43894.57326388889"}}},
    // A dimension of the whole sheet (65,536 x 256, more than the cell limit) over one cell:
    // the cells decide, as in .xlsx; the sheet used to be refused.
    {"dimensionBeyondTheCells",
     [] {
         return bookWith({}, cell(0x0203, biffCellHead(1, 1, 15) + QByteArray(8, 0)), 65536, 256);
     },
     {{"0"}}},
    {"labelOverContinue", labelOverContinue, {{QString::fromUtf8("abc\u20ACd")}}},
    {"formulaTextWithoutWidthByte", formulaTextWithoutWidthByte, {{"abcd", "7"}}},
    // Both used to refuse the whole workbook.
    {"formulaTextPastRecords", formulaTextPastRecords, {{"", "7"}}},
    {"formulaResultOfUnknownKind", formulaResultOfUnknownKind, {{"", "7"}}},
    {"blankCellsBoundTheUsedRange",
     blankCellsBoundTheUsedRange,
     {{"", "", "", ""}, {"", "5", "", ""}, {"", "", "", ""}}},
    // A dimension of A1:E10 over one value at B3: the cells decide, B3 alone; it used to load
    // as 4 x 8.
    {"dimensionPastTheCells",
     [] {
         QByteArray n = biffCellHead(2, 1, 15);
         BiffRecords::f64(n, 9);
         return bookWith({}, cell(0x0203, n), 10, 5);
     },
     {{"9"}}},
};

class XlsCells : public ::testing::TestWithParam<ValidXls> {};

TEST_P(XlsCells, ReadAsTheGridShowsThem)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "cells.xls", GetParam().bytes());
    OfficeGrid g(1, 1);
    const GridIOResult r = g.io.LoadFromXLS(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const QString day = QLocale::c().toString(QDate(2024, 3, 5), QLocale::ShortFormat);
    Rows expected = GetParam().texts;
    for (auto& row : expected)
        for (QString& t : row)
            if (t.startsWith(u'D'))
                t.replace(0, 1, day);
    EXPECT_EQ(g.texts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Xls, XlsCells, ::testing::ValuesIn(kValid), CaseName());
// A BIFF5 workbook (stream "Book"): texts are bytes of the code page the workbook names.
TEST(XlsBiff5, SheetNamesAndTextsInTheWorkbooksCodePage)
{
    const auto bof = [](std::uint16_t kind) {
        QByteArray b;
        BiffRecords::u16(b, 0x0500);
        BiffRecords::u16(b, kind);
        BiffRecords::u32(b, 0);
        return b;
    };
    BiffRecords sheet;
    sheet.add(0x0809, bof(0x0010));
    QByteArray dim;
    for (const std::uint16_t v : {0, 2, 0, 2, 0})
        BiffRecords::u16(dim, v);
    sheet.add(0x0200, dim);
    sheet.add(0x0204, biffCellHead(0, 0, 15)
                          + QByteArray("\x05\x00Gr\xFC\xDF"
                                       "e",
                                       7));
    QByteArray number = biffCellHead(1, 1, 15);
    BiffRecords::f64(number, 0.25);
    sheet.add(0x0203, number);
    QByteArray formula = biffCellHead(1, 0, 15);
    formula += QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8);
    formula += QByteArray(8, char(0));
    sheet.add(0x0006, formula);
    sheet.add(0x0207, QByteArray("\x02\x00\xE4"
                                 "b",
                                 4));
    sheet.add(0x000A, {});

    BiffRecords globals;
    globals.add(0x0809, bof(0x0005));
    QByteArray cp;
    BiffRecords::u16(cp, 1252);
    globals.add(0x0042, cp);
    QByteArray bound;
    BiffRecords::u32(bound, 0);
    bound += QByteArray(
        "\x00\x00\x07"
        "Blatt \xE4",
        10);
    const qsizetype boundAt = globals.size() + 4;
    globals.add(0x0085, bound);
    globals.add(0x000A, {});
    QByteArray book = globals.bytes();
    const auto at = qToLittleEndian(std::uint32_t(book.size()));
    std::memcpy(book.data() + boundAt, &at, 4);
    book += sheet.bytes();
    book += QByteArray(4096 - book.size(), char(0));

    QTemporaryDir dir;
    const QString path = writeFile(dir, "old.xls", compoundFile({{QStringLiteral("Book"), book}}));
    OfficeGrid g(1, 1);
    const QString name = QString::fromUtf8("Blatt \u00E4");
    EXPECT_EQ(g.io.GetXLSSheets(path), QStringList({name}));
    const GridIOResult r = g.io.LoadFromXLSSheet(path, name);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.texts(), Rows({{QString::fromUtf8("Gr\u00FC\u00DFe"), ""},
                               {QString::fromUtf8("\u00E4b"), "0.25"}}));
}

// Shared strings split over CONTINUE records (one changing its width there), labels, RK and
// MULRK numbers, a formula's text result: the parts a damaged file can cut.
QByteArray richBook()
{
    BiffRecords sst = biffSst({"one", QString("x").repeated(40), QString::fromUtf8("\u20AC uro")},
                              24);
    BiffRecords cells = labelSst(0, 0, 0);
    cells.add(0x00FD, biffCellHead(0, 1, 15) + QByteArray("\x01\x00\x00\x00", 4));
    cells.add(0x00FD, biffCellHead(0, 2, 15) + QByteArray("\x02\x00\x00\x00", 4));
    cells.add(0x0204, biffCellHead(1, 0, 15) + biffString(QString::fromUtf8("l\u00E4bel")));
    cells += mulRk(1, 1, 2, 2);
    cells += formulaText(biffString("abc"));
    BiffBook b;
    b.strings = sst;
    b.cells = cells;
    b.rows = 2;
    b.cols = 3;
    QByteArray book = biff8Book(QStringLiteral("S"), b);
    return compoundFile({{QStringLiteral("Workbook"), book}});
}

// Every prefix and every single flipped byte of the layouts: a reason or a result, never a
// read outside the input (the sanitizer build runs this too).
TEST(XlsDamaged, PrefixesAndFlippedBytesNeverCrash)
{
    const QByteArray files[] = {xlsFile("Sheet1", kValues, true), xlsFile("Sheet1", kValues, false),
                                richBook()};
    for (const QByteArray& file : files) {
        const auto check = [](const QByteArray& b) {
            XlsReader reader;
            QString why;
            if (!reader.open(b, &why)) {
                EXPECT_FALSE(why.isEmpty());
                return;
            }
            SheetValues sheet;
            if (!reader.readSheet(0, 1000000, sheet, &why)) {
                EXPECT_FALSE(why.isEmpty());
                return;
            }
            for (const SheetCell& c : sheet.cells)
                EXPECT_TRUE(c.ref.col <= sheet.used.last.col && c.ref.row <= sheet.used.last.row);
        };
        for (qsizetype n = 0; n < file.size(); n += 7)
            check(file.left(n));
        for (qsizetype i = 0; i < file.size(); ++i) {
            QByteArray b = file;
            b[i] = char(b[i] ^ 0xA5);
            check(b);
        }
    }
}

}  // namespace
}  // namespace zfw::test
