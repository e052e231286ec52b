// Rows and columns removed or hidden by the selection, the clearing of the whole grid (hidden
// rows included) or of its normal part, and typed date and time cells.

#include "grid/ExtGrid.h"

#include "support/CaseName.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

// The text each cell holds: column first, then row.
QString name(int c, int r) { return QStringLiteral("%1:%2").arg(c).arg(r); }

// 6 x 7, one fixed row and column; every cell names itself.
void fill(TExtStringGrid& g)
{
    g.SetColCount(6);
    g.SetRowCount(7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c)
            g.SetCells(c, r, name(c, r));
}

// The row names (texts of column 1) of the display rows, and the header texts of row 0.
QStringList rows(const TExtStringGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.RowCount(); ++r)
        out << g.Cells(1, r);
    return out;
}
QStringList cols(const TExtStringGrid& g)
{
    QStringList out;
    for (int c = 0; c < g.ColCount(); ++c)
        out << g.Cells(c, 0);
    return out;
}

struct SelectionCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    QStringList rows;
    QStringList cols;
    // Rows the store counts as hidden after act; UnHideRowsAll must bring all of them back.
    int hiddenRows;
};

// All texts of column 1 and of row 0, for cases that leave that direction untouched.
const QStringList kAllRows{"1:0", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6"};
const QStringList kAllCols{"0:0", "1:0", "2:0", "3:0", "4:0", "5:0"};

const SelectionCase kSelections[] = {
    {"RemoveSelectedRectangleRows",
     [](TExtStringGrid& g) {
         // Rows 2 to 4 are selected, so those three rows go.
         g.SetSelection(TGridRect{1, 2, 2, 4});
         g.RemoveSelectedRows();
     },
     {"1:0", "1:1", "1:5", "1:6"},
     kAllCols,
     0},
    {"RemoveSelectedDisjunctRows",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctRowSelect(true);
         g.SetRowSelect(1, true);
         g.SetRowSelect(3, true);
         g.SetRowSelect(6, true);
         g.RemoveSelectedRows();
         // Removed rows take their selection flags with them, leaving none set.
         EXPECT_EQ(g.RowSelectCount(), 0);
     },
     {"1:0", "1:2", "1:4", "1:5"},
     kAllCols,
     0},
    {"RemoveUnselectedRectangleRows",
     [](TExtStringGrid& g) {
         // Removing the unselected rows keeps row 0, the fixed header, along with rows 3 and 4.
         g.SetSelection(TGridRect{1, 3, 1, 4});
         g.RemoveUnSelectedRows();
     },
     {"1:0", "1:3", "1:4"},
     kAllCols,
     0},
    {"RemoveUnselectedDisjunctRows",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctRowSelect(true);
         g.SetRowSelect(2, true);
         g.SetRowSelect(5, true);
         g.RemoveUnSelectedRows();
     },
     {"1:0", "1:2", "1:5"},
     kAllCols,
     0},
    {"RemoveSelectedCols",
     [](TExtStringGrid& g) {
         g.SetSelection(TGridRect{2, 1, 3, 1});
         g.RemoveSelectedCols();
     },
     kAllRows,
     {"0:0", "1:0", "4:0", "5:0"},
     0},
    {"RemoveUnselectedColsKeepsFixed",
     [](TExtStringGrid& g) {
         g.SetSelection(TGridRect{2, 1, 3, 1});
         // Fixed column 0 stays; of columns 1 to 5 only the selected columns 2 and 3 remain, so
         // the row texts now come from the former column 2.
         g.RemoveUnSelectedCols();
     },
     {"2:0", "2:1", "2:2", "2:3", "2:4", "2:5", "2:6"},
     {"0:0", "2:0", "3:0"},
     0},
    {"RemoveSelectedDisjunctCols",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctColSelect(true);
         g.SetColSelect(1, true);
         g.SetColSelect(4, true);
         g.RemoveSelectedCols();
         EXPECT_EQ(g.ColSelectCount(), 0);
     },
     {"2:0", "2:1", "2:2", "2:3", "2:4", "2:5", "2:6"},
     {"0:0", "2:0", "3:0", "5:0"},
     0},
    // Each removed column takes its flag along; the others keep theirs.
    {"RemoveSelectedDisjunctColsKeepsTheOtherFlags",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctColSelect(true);
         // Column 0 is fixed, so it stays in place with its flag set, while column 2 is removed.
         g.SetColSelect(0, true);
         g.SetColSelect(2, true);
         g.RemoveSelectedCols();
         EXPECT_TRUE(g.GetColSelect(0));
         EXPECT_EQ(g.ColSelectCount(), 1);
     },
     kAllRows,
     {"0:0", "1:0", "3:0", "4:0", "5:0"},
     0},
    {"RemoveUnselectedDisjunctCols",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctColSelect(true);
         g.SetColSelect(3, true);
         g.RemoveUnSelectedCols();
     },
     {"3:0", "3:1", "3:2", "3:3", "3:4", "3:5", "3:6"},
     {"0:0", "3:0"},
     0},
    {"HideSelectedRows",
     [](TExtStringGrid& g) {
         g.SetSelection(TGridRect{1, 2, 1, 3});
         g.HideSelectedRows();
     },
     {"1:0", "1:1", "1:4", "1:5", "1:6"},
     kAllCols,
     2},
    {"HideUnselectedRows",
     [](TExtStringGrid& g) {
         g.SetSelection(TGridRect{1, 2, 1, 3});
         // Rows 1 and 4 to 6 are hidden, which is four rows; header row 0 stays visible.
         g.HideUnSelectedRows();
     },
     {"1:0", "1:2", "1:3"},
     kAllCols,
     4},
    {"HideSelectedPersistentRowsByRealIndex",
     [](TExtStringGrid& g) {
         g.MouseActions.SetDisjunctRowSelect(true);
         // With persistent row selection, the flags follow real row numbers, so hiding rows does
         // not shift them.
         g.MouseActions.RowSelectPersistent = true;
         g.HideRows(1, 1);
         // Display row 3 is real row 4.
         g.SetRowSelect(4, true);
         g.HideSelectedRows();
     },
     {"1:0", "1:2", "1:3", "1:5", "1:6"},
     kAllCols,
     2},
    {"FootersStay",
     [](TExtStringGrid& g) {
         // The last row, "1:6", is a footer and must survive the removal of unselected rows.
         g.FixedFooters = 1;
         g.SetSelection(TGridRect{1, 1, 1, 1});
         g.RemoveUnSelectedRows();
     },
     {"1:0", "1:1", "1:6"},
     kAllCols,
     0},
};

