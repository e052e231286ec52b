/*
 * Exercises the wireless M-Bus intake. It first checks the AES helpers (CMAC and unpadded CBC) on
 * their own, then feeds TWMBusIntake::Decode_Frame_Wireless with frames built here. telegram()
 * wraps a body in a length byte, a fixed link layer and the radio module's trailing signal byte.
 * mode5(), mode7() and mode7Behind() encrypt kPlain the way the intake is expected to decrypt it.
 * The Intake fixture keeps one meter list across calls, so within a test each take() sees the
 * meters created by earlier calls, and knownMeterWithKey() needs an empty list to put its meter at
 * index 0.
 */
#include "editors/metering/core/WMBusIntake.h"

#include "MBusTestBytes.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace zfw {
namespace {

using test::Bytes;
using test::hexBytes;

// Link layer of every telegram here: C 44h, manufacturer AAB, identification 12345678,
// version 1, device type 7; the body starts with the CI field.
const char* const kLinkLayer = "44 22 04 78 56 34 12 01 07";

// The length byte is written last, once the size is known. For RadioCrafts it counts everything
// after itself, the signal byte included. For Telit an extra zero byte comes before the signal,
// and neither of them is counted. With the nine-byte body "7A 01 00 00 00 01 FD 17 05",
// RadioCrafts gives 20 bytes and length 19, while Telit gives 21 bytes and length 18.
Bytes telegram(const Bytes& body, std::uint8_t signal = 0x9C,
               TRadioModule module = TRadioModule::rmRadioCrafts)
{
    Bytes t = test::concat({{0x00}, hexBytes(kLinkLayer), body});
    if (module == TRadioModule::rmTelit)
        t.push_back(0x00);
    t.push_back(signal);
    t[0] = std::uint8_t(t.size() - (module == TRadioModule::rmTelit ? 3 : 1));
    return t;
}

// Builds a RadioCrafts frame with signal byte 9Ch, which the tests expect to read as RSSI -49.
Bytes telegram(const char* body) { return telegram(hexBytes(body)); }

// Counts only entries flagged Real_Wireless_Var. In these tests the first decoded record of a
// decrypted block is expected at index 2, so record counts use this filter rather than
// List_Var.size().
std::size_t realRecords(const TSlave_wMBus& m)
{
    return std::size_t(std::count_if(m.List_Var.begin(), m.List_Var.end(),
                                     [](const TVariable_MBus& v) { return v.Real_Wireless_Var; }));
}

const AesKey kKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// kLater shows whether a later telegram moved a meter's DateTime away from the kFirst of its first
// hearing.
const QDateTime kFirst(QDate(2026, 12, 1), QTime(8, 0));
const QDateTime kLater(QDate(2026, 12, 1), QTime(9, 30));

// cmac returns an optional, so the ASSERT guards the dereference below.
TEST(MBusAes, CmacMatchesTheStandardExampleOfOneBlock)
{
    // RFC 4493, example 2.
    const Bytes key = hexBytes("2b7e1516 28aed2a6 abf71588 09cf4f3c");
    const Bytes message = hexBytes("6bc1bee2 2e409f96 e93d7e11 7393172a");
    // AesKey is a fixed array, so the sixteen parsed bytes are copied into it.
    AesKey k;
    std::copy(key.begin(), key.end(), k.begin());
    const auto tag = MBusAes().cmac(k, message);
    ASSERT_TRUE(tag);
    EXPECT_EQ(Bytes(tag->begin(), tag->end()), hexBytes("070a16b4 6b4d4144 f79bdd9d d04a287c"));
}

// Two 16-byte blocks come back at the same length, so no padding is added. A 15-byte input is
// refused with an empty result.
TEST(MBusAes, CbcWithoutPaddingTakesWholeBlocksOnly)
{
    MBusAes aes;
    // Only the first three bytes are set; the rest of the vector is zero.
    const AesBlock iv = {1, 2, 3};
    const Bytes plain = hexBytes(
        "2F2F0413 40E20100 2F2F2F2F 2F2F2F2F 00112233 44556677 "
        "8899AABB CCDDEEFF");
    const auto cipher = aes.cbcEncrypt(kKey, iv, plain);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), plain.size());
    EXPECT_NE(*cipher, plain);
    EXPECT_EQ(aes.cbcDecrypt(kKey, iv, *cipher), plain);
    EXPECT_FALSE(aes.cbcDecrypt(kKey, iv, std::span(plain).first(15)));
}

