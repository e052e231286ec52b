#include "grid/BaseGrid.h"

namespace zfw {

void TBaseGrid::SetUndoRedo(TExtGridUndoRedo* Value)
{
    if (m_undoRedo == Value)
        return;
    // The old history may have moved to another grid since: only let go of our own.
    if (m_undoRedo && m_undoRedo->Grid() == &m_ops) {
        m_undoRedo->SetGrid(nullptr);
        m_undoRedo->OnCellApplied = nullptr;
        m_undoRedo->MergeKey = nullptr;
    }
    m_undoRedo = Value;
    if (!Value)
        return;
    Value->SetGrid(&m_ops);
    // Typing writes the cell at each key: one editing of one cell is one undo.
    Value->MergeKey = [this](int ACol, int ARow) -> quint64 {
        if (!EditorMode() || ARow != Row() || m_store.RealColIndex(Col()) != ACol)
            return 0;
        return editorSession();
    };
    Value->OnCellApplied = [this](int ACol, int ARow) {
        if (m_store.IsHiddenColumn(ACol) || ARow < FixedRows() || ARow >= m_store.RowCount())
            return;
        const int DCol = m_store.DisplColIndex(ACol);
        if (DCol >= FixedCols())
            MoveCurrentCell(DCol, ARow, true, true);
    };
}

}  // namespace zfw
