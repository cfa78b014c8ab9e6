// The simulated MTR over its pty, seen byte by byte from the far end of the line.
#include "KestrunSimulatorProcess.h"
#include "SimulatorLink.h"
#include "TestFiles.h"

#include "DayTime.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads size bytes from at, lowest byte first: 00 5E D0 B2 gives 3000000000. Each byte goes
// through quint8 because a plain char such as D0 may be negative and would spread its sign over
// the higher bytes. The message must hold at + size bytes.
quint32 Number(const QByteArray& m, int at, int size = 4)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(m[at + i])) << (8 * i);
    return value;
}

// Adds the first count bytes modulo 256, so 200 + 100 gives 44.
quint8 Sum(const QByteArray& m, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + quint8(m[i]));
    return sum;
}

// A message as the line carries it: preamble, length and type, check byte and closing zero.
struct Checked
{
    // Kept apart from the check byte so that a test can tell a message with only a wrong sum from
    // one that is cut short or out of step.
    bool framed = false;
    bool checkByteRight = false;
};

// Compares the size first, so a short or empty read ends the test there and no byte past its end
// is looked at. The length byte counts from itself to the closing zero: 230 in a message of 234
// bytes, 55 in one of 59.
Checked Check(const QByteArray& m, int size, char type)
{
    Checked c;
    c.framed = m.size() == size && m.startsWith(QByteArray(4, char(0xFF))) && quint8(m[4]) == size - 4 &&
               m[5] == type && m[size - 1] == '\0';
    // The sum covers everything before the check byte, the four FF of the preamble included; they
    // alone add 252. It is false whenever the framing is wrong.
    c.checkByteRight = c.framed && quint8(m[size - 2]) == Sum(m, size - 2);
    return c;
}

// Year, month, day, hour, minute, second of a message's time bytes.
DayTime StampAt(const QByteArray& m, int at)
{
    // Two-digit years from 90 on belong to the 1900s: 95 is 1995, 27 is 2027.
    const int y = quint8(m[at]);
    return DayTimes::FromParts(y >= 90 ? 1900 + y : 2000 + y, quint8(m[at + 1]), quint8(m[at + 2]),
                               quint8(m[at + 3]), quint8(m[at + 4]), quint8(m[at + 5]));
}