class Intake : public ::testing::Test {
protected:
    WirelessIntake take(const Bytes& t, const QDateTime& when = kFirst,
                        TRadioModule module = TRadioModule::rmRadioCrafts)
    {
        return m_intake.Decode_Frame_Wireless(t, module, m_list, when);
    }
    // Hears the meter once (plain) and gives it the key.
    TSlave_wMBus& knownMeterWithKey()
    {
        // CI 8Ch (ELL) followed by CI 78h carries no transport header, so this frame is plain and
        // its one record decodes.
        take(telegram("8C 20 01 78 01 FD 17 05"));
        // Relies on the list having been empty, so the new meter is at index 0.
        TSlave_wMBus& m = *m_list.at(0);
        m.Enable_Key = true;
        m.Key = kKey;
        return m;
    }

    // A mode-5 telegram behind CI 8Ch: access number 42h, one encrypted block.
    Bytes mode5(const Bytes& plain16, const AesKey& key)
    {
        AesBlock iv;
        const Bytes ll = hexBytes(kLinkLayer);
        // The vector is the link layer without its C field (manufacturer, identification, version
        // and device type, eight bytes), followed by the access number repeated eight times.
        std::copy(ll.begin() + 1, ll.end(), iv.begin());
        std::fill(iv.begin() + 8, iv.end(), 0x42);
        const auto cipher = MBusAes().cbcEncrypt(key, iv, plain16);
        // After the three ELL bytes comes the short header: access number 42h, status 00 and
        // configuration 10h 05h. Here 10h announces one block and 05h is the mode.
        return telegram(test::concat({hexBytes("8C 20 01 7A 42 00 10 05"), *cipher}));
    }

    // A mode-7 telegram: AFL with message control (authentication type 5, an 8-byte MAC),
    // the message counter and the MAC, then a short transport header and one block. With
    // bit 5 of the configuration's high byte, four more bytes precede the cipher text.
    Bytes mode7(const Bytes& plain16, const AesKey& key, const Bytes& counter,
                std::uint8_t configHigh = 0x07, const Bytes& beforeCipher = {})
    {
        MBusAes aes;
        const Bytes ll = hexBytes(kLinkLayer);
        // This is the 16-byte input of the key derivation: a zero byte, the four counter bytes,
        // the link-layer identification 78 56 34 12, then seven bytes of 07h. Its CMAC under the
        // meter key becomes the session key, and CBC runs with a zero vector.
        std::array<std::uint8_t, 16> message{};
        std::copy(counter.begin(), counter.end(), message.begin() + 1);
        std::copy(ll.begin() + 3, ll.begin() + 7, message.begin() + 5);
        std::fill(message.begin() + 9, message.end(), 0x07);
        const auto derived = aes.cmac(key, message);
        const auto cipher = aes.cbcEncrypt(*derived, AesBlock{}, plain16);
        // AFL length 0Fh covers control word 2C00h, message control 05h, four counter bytes and
        // eight MAC bytes: 2+1+4+8 = 15. The MAC bytes are fixed filler. After the short header
        // come configHigh and an extension byte 00.
        return telegram(test::concat({hexBytes("8C 20 01 90 0F 00 2C 05"),
                                      counter,
                                      hexBytes("A1 A2 A3 A4 A5 A6 A7 A8 7A 42 00 10"),
                                      {configHigh, 0x00},
                                      beforeCipher,
                                      *cipher}));
    }

    // Shared by every take() in one test; meters persist until a test clears the list.
    TSlaveWMBusList m_list;
    TWMBusIntake m_intake;
};

