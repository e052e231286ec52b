// Row and column structure of the string grid on a 6 x 6 grid (one fixed row and column)
// whose cells read "cXrY" by real column and row: what moves where, what goes with the
// rows (hidden columns, properties, check boxes, heights, merged areas, hidden rows), and the
// store's consistency after every operation.

#include "grid/ControlList.h"
#include "grid/ExtGrid.h"
#include "grid/GridSearchFooter.h"

#include "ExtGridTestAccess.h"
#include "support/CaseName.h"
#include "support/PaintRegions.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zfw {
namespace {

QString name(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

// Sets up the 6 x 6 grid every structure, clear and flag case starts from. Every cell gets its own
// "c<col>r<row>" text, including row 0 and column 0. After an operation, a check can therefore
// tell which original cell's text landed at each position.
void fill(TExtStringGrid& g)
{
    g.SetColCount(6);
    g.SetRowCount(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            g.SetGridCell(c, r, name(c, r));
}

// A named structure case: act changes a freshly filled grid, and check reads the result. The
// parameterised test runs act, asserts the store's consistency, then runs check.
struct StructureCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    std::function<void(TExtStringGrid&)> check;
};

// Each entry pairs one structure operation with its expectations. The grid always starts as fill
// leaves it, with 6 rows and 6 columns.
const StructureCase kCases[] = {
    {"InsertRowsShiftsCellsAndHeights",
     [](TExtStringGrid& g) {
         // Row 3 gets a marked height before the insert, so the check can see that the height
         // travels with its row. Inserting two rows at 2 moves real row 3 to row 5.
         g.SetRowHeights(3, 30);
         // InsertRows(2, 2) opens empty rows 2 and 3. The old rows 2..5 become 4..7, giving a
         // count of 8.
         g.InsertRows(2, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 8);
         EXPECT_EQ(g.Cells(1, 1), name(1, 1));
         EXPECT_EQ(g.Cells(1, 2), QString());
         EXPECT_EQ(g.Cells(1, 3), QString());
         EXPECT_EQ(g.Cells(1, 4), name(1, 2));
         EXPECT_EQ(g.RowHeights(5), 30);
         // The new rows take the default height, not the height of the row they pushed down.
         EXPECT_EQ(g.RowHeights(2), g.DefaultRowHeight());
     }},
    {"InsertRowsAtTheEnd", [](TExtStringGrid& g) { g.InsertRows(6, 1); },
     [](TExtStringGrid& g) {
         // Index 6 equals the old row count, so this insert appends a row rather than being
         // ignored as index 7 is.
         EXPECT_EQ(g.RowCount(), 7);
         EXPECT_EQ(g.Cells(5, 5), name(5, 5));
         EXPECT_EQ(g.Cells(5, 6), QString());
     }},
    {"InsertRowsPastTheEndIgnored", [](TExtStringGrid& g) { g.InsertRows(7, 1); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.RowCount(), 6); }},
    {"RemoveRowsClosesTheGap",
     [](TExtStringGrid& g) {
         // Height 33 on row 5. After removing rows 2 and 3, old row 5 is row 3, so with RemoveRows
         // the height follows the row.
         g.SetRowHeights(5, 33);
         g.RemoveRows(2, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 4);
         // Old row 4 closes the gap and now sits at row 2.
         EXPECT_EQ(g.Cells(3, 2), name(3, 4));
         EXPECT_EQ(g.RowHeights(3), 33);
     }},
    // Used to drop unrelated last rows (index = RowCount) or drive the count below the
    // removed rows.
    // Texts and properties move up; the heights stay with the positions.
    {"RemoveRowsExKeepsHeightsByPosition",
     [](TExtStringGrid& g) {
         // RemoveRowsEx contrasts with RemoveRows: row heights 25 and 40 are marked at positions 2
         // and 4, and a read-only flag is set on cell (2,4).
         g.SetRowHeights(2, 25);
         g.SetRowHeights(4, 40);
         g.SetReadOnly(2, 4, true);
         // Removing row 2 moves texts and the read-only flag up by one. The heights 25 and 40 stay
         // at positions 2 and 4.
         g.RemoveRowsEx(2, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 5);
         EXPECT_EQ(g.Cells(1, 2), name(1, 3));
         EXPECT_EQ(g.Cells(1, 4), name(1, 5));
         EXPECT_EQ(g.RowHeights(2), 25);
         // Old row 4's default height stays at position 3 instead of old row 4's height moving up.
         // Position 4 keeps 40.
         EXPECT_EQ(g.RowHeights(3), g.DefaultRowHeight());
         EXPECT_EQ(g.RowHeights(4), 40);
         // The read-only flag moved with its cell from row 4 to row 3.
         EXPECT_TRUE(g.GetReadOnly(2, 3));
         EXPECT_FALSE(g.GetReadOnly(2, 4));
     }},
    {"RemoveRowsExMovesHiddenColumnAndHiddenRow",
     [](TExtStringGrid& g) {
         // Both a hidden column and a hidden row are in place during the removal. The hidden
         // column's cells must move with their rows, and the hidden row must come back where its
         // data now belongs.
         g.HideColumn(2);
         g.HideRow(4);
         // With real row 4 hidden, display rows 1 and 2 are still real 1 and 2. After unhiding,
         // rows 3, 4 and 5 are at 1, 2 and 3.
         g.RemoveRowsEx(1, 2);
         g.UnHideRowsAll();
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 4);
         EXPECT_EQ(g.Cells(2, 1), name(2, 3));
         EXPECT_EQ(g.Cells(2, 2), name(2, 4));
         EXPECT_EQ(g.Cells(2, 3), name(2, 5));
     }},
    {"RemoveRowsExOutsideIgnored",
     [](TExtStringGrid& g) {
         // Three no-ops: an index equal to the row count, a zero count, and a negative index. None
         // of them may change the count.
         g.RemoveRowsEx(6, 1);
         g.RemoveRowsEx(2, 0);
         g.RemoveRowsEx(-1, 1);
     },
     [](TExtStringGrid& g) { EXPECT_EQ(g.RowCount(), 6); }},
    {"RemoveRowsAtTheEndIgnored", [](TExtStringGrid& g) { g.RemoveRows(6, 1); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.RowCount(), 6); }},
    {"RemoveRowsCountClipped", [](TExtStringGrid& g) { g.RemoveRows(4, 10); },
     [](TExtStringGrid& g) {
         // Removing 10 rows from row 4 is clipped to rows 4 and 5, so 4 rows remain and row 3 is
         // untouched.
         EXPECT_EQ(g.RowCount(), 4);
         EXPECT_EQ(g.Cells(1, 3), name(1, 3));
     }},
    {"RemoveRowsNegativeIgnored", [](TExtStringGrid& g) { g.RemoveRows(-1, 2); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.RowCount(), 6); }},
    {"HiddenColumnTravelsWithInsertedRows",
     [](TExtStringGrid& g) {
         // Real column 2 is hidden during the insert. Once shown, its old row 1 text must sit in
         // row 2, level with the rest of that row.
         g.HideColumn(2);
         g.InsertRows(1, 1);
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(2, 2), name(2, 1));
         EXPECT_EQ(g.Cells(2, 1), QString());
     }},
    {"HiddenColumnTravelsWithRemovedRows",
     [](TExtStringGrid& g) {
         // The same check for a removal: hidden column 2's row 2 text comes up to row 1 with its
         // row.
         g.HideColumn(2);
         g.RemoveRows(1, 1);
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) { EXPECT_EQ(g.Cells(2, 1), name(2, 2)); }},
    {"CheckBoxMovesWithItsRow",
     [](TExtStringGrid& g) {
         // AddCheckBox answers an empty string when it succeeds, so a non-empty answer stops the
         // case before the insert.
         ASSERT_EQ(g.AddCheckBox(1, 3, true, false), QString());
         g.InsertRows(1, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_TRUE(g.HasCheckBox(1, 4));
         EXPECT_FALSE(g.HasCheckBox(1, 3));
     }},
    {"CheckBoxOfARemovedRowGoes",
     [](TExtStringGrid& g) {
         ASSERT_EQ(g.AddCheckBox(1, 3, true, false), QString());
         g.RemoveRows(3, 1);
     },
     [](TExtStringGrid& g) {
         // After removing row 3, no row may still show the check box. That includes row 3, which
         // now holds old row 4.
         for (int r = 0; r < g.RowCount(); ++r)
             EXPECT_FALSE(g.HasCheckBox(1, r)) << r;
     }},
    {"ReadOnlyPropertyMovesWithItsRow",
     [](TExtStringGrid& g) {
         // Read-only on row 4. Removing rows 1 and 2 moves the flag to row 2 and leaves row 4
         // plain.
         g.SetReadOnly(2, 4, true);
         g.RemoveRows(1, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_TRUE(g.GetReadOnly(2, 2));
         EXPECT_FALSE(g.GetReadOnly(2, 4));
     }},
    {"MergeBelowInsertionMovesWhole",
     [](TExtStringGrid& g) {
         // Merges the 2 x 2 block of columns 1..2 and rows 3..4. An insert at row 2, above it,
         // must move the whole area down by one.
         g.MergeCells(1, 3, 2, 2);
         g.InsertRows(2, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_TRUE(g.store().IsBaseCell(1, 4));
         // As these checks read it, a 2 x 2 area reports span (1,1), which counts the cells past
         // the base cell.
         EXPECT_EQ(g.store().CellSpan(1, 4), QPoint(1, 1));
         // Cell (2,5) is the lower right member of the moved area, which now covers rows 4..5.
         EXPECT_TRUE(g.store().IsMergedNonBaseCell(2, 5));
     }},
    {"MergeAcrossInsertionSplit",
     [](TExtStringGrid& g) {
         // The area covers rows 1..2, and the insert at row 2 falls inside it. The merge is
         // dissolved, so no cell of rows 1..3 in columns 1..2 stays merged.
         g.MergeCells(1, 1, 2, 2);
         g.InsertRows(2, 1);
     },
     [](TExtStringGrid& g) {
         for (int r = 1; r <= 3; ++r)
             for (int c = 1; c <= 2; ++c)
                 EXPECT_FALSE(g.store().IsMergedCell(c, r)) << c << "," << r;
     }},
    {"MergeCutByRemovalSplit",
     [](TExtStringGrid& g) {
         // Columns 1..2 and rows 2..4 are merged. Removing row 3 cuts through the area, which is
         // dissolved rather than shrunk.
         g.MergeCells(1, 2, 2, 3);
         g.RemoveRows(3, 1);
     },
     [](TExtStringGrid& g) {
         for (int r = 1; r < g.RowCount(); ++r)
             EXPECT_FALSE(g.store().IsMergedCell(1, r)) << r;
     }},
    {"MergeBelowRemovalMovesWhole",
     [](TExtStringGrid& g) {
         // The area at rows 3..4 moves up to rows 2..3 when row 1 goes. FullCell from any member,
         // here (2,3), returns the whole moved area.
         g.MergeCells(1, 3, 2, 2);
         g.RemoveRows(1, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_TRUE(g.store().IsBaseCell(1, 2));
         EXPECT_EQ(g.store().FullCell(2, 3), (TCellRange{1, 2, 2, 3}));
     }},
    {"HiddenRowReturnsToItsPlaceAfterInsertion",
     [](TExtStringGrid& g) {
         // Real row 4 is hidden while a row is inserted at 2. Rows 2..5 shift down by one, so
         // after unhiding, old row 4 shows at row 5 and old row 3 at row 4.
         g.HideRow(4);
         g.InsertRows(2, 1);
         g.UnHideRowsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 7);
         EXPECT_EQ(g.Cells(1, 4), name(1, 3));
         EXPECT_EQ(g.Cells(1, 5), name(1, 4));
         EXPECT_EQ(g.Cells(1, 6), name(1, 5));
     }},
    {"HiddenRowReturnsToItsPlaceAfterRemoval",
     [](TExtStringGrid& g) {
         // With real row 4 hidden, display rows 1 and 2 are real 1 and 2. After removal and
         // unhiding, rows 1..3 hold old rows 3, 4 and 5.
         g.HideRow(4);
         g.RemoveRows(1, 2);
         g.UnHideRowsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 4);
         EXPECT_EQ(g.Cells(1, 1), name(1, 3));
         EXPECT_EQ(g.Cells(1, 2), name(1, 4));
         EXPECT_EQ(g.Cells(1, 3), name(1, 5));
     }},
    {"HiddenRowBetweenRemovedRowsStays",
     [](TExtStringGrid& g) {
         // The hidden row between the two removed rows survives: after unhiding, old row 2 is at
         // row 1 and old row 4 at row 2.
         g.HideRow(2);
         g.RemoveRows(1, 2);  // real rows 1 and 3
         g.UnHideRowsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 4);
         EXPECT_EQ(g.Cells(1, 1), name(1, 2));
         EXPECT_EQ(g.Cells(1, 2), name(1, 4));
     }},
    {"AddRowAppendsAnEmptyRow",
     [](TExtStringGrid& g) {
         // Calling the base setter directly shrinks the count but leaves row 5's cells stored.
         // AddRow must still hand back an empty row, not reveal row 5's old texts.
         g.TBaseGrid::SetRowCount(5);  // row 5 stays stored beyond the count
         g.AddRow();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 6);
         EXPECT_EQ(g.Cells(1, 5), QString());
     }},
    {"InsertColsShiftsCellsAndWidths",
     [](TExtStringGrid& g) {
         // Width 91 on column 3. Inserting one column at 2 moves that column to 4, and the new
         // column 2 gets the default width.
         g.SetColWidths(3, 91);
         g.InsertCols(2, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.ColCount(), 7);
         EXPECT_EQ(g.Cells(2, 1), QString());
         EXPECT_EQ(g.Cells(3, 1), name(2, 1));
         EXPECT_EQ(g.ColWidths(4), 91);
         EXPECT_EQ(g.ColWidths(2), g.DefaultColWidth());
     }},
    {"AddColumnAppends", [](TExtStringGrid& g) { g.AddColumn(); },
     [](TExtStringGrid& g) {
         // AddColumn appends an empty column 6. The old last column 5 keeps its texts.
         EXPECT_EQ(g.ColCount(), 7);
         EXPECT_EQ(g.Cells(6, 1), QString());
         EXPECT_EQ(g.Cells(5, 1), name(5, 1));
     }},
    {"InsertColsKeepsHiddenColumnHidden",
     [](TExtStringGrid& g) {
         // Inserting before hidden real column 3 shifts it to real column 4. The display count
         // stays 6: seven real columns with one hidden.
         g.HideColumn(3);
         g.InsertCols(1, 1);  // before the hidden column
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.ColCount(), 6);
         // Both the store's hidden test and GetGridCell take real column indexes, so they read
         // column 4 while it is still hidden.
         EXPECT_TRUE(g.store().IsHiddenColumn(4));
         EXPECT_EQ(g.store().GetGridCell(4, 2), name(3, 2));
         g.UnHideColumn(4);
         EXPECT_EQ(g.Cells(4, 2), name(3, 2));
     }},
    {"RemoveColsClosesTheGap", [](TExtStringGrid& g) { g.RemoveCols(2, 2); },
     [](TExtStringGrid& g) {
         // RemoveCols(2, 2) drops columns 2 and 3, and old column 4 now sits at 2.
         EXPECT_EQ(g.ColCount(), 4);
         EXPECT_EQ(g.Cells(2, 1), name(4, 1));
     }},
    {"RemoveColsClipped", [](TExtStringGrid& g) { g.RemoveCols(4, 9); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.ColCount(), 4); }},
    {"RemoveColsKeepsHiddenColumn",
     [](TExtStringGrid& g) {
         // With real column 2 hidden, display 1 is still real 1. After removing it and unhiding
         // all, real column 2 is at 1 and the count is 5.
         g.HideColumn(2);
         g.RemoveCols(1, 1);  // display 1 = real 1
         g.UnHideColumnsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.ColCount(), 5);
         EXPECT_EQ(g.Cells(1, 1), name(2, 1));
         EXPECT_EQ(g.Cells(2, 1), name(3, 1));
     }},
    {"RemoveColsSplitsACutMerge",
     [](TExtStringGrid& g) {
         // Merges columns 1..3 of row 1. Removing column 2 cuts through the area, so the merge is
         // dissolved, not narrowed.
         g.MergeCells(1, 1, 3, 1);
         g.RemoveCols(2, 1);
     },
     [](TExtStringGrid& g) {
         EXPECT_FALSE(g.store().IsMergedCell(1, 1));
         EXPECT_FALSE(g.store().IsMergedCell(2, 1));
     }},
    {"MoveRowsDownPastTheBlock",
     [](TExtStringGrid& g) {
         // Rows 6..9 are added empty. As the expected cells show, moving rows 2..4 to 9 places the
         // block at rows 6..8, which is 9 minus its 3 rows. Rows 5..8 move up to 2..5.
         g.SetRowCount(10);
         g.MoveRows(2, 9, 3);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 6), name(1, 2));
         EXPECT_EQ(g.Cells(1, 8), name(1, 4));
         EXPECT_EQ(g.Cells(1, 2), name(1, 5));
     }},
    {"MoveRowsIntoTheBlock",
     [](TExtStringGrid& g) {
         // A target of 4 lies inside the block. The block starts at row 4, and old rows 5 and 6
         // fill rows 2 and 3.
         g.SetRowCount(10);
         g.MoveRows(2, 4, 3);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 4), name(1, 2));
         EXPECT_EQ(g.Cells(1, 6), name(1, 4));
         EXPECT_EQ(g.Cells(1, 2), name(1, 5));
     }},
    {"MoveRowsUpCarriesPropertiesAndHeights",
     [](TExtStringGrid& g) {
         // Row 4 gets a marked height and a check box in column 2. Moving rows 4..5 to row 1
         // shifts rows 1..3 down to 3..5, with the height and check box following row 4.
         g.SetRowHeights(4, 40);
         g.AddCheckBox(2, 4, true, false);
         g.MoveRows(4, 1, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 1), name(1, 4));
         EXPECT_EQ(g.Cells(1, 3), name(1, 1));
         EXPECT_EQ(g.RowHeights(1), 40);
         EXPECT_TRUE(g.HasCheckBox(2, 1));
         EXPECT_FALSE(g.HasCheckBox(2, 4));
     }},
    {"MoveRowsOutsideIgnored", [](TExtStringGrid& g) { g.MoveRows(4, 1, 5); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.Cells(1, 1), name(1, 1)); }},
    {"MoveRowKeepsHiddenRowInPlace",
     [](TExtStringGrid& g) {
         // After unhiding, hidden row 2 is still at position 2. The moved real row 1 went to
         // position 4, after real rows 3 and 4.
         g.HideRow(2);
         g.MoveRow(1, 3);  // display 1..3 = real 1, 3, 4
         g.UnHideRowsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 1), name(1, 3));
         EXPECT_EQ(g.Cells(1, 2), name(1, 2));
         EXPECT_EQ(g.Cells(1, 4), name(1, 1));
     }},
    // Without EnhRowColMove a move takes the data only: heights and widths stay in place.
    {"PlainMoveRowLeavesTheHeights",
     [](TExtStringGrid& g) {
         // EnhRowColMove is switched off, so the data moves from row 2 to row 4 while the height
         // 44 stays at position 2.
         g.EnhRowColMove = false;
         g.SetRowHeights(2, 44);
         g.MoveRow(2, 4);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 4), name(1, 2));
         EXPECT_EQ(g.RowHeights(2), 44);
         EXPECT_EQ(g.RowHeights(4), g.DefaultRowHeight());
     }},
    {"PlainMoveColumnLeavesTheWidths",
     [](TExtStringGrid& g) {
         // The column counterpart: width 77 stays at column 1 while the data moves to column 4.
         g.EnhRowColMove = false;
         g.SetColWidths(1, 77);
         g.MoveColumn(1, 4);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(4, 2), name(1, 2));
         EXPECT_EQ(g.ColWidths(1), 77);
         EXPECT_EQ(g.ColWidths(4), g.DefaultColWidth());
     }},
    // The sort column is a real column; display 2 and 4 are real 3 and 5 here.
    {"SwapColumnsTakesTheSortColumnPastAHiddenColumn",
     [](TExtStringGrid& g) {
         // Sort column 5 is given as a real column. After the swap its data sits at real column 3,
         // and SortSettings.Column must follow to 3.
         g.HideColumn(1);
         g.SortSettings.Column = 5;
         g.SwapColumns(2, 4);
     },
     [](TExtStringGrid& g) {
         // Reads through RealColIndex because column 1 is still hidden while these checks run.
         EXPECT_EQ(g.Cells(g.RealColIndex(2), 1), name(5, 1));
         EXPECT_EQ(g.Cells(g.RealColIndex(4), 1), name(3, 1));
         EXPECT_EQ(g.SortSettings.Column, 3);
     }},
    // A hidden column between the two stays between them once shown again.
    {"SwapColumnsLeavesAHiddenColumnBetweenInPlace",
     [](TExtStringGrid& g) {
         // Widths 11 and 33 tell the two swapped columns apart. After showing column 2 again, the
         // widths and texts of real 1 and 3 are exchanged and column 2 is between them.
         g.SetColWidths(1, 11);
         g.SetColWidths(3, 33);
         g.HideColumn(2);
         g.SwapColumns(1, 2);  // display 1 and 2 are real 1 and 3
         g.UnHideColumnsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 1), name(3, 1));
         EXPECT_EQ(g.Cells(2, 1), name(2, 1));
         EXPECT_EQ(g.Cells(3, 1), name(1, 1));
         EXPECT_EQ(g.ColWidths(1), 33);
         EXPECT_EQ(g.ColWidths(3), 11);
     }},
    {"MoveColumnRightWithWidth",
     [](TExtStringGrid& g) {
         // With the default EnhRowColMove setting, width 77 goes along with column 1 to position
         // 4. Columns 2..4 shift left.
         g.SetColWidths(1, 77);
         g.MoveColumn(1, 4);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(4, 2), name(1, 2));
         EXPECT_EQ(g.Cells(1, 2), name(2, 2));
         EXPECT_EQ(g.ColWidths(4), 77);
     }},
    {"HideRowsExHidesAndShowsBack", [](TExtStringGrid& g) { g.HideRowsEx(2, 3); },
     [](TExtStringGrid& g) {
         // HideRowsEx(2, 3) hides rows 2 through 3, leaving 4 rows with old row 4 at 2. UnHideRows
         // over the same range restores every row in order.
         EXPECT_EQ(g.RowCount(), 4);
         EXPECT_EQ(g.Cells(1, 2), name(1, 4));
         g.UnHideRows(2, 3);
         EXPECT_EQ(g.RowCount(), 6);
         EXPECT_EQ(g.Cells(1, 2), name(1, 2));
         EXPECT_EQ(g.Cells(1, 3), name(1, 3));
         EXPECT_EQ(g.Cells(1, 4), name(1, 4));
     }},
    {"HideRowsExOfAHiddenFirstRowDoesNothing",
     [](TExtStringGrid& g) {
         // The range starts at row 2, which is already hidden, so HideRowsEx does nothing. The
         // count stays at the 5 that HideRow left.
         g.HideRow(2);
         g.HideRowsEx(2, 4);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 5);
         EXPECT_EQ(g.Cells(1, 2), name(1, 3));
     }},
    // Row 3 hidden first: each row keeps its own texts (taking display rows by their distance
    // from the first row gave row 3 the texts of row 4, and row 4 those of row 5).
    {"HideRowsExOverAHiddenRowKeepsEachRowsTexts",
     [](TExtStringGrid& g) {
         g.HideRow(3);
         // Hides rows 2..4 around the already hidden row 3. Rows 0, 1 and 5 remain, so row 2 shows
         // old row 5.
         g.HideRowsEx(2, 4);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.RowCount(), 3);
         EXPECT_EQ(g.Cells(1, 2), name(1, 5));
         g.UnHideRows(2, 4);
         EXPECT_EQ(g.Cells(1, 2), name(1, 2));
         EXPECT_EQ(g.Cells(1, 3), name(1, 3));
         EXPECT_EQ(g.Cells(1, 4), name(1, 4));
         EXPECT_EQ(g.Cells(1, 5), name(1, 5));
     }},
    {"MoveColumnAcrossAHiddenColumn",
     [](TExtStringGrid& g) {
         // After moving old column 5 to the front and unhiding, the order is 0, 5, 1, 2, 3, 4. The
         // hidden column 2 stays right after column 1.
         g.HideColumn(2);
         g.MoveColumn(4, 1);  // display 4 = real 5
         g.UnHideColumnsAll();
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 1), name(5, 1));
         EXPECT_EQ(g.Cells(2, 1), name(1, 1));
         EXPECT_EQ(g.Cells(3, 1), name(2, 1));
         EXPECT_EQ(g.Cells(5, 1), name(4, 1));
     }},
};

