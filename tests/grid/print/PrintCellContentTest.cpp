// The engine's cells beyond plain text: merged areas (measured by none of their columns, drawn
// once over them), content the source draws itself in screen pixels, and the border hook asked
// for every cell with the sides of the border style.

#include "PrintTestSupport.h"

#include "support/CaseName.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::TablePrintSource;

// 4 x 4, "r<row>c<col>"; the cell (1, 1) holds a long text and may be merged over three
// columns and two rows; (2, 3) may draw its own content.
class CellsSource : public TablePrintSource {
public:
    CellsSource() : TablePrintSource(4, 4)
    {
        text = [](int c, int r) {
            return c == 1 && r == 1 ? QStringLiteral("a-long-text-that-would-widen-column-one")
                                    : QStringLiteral("r%1c%2").arg(r).arg(c);
        };
    }
    PrintCell cell(int DCol, int ARow) const override
    {
        PrintCell c = TablePrintSource::cell(DCol, ARow);
        if (merged && DCol >= 1 && DCol <= 3 && ARow >= 1 && ARow <= 2) {
            c.mergedAcross = c.mergedDown = true;
            c.mergeCols = 3 - DCol;
            c.mergeRows = 2 - ARow;
            c.mergeCovered = !(DCol == 1 && ARow == 1);
        }
        if (gradient && DCol == 3 && ARow == 3) {
            c.brush = Qt::red;
            c.brushTo = Qt::blue;
        }
        if (ownContent && DCol == 2 && ARow == 3) {
            c.ownContent = true;
            c.contentSize = QSize(300, 40);
        }
        return c;
    }
    void drawContent(QPainter& painter, int DCol, int ARow, QSize pixels,
                     bool withContent) const override
    {
        drawn.push_back({DCol, ARow, pixels, withContent});
        painter.fillRect(QRect(QPoint(), pixels), Qt::red);
    }
    void printBorder(int DCol, int ARow, PrintCellBorder& b) const override
    {
        borders[{DCol, ARow}] = b;
        if (hook)
            hook(b);
    }
    QColor borderColor() const override { return lineColor; }

    bool merged = false;
    bool ownContent = false;
    bool gradient = false;
    QColor lineColor = Qt::black;
    struct Drawn {
        int col, row;
        QSize pixels;
        bool withContent;
    };
    mutable std::vector<Drawn> drawn;
    mutable std::map<std::pair<int, int>, PrintCellBorder> borders;
    std::function<void(PrintCellBorder&)> hook;
};

PrintLayout layoutOf(const IPrintSource& src, const PrintPageSettings& s)
{
    const PrintRange range = test::wholeRange(src);
    const PrintMeasures measures(src, s, range);
    return layoutPrint(src, s, range, measures, 2100, 2970);
}

// Paints page 1 of the layout into an image of A4 at pxPerMm pixels a millimetre.
QImage paintFirstPage(const IPrintSource& src, const PrintPageSettings& s, const PrintLayout& L,
                      int pxPerMm = 1)
{
    QImage img(210 * pxPerMm, 297 * pxPerMm, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PainterPageSink sink(p, img.rect(), QSize(2100, 2970));
    paintPage(p, sink.pageTransform(), src, s, L, 0, {});
    return img;
}

int redPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(255, 0, 0))
                ++n;
    return n;
}

TEST(PrintMergedCells, AreaWidensNoneOfItsColumns)
{
    CellsSource src;
    const PrintPageSettings s = test::plainSettings();
    const int plain = layoutOf(src, s).widths[1];
    src.merged = true;
    const PrintLayout L = layoutOf(src, s);
    EXPECT_LT(L.widths[1], plain / 2);
    EXPECT_EQ(L.widths[1], L.widths[0]);
}