// Holds two fillers, then the record 04 13 whose value 0001E240h = 123456 is shown as "123.456",
// then the error flag record 01 FD 17 05, and four fillers that complete the 16-byte block.
const Bytes kPlain = hexBytes("2F 2F 04 13 40 E2 01 00 01 FD 17 05 2F 2F 2F 2F");

TEST_F(Intake, UnknownMeterIsCreatedAndItsPlainRecordsDecoded)
{
    // Short header with access number 01, status 00 and configuration 00 00, so there is nothing
    // to decrypt.
    const WirelessIntake r = take(telegram("7A 01 00 00 00 04 13 40 E2 01 00"));
    EXPECT_EQ(r.index, 0);
    EXPECT_TRUE(r.created);
    ASSERT_EQ(m_list.size(), 1u);
    const TSlave_wMBus& m = *m_list[0];
    EXPECT_EQ(m.Message_Type, 0x44);
    EXPECT_EQ(m.ALA_Manu_str, QStringLiteral("AAB"));
    EXPECT_EQ(m.ALA_Address, 0x12345678);
    EXPECT_EQ(m.ALA_Version, 1);
    EXPECT_EQ(m.ALA_DeviceType, 7);
    EXPECT_EQ(m.RSSI, -49);  // RadioCrafts: 9Ch is -100, halved, plus one
    EXPECT_EQ(m.RadioCrafts_Ind_Tab_Decript, -1);
    EXPECT_EQ(m.DateTime, kFirst);
    EXPECT_FALSE(m.Cripted);
    ASSERT_EQ(m.List_Var.size(), 1u);
    EXPECT_EQ(m.List_Var[0].ValueStr, QStringLiteral("123.456"));
}

TEST_F(Intake, SecondTelegramReplacesTheRecordsInPlace)
{
    take(telegram("7A 01 00 00 00 01 FD 17 05"));
    // Another meter heard in between.
    const Bytes other = test::concat(
        {{0x00}, hexBytes("44 22 04 01 00 00 00 01 07 7A 01 00 00 00 01 FD 17 05"), {0x10}});
    take(other);
    // The same meter again with two records: the list stays at two meters, and the first meter's
    // records are replaced rather than appended.
    const WirelessIntake r = take(telegram("7A 02 00 00 00 01 FD 17 09 01 FD 17 0A"), kLater);
    EXPECT_EQ(r.index, 0);
    EXPECT_FALSE(r.created);
    EXPECT_EQ(m_list.size(), 2u);
    ASSERT_EQ(m_list[0]->List_Var.size(), 2u);
    EXPECT_EQ(m_list[0]->List_Var[0].ValueStr, QStringLiteral("9"));
    EXPECT_EQ(m_list[0]->DateTime, kLater);
}

TEST_F(Intake, TelitSignalAndRecordsEndOneByteEarlier)
{
    const Bytes t = telegram(hexBytes("7A 01 00 00 00 01 FD 17 05"), 0x50, TRadioModule::rmTelit);
    const WirelessIntake r = take(t, kFirst, TRadioModule::rmTelit);
    ASSERT_EQ(r.index, 0);
    // Under the Telit scale, signal byte 50h reads -82.
    EXPECT_EQ(m_list[0]->RSSI, -82);
    EXPECT_FALSE(r.fault);
    ASSERT_EQ(m_list[0]->List_Var.size(), 1u);
}

TEST_F(Intake, Mode5IsDecryptedWithTheMetersKey)
{
    knownMeterWithKey();
    // Uses the same meter that was heard plain at kFirst, now with Enable_Key and Key set.
    const WirelessIntake r = take(mode5(kPlain, kKey), kLater);
    EXPECT_TRUE(r.updated);
    const TSlave_wMBus& m = *m_list[0];
    EXPECT_FALSE(m.Cripted);
    EXPECT_EQ(realRecords(m), 2u);
    EXPECT_EQ(m.List_Var[2].ValueStr, QStringLiteral("123.456"));
    // The access number fills the second half of the initialisation vector, so a wrong one
    // spoils only the block's second half: the record there.
    EXPECT_EQ(m.List_Var[3].Desc_Type_Data, QStringLiteral("Error Flag (Binary)"));
    EXPECT_EQ(m.List_Var[3].ValueStr, QStringLiteral("5"));
}

