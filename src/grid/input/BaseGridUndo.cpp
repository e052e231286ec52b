#include "grid/BaseGrid.h"

#include <QMetaObject>

#include <memory>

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
        m_undoRedo->SetOwnerGrid(nullptr);
    }
    m_undoRedo = Value;
    if (!Value)
        return;
    Value->SetGrid(&m_ops);
    Value->SetOwnerGrid(this);
    // Typing writes the cell at each key: one editing of one cell is one undo.
    Value->MergeKey = [this](int ACol, int ARow) -> quint64 {
        if (!EditorMode() || ARow != Row() || m_store.RealColIndex(Col()) != ACol)
            return 0;
        return editorSession();
    };
    // The cell an undo or redo wrote becomes the current one at once; scrolling it into view
    // waits for the event loop and is done once for all undos made meanwhile. Scrolling at
    // every single undo (scroll bars, editor, placed controls, a repaint of everything) made a
    // run of undos cost far more than the writes.
    auto showPending = std::make_shared<bool>(false);
    Value->OnCellApplied = [this, showPending](int ACol, int ARow) {
        if (m_store.IsHiddenColumn(ACol) || ARow < FixedRows() || ARow >= m_store.RowCount())
            return;
        const int DCol = m_store.DisplColIndex(ACol);
        if (DCol < FixedCols() || !MoveCurrentCell(DCol, ARow, true, false) || *showPending)
            return;
        *showPending = true;
        QMetaObject::invokeMethod(
            this,
            [this, showPending] {
                *showPending = false;
                const TGridCoord pos = geometryModel().scrollPositionFor(Col(), Row());
                if (pos.Y != TopRow())
                    SetTopRow(pos.Y);
                if (pos.X != LeftCol())
                    SetLeftCol(pos.X);
            },
            Qt::QueuedConnection);
    };
}

}  // namespace zfw
