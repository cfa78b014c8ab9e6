/*
 * Queues requests as steps and runs them in order, holding the next one back while an answer is
 * awaited. An arriving message or the silence timer ends the wait and lets the queue go on. A
 * search takes a status first, hands out what the cache already covers and spools the rest,
 * spooling again from a dropped message on. Slots on the signals may call back into this object,
 * so several paths compare the generation or the search id after an emit before they continue.
 */
#include "MtrRequestSequencer.h"

MtrRequestSequencer::MtrRequestSequencer(int silenceMs, Clock now, QObject* parent)
    : QObject(parent)
    , m_now(std::move(now))
{
    if (!m_now)
        m_now = DayTimes::Now;
    m_silence.setSingleShot(true);
    m_silence.setInterval(silenceMs);
    connect(&m_silence, &QTimer::timeout, this, &MtrRequestSequencer::OnSilence);
}

void MtrRequestSequencer::Start()
{
    // Stop also clears the running and connecting flags, so they are set after it; Enqueue ignores
    // steps while m_running is false.
    Stop();
    m_running = true;
    m_connecting = true;
    Enqueue({StepKind::AskStatus});
}

void MtrRequestSequencer::Stop()
{
    // A changed generation tells loops further up the call stack, which may have reached here
    // through a signal, that their connection is over.
    ++m_generation;
    m_running = false;
    m_connecting = false;
    m_silence.stop();
    m_framer.Reset();
    m_cache.Clear();
    m_steps.clear();
    m_wait = Wait::Nothing;
    m_pending.reset();
    m_latest.reset();
    m_statusRecent = 0;
    m_recent = 0;
    m_liveChain = false;
    m_sessionStartData.fill(nullptr);
    m_search.reset();
    m_spool = {};
}

void MtrRequestSequencer::Enqueue(Step step, bool first)
{
    if (!m_running)
        return;
    // The front is for steps that must precede those already waiting, as OnStatus needs for its
    // record requests.
    if (first)
        m_steps.push_front(step);
    else
        m_steps.push_back(step);
    PostAdvance();
}

void MtrRequestSequencer::PostAdvance()
{
    if (m_advancePosted)
        return;
    m_advancePosted = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            m_advancePosted = false;
            if (generation == m_generation)
                Advance();
        },
        Qt::QueuedConnection);
}

// Carries out the steps in order while no answer is awaited.
void MtrRequestSequencer::Advance()
{
    const quint64 generation = m_generation;
    // Steps without an answer, such as SetClock, leave m_wait at Nothing, so the loop goes
    // straight on to the next one.
    while (m_running && m_wait == Wait::Nothing && !m_steps.empty() && generation == m_generation) {
        const Step step = m_steps.front();
        m_steps.pop_front();
        switch (step.kind) {
        case StepKind::AskStatus:
            SendAndWait(MtrProtocol::StatusCommand(), Wait::Status);
            break;
        case StepKind::GetRecord:
            m_awaitedRecord = step.package;
            SendAndWait(MtrProtocol::GetRecordCommand(step.package), Wait::Record);
            break;
        case StepKind::PublishStatus:
            PublishStatus();
            break;
        case StepKind::Clear:
            // The cache is emptied when the step's turn comes, not when Clear is called, so steps
            // queued earlier still work with the old records.
            m_cache.Clear();
            m_sessionStartData.fill(nullptr);
            emit Send(MtrProtocol::ClearCommand());
            break;
        case StepKind::SetClock:
            emit Send(MtrProtocol::SetClockCommand(m_now()));
            break;
        case StepKind::Search:
            BeginSearch(step.search);
            break;
        }
    }
}

void MtrRequestSequencer::SendAndWait(const QByteArray& command, Wait wait)
{
    // Wait and timer are set before the emit, because a directly connected slot could deliver the
    // answer before Send returns.
    m_wait = wait;
    m_silence.start();
    emit Send(command);
}

