#include "KestrunReadingService.h"
#include "CardTextConversion.h"
#include "DataTextFile.h"
#include "SerialReadingUnit.h"
#include "clsEcardTagData.h"
#include <QDir>
#include <QFile>

namespace {
constexpr int ReadingUnitType = 0;
constexpr int MtrType = 1;
constexpr int DropPollMs = 500;
} // namespace

KestrunReadingService::KestrunReadingService(KestrunSettings settings, Clocks clocks,
                                             QObject* parent)
    : ReadingService(parent)
    , m_settings(std::move(settings))
    , m_clocks(std::move(clocks))
{
    if (!m_clocks.now)
        m_clocks.now = DayTimes::Now;
    m_searchTimer.setInterval(m_settings.mtrStepMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &KestrunReadingService::SearchStep);
    m_dropTimer.setInterval(DropPollMs);
    connect(&m_dropTimer, &QTimer::timeout, this, &KestrunReadingService::PollDropFolder);
}

KestrunReadingService::~KestrunReadingService()
{
    if (m_unit) {
        m_unit->disconnect(this);
        delete m_unit;
    }
}

DayTime KestrunReadingService::Now() const
{
    return m_clocks.now();
}

void KestrunReadingService::Post(std::function<void()> f, bool ofConnection, bool ofRequest)
{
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
    ++m_connectionGeneration;
    ClearMtrState();
    Post([this] { emit Connecting(); });
    Post([this] { AttemptConnect(); });
}

void KestrunReadingService::AttemptConnect()
{
    if (m_hardwareType == ReadingUnitType) {
        const auto device = m_settings.DeviceForPort(m_comPort);
        if (!device)
            return FailConnect();
        auto* unit = new SerialReadingUnit(m_settings, m_clocks.monotonicMs, m_clocks.now, this);
        if (unit->Open(*device)) {
            delete unit;
            return FailConnect();
        }
        m_unit = unit;
        connect(unit, &SerialReadingUnit::CardDetected, this,
                [this](qint32 card) { Post([this, card] { emit GettingCardData(card); }, false); });
        connect(unit, &SerialReadingUnit::CardRead, this,
                [this](qint32, const QByteArray& record, DayTime start) {
                    DeliverCard(std::nullopt, CardTextConversion::FromRecord(record, start));
                });
        connect(unit, &SerialReadingUnit::LineLost, this, [this] { EndConnection(); });
    } else if (m_hardwareType == MtrType) {
        if (LoadSeedIfChanged() || !m_memoryLoaded)
            return FailConnect();
    } else {
        return FailConnect();
    }
    m_connectedType = m_hardwareType;
    m_status = StatusOn;
    // Posted before Connected is raised, so a disconnect from its handler drops them.
    if (m_connectedType == MtrType)
        Post([this] { DeliverStatus(); });
    if (!m_settings.dropFolder.isEmpty())
        m_dropTimer.start();
    emit Connected();
}

void KestrunReadingService::FailConnect()
{
    m_status = StatusOff;
    emit ConnectFailed();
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
    ++m_connectionGeneration;
    CancelMtrRequest();
    m_dropTimer.stop();
    if (m_unit) {
        m_unit->Close(); // a card complete on the line still arrives, before Disconnected
        m_unit->disconnect(this);
        m_unit->deleteLater();
        m_unit = nullptr;
    }
    m_status = StatusOff;
    m_connectedType = -1;
    ClearMtrState();
    Post([this] { emit Disconnected(); });
}

void KestrunReadingService::ClearMtrState()
{
    m_latestStatus.reset();
    m_statusReceivedTime = 0;
    m_recentPackage = 0;
    m_sessionStartData.fill(nullptr);
}

