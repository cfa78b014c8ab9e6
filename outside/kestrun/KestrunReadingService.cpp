/*
 * Runs one connection at a time, to a reading unit or an MTR, and turns its signals into host
 * events. Connect posts AttemptConnect, which builds the line objects for the hardware type; from
 * then on their signals lead to Post, DeliverCard or the end of the connection. Post stamps an
 * event with the connection and request generations, and raising either counter makes the events
 * tied to the old number lapse. EndConnection and FailConnect both bring the state back to off,
 * which Connect requires before it starts again. Card reads go through DeliverCard, tied to
 * neither number, so they outlive a disconnect.
 */
#include "KestrunReadingService.h"
#include "CardTextConversion.h"
#include "MtrRequestSequencer.h"
#include "SerialMtrLine.h"
#include "SerialReadingUnit.h"

namespace {
constexpr int ReadingUnitType = 0;
constexpr int MtrType = 1;
} // namespace

KestrunReadingService::KestrunReadingService(KestrunSettings settings, Clocks clocks,
                                             QObject* parent)
    : ReadingService(parent)
    , m_settings(std::move(settings))
    , m_clocks(std::move(clocks))
{
    if (!m_clocks.now)
        m_clocks.now = DayTimes::Now;
}

KestrunReadingService::~KestrunReadingService()
{
    // Deleted here and not left to the QObject parent, which would do it after this class's
    // members are gone; disconnecting first keeps a signal raised during the delete from calling
    // back into this object.
    if (m_unit) {
        m_unit->disconnect(this);
        delete m_unit;
    }
    if (m_mtrLine) {
        m_mtrLine->disconnect(this);
        delete m_mtrLine;
    }
    delete m_mtr;
}

DayTime KestrunReadingService::Now() const
{
    return m_clocks.now();
}

void KestrunReadingService::Post(std::function<void()> f, bool ofConnection, bool ofRequest)
{
    // Both numbers are taken when the event is posted and compared when it runs. The first Connect
    // raises the connection from 0 to 1; if Disconnect raises it to 2 before the loop turns, the
    // queued Connecting and AttemptConnect still carry 1 and lapse, while Disconnected carries 2
    // and arrives.
    const quint64 connection = m_connectionGeneration;
    const quint64 request = m_requestGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, f = std::move(f), connection, request, ofConnection, ofRequest] {
            if (ofConnection && connection != m_connectionGeneration)
                return;
            if (ofRequest && request != m_requestGeneration)
                return;
            f();
        },
        Qt::QueuedConnection);
}

void KestrunReadingService::Connect()
{
    if (m_status != StatusOff)
        return;
    m_status = StatusConnecting;
    m_lastConnectError.clear();
    ++m_connectionGeneration;
    Post([this] { emit Connecting(); });
    Post([this] { AttemptConnect(); });
}

void KestrunReadingService::AttemptConnect()
{
    // Port and hardware type are read here, not in Connect, so a value set before the event loop
    // gets to this call still counts.
    const auto device = m_settings.DeviceForPort(m_comPort);
    if (m_hardwareType != ReadingUnitType && m_hardwareType != MtrType)
        return FailConnect(QStringLiteral("Unknown hardware type %1.").arg(m_hardwareType));
    if (!device)
        return FailConnect(QStringLiteral("No serial device is set for port %1.").arg(m_comPort));
    if (m_hardwareType == ReadingUnitType)
        ConnectReadingUnit(*device);
    else
        ConnectMtr(*device);
}

void KestrunReadingService::ConnectReadingUnit(const QString& device)
{
    auto* unit = new SerialReadingUnit(m_settings, m_clocks.monotonicMs, m_clocks.now, this);
    if (const auto error = unit->Open(device)) {
        delete unit;
        return FailConnect(QStringLiteral("%1: %2").arg(device, *error));
    }
    m_unit = unit;
    connect(unit, &SerialReadingUnit::CardDetected, this,
            [this](qint32 card) { Post([this, card] { emit GettingCardData(card); }, false); });
    connect(unit, &SerialReadingUnit::CardRead, this,
            [this](qint32, const QByteArray& record, DayTime start) {
                // No card number is passed, because CardDetected already posts GettingCardData;
                // passing it would announce the card twice.
                DeliverCard(std::nullopt, CardTextConversion::FromRecord(record, start));
            });
    connect(unit, &SerialReadingUnit::LineLost, this, [this] { EndConnection(); });
    m_connectedType = ReadingUnitType;
    m_status = StatusOn;
    emit Connected();
}

