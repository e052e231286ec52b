/*
 * Tests drive TWiredScanMachine against a FakeGatewayLine and a FakeScanClock: each run calls
 * begin, then Scan_Decode once per 40 ms tick of fake time until inScan turns false. They then
 * check the progress callbacks, the frames the fake line recorded as sent, the meters filed in
 * slaves() and the result code. The WiredScan fixture records each progress callback as a Call and
 * each read meter in read. Tests set line.meters and the fake line's switches before running. In
 * the progress calls, kind 1 is the start notice, 2 is one address with its found flag and 3 is
 * the end notice; scanKind is 1 for primary and 2 for secondary.
 */
#include "editors/metering/scan/MBusWiredScan.h"

#include "FakeGatewayLine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zfw;
using zfw::test::FakeGatewayLine;
using zfw::test::FakeScanClock;
using zfw::test::LineMeter;

namespace {

// The four arguments of one progress callback; the defaulted == lets tests compare whole calls and
// search with std::find.
struct Call {
    int kind, address, found, scanKind;
    bool operator==(const Call&) const = default;
};

class WiredScan : public ::testing::Test {
protected:
    FakeGatewayLine line;
    FakeScanClock clock;
    std::vector<Call> calls;
    std::vector<std::shared_ptr<const TSlave_MBus>> read;
    // The progress callback appends to calls and the read callback to read; no report callback is
    // given here, so tests that need one build their own machine.
    TWiredScanMachine machine{line, clock,
                              [this](int k, int a, int f, int s) {
                                  calls.push_back({k, a, f, s});
                              },
                              [this](std::shared_ptr<const TSlave_MBus> s) { read.push_back(s); }};

    // Steps at the engine's pace (40 ms a step) until the scan ends; hook runs before each
    // step. Bounded: a scan that never ends fails the test.
    template <typename Hook>
    void run(const TWiredScanSettings& settings, Hook hook)
    {
        machine.begin(settings);
        // 200000 steps of 40 ms are 8000 s of fake time, so a scan that never ends stops the loop
        // and the assertion below names the state it hung in.
        for (int i = 0; i < 200000 && machine.inScan(); ++i) {
            // The hook runs before each step, so it sees what the previous step sent and can stop
            // or abort before the next one.
            hook();
            machine.Scan_Decode();
            // Only fake time advances, so time-outs pass without real waiting; the first test
            // checks that a whole primary scan takes under a second of real time.
            clock.sleep(40);
        }
        ASSERT_FALSE(machine.inScan()) << "stuck in state " << machine.step();
    }
    void run(const TWiredScanSettings& settings)
    {
        run(settings, [] {});
    }

    int notFoundCalls() const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const Call& c) {
            // An address reported with nothing found.
            return c.kind == 2 && c.found == 0;
        }));
    }
};

// Default settings give a primary scan at 2400 baud with parity 1, as the line command checked in
// the first test shows.
TWiredScanSettings primary() { return {}; }

TWiredScanSettings secondary()
{
    TWiredScanSettings s;
    s.ScanType = TScanType::saSecondaryAddress;
    return s;
}

TEST_F(WiredScan, EmptyPrimaryLineReportsEveryAddressInOrderThenTheEnd)
{
    const auto started = std::chrono::steady_clock::now();
    run(primary());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

    // 253 calls: one start notice, one per address 0 to 250, one end notice.
    ASSERT_EQ(calls.size(), 253u);
    EXPECT_EQ(calls.front(), (Call{1, 0, 0, 1}));
    for (int a = 0; a <= 250; ++a)
        EXPECT_EQ(calls[static_cast<size_t>(a + 1)], (Call{2, a, 0, 1}));
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 1}));
    EXPECT_EQ(machine.result(), 1);

    // Analyzer mode on, the line set, ..., analyzer mode off once, the listener released.
    ASSERT_GE(line.sent.size(), 3u);
    // The gateway is put in analyzer mode before the line speed is set, and analyzer mode is
    // switched off exactly once at the very end.
    EXPECT_EQ(line.sent[0], QByteArray(gateway::kEnableAnalyzerMode));
    EXPECT_EQ(line.sent[1], Build_Set_MBus_Line(2400, 1));
    EXPECT_EQ(line.sent.back(), QByteArray(gateway::kDisableAnalyzerMode));
    EXPECT_EQ(line.count(gateway::kDisableAnalyzerMode), 1);
    EXPECT_EQ(line.releases, 1);
}

