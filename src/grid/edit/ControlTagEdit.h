#pragma once
// The running edit of one CONTROL tag of a mini-HTML cell, as the grid keeps it between the
// press that opens the editor and the exit that writes the value back; and a BUTTON control
// held down by the mouse. Both point into a cell, and both follow that cell when code changes
// the grid's rows or columns meanwhile.

#include <QPoint>
#include <QString>

#include <cstdint>

namespace zfw {

class CellStore;
class GridOps;
class IGridControlEditor;
struct GridChange;

struct ControlCell {
    // Real column (x) and display row (y) of the cell.
    QPoint FCtrlXY{-1, -1};
    // The same cell's display column and real row. A change is named in display columns
    // (insert, delete, move) or in real rows (hide, show); each is followed in its own terms.
    int displayCol = -1;
    int realRow = -1;

    // Points at display cell (DCol, ARow).
    void setCell(int DCol, int ARow, const CellStore& store);
};

// What a change of the grid did to the cell a ControlCell points at.
enum class ControlCellFate : std::uint8_t {
    Kept,       // still shown; FCtrlXY and the rest now name it where it stands
    ColHidden,  // its column was hidden: FCtrlXY still names it, displayCol no longer does
    RowHidden,  // its row was hidden: realRow still names it, FCtrlXY.y no longer does
    Lost,       // removed, or moved where the notice does not say
};

// Follows `cell` through one notice of `ops` (heard after the change, while rowsChanged() is
// set). Texts, properties and sizes keep every cell where it is.
ControlCellFate followGridChange(ControlCell& cell, const GridChange& change, const GridOps& ops);

struct ControlTagEdit : ControlCell {
    // The cell's text as the edit last saw it: at the opening, then after each write of that
    // cell alone. A write of several cells at once that leaves another text there (a sort of
    // one column, a paste) has put some other row's data into the cell.
    QString cellText;
    QString FCtrlID;
    // TYPE of the control; kept until the exit has reported it.
    QString FCtrlType;
    bool FCtrlEditing = false;
    // The unit whose editor is open; null when none is.
    IGridControlEditor* editor = nullptr;
};

// A BUTTON control held down by the left button. Apart from the edit: a press on a button
// ends an open edit first, but the edit's cell is no button's cell.
struct ControlButtonPress : ControlCell {
    QString FCtrlID;
    bool FCtrlDown = false;
    // The pointer is over the pressed button (it draws pressed), and where it is (viewport).
    bool over = false;
    QPoint pointer{-1, -1};
};

}  // namespace zfw
