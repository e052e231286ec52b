// Fitting columns to the grid's width, the stretch column, rows to their content and the grid
// to its cells.

#include "grid/ExtGrid.h"
#include "grid/ExtGridWindow.h"
#include "grid/settings/GridSizing.h"

#include "support/CaseName.h"

#include <QFontMetrics>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// One call of fitColumnWidths: the widths before, the range first..last of columns that are
// scaled, the grid's width, the room kept for a scroll bar and for a border, and the widths wanted
// back.
struct FitCase {
    const char* name;
    std::vector<int> widths;
    int first, last, gridWidth, scrollBar, border;
    std::vector<int> want;
};
// In every case the wanted widths add up to gridWidth less scrollBar and border. In
// ScrollBarKeptFree, 300 - 17 = 283; column 0 keeps 50, so columns 1 and 2 share 233 out of 200.
// That is 116.5 each, truncated to 116, and the spare pixel goes to column 1.
// RoundingRestToTheWidest shares 128 out of 120, which is 42 each with two pixels over, given to
// the last two. With first past last, column 0 takes the rest (200 - 60 = 140); when all widths
// are zero, the width is split evenly.
const FitCase kFits[] = {
    {"AlreadyFillsTheWidth", {50, 100, 150}, 1, 2, 300, 0, 0, {50, 100, 150}},
    {"ScaledUp", {50, 50, 50}, 1, 2, 250, 0, 0, {50, 100, 100}},
    {"RoundingRestToTheWidest", {40, 40, 40}, 0, 2, 130, 0, 2, {42, 43, 43}},
    {"ScrollBarKeptFree", {50, 100, 100}, 1, 2, 300, 17, 0, {50, 117, 116}},
    {"AllColumnsFixed", {60, 60}, 2, 1, 200, 0, 0, {140, 60}},
    {"AllZeroWidths", {0, 0, 0}, 0, 2, 90, 0, 0, {30, 30, 30}},
    {"OneColumnTakesTheWidth", {80}, 0, 0, 200, 17, 2, {181}},
};
class FitColumns : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitColumns, FillTheGridWidth)
{
    const FitCase& c = GetParam();
    FitColumnsInput in;
    in.widths = c.widths;
    in.first = c.first;
    in.last = c.last;
    in.gridWidth = c.gridWidth;
    in.scrollBar = c.scrollBar;
    in.border = c.border;
    EXPECT_EQ(fitColumnWidths(in), c.want);
}
INSTANTIATE_TEST_SUITE_P(Widths, FitColumns, ::testing::ValuesIn(kFits), CaseName());

// The first case is 300 - 50 - 50 - 1 = 199. When the others (400) already pass the 300 client
// width, the fourth argument, 64, comes back. With the last argument false, the column keeps its
// own 50. A single column takes all 300, with no pixel held back.
TEST(StretchColumnWidth, FillsWhatTheOthersLeave)
{
    EXPECT_EQ(stretchedColumnWidth({50, 50, 50}, 2, 300, 64, true), 199);
    EXPECT_EQ(stretchedColumnWidth({200, 200, 50}, 2, 300, 64, true), 64);
    EXPECT_EQ(stretchedColumnWidth({200, 200, 50}, 2, 300, 64, false), 50);
    EXPECT_EQ(stretchedColumnWidth({80}, 0, 300, 64, true), 300);
}

// Three columns of 50 and four rows in a 300 by 200 widget. There is no frame and no scroll bar,
// so the client width is the widget's own width. A named 12-pixel font is used, the same one the
// tests measure with QFontMetrics.
struct SizingGrid : ::testing::Test {
    void SetUp() override
    {
        g.setFrameShape(QFrame::NoFrame);
        g.SetScrollBars(ssNone);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        g.setFont(f);
        g.FixedFont = f;
        g.SetColCount(3);
        g.SetRowCount(4);
        g.SetDefaultColWidth(50);
        g.resize(300, 200);
        g.show();
        g.Loaded();
        // The widths are set after Loaded, so each test starts from three columns of 50 whatever
        // Loaded does to them.
        for (int c = 0; c < 3; ++c)
            g.SetColWidths(c, 50);
    }
    TExtStringGrid g;
};

