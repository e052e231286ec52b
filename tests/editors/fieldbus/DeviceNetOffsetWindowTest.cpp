// The DeviceNet byte offset window driven as a user would: choosing slaves keeps the edits,
// Cancel discards them, OK checks and writes, a bad file is told and guarded.

#include "editors/fieldbus/UDeviceNetOffset.h"
#include "grid/ColumnGrid.h"
#include "support/WindowTest.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

// Each test starts with the base window setup and then Set_Files on the shared program state, so
// the DeviceNet file paths in programState() are in place before any test writes or opens a file.
class DeviceNetOffsetWindow : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Set_Files(programState());
    }
    // The window is built through WindowTest::open and owned by the test, so it stays alive across
    // clicks, reopen and the checks that follow.
    std::unique_ptr<TFDefOffset> open() { return WindowTest::open<TFDefOffset>(); }
    void writeSlaves()
    {
        // There are two slaves: ID 4 with 2 input bytes and 1 output byte, and ID "0x3F" (63) with
        // no inputs and 3 outputs. Each grid adds one header row, so the slave grid has 3 rows,
        // slave 4 shows 3 ByteIN rows and 2 ByteOUT rows, and slave 63 shows 1 and 4.
        ASSERT_TRUE(test::writeFile(
            programState().File_DNETM_Net,
            "<DNET_Net><row ID=\"4\" NB_IN=\"2\" NB_OUT=\"1\" Mnemonic=\"Valve\"/>"
            "<row ID=\"0x3F\" NB_IN=\"0\" NB_OUT=\"3\" Mnemonic=\"Drive\"/></DNET_Net>"));
    }
};

TEST_F(DeviceNetOffsetWindow, ShowsTheSlavesAndTheBytesOfTheFirst)
{
    writeSlaves();
    auto f = open();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Define DeviceNet Offsets"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Select the Slave DeviceNet"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Byte Out"));
    // The slave grid has no fixed column and no scrolling, so column 0 is the ID column.
    EXPECT_EQ(f->ACG_DN_Slaves->FixedCols(), 0);
    EXPECT_EQ(f->ACG_DN_Slaves->LeftCol(), 0);
    EXPECT_EQ(f->ACG_DN_Slaves->RowCount(), 3);
    // GetCellEx takes column then row. Row 2 holds the second slave, and its ID is shown as the
    // file wrote it, "0x3F".
    EXPECT_EQ(f->ACG_DN_Slaves->GetCellEx(0, 2), QStringLiteral("0x3F"));
    EXPECT_EQ(f->ACG_DN_Slaves->GetCellEx(3, 0), QStringLiteral("Mnemonic"));
    // Slave_Before_Select is the index of the slave whose bytes the two byte grids show. The
    // window picks slave 0 on opening.
    EXPECT_EQ(f->Slave_Before_Select, 0);
    EXPECT_EQ(f->ACG_ByteIN->RowCount(), 3);
    // Column 0 numbers the bytes from 0, so row 2 is byte "1". Column 1 is the offset, which
    // starts as "None".
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(0, 2), QStringLiteral("1"));
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(1, 2), QStringLiteral("None"));
    EXPECT_EQ(f->ACG_ByteOUT->RowCount(), 2);
    // The offset combo has 1441 entries ending at "1439". That is one more than the 1440 offsets 0
    // to 1439.
    EXPECT_EQ(f->ACG_ByteOUT->Columns().GetItem(1)->ComboItems().size(), 1441);
    EXPECT_EQ(f->ACG_ByteOUT->Columns().GetItem(1)->ComboItems().last(), QStringLiteral("1439"));

    // The second slave has no input bytes: the header row alone.
    f->ACG_DN_Slaves->MoveCurrentCell(0, 2, true, true);
    EXPECT_EQ(f->Slave_Before_Select, 1);
    EXPECT_EQ(f->ACG_ByteIN->RowCount(), 1);
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(1, 0), QStringLiteral("Offset"));
    EXPECT_EQ(f->ACG_ByteOUT->RowCount(), 4);

    // Back to the first: the header row is fixed again above the bytes.
    f->ACG_DN_Slaves->MoveCurrentCell(0, 1, true, true);
    EXPECT_EQ(f->ACG_ByteIN->RowCount(), 3);
    EXPECT_EQ(f->ACG_ByteIN->FixedRows(), 1);
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(0, 1), QStringLiteral("0"));
}

