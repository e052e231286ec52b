/*
 * Adds six windows to the registry: the M-Bus network editor, the node-identifier dialog, and the
 * scan window with its three dialogs. Each entry pairs a form id with its object name, a caption,
 * a fourth value and a factory that plainWindow builds for that class. The first two entries carry
 * numbers as that value and the last four carry kKeepsTexts.
 */
#include "editors/metering/MeteringWindows.h"

#include "editors/metering/UMeter_Bus.h"
#include "editors/metering/UNewIDNode.h"
#include "editors/metering/UScanDecode.h"
#include "editors/metering/UScanDialogs.h"
#include "platform/WindowRegistry.h"

namespace zfw {

void registerMeteringWindows(WindowRegistry& registry)
{
    using F = FormId;
    registry.add({F::TFMeter_Bus, "TFMeter_Bus", "M-Bus network", 110, plainWindow<TFMeter_Bus>()});
    registry.add({F::TFNewIDNode, "TFNewIDNode", "New M-Bus node identifier", 120,
                  plainWindow<TFNewIDNode>()});
    // The scan window and its dialogs keep the language the program started in.
    registry.add({F::TFInsertKeyWireless, "TFInsertKeyWireless", "Wireless M-Bus key", kKeepsTexts,
                  plainWindow<TFInsertKeyWireless>()});
    registry.add({F::TFModbusStartAdd_SD, "TFModbusStartAdd_SD", "Modbus start address",
                  kKeepsTexts, plainWindow<TFModbusStartAdd_SD>()});
    registry.add({F::TFScanDecode, "TFScanDecode", "M-Bus scan and decode", kKeepsTexts,
                  plainWindow<TFScanDecode>()});
    registry.add({F::TFScanModbusStart, "TFScanModbusStart", "Modbus start register of a scan",
                  kKeepsTexts, plainWindow<TFScanModbusStart>()});
}

}  // namespace zfw
