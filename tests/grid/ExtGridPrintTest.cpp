// The grid's print entry points: a print to a PDF file read back with the poppler tools, the
// start event that may narrow or cancel the range, a print that skips the count, the printer
// fake's pages, and the preview and draw entry points on a painter.
//
// Grid: 4 columns (one fixed), 121 rows (one fixed), "r<row>c<col>" texts.

#include "grid/ExtGrid.h"
#include "grid/paint/ImageList.h"
#include "platform/Printer.h"

#include "support/CaseName.h"
#include "support/FakePrinter.h"

#include "ExtGridTestAccess.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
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

// The layout events reach the engine from the grid: every column's printed width passes
// OnPrintSetColumnWidth (and its answer is the width printed), every row's height passes
// OnPrintSetRowHeight, each page number text OnPrintGetPageNum, and OnPrintNewPage breaks.
TEST_F(GridPrint, LayoutEventsReachTheEngine)
{
    test::FakePrinter fake;
    PrintSetup s;
    std::set<int> widthCols;
    grid.OnPrintSetColumnWidth = [&](QObject* sender, int c, int& w) {
        EXPECT_EQ(sender, &grid);
        widthCols.insert(c);
        if (c == 2)
            w = 777;
    };
    std::set<int> heightRows;
    grid.OnPrintSetRowHeight = [&](QObject*, int r, int& h) {
        EXPECT_GT(h, 0);
        heightRows.insert(r);
    };
    std::set<int> numbered;
    grid.OnPrintGetPageNum = [&](QObject*, int n, int, QString& t) {
        EXPECT_FALSE(t.isEmpty());
        numbered.insert(n);
    };
    const int n = grid.Print(fake, s);
    ASSERT_GT(n, 1);
    EXPECT_EQ(widthCols, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(grid.GetPrintColWidth(2), 777);
    EXPECT_EQ(int(heightRows.size()), 121);
    EXPECT_EQ(int(numbered.size()), n);

    int breaks = 0;
    grid.OnPrintNewPage = [&](QObject*, int r, bool& np) {
        np = r % 10 == 0;
        breaks += np ? 1 : 0;
    };
    EXPECT_GE(grid.Print(fake, s), 12);
    EXPECT_GT(breaks, 0);
}

// The owner may change the size a cell is measured at: a cell it widens widens its column on
// paper, and what it is given is the cell's measured size in screen pixels.
TEST_F(GridPrint, CustomCellSizeWidensTheColumnOnPaper)
{
    test::FakePrinter fake;
    PrintSetup s;
    grid.Print(fake, s);
    const int plain = grid.GetPrintColWidth(2);
    QSize given;
    grid.OnCustomCellSize = [&](QObject* sender, ICanvas&, int c, int r, QSize& size,
                                bool printing) {
        EXPECT_EQ(sender, &grid);
        EXPECT_TRUE(printing);
        if (c == 2 && r == 5) {
            given = size;
            size.setWidth(600);
        }
    };
    grid.Print(fake, s);
    EXPECT_GT(given.width(), 10);
    EXPECT_LT(given.width(), 200);
    EXPECT_GT(grid.GetPrintColWidth(2), 3 * plain);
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

// A data check box and a data image show their cell's text as a graphic: printed with or
// without graphics, that text is not on the page.
TEST_F(GridPrint, DataGraphicCellsPrintNoText)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetRowCount(5);
    grid.SetCells(1, 1, QStringLiteral("true"));
    grid.AddCheckBox(1, 1, true, true);
    ImageList images(12, 12);
    QImage square(12, 12, QImage::Format_RGB32);
    square.fill(Qt::green);
    ASSERT_EQ(images.Add(square), 0);
    grid.SetGridImages(&images);
    grid.SetCells(2, 2, QStringLiteral("7"));
    ASSERT_TRUE(grid.AddDataImage(2, 2, 0, haBeforeText, vaTop).isEmpty());
    ASSERT_TRUE(grid.HasDataImage(2, 2));
    for (const bool graphics : {false, true}) {
        grid.PrintSettings.PrintGraphics = graphics;
        ASSERT_EQ(grid.Print(printer, setup), 1);
        const QString page = pages().value(0);
        EXPECT_TRUE(page.contains(QStringLiteral("r1c2"))) << graphics;
        EXPECT_FALSE(page.contains(QStringLiteral("true"))) << graphics;
        EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("\\b7\\b")))) << graphics;
    }
    grid.SetGridImages(nullptr);
}

