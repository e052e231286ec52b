// The column and header models: positions and left edges, width limits, the main and sort
// column, the auto-size fit, group resizes, springs and the animated resize.

#include "support/CaseName.h"

#include "tree/LazyTreesDraw.h"
#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesImages.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zfw::test {
namespace {

// A shown tree without a frame, so that its client width is its width.
struct ColumnTree {
    // The tree is declared before header and columns, which are references taken from it during
    // member initialisation; reordering these fields would bind them through a null pointer.
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    TLTHeader& header = tree->Header();
    TLazyTreeColumns& columns = header.Columns();

    // The tree is shown and its events processed before any column is added, so the fit and band
    // tests below see the real client width and not a default viewport size.
    explicit ColumnTree(int columnCount = 3, int width = 300)
    {
        tree->setFrameStyle(QFrame::NoFrame);
        tree->resize(width, 200);
        tree->show();
        QApplication::processEvents();
        // New columns take the default width of 50, so three columns start at left edges 0, 50 and
        // 100 for a total of 150.
        for (int i = 0; i < columnCount; ++i)
            columns.Add();
    }
    TLazyTreeColumn& col(int index) { return columns[index]; }
    // Indexed by column index, not by screen order: entry i is the screen position of column i.
    std::vector<int> positions()
    {
        std::vector<int> out;
        for (int i = 0; i < columns.Count(); ++i)
            out.push_back(int(col(i).Position()));
        return out;
    }
    // A hidden column still reports a left edge, which is the edge of the next visible column, as
    // in the MiddleHidden case where column 2 also starts at 50.
    std::vector<int> lefts()
    {
        std::vector<int> out;
        for (int i = 0; i < columns.Count(); ++i)
            out.push_back(col(i).UnscrolledLeft());
        return out;
    }
    std::vector<int> widths()
    {
        std::vector<int> out;
        for (int i = 0; i < columns.Count(); ++i)
            out.push_back(col(i).Width());
        return out;
    }
    // Every column's position is its place in the array and the array is a permutation.
    void expectConsistent()
    {
        // If the column at each place p reports position p, no two places can hold the same
        // column; with as many places as columns, the array is then a permutation.
        const std::vector<TColumnIndex> array = columns.PositionToIndex();
        ASSERT_EQ(int(array.size()), columns.Count());
        for (std::size_t p = 0; p < array.size(); ++p)
            EXPECT_EQ(col(array[p]).Position(), p);
    }
};

// act changes a fresh three-column tree; positions and lefts are indexed by column index, and
// totalWidth counts visible columns only.
struct LayoutCase {
    const char* name;
    std::function<void(ColumnTree&)> act;
    std::vector<int> positions;
    std::vector<int> lefts;
    int totalWidth;
};

// Trace of FirstMovedBeyondEndGoesLast: position 7 is past the last place, so column 0 goes to
// place 2, columns 1 and 2 slide to places 0 and 1, and the lefts become 100, 0 and 50.
const LayoutCase kLayoutCases[] = {
    {"ThreeAdded", [](ColumnTree&) {}, {0, 1, 2}, {0, 50, 100}, 150},
    {"MiddleHidden",
     [](ColumnTree& f) { f.col(1).SetOptions(f.col(1).Options() - TLTColumnOptions{coVisible}); },
     {0, 1, 2},
     {0, 50, 50},
     100},
    {"FirstMovedBeyondEndGoesLast",
     [](ColumnTree& f) { f.col(0).SetPosition(7); },
     {2, 0, 1},
     {100, 0, 50},
     150},
    {"LastMovedToFront",
     [](ColumnTree& f) { f.col(2).SetPosition(0); },
     {1, 2, 0},
     {50, 100, 0},
     150},
    {"MovedThenFirstDeleted",
     [](ColumnTree& f) {
         f.col(2).SetPosition(0);
         // After the move the screen order is 2, 0, 1; deleting column 0 renumbers old 1 to 0 and
         // old 2 to 1, so index 0 sits at place 1 and index 1 at place 0, giving positions {1, 0}.
         f.columns.Delete(0);
     },
     {1, 0},
     {50, 0},
     100},
    {"WidenedMiddleShiftsRight",
     [](ColumnTree& f) { f.col(1).SetWidth(80); },
     {0, 1, 2},
     {0, 50, 130},
     180},
    {"LastHiddenTotalEndsAtMiddle",
     [](ColumnTree& f) { f.col(2).SetOptions(f.col(2).Options() - TLTColumnOptions{coVisible}); },
     {0, 1, 2},
     {0, 50, 100},
     100},
};

class ColumnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayout, PositionsAndLeftEdgesFollow)
{
    const LayoutCase& c = GetParam();
    ColumnTree f;
    // The action runs on a fresh fixture before any reading, so cases never see each other's
    // changes.
    c.act(f);
    EXPECT_EQ(f.positions(), c.positions);
    EXPECT_EQ(f.lefts(), c.lefts);
    EXPECT_EQ(f.columns.TotalWidth(), c.totalWidth);
    // Checked after the layout expectations, so a broken position array shows up even when the
    // left edges happen to match.
    f.expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnLayout, ::testing::ValuesIn(kLayoutCases), CaseName{});

TEST(TreeColumns, NewColumnsTakeTheDefaults)
{
    ColumnTree f(1);
    const TLazyTreeColumn& c = f.col(0);
    // The default column options are compared as a raw bitmask, so adding or dropping any default
    // flag changes this number.
    EXPECT_EQ(c.Options().bits(), 0x88FF);
    EXPECT_EQ(c.Width(), 50);
    EXPECT_EQ(c.MinWidth(), 10);
    EXPECT_EQ(c.MaxWidth(), 10000);
    EXPECT_EQ(c.Margin(), 4);
    EXPECT_EQ(c.Spacing(), 3);
    EXPECT_EQ(c.ImageIndex(), -1);
    // The header's default options are likewise a raw bitmask; the sort column starts as NoColumn
    // while the main column starts at 0.
    EXPECT_EQ(f.header.Options().bits(), 0x20Au);
    EXPECT_EQ(f.header.MainColumn(), 0);
    EXPECT_EQ(f.header.SortColumn(), NoColumn);
}

// Trace: the minimum of 80 pushes the width from 50 to 80 and records 50 as the last width; later
// the width moves from 80 to the new maximum of 200, so the last width becomes 80.
TEST(TreeColumns, WidthLimitsAndLastWidth)
{
    ColumnTree f(1);
    TLazyTreeColumn& c = f.col(0);
    c.SetMinWidth(80);
    EXPECT_EQ(c.Width(), 80);
    EXPECT_EQ(c.LastWidth(), 50);
    c.SetMaxWidth(30);  // below the minimum: stored as the minimum
    EXPECT_EQ(c.MaxWidth(), 80);
    // With maximum and minimum both 80 after the clamp above, any requested width ends at 80.
    c.SetWidth(500);
    EXPECT_EQ(c.Width(), 80);
    c.SetMaxWidth(200);
    // A negative minimum is stored as 0, unlike the negative margin below, which is refused and
    // leaves the old value.
    c.SetMinWidth(-5);
    EXPECT_EQ(c.MinWidth(), 0);
    c.SetWidth(500);
    EXPECT_EQ(c.Width(), 200);
    EXPECT_EQ(c.LastWidth(), 80);
    c.SetMinWidth(300);  // above the maximum: stored as the maximum
    EXPECT_EQ(c.MinWidth(), 200);
    c.SetMargin(-1);
    EXPECT_EQ(c.Margin(), 4);
}

