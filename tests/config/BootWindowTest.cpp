// The update window as the user sees it: layout by mode, texts, the remembered choices and
// the address edits.

#include "config/UBoot.h"

#include "UpdateDeviceSupport.h"
#include "support/CaseName.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <ostream>

namespace zfw {
namespace {

// Checks the TFBoot update window through its public controls. The fixture builds a fresh window
// on top of the update-project fixture. Each test sets the shared program state returned by
// state(), calls FormShow, show or Set_Lang, and then checks texts, visibility, focus and
// geometry. Form_Type picks the mode: 1 shows the address panel and 0 shows the serial panel, and
// the parameterised layout cases tie each mode to its caption and panels. Other tests cover the
// address and choices restored on opening, dots moving through the four address edits, the
// serial-mode click that only stores choices, and the notice shown while the firmware file is
// absent.
class BootWindow : public test::UpdateProjectTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window is made, so the window is built against the
        // state that fixture prepares.
        UpdateProjectTest::SetUp();
        // A new window for every test keeps focus, results and geometry from one test out of the
        // next.
        m_boot = std::make_unique<TFBoot>();
    }

    // Declared before m_boot, so it is destroyed after the window (members are destroyed in
    // reverse order) and outlives anything the window uses from it during teardown.
    test::ScopedFakeServices m_fakes;
    std::unique_ptr<TFBoot> m_boot;
};

// One row per mode: formType goes into Form_Type, and the other fields give the expected caption,
// description and which of the address and serial panels is visible.
struct LayoutCase {
    const char* name;
    int formType;
    const char* caption;
    const char* description;
    bool address;
    bool serial;
};

// Lets gtest print a case by its name in failure output instead of as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr LayoutCase kLayouts[] = {
    {"Ethernet", 1, "Update Device by Ethernet (UDP)", "Update Device Using the Ethernet Port",
     true, false},
    {"Serial", 0, "Update Device by Serial", "Update Device Using the Serial Port", false, true},
};

class BootLayout : public BootWindow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BootLayout, PanelsStackUnderTheTitleAndTextsFollowTheMode)
{
    const LayoutCase& c = GetParam();
    // Form_Type must be set before FormShow, which lays the window out for the current mode.
    m_boot->Form_Type = c.formType;
    m_boot->FormShow();

    EXPECT_EQ(m_boot->windowTitle(), QLatin1String(c.caption));
    EXPECT_EQ(m_boot->L_SW_Desc->text(), QLatin1String(c.description));
    // The software code is the same in both modes.
    EXPECT_EQ(m_boot->L_SW_Code->text(), QStringLiteral("CFK4R89"));
    EXPECT_EQ(m_boot->P_IP_Address->isVisibleTo(m_boot.get()), c.address);
    EXPECT_EQ(m_boot->P_Serial->isVisibleTo(m_boot.get()), c.serial);
    EXPECT_TRUE(m_boot->P_Options->isVisibleTo(m_boot.get()));
    // The search panel stays hidden in both modes.
    EXPECT_FALSE(m_boot->P_Eth_Search->isVisibleTo(m_boot.get()));

    // The panel between the title and the options is the address panel in Ethernet mode and the
    // serial panel otherwise.
    QWidget* middle = c.address ? m_boot->P_IP_Address : m_boot->P_Serial;
    EXPECT_EQ(m_boot->P_Title->y(), 0);
    // In Qt, geometry().bottom() is y + height - 1, so adding 1 means "directly below": a 60-pixel
    // title at y 0 ends at 59, and the next panel must start at 60, with no gap or overlap.
    EXPECT_EQ(middle->y(), m_boot->P_Title->geometry().bottom() + 1);
    EXPECT_EQ(m_boot->P_Options->y(), middle->geometry().bottom() + 1);
    EXPECT_EQ(m_boot->P_Button->y(), m_boot->P_Options->geometry().bottom() + 1);
    // The width is fixed at 449 in both modes. Only the height follows the panels.
    EXPECT_EQ(m_boot->width(), 449);
    // The window ends exactly where the button panel ends.
    EXPECT_EQ(m_boot->height(), m_boot->P_Button->geometry().bottom() + 1);
}

