// The M-Bus network window as a user drives it: opening and saving, selection, the add and
// paste flows with the paste dialog, import, cancel, the layouts and the reactions.

#include "editors/metering/UMeter_Bus.h"
#include "editors/metering/UNewIDNode.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "controls/ExtPageControl.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QString goldenPath() { return QStringLiteral(ZFW_TEST_DATA_DIR "/metering/network_sample.xml"); }

// An enabled wired node "Heat" at primary address 5, without variables.
TNodo heatNode()
{
    TNodo node;
    node.Enable = 1;
    node.MBus_Type = 1;
    node.Node_Pri = 5;
    node.Description = QStringLiteral("Heat");
    return node;
}

// A project "P" with the English texts; the window and its paste dialog use the fake dialogs.
class MeterBusWindow : public test::TempStateTest {
protected:
    // The base SetUp runs first so the state lives in the temporary root. Set_Files derives
    // File_M_Bus and the other paths from Dir_Project, so it must follow the folder setup. The
    // window is created last, with the fake dialogs, after the language texts are filled.
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        s.Dir_Exe = root();
        s.Dir_Projects = joinPath(root(), QStringLiteral("PROJECTS"));
        s.Project_Name = QStringLiteral("P");
        s.Dir_Project = joinPath(s.Dir_Projects, s.Project_Name);
        s.SW_Code = QString::fromLatin1(Build_SW_Code);
        ASSERT_TRUE(QDir().mkpath(s.Dir_Project));
        Set_Files(s);
        Fill_Default_Language(s);
        window = std::make_unique<TFMeter_Bus>(nullptr, &fakes.dialogs);
    }

    QString file() const { return programState().File_M_Bus; }
    QString text(int n) const { return programState().lang(n); }
    // The file is written first; FormShow then loads it and builds the tree.
    void openWith(const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(file(), bytes));
        window->FormShow();
    }
    // Events are processed after the selection changes, so the window's reactions to the new
    // current item have run before the caller asserts.
    void click(QTreeWidgetItem* item)
    {
        window->TW->setCurrentItem(item);
        QApplication::processEvents();
    }
    // The root's children are the nodes, and each node's children are its variables.
    QTreeWidgetItem* nodeItem(int i) const { return window->NODE_ORIG->child(i); }
    // The texts of every message shown through the fake dialogs, in the order they were shown.
    QStringList messages() const
    {
        QStringList l;
        for (const auto& m : fakes.dialogs.messages)
            l.append(m.text);
        return l;
    }

    test::ScopedFakeServices fakes;
    std::unique_ptr<TFMeter_Bus> window;
};

TEST_F(MeterBusWindow, OkWithoutAChangeWritesTheFileByteForByte)
{
    // The golden network has three nodes, and the second is wireless. OK without a change must
    // show no message and write back identical bytes.
    const QByteArray golden = test::readFile(goldenPath());
    openWith(golden);
    ASSERT_EQ(window->NODE_ORIG->childCount(), 3);
    EXPECT_EQ(window->NODE_ORIG->text(0), QStringLiteral("M-Bus Network"));
    EXPECT_TRUE(nodeItem(1)->text(0).startsWith(QStringLiteral("wM-Bus Node - Address ")));
    window->Btn_OK->click();
    EXPECT_EQ(window->result(), int(mrOk));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(test::readFile(file()), golden);
}

TEST_F(MeterBusWindow, OpeningWithoutAFileShowsTheRootAndNoPasting)
{
    // Without a file the tree holds only the root. Both paste actions are off because nothing has
    // been copied. The wireless panel is hidden and the primary address choice shown, and
    // CB_Cut_After offers 250 entries.
    window->FormShow();
    EXPECT_EQ(window->TW->topLevelItemCount(), 1);
    EXPECT_EQ(window->NODE_ORIG->childCount(), 0);
    EXPECT_FALSE(window->PasteVariable1->isEnabled());
    EXPECT_FALSE(window->PasteNode1->isEnabled());
    EXPECT_FALSE(window->P_wMBus_Node->isVisibleTo(window.get()));
    EXPECT_TRUE(window->RB_ID_Primary->isVisibleTo(window.get()));
    EXPECT_EQ(window->CB_Cut_After->count(), 250);
    EXPECT_EQ(window->btn_Add_Node->text(), QStringLiteral("ADD NODE"));
}