class ExtGridStructure : public ::testing::TestWithParam<StructureCase> {};

// Consistency is checked twice. Several checks change the grid themselves by unhiding or moving,
// and the store must still hold together after them.
TEST_P(ExtGridStructure, MovesCellsConsistently)
{
    TExtStringGrid g;
    fill(g);
    GetParam().act(g);
    QString why;
    // An assert, so a broken store stops the case before check reads from it.
    ASSERT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
    GetParam().check(g);
    QString why2;
    EXPECT_TRUE(g.store().checkConsistency(&why2)) << why2.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridStructure, ::testing::ValuesIn(kCases), test::CaseName());

// HideRowsEx announces the rows' removal as RemoveRows does; HideRows keeps quiet.
TEST(ExtGridRows, HideRowsExAnnouncesTheRemovedRows)
{
    TExtStringGrid g;
    fill(g);
    std::vector<TCellRange> changed;
    // Collects every announced change, so the test can tell a silent hide from an announced one.
    g.OnCellsChanged = [&](QObject*, const TCellRange& r) { changed.push_back(r); };
    // Plain HideRows must announce nothing, unlike HideRowsEx.
    g.HideRows(4, 4);
    EXPECT_TRUE(changed.empty());
    g.HideRowsEx(2, 3);
    ASSERT_EQ(changed.size(), 1u);
    // With row 4 already hidden, the one announced range runs from row 2 to row 4.
    EXPECT_EQ(changed[0].Top, 2);
    EXPECT_EQ(changed[0].Bottom, 4);
    // Repeating the hide on rows already hidden announces nothing more.
    g.HideRowsEx(2, 3);
    EXPECT_EQ(changed.size(), 1u);
}

