// Workbooks as spreadsheet programs write them (tests/data/grid/io/office/producers, made by
// make_producers.py there): the same content as legacy .xls (BIFF8 and BIFF7) and as .xlsx
// loads into the same grid texts. Crafted workbooks built to cost a reader more than the file's
// size load within a bound of work and memory.

#include "OfficeTestSupport.h"
#include "XlsTestSupport.h"

#include "grid/io/office/CellAddress.h"

#include "support/CaseName.h"

#include <QFile>

#include <sys/resource.h>

#include <ctime>

namespace zfw::test {
namespace {

using Rows = std::vector<std::vector<QString>>;

QString produced(const char* file)
{
    return officeGolden(QStringLiteral("producers/") + QString::fromLatin1(file));
}

QString day(int y, int m, int d)
{
    return QLocale::c().toString(QDate(y, m, d), QLocale::ShortFormat);
}

// Cells holding their own address, as make_producers.py writes the blocks.
Rows addresses(const char* area)
{
    CellArea a;
    EXPECT_TRUE(ParseCellArea(QString::fromLatin1(area), a));
    Rows rows;
    for (int r = a.first.row; r <= a.last.row; ++r) {
        rows.emplace_back();
        for (int c = a.first.col; c <= a.last.col; ++c)
            rows.back().push_back(ColumnLetters(c) + QString::number(r));
    }
    return rows;
}

QString longText()
{
    QString t;
    for (int i = 0; i < 2000; ++i)
        t += QStringLiteral("%1;").arg(i, 4, 10, QChar(u'0'));
    return t;
}

// A shaded empty A1 over the block at B2:D4: the used range starts at A1.
Rows shadedA1()
{
    Rows rows = addresses("B2:D4");
    for (auto& row : rows)
        row.insert(row.begin(), QString());
    rows.insert(rows.begin(), std::vector<QString>(4));
    return rows;
}

// A formula's result of 10,000 characters, REPT("0123456789",1000).
Rows longFormulaText() { return {{QString("0123456789").repeated(1000), "after"}}; }

// A date with a time of day in a date-only format keeps the time; 13:45:30.7 shows whole
// seconds, cut.
Rows dates() { return {{day(2010, 10, 10) + " 10:10:10", "13:45:30"}}; }
Rows datesWithPartSecondOnADay()
{
    return {{day(2010, 10, 10) + " 10:10:10", "13:45:30", day(2024, 3, 5) + " 13:45:30"}};
}

struct ProducedCase {
    const char* name;
    const char* file;
    Rows (*texts)();
    QStringList sheets;  // what GetXLSSheets lists
};

const QStringList kDates = {"Dates"};
const QStringList kData = {"Data"};

const ProducedCase kProduced[] = {
    {"GnumericDatesBiff8", "gnumeric_dates.xls", datesWithPartSecondOnADay, kDates},
    {"GnumericDatesBiff7", "gnumeric_dates_biff7.xls", datesWithPartSecondOnADay, kDates},
    {"GnumericDatesXlsx", "gnumeric_dates.xlsx", datesWithPartSecondOnADay, kDates},
    {"LibreOfficeDates1900Xls", "libreoffice_dates_1900.xls", dates, kDates},
    {"LibreOfficeDates1900Xlsx", "libreoffice_dates_1900.xlsx", dates, kDates},
    {"LibreOfficeDates1904Xls", "libreoffice_dates_1904.xls", dates, kDates},
    {"LibreOfficeDates1904Xlsx", "libreoffice_dates_1904.xlsx", dates, kDates},
    {"XlwtDates1904Xls", "xlwt_dates_1904.xls", dates, kDates},
    {"XlwtDates1904Xlsx", "xlwt_dates_1904.xlsx", dates, kDates},
    // The second of two sheets is the one shown: it loads.
    {"ActiveSecondSheetBiff8",
     "gnumeric_active.xls",
     [] { return Rows{{"second"}}; },
     {"First", "Second"}},
    {"ActiveSecondSheetBiff7",
     "gnumeric_active_biff7.xls",
     [] { return Rows{{"second"}}; },
     {"First", "Second"}},
    {"ActiveSecondSheetXlsx",
     "gnumeric_active.xlsx",
     [] { return Rows{{"second"}}; },
     {"First", "Second"}},
    // The used range starts at the first used cell.
    {"BlockAtB2Biff8", "gnumeric_block.xls", [] { return addresses("B2:D4"); }, {"Block"}},
    {"BlockAtB2Biff7", "gnumeric_block_biff7.xls", [] { return addresses("B2:D4"); }, {"Block"}},
    {"BlockAtB2Xlsx", "gnumeric_block.xlsx", [] { return addresses("B2:D4"); }, {"Block"}},
    {"FarBlockBiff8", "gnumeric_far.xls", [] { return addresses("IQ65530:IV65536"); }, {"Far"}},
    {"FarBlockXlsx", "gnumeric_far.xlsx", [] { return addresses("IQ65530:IV65536"); }, {"Far"}},
    // A formatted empty cell counts as a used one: a BLANK record in .xls, a styled cell
    // without a value in .xlsx. The .xls one used to load as 3 x 3.
    {"ShadedA1OverBlockXls", "libreoffice_shaded_a1.xls", shadedA1, {"Shaded"}},
    {"ShadedA1OverBlockXlsx", "libreoffice_shaded_a1.xlsx", shadedA1, {"Shaded"}},
    // BIFF8 goes on with the text in a CONTINUE record without the byte of the characters'
    // width, which refused the whole workbook; BIFF7 continues its bytes, .xlsx holds it.
    {"LongFormulaTextBiff8", "gnumeric_long_formula_text.xls", longFormulaText, {"Formula"}},
    {"LongFormulaTextBiff7", "gnumeric_long_formula_text_biff7.xls", longFormulaText, {"Formula"}},
    {"LongFormulaTextXlsx", "gnumeric_long_formula_text.xlsx", longFormulaText, {"Formula"}},
    // An empty sheet is one empty cell.
    {"EmptySheetLibreOfficeXls", "libreoffice_empty.xls", [] { return Rows{{""}}; }, {"Empty"}},
    {"EmptySheetLibreOfficeXlsx", "libreoffice_empty.xlsx", [] { return Rows{{""}}; }, {"Empty"}},
    {"EmptySheetXlwtXls", "xlwt_empty.xls", [] { return Rows{{""}}; }, {"Empty"}},
    {"EmptySheetXlwtXlsx", "xlwt_empty.xlsx", [] { return Rows{{""}}; }, {"Empty"}},
    // A chart sheet first (and shown) is no worksheet: the worksheet after it loads.
    {"ChartSheetFirstBiff8", "gnumeric_chart_first.xls",
     [] {
         return Rows{{"x", "1"}, {"y", "4"}, {"z", "9"}};
     },
     kData},
    {"ChartSheetFirstBiff7", "gnumeric_chart_first_biff7.xls",
     [] {
         return Rows{{"x", "1"}, {"y", "4"}, {"z", "9"}};
     },
     kData},
    {"ChartSheetFirstXlsx", "chart_first.xlsx",
     [] {
         return Rows{{"x", "1"}, {"y", "4"}, {"z", "9"}};
     },
     kData},
    // 10,000 characters: BIFF7 continues them past the LABEL record.
    {"LongTextBiff8",
     "gnumeric_long_text.xls",
     [] {
         return Rows{{longText(), "after"}};
     },
     {"Long"}},
    {"LongTextBiff7",
     "gnumeric_long_text_biff7.xls",
     [] {
         return Rows{{longText(), "after"}};
     },
     {"Long"}},
    {"LongTextXlsx",
     "gnumeric_long_text.xlsx",
     [] {
         return Rows{{longText(), "after"}};
     },
     {"Long"}},
};

class ProducedWorkbook : public ::testing::TestWithParam<ProducedCase> {};

TEST_P(ProducedWorkbook, LoadsAsTheSameContentOfTheOtherKindDoes)
{
    const QString path = produced(GetParam().file);
    OfficeGrid g(3, 3);
    g.fill({{"old", "old", "old"}, {"old", "old", "old"}, {"old", "old", "old"}});
    const GridIOResult r = g.io.LoadFromXLS(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.texts(), GetParam().texts());
    GridIOResult listed;
    EXPECT_EQ(g.io.GetXLSSheets(path, &listed), GetParam().sheets);
    EXPECT_TRUE(listed.ok()) << listed.message.toStdString();
    EXPECT_TRUE(g.store.checkConsistency());
}

INSTANTIATE_TEST_SUITE_P(Xls, ProducedWorkbook, ::testing::ValuesIn(kProduced), CaseName());

// Empty sheets of both kinds: one empty cell right of and below the fixed cells kept, which
// keep their texts.
TEST(ProducedWorkbookEmpty, OneEmptyCellBesideTheFixedOnes)
{
    for (const char* file :
         {"libreoffice_empty.xls", "libreoffice_empty.xlsx", "xlwt_empty.xls", "xlwt_empty.xlsx"}) {
        SCOPED_TRACE(file);
        OfficeGrid g(4, 4);
        g.ops.setFixedCols(1);
        g.ops.setFixedRows(1);
        g.io.settings().SaveFixedCells = false;
        g.fill({{"corner", "top"}, {"left", "old"}});
        ASSERT_TRUE(g.io.LoadFromXLS(produced(file)).ok());
        EXPECT_EQ(g.texts(), Rows({{"corner", "top"}, {"left", ""}}));
        EXPECT_EQ(g.store.FixedCols(), 1);
        EXPECT_EQ(g.store.FixedRows(), 1);
    }
}

// A chart sheet asked for by name holds no cells: a failure naming the file, the grid as it
// was. Its worksheet loads by name.
TEST(ProducedWorkbookChart, ChartSheetByNameFailsNamingTheFile)
{
    for (const char* file :
         {"gnumeric_chart_first.xls", "gnumeric_chart_first_biff7.xls", "chart_first.xlsx"}) {
        SCOPED_TRACE(file);
        OfficeGrid g(2, 1);
        g.fill({{"a", "b"}});
        const GridIOResult r = g.io.LoadFromXLSSheet(produced(file), "Chart0");
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(file))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains("Chart0 is a chart sheet")) << r.message.toStdString();
        EXPECT_EQ(g.texts(), Rows({{"a", "b"}}));
        ASSERT_TRUE(g.io.LoadFromXLSSheet(produced(file), "Data").ok());
        EXPECT_EQ(g.texts(), Rows({{"x", "1"}, {"y", "4"}, {"z", "9"}}));
    }
}

