/*
 * Drives TComm first against a FakeSerialDevice whose shared State holds queued input, modem lines
 * and line errors, records every device call, and can be told to fail. It then drives TComm
 * against real pseudo-terminals joined by socat. Events posted to the fake are taken by the port's
 * own event thread. They reach TCommHandlers only when the owning thread runs its Qt event loop,
 * which pumpUntil does in every wait. The tests cover handler order and thread, event filtering,
 * dropping queued events on Close, escape functions and holds, and modem and queue queries. They
 * also cover the event thread's priority, applying the line on Open and on later changes, and real
 * transfers with time-outs.
 */
#include "editors/metering/scan/CommDevice.h"

#include "support/CaseName.h"
#include "support/FakeSerialDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawnp so socat inherits this process's environment.
extern char** environ;

using namespace zfw;
using zfw::test::FakeSerialDevice;

namespace {

// Runs the owning thread's event loop until done() holds, at most five seconds.
template <typename Done>
bool pumpUntil(Done done)
{
    // done() is checked once more after the loop, so a condition met right at the deadline still
    // counts; processEvents is what runs handler calls queued by the event thread.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class CommFake : public ::testing::Test {
protected:
    // Shared by test and fake: the test writes input, errors and modem lines into it and reads
    // back calls, applied lines and waiters.
    std::shared_ptr<FakeSerialDevice::State> device = std::make_shared<FakeSerialDevice::State>();
    // Declared after device because members initialise in declaration order, so device already
    // exists when the fake is built from it.
    TComm comm{std::make_unique<FakeSerialDevice>(device)};
    std::vector<std::string> seen;
    // Becomes true if any handler runs on a thread other than the application's.
    bool offThread = false;

    void SetUp() override
    {
        ASSERT_FALSE(comm.properties().setDeviceName(QStringLiteral("ttyUSB0")));
        auto note = [this](std::string what) {
            offThread |= QThread::currentThread() != qApp->thread();
            seen.push_back(std::move(what));
        };
        // Each handler appends a fixed text, with error bits or character count attached, so seen
        // records both which handlers ran and their order.
        TCommHandlers& h = comm.handlers();
        h.OnBreak = [=] { note("break"); };
        h.OnCts = [=] { note("cts"); };
        h.OnDsr = [=] { note("dsr"); };
        h.OnError = [=](int errors) { note("error " + std::to_string(errors)); };
        h.OnRing = [=] { note("ring"); };
        h.OnRlsd = [=] { note("rlsd"); };
        h.OnRxChar = [=](int count) { note("rx " + std::to_string(count)); };
        h.OnRxFlag = [=] { note("rxflag"); };
        h.OnTxEmpty = [=] { note("txempty"); };
    }
    void TearDown() override
    {
        comm.Close();
        EXPECT_EQ(device->misuse, 0);
    }
    bool eventThreadWaits()
    {
        // True once exactly one call waits in the fake and no posted events remain, meaning the
        // event thread is parked in its wait.
        return pumpUntil([&] {
            std::lock_guard lock(device->mutex);
            return device->waiting == 1 && device->events.empty();
        });
    }
};

TEST_F(CommFake, EventsReachTheHandlersOnTheOwningThreadInTheirOrder)
{
    ASSERT_FALSE(comm.Open());
    // A bare device name is opened under /dev.
    EXPECT_EQ(device->path, QStringLiteral("/dev/ttyUSB0"));
    device->input = "abc";
    device->errors = 0x08;
    // The bits are posted in a jumbled order, yet the handlers must run in the fixed order below;
    // the three queued bytes and errors 0x08 give rx 3 and error 8.
    FakeSerialDevice::post(*device, serial::kTxEmpty | serial::kRxChar | serial::kRing
                                        | serial::kError | serial::kCts | serial::kBreak
                                        | serial::kRlsd | serial::kDsr | serial::kRxFlag);
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 9; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"break", "cts", "dsr", "error 8", "ring", "rlsd",
                                              "rx 3", "rxflag", "txempty"}));
    EXPECT_FALSE(offThread);

    // A character event with an empty queue reaches no OnRxChar; the events come one by one.
    seen.clear();
    device->input.clear();
    FakeSerialDevice::post(*device, serial::kRxChar);
    // Two separate posts; the first finds the input queue empty and so calls no OnRxChar, leaving
    // only txempty.
    FakeSerialDevice::post(*device, serial::kTxEmpty);
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"txempty"});
}

