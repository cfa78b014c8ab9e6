#pragma once
// A reading service for tests of its hosts: records every call, stores the port and hardware
// type as given, and raises the events a test asks for, at once.
#include "KestrunLibrary.h"
#include "ReadingService.h"
#include <QStringList>

class RecordingReadingService : public ReadingService
{
    Q_OBJECT
public:
    int ComPort() const override { return comPort; }
    void SetComPort(int value) override;
    int HardwareType() const override { return hardwareType; }
    void SetHardwareType(int value) override;
    int ConnectionStatus() const override { return status; }

    void Connect() override { calls << "Connect"; }
    void Disconnect() override;
    void SearchSession(int SessionNumber) override;
    void SearchTimestamp(DayTime StartDate, DayTime EndDate) override;
    void SearchPackageNumber(quint32 FromNumber, quint32 ToNumber) override;
    void CancelMtrRequest() override { calls << "CancelMtrRequest"; }
    void ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject) override;
    void ClearMtrBuffer() override { calls << "ClearMtrBuffer"; }
    void SyncClock() override { calls << "SyncClock"; }
    void RequestStatus() override { calls << "RequestStatus"; }

    bool IsMtrReady() const override { return mtrReady; }
    std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const override { return latestStatus; }
    DayTime StatusReceivedTime() const override { return statusReceivedTime; }
    quint32 RecentPackageNumber() const override { return recentPackage; }
    std::shared_ptr<const MtrData> CurrentSessionStartData() const override { return sessionStart[0]; }
    std::shared_ptr<const MtrData> PreviousSessionStartData(int Index) const override;
    quint32 SessionStartPackageNumber(int Session) const override;
    quint32 SessionEndPackageNumber(int Session) const override;
    QString LastConnectError() const override { return lastConnectError; }

    // The connection events with the status a real service would then report.
    void RaiseConnecting() { status = 1; emit Connecting(); }
    void RaiseConnected() { status = 2; emit Connected(); }
    void RaiseConnectFailed() { status = 0; emit ConnectFailed(); }
    void RaiseDisconnected() { status = 0; emit Disconnected(); }

    // A factory giving a top object over this service.
    static KestrunFactory FactoryFor(std::shared_ptr<RecordingReadingService> service);

    QStringList calls;
    int comPort = 1;
    int hardwareType = 0;
    int status = 0;
    bool mtrReady = false;
    // Disconnect raises Disconnected inside the call, as a careless service might.
    bool answerDisconnectAtOnce = false;
    std::shared_ptr<const MtrStatusMessage> latestStatus;
    DayTime statusReceivedTime = 0;
    quint32 recentPackage = 0;
    QString lastConnectError;
    std::array<std::shared_ptr<const MtrData>, 8> sessionStart{};
    std::array<quint32, 8> sessionStartPackage{};
    std::array<quint32, 8> sessionEndPackage{};
};
