/*
 * Runs the component and its counterparts in one test process. A Peer owns a ctlSimpleNetwork,
 * records its signals in an EventLog and answers its data requests, while a RawPeer sends and
 * reads bytes chosen by the test over a local TCP connection. The waits go through WaitUntil,
 * which keeps the Qt event loop running, so sockets, timers and signal handlers make progress
 * while a test waits.
 */
#pragma once
// Helpers of the peer network tests: free ports, a raw protocol peer on a plain QTcpSocket,
// an event log of the component's signals, and bounded waits.
#include "PeerProtocol.h"
#include "ctlSimpleNetwork.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

namespace NetworkTest {

// An upper limit, not a delay: a wait returns as soon as its predicate holds, so only a failing
// one costs the full 5 seconds.
constexpr int WaitMs = 5000;

// Port 0 lets the system choose. The number is read before close() because a server that is not
// listening reports 0, which is also the result when listening fails. Nothing holds the port after
// the return.
inline quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::AnyIPv4, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

template <typename Predicate>
bool WaitUntil(Predicate predicate, int timeoutMs = WaitMs)
{
    // qWaitFor processes events between calls of the predicate, which may run many times and must
    // bear repetition.
    return QTest::qWaitFor(predicate, timeoutMs);
}

// A request frame whose option pads it to exactly `bytes` bytes, its end included; the target
// names it.
inline QByteArray RequestFrameOfSize(const QString& target, qsizetype bytes, qint32 id = 1)
{
    using namespace PeerProtocol;
    // Measures the frame with an empty option, then fills the gap with letters of two bytes each:
    // a bare frame of 120 bytes asked to be 200 gets 40 letters. The size is exact only for an
    // even `bytes` not below the bare size; a smaller one gives a negative count, which QString
    // turns into an empty option.
    const qsizetype bare = EncodeFrame(RequestData, "0", BuildRequestValue(id, target, QString())).size();
    return EncodeFrame(RequestData, "0", BuildRequestValue(id, target, QString((bytes - bare) / 2, u'o')));
}

// Waits until at least `count` messages have come on the socket (the bytes so far ending at a
// frame end) and takes them; fewer when the time ran out.
inline QList<PeerProtocol::Message> TakeMessagesFrom(QTcpSocket& socket, QByteArray& received, int count,
                                                     int timeoutMs = WaitMs)
{
    QList<PeerProtocol::Message> messages;
    WaitUntil(
        [&] {
            received += socket.readAll();
            if (!PeerProtocol::EndsWithFrameEnd(received))
                return false;
            messages = PeerProtocol::ParseMessages(PeerProtocol::FromUtf16Le(received));
            return messages.size() >= count;
        },
        timeoutMs);
    // On a timeout the bytes stay in `received`, so the next call counts these messages again
    // along with new ones. On success everything is taken, even messages beyond `count`.
    if (messages.size() >= count)
        received.clear();
    return messages;
}

// A peer that speaks the protocol by hand, to put exact bytes on the wire.
class RawPeer
{
public:
    QTcpSocket Socket;

    bool Connect(quint16 port)
    {
        Socket.connectToHost(QHostAddress::LocalHost, port);
        return WaitUntil([this] { return Socket.state() == QAbstractSocket::ConnectedState; });
    }

    void SendBytes(const QByteArray& bytes)
    {
        Socket.write(bytes);
        Socket.flush();
    }

    void Send(const QString& command, const QString& key, const QString& value)
    {
        SendBytes(PeerProtocol::EncodeFrame(command, key, value));
    }

    QList<PeerProtocol::Message> TakeMessages(int count, int timeoutMs = WaitMs)
    {
        return TakeMessagesFrom(Socket, m_received, count, timeoutMs);
    }

    // Bytes that come in meanwhile are thrown away and do not reach m_received, so take expected
    // messages first. An already unconnected socket gives true at once.
    bool WaitUntilClosed()
    {
        return WaitUntil([this] {
            Socket.readAll();
            return Socket.state() == QAbstractSocket::UnconnectedState;
        });
    }

private:
    QByteArray m_received;
};

// Every signal of a component as one line of text, in the order raised.
class EventLog
{
public:
    QStringList Lines;

