/*
 * Drives the request sequencer against a fake device in the same process. The sequencer's Send
 * signal reaches FakeMtr, which logs the command and queues its replies, and these return one per
 * event-loop turn through BytesReceived. Line joins the two with spies on the search signals, so a
 * test starts a search, waits for its end and compares both the records and the commands sent. The
 * command log shows what was fetched and what came from the cache.
 */
#include "MtrRequestSequencer.h"
#include "MtrTestMemory.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Short, so that cases which depend on a silent device end quickly, yet far longer than the
// event-loop turn between two messages of a spool.
constexpr int SilenceMs = 150;

// The device side of the line, without a port: answers the sequencer's commands from a memory,
// one message per event-loop turn, so a test can act mid-spool.
class FakeMtr : public QObject
{
public:
    explicit FakeMtr(MtrRequestSequencer& line) : m_line(line)
    {
        connect(&line, &MtrRequestSequencer::Send, this, [this](const QByteArray& c) { OnCommand(c); });
    }

    void Store(std::initializer_list<std::pair<quint32, quint32>> ranges)
    {
        for (const auto& [from, to] : ranges)
            for (quint64 p = from; p <= to; ++p)
                packages.insert(quint32(p));
    }
    quint32 Recent() const { return packages.empty() ? 0 : *packages.rbegin(); }
    // A card read now: stored as the next package and sent at once.
    void Punch()
    {
        // The set is sorted, so the recent package is its last element. The message is queued
        // without going through Message, so the damage sets do not touch a live read.
        const quint32 p = Recent() + 1;
        packages.insert(p);
        Queue(MtrTestMemory::Data(p));
    }

    std::set<quint32> packages;
    QList<quint32> sessionStarts;
    // A package listed here arrives broken in every reply. An entry in damagedOnce is used up by
    // one reply, after which the package arrives whole.
    std::set<quint32> damagedAlways;
    std::multiset<quint32> damagedOnce;
    bool mute = false;
    QStringList commands;

private:
    void OnCommand(const QByteArray& c)
    {
        const QByteArray name = c.left(3);
        quint32 number = 0;
        // Reads the four number bytes from the last to the first, as the least significant one
        // comes first on the line: 44 00 00 00 in hex gives 68. Commands of another length, such
        // as the clock set with 9 bytes, are logged by name alone.
        for (int i = 3 + 3; c.size() == 7 && i >= 3; --i)
            number = (number << 8) | quint8(c[i]);
        commands << (c.size() == 7 ? QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(number)
                                   : QString::fromLatin1(name));
        // The mute check comes after the logging, so a silent device still shows what it was
        // asked.
        if (mute)
            return;
        if (name == "/ST") {
            Queue(MtrTestMemory::Status(packages.empty() ? 0 : *packages.begin(), Recent(), sessionStarts));
        } else if (name == "/SB") {
            // Starts at the first stored package not below the number, so a spool from 500 begins
            // with 128001 if the gap lies between them. No message marks the end of the spool.
            for (auto it = packages.lower_bound(number); it != packages.end(); ++it)
                Queue(Message(*it));
        } else if (name == "/GB") {
            // An unknown package gets no reply, leaving the sequencer to its silence limit.
            if (packages.count(number))
                Queue(Message(number));
        } else if (name == "/CL") {
            packages.clear();
            sessionStarts.clear();
        }
    }
    QByteArray Message(quint32 p)
    {
        QByteArray m = MtrTestMemory::Data(p);
        // Raising the check byte by one leaves length and type intact, so the framer sees a
        // complete message and drops it for its check byte.
        if (damagedAlways.count(p) || damagedOnce.count(p)) {
            if (auto once = damagedOnce.find(p); once != damagedOnce.end())
                damagedOnce.erase(once);
            m[232] = char(quint8(m[232]) + 1);
        }
        return m;
    }
    void Queue(const QByteArray& m)
    {
        m_out.push_back(m);
        // A delivery is started only when the queue was empty. With messages waiting, one is
        // already scheduled, and a second would put two messages into one turn.
        if (m_out.size() == 1)
            QTimer::singleShot(0, this, [this] { Deliver(); });
    }
    void Deliver()
    {
        if (m_out.empty())
            return;
        const QByteArray m = m_out.front();
        m_out.pop_front();
        // The next delivery is scheduled before the bytes are handed over, because BytesReceived
        // can send a command whose reply is queued at once. In the other order that reply would be
        // scheduled twice, by Queue and again here.
        if (!m_out.empty())
            QTimer::singleShot(0, this, [this] { Deliver(); });
        m_line.BytesReceived(m);
    }