TEST_F(DeviceNetOffsetWindow, SwitchingSlavesKeepsEditsAndCancelDiscardsThem)
{
    writeSlaves();
    auto f = open();
    // In the byte grids, column 1 is the offset and column 2 is the mnemonic. Row r holds byte
    // r-1.
    f->ACG_ByteIN->SetCellEx(1, 2, QStringLiteral("17"));
    f->ACG_ByteIN->SetCellEx(2, 2, QStringLiteral("level"));
    f->ACG_ByteOUT->SetCellEx(1, 1, QStringLiteral("5"));
    f->ACG_DN_Slaves->MoveCurrentCell(0, 2, true, true);
    f->ACG_ByteOUT->SetCellEx(1, 3, QStringLiteral("6"));
    f->ACG_DN_Slaves->MoveCurrentCell(0, 1, true, true);
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(1, 2), QStringLiteral("17"));
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(2, 2), QStringLiteral("level"));
    EXPECT_EQ(f->ACG_ByteOUT->GetCellEx(1, 1), QStringLiteral("5"));
    // The edit at ByteOUT row 3 of slave 63 is stored as the third entry, which is byte 2. It was
    // stored when slave 4 was chosen again.
    EXPECT_EQ(f->List_Slaves_DN()[1].SL_ByteOUT, (QStringList{"None", "None", "6"}));

    // Cancel writes no offset file, so the reopen reads only the files and the stored edits are
    // gone.
    click(*f, "Btn_Cancel");
    EXPECT_EQ(f->result(), mrCancel);
    EXPECT_FALSE(QFile::exists(programState().File_DNETM_DefOff));
    reopen(*f);
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(1, 2), QStringLiteral("None"));
    EXPECT_EQ(f->List_Slaves_DN()[1].SL_ByteOUT, (QStringList{"None", "None", "None"}));

    // Closing the window by its title bar is a Cancel too, as the caller reads it.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), mrCancel);
}

TEST_F(DeviceNetOffsetWindow, OkRefusesAnOutputOffsetTakenTwiceThenWritesTheShownSlave)
{
    writeSlaves();
    auto f = open();
    f->ACG_ByteOUT->SetCellEx(1, 1, QStringLiteral("8"));
    f->ACG_DN_Slaves->MoveCurrentCell(0, 2, true, true);
    // The edit of the slave shown is stored at OK without choosing another slave.
    f->ACG_ByteOUT->SetCellEx(1, 2, QStringLiteral("8"));
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(),
              QStringList{"Error in ByteOUT! The same byte of LoRaWAN is used in two bytes "
                          "DeviceNet.\n\r( First ID = 4 Byte = 0, Second ID = 63 Byte = 1)"});
    EXPECT_EQ(m_fakes.dialogs.messages.back().type, TMsgDlgType::mtError);
    // A failed check leaves the window open with no file written and no mrOk.
    EXPECT_FALSE(QFile::exists(programState().File_DNETM_DefOff));
    EXPECT_NE(f->result(), mrOk);

    f->ACG_ByteOUT->SetCellEx(1, 2, QStringLiteral("9"));
    // The message list is cleared so that the next expectation sees only this click.
    m_fakes.dialogs.messages.clear();
    click(*f, "Btn_OK");
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->result(), mrOk);
    const QByteArray written = test::readFile(programState().File_DNETM_DefOff);
    // The ID is written in decimal, "63", although the slave file gives it as "0x3F".
    EXPECT_TRUE(written.contains("<Nodo_DNET ID=\"63\">")) << written.toStdString();
    EXPECT_TRUE(written.contains("<row Offset=\"9\" Mnemonic=\"\"/>"));

    // Deleting the first slave no longer hands its offsets to the next.
    ASSERT_TRUE(test::writeFile(
        programState().File_DNETM_Net,
        "<DNET_Net><row ID=\"0x3F\" NB_IN=\"0\" NB_OUT=\"3\" Mnemonic=\"Drive\"/></DNET_Net>"));
    // The stored offsets return by ID and not by position. Slave 63, now alone at row 1, gets
    // "None" for byte 0 and "9" for byte 1, not the "8" that slave 4 had.
    reopen(*f);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->ACG_ByteOUT->GetCellEx(1, 1), QStringLiteral("None"));
    EXPECT_EQ(f->ACG_ByteOUT->GetCellEx(1, 2), QStringLiteral("9"));
}

