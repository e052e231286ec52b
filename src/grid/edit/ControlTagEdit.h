#pragma once
// The running edit of one CONTROL tag of a mini-HTML cell, as the grid keeps it between the
// press that opens the editor and the exit that writes the value back.

#include <QPoint>
#include <QString>

namespace zfw {

class IGridControlEditor;

struct ControlTagEdit {
    // Real column (x) and display row (y) of the cell whose control is edited.
    QPoint FCtrlXY{-1, -1};
    QString FCtrlID;
    // TYPE of the control; kept until the exit has reported it.
    QString FCtrlType;
    bool FCtrlEditing = false;
    // The unit whose editor is open; null when none is.
    IGridControlEditor* editor = nullptr;
};

}  // namespace zfw