void MtrRequestSequencer::BytesReceived(const QByteArray& bytes)
{
    if (!m_running)
        return;
    // Any bytes, even part of a message, restart the timer: a spool of any length goes on as long
    // as no gap reaches the interval.
    if (m_wait != Wait::Nothing)
        m_silence.start();
    const quint64 generation = m_generation;
    for (const auto& message : m_framer.Feed(bytes)) {
        OnMessage(message);
        if (generation != m_generation)
            return;
    }
}

void MtrRequestSequencer::OnMessage(const MtrMessageFramer::Message& message)
{
    switch (message.kind) {
    case MtrMessageFramer::Kind::Status:
        if (m_wait == Wait::Status)
            OnStatus(MtrProtocol::DecodeStatus(message.bytes));
        break;
    case MtrMessageFramer::Kind::Data:
        OnData(MtrProtocol::DecodeData(message.bytes));
        break;
    case MtrMessageFramer::Kind::Rejected:
        OnRejected();
        break;
    }
}

void MtrRequestSequencer::OnSilence()
{
    switch (m_wait) {
    case Wait::Nothing:
        return;
    case Wait::Status:
        m_wait = Wait::Nothing;
        if (m_connecting) {
            // Stopped before the signal, so that a slot may call Start again without its new
            // connection being wiped.
            Stop();
            emit ConnectTimedOut();
            return;
        }
        break;
    case Wait::Record:
        // An unanswered record is skipped and the queue goes on; the status behind it is then
        // published with no start data for that session.
        m_wait = Wait::Nothing;
        break;
    case Wait::Spool:
        EndSpool(true);
        return;
    }
    PostAdvance();
}

// The answer to /ST: the session starts not in the cache are fetched before it is published.
void MtrRequestSequencer::OnStatus(const MtrProtocol::Status& status)
{
    m_silence.stop();
    m_wait = Wait::Nothing;
    m_pending = status;
    m_statusRecent = status.recentPackage;
    m_recent = status.recentPackage;
    std::vector<quint32> fetch;
    if (status.recentPackage != 0) {
        for (int s = 0; s <= MtrStatusMessage::PreviousSessions; ++s) {
            const quint32 start = s == 0 ? status.message.CurrentSessionStartPackage
                                         : status.message.PreviousSessionStartPackage(s);
            // Requests a start only if the MTR still stores it, the cache lacks it and it is not
            // listed yet. With oldest 40 and recent 100, a start of 12 is left out.
            if (start != 0 && start >= status.message.OldestPackageNumber && start <= status.recentPackage
                && !m_cache.Record(start) && std::find(fetch.begin(), fetch.end(), start) == fetch.end())
                fetch.push_back(start);
        }
    }
    // Everything is pushed to the front in reverse, so the queue reads: records in list order, the
    // publishing, then what was waiting before, such as the search that asked for this status.
    Enqueue({StepKind::PublishStatus}, true);
    for (auto it = fetch.rbegin(); it != fetch.rend(); ++it)
        Enqueue({StepKind::GetRecord, *it}, true);
    if (m_connecting) {
        m_connecting = false;
        emit Connected();
    }
}

void MtrRequestSequencer::PublishStatus()
{
    if (!m_pending)
        return;
    auto status = std::make_shared<const MtrStatusMessage>(m_pending->message);
    m_pending.reset();
    m_latest = status;
    // From here on new packages are expected to arrive live, which lets OnLive extend the complete
    // ranges until a message is rejected outside a spool.
    m_liveChain = true;
    for (int s = 0; s <= MtrStatusMessage::PreviousSessions; ++s) {
        const quint32 start = SessionStart(s);
        m_sessionStartData[size_t(s)] = start != 0 ? m_cache.Record(start) : nullptr;
    }
    emit StatusReceived(status);
}

