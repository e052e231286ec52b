// Pages painted into PDF files, read back with pdfinfo and pdftotext: the count printed is
// the count laid out, page numbers, strips, repeated header rows, and the events that end a
// page or the print.

#include "PrintTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::TablePrintSource;

// Fixture: each test writes its PDFs into a fresh temporary directory, and the test is skipped
// when the poppler tools cannot be found, because every check reads the printed file back through
// them.
class PrintPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping instead of failing keeps a machine without the tools from reporting print
        // faults; popplerPresent looks up only pdfinfo, and pdftotext is then taken to be there as
        // well.
        if (!test::popplerPresent())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
        // QTemporaryDir can fail to create its directory, and without this check pdf() would hand
        // out paths into nothing.
        ASSERT_TRUE(m_dir.isValid());
    }
    // Joins a file name onto the temporary directory, which QTemporaryDir removes with its files
    // when the fixture is destroyed.
    QString pdf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(PrintPdf, PageCountAndNumbersOfEveryPage)
{
    TablePrintSource src(3, 250);
    PrintPageSettings s = test::plainSettings();
    s.PageNr = TPrintPosition::ppBottomCenter;
    const QString f = pdf("rows.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src));
    // More than two pages means the numbering loop below covers a first, a middle and a last page.
    ASSERT_GT(out.pages, 2);
    // With no page range and no cancel, paintPages paints every laid-out page, so its count equals
    // the layout's.
    EXPECT_EQ(out.output, out.pages);
    EXPECT_EQ(test::pdfPageCount(f), out.pages);
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), out.pages);
    // printToPdf passes the laid-out count as knownCount by default, so each page must read
    // "n/total", e.g. "1/4" through "4/4" for four pages.
    for (int i = 0; i < out.pages; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("%1/%2").arg(i + 1).arg(out.pages)))
            << "page " << i + 1;
    // The first and last cells of the whole range, r0c0 and r249c2, bound the print, so neither
    // end loses rows.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("r0c0")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("r249c2")));
}

// countKnown=false leaves knownCount empty, so the page footer has no total to print.
TEST_F(PrintPdf, UnknownCountPrintsTheNumberAlone)
{
    TablePrintSource src(2, 150);
    PrintPageSettings s = test::plainSettings();
    s.PageNr = TPrintPosition::ppTopRight;
    s.PagePrefix = QStringLiteral("Page");
    const QString f = pdf("fast.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src), {}, {}, {},
                                           /*countKnown=*/false);
    ASSERT_GT(out.pages, 1);
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), out.pages);
    // The second page, at index 1, must read the prefix, a space and its number; "2/" would be the
    // start of a "2/total" form.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("2/")));
}

// Six columns whose texts each carry 40 extra 'x' are too wide for one page, so the layout cuts
// them into strips of columns.
TEST_F(PrintPdf, StripsAreNumberedAcross)
{
    TablePrintSource src(6, 120);
    src.text = [](int c, int r) {
        return QStringLiteral("c%1r%2").arg(c).arg(r) + QString(40, u'x');
    };
    PrintPageSettings s = test::plainSettings();
    s.PageNr = TPrintPosition::ppBottomLeft;
    const QString f = pdf("strips.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src));
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), out.pages);
    ASSERT_GE(out.pages, 4);
    // Pages here are numbered "<page in strip>-<strip>": "1-1" and "2-1" are the first two pages
    // of the first strip.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1-1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2-1")));
    // The second strip starts again at the first row.
    int second = -1;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(QStringLiteral("1-2")))
            second = i;
    // The second strip cannot start on the first PDF page, so finding "1-2" at index 0 or not at
    // all fails.
    ASSERT_GT(second, 0);
    // The 'x' after "r1" pins the row to 1, not 10 to 119; no "c0r" shows that column 0 is not
    // repeated, since the source has no fixed columns.
    EXPECT_TRUE(pages[second].contains(QRegularExpression(QStringLiteral("c[1-5]r1x"))));
    EXPECT_FALSE(pages[second].contains(QStringLiteral("c0r")));
}

TEST_F(PrintPdf, RepeatedFixedRowsHeadEveryPage)
{
    // One fixed row makes row 0 read "head0" and "head1", which RepeatFixedRows must print at the
    // top of each page.
    TablePrintSource src(2, 200, 1);
    PrintPageSettings s = test::plainSettings();
    s.RepeatFixedRows = true;
    const QString f = pdf("repeat.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src));
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), out.pages);
    ASSERT_GT(out.pages, 1);
    for (const QString& p : pages) {
        // trimmed drops the blank lines pdftotext puts above the text, so the first remaining line
        // is the top row of the page.
        const QString first = p.trimmed().section(u'\n', 0, 0);
        EXPECT_TRUE(first.contains(QStringLiteral("head0"))) << first.toStdString();
        // Exactly one "head1" per page shows that the header row is repeated once and that row 0
        // is not printed a second time as body.
        EXPECT_EQ(p.count(QStringLiteral("head1")), 1);
    }
}

TEST_F(PrintPdf, NewPageAndCancelEvents)
{
    TablePrintSource src(2, 30);
    PrintPageSettings s = test::plainSettings();
    PrintLayoutEvents le;
    // The event marks rows 4, 9, …, 29, so 30 rows give 6 pages of 5 rows; pageDone reports page 1
    // ending at row 4, so the break comes after the marked row.
    le.newPage = [](int row, bool& np) { np = row % 5 == 4; };
    std::vector<std::pair<int, int>> done;  // (page, last row)
    PrintRunEvents ev;
    ev.pageDone = [&](int lastRow, int, int page, int, int pageY) {
        done.push_back({page, lastRow});
        EXPECT_LT(pageY, 0);
    };
    // Answering true for page 2 leaves only two pages in the PDF: the test expects page 2 itself
    // still painted and nothing after it.
    ev.cancel = [](int page, bool& cancel) { cancel = page == 2; };
    const QString f = pdf("events.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src), {}, ev, le);
    EXPECT_EQ(out.pages, 6);
    EXPECT_EQ(out.output, 2);
    EXPECT_EQ(test::pdfPageCount(f), 2);
    EXPECT_EQ(done, (std::vector<std::pair<int, int>>{{1, 4}, {2, 9}}));
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), 2);
    // Page 2 holds rows 5 to 9, so r5c0 is on it and r10c0, the first row of page 3, is not.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("r5c0")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("r10c0")));
}

TEST_F(PrintPdf, RangeOfPagesOnly)
{
    TablePrintSource src(2, 250);
    PrintPageSettings s = test::plainSettings();
    s.PageNr = TPrintPosition::ppBottomRight;
    PrintRunOptions o;
    // fromPage and toPage are both inclusive, so 2 and 3 give two output pages.
    o.fromPage = 2;
    o.toPage = 3;
    const QString f = pdf("range.pdf");
    const test::PdfOutput out = printToPdf(f, src, s, test::wholeRange(src), o);
    ASSERT_GE(out.pages, 3);
    EXPECT_EQ(out.output, 2);
    const QStringList pages = test::pdfPageTexts(f);
    ASSERT_EQ(pages.size(), 2);
    // The first page written still carries its layout number, 2, and the full layout total, not
    // "1/2".
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2/%1").arg(out.pages)));
}

}  // namespace
}  // namespace zfw
