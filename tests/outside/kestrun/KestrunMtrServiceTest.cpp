// The reading service on an MTR played by the device simulator on a pty.
#include "CardTextConversion.h"
#include "KestrunReadingService.h"
#include "KestrunSimulatorProcess.h"
#include "MtrTestMemory.h"
#include "TestFiles.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes one seed line: package number, time and the record in hex. The card number is 1000 plus
// the package number modulo 100000, so package 128001 carries card 29001 and package 3000000001
// carries card 1001.
QString SeedLine(quint32 package)
{
    return QStringLiteral("%1,%2,%3\r\n")
        .arg(package)
        .arg(DayTimes::Format(MtrTestMemory::TimeOf(package), QStringLiteral("yyyy/mm/dd hh:nn:ss")),
             QString::fromLatin1(MtrTestMemory::Record(int(1000 + package % 100000)).toHex()));
}

// Packages 67-70 and 499 (session 1), then 128001-128004 (current session), and two above 2^31.
QString SparseSeed(const QString& extra = {})
{
    // The session starts stand newest first: 128001 opens session 0 and 67 opens session 1. The
    // extra text goes in ahead of the records, so a test can add a setting line such as
    // Unfetchable.
    QString text = QStringLiteral("Sessions=128001,67\r\nBatteryLow=1\r\n") + extra;
    for (const quint32 p : {67u, 68u, 69u, 70u, 499u, 128001u, 128002u, 128003u, 128004u, 3000000000u, 3000000001u})
        text += SeedLine(p);
    return text;
}

// Ties a simulator started on a seed file to a service that talks to it. Members are destroyed in
// reverse order of declaration, so the service goes first, then the simulator, then the directory
// with the seed. Moving a member changes that order.
struct MtrOnPty
{
    QTemporaryDir dir;
    std::unique_ptr<KestrunSimulatorProcess> sim;
    // The silence limit is 400 ms instead of the default 2000, which keeps the tests that wait for
    // a missing answer short. Waits on signals in this fixture must stay well above it.
    KestrunReadingService service{[] {
        KestrunSettings s;
        s.mtrSilenceMs = 400;
        return s;
    }()};

    explicit MtrOnPty(const QString& seed, QStringList pace = {"--fast"})
    {
        // The seed has to be on disk before the simulator starts, because the simulator is given
        // just its path. The simulator in turn must exist before SetDevice, which needs its link
        // path.
        WriteBytes(dir.filePath("seed.txt"), seed.toLatin1());
        sim = std::make_unique<KestrunSimulatorProcess>(QStringList{"--mtr", dir.filePath("seed.txt")} + pace);
        service.SetDevice(1, sim->LinkPath());
        service.SetComPort(1);
        service.SetHardwareType(1);
    }
    bool Connect()
    {
        // The spy is set up before Connect so that no status can slip by. Waiting for the status
        // message, and not merely for the connection, lets a test read package numbers and session
        // starts straight after this returns true.
        QSignalSpy status(&service, &ReadingService::GotMtrStatusMessage);
        service.Connect();
        return sim->IsRunning() && status.wait(10000);
    }
    // Keeps the order of the list, so a comparison with the result checks the package order as
    // well as the contents.
    static QList<quint32> Packages(const MtrDataList& list)
    {
        QList<quint32> p;
        for (const auto& r : list)
            p << r->PackageNumber;
        return p;
    }
};

} // namespace

TEST(KestrunMtrService, ConnectGivesTheStatusFieldsAndTheSessionStarts)
{
    MtrOnPty mtr(SparseSeed());
    ASSERT_TRUE(mtr.Connect());
    EXPECT_EQ(mtr.service.ConnectionStatus(), 2);
    const auto status = mtr.service.LatestStatusMessage();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->IsBatteryLow);
    EXPECT_EQ(status->OldestPackageNumber, 67u);
    EXPECT_EQ(status->CurrentSessionStartPackage, 128001u);
    EXPECT_EQ(status->PreviousSessionStartPackage(1), 67u);
    EXPECT_EQ(mtr.service.RecentPackageNumber(), 3000000001u);
    // The end of session 1 is one below the start of session 0, 128001 - 1 = 128000, although the
    // newest package stored in that session is 499.
    EXPECT_EQ(mtr.service.SessionEndPackageNumber(1), 128000u);
    ASSERT_TRUE(mtr.service.CurrentSessionStartData());
    EXPECT_EQ(mtr.service.CurrentSessionStartData()->CardNumber, 1000 + 28001);
    EXPECT_EQ(mtr.service.PreviousSessionStartData(1)->PackageNumber, 67u);
    // Times are counted in days, so the tolerance of five seconds is written as a fraction of a
    // day.
    EXPECT_NEAR(status->MtrClockTime, DayTimes::Now(), 5.0 / DayTimes::SecondsPerDay);
    EXPECT_TRUE(mtr.service.IsMtrReady());
}

