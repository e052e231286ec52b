/*
 * Implements the BACnet client rule window, a rule-editor frame with a read and a write grid whose
 * layout, grid events and extra import button come from names(). Each opening reads the BACnet
 * type from the general parameter file and picks the matching rule format; the hints, destination
 * checks and EDE import all work on the tables that format lays out. The import copies the grids
 * into a RuleFile, lets importEdeObjects add rules to its two tables, and writes back only the
 * rows it filled. The widget pointers are looked up in built().
 */
#include "editors/building/UBACnetAccess.h"

#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "controls/LbButton.h"
#include "editors/building/UImportEDEFile.h"
#include "editors/building/core/BACnetEde.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace zfw {

namespace {

// Index of the read table and its grid; the write table is 1.
constexpr int kReadTable = 0;

// Both grids get the same events, with Enter jumping, row selection and double-click auto-size
// switched off. The client width follows the primary screen, or 1280 when there is none.
RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFBACnetAccess";
    n.pageControl = "PageControl1";
    n.tabs = {"TS_BACnet_Read", "TS_BACnet_Write"};
    n.grids = {"ACG1", "ACG2"};
    const QScreen* screen = QGuiApplication::primaryScreen();
    n.clientWidth = TFBACnetAccess::clientWidthFor(screen ? screen->geometry().width() : 1280);
    n.clientHeight = 337;
    RuleGridEvents events;
    events.enterJump = false;
    events.rowSelect = false;
    events.autoSizeOnDoubleClick = false;
    n.gridEvents = {events, events};
    n.rowTools = {true, true, false, false};
    n.extraButtons = {{"Btn_Import_CSV", 1359, 0}};
    return n;
}

// The folder of a chosen file, as the open dialog starts in it next time.
QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

// Example: a 1270-pixel screen gets 1000, and 1280 (also the fallback) gets 1305.
int TFBACnetAccess::clientWidthFor(int screenWidth) { return screenWidth <= 1270 ? 1000 : 1305; }

// The import dialog is made once, with this window, and is reused by every import.
TFBACnetAccess::TFBACnetAccess(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), bacnetClientRuleFormat(), parent)
{
    OD_EDE_File.filter = QStringLiteral("BACnet EDE File (*.csv)|*.csv");
    OD_EDE_File.folder = context.state->Dir_Last_EDE_Import;
    m_import = new TFImportEDEFile(context, this);
}

void TFBACnetAccess::Set_Lang()
{
    TRuleEditorFrame::Set_Lang();
    clearButtonHints();
    if (m_import)
        m_import->Set_Lang();
}

// The window's buttons have no hints in its language block.
void TFBACnetAccess::clearButtonHints()
{
    // The buttons exist only once the frame is built, and a language change can come earlier.
    if (!isBuilt())
        return;
    for (TLbButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow,
                         extraButton("Btn_Import_CSV")})
        b->setToolTip(QString());
}

void TFBACnetAccess::built()
{
    PageControl1 = pageControl();
    TS_BACnet_Read = PageControl1->widget(0);
    TS_BACnet_Write = PageControl1->widget(1);
    ACG1 = grid(0);
    ACG2 = grid(1);
    Btn_Import_CSV = extraButton("Btn_Import_CSV");
    clearButtonHints();
}

QString TFBACnetAccess::filePath() const { return context().state->File_BACnet_Master_Access; }

// A missing type is reported but does not stop the opening, which falls back to BACnet/IP. The
// program's decimal separator also goes into the format.
RuleFileFormat TFBACnetAccess::prepareOpening()
{
    const std::optional<int> type = readBACnetMasterType(context().state->File_ParGen);
    if (!type)
        dialogs().showError(text(kBACnetTextNoMasterType), this);
    App_BACnet_Type = type.value_or(kBACnetTypeIp);
    return bacnetClientRuleFormat(App_BACnet_Type, Get_Decimal_Separator());
}