TEST_F(MeterBusWindow, SideTabsShowTheWholeDefaultTexts)
{
    window->FormShow();
    EXPECT_EQ(window->ExtTabSheet1->TabCaption(), QStringLiteral("Nodes"));
    EXPECT_EQ(window->ExtTabSheet2->TabCaption(), QStringLiteral("Variables"));
}

// The window object lives on between openings: a reopen starts with nothing selected, the
// pages as a new window shows them and buttons that add.
TEST_F(MeterBusWindow, AReopenShowsCleanPagesAndAWorkingAddButton)
{
    TNodo node = heatNode();
    TVariabile v;
    v.Description = QStringLiteral("Energy");
    v.PositionData = 12;
    node.Var_List = {v};
    const QByteArray bytes = mbusNetworkBytes({node});
    openWith(bytes);
    // The page values right after the first opening are the reference for a clean page after the
    // reopen.
    const TNodePageValues freshNode = window->nodePageValues();
    const TVarPageValues freshVar = window->varPageValues();

    // Selecting the variable and then its node leaves the node page in modify mode, holding Heat,
    // before OK closes the window.
    click(nodeItem(0)->child(0));
    click(nodeItem(0));
    ASSERT_EQ(window->btn_Add_Node->text(), QStringLiteral("MODIFY NODE"));
    ASSERT_EQ(window->E_New_Node_Desc->text(), QStringLiteral("Heat"));
    window->Btn_OK->click();
    ASSERT_EQ(window->result(), int(mrOk));

    window->FormShow();
    EXPECT_EQ(window->btn_Add_Node->text(), QStringLiteral("ADD NODE"));
    EXPECT_EQ(window->btn_Add_Var->text(), QStringLiteral("ADD VARIABLE"));
    EXPECT_EQ(window->nodePageValues(), freshNode);
    EXPECT_EQ(window->varPageValues(), freshVar);
    EXPECT_EQ(window->TW->currentItem(), nullptr);

    // Address 6 is free, so the click must add a second node and not modify Heat.
    window->E_New_Node_ID_Pri->setText(QStringLiteral("6"));
    window->btn_Add_Node->click();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(window->NODE_ORIG->childCount(), 2);
    EXPECT_TRUE(nodeItem(1)->text(0).startsWith(QStringLiteral("ID 6 ")));
}

// A pasted control character is refused where it was typed instead of vanishing on the way
// to the file; a tab goes through the file and comes back.
TEST_F(MeterBusWindow, AControlCharacterIsRefusedWithItsFieldNamed)
{
    window->FormShow();
    // The control character is refused with a message that names the field, and no node is added.
    // A tab is accepted and comes back unchanged after saving and loading.
    window->E_New_Node_Desc->setText(QStringLiteral("Heat\u0001"));
    window->btn_Add_Node->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Error!! \"Description\" holds the control character U+0001, "
                              "which the network file cannot store")});
    EXPECT_EQ(window->NODE_ORIG->childCount(), 0);

    window->E_New_Node_Desc->setText(QStringLiteral("Heat\tA"));
    window->btn_Add_Node->click();
    ASSERT_EQ(window->NODE_ORIG->childCount(), 1);
    window->Btn_OK->click();
    const MBusNetworkLoad saved = loadMBusNetwork(file());
    ASSERT_EQ(saved.nodes.size(), 1u);
    EXPECT_EQ(saved.nodes[0].Description, QStringLiteral("Heat\tA"));
}