TEST_F(CommFake, OnlyMonitoredEventsAreWaitedFor)
{
    // Only CTS is monitored, so the break bit of the posted pair is never waited for.
    ASSERT_FALSE(comm.properties().setMonitorEvents(commEvent(TCommEventType::evCts)));
    ASSERT_FALSE(comm.Open());
    FakeSerialDevice::post(*device, serial::kBreak | serial::kCts);
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"cts"});
}

TEST_F(CommFake, AnEventFoundBeforeCloseIsDropped)
{
    ASSERT_FALSE(comm.Open());
    ASSERT_TRUE(eventThreadWaits());
    device->input = "x";
    FakeSerialDevice::post(*device, serial::kRxChar | serial::kError);
    // The event thread takes the event and queues it; nobody runs the loop before Close.
    for (int i = 0; i < 5000; ++i) {
        {
            // The event has been taken once no posted events remain and nobody waits in the fake;
            // the extra 20 ms lets the thread queue its handler calls before Close.
            std::lock_guard lock(device->mutex);
            if (device->events.empty() && device->waiting == 0)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    comm.Close();
    EXPECT_FALSE(comm.Enabled());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Handler calls queued before Close are discarded, so running the loop afterwards calls
    // nothing.
    EXPECT_TRUE(seen.empty());
    // The event thread ended, after purging, before the device was closed.
    const auto& calls = device->calls;
    // A missing call yields end; the purge of both queues must come before the close, and the
    // close must exist.
    const auto purge = std::find(calls.begin(), calls.end(), "purge in out");
    const auto close = std::find(calls.begin(), calls.end(), "close");
    EXPECT_LT(purge, close);
    EXPECT_NE(close, calls.end());

    // Opened again, events flow as before.
    ASSERT_FALSE(comm.Open());
    device->input = "yz";
    // After a new Open, the new event thread delivers rx 2 for the two queued bytes.
    FakeSerialDevice::post(*device, serial::kRxChar);
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"rx 2"});
}

struct EscapeCase {
    std::string name;
    std::optional<CommError> (TComm::*call)(bool);
    bool state;
    std::vector<std::string> calls;  // what the device is asked, in order
};

const EscapeCase kEscapes[] = {
    {"DtrOn", &TComm::SetDTRState, true, {"dtr 1"}},
    {"DtrOff", &TComm::SetDTRState, false, {"dtr 0"}},
    {"RtsOn", &TComm::SetRTSState, true, {"rts 1"}},
    {"RtsOff", &TComm::SetRTSState, false, {"rts 0"}},
    {"BreakOnPurgesBothQueues", &TComm::SetBREAKState, true, {"break 1", "purge in out"}},
    {"BreakOffPurgesBothQueues", &TComm::SetBREAKState, false, {"break 0", "purge in out"}},
    {"XonResumesOutput", &TComm::SetXONState, true, {"xon 1"}},
    {"XoffHoldsOutput", &TComm::SetXONState, false, {"xon 0"}},
};

class CommEscapes : public CommFake, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(CommEscapes, ReachTheDeviceOnlyWhileOpen)
{
    const EscapeCase& c = GetParam();
    // Before Open every setter fails with code -1 and touches no device.
    auto error = (comm.*c.call)(c.state);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message,
              QStringLiteral("Port not open, unable to complete operation (Error: -1) "));
    EXPECT_EQ(error->code, -1);

    ASSERT_FALSE(comm.Open());
    device->calls.clear();
    EXPECT_FALSE((comm.*c.call)(c.state));
    EXPECT_EQ(device->calls, c.calls);

    device->calls.clear();
    // With the escape failing with 5, only the escape itself is recorded: the break rows skip
    // their purge when the escape fails.
    device->escapeError = 5;
    error = (comm.*c.call)(c.state);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("EscapeCommFunction failure (Error: 5) "));
    EXPECT_EQ(device->calls, std::vector<std::string>{c.calls.front()});  // no purge
}

INSTANTIATE_TEST_SUITE_P(Comm, CommEscapes, ::testing::ValuesIn(kEscapes), zfw::test::CaseName());

