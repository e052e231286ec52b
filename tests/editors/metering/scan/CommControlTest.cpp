/*
 * Checks the serial-port settings layer without any device. It covers the default TCommProperties
 * and how UpdateDataControlBlock combines them with the flag word last read from a port into a
 * TDcb. It covers how TCommPropertyStore refuses, stores or applies changes depending on whether
 * the port is open. It covers how event sets map to device bits and how HandleCommEvent dispatches
 * one mask to TCommHandlers. It also checks the TEvent, TSimpleEvent and TCriticalSection
 * primitives, including their pollable handle and cross-thread release.
 */
#include "editors/metering/scan/CommControl.h"
#include "editors/metering/scan/CommObjs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace zfw;

namespace {

TEST(CommProperties, DefaultsAndTheBlockTheyGive)
{
    const TCommProperties p;
    EXPECT_EQ(p.DeviceName, QStringLiteral("Com2"));
    EXPECT_EQ(p.ReadTimeout, 1000);
    EXPECT_EQ(p.WriteTimeout, 1000);
    EXPECT_EQ(p.ReadBufSize, 4096);
    EXPECT_EQ(p.WriteBufSize, 2048);
    EXPECT_EQ(p.MonitorEvents, kAllCommEvents);
    // 17 and 19 are the usual XON and XOFF control codes, and the block's XoffChar below carries
    // the 19 on.
    EXPECT_EQ(p.EventChars, (TCommEventChars{17, 19, 0, 0, 0}));

    TDcb read;
    read.Flags = 0x4001;  // a flag the default flow control keeps
    const TDcb block = UpdateDataControlBlock(read, p);
    // With the default flow control and no options, only option bits are cleared; 0x4000 is none
    // of them, so 0x4001 passes through unchanged.
    EXPECT_EQ(block.BaudRate, 9600u);
    EXPECT_EQ(block.ByteSize, 8);
    EXPECT_EQ(block.Parity, 0);
    EXPECT_EQ(block.StopBits, 0);
    EXPECT_EQ(block.XonLim, 1024);
    EXPECT_EQ(block.XoffLim, 1024);
    EXPECT_EQ(block.Flags, 0x4001u);
    EXPECT_EQ(block.chars.XoffChar, 19);
}

TEST(CommProperties, EveryRateAndTheOddSizes)
{
    // The list follows the TBaudrate enumerators in declaration order, so index i cast to
    // TBaudrate must give rates[i]; a new enumerator shifts every later expectation.
    const std::vector<std::uint32_t> rates = {110,    300,    600,    1200,    2400,   4800,
                                              9600,   14400,  19200,  38400,   56000,  57600,
                                              115200, 128000, 256000, 1500000, 3000000};
    for (size_t i = 0; i < rates.size(); ++i)
        EXPECT_EQ(baudRateValue(static_cast<TBaudrate>(i)), rates[i]);
    TCommProperties p;
    p.Databits = TDatabits::da4;
    p.Parity = TParity::paSpace;
    p.Stopbits = TStopbits::sb15;
    p.ReadBufSize = 4099;  // the limits round toward zero
    const TDcb block = UpdateDataControlBlock({}, p);
    // The odd sizes map straight through: da4 gives 4, paSpace gives 4 and sb15 gives StopBits 1,
    // while 4099 still yields XonLim 1024, the value 4096 gave.
    EXPECT_EQ(block.ByteSize, 4);
    EXPECT_EQ(block.Parity, 4);
    EXPECT_EQ(block.StopBits, 1);
    EXPECT_EQ(block.XonLim, 1024);
}

struct FlowCase {
    const char* name;
    TFlowControl flow;
    TCommOptions options;
    std::uint32_t before;
    std::uint32_t after;
};

class CommFlagWord : public ::testing::TestWithParam<FlowCase> {};

TEST_P(CommFlagWord, FollowsFlowControlAndOptions)
{
    TCommProperties p;
    p.FlowControl = GetParam().flow;
    p.Options = GetParam().options;
    TDcb read;
    read.Flags = GetParam().before;
    EXPECT_EQ(UpdateDataControlBlock(read, p).Flags, GetParam().after);
}

// The low five bits, one per option listed in EachEventTypeAndOptionHasItsOwnBit; their device
// bits plus the binary bit 0x0001 add up to 0x0CC3, the expected result of OptionsSetTheirBits.
const TCommOptions kAllOptions = 0x1F;

// fcNone turns 0xFFFF into 0x0001, so the binary bit is forced on whatever was read; the other
// flow controls start from 0x0001 and may only add their own bits.
INSTANTIATE_TEST_SUITE_P(
    Comm, CommFlagWord,
    ::testing::ValuesIn(std::vector<FlowCase>{
        {"NoneClearsEverythingButBinary", TFlowControl::fcNone, 0, 0xFFFF, 0x0001},
        {"CtsAddsOnly", TFlowControl::fcCTS, 0, 0x0001, 0x2005},
        {"DtrAddsOnly", TFlowControl::fcDTR, 0, 0x0001, 0x0029},
        {"SoftwareAddsOnly", TFlowControl::fcSoftware, 0, 0x0001, 0x0301},
        {"DefaultKeepsWhatWasRead", TFlowControl::fcDefault, 0, 0x1031, 0x1031},
        {"OptionsSetTheirBits", TFlowControl::fcNone, kAllOptions, 0, 0x0CC3},
        {"AbsentOptionsClearTheirBits", TFlowControl::fcDefault, 0, 0x0CC3, 0x0001},
        {"OneOption", TFlowControl::fcDefault, commOption(TCommOption::coIgnoreXOff), 0, 0x0080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommProperties, WritesWhileOpen)
{
    int applies = 0;
    // The callback stands for pushing settings to an open port; counting its calls shows which
    // setters apply at once and which only store.
    TCommPropertyStore store([&](const TCommProperties&) -> std::optional<CommError> {
        ++applies;
        return std::nullopt;
    });
    // Closed: everything is stored, nothing applied.
    EXPECT_FALSE(store.setDeviceName(QStringLiteral("ttyUSB0")));
    EXPECT_FALSE(store.setBaudRate(TBaudrate::br2400));
    EXPECT_EQ(applies, 0);

    // From here, buffer sizes, device name and monitored events are refused with code -1 when they
    // change, and the stored value stays as it was.
    store.setOpen(true);
    const auto refused = store.setReadBufSize(100);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, -1);
    EXPECT_EQ(refused->message, QStringLiteral("Port already assigned (open) (Error: -1) "));
    EXPECT_EQ(store.properties().ReadBufSize, 4096);
    EXPECT_TRUE(store.setDeviceName(QStringLiteral("ttyS0")));
    EXPECT_TRUE(store.setWriteBufSize(1));
    EXPECT_TRUE(store.setMonitorEvents(0));
    // An equal value is no change, so no refusal.
    EXPECT_FALSE(store.setDeviceName(QStringLiteral("ttyUSB0")));
    // Time-outs are stored for the next transfer.
    store.setReadTimeout(5);
    EXPECT_EQ(store.properties().ReadTimeout, 5);
    // Line settings are applied at once, only when they change.
    EXPECT_FALSE(store.setBaudRate(TBaudrate::br2400));
    EXPECT_FALSE(store.setParity(TParity::paEven));
    EXPECT_FALSE(store.setEventChars({17, 19, 0, 0, 7}));
    // Worked count: br2400 was already stored while closed, so it is no change and applies
    // nothing; paEven and the event characters ending in 7 differ from the defaults, giving two
    // applies.
    EXPECT_EQ(applies, 2);
}

// One set member alone gives exactly its own device bit, so two members that trade bits
// show up (a sum over all members does not).
TEST(CommEvents, EachEventTypeAndOptionHasItsOwnBit)
{
    const std::vector<std::pair<TCommEventType, std::uint32_t>> events = {
        {TCommEventType::evBreak, 0x40},  {TCommEventType::evCts, 0x08},
        {TCommEventType::evDsr, 0x10},    {TCommEventType::evError, 0x80},
        {TCommEventType::evRing, 0x100},  {TCommEventType::evRlsd, 0x20},
        {TCommEventType::evRxChar, 0x01}, {TCommEventType::evRxFlag, 0x02},
        {TCommEventType::evTxEmpty, 0x04}};
    for (const auto& [type, bit] : events)
        EXPECT_EQ(eventMask(commEvent(type)), bit) << int(type);

    const std::vector<std::pair<TCommOption, std::uint32_t>> options = {
        {TCommOption::coParityCheck, 0x0002},
        {TCommOption::coDsrSensitivity, 0x0040},
        {TCommOption::coIgnoreXOff, 0x0080},
        {TCommOption::coErrorChar, 0x0400},
        {TCommOption::coNullStrip, 0x0800}};
    for (const auto& [option, bit] : options) {
        TCommProperties p;
        p.FlowControl = TFlowControl::fcNone;
        p.Options = commOption(option);
        EXPECT_EQ(UpdateDataControlBlock({}, p).Flags, dcb::kBinary | bit) << int(option);
    }
}

TEST(CommEvents, MaskAndDispatchOrder)
{
    // The nine event types fill bits 0x001 to 0x100, so the full set gives 0x1FF and a union gives
    // the union of its bits.
    EXPECT_EQ(eventMask(kAllCommEvents), 0x1FFu);
    EXPECT_EQ(eventMask(commEvent(TCommEventType::evBreak)), 0x40u);
    EXPECT_EQ(eventMask(commEvent(TCommEventType::evRxChar) | commEvent(TCommEventType::evRing)),
              0x101u);

    std::vector<std::string> order;
    TCommHandlers h;
    h.OnBreak = [&] { order.push_back("break"); };
    h.OnCts = [&] { order.push_back("cts"); };
    h.OnDsr = [&] { order.push_back("dsr"); };
    h.OnError = [&](int e) { order.push_back("error " + std::to_string(e)); };
    h.OnRing = [&] { order.push_back("ring"); };
    h.OnRlsd = [&] { order.push_back("rlsd"); };
    h.OnRxChar = [&](int n) { order.push_back("rx " + std::to_string(n)); };
    h.OnRxFlag = [&] { order.push_back("flag"); };
    h.OnTxEmpty = [&] { order.push_back("txempty"); };
    // The second argument reaches OnError and the third OnRxChar; the handler order is fixed and
    // is not bit order, since evRxChar has the lowest bit yet runs seventh.
    HandleCommEvent(0x1FF, 4, 3, h);
    EXPECT_EQ(order, (std::vector<std::string>{"break", "cts", "dsr", "error 4", "ring", "rlsd",
                                               "rx 3", "flag", "txempty"}));
    order.clear();
    HandleCommEvent(0x01 | 0x04, 0, 0, h);  // an empty queue calls no OnRxChar
    EXPECT_EQ(order, (std::vector<std::string>{"txempty"}));
    // Every handler is empty, so dispatch must skip unset handlers rather than call them.
    HandleCommEvent(0x1FF, 0, 1, TCommHandlers{});  // no handlers: nothing to call
}

TEST(CommObjs, EventsKeepOrDropTheirSignalByResetKind)
{
    TSimpleEvent simple;
    EXPECT_TRUE(simple.isManualReset());
    EXPECT_TRUE(simple.name().isEmpty());
    EXPECT_EQ(simple.WaitFor(0), TEventWaitResult::wrTimeout);
    simple.SetEvent();
    // A manual-reset event stays signalled for every wait until it is reset.
    EXPECT_EQ(simple.WaitFor(0), TEventWaitResult::wrSignaled);
    EXPECT_EQ(simple.WaitFor(0), TEventWaitResult::wrSignaled);
    simple.ResetEvent();
    EXPECT_EQ(simple.WaitFor(10), TEventWaitResult::wrTimeout);
    EXPECT_EQ(simple.Error(), 0);

    // An automatic-reset event that starts signalled lets exactly one wait through.
    TEvent automatic(false, true, QStringLiteral("EVENT_SCAN_DECODE_MBUS"));
    EXPECT_EQ(automatic.name(), QStringLiteral("EVENT_SCAN_DECODE_MBUS"));
    EXPECT_EQ(automatic.WaitFor(0), TEventWaitResult::wrSignaled);
    EXPECT_EQ(automatic.WaitFor(0), TEventWaitResult::wrTimeout);
}

// True only when a zero-timeout poll reports the handle ready for reading, so it never blocks.
bool pollsReadable(int handle)
{
    pollfd p{handle, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// The handle lets a caller wait for the event next to its sockets: readable exactly while
// the event is signalled, however often it was set, and gone with the event.
TEST(CommObjs, TheHandleIsReadableWhileSignalledAndClosesWithTheEvent)
{
    int handle = -1;
    {
        TEvent automatic(false, true);
        handle = automatic.Handle();
        ASSERT_GE(handle, 0) << automatic.Error();
        EXPECT_TRUE(pollsReadable(handle));
        EXPECT_EQ(automatic.WaitFor(0), TEventWaitResult::wrSignaled);
        EXPECT_FALSE(pollsReadable(handle)) << "the wait took the signal";
        automatic.SetEvent();
        automatic.SetEvent();
        EXPECT_TRUE(pollsReadable(handle));
        automatic.ResetEvent();
        EXPECT_FALSE(pollsReadable(handle)) << "one reset clears any number of sets";

        TSimpleEvent simple;
        EXPECT_FALSE(pollsReadable(simple.Handle()));
        simple.SetEvent();
        EXPECT_EQ(simple.WaitFor(0), TEventWaitResult::wrSignaled);
        EXPECT_TRUE(pollsReadable(simple.Handle())) << "a manual-reset event stays signalled";
        EXPECT_EQ(simple.Error(), 0);
    }
    // Both events are gone here; F_GETFD failing shows the automatic event's descriptor closed
    // with it.
    EXPECT_EQ(::fcntl(handle, F_GETFD), -1);
}

TEST(CommObjs, SetEventReleasesWaitersOfOtherThreads)
{
    // Manual reset, so one SetEvent releases both waiters; a thread that starts waiting after
    // SetEvent still passes because the signal is kept.
    TSimpleEvent event;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            if (event.WaitFor(TEvent::kInfinite) == TEventWaitResult::wrSignaled)
                ++released;
        });
    event.SetEvent();
    for (std::thread& t : waiters)
        t.join();
    EXPECT_EQ(released.load(), 2);

    // Two threads each add 10000 inside the section; any lost update from overlapping increments
    // would leave the total below 20000.
    TCriticalSection section;
    int shared = 0;
    const auto add = [&] {
        for (int i = 0; i < 10000; ++i) {
            section.Enter();
            ++shared;
            section.Leave();
        }
    };
    std::thread other(add);
    add();
    other.join();
    EXPECT_EQ(shared, 20000);
}

}  // namespace
