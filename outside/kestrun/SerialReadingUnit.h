#pragma once
// A reading unit on a serial line: feeds every received byte to the frame finder and hands on
// each card found as its 217-byte record. A found frame is held for 10 more bytes or 50 ms of a
// quiet line, so that a better-aligned frame of the same card ending meanwhile replaces it.
#include "KestrunSettings.h"
#include "clsEmitReadingBinary.h"
#include <QSerialPort>
#include <QTimer>
#include <memory>
#include <optional>

class SerialReadingUnit : public QObject
{
    Q_OBJECT
public:
    static constexpr int HoldBytes = 10;

    SerialReadingUnit(const KestrunSettings& settings, clsEmitReadingBinary::MonotonicClock monotonic,
                      clsEmitReadingBinary::WallClock wall, QObject* parent = nullptr);
    ~SerialReadingUnit() override;

    // Opens the device with the serial settings; the error text on failure.
    std::optional<QString> Open(const QString& device);
    // Closes the line; a frame still held is delivered first (CardRead), so a card that was
    // complete on the line is never dropped.
    void Close();
    bool IsOpen() const { return m_port.isOpen(); }
    // Whether a found frame waits for its hold to end.
    bool HoldsFrame() const { return m_held.has_value(); }

signals:
    void CardDetected(qint32 CardNumber);
    // record: the 217-byte card record built from the frame.
    void CardRead(qint32 CardNumber, const QByteArray& record, DayTime startTime);
    // The line ended under us (device gone, other end closed); raised once, the port closed.
    void LineLost();

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void OnReadStart(qint32 card);
    void OnReadFinish(qint32 card, const QByteArray& frame, DayTime start);
    void FeedByte(quint8 byte);
    void DeliverHeld();
    // Closes without raising anything.
    void Shut();

    struct HeldFrame
    {
        qint32 card = 0;
        QByteArray frame;
        DayTime start = 0;
        int bytesSince = 0;
    };

    KestrunSettings m_settings;
    clsEmitReadingBinary::MonotonicClock m_monotonic;
    clsEmitReadingBinary::WallClock m_wall;
    QSerialPort m_port;
    std::unique_ptr<clsEmitReadingBinary> m_finder;
    std::optional<HeldFrame> m_held;
    bool m_heldThisByte = false;
    QTimer m_quiet;
};
