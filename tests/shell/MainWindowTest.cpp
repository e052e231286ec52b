/*
 * Tests the main window through the ShellTest fixture. Each test prepares folders, language files,
 * saved settings or a remembered project under the fixture's root, calls start() to build the
 * window, and then checks the widgets, the shared programState() and what the fake dialogs
 * recorded. No dialog really opens: fakes.dialogs collects every message box and the class name of
 * every shown form, and its onShowModal and messageAnswers play the user. Parameterized suites run
 * Btn_Click over tables of buttons and expected outcomes, and check controls against the
 * language-table entries they read. Settings are read back with Load_Settings only after close(),
 * because closing the window is what writes them.
 */
#include "shell/UZandovericoFirmWare.h"

#include "common/UComon.h"
#include "common/USettings.h"
#include "config/ULoRa_Set_Access.h"
#include "config/US7_Protocol_Set_Access.h"
#include "editors/metering/UScanDecode.h"
#include "shell/ShellTestFixture.h"
#include "shell/UPlaceholder.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zfw {
namespace {

// Adds nothing to test::ShellTest; it names the suite so the tests read as MainWindow.<case>, and
// the parameterized suites below derive from it to share the same set-up.
class MainWindow : public test::ShellTest {};

TEST_F(MainWindow, FirstStartInEmptyFolder)
{
    // The root starts empty, so the window itself must create the three working folders below.
    auto w = start();
    for (const char* dir : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QDir(path(QLatin1String(dir))).exists()) << dir;
    // An empty failedFolders() means every folder creation succeeded; the next test covers the
    // case where creation fails.
    EXPECT_TRUE(w->failedFolders().isEmpty());
    const ProgramState& s = programState();
    EXPECT_FALSE(s.isProjectActive());
    // No LANGUAGE/English.lng exists here, yet the language name is still English and the captions
    // below still have their texts.
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(s.Dir_Projects, path(QStringLiteral("PROJECTS")));
    EXPECT_EQ(s.Dir_Master, path(QStringLiteral("MASTER")));
    EXPECT_EQ(s.Dir_Language, path(QStringLiteral("LANGUAGE")));
    // Main_Title holds the same text that the window puts in its own title bar.
    EXPECT_EQ(s.Main_Title, w->windowTitle());
    EXPECT_TRUE(s.Update_Read_Back);
    // Default settings leave the internet and update options off, and
    // TimerFollowsBothInternetOptions shows the timer runs only when both are on.
    EXPECT_FALSE(w->Timer_Update->isActive());
    // The trailing space belongs to the expected text, so the comparison fails without it.
    EXPECT_EQ(w->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(w->L_Name_Conf_L2->text(),
              QStringLiteral("Use Step1 to open or create new configuration"));
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Brenikcorp - Configurator CFK4R89 S7comm Client / LoRaWAN "));
    EXPECT_EQ(w->L_SW_Code->text(), QStringLiteral("CFK4R89"));
    EXPECT_EQ(w->L_SW_Desc->text(), QStringLiteral("S7comm Client / LoRaWAN - Converter"));
    // A clean first start must not show any message box.
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

TEST_F(MainWindow, FoldersThatCannotBeCreatedAreReportedOnce)
{
    // Files in the way of PROJECTS and LANGUAGE.
    writeFile(QStringLiteral("PROJECTS"), "");
    // Regular files with the folder names make creating PROJECTS and LANGUAGE fail, while MASTER
    // is still free to be made.
    writeFile(QStringLiteral("LANGUAGE"), "");
    auto w = start();
    EXPECT_TRUE(QDir(path(QStringLiteral("MASTER"))).exists());
    // Both failures are gathered into a single error box, not one box per folder.
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    const test::ShownMessage& m = fakes.dialogs.messages[0];
    EXPECT_EQ(m.type, TMsgDlgType::mtError);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error! The following folder cannot be created")));
    EXPECT_TRUE(m.text.contains(path(QStringLiteral("PROJECTS"))));
    EXPECT_TRUE(m.text.contains(path(QStringLiteral("LANGUAGE"))));
    // MASTER was created, so it must not appear among the failed paths.
    EXPECT_FALSE(m.text.contains(path(QStringLiteral("MASTER"))));
}

TEST_F(MainWindow, SizeAndPositionsOfControls)
{
    auto w = start();
    // The window is tested at its fixed size; LookOfTheWindowAndItsTitle shows the minimum and
    // maximum sizes are the same.
    EXPECT_EQ(w->size(), QSize(694, 440));

    struct Pos {
        QWidget* widget;
        int left, top;
    };
    // Each row gives a control's top-left corner in pixels, relative to the window.
    const Pos expected[] = {
        {w->L_SW_Code, 16, 8},
        {w->L_SW_Desc, 16, 42},
        {w->L_Begin, 16, 84},
        {w->Shape2, 80, 70},
        {w->L_Name_Conf, 87, 75},
        {w->L_Name_Conf_L2, 87, 88},
        {w->Btn_Info, 516, 8},
        {w->Btn_Opz, 574, 8},
        {w->Btn_Close, 632, 8},
        {w->Btn_New, 80, 112},
        {w->Btn_Open, 258, 112},
        {w->Btn_Prm_Gen, 80, 156},
        {w->Btn_LoRaWAN_Access, 80, 200},
        {w->Btn_S7_Protocol_Access, 80, 244},
        {w->Btn_CreateBin, 80, 288},
        {w->L_Brenik, 565, 304},
        {w->Shape1, 10, 339},
    };
    // The object name is streamed into the failure output so that a failing row can be identified.
    for (const Pos& p : expected)
        EXPECT_EQ(p.widget->pos(), QPoint(p.left, p.top)) << p.widget->objectName().toStdString();

    // The eight step labels sit 44 px apart from y = 128: Step 1 at 128, Step 5 at 304, Step 8 at
    // 436. Only the first five are visible in this build.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(w->L_Step[n - 1]->pos(), QPoint(16, 128 + 44 * (n - 1)));
        // isVisibleTo(window) judges visibility relative to the window, which is never shown here;
        // plain isVisible() would be false for every control.
        EXPECT_EQ(w->L_Step[n - 1]->isVisibleTo(w.get()), n <= 5) << n;
    }
    for (QWidget* b : {w->Btn_Info, w->Btn_Opz, w->Btn_Close})
        EXPECT_EQ(b->size(), QSize(50, 50));
    EXPECT_EQ(w->Btn_New->size(), QSize(170, 36));
    EXPECT_EQ(w->Shape1->size(), QSize(674, 1));

    // Counts only the step buttons that are visible relative to the window; the hidden ones belong
    // to steps of other models.
    int shown = 0;
    for (TStepButton* b : w->stepButtons())
        shown += b->isVisibleTo(w.get()) ? 1 : 0;
    EXPECT_EQ(w->stepButtons().size(), 36u);
    // Nine of the 36 are visible, as many as the buttons placed in the table above; the other 27
    // stay hidden.
    EXPECT_EQ(shown, 9);
}

// The fixed window's colour and font, the grey title lines, the hidden update link and the
// hand over the maker's address.
TEST_F(MainWindow, LookOfTheWindowAndItsTitle)
{
    auto w = start();
    // Equal minimum and maximum sizes fix the window at 694 × 440, so the user cannot resize it.
    EXPECT_EQ(w->minimumSize(), QSize(694, 440));
    EXPECT_EQ(w->maximumSize(), QSize(694, 440));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xF8, 0xF7, 0xED));  // 15595512
    EXPECT_EQ(w->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(w->font().pointSize(), 8);
    // The code label's font is set in pixels, not points, so pixelSize is the value to check.
    EXPECT_EQ(w->L_SW_Code->font().pixelSize(), 32);
    EXPECT_TRUE(w->L_SW_Desc->font().bold());
    for (QLabel* l : {w->L_SW_Code, w->L_SW_Desc})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80))
            << l->objectName().toStdString();
    // The update link exists as a control but starts hidden.
    EXPECT_TRUE(w->LL_Update->isHidden());
    EXPECT_EQ(w->L_Brenik->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindow, CaptionsAndHintsComeFromTheLanguageTable)
{
    auto w = start();
    // These English texts come from the language table the window loads at start-up; ShownTexts
    // ties each control to its entry number.
    EXPECT_EQ(w->L_Begin->text(), QStringLiteral("Begin"));
    EXPECT_EQ(w->L_Step[4]->text(), QStringLiteral("Step 5"));
    EXPECT_EQ(w->Btn_New->text(), QStringLiteral("New Configuration"));
    EXPECT_EQ(w->Btn_New->toolTip(), QStringLiteral("Create a new configuration for the device"));
    EXPECT_EQ(w->Btn_Open->text(), QStringLiteral("Open Configuration"));
    EXPECT_EQ(w->Btn_Prm_Gen->text(), QStringLiteral("Set Communication"));
    EXPECT_EQ(w->Btn_LoRaWAN_Access->text(), QStringLiteral("Set LoRaWAN Access"));
    EXPECT_EQ(w->Btn_S7_Protocol_Access->text(), QStringLiteral("S7comm Access"));
    EXPECT_EQ(w->Btn_CreateBin->text(), QStringLiteral("Update Device UDP"));
    EXPECT_EQ(w->Btn_Info->toolTip(), QStringLiteral("Information"));
    EXPECT_EQ(w->Btn_Opz->toolTip(), QStringLiteral("Options"));
    EXPECT_EQ(w->Btn_Close->toolTip(), QStringLiteral("Close Configurator"));

    // Entry 15 is the caption of Btn_New. Changing it and calling Change_Language must refresh the
    // caption while the program keeps running.
    programState().Language_Table[15] = QStringLiteral("Nuova Configurazione");
    w->Change_Language();
    EXPECT_EQ(w->Btn_New->text(), QStringLiteral("Nuova Configurazione"));
}

