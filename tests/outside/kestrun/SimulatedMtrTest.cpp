#include "CardTextConversion.h"
#include "CardTextLine.h"
#include "EmitFrames.h"
#include "KestrunReadingService.h"
#include "TestFiles.h"
#include "clsEcardTagData.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Record(int card, QList<std::pair<int, int>> entries)
{
    EmitCard c;
    c.card = card;
    c.entries = std::move(entries);
    return CardTextConversion::RecordFromFrame(EmitFrames::Frame(c));
}

// Five records, packages 10 to 14, one minute apart from 2025/12/02 10:00:00.
QString SeedText()
{
    QString text = QStringLiteral("# package,record time,record\r\n");
    for (int i = 0; i < 5; ++i) {
        const QByteArray record = Record(100 + i, {{0, 0}, {31, 60 + i}, {250, 300 + i}});
        text += QStringLiteral("%1,2025/12/02 10:0%2:00,%3\r\n").arg(10 + i).arg(i).arg(QString::fromLatin1(record.toHex()));
    }
    return text;
}

void WriteFile(const QString& path, const QString& text)
{
    WriteBytes(path, text.toLatin1());
}

struct ConnectedMtr
{
    QTemporaryDir dir;
    std::unique_ptr<KestrunReadingService> service;

    explicit ConnectedMtr(const QString& seed = SeedText())
    {
        KestrunSettings settings;
        settings.mtrSeedFile = dir.filePath("mtr.txt");
        settings.mtrStepMs = 1;
        WriteFile(settings.mtrSeedFile, seed);
        service = std::make_unique<KestrunReadingService>(settings);
        service->SetHardwareType(1);
    }

    bool Connect()
    {
        QSignalSpy status(service.get(), &ReadingService::GotMtrStatusMessage);
        QSignalSpy failed(service.get(), &ReadingService::ConnectFailed);
        service->Connect();
        return status.wait(5000) && failed.isEmpty();
    }

    QList<qint32> Packages(const MtrDataList& list)
    {
        QList<qint32> p;
        for (const auto& r : list)
            p << r->PackageNumber;
        return p;
    }
};

MtrDataList FinishedList(const QSignalSpy& spy)
{
    return spy.isEmpty() ? MtrDataList() : spy.last().at(0).value<MtrDataList>();
}

} // namespace

TEST(SimulatedMtr, ConnectFetchesStatusAndSessionStartFromTheSeed)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    auto status = mtr.service->LatestStatusMessage();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->OldestPackageNumber, 10);
    EXPECT_EQ(status->CurrentSessionStartPackage, 10);
    EXPECT_EQ(status->PreviousSessionStartPackage(1), 0);
    EXPECT_EQ(mtr.service->RecentPackageNumber(), 14);
    EXPECT_TRUE(mtr.service->IsMtrReady());
    ASSERT_TRUE(mtr.service->CurrentSessionStartData());
    EXPECT_EQ(mtr.service->CurrentSessionStartData()->CardNumber, 100);
    EXPECT_EQ(mtr.service->CurrentSessionStartData()->PunchRecordCount, 3);
    EXPECT_EQ(mtr.service->SessionStartPackageNumber(0), 10);
    EXPECT_EQ(mtr.service->SessionEndPackageNumber(0), 14);
}

TEST(SimulatedMtr, SearchesHandOutRecordsThenTheirFinishedEvent)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    struct Case
    {
        const char* name;
        std::function<void(ReadingService&)> search;
        bool timestampFinished;
        QList<qint32> expected;
        QList<qint32> timeOuts;
    };
    const DayTime t0 = DayTimes::FromParts(2025, 12, 2, 10, 0, 0);
    const DayTime minute = 60.0 / 86400.0;
    const QList<Case> cases = {
        {"current session", [](ReadingService& s) { s.SearchSession(0); }, false, {10, 11, 12, 13, 14}, {}},
        {"an unknown previous session", [](ReadingService& s) { s.SearchSession(1); }, false, {}, {}},
        {"time range, bounds inclusive",
         [=](ReadingService& s) { s.SearchTimestamp(t0 + minute, t0 + 3 * minute); }, true, {11, 12, 13}, {}},
        {"package range", [](ReadingService& s) { s.SearchPackageNumber(11, 12); }, false, {11, 12}, {}},
        {"a wide package range is clamped to the stored range",
         [](ReadingService& s) { s.SearchPackageNumber(1, 99999); }, false, {10, 11, 12, 13, 14}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy records(mtr.service.get(), &ReadingService::GotMtrDataMessage);
        QSignalSpy session(mtr.service.get(), &ReadingService::SearchSessionFinished);
        QSignalSpy timestamp(mtr.service.get(), &ReadingService::SearchTimestampFinished);
        QSignalSpy timeOuts(mtr.service.get(), &ReadingService::MtrDataTimeOut);
        c.search(*mtr.service);
        EXPECT_FALSE(mtr.service->IsMtrReady());
        QSignalSpy& finished = c.timestampFinished ? timestamp : session;
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ((c.timestampFinished ? session : timestamp).count(), 0);
        EXPECT_EQ(mtr.Packages(FinishedList(finished)), c.expected);
        EXPECT_EQ(records.count(), c.expected.size());
        EXPECT_EQ(timeOuts.count(), 0);
        EXPECT_TRUE(mtr.service->IsMtrReady());
    }
}