TEST_F(Intake, Mode5WithoutKeyStaysUnreadableAndClearsTheRecords)
{
    // The meter is known but has no key. The encrypted frame then marks it Cripted and empties its
    // records, yet its time still advances; a failed mode-7 decryption below leaves everything
    // unchanged.
    take(telegram("8C 20 01 78 01 FD 17 05"));
    ASSERT_EQ(m_list[0]->List_Var.size(), 1u);
    take(mode5(kPlain, kKey), kLater);
    const TSlave_wMBus& m = *m_list[0];
    EXPECT_TRUE(m.Cripted);
    EXPECT_TRUE(m.List_Var.empty());
    EXPECT_EQ(m.DateTime, kLater);
}

TEST_F(Intake, Mode7IsDecryptedWithTheDerivedKey)
{
    knownMeterWithKey();
    const WirelessIntake r = take(mode7(kPlain, kKey, hexBytes("01 02 03 04")), kLater);
    // The AFL counter 01 02 03 04 and the link-layer identification give the derived key that
    // mode7() encrypted with.
    EXPECT_FALSE(r.decryptFailed);
    const TSlave_wMBus& m = *m_list[0];
    EXPECT_FALSE(m.Cripted);
    EXPECT_EQ(realRecords(m), 2u);
}

TEST_F(Intake, Mode7WithFourBytesBeforeTheCipherIsReadWhereItWasDecrypted)
{
    knownMeterWithKey();
    // configHigh 27h is 07h plus bit 5, so B1..B4 sit between the header and the cipher text and
    // must be passed over.
    const WirelessIntake r = take(mode7(kPlain, kKey, hexBytes("01 02 03 04"), 0x27,
                                        hexBytes("B1 B2 B3 B4")),
                                  kLater);
    EXPECT_FALSE(r.decryptFailed);
    EXPECT_FALSE(r.fault);
    const TSlave_wMBus& m = *m_list[0];
    EXPECT_FALSE(m.Cripted);
    ASSERT_EQ(realRecords(m), 2u);
    EXPECT_EQ(m.List_Var[2].ValueStr, QStringLiteral("123.456"));
}

TEST_F(Intake, Mode7SentPlainAfterFourBytesIsReadWhereTheLayerPutsIt)
{
    // The mode-7 layout of mode7(), with the records not encrypted. Plain data need no key:
    // they are read the same whether the meter is new, known without a key or given one.
    const Bytes plain = telegram(test::concat({hexBytes("8C 20 01 90 0F 00 2C 05 01 02 03 04 "
                                                        "A1 A2 A3 A4 A5 A6 A7 A8 7A 42 00 10 27 00 "
                                                        "B1 B2 B3 B4"),
                                               kPlain}));
    // Each pass clears the list, so the meter under test is always index 0.
    for (const char* meter : {"new", "without key", "with key"}) {
        SCOPED_TRACE(meter);
        m_list.clear();
        if (std::string(meter) == "without key")
            take(telegram("8C 20 01 78 01 FD 17 05"));
        else if (std::string(meter) == "with key")
            knownMeterWithKey();
        const WirelessIntake r = take(plain, kLater);
        EXPECT_FALSE(r.decryptFailed);
        ASSERT_EQ(m_list.size(), 1u);
        const TSlave_wMBus& m = *m_list[0];
        EXPECT_FALSE(m.Cripted);
        ASSERT_EQ(realRecords(m), 2u);
        EXPECT_EQ(m.List_Var[2].ValueStr, QStringLiteral("123.456"));
    }
}

