// The simulated MTR over its pty, seen byte by byte from the far end of the line.
#include "KestrunSimulatorProcess.h"
#include "SimulatorLink.h"
#include "TestFiles.h"

#include "DayTime.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

quint32 Number(const QByteArray& m, int at, int size = 4)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(m[at + i])) << (8 * i);
    return value;
}

quint8 Sum(const QByteArray& m, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + quint8(m[i]));
    return sum;
}

// A message as the line carries it: preamble, length and type, check byte and closing zero.
struct Checked
{
    bool framed = false;
    bool checkByteRight = false;
};

Checked Check(const QByteArray& m, int size, char type)
{
    Checked c;
    c.framed = m.size() == size && m.startsWith(QByteArray(4, char(0xFF))) && quint8(m[4]) == size - 4 &&
               m[5] == type && m[size - 1] == '\0';
    c.checkByteRight = c.framed && quint8(m[size - 2]) == Sum(m, size - 2);
    return c;
}

// Year, month, day, hour, minute, second of a message's time bytes.
DayTime StampAt(const QByteArray& m, int at)
{
    const int y = quint8(m[at]);
    return DayTimes::FromParts(y >= 90 ? 1900 + y : 2000 + y, quint8(m[at + 1]), quint8(m[at + 2]),
                               quint8(m[at + 3]), quint8(m[at + 4]), quint8(m[at + 5]));
}

QByteArray Command(const char* name, std::optional<quint32> number = std::nullopt)
{
    QByteArray bytes = QByteArray("/") + name;
    if (number) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((*number >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// A record whose every byte tells where it stands, marked by its package.
QByteArray RecordOf(quint32 package)
{
    QByteArray record(217, '\0');
    for (int i = 0; i < record.size(); ++i)
        record[i] = char((i + package) % 250);
    return record;
}

// A simulated MTR over a seed file written from these lines.
struct Mtr
{
    QTemporaryDir dir;
    std::unique_ptr<KestrunSimulatorProcess> simulator;
    std::unique_ptr<SimulatorLink> link;

    explicit Mtr(const QStringList& seedLines, QStringList options = {"--fast"})
    {
        const QString seed = dir.filePath("seed.txt");
        WriteBytes(seed, (seedLines.join("\n") + "\n").toUtf8());
        simulator = std::make_unique<KestrunSimulatorProcess>(QStringList{"--mtr", seed} + options);
        link = std::make_unique<SimulatorLink>(simulator->LinkPath());
    }
    bool Ready() const { return simulator->IsRunning() && link->IsOpen(); }

    QByteArray Status()
    {
        link->Write(Command("ST"));
        return link->Read(59);
    }
};

QString SeedLine(quint32 package, const QString& time)
{
    return QStringLiteral("%1,%2,%3").arg(package).arg(time, QString::fromLatin1(RecordOf(package).toHex()));
}

} // namespace

TEST(KestrunSimulatorMtr, StatusCarriesClockBatteryRangeAndSessionStarts)
{
    Mtr mtr({SeedLine(67, "2025/12/02 10:00:00"), SeedLine(499, "2025/12/02 10:01:00"),
             SeedLine(3000000000u, "2025/12/02 10:02:00"), "Sessions=499,67", "BatteryLow=1"});
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("clock 2027/01/02 18:30:00"));
    const QByteArray status = mtr.Status();
    const Checked checked = Check(status, 59, 'S');
    ASSERT_TRUE(checked.framed) << status.toHex().toStdString();
    EXPECT_TRUE(checked.checkByteRight);
    EXPECT_EQ(quint8(status[16]), 1) << "battery low";
    EXPECT_EQ(Number(status, 17), 3000000000u) << "most recent";
    EXPECT_EQ(Number(status, 21), 67u) << "oldest";
    EXPECT_EQ(Number(status, 25), 499u) << "current session";
    EXPECT_EQ(Number(status, 29), 67u) << "previous session 1";
    for (int i = 2; i <= 7; ++i)
        EXPECT_EQ(Number(status, 25 + 4 * i), 0u) << "previous session " << i;
    EXPECT_EQ(Number(status, 14, 2), 0u) << "milliseconds";
    // The clock runs on from the time it was set.
    const qint64 set = DayTimes::ToSeconds(DayTimes::FromParts(2027, 1, 2, 18, 30, 0));
    const qint64 clock = DayTimes::ToSeconds(StampAt(status, 8));
    EXPECT_GE(clock, set);
    EXPECT_LT(clock, set + 600);
    ASSERT_TRUE(mtr.simulator->WaitFor("command "));
    EXPECT_EQ(mtr.simulator->Commands(), QStringList{"/ST"});
}
