/*
 * Exercises TMBusScanDecode end to end with fake services. Wired scans run against
 * FakeUdpGateway's line model over loopback UDP, against a fake serial device and against a real
 * pseudo-terminal; wireless scans run against a radio gateway. The ScanEngine fixture builds an
 * engine whose transport and clock are tied to the gateway, records the engine's signals into
 * vectors, and pumps the event loop until a condition holds, noting any signal delivered off the
 * application thread. The tests check the run gate, refused starts, the first and last commands
 * sent to the gateway, which datagrams are ignored, dropped or counted, and how stop, abort and
 * destruction close the gateway.
 */
#include "editors/metering/scan/MBusScanDecode.h"

#include "FakeRadioGateway.h"
#include "FakeUdpGateway.h"
#include "SettledScanClock.h"
#include "support/FakeSerialDevice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zfw;
using zfw::test::FakeGatewayLine;
using zfw::test::FakeUdpGateway;
using zfw::test::LineMeter;

namespace {

// One Update_Slave_List emission with its four arguments in order; the tests compare whole records
// with ==.
struct Progress {
    int kind, address, found, scanKind;
    bool operator==(const Progress&) const = default;
};

class ScanEngine : public ::testing::Test {
protected:
    zfw::test::SettledScanClock clock;
    std::vector<Progress> progress;
    std::vector<std::shared_ptr<const TSlave_MBus>> slaves;
    // Each wireless meter heard, with the index the engine passed for it; a later key is inserted
    // by that index.
    std::vector<std::pair<int, std::shared_ptr<const TSlave_wMBus>>> heard;
    bool ended = false;
    // Set when any recorded signal ran on a thread other than the application's.
    bool offThread = false;

    // Starts a wireless scan of the gateway.
    static bool startWireless(TMBusScanDecode& engine, const FakeUdpGateway& gateway)
    {
        TWirelessScanSettings settings;
        settings.IP_COM = QStringLiteral("127.0.0.1");
        settings.Port = gateway.port();
        return engine.Start_Scan_Wireless(settings);
    }

    // Every transport the engine makes shares one DatagramCounts with the clock's watch of the
    // gateway. Wired commands go to the gateway's port. The receivers use the engine as context
    // with automatic connections, so they run in the engine object's thread; offThread records if
    // that was ever not the application thread.
    std::unique_ptr<TMBusScanDecode> makeEngine(const FakeUdpGateway& gateway)
    {
        auto counts = std::make_shared<zfw::test::DatagramCounts>();
        clock.watch(gateway, counts);
        TMBusScanDecode::Services services;
        services.makeTransport = [counts] {
            return std::make_unique<zfw::test::CountingTransport>(counts);
        };
        services.clock = &clock;
        services.gatewayPort = gateway.port();
        services.stepPause = std::chrono::milliseconds(2);
        // The fake gateway holds its own port on 127.0.0.1; the engine takes any other.
        services.wirelessLocalPort = 0;
        auto engine = std::make_unique<TMBusScanDecode>(services);
        // The run gate starts reset, and a scan would wait at it.
        engine->Event_Run.SetEvent();
        QObject::connect(engine.get(), &TMBusScanDecode::Update_Slave_List, engine.get(),
                         [this](int k, int a, int f, int s) {
                             offThread |= QThread::currentThread() != qApp->thread();
                             progress.push_back({k, a, f, s});
                         });
        QObject::connect(engine.get(), &TMBusScanDecode::slaveRead, engine.get(),
                         [this](std::shared_ptr<const TSlave_MBus> s) { slaves.push_back(s); });
        QObject::connect(engine.get(), &TMBusScanDecode::UpdateListWirelessSlave, engine.get(),
                         [this](int index, std::shared_ptr<const TSlave_wMBus> s) {
                             offThread |= QThread::currentThread() != qApp->thread();
                             heard.push_back({index, s});
                         });
        QObject::connect(engine.get(), &TMBusScanDecode::scanEnded, engine.get(),
                         [this](int) { ended = true; });
        return engine;
    }

