/*
 * Adds the eight building-automation gateway windows to the registry, each with its form id, form
 * name, caption, a number and a factory. Seven use the shared rule-editor factory for their form
 * class. The GSDML file-name window has its own lambda because its constructor also takes a date.
 * The lambda makes a new window each time it is called with the window services and a parent.
 */
#include "editors/building/BuildingWindows.h"

#include "editors/building/UBACnetAccess.h"
#include "editors/building/UBACnetSlaveSetAccess.h"
#include "editors/building/UBACnet_Eng_Unit.h"
#include "editors/building/UEtherNetIP_Data_Seg.h"
#include "editors/building/UEtherNetIP_EDS.h"
#include "editors/building/UEtherNetIP_Master_Access.h"
#include "editors/building/UImportEDEFile.h"
#include "editors/building/UProfinetFileName.h"
#include "platform/Services.h"
#include "ruleedit/RuleEditorWindows.h"

#include <QDateTime>

namespace zfw {

void registerBuildingWindows(WindowRegistry& registry)
{
    using F = FormId;
    // The name string matches the form class and the form name its editor declares, so a rename
    // must change every copy.
    registry.add({F::TFBACnetAccess, "TFBACnetAccess", "BACnet client rules", 70,
                  ruleEditorWindow<TFBACnetAccess>()});
    registry.add({F::TFImportEDEFile, "TFImportEDEFile", "BACnet EDE import", 80,
                  ruleEditorWindow<TFImportEDEFile>()});
    registry.add({F::TFBACnet_Eng_Unit, "TFBACnet_Eng_Unit", "BACnet engineering unit", 100,
                  ruleEditorWindow<TFBACnet_Eng_Unit>()});
    registry.add({F::TFBACnetSlaveSetAccess, "TFBACnetSlaveSetAccess", "BACnet server objects", 90,
                  ruleEditorWindow<TFBACnetSlaveSetAccess>()});
    registry.add({F::TFEtherNEtIP_EDS, "TFEtherNEtIP_EDS", "EtherNet/IP EDS connection", 240,
                  ruleEditorWindow<TFEtherNEtIP_EDS>()});
    registry.add({F::TFEtherNetIP_Master_Access, "TFEtherNetIP_Master_Access",
                  "EtherNet/IP scanner rules", 230,
                  ruleEditorWindow<TFEtherNetIP_Master_Access>()});
    // The file name proposed carries the date the window is made.
    registry.add({F::TFProfinetFileName, "TFProfinetFileName", "GSDML file name", 320,
                  [](const WindowServices& w, QWidget* parent) -> TForm* {
                      // The date is read through the services' clock at each call, so each window
                      // gets the date of its own making.
                      return new TFProfinetFileName(ruleEditorContext(w), w.clock->now().date(),
                                                    parent);
                  }});
    registry.add({F::TFEtherNetIP_Data_Seg, "TFEtherNetIP_Data_Seg", "EtherNet/IP data segments",
                  250, ruleEditorWindow<TFEtherNetIP_Data_Seg>()});
}

}  // namespace zfw