// The band is half of the 300-pixel client, 150 pixels; column 0 keeps its 50, so column 1 can
// take at most 100 however wide it is asked to be.
TEST(TreeColumns, FixedColumnsStayInsideTheWidthBand)
{
    ColumnTree f(3, 300);
    for (int i : {0, 1})
        f.col(i).SetOptions(f.col(i).Options() + TLTColumnOptions{coFixed});
    // The constraint is set only after both columns are fixed, so the clamp is applied when the
    // width is set and not when the flag is set.
    f.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxWidthPercent, 50);
    // 150 pixels for both fixed columns: the second can grow to 100 at most.
    f.col(1).SetWidth(400);
    EXPECT_EQ(f.col(1).Width(), 100);
    EXPECT_EQ(f.columns.GetVisibleFixedWidth(), 150);
    // A scrolling column knows no such band.
    f.col(2).SetWidth(400);
    EXPECT_EQ(f.col(2).Width(), 400);
}

// mainBefore is the main column before the delete, deleted is the index removed from three
// columns, and mainAfter is the expected main index.
struct MainCase {
    const char* name;
    int mainBefore;
    int deleted;
    int mainAfter;
};

// Trace of LowerDeletedMainFollowsItsColumn: with main 2, deleting column 0 shifts old column 2
// down to index 1, and the main index follows it to 1.
const MainCase kMainCases[] = {
    {"MainDeletedFirstRemainingTakesOver", 0, 0, 0},
    {"MainDeletedFromTheEnd", 2, 2, 0},
    {"LowerDeletedMainFollowsItsColumn", 2, 0, 1},
    {"HigherDeletedMainStays", 1, 2, 1},
};

class MainColumnAfterDelete : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainColumnAfterDelete, FollowsTheColumns)
{
    const MainCase& c = GetParam();
    ColumnTree f;
    f.header.SetMainColumn(c.mainBefore);
    f.columns.Delete(c.deleted);
    EXPECT_EQ(f.header.MainColumn(), c.mainAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, MainColumnAfterDelete, ::testing::ValuesIn(kMainCases), CaseName{});

// With the only column gone, the main column becomes NoColumn and indexed access throws instead of
// returning a stale column.
TEST(TreeColumns, LastColumnDeletedLeavesNoMainColumn)
{
    ColumnTree f(1);
    f.columns.Delete(0);
    EXPECT_EQ(f.header.MainColumn(), NoColumn);
    EXPECT_THROW(f.columns.Items(0), std::out_of_range);
}

// The sort column at index 3 shifts to 2 as its column moves down; the auto-size index pointed at
// the deleted column itself, so it becomes NoColumn.
TEST(TreeColumns, SortAndAutoSizeIndexesFollowADeletedColumn)
{
    ColumnTree f(4);
    f.header.SetSortColumn(3);
    f.header.SetAutoSizeIndex(1);
    f.columns.Delete(1);
    EXPECT_EQ(f.header.SortColumn(), 2);
    EXPECT_EQ(f.header.AutoSizeIndex(), NoColumn);
}

// Main column requests are clamped into 0 to count-1, while a negative sort column becomes
// NoColumn; with no columns at all, no main column can be set.
TEST(TreeColumns, MainAndSortColumnAreClamped)
{
    ColumnTree f;
    f.header.SetMainColumn(5);
    EXPECT_EQ(f.header.MainColumn(), 2);
    f.header.SetMainColumn(-7);
    EXPECT_EQ(f.header.MainColumn(), 0);
    f.header.SetSortColumn(9);
    EXPECT_EQ(f.header.SortColumn(), 2);
    f.header.SetSortColumn(-4);
    EXPECT_EQ(f.header.SortColumn(), NoColumn);
    f.columns.Clear();
    EXPECT_EQ(f.header.MainColumn(), NoColumn);
    f.header.SetMainColumn(3);
    EXPECT_EQ(f.header.MainColumn(), NoColumn);
}

// The visible strip is column 2 from x 0 to 49 and column 1 from 50 to 99; x 100 is past the last
// visible column.
TEST(TreeColumns, ColumnFromPositionWalksVisibleColumnsByPosition)
{
    ColumnTree f;
    // Screen order: 2, 0, 1 with column 0 hidden.
    f.col(2).SetPosition(0);
    f.col(0).SetOptions(f.col(0).Options() - TLTColumnOptions{coVisible});
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(10, 5)), 2);
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(49, 5)), 2);
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(50, 5)), 1);
    // Outside the visible strip, or above the client area, the answer is InvalidColumn.
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(100, 5)), InvalidColumn);
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(-1, 5)), InvalidColumn);
    EXPECT_EQ(f.columns.ColumnFromPosition(QPoint(10, -1)), InvalidColumn);
    // The position overload looks up the column at a screen place without regard to visibility, so
    // place 1 gives the hidden column 0.
    EXPECT_EQ(f.columns.ColumnFromPosition(TColumnPosition(1)), 0);
    // A place past the end gives NoColumn, not the InvalidColumn that the point overload uses.
    EXPECT_EQ(f.columns.ColumnFromPosition(TColumnPosition(3)), NoColumn);
    int left = 0;
    int right = 0;
    // left is the column's first pixel and right is one past its last, so 50 to 100 covers the
    // 50-pixel-wide column 1.
    EXPECT_EQ(f.columns.ColumnAndBoundsFromPosition(QPoint(60, 0), left, right), 1);
    EXPECT_EQ(left, 50);
    EXPECT_EQ(right, 100);
    // A tree with no columns reports no column under any point.
    ColumnTree empty(0);
    EXPECT_EQ(empty.columns.ColumnFromPosition(QPoint(10, 5)), InvalidColumn);
}

// The screen order is 3, 0, 1, 2 with column 0 hidden and column 1 unable to take focus.
TEST(TreeColumns, VisibleWalksSkipHiddenAndUnfocusableColumns)
{
    ColumnTree f(4);
    f.col(3).SetPosition(0);  // order 3, 0, 1, 2
    f.col(0).SetOptions(f.col(0).Options() - TLTColumnOptions{coVisible});
    f.col(1).SetOptions(f.col(1).Options() - TLTColumnOptions{coAllowFocus});
    EXPECT_EQ(f.columns.GetFirstColumn(), 3);
    // The plain walk follows screen order and ignores visibility, so the next column after 3 is
    // the hidden column 0.
    EXPECT_EQ(f.columns.GetNextColumn(3), 0);
    EXPECT_EQ(f.columns.GetPreviousColumn(3), InvalidColumn);
    EXPECT_EQ(f.columns.GetNextVisibleColumn(3), 1);
    // Passing true also skips columns that cannot take focus, so both 0 and 1 are passed over.
    EXPECT_EQ(f.columns.GetNextVisibleColumn(3, true), 2);
    EXPECT_EQ(f.columns.GetPreviousVisibleColumn(2, true), 3);
    EXPECT_EQ(f.columns.GetNextVisibleColumn(2), InvalidColumn);
    EXPECT_EQ(f.columns.GetFirstVisibleColumn(), 3);
    EXPECT_EQ(f.columns.GetLastVisibleColumn(), 2);
    EXPECT_EQ(f.columns.GetNextVisibleColumn(-1), InvalidColumn);
    std::vector<TColumnIndex> visible;
    // The visible list keeps screen order and still includes column 1, which is visible but cannot
    // take focus.
    for (TLazyTreeColumn* c : f.columns.GetVisibleColumns())
        visible.push_back(c->Index());
    EXPECT_EQ(visible, (std::vector<TColumnIndex>{3, 1, 2}));
}