TEST_F(CommFake, ModemLinesQueuesAndPurgesWhileOpenOnly)
{
    // The four flags read as CTS, DSR, RING and RLSD, as the checks after Open show; while closed,
    // queries report false or -1 and purges reach no device.
    device->modem = {true, false, true, false};
    EXPECT_FALSE(comm.CTS());
    EXPECT_EQ(comm.InQueCount(), -1);
    EXPECT_EQ(comm.OutQueCount(), -1);
    comm.PurgeIn();
    comm.PurgeOut();
    EXPECT_TRUE(device->calls.empty());

    ASSERT_FALSE(comm.Open());
    EXPECT_TRUE(comm.CTS());
    EXPECT_FALSE(comm.DSR());
    EXPECT_TRUE(comm.RING());
    EXPECT_FALSE(comm.RLSD());
    EXPECT_FALSE(comm.GetModemState(0));
    EXPECT_FALSE(comm.GetModemState(5));
    // New modem values show at once, so each query reads the lines afresh instead of a copy taken
    // at Open.
    device->modem = {false, true, false, true};
    EXPECT_FALSE(comm.CTS());
    EXPECT_TRUE(comm.DSR());
    EXPECT_TRUE(comm.RLSD());
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(comm.GetComState(i)) << i;

    device->input = "1234";
    EXPECT_EQ(comm.InQueCount(), 4);
    device->calls.clear();
    comm.PurgeIn();
    comm.PurgeOut();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"purge in", "purge out"}));
    EXPECT_EQ(comm.InQueCount(), 0);
}

TEST_F(CommFake, HandleAndXoffHoldFollowThePort)
{
    EXPECT_EQ(comm.Handle(), -1);
    ASSERT_FALSE(comm.Open());
    EXPECT_EQ(comm.Handle(), device->handle);
    EXPECT_FALSE(comm.XoffHold());

    // XOFF sets the hold that both XoffHold and GetComState(4) report.
    ASSERT_FALSE(comm.SetXONState(false));
    EXPECT_TRUE(comm.XoffHold());
    EXPECT_TRUE(comm.GetComState(4));
    // The other holds and indexes out of range stay clear.
    for (int i : {0, 1, 2, 3, 5, 6})
        EXPECT_FALSE(comm.GetComState(i)) << i;
    // A failed escape leaves the hold as it was.
    device->escapeError = 5;
    // A failed escape returns an error, true here, and the hold stays set.
    EXPECT_TRUE(comm.SetXONState(true));
    EXPECT_TRUE(comm.XoffHold());
    device->escapeError = 0;
    ASSERT_FALSE(comm.SetXONState(true));
    EXPECT_FALSE(comm.XoffHold());

    // The hold is left set before Close, yet must be clear after Close and after the next Open.
    ASSERT_FALSE(comm.SetXONState(false));
    comm.Close();
    EXPECT_FALSE(comm.XoffHold());
    EXPECT_EQ(comm.Handle(), -1);
    ASSERT_FALSE(comm.Open());
    EXPECT_FALSE(comm.XoffHold()) << "a new opening starts with output running";
}