    // Runs the window's event loop until done() holds, at most thirty seconds.
    template <typename Done>
    bool pumpUntil(Done done)
    {
        // On timeout the result is false and the caller's ASSERT fails.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more round delivers signals queued just as done() turned true, and done() is read
        // again.
        QCoreApplication::processEvents();
        return done();
    }
};

// Wired settings aimed at the loopback gateway; each test sets the rest.
TWiredScanSettings settingsFor(TScanType type)
{
    TWiredScanSettings s;
    s.ScanType = type;
    s.IP_COM = QStringLiteral("127.0.0.1");
    return s;
}

// What the window gets with the engine's own defaults: wired traffic goes to the gateway's
// command port, and a wireless scan listens on the port the gateway sends the radio module's
// traffic to, which is the port it was started with. Nothing reaches a network: the transport
// only notes where it was bound and what it sent.
class NotingTransport final : public IDatagramTransport {
public:
    struct Note {
        quint16 fromPort = 0;
        quint16 toPort = 0;
        QByteArray data;
    };
    // The engine thread appends while the test thread reads, so both take the mutex.
    struct Notes {
        std::mutex mutex;
        std::vector<Note> sent;
    };
    explicit NotingTransport(std::shared_ptr<Notes> notes) : m_notes(std::move(notes)) {}
    // Port 0 is reported as 50000, so a wired scan bound to any free port can be told apart from a
    // wireless scan bound to its given port.
    bool bind(const QHostAddress& address, quint16 port, QString*) override
    {
        m_address = address;
        m_port = port == 0 ? 50000 : port;
        return true;
    }
    QHostAddress localAddress() const override { return m_address; }
    quint16 localPort() const override { return m_port; }
    bool send(const QByteArray& data, const QHostAddress&, quint16 port, QString*) override
    {
        std::lock_guard lock(m_notes->mutex);
        m_notes->sent.push_back({m_port, port, data});
        return true;
    }
    void setReceiver(Receiver) override {}
    void close() override
    {
        m_address.clear();
        m_port = 0;
    }

private:
    std::shared_ptr<Notes> m_notes;
    QHostAddress m_address;
    quint16 m_port = 0;
};

// Every reading of the tick moves it on by a quarter second, so unanswered waits end at once.
class HurriedClock final : public IScanClock {
public:
    // Each reading adds 250 ms, so the first reading is 250, the second 500, and a one-second wait
    // is over after four readings.
    quint32 tick() override { return m_tick += 250; }
    void sleep(int) override {}
    QDateTime dateTime() override { return QDateTime::currentDateTime(); }

private:
    std::atomic<quint32> m_tick{0};
};

TEST(ScanEngineDefaults, WiredGoesToTheCommandPortWirelessListensOnItsOwnPort)
{
    auto notes = std::make_shared<NotingTransport::Notes>();
    HurriedClock clock;
    TMBusScanDecode::Services services;
    services.makeTransport = [notes] { return std::make_unique<NotingTransport>(notes); };
    services.clock = &clock;
    services.stepPause = std::chrono::milliseconds(1);
    TMBusScanDecode engine(services);
    EXPECT_FALSE(engine.Event_Run.isSet());
    engine.Event_Run.SetEvent();
    // Polls the notes directly: this test connects no signals and runs no event loop.
    const auto firstSent = [&]() -> std::optional<NotingTransport::Note> {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            {
                std::lock_guard lock(notes->mutex);
                if (!notes->sent.empty())
                    return notes->sent.front();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    };
    const auto waitForEnd = [&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (engine.inScan() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !engine.inScan();
    };

    TWirelessScanSettings wireless;
    wireless.IP_COM = QStringLiteral("127.0.0.1");
    wireless.Port = 40001;
    ASSERT_TRUE(engine.Start_Scan_Wireless(wireless));
    auto first = firstSent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data, QByteArray(gateway::kEnableConfigurationMode));
    EXPECT_EQ(first->toPort, 40001);
    // The wireless scan both listens on and sends to the port it was started with.
    EXPECT_EQ(first->fromPort, 40001);
    // Aborts and waits for inScan to clear before the next start, which would otherwise be
    // refused.
    engine.Abort_Scan();
    ASSERT_TRUE(waitForEnd());

    {
        std::lock_guard lock(notes->mutex);
        // Cleared so firstSent returns the wired scan's first datagram.
        notes->sent.clear();
    }
    ASSERT_TRUE(engine.Start_Scan(settingsFor(TScanType::saPrimaryAddress)));
    first = firstSent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data, QByteArray(gateway::kEnableAnalyzerMode));
    EXPECT_EQ(first->toPort, 10000);
    EXPECT_EQ(first->fromPort, 50000) << "a wired scan listens on any free port";
    engine.Abort_Scan();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(ScanEngine, SecondarySearchOverLoopbackReachesTheWindowThread)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) {
        // Two meters share primary address 0, so only a secondary search tells them apart; the
        // first sends two frames.
        line.meters = {{0, "12345670", 2}, {0, "12345671", 1}};
    });
    auto engine = makeEngine(gateway);
    TWiredScanSettings settings = settingsFor(TScanType::saSecondaryAddress);
    settings.Cut_After = 5;
    ASSERT_TRUE(engine->Start_Scan(settings));
    EXPECT_TRUE(engine->inScan());
    ASSERT_TRUE(pumpUntil([&] { return ended; }));

    EXPECT_FALSE(engine->inScan());
    EXPECT_EQ(engine->result(), 1);
    EXPECT_FALSE(offThread);
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[0]->Secondary_Addresss, QStringLiteral("12345670"));
    EXPECT_EQ(slaves[0]->List_Var.size(), 2u);  // both frames of the first meter
    EXPECT_EQ(slaves[1]->Secondary_Addresss, QStringLiteral("12345671"));
    EXPECT_EQ(progress.back(), (Progress{3, 0, 0, 2}));
    const auto sent = gateway.received();
    ASSERT_FALSE(sent.empty());
    // The analyzer mode is switched on first and off last.
    EXPECT_EQ(sent.front(), QByteArray(gateway::kEnableAnalyzerMode));
    EXPECT_EQ(sent.back(), QByteArray(gateway::kDisableAnalyzerMode));
}

