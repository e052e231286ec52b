/*
 * Registers the IoT gateway editors in the window registry. Each entry pairs a FormId with an
 * object name, a caption, a number and a factory that makes the window under a parent. Most
 * factories come from ruleEditorWindow<T>(). The OPC UA client editor is built by hand, because it
 * also receives a live browser made by opcUaBrowser from the program state. The stand-alone browse
 * window is built with no browser.
 */
#include "editors/iot/IotWindows.h"

#include "common/UComon.h"
#include "editors/iot/UIEC61850_Variables.h"
#include "editors/iot/UIEC_61850_Access.h"
#include "editors/iot/UMQTT_Set_Topic.h"
#include "editors/iot/UOPC_UA_Add_Server.h"
#include "editors/iot/UOPC_UA_Client_Access.h"
#include "editors/iot/UOPC_UA_Scan_Server.h"
#include "editors/iot/UOPC_UA_Server_Access.h"
#include "editors/iot/UOpcUaHelperBrowser.h"
#include "editors/iot/USNMPManagerAccess.h"
#include "editors/iot/USNMP_Trap_Access.h"
#include "editors/iot/UTLS_Server_Known_Cert.h"
#include "editors/iot/UTopicTemplate.h"
#include "ruleedit/RuleEditorWindows.h"

#include <QCoreApplication>

namespace zfw {

namespace {

// The live browse of the OPC UA client editor: the helper beside the program, its
// certificates in the program's data folder.
std::unique_ptr<IOpcUaBrowser> opcUaBrowser(const ProgramState& state)
{
    // The helper folder is searched for from the folder the running program lives in. The PKI
    // folder sits under Dir_Exe from the program state.
    OpcUaHelperSetup setup;
    setup.helperDir = findOpcUaHelperDir(QCoreApplication::applicationDirPath());
    setup.pkiDir = joinPath(state.Dir_Exe, QStringLiteral("OPCUA_PKI"));
    // Each call makes a new browser. It is handed over through the unique_ptr to the client
    // editor's constructor.
    return makeOpcUaHelperBrowser(std::move(setup));
}

}  // namespace

void registerIotWindows(WindowRegistry& registry)
{
    using F = FormId;
    // Entries are added in this order, which does not follow their numbers: the OPC UA server at
    // 380 is added before the client at 370.
    registry.add({F::TFIEC_61850_Access, "TFIEC_61850_Access", "IEC 61850 client rules", 310,
                  ruleEditorWindow<TFIEC_61850_Access>()});
    registry.add({F::TFIEC61850_Variables, "TFIEC61850_Variables", "IEC 61850 server variables",
                  340, ruleEditorWindow<TFIEC61850_Variables>()});
    registry.add({F::TFTLS_Server_Known_Cert, "TFTLS_Server_Known_Cert", "Known TLS certificates",
                  330, ruleEditorWindow<TFTLS_Server_Known_Cert>()});
    registry.add({F::TFMQTT_Set_Topic, "TFMQTT_Set_Topic", "MQTT topics", 350,
                  ruleEditorWindow<TFMQTT_Set_Topic>()});
    registry.add({F::TFTopicTemplate, "TFTopicTemplate", "MQTT topic template", 360,
                  ruleEditorWindow<TFTopicTemplate>()});
    registry.add({F::TFOPC_UA_Add_Server, "TFOPC_UA_Add_Server", "OPC UA server", 380,
                  ruleEditorWindow<TFOPC_UA_Add_Server>()});
    // The factory makes the same context that ruleEditorWindow gives the other editors, and adds
    // the browser. w.state is dereferenced here, so it must be set by the time the window is made.
    registry.add({F::TFOPC_UA_Client_Access, "TFOPC_UA_Client_Access", "OPC UA client rules", 370,
                  [](const WindowServices& w, QWidget* parent) -> TForm* {
                      return new TFOPC_UA_Client_Access(ruleEditorContext(w),
                                                        opcUaBrowser(*w.state), parent);
                  }});
    // The stand-alone browse window has no browser of its own; the client editor browses.
    registry.add({F::TFOPC_UA_Scan_Server, "TFOPC_UA_Scan_Server", "OPC UA server browsing", 390,
                  [](const WindowServices& w, QWidget* parent) -> TForm* {
                      // The null argument takes the place of the browser the client editor
                      // receives.
                      return new TFOPC_UA_Scan_Server(ruleEditorContext(w), nullptr, parent);
                  }});
    registry.add({F::TFOPC_UA_Server_Access, "TFOPC_UA_Server_Access", "OPC UA server variables",
                  400, ruleEditorWindow<TFOPC_UA_Server_Access>()});
    registry.add({F::TFSNMPManagerAccess, "TFSNMPManagerAccess", "SNMP manager requests", 420,
                  ruleEditorWindow<TFSNMPManagerAccess>()});
    registry.add({F::TFSNMP_Trap_Access, "TFSNMP_Trap_Access", "SNMP agent objects and traps", 430,
                  ruleEditorWindow<TFSNMP_Trap_Access>()});
}

}  // namespace zfw