// Connected once the MTR answers its status; a silent line fails the connect.
void KestrunReadingService::ConnectMtr(const QString& device)
{
    auto* line = new SerialMtrLine(m_settings, this);
    if (const auto error = line->Open(device)) {
        delete line;
        return FailConnect(QStringLiteral("%1: %2").arg(device, *error));
    }
    m_mtrLine = line;
    m_mtr = new MtrRequestSequencer(m_settings.mtrSilenceMs, m_clocks.now, this);
    MtrRequestSequencer* mtr = m_mtr;
    connect(line, &SerialMtrLine::BytesReceived, mtr, &MtrRequestSequencer::BytesReceived);
    connect(line, &SerialMtrLine::LineLost, this, [this] { EndConnection(); });
    connect(mtr, &MtrRequestSequencer::Send, line, &SerialMtrLine::Write);
    connect(mtr, &MtrRequestSequencer::Connected, this, [this] {
        m_connectedType = MtrType;
        m_status = StatusOn;
        Post([this] { emit Connected(); });
    });
    connect(mtr, &MtrRequestSequencer::ConnectTimedOut, this, [this, device] {
        FailConnect(QStringLiteral("The MTR on %1 does not answer.").arg(device));
    });
    connect(mtr, &MtrRequestSequencer::StatusReceived, this,
            [this](std::shared_ptr<const MtrStatusMessage> status) {
                // Stamped on arrival and by our clock, so the host finds the time set when the
                // posted message reaches it.
                m_statusReceivedTime = Now();
                Post([this, status] { emit GotMtrStatusMessage(status); });
            });
    connect(mtr, &MtrRequestSequencer::RecordFound, this, [this](std::shared_ptr<const MtrData> record) {
        // Tied to the request as well: a record still queued when the host cancels or starts
        // another search is dropped.
        Post([this, record] { emit GotMtrDataMessage(record); }, true, true);
    });
    connect(mtr, &MtrRequestSequencer::SearchFinished, this, [this](const MtrDataList& records, bool byTime) {
        Post(
            [this, records, byTime] {
                if (byTime)
                    emit SearchTimestampFinished(records);
                else
                    emit SearchSessionFinished(records);
            },
            true, true);
    });
    connect(mtr, &MtrRequestSequencer::RecordTimedOut, this, [this](quint32 package) {
        Post([this, package] { emit MtrDataTimeOut(package); }, true, true);
    });
    connect(mtr, &MtrRequestSequencer::LiveRead, this, [this](std::shared_ptr<const MtrData> record) {
        DeliverCard(record->CardNumber, CardTextConversion::FromRecord(record->RecordData, record->RecordTime));
    });
    // Started last, so that whatever the sequencer raises finds its receivers in place, the line's
    // Write among them.
    mtr->Start();
}

// Reached from AttemptConnect and its helpers or from the sequencer's timeout. State and reason
// are set before the signal, so a handler can read LastConnectError() and call Connect() again at
// once.
void KestrunReadingService::FailConnect(const QString& reason)
{
    ReleaseMtr();
    m_status = StatusOff;
    m_connectedType = -1;
    m_lastConnectError = reason;
    emit ConnectFailed();
}

// Lets go of the MTR's line and sequencer; nothing more of them reaches us.
void KestrunReadingService::ReleaseMtr()
{
    if (m_mtrLine) {
        m_mtrLine->disconnect(this);
        m_mtrLine->Close();
        // deleteLater, because this can run inside a signal of the line or the sequencer, and
        // deleting the sender there would pull it away beneath its own code.
        m_mtrLine->deleteLater();
        m_mtrLine = nullptr;
    }
    if (m_mtr) {
        m_mtr->disconnect(this);
        m_mtr->Stop();
        m_mtr->deleteLater();
        m_mtr = nullptr;
    }
}

void KestrunReadingService::Disconnect()
{
    if (m_status == StatusOff)
        return;
    EndConnection();
}

// Ends the connection (asked or lost): nothing more of it or of its request is raised, only
// Disconnected; card reads already posted still arrive.
void KestrunReadingService::EndConnection()
{
    // Raised before Disconnected is posted, so that event carries the new number and survives
    // while the older ones lapse.
    ++m_connectionGeneration;
    CancelMtrRequest();
    if (m_unit) {
        m_unit->Close(); // a card complete on the line still arrives, before Disconnected
        m_unit->disconnect(this);
        m_unit->deleteLater();
        m_unit = nullptr;
    }
    ReleaseMtr();
    m_status = StatusOff;
    m_connectedType = -1;
    m_statusReceivedTime = 0;
    Post([this] { emit Disconnected(); });
}