TEST_F(MainWindow, RuleEditorsFollowALanguageChange)
{
    auto w = start();
    // forms().form() returns the window, making it on first request; forms().made() only reports
    // an existing one (see MakesEachWindowAtItsFirstUse).
    auto* lora = qobject_cast<TFLoRa_Set_Access*>(w->forms().form(FormId::TFLoRa_Set_Access));
    auto* s7 = qobject_cast<TFS7_Protocol_Set_Access*>(
        w->forms().form(FormId::TFS7_Protocol_Set_Access));
    ASSERT_TRUE(lora && s7);
    EXPECT_EQ(lora->windowTitle(), QStringLiteral("Set LoRaWAN Access"));
    // Entry 1200 is the LoRaWAN window's title and entry 5914 is the first tab of the S7 window's
    // page control, as the expectations below show.
    programState().Language_Table[1200] = QStringLiteral("Accesso LoRaWAN");
    programState().Language_Table[5914] = QStringLiteral("Lettura S7");
    w->Change_Language();
    EXPECT_EQ(lora->windowTitle(), QStringLiteral("Accesso LoRaWAN"));
    // The editors make their controls at their first showing, in the language of then.
    EXPECT_FALSE(s7->isBuilt());
    s7->ensureBuilt();
    EXPECT_EQ(s7->PageControl1->tabText(0), QStringLiteral("Lettura S7"));
}

