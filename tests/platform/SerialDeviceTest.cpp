/*
 * Tests the terminal serial device in two ways. applySerialLine is checked on a bare termios, with
 * no device, to show how SerialLine fields turn into flags, rates and control characters. The
 * TerminalLine fixture opens a pseudo-terminal pair: the device opens the slave side and the test
 * writes to and reads from the master side. The fixture cases check that settings reach the
 * kernel, that flow control reads back, that a nonstandard rate is stored, that reads and waits do
 * not block, and how event waits and wake-up behave. A last test covers the error codes when the
 * path is not a terminal and calls on a device that is not open.
 */
#include "platform/SerialDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace zfw {
namespace {

// A pseudo-terminal: the test holds the controlling side, the device opens the other.
class TerminalLine : public ::testing::Test {
protected:
    // Stays -1 until SetUp opens the master side; TearDown closes it after the device.
    int master = -1;
    QString path;
    std::unique_ptr<ISerialDevice> device = makeTerminalDevice();

    void SetUp() override
    {
        // POSIX requires grantpt and unlockpt before the slave named by ptsname can be opened. A
        // failing ASSERT here stops the test before any case runs.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        path = QString::fromLocal8Bit(ptsname(master));
        ASSERT_EQ(device->open(path), 0);
        ASSERT_EQ(device->setLine(SerialLine{}), 0);  // raw, no echo
    }
    void TearDown() override
    {
        device->close();
        ::close(master);
    }
    // Opens a second descriptor on the slave, so the attributes come from the kernel and not from
    // the device's own state. EXPECT is used instead of ASSERT because ASSERT cannot be used in a
    // function that returns a value.
    termios settings()
    {
        termios t{};
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(tcgetattr(fd, &t), 0);
        ::close(fd);
        return t;
    }
};

TEST(SerialLineSettings, MapToTerminalSettings)
{
    SerialLine line;
    line.baudRate = 2400;
    line.byteSize = 7;
    // As the checks below show, parity 2 sets PARENB without PARODD, which is even parity.
    line.parity = 2;
    line.stopBits = 2;
    line.ctsFlow = true;
    termios t{};
    bool otherRate = true;
    // The third argument reports whether the rate lacks a standard B-constant. 2400 has one, so it
    // stays false.
    ASSERT_EQ(applySerialLine(t, line, &otherRate), 0);
    EXPECT_FALSE(otherRate);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B2400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS7));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), tcflag_t(PARENB));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    // VMIN and VTIME of 0 make a read return at once with whatever is queued, even nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);

    // 56000 has no B-constant, so the rate is flagged as other.
    line.baudRate = 56000;
    line.parity = 3;    // mark
    line.stopBits = 1;  // one and a half goes as two
    line.ctsFlow = false;
    line.xonOutput = true;
    line.xonInput = true;
    line.xonChar = 0x11;
    line.xoffChar = 0x13;
    line.parityCheck = true;
    ASSERT_EQ(applySerialLine(t, line, &otherRate), 0);
    EXPECT_TRUE(otherRate);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_NE(t.c_iflag & INPCK, 0u);
    // Mark parity needs all three bits: PARENB, PARODD and CMSPAR.
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), tcflag_t(PARENB | PARODD | CMSPAR));
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);

    // Parity checking switched off again is off on the terminal too.
    line.parityCheck = false;
    ASSERT_EQ(applySerialLine(t, line, &otherRate), 0);
    EXPECT_EQ(t.c_iflag & INPCK, 0u);

    line.byteSize = 4;
    // Four data bits have no CS value. The error is returned as the result, not left in errno.
    EXPECT_EQ(applySerialLine(t, line, &otherRate), EINVAL);
}

TEST_F(TerminalLine, SetLineReachesTheTerminal)
{
    SerialLine line;
    line.baudRate = 4800;
    line.xonInput = true;
    ASSERT_EQ(device->setLine(line), 0);
    const termios t = settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    // xonInput maps to IXOFF, the input side of XON/XOFF flow control.
    EXPECT_NE(t.c_iflag & IXOFF, 0u);
    line.byteSize = 4;
    // An invalid line is refused with EINVAL even when the device is open.
    EXPECT_EQ(device->setLine(line), EINVAL);
}

