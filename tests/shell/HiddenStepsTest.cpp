// The main window's steps whose buttons this model hides: each runs its writer when pressed
// (the button stays hidden), as the EDS step does.

#include "editors/building/UProfinetFileName.h"
#include "shell/ShellTestFixture.h"
#include "support/CaseName.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct StepCase {
    const char* name;
    const char* button;
    const char* chosen;   // the save dialog's answer, in the project folder
    const char* written;  // the file then written there
    const char* starts;   // its first bytes
};

const StepCase kSteps[] = {
    {"BACnetEde", "Btn_BACnet_EDE_File", "gateway", "gateway.csv", "PROJECT_NAME;"},
    {"ProfibusGsd", "Btn_PROFIBUS_GSD", "gateway", "gateway.gsd", ";\r\n"},
    {"ProfinetXml", "Btn_PROFINET_XML", "picked.xml", "GSDML-V2.25-Brenik-_Node7-",
     "\xef\xbb\xbf<?xml"},
    {"SnmpMib", "Btn_SNMP_MIB", "agent", "agent.mib", "GATEWAY DEFINITIONS ::= BEGIN"},
};

// A remembered project "Plant" whose general parameters hold the given text.
class PlantProject : public test::ShellTest {
protected:
    void makePlant(const char* parGen)
    {
        makeProject(QStringLiteral("Plant"));
        rememberProject(QStringLiteral("Plant"));
        writeFile(QStringLiteral("PROJECTS/Plant/ParGen.xml"), parGen);
    }
};

class HiddenSteps : public PlantProject, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HiddenSteps, PressedStepWritesItsFileAndTheButtonStaysHidden)
{
    const StepCase& c = GetParam();
    makePlant(
        "<ParGen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>70</PROFINET_NB_OUT>"
        "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE></ParGen>");
    auto w = start();
    fakes.dialogs.onShowModal = [](QDialog& d) {
        auto* f = qobject_cast<TFProfinetFileName*>(&d);
        if (!f)
            return mrCancel;
        f->E_XML_User->setText(QStringLiteral("Node7"));
        f->Btn_OK_Click();
        return mrOk;
    };
    const QDir project(path(QStringLiteral("PROJECTS/Plant")));
    fakes.dialogs.fileAnswers = {project.filePath(QLatin1String(c.chosen))};
    auto* button = w->findChild<TStepButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    w->Btn_Click(button);

    for (const test::ShownMessage& m : fakes.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fileDialogs[0].request.folder, programState().Dir_Project);
    const QStringList found = project.entryList({QLatin1String(c.written) + QLatin1Char('*')},
                                                QDir::Files);
    ASSERT_EQ(found.size(), 1) << found.join(u' ').toStdString();
    EXPECT_TRUE(test::readFile(project.filePath(found[0])).startsWith(c.starts))
        << test::readFile(project.filePath(found[0])).left(40).toStdString();
    EXPECT_FALSE(button->isVisibleTo(w.get()));
}

INSTANTIATE_TEST_SUITE_P(Steps, HiddenSteps, ::testing::ValuesIn(kSteps), test::CaseName());

// The GSD step's counts stay with the main window's writer, which writes them again on its own.
using HiddenGsdStep = PlantProject;

TEST_F(HiddenGsdStep, CountsStayWithTheMainWindowsWriter)
{
    makePlant(
        "<ParGen><PROFINET_NB_IN>10</PROFINET_NB_IN><PROFINET_NB_OUT>70</PROFINET_NB_OUT>"
        "</ParGen>");
    auto w = start();
    fakes.dialogs.fileAnswers = {std::nullopt};
    w->Btn_Click(w->findChild<TStepButton*>(QStringLiteral("Btn_PROFIBUS_GSD")));
    ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(w->profibusGsd().GSD_Nb_In, 10);
    EXPECT_EQ(w->profibusGsd().GSD_Nb_Out, 70);
    const QString again = path(QStringLiteral("again.gsd"));
    EXPECT_TRUE(w->profibusGsd().Write_GSD_File(again).ok);
    EXPECT_TRUE(test::readFile(again).contains("Max_Input_Len=70\r\nMax_Output_Len=10\r\n"));
}

}  // namespace
}  // namespace zfw
