// The whole "Update Device UDP" step up to the update window: what stops it, and what it
// leaves behind when it goes through.

#include "config/UUpdateDevice.h"

#include "config/UBoot.h"
#include "config/core/USaveBincc.h"

#include "UpdateDeviceSupport.h"

#include <QFileInfo>

namespace zfw {
namespace {

// Each test runs Update_Device on the project state that UpdateProjectTest prepares, and swaps in
// fake dialogs so no real window or message box blocks the run.
class UpdateStep : public test::UpdateProjectTest {
protected:
    void SetUp() override
    {
        UpdateProjectTest::SetUp();
        // The fake modal handler records the Form_Type of a TFBoot it is given. It then answers
        // mrCancel, so the shown window closes at once and the step returns to the test.
        m_fakes.dialogs.onShowModal = [this](QDialog& d) {
            if (auto* b = qobject_cast<TFBoot*>(&d))
                m_formTypeShown = b->Form_Type;
            return mrCancel;
        };
    }

    // Payload size 51 and a single enabled uplink rule of numByte bytes. Across the tests, 49 and
    // 10 let the step go on and 50 stops it. An ASSERT failure here only leaves this helper, not
    // the calling test.
    void writeRules(const char* numByte)
    {
        ASSERT_TRUE(test::writeFile(state().File_ParGen,
                                    "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size></ParGen>"));
        ASSERT_TRUE(test::writeFile(
            state().File_LoRaWAN_SetAccess,
            QByteArray("<LoRaWAN_Set_Access><LoRaWAN_Uplink><row Enable=\"Y\" NumByte=\"") + numByte
                + "\"/></LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>"));
    }

    test::ScopedFakeServices m_fakes;
    TFBoot m_boot;
    // Stays -1 unless a TFBoot reached the modal handler.
    int m_formTypeShown = -1;
};

TEST_F(UpdateStep, RulesThatFitGiveBothBankFilesAndTheEthernetWindow)
{
    writeRules("49");
    // Set to 0 before the call, so the 1 checked below must come from the step itself.
    m_boot.Form_Type = 0;
    Update_Device(state(), &m_boot, nullptr);

    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    // The file sizes match the image lengths that the next test finds in the work area.
    EXPECT_EQ(QFileInfo(binPath("bank1.bin")).size(), 2048);
    EXPECT_EQ(QFileInfo(binPath("bank2.bin")).size(), 36864);
    EXPECT_EQ(m_fakes.dialogs.shownForms, QStringList{QStringLiteral("TFBoot")});
    EXPECT_EQ(m_formTypeShown, 1);
}

// The step's compilation is the program's compilation: the work area holds the images it
// wrote, and a step that stops at the compiler leaves nothing there to save.
TEST_F(UpdateStep, WorkAreaHoldsTheImagesOfTheLastStep)
{
    BinImages& img = binImages();
    // The buffers and lengths are cleared first, so the comparisons below prove that this call
    // wrote them and not an earlier test.
    img.Bank1_Buffer.fill(0);
    img.Bank2_Buffer.fill(0);
    img.Bank1_Length = img.Bank2_Length = 0;
    writeRules("49");
    Update_Device(state(), &m_boot, nullptr);
    ASSERT_EQ(img.Bank1_Length, 2048);
    ASSERT_EQ(img.Bank2_Length, 36864);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(img.Bank1_Buffer.data()), 2048)
                == test::readFile(binPath("bank1.bin")));
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(img.Bank2_Buffer.data()), 36864)
                == test::readFile(binPath("bank2.bin")));
    EXPECT_EQ(img.LoRa_Bank.payloadSize, 51);

    // An S7 file with neither read nor write table makes the compile fail. The work area's lengths
    // then drop to 0, and Save_Bin_Files has nothing to write and fails.
    ASSERT_TRUE(test::writeFile(state().File_S7_Protocol, "<S7_Protocol/>"));
    Update_Device(state(), &m_boot, nullptr);
    EXPECT_EQ(binImages().Bank1_Length, 0);
    EXPECT_EQ(binImages().Bank2_Length, 0);
    EXPECT_FALSE(Save_Bin_Files().ok);
}

TEST_F(UpdateStep, ProjectWithoutFilesStillCompiles)
{
    // With no rule or parameter files in the project, the step still writes bank1.bin and opens
    // exactly one form.
    Update_Device(state(), &m_boot, nullptr);
    EXPECT_TRUE(QFile::exists(binPath("bank1.bin")));
    EXPECT_EQ(m_fakes.dialogs.shownForms.size(), 1);
}

TEST_F(UpdateStep, RuleTooLongStopsWithText30AndWritesNothing)
{
    // 50 bytes against the payload size of 51 is refused, while 49 passed above.
    writeRules("50");
    Update_Device(state(), &m_boot, nullptr);

    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral(
                  "Error in configuration, Num. Byte not conformed with Max Payload Size"));
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    // The rejection happens before any bank file is written or any window opens.
    EXPECT_FALSE(QFile::exists(binPath("bank1.bin")));
    EXPECT_TRUE(m_fakes.dialogs.shownForms.isEmpty());
}

TEST_F(UpdateStep, MalformedRuleFileIsNamedAndStopsTheStep)
{
    // The XML is cut off after an opening bracket, and the message names the file that could not
    // be read.
    ASSERT_TRUE(test::writeFile(state().File_LoRaWAN_SetAccess, "<LoRaWAN_Set_Access><"));
    Update_Device(state(), &m_boot, nullptr);

    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("LoRaWAN_SetAccess.xml")));
    EXPECT_FALSE(QFile::exists(binPath("bank1.bin")));
    EXPECT_TRUE(m_fakes.dialogs.shownForms.isEmpty());
}

TEST_F(UpdateStep, BankFilesThatCannotBeWrittenStopBeforeTheWindow)
{
    // 10 bytes fits, so the unwritable bin path is the only fault in this test.
    writeRules("10");
    // A regular file where the bin folder belongs: neither the folder nor the images can be
    // created.
    const QString bin = joinPath(state().Dir_Project, QStringLiteral("bin"));
    ASSERT_TRUE(test::writeFile(bin, "not a folder"));
    Update_Device(state(), &m_boot, nullptr);

    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("bin")))
        << m_fakes.dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(m_fakes.dialogs.shownForms.isEmpty());
    // The step neither removes nor overwrites the file that blocks the folder.
    EXPECT_EQ(test::readFile(bin), QByteArray("not a folder"));
}

TEST_F(UpdateStep, CompileFailureStopsBeforeTheBankFiles)
{
    // A rule file without its uplink table cannot be compiled.
    ASSERT_TRUE(test::writeFile(state().File_LoRaWAN_SetAccess, "<LoRaWAN_Set_Access/>"));
    // The compile fails, and its message names the missing uplink table.
    Update_Device(state(), &m_boot, nullptr);

    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("LoRaWAN_Uplink")))
        << m_fakes.dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(binPath("bank1.bin")));
    EXPECT_TRUE(m_fakes.dialogs.shownForms.isEmpty());
}

}  // namespace
}  // namespace zfw
