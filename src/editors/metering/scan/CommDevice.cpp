#include "editors/metering/scan/CommDevice.h"

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>

namespace zfw {

namespace {

// A line event should not wait behind the window's own work, so the event thread runs one
// step above the process. Only a privileged process may raise it; otherwise it stays level.
void raiseThreadPriority()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice - 1);
}

}  // namespace

SerialLine serialLineOf(const TDcb& block)
{
    SerialLine line;
    line.baudRate = block.BaudRate;
    line.byteSize = block.ByteSize;
    line.parity = block.Parity;
    line.stopBits = block.StopBits;
    line.parityCheck = (block.Flags & dcb::kParityCheck) != 0;
    line.ctsFlow = (block.Flags & dcb::kOutxCtsFlow) != 0;
    line.xonOutput = (block.Flags & dcb::kOutX) != 0;
    line.xonInput = (block.Flags & dcb::kInX) != 0;
    line.xonChar = block.chars.XonChar;
    line.xoffChar = block.chars.XoffChar;
    return line;
}

TDcb withTerminalFlags(const TDcb& block, const SerialLine& line)
{
    TDcb result = block;
    const auto flag = [&](std::uint32_t bits, bool on) {
        if (on)
            result.Flags |= bits;
        else
            result.Flags &= ~bits;
    };
    flag(dcb::kParityCheck, line.parityCheck);
    flag(dcb::kOutxCtsFlow | dcb::kRtsHandshake, line.ctsFlow);
    flag(dcb::kOutX, line.xonOutput);
    flag(dcb::kInX, line.xonInput);
    return result;
}

TComm::TComm(std::unique_ptr<ISerialDevice> device)
    : m_device(std::move(device)),
      m_store([this](const TCommProperties& p) { return applyBlock(p); }),
      m_context(std::make_unique<TThreadTasks>())
{
}

TComm::~TComm()
{
    Close();
    m_context.reset();
}

TDcb TComm::block() const
{
    std::lock_guard lock(m_blockMutex);
    return m_block;
}

std::optional<CommError> TComm::applyBlock(const TCommProperties& p)
{
    if (!m_device->isOpen())
        return std::nullopt;
    // The flags start from what the device is set to now, so that the default flow control
    // keeps a line that was set up outside this port; the flags without a terminal meaning
    // are only known to the kept block.
    SerialLine now;
    const bool readable = m_device->currentLine(&now);
    TDcb block;
    {
        std::lock_guard lock(m_blockMutex);
        if (readable)
            m_block = withTerminalFlags(m_block, now);
        m_block = UpdateDataControlBlock(m_block, p);
        block = m_block;
    }
    if (const int rc = m_device->setLine(serialLineOf(block)))
        return RaiseCommError(QStringLiteral("Error updating DataControlBlock"), rc);
    return std::nullopt;
}

std::optional<CommError> TComm::Open()
{
    if (m_open)
        return RaiseCommError(QStringLiteral("Port already assigned (open)"), -1);
    QString path = m_store.properties().DeviceName;
    if (!path.startsWith(u'/'))
        path = QStringLiteral("/dev/") + path;
    if (const int rc = m_device->open(path)) {
        if (rc == ENOTTY)
            return RaiseCommError(QStringLiteral("Invalid device handle, access denied"), -1);
        return RaiseCommError(QStringLiteral("Error accessing specified device"), rc);
    }
    m_store.setOpen(true);
    // The old component left the port open with its event thread running when a later step
    // failed, so Enabled stayed true after a failed Open; close it again instead.
    if (auto error = applyBlock(m_store.properties())) {
        m_store.setOpen(false);
        m_device->close();
        return error;
    }
    m_open = true;
    startEventThread();
    return std::nullopt;
}

void TComm::Close()
{
    if (!m_open)
        return;
    stopEventThread();
    ++m_generation;
    m_open = false;
    m_xoffHeld = false;
    {
        std::lock_guard lock(m_ioMutex);
        m_device->close();
    }
    m_store.setOpen(false);
}

void TComm::startEventThread()
{
    {
        std::lock_guard lock(m_eventMutex);
        m_stop = false;
        m_delivered = true;
    }
    const std::uint32_t mask = eventMask(m_store.properties().MonitorEvents);
    const int generation = m_generation.load();
    m_eventThread = std::thread([this, mask, generation] {
        raiseThreadPriority();
        for (;;) {
            {
                std::lock_guard lock(m_eventMutex);
                if (m_stop)
                    break;
            }
            const std::uint32_t status = m_device->waitEvent(mask);
            if (status == 0)
                continue;
            std::unique_lock lock(m_eventMutex);
            if (m_stop)
                break;
            m_delivered = false;
            m_context->post([this, status, generation] { deliver(status, generation); });
            // One event at a time: the next wait begins once the handlers have run.
            m_eventDone.wait(lock, [this] { return m_delivered || m_stop; });
        }
        m_device->purge(true, true);
    });
}

