// The listener side over real sockets on 127.0.0.1: slots, hand-shake, requests, framing,
// time-out, closing, and what bad input does.
#include "NetworkTestSupport.h"

#include <QEventLoop>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace NetworkTest;
using namespace PeerProtocol;

namespace {

class Listener : public ::testing::Test
{
protected:
    Peer server{"LISTENER-PC"};
    quint16 port = 0;

    void SetUp() override
    {
        port = FreePort();
        ASSERT_NE(port, 0);
        server.Net->StartListen(port);
        ASSERT_TRUE(server.Net->IsListen());
    }

    std::unique_ptr<RawPeer> Accept(int expectedSlot)
    {
        auto peer = std::make_unique<RawPeer>();
        EXPECT_TRUE(peer->Connect(port));
        EXPECT_TRUE(server.Log->WaitFor(QString("SocketOpened %1 127.0.0.1").arg(expectedSlot)));
        return peer;
    }

    // Sends a request from a raw peer and gives the answer's value ("" when none came).
    static QString Ask(RawPeer& peer, qint32 id, const QString& target, const QString& option = {})
    {
        peer.Send(RequestData, "0", BuildRequestValue(id, target, option));
        const QList<Message> got = peer.TakeMessages(1);
        return got.size() == 1 && got[0].Command == AnswerData ? got[0].Value : QString();
    }
};

} // namespace

TEST_F(Listener, ClientShakesHandsAndGetsTheAnswerToItsRequestWithItsId)
{
    auto peer = Accept(1);
    EXPECT_EQ(server.Net->ClientComputerName(1), "");

    // Both hand-shake frames in one write, as a client may send them.
    peer->SendBytes(EncodeFrame(SetClientInfo, ComputerNameKey, "RAW-PC")
                    + EncodeFrame(RequestRemoteInfo, ComputerNameKey, QString()));
    QList<Message> got = peer->TakeMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Command, AnswerRemoteInfo);
    EXPECT_EQ(got[0].Key, ComputerNameKey);
    EXPECT_EQ(got[0].Value, "LISTENER-PC");
    EXPECT_EQ(server.Net->ClientComputerName(1), "RAW-PC");

    peer->Send(SetConnect, QString(), QString());
    ASSERT_TRUE(server.Log->WaitFor("ClientConnected 1"));

    peer->Send(RequestData, "0", "007/hr2rd/ApplicationNameData/hr2rd/1234/hr2rd/-1");
    got = peer->TakeMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Command, AnswerData);
    EXPECT_EQ(got[0].Key, "1");
    EXPECT_EQ(got[0].Value, "7/hr2rd/answer:ApplicationNameData:1234");
    EXPECT_EQ(server.Requests, QStringList{"ApplicationNameData|1234|1"});

    EXPECT_EQ(server.Log->Only({"Socket", "Client", "RequestedDataReplied"}),
              (QStringList{"SocketOpened 1 127.0.0.1", "ClientConnecting 1", "ClientConnected 1",
                           "RequestedDataReplied ApplicationNameData|1234|1|answer:ApplicationNameData:1234"}));
}

TEST_F(Listener, RequestIsServedWithoutTheHandShake)
{
    auto peer = Accept(1);
    EXPECT_EQ(Ask(*peer, 5, "FolderNameData"), "5/hr2rd/answer:FolderNameData:");
}

