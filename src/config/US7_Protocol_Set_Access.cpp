/*
 * Edits the S7 read and write rules in a two-tab rule editor frame, set up with the names and the
 * S7 file format. After each transfer of the grids into the tables, it rebuilds the connection
 * table that Check_IP_Port searches and fills.
 */
#include "config/US7_Protocol_Set_Access.h"

#include "common/UComon.h"

#include <QTabWidget>

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFS7_Protocol_Set_Access";
    n.pageControl = "PageControl1";
    // Tab and grid lists are both in read-then-write order; built relies on this when it picks
    // indexes 0 and 1.
    n.tabs = {"TS_S7_Read", "TS_S7_Write"};
    n.grids = {"ACG_S7_Read", "ACG_S7_Write"};
    n.clientWidth = 1350;
    n.clientHeight = 640;
    return n;
}

}  // namespace

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(const RuleEditorContext& context,
                                                   QWidget* parent)
    : TRuleEditorFrame(context, names(), s7RuleFormat(), parent)
{
}

void TFS7_Protocol_Set_Access::built()
{
    PageControl1 = pageControl();
    TS_S7_Read = PageControl1->widget(0);
    TS_S7_Write = PageControl1->widget(1);
    ACG_S7_Read = grid(0);
    ACG_S7_Write = grid(1);
}

int TFS7_Protocol_Set_Access::Check_IP_Port(quint8 b1, quint8 b2, quint8 b3, quint8 b4, int p)
{
    // The search and the adding are done by the shared helper, which works on this form's own
    // connection table.
    return zfw::Check_IP_Port(array_ip_Port, b1, b2, b3, b4, p);
}

// The grids' texts have just been taken into the tables, before every check among others:
// the connection table follows them as the check sees them.
void TFS7_Protocol_Set_Access::tablesTaken()
{
    // The table is rebuilt only when a model exists; otherwise it keeps its previous contents.
    if (RuleEditorModel* m = model())
        zfw::Controllo_dati(m->file(), array_ip_Port);
}

QString TFS7_Protocol_Set_Access::filePath() const { return context().state->File_S7_Protocol; }

RuleFileFormat TFS7_Protocol_Set_Access::prepareOpening()
{
    // Both sizes are reset at every opening and passed into the rule format.
    NByte_IN = kS7DataAreaSize;
    NByte_OUT = kS7DataAreaSize;
    return s7RuleFormat(NByte_IN, NByte_OUT);
}

}  // namespace zfw