    MtrRequestSequencer& m_line;
    std::deque<QByteArray> m_out;
};

QList<quint32> Packages(const MtrDataList& list)
{
    QList<quint32> p;
    for (const auto& r : list)
        p << r->PackageNumber;
    return p;
}

// The sequencer is declared first because the device and the spies refer to it while being
// constructed, and they are destroyed before it. The fixed clock takes the real time out of these
// tests.
struct Line
{
    MtrRequestSequencer sequencer{SilenceMs, [] { return DayTimes::FromParts(2027, 1, 2, 18, 30, 0); }};
    FakeMtr mtr{sequencer};
    QSignalSpy found{&sequencer, &MtrRequestSequencer::RecordFound};
    QSignalSpy finished{&sequencer, &MtrRequestSequencer::SearchFinished};
    QSignalSpy timedOut{&sequencer, &MtrRequestSequencer::RecordTimedOut};
    QSignalSpy live{&sequencer, &MtrRequestSequencer::LiveRead};

    bool Connect()
    {
        QSignalSpy status(&sequencer, &MtrRequestSequencer::StatusReceived);
        sequencer.Start();
        return status.wait(5000);
    }
    // The records of the next finished search; its RecordFound events must match them.
    QList<quint32> Finished()
    {
        const int before = int(finished.size());
        // Must be called before the event loop has run the search to its end, since it waits for a
        // new signal. On a timeout it returns a number that no test expects, so the comparison
        // fails visibly.
        if (finished.size() == before && !finished.wait(5000))
            return {9999999};
        const auto list = finished.last().at(0).value<MtrDataList>();
        QList<quint32> handed;
        for (const auto& args : found)
            handed << args.at(0).value<std::shared_ptr<const MtrData>>()->PackageNumber;
        // Cleared so that the next call sees only the records of its own search.
        found.clear();
        EXPECT_EQ(handed, Packages(list));
        return Packages(list);
    }
    QList<quint32> TimedOut() const
    {
        QList<quint32> p;
        for (const auto& args : timedOut)
            p << args.at(0).toUInt();
        return p;
    }
    // Commands since the last call.
    QStringList Commands() { return std::exchange(mtr.commands, {}); }
};

} // namespace

TEST(MtrRequestSequencer, ConnectAsksTheStatusAndFetchesTheSessionStartsBeforePublishingIt)
{
    Line line;
    line.mtr.Store({{100, 108}});
    line.mtr.sessionStarts = {106, 103, 100};
    QStringList order;
    QObject::connect(&line.sequencer, &MtrRequestSequencer::Connected, [&] { order << "Connected"; });
    QObject::connect(&line.sequencer, &MtrRequestSequencer::StatusReceived, [&] {
        order << "Status";
        // Checked inside the signal, as the session starts must already be there when a listener
        // hears of the status.
        EXPECT_TRUE(line.sequencer.SessionStartData(0));
    });
    ASSERT_TRUE(line.Connect());
    EXPECT_EQ(order, (QStringList{"Connected", "Status"}));
    EXPECT_EQ(line.Commands(), (QStringList{"/ST", "/GB 106", "/GB 103", "/GB 100"}));
    EXPECT_EQ(line.sequencer.SessionStartData(1)->PackageNumber, 103u);
    // Card 1100 is 1000 plus package 100, the start of session 2.
    EXPECT_EQ(line.sequencer.SessionStartData(2)->CardNumber, 1100);
    EXPECT_FALSE(line.sequencer.SessionStartData(3));
    EXPECT_EQ(line.sequencer.SessionStart(1), 103u);
    // A past session ends one before the next start, 106 - 1 = 105; the current one ends at the
    // recent package, 108.
    EXPECT_EQ(line.sequencer.SessionEnd(1), 105u);
    EXPECT_EQ(line.sequencer.SessionEnd(0), 108u);
    EXPECT_EQ(line.sequencer.RecentPackageNumber(), 108u);

    // A later status takes the session starts from the cache.
    QSignalSpy status(&line.sequencer, &MtrRequestSequencer::StatusReceived);
    line.sequencer.RequestStatus();
    ASSERT_TRUE(status.wait(5000));
    EXPECT_EQ(line.Commands(), QStringList{"/ST"});
}