TEST_F(Listener, FramesAreHandledOnlyWhenAReadEndsAtAFrameEnd)
{
    const QByteArray a = EncodeFrame(RequestData, "0", BuildRequestValue(1, "First", ""));
    const QByteArray b = EncodeFrame(RequestData, "0", BuildRequestValue(2, "Second", ""));
    struct Case
    {
        const char* name;
        QByteArray stream;
        std::vector<qsizetype> cuts;
        // Requests served after each chunk has arrived.
        std::vector<int> served;
    };
    const Case cases[] = {
        {"one frame over three reads at odd bytes", a, {1, 14}, {0, 0, 1}},
        {"frame end split over two reads", a, {a.size() - 7}, {0, 1}},
        {"two frames in one read, in order", a + b, {}, {2}},
        {"a read completing one frame and starting the next delays both", a + b, {a.size() + 6}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Requests.clear();
        auto peer = Accept(1);
        qint64 arrived = 0;
        QObject context;
        QObject::connect(server.Net.get(), &ctlSimpleNetwork::DataArrivingFromClient, &context,
                         [&](int, qint64 bytes, qint64) { arrived += bytes; });
        std::vector<qsizetype> ends = c.cuts;
        ends.push_back(c.stream.size());
        qsizetype from = 0;
        for (size_t i = 0; i < ends.size(); ++i) {
            peer->SendBytes(c.stream.mid(from, ends[i] - from));
            from = ends[i];
            // The next chunk goes only once this one has been read, so each is its own read.
            ASSERT_TRUE(WaitUntil([&] { return arrived == from; })) << "chunk " << i;
            EXPECT_EQ(server.Requests.size(), c.served[i]) << "after chunk " << i;
        }
        const QStringList expected = c.served.back() == 2 ? QStringList{"First||1", "Second||1"}
                                                           : QStringList{"First||1"};
        EXPECT_EQ(server.Requests, expected);
        peer->Socket.abort();
        ASSERT_TRUE(server.Log->WaitFor("SocketClosed 1"));
        server.Log->Lines.clear();
    }
}

TEST_F(Listener, EleventhClientIsRefusedAndTheTenKeepWorking)
{
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int slot = 1; slot <= 10; ++slot)
        peers.push_back(Accept(slot));

    RawPeer eleventh;
    eleventh.Socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(eleventh.WaitUntilClosed());
    EXPECT_EQ(server.Log->Only({"SocketOpened"}).size(), 10);

    for (int slot = 1; slot <= 10; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Ask(*peers[size_t(slot - 1)], 100 + slot, "T"), QString("%1/hr2rd/answer:T:").arg(100 + slot));
        EXPECT_TRUE(server.Requests.contains(QString("T||%1").arg(slot)));
    }

    // A freed slot goes to the next new client, not to the refused one.
    peers[2]->Socket.disconnectFromHost();
    ASSERT_TRUE(server.Log->WaitFor("SocketClosed 3"));
    auto next = Accept(3);
    EXPECT_EQ(Ask(*next, 9, "Again"), "9/hr2rd/answer:Again:");
}

TEST_F(Listener, SilentClientIsDroppedOnlyWhenMoreThanTwoMinutesPassed)
{
    const qint64 start = server.Clock;
    auto silent = Accept(1);
    auto talking = Accept(2);

    server.Clock = start + 100;
    talking->Send(KeepConnect, QString(), QString());
    ASSERT_TRUE(WaitUntil([&] { return server.Net->ClientLastAccessTime(2) == DayTimes::FromSeconds(start + 100); }));
    EXPECT_EQ(server.Net->ClientLastAccessTime(1), DayTimes::FromSeconds(start));

    server.Clock = start + 120;
    server.Net->timTimeOut_Timer();
    EXPECT_EQ(server.Log->Only({"SocketTimeout"}).size(), 0);

    server.Clock = start + 121;
    server.Net->timTimeOut_Timer();
    EXPECT_EQ(server.Log->Only({"SocketTimeout", "ClientDisconnected", "SocketClosed"}),
              (QStringList{"SocketTimeout 1", "ClientDisconnected 1", "SocketClosed 1"}));
    EXPECT_TRUE(silent->WaitUntilClosed());
    EXPECT_EQ(server.Net->ClientLastAccessTime(1), 0.0);

    server.Clock = start + 221;
    server.Net->timTimeOut_Timer();
    EXPECT_EQ(server.Log->Count("SocketTimeout 2"), 1);
    EXPECT_TRUE(talking->WaitUntilClosed());
}

TEST(ListenerTimer, TimeOutTimerRunsOnlyWhileListening)
{
    Peer server("LISTENER-PC", 30000, 10);
    const quint16 port = FreePort();
    server.Net->StartListen(port);
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(server.Log->WaitFor("SocketOpened 1 127.0.0.1"));
    server.Clock += 121;
    EXPECT_TRUE(server.Log->WaitFor("SocketTimeout 1"));

    server.Net->StopListen();
    EXPECT_FALSE(server.Net->findChild<QTimer*>("timTimeOut")->isActive());
}