TEST_F(Intake, WrongMode7KeyKeepsTheOldRecordsTimeAndSignal)
{
    TSlave_wMBus& m = knownMeterWithKey();
    AesKey wrong = kKey;
    wrong[0] ^= 1;
    for (const Bytes& t : {mode7(kPlain, wrong, hexBytes("01 02 03 04")),
                           // the right key under a counter the telegram does not carry
                           [&] {
                               Bytes x = mode7(kPlain, kKey, hexBytes("01 02 03 04"));
                               // t[18] is the first counter byte. Before it come the length byte,
                               // nine link-layer bytes, three ELL bytes, the AFL CI, the AFL
                               // length, two control bytes and the message control byte. The
                               // intake therefore derives a different key.
                               x[18] ^= 1;
                               return x;
                           }()}) {
        const WirelessIntake r = take(t, kLater);
        // A failed decryption changes nothing: records, time, signal and Cripted all keep the
        // values from the plain frame at kFirst.
        EXPECT_TRUE(r.decryptFailed);
        EXPECT_FALSE(r.updated);
        EXPECT_EQ(r.index, 0);
        EXPECT_EQ(m.List_Var.size(), 1u);
        EXPECT_EQ(m.DateTime, kFirst);
        EXPECT_EQ(m.RSSI, -49);
        EXPECT_FALSE(m.Cripted);
    }
}

TEST_F(Intake, RepeatedTelegramIsTheSameMeter)
{
    // A long transport header names the meter; the link layer is the repeater's.
    const char* body = "72 11 11 11 11 22 04 01 07 01 00 00 00 01 FD 17 05";
    take(telegram(body));
    Bytes repeated = telegram(body);
    // t[4] is the first byte of the link-layer identification (78h), so the repeated frame's link
    // address reads 12345699h.
    repeated[4] = 0x99;  // another link-layer identification
    const WirelessIntake r = take(repeated);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(m_list.size(), 1u);
    // The meter is matched by the identification in the transport header. LLA_Address still holds
    // the first frame's 12345678h.
    EXPECT_EQ(m_list[0]->ALA_Address, 0x11111111);
    EXPECT_EQ(m_list[0]->LLA_Address, 0x12345678);
}

TEST_F(Intake, CipherLengthPastTheEndIsUnreadable)
{
    knownMeterWithKey();
    // Mode 5 announcing three blocks with one present.
    Bytes t = mode5(kPlain, kKey);
    // t[16] is the configuration low byte after the access number (t[14]) and the status (t[15]).
    t[16] = 0x30;
    const WirelessIntake r = take(t, kLater);
    EXPECT_TRUE(m_list[0]->Cripted);
    EXPECT_TRUE(m_list[0]->List_Var.empty());
    // The announced length overruns the frame, which is reported as a fault, and the meter is left
    // Cripted with no records.
    EXPECT_TRUE(r.fault);
    // Mode 7 the same way.
    Bytes t7 = mode7(kPlain, kKey, hexBytes("01 02 03 04"));
    // t[33] is the mode-7 configuration low byte, following the 7Ah, access and status bytes at
    // t[30..32]; F0h announces fifteen blocks.
    t7[33] = 0xF0;
    take(t7, kLater);
    EXPECT_TRUE(m_list[0]->Cripted);
}

TEST_F(Intake, EveryPrefixAndFlippedByteIsSafe)
{
    knownMeterWithKey();
    const Bytes whole = mode7(kPlain, kKey, hexBytes("01 02 03 04"));
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        const WirelessIntake r = take(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)));
        // Only prefixes shorter than 12 bytes have an expected result; longer ones just have to be
        // decoded and return.
        if (n < 12) {
            EXPECT_EQ(r.index, -1) << n;
        }
    }
    // Each byte is inverted in turn. The results go unchecked; the loop only requires the call to
    // return.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Bytes bad = whole;
        bad[i] ^= 0xFF;
        take(bad);
    }
    const std::size_t meters = m_list.size();
    // An empty frame yields index -1 and adds no meter.
    EXPECT_EQ(take(Bytes()).index, -1);
    EXPECT_EQ(m_list.size(), meters);
}

