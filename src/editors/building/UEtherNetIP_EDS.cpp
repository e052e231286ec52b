/*
 * Lists the I/O connections found in the EDS file named by EDS_FileName in a read-only grid, and
 * keeps the device identity read from the same file. Each showing clears List_Conn, Path and the
 * identity fields, reads the file with readEdsLines and decodeEdsConnections, and then
 * ShowDatainGrid writes one row per connection. When no connection is found, a 10 ms timer holds
 * back the error message and the Cancel close until the window is on screen. chosenConnection maps
 * the grid's current row back to List_Conn, with grid row 1 being the first entry.
 */
#include "editors/building/UEtherNetIP_EDS.h"

#include "common/UComon.h"
#include "editors/building/BuildingFormParts.h"
#include "editors/building/core/UEDSText.h"
#include "grid/ExtGrid.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace zfw {

namespace {

// The column widths add up to 1230, more than the grid's 1150 - 16 = 1134, so the grid scrolls
// sideways.
constexpr int kClientWidth = 1150;
constexpr int kClientHeight = 337;
constexpr int kColumns = 9;
constexpr int kTextNoConnection = 4215;

}  // namespace

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(const RuleEditorContext& context, QWidget* parent)
    : TModalForm(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TFEtherNEtIP_EDS"));
    FormCreate();
}

// Texts come from the program's language table by number.
QString TFEtherNEtIP_EDS::text(int n) const { return m_ctx.state->lang(n); }

void TFEtherNEtIP_EDS::FormCreate()
{
    const TitlePanel title = makeCodedTitlePanel(this, kClientWidth, m_ctx.buildCode);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;

    ACG = new TExtStringGrid(this);
    ACG->setObjectName(QStringLiteral("ACG"));
    // The grid's height leaves a 48-pixel band at the bottom for the buttons placed at
    // kClientHeight - 40.
    ACG->setGeometry(8, kTitlePanelHeight + 8, kClientWidth - 16,
                     kClientHeight - kTitlePanelHeight - 8 - 48);
    ACG->BeginUpdate();
    ACG->SetColCount(kColumns);
    ACG->SetRowCount(2);
    ACG->SetFixedCols(0);
    ACG->SetFixedRows(1);
    // Whole-row selection with editing turned off: the grid is only for picking a connection.
    ACG->SetOptions((ACG->Options() | goRowSelect | goColSizing) & ~goEditing);
    const int widths[kColumns] = {90, 200, 240, 110, 120, 110, 120, 120, 120};
    for (int c = 0; c < kColumns; ++c)
        ACG->SetColWidths(c, widths[c]);
    ACG->SetRowHeights(0, 34);
    ACG->EndUpdate();

    // OK and Cancel lead the button band from the left, as in the other windows: at the right
    // edge they fell outside a window narrowed to a screen below 1150 pixels, and no connection
    // could be chosen.
    Btn_OK = makeFormButton(this, "Btn_OK", 8, kClientHeight - 40, 100, 32);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", 116, kClientHeight - 40, 100, 32);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    // OK closes without checking for a chosen row; the caller reads chosenConnection, which
    // returns null when there is none.
    Btn_OK->setModalResult(mrOk);
    Btn_Cancel->setModalResult(mrCancel);

    TClose = new QTimer(this);
    TClose->setObjectName(QStringLiteral("TClose"));
    // The short interval is enough to run the handler after the showing has finished, not to wait
    // any real time.
    TClose->setInterval(10);
    connect(TClose, &QTimer::timeout, this, &TFEtherNEtIP_EDS::TCloseTimer);

    setFixedClientSize(kClientWidth, kClientHeight);
    Set_Lang();
}

void TFEtherNEtIP_EDS::Set_Lang()
{
    setWindowTitle(text(4200));
    L_SW_Desc->setText(text(4201));
    L_SW_Desc->adjustSize();
    Btn_OK->setText(text(4202));
    Btn_Cancel->setText(text(4203));
    Btn_OK->setToolTip(text(4204));
    Btn_Cancel->setToolTip(text(4205));
    // Captions use consecutive text numbers, 4206 through 4214 for the nine columns.
    for (int c = 0; c < kColumns; ++c)
        ACG->SetCells(c, 0, text(4206 + c));
}

