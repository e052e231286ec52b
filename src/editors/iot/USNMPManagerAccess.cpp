/*
 * Opens SNMP_Manager.xml in a one-grid rule editor frame of 1230 by 337 that focuses grid 0.
 */
#include "editors/iot/USNMPManagerAccess.h"

#include "common/UComon.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFSNMPManagerAccess";
    n.grids = {"ACG_SNMP"};
    n.clientWidth = 1230;
    n.clientHeight = 337;
    n.focusGrid = 0;
    return n;
}

}  // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), snmpManagerFormat(), parent)
{
}

// The path is read from the program state on each call.
QString TFSNMPManagerAccess::filePath() const { return context().state->File_SNMP_Manager; }

}  // namespace zfw
