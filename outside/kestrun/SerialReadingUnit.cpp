/*
 * Turns serial bytes into card records. OnReadyRead passes the bytes through FeedByte to the frame
 * finder, whose signals run OnReadStart and OnReadFinish before its Read returns. A finished frame
 * waits in m_held until more bytes, a quiet line, a new detection, another card or Close makes
 * DeliverHeld emit it. Open creates the finder, so no byte is processed before it succeeds.
 */
#include "SerialReadingUnit.h"
#include "CardTextConversion.h"

SerialReadingUnit::SerialReadingUnit(const KestrunSettings& settings,
                                     clsEmitReadingBinary::MonotonicClock monotonic,
                                     clsEmitReadingBinary::WallClock wall, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_monotonic(std::move(monotonic))
    , m_wall(std::move(wall))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(settings.holdQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &SerialReadingUnit::DeliverHeld);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialReadingUnit::OnReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialReadingUnit::OnError);
}

SerialReadingUnit::~SerialReadingUnit()
{
    // Unlike Close, this path drops a held frame, so no CardRead leaves a half-destroyed object.
    m_port.disconnect(this);
    Shut();
}

std::optional<QString> SerialReadingUnit::Open(const QString& device)
{
    Shut();
    if (auto error = m_settings.OpenReadingUnitLine(m_port, device))
        return error;
    // Every connection is a new stream: a fresh frame finder.
    m_finder = std::make_unique<clsEmitReadingBinary>(m_monotonic, m_wall);
    connect(m_finder.get(), &clsEmitReadingBinary::ReadStart, this, &SerialReadingUnit::OnReadStart);
    connect(m_finder.get(), &clsEmitReadingBinary::ReadFinish, this, &SerialReadingUnit::OnReadFinish);
    m_held.reset();
    return std::nullopt;
}

void SerialReadingUnit::Close()
{
    DeliverHeld();
    Shut();
}

void SerialReadingUnit::Shut()
{
    m_quiet.stop();
    m_held.reset();
    if (m_port.isOpen())
        m_port.close();
    m_finder.reset();
}

void SerialReadingUnit::OnReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    for (const char b : bytes) {
        // A CardRead slot run when a hold ends may close the unit, which removes the finder; the
        // rest of the batch is then dropped.
        if (!m_finder)
            return;
        FeedByte(quint8(b));
    }
}

void SerialReadingUnit::OnError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    if (!m_port.isOpen())
        return;
    // The port keeps reporting the error in a loop while open: close at the first one.
    Close();
    emit LineLost();
}

void SerialReadingUnit::FeedByte(quint8 byte)
{
    // OnReadFinish sets this during Read, so the byte that completes a frame does not count
    // against its hold.
    m_heldThisByte = false;
    m_finder->Read(byte);
    if (!m_held)
        return;
    if (!m_heldThisByte) {
        // A frame of the held card that the finder does not raise again (its repeat window).
        if (m_finder->EndsWithFrameOf(m_held->card))
            m_held->frame = m_finder->LastFrame();
        // With a frame complete at byte 217, bytes 218 to 227 count, and byte 227 can still
        // replace the frame before delivery.
        if (++m_held->bytesSince >= HoldBytes) {
            DeliverHeld();
            return;
        }
    }
    m_quiet.start();
}

void SerialReadingUnit::OnReadStart(qint32 card)
{
    // The previous card goes out first, so its CardRead comes before the next CardDetected.
    DeliverHeld();
    emit CardDetected(card);
}

void SerialReadingUnit::OnReadFinish(qint32 card, const QByteArray& frame, DayTime start)
{
    // A replacement keeps the first frame's start time and byte count.
    if (m_held && m_held->card == card) {
        m_held->frame = frame;
        m_heldThisByte = true;
        return;
    }
    DeliverHeld();
    m_held = HeldFrame{card, frame, start, 0};
    m_heldThisByte = true;
}

void SerialReadingUnit::DeliverHeld()
{
    m_quiet.stop();
    if (!m_held)
        return;
    // Clearing m_held before the signal keeps a slot that calls Close from delivering the same
    // frame twice.
    const HeldFrame held = *m_held;
    m_held.reset();
    emit CardRead(held.card, CardTextConversion::RecordFromFrame(held.frame), held.start);
}
