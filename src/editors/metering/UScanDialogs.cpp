/*
 * The three small modal dialogs the scan window uses: a key entry for an encrypted wireless meter,
 * one start register, and a grid of start registers per node. Each constructor places its controls
 * at fixed pixel positions and ends with Set_Lang, which needs those controls to exist. OK closes
 * with mrOk only after that dialog's check passes; a failed check shows an error through the given
 * dialogs service and leaves the dialog open. The per-node dialog is filled with setNodes before
 * showing and read back with nodeIds and startRegisters, which see only the data rows that
 * setNodes counted.
 */
#include "editors/metering/UScanDialogs.h"

#include "common/LanguageTextsMBus.h"
#include "common/UComon.h"
#include "editors/metering/core/MBusDialogChecks.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace zfw {

namespace {

constexpr TColor kStartColour = 0xFFE0C0;  // light blue: the column the user types in

QString lang(ScanDialogText text) { return programState().lang(text); }

// A null service falls back to the program-wide one, so every dialog may be built without one.
IUserDialogs& dialogsOf(IUserDialogs* given) { return given ? *given : *services().dialogs; }

// A label text with "&&" shown as one ampersand, as the texts are written.
QString plainText(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("&")); }

}  // namespace

TFInsertKeyWireless::TFInsertKeyWireless(QWidget* parent, IUserDialogs* dialogs)
    : TModalForm(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TFInsertKeyWireless"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(0, 0, 481, 47);
    L_InsKey = new QLabel(this);
    L_InsKey->setObjectName(QStringLiteral("L_InsKey"));
    L_InsKey->setGeometry(8, 13, 100, 21);
    E_Key = new QLineEdit(this);
    E_Key->setObjectName(QStringLiteral("E_Key"));
    E_Key->setGeometry(110, 13, 250, 21);
    // The field takes at most 32 characters; whether the length is right is left to
    // checkWirelessKey on OK.
    E_Key->setMaxLength(32);
    Btn_OK = makeFormButton(this, "Btn_OK", 366, 10, 52, 27);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", 422, 10, 52, 27);
    // Letters turn to upper case as they are typed; the cursor stays where it was.
    connect(E_Key, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for the user's edits, so the setText below does not run this
        // handler again. Upper-casing keeps the length, so the saved cursor position still fits
        // the new text.
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = E_Key->cursorPosition();
        E_Key->setText(upper);
        E_Key->setCursorPosition(cursor);
    });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    setFixedClientSize(481, 47);
    Set_Lang();
}

void TFInsertKeyWireless::Set_Lang()
{
    L_InsKey->setText(lang(ScanDialogText::KeyLabel));
    Btn_OK->setText(lang(ScanDialogText::KeyOk));
    Btn_Cancel->setText(lang(ScanDialogText::KeyCancel));
}

