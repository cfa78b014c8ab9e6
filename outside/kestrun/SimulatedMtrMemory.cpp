/*
 * Builds, numbers and looks up card records in a map sorted by package number. Records come from a
 * seed file or from Punch; both use MakeRecord and then Add, which also tracks the highest number
 * used. The range, session and status queries work from that map, the highest number and the list
 * of session starts. Records are shared as const objects, so a caller can keep one after Clear.
 */
#include "SimulatedMtrMemory.h"
#include "DataTextFile.h"
#include "clsEcardTagData.h"
#include <algorithm>
#include <cctype>

std::shared_ptr<const MtrData> SimulatedMtrMemory::MakeRecord(qint32 packageNumber,
                                                              DayTime recordTime,
                                                              const QByteArray& recordData)
{
    auto record = std::make_shared<MtrData>();
    record->RecordData = recordData;
    record->RecordTime = recordTime;
    record->PackageNumber = packageNumber;
    clsEcardTagData read;
    read.ReadData(recordTime, recordData);
    record->CardNumber = read.EcardNo;
    record->PunchRecordCount = read.ReadingUnitPosIndex;
    return record;
}

std::variant<SimulatedMtrMemory, QString> SimulatedMtrMemory::FromSeedFile(const QString& path)
{
    const auto lines = DataTextFile::ReadLines(path);
    if (!lines)
        return QStringLiteral("MTR seed file cannot be read: %1").arg(path);
    SimulatedMtrMemory memory;
    for (int i = 0; i < lines->size(); ++i) {
        const QString line = lines->at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto bad = [&](const char* what) {
            return QStringLiteral("%1 line %2: %3").arg(path).arg(i + 1).arg(QLatin1String(what));
        };
        // Settings are tested before the comma split, because "Sessions=120,80,40" would also
        // split into three fields.
        if (line.contains(u'=')) {
            if (const auto error = memory.ApplySeedSetting(line))
                return bad(*error);
            continue;
        }
        const QStringList fields = line.split(u',');
        if (fields.size() != 3)
            return bad("expected package number, record time, record bytes");
        bool ok = false;
        const qint32 package = fields[0].trimmed().toInt(&ok);
        if (!ok || package < 1)
            return bad("package number is not a number from 1");
        const auto time = DayTimes::ReadDateTime(fields[1]);
        if (!time)
            return bad("record time is not a date-time");
        const QByteArray hex = fields[2].trimmed().toLatin1();
        const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // Both tests are needed: fromHex skips characters that are not hex digits, so a typing
        // error would give a shorter record. A record of 217 bytes takes exactly 434 digits.
        if (hex.size() != 2 * clsEcardTagData::RecordSize || !std::all_of(hex.begin(), hex.end(), isHex))
            return bad("record is not 217 bytes in hex");
        // Add would replace the earlier record without a word.
        if (memory.m_records.contains(package))
            return bad("package number given twice");
        memory.Add(MakeRecord(package, *time, QByteArray::fromHex(hex)));
    }
    // Done after the last line, since records may come in any order. An empty "Sessions=" sets the
    // flag too, and so leaves the memory without a session.
    if (!memory.m_sessionsSeeded && !memory.m_records.isEmpty())
        memory.m_sessionStarts = {memory.OldestPackageNumber()};
    return memory;
}

// One "name=value" line of the seed file; the reason when it is not one.
std::optional<const char*> SimulatedMtrMemory::ApplySeedSetting(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    const QString name = line.left(equals).trimmed().toLower();
    const QString value = line.mid(equals + 1).trimmed();
    const auto numbers = [&value]() -> std::optional<QList<qint32>> {
        QList<qint32> list;
        // Empty parts are skipped: "12,,13" gives 12 and 13, and an empty value gives an empty
        // list, not an error.
        for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint32 n = part.trimmed().toInt(&ok);
            if (!ok || n < 1)
                return std::nullopt;
            list << n;
        }
        return list;
    };
    bool ok = false;
    if (name == u"sessions") {
        const auto starts = numbers();
        if (!starts)
            return "session starts are not package numbers from 1";
        m_sessionStarts = *starts;
        m_sessionsSeeded = true;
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
            return "unfetchable packages are not package numbers from 1";
        m_unfetchable = QSet<qint32>(packages->begin(), packages->end());
    } else {
        return "unknown setting (Sessions, ClockOffset, BatteryLow, Unfetchable)";
    }
    return std::nullopt;
}