TEST(MtrRequestSequencer, AnMtrSilentOnTheStatusTimesOutTheConnect)
{
    Line line;
    line.mtr.mute = true;
    QSignalSpy timedOut(&line.sequencer, &MtrRequestSequencer::ConnectTimedOut);
    QSignalSpy connected(&line.sequencer, &MtrRequestSequencer::Connected);
    line.sequencer.Start();
    // The fake logs the status request but never replies, so the silence limit must end the
    // attempt without Connected being raised.
    ASSERT_TRUE(timedOut.wait(5000));
    EXPECT_TRUE(connected.isEmpty());
}

TEST(MtrRequestSequencer, SearchesSpoolFromTheirFirstPackageAndAnswerTheirRange)
{
    struct Case
    {
        const char* name;
        std::function<void(MtrRequestSequencer&)> search;
        QList<quint32> expected;
        QStringList commands;
    };
    const DayTime t67 = MtrTestMemory::TimeOf(67);
    const double minute = 60.0 / DayTimes::SecondsPerDay;
    // Every search asks for the status first. A range inside the gap still needs a spool, since
    // nothing yet says that 500 to 128000 is empty, while one above the recent package 128003
    // needs none. The time search starts a minute after package 67, so 67 drops out and 68 stays.
    const Case cases[] = {
        {"current session", [](auto& s) { s.SearchSession(0); }, {128001, 128002, 128003}, {"/ST", "/SB 128002"}},
        {"previous session, ended by the next one's start", [](auto& s) { s.SearchSession(1); }, {67, 68, 499},
         {"/ST", "/SB 68"}},
        {"an unknown session", [](auto& s) { s.SearchSession(5); }, {}, {"/ST"}},
        {"package range across the gap", [](auto& s) { s.SearchPackages(499, 128002); }, {499, 128001, 128002},
         {"/ST", "/SB 499"}},
        {"package range from 1 to the last number", [](auto& s) { s.SearchPackages(1, 4294967295u); },
         {67, 68, 499, 128001, 128002, 128003}, {"/ST", "/SB 1"}},
        {"package range inside the gap", [](auto& s) { s.SearchPackages(500, 128000); }, {}, {"/ST", "/SB 500"}},
        {"package range beyond the recent", [](auto& s) { s.SearchPackages(200000, 300000); }, {}, {"/ST"}},
        {"time range, bounds inclusive, over the whole memory",
         [=](auto& s) { s.SearchTime(t67 + minute, MtrTestMemory::TimeOf(28001)); }, {68, 499, 128001},
         {"/ST", "/SB 68"}},
    };
    // The session starts 67 and 128001 were fetched on connecting: the spools begin after them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh line for each case, since packages cached by one case would change the spool
        // commands of the next.
        Line line;
        line.mtr.Store({{67, 68}, {499, 499}, {128001, 128003}});
        line.mtr.sessionStarts = {128001, 67};
        ASSERT_TRUE(line.Connect());
        line.Commands();
        c.search(line.sequencer);
        EXPECT_TRUE(line.sequencer.IsSearching());
        EXPECT_EQ(line.Finished(), c.expected);
        EXPECT_FALSE(line.sequencer.IsSearching());
        EXPECT_EQ(line.Commands(), c.commands);
        EXPECT_TRUE(line.timedOut.isEmpty());
    }
}