struct ScrollWidthCase {
    const char* name;
    std::vector<int> widths;
    std::vector<bool> fixed;
    int want;
};

// The scroll width is the average of the scrolling columns' widths with halves rounded to even:
// 50.5 gives 50 and 51.5 gives 52; with no scrolling column it is 18, the indent.
const ScrollWidthCase kScrollWidthCases[] = {
    {"Average", {40, 60}, {false, false}, 50},
    {"HalfRoundsDownToEven", {50, 51}, {false, false}, 50},
    {"HalfRoundsUpToEven", {51, 52}, {false, false}, 52},
    {"FixedColumnsLeftOut", {200, 30}, {true, false}, 30},
    {"OnlyFixedGivesIndent", {200}, {true}, 18},
};

class ScrollWidth : public ::testing::TestWithParam<ScrollWidthCase> {};

TEST_P(ScrollWidth, IsTheAverageOfScrollingColumns)
{
    const ScrollWidthCase& c = GetParam();
    ColumnTree f(int(c.widths.size()), 1000);
    // Widths are set before the fixed flag, so every width is taken as given, without a fixed-area
    // band.
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
        f.col(int(i)).SetWidth(c.widths[i]);
        if (c.fixed[i])
            f.col(int(i)).SetOptions(f.col(int(i)).Options() + TLTColumnOptions{coFixed});
    }
    EXPECT_EQ(f.columns.GetScrollWidth(), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollWidth, ::testing::ValuesIn(kScrollWidthCases), CaseName{});

// Trace: the client is 300 pixels, column 0 has 50 and column 2 has 60, so the auto-size column
// gets 300 - 50 - 60 = 190.
TEST(TreeColumns, AutoSizeColumnTakesTheRestOfTheClientWidth)
{
    ColumnTree f(3, 300);
    f.col(2).SetWidth(60);
    f.header.SetAutoSizeIndex(1);
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoResize});
    EXPECT_EQ(f.col(1).Width(), 190);
    // Its width is the fit's alone; the others' changes move it along.
    f.col(1).SetWidth(20);
    // A width set on the auto-size column directly is overridden by the fit at once.
    EXPECT_EQ(f.col(1).Width(), 190);
    f.col(0).SetWidth(100);
    // Widening column 0 from 50 to 100 takes 50 from the auto-size column: 190 - 50 = 140.
    EXPECT_EQ(f.col(1).Width(), 140);
    // And it follows the tree's width.
    f.tree->resize(400, 200);
    QApplication::processEvents();
    // The 100 extra pixels of tree width all go to the auto-size column: 140 + 100 = 240.
    EXPECT_EQ(f.col(1).Width(), 240);
}

// Before its first showing the viewport still has its default size: the fit takes the tree's
// own width until the tree is shown and measures its client.
TEST(TreeColumns, AutoSizeColumnOfATreeNotYetShownFitsItsWidth)
{
    // A bare tree is used because ColumnTree shows the tree in its constructor.
    TLazyStringTree tree;
    tree.resize(300, 200);
    TLazyTreeColumns& columns = tree.Header().Columns();
    columns.Add();
    columns.Add();
    columns.Add().SetWidth(60);
    tree.Header().SetAutoSizeIndex(1);
    tree.Header().SetOptions(tree.Header().Options() + TLTHeaderOptions{hoAutoResize});
    EXPECT_EQ(columns[1].Width(), 190);
    tree.show();
    QApplication::processEvents();
    // Once shown, the fit uses the measured viewport width minus the 50 and 60 pixels of the other
    // two columns.
    EXPECT_EQ(columns[1].Width(), tree.viewport()->width() - 110);
}

// Trace: the gap 114 - 50 = 64 is split into 32 steps of 2 pixels, so one step brings column 0 to
// 52 and moves column 1's left edge with it.
TEST(TreeColumns, AnimatedResizeStepsFromTheTimerAndEndsAtTheWidth)
{
    ColumnTree f(2);
    std::vector<TColumnIndex> resized;
    f.tree->OnColumnResize = [&](TLTHeader&, TColumnIndex c) { resized.push_back(c); };
    // The resize notice is given only once, at the end of the animation, not for each intermediate
    // step.
    f.columns.AnimatedResize(0, 114);
    ASSERT_TRUE(f.columns.AnimationRunning());
    f.columns.AnimationStep();
    EXPECT_EQ(f.col(0).Width(), 52);  // (114 - 50) / 32 per step
    EXPECT_EQ(f.col(1).UnscrolledLeft(), 52);
    EXPECT_TRUE(resized.empty());
    // The loop is capped at 40 steps, so an animation that never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 40 && f.columns.AnimationRunning(); ++i)
        f.columns.AnimationStep();
    EXPECT_FALSE(f.columns.AnimationRunning());
    EXPECT_EQ(f.col(0).Width(), 114);
    EXPECT_EQ(f.col(0).LastWidth(), 50);
    EXPECT_EQ(resized, std::vector<TColumnIndex>{0});
    // Switched off, the width is set at once; and it is clamped to the limits.
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoDisableAnimatedResize});
    // With animated resize off, the width is set at once and clamped to the default maximum of
    // 10000.
    f.columns.AnimatedResize(1, 20000);
    EXPECT_FALSE(f.columns.AnimationRunning());
    EXPECT_EQ(f.col(1).Width(), 10000);
    // The last width was recorded as 50 when the animation started, so restoring it undoes the
    // whole animated change.
    f.col(0).RestoreLastWidth();
    EXPECT_EQ(f.col(0).Width(), 50);
}

// A new request during a running resize is the one that counts, also when it asks for the
// width the running resize shows at that moment.
TEST(TreeColumns, AnimatedResizeToTheWidthShownMidwayEndsThere)
{
    // Five steps of 2 pixels from 50 give the 60 pixels checked below.
    ColumnTree f(1);
    f.columns.AnimatedResize(0, 114);
    for (int i = 0; i < 5; ++i)
        f.columns.AnimationStep();
    const int shown = f.col(0).Width();
    ASSERT_EQ(shown, 60);
    // Asking for the width already shown replaces the running request for 114; the animation must
    // then end at 60 and not carry on toward the old target.
    f.columns.AnimatedResize(0, shown);
    for (int i = 0; i < 40 && f.columns.AnimationRunning(); ++i)
        f.columns.AnimationStep();
    EXPECT_FALSE(f.columns.AnimationRunning());
    EXPECT_EQ(f.col(0).Width(), shown);
}

