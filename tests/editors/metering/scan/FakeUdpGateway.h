#pragma once
// A simulated gateway behind a real UDP socket on 127.0.0.1 at an ephemeral port: the wired
// line model, or any other responder (a radio module). A thread of its own answers every
// datagram as the responder does, to the sender's address and port; the test can also push
// datagrams of its own (telegrams) to the last sender. Its receive loop polls in short
// slices and ends when the object is destroyed.

#include "FakeGatewayLine.h"

#include <netinet/in.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zfw::test {

class FakeUdpGateway {
public:
    // setup runs before the thread starts, to fill the line model.
    explicit FakeUdpGateway(const std::function<void(FakeGatewayLine&)>& setup = {});
    explicit FakeUdpGateway(std::unique_ptr<IScanLine> responder);
    ~FakeUdpGateway();
    FakeUdpGateway(const FakeUdpGateway&) = delete;
    FakeUdpGateway& operator=(const FakeUdpGateway&) = delete;

    quint16 port() const { return m_port; }
    // Everything received so far.
    std::vector<QByteArray> received() const;
    // How many of the datagrams received so far were text.
    long receivedCount(const QByteArray& text) const;
    // Replaces the answer to the next datagram with these bytes.
    void answerNextWith(const QByteArray& bytes);
    // Sends bytes to whoever sent the last datagram; false when nobody has yet.
    bool push(const QByteArray& bytes);
    // A second sender on the loopback (127.0.0.2, the gateway is at 127.0.0.1): for every
    // datagram the gateway receives, what answer returns is sent to the same peer from the
    // second sender's socket as well, as anything on the network could. Before the first
    // datagram arrives.
    void answerFromAnotherAddress(
        std::function<std::optional<QByteArray>(const QByteArray&)> answer);

    // Datagrams received and dealt with (answered or not), and datagrams sent, the second
    // sender's included. A datagram counts as sent before it leaves.
    long handledCount() const { return m_handled.load(); }
    long emittedCount() const { return m_emitted.load(); }
    // Every datagram received so far has been dealt with: its answers have left.
    bool allAnswered() const { return handledCount() == static_cast<long>(received().size()); }

private:
    void open();
    void serve();

    std::unique_ptr<IScanLine> m_responder;
    std::optional<sockaddr_in> m_peer;
    int m_socket = -1;
    quint16 m_port = 0;
    std::function<std::optional<QByteArray>(const QByteArray&)> m_otherAnswer;
    int m_otherSocket = -1;
    std::atomic<long> m_handled{0};
    std::atomic<long> m_emitted{0};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_received;
    QByteArray m_override;
    std::thread m_thread;
};

}  // namespace zfw::test