// Builds a command as it goes over the line, with no end mark. The number follows as four bytes,
// lowest first, so SB with 499 ends in F3 01 00 00; a number of 0 is still sent, only a missing
// one is left out.
QByteArray Command(const char* name, std::optional<quint32> number = std::nullopt)
{
    QByteArray bytes = QByteArray("/") + name;
    if (number) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((*number >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// A record whose every byte tells where it stands, marked by its package.
QByteArray RecordOf(quint32 package)
{
    QByteArray record(217, '\0');
    // Byte i holds (i + package) % 250, so for package 67 byte 3 is 70 and byte 183 is 0. A field
    // copied from the wrong place therefore shows. Packages a multiple of 250 apart share the same
    // bytes.
    for (int i = 0; i < record.size(); ++i)
        record[i] = char((i + package) % 250);
    return record;
}

// A simulated MTR over a seed file written from these lines.
struct Mtr
{
    // Declared first so that it is destroyed last: the link closes, then the program goes, and
    // only then the folder with the seed file.
    QTemporaryDir dir;
    std::unique_ptr<KestrunSimulatorProcess> simulator;
    std::unique_ptr<SimulatorLink> link;

    // The order matters: the seed must be on disk before the program starts, and the program's
    // constructor waits for the pty line before the link to it is opened. A failure on the way
    // does not throw here, so a test asserts Ready() before it uses the line.
    explicit Mtr(const QStringList& seedLines, QStringList options = {"--fast"})
    {
        const QString seed = dir.filePath("seed.txt");
        WriteBytes(seed, (seedLines.join("\n") + "\n").toUtf8());
        simulator = std::make_unique<KestrunSimulatorProcess>(QStringList{"--mtr", seed} + options);
        link = std::make_unique<SimulatorLink>(simulator->LinkPath());
    }
    bool Ready() const { return simulator->IsRunning() && link->IsOpen(); }

    // Takes the next 59 bytes from the line, so whatever was sent earlier must have been read
    // first, or the answer is out of step.
    QByteArray Status()
    {
        link->Write(Command("ST"));
        return link->Read(59);
    }
};

// One record in the seed file's form: package, time and the 217 record bytes as 434 hex digits.
QString SeedLine(quint32 package, const QString& time)
{
    return QStringLiteral("%1,%2,%3").arg(package).arg(time, QString::fromLatin1(RecordOf(package).toHex()));
}

} // namespace

// Fixes where the status holds its fields: time at 8, milliseconds at 14, battery at 16, newest
// package at 17, oldest at 21, then eight session starts from 25 on, the current one first.
TEST(KestrunSimulatorMtr, StatusCarriesClockBatteryRangeAndSessionStarts)
{
    Mtr mtr({SeedLine(67, "2025/12/02 10:00:00"), SeedLine(499, "2025/12/02 10:01:00"),
             SeedLine(3000000000u, "2025/12/02 10:02:00"), "Sessions=499,67", "BatteryLow=1"});
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("clock 2027/01/02 18:30:00"));
    const QByteArray status = mtr.Status();
    const Checked checked = Check(status, 59, 'S');
    ASSERT_TRUE(checked.framed) << status.toHex().toStdString();
    EXPECT_TRUE(checked.checkByteRight);
    EXPECT_EQ(quint8(status[16]), 1) << "battery low";
    EXPECT_EQ(Number(status, 17), 3000000000u) << "most recent";
    EXPECT_EQ(Number(status, 21), 67u) << "oldest";
    EXPECT_EQ(Number(status, 25), 499u) << "current session";
    EXPECT_EQ(Number(status, 29), 67u) << "previous session 1";
    // Sessions that never were read as 0. The last one, i = 7, starts at 53 and ends right before
    // the check byte at 57.
    for (int i = 2; i <= 7; ++i)
        EXPECT_EQ(Number(status, 25 + 4 * i), 0u) << "previous session " << i;
    EXPECT_EQ(Number(status, 14, 2), 0u) << "milliseconds";
    // The clock runs on from the time it was set.
    const qint64 set = DayTimes::ToSeconds(DayTimes::FromParts(2027, 1, 2, 18, 30, 0));
    const qint64 clock = DayTimes::ToSeconds(StampAt(status, 8));
    // The clock has run on since it was set, so the reading may be later by anything under 600
    // seconds, which leaves room for a slow machine.
    EXPECT_GE(clock, set);
    EXPECT_LT(clock, set + 600);
    // The log line comes over stdout and the status over the pty, so having the status does not
    // mean the line has been read yet.
    ASSERT_TRUE(mtr.simulator->WaitFor("command "));
    EXPECT_EQ(mtr.simulator->Commands(), QStringList{"/ST"});
}

namespace {

const QString T1 = "2025/12/02 10:00:00";
const QString T2 = "2025/12/02 10:01:00";
const QString T3 = "2025/12/02 10:02:00";

// A sparse memory with numbers above 2^31.
QStringList SparseSeed()
{
    return {SeedLine(67, T1), SeedLine(499, T2), SeedLine(128001, T2), SeedLine(3000000000u, T3)};
}

// The data message of this package holds its record by the message layout and its time.
void ExpectCarries(const QByteArray& m, quint32 package, const QString& time)
{
    SCOPED_TRACE(package);
    const Checked checked = Check(m, 234, 'M');
    ASSERT_TRUE(checked.framed) << m.toHex().toStdString();
    EXPECT_TRUE(checked.checkByteRight);
    EXPECT_EQ(Number(m, 16), package);
    // The time text must be readable, since the result is used without a test.
    EXPECT_EQ(DayTimes::ToSeconds(StampAt(m, 8)), DayTimes::ToSeconds(*DayTimes::ReadDateTime(time)));
    EXPECT_EQ(Number(m, 14, 2), 0u);
    const QByteArray r = RecordOf(package);
    EXPECT_EQ(m.mid(20, 3), r.mid(3, 3)) << "card number";
    EXPECT_EQ(m[23], r[7]) << "production week";
    EXPECT_EQ(m[24], r[8]) << "production year";
    EXPECT_EQ(m[25], r[10]) << "card head check byte";
    EXPECT_EQ(m.mid(26, 150), r.mid(11, 150)) << "entries";
    EXPECT_EQ(m.mid(176, 32), r.mid(161, 32)) << "text";
    EXPECT_EQ(m.mid(208, 24), r.mid(193, 24)) << "display lines";
}

} // namespace

// With nothing stored, the ten numbers of the status are all 0, and a spool still reports its end.
TEST(KestrunSimulatorMtr, EmptyMemoryReportsZeroPackagesAndSpoolsNothing)
{
    Mtr mtr({"# no records"});
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    const QByteArray status = mtr.Status();
    const Checked checked = Check(status, 59, 'S');
    ASSERT_TRUE(checked.framed) << status.toHex().toStdString();
    EXPECT_TRUE(checked.checkByteRight);
    EXPECT_EQ(quint8(status[16]), 0) << "battery normal";
    // Newest, oldest and eight session starts, four bytes each.
    EXPECT_EQ(status.mid(17, 40), QByteArray(40, '\0'));
    mtr.link->Write(Command("SA"));
    EXPECT_EQ(mtr.simulator->WaitFor("spooled"), QString("spooled 0"));
    EXPECT_EQ(mtr.link->ReadFor(50), QByteArray());
}

// One device serves all cases in turn, so each must leave the line empty for the next.
TEST(KestrunSimulatorMtr, SpoolsSendEveryRecordFromTheirStartOldestFirst)
{
    struct Case
    {
        const char* name;
        QByteArray command;
        QList<quint32> packages;
    };
    // A start that is not stored moves on to the next higher package: 500 begins with 128001. The
    // two largest starts also show that numbers are compared unsigned.
    const Case cases[] = {
        {"all", Command("SA"), {67, 499, 128001, 3000000000u}},
        {"from a stored package", Command("SB", 499), {499, 128001, 3000000000u}},
        {"from a gap", Command("SB", 500), {128001, 3000000000u}},
        {"from above 2^31", Command("SB", 2147483648u), {3000000000u}},
        {"from beyond the last", Command("SB", 4294967295u), {}},
    };
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    const QMap<quint32, QString> times{{67, T1}, {499, T2}, {128001, T2}, {3000000000u, T3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mtr.link->Write(c.command);
        for (const quint32 package : c.packages)
            ExpectCarries(mtr.link->Read(234), package, times[package]);
        // The line names the last package sent, not how many were sent, and 0 when there was none.
        // Each WaitFor goes on after the line it returned before, so an earlier case's line cannot
        // answer for this one.
        EXPECT_EQ(mtr.simulator->WaitFor("spooled"),
                  QStringLiteral("spooled %1").arg(c.packages.isEmpty() ? 0 : c.packages.last()));
        EXPECT_EQ(mtr.link->ReadFor(50), QByteArray()) << "one message per record";
    }
    EXPECT_EQ(mtr.simulator->Commands(),
              QStringList({"/SA", "/SB 499", "/SB 500", "/SB 2147483648", "/SB 4294967295"}));
}

// A single fetch prints no end line to wait for, so silence after a missing package is shown by
// what comes next on the line.
TEST(KestrunSimulatorMtr, GetSendsThatOneRecordAndNothingForAMissingOne)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.link->Write(Command("GB", 3000000000u));
    ExpectCarries(mtr.link->Read(234), 3000000000u, T3);
    // A missing package gives nothing: the next bytes are the status asked after it.
    mtr.link->Write(Command("GB", 500) + Command("ST"));
    // Had package 500 been answered, these 59 bytes would be the start of a data message and the
    // check for type S would fail.
    EXPECT_TRUE(Check(mtr.link->Read(59), 59, 'S').checkByteRight);
    EXPECT_EQ(mtr.link->ReadFor(50), QByteArray());
    ASSERT_TRUE(mtr.simulator->WaitFor("command /ST"));
    EXPECT_EQ(mtr.simulator->Commands(), QStringList({"/GB 3000000000", "/GB 500", "/ST"}));
}

// Covers accepted and refused times. The device logs the six bytes as decimals in both cases, so
// only the clock in the next status tells them apart.
TEST(KestrunSimulatorMtr, SetClockIsSeenInTheNextStatus)
{
    struct Case
    {
        QByteArray fields; // year, month, day, hour, minute, second
        QString logged;
        DayTime expected;
    };
    // The order counts: a refused time must leave the clock as the entry before it set it. The
    // first is held against 2030, set over stdin, and the last against 1995. An expected value of
    // 0 marks a refusal.
    const Case cases[] = {
        {QByteArray::fromHex("1b01021e1e00"), "/SC 27 1 2 30 30 0", 0}, // hour 30: refused
        {QByteArray::fromHex("1b0102121e00"), "/SC 27 1 2 18 30 0", DayTimes::FromParts(2027, 1, 2, 18, 30, 0)},
        {QByteArray::fromHex("5f0c1f173b3a"), "/SC 95 12 31 23 59 58", DayTimes::FromParts(1995, 12, 31, 23, 59, 58)},
        {QByteArray::fromHex("3c0101000000"), "/SC 60 1 1 0 0 0", 0}, // outside the year rule: refused
    };
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("clock 2030/06/15 12:00:00"));
    qint64 previous = DayTimes::ToSeconds(DayTimes::FromParts(2030, 6, 15, 12, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged.toStdString());
        mtr.link->Write(QByteArray("/SC") + c.fields);
        const QByteArray status = mtr.Status();
        ASSERT_TRUE(Check(status, 59, 'S').checkByteRight);
        const qint64 clock = DayTimes::ToSeconds(StampAt(status, 8));
        const qint64 set = c.expected != 0 ? DayTimes::ToSeconds(c.expected) : previous;
        EXPECT_GE(clock, set);
        EXPECT_LT(clock, set + 600);
        // Keeps the time that was set, not the one read, so after a refusal the 600 seconds still
        // count from the last accepted setting.
        previous = set;
        EXPECT_EQ(mtr.simulator->WaitFor("command /SC"), "command " + c.logged);
    }
}