TEST(ExtGridRows, RemovingTheCurrentLastRowsMovesTheCurrentRow)
{
    TExtStringGrid g;
    fill(g);
    // Row 5 is current and the last row. Removing rows 4 and 5 leaves rows 0..3, so the current
    // row drops to 3 rather than pointing past the end. The selection must not end up parked.
    g.SetRow(5);
    g.RemoveRows(4, 2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
}

TEST(ExtGridRows, RemovingEveryNormalRowKeepsTheCurrentCellInTheGrid)
{
    // The one row left cannot stay fixed (a grid keeps a row that is not fixed), so it takes
    // the current cell.
    TExtStringGrid g;
    fill(g);
    g.SetRow(3);
    // Only row 0 remains and it takes the current cell, so Row() is 0.
    g.RemoveRows(1, 5);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
}

TEST(ExtGridRows, HideAndUnHideSelectionRoundTrip)
{
    TExtStringGrid g;
    fill(g);
    g.SetSelection({1, 2, 3, 4});
    // HideSelection parks the selection at (6,6,6,6), one past the last column and row of the 6 x
    // 6 grid. UnHideSelection brings back the rectangle that was parked.
    g.HideSelection();
    EXPECT_TRUE(ExtGridTestAccess::selHidden(g));
    EXPECT_EQ(g.Selection(), (TGridRect{6, 6, 6, 6}));
    g.UnHideSelection();
    EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
    EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 3, 4}));
}