// Telegrams encrypted outside this program (with the openssl command line, key
// 00112233...FF): the first byte of each file is the radio-module byte of the fuzz seeds.
TEST_F(Intake, TelegramsEncryptedElsewhereDecrypt)
{
    for (const char* name : {"mode5_telegram.bin", "mode7_telegram.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray file = test::readFile(QStringLiteral(ZFW_TEST_DATA_DIR "/metering/")
                                               + QLatin1String(name));
        ASSERT_GT(file.size(), 20);
        // Drops the leading radio-module byte; the rest is decoded with the fixture's default
        // RadioCrafts module.
        const Bytes t(file.begin() + 1, file.end());
        m_list.clear();
        // The first pass creates the meter at index 0 without a key. The second pass, with the key
        // set, must decrypt the frame.
        take(t);
        m_list[0]->Enable_Key = true;
        m_list[0]->Key = kKey;
        const WirelessIntake r = take(t, kLater);
        EXPECT_FALSE(r.decryptFailed);
        EXPECT_FALSE(m_list[0]->Cripted);
        ASSERT_EQ(realRecords(*m_list[0]), 2u);
        EXPECT_EQ(m_list[0]->List_Var[2].ValueStr, QStringLiteral("123.456"));
    }
}

// The signal strength byte in both modules' scales: RadioCrafts halves the signed byte with
// the fraction dropped towards zero, Telit negates it and stays within 8 bits.
TEST_F(Intake, SignalStrengthScales)
{
    // Worked RadioCrafts values: FFh is -1, which halves to 0 towards zero and plus one gives 1;
    // 80h is -128, giving -64, then -63. The Telit rows fit the byte negated, less two, wrapped to
    // a signed byte: 7Eh gives -128, and 7Fh gives -129, which wraps to 127.
    struct Signal {
        std::uint8_t byte;
        TRadioModule module;
        int rssi;
    };
    for (const Signal& c :
         {Signal{0x9C, TRadioModule::rmRadioCrafts, -49},
          Signal{0xFF, TRadioModule::rmRadioCrafts, 1},
          Signal{0x21, TRadioModule::rmRadioCrafts, 17},
          Signal{0x80, TRadioModule::rmRadioCrafts, -63}, Signal{0xFF, TRadioModule::rmTelit, -1},
          Signal{0x7E, TRadioModule::rmTelit, -128}, Signal{0x7F, TRadioModule::rmTelit, 127}}) {
        SCOPED_TRACE(int(c.byte));
        m_list.clear();
        // The module both places the signal byte in the frame and selects how
        // Decode_Frame_Wireless reads it.
        take(telegram(hexBytes("7A 01 00 00 00 01 FD 17 05"), c.byte, c.module), kFirst, c.module);
        ASSERT_EQ(m_list.size(), 1u);
        EXPECT_EQ(m_list[0]->RSSI, c.rssi);
        EXPECT_EQ(m_list[0]->List_Var.size(), 1u);
    }
}

// The fields of an authentication and fragmentation layer that its control field announces,
// each of its own length, and the transport header behind it.
struct AflLayout {
    const char* name;
    int authType;  // message control byte; -1 for none
    bool keyInfo;
    bool mac;
    int macLength;  // what the authentication type makes it
    bool messageLength;
    bool longHeader;
};