TEST_F(WiredScan, AMeterIsReadAndFiledUnderItsAddress)
{
    // Meter fields: primary address, ident, number of frames it offers.
    line.meters = {{7, "12345678", 1}};
    run(primary());
    ASSERT_EQ(machine.slaves().size(), 1u);
    EXPECT_EQ(machine.slaves()[0]->Secondary_Addresss, QStringLiteral("12345678"));
    // calls[8] is address 7, since the start notice sits at index 0.
    EXPECT_EQ(calls[8], (Call{2, 7, 1, 1}));
    // Every other one of the 251 addresses comes out not found.
    EXPECT_EQ(notFoundCalls(), 250);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Secondary_Addresss, QStringLiteral("12345678"));
}

// On a silent line each wait ends by its own time-out: a short one after SND_NKE, a long one
// after REQ_UD2, both from the line speed, plus the remote-scan allowance. A REQ_UD2 waited
// for with the short time-out would lose every meter that answers late in its frame.
TEST_F(WiredScan, EachFrameWaitLastsItsTimeOut)
{
    struct Case {
        qint32 baudrate;
        bool remote;
        quint32 afterNke;  // the time-out; each send also follows a 500 ms pause
        quint32 afterRequest;
    };
    // At 2400 baud the waits are 587 ms after SND_NKE and 1802 ms after REQ_UD2; the remote
    // allowance adds 10000 ms to each.
    for (const Case& c : {Case{2400, false, 587, 1802}, Case{9600, false, 484, 788},
                          Case{2400, true, 10587, 11802}}) {
        // The bool adds 0 or 1, so the traces read 2400, 9600 and 2401.
        SCOPED_TRACE(c.baudrate + c.remote);
        // The fixture's line is shared by all cases, so earlier sends must not shift the indexes.
        line.sent.clear();
        TWiredScanSettings s = primary();
        s.Baudrate = c.baudrate;
        s.RemoteTimeout = c.remote;
        s.SND_NKE = true;
        std::vector<quint32> sentAt;
        bool aborted = false;
        run(s, [&] {
            // Each newly sent frame is stamped with the fake time at the start of the step that
            // follows it.
            while (sentAt.size() < line.sent.size())
                sentAt.push_back(clock.now);
            // Six sends are all the case needs, so the scan is aborted rather than run over every
            // address.
            if (sentAt.size() == 6 && !aborted) {
                machine.Abort_Scan();
                aborted = true;
            }
        });
        // Analyzer, line, broadcast SND_NKE, then SND_NKE and REQ_UD2 to address 0, SND_NKE
        // to address 1. A step lasts 40 ms; the next send comes at most three steps after
        // the wait has ended.
        ASSERT_GE(sentAt.size(), 6u);
        ASSERT_EQ(line.sent[4], Build_REQ_UD2(0, 0));
        for (const auto& [from, wait] : {std::pair{3, c.afterNke}, std::pair{4, c.afterRequest}}) {
            // For 2400 baud after REQ_UD2 the gap must exceed 1802 + 500 = 2302 ms and be at most
            // 2422 ms.
            const quint32 gap = sentAt[size_t(from) + 1] - sentAt[size_t(from)];
            EXPECT_GT(gap, wait + 500) << from;
            EXPECT_LE(gap, wait + 500 + 3 * 40) << from;
        }
    }
}

// Builds its own machine to pass a report callback; the read callback is left empty.
TEST(WiredScanReport, IsWrittenAtTheEndBeforeTheEndNotice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeGatewayLine line;
    line.meters = {{7, "12345678", 1}, {9, "87654321", 1}};
    FakeScanClock clock;
    std::vector<std::string> order;
    TWiredScanMachine machine(
        line, clock,
        [&](int kind, int, int, int) { order.push_back("progress " + std::to_string(kind)); }, {},
        [&](const FileResult& r) { order.push_back(r.ok ? "report" : "failed"); });
    TWiredScanSettings s = primary();
    s.SaveXMLFile = dir.filePath(QStringLiteral("wired.xml"));
    machine.begin(s);
    for (int i = 0; i < 200000 && machine.inScan(); ++i) {
        machine.Scan_Decode();
        clock.sleep(40);
    }
    ASSERT_GE(order.size(), 2u);
    // The report must come right before the end notice, the last progress call.
    EXPECT_EQ(order[order.size() - 2], "report");
    EXPECT_EQ(order.back(), "progress 3");
    QFile file(s.SaveXMLFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("SCAN_M-Bus_Wired"));
    // One Node element for each of the two meters.
    EXPECT_EQ(text.count("<Node"), 2);
}

// name becomes the test name's suffix; framesRead is how many REQ_UD2 frames to address 3 are
// expected for that Cut_After.
struct CutCase {
    const char* name;
    int cutAfter;
    int framesRead;
};

class CutAfter : public WiredScan, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutAfter, LimitsTheFramesReadFromOneMeter)
{
    line.meters = {{3, "00000003", 3}};
    TWiredScanSettings s = primary();
    s.Cut_After = GetParam().cutAfter;
    run(s);

