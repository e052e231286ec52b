/*
 * Rule editor for EtherNet/IP scanner rules, built on TRuleEditorFrame with the setup from
 * names(): one grid, a fixed client size and one extra import button. It creates the EDS chooser
 * and the data segment editor as child windows when it is made. An import picks an .eds file,
 * shows the chooser, copies the grid's texts into the table, lets importEdsTarget write a row and
 * shows that row again. A double click in the data segment column edits a copy of the row's target
 * configuration and, after OK, stores it and rewrites the cell's text. Closing with OK clears the
 * configurations kept on the rows.
 */
#include "editors/building/UEtherNetIP_Master_Access.h"

#include "common/UComon.h"
#include "editors/building/UEtherNetIP_Data_Seg.h"
#include "editors/building/UEtherNetIP_EDS.h"
#include "editors/building/core/UEtherNetIPImport.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFEtherNetIP_Master_Access";
    n.grids = {"ACG"};
    n.clientWidth = 1180;
    n.clientHeight = 337;
    n.extraButtons = {{"Btn_Import_EDS", 4159, 4160}};
    return n;
}

}  // namespace

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(const RuleEditorContext& context,
                                                       QWidget* parent)
    : TRuleEditorFrame(context, names(), etherNetIPRuleFormat(), parent),
      m_chooser(new TFEtherNEtIP_EDS(context, this)),
      m_dataSeg(new TFEtherNetIP_Data_Seg(context, this))
{
}

TFEtherNetIP_Master_Access::~TFEtherNetIP_Master_Access() = default;

void TFEtherNetIP_Master_Access::built()
{
    // grid(0) exists only once the frame is built, which is why ACG is null before that.
    ACG = grid(0);
    Btn_Import_EDS = extraButton("Btn_Import_EDS");
}

QString TFEtherNetIP_Master_Access::filePath() const
{
    return context().state->File_EtherNetIP_Master_Rules;
}

RuleFileFormat TFEtherNetIP_Master_Access::prepareOpening()
{
    // Each opening starts from the maximum byte counts; a caller may lower them before tablesTaken
    // runs.
    Num_Byte_In = kEtherNetIPMaxBytes;
    Num_Byte_Out = kEtherNetIPMaxBytes;
    return etherNetIPRuleFormat(Num_Byte_In, Num_Byte_Out);
}

std::optional<TTargetConfig> TFEtherNetIP_Master_Access::ArrTargetConf(int row) const
{
    const RuleFile* file = ruleFile();
    // Returns nullopt when no file is open or it has no table.
    if (!file || file->tables.empty())
        return std::nullopt;
    return rowTargetConfig(file->tables[0], row);
}

void TFEtherNetIP_Master_Access::takeGrid()
{
    RuleTable& t = model()->file().tables[0];
    TExtStringGrid* g = gridOf(0);
    // Row 0 is the header and column 0 is left alone, so both loops start at 1.
    for (int r = 1; r < t.rowCount(); ++r)
        for (int c = 1; c < t.columnCount(); ++c)
            t.setCell(c, r, g->Cells(c, r));
}

void TFEtherNetIP_Master_Access::showRow(int row)
{
    const RuleTable& t = model()->file().tables[0];
    TExtStringGrid* g = gridOf(0);
    for (int c = 1; c < t.columnCount(); ++c)
        g->SetCells(c, row, t.cell(c, row));
}

void TFEtherNetIP_Master_Access::tablesTaken()
{
    // The totals' limits are public fields that a caller may set after the opening: the check
    // takes them as they stand when it runs.
    model()->file().format.fileChecks = etherNetIPRuleFormat(Num_Byte_In, Num_Byte_Out).fileChecks;
}

void TFEtherNetIP_Master_Access::done(int r)
{
    // model() is checked because OK may come with no file open.
    if (r == mrOk && model()) {
        RuleTable& t = model()->file().tables[0];
        // Every row's configuration is cleared, leaving only the cell texts in the table.
        for (int row = 1; row < t.rowCount(); ++row)
            setRowTargetConfig(t, row, std::nullopt);
    }
    TRuleEditorFrame::done(r);
}

void TFEtherNetIP_Master_Access::extraButtonClick(int index)
{
    // Index 0 is the only extra button named in names().
    if (index == 0)
        Btn_Import_EDSClick();
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick()
{
    if (!model())
        return;
    FileDialogRequest request;
    request.filter = QStringLiteral("EtherNet/IP EDS (*.eds)|*.eds");
    const auto path = dialogs().openFileName(request, this);
    if (!path)
        return;
    m_chooser->EDS_FileName = *path;
    // Any result other than OK ends the import.
    if (dialogs().showModal(*m_chooser) != mrOk)
        return;
    const TConnData* conn = m_chooser->chosenConnection();
    if (!conn)
        return;
    // Texts typed into the grid are first copied into the table, so importEdsTarget works on the
    // current contents and does not lose them.
    takeGrid();
    const EdsImportResult result = importEdsTarget(model()->file().tables[0], *conn,
                                                   m_chooser->identity(), *path);
    // A row of 0 means the import placed nothing.
    if (result.row == 0)
        return;
    showRow(result.row);
    // The row is shown before the error, so the user sees what was written.
    if (!result.error.isEmpty())
        dialogs().showError(result.error, this);
}

bool TFEtherNetIP_Master_Access::cellDoubleClick(int table, int ACol, int ARow)
{
    // Returning false leaves the double click to the frame's default handling.
    if (!model() || table != 0 || ACol != kEtherNetIPDataSegmentColumn)
        return false;
    RuleTable& t = model()->file().tables[0];
    auto config = rowTargetConfig(t, ARow);
    if (!config)
        return false;
    // The editor works on a copy; the row's configuration changes only after OK.
    m_dataSeg->TC = TFEtherNetIP_Data_Seg::CopyTargetConf(*config);
    if (dialogs().showModal(*m_dataSeg) == mrOk) {
        takeEditedValues(*config, m_dataSeg->TC);
        setRowTargetConfig(t, ARow, config);
        // The cell text is rebuilt from the updated configuration, then copied to the grid.
        t.setCell(ACol, ARow, config->GetConfigStrData());
        gridOf(0)->SetCells(ACol, ARow, t.cell(ACol, ARow));
    }
    // Clearing TC keeps no configuration in the editor between double clicks.
    m_dataSeg->TC = TTargetConfig();
    return true;
}

}  // namespace zfw
