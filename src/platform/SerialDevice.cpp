/*
 * Implements the serial device interface over a POSIX terminal descriptor, and maps a SerialLine
 * onto termios settings. The terminal is opened non-blocking, so reads and writes return at once
 * and the bounded waits go through poll(). waitEvent() polls a wake-up pipe and the terminal every
 * kEventPollMs. It derives events by comparing queue sizes, modem lines and the kernel's interrupt
 * counters with the values kept from the previous look, starting from those taken at open(). Line
 * errors found by the waiting thread reach other threads through an atomic word that lineErrors()
 * clears.
 */
#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zfw {

// Sets a rate without a standard code through the kernel's termios2 interface (its own unit:
// that header cannot be mixed with <termios.h>).
bool setOtherSerialRate(int fd, std::uint32_t rate);

namespace {

struct RateCode {
    std::uint32_t rate;
    speed_t code;
};
// applySerialLine looks for an exact match: 115200 gives B115200, while 250000 matches nothing and
// is flagged as an other rate.
constexpr RateCode kRateCodes[] = {{110, B110},        {300, B300},       {600, B600},
                                   {1200, B1200},      {2400, B2400},     {4800, B4800},
                                   {9600, B9600},      {19200, B19200},   {38400, B38400},
                                   {57600, B57600},    {115200, B115200}, {1500000, B1500000},
                                   {3000000, B3000000}};

// How often a wait for events looks at the modem lines and the queues: a terminal signals
// readable data through poll(), but line changes of most adapters only by being asked.
constexpr int kEventPollMs = 20;

class TerminalDevice final : public ISerialDevice {
public:
    // The pipe serves wakeUp(): a byte written to one end makes the other readable to
    // waitEvent()'s poll. On failure both ends stay -1, so wakeUp() writes nothing and poll()
    // skips the negative descriptor.
    TerminalDevice()
    {
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            m_wake[0] = m_wake[1] = -1;
    }
    ~TerminalDevice() override
    {
        close();
        for (int fd : m_wake)
            if (fd >= 0)
                ::close(fd);
    }
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    int open(const QString& path) override
    {
        // A second open without close() is refused rather than leaking the first descriptor.
        if (m_fd >= 0)
            return EBUSY;
        const int fd = ::open(path.toLocal8Bit().constData(),
                              O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno;
        if (!::isatty(fd)) {
            ::close(fd);
            return ENOTTY;
        }
        m_fd = fd;
        m_lastIn = 0;
        m_lastOut = 0;
        m_hungUp = false;
        // Baselines for changes(): the queues count as empty, and the counters and modem lines are
        // read now, so the first waitEvent() reports only what changes after opening.
        m_lastCounts = counts();
        modemLines(&m_lastLines);
        m_errors = 0;
        return 0;
    }

    void close() override
    {
        if (m_fd < 0)
            return;
        ::tcflush(m_fd, TCIOFLUSH);
        ::close(m_fd);
        m_fd = -1;
    }

    bool isOpen() const override { return m_fd >= 0; }
    int handle() const override { return m_fd; }

    int setLine(const SerialLine& line) override
    {
        if (m_fd < 0)
            return EBADF;
        // Starts from the terminal's present settings, so the fields applySerialLine does not
        // touch keep their values.
        termios t{};
        if (::tcgetattr(m_fd, &t) != 0)
            return errno;
        bool otherRate = false;
        if (const int rc = applySerialLine(t, line, &otherRate))
            return rc;
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0)
            return errno;
        // setOtherSerialRate may fail with errno at 0; EINVAL is returned then.
        if (otherRate && !setOtherSerialRate(m_fd, line.baudRate))
            return errno ? errno : EINVAL;
        return 0;
    }

    bool currentLine(SerialLine* line) const override
    {
        termios t{};
        if (m_fd < 0 || ::tcgetattr(m_fd, &t) != 0)
            return false;
        line->parityCheck = (t.c_iflag & INPCK) != 0;
        line->ctsFlow = (t.c_cflag & CRTSCTS) != 0;
        line->xonOutput = (t.c_iflag & IXON) != 0;
        line->xonInput = (t.c_iflag & IXOFF) != 0;
        return true;
    }
    int waitReadable(int timeoutMs) override { return waitFor(POLLIN, timeoutMs); }
    int waitWritable(int timeoutMs) override { return waitFor(POLLOUT, timeoutMs); }

    qint64 read(char* into, qint64 count) override
    {
        const ssize_t n = ::read(m_fd, into, static_cast<size_t>(count));
        // A line that hung up (its adapter pulled, the other end of a pseudo-terminal
        // closed) reads as empty for ever; tell it from a quiet line.
        if (n == 0 && count > 0 && hungUp())
            return -EIO;
        // EAGAIN on the non-blocking descriptor means nothing was there, and is reported as 0 like
        // a quiet line; other errors come back negated.
        if (n >= 0)
            return n;
        return errno == EAGAIN ? 0 : -errno;
    }

