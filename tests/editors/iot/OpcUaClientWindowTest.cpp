// The OPC UA client editor driven as a user would, offscreen, with fake dialogs and a fake
// browse.

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "editors/iot/UOPC_UA_Add_Server.h"
#include "editors/iot/UOPC_UA_Client_Access.h"
#include "editors/iot/UOPC_UA_Scan_Server.h"
#include "editors/iot/core/UOpcUaClientFile.h"
#include "editors/iot/core/UOpcUaClientRules.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/core/URuleRowTools.h"
#include "support/CaseName.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class FakeBrowser final : public IOpcUaBrowser {
public:
    void begin(const OpcUaBrowseRequest& request,
               std::function<void(OpcUaBrowseResult)> done) override
    {
        requests.push_back(request);
        pending = std::move(done);
    }
    void cancel() override
    {
        ++cancels;
        pending = nullptr;
    }
    void answer(OpcUaBrowseResult r)
    {
        auto d = std::move(pending);
        pending = nullptr;
        if (d)
            d(std::move(r));
    }
    std::vector<OpcUaBrowseRequest> requests;
    std::function<void(OpcUaBrowseResult)> pending;
    int cancels = 0;
};

std::unique_ptr<TOPC_UA_Variable> var(const char* name, const char* type, const char* pos)
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = QString::fromUtf8(name);
    v->setVarType(QString::fromUtf8(type));
    v->VarArray = QStringLiteral("Variable");
    v->Start = QStringLiteral("0");
    v->Len = QStringLiteral("10");
    v->Time = QStringLiteral("100");
    v->Position = QString::fromUtf8(pos);
    v->OnChange = v->OnCMD = v->OnTimer = QStringLiteral("N");
    return v;
}

class OpcUaClientWindow : public test::TempStateTest {
protected:
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        Fill_Default_Language(s);
        s.Dir_Project = root();
        s.File_OPC_UA_Client = path(QStringLiteral("OPC_UA_Client.xml"));
    }

    // Two servers: the first reads an Int32 at 0 and a Double at 4, the second reads two
    // variables and writes none.
    void writeTwoServers()
    {
        OpcUaServerList list;
        for (const char* address : {"opc.tcp://127.0.0.1:1", "opc.tcp://127.0.0.1:2"}) {
            auto s = std::make_unique<TOPC_UA_Server>();
            s->Enable = true;
            s->ServerAddress = QString::fromUtf8(address);
            s->Authorization = QStringLiteral("Anonymous");
            s->SecurityType = s->SecurityPolicy = QStringLiteral("None");
            list.push_back(std::move(s));
        }
        list[0]->Var_List_R.push_back(var("a", "Int32", "0"));
        list[0]->Var_List_R.push_back(var("b", "Double", "4"));
        list[1]->Var_List_R.push_back(var("c", "String", "900"));
        list[1]->Var_List_R.push_back(var("d", "Int16", "900"));
        ASSERT_TRUE(saveOpcUaClientFile(programState().File_OPC_UA_Client, list).ok);
    }

    std::unique_ptr<TFOPC_UA_Client_Access> open()
    {
        auto w = std::make_unique<TFOPC_UA_Client_Access>(RuleEditorContext{&programState(),
                                                                            QStringLiteral("CODE"),
                                                                            &m_fakes.dialogs},
                                                          &m_browser);
        w->show();
        QApplication::processEvents();
        return w;
    }

    // The browse window, when shown, browses at once and the fake browser answers with
    // result; the window then closes with OK.
    void answerScans(const OpcUaBrowseResult& result)
    {
        m_fakes.dialogs.onShowModal = [this, result](QDialog& d) {
            auto& scan = static_cast<TFOPC_UA_Scan_Server&>(d);
            scan.show();
            scan.Timer_ScanTimer();
            m_browser.answer(result);
            scan.hide();
            return mrOk;
        };
    }

    static void clickServer(TFOPC_UA_Client_Access& w, int row)
    {
        w.ACG_OPC_UA_Server->MoveCurrentCell(1, row, true, true);
        w.ACG_OPC_UA_ServerClickCell(row, 1);
    }

    test::ScopedFakeServices m_fakes;
    FakeBrowser m_browser;
};

TEST_F(OpcUaClientWindow, OpensTheFileAndAnEditIsKeptWhenAnotherServerRowIsClicked)
{
    writeTwoServers();
    auto w = open();
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 2u);
    EXPECT_EQ(w->ACG_OPC_UA_Server->RowCount(), 3);
    EXPECT_EQ(w->ACG_OPC_UA_Server->GetCellEx(2, 2), QStringLiteral("opc.tcp://127.0.0.1:2"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->RowCount(), 1025);
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(5, 2), QStringLiteral("Double"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(7, 0), QStringLiteral("Var/Array"));

    // A lower-case GUID typed into server 1's grid, then server 2 clicked without leaving
    // the grid: the edit belongs to server 1 and shows normalised when it is shown again.
    w->ACG_OPC_UA_Var_R->SetCellEx(3, 1, QStringLiteral("Guid"));
    w->ACG_OPC_UA_Var_R->SetCellEx(4, 1, QStringLiteral("a1b2c3d4-e5f6-a7b8-c9d0-e1f2a3b4c5d6"));
    clickServer(*w, 2);
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, 1), QStringLiteral("c"));
    EXPECT_EQ(w->OPC_UA_Server_List[1]->Var_List_R[0]->NodeType(), QStringLiteral("Numeric"));
    clickServer(*w, 1);
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(4, 1),
              QStringLiteral("A1B2C3D4-E5F6-A7B8-C9D0-E1F2A3B4C5D6"));

    // An edit followed by a button goes into the server first: Auto Pos sees the new type.
    w->ACG_OPC_UA_Var_R->SetCellEx(5, 1, QStringLiteral("Int64"));
    m_fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_AutoPosition->click();
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(11, 2), QStringLiteral("8"));
}

TEST_F(OpcUaClientWindow, AutoPosStartsAtThePreviousServersEnds)
{
    writeTwoServers();
    auto w = open();
    clickServer(*w, 2);
    m_fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_AutoPosition->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, programState().lang(5494));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(11, 1), QStringLiteral("12"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(11, 2), QStringLiteral("32"));
    // No keeps the positions.
    w->ACG_OPC_UA_Var_R->SetCellEx(11, 1, QStringLiteral("99"));
    m_fakes.dialogs.messageAnswers = {mrNo};
    w->Btn_AutoPosition->click();
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(11, 1), QStringLiteral("99"));
}