TEST_F(MeterBusWindow, SelectingAVariableFillsBothPagesAndAddNodeRefusesItsNodesAddress)
{
    // The keys are 100 to 115, one for each of the 16 key boxes, so each box can be matched to its
    // key.
    TNodo node = heatNode();
    for (int i = 0; i < 16; ++i)
        node.wMBus_Key[std::size_t(i)] = QString::number(i + 100);
    TVariabile v;
    v.Enable = true;
    v.Description = QStringLiteral("Energy");
    v.PositionData = 12;
    v.TP_Mod_Year = 100;
    v.Position = 3;
    node.Var_List = {v};
    openWith(mbusNetworkBytes({node}));

    click(nodeItem(0)->child(0));
    EXPECT_EQ(window->ExtPageControl1->ActivePage(), window->ExtTabSheet2);
    EXPECT_EQ(window->btn_Add_Node->text(), QStringLiteral("ADD NODE"));
    EXPECT_EQ(window->btn_Add_Var->text(), QStringLiteral("MODIFY VARIABLE"));
    EXPECT_EQ(window->E_New_Node_ID_Pri->text(), QStringLiteral("5"));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(window->E_wMBus_K[std::size_t(i)]->text(), QString::number(i + 100));
    EXPECT_EQ(window->E_New_Var_Desc->text(), QStringLiteral("Energy"));
    EXPECT_EQ(window->E_Var_MR->text(), QStringLiteral("12"));
    // The year register boxes show TP_Mod_Year plus 1 to 5, so ST_TP[4] shows 100 + 5 = 105.
    EXPECT_EQ(window->ST_TP[4]->text(), QStringLiteral("105"));

    // The new node would take address 5, which the selected variable's node already has: text 1891
    // is shown and nothing is added.
    window->btn_Add_Node->click();
    EXPECT_EQ(messages(), QStringList{text(1891)});
    EXPECT_EQ(window->NODE_ORIG->childCount(), 1);

    window->E_New_Node_ID_Pri->setText(QStringLiteral("6"));
    window->btn_Add_Node->click();
    ASSERT_EQ(window->NODE_ORIG->childCount(), 2);
    EXPECT_EQ(nodeItem(1)->text(0), QStringLiteral("ID 6 - Heat"));

    // Selecting a node shows the node page in modify mode and clears the variable page, with
    // Position back at 1.
    click(nodeItem(0));
    EXPECT_EQ(window->ExtPageControl1->ActivePage(), window->ExtTabSheet1);
    EXPECT_EQ(window->btn_Add_Node->text(), QStringLiteral("MODIFY NODE"));
    EXPECT_EQ(window->E_New_Var_Desc->text(), QString());  // ready for a new variable
    EXPECT_EQ(window->E_Position->text(), QStringLiteral("1"));
}

// A scan report file writes the wireless address ABCDEF12h as -1412567278: the node is
// modified without retyping it, and the text goes back to the file as it was read.
TEST_F(MeterBusWindow, AWirelessAddressInItsSignedFormIsKeptOnModify)
{
    TNodo node;
    node.Enable = 1;
    node.MBus_Type = 0;
    node.Description = QStringLiteral("Water");
    node.wMBus_ManID = QStringLiteral("1234");
    node.wMBus_Add = QStringLiteral("-1412567278");
    node.wMBus_Ver = QStringLiteral("1");
    node.wMBus_DevType = QStringLiteral("7");
    openWith(mbusNetworkBytes({node}));

    click(nodeItem(0));
    EXPECT_EQ(window->E_wMBus_Add->text(), QStringLiteral("-1412567278"));
    window->E_New_Node_Desc->setText(QStringLiteral("Cold water"));
    window->btn_Add_Node->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_EQ(nodeItem(0)->text(0),
              QStringLiteral("wM-Bus Node - Address -1412567278 - Cold water"));

    window->Btn_OK->click();
    node.Description = QStringLiteral("Cold water");
    // The saved bytes equal what the writer makes from the same node with only the description
    // changed, so the address text is written back exactly as it was read.
    EXPECT_EQ(test::readFile(file()), mbusNetworkBytes({node}));
}