// The nice values of this process's threads, from /proc.
std::vector<int> threadNiceValues()
{
    std::vector<int> values;
    for (const QFileInfo& task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(task.filePath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The name in parentheses may hold blanks; the fields after it are plain.
        const QByteArray line = stat.readAll();
        // The text after the last ')' and its blank starts at the state field, so the indexes
        // count from field 3.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            values.push_back(fields[16].toInt());  // field 19 of the whole line
    }
    return values;
}

TEST_F(CommFake, TheEventThreadRunsOneStepAboveTheProcess)
{
    // The event thread is expected at a nice value one below the process's; a helper thread first
    // tries that value on itself, and the test is skipped if the system refuses.
    const int own = ::getpriority(PRIO_PROCESS, 0);
    bool permitted = false;
    std::thread([&] { permitted = ::setpriority(PRIO_PROCESS, ::gettid(), own - 1) == 0; }).join();
    if (!permitted)
        GTEST_SKIP() << "this process may not raise a thread's priority";
    const std::vector<int> closed = threadNiceValues();
    // No thread at that value before Open and exactly one once the event thread waits, so the
    // raised thread is the port's.
    EXPECT_EQ(std::count(closed.begin(), closed.end(), own - 1), 0);
    ASSERT_FALSE(comm.Open());
    ASSERT_TRUE(eventThreadWaits());
    const std::vector<int> open = threadNiceValues();
    EXPECT_EQ(std::count(open.begin(), open.end(), own - 1), 1);
}

TEST_F(CommFake, OpenAppliesTheLineAndAFailedOneLeavesNothingRunning)
{
    ASSERT_FALSE(comm.properties().setBaudRate(TBaudrate::br115200));
    EXPECT_TRUE(device->lines.empty()) << "closed: no device is touched";
    ASSERT_FALSE(comm.Open());
    ASSERT_EQ(device->lines.size(), 1u);
    EXPECT_EQ(device->lines.back().baudRate, 115200u);
    EXPECT_EQ(comm.block().BaudRate, 115200u);
    ASSERT_FALSE(comm.properties().setParity(TParity::paOdd));
    // A change while open applies the line again at once, here parity 1 for paOdd.
    ASSERT_EQ(device->lines.size(), 2u);
    EXPECT_EQ(device->lines.back().parity, 1);
    comm.Close();

    // A failing line set-up makes Open fail after the device opened; the port must be closed again
    // and no event thread left waiting.
    device->lineError = 22;
    auto error = comm.Open();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("Error updating DataControlBlock (Error: 22) "));
    EXPECT_FALSE(comm.Enabled());
    EXPECT_FALSE(device->open);
    EXPECT_EQ(device->waiting, 0);

    // lineError stays 22, but the open itself now fails first, so its code 13 is reported.
    device->openError = 13;
    error = comm.Open();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("Error accessing specified device (Error: 13) "));
    EXPECT_EQ(error->code, 13);
    EXPECT_FALSE(comm.Enabled());
}

TEST_F(CommFake, AskingForQueuesOrHoldsClearsTheLineErrors)
{
    ASSERT_FALSE(comm.Open());
    const std::vector<std::pair<std::string, std::function<void()>>> queries = {
        {"InQueCount", [&] { comm.InQueCount(); }},
        {"OutQueCount", [&] { comm.OutQueCount(); }},
        {"XoffHold", [&] { comm.XoffHold(); }},
    };
    for (const auto& [name, query] : queries) {
        seen.clear();
        // Each query reads and clears the line errors, so the error event posted afterwards
        // reports 0 instead of the frame error.
        device->errors = serial::kFrameError;
        query();
        FakeSerialDevice::post(*device, serial::kError);
        ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); })) << name;
        EXPECT_EQ(seen, std::vector<std::string>{"error 0"}) << name;
    }
}

TEST_F(CommFake, TheDefaultFlowControlKeepsWhatTheDeviceIsSetTo)
{
    const auto flags = [](const SerialLine& l) {
        return std::vector<bool>{l.ctsFlow, l.xonOutput, l.xonInput, l.parityCheck};
    };
    SerialLine before;
    before.ctsFlow = before.xonOutput = before.xonInput = before.parityCheck = true;
    // current stands for how the device is set before Open; fcDefault keeps its flow flags.
    device->current = before;
    ASSERT_FALSE(comm.Open());
    // Parity checking is an option, absent here, so it is cleared.
    EXPECT_EQ(flags(device->lines.back()), (std::vector<bool>{true, true, true, false}));
    ASSERT_FALSE(comm.properties().setFlowControl(TFlowControl::fcNone));
    EXPECT_EQ(flags(device->lines.back()), (std::vector<bool>{false, false, false, false}));
    ASSERT_FALSE(comm.properties().setFlowControl(TFlowControl::fcSoftware));
    comm.Close();

    // Set up elsewhere meanwhile: the earlier opening's XON/XOFF is no longer on the device.
    device->current = SerialLine{};
    ASSERT_FALSE(comm.properties().setFlowControl(TFlowControl::fcDefault));
    ASSERT_FALSE(comm.Open());
    // The block is rebuilt from what this opening reads, so the software flow set during the
    // earlier opening does not return.
    EXPECT_EQ(flags(device->lines.back()), (std::vector<bool>{false, false, false, false}));
}

// Real input and output over a pseudo-terminal pair