// The BACnet windows are real windows, made at start-up, and follow a language change.
TEST_F(MainWindow, BACnetWindowsAreNoPlaceholders)
{
    auto w = start();
    const FormId ids[] = {FormId::TFBACnetAccess, FormId::TFImportEDEFile,
                          FormId::TFBACnetSlaveSetAccess, FormId::TFBACnet_Eng_Unit};
    for (FormId id : ids) {
        TForm* f = w->forms().form(id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(qobject_cast<TFPlaceholder*>(f), nullptr) << formInfo(id).className;
        // The object name equals the class name from formInfo; the click tests identify shown
        // windows by that name.
        EXPECT_EQ(f->objectName(), QLatin1String(formInfo(id).className));
    }
    programState().Language_Table[1600] = QStringLiteral("Unita");
    w->Change_Language();
    EXPECT_EQ(w->forms().form(FormId::TFBACnet_Eng_Unit)->windowTitle(), QStringLiteral("Unita"));
}

TEST_F(MainWindow, LanguageFileIsAppliedAtStart)
{
    // The language folder must exist before the file can be written into it.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("LANGUAGE"))));
    ASSERT_TRUE(
        test::writeFile(path(QStringLiteral("LANGUAGE/English.lng")), "STR0 =Start here\n"));
    auto w = start();
    EXPECT_EQ(w->L_Begin->text(), QStringLiteral("Start here"));
}

// One row per button click: whether a project is active, and which error box, shown window or
// information fragment is expected.
struct ClickCase {
    const char* name;
    const char* button;
    bool withProject;
    const char* errorText;  // expected error box, or nullptr
    const char* form;       // expected window shown, or nullptr
    const char* info;       // expected information box fragment, or nullptr
};

// gtest calls PrintTo to describe a parameter in failure output; printing only the name keeps that
// output readable.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Without a project, only New, Open, Info, Options and Close act; every step that needs a project
// answers with the same error box, including hidden buttons such as Btn_MBus and Btn_SNMP_MIB.
const ClickCase kClicks[] = {
    {"newWithout", "Btn_New", false, nullptr, "TFNew_Project", nullptr},
    {"openWithout", "Btn_Open", false, nullptr, "TFOpenConf", nullptr},
    {"infoWithout", "Btn_Info", false, nullptr, "TFAbout", nullptr},
    {"optionsWithout", "Btn_Opz", false, nullptr, "TFSoftOptions", nullptr},
    // Closes the window without a word.
    {"closeWithout", "Btn_Close", false, nullptr, nullptr, nullptr},
    {"parGenWithout", "Btn_Prm_Gen", false, "Error! Project not Valid", nullptr, nullptr},
    {"loraWithout", "Btn_LoRaWAN_Access", false, "Error! Project not Valid", nullptr, nullptr},
    {"s7Without", "Btn_S7_Protocol_Access", false, "Error! Project not Valid", nullptr, nullptr},
    {"updateWithout", "Btn_CreateBin", false, "Error! Project not Valid", nullptr, nullptr},
    {"hiddenEditorWithout", "Btn_MBus", false, "Error! Project not Valid", nullptr, nullptr},
    {"hiddenWriterWithout", "Btn_SNMP_MIB", false, "Error! Project not Valid", nullptr, nullptr},
    {"newWith", "Btn_New", true, nullptr, "TFNew_Project", nullptr},
    {"parGenWith", "Btn_Prm_Gen", true, nullptr, "TFParGen", nullptr},
    {"loraWith", "Btn_LoRaWAN_Access", true, nullptr, "TFLoRa_Set_Access", nullptr},
    {"s7With", "Btn_S7_Protocol_Access", true, nullptr, "TFS7_Protocol_Set_Access", nullptr},
    {"updateWith", "Btn_CreateBin", true, nullptr, "TFBoot", nullptr},
    {"modbusWith", "Btn_Modbus_Set_Access", true, nullptr, "TFModbus_TCP_Master_Set_Access",
     nullptr},
    {"knxWith", "Btn_KNX_Access", true, nullptr, "TFKNXAccess", nullptr},
    {"scanDecodeWith", "Btn_ScanDecode", true, nullptr, "TFScanDecode", nullptr},
    // The save dialog is cancelled: nothing is written and nothing said.
    {"edsWith", "Btn_CANopen_EDS", true, nullptr, nullptr, nullptr},
};

class BtnClick : public MainWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BtnClick, RefusesOrOpens)
{
    const ClickCase& c = GetParam();
    // makeProject creates the project folder and rememberProject stores its name in the settings,
    // so start() reactivates it.
    if (c.withProject) {
        makeProject(QStringLiteral("Plant 1"));
        rememberProject(QStringLiteral("Plant 1"));
    }
    auto w = start();
    // Guards the precondition; if activation failed, the expected outcome of the row would mean
    // nothing.
    ASSERT_EQ(programState().isProjectActive(), c.withProject);
    // The button is found by object name; hidden buttons are found this way too.
    auto* button = w->findChild<TStepButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);

    // Calling Btn_Click directly also reaches hidden buttons, which a mouse click could not.
    w->Btn_Click(button);

    if (c.errorText) {
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
        // The error text is compared whole, and the box must offer only OK.
        EXPECT_EQ(fakes.dialogs.messages[0].text, QLatin1String(c.errorText));
        EXPECT_EQ(fakes.dialogs.messages[0].type, TMsgDlgType::mtError);
        EXPECT_EQ(fakes.dialogs.messages[0].buttons, TMsgDlgButtons(mbOK));
    }
    if (c.form) {
        // Exactly one window must be shown, and it must be the expected class.
        EXPECT_EQ(fakes.dialogs.shownForms, QStringList{QLatin1String(c.form)});
    } else {
        EXPECT_TRUE(fakes.dialogs.shownForms.isEmpty());
    }
    if (c.info) {
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
        EXPECT_EQ(fakes.dialogs.messages[0].type, TMsgDlgType::mtInformation);
        EXPECT_TRUE(fakes.dialogs.messages[0].text.contains(QLatin1String(c.info)));
    }
    // When a row expects neither an error nor information, any message box counts as a failure.
    if (!c.errorText && !c.info) {
        EXPECT_TRUE(fakes.dialogs.messages.empty());
    }
}