TEST_F(MeterBusWindow, APastedNodeAsksForRegistersRowByRowAndComesWithItsSwitchesOff)
{
    TNodo node = heatNode();
    node.Enable_NS = node.Enable_IN = node.Enable_MS = node.Enable_AN = 1;
    node.Node_State = 900;
    node.Ident_Num = 901;
    TVariabile a;
    a.Enable = true;
    a.Description = QStringLiteral("A");
    a.PositionData = 10;
    TVariabile b = a;
    b.Description = QStringLiteral("B");
    b.PositionData = 11;
    node.Var_List = {a, b};
    openWith(mbusNetworkBytes({node}));

    click(nodeItem(0));
    window->CopyNode1->trigger();
    EXPECT_TRUE(window->PasteNode1->isEnabled());

    // tries counts the refused first OK, so the test proves that the dialog stayed open once and
    // then accepted.
    int tries = 0;
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<TFNewIDNode&>(d);
        dialog.FormShow();
        EXPECT_EQ(dialog.Form_Type, 1);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Node ID"));
        EXPECT_EQ(dialog.gridRowCount(), 7);
        EXPECT_EQ(dialog.gridCell(0, 4), QStringLiteral("Modbus Register"));
        EXPECT_EQ(dialog.gridCell(2, 4), QStringLiteral("B"));
        EXPECT_EQ(dialog.gridCell(1, 4), QStringLiteral("11"));
        // First OK: the same address and registers are refused, the dialog stays.
        dialog.setGridCell(1, 2, QStringLiteral("0"));
        // Pasting unchanged would repeat the copied node's address and registers. These cells are
        // set so that the first OK is refused on the address and on each register group, which
        // gives the three messages checked below.
        dialog.setGridCell(1, 5, QStringLiteral("0"));
        dialog.LbButton2Click();
        ++tries;
        EXPECT_EQ(dialog.result(), 0);
        // The second OK uses free values: address 8, registers 20 and 21 and node state 950.
        dialog.E_New_Node_ID_Pri->setText(QStringLiteral("8"));
        dialog.setGridCell(1, 1, QStringLiteral("20"));
        dialog.setGridCell(1, 4, QStringLiteral("21"));
        dialog.E_MR_NodeState->setText(QStringLiteral("950"));
        dialog.LbButton2Click();
        return TModalResult(dialog.result());
    };
    window->PasteNode1->trigger();
    EXPECT_EQ(tries, 1);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 3);  // the address, then each group's register
    EXPECT_EQ(shown[0], text(1890));
    ASSERT_EQ(window->NODE_ORIG->childCount(), 2);
    EXPECT_EQ(nodeItem(1)->text(0), QStringLiteral("ID 8 - Heat"));
    EXPECT_EQ(nodeItem(1)->childCount(), 2);

    window->Btn_OK->click();
    const MBusNetworkLoad saved = loadMBusNetwork(file());
    ASSERT_EQ(saved.nodes.size(), 2u);
    const TNodo& n = saved.nodes[1];
    EXPECT_EQ(n.Node_Pri, 8);
    EXPECT_EQ(n.Node_State, 950);
    // The pasted node keeps its variables and new registers, but every enable switch is saved off.
    EXPECT_EQ(n.Enable_NS + n.Enable_IN + n.Enable_MS + n.Enable_AN + n.Enable_RSSI, 0);
    EXPECT_EQ(n.Var_List[0].PositionData, 20);
    EXPECT_EQ(n.Var_List[1].PositionData, 21);
}

TEST_F(MeterBusWindow, CopyBuffersOutliveClosing)
{
    TNodo node;
    node.MBus_Type = 1;
    TVariabile v;
    v.Description = QStringLiteral("V");
    node.Var_List = {v};
    openWith(mbusNetworkBytes({node}));
    click(nodeItem(0)->child(0));
    // The variable is copied, the window is cancelled and shown again: only the variable buffer is
    // kept, so only Paste Variable is enabled.
    window->CopyVariable1->trigger();
    window->Btn_Cancel->click();
    window->FormShow();
    EXPECT_TRUE(window->PasteVariable1->isEnabled());
    EXPECT_FALSE(window->PasteNode1->isEnabled());
}