// Crafted files that took a reader tens of seconds and gigabytes (unused directory entries
// each read with a 32,767-character name; every cell format matched against every number
// format). They load; the bounds are far above what a linear reader needs (well under a
// second and some megabytes, also in the sanitizer build) and far below what the old one took.
struct CraftedCase {
    const char* name;
    QByteArray (*bytes)(qsizetype);
    qsizetype size;
};

const CraftedCase kCrafted[] = {
    {"LongDirectoryEntryNames", xlsWithLongEntryNames, 4 << 20},
    {"ManyNumberFormats", xlsWithManyFormats, 1 << 20},
};

class CraftedWorkbook : public ::testing::TestWithParam<CraftedCase> {};

long peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

TEST_P(CraftedWorkbook, LoadsInBoundedWorkAndMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("crafted.xls");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().bytes(GetParam().size));
    }
    OfficeGrid g(1, 1);
    // The peak of the whole process only grows: what it gains during the load bounds what
    // the load held at once.
    const long peakBefore = peakKilobytes();
    const std::clock_t cpuBefore = std::clock();
    const GridIOResult r = g.io.LoadFromXLS(path);
    const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const long grownKilobytes = peakKilobytes() - peakBefore;
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.store.RowCount(), 1);
    EXPECT_LT(cpuSeconds, 10.0);
    EXPECT_LT(grownKilobytes, 512 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Xls, CraftedWorkbook, ::testing::ValuesIn(kCrafted), CaseName());

}  // namespace
}  // namespace zfw::test
