// The window table the shell builds from the families' lists: every window listed once, with
// the names, titles, creation order and language walk the program has always had.

#include "shell/Forms.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zfw {
namespace {

// One expected entry of kFormTable: the id with the class name and window title the shell must
// report for it.
struct TableRow {
    FormId id;
    const char* className;
    const char* title;
};

// The table as it stood when every window was listed in the shell itself.
const TableRow kExpectedTable[] = {
    {FormId::TFZandovericoFirmWare, "TFZandovericoFirmWare", "Main window"},
    {FormId::TFNew_Project, "TFNew_Project", "New Configuration"},
    {FormId::TFOpenConf, "TFOpenConf", "Open Configuration"},
    {FormId::TFAbout, "TFAbout", "About"},
    {FormId::TFSoftOptions, "TFSoftOptions", "Software Options"},
    {FormId::TFParGen, "TFParGen", "Set Communication"},
    {FormId::TFBoot, "TFBoot", "Device update"},
    {FormId::TFLoRa_Set_Access, "TFLoRa_Set_Access", "LoRaWAN uplink and downlink rules"},
    {FormId::TFBACnetAccess, "TFBACnetAccess", "BACnet client rules"},
    {FormId::TFImportEDEFile, "TFImportEDEFile", "BACnet EDE import"},
    {FormId::TFBACnet_Eng_Unit, "TFBACnet_Eng_Unit", "BACnet engineering unit"},
    {FormId::TFBACnetSlaveSetAccess, "TFBACnetSlaveSetAccess", "BACnet server objects"},
    {FormId::TFMeter_Bus, "TFMeter_Bus", "M-Bus network"},
    {FormId::TFNewIDNode, "TFNewIDNode", "New M-Bus node identifier"},
    {FormId::TFInsertKeyWireless, "TFInsertKeyWireless", "Wireless M-Bus key"},
    {FormId::TFModbusStartAdd_SD, "TFModbusStartAdd_SD", "Modbus start address"},
    {FormId::TFScanDecode, "TFScanDecode", "M-Bus scan and decode"},
    {FormId::TFScanModbusStart, "TFScanModbusStart", "Modbus start register of a scan"},
    {FormId::TFSetAccess, "TFSetAccess", "Modbus RTU master rules"},
    {FormId::TFModbus_TCP_Master_Set_Access, "TFModbus_TCP_Master_Set_Access",
     "Modbus TCP master rules"},
    {FormId::TFReceiveCAN, "TFReceiveCAN", "CAN received frames"},
    {FormId::TFTransmitCAN, "TFTransmitCAN", "CAN transmitted frames"},
    {FormId::TFSet_PDO_Access, "TFSet_PDO_Access", "CANopen PDO rules"},
    {FormId::TFSet_SDO_Client_Access, "TFSet_SDO_Client_Access", "CANopen SDO client rules"},
    {FormId::TFSet_SDO_Server_Access, "TFSet_SDO_Server_Access", "CANopen SDO server objects"},
    {FormId::TFDefOffset, "TFDefOffset", "DeviceNet byte offsets"},
    {FormId::TFDNet, "TFDNet", "DeviceNet slave list"},
    {FormId::TFDMXDefVal, "TFDMXDefVal", "DMX default values"},
    {FormId::TFEtherNEtIP_EDS, "TFEtherNEtIP_EDS", "EtherNet/IP EDS connection"},
    {FormId::TFEtherNetIP_Master_Access, "TFEtherNetIP_Master_Access", "EtherNet/IP scanner rules"},
    {FormId::TFReceiveJ1939, "TFReceiveJ1939", "J1939 received frames"},
    {FormId::TFTransmitJ1939, "TFTransmitJ1939", "J1939 transmitted frames"},
    {FormId::TFKNXAccess, "TFKNXAccess", "KNX rules"},
    {FormId::TFReceiveNMEA, "TFReceiveNMEA", "NMEA 2000 received frames"},
    {FormId::TFTransmitNMEA, "TFTransmitNMEA", "NMEA 2000 transmitted frames"},
    {FormId::TFProfinetFileName, "TFProfinetFileName", "GSDML file name"},
    {FormId::TFIEC_61850_Access, "TFIEC_61850_Access", "IEC 61850 client rules"},
    {FormId::TFIEC61850_Variables, "TFIEC61850_Variables", "IEC 61850 server variables"},
    {FormId::TFTLS_Server_Known_Cert, "TFTLS_Server_Known_Cert", "Known TLS certificates"},
    {FormId::TFMQTT_Set_Topic, "TFMQTT_Set_Topic", "MQTT topics"},
    {FormId::TFTopicTemplate, "TFTopicTemplate", "MQTT topic template"},
    {FormId::TFOPC_UA_Add_Server, "TFOPC_UA_Add_Server", "OPC UA server"},
    {FormId::TFOPC_UA_Client_Access, "TFOPC_UA_Client_Access", "OPC UA client rules"},
    {FormId::TFOPC_UA_Scan_Server, "TFOPC_UA_Scan_Server", "OPC UA server browsing"},
    {FormId::TFOPC_UA_Server_Access, "TFOPC_UA_Server_Access", "OPC UA server variables"},
    {FormId::TFS7_Protocol_Set_Access, "TFS7_Protocol_Set_Access", "S7comm read and write rules"},
    {FormId::TFSNMPManagerAccess, "TFSNMPManagerAccess", "SNMP manager requests"},
    {FormId::TFSNMP_Trap_Access, "TFSNMP_Trap_Access", "SNMP agent objects and traps"},
    {FormId::TFEtherNetIP_Data_Seg, "TFEtherNetIP_Data_Seg", "EtherNet/IP data segments"},
};

// Expected order in which windows follow a language change; it differs from the creation order,
// with TFBoot before TFParGen for example, and leaves out six windows of the table: the main
// window, TFAbout, TFInsertKeyWireless, TFModbusStartAdd_SD, TFScanDecode and TFScanModbusStart.
const FormId kExpectedLanguageOrder[] = {
    FormId::TFNew_Project,
    FormId::TFOpenConf,
    FormId::TFSoftOptions,
    FormId::TFBoot,
    FormId::TFParGen,
    FormId::TFLoRa_Set_Access,
    FormId::TFBACnetAccess,
    FormId::TFImportEDEFile,
    FormId::TFBACnetSlaveSetAccess,
    FormId::TFBACnet_Eng_Unit,
    FormId::TFMeter_Bus,
    FormId::TFNewIDNode,
    FormId::TFSetAccess,
    FormId::TFModbus_TCP_Master_Set_Access,
    FormId::TFReceiveCAN,
    FormId::TFTransmitCAN,
    FormId::TFSet_PDO_Access,
    FormId::TFSet_SDO_Client_Access,
    FormId::TFSet_SDO_Server_Access,
    FormId::TFDNet,
    FormId::TFDefOffset,
    FormId::TFDMXDefVal,
    FormId::TFEtherNetIP_Master_Access,
    FormId::TFEtherNEtIP_EDS,
    FormId::TFEtherNetIP_Data_Seg,
    FormId::TFReceiveJ1939,
    FormId::TFTransmitJ1939,
    FormId::TFKNXAccess,
    FormId::TFReceiveNMEA,
    FormId::TFTransmitNMEA,
    FormId::TFIEC_61850_Access,
    FormId::TFProfinetFileName,
    FormId::TFTLS_Server_Known_Cert,
    FormId::TFIEC61850_Variables,
    FormId::TFMQTT_Set_Topic,
    FormId::TFTopicTemplate,
    FormId::TFOPC_UA_Client_Access,
    FormId::TFOPC_UA_Add_Server,
    FormId::TFOPC_UA_Scan_Server,
    FormId::TFOPC_UA_Server_Access,
    FormId::TFS7_Protocol_Set_Access,
    FormId::TFSNMPManagerAccess,
    FormId::TFSNMP_Trap_Access,
};

// Compares kFormTable with the expected rows position by position, so a reordering fails even when
// the same windows remain.
TEST(WindowTable, KeepsTheNamesTitlesAndCreationOrderOfEveryWindow)
{
    // The size check comes first, so the loop below cannot index past the end of either array.
    ASSERT_EQ(std::size(kExpectedTable), kFormTable.size());
    for (std::size_t i = 0; i < kFormTable.size(); ++i) {
        const FormInfo& info = kFormTable[i];
        const TableRow& want = kExpectedTable[i];
        // Id failures carry the index; the later checks carry the expected class name to point at
        // the bad row.
        EXPECT_EQ(info.id, want.id) << i;
        EXPECT_STREQ(info.className, want.className) << i;
        EXPECT_STREQ(info.title, want.title) << want.className;
        // formInfo must return the table's own entry for the id, which the address comparison
        // checks.
        EXPECT_EQ(&formInfo(want.id), &info) << want.className;
    }
}

TEST(WindowTable, KeepsTheLanguageWalk)
{
    // The span gives the walk the shell uses; its size is checked first so that the loop stays
    // inside both sequences.
    const std::span<const FormId> order = languageFollowingForms();
    ASSERT_EQ(order.size(), std::size(kExpectedLanguageOrder));
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], kExpectedLanguageOrder[i]) << i << " " << formInfo(order[i]).className;
}