TEST(PrintMergedCells, BaseCellOutlinesTheAreaCoveredCellsDrawNoInnerLines)
{
    CellsSource src;
    src.merged = true;
    const PrintPageSettings s = test::plainSettings();  // pbSingle
    const PrintLayout L = layoutOf(src, s);
    const QImage page = paintFirstPage(src, s, L, 4);
    // The hook sees the style's sides; the engine leaves out the inner lines afterwards.
    ASSERT_EQ(src.borders.size(), 16u);
    const PrintCellBorder& base = src.borders[{1, 1}];
    EXPECT_TRUE(base.left && base.top && base.right && base.bottom);
    EXPECT_EQ(base.width, 1);

    // Four pixels a millimetre. Between columns 1 and 2: no line in row 2 (inside the area),
    // one in row 3. Between rows 1 and 2 in column 2: none; between rows 2 and 3: one.
    const std::vector<int> ind = L.stripIndents(s, 0);
    const auto& rows = L.pages[0].rows;
    auto dark = [&](double x, double y) {
        for (int d = -1; d <= 1; ++d)
            if (qGray(page.pixel(qRound(x * 0.4) + d, qRound(y * 0.4))) < 160
                || qGray(page.pixel(qRound(x * 0.4), qRound(y * 0.4) + d)) < 160)
                return true;
        return false;
    };
    auto midY = [&](int row) { return -rows[size_t(row)].y + rows[size_t(row)].height / 2.0; };
    const double midCol2 = (ind[2] + ind[3]) / 2.0;
    EXPECT_FALSE(dark(ind[2], midY(2)));
    EXPECT_TRUE(dark(ind[2], midY(3)));
    EXPECT_FALSE(dark(midCol2, -rows[2].y));
    EXPECT_TRUE(dark(midCol2, -rows[3].y));
}

TEST(PrintOwnContent, DrawnBySourceInScreenPixelsOncePerCell)
{
    CellsSource src;
    src.ownContent = true;
    const PrintPageSettings s = test::plainSettings();
    const PrintLayout L = layoutOf(src, s);
    // Measured from the room asked for: 300 screen pixels at 96 dpi.
    EXPECT_GE(L.widths[2], int(300 * 254.0 / 96.0));
    const QImage page = paintFirstPage(src, s, L);
    ASSERT_EQ(src.drawn.size(), 1u);
    EXPECT_EQ(src.drawn[0].col, 2);
    EXPECT_EQ(src.drawn[0].row, 3);
    EXPECT_TRUE(src.drawn[0].withContent);
    // The cell in screen pixels: its printed width back at 96 dpi.
    EXPECT_NEAR(src.drawn[0].pixels.width(), (L.widths[2] + L.spacing) * 96.0 / 254.0, 2);
    // 300 x 40 screen pixels are about 79 x 11 mm: the red fill stays inside the cell.
    const int red = redPixels(page);
    EXPECT_GT(red, 79 * 8);
    EXPECT_LT(red, 90 * 14);
}

// A cell with a second colour prints its background from the first colour at the top to the
// second at the bottom.
TEST(PrintCellBackground, SecondColourRunsFromTopToBottom)
{
    CellsSource src;
    src.gradient = true;
    PrintPageSettings s = test::plainSettings();
    s.Borders = TPrintBorders::pbNoborder;
    const PrintLayout L = layoutOf(src, s);
    const QImage page = paintFirstPage(src, s, L, 4);
    const std::vector<int> ind = L.stripIndents(s, 0);
    const PrintPlacedRow& row = L.pages[0].rows[3];
    // Right of the text, four pixels a millimetre.
    const int x = qRound((ind[4] - 6) * 0.4);
    const QColor top(page.pixel(x, qRound((-row.y + 3) * 0.4)));
    const QColor bottom(page.pixel(x, qRound((-row.y + row.height - 3) * 0.4)));
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 60);
    const QColor middle(page.pixel(x, qRound((-row.y + row.height / 2.0) * 0.4)));
    EXPECT_GT(middle.red(), 60);
    EXPECT_GT(middle.blue(), 60);
}

struct BorderCase {
    const char* name;
    TPrintBorders style;
    bool left, top, right, bottom;
};
const BorderCase kBorderCases[] = {
    {"Single", TPrintBorders::pbSingle, true, true, true, true},
    {"Double", TPrintBorders::pbDouble, true, true, true, true},
    {"Horizontal", TPrintBorders::pbHorizontal, false, true, false, true},
    {"AroundVertical", TPrintBorders::pbAroundVertical, true, false, true, false},
    {"Around", TPrintBorders::pbAround, false, false, false, false},
    {"NoBorder", TPrintBorders::pbNoborder, false, false, false, false},
};

class PrintBorderHook : public ::testing::TestWithParam<BorderCase> {};