TEST_F(SizingGrid, StretchColumnFollowsResizeAndRefusesAColumnPastTheGrid)
{
    // Once stretch is on, a resize re-stretches the last column: the other two columns and one
    // held-back pixel take 101.
    g.ColumnSize.SetStretch(true);
    g.resize(400, 200);
    EXPECT_EQ(g.ColWidths(2), g.ClientWidth() - 101);
    // There are only three columns, so column 5 is refused, and the stretched width it would have
    // replaced stays.
    EXPECT_FALSE(g.StretchColumn(5));
    EXPECT_EQ(g.ColWidths(2), g.ClientWidth() - 101);
    // With the stretch moved to column 1, the next width change stretches that column instead;
    // columns 0 and 2 hold 50 each.
    g.ColumnSize.StretchColumn = 1;
    g.SetColWidths(2, 50);
    EXPECT_EQ(g.ColWidths(1), g.ClientWidth() - 101);
}

// A resize that stretches the column (the others narrower than the grid) is told by
// OnGridResize alone; one where the others fill the width, or a bar kept shown, goes on to
// OnResize.
TEST_F(SizingGrid, StretchingResizeFiresGridResizeInsteadOfResize)
{
    g.ColumnSize.SetStretch(true);
    int gridResizes = 0, resizes = 0;
    g.OnGridResize = [&](QObject* sender) {
        EXPECT_EQ(sender, &g);
        ++gridResizes;
    };
    g.OnResize = [&](QObject*) { ++resizes; };
    // These are two stretching resizes, and each one must reach OnGridResize only.
    g.resize(400, 200);
    g.resize(350, 200);
    EXPECT_EQ(gridResizes, 2);
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(g.ColWidths(2), g.ClientWidth() - 101);

    g.SetColWidths(0, 300);  // the others now fill the grid: nothing to stretch
    g.resize(300, 200);
    EXPECT_EQ(gridResizes, 2);
    EXPECT_EQ(resizes, 1);

    g.SetColWidths(0, 50);
    g.SetScrollBarAlways(saVert);  // stretched, but the size handling runs on
    // This is counted after the width change and the bar setting, so only the resize below is
    // measured.
    const int before = resizes;
    g.resize(320, 200);
    EXPECT_EQ(gridResizes, 2);
    EXPECT_EQ(resizes, before + 1);
}

TEST_F(SizingGrid, AutoFitColumnsFillsTheWidth)
{
    // With no frame and no scroll bar, the three fitted widths must add up to the whole widget
    // width.
    g.AutoFitColumns(true);
    int sum = 0;
    for (int c = 0; c < g.ColCount(); ++c)
        sum += g.ColWidths(c);
    EXPECT_EQ(sum, g.width());
}

TEST_F(SizingGrid, AutoSizeRowsWrapsLongTextAndKeepsShortRowsLow)
{
    // Column 1 is 50 pixels wide, so the long text must wrap over more than two lines. The single
    // letter keeps row 2 between one and two line heights.
    g.SetCellEx(1, 1, QStringLiteral("several words that need more than one line here"));
    g.SetCellEx(1, 2, QStringLiteral("a"));
    g.AutoSizeRows(false, 0);
    const int line = QFontMetrics(g.font()).height();
    EXPECT_GT(g.RowHeights(1), 2 * line);
    EXPECT_LT(g.RowHeights(2), 2 * line);
    EXPECT_GE(g.RowHeights(2), line);
}