class SelectionRows : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionRows, RemovesOrHidesTheChosenOnes)
{
    const SelectionCase& c = GetParam();
    TExtStringGrid g;
    fill(g);
    c.act(g);
    QString why;
    // The store's bookkeeping must be consistent before anything else is read.
    ASSERT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
    EXPECT_EQ(rows(g), c.rows);
    EXPECT_EQ(cols(g), c.cols);
    EXPECT_EQ(g.store().NumHiddenRows(), c.hiddenRows);
    // The current row must still lie inside the grid after it has shrunk.
    EXPECT_LT(g.Row(), g.RowCount());
    // Hidden rows come back whole.
    g.UnHideRowsAll();
    // Unhiding restores every hidden row, so the count is the visible rows plus the hidden ones.
    EXPECT_EQ(g.RowCount(), int(c.rows.size()) + c.hiddenRows);
}

INSTANTIATE_TEST_SUITE_P(Grid, SelectionRows, ::testing::ValuesIn(kSelections), test::CaseName());

TEST(SelectionRows, RemovingSelectedRowsKeepsNodeSpansRight)
{
    TExtStringGrid g;
    fill(g);
    g.AddNode(1, 4);  // rows 1..4
    g.SetSelection(TGridRect{1, 2, 1, 3});
    g.RemoveSelectedRows();
    // Removing rows 2 and 3 from inside the node shrinks its span from 4 to 2.
    EXPECT_EQ(g.GetNodeSpan(1), 2);
    EXPECT_EQ(rows(g), (QStringList{"1:0", "1:1", "1:4", "1:5", "1:6"}));
}