TEST_F(ScanEngine, RefusesASecondStartAndABadAddress)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) { line.meters = {{0, "12345670", 1}}; });
    auto engine = makeEngine(gateway);

    QString reason;
    TWiredScanSettings noAddress = settingsFor(TScanType::saPrimaryAddress);
    // "gateway" is no numeric address, so the start is refused.
    noAddress.IP_COM = QStringLiteral("gateway");
    EXPECT_FALSE(engine->Start_Scan(noAddress, &reason));

    ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saSecondaryAddress)));
    // A start while a scan runs is refused with this reason.
    EXPECT_FALSE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress), &reason));
    EXPECT_EQ(reason, QStringLiteral("A scan is running"));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    // The refused start changed nothing: the secondary search ran to its end.
    EXPECT_EQ(progress.back(), (Progress{3, 0, 0, 2}));
    EXPECT_EQ(slaves.size(), 1u);
}

// The run gate starts reset: a scan started then waits for it, a reset gate parks a running
// scan between two steps, and destroying a parked engine still closes the gateway.
TEST_F(ScanEngine, TheRunGateParksTheScanButNotItsClosingAtDestruction)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) { line.meters = {{0, "12345670", 1}}; });
    // Long enough for a running engine to take dozens of steps.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    {
        auto engine = makeEngine(gateway);
        // Reset before the start: the scan parks before its first step.
        engine->Event_Run.ResetEvent();
        EXPECT_FALSE(engine->Event_Run.isSet());
        EXPECT_EQ(engine->result(), -1);
        ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress)));
        settle();
        EXPECT_TRUE(gateway.received().empty());
        EXPECT_TRUE(engine->inScan());

        engine->Event_Run.SetEvent();
        ASSERT_TRUE(pumpUntil([&] { return gateway.received().size() >= 5; }));
        engine->Event_Run.ResetEvent();
        settle();
        // Measured after one settle, so a step already under way when the gate was reset has
        // finished.
        const size_t parkedAt = gateway.received().size();
        settle();
        EXPECT_EQ(gateway.received().size(), parkedAt);
        EXPECT_TRUE(engine->inScan());
    }
    // Leaving the scope destroyed the parked engine, and the gateway still got the closing
    // command.
    EXPECT_EQ(gateway.received().back(), QByteArray(gateway::kDisableAnalyzerMode));
}

