// The IEC 61850 client window: the catalogue, the tree and what can be picked from it, the
// three grids with their removal rules, the members' settings, the checks and the file.

#include "editors/iot/UIEC_61850_Access.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "controls/LbButton.h"
#include "grid/ColumnGrid.h"
#include "support/CaseName.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace zfw {
namespace {

// ZFW_TEST_DATA_DIR is a string literal, so the folder path is joined at compile time and the
// fixture name is added to it.
QString sclFixture(const char* name)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/iec61850/scl/") + QLatin1String(name);
}

// Fixture for the client window. Each test runs on a fresh temporary state with the default
// language, a project folder and a client file inside it. Tests call reopen() first, because
// showing the window loads the file and the catalogue.
class IecClientWindowTest : public test::TempStateTest {
protected:
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        Fill_Default_Language(s);
        // A project folder below a folder that does not exist yet: the catalogue is made with
        // its parents.
        s.Dir_Project = path(QStringLiteral("projects/p1"));
        // mkpath also creates the missing parent "projects".
        ASSERT_TRUE(QDir().mkpath(s.Dir_Project));
        s.File_IEC_61850_Client =
            QDir(s.Dir_Project).filePath(QStringLiteral("IEC_61850_Client.xml"));
        // The form keeps pointers to the program state and to the fake dialogs, so both must
        // outlive it.
        m_form = std::make_unique<TFIEC_61850_Access>(
            RuleEditorContext{&s, QStringLiteral("CODE"), &m_fakes.dialogs});
    }
    void reopen()
    {
        // Old messages are cleared before the window is shown, so afterwards the list holds only
        // what the opening itself reported.
        m_fakes.dialogs.messages.clear();
        m_form->hide();
        m_form->show();
    }
    QString catalog() const
    {
        return QDir(programState().Dir_Project).filePath(QStringLiteral("ICD_Catalog"));
    }
    // Copies a fixture under another name into a folder the user picks from.
    QString offered(const char* fixture, const QString& as)
    {
        // The earlier copy is removed first, because QFile::copy does not overwrite an existing
        // file. Without this, a second offer under the same name would keep the old content.
        const QString p = path(as);
        QFile::remove(p);
        EXPECT_TRUE(QFile::copy(sclFixture(fixture), p));
        return p;
    }
    void addDevice(const QString& file)
    {
        // The file dialog is answered in advance. The handler then takes this path as the user's
        // choice.
        m_fakes.dialogs.fileAnswers = {file};
        m_form->Btn_Add_IEC_DeviceClick();
    }
    void chooseDevice(int i)
    {
        // setCurrentRow alone does not run the window's click handler, so the handler is called
        // after it. The same pattern is used in clickNode.
        m_form->LB_IEC_Devices->setCurrentRow(i);
        m_form->LB_IEC_DevicesClick();
    }
    void clickNode(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        m_form->TV_IEC_Device->setCurrentItem(node);
        m_form->TV_IEC_DeviceClick();
    }
    // device() dereferences the i-th element of the device list without any check, so i must be
    // below the list's size.
    const TIEC_Device& device(int i) const { return *m_form->List_IEC_Dev()[size_t(i)]; }
    static QStringList row(const TExtColumnGrid* g, int r)
    {
        QStringList out;
        // The row includes column 0, so the row number is part of what is compared.
        for (int c = 0; c < g->ColCount(); ++c)
            out << g->GetCellEx(c, r);
        return out;
    }
    void clickCell(TExtColumnGrid* g, int c, int r)
    {
        g->MoveCurrentCell(c, r, true, true);
        // OnClickCell takes the row before the column, which is the reverse of MoveCurrentCell.
        // The current cell is moved first, so the handler sees the clicked cell as current.
        g->OnClickCell(g, r, c);
    }
    // An edit of a member cell as the grid reports it.
    void editMember(int c, int r, const QString& value)
    {
        TExtColumnGrid* g = m_form->ACG_DS_Vars;
        // The grid's order is followed: select the cell, change its text, then report the edit as
        // done. The window copies the value into the member only at OnEditCellDone.
        g->MoveCurrentCell(c, r, true, true);
        bool can = true;
        g->OnSelectCell(g, c, r, can);
        g->SetCellEx(c, r, value);
        g->OnEditCellDone(g, c, r);
    }

    // m_fakes is declared before m_form, so the form is destroyed first, while the fake dialogs it
    // points to still exist.
    test::ScopedFakeServices m_fakes;
    std::unique_ptr<TFIEC_61850_Access> m_form;
};

