/*
 * Sets up the two J1939 frame windows on the shared rule-editor frame. Each takes its grid pointer
 * once built and its file path from the project state. Before each opening it resets its data-area
 * size, and the rule format is then built from that size.
 */
#include "editors/fieldbus/UJ1939Frames.h"

#include "common/UComon.h"

namespace zfw {

// Only the form name and client width vary between callers, e.g. 876 for received frames and 800
// for transmitted frames.
RuleEditorNames frameWindowNames(const char* form, int clientWidth)
{
    RuleEditorNames n;
    n.form = form;
    n.grids = {"sga"};
    n.clientWidth = clientWidth;
    n.clientHeight = 337;
    return n;
}

TFReceiveJ1939::TFReceiveJ1939(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, frameWindowNames("TFReceiveJ1939", 876), j1939ReceiveFormat(),
                       parent)
{
}

void TFReceiveJ1939::built() { sga = grid(0); }

QString TFReceiveJ1939::filePath() const { return context().state->File_J1939_Rec_Frames; }

RuleFileFormat TFReceiveJ1939::prepareOpening()
{
    // The size is reset first because the format is built from it; the transmit window does the
    // same for its output area.
    NUM_BYTE_IN = kJ1939InputArea;
    return j1939ReceiveFormat(NUM_BYTE_IN);
}

TFTransmitJ1939::TFTransmitJ1939(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, frameWindowNames("TFTransmitJ1939", 800), j1939TransmitFormat(),
                       parent)
{
}

void TFTransmitJ1939::built() { sga = grid(0); }

QString TFTransmitJ1939::filePath() const { return context().state->File_J1939_Send_Frames; }

RuleFileFormat TFTransmitJ1939::prepareOpening()
{
    NUM_BYTE_OUT = kJ1939OutputArea;
    return j1939TransmitFormat(NUM_BYTE_OUT);
}

}  // namespace zfw
