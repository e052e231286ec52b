/*
 * Connects the scan engine to the gateway over a datagram transport. The constructor hooks
 * receive() into the transport; receive() filters each datagram by sender, size and queue room and
 * files it in a deque that takeAnswer() empties oldest first. open, close and send hand their
 * socket work to the transport's thread through m_tasks. The answer queue, both counters, the
 * gateway address and the open flag are shared under m_mutex with any calling thread. Nothing is
 * filed until open has succeeded.
 */
#include "editors/metering/scan/MBusGatewayLink.h"

#include <QMetaObject>

namespace zfw {

TGatewayLink::TGatewayLink(IDatagramTransport& transport, std::function<void()> wake)
    : m_transport(transport), m_wake(std::move(wake))
{
    m_transport.setReceiver([this](const Datagram& datagram) { receive(datagram); });
}

// Clearing the receiver here keeps the transport, which outlives the link, from calling receive()
// on a destroyed object.
TGatewayLink::~TGatewayLink() { m_transport.setReceiver({}); }

bool TGatewayLink::open(const QHostAddress& gateway, quint16 localPort, QString* error)
{
    const std::optional<QHostAddress> local = localAddressTowards(gateway, error);
    if (!local)
        return false;
    bool ok = true;
    auto doOpen = [&] {
        if (m_transport.localPort() != 0 && m_transport.localAddress() != *local)
            m_transport.close();
        if (m_transport.localPort() == 0)
            ok = m_transport.bind(*local, localPort, error);
    };
    m_tasks.run(doOpen);
    // Old answers, the new gateway and the open flag change together under the lock, so receive()
    // never pairs the new gateway with a stale queue.
    std::lock_guard lock(m_mutex);
    m_answers.clear();
    m_gateway = gateway;
    m_open = ok;
    return ok;
}

void TGatewayLink::close()
{
    {
        std::lock_guard lock(m_mutex);
        // The flag drops before the unbind, so a datagram delivered in between is ignored rather
        // than filed.
        m_open = false;
        m_answers.clear();
    }
    m_tasks.run([this] { m_transport.close(); });
}

bool TGatewayLink::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

quint16 TGatewayLink::localPort() const { return m_transport.localPort(); }

void TGatewayLink::send(const QByteArray& data, const QHostAddress& gateway, quint16 port)
{
    {
        std::lock_guard lock(m_mutex);
        m_answers.clear();
    }
    // Answers are delivered on the transport's thread, so a drain there right before the send
    // also catches one that arrived after the drain above.
    auto doSend = [this, data, gateway, port] {
        {
            std::lock_guard lock(m_mutex);
            m_answers.clear();
        }
        m_transport.send(data, gateway, port, nullptr);
    };
    m_tasks.run(doSend);
}

std::optional<QByteArray> TGatewayLink::takeAnswer()
{
    std::lock_guard lock(m_mutex);
    if (m_answers.empty())
        return std::nullopt;
    QByteArray answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

int TGatewayLink::droppedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

int TGatewayLink::foreignCount() const
{
    std::lock_guard lock(m_mutex);
    return m_foreign;
}

namespace {

// Two addresses match only when both convert to IPv4 and the 32-bit values are equal; if either
// has no IPv4 form, the sender counts as foreign.
bool sameIPv4(const QHostAddress& a, const QHostAddress& b)
{
    bool aV4 = false;
    bool bV4 = false;
    const quint32 x = a.toIPv4Address(&aV4);
    const quint32 y = b.toIPv4Address(&bV4);
    return aV4 && bV4 && x == y;
}

}  // namespace

// Runs on the transport's thread. A closed link drops a datagram without counting it. A wrong
// sender counts as foreign. An oversized answer, or a full queue, counts as dropped.
void TGatewayLink::receive(const Datagram& datagram)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        if (!sameIPv4(datagram.sender, m_gateway)) {
            ++m_foreign;
            return;
        }
        // The old receive handler copied any datagram into the 2,051-byte answer buffer and
        // wrote past its end; an answer that long cannot be a gateway reply, so drop it.
        if (datagram.data.size() > kAnswerCapacity || m_answers.size() >= kQueueCapacity) {
            ++m_dropped;
            return;
        }
        m_answers.push_back(datagram.data);
    }
    // wake is called after the lock is released, so the engine it wakes can take the answer at
    // once.
    if (m_wake)
        m_wake();
}

}  // namespace zfw