// Each FormId from 0 to kFormCount - 1 must appear in exactly one registry row, and no two rows
// may share a language step.
TEST(WindowRegistry, EveryFamilyListsEachOfItsWindowsOnce)
{
    const WindowRegistry registry = windowRegistry();
    // Keyed by the id as int; operator[] gives 0 for an id that no row named, and that id then
    // fails the count check below.
    std::map<int, int> rowsOf;
    // Maps each language step to the first class that claimed it, so a reuse can name both
    // windows.
    std::map<int, std::string> stepOwner;
    for (const WindowRow& row : registry.rows()) {
        ++rowsOf[static_cast<int>(row.id)];
        // The main window is made apart; every other window has its maker.
        EXPECT_EQ(static_cast<bool>(row.make), row.id != FormId::TFZandovericoFirmWare)
            << row.className;
        // Rows with kKeepsTexts take no step; any other step must be positive and unused.
        if (row.languageStep != kKeepsTexts) {
            EXPECT_GT(row.languageStep, 0) << row.className;
            // emplace leaves the map unchanged when the step is already taken, returning false
            // with an iterator to the earlier owner.
            const auto [it, added] = stepOwner.emplace(row.languageStep, row.className);
            EXPECT_TRUE(added) << row.className << " shares its language step with " << it->second;
        }
    }
    // With the total equal to kFormCount and each id counted once below, no row can carry an id
    // outside that range or appear twice.
    EXPECT_EQ(registry.rows().size(), std::size_t(kFormCount));
    // Each index is turned back into an id with FormId(i), treating the ids as the values 0 to
    // kFormCount - 1.
    for (int i = 0; i < kFormCount; ++i)
        EXPECT_EQ(rowsOf[i], 1) << "FormId " << i << " " << formInfo(FormId(i)).className;
}

}  // namespace
}  // namespace zfw
