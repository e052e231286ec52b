/*
 * Sets up the CANopen SDO server window, with a read tab and a write tab, each showing a grid
 * built by sdoServerRuleFormat. Its file comes from the shared state's server path. After the
 * frame builds the widgets from names(), built() stores the page control, tabs and grids. Each
 * opening first resets both data-area sizes. opened() then passes the two grids to
 * setUpCANopenGrids.
 */
#include "editors/fieldbus/USDO_Server_Access.h"

#include "common/UComon.h"
#include "editors/fieldbus/UCANopenGrids.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/UGridRows.h"

#include <QTabWidget>

namespace zfw {

namespace {

// Object names and size for the base frame. The tab order SDO_Read, SDO_Write matches the format's
// table order.
RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFSet_SDO_Server_Access";
    n.pageControl = "PageControl1";
    n.tabs = {"TS_SDO_Read", "TS_SDO_Write"};
    n.grids = {"sga", "sgb"};
    n.clientWidth = 749;
    n.clientHeight = 337;
    n.headerHintsFollowActiveTab = true;
    return n;
}

}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), sdoServerRuleFormat(), parent)
{
}

void TFSet_SDO_Server_Access::built()
{
    // Page index 0 is the read tab and index 1 the write tab.
    PageControl1 = pageControl();
    TS_SDO_Read = PageControl1->widget(0);
    TS_SDO_Write = PageControl1->widget(1);
    sga = grid(0);
    sgb = grid(1);
}

QString TFSet_SDO_Server_Access::filePath() const
{
    return context().state->File_SDO_Server_CANopen;
}

RuleFileFormat TFSet_SDO_Server_Access::prepareOpening()
{
    // Both sizes go back to kCANopenDataAreaSize at every opening. The read table's addresses are
    // then bounded by PROFINET_NByte_IN and the write table's by PROFINET_NByte_OUT.
    PROFINET_NByte_IN = kCANopenDataAreaSize;
    PROFINET_NByte_OUT = kCANopenDataAreaSize;
    // Mended: the sizes were taken once here, so a size set after the opening never bounded
    // the addresses; they are read when the check runs.
    return sdoServerRuleFormat([this] { return PROFINET_NByte_IN; },
                               [this] { return PROFINET_NByte_OUT; });
}

// Receives both grids after built() has set them.
void TFSet_SDO_Server_Access::opened() { setUpCANopenGrids(sga, sgb); }

void TFSet_SDO_Server_Access::Delete_Row(int Num_Row, TRuleGrid* SGA)
{
    // A null grid is ignored, because Delete_Row_Grid needs a reference.
    if (SGA)
        Delete_Row_Grid(Num_Row, *SGA);
}

}  // namespace zfw
