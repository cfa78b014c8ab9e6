#pragma once
// What our reading service is told from outside: the device of each port, the line settings of
// the reading unit and of the MTR, and how long a quiet MTR line ends an answer.
#include <QMap>
#include <QSerialPort>
#include <QString>
#include <optional>

struct KestrunSettings
{
    // Port number → device; a port not listed has the default device (ports 1 to 20 only).
    QMap<int, QString> devices;
    // The reading unit's line.
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::TwoStop;
    // The MTR's line.
    qint32 mtrBaudRate = 9600;
    QSerialPort::DataBits mtrDataBits = QSerialPort::Data8;
    QSerialPort::Parity mtrParity = QSerialPort::NoParity;
    QSerialPort::StopBits mtrStopBits = QSerialPort::OneStop;
    // A quiet MTR line for this long ends a spool, or an answer that did not come (the status
    // asked on connecting among them).
    int mtrSilenceMs = 2000;
    // How long a found reading-unit frame waits on a quiet line for a better-aligned one.
    int holdQuietMs = 50;

    // Open the device for the reading unit (read only) or the MTR (read and write) with that line's
    // settings; the error text on failure. A pty takes no line settings, so a refused setting is no
    // failure of the open.
    std::optional<QString> OpenReadingUnitLine(QSerialPort& port, const QString& device) const;
    std::optional<QString> OpenMtrLine(QSerialPort& port, const QString& device) const;

    // The mapped device, else "/dev/ttyUSB" + (port - 1) for ports 1 to 20; nothing otherwise.
    std::optional<QString> DeviceForPort(int port) const;

    // Reads group "Kestrun" of an ini file: "Port<n>" devices; the reading unit's "BaudRate",
    // "DataBits", "Parity" (None, Even, Odd, Space, Mark), "StopBits" (1, 2); the MTR's
    // "MtrBaudRate", "MtrDataBits", "MtrParity", "MtrStopBits" and "MtrSilenceMs".
    static KestrunSettings Load(const QString& iniFile);
};
