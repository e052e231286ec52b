/*
 * Exercises the wireless M-Bus scan machine by driving it by hand against a fake radio gateway and
 * a fake clock. The fixture builds a TWirelessScanMachine over FakeRadioGateway and FakeScanClock,
 * with callbacks that record each meter notice and each file report. Each test calls begin, then
 * repeats Scan_Decode_Wireless with 40 ms clock sleeps until the machine receives (step 134 for
 * Telit, 320 for RadioCrafts) or the scan ends. While receiving, tests queue telegrams with
 * radio.hear, load keys with Insert_Wireless_Key and close with Stop_Scan or Abort_Scan. Checks
 * compare the exact bytes in radio.sent, the slave table, result codes and the written XML report.
 */
#include "editors/metering/scan/MBusWirelessScan.h"

#include "FakeGatewayLine.h"
#include "FakeRadioGateway.h"
#include "support/CaseName.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zfw;
using zfw::test::FakeRadioGateway;
using zfw::test::FakeScanClock;
using zfw::test::radioTelegram;

namespace {

const QByteArray kPrompt(1, '>');

// Fixed 16-byte AES key used by every key-load test; its bytes are checked back one by one in the
// Telit ATS470 to ATS485 commands and in the RadioCrafts K block.
const AesKey kKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// One call of the machine's notice callback: the meter's position in machine.slaves() and the
// slave passed with it, which is null when FromDLL is set.
struct Notice {
    int index;
    std::shared_ptr<const TSlave_wMBus> slave;
};

// Fixture for one scan machine; the module is fixed at construction and defaults to Telit.
class WirelessScan : public ::testing::Test {
protected:
    explicit WirelessScan(TRadioModule module = TRadioModule::rmTelit) : radio(module) {}

    FakeRadioGateway radio;
    FakeScanClock clock;
    std::vector<Notice> notices;
    std::vector<FileResult> reports;
    // Declared after radio, clock, notices and reports because members are built in declaration
    // order and the machine holds radio and clock while its callbacks write into the two vectors
    // through this.
    TWirelessScanMachine machine{radio, clock,
                                 [this](int index, std::shared_ptr<const TSlave_wMBus> s) {
                                     notices.push_back({index, s});
                                 },
                                 [this](const FileResult& r) { reports.push_back(r); }};

    // Targets loopback port 10001; mode T on channel 0 unless a test asks otherwise, with all
    // other fields left at their defaults.
    static TWirelessScanSettings settings(int mode = radio::kModeT, int channel = 0)
    {
        TWirelessScanSettings s;
        s.IP_COM = QStringLiteral("127.0.0.1");
        s.Port = 10001;
        s.wMBus_Mode = mode;
        s.wMBus_Radio_Channel = channel;
        return s;
    }

