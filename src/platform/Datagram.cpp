#include "platform/Datagram.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>

namespace zfw {

namespace {

// Datagrams read but not yet delivered; beyond this a flood is dropped rather than kept.
constexpr std::size_t kMaxQueued = 4096;

QString endpoint(const QHostAddress& address, quint16 port)
{
    return QStringLiteral("%1 port %2").arg(address.toString()).arg(port);
}

}  // namespace

std::optional<QHostAddress> localAddressTowards(const QHostAddress& peer, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No route to %1: %2").arg(peer.toString(), why);
        return std::nullopt;
    };
    bool isV4 = false;
    const quint32 ip = peer.toIPv4Address(&isV4);
    if (!isV4)
        return fail(QStringLiteral("not an IPv4 address"));
    // Connecting a datagram socket sends nothing; it only makes the system pick the route and
    // with it the local address.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(ip);
    to.sin_port = htons(9);  // any port: nothing is sent
    sockaddr_in local{};
    socklen_t length = sizeof local;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0
                    && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0;
    const int code = errno;
    ::close(fd);
    if (!ok)
        return fail(QString::fromLocal8Bit(std::strerror(code)));
    return QHostAddress(ntohl(local.sin_addr.s_addr));
}

struct UdpTransport::Impl {
    QUdpSocket socket;
    Receiver receiver;
    std::deque<Datagram> queued;
    bool deliveryPosted = false;
    // Owner of the posted deliveries: they are dropped with it.
    QObject context;
    // Expires with the transport, so a delivery loop notices a receiver that destroyed it.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    void readPending();
    void deliver();
};

// Reading happens in the socket's own signal, delivering on a later turn of the event loop:
// the receiver may then close or destroy the transport without the socket being in the middle
// of its notification.
void UdpTransport::Impl::readPending()
{
    while (socket.hasPendingDatagrams()) {
        QNetworkDatagram dg = socket.receiveDatagram();
        // An ICMP error (a peer's closed port) reads as an invalid datagram; there is nothing
        // to deliver then.
        if (!dg.isValid())
            break;
        if (queued.size() < kMaxQueued)
            queued.push_back({dg.data(), dg.senderAddress(), quint16(dg.senderPort())});
    }
    if (!queued.empty() && !deliveryPosted) {
        deliveryPosted = true;
        QMetaObject::invokeMethod(
            &context, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void UdpTransport::Impl::deliver()
{
    deliveryPosted = false;
    const std::weak_ptr<int> alive = lifetime;
    while (!queued.empty()) {
        const Datagram dg = std::move(queued.front());
        queued.pop_front();
        if (!receiver)
            continue;
        const Receiver r = receiver;  // the receiver may replace itself
        r(dg);
        if (alive.expired())
            return;
    }
}

UdpTransport::UdpTransport() : d(std::make_unique<Impl>())
{
    QObject::connect(&d->socket, &QUdpSocket::readyRead, &d->context,
                     [impl = d.get()] { impl->readPending(); });
}

UdpTransport::~UdpTransport() = default;

bool UdpTransport::bind(const QHostAddress& address, quint16 port, QString* error)
{
    if (d->socket.state() != QAbstractSocket::UnconnectedState) {
        if (error)
            *error = QStringLiteral("The transport is bound already to %1")
                         .arg(endpoint(localAddress(), localPort()));
        return false;
    }
    if (!d->socket.bind(address, port, QAbstractSocket::DontShareAddress)) {
        if (error)
            *error = QStringLiteral("Cannot bind to %1: %2")
                         .arg(endpoint(address, port), d->socket.errorString());
        d->socket.close();
        return false;
    }
    return true;
}

QHostAddress UdpTransport::localAddress() const
{
    return d->socket.state() == QAbstractSocket::BoundState ? d->socket.localAddress()
                                                            : QHostAddress();
}

quint16 UdpTransport::localPort() const
{
    return d->socket.state() == QAbstractSocket::BoundState ? d->socket.localPort() : 0;
}

bool UdpTransport::send(const QByteArray& data, const QHostAddress& to, quint16 port,
                        QString* error)
{
    QString message;
    if (d->socket.state() != QAbstractSocket::BoundState)
        message = QStringLiteral("The transport is not bound");
    else if (data.size() > kMaxDatagramBytes)
        message = QStringLiteral("A datagram of %1 bytes is longer than %2")
                      .arg(data.size())
                      .arg(kMaxDatagramBytes);
    else if (to.isNull() || port == 0)
        message = QStringLiteral("No peer to send to");
    else if (d->socket.writeDatagram(data, to, port) != data.size())
        message = QStringLiteral("Cannot send to %1: %2")
                      .arg(endpoint(to, port), d->socket.errorString());
    if (message.isEmpty())
        return true;
    if (error)
        *error = message;
    return false;
}

void UdpTransport::setReceiver(Receiver receiver) { d->receiver = std::move(receiver); }

void UdpTransport::close()
{
    d->socket.close();
    d->queued.clear();
}

}  // namespace zfw