TEST_P(PrintBorderHook, AskedForEveryCellWithTheStylesSides)
{
    const BorderCase& k = GetParam();
    CellsSource src;
    PrintPageSettings s = test::plainSettings();
    s.Borders = k.style;
    src.lineColor = Qt::blue;
    paintFirstPage(src, s, layoutOf(src, s));
    ASSERT_EQ(src.borders.size(), 16u);
    for (const auto& [cell, b] : src.borders) {
        EXPECT_EQ(b.left, k.left);
        EXPECT_EQ(b.top, k.top);
        EXPECT_EQ(b.right, k.right);
        EXPECT_EQ(b.bottom, k.bottom);
        EXPECT_EQ(b.color, QColor(Qt::blue));
    }
}

INSTANTIATE_TEST_SUITE_P(Print, PrintBorderHook, ::testing::ValuesIn(kBorderCases), CaseName());

TEST(PrintBorderHook, HookPenDrawsInItsColourAndWidth)
{
    CellsSource src;
    PrintPageSettings s = test::plainSettings();
    s.Borders = TPrintBorders::pbNoborder;
    src.hook = [](PrintCellBorder& b) {
        b.bottom = true;
        b.color = Qt::red;
        b.width = 4;
    };
    EXPECT_GT(redPixels(paintFirstPage(src, s, layoutOf(src, s))), 100);
}