    // Steps at the engine's pace (40 ms a step) until the machine receives again or the scan
    // ends. Bounded: a machine that never gets there fails the test.
    void runUntilReceivingOrEnd()
    {
        // The fake clock moves only through sleep, so each pass adds 40 ms; 5000 passes give the
        // machine 200 s of fake time for any waiting it does. The step check stops only at the two
        // receiving states seen in the tests, 134 for Telit and 320 for RadioCrafts.
        for (int i = 0; i < 5000 && machine.inScan(); ++i) {
            machine.Scan_Decode_Wireless();
            clock.sleep(40);
            if (machine.receiving() && (machine.step() == 134 || machine.step() == 320))
                return;
        }
        // A failing ASSERT inside a void helper leaves only the helper, so the calling test keeps
        // running after this failure.
        ASSERT_FALSE(machine.inScan()) << "stuck in state " << machine.step();
    }
    void start(const TWirelessScanSettings& s = settings())
    {
        machine.begin(s);
        runUntilReceivingOrEnd();
    }
    // The final assert fails if the machine settles back into receiving instead of closing after
    // Stop_Scan.
    void stopAndFinish()
    {
        machine.Stop_Scan();
        runUntilReceivingOrEnd();
        ASSERT_FALSE(machine.inScan());
    }
    // The meter the module hears, by position.
    int hear(quint32 ident)
    {
        radio.hear(radioTelegram(ident, radio.module));
        const size_t before = notices.size();
        machine.Scan_Decode_Wireless();
        return notices.size() > before ? notices.back().index : -1;
    }
    // from must not exceed radio.sent.size(), or the begin iterator runs past end.
    std::vector<QByteArray> sentSince(size_t from) const
    {
        return {radio.sent.begin() + static_cast<std::ptrdiff_t>(from), radio.sent.end()};
    }
};

// Telit AT commands in the expected lists end with a carriage return; this builds one.
QByteArray cr(const char* text) { return QByteArray(text) + '\r'; }

// Telit

struct TelitCase {
    std::string name;
    int mode;
    int channel;
    bool narrow;  // N1 and N2 skip three registers
};

// Each mode gets a different channel, so the ATS420 value shows the channel is passed through and
// not fixed.
const TelitCase kTelitCases[] = {
    {"S", radio::kModeS, 0, false},  {"T", radio::kModeT, 3, false},
    {"C", radio::kModeC, 8, false},  {"N1", radio::kModeN1, 2, true},
    {"N2", radio::kModeN2, 6, true},
};

class TelitModes : public WirelessScan, public ::testing::WithParamInterface<TelitCase> {};

// After the gateway's configuration-mode and module-type requests, the Telit module is reached
// with "+++", reset with ATR, its registers are set and ATO returns it to data mode. For N1
// channel 2 the list runs ATS400 with the N1 mode value, then ATS420=2, and leaves out ATS421,
// ATS442 and ATS454.
TEST_P(TelitModes, ConfigureReceiveAndCloseWithTheExactCommands)
{
    const TelitCase& c = GetParam();
    start(settings(c.mode, c.channel));
    ASSERT_EQ(machine.step(), 134);
    EXPECT_TRUE(machine.receiving());
    EXPECT_EQ(machine.radioModule(), TRadioModule::rmTelit);

    std::vector<QByteArray> expected = {
        gateway::kEnableConfigurationMode,
        gateway::kTypeRadioModule,
        "+++",
        cr("ATR"),
        "ATS400=" + QByteArray::number(c.mode) + '\r',
        cr("ATS401=0"),
        cr("ATS402=191"),
        "ATS420=" + QByteArray::number(c.channel) + '\r',
    };
    if (!c.narrow)
        expected.push_back(cr("ATS421=0"));
    for (const char* command : {"ATS422=3", "ATS430=5", "ATS431=5", "ATS440=0", "ATS441=0"})
        expected.push_back(cr(command));
    if (!c.narrow)
        expected.push_back(cr("ATS442=0"));
    expected.push_back(cr("ATS452=0"));
    expected.push_back(cr("ATS453=0"));
    if (!c.narrow)
        expected.push_back(cr("ATS454=0"));
    expected.push_back(cr("ATO"));
    EXPECT_EQ(radio.sent, expected);

    // Closing from receiving sends only the gateway's disable request, once, and releases the
    // gateway once; result 1 marks a scan that configured and closed.
    const size_t before = radio.sent.size();
    stopAndFinish();
    EXPECT_EQ(sentSince(before),
              std::vector<QByteArray>{QByteArray(gateway::kDisableConfigurationMode)});
    EXPECT_EQ(machine.result(), 1);
    EXPECT_EQ(radio.releases, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TelitModes, ::testing::ValuesIn(kTelitCases),
                         zfw::test::CaseName());

TEST_F(WirelessScan, TelitKeyLoadSendsAddressKeyAndReturnsToReceiving)
{
    start();
    ASSERT_EQ(hear(0x12345678), 0);
    const size_t before = radio.sent.size();
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    EXPECT_TRUE(machine.slaves()[0]->Enable_Key);
    EXPECT_EQ(machine.slaves()[0]->Key, kKey);
    runUntilReceivingOrEnd();
    ASSERT_EQ(machine.step(), 134);

    // Manufacturer 0422h low and high, identification 12345678 least significant first,
    // version 1, device type 7.
    std::vector<QByteArray> expected = {"+++",           cr("ATS461=34"),
                                        cr("ATS462=4"),  cr("ATS463=120"),
                                        cr("ATS464=86"), cr("ATS465=52"),
                                        cr("ATS466=18"), cr("ATS467=1"),
                                        cr("ATS468=7")};
    // One register per key byte in decimal, for example i=1 gives "ATS471=17" because kKey[1] is
    // 11h.
    for (int i = 0; i < 16; ++i)
        expected.push_back("ATS" + QByteArray::number(470 + i) + '='
                           + QByteArray::number(kKey[static_cast<size_t>(i)]) + '\r');
    expected.push_back(cr("ATS460=5"));
    expected.push_back(cr("ATO"));
    EXPECT_EQ(sentSince(before), expected);

    // A second key load starts from the first key byte again.
    const size_t second = radio.sent.size();
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    EXPECT_EQ(sentSince(second), expected);
}

// Covers each way a request is refused: during configuration, before any meter is heard, an index
// past the table (1 with one meter) or negative, and while a load is still running. A refused
// request leaves Enable_Key false.
TEST_F(WirelessScan, KeyRequestsOutsideTheReceivingStateAreRefused)
{
    machine.begin(settings());
    machine.Scan_Decode_Wireless();  // the configuration mode is asked for
    EXPECT_FALSE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    EXPECT_FALSE(machine.Insert_Wireless_Key(0, kKey)) << "no meter heard yet";
    ASSERT_EQ(hear(0x11111111), 0);
    EXPECT_FALSE(machine.Insert_Wireless_Key(1, kKey));
    EXPECT_FALSE(machine.Insert_Wireless_Key(-1, kKey));
    EXPECT_FALSE(machine.slaves()[0]->Enable_Key);
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    // Asked straight after an accepted load, with no step run between, so the first load has not
    // finished yet.
    EXPECT_FALSE(machine.Insert_Wireless_Key(0, kKey)) << "a key load is running";
}

// Gateway and module replies

struct ReplyCase {
    std::string name;
    TRadioModule module;
    size_t at;                        // position of the send whose reply is replaced
    std::optional<QByteArray> reply;  // nullopt: no reply
    bool configured;                  // the scan still reaches its receiving state
};

// at counts sends from zero in the orders checked by the Telit and RadioCrafts configuration
// tests. For Telit, 2 is "+++", 4 is ATS400 and 6 is ATS402. For RadioCrafts, 3 is "0", whose
// reply is the configuration memory; 5 is the 16-byte block; 8 is the first erase position byte; 9
// its eight zero bytes. A 256-byte memory reply ending in '>' fails, while a 257-byte one
// succeeds.
const ReplyCase kReplyCases[] = {
    {"ConfigurationReplyWithoutTrailer", TRadioModule::rmTelit, 0,
     QByteArray("\n\rConfiguration_Mode Enabled!"), false},
    {"ConfigurationReplyOneByteDiffers", TRadioModule::rmTelit, 0,
     QByteArray("\n\rConfiguration_Mode Enabled?\n\r"), false},
    {"UnknownModule", TRadioModule::rmTelit, 1, QByteArray("\n\rOTHER\n\r"), false},
    {"ModuleTypeNeverAnswered", TRadioModule::rmTelit, 1, std::nullopt, false},
    {"TelitOkWithoutReturn", TRadioModule::rmTelit, 4, QByteArray("OK"), false},
    {"TelitError", TRadioModule::rmTelit, 6, QByteArray("ERROR\r"), false},
    {"TelitSilent", TRadioModule::rmTelit, 2, std::nullopt, false},
    {"RadioCraftsPromptWithMore", TRadioModule::rmRadioCrafts, 2, QByteArray("> "), false},
    {"RadioCraftsSilent", TRadioModule::rmRadioCrafts, 2, std::nullopt, false},
    {"ConfigMemoryOf256Bytes", TRadioModule::rmRadioCrafts, 3, QByteArray(255, 'a') + '>', false},
    {"ConfigMemoryWithoutPrompt", TRadioModule::rmRadioCrafts, 3, QByteArray(257, 'a'), false},
    {"ConfigMemoryOf257Bytes", TRadioModule::rmRadioCrafts, 3, QByteArray(256, 'a') + '>', true},
    {"ConfigBlockAnswerIgnored", TRadioModule::rmRadioCrafts, 5, QByteArray("garbage"), true},
    {"ConfigBlockNeverAnswered", TRadioModule::rmRadioCrafts, 5, std::nullopt, true},
    {"ErasePositionNeverAnswered", TRadioModule::rmRadioCrafts, 8, std::nullopt, true},
    {"EraseBlockPromptFirst", TRadioModule::rmRadioCrafts, 9, QByteArray(">>?"), true},
    {"EraseBlockWithoutPrompt", TRadioModule::rmRadioCrafts, 9, QByteArray("?>"), false},
};

// Builds its own gateway and machine per case because the module changes per case, while the
// fixture fixes its module when it is constructed.
class Replies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Replies, EndInTheRightStateAndCloseAtMostThreeTimes)
{
    const ReplyCase& c = GetParam();
    FakeRadioGateway radio(c.module);
    FakeScanClock clock;
    radio.replyAt[c.at] = c.reply;
    TWirelessScanMachine machine(radio, clock, {});
    TWirelessScanSettings s;
    s.IP_COM = QStringLiteral("127.0.0.1");
    s.Port = 10001;
    machine.begin(s);
    // The first loop stops at receiving or at the end; only a configured machine needs Stop_Scan,
    // since a failed one ends by itself. Either way the disable request must go out once and the
    // gateway be released once, with result 1 for configured cases and 2 otherwise.
    for (int i = 0; i < 5000 && machine.inScan() && !machine.receiving(); ++i) {
        machine.Scan_Decode_Wireless();
        clock.sleep(40);
    }
    EXPECT_EQ(machine.receiving(), c.configured);
    if (c.configured) {
        EXPECT_EQ(machine.result(), 1);
        machine.Stop_Scan();
    }
    for (int i = 0; i < 5000 && machine.inScan(); ++i) {
        machine.Scan_Decode_Wireless();
        clock.sleep(40);
    }
    ASSERT_FALSE(machine.inScan());
    EXPECT_EQ(machine.result(), c.configured ? 1 : 2);
    EXPECT_EQ(radio.count(gateway::kDisableConfigurationMode), 1);
    EXPECT_EQ(radio.releases, 1);
}

INSTANTIATE_TEST_SUITE_P(Wireless, Replies, ::testing::ValuesIn(kReplyCases),
                         zfw::test::CaseName());

// Withholding the replies to the next five sends makes the machine repeat the disable request; a
// count of three with five silent slots shows it gives up after three tries and still reports
// result 1.
TEST_F(WirelessScan, ClosingCommandIsSentAtMostThreeTimes)
{
    start();
    const size_t next = radio.sent.size();
    for (size_t i = next; i < next + 5; ++i)
        radio.replyAt[i] = std::nullopt;
    stopAndFinish();
    EXPECT_EQ(radio.count(gateway::kDisableConfigurationMode), 3);
    EXPECT_EQ(machine.result(), 1);
}

// RadioCrafts

class RadioCraftsScan : public WirelessScan {
protected:
    RadioCraftsScan() : WirelessScan(TRadioModule::rmRadioCrafts) {}
};

// After the gateway requests, the RadioCrafts module gets a NUL byte, "0", "M", the 16-byte
// configuration block and FFh. Then the loop adds 63 three-part erase sends, "B", the position and
// eight zero bytes (189 in all), and "X".
TEST_F(RadioCraftsScan, ConfigurationClearsKeyPositionsOneTo63)
{
    start(settings(radio::kModeN1));
    ASSERT_EQ(machine.step(), 320);
    EXPECT_EQ(machine.radioModule(), TRadioModule::rmRadioCrafts);

    std::vector<QByteArray> expected = {
        gateway::kEnableConfigurationMode,
        gateway::kTypeRadioModule,
        QByteArray(1, '\0'),
        "0",
        "M",
        QByteArray::fromHex("0311 0400 0501 1201 1617 3A01 3D02 3701"),
        QByteArray(1, char(0xFF)),
    };
    for (int position = 1; position <= 63; ++position) {
        expected.push_back("B");
        expected.push_back(QByteArray(1, static_cast<char>(position)));
        expected.push_back(QByteArray(8, '\0'));
    }
    expected.push_back("X");
    EXPECT_EQ(radio.sent, expected);
}

// Only byte 1 depends on the mode; an unknown mode such as 99 takes the S byte 03h. Bytes 2 to 15
// are the same for every mode, and QByteArray::fromHex skips the spaces.
TEST(RadioCraftsBlocks, ConfigurationModeByteFollowsTheWirelessMode)
{
    const std::pair<int, char> modes[] = {{radio::kModeS, 0x03},  {radio::kModeT, 0x01},
                                          {radio::kModeC, 0x0A},  {radio::kModeN1, 0x11},
                                          {radio::kModeN2, 0x10}, {99, 0x03}};
    for (const auto& [mode, code] : modes) {
        const QByteArray block = Build_RadioCrafts_Config(mode);
        ASSERT_EQ(block.size(), 16) << mode;
        EXPECT_EQ(block[1], code) << mode;
        EXPECT_EQ(block.mid(2), QByteArray::fromHex("0400 0501 1201 1617 3A01 3D02 3701"));
    }
}

// Meter i gets position i+1, so 64 keys fill positions 1 to 64. The first and last loads are
// compared in full: the position set with "B" and the meter's address, the key with "K", "A" with
// 00h 40h, and "X". key[0] is set to i so each K block differs.
TEST_F(RadioCraftsScan, KeysTakePositionsOneTo64AndThe65thIsRefused)
{
    start();
    for (quint32 i = 0; i < 65; ++i)
        ASSERT_EQ(hear(0x10000000 + i), static_cast<int>(i));

    AesKey key = kKey;
    for (int i = 0; i < 64; ++i) {
        key[0] = static_cast<quint8>(i);
        const size_t before = radio.sent.size();
        ASSERT_TRUE(machine.Insert_Wireless_Key(i, key)) << i;
        runUntilReceivingOrEnd();
        ASSERT_EQ(machine.step(), 320);
        const quint8 position = static_cast<quint8>(i + 1);
        const auto& slave = *machine.slaves()[static_cast<size_t>(i)];
        EXPECT_EQ(slave.RadioCrafts_Ind_Tab_Decript, position);
        if (i == 0 || i == 63) {
            const quint32 id = 0x10000000u + static_cast<quint32>(i);
            // The identification is taken as the raw bytes of id, least significant first on a
            // little-endian host, followed by four fixed bytes.
            const QByteArray address = QByteArray::fromRawData(reinterpret_cast<const char*>(&id),
                                                               4)
                                       + QByteArray::fromHex("2204 0107");
            const std::vector<QByteArray> expected = {
                QByteArray(1, '\0'),
                "B",
                QByteArray(1, static_cast<char>(position)),
                address,
                "K",
                QByteArray(1, static_cast<char>(position)),
                QByteArray(reinterpret_cast<const char*>(key.data()), 16),
                "A",
                QByteArray(1, static_cast<char>(position)),
                QByteArray::fromHex("0040"),
                "X"};
            EXPECT_EQ(sentSince(before), expected) << "key " << i;
        }
    }
    // The 65th meter is refused, keeps position -1 and key disabled, and a step afterwards sends
    // nothing. Meter 5 already holds position 6 (5+1), so a new key for it is accepted.
    const size_t before = radio.sent.size();
    EXPECT_FALSE(machine.Insert_Wireless_Key(64, kKey));
    EXPECT_FALSE(machine.slaves()[64]->Enable_Key);
    EXPECT_EQ(machine.slaves()[64]->RadioCrafts_Ind_Tab_Decript, -1);
    machine.Scan_Decode_Wireless();
    EXPECT_EQ(radio.sent.size(), before);
    // A meter that has its position keeps it for a new key, even with the table full.
    EXPECT_TRUE(machine.Insert_Wireless_Key(5, kKey));
    runUntilReceivingOrEnd();
    EXPECT_EQ(machine.slaves()[5]->RadioCrafts_Ind_Tab_Decript, 6);
}

// Each configuration clears the module's key table, so a new scan hands out positions from 1
// again: a full table in one scan must not refuse every key of the next.
TEST_F(RadioCraftsScan, ANewScanHandsOutKeyPositionsFromOneAgain)
{
    start();
    for (quint32 i = 0; i < 64; ++i) {
        ASSERT_EQ(hear(0x10000000 + i), static_cast<int>(i));
        ASSERT_TRUE(machine.Insert_Wireless_Key(static_cast<int>(i), kKey)) << i;
        runUntilReceivingOrEnd();
    }
    stopAndFinish();
    // Without clearing, the 64 meters of the first scan would stay and the new meter would take
    // index 64 instead of 0.
    machine.clearSlaves();

    start();
    ASSERT_EQ(hear(0x20000000), 0);
    EXPECT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    EXPECT_EQ(machine.slaves()[0]->RadioCrafts_Ind_Tab_Decript, 1);
}

// Meters kept from an earlier scan lose their positions with the table: a meter keyed again
// takes a free position, not one a meter of this scan already holds.
TEST_F(RadioCraftsScan, AKeptMeterDoesNotShareAPositionAfterANewConfiguration)
{
    start();
    ASSERT_EQ(hear(0x10000001), 0);
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    stopAndFinish();

    start();
    ASSERT_EQ(hear(0x20000002), 1);
    ASSERT_TRUE(machine.Insert_Wireless_Key(1, kKey));
    runUntilReceivingOrEnd();
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    EXPECT_EQ(machine.slaves()[1]->RadioCrafts_Ind_Tab_Decript, 1);
    EXPECT_EQ(machine.slaves()[0]->RadioCrafts_Ind_Tab_Decript, 2);
}

// Telegrams

TEST_F(WirelessScan, TelegramsWhoseLengthDoesNotMatchTheirLFieldAreIgnored)
{
    start();
    QByteArray good = radioTelegram(0x12345678, TRadioModule::rmTelit, 77);
    ASSERT_EQ(hear(0x12345678), 0);
    notices.clear();

    radio.hear(good.left(good.size() - 1));
    radio.hear(good + 'x');
    radio.hear(QByteArray());
    radio.hear(radioTelegram(0x12345678, TRadioModule::rmRadioCrafts));  // the other trailer
    machine.Scan_Decode_Wireless();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(machine.ignoredTelegrams(), 4);
    EXPECT_EQ(machine.step(), 134);

    radio.hear(good);
    radio.hear(radioTelegram(0x87654321, TRadioModule::rmTelit));
    machine.Scan_Decode_Wireless();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].index, 0);
    EXPECT_EQ(notices[1].index, 1);
    ASSERT_TRUE(notices[1].slave);
    EXPECT_EQ(notices[1].slave->ALA_Address, static_cast<qint32>(0x87654321));
    // The notice carries a copy: later telegrams do not change what the window holds.
    EXPECT_NE(notices[0].slave.get(), machine.slaves()[0].get());
}

