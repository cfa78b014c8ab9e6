// The outgoing link over real sockets on 127.0.0.1: hand-shake with a listener, requests both
// ways, keep-alive, closing, failures and the component's end.
#include "NetworkTestSupport.h"

#include <gtest/gtest.h>

using namespace NetworkTest;
using namespace PeerProtocol;

namespace {

class Link : public ::testing::Test
{
protected:
    Peer server{"LISTENER-PC"};
    Peer client{"CLIENT-PC"};
    quint16 port = 0;

    void SetUp() override
    {
        port = FreePort();
        server.Net->StartListen(port);
        ASSERT_TRUE(server.Net->IsListen());
    }

    void Establish()
    {
        client.Net->OpenLink("127.0.0.1", port);
        ASSERT_TRUE(client.Log->WaitFor("Connected"));
        ASSERT_TRUE(server.Log->WaitFor("ClientConnected 1"));
    }
};

} // namespace

TEST_F(Link, HandShakeTellsBothSidesTheOtherName)
{
    Establish();
    EXPECT_TRUE(client.Net->IsLink());
    EXPECT_EQ(client.Net->RemoteHostName(), "LISTENER-PC");
    EXPECT_EQ(client.Net->RemoteHostPort(), port);
    EXPECT_EQ(server.Net->ClientComputerName(1), "CLIENT-PC");
    EXPECT_EQ(client.Log->Lines, (QStringList{"Connecting", "Connected"}));
    EXPECT_EQ(server.Log->Lines,
              (QStringList{"ListenStarted", "SocketOpened 1 127.0.0.1", "ClientConnecting 1", "ClientConnected 1"}));
}

TEST_F(Link, RequestsTravelBothWaysWithTheirIds)
{
    Establish();
    const int id = client.Net->SendRequestToRemote("FolderNameData", "12");
    EXPECT_TRUE(client.Log->WaitFor(QString("DataAnswered %1|answer:FolderNameData:12").arg(id)));
    EXPECT_EQ(server.Requests, QStringList{"FolderNameData|12|1"});

    EXPECT_EQ(server.Net->SendRequestToClient("Back", "x", 1, 55), 55);
    EXPECT_TRUE(server.Log->WaitFor("DataAnswered 55|answer:Back:x"));
    EXPECT_EQ(client.Requests, QStringList{"Back|x|0"});
    EXPECT_EQ(client.Log->Count("RequestedDataReplied Back|x|0|answer:Back:x"), 1);

    // Index 0 of SendRequestToClient is the outgoing link.
    EXPECT_EQ(client.Net->SendRequestToClient("Zero", "", 0, 9), 9);
    EXPECT_TRUE(client.Log->WaitFor("DataAnswered 9|answer:Zero:"));
}

TEST_F(Link, KeepAliveTickRefreshesTheListenersSlot)
{
    Establish();
    server.Clock += 100;
    QSignalSpy arrived(server.Net.get(), &ctlSimpleNetwork::DataArrivedFromClient);
    client.Net->timConnect_Timer();
    ASSERT_TRUE(arrived.wait(WaitMs));
    EXPECT_EQ(server.Net->ClientLastAccessTime(1), DayTimes::FromSeconds(server.Clock));

    server.Clock += 121;
    server.Net->timTimeOut_Timer();
    EXPECT_EQ(server.Log->Count("SocketTimeout 1"), 1);
}

TEST(LinkTimer, KeepAliveTimerRunsFromOpenLinkToCloseLink)
{
    Peer server("LISTENER-PC");
    Peer client("CLIENT-PC", 10);
    const quint16 port = FreePort();
    server.Net->StartListen(port);
    client.Net->OpenLink("127.0.0.1", port);
    ASSERT_TRUE(client.Log->WaitFor("Connected"));

    QSignalSpy arrived(server.Net.get(), &ctlSimpleNetwork::DataArrivedFromClient);
    EXPECT_TRUE(WaitUntil([&] { return arrived.count() >= 3; }));

    client.Net->CloseLink();
    EXPECT_FALSE(client.Net->findChild<QTimer*>("timConnect")->isActive());
}

