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

struct HostileXls {
    const char* name;
    QByteArray (*bytes)();
    const char* why;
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
    EXPECT_FALSE(listed.ok());
}

INSTANTIATE_TEST_SUITE_P(Xls, XlsHostile, ::testing::ValuesIn(kHostile), CaseName());

// Every prefix and every single flipped byte of both layouts: a reason or a result, never a
// read outside the input (the sanitizer build runs this too).
TEST(XlsDamaged, PrefixesAndFlippedBytesNeverCrash)
{
    for (const bool padded : {true, false}) {
        const QByteArray file = xlsFile("Sheet1", kValues, padded);
        const auto check = [](const QByteArray& b) {
            XlsFlagReader reader;
            QString why;
            if (!reader.open(b, &why)) {
                EXPECT_FALSE(why.isEmpty());
                return;
            }
            std::vector<XlsFlagCell> cells;
            const bool read = reader.flagCells("Sheet1", cells, &why);
            EXPECT_TRUE(read || !why.isEmpty());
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