// Names the generated tests after each row's name, so every name must be unique and usable in a
// test name.
INSTANTIATE_TEST_SUITE_P(Cases, BtnClick, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Every step button the family's other models show: its caption and hint from the language
// table, and the window it opens once a project is active.
struct StepRow {
    // caption and hint are indices into Language_Table; form is the class name the click must
    // show.
    const char* button;
    int caption;
    int hint;
    const char* form;
};

void PrintTo(const StepRow& c, std::ostream* os) { *os << c.button; }

// Each hint index follows its caption index, for example 27 and 29 for BACnet or 31 and 32 for the
// meter bus.
const StepRow kStepRows[] = {
    {"Btn_BACnet_SetAccess", 27, 29, "TFBACnetAccess"},
    {"Btn_MBus", 31, 32, "TFMeter_Bus"},
    {"Btn_Modbus_Set_Access", 36, 37, "TFModbus_TCP_Master_Set_Access"},
    {"Btn_CAN_Rec_Frame", 38, 39, "TFReceiveCAN"},
    {"Btn_CAN_Send_Frame", 40, 41, "TFTransmitCAN"},
    {"Btn_SDO_Server_CANopen", 46, 47, "TFSet_SDO_Server_Access"},
    {"Btn_SDO_Client_CANopen", 48, 49, "TFSet_SDO_Client_Access"},
    {"Btn_PDO_CANopen", 50, 51, "TFSet_PDO_Access"},
    {"Btn_DNet_Net", 54, 55, "TFDNet"},
    {"Btn_DNet_Offset", 56, 57, "TFDefOffset"},
    {"Btn_DMX_Default", 58, 59, "TFDMXDefVal"},
    {"Btn_EtherNetIP_Access", 60, 61, "TFEtherNetIP_Master_Access"},
    {"Btn_IEC61850_Client", 66, 67, "TFIEC_61850_Access"},
    {"Btn_IEC61850_Access", 68, 69, "TFIEC61850_Variables"},
    {"Btn_TLS_List_Certificates", 70, 71, "TFTLS_Server_Known_Cert"},
    {"Btn_MQTT_Set_Topic", 72, 73, "TFMQTT_Set_Topic"},
    {"Btn_OPC_UA_Client_Access", 74, 75, "TFOPC_UA_Client_Access"},
    {"Btn_OPC_UA_Server_Access", 76, 77, "TFOPC_UA_Server_Access"},
    {"Btn_SNMP_Manager_Access", 80, 81, "TFSNMPManagerAccess"},
    {"Btn_SNMP_Trap", 82, 83, "TFSNMP_Trap_Access"},
};

class StepButtons : public MainWindow, public ::testing::WithParamInterface<StepRow> {};

TEST_P(StepButtons, CaptionHintAndWindow)
{
    const StepRow& c = GetParam();
    makeProject(QStringLiteral("P"));
    rememberProject(QStringLiteral("P"));
    auto w = start();
    auto* button = w->findChild<TStepButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    const QStringList& t = programState().Language_Table;
    // Text and tooltip are compared with the table entries, so the default table's contents need
    // not be known here.
    EXPECT_EQ(button->text(), t[c.caption]);
    EXPECT_EQ(button->toolTip(), t[c.hint]);
    // These buttons are hidden in this build, yet with a project active a click still opens their
    // window without any message.
    EXPECT_FALSE(button->isVisibleTo(w.get()));
    w->Btn_Click(button);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    EXPECT_EQ(fakes.dialogs.shownForms, QStringList{QLatin1String(c.form)});
}

INSTANTIATE_TEST_SUITE_P(Cases, StepButtons, ::testing::ValuesIn(kStepRows),
                         [](const auto& info) { return std::string(info.param.button); });

// The hidden steps that write a file or scan, and the one whose caption is fixed: caption,
// hint and size, after a language change too.
struct FaceRow {
    // Rows for hidden buttons whose caption, hint and width must hold after a language change.
    const char* button;
    int caption;        // -1: the fixed caption below
    const char* fixed;  // the caption that no language text replaces
    int hint;           // -1: no hint
    int width;
};

void PrintTo(const FaceRow& c, std::ostream* os) { *os << c.button; }

// Btn_ScanDecode is 166 px wide and the others are 170 px. Btn_KNX_Access keeps "KNX Access" and
// has no hint.
const FaceRow kFaceRows[] = {
    {"Btn_CANopen_EDS", 52, nullptr, 53, 170},  {"Btn_PROFIBUS_GSD", 62, nullptr, 63, 170},
    {"Btn_PROFINET_XML", 64, nullptr, 65, 170}, {"Btn_SNMP_MIB", 84, nullptr, 85, 170},
    {"Btn_ScanDecode", 33, nullptr, 34, 166},   {"Btn_KNX_Access", -1, "KNX Access", -1, 170},
};

class StepFaces : public MainWindow, public ::testing::WithParamInterface<FaceRow> {};

TEST_P(StepFaces, CaptionHintAndSize)
{
    const FaceRow& c = GetParam();
    auto w = start();
    auto* button = w->findChild<TStepButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisibleTo(w.get()));
    EXPECT_EQ(button->size(), QSize(c.width, 36));
    QStringList& t = programState().Language_Table;
    // The first round checks the start-up texts. The loop then sets entries 0..99 to "T0".."T99"
    // and calls Change_Language, and the second round must see, for example, Btn_SNMP_MIB showing
    // "T84".
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(button->text(), c.fixed ? QLatin1String(c.fixed) : t[c.caption]) << round;
        if (c.hint >= 0) {
            EXPECT_EQ(button->toolTip(), t[c.hint]) << round;
        }
        for (int n = 0; n < 100; ++n)
            t[n] = QStringLiteral("T%1").arg(n);
        w->Change_Language();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepFaces, ::testing::ValuesIn(kFaceRows),
                         [](const auto& info) { return std::string(info.param.button); });

