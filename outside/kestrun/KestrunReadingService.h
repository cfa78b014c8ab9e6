#pragma once
// Our reading service in place of the card-reading library. Hardware type 0 reads a reading
// unit's serial line through the frame finder; hardware type 1 speaks the MTR's protocol on its
// serial line through the request sequencer. Every event reaches the host from the event loop;
// a cancelled request's events are dropped.
#include "KestrunLibrary.h"
#include "KestrunSettings.h"
#include "ReadingService.h"
#include "clsEmitReadingBinary.h"
#include <functional>

class SerialReadingUnit;
class SerialMtrLine;
class MtrRequestSequencer;

class KestrunReadingService : public ReadingService
{
    Q_OBJECT
public:
    struct Clocks
    {
        clsEmitReadingBinary::MonotonicClock monotonicMs; // empty: a steady clock
        clsEmitReadingBinary::WallClock now;               // empty: the computer's date-time
    };

    explicit KestrunReadingService(KestrunSettings settings, Clocks clocks = {},
                                   QObject* parent = nullptr);
    ~KestrunReadingService() override;

    int ComPort() const override { return m_comPort; }
    void SetComPort(int value) override { m_comPort = value; }
    int HardwareType() const override { return m_hardwareType; }
    void SetHardwareType(int value) override { m_hardwareType = value; }
    int ConnectionStatus() const override { return m_status; }

    void Connect() override;
    void Disconnect() override;

    void SearchSession(int SessionNumber) override;
    void SearchTimestamp(DayTime StartDate, DayTime EndDate) override;
    void SearchPackageNumber(quint32 FromNumber, quint32 ToNumber) override;
    void CancelMtrRequest() override;
    void ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject) override;
    void ClearMtrBuffer() override;
    void SyncClock() override;
    void RequestStatus() override;

    bool IsMtrReady() const override;
    std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const override;
    DayTime StatusReceivedTime() const override { return m_statusReceivedTime; }
    quint32 RecentPackageNumber() const override;
    std::shared_ptr<const MtrData> CurrentSessionStartData() const override;
    std::shared_ptr<const MtrData> PreviousSessionStartData(int Index) const override;
    quint32 SessionStartPackageNumber(int Session) const override;
    quint32 SessionEndPackageNumber(int Session) const override;
    QString LastConnectError() const override { return m_lastConnectError; }

    // The device of a port, in place of the settings' one.
    void SetDevice(int port, const QString& device) { m_settings.devices.insert(port, device); }

private:
    enum Status { StatusOff = 0, StatusConnecting = 1, StatusOn = 2 };

    DayTime Now() const;
    // Connected, and to an MTR.
    bool MtrConnected() const;
    // Runs f from the event loop while the connection (and, when given, the request) is the
    // same; deliveries of card reads pass no generation and are never dropped.
    void Post(std::function<void()> f, bool ofConnection = true, bool ofRequest = false);
    void AttemptConnect();
    void ConnectReadingUnit(const QString& device);
    void ConnectMtr(const QString& device);
    void FailConnect(const QString& reason);
    void EndConnection();
    void ReleaseMtr();
    void DeliverCard(std::optional<qint32> detectedCard, const QString& line);

    KestrunSettings m_settings;
    Clocks m_clocks;
    int m_comPort = 1;
    int m_hardwareType = 0;
    int m_status = StatusOff;
    int m_connectedType = -1;
    quint64 m_connectionGeneration = 0;
    quint64 m_requestGeneration = 0;
    QString m_lastConnectError;
    DayTime m_statusReceivedTime = 0;

    SerialReadingUnit* m_unit = nullptr;
    SerialMtrLine* m_mtrLine = nullptr;
    MtrRequestSequencer* m_mtr = nullptr;
};

// The top object over our reading service.
std::shared_ptr<KestrunLibrary> MakeKestrunLibrary(const KestrunSettings& settings);
