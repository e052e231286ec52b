#pragma once
// The serial library's own synchronisation objects: a waitable event (manual or automatic
// reset), the simple unnamed manual-reset event, and a critical section. They live inside
// one process: an event's name is kept but shares nothing with another event of the same
// name, since a system-wide named object would be state shared by every process. Each event
// has a system handle (an event descriptor) that polls readable exactly while it is
// signalled, so a caller can wait for it together with sockets and devices.

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zfw {

enum class TEventWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// The base of the events: the system handle, closed with the object, and the system error
// kept after a failure.
class THandleObject {
public:
    virtual ~THandleObject();
    THandleObject(const THandleObject&) = delete;
    THandleObject& operator=(const THandleObject&) = delete;

    // The descriptor; -1 when the system gave none (Error() then says why).
    int Handle() const { return m_handle; }
    int Error() const { return m_error; }

protected:
    THandleObject() = default;
    int m_handle = -1;
    int m_error = 0;
};

class TEvent : public THandleObject {
public:
    TEvent(bool manualReset, bool initialState, const QString& name = {});

    // Waits at most timeoutMs milliseconds for the event; 0xFFFFFFFF waits without limit.
    // An automatic-reset event is reset by the wait it ends.
    TEventWaitResult WaitFor(std::uint32_t timeoutMs);
    void SetEvent();
    void ResetEvent();

    QString name() const { return m_name; }
    bool isManualReset() const { return m_manualReset; }

    static constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

private:
    // The handle follows m_signalled; called with m_mutex held.
    void setSignalled(bool signalled);

    const bool m_manualReset;
    const QString m_name;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled;
};

// Unnamed, manual reset, starts not signalled.
class TSimpleEvent : public TEvent {
public:
    TSimpleEvent() : TEvent(true, false) {}
};

// Enter and Leave do the same as Acquire and Release. Not recursive: the thread that holds
// the section must not enter it again.
class TCriticalSection {
public:
    void Acquire() { m_section.lock(); }
    void Release() { m_section.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    // For std::lock_guard.
    void lock() { Acquire(); }
    void unlock() { Release(); }

private:
    std::mutex m_section;
};

}  // namespace zfw