// A device, a FLOAT32 attribute and a data set with one member edited: OK writes the golden
// file, and the next opening shows the same grids and members.
TEST_F(IecClientWindowTest, PickEditSaveGoldenAndReopen)
{
    reopen();
    addDevice(offered("fcda_resolution.icd", QStringLiteral("server.icd")));
    ASSERT_EQ(m_form->List_IEC_Dev().size(), 1u);
    // Adding a device copies its file into the catalogue under the offered name, creating the
    // catalogue folder if needed.
    EXPECT_TRUE(QFileInfo::exists(QDir(catalog()).filePath(QStringLiteral("server.icd"))));
    ASSERT_EQ(m_form->LB_IEC_Devices->count(), 1);
    // The catalogue list shows the device's name taken from the file, "IED1", not the file name.
    EXPECT_EQ(m_form->LB_IEC_Devices->item(0)->text(), QStringLiteral("IED1"));
    chooseDevice(0);
    const TIEC_LN& mmxu = *device(0).List_LDevice[0]->List_LN[1];
    EXPECT_EQ(m_form->NODE_ORIG->text(0), QStringLiteral("IED1"));
    EXPECT_EQ(mmxu.TreeNode->text(0), QStringLiteral("MMXU1"));
    EXPECT_EQ(device(0).List_LDevice[0]->List_LN[2]->TreeNode->text(0), QStringLiteral("Q1MMXU2"));

    clickNode(mmxu.Find_DO(QStringLiteral("TotW"))->Find_DA(QStringLiteral("f"))->TreeNode);
    ASSERT_NE(m_form->Selected_IEC_DA, nullptr);
    m_form->Btn_AddVarClick();
    TExtColumnGrid* da = m_form->ACG_DA;
    EXPECT_EQ(da->RowCount(), 2);
    // The first seven columns are: row number 1, device index 0, type, functional constraint, full
    // reference, start byte 0 and byte count 4.
    EXPECT_EQ(row(da, 1).mid(0, 7),
              (QStringList{"1", "0", "FLOAT32", "MX", "IED1LD0/MMXU1.TotW.mag.f", "0", "4"}));
    // For a FLOAT32 attribute the byte range is fixed, so start and count are read-only.
    EXPECT_TRUE(da->GetReadOnly(iecda::StartByte, 1));
    EXPECT_TRUE(da->GetReadOnly(iecda::NumByte, 1));
    da->SetCellEx(iecda::IPAddress, 1, QStringLiteral("192.168.1.125"));
    da->SetCellEx(iecda::Port, 1, QStringLiteral("102"));
    da->SetCellEx(iecda::Position, 1, QStringLiteral("10"));
    da->SetCellEx(iecda::MoltFact, 1, QStringLiteral("None"));

    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DataSet[0]->TreeNode);
    ASSERT_NE(m_form->Selected_IEC_DS, nullptr);
    m_form->Btn_AddVarClick();
    // Adding a data set switches the tabs to the data-set page.
    EXPECT_EQ(m_form->PC_DA_DataSet->currentWidget(), m_form->TS_DataSet);
    TExtColumnGrid* ds = m_form->ACG_DataSet;
    ASSERT_EQ(ds->RowCount(), 2);
    const QStringList typed = {"10.0.0.1", "102", "500", "feeder"};
    for (int c = 5; c <= 8; ++c)
        ds->SetCellEx(c, 1, typed[c - 5]);
    clickCell(ds, 2, 1);
    // Five rows are the header and four members. A grid with no members keeps two rows, as the
    // empty-grid test shows.
    ASSERT_EQ(m_form->ACG_DS_Vars->RowCount(), 5);
    editMember(3, 2, QStringLiteral("20"));
    editMember(4, 2, QStringLiteral("3"));
    editMember(5, 2, QStringLiteral("ItoF/FtoI"));
    editMember(6, 2, QStringLiteral("1,5"));
    // A comment with <, & and quotes shows that the file escapes these characters and that the
    // next opening restores them.
    editMember(7, 2, QStringLiteral("power <kW> & \"more\""));

    // The rows are saved before OK, to be compared with what the next opening loads.
    const QStringList daRow = row(da, 1);
    const QStringList dsRow = row(ds, 1);
    m_form->Btn_OKClick();
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    EXPECT_EQ(m_form->result(), int(mrOk));
    const QByteArray golden = test::readFile(
        QStringLiteral(ZFW_TEST_DATA_DIR "/iec61850/client_golden.xml"));
    EXPECT_EQ(test::readFile(programState().File_IEC_61850_Client).toStdString(),
              golden.toStdString());

    reopen();
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    EXPECT_EQ(row(m_form->ACG_DA, 1), daRow);
    EXPECT_EQ(row(m_form->ACG_DataSet, 1), dsRow);
    // A new opening chooses no device, so the tree stays empty until one is clicked.
    EXPECT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 0);
    // Column 1 of a data-set row also fills the member grid, not only column 2.
    clickCell(m_form->ACG_DataSet, 1, 1);
    EXPECT_EQ(row(m_form->ACG_DS_Vars, 2),
              (QStringList{"2", "FLOAT32", "IED1LD0/MMXU1.TotW.mag.f", "20", "3", "ItoF/FtoI",
                           "1,5", "power <kW> & \"more\""}));
}

TEST_F(IecClientWindowTest, OnlyALeafAttributeOrADataSetCanBePicked)
{
    reopen();
    addDevice(offered("fcda_resolution.icd", QStringLiteral("s.icd")));
    chooseDevice(0);
    const TIEC_LDevice& ld = *device(0).List_LDevice[0];
    const TIEC_LN& mmxu = *ld.List_LN[1];
    // Each of these nodes lies above a leaf attribute: the root, the logical device, the logical
    // node, the data object and the structured "mag". Picking any of them selects nothing, and Add
    // Var then adds no row.
    for (QTreeWidgetItem* node :
         {m_form->NODE_ORIG, ld.TreeNode, mmxu.TreeNode,
          mmxu.Find_DO(QStringLiteral("TotW"))->TreeNode,
          mmxu.Find_DO(QStringLiteral("TotW"))->Find_DA(QStringLiteral("mag"))->TreeNode}) {
        clickNode(node);
        EXPECT_EQ(m_form->Selected_IEC_DA, nullptr) << node->text(0).toStdString();
        EXPECT_EQ(m_form->Selected_IEC_DS, nullptr);
        m_form->Btn_AddVarClick();
    }
    EXPECT_EQ(m_form->ACG_DA->RowCount(), 2);
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Index, 1), QString());
    EXPECT_EQ(m_form->ACG_DataSet->GetCellEx(1, 1), QString());
}