// The labels and buttons this build shows: each takes its own text and hint. Every text is
// made distinct first, so that two controls given each other's texts are told apart.
struct ShownRow {
    // caption and hint are Language_Table indices; -1 means the control takes no text of that
    // kind.
    const char* control;
    int caption;  // -1: no language text
    int hint;     // -1: no hint
};

void PrintTo(const ShownRow& c, std::ostream* os) { *os << c.control; }

// The corner buttons only carry hints (12, 13, 14), while the step labels L_Step_1..8 take
// captions 1..8.
const ShownRow kShownRows[] = {
    {"L_Begin", 0, -1},
    {"L_Step_1", 1, -1},
    {"L_Step_2", 2, -1},
    {"L_Step_3", 3, -1},
    {"L_Step_4", 4, -1},
    {"L_Step_5", 5, -1},
    {"L_Step_6", 6, -1},
    {"L_Step_7", 7, -1},
    {"L_Step_8", 8, -1},
    {"Btn_Info", -1, 12},
    {"Btn_Opz", -1, 13},
    {"Btn_Close", -1, 14},
    {"Btn_New", 15, 22},
    {"Btn_Open", 16, 23},
    {"Btn_CreateBin", 17, 26},
    {"Btn_Prm_Gen", 20, 24},
    {"Btn_LoRaWAN_Access", 21, 25},
    {"Btn_S7_Protocol_Access", 78, 79},
};

class ShownTexts : public MainWindow, public ::testing::WithParamInterface<ShownRow> {};