TEST_F(Link, ClientSendsTheHandShakeBytesTheProtocolGives)
{
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::AnyIPv4, 0));
    client.Net->OpenLink("127.0.0.1", raw.serverPort());
    ASSERT_TRUE(WaitUntil([&] { return raw.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> socket(raw.nextPendingConnection());
    QByteArray received;

    QList<Message> got = TakeMessagesFrom(*socket, received, 2);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].Command, SetClientInfo);
    EXPECT_EQ(got[0].Key, ComputerNameKey);
    EXPECT_EQ(got[0].Value, "CLIENT-PC");
    EXPECT_EQ(got[1].Command, RequestRemoteInfo);
    EXPECT_EQ(got[1].Key, ComputerNameKey);
    EXPECT_EQ(got[1].Value, "");
    EXPECT_FALSE(client.Net->IsLink());

    // Only the key "ComputerName" makes the answer count.
    socket->write(EncodeFrame(AnswerRemoteInfo, "Other", "WRONG"));
    socket->write(EncodeFrame(AnswerRemoteInfo, ComputerNameKey, "RAW-LISTENER"));
    got = TakeMessagesFrom(*socket, received, 1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(socket->readAll() + received, QByteArray());
    EXPECT_EQ(got[0].Command, SetConnect);
    EXPECT_TRUE(client.Net->IsLink());
    EXPECT_EQ(client.Net->RemoteHostName(), "RAW-LISTENER");
    EXPECT_EQ(client.Log->Count("Connected"), 1);

    socket->write(EncodeFrame(KeepConnect, "", ""));
    socket->write(EncodeFrame(RequestData, "0", BuildRequestValue(31, "FromRaw", "o")));
    got = TakeMessagesFrom(*socket, received, 1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Command, AnswerData);
    EXPECT_EQ(got[0].Key, "0");
    EXPECT_EQ(got[0].Value, "31/hr2rd/answer:FromRaw:o");

    // A frame past the bound ends the link as CloseLink does, though it came whole in one write.
    socket->write(RequestFrameOfSize("TooLong", PeerFrameAssembler::MaxFrameBytes + 2, 32));
    EXPECT_TRUE(client.Log->WaitFor("DisConnected"));
    EXPECT_EQ(client.Requests, QStringList{"FromRaw|o|0"});
    EXPECT_FALSE(client.Net->IsLink());
    EXPECT_EQ(client.Net->RemoteHostName(), "");
}

TEST_F(Link, LinkEndedByTheListenerIsNoticedOnce)
{
    Establish();
    server.Net->StopListen();
    ASSERT_TRUE(client.Log->WaitFor("DisConnected"));
    EXPECT_FALSE(client.Net->IsLink());
    EXPECT_EQ(client.Net->RemoteHostName(), "");
    EXPECT_EQ(client.Net->RemoteHostPort(), 0);

    // A new attempt that fails is the barrier: a second report of the old link would come first.
    client.Net->OpenLink("127.0.0.1", port);
    ASSERT_TRUE(client.Log->WaitFor("ConnectFailed with text"));
    EXPECT_EQ(client.Log->Lines,
              (QStringList{"Connecting", "Connected", "DisConnected", "Connecting", "ConnectFailed with text"}));
}

TEST_F(Link, CloseLinkEndsTheLinkAndTheListenerSeesTheClientGoOnce)
{
    Establish();
    client.Net->CloseLink();
    EXPECT_EQ(client.Log->Lines, (QStringList{"Connecting", "Connected", "DisConnected"}));
    EXPECT_FALSE(client.Net->IsLink());
    ASSERT_TRUE(server.Log->WaitFor("SocketClosed 1"));

    // Reconnecting takes slot 1 again and is the barrier for late reports on either side.
    Establish();
    EXPECT_EQ(server.Log->Count("ClientDisconnected 1"), 1);
    EXPECT_EQ(client.Log->Count("DisConnected"), 1);
}

TEST_F(Link, LinkThatCannotStartReportsConnectFailedWithItsDescription)
{
    const quint16 closedPort = FreePort();
    for (int portNum : {int(closedPort), 70000, -5}) {
        SCOPED_TRACE(portNum);
        Peer other("OTHER");
        other.Net->OpenLink("127.0.0.1", portNum);
        ASSERT_TRUE(other.Log->WaitFor("ConnectFailed with text"));
        EXPECT_EQ(other.Log->Lines, (QStringList{"Connecting", "ConnectFailed with text"}));
        EXPECT_FALSE(other.Net->IsLink());
        EXPECT_EQ(other.Net->RemoteHostName(), "");
        EXPECT_EQ(other.Net->RemoteHostPort(), 0);
    }
}

TEST_F(Link, CloseLinkWithoutALinkReportsConnectFailedWithoutText)
{
    client.Net->CloseLink();
    EXPECT_EQ(client.Log->Lines, QStringList{"ConnectFailed"});
}

TEST_F(Link, OpenLinkWhileConnectedLeavesTheConnectionAlone)
{
    Establish();
    client.Net->OpenLink("192.0.2.1", 1);
    EXPECT_EQ(client.Log->Lines, (QStringList{"Connecting", "Connected", "Connecting", "ConnectFailed"}));
    EXPECT_TRUE(client.Net->IsLink());
    EXPECT_EQ(client.Net->RemoteHostName(), "");
    EXPECT_EQ(client.Net->RemoteHostPort(), 0);
    const int id = client.Net->SendRequestToRemote("StillThere", "");
    EXPECT_TRUE(client.Log->WaitFor(QString("DataAnswered %1|answer:StillThere:").arg(id)));
}

TEST(LinkEnd, DestroyingTheComponentClosesItsLinkThenStopsListening)
{
    // One component in both roles: linked to its own listener.
    auto net = std::make_unique<ctlSimpleNetwork>(ctlSimpleNetworkOptions{"SELF", {}, 30000, 30000});
    EventLog log(*net);
    const quint16 port = FreePort();
    net->StartListen(port);
    net->OpenLink("127.0.0.1", port);
    ASSERT_TRUE(log.WaitFor("Connected"));
    ASSERT_TRUE(log.WaitFor("ClientConnected 1"));
    EXPECT_EQ(net->RemoteHostName(), "SELF");
    EXPECT_EQ(net->ClientComputerName(1), "SELF");
    const int id = net->SendRequestToRemote("Own", "");
    ASSERT_TRUE(log.WaitFor(QString("DataAnswered %1|").arg(id)));

    log.Lines.clear();
    net.reset();
    EXPECT_EQ(log.Lines, (QStringList{"DisConnected", "ClientDisconnected 1", "SocketClosed 1", "ListenStopped"}));
}