// Title lines in mini-HTML print as markup, across the page, with the pictures of the grid's
// image list as its cells have them.
TEST_F(GridPrint, MiniHtmlTitlePrintsAsMarkupWithTheGridsPictures)
{
    grid.SetRowCount(5);
    grid.PrintSettings.Title = TPrintPosition::ppTopLeft;
    grid.PrintSettings.TitleLines = {QStringLiteral("<IMG src=\"IDX:0\">"),
                                     QStringLiteral("<b>Quarterly</b> report")};
    ImageList images(12, 12);
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_EQ(images.Add(red), 0);
    auto redOnPage = [&] {
        QImage page(800, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            grid.PrintDraw(p, page.rect());
        }
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += QColor(page.pixel(x, y)).red() > 200 && QColor(page.pixel(x, y)).green() < 60;
        return n;
    };
    EXPECT_EQ(redOnPage(), 0) << "no image list yet";
    grid.SetGridImages(&images);
    EXPECT_GT(redOnPage(), 60);
    grid.SetGridImages(nullptr);

    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(grid.Print(printer, setup), 1);
    const QStringList t = pages();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].contains(QStringLiteral("Quarterly report"))) << t[0].toStdString();
    EXPECT_FALSE(t[0].contains(QStringLiteral("<b>")));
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

// A selected-only print with the disjunct row selection prints the picked rows alone, the
// fixed rows too with FixedCellsAlways. Picks that stay with their rows are kept under the real
// row: with a row hidden above the pick, the row below it used to print instead.
TEST(GridPrintSelectedRows, PrintsThePickedRowsThroughHiddenRows)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    g.MouseActions.SetDisjunctRowSelect(true);
    std::vector<int> printed;
    g.OnPrintSetRowHeight = [&printed](QObject*, int ARow, int&) { printed.push_back(ARow); };
    QImage img(600, 800, QImage::Format_RGB32);
    const auto preview = [&] {
        printed.clear();
        QPainter p(&img);
        g.PrintPreviewSelectedRows(p, QRect(0, 0, 600, 800));
        return printed;
    };
    for (const bool persistent : {false, true}) {
        g.MouseActions.RowSelectPersistent = persistent;
        g.UnHideRowsAll();
        g.ClearRowSelect();
        g.HideRow(2);
        // Display row 4 shows real row 5.
        g.SetRowSelect(persistent ? g.store().RealRowIndex(4) : 4, true);
        g.PrintSettings.FixedCellsAlways = false;
        EXPECT_EQ(preview(), std::vector<int>{4}) << persistent;
        g.PrintSettings.FixedCellsAlways = true;
        EXPECT_EQ(preview(), (std::vector<int>{0, 4})) << persistent;
    }
}

TEST(GridPrintFonts, MapFontHeightAndSize)
{
    TExtStringGrid g;
    EXPECT_EQ(g.MapFontHeight(10), -35);
    EXPECT_EQ(TExtStringGrid::MapFontSize(35), 9);
    EXPECT_EQ(TExtStringGrid::MapFontSize(-35), -9);
}

struct PrintSizeCase {
    const char* name;
    std::function<void(TExtStringGrid&, ImageList&)> add;  // into cell (1, 1)
    std::function<QSize(const TExtStringGrid&)> printed;
};