TEST_F(SizingGrid, SizeToCellsFitsTheClientAreaToTheCells)
{
    g.SetScrollBars(ssBoth);
    // With both bars allowed, the viewport becomes exactly 3 × 50 = 150 wide and as high as the
    // four rows together, and the bar setting itself stays ssBoth.
    g.SizeToCells();
    EXPECT_EQ(g.viewport()->width(), 150);
    int rows = 0;
    for (int r = 0; r < g.RowCount(); ++r)
        rows += g.RowHeights(r);
    EXPECT_EQ(g.viewport()->height(), rows);
    EXPECT_EQ(g.ScrollBars(), ssBoth);
}

// One call of proportionalUserSizes: the sizes after the user sized column sized, its size from
// before the press, and first. Columns after the sized one scale by its new size over from; the
// others stay.
struct UserSizeCase {
    const char* name;
    std::vector<int> sizes;  // after the user's sizing
    int first, sized, from;
    std::vector<int> want;
};
// In DoubledDoublesTheOthers, column 1 went from 50 to 100, a factor of 2, so 50 becomes 100 and
// 40 becomes 80. In HalvedRoundsHalvesToEven, 50 to 25 turns 25 into 12.5 and 15 into 7.5, which
// round to the even 12 and 8. A from of 0, or a sized column outside the sizes, gives the sizes
// back unchanged.
const UserSizeCase kUserSizes[] = {
    {"DoubledDoublesTheOthers", {60, 100, 50, 40}, 1, 1, 50, {60, 100, 100, 80}},
    {"HalvedRoundsHalvesToEven", {60, 25, 25, 15}, 1, 1, 50, {60, 25, 12, 8}},
    {"FixedOnesStay", {60, 60, 30}, 2, 2, 60, {60, 60, 30}},
    {"NoSizeBeforeThePressScalesNothing", {60, 80, 50}, 1, 1, 0, {60, 80, 50}},
    {"SizedOutsideScalesNothing", {60, 80, 50}, 1, 5, 40, {60, 80, 50}},
};
class UserSizing : public ::testing::TestWithParam<UserSizeCase> {};
TEST_P(UserSizing, OthersFollowInProportion)
{
    const UserSizeCase& c = GetParam();
    EXPECT_EQ(proportionalUserSizes(c.sizes, c.first, c.sized, c.from), c.want);
}
INSTANTIATE_TEST_SUITE_P(Cases, UserSizing, ::testing::ValuesIn(kUserSizes), CaseName());

// One call of synchedColumnWidths: the widths now, the widths recorded at origWidth, the new
// width, and the range first..last that is scaled from the recorded widths.
struct SynchCase {
    const char* name;
    std::vector<int> present, recorded;
    int origWidth, newWidth, first, last;
    std::vector<int> want;
};
// Each width in the range is recorded × newWidth / origWidth, truncated. NarrowerTruncates gives
// 45 × 150 / 200 = 33.75, so 33, and 55 × 0.75 = 41.25, so 41. Columns outside the range, or with
// no recorded width (column 2 in ColumnsAddedLater), keep their present width. An origWidth of 0
// scales nothing.
const SynchCase kSynchs[] = {
    {"Wider", {10, 10, 10}, {40, 60, 100}, 200, 300, 0, 2, {60, 90, 150}},
    {"NarrowerTruncates", {10, 10}, {45, 55}, 200, 150, 0, 1, {33, 41}},
    {"FixedColumnsSpared", {30, 10, 10, 30}, {30, 40, 60, 30}, 200, 400, 1, 2, {30, 80, 120, 30}},
    {"ColumnsAddedLaterKeepTheirWidth", {10, 10, 70}, {40, 60}, 100, 200, 0, 2, {80, 120, 70}},
    {"NothingRecorded", {50, 50}, {50, 50}, 0, 300, 0, 1, {50, 50}},
};
class SynchedWidths : public ::testing::TestWithParam<SynchCase> {};
TEST_P(SynchedWidths, ScaledFromTheRecordedWidths)
{
    const SynchCase& c = GetParam();
    EXPECT_EQ(synchedColumnWidths(c.present, c.recorded, c.origWidth, c.newWidth, c.first, c.last),
              c.want);
}
INSTANTIATE_TEST_SUITE_P(Cases, SynchedWidths, ::testing::ValuesIn(kSynchs), CaseName());

