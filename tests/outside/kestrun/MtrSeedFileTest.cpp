#include "CardTextConversion.h"
#include "DayTime.h"
#include "EmitFrames.h"
#include "SimulatedMtrMemory.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString RecordLine(int package, const QString& time)
{
    EmitCard c;
    c.card = 4000 + package;
    c.entries = {{0, 0}, {31, 60}, {250, 120}};
    const QByteArray record = CardTextConversion::RecordFromFrame(EmitFrames::Frame(c));
    return QStringLiteral("%1,%2,%3").arg(package).arg(time, QString::fromLatin1(record.toHex()));
}

std::variant<SimulatedMtrMemory, QString> Load(const QTemporaryDir& dir, const QStringList& lines)
{
    const QString path = dir.filePath("seed.txt");
    WriteBytes(path, (lines.join("\r\n") + "\r\n").toUtf8());
    return SimulatedMtrMemory::FromSeedFile(path);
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
    ASSERT_TRUE(std::holds_alternative<SimulatedMtrMemory>(loaded)) << std::get<QString>(loaded).toStdString();
    const auto& memory = std::get<SimulatedMtrMemory>(loaded);

    const DayTime now = DayTimes::FromParts(2025, 12, 2, 12, 0, 0);
    const MtrStatusMessage status = memory.Status(now);
    EXPECT_EQ(status.CurrentSessionStartPackage, 14);
    EXPECT_EQ(status.PreviousSessionStartPackage(1), 12);
    EXPECT_EQ(status.PreviousSessionStartPackage(2), 10);
    EXPECT_EQ(status.PreviousSessionStartPackage(3), 0);
    EXPECT_EQ(memory.SessionEnd(0), 15);
    EXPECT_EQ(memory.SessionEnd(1), 13);
    EXPECT_TRUE(status.IsBatteryLow);
    EXPECT_EQ(DayTimes::ToSeconds(status.MtrClockTime), DayTimes::ToSeconds(now) - 90);
    EXPECT_EQ(status.OldestPackageNumber, 10);
    EXPECT_FALSE(memory.CanFetch(11));
    EXPECT_FALSE(memory.CanFetch(13));
    EXPECT_TRUE(memory.CanFetch(12));
}

TEST(MtrSeedFile, WithoutSettingLinesTheMemoryIsOneSessionWithANormalBattery)
{
    QTemporaryDir dir;
    auto loaded = Load(dir, {RecordLine(7, "2025/12/02 10:00:00"), RecordLine(8, "2025/12/02 10:01:00")});
    ASSERT_TRUE(std::holds_alternative<SimulatedMtrMemory>(loaded));
    const auto status = std::get<SimulatedMtrMemory>(loaded).Status(0);
    EXPECT_EQ(status.CurrentSessionStartPackage, 7);
    EXPECT_EQ(status.PreviousSessionStartPackage(1), 0);
    EXPECT_FALSE(status.IsBatteryLow);
}

TEST(MtrSeedFile, BadSettingLineNamesTheFileAndLine)
{
    const char* bad[] = {"Sessions=12,x", "Sessions=0", "ClockOffset=soon", "BatteryLow=yes",
                         "Unfetchable=-3", "Colour=red"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        QTemporaryDir dir;
        auto loaded = Load(dir, {RecordLine(7, "2025/12/02 10:00:00"), line});
        ASSERT_TRUE(std::holds_alternative<QString>(loaded));
        EXPECT_TRUE(std::get<QString>(loaded).contains("seed.txt line 2:")) << std::get<QString>(loaded).toStdString();
    }
}