// A serial device whose other end is a wired M-Bus line: what is written reaches the line's
// meters, and their answers wait to be read.
class LineEndDevice final : public ISerialDevice {
public:
    LineEndDevice(std::shared_ptr<zfw::test::FakeSerialDevice::State> state,
                  std::shared_ptr<FakeGatewayLine> line)
        : m_state(state), m_fake(state), m_line(std::move(line))
    {
    }
    // The write is recorded by the fake device and fed to the line. Every answer is appended to
    // the device's input under its mutex, so the engine's next read finds it. m_state and m_fake
    // share one State.
    qint64 write(const char* from, qint64 count) override
    {
        const qint64 n = m_fake.write(from, count);
        m_line->send(QByteArray(from, static_cast<qsizetype>(count)));
        while (auto answer = m_line->takeAnswer()) {
            std::lock_guard lock(m_state->mutex);
            m_state->input += *answer;
        }
        return n;
    }
    int open(const QString& path) override { return m_fake.open(path); }
    void close() override { m_fake.close(); }
    bool isOpen() const override { return m_fake.isOpen(); }
    int handle() const override { return m_fake.handle(); }
    int setLine(const SerialLine& line) override { return m_fake.setLine(line); }
    int waitReadable(int ms) override { return m_fake.waitReadable(ms); }
    int waitWritable(int ms) override { return m_fake.waitWritable(ms); }
    qint64 read(char* into, qint64 count) override { return m_fake.read(into, count); }
    int inQueue() const override { return m_fake.inQueue(); }
    int outQueue() const override { return m_fake.outQueue(); }
    int lineErrors() override { return m_fake.lineErrors(); }
    bool modemLines(ModemLines* lines) const override { return m_fake.modemLines(lines); }
    int setDtr(bool on) override { return m_fake.setDtr(on); }
    int setRts(bool on) override { return m_fake.setRts(on); }
    int setBreak(bool on) override { return m_fake.setBreak(on); }
    int setXon(bool on) override { return m_fake.setXon(on); }
    void purge(bool input, bool output) override { m_fake.purge(input, output); }
    std::uint32_t waitEvent(std::uint32_t mask) override { return m_fake.waitEvent(mask); }
    void wakeUp() override { m_fake.wakeUp(); }

private:
    std::shared_ptr<zfw::test::FakeSerialDevice::State> m_state;
    zfw::test::FakeSerialDevice m_fake;
    std::shared_ptr<FakeGatewayLine> m_line;
};

