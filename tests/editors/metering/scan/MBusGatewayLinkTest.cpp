/*
 * Tests TGatewayLink over an in-process fake datagram network. What the link sends reaches the
 * gateway's command port. Datagrams from the gateway's address are queued as answers in arrival
 * order, with one wake callback each. Oversized datagrams and those past the queue's capacity are
 * dropped and counted, and datagrams from other addresses are counted as foreign. A send drains
 * answers left over from before it, and a closed link files nothing.
 */
#include "editors/metering/scan/MBusGatewayLink.h"

#include "support/FakeDatagram.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zfw;
using zfw::test::FakeDatagramNetwork;
using zfw::test::FakeDatagramTransport;

namespace {

const QHostAddress kGateway(QStringLiteral("127.0.0.1"));

// Injected datagrams reach the link only through the event loop; several rounds let all of them
// through before the test looks.
void deliver()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class GatewayLinkTest : public ::testing::Test {
protected:
    // Members are built in declaration order, and the link needs the transport, which needs the
    // network, so this order must stay.
    FakeDatagramNetwork network;
    FakeDatagramTransport engineSide{network};
    int wakes = 0;
    TGatewayLink link{engineSide, [this] { ++wakes; }};

    void SetUp() override { ASSERT_TRUE(link.open(kGateway, 0, nullptr)); }
    void fromGateway(const QByteArray& data) { engineSide.inject(data, kGateway, 10000); }
};

TEST_F(GatewayLinkTest, SendsToTheGatewayAndQueuesAnswersInOrder)
{
    link.send(Build_SND_NKE(1), kGateway, kGatewayCommandPort);
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].toPort, kGatewayCommandPort);
    EXPECT_EQ(network.sent[0].data, Build_SND_NKE(1));

    fromGateway(QByteArray(1, char(0xE5)));
    fromGateway(gateway::noSlaveReply());
    deliver();
    // One wake for each answer filed.
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(link.takeAnswer(), QByteArray(1, char(0xE5)));
    EXPECT_EQ(link.takeAnswer(), gateway::noSlaveReply());
    EXPECT_FALSE(link.takeAnswer().has_value());
}

TEST_F(GatewayLinkTest, DropsDatagramsLongerThanTheAnswerBuffer)
{
    // One byte over kAnswerCapacity is dropped; exactly kAnswerCapacity is kept.
    fromGateway(QByteArray(kAnswerCapacity + 1, 'x'));
    fromGateway(QByteArray(kAnswerCapacity, 'y'));
    deliver();
    EXPECT_EQ(link.droppedCount(), 1);
    EXPECT_EQ(link.takeAnswer(), QByteArray(kAnswerCapacity, 'y'));
}

TEST_F(GatewayLinkTest, AFloodIsBoundedByTheQueue)
{
    // Lengths cycle from 1 to 200 so every datagram fits the answer buffer; only the 10 past the
    // queue's capacity are dropped.
    for (size_t i = 0; i < TGatewayLink::kQueueCapacity + 10; ++i)
        fromGateway(QByteArray(int(i % 200) + 1, 'z'));
    deliver();
    EXPECT_EQ(link.droppedCount(), 10);
    size_t taken = 0;
    while (link.takeAnswer())
        ++taken;
    EXPECT_EQ(taken, TGatewayLink::kQueueCapacity);
}

TEST_F(GatewayLinkTest, ALateAnswerIsDrainedBeforeTheNextSend)
{
    link.send(Build_REQ_UD2(1, 0), kGateway, kGatewayCommandPort);
    fromGateway("late answer for address 1");
    deliver();
    // The answer for address 1 arrived after its send, so the next send discards it.
    link.send(Build_REQ_UD2(2, 0), kGateway, kGatewayCommandPort);
    EXPECT_FALSE(link.takeAnswer().has_value());
}

// Only the gateway answers: a datagram from any other address is counted and never taken for
// an answer, however it looks.
TEST_F(GatewayLinkTest, ListensOnTheGatewaysRouteAndTakesOnlyTheGatewaysDatagrams)
{
    EXPECT_EQ(engineSide.localAddress(), kGateway);  // the loopback reaches 127.0.0.1
    engineSide.inject(gateway::noSlaveReply(), QHostAddress(QStringLiteral("127.0.0.2")), 10000);
    engineSide.inject(gateway::noSlaveReply(), QHostAddress(QStringLiteral("192.0.2.1")), 10000);
    deliver();
    EXPECT_FALSE(link.takeAnswer().has_value());
    EXPECT_EQ(link.foreignCount(), 2);
    // Neither foreign datagram wakes the engine or is filed.
    EXPECT_EQ(wakes, 0);
    fromGateway(gateway::noSlaveReply());
    deliver();
    EXPECT_EQ(link.takeAnswer(), gateway::noSlaveReply());
    EXPECT_EQ(link.foreignCount(), 2);
}

TEST_F(GatewayLinkTest, NothingIsFiledAfterClose)
{
    fromGateway("queued before close");
    link.close();
    deliver();
    EXPECT_FALSE(link.takeAnswer().has_value());
    EXPECT_FALSE(link.isOpen());
    // It opens again on a free port.
    ASSERT_TRUE(link.open(kGateway, 0, nullptr));
    // Opening again with port 0 gets a fresh nonzero port.
    EXPECT_NE(link.localPort(), 0);
}

}  // namespace