TEST_F(OpcUaClientWindow, DeleteAsksYesNoCancelAndRefreshesTheGridsAtOnce)
{
    writeTwoServers();
    auto w = open();
    for (TModalResult answer : {mrNo, mrCancel}) {
        m_fakes.dialogs.messageAnswers = {answer};
        w->Btn_Delete_Server->click();
        EXPECT_EQ(w->OPC_UA_Server_List.size(), 2u);
    }
    EXPECT_EQ(m_fakes.dialogs.messages.back().buttons, unsigned(mbYes | mbNo | mbCancel));
    m_fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_Delete_Server->click();
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 1u);
    // The grids show the server now in row 1, never the deleted one's lists.
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, 1), QStringLiteral("c"));
    EXPECT_EQ(w->shownServer(), 0);
    w->commitVariableGrids();
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, QStringLiteral("c"));
}

// A double click opens the dialog for the current row: in modify mode on any row the grid
// names (the header row too), in add mode below the last row.
TEST_F(OpcUaClientWindow, DoubleClickModifiesTheCurrentRowOrAddsBelow)
{
    writeTwoServers();
    auto w = open();
    clickServer(*w, 2);
    std::vector<std::pair<int, QString>> shown;
    m_fakes.dialogs.onShowModal = [&shown](QDialog& d) {
        auto& dlg = static_cast<TFOPC_UA_Add_Server&>(d);
        shown.emplace_back(dlg.FormType, dlg.E_Server_Add->text());
        return mrCancel;
    };
    TExtColumnGrid* g = w->ACG_OPC_UA_Server;
    for (int row : {1, 0})
        g->OnDblClickCell(g, row, 2);
    g->OnDblClickCell(g, -1, 2);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::make_pair(2, QStringLiteral("opc.tcp://127.0.0.1:2")));
    EXPECT_EQ(shown[1], std::make_pair(2, QStringLiteral("opc.tcp://127.0.0.1:2")));
    EXPECT_EQ(shown[2].first, 1);
    EXPECT_EQ(w->OPC_UA_Server_List.size(), 2u);
    // Auto Pos has no hint text of its own: no hint, rather than the language's text 0.
    EXPECT_EQ(w->Btn_AutoPosition->toolTip(), QString());
}

// Insert Row on top of server 1's list leaves its variables below an empty Display Name:
// they leave the list once another server is shown, and OK names them before saving.
TEST_F(OpcUaClientWindow, RowsLostBelowAnEmptyNameAreNamedBeforeSaving)
{
    writeTwoServers();
    const QByteArray before = test::readFile(programState().File_OPC_UA_Client);
    auto w = open();
    w->ACG_OPC_UA_Var_R->MoveCurrentCell(2, 1, true, true);
    w->Btn_InsRow->click();
    EXPECT_TRUE(w->OPC_UA_Server_List[0]->Var_List_R.empty());
    clickServer(*w, 2);
    clickServer(*w, 1);
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, 2), QString());
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrNo};
    w->Btn_OK->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.startsWith(
        programState().lang(kTextRowsBelowRuleList) + QStringLiteral("2 (opc.tcp://127.0.0.1:1)")))
        << m_fakes.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(test::readFile(programState().File_OPC_UA_Client), before);
    // A name typed into the inserted row before leaving the grids keeps every row: no word.
    w->hide();
    auto again = open();
    again->ACG_OPC_UA_Var_R->MoveCurrentCell(2, 1, true, true);
    again->Btn_InsRow->click();
    again->ACG_OPC_UA_Var_R->SetCellEx(2, 1, QStringLiteral("new"));
    clickServer(*again, 2);
    EXPECT_EQ(again->OPC_UA_Server_List[0]->Var_List_R.size(), 3u);
    m_fakes.dialogs.messages.clear();
    again->Btn_OK->click();
    EXPECT_EQ(again->result(), 0);
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    // The only word is the check's: the new variable has no Var/Array yet.
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
}

TEST_F(OpcUaClientWindow, OkRefusesWithTheFormattedMessageAndSavesWhenValid)
{
    writeTwoServers();
    auto w = open();
    clickServer(*w, 2);
    w->ACG_OPC_UA_Var_R->SetCellEx(11, 2, QStringLiteral("1500"));
    w->Btn_OK->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error in Server Number 2 in Read Variable 2!! Position must be "
                             "between 0 and 1499"));
    EXPECT_EQ(w->result(), 0);
    w->ACG_OPC_UA_Var_R->SetCellEx(11, 2, QStringLiteral("1499"));
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), int(mrOk));
    const OpcUaClientLoad load = loadOpcUaClientFile(programState().File_OPC_UA_Client);
    ASSERT_EQ(load.servers.size(), 2u);
    EXPECT_EQ(load.servers[1]->Var_List_R[1]->Position, QStringLiteral("1499"));
}

TEST_F(OpcUaClientWindow, BrokenFileIsReportedAndNotSavedOverWithoutAYes)
{
    ASSERT_TRUE(test::writeFile(programState().File_OPC_UA_Client, "<OPC_UA_Client><x>"));
    auto w = open();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QStringLiteral("OPC_UA_Client.xml")));
    m_fakes.dialogs.messageAnswers = {mrNo};
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(test::readFile(programState().File_OPC_UA_Client), QByteArray("<OPC_UA_Client><x>"));
}

TEST_F(OpcUaClientWindow, AddServerThroughTheDialogKeepsHiddenCredentials)
{
    auto w = open();
    m_fakes.dialogs.onShowModal = [](QDialog& d) {
        auto& dlg = static_cast<TFOPC_UA_Add_Server&>(d);
        dlg.FormType = dlg.FormType;  // shown as the editor set it
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Add OPC UA Server"));
        dlg.E_Server_Add->setText(QStringLiteral("opc.tcp://127.0.0.1:4840"));
        dlg.CB_Auth->setCurrentIndex(1);
        EXPECT_TRUE(dlg.E_User->isVisibleTo(&dlg));
        dlg.E_User->setText(QStringLiteral("operator"));
        dlg.CB_Auth->setCurrentIndex(0);
        EXPECT_FALSE(dlg.E_User->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.CB_Sec_Policy->isEnabled());
        dlg.CB_Sec_Type->setCurrentIndex(1);
        EXPECT_TRUE(dlg.CB_Sec_Policy->isEnabled());
        EXPECT_EQ(dlg.CB_Sec_Policy->currentIndex(), 0);
        dlg.hide();
        return mrOk;
    };
    w->Btn_Add_Server->click();
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 1u);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->UserName, QStringLiteral("operator"));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Authorization, QStringLiteral("Anonymous"));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->SecurityType, QStringLiteral("Sign"));
    EXPECT_EQ(w->ACG_OPC_UA_Server->GetCellEx(4, 1), QStringLiteral("operator"));
}

