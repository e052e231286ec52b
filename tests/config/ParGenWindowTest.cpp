// The general-parameters window driven as a user would: lists, boxes, keys, panels.

#include "config/ParGenFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <ostream>

namespace zfw {
namespace {

// Exercises TFParGen as a user would: widgets found by object name, key and wheel events, the
// clipboard, and the panel group that stacks the collapsible CategoryPanels. The fixture helpers
// find a child by name (recording a failure if it is absent), tell whether it is hidden and where
// it sits, list the captions of the shown panels, and type into whatever has the focus, so that
// focus moves made by the window route the keys that follow. The tests cover defaults on opening,
// pixel layout of the Ethernet Connection, LoRaWAN and S7comm panels as region and activation
// change, input filters on key, address and octet fields, paste limits, collapsing and scrolling.
// They also cover the panel order and tab values for each model of the family, which its
// Order_TAB_Panels and RePosition_Objects pair sets up.
class ParGenWindow : public test::ParGenFormTest {
protected:
    QWidget* child(const char* name) const
    {
        QWidget* w = m_form->findChild<QWidget*>(QLatin1String(name));
        // A missing name records a failure that includes the name.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // isHidden reflects an explicit hide, whether or not the window itself has been shown, so
    // these checks work without show().
    bool shown(const char* name) const { return !child(name)->isHidden(); }
    int y(const char* name) const { return child(name)->y(); }

    QStringList shownCaptions() const
    {
        QStringList captions;
        // Captions come in the order the group reports its shown panels.
        for (CategoryPanel* p : m_form->panelGroup()->shownPanels())
            captions.append(p->caption());
        return captions;
    }

    // Types text into whatever control of the window has the focus, key by key.
    void typeIntoFocus(const QString& text)
    {
        // One key per call, with the focus widget looked up again each time, so a dot that moves
        // the focus sends the next digit to the new field.
        for (QChar c : text)
            QTest::keyClicks(m_form->focusWidget(), QString(c));
    }
};

TEST_F(ParGenWindow, OpensWithoutFileOnTheDefaults)
{
    m_form->FormShow();
    const TFParGen& f = *m_form;
    EXPECT_EQ(f.E_EthConn_Device_Name->text(), QString());
    EXPECT_FALSE(f.CB_EthConn_En_DHCP_Cable->isChecked());
    // The Wi-Fi DHCP box is disabled on opening.
    EXPECT_FALSE(f.CB_EthConn_En_DHCP_WiFi->isEnabled());
    QStringList dns;
    for (QLineEdit* e : f.E_EthConn_Pri_DNS_IP)
        dns.append(e->text());
    for (QLineEdit* e : f.E_EthConn_Sec_DNS_IP)
        dns.append(e->text());
    // The eight DNS octets, primary then secondary, joined with dots.
    EXPECT_EQ(dns.join(QLatin1Char('.')), QStringLiteral("8.8.8.8.8.8.4.4"));
    EXPECT_EQ(f.CB_LoRa_RF_Band->currentText(), QStringLiteral("AS923"));
    EXPECT_EQ(f.CB_LoRa_Network_Type->currentText(), QStringLiteral("Private"));
    EXPECT_EQ(f.CB_LoRa_DataRate->currentText(),
              QStringLiteral("6\t- LoRa: SF7/250kHz 11000 [bit/s]"));
    EXPECT_EQ(f.E_LoRa_Payload_Size->text(), QStringLiteral("230"));
    // AS923 with ABP activation: the three ABP fields are shown, while the OTAA key and the
    // sub-band row are hidden.
    EXPECT_TRUE(shown("E_LoRa_Device_Address"));
    EXPECT_TRUE(shown("E_LoRa_Network_Session_Key"));
    EXPECT_TRUE(shown("E_LoRa_Application_Session_Key"));
    EXPECT_FALSE(shown("E_LoRa_Application_Key"));
    EXPECT_FALSE(shown("CB_LoRa_FrequencySubBand"));
    EXPECT_EQ(f.E_S7_Protocol_IP[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(f.E_S7_Protocol_SM[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.E_S7_Protocol_GAT[3]->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.CB_S7_Protocol_En_GAT->isChecked());
    EXPECT_EQ(f.CB_S7_Protocol_En_GAT->text(), QStringLiteral("Gateway"));
}

TEST_F(ParGenWindow, ThisBuildShowsItsThreePanelsNumbered)
{
    // No FormShow is needed: the window shows this build's three panels from construction.
    EXPECT_EQ(shownCaptions(),
              (QStringList{QStringLiteral("1. Ethernet Connection"), QStringLiteral("2. LoRaWAN"),
                           QStringLiteral("3. S7comm")}));
    const QList<CategoryPanel*> panels = m_form->panelGroup()->shownPanels();
    // Each shown panel's tab value equals its position in the stack.
    for (int i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->tabOrderValue(), i);
    // Panels follow each other with no gap: each one starts where the previous one ends.
    EXPECT_EQ(panels[1]->y(), panels[0]->y() + panels[0]->height());
    EXPECT_EQ(panels[2]->y(), panels[1]->y() + panels[1]->height());
    // Heights follow the last control: secondary DNS, LNCHECK label, gateway octets.
    const int header = m_form->panelGroup()->headerHeight();
    EXPECT_EQ(m_form->CP_Ethernet_Connection->panelHeight(),
              m_form->E_EthConn_Sec_DNS_IP[0]->geometry().bottom() + 1 + header + 12);
    EXPECT_EQ(m_form->CP_S7_Protocol->panelHeight(),
              m_form->E_S7_Protocol_GAT[0]->geometry().bottom() + 1 + header + 12);
}

TEST_F(ParGenWindow, ClickingAHeaderCollapsesThePanelAndLiftsTheNextOne)
{
    CategoryPanel* lora = m_form->CP_LoRa;
    auto* header = m_form->findChild<QToolButton*>(QStringLiteral("CP_Ethernet_Connection_Header"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->arrowType(), Qt::DownArrow);
    // A collapsed panel keeps only its header, so the LoRaWAN panel rises to y = headerHeight, and
    // the arrow turns to the right.
    header->click();
    EXPECT_TRUE(m_form->CP_Ethernet_Connection->isCollapsed());
    EXPECT_EQ(header->arrowType(), Qt::RightArrow);
    EXPECT_EQ(lora->y(), m_form->panelGroup()->headerHeight());
    header->click();
    EXPECT_EQ(header->arrowType(), Qt::DownArrow);
    // Expanding restores the full height, and LoRaWAN returns below it.
    EXPECT_EQ(lora->y(), m_form->CP_Ethernet_Connection->panelHeight());
}

TEST_F(ParGenWindow, SubBandRowOnlyForTheAmericanAndAustralianRegions)
{
    m_form->FormShow();
    const int networkY = y("CB_LoRa_Network_Type");
    m_form->CB_LoRa_RF_Band->setCurrentText(QStringLiteral("AU915"));
    EXPECT_TRUE(shown("CB_LoRa_FrequencySubBand"));
    // The sub-band row pushes the network row down by one 28-pixel row.
    EXPECT_EQ(y("CB_LoRa_Network_Type"), networkY + 28);
    EXPECT_EQ(y("L_LoRa_FrequencySubBand"), y("CB_LoRa_RF_Band") + 28);
    // Leaving for a region without sub-bands removes the row and restores the earlier position.
    m_form->CB_LoRa_RF_Band->setCurrentText(QStringLiteral("EU868"));
    EXPECT_FALSE(shown("CB_LoRa_FrequencySubBand"));
    EXPECT_EQ(y("CB_LoRa_Network_Type"), networkY);
}

// Label rows of the LoRaWAN panel: the region list's top is y0 = 9, the sub-band row (when
// shown) stands at y0 + 28, and every following row 28 pixels below the previous one.
struct LoRaLayoutCase {
    // Each y value is the label's top. For example, in AU915 the sub-band row sits at 9 + 28 = 37,
    // the network row at 65 and the adaptive box at 93.
    const char* name;
    const char* region;
    int activation;  // list index: 0 ABP, 1 OTAA
    int subBandY;    // -1: hidden
    int networkY;
    int adaptiveY;
    int deviceAddressY;   // -1: hidden
    int applicationKeyY;  // -1: hidden
    int fPortY;
    int lnCheckY;
};

void PrintTo(const LoRaLayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr LoRaLayoutCase kLoRaLayouts[] = {
    {"AS923_ABP", "AS923", 0, -1, 37, 65, 233, -1, 317, 345},
    {"AU915_ABP", "AU915", 0, 37, 65, 93, 261, -1, 345, 373},
    {"US915Hybrid_ABP", "US915-Hybrid", 0, 37, 65, 93, 261, -1, 345, 373},
    {"US915_OTAA", "US915", 1, 37, 65, 93, -1, 261, 289, 317},
    {"EU868_OTAA", "EU868", 1, -1, 37, 65, -1, 233, 261, 289},
};

class ParGenLoRaLayout : public ParGenWindow,
                         public ::testing::WithParamInterface<LoRaLayoutCase> {};

TEST_P(ParGenLoRaLayout, RowsFollowRegionAndActivation)
{
    const LoRaLayoutCase& c = GetParam();
    m_form->FormShow();
    m_form->CB_LoRa_RF_Band->setCurrentText(QString::fromLatin1(c.region));
    // The region is set before the activation method, and the row positions checked are those
    // after both changes.
    m_form->CB_LoRa_Activation_Method->setCurrentIndex(c.activation);

    // A hidden row needs both label and field hidden. A shown row has its label at x 14 and its
    // field at x 191, 3 pixels higher than the label: a label at 37 puts its field at 34.
    auto labelAt = [this](const char* label, const char* field, int expected) {
        if (expected < 0) {
            EXPECT_FALSE(shown(label)) << label;
            EXPECT_FALSE(shown(field)) << field;
            return;
        }
        EXPECT_TRUE(shown(label)) << label;
        EXPECT_EQ(y(label), expected) << label;
        EXPECT_EQ(child(label)->x(), 14) << label;
        EXPECT_EQ(y(field), expected - 3) << field;
        EXPECT_EQ(child(field)->x(), 191) << field;
    };
    // The region list's top is fixed at 9 in every case.
    EXPECT_EQ(y("CB_LoRa_RF_Band"), 9);
    labelAt("L_LoRa_FrequencySubBand", "CB_LoRa_FrequencySubBand", c.subBandY);
    labelAt("L_LoRa_Network_Type", "CB_LoRa_Network_Type", c.networkY);
    EXPECT_EQ(y("CB_LoRa_Adaptive_DataRate"), c.adaptiveY);
    labelAt("L_LoRa_Device_Address", "E_LoRa_Device_Address", c.deviceAddressY);
    labelAt("L_LoRa_Application_Key", "E_LoRa_Application_Key", c.applicationKeyY);
    labelAt("L_LoRa_FPort", "CB_LoRa_FPort", c.fPortY);
    labelAt("L_LoRa_LNCHECK", "E_LoRa_LNCHECK", c.lnCheckY);
    // Bottom of the LNCHECK label (15 pixels high), the header, 12 pixels.
    EXPECT_EQ(m_form->CP_LoRa->panelHeight(),
              c.lnCheckY + 15 + m_form->panelGroup()->headerHeight() + 12);
}

INSTANTIATE_TEST_SUITE_P(Regions, ParGenLoRaLayout, ::testing::ValuesIn(kLoRaLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParGenWindow, EthernetConnectionAndS7RowsKeepTheirDesignPlaces)
{
    m_form->FormShow();
    EXPECT_EQ(y("L_EthConn_Device_Name"), 12);
    EXPECT_EQ(y("E_EthConn_Device_Name"), 9);
    EXPECT_EQ(y("CB_EthConn_En_DHCP_Cable"), 40);
    EXPECT_EQ(y("CB_EthConn_Enable_DNS"), 96);
    EXPECT_EQ(y("L_EthConn_Secondary_DNS"), 152);
    // Octet edits are 61 pixels apart and 55 pixels wide.
    const int octetX[] = {191, 252, 313, 374};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_form->E_EthConn_Sec_DNS_IP[i]->geometry(), QRect(octetX[i], 149, 55, 21));
        EXPECT_EQ(m_form->E_S7_Protocol_IP[i]->geometry(), QRect(octetX[i], 9, 55, 21));
        EXPECT_EQ(m_form->E_S7_Protocol_SM[i]->geometry(), QRect(octetX[i], 37, 55, 21));
        EXPECT_EQ(m_form->E_S7_Protocol_GAT[i]->geometry(), QRect(octetX[i], 66, 55, 21));
    }
    EXPECT_EQ(y("L_S7_Protocol_IP"), 12);
    EXPECT_EQ(y("L_S7_Protocol_SM"), 40);
    EXPECT_EQ(y("CB_S7_Protocol_En_GAT"), 68);
    const int header = m_form->panelGroup()->headerHeight();
    // 149 + 21 is the bottom of the secondary DNS octets, so the height is 182 + header.
    EXPECT_EQ(m_form->CP_Ethernet_Connection->panelHeight(), 149 + 21 + header + 12);
    EXPECT_EQ(m_form->CP_S7_Protocol->panelHeight(), 66 + 21 + header + 12);
}

TEST_F(ParGenWindow, ChangingTheRegionRefillsRatesAndPayload)
{
    m_form->FormShow();
    m_form->CB_LoRa_RF_Band->setCurrentText(QStringLiteral("EU868"));
    m_form->CB_LoRa_DataRate->setCurrentIndex(3);
    // EU868 with rate 3 gives payload 115.
    EXPECT_EQ(m_form->E_LoRa_Payload_Size->text(), QStringLiteral("115"));
    m_form->CB_LoRa_DataRate->setCurrentIndex(5);
    // Switching to US915 refills the rates, so the earlier choice of index 5 is lost. The first of
    // eleven items is selected, and the payload becomes 11.
    m_form->CB_LoRa_RF_Band->setCurrentText(QStringLiteral("US915"));
    EXPECT_EQ(m_form->CB_LoRa_DataRate->currentText(),
              QStringLiteral("0  -\tLoRa: SF10/125kHz 980 [bit/s]"));
    EXPECT_EQ(m_form->CB_LoRa_DataRate->count(), 11);
    EXPECT_EQ(m_form->E_LoRa_Payload_Size->text(), QStringLiteral("11"));
}

TEST_F(ParGenWindow, DroppedDownDataRateListShowsNineRows)
{
    m_form->show();
    m_form->CB_LoRa_RF_Band->setCurrentText(QStringLiteral("US915"));
    QComboBox* rates = m_form->CB_LoRa_DataRate;
    ASSERT_EQ(rates->count(), 11);
    // processEvents lets the popup lay out before the rows under it are measured.
    rates->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = rates->view();
    const QRect shown = list->viewport()->rect();
    // The row under the viewport's last pixel is row 8, so nine rows (0 to 8) are visible, and the
    // scroll bar reaches the other two.
    EXPECT_EQ(list->indexAt(QPoint(2, shown.bottom())).row(), 8);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    rates->hidePopup();
}

TEST_F(ParGenWindow, OtaaShowsTheApplicationKeyWhereTheDeviceAddressWas)
{
    m_form->FormShow();
    const int addressY = y("E_LoRa_Device_Address");
    // Index 1 is OTAA. It hides the three ABP fields and shows the application key in the
    // address's place.
    m_form->CB_LoRa_Activation_Method->setCurrentIndex(1);
    EXPECT_FALSE(shown("E_LoRa_Device_Address"));
    EXPECT_FALSE(shown("E_LoRa_Network_Session_Key"));
    EXPECT_FALSE(shown("E_LoRa_Application_Session_Key"));
    EXPECT_TRUE(shown("E_LoRa_Application_Key"));
    EXPECT_EQ(y("E_LoRa_Application_Key"), addressY);
    // FPort follows one 28-pixel row below the key.
    EXPECT_EQ(y("CB_LoRa_FPort"), addressY + 28);
}

TEST_F(ParGenWindow, CableDhcpDisablesTheS7FieldsButTheyAreStillCheckedAndWritten)
{
    m_form->FormShow();
    // Clicking the cable DHCP box disables every S7 octet edit but leaves the gateway box enabled.
    m_form->CB_EthConn_En_DHCP_Cable->click();
    for (const auto* block :
         {&m_form->E_S7_Protocol_IP, &m_form->E_S7_Protocol_SM, &m_form->E_S7_Protocol_GAT})
        for (QLineEdit* e : *block)
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    EXPECT_TRUE(m_form->CB_S7_Protocol_En_GAT->isEnabled());

    // Disabled fields are still validated on OK: 300 in the first address octet is refused with
    // its own message.
    m_form->E_S7_Protocol_IP[0]->setText(QStringLiteral("300"));
    m_form->Btn_OKClick();
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.messages[0].text,
              QStringLiteral("Error S7comm!! IP Address 1 must be between 0 and 255"));

    // Clicking again enables the octets again.
    m_form->CB_EthConn_En_DHCP_Cable->click();
    EXPECT_TRUE(m_form->E_S7_Protocol_IP[0]->isEnabled());
}

TEST_F(ParGenWindow, ADotMovesToTheNextOctet)
{
    // The window must be shown for focus to land in the octet edits.
    m_form->show();
    m_form->FormShow();
    for (QLineEdit* e : m_form->E_S7_Protocol_IP)
        e->clear();
    m_form->E_S7_Protocol_IP[0]->setFocus();
    typeIntoFocus(QStringLiteral("192.168.0.10."));
    EXPECT_EQ(m_form->E_S7_Protocol_IP[0]->text(), QStringLiteral("192"));
    EXPECT_EQ(m_form->E_S7_Protocol_IP[1]->text(), QStringLiteral("168"));
    EXPECT_EQ(m_form->E_S7_Protocol_IP[2]->text(), QStringLiteral("0"));
    // The last dot moved on to the mask, replacing nothing.
    EXPECT_EQ(m_form->E_S7_Protocol_IP[3]->text(), QStringLiteral("10"));
    // The dot after the fourth address octet moves on to the first mask octet and types nothing
    // into it.
    EXPECT_EQ(m_form->focusWidget(), m_form->E_S7_Protocol_SM[0]);

    // The last field of a chain just drops the dot.
    m_form->E_EthConn_Sec_DNS_IP[3]->setFocus();
    m_form->E_EthConn_Sec_DNS_IP[3]->setText(QStringLiteral("4"));
    typeIntoFocus(QStringLiteral("."));
    EXPECT_EQ(m_form->E_EthConn_Sec_DNS_IP[3]->text(), QStringLiteral("4"));
    EXPECT_EQ(m_form->focusWidget(), m_form->E_EthConn_Sec_DNS_IP[3]);
}

TEST_F(ParGenWindow, KeyFieldsTakeOnlyHexDigitsAndBlanksInUpperCase)
{
    m_form->FormShow();
    QLineEdit* key = m_form->E_LoRa_Network_Session_Key;
    key->clear();
    // G and the minus sign are dropped, the lower-case a and f become upper case, and the blank is
    // kept: "0AF 9".
    QTest::keyClicks(key, QStringLiteral("0aG-f 9"));
    EXPECT_EQ(key->text(), QStringLiteral("0AF 9"));

    QLineEdit* address = m_form->E_LoRa_Device_Address;
    address->clear();
    QTest::keyClicks(address, QStringLiteral("0123456789"));
    // The device address takes 8 characters, so the 9 and the last digit are refused.
    EXPECT_EQ(address->text(), QStringLiteral("01234567"));

    // The blank that typing admits is refused on OK.
    m_form->Btn_OKClick();
    // OK refuses the blank with a single message naming the Network Session Key, and the result
    // stays short of mrOk.
    ASSERT_EQ(m_fakes.dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_fakes.dialogs.messages[0].text.contains(QLatin1String("Network Session Key")));
    EXPECT_NE(m_form->result(), mrOk);
}

// One key event as the platform delivers it, sent to a key field holding "AB" with the cursor
// between the two letters.
struct HexKeyCase {
    // The key code, the event text, and the field text expected afterwards.
    const char* name;
    int key;
    const char* text;  // UTF-8 text of the event
    const char* expected;
};

void PrintTo(const HexKeyCase& c, std::ostream* os) { *os << c.name; }

// With "AB" and the cursor at 1: an accepted character goes between the letters, Backspace removes
// A, Delete removes B, and a text holding any refused character is dropped whole, while "c1" goes
// in as "C1".
constexpr HexKeyCase kHexKeys[] = {
    {"digit", Qt::Key_7, "7", "A7B"},
    {"lowerHexTurnsUpper", Qt::Key_F, "f", "AFB"},
    {"blank", Qt::Key_Space, " ", "A B"},
    {"letterPastF", Qt::Key_G, "g", "AB"},
    {"minus", Qt::Key_Minus, "-", "AB"},
    {"backspace", Qt::Key_Backspace, "\b", "B"},
    // X11 delivers the Delete key with the text DEL (127).
    {"deleteAsDel", Qt::Key_Delete, "\x7f", "A"},
    {"deleteWithoutText", Qt::Key_Delete, "", "A"},
    {"characterOutsideTheBasicPlane", Qt::Key_unknown, "\xF0\x9F\x98\x80", "AB"},
    {"severalCharactersOneForbidden", Qt::Key_unknown, "1z", "AB"},
    {"severalHexCharacters", Qt::Key_unknown, "c1", "AC1B"},
};

class ParGenHexKeys : public ParGenWindow, public ::testing::WithParamInterface<HexKeyCase> {};

TEST_P(ParGenHexKeys, KeyFieldFilter)
{
    const HexKeyCase& c = GetParam();
    m_form->FormShow();
    QLineEdit* key = m_form->E_LoRa_Application_Session_Key;
    key->setText(QStringLiteral("AB"));
    key->setCursorPosition(1);
    // sendEvent delivers the event synchronously to the field, so the event's text is exactly what
    // the field's filter receives.
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(key, &press);
    EXPECT_EQ(key->text(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, ParGenHexKeys, ::testing::ValuesIn(kHexKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste into a field with a length limit: the field holds `before` with the cursor at
// `cursor` (all selected when cursor is -1), and the clipboard holds `pasted`.
struct PasteCase {
    const char* name;
    const char* field;
    int limit;
    const char* before;
    int cursor;
    const char* pasted;
    const char* expected;
    int expectedCursor;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

// In the address case "12AB" leaves room for 4 of the 8 pasted characters, so "CDEF" goes in at 2,
// giving "12CDEFAB" with the cursor at 6. The 37-character name is cut to 31.
constexpr PasteCase kPastes[] = {
    {"nameCutToItsLimit", "E_EthConn_Device_Name", 31, "", 0,
     "gateway-with-a-far-too-long-host-name", "gateway-with-a-far-too-long-hos", 31},
    {"keyLettersTurnUpper", "E_LoRa_Network_Session_Key", 32, "", 0, "00ab cdef", "00AB CDEF", 9},
    {"middleOfAnAddressKeepsTheTail", "E_LoRa_Device_Address", 8, "12AB", 2, "cdefcdef", "12CDEFAB",
     6},
    {"replacingTheSelection", "E_LoRa_JoinEUI", 16, "0011223344556677", -1, "aabb", "AABB", 4},
    // A longer text that the file brought in stays; a paste cannot make it longer.
    {"fullFieldFromAFileTakesNothing", "E_LoRa_Device_Address", 8, "123456789A", 10, "b",
     "123456789A", 10},
    {"nameKeepsItsLetterCase", "E_EthConn_Device_Name", 31, "gw", 2, "-east", "gw-east", 7},
};

class ParGenPaste : public ParGenWindow, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(ParGenPaste, PasteIsCutToTheLimitAndKeysTurnUpper)
{
    // Such pastes were once refused whole, and pasted keys kept their lower-case letters.
    const PasteCase& c = GetParam();
    m_form->FormShow();
    auto* field = qobject_cast<QLineEdit*>(child(c.field));
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(c.before));
    // A cursor of -1 means the paste replaces the whole text.
    if (c.cursor < 0)
        field->selectAll();
    else
        field->setCursorPosition(c.cursor);
    // paste() reads what is placed on the system clipboard here.
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    field->paste();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(field->cursorPosition(), c.expectedCursor);

    // Typing goes on from there under the same limit.
    QTest::keyClicks(field, QString(40, QLatin1Char('1')));
    // After forty 1s the field holds its limit, or the longer text the test started with: 10 for
    // "123456789A", whose limit is 8.
    EXPECT_EQ(field->text().size(), std::max<qsizetype>(c.limit, qstrlen(c.before)));
}

INSTANTIATE_TEST_SUITE_P(Fields, ParGenPaste, ::testing::ValuesIn(kPastes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParGenWindow, CancelDiscardsAndTheNextOpeningReloadsTheFile)
{
    m_form->FormShow();
    // The first OK writes the no-file values, which the next opening reloads.
    m_form->Btn_OKClick();
    ASSERT_EQ(m_form->result(), mrOk);
    m_form->E_EthConn_Device_Name->setText(QStringLiteral("edited"));
    // Cancel sets mrCancel and drops the edited name, so the reload shows the saved empty name.
    m_form->Btn_Cancel->click();
    EXPECT_EQ(m_form->result(), mrCancel);
    m_form->FormShow();
    EXPECT_EQ(m_form->E_EthConn_Device_Name->text(), QString());
}

TEST_F(ParGenWindow, LanguageChangeLeavesThePanelCaptions)
{
    ProgramState& s = programState();
    s.Language_Table[2906] = QStringLiteral("Ethernet-Verbindung");
    s.Language_Table[2913] = QStringLiteral("DNS aktivieren");
    s.Language_Table[2796] = QStringLiteral("gateway box");
    s.Language_Table[2797] = QStringLiteral("gateway 1");
    s.Language_Table[2789] = QStringLiteral("address 4");
    // Set_Lang applies the table entries set above to the checked controls' texts and tooltips.
    m_form->Set_Lang();
    EXPECT_EQ(m_form->CB_EthConn_Enable_DNS->text(), QStringLiteral("DNS aktivieren"));
    EXPECT_EQ(m_form->CB_S7_Protocol_En_GAT->toolTip(), QStringLiteral("gateway box"));
    EXPECT_EQ(m_form->E_S7_Protocol_GAT[0]->toolTip(), QStringLiteral("gateway 1"));
    EXPECT_EQ(m_form->E_S7_Protocol_IP[3]->toolTip(), QStringLiteral("address 4"));
    // The panel caption keeps its numbered English text after the language change.
    EXPECT_EQ(m_form->CP_Ethernet_Connection->caption(), QStringLiteral("1. Ethernet Connection"));
}

TEST_F(ParGenWindow, WidthStaysAtTheDesignWidth)
{
    m_form->show();
    // The width is held at 460 while the height follows the resize.
    m_form->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(m_form->width(), 460);
    EXPECT_EQ(m_form->height(), 500);
}

TEST_F(ParGenWindow, WheelOverTheGroupScrollsIt)
{
    m_form->show();
    m_form->resize(460, 400);
    QApplication::processEvents();
    QScrollBar* bar = m_form->panelGroup()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPoint inside = m_form->panelGroup()->viewport()->mapToGlobal(QPoint(20, 20));
    // FormMouseWheel takes a global point and a wheel delta. -120 scrolls the group down and
    // returns true when the point is over the group.
    EXPECT_TRUE(m_form->FormMouseWheel(inside, -120));
    EXPECT_GT(bar->value(), 0);
    const int down = bar->value();
    EXPECT_TRUE(m_form->FormMouseWheel(inside, 120));
    EXPECT_LT(bar->value(), down);
    // Over the OK button the wheel is not taken, and the call returns false.
    EXPECT_FALSE(m_form->FormMouseWheel(m_form->Btn_OK->mapToGlobal(QPoint(2, 2)), -120));

    // Dragging the bar moves the panels while the mouse is still down.
    bar->setSliderDown(true);
    // While the slider is held down, the canvas follows the slider position at once: position 100
    // puts it at y -100.
    bar->setSliderPosition(100);
    EXPECT_EQ(m_form->panelGroup()->canvas()->y(), -100);
    bar->setSliderDown(false);
}

TEST_F(ParGenWindow, WheelEventWithoutVerticalMovementDoesNotScroll)
{
    m_form->show();
    m_form->resize(460, 400);
    QApplication::processEvents();
    QScrollBar* bar = m_form->panelGroup()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPoint inside = m_form->panelGroup()->viewport()->mapToGlobal(QPoint(20, 20));
    // A touchpad gesture starts and ends with such events, and a sideways swipe has no
    // vertical part either.
    QWheelEvent phase(m_form->panelGroup()->viewport()->mapFromGlobal(QPointF(inside)),
                      QPointF(inside), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::ScrollBegin, false);
    QCoreApplication::sendEvent(m_form->panelGroup()->viewport(), &phase);
    EXPECT_EQ(bar->value(), 0);
    // A zero delta is reported as handled but leaves the bar at 0.
    EXPECT_TRUE(m_form->FormMouseWheel(inside, 0));
    EXPECT_EQ(bar->value(), 0);
}

// Other models of the family

struct ModelCase {
    // order and reposition are member pointers that are called in that order on the window.
    // captions and tabOrder are the expected captions of the shown panels and their tab values,
    // top to bottom.
    const char* name;
    void (TFParGen::*order)();
    void (TFParGen::*reposition)();
    QStringList captions;
    QList<int> tabOrder;
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

const ModelCase kModels[] = {
    {"K4R86",
     &TFParGen::Order_TAB_Panels_K4R86,
     &TFParGen::RePosition_Objects_K4R86,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. MQTT", "4. Ethernet",
      "5. TLS (Transport Layer Security)", "6. NTP (Network Time Protocol)"},
     {0, 1, 2, 3, 4, 5}},
    {"K4R85",
     &TFParGen::Order_TAB_Panels_K4R85,
     &TFParGen::RePosition_Objects_K4R85,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. IEC61850 Server",
      "4. TLS (Transport Layer Security) Server", "5. NTP (Network Time Protocol)"},
     {0, 1, 2, 3, 4}},
    {"K4R53",
     &TFParGen::Order_TAB_Panels_K4R53,
     &TFParGen::RePosition_Objects_K4R53,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Modbus TCP Master"},
     {0, 1, 2}},
    {"K4R65",
     &TFParGen::Order_TAB_Panels_K4R65,
     &TFParGen::RePosition_Objects_K4R65,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. M-Bus", "4. M-Bus Wireless", "5. Ethernet"},
     {0, 1, 2, 3, 4}},
    {"K4R70",
     &TFParGen::Order_TAB_Panels_K4R70,
     &TFParGen::RePosition_Objects_K4R70,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. CANopen", "4. Ethernet"},
     {0, 0, 1, 2}},
    {"K4R66",
     &TFParGen::Order_TAB_Panels_K4R66,
     &TFParGen::RePosition_Objects_K4R66,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. BACnet Master"},
     {0, 1, 2}},
    {"K4R51",
     &TFParGen::Order_TAB_Panels_K4R51,
     &TFParGen::RePosition_Objects_K4R51,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Modbus Master", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R52",
     &TFParGen::Order_TAB_Panels_K4R52,
     &TFParGen::RePosition_Objects_K4R52,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Modbus Slave", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R54",
     &TFParGen::Order_TAB_Panels_K4R54,
     &TFParGen::RePosition_Objects_K4R54,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Modbus TCP Slave"},
     {0, 1, 2}},
    {"K4R55",
     &TFParGen::Order_TAB_Panels_K4R55,
     &TFParGen::RePosition_Objects_K4R55,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Serial", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R67",
     &TFParGen::Order_TAB_Panels_K4R67,
     &TFParGen::RePosition_Objects_K4R67,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. BACnet Slave"},
     {0, 1, 2}},
    {"K4R68",
     &TFParGen::Order_TAB_Panels_K4R68,
     &TFParGen::RePosition_Objects_K4R68,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. Ethernet"},
     {0, 1, 2}},
    {"K4R69",
     &TFParGen::Order_TAB_Panels_K4R69,
     &TFParGen::RePosition_Objects_K4R69,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. CAN", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R71",
     &TFParGen::Order_TAB_Panels_K4R71,
     &TFParGen::RePosition_Objects_K4R71,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. DeviceNet Master", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R72",
     &TFParGen::Order_TAB_Panels_K4R72,
     &TFParGen::RePosition_Objects_K4R72,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. DeviceNet Slave", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R73",
     &TFParGen::Order_TAB_Panels_K4R73,
     &TFParGen::RePosition_Objects_K4R73,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. DMX", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R74",
     &TFParGen::Order_TAB_Panels_K4R74,
     &TFParGen::RePosition_Objects_K4R74,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. EtherNet/IP Master"},
     {0, 1, 2}},
    {"K4R75",
     &TFParGen::Order_TAB_Panels_K4R75,
     &TFParGen::RePosition_Objects_K4R75,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. EtherNet/IP"},
     {0, 1, 2}},
    {"K4R76",
     &TFParGen::Order_TAB_Panels_K4R76,
     &TFParGen::RePosition_Objects_K4R76,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. J1939", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R77",
     &TFParGen::Order_TAB_Panels_K4R77,
     &TFParGen::RePosition_Objects_K4R77,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. KNX", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R79",
     &TFParGen::Order_TAB_Panels_K4R79,
     &TFParGen::RePosition_Objects_K4R79,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. NMEA 2000", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R81",
     &TFParGen::Order_TAB_Panels_K4R81,
     &TFParGen::RePosition_Objects_K4R81,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. PROFIBUS", "4. Ethernet"},
     {0, 1, 2, 3}},
    {"K4R83",
     &TFParGen::Order_TAB_Panels_K4R83,
     &TFParGen::RePosition_Objects_K4R83,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. PROFINET"},
     {0, 1, 2}},
    {"K4R84",
     &TFParGen::Order_TAB_Panels_K4R84,
     &TFParGen::RePosition_Objects_K4R84,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. IEC61850 Client"},
     {0, 1, 2}},
    {"K4R87",
     &TFParGen::Order_TAB_Panels_K4R87,
     &TFParGen::RePosition_Objects_K4R87,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. OPC UA Client", "4. NTP (Network Time Protocol)"},
     {0, 1, 2, 3}},
    {"K4R88",
     &TFParGen::Order_TAB_Panels_K4R88,
     &TFParGen::RePosition_Objects_K4R88,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. OPC UA Server", "4. NTP (Network Time Protocol)"},
     {0, 1, 2, 3}},
    {"K4R89",
     &TFParGen::Order_TAB_Panels_K4R89,
     &TFParGen::RePosition_Objects_K4R89,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. S7comm"},
     {0, 1, 2}},
    {"K4R90",
     &TFParGen::Order_TAB_Panels_K4R90,
     &TFParGen::RePosition_Objects_K4R90,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. SNMP Manager"},
     {0, 1, 2}},
    {"K4R91",
     &TFParGen::Order_TAB_Panels_K4R91,
     &TFParGen::RePosition_Objects_K4R91,
     {"1. Ethernet Connection", "2. LoRaWAN", "3. SNMP Agent"},
     {0, 1, 2}},
};

class ParGenModels : public ParGenWindow, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ParGenModels, PanelsShownInOrderWithNumberedCaptions)
{
    const ModelCase& c = GetParam();
    // Hiding every panel first leaves only those the model's own routines show.
    m_form->hideAllPanels();
    (m_form.get()->*c.order)();
    (m_form.get()->*c.reposition)();
    EXPECT_EQ(shownCaptions(), c.captions);
    QList<int> tabs;
    // The first shown panel starts at 0, and each later one starts where the previous one ends.
    int previousBottom = 0;
    for (CategoryPanel* p : m_form->panelGroup()->shownPanels()) {
        tabs.append(p->tabOrderValue());
        EXPECT_EQ(p->y(), previousBottom) << p->objectName().toStdString();
        previousBottom = p->y() + p->height();
    }
    EXPECT_EQ(tabs, c.tabOrder);
}

INSTANTIATE_TEST_SUITE_P(Family, ParGenModels, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParGenWindow, BACnetMasterOverMstpBringsTheEthernetPanelFourth)
{
    m_form->hideAllPanels();
    m_form->Order_TAB_Panels_K4R66();
    m_form->RePosition_Objects_K4R66();
    // By default the BACnet master shows its IP rows and hides the MS/TP ones.
    EXPECT_TRUE(shown("E_BACnet_Master_IP1"));
    EXPECT_FALSE(shown("E_BACnet_Master_MSTP_MAC_Address"));

    qobject_cast<QComboBox*>(child("CB_BACnet_Master_Type"))
        ->setCurrentText(QStringLiteral("BACnet MS/TP"));
    // The layout routine must run again after the type changes. It adds the fourth panel and swaps
    // the rows.
    m_form->RePosition_Objects_K4R66();
    ASSERT_EQ(shownCaptions().size(), 4);
    EXPECT_EQ(shownCaptions()[3], QStringLiteral("4. Ethernet"));
    EXPECT_FALSE(shown("E_BACnet_Master_IP1"));
    EXPECT_TRUE(shown("E_BACnet_Master_MSTP_MAC_Address"));
    // MS/TP rows start where the IP rows started.
    EXPECT_EQ(y("L_BACnet_Master_MSTP_Baud_Rate"), y("L_BACnet_Master_IP"));
}

TEST_F(ParGenWindow, CableDhcpDisablesTheEthernetPanelAddressBlock)
{
    m_form->hideAllPanels();
    m_form->Order_TAB_Panels_K4R68();
    // The cable DHCP box is checked before the layout routine runs, and that routine disables the
    // Ethernet panel's address block and hides both port fields.
    m_form->CB_EthConn_En_DHCP_Cable->setChecked(true);
    m_form->RePosition_Objects_K4R68();
    EXPECT_FALSE(child("E_Ethernet_IP1")->isEnabled());
    EXPECT_FALSE(child("E_Ethernet_SM4")->isEnabled());
    EXPECT_FALSE(child("E_Ethernet_GAT2")->isEnabled());
    EXPECT_FALSE(child("CB_Ethernet_GAT_En")->isEnabled());
    EXPECT_FALSE(shown("E_Ethernet_TCP_Port"));
    EXPECT_FALSE(shown("E_Ethernet_UDP_Port"));
}

TEST_F(ParGenWindow, SnmpAgentAuthorityWithoutPrivacyEndsAtTheAuthorityMode)
{
    m_form->hideAllPanels();
    m_form->Order_TAB_Panels_K4R91();
    // Version 3 with security level index 1 brings the authority mode without the privacy mode.
    qobject_cast<QCheckBox*>(child("CB_SNMP_Agent_Version3"))->setChecked(true);
    qobject_cast<QComboBox*>(child("CB_SNMP_Agent_SecurityLevel"))->setCurrentIndex(1);
    m_form->RePosition_Objects_K4R91();
    EXPECT_TRUE(shown("CB_SNMP_Agent_Authority_Mode"));
    EXPECT_FALSE(shown("CB_SNMP_Agent_Privacy_Mode"));
    CategoryPanel* agent = m_form->panel(PanelId::SNMP_Agent);
    // The panel ends at the authority mode list: its bottom plus one, plus the header height, plus
    // 12.
    EXPECT_EQ(agent->panelHeight(), child("CB_SNMP_Agent_Authority_Mode")->geometry().bottom() + 1
                                        + m_form->panelGroup()->headerHeight() + 12);
}

TEST_F(ParGenWindow, LanguageListsAreRefilledOnEveryLanguageChange)
{
    // Panels are built when first shown: the M-Bus one by a model that shows it, the Wi-Fi
    // one (no model shows it) by its layout routine.
    m_form->Order_TAB_Panels_K4R65();
    // The Wi-Fi layout routine builds that panel so its channel list exists.
    m_form->RePosition_Object_WiFi();
    auto* presence = qobject_cast<QComboBox*>(child("CB_MBus_OnWire_Present"));
    ASSERT_EQ(presence->count(), 2);
    EXPECT_EQ(presence->itemText(1), QStringLiteral("Present"));
    // Choosing index 1 before Set_Lang shows that the refill resets the list to index 0.
    presence->setCurrentIndex(1);
    m_form->Set_Lang();
    EXPECT_EQ(presence->currentIndex(), 0);
    // The Wi-Fi channel list holds 12 items after the refill.
    EXPECT_EQ(qobject_cast<QComboBox*>(child("CB_WiFi_Channel"))->count(), 12);
}

}  // namespace
}  // namespace zfw
