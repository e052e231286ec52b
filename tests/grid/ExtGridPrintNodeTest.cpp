// Node glyphs on paper: a grouped grid printed shows each header's glyph in the node colours,
// on the printer fake's page and on the PDF page as pdftoppm renders it; with PrintGraphics
// off no glyph is printed.
//
// Grid: 4 columns, one fixed row; column 1 groups A A B B, grouped: two headers, each glyph a
// flat box in pure blue with a pure green fill.

#include "grid/ExtGrid.h"
#include "platform/Printer.h"

#include "support/FakePrinter.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);

class PrintNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        grid.SetColCount(4);
        grid.SetRowCount(5);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        const char* const groups[] = {"A", "A", "B", "B"};
        for (int r = 1; r < 5; ++r) {
            grid.SetCells(1, r, groups[r - 1]);
            grid.SetCells(2, r, QStringLiteral("text%1").arg(r));
        }
        grid.Group(1);
        grid.ContractNode(4);  // one open and one folded glyph
        grid.CellNode.SetNodeType(TNodeType::cnFlat);
        grid.CellNode.NodeColor = 0xFF0000;  // blue
        grid.CellNode.Color = 0x00FF00;      // green
        grid.PrintSettings.PrintGraphics = true;
        grid.PrintSettings.UseDisplayFont = false;
        const QFont f(QStringLiteral("DejaVu Sans"), 10);
        grid.PrintSettings.Font = grid.PrintSettings.FixedFont = f;
        grid.PrintSettings.HeaderFont = grid.PrintSettings.FooterFont = f;
    }
    QImage fakePage()
    {
        return test::printFirstPage(
            [this](test::FakePrinter& p) { EXPECT_EQ(grid.Print(p, PrintSetup{}), 1); }, 100);
    }

    QTemporaryDir dir;
    TExtStringGrid grid;
};

int near(const QImage& img, QRgb colour) { return test::pixelsNear(img, colour, 60); }

TEST_F(PrintNodes, GlyphsPrintInTheNodeColours)
{
    const QImage page = fakePage();
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(near(page, kBlue), 20);
    EXPECT_GT(near(page, kGreen), 20);
}

TEST_F(PrintNodes, NoGlyphWithoutPrintGraphics)
{
    grid.PrintSettings.PrintGraphics = false;
    const QImage page = fakePage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(near(page, kBlue), 0);
}

TEST_F(PrintNodes, PdfPageShowsTheGlyphs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    QtPrinter printer;
    PrintSetup setup;
    setup.outputFile = dir.filePath(QStringLiteral("nodes.pdf"));
    QString error;
    ASSERT_EQ(grid.Print(printer, setup, &error), 1) << error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         setup.outputFile, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    if (!qEnvironmentVariableIsEmpty("ZFW_LOOK_PNG_DIR"))
        page.save(qEnvironmentVariable("ZFW_LOOK_PNG_DIR") + QStringLiteral("/node-print.png"));
    EXPECT_GT(near(page, kBlue), 20);
    EXPECT_GT(near(page, kGreen), 20);
}

}  // namespace
}  // namespace zfw