// A new project, as a user meets it: no file yet, a server added through its dialog, a read
// variable typed into the grid, OK. The rule must reach the file and come back on reopening;
// the grids used to stay bound to no server after the first Add, so OK saved nothing.
TEST_F(OpcUaClientWindow, RuleTypedAfterTheFirstAddIsSavedAndReopened)
{
    auto w = open();
    m_fakes.dialogs.onShowModal = [](QDialog& d) {
        auto& dlg = static_cast<TFOPC_UA_Add_Server&>(d);
        dlg.show();
        dlg.E_Server_Add->setText(QStringLiteral("opc.tcp://127.0.0.1:4840"));
        dlg.Btn_OK->click();
        dlg.hide();
        return TModalResult(dlg.result());
    };
    w->Btn_Add_Server->click();
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 1u);
    EXPECT_EQ(w->shownServer(), 0);

    // Enable, name, node type and id, type, namespace, Var/Array, start, length, time,
    // position, start bit, the three swaps, mnemonic.
    const QStringList typed = {QStringLiteral("Y"),        QStringLiteral("Temperature"),
                               QStringLiteral("Numeric"),  QStringLiteral("1001"),
                               QStringLiteral("Int32"),    QStringLiteral("2"),
                               QStringLiteral("Variable"), QStringLiteral("0"),
                               QStringLiteral("1"),        QStringLiteral("100"),
                               QStringLiteral("10"),       QStringLiteral("0"),
                               QStringLiteral("N"),        QStringLiteral("N"),
                               QStringLiteral("N"),        QStringLiteral("TEMP")};
    for (int c = 0; c < typed.size(); ++c)
        w->ACG_OPC_UA_Var_R->SetCellEx(c + 1, 1, typed[c]);
    w->Btn_OK->click();
    for (const auto& m : m_fakes.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(w->result(), int(mrOk));

    const OpcUaClientLoad load = loadOpcUaClientFile(programState().File_OPC_UA_Client);
    ASSERT_TRUE(load.result.ok) << load.result.message.toStdString();
    ASSERT_EQ(load.servers.size(), 1u);
    ASSERT_EQ(load.servers[0]->Var_List_R.size(), 1u);
    EXPECT_EQ(load.servers[0]->Var_List_R[0]->DispalyName, QStringLiteral("Temperature"));
    EXPECT_EQ(load.servers[0]->Var_List_R[0]->Position, QStringLiteral("10"));

    w.reset();
    auto again = open();
    ASSERT_EQ(again->OPC_UA_Server_List.size(), 1u);
    for (int c = 0; c < typed.size(); ++c)
        EXPECT_EQ(again->ACG_OPC_UA_Var_R->GetCellEx(c + 1, 1), typed[c]) << "column " << c + 1;
}

// The write grid holds the three triggers where the read grid holds Var/Array, Start and Length;
// the triggers are kept as typed, and a disabled server's variables are still checked on OK.
TEST_F(OpcUaClientWindow, WriteGridTriggersAreKeptAsTypedAndADisabledServerIsChecked)
{
    writeTwoServers();
    auto w = open();
    // Enable, name, node type and id, type, namespace, the three triggers, time, position,
    // start bit, the three swaps, mnemonic.
    const QStringList typed = {QStringLiteral("Y"),       QStringLiteral("Valve"),
                               QStringLiteral("Numeric"), QStringLiteral("7"),
                               QStringLiteral("Int16"),   QStringLiteral("1"),
                               QStringLiteral("y"),       QStringLiteral("N"),
                               QStringLiteral("Y"),       QStringLiteral("0"),
                               QStringLiteral("3"),       QStringLiteral("2"),
                               QStringLiteral("N"),       QStringLiteral("Y"),
                               QStringLiteral("N"),       QStringLiteral("VALVE")};
    for (int c = 0; c < typed.size(); ++c)
        w->ACG_OPC_UA_Var_W->SetCellEx(c + 1, 1, typed[c]);
    w->commitVariableGrids();
    const TOPC_UA_Server& server = *w->OPC_UA_Server_List[0];
    ASSERT_EQ(server.Var_List_W.size(), 1u);
    const TOPC_UA_Variable& written = *server.Var_List_W[0];
    EXPECT_EQ(QStringList({written.OnChange, written.OnCMD, written.OnTimer}),
              QStringList({QStringLiteral("y"), QStringLiteral("N"), QStringLiteral("Y")}));
    EXPECT_EQ(written.VarArray + written.Start + written.Len, QString());
    EXPECT_EQ(QStringList({written.Time, written.Position, written.StartBit}),
              QStringList({QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_TRUE(written.Swap_Word);
    for (const auto& read : server.Var_List_R)
        EXPECT_EQ(read->OnChange + read->OnCMD + read->OnTimer, QStringLiteral("NNN"));

    // On Timer "Y" with Time "0" is refused even with the server disabled.
    w->OPC_UA_Server_List[0]->Enable = false;
    w->Btn_OK->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error in Server Number 1 in Write Variable 1!! Time must be major "
                             "to 0"));
    EXPECT_EQ(w->result(), 0);
    // Nothing was saved.
    w.reset();
    auto again = open();
    EXPECT_TRUE(again->OPC_UA_Server_List[0]->Var_List_W.empty());
}

// The server dialog on its own, opened for adding, in English.
class OpcUaServerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        Fill_Default_Language(programState());
        m_dialog = std::make_unique<TFOPC_UA_Add_Server>(
            RuleEditorContext{&programState(), QStringLiteral("C"), &fakes.dialogs});
        m_dialog->FormType = 1;
        m_dialog->show();
    }
    void TearDown() override
    {
        m_dialog.reset();
        resetProgramState();
    }

    test::ScopedFakeServices fakes;
    std::unique_ptr<TFOPC_UA_Add_Server> m_dialog;
};

