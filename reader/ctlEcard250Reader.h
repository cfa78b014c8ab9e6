#pragma once
// The card reader panel of the main window: connects the reading service to a reading unit or an
// MTR on a chosen port, shows the connection state, and re-raises the service's events under its
// own names (the service's Disconnected as DisConnected), so the host never talks to the service.
#include "KestrunLibrary.h"
#include "Prompts.h"
#include <QWidget>
#include <memory>

namespace Ui { class ctlEcard250Reader; }

class ctlEcard250Reader : public QWidget
{
    Q_OBJECT
public:
    // factory makes the card-reading library's top object; when it gives nothing, the panel
    // tells the operator once through prompts and stays not connected with its button off.
    ctlEcard250Reader(const KestrunFactory& factory, Prompts& prompts, QWidget* parent = nullptr);
    ~ctlEcard250Reader() override;

    // Colours are 0x00BBGGRR.
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 value);
    // Read from and written to the service; the options and the list follow what it reports.
    int HardwareType() const;
    void SetHardwareType(int value);
    int ComPort() const;
    void SetComPort(int value);
    QString ReadingUnitString() const { return m_readingUnitString; }
    void SetReadingUnitString(const QString& value);
    QString MtrString() const { return m_mtrString; }
    void SetMtrString(const QString& value);
    QString ConnectString() const { return m_connectString; }
    void SetConnectString(const QString& value);
    QString DisconnectString() const { return m_disconnectString; }
    void SetDisconnectString(const QString& value);
    // The top object itself (not the service), for the MTR manager.
    std::shared_ptr<KestrunLibrary> KestrunObject() const { return m_kestrun; }

    // The service's own operations, passed on unchanged.
    void Connect();
    void Disconnect();
    void SearchSession(int SessionNumber);
    void SearchTimestamp(DayTime StartDate, DayTime EndDate);
    void SyncClock();
    void RequestStatus();
    void ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject);
    std::shared_ptr<const MtrStatusMessage> LatestStatusMessage() const;
    std::shared_ptr<const MtrData> CurrentSessionStartData() const;
    std::shared_ptr<const MtrData> PreviousSessionStartData(int Index) const;
    int ConnectionStatus() const;

signals:
    void Connecting();
    void ConnectFailed();
    void Connected();
    void DisConnected();
    void GotMtrDataMessage(std::shared_ptr<const MtrData> DataMessage);
    void GotMtrStatusMessage(std::shared_ptr<const MtrStatusMessage> StatusMessage);
    void GettingCardData(qint32 CardNumber);
    void GotCardData(std::shared_ptr<const CardData> CardDataObject);
    void SearchSessionFinished(const MtrDataList& SearchResult);
    void SearchTimestampFinished(const MtrDataList& SearchResult);

private:
    void OnPortChosen(int index);
    void OnHardwareClicked();
    void OnModeClicked();
    void OnServiceConnecting();
    void OnServiceConnected();
    void OnServiceConnectFailed();
    void OnServiceDisconnected();
    void ShowNotConnected();
    void EnableSettings(bool on);
    void ShowStatus(const QString& text, quint32 bgr);
    void ShowModeCaption();

    std::unique_ptr<Ui::ctlEcard250Reader> m_ui;
    std::shared_ptr<KestrunLibrary> m_kestrun;
    std::shared_ptr<ReadingService> mReadingService;
    quint32 m_backColor = 0xE0E0E0;
    QString m_readingUnitString = QStringLiteral("Reading Unit");
    QString m_mtrString = QStringLiteral("MTR 2/3");
    QString m_connectString = QStringLiteral("Connect");
    QString m_disconnectString = QStringLiteral("Disconnect");
};
