/*
 * The "DMX default values" rule editor window, a single grid with no row tools. At each opening it
 * reads the channel count from the general parameters file and sizes the rule format to that
 * count.
 */
#include "editors/fieldbus/UDMXDefVal.h"

#include "common/UComon.h"
#include "platform/Dialogs.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFDMXDefVal";
    n.grids = {"ACG_DMX_Def_Val"};
    n.clientWidth = 475;
    n.clientHeight = 337;
    // OK and Cancel only: a channel is never inserted, deleted or copied.
    n.rowTools = {false, false, false, false};
    return n;
}

}  // namespace

TFDMXDefVal::TFDMXDefVal(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), dmxRuleFormat(), parent)
{
}

void TFDMXDefVal::built() { ACG_DMX_Def_Val = grid(0); }

QString TFDMXDefVal::filePath() const { return context().state->File_DMX_Default_Values; }

// A parameter file error or an out-of-range count is only reported. The opening still goes on with
// count.channels, whatever value readDMXChannelCount left in it.
RuleFileFormat TFDMXDefVal::prepareOpening()
{
    const ProgramState& s = *context().state;
    const DMXChannelCount count = readDMXChannelCount(s.File_ParGen);
    if (!count.parGenError.isEmpty())
        dialogs().showError(count.parGenError, this);
    // The out-of-range count read from the file is appended to the language text, for example "…"
    // followed by "600".
    if (count.outOfRange)
        dialogs().showWarning(s.lang(kDMXTextChannelsOutOfRange)
                                  + QString::number(*count.outOfRange),
                              this);
    return dmxRuleFormat(count.channels);
}

}  // namespace zfw