    qint64 write(const char* from, qint64 count) override
    {
        const ssize_t n = ::write(m_fd, from, static_cast<size_t>(count));
        if (n >= 0)
            return n;
        // A full output queue (EAGAIN) reads as 0 bytes written.
        return errno == EAGAIN ? 0 : -errno;
    }

    int inQueue() const override { return queue(FIONREAD); }
    int outQueue() const override { return queue(TIOCOUTQ); }
    // exchange reads and clears in one step, so bits that changes() adds on the waiting thread
    // meanwhile are kept for the next call.
    int lineErrors() override { return m_errors.exchange(0); }

    bool modemLines(ModemLines* lines) const override
    {
        *lines = {};
        // Lines were cleared first, so a false return also leaves all four clear; the aggregate
        // below follows the field order cts, dsr, ring, rlsd.
        int bits = 0;
        if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &bits) != 0)
            return false;
        *lines = {(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RI) != 0,
                  (bits & TIOCM_CD) != 0};
        return true;
    }

    int setDtr(bool on) override { return modemBit(TIOCM_DTR, on); }
    int setRts(bool on) override { return modemBit(TIOCM_RTS, on); }
    int setBreak(bool on) override
    {
        return m_fd < 0 ? EBADF : result(::ioctl(m_fd, on ? TIOCSBRK : TIOCCBRK));
    }
    int setXon(bool on) override
    {
        return m_fd < 0 ? EBADF : result(::tcflow(m_fd, on ? TCOON : TCOOFF));
    }
    void purge(bool input, bool output) override
    {
        if (m_fd < 0 || (!input && !output))
            return;
        ::tcflush(m_fd, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
    }

    std::uint32_t waitEvent(std::uint32_t mask) override
    {
        // Each round lasts at most kEventPollMs, whether or not poll() reported anything, so line
        // changes are still noticed by asking.
        for (;;) {
            if (m_fd < 0)
                return 0;
            // Data already announced keeps the terminal readable; wait for more by asking.
            const bool watchInput = (mask & serial::kRxChar) && m_lastIn == 0;
            // A hung-up terminal reports POLLHUP whatever is asked, so polling it would
            // return at once for ever; from then on only the wake-up and the period count.
            pollfd p[2] = {{m_wake[0], POLLIN, 0},
                           {m_hungUp ? -1 : m_fd, short(watchInput ? POLLIN : 0), 0}};
            ::poll(p, 2, kEventPollMs);
            // Once set, the terminal is left out of later polls until open() resets the flag.
            if (p[1].revents & (POLLHUP | POLLERR | POLLNVAL))
                m_hungUp = true;
            if (p[0].revents & POLLIN) {
                char drain[64];
                // The pipe is drained fully: several wakeUp() calls made before this point end
                // only this one wait.
                while (::read(m_wake[0], drain, sizeof drain) > 0) {}
                return 0;
            }
            // changes() updates every baseline, including events outside mask, so those are
            // consumed here and never reported later.
            if (const std::uint32_t seen = changes() & mask)
                return seen;
        }
    }

    void wakeUp() override
    {
        if (m_wake[1] >= 0) {
            const char one = 1;
            // The pipe is non-blocking: when it is full, a wake-up is pending already, so a lost
            // byte changes nothing.
            [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &one, 1);
        }
    }

private:
    static int result(int rc) { return rc == 0 ? 0 : errno; }

    bool hungUp() const
    {
        pollfd p{m_fd, 0, 0};
        // Asks for no events; POLLHUP, POLLERR and POLLNVAL are reported anyway, which tells a
        // closed line from one with nothing to read.
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

    int waitFor(short what, int timeoutMs)
    {
        if (m_fd < 0)
            return -EBADF;
        pollfd p{m_fd, what, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0)
            return -errno;
        if (ready == 0)
            return 0;
        if (p.revents & (POLLERR | POLLNVAL))
            return -EIO;
        // POLLHUP alone still counts as ready, so the following read() sees the hang-up and
        // returns -EIO.
        return 1;
    }

    int queue(unsigned long request) const
    {
        int n = 0;
        // -1 covers both a closed device and a request the terminal does not support.
        if (m_fd < 0 || ::ioctl(m_fd, request, &n) != 0)
            return -1;
        return n;
    }

    int modemBit(int bit, bool on)
    {
        if (m_fd < 0)
            return EBADF;
        // TIOCMBIS raises and TIOCMBIC drops only the bits given, leaving the other modem lines as
        // they are.
        return result(::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bit));
    }

    // Break and line-error counters; a terminal without them (a pseudo-terminal) stays at 0.
    serial_icounter_struct counts() const
    {
        serial_icounter_struct c{};
        if (m_fd < 0 || ::ioctl(m_fd, TIOCGICOUNT, &c) != 0)
            return {};
        return c;
    }

    // Events since the last look.
    std::uint32_t changes()
    {
        std::uint32_t events = 0;
        const int in = inQueue();
        // Only growth counts as new data: 4 bytes seen and 10 now gives kRxChar, 10 seen and 4 now
        // (some were read) gives none.
        if (in > m_lastIn)
            events |= serial::kRxChar;
        // A failed query (-1) is stored as 0.
        m_lastIn = in > 0 ? in : 0;
        const int out = outQueue();
        // Reports the step from non-empty to empty only: 5 then 0 gives kTxEmpty, 0 then 0 does
        // not.
        if (m_lastOut > 0 && out == 0)
            events |= serial::kTxEmpty;
        m_lastOut = out > 0 ? out : 0;
        ModemLines lines;
        modemLines(&lines);
        if (lines.cts != m_lastLines.cts)
            events |= serial::kCts;
        if (lines.dsr != m_lastLines.dsr)
            events |= serial::kDsr;
        if (lines.rlsd != m_lastLines.rlsd)
            events |= serial::kRlsd;
        // Ring reports only its rising edge; the other lines report any change.
        if (lines.ring && !m_lastLines.ring)
            events |= serial::kRing;
        m_lastLines = lines;
        const serial_icounter_struct c = counts();
        int errors = 0;
        // Counters are compared for change, not growth; a break sets both the event and the
        // kBreakSeen error bit.
        if (c.brk != m_lastCounts.brk) {
            events |= serial::kBreak;
            errors |= serial::kBreakSeen;
        }
        if (c.frame != m_lastCounts.frame)
            errors |= serial::kFrameError;
        if (c.parity != m_lastCounts.parity)
            errors |= serial::kParityError;
        if (c.overrun != m_lastCounts.overrun || c.buf_overrun != m_lastCounts.buf_overrun)
            errors |= serial::kOverrun;
        // A break alone does not raise kError: errors equal to kBreakSeen mask to 0.
        if (errors & ~serial::kBreakSeen)
            events |= serial::kError;
        // Collected until lineErrors() takes them.
        m_errors |= errors;
        m_lastCounts = c;
        // The event character (kRxFlag) has no terminal counterpart and is never reported.
        return events;
    }

    int m_fd = -1;
    // The first entry is the read end polled by waitEvent(), the second the write end used by
    // wakeUp().
    int m_wake[2] = {-1, -1};
    // Seen by the waiting thread only.
    int m_lastIn = 0;
    int m_lastOut = 0;
    bool m_hungUp = false;
    ModemLines m_lastLines;
    serial_icounter_struct m_lastCounts{};
    // Atomic because the waiting thread adds bits while another thread takes them.
    std::atomic<int> m_errors{0};
};

}  // namespace

