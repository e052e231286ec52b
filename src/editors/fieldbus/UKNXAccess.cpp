/*
 * Binds the KNX Access window to the shared rule-editor frame with one grid and the KNX_SetAccess
 * file. prepareOpening resets Max_Num_Byte before building the format, so the limit the format
 * checks comes from that field.
 */
#include "editors/fieldbus/UKNXAccess.h"

#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/UGridRows.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFKNXAccess";
    n.grids = {"ACG_KNX_in_Write"};
    n.clientWidth = 1250;
    n.clientHeight = 337;
    return n;
}

}  // namespace

TFKNXAccess::TFKNXAccess(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), knxRuleFormat(Get_Decimal_Separator()), parent)
{
}

void TFKNXAccess::Delete_Row(int Num_Row, TRuleGrid* SGA)
{
    // A null grid is ignored instead of being passed on to the row deletion.
    if (SGA)
        Delete_Row_Grid(Num_Row, *SGA);
}

void TFKNXAccess::built() { ACG_KNX_in_Write = grid(0); }

QString TFKNXAccess::filePath() const { return context().state->File_KNX_SetAccess; }

// The user's decimal separator is taken at each opening, for the factors checked at OK.
RuleFileFormat TFKNXAccess::prepareOpening()
{
    Max_Num_Byte = kKnxDataArray;
    return knxRuleFormat(Get_Decimal_Separator(), Max_Num_Byte);
}

}  // namespace zfw
