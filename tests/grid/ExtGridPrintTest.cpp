// The grid's print entry points: a print to a PDF file read back with the poppler tools, the
// start event that may narrow or cancel the range, a print that skips the count, the printer
// fake's pages, and the preview and draw entry points on a painter.
//
// Grid: 4 columns (one fixed), 121 rows (one fixed), "r<row>c<col>" texts.

#include "grid/ExtGrid.h"
#include "platform/Printer.h"

#include "support/FakePrinter.h"

#include "ExtGridTestAccess.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace zfw {
namespace {

class GridPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        grid.SetColCount(4);
        grid.SetRowCount(121);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        for (int r = 0; r < 121; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        grid.PrintSettings.PageNr = TPrintPosition::ppBottomRight;
        grid.PrintSettings.UseDisplayFont = false;
        const QFont f(QStringLiteral("DejaVu Sans"), 10);
        grid.PrintSettings.Font = grid.PrintSettings.FixedFont = f;
        grid.PrintSettings.HeaderFont = grid.PrintSettings.FooterFont = f;
        setup.outputFile = dir.filePath(QStringLiteral("grid.pdf"));
    }
    static bool poppler() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    QStringList pages() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), setup.outputFile, QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList t = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!t.isEmpty() && t.last().trimmed().isEmpty())
            t.removeLast();
        return t;
    }

    QTemporaryDir dir;
    TExtStringGrid grid;
    QtPrinter printer;
    PrintSetup setup;
};

TEST_F(GridPrint, PdfHoldsEveryPageNumberedOfTheCount)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    int announced = -1;
    grid.OnPrintStart = [&](QObject*, int n, int& from, int& to) {
        announced = n;
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, n);
    };
    QString error;
    const int n = grid.Print(printer, setup, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(n, 1);
    EXPECT_EQ(announced, n);
    const QStringList t = pages();
    ASSERT_EQ(t.size(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(t[i].contains(QStringLiteral("%1/%2").arg(i + 1).arg(n))) << i;
    EXPECT_TRUE(t.last().contains(QStringLiteral("r120c3")));
    EXPECT_GT(grid.GetPrintColWidth(1), 0);
    EXPECT_EQ(grid.GetPrintColWidth(4), 0);
    EXPECT_LT(grid.GetPrintColOffset(1), grid.GetPrintColOffset(2));
}

TEST_F(GridPrint, StartEventNarrowsOrCancels)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.OnPrintStart = [](QObject*, int, int& from, int& to) {
        from = 2;
        to = 2;
    };
    EXPECT_EQ(grid.Print(printer, setup), 1);
    const QStringList t = pages();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].contains(QRegularExpression(QStringLiteral("\\b2/\\d"))));
    EXPECT_EQ(ExtGridTestAccess::printPageFrom(grid), 2);

    // A reversed range prints nothing and writes no file.
    setup.outputFile = dir.filePath(QStringLiteral("none.pdf"));
    grid.OnPrintStart = [](QObject*, int, int& from, int& to) {
        from = 3;
        to = 2;
    };
    QString error;
    EXPECT_EQ(grid.Print(printer, setup, &error), 0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(setup.outputFile));
}

TEST_F(GridPrint, FastPrintPrintsTheWholeRangeWithoutACount)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetRowCount(400);
    grid.SetCells(1, 399, QStringLiteral("lastrow"));
    grid.FastPrint = true;
    int announced = 0;
    grid.OnPrintStart = [&](QObject*, int n, int&, int&) { announced = n; };
    const int n = grid.Print(printer, setup);
    EXPECT_EQ(announced, INT_MAX);
    ASSERT_GT(n, 3);
    const QStringList t = pages();
    ASSERT_EQ(t.size(), n);
    EXPECT_TRUE(t.last().contains(QStringLiteral("lastrow")));
    for (const QString& p : t)
        EXPECT_FALSE(p.contains(QStringLiteral("2147483647")));
    EXPECT_FALSE(t[2].contains(QStringLiteral("3/")));
}

TEST_F(GridPrint, FakePrinterGetsOnePageImageEachAndCancelStops)
{
    test::FakePrinter fake;
    PrintSetup s;
    s.documentName = QStringLiteral("job");
    const int n = grid.Print(fake, s);
    ASSERT_EQ(fake.printed.size(), 1u);
    EXPECT_EQ(int(fake.printed[0].pages.size()), n);
    grid.OnPrintCancel = [](QObject*, int page, bool& cancel) { cancel = page == 1; };
    EXPECT_EQ(grid.Print(fake, s), 1);
    ASSERT_EQ(fake.printed.size(), 2u);
    EXPECT_EQ(fake.printed[1].pages.size(), 1u);
    // The printer refused: nothing counted as printed, the error said.
    fake.failText = QStringLiteral("offline");
    QString error;
    EXPECT_EQ(grid.Print(fake, s, &error), 0);
    EXPECT_EQ(error, QStringLiteral("offline"));
}

int inkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST_F(GridPrint, PreviewDrawsThePageChosen)
{
    auto render = [&](int page) {
        grid.SetPreviewPage(page);
        QImage img(210, 297, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const int count = grid.PrintPreview(p, img.rect());
        EXPECT_GT(count, 1);
        EXPECT_FALSE(grid.IsPrintPreview());
        return img;
    };
    const QImage first = render(1);
    const QImage second = render(2);
    EXPECT_GT(inkPixels(first), 100);
    EXPECT_GT(inkPixels(second), 100);
    EXPECT_NE(first, second);
    const QImage beyond = render(1000);
    EXPECT_EQ(inkPixels(beyond), 0);
}

TEST_F(GridPrint, DrawPutsTheGridOnAnyCanvas)
{
    grid.SetRowCount(5);
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    grid.PrintDraw(p, img.rect());
    p.end();
    EXPECT_GT(inkPixels(img), 50);
    EXPECT_EQ(ExtGridTestAccess::printPageFrom(grid), 1);
    EXPECT_EQ(ExtGridTestAccess::printPageTo(grid), 1);
}

// Paper keeps the left-to-right layout: a right-to-left grid prints and previews the same
// page as the same grid left to right (its cells are not mirrored as on the screen).
TEST_F(GridPrint, RightToLeftGridPrintsLeftToRight)
{
    grid.SetRowCount(5);
    grid.SetAlignments(2, 1, taRightJustify);
    grid.SetCells(1, 2, QStringLiteral("<b>ab</b> (12"));
    auto pages = [&] {
        QImage drawn(400, 200, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            grid.PrintDraw(p, drawn.rect());
        }
        grid.SetPreviewPage(1);
        QImage preview(210, 297, QImage::Format_RGB32);
        preview.fill(Qt::white);
        {
            QPainter p(&preview);
            grid.PrintPreview(p, preview.rect());
        }
        return std::pair{drawn, preview};
    };
    const auto [drawn, preview] = pages();
    ASSERT_GT(inkPixels(drawn), 50);
    grid.setLayoutDirection(Qt::RightToLeft);
    const auto [drawnRtl, previewRtl] = pages();
    EXPECT_EQ(drawnRtl, drawn);
    EXPECT_EQ(previewRtl, preview);
}

// The one thing a right-to-left grid changes on paper: a word-wrapped text printed at its
// screen sizes reads right to left, still aligned at the cell's left. "abc." then prints as
// ".abc" does left to right.
TEST_F(GridPrint, RightToLeftWrappedTextReadsRightToLeftOnPaper)
{
    grid.SetRowCount(5);
    grid.SetWordWraps(1, 2, true);
    grid.PrintSettings.NoAutoSize = true;
    auto page = [&] {
        QImage drawn(400, 200, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter p(&drawn);
        grid.PrintDraw(p, drawn.rect());
        return drawn;
    };
    grid.SetCells(1, 2, QStringLiteral("abc."));
    const QImage ltr = page();
    grid.setLayoutDirection(Qt::RightToLeft);
    const QImage rtl = page();
    grid.setLayoutDirection(Qt::LeftToRight);
    grid.SetCells(1, 2, QStringLiteral(".abc"));
    const QImage twin = page();
    ASSERT_GT(inkPixels(ltr), 50);
    EXPECT_NE(rtl, ltr);
    EXPECT_EQ(rtl, twin);
    // Wrapped but fitted to the page (its sizes not the screen's), the text reads left to right.
    grid.SetCells(1, 2, QStringLiteral("abc."));
    grid.PrintSettings.NoAutoSize = false;
    const QImage fitted = page();
    grid.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(page(), fitted);
}

TEST(GridPrintFonts, MapFontHeightAndSize)
{
    TExtStringGrid g;
    EXPECT_EQ(g.MapFontHeight(10), -35);
    EXPECT_EQ(TExtStringGrid::MapFontSize(35), 9);
    EXPECT_EQ(TExtStringGrid::MapFontSize(-35), -9);
}

}  // namespace
}  // namespace zfw
