/*
 * Sets up the CANopen PDO window, which has a receive tab and a transmit tab, each with its own
 * grid. Its table formats come from pdoRuleFormat, and its file path comes from the shared state.
 * The base frame builds the widgets from names(), and built() then takes pointers to the page
 * control, tabs and grids. prepareOpening() resets both data-area sizes before each opening, and
 * opened() hands both grids to setUpCANopenGrids.
 */
#include "editors/fieldbus/UPDO_Access.h"

#include "common/UComon.h"
#include "editors/fieldbus/UCANopenGrids.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/UGridRows.h"

#include <QTabWidget>

namespace zfw {

namespace {

// Object names and client size of the built window. The tab and grid lists are in the same order
// as the format's tables: receive first, then transmit.
RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFSet_PDO_Access";
    n.pageControl = "PageControl1";
    n.tabs = {"TS_Receive_PDO", "TS_Transmit_PDO"};
    n.grids = {"sga", "sgb"};
    n.clientWidth = 798;
    n.clientHeight = 337;
    n.headerHintsFollowActiveTab = true;
    return n;
}

}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), pdoRuleFormat(), parent)
{
}

void TFSet_PDO_Access::built()
{
    // Page index 0 is the receive tab and index 1 the transmit tab, matching the order in names().
    PageControl1 = pageControl();
    TS_Receive_PDO = PageControl1->widget(0);
    TS_Transmit_PDO = PageControl1->widget(1);
    sga = grid(0);
    sgb = grid(1);
}

QString TFSet_PDO_Access::filePath() const { return context().state->File_PDO_CANopen; }

RuleFileFormat TFSet_PDO_Access::prepareOpening()
{
    // Both sizes are reset at each opening. Because the checks read the members when they run, a
    // size changed later applies to the next check.
    PROFINET_NByte_IN = kCANopenDataAreaSize;
    PROFINET_NByte_OUT = kCANopenDataAreaSize;
    // The sizes were taken once here, so a size set after the opening never bounded the
    // addresses; they are read when the check runs.
    return pdoRuleFormat([this] { return PROFINET_NByte_IN; },
                         [this] { return PROFINET_NByte_OUT; });
}

// Runs after the opening, with both grids already fetched by built().
void TFSet_PDO_Access::opened() { setUpCANopenGrids(sga, sgb); }

void TFSet_PDO_Access::Delete_Row(int Num_Row, TRuleGrid* SGA)
{
    // Delete_Row_Grid takes a reference, so a null grid is skipped here.
    if (SGA)
        Delete_Row_Grid(Num_Row, *SGA);
}

}  // namespace zfw
