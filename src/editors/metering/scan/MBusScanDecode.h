#pragma once
// TMBusScanDecode: the scan engine. It runs the wired or the wireless state machine on a
// thread of its own and talks to the gateway over a datagram transport that lives on a
// second, I/O thread.
//
// Ownership and threads:
// - The engine thread owns the state machine, the current answer and the engine's slave list;
//   nothing else touches them. Wireless telegrams are decoded there too.
// - The I/O thread owns the transport; its receive side only files datagrams in the link's
//   bounded queue and wakes the engine through a condition variable.
// - Start_Scan, Start_Scan_Wireless, Stop_Scan, Abort_Scan and Insert_Wireless_Key are
//   requests handed to the engine; inScan() and result() are atomic reads. They may be called
//   from any thread but the engine's own.
// - Progress, every meter read and every wireless meter heard reach the receivers as queued
//   signals that carry copies; the window keeps its own result lists on its own thread.
// - Destruction aborts a running scan, lets the closing steps run (the gateway leaves
//   analyzer or configuration mode, at most three tries) and releases the socket, then joins
//   both threads, whether or not a window is still listening.

#include "editors/metering/scan/MBusGatewayLink.h"
#include "editors/metering/scan/MBusSerialLine.h"
#include "editors/metering/scan/MBusWiredScan.h"
#include "editors/metering/scan/MBusWirelessScan.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace zfw {

// The system's millisecond tick truncated to 32 bits, and a real pause.
class SteadyScanClock final : public IScanClock {
public:
    quint32 tick() override;
    void sleep(int milliseconds) override;
    QDateTime dateTime() override;
};

class TMBusScanDecode : public QObject {
    Q_OBJECT

public:
    struct Services {
        // Called on the I/O thread; the transport lives and dies there.
        std::function<std::unique_ptr<IDatagramTransport>()> makeTransport;
        // Shared by the engine thread only; must outlive the engine. Null: the steady clock.
        IScanClock* clock = nullptr;
        quint16 gatewayPort = kGatewayCommandPort;
        quint16 localPort = 0;  // 0: any free port
        // Local port of a wireless scan. Unset: the gateway's wireless port, where the
        // gateway sends the module's traffic.
        std::optional<quint16> wirelessLocalPort;
        // The pause after each step, cut short by an answer or a request.
        std::chrono::milliseconds stepPause{40};
        // Called on the I/O thread for the port of wired scans over a serial line. Null:
        // the system's terminal device.
        std::function<std::unique_ptr<ISerialDevice>()> makeSerialDevice;
    };

    // The run/pause gate of the engine thread, reset when the engine is made. While it is
    // reset the thread runs no step of a scan: a scan started, stopped or given a key then
    // only takes the request, and goes on when the gate is set again; a wireless scan that
    // receives still hears its meters meanwhile. Destruction ignores
    // the gate, so that a parked scan still closes the gateway.
    class RunGate {
    public:
        void SetEvent() { m_engine.setRunning(true); }
        void ResetEvent() { m_engine.setRunning(false); }
        bool isSet() const;

    private:
        friend class TMBusScanDecode;
        explicit RunGate(TMBusScanDecode& engine) : m_engine(engine) {}
        TMBusScanDecode& m_engine;
    };

    explicit TMBusScanDecode(Services services, QObject* parent = nullptr);
    ~TMBusScanDecode() override;
    TMBusScanDecode(const TMBusScanDecode&) = delete;
    TMBusScanDecode& operator=(const TMBusScanDecode&) = delete;

    // False, changing nothing, when a scan runs, the address is no IPv4 address or the
    // listener cannot be bound; over a serial line (IP_COM names the device), when the
    // device cannot be opened at the scan's speed and parity. *reason tells which.
    bool Start_Scan(const TWiredScanSettings& settings, QString* reason = nullptr);
    // The same refusals for a wireless scan, and the serial variant: the radio module is
    // configured through the gateway only, so over a serial line it would never pass a
    // telegram and the scan would listen to nothing until stopped.
    bool Start_Scan_Wireless(const TWirelessScanSettings& settings, QString* reason = nullptr);
    void Stop_Scan();
    void Abort_Scan();
    // Empties the engine's list of wired meters (wireless meters), which the scan report is
    // written from and the positions of meters count in. A start does not empty it: scans
    // add to it until it is emptied. Done between scans; asked during one, it waits for its
    // end.
    void emptySlaveList();
    void emptyWirelessSlaveList();
    // Loads a key for the wireless meter at index (its position in the notices). Waits for
    // the engine's answer, which comes within one step: false when no wireless scan is
    // receiving, index names no meter, or the module's key table is full.
    bool Insert_Wireless_Key(int index, const AesKey& key);

    bool inScan() const { return FInScan.load(); }
    int result() const { return FResult.load(); }
    // The gateway's port that wired scans send to.
    quint16 gatewayPort() const { return m_services.gatewayPort; }
    // Datagrams the link refused (too long, or the queue was full).
    int droppedAnswers() const;
    // Datagrams ignored because another address than the gateway's sent them.
    int foreignDatagrams() const;

    RunGate Event_Run{*this};

signals:
    // kind, address, found, scan kind (see the scan window's progress list).
    void Update_Slave_List(int kind, int address, int found, int scanKind);
    // A copy of a meter just read completely.
    void slaveRead(std::shared_ptr<const zfw::TSlave_MBus> slave);
    // A wireless meter was heard: its position and a copy (null when started FromDLL).
    void UpdateListWirelessSlave(int index, std::shared_ptr<const zfw::TSlave_wMBus> slave);
    // The scan reached its last state; result as result().
    void scanEnded(int result);
    // The scan report of a finished scan was written (ok) or not (message says why).
    void reportWritten(bool ok, const QString& message);

private:
    class Line;
    struct KeyRequest {
        int index = -1;
        AesKey key{};
        std::promise<bool> done;
    };
    using StartRequest = std::variant<TWiredScanSettings, TWirelessScanSettings>;

    void runEngine();
    void wake();
    void setRunning(bool run);
    bool openLink(quint16 localPort, const QHostAddress& gateway, quint16 port,
                  const StartRequest& request, QString* reason);
    // Hands a start to the engine; setLine points the machine's line at its way out, under
    // the engine's lock.
    void postStart(const StartRequest& request, const std::function<void()>& setLine);
    bool machineInScan() const;

    Services m_services;
    SteadyScanClock m_steadyClock;
    IScanClock& m_clock;

    QThread m_io;
    TThreadTasks* m_ioTasks = nullptr;
    std::unique_ptr<IDatagramTransport> m_transport;
    std::unique_ptr<TGatewayLink> m_link;
    std::unique_ptr<TSerialScanLine> m_serial;  // made and destroyed on the I/O thread
    std::unique_ptr<Line> m_line;
    std::unique_ptr<TWiredScanMachine> m_machine;
    std::unique_ptr<TWirelessScanMachine> m_wireless;
    bool m_wirelessScan = false;  // engine thread only

    mutable std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_run = false;  // Event_Run
    bool m_signalled = false;
    bool m_exit = false;
    std::optional<StartRequest> m_startRequest;
    std::deque<KeyRequest> m_keyRequests;
    bool m_emptyWired = false;
    bool m_emptyWireless = false;
    bool m_stopRequest = false;
    bool m_abortRequest = false;

    std::atomic<bool> FInScan{false};
    std::atomic<int> FResult{-1};
    std::thread m_engine;
};

}  // namespace zfw