TEST_F(OpcUaServerDialog, ChecksInOrderAndHeightFollowsTheAuthorization)
{
    TFOPC_UA_Add_Server& d = *m_dialog;
    const int anonymous = d.height();
    d.CB_Auth->setCurrentIndex(2);
    EXPECT_GT(d.height(), anonymous);
    EXPECT_EQ(d.E_Mnemonic->y(), 432);
    d.E_Server_Add->setText(QStringLiteral("opc.tcp://h"));
    d.Btn_OK->click();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text,
              QStringLiteral("Error!! The Certificate cannot be empty"));
    EXPECT_TRUE(d.isVisible());
}

// Cancel and the title bar's close both leave with the Cancel result, as a caller reading the
// dialog's result expects; they used to leave with 0.
TEST_F(OpcUaServerDialog, CancelAndCloseGiveTheCancelResult)
{
    TFOPC_UA_Add_Server& d = *m_dialog;
    d.Btn_Cancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), mrCancel);

    d.show();
    d.setResult(mrNone);
    d.close();
    EXPECT_EQ(d.result(), mrCancel);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

// Typed text in the drop-downs: a known name (any case) chooses its item, any other text
// stays in the field with no item chosen; the layout keeps its rows, the policy opens, and OK
// names the drop-down left without an item.
TEST_F(OpcUaServerDialog, TypedTextChoosesAnItemOrNone)
{
    TFOPC_UA_Add_Server& d = *m_dialog;
    for (QComboBox* c : {d.CB_Auth, d.CB_Sec_Type, d.CB_Sec_Policy})
        ASSERT_NE(c->lineEdit(), nullptr) << c->objectName().toStdString();

    const int anonymousHeight = d.height();
    QTest::keyClicks(d.CB_Auth->lineEdit(), QStringLiteral("x"));  // after "Anonymous"
    EXPECT_EQ(d.CB_Auth->currentIndex(), -1);
    EXPECT_EQ(d.CB_Auth->currentText(), QStringLiteral("Anonymousx"));
    EXPECT_EQ(d.height(), anonymousHeight);
    d.CB_Auth->lineEdit()->selectAll();
    QTest::keyClicks(d.CB_Auth->lineEdit(), QStringLiteral("username and password"));
    EXPECT_EQ(d.CB_Auth->currentIndex(), 1);
    EXPECT_TRUE(d.E_User->isVisibleTo(&d));
    const int userHeight = d.height();
    QTest::keyClicks(d.CB_Auth->lineEdit(), QStringLiteral("!"));
    EXPECT_EQ(d.CB_Auth->currentIndex(), -1);
    EXPECT_EQ(d.CB_Auth->currentText(), QStringLiteral("Username and Password!"));
    EXPECT_TRUE(d.E_User->isVisibleTo(&d));  // no item: the rows stay as they were
    EXPECT_EQ(d.height(), userHeight);

    // Security type "None" disables the policy; an unknown type enables it again.
    EXPECT_FALSE(d.CB_Sec_Policy->isEnabled());
    d.CB_Sec_Type->lineEdit()->selectAll();
    QTest::keyClicks(d.CB_Sec_Type->lineEdit(), QStringLiteral("Sealed"));
    EXPECT_EQ(d.CB_Sec_Type->currentIndex(), -1);
    EXPECT_TRUE(d.CB_Sec_Policy->isEnabled());
    EXPECT_EQ(d.CB_Sec_Policy->currentIndex(), 0);
    d.CB_Sec_Policy->lineEdit()->selectAll();
    QTest::keyClicks(d.CB_Sec_Policy->lineEdit(), QStringLiteral("basic 256"));
    EXPECT_EQ(d.CB_Sec_Policy->currentIndex(), 2);

    d.E_Server_Add->setText(QStringLiteral("opc.tcp://h"));
    d.Btn_OK->click();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text,
              QStringLiteral("Error!! Choose the Authorization from its list"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), mrOk);

    // Cancel, then adding again puts the drop-downs back on their first items.
    d.Btn_Cancel->click();
    d.FormType = 1;
    d.show();
    EXPECT_EQ(d.CB_Auth->currentText(), QStringLiteral("Anonymous"));
    EXPECT_EQ(d.CB_Sec_Type->currentIndex(), 0);
    EXPECT_EQ(d.CB_Sec_Policy->currentIndex(), 0);
}

// A drop-down of the server dialog left on typed text that names no item: OK names it and the
// dialog stays open; the same field typed as an item's name in another case then chooses it
// and the server stores that kind. No item used to be stored as the list's last kind.
struct NoItemCase {
    const char* name;
    QComboBox* TFOPC_UA_Add_Server::*combo;
    const char* unknown;
    const char* message;
    const char* known;
    QString TOPC_UA_Server::*field;
    const char* stored;
};

const NoItemCase kNoItem[] = {
    {"Authorization", &TFOPC_UA_Add_Server::CB_Auth, "user",
     "Error!! Choose the Authorization from its list", "ANONYMOUS", &TOPC_UA_Server::Authorization,
     "Anonymous"},
    {"SecurityType", &TFOPC_UA_Add_Server::CB_Sec_Type, "encrypt",
     "Error!! Choose the Security Type from its list", "sign and encrypt",
     &TOPC_UA_Server::SecurityType, "Sign and Encrypt"},
    {"SecurityPolicy", &TFOPC_UA_Add_Server::CB_Sec_Policy, "basic",
     "Error!! Choose the Security Policy from its list", "basic 256 sha 256",
     &TOPC_UA_Server::SecurityPolicy, "Basic 256 SHA 256"},
};

void PrintTo(const NoItemCase& c, std::ostream* os) { *os << c.name; }

class OpcUaServerDialogNoItem : public OpcUaClientWindow,
                                public ::testing::WithParamInterface<NoItemCase> {};

