// Panels of the general-parameters window: which panels each model shows, in which order,
// and the layout routine of every panel.

#include "config/UParGen.h"

#include "common/UComon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace zfw {

using namespace parGenLayout;

namespace {

bool nameIs(const ParGenRow& row, const char* name)
{
    return std::strcmp(row.def->name, name) == 0;
}

bool rowShown(const ParGenRow& row) { return !row.widgets().first()->isHidden(); }

// Bottom of a row placed with its label at y.
int rowBottom(const ParGenRow& row, int y)
{
    // Finds the lowest pixel of a row whose label sits at y. Fields and octets sit a fixed drop
    // above y, so their bottom is their top plus their height. For example, with y = 40,
    // kFieldDrop = 3 and a field 21 high, the bottom is 40 - 3 + 21 = 58.
    switch (row.def->kind) {
    case RowKind::Check: return y + row.check->height();
    case RowKind::GateOctets:
        // A gate row has a checkbox at y and octets raised by kGateFieldDrop, so whichever of the
        // two reaches lower gives the bottom.
        return std::max(y + row.check->height(), y - kGateFieldDrop + row.octets[0]->height());
    case RowKind::Octets: return y - kFieldDrop + row.octets[0]->height();
    default: return y - kFieldDrop + row.field->height();
    }
}

}  // namespace

// Row helpers

void TFParGen::placeRow(const ParGenRow& row, int y)
{
    // Labels and checkboxes share the label column at y. A row may carry either, both or neither,
    // so each pointer is tested before use.
    if (row.label)
        row.label->move(kLabelX, y);
    if (row.check)
        row.check->move(kLabelX, y);
    // The field top sits kFieldDrop above y, and rowBottom subtracts the same drop, so the two
    // must change together.
    if (row.field)
        row.field->move(kFieldX, y - kFieldDrop);
    // Gate rows use their own drop. All octets and dots of a row share this single top.
    const int fieldY = y - (row.def->kind == RowKind::GateOctets ? kGateFieldDrop : kFieldDrop);
    // There are up to four octet edits, each at its own column in kOctetX. Null slots are skipped.
    for (int i = 0; i < 4; ++i)
        if (row.octets[i])
            row.octets[i]->move(kOctetX[i], fieldY);
    // Each of the three dots is placed just right of octet i, at kOctetX[i] + kOctetWidth, which
    // puts it between octet i and octet i+1.
    for (int i = 0; i < 3; ++i)
        if (row.dots[i])
            row.dots[i]->move(kOctetX[i] + kOctetWidth, fieldY);
}

// Every widget of the row changes together, which keeps rowShown's first-widget test true for the
// whole row.
void TFParGen::setRowShown(const ParGenRow& row, bool shown)
{
    for (QWidget* w : row.widgets())
        w->setHidden(!shown);
}

// Only the octet edits change. The label, the checkbox and any field keep their enabled state.
void TFParGen::setOctetsEnabled(const ParGenRow& row, bool enabled)
{
    for (QLineEdit* e : row.octets)
        if (e)
            e->setEnabled(enabled);
}

// Scans the panel's rows in order and returns the address of the first row whose name matches, or
// nullptr when none does.
const ParGenRow* TFParGen::findRow(PanelId id, const char* name) const
{
    for (const ParGenRow& row : rows(id))
        if (nameIs(row, name))
            return &row;
    return nullptr;
}

// The cable DHCP checkbox decides whether IP octets can be edited, both here and in the S7 panel.
bool TFParGen::cableDhcp() const { return CB_EthConn_En_DHCP_Cable->isChecked(); }

// The panel height is the last row's bottom plus the header height plus a 12 pixel margin. For
// example, a bottom of 150 with a 20 pixel header gives 182.
void TFParGen::fitPanelHeight(PanelId id, int bottom)
{
    panel(id)->setPanelHeight(bottom + CPG->headerHeight() + 12);
}

// Hidden rows are skipped without advancing y, so shown rows close up with no gaps. The k-th shown
// row gets its label at labelY + k * kRowStep. If no row is shown, bottom stays 0 and the height
// is just header plus margin.
void TFParGen::stackRows(PanelId id, int labelY)
{
    int y = labelY;
    int bottom = 0;
    for (const ParGenRow& row : rows(id)) {
        if (!rowShown(row))
            continue;
        placeRow(row, y);
        // bottom is overwritten, not maximised, so the last shown row alone decides the panel
        // height.
        bottom = rowBottom(row, y);
        y += kRowStep;
    }
    fitPanelHeight(id, bottom);
}