// Over a serial port the engine talks to the meters itself: no gateway command, the meters
// of the line are read, the port is closed at the end, and a device that cannot be opened
// refuses the start.
TEST_F(ScanEngine, WiredScanOverASerialPortReadsTheLine)
{
    auto device = std::make_shared<zfw::test::FakeSerialDevice::State>();
    auto line = std::make_shared<FakeGatewayLine>();
    // Meters at primary addresses 3 and 7; the first sends two frames.
    line->meters = {{3, "12345670", 2}, {7, "12345671", 1}};
    auto counts = std::make_shared<zfw::test::DatagramCounts>();
    HurriedClock hurried;
    TMBusScanDecode::Services services;
    services.makeTransport = [counts] {
        return std::make_unique<zfw::test::CountingTransport>(counts);
    };
    services.makeSerialDevice = [device, line] {
        return std::make_unique<LineEndDevice>(device, line);
    };
    services.clock = &hurried;
    services.stepPause = std::chrono::milliseconds(1);
    TMBusScanDecode engine(services);
    engine.Event_Run.SetEvent();
    QObject::connect(&engine, &TMBusScanDecode::Update_Slave_List, &engine,
                     [this](int k, int a, int f, int s) {
                         progress.push_back({k, a, f, s});
                     });
    QObject::connect(&engine, &TMBusScanDecode::slaveRead, &engine,
                     [this](std::shared_ptr<const TSlave_MBus> s) { slaves.push_back(s); });
    QObject::connect(&engine, &TMBusScanDecode::scanEnded, &engine, [this](int) { ended = true; });

    TWiredScanSettings serial;
    serial.Select_Hardware = TSelectHard::shSerial;
    serial.IP_COM = QStringLiteral("ttyUSB1");
    serial.Cut_After = 5;
    serial.Baudrate = 9600;
    serial.Parity = 2;
    // A nonzero openError makes the fake device's open fail: the start is refused with a reason
    // and no scan runs.
    device->openError = 2;
    QString reason;
    EXPECT_FALSE(engine.Start_Scan(serial, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(engine.inScan());
    device->openError = 0;

    ASSERT_TRUE(engine.Start_Scan(serial, &reason)) << reason.toStdString();
    EXPECT_FALSE(engine.Start_Scan(serial, &reason));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(engine.result(), 1);
    {
        std::lock_guard lock(device->mutex);
        // The port name is opened under /dev.
        EXPECT_EQ(device->path, QStringLiteral("/dev/ttyUSB1"));
        EXPECT_FALSE(device->open);
        // The port runs at the scan's speed and parity (odd is 1 in the device's numbering).
        ASSERT_FALSE(device->lines.empty());
        EXPECT_EQ(device->lines.back().baudRate, 9600u);
        EXPECT_EQ(device->lines.back().parity, 1);
    }
    // No gateway command reached the line and no datagram was sent: a serial scan uses no gateway.
    EXPECT_EQ(line->count("Brenik_"), 0);
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[0]->Secondary_Addresss, QStringLiteral("12345670"));
    EXPECT_EQ(slaves[1]->Secondary_Addresss, QStringLiteral("12345671"));
    EXPECT_NE(std::find(progress.begin(), progress.end(), Progress{2, 3, 1, 1}), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), Progress{2, 7, 1, 1}), progress.end());
    EXPECT_EQ(progress.back(), (Progress{3, 0, 0, 1}));
    EXPECT_EQ(counts->sent.load(), 0);
}

// Real time, without the pauses before each send.
class UnpausedClock final : public IScanClock {
public:
    // Real ticks make silence timeouts take real time, which the pseudo-terminal test's split
    // answers need; sleep returns at once.
    quint32 tick() override { return m_steady.tick(); }
    void sleep(int) override {}
    QDateTime dateTime() override { return QDateTime::currentDateTime(); }

private:
    SteadyScanClock m_steady;
};

// The same over a pseudo-terminal, with the meters' answers written in two pieces: the
// answers are cut from the byte stream at their stop byte or at the silence after them.
TEST_F(ScanEngine, SecondarySearchOverAPseudoTerminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // The engine opens the slave side by this path, and the meters thread serves the master side.
    const QString device = QString::fromLocal8Bit(ptsname(master));

    FakeGatewayLine line;
    // Ten idents that differ only in their first digit, from "01234567" to "91234567".
    for (int first = 0; first < 10; ++first)
        line.meters.push_back({0, QString::number(first) + QStringLiteral("1234567"), 1});
    std::atomic<bool> done{false};
    std::thread meters([&] {
        QByteArray pending;
        char buffer[256];
        while (!done) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            pending.append(buffer, n);
            // A length of 0 waits for more bytes; a negative length takes everything pending as
            // one request.
            for (qsizetype length; (length = mbusFrameLength(pending)) != 0;) {
                const QByteArray request = pending.left(length < 0 ? pending.size() : length);
                pending.remove(0, request.size());
                line.send(request);
                while (auto answer = line.takeAnswer()) {
                    // A master on the bus hears silence where the gateway says "no meter".
                    if (*answer == gateway::noSlaveReply())
                        continue;
                    // Each answer is written in two halves 10 ms apart, so the engine must join
                    // the pieces.
                    const qsizetype half = answer->size() / 2;
                    [[maybe_unused]] ssize_t w = ::write(master, answer->constData(), half);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    w = ::write(master, answer->constData() + half, answer->size() - half);
                }
            }
        }
    });

    UnpausedClock clock;
    TMBusScanDecode::Services services;
    services.makeTransport = [] { return std::make_unique<UdpTransport>(); };
    services.clock = &clock;
    services.stepPause = std::chrono::milliseconds(1);
    TMBusScanDecode engine(services);
    engine.Event_Run.SetEvent();
    QObject::connect(&engine, &TMBusScanDecode::slaveRead, &engine,
                     [this](std::shared_ptr<const TSlave_MBus> s) { slaves.push_back(s); });
    QObject::connect(&engine, &TMBusScanDecode::scanEnded, &engine, [this](int) { ended = true; });
    TWiredScanSettings settings = settingsFor(TScanType::saSecondaryAddress);
    settings.Select_Hardware = TSelectHard::shSerial;
    settings.IP_COM = device;
    settings.Baudrate = 38400;
    QString reason;
    const bool started = engine.Start_Scan(settings, &reason);
    EXPECT_TRUE(started) << reason.toStdString();
    // ends is taken before the thread is stopped and joined. The ASSERT comes only afterwards,
    // because an early return would destroy a joinable std::thread, which calls std::terminate.
    const bool ends = started && pumpUntil([&] { return ended; });
    done = true;
    meters.join();
    ::close(master);
    ASSERT_TRUE(ends);
    EXPECT_EQ(engine.result(), 1);
    // The meters are read in the order of their first digit.
    ASSERT_EQ(slaves.size(), 10u);
    for (int first = 0; first < 10; ++first)
        EXPECT_EQ(slaves[static_cast<size_t>(first)]->Secondary_Addresss,
                  QString::number(first) + QStringLiteral("1234567"));
}

