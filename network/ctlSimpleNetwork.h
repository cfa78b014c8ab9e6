#pragma once
// Peer link component: a listener for up to ten clients in numbered slots and one outgoing
// link, speaking the framed peer protocol with hand-shake, keep-alive, time-out and requests.
// The main window's network panel sckServer is one; everything it does is reported by signals.
#include "DayTime.h"
#include "PeerFrameAssembler.h"
#include "PeerProtocol.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// What the component takes from its host; tests give their own clock, name and periods.
struct ctlSimpleNetworkOptions
{
    // Empty: the machine's host name.
    QString ComputerName;
    // Whole seconds on the day-count scale; empty: the computer's clock.
    std::function<qint64()> ClockSeconds;
    int KeepAliveIntervalMs = 30000;
    int TimeOutIntervalMs = 30000;
};

class ctlSimpleNetwork : public QObject
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 10;
    // A slot silent for strictly longer than this is dropped by the time-out check.
    static constexpr qint64 TimeOutSeconds = 120;

    // Called at once when a peer's request arrives; the host writes AnswerValue (it arrives
    // empty) before returning, and the answer is sent when the handler returns.
    using DataRequestedHandler = std::function<void(const QString& TargetValue, const QString& OptionValue,
                                                    int FromIndex, QString& AnswerValue)>;

    explicit ctlSimpleNetwork(ctlSimpleNetworkOptions options = {}, QObject* parent = nullptr);
    ~ctlSimpleNetwork() override;

    void SetDataRequestedHandler(DataRequestedHandler handler) { m_dataRequested = std::move(handler); }

    bool IsListen() const { return m_isListen; }
    // Why the last StartListen failed (the system's reason where it gave one); "" after one that started.
    QString LastListenError() const { return m_lastListenError; }
    bool IsLink() const { return m_isLink; }
    QString ThisComputerName() const { return m_computerName; }
    // SocketIndex 0 to 10, else std::out_of_range; the zero date-time / "" for a slot not in use.
    DayTime ClientLastAccessTime(int SocketIndex) const;
    QString ClientComputerName(int SocketIndex) const;
    QString RemoteHostName() const { return m_remoteHostName; }
    int RemoteHostPort() const { return m_remoteHostPort; }

    void StartListen(int PortNum);
    void StopListen();
    void OpenLink(const QString& RemoteHostName, int PortNum);
    void CloseLink();
    // Both return the request id; when nothing can be sent, DataAnswered(id, "") comes first.
    int SendRequestToRemote(const QString& TargetValue, const QString& OptionValue, int RequestID = -1);
    // SocketIndex 0 is the outgoing link; outside 0-10 throws std::out_of_range and sends nothing.
    int SendRequestToClient(const QString& TargetValue, const QString& OptionValue, int SocketIndex,
                            int RequestID = -1);

    // Timer ticks, callable directly.
    void timConnect_Timer();
    void timTimeOut_Timer();

signals:
    void Connecting();
    void Connected();
    void DisConnected();
    void ConnectFailed(const QString& ErrorDescription);
    void ListenStarted();
    void ListenStopped();
    void ListenFailed();
    void SocketOpened(int SocketIndex, const QString& ClientIP);
    void SocketClosed(int SocketIndex);
    void ClientConnecting(int SocketIndex);
    void ClientConnected(int SocketIndex);
    void ClientDisconnected(int SocketIndex);
    void DataArrivingFromClient(int SocketIndex, qint64 ArrivalByte, qint64 TotalByte);
    void DataArrivedFromClient(int SocketIndex);
    void DataArrivingFromRemote(qint64 ArrivalByte, qint64 TotalByte);
    void DataArrivedFromRemote();
    void DataSendingToClient(int SocketIndex);
    void DataSendingToRemote();
    void SocketErrorToClient(int SocketIndex, const QString& Description);
    void SocketErrorToRemote(const QString& Description);
    void SocketTimeout(int SocketIndex);
    void RequestedDataReplied(const QString& TargetValue, const QString& OptionValue, int FromIndex,
                              const QString& AnswerValue);
    void DataAnswered(int RequestID, const QString& AnswerValue);

private:
    struct ClientSlot
    {
        QPointer<QTcpSocket> Socket;
        bool InUse = false;
        bool Closing = false;
        qint64 LastAccessSeconds = 0;
        PeerFrameAssembler Buffer;
        QString ComputerName;
    };

    qint64 NowSeconds() const;
    ClientSlot& Slot(int index) { return m_slots[size_t(index - 1)]; }
    const ClientSlot& Slot(int index) const { return m_slots[size_t(index - 1)]; }
    bool SlotHolds(int index, const QPointer<QTcpSocket>& socket) const;
    bool LinkIs(quint64 generation) const { return m_linkGeneration == generation && m_linkActive; }
    static bool IsClosed(const QTcpSocket* socket);

    // Runs the handler of a slot socket's signal (see m_closedSockets).
    template <typename Handler> void RunSocketHandler(Handler&& handler);
    void AcceptPending();
    void CloseSlot(int index);
    void ReceiveOnSlot(int index, QPointer<QTcpSocket> socket);
    void HandleSlotMessage(int index, const QPointer<QTcpSocket>& socket, const PeerProtocol::Message& message);
    void SlotSocketError(int index, QPointer<QTcpSocket> socket);
    void SendToSlot(int index, const QPointer<QTcpSocket>& socket, const QString& command, const QString& key,
                    const QString& value);

    void ResetLinkState();
    void LinkClosedByPeer();
    void LinkError();
    void LinkConnected();
    void ReceiveOnLink();
    void HandleLinkMessage(const PeerProtocol::Message& message);
    void SendToLink(const QString& command, const QString& key, const QString& value);

    void ServeRequest(int fromIndex, const QPointer<QTcpSocket>& socket, const QString& value);
    void PassAnswerOn(const QString& value);

    const QString m_computerName;
    const std::function<qint64()> m_clock;
    DataRequestedHandler m_dataRequested;

    QTcpServer* m_server = nullptr;
    std::array<ClientSlot, SlotCount> m_slots;
    // A host handler may run a nested event loop (a modal box) inside a socket's signal; a socket
    // closed meanwhile must not be deleted under that signal, so it waits here until the
    // outermost socket handler has returned.
    QList<QPointer<QTcpSocket>> m_closedSockets;
    int m_socketHandlerDepth = 0;
    QTimer* m_timTimeOut = nullptr;
    bool m_isListen = false;
    QString m_lastListenError;

    QTcpSocket* m_link = nullptr;
    PeerFrameAssembler m_linkBuffer;
    QTimer* m_timConnect = nullptr;
    bool m_isLink = false;
    // The link socket is ours to report on (set by OpenLink, cleared by the closing steps);
    // the generation tells a handler whether the link it started on is still the same one.
    bool m_linkActive = false;
    quint64 m_linkGeneration = 0;
    QString m_remoteHostName;
    int m_remoteHostPort = 0;
};
