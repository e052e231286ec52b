// Printing the tree: page counts, what lands on the pages, the tree's state after a print
// that failed, and a real PDF file.

#include "platform/Printer.h"
#include "tree/LazyTreesString.h"

#include "support/CaseName.h"
#include "support/FakePrinter.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zfw::test {
namespace {

struct PageCountCase {
    const char* name;
    QSize picture;
    QSize page;
    QSize counts;
};

const PageCountCase kPageCountCases[] = {
    {"OnePage", {80, 90}, {100, 100}, {1, 1}},
    {"ExactlyTwoWide", {200, 100}, {100, 100}, {2, 1}},
    {"OnePixelMore", {201, 100}, {100, 100}, {3, 1}},
    {"ThreeDown", {100, 250}, {100, 100}, {1, 3}},
    {"Empty", {0, 0}, {100, 100}, {1, 1}},
};

class TreePrintPages : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(TreePrintPages, CountsWholePagesOnly)
{
    const PageCountCase& c = GetParam();
    EXPECT_EQ(TBaseLazyTree::printPageCounts(c.picture, c.page), c.counts);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreePrintPages, ::testing::ValuesIn(kPageCountCases), CaseName());

struct PageSizeCase {
    const char* name;
    QSize printerPage;
    double scale;
    QSize page;
};

const PageSizeCase kPageSizeCases[] = {
    {"Whole", {600, 800}, 2.0, {300, 400}},
    {"HalvesToEven", {101, 103}, 2.0, {50, 52}},
    {"NearestOtherwise", {100, 100}, 3.0, {33, 33}},
    {"AtLeastOnePixel", {1, 1}, 4.0, {1, 1}},
};

class TreePrintPageSize : public ::testing::TestWithParam<PageSizeCase> {};

TEST_P(TreePrintPageSize, RoundsToTheNearestHalvesToEven)
{
    const PageSizeCase& c = GetParam();
    EXPECT_EQ(TBaseLazyTree::printPageSize(c.printerPage, c.scale), c.page);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreePrintPageSize, ::testing::ValuesIn(kPageSizeCases), CaseName());

struct PrintFixture {
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    FakePrinter printer;

