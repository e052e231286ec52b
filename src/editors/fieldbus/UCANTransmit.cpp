#include "editors/fieldbus/UCANTransmit.h"

#include "common/UComon.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFTransmitCAN";
    n.grids = {"ACG_CAN_Transmit"};
    n.clientWidth = 1100;
    n.clientHeight = 337;
    // A click on the row number does not select the row here.
    n.gridEvents = {{.enterJump = true, .rowSelect = false}};
    n.focusGrid = 0;
    return n;
}

}  // namespace

TFTransmitCAN::TFTransmitCAN(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), canTransmitRuleFormat(), parent)
{
}

void TFTransmitCAN::built() { ACG_CAN_Transmit = grid(0); }

QString TFTransmitCAN::filePath() const { return context().state->File_CAN_Send_Frames; }

RuleFileFormat TFTransmitCAN::prepareOpening()
{
    Hard_Type = 1;
    MAX_Byte = kCANTransmitAreaSize;
    CANTransmitSettings settings;
    settings.maxByte = MAX_Byte;
    settings.canType = CAN_Type;
    settings.sendType = Send_Type;
    settings.sendTime = Send_Time;
    // Read when the check runs: a caller may change them after the opening.
    settings.checkMode = [this] { return CANTransmitCheckMode{Hard_Type, CAN_Type}; };
    return canTransmitRuleFormat(settings);
}

// The hint list is filled at every opening as well as with the language.
void TFTransmitCAN::opened() { fillHintList(0); }

}  // namespace zfw