TEST(SimulatedMtr, UnfetchableRecordGivesOneTimeOutAndTheSearchGoesOn)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    SimulatedMtrMemory memory = mtr.service->MtrMemory();
    memory.SetUnfetchable({12});
    mtr.service->LoadMtrMemory(memory);
    QSignalSpy timeOuts(mtr.service.get(), &ReadingService::MtrDataTimeOut);
    QSignalSpy finished(mtr.service.get(), &ReadingService::SearchSessionFinished);
    mtr.service->SearchPackageNumber(1, 99999);
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_EQ(timeOuts.count(), 1);
    EXPECT_EQ(timeOuts[0][0].toInt(), 12);
    EXPECT_EQ(mtr.Packages(FinishedList(finished)), QList<qint32>({10, 11, 13, 14}));
}

TEST(SimulatedMtr, CancelledSearchRaisesNothingMore)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy records(mtr.service.get(), &ReadingService::GotMtrDataMessage);
    QSignalSpy finished(mtr.service.get(), &ReadingService::SearchSessionFinished);
    mtr.service->SearchSession(0);
    ASSERT_TRUE(records.wait(5000));
    mtr.service->CancelMtrRequest();
    EXPECT_TRUE(mtr.service->IsMtrReady());
    const int seen = records.count();
    // A later request runs to its end; nothing of the cancelled one comes in between.
    QSignalSpy timestamp(mtr.service.get(), &ReadingService::SearchTimestampFinished);
    mtr.service->SearchTimestamp(0, 1);
    ASSERT_TRUE(timestamp.wait(5000));
    EXPECT_EQ(records.count(), seen);
    EXPECT_EQ(finished.count(), 0);
    mtr.service->CancelMtrRequest(); // none runs: harmless
}

TEST(SimulatedMtr, ReadBackGivesTheRecordsCardTimedAtItsRecordTime)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    auto record = mtr.service->MtrMemory().Record(12);
    ASSERT_TRUE(record);
    QSignalSpy getting(mtr.service.get(), &ReadingService::GettingCardData);
    QSignalSpy got(mtr.service.get(), &ReadingService::GotCardData);
    mtr.service->ReadAsReadCardData(record);
    EXPECT_EQ(got.count(), 0);
    ASSERT_TRUE(got.wait(5000));
    EXPECT_EQ(getting.count(), 0);
    const clsEcardTagData back = ReadOfCardLine(got[0][0].value<std::shared_ptr<const CardData>>()->CardText);
    EXPECT_TRUE(back.IsValid());
    EXPECT_EQ(back.EcardNo, 102);
    EXPECT_EQ(back.UniqueKey(), QStringLiteral("251202100200102"));
    // The same record read live gives the same stock keys.
    clsEcardTagData live;
    live.ReadData(DayTimes::FromParts(2025, 12, 3, 9, 0, 0), record->RecordData);
    EXPECT_EQ(back.StockKey(), live.StockKey());
    EXPECT_EQ(back.StockLookupKey(), live.StockLookupKey());
}

TEST(SimulatedMtr, ClearAndClockSyncPushAFreshStatus)
{
    ConnectedMtr mtr;
    SimulatedMtrMemory memory;
    {
        auto loaded = SimulatedMtrMemory::FromSeedFile([&] {
            WriteFile(mtr.dir.filePath("seed2.txt"), SeedText());
            return mtr.dir.filePath("seed2.txt");
        }());
        ASSERT_TRUE(std::holds_alternative<SimulatedMtrMemory>(loaded));
        memory = std::get<SimulatedMtrMemory>(loaded);
    }
    memory.SetClockOffsetSeconds(-3600);
    memory.SetBatteryLow(true);
    mtr.service->LoadMtrMemory(memory);
    ASSERT_TRUE(mtr.Connect());
    const DayTime before = DayTimes::Now();
    EXPECT_LT(mtr.service->LatestStatusMessage()->MtrClockTime, before - 0.5 / 24);
    EXPECT_TRUE(mtr.service->LatestStatusMessage()->IsBatteryLow);

    QSignalSpy status(mtr.service.get(), &ReadingService::GotMtrStatusMessage);
    mtr.service->SyncClock();
    ASSERT_TRUE(status.wait(5000));
    EXPECT_NEAR(mtr.service->LatestStatusMessage()->MtrClockTime, DayTimes::Now(), 5.0 / 86400);

    mtr.service->ClearMtrBuffer();
    ASSERT_TRUE(status.wait(5000));
    EXPECT_EQ(mtr.service->LatestStatusMessage()->OldestPackageNumber, 15);
    EXPECT_EQ(mtr.service->LatestStatusMessage()->CurrentSessionStartPackage, 0);
    EXPECT_EQ(mtr.service->RecentPackageNumber(), 14);
    QSignalSpy finished(mtr.service.get(), &ReadingService::SearchSessionFinished);
    mtr.service->SearchPackageNumber(1, 99999);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(FinishedList(finished).isEmpty());
}

