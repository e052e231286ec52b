#include "editors/iot/UOPC_UA_Client_Access.h"

#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "editors/iot/UOPC_UA_Add_Server.h"
#include "editors/iot/UOPC_UA_Scan_Server.h"
#include "editors/iot/core/UOpcUaBrowse.h"
#include "editors/iot/core/UOpcUaClientFile.h"
#include "editors/iot/core/UOpcUaClientFormat.h"
#include "editors/iot/core/UOpcUaClientRules.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"
#include "ruleedit/core/URuleRowTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zfw {

namespace {

constexpr int kClientWidth = 1150;
constexpr int kClientHeight = 660;
constexpr int kServerPanelHeight = 220;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 28;
constexpr int kServerColumns = 11;
constexpr int kRowHeight = 20;
constexpr int kAutoPosition = 0;  // the editor's own button

constexpr std::array<int, 10> kServerHeaders = {5412, 5413, 5414, 5415, 5416,
                                                5417, 5418, 5419, 5420, 5421};
constexpr std::array<int, 10> kServerHints = {5422, 5423, 5424, 5425, 5426,
                                              5427, 5428, 5429, 5430, 5431};

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// A kind stored in the server goes into its drop-down as if typed: the item it names, in any
// case, else no item with the text left in the field. Mended: a text naming no kind (a
// hand-edited file) used to show as the list's last kind, which OK then stored though the user
// never chose it; now OK asks for a choice.
void showStoredKind(QComboBox* combo, const QString& stored)
{
    const int item = combo->findText(stored, Qt::MatchFixedString);
    combo->setCurrentIndex(item);
    if (item < 0)
        combo->setEditText(stored);
}

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFOPC_UA_Client_Access";
    n.pageControl = "PC_OPC_UA_Vars";
    n.tabs = {"TS_OPC_UA_Var_Read", "TS_OPC_UA_Var_Write"};
    n.grids = {"ACG_OPC_UA_Var_R", "ACG_OPC_UA_Var_W"};
    n.fixedTabCaptions = {"Variables in Read", "Variables in Write"};
    n.clientWidth = kClientWidth;
    n.clientHeight = kClientHeight;
    n.extraButtons = {{"Btn_AutoPosition", 0, 0, "Auto Pos"}};
    n.ownFile = true;
    // The read page is the first one shown; later openings keep the page last shown.
    n.keepPage = true;
    return n;
}

}  // namespace

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(const RuleEditorContext& context,
                                               IOpcUaBrowser* browser, QWidget* parent)
    : TRuleEditorFrame(context, names(), opcUaClientFormat(), parent), m_browser(browser)
{
    FormCreate();
}

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(const RuleEditorContext& context,
                                               std::unique_ptr<IOpcUaBrowser> browser,
                                               QWidget* parent)
    : TRuleEditorFrame(context, names(), opcUaClientFormat(), parent),
      m_ownedBrowser(std::move(browser)), m_browser(m_ownedBrowser.get())
{
    FormCreate();
}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access()
{
    // Hiding the closing window moves the focus: the focus watch must not reach this window
    // once its own parts are gone (the base classes hide it after this body has run).
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFOPC_UA_Client_Access::FormCreate()
{
    setFont(QFont(QStringLiteral("Verdana"), 8));
    FOPC_UA_Add_Server = new TFOPC_UA_Add_Server(context(), this);
    FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server(context(), m_browser, this);
}

RuleFileFormat TFOPC_UA_Client_Access::prepareOpening()
{
    RuleFileFormat format = opcUaClientFormat();
    // Every server is checked, not only the one the grids show: the tables were taken back
    // into their server before the check runs.
    format.fileChecks = {[this](const RuleFile&) { return opcUaCheckFault(OPC_UA_Server_List); }};
    return format;
}

QString TFOPC_UA_Client_Access::filePath() const { return context().state->File_OPC_UA_Client; }

QWidget* TFOPC_UA_Client_Access::arrangeBody(QWidget* grids)
{
    auto button = [](QWidget* parent, const char* name) {
        auto* b = new TFormButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(kButtonWidth, kButtonHeight);
        applyFormButtonLook(b);
        return b;
    };
    auto titleLabel = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };

    P_OPC_UA_Server_List = new QWidget(this);
    P_OPC_UA_Server_List->setObjectName(QStringLiteral("P_OPC_UA_Server_List"));
    P_OPC_UA_Server_List->setMinimumHeight(kServerPanelHeight / 2);
    L_Server_List_Title = titleLabel(P_OPC_UA_Server_List, "L_Server_List_Title");
    ACG_OPC_UA_Server = new TExtColumnGrid(P_OPC_UA_Server_List);
    ACG_OPC_UA_Server->setObjectName(QStringLiteral("ACG_OPC_UA_Server"));
    Btn_Add_Server = button(P_OPC_UA_Server_List, "Btn_Add_Server");
    Btn_Modify_Server = button(P_OPC_UA_Server_List, "Btn_Modify_Server");
    Btn_Delete_Server = button(P_OPC_UA_Server_List, "Btn_Delete_Server");
    Btn_Scan_Server = button(P_OPC_UA_Server_List, "Btn_Scan_Server");
    auto* box = new QVBoxLayout(P_OPC_UA_Server_List);
    box->setContentsMargins(8, 4, 8, 4);
    box->addWidget(L_Server_List_Title);
    box->addWidget(ACG_OPC_UA_Server, 1);
    auto* row = new QHBoxLayout;
    for (TFormButton* b : {Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server})
        row->addWidget(b);
    row->addStretch(1);
    box->addLayout(row);

    // Whole rows, no editing: a server changes through its dialog only.
    TExtColumnGrid* sg = ACG_OPC_UA_Server;
    sg->SetColCount(kServerColumns);
    sg->SetRowCount(2);
    sg->SetFixedCols(1);
    sg->SetFixedRows(1);
    sg->SetDefaultRowHeight(kRowHeight);
    sg->SetWordWrap(false);
    sg->SetOptions((sg->Options() | goColSizing | goRowSelect) & ~TGridOptions(goEditing));
    for (int c = 0; c < kServerColumns; ++c) {
        sg->Columns().GetItem(c)->SetEditor(TEditorType::edNone);
        sg->Columns().GetItem(c)->SetWidth(c == 0 ? 42 : (c == 2 ? 200 : 95));
    }
    sg->Columns().GetItem(1)->SetEditor(TEditorType::edDataCheckBox);
    sg->Columns().GetItem(1)->SetReadOnly(true);
    sg->Loaded();
    sg->OnClickCell = [this](QObject*, int r, int c) { ACG_OPC_UA_ServerClickCell(r, c); };
    sg->OnDblClickCell = [this](QObject*, int r, int c) { ACG_OPC_UA_ServerDblClickCell(r, c); };
    sg->OnGridHint = [this](QObject*, int r, int c, QString& h) { ServerGridHint(r, c, h); };

    connect(Btn_Add_Server, &QAbstractButton::clicked, this, &TFOPC_UA_Client_Access::Add_Server);
    connect(Btn_Modify_Server, &QAbstractButton::clicked, this,
            &TFOPC_UA_Client_Access::Modify_Server);
    connect(Btn_Delete_Server, &QAbstractButton::clicked, this,
            &TFOPC_UA_Client_Access::Delete_Server);
    connect(Btn_Scan_Server, &QAbstractButton::clicked, this, &TFOPC_UA_Client_Access::Scan_Server);

    // The variables' title belongs to their panel: it moves with the splitter, above the pages.
    P_OPC_UA_Var_List = new QWidget(this);
    P_OPC_UA_Var_List->setObjectName(QStringLiteral("P_OPC_UA_Var_List"));
    L_Variables_List_Title = titleLabel(P_OPC_UA_Var_List, "L_Variables_List_Title");
    auto* lower = new QVBoxLayout(P_OPC_UA_Var_List);
    lower->setContentsMargins(0, 4, 0, 0);
    lower->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(8, 0, 8, 0);
    titleRow->addWidget(L_Variables_List_Title);
    lower->addLayout(titleRow);
    lower->addWidget(grids, 1);

    // The server list shares the height with the variable grids below it.
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(P_OPC_UA_Server_List);
    Splitter1->addWidget(P_OPC_UA_Var_List);
    Splitter1->setStretchFactor(1, 1);
    return Splitter1;
}

