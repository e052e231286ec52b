/*
 * Registers the window of each fieldbus gateway with the window registry. Each entry gives the
 * form's identifier, its object name, a title, a number and a factory made by ruleEditorWindow for
 * that window's class. The entries are fifteen in all: the Modbus RTU and TCP masters, CAN and
 * J1939 and NMEA 2000 in both directions, the CANopen PDO and SDO client and server windows, the
 * DeviceNet slave list and byte offsets, DMX default values and KNX. Nothing here depends on the
 * order of the calls beyond the order in which the registry receives them.
 */
#include "editors/fieldbus/FieldbusWindows.h"

#include "editors/fieldbus/UCANReceive.h"
#include "editors/fieldbus/UCANTransmit.h"
#include "editors/fieldbus/UDMXDefVal.h"
#include "editors/fieldbus/UDeviceNetOffset.h"
#include "editors/fieldbus/UDeviceNet_Net.h"
#include "editors/fieldbus/UJ1939Frames.h"
#include "editors/fieldbus/UKNXAccess.h"
#include "editors/fieldbus/UModbusSetAccess.h"
#include "editors/fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "editors/fieldbus/UNMEAFrames.h"
#include "editors/fieldbus/UPDO_Access.h"
#include "editors/fieldbus/USDO_Client_Access.h"
#include "editors/fieldbus/USDO_Server_Access.h"
#include "ruleedit/RuleEditorWindows.h"

namespace zfw {

// Expected to run once per registry; the shown code makes no check for a form identifier added
// twice.
void registerFieldbusWindows(WindowRegistry& registry)
{
    using F = FormId;
    registry.add({F::TFSetAccess, "TFSetAccess", "Modbus RTU master rules", 130,
                  ruleEditorWindow<TFSetAccess>()});
    registry.add({F::TFModbus_TCP_Master_Set_Access, "TFModbus_TCP_Master_Set_Access",
                  "Modbus TCP master rules", 140,
                  ruleEditorWindow<TFModbus_TCP_Master_Set_Access>()});
    registry.add({F::TFReceiveCAN, "TFReceiveCAN", "CAN received frames", 150,
                  ruleEditorWindow<TFReceiveCAN>()});
    registry.add({F::TFTransmitCAN, "TFTransmitCAN", "CAN transmitted frames", 160,
                  ruleEditorWindow<TFTransmitCAN>()});
    registry.add({F::TFSet_PDO_Access, "TFSet_PDO_Access", "CANopen PDO rules", 170,
                  ruleEditorWindow<TFSet_PDO_Access>()});
    registry.add({F::TFSet_SDO_Client_Access, "TFSet_SDO_Client_Access", "CANopen SDO client rules",
                  180, ruleEditorWindow<TFSet_SDO_Client_Access>()});
    registry.add({F::TFSet_SDO_Server_Access, "TFSet_SDO_Server_Access",
                  "CANopen SDO server objects", 190, ruleEditorWindow<TFSet_SDO_Server_Access>()});
    // The numbers do not follow the order of the calls: this entry carries 210 and is added before
    // the DeviceNet slave list, which carries 200.
    registry.add({F::TFDefOffset, "TFDefOffset", "DeviceNet byte offsets", 210,
                  ruleEditorWindow<TFDefOffset>()});
    registry.add({F::TFDNet, "TFDNet", "DeviceNet slave list", 200, ruleEditorWindow<TFDNet>()});
    registry.add({F::TFDMXDefVal, "TFDMXDefVal", "DMX default values", 220,
                  ruleEditorWindow<TFDMXDefVal>()});
    registry.add({F::TFReceiveJ1939, "TFReceiveJ1939", "J1939 received frames", 260,
                  ruleEditorWindow<TFReceiveJ1939>()});
    registry.add({F::TFTransmitJ1939, "TFTransmitJ1939", "J1939 transmitted frames", 270,
                  ruleEditorWindow<TFTransmitJ1939>()});
    registry.add(
        {F::TFKNXAccess, "TFKNXAccess", "KNX rules", 280, ruleEditorWindow<TFKNXAccess>()});
    registry.add({F::TFReceiveNMEA, "TFReceiveNMEA", "NMEA 2000 received frames", 290,
                  ruleEditorWindow<TFReceiveNMEA>()});
    registry.add({F::TFTransmitNMEA, "TFTransmitNMEA", "NMEA 2000 transmitted frames", 300,
                  ruleEditorWindow<TFTransmitNMEA>()});
}

}  // namespace zfw