// The steps of the tree searches, for a caller: a step answers true once the selected node
// lies in its object, with the leaf or null; the data-set search and Get_DataSet go by the
// reference with its letter case.
TEST_F(IecClientWindowTest, SearchStepsAndGetDataSetForACaller)
{
    reopen();
    addDevice(offered("fcda_resolution.icd", QStringLiteral("s.icd")));
    chooseDevice(0);
    const TIEC_LDevice& ld = *device(0).List_LDevice[0];
    const TIEC_LN& mmxu = *ld.List_LN[1];
    const TIEC_DO& totW = *mmxu.Find_DO(QStringLiteral("TotW"));
    TIEC_DA* leaf = totW.Find_DA(QStringLiteral("mag"))->Find_DA(QStringLiteral("f"));
    m_form->TV_IEC_Device->setCurrentItem(leaf->TreeNode);
    TIEC_DA* found = nullptr;
    EXPECT_TRUE(m_form->Search_Node_LDevice(ld, found));
    EXPECT_EQ(found, leaf);
    found = nullptr;
    EXPECT_TRUE(m_form->Search_Node_DO(totW, found));
    EXPECT_EQ(found, leaf);
    // The logical node at position 0 does not contain the selected leaf, so its step answers
    // false.
    EXPECT_FALSE(m_form->Search_Node_LN(*ld.List_LN[0], found));
    // A structured attribute or a logical node ends the search without a result.
    for (QTreeWidgetItem* node : {totW.Find_DA(QStringLiteral("mag"))->TreeNode, mmxu.TreeNode}) {
        m_form->TV_IEC_Device->setCurrentItem(node);
        // found is set to the leaf beforehand to show that the step overwrites it with null.
        found = leaf;
        EXPECT_TRUE(m_form->Search_Node_LDevice(ld, found));
        EXPECT_EQ(found, nullptr);
    }

    TIEC_DataSet& set = *ld.List_LN[0]->List_DataSet[0];
    m_form->TV_IEC_Device->setCurrentItem(set.TreeNode);
    TIEC_DataSet* foundSet = nullptr;
    EXPECT_TRUE(m_form->Search_Node_LDevice_DataSet(ld, foundSet));
    EXPECT_EQ(foundSet, &set);
    // The first argument is the device index. With one device, both 1 and −1 are out of range and
    // give null.
    EXPECT_EQ(m_form->Get_DataSet(0, set.Reference), &set);
    EXPECT_EQ(m_form->Get_DataSet(0, set.Reference.toLower()), nullptr);
    EXPECT_EQ(m_form->Get_DataSet(1, set.Reference), nullptr);
    EXPECT_EQ(m_form->Get_DataSet(-1, set.Reference), nullptr);

    // A step that shows an object adds its node under the given parent.
    QTreeWidgetItem* parent = m_form->NODE_ORIG;
    const int before = parent->childCount();
    m_form->Show_Tree_IEC_DataSet(set, parent);
    ASSERT_EQ(parent->childCount(), before + 1);
    // The new node is appended after the parent's existing children and becomes the set's
    // TreeNode.
    EXPECT_EQ(set.TreeNode, parent->child(before));
    EXPECT_EQ(set.TreeNode->foreground(0).color(), QColor(0, 128, 0));
}

// Files A and B catalogued, rows naming only B: removing B is refused without a word;
// removing A moves B's rows to index 0, and the tree of A is gone with it.
TEST_F(IecClientWindowTest, RemovingADeviceShiftsIndexesOrIsRefused)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("A.scd")));
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("B.icd")));
    chooseDevice(1);
    // The rows added here name device 1 (B), so B cannot be removed while they remain.
    clickNode(device(1).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[0]->TreeNode);
    m_form->Btn_AddVarClick();
    clickNode(device(1).List_LDevice[0]->List_LN[0]->List_DataSet[1]->TreeNode);
    m_form->Btn_AddVarClick();
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Index, 1), QStringLiteral("1"));
    EXPECT_EQ(m_form->ACG_DataSet->GetCellEx(1, 1), QStringLiteral("1"));

    m_form->LB_IEC_Devices->setCurrentRow(1);
    m_form->Btn_Remove_IEC_DeviceClick();
    EXPECT_EQ(m_form->List_IEC_Dev().size(), 2u);
    // The refused removal leaves both devices and shows no message.
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());

    // A is shown before its removal, so the test can check that removing it clears the tree and
    // both selections.
    chooseDevice(0);
    m_form->LB_IEC_Devices->setCurrentRow(0);
    m_form->Btn_Remove_IEC_DeviceClick();
    ASSERT_EQ(m_form->List_IEC_Dev().size(), 1u);
    EXPECT_EQ(device(0).Name, QStringLiteral("GIED"));
    // The device index of every row is lowered by one: B's rows go from 1 to 0.
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Index, 1), QStringLiteral("0"));
    EXPECT_EQ(m_form->ACG_DataSet->GetCellEx(1, 1), QStringLiteral("0"));
    EXPECT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 0);
    EXPECT_EQ(m_form->Selected_IEC_DA, nullptr);
    EXPECT_EQ(m_form->Selected_IEC_DS, nullptr);
    // The member grid still reaches the set through the remaining device.
    clickCell(m_form->ACG_DataSet, 2, 1);
    // Three rows are the header and the set's two members.
    EXPECT_EQ(m_form->ACG_DS_Vars->RowCount(), 3);
}

