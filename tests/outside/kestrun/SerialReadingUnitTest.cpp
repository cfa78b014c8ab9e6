#include "CardTextLine.h"
#include "EmitFrames.h"
#include "KestrunReadingService.h"
#include "PtyLine.h"
#include "SerialReadingUnit.h"
#include "clsEcardTagData.h"
#include <QSignalSpy>
#include <QTest>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

EmitCard Card(int number, QList<std::pair<int, int>> entries = {{0, 0}, {31, 65}, {250, 600}})
{
    EmitCard c;
    c.card = number;
    c.entries = std::move(entries);
    return c;
}

QByteArray WireFrame(const EmitCard& c) { return EmitFrames::Wire(EmitFrames::Frame(c)); }

// A reading-unit service on COM1 mapped to a fresh pty, connected; events recorded in order.
struct ConnectedUnit
{
    PtyLine line;
    KestrunReadingService service{KestrunSettings{}};
    QStringList events;
    QList<QString> texts;

    ConnectedUnit()
    {
        service.SetDevice(1, line.SlavePath());
        service.SetComPort(1);
        service.SetHardwareType(0);
        QObject::connect(&service, &ReadingService::Connecting, [this] { events << "Connecting"; });
        QObject::connect(&service, &ReadingService::Connected, [this] { events << "Connected"; });
        QObject::connect(&service, &ReadingService::ConnectFailed, [this] { events << "ConnectFailed"; });
        QObject::connect(&service, &ReadingService::Disconnected, [this] { events << "Disconnected"; });
        QObject::connect(&service, &ReadingService::GettingCardData,
                         [this](qint32 card) { events << QStringLiteral("Getting %1").arg(card); });
        QObject::connect(&service, &ReadingService::GotCardData, [this](std::shared_ptr<const CardData> d) {
            events << QStringLiteral("Got %1").arg(ReadOfCardLine(d->CardText).EcardNo);
            texts << d->CardText;
        });
    }

    bool Connect()
    {
        QSignalSpy connected(&service, &ReadingService::Connected);
        service.Connect();
        return connected.wait(5000);
    }

    bool WaitCards(int count)
    {
        QSignalSpy got(&service, &ReadingService::GotCardData);
        while (texts.size() < count) {
            if (!got.wait(5000))
                return false;
        }
        return true;
    }
};

} // namespace

TEST(SerialReadingUnit, CardOnThePtyArrivesAsGettingThenGotCardData)
{
    ConnectedUnit unit;
    ASSERT_TRUE(unit.line.IsOpen());
    ASSERT_TRUE(unit.Connect());
    EXPECT_EQ(unit.service.ConnectionStatus(), 2);
    ASSERT_TRUE(unit.line.Write(WireFrame(Card(123456))));
    ASSERT_TRUE(unit.WaitCards(1));
    EXPECT_EQ(unit.events, QStringList({"Connecting", "Connected", "Getting 123456", "Got 123456"}));
    const clsEcardTagData read = ReadOfCardLine(unit.texts[0]);
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.ReadingUnitPosIndex, 3);
    EXPECT_EQ(read.ControlNum(2), 31);
    EXPECT_EQ(DayTimes::ToSeconds(read.ControlTime(2)), 65);
    EXPECT_EQ(read.ProductionYear, 2005);
    EXPECT_EQ(read.ProductionWeek, 12);
    EXPECT_EQ(read.StockKey(), QStringLiteral("1E240001F41"));
}

TEST(SerialReadingUnit, RepeatedFrameWithinTheWindowArrivesOnce)
{
    ConnectedUnit unit;
    ASSERT_TRUE(unit.Connect());
    ASSERT_TRUE(unit.line.Write(WireFrame(Card(123456))));
    ASSERT_TRUE(unit.WaitCards(1));
    // The unit sends the same card again, then another card: only the other card follows.
    ASSERT_TRUE(unit.line.Write(WireFrame(Card(123456)) + WireFrame(Card(200001))));
    ASSERT_TRUE(unit.WaitCards(2));
    EXPECT_EQ(unit.events.filter("Got"), QStringList({"Got 123456", "Got 200001"}));
}

TEST(SerialReadingUnit, LoneDetectionMessageThenFrameDeliversTheTruePunches)
{
    // The window starting at the lone message sums to 0 as well: the frame finder delivers it
    // first; the true frame ending 10 bytes later must take its place.
    const EmitCard card = EmitFrames::WithStrayFrame(Card(123456, {{0, 0}, {31, 65}, {32, 130}, {250, 600}}));
    ConnectedUnit unit;
    ASSERT_TRUE(unit.Connect());
    ASSERT_TRUE(unit.line.Write(EmitFrames::Wire(EmitFrames::Message(card)) + WireFrame(card)));
    ASSERT_TRUE(unit.WaitCards(1));
    const clsEcardTagData read = ReadOfCardLine(unit.texts[0]);
    EXPECT_EQ(read.EcardNo, 123456);
    EXPECT_EQ(read.ReadingUnitPosIndex, 4);
    EXPECT_EQ(read.ControlNum(2), 31);
    EXPECT_EQ(read.ControlNum(3), 32);
    EXPECT_EQ(DayTimes::ToSeconds(read.ControlTime(3)), 130);
    EXPECT_EQ(unit.events.filter("Getting"), QStringList({"Getting 123456"}));
}