std::optional<QString> KestrunReadingService::LoadSeedIfChanged()
{
    if (m_settings.mtrSeedFile.isEmpty() || (m_memoryLoaded && m_settings.mtrSeedFile == m_loadedSeed))
        return std::nullopt;
    auto loaded = SimulatedMtrMemory::FromSeedFile(m_settings.mtrSeedFile);
    if (auto* error = std::get_if<QString>(&loaded))
        return *error;
    m_memory = std::get<SimulatedMtrMemory>(std::move(loaded));
    m_memoryLoaded = true;
    m_loadedSeed = m_settings.mtrSeedFile;
    return std::nullopt;
}

void KestrunReadingService::LoadMtrMemory(const SimulatedMtrMemory& memory)
{
    m_memory = memory;
    m_memoryLoaded = true;
    m_loadedSeed = m_settings.mtrSeedFile;
}

bool KestrunReadingService::MtrConnected() const
{
    return m_status == StatusOn && m_connectedType == MtrType;
}

bool KestrunReadingService::IsMtrReady() const
{
    return MtrConnected() && !m_searching;
}

void KestrunReadingService::RequestStatus()
{
    if (!MtrConnected())
        return;
    Post([this] { DeliverStatus(); });
}

// The status as the MTR gives it now, with the session-start records fetched alongside.
void KestrunReadingService::DeliverStatus()
{
    auto status = std::make_shared<const MtrStatusMessage>(m_memory.Status(Now()));
    m_latestStatus = status;
    m_statusReceivedTime = Now();
    m_recentPackage = m_memory.RecentPackageNumber();
    for (int s = 0; s <= MtrStatusMessage::PreviousSessions; ++s) {
        const qint32 start = m_memory.SessionStart(s);
        m_sessionStartData[size_t(s)] = start != 0 && m_memory.CanFetch(start) ? m_memory.Record(start) : nullptr;
    }
    emit GotMtrStatusMessage(status);
}

std::shared_ptr<const MtrData> KestrunReadingService::CurrentSessionStartData() const
{
    return m_sessionStartData[0];
}

std::shared_ptr<const MtrData> KestrunReadingService::PreviousSessionStartData(int Index) const
{
    if (Index < 1 || Index > MtrStatusMessage::PreviousSessions)
        return nullptr;
    return m_sessionStartData[size_t(Index)];
}

qint32 KestrunReadingService::SessionStartPackageNumber(int Session) const
{
    if (!m_latestStatus || Session < 0 || Session > MtrStatusMessage::PreviousSessions)
        return 0;
    return Session == 0 ? m_latestStatus->CurrentSessionStartPackage
                        : m_latestStatus->PreviousSessionStartPackage(Session);
}

qint32 KestrunReadingService::SessionEndPackageNumber(int Session) const
{
    if (SessionStartPackageNumber(Session) == 0)
        return 0;
    return Session == 0 ? m_recentPackage : SessionStartPackageNumber(Session - 1) - 1;
}

void KestrunReadingService::SearchSession(int SessionNumber)
{
    const qint32 start = m_memory.SessionStart(SessionNumber);
    const bool known = MtrConnected() && start != 0;
    StartSearch(SearchKind::Session,
                known ? m_memory.PackagesInRange(start, m_memory.SessionEnd(SessionNumber)) : QList<qint32>(),
                {});
}

void KestrunReadingService::SearchTimestamp(DayTime StartDate, DayTime EndDate)
{
    StartSearch(SearchKind::Timestamp, {}, MtrConnected() ? m_memory.RecordsInTimeRange(StartDate, EndDate) : MtrDataList());
}

void KestrunReadingService::SearchPackageNumber(qint32 FromNumber, qint32 ToNumber)
{
    StartSearch(SearchKind::Session, MtrConnected() ? m_memory.PackagesInRange(FromNumber, ToNumber) : QList<qint32>(), {});
}