TEST(SimulatedMtr, StatusAndSessionCachesAreClearedOnDisconnectAndReconnect)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy disconnected(mtr.service.get(), &ReadingService::Disconnected);
    mtr.service->Disconnect();
    EXPECT_FALSE(mtr.service->LatestStatusMessage());
    EXPECT_FALSE(mtr.service->CurrentSessionStartData());
    EXPECT_EQ(mtr.service->RecentPackageNumber(), 0);
    EXPECT_EQ(mtr.service->SessionStartPackageNumber(0), 0);
    EXPECT_FALSE(mtr.service->IsMtrReady());
    ASSERT_TRUE(disconnected.wait(5000));

    // Another MTR: its memory, only its status.
    const QByteArray record = Record(999, {{0, 0}, {250, 100}});
    WriteFile(mtr.dir.filePath("other.txt"),
              QStringLiteral("7,2025/12/05 08:00:00,%1\n").arg(QString::fromLatin1(record.toHex())));
    mtr.service->SetMtrSeedFile(mtr.dir.filePath("other.txt"));
    mtr.service->Connect();
    EXPECT_FALSE(mtr.service->LatestStatusMessage());
    QSignalSpy status(mtr.service.get(), &ReadingService::GotMtrStatusMessage);
    ASSERT_TRUE(status.wait(5000));
    EXPECT_EQ(mtr.service->LatestStatusMessage()->OldestPackageNumber, 7);
    EXPECT_EQ(mtr.service->RecentPackageNumber(), 7);
}

TEST(SimulatedMtr, MissingOrBrokenSeedFileMakesTheConnectFail)
{
    const QByteArray record = Record(1, {{0, 0}});
    const QString good = QStringLiteral("1,2025/12/02 10:00:00,%1").arg(QString::fromLatin1(record.toHex()));
    struct Case
    {
        const char* name;
        std::optional<QString> seed; // nothing: no file
    };
    const QList<Case> cases = {
        {"no seed file", std::nullopt},
        {"record not 217 bytes", QStringLiteral("1,2025/12/02 10:00:00,FFFF")},
        {"no record time", QStringLiteral("1,yesterday,%1").arg(QString::fromLatin1(record.toHex()))},
        {"package number not a number", QStringLiteral("x,2025/12/02 10:00:00,%1").arg(QString::fromLatin1(record.toHex()))},
        {"a package given twice", good + "\n" + good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        KestrunSettings settings;
        settings.mtrSeedFile = dir.filePath("mtr.txt");
        if (c.seed)
            WriteFile(settings.mtrSeedFile, *c.seed);
        KestrunReadingService service(settings);
        service.SetHardwareType(1);
        QSignalSpy failed(&service, &ReadingService::ConnectFailed);
        QSignalSpy connected(&service, &ReadingService::Connected);
        service.Connect();
        ASSERT_TRUE(failed.wait(5000));
        EXPECT_EQ(connected.count(), 0);
        EXPECT_EQ(service.ConnectionStatus(), 0);
    }
}

TEST(SimulatedMtr, LiveCardWhileConnectedIsStoredAsTheNextPackage)
{
    ConnectedMtr mtr;
    ASSERT_TRUE(mtr.Connect());
    QSignalSpy getting(mtr.service.get(), &ReadingService::GettingCardData);
    QSignalSpy got(mtr.service.get(), &ReadingService::GotCardData);
    ASSERT_TRUE(mtr.service->InjectRecord(Record(4242, {{0, 0}, {31, 20}, {250, 40}})));
    ASSERT_TRUE(got.wait(5000));
    ASSERT_EQ(getting.count(), 1);
    EXPECT_EQ(getting[0][0].toInt(), 4242);
    EXPECT_EQ(mtr.service->RecentPackageNumber(), 15);
    ASSERT_TRUE(mtr.service->MtrMemory().Record(15));
    EXPECT_EQ(mtr.service->MtrMemory().Record(15)->CardNumber, 4242);
}