    explicit EventLog(ctlSimpleNetwork& net)
    {
        // The connections have m_context as receiver, so destroying the log cuts them. It is
        // declared after Lines and therefore destroyed first, before the list the handlers write
        // to.
        auto add = [this](const QString& line) { Lines << line; };
        using N = ctlSimpleNetwork;
        QObject::connect(&net, &N::Connecting, &m_context, [add] { add("Connecting"); });
        QObject::connect(&net, &N::Connected, &m_context, [add] { add("Connected"); });
        QObject::connect(&net, &N::DisConnected, &m_context, [add] { add("DisConnected"); });
        QObject::connect(&net, &N::ConnectFailed, &m_context,
                         [add](const QString& d) { add(d.isEmpty() ? "ConnectFailed" : "ConnectFailed with text"); });
        QObject::connect(&net, &N::ListenStarted, &m_context, [add] { add("ListenStarted"); });
        QObject::connect(&net, &N::ListenStopped, &m_context, [add] { add("ListenStopped"); });
        QObject::connect(&net, &N::ListenFailed, &m_context, [add] { add("ListenFailed"); });
        QObject::connect(&net, &N::SocketOpened, &m_context,
                         [add](int i, const QString& ip) { add(QString("SocketOpened %1 %2").arg(i).arg(ip)); });
        QObject::connect(&net, &N::SocketClosed, &m_context, [add](int i) { add(QString("SocketClosed %1").arg(i)); });
        QObject::connect(&net, &N::ClientConnecting, &m_context,
                         [add](int i) { add(QString("ClientConnecting %1").arg(i)); });
        QObject::connect(&net, &N::ClientConnected, &m_context,
                         [add](int i) { add(QString("ClientConnected %1").arg(i)); });
        QObject::connect(&net, &N::ClientDisconnected, &m_context,
                         [add](int i) { add(QString("ClientDisconnected %1").arg(i)); });
        QObject::connect(&net, &N::SocketErrorToClient, &m_context,
                         [add](int i, const QString&) { add(QString("SocketErrorToClient %1").arg(i)); });
        QObject::connect(&net, &N::SocketErrorToRemote, &m_context,
                         [add](const QString&) { add("SocketErrorToRemote"); });
        QObject::connect(&net, &N::SocketTimeout, &m_context,
                         [add](int i) { add(QString("SocketTimeout %1").arg(i)); });
        QObject::connect(&net, &N::RequestedDataReplied, &m_context,
                         [add](const QString& t, const QString& o, int from, const QString& a) {
                             add(QString("RequestedDataReplied %1|%2|%3|%4").arg(t, o).arg(from).arg(a));
                         });
        QObject::connect(&net, &N::DataAnswered, &m_context,
                         [add](int id, const QString& a) { add(QString("DataAnswered %1|%2").arg(id).arg(a)); });
    }

    int Count(const QString& line) const { return int(Lines.count(line)); }
    // Looks at the whole log, so a line from an earlier event satisfies it at once; to wait for a
    // repeat, compare Count instead.
    bool WaitFor(const QString& line, int timeoutMs = WaitMs) const
    {
        return WaitUntil([&] { return Lines.contains(line); }, timeoutMs);
    }
    // The lines that start with one of the prefixes, in order.
    QStringList Only(const QStringList& prefixes) const
    {
        QStringList out;
        for (const QString& line : Lines) {
            for (const QString& prefix : prefixes) {
                // A prefix can match several signals: "Connect" takes in Connecting, Connected and
                // ConnectFailed. The break keeps a line that fits two prefixes from entering
                // twice.
                if (line.startsWith(prefix)) {
                    out << line;
                    break;
                }
            }
        }
        return out;
    }

private:
    QObject m_context;
};

// A component with a clock the test moves and a fixed computer name.
struct Peer
{
    // Read at each call of ClockSeconds, so a test moves time by assigning here. The start value
    // is above 2,147,483,647 and needs the 64-bit type.
    qint64 Clock = 3'900'000'000;
    std::unique_ptr<ctlSimpleNetwork> Net;
    std::unique_ptr<EventLog> Log;
    QStringList Requests;

    // The handlers below capture `this`, so a Peer must stay where it was built; after a move they
    // would still point at the old object.
    explicit Peer(const QString& name, int keepAliveMs = 30000, int timeOutMs = 30000)
    {
        ctlSimpleNetworkOptions options;
        options.ComputerName = name;
        options.ClockSeconds = [this] { return Clock; };
        options.KeepAliveIntervalMs = keepAliveMs;
        options.TimeOutIntervalMs = timeOutMs;
        Net = std::make_unique<ctlSimpleNetwork>(options);
        Log = std::make_unique<EventLog>(*Net);
        Net->SetDataRequestedHandler([this](const QString& target, const QString& option, int from, QString& answer) {
            // Target T with option O from 2 is noted as "T|O|2" and answered "answer:T:O", so a
            // test can tell which request an answer belongs to.
            Requests << QString("%1|%2|%3").arg(target, option).arg(from);
            answer = "answer:" + target + ":" + option;
        });
    }
};

} // namespace NetworkTest