TEST_F(SizingGrid, SynchWithGridScalesFromTheRecordedWidthsWithoutCreeping)
{
    g.SetColWidths(0, 40);
    g.SetColWidths(1, 60);
    g.SetColWidths(2, 100);
    // This records 40, 60 and 100 at the 300-pixel width, so a width of 600 doubles each of them.
    g.InitOrigColSizes();
    g.ColumnSize.SynchWithGrid = true;
    g.resize(600, 200);
    EXPECT_EQ(g.ColWidths(0), 80);
    EXPECT_EQ(g.ColWidths(1), 120);
    EXPECT_EQ(g.ColWidths(2), 200);
    // Back and forth: always from the recorded widths, never from the scaled ones.
    g.resize(450, 200);
    g.resize(300, 200);
    EXPECT_EQ(g.ColWidths(0), 40);
    EXPECT_EQ(g.ColWidths(1), 60);
    EXPECT_EQ(g.ColWidths(2), 100);
}

TEST_F(SizingGrid, WithoutSynchWithGridAResizeKeepsTheWidths)
{
    // The widths are recorded, but SynchWithGrid stays off, so the resize leaves all three at 50.
    g.InitOrigColSizes();
    g.resize(600, 200);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.ColWidths(c), 50) << c;
}

TEST_F(SizingGrid, AutoSizeRowsMeasuresRowsBelowTheViewAtTheirColumnsWidth)
{
    // 200 rows of the same text: the rows far below the 200-pixel view wrap like the first.
    g.SetRowCount(200);
    // Column 1 is 120 pixels wide with word wrap, so the text needs more than one line in every
    // row.
    g.SetColWidths(1, 120);
    g.SetWordWrap(true);
    for (int r = 0; r < 200; ++r)
        g.SetCellEx(1, r, QStringLiteral("several words that need more than one line here"));
    g.AutoSizeRows(false, 0);
    const int first = g.RowHeights(1);
    EXPECT_GT(first, QFontMetrics(g.font()).height());
    // Rows 10, 50 and 199 lie far below the 200-pixel view, yet must be measured at the same
    // 120-pixel width as row 1.
    for (int r : {10, 50, 199})
        EXPECT_EQ(g.RowHeights(r), first) << "row " << r;
}

// Columns 0 and 4 are fixed (left and right); column 3 is empty.
TEST_F(SizingGrid, AutoSizeColumnsFitsEachColumnOfTheRangeAndAddsThePadding)
{
    // There are five columns, the first and the last fixed; each is reset to 50 and given its text
    // in row 1.
    g.SetColCount(5);
    g.SetFixedCols(1);
    g.SetFixedRightCols(1);
    const QString texts[] = {QStringLiteral("Id"), QStringLiteral("Gateway address"),
                             QStringLiteral("Port"), QString(), QStringLiteral("State")};
    for (int c = 0; c < 5; ++c) {
        g.SetColWidths(c, 50);
        g.SetCells(c, 1, texts[c]);
    }
    const QFontMetrics fm(g.font());
    // This is the width the fit should give: the text's advance plus 8, at least 10, then the
    // padding. The empty column 3 gets 10 plus the padding.
    auto fitted = [&](int c, int padding) {
        return std::max(10, fm.horizontalAdvance(texts[c]) + 8) + padding;
    };
    // With false, the fixed columns 0 and 4 keep their 50, and columns 1 to 3 are fitted with 4
    // pixels of padding.
    g.AutoSizeColumns(false, 4);
    EXPECT_EQ(g.ColWidths(0), 50);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(g.ColWidths(c), fitted(c, 4)) << c;
    EXPECT_EQ(g.ColWidths(4), 50);

    // With true and MaxColWidth 40, every column, the fixed ones included, is fitted without
    // padding and capped at 40.
    g.MaxColWidth = 40;
    g.AutoSizeColumns(true, 0);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.ColWidths(c), std::min(40, fitted(c, 0))) << c;
}

