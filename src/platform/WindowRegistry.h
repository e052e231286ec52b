#pragma once
// The windows of the program, listed by the families that own them: each family adds one row
// per window, and the shell makes every window at start-up from these rows. Adding a window is
// a FormId below and a row in its family; the shell needs no change.

#include <QString>

#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace zfw {

struct ProgramState;
class IUserDialogs;
class IClock;
class TForm;

// In creation order; the main window comes first.
enum class FormId {
    TFZandovericoFirmWare,
    TFNew_Project,
    TFOpenConf,
    TFAbout,
    TFSoftOptions,
    TFParGen,
    TFBoot,
    TFLoRa_Set_Access,
    TFBACnetAccess,
    TFImportEDEFile,
    TFBACnet_Eng_Unit,
    TFBACnetSlaveSetAccess,
    TFMeter_Bus,
    TFNewIDNode,
    TFInsertKeyWireless,
    TFModbusStartAdd_SD,
    TFScanDecode,
    TFScanModbusStart,
    TFSetAccess,
    TFModbus_TCP_Master_Set_Access,
    TFReceiveCAN,
    TFTransmitCAN,
    TFSet_PDO_Access,
    TFSet_SDO_Client_Access,
    TFSet_SDO_Server_Access,
    TFDefOffset,
    TFDNet,
    TFDMXDefVal,
    TFEtherNEtIP_EDS,
    TFEtherNetIP_Master_Access,
    TFReceiveJ1939,
    TFTransmitJ1939,
    TFKNXAccess,
    TFReceiveNMEA,
    TFTransmitNMEA,
    TFProfinetFileName,
    TFIEC_61850_Access,
    TFIEC61850_Variables,
    TFTLS_Server_Known_Cert,
    TFMQTT_Set_Topic,
    TFTopicTemplate,
    TFOPC_UA_Add_Server,
    TFOPC_UA_Client_Access,
    TFOPC_UA_Scan_Server,
    TFOPC_UA_Server_Access,
    TFS7_Protocol_Set_Access,
    TFSNMPManagerAccess,
    TFSNMP_Trap_Access,
    TFEtherNetIP_Data_Seg,
};

// One more than the last FormId: a window added at the end moves this along (the window table
// test fails until it does).
inline constexpr int kFormCount = static_cast<int>(FormId::TFEtherNetIP_Data_Seg) + 1;

// What a window is given when it is made; nothing is owned, all outlive the windows.
struct WindowServices {
    ProgramState* state = nullptr;
    QString buildCode;  // the build's software code shown in the title bands
    IUserDialogs* dialogs = nullptr;
    IClock* clock = nullptr;
};

// Makes the window with the given parent; the parent owns it.
using WindowFactory = std::function<TForm*(const WindowServices&, QWidget* parent)>;

// A window's place in the walk that refreshes texts after a change of language: lower steps
// first. kKeepsTexts: the window's texts never change (or it refreshes them when shown).
inline constexpr int kKeepsTexts = 0;

struct WindowRow {
    FormId id;
    const char* className;
    const char* title;   // what the window is, shown by a stand-in until the window is built
    int languageStep;    // kKeepsTexts or a step > 0, unique among the windows
    WindowFactory make;  // empty: the shell shows a stand-in
};

class WindowRegistry {
public:
    void add(WindowRow row) { m_rows.push_back(std::move(row)); }

    // In the order added.
    std::span<const WindowRow> rows() const { return m_rows; }

    // The row of id, or null when no family registered it.
    const WindowRow* find(FormId id) const;

private:
    std::vector<WindowRow> m_rows;
};

// Factory of a window made from its parent alone.
template <class Form>
WindowFactory plainWindow()
{
    return [](const WindowServices&, QWidget* parent) -> TForm* { return new Form(parent); };
}

}  // namespace zfw
