#include "CardTextConversion.h"
#include "CardTextLine.h"
#include "EmitFrames.h"
#include "KestrunReadingService.h"
#include "clsEcardTagData.h"
#include "KestrunSettings.h"
#include "TestFiles.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KestrunSettings, PortsMapToDevicesByDefaultOnlyFromOneToTwenty)
{
    KestrunSettings s;
    s.devices.insert(21, "/dev/pts/7");
    s.devices.insert(4, "");
    const QList<std::pair<int, std::optional<QString>>> cases = {
        {1, QString("/dev/ttyUSB0")}, {20, QString("/dev/ttyUSB19")}, {0, std::nullopt},
        {-3, std::nullopt}, {22, std::nullopt}, {21, QString("/dev/pts/7")}, {4, std::nullopt},
    };
    for (const auto& [port, device] : cases) {
        SCOPED_TRACE(port);
        EXPECT_EQ(s.DeviceForPort(port), device);
    }
}

TEST(KestrunSettings, LoadsTheKestrunGroupOfTheSettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Registry.ini");
    WriteBytes(ini, "[Kestrun]\nPort3=/dev/pts/9\nBaudRate=19200\nParity=Even\nStopBits=1\nMtrSeedFile=/data/mtr.txt\n");
    const KestrunSettings s = KestrunSettings::Load(ini);
    EXPECT_EQ(s.DeviceForPort(3), QString("/dev/pts/9"));
    EXPECT_EQ(s.baudRate, 19200);
    EXPECT_EQ(s.parity, QSerialPort::EvenParity);
    EXPECT_EQ(s.stopBits, QSerialPort::OneStop);
    EXPECT_EQ(s.dataBits, QSerialPort::Data8);
    EXPECT_EQ(s.mtrSeedFile, "/data/mtr.txt");

    const KestrunSettings defaults = KestrunSettings::Load(dir.filePath("missing.ini"));
    EXPECT_EQ(defaults.baudRate, 9600);
    EXPECT_EQ(defaults.parity, QSerialPort::NoParity);
    EXPECT_EQ(defaults.stopBits, QSerialPort::TwoStop);
}

TEST(KestrunSettings, CardFileDroppedIntoTheFolderIsReadOnceAndRemoved)
{
    QTemporaryDir dir;
    KestrunSettings s;
    s.dropFolder = dir.path();
    KestrunReadingService service(s);
    service.SetHardwareType(1);
    service.LoadMtrMemory(SimulatedMtrMemory());
    QSignalSpy connected(&service, &ReadingService::Connected);
    service.Connect();
    ASSERT_TRUE(connected.wait(5000));
    const QString line = "25/12/02 10:11:12, Card No. (4711), (2005,Week 12), 0, 00:00:00, 250, 00:10:00";
    WriteBytes(dir.filePath("one.card"), line.toUtf8() + "\r\n");
    QSignalSpy got(&service, &ReadingService::GotCardData);
    ASSERT_TRUE(got.wait(5000));
    EXPECT_EQ(got[0][0].value<std::shared_ptr<const CardData>>()->CardText, line);
    EXPECT_FALSE(QFile::exists(dir.filePath("one.card")));

    // A record file: a live read that the MTR also stores as its next package.
    EmitCard c;
    c.card = 4712;
    c.entries = {{0, 0}, {31, 65}, {250, 600}};
    WriteBytes(dir.filePath("two.part"), CardTextConversion::RecordFromFrame(EmitFrames::Frame(c)));
    ASSERT_TRUE(QFile::rename(dir.filePath("two.part"), dir.filePath("two.rec"))); // whole at once
    ASSERT_TRUE(got.wait(5000));
    const clsEcardTagData read = ReadOfCardLine(got[1][0].value<std::shared_ptr<const CardData>>()->CardText);
    EXPECT_EQ(read.EcardNo, 4712);
    EXPECT_EQ(read.ControlNum(2), 31);
    EXPECT_FALSE(QFile::exists(dir.filePath("two.rec")));
    ASSERT_TRUE(service.MtrMemory().Record(1));
    EXPECT_EQ(service.MtrMemory().Record(1)->CardNumber, 4712);
}