TEST_P(OpcUaServerDialogNoItem, OkNamesTheFieldAndKeepsTheDialogOpen)
{
    const NoItemCase& c = GetParam();
    auto w = open();
    auto type = [](QComboBox* combo, const char* text) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QString::fromUtf8(text));
    };
    m_fakes.dialogs.onShowModal = [&](QDialog& dialog) {
        auto& d = static_cast<TFOPC_UA_Add_Server&>(dialog);
        d.show();
        QTest::keyClicks(d.E_Server_Add, QStringLiteral("opc.tcp://127.0.0.1:4840"));
        // The policy opens only for a security type other than "None".
        type(d.CB_Sec_Type, "Sign");
        QComboBox* combo = d.*c.combo;
        type(combo, c.unknown);
        EXPECT_EQ(combo->currentIndex(), -1);
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), mrOk);
        type(combo, c.known);
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return TModalResult(d.result());
    };
    w->Btn_Add_Server->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, QString::fromUtf8(c.message));
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 1u);
    EXPECT_EQ((*w->OPC_UA_Server_List[0]).*c.field, QString::fromUtf8(c.stored));
}

// The same texts stored in a hand-edited file: Modify shows them with no item chosen, not as the
// list's last kind, and OK asks for a choice before anything is stored.
TEST_P(OpcUaServerDialogNoItem, AStoredTextNamingNoItemIsNotTakenOnModify)
{
    const NoItemCase& c = GetParam();
    {
        OpcUaServerList list;
        auto s = std::make_unique<TOPC_UA_Server>();
        s->Enable = true;
        s->ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:4840");
        s->Authorization = QStringLiteral("Anonymous");
        s->SecurityType = QStringLiteral("Sign");
        s->SecurityPolicy = QStringLiteral("None");
        (*s).*c.field = QString::fromUtf8(c.unknown);
        list.push_back(std::move(s));
        ASSERT_TRUE(saveOpcUaClientFile(programState().File_OPC_UA_Client, list).ok);
    }
    auto w = open();
    m_fakes.dialogs.onShowModal = [&](QDialog& dialog) {
        auto& d = static_cast<TFOPC_UA_Add_Server&>(dialog);
        d.show();
        QComboBox* combo = d.*c.combo;
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.unknown));
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QString::fromUtf8(c.known));
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return TModalResult(d.result());
    };
    w->Btn_Modify_Server->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ((*w->OPC_UA_Server_List[0]).*c.field, QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(DropDowns, OpcUaServerDialogNoItem, ::testing::ValuesIn(kNoItem),
                         test::CaseName{});

TEST_F(OpcUaClientWindow, BrowseAppendsReplacesOrKeepsAndCancelEndsTheBrowse)
{
    writeTwoServers();
    auto w = open();
    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    for (quint8 access : {1, 2, 3}) {
        OpcUaBrowsedVariable v;
        v.displayName = QStringLiteral("n%1").arg(access);
        v.identifierType = 5;
        v.byteString = QStringLiteral("AAE=");
        v.dataType = 99;
        v.accessLevel = access;
        result.variables.push_back(v);
    }
    // Answers per round: the browse window's result, then the read and write questions.
    struct Round {
        TModalResult readAnswer;
        size_t readCount;
    };
    for (const Round& round : {Round{mrYes, 4}, Round{mrNo, 2}, Round{mrCancel, 2}}) {
        m_fakes.dialogs.onShowModal = [&](QDialog& d) {
            auto& scan = static_cast<TFOPC_UA_Scan_Server&>(d);
            scan.show();
            EXPECT_TRUE(scan.LWaiting->isVisibleTo(&scan));
            scan.Timer_ScanTimer();
            m_browser.answer(result);
            EXPECT_FALSE(scan.LWaiting->isVisibleTo(&scan));
            EXPECT_EQ(scan.ACG_OPC_UA_Scan_Var->GetCellEx(8, 1), QStringLiteral("Read"));
            EXPECT_EQ(scan.ACG_OPC_UA_Scan_Var->GetCellEx(2, 1), QString());
            EXPECT_EQ(scan.ACG_OPC_UA_Scan_Var->GetCellEx(5, 1), QStringLiteral("AAE="));
            EXPECT_EQ(scan.ACG_OPC_UA_Scan_Var->GetCellEx(6, 1), QString());
            scan.hide();
            return mrOk;
        };
        m_fakes.dialogs.messageAnswers = {round.readAnswer};
        w->Btn_Scan_Server->click();
        EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), round.readCount);
    }
    // Read ticks: access 1 and 3; the variable taken reads back as Boolean with empty positions.
    const TOPC_UA_Variable& last = *w->OPC_UA_Server_List[0]->Var_List_R.back();
    EXPECT_EQ(last.DispalyName, QStringLiteral("n3"));
    EXPECT_EQ(last.VarType(), QStringLiteral("Boolean"));
    EXPECT_EQ(last.NodeID(), QStringLiteral("AAE="));
    EXPECT_TRUE(last.Position.isEmpty());
    ASSERT_EQ(m_browser.requests.size(), 3u);
    EXPECT_EQ(m_browser.requests[0].server_address, QStringLiteral("opc.tcp://127.0.0.1:1"));

    // Cancel while the browse runs ends it and keeps the lists.
    const size_t before = w->OPC_UA_Server_List[0]->Var_List_W.size();
    m_fakes.dialogs.onShowModal = [&](QDialog& d) {
        auto& scan = static_cast<TFOPC_UA_Scan_Server&>(d);
        scan.show();
        scan.Timer_ScanTimer();
        scan.Btn_Cancel->click();
        return TModalResult(scan.result());
    };
    w->Btn_Scan_Server->click();
    EXPECT_EQ(m_browser.cancels, 1);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_W.size(), before);
}

// Each side's question comes whenever its list holds variables, even with nothing ticked for
// that side: No then empties the list. The select buttons do nothing on an empty browse list.
TEST_F(OpcUaClientWindow, QuestionsComeWithNothingTickedAndNoEmptiesTheList)
{
    writeTwoServers();
    auto w = open();
    TFOPC_UA_Scan_Server& scan = *w->FOPC_UA_Scan_Server;
    scan.List_Var.clear();
    scan.Erase_Table();
    scan.Btn_SelectAllRead->click();
    scan.Btn_SelectAllWrite->click();
    EXPECT_EQ(scan.ACG_OPC_UA_Scan_Var->GetCellEx(1, 1) + scan.ACG_OPC_UA_Scan_Var->GetCellEx(2, 1),
              QString());

    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    OpcUaBrowsedVariable v;
    v.displayName = QStringLiteral("writeOnly");
    v.accessLevel = 2;
    result.variables.push_back(v);
    answerScans(result);
    m_fakes.dialogs.messageAnswers = {mrNo};
    w->Btn_Scan_Server->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);  // the write list was empty: no question
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, programState().lang(5491));
    EXPECT_TRUE(w->OPC_UA_Server_List[0]->Var_List_R.empty());
    ASSERT_EQ(w->OPC_UA_Server_List[0]->Var_List_W.size(), 1u);
    EXPECT_EQ(w->ACG_OPC_UA_Var_W->GetCellEx(2, 1), QStringLiteral("writeOnly"));

    // Now nothing is ticked for writing and the write list holds one: Cancel keeps it.
    result.variables[0].accessLevel = 1;
    answerScans(result);
    m_fakes.dialogs.messages.clear();
    m_fakes.dialogs.messageAnswers = {mrCancel};
    w->Btn_Scan_Server->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, programState().lang(5492));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), 1u);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_W.size(), 1u);
}