TEST_F(TerminalLine, CurrentLineTellsTheFlowControlSet)
{
    SerialLine line;
    line.ctsFlow = line.xonOutput = line.parityCheck = true;
    ASSERT_EQ(device->setLine(line), 0);
    SerialLine now;
    ASSERT_TRUE(device->currentLine(&now));
    EXPECT_TRUE(now.ctsFlow && now.xonOutput && now.parityCheck);
    EXPECT_FALSE(now.xonInput);
    ASSERT_EQ(device->setLine(SerialLine{}), 0);
    ASSERT_TRUE(device->currentLine(&now));
    EXPECT_FALSE(now.ctsFlow || now.xonOutput || now.xonInput || now.parityCheck);
    device->close();
    // Once the device is closed, currentLine fails instead of returning old settings.
    EXPECT_FALSE(device->currentLine(&now));
}

TEST_F(TerminalLine, ARateWithoutAStandardCodeIsSetExactly)
{
    SerialLine line;
    line.baudRate = 56000;
    ASSERT_EQ(device->setLine(line), 0);
    // The rate field holds the kernel's "other rate" code rather than a standard one.
    constexpr tcflag_t kOtherRate = 0010000;
    EXPECT_EQ(settings().c_cflag & CBAUD, kOtherRate);
}

TEST_F(TerminalLine, ReadsAtOnceAndWaitsBoundedly)
{
    char buffer[8];
    // With nothing queued, read returns 0 immediately, and waitReadable returns 0 once its 20 ms
    // run out.
    EXPECT_EQ(device->read(buffer, sizeof buffer), 0);
    EXPECT_EQ(device->waitReadable(20), 0);
    ASSERT_EQ(::write(master, "ab", 2), 2);
    // Bytes written on the master side make the slave readable, and waitReadable then reports 1.
    EXPECT_EQ(device->waitReadable(2000), 1);
    EXPECT_EQ(device->read(buffer, sizeof buffer), 2);
    EXPECT_EQ(device->waitWritable(2000), 1);
    EXPECT_EQ(device->write("xyz", 3), 3);
    EXPECT_EQ(::read(master, buffer, sizeof buffer), 3);
    // Both bytes were consumed by the read above, so the input queue is empty.
    EXPECT_EQ(device->inQueue(), 0);
}

TEST_F(TerminalLine, WaitForEventsSeesCharactersAndEndsOnWakeUp)
{
    ASSERT_EQ(::write(master, "q", 1), 1);
    // Only events from the requested mask that actually happened are returned: a character
    // arrived, CTS did not change.
    EXPECT_EQ(device->waitEvent(serial::kRxChar | serial::kCts), serial::kRxChar);
    // The wake-up is issued before the wait, so the next waitEvent returns 0 at once instead of
    // blocking.
    device->wakeUp();
    EXPECT_EQ(device->waitEvent(serial::kRxChar), 0u) << "the announced byte is no new event";
}

TEST(TerminalDevice, RefusesWhatIsNoTerminal)
{
    auto device = makeTerminalDevice();
    // /dev/null opens but is not a terminal, so the device refuses it with ENOTTY and stays
    // closed.
    EXPECT_EQ(device->open(QStringLiteral("/dev/null")), ENOTTY);
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(device->open(QStringLiteral("/dev/ttyNoSuchPort9")), ENOENT);
    // On a device that is not open, inQueue gives -1, modemLines fails, setDtr returns EBADF and
    // waitEvent returns 0.
    EXPECT_EQ(device->inQueue(), -1);
    ModemLines lines;
    EXPECT_FALSE(device->modemLines(&lines));
    EXPECT_EQ(device->setDtr(true), EBADF);
    EXPECT_EQ(device->waitEvent(serial::kRxChar), 0u);
}

}  // namespace
}  // namespace zfw
