#pragma once
// Our reading service in place of the card-reading library. Hardware type 0 reads a reading
// unit's serial line through the frame finder; hardware type 1 is a simulated MTR answering from
// its memory. Every event is posted to the event loop; a cancelled request's events are dropped.
#include "KestrunLibrary.h"
#include "KestrunSettings.h"
#include "ReadingService.h"
#include "SimulatedMtrMemory.h"
#include "clsEmitReadingBinary.h"
#include <QTimer>
#include <functional>

class SerialReadingUnit;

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
    void SearchPackageNumber(qint32 FromNumber, qint32 ToNumber) override;
    void CancelMtrRequest() override;
    void ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject) override;
    void ClearMtrBuffer() override;
    void SyncClock() override;
    void RequestStatus() override;

    bool IsMtrReady() const override;
    std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const override { return m_latestStatus; }
    DayTime StatusReceivedTime() const override { return m_statusReceivedTime; }
    qint32 RecentPackageNumber() const override { return m_recentPackage; }
    std::shared_ptr<const MtrData> CurrentSessionStartData() const override;
    std::shared_ptr<const MtrData> PreviousSessionStartData(int Index) const override;
    qint32 SessionStartPackageNumber(int Session) const override;
    qint32 SessionEndPackageNumber(int Session) const override;

    // Drivers for tests and hand runs.
    // A card read live, as a text line (replayed unchanged) or as its 217-byte record; an MTR
    // also stores the record. False when not connected or the record is not 217 bytes.
    bool InjectCardText(const QString& line);
    bool InjectRecord(const QByteArray& record);
    // Replaces the MTR's memory; kept over reconnects until the seed file setting changes.
    void LoadMtrMemory(const SimulatedMtrMemory& memory);
    const SimulatedMtrMemory& MtrMemory() const { return m_memory; }
    void SetMtrSeedFile(const QString& path) { m_settings.mtrSeedFile = path; }
    void SetDevice(int port, const QString& device) { m_settings.devices.insert(port, device); }

private:
    enum Status { StatusOff = 0, StatusConnecting = 1, StatusOn = 2 };
    enum class SearchKind { Session, Timestamp };

    DayTime Now() const;
    // Connected, and to an MTR.
    bool MtrConnected() const;
    // Runs f from the event loop while the connection (and, when given, the request) is the
    // same; deliveries of card reads pass no generation and are never dropped.
    void Post(std::function<void()> f, bool ofConnection = true, bool ofRequest = false);
    void AttemptConnect();
    void FailConnect();
    void EndConnection();
    void ClearMtrState();
    std::optional<QString> LoadSeedIfChanged();
    void DeliverStatus();
    void DeliverCard(std::optional<qint32> detectedCard, const QString& line);
    void StartSearch(SearchKind kind, QList<qint32> packages, MtrDataList records);
    void SearchStep();
    void PollDropFolder();

    KestrunSettings m_settings;
    Clocks m_clocks;
    int m_comPort = 1;
    int m_hardwareType = 0;
    int m_status = StatusOff;
    int m_connectedType = -1;
    quint64 m_connectionGeneration = 0;
    quint64 m_requestGeneration = 0;

    SerialReadingUnit* m_unit = nullptr;

    SimulatedMtrMemory m_memory;
    bool m_memoryLoaded = false;
    QString m_loadedSeed;
    std::shared_ptr<const MtrStatusMessage> m_latestStatus;
    DayTime m_statusReceivedTime = 0;
    qint32 m_recentPackage = 0;
    std::array<std::shared_ptr<const MtrData>, MtrStatusMessage::PreviousSessions + 1> m_sessionStartData{};

    // The running search: package numbers still to fetch (session and package searches) or
    // records still to hand out (time search).
    bool m_searching = false;
    SearchKind m_searchKind = SearchKind::Session;
    QList<qint32> m_searchPackages;
    MtrDataList m_searchRecords;
    MtrDataList m_searchResult;
    QTimer m_searchTimer;
    QTimer m_dropTimer;
};

// The top object over our reading service.
std::shared_ptr<KestrunLibrary> MakeKestrunLibrary(const KestrunSettings& settings);