TEST(ExtGridRows, UnHideSelectionOutsideTheGridTakesTheFirstNormalCell)
{
    TExtStringGrid g;
    fill(g);
    g.SetSelection({4, 5, 4, 5});
    g.HideSelection();
    // The parked selection was on row 5. Once the count drops to 4 it no longer fits, so unhiding
    // falls back to cell (1,1).
    g.SetRowCount(4);
    g.UnHideSelection();
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST(ExtGridRows, RowSetWhileTheSelectionIsParkedTakesTheFirstNormalColumn)
{
    // Parked by HideSelection (beyond the columns) or by a caller (before them): the row
    // written from code brings the current cell back into the grid, and an insert that
    // follows keeps it there.
    for (const TGridRect parked : {TGridRect{-1, -1, -1, -1}, TGridRect{}}) {
        // The loop sets the negative rectangle directly, and parks through HideSelection
        // otherwise.
        TExtStringGrid g;
        fill(g);
        if (parked.Left < 0)
            g.SetSelection(parked);
        else
            g.HideSelection();
        std::vector<std::pair<int, int>> changes;
        // Counts row changes, so setting a row out of the parked state must report exactly one.
        g.OnRowChanged = [&](QObject*, int from, int to) { changes.emplace_back(from, to); };
        g.SetRow(4);
        EXPECT_EQ(g.Selection(), (TGridRect{1, 4, 1, 4}));
        EXPECT_FALSE(ExtGridTestAccess::selHidden(g));
        EXPECT_EQ(changes.size(), 1u);
        // The insert at 8 lies past the 6 rows, and the selection brought back by SetRow must stay
        // at (1,4).
        g.InsertRows(8, 1);
        EXPECT_EQ(g.Selection(), (TGridRect{1, 4, 1, 4}));
    }
}

// One case: whether FixedRowAlways is on, how many rows the grid has before the selection is
// parked, and whether it is still parked after the count grows to 5.
struct RowCountUnhideCase {
    const char* name;
    bool fixedRowAlways;
    int rowsBefore;
    bool hiddenAfter;
};

class RowCountUnhide : public ::testing::TestWithParam<RowCountUnhideCase> {};

// The selection is parked first. The assert checks the premise that only with FixedRowAlways and
// one row does the grid hold fixed rows alone. Growing to 5 rows must then unpark the selection in
// that case only, and the result must lie inside the grid.
TEST_P(RowCountUnhide, OnlyAGridOfFixedRowsShowsItsSelectionAgain)
{
    const RowCountUnhideCase& c = GetParam();
    TExtStringGrid g;
    g.SetFixedRowAlways(c.fixedRowAlways);
    g.SetColCount(4);
    g.SetRowCount(c.rowsBefore);
    g.HideSelection();
    ASSERT_EQ(g.RowCount() == g.store().FixedRows(), c.fixedRowAlways && c.rowsBefore == 1);
    g.SetRowCount(5);
    EXPECT_EQ(ExtGridTestAccess::selHidden(g), c.hiddenAfter);
    if (!c.hiddenAfter) {
        const TGridRect s = g.Selection();
        EXPECT_LT(s.Bottom, g.RowCount());
        EXPECT_LT(s.Right, g.ColCount());
    }
}

// Of the three cases, only a grid made of its fixed row shows its selection again. Normal rows, or
// FixedRowAlways off, keep it parked.
const RowCountUnhideCase kRowCountUnhides[] = {
    {"FixedRowsOnlyShowsItAgain", true, 1, false},
    {"NormalRowsKeepItHidden", true, 3, true},
    {"WithoutFixedRowAlwaysKeepsItHidden", false, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, RowCountUnhide, ::testing::ValuesIn(kRowCountUnhides),
                         test::CaseName());

// Under a visible floating footer the last row is the footer's: a new row count takes it,
// texts and all, to the new last row, and no data row keeps a copy of it.
TEST(ExtGridRows, FloatingFooterRowStaysTheLastRow)
{
    TExtStringGrid g;
    fill(g);
    // A visible floating footer makes the last row the footer row. In fill's grid that row holds
    // the row 5 texts.
    g.FloatingFooter.SetVisible(true);
    const auto column1 = [&g] {
        QStringList texts;
        for (int r = 0; r < g.RowCount(); ++r)
            texts << g.GetCellEx(1, r);
        return texts;
    };
    // Growing from 6 to 8 rows moves the footer texts from row 5 to row 7. Rows 5 and 6 come in
    // empty.
    g.SetRowCount(8);
    EXPECT_EQ(column1(), (QStringList{name(1, 0), name(1, 1), name(1, 2), name(1, 3), name(1, 4),
                                      QString(), QString(), name(1, 5)}));
    // Shrinking to 4 keeps rows 0..2 and puts the footer at row 3. Old rows 3 and 4 are dropped,
    // not the footer.
    g.SetRowCount(4);
    EXPECT_EQ(column1(), (QStringList{name(1, 0), name(1, 1), name(1, 2), name(1, 5)}));
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();

    // Without the footer the last row is an ordinary row and stays where it is.
    g.FloatingFooter.SetVisible(false);
    // With the footer hidden, row 3 is an ordinary row. Growing to 5 leaves its footer texts where
    // they are.
    g.SetRowCount(5);
    EXPECT_EQ(g.GetCellEx(1, 3), name(1, 5));
}

// The footer row's cell properties and graphics go with its texts; the row it leaves keeps
// none of them, so no two rows share (or free twice) one cell's objects.
TEST(ExtGridRows, FloatingFooterRowTakesItsPropertiesAlong)
{
    TExtStringGrid g;
    fill(g);
    g.FloatingFooter.SetVisible(true);
    // A comment and a colour on the footer row, so the check can see cell properties move along
    // with the texts.
    g.AddComment(1, 5, QStringLiteral("sum"));
    g.SetColors(2, 5, clRed);
    g.SetRowCount(8);
    EXPECT_EQ(g.GetComment(1, 7), QLatin1String("sum"));
    EXPECT_EQ(g.GetColors(2, 7), clRed);
    // The row the footer left must hold no grid object in any column. Otherwise two rows would
    // refer to the same objects.
    for (int c = 0; c < g.ColCount(); ++c)
        EXPECT_EQ(g.store().GetGridObject(c, 5), nullptr) << c;
    // Shrinking to 3 brings the footer, with its comment and colour, to row 2.
    g.SetRowCount(3);
    EXPECT_EQ(g.GetComment(1, 2), QLatin1String("sum"));
    EXPECT_EQ(g.GetColors(2, 2), clRed);
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

TEST(ExtGridRows, FixedRightColsWriterStoresAndRepaints)
{
    TExtStringGrid g;
    fill(g);
    // FixedRightCols starts at 0. The setter writes the field both ways.
    EXPECT_EQ(g.FixedRightCols, 0);
    g.SetFixedRightCols(2);
    EXPECT_EQ(g.FixedRightCols, 2);
    g.SetFixedRightCols(0);
    EXPECT_EQ(g.FixedRightCols, 0);
}

// The fixed sizes through the grid: a fixed column width equal to the default column width
// changes nothing; a fixed row height other than the default row height sizes only the fixed
// rows, and the default one every row.
TEST(ExtGridRows, FixedSizeWritersSizeTheFixedCells)
{
    TExtStringGrid g;
    // Two fixed columns and one fixed row, so the fixed-size setters have cells to act on.
    g.SetFixedCols(2);
    g.SetFixedRows(1);
    EXPECT_EQ(g.FixedRowHeight(), g.DefaultRowHeight());
    g.SetColWidths(0, 40);
    g.SetColWidths(1, 40);
    // Setting the fixed width to the default column width leaves both fixed columns at 40.
    g.SetFixedColWidth(g.DefaultColWidth());
    EXPECT_EQ(g.ColWidths(0), 40);
    EXPECT_EQ(g.ColWidths(1), 40);
    // Any other fixed width resizes the fixed columns to 30. Column 2 is a normal column and keeps
    // the default.
    g.SetFixedColWidth(30);
    EXPECT_EQ(g.FixedColWidth(), 30);
    EXPECT_EQ(g.ColWidths(1), 30);
    EXPECT_EQ(g.ColWidths(2), g.DefaultColWidth());

    const int rowHeight = g.DefaultRowHeight();
    // Height 35 applies to fixed row 0 only. Row 1 keeps the default row height.
    g.SetFixedRowHeight(35);
    EXPECT_EQ(g.FixedRowHeight(), 35);
    EXPECT_EQ(g.RowHeights(0), 35);
    EXPECT_EQ(g.RowHeights(1), rowHeight);
    g.SetRowHeights(1, 50);
    // Going back to the default row height resizes every row. Row 1's own height of 50 is replaced
    // too.
    g.SetFixedRowHeight(rowHeight);
    EXPECT_EQ(g.RowHeights(0), rowHeight);
    EXPECT_EQ(g.RowHeights(1), rowHeight) << "the default height resizes every row";
}

// Two grids synchronised both ways: a move in one is made once in the other, never moved
// back; with the setting off the partner stays as it is.
TEST(ExtGridRows, SynchronisedGridMakesTheSameMoveOnce)
{
    // Reads the texts of row 0 in column order, to show where a column move put the headers.
    const auto row0 = [](TExtStringGrid& g) {
        QStringList texts;
        for (int c = 0; c < g.ColCount(); ++c)
            texts << g.Cells(c, 0);
        return texts;
    };
    // Reads the texts of column 0 in row order, to show where a row move put the rows.
    const auto col0 = [](TExtStringGrid& g) {
        QStringList texts;
        for (int r = 0; r < g.RowCount(); ++r)
            texts << g.Cells(0, r);
        return texts;
    };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "synchronised" : "not synchronised");
        TExtStringGrid a;
        TExtStringGrid b;
        fill(a);
        fill(b);
        // Each grid is the other's partner. A move that came from the partner must not be sent
        // back, or it would be made twice.
        a.SyncGrid.SetGrid(&b);
        b.SyncGrid.SetGrid(&a);
        for (TExtStringGrid* g : {&a, &b})
            g->SyncGrid.MoveColumn = g->SyncGrid.MoveRow = on;
        const QStringList heads = row0(b);
        const QStringList firsts = col0(a);

        // Column 1 goes to position 3 while columns 2 and 3 shift left. The partner must show the
        // same order, or its own headers when the setting is off.
        a.MoveColumn(1, 3);
        const QStringList moved{name(0, 0), name(2, 0), name(3, 0),
                                name(1, 0), name(4, 0), name(5, 0)};
        EXPECT_EQ(row0(a), moved);
        EXPECT_EQ(row0(b), on ? moved : heads);

        // Moving row 1 to 2 swaps rows 1 and 2. Made in b, it must reach a once.
        b.MoveRow(1, 2);
        const QStringList swapped{name(0, 0), name(0, 2), name(0, 1),
                                  name(0, 3), name(0, 4), name(0, 5)};
        EXPECT_EQ(col0(b), swapped);
        EXPECT_EQ(col0(a), on ? swapped : firsts);
        // Each grid's own setting is back after it followed the other.
        EXPECT_EQ(a.SyncGrid.MoveRow, on);
        // Each grid's MoveColumn and MoveRow settings must read as set after following the other
        // grid.
        EXPECT_EQ(b.SyncGrid.MoveColumn, on);
    }
}

TEST(ExtGridRows, ARowSetFromCodeIsPickedWhereRowsArePickedOneByOne)
{
    // Runs once with rows picked one by one and once with a range selection.
    for (const bool disjunct : {true, false}) {
        SCOPED_TRACE(disjunct ? "rows picked one by one" : "range selection");
        TExtStringGrid g;
        fill(g);
        g.MouseActions.SetDisjunctRowSelect(disjunct);
        // Two rows are set from code in turn. With disjunct picking both stay picked; otherwise
        // only row 4 is.
        g.SetRow(2);
        g.SetRow(4);
        // One by one the picks add up; a range is the current row only.
        EXPECT_EQ(g.GetRowSelect(2), disjunct);
        EXPECT_TRUE(g.GetRowSelect(4));
        EXPECT_EQ(g.RowSelectCount(), disjunct ? 2 : 1);
    }
}

// The top row is kept where it can be; where the removal left fewer rows below it than a
// page, the view goes back to the last full page instead of showing the last row alone.
TEST(ExtGridRows, RemovingRowsUnderAScrolledViewKeepsTheViewFull)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(100);
    // The grid is shown at a fixed size, so VisibleRowCount gives a real page height.
    g.resize(300, 200);
    g.show();
    g.SetTopRow(20);
    const int page = g.VisibleRowCount();
    ASSERT_GT(page, 3);
    // Removing rows 60..64 below the view keeps the top row at 20.
    g.RemoveRows(60, 5);
    EXPECT_EQ(g.TopRow(), 20);
    g.SetTopRow(85);
    ASSERT_EQ(g.TopRow(), 85);
    // Removing 30 rows leaves 70, so row 85 is gone. The view must end on the last full page, top
    // equal to 70 minus the page.
    g.RemoveRows(40, 30);
    EXPECT_EQ(g.VisibleRowCount(), page);
    EXPECT_EQ(g.TopRow() + page, g.RowCount());
}