// Clearing drops the records and the session starts but not the package counter.
TEST(KestrunSimulatorMtr, ClearEmptiesTheMemoryAndNumberingGoesOn)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.link->Write(Command("CL"));
    const QByteArray status = mtr.Status();
    ASSERT_TRUE(Check(status, 59, 'S').checkByteRight);
    EXPECT_EQ(status.mid(17, 40), QByteArray(40, '\0'));
    mtr.link->Write(Command("SA"));
    EXPECT_EQ(mtr.simulator->WaitFor("spooled"), QString("spooled 0"));
    EXPECT_EQ(mtr.link->ReadFor(50), QByteArray());

    // The highest package before the clear was 3000000000, so this punch gets 3000000001 and is
    // newest, oldest and session start at once.
    ASSERT_TRUE(mtr.simulator->Send("punch " + QString::fromLatin1(RecordOf(7).toHex())));
    const QByteArray punched = mtr.link->Read(234);
    EXPECT_EQ(Number(punched, 16), 3000000001u);
    const QByteArray after = mtr.Status();
    EXPECT_EQ(Number(after, 17), 3000000001u) << "most recent";
    EXPECT_EQ(Number(after, 21), 3000000001u) << "oldest";
    EXPECT_EQ(Number(after, 25), 3000000001u) << "a new session";
}

