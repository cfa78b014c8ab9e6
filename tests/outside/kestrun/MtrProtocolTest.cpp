/*
 * Checks the MTR protocol functions byte by byte: data messages into records, time stamps,
 * commands and status messages. CountingMessage and Stamp build messages by hand where the
 * position of a byte matters, while MtrTestMemory supplies ordinary ones. The last test joins this
 * to the card text, comparing a card stored and read back with the same card taken straight from
 * its frame.
 */
#include "CardTextConversion.h"
#include "MtrProtocol.h"
#include "MtrTestMemory.h"
#include "clsEcardTagData.h"
#include <gtest/gtest.h>

namespace {

// A data message whose bytes 20-231 count up, so every byte of the record shows where it came from.
QByteArray CountingMessage(quint32 package, const QByteArray& stamp)
{
    // The bytes not set below stay zero, including the check byte at 232, so the message suits
    // decoding but not the framer.
    QByteArray m(MtrProtocol::DataMessageSize, '\0');
    for (int i = 0; i < 4; ++i)
        m[i] = char(0xFF);
    m[4] = char(230);
    m[5] = 'M';
    m.replace(8, 6, stamp);
    // The package number is stored with its least significant byte first: 3000000001 is 0xB2D05E01
    // and gives 01 5E D0 B2.
    for (int i = 0; i < 4; ++i)
        m[16 + i] = char((package >> (8 * i)) & 0xFF);
    for (int i = 20; i < 232; ++i)
        m[i] = char(i);
    // Overwrites the counted value 24, so that the year byte holds a plausible year. The test has
    // to check it apart from the copied stretches.
    m[24] = char(25); // production year 2025
    return m;
}

QByteArray Stamp(int y, int mo, int d, int h, int mi, int s)
{
    // The year is passed as its last two digits, the form in which the message carries it.
    const char b[] = {char(y), char(mo), char(d), char(h), char(mi), char(s)};
    return QByteArray(b, 6);
}

} // namespace

TEST(MtrProtocol, DataMessageBecomesTheRecordLaidOutAsTheReadingUnitsFrame)
{
    const auto data = MtrProtocol::DecodeData(CountingMessage(3000000001u, Stamp(25, 12, 2, 9, 8, 7)));
    const QByteArray& r = data->RecordData;
    ASSERT_EQ(r.size(), 217);
    EXPECT_EQ(data->PackageNumber, 3000000001u);
    EXPECT_EQ(data->RecordTime, DayTimes::FromParts(2025, 12, 2, 9, 8, 7));
    // The fixed bytes, then each stretch of the record against its message offset.
    for (const auto& [at, value] : {std::pair{0, 0x00}, {1, 0xFF}, {2, 0xFF}, {6, 0x00}, {9, 0x00}}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(quint8(r[at]), value);
    }
    // The stretches show the shifts between message and record. The card number moves from 20 to
    // 3, while entries and text move down by 15, from 26 to 11 and from 176 to 161. The last
    // stretch ends at 161 + 56 = 217, the end of the record.
    struct Stretch
    {
        const char* name;
        int recordAt, messageAt, size;
    };
    for (const Stretch& s : {Stretch{"card number", 3, 20, 3}, {"week", 7, 23, 1}, {"head check byte", 10, 25, 1},
                             {"entries", 11, 26, 150}, {"text block and display", 161, 176, 56}}) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < s.size; ++i)
            EXPECT_EQ(quint8(r[s.recordAt + i]), quint8(s.messageAt + i)) << "record byte " << s.recordAt + i;
    }
    EXPECT_EQ(quint8(r[8]), 25);
    // Least significant byte first as well: 20 + 5376 + 1441792 = 1447188.
    EXPECT_EQ(data->CardNumber, 20 + 21 * 256 + 22 * 65536);
    clsEcardTagData read;
    read.ReadData(data->RecordTime, r);
    // The punch count of the message must agree with what the card parser finds in the same
    // record.
    EXPECT_EQ(data->PunchRecordCount, read.ReadingUnitPosIndex);
}

