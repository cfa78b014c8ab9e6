/*
 * Holds the records and settings behind the simulated MTR's replies. FromSeedFile fills them from
 * text and stops at the first bad line; after that Punch, Clear, NewSession and SetClock change
 * them. m_lastNumber ties numbering and sessions together: Punch raises it, and NewSession takes
 * the number after it as the next start. The clock is kept as an offset to the computer's time, so
 * callers pass that time in.
 */
#include "MtrMemory.h"
#include "DataTextFile.h"
#include "clsEcardTagData.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

std::optional<quint32> PackageNumber(const QString& text)
{
    bool ok = false;
    const qulonglong n = text.trimmed().toULongLong(&ok);
    // The text is read as 64 bits, so 4294967296 is caught by the range check instead of being cut
    // to 0.
    if (!ok || n < 1 || n > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(n);
}

} // namespace

std::variant<MtrMemory, QString> MtrMemory::FromSeedFile(const QString& path)
{
    const auto lines = DataTextFile::ReadLines(path);
    if (!lines)
        return QStringLiteral("MTR seed file cannot be read: %1").arg(path);
    MtrMemory memory;
    bool sessionsSeeded = false;
    for (int i = 0; i < lines->size(); ++i) {
        const QString line = lines->at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto bad = [&](const char* what) {
            return QStringLiteral("%1 line %2: %3").arg(path).arg(i + 1).arg(QLatin1String(what));
        };
        // A record line holds digits, separators and hex but no "=", so this test tells the two
        // kinds of line apart.
        if (line.contains(u'=')) {
            if (const auto error = memory.ApplySeedSetting(line))
                return bad(*error);
            // An empty "Sessions=" counts as given too, and so keeps the default session below
            // from being set.
            sessionsSeeded = sessionsSeeded || line.section(u'=', 0, 0).trimmed().toLower() == u"sessions";
            continue;
        }
        const QStringList fields = line.split(u',');
        if (fields.size() != 3)
            return bad("expected package number, record time, record bytes");
        const auto package = PackageNumber(fields[0]);
        if (!package)
            return bad("package number is not a number from 1 to 4294967295");
        const auto time = DayTimes::ReadDateTime(fields[1]);
        if (!time)
            return bad("record time is not a date-time");
        const QByteArray hex = fields[2].trimmed().toLatin1();
        const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        if (hex.size() != 2 * clsEcardTagData::RecordSize || !std::all_of(hex.begin(), hex.end(), isHex))
            return bad("record is not 217 bytes in hex");
        if (memory.m_records.count(*package) != 0)
            return bad("package number given twice");
        memory.m_records[*package] = MtrRecord{*time, QByteArray::fromHex(hex)};
        // Record lines may come in any order, so the highest number is tracked here; the next
        // punch continues from it.
        memory.m_lastNumber = std::max(memory.m_lastNumber, *package);
    }
    // This waits until all lines are read, since the oldest record or the Sessions line may come
    // last. The map is sorted, so its first key is the oldest package.
    if (!sessionsSeeded && !memory.m_records.empty())
        memory.m_sessionStarts = {memory.m_records.begin()->first};
    return memory;
}

// One "name=value" line of the seed file; the reason when it is not one.
std::optional<const char*> MtrMemory::ApplySeedSetting(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    const QString name = line.left(equals).trimmed().toLower();
    const QString value = line.mid(equals + 1).trimmed();
    const auto numbers = [&value]() -> std::optional<QList<quint32>> {
        QList<quint32> list;
        // Empty parts are skipped, so an empty value gives an empty list and not an error.
        for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
            const auto n = PackageNumber(part);
            if (!n)
                return std::nullopt;
            list << *n;
        }
        return list;
    };
    bool ok = false;
    if (name == u"sessions") {
        const auto starts = numbers();
        if (!starts || starts->size() > MtrStatusFields::Sessions)
            return "session starts are not up to 8 package numbers from 1 to 4294967295";
        // A later line of the same name replaces the earlier value and does not add to it.
        m_sessionStarts = *starts;
    } else if (name == u"clockoffset") {
        const qint64 seconds = value.toLongLong(&ok);
        if (!ok)
            return "clock offset is not a number of seconds";
        m_clockOffsetSeconds = seconds;
    } else if (name == u"batterylow") {
        if (value != u"0" && value != u"1")
            return "battery flag is not 0 or 1";
        m_batteryLow = value == u"1";
    } else if (name == u"unfetchable") {
        const auto packages = numbers();
        if (!packages)
            return "unfetchable packages are not package numbers from 1 to 4294967295";
        m_unfetchable = std::set<quint32>(packages->begin(), packages->end());
    } else {
        return "unknown setting (Sessions, ClockOffset, BatteryLow, Unfetchable)";
    }
    return std::nullopt;
}

const MtrRecord* MtrMemory::Record(quint32 package) const
{
    const auto found = m_records.find(package);
    // The pointer refers into the map: adding other records leaves it valid, but Clear ends it.
    return found == m_records.end() ? nullptr : &found->second;
}

std::optional<quint32> MtrMemory::Punch(const QByteArray& data, DayTime computerNow)
{
    // Checked before counting up, because the number would wrap to 0, which the status uses for an
    // empty memory.
    if (m_lastNumber == std::numeric_limits<quint32>::max())
        return std::nullopt;
    const quint32 package = ++m_lastNumber;
    // The first record opens a session by itself, unless NewSession has already set the start.
    if (m_records.empty() && m_sessionStarts.isEmpty())
        m_sessionStarts = {package};
    m_records[package] = MtrRecord{ClockTime(computerNow), data};
    return package;
}

void MtrMemory::Clear()
{
    // m_lastNumber stays as it is: after clearing 1 to 40, the next punch is stored as 41 and
    // session 41 begins there.
    m_records.clear();
    m_sessionStarts.clear();
}

void MtrMemory::NewSession()
{
    if (m_lastNumber == std::numeric_limits<quint32>::max())
        return;
    const quint32 next = m_lastNumber + 1;
    // With 40 as the last number, the first call adds 41 as a start; a second call before any
    // punch finds it there and changes nothing.
    if (!m_sessionStarts.isEmpty() && m_sessionStarts.first() == next)
        return;
    m_sessionStarts.prepend(next);
    // A ninth start pushes out the oldest one.
    while (m_sessionStarts.size() > MtrStatusFields::Sessions)
        m_sessionStarts.removeLast();
}

DayTime MtrMemory::ClockTime(DayTime computerNow) const
{
    return DayTimes::FromSeconds(DayTimes::ToSeconds(computerNow) + m_clockOffsetSeconds);
}

void MtrMemory::SetClock(DayTime clock, DayTime computerNow)
{
    // Setting 09:58:30 when the computer says 10:00:00 stores -90; ClockTime adds it back, so the
    // clock keeps running from the set time.
    m_clockOffsetSeconds = DayTimes::ToSeconds(clock) - DayTimes::ToSeconds(computerNow);
}

MtrStatusFields MtrMemory::Status(DayTime computerNow) const
{
    MtrStatusFields status;
    status.clock = ClockTime(computerNow);
    status.batteryLow = m_batteryLow;
    // An empty memory reports zeros for the packages and sessions, even when NewSession has
    // already set a start.
    if (m_records.empty())
        return status;
    status.recent = m_records.rbegin()->first;
    status.oldest = m_records.begin()->first;
    for (int i = 0; i < m_sessionStarts.size() && i < MtrStatusFields::Sessions; ++i)
        status.sessionStarts[size_t(i)] = m_sessionStarts[i];
    return status;
}
