// What a printed cell holds beyond plain text: merged areas printed once over their columns,
// mini-HTML printed as its text, graphics and rotated text through the screen painters, the
// print border hook and the owner's drawing for every cell, and the row notices of a print.
//
// Grid: 4 columns, 6 rows (one fixed), "r<row>c<col>" texts, one A4 page.

#include "ExportNoticeGrid.h"
#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellBorders.h"
#include "grid/paint/CellDrawHelpers.h"
#include "grid/paint/CellGraphic.h"
#include "grid/print/PrintLayout.h"
#include "platform/Printer.h"

#include "support/CaseName.h"
#include "support/FakePrinter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace zfw {
namespace {

// Formulas calculate to the text calc gives, or stay as written without it.
class FormulaGrid : public TExtStringGrid {
public:
    void GetFilterCellText(int ACol, int ARow, QString& text) override
    {
        TExtStringGrid::GetFilterCellText(ACol, ARow, text);
        if (calc)
            text = calc(ACol, ARow);
    }
    std::function<QString(int ACol, int ARow)> calc;
};

// A red object drawn over its whole rectangle, of its own size or (0) the cell's.
class RedCellObject final : public ICellInterface {
public:
    int width() const override { return size.width(); }
    int height() const override { return size.height(); }
    void draw(ICanvas& canvas, const TRect& r, bool, int, int) override
    {
        canvas.fillRect(r, TColor(0x0000DC));
    }
    QSize size{24, 24};
};

class PrintCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        grid.SetColCount(4);
        grid.SetRowCount(6);
        grid.SetFixedCols(0);
        grid.SetFixedRows(1);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        grid.PrintSettings.UseDisplayFont = false;
        const QFont f(QStringLiteral("DejaVu Sans"), 10);
        grid.PrintSettings.Font = grid.PrintSettings.FixedFont = f;
        grid.PrintSettings.HeaderFont = grid.PrintSettings.FooterFont = f;
        setup.outputFile = dir.filePath(QStringLiteral("cells.pdf"));
    }
    static bool poppler() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    QString pdfText(bool layout = true) const
    {
        QStringList args;
        if (layout)
            args << QStringLiteral("-layout");
        args << setup.outputFile << QStringLiteral("-");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The one page through the printer fake, at 100 dpi.
    QImage fakePage()
    {
        return test::printFirstPage(
            [this](test::FakePrinter& p) { EXPECT_EQ(grid.Print(p, PrintSetup{}), 1); }, 100);
    }

    QTemporaryDir dir;
    // Before the grid, which never owns it.
    RedCellObject object;
    FormulaGrid grid;
    QtPrinter printer;
    PrintSetup setup;
};

int colourPixels(const QImage& img, QRgb colour) { return test::pixelsNear(img, colour, 40); }

TEST_F(PrintCells, MergedCellPrintsOnceAcrossItsColumnsAndWidensNone)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString wide = QStringLiteral("merged-area");
    grid.SetCells(1, 2, wide);
    grid.Print(printer, setup);
    const int unmergedWidth = grid.GetPrintColWidth(1);

    ASSERT_TRUE(grid.MergeCells(1, 2, 3, 2));
    QString error;
    ASSERT_EQ(grid.Print(printer, setup, &error), 1) << error.toStdString();
    const QString text = pdfText();
    // Once: the covered cells report the base cell's text but print none of it.
    EXPECT_EQ(text.count(wide), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("r2c0")));
    EXPECT_TRUE(text.contains(QStringLiteral("r4c3")));
    EXPECT_FALSE(text.contains(QStringLiteral("r3c2")));
    // The area's text spreads over its columns instead of widening the first.
    EXPECT_LT(grid.GetPrintColWidth(1), unmergedWidth);
}

TEST_F(PrintCells, MiniHtmlPrintsItsTextWithoutTagsAndRichTextWithoutItsCodes)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetCells(1, 1, QStringLiteral("<B>Bold</B> and <I>slanted</I>"));
    grid.SetCells(2, 3, QStringLiteral("<FONT color=\"clRed\">crimson</FONT>"));
    grid.SetCells(3, 4, QStringLiteral("{\\rtf1\\ansi {\\b rich} words}"));
    ASSERT_EQ(grid.Print(printer, setup), 1);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("Bold and slanted"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("crimson")));
    EXPECT_FALSE(text.contains(u'<')) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("rtf1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("r5c3")));

    // The rich text prints as its picture, as the screen shows it: more ink than without it.
    const int withRich = colourPixels(fakePage(), qRgb(0, 0, 0));
    grid.SetCells(3, 4, QString());
    EXPECT_GT(withRich, colourPixels(fakePage(), qRgb(0, 0, 0)) + 20);
}

