// The page engine without a device: font mapping, page numbers, header and footer slots, and
// how rows and columns go onto pages.

#include "PrintTestSupport.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zfw {
namespace {

using test::CaseName;
using test::TablePrintSource;

// Tests the page engine without a device: font height mapping, page number text, the header and
// footer slot texts with their mini-HTML titles, and how layoutPrint puts rows and columns onto
// pages and strips. Most tests build a TablePrintSource, measure its whole range with
// PrintMeasures, lay it out on A4 in 0.1 mm through layoutOf and then check the pages, strips,
// widths and blocks of the resulting PrintLayout. The parameterised suites name each case after
// its name field through CaseName.
TEST(PrintFontMapping, TruncatesTowardsZero)
{
    EXPECT_EQ(MapFontHeight(10), -35);
    // With a factor of 0.5 the mapped height would be -17.5; it comes out as -17, cut towards zero
    // rather than rounded away from it.
    EXPECT_EQ(MapFontHeight(10, 0.5), -17);
    EXPECT_EQ(MapFontSize(35), 9);
    // The sign is kept: a negative height gives a negative size of the same magnitude.
    EXPECT_EQ(MapFontSize(-35), -9);
    // The font's pixel size is the positive 35, the magnitude of MapFontHeight(10).
    EXPECT_EQ(printFont(QFont(QStringLiteral("DejaVu Sans"), 10)).pixelSize(), 35);
}

// One page-number case: pageIndex counts from zero, known is the total when it is known, and sep,
// pageOffset and maxOffset go into the settings.
struct NumberCase {
    const char* name;
    int pageIndex;
    std::optional<int> known;
    QString sep;
    int pageOffset;
    int maxOffset;
    const char* expected;
};

// Worked numbers: "Offsets" prints index 0 plus 10 as 11 and the count 4 plus 20 as 24; in the
// last case 2147483647 plus 5 is beyond int, so the text must come from wider arithmetic.
const NumberCase kNumbers[] = {
    {"CountKnown", 1, 5, QStringLiteral("/"), 0, 0, "2/5"},
    {"SinglePageHasNoCount", 0, 1, QStringLiteral("/"), 0, 0, "1"},
    {"UnknownCountLeavesItOut", 2, std::nullopt, QStringLiteral("/"), 0, 0, "3"},
    {"EmptySeparatorLeavesItOut", 1, 5, QString(), 0, 0, "2"},
    {"Offsets", 0, 4, QStringLiteral(" of "), 10, 20, "11 of 24"},
    {"LargestCountDoesNotOverflow", 0, 2147483647, QStringLiteral("/"), 0, 5, "1/2147483652"},
};

class PageNumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PageNumberText, OneStrip)
{
    const NumberCase& c = GetParam();
    PrintPageSettings s;
    s.PageNumSep = c.sep;
    s.PageNumberOffset = c.pageOffset;
    s.MaxPagesOffset = c.maxOffset;
    PrintLayout L;
    // With a single strip the text carries no strip part; the layout with three strips further
    // down gets "1-2".
    L.strips.resize(1);
    EXPECT_EQ(pageNumberText(s, L, c.pageIndex, c.known), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Print, PageNumberText, ::testing::ValuesIn(kNumbers), CaseName());

TEST(PrintHeaderFooter, ItemsJoinTheirSlotsInOrder)
{
    PrintPageSettings s;
    // Time and date share the top-left slot, and page number and title share the bottom-right one,
    // so each slot's texts are joined in order.
    s.Time = TPrintPosition::ppTopLeft;
    s.Date = TPrintPosition::ppTopLeft;
    s.PageNr = TPrintPosition::ppBottomRight;
    s.Title = TPrintPosition::ppBottomRight;
    s.PagePrefix = QStringLiteral("Page");
    s.TitleLines = {QStringLiteral("Main"), QStringLiteral("second")};
    LocaleFormats loc;
    // Custom separators show that date and time come from the LocaleFormats given, not from the
    // system's.
    loc.dateSeparator = u'.';
    loc.timeSeparator = u'h';
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5));
    const PrintHeaderFooter hf = headerFooterTexts(s, QStringLiteral("2/3"), now, loc);
    // A left slot takes each item before its text, the others after it.
    EXPECT_EQ(hf.slotTexts[0], QStringLiteral("07.03.2026 09h05 "));
    EXPECT_EQ(hf.slotTexts[4], QStringLiteral(" Page 2/3  Main"));
    EXPECT_EQ(hf.titleSlot, 4);
    // Only the first title line goes into the slot; the other lines are kept apart as extraLines.
    EXPECT_EQ(hf.extraLines, QStringList{QStringLiteral("second")});

    // Alone in its slot the first title line takes no blank; a TitleText is an item like the
    // others and does.
    PrintPageSettings alone;
    alone.Title = TPrintPosition::ppTopCenter;
    alone.TitleLines = {QStringLiteral("Main"), QStringLiteral("second")};
    EXPECT_EQ(headerFooterTexts(alone, {}, now, loc).slotTexts[2], QStringLiteral("Main"));
    alone.TitleText = QStringLiteral("Text");
    EXPECT_EQ(headerFooterTexts(alone, {}, now, loc).slotTexts[2], QStringLiteral(" Text"));
}