// Two pseudo-terminals joined by socat: what one end writes, the other reads. socat is
// started by the fixture and ended by its process id.
class CommSocat : public ::testing::Test {
protected:
    QTemporaryDir dir;
    pid_t socat = -1;
    QString a, b;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        a = dir.filePath(QStringLiteral("a"));
        b = dir.filePath(QStringLiteral("b"));
        const std::string first = "pty,raw,echo=0,link=" + a.toStdString();
        const std::string second = "pty,raw,echo=0,link=" + b.toStdString();
        std::vector<char*> argv = {const_cast<char*>("socat"), const_cast<char*>(first.c_str()),
                                   const_cast<char*>(second.c_str()), nullptr};
        // socat could not be spawned, so these tests are skipped rather than failed.
        if (posix_spawnp(&socat, "socat", nullptr, nullptr, argv.data(), environ) != 0) {
            socat = -1;
            GTEST_SKIP() << "socat is not installed (scripts/setup-deps.sh installs it)";
        }
        // socat creates the link files a and b once its terminals exist, and Open needs both.
        const bool ready = pumpUntil([&] { return QFileInfo::exists(a) && QFileInfo::exists(b); });
        ASSERT_TRUE(ready) << "socat made no terminals";
    }
    void TearDown() override
    {
        // socat runs until killed; waitpid reaps it so no child outlives the test.
        if (socat > 0) {
            ::kill(socat, SIGTERM);
            int status = 0;
            ::waitpid(socat, &status, 0);
        }
    }
    static void openAt(TComm& comm, const QString& path)
    {
        ASSERT_FALSE(comm.properties().setDeviceName(path));
        comm.properties().setWriteTimeout(100);
        const auto error = comm.Open();
        ASSERT_FALSE(error) << error->message.toStdString();
    }
    // Reads from comm until it holds count bytes, at most five seconds.
    static QByteArray readAll(TComm& comm, int count)
    {
        QByteArray all;
        pumpUntil([&] {
            QByteArray part;
            // Each round asks only for the bytes still missing, so the result stops at count.
            if (comm.Read(part, count - static_cast<int>(all.size())) > 0)
                all += part;
            return all.size() >= count;
        });
        return all;
    }
};

TEST_F(CommSocat, BytesWrittenAtOneEndArriveWithACharacterEvent)
{
    TComm sender;
    TComm receiver;
    int announced = 0;
    receiver.handlers().OnRxChar = [&](int count) { announced += count; };
    openAt(sender, a);
    openAt(receiver, b);

    const QByteArray frame = QByteArray::fromHex("6803036873FE50C116");
    EXPECT_EQ(sender.Write(frame), frame.size());
    // Waiting for the character event first checks delivery through the receiver's event thread,
    // not only the data.
    ASSERT_TRUE(pumpUntil([&] { return announced > 0; }));
    EXPECT_EQ(readAll(receiver, static_cast<int>(frame.size())), frame);

    // And back the other way, while the receiver's line runs at a rate without a code.
    EXPECT_FALSE(receiver.properties().setBaudRate(TBaudrate::br56000));
    EXPECT_EQ(receiver.Write("E5"), 2);
    EXPECT_EQ(readAll(sender, 2), QByteArray("E5"));
}

TEST_F(CommSocat, AWriteHeldByXoffTimesOutAndTheNextTransferIsRight)
{
    TComm sender;
    TComm receiver;
    openAt(sender, a);
    openAt(receiver, b);
    EXPECT_TRUE(::isatty(sender.Handle()));
    ASSERT_FALSE(sender.SetXONState(false));
    EXPECT_TRUE(sender.XoffHold());
    // Held by XOFF, the write cannot finish within the 100 ms write time-out and reports -1.
    EXPECT_EQ(sender.Write("held back"), -1);
    ASSERT_FALSE(sender.SetXONState(true));
    EXPECT_FALSE(sender.XoffHold());
    EXPECT_EQ(sender.Write("sent"), 4);
    EXPECT_EQ(readAll(receiver, 4), QByteArray("sent"));
    QByteArray rest;
    // After XON only the four bytes of sent may arrive; the held text must not turn up later.
    EXPECT_EQ(receiver.Read(rest, 64), 0) << rest.toStdString();
}

}  // namespace