// Anything on the network can send to the scan's port: an answer for address 4 from a
// second sender on the loopback is counted and ignored, and no meter appears at 4.
TEST_F(ScanEngine, OnlyTheGatewaysAddressIsHeard)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) { line.meters = {{1, "00000001", 1}}; });
    const LineMeter impostor{4, QStringLiteral("00000004"), 1};
    // The second sender answers a REQ_UD2 to address 4 with either FCB, using a frame of a meter
    // at address 4.
    gateway.answerFromAnotherAddress([&](const QByteArray& request) -> std::optional<QByteArray> {
        if (request != Build_REQ_UD2(4, 0) && request != Build_REQ_UD2(4, 1))
            return std::nullopt;
        return FakeGatewayLine::frameOf(impostor, 4, 0);
    });
    auto engine = makeEngine(gateway);
    ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress)));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(engine->result(), 1);
    ASSERT_EQ(slaves.size(), 1u);
    EXPECT_EQ(slaves[0]->Primary_Addresss, 1);
    EXPECT_GE(engine->foreignDatagrams(), 1);
}

TEST_F(ScanEngine, AnOversizedAnswerIsDroppedAndCountsAsMissing)
{
    FakeUdpGateway gateway;
    // The first datagram the engine sends is answered with kAnswerCapacity + 1 bytes. The link
    // drops that answer, so the scan ends with result 2.
    gateway.answerNextWith(QByteArray(kAnswerCapacity + 1, '\n'));
    auto engine = makeEngine(gateway);
    ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress)));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(engine->result(), 2);
    EXPECT_EQ(engine->droppedAnswers(), 1);
}

// A receiver connected directly runs on the engine's thread; what it throws must leave the
// engine able to run the next scan.
TEST_F(ScanEngine, AThrowingDirectReceiverOfTheEndLeavesTheEngineRunning)
{
    FakeUdpGateway gateway;
    auto engine = makeEngine(gateway);
    std::atomic<int> ends{0};
    // A direct connection runs the lambda on the engine thread as scanEnded is emitted, and it
    // throws there.
    QObject::connect(
        engine.get(), &TMBusScanDecode::scanEnded, engine.get(),
        [&](int) {
            ++ends;
            throw std::runtime_error("receiver failed");
        },
        Qt::DirectConnection);
    for (int scan = 1; scan <= 2; ++scan) {
        // Each scan's first answer is replaced with "wrong", so each scan ends with result 2.
        gateway.answerNextWith(QByteArray("wrong"));
        ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress))) << scan;
        // Waits for inScan to clear as well, so the next Start_Scan is not refused.
        ASSERT_TRUE(pumpUntil([&] { return ends.load() == scan && !engine->inScan(); })) << scan;
        EXPECT_EQ(engine->result(), 2);
    }
}