// Disables every octet edit of the panel while cable DHCP is checked and enables them otherwise.
// With boxToo set, the checkbox of each gate row follows the same rule. Rows without octets are
// left unchanged.
void TFParGen::applyIpBlockRule(PanelId id, bool boxToo)
{
    const bool enabled = !cableDhcp();
    for (const ParGenRow& row : rows(id)) {
        setOctetsEnabled(row, enabled);
        // This dereferences check for gate rows, as rowBottom also does, so a gate row needs its
        // checkbox.
        if (boxToo && row.def->kind == RowKind::GateOctets)
            row.check->setEnabled(enabled);
    }
}

// Sets only visibility and enabled states, never positions. repositionPanel must call this before
// stackRows, or rows hidden here would still take a slot in the stack.
void TFParGen::applyPanelRules(PanelId id)
{
    // A name that is not a row of this panel is ignored without effect.
    auto shown = [this, id](const char* name, bool show) {
        if (const ParGenRow* row = findRow(id, name))
            setRowShown(*row, show);
    };
    // Looks up a checkbox by object name among the window's children. A missing checkbox counts as
    // unchecked.
    auto checked = [this](const char* name) {
        const auto* b = findChild<QCheckBox*>(QLatin1String(name));
        return b && b->isChecked();
    };
    // Returns -1 when the combo is missing. Tests such as == 1 then fail, and tests such as != 0
    // then pass.
    auto index = [this](const char* name) {
        const auto* c = findChild<QComboBox*>(QLatin1String(name));
        return c ? c->currentIndex() : -1;
    };

    switch (id) {
    case PanelId::Ethernet:
        // Both port rows are always hidden on this panel, whatever the other settings.
        shown("Ethernet_TCP_Port", false);
        shown("Ethernet_UDP_Port", false);
        applyIpBlockRule(id, true);
        break;
    case PanelId::Modbus_TCP_Master:
    // The TCP panels also lock the gate-row checkbox along with the octets.
    case PanelId::Modbus_TCP_Slave: applyIpBlockRule(id, true); break;
    case PanelId::EtherNetIP_Master:
    case PanelId::EtherNetIP:
    case PanelId::IEC61850_Client:
    case PanelId::IEC61850_Server:
    case PanelId::OPC_UA_Client:
    case PanelId::OPC_UA_Server:
    // These panels lock only the octets, never a checkbox.
    case PanelId::SNMP_Manager: applyIpBlockRule(id, false); break;
    case PanelId::PROFINET:
        shown("PROFINET_Diagnostic", false);
        shown("PROFINET_Diagnostic_Value", false);
        applyIpBlockRule(id, false);
        break;
    // For example, with version 3 checked and level 1, the user, level and authority rows show and
    // the privacy rows hide. Level 2 shows all of them. With version 3 unchecked, all six rows
    // hide.
    case PanelId::SNMP_Agent: {
        const bool v3 = checked("CB_SNMP_Agent_Version3");
        const int level = index("CB_SNMP_Agent_SecurityLevel");
        shown("SNMP_Agent_User", v3);
        shown("SNMP_Agent_SecurityLevel", v3);
        const bool authority = v3 && (level == 1 || level == 2);
        const bool privacy = v3 && level == 2;
        shown("SNMP_Agent_Authority_Password", authority);
        shown("SNMP_Agent_Authority_Mode", authority);
        shown("SNMP_Agent_Privacy_Password", privacy);
        shown("SNMP_Agent_Privacy_Mode", privacy);
        applyIpBlockRule(id, false);
        break;
    }
    case PanelId::BACnet_Master:
    case PanelId::BACnet_Slave: {
        const bool master = id == PanelId::BACnet_Master;
        // Type index 0 selects the non-MSTP rows. Any other index, including -1 for a missing
        // combo, selects the MSTP rows.
        const bool ip = index(master ? "CB_BACnet_Master_Type" : "CB_BACnet_Slave_Type") == 0;
        for (const ParGenRow& row : rows(id)) {
            // The first row is skipped only when it is a list, so the type selector itself never
            // hides.
            if (row.def->kind == RowKind::List && &row == &rows(id).front())
                continue;  // the type list
            // This row is skipped, so its visibility stays as it was.
            if (nameIs(row, "BACnet_Slave_Description_32"))
                continue;  // always shown, one row below the last shown row
            // The marker may appear anywhere in the name. When ip is true, MSTP rows hide and all
            // others show; when it is false, the reverse.
            const bool mstp = std::strstr(row.def->name, "_MSTP_") != nullptr;
            setRowShown(row, mstp != ip);
        }
        applyIpBlockRule(id, false);
        break;
    }
    case PanelId::MBus:
    case PanelId::wMBus: {
        // Rows follow the presence combo only at index 1. Row 0 is never touched by this loop.
        const bool present = index(id == PanelId::MBus ? "CB_MBus_OnWire_Present"
                                                       : "CB_wMBus_Wireless_Present")
                             == 1;
        for (std::size_t i = 1; i < rows(id).size(); ++i)
            setRowShown(rows(id)[i], present);
        break;
    }
    case PanelId::MQTT: {
        // The will rows follow the will-flag checkbox and the connection rows follow the publish
        // checkbox. The send-time row is always hidden.
        const bool will = checked("CB_MQTT_WillFlag");
        const bool publish = checked("CB_MQTT_PublishTopicConnection");
        for (const char* n :
             {"MQTT_Will_Topic", "MQTT_Will_Message", "MQTT_Will_Retained", "MQTT_Will_QoS"})
            shown(n, will);
        for (const char* n :
             {"MQTT_Connection_Topic", "MQTT_Connection_Message", "MQTT_Connection_Retained"})
            shown(n, publish);
        shown("MQTT_Send_Time", false);
        break;
    }
    case PanelId::TLS: {
        // The certificate rows need both switches. For example, with TLS disabled and server auth
        // checked, the server certificate row still hides.
        const bool enabled = checked("CB_TLS_Enable");
        const bool server = checked("CB_TLS_En_Server_Auth");
        const bool client = checked("CB_TLS_En_Client_Auth");
        shown("TLS_En_Server_Auth", enabled);
        shown("TLS_Server_Certificate_File", enabled && server);
        shown("TLS_En_Client_Auth", enabled);
        for (const char* n :
             {"TLS_Client_Certificate_File", "TLS_Client_Key_File", "TLS_Client_Key_Password"})
            shown(n, enabled && client);
        break;
    }
    case PanelId::TLS_Server: {
        const bool enabled = checked("CB_TLS_Server_Enable");
        // Every row after the first follows the enable checkbox, and the first row keeps its
        // state.
        for (std::size_t i = 1; i < rows(id).size(); ++i)
            setRowShown(rows(id)[i], enabled);
        break;
    }
    case PanelId::WiFi: {
        // Automatic IP hides the three address rows. The password shows unless the secure type is
        // index 0, and the DHCP range follows its checkbox.
        const bool autoIp = checked("CB_WiFi_IP_Auto");
        for (const char* n : {"WiFi_IP", "WiFi_SM", "WiFi_GAT"})
            shown(n, !autoIp);
        shown("WiFi_Password", index("CB_WiFi_Secure_Type") != 0);
        const bool dhcpServer = checked("CB_WiFi_En_DHCP");
        shown("WiFi_DHCP_Start", dhcpServer);
        shown("WiFi_DHCP_End", dhcpServer);
        // The channel is chosen by the device in client mode.
        shown("WiFi_Channel", index("CB_WiFi_Type") != 1);
        break;
    }
    // Other panels keep their visibility and are only restacked.
    default: break;  // height only
    }
}

