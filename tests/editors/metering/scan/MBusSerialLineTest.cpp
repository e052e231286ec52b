#include "editors/metering/scan/MBusSerialLine.h"

#include "FakeGatewayLine.h"
#include "support/FakeSerialDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace zfw;
using zfw::test::FakeGatewayLine;
using zfw::test::FakeScanClock;
using zfw::test::FakeSerialDevice;

namespace {

class SerialScanLine : public ::testing::Test {
protected:
    std::shared_ptr<FakeSerialDevice::State> device = std::make_shared<FakeSerialDevice::State>();
    FakeScanClock clock;
    TSerialScanLine line{std::make_unique<FakeSerialDevice>(device), clock};

    void arrive(const QByteArray& bytes)
    {
        std::lock_guard lock(device->mutex);
        device->input += bytes;
    }
    // What the line hands over once it has been silent long enough after what arrived.
    std::optional<QByteArray> afterSilence()
    {
        if (auto answer = line.takeAnswer())
            return answer;
        clock.sleep(line.silence());
        return line.takeAnswer();
    }
};

TEST_F(SerialScanLine, OpensAtTheScansSpeedAndParity)
{
    struct Case {
        qint32 baud, parity;
        std::uint8_t lineParity;  // the device's numbering: 0 none, 1 odd, 2 even
    };
    for (const Case& c : {Case{2400, 1, 2}, Case{300, 2, 1}, Case{38400, 0, 0}}) {
        QString error;
        ASSERT_TRUE(line.open(QStringLiteral("ttyUSB0"), c.baud, c.parity, &error))
            << error.toStdString();
        EXPECT_EQ(device->path, QStringLiteral("/dev/ttyUSB0"));
        const SerialLine& set = device->lines.back();
        EXPECT_EQ(set.baudRate, static_cast<std::uint32_t>(c.baud));
        EXPECT_EQ(set.parity, c.lineParity) << c.baud;
        EXPECT_EQ(set.byteSize, 8);
        EXPECT_EQ(set.stopBits, 0);
        EXPECT_FALSE(set.ctsFlow || set.xonInput || set.xonOutput);
        line.release();
        EXPECT_FALSE(line.isOpen());
    }
}

TEST_F(SerialScanLine, RefusesWhatThePortCannotDo)
{
    QString error;
    EXPECT_FALSE(line.open(QStringLiteral("ttyS0"), 2401, 1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(line.open(QStringLiteral("ttyS0"), 2400, 3, &error));
    EXPECT_FALSE(line.open(QString(), 2400, 1, &error));
    device->openError = 2;
    error.clear();
    EXPECT_FALSE(line.open(QStringLiteral("ttyS9"), 2400, 1, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error accessing specified device")))
        << error.toStdString();
    EXPECT_FALSE(line.isOpen());
}

TEST_F(SerialScanLine, CutsTheByteStreamIntoAnswers)
{
    ASSERT_TRUE(line.open(QStringLiteral("ttyS0"), 2400, 1, nullptr));
    const QByteArray frame = FakeGatewayLine::frameOf({0, "12345678", 1}, 5, 0);
    const QByteArray shortFrame = QByteArray::fromHex("105b057016");

    // A frame in pieces is one answer, handed over at its stop byte.
    arrive(frame.left(3));
    EXPECT_EQ(line.takeAnswer(), std::nullopt);
    arrive(frame.mid(3, 10));
    EXPECT_EQ(line.takeAnswer(), std::nullopt);
    arrive(frame.mid(13) + shortFrame);
    EXPECT_EQ(line.takeAnswer(), frame);
    EXPECT_EQ(line.takeAnswer(), shortFrame);
    // A frame cut short ends with the silence, as it is.
    arrive(frame.left(10));
    EXPECT_EQ(line.takeAnswer(), std::nullopt);
    EXPECT_EQ(afterSilence(), frame.left(10));

    // An acknowledgement, or what several meters sent at once, ends with the silence.
    arrive(QByteArray(1, char(0xE5)));
    EXPECT_EQ(line.takeAnswer(), std::nullopt);
    EXPECT_EQ(afterSilence(), QByteArray(1, char(0xE5)));
    const QByteArray collision = QByteArray::fromHex("e5f3e5");
    arrive(collision);
    EXPECT_EQ(afterSilence(), collision);
    arrive(QByteArray::fromHex("6812136800"));
    EXPECT_EQ(afterSilence(), QByteArray::fromHex("6812136800"));
    EXPECT_EQ(line.takeAnswer(), std::nullopt);

    // Bytes left over from before a send are no answer to it.
    arrive(QByteArray(1, char(0xE5)));
    line.send(QByteArray::fromHex("107bfe7916"));
    EXPECT_EQ(afterSilence(), std::nullopt);
    EXPECT_EQ(device->written, QByteArray::fromHex("107bfe7916"));
    EXPECT_FALSE(line.broken());
}

TEST_F(SerialScanLine, AWriteThatFailsBreaksTheLine)
{
    ASSERT_TRUE(line.open(QStringLiteral("ttyS0"), 2400, 1, nullptr));
    {
        std::lock_guard lock(device->mutex);
        device->open = false;  // the adapter was pulled out
    }
    line.send(QByteArray::fromHex("107bfe7916"));
    EXPECT_TRUE(line.broken());
}

// A broken line ends the scan as failed at once: every wait would only time out, and a line
// full of meters would end as a normal scan that found none.
class BrokenLine final : public IScanLine {
public:
    int sends = 0;
    void send(const QByteArray&) override { ++sends; }
    std::optional<QByteArray> takeAnswer() override { return std::nullopt; }
    void release() override {}
    bool broken() const override { return sends >= 3; }
};

TEST(WiredScanOverABrokenLine, EndsAsFailedWithoutTheEndNotice)
{
    BrokenLine broken;
    FakeScanClock clock;
    int notFound = 0;
    int ends = 0;
    TWiredScanMachine machine(broken, clock, [&](int kind, int, int found, int) {
        notFound += kind == 2 && found == 0;
        ends += kind == 3;
    });
    TWiredScanSettings settings;
    settings.Select_Hardware = TSelectHard::shSerial;
    machine.begin(settings);
    for (int i = 0; i < 100000 && machine.inScan(); ++i) {
        machine.Scan_Decode();
        clock.sleep(40);
    }
    EXPECT_FALSE(machine.inScan());
    EXPECT_EQ(machine.result(), 2);
    EXPECT_LE(notFound, 2);
    EXPECT_EQ(ends, 0);
}

}  // namespace