    std::vector<QByteArray> requests;
    for (const QByteArray& sent : line.sent)
        if (sent.size() == 5 && sent[0] == 0x10 && sent[2] == 3 && sent[1] != 0x40)
            requests.push_back(sent);
    ASSERT_EQ(static_cast<int>(requests.size()), GetParam().framesRead);
    // The FCB alternates, starting set.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], Build_REQ_UD2(3, static_cast<int>(i)));
    ASSERT_EQ(machine.slaves().size(), 1u);
    // In this fake each frame read adds one entry to List_Var.
    EXPECT_EQ(static_cast<int>(machine.slaves()[0]->List_Var.size()), GetParam().framesRead);
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{2, 3, 1, 1}), calls.end());
}

// Zero reads one frame just as One does; 10 stops at the three frames the meter has.
INSTANTIATE_TEST_SUITE_P(WiredScan, CutAfter,
                         ::testing::ValuesIn(std::vector<CutCase>{{"Zero", 0, 1},
                                                                  {"One", 1, 1},
                                                                  {"Two", 2, 2},
                                                                  {"Three", 3, 3},
                                                                  {"MoreThanTheMeterHas", 10, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WiredScan, ValueTextsTakeTheGivenDecimalMark)
{
    // The second frame's volume is 1 litre.
    line.meters = {{3, "00000003", 2}};
    TWiredScanSettings s = primary();
    s.Cut_After = 2;
    s.DecimalSeparator = QChar(u',');
    run(s);
    ASSERT_EQ(machine.slaves().size(), 1u);
    ASSERT_EQ(machine.slaves()[0]->List_Var.size(), 2u);
    // Index 1 holds the second frame's value, written with the comma instead of a point.
    EXPECT_EQ(machine.slaves()[0]->List_Var[1].ValueStr, QStringLiteral("0,001"));
}

TEST_F(WiredScan, StopFinishesTheCurrentAddressAndSendsTheEndNotice)
{
    run(primary(), [&] {
        // Stops while address 3 waits for its answer; the scan still reports address 3 as not
        // found, then sends the end notice, and switches analyzer mode off once.
        if (machine.step() == 10 && line.sent.back() == Build_REQ_UD2(3, 0))
            machine.Stop_Scan();
    });
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], (Call{2, 3, 0, 1}));
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 1}));
    EXPECT_EQ(line.count(gateway::kDisableAnalyzerMode), 1);
}

TEST_F(WiredScan, AbortSkipsTheEndNoticeButStillClosesTheGateway)
{
    // Two meters share primary address 0, so only the secondary search tells them apart before the
    // abort at state 110.
    line.meters = {{0, "12345670", 1}, {0, "12345671", 1}};
    run(secondary(), [&] {
        if (machine.step() == 110)
            machine.Abort_Scan();
    });
    EXPECT_TRUE(
        std::none_of(calls.begin(), calls.end(), [](const Call& c) { return c.kind == 3; }));
    // Even after an abort the gateway is taken out of analyzer mode and the line released once.
    EXPECT_EQ(line.sent.back(), QByteArray(gateway::kDisableAnalyzerMode));
    EXPECT_EQ(line.releases, 1);
}

struct ReplyCase {
    const char* name;
    QByteArray analyzerReply;
};

class WrongAnalyzerReply : public WiredScan, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(WrongAnalyzerReply, GivesResultTwoAndAtMostThreeClosingCommands)
{
    // The fake answers the enable command with this reply and never answers the disable command,
    // which is therefore sent three times; the line-setting command is never sent and no progress
    // call is made.
    line.analyzerReply = GetParam().analyzerReply;
    line.answerDisable = false;
    run(primary());
    EXPECT_EQ(machine.result(), 2);
    EXPECT_EQ(line.count(gateway::kDisableAnalyzerMode), 3);
    EXPECT_EQ(line.count("Brenik_S_M:"), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(line.releases, 1);
}

INSTANTIATE_TEST_SUITE_P(WiredScan, WrongAnalyzerReply,
                         ::testing::ValuesIn(std::vector<ReplyCase>{
                             {"WithoutTrailingLineEnd", QByteArray("\n\rAnalyzer_Mode Enabled!")},
                             {"OneByteDiffers", QByteArray("\n\rAnalyzer_Mode Enabled?\n\r")},
                             {"Garbage", QByteArray::fromHex("E5E5FF00")}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WiredScan, ALateAnswerIsNotFiledUnderTheNextAddress)
{
    // Meter 5 answers only after the engine has moved on to address 6.
    line.meters = {{5, "55555555", 1, true}};
    run(primary());
    EXPECT_TRUE(machine.slaves().empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{2, 5, 0, 1}), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{2, 6, 0, 1}), calls.end());
    // Address 5 is not found either, so all 251 addresses are reported not found and nothing is
    // filed.
    EXPECT_EQ(notFoundCalls(), 251);
}

// Secondary search: every meter is found exactly once, and the end notice closes it.
std::multiset<QString> secondaryFound(WiredScan& test, const std::vector<Call>& calls)
{
    (void)test;
    std::multiset<QString> found;
    for (const Call& c : calls)
        if (c.kind == 2 && c.found == 1 && c.scanKind == 2)
            found.insert(
                QStringLiteral("%1").arg(static_cast<quint32>(c.address), 8, 16, QLatin1Char('0')));
    return found;
}

TEST_F(WiredScan, SecondarySearchDescendsToTheLastDigit)
{
    // The two idents differ only in the last digit, so the search must narrow all eight digits to
    // tell them apart.
    line.meters = {{0, "12345670", 2}, {0, "12345671", 1}};
    run(secondary());
    EXPECT_EQ(secondaryFound(*this, calls),
              (std::multiset<QString>{QStringLiteral("12345670"), QStringLiteral("12345671")}));
    EXPECT_EQ(calls.front(), (Call{1, 0, 0, 2}));
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 2}));
    EXPECT_EQ(machine.slaves().size(), 2u);
}