// Case names come from the table, so the two runs are reported as Ethernet and Serial.
INSTANTIATE_TEST_SUITE_P(Boot, BootLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(BootWindow, LanguageTextsReachEveryControl)
{
    // FormShow is what applies the language texts to every control checked below.
    m_boot->FormShow();
    EXPECT_EQ(m_boot->L_IP_Address->text(), QStringLiteral("Insert the IP Address of Device"));
    EXPECT_EQ(m_boot->L_Update_Option->text(), QStringLiteral("Select Update Options"));
    // Stops here if the list does not have exactly three items, so the itemText reads below stay
    // within range.
    ASSERT_EQ(m_boot->CB_Update_Options->count(), 3);
    EXPECT_EQ(m_boot->CB_Update_Options->itemText(0), QStringLiteral("Firmware + Configuration"));
    EXPECT_EQ(m_boot->CB_Update_Options->itemText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(m_boot->CB_Update_Options->itemText(2), QStringLiteral("Configuration"));
    EXPECT_EQ(m_boot->CB_Update_Option_Read_Back->text(), QStringLiteral("Read Back"));
    EXPECT_EQ(m_boot->Btn_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(m_boot->Btn_Update->text(), QStringLiteral("Execute Update Firmware"));
    EXPECT_EQ(m_boot->E_IP1->toolTip(), QStringLiteral("Insert first byte of IP Address"));
    EXPECT_EQ(m_boot->E_IP4->toolTip(), QStringLiteral("Insert fourth byte of IP Address"));
    EXPECT_EQ(m_boot->Btn_Update->toolTip(), QStringLiteral("Start the update of Device"));
    EXPECT_EQ(m_boot->E_IP2->toolTip(), QStringLiteral("Insert second byte of IP Address"));
    EXPECT_EQ(m_boot->E_IP3->toolTip(), QStringLiteral("Insert third byte of IP Address"));
    EXPECT_EQ(m_boot->CB_Update_Options->toolTip(),
              QStringLiteral("Select the operation to do in update"));
    EXPECT_EQ(m_boot->CB_Update_Option_Read_Back->toolTip(),
              QStringLiteral("Enable or disable the possibility to read back the "
                             "Firmware/Configuration"));
    EXPECT_EQ(m_boot->Btn_Cancel->toolTip(), QStringLiteral("Exit without to do the Update"));

    // A language change reaches the window at once; the option list is refilled and starts
    // again at its first item.
    m_boot->CB_Update_Options->setCurrentIndex(2);
    // These entries go into the shared language table that Set_Lang reads. The next checks show
    // which controls take them.
    state().Language_Table[1020] = QStringLiteral("Aggiorna");
    state().Language_Table[1016] = QStringLiteral("Solo firmware");
    m_boot->Set_Lang();
    EXPECT_EQ(m_boot->Btn_Update->text(), QStringLiteral("Aggiorna"));
    ASSERT_EQ(m_boot->CB_Update_Options->count(), 3);
    EXPECT_EQ(m_boot->CB_Update_Options->itemText(1), QStringLiteral("Solo firmware"));
    // The refill resets the choice to index 0, even though index 2 was selected before.
    EXPECT_EQ(m_boot->CB_Update_Options->currentIndex(), 0);
}

TEST_F(BootWindow, CancelClosesTheWindowWithItsModalResult)
{
    // The button carries mrCancel as its modal result, and that is what closes the dialog.
    EXPECT_EQ(m_boot->Btn_Cancel->modalResult(), mrCancel);
    m_boot->open();
    // Lets the open() show go through before the click is delivered.
    QCoreApplication::processEvents();
    // With -1 stored first, a Rejected result afterwards can only come from the click.
    m_boot->setResult(-1);
    QTest::mouseClick(m_boot->Btn_Cancel, Qt::LeftButton);
    EXPECT_FALSE(m_boot->isVisible());
    EXPECT_EQ(m_boot->result(), QDialog::Rejected);
}

TEST_F(BootWindow, OpeningFocusesTheFirstFieldOfTheMode)
{
    m_boot->Form_Type = 1;
    // Focus is set when the window is shown, so show() is enough here, without FormShow.
    m_boot->show();
    EXPECT_EQ(m_boot->focusWidget(), m_boot->E_IP1);
    // Hiding between the two modes makes the second show() place the focus again.
    m_boot->hide();

    m_boot->Form_Type = 0;
    m_boot->show();
    EXPECT_EQ(m_boot->focusWidget(), m_boot->CB_COM_Port);
    m_boot->hide();
}

TEST_F(BootWindow, OpeningRestoresTheRememberedAddressAndChoices)
{
    // The stored address carries spaces on both sides. The edits receive it trimmed.
    state().Device_IP_Address = QStringLiteral(" 10.1.2.3 ");
    state().Update_Option_Index = 2;
    state().Update_Read_Back = false;
    m_boot->FormShow();
    // ipAddressText joins the four edits with dots.
    EXPECT_EQ(m_boot->ipAddressText(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(m_boot->CB_Update_Options->currentIndex(), 2);
    EXPECT_FALSE(m_boot->CB_Update_Option_Read_Back->isChecked());
}

TEST_F(BootWindow, AddressThatDoesNotSplitLeavesTheEdits)
{
    m_boot->E_IP1->setText(QStringLiteral("7"));
    // Three parts instead of four, so the edits keep what they held: E_IP1 keeps 7, and the other
    // three read as 0.
    state().Device_IP_Address = QStringLiteral("10.1.2");
    // Index 9 is outside the three-item list, and the choice falls back to the first item.
    state().Update_Option_Index = 9;
    m_boot->FormShow();
    EXPECT_EQ(m_boot->ipAddressText(), QStringLiteral("7.0.0.0"));
    EXPECT_EQ(m_boot->CB_Update_Options->currentIndex(), 0);
}

TEST_F(BootWindow, TypedDotsMoveThroughTheFourEdits)
{
    m_boot->show();
    // The window must be active for keyboard focus, and so the key clicks, to reach the edits.
    QApplication::setActiveWindow(m_boot.get());
    for (QLineEdit* e : {m_boot->E_IP1, m_boot->E_IP2, m_boot->E_IP3, m_boot->E_IP4})
        e->clear();
    m_boot->E_IP1->setFocus();
    // Each key goes to whatever holds the focus at that moment, so the focus moves made by the
    // dots route the digits that follow: "192." fills E_IP1 and moves on to E_IP2.
    for (const QChar ch : QStringLiteral("192.168.2.205.")) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, ch.toLatin1());
    }
    EXPECT_EQ(m_boot->E_IP1->text(), QStringLiteral("192"));
    EXPECT_EQ(m_boot->E_IP2->text(), QStringLiteral("168"));
    EXPECT_EQ(m_boot->E_IP3->text(), QStringLiteral("2"));
    // The last dot is dropped in the fourth edit, which keeps the focus.
    EXPECT_EQ(m_boot->E_IP4->text(), QStringLiteral("205"));
    EXPECT_EQ(QApplication::focusWidget(), m_boot->E_IP4);
    m_boot->hide();
}

TEST_F(BootWindow, SerialModeOnlyStoresTheChoices)
{
    // The scripted pinger is installed for this scope only. Its hosts list records every address
    // the window tries.
    test::ScriptedPinger fake(m_fakes.clock);
    ScopedPinger scope(fake);
    m_boot->Form_Type = 0;
    m_boot->FormShow();
    m_boot->CB_Update_Options->setCurrentIndex(1);
    m_boot->CB_Update_Option_Read_Back->setChecked(false);
    // In serial mode the click only copies the option index and the read-back box into the state.
    m_boot->Btn_UpdateClick();
    EXPECT_EQ(state().Update_Option_Index, 1);
    EXPECT_FALSE(state().Update_Read_Back);
    // No address is pinged and no list file is written in serial mode.
    EXPECT_TRUE(fake.hosts.isEmpty());
    EXPECT_FALSE(QFile::exists(listPath()));
}

// The firmware file the operation list names

struct FirmwareNoticeCase {
    // One row per case: the option index picked after opening, whether the firmware file is
    // created first, and whether the notice should be visible.
    const char* name;
    int option;  // chosen in the list after the opening
    bool fileThere;
    bool notice;
};

// Prints the case name in failure output.
void PrintTo(const FirmwareNoticeCase& c, std::ostream* os) { *os << c.name; }

// The firmware file is not part of a fresh installation. The window only looks for it: the
// update program is the one that reads it.
constexpr FirmwareNoticeCase kFirmwareNotices[] = {
    {"FirmwareAndConfigurationWithoutTheFile", 0, false, true},
    {"FirmwareWithoutTheFile", 1, false, true},
    {"ConfigurationNeedsNoFirmware", 2, false, false},
    {"FirmwareFilePresent", 0, true, false},
};

class BootFirmwareNotice : public BootWindow,
                           public ::testing::WithParamInterface<FirmwareNoticeCase> {};

TEST_P(BootFirmwareNotice, WindowSaysTheFirmwareFileIsMissingWhileTheUpdateSendsIt)
{
    const FirmwareNoticeCase& c = GetParam();
    // The file looked for sits in Dir_Master of the shared state.
    const QString firmware = joinPath(state().Dir_Master, QStringLiteral("SimK4R89.sim"));
    if (c.fileThere) {
        // Only the present-file case creates it. The other cases depend on a fresh folder not
        // having it.
        ASSERT_TRUE(test::writeFile(firmware, "image"));
    }
    m_boot->show();
    QApplication::setActiveWindow(m_boot.get());
    // The user picks the option in the list, from the first one.
    m_boot->CB_Update_Options->setFocus();
    // Starts from index 0, so option 2 takes two Down presses.
    for (int i = 0; i < c.option; ++i)
        QTest::keyClick(m_boot->CB_Update_Options, Qt::Key_Down);
    ASSERT_EQ(m_boot->CB_Update_Options->currentIndex(), c.option);

    QLabel* notice = m_boot->L_Firmware_Missing;
    // Option 2 (Configuration) never shows the notice. Options 0 and 1 show it only while the file
    // is absent.
    EXPECT_EQ(notice->isVisible(), c.notice);
    if (c.notice) {
        EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Firmware file not found")))
            << notice->text().toStdString();
        // The notice ends with the path in native separators, so it is compared in the same form.
        EXPECT_TRUE(notice->text().endsWith(QDir::toNativeSeparators(firmware)))
            << notice->text().toStdString();
        // The notice lies inside the options panel, above the buttons, and the window
        // grows to show it.
        const QRect inWindow(notice->mapTo(m_boot.get(), QPoint(0, 0)), notice->size());
        EXPECT_TRUE(m_boot->P_Options->geometry().contains(inWindow));
        EXPECT_GT(notice->height(), 0);
    }
    // The options, buttons and window height stay stacked without gaps, with or without the
    // notice.
    EXPECT_EQ(m_boot->P_Button->y(), m_boot->P_Options->geometry().bottom() + 1);
    EXPECT_EQ(m_boot->height(), m_boot->P_Button->geometry().bottom() + 1);
    // The file is never read, nor made.
    EXPECT_EQ(QFile::exists(firmware), c.fileThere);
    m_boot->hide();
}

// test::CaseName() is passed as the name generator for the cases.
INSTANTIATE_TEST_SUITE_P(Boot, BootFirmwareNotice, ::testing::ValuesIn(kFirmwareNotices),
                         test::CaseName());

// Whether the file exists is checked again on every opening, so creating it between two shows
// removes the notice.
TEST_F(BootWindow, FirmwareNoticeGoesOnceTheFileIsThereAtTheNextOpening)
{
    m_boot->show();
    EXPECT_TRUE(m_boot->L_Firmware_Missing->isVisible());
    // The height with the notice is kept so the second opening can be shown to be shorter.
    const int withNotice = m_boot->height();
    m_boot->hide();
    ASSERT_TRUE(
        test::writeFile(joinPath(state().Dir_Master, QStringLiteral("SimK4R89.sim")), "image"));
    m_boot->show();
    EXPECT_FALSE(m_boot->L_Firmware_Missing->isVisible());
    EXPECT_LT(m_boot->height(), withNotice);
    EXPECT_EQ(m_boot->P_Button->y(), m_boot->P_Options->geometry().bottom() + 1);
    m_boot->hide();
}

}  // namespace
}  // namespace zfw
