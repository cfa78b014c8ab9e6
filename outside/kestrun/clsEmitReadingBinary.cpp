/*
 * Looks for card messages ending at any byte of the stream, so it needs no synchronising step.
 * Read decodes a byte into the ring, updates both sums, then tests whether the newest 10 bytes
 * form a detection message and the newest 217 a frame. The pending and delivered fields hold back
 * repeats and carry the start time from detection to frame. Both signals are raised from within
 * Read.
 */
#include "clsEmitReadingBinary.h"
#include <QElapsedTimer>

namespace {

qint64 SteadyMilliseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

clsEmitReadingBinary::clsEmitReadingBinary(MonotonicClock monotonic, WallClock wall,
                                           QObject* parent)
    : QObject(parent)
    , m_monotonic(monotonic ? std::move(monotonic) : MonotonicClock(SteadyMilliseconds))
    , m_wall(wall ? std::move(wall) : WallClock(DayTimes::Now))
{
}

quint8 clsEmitReadingBinary::Last(int k, int j) const
{
    // With m_writePos 5, k 10 and j 1 this is -5, which becomes 429; RingSize is added because %
    // keeps the negative sign.
    const int i = ((m_writePos - k + j - 1) % RingSize + RingSize) % RingSize;
    return m_ring[size_t(i)];
}

// The detection-message tests shared by the message and the frame: the two FF bytes, a week of at
// most 53 and a card number of at most 999999 at the start of the last k bytes.
bool clsEmitReadingBinary::HeaderPasses(int k, qint32& card) const
{
    if (Last(k, 1) != 0xFF || Last(k, 2) != 0xFF)
        return false;
    if (Last(k, 7) > 53)
        return false;
    // Low byte first: 64, 226, 1 give 64 + 57856 + 65536 = 123456.
    card = qint32(Last(k, 3)) + 256 * qint32(Last(k, 4)) + 65536 * qint32(Last(k, 5));
    return card <= 999999;
}

bool clsEmitReadingBinary::AtLeastWindowSince(qint64 now, const std::optional<qint64>& since)
{
    return !since || now - *since >= RepeatWindowMs;
}

void clsEmitReadingBinary::Read(quint8 NewValue)
{
    const quint8 x = NewValue ^ 0xDF;
    if (m_count < RingSize)
        ++m_count;
    m_ring[size_t(m_writePos)] = x;
    m_writePos = (m_writePos + 1) % RingSize;

    if (m_count >= 3) {
        m_shortSum += x;
        // The sum covers the last eight bytes, a message without its two FF bytes. Adding 256
        // minus the byte that leaves keeps it from going negative.
        if (m_count >= 11)
            m_shortSum += 256 - Last(10, 2);
        m_shortSum %= 256;
    }
    m_longSum += x;
    if (m_count >= 218)
        m_longSum += 256 - Last(218, 1);
    m_longSum %= 256;

    const qint64 now = m_monotonic();

    if (qint32 card = 0; m_count >= MessageSize && m_shortSum == 0 && HeaderPasses(MessageSize, card)) {
        bool passes = true;
        // A repeat is timed from the last ReadStart raised: after one at 0 ms, a message at 4000
        // is ignored and one at 10000 is raised.
        if (card == m_pendingCard)
            passes = AtLeastWindowSince(now, m_pendingTime);
        else if (card == m_deliveredCard)
            passes = AtLeastWindowSince(now, m_deliveredTime);
        if (passes) {
            m_pendingCard = card;
            m_pendingTime = now;
            m_pendingWallTime = m_wall();
            emit ReadStart(card);
        }
    }

    if (const auto frameCard = FrameCardAtEnd()) {
        const qint32 card = *frameCard;
        // A different card is accepted even without a detection; the card delivered last needs a
        // new detection first.
        const bool accepted = card != m_deliveredCard
            || (card == m_pendingCard && AtLeastWindowSince(now, m_deliveredTime));
        if (!accepted) {
            // An ignored repeat renews the window, so a card whose frames keep arriving is not
            // raised again until 10 seconds after the last of them.
            m_deliveredTime = now;
            m_pendingCard = 0;
            return;
        }
        const DayTime start = card == m_pendingCard ? m_pendingWallTime : m_wall();
        m_deliveredTime = now;
        m_deliveredCard = card;
        m_pendingCard = 0;
        emit ReadFinish(card, LastFrame(), start);
    }
}

std::optional<qint32> clsEmitReadingBinary::FrameCardAtEnd() const
{
    qint32 card = 0;
    if (m_count < FrameSize || m_longSum != 0 || !HeaderPasses(FrameSize, card))
        return std::nullopt;
    int headerSum = 0;
    // m_shortSum covers the newest bytes, not the start of the frame, so the header sum is worked
    // out again here.
    for (int j = 3; j <= 10; ++j)
        headerSum += Last(FrameSize, j);
    if (headerSum % 256 != 0)
        return std::nullopt;
    return card;
}

bool clsEmitReadingBinary::EndsWithFrameOf(qint32 CardNumber) const
{
    return FrameCardAtEnd() == CardNumber;
}

QByteArray clsEmitReadingBinary::LastFrame() const
{
    QByteArray data(FrameSize, '\0');
    // Positions not yet received read as zero, the ring's initial content.
    for (int j = 1; j <= FrameSize; ++j)
        data[j - 1] = char(Last(FrameSize, j));
    return data;
}