// The order is fixed: the panel must exist, then its rules decide which rows show, then the shown
// rows are stacked from label y 12.
void TFParGen::repositionPanel(PanelId id)
{
    ensurePanel(id);
    applyPanelRules(id);
    stackRows(id, 12);
}

// The three panels of this build

void TFParGen::RePosition_Object_Ethernet_Connection()
{
    // Stacks the panel with no rules, then disables the WiFi DHCP checkbox on every call.
    ensurePanel(PanelId::Ethernet_Connection);
    stackRows(PanelId::Ethernet_Connection, 12);
    CB_EthConn_En_DHCP_WiFi->setEnabled(false);
}

void TFParGen::RePosition_Object_LoRa()
{
    // Places rows explicitly instead of stacking. The band row is not moved, and the rows below it
    // are spaced by kRowStep from the band field's top.
    const PanelId id = PanelId::LoRa;
    ensurePanel(id);
    const ParGenRow& band = *findRow(id, "LoRa_RF_Band");
    const int y0 = band.field->y();
    const int region = CB_LoRa_RF_Band->currentIndex();
    // Only band indices 1, 5 and 6 show the sub-band row. For example, with index 5 the sub-band
    // goes at y0 + kRowStep and the network type at y0 + 2 * kRowStep.
    const bool subBand = region == 1 || region == 5 || region == 6;
    const ParGenRow& sub = *findRow(id, "LoRa_FrequencySubBand");
    setRowShown(sub, subBand);
    if (subBand)
        placeRow(sub, y0 + kRowStep);
    int y = y0 + (subBand ? 2 : 1) * kRowStep;

    // A hidden row does not advance y, so the next shown row takes its slot.
    auto next = [&](const char* name, bool show = true) {
        const ParGenRow& row = *findRow(id, name);
        setRowShown(row, show);
        if (!show)
            return;
        placeRow(row, y);
        y += kRowStep;
    };
    for (const char* n :
         {"LoRa_Network_Type", "LoRa_Adaptive_DataRate", "LoRa_DataRate", "LoRa_Transmission_Type",
          "LoRa_Payload_Size", "LoRa_JoinEUI", "LoRa_Activation_Method"})
        next(n);
    // Index 0 shows the three session rows and hides the application key. Any other index shows
    // only the application key.
    const bool abp = CB_LoRa_Activation_Method->currentIndex() == 0;
    next("LoRa_Device_Address", abp);
    next("LoRa_Network_Session_Key", abp);
    next("LoRa_Application_Session_Key", abp);
    next("LoRa_Application_Key", !abp);
    next("LoRa_FPort");
    // The row is looked up before placing so its label geometry can be read afterwards.
    const ParGenRow& lnCheck = *findRow(id, "LoRa_LNCHECK");
    next("LoRa_LNCHECK");
    // geometry().bottom() is the last pixel inside the label, so adding 1 gives the first pixel
    // below it.
    fitPanelHeight(id, lnCheck.label->geometry().bottom() + 1);
}

