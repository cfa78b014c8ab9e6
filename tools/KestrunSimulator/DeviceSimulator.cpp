/*
 * Plays the device end of the pty from two inputs: text commands from the driver and bytes
 * arriving over the pty. HandleLine runs the text commands, and which of them it knows depends on
 * whether m_memory is set. Received logs incoming bytes and, with a memory, lets m_commands cut
 * them into commands for Answer. Punched, fetched and spooled records go through SendRecord, so
 * the damage rules hold for all three. Commands that send report "done" from a callback given to
 * the pty, the others at once.
 */
#include "DeviceSimulator.h"
#include "DataTextFile.h"
#include "EmitFrames.h"
#include "MtrMessages.h"
#include "clsEcardTagData.h"
#include <QFileInfo>

namespace {

// Whole bytes in hex, blanks allowed between them.
std::optional<QByteArray> HexBytes(QString text)
{
    text.remove(u' ');
    // Empty text is refused too, so a bare "raw" is an error; "abc" fails because three digits
    // make no whole bytes.
    if (text.isEmpty() || text.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return std::nullopt;
    }
    // fromHex skips characters it does not know instead of failing, so a mistyped letter has to be
    // refused before this call or the data would silently come out shorter.
    return QByteArray::fromHex(text.toLatin1());
}

std::optional<quint32> PackageArgument(const QString& text)
{
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    if (!ok || n < 1 || n > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(n);
}

// The clock the /SC bytes set, or nothing when they are no date-time of the year rule.
std::optional<DayTime> ClockOfCommand(const QByteArray& bytes)
{
    // Needs the whole nine-byte command: "/SC" fills the first three bytes and the six arguments
    // follow. The quint8 cast keeps bytes above 127 from turning negative.
    const auto at = [&bytes](int i) { return int(quint8(bytes[3 + i])); };
    const int y = at(0);
    int year = 0;
    // 99 gives 1999 and 53 gives 2053, while 54 to 89 stand for no year and are refused.
    if (y >= 90 && y <= 99)
        year = 1900 + y;
    else if (y <= 53)
        year = 2000 + y;
    else
        return std::nullopt;
    const QDate date(year, at(1), at(2));
    if (!date.isValid() || at(3) > 23 || at(4) > 59 || at(5) > 59)
        return std::nullopt;
    return DayTimes::FromParts(year, at(1), at(2), at(3), at(4), at(5));
}

} // namespace

DeviceSimulator::DeviceSimulator(PacedPty& pty, std::optional<MtrMemory> memory, Output output,
                                 Clock now, QObject* parent)
    : QObject(parent), m_pty(pty), m_memory(std::move(memory)), m_output(std::move(output)),
      m_now(std::move(now))
{
    connect(&m_pty, &PacedPty::Received, this, &DeviceSimulator::Received);
}

DayTime DeviceSimulator::Now() const
{
    return m_now ? m_now() : DayTimes::Now();
}

void DeviceSimulator::Done(const QString& line)
{
    m_output(QStringLiteral("done ") + line);
}

void DeviceSimulator::Error(const QString& reason)
{
    m_output(QStringLiteral("error ") + reason);
}

void DeviceSimulator::HandleLine(const QString& rawLine)
{
    const QString line = rawLine.trimmed();
    const QString word = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1).trimmed();
    if (line.isEmpty())
        return;
    if (word == u"raw") {
        const auto bytes = HexBytes(rest);
        if (!bytes)
            return Error(QStringLiteral("raw takes bytes in hex"));
        // The callback holds its own copy of line, so it may run after HandleLine has returned.
        m_pty.Send(*bytes, [this, line] { Done(line); });
    } else if (word == u"unplug") {
        m_pty.Close();
        Done(line);
        emit Unplugged();
    } else if (line == u"mute on" || line == u"mute off") {
        // Muting stops effects as well as replies: a /CL or /NS received meanwhile is logged and
        // then dropped. Punch still sends its record.
        m_muted = line == u"mute on";
        Done(line);
    } else if (m_memory && word == u"punch") {
        const auto record = HexBytes(rest);
        if (!record || record->size() != clsEcardTagData::RecordSize)
            return Error(QStringLiteral("punch takes a 217-byte record in hex"));
        const auto package = m_memory->Punch(*record, Now());
        if (!package)
            return Error(QStringLiteral("the MTR's package numbers are used up"));
        // Punch has just stored this number, so Record cannot return null here.
        SendRecord(*package, *m_memory->Record(*package), [this, line] { Done(line); });
    } else if (m_memory && word == u"damage") {
        const auto package = PackageArgument(rest);
        if (!package)
            return Error(QStringLiteral("damage takes a package number from 1 to 4294967295"));
        // The mark waits until that package is next sent, and setting it twice before then counts
        // once. The package need not be stored yet.
        m_damageOnce.insert(*package);
        Done(line);
    } else if (m_memory && word == u"clock") {
        const auto clock = DayTimes::ReadDateTime(rest);
        // rest is already trimmed, so a blank in it must lie between two parts; a date without a
        // time of day is refused here.
        if (!clock || !rest.contains(u' '))
            return Error(QStringLiteral("clock takes yyyy/mm/dd hh:nn:ss"));
        m_memory->SetClock(*clock, Now());
        Done(line);
    } else if (!m_memory && word == u"card") {
        const auto bytes = DataTextFile::ReadBytes(rest);
        if (!bytes)
            return Error(QStringLiteral("cannot read %1").arg(rest));
        const QString suffix = QFileInfo(rest).suffix().toLower();
        std::optional<QByteArray> frame;
        if (suffix == u"rec") {
            frame = EmitFrames::FrameFromRecord(*bytes);
        } else if (suffix == u"card") {
            // Just the first line of the file is read as the card. A line that fails leaves frame
            // empty, which the check below reports.
            if (const auto card = EmitFrames::CardFromLine(QString::fromUtf8(*bytes).section(u'\n', 0, 0).trimmed()))
                frame = EmitFrames::Frame(*card);
        } else {
            return Error(QStringLiteral("a card file is a .rec or a .card file"));
        }
        if (!frame)
            return Error(QStringLiteral("%1 holds no card").arg(rest));
        SendCard(*frame, line);
    } else if (!m_memory && word == u"cardline") {
        const auto card = EmitFrames::CardFromLine(rest);
        if (!card)
            return Error(QStringLiteral("not a card text line"));
        SendCard(EmitFrames::Frame(*card), line);
    } else {
        // A command that belongs to the other mode also ends here, such as card when there is a
        // memory.
        Error(m_memory ? QStringLiteral("unknown command (raw, punch, damage, clock, mute, unplug)")
                       : QStringLiteral("unknown command (raw, card, cardline, mute, unplug)"));
    }
}

