#pragma once
// An MTR's serial line: opens the device with the MTR's line settings, writes the commands and
// hands on every byte received. Used by KestrunReadingService for hardware type 1.
#include "KestrunSettings.h"
#include <QSerialPort>
#include <optional>

class SerialMtrLine : public QObject
{
    Q_OBJECT
public:
    explicit SerialMtrLine(const KestrunSettings& settings, QObject* parent = nullptr);
    ~SerialMtrLine() override;

    // The error text on failure.
    std::optional<QString> Open(const QString& device);
    // Closes without raising anything.
    void Close();
    void Write(const QByteArray& bytes);

signals:
    void BytesReceived(const QByteArray& bytes);
    // The line ended under us (device gone, other end closed); raised once, the port closed.
    void LineLost();

private:
    void OnError(QSerialPort::SerialPortError error);

    KestrunSettings m_settings;
    QSerialPort m_port;
};