TEST_F(MeterBusWindow, ImportWithNoLeavesTheFileAndWithYesReplacesIt)
{
    const QByteArray golden = test::readFile(goldenPath());
    openWith(mbusNetworkBytes({}));
    const QString other = joinPath(root(), QStringLiteral("other.xml"));
    ASSERT_TRUE(test::writeFile(other, golden));

    // Answering No to question 1906 leaves both the file and the tree untouched.
    fakes.dialogs.fileAnswers = {other};
    fakes.dialogs.messageAnswers = {mrNo};
    window->Btn_ImportNet->click();
    EXPECT_EQ(messages(), QStringList{text(1906)});
    EXPECT_EQ(test::readFile(file()), mbusNetworkBytes({}));
    EXPECT_EQ(window->NODE_ORIG->childCount(), 0);

    fakes.dialogs.fileAnswers = {other};
    fakes.dialogs.messageAnswers = {mrYes};
    window->Btn_ImportNet->click();
    // Yes replaces the project file at once, before OK, so a Cancel right after has nothing to
    // undo and the file stays the imported one.
    EXPECT_EQ(test::readFile(file()), golden);  // before OK
    EXPECT_EQ(window->NODE_ORIG->childCount(), 3);
    window->Btn_Cancel->click();  // nothing changed since the import
    EXPECT_EQ(window->result(), int(mrCancel));
    EXPECT_EQ(test::readFile(file()), golden);

    // Picking the project's own file leaves it as it is and shows its network again.
    window->E_New_Node_ID_Pri->setText(QStringLiteral("77"));
    window->btn_Add_Node->click();
    ASSERT_EQ(window->NODE_ORIG->childCount(), 4);
    fakes.dialogs.messages.clear();
    fakes.dialogs.fileAnswers = {file()};
    fakes.dialogs.messageAnswers = {mrYes};
    // Picking the project's own file still asks 1906. It then reloads the file, dropping the
    // unsaved node 77, and clears the change flag.
    window->Btn_ImportNet->click();
    EXPECT_EQ(messages(), QStringList{text(1906)});
    EXPECT_EQ(test::readFile(file()), golden);
    EXPECT_EQ(window->NODE_ORIG->childCount(), 3);
    EXPECT_FALSE(window->model().Is_Change);
}

// The main window may stand anywhere: the editor still opens in the middle of the screen.
TEST_F(MeterBusWindow, OpensCentredOnTheScreenWhereverItsParentIs)
{
    QWidget parent;
    // The parent stands small at the screen's top-left corner. The editor's frame centre must
    // still lie within 1 pixel of the centre of the available screen area.
    parent.setGeometry(0, 0, 200, 150);
    parent.show();
    TFMeter_Bus editor(&parent, &fakes.dialogs);
    editor.show();
    QApplication::processEvents();
    const QRect available = editor.screen()->availableGeometry();
    const QPoint offset = editor.frameGeometry().center() - available.center();
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    editor.hide();
}

// The checks as the window offers them: on the pages as typed and the tree's selection, each
// showing its own message.
TEST_F(MeterBusWindow, ChecksReadThePagesAndShowTheirMessages)
{
    TNodo node = heatNode();
    node.Node_State = 10;
    TVariabile v;
    v.Enable = true;
    v.Description = QStringLiteral("Energy");
    v.PositionData = 12;
    v.Position = 1;
    node.Var_List = {v};
    openWith(mbusNetworkBytes({node}));

    // Address 5 is Heat's, so the new-node check refuses it and 6 passes. Check_Node_ID with 5
    // gives false for 0 and true for 1. Check_Node_ID2(5, 0) shows text 1890 where the first two
    // show 1892.
    window->E_New_Node_ID_Pri->setText(QStringLiteral("5"));
    EXPECT_FALSE(window->Controllo_Dati_New_Nodo());
    window->E_New_Node_ID_Pri->setText(QStringLiteral("6"));
    EXPECT_TRUE(window->Controllo_Dati_New_Nodo());
    EXPECT_FALSE(window->Check_Node_ID(5, 0));
    EXPECT_TRUE(window->Check_Node_ID(5, 1));
    EXPECT_FALSE(window->Check_Node_ID2(5, 0));
    EXPECT_EQ(messages(), (QStringList{text(1892), text(1892), text(1890)}));

    fakes.dialogs.messages.clear();
    // Check_Registers returns true when the register is taken. Register 10 is the node state and
    // 11 is free.
    EXPECT_TRUE(window->Check_Registers(10, 0, 0, true));
    EXPECT_FALSE(window->Check_Registers(11, 0, 0, true));
    window->E_Var_MR->setText(QStringLiteral("12"));
    // Register 12 belongs to Energy, so a new variable using it is refused with Energy's message.
    // With Energy itself selected and the argument false, the same register passes without a
    // message.
    EXPECT_FALSE(window->Controllo_Dati_New_Var(true));
    click(nodeItem(0)->child(0));
    EXPECT_TRUE(window->Controllo_Dati_New_Var(false));
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("Error!! ModBus Register already use in the Node "
                                          "\"Heat\" (Node State)"),
                           QStringLiteral("Error!! ModBus Register already use in the Node "
                                          "\"Heat\", Variable \"Energy\" (Modbus Register)")}));
    // The checks only read the pages and the tree: the model still holds one node.
    EXPECT_EQ(window->model().Nodi_List.size(), 1u);
}