// Only digits and upper-case A to F pass, so "0A1f" fails on its last character; an empty key
// passes, since the loop never runs.
bool TFInsertKeyWireless::Check_Data(const QString& key)
{
    for (const QChar c : key)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

void TFInsertKeyWireless::Btn_OKClick()
{
    // The length first, then the characters.
    if (const std::optional<ScanDialogText> refusal = checkWirelessKey(E_Key->text())) {
        // checkWirelessKey gives the refusal text, or no value when the key is accepted.
        dialogsOf(m_dialogs).showError(lang(*refusal), this);
        return;
    }
    done(mrOk);
}

TFScanModbusStart::TFScanModbusStart(QWidget* parent, IUserDialogs* dialogs)
    : TCentredModalForm(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TFScanModbusStart"));
    // The title panel spans the whole client width of 331 used below.
    const TitlePanel title = makeTitlePanel(this, 331);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    L_StartModAdd = new QLabel(this);
    L_StartModAdd->setObjectName(QStringLiteral("L_StartModAdd"));
    L_StartModAdd->setGeometry(8, kTitlePanelHeight + 6, 315, 21);
    E_StartModAdd = new QLineEdit(this);
    E_StartModAdd->setObjectName(QStringLiteral("E_StartModAdd"));
    E_StartModAdd->setGeometry(8, kTitlePanelHeight + 30, 100, 21);
    // The field starts at 1 on every new dialog.
    E_StartModAdd->setText(QStringLiteral("1"));
    // Buttons are placed from the right and bottom edges of the 331 by 162 client: OK at x = 123,
    // Cancel at x = 227, both at y = 118.
    Btn_OK = makeFormButton(this, "Btn_OK", 331 - 208, 162 - 44, 96, 36);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", 331 - 104, 162 - 44, 96, 36);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    setFixedClientSize(331, 162);
    Set_Lang();
}

void TFScanModbusStart::Set_Lang()
{
    setWindowTitle(lang(ScanDialogText::StartRegisterTitle));
    L_SW_Code->setText(plainText(lang(ScanDialogText::StartRegisterCode)));
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(plainText(lang(ScanDialogText::StartRegisterDescription)));
    L_SW_Desc->adjustSize();
    L_StartModAdd->setText(lang(ScanDialogText::StartRegisterLabel));
    Btn_OK->setText(lang(ScanDialogText::StartRegisterOk));
    Btn_Cancel->setText(lang(ScanDialogText::StartRegisterCancel));
}

void TFScanModbusStart::Btn_OKClick()
{
    // No value means the text was refused; StartModAdd keeps its old value in that case and
    // changes only on success.
    const std::optional<int> start = startModbusRegister(E_StartModAdd->text());
    if (!start) {
        dialogsOf(m_dialogs).showError(lang(ScanDialogText::StartRegisterRange), this);
        return;
    }
    StartModAdd = *start;
    done(mrOk);
}

TFModbusStartAdd_SD::TFModbusStartAdd_SD(QWidget* parent, IUserDialogs* dialogs)
    : TCentredModalForm(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TFModbusStartAdd_SD"));
    const TitlePanel title = makeTitlePanel(this, 511);
    L_SW_Code = title.code;
    L_SW_Desc = title.description;
    // The code label is set here from the program state, and Set_Lang never changes it, unlike the
    // start-register dialog, whose Set_Lang sets it from the language texts.
    L_SW_Code->setText(programState().SW_Code);
    L_SW_Code->adjustSize();
    CB_En_NodeState = new QCheckBox(this);
    CB_En_NodeState->setObjectName(QStringLiteral("CB_En_NodeState"));
    CB_En_NodeState->setGeometry(8, kTitlePanelHeight + 8, 240, 21);
    CB_En_IndNum = new QCheckBox(this);
    CB_En_IndNum->setObjectName(QStringLiteral("CB_En_IndNum"));
    CB_En_IndNum->setGeometry(256, kTitlePanelHeight + 8, 248, 21);
    sga = new TExtColumnGrid(this);
    sga->setObjectName(QStringLiteral("sga"));
    // The grid fills the height left after the title panel, the 36 pixels above the grid and 52
    // for the buttons row.
    sga->setGeometry(8, kTitlePanelHeight + 36, 511 - 16, 336 - kTitlePanelHeight - 36 - 52);
    sga->SetColCount(2);
    // The title row stays fixed; the grid keeps one row under it even with no node.
    sga->SetRowCount(2);
    sga->SetFixedRows(1);
    sga->SetFixedCols(0);
    sga->SetLeftCol(0);
    sga->SetDefaultRowHeight(21);
    sga->SetOptions(sga->Options() | goEditing);
    for (int c = 0; c < 2; ++c) {
        TGridColumnItem* item = sga->Columns().GetItem(c);
        item->SetWidth(200);
        if (c == 1)
            item->SetColor(kStartColour);
    }
    Btn_OK = makeFormButton(this, "Btn_OK", 511 - 280, 336 - 44, 130, 36);
    Btn_Cancel = makeFormButton(this, "Btn_Cancel", 511 - 140, 336 - 44, 130, 36);
    setFormButtonGlyph(Btn_OK, "LBOK");
    setFormButtonGlyph(Btn_Cancel, "LBCANCEL");
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    setFixedClientSize(511, 336);
    Set_Lang();
}

void TFModbusStartAdd_SD::Set_Lang()
{
    setWindowTitle(lang(ScanDialogText::NodeStartTitle));
    L_SW_Desc->setText(lang(ScanDialogText::NodeStartDescription));
    L_SW_Desc->adjustSize();
    CB_En_NodeState->setText(lang(ScanDialogText::NodeStartNodeState));
    CB_En_IndNum->setText(lang(ScanDialogText::NodeStartIdentificationNumber));
    sga->Columns().GetItem(0)->SetHeader(lang(ScanDialogText::NodeStartIdColumn));
    sga->Columns().GetItem(1)->SetHeader(lang(ScanDialogText::NodeStartRegisterColumn));
    Btn_OK->setText(lang(ScanDialogText::NodeStartOk));
    Btn_Cancel->setText(lang(ScanDialogText::NodeStartCancel));
}

void TFModbusStartAdd_SD::setNodes(const QStringList& ids)
{
    // m_dataRows counts only the real ids, while the grid keeps at least one data row. For no ids
    // the grid has 2 rows and m_dataRows is 0; for 3 ids it has 4 rows and m_dataRows is 3.
    m_dataRows = int(ids.size());
    sga->SetRowCount(1 + std::max(1, m_dataRows));
    // Row 1 is blanked first, so that with no ids the one kept row shows nothing.
    sga->SetCells(0, 1, QString());
    sga->SetCells(1, 1, QString());
    for (int i = 0; i < ids.size(); ++i) {
        sga->SetCells(0, i + 1, ids[i]);
        // Each node's start register begins as "1" for the user to change.
        sga->SetCells(1, i + 1, QStringLiteral("1"));
    }
}

std::vector<QString> TFModbusStartAdd_SD::nodeIds() const
{
    std::vector<QString> ids;
    // Reading runs from row 1 to m_dataRows, past the title row 0. The blank row kept for an empty
    // list is never read, so the result is empty then.
    for (int r = 1; r <= m_dataRows; ++r)
        ids.push_back(sga->Cells(0, r));
    return ids;
}

std::vector<QString> TFModbusStartAdd_SD::startRegisters() const
{
    std::vector<QString> starts;
    for (int r = 1; r <= m_dataRows; ++r)
        starts.push_back(sga->Cells(1, r));
    return starts;
}

// dataRow counts from 1, as grid row 0 is the title row; the row is not checked against
// m_dataRows.
void TFModbusStartAdd_SD::setStartRegister(int dataRow, const QString& text)
{
    sga->SetCells(1, dataRow, text);
}

bool TFModbusStartAdd_SD::Check_Data()
{
    // An empty result means every start register passed; otherwise it is the message to show. The
    // lookup turns message numbers into the current language's texts.
    const QString fault = checkStartRegisters(startRegisters(),
                                              [](int n) { return programState().lang(n); });
    if (fault.isEmpty())
        return true;
    dialogsOf(m_dialogs).showError(fault, this);
    return false;
}

void TFModbusStartAdd_SD::Btn_OKClick()
{
    // Without the check passing, the dialog stays open, and Check_Data has already shown the
    // reason.
    if (Check_Data())
        done(mrOk);
}

}  // namespace zfw