TEST(MtrRequestSequencer, HeldRangesAreNotFetchedAgain)
{
    Line line;
    line.mtr.Store({{1, 20}});
    ASSERT_TRUE(line.Connect());
    line.sequencer.SearchPackages(5, 10);
    EXPECT_EQ(line.Finished(), (QList<quint32>{5, 6, 7, 8, 9, 10}));
    QSignalSpy status(&line.sequencer, &MtrRequestSequencer::StatusReceived);
    // The search ends with package 10, but the device goes on to 20. Waiting for that makes the
    // next two searches start from a known cache.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.sequencer.Cache().IsComplete(5, 20); }, 5000));
    line.Commands();

    line.sequencer.SearchPackages(8, 12);
    EXPECT_EQ(line.Finished(), (QList<quint32>{8, 9, 10, 11, 12}));
    line.sequencer.SearchPackages(1, 20);
    EXPECT_EQ(line.Finished().size(), 20);
    // The session start 1 was fetched on connecting.
    EXPECT_EQ(line.Commands(), (QStringList{"/ST", "/ST", "/SB 2"})) << "only what lies before the held range";
    // The time range covers the whole memory, which is complete by now, so the status request is
    // the only command.
    line.sequencer.SearchTime(0, 999999);
    EXPECT_EQ(line.Finished().size(), 20);
    EXPECT_EQ(line.Commands(), QStringList{"/ST"});
}

TEST(MtrRequestSequencer, ADroppedMessageIsSpooledOnceMoreAndASecondDropTimesOut)
{
    struct Case
    {
        const char* name;
        std::set<quint32> always;
        std::multiset<quint32> once;
        QList<quint32> expected;
        QList<quint32> timedOut;
        QStringList commands;
    };
    // A gap is asked for once more, starting at its first missing number. Packages 12 and 13 in a
    // row form one gap and give one timeout, for 12. Packages 11 and 14 are two gaps with a second
    // request and a timeout each. Behind the last package 15 no later message can reveal the loss,
    // so it takes the silence limit.
    const Case cases[] = {
        {"dropped once", {}, {13}, {10, 11, 12, 13, 14, 15}, {}, {"/ST", "/SB 10", "/SB 13"}},
        {"never whole", {13}, {}, {10, 11, 12, 14, 15}, {13}, {"/ST", "/SB 10", "/SB 13"}},
        {"two never whole in a row", {12, 13}, {}, {10, 11, 14, 15}, {12}, {"/ST", "/SB 10", "/SB 12"}},
        {"two apart", {11, 14}, {}, {10, 12, 13, 15}, {11, 14}, {"/ST", "/SB 10", "/SB 11", "/SB 14"}},
        {"the last one never whole: the silence ends the spool", {15}, {}, {10, 11, 12, 13, 14}, {15},
         {"/ST", "/SB 10", "/SB 15"}},
        {"the first one dropped once", {}, {10}, {10, 11, 12, 13, 14, 15}, {}, {"/ST", "/SB 10", "/SB 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.mtr.Store({{10, 15}});
        line.mtr.sessionStarts = {20}; // beyond the memory: no session start fetched
        ASSERT_TRUE(line.Connect());
        line.Commands();
        // The damage is set after connecting, so that it can affect only the replies to the
        // search.
        line.mtr.damagedAlways = c.always;
        line.mtr.damagedOnce = c.once;
        line.sequencer.SearchPackages(10, 15);
        EXPECT_EQ(line.Finished(), c.expected);
        EXPECT_EQ(line.TimedOut(), c.timedOut);
        EXPECT_EQ(line.Commands(), c.commands);
    }
}

TEST(MtrRequestSequencer, ACancelledSpoolRaisesNothingMoreButFillsTheCacheBeforeTheNextCommand)
{
    Line line;
    line.mtr.Store({{1, 40}});
    ASSERT_TRUE(line.Connect());
    line.Commands();
    // Cancels from inside the signal, while the sequencer is still handing out package 3. It must
    // cope with a listener that changes its state at this point.
    QObject::connect(&line.sequencer, &MtrRequestSequencer::RecordFound, &line.sequencer,
                     [&](std::shared_ptr<const MtrData> r) {
                         if (r->PackageNumber == 3)
                             line.sequencer.Cancel();
                     });
    line.sequencer.SearchPackages(1, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line.sequencer.IsSearching(); }, 5000));
    // Asked while the cancelled spool is still coming in, so the request has to wait. Sent at
    // once, its reply would land among the data messages.
    line.sequencer.RequestStatus();
    QSignalSpy status(&line.sequencer, &MtrRequestSequencer::StatusReceived);
    ASSERT_TRUE(status.wait(5000));
    // Packages 1, 2 and 3. The first comes from the cache, which is why the spool in the command
    // list starts at 2.
    EXPECT_EQ(line.found.size(), 3);
    EXPECT_TRUE(line.finished.isEmpty());
    EXPECT_TRUE(line.sequencer.Cache().IsComplete(1, 40)) << "the status was asked only after the spool";
    EXPECT_EQ(line.Commands(), (QStringList{"/ST", "/SB 2", "/ST"}));
}