void MtrRequestSequencer::OnData(std::shared_ptr<const MtrData> record)
{
    const quint32 p = record->PackageNumber;
    // Tested first because a card may be read in the middle of a spool: with a recent package of
    // 100, number 101 is live and does not count towards the spool.
    if (p > m_recent) {
        OnLive(std::move(record));
        return;
    }
    if (m_wait == Wait::Spool && p >= m_spool.from && p <= m_spool.recent) {
        SpoolRecord(std::move(record));
        return;
    }
    if (m_wait == Wait::Record && p == m_awaitedRecord) {
        m_silence.stop();
        m_wait = Wait::Nothing;
        m_cache.Insert(std::move(record));
        m_cache.MarkComplete(p, p);
        PostAdvance();
        return;
    }
    // The tail of a spool already ended, or a live read seen before: kept, nothing raised.
    m_cache.Insert(std::move(record));
}

void MtrRequestSequencer::OnLive(std::shared_ptr<const MtrData> record)
{
    const quint32 p = record->PackageNumber;
    m_cache.Insert(record);
    // Every record stored since the recent one came live: the cache stays complete.
    if (m_liveChain) {
        // After an empty memory a first live package 1 completes 1-1. With 20 recent and covered,
        // a live 23 completes 21-23; with 20 uncovered nothing is marked, and a later search
        // spools that part.
        if (m_recent == 0)
            m_cache.MarkComplete(1, p);
        else if (m_cache.IsComplete(m_recent, m_recent))
            m_cache.MarkComplete(m_recent + 1, p);
    }
    m_recent = p;
    emit LiveRead(std::move(record));
}

void MtrRequestSequencer::OnRejected()
{
    if (m_wait != Wait::Spool) {
        m_liveChain = false; // perhaps a live read lost
        return;
    }
    // Ends the unbroken run at the last good package, so the hole stays unmarked. After 10-14, a
    // drop and then 16, the range 10-14 is complete, a new run starts at 16 and 15 stays missing.
    CloseRun();
    // A re-spool that fails again before its first good record reports that package once and sets
    // no pending drop, so it is not requested endlessly. A drop after a good record leads to
    // another re-spool, which starts at a higher number.
    if (m_spool.retry && !m_spool.gotGood) {
        // The drop repeats at the re-spool's first package.
        if (!m_spool.holeReported) {
            m_spool.holeReported = true;
            if (SpoolSearch())
                emit RecordTimedOut(m_spool.from);
        }
    } else if (!m_spool.pendingDrop) {
        // Only the first drop is kept, since the re-spool from there on covers the later ones too.
        m_spool.pendingDrop = m_spool.lastGood;
    }
}

void MtrRequestSequencer::CloseRun()
{
    // Before a record arrives lastGood is from - 1, below runStart, so an empty run marks nothing.
    if (m_spool.runValid && m_spool.lastGood >= m_spool.runStart)
        m_cache.MarkComplete(quint32(m_spool.runStart), quint32(m_spool.lastGood));
    m_spool.runValid = false;
}

void MtrRequestSequencer::RequestStatus()
{
    Enqueue({StepKind::AskStatus});
}

void MtrRequestSequencer::Clear()
{
    // Drops the search at once, but a spool under way still runs to its end before the queued
    // steps are sent.
    Cancel();
    Enqueue({StepKind::Clear});
    Enqueue({StepKind::AskStatus});
}

void MtrRequestSequencer::SyncClock()
{
    Enqueue({StepKind::SetClock});
    Enqueue({StepKind::AskStatus});
}

void MtrRequestSequencer::Cancel()
{
    m_search.reset();
}

void MtrRequestSequencer::SearchPackages(quint32 from, quint32 to)
{
    Search s;
    s.kind = SearchKind::Packages;
    // Package 0 stands for none, so the range begins at 1 at the lowest.
    s.from = std::max<quint32>(from, 1);
    s.to = to;
    StartSearch(std::move(s));
}

void MtrRequestSequencer::SearchSession(int session)
{
    Search s;
    s.kind = SearchKind::Session;
    s.session = session;
    StartSearch(std::move(s));
}

