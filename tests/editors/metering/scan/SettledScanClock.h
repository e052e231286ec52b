#pragma once
// Gateway time for an engine that talks to the fake UDP gateway over real sockets, which does
// not depend on how busy the machine is. Time moves by the engine's pauses, and in tick() only
// while nothing is on its way: every datagram the engine sent has been handled by the gateway
// and every datagram the gateway (or its second sender) sent has been filed by the engine. So a
// time-out ends only when no answer can come any more, however slowly the threads run, and an
// absent meter costs a few engine steps instead of its time-out in wall time.
//
// The engine's transport must be a CountingTransport over the same counts. tick() and sleep()
// are called by the engine thread only.

#include "FakeUdpGateway.h"

#include "editors/metering/scan/MBusWiredScan.h"
#include "platform/Datagram.h"

#include <QDateTime>

#include <atomic>
#include <memory>

namespace zfw::test {

// Datagrams the engine's transport has sent, and those it has handed to its receiver.
struct DatagramCounts {
    std::atomic<long> sent{0};
    std::atomic<long> delivered{0};
};

// The real UDP transport, counting.
class CountingTransport final : public IDatagramTransport {
public:
    explicit CountingTransport(std::shared_ptr<DatagramCounts> counts) : m_counts(std::move(counts))
    {
    }
    bool bind(const QHostAddress& address, quint16 port, QString* error) override
    {
        return m_inner.bind(address, port, error);
    }
    QHostAddress localAddress() const override { return m_inner.localAddress(); }
    quint16 localPort() const override { return m_inner.localPort(); }
    bool send(const QByteArray& data, const QHostAddress& to, quint16 port, QString* error) override
    {
        const bool ok = m_inner.send(data, to, port, error);
        if (ok)
            ++m_counts->sent;
        return ok;
    }
    void setReceiver(Receiver receiver) override
    {
        if (!receiver) {
            m_inner.setReceiver({});
            return;
        }
        // Counted after the receiver has filed it; the receiver may destroy this transport.
        m_inner.setReceiver([counts = m_counts, receiver](const Datagram& d) {
            receiver(d);
            ++counts->delivered;
        });
    }
    void close() override { m_inner.close(); }

private:
    std::shared_ptr<DatagramCounts> m_counts;
    UdpTransport m_inner;
};

class SettledScanClock final : public IScanClock {
public:
    // How far time moves on a tick() that finds everything settled, twice in a row.
    static constexpr quint32 kSettledStep = 250;

    // Before the engine starts; both must outlive the engine.
    void watch(const FakeUdpGateway& gateway, std::shared_ptr<DatagramCounts> counts)
    {
        m_gateway = &gateway;
        m_counts = std::move(counts);
    }

    quint32 tick() override
    {
        const Snapshot s = snapshot();
        // Two looks in a row that see the same settled state: a datagram filed between the
        // engine's look at its answers and this call changes the counts, and then the engine
        // takes it in its next step before any time passes.
        if (s.settled() && s == m_last)
            m_now += kSettledStep;
        m_last = s;
        return m_now;
    }
    void sleep(int milliseconds) override { m_now += static_cast<quint32>(milliseconds); }
    QDateTime dateTime() override { return QDateTime::currentDateTime(); }

private:
    struct Snapshot {
        long sent = -1, handled = 0, emitted = 0, delivered = 0;
        bool settled() const { return sent == handled && emitted == delivered; }
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const
    {
        if (!m_gateway || !m_counts)
            return {};
        Snapshot s;
        // The gateway's counts first: a datagram it handles while this looks is then either
        // missing from both sides or counted as sent and not yet handled.
        s.handled = m_gateway->handledCount();
        s.emitted = m_gateway->emittedCount();
        s.delivered = m_counts->delivered.load();
        s.sent = m_counts->sent.load();
        return s;
    }

    const FakeUdpGateway* m_gateway = nullptr;
    std::shared_ptr<DatagramCounts> m_counts;
    quint32 m_now = 0xFFFF0000u;  // wraps during a long scan
    Snapshot m_last;
};

}  // namespace zfw::test