TEST_F(MeterBusWindow, CancelAfterAChangeAsksAndNoKeepsTheEdits)
{
    window->FormShow();
    window->E_New_Node_ID_Pri->setText(QStringLiteral("3"));
    window->btn_Add_Node->click();
    ASSERT_EQ(window->NODE_ORIG->childCount(), 1);
    fakes.dialogs.messageAnswers = {mrNo};
    // Cancel after a change asks question 1896. No keeps the window open (result 0) and keeps the
    // added node. Yes closes it without writing, so the file, absent at the start, is still
    // absent.
    window->Btn_Cancel->click();
    EXPECT_EQ(messages(), QStringList{text(1896)});
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(window->NODE_ORIG->childCount(), 1);
    fakes.dialogs.messageAnswers = {mrYes};
    window->Btn_Cancel->click();
    EXPECT_EQ(window->result(), int(mrCancel));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(MeterBusWindow, AReadingErrorAsksBeforeOkOverwritesTheFile)
{
    // The load reports an error naming M_Bus.xml but still yields two nodes. OK then asks before
    // overwriting: No keeps the broken bytes, and Yes writes the two nodes.
    const QByteArray broken =
        "<M-Bus_Network><Nodo Descrizione=\"A\"/><Nodo>"
        "<Variabile Type=\"x\" Fun_Field=\"0\" Dim=\"0\"/></Nodo>"
        "</M-Bus_Network>";
    openWith(broken);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("M_Bus.xml")));
    EXPECT_EQ(window->NODE_ORIG->childCount(), 2);
    fakes.dialogs.messageAnswers = {mrNo};
    window->Btn_OK->click();
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(test::readFile(file()), broken);
    fakes.dialogs.messageAnswers = {mrYes};
    window->Btn_OK->click();
    EXPECT_EQ(window->result(), int(mrOk));
    EXPECT_EQ(loadMBusNetwork(file()).nodes.size(), 2u);
}