void TFOPC_UA_Client_Access::built()
{
    ACG_OPC_UA_Var_R = grid(0);
    ACG_OPC_UA_Var_W = grid(1);
    PC_OPC_UA_Vars = pageControl();
    TS_OPC_UA_Var_Read = PC_OPC_UA_Vars->widget(0);
    TS_OPC_UA_Var_Write = PC_OPC_UA_Vars->widget(1);
    Btn_AutoPosition = extraButton("Btn_AutoPosition");
    connect(qApp, &QApplication::focusChanged, this, &TFOPC_UA_Client_Access::focusMoved);
    Splitter1->setSizes(
        {kServerPanelHeight, kClientHeight - kServerPanelHeight - kEditorTitleHeight});
    applyServerTexts();
}

void TFOPC_UA_Client_Access::Set_Lang()
{
    TRuleEditorFrame::Set_Lang();
    if (isBuilt())
        applyServerTexts();
    if (FOPC_UA_Add_Server)
        FOPC_UA_Add_Server->Set_Lang();
    if (FOPC_UA_Scan_Server)
        FOPC_UA_Scan_Server->Set_Lang();
}

void TFOPC_UA_Client_Access::applyServerTexts()
{
    L_Server_List_Title->setText(text(5402));
    L_Variables_List_Title->setText(text(5432));
    const std::pair<TFormButton*, std::pair<int, int>> buttons[] = {
        {Btn_Add_Server, {5403, 5407}},
        {Btn_Modify_Server, {5404, 5408}},
        {Btn_Delete_Server, {5405, 5409}},
        {Btn_Scan_Server, {5406, 5410}}};
    for (const auto& [b, t] : buttons) {
        b->setText(text(t.first));
        b->setToolTip(text(t.second));
    }
    Hint_Server_List.clear();
    ACG_OPC_UA_Server->Columns().GetItem(0)->SetHeader(text(5411));
    for (int c = 1; c < kServerColumns; ++c) {
        ACG_OPC_UA_Server->Columns().GetItem(c)->SetHeader(text(kServerHeaders[size_t(c - 1)]));
        Hint_Server_List << text(kServerHints[size_t(c - 1)]);
    }
}

