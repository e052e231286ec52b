// The main window's MIB step: the save dialog, the overwrite question, the agent file read
// only when the module is to be written, and a file whose names would break the module
// refused with its row.

#include "editors/iot/USNMPMibStep.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Each test starts from the default language texts, the project folder set to the temporary root,
// and an agent file copied from the agent_mix.xml test data into SNMP_Trap.xml.
class SnmpMibStep : public test::TempStateTest {
protected:
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        Fill_Default_Language(s);
        // The save dialog is expected to open in this folder, which
        // WritesTheModuleWithTheExtension checks against root().
        s.Dir_Project = root();
        s.File_SNMP_Trap = path(QStringLiteral("SNMP_Trap.xml"));
        // The ASSERT stops the test here if the copy fails, so no case runs against a missing
        // agent file.
        ASSERT_TRUE(test::writeFile(s.File_SNMP_Trap,
                                    test::readFile(
                                        QStringLiteral(ZFW_TEST_DATA_DIR "/snmp/agent_mix.xml"))));
    }
    // Save_MIB gets the fake dialogs, the shared state and default MakerTexts. Here it returns
    // true only after a module is written, and false on a cancelled dialog, a No answer or a
    // refused file.
    bool run() { return Save_MIB(m_fakes.dialogs, programState(), MakerTexts{}); }

    // Holds the queued answers (fileAnswers, messageAnswers) and records each request
    // (fileDialogs, messages), which the tests inspect.
    test::ScopedFakeServices m_fakes;
};

TEST_F(SnmpMibStep, WritesTheModuleWithTheExtension)
{
    m_fakes.dialogs.fileAnswers = {path(QStringLiteral("gateway"))};
    EXPECT_TRUE(run());
    ASSERT_EQ(m_fakes.dialogs.fileDialogs.size(), 1u);
    const FileDialogRequest& asked = m_fakes.dialogs.fileDialogs[0].request;
    EXPECT_EQ(asked.folder, root());
    EXPECT_EQ(asked.filter, QStringLiteral("Management Information Base (*.mib)|*.mib"));
    // gateway.mib does not exist yet, so no overwrite question is asked.
    EXPECT_TRUE(m_fakes.dialogs.messages.empty());
    const QByteArray bytes = test::readFile(path(QStringLiteral("gateway.mib")));
    // The module's lines end in CRLF.
    EXPECT_TRUE(bytes.contains("\r\nalarmBit OBJECT-TYPE SYNTAX INTEGER")) << bytes.toStdString();
    // Three Read names and two Write types come from the enabled rows of agent_mix.xml.
    EXPECT_EQ(programState().SNMP_Trap_Read_Names.size(), 3);
    // The enabled objects' types ("Int", "String", "iNT"; "Int", "") stay beside the names.
    EXPECT_EQ(programState().SNMP_Trap_Read_Is_Int, (QList<bool>{true, false, true}));
    EXPECT_EQ(programState().SNMP_Trap_Write_Is_Int, (QList<bool>{true, false}));
}

TEST_F(SnmpMibStep, CancelOrNoLeaveEverythingAsItWas)
{
    EXPECT_FALSE(run());  // the dialog cancelled
    const QString target = path(QStringLiteral("old.mib"));
    // A file already at the target makes the step ask before writing over it.
    ASSERT_TRUE(test::writeFile(target, "old"));
    // A marker value: if the agent file were read, it would replace this list.
    programState().SNMP_Trap_Read_Names = QStringList{QStringLiteral("before")};
    m_fakes.dialogs.fileAnswers = {target};
    m_fakes.dialogs.messageAnswers = {mrNo};
    EXPECT_FALSE(run());
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("File already exists. Do you want to overwrite?"));
    EXPECT_EQ(test::readFile(target), QByteArray("old"));
    // On No the agent file is not even read.
    EXPECT_EQ(programState().SNMP_Trap_Read_Names, QStringList{QStringLiteral("before")});
    // The answers are queued again for the second attempt.
    m_fakes.dialogs.fileAnswers = {target};
    m_fakes.dialogs.messageAnswers = {mrYes};
    EXPECT_TRUE(run());
    // On Yes the "old" bytes are replaced by a module that starts with its definition header and a
    // CRLF.
    EXPECT_TRUE(test::readFile(target).startsWith("GATEWAY DEFINITIONS ::= BEGIN\r\n"));
}

// One agent file the step must refuse. name labels the instance, and message is a fragment the
// error text must contain.
struct RefusedCase {
    const char* name;
    QByteArray agentFile;
    const char* message;  // what the message holds
};

// Reuses the fixture's SetUp, and then each case overwrites the copied agent file with its own
// bytes.
class SnmpMibStepRefused : public SnmpMibStep, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SnmpMibStepRefused, NothingIsWritten)
{
    ASSERT_TRUE(test::writeFile(programState().File_SNMP_Trap, GetParam().agentFile));
    m_fakes.dialogs.fileAnswers = {path(QStringLiteral("gateway.mib"))};
    EXPECT_FALSE(run());
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QString::fromUtf8(GetParam().message)))
        << m_fakes.dialogs.messages[0].text.toStdString();
    // After a refusal no module file is left behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("gateway.mib"))));
}

// Rows are counted by their place in the table, disabled ones included. In FixedName, row 1 has
// Enable N, so the named row is 2. In DuplicateAcrossTables, the Write row is the one blamed,
// since the Read row came first. In Characters, a lower-case "y" enables the row, so its name is
// checked. In NotXml, the cut-off file is named in the message.
const RefusedCase kRefused[] = {
    {"FixedName",
     "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\"/><row Enable=\"Y\" Description=\"data\"/>"
     "</SNMP_Trap_Read></SNMP_Trap>",
     "The MIB was not written: row 2 of the SNMP Read table has the object name \"data\", which "
     "the MIB already uses for an object of its own ("},
    {"DuplicateAcrossTables",
     "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Description=\"level\"/></SNMP_Trap_Read>"
     "<SNMP_Trap_Write><row Enable=\"Y\" Description=\"level\"/></SNMP_Trap_Write></SNMP_Trap>",
     "The MIB was not written: row 1 of the SNMP Write table has the object name \"level\", "
     "which an earlier object already has"},
    {"Characters",
     "<SNMP_Trap><SNMP_Trap_Write><row Enable=\"y\" Description=\"a b\"/></SNMP_Trap_Write>"
     "</SNMP_Trap>",
     "The MIB was not written: row 1 of the SNMP Write table has the object name \"a b\", which "
     "must start with a lower-case letter and hold only letters and digits"},
    {"NotXml", "<SNMP_Trap><SNMP_Trap_Read>", "SNMP_Trap.xml"},
};
// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Files, SnmpMibStepRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zfw