TEST_P(ShownTexts, TextAndHintFromTheirOwnNumbers)
{
    const ShownRow& c = GetParam();
    auto w = start();
    QStringList& t = programState().Language_Table;
    // Every entry is made distinct, so a control reading its neighbour's number fails: Btn_New
    // must show "T15" with hint "T22", never "T16".
    for (int n = 0; n < 100; ++n)
        t[n] = QStringLiteral("T%1").arg(n);
    w->Change_Language();
    auto* control = w->findChild<QWidget*>(QLatin1String(c.control));
    ASSERT_NE(control, nullptr);
    if (c.caption >= 0) {
        // The rows mix labels and buttons; whichever cast succeeds supplies the text.
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        ASSERT_TRUE(label || button);
        EXPECT_EQ(label ? label->text() : button->text(), t[c.caption]);
    }
    if (c.hint >= 0) {
        EXPECT_EQ(control->toolTip(), t[c.hint]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownTexts, ::testing::ValuesIn(kShownRows),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(MainWindow, ScanDecodeAsksFirstThenOpensOnTheProjectNetworkFile)
{
    makeProject(QStringLiteral("P"));
    rememberProject(QStringLiteral("P"));
    auto w = start();
    // An empty file is put at the project's network path. In the scanDecodeWith row, with no such
    // file, the window opens without asking.
    ASSERT_TRUE(test::writeFile(programState().File_M_Bus, QByteArray()));
    // messageAnswers supplies the answers to the next message boxes in order; this No answers the
    // warning, so nothing opens.
    fakes.dialogs.messageAnswers = {mrNo};
    w->Btn_Click(w->findChild<TStepButton*>(QStringLiteral("Btn_ScanDecode")));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(fakes.dialogs.shownForms.isEmpty());

    // Yes: the window opens on the project's network file, which its save writes.
    fakes.dialogs.messageAnswers = {mrYes};
    w->Btn_Click(w->findChild<TStepButton*>(QStringLiteral("Btn_ScanDecode")));
    EXPECT_EQ(fakes.dialogs.shownForms, QStringList{QStringLiteral("TFScanDecode")});
    // made() is used so the check does not create the window itself; it must already exist from
    // the click.
    auto* scan = qobject_cast<TFScanDecode*>(w->forms().made(FormId::TFScanDecode));
    ASSERT_NE(scan, nullptr);
    // The window is pointed at the project's network file, and Form_Type 0 is the mode this click
    // sets.
    EXPECT_EQ(scan->FileName_MBus, programState().File_M_Bus);
    EXPECT_EQ(scan->Form_Type, 0);
}

TEST_F(MainWindow, RememberedProjectIsReactivatedWithItsPaths)
{
    makeProject(QStringLiteral("Plant 1"));
    rememberProject(QStringLiteral("Plant 1"));
    auto w = start();
    const ProgramState& s = programState();
    // The project folder and its ParGen.xml path are derived from PROJECTS and the remembered
    // name.
    EXPECT_EQ(s.Dir_Project, path(QStringLiteral("PROJECTS/Plant 1")));
    EXPECT_EQ(s.File_ParGen, path(QStringLiteral("PROJECTS/Plant 1/ParGen.xml")));
    EXPECT_EQ(w->L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(w->L_Name_Conf_L2->text(), QStringLiteral("Plant 1"));
}

TEST_F(MainWindow, DeletedProjectStaysRememberedButInactive)
{
    // The name is remembered but no folder is made, so the project cannot be activated.
    rememberProject(QStringLiteral("Gone"));
    auto w = start();
    EXPECT_FALSE(programState().isProjectActive());
    EXPECT_EQ(programState().Project_Name, QStringLiteral("Gone"));
    EXPECT_EQ(w->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    // Closing writes the settings; reading them into a fresh ProgramState shows the name was kept
    // rather than cleared.
    w->close();
    ProgramState r;
    r.Dir_Exe = root();
    Load_Settings(r);
    EXPECT_EQ(r.Project_Name, QStringLiteral("Gone"));
}

TEST_F(MainWindow, RememberedNameOutsideProjectsIsNotActivated)
{
    // A folder that exists beside PROJECTS, reached through "..".
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("PROJECTS"))));
    // The remembered name ".." resolves to PROJECTS/.., the root itself, which exists but lies
    // outside PROJECTS, so it must not be activated.
    rememberProject(QStringLiteral(".."));
    auto w = start();
    EXPECT_FALSE(programState().isProjectActive());
}

TEST_F(MainWindow, TimerFollowsBothInternetOptions)
{
    // All four combinations of the two options; the timer may run only when both are on.
    for (int internet = 0; internet < 2; ++internet) {
        for (int update = 0; update < 2; ++update) {
            saveSettings([&](ProgramState& s) {
                s.Opt_Enable_Internet = internet;
                s.Opt_Enable_Update = update;
            });
            // Resetting makes start() read the options just saved instead of state left over from
            // the previous round.
            resetProgramState();
            auto w = start();
            EXPECT_EQ(w->Timer_Update->isActive(), internet && update) << internet << update;
            // The interval is 60000 ms (one minute) whether the timer runs or not.
            EXPECT_EQ(w->Timer_Update->interval(), 60000);
        }
    }
}

TEST_F(MainWindow, ReadsTheStateInUseAfterAReset)
{
    auto w = start();
    // After the reset the state is rebuilt by hand. The window must read this object at each call,
    // not values it kept from start-up.
    resetProgramState();
    ProgramState& s = programState();
    s.Dir_Exe = root();
    // A table of 100 blank entries; only entry 0 (L_Begin) and entry 11 (the open-project prefix
    // in L_Name_Conf) get texts.
    s.Language_Table = QStringList(100, QStringLiteral(" "));
    s.Language_Table[0] = QStringLiteral("Anfang");
    s.Language_Table[11] = QStringLiteral("Offen:");
    s.Project_Name = QStringLiteral("Nach dem Neustart");
    s.Dir_Project = path(QStringLiteral("PROJECTS/Nach dem Neustart"));
    s.Opt_Enable_Internet = true;
    s.Opt_Enable_Update = true;
    w->Change_Language();
    // updateTimer re-evaluates both internet options, which are now on, so the timer starts.
    w->updateTimer();
    EXPECT_EQ(w->L_Begin->text(), QStringLiteral("Anfang"));
    EXPECT_EQ(w->L_Name_Conf->text(), QStringLiteral("Offen:"));
    EXPECT_EQ(w->L_Name_Conf_L2->text(), QStringLiteral("Nach dem Neustart"));
    EXPECT_TRUE(w->Timer_Update->isActive());
    // The rebuilt state is what closing writes, as the reload below shows.
    w->close();
    ProgramState saved;
    saved.Dir_Exe = root();
    Load_Settings(saved);
    EXPECT_EQ(saved.Project_Name, QStringLiteral("Nach dem Neustart"));
}

TEST_F(MainWindow, ClosingWritesTheSettings)
{
    auto w = start();
    // A value changed after start-up must reach the file when the window closes.
    programState().Device_IP_Address = QStringLiteral("10.1.2.3");
    w->close();
    ProgramState r;
    r.Dir_Exe = root();
    Load_Settings(r);
    EXPECT_EQ(r.Device_IP_Address, QStringLiteral("10.1.2.3"));
}

// An editor that fails shows its message and leaves the main window usable; a settings file
// that cannot be written does not keep the program open.
TEST_F(MainWindow, FailuresNeitherEndNorTrapTheProgram)
{
    makeProject(QStringLiteral("P"));
    rememberProject(QStringLiteral("P"));
    auto w = start();
    // A throwing onShowModal stands in for an editor that fails. Btn_Click must catch the
    // exception and show its text as an error box.
    fakes.dialogs.onShowModal = [](QDialog&) -> TModalResult {
        throw std::runtime_error("editor failed");
    };
    w->Btn_Click(w->Btn_Prm_Gen);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, QStringLiteral("editor failed"));
    EXPECT_EQ(fakes.dialogs.messages[0].type, TMsgDlgType::mtError);

    // A folder in the place of the settings file.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Zandoveric.xml"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Zandoveric.xml"))));
    // The window is shown so that isVisible() afterwards tells whether it really closed.
    w->show();
    w->Btn_Click(w->Btn_Close);
    // Processing events lets the close run through before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

// A settings file that cannot be written is said so, after the options' OK and at closing:
// the options, the language and the project would otherwise be gone at the next start
// without a word. Neither the options nor the closing are held back by it.
TEST_F(MainWindow, SettingsThatCannotBeWrittenAreReported)
{
    auto w = start();
    // A folder in the place of the settings file.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Zandoveric.xml"))));
    // Plays an options dialog that turns on both internet options and returns OK.
    fakes.dialogs.onShowModal = [](QDialog&) {
        programState().Opt_Enable_Internet = true;
        programState().Opt_Enable_Update = true;
        return mrOk;
    };
    w->Btn_Click(w->Btn_Opz);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    const test::ShownMessage& m = fakes.dialogs.messages[0];
    EXPECT_EQ(m.type, TMsgDlgType::mtError);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error! The settings could not be saved")))
        << m.text.toStdString();
    // The error names the path that could not be written.
    EXPECT_TRUE(m.text.contains(path(QStringLiteral("Zandoveric.xml"))));
    // The failed save does not hold back the options: the timer still starts.
    EXPECT_TRUE(w->Timer_Update->isActive());

    // Clearing the first report lets the closing's report be counted on its own.
    fakes.dialogs.messages.clear();
    w->show();
    w->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    // Closing adds exactly one more report, and the window still closes.
    EXPECT_EQ(fakes.dialogs.messages.size(), 1u);
}

// parGen is written as the project's ParGen.xml, and type is the value Get_Type_BACnet must return
// for it.
struct BACnetTypeCase {
    const char* name;
    const char* parGen;  // content of ParGen.xml, or nullptr for no file
    int type;
};

void PrintTo(const BACnetTypeCase& c, std::ostream* os) { *os << c.name; }

// Only a BACnet_Type element directly under the root, whatever the root's name, with a
// whole-number text counts. A missing, empty, non-numeric, more deeply nested or unparsable value
// gives 0.
const BACnetTypeCase kBACnetTypes[] = {
    {"number", "<ParGen><BACnet_Type>3</BACnet_Type></ParGen>", 3},
    {"rootOfAnyName", "<Other><IP>1</IP><BACnet_Type>12</BACnet_Type></Other>", 12},
    {"noFile", nullptr, 0},
    {"noElement", "<ParGen><IP>1</IP></ParGen>", 0},
    {"notANumber", "<ParGen><BACnet_Type>two</BACnet_Type></ParGen>", 0},
    {"emptyText", "<ParGen><BACnet_Type/></ParGen>", 0},
    {"onlyNestedDeeper", "<ParGen><G><BACnet_Type>5</BACnet_Type></G></ParGen>", 0},
    {"malformed", "<ParGen><BACnet_Type>4</BACnet_Type>", 0},
};

class BACnetType : public MainWindow, public ::testing::WithParamInterface<BACnetTypeCase> {};

TEST_P(BACnetType, IsReadFromParGen)
{
    const BACnetTypeCase& c = GetParam();
    makeProject(QStringLiteral("P"));
    rememberProject(QStringLiteral("P"));
    // For the noFile row, nullptr skips writing, and the project folder has no ParGen.xml of its
    // own from this test.
    if (c.parGen)
        writeFile(QStringLiteral("PROJECTS/P/ParGen.xml"), c.parGen);
    auto w = start();
    ASSERT_TRUE(programState().isProjectActive());
    EXPECT_EQ(w->Get_Type_BACnet(), c.type);
}

INSTANTIATE_TEST_SUITE_P(Cases, BACnetType, ::testing::ValuesIn(kBACnetTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, BACnetTypeWithoutProjectIsZero)
{
    auto w = start();
    // With no project active there is no ParGen.xml to read, and the result is 0.
    EXPECT_EQ(w->Get_Type_BACnet(), 0);
}

// Start-up lists the other windows and makes none of them; a window is made at its first use,
// under the main window, once.
TEST_F(MainWindow, MakesEachWindowAtItsFirstUse)
{
    auto w = start();
    // kFormTable lists every window, and start-up must not make any of them.
    for (const FormInfo& info : kFormTable)
        EXPECT_EQ(w->forms().made(info.id), nullptr) << info.className;
    QDialog* shown = nullptr;
    // Records which dialog the click shows, then cancels it.
    fakes.dialogs.onShowModal = [&](QDialog& d) {
        shown = &d;
        return mrCancel;
    };
    w->Btn_Click(w->Btn_Info);
    TForm* about = w->forms().made(FormId::TFAbout);
    ASSERT_NE(about, nullptr);
    // The dialog shown is the instance now held by the form registry.
    EXPECT_EQ(shown, about);
    EXPECT_EQ(about->parent(), w.get());
    // A second click must reuse the same instance rather than make another.
    w->Btn_Click(w->Btn_Info);
    EXPECT_EQ(w->forms().form(FormId::TFAbout), about);
    // Only one TForm is a direct child of the main window, so Options and the rest are still
    // unmade.
    EXPECT_EQ(w->findChildren<TForm*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(w->forms().made(FormId::TFSoftOptions), nullptr);
}

// A window first used after a change of language shows the new texts, as one made at start-up
// shows them after the change.
TEST_F(MainWindow, AWindowFirstUsedAfterALanguageChangeHasTheNewTexts)
{
    auto w = start();
    // Made before the change; the LoRaWAN window is first asked for only after the change, and
    // both must show the new texts.
    TForm* early = w->forms().form(FormId::TFBACnet_Eng_Unit);
    programState().Language_Table[1600] = QStringLiteral("Unita");
    programState().Language_Table[1200] = QStringLiteral("Accesso LoRaWAN");
    w->Change_Language();
    EXPECT_EQ(early->windowTitle(), QStringLiteral("Unita"));
    EXPECT_EQ(w->forms().form(FormId::TFLoRa_Set_Access)->windowTitle(),
              QStringLiteral("Accesso LoRaWAN"));
}

// The corner buttons carry their 32 x 32 pictures from the first frame.
TEST_F(MainWindow, CornerButtonsShowTheirPictures)
{
    auto w = start();
    w->show();
    QCoreApplication::processEvents();
    // Saves a picture of the shown window to the temporary folder; the checks below do not depend
    // on it.
    w->grab().save(QDir::temp().filePath(QStringLiteral("zfw_main_window.png")));
    for (TStepButton* b : {w->Btn_Info, w->Btn_Opz, w->Btn_Close}) {
        // Each glyph must be 32 × 32, have a transparent top-left pixel, and have more than 100 of
        // its 1024 pixels fully opaque, so a blank picture fails.
        const QImage g = b->glyph();
        ASSERT_EQ(g.size(), QSize(32, 32)) << b->objectName().toStdString();
        int opaque = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                opaque += qAlpha(g.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_EQ(qAlpha(g.pixel(0, 0)), 0);
        EXPECT_GT(opaque, 100) << b->objectName().toStdString();
    }
}

TEST_F(MainWindow, CreatesEveryWindowOnce)
{
    auto w = start();
    for (const FormInfo& info : kFormTable) {
        // The main window's own entry is skipped, because it is not made through the registry.
        if (info.id == FormId::TFZandovericoFirmWare)
            continue;
        TForm* f = w->forms().form(info.id);
        ASSERT_NE(f, nullptr) << info.className;
        EXPECT_EQ(f->objectName(), QLatin1String(info.className));
        // Each window is parented to the main window, so it is destroyed with it.
        EXPECT_EQ(f->parent(), w.get());
    }
    // Once every window exists, 43 of them are registered to follow language changes.
    EXPECT_EQ(languageFollowingForms().size(), 43u);
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// Runs without the shell fixture; the placeholder is built with no parent.
TEST(Placeholder, SaysItIsNotAvailableAndClosesAsCancel)
{
    TFPlaceholder p(formInfo(FormId::TFKNXAccess), nullptr);
    EXPECT_EQ(p.objectName(), QStringLiteral("TFKNXAccess"));
    EXPECT_TRUE(p.message().contains(QLatin1String("not available")));
    auto* close = p.findChild<QAbstractButton*>(QStringLiteral("Btn_Close"));
    ASSERT_NE(close, nullptr);
    // The single-shot timer queues the click to run once exec() has started its event loop;
    // without it exec() would wait forever.
    QTimer::singleShot(0, close, [close] { close->click(); });
    // modalResultOf turns exec()'s integer into a modal result; the close button must give Cancel.
    EXPECT_EQ(modalResultOf(p.exec()), mrCancel);
}

}  // namespace
}  // namespace zfw
