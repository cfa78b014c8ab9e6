/*
 * Relays an MTR's serial port in both directions: Open has the settings open the port, received
 * chunks leave as BytesReceived, and OnError turns a failing line into one LineLost.
 */
#include "SerialMtrLine.h"

SerialMtrLine::SerialMtrLine(const KestrunSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] { emit BytesReceived(m_port.readAll()); });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialMtrLine::OnError);
}

SerialMtrLine::~SerialMtrLine()
{
    // Disconnecting first keeps the closing port from signalling into an object that is being
    // destroyed.
    m_port.disconnect(this);
    Close();
}

std::optional<QString> SerialMtrLine::Open(const QString& device)
{
    Close();
    if (auto error = m_settings.OpenMtrLine(m_port, device))
        return error;
    return std::nullopt;
}

void SerialMtrLine::Close()
{
    if (m_port.isOpen())
        m_port.close();
}

void SerialMtrLine::Write(const QByteArray& bytes)
{
    if (m_port.isOpen())
        m_port.write(bytes);
}

void SerialMtrLine::OnError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError
        && error != QSerialPort::WriteError)
        return;
    if (!m_port.isOpen())
        return;
    // The port keeps reporting the error in a loop while open: close at the first one.
    Close();
    // The port is already closed here, so a slot may call Open again at once.
    emit LineLost();
}
