// The string grid's sorting, filtering, find and node rows as a program uses them: the
// settings and events reach the core (format and compare events, the custom filter, the sort
// text), node records live in the column-0 graphic, and the sort cross-reference is the
// grid's own.

#include "ExtGridTestAccess.h"
#include "grid/ExtGrid.h"
#include "grid/core/GridFind.h"
#include "grid/core/GridSort.h"
#include "grid/io/GridIO.h"
#include "grid/paint/CellGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zfw {
namespace {

// One fixed row and column; column 1 holds the texts.
void fill(TExtStringGrid& g, const QStringList& texts)
{
    g.SetColCount(3);
    g.SetRowCount(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i) {
        g.SetGridCell(1, i + 1, texts[i]);
        g.SetGridCell(2, i + 1, QString::number(i));
    }
}

QStringList column(const TExtStringGrid& g, int c)
{
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r)
        out << g.store().GetGridCell(c, r);
    return out;
}

TEST(ExtGridData, SortFollowsTheFormatEventAndUnsorts)
{
    TExtStringGrid g;
    fill(g, {"10", "9", "100"});
    g.OnGetFormat = [](QObject*, int, TSortStyle& style, QString&, QString&) {
        style = TSortStyle::ssAlphabetic;
    };
    g.Sort(1, sdAscending);
    EXPECT_EQ(column(g, 1), (QStringList{"10", "100", "9"}));
    g.OnGetFormat = {};
    g.Sort(1, sdDescending);
    EXPECT_EQ(column(g, 1), (QStringList{"100", "10", "9"}));
    g.QUnSort();
    EXPECT_EQ(column(g, 1), (QStringList{"10", "9", "100"}));
    EXPECT_EQ(g.SortXRef.Count(), 4);
}

TEST(ExtGridData, CustomCompareAndSortText)
{
    TExtStringGrid g;
    fill(g, {"b", "c", "a"});
    g.OnGetFormat = [](QObject*, int, TSortStyle& style, QString&, QString&) {
        style = TSortStyle::ssCustom;
    };
    // Reverse order through the event.
    g.OnCustomCompare = [](QObject*, const QString& a, const QString& b, int& res) {
        res = b.compare(a);
    };
    EXPECT_EQ(g.SortSettings.LoadFromString("u1"), QString());
    EXPECT_TRUE(g.SortSettings.Show());
    EXPECT_EQ(column(g, 1), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(g.SortSettings.SaveToString(), "u1");
    EXPECT_EQ(g.SortSettings.LoadFromString("x"), "Invalid sort settings specifier");
    EXPECT_EQ(g.SortSettings.LoadFromString("i;"), QString());
    EXPECT_TRUE(g.SortSettings.IndexShow);
    g.SortIndexes.clear();
    EXPECT_EQ(g.QSortIndexed(), "No indexes specified for indexed sort");
}

// The sort text of each form reads back into the same sort, on another grid too.
TEST(ExtGridData, SortSettingsTextRestoresTheSort)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"u1", {"a", "b", "c"}},
        {"d1", {"c", "b", "a"}},
        {"i;d1", {"c", "b", "a"}},
    };
    for (const auto& [text, sorted] : cases) {
        TExtStringGrid g;
        fill(g, {"b", "c", "a"});
        EXPECT_EQ(g.SortSettings.LoadFromString(QString::fromLatin1(text)), QString()) << text;
        EXPECT_EQ(column(g, 1), sorted) << text;
        const QString saved = g.SortSettings.SaveToString();
        EXPECT_EQ(saved, QString::fromLatin1(text));
        TExtStringGrid other;
        fill(other, {"a", "c", "b"});
        EXPECT_EQ(other.SortSettings.LoadFromString(saved), QString()) << text;
        EXPECT_EQ(column(other, 1), sorted) << text;
    }
}

