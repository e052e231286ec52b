/*
 * Sets up the two NMEA 2000 frame windows, one for received frames and one for sent frames. Each
 * window reads its file path from the shared state. Before each opening it resets its data-area
 * size and builds the table format from that size. Its grid pointer is filled in by built().
 */
#include "editors/fieldbus/UNMEAFrames.h"

#include "common/UComon.h"
#include "editors/fieldbus/UJ1939Frames.h"

namespace zfw {

TFReceiveNMEA::TFReceiveNMEA(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, frameWindowNames("TFReceiveNMEA", 810), nmeaReceiveFormat(), parent)
{
}

void TFReceiveNMEA::built() { sga = grid(0); }

QString TFReceiveNMEA::filePath() const { return context().state->File_NMEA_Rec_Frames; }

RuleFileFormat TFReceiveNMEA::prepareOpening()
{
    // The size goes back to kNmeaInputArea at every opening, and the format is then built from it.
    // A size set by other code lasts only until the next opening.
    NUM_BYTE_IN = kNmeaInputArea;
    return nmeaReceiveFormat(NUM_BYTE_IN);
}

TFTransmitNMEA::TFTransmitNMEA(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, frameWindowNames("TFTransmitNMEA", 810), nmeaTransmitFormat(),
                       parent)
{
}

// Grid 0 is the only grid in the window.
void TFTransmitNMEA::built() { sga = grid(0); }

QString TFTransmitNMEA::filePath() const { return context().state->File_NMEA_Send_Frames; }

RuleFileFormat TFTransmitNMEA::prepareOpening()
{
    // The size is reset at each opening, the same way as the received window, but with the
    // output-area constant and the transmit format.
    NUM_BYTE_OUT = kNmeaOutputArea;
    return nmeaTransmitFormat(NUM_BYTE_OUT);
}

}  // namespace zfw