// The arrow keys in the catalogue show the device they reach, as a click does; what was
// picked from the tree before is no longer picked.
TEST_F(IecClientWindowTest, ArrowKeysInTheCatalogueShowTheDevice)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("A.scd")));
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("B.icd")));
    chooseDevice(0);
    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[0]->TreeNode);
    ASSERT_NE(m_form->Selected_IEC_DA, nullptr);
    // Key events from QTest reach the list only when its window is active and it has focus.
    QApplication::setActiveWindow(m_form.get());
    m_form->LB_IEC_Devices->setFocus();
    QTest::keyClick(m_form->LB_IEC_Devices, Qt::Key_Down);
    ASSERT_EQ(m_form->LB_IEC_Devices->currentRow(), 1);
    ASSERT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 1);
    EXPECT_EQ(m_form->NODE_ORIG->text(0), QStringLiteral("GIED"));
    // Moving to another device drops the attribute that was picked from the previous tree.
    EXPECT_EQ(m_form->Selected_IEC_DA, nullptr);
    QTest::keyClick(m_form->LB_IEC_Devices, Qt::Key_Up);
    EXPECT_EQ(m_form->NODE_ORIG->text(0), QStringLiteral("IED1"));
    // What Add Var adds names the device the tree shows.
    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[0]->TreeNode);
    m_form->Btn_AddVarClick();
    // The index is 0 because the tree shows device 0 again after the Up key.
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Index, 1), QStringLiteral("0"));
}

TEST_F(IecClientWindowTest, RemoveVarKeepsTheOnlyRowAndRenumbers)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("A.scd")));
    chooseDevice(0);
    const TIEC_DO& mod = *device(0).List_LDevice[0]->List_LN[0]->List_DO[0];
    for (int i = 0; i < 3; ++i) {
        // i % 2 adds DA[0], DA[1] and DA[0] again, giving rows 1 to 3 with types Enum, Quality and
        // Enum.
        clickNode(mod.List_DA[size_t(i % 2)]->TreeNode);
        m_form->Btn_AddVarClick();
    }
    TExtColumnGrid* da = m_form->ACG_DA;
    ASSERT_EQ(da->RowCount(), 4);
    da->MoveCurrentCell(2, 1, true, true);
    // Removing row 1 shifts rows 2 and 3 up and renumbers them to 1 and 2, as the next checks
    // show.
    m_form->Btn_RemoveVarClick();
    EXPECT_EQ(da->RowCount(), 3);
    EXPECT_EQ(row(da, 1).mid(0, 3), (QStringList{"1", "0", "Quality"}));
    EXPECT_EQ(row(da, 2).mid(0, 3), (QStringList{"2", "0", "Enum"}));
    da->MoveCurrentCell(2, 1, true, true);
    m_form->Btn_RemoveVarClick();
    da->MoveCurrentCell(2, 1, true, true);
    // The third removal hits the only data row. The grid keeps that row but empties it, so the row
    // count stays at 2.
    m_form->Btn_RemoveVarClick();
    EXPECT_EQ(da->RowCount(), 2);
    EXPECT_EQ(da->GetCellEx(iecda::Reference, 1), QString());
}

// Removing a data-set row refreshes the member grid; an edit in it afterwards never reaches
// the set that moved into the removed row's place.
TEST_F(IecClientWindowTest, RemovingADataSetRowRefreshesTheMembers)
{
    reopen();
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("G.icd")));
    chooseDevice(0);
    const auto& sets = device(0).List_LDevice[0]->List_LN[0]->List_DataSet;
    clickNode(sets[0]->TreeNode);
    m_form->Btn_AddVarClick();
    clickNode(sets[1]->TreeNode);
    m_form->Btn_AddVarClick();
    TExtColumnGrid* ds = m_form->ACG_DataSet;
    clickCell(ds, 2, 1);
    ASSERT_EQ(m_form->ACG_DS_Vars->RowCount(), 2);
    // This sets the Position of DS1's first member to 5.
    editMember(3, 1, QStringLiteral("5"));
    ds->MoveCurrentCell(2, 1, true, true);
    // The data-set tab is made current because Remove Var acts on the grid of the current tab.
    m_form->PC_DA_DataSet->setCurrentWidget(m_form->TS_DataSet);
    m_form->Btn_RemoveVarClick();
    EXPECT_EQ(m_form->DataSet_Row_Select, 0);
    ASSERT_EQ(m_form->List_DataSet().size(), 1u);
    // The set that was row 2 now fills row 1, and DataSet_Row_Select went back to 0 with the
    // removal.
    EXPECT_EQ(ds->GetCellEx(2, 1), QStringLiteral("GIEDLD1/LLN0.DS2"));
    // The member grid now shows DS2, whose members are untouched.
    EXPECT_EQ(m_form->ACG_DS_Vars->RowCount(), 3);
    // The 5 belonged to the removed set, so DS2's first member still has an empty Position.
    EXPECT_EQ(m_form->ACG_DS_Vars->GetCellEx(3, 1), QString());
    // An edit of a row no member stands behind is ignored.
    m_form->ACG_DS_Vars->OnEditCellDone(m_form->ACG_DS_Vars, 3, 7);
    // The current cell is still on row 1, so this removes the remaining set.
    m_form->Btn_RemoveVarClick();
    EXPECT_TRUE(m_form->List_DataSet().empty());
    // With no sets left, both grids fall back to one empty data row.
    EXPECT_EQ(ds->RowCount(), 2);
    EXPECT_EQ(m_form->ACG_DS_Vars->RowCount(), 2);
    editMember(3, 1, QStringLiteral("9"));
    EXPECT_TRUE(m_form->List_DataSet().empty());
}