TEST_F(Listener, ClientThatClosesIsNoticedOnce)
{
    auto peer = Accept(1);
    peer->Send(SetClientInfo, ComputerNameKey, "RAW-PC");
    ASSERT_TRUE(server.Log->WaitFor("ClientConnecting 1"));

    QString nameInsideHandler = "not called";
    QObject context;
    QObject::connect(server.Net.get(), &ctlSimpleNetwork::ClientDisconnected, &context,
                     [&](int slot) { nameInsideHandler = server.Net->ClientComputerName(slot); });
    peer->Socket.disconnectFromHost();
    ASSERT_TRUE(server.Log->WaitFor("SocketClosed 1"));
    EXPECT_EQ(nameInsideHandler, "");

    // Another client through the same slot is the barrier: anything late would be there by now.
    auto next = Accept(1);
    EXPECT_EQ(Ask(*next, 1, "T"), "1/hr2rd/answer:T:");
    EXPECT_EQ(server.Log->Count("ClientDisconnected 1"), 1);
    EXPECT_EQ(server.Log->Count("SocketClosed 1"), 1);
    EXPECT_EQ(server.Log->Only({"SocketErrorToClient"}).size(), 0);
}

TEST_F(Listener, SlotReusedAfterAHalfFrameStartsWithAnEmptyBuffer)
{
    auto first = Accept(1);
    QSignalSpy arriving(server.Net.get(), &ctlSimpleNetwork::DataArrivingFromClient);
    first->SendBytes(EncodeFrame(RequestData, "0", BuildRequestValue(1, "Lost", "")).left(21));
    ASSERT_TRUE(arriving.count() > 0 || arriving.wait(WaitMs));
    first->Socket.disconnectFromHost();
    ASSERT_TRUE(server.Log->WaitFor("SocketClosed 1"));

    auto second = Accept(1);
    EXPECT_EQ(Ask(*second, 2, "Kept"), "2/hr2rd/answer:Kept:");
    EXPECT_EQ(server.Requests, QStringList{"Kept||1"});
}

TEST_F(Listener, MalformedAndUnknownMessagesAreIgnored)
{
    auto peer = Accept(1);
    const QStringList bad = {
        "OnlyTwo/hr2od/fields/hr2cd/",
        "UnknownCommand/hr2od/k/hr2od/v/hr2cd/",
        "SetClientInfo/hr2od/Name/hr2od/X/hr2cd/",
        "setconnect/hr2od//hr2od//hr2cd/",
        "AnswerRemoteInfo/hr2od/ComputerName/hr2od/X/hr2cd/",
        "RequestRemoteInfo/hr2od/Other/hr2od//hr2cd/",
        "RequestData/hr2od/0/hr2od/1/hr2rd/T/hr2cd/",
        "RequestData/hr2od/0/hr2od/99999999999/hr2rd/T/hr2rd/O/hr2rd/-1/hr2cd/",
        "AnswerData/hr2od/0/hr2od/12/hr2cd/",
        "AnswerData/hr2od/0/hr2od/-3000000000/hr2rd/a/hr2cd/",
        "KeepConnect/hr2od//hr2od//hr2cd/",
        "/hr2cd//hr2cd/",
    };
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        peer->SendBytes(ToUtf16Le(text));
        // A good request behind each bad one shows the bad one was passed over, not waiting.
        EXPECT_EQ(Ask(*peer, 77, "Good"), "77/hr2rd/answer:Good:");
    }
    EXPECT_EQ(server.Requests.size(), bad.size());
    EXPECT_EQ(server.Log->Only({"ClientConnecting", "ClientConnected", "DataAnswered", "SocketClosed"}),
              QStringList());
    EXPECT_EQ(server.Net->ClientComputerName(1), "");
}

TEST_F(Listener, AnswerWithAnIdThatIsNoNumberComesWithIdZero)
{
    auto peer = Accept(1);
    peer->Send(AnswerData, "0", "abc/hr2rd/text");
    EXPECT_TRUE(server.Log->WaitFor("DataAnswered 0|text"));
}