void MtrRequestSequencer::SearchTime(DayTime start, DayTime end)
{
    Search s;
    s.kind = SearchKind::Time;
    s.start = start;
    s.end = end;
    StartSearch(std::move(s));
}

// A new search replaces a running one; it starts after a fresh status.
void MtrRequestSequencer::StartSearch(Search search)
{
    if (!m_running)
        return;
    // Ids start at 1, so the 0 of a spool without a search matches none.
    search.id = ++m_nextSearch;
    m_search = std::move(search);
    Enqueue({StepKind::AskStatus});
    Enqueue({StepKind::Search, 0, m_search->id});
}

void MtrRequestSequencer::BeginSearch(quint64 id)
{
    // The step may belong to a search that was cancelled or replaced while it waited in the queue.
    if (!m_search || m_search->id != id)
        return;
    Search& s = *m_search;
    if (s.kind == SearchKind::Session) {
        s.from = SessionStart(s.session);
        s.to = s.from == 0 ? 0 : SessionEnd(s.session);
    } else if (s.kind == SearchKind::Time) {
        // A time search covers the whole stored range, as the times are compared only when records
        // are handed out.
        s.from = m_latest ? std::max<quint32>(m_latest->OldestPackageNumber, 1) : 0;
        s.to = m_statusRecent;
    }
    s.handedFrom = s.from;
    s.last = std::min(s.to, m_statusRecent);
    if (s.from == 0 || m_statusRecent == 0 || s.from > s.last)
        return FinishSearch();
    const auto missing = m_cache.FirstMissingFrom(s.from);
    if (!missing || *missing > s.last)
        return FinishSearch();
    const quint64 generation = m_generation;
    // With 1-50 complete, a search for 40-80 hands out 40-50 at once and spools from 51.
    HandOut(quint64(*missing) - 1);
    if (generation == m_generation && m_search && m_search->id == id)
        StartSpool(*missing, false);
}

void MtrRequestSequencer::StartSpool(quint32 from, bool retry)
{
    m_spool = {};
    m_spool.from = from;
    // The command names only a first package, so the spool is followed up to the status's recent
    // one, even if the search ends earlier; the surplus fills the cache.
    m_spool.recent = m_statusRecent;
    m_spool.search = m_search ? m_search->id : 0;
    m_spool.retry = retry;
    m_spool.lastGood = quint64(from) - 1;
    m_spool.runStart = from;
    SendAndWait(MtrProtocol::SpoolFromCommand(from), Wait::Spool);
}

MtrRequestSequencer::Search* MtrRequestSequencer::SpoolSearch()
{
    // Null once the search was cancelled or replaced; the spool then only feeds the cache.
    return m_search && m_search->id == m_spool.search ? &*m_search : nullptr;
}

void MtrRequestSequencer::SpoolRecord(std::shared_ptr<const MtrData> record)
{
    const quint32 p = record->PackageNumber;
    m_cache.Insert(std::move(record));
    if (!m_spool.runValid) {
        m_spool.runStart = p;
        m_spool.runValid = true;
    }
    m_spool.lastGood = p;
    m_spool.gotGood = true;
    const quint64 generation = m_generation;
    if (Search* s = SpoolSearch()) {
        // Past a drop, records wait until the re-spool has filled it.
        HandOut(m_spool.pendingDrop ? *m_spool.pendingDrop : p);
        if (generation != m_generation)
            return;
        // For a search up to 30, a drop after 14 delays the finish until the re-spool, while one
        // after 35 does not matter.
        const bool dropInside = m_spool.pendingDrop && *m_spool.pendingDrop < s->last;
        if (p >= s->last && !dropInside)
            FinishSearch();
        if (generation != m_generation)
            return;
    }
    if (p >= m_spool.recent)
        EndSpool(false);
}