void TFParGen::RePosition_Object_S7_Protocol()
{
    // The panel is stacked without the rule step, then its octets follow cable DHCP. It has no
    // gate checkbox to lock.
    ensurePanel(PanelId::S7_Protocol);
    stackRows(PanelId::S7_Protocol, 12);
    const bool enabled = !cableDhcp();
    for (const ParGenRow& row : rows(PanelId::S7_Protocol))
        setOctetsEnabled(row, enabled);
}

// The panels of the other models

void TFParGen::RePosition_Object_Ethernet() { repositionPanel(PanelId::Ethernet); }
// Each wrapper runs the full ensure, rules and stack sequence for a single panel.
void TFParGen::RePosition_Object_Modbus_Master() { repositionPanel(PanelId::Modbus_Master); }
void TFParGen::RePosition_Object_Modbus_Slave() { repositionPanel(PanelId::Modbus_Slave); }
void TFParGen::RePosition_Object_Modbus_TCP_Master()
{
    repositionPanel(PanelId::Modbus_TCP_Master);
}
void TFParGen::RePosition_Object_Modbus_TCP_Slave() { repositionPanel(PanelId::Modbus_TCP_Slave); }
void TFParGen::RePosition_Object_Serial() { repositionPanel(PanelId::Serial); }
void TFParGen::RePosition_Object_MBus() { repositionPanel(PanelId::MBus); }
void TFParGen::RePosition_Object_wMBus() { repositionPanel(PanelId::wMBus); }
void TFParGen::RePosition_Object_BACnet_Master() { repositionPanel(PanelId::BACnet_Master); }
void TFParGen::RePosition_Object_BACnet_Slave() { repositionPanel(PanelId::BACnet_Slave); }
void TFParGen::RePosition_Object_CAN() { repositionPanel(PanelId::CAN); }
void TFParGen::RePosition_Object_CANopen() { repositionPanel(PanelId::CANopen); }
void TFParGen::RePosition_Object_DeviceNet_Master() { repositionPanel(PanelId::DeviceNet_Master); }
void TFParGen::RePosition_Object_DeviceNet_Slave() { repositionPanel(PanelId::DeviceNet_Slave); }
void TFParGen::RePosition_Object_DMX() { repositionPanel(PanelId::DMX); }
void TFParGen::RePosition_Object_EtherNetIP_Master()
{
    repositionPanel(PanelId::EtherNetIP_Master);
}
void TFParGen::RePosition_Object_EtherNetIP() { repositionPanel(PanelId::EtherNetIP); }
void TFParGen::RePosition_Object_J1939() { repositionPanel(PanelId::J1939); }
void TFParGen::RePosition_Object_KNX() { repositionPanel(PanelId::KNX); }
void TFParGen::RePosition_Object_NMEA2000() { repositionPanel(PanelId::NMEA2000); }
void TFParGen::RePosition_Object_PROFIBUS() { repositionPanel(PanelId::PROFIBUS); }
void TFParGen::RePosition_Object_PROFINET() { repositionPanel(PanelId::PROFINET); }
void TFParGen::RePosition_Object_IEC61850_Client() { repositionPanel(PanelId::IEC61850_Client); }
void TFParGen::RePosition_Object_IEC61850_Server() { repositionPanel(PanelId::IEC61850_Server); }
void TFParGen::RePosition_Object_TLS_Server() { repositionPanel(PanelId::TLS_Server); }
void TFParGen::RePosition_Object_NTP() { repositionPanel(PanelId::NTP); }
void TFParGen::RePosition_Object_MQTT() { repositionPanel(PanelId::MQTT); }
void TFParGen::RePosition_Object_TLS() { repositionPanel(PanelId::TLS); }
void TFParGen::RePosition_Object_OPC_UA_Client() { repositionPanel(PanelId::OPC_UA_Client); }
void TFParGen::RePosition_Object_OPC_UA_Server() { repositionPanel(PanelId::OPC_UA_Server); }
void TFParGen::RePosition_Object_SNMP_Manager() { repositionPanel(PanelId::SNMP_Manager); }
void TFParGen::RePosition_Object_SNMP_Agent() { repositionPanel(PanelId::SNMP_Agent); }
void TFParGen::RePosition_Object_WiFi() { repositionPanel(PanelId::WiFi); }