// A punch is sent without a command from the far end, stamped with the device's clock and numbered
// one above the highest stored package.
TEST(KestrunSimulatorMtr, PunchSendsItsMessageUnaskedAndBecomesTheMostRecent)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("clock 2026/03/04 05:06:07"));
    // Built for the number the punch will get, 3000000000 + 1; the device itself receives only the
    // bytes.
    const QByteArray record = RecordOf(3000000001u);
    ASSERT_TRUE(mtr.simulator->Send("punch " + QString::fromLatin1(record.toHex())));
    const QByteArray m = mtr.link->Read(234);
    const Checked checked = Check(m, 234, 'M');
    ASSERT_TRUE(checked.framed) << m.toHex().toStdString();
    EXPECT_TRUE(checked.checkByteRight);
    EXPECT_EQ(Number(m, 16), 3000000001u);
    EXPECT_EQ(m.mid(26, 150), record.mid(11, 150));
    const qint64 stamp = DayTimes::ToSeconds(StampAt(m, 8));
    const qint64 set = DayTimes::ToSeconds(DayTimes::FromParts(2026, 3, 4, 5, 6, 7));
    EXPECT_GE(stamp, set);
    EXPECT_LT(stamp, set + 600);

    const QByteArray status = mtr.Status();
    EXPECT_EQ(Number(status, 17), 3000000001u);
    EXPECT_EQ(Number(status, 21), 67u);
    mtr.link->Write(Command("GB", 3000000001u));
    // Equal down to the time bytes, so the stamp is taken at the punch and not again when the
    // record is fetched.
    EXPECT_EQ(mtr.link->Read(234), m) << "stored as sent";

    // Refused stdin lines: this one holds 2 bytes where a record has 217, and the next has a time
    // that cannot be read.
    EXPECT_FALSE(mtr.simulator->Send("punch 00ff"));
    EXPECT_FALSE(mtr.simulator->Send("clock tomorrow"));
    EXPECT_FALSE(mtr.simulator->Send("damage 0"));
    EXPECT_FALSE(mtr.simulator->Send("card /tmp/x.rec")) << "a unit's command";
}