TEST(SerialReadingUnit, ClosingTheUnitEndGivesOneDisconnected)
{
    ConnectedUnit unit;
    ASSERT_TRUE(unit.Connect());
    QSignalSpy disconnected(&unit.service, &ReadingService::Disconnected);
    unit.line.CloseMaster();
    ASSERT_TRUE(disconnected.wait(5000));
    EXPECT_EQ(unit.service.ConnectionStatus(), 0);

    // Run the loop through a whole new connection: no further Disconnected on the way.
    PtyLine second;
    unit.service.SetDevice(1, second.SlavePath());
    ASSERT_TRUE(unit.Connect());
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(unit.events.filter("Disconnected").size(), 1);
}

TEST(SerialReadingUnit, ConnectOutcomesComeAsEventsAfterTheCall)
{
    struct Case
    {
        const char* name;
        int hardwareType;
        int port;
        QString device; // mapped to the port when not empty
        QStringList expected;
    };
    PtyLine line;
    const QList<Case> cases = {
        {"a port without a device", 0, 21, {}, {"Connecting", "ConnectFailed"}},
        {"a port 0", 0, 0, {}, {"Connecting", "ConnectFailed"}},
        {"a device that is not there", 0, 3, "/nonexistent/tty-reader", {"Connecting", "ConnectFailed"}},
        {"an unknown hardware type", 2, 1, line.SlavePath(), {"Connecting", "ConnectFailed"}},
        {"a pty on the port", 0, 5, line.SlavePath(), {"Connecting", "Connected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KestrunReadingService service{KestrunSettings{}};
        if (!c.device.isEmpty())
            service.SetDevice(c.port, c.device);
        service.SetComPort(c.port);
        service.SetHardwareType(c.hardwareType);
        QStringList events;
        QObject::connect(&service, &ReadingService::Connecting, [&] { events << "Connecting"; });
        QObject::connect(&service, &ReadingService::Connected, [&] { events << "Connected"; });
        QObject::connect(&service, &ReadingService::ConnectFailed, [&] { events << "ConnectFailed"; });
        const bool succeeds = c.expected.last() == "Connected";
        QSignalSpy outcome(&service, succeeds ? &ReadingService::Connected : &ReadingService::ConnectFailed);
        service.Connect();
        EXPECT_TRUE(events.isEmpty()) << "raised inside Connect";
        EXPECT_EQ(service.ConnectionStatus(), 1);
        ASSERT_TRUE(outcome.wait(5000));
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(service.ComPort(), c.port);
        EXPECT_EQ(service.HardwareType(), c.hardwareType);
        EXPECT_EQ(service.ConnectionStatus(), succeeds ? 2 : 0);
    }
}

TEST(SerialReadingUnit, DisconnectRaisesDisconnectedOnceAndReadsNoMore)
{
    ConnectedUnit unit;
    ASSERT_TRUE(unit.Connect());
    QSignalSpy disconnected(&unit.service, &ReadingService::Disconnected);
    unit.service.Disconnect();
    EXPECT_EQ(disconnected.count(), 0) << "raised inside Disconnect";
    EXPECT_EQ(unit.service.ConnectionStatus(), 0);
    ASSERT_TRUE(disconnected.wait(5000));
    unit.service.Disconnect();
    // The old line goes on sending: nothing of it is read any more.
    (void)unit.line.Write(WireFrame(Card(123456)));
    // A card on a new line after reconnecting is the next thing to arrive.
    PtyLine second;
    unit.service.SetDevice(1, second.SlavePath());
    ASSERT_TRUE(unit.Connect());
    ASSERT_TRUE(second.Write(WireFrame(Card(777))));
    ASSERT_TRUE(unit.WaitCards(1));
    EXPECT_EQ(unit.events.filter("Got"), QStringList({"Got 777"}));
    EXPECT_EQ(disconnected.count(), 1);
}

TEST(SerialReadingUnit, ClosingWhileAFrameIsHeldStillDeliversTheCard)
{
    PtyLine line;
    ASSERT_TRUE(line.IsOpen());
    KestrunSettings settings;
    settings.holdQuietMs = 60000; // only the close can end the hold
    SerialReadingUnit unit(settings, {}, {});
    ASSERT_EQ(unit.Open(line.SlavePath()), std::nullopt);
    QSignalSpy read(&unit, &SerialReadingUnit::CardRead);
    ASSERT_TRUE(line.Write(WireFrame(Card(123456))));
    QTRY_VERIFY_WITH_TIMEOUT(unit.HoldsFrame(), 5000);
    EXPECT_EQ(read.count(), 0);
    unit.Close();
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.at(0).at(0).toInt(), 123456);
    EXPECT_FALSE(unit.IsOpen());
}