TEST_F(SizingGrid, AColumnFitLeavesRoomForTheFilterButtonOfTheFilterRow)
{
    // With Rows at arFixed, the width is expected from the header in fixed row 0 alone, measured
    // in FixedFont plus 8.
    g.SetFixedRows(1);
    g.ColumnSize.Rows = TColumnSize::arFixed;
    const QString header = QStringLiteral("Gateway");
    g.SetCells(1, 0, header);
    g.SetCells(1, 1, QStringLiteral("north"));
    const int plain = QFontMetrics(g.FixedFont).horizontalAdvance(header) + 8;
    // The automatic filter button adds 12 pixels; without it, the header's width is the whole fit.
    for (bool autoFilter : {false, true}) {
        g.SetFilterDropDownAuto(autoFilter);
        g.AutoSizeCol(1, 0);
        EXPECT_EQ(g.ColWidths(1), plain + (autoFilter ? 12 : 0)) << autoFilter;
    }
}

// The sort glyph's room goes to the column sorted, a real column: with a hidden column before
// it, the display index names another one.
TEST_F(SizingGrid, AColumnFitLeavesRoomForTheSortGlyphOfTheSortedColumnOnly)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.ColumnSize.Rows = TColumnSize::arFixed;
    // With real column 1 hidden, display columns 1 and 2 show real columns 2 and 3.
    g.HideColumn(1);
    const QString header = QStringLiteral("Gateway");
    g.SetCells(2, 0, header);
    g.SetCells(3, 0, header);
    const int plain = QFontMetrics(g.FixedFont).horizontalAdvance(header) + 8;
    g.SortSettings.SetShow(true);
    struct {
        int sorted;  // real column
        int widthOfDisplay1, widthOfDisplay2;
    } const cases[] = {{2, plain + 10, plain}, {3, plain, plain + 10}, {1, plain, plain}};
    for (const auto& c : cases) {
        g.SortSettings.Column = c.sorted;
        g.AutoSizeCol(1, 0);
        g.AutoSizeCol(2, 0);
        EXPECT_EQ(g.ColWidths(1), c.widthOfDisplay1) << c.sorted;
        EXPECT_EQ(g.ColWidths(2), c.widthOfDisplay2) << c.sorted;
    }
}