TEST_F(DeviceNetOffsetWindow, ABadSlaveListIsToldAndOkAsksBeforeSaving)
{
    // The second row repeats ID 4 and has a non-number input count, and only one message reports
    // it.
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_Net,
                                "<DNET_Net><row ID=\"4\" NB_IN=\"2\" NB_OUT=\"1\" Mnemonic=\"\"/>"
                                "<row ID=\"4\" NB_IN=\"two\" NB_OUT=\"1\" Mnemonic=\"\"/>"
                                "</DNET_Net>"));
    const QByteArray old = "<Define_Offset/>";
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_DefOff, old));
    auto f = open();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("DNETM_Net.xml, row 2")))
        << messageTexts()[0].toStdString();
    // One header row plus one slave: only the first row of the file is shown.
    EXPECT_EQ(f->ACG_DN_Slaves->RowCount(), 2);

    m_fakes.dialogs.messages.clear();
    // messageAnswers queues the reply to the next question. No must leave the old offset file byte
    // for byte.
    m_fakes.dialogs.messageAnswers = {mrNo};
    click(*f, "Btn_OK");
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(test::readFile(programState().File_DNETM_DefOff), old);

    // Yes saves despite the bad slave file, and writes the one slave shown.
    m_fakes.dialogs.messageAnswers = {mrYes};
    click(*f, "Btn_OK");
    EXPECT_EQ(f->result(), mrOk);
    EXPECT_TRUE(test::readFile(programState().File_DNETM_DefOff).contains("Nodo_DNET ID=\"4\""));
}

TEST_F(DeviceNetOffsetWindow, WithoutSlavesBothByteGridsShowTheHeaderRowAndOkWritesTheRoot)
{
    // No slave file is written here, so all three grids hold only their header row.
    auto f = open();
    EXPECT_EQ(f->ACG_DN_Slaves->RowCount(), 1);
    EXPECT_EQ(f->ACG_ByteIN->RowCount(), 1);
    EXPECT_EQ(f->ACG_ByteOUT->RowCount(), 1);
    click(*f, "Btn_OK");
    // With no slaves the file is only the empty root and the version comment.
    EXPECT_EQ(test::readFile(programState().File_DNETM_DefOff),
              QByteArray("<Define_Offset/>\n<!--SW_VERSION = 1.000-->\n"));
}

TEST_F(DeviceNetOffsetWindow, LoadReadsTheOffsetsIntoTheSlavesAndTellsABrokenFile)
{
    writeSlaves();
    auto f = open();
    f->ACG_ByteIN->SetCellEx(1, 2, QStringLiteral("30"));
    // Save_Data_ByteIN_ByteOUT stores the grid edits into List_Slaves_DN, so the load below can be
    // compared against stored values.
    ASSERT_TRUE(f->Save_Data_ByteIN_ByteOUT());
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_DefOff,
                                "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"8\" "
                                "Mnemonic=\"a\"/></ByteIN><ByteOUT/></Nodo_DNET></Define_Offset>"));
    // The file's node has no ID and lands on the first slave. Its one ByteIN row replaces byte 0
    // with "8" and mnemonic "a", and byte 1 keeps the stored "30".
    f->Load_Offset_Slave_DN();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(f->List_Slaves_DN()[0].SL_ByteIN, (QStringList{"8", "30"}));
    EXPECT_EQ(f->List_Slaves_DN()[0].SL_ByteIN_M, (QStringList{"a", ""}));

    // A truncated file gives one warning, and the values already stored stay as they were.
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_DefOff, "<Define_Offset><Nodo"));
    f->Load_Offset_Slave_DN();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(f->List_Slaves_DN()[0].SL_ByteIN, (QStringList{"8", "30"}));
}