TEST_F(Listener, BufferPastOneMebibyteWithoutFrameEndClosesTheSlot)
{
    auto peer = Accept(1);
    peer->SendBytes(QByteArray(PeerFrameAssembler::MaxFrameBytes + 64, 'a'));
    EXPECT_TRUE(server.Log->WaitFor("SocketClosed 1"));
    EXPECT_TRUE(peer->WaitUntilClosed());
    EXPECT_TRUE(server.Requests.isEmpty());
}

TEST_F(Listener, FrameUpToTheBoundIsServedAndALongerOneClosesTheSlotHoweverItIsCut)
{
    const qsizetype max = PeerFrameAssembler::MaxFrameBytes;
    const QByteArray small = RequestFrameOfSize("Small", 80);
    const QByteArray exact = RequestFrameOfSize("Exact", max);
    const QByteArray longer = RequestFrameOfSize("Longer", max + 2);
    const QByteArray part = RequestFrameOfSize("Part", 400 * 1024);
    struct Case
    {
        const char* name;
        QByteArray stream;
        std::vector<qsizetype> cuts;
        QStringList served;
        bool closed;
    };
    const Case cases[] = {
        {"exactly the bound in one write", exact, {}, {"Exact"}, false},
        {"two bytes more in one write", longer, {}, {}, true},
        {"exactly the bound behind a small frame, cut inside its end", small + exact, {small.size() + max - 3},
         {"Small", "Exact"}, false},
        {"two bytes more, cut at an odd byte", longer, {max / 2 + 1}, {}, true},
        {"frames of more than the bound in all waiting behind an unfinished one", part + part + part + exact,
         {3 * part.size() + 11}, {"Part", "Part", "Part", "Exact"}, false},
        {"a small frame before one two bytes too long in one write is served first", small + longer, {}, {"Small"},
         true},
    };
    QStringList served;
    server.Net->SetDataRequestedHandler([&](const QString& target, const QString&, int, QString& answer) {
        served << target;
        answer = "ok";
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        served.clear();
        auto peer = Accept(1);
        qint64 arrived = 0;
        QObject context;
        QObject::connect(server.Net.get(), &ctlSimpleNetwork::DataArrivingFromClient, &context,
                         [&](int, qint64 bytes, qint64) { arrived += bytes; });
        const auto closed = [&] { return server.Log->Lines.contains("SocketClosed 1"); };
        std::vector<qsizetype> ends = c.cuts;
        ends.push_back(c.stream.size());
        qsizetype from = 0;
        for (const qsizetype end : ends) {
            peer->SendBytes(c.stream.mid(from, end - from));
            from = end;
            // Each chunk is read on its own before the next goes.
            ASSERT_TRUE(WaitUntil([&] { return arrived == from || closed(); }));
        }
        if (c.closed) {
            EXPECT_TRUE(WaitUntil(closed));
            EXPECT_TRUE(peer->WaitUntilClosed());
        } else {
            // An answer for each served frame shows nothing is left waiting.
            EXPECT_EQ(peer->TakeMessages(int(c.served.size())).size(), c.served.size());
            EXPECT_FALSE(closed());
            peer->Socket.abort();
            ASSERT_TRUE(WaitUntil(closed));
        }
        EXPECT_EQ(served, c.served);
        server.Log->Lines.clear();
    }
}

TEST_F(Listener, AnswerThatWouldFormAMarkerOnTheWireIsSentEmpty)
{
    struct Case
    {
        const char* name;
        QString answer;
        QString sent;
    };
    const Case cases[] = {
        {"a marker inside", "x/hr2cd/AnswerData/hr2od/0/hr2od/666/hr2rd/injected/hr2cd/", ""},
        {"a sub-field marker with the frame end", "101,Taro,Club/hr2rd", ""},
        {"a sub-field marker with the separator before it", "hr2rd/101,Taro,Club", ""},
        {"marker-like text that forms none", "101,Taro,Club/hr2r", "101,Taro,Club/hr2r"},
    };
    QString answer;
    server.Net->SetDataRequestedHandler([&](const QString&, const QString&, int, QString& value) { value = answer; });
    auto peer = Accept(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        server.Log->Lines.clear();
        peer->Send(RequestData, "0", BuildRequestValue(8, "T", ""));
        const QList<Message> got = peer->TakeMessages(1);
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].Value, "8/hr2rd/" + c.sent);
        EXPECT_EQ(server.Log->Count("RequestedDataReplied T||1|" + c.sent), 1);
    }
}