// A graphic stretched over its cell fills whatever width the column has: fitting the column
// keeps that width, however often it runs, where a picture of its own size sets it.
TEST_F(SizingGrid, AColumnFitKeepsTheWidthOfAGraphicStretchedOverTheCell)
{
    // The picture is 90 pixels wide, in a column of 70.
    QImage picture(90, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    g.SetColWidths(1, 70);
    g.AddBitmap(1, 1, picture, false, haFull, vaTop);
    // The fit runs twice, so a repeated run must not grow the column around the stretched graphic
    // either.
    g.AutoSizeCol(1, 0);
    g.AutoSizeCol(1, 0);
    EXPECT_EQ(g.ColWidths(1), 70);
    // The same picture, placed left at its own size, makes the column at least its 90 pixels.
    g.AddBitmap(1, 1, picture, false, haLeft, vaTop);
    g.AutoSizeCol(1, 0);
    EXPECT_GE(g.ColWidths(1), 90);
}

// Without word wrap a row is as high as its most lines of "gh" plus an eighth of that; a grid
// read from a form keeps its rows at least at the default row height.
TEST(AutoSizeRowsByLines, LinesOfTextHeightWithinTheLoadedLowerLimit)
{
    // This grid is its own and not yet Loaded, so no lower limit applies to the first fit.
    TExtStringGrid g;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    g.setFont(f);
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetWordWrap(false);
    g.Multilinecells = true;
    g.SetCells(1, 1, QStringLiteral("a"));
    g.SetCells(1, 2, QStringLiteral("a\r\nb\r\nc"));
    const int h = QFontMetrics(f).height();
    // A line's height plus an eighth, in whole pixels: a height of 16 gives 16 + 2 = 18.
    const int line = h + h / 8;
    // The default row height must exceed one line, or the limit that applies after Loaded could
    // not be seen.
    ASSERT_LT(line, g.DefaultRowHeight());
    g.AutoSizeRows(false, 0);
    EXPECT_EQ(g.RowHeights(1), line);
    EXPECT_EQ(g.RowHeights(2), 3 * line);
    // After Loaded, the one-line row rises to the default row height, while the three-line row,
    // already higher, keeps 3 × line.
    g.Loaded();
    g.AutoSizeRows(false, 0);
    EXPECT_EQ(g.RowHeights(1), g.DefaultRowHeight());
    EXPECT_EQ(g.RowHeights(2), 3 * line);
}

TEST(ColumnSizeSettings, StoredInOrderAndAssignedWithoutTheOwner)
{
    TExtStringGrid owner;
    EXPECT_EQ(owner.ColumnSize.Owner(), &owner);
    std::vector<std::string> names;
    // forEachField visits the settings' fields, and the nine names must come in exactly this
    // order.
    forEachField(owner.ColumnSize, [&](const char* name, const auto&) { names.push_back(name); });
    const std::vector<std::string> order = {"Rows",          "Save",
                                            "Key",           "Section",
                                            "Stretch",       "StretchColumn",
                                            "SynchWithGrid", "SynchNormalCellsOnly",
                                            "Location"};
    EXPECT_EQ(names, order);

    TColumnSize src;
    src.Rows = TColumnSize::arFixed;
    src.Save = true;
    src.Key = QStringLiteral("k");
    src.Section = QStringLiteral("s");
    src.SetStretch(true);
    src.StretchColumn = 1;
    src.SynchWithGrid = true;
    src.SynchNormalCellsOnly = true;
    src.Location = TColumnSize::clIniFile;
    // Assign copies every setting from an ownerless src, but the owner stays the grid.
    owner.ColumnSize.Assign(src);
    const TColumnSize& c = owner.ColumnSize;
    EXPECT_EQ(c.Owner(), &owner);
    EXPECT_TRUE(c.Rows == TColumnSize::arFixed && c.Save && c.Key == QStringLiteral("k")
                && c.Section == QStringLiteral("s") && c.Stretch() && c.StretchColumn == 1
                && c.SynchWithGrid && c.SynchNormalCellsOnly
                && c.Location == TColumnSize::clIniFile);
    // Saved on destruction otherwise, into a file "k" wherever the test runs.
    owner.ColumnSize.Save = false;
}

// Three columns of 50 in a client width of 300: the last one takes what is left, less one.
TEST_F(SizingGrid, SwitchingStretchOnStretchesAGridPlacedInAWindow)
{
    g.ColumnSize.SetStretch(true);
    // The grid is not yet in a window, so switching stretch on leaves column 2 at 50.
    EXPECT_EQ(g.ColWidths(2), 50) << "no window yet";
    QWidget window;
    g.setParent(&window);
    g.ColumnSize.SetStretch(false);
    EXPECT_EQ(g.ColWidths(2), 50);
    // Inside the window, switching off keeps 50, and switching on again stretches column 2 to 300
    // - 101 = 199.
    g.ColumnSize.SetStretch(true);
    EXPECT_EQ(g.ColWidths(2), 199);
    // The window deletes its children when it goes out of scope, so the grid, a fixture member, is
    // detached first.
    g.setParent(nullptr);
}

}  // namespace
}  // namespace zfw