TEST_F(DeviceNetOffsetWindow, LoadSlavesReadsTheListAgainAndDropsTheSlaveShown)
{
    writeSlaves();
    auto f = open();
    // This grid edit is not stored before the slave list is read again.
    f->ACG_ByteIN->SetCellEx(1, 1, QStringLiteral("17"));
    ASSERT_TRUE(test::writeFile(
        programState().File_DNETM_Net,
        "<DNET_Net><row ID=\"9\" NB_IN=\"3\" NB_OUT=\"0\" Mnemonic=\"Pump\"/></DNET_Net>"));
    f->Load_Slave_DN();
    EXPECT_EQ(messageTexts(), QStringList());
    ASSERT_EQ(f->List_Slaves_DN().size(), 1u);
    EXPECT_EQ(f->List_Slaves_DN()[0].ID, 9);
    EXPECT_EQ(f->ACG_DN_Slaves->RowCount(), 2);
    EXPECT_EQ(f->ACG_DN_Slaves->GetCellEx(3, 1), QStringLiteral("Pump"));
    // The edit of the slave that was shown does not land in the new first slave.
    EXPECT_EQ(f->Slave_Before_Select, -1);
    // Until a slave is chosen, the ByteIN grid shows only its header row.
    EXPECT_EQ(f->ACG_ByteIN->RowCount(), 1);
    f->Select_First();
    EXPECT_EQ(f->Slave_Before_Select, 0);
    EXPECT_EQ(f->ACG_ByteIN->GetCellEx(1, 1), QStringLiteral("None"));
    // Slave 9 gets three bytes at "None". The "17" typed for the old slave 4 was not carried over.
    EXPECT_EQ(f->List_Slaves_DN()[0].SL_ByteIN, (QStringList{"None", "None", "None"}));

    // An ID of "x" cannot be read. The result is one warning, an empty slave list and a slave grid
    // with only its header.
    ASSERT_TRUE(test::writeFile(programState().File_DNETM_Net,
                                "<DNET_Net><row ID=\"x\" NB_IN=\"1\" NB_OUT=\"1\" "
                                "Mnemonic=\"\"/></DNET_Net>"));
    f->Load_Slave_DN();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(f->List_Slaves_DN().empty());
    EXPECT_EQ(f->ACG_DN_Slaves->RowCount(), 1);
}

TEST_F(DeviceNetOffsetWindow, SaveWritesTheStoredBytesAndTellsAFailedWrite)
{
    writeSlaves();
    auto f = open();
    f->ACG_ByteOUT->SetCellEx(1, 1, QStringLiteral("12"));
    f->ACG_ByteOUT->SetCellEx(2, 1, QStringLiteral("flow"));
    // Saving writes what List_Slaves_DN holds, so the grid edits are stored first.
    ASSERT_TRUE(f->Save_Data_ByteIN_ByteOUT());
    EXPECT_TRUE(f->Save_Offset_Slave_DN());
    // Save_Offset_Slave_DN writes the file without closing the window.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(test::readFile(programState().File_DNETM_DefOff)
                    .contains("<row Offset=\"12\" Mnemonic=\"flow\"/>"));

    // The directory "missing" does not exist, so the write fails, returns false and shows an
    // error.
    programState().File_DNETM_DefOff = path(QStringLiteral("missing/DNETM_DefOff.xml"));
    EXPECT_FALSE(f->Save_Offset_Slave_DN());
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
}

}  // namespace
}  // namespace zfw