bool KestrunReadingService::MtrConnected() const
{
    // The sequencer exists from the start of connecting, so its presence alone does not show that
    // the MTR has answered.
    return m_status == StatusOn && m_connectedType == MtrType && m_mtr;
}

bool KestrunReadingService::IsMtrReady() const
{
    return MtrConnected() && !m_mtr->IsSearching();
}

std::shared_ptr<const MtrStatusMessage> KestrunReadingService::LatestStatusMessage() const
{
    return MtrConnected() ? m_mtr->LatestStatus() : nullptr;
}

quint32 KestrunReadingService::RecentPackageNumber() const
{
    return MtrConnected() ? m_mtr->RecentPackageNumber() : 0;
}

std::shared_ptr<const MtrData> KestrunReadingService::CurrentSessionStartData() const
{
    return MtrConnected() ? m_mtr->SessionStartData(0) : nullptr;
}

std::shared_ptr<const MtrData> KestrunReadingService::PreviousSessionStartData(int Index) const
{
    // 0 is the current session and is refused here; CurrentSessionStartData() gives it.
    if (!MtrConnected() || Index < 1 || Index > MtrStatusMessage::PreviousSessions)
        return nullptr;
    return m_mtr->SessionStartData(Index);
}

quint32 KestrunReadingService::SessionStartPackageNumber(int Session) const
{
    return MtrConnected() ? m_mtr->SessionStart(Session) : 0;
}

quint32 KestrunReadingService::SessionEndPackageNumber(int Session) const
{
    return MtrConnected() ? m_mtr->SessionEnd(Session) : 0;
}

void KestrunReadingService::RequestStatus()
{
    if (MtrConnected())
        m_mtr->RequestStatus();
}

void KestrunReadingService::SearchSession(int SessionNumber)
{
    // Cancelling first gives the new search its own request number, so queued events of the last
    // one cannot mix with its results.
    CancelMtrRequest();
    if (MtrConnected())
        return m_mtr->SearchSession(SessionNumber);
    // With no MTR the host still gets a finish, with an empty list, and need not wait for one in
    // vain.
    Post([this] { emit SearchSessionFinished({}); }, true, true);
}

void KestrunReadingService::SearchTimestamp(DayTime StartDate, DayTime EndDate)
{
    CancelMtrRequest();
    if (MtrConnected())
        return m_mtr->SearchTime(StartDate, EndDate);
    Post([this] { emit SearchTimestampFinished({}); }, true, true);
}

void KestrunReadingService::SearchPackageNumber(quint32 FromNumber, quint32 ToNumber)
{
    CancelMtrRequest();
    if (MtrConnected())
        return m_mtr->SearchPackages(FromNumber, ToNumber);
    Post([this] { emit SearchSessionFinished({}); }, true, true);
}

void KestrunReadingService::CancelMtrRequest()
{
    // Counted up even without a sequencer, so an empty finish posted while unconnected can be
    // cancelled too.
    ++m_requestGeneration;
    if (m_mtr)
        m_mtr->Cancel();
}

void KestrunReadingService::ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject)
{
    if (!MtrDataObject)
        return;
    DeliverCard(std::nullopt,
                CardTextConversion::FromRecord(MtrDataObject->RecordData, MtrDataObject->RecordTime));
}

void KestrunReadingService::ClearMtrBuffer()
{
    if (!MtrConnected())
        return;
    // Ends a running search, so that none of its queued records reaches the host after the clear.
    CancelMtrRequest();
    m_mtr->Clear();
}

void KestrunReadingService::SyncClock()
{
    if (MtrConnected())
        m_mtr->SyncClock();
}

// Posts GettingCardData (when a card number is given) and GotCardData; the delivery owns its line.
void KestrunReadingService::DeliverCard(std::optional<qint32> detectedCard, const QString& line)
{
    if (detectedCard)
        Post([this, card = *detectedCard] { emit GettingCardData(card); }, false);
    auto card = std::make_shared<const CardData>(CardData{line});
    Post([this, card] { emit GotCardData(card); }, false);
}

std::shared_ptr<KestrunLibrary> MakeKestrunLibrary(const KestrunSettings& settings)
{
    // Each call makes a separate service with its own copy of the settings and default clocks.
    return std::make_shared<KestrunLibrary>(std::make_shared<KestrunReadingService>(settings));
}