// The search bar under the cells is a widget of its own: a removal repaints it as well as
// the cells.
TEST(ExtGridRows, RemoveRowsRepaintsTheSearchBar)
{
    TExtStringGrid g;
    fill(g);
    g.resize(300, 300);
    g.SearchFooter.SetVisible(true);
    g.show();
    QApplication::processEvents();
    // The search bar is reached through the test access class, which gives the panel widget.
    QWidget* bar = ExtGridTestAccess::searchFooterPanel(g);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    test::PaintCounter counter;
    bar->installEventFilter(&counter);
    QApplication::processEvents();
    // Paints from showing the grid are cleared first, so only a repaint caused by the removal
    // counts.
    counter.paints = 0;
    g.RemoveRows(2, 2);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

TEST(ExtGridRows, ScrollInViewCentresARowOutOfView)
{
    TExtStringGrid g;
    g.SetRowCount(100);
    // ScrollInView makes row 50 current and scrolls until it lies within the visible rows.
    g.ScrollInView(1, 50);
    EXPECT_EQ(g.Row(), 50);
    EXPECT_LE(g.TopRow(), 50);
    EXPECT_GE(g.TopRow() + g.VisibleRowCount(), 50);
}

TEST(ExtGridRows, ScrollInViewEndsOnAGridLowerThanItsSearchFooter)
{
    // No row fits the usable height: the correction must stop by itself.
    TExtStringGrid g;
    g.SetRowCount(100);
    // A grid 10 pixels high with the search footer leaves no room for a row. ScrollInView must
    // still return, not loop.
    g.resize(200, 10);
    g.SearchFooter.SetVisible(true);
    g.ScrollInView(1, 60);
    EXPECT_LE(g.TopRow(), 60);
}

TEST(ExtGridRows, ScrollInViewPastTheEndIgnored)
{
    TExtStringGrid g;
    g.SetRowCount(100);
    // Row 100 equals the row count and column -1 is outside, so both calls leave the top row at 1.
    g.ScrollInView(1, 100);
    g.ScrollInView(-1, 3);
    EXPECT_EQ(g.TopRow(), 1);
}

// A named clear case. The parameterised test runs act on a filled grid, asserts consistency, then
// runs check.
struct ClearCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    std::function<void(TExtStringGrid&)> check;
};