// A column's new width is told to the owner once per width the user or a caller sets, never
// for the header's own group resize; multi-line rows are measured again for the new width.
TEST(TreeColumns, ColumnResizeNoticeAndMultiLineRowsMeasuredAgain)
{
    // Column 0 goes from 50 to 80, so one notice for it is expected; the group resize further down
    // must add none.
    ColumnTree f(3);
    std::vector<TColumnIndex> resized;
    f.tree->OnColumnResize = [&](TLTHeader&, TColumnIndex c) { resized.push_back(c); };
    std::map<PLazyNode, int> measured;
    f.tree->SetMiscOptions(f.tree->options().MiscOptions + TLTMiscOptions{toVariableNodeHeight});
    f.tree->OnMeasureItem = [&](TBaseLazyTree&, PLazyNode n, int&) { ++measured[n]; };
    f.tree->SetRootNodeCount(2);
    PLazyNode wrapped = f.tree->GetFirst();
    PLazyNode single = f.tree->GetNextSibling(wrapped);
    f.tree->SetMultiline(wrapped, true);
    // Both heights are asked for once and the counts are cleared, so the counts below record only
    // measuring done after the width change.
    f.tree->GetNodeHeight(wrapped);
    f.tree->GetNodeHeight(single);
    measured.clear();

    f.col(0).SetWidth(80);
    EXPECT_EQ(resized, std::vector<TColumnIndex>{0});
    f.tree->GetNodeHeight(wrapped);
    f.tree->GetNodeHeight(single);
    EXPECT_EQ(measured[wrapped], 1);
    // Only the multi-line node depends on the column width, so the single-line node must not be
    // measured again.
    EXPECT_EQ(measured[single], 0);

    resized.clear();
    // ResizeColumns returns the pixels it actually applied over columns 0 to 2; here all 6 fit.
    EXPECT_EQ(f.header.ResizeColumns(6, 0, 2), 6);
    EXPECT_TRUE(resized.empty());
    EXPECT_EQ(f.col(0).Width() + f.col(1).Width() + f.col(2).Width(), 80 + 50 + 50 + 6);
}