TEST_F(Listener, HandlerThatAnswersLeavingTheValueUntouchedSendsTheEmptyAnswer)
{
    server.Net->SetDataRequestedHandler([](const QString&, const QString&, int, QString&) {});
    auto peer = Accept(1);
    EXPECT_EQ(Ask(*peer, 3, "Unknown"), "3/hr2rd/");
}

TEST_F(Listener, HandlerMayStopListeningWhileARequestIsServed)
{
    server.Net->SetDataRequestedHandler([&](const QString&, const QString&, int, QString& answer) {
        server.Net->StopListen();
        answer = "too late";
    });
    auto peer = Accept(1);
    peer->SendBytes(EncodeFrame(RequestData, "0", BuildRequestValue(1, "T", ""))
                    + EncodeFrame(RequestData, "0", BuildRequestValue(2, "Second", "")));
    ASSERT_TRUE(server.Log->WaitFor("ListenStopped"));
    EXPECT_TRUE(peer->WaitUntilClosed());
    // The answer had nowhere to go; the reply event still came, and the second frame died with the slot.
    EXPECT_EQ(server.Log->Only({"ClientDisconnected", "SocketClosed", "ListenStopped", "RequestedDataReplied"}),
              (QStringList{"ClientDisconnected 1", "SocketClosed 1", "ListenStopped",
                           "RequestedDataReplied T||1|too late"}));
    EXPECT_FALSE(server.Net->IsListen());
}

TEST_F(Listener, AnswerGoesOnlyToTheConnectionItsRequestCameOn)
{
    auto first = Accept(1);
    std::unique_ptr<RawPeer> second;
    server.Net->SetDataRequestedHandler([&](const QString& target, const QString&, int, QString& answer) {
        if (target == "Slow") {
            // As under a modal box: a nested loop in which the time-out drops the asker and
            // another peer is accepted into the same slot before the handler returns.
            QEventLoop loop;
            QObject context;
            QObject::connect(server.Net.get(), &ctlSimpleNetwork::SocketOpened, &context,
                             [&](int slot) { if (slot == 1) loop.quit(); });
            QTimer::singleShot(0, &context, [&] {
                server.Clock += 121;
                server.Net->timTimeOut_Timer();
                second = std::make_unique<RawPeer>();
                second->Socket.connectToHost(QHostAddress::LocalHost, port);
            });
            QTimer::singleShot(WaitMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        answer = "for:" + target;
    });
    first->Send(RequestData, "0", BuildRequestValue(1, "Slow", ""));
    ASSERT_TRUE(server.Log->WaitFor("RequestedDataReplied Slow||1|for:Slow"));
    EXPECT_EQ(server.Log->Only({"SocketTimeout", "SocketClosed", "SocketOpened"}),
              (QStringList{"SocketOpened 1 127.0.0.1", "SocketTimeout 1", "SocketClosed 1",
                           "SocketOpened 1 127.0.0.1"}));
    ASSERT_NE(second, nullptr);
    // The new peer's first frame is the answer to its own request, never the old one's.
    EXPECT_EQ(Ask(*second, 2, "Mine"), "2/hr2rd/for:Mine");
    EXPECT_TRUE(first->WaitUntilClosed());
}

TEST_F(Listener, RequestToAClientGoesWithTheSlotAsKeyAndItsAnswerComesBack)
{
    auto peer = Accept(1);
    const int id = server.Net->SendRequestToClient("Target", "Option", 1, 4321);
    EXPECT_EQ(id, 4321);
    QList<Message> got = peer->TakeMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Command, RequestData);
    EXPECT_EQ(got[0].Key, "1");
    EXPECT_EQ(got[0].Value, "4321/hr2rd/Target/hr2rd/Option/hr2rd/-1");

    peer->Send(AnswerData, "0", "4321/hr2rd/reply");
    EXPECT_TRUE(server.Log->WaitFor("DataAnswered 4321|reply"));
}

TEST_F(Listener, RequestThatCannotBeSentIsAnsweredEmptyBeforeItsIdIsReturned)
{
    auto peer = Accept(1);
    struct Case
    {
        const char* name;
        QString target;
        QString option;
        int socketIndex;
    };
    const Case cases[] = {
        {"no outgoing link", "T", "O", 0},
        {"slot not in use", "T", "O", 4},
        {"target holding a field marker", "T/hr2od/", "O", 1},
        {"option holding a frame end", "T", "O/hr2cd/Evil/hr2od//hr2od//hr2cd/", 1},
        {"option holding a sub-field marker", "T", "a/hr2rd/b", 1},
        {"option forming a field marker with the separator before it", "T", "hr2od/101,Taro,Club", 1},
        {"option forming a sub-field marker with the separator after it", "T", "101,Taro,Club/hr2rd", 1},
        {"target forming a frame end between its separators", "hr2cd", "O", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        QList<std::pair<int, QString>> answered;
        QObject context;
        QObject::connect(server.Net.get(), &ctlSimpleNetwork::DataAnswered, &context, [&](int id, const QString& a) {
            EXPECT_FALSE(returned);
            answered.append({id, a});
        });
        const int id = server.Net->SendRequestToClient(c.target, c.option, c.socketIndex);
        returned = true;
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 1000000000);
        ASSERT_EQ(answered.size(), 1);
        EXPECT_EQ(answered[0].first, id);
        EXPECT_EQ(answered[0].second, "");
    }
    // Nothing of the refused requests reached the client: the next frame it gets is this one.
    server.Net->SendRequestToClient("Clean", "", 1, 5);
    const QList<Message> got = peer->TakeMessages(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].Value, "5/hr2rd/Clean/hr2rd//hr2rd/-1");
}