// A new request replaces a running one; its records come one a step, then the finished event.
void KestrunReadingService::StartSearch(SearchKind kind, QList<qint32> packages, MtrDataList records)
{
    CancelMtrRequest();
    m_searching = true;
    m_searchKind = kind;
    m_searchPackages = std::move(packages);
    m_searchRecords = std::move(records);
    m_searchResult.clear();
    m_searchTimer.start();
}

void KestrunReadingService::SearchStep()
{
    if (!m_searchPackages.isEmpty()) {
        const qint32 package = m_searchPackages.takeFirst();
        if (!m_memory.CanFetch(package)) {
            emit MtrDataTimeOut(package);
            return;
        }
        auto record = m_memory.Record(package);
        m_searchResult.append(record);
        emit GotMtrDataMessage(record);
        return;
    }
    if (!m_searchRecords.isEmpty()) {
        auto record = m_searchRecords.takeFirst();
        m_searchResult.append(record);
        emit GotMtrDataMessage(record);
        return;
    }
    m_searchTimer.stop();
    m_searching = false;
    const MtrDataList result = std::exchange(m_searchResult, {});
    if (m_searchKind == SearchKind::Timestamp)
        emit SearchTimestampFinished(result);
    else
        emit SearchSessionFinished(result);
}

void KestrunReadingService::CancelMtrRequest()
{
    ++m_requestGeneration;
    m_searchTimer.stop();
    m_searching = false;
    m_searchPackages.clear();
    m_searchRecords.clear();
    m_searchResult.clear();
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
    CancelMtrRequest();
    m_memory.Clear();
    Post([this] { DeliverStatus(); });
}

void KestrunReadingService::SyncClock()
{
    if (!MtrConnected())
        return;
    m_memory.SyncClock();
    Post([this] { DeliverStatus(); });
}

// Posts GettingCardData (when a card number is given) and GotCardData; the delivery owns its line.
void KestrunReadingService::DeliverCard(std::optional<qint32> detectedCard, const QString& line)
{
    if (detectedCard)
        Post([this, card = *detectedCard] { emit GettingCardData(card); }, false);
    auto card = std::make_shared<const CardData>(CardData{line});
    Post([this, card] { emit GotCardData(card); }, false);
}

bool KestrunReadingService::InjectCardText(const QString& line)
{
    if (m_status != StatusOn)
        return false;
    clsEcardTagData read;
    read.RegnlyFormat(line);
    DeliverCard(read.EcardNo, line);
    return true;
}

bool KestrunReadingService::InjectRecord(const QByteArray& record)
{
    if (m_status != StatusOn || record.size() != clsEcardTagData::RecordSize)
        return false;
    if (m_connectedType == MtrType) {
        auto stored = m_memory.Punch(record, Now());
        m_recentPackage = m_memory.RecentPackageNumber();
        DeliverCard(stored->CardNumber, CardTextConversion::FromRecord(record, stored->RecordTime));
    } else {
        const DayTime now = Now();
        clsEcardTagData read;
        read.ReadData(now, record);
        DeliverCard(read.EcardNo, CardTextConversion::FromRecord(record, now));
    }
    return true;
}

// Hand runs: card files dropped into the folder become live reads, in name order, and go.
void KestrunReadingService::PollDropFolder()
{
    if (m_status != StatusOn)
        return;
    QDir dir(m_settings.dropFolder);
    const QStringList names = dir.entryList({QStringLiteral("*.card"), QStringLiteral("*.rec")},
                                            QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const auto bytes = DataTextFile::ReadBytes(path);
        if (!bytes || !QFile::remove(path))
            continue; // never read the same file twice
        if (name.endsWith(QLatin1String(".rec")))
            InjectRecord(*bytes);
        else
            InjectCardText(QString::fromUtf8(*bytes).section(u'\n', 0, 0).trimmed());
    }
}

std::shared_ptr<KestrunLibrary> MakeKestrunLibrary(const KestrunSettings& settings)
{
    return std::make_shared<KestrunLibrary>(std::make_shared<KestrunReadingService>(settings));
}