// Models

void TFParGen::hideAllPanels()
{
    // Slots of panels not yet built are null and are skipped.
    for (CategoryPanel* p : m_panels)
        if (p)
            p->hide();
}

void TFParGen::Order_TAB_Panels()
{
    // The build's model is a constant of the build.
    Order_TAB_Panels_K4R89();
}

// Uses the same model as Order_TAB_Panels, so the panel order and the layout agree.
void TFParGen::Move_GroupBoxs() { RePosition_Objects_K4R89(); }

// Every model starts with Ethernet_Connection and LoRa, followed by its further panels in listed
// order. For example, further panels {MQTT, TLS} give the captions 1 to 4 in that order.
void TFParGen::orderPanelsOf(const char* modelCode)
{
    const ModelDef* model = findModel(modelCode);
    Q_ASSERT(model);
    QList<PanelId> ids = {PanelId::Ethernet_Connection, PanelId::LoRa};
    for (PanelId id : model->furtherPanels)
        ids.append(id);
    // Built in design order, which is the order of the tab chain through their fields.
    QList<PanelId> byDesign = ids;
    // Creation follows PanelId's enum order, while numbering and the tab chain follow the order of
    // ids.
    std::sort(byDesign.begin(), byDesign.end());
    for (PanelId id : byDesign)
        ensurePanel(id);

    const bool bacnetModel = std::strcmp(modelCode, "K4R66") == 0
                             || std::strcmp(modelCode, "K4R67") == 0;
    // The combo is read only for the two BACnet models, because && stops early for the others.
    const bool bacnetIp = bacnetModel
                          && findChild<QComboBox*>(std::strcmp(modelCode, "K4R66") == 0
                                                       ? QStringLiteral("CB_BACnet_Master_Type")
                                                       : QStringLiteral("CB_BACnet_Slave_Type"))
                                     ->currentIndex()
                                 == 0;
    // The CANopen model has always numbered its first two panels alike.
    const bool canopenTabs = std::strcmp(modelCode, "K4R70") == 0;

    QList<CategoryPanel*> order;
    QWidget* previous = nullptr;
    for (int n = 0; n < ids.size(); ++n) {
        CategoryPanel* p = panel(ids[n]);
        // A hidden Ethernet panel still consumes its number, so the captions of later panels skip
        // one.
        const bool show = !(bacnetIp && ids[n] == PanelId::Ethernet);
        p->setVisible(show);
        p->setCaption(QStringLiteral("%1. ").arg(n + 1)
                      + programState().lang(panelDef(ids[n]).captionText));
        // For example, the tab values become 0, 0, 1, 2 instead of 0, 1, 2, 3.
        p->setTabOrderValue(canopenTabs ? std::max(0, n - 1) : n);
        // Chains each panel after the previous one, so Tab moves through the panels in list order.
        if (previous)
            QWidget::setTabOrder(previous, p);
        previous = p;
        order.append(p);
    }
    CPG->setPanelOrder(order);
}