void TFOPC_UA_Client_Access::ServerGridHint(int ARow, int ACol, QString& hintstr)
{
    hintstr.clear();
    if (ARow != 0 || ACol <= 0)
        return;
    const int entry = ACG_OPC_UA_Server->RealColIndex(ACol) - 1;
    if (entry >= 0 && entry < Hint_Server_List.size())
        hintstr = Hint_Server_List[entry];
}

QStringList TFOPC_UA_Client_Access::readOwnFile(RuleFile& tables)
{
    // An opening starts from the file alone: the objects of an earlier opening (kept after a
    // Cancel) go, and no grid stands for a server until the focus enters one.
    Delete_Server_Var_OPC_UA();
    m_loadFaults.clear();
    OpcUaClientLoad load = loadOpcUaClientFile(filePath());
    OPC_UA_Server_List = std::move(load.servers);
    ACG_OPC_UA_Server->MoveCurrentCell(1, 1, true, true);
    Show_OPC_UA_Server_List();
    m_shown = currentServer();
    fillTables(tables);
    // A file that could not be read whole is said now, before anything can be saved over it.
    if (!load.result.ok)
        m_loadFaults = {load.result.message};
    else
        m_loadFaults = load.problems;
    return m_loadFaults;
}

QStringList TFOPC_UA_Client_Access::ownSaveWarnings() const
{
    // The grids shown now are named by the frame; these are the rows that earlier views of a
    // server's grids held below the list and that no longer show anywhere.
    QStringList out = m_loadFaults;
    for (const auto& s : OPC_UA_Server_List) {
        const auto lost = m_lostRows.find(s.get());
        if (lost != m_lostRows.end())
            out << text(kTextRowsBelowRuleList) + QString::number(lost->second)
                       + QStringLiteral(" (") + s->ServerAddress + QLatin1Char(')');
    }
    return out;
}

// The tables went back into the shown server before the check: the servers hold them.
FileResult TFOPC_UA_Client_Access::writeOwnFile(const RuleFile&)
{
    return saveOpcUaClientFile(filePath(), OPC_UA_Server_List);
}

