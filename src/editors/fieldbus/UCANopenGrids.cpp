/*
 * Applies the shared row height and cell hints to both grids of each CANopen rule window.
 */
#include "editors/fieldbus/UCANopenGrids.h"

#include "grid/ColumnGrid.h"

namespace zfw {

namespace {

constexpr int kCANopenRowHeight = 21;

}  // namespace

void setUpCANopenGrids(TRuleGrid* sga, TRuleGrid* sgb)
{
    for (TRuleGrid* g : {sga, sgb}) {
        g->SetDefaultRowHeight(kCANopenRowHeight);
        g->HintShowCells = true;
    }
}

}  // namespace zfw