// A browse longer than the grids' 1,024 rows: the grids grow to the list, and nothing is cut
// when the grids go back into their server (another row clicked, a row tool, OK).
// A browse the helper had to cut keeps what it listed and says so, with where it stopped.
// A disabled server is browsed too, with every credential it holds whatever its authorization;
// what the browse gives is enabled and left for the user to place, so OK asks for Var/Array
// first.
TEST_F(OpcUaClientWindow, DisabledServerIsBrowsedAndTakenVariablesWaitForVarArray)
{
    {
        OpcUaServerList list;
        auto s = std::make_unique<TOPC_UA_Server>();
        s->Enable = false;
        s->ServerAddress = QStringLiteral("opc.tcp://127.0.0.1:3");
        s->Authorization = QStringLiteral("Anonymous");
        s->UserName = QStringLiteral("operator");
        s->Password = QStringLiteral("secret");
        s->Certificate = QStringLiteral("CERT");
        s->PrivateKey = QStringLiteral("KEY");
        s->SecurityType = s->SecurityPolicy = QStringLiteral("None");
        list.push_back(std::move(s));
        ASSERT_TRUE(saveOpcUaClientFile(programState().File_OPC_UA_Client, list).ok);
    }
    auto w = open();
    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    OpcUaBrowsedVariable v;
    v.displayName = QStringLiteral("Level");
    v.identifierType = 3;
    v.stringname = QStringLiteral("Tank.Level");
    v.nameSpaceIndex = 2;
    v.dataType = 10;
    v.accessLevel = 3;
    result.variables.push_back(v);
    answerScans(result);
    w->Btn_Scan_Server->click();

    ASSERT_EQ(m_browser.requests.size(), 1u);
    const OpcUaBrowseRequest& sent = m_browser.requests[0];
    EXPECT_EQ(sent.user_pass_auth_flag, 0);
    EXPECT_EQ(sent.username, QStringLiteral("operator"));
    EXPECT_EQ(sent.password, QStringLiteral("secret"));
    EXPECT_EQ(sent.cert, QStringLiteral("CERT"));
    EXPECT_EQ(sent.priv_key, QStringLiteral("KEY"));
    const TOPC_UA_Server& server = *w->OPC_UA_Server_List[0];
    ASSERT_EQ(server.Var_List_R.size(), 1u);
    ASSERT_EQ(server.Var_List_W.size(), 1u);
    for (const TOPC_UA_Variable* taken : {server.Var_List_R[0].get(), server.Var_List_W[0].get()}) {
        EXPECT_TRUE(taken->Enable);
        EXPECT_EQ(taken->NodeID(), QStringLiteral("Tank.Level"));
        EXPECT_EQ(taken->nameSpaceIndex, 2);
        const QStringList blanks = {taken->Time, taken->Position, taken->VarArray, taken->Start,
                                    taken->Len,  taken->OnChange, taken->OnCMD,    taken->OnTimer};
        EXPECT_EQ(blanks.join(QString()), QString());
        EXPECT_EQ(taken->StartBit, QStringLiteral("0"));
    }

    const QString varArrayFault = QStringLiteral(
        "Error in Server Number 1 in Read Variable 1!! Var/Array cannot be empty");
    w->Btn_OK->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, varArrayFault);
    EXPECT_EQ(w->result(), 0);
    constexpr int kVarArrayColumn = 7;
    w->ACG_OPC_UA_Var_R->SetCellEx(kVarArrayColumn, 1, QStringLiteral("Variable"));
    w->ACG_OPC_UA_Var_R->SetCellEx(kVarArrayColumn + 3, 1, QStringLiteral("100"));
    w->ACG_OPC_UA_Var_R->SetCellEx(kVarArrayColumn + 4, 1, QStringLiteral("0"));
    w->Btn_OK->click();
    // The read variable now passes; whatever OK says next is not about Var/Array.
    for (size_t i = 1; i < m_fakes.dialogs.messages.size(); ++i)
        EXPECT_NE(m_fakes.dialogs.messages[i].text, varArrayFault);
    if (m_fakes.dialogs.messages.size() == 1) {
        EXPECT_EQ(w->result(), int(mrOk));
    }
}

TEST_F(OpcUaClientWindow, CutBrowseIsTakenAndSaysWhereItStopped)
{
    writeTwoServers();
    auto w = open();
    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    result.message = QStringLiteral("the list ends before the variable ns=1;i=7");
    OpcUaBrowsedVariable v;
    v.displayName = QStringLiteral("first");
    v.dataType = 5;
    v.accessLevel = 1;
    result.variables.push_back(v);
    answerScans(result);
    m_fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_Scan_Server->click();
    EXPECT_EQ(w->FOPC_UA_Scan_Server->ACG_OPC_UA_Scan_Var->GetCellEx(3, 1),
              QStringLiteral("first"));
    ASSERT_FALSE(m_fakes.dialogs.messages.empty());
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, result.message);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.back()->DispalyName, QStringLiteral("first"));
}