// The cases share one connection and therefore one cache. The range from 2147483649, which is 2^31
// + 1, would turn negative if a bound passed through a signed 32-bit integer.
TEST(KestrunMtrService, SearchesOverASparseMemoryAboveTwoToTheThirtyFirst)
{
    MtrOnPty mtr(SparseSeed());
    ASSERT_TRUE(mtr.Connect());
    struct Case
    {
        const char* name;
        std::function<void(ReadingService&)> search;
        bool byTime;
        QList<quint32> expected;
    };
    // The order of the cases matters for the command check at the end. The previous session comes
    // first, so its spool starts at 68 and also brings in the newer packages. With the current
    // session first, a spool from 128002 would come before the one from 68.
    const Case cases[] = {
        {"previous session", [](ReadingService& s) { s.SearchSession(1); }, false, {67, 68, 69, 70, 499}},
        {"current session", [](ReadingService& s) { s.SearchSession(0); }, false,
         {128001, 128002, 128003, 128004, 3000000000u, 3000000001u}},
        {"package range across the gap", [](ReadingService& s) { s.SearchPackageNumber(70, 128002); }, false,
         {70, 499, 128001, 128002}},
        {"package range above 2^31", [](ReadingService& s) { s.SearchPackageNumber(2147483649u, 4294967295u); },
         false, {3000000000u, 3000000001u}},
        {"time range", [](ReadingService& s) { s.SearchTimestamp(MtrTestMemory::TimeOf(68), MtrTestMemory::TimeOf(499)); },
         true, {68, 69, 70, 499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New spies for every case, so the counts below belong to one search and not to those
        // before it.
        QSignalSpy records(&mtr.service, &ReadingService::GotMtrDataMessage);
        QSignalSpy session(&mtr.service, &ReadingService::SearchSessionFinished);
        QSignalSpy time(&mtr.service, &ReadingService::SearchTimestampFinished);
        c.search(mtr.service);
        // Checked before the event loop runs again. A search that the cache can answer is still
        // open here too, because its result arrives later and not inside the call.
        EXPECT_FALSE(mtr.service.IsMtrReady());
        QSignalSpy& finished = c.byTime ? time : session;
        ASSERT_TRUE(finished.wait(10000));
        // A time search must not raise the session signal, nor a session or package search the
        // time signal.
        EXPECT_EQ((c.byTime ? session : time).count(), 0);
        EXPECT_EQ(MtrOnPty::Packages(finished[0][0].value<MtrDataList>()), c.expected);
        EXPECT_EQ(records.count(), c.expected.size());
    }
    // The first spool ran to the recent package: the later searches were answered from the cache.
    const QStringList spools = mtr.sim->Commands().filter("/SB");
    EXPECT_EQ(spools, QStringList{"/SB 68"}) << spools.join(", ").toStdString();
}

// Package 69 shows up as a gap in the spool from 68, so it is asked for again with a spool from
// 69. When it is missing there too, it is reported as timed out and the search ends with the other
// four packages.
TEST(KestrunMtrService, ARecordThatNeverComesTimesOutAndTheSearchGoesOn)
{
    MtrOnPty mtr(SparseSeed(QStringLiteral("Unfetchable=69\r\n")));
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy timeOut(&mtr.service, &ReadingService::MtrDataTimeOut);
    QSignalSpy finished(&mtr.service, &ReadingService::SearchSessionFinished);
    mtr.service.SearchSession(1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(MtrOnPty::Packages(finished[0][0].value<MtrDataList>()), (QList<quint32>{67, 68, 70, 499}));
    ASSERT_EQ(timeOut.count(), 1);
    EXPECT_EQ(timeOut[0][0].toUInt(), 69u);
    EXPECT_EQ(mtr.sim->Commands().filter("/SB"), (QStringList{"/SB 68", "/SB 69"}));
}

TEST(KestrunMtrService, ReadBackGivesTheTextOfTheLiveReadOfTheSameCard)
{
    MtrOnPty mtr(SparseSeed());
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy getting(&mtr.service, &ReadingService::GettingCardData);
    QSignalSpy got(&mtr.service, &ReadingService::GotCardData);
    // The entry with code 255 reads as an empty one, so the comparison of the two texts also
    // covers a card with a hole between its punches.
    const QByteArray card = MtrTestMemory::Record(777, {{0, 0}, {31, 65}, {255, 70}, {250, 600}});
    ASSERT_TRUE(mtr.sim->Send(QStringLiteral("punch ") + QString::fromLatin1(card.toHex())));
    ASSERT_TRUE(got.wait(10000));
    ASSERT_EQ(getting.count(), 1);
    EXPECT_EQ(getting[0][0].toInt(), 777);
    // The live card is stored behind the newest seeded package: 3000000001 + 1.
    EXPECT_EQ(mtr.service.RecentPackageNumber(), 3000000002u);
    const QString live = got[0][0].value<std::shared_ptr<const CardData>>()->CardText;

    QSignalSpy finished(&mtr.service, &ReadingService::SearchSessionFinished);
    // A range of one package fetches back just the card that was read live.
    mtr.service.SearchPackageNumber(3000000002u, 3000000002u);
    ASSERT_TRUE(finished.wait(10000));
    const MtrDataList found = finished[0][0].value<MtrDataList>();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->RecordData, card);
    mtr.service.ReadAsReadCardData(found[0]);
    // QSignalSpy::wait counts only signals raised while it waits. The read-back must therefore
    // deliver its card after ReadAsReadCardData has returned, or this line would time out.
    ASSERT_TRUE(got.wait(10000));
    EXPECT_EQ(got[1][0].value<std::shared_ptr<const CardData>>()->CardText, live);
    // GettingCardData belongs to the live read. Reading a stored record back must not raise it
    // again.
    EXPECT_EQ(getting.count(), 1);
}

TEST(KestrunMtrService, ClearAndClockSetReachTheMtrAndAFreshStatusFollows)
{
    MtrOnPty mtr(SparseSeed());
    // The device clock is put years back before connecting. Otherwise it would already agree with
    // the computer, and the check after SyncClock would pass even if nothing had been sent.
    ASSERT_TRUE(mtr.sim->Send("clock 2020/01/01 00:00:00"));
    ASSERT_TRUE(mtr.Connect());
    EXPECT_LT(mtr.service.LatestStatusMessage()->MtrClockTime, DayTimes::FromParts(2020, 1, 2));
    QSignalSpy status(&mtr.service, &ReadingService::GotMtrStatusMessage);
    mtr.service.SyncClock();
    ASSERT_TRUE(status.wait(10000));
    EXPECT_NEAR(mtr.service.LatestStatusMessage()->MtrClockTime, DayTimes::Now(), 5.0 / DayTimes::SecondsPerDay);
    mtr.service.ClearMtrBuffer();
    // The same spy serves both waits, since each wait looks for a signal beyond those already
    // counted. The state read below thus comes from the status that follows the clear.
    ASSERT_TRUE(status.wait(10000));
    EXPECT_TRUE(mtr.sim->Commands().contains("/CL"));
    EXPECT_EQ(mtr.service.RecentPackageNumber(), 0u);
    EXPECT_FALSE(mtr.service.CurrentSessionStartData());
    QSignalSpy finished(&mtr.service, &ReadingService::SearchSessionFinished);
    // An empty memory must still finish the search, with an empty list, so that a caller waiting
    // for the signal is not left hanging.
    mtr.service.SearchPackageNumber(1, 4294967295u);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished[0][0].value<MtrDataList>().isEmpty());
}

TEST(KestrunMtrService, ASilentMtrFailsTheConnectWithItsReason)
{
    MtrOnPty mtr(SparseSeed());
    ASSERT_TRUE(mtr.sim->Send("mute on"));
    QSignalSpy failed(&mtr.service, &ReadingService::ConnectFailed);
    QSignalSpy connected(&mtr.service, &ReadingService::Connected);
    // Called on the service directly, because the Connect of the fixture waits for a status that a
    // mute device never sends.
    mtr.service.Connect();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(connected.isEmpty());
    EXPECT_EQ(mtr.service.ConnectionStatus(), 0);
    EXPECT_TRUE(mtr.service.LastConnectError().contains("does not answer")) << mtr.service.LastConnectError().toStdString();

    // No device for the port, and a device that cannot be opened.
    mtr.service.SetComPort(25);
    mtr.service.Connect();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(mtr.service.LastConnectError(), "No serial device is set for port 25.");
    mtr.service.SetDevice(25, mtr.dir.filePath("missing-tty"));
    mtr.service.Connect();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(mtr.service.LastConnectError().startsWith(mtr.dir.filePath("missing-tty") + ": "));
}

TEST(KestrunMtrService, CancelMidSpoolActsAtOnceAndTheSpoolStillFillsTheCache)
{
    // At twenty times the line's pace a record takes about 12 ms.
    MtrOnPty mtr(SparseSeed(), {"--rate", "19200"});
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy records(&mtr.service, &ReadingService::GotMtrDataMessage);
    QSignalSpy finished(&mtr.service, &ReadingService::SearchSessionFinished);
    // The range takes in all 11 seeded packages, which leaves plenty of the spool outstanding when
    // the first record arrives and the cancel follows.
    mtr.service.SearchPackageNumber(1, 4294967295u);
    ASSERT_TRUE(records.wait(10000));
    mtr.service.CancelMtrRequest();
    EXPECT_TRUE(mtr.service.IsMtrReady());
    // The count is kept so that the check after the end of the spool can prove that no further
    // record was handed out.
    const int seen = int(records.count());
    EXPECT_LT(seen, 11);
    // The rest of the spool raises nothing; the next request goes once it is over.
    ASSERT_TRUE(mtr.sim->WaitFor("spooled", 10000));
    EXPECT_EQ(records.count(), seen);
    mtr.service.SearchPackageNumber(1, 4294967295u);
    ASSERT_TRUE(finished.wait(10000));
    // One finish in total: the cancelled search raised none, and the count would be 2 if its
    // signal had merely been delayed.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].value<MtrDataList>().size(), 11);
    // The second search gets its 11 records without another spool, which shows that those arriving
    // after the cancel were kept.
    EXPECT_EQ(mtr.sim->Commands().filter("/SB").size(), 1);
}

// Records take about 240 ms here, twenty times the 12 ms of the cancel test. The unplug sent after
// the first record therefore leaves most of the 11 packages undelivered.
TEST(KestrunMtrService, UnplugMidSpoolRaisesDisconnectedAndNothingElse)
{
    // At the line's pace the unplug lands while a message is on its way.
    MtrOnPty mtr(SparseSeed(), {"--rate", "960"});
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy records(&mtr.service, &ReadingService::GotMtrDataMessage);
    QSignalSpy finished(&mtr.service, &ReadingService::SearchSessionFinished);
    QSignalSpy got(&mtr.service, &ReadingService::GotCardData);
    QSignalSpy timeOuts(&mtr.service, &ReadingService::MtrDataTimeOut);
    QSignalSpy disconnected(&mtr.service, &ReadingService::Disconnected);
    mtr.service.SearchPackageNumber(1, 4294967295u);
    ASSERT_TRUE(records.wait(10000));
    ASSERT_TRUE(mtr.sim->Send("unplug"));
    ASSERT_TRUE(disconnected.wait(5000));
    // The extra 600 ms exceed the silence limit of 400 ms. A silence timer left running after the
    // unplug would fire within this wait and show up as a second signal or as a timeout below.
    EXPECT_FALSE(disconnected.wait(600));
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_LT(records.count(), 11);
    const QList<quint32> stored{67u, 68u, 69u, 70u, 499u, 128001u, 128002u, 128003u, 128004u, 3000000000u, 3000000001u};
    // A message cut off by the unplug must not surface as a record: what was handed out has the
    // full 217 bytes and a package number from the seed.
    for (const auto& args : records) {
        const auto record = args[0].value<std::shared_ptr<const MtrData>>();
        EXPECT_EQ(record->RecordData.size(), 217);
        EXPECT_TRUE(stored.contains(record->PackageNumber)) << record->PackageNumber;
    }
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(got.isEmpty());
    EXPECT_TRUE(timeOuts.isEmpty());
    EXPECT_EQ(mtr.service.ConnectionStatus(), 0);
    // The status goes with the connection, so callers must expect a null pointer after a
    // disconnect.
    EXPECT_FALSE(mtr.service.LatestStatusMessage());
}
