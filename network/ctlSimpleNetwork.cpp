#include "ctlSimpleNetwork.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>
#include <utility>

using namespace PeerProtocol;

namespace {

bool IsPortNumber(int port)
{
    return port >= 0 && port <= 65535;
}

void CheckSocketIndex(int index)
{
    if (index < 0 || index > ctlSimpleNetwork::SlotCount)
        throw std::out_of_range("SocketIndex must be 0 to 10");
}

} // namespace

ctlSimpleNetwork::ctlSimpleNetwork(ctlSimpleNetworkOptions options, QObject* parent)
    : QObject(parent),
      m_computerName(options.ComputerName.isEmpty() ? QSysInfo::machineHostName() : options.ComputerName),
      m_clock(options.ClockSeconds ? options.ClockSeconds
                                   : std::function<qint64()>([] { return DayTimes::ToSeconds(DayTimes::Now()); }))
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &ctlSimpleNetwork::AcceptPending);
    connect(m_server, &QTcpServer::acceptError, this, [this] {
        emit SocketErrorToClient(0, m_server->errorString());
        StopListen();
    });

    m_timTimeOut = new QTimer(this);
    m_timTimeOut->setObjectName(QStringLiteral("timTimeOut"));
    m_timTimeOut->setInterval(options.TimeOutIntervalMs);
    connect(m_timTimeOut, &QTimer::timeout, this, &ctlSimpleNetwork::timTimeOut_Timer);

    m_timConnect = new QTimer(this);
    m_timConnect->setObjectName(QStringLiteral("timConnect"));
    m_timConnect->setInterval(options.KeepAliveIntervalMs);
    connect(m_timConnect, &QTimer::timeout, this, &ctlSimpleNetwork::timConnect_Timer);

    m_link = new QTcpSocket(this);
    connect(m_link, &QTcpSocket::connected, this, &ctlSimpleNetwork::LinkConnected);
    connect(m_link, &QTcpSocket::readyRead, this, &ctlSimpleNetwork::ReceiveOnLink);
    connect(m_link, &QTcpSocket::disconnected, this, &ctlSimpleNetwork::LinkClosedByPeer);
    connect(m_link, &QTcpSocket::errorOccurred, this, &ctlSimpleNetwork::LinkError);
    connect(m_link, &QTcpSocket::bytesWritten, this, [this] {
        if (m_linkActive)
            emit DataSendingToRemote();
    });
}

ctlSimpleNetwork::~ctlSimpleNetwork()
{
    if (m_isLink)
        CloseLink();
    if (m_isListen)
        StopListen();
    // The sockets die with this object's children; nothing of theirs may reach us any more.
    m_link->disconnect(this);
    m_server->disconnect(this);
    for (ClientSlot& slot : m_slots) {
        if (slot.Socket)
            slot.Socket->disconnect(this);
    }
    m_timConnect->stop();
    m_timTimeOut->stop();
}

qint64 ctlSimpleNetwork::NowSeconds() const
{
    return m_clock();
}

bool ctlSimpleNetwork::IsClosed(const QTcpSocket* socket)
{
    return socket == nullptr || socket->state() == QAbstractSocket::UnconnectedState;
}

bool ctlSimpleNetwork::SlotHolds(int index, const QPointer<QTcpSocket>& socket) const
{
    return socket && Slot(index).Socket.data() == socket.data();
}

DayTime ctlSimpleNetwork::ClientLastAccessTime(int SocketIndex) const
{
    CheckSocketIndex(SocketIndex);
    if (SocketIndex == 0 || !Slot(SocketIndex).InUse)
        return 0.0;
    return DayTimes::FromSeconds(Slot(SocketIndex).LastAccessSeconds);
}

QString ctlSimpleNetwork::ClientComputerName(int SocketIndex) const
{
    CheckSocketIndex(SocketIndex);
    if (SocketIndex == 0 || !Slot(SocketIndex).InUse)
        return QString();
    return Slot(SocketIndex).ComputerName;
}

// ---- Listener and slots

template <typename Handler> void ctlSimpleNetwork::RunSocketHandler(Handler&& handler)
{
    ++m_socketHandlerDepth;
    const auto leave = qScopeGuard([this] {
        if (--m_socketHandlerDepth > 0)
            return;
        // Back at the socket's own signal: a deletion posted now waits until it has returned.
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_closedSockets, {})) {
            if (socket)
                socket->deleteLater();
        }
    });
    handler();
}

