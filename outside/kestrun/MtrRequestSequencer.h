#pragma once
// Speaks to a connected MTR without knowing the port: turns the service's requests into
// commands one at a time, reads the answers through the framer, ends a spool at the status's
// most recent package or after a silence, re-spools once after a dropped message and keeps
// what arrives in the record cache. Used by KestrunReadingService for hardware type 1.
#include "MtrMessageFramer.h"
#include "MtrProtocol.h"
#include "MtrRecordCache.h"
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class MtrRequestSequencer : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<DayTime()>;

    // silenceMs: how long a quiet line ends a spool or an awaited answer.
    MtrRequestSequencer(int silenceMs, Clock now, QObject* parent = nullptr);

    // A new connection: empties the cache and asks for the status; Connected follows the answer,
    // ConnectTimedOut a silence.
    void Start();
    // The connection ends: everything is forgotten and nothing more is raised.
    void Stop();
    void BytesReceived(const QByteArray& bytes);

    void RequestStatus();
    // The stored records of [from, to]: SearchFinished(records, false).
    void SearchPackages(quint32 from, quint32 to);
    // Session 0 current, 1..7 previous, by the status taken first: SearchFinished(records, false).
    void SearchSession(int session);
    // Records timed in [start, end], after the whole memory is in the cache: SearchFinished(records, true).
    void SearchTime(DayTime start, DayTime end);
    // The running search raises nothing more; its spool still fills the cache.
    void Cancel();
    // Erases the MTR's memory and the cache, then asks for the status.
    void Clear();
    // Sets the MTR's clock to the computer's, then asks for the status.
    void SyncClock();

    bool IsSearching() const { return m_search.has_value(); }
    std::shared_ptr<const MtrStatusMessage> LatestStatus() const { return m_latest; }
    quint32 RecentPackageNumber() const { return m_recent; }
    // 0 when unknown; session 0 ends at the recent package, session s at the start of s - 1 less one.
    quint32 SessionStart(int session) const;
    quint32 SessionEnd(int session) const;
    std::shared_ptr<const MtrData> SessionStartData(int session) const;
    const MtrRecordCache& Cache() const { return m_cache; }

signals:
    void Send(const QByteArray& command);
    void Connected();
    void ConnectTimedOut();
    void StatusReceived(std::shared_ptr<const MtrStatusMessage> status);
    // One per record of the running search's answer, in package order.
    void RecordFound(std::shared_ptr<const MtrData> record);
    void SearchFinished(const MtrDataList& records, bool byTime);
    // A record of the running search that did not arrive whole on the re-spool either.
    void RecordTimedOut(quint32 package);
    // A card read on the MTR while connected (its package is above the recent one).
    void LiveRead(std::shared_ptr<const MtrData> record);

private:
    enum class StepKind { AskStatus, GetRecord, PublishStatus, Clear, SetClock, Search };
    struct Step
    {
        StepKind kind;
        quint32 package = 0; // GetRecord
        quint64 search = 0;  // Search: its id
    };
    enum class Wait { Nothing, Status, Record, Spool };
    enum class SearchKind { Packages, Session, Time };
    struct Search
    {
        quint64 id = 0;
        SearchKind kind = SearchKind::Packages;
        quint32 from = 0, to = 0; // packages; set from the status for the other kinds
        int session = 0;
        DayTime start = 0, end = 0;
        quint32 last = 0;          // to, clipped at the recent package
        quint64 handedFrom = 0;    // first package not yet handed out
        MtrDataList result;
    };
    struct Spool
    {
        quint32 from = 0;
        quint32 recent = 0;   // of the status taken before it
        quint64 search = 0;   // the search it serves
        bool retry = false;   // a re-spool after a drop just before `from`
        bool gotGood = false;
        bool holeReported = false;
        quint64 lastGood = 0;  // from - 1 until a record arrives
        quint64 runStart = 0;  // first package of the run verified unbroken
        bool runValid = true;
        std::optional<quint64> pendingDrop; // the last good package before the first new drop
    };

    void Enqueue(Step step, bool first = false);
    void PostAdvance();
    void Advance();
    void SendAndWait(const QByteArray& command, Wait wait);
    void OnSilence();
    void OnMessage(const MtrMessageFramer::Message& message);
    void OnStatus(const MtrProtocol::Status& status);
    void OnData(std::shared_ptr<const MtrData> record);
    void OnRejected();
    void OnLive(std::shared_ptr<const MtrData> record);
    void PublishStatus();
    void StartSearch(Search search);
    void BeginSearch(quint64 id);
    void StartSpool(quint32 from, bool retry);
    void SpoolRecord(std::shared_ptr<const MtrData> record);
    void EndSpool(bool silence);
    void CloseRun();
    Search* SpoolSearch();
    bool Keeps(const Search& search, const MtrData& record) const;
    void HandOut(quint64 upTo);
    void FinishSearch();

    Clock m_now;
    QTimer m_silence;
    MtrMessageFramer m_framer;
    MtrRecordCache m_cache;
    std::deque<Step> m_steps;
    Wait m_wait = Wait::Nothing;
    quint32 m_awaitedRecord = 0;
    bool m_running = false;
    bool m_connecting = false;
    bool m_advancePosted = false;
    bool m_liveChain = false; // every record after the recent one arrives live
    quint64 m_generation = 0;
    quint64 m_nextSearch = 0;

    std::optional<MtrProtocol::Status> m_pending; // a status waiting for its session starts
    std::shared_ptr<const MtrStatusMessage> m_latest;
    quint32 m_statusRecent = 0;
    quint32 m_recent = 0;
    std::array<std::shared_ptr<const MtrData>, MtrStatusMessage::PreviousSessions + 1> m_sessionStartData{};

    std::optional<Search> m_search;
    Spool m_spool;
};