int applySerialLine(termios& t, const SerialLine& line, bool* otherRate)
{
    ::cfmakeraw(&t);
    // CREAD enables the receiver; CLOCAL makes the terminal ignore the modem control lines.
    t.c_cflag |= CREAD | CLOCAL;
    speed_t code = 0;
    // Rates in the table are distinct, so at most one entry matches.
    for (const RateCode& r : kRateCodes)
        if (r.rate == line.baudRate)
            code = r.code;
    *otherRate = code == 0;
    if (code != 0) {
        ::cfsetispeed(&t, code);
        ::cfsetospeed(&t, code);
    }
    t.c_cflag &= ~CSIZE;
    switch (line.byteSize) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    // Returns with t partly changed; setLine does not apply it then.
    default: return EINVAL;
    }
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    // Parity 0, or any value above 4, leaves parity off; CMSPAR turns odd into mark and even into
    // space.
    switch (line.parity) {
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // A terminal knows one or two stop bits; one and a half is sent as two.
    if (line.stopBits == 0)
        t.c_cflag &= ~CSTOPB;
    else
        t.c_cflag |= CSTOPB;
    if (line.parityCheck)
        t.c_iflag |= INPCK;
    else
        t.c_iflag &= ~INPCK;
    if (line.ctsFlow)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~CRTSCTS;
    // Both flags are cleared first, so each one ends up exactly as its field asks.
    t.c_iflag &= ~(IXON | IXOFF);
    if (line.xonOutput)
        t.c_iflag |= IXON;
    if (line.xonInput)
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(line.xonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(line.xoffChar);
    // Reads return at once with what is there.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return 0;
}

std::unique_ptr<ISerialDevice> makeTerminalDevice() { return std::make_unique<TerminalDevice>(); }

}  // namespace zfw