void ctlSimpleNetwork::StartListen(int PortNum)
{
    const auto fail = [this](const QString& reason) {
        m_lastListenError = reason;
        emit ListenFailed();
    };
    if (m_isListen)
        return fail(tr("Already listening"));
    if (!IsPortNumber(PortNum))
        return fail(tr("The port number is out of range"));
    if (!m_server->listen(QHostAddress::AnyIPv4, quint16(PortNum)))
        return fail(m_server->errorString());
    m_lastListenError.clear();
    m_isListen = true;
    m_timTimeOut->start();
    emit ListenStarted();
}

void ctlSimpleNetwork::StopListen()
{
    for (int index = SlotCount; index >= 1; --index) {
        const QTcpSocket* socket = Slot(index).Socket;
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            CloseSlot(index);
    }
    m_server->close();
    m_isListen = false;
    m_timTimeOut->stop();
    emit ListenStopped();
}

void ctlSimpleNetwork::AcceptPending()
{
    // One notification can stand for several connections; none is left pending, so a slot
    // freed later is never filled without a new request.
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        int index = 0;
        if (m_isListen) {
            for (int candidate = 1; candidate <= SlotCount && index == 0; ++candidate) {
                if (!Slot(candidate).InUse)
                    index = candidate;
            }
        }
        if (index == 0) {
            socket->abort();
            socket->deleteLater();
            continue;
        }

        ClientSlot& slot = Slot(index);
        socket->setParent(this);
        slot.Socket = socket;
        slot.LastAccessSeconds = NowSeconds();
        slot.InUse = true;
        slot.Buffer.Clear();
        slot.ComputerName.clear();

        const QPointer<QTcpSocket> guarded(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, index, guarded] {
            RunSocketHandler([&] { ReceiveOnSlot(index, guarded); });
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, index, guarded] {
            RunSocketHandler([&] {
                if (SlotHolds(index, guarded))
                    CloseSlot(index);
            });
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, index, guarded] {
            RunSocketHandler([&] { SlotSocketError(index, guarded); });
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, index, guarded] {
            RunSocketHandler([&] {
                if (SlotHolds(index, guarded))
                    emit DataSendingToClient(index);
            });
        });

        emit SocketOpened(index, socket->peerAddress().toString());
        // Bytes that came before the socket was ours raised no notification we could see.
        if (SlotHolds(index, guarded) && guarded->bytesAvailable() > 0)
            RunSocketHandler([&] { ReceiveOnSlot(index, guarded); });
    }
}

void ctlSimpleNetwork::CloseSlot(int index)
{
    ClientSlot& slot = Slot(index);
    if (QTcpSocket* socket = slot.Socket.data()) {
        // Detached first: our own close must not come back as a second close.
        slot.Socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        if (m_socketHandlerDepth > 0)
            m_closedSockets.append(socket);
        else
            socket->deleteLater();
    }
    if (!slot.InUse || slot.Closing)
        return;
    slot.Closing = true;
    slot.ComputerName.clear();
    emit ClientDisconnected(index);
    slot.InUse = false;
    slot.Closing = false;
    slot.Buffer.Clear();
    emit SocketClosed(index);
}

void ctlSimpleNetwork::ReceiveOnSlot(int index, QPointer<QTcpSocket> socket)
{
    if (!SlotHolds(index, socket))
        return;
    ClientSlot& slot = Slot(index);
    slot.LastAccessSeconds = NowSeconds();
    const QByteArray bytes = socket->readAll();
    slot.Buffer.Append(bytes);
    emit DataArrivingFromClient(index, bytes.size(), slot.Buffer.Size());
    if (!SlotHolds(index, socket))
        return;
    // A frame past the bound closes the slot; the complete frames before it are served first.
    const bool overLimit = slot.Buffer.IsOverLimit();
    if (const std::optional<QString> text = slot.Buffer.TakeCompleteText()) {
        emit DataArrivedFromClient(index);
        for (const Message& message : ParseMessages(*text)) {
            if (!SlotHolds(index, socket))
                return;
            HandleSlotMessage(index, socket, message);
        }
    }
    if (overLimit && SlotHolds(index, socket))
        CloseSlot(index);
}