// Builds a mode-7 frame whose AFL holds only the fields the flags of a select, in the order
// message control, key info, counter, MAC, message length. It checks that the intake finds the
// cipher text behind whatever the control word announces.
Bytes mode7Behind(const AflLayout& a, const AesKey& key)
{
    const Bytes counter = hexBytes("05 06 07 08");
    std::uint16_t control = 1u << 11;  // the message counter is always there here
    Bytes fields;
    if (a.authType >= 0) {
        control |= 1u << 13;
        fields.push_back(std::uint8_t(a.authType));
    }
    if (a.keyInfo) {
        control |= 1u << 9;
        fields.insert(fields.end(), {0xEE, 0xEE});
    }
    fields.insert(fields.end(), counter.begin(), counter.end());
    if (a.mac) {
        control |= 1u << 10;
        fields.insert(fields.end(), std::size_t(a.macLength), 0xA0);
    }
    if (a.messageLength) {
        control |= 1u << 12;
        fields.insert(fields.end(), {0x33, 0x00});
    }
    // The control word goes in front, low byte first. For mac4KeyInfoLength the control word is
    // 3E00h, and the fields total 2+1+2+4+4+2 = 15 bytes, which becomes the AFL length byte.
    fields.insert(fields.begin(), {std::uint8_t(control & 0xFF), std::uint8_t(control >> 8)});

    MBusAes aes;
    std::array<std::uint8_t, 16> message{};
    std::copy(counter.begin(), counter.end(), message.begin() + 1);
    const Bytes ll = hexBytes(kLinkLayer);
    std::copy(ll.begin() + 3, ll.begin() + 7, message.begin() + 5);
    std::fill(message.begin() + 9, message.end(), 0x07);
    // The same derivation input as mode7(), but with counter 05 06 07 08.
    const auto cipher = aes.cbcEncrypt(*aes.cmac(key, message), AesBlock{}, kPlain);
    // The long header repeats identification 12345678h with the link layer's manufacturer, version
    // and device type. "42 00 10 07 00" is access, status, one block in mode 7, and the extension
    // byte.
    return telegram(test::concat({hexBytes("8C 20 01 90"),
                                  {std::uint8_t(fields.size())},
                                  fields,
                                  hexBytes(a.longHeader ? "72 78 56 34 12 22 04 01 07" : "7A"),
                                  hexBytes("42 00 10 07 00"),
                                  *cipher}));
}

TEST_F(Intake, Mode7FindsTheCipherBehindEveryLayerField)
{
    // macLength follows the authentication type. Three rows set the MAC bit yet write no MAC
    // bytes: type 0, unknown type 9, and no message control byte. Decryption still succeeding
    // there means the intake reads no MAC for those types.
    const AflLayout layouts[] = {
        {"mac2", 3, false, true, 2, false, false},
        {"mac4KeyInfoLength", 4, true, true, 4, true, false},
        {"mac12", 6, false, true, 12, false, false},
        {"mac16Length", 7, false, true, 16, true, false},
        {"mac12Type8", 8, false, true, 12, false, false},
        {"noMacType0", 0, false, true, 0, false, false},
        {"unknownTypeReadsNoMac", 9, true, true, 0, false, false},
        {"noControlByteReadsNoMac", -1, false, true, 0, false, false},
        {"longHeader", 5, false, true, 8, false, true},
        {"longHeaderKeyInfoLength", 5, true, false, 0, true, true},
    };
    for (const AflLayout& a : layouts) {
        SCOPED_TRACE(a.name);
        m_list.clear();
        // The list is cleared first so knownMeterWithKey() puts the meter at index 0.
        knownMeterWithKey();
        const WirelessIntake r = take(mode7Behind(a, kKey), kLater);
        EXPECT_FALSE(r.decryptFailed);
        EXPECT_FALSE(m_list[0]->Cripted);
        ASSERT_EQ(realRecords(*m_list[0]), 2u);
        EXPECT_EQ(m_list[0]->List_Var[2].ValueStr, QStringLiteral("123.456"));
    }
}

TEST(IntakeHelpers, HexTextToBytes)
{
    // Both letter cases are accepted.
    EXPECT_EQ(TWMBusIntake::HexStr_To_Bin(QStringLiteral("2F2fA0")), QByteArray("\x2F\x2F\xA0", 3));
    // Odd-length text yields an empty array rather than a partial one.
    EXPECT_EQ(TWMBusIntake::HexStr_To_Bin(QStringLiteral("1")), QByteArray());
}