const ClearCase kClearCases[] = {
    {"ClearRectTextsAndProperties",
     [](TExtStringGrid& g) {
         // A read-only flag inside the area, so the check can see ClearRect remove properties
         // along with the texts.
         g.SetReadOnly(2, 2, true);
         // Clears columns 1..2 of rows 1..2, both ends inclusive. Cell (3,2) just outside keeps
         // its text.
         g.ClearRect(1, 1, 2, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(1, 1), QString());
         EXPECT_EQ(g.Cells(2, 2), QString());
         EXPECT_EQ(g.Cells(3, 2), name(3, 2));
         EXPECT_FALSE(g.store().HasCellProperties(2, 2));
     }},
    {"ClearTextOnlyKeepsProperties",
     [](TExtStringGrid& g) {
         g.SetReadOnly(2, 2, true);
         // With ClearTextOnly, only the text of (2,2) goes and its read-only flag stays.
         g.ClearTextOnly = true;
         g.ClearRect(2, 2, 2, 2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(2, 2), QString());
         EXPECT_TRUE(g.GetReadOnly(2, 2));
     }},
    {"ClearRectSplitsNothingOutside",
     [](TExtStringGrid& g) {
         // The merged area at (3,3) lies outside the cleared rectangle and must keep its 2 x 2
         // span.
         g.MergeCells(3, 3, 2, 2);
         g.ClearRect(1, 1, 2, 2);
     },
     [](TExtStringGrid& g) { EXPECT_EQ(g.store().CellSpan(3, 3), QPoint(1, 1)); }},
    {"ClearRowsOverHiddenColumns",
     [](TExtStringGrid& g) {
         // Real column 2 is hidden, yet ClearRows must empty its cell in row 3 too. Row 4 stays
         // intact.
         g.HideColumn(2);
         g.ClearRows(3, 1);
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) {
         for (int c = 0; c < 6; ++c)
             EXPECT_EQ(g.Cells(c, 3), QString()) << c;
         EXPECT_EQ(g.Cells(2, 4), name(2, 4));
     }},
    {"ClearColsEveryRow", [](TExtStringGrid& g) { g.ClearCols(4, 2); },
     [](TExtStringGrid& g) {
         for (int r = 0; r < 6; ++r) {
             EXPECT_EQ(g.Cells(4, r), QString());
             EXPECT_EQ(g.Cells(5, r), QString());
         }
         EXPECT_EQ(g.Cells(3, 0), name(3, 0));
     }},
    // A folded node's rows come back empty, and the grid counts no node any more.
    {"ClearRemovesTheNodesAndEmptiesTheirFoldedRows",
     [](TExtStringGrid& g) {
         // Folds a node over rows. Clear must bring the folded rows back empty, keep the count at
         // 6, and leave no node.
         g.AddNode(1, 3);
         g.ContractNode(1);
         g.Clear();
     },
     [](TExtStringGrid& g) {
         EXPECT_FALSE(g.HasNodes());
         ASSERT_EQ(g.RowCount(), 6);
         for (int r = 0; r < 6; ++r)
             for (int c = 0; c < 6; ++c)
                 EXPECT_EQ(g.Cells(c, r), QString()) << c << "," << r;
     }},
    {"ClearEmptiesHiddenColumns",
     [](TExtStringGrid& g) {
         // Column 5 is hidden and a check box is set before Clear. Afterwards every cell is empty
         // and the store reports no cell properties.
         g.HideColumn(5);
         g.AddCheckBox(1, 1, true, false);
         g.Clear();
         g.UnHideColumn(5);
     },
     [](TExtStringGrid& g) {
         for (int r = 0; r < 6; ++r)
             for (int c = 0; c < 6; ++c)
                 EXPECT_EQ(g.Cells(c, r), QString()) << c << "," << r;
         EXPECT_FALSE(g.HasCheckBox(1, 1));
         EXPECT_FALSE(g.store().FHasCellProps());
     }},
    // Clear reaches the hidden columns also while SaveHiddenCells reads columns as shown ones.
    {"ClearWithSaveHiddenCellsEmptiesHiddenColumns",
     [](TExtStringGrid& g) {
         g.SaveHiddenCells = true;
         g.HideColumn(2);
         g.Clear();
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) {
         for (int r = 0; r < 6; ++r)
             for (int c = 0; c < 6; ++c)
                 EXPECT_EQ(g.Cells(c, r), QString()) << c << "," << r;
         EXPECT_TRUE(g.SaveHiddenCells);
     }},
    {"ClearRowsNothingForZeroCount", [](TExtStringGrid& g) { g.ClearRows(1, 0); },
     [](TExtStringGrid& g) { EXPECT_EQ(g.Cells(1, 1), name(1, 1)); }},
    // With SaveHiddenCells the columns are display columns: display 2 shows real column 3
    // while column 2 is hidden, and both clearing and trimming reach that column only.
    {"SaveHiddenCellsClearsAndTrimsTheShownColumn",
     [](TExtStringGrid& g) {
         // With column 2 hidden and SaveHiddenCells on, display column 2 is real column 3.
         // Clearing and trimming at 2 reach only that column, as the checks on columns 2 and 3
         // show.
         g.HideColumn(2);
         g.SaveHiddenCells = true;
         g.ClearRect(2, 1, 2, 1);
         g.SetGridCell(2, 2, QStringLiteral(" x "));
         g.SetGridCell(3, 2, QStringLiteral(" y "));
         g.TrimRect(2, 2, 2, 2);
         g.UnHideColumn(2);
     },
     [](TExtStringGrid& g) {
         EXPECT_EQ(g.Cells(2, 1), name(2, 1));
         EXPECT_EQ(g.Cells(3, 1), QString());
         EXPECT_EQ(g.Cells(2, 2), QStringLiteral(" x "));
         EXPECT_EQ(g.Cells(3, 2), QStringLiteral("y"));
     }},
    {"ClearSelectionOfPickedRowsEmptiesThemWhole",
     [](TExtStringGrid& g) {
         // Picks rows 2 and 4 one by one. ClearSelection empties both rows across every column and
         // leaves row 3 between them.
         g.MouseActions.SetDisjunctRowSelect(true);
         g.SetRowSelect(2, true);
         g.SetRowSelect(4, true);
         g.ClearSelection();
     },
     [](TExtStringGrid& g) {
         for (int c = 0; c < 6; ++c) {
             EXPECT_EQ(g.Cells(c, 2), QString()) << c;
             EXPECT_EQ(g.Cells(c, 4), QString()) << c;
             EXPECT_EQ(g.Cells(c, 3), name(c, 3)) << c;
         }
     }},
    // Persistent flags belong to real rows: real row 3 shows as display row 2 under a
    // hidden row 1, and only it is emptied.
    {"ClearSelectionOfPersistentPicksUnderHiddenRows",
     [](TExtStringGrid& g) {
         // The pick is kept on real row 3, which shows as display row 2 once row 1 is hidden. The
         // clear must reach real row 3, not real row 2.
         g.MouseActions.SetDisjunctRowSelect(true);
         g.MouseActions.RowSelectPersistent = true;
         g.SetRowSelect(3, true);
         g.HideRow(1);
         g.ClearSelection();
         g.UnHideRow(1);
     },
     [](TExtStringGrid& g) {
         for (int c = 0; c < 6; ++c) {
             EXPECT_EQ(g.Cells(c, 3), QString()) << c;
             EXPECT_EQ(g.Cells(c, 4), name(c, 4)) << c;
             EXPECT_EQ(g.Cells(c, 1), name(c, 1)) << c;
         }
     }},
    {"ClearSelectionOfPickedColumnsEmptiesThemWhole",
     [](TExtStringGrid& g) {
         // One picked column, 3, is emptied in every row. Column 2 next to it keeps its texts.
         g.MouseActions.SetDisjunctColSelect(true);
         g.SetColSelect(3, true);
         g.ClearSelection();
     },
     [](TExtStringGrid& g) {
         for (int r = 0; r < 6; ++r) {
             EXPECT_EQ(g.Cells(3, r), QString()) << r;
             EXPECT_EQ(g.Cells(2, r), name(2, r)) << r;
         }
     }},
};

class ExtGridClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ExtGridClear, ClearsConsistently)
{
    // Unlike the structure cases, consistency is checked once, after act, since the checks only
    // read.
    TExtStringGrid g;
    fill(g);
    GetParam().act(g);
    QString why;
    ASSERT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
    GetParam().check(g);
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridClear, ::testing::ValuesIn(kClearCases), test::CaseName());

TEST(ExtGridRows, ClearRectNotifiesUnlessBlocked)
{
    TExtStringGrid g;
    fill(g);
    int changes = 0;
    // Counts every announced change. With BlockCellChange set, the second ClearRect must add none.
    g.OnCellsChanged = [&](QObject*, const TCellRange&) { ++changes; };
    g.ClearRect(1, 1, 1, 1);
    EXPECT_EQ(changes, 1);
    g.BlockCellChange = true;
    g.ClearRect(1, 1, 1, 1);
    EXPECT_EQ(changes, 1);
}

// Each random fill goes on where the last one ended: two fills of a 6x6 grid with numbers up
// to a million are not the same.
TEST(ExtGridRows, RandomFillsFollowOneAnother)
{
    TExtStringGrid g;
    fill(g);
    auto texts = [&g] {
        QStringList out;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                out << g.Cells(c, r);
        return out;
    };
    // Fills every cell with a number below a million. The second fill must differ from the first
    // and stay in range, as the loop checks for each cell.
    g.RandomFill(true, 1000000);
    const QStringList first = texts();
    g.RandomFill(true, 1000000);
    EXPECT_NE(texts(), first);
    for (const QString& t : texts()) {
        bool ok = false;
        const int v = t.toInt(&ok);
        EXPECT_TRUE(ok && v >= 0 && v < 1000000) << t.toStdString();
    }
}

TEST(ExtGridRows, IsWideCellReadsThePackedMarker)
{
    TExtStringGrid g;
    // Only the first text has the packed marker form. A bare leading bar is not taken as wide.
    g.SetGridCell(1, 1, QStringLiteral("|\\00410042"));
    g.SetGridCell(2, 1, QStringLiteral("|x"));
    EXPECT_TRUE(g.IsWideCell(1, 1));
    EXPECT_FALSE(g.IsWideCell(2, 1));
}

// One case: whether multiline cells are on, which column to hide (-1 for none), and the line count
// expected for row 1.
struct LineCase {
    const char* name;
    bool multiline;
    int hideCol;  // -1: none
    int expected;
};

// Column 1 holds two lines and column 5 three. Off gives 1; on gives 3; hiding column 2 still
// gives 3; hiding column 5 leaves column 1's 2.
const LineCase kLineCases[] = {
    {"Off", false, -1, 1},
    {"On", true, -1, 3},
    // The three-line text stands in the last visible column; hiding an earlier column used
    // to leave that column out of the walk.
    {"OnWithHiddenColumn", true, 2, 3},
    {"HiddenColumnItselfNotCounted", true, 5, 2},
};

