#include "FakeUdpGateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace zfw::test {

FakeUdpGateway::FakeUdpGateway(const std::function<void(FakeGatewayLine&)>& setup)
{
    auto line = std::make_unique<FakeGatewayLine>();
    // setup runs before open() starts the thread, so it can fill the line without locking.
    if (setup)
        setup(*line);
    m_responder = std::move(line);
    open();
}

FakeUdpGateway::FakeUdpGateway(std::unique_ptr<IScanLine> responder)
    : m_responder(std::move(responder))
{
    open();
}

void FakeUdpGateway::open()
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back into m_port.
    address.sin_port = 0;
    if (m_socket < 0
        || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the fake gateway cannot bind to 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, once the socket and the port are in place.
    m_thread = std::thread([this] { serve(); });
}

FakeUdpGateway::~FakeUdpGateway()
{
    // serve() checks m_stop after each 20 ms poll slice, so the join returns promptly.
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
    if (m_otherSocket >= 0)
        ::close(m_otherSocket);
}

void FakeUdpGateway::answerFromAnotherAddress(
    std::function<std::optional<QByteArray>(const QByteArray&)> answer)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the second sender cannot bind to 127.0.0.2");
    // serve() reads these two under the same lock, so the second sender can be set while the
    // thread runs.
    std::lock_guard lock(m_mutex);
    m_otherSocket = fd;
    m_otherAnswer = std::move(answer);
}

std::vector<QByteArray> FakeUdpGateway::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

long FakeUdpGateway::receivedCount(const QByteArray& text) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<long>(std::count(m_received.begin(), m_received.end(), text));
}

void FakeUdpGateway::answerNextWith(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    m_override = bytes;
}

bool FakeUdpGateway::push(const QByteArray& bytes)
{
    // The peer is copied under the lock and sent to outside it, so a push never blocks the serve
    // thread while it sends.
    std::optional<sockaddr_in> peer;
    {
        std::lock_guard lock(m_mutex);
        peer = m_peer;
    }
    if (!peer)
        return false;
    // Counted before sendto, so emittedCount() never lags a datagram already in flight; a failed
    // or short send takes the count back.
    ++m_emitted;
    const bool sent = ::sendto(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                               reinterpret_cast<const sockaddr*>(&*peer), sizeof *peer)
                      == bytes.size();
    if (!sent)
        --m_emitted;
    return sent;
}

void FakeUdpGateway::serve()
{
    // recvfrom truncates any datagram longer than 8192 bytes.
    std::vector<char> buffer(8192);
    while (!m_stop) {
        pollfd descriptor{m_socket, POLLIN, 0};
        // Timeouts and poll errors just loop back to check m_stop.
        if (::poll(&descriptor, 1, 20) <= 0)
            continue;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const ssize_t n = ::recvfrom(m_socket, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&peer), &length);
        if (n < 0)
            continue;
        const QByteArray data(buffer.data(), static_cast<qsizetype>(n));
        std::vector<QByteArray> answers;
        std::optional<QByteArray> otherAnswer;
        int otherSocket = -1;
        {
            std::lock_guard lock(m_mutex);
            m_received.push_back(data);
            // Each datagram's sender becomes the peer that push() sends to.
            m_peer = peer;
            m_responder->send(data);
            while (auto answer = m_responder->takeAnswer())
                answers.push_back(*answer);
            // The override replaces every answer the responder gave, even when it gave none, and
            // is used once. The responder still saw the datagram, so its state has moved on.
            if (!m_override.isEmpty()) {
                answers = {m_override};
                m_override.clear();
            }
            if (m_otherAnswer) {
                otherAnswer = m_otherAnswer(data);
                otherSocket = m_otherSocket;
            }
        }
        // Answers go to this datagram's own sender, not to m_peer.
        auto sendFrom = [&](int socket, const QByteArray& bytes) {
            ++m_emitted;
            if (::sendto(socket, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                         reinterpret_cast<sockaddr*>(&peer), length)
                != bytes.size())
                --m_emitted;
        };
        // The second sender's answer leaves before the gateway's own answers.
        if (otherAnswer)
            sendFrom(otherSocket, *otherAnswer);
        for (const QByteArray& answer : answers)
            sendFrom(m_socket, answer);
        // Counted only after all answers are sent, which is what allAnswered() relies on.
        ++m_handled;
    }
}

}  // namespace zfw::test