void TFOPC_UA_Client_Access::tablesTaken()
{
    if (m_shown < 0 || m_shown >= int(OPC_UA_Server_List.size()) || !model())
        return;
    TOPC_UA_Server& s = *OPC_UA_Server_List[size_t(m_shown)];
    s.Var_List_R = opcUaVariablesOfTable(model()->file().tables[0], false);
    s.Var_List_W = opcUaVariablesOfTable(model()->file().tables[1], true);
}

void TFOPC_UA_Client_Access::extraButtonClick(int index)
{
    if (index == kAutoPosition)
        Btn_AutoPositionClick();
}

void TFOPC_UA_Client_Access::commitVariableGrids() { takeTables(); }

bool TFOPC_UA_Client_Access::Controllo_Dati() { return Controllo_dati(); }

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_R_List()
{
    // What the grids hold goes back into their server first: an erased grid is bound to no
    // server, and the other grid's edits would be lost with the binding.
    commitVariableGrids();
    m_shown = -1;
    if (RuleEditorModel* m = model()) {
        opcUaFillTable(m->file().tables[0], {}, false);
        showTable(0);
    }
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_W_List()
{
    commitVariableGrids();
    m_shown = -1;
    if (RuleEditorModel* m = model()) {
        opcUaFillTable(m->file().tables[1], {}, true);
        showTable(1);
    }
}

void TFOPC_UA_Client_Access::Delete_Server_Var_OPC_UA()
{
    m_shown = -1;
    Ind_Server = -1;
    m_lostRows.clear();
    OPC_UA_Server_List.clear();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_Var_Enter(QObject*)
{
    // Mended: the server was taken from the server grid's current row, which the arrow keys
    // move without showing that server's lists; leaving the grid then wrote one server's
    // variables over another's. The grid's edits belong to the server whose lists it shows.
    Ind_Server = m_shown;
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_Var_Exit(QObject* Sender)
{
    if (Ind_Server >= 0) {
        if (Sender == ACG_OPC_UA_Var_R)
            Save_Variable_in_Read();
        else
            Save_Variable_in_Write();
    }
    Ind_Server = -1;
}

void TFOPC_UA_Client_Access::Save_Variable_in_Read() { saveVariables(0); }

void TFOPC_UA_Client_Access::Save_Variable_in_Write() { saveVariables(1); }

void TFOPC_UA_Client_Access::saveVariables(int table)
{
    RuleEditorModel* m = model();
    if (!m || Ind_Server < 0 || Ind_Server >= int(OPC_UA_Server_List.size()))
        return;
    takeTable(table);
    TOPC_UA_Server& s = *OPC_UA_Server_List[size_t(Ind_Server)];
    (table == 0
         ? s.Var_List_R
         : s.Var_List_W) = opcUaVariablesOfTable(m->file().tables[size_t(table)], table == 1);
}

void TFOPC_UA_Client_Access::Start_Position(int& SP_Read, int& SP_Write) const
{
    SP_Read = SP_Write = 0;
    if (const int i = currentServer(); i >= 0)
        zfw::Start_Position(OPC_UA_Server_List, i, SP_Read, SP_Write);
}

void TFOPC_UA_Client_Access::focusMoved(QWidget* old, QWidget* now)
{
    const auto inside = [](const QWidget* grid, const QWidget* w) {
        return w && (w == grid || grid->isAncestorOf(w));
    };
    TExtColumnGrid* const grids[] = {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W};
    // A drop-down list of a cell, a message box or another window taking the focus leaves
    // the grid open for its edit: only a control of this window leaves it.
    if (now && now->window() == this) {
        for (TExtColumnGrid* g : grids)
            if (inside(g, old) && !inside(g, now))
                ACG_OPC_UA_Var_Exit(g);
    }
    for (TExtColumnGrid* g : grids)
        if (inside(g, now) && !inside(g, old))
            ACG_OPC_UA_Var_Enter(g);
}

void TFOPC_UA_Client_Access::fillTables()
{
    if (RuleEditorModel* m = model())
        fillTables(m->file());
}

void TFOPC_UA_Client_Access::fillTables(RuleFile& tables) const
{
    const OpcUaVariableList none;
    const bool any = m_shown >= 0 && m_shown < int(OPC_UA_Server_List.size());
    const TOPC_UA_Server* s = any ? OPC_UA_Server_List[size_t(m_shown)].get() : nullptr;
    opcUaFillTable(tables.tables[0], s ? s->Var_List_R : none, false);
    opcUaFillTable(tables.tables[1], s ? s->Var_List_W : none, true);
}

int TFOPC_UA_Client_Access::currentServer() const
{
    const int i = ACG_OPC_UA_Server->Row() - 1;
    return i >= 0 && i < int(OPC_UA_Server_List.size()) ? i : -1;
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List()
{
    TExtColumnGrid* g = ACG_OPC_UA_Server;
    g->BeginUpdate();
    const int rows = std::max(2, int(OPC_UA_Server_List.size()) + 1);
    g->SetRowCount(rows);
    if (OPC_UA_Server_List.empty()) {
        for (int c = 0; c < kServerColumns; ++c)
            g->SetCellEx(c, 1, QString());
    }
    for (size_t i = 0; i < OPC_UA_Server_List.size(); ++i) {
        const TOPC_UA_Server& s = *OPC_UA_Server_List[i];
        const int r = int(i) + 1;
        const QString cells[] = {QString::number(r), yn(s.Enable), s.ServerAddress,
                                 s.Authorization,    s.UserName,   s.Password,
                                 s.Certificate,      s.PrivateKey, s.SecurityType,
                                 s.SecurityPolicy,   s.Mnemonic};
        for (int c = 0; c < kServerColumns; ++c)
            g->SetCellEx(c, r, cells[c]);
    }
    g->EndUpdate();
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List()
{
    // Mended: rows below an empty Display Name were dropped from the server's lists when the
    // grids were taken, and vanished without a word once another view replaced them (an
    // Insert Row at the top, then a click on another server, emptied a list). The count is
    // kept for OK to name; the grids were taken into the shown server just before.
    if (const RuleEditorModel* m = model();
        m && m_shown >= 0 && m_shown < int(OPC_UA_Server_List.size())) {
        const int below = m->file().tables[0].rowsBelowRuleList()
                          + m->file().tables[1].rowsBelowRuleList();
        if (below > 0) {
            int& lost = m_lostRows[OPC_UA_Server_List[size_t(m_shown)].get()];
            lost = std::max(lost, below);
        }
    }
    m_shown = currentServer();
    fillTables();
    if (model())
        showTables();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerClickCell(int ARow, int ACol)
{
    if (ARow <= 0)
        return;
    // The grids go back into the server they were shown for before another one is shown.
    commitVariableGrids();
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::ACG_OPC_UA_ServerDblClickCell(int ARow, int ACol)
{
    // Any row the grid names, the header row included, changes the server of the current
    // row: ARow itself is not used.
    if (ARow < 0)
        Add_Server();
    else
        Modify_Server();
}

void TFOPC_UA_Client_Access::serverToDialog(const TOPC_UA_Server& s)
{
    TFOPC_UA_Add_Server& d = *FOPC_UA_Add_Server;
    d.CB_OPC_UA_Server_Enable->setChecked(s.Enable);
    d.E_Server_Add->setText(s.ServerAddress);
    d.E_User->setText(s.UserName);
    d.E_Pass->setText(s.Password);
    d.E_Mnemonic->setText(s.Mnemonic);
    d.RE_Certificate->setPlainText(s.Certificate);
    d.RE_Priv_Key->setPlainText(s.PrivateKey);
    showStoredKind(d.CB_Auth, s.Authorization);
    showStoredKind(d.CB_Sec_Type, s.SecurityType);
    showStoredKind(d.CB_Sec_Policy, s.SecurityPolicy);
}

void TFOPC_UA_Client_Access::dialogToServer(TOPC_UA_Server& s) const
{
    const TFOPC_UA_Add_Server& d = *FOPC_UA_Add_Server;
    s.Enable = d.CB_OPC_UA_Server_Enable->isChecked();
    s.ServerAddress = d.E_Server_Add->text();
    s.Authorization = OPC_UA_Auth_To_Str(d.CB_Auth->currentIndex());
    s.UserName = d.E_User->text();
    s.Password = d.E_Pass->text();
    s.Certificate = d.RE_Certificate->toPlainText();
    s.PrivateKey = d.RE_Priv_Key->toPlainText();
    s.SecurityType = OPC_UA_Security_Mode_To_Str(d.CB_Sec_Type->currentIndex());
    s.SecurityPolicy = OPC_UA_Security_Policy_To_Str(d.CB_Sec_Policy->currentIndex());
    s.Mnemonic = d.E_Mnemonic->text();
}

void TFOPC_UA_Client_Access::Add_Server()
{
    commitVariableGrids();
    FOPC_UA_Add_Server->FormType = 1;
    if (dialogs().showModal(*FOPC_UA_Add_Server) == mrOk) {
        auto s = std::make_unique<TOPC_UA_Server>();
        dialogToServer(*s);
        OPC_UA_Server_List.push_back(std::move(s));
    }
    Show_OPC_UA_Server_List();
    // Mended: after the first server of an empty list was added, the grids stayed bound to no
    // server, so rules typed into them were dropped on OK. They now show the current row's
    // server whenever that is not the one they show (the grids were taken back above).
    if (m_shown != currentServer())
        Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Modify_Server()
{
    commitVariableGrids();
    const int i = currentServer();
    if (i < 0)
        return;
    FOPC_UA_Add_Server->FormType = 2;
    serverToDialog(*OPC_UA_Server_List[size_t(i)]);
    if (dialogs().showModal(*FOPC_UA_Add_Server) == mrOk)
        dialogToServer(*OPC_UA_Server_List[size_t(i)]);
    Show_OPC_UA_Server_List();
}

void TFOPC_UA_Client_Access::Delete_Server()
{
    commitVariableGrids();
    const int i = currentServer();
    if (i < 0)
        return;
    if (dialogs().messageDlg(text(5489), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, this)
        != mrYes)
        return;
    m_lostRows.erase(OPC_UA_Server_List[size_t(i)].get());
    OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + i);
    // The grids held the deleted server's lists (or a server that moved up): nothing of them
    // is lost.
    m_shown = -1;
    Show_OPC_UA_Server_List();
    // Mended: the grids kept showing the deleted server's lists, and a later save put them
    // into whichever server then had that row. They now show the current row's server at once.
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick()
{
    commitVariableGrids();
    const int i = currentServer();
    if (i < 0)
        return;
    if (!dialogs().askYesNo(text(5494), this))
        return;
    opcUaAutoPositions(OPC_UA_Server_List, i);
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Scan_Server()
{
    commitVariableGrids();
    const int i = currentServer();
    if (i < 0) {
        dialogs().showError(text(5490), this);
        return;
    }
    FOPC_UA_Scan_Server->Server = opcUaBrowseRequest(*OPC_UA_Server_List[size_t(i)]);
    if (dialogs().showModal(*FOPC_UA_Scan_Server) != mrOk)
        return;
    if (!FOPC_UA_Scan_Server->List_Var.empty()) {
        addBrowsed(false, i);
        addBrowsed(true, i);
    }
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::addBrowsed(bool write, int server)
{
    OpcUaVariableList& list = write ? OPC_UA_Server_List[size_t(server)]->Var_List_W
                                    : OPC_UA_Server_List[size_t(server)]->Var_List_R;
    if (!list.empty()) {
        const TModalResult answer = dialogs().messageDlg(text(write ? 5492 : 5491),
                                                         TMsgDlgType::mtConfirmation,
                                                         mbYes | mbNo | mbCancel, this);
        if (answer == mrNo)
            list.clear();
        else if (answer != mrYes)
            return;
    }
    addTicked(write);
}

// Called on their own, the takers keep what the grids hold and show what they added: the
// grids go back into their server at the next button, and would drop the new variables.
void TFOPC_UA_Client_Access::Add_Variables_In_Read()
{
    commitVariableGrids();
    addTicked(false);
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Add_Variables_In_Write()
{
    commitVariableGrids();
    addTicked(true);
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::addTicked(bool write)
{
    const int i = currentServer();
    if (i < 0)
        return;
    OpcUaVariableList& list = write ? OPC_UA_Server_List[size_t(i)]->Var_List_W
                                    : OPC_UA_Server_List[size_t(i)]->Var_List_R;
    for (const OpcUaBrowsedVariable* v : FOPC_UA_Scan_Server->ticked(write))
        list.push_back(opcUaVariableFromBrowse(*v));
}

}  // namespace zfw