TEST_F(OpcUaClientWindow, LongBrowseGrowsTheGridsAndIsNeverCut)
{
    constexpr int kBrowsed = 1500;
    writeTwoServers();
    auto w = open();
    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    for (int i = 0; i < kBrowsed; ++i) {
        OpcUaBrowsedVariable v;
        v.displayName = QStringLiteral("m%1").arg(i);
        v.numeric = quint32(1000 + i);
        v.dataType = 5;
        v.accessLevel = 1;
        result.variables.push_back(v);
    }
    answerScans(result);
    m_fakes.dialogs.messageAnswers = {mrYes};  // append to the two read variables
    w->Btn_Scan_Server->click();
    const int listed = kBrowsed + 2;
    ASSERT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), size_t(listed));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->RowCount(), listed + 2);  // header and a free row
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, listed), QStringLiteral("m1499"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_W->RowCount(), kOpcUaVarRows + 1);

    clickServer(*w, 2);
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->RowCount(), kOpcUaVarRows + 1);
    clickServer(*w, 1);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), size_t(listed));

    // A row tool's change is in the server at once.
    w->ACG_OPC_UA_Var_R->MoveCurrentCell(2, 1, true, true);
    m_fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_DelRow->click();
    ASSERT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), size_t(listed - 1));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, QStringLiteral("b"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(1, w->ACG_OPC_UA_Var_R->RowCount() - 1),
              QStringLiteral("Y"));

    // Browsed variables lack what the check asks for; disabled, OK saves them all.
    for (int r = 2; r < listed; ++r)
        w->ACG_OPC_UA_Var_R->SetCellEx(1, r, QStringLiteral("N"));
    w->Btn_OK->click();
    ASSERT_EQ(w->result(), int(mrOk)) << m_fakes.dialogs.messages.back().text.toStdString();
    const OpcUaClientLoad load = loadOpcUaClientFile(programState().File_OPC_UA_Client);
    ASSERT_EQ(load.servers.size(), 2u);
    EXPECT_EQ(load.servers[0]->Var_List_R.size(), size_t(listed - 1));
    EXPECT_EQ(load.servers[0]->Var_List_R.back()->DispalyName, QStringLiteral("m1499"));
}

// The read page shows at the first opening; later openings keep the page last shown.
TEST_F(OpcUaClientWindow, AnOpeningKeepsThePageLastShown)
{
    writeTwoServers();
    auto w = open();
    EXPECT_EQ(w->PC_OPC_UA_Vars->currentWidget(), w->TS_OPC_UA_Var_Read);
    w->PC_OPC_UA_Vars->setCurrentWidget(w->TS_OPC_UA_Var_Write);
    w->hide();
    w->show();
    EXPECT_EQ(w->PC_OPC_UA_Vars->currentWidget(), w->TS_OPC_UA_Var_Write);
    ASSERT_EQ(w->OPC_UA_Server_List.size(), 2u);
}

// Cancel keeps the edited objects until the next opening, which starts from the file again:
// the edits are gone, no row is marked as copied and no grid stands for a server.
TEST_F(OpcUaClientWindow, AnOpeningStartsFromTheFileAfterACancel)
{
    writeTwoServers();
    auto w = open();
    w->ACG_OPC_UA_Var_R->MoveCurrentCell(2, 1, true, true);
    w->Btn_CopyRowClick();
    w->ACG_OPC_UA_Var_R->SetCellEx(2, 1, QStringLiteral("edited"));
    w->commitVariableGrids();
    w->Ind_Server = 1;
    w->Btn_Cancel->click();
    EXPECT_EQ(w->result(), int(mrCancel));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, QStringLiteral("edited"));

    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->Do_Copy_Read());
    EXPECT_EQ(w->Ind_Server, -1);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, QStringLiteral("a"));
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, 1), QStringLiteral("a"));
}

// The server panel opens 220 pixels high above the splitter; the variables' title belongs to the
// lower panel with the pages, so it stays right above them wherever the splitter is dragged.
TEST_F(OpcUaClientWindow, VariablesTitleStaysAboveThePagesWhenTheSplitterMoves)
{
    auto w = open();
    EXPECT_EQ(w->P_OPC_UA_Server_List->height(), 220);
    auto* lower = w->findChild<QWidget*>(QStringLiteral("P_OPC_UA_Var_List"));
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(lower->isAncestorOf(w->L_Variables_List_Title));
    EXPECT_TRUE(lower->isAncestorOf(w->PC_OPC_UA_Vars));
    auto gap = [&w] {
        const int titleBottom = w->L_Variables_List_Title
                                    ->mapTo(w.get(), QPoint(0, w->L_Variables_List_Title->height()))
                                    .y();
        return w->PC_OPC_UA_Vars->mapTo(w.get(), QPoint(0, 0)).y() - titleBottom;
    };
    const int before = gap();
    EXPECT_GE(before, 0);
    EXPECT_LT(before, 12);
    QList<int> sizes = w->Splitter1->sizes();
    sizes[0] -= 60;
    sizes[1] += 60;
    w->Splitter1->setSizes(sizes);
    QApplication::processEvents();
    EXPECT_EQ(gap(), before);
}

