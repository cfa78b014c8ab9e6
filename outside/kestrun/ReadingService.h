#pragma once
// The card-reading library's reading service: drives a reading unit or an MTR on a serial port.
// Calls return at once; every outcome arrives later as a signal on the GUI thread.
#include "CardData.h"
#include "DayTime.h"
#include "MtrData.h"
#include "MtrStatusMessage.h"
#include <QObject>
#include <memory>

class ReadingService : public QObject
{
    Q_OBJECT
public:
    explicit ReadingService(QObject* parent = nullptr) : QObject(parent) {}
    ~ReadingService() override = default;

    // Stored as given, whatever the value.
    virtual int ComPort() const = 0;
    virtual void SetComPort(int value) = 0;
    // 0 reading unit, 1 MTR; stored as given.
    virtual int HardwareType() const = 0;
    virtual void SetHardwareType(int value) = 0;
    // 0 off, 1 connecting, 2 connected.
    virtual int ConnectionStatus() const = 0;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;

    // SessionNumber 0 current, 1..7 previous.
    virtual void SearchSession(int SessionNumber) = 0;
    virtual void SearchTimestamp(DayTime StartDate, DayTime EndDate) = 0;
    // Answered by SearchSessionFinished.
    virtual void SearchPackageNumber(quint32 FromNumber, quint32 ToNumber) = 0;
    // The running MTR request stops and raises nothing more; harmless when none runs.
    virtual void CancelMtrRequest() = 0;
    // GotCardData follows for the record, as for a card just read.
    virtual void ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject) = 0;
    virtual void ClearMtrBuffer() = 0;
    virtual void SyncClock() = 0;
    virtual void RequestStatus() = 0;

    virtual bool IsMtrReady() const = 0;
    // Nothing until a status came.
    virtual std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const = 0;
    virtual DayTime StatusReceivedTime() const = 0;
    virtual quint32 RecentPackageNumber() const = 0;
    // The session's first record as last fetched; nothing when unknown.
    virtual std::shared_ptr<const MtrData> CurrentSessionStartData() const = 0;
    virtual std::shared_ptr<const MtrData> PreviousSessionStartData(int Index) const = 0;
    // Session 0..7; 0 when unknown.
    virtual quint32 SessionStartPackageNumber(int Session) const = 0;
    virtual quint32 SessionEndPackageNumber(int Session) const = 0;
    // Why the last connect failed; empty until one failed, emptied by the next Connect.
    virtual QString LastConnectError() const = 0;

signals:
    void Connecting();
    void ConnectFailed();
    void Connected();
    void Disconnected();
    void GettingCardData(qint32 CardNumber);
    void GotCardData(std::shared_ptr<const CardData> CardDataObject);
    void GotMtrDataMessage(std::shared_ptr<const MtrData> DataMessage);
    void GotMtrStatusMessage(std::shared_ptr<const MtrStatusMessage> StatusMessage);
    void SearchSessionFinished(const MtrDataList& SearchResult);
    void SearchTimestampFinished(const MtrDataList& SearchResult);
    void MtrDataTimeOut(quint32 PackageNumber);
};