// On paper a graphic has its own size: the full placements that fill a cell on screen take
// nothing from the cell, and the kinds that always span their cell take the whole cell.
const PrintSizeCase kPrintSizes[] = {
    {"ImagesFullKeepTheirOwnSize",
     [](TExtStringGrid& g, ImageList&) {
         ASSERT_TRUE(g.AddMultiImage(1, 1, 0, haFull, vaFull).isEmpty());
         ExtGridTestAccess::SetCellImages(g, 1, 1, {0, 0, 0});
     },
     [](const TExtStringGrid&) { return QSize(36, 12); }},
    {"ImagesVertical",
     [](TExtStringGrid& g, ImageList&) {
         ASSERT_TRUE(g.AddMultiImage(1, 1, 1, haLeft, vaTop).isEmpty());
         ExtGridTestAccess::SetCellImages(g, 1, 1, {0, 0});
     },
     [](const TExtStringGrid&) { return QSize(12, 24); }},
    {"ImageListAlwaysItsHeight",
     [](TExtStringGrid& g, ImageList&) {
         g.SetCells(1, 1, QStringLiteral("text"));
         ASSERT_TRUE(g.AddImageIdx(1, 1, 0, haLeft, vaTop).isEmpty());
     },
     [](const TExtStringGrid&) { return QSize(0, 12); }},
    {"ProgressFillsItsCell",
     [](TExtStringGrid& g, ImageList&) { g.AddProgress(1, 1, clBlue, clWhite); },
     [](const TExtStringGrid& g) { return QSize(g.ColWidths(1), g.RowHeights(1)); }},
    {"ButtonItsPackedSize",
     [](TExtStringGrid& g, ImageList&) {
         g.AddButton(1, 1, 40, 20, QStringLiteral("Go"), haFull, vaFull);
     },
     [](const TExtStringGrid&) { return QSize(40, 20); }},
    {"PieTwentySquare", [](TExtStringGrid& g, ImageList&) { g.AddProgressPie(1, 1, clRed, 30); },
     [](const TExtStringGrid&) { return QSize(20, 20); }},
    {"RatingNothing", [](TExtStringGrid& g, ImageList&) { g.AddRating(1, 1, 5, clYellow, clGray); },
     [](const TExtStringGrid&) { return QSize(0, 0); }},
    {"CreatedRadioGroupOneLinePerItem",
     [](TExtStringGrid& g, ImageList&) {
         QStringList* items = g.CreateRadio(1, 1, 0, -1);
         ASSERT_NE(items, nullptr);
         *items << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C");
     },
     [](const TExtStringGrid& g) {
         const QFontMetrics fm(g.font());
         int w = 0;
         for (const char* item : {"A", "B", "C"})
             w = std::max(w, fm.horizontalAdvance(QLatin1String(item)) + 12);
         return QSize(w, 3 * fm.height());
     }},
    {"ShapeTheRowLessItsOffsets",
     [](TExtStringGrid& g, ImageList&) {
         g.AddShape(1, 1, csCircle, clRed, clBlack, haCenter, vaCenter);
     },
     [](const TExtStringGrid& g) {
         const int side = g.RowHeights(1) - 2 * g.XYOffset.y();
         return QSize(side, side);
     }},
};

class GridPrintGraphicSize : public ::testing::TestWithParam<PrintSizeCase> {};

TEST_P(GridPrintGraphicSize, OwnSizeOnPaper)
{
    TExtStringGrid g;
    g.SetColWidths(1, 120);
    ImageList images(12, 12);
    QImage square(12, 12, QImage::Format_RGB32);
    square.fill(Qt::green);
    ASSERT_EQ(images.Add(square), 0);
    g.SetGridImages(&images);
    GetParam().add(g, images);
    EXPECT_EQ(g.GetPrintGraphicSize(1, 1, 1.0, 500, 500), GetParam().printed(g));
    g.SetGridImages(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridPrintGraphicSize, ::testing::ValuesIn(kPrintSizes),
                         test::CaseName());

}  // namespace
}  // namespace zfw
