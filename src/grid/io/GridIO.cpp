/*
 * Shared plumbing of the grid exchange: which rows and columns an export covers, the box around
 * the non-empty cells, a progress ticker, and the base-class routines every reader and writer
 * uses. Cell text goes out and comes in through the grid's hooks when they are set, and otherwise
 * through the store and GridOps. Readers grow the grid through growTo, which refuses counts past
 * MaxCells, and report the result through cellsChanged.
 */
#include "grid/io/GridIO.h"

#include <algorithm>
#include <cmath>

namespace zfw {

SaveRange saveRange(const CellStore& store, const GridExchangeFields& s, const GridIOHost& host)
{
    const bool fixedCols = s.SaveFixedCells || s.SaveFixedCols;
    const bool fixedRows = s.SaveFixedCells || s.SaveFixedRows;
    SaveRange r;
    r.StartCol = fixedCols ? 0 : store.FixedCols();
    // Fixed-right columns are left out unless fixed columns are saved: with 10 columns, 1 fixed
    // and 2 fixed-right, the range is columns 1 to 7.
    r.EndCol = fixedCols ? store.ColCount() - 1 : store.ColCount() - host.fixedRightCols() - 1;
    r.StartRow = fixedRows ? 0 : store.FixedRows();
    r.EndRow = fixedRows ? store.RowCount() - 1 : store.RowCount() - host.fixedFooters() - 1;
    return r;
}

TCellRange UsedCells(const CellStore& store)
{
    // Right stays -1 when no cell holds text, which picks the all-zero answer below.
    TCellRange r{INT_MAX, INT_MAX, -1, -1};
    // Display columns, each read at its real column: read at the real index directly, the
    // columns after a hidden one were never looked at and their texts went uncounted.
    for (int row = 0; row < store.RowCount(); ++row)
        for (int col = 0; col < store.ColCount(); ++col)
            if (!store.GetCellEx(store.RealColIndex(col), row).isEmpty()) {
                // The box is kept in display columns, not the real columns that were read.
                r.Left = std::min(r.Left, col);
                r.Top = std::min(r.Top, row);
                r.Right = std::max(r.Right, col);
                r.Bottom = std::max(r.Bottom, row);
            }
    if (r.Right < 0)
        return {0, 0, 0, 0};
    return r;
}

void ProgressTicker::update(qint64 done, qint64 total)
{
    if (!m_fire)
        return;
    // With done 1 and total 8, v is 12.5, which rounds to 12; a total of 0 divides by 1.
    const double v = double(done) / double(std::max<qint64>(1, total)) * 100.0;
    const int p = int(std::nearbyint(v));  // the default rounding mode: half to even
    // m_last starts at -1, so the first update always fires.
    if (p != m_last) {
        m_last = p;
        m_fire(p);
    }
}

int GridIOBase::exportCol(int c) const
{
    return fields().SaveHiddenCells ? c : store().RealColIndex(c);
}

QString GridIOBase::saveText(int ACol, int ARow) const
{
    if (m_hooks.saveCell)
        return m_hooks.saveCell(ACol, ARow);
    return store().GetCellEx(ACol, ARow);
}

QString GridIOBase::saveShownText(int ACol, int ARow) const
{
    QString t = store().GetCellEx(ACol, ARow);
    if (m_hooks.saveCellEvent)
        m_hooks.saveCellEvent(ACol, ARow, t);
    return t;
}

void GridIOBase::loadText(int ACol, int ARow, QString text)
{
    if (m_hooks.loadCell)
        m_hooks.loadCell(ACol, ARow, text);
    else
        m_ops.setText(ACol, ARow, text);
}

void GridIOBase::notifyExport(TGridExportState state, int row) const
{
    if (m_hooks.exportNotification)
        m_hooks.exportNotification(state, row);
}

void GridIOBase::cellsChanged()
{
    if (m_hooks.cellsChanged)
        m_hooks.cellsChanged({0, 0, store().ColCount(), store().RowCount()});
}

bool GridIOBase::withinLimit(qint64 cols, qint64 rows) const
{
    // Negative or oversized counts are refused before they are multiplied.
    if (cols < 0 || rows < 0 || cols > INT_MAX / 2 || rows > INT_MAX / 2)
        return false;
    return cols * rows <= m_settings.MaxCells;
}

bool GridIOBase::growTo(int cols, int rows)
{
    cols = std::max(cols, store().ColCount());
    rows = std::max(rows, store().RowCount());
    // Hidden columns are held by the store too, so they count: 100 shown columns plus 5 hidden by
    // 1000 rows checks 105,000 cells.
    if (!withinLimit(qint64(cols) + store().NumHiddenColumns(), rows))
        return false;
    if (cols != store().ColCount())
        m_ops.setColCount(cols);
    if (rows != store().RowCount())
        m_ops.setRowCount(rows);
    return true;
}

}  // namespace zfw