// A member edit goes into the set whose members are shown, even after the data-set grid's
// current row was moved to another set without a click.
TEST_F(IecClientWindowTest, MemberEditsFollowTheSetShownNotTheMovedRow)
{
    reopen();
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("G.icd")));
    chooseDevice(0);
    const auto& sets = device(0).List_LDevice[0]->List_LN[0]->List_DataSet;
    for (int i : {0, 1}) {
        clickNode(sets[size_t(i)]->TreeNode);
        m_form->Btn_AddVarClick();
    }
    clickCell(m_form->ACG_DataSet, 2, 1);
    // The current row moves to set 2 without any click handler running, so the member grid still
    // shows set 1.
    m_form->ACG_DataSet->MoveCurrentCell(2, 2, true, true);
    editMember(3, 1, QStringLiteral("77"));
    // DataSet_Row_Select keeps the grid row of the set that is shown (1), not the moved current
    // row (2).
    EXPECT_EQ(m_form->DataSet_Row_Select, 1);
    EXPECT_EQ(m_form->List_DataSet()[0]->List_DAs[0]->Position, QStringLiteral("77"));
    EXPECT_EQ(m_form->List_DataSet()[1]->List_DAs[0]->Position, QString());
}

// The member grid numbers members only: with no set shown, or a set without members, its one
// row is wholly empty, so no member 1 seems to be there.
TEST_F(IecClientWindowTest, MemberGridWithoutMembersShowsNoNumber)
{
    reopen();
    TExtColumnGrid* members = m_form->ACG_DS_Vars;
    EXPECT_EQ(row(members, 1).join(QString()), QString());
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("G.icd")));
    chooseDevice(0);
    const auto& sets = device(0).List_LDevice[0]->List_LN[0]->List_DataSet;
    // The third set has no members, which makes it the case to test.
    ASSERT_TRUE(sets[2]->List_DA.empty());
    for (int i : {1, 2}) {
        clickNode(sets[size_t(i)]->TreeNode);
        m_form->Btn_AddVarClick();
    }
    clickCell(m_form->ACG_DataSet, 2, 1);
    ASSERT_EQ(members->RowCount(), 3);
    // Set 1 has two members, and the second is numbered 2 in column 0.
    EXPECT_EQ(members->GetCellEx(0, 2), QStringLiteral("2"));
    clickCell(m_form->ACG_DataSet, 2, 2);
    ASSERT_EQ(members->RowCount(), 2);
    EXPECT_EQ(row(members, 1).join(QString()), QString());
}

TEST_F(IecClientWindowTest, Position1400IsRefusedWithItsMessage)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("A.scd")));
    chooseDevice(0);
    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[1]->TreeNode);
    m_form->Btn_AddVarClick();
    TExtColumnGrid* da = m_form->ACG_DA;
    da->SetCellEx(iecda::IPAddress, 1, QStringLiteral("10.0.0.2"));
    da->SetCellEx(iecda::Port, 1, QStringLiteral("102"));
    // 1400 is one past the client's limit, which gives the range 0 to 1399 in the message.
    da->SetCellEx(iecda::Position, 1, QStringLiteral("1400"));
    da->SetCellEx(iecda::MoltFact, 1, QStringLiteral("none"));
    m_form->Btn_OKClick();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error row 1!! Position must be between 0 and 1399"));
    // No client file existed before, so its absence shows that the refusal wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(programState().File_IEC_61850_Client));
}

// For each case: the answer to the overwrite question, whether the catalogue copy is replaced, and
// the device count expected afterwards.
struct OverwriteCase {
    std::string name;
    TModalResult answer;
    bool replaced;
    size_t devices;
};

// Yes replaces the copy and adds its device, GIED. No keeps the old copy but still adds an entry
// read from it, IED1. Cancel adds nothing.
const OverwriteCase kOverwrite[] = {
    {"Yes", mrYes, true, 2},
    {"No", mrNo, false, 2},
    {"Cancel", mrCancel, false, 1},
};

class IecClientOverwriteTest : public IecClientWindowTest,
                               public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(IecClientOverwriteTest, SameNameAsksYesNoCancel)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("dev.icd")));
    // The first device's copy is already in the catalogue under dev.icd. Offering another file
    // with the same name raises the question.
    const QString second = offered("goose_before_dataset.icd", QStringLiteral("dev.icd"));
    m_fakes.dialogs.messageAnswers = {GetParam().answer};
    addDevice(second);
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("File already exists in catalog directory. Do you want to overwrite "
                             "file?"));
    // The question offers three buttons, combined as one mask.
    EXPECT_EQ(m_fakes.dialogs.messages[0].buttons, mbYes | mbNo | mbCancel);
    ASSERT_EQ(m_form->List_IEC_Dev().size(), GetParam().devices);
    if (GetParam().devices == 2) {
        EXPECT_EQ(device(1).Name,
                  GetParam().replaced ? QStringLiteral("GIED") : QStringLiteral("IED1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Iec, IecClientOverwriteTest, ::testing::ValuesIn(kOverwrite),
                         test::CaseName());

// A file that does not decode is named and not added (the copy stays in the catalogue); a
// chosen file that cannot be copied is named as such. Neither message claims an entry kept.
TEST_F(IecClientWindowTest, BrokenSclFileIsReportedAndNotAdded)
{
    reopen();
    const QString broken = path(QStringLiteral("broken.icd"));
    // The file ends before its elements close, so it cannot be decoded.
    ASSERT_TRUE(test::writeFile(broken, "<SCL><IED name=\"x\">"));
    addDevice(broken);
    // gone.icd is never created, so copying it fails.
    addDevice(path(QStringLiteral("gone.icd")));
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 2u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QStringLiteral("broken.icd")));
    EXPECT_TRUE(m_fakes.dialogs.messages[1].text.endsWith(QStringLiteral("cannot be copied")))
        << m_fakes.dialogs.messages[1].text.toStdString();
    for (const test::ShownMessage& m : m_fakes.dialogs.messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("kept"))) << m.text.toStdString();
    EXPECT_TRUE(m_form->List_IEC_Dev().empty());
    // The copy made before decoding stays in the catalogue, even though no device was added.
    EXPECT_TRUE(QDir(catalog()).exists(QStringLiteral("broken.icd")));
}

