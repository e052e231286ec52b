#pragma once
// Keeps the grid's left column through a move of the current cell (KeepHorizScroll): the move
// runs under an update lock and the columns it scrolled to show the new cell are put back, so
// only the row moves. The lock is released also when the move throws (a handler it raised).

#include "grid/ExtGrid.h"

namespace zfw {

class KeptLeftColumn {
public:
    KeptLeftColumn(TExtStringGrid& grid, bool keep)
        : m_grid(grid), m_keep(keep), m_left(grid.LeftCol())
    {
        if (m_keep)
            m_grid.BeginUpdate();
    }
    KeptLeftColumn(const KeptLeftColumn&) = delete;
    KeptLeftColumn& operator=(const KeptLeftColumn&) = delete;
    ~KeptLeftColumn()
    {
        if (!m_keep)
            return;
        if (m_grid.LeftCol() != m_left)
            m_grid.SetLeftCol(m_left);
        m_grid.EndUpdate();
    }

    // The row-select grid's rule: KeepHorizScroll keeps the columns of a grid that selects
    // whole rows.
    static bool rowSelectKeeps(const TExtStringGrid& grid)
    {
        return grid.Options().testFlag(goRowSelect) && grid.Navigation.KeepHorizScroll;
    }

private:
    TExtStringGrid& m_grid;
    const bool m_keep;
    const int m_left;
};

}  // namespace zfw