// Mini-HTML keeps clear of its cell's right line by the page's text margin (half a "g" of the
// print font) and two screen pixels: a right-aligned paragraph used to run up to the line.
TEST_F(PrintCells, MiniHtmlKeepsTheTextMarginAtItsRight)
{
    grid.SetColCount(1);
    grid.SetRowCount(3);
    grid.SetFixedRows(0);
    grid.PrintSettings.Borders = TPrintBorders::pbNoborder;
    grid.PrintSettings.Centered = false;
    grid.PrintSettings.LeftSize = 100;
    grid.SetCells(0, 0, QStringLiteral("<P align=\"right\"><B>lll</B></P>"));
    grid.SetCells(0, 1, QStringLiteral("a longer plain text that sets the width"));
    grid.SetCells(0, 2, QString());
    // At 254 dpi a pixel is a tenth of a millimetre, the engine's unit.
    const QImage page = test::printFirstPage(
        [this](test::FakePrinter& p) { EXPECT_EQ(grid.Print(p, PrintSetup{}), 1); }, 254);
    ASSERT_FALSE(page.isNull());
    const int right = grid.GetPrintColOffset(0) + grid.GetPrintColWidth(0)
                      + grid.PrintSettings.ColumnSpacing + 20;
    // The first line of ink is the mini-HTML cell's; its right end.
    int top = -1;
    int inkRight = -1;
    for (int y = 0; y < page.height() && (top < 0 || y < top + 60); ++y)
        for (int x = 0; x < right + 10; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GT(inkRight, 0);
    const QFontMetricsF fm(printFont(grid.PrintSettings.Font));
    const int margin = int(fm.horizontalAdvance(QStringLiteral("g"))) / 2 + 5;
    EXPECT_GE(right - inkRight, margin);
    // Still right-aligned (the screen painter keeps its own small margin inside).
    EXPECT_LT(right - inkRight, margin + 20);
}

TEST_F(PrintCells, FormulaPrintsItsCalculatedValueJudgedAgain)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetCells(1, 2, QStringLiteral("=SUM(B1:B2)"));
    grid.SetCells(2, 3, QStringLiteral("=B3*2"));
    grid.calc = [](int ACol, int ARow) {
        return ACol == 1 ? QStringLiteral("<B>seven</B>") : QStringLiteral("calc%1").arg(ARow);
    };
    ASSERT_EQ(grid.Print(printer, setup), 1);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("seven"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("calc3"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'=')) << text.toStdString();
    EXPECT_FALSE(text.contains(u'<')) << text.toStdString();
    // Only formulas ask: a plain cell prints its own text.
    EXPECT_TRUE(text.contains(QStringLiteral("r4c2")));
}

TEST_F(PrintCells, RotatedTextPrintsAsText)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetRowCount(3);
    ASSERT_EQ(grid.AddRotated(2, 1, 90, QStringLiteral("upwards")), QString());
    ASSERT_EQ(grid.Print(printer, setup), 1);
    EXPECT_TRUE(pdfText(false).contains(QStringLiteral("upwards")));
}

TEST_F(PrintCells, LinkPrintsWithoutItsSchemeUnlessTheFullAddressIsShown)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.SetCells(1, 2, QStringLiteral("http://www.example.com"));
    grid.SetCells(2, 3, QStringLiteral("mailto:someone@example.com"));
    grid.URLShow = true;
    ASSERT_EQ(grid.Print(printer, setup), 1);
    QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("www.example.com"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("http:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("mailto:"))) << text.toStdString();
    grid.URLFull = true;
    ASSERT_EQ(grid.Print(printer, setup), 1);
    text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("http://www.example.com"))) << text.toStdString();
}