// Scans add to the engine's list until it is emptied, and the report is written from it.
TEST_F(ScanEngine, ScansAddToTheListUntilItIsEmptied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeUdpGateway gateway([](FakeGatewayLine& line) { line.meters = {{0, "00000001", 1}}; });
    auto engine = makeEngine(gateway);
    TWiredScanSettings settings = settingsFor(TScanType::saSecondaryAddress);
    settings.SaveXMLFile = dir.filePath(QStringLiteral("scan.xml"));
    // Each call runs one scan and counts "<Node" in the written report, or returns -1 when the
    // report cannot be read.
    const auto nodesAfterScan = [&] {
        ended = false;
        EXPECT_TRUE(engine->Start_Scan(settings));
        EXPECT_TRUE(pumpUntil([&] { return ended; }));
        QFile file(settings.SaveXMLFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count("<Node") : -1;
    };
    EXPECT_EQ(nodesAfterScan(), 1);
    EXPECT_EQ(nodesAfterScan(), 2);
    // After the list is emptied, the report holds only the next scan's meter.
    engine->emptySlaveList();
    EXPECT_EQ(nodesAfterScan(), 1);
}

TEST_F(ScanEngine, StopAfterTheFirstMeterEndsWithTheNotice)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) { line.meters = {{0, "00000001", 1}}; });
    auto engine = makeEngine(gateway);
    ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saPrimaryAddress)));
    ASSERT_TRUE(pumpUntil([&] { return !slaves.empty(); }));
    engine->Stop_Scan();
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(progress.back(), (Progress{3, 0, 0, 1}));
    EXPECT_NE(std::find(progress.begin(), progress.end(), Progress{2, 0, 1, 1}), progress.end());
    // Few progress records show the scan stopped early.
    EXPECT_LT(progress.size(), 10u);
}

TEST_F(ScanEngine, DestroyedDuringAScanItStillClosesTheGateway)
{
    FakeUdpGateway gateway([](FakeGatewayLine& line) {
        line.meters = {{0, "12345670", 1}, {0, "12345671", 1}};
    });
    {
        auto engine = makeEngine(gateway);
        ASSERT_TRUE(engine->Start_Scan(settingsFor(TScanType::saSecondaryAddress)));
        // Four datagrams show the scan under way before the engine is destroyed.
        ASSERT_TRUE(pumpUntil([&] { return gateway.received().size() >= 4; }));
        // No window pumps events from here on: the engine closes on its own.
    }
    const auto sent = gateway.received();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), QByteArray(gateway::kDisableAnalyzerMode));
}

TEST_F(ScanEngine, WirelessScanReceivesLoadsAKeyAndCloses)
{
    using zfw::test::FakeRadioGateway;
    // A radio gateway responder in place of the line model.
    FakeUdpGateway gateway(std::make_unique<FakeRadioGateway>(TRadioModule::rmTelit));
    auto engine = makeEngine(gateway);
    const AesKey key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Without a running scan, a key is refused.
    EXPECT_FALSE(engine->Insert_Wireless_Key(0, key)) << "no scan runs";

    ASSERT_TRUE(startWireless(*engine, gateway));
    // The module's answer must have left before a telegram is passed, as a real module's does.
    ASSERT_TRUE(
        pumpUntil([&] { return gateway.receivedCount("ATO\r") == 1 && gateway.allAnswered(); }));

    MBusAes aes;
    const QByteArray secret = zfw::test::encryptedRadioTelegram(0x12345678, TRadioModule::rmTelit,
                                                                key, 0x42, 999, aes);
    // The telegram is encrypted with key, so the meter is first heard as Cripted.
    ASSERT_TRUE(gateway.push(secret));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0].first, 0);
    EXPECT_TRUE(heard[0].second->Cripted);

    // The request is answered by the engine thread while the window's thread waits.
    EXPECT_FALSE(engine->Insert_Wireless_Key(1, key));
    // The accepted key makes the engine reconfigure the module, as the second "ATO\r" and one
    // "ATS460=5\r" show. The same telegram is then decrypted.
    ASSERT_TRUE(engine->Insert_Wireless_Key(0, key));
    ASSERT_TRUE(pumpUntil([&] { return gateway.receivedCount("ATO\r") == 2; }));
    EXPECT_EQ(gateway.receivedCount("ATS460=5\r"), 1);

    ASSERT_TRUE(gateway.push(secret));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    EXPECT_FALSE(heard[1].second->Cripted);
    EXPECT_FALSE(offThread);

    engine->Stop_Scan();
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(engine->result(), 1);
    EXPECT_EQ(gateway.received().back(), QByteArray(gateway::kDisableConfigurationMode));
    // Once the scan has ended, keys are refused again.
    EXPECT_FALSE(engine->Insert_Wireless_Key(0, key));
}