void ctlSimpleNetwork::HandleSlotMessage(int index, const QPointer<QTcpSocket>& socket, const Message& message)
{
    if (message.Command == SetClientInfo) {
        if (message.Key == ComputerNameKey) {
            Slot(index).ComputerName = message.Value;
            emit ClientConnecting(index);
        }
    } else if (message.Command == RequestRemoteInfo) {
        if (message.Key == ComputerNameKey)
            SendToSlot(index, socket, AnswerRemoteInfo, ComputerNameKey, m_computerName);
    } else if (message.Command == SetConnect) {
        emit ClientConnected(index);
    } else if (message.Command == RequestData) {
        ServeRequest(index, socket, message.Value);
    } else if (message.Command == AnswerData) {
        PassAnswerOn(message.Value);
    }
    // KeepConnect and unknown commands: the arrival itself was all.
}

void ctlSimpleNetwork::SlotSocketError(int index, QPointer<QTcpSocket> socket)
{
    if (!SlotHolds(index, socket))
        return;
    // A normal close by the peer is the close path (disconnected), not an error.
    if (socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    emit SocketErrorToClient(index, socket->errorString());
    if (SlotHolds(index, socket) && socket->state() != QAbstractSocket::ClosingState)
        CloseSlot(index);
}

void ctlSimpleNetwork::SendToSlot(int index, const QPointer<QTcpSocket>& socket, const QString& command,
                                  const QString& key, const QString& value)
{
    if (!SlotHolds(index, socket) || socket->state() != QAbstractSocket::ConnectedState)
        return;
    emit DataSendingToClient(index);
    if (!SlotHolds(index, socket) || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(EncodeFrame(command, key, value));
}

void ctlSimpleNetwork::timTimeOut_Timer()
{
    if (!m_isListen)
        return;
    const qint64 now = NowSeconds();
    for (int index = 1; index <= SlotCount && m_isListen; ++index) {
        const QPointer<QTcpSocket> socket = Slot(index).Socket;
        if (IsClosed(socket) || now - Slot(index).LastAccessSeconds <= TimeOutSeconds)
            continue;
        emit SocketTimeout(index);
        if (SlotHolds(index, socket))
            CloseSlot(index);
    }
}

// ---- Outgoing link

void ctlSimpleNetwork::ResetLinkState()
{
    m_remoteHostName.clear();
    m_remoteHostPort = 0;
    m_linkBuffer.Clear();
    m_linkActive = false;
    ++m_linkGeneration;
}

void ctlSimpleNetwork::OpenLink(const QString& RemoteHostName, int PortNum)
{
    m_remoteHostName = RemoteHostName;
    m_remoteHostPort = PortNum;
    emit Connecting();
    if (m_link->state() != QAbstractSocket::UnconnectedState) {
        // The connection in place stays as it is.
        m_remoteHostName.clear();
        m_remoteHostPort = 0;
        m_linkBuffer.Clear();
        emit ConnectFailed(QString());
        return;
    }
    m_linkBuffer.Clear();
    m_linkActive = true;
    ++m_linkGeneration;
    m_timConnect->start();
    if (!IsPortNumber(PortNum)) {
        ResetLinkState();
        m_link->abort();
        emit ConnectFailed(tr("The port number is out of range"));
        return;
    }
    // Failures, immediate ones included, come back through errorOccurred.
    m_link->connectToHost(RemoteHostName, quint16(PortNum));
}

void ctlSimpleNetwork::CloseLink()
{
    ResetLinkState();
    m_timConnect->stop();
    m_link->abort();
    if (m_isLink) {
        m_isLink = false;
        emit DisConnected();
    } else {
        emit ConnectFailed(QString());
    }
}

void ctlSimpleNetwork::LinkClosedByPeer()
{
    if (m_linkActive)
        CloseLink();
}

void ctlSimpleNetwork::LinkError()
{
    if (!m_linkActive || m_link->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    const QString description = m_link->errorString();
    ResetLinkState();
    m_link->abort();
    if (m_isLink) {
        emit SocketErrorToRemote(description);
        m_isLink = false;
        emit DisConnected();
    } else {
        emit ConnectFailed(description);
    }
}

void ctlSimpleNetwork::LinkConnected()
{
    const quint64 generation = m_linkGeneration;
    if (!LinkIs(generation))
        return;
    SendToLink(SetClientInfo, ComputerNameKey, m_computerName);
    if (LinkIs(generation))
        SendToLink(RequestRemoteInfo, ComputerNameKey, QString());
}

void ctlSimpleNetwork::ReceiveOnLink()
{
    const quint64 generation = m_linkGeneration;
    if (!LinkIs(generation))
        return;
    const QByteArray bytes = m_link->readAll();
    m_linkBuffer.Append(bytes);
    emit DataArrivingFromRemote(bytes.size(), m_linkBuffer.Size());
    if (!LinkIs(generation))
        return;
    const bool overLimit = m_linkBuffer.IsOverLimit();
    if (const std::optional<QString> text = m_linkBuffer.TakeCompleteText()) {
        emit DataArrivedFromRemote();
        for (const Message& message : ParseMessages(*text)) {
            if (!LinkIs(generation))
                return;
            HandleLinkMessage(message);
        }
    }
    if (overLimit && LinkIs(generation))
        CloseLink();
}

void ctlSimpleNetwork::HandleLinkMessage(const Message& message)
{
    const quint64 generation = m_linkGeneration;
    if (message.Command == AnswerRemoteInfo) {
        if (message.Key != ComputerNameKey)
            return;
        m_remoteHostName = message.Value;
        SendToLink(SetConnect, QString(), QString());
        if (!LinkIs(generation))
            return;
        m_isLink = true;
        emit Connected();
    } else if (message.Command == RequestData) {
        ServeRequest(0, nullptr, message.Value);
    } else if (message.Command == AnswerData) {
        PassAnswerOn(message.Value);
    }
}

void ctlSimpleNetwork::SendToLink(const QString& command, const QString& key, const QString& value)
{
    if (m_link->state() != QAbstractSocket::ConnectedState)
        return;
    emit DataSendingToRemote();
    if (m_link->state() != QAbstractSocket::ConnectedState)
        return;
    m_link->write(EncodeFrame(command, key, value));
}

void ctlSimpleNetwork::timConnect_Timer()
{
    if (m_link->state() == QAbstractSocket::ConnectedState)
        SendToLink(KeepConnect, QString(), QString());
}

// ---- Requests and answers

void ctlSimpleNetwork::ServeRequest(int fromIndex, const QPointer<QTcpSocket>& socket, const QString& value)
{
    const std::optional<Request> request = ParseRequestValue(value);
    if (!request)
        return;
    const quint64 generation = m_linkGeneration;
    QString answer;
    if (m_dataRequested)
        m_dataRequested(request->TargetValue, request->OptionValue, fromIndex, answer);
    // The key is the slot the answer goes to, "0" over the outgoing link.
    const QString key = QString::number(fromIndex);
    // An answer that would form a marker on the wire would reach the peer cut: it goes empty.
    if (!AnswerTravelsIntact(key, request->RequestID, answer))
        answer.clear();
    // Only the connection the request came on gets the answer; a slot reused meanwhile does not.
    const QString answerValue = BuildAnswerValue(request->RequestID, answer);
    if (fromIndex == 0) {
        if (LinkIs(generation))
            SendToLink(AnswerData, key, answerValue);
    } else {
        SendToSlot(fromIndex, socket, AnswerData, key, answerValue);
    }
    emit RequestedDataReplied(request->TargetValue, request->OptionValue, fromIndex, answer);
}

void ctlSimpleNetwork::PassAnswerOn(const QString& value)
{
    if (const std::optional<Answer> answer = ParseAnswerValue(value))
        emit DataAnswered(answer->RequestID, answer->AnswerValue);
}

int ctlSimpleNetwork::SendRequestToRemote(const QString& TargetValue, const QString& OptionValue, int RequestID)
{
    return SendRequestToClient(TargetValue, OptionValue, 0, RequestID);
}

int ctlSimpleNetwork::SendRequestToClient(const QString& TargetValue, const QString& OptionValue, int SocketIndex,
                                          int RequestID)
{
    CheckSocketIndex(SocketIndex);
    const int id = RequestID == -1 ? QRandomGenerator::global()->bounded(1, 1000000001) : RequestID;
    // The key is the slot the request goes to, "0" over the outgoing link.
    const QString key = QString::number(SocketIndex);
    // A request that would form a marker on the wire would be cut at the peer: it is not sent.
    if (!RequestTravelsIntact(key, id, TargetValue, OptionValue)) {
        emit DataAnswered(id, QString());
        return id;
    }
    const QString value = BuildRequestValue(id, TargetValue, OptionValue);
    if (SocketIndex == 0) {
        if (m_isLink)
            SendToLink(RequestData, key, value);
        else
            emit DataAnswered(id, QString());
    } else if (Slot(SocketIndex).InUse) {
        SendToSlot(SocketIndex, Slot(SocketIndex).Socket, RequestData, key, value);
    } else {
        emit DataAnswered(id, QString());
    }
    return id;
}
