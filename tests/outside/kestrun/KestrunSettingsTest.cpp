/*
 * Checks how the settings find the serial device of a port and how they are read from an ini file.
 * The reading unit and the MTR have separate line parameters in one group, told apart by the Mtr
 * prefix of the keys, and a value that is missing or unusable falls back to its own default
 * without failing the load.
 */
#include "KestrunSettings.h"
#include "TestFiles.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KestrunSettings, PortsMapToDevicesByDefaultOnlyFromOneToTwenty)
{
    // The default device number is one below the port: port 1 gives ttyUSB0 and port 20 gives
    // ttyUSB19. An entry in the map comes before the default, so 21 gets a device although it lies
    // outside the range, and the entry for 4 leaves that port without one.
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

TEST(KestrunSettings, LoadsTheKestrunGroupWithTheUnitsAndTheMtrsLinesApart)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Registry.ini");
    WriteBytes(ini, "[Kestrun]\nPort3=/dev/ttyACM0\nBaudRate=19200\nParity=Even\nStopBits=1\n"
                    "MtrBaudRate=38400\nMtrDataBits=7\nMtrParity=Odd\nMtrStopBits=2\nMtrSilenceMs=750\n");
    const KestrunSettings s = KestrunSettings::Load(ini);
    EXPECT_EQ(s.DeviceForPort(3), QString("/dev/ttyACM0"));
    EXPECT_EQ(s.baudRate, 19200);
    EXPECT_EQ(s.parity, QSerialPort::EvenParity);
    EXPECT_EQ(s.stopBits, QSerialPort::OneStop);
    // The file has no DataBits key, so the reading unit keeps 8 even though MtrDataBits is 7. A
    // mix-up of the two lines would show here.
    EXPECT_EQ(s.dataBits, QSerialPort::Data8);
    EXPECT_EQ(s.mtrBaudRate, 38400);
    EXPECT_EQ(s.mtrDataBits, QSerialPort::Data7);
    EXPECT_EQ(s.mtrParity, QSerialPort::OddParity);
    EXPECT_EQ(s.mtrStopBits, QSerialPort::TwoStop);
    EXPECT_EQ(s.mtrSilenceMs, 750);

    // Missing or bad values keep the defaults: the reading unit 9600 8N2, the MTR 9600 8N1.
    WriteBytes(dir.filePath("bad.ini"), "[Kestrun]\nMtrBaudRate=fast\nMtrDataBits=9\nMtrStopBits=3\nMtrSilenceMs=-5\n");
    for (const QString& file : {dir.filePath("missing.ini"), dir.filePath("bad.ini")}) {
        SCOPED_TRACE(file.toStdString());
        // The first file is never written, so it tests a load without a file. In the second, the
        // reading unit has no keys and the MTR has a word, two counts out of range and a negative
        // time.
        const KestrunSettings d = KestrunSettings::Load(file);
        EXPECT_EQ(d.baudRate, 9600);
        EXPECT_EQ(d.dataBits, QSerialPort::Data8);
        EXPECT_EQ(d.parity, QSerialPort::NoParity);
        EXPECT_EQ(d.stopBits, QSerialPort::TwoStop);
        EXPECT_EQ(d.mtrBaudRate, 9600);
        EXPECT_EQ(d.mtrDataBits, QSerialPort::Data8);
        EXPECT_EQ(d.mtrParity, QSerialPort::NoParity);
        EXPECT_EQ(d.mtrStopBits, QSerialPort::OneStop);
        EXPECT_EQ(d.mtrSilenceMs, 2000);
    }
}
