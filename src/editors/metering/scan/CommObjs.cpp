#include "editors/metering/scan/CommObjs.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace zfw {

THandleObject::~THandleObject()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

TEvent::TEvent(bool manualReset, bool initialState, const QString& name)
    : m_manualReset(manualReset), m_name(name), m_signalled(initialState)
{
    // The waits themselves run on the condition variable, so an event still works when the
    // system refuses a descriptor; only its handle is missing then.
    m_handle = ::eventfd(initialState ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_handle < 0)
        m_error = errno;
}

void TEvent::setSignalled(bool signalled)
{
    if (signalled == m_signalled)
        return;
    m_signalled = signalled;
    if (m_handle < 0)
        return;
    // The counter is 1 exactly while signalled: one write raises it, one read empties it.
    std::uint64_t value = 1;
    const ssize_t n = signalled ? ::write(m_handle, &value, sizeof value)
                                : ::read(m_handle, &value, sizeof value);
    if (n != sizeof value)
        m_error = errno;
}

TEventWaitResult TEvent::WaitFor(std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto signalled = [this] { return m_signalled; };
    if (timeoutMs == kInfinite)
        m_changed.wait(lock, signalled);
    else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled))
        return TEventWaitResult::wrTimeout;
    // An automatic-reset event lets one wait through and is not signalled after it.
    if (!m_manualReset)
        setSignalled(false);
    return TEventWaitResult::wrSignaled;
}

void TEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        setSignalled(true);
    }
    // A manual-reset event releases every waiter; an automatic one only the first.
    if (m_manualReset)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void TEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    setSignalled(false);
}

}  // namespace zfw