// A4 in 0.1 mm.
constexpr int kW = 2100;
constexpr int kH = 2970;

// Measures the whole range of src and lays it out on a w by h page, A4 by default, with the
// optional layout events.
PrintLayout layoutOf(const TablePrintSource& src, const PrintPageSettings& s,
                     const PrintLayoutEvents& events = {}, int w = kW, int h = kH)
{
    const PrintRange r = test::wholeRange(src);
    const PrintMeasures m(src, s, r);
    return layoutPrint(src, s, r, m, w, h, events);
}

// Title lines holding mini-HTML are one title of their own, kept out of the slots, and the
// header (or footer) block keeps the room the source measured for it; plain lines, or a
// TitleText, stay the slot's.
TEST(PrintHeaderFooter, MiniHtmlTitleLinesMakeOneTitleWithItsOwnRoom)
{
    struct Source : TablePrintSource {
        Source() : TablePrintSource(2, 3) {}
        // Records the HTML it was asked to measure and reports 40 pixels, which the layout
        // converts with pixToLoM.
        int htmlHeight(const QString& html, const QFont&, int width) const override
        {
            EXPECT_GT(width, 0);
            measured = html;
            return 40;
        }
        mutable QString measured;
    } src;
    PrintPageSettings s = test::plainSettings();
    s.Title = TPrintPosition::ppTopCenter;
    s.HeaderSize = 50;
    s.TitleLines = {QStringLiteral("Plain"), QStringLiteral("lines")};
    // The header block with plain title lines is the baseline for the HTML title's block.
    const int plainBlock = layoutOf(src, s).headerBlock;
    EXPECT_TRUE(headerFooterTexts(s, {}, {}, {}).htmlTitle.isEmpty());
    // Plain lines make no HTML title, and the source is never asked for an HTML height.
    EXPECT_TRUE(src.measured.isEmpty());

    // The lines are joined with nothing between them: "<b>Big</b>" and " title" make "<b>Big</b>
    // title".
    s.TitleLines = {QStringLiteral("<b>Big</b>"), QStringLiteral(" title")};
    const PrintHeaderFooter top = headerFooterTexts(s, {}, {}, {});
    EXPECT_EQ(top.htmlTitle, QStringLiteral("<b>Big</b> title"));
    EXPECT_TRUE(top.htmlTitleTop);
    EXPECT_EQ(top.titleSlot, -1);
    EXPECT_TRUE(top.slotTexts[2].isEmpty());
    EXPECT_TRUE(top.extraLines.isEmpty());
    const PrintLayout L = layoutOf(src, s);
    EXPECT_EQ(src.measured, top.htmlTitle);
    EXPECT_EQ(L.htmlTitleHeight, int(std::lround(40 * L.pixToLoM)));
    // The HTML title's block is the plain block with the plain header height taken out and the
    // measured title height plus HeaderSize put in.
    EXPECT_EQ(L.headerBlock, plainBlock - L.headerHeight + L.htmlTitleHeight + s.HeaderSize);

    s.Title = TPrintPosition::ppBottomLeft;
    // Footer baseline: the same bottom slot holding one plain line.
    const int footerWithout = [&] {
        PrintPageSettings t = s;
        t.TitleLines = {QStringLiteral("one line")};
        return layoutOf(src, t).footerBlock;
    }();
    EXPECT_FALSE(headerFooterTexts(s, {}, {}, {}).htmlTitleTop);
    // In the footer the HTML title adds exactly its measured height.
    EXPECT_EQ(layoutOf(src, s).footerBlock, footerWithout + L.htmlTitleHeight);

    s.TitleText = QStringLiteral("<b>text</b>");
    EXPECT_TRUE(headerFooterTexts(s, {}, {}, {}).htmlTitle.isEmpty()) << "TitleText wins";
}