// A catalogue whose middle file is gone: the user is told at opening, and the third device
// keeps index 2.
TEST_F(IecClientWindowTest, CatalogueWithAMissingMiddleFile)
{
    ASSERT_TRUE(QDir().mkpath(catalog()));
    ASSERT_TRUE(QFile::copy(sclFixture("two_ieds.scd"), QDir(catalog()).filePath("A.scd")));
    ASSERT_TRUE(
        QFile::copy(sclFixture("goose_before_dataset.icd"), QDir(catalog()).filePath("C.icd")));
    // The list names three files, but only A and C were copied into the catalogue.
    ASSERT_TRUE(test::writeFile(programState().File_IEC_61850_Client,
                                "<IEC_68850_Client><List_ICD_Files>"
                                "<ICD_File Name=\"IED1\" FileName=\"A.scd\"/>"
                                "<ICD_File Name=\"OLD\" FileName=\"B.icd\"/>"
                                "<ICD_File Name=\"GIED\" FileName=\"C.icd\"/>"
                                "</List_ICD_Files><List_DA_Selected/><List_DataSet_Selected/>"
                                "</IEC_68850_Client>"));
    reopen();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QStringLiteral("B.icd")));
    ASSERT_EQ(m_form->LB_IEC_Devices->count(), 3);
    // B's entry keeps its place in the list, so C's device still sits at index 2, which the rows
    // refer to.
    EXPECT_EQ(device(2).Name, QStringLiteral("GIED"));
    chooseDevice(1);
    // The missing file's device shows only its root node, with nothing below it.
    EXPECT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 1);
    EXPECT_EQ(m_form->NODE_ORIG->childCount(), 0);
}

TEST_F(IecClientWindowTest, HeaderHintsTakeEntryC)
{
    reopen();
    QString hint;
    // This asks for the hint of the Start Byte header, column 5, whose text is checked below.
    m_form->ACG_DA->OnGridHint(m_form->ACG_DA, 0, 5, hint);
    EXPECT_EQ(hint, QStringLiteral(
                        "Insert the Start Byte, only for VisString255 (0-254) or Octet64 (0-63)"));
    EXPECT_EQ(m_form->Hint.size(), 19);
    EXPECT_EQ(m_form->ACG_DA->Columns().GetItem(5)->Header(), QStringLiteral("Start Byte"));
}

// The byte range is locked row by row: removing the Quality row above moves the Dbpos row up
// with its typed range, and it stays editable; the Quality row added again is locked.
TEST_F(IecClientWindowTest, ByteRangeLocksFollowTheirRows)
{
    reopen();
    addDevice(offered("two_ieds.scd", QStringLiteral("A.scd")));
    chooseDevice(0);
    const TIEC_LN& xcbr = *device(0).List_LDevice[0]->List_LN[1];
    // In this file, DA[1] of the first data object is a Quality attribute. Its byte range is
    // locked.
    const TIEC_DA* quality = device(0).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[1].get();
    clickNode(quality->TreeNode);
    m_form->Btn_AddVarClick();
    clickNode(xcbr.List_DO[0]->List_DA[0]->TreeNode);
    m_form->Btn_AddVarClick();
    TExtColumnGrid* da = m_form->ACG_DA;
    ASSERT_EQ(da->GetCellEx(iecda::bType, 2), QStringLiteral("Dbpos"));
    EXPECT_TRUE(da->GetReadOnly(iecda::StartByte, 1));
    EXPECT_FALSE(da->GetReadOnly(iecda::StartByte, 2));
    // The Dbpos row is editable, so a range typed here must move with the row.
    da->SetCellEx(iecda::StartByte, 2, QStringLiteral("3"));
    da->SetCellEx(iecda::NumByte, 2, QStringLiteral("2"));

    da->MoveCurrentCell(2, 1, true, true);
    m_form->Btn_RemoveVarClick();
    ASSERT_EQ(da->RowCount(), 2);
    EXPECT_EQ(row(da, 1).mid(2, 5),
              (QStringList{"Dbpos", "ST", "IED1LD0/XCBR1.Pos.stVal", "3", "2"}));
    for (int c : {iecda::StartByte, iecda::NumByte})
        EXPECT_FALSE(da->GetReadOnly(c, 1)) << c;

    clickNode(quality->TreeNode);
    m_form->Btn_AddVarClick();
    // The re-added Quality row takes the fixed range 0 and 4 and is locked. The Dbpos row above it
    // stays editable.
    EXPECT_EQ(row(da, 2).mid(5, 2), (QStringList{"0", "4"}));
    for (int c : {iecda::StartByte, iecda::NumByte}) {
        EXPECT_FALSE(da->GetReadOnly(c, 1)) << c;
        EXPECT_TRUE(da->GetReadOnly(c, 2)) << c;
    }
}