    explicit PrintFixture(int rows)
    {
        tree->resize(300, 200);
        tree->SetRootNodeCount(std::uint32_t(rows));
        tree->OnGetText = [](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType type,
                             QString& text) {
            if (type == ttNormal)
                text = QStringLiteral("Row %1").arg(n->Index);
        };
        QPalette p = tree->palette();
        p.setColor(QPalette::Base, QColor(0x20, 0x40, 0x60));
        tree->setPalette(p);
    }
};

bool hasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

TEST(TreePrint, NilPrinterPrintsNothing)
{
    PrintFixture f(3);
    EXPECT_FALSE(f.tree->Print(nullptr, true));
}

TEST(TreePrint, SmallTreeFitsOnePageOnWhite)
{
    PrintFixture f(5);
    const QFont font = f.tree->font();
    const QColor base = f.tree->palette().color(QPalette::Base);
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    ASSERT_EQ(f.printer.printed.size(), 1u);
    const auto& pages = f.printer.printed[0].pages;
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    // The rows' texts are dark on white; the tree's own dark background is not printed, in
    // the rows nor below them.
    EXPECT_TRUE(hasDarkPixel(page, QRect(0, 0, 200, 60)));
    EXPECT_EQ(pixelsNear(page.copy(0, 0, page.width(), 40), qRgb(0x20, 0x40, 0x60), 30), 0);
    EXPECT_EQ(page.pixel(page.width() - 5, page.height() / 2), qRgb(255, 255, 255));
    EXPECT_EQ(f.tree->font(), font);
    EXPECT_EQ(f.tree->palette().color(QPalette::Base), base);
}

// The paper shows the rows, not the state of the window: a selected, focused row prints like
// any other.
TEST(TreePrint, SelectionAndFocusAreNotPrinted)
{
    PrintFixture f(5);
    QPalette p = f.tree->palette();
    p.setColor(QPalette::Highlight, QColor(255, 0, 0));
    f.tree->setPalette(p);
    f.tree->show();
    QApplication::processEvents();
    PLazyNode first = f.tree->GetFirst();
    f.tree->SetFocusedNode(first);
    f.tree->SetSelected(first, true);
    f.tree->setFocus();
    ASSERT_GT(pixelsNear(f.tree->viewport()->grab().toImage(), qRgb(255, 0, 0), 40), 50);
    ASSERT_TRUE(f.tree->Print(&f.printer, false));
    EXPECT_EQ(pixelsNear(f.printer.printed.at(0).pages.at(0), qRgb(255, 0, 0), 60), 0);
}

// With shown header columns a print asked for the header puts the header's band above the
// rows, which move down by its height; without the header the rows start at the top.
TEST(TreePrint, TheHeaderIsPrintedAboveTheRowsWhenAsked)
{
    PrintFixture f(5);
    TLTHeader& header = f.tree->Header();
    header.Columns().Add().SetText(QStringLiteral("Name"));
    header.Columns().Add().SetText(QStringLiteral("Value"));
    header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible});
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    ASSERT_TRUE(f.tree->Print(&f.printer, false));
    ASSERT_EQ(f.printer.printed.size(), 2u);
    // Copies: a later print grows the list of documents and moves them.
    const QImage with = f.printer.printed[0].pages.at(0);
    const QImage without = f.printer.printed[1].pages.at(0);
    const int h = header.Height();
    ASSERT_GT(h, 0);
    // The band differs (captions and cell edges), and the rows below it are those printed at
    // the top without the header, moved down by its height (the band scaled as the page is).
    EXPECT_NE(with.copy(0, 0, with.width(), h / 2), without.copy(0, 0, without.width(), h / 2));
    EXPECT_TRUE(hasDarkPixel(with, QRect(0, 0, 120, h / 2)));

    // A hidden header is not printed even when asked for: the rows start at the top.
    header.SetOptions(header.Options() - TLTHeaderOptions{hoVisible});
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    ASSERT_EQ(f.printer.printed.size(), 3u);
    EXPECT_EQ(f.printer.printed[2].pages.at(0), without);
}

// The paper shows the whole tree whatever part of it the window shows: scrolled sideways, the
// first column was cut off at the scroll offset. Header and rows are drawn antialiased.
TEST(TreePrint, AScrolledTreePrintsAsIfUnscrolled)
{
    PrintFixture f(30);
    TLTHeader& header = f.tree->Header();
    for (const char* caption : {"Name", "Value"})
        header.Columns().Add().SetText(QString::fromLatin1(caption));
    header.Columns()[0].SetWidth(200);
    header.Columns()[1].SetWidth(200);
    header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible, hoOwnerDraw});
    f.tree->show();
    bool headerAntialiased = false;
    bool rowsAntialiased = false;
    f.tree->OnHeaderDrawQueryElements = [&](TLTHeader& h, THeaderPaintInfo&,
                                            THeaderPaintElements& elements) {
        headerAntialiased = h.Font().styleStrategy() & QFont::PreferAntialias;
    };
    f.tree->OnAdvancedHeaderDraw = [](TLTHeader&, THeaderPaintInfo&, THeaderPaintElements) {};
    f.tree->OnPaintText = [&](TBaseLazyTree& t, ICanvas&, PLazyNode, TColumnIndex, TVSTTextType) {
        rowsAntialiased = t.font().styleStrategy() & QFont::PreferAntialias;
    };
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    EXPECT_TRUE(headerAntialiased);
    EXPECT_TRUE(rowsAntialiased);
    EXPECT_FALSE(header.Font().styleStrategy() & QFont::PreferAntialias);
    f.tree->SetOffsetX(-50);
    f.tree->SetOffsetY(-100);
    ASSERT_EQ(f.tree->OffsetX(), -50);
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    ASSERT_EQ(f.printer.printed.size(), 2u);
    EXPECT_EQ(f.printer.printed[1].pages.at(0), f.printer.printed[0].pages.at(0));
    EXPECT_EQ(f.tree->OffsetX(), -50);
}

