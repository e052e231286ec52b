#pragma once
// The serial library's own synchronisation objects: a waitable event (manual or automatic
// reset), the simple unnamed manual-reset event, and a critical section. They live inside
// one process: an event's name is kept but shares nothing with another event of the same
// name, since a system-wide named object would be state shared by every process.

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zfw {

enum class TEventWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

class TEvent {
public:
    TEvent(bool manualReset, bool initialState, const QString& name = {});
    virtual ~TEvent() = default;
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    // Waits at most timeoutMs milliseconds for the event; 0xFFFFFFFF waits without limit.
    // An automatic-reset event is reset by the wait it ends.
    TEventWaitResult WaitFor(std::uint32_t timeoutMs);
    void SetEvent();
    void ResetEvent();

    // The system error kept after a failed wait; an in-process wait cannot fail, so 0.
    int Error() const { return m_error; }
    QString name() const { return m_name; }
    bool isManualReset() const { return m_manualReset; }

    static constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

private:
    const bool m_manualReset;
    const QString m_name;
    int m_error = 0;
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