// The first hearing is noticed with Cripted set; once the key is loaded, the same telegram
// decodes, Cripted is cleared and the variable list is filled.
TEST_F(WirelessScan, AnEncryptedTelegramIsReadAfterItsKeyWasLoaded)
{
    start();
    MBusAes aes;
    const QByteArray secret = test::encryptedRadioTelegram(0x12345678, TRadioModule::rmTelit, kKey,
                                                           0x42, 4321, aes);
    radio.hear(secret);
    machine.Scan_Decode_Wireless();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].slave->Cripted);
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    radio.hear(secret);
    machine.Scan_Decode_Wireless();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_FALSE(notices[1].slave->Cripted);
    EXPECT_FALSE(notices[1].slave->List_Var.empty());
}

TEST_F(WirelessScan, AMode7TelegramThatDoesNotDecryptIsStillNoticed)
{
    start();
    // Security mode 7 behind an authentication and fragmentation layer (message counter,
    // no MAC); the block does not decrypt to 2Fh 2Fh under the key given to the meter.
    const QByteArray body = QByteArray::fromHex(
                                "442204785634120107"
                                "8C20019006000801020304"
                                "7A4200100700")
                            + QByteArray(16, char(0x11));
    // L is the body length alone, without the L byte itself or the two trailing bytes: 42 body
    // bytes make 45 in total and L=42.
    QByteArray secret(1, '\0');
    secret += body;
    secret.append('\0').append(char(0x9C));
    secret[0] = static_cast<char>(secret.size() - 3);
    radio.hear(secret);
    machine.Scan_Decode_Wireless();
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    runUntilReceivingOrEnd();
    radio.hear(secret);
    machine.Scan_Decode_Wireless();
    // A telegram that fails to decrypt is still noticed for its meter, with Cripted left set.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].index, 0);
    EXPECT_TRUE(notices[1].slave->Cripted);
}