TEST(TreeColumns, AnimatedResizeRunsOnTheEventLoop)
{
    // Waiting for more events blocks until the step timer fires; the cap of 1000 passes bounds a
    // timer that never stops.
    ColumnTree f(1);
    f.columns.AnimatedResize(0, 200);
    // Each pass waits for the next event (the step timer), so no time is guessed here.
    for (int i = 0; i < 1000 && f.columns.AnimationRunning(); ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(f.col(0).Width(), 200);
}

TEST(TreeColumns, MovesInsideAnUpdateBracketKeepThePositionsAPermutation)
{
    ColumnTree f(4);
    f.columns.BeginUpdate();
    // Inside the bracket the delete leaves indexes 0, 1 and 2 for old columns 0, 2 and 3; moving
    // index 2 (old 3) to the front gives the order 2, 0, 1.
    f.columns.Delete(1);
    f.col(2).SetPosition(0);
    f.columns.EndUpdate();
    f.expectConsistent();
    EXPECT_EQ(f.columns.PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
}

// Trace: column 2 animates from 50 toward 200, a gap of 150, and 150 / 32 is 4 per step in
// integers; after deleting column 0 the animated column is index 1.
TEST(TreeColumns, DeletingTheAnimatedColumnEndsTheAnimation)
{
    ColumnTree f(3);
    f.columns.AnimatedResize(2, 200);
    f.columns.Delete(0);
    f.columns.AnimationStep();
    EXPECT_EQ(f.col(1).Width(), 54);  // the animated column is index 1 now
    f.columns.Delete(1);
    // Deleting the column under animation stops the animation, and the old column 1, now index 0,
    // keeps its 50 pixels.
    EXPECT_FALSE(f.columns.AnimationRunning());
    EXPECT_EQ(f.col(0).Width(), 50);
}

// The first caption is shown as given; the second holds a wide character, so the display name
// falls back to "Column" and the index.
TEST(TreeColumns, DisplayNameFallsBackForWideCharacters)
{
    ColumnTree f(2);
    f.col(0).SetText(QStringLiteral("Gr\u00FC\u00DFe"));
    f.col(1).SetText(QStringLiteral("\u0416"));
    EXPECT_EQ(f.col(0).DisplayName(), QStringLiteral("Gr\u00FC\u00DFe"));
    EXPECT_EQ(f.col(1).DisplayName(), "Column 1");
}

TEST(TreeColumns, AssignCopiesColumnsAndPositions)
{
    ColumnTree a;
    a.col(0).SetText("A");
    a.col(1).SetWidth(70);
    a.col(2).SetPosition(0);
    ColumnTree b(1);
    // The target starts with one column and takes the source's count, texts, widths and positions.
    b.columns.Assign(a.columns);
    EXPECT_TRUE(b.columns.Equals(a.columns));
    EXPECT_EQ(b.positions(), a.positions());
    EXPECT_EQ(b.lefts(), a.lefts());
    // A single changed width is enough for Equals to report the collections as different.
    b.col(1).SetWidth(71);
    EXPECT_FALSE(b.columns.Equals(a.columns));
}

// The widest content of a column: a root with one expanded child in a tree of two columns, every
// node 40 pixels wide unless a case says otherwise (Indent 18, Margin 4).
struct MaxWidthTree {
    // A root with one expanded child in a drawing tree; every node is 40 pixels wide unless the
    // widths map names it.
    std::unique_ptr<TLazyDrawTree> tree = std::make_unique<TLazyDrawTree>();
    std::map<PLazyNode, int> widths;
    TImageList images{16, 16};
    PLazyNode root = nullptr;
    PLazyNode child = nullptr;

    MaxWidthTree()
    {
        tree->resize(300, 200);
        tree->Header().Columns().Add();
        tree->Header().Columns().Add();
        // Nodes missing from the widths map get 40; the column argument is ignored, so both
        // columns report the same content width.
        tree->OnGetNodeWidth = [this](TBaseLazyTree&, ICanvas&, PLazyNode n, TColumnIndex, int& w) {
            w = widths.contains(n) ? widths[n] : 40;
        };
        tree->SetRootNodeCount(1);
        root = tree->GetFirst();
        tree->SetChildCount(root, 1);
        // The root is expanded, so its child counts as a row at the deeper level.
        tree->SetExpanded(root, true);
        child = tree->GetFirstChild(root);
        // The image list gets one red 16x16 picture at index 0.
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        images.Add(picture);
    }
    // added is applied before removed, on top of the tree's current paint options.
    void paintOptions(TLTPaintOptions added, TLTPaintOptions removed = {})
    {
        tree->SetPaintOptions(tree->options().PaintOptions + added - removed);
    }
    // A normal image for the given node alone.
    void imageOn(PLazyNode imaged)
    {
        tree->SetImages(&images);
        tree->OnGetImageIndex = [imaged](TBaseLazyTree&, PLazyNode n, TLTImageKind kind,
                                         TColumnIndex, bool&, int& index) {
            if (kind == ikNormal && n == imaged)
                index = 0;
        };
    }
};

struct MaxWidthCase {
    const char* name;
    TColumnIndex column;
    std::function<void(MaxWidthTree&)> setup;
    int want;
};

// Trace: with the root shown, the child sits two levels deep, 2 * 18 + 4 + 40 = 80; without the
// root, or with a fixed indent, one indent fewer, 62.
const MaxWidthCase kMaxWidthCases[] = {
    {"MainColumnIndentsByLevelWithTheRoot", 0, [](MaxWidthTree&) {}, 2 * 18 + 4 + 40},
    {"OtherColumnsHaveNoIndent", 1, [](MaxWidthTree&) {}, 4 + 40},
    {"WithoutRootOneLevelLess", 0, [](MaxWidthTree& f) { f.paintOptions({}, {toShowRoot}); },
     18 + 4 + 40},
    {"FixedIndentIsOneIndentForAllLevels", 0,
     [](MaxWidthTree& f) { f.paintOptions({toFixedIndent}); }, 18 + 4 + 40},
    {"VerticalGridLinesAddAPixel", 1,
     [](MaxWidthTree& f) { f.paintOptions({toShowVertGridLines}); }, 4 + 40 + 1},
    {"HorizontalContentMarginCounts", 1,
     [](MaxWidthTree& f) {
         f.tree->OnGetCellContentMargin = [](TBaseLazyTree&, ICanvas&, PLazyNode, TColumnIndex,
                                             TLTCellContentMarginType,
                                             QPoint& margin) { margin = QPoint(7, 3); };
     },
     4 + 40 + 7},
    // Rows below an imaged row keep the image's room, so their texts line up.
    {"ALaterRowKeepsTheRoomOfAnEarlierImage", 1,
     [](MaxWidthTree& f) {
         f.widths[f.child] = 60;
         f.imageOn(f.root);
     },
     4 + 16 + 2 + 60},
    {"AnEarlierRowGetsNoRoomForALaterImage", 1,
     [](MaxWidthTree& f) {
         f.widths[f.root] = 60;
         f.imageOn(f.child);
     },
     4 + 60},
};

class MaxColumnWidth : public ::testing::TestWithParam<MaxWidthCase> {};

TEST_P(MaxColumnWidth, IsTheWidestRowOfTheColumn)
{
    const MaxWidthCase& c = GetParam();
    MaxWidthTree f;
    c.setup(f);
    EXPECT_EQ(f.tree->GetMaxColumnWidth(c.column, false), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, MaxColumnWidth, ::testing::ValuesIn(kMaxWidthCases), CaseName{});

// With the rows cleared, the computed width is the 1 left from the vertical grid lines; the
// owner's handler still sees that value and can replace it with 25.
TEST(TreeColumns, MaxColumnWidthOfAnEmptyTreeIsStillReportedToTheOwner)
{
    MaxWidthTree f;
    f.tree->Clear();
    f.paintOptions({toShowVertGridLines});
    std::vector<int> reported;
    f.tree->OnAfterGetMaxColumnWidth = [&](TLTHeader&, TColumnIndex, int& result) {
        reported.push_back(result);
        result = 25;
    };
    EXPECT_EQ(f.tree->GetMaxColumnWidth(0, false), 25);
    EXPECT_EQ(reported, std::vector<int>{1});
}

// Header arithmetic

TEST(TreeHeader, ResizeColumnsRotatesTheRemainderPixels)
{
    // Trace: 5 pixels over 3 columns give 2, 2 and 1, so the widths are 52, 52 and 51.
    ColumnTree f(3, 1000);
    EXPECT_EQ(f.header.ResizeColumns(5, 0, 2), 5);
    EXPECT_EQ(f.widths(), (std::vector<int>{52, 52, 51}));
    // The remainder now goes to different columns, 2, 1 and 2, so after two calls each column has
    // gained at least 3 pixels.
    EXPECT_EQ(f.header.ResizeColumns(5, 0, 2), 5);
    EXPECT_EQ(f.widths(), (std::vector<int>{54, 53, 53}));
}

// Maxima of 52, 51 and 50 leave room for only 2 + 1 + 0 = 3 pixels of growth.
TEST(TreeHeader, ResizeColumnsStopsAtTheLimits)
{
    ColumnTree f(3, 1000);
    f.col(0).SetMaxWidth(52);
    f.col(1).SetMaxWidth(51);
    f.col(2).SetMaxWidth(50);
    // Only three pixels fit: the request is cut and the rest is not lost in a loop.
    EXPECT_EQ(f.header.ResizeColumns(10, 0, 2), 3);
    EXPECT_EQ(f.widths(), (std::vector<int>{52, 51, 50}));
    // Shrinking stops at the minimum of 10 each: 42 + 41 + 40 = 123 pixels, so -123 is returned
    // and not -200.
    EXPECT_EQ(f.header.ResizeColumns(-200, 0, 2), -123);
    EXPECT_EQ(f.widths(), (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(f.header.ResizeColumns(0, 0, 2), 0);
}

// Only columns that have both options take part; column 1 alone is visible and fixed, so it gets
// all 6 pixels.
TEST(TreeHeader, ResizeColumnsOnlyTouchesColumnsWithTheOptions)
{
    ColumnTree f(3, 1000);
    f.col(1).SetOptions(f.col(1).Options() + TLTColumnOptions{coFixed});
    EXPECT_EQ(f.header.ResizeColumns(6, 0, 2, {coVisible, coFixed}), 6);
    EXPECT_EQ(f.widths(), (std::vector<int>{50, 56, 50}));
}

// Both fixed columns have a minimum of 50, yet 160 pixels shrink by 100 to 30 each while the
// header is scaling.
TEST(TreeHeader, ShrinkWhileRescalingRelaxesTheWorkingLimits)
{
    ColumnTree f(2, 1000);
    for (int i : {0, 1}) {
        f.col(i).SetOptions(f.col(i).Options() + TLTColumnOptions{coFixed});
        f.col(i).SetMinWidth(50);
    }
    f.col(0).SetWidth(100);
    f.col(1).SetWidth(60);
    f.header.SetStates({hsScaling});
    EXPECT_EQ(f.header.ResizeColumns(-100, 0, 1, {coVisible, coFixed}), -100);
    // Clearing the scaling state leaves the narrow widths in place; the minima checked below stay
    // as they were.
    f.header.SetStates({}, {hsScaling});
    EXPECT_EQ(f.widths(), (std::vector<int>{30, 30}));
    EXPECT_EQ(f.col(0).MinWidth(), 50);
    EXPECT_EQ(f.col(1).MinWidth(), 50);
}

// Trace: after the width of 300 is recorded, 3 more pixels over 2 spring columns give 1.5 each, so
// each grows by 1 and keeps 0.5 as a rest.
TEST(TreeHeader, SpringColumnsShareHalfPixels)
{
    ColumnTree f(3, 300);
    for (int i : {0, 2})
        f.col(i).SetOptions(f.col(i).Options() + TLTColumnOptions{coAutoSpring});
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoAutoSpring});
    f.header.UpdateSpringColumns();  // records the width
    f.tree->resize(303, 200);
    QApplication::processEvents();
    EXPECT_EQ(f.widths(), (std::vector<int>{51, 50, 51}));
    EXPECT_FLOAT_EQ(f.col(0).SpringRest(), 0.5f);
    EXPECT_FLOAT_EQ(f.col(2).SpringRest(), 0.5f);
    // One more pixel gives 0.5 each, which with the kept 0.5 makes a whole pixel, so both spring
    // columns reach 52.
    f.tree->resize(304, 200);
    QApplication::processEvents();
    EXPECT_EQ(f.widths(), (std::vector<int>{52, 50, 52}));
    // Back at the recorded width of 300, both spring columns return to 50.
    f.tree->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(f.widths(), (std::vector<int>{50, 50, 50}));
}

// The two fixed columns take 300 of the 400 pixels, but half the client allows only 200, so the
// rescale shrinks the fixed area into that band.
TEST(TreeHeader, RescaleBringsTheFixedAreaIntoTheBand)
{
    ColumnTree f(3, 400);
    for (int i : {0, 1}) {
        f.col(i).SetOptions(f.col(i).Options() + TLTColumnOptions{coFixed});
        f.col(i).SetWidth(150);
    }
    // The rescale works only with a height percentage set.
    f.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxHeightPercent, 50);
    f.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxWidthPercent, 50);
    EXPECT_EQ(f.columns.GetVisibleFixedWidth(), 200);
    // The scrolling column keeps its default width; only the fixed columns are rescaled.
    EXPECT_EQ(f.col(2).Width(), 50);
    EXPECT_FALSE(f.header.States().contains(hsScaling));
}

// A height of 5 is raised to the default minimum of 10; later a maximum of 30 caps a request for
// 50.
TEST(TreeHeader, HeightFollowsLimitsAndPercentages)
{
    ColumnTree f(1, 300);
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoVisible});
    f.header.SetHeight(5);
    EXPECT_EQ(f.header.Height(), 10);
    f.header.SetMaxHeight(30);
    f.header.SetHeight(50);
    EXPECT_EQ(f.header.Height(), 30);
    // 10 % of client plus header height (200) is 20.
    f.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxHeightPercent, 10);
    f.header.SetHeight(25);
    EXPECT_EQ(f.header.Height(), 20);
    // A default height that the height equals drags the height along.
    f.header.SetDefaultHeight(20);
    f.header.SetDefaultHeight(15);
    EXPECT_EQ(f.header.DefaultHeight(), 15);
    EXPECT_EQ(f.header.Height(), 15);
}