// Lays out the two fixed panels first, then the model's further panels. S7_Protocol uses its own
// routine, which keeps its octets locked by cable DHCP.
void TFParGen::repositionPanelsOf(const char* modelCode)
{
    const ModelDef* model = findModel(modelCode);
    Q_ASSERT(model);
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_LoRa();
    for (PanelId id : model->furtherPanels) {
        switch (id) {
        case PanelId::S7_Protocol: RePosition_Object_S7_Protocol(); break;
        default: repositionPanel(id); break;
        }
    }
    // Applies the same Ethernet visibility rule as orderPanelsOf, so the two routines agree for
    // the BACnet models.
    if (std::strcmp(modelCode, "K4R66") == 0 || std::strcmp(modelCode, "K4R67") == 0) {
        const bool master = std::strcmp(modelCode, "K4R66") == 0;
        const auto* type = findChild<QComboBox*>(master ? QStringLiteral("CB_BACnet_Master_Type")
                                                        : QStringLiteral("CB_BACnet_Slave_Type"));
        panel(PanelId::Ethernet)->setVisible(type->currentIndex() != 0);
    }
    // Called only after every panel height is final.
    CPG->arrange();
}

// Each wrapper orders the panels of the model named in its call.
void TFParGen::Order_TAB_Panels_K4R51() { orderPanelsOf("K4R51"); }
void TFParGen::Order_TAB_Panels_K4R52() { orderPanelsOf("K4R52"); }
void TFParGen::Order_TAB_Panels_K4R53() { orderPanelsOf("K4R53"); }
void TFParGen::Order_TAB_Panels_K4R54() { orderPanelsOf("K4R54"); }
void TFParGen::Order_TAB_Panels_K4R55() { orderPanelsOf("K4R55"); }
void TFParGen::Order_TAB_Panels_K4R65() { orderPanelsOf("K4R65"); }
void TFParGen::Order_TAB_Panels_K4R66() { orderPanelsOf("K4R66"); }
void TFParGen::Order_TAB_Panels_K4R67() { orderPanelsOf("K4R67"); }
void TFParGen::Order_TAB_Panels_K4R68() { orderPanelsOf("K4R68"); }
void TFParGen::Order_TAB_Panels_K4R69() { orderPanelsOf("K4R69"); }
void TFParGen::Order_TAB_Panels_K4R70() { orderPanelsOf("K4R70"); }
void TFParGen::Order_TAB_Panels_K4R71() { orderPanelsOf("K4R71"); }
void TFParGen::Order_TAB_Panels_K4R72() { orderPanelsOf("K4R72"); }
void TFParGen::Order_TAB_Panels_K4R73() { orderPanelsOf("K4R73"); }
void TFParGen::Order_TAB_Panels_K4R74() { orderPanelsOf("K4R74"); }
void TFParGen::Order_TAB_Panels_K4R75() { orderPanelsOf("K4R75"); }
void TFParGen::Order_TAB_Panels_K4R76() { orderPanelsOf("K4R76"); }
void TFParGen::Order_TAB_Panels_K4R77() { orderPanelsOf("K4R77"); }
void TFParGen::Order_TAB_Panels_K4R79() { orderPanelsOf("K4R79"); }
void TFParGen::Order_TAB_Panels_K4R81() { orderPanelsOf("K4R81"); }
void TFParGen::Order_TAB_Panels_K4R83() { orderPanelsOf("K4R83"); }
void TFParGen::Order_TAB_Panels_K4R84() { orderPanelsOf("K4R84"); }
void TFParGen::Order_TAB_Panels_K4R85() { orderPanelsOf("K4R85"); }
void TFParGen::Order_TAB_Panels_K4R86() { orderPanelsOf("K4R86"); }
void TFParGen::Order_TAB_Panels_K4R87() { orderPanelsOf("K4R87"); }
void TFParGen::Order_TAB_Panels_K4R88() { orderPanelsOf("K4R88"); }
void TFParGen::Order_TAB_Panels_K4R89() { orderPanelsOf("K4R89"); }
void TFParGen::Order_TAB_Panels_K4R90() { orderPanelsOf("K4R90"); }
void TFParGen::Order_TAB_Panels_K4R91() { orderPanelsOf("K4R91"); }