// The widths of the runs of ink along one line of pixels.
std::vector<int> inkRuns(const QImage& img, int y)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < img.width(); ++x) {
        if (qGray(img.pixel(x, y)) < 160) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The style's heavy pen is the page's outer lines': a double style draws its cells' lines as
// thin as a single one.
TEST(PrintBorderStyle, CellLinesStayThinWhateverTheStyle)
{
    TablePrintSource src(4, 4);
    src.text = [](int, int) { return QString(); };
    PrintPageSettings s = test::plainSettings();
    const auto widest = [&](TPrintBorders style) {
        s.Borders = style;
        const PrintLayout L = layoutOf(src, s);
        const PrintPlacedRow& row = L.pages[0].rows[1];
        const QImage img = paintFirstPage(src, s, L, 4);
        const std::vector<int> runs = inkRuns(img, (row.height / 2 - row.y) * 4 / 10);
        EXPECT_EQ(runs.size(), 5u);
        return runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
    };
    const int single = widest(TPrintBorders::pbSingle);
    EXPECT_GT(single, 0);
    EXPECT_LE(single, 2);
    EXPECT_EQ(widest(TPrintBorders::pbDouble), single);
}

// Twelve wide columns, two of them fixed, whose cells draw no lines of their own.
class LinelessSource : public TablePrintSource {
public:
    LinelessSource() : TablePrintSource(12, 4, 1, 2)
    {
        text = [](int c, int r) { return QStringLiteral("r%1c%2 with a wide text").arg(r).arg(c); };
    }
    void printBorder(int, int, PrintCellBorder& b) const override
    {
        b.left = b.top = b.right = b.bottom = false;
    }
};

// Fixed columns repeated on a later strip get a line down each; the strip that holds them
// itself gets none.
TEST(PrintOuterLines, RepeatedFixedColumnsGetALineDownEach)
{
    const LinelessSource src;
    PrintPageSettings s = test::plainSettings();
    s.RepeatFixedCols = true;
    int second = 0;
    while (layoutOf(src, s).pages[static_cast<size_t>(second)].strip == 0)
        ++second;
    const auto lineAt = [&](TPrintBorders style, int pageIndex) {
        s.Borders = style;
        const PrintLayout L = layoutOf(src, s);
        const PrintPlacedRow& row = L.pages[static_cast<size_t>(pageIndex)].rows[1];
        const int x = L.stripIndents(s, 1)[1] * 4 / 10;
        QImage img(840, 1188, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        PainterPageSink sink(p, img.rect(), QSize(2100, 2970));
        paintPage(p, sink.pageTransform(), src, s, L, pageIndex, {});
        p.end();
        const int y = (row.height / 2 - row.y) * 4 / 10;
        bool ink = false;
        for (int dx = -1; dx <= 1; ++dx)
            ink = ink || qGray(img.pixel(x + dx, y)) < 160;
        return ink;
    };
    for (TPrintBorders style :
         {TPrintBorders::pbVertical, TPrintBorders::pbDouble, TPrintBorders::pbAroundVertical})
        EXPECT_TRUE(lineAt(style, second)) << int(style);
    EXPECT_FALSE(lineAt(TPrintBorders::pbVertical, 0));
    EXPECT_FALSE(lineAt(TPrintBorders::pbSingle, second));
}

// A row taller than the page prints alone, cut at the page's foot: its sides run down to the
// cut, and no bottom side closes it there as if it ended.
TEST(PrintCellBorders, RowCutAtThePageFootHasNoBottomSide)
{
    TablePrintSource src(1, 3);
    src.text = [](int, int r) { return r == 1 ? QString(200, u'\n') : QStringLiteral("x"); };
    const PrintPageSettings s = test::plainSettings();
    const PrintLayout L = layoutOf(src, s);
    ASSERT_TRUE(L.pages[1].clipped);
    QImage img(840, 1188, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PainterPageSink sink(p, img.rect(), QSize(2100, 2970));
    paintPage(p, sink.pageTransform(), src, s, L, 1, {});
    p.end();
    const std::vector<int> ind = L.stripIndents(s, 0);
    const int left = ind[0] * 4 / 10;
    const int right = ind[1] * 4 / 10;
    const int foot = -(L.pageBottom + L.footerBlock) * 4 / 10;
    const auto inkInRow = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (qGray(img.pixel(x, y)) < 160)
                return true;
        return false;
    };
    EXPECT_TRUE(inkInRow(foot - 4, left - 1, left + 1)) << "left side down to the cut";
    EXPECT_TRUE(inkInRow(foot - 4, right - 1, right + 1)) << "right side down to the cut";
    for (int y = foot - 2; y <= foot + 2; ++y)
        EXPECT_FALSE(inkInRow(y, left + 3, right - 3)) << y;
}

// Several plain lines step down by the "gh" height plus an eighth of it with the row spacing
// (the pitch the row heights are measured for), not the font's own line spacing, and the
// vertical alignment places the block as a whole.
TEST(PrintPlainLines, StepByTheMeasuredPitchAndAlignAsABlock)
{
    TablePrintSource src(1, 1);
    src.text = [](int, int) { return QStringLiteral("H\nH\r\nH"); };
    PrintPageSettings s = test::plainSettings();
    s.Borders = TPrintBorders::pbNoborder;
    s.UseFixedHeight = true;
    s.FixedHeight = 600;
    s.RowSpacing = 8;
    std::map<Qt::Alignment, std::vector<int>> starts;  // the lines' first ink rows, in pixels
    for (const Qt::Alignment v : {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom}) {
        struct Aligned : TablePrintSource {
            using TablePrintSource::TablePrintSource;
            Qt::Alignment vertical;
            PrintCell cell(int DCol, int ARow) const override
            {
                PrintCell c = TablePrintSource::cell(DCol, ARow);
                c.align = Qt::AlignLeft | vertical;
                return c;
            }
        } aligned(1, 1);
        aligned.text = src.text;
        aligned.vertical = v;
        const PrintLayout L = layoutOf(aligned, s);
        const QImage page = paintFirstPage(aligned, s, L, 10);  // one pixel a page unit
        bool inRun = false;
        for (int y = 0; y < page.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < page.width() / 2 && !ink; ++x)
                ink = qGray(page.pixel(x, y)) < 128;
            if (ink && !inRun)
                starts[v].push_back(y);
            inRun = ink;
        }
        ASSERT_EQ(starts[v].size(), 3u) << int(v);
        const int gh = int(std::ceil(QFontMetricsF(printFont(s.Font, L.scale)).height()));
        const int lineH = gh + s.RowSpacing;
        const int pitch = lineH + lineH / 8 - s.RowSpacing;
        EXPECT_NEAR(starts[v][1] - starts[v][0], pitch, 1) << int(v);
        EXPECT_NEAR(starts[v][2] - starts[v][1], pitch, 1) << int(v);
    }
    const int top = starts[Qt::AlignTop][0];
    const int centre = starts[Qt::AlignVCenter][0];
    const int bottom = starts[Qt::AlignBottom][0];
    EXPECT_GT(centre - top, 100);
    EXPECT_NEAR(bottom - top, 2 * (centre - top), 2);
}

}  // namespace
}  // namespace zfw