void SimulatedMtrMemory::Add(std::shared_ptr<const MtrData> record)
{
    // Taken before the move below, which leaves record null.
    const qint32 package = record->PackageNumber;
    m_records.insert(package, std::move(record));
    // Never goes down: adding package 5 after 9 leaves 9, so Punch does not reuse a number.
    m_recent = std::max(m_recent, package);
}

std::shared_ptr<const MtrData> SimulatedMtrMemory::Punch(const QByteArray& recordData,
                                                         DayTime computerNow)
{
    const bool wasEmpty = m_records.isEmpty();
    auto record = MakeRecord(m_recent + 1, ClockTime(computerNow), recordData);
    Add(record);
    // The first punch into an empty memory opens a session: after a Clear at 120 it becomes
    // package 121 and the session starts there. Starts that are already set are kept.
    if (wasEmpty && m_sessionStarts.isEmpty())
        m_sessionStarts = {record->PackageNumber};
    return record;
}

std::shared_ptr<const MtrData> SimulatedMtrMemory::Record(qint32 packageNumber) const
{
    // Null when nothing is stored under the number; an unfetchable record is still returned, so
    // ask CanFetch separately.
    return m_records.value(packageNumber);
}

bool SimulatedMtrMemory::CanFetch(qint32 packageNumber) const
{
    return m_records.contains(packageNumber) && !m_unfetchable.contains(packageNumber);
}

qint32 SimulatedMtrMemory::OldestPackageNumber() const
{
    if (!m_records.isEmpty())
        return m_records.firstKey();
    // An empty memory gives the number the next punch will get, which is 1 when nothing was ever
    // stored.
    return m_oldestAfterClear.value_or(m_recent + 1);
}

qint32 SimulatedMtrMemory::SessionStart(int session) const
{
    if (session < 0 || session >= m_sessionStarts.size())
        return 0;
    return m_sessionStarts[session];
}

qint32 SimulatedMtrMemory::SessionEnd(int session) const
{
    if (SessionStart(session) == 0)
        return 0;
    // A session ends just before the next newer one starts. With starts 120, 80, 40 and 130 the
    // latest package, session 0 is 120 to 130, session 1 is 80 to 119 and session 2 is 40 to 79.
    return session == 0 ? m_recent : SessionStart(session - 1) - 1;
}

QList<qint32> SimulatedMtrMemory::PackagesInRange(qint32 from, qint32 to) const
{
    QList<qint32> packages;
    if (m_records.isEmpty())
        return packages;
    const qint32 first = std::max(from, OldestPackageNumber());
    const qint32 last = std::min(to, m_recent);
    // Numbers without a record are listed too: with only 3 and 5 stored, 1 to 10 gives 3, 4, 5.
    // The 64-bit counter does not overflow when last is the largest qint32.
    for (qint64 p = first; p <= last; ++p)
        packages.append(qint32(p));
    return packages;
}

MtrDataList SimulatedMtrMemory::RecordsInTimeRange(DayTime start, DayTime end) const
{
    MtrDataList found;
    for (const auto& record : m_records) {
        if (record->RecordTime >= start && record->RecordTime <= end)
            found.append(record);
    }
    return found;
}

void SimulatedMtrMemory::Clear()
{
    // The highest number, clock offset, battery flag and unfetchable numbers all survive.
    m_records.clear();
    m_sessionStarts.clear();
    m_oldestAfterClear = m_recent + 1;
}

DayTime SimulatedMtrMemory::ClockTime(DayTime computerNow) const
{
    // The offset becomes a part of a day: -90 seconds is about -0.00104. The cast makes the
    // division fractional.
    return computerNow + double(m_clockOffsetSeconds) / DayTimes::SecondsPerDay;
}

MtrStatusMessage SimulatedMtrMemory::Status(DayTime computerNow) const
{
    MtrStatusMessage status;
    status.MtrClockTime = ClockTime(computerNow);
    status.IsBatteryLow = m_batteryLow;
    status.OldestPackageNumber = OldestPackageNumber();
    status.CurrentSessionStartPackage = SessionStart(0);
    // Session i goes to index i - 1, and unknown sessions give 0: starts 120, 80, 40 fill this
    // array with 80, 40 and then zeros.
    for (int i = 1; i <= MtrStatusMessage::PreviousSessions; ++i)
        status.previousStarts[size_t(i - 1)] = SessionStart(i);
    return status;
}