// Row 0 and an empty layout get no hint. The cells are found by layout column, not by a fixed
// index.
QString TFBACnetAccess::Str_Hint_Read(int ARow, int ACol) const
{
    if (ARow < 1 || layout().tables.isEmpty())
        return {};
    const RuleTableFormat& format = layout().tables[kReadTable];
    if (ACol != format.col(u"NumByte"))
        return {};
    const TExtStringGrid* g = gridOf(kReadTable);
    if (!g)
        return {};
    return zfw::Str_Hint_Read(g->GetCellEx(format.col(u"Object_Type"), ARow),
                              g->GetCellEx(format.col(u"Property"), ARow));
}

QString TFBACnetAccess::Str_Hint_Write(int, int) const { return {}; }

// zfw::Check_Dest_Add returns 0 for a valid list, or else the id of a fault text. Example: a fault
// in read row 5 shows the read-row text, then "5", then the fault text.
bool TFBACnetAccess::Check_Dest_Add(const QString& values, int NumByte, int Row, bool InRead)
{
    const int fault = zfw::Check_Dest_Add(values, NumByte, InRead);
    if (fault == 0)
        return false;
    dialogs().showError(text(InRead ? kBACnetTextReadRow : kBACnetTextWriteRow)
                            + QString::number(Row) + text(fault),
                        this);
    return true;
}

void TFBACnetAccess::cellHint(int table, int ACol, int ARow, QString& hint)
{
    // The window's two hint calls decide every cell, even where a grid was set to show its
    // cells' texts: the write grid shows no hints at all.
    hint = table == kReadTable ? Str_Hint_Read(ARow, ACol) : Str_Hint_Write(ARow, ACol);
}

// The index is ignored: the window has only the one extra button.
void TFBACnetAccess::extraButtonClick(int) { Btn_Import_CSVClick(); }

void TFBACnetAccess::Btn_Import_CSVClick()
{
    ProgramState& s = *context().state;
    m_import->App_BACnet_Type = App_BACnet_Type;
    // The folder is read again from the program state, which the constructor copied only once.
    OD_EDE_File.folder = s.Dir_Last_EDE_Import;
    const std::optional<QString> chosen = dialogs().openFileName(OD_EDE_File, this);
    if (!chosen)
        return;
    // The folder is remembered whatever happens next, so that the next import starts there.
    s.Dir_Last_EDE_Import = folderOf(*chosen);
    OD_EDE_File.folder = s.Dir_Last_EDE_Import;
    // A chosen name that does not exist ends the import quietly, after its folder is stored.
    if (!QFileInfo::exists(*chosen))
        return;
    m_import->EDE_File = *chosen;
    if (dialogs().showModal(*m_import) != mrOk)
        return;

    // The rules as the grids hold them, imported into, then shown again.
    RuleFile file(layout());
    // Row 0 and column 0 are not copied, and the copy is bounded by the table's size, not the
    // grid's.
    for (int t = 0; t < tableCount(); ++t) {
        const TExtStringGrid* g = gridOf(t);
        RuleTable& table = file.tables[std::size_t(t)];
        for (int r = 1; r < table.rowCount(); ++r)
            for (int c = 1; c < table.columnCount(); ++c)
                table.setCell(c, r, g->GetCellEx(c, r));
    }
    const EdeImportResult result = importEdeObjects(file.tables[0], file.tables[1],
                                                    m_import->List_EDE_Var,
                                                    m_import->E_ID_IP_text());
    // On a fault nothing is written back, so the grids keep their rules.
    if (result.faultText) {
        dialogs().showError(text(result.faultText), this);
        return;
    }
    // Only the rows the import filled are written back, between BeginUpdate and EndUpdate.
    // Example: firstReadRow 12 with readRows 3 rewrites read rows 12 to 14.
    const std::pair<int, int> filled[] = {{result.firstReadRow, result.readRows},
                                          {result.firstWriteRow, result.writeRows}};
    for (int t = 0; t < tableCount(); ++t) {
        const auto [first, count] = filled[t];
        if (count == 0)
            continue;
        TExtStringGrid* g = gridOf(t);
        const RuleTable& table = file.tables[std::size_t(t)];
        g->BeginUpdate();
        for (int r = first; r < first + count; ++r)
            for (int c = 1; c < table.columnCount(); ++c)
                g->SetCellEx(c, r, table.cell(c, r));
        g->EndUpdate();
    }
}

}  // namespace zfw
