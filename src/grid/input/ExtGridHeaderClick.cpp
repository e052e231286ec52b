// Clicks on the header row: the filter glyph opens the column's value list, a click elsewhere
// on the sort row sorts by the column.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridFilterDropList.h"
#include "grid/core/GridFilterList.h"
#include "grid/core/GridSortClick.h"
#include "grid/input/KeptLeftColumn.h"

#include <QElapsedTimer>
#include <algorithm>

namespace zfw {

bool TExtStringGrid::headerMouseUp(TShiftState Shift, int X, int Y, int PressRow)
{
    const int closedByPress = filterDropList() ? filterDropList()->takeColumnClosedByPress() : -1;
    if (GridState() != gsNormal)
        return false;
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < 0 || cell.Y >= FixedRows())
        return false;
    const int realCol = RealColIndex(cell.X);

    if (cell.Y == FilterDropDownRow() && (FilterDropDownAuto() || OnGetColumnFilter)
        && IsFilterGlyphHit(CellRect(cell.X, cell.Y).toQRect(), QPoint(X, Y), isRightToLeft())) {
        // The press that closed this column's list must not open it again on its release. A
        // press on another column's glyph opens that one's: it used to close the open list
        // only, and the user had to click again.
        if (closedByPress != realCol)
            OpenFilterList(realCol);
        return true;
    }

    // A sort is a click on the sort row: a press elsewhere dragged onto the header does not
    // sort (it used to).
    if (PressRow != ExtGridPrivate::kNoPress && PressRow != SortSettings.Row())
        return false;
    // A release on a header's check box is the box's; beside it (PreciseCheckBoxCheck) the
    // header still sorts.
    if (cell.Y != SortSettings.Row() || (cell.X < FixedCols() && !SortSettings.FixedCols)
        || (HasCheckBox(realCol, cell.Y) && IsInCheckBox(realCol, cell.Y, X, Y)))
        return false;
    // Near a column border a click belongs to the sizing there.
    if (cell.Y == 0 && Options().testFlag(goColSizing)) {
        const TRect r = CellRect(cell.X, cell.Y);
        if (X < r.Left + 4 || X >= r.Right - 4)
            return false;
    }
    // The header's drop-down button opens its menu; releasing on it must not sort as well.
    if (fixedDropDownButton(cell.X, cell.Y).contains(X, Y))
        return false;
    const bool addKey = SortSettings.IndexSortKey == TIndexSortKey::ikShift
                            ? Shift.testFlag(ssShift)
                            : Shift.testFlag(ssCtrl);
    return SortClick(realCol, addKey);
}

bool TExtStringGrid::SortClick(int ACol, bool addKey)
{
    if (!SortSettings.Show() || FixedRows() < 1 || RowCount() <= 2)
        return false;
    if (ACol < 0 || ACol >= store().TotalColCount())
        return false;
    bool doSort = !store().IsIgnoredColumn(ACol);
    if (OnCanSort)
        OnCanSort(this, ACol, doSort);
    if (!doSort) {
        // A refused click on the sort row still repaints its header cell: what the press drew
        // there (a hot or pressed face) is not left standing until something else repaints.
        InvalidateCell(DisplColIndex(ACol), SortSettings.Row());
        return false;
    }

    GridSortClickOrder order{SortSettings.Column, SortSettings.Direction == sdDescending,
                             SortIndexes};
    const GridSortClickRules rules{SortSettings.IndexShow, SortSettings.UndoSort,
                                   SortSettings.InitSortDirection == sdDescending};
    const GridSortClickAction action = ApplySortClick(order, rules, ACol, addKey);
    SortSettings.Column = order.column;
    SortSettings.Direction = order.descending ? sdDescending : sdAscending;
    SortIndexes = order.keys;
    QElapsedTimer timer;
    timer.start();
    // Merged cells cannot be sorted: the merges go first and come back on the new order, in the
    // columns listed as merged and in those found merged.
    std::vector<int> merged;
    if (SortSettings.AutoColumnMerge) {
        merged = splitMergedColumns();
        SplitAllColumnCells();
        for (int c : std::as_const(d->m_mergedColumns))
            if (std::find(merged.begin(), merged.end(), c) == merged.end())
                merged.push_back(c);
    }
    {
        // A row-select grid keeping its columns still: the current row followed through the
        // sort may not scroll them.
        const KeptLeftColumn kept(*this, KeptLeftColumn::rowSelectKeeps(*this));
        switch (action) {
        case GridSortClickAction::UnSort: QUnSort(); break;
        case GridSortClickAction::SortIndexed:
            if (HasNodes())
                QSortGroupIndexed();
            else
                QSortIndexed();
            break;
        case GridSortClickAction::Sort:
            if (HasNodes())
                QSortGroup();
            else
                QSort();
            break;
        }
    }
    SortTime = quint32(timer.elapsed());
    if (SortSettings.AutoColumnMerge)
        remergeColumns(merged);
    // The controls went with their rows' cells; they stayed standing where the rows had been.
    if (d->m_numCellControls > 0)
        CellControlsUpdate(true);
    // The glyphs of the header row change with every click.
    repaintLastFixedRow();
    Invalidate();
    // The handler hears the sort column as the click left it: -1 after the click that
    // unsorted, the first key's column of a multi-column sort.
    DoClickSort(SortSettings.Column);
    return true;
}

void TExtStringGrid::DoClickSort(int ACol)
{
    if (OnClickSort)
        OnClickSort(this, ACol);
}

}  // namespace zfw