TEST(MtrProtocol, TimeStampsOutsideTheYearRuleOrTheCalendarGiveZero)
{
    struct Case
    {
        QByteArray stamp;
        DayTime expected;
    };
    // Years 90 to 99 mean 1990 to 1999 and 0 to 53 mean 2000 to 2053; 54 and 89 are the edges of
    // the gap between them. February 29 passes for 2000 but not for 2025, which has no leap day.
    const Case cases[] = {
        {Stamp(90, 1, 1, 0, 0, 0), DayTimes::FromParts(1990, 1, 1)},
        {Stamp(99, 12, 31, 23, 59, 59), DayTimes::FromParts(1999, 12, 31, 23, 59, 59)},
        {Stamp(0, 2, 29, 12, 0, 0), DayTimes::FromParts(2000, 2, 29, 12)},
        {Stamp(53, 6, 1, 1, 2, 3), DayTimes::FromParts(2053, 6, 1, 1, 2, 3)},
        {Stamp(54, 6, 1, 1, 2, 3), 0},
        {Stamp(89, 6, 1, 1, 2, 3), 0},
        {Stamp(25, 13, 1, 0, 0, 0), 0},
        {Stamp(25, 2, 29, 0, 0, 0), 0},
        {Stamp(25, 1, 0, 0, 0, 0), 0},
        {Stamp(25, 1, 1, 24, 0, 0), 0},
        {Stamp(25, 1, 1, 0, 60, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp.toHex().toStdString());
        EXPECT_EQ(MtrProtocol::DecodeTime(c.stamp.constData()), c.expected);
        // A bad stamp does not lose the record. It is still decoded, with a time of 0.
        EXPECT_EQ(MtrProtocol::DecodeData(CountingMessage(1, c.stamp))->RecordTime, c.expected);
    }
}

TEST(MtrProtocol, CommandsCarryTheirNumbersLeastSignificantByteFirst)
{
    EXPECT_EQ(MtrProtocol::StatusCommand(), QByteArray("/ST"));
    EXPECT_EQ(MtrProtocol::SpoolAllCommand(), QByteArray("/SA"));
    EXPECT_EQ(MtrProtocol::ClearCommand(), QByteArray("/CL"));
    EXPECT_EQ(MtrProtocol::NewSessionCommand(), QByteArray("/NS"));
    EXPECT_EQ(MtrProtocol::SpoolFromCommand(0x87654321u), QByteArray("/SB\x21\x43\x65\x87", 7));
    // The lengths are given because the number 17 contains zero bytes, at which a plain literal
    // would end: 3 characters and 4 number bytes make 7.
    EXPECT_EQ(MtrProtocol::GetRecordCommand(17), QByteArray("/GB\x11\0\0\0", 7));
    EXPECT_EQ(MtrProtocol::SetClockCommand(DayTimes::FromParts(2027, 1, 2, 18, 30, 5)),
              QByteArray("/SC\x1B\x01\x02\x12\x1E\x05", 9));
    // Only the last two digits of the year are sent, so 1998 goes out as 98, which is 0x62.
    EXPECT_EQ(MtrProtocol::SetClockCommand(DayTimes::FromParts(1998, 3, 4, 5, 6, 7)).mid(3, 1), QByteArray("\x62"));
}

TEST(MtrProtocol, StatusGivesItsFieldsAndAnEmptyMemoryIgnoresTheNumbersAfterTheRecentPackage)
{
    QByteArray m = MtrTestMemory::Status(67, 4000000000u, {128001, 400, 67});
    // Byte 16 carries the battery flag. Since it changes after the message was built, the check
    // byte at 57 is worked out again over the 57 bytes before it.
    m[16] = 1;
    m[57] = char(MtrProtocol::CheckByte(m.constData(), 57));
    const MtrProtocol::Status s = MtrProtocol::DecodeStatus(m);
    EXPECT_EQ(s.mtrId, 7);
    EXPECT_EQ(s.recentPackage, 4000000000u);
    EXPECT_EQ(s.message.OldestPackageNumber, 67u);
    EXPECT_EQ(s.message.CurrentSessionStartPackage, 128001u);
    EXPECT_EQ(s.message.PreviousSessionStartPackage(1), 400u);
    EXPECT_EQ(s.message.PreviousSessionStartPackage(2), 67u);
    // An index past the listed sessions gives 0, meaning no such session, and not an error.
    EXPECT_EQ(s.message.PreviousSessionStartPackage(3), 0u);
    EXPECT_TRUE(s.message.IsBatteryLow);
    EXPECT_EQ(s.message.MtrClockTime, DayTimes::FromParts(2025, 12, 2, 12, 0, 0));

    // The message still names 67, 128001 and 400, but a recent package of 0 marks the memory as
    // empty, so these leftovers must read as 0.
    QByteArray empty = MtrTestMemory::Status(67, 0, {128001, 400});
    const MtrProtocol::Status e = MtrProtocol::DecodeStatus(empty);
    EXPECT_EQ(e.recentPackage, 0u);
    EXPECT_EQ(e.message.OldestPackageNumber, 0u);
    EXPECT_EQ(e.message.CurrentSessionStartPackage, 0u);
    EXPECT_EQ(e.message.PreviousSessionStartPackage(1), 0u);
}

TEST(MtrProtocol, ACardReadBackGivesTheTextOfTheSameCardReadOnAReadingUnit)
{
    // Text and display with 0xFF and 0x00 bytes, a control code above 250, week and year kept.
    EmitCard c;
    c.card = 5012;
    c.week = 10;
    c.year = 25;
    c.entries = {{0, 0}, {31, 600}, {255, 700}, {100, 3723}, {250, 3780}};
    // Explicit lengths keep the zero bytes in the text and the display. No run of 0xFF is longer
    // than three, so none looks like a message preamble.
    c.text = QByteArray("ab\xFF\x00\xFF\xFF\xFF cd", 10);
    c.display = QByteArray("M21A\x00\xFF\xFF\xFF\xC0\xD9\xCD\xDE", 12);
    const QByteArray frame = EmitFrames::Frame(c);
    const DayTime stored = DayTimes::FromParts(2025, 12, 2, 8, 10, 0);
    const auto data = MtrProtocol::DecodeData(
        MtrTestMemory::Data(2, CardTextConversion::RecordFromFrame(frame), stored));
    EXPECT_EQ(data->CardNumber, 5012);
    // Both sides use the same stored time, so a difference in the text can come only from packing
    // the record into a message and unpacking it.
    EXPECT_EQ(CardTextConversion::FromRecord(data->RecordData, data->RecordTime),
              CardTextConversion::FromRecord(CardTextConversion::RecordFromFrame(frame), stored));
}