// A selection acknowledged as if by one meter whose data then comes garbled was answered by
// several: the search fixes the next digit under the same value instead of moving on, which
// would skip every meter behind it.
TEST_F(WiredScan, GarbledDataAfterASelectionDescendsOneDigit)
{
    // The fake makes several meters' acknowledgements look like one, so only the garbled data that
    // follows reveals the collision.
    line.mergedAcks = true;
    line.meters = {{0, "12345670", 1}, {0, "12345671", 1}, {0, "52000000", 1}};
    run(secondary());
    EXPECT_EQ(secondaryFound(*this, calls),
              (std::multiset<QString>{QStringLiteral("12345670"), QStringLiteral("12345671"),
                                      QStringLiteral("52000000")}));
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 2}));
}

TEST_F(WiredScan, SecondarySearchFindsThirtyRandomMetersOnceEach)
{
    // The fixed seed gives the same 30 idents on every run; the set drops duplicate draws, and
    // each meter gets one to three frames.
    QRandomGenerator random(25);
    std::set<QString> idents;
    while (idents.size() < 30)
        idents.insert(
            QStringLiteral("%1").arg(random.bounded(100000000u), 8, 10, QLatin1Char('0')));
    std::multiset<QString> expected;
    for (const QString& ident : idents) {
        line.meters.push_back({0, ident, 1 + static_cast<int>(random.bounded(3u))});
        expected.insert(ident);
    }
    run(secondary());
    EXPECT_EQ(secondaryFound(*this, calls), expected);
    EXPECT_EQ(machine.slaves().size(), 30u);
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 2}));
}

TEST(WiredScanCallbacks, WhatTheyThrowNeitherEndsTheScanNorEscapesIt)
{
    FakeGatewayLine line;
    line.meters = {{7, "12345678", 1}};
    FakeScanClock clock;
    int progressCalls = 0;
    int readCalls = 0;
    int reportCalls = 0;
    TWiredScanMachine machine(
        line, clock,
        [&](int, int, int, int) {
            ++progressCalls;
            throw std::runtime_error("receiver failed");
        },
        [&](std::shared_ptr<const TSlave_MBus>) {
            ++readCalls;
            throw std::runtime_error("receiver failed");
        },
        [&](const FileResult&) {
            ++reportCalls;
            throw std::runtime_error("receiver failed");
        });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWiredScanSettings settings = primary();
    settings.SaveXMLFile = dir.filePath(QStringLiteral("wired.xml"));
    machine.begin(settings);
    for (int i = 0; i < 200000 && machine.inScan(); ++i) {
        ASSERT_NO_THROW(machine.Scan_Decode()) << "in state " << machine.step();
        clock.sleep(40);
    }
    EXPECT_FALSE(machine.inScan());
    // Start, 251 addresses, end; the meter was read all the same, the gateway closed, and
    // the end notice still followed the report.
    EXPECT_EQ(progressCalls, 253);
    EXPECT_EQ(readCalls, 1);
    EXPECT_EQ(reportCalls, 1);
    EXPECT_EQ(machine.slaves().size(), 1u);
    EXPECT_EQ(line.count(gateway::kDisableAnalyzerMode), 1);
}

TEST_F(WiredScan, SerialVariantSendsNoGatewayCommand)
{
    TWiredScanSettings s = primary();
    s.Select_Hardware = TSelectHard::shSerial;
    run(s);
    // With serial hardware no gateway command of any kind is sent, yet the scan still ends with
    // the end notice.
    EXPECT_EQ(line.count("Brenik_"), 0);
    EXPECT_EQ(calls.back(), (Call{3, 0, 0, 1}));
}

}  // namespace
