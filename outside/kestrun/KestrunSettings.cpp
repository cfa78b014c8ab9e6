#include "KestrunSettings.h"
#include <QSettings>

std::optional<QString> KestrunSettings::DeviceForPort(int port) const
{
    const auto mapped = devices.constFind(port);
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
        const int port = key.mid(4).toInt(&ok);
        if (ok)
            s.devices.insert(port, ini.value(key).toString());
    }
    bool ok = false;
    if (const int baud = ini.value(QStringLiteral("BaudRate")).toInt(&ok); ok && baud > 0)
        s.baudRate = baud;
    if (const int bits = ini.value(QStringLiteral("DataBits")).toInt(&ok); ok && bits >= 5 && bits <= 8)
        s.dataBits = QSerialPort::DataBits(bits);
    const QString parity = ini.value(QStringLiteral("Parity")).toString().toLower();
    if (parity == QLatin1String("even"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("odd"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("space"))
        s.parity = QSerialPort::SpaceParity;
    else if (parity == QLatin1String("mark"))
        s.parity = QSerialPort::MarkParity;
    if (const int stop = ini.value(QStringLiteral("StopBits")).toInt(&ok); ok && (stop == 1 || stop == 2))
        s.stopBits = stop == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop;
    s.mtrSeedFile = ini.value(QStringLiteral("MtrSeedFile")).toString();
    if (const int step = ini.value(QStringLiteral("MtrStepMs")).toInt(&ok); ok && step >= 0)
        s.mtrStepMs = step;
    s.dropFolder = ini.value(QStringLiteral("DropFolder")).toString();
    if (qEnvironmentVariableIsSet("KESTRUN_SIM_DIR"))
        s.dropFolder = qEnvironmentVariable("KESTRUN_SIM_DIR");
    ini.endGroup();
    return s;
}