// The access level of each browsed variable sets its ticks and its access text; a showing
// without an address lists the last browse again. The shared select and clear handlers act on
// the column of the button that calls them, and the editor's own takers append without asking.
TEST_F(OpcUaClientWindow, BrowsedAccessTicksAndTheHandlersOfTheBrowseWindow)
{
    struct Row {
        quint8 access;
        const char *read, *write, *shown;
    };
    const Row rows[] = {{0, "Y", "Y", "Read/Write"},
                        {1, "Y", "", "Read"},
                        {2, "", "Y", "Write"},
                        {3, "Y", "Y", "Read/Write"},
                        {5, "Y", "", "Read/Write"}};
    writeTwoServers();
    auto w = open();
    TFOPC_UA_Scan_Server& scan = *w->FOPC_UA_Scan_Server;
    TExtColumnGrid& g = *scan.ACG_OPC_UA_Scan_Var;
    OpcUaBrowseResult result;
    result.status = OpcUaBrowseResult::Status::Ok;
    for (const Row& row : rows) {
        OpcUaBrowsedVariable v;
        v.displayName = QStringLiteral("a%1").arg(row.access);
        v.dataType = 5;
        v.accessLevel = row.access;
        result.variables.push_back(v);
    }
    scan.Server.server_address = QStringLiteral("opc.tcp://127.0.0.1:1");
    scan.show();
    scan.Timer_ScanTimer();
    m_browser.answer(result);
    auto checkRows = [&] {
        ASSERT_EQ(g.RowCount(), int(std::size(rows)) + 1);
        for (int r = 1; r < g.RowCount(); ++r) {
            const Row& row = rows[r - 1];
            SCOPED_TRACE(row.access);
            EXPECT_EQ(g.GetCellEx(0, r), QString::number(r));
            EXPECT_EQ(g.GetCellEx(1, r), QLatin1String(row.read));
            EXPECT_EQ(g.GetCellEx(2, r), QLatin1String(row.write));
            EXPECT_EQ(g.GetCellEx(8, r), QLatin1String(row.shown));
        }
    };
    checkRows();
    scan.hide();
    scan.Server.server_address.clear();
    scan.show();
    QApplication::processEvents();
    EXPECT_EQ(m_browser.requests.size(), 1u);
    checkRows();

    // The access column takes typed text; the browsed values do not.
    g.setFocus();
    for (int c : {3, 8}) {
        g.MoveCurrentCell(c, 1, true, true);
        QTest::keyClick(&g, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(g.GetCellEx(3, 1), QStringLiteral("a0"));
    EXPECT_EQ(g.GetCellEx(8, 1), QStringLiteral("zz"));

    scan.Btn_ClearAllReadClick(scan.Btn_ClearAllWrite);
    scan.Btn_SelectAllReadClick(scan.Btn_SelectAllRead);
    scan.Btn_ClearAllReadClick(&scan);
    for (int r = 1; r < g.RowCount(); ++r) {
        EXPECT_EQ(g.GetCellEx(1, r), QStringLiteral("Y")) << r;
        EXPECT_EQ(g.GetCellEx(2, r), QStringLiteral("N")) << r;
    }
    scan.hide();

    m_fakes.dialogs.messages.clear();
    w->Add_Variables_In_Read();
    w->Add_Variables_In_Write();
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    // The grids show the new variables, so taking the grids back keeps them.
    w->commitVariableGrids();
    ASSERT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), 2 + std::size(rows));
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.back()->DispalyName, QStringLiteral("a5"));
    EXPECT_TRUE(w->OPC_UA_Server_List[0]->Var_List_W.empty());
}

TEST_F(OpcUaClientWindow, ScanWithoutServerOrWithEmptyAddressStartsNoBrowse)
{
    auto w = open();
    w->Btn_Scan_Server->click();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text, programState().lang(5490));

    TFOPC_UA_Scan_Server scan(RuleEditorContext{&programState(), QString(), &m_fakes.dialogs},
                              &m_browser);
    scan.Server.server_address.clear();
    scan.show();
    QApplication::processEvents();
    EXPECT_FALSE(scan.Timer_Scan->isActive());
    EXPECT_TRUE(m_browser.requests.empty());
    scan.hide();
}

// Leaving a variable grid for another control of the window takes the grid into the server
// whose lists it shows, even when the arrow keys moved the server grid to another row first.
TEST_F(OpcUaClientWindow, LeavingAGridSavesItIntoTheServerItShows)
{
    writeTwoServers();
    auto w = open();
    QApplication::setActiveWindow(w.get());
    TExtColumnGrid* r = w->ACG_OPC_UA_Var_R;
    w->ACG_OPC_UA_Server->setFocus();
    QTest::keyClick(w->ACG_OPC_UA_Server, Qt::Key_Down);
    ASSERT_EQ(w->ACG_OPC_UA_Server->Row(), 2);
    ASSERT_EQ(r->GetCellEx(2, 1), QStringLiteral("a"));
    r->setFocus();
    EXPECT_EQ(w->Ind_Server, 0);
    r->SetCellEx(2, 1, QStringLiteral("renamed"));
    w->ACG_OPC_UA_Server->setFocus();
    EXPECT_EQ(w->Ind_Server, -1);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, QStringLiteral("renamed"));
    EXPECT_EQ(w->OPC_UA_Server_List[1]->Var_List_R[0]->DispalyName, QStringLiteral("c"));
    // The write grid goes into the write list only.
    w->ACG_OPC_UA_Var_W->setFocus();
    w->ACG_OPC_UA_Var_W->SetCellEx(2, 1, QStringLiteral("w"));
    w->ACG_OPC_UA_Server->setFocus();
    ASSERT_EQ(w->OPC_UA_Server_List[0]->Var_List_W.size(), 1u);
    EXPECT_EQ(w->OPC_UA_Server_List[0]->Var_List_R.size(), 2u);
}

// The calls the editor offers a caller beside its buttons.
TEST_F(OpcUaClientWindow, NamedCallsForACaller)
{
    writeTwoServers();
    auto w = open();
    clickServer(*w, 2);
    int spRead = -1, spWrite = -1;
    w->Start_Position(spRead, spWrite);
    EXPECT_EQ(spRead, 12);
    EXPECT_EQ(spWrite, 0);

    w->Ind_Server = 1;
    w->ACG_OPC_UA_Var_W->SetCellEx(2, 1, QStringLiteral("w"));
    w->Save_Variable_in_Write();
    ASSERT_EQ(w->OPC_UA_Server_List[1]->Var_List_W.size(), 1u);
    EXPECT_EQ(w->OPC_UA_Server_List[1]->Var_List_R.size(), 2u);

    // An erased grid is bound to no server: taking the grids back keeps the lists.
    w->Erase_OPC_UA_Var_R_List();
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(2, 1), QString());
    EXPECT_EQ(w->ACG_OPC_UA_Var_R->GetCellEx(1, 1), QStringLiteral("Y"));
    w->commitVariableGrids();
    EXPECT_EQ(w->OPC_UA_Server_List[1]->Var_List_R.size(), 2u);
    clickServer(*w, 2);

    w->ACG_OPC_UA_Var_R->MoveCurrentCell(2, 1, true, true);
    w->Btn_CopyRowClick();
    EXPECT_TRUE(w->Do_Copy_Read());
    EXPECT_FALSE(w->Do_Copy_Write());

    w->ACG_OPC_UA_Var_R->SetCellEx(11, 1, QStringLiteral("1500"));
    EXPECT_FALSE(w->Controllo_Dati());
    ASSERT_FALSE(m_fakes.dialogs.messages.empty());
    EXPECT_EQ(m_fakes.dialogs.messages.back().text,
              QStringLiteral("Error in Server Number 2 in Read Variable 1!! Position must be "
                             "between 0 and 1499"));

    w->Delete_Server_Var_OPC_UA();
    EXPECT_TRUE(w->OPC_UA_Server_List.empty());
    w->commitVariableGrids();
    EXPECT_EQ(w->shownServer(), -1);
}

}  // namespace
}  // namespace zfw