// Both kinds keep the frame intact and spoil only the sum. They differ in how long they last: a
// damaged package recovers after one sending, an unfetchable one does not.
TEST(KestrunSimulatorMtr, DamagedAndUnfetchablePackagesComeWithAWrongCheckByte)
{
    QStringList seed = SparseSeed();
    seed << "Unfetchable=499";
    Mtr mtr(seed);
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("damage 67"));
    // One list per spool, each entry a package and whether its check byte is right. Package 67
    // changes between the two, 499 stays wrong.
    const QList<std::pair<quint32, bool>> expected[] = {
        {{67, false}, {499, false}, {128001, true}, {3000000000u, true}},
        {{67, true}, {499, false}, {128001, true}, {3000000000u, true}}, // damage holds once
    };
    for (const auto& spool : expected) {
        mtr.link->Write(Command("SA"));
        for (const auto& [package, whole] : spool) {
            SCOPED_TRACE(package);
            const QByteArray m = mtr.link->Read(234);
            const Checked checked = Check(m, 234, 'M');
            ASSERT_TRUE(checked.framed) << "only the check byte is wrong";
            EXPECT_EQ(Number(m, 16), package);
            EXPECT_EQ(checked.checkByteRight, whole);
        }
    }
}

// All bytes go out in one write, so the device has to find the bounds itself: xy is logged as 7879
// and the unknown /ZZ as 2f5a5a, two entries although they touch, and the known commands after
// them are still understood.
TEST(KestrunSimulatorMtr, CommandsAreLoggedAndNoiseIsNamed)
{
    Mtr mtr({"# no records"});
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.link->Write(QByteArray("xy") + Command("ZZ") + Command("NS") + Command("SB", 1234));
    // The last command sent; once it is logged, the entries before it are there too.
    ASSERT_TRUE(mtr.simulator->WaitFor("command /SB"));
    EXPECT_EQ(mtr.simulator->Commands(), QStringList({"? 7879", "? 2f5a5a", "/NS", "/SB 1234"}));
}