// A tree not yet shown has no real client height: a height set then is kept as given and
// clamped once the window exists, not against the default size of a viewport never laid out.
TEST(TreeHeader, HeightSetBeforeTheWindowIsClampedWhenItExists)
{
    // With auto-resize the resize of the new window fits the auto-size column instead of
    // rescaling: the window's creation still runs the rescale that waits.
    for (const bool autoResize : {false, true}) {
        // Each pass builds a fresh tree that is not yet shown, so the height rules below meet a
        // tree without a real client height.
        SCOPED_TRACE(autoResize ? "auto-resize" : "plain");
        auto tree = std::make_unique<TLazyStringTree>();
        tree->setFrameStyle(QFrame::NoFrame);
        tree->resize(300, 200);
        TLTHeader& header = tree->Header();
        if (autoResize)
            header.SetOptions(header.Options() + TLTHeaderOptions{hoAutoResize});
        header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxHeightPercent, 50);
        // Before the window exists, 5 is kept even though later, with a window, the minimum of 10
        // would raise it.
        header.SetHeight(5);
        EXPECT_EQ(header.Height(), 5);
        header.SetHeight(80);
        EXPECT_EQ(header.Height(), 80);
        // The height of 80 may break the 50 % limit once a client height is known, so a rescale is
        // marked as pending.
        EXPECT_TRUE(header.States().contains(hsNeedScaling));
        header.SetMinHeight(90);
        tree->show();
        QApplication::processEvents();
        // On showing, the minimum of 90 set meanwhile wins and the pending rescale is cleared.
        EXPECT_EQ(header.Height(), 90);
        EXPECT_FALSE(header.States().contains(hsNeedScaling));
        header.SetHeight(500);
        // Half of the 200-pixel client plus the 90-pixel header height: (200 + 90) / 2 = 145.
        EXPECT_EQ(header.Height(), (200 + 90) / 2);
    }
}

// The percentages take the client height plus the header's height, shown or not.
TEST(TreeHeader, HeightPercentOfAHiddenHeaderCountsItsHeight)
{
    // The header stays hidden yet its default height of 19 still counts: (200 + 19) / 10 is 21 in
    // integers.
    ColumnTree f(1, 300);
    f.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxHeightPercent, 10);
    f.header.SetHeight(100);
    EXPECT_EQ(f.header.Height(), (200 + 19) / 10);
}

TEST(TreeHeader, SortDirectionSortsTheTreeWithAutoSort)
{
    ColumnTree f(2);
    const QStringList texts{"b", "c", "a"};
    f.tree->OnGetText = [&](TBaseLazyTree& t, PLazyNode n, TColumnIndex column, TVSTTextType,
                            QString& text) {
        const int i = *t.nodeData<int>(n);
        text = column == 1 ? texts[i] : QString::number(i);
    };
    // The data size is set before any node exists, so each node has room for the int that
    // OnInitNode stores.
    f.tree->SetNodeDataSize(sizeof(int));
    // Each node stores its index, so texts b, c and a follow creation order and can be sorted
    // later.
    f.tree->OnInitNode = [](LazyTreeModel& t, PLazyNode, PLazyNode n, TLazyNodeInitStates&) {
        *t.nodeData<int>(n) = int(n->Index);
    };
    f.tree->OnCompareNodes = [&](LazyTreeModel&, PLazyNode a, PLazyNode b, TColumnIndex column,
                                 int& result) {
        result = QString::compare(f.tree->GetText(a, column), f.tree->GetText(b, column));
    };
    // Automatic sorting is turned off before the nodes are made, so they stay in creation order,
    // b, c, a.
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
    f.tree->SetRootNodeCount(3);
    auto order = [&] {
        QString s;
        for (PLazyNode n = f.tree->GetFirst(); n; n = f.tree->GetNextSibling(n))
            s += f.tree->GetText(n, 1);
        return s;
    };
    // Setting the sort column alone does not sort while both automatic options are off.
    f.header.SetSortColumn(1);
    EXPECT_EQ(order(), QString("bca"));  // no automatic sort
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoHeaderClickAutoSort});
    f.header.SetSortDirection(sdDescending);
    EXPECT_EQ(order(), QString("cba"));
    f.header.SetSortDirection(sdAscending);
    EXPECT_EQ(order(), QString("abc"));
}

