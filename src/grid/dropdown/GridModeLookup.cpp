/*
 * Keeps an index over one column of the popup grid's data rows and rebuilds it only on demand.
 * Change notices only mark it stale; the next search does the rebuild. The listener is added in
 * the constructor and removed in the destructor, so it must not outlive the grid.
 */
#include "grid/dropdown/GridModeLookup_p.h"

namespace zfw {

TCustomExtGridDropDown::GridLookup::GridLookup(TExtColGrid& grid) : m_grid(grid)
{
    m_grid.addChangeListener(this);
}

TCustomExtGridDropDown::GridLookup::~GridLookup() { m_grid.removeChangeListener(this); }

void TCustomExtGridDropDown::GridLookup::rebuildIfStale(int column, bool caseSensitive)
{
    // The counts are compared too: a change of the grid that told nobody must not leave the
    // index answering rows that are no longer there.
    if (!m_stale && column == m_column && caseSensitive == m_caseSensitive
        && m_grid.FixedRows() == m_fixedRows && m_grid.RowCount() == m_rowCount
        && m_grid.ColCount() == m_colCount)
        return;
    m_column = column;
    m_caseSensitive = caseSensitive;
    m_fixedRows = m_grid.FixedRows();
    m_rowCount = m_grid.RowCount();
    m_colCount = m_grid.ColCount();
    QStringList texts;
    // A column outside the grid leaves the text list empty, so the index finds nothing.
    if (column >= 0 && column < m_colCount) {
        texts.reserve(qMax(0, m_rowCount - m_fixedRows));
        for (int r = m_fixedRows; r < m_rowCount; ++r)
            texts.append(m_grid.Cells(column, r));
    }
    m_index = LookupIndex(texts, caseSensitive);
    m_stale = false;
}

int TCustomExtGridDropDown::GridLookup::firstRowStartingWith(const QString& text, int column,
                                                             bool caseSensitive)
{
    rebuildIfStale(column, caseSensitive);
    const int i = m_index.firstStartingWith(text);
    // Index positions count from the first data row, so the fixed rows are added back: with one
    // fixed row, index hit 0 is grid row 1.
    return i < 0 ? -1 : m_fixedRows + i;
}

}  // namespace zfw