TEST(PrintLayoutPages, EveryRowOnceInOrderAndWithinThePage)
{
    // 300 rows are more than two A4 pages hold.
    TablePrintSource src(3, 300);
    const PrintPageSettings s = test::plainSettings();
    const PrintLayout L = layoutOf(src, s);
    ASSERT_GT(L.pages.size(), 2u);
    int next = 0;
    for (const PrintPage& p : L.pages) {
        ASSERT_FALSE(p.rows.empty());
        for (const PrintPlacedRow& r : p.rows) {
            EXPECT_EQ(r.row, next++);
            // Rows are placed with y falling down the page, so a row's bottom edge is y minus
            // height, and it must not reach into the footer block.
            EXPECT_GE(r.y - r.height, L.pageBottom + L.footerBlock);
        }
        EXPECT_FALSE(p.clipped);
    }
    EXPECT_EQ(next, 300);
    EXPECT_EQ(L.strips.size(), 1u);
}

TEST(PrintLayoutPages, RowTallerThanThePagePrintsAloneClippedAndTheRestFollows)
{
    TablePrintSource src(2, 4);
    // Two hundred line breaks make row 1 taller than a whole page.
    src.text = [](int, int r) { return r == 1 ? QString(200, u'\n') : QStringLiteral("x"); };
    const PrintLayout L = layoutOf(src, test::plainSettings());
    ASSERT_EQ(L.pages.size(), 3u);
    EXPECT_EQ(L.pages[0].lastRow, 0);
    ASSERT_EQ(L.pages[1].rows.size(), 1u);
    EXPECT_EQ(L.pages[1].rows[0].row, 1);
    EXPECT_TRUE(L.pages[1].clipped);
    EXPECT_EQ(L.pages[2].rows.front().row, 2);
    EXPECT_EQ(L.pages[2].lastRow, 3);
}

TEST(PrintLayoutPages, ColumnWiderThanThePageMakesAStripOfItsOwn)
{
    TablePrintSource src(3, 2);
    // Four hundred wide letters make column 1 wider than a page, so no column can share a strip
    // with it.
    src.text = [](int c, int) { return c == 1 ? QString(400, u'W') : QStringLiteral("x"); };
    const PrintLayout L = layoutOf(src, test::plainSettings());
    ASSERT_EQ(L.strips.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(L.strips[size_t(i)].firstCol, i);
        EXPECT_EQ(L.strips[size_t(i)].lastCol, i);
    }
    EXPECT_EQ(L.pages.size(), 3u);
    EXPECT_TRUE(L.pagesAcross());
    PrintPageSettings s;
    // With pages across, page index 1 of 3 is numbered "1-2" and not "2/3".
    EXPECT_EQ(pageNumberText(s, L, 1, 3), QStringLiteral("1-2"));
}