// A new sort direction re-sorts the tree under automatic sorting or header-click sorting, but
// not inside an update bracket (whose end sorts anyway).
struct SortDirectionCase {
    const char* name;
    TLTAutoOptions autoOptions;
    TLTHeaderOptions headerOptions;
    bool inUpdate;
    const char* order;
};

// Trace of InsideAnUpdate: both sort options are on, but the new direction comes inside the
// bracket, so the order stays b, c, a.
const SortDirectionCase kSortDirectionCases[] = {
    {"NoAutomaticSort", {}, {}, false, "bca"},
    {"AutoSort", {toAutoSort}, {}, false, "cba"},
    {"HeaderClickAutoSort", {}, {hoHeaderClickAutoSort}, false, "cba"},
    {"InsideAnUpdate", {toAutoSort}, {hoHeaderClickAutoSort}, true, "bca"},
};

class HeaderSortDirection : public ::testing::TestWithParam<SortDirectionCase> {};

TEST_P(HeaderSortDirection, ResortsTheTree)
{
    const SortDirectionCase& c = GetParam();
    ColumnTree f(2);
    // Sorting is off while the nodes are made; the case's options are added only after the keys
    // are filled in.
    f.tree->SetAutoOptions(f.tree->options().AutoOptions - TLTAutoOptions{toAutoSort});
    f.tree->SetRootNodeCount(3);
    f.header.SetSortColumn(1);
    const QStringList texts{"b", "c", "a"};
    // Keys are stored per node and not read from node data, so the texts and the comparison match
    // however nodes are reordered.
    std::map<PLazyNode, QString> keys;
    for (PLazyNode n = f.tree->GetFirst(); n; n = f.tree->GetNextSibling(n))
        keys[n] = texts[int(n->Index)];
    f.tree->OnGetText = [&](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType,
                            QString& text) { text = keys[n]; };
    f.tree->OnCompareNodes = [&](LazyTreeModel&, PLazyNode a, PLazyNode b, TColumnIndex,
                                 int& result) { result = QString::compare(keys[a], keys[b]); };
    f.tree->SetAutoOptions(f.tree->options().AutoOptions + c.autoOptions);
    f.header.SetOptions(f.header.Options() + c.headerOptions);
    if (c.inUpdate)
        f.tree->BeginUpdate();
    f.header.SetSortDirection(sdDescending);
    QString order;
    // The order is read through the sibling links, which reflect any sort the direction change
    // started.
    for (PLazyNode n = f.tree->GetFirstNoInit(); n; n = n->NextSibling)
        order += keys[n];
    EXPECT_EQ(order, QString::fromLatin1(c.order));
    // The bracket is closed only after the check, so the sort its end runs cannot affect what was
    // observed.
    if (c.inUpdate)
        f.tree->EndUpdate();
}

INSTANTIATE_TEST_SUITE_P(Tree, HeaderSortDirection, ::testing::ValuesIn(kSortDirectionCases),
                         CaseName());

// Points above the viewport have negative client y, so the 19-pixel header covers y from -19 to
// -1.
TEST(TreeHeader, HitTestsUseTheNegativeClientYConvention)
{
    ColumnTree f(1, 300);
    EXPECT_FALSE(f.header.InHeader(QPoint(10, -5)));  // hidden header
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoVisible});
    QApplication::processEvents();
    ASSERT_EQ(f.header.Height(), 19);
    ASSERT_EQ(f.tree->viewport()->width(), 300);
    EXPECT_TRUE(f.header.InHeader(QPoint(10, -1)));
    EXPECT_TRUE(f.header.InHeader(QPoint(10, -19)));
    EXPECT_FALSE(f.header.InHeader(QPoint(10, -20)));
    EXPECT_FALSE(f.header.InHeader(QPoint(10, 0)));
    // The band reaches two pixels below the header, whose last row is y = -1.
    EXPECT_TRUE(f.header.InHeaderSplitterArea(QPoint(10, 1)));
    EXPECT_TRUE(f.header.InHeaderSplitterArea(QPoint(10, -2)));
    EXPECT_FALSE(f.header.InHeaderSplitterArea(QPoint(10, 2)));
    EXPECT_FALSE(f.header.InHeaderSplitterArea(QPoint(10, -3)));
    // Adding the header height to y turns its top row, -19, into header row 0.
    EXPECT_EQ(f.header.ClientToHeader(QPoint(4, -19)), QPoint(4, 0));
    // The band sits above the viewport, exactly as high as the header.
    ASSERT_NE(f.header.widget(), nullptr);
    EXPECT_TRUE(f.header.widget()->isVisible());
    EXPECT_EQ(f.header.widget()->height(), 19);
    EXPECT_EQ(f.header.widget()->geometry().bottom() + 1, f.tree->viewport()->geometry().top());
    f.header.SetOptions(f.header.Options() - TLTHeaderOptions{hoVisible});
    EXPECT_FALSE(f.header.widget()->isVisible());
    // Hiding the header hides its widget and moves the viewport's top back to 0.
    EXPECT_EQ(f.tree->viewport()->geometry().top(), 0);
}

// The header keeps its own 20-point font until it is told to follow the tree.
TEST(TreeHeader, ParentFontFollowsTheTree)
{
    ColumnTree f(1);
    QFont own(QStringLiteral("Sans"));
    own.setPointSize(20);
    f.header.SetFont(own);
    QFont treeFont(QStringLiteral("Serif"));
    treeFont.setPointSize(7);
    f.tree->setFont(treeFont);
    EXPECT_EQ(f.header.Font().pointSize(), 20);
    // From now on the header takes the tree's font, including later changes such as the 11-point
    // font below.
    f.header.SetParentFont(true);
    EXPECT_EQ(f.header.Font().pointSize(), 7);
    treeFont.setPointSize(11);
    f.tree->setFont(treeFont);
    EXPECT_EQ(f.header.Font().pointSize(), 11);
    // Setting a font of its own ends the following.
    f.header.SetFont(own);
    EXPECT_FALSE(f.header.ParentFont());
}

// Under toAutoChangeScale a new caption font makes the header at least one line of it high,
// plus the largest column spacing and half of it again; a smaller font leaves it as it is.
TEST(TreeHeader, AFontChangeGrowsTheHeightToALineOfTheFont)
{
    // The largest spacing is column 1's 7, so the header must be a line of the font plus 7 plus 7
    // / 2 = 3.
    ColumnTree f(2);
    ASSERT_TRUE(f.tree->options().AutoOptions.contains(toAutoChangeScale));
    f.col(1).SetSpacing(7);
    QFont big = f.header.Font();
    big.setPixelSize(40);
    f.header.SetFont(big);
    const int line = QFontMetrics(big).height();
    EXPECT_EQ(f.header.Height(), line + 7 + 3);
    QFont small = big;
    small.setPixelSize(8);
    // The 8-pixel font needs less height than the header already has, so the height stays as it
    // is.
    f.header.SetFont(small);
    EXPECT_EQ(f.header.Height(), line + 7 + 3);
}