TEST(TreePrint, TallTreeGoesOnSeveralPagesOfOneSize)
{
    PrintFixture f(400);  // 7,200 pixels high
    ASSERT_TRUE(f.tree->Print(&f.printer, false));
    ASSERT_EQ(f.printer.printed.size(), 1u);
    const auto& pages = f.printer.printed[0].pages;
    // An A4 page at the printer's resolution holds about 1,100 tree pixels.
    EXPECT_GE(pages.size(), 6u);
    EXPECT_LE(pages.size(), 8u);
    // Every page carries rows, the last one too.
    for (const QImage& page : pages)
        EXPECT_TRUE(hasDarkPixel(page, QRect(0, 0, 120, 60)));
}

// Pages go row of pages by row of pages: a tree two pages wide and two high prints the header's
// two halves on the first two pages and rows only below them.
TEST(TreePrint, PagesGoAcrossThenDown)
{
    PrintFixture f(120);  // 2,160 pixels high
    TLTHeader& header = f.tree->Header();
    for (const char* caption : {"Name", "Value"})
        header.Columns().Add().SetText(QString::fromLatin1(caption));
    header.Columns()[0].SetWidth(600);
    header.Columns()[1].SetWidth(600);
    header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible});
    ASSERT_TRUE(f.tree->Print(&f.printer, true));
    const auto& pages = f.printer.printed.at(0).pages;
    ASSERT_EQ(pages.size(), 4u);
    // The header band is shaded, not white, across the first row of pages.
    auto headerBand = [](const QImage& page) {
        int shaded = 0;
        const int width = page.width() / 4;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < width; ++x)
                shaded += page.pixel(x, y) != qRgb(255, 255, 255);
        return shaded > width * 8 / 2;
    };
    EXPECT_TRUE(headerBand(pages[0]));
    EXPECT_TRUE(headerBand(pages[1]));
    EXPECT_FALSE(headerBand(pages[2]));
    EXPECT_FALSE(headerBand(pages[3]));
    // Row texts stand in the first column, on the left pages only.
    EXPECT_TRUE(hasDarkPixel(pages[2], QRect(0, 0, 120, 60)));
    EXPECT_FALSE(hasDarkPixel(pages[3], QRect(0, 0, 120, 60)));
}

TEST(TreePrint, FailuresAbandonTheJobAndRestoreTheTree)
{
    PrintFixture f(50);
    const QFont font = f.tree->font();
    const QColor base = f.tree->palette().color(QPalette::Base);
    f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType, QString&) {
        if (n->Index == 20)
            throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(f.tree->Print(&f.printer, false), std::runtime_error);
    EXPECT_TRUE(f.printer.printed.empty());
    EXPECT_EQ(f.printer.abandoned, 1);
    EXPECT_EQ(f.tree->font(), font);
    EXPECT_EQ(f.tree->palette().color(QPalette::Base), base);
    EXPECT_EQ(f.tree->UpdateCount(), 0);

    f.tree->OnGetText = nullptr;
    f.printer.failText = QStringLiteral("no printer");
    QString error;
    EXPECT_FALSE(f.tree->Print(&f.printer, false, PrintSetup(), &error));
    EXPECT_EQ(error, "no printer");
    f.printer.failText.clear();
    f.printer.finishError = QStringLiteral("out of paper");
    EXPECT_FALSE(f.tree->Print(&f.printer, false, PrintSetup(), &error));
    EXPECT_EQ(error, "out of paper");
    EXPECT_EQ(f.tree->palette().color(QPalette::Base), base);
}

TEST(TreePrint, WritesAPdfFileOffscreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PrintFixture f(100);  // 1,800 pixels: two pages down
    QtPrinter printer;
    PrintSetup setup;
    setup.documentName = QStringLiteral("Tree");
    setup.outputFile = dir.filePath(QStringLiteral("tree.pdf"));
    QString error;
    ASSERT_TRUE(f.tree->Print(&printer, true, setup, &error)) << error.toStdString();
    QFile file(setup.outputFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const auto pages = QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]"));
    EXPECT_EQ(pages, 2);
}

}  // namespace
}  // namespace zfw::test
