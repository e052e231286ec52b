/*
 * The "CAN receive" rule editor window, built on the shared rule editor frame with a single grid.
 * It supplies the grid's name and size, its file path from the program state, and a rule format
 * sized to the receive area at each opening.
 */
#include "editors/fieldbus/UCANReceive.h"

#include "common/UComon.h"

namespace zfw {

namespace {

// One grid; pressing Enter moves on, and a click on the row number does not select the row.
RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFReceiveCAN";
    n.grids = {"ACG_CAN_Receive"};
    n.clientWidth = 1010;
    n.clientHeight = 337;
    // A click on the row number does not select the row here.
    n.gridEvents = {{.enterJump = true, .rowSelect = false}};
    n.focusGrid = 0;
    return n;
}

}  // namespace

TFReceiveCAN::TFReceiveCAN(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), canReceiveRuleFormat(), parent)
{
}

void TFReceiveCAN::built() { ACG_CAN_Receive = grid(0); }

QString TFReceiveCAN::filePath() const { return context().state->File_CAN_Rec_Frames; }

// MAX_Byte is set back to the area size at every opening, and the format is built from it. Any
// change made to it between openings is therefore dropped.
RuleFileFormat TFReceiveCAN::prepareOpening()
{
    MAX_Byte = kCANReceiveAreaSize;
    return canReceiveRuleFormat(MAX_Byte);
}

}  // namespace zfw