// Scaling by 3 / 2 multiplies the height, the widths and the header's own font size; values ending
// in .5 are rounded up.
TEST(TreeHeader, ScaleHeaderScalesHeightOwnFontAndWidthsRounded)
{
    ColumnTree f(2);
    f.col(0).SetWidth(50);
    f.col(1).SetWidth(81);
    QFont own(QStringLiteral("Sans"));
    own.setPointSize(9);
    f.header.SetFont(own);
    f.header.ScaleHeader(3, 2);
    EXPECT_EQ(f.header.Height(), 29);  // 28.5
    EXPECT_EQ(f.col(0).Width(), 75);
    EXPECT_EQ(f.col(1).Width(), 122);               // 121.5
    EXPECT_EQ(f.header.Font().pointSizeF(), 14.0);  // 13.5
    own.setPixelSize(12);
    f.header.SetFont(own);
    // Halving a 12-pixel font gives 6 pixels; pixel-sized fonts are scaled by pixel size.
    f.header.ScaleHeader(1, 2);
    EXPECT_EQ(f.header.Font().pixelSize(), 6);
    // A font that follows the tree's keeps the tree's size.
    f.header.SetParentFont(true);
    const QFont before = f.header.Font();
    f.header.ScaleHeader(2, 1);
    EXPECT_EQ(f.header.Font(), before);
}

// Setting 40 then 70 records 40 as each column's last width; animation is off so the restore takes
// effect at once.
TEST(TreeHeader, RestoreColumnsTakesBackVisibleResizableWidths)
{
    ColumnTree f(3);
    f.header.SetOptions(f.header.Options() + TLTHeaderOptions{hoDisableAnimatedResize});
    for (int i = 0; i < 3; ++i)
        f.col(i).SetWidth(40);
    for (int i = 0; i < 3; ++i)
        f.col(i).SetWidth(70);
    f.col(1).SetOptions(f.col(1).Options() - TLTColumnOptions{coResizable});
    f.col(2).SetOptions(f.col(2).Options() - TLTColumnOptions{coVisible});
    // Only visible, resizable columns go back: column 1 cannot be resized and column 2 is hidden,
    // so both keep 70.
    f.header.RestoreColumns();
    EXPECT_EQ(f.col(0).Width(), 40);
    EXPECT_EQ(f.col(1).Width(), 70);
    EXPECT_EQ(f.col(2).Width(), 70);
}

// The tree is 200 pixels high, so row 90 lies outside the visible rows and only the full fit sees
// its long text.
TEST(TreeHeader, AutoFitUsesTheFitTypeOfTheRunNotOfAColumn)
{
    // Only a row far below the window is wide, so a smart fit (visible rows) and a full fit
    // give different widths.
    ColumnTree f(1);
    f.tree->OnGetText = [](TBaseLazyTree&, PLazyNode n, TColumnIndex, TVSTTextType, QString& text) {
        text = n->Index == 90 ? QString(40, QChar('W')) : QStringLiteral("x");
    };
    f.tree->SetRootNodeCount(100);
    const int smartWidth = f.tree->GetMaxColumnWidth(0, true);
    const int fullWidth = f.tree->GetMaxColumnWidth(0, false);
    ASSERT_LT(smartWidth, fullWidth);
    std::vector<int> askedTypes;
    // The run's handler turns the requested smaNoColumn into smaAllColumns.
    f.tree->OnBeforeAutoFitColumns = [](TLTHeader&, TSmartAutoFitType& type) {
        type = smaAllColumns;
    };
    // The column's handler is given the run's type, and its own change to smaNoColumn does not
    // change the fit that is applied.
    f.tree->OnBeforeAutoFitColumn = [&](TLTHeader&, TColumnIndex, TSmartAutoFitType& type, bool&) {
        askedTypes.push_back(int(type));
        type = smaNoColumn;
    };
    f.header.AutoFitColumns(false, smaNoColumn);
    EXPECT_EQ(askedTypes, std::vector<int>{smaAllColumns});
    // The column gets the width measured over the visible rows, as for the smart fit.
    EXPECT_EQ(f.col(0).Width(), smartWidth);
}

TEST(TreeHeader, AssignCopiesEveryHeaderSetting)
{
    ColumnTree source(3);
    // The target has no columns; Assign copies the source's three columns together with the header
    // settings.
    ColumnTree target(0);
    TLTHeader& s = source.header;
    s.SetOptions(s.Options() + TLTHeaderOptions{hoVisible, hoHotTrack});
    s.SetBackground(clRed);
    s.SetHeight(33);
    s.SetMainColumn(2);
    s.SetSortColumn(1);
    s.SetSortDirection(sdDescending);
    s.SetStyle(hsPlates);
    s.SetAutoSizeIndex(1);
    QFont font = s.Font();
    font.setBold(true);
    s.SetFont(font);
    s.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MaxWidthPercent, 40);
    source.col(1).SetWidth(77);
    target.header.Assign(s);
    const TLTHeader& t = target.header;
    EXPECT_EQ(target.widths(), source.widths());
    EXPECT_EQ(t.AutoSizeIndex(), 1);
    EXPECT_EQ(t.Background(), clRed);
    EXPECT_EQ(t.Height(), 33);
    EXPECT_EQ(t.MainColumn(), 2);
    EXPECT_EQ(t.SortColumn(), 1);
    EXPECT_EQ(t.SortDirection(), sdDescending);
    EXPECT_EQ(t.Style(), hsPlates);
    EXPECT_EQ(t.Options().bits(), s.Options().bits());
    EXPECT_TRUE(t.Font().bold());
    EXPECT_FALSE(t.ParentFont());
    EXPECT_EQ(target.header.FixedAreaConstraints().Get(TLTFixedAreaConstraints::MaxWidthPercent),
              40);
}

TEST(TreeHeader, HeaderFontColorIsTheFontsColour)
{
    ColumnTree f(0);
    f.header.SetFontColor(clRed);
    // The header font colour is read back as an RGB colour, with clRed mapped to pure red.
    EXPECT_EQ(f.tree->HeaderFontColor(), QColor(255, 0, 0));
}

// A descendant tree makes its own kind of column: every column the header adds is one.
TEST(TreeColumns, ADescendantTreeMakesItsOwnColumns)
{
    // The column type inherits the base constructors and adds a field that marks it as made by the
    // descendant tree.
    struct NamedColumn : TLazyTreeColumn {
        using TLazyTreeColumn::TLazyTreeColumn;
        QString name = QStringLiteral("named");
    };
    struct NamedTree : TLazyStringTree {
        // The header makes every column through this factory, so Add returns the descendant's
        // column type.
        std::unique_ptr<TLazyTreeColumn> CreateColumn(TLazyTreeColumns& owner) override
        {
            return std::make_unique<NamedColumn>(owner);
        }
    };
    NamedTree tree;
    TLazyTreeColumns& columns = tree.Header().Columns();
    columns.Add();
    columns.Add();
    ASSERT_EQ(columns.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Each column must really be the descendant's type and keep its own index in the
        // collection.
        const auto* named = dynamic_cast<const NamedColumn*>(&columns[i]);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->name, "named");
        EXPECT_EQ(columns[i].Index(), i);
    }
}

}  // namespace
}  // namespace zfw::test