// A member's Start Bit and Convertion chosen from their lists reach the member, and the file.
TEST_F(IecClientWindowTest, MemberChoicesFromTheListsAreStored)
{
    reopen();
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("G.icd")));
    chooseDevice(0);
    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DataSet[1]->TreeNode);
    m_form->Btn_AddVarClick();
    clickCell(m_form->ACG_DataSet, 2, 1);
    TExtColumnGrid* g = m_form->ACG_DS_Vars;
    ASSERT_GE(g->RowCount(), 2);
    bool can = true;
    // A combo change is reported after the cell is selected, just as the grid itself does it.
    g->OnSelectCell(g, 4, 1, can);
    g->OnComboChange(g, 4, 1, 5, QStringLiteral("5"));
    g->OnComboChange(g, 5, 1, 1, QStringLiteral("ItoF/FtoI"));
    ASSERT_EQ(m_form->List_DataSet().size(), 1u);
    const TDataSet_DA& member = *m_form->List_DataSet()[0]->List_DAs[0];
    EXPECT_EQ(member.bitAddress, QStringLiteral("5"));
    EXPECT_EQ(member.conversion, QStringLiteral("ItoF/FtoI"));
    m_form->Btn_OKClick();
    const QByteArray file = test::readFile(programState().File_IEC_61850_Client);
    // In the file, the Start Bit and conversion are written as the attributes StartBit and
    // Convertion.
    EXPECT_TRUE(file.contains("StartBit=\"5\" Convertion=\"ItoF/FtoI\"")) << file.toStdString();
}

// Cancel keeps nothing of the window's work: the next opening shows the file as it is, with
// no device chosen, no selection and no member grid.
TEST_F(IecClientWindowTest, CancelThenReopenShowsTheFileAgain)
{
    reopen();
    addDevice(offered("goose_before_dataset.icd", QStringLiteral("G.icd")));
    // OK saves the catalogue entry first, so the file that Cancel must leave holds one device.
    m_form->Btn_OKClick();
    reopen();
    chooseDevice(0);
    const auto& sets = device(0).List_LDevice[0]->List_LN[0]->List_DataSet;
    clickNode(device(0).List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[0]->TreeNode);
    m_form->Btn_AddVarClick();
    clickNode(sets[1]->TreeNode);
    m_form->Btn_AddVarClick();
    clickCell(m_form->ACG_DataSet, 2, 1);
    editMember(3, 1, QStringLiteral("4"));
    ASSERT_EQ(m_form->DataSet_Row_Select, 1);
    // The real button is clicked, so the Cancel path runs as it would for a user.
    m_form->Btn_Cancel->click();

    reopen();
    EXPECT_EQ(m_form->LB_IEC_Devices->count(), 1);
    EXPECT_EQ(m_form->LB_IEC_Devices->currentRow(), -1);
    EXPECT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 0);
    EXPECT_EQ(m_form->Selected_IEC_DA, nullptr);
    EXPECT_EQ(m_form->Selected_IEC_DS, nullptr);
    EXPECT_EQ(m_form->DataSet_Row_Select, 0);
    EXPECT_TRUE(m_form->List_DataSet().empty());
    for (TExtColumnGrid* g : {m_form->ACG_DA, m_form->ACG_DataSet, m_form->ACG_DS_Vars}) {
        EXPECT_EQ(g->RowCount(), 2);
        EXPECT_EQ(g->GetCellEx(2, 1), QString());
    }
    // An Add Var right after the opening has nothing chosen to add.
    m_form->Btn_AddVarClick();
    // The index is empty because no device or node has been chosen since this opening.
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Index, 1), QString());
}

// The groups of the variables' columns by their colours, read-only cells included.
TEST_F(IecClientWindowTest, VariableColumnsShowTheirGroupColours)
{
    reopen();
    addDevice(offered("fcda_resolution.icd", QStringLiteral("server.icd")));
    chooseDevice(0);
    const TIEC_LN& mmxu = *device(0).List_LDevice[0]->List_LN[1];
    clickNode(mmxu.Find_DO(QStringLiteral("TotW"))->Find_DA(QStringLiteral("f"))->TreeNode);
    m_form->Btn_AddVarClick();
    // Two rows are added so that row 2, which is sampled, is not the current row once the current
    // cell moves to row 1.
    m_form->Btn_AddVarClick();
    TExtColumnGrid* da = m_form->ACG_DA;
    da->MoveCurrentCell(1, 1, true, true);
    struct Group {
        int col;
        QColor colour;
    };
    // FLOAT32 makes the start-byte and byte-count cells read-only. The test checks that they keep
    // the same cyan as their group.
    const QColor cyan(224, 250, 254), yellow(255, 255, 168), green(202, 255, 202),
        pink(252, 214, 244), orange(255, 216, 176);
    const Group groups[] = {{iecda::bType, cyan},        {iecda::Reference, cyan},
                            {iecda::StartByte, cyan},    {iecda::NumByte, cyan},
                            {iecda::Port, yellow},       {iecda::Time, green},
                            {iecda::StartBit, pink},     {iecda::MoltFact, orange},
                            {iecda::Mnemonic, Qt::white}};
    for (const Group& g : groups) {
        da->SetLeftCol(g.col);
        // Events are processed after scrolling so that the viewport repaints before it is grabbed.
        QApplication::processEvents();
        const QImage img = da->viewport()->grab().toImage();
        const TRect cell = da->CellRect(da->DisplColIndex(g.col), 2);
        // The colour is sampled near the cell's bottom-right corner, inside the cell.
        EXPECT_EQ(img.pixelColor(cell.Right - 5, cell.Bottom - 4), g.colour) << g.col;
    }
}