// Only the decimal mark of the last variable's value text is checked.
TEST_F(WirelessScan, ValueTextsTakeTheGivenDecimalMark)
{
    TWirelessScanSettings s = settings();
    s.DecimalSeparator = QChar(u',');
    start(s);
    ASSERT_EQ(hear(0x12345678), 0);
    ASSERT_FALSE(machine.slaves()[0]->List_Var.empty());
    EXPECT_EQ(machine.slaves()[0]->List_Var.back().ValueStr, QStringLiteral("1,234"));
}

// In FromDLL mode the notice callback gets the index and a null slave.
TEST_F(WirelessScan, FromDllNoticesCarryThePositionOnly)
{
    TWirelessScanSettings s = settings();
    s.FromDLL = true;
    start(s);
    ASSERT_EQ(hear(0x12345678), 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].slave, nullptr);
}

// Both callbacks throw every time. Scan_Decode_Wireless must catch those throws, keep both meters
// and close with result 1, and the report callback runs once because SaveXMLFile is set.
TEST(WirelessScanNotices, WhatTheReceiverThrowsNeitherEndsTheScanNorEscapesIt)
{
    FakeRadioGateway radio;
    FakeScanClock clock;
    int calls = 0;
    int reportCalls = 0;
    TWirelessScanMachine machine(
        radio, clock,
        [&](int, std::shared_ptr<const TSlave_wMBus>) {
            ++calls;
            throw std::runtime_error("receiver failed");
        },
        [&](const FileResult&) {
            ++reportCalls;
            throw std::runtime_error("receiver failed");
        });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWirelessScanSettings s;
    s.IP_COM = QStringLiteral("127.0.0.1");
    s.Port = 10001;
    s.SaveXMLFile = dir.filePath(QStringLiteral("scan.xml"));
    machine.begin(s);
    // Waits on receiving alone; the assert after the loop fails if configuration never completes.
    for (int i = 0; i < 5000 && !machine.receiving(); ++i) {
        machine.Scan_Decode_Wireless();
        clock.sleep(40);
    }
    ASSERT_TRUE(machine.receiving());
    radio.hear(radioTelegram(0x12345678, radio.module));
    radio.hear(radioTelegram(0x87654321, radio.module));
    ASSERT_NO_THROW(machine.Scan_Decode_Wireless());
    // Both telegrams were taken, and the scan still receives and closes normally.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(machine.slaves().size(), 2u);
    machine.Stop_Scan();
    for (int i = 0; i < 5000 && machine.inScan(); ++i) {
        ASSERT_NO_THROW(machine.Scan_Decode_Wireless()) << "in state " << machine.step();
        clock.sleep(40);
    }
    EXPECT_FALSE(machine.inScan());
    EXPECT_EQ(machine.result(), 1);
    EXPECT_EQ(reportCalls, 1);
    EXPECT_EQ(radio.count(gateway::kDisableConfigurationMode), 1);
}

