// Rows and columns removed or hidden by the selection, the clearing of the whole grid or of
// its normal part, and typed date and time cells.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/GridRangeOps.h"

#include <algorithm>

namespace zfw {

namespace {

// Disjunct row flags when that selection is on (keyed by real row with RowSelectPersistent),
// else the selection rectangle.
bool rowChosen(const TExtStringGrid& g, int ARow)
{
    if (g.MouseActions.DisjunctRowSelect())
        return g.GetRowSelect(g.MouseActions.RowSelectPersistent ? g.store().RealRowIndex(ARow)
                                                                 : ARow);
    const TGridRect s = g.Selection();
    return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

std::vector<int> normalRows(const TExtStringGrid& g, bool chosen)
{
    std::vector<int> rows;
    for (int r = g.FixedRows(); r < g.RowCount() - g.FixedFooters; ++r)
        if (rowChosen(g, r) == chosen)
            rows.push_back(r);
    return rows;
}

}  // namespace

void TExtStringGrid::RemoveSelectedRows()
{
    const std::vector<int> rows = normalRows(*this, true);
    BeginUpdate();
    removeRowRuns(rows);
    if (MouseActions.DisjunctRowSelect())
        ClearRowSelect();
    EndUpdate();
}

void TExtStringGrid::RemoveUnSelectedRows()
{
    const std::vector<int> rows = normalRows(*this, false);
    BeginUpdate();
    removeRowRuns(rows);
    if (MouseActions.RowSelectPersistent)
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
    EndUpdate();
}

void TExtStringGrid::RemoveSelectedCols()
{
    BeginUpdate();
    if (MouseActions.DisjunctColSelect()) {
        // Each removed column takes its flag along, so that the flags left (a fixed column's
        // included) still name their own columns; the selection itself is not cleared.
        for (int c = ColCount() - 1; c >= FixedCols(); --c) {
            if (!GetColSelect(c))
                continue;
            RemoveCols(c, 1);
            if (c < int(d->m_colSelect.size()))
                d->m_colSelect.erase(d->m_colSelect.begin() + c);
        }
    } else {
        const TGridRect s = Selection();
        const int left = std::max(FixedCols(), std::min(s.Left, s.Right));
        const int right = std::max(s.Left, s.Right);
        if (right >= left)
            RemoveCols(left, right - left + 1);
    }
    EndUpdate();
}

void TExtStringGrid::RemoveUnSelectedCols()
{
    BeginUpdate();
    if (MouseActions.DisjunctColSelect()) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (!GetColSelect(c))
                RemoveCols(c, 1);
    } else {
        const TGridRect s = Selection();
        const int left = std::max(FixedCols(), std::min(s.Left, s.Right));
        const int right = std::max(s.Left, s.Right);
        RemoveCols(right + 1, ColCount() - right);
        RemoveCols(FixedCols(), left - FixedCols());
    }
    ClearColSelect();
    EndUpdate();
}

void TExtStringGrid::HideSelectedRows()
{
    BeginUpdate();
    // Bottom up, so that the display rows not yet visited keep their numbers.
    for (int r = RowCount() - FixedFooters - 1; r >= FixedRows(); --r)
        if (rowChosen(*this, r)) {
            const int real = store().RealRowIndex(r);
            HideRows(real, real);
        }
    EndUpdate();
}

void TExtStringGrid::HideUnSelectedRows()
{
    BeginUpdate();
    for (int r = RowCount() - FixedFooters - 1; r >= FixedRows(); --r)
        if (!rowChosen(*this, r)) {
            const int real = store().RealRowIndex(r);
            HideRows(real, real);
        }
    EndUpdate();
}

void TExtStringGrid::ClearAll()
{
    Clear();
    for (int real = 0; real < store().TotalRowCount(); ++real) {
        if (!store().IsHiddenRow(real))
            continue;
        const int cols = int(store().hiddenRowTexts(real).size());
        for (int c = 0; c < cols; ++c)
            ops().setHiddenRowText(real, c, QString());
    }
}

void TExtStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RowCount() <= 0 || ColCount() <= 0 || RCount <= 0)
        return;
    ClearRect(FixedCols(), RowIndex, store().TotalColCount() - FixedRightCols - 1,
              RowIndex + RCount - 1);
}

void TExtStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (RowCount() <= 0 || ColCount() <= 0 || CCount <= 0)
        return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FixedFooters - 1);
}

void TExtStringGrid::ClearNormalCells()
{
    if (RowCount() <= 0 || ColCount() <= 0)
        return;
    // Without fixed columns the node glyphs sit in normal cells: the nodes go first.
    if (FixedCols() == 0 && HasNodes())
        RemoveAllNodes();
    ClearRect(FixedCols(), FixedRows(), store().TotalColCount() - FixedRightCols - 1,
              RowCount() - FixedFooters - 1);
}

std::optional<double> TExtStringGrid::Dates(int ACol, int ARow) const
{
    return GridRangeOps::parseDate(Cells(ACol, ARow), dataLocale());
}

std::optional<double> TExtStringGrid::Times(int ACol, int ARow) const
{
    return GridRangeOps::parseTime(Cells(ACol, ARow), dataLocale());
}

void TExtStringGrid::SetDates(int ACol, int ARow, double Value)
{
    SetCells(ACol, ARow, GridRangeOps::dateText(Value, ShowNullDates, dataLocale()));
}

void TExtStringGrid::SetTimes(int ACol, int ARow, double Value)
{
    SetCells(ACol, ARow, GridRangeOps::timeText(Value, dataLocale()));
}

}  // namespace zfw