TEST_F(MeterBusWindow, YearRegisterBoxesFollowTheTypedYear)
{
    window->FormShow();
    window->E_TP_Year->setText(QStringLiteral("100"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window->ST_TP[std::size_t(i)]->text(), QString::number(101 + i));
    // A year that is not a number sets all five boxes to 0.
    window->E_TP_Year->setText(QStringLiteral("x"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window->ST_TP[std::size_t(i)]->text(), QStringLiteral("0"));
}

TEST_F(MeterBusWindow, LayoutsFollowTheTypeAndTheListKind)
{
    TNodo byPosition;
    byPosition.MBus_Type = 1;
    byPosition.Var_List_Type = 1;
    TNodo byType = byPosition;
    byType.Var_List_Type = 0;
    // The second node gets address 2, so the two nodes do not share an address.
    byType.Node_Pri = 2;
    openWith(mbusNetworkBytes({byPosition, byType}));
    QWidget* w = window.get();
    QWidget* varPage = window->ExtTabSheet2;  // in the background while a node is selected

    click(nodeItem(0));
    EXPECT_FALSE(window->CB_Var_ToD->isVisibleTo(varPage));
    EXPECT_TRUE(window->E_Position->isVisibleTo(varPage));
    EXPECT_TRUE(window->GroupBox4->isEnabled());
    // The node listed by position shows the Position field and no ToD list, and E_Var_MR sits one
    // 24-pixel row below E_Length. The node listed by type shows the reverse.
    EXPECT_EQ(window->E_Var_MR->y() - window->E_Length->y(), 24);

    click(nodeItem(1));
    EXPECT_TRUE(window->CB_Var_ToD->isVisibleTo(varPage));
    EXPECT_FALSE(window->E_Position->isVisibleTo(varPage));
    EXPECT_FALSE(window->GroupBox4->isEnabled());
    window->CB_Var_ToD->setCurrentIndex(20);  // "Time Point"
    EXPECT_TRUE(window->GroupBox4->isEnabled());
    window->CB_Var_ToD->setCurrentIndex(21);  // "VIF is in ASCII"
    EXPECT_TRUE(window->E_VIF_ASCII->isEnabled());
    EXPECT_FALSE(window->GroupBox4->isEnabled());

    window->CB_Float->setChecked(true);
    // Variable Length unchecks Float and disables it, and enables E_Length. Going back to index 1
    // enables Float again, but it stays unchecked.
    window->CB_Var_Dim->setCurrentIndex(7);  // "Variable Length"
    EXPECT_FALSE(window->CB_Float->isChecked());
    EXPECT_FALSE(window->CB_Float->isEnabled());
    EXPECT_TRUE(window->E_Length->isEnabled());
    window->CB_Var_Dim->setCurrentIndex(1);
    EXPECT_TRUE(window->CB_Float->isEnabled());
    EXPECT_FALSE(window->CB_Float->isChecked());

    // Type 0 shows the wireless panel, hides the primary address choice and the access number, and
    // moves the manufacturer-specific box below the panel.
    window->CB_MBus_Type->setCurrentIndex(0);
    EXPECT_TRUE(window->P_wMBus_Node->isVisibleTo(w));
    EXPECT_FALSE(window->RB_ID_Primary->isVisibleTo(w));
    EXPECT_FALSE(window->CB_Access_Number->isVisibleTo(w));
    EXPECT_TRUE(window->CB_Manu_Spec_Data->isVisibleTo(w));
    EXPECT_GT(window->CB_Manu_Spec_Data->y(), window->P_wMBus_Node->geometry().bottom());
}

TEST_F(MeterBusWindow, TheVifeListOpensRightAligned)
{
    window->FormShow();
    window->show();
    window->ExtPageControl1->SetActivePage(window->ExtTabSheet2);
    QApplication::processEvents();
    TAlignedComboBox* vife = window->CB_VIFE;
    ASSERT_TRUE(vife->isVisible());
    vife->showPopup();
    QApplication::processEvents();
    QWidget* popup = vife->view()->window();
    EXPECT_GT(popup->width(), vife->width());
    // The popup is wider than the box, and its right edge lines up with the box's right edge in
    // global coordinates.
    EXPECT_EQ(popup->geometry().right(), vife->mapToGlobal(QPoint(vife->width() - 1, 0)).x());
    vife->hidePopup();
    window->hide();
}

// The paste dialog on its own: the edge cases of its check as one table.
struct PasteDialogCase {
    const char* name;
    int mode;
    // The address goes to both the primary and the wireless address of the request, and each index
    // becomes one Modbus register row described as V.
    const char* address;
    std::vector<const char*> index;
    // The first shown message must start with this text; 0 means no message and the dialog closes
    // with OK.
    int message;  // 0: closes with OK
};

// Register 10 belongs to the network's enabled variable, so it is refused with 1805. An empty
// index and 59996 are refused with 2017 and 2018. In mode 3 the address 0x100000000 is refused
// with 2015, while the signed form of a wireless address passes.
const PasteDialogCase kPasteDialogCases[] = {
    {"ReScaleEmptyRefused", 2, "", {"100", "", "0"}, 2017},
    {"ReScaleTypedAccepted", 2, "", {"100", "0", "0"}, 0},
    {"TimePoint59996Refused", 2, "", {"100", "0", "59996"}, 2018},
    {"TimePointZeroAccepted", 2, "", {"100", "5", "0"}, 0},
    {"RegisterOfAnEnabledVariable", 2, "", {"10", "0", "0"}, 1805},
    {"NodeWithoutVariables", 1, "7", {""}, 0},
    {"WirelessAddressTooLarge", 3, "0x100000000", {""}, 2015},
    {"WirelessAddressSignedForm", 3, "-1412567278", {""}, 0},
};

class PasteDialog : public MeterBusWindow, public ::testing::WithParamInterface<PasteDialogCase> {};

TEST_P(PasteDialog, ClosesOnlyWhenNothingIsRefused)
{
    const PasteDialogCase& c = GetParam();
    TNodo n;
    n.Enable = 1;
    n.MBus_Type = 1;
    n.Node_Pri = 5;
    n.Node_State = 900;
    n.Ident_Num = 901;
    TVariabile v;
    v.Enable = true;
    v.PositionData = 10;
    n.Var_List = {v};
    // nodes is declared before the dialog, so the network the dialog is given outlives it.
    const TNodiList nodes = {n};
    TFNewIDNode dialog(nullptr, &fakes.dialogs);
    dialog.setNetwork(&nodes);
    TPasteRequest r;
    r.Form_Type = c.mode;
    r.Node_Pri = r.wMBus_Add = QString::fromLatin1(c.address);
    for (std::size_t i = 0; i < c.index.size(); ++i)
        r.rows.push_back({MeterBusText::ModbusRegisterKind, QString::fromLatin1(c.index[i]),
                          QStringLiteral("V")});
    dialog.fill(r);
    dialog.FormShow();
    dialog.LbButton2Click();
    if (c.message == 0) {
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
        EXPECT_EQ(dialog.result(), int(mrOk));
        return;
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(text(c.message))) << messages()[0].toStdString();
    EXPECT_EQ(dialog.result(), 0);
}

INSTANTIATE_TEST_SUITE_P(NewIDNode, PasteDialog, ::testing::ValuesIn(kPasteDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterBusWindow, PasteDialogLayoutFollowsTheModeAndKeepsTheScaleCells)
{
    TFNewIDNode dialog(nullptr, &fakes.dialogs);
    EXPECT_EQ(dialog.width(), 432);
    EXPECT_EQ(dialog.height(), 536);
    TPasteRequest r;
    r.Form_Type = 2;
    r.rows = {{MeterBusText::ModbusRegisterKind, QStringLiteral("10"), QStringLiteral("V")},
              {MeterBusText::ModbusRescaleKind, std::nullopt, QStringLiteral("V")},
              {MeterBusText::TimePointRegisterKind, QStringLiteral("0"), QStringLiteral("V")}};
    dialog.fill(r);
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Variable"));
    // In mode 2 the top panel shrinks to 8 pixels, because it holds no address fields.
    EXPECT_EQ(dialog.P_Top->height(), 8);
    // A value typed into the rescale row, whose index is nullopt, survives a second fill with the
    // same request.
    dialog.setGridCell(1, 2, QStringLiteral("44"));
    dialog.fill(r);
    EXPECT_EQ(dialog.gridCell(1, 2), QStringLiteral("44"));

    r.Form_Type = 3;
    r.wMBus_Add = QStringLiteral("0x10");
    dialog.fill(r);
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Node ID"));
    QWidget* w = &dialog;
    EXPECT_FALSE(dialog.RB_ID_Primary->isVisibleTo(w));
    EXPECT_TRUE(dialog.E_wMBus_RSSI->isVisibleTo(w));
    EXPECT_EQ(dialog.E_MR_NodeState->y() - dialog.E_wMBus_Add->y(), 24);
    EXPECT_EQ(dialog.E_wMBus_RSSI->y() - dialog.E_MR_IdentNum->y(), 24);
    // The wireless fields stack in 24-pixel rows, and the top panel ends 4 pixels below the RSSI
    // field.
    EXPECT_EQ(dialog.P_Top->height(), dialog.E_wMBus_RSSI->geometry().bottom() + 1 + 4);

    r.Form_Type = 1;
    dialog.fill(r);
    dialog.FormShow();
    // Mode 1 sets the top panel to 161 pixels, shows the primary address choice and hides the
    // wireless address.
    EXPECT_EQ(dialog.P_Top->height(), 161);
    EXPECT_TRUE(dialog.RB_ID_Primary->isVisibleTo(w));
    EXPECT_FALSE(dialog.E_wMBus_Add->isVisibleTo(w));
}

}  // namespace
}  // namespace zfw
