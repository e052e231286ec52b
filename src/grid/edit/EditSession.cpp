// The edit session's steps: each is one of the grid's edit steps, named for the editors.

#include "grid/edit/EditSession.h"

#include "grid/ExtGrid.h"
#include "grid/edit/GridCellEditor.h"

namespace zfw {

QPoint EditSession::currentCell() const { return QPoint(m_grid.Col(), m_grid.Row()); }

IGridCellEditor* EditSession::unit() const { return m_grid.cellEditor(m_state.EditControl); }

EditorKeyPolicy EditSession::keyPolicy() const
{
    if (const IGridCellEditor* u = unit())
        return u->keyPolicy(*this);
    // No unit for the kind: the grid's own Tab rule, as for every editor.
    EditorKeyPolicy p;
    p.keepsTab = m_grid.EditorWantsTab();
    return p;
}

void EditSession::begin(QWidget* widget)
{
    m_state.EditMode = true;
    if (widget)
        m_state.EditCtrl = widget;
}

void EditSession::end() { m_state.EditMode = false; }

bool EditSession::commit(const QString& value) { return m_grid.ValidateCell(value); }

void EditSession::cancel()
{
    if (IGridCellEditor* u = unit(); u && !u->usesTextEditor())
        u->cancel(*this);
    else
        m_grid.RestoreCellCache();
}

void EditSession::storeUnvalidated(const QString& value)
{
    m_state.FValidating = true;
    m_grid.SetCurrentCell(value);
    m_state.FValidating = false;
}

}  // namespace zfw