// Taking the sort away forgets the key list as well, and a grid without a sort column writes
// a text that reads back as none: loading it into a sorted grid's settings takes its column.
TEST(ExtGridData, NoSortColumnIsKeptAndReadBack)
{
    TExtStringGrid g;
    fill(g, {"b", "c", "a"});
    g.SortIndexes = {{1, false}, {2, true}};
    g.Sort(1, sdAscending);
    g.SortIndexes = {{1, false}, {2, true}};
    g.SortSettings.Remove();
    EXPECT_EQ(g.SortSettings.Column, -1);
    EXPECT_TRUE(g.SortIndexes.empty());
    const QString none = g.SortSettings.SaveToString();
    EXPECT_EQ(none, "u-1");

    TExtStringGrid sorted;
    fill(sorted, {"b", "c", "a"});
    sorted.Sort(1, sdDescending);
    EXPECT_EQ(sorted.SortSettings.LoadFromString(none), QString());
    EXPECT_EQ(sorted.SortSettings.Column, -1);
    EXPECT_EQ(sorted.SortSettings.Direction, sdAscending);
    EXPECT_EQ(column(sorted, 1), (QStringList{"c", "b", "a"}));
}

// The marks the grid keeps by row number go with their rows through a sort and back through
// the unsort: the modified marks while shown, the picked rows when the current row follows its
// row too; and a first sort of a grid whose cross-reference was never set follows that row.
TEST(ExtGridData, RowMarksTravelWithTheirRows)
{
    TExtStringGrid g;
    fill(g, {"c", "a", "b"});
    g.ShowModified.Enabled = true;
    g.SetRowModified(1, true);
    g.Sort(1, sdAscending);
    EXPECT_EQ(column(g, 1), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(g.GetRowModified(1));
    EXPECT_TRUE(g.GetRowModified(3));
    g.QUnSort();
    EXPECT_TRUE(g.GetRowModified(1));
    EXPECT_FALSE(g.GetRowModified(3));

    TExtStringGrid picks;
    fill(picks, {"c", "a", "b"});
    picks.MouseActions.SetDisjunctRowSelect(true);
    picks.Navigation.MoveRowOnSort = true;
    picks.SetRowSelect(1, true);
    picks.Sort(1, sdAscending);
    EXPECT_FALSE(picks.GetRowSelect(1));
    EXPECT_TRUE(picks.GetRowSelect(3));

    TExtStringGrid follows;
    fill(follows, {"c", "a", "b"});
    follows.Navigation.MoveRowOnSort = true;
    follows.SetRow(1);
    follows.Sort(1, sdAscending);
    EXPECT_EQ(follows.Cells(1, follows.Row()), "c");
}

// A range sort moves only the rows it is given, leaves the current row and the rows outside
// alone, counts its comparisons (not exchanges: the rows move in one step) and keeps the
// cross-reference, so the unsort still finds the first order.
TEST(ExtGridData, RangeSortsMoveOnlyTheirRowsAndUnsortBack)
{
    TExtStringGrid g;
    fill(g, {"e", "d", "c", "b", "a"});
    g.SetRow(2);
    g.SortSettings.Direction = sdAscending;
    g.QuickSort(1, 2, 4);
    EXPECT_EQ(column(g, 1), (QStringList{"e", "b", "c", "d", "a"}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.SortDir, 1);
    EXPECT_GT(g.Compares, 0);
    EXPECT_EQ(g.Swaps, 0);

    g.SortSettings.Direction = sdDescending;
    g.QuickSort(1, 1, 3);
    EXPECT_EQ(column(g, 1), (QStringList{"e", "c", "b", "d", "a"}));
    EXPECT_EQ(g.SortDir, -1);

    // By the index list: column 2 holds each row's first place.
    g.SortIndexes = {{2, false}};
    g.QuickSortIndexed(1, 4);
    EXPECT_EQ(column(g, 1), (QStringList{"e", "d", "c", "b", "a"}));
    g.SortIndexes.clear();
    g.QuickSortIndexed(1, 5);
    EXPECT_EQ(column(g, 1), (QStringList{"e", "d", "c", "b", "a"}));

    g.SortSettings.Direction = sdAscending;
    g.QuickSort(1, 1, 5);
    EXPECT_EQ(column(g, 1), (QStringList{"a", "b", "c", "d", "e"}));
    g.QUnSort();
    EXPECT_EQ(column(g, 1), (QStringList{"e", "d", "c", "b", "a"}));
}

// The current row's place follows its row through a sort, whether the current row moves with
// it or not.
TEST(ExtGridData, SortRowFollowsTheCurrentRow)
{
    TExtStringGrid g;
    fill(g, {"c", "a", "b"});
    g.SetRow(1);
    g.Sort(1, sdAscending);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.SortRow, 3);
    g.SortRow = 3;
    g.QuickSort(1, 1, 3);  // already in order
    EXPECT_EQ(g.SortRow, 3);
    g.SortSettings.Direction = sdDescending;
    g.QuickSort(1, 1, 3);
    EXPECT_EQ(g.SortRow, 1);
}

// An exchange of two rows moves them whole with their heights and modified marks, trades
// their cross-reference entries (the unsort restores them), follows the current row's place
// and counts; with SingleColumn only the sort column's cells trade places.
TEST(ExtGridData, SwapRowsTradesWholeRowsAndTheirTraces)
{
    TExtStringGrid g;
    fill(g, {"a", "b", "c"});
    g.InitSortXRef();
    g.ShowModified.Enabled = true;
    g.SetRowModified(1, true);
    g.SetRowHeights(1, 40);
    g.SortRow = 3;
    g.SortSwapRows(1, 3);
    EXPECT_EQ(column(g, 1), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(column(g, 2), (QStringList{"2", "1", "0"}));
    EXPECT_EQ(g.RowHeights(3), 40);
    EXPECT_NE(g.RowHeights(1), 40);
    EXPECT_TRUE(g.GetRowModified(3));
    EXPECT_FALSE(g.GetRowModified(1));
    EXPECT_EQ(g.SortRow, 1);
    EXPECT_EQ(g.Swaps, 1);
    g.SortSwapRows(1, 9);  // outside the grid: counted, nothing moves
    EXPECT_EQ(g.Swaps, 2);
    EXPECT_EQ(column(g, 1), (QStringList{"c", "b", "a"}));
    g.QUnSort();
    EXPECT_EQ(column(g, 1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(g.RowHeights(1), 40);
    EXPECT_TRUE(g.GetRowModified(1));

    g.SortSettings.SingleColumn = true;
    g.SortSettings.Column = 1;
    g.SortSwapRows(1, 2);
    EXPECT_EQ(column(g, 1), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(column(g, 2), (QStringList{"0", "1", "2"}));
}

// SortLine compares from a column on, passing ties (and ignored columns) to the next, and
// exchanges the rows through the overridable SortSwapRows when row 1 belongs after row 2.
TEST(ExtGridData, SortLineExchangesRowsOutOfOrder)
{
    struct SwapGrid : TExtStringGrid {
        std::vector<std::pair<int, int>> swaps;
        void SortSwapRows(int ARow1, int ARow2) override
        {
            swaps.emplace_back(ARow1, ARow2);
            TExtStringGrid::SortSwapRows(ARow1, ARow2);
        }
    };
    struct Case {
        const char* name;
        QStringList row1;  // columns 1 and 2
        QStringList row2;
        TSortDirection direction;
        bool ignoreFirst;
        bool blanksLast;
        bool swapped;
        int compares;
    };
    const Case cases[] = {
        {"after", {"b", "x"}, {"a", "x"}, sdAscending, false, false, true, 1},
        {"before", {"a", "x"}, {"b", "x"}, sdAscending, false, false, false, 1},
        {"descending", {"a", "x"}, {"b", "x"}, sdDescending, false, false, true, 1},
        {"tie goes right", {"a", "y"}, {"a", "x"}, sdAscending, false, false, true, 2},
        {"equal", {"a", "x"}, {"a", "x"}, sdAscending, false, false, false, 2},
        {"ignored column", {"a", "x"}, {"b", "w"}, sdAscending, true, false, true, 2},
        {"blank last descending", {"", "x"}, {"a", "x"}, sdDescending, false, true, true, 1},
        {"blank last ascending", {"a", "x"}, {"", "x"}, sdAscending, false, true, false, 1},
    };
    for (const Case& c : cases) {
        SwapGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        for (int k = 0; k < 2; ++k) {
            g.SetGridCell(k + 1, 1, c.row1[k]);
            g.SetGridCell(k + 1, 2, c.row2[k]);
        }
        g.SortSettings.Direction = c.direction;
        g.SortDir = c.direction == sdDescending ? -1 : 1;
        g.SortSettings.IgnoreBlanks = c.blanksLast;
        g.SortSettings.BlankPos = TSortBlankPosition::blLast;
        if (c.ignoreFirst)
            g.IgnoredColumns().Add(1);
        EXPECT_EQ(g.SortLine(1, 1, 2), c.swapped) << c.name;
        EXPECT_EQ(g.Compares, c.compares) << c.name;
        EXPECT_EQ(g.swaps.size(), c.swapped ? 1U : 0U) << c.name;
        EXPECT_EQ(g.store().GetGridCell(1, 1), c.swapped ? c.row2[0] : c.row1[0]) << c.name;
    }
}

TEST(ExtGridData, FilterThroughTheSettingsAndTheCustomFilter)
{
    TExtStringGrid g;
    fill(g, {"apple", "pear", "apricot"});
    TFilterData* f = g.Filter.Add();
    f->Column = 1;
    f->Condition = "ap*";
    g.SetFilterActive(true);
    EXPECT_EQ(column(g, 1), (QStringList{"apple", "apricot"}));
    g.SetFilterActive(false);
    EXPECT_EQ(column(g, 1), (QStringList{"apple", "pear", "apricot"}));
    g.OnCustomFilter = [](QObject*, int ARow, bool& accept) { accept = accept && ARow != 1; };
    g.ApplyFilter();
    EXPECT_EQ(column(g, 1), (QStringList{"apricot"}));
    g.RemoveAllFilters();
    g.OnCustomFilter = {};
    g.NarrowDown("PE", 1);
    EXPECT_EQ(column(g, 1), (QStringList{"pear"}));
    EXPECT_EQ(g.Filter.Count(), 1);
    g.NarrowDown("");
    EXPECT_EQ(g.RowCount(), 4);
}

// Switching the filter on settles a hidden selection (the current cell comes back to the first
// normal cell and the flag is dropped, also when nothing is hidden); switching it off, or taking
// the last level back, shows a selection hidden meanwhile. A custom filter that throws leaves no
// update lock behind, or the grid would never paint again.
TEST(ExtGridData, FilterSwitchSettlesAHiddenSelectionAndEndsItsLock)
{
    TExtStringGrid g;
    fill(g, {"apple", "pear", "apricot"});
    g.Filter.Add()->Column = 1;  // no condition: every row stays
    g.HideSelection();
    ASSERT_TRUE(ExtGridTestAccess::selHidden(g));
    g.SetFilterActive(true);
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    g.SetSelection({1, 2, 1, 2});
    g.HideSelection();
    g.SetFilterActive(false);
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
    EXPECT_EQ(g.Selection().Top, 2);

    g.ApplyFilter();
    g.HideSelection();
    g.RemoveLastFilter();
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
    EXPECT_EQ(g.Selection().Top, 2);

    g.OnCustomFilter = [](QObject*, int ARow, bool&) {
        if (ARow == 2)
            throw std::runtime_error("refused");
    };
    EXPECT_THROW(g.SetFilterActive(true), std::runtime_error);
    EXPECT_EQ(g.updateCount(), 0);
    EXPECT_EQ(g.RowCount(), 4);
}

// OnFilterProgress follows the rows the filter visits and ends at 100; a grid with no normal
// row to visit reports nothing.
TEST(ExtGridData, FilterProgressFollowsTheVisitedRows)
{
    TExtStringGrid g;
    fill(g, {"a", "b", "c", "d"});
    std::vector<int> heard;
    g.OnFilterProgress = [&](QObject* sender, int percent) {
        EXPECT_EQ(sender, &g);
        heard.push_back(percent);
    };
    g.Filter.Add()->Column = 1;
    g.ApplyFilter();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 25);
    EXPECT_EQ(heard.back(), 100);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    g.RemoveAllFilters();
    heard.clear();
    g.SetRowCount(2);
    g.FloatingFooter.SetVisible(true);  // the header and the footer row: nothing to visit
    g.ApplyFilter();
    EXPECT_TRUE(heard.empty());
}

// Every write of FilterActive works the footer out again, also one that changes nothing.
TEST(ExtGridData, FilterSwitchWorksTheFooterOutAtEveryWrite)
{
    TExtStringGrid g;
    fill(g, {"a", "b", "a"});
    g.FloatingFooter.SetVisible(true);
    g.SetColumnCalc(2, TColumnCalcType::acSUM);
    g.Filter.Add()->Column = 1;
    for (const bool on : {true, true, false, false}) {
        const long long before = g.FooterRecalculations();
        g.SetFilterActive(on);
        EXPECT_GT(g.FooterRecalculations(), before) << on;
    }
}

TEST(ExtGridData, NodesLiveInTheColumnZeroGraphic)
{
    TExtStringGrid g;
    fill(g, {"n", "a", "b", "c"});
    g.AddNode(1, 3);
    EXPECT_EQ(g.FNumNodes, 1);
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_EQ(GetCellType(g, 0, 1), ctNode);
    g.ContractNode(1);
    EXPECT_EQ(column(g, 1), (QStringList{"n", "c"}));
    EXPECT_TRUE(g.GetNodeState(1));
    g.ExpandNode(1);
    EXPECT_EQ(column(g, 1), (QStringList{"n", "a", "b", "c"}));
    EXPECT_EQ(g.GetParentRow(2), 1);
    g.RemoveDuplicates(1, true);
    g.RemoveNode(1);
    EXPECT_EQ(g.FNumNodes, 0);
    EXPECT_FALSE(g.IsNode(1));
}

TEST(ExtGridData, FindWithAutoGotoOpensTheNode)
{
    TExtStringGrid g;
    fill(g, {"n", "a", "needle", "c"});
    g.AddNode(1, 3);
    g.ContractNode(1);
    const QPoint at = g.FindFirst("needle", fnAutoGoto | fnIncludeHiddenRows);
    EXPECT_EQ(at, QPoint(1, 3));
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.FindNext(), QPoint(-1, -1));
    EXPECT_EQ(g.Replace("a", "b", 0), 1);
}

// Find tells its walk through ExportNotification: the start, each cell's row, then done for a
// miss and fail for a hit.
class FindNoticeGrid : public TExtStringGrid {
public:
    std::vector<std::pair<TGridExportState, int>> notices;

protected:
    void ExportNotification(TGridExportState AState, int ARow) override
    {
        notices.emplace_back(AState, ARow);
    }
};

TEST(ExtGridData, FindAnnouncesItsWalk)
{
    using N = std::vector<std::pair<TGridExportState, int>>;
    FindNoticeGrid g;
    fill(g, {"x", "needle"});
    EXPECT_EQ(g.FindFirst("needle", 0), QPoint(1, 2));
    EXPECT_EQ(g.notices, (N{{TGridExportState::esExportStart, -1},
                            {TGridExportState::esExportNewRow, 1},
                            {TGridExportState::esExportNewRow, 2},
                            {TGridExportState::esExportFail, -1}}));
    g.notices.clear();
    EXPECT_EQ(g.FindWide({-1, -1}, "none", fnDirectionLeftRight), QPoint(-1, -1));
    EXPECT_EQ(g.notices.front().first, TGridExportState::esExportStart);
    EXPECT_EQ(g.notices.back().first, TGridExportState::esExportDone);
    EXPECT_EQ(g.notices.size(), 2u + 4u);
}

// The grid's find honours the selection, reads the wide texts for FindWide, picks the found
// row alone under disjunct row selection and keeps it off the last visible line; Replace
// marks the rows it rewrote.
TEST(ExtGridData, FindAndReplaceThroughTheGrid)
{
    TExtStringGrid g;
    fill(g, {"needle", "x", "needle", "needle"});
    g.SetSelection(TGridRect{1, 3, 2, 4});
    EXPECT_EQ(g.FindFirst("needle", fnSelectedCells), QPoint(1, 3));
    EXPECT_EQ(g.FindNext(), QPoint(1, 4));
    EXPECT_EQ(g.FindNext(), QPoint(-1, -1));

    g.SetGridCell(2, 2, "<b>tag</b>");
    // The wide texts are read as stored: the tags stay.
    EXPECT_EQ(g.FindWide({-1, -1}, "<b>", fnIgnoreHTMLTags), QPoint(2, 2));
    EXPECT_EQ(g.Find({-1, -1}, "<b>", fnIgnoreHTMLTags), QPoint(-1, -1));

    g.MouseActions.SetDisjunctRowSelect(true);
    g.SetRowSelect(1, true);
    EXPECT_EQ(g.FindFirst("needle", fnAutoGoto | fnDirectionLeftRight), QPoint(1, 1));
    EXPECT_EQ(g.FindNext(), QPoint(1, 3));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_FALSE(g.GetRowSelect(1));
    EXPECT_TRUE(g.GetRowSelect(3));
    EXPECT_EQ(g.RowSelectCount(), 1);

    g.ShowModified.Enabled = true;
    EXPECT_EQ(g.Replace("NEEDLE", "pin", 0), 3);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(g.GetRowModified(r), r != 2) << r;
    EXPECT_EQ(g.Cells(1, 4), "pin");
}

TEST(ExtGridData, FindWithAutoGotoLeavesTheRowOffTheLastVisibleLine)
{
    TExtStringGrid g;
    QStringList texts;
    for (int i = 0; i < 60; ++i)
        texts << QString::number(i);
    fill(g, texts);
    g.SetGridCell(1, 40, "needle");
    g.resize(300, 200);
    const QPoint at = g.FindFirst("needle", fnAutoGoto);
    ASSERT_EQ(at, QPoint(1, 40));
    EXPECT_EQ(g.Row(), 40);
    EXPECT_GE(g.Row(), g.TopRow());
    EXPECT_LE(g.Row(), g.TopRow() + g.VisibleRowCount() - 2);
}

// Replace asked to go to what it finds ends on the last cell it rewrote, a node holding it
// opened; without the option the current cell stays.
TEST(ExtGridData, ReplaceWithAutoGotoEndsOnTheLastCellRewritten)
{
    TExtStringGrid g;
    fill(g, {"pin", "x", "pin", "n", "y", "pin"});
    g.AddNode(4, 3);
    g.ContractNode(4);
    EXPECT_EQ(g.Replace("pin", "nail", 0), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Replace("nail", "pin", fnAutoGoto), 2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Replace("pin", "tack", fnAutoGoto | fnIncludeHiddenRows), 3);
    EXPECT_FALSE(g.GetNodeState(4)) << "the node holding the last cell opened";
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Cells(1, 6), "tack");
}

// A row hidden on its own comes back with the filters by each of the grid's ways of taking
// them back; RemoveLastFilter answers whether more than one level is left.
TEST(ExtGridData, RowHiddenOnItsOwnComesBackWithTheFilters)
{
    const std::function<void(TExtStringGrid&)> takeBack[] = {
        [](TExtStringGrid& g) { EXPECT_FALSE(g.RemoveLastFilter()); },
        [](TExtStringGrid& g) { g.RemoveAllFilters(); },
        [](TExtStringGrid& g) { g.SetFilterActive(false); },
    };
    for (const auto& back : takeBack) {
        TExtStringGrid g;
        fill(g, {"apple", "pear", "apricot"});
        g.HideRow(1);
        TFilterData* f = g.Filter.Add();
        f->Column = 1;
        f->Condition = "!pear";
        g.SetFilterActive(true);
        EXPECT_EQ(column(g, 1), (QStringList{"apricot"}));
        back(g);
        EXPECT_EQ(column(g, 1), (QStringList{"apple", "pear", "apricot"}));
        EXPECT_EQ(g.FilterLevel, 0);
    }
    TExtStringGrid g;
    fill(g, {"apple", "pear", "apricot"});
    g.ApplyFilter();
    g.ApplyFilter();
    g.ApplyFilter();
    EXPECT_TRUE(g.RemoveLastFilter());
    EXPECT_FALSE(g.RemoveLastFilter()) << "one level left";
    EXPECT_FALSE(g.RemoveLastFilter());
    EXPECT_FALSE(g.RemoveLastFilter());
}

// FindNext after a miss starts over from the first cell, as FindFirst would.
TEST(ExtGridData, FindNextStartsOverAfterAMiss)
{
    TExtStringGrid g;
    fill(g, {"x", "needle", "needle"});
    EXPECT_EQ(g.FindFirst("needle", 0), QPoint(1, 2));
    EXPECT_EQ(g.FindNext(), QPoint(1, 3));
    EXPECT_EQ(g.FindNext(), QPoint(-1, -1));
    EXPECT_EQ(g.FindNext(), QPoint(1, 2));
    EXPECT_EQ(g.FindFirst("none", 0), QPoint(-1, -1));
    EXPECT_EQ(g.FindNext(), QPoint(-1, -1)) << "nothing to find from the start either";
}

// A hidden column among the searched ones: the type-ahead reads the first column shown, and a
// hit in a hidden column moves to its row while the current column stays a shown one.
TEST(ExtGridData, HiddenColumnsInTheTypeAheadAndTheGoToCell)
{
    TExtStringGrid g;
    fill(g, {"apple", "pear"});  // column 2: 0, 1
    g.HideColumn(1);
    EXPECT_EQ(g.Search("1"), 2);
    EXPECT_EQ(g.Search("P"), -1);
    g.UnHideColumnsAll();

    g.SetColCount(4);
    g.SetGridCell(3, 2, "needle");
    g.HideColumn(3);
    g.SetCol(1);
    g.SetRow(1);
    EXPECT_EQ(g.Find({-1, -1}, "needle", fnIncludeHiddenColumns | fnAutoGoto), QPoint(3, 2));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_LT(g.Col(), g.ColCount());
}

// The sort row must be a fixed row: any other is refused and not stored.
TEST(ExtGridData, SortRowIsOneOfTheFixedRows)
{
    TExtStringGrid g;
    fill(g, {"b", "a"});
    g.SetFixedRows(2);
    EXPECT_EQ(g.SortSettings.SetRow(1), QString());
    EXPECT_EQ(g.SortSettings.Row(), 1);
    for (const int bad : {2, 3, 100}) {
        EXPECT_EQ(g.SortSettings.SetRow(bad),
                  "Sort row should be smaller than number of fixed rows")
            << bad;
        EXPECT_EQ(g.SortSettings.Row(), 1) << bad;
    }
    g.SetFixedRows(1);
    EXPECT_EQ(g.SortSettings.SetRow(1), "Sort row should be smaller than number of fixed rows");
    EXPECT_EQ(g.SortSettings.SetRow(0), QString());
}

// Replace counts, writes and marks only the cells it changed: a walk matching a cell without
// changing it (an empty text, a filter expression, a text replaced by itself) leaves it as it
// was and reports nothing done.
TEST(ExtGridData, ReplaceCountsOnlyTheCellsItChanged)
{
    TExtStringGrid g;
    fill(g, {"aXbx", "X", "none", "XX"});
    g.ShowModified.Enabled = true;
    struct Case {
        QString from, to;
        TFindParams params;
        int changed;
    };
    for (const Case& c : {Case{"", "y", 0, 0}, Case{"b", "b", 0, 0},
                          Case{"n*", "q", fnMatchRegular, 0}, Case{"x", "y", 0, 3}}) {
        EXPECT_EQ(g.Replace(c.from, c.to, c.params), c.changed) << c.from.toStdString();
        EXPECT_EQ(g.GetRowModified(3), false) << c.from.toStdString();
        EXPECT_EQ(g.GetRowModified(1), c.changed > 0) << c.from.toStdString();
    }
    EXPECT_EQ(column(g, 1), (QStringList{"ayby", "y", "none", "yy"}));
}

}  // namespace
}  // namespace zfw