TEST(PrintLayoutPages, FixedRowsRepeatOnEveryPageButTheFirst)
{
    // The third argument gives the source two fixed rows.
    TablePrintSource src(2, 200, 2);
    PrintPageSettings s = test::plainSettings();
    s.RepeatFixedRows = true;
    const PrintLayout L = layoutOf(src, s);
    ASSERT_GT(L.pages.size(), 1u);
    EXPECT_FALSE(L.pages[0].rows[0].repeated);
    EXPECT_EQ(L.pages[0].rows[0].row, 0);
    for (size_t i = 1; i < L.pages.size(); ++i) {
        // From the second page on, the two fixed rows come first, marked repeated, and the page's
        // own rows follow from index 2.
        ASSERT_GE(L.pages[i].rows.size(), 3u);
        EXPECT_TRUE(L.pages[i].rows[0].repeated);
        EXPECT_EQ(L.pages[i].rows[1].row, 1);
        EXPECT_FALSE(L.pages[i].rows[2].repeated);
    }
}

TEST(PrintLayoutPages, NewPageEventBreaksAfterTheRow)
{
    TablePrintSource src(2, 10);
    PrintLayoutEvents ev;
    // The owner asks for a break after rows 3 and 6; the row itself stays at the foot of the page
    // it is on.
    ev.newPage = [](int row, bool& np) { np = (row == 3 || row == 6); };
    const PrintLayout L = layoutOf(src, test::plainSettings(), ev);
    ASSERT_EQ(L.pages.size(), 3u);
    EXPECT_EQ(L.pages[0].lastRow, 3);
    EXPECT_EQ(L.pages[1].lastRow, 6);
    EXPECT_EQ(L.pages[2].lastRow, 9);
}

TEST(PrintLayoutPages, SelectedOnlyLeavesRowsAndColumnsOut)
{
    TablePrintSource src(4, 10);
    const PrintPageSettings s = test::plainSettings();
    PrintRange r = test::wholeRange(src);
    // Only every third row takes part (0, 3, 6, 9), and column 2 is left out.
    r.rowTakesPart = [](int row) { return row % 3 == 0; };
    r.colTakesPart = [](int c) { return c != 2; };
    const PrintMeasures m(src, s, r);
    const PrintLayout L = layoutPrint(src, s, r, m, kW, kH);
    ASSERT_EQ(L.pages.size(), 1u);
    std::vector<int> rows;
    for (const auto& pr : L.pages[0].rows)
        rows.push_back(pr.row);
    EXPECT_EQ(rows, (std::vector<int>{0, 3, 6, 9}));
    const std::vector<int> ind = L.stripIndents(s, 0);
    EXPECT_EQ(ind[2], ind[3]);  // the column left out takes no room
}

// A row's printed height: two gaps and the row spacing around the screen's height less 4
// (NoAutoSizeRow), the fixed height (UseFixedHeight), or the tallest cell plus an eighth; only
// a measured height goes to the owner's event, which may change it.
struct RowHeightCase {
    const char* name;
    bool noAutoSizeRow;
    bool useFixedHeight;
    // A value of -1 means the expected body is measured from the cells, as the tallest cell plus
    // an eighth.
    int expectedBody;  // without the gaps and the spacing; -1: measured
    bool eventAsked;
};

// The first case assumes a 20-pixel screen height at 96 dpi: lround(20 × 254 / 96) is 53, and less
// 4 that gives 49.
const RowHeightCase kRowHeights[] = {
    {"ScreenHeightLessFour", true, false, int(std::lround(20 * 254.0 / 96.0)) - 4, false},
    {"FixedHeight", false, true, 150, false},
    {"MeasuredPlusAnEighth", false, false, -1, true},
};

class PrintRowHeight : public ::testing::TestWithParam<RowHeightCase> {};

