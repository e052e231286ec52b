#include "editors/iot/UTLS_Server_Known_Cert.h"

#include "common/UComon.h"
#include "grid/ExtGrid.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFTLS_Server_Known_Cert";
    n.grids = {"ESG"};
    n.stringGrids = {true};
    n.clientWidth = 800;
    n.clientHeight = 337;
    return n;
}

constexpr int kHeaderHeight = 22;
// A certificate is many lines long: rows are high enough to show the start of several.
constexpr int kCertRowHeight = 60;

}  // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), tlsKnownCertFormat(), parent)
{
}

void TFTLS_Server_Known_Cert::built() { ESG = gridOf(0); }

// The grid's rows are set up afresh at each opening, their heights with them.
void TFTLS_Server_Known_Cert::opened()
{
    ESG->SetRowHeights(0, kHeaderHeight);
    for (int r = 1; r <= kTLSCertRows; ++r)
        ESG->SetRowHeights(r, kCertRowHeight);
}

void TFTLS_Server_Known_Cert::Init_Table()
{
    ensureBuilt();
    const RuleTableFormat& t = layout().tables[0];
    ESG->BeginUpdate();
    ESG->SetColCount(t.columnCount());
    ESG->SetRowCount(t.rowCount);
    ESG->SetRowHeights(0, kHeaderHeight);
    for (int c = 0; c < t.columnCount(); ++c) {
        ESG->SetCellEx(c, 0, text(t.columns[c].headerText));
        // As the opening does: never narrower than the caption as this system paints it.
        ESG->SetColWidths(c, qMax(t.columns[c].width, captionWidth(*ESG, c)));
    }
    for (int r = 1; r < t.rowCount; ++r) {
        ESG->SetRowHeights(r, kCertRowHeight);
        ESG->SetCellEx(0, r, QString::number(r));
        for (int c = 1; c < t.columnCount(); ++c) {
            if (t.columns[c].colour)
                ESG->SetColors(c, r, TColor(*t.columns[c].colour));
            if (t.columns[c].centred)
                ESG->SetAlignments(c, r, taCenter);
        }
        if (!ESG->SetCheckBoxState(1, r, false))
            ESG->AddCheckBox(1, r, false, false);
    }
    ESG->EndUpdate();
}

QString TFTLS_Server_Known_Cert::filePath() const { return context().state->File_TLS_Known_Cert; }

}  // namespace zfw