// Which telegrams can be read, with the record count when they can.
struct ReadCase {
    std::string name;
    const char* body;
    bool cripted;
    std::size_t records;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Mode-5 and mode-7 payloads that open with 2F 2F are read as plain. Other leading bytes leave the
// meter Cripted with no records, and so do mode 3, CI 8Eh and the unknown CI 51h.
const ReadCase kReadCases[] = {
    {"short7AMode0", "7A 01 00 00 00 01 FD 17 05", false, 1},
    {"short7AMode5Plain", "7A 01 00 10 05 2F 2F 01 FD 17 05", false, 3},
    {"short7AMode5Encrypted", "7A 01 00 10 05 11 22 01 FD 17 05", true, 0},
    {"short7AMode3", "7A 01 00 00 03 01 FD 17 05", true, 0},
    {"long72Mode0", "72 11 11 11 11 22 04 01 07 01 00 00 00 01 FD 17 05", false, 1},
    {"long72FillersAnyMode", "72 11 11 11 11 22 04 01 07 01 00 10 07 2F 2F 01 FD 17 05", false, 3},
    {"long72Encrypted", "72 11 11 11 11 22 04 01 07 01 00 10 05 11 22 01 FD 17 05", true, 0},
    {"ell8CNoHeader", "8C 20 01 78 01 FD 17 05", false, 1},
    {"ell8CShortMode0", "8C 20 01 7A 01 00 00 00 01 FD 17 05", false, 1},
    {"ell8CShortMode5Plain", "8C 20 01 7A 01 00 10 05 2F 2F 01 FD 17 05", false, 3},
    {"ell8CLongMode0", "8C 20 01 72 11 11 11 11 22 04 01 07 01 00 00 00 01 FD 17 05", false, 1},
    {"ell8CAflShortPlain",
     "8C 20 01 90 0F 00 2C 05 01 00 00 00 00 00 00 00 00 00 00 00 7A 01 00 10 07 00 2F 2F "
     "01 FD 17 05",
     false, 3},
    {"ell8CAflLongPlain",
     "8C 20 01 90 0F 00 2C 05 01 00 00 00 00 00 00 00 00 00 00 00 72 11 11 11 11 22 04 01 07 "
     "01 00 10 07 00 2F 2F 01 FD 17 05",
     false, 3},
    {"ell8CAflEncrypted",
     "8C 20 01 90 0F 00 2C 05 01 00 00 00 00 00 00 00 00 00 00 00 7A 01 00 10 07 00 11 22 "
     "01 FD 17 05",
     true, 0},
    {"ell8DNoHeader", "8D 20 01 00 00 00 00 00 00 78 01 FD 17 05", false, 1},
    {"ell8DShortMode0", "8D 20 01 00 00 00 00 00 00 7A 01 00 00 00 01 FD 17 05", false, 1},
    {"ell8DLongMode0",
     "8D 20 01 00 00 00 00 00 00 72 11 11 11 11 22 04 01 07 01 00 00 00 01 FD 17 05", false, 1},
    {"ell8DAflReadableWithoutLayout", "8D 20 01 00 05 00 00 00 00 90 00 00 00 00 00 00 2F 2F 05",
     false, 0},
    {"ell8ENeverReadable", "8E 20 01 00 00 00 00 00 00 78 01 FD 17 05", true, 0},
    {"unknownCi", "51 01 00 00 00 00 00 00 00 00 01 FD 17 05", true, 0},
};

class Readability : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Readability, Rows)
{
    // Each row gets its own list and intake, so its meter is always created at index 0.
    const ReadCase& c = GetParam();
    TSlaveWMBusList list;
    TWMBusIntake intake;
    const WirelessIntake r = intake.Decode_Frame_Wireless(telegram(c.body),
                                                          TRadioModule::rmRadioCrafts, list,
                                                          kFirst);
    ASSERT_EQ(r.index, 0);
    EXPECT_EQ(list[0]->Cripted, c.cripted);
    EXPECT_EQ(list[0]->List_Var.size(), c.records);
    // No row here is expected to raise a fault, including the rows whose meter stays Cripted.
    EXPECT_FALSE(r.fault);
}

// Each instance is named after ReadCase::name, so every name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Telegrams, Readability, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zfw