TEST(MtrRequestSequencer, ACardReadWhileConnectedIsALiveReadAndRaisesTheRecentPackage)
{
    Line line;
    // Package numbers close to the top of the 32-bit range, where adding one to a range's end
    // comes near to wrapping around.
    line.mtr.Store({{4294967290u, 4294967292u}});
    ASSERT_TRUE(line.Connect());
    line.sequencer.SearchPackages(1, 4294967295u);
    EXPECT_EQ(line.Finished(), (QList<quint32>{4294967290u, 4294967291u, 4294967292u}));
    line.mtr.Punch();
    ASSERT_TRUE(line.live.wait(5000));
    const auto record = line.live[0][0].value<std::shared_ptr<const MtrData>>();
    EXPECT_EQ(record->PackageNumber, 4294967293u);
    // Compared in whole seconds, because the times are floating-point days and may differ in their
    // last digits.
    EXPECT_EQ(DayTimes::ToSeconds(record->RecordTime), DayTimes::ToSeconds(MtrTestMemory::TimeOf(4294967293u)));
    EXPECT_EQ(line.sequencer.RecentPackageNumber(), 4294967293u);
    // Finished has emptied this spy, so an entry here would mean that the live read was also given
    // out as a search result.
    EXPECT_TRUE(line.found.isEmpty());
    // Held, and known complete: a search does not fetch it again.
    line.Commands();
    line.sequencer.SearchPackages(4294967290u, 4294967295u);
    EXPECT_EQ(line.Finished().size(), 4);
    EXPECT_EQ(line.Commands(), QStringList{"/ST"});
    // Still the one live read: handing the same package out through a search must not announce it
    // as a new card.
    EXPECT_EQ(line.live.size(), 1);
}

TEST(MtrRequestSequencer, ClearAndClockSetAreFollowedByAStatus)
{
    Line line;
    line.mtr.Store({{1, 5}});
    ASSERT_TRUE(line.Connect());
    line.sequencer.SearchPackages(1, 5);
    EXPECT_EQ(line.Finished().size(), 5);
    line.Commands();
    QSignalSpy status(&line.sequencer, &MtrRequestSequencer::StatusReceived);
    line.sequencer.SyncClock();
    // The fake sends no reply to the clock set or the clear, so the status that follows is what
    // tells the caller that the command is through.
    ASSERT_TRUE(status.wait(5000));
    line.sequencer.Clear();
    ASSERT_TRUE(status.wait(5000));
    EXPECT_EQ(line.Commands(), (QStringList{"/SC", "/ST", "/CL", "/ST"}));
    // The cached records must go with the memory of the device. Otherwise the search below would
    // still hand out the five packages that were cleared.
    EXPECT_EQ(line.sequencer.Cache().Count(), 0);
    EXPECT_EQ(line.sequencer.RecentPackageNumber(), 0u);
    EXPECT_EQ(line.sequencer.LatestStatus()->OldestPackageNumber, 0u);
    line.sequencer.SearchPackages(1, 5);
    EXPECT_TRUE(line.Finished().isEmpty());
}