// Parked while receiving, the engine still hears meters and takes a key and a stop, but
// sends nothing until the gate is set again.
TEST_F(ScanEngine, AParkedWirelessScanHearsMetersAndWaitsWithItsSteps)
{
    using zfw::test::FakeRadioGateway;
    FakeUdpGateway gateway(std::make_unique<FakeRadioGateway>(TRadioModule::rmTelit));
    auto engine = makeEngine(gateway);
    ASSERT_TRUE(startWireless(*engine, gateway));
    ASSERT_TRUE(
        pumpUntil([&] { return gateway.receivedCount("ATO\r") == 1 && gateway.allAnswered(); }));

    // A first meter heard shows the scan receiving; only then is it parked.
    ASSERT_TRUE(gateway.push(zfw::test::radioTelegram(0x11111111u, TRadioModule::rmTelit)));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    // Reset only after a meter is heard, so the scan is parked while receiving.
    engine->Event_Run.ResetEvent();
    const size_t sentBefore = gateway.received().size();
    ASSERT_TRUE(gateway.push(zfw::test::radioTelegram(0x22222222u, TRadioModule::rmTelit)));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    // Index 1 is the second meter, heard while parked.
    EXPECT_TRUE(engine->Insert_Wireless_Key(1, AesKey{}));
    engine->Stop_Scan();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // In 200 ms nothing was sent, despite the key and the stop.
    EXPECT_EQ(gateway.received().size(), sentBefore);
    EXPECT_TRUE(engine->inScan());

    // Setting the gate lets the waiting steps run: the scan ends and leaves configuration mode.
    engine->Event_Run.SetEvent();
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(engine->result(), 1);
    EXPECT_EQ(gateway.received().back(), QByteArray(gateway::kDisableConfigurationMode));
}

TEST_F(ScanEngine, DestroyedWhileReceivingItStillLeavesConfigurationMode)
{
    using zfw::test::FakeRadioGateway;
    FakeUdpGateway gateway(std::make_unique<FakeRadioGateway>(TRadioModule::rmRadioCrafts));
    {
        auto engine = makeEngine(gateway);
        ASSERT_TRUE(startWireless(*engine, gateway));
        ASSERT_TRUE(pumpUntil([&] {
            const auto all = gateway.received();
            // Destroys the engine once the last datagram the gateway received is "X".
            return !all.empty() && all.back() == "X";
        }));
    }
    const auto sent = gateway.received();
    EXPECT_EQ(sent.back(), QByteArray(gateway::kDisableConfigurationMode));
}

TEST_F(ScanEngine, WirelessScanRefusesTheSerialVariantAndPortZero)
{
    FakeUdpGateway gateway;
    auto engine = makeEngine(gateway);
    TWirelessScanSettings settings;
    settings.IP_COM = QStringLiteral("127.0.0.1");
    QString reason;
    // With Port left unset, the start is refused with a reason.
    EXPECT_FALSE(engine->Start_Scan_Wireless(settings, &reason));
    EXPECT_FALSE(reason.isEmpty());
    settings.Port = gateway.port();
    settings.Select_Hardware = TSelectHard::shSerial;
    reason.clear();
    // The serial variant is refused as well, and no scan runs.
    EXPECT_FALSE(engine->Start_Scan_Wireless(settings, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(engine->inScan());
}

}  // namespace
