#pragma once
// What our reading service is told from outside: the device of each port, the serial line's
// settings, the simulated MTR's seed file and the drop folder for hand-run card files.
#include <QMap>
#include <QSerialPort>
#include <QString>
#include <optional>

struct KestrunSettings
{
    // Port number → device; a port not listed has the default device (ports 1 to 20 only).
    QMap<int, QString> devices;
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::TwoStop;
    // The simulated MTR's memory: one record a line (see SimulatedMtrMemory).
    QString mtrSeedFile;
    // Pause between two records an MTR search fetches.
    int mtrStepMs = 20;
    // How long a found reading-unit frame waits on a quiet line for a better-aligned one.
    int holdQuietMs = 50;
    // While connected, "*.card" (one text line) and "*.rec" (217 bytes) files placed here are
    // read as live cards and deleted. Empty: not watched.
    QString dropFolder;

    // The mapped device, else "/dev/ttyUSB" + (port - 1) for ports 1 to 20; nothing otherwise.
    std::optional<QString> DeviceForPort(int port) const;

    // Reads group "Kestrun" of an ini file: "Port<n>" devices, "BaudRate", "DataBits", "Parity"
    // (None, Even, Odd, Space, Mark), "StopBits" (1, 2), "MtrSeedFile", "MtrStepMs", "DropFolder";
    // the environment variable KESTRUN_SIM_DIR, when set, names the drop folder.
    static KestrunSettings Load(const QString& iniFile);
};