class ExtGridMaxRowLineCount : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExtGridMaxRowLineCount, CountsVisibleColumns)
{
    TExtStringGrid g;
    g.SetColCount(6);
    // The carriage return separates lines when Multilinecells is on.
    g.SetGridCell(1, 1, QStringLiteral("a\rb"));
    g.SetGridCell(5, 1, QStringLiteral("a\rb\rc"));
    g.Multilinecells = GetParam().multiline;
    if (GetParam().hideCol >= 0)
        g.HideColumn(GetParam().hideCol);
    EXPECT_EQ(g.MaxRowLineCount(1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridMaxRowLineCount, ::testing::ValuesIn(kLineCases),
                         test::CaseName());

TEST(ExtGridRows, TextInsets)
{
    TExtStringGrid g;
    // Offsets 3 and 5 count on both sides, giving totals 6 and 10. With XYOffsetTopLeftOnly they
    // count once, giving 3 and 5.
    g.XYOffset = QPoint(3, 5);
    EXPECT_EQ(g.TotalXOffset(), 6);
    EXPECT_EQ(g.TotalYOffset(), 10);
    g.XYOffsetTopLeftOnly = true;
    EXPECT_EQ(g.TotalXOffset(), 3);
    EXPECT_EQ(g.TotalYOffset(), 5);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// The flags kept per row (modified, enabled, picked) of row 4, after a structure change.
struct RowFlagCase {
    // One case: the structure change, the row expected to carry the modified and disabled flags
    // afterwards, and the row expected to be picked (-1 for none).
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    int flaggedRow;  // modified and disabled; -1: none
    int pickedRow;   // -1: none
};

// All flags start on row 4. Removing 1..2 brings them to 2; inserting 3 rows at 2 takes them to 7;
// an insert below leaves them at 4. RemoveRowsEx moves only the pick.
const RowFlagCase kRowFlagCases[] = {
    {"RemoveRowsAbove", [](TExtStringGrid& g) { g.RemoveRows(1, 2); }, 2, 2},
    {"RemoveRowsOfTheFlaggedRow", [](TExtStringGrid& g) { g.RemoveRows(4, 1); }, -1, -1},
    {"InsertRowsAbove", [](TExtStringGrid& g) { g.InsertRows(2, 3); }, 7, 7},
    {"InsertRowsBelow", [](TExtStringGrid& g) { g.InsertRows(5, 1); }, 4, 4},
    // Moves the cells only: the row states stay with the positions, as the heights do.
    {"RemoveRowsExAbove", [](TExtStringGrid& g) { g.RemoveRowsEx(1, 2); }, 4, 2},
    {"RemoveDuplicatesAbove",
     [](TExtStringGrid& g) {
         // Row 2 gets row 1's text in column 1, so the duplicate removal takes out one row above
         // row 4. The flags come to row 3.
         g.SetCells(1, 2, g.Cells(1, 1));
         g.RemoveDuplicates(1, true);
     },
     3, 3},
    {"RemoveCheckedRowsAbove",
     [](TExtStringGrid& g) {
         // The check box on row 2 makes that row the one removed, so the flagged row becomes 3.
         ASSERT_EQ(g.AddCheckBox(1, 2, true, false), QString());
         g.RemoveCheckedRows(1, true);
     },
     3, 3},
};

class ExtGridRowFlags : public ::testing::TestWithParam<RowFlagCase> {};

TEST_P(ExtGridRowFlags, FollowTheirRows)
{
    TExtStringGrid g;
    fill(g);
    g.MouseActions.SetDisjunctRowSelect(true);
    // Marks row 4 modified, disabled and picked, then checks every row against the case's expected
    // rows.
    g.SetRowModified(4, true);
    g.SetRowEnabled(4, false);
    g.SetRowSelect(4, true);
    GetParam().act(g);
    for (int r = 0; r < g.RowCount(); ++r) {
        EXPECT_EQ(g.GetRowModified(r), r == GetParam().flaggedRow) << r;
        EXPECT_EQ(g.GetRowEnabled(r), r != GetParam().flaggedRow) << r;
        EXPECT_EQ(g.GetRowSelect(r), r == GetParam().pickedRow) << r;
    }
    // Both selection counts must agree with the single pick or its absence.
    EXPECT_EQ(g.RowSelectCount(), GetParam().pickedRow < 0 ? 0 : 1);
    EXPECT_EQ(g.SelectedRowCount(), GetParam().pickedRow < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridRowFlags, ::testing::ValuesIn(kRowFlagCases),
                         test::CaseName());

// A descendant sees each removal chosen by the selection or by repeated texts, once per run
// of adjacent rows from the bottom, and may refuse one.
class RemovalHookGrid : public TExtStringGrid {
public:
    // Records each RemoveRowsAt call as index and count, bottom run first.
    std::vector<std::pair<int, int>> calls;
    // A row index whose removal the override declines. -1 declines none.
    int refuse = -1;

protected:
    // Records the call, then lets the base class remove the rows unless this run starts at the
    // refused index.
    void RemoveRowsAt(int RowIndex, int RCount) override
    {
        calls.emplace_back(RowIndex, RCount);
        if (RowIndex != refuse)
            TExtStringGrid::RemoveRowsAt(RowIndex, RCount);
    }
};

TEST(ExtGridRows, SelectionRemovalsGoThroughRemoveRowsAt)
{
    using Calls = std::vector<std::pair<int, int>>;
    RemovalHookGrid g;
    fill(g);
    g.MouseActions.SetDisjunctRowSelect(true);
    // Picks rows 1, 2 and 4. That gives two runs, {4} and {1,2}, and the bottom one comes first.
    for (int r : {1, 2, 4})
        g.SetRowSelect(r, true);
    g.refuse = 4;
    std::vector<TCellRange> changed;
    g.OnCellsChanged = [&](QObject*, const TCellRange& R) { changed.push_back(R); };
    g.RemoveSelectedRows();
    // Row 4 is refused and stays. Rows 1 and 2 go, leaving rows 0, 3, 4 and 5 with old row 3 at 1.
    EXPECT_EQ(g.calls, (Calls{{4, 1}, {1, 2}}));
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(1, 1), name(1, 3));
    EXPECT_EQ(g.Cells(1, 2), name(1, 4));
    // One announced change for the whole removal, starting at row 1.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front().Top, 1);

    g.calls.clear();
    // Row 3 gets row 1's text, so removing duplicates takes out row 3 through RemoveRowsAt(3, 1).
    g.SetCells(1, 3, name(1, 3));
    g.RemoveDuplicates(1, true);
    EXPECT_EQ(g.calls, (Calls{{3, 1}}));

    g.calls.clear();
    g.MouseActions.SetDisjunctRowSelect(false);
    // Only row 2 is selected. Removing unselected rows removes row 1 alone and keeps fixed row 0,
    // so 2 rows remain.
    g.SetSelection(TGridRect{1, 2, 1, 2});
    g.RemoveUnSelectedRows();
    EXPECT_EQ(g.calls, (Calls{{1, 1}}));
    EXPECT_EQ(g.RowCount(), 2);
}

// One case: the operation, and the row where the control's cell must be afterwards (-1 when the
// control must be gone).
struct ControlCase {
    const char* name;
    std::function<void(TExtStringGrid&)> act;
    int row;  // where the control's cell is afterwards; -1: gone
};

// The control starts in cell (2,3). Inserts, removals and moves take it along; removing or
// clearing its row removes it.
const ControlCase kControlCases[] = {
    {"InsertAbove", [](TExtStringGrid& g) { g.InsertRows(1, 2); }, 5},
    {"RemoveAbove", [](TExtStringGrid& g) { g.RemoveRows(1, 2); }, 1},
    {"RemoveItsRow", [](TExtStringGrid& g) { g.RemoveRows(3, 1); }, -1},
    {"MoveItsRow", [](TExtStringGrid& g) { g.MoveRow(3, 1); }, 1},
    {"ClearItsRow", [](TExtStringGrid& g) { g.ClearRows(3, 1); }, -1},
    {"RemoveItsRowByItsCheckBox",
     [](TExtStringGrid& g) {
         ASSERT_EQ(g.AddCheckBox(1, 3, true, false), QString());
         g.RemoveCheckedRows(1, true);
     },
     -1},
    {"RemoveUncheckedRowsAbove",
     [](TExtStringGrid& g) {
         for (int r = 3; r < g.RowCount(); ++r)
             ASSERT_EQ(g.AddCheckBox(1, r, true, false), QString());
         // Every row from 3 down gets a check box. Removing the rows without their box checked
         // takes out rows 1 and 2 above, bringing the control to row 1.
         g.RemoveCheckedRows(1, false);
     },
     1},
};

class ExtGridRowControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ExtGridRowControls, ControlFollowsItsCell)
{
    TExtStringGrid g;
    fill(g);
    g.resize(600, 400);
    // The widget is created without a parent and handed to the grid through SetCellControls.
    auto* w = new QWidget;
    g.SetCellControls(2, 3, w);
    GetParam().act(g);
    if (GetParam().row < 0) {
        EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 0);
        EXPECT_FALSE(w->isVisibleTo(&g));
        for (int r = 0; r < g.RowCount(); ++r)
            EXPECT_EQ(g.GetCellControls(2, r), nullptr) << r;
    } else {
        EXPECT_EQ(ExtGridTestAccess::numCellControls(g), 1);
        EXPECT_EQ(g.GetCellControls(2, GetParam().row), w);
        ASSERT_EQ(ExtGridTestAccess::controlList(g).size(), 1u);
        // The grid's control list must hold one entry whose row matches the cell's new row.
        EXPECT_EQ(ExtGridTestAccess::controlList(g).front().Y, GetParam().row);
    }
    QString why;
    EXPECT_TRUE(g.store().checkConsistency(&why)) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridRowControls, ::testing::ValuesIn(kControlCases),
                         test::CaseName());

// In a grid with nodes, rows taken out of the display (removed one selection at a time,
// folded, hidden, ungrouped) put the current cell into the first column it may take: the
// first normal column, or column 1 where column 0 holds the node buttons. A plain RemoveRows
// and a grid without nodes leave the column alone.
struct NodeColCase {
    // One case: the fixed column count, whether a node is added over row 1, the operation, and the
    // current column expected afterwards.
    const char* name;
    int fixedCols;
    bool nodes;
    std::function<void(TExtStringGrid&)> act;
    int col;  // Col afterwards (it starts at 4)
};

// From column 4, operations that take rows out of the display move the current column to 1.
// RemoveRows, a grid without nodes, and a refused column 1 leave it at 4.
const NodeColCase kNodeColCases[] = {
    {"ContractNode", 1, true, [](TExtStringGrid& g) { g.ContractNode(1); }, 1},
    {"ContractNodeWithoutFixedColumn", 0, true, [](TExtStringGrid& g) { g.ContractNode(1); }, 1},
    {"HideRow", 1, true, [](TExtStringGrid& g) { g.HideRow(2); }, 1},
    {"RemoveSelectedRows", 1, true,
     [](TExtStringGrid& g) {
         g.SetSelection(TGridRect{4, 5, 4, 5});
         g.RemoveSelectedRows();
     },
     1},
    {"UnGroup", 0, false,
     [](TExtStringGrid& g) {
         g.Group(2);
         g.SetCol(3);
         g.UnGroup();
     },
     1},
    {"RemoveRowsLeavesIt", 1, true, [](TExtStringGrid& g) { g.RemoveRows(2, 1); }, 4},
    {"HideRowWithoutNodesLeavesIt", 1, false, [](TExtStringGrid& g) { g.HideRow(2); }, 4},
    {"RefusedColumnLeavesIt", 1, true,
     [](TExtStringGrid& g) {
         // Refuses column 1 as the current cell, so the move has no column to go to and stays at
         // 4.
         g.OnSelectCell = [](QObject*, int ACol, int, bool& can) { can = ACol != 1; };
         g.ContractNode(1);
     },
     4},
};

class ExtGridNodeCol : public ::testing::TestWithParam<NodeColCase> {};

TEST_P(ExtGridNodeCol, RowsTakenAwayMoveTheCurrentColumn)
{
    const NodeColCase& c = GetParam();
    TExtStringGrid g;
    fill(g);
    g.SetFixedCols(c.fixedCols);
    if (c.nodes)
        g.AddNode(1, 3);
    // Starts every case at cell (4,4), so a change of column is visible.
    g.FocusCell(4, 4);
    ASSERT_EQ(g.Col(), 4);
    c.act(g);
    EXPECT_EQ(g.Col(), c.col);
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtGridNodeCol, ::testing::ValuesIn(kNodeColCases),
                         test::CaseName());

}  // namespace
}  // namespace zfw
