// Node rows folded by the user: the glyph's press and double click, the fixed row's glyph that
// folds all, and the Right and Left keys. Every fold goes through one path that asks the
// application first and tells it after.

#include "grid/ExtGrid.h"
#include "grid/ExtGridNodeCursor_p.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/MirroredCanvas.h"

namespace zfw {

bool TExtStringGrid::userToggleNode(int ARow)
{
    if (ARow < FixedRows() || ARow >= RowCount() || !IsNode(ARow))
        return false;
    const int real = store().RealRowIndex(ARow);
    const bool contracted = GetNodeState(ARow);
    bool allow = true;
    if (contracted && OnBeforeExpandNode)
        OnBeforeExpandNode(this, ARow, real, allow);
    else if (!contracted && OnBeforeContractNode)
        OnBeforeContractNode(this, ARow, real, allow);
    if (!allow)
        return false;
    {
        // One step: the node's flag and its rows change together, for the footer and undo.
        GridOpsStep step(ops());
        if (contracted)
            ExpandNode(real);
        else
            ContractNode(real);
    }
    if (contracted && OnExpandNode)
        OnExpandNode(this, ARow, real);
    else if (!contracted && OnContractNode)
        OnContractNode(this, ARow, real);
    return true;
}

bool TExtStringGrid::nodeGlyphPress(int ACol, int ARow, int X, int Y, TShiftState Shift)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return false;
    if (RealColIndex(ACol) != 0 || !IsNode(ARow))
        return false;
    // A right-to-left cell shows its glyph mirrored, at its right.
    const TRect cell = CellRect(ACol, ARow);
    if (!IsInNodeGlyphOfCell(*this, ARow, (isRightToLeft() ? MirroredXIn(cell, X) : X) - cell.Left))
        return false;
    if (ARow < FixedRows()) {
        // A header's glyph folds or unfolds every node and shows which it did; the press
        // goes on as a press on the fixed cell.
        if (!MouseActions.NodeAllExpandContract)
            return false;
        const bool contracted = GetNodeState(ARow);
        ops().changeProperties(0, ARow, [](TCellProperties& p) {
            if (p.FGraphicObject)
                p.FGraphicObject->CellBoolean = !p.FGraphicObject->CellBoolean;
        });
        if (contracted)
            ExpandAll();
        else
            ContractAll();
        return false;
    }
    if (OnMouseDown)
        OnMouseDown(this, mbLeft, Shift, X, Y);
    if (OnClickCell)
        OnClickCell(this, ARow, ACol);
    // The node is followed by its real row: with ExpandOne the nodes folded above it moved it
    // up, and the row it stood at before (another row by then) became current.
    const int real = store().RealRowIndex(ARow);
    userToggleNode(ARow);
    const int nodeRow = store().IsHiddenRow(real) ? -1 : store().DisplRowIndex(real);
    if (MouseActions.MoveRowOnNodeClick && nodeRow >= 0 && nodeRow < RowCount())
        SetRow(nodeRow);
    return true;
}

bool TExtStringGrid::nodeGlyphDoubleClick(int X, int Y)
{
    const TGridCoord cell = MouseToCell(X, Y);
    if (cell.X < 0 || cell.Y < FixedRows())
        return false;
    // The first press folded the node; a double click is two clicks on the glyph, so the
    // second folds it back (it used to open the cell's editor or do nothing).
    return nodeGlyphPress(cell.X, cell.Y, X, Y, TShiftState());
}

void TExtStringGrid::nodeKey(int Key)
{
    const int row = Row();
    if (row < FixedRows() || row >= RowCount() || !IsNode(row))
        return;
    if (!store().IsMergedCell(RealColIndex(Col()), row))
        return;
    const bool contracted = GetNodeState(row);
    if ((Key == VK_RIGHT && contracted) || (Key == VK_LEFT && !contracted))
        userToggleNode(row);
}

}  // namespace zfw