// The spool is over (its last record came, or the line fell silent): a drop inside the running
// search's range is spooled once more from the last good package on.
void MtrRequestSequencer::EndSpool(bool silence)
{
    m_silence.stop();
    m_wait = Wait::Nothing;
    const bool reached = m_spool.lastGood >= m_spool.recent;
    if (reached) {
        if (m_spool.runValid)
            m_cache.MarkComplete(quint32(m_spool.runStart), m_spool.recent);
        m_spool.runValid = false;
    } else if (silence) {
        // Silence before the recent package means the tail is missing. It is treated like a
        // rejected message: spooled again from the last good package on, or reported if the
        // re-spool brought nothing.
        CloseRun();
        if (m_spool.retry && !m_spool.gotGood) {
            if (!m_spool.holeReported) {
                m_spool.holeReported = true;
                const quint64 generation = m_generation;
                if (SpoolSearch())
                    emit RecordTimedOut(m_spool.from);
                if (generation != m_generation)
                    return;
            }
        } else if (!m_spool.pendingDrop) {
            m_spool.pendingDrop = m_spool.lastGood;
        }
    }
    if (Search* s = SpoolSearch()) {
        // Drops beyond the search's last package are not spooled again; they stay uncovered for a
        // later search to fetch.
        if (m_spool.pendingDrop && *m_spool.pendingDrop < s->last) {
            StartSpool(quint32(*m_spool.pendingDrop + 1), true);
            return;
        }
        FinishSearch();
    }
    PostAdvance();
}

bool MtrRequestSequencer::Keeps(const Search& search, const MtrData& record) const
{
    // Both ends of the time span are included; the other kinds keep every record.
    return search.kind != SearchKind::Time
           || (record.RecordTime >= search.start && record.RecordTime <= search.end);
}

// Raises RecordFound for the held records of the search from the last handed out to upTo.
void MtrRequestSequencer::HandOut(quint64 upTo)
{
    Search& s = *m_search;
    const quint64 last = std::min<quint64>(upTo, s.to);
    // While a drop after 14 is pending, handedFrom stays at 15, so later calls with 14 end here
    // and order is kept.
    if (last < s.handedFrom)
        return;
    const MtrDataList found = m_cache.Records(quint32(s.handedFrom), quint32(last),
                                              [this, &s](const MtrData& r) { return Keeps(s, r); });
    // Moved on before the signals, so a nested call cannot hand out the same records twice; in 64
    // bits the step past the highest package number does not wrap.
    s.handedFrom = last + 1;
    const quint64 id = s.id;
    for (const auto& record : found) {
        m_search->result.append(record);
        emit RecordFound(record);
        if (!m_search || m_search->id != id)
            return;
    }
}

void MtrRequestSequencer::FinishSearch()
{
    const quint64 generation = m_generation;
    const quint64 id = m_search->id;
    // Uses the requested end rather than the clipped one, so live reads newer than the status are
    // included if they lie in the range.
    HandOut(m_search->to);
    if (generation != m_generation || !m_search || m_search->id != id)
        return;
    const MtrDataList result = std::move(m_search->result);
    const bool byTime = m_search->kind == SearchKind::Time;
    // Reset before the signal, so a slot sees no running search and may start the next one.
    m_search.reset();
    emit SearchFinished(result, byTime);
}

quint32 MtrRequestSequencer::SessionStart(int session) const
{
    if (!m_latest || session < 0 || session > MtrStatusMessage::PreviousSessions)
        return 0;
    return session == 0 ? m_latest->CurrentSessionStartPackage : m_latest->PreviousSessionStartPackage(session);
}

quint32 MtrRequestSequencer::SessionEnd(int session) const
{
    if (SessionStart(session) == 0)
        return 0;
    const quint32 next = session == 0 ? 0 : SessionStart(session - 1);
    // With starts at 80 (current) and 50 (session 1), session 1 ends at 79 and session 0 at the
    // recent package, which moves with live reads.
    return next == 0 ? m_recent : next - 1;
}

std::shared_ptr<const MtrData> MtrRequestSequencer::SessionStartData(int session) const
{
    if (session < 0 || session > MtrStatusMessage::PreviousSessions)
        return nullptr;
    return m_sessionStartData[size_t(session)];
}
