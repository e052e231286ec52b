#pragma once
// The grid drop-down's lookup in grid mode: an index over the lookup texts of the popup grid's
// data rows, built once per change of the grid (any notice of its operations, or a change of
// the lookup column or case rule), so that a typed key is a binary search, not a walk over
// every row.

#include "grid/dropdown/ExtGridDropDown.h"

namespace zfw {

class TCustomExtGridDropDown::GridLookup final : public GridChangeListener {
public:
    explicit GridLookup(TExtColGrid& grid);
    ~GridLookup() override;
    GridLookup(const GridLookup&) = delete;
    GridLookup& operator=(const GridLookup&) = delete;

    void gridChange(const GridChange&) override { m_stale = true; }

    // The first data row whose text in display column `column` starts with `text` (upper
    // case on both sides unless case-sensitive); -1 for none, an empty text or a column
    // outside the grid.
    int firstRowStartingWith(const QString& text, int column, bool caseSensitive);

private:
    void rebuildIfStale(int column, bool caseSensitive);

    TExtColGrid& m_grid;
    bool m_stale = true;
    int m_column = -1;
    bool m_caseSensitive = false;
    int m_fixedRows = -1;
    int m_rowCount = -1;
    int m_colCount = -1;
    LookupIndex m_index;
};

}  // namespace zfw