// The seed names no sessions, so the one running starts at the oldest package, 67. After NS the
// next punch opens a new one and 67 moves to the first previous place.
TEST(KestrunSimulatorMtr, NewSessionStartsAtTheNextPackage)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.link->Write(Command("NS"));
    ASSERT_TRUE(mtr.simulator->Send("punch " + QString::fromLatin1(RecordOf(1).toHex())));
    // Takes the punch's message off the line, so that the status below is read from its first
    // byte.
    ASSERT_EQ(mtr.link->Read(234).size(), 234);
    const QByteArray status = mtr.Status();
    EXPECT_EQ(Number(status, 25), 3000000001u) << "current session";
    EXPECT_EQ(Number(status, 29), 67u) << "previous session 1";
}

// Muting stops the answers, not the reading of commands.
TEST(KestrunSimulatorMtr, MutedDeviceAnswersNothingUntilUnmuted)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    ASSERT_TRUE(mtr.simulator->Send("mute on"));
    mtr.link->Write(Command("ST"));
    // Once the command is logged the device has read it, so the silence after it is not just a
    // late start.
    ASSERT_TRUE(mtr.simulator->WaitFor("command /ST"));
    EXPECT_EQ(mtr.link->ReadFor(200), QByteArray());
    ASSERT_TRUE(mtr.simulator->Send("mute off"));
    EXPECT_TRUE(Check(mtr.Status(), 59, 'S').checkByteRight);
    // Spaces between the hex groups are allowed and not sent; a character that is no hex digit has
    // the whole line refused.
    ASSERT_TRUE(mtr.simulator->Send("raw ffff00 2f"));
    EXPECT_EQ(mtr.link->Read(4), QByteArray::fromHex("ffff002f"));
    EXPECT_FALSE(mtr.simulator->Send("raw 0g"));
}

// Send succeeds only on the program's "done", so unplug is confirmed before the program ends. The
// far end sees the line close, and the link is removed.
TEST(KestrunSimulatorMtr, UnplugEndsTheLineAndTheProgram)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    EXPECT_TRUE(QFileInfo(mtr.simulator->LinkPath()).isSymLink());
    ASSERT_TRUE(mtr.simulator->Send("unplug"));
    EXPECT_EQ(mtr.link->Read(1), QByteArray());
    EXPECT_TRUE(mtr.link->Ended());
    // A time-out gives nothing, which does not equal 0, so this fails as well when the program
    // hangs.
    EXPECT_EQ(mtr.simulator->WaitForExit(), 0);
    EXPECT_FALSE(QFileInfo(mtr.simulator->LinkPath()).isSymLink());
}

// The end of stdin alone, with no unplug, must have the same results: exit code 0, no link left
// and a closed line.
TEST(KestrunSimulatorMtr, EndOfInputEndsTheProgramCleanly)
{
    Mtr mtr(SparseSeed());
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.simulator->EndInput();
    EXPECT_EQ(mtr.simulator->WaitForExit(), 0);
    EXPECT_FALSE(QFileInfo(mtr.simulator->LinkPath()).isSymLink());
    EXPECT_EQ(mtr.link->Read(1), QByteArray());
    EXPECT_TRUE(mtr.link->Ended());
}

TEST(KestrunSimulatorMtr, BadCommandLineEndsWithAReason)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("bad.txt"), "Colour=red\n");
    // In turn: no mode, two modes at once, a seed file with a line it does not know, a missing
    // seed file, and a rate of zero.
    const QList<QStringList> cases = {
        {}, {"--unit", "--mtr", dir.filePath("bad.txt")}, {"--mtr", dir.filePath("bad.txt")},
        {"--mtr", dir.filePath("missing.txt")}, {"--unit", "--rate", "0"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The constructor waits for a pty line that must not come; the shorter limit keeps that
        // wait down should the program hang.
        KestrunSimulatorProcess simulator(arguments, 5000);
        EXPECT_FALSE(simulator.IsRunning());
        EXPECT_EQ(simulator.WaitForExit(), 2);
        EXPECT_FALSE(simulator.ErrorOutput().isEmpty());
    }
}

