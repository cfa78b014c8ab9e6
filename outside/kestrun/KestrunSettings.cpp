/*
 * Reads the port devices and the settings of two serial lines from an ini file, and opens a line
 * with them. Load starts from the member defaults and overwrites a line setting when the file
 * holds a usable value, so a missing file gives the defaults. LoadLine does this for either line
 * by its key prefix. DeviceForPort names the device of a port, and OpenLine serves both open
 * methods, which differ in mode and settings.
 */
#include "KestrunSettings.h"
#include <QSettings>

namespace {

// One serial line's four settings under the key prefix; a missing or bad value keeps the default.
void LoadLine(const QSettings& ini, const QString& prefix, qint32& baudRate,
              QSerialPort::DataBits& dataBits, QSerialPort::Parity& parity, QSerialPort::StopBits& stopBits)
{
    bool ok = false;
    // A missing key gives 0 with ok false; "-5" parses but fails the range, so both keep the
    // default.
    if (const int baud = ini.value(prefix + QStringLiteral("BaudRate")).toInt(&ok); ok && baud > 0)
        baudRate = baud;
    if (const int bits = ini.value(prefix + QStringLiteral("DataBits")).toInt(&ok); ok && bits >= 5 && bits <= 8)
        dataBits = QSerialPort::DataBits(bits);
    const QString name = ini.value(prefix + QStringLiteral("Parity")).toString().toLower();
    if (name == QLatin1String("none"))
        parity = QSerialPort::NoParity;
    else if (name == QLatin1String("even"))
        parity = QSerialPort::EvenParity;
    else if (name == QLatin1String("odd"))
        parity = QSerialPort::OddParity;
    else if (name == QLatin1String("space"))
        parity = QSerialPort::SpaceParity;
    else if (name == QLatin1String("mark"))
        parity = QSerialPort::MarkParity;
    if (const int stop = ini.value(prefix + QStringLiteral("StopBits")).toInt(&ok); ok && (stop == 1 || stop == 2))
        stopBits = stop == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop;
}

} // namespace

std::optional<QString> KestrunSettings::DeviceForPort(int port) const
{
    const auto mapped = devices.constFind(port);
    // An entry with an empty device switches the port off: "Port3=" gives nothing, not the default
    // /dev/ttyUSB2.
    if (mapped != devices.constEnd())
        return mapped.value().isEmpty() ? std::nullopt : std::optional<QString>(mapped.value());
    if (port < 1 || port > 20)
        return std::nullopt;
    return QStringLiteral("/dev/ttyUSB%1").arg(port - 1);
}

KestrunSettings KestrunSettings::Load(const QString& iniFile)
{
    KestrunSettings s;
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Kestrun"));
    for (const QString& key : ini.childKeys()) {
        if (!key.startsWith(QLatin1String("Port"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // "Port3" gives 3; a key such as "PortName" has no number after its fourth letter and is
        // skipped.
        const int port = key.mid(4).toInt(&ok);
        if (ok)
            s.devices.insert(port, ini.value(key).toString());
    }
    // No prefix reads "BaudRate", the prefix "Mtr" reads "MtrBaudRate", so both lines share one
    // group.
    LoadLine(ini, QString(), s.baudRate, s.dataBits, s.parity, s.stopBits);
    LoadLine(ini, QStringLiteral("Mtr"), s.mtrBaudRate, s.mtrDataBits, s.mtrParity, s.mtrStopBits);
    bool ok = false;
    if (const int silence = ini.value(QStringLiteral("MtrSilenceMs")).toInt(&ok); ok && silence > 0)
        s.mtrSilenceMs = silence;
    ini.endGroup();
    return s;
}

namespace {
std::optional<QString> OpenLine(QSerialPort& port, const QString& device, QIODevice::OpenMode mode,
                                qint32 baudRate, QSerialPort::DataBits dataBits, QSerialPort::Parity parity,
                                QSerialPort::StopBits stopBits)
{
    port.setPortName(device);
    if (!port.open(mode))
        return port.errorString();
    port.setBaudRate(baudRate);
    port.setDataBits(dataBits);
    port.setParity(parity);
    port.setStopBits(stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
    // A refused setting leaves its error on the port; without this a later look at error() would
    // take it for a fault of the line.
    port.clearError();
    return std::nullopt;
}
} // namespace

std::optional<QString> KestrunSettings::OpenReadingUnitLine(QSerialPort& port, const QString& device) const
{
    return OpenLine(port, device, QIODevice::ReadOnly, baudRate, dataBits, parity, stopBits);
}

std::optional<QString> KestrunSettings::OpenMtrLine(QSerialPort& port, const QString& device) const
{
    return OpenLine(port, device, QIODevice::ReadWrite, mtrBaudRate, mtrDataBits, mtrParity, mtrStopBits);
}