struct ClearCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    // Cells (c, r) expected empty; every other keeps its name.
    std::function<bool(int c, int r)> emptied;
};

const ClearCase kClears[] = {
    {"ClearNormalRowsKeepsFixedAndRightColumns",
     [](TExtStringGrid& g) {
         // Column 5 becomes a fixed column on the right, so the clearing covers columns 1 to 4
         // only, in rows 2 and 3.
         g.SetFixedRightCols(1);
         g.ClearNormalRows(2, 2);
     },
     [](int c, int r) { return c >= 1 && c <= 4 && (r == 2 || r == 3); }},
    {"ClearNormalColsKeepsHeaderAndFooter",
     [](TExtStringGrid& g) {
         g.FixedFooters = 1;
         // Columns 3 and 4, rows 1 to 5: row 0 is the fixed header and row 6 the footer.
         g.ClearNormalCols(3, 2);
     },
     [](int c, int r) { return (c == 3 || c == 4) && r >= 1 && r <= 5; }},
    {"ClearNormalCellsOverHiddenColumns",
     [](TExtStringGrid& g) {
         // The hidden column is cleared as well, as the check after unhiding shows.
         g.HideColumn(2);
         g.ClearNormalCells();
         g.UnHideColumn(2);
     },
     [](int c, int r) { return c >= 1 && r >= 1; }},
    {"ClearNormalRowsZeroCount", [](TExtStringGrid& g) { g.ClearNormalRows(2, 0); },
     [](int, int) { return false; }},
    {"ClearAllEmptiesHiddenRows",
     [](TExtStringGrid& g) {
         // Hidden rows are emptied too, as the check of every cell after unhiding shows.
         g.HideRows(2, 3);
         g.ClearAll();
         g.UnHideRowsAll();
     },
     [](int, int) { return true; }},
};

class NormalClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(NormalClear, EmptiesExactlyThePart)
{
    const ClearCase& c = GetParam();
    TExtStringGrid g;
    fill(g);
    c.act(g);
    // No case may change the row count, so all seven rows are compared.
    ASSERT_EQ(g.RowCount(), 7);
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(g.Cells(col, r), c.emptied(col, r) ? QString() : name(col, r))
                << col << "," << r;
}

INSTANTIATE_TEST_SUITE_P(Grid, NormalClear, ::testing::ValuesIn(kClears), test::CaseName());

TEST(TypedCells, DatesAndTimesInTheGridsLocale)
{
    TExtStringGrid g;
    g.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    fill(g);
    // 1 March 2024 as a day count from 30 December 1899.
    const double day = double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1)));
    g.SetDates(1, 1, day);
    ASSERT_TRUE(g.Dates(1, 1).has_value());
    EXPECT_DOUBLE_EQ(*g.Dates(1, 1), day);
    // 0.75 is three quarters of a day, 18:00; it is compared within a tolerance rather than
    // exactly.
    g.SetTimes(2, 1, 0.75);
    ASSERT_TRUE(g.Times(2, 1).has_value());
    EXPECT_NEAR(*g.Times(2, 1), 0.75, 1e-6);

    // Text that is no date or time gives nothing rather than a made-up value.
    g.SetCells(3, 3, "later");
    EXPECT_FALSE(g.Dates(3, 3).has_value());
    EXPECT_FALSE(g.Times(3, 3).has_value());

    // Day 0 is still written as a date while ShowNullDates keeps its default.
    g.SetDates(1, 2, 0);
    EXPECT_FALSE(g.Cells(1, 2).isEmpty());
    g.ShowNullDates = false;
    // With ShowNullDates off, day 0 leaves the cell empty, and so does a negative day such as -5.
    g.SetDates(1, 2, 0);
    EXPECT_EQ(g.Cells(1, 2), QString());
    g.SetDates(1, 2, -5);
    EXPECT_EQ(g.Cells(1, 2), QString());
}

}  // namespace
}  // namespace zfw