// Each wrapper lays out the panels of the model named in its call.
void TFParGen::RePosition_Objects_K4R51() { repositionPanelsOf("K4R51"); }
void TFParGen::RePosition_Objects_K4R52() { repositionPanelsOf("K4R52"); }
void TFParGen::RePosition_Objects_K4R53() { repositionPanelsOf("K4R53"); }
void TFParGen::RePosition_Objects_K4R54() { repositionPanelsOf("K4R54"); }
void TFParGen::RePosition_Objects_K4R55() { repositionPanelsOf("K4R55"); }
void TFParGen::RePosition_Objects_K4R65() { repositionPanelsOf("K4R65"); }
void TFParGen::RePosition_Objects_K4R66() { repositionPanelsOf("K4R66"); }
void TFParGen::RePosition_Objects_K4R67() { repositionPanelsOf("K4R67"); }
void TFParGen::RePosition_Objects_K4R68() { repositionPanelsOf("K4R68"); }
void TFParGen::RePosition_Objects_K4R69() { repositionPanelsOf("K4R69"); }
void TFParGen::RePosition_Objects_K4R70() { repositionPanelsOf("K4R70"); }
void TFParGen::RePosition_Objects_K4R71() { repositionPanelsOf("K4R71"); }
void TFParGen::RePosition_Objects_K4R72() { repositionPanelsOf("K4R72"); }
void TFParGen::RePosition_Objects_K4R73() { repositionPanelsOf("K4R73"); }
void TFParGen::RePosition_Objects_K4R74() { repositionPanelsOf("K4R74"); }
void TFParGen::RePosition_Objects_K4R75() { repositionPanelsOf("K4R75"); }
void TFParGen::RePosition_Objects_K4R76() { repositionPanelsOf("K4R76"); }
void TFParGen::RePosition_Objects_K4R77() { repositionPanelsOf("K4R77"); }
void TFParGen::RePosition_Objects_K4R79() { repositionPanelsOf("K4R79"); }
void TFParGen::RePosition_Objects_K4R81() { repositionPanelsOf("K4R81"); }
void TFParGen::RePosition_Objects_K4R83() { repositionPanelsOf("K4R83"); }
void TFParGen::RePosition_Objects_K4R84() { repositionPanelsOf("K4R84"); }
void TFParGen::RePosition_Objects_K4R85() { repositionPanelsOf("K4R85"); }
void TFParGen::RePosition_Objects_K4R86() { repositionPanelsOf("K4R86"); }
void TFParGen::RePosition_Objects_K4R87() { repositionPanelsOf("K4R87"); }
void TFParGen::RePosition_Objects_K4R88() { repositionPanelsOf("K4R88"); }
void TFParGen::RePosition_Objects_K4R89() { repositionPanelsOf("K4R89"); }
void TFParGen::RePosition_Objects_K4R90() { repositionPanelsOf("K4R90"); }
void TFParGen::RePosition_Objects_K4R91() { repositionPanelsOf("K4R91"); }

}  // namespace zfw
