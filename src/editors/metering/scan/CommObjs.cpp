#include "editors/metering/scan/CommObjs.h"

#include <chrono>

namespace zfw {

TEvent::TEvent(bool manualReset, bool initialState, const QString& name)
    : m_manualReset(manualReset), m_name(name), m_signalled(initialState)
{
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
        m_signalled = false;
    return TEventWaitResult::wrSignaled;
}

void TEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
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
    m_signalled = false;
}

}  // namespace zfw