void TComm::stopEventThread()
{
    {
        std::lock_guard lock(m_eventMutex);
        m_stop = true;
    }
    m_eventDone.notify_all();
    m_device->wakeUp();
    if (m_eventThread.joinable())
        m_eventThread.join();
}

void TComm::deliver(std::uint32_t status, int generation)
{
    // Found just before Close: the queue state and error bits of the closed device cannot
    // be read, and the port the handlers know is gone; the event is dropped.
    if (generation == m_generation.load() && m_open.load()) {
        const int errors = m_device->lineErrors();
        const int inQueue = m_device->inQueue();
        HandleCommEvent(status, errors, inQueue, m_handlers);
    }
    {
        std::lock_guard lock(m_eventMutex);
        m_delivered = true;
    }
    m_eventDone.notify_all();
}

int TComm::Write(const QByteArray& data, std::optional<CommError>* error)
{
    std::lock_guard lock(m_ioMutex);
    // A closed port is a failure, not a time-out: the caller is told why.
    if (!m_device->isOpen()) {
        if (error)
            *error = RaiseCommError(QStringLiteral("Write error"), EBADF);
        return -1;
    }
    // WriteTimeout bounds the whole transfer. Waiting that long for each piece the line
    // took let a slow line stretch one Write far past it and still report success.
    const int timeout = m_store.properties().WriteTimeout;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    qsizetype done = 0;
    for (bool first = true; done < data.size(); first = false) {
        int wait = timeout;  // negative: without limit
        if (timeout >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 && !first)
                return -1;
            wait = static_cast<int>(std::max<qint64>(left, 0));
        }
        const int ready = m_device->waitWritable(wait);
        if (ready == 0)
            return -1;
        qint64 n = ready < 0 ? ready : m_device->write(data.constData() + done, data.size() - done);
        if (n < 0) {
            if (error)
                *error = RaiseCommError(QStringLiteral("Write error"), static_cast<int>(-n));
            return -1;
        }
        done += n;
    }
    return static_cast<int>(done);
}

int TComm::Read(QByteArray& into, int count, std::optional<CommError>* error)
{
    std::lock_guard lock(m_ioMutex);
    into.clear();
    if (!m_device->isOpen()) {
        if (error)
            *error = RaiseCommError(QStringLiteral("Read error"), EBADF);
        return -1;
    }
    if (count <= 0)
        return 0;
    into.resize(count);
    const qint64 n = m_device->read(into.data(), count);
    if (n < 0) {
        into.clear();
        if (error)
            *error = RaiseCommError(QStringLiteral("Read error"), static_cast<int>(-n));
        return -1;
    }
    into.resize(n);
    return static_cast<int>(n);
}

// Asking for the queues or the hold states also clears the line's error state, as the event
// handling does: errors seen before the call reach no later OnError.
int TComm::InQueCount() const
{
    if (!m_open)
        return -1;
    (void)m_device->lineErrors();
    return m_device->inQueue();
}

int TComm::OutQueCount() const
{
    if (!m_open)
        return -1;
    (void)m_device->lineErrors();
    return m_device->outQueue();
}

void TComm::PurgeIn()
{
    if (m_open)
        m_device->purge(true, false);
}

void TComm::PurgeOut()
{
    if (m_open)
        m_device->purge(false, true);
}

std::optional<CommError> TComm::escape(int (ISerialDevice::*call)(bool), bool state)
{
    if (!m_open)
        return RaiseCommError(QStringLiteral("Port not open, unable to complete operation"), -1);
    if (const int rc = (m_device.get()->*call)(state))
        return RaiseCommError(QStringLiteral("EscapeCommFunction failure"), rc);
    return std::nullopt;
}

std::optional<CommError> TComm::SetDTRState(bool state)
{
    return escape(&ISerialDevice::setDtr, state);
}

std::optional<CommError> TComm::SetRTSState(bool state)
{
    return escape(&ISerialDevice::setRts, state);
}

std::optional<CommError> TComm::SetBREAKState(bool state)
{
    auto error = escape(&ISerialDevice::setBreak, state);
    if (!error && m_open)
        m_device->purge(true, true);
    return error;
}

std::optional<CommError> TComm::SetXONState(bool state)
{
    auto error = escape(&ISerialDevice::setXon, state);
    if (!error)
        m_xoffHeld = !state;
    return error;
}

bool TComm::GetModemState(int index) const
{
    ModemLines lines;
    if (!m_open || !m_device->modemLines(&lines))
        return false;
    switch (index) {
    case 1: return lines.cts;
    case 2: return lines.dsr;
    case 3: return lines.ring;
    case 4: return lines.rlsd;
    default: return false;
    }
}

bool TComm::GetComState(int index) const
{
    if (!m_open)
        return false;
    (void)m_device->lineErrors();
    return index == 4 && m_xoffHeld;
}

}  // namespace zfw
