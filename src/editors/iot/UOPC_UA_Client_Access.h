#pragma once
// The OPC UA client editor: a list of servers, each with the variables the gateway reads from
// it and those it writes to it. It stands on the rule-editor frame: the server list is the
// editor's panel above the frame's two variable tables, which are views of the lists of the
// server they were shown for, and every action first takes what the grids hold back into
// that server. The file (servers holding their lists) is read and written by the editor.

#include "controls/FormParts.h"
#include "editors/iot/core/UOpcUaRecords.h"
#include "ruleedit/URuleEditorFrame.h"

#include <QStringList>

#include <map>
#include <memory>

class QLabel;
class QSplitter;
class QTabWidget;

namespace zfw {

class TExtColumnGrid;
class TExtStringGrid;
class TFOPC_UA_Add_Server;
class TFOPC_UA_Scan_Server;
class IOpcUaBrowser;

class TFOPC_UA_Client_Access final : public TRuleEditorFrame {
    Q_OBJECT
public:
    // browser runs the live browse of Scan; null leaves Scan without a browse. Not owned.
    TFOPC_UA_Client_Access(const RuleEditorContext& context, IOpcUaBrowser* browser,
                           QWidget* parent = nullptr);
    // The same with a browser the window owns.
    TFOPC_UA_Client_Access(const RuleEditorContext& context, std::unique_ptr<IOpcUaBrowser> browser,
                           QWidget* parent = nullptr);
    ~TFOPC_UA_Client_Access() override;

    void Set_Lang() override;

    // Handlers and methods
    void Show_OPC_UA_Server_List();
    void Show_OPC_UA_Var_List();
    void Add_Server();
    void Modify_Server();
    void Delete_Server();
    void Scan_Server();
    // The browse window's variables ticked in its read (write) column, appended as new
    // variables to the read (write) list of the server in the server grid's current row;
    // nothing without a server there.
    void Add_Variables_In_Read();
    void Add_Variables_In_Write();
    void Btn_AutoPositionClick();
    // Byte length of the named data type in any letter case; 0 for any other text.
    static int GetLenVarType(const QString& DT) { return zfw::GetLenVarType(DT); }
    void ACG_OPC_UA_ServerClickCell(int ARow, int ACol);
    void ACG_OPC_UA_ServerDblClickCell(int ARow, int ACol);
    // Closes an open cell editor of both variable grids and takes their rows into the server
    // they show. Every button and every change of server row runs it first, so that no edit
    // depends on which control had the focus.
    void commitVariableGrids();
    // The checks of OK over every server's lists (the grids are taken back first); at the
    // first fault shows its message and returns false.
    bool Controllo_Dati();
    // Both grids back to their empty rows: each row its number, "Y" in Enable, the rest
    // empty. The grids then show no server, so nothing of them goes back into a list.
    void Erase_OPC_UA_Var_R_List();
    void Erase_OPC_UA_Var_W_List();
    // Frees every server with its variables; the grids then show no server.
    void Delete_Server_Var_OPC_UA();
    // Focus entering (leaving) a variable grid; the window calls them on every focus change.
    // Leaving takes the grid into server Ind_Server, Sender telling which grid it is.
    void ACG_OPC_UA_Var_Enter(QObject* Sender);
    void ACG_OPC_UA_Var_Exit(QObject* Sender);
    // The read (write) grid's rows, up to the first empty Display Name, replace the read
    // (write) list of server Ind_Server; nothing when Ind_Server names no server.
    void Save_Variable_in_Read();
    void Save_Variable_in_Write();
    // The first free read and write positions after the server before the current row's
    // server; both 0 for the first server or no server.
    void Start_Position(int& SP_Read, int& SP_Write) const;
    // True while the shared row buffer holds a row copied from the read (write) grid.
    bool Do_Copy_Read() const { return copyFlag(0); }
    bool Do_Copy_Write() const { return copyFlag(1); }

    // The server whose lists receive the variable grid that has the focus; -1 none.
    int Ind_Server = -1;

    // The servers, in display order; server i is row i + 1 of the server grid.
    OpcUaServerList OPC_UA_Server_List;
    // The server whose lists the variable grids show; -1 none.
    int shownServer() const { return m_shown; }

    // The editor's own parts (null until the window is built, at its first showing).
    QWidget* P_OPC_UA_Server_List = nullptr;
    QLabel* L_Server_List_Title = nullptr;
    TExtColumnGrid* ACG_OPC_UA_Server = nullptr;
    TFormButton* Btn_Add_Server = nullptr;
    TFormButton* Btn_Modify_Server = nullptr;
    TFormButton* Btn_Delete_Server = nullptr;
    TFormButton* Btn_Scan_Server = nullptr;
    // The lower panel: the variables' title above the pages of the variable grids.
    QWidget* P_OPC_UA_Var_List = nullptr;
    QLabel* L_Variables_List_Title = nullptr;
    // The frame's parts under the editor's names.
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PC_OPC_UA_Vars = nullptr;
    QWidget* TS_OPC_UA_Var_Read = nullptr;
    QWidget* TS_OPC_UA_Var_Write = nullptr;
    TExtColumnGrid* ACG_OPC_UA_Var_R = nullptr;
    TExtColumnGrid* ACG_OPC_UA_Var_W = nullptr;
    TFormButton* Btn_AutoPosition = nullptr;

    // The sub-dialogs, made with the window.
    TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;
    TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;

protected:
    RuleFileFormat prepareOpening() override;
    QString filePath() const override;
    void built() override;
    QWidget* arrangeBody(QWidget* grids) override;
    QStringList readOwnFile(RuleFile& tables) override;
    QStringList ownSaveWarnings() const override;
    FileResult writeOwnFile(const RuleFile& tables) override;
    void tablesTaken() override;
    void extraButtonClick(int index) override;

private:
    void FormCreate();
    void applyServerTexts();
    // The shown server's lists into the tables (nothing shown: cleared tables).
    void fillTables();
    void fillTables(RuleFile& tables) const;
    // The server of the server grid's current row; -1 when the row holds none.
    int currentServer() const;
    void serverToDialog(const TOPC_UA_Server& s);
    void dialogToServer(TOPC_UA_Server& s) const;
    void addBrowsed(bool write, int server);
    void addTicked(bool write);
    void ServerGridHint(int ARow, int ACol, QString& hintstr);
    void saveVariables(int table);
    void focusMoved(QWidget* old, QWidget* now);

    std::unique_ptr<IOpcUaBrowser> m_ownedBrowser;
    IOpcUaBrowser* m_browser = nullptr;
    int m_shown = -1;
    QStringList Hint_Server_List;
    // What the last opening could not read; saving over it needs a Yes.
    QStringList m_loadFaults;
    // Rows below an empty Display Name that left a server's lists when its grids were filled
    // with another server's, by server; OK names them before saving without them.
    std::map<const TOPC_UA_Server*, int> m_lostRows;
};

}  // namespace zfw