TEST_P(PrintRowHeight, FollowsTheSettings)
{
    const RowHeightCase& c = GetParam();
    TablePrintSource src(2, 3);
    // Three lines: tall enough that an eighth differs from a seventh.
    src.text = [](int, int) { return QStringLiteral("a\nb\nc"); };
    PrintPageSettings s = test::plainSettings();
    s.NoAutoSizeRow = c.noAutoSizeRow;
    s.UseFixedHeight = c.useFixedHeight;
    s.FixedHeight = 150;
    s.RowSpacing = 6;
    int asked = 0;
    PrintLayoutEvents ev;
    // Counts every call and gives row 1 a height of 400, so the test can tell whether the event's
    // answer is used.
    ev.setRowHeight = [&](int ARow, int& Height) {
        ++asked;
        if (ARow == 1)
            Height = 400;
    };
    const PrintLayout L = layoutOf(src, s, ev);
    ASSERT_EQ(L.pages.size(), 1u);
    const std::vector<PrintPlacedRow>& rows = L.pages[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    const int around = 2 * L.gap + s.RowSpacing;
    const PrintMeasures measured(src, s, test::wholeRange(src));
    // The tallest cell of row 0 across both columns; for instance 120 gives a body of 120 plus 15,
    // which is 135.
    const int tallest = std::max(measured.height(0, 0), measured.height(1, 0));
    const int body = c.expectedBody >= 0 ? c.expectedBody : tallest + tallest / 8;
    EXPECT_EQ(rows[0].height, around + body);
    EXPECT_EQ(rows[1].height, around + (c.eventAsked ? 400 : body));
    // The event is asked once for each of the three rows, and only when the height is measured.
    EXPECT_EQ(asked, c.eventAsked ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Print, PrintRowHeight, ::testing::ValuesIn(kRowHeights), CaseName());

struct FitCase {
    const char* name;
    TFitToPage fit;
    bool wide;  // columns wider than the page
    bool grows;
    bool shrinks;
};

const FitCase kFits[] = {
    {"NeverKeepsNarrow", TFitToPage::fpNever, false, false, false},
    {"ShrinkKeepsNarrow", TFitToPage::fpShrink, false, false, false},
    {"ShrinkShrinksWide", TFitToPage::fpShrink, true, false, true},
    {"GrowGrowsNarrow", TFitToPage::fpGrow, false, true, false},
    {"GrowKeepsWide", TFitToPage::fpGrow, true, false, false},
    {"AlwaysGrows", TFitToPage::fpAlways, false, true, false},
    {"AlwaysShrinks", TFitToPage::fpAlways, true, false, true},
};

class PrintFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PrintFit, WidthsFollowTheMode)
{
    const FitCase& c = GetParam();
    TablePrintSource src(4, 3);
    // Sixty letters in each of four columns are wider than the page; three letters leave room to
    // spare.
    const int len = c.wide ? 60 : 3;
    src.text = [len](int, int) { return QString(len, u'M'); };
    PrintPageSettings s = test::plainSettings();
    PrintPageSettings plain = s;
    s.FitToPage = c.fit;
    const PrintLayout base = layoutOf(src, plain);
    const PrintLayout L = layoutOf(src, s);
    // Each mode is judged by column 0 against a layout of the same source with plain settings.
    EXPECT_EQ(L.widths[0] > base.widths[0], c.grows);
    EXPECT_EQ(L.widths[0] < base.widths[0], c.shrinks);
    if (c.grows || c.shrinks) {
        EXPECT_EQ(L.strips.size(), 1u);
        // Filled between the margins, up to the truncation of each width.
        EXPECT_NEAR(L.strips[0].width, kW, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Print, PrintFit, ::testing::ValuesIn(kFits), CaseName());

TEST(PrintFit, CustomHandlerMayRefuse)
{
    TablePrintSource src(2, 2);
    PrintPageSettings s = test::plainSettings();
    s.FitToPage = TFitToPage::fpCustom;
    const PrintLayout base = layoutOf(src, test::plainSettings());
    PrintLayoutEvents ev;
    // When the handler refuses, the widths stay those of a plain layout.
    ev.fitToPage = [](double&, bool& allow) { allow = false; };
    EXPECT_EQ(layoutOf(src, s, ev).widths, base.widths);
    // A factor of 2 from the handler doubles each width exactly.
    ev.fitToPage = [](double& f, bool&) { f = 2.0; };
    EXPECT_EQ(layoutOf(src, s, ev).widths[1], base.widths[1] * 2);
}

}  // namespace
}  // namespace zfw