// The detection message, then the whole frame, as the unit sends a card.
void DeviceSimulator::SendCard(const QByteArray& frame, const QString& line)
{
    m_pty.Send(EmitFrames::Wire(frame.left(10)) + EmitFrames::Wire(frame), [this, line] { Done(line); });
}

void DeviceSimulator::Received(const QByteArray& bytes)
{
    if (!m_memory) {
        m_output(QStringLiteral("command ? ") + QString::fromLatin1(bytes.toHex()));
        return;
    }
    // One read may complete several commands or none; each is logged before it is answered.
    for (const MtrCommand& command : m_commands.Feed(bytes)) {
        m_output(QStringLiteral("command ") + command.Text());
        if (!m_muted)
            Answer(command);
    }
}

void DeviceSimulator::Answer(const MtrCommand& command)
{
    const QByteArray& name = command.name;
    if (name == "ST") {
        m_pty.Send(MtrMessages::Status(MtrId, m_memory->Status(Now())));
    } else if (name == "SA") {
        Spool(m_memory->records().begin());
    } else if (name == "SB") {
        // With 5 and 9 stored, /SB 6 starts at 9.
        Spool(m_memory->records().lower_bound(command.Number()));
    } else if (name == "GB") {
        // A package that is not stored gets no reply at all.
        if (const MtrRecord* record = m_memory->Record(command.Number()))
            SendRecord(command.Number(), *record);
    } else if (name == "SC") {
        if (const auto clock = ClockOfCommand(command.bytes))
            m_memory->SetClock(*clock, Now());
    } else if (name == "CL") {
        m_memory->Clear();
    } else if (name == "NS") {
        m_memory->NewSession();
    }
}

void DeviceSimulator::SendRecord(quint32 package, const MtrRecord& record, std::function<void()> written)
{
    // erase returns 1 when the package was marked and removes the mark in the same step. After
    // "damage 12", the first /GB 12 gets a damaged message and the second a whole one, unless 12
    // is unfetchable.
    const bool damaged = m_memory->IsUnfetchable(package) || m_damageOnce.erase(package) != 0;
    m_pty.Send(MtrMessages::Data(MtrId, package, record, damaged), std::move(written));
}

// Every record from this one on, oldest first, as the memory holds them now.
void DeviceSimulator::Spool(MtrMemory::Records::const_iterator from)
{
    quint32 last = 0;
    for (auto it = from; it != m_memory->records().end(); ++it) {
        SendRecord(it->first, it->second);
        last = it->first;
    }
    // The empty send carries only the callback and is handed over after the records. It reports 0
    // when there was nothing to spool, which cannot be mistaken for a package because numbers
    // start at 1.
    m_pty.Send({}, [this, last] { m_output(QStringLiteral("spooled %1").arg(last)); });
}
