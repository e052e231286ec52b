/*
 * Drives M-Bus scans on two threads. The constructor starts an I/O thread that makes the
 * transport, the gateway link and the serial line, then an engine thread that loops in runEngine.
 * The public requests only set flags or queue items under m_mutex, set m_signalled and notify
 * m_wakeUp. The engine picks these up at the top of each turn, steps the wired or wireless
 * machine, and publishes FInScan and FResult as atomics. Line routes the machines' frames to the
 * link or the serial line. Destruction sets m_exit, joins the engine and then dismantles the I/O
 * objects on their own thread.
 */
#include "editors/metering/scan/MBusScanDecode.h"

#include <QHostAddress>
#include <QMetaObject>

namespace zfw {

// A steady clock is not moved by changes to the wall time. The 32-bit millisecond count wraps
// after 2^32 ms, about 49.7 days.
quint32 SteadyScanClock::tick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyScanClock::sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

QDateTime SteadyScanClock::dateTime() { return QDateTime::currentDateTime(); }

// The machine's line: the gateway link towards the gateway's command port, or the serial
// line of a wired scan started over a serial port.
class TMBusScanDecode::Line final : public IScanLine {
public:
    Line(TGatewayLink& link, TSerialScanLine& serial) : m_link(link), m_serial(serial) {}
    // Pointing the line at a gateway also leaves serial mode; setSerial is the only way back.
    void setGateway(const QHostAddress& address, quint16 port)
    {
        m_gateway = address;
        m_port = port;
        m_overSerial = false;
    }
    void setSerial() { m_overSerial = true; }
    void send(const QByteArray& data) override
    {
        if (m_overSerial)
            m_serial.send(data);
        else
            m_link.send(data, m_gateway, m_port);
    }
    std::optional<QByteArray> takeAnswer() override
    {
        return m_overSerial ? m_serial.takeAnswer() : m_link.takeAnswer();
    }
    // On the gateway path, release unbinds the link, which also empties its answer queue.
    void release() override
    {
        if (m_overSerial)
            m_serial.release();
        else
            m_link.close();
    }
    // Only a serial line can report itself broken; the gateway path always answers false.
    bool broken() const override { return m_overSerial && m_serial.broken(); }

private:
    TGatewayLink& m_link;
    TSerialScanLine& m_serial;
    QHostAddress m_gateway;
    quint16 m_port = kGatewayCommandPort;
    bool m_overSerial = false;
};

TMBusScanDecode::TMBusScanDecode(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_clock(m_services.clock ? *m_services.clock : m_steadyClock)
{
    qRegisterMetaType<std::shared_ptr<const zfw::TSlave_MBus>>();
    qRegisterMetaType<std::shared_ptr<const zfw::TSlave_wMBus>>();
    m_io.setObjectName(QStringLiteral("M-Bus scan I/O"));
    // Moved before the thread starts, so that the start orders everything done here before
    // anything the thread does.
    m_ioTasks = new TThreadTasks;
    m_ioTasks->moveToThread(&m_io);
    m_io.start();
    // m_link and m_serial are dereferenced just below, so they must already exist when run
    // returns. The I/O objects are made here because they live and die on the I/O thread.
    m_ioTasks->run([this] {
        m_transport = m_services.makeTransport();
        m_link = std::make_unique<TGatewayLink>(*m_transport, [this] { wake(); });
        m_serial = std::make_unique<TSerialScanLine>(m_services.makeSerialDevice
                                                         ? m_services.makeSerialDevice()
                                                         : makeTerminalDevice(),
                                                     m_clock);
    });
    m_line = std::make_unique<Line>(*m_link, *m_serial);
    m_machine = std::make_unique<TWiredScanMachine>(
        *m_line, m_clock,
        [this](int kind, int address, int found, int scanKind) {
            emit Update_Slave_List(kind, address, found, scanKind);
        },
        [this](std::shared_ptr<const TSlave_MBus> slave) { emit slaveRead(std::move(slave)); },
        [this](const FileResult& r) { emit reportWritten(r.ok, r.message); });
    m_wireless = std::make_unique<TWirelessScanMachine>(
        *m_line, m_clock,
        [this](int index, std::shared_ptr<const TSlave_wMBus> slave) {
            emit UpdateListWirelessSlave(index, std::move(slave));
        },
        [this](const FileResult& r) { emit reportWritten(r.ok, r.message); });
    // The engine thread starts last, because runEngine uses the line and both machines at once.
    m_engine = std::thread([this] { runEngine(); });
}

// Setting m_signalled as well as m_exit releases either wait in runEngine. The engine aborts a
// running scan and keeps turning until the scan has ended, so join returns only after its closing
// steps.
TMBusScanDecode::~TMBusScanDecode()
{
    {
        std::lock_guard lock(m_mutex);
        m_exit = true;
        m_signalled = true;
    }
    m_wakeUp.notify_all();
    m_engine.join();
    // The link and the transport are made and destroyed on the I/O thread.
    m_ioTasks->run([this] {
        // The link and the serial line go before the transport: the link's destructor clears the
        // receiver on the transport it refers to.
        m_serial.reset();
        m_link.reset();
        m_transport.reset();
    });
    m_io.quit();
    m_io.wait();
    // The task object is deleted only after its thread has stopped.
    delete m_ioTasks;
}

// notify_one is enough, because the engine thread is the only waiter on m_wakeUp.
void TMBusScanDecode::setRunning(bool run)
{
    {
        std::lock_guard lock(m_mutex);
        m_run = run;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

bool TMBusScanDecode::RunGate::isSet() const
{
    std::lock_guard lock(m_engine.m_mutex);
    return m_engine.m_run;
}

void TMBusScanDecode::wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

namespace {

// Returns false, so a caller can refuse and return in one statement.
bool refuse(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return false;
}

// A scan through the gateway needs an address it can reach over UDP. A wireless scan over
// a serial port is refused: the old engine's send states did nothing there, so it sat in its
// first state, listening to nothing, until stopped.
std::optional<QHostAddress> gatewayAddress(TSelectHard hardware, const QString& ip, QString* reason)
{
    if (hardware == TSelectHard::shSerial) {
        refuse(reason, QStringLiteral("A wireless scan over the serial port is not available"));
        return std::nullopt;
    }
    // Text that does not parse gives a null address, and IPv6 is refused. Example: "gw.local"
    // gives null and is refused.
    const QHostAddress gateway(ip);
    if (gateway.isNull() || gateway.protocol() != QAbstractSocket::IPv4Protocol) {
        refuse(reason, QStringLiteral("\"%1\" is no IPv4 address").arg(ip));
        return std::nullopt;
    }
    return gateway;
}

}  // namespace

bool TMBusScanDecode::openLink(quint16 localPort, const QHostAddress& gateway, quint16 port,
                               const StartRequest& request, QString* reason)
{
    // The exchange claims the scan atomically: of two concurrent starts, only one finds false. A
    // failed open gives the claim back so that a later start can try.
    bool expected = false;
    if (!FInScan.compare_exchange_strong(expected, true))
        return refuse(reason, QStringLiteral("A scan is running"));
    QString error;
    if (!m_link->open(gateway, localPort, &error)) {
        FInScan = false;
        return refuse(reason, error);
    }
    // The lambda captures by reference; this is safe only because postStart calls it at once,
    // under its lock, before openLink returns.
    postStart(request, [&] { m_line->setGateway(gateway, port); });
    return true;
}

void TMBusScanDecode::postStart(const StartRequest& request, const std::function<void()>& setLine)
{
    {
        std::lock_guard lock(m_mutex);
        setLine();
        m_startRequest = request;
        // Clearing stop and abort means a stop that was asked before this start does not end the
        // new scan at once.
        m_stopRequest = false;
        m_abortRequest = false;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

bool TMBusScanDecode::Start_Scan(const TWiredScanSettings& settings, QString* reason)
{
    if (settings.Select_Hardware == TSelectHard::shSerial) {
        bool expected = false;
        if (!FInScan.compare_exchange_strong(expected, true))
            return refuse(reason, QStringLiteral("A scan is running"));
        QString error;
        if (!m_serial->open(settings.IP_COM, settings.Baudrate, settings.Parity, &error)) {
            FInScan = false;
            return refuse(reason, error);
        }
        postStart(settings, [this] { m_line->setSerial(); });
        return true;
    }
    const auto gateway = gatewayAddress(settings.Select_Hardware, settings.IP_COM, reason);
    if (!gateway)
        return false;
    return openLink(m_services.localPort, *gateway, m_services.gatewayPort, settings, reason);
}

bool TMBusScanDecode::Start_Scan_Wireless(const TWirelessScanSettings& settings, QString* reason)
{
    const auto gateway = gatewayAddress(settings.Select_Hardware, settings.IP_COM, reason);
    if (!gateway)
        return false;
    // value_or binds the local port to wirelessLocalPort when set, and otherwise to settings.Port.
    // Example: Port 5000 and no override means it binds local 5000 and sends to gateway port 5000.
    if (settings.Port == 0)
        return refuse(reason, QStringLiteral("The wireless port must not be 0"));
    return openLink(m_services.wirelessLocalPort.value_or(settings.Port), *gateway, settings.Port,
                    settings, reason);
}

bool TMBusScanDecode::Insert_Wireless_Key(int index, const AesKey& key)
{
    // The early check spares a trip to the engine when no scan runs.
    if (!FInScan.load())
        return false;
    std::future<bool> answer;
    {
        std::lock_guard lock(m_mutex);
        // No request is queued once m_exit is set. Every earlier one is answered by a later turn
        // or by the final drain in runEngine, so get() below cannot wait forever. Called on the
        // engine thread, it would wait on itself.
        if (m_exit)
            return false;
        KeyRequest request;
        request.index = index;
        request.key = key;
        answer = request.done.get_future();
        m_keyRequests.push_back(std::move(request));
        m_signalled = true;
    }
    m_wakeUp.notify_one();
    return answer.get();
}

void TMBusScanDecode::Stop_Scan()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopRequest = true;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

void TMBusScanDecode::emptySlaveList()
{
    {
        std::lock_guard lock(m_mutex);
        m_emptyWired = true;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

void TMBusScanDecode::emptyWirelessSlaveList()
{
    {
        std::lock_guard lock(m_mutex);
        m_emptyWireless = true;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

void TMBusScanDecode::Abort_Scan()
{
    {
        std::lock_guard lock(m_mutex);
        m_abortRequest = true;
        m_signalled = true;
    }
    m_wakeUp.notify_one();
}

int TMBusScanDecode::droppedAnswers() const { return m_link->droppedCount(); }

int TMBusScanDecode::foreignDatagrams() const { return m_link->foreignCount(); }

bool TMBusScanDecode::machineInScan() const
{
    return m_wirelessScan ? m_wireless->inScan() : m_machine->inScan();
}

void TMBusScanDecode::runEngine()
{
    bool exiting = false;
    for (;;) {
        std::deque<KeyRequest> keys;
        bool parked = false;
        {
            std::unique_lock lock(m_mutex);
            // A step that sent a frame pauses; a step waiting for an answer is woken by it.
            // Idle or parked, the thread sleeps until a request comes.
            if (machineInScan() && (m_run || m_exit))
                m_wakeUp.wait_for(lock, m_services.stepPause, [this] { return m_signalled; });
            else
                m_wakeUp.wait(lock, [this] { return m_signalled || m_exit; });
            // Clearing here loses nothing: any request set after this point raises the flag again
            // for the next turn.
            m_signalled = false;
            // A running scan holds positions in its list.
            if (m_emptyWired && !m_machine->inScan()) {
                m_machine->clearSlaves();
                m_emptyWired = false;
            }
            if (m_emptyWireless && !m_wireless->inScan()) {
                m_wireless->clearSlaves();
                m_emptyWireless = false;
            }
            if (m_startRequest) {
                m_wirelessScan = std::holds_alternative<TWirelessScanSettings>(*m_startRequest);
                if (m_wirelessScan)
                    m_wireless->begin(std::get<TWirelessScanSettings>(*m_startRequest));
                else
                    m_machine->begin(std::get<TWiredScanSettings>(*m_startRequest));
                m_startRequest.reset();
            }
            if (m_stopRequest) {
                m_machine->Stop_Scan();
                m_wireless->Stop_Scan();
            }
            // Leaving with a scan running: abort it, but let it close the gateway first.
            if (m_abortRequest || (m_exit && !exiting && machineInScan())) {
                m_machine->Abort_Scan();
                m_wireless->Abort_Scan();
            }
            m_stopRequest = false;
            m_abortRequest = false;
            exiting = m_exit;
            // The gate is ignored while exiting, so a parked scan still steps through its closing
            // states.
            parked = !m_run && !exiting;
            // Pending key requests are taken out under the lock and answered after it is released,
            // because setting a value can wake a waiting caller.
            keys.swap(m_keyRequests);
        }
        for (KeyRequest& request : keys)
            request.done.set_value(!exiting && m_wirelessScan
                                   && m_wireless->Insert_Wireless_Key(request.index, request.key));
        // Without a running scan the loop goes back to waiting. It leaves only when exiting, which
        // also means a scan aborted on exit has fully ended first.
        if (!machineInScan()) {
            if (exiting)
                break;
            continue;
        }
        if (parked) {
            // The module keeps passing what it hears; only the steps wait.
            if (m_wirelessScan)
                m_wireless->takeHeard();
            continue;
        }
        if (m_wirelessScan) {
            m_wireless->Scan_Decode_Wireless();
            FResult = m_wireless->result();
        } else {
            m_machine->Scan_Decode();
            FResult = m_machine->result();
        }
        if (!machineInScan()) {
            // FInScan is cleared before scanEnded is emitted, so a receiver can start the next
            // scan from its handler.
            FInScan = false;
            // A receiver connected directly runs on this thread; its fault must not end the
            // engine, which would leave every later scan without a thread to run it.
            try {
                emit scanEnded(FResult.load());
            } catch (...) {
            }
        }
    }
    // Requests that came after the last turn are answered too, so no caller waits forever.
    std::lock_guard lock(m_mutex);
    for (KeyRequest& request : m_keyRequests)
        request.done.set_value(false);
    m_keyRequests.clear();
}

}  // namespace zfw