void TFEtherNEtIP_EDS::FormShow()
{
    // A close still pending from an earlier showing without connections would report that
    // showing's fault over this one and close it.
    TClose->stop();
    // Everything is reset before reading, so a missing or unreadable file leaves no connections
    // and no identity from an earlier file.
    List_Conn.clear();
    Path.fill(0);
    VendCode = ProdType = ProdCode = 0;
    MajRev = MinRev = 0;
    if (QFileInfo::exists(EDS_FileName)) {
        QString error;
        // When the read yields nothing, the list stays empty and the no-connection message
        // follows.
        if (const auto lines = readEdsLines(EDS_FileName, &error)) {
            // Path is passed as an out-parameter and holds the path of the last decoded entry.
            const EdsConnections found = decodeEdsConnections(*lines, &Path);
            List_Conn = found.List_Conn;
            VendCode = found.identity.VendCode;
            ProdType = found.identity.ProdType;
            ProdCode = found.identity.ProdCode;
            MajRev = found.identity.MajRev;
            MinRev = found.identity.MinRev;
        }
    }
    ShowDatainGrid();
}

void TFEtherNEtIP_EDS::ShowDatainGrid()
{
    ACG->BeginUpdate();
    // The grid is first cut back to one blank data row, so no rows from an earlier file stay
    // behind.
    ACG->SetRowCount(2);
    for (int c = 0; c < kColumns; ++c)
        ACG->SetCells(c, 1, QString());
    if (List_Conn.isEmpty()) {
        ACG->EndUpdate();
        // The message waits for the window to be on screen.
        TClose->start();
        return;
    }
    // One row per connection below the header: 3 connections give 4 rows.
    ACG->SetRowCount(int(List_Conn.size()) + 1);
    for (int k = 0; k < List_Conn.size(); ++k) {
        const TConnData& c = List_Conn[k];
        const int r = k + 1;
        ACG->SetCells(0, r, QStringLiteral("Connection%1").arg(k + 1));
        ACG->SetCells(1, r, c.ConnName);
        ACG->SetCells(2, r, c.HelpStr);
        ACG->SetCells(3, r, QString::number(c.InstanceOT));
        ACG->SetCells(4, r, QString::number(c.ConnPointOT));
        ACG->SetCells(5, r, QString::number(c.InstanceTO));
        ACG->SetCells(6, r, QString::number(c.ConnPointTO));
        ACG->SetCells(7, r, dimHeaderOTText(c.DimHeaderOT));
        ACG->SetCells(8, r, dimHeaderTOText(c.DimHeaderTO));
    }
    ACG->EndUpdate();
    // Row 1 is made current, so pressing OK at once chooses the first connection.
    ACG->MoveCurrentCell(0, 1, true, true);
    ACG->SetLeftCol(0);
}

void TFEtherNEtIP_EDS::TCloseTimer()
{
    // Stopping first turns the repeating timer into a single shot.
    TClose->stop();
    // Closed before the timer fired: there is no showing left to report to.
    if (!isVisible())
        return;
    m_ctx.dialogs->showError(text(kTextNoConnection), this);
    // Closing with mrCancel means the caller does not import anything.
    done(mrCancel);
}

QString TFEtherNEtIP_EDS::DecodeConnStr(const QString& ConnStr)
{
    if (auto c = zfw::DecodeConnStr(ConnStr, &Path)) {
        // ConnIndex counts from 1: with three connections already listed, the new one gets 4.
        c->ConnIndex = int(List_Conn.size()) + 1;
        List_Conn.append(*c);
    }
    return {};
}

EdsDeviceIdentity TFEtherNEtIP_EDS::identity() const
{
    return {VendCode, ProdType, ProdCode, MajRev, MinRev};
}

const TConnData* TFEtherNEtIP_EDS::chosenConnection() const
{
    // Row 0 is the header, so grid row r stands for List_Conn[r - 1].
    const int r = ACG->Row();
    if (r < 1 || r > List_Conn.size())
        return nullptr;
    return &List_Conn[r - 1];
}

}  // namespace zfw