// Columns printed at their screen widths: the grid's word wrap wraps a long text there (its row
// grows); without it, the enhanced text sizing ends a line too long in an ellipsis.
TEST_F(PrintCells, ScreenWideColumnsWrapOrEndLongLinesInAnEllipsis)
{
    if (!poppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    grid.PrintSettings.NoAutoSize = true;
    grid.SetColWidths(1, 40);
    grid.SetCells(1, 2, QStringLiteral("alpha beta gamma delta"));
    std::map<int, int> heights;
    grid.OnPrintSetRowHeight = [&](QObject*, int ARow, int& Height) { heights[ARow] = Height; };
    const auto printed = [this] {
        EXPECT_EQ(grid.Print(printer, setup), 1);
        return pdfText();
    };
    QString text = printed();
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_GT(heights[2], heights[3] * 2);
    grid.SetWordWrap(false);
    text = printed();
    EXPECT_EQ(heights[2], heights[3]);
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    grid.EnhTextSize = true;
    text = printed();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
}

// A red graphic prints only with PrintGraphics, and only of the kinds that mean something on
// paper; the text beside it stays. Each row puts its graphic into cell (1, 2).
struct GraphicCase {
    const char* name;
    bool printGraphics;
    bool drawn;
    std::function<void(TExtStringGrid&, const QTemporaryDir&, RedCellObject&)> add;
};

QImage redSquare()
{
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    return red;
}

void addRedBitmap(TExtStringGrid& g, const QTemporaryDir&, RedCellObject&)
{
    ASSERT_EQ(g.AddBitmap(1, 2, redSquare(), false, haBeforeText, vaTop), QString());
}

const GraphicCase kGraphicCases[] = {
    {"PrintGraphicsOn", true, true, addRedBitmap},
    {"PrintGraphicsOff", false, false, addRedBitmap},
    // Loaded from its file for the print.
    {"FilePicture", true, true,
     [](TExtStringGrid& g, const QTemporaryDir& dir, RedCellObject&) {
         FilePictureRef file;
         file.fileName = dir.filePath(QStringLiteral("red.png"));
         ASSERT_TRUE(redSquare().save(file.fileName));
         file.width = file.height = 24;
         ASSERT_EQ(g.AddFilePicture(1, 2, file, false, noStretch, 0, haLeft, vaTop), QString());
     }},
    {"Interface", true, true,
     [](TExtStringGrid& g, const QTemporaryDir&, RedCellObject& object) {
         ASSERT_EQ(g.AddInterfacedCell(1, 2, &object), QString());
     }},
    {"InterfaceWithoutPrintGraphics", false, false,
     [](TExtStringGrid& g, const QTemporaryDir&, RedCellObject& object) {
         ASSERT_EQ(g.AddInterfacedCell(1, 2, &object), QString());
     }},
    // Screen-only marks and controls leave no ink.
    {"ShapeNotPrinted", true, false,
     [](TExtStringGrid& g, const QTemporaryDir&, RedCellObject&) {
         ASSERT_EQ(g.AddShape(1, 2, csCircle, TColor(0x0000DC), TColor(0x0000DC), haCenter,
                              vaCenter),
                   QString());
     }},
    {"RatingNotPrinted", true, false,
     [](TExtStringGrid& g, const QTemporaryDir&, RedCellObject&) {
         ASSERT_EQ(g.AddRating(1, 2, 5, TColor(0x0000DC), TColor(0x0000DC)), QString());
         g.SetInts(1, 2, 3);
     }},
};

class PrintGraphic : public PrintCells, public ::testing::WithParamInterface<GraphicCase> {};

TEST_P(PrintGraphic, PrintedByKindWithPrintGraphics)
{
    GetParam().add(grid, dir, object);
    grid.PrintSettings.PrintGraphics = GetParam().printGraphics;
    const QImage page = fakePage();
    ASSERT_FALSE(page.isNull());
    const int reds = colourPixels(page, qRgb(220, 0, 0));
    if (GetParam().drawn)
        EXPECT_GT(reds, 100);
    else
        EXPECT_EQ(reds, 0);
}

INSTANTIATE_TEST_SUITE_P(Print, PrintGraphic, ::testing::ValuesIn(kGraphicCases), test::CaseName());

// An interfaced object without a size of its own fills its cell as printed: a column printed
// wider than on the screen (for a long text in another row) gets it across its whole width.
TEST_F(PrintCells, InterfaceWithoutSizeFillsItsPrintedCell)
{
    grid.SetCells(1, 3, QStringLiteral("a text that prints far wider than the screen column"));
    object.size = QSize(0, 0);
    ASSERT_EQ(grid.AddInterfacedCell(1, 2, &object), QString());
    grid.PrintSettings.PrintGraphics = true;
    const QImage page = fakePage();
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (QColor(page.pixel(x, y)).red() > 180 && QColor(page.pixel(x, y)).green() < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The page is 100 dpi, the widths 0.1 mm.
    const int printed = qRound(grid.GetPrintColWidth(1) * 100 / 254.0);
    ASSERT_GT(printed, grid.ColWidths(1) * 2);
    EXPECT_GE(right - left + 1, printed - 2);
}

TEST_F(PrintCells, BorderHookIsAskedForEveryCellAndMayDropTheLines)
{
    std::set<std::pair<int, int>> asked;
    int calls = 0;
    grid.OnGetCellPrintBorder = [&](QObject*, int ARow, int ACol, TCellBorderPen&, TCellBorders&) {
        asked.insert({ACol, ARow});
        ++calls;
    };
    const QImage lined = fakePage();
    EXPECT_EQ(calls, 24);
    EXPECT_EQ(asked.size(), 24u);

    // No sides, drawn in the page colour: only the texts leave ink.
    grid.OnGetCellPrintBorder = [](QObject*, int, int, TCellBorderPen& pen, TCellBorders& b) {
        b = TCellBorders{};
        pen.Color = clRed;
        pen.Width = 3;
    };
    const QImage bare = fakePage();
    EXPECT_LT(colourPixels(bare, qRgb(0, 0, 0)), colourPixels(lined, qRgb(0, 0, 0)));
    EXPECT_EQ(colourPixels(bare, qRgb(255, 0, 0)), 0);

    // Red lines three screen pixels wide where the hook asks for them.
    grid.OnGetCellPrintBorder = [](QObject*, int, int, TCellBorderPen& pen, TCellBorders& b) {
        b = TCellBorders{TCellBorder::cbBottom};
        pen.Color = clRed;
        pen.Width = 3;
    };
    EXPECT_GT(colourPixels(fakePage(), qRgb(255, 0, 0)), 200);
}

TEST_F(PrintCells, CustomCellDrawRunsForEveryCellWhilePrinting)
{
    int calls = 0;
    bool allPrinting = true;
    grid.OnCustomCellDraw = [&](QObject*, ICanvas& canvas, int ACol, int ARow, TGridDrawState,
                                const TRect& r, bool Printing) {
        ++calls;
        allPrinting = allPrinting && Printing;
        if (ACol == 3 && ARow == 4)
            canvas.fillRect(TRect{r.Left + 2, r.Top + 2, r.Left + 12, r.Top + 12},
                            TColor(0x00FF00));
    };
    const QImage page = fakePage();
    EXPECT_EQ(calls, 24);
    EXPECT_TRUE(allPrinting);
    EXPECT_GT(colourPixels(page, qRgb(0, 255, 0)), 20);
}

TEST(PrintRowNotices, EveryRowReportedSelectedWhenTheRangeLeavesRowsOut)
{
    test::NoticedGrid g;
    g.SetColCount(2);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    test::FakePrinter fake;
    g.Print(fake, PrintSetup{});
    using N = test::NoticedGrid::Notice;
    constexpr auto kStart = TGridExportState::esExportStart;
    constexpr auto kDone = TGridExportState::esExportDone;
    constexpr auto kNew = TGridExportState::esExportNewRow;
    constexpr auto kSel = TGridExportState::esExportSelRow;
    EXPECT_EQ(
        g.notices,
        (std::vector<N>{
            {kStart, -1}, {kNew, 0}, {kNew, 1}, {kNew, 2}, {kNew, 3}, {kNew, 4}, {kDone, -1}}));
    g.notices.clear();
    g.PrintRect(fake, PrintSetup{}, {0, 2, 1, 3});
    EXPECT_EQ(g.notices, (std::vector<N>{{kStart, -1}, {kSel, 2}, {kSel, 3}, {kDone, -1}}));
    // A print the application cancels at its start still tells its end.
    g.notices.clear();
    g.OnPrintStart = [](QObject*, int, int& from, int&) { from = 0; };
    g.Print(fake, PrintSetup{});
    ASSERT_FALSE(g.notices.empty());
    EXPECT_EQ(g.notices.front(), N(kStart, -1));
    EXPECT_EQ(g.notices.back(), N(kDone, -1));
    // Drawing the grid onto a canvas is no export.
    g.notices.clear();
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter p(&canvas);
    g.PrintDraw(p, canvas.rect());
    g.PrintDrawRect(p, canvas.rect(), {0, 2, 1, 3});
    EXPECT_TRUE(g.notices.empty());
}

}  // namespace
}  // namespace zfw
