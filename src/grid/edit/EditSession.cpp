// The edit session's steps: each is one of the grid's edit steps, named for the editors.

#include "grid/edit/EditSession.h"

#include "grid/ExtGrid.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/UnvalidatedUndo.h"
#include "grid/paint/CellGraphic.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    // The row first: the editor then shows the list cell's own text again.
    restoreRow();
    if (IGridCellEditor* u = unit(); u && !u->usesTextEditor())
        u->cancel(*this);
    else
        m_grid.RestoreCellCache();
}

EditRowCell EditSession::rowCell(int ACol, int ARow) const
{
    EditRowCell cell;
    cell.text = m_grid.store().GetGridCell(ACol, ARow);
    if (const TCellProperties* p = m_grid.store().GetGridObject(ACol, ARow)) {
        cell.readOnly = p->ReadOnly;
        cell.brushColor = p->BrushColor;
        cell.fontColor = p->FontColor;
        cell.fontStyle = p->FontStyle;
        if (const CellGraphicState* g = p->FGraphicObject.get();
            g
            && (g->CellType == ctCheckBox || g->CellType == ctTriStateCheckBox
                || g->CellType == ctRadioButton)) {
            cell.boxKind = g->CellType;
            cell.boxChecked = g->CellBoolean;
            cell.boxState = g->CellCheckBoxState;
        }
    }
    return cell;
}

void EditSession::keepRow(int ARow)
{
    const int cols = std::max(0, m_grid.store().AllColCount());
    m_state.FRowCache.clear();
    m_state.FRowCache.reserve(std::size_t(cols));
    for (int c = 0; c < cols; ++c)
        m_state.FRowCache.push_back(rowCell(c, ARow));
    m_state.FRowCacheRow = ARow;
}

void EditSession::forgetRow()
{
    m_state.FRowCache.clear();
    m_state.FRowCacheRow = -1;
}

void EditSession::restoreRow()
{
    // A window's handler fills other cells of the row from the item a list shows (a type's
    // length, its access) while the user only looks through the list. Esc used to put back
    // the list cell alone, and the row was saved with the values of an item nobody took.
    const int r = m_state.FRowCacheRow;
    if (r < 0 || r != m_grid.Row()
        || std::cmp_not_equal(m_state.FRowCache.size(), m_grid.store().AllColCount()))
        return;
    // Taken out first: the writes below may reach the edit steps again.
    const std::vector<EditRowCell> kept = std::exchange(m_state.FRowCache, {});
    m_state.FRowCacheRow = -1;
    for (int c = 0; c < int(kept.size()); ++c) {
        const EditRowCell& was = kept[std::size_t(c)];
        const EditRowCell now = rowCell(c, r);
        if (now == was)
            continue;
        // A merged area keeps its text in its base cell; the other cells' slots show nothing.
        if (now.text != was.text && !m_grid.store().IsMergedNonBaseCell(c, r))
            m_grid.SetCellEx(c, r, was.text);
        if (now.readOnly != was.readOnly)
            m_grid.SetReadOnly(c, r, was.readOnly);
        if (now.brushColor != was.brushColor)
            m_grid.SetColors(c, r, was.brushColor);
        if (now.fontColor != was.fontColor)
            m_grid.SetFontColors(c, r, was.fontColor);
        if (now.fontStyle != was.fontStyle)
            m_grid.SetFontStyles(c, r, was.fontStyle);
        // A box a handler ticked while the list was looked through was saved ticked.
        if (now.boxKind == was.boxKind && now.boxKind != ctNone
            && (now.boxChecked != was.boxChecked || now.boxState != was.boxState))
            ChangeCellGraphic(m_grid, c, r, [&was](CellGraphicState& g) {
                g.CellBoolean = was.boxChecked;
                g.CellCheckBoxState = was.boxState;
            });
    }
}

void EditSession::storeUnvalidated(const QString& value)
{
    m_state.FValidating = true;
    // The validation that follows ends the shared key (see UnvalidatedUndoKey).
    UnvalidatedUndoKey::begin(m_grid.UndoRedo(), m_grid.RealColIndex(m_grid.Col()), m_grid.Row());
    m_grid.SetCurrentCell(value);
    m_state.FValidating = false;
}

}  // namespace zfw