// Seed 25 makes the noise the same on each run: 200 rounds of 20 datagrams of 0 to 299 bytes, each
// byte 0 to 255. The machine must stay at 134 and still close with result 1.
TEST_F(WirelessScan, FloodOfRandomDatagramsNeverEndsTheScan)
{
    start();
    QRandomGenerator random(25);
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 20; ++i) {
            QByteArray noise(static_cast<qsizetype>(random.bounded(0, 300)), '\0');
            for (char& b : noise)
                b = static_cast<char>(random.bounded(256));
            // Every other datagram gets a matching L field, so the intake sees garbage too.
            if (i % 2 == 0 && noise.size() >= 3)
                noise[0] = static_cast<char>(noise.size() - 3);
            radio.hear(noise);
        }
        machine.Scan_Decode_Wireless();
    }
    EXPECT_EQ(machine.step(), 134);
    EXPECT_TRUE(machine.inScan());
    stopAndFinish();
    EXPECT_EQ(machine.result(), 1);
}

// Six steps run after the accepted load with no fake time passing, so the abort comes after the
// load has begun; the last thing sent must still be the disable request.
TEST_F(WirelessScan, AbortDuringAKeyLoadClosesTheGateway)
{
    start();
    ASSERT_EQ(hear(0x12345678), 0);
    ASSERT_TRUE(machine.Insert_Wireless_Key(0, kKey));
    for (int i = 0; i < 6; ++i)
        machine.Scan_Decode_Wireless();
    machine.Abort_Scan();
    runUntilReceivingOrEnd();
    EXPECT_FALSE(machine.inScan());
    EXPECT_EQ(radio.sent.back(), QByteArray(gateway::kDisableConfigurationMode));
}

// Two heard meters give two Node entries under the scan's root tag. reports grows across scans, so
// the second scan's report is at index 1; that scan is begun again without clearing the slaves.
TEST_F(WirelessScan, ScanReportIsWrittenWhenTheScanEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWirelessScanSettings s = settings();
    s.SaveXMLFile = dir.filePath(QStringLiteral("scan.xml"));
    start(s);
    hear(0x12345678);
    hear(0x87654321);
    stopAndFinish();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].ok) << reports[0].message.toStdString();
    QFile file(s.SaveXMLFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("SCAN_M-Bus_Wireless"));
    EXPECT_EQ(text.count("<Node"), 2);

    // A report that cannot be written says so.
    s.SaveXMLFile = dir.filePath(QStringLiteral("missing/folder/scan.xml"));
    start(s);
    stopAndFinish();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].ok);
    EXPECT_FALSE(reports[1].message.isEmpty());
}

}  // namespace
