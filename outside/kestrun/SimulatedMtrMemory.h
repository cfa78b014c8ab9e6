#pragma once
// The memory of our simulated MTR: records by package number, session starts, a clock offset, a
// battery flag and package numbers that cannot be fetched. We speak no MTR wire protocol, so
// the reading service answers the MTR requests from this memory.
#include "MtrData.h"
#include "MtrStatusMessage.h"
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>

class SimulatedMtrMemory
{
public:
    // A record of the memory; the card number and the punch count are read from the bytes.
    static std::shared_ptr<const MtrData> MakeRecord(qint32 packageNumber, DayTime recordTime,
                                                     const QByteArray& recordData);

    // The seed file: one record a line, "package number,record time,217 bytes in hex", the time
    // as "yyyy/mm/dd hh:nn:ss"; blank lines and lines starting with "#" are skipped. Lines
    // "name=value" set the rest of the MTR (names in any case):
    //   Sessions=120,80,40   session-start package numbers, newest (the current session) first;
    //                        without it the whole memory is one session from its oldest record
    //   ClockOffset=-90      seconds the MTR's clock is ahead of the computer's
    //   BatteryLow=1         1 low, 0 normal
    //   Unfetchable=12,13    package numbers that are stored but time out when fetched
    // The error text names the file and line.
    static std::variant<SimulatedMtrMemory, QString> FromSeedFile(const QString& path);

    // Adds or replaces the record under its package number.
    void Add(std::shared_ptr<const MtrData> record);
    // A new read stored as the next package number, timed by the MTR's clock.
    std::shared_ptr<const MtrData> Punch(const QByteArray& recordData, DayTime computerNow);

    std::shared_ptr<const MtrData> Record(qint32 packageNumber) const;
    bool CanFetch(qint32 packageNumber) const;
    qint32 OldestPackageNumber() const;
    qint32 RecentPackageNumber() const { return m_recent; }

    // Session starts, newest first: index 0 the current session, 1..7 previous ones.
    void SetSessionStarts(const QList<qint32>& startsNewestFirst) { m_sessionStarts = startsNewestFirst; }
    // 0 when the session is unknown.
    qint32 SessionStart(int session) const;
    qint32 SessionEnd(int session) const;

    // Package numbers of [from, to] within the stored range, in order.
    QList<qint32> PackagesInRange(qint32 from, qint32 to) const;
    // Records whose time lies in [start, end], in package order.
    MtrDataList RecordsInTimeRange(DayTime start, DayTime end) const;

    // Erases every record; numbering continues and the sessions start afresh.
    void Clear();
    // The MTR's clock becomes the computer's.
    void SyncClock() { m_clockOffsetSeconds = 0; }
    DayTime ClockTime(DayTime computerNow) const;
    MtrStatusMessage Status(DayTime computerNow) const;

    qint64 clockOffsetSeconds() const { return m_clockOffsetSeconds; }
    void SetClockOffsetSeconds(qint64 seconds) { m_clockOffsetSeconds = seconds; }
    void SetBatteryLow(bool low) { m_batteryLow = low; }
    void SetUnfetchable(const QSet<qint32>& packages) { m_unfetchable = packages; }

private:
    std::optional<const char*> ApplySeedSetting(const QString& line);

    QMap<qint32, std::shared_ptr<const MtrData>> m_records;
    QList<qint32> m_sessionStarts;
    QSet<qint32> m_unfetchable;
    qint32 m_recent = 0;
    std::optional<qint32> m_oldestAfterClear;
    qint64 m_clockOffsetSeconds = 0;
    bool m_batteryLow = false;
    bool m_sessionsSeeded = false;
};