// A link path already taken by an ordinary file must not be replaced.
TEST(KestrunSimulatorMtr, LinkPathHoldingAFileLeavesTheFileAndEndsWithAReason)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.txt");
    WriteBytes(file, "keep me\n");
    QProcess simulator;
    // Started directly, because the helper class adds a --link of its own and this test has to
    // choose the path.
    simulator.start(KestrunSimulatorProcess::ProgramPath(), {"--unit", "--link", file});
    ASSERT_TRUE(simulator.waitForFinished(10000));
    EXPECT_EQ(simulator.exitCode(), 2);
    EXPECT_FALSE(simulator.readAllStandardError().isEmpty());
    EXPECT_EQ(ReadBytes(file), QByteArray("keep me\n"));
}

// Without --fast the bytes leave at line speed, which makes it visible that the end of the spool
// is reported after the last byte and not when the command is taken.
TEST(KestrunSimulatorMtr, PacedSpoolArrivesOverTimeAndSpooledFollowsItsLastByte)
{
    QStringList seed;
    for (quint32 p = 1; p <= 10; ++p)
        seed << SeedLine(p, T1);
    Mtr mtr(seed, {}); // the default pace, 960 bytes a second
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    // Started before the command goes out, so the whole transfer falls inside the measured time.
    QElapsedTimer clock;
    clock.start();
    mtr.link->Write(Command("SA"));
    ExpectCarries(mtr.link->Read(234), 1, T1);
    // Everything printed so far is in: the spool is not over yet.
    ASSERT_TRUE(mtr.simulator->WaitFor("command /SA"));
    EXPECT_FALSE(mtr.simulator->Lines().filter("spooled").size() > 0);
    const QByteArray rest = mtr.link->Read(9 * 234);
    const qint64 tookMs = clock.elapsed();
    ASSERT_EQ(rest.size(), 9 * 234);
    // The first message has been read already, so package 2 stands at offset 0 and package 10 at
    // 1872.
    for (quint32 p = 2; p <= 10; ++p)
        ExpectCarries(rest.mid(234 * (p - 2), 234), p, T1);
    // 2,340 bytes at 960 a second cannot come in under 2.4 s, however fast the machine.
    EXPECT_GE(tookMs, 2000);
    EXPECT_EQ(mtr.simulator->WaitFor("spooled"), QString("spooled 10"));
}

// 400 messages make 93,600 bytes in one go, so the program has to wait for the reader and carry on
// without losing or swapping any.
TEST(KestrunSimulatorMtr, FastSpoolLargerThanTheLineBufferArrivesWholeAndInOrder)
{
    QStringList seed;
    for (quint32 p = 1; p <= 400; ++p)
        seed << SeedLine(p * 1000, T2);
    Mtr mtr(seed);
    ASSERT_TRUE(mtr.Ready()) << mtr.simulator->ErrorOutput().toStdString();
    mtr.link->Write(Command("SA"));
    const QByteArray all = mtr.link->Read(400 * 234, 30000);
    ASSERT_EQ(all.size(), 400 * 234);
    // Only the check byte and the number are compared: the packages are multiples of 1000, so
    // their records are all alike. The first bad message ends the test rather than giving hundreds
    // of failures.
    for (quint32 p = 1; p <= 400; ++p) {
        const QByteArray m = all.mid(234 * (p - 1), 234);
        ASSERT_TRUE(Check(m, 234, 'M').checkByteRight) << p;
        ASSERT_EQ(Number(m, 16), p * 1000);
    }
    // The last package is 400 * 1000.
    EXPECT_EQ(mtr.simulator->WaitFor("spooled", 30000), QString("spooled 400000"));
}