// The whole path as a user takes it, by mouse and keys only: each control reaches its handler,
// and a member's setting typed into the member grid ends up in the written file.
TEST_F(IecClientWindowTest, ClicksAndKeysReachEveryHandler)
{
    reopen();
    QApplication::setActiveWindow(m_form.get());
    const auto clickAt = [](QWidget* w, QPoint at) {
        // Pending events are processed after each click, so its handlers have run before the next
        // step.
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    const auto clickCellAt = [&](TExtColumnGrid* g, int c, int r) {
        // CellRect takes the displayed column index, and its rectangle is in viewport coordinates.
        // The click is aimed at its centre.
        const TRect cell = g->CellRect(g->DisplColIndex(c), r);
        clickAt(g->viewport(), QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    };
    const auto clickNodeAt = [&](QTreeWidgetItem* node) {
        // Every ancestor is expanded and the node scrolled into view, because visualItemRect is
        // empty for a hidden item.
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        m_form->TV_IEC_Device->scrollToItem(node);
        clickAt(m_form->TV_IEC_Device->viewport(),
                m_form->TV_IEC_Device->visualItemRect(node).center());
    };
    const auto typeInto = [&](TExtColumnGrid* g, int c, int r, const QString& text) {
        g->setFocus();
        // The grid is narrower than its columns: the cell is scrolled into view, then clicked.
        g->SetLeftCol(c);
        QApplication::processEvents();
        clickCellAt(g, c, r);
        // The first character typed on the grid opens the cell editor. The rest goes to the widget
        // that then has focus, and Return commits the edit.
        QTest::keyClicks(g, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };

    // The file dialog is answered before the Add button is clicked with the mouse.
    m_fakes.dialogs.fileAnswers = {offered("fcda_resolution.icd", QStringLiteral("server.icd"))};
    clickAt(m_form->Btn_Add_IEC_Device, m_form->Btn_Add_IEC_Device->rect().center());
    ASSERT_EQ(m_form->LB_IEC_Devices->count(), 1);
    clickAt(m_form->LB_IEC_Devices->viewport(),
            m_form->LB_IEC_Devices->visualItemRect(m_form->LB_IEC_Devices->item(0)).center());
    ASSERT_EQ(m_form->TV_IEC_Device->topLevelItemCount(), 1);

    const TIEC_LN& mmxu = *device(0).List_LDevice[0]->List_LN[1];
    clickNodeAt(mmxu.Find_DO(QStringLiteral("TotW"))->Find_DA(QStringLiteral("f"))->TreeNode);
    ASSERT_NE(m_form->Selected_IEC_DA, nullptr);
    clickAt(m_form->Btn_AddVar, m_form->Btn_AddVar->rect().center());
    EXPECT_EQ(m_form->ACG_DA->GetCellEx(iecda::Reference, 1),
              QStringLiteral("IED1LD0/MMXU1.TotW.mag.f"));
    clickNodeAt(device(0).List_LDevice[0]->List_LN[0]->List_DataSet[0]->TreeNode);
    ASSERT_NE(m_form->Selected_IEC_DS, nullptr);
    clickAt(m_form->Btn_AddVar, m_form->Btn_AddVar->rect().center());
    ASSERT_EQ(m_form->PC_DA_DataSet->currentWidget(), m_form->TS_DataSet);

    clickCellAt(m_form->ACG_DataSet, 2, 1);
    ASSERT_GT(m_form->ACG_DS_Vars->RowCount(), 2);
    typeInto(m_form->ACG_DS_Vars, 3, 2, QStringLiteral("12"));
    EXPECT_EQ(m_form->DataSet_Row_Select, 1);
    // Member row 2 is the set's second member, List_DAs[1], so the typed 12 lands there.
    EXPECT_EQ(m_form->List_DataSet()[0]->List_DAs[1]->Position, QStringLiteral("12"));

    QTabBar* tabs = m_form->PC_DA_DataSet->tabBar();
    // Tab 0 is the attribute page. The values are typed there through its grid.
    clickAt(tabs, tabs->tabRect(0).center());
    ASSERT_EQ(m_form->PC_DA_DataSet->currentWidget(), m_form->TS_DA);
    TExtColumnGrid* da = m_form->ACG_DA;
    typeInto(da, iecda::IPAddress, 1, QStringLiteral("10.0.0.9"));
    typeInto(da, iecda::Port, 1, QStringLiteral("102"));
    typeInto(da, iecda::Position, 1, QStringLiteral("7"));
    typeInto(da, iecda::MoltFact, 1, QStringLiteral("None"));
    // A click on the row number selects the whole row.
    clickCellAt(da, 0, 1);
    EXPECT_EQ(da->Selection().Top, 1);
    EXPECT_EQ(da->Selection().Bottom, 1);
    // Selection() spans the whole row: top and bottom are 1, and the right edge is the last
    // column.
    EXPECT_EQ(da->Selection().Right, da->ColCount() - 1);

    clickAt(m_form->Btn_OK, m_form->Btn_OK->rect().center());
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    EXPECT_EQ(m_form->result(), int(mrOk));
    const QString file = QString::fromUtf8(test::readFile(programState().File_IEC_61850_Client));
    EXPECT_TRUE(file.contains(QStringLiteral("IPAddress=\"10.0.0.9\""))) << file.toStdString();
    // The Position of 12 comes from the member typed earlier. The file carries it together with
    // the attribute row's address.
    EXPECT_TRUE(file.contains(QStringLiteral("Position=\"12\""))) << file.toStdString();
}

}  // namespace
}  // namespace zfw
