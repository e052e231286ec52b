/*
 * Registers this model's four configuration windows, each with its form id, object name, caption
 * and a number.
 */
#include "config/ConfigWindows.h"

#include "config/UBoot.h"
#include "config/ULoRa_Set_Access.h"
#include "config/UParGen.h"
#include "config/US7_Protocol_Set_Access.h"
#include "ruleedit/RuleEditorWindows.h"

namespace zfw {

void registerConfigWindows(WindowRegistry& registry)
{
    using F = FormId;
    registry.add({F::TFParGen, "TFParGen", "Set Communication", 50, plainWindow<TFParGen>()});
    registry.add({F::TFBoot, "TFBoot", "Device update", 40, plainWindow<TFBoot>()});
    // Both rule windows are built through ruleEditorWindow, while the general-parameter and update
    // windows use plainWindow.
    registry.add({F::TFLoRa_Set_Access, "TFLoRa_Set_Access", "LoRaWAN uplink and downlink rules",
                  60, ruleEditorWindow<TFLoRa_Set_Access>()});
    registry.add({F::TFS7_Protocol_Set_Access, "TFS7_Protocol_Set_Access",
                  "S7comm read and write rules", 410,
                  ruleEditorWindow<TFS7_Protocol_Set_Access>()});
}

}  // namespace zfw
