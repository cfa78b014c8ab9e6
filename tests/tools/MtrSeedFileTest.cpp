#include "CardTextConversion.h"
#include "DayTime.h"
#include "EmitFrames.h"
#include "MtrMemory.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString RecordLine(quint32 package, const QString& time)
{
    EmitCard c;
    c.card = 4000 + int(package % 1000);
    c.entries = {{0, 0}, {31, 60}, {250, 120}};
    const QByteArray record = CardTextConversion::RecordFromFrame(EmitFrames::Frame(c));
    return QStringLiteral("%1,%2,%3").arg(package).arg(time, QString::fromLatin1(record.toHex()));
}

std::variant<MtrMemory, QString> Load(const QTemporaryDir& dir, const QStringList& lines)
{
    const QString path = dir.filePath("seed.txt");
    WriteBytes(path, (lines.join("\r\n") + "\r\n").toUtf8());
    return MtrMemory::FromSeedFile(path);
}

} // namespace

TEST(MtrSeedFile, SettingLinesGiveSessionsClockBatteryAndUnfetchablePackages)
{
    QTemporaryDir dir;
    QStringList lines{"# settings in any case, before or after the records",
                      "sessions = 14, 12, 10", "ClockOffset=-90", "BATTERYLOW=1"};
    for (int p = 10; p <= 15; ++p)
        lines << RecordLine(p, QStringLiteral("2025/12/02 10:%1:00").arg(p));
    lines << "Unfetchable=11,13";
    auto loaded = Load(dir, lines);
    ASSERT_TRUE(std::holds_alternative<MtrMemory>(loaded)) << std::get<QString>(loaded).toStdString();
    const auto& memory = std::get<MtrMemory>(loaded);

    const DayTime now = DayTimes::FromParts(2025, 12, 2, 12, 0, 0);
    const MtrStatusFields status = memory.Status(now);
    EXPECT_EQ(status.sessionStarts[0], 14u);
    EXPECT_EQ(status.sessionStarts[1], 12u);
    EXPECT_EQ(status.sessionStarts[2], 10u);
    EXPECT_EQ(status.sessionStarts[3], 0u);
    EXPECT_TRUE(status.batteryLow);
    EXPECT_EQ(DayTimes::ToSeconds(status.clock), DayTimes::ToSeconds(now) - 90);
    EXPECT_EQ(status.oldest, 10u);
    EXPECT_EQ(status.recent, 15u);
    EXPECT_TRUE(memory.IsUnfetchable(11));
    EXPECT_TRUE(memory.IsUnfetchable(13));
    EXPECT_FALSE(memory.IsUnfetchable(12));
    ASSERT_NE(memory.Record(12), nullptr);
    EXPECT_EQ(DayTimes::ToSeconds(memory.Record(12)->time),
              DayTimes::ToSeconds(DayTimes::FromParts(2025, 12, 2, 10, 12, 0)));
}

TEST(MtrSeedFile, WithoutSettingLinesTheMemoryIsOneSessionWithANormalBattery)
{
    QTemporaryDir dir;
    auto loaded = Load(dir, {RecordLine(7, "2025/12/02 10:00:00"), RecordLine(8, "2025/12/02 10:01:00")});
    ASSERT_TRUE(std::holds_alternative<MtrMemory>(loaded));
    const auto status = std::get<MtrMemory>(loaded).Status(0);
    EXPECT_EQ(status.sessionStarts[0], 7u);
    EXPECT_EQ(status.sessionStarts[1], 0u);
    EXPECT_FALSE(status.batteryLow);
}

TEST(MtrSeedFile, PackageNumbersAboveTwoToThe31AndFarApartAreKeptInOrder)
{
    QTemporaryDir dir;
    auto loaded = Load(dir, {RecordLine(4294967295u, "2025/12/02 10:02:00"), RecordLine(67, "2025/12/02 10:00:00"),
                             RecordLine(2147483649u, "2025/12/02 10:01:00"), "Sessions=2147483649,67"});
    ASSERT_TRUE(std::holds_alternative<MtrMemory>(loaded)) << std::get<QString>(loaded).toStdString();
    const auto& memory = std::get<MtrMemory>(loaded);
    QList<quint32> order;
    for (const auto& [package, record] : memory.records())
        order << package;
    EXPECT_EQ(order, (QList<quint32>{67, 2147483649u, 4294967295u}));
    const auto status = memory.Status(0);
    EXPECT_EQ(status.oldest, 67u);
    EXPECT_EQ(status.recent, 4294967295u);
    EXPECT_EQ(status.sessionStarts[0], 2147483649u);
}

TEST(MtrSeedFile, BadLineNamesTheFileAndLine)
{
    const QString good = RecordLine(7, "2025/12/02 10:00:00");
    const QString bytes = good.section(u',', 2);
    const QString bad[] = {"Sessions=12,x", "Sessions=0", "Sessions=1,2,3,4,5,6,7,8,9", "ClockOffset=soon",
                           "BatteryLow=yes", "Unfetchable=-3", "Unfetchable=4294967296", "Colour=red",
                           "0,2025/12/02 10:00:00," + bytes, "4294967296,2025/12/02 10:00:00," + bytes,
                           "8,yesterday," + bytes, "8,2025/12/02 10:00:00," + bytes.left(432),
                           "8,2025/12/02 10:00:00", good};
    for (const QString& line : bad) {
        SCOPED_TRACE(line.left(60).toStdString());
        QTemporaryDir dir;
        auto loaded = Load(dir, {good, line});
        ASSERT_TRUE(std::holds_alternative<QString>(loaded));
        EXPECT_TRUE(std::get<QString>(loaded).contains("seed.txt line 2:")) << std::get<QString>(loaded).toStdString();
    }
}