TEST_F(Listener, SlotIndexOutsideZeroToTenIsAnError)
{
    for (int index : {-1, 11}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(server.Net->ClientLastAccessTime(index), std::out_of_range);
        EXPECT_THROW(server.Net->ClientComputerName(index), std::out_of_range);
        EXPECT_THROW(server.Net->SendRequestToClient("T", "O", index), std::out_of_range);
    }
    EXPECT_EQ(server.Log->Only({"DataAnswered"}), QStringList());
    EXPECT_EQ(server.Net->ClientLastAccessTime(0), 0.0);
    EXPECT_EQ(server.Net->ClientLastAccessTime(10), 0.0);
    EXPECT_EQ(server.Net->ClientComputerName(10), "");
}

TEST_F(Listener, StartAndStopFollowTheirRules)
{
    EXPECT_EQ(server.Net->LastListenError(), "");
    // A second start leaves the running listener alone.
    server.Net->StartListen(port);
    EXPECT_EQ(server.Log->Count("ListenFailed"), 1);
    EXPECT_TRUE(server.Net->IsListen());
    EXPECT_NE(server.Net->LastListenError(), "");
    auto peer = Accept(1);

    struct Case
    {
        const char* name;
        int port;
        // The reason, when the system gives one to compare with.
        QString reason;
    };
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    QTcpServer probe;
    ASSERT_FALSE(probe.listen(QHostAddress::AnyIPv4, occupant.serverPort()));
    const Case cases[] = {{"port in use on 127.0.0.1", occupant.serverPort(), probe.errorString()},
                          {"port above 65535", 70000, {}},
                          {"negative port", -1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer other("OTHER");
        other.Net->StartListen(c.port);
        EXPECT_EQ(other.Log->Lines, QStringList{"ListenFailed"});
        EXPECT_FALSE(other.Net->IsListen());
        EXPECT_NE(other.Net->LastListenError(), "");
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(other.Net->LastListenError(), c.reason);
        }
    }
    // Once the port is free, listening starts and the reason is gone.
    Peer other("OTHER");
    const quint16 busy = occupant.serverPort();
    other.Net->StartListen(busy);
    occupant.close();
    other.Net->StartListen(busy);
    EXPECT_TRUE(other.Net->IsListen());
    EXPECT_EQ(other.Net->LastListenError(), "");

    server.Net->StopListen();
    EXPECT_TRUE(peer->WaitUntilClosed());
    server.Net->StopListen();
    EXPECT_EQ(server.Log->Count("ListenStopped"), 2);
    EXPECT_EQ(server.Log->Count("SocketClosed 1"), 1);
}
