#pragma once
// Finds the card messages in the raw byte stream of an EMIT 250 reading unit: undoes the line
// coding, keeps the last 434 bytes and two rolling checksums, and raises ReadStart when a card's
// detection message has arrived and ReadFinish when its 217-byte data frame is complete.
#include "DayTime.h"
#include <QByteArray>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class clsEmitReadingBinary : public QObject
{
    Q_OBJECT
public:
    // The 10-second windows run on the monotonic clock (milliseconds); StartTime is wall clock.
    using MonotonicClock = std::function<qint64()>;
    using WallClock = std::function<DayTime()>;

    static constexpr int RingSize = 434;
    static constexpr int FrameSize = 217;
    static constexpr int MessageSize = 10;
    static constexpr qint64 RepeatWindowMs = 10000;

    // Without clocks, a steady clock and the computer's date-time.
    explicit clsEmitReadingBinary(MonotonicClock monotonic = {}, WallClock wall = {},
                                  QObject* parent = nullptr);

    // Feeds one byte as received from the line; may raise ReadStart and/or ReadFinish.
    void Read(quint8 NewValue);

    // Whether the last 217 decoded bytes are a whole frame of the card (header, header sum, week,
    // card number, frame sum), whether or not ReadFinish was raised for it.
    bool EndsWithFrameOf(qint32 CardNumber) const;
    // The last 217 decoded bytes, oldest first.
    QByteArray LastFrame() const;

signals:
    void ReadStart(qint32 CardNumber);
    // PackageData: the 217 decoded bytes of the frame, oldest first.
    void ReadFinish(qint32 CardNumber, const QByteArray& PackageData, DayTime StartTime);

private:
    quint8 Last(int k, int j) const;
    bool HeaderPasses(int k, qint32& card) const;
    // The card of the whole frame the last 217 bytes form; nothing when they form none.
    std::optional<qint32> FrameCardAtEnd() const;
    static bool AtLeastWindowSince(qint64 now, const std::optional<qint64>& since);

    MonotonicClock m_monotonic;
    WallClock m_wall;
    std::array<quint8, RingSize> m_ring{};
    int m_writePos = 0;
    int m_count = 0;
    int m_shortSum = 0;
    int m_longSum = 0;
    qint32 m_pendingCard = 0;
    std::optional<qint64> m_pendingTime; // nothing: long ago
    DayTime m_pendingWallTime = 0;
    qint32 m_deliveredCard = 0;
    std::optional<qint64> m_deliveredTime;
};
