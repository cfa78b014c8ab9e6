#pragma once
// The simulated MTR's memory and state: records by package number (sparse, unsigned 32-bit),
// session starts, the clock, the battery flag and the packages that never arrive whole.
#include "DayTime.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <variant>

struct MtrRecord
{
    DayTime time = 0; // when the MTR stored the read, on its clock
    QByteArray data;  // the 217-byte card record
};

// What the status message reports.
struct MtrStatusFields
{
    static constexpr int Sessions = 8; // the current one and seven previous ones

    DayTime clock = 0;
    bool batteryLow = false;
    quint32 recent = 0; // 0: the memory is empty
    quint32 oldest = 0;
    std::array<quint32, Sessions> sessionStarts{}; // index 0 the current session
};

class MtrMemory
{
public:
    using Records = std::map<quint32, MtrRecord>;

    // The seed file: one record a line, "package number,record time,217 bytes in hex", the
    // package number 1 to 4294967295, the time "yyyy/mm/dd hh:nn:ss"; blank lines and lines
    // starting with "#" are skipped. Lines "name=value" set the rest (names in any case):
    //   Sessions=120,80,40   session-start package numbers, newest (the current session) first;
    //                        without it the whole memory is one session from its oldest record
    //   ClockOffset=-90      seconds added to the computer's time to give the MTR's clock
    //   BatteryLow=1         1 low, 0 normal
    //   Unfetchable=12,13    packages that are stored but always sent damaged
    // The error text names the file and line.
    static std::variant<MtrMemory, QString> FromSeedFile(const QString& path);

    const Records& records() const { return m_records; }
    const MtrRecord* Record(quint32 package) const;
    bool IsUnfetchable(quint32 package) const { return m_unfetchable.count(package) != 0; }

    // A card placed on the MTR: stored as the next package number, timed by the clock; nothing
    // when the numbers are used up.
    std::optional<quint32> Punch(const QByteArray& data, DayTime computerNow);
    // Erases every record; numbering goes on, the sessions start afresh.
    void Clear();
    // The next package stored starts a new session.
    void NewSession();

    // The MTR's clock, in whole seconds.
    DayTime ClockTime(DayTime computerNow) const;
    void SetClock(DayTime clock, DayTime computerNow);
    MtrStatusFields Status(DayTime computerNow) const;

private:
    std::optional<const char*> ApplySeedSetting(const QString& line);

    Records m_records;
    QList<quint32> m_sessionStarts; // newest first
    std::set<quint32> m_unfetchable;
    quint32 m_lastNumber = 0; // the highest package number ever stored
    qint64 m_clockOffsetSeconds = 0;
    bool m_batteryLow = false;
};
