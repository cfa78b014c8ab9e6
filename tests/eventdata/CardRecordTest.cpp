// The 217-byte binary card record of an MTR read into a card read.
#include "CardRecordBuilder.h"
#include "clsEcardTagData.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// ReadAt's time of day in seconds: 36000 + 660 + 12 = 36672. Activation times are checked against
// it without a date, so it has to change together with ReadAt.
const qint64 ReadAtTimeOfDay = 10 * 3600 + 11 * 60 + 12;

} // namespace

TEST(CardRecord, ReadsNumberAndProductionData)
{
    CardRecordBuilder record;
    record.ecardNo = 0;
    QByteArray bytes = record.Build();
    // The number is put in by hand, low byte first, so the check doesn't lean on the builder's own
    // byte split: 0x40 + 0xE2 * 256 + 0x01 * 65536 = 64 + 57856 + 65536 = 123456.
    bytes[3] = char(0x40);
    bytes[4] = char(0xE2);
    bytes[5] = char(0x01);
    bytes[7] = char(12);
    clsEcardTagData read;
    read.ReadData(ReadAt, bytes);
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.EcardNo, 123456);
    EXPECT_EQ(read.ProductionWeek, 12);
    EXPECT_EQ(read.ReadTime, ReadAt);

    record.ecardNo = 0xFFFFFF; // the highest 24-bit number stays positive
    EXPECT_EQ(ReadFromRecord(record, ReadAt).EcardNo, 16777215);
}

TEST(CardRecord, WidensTheTwoDigitYear)
{
    // Both sides of the century switch: a byte up to 80 counts from 2000, a byte from 81 on counts
    // from 1900.
    const std::pair<int, int> cases[] = {{0, 2000}, {5, 2005}, {80, 2080}, {81, 1981}, {99, 1999}};
    for (const auto& [byte, year] : cases) {
        SCOPED_TRACE(byte);
        CardRecordBuilder record;
        record.year = byte;
        EXPECT_EQ(ReadFromRecord(record, ReadAt).ProductionYear, year);
    }
}

TEST(CardRecord, ReadsEntriesAndTheReadingUnitPosition)
{
    CardRecordBuilder record;
    record.ecardNo = 123456;
    // Codes 251 and 255 lie above the reading unit's 250, so those two entries must come back with
    // code and time both zero. They still hold their places, which keeps 40 at entry 5 and 250 at
    // entry 6.
    record.entries = {{0, 0}, {31, 65}, {251, 70}, {255, 0xFFFF}, {40, 3700}, {250, 600}};
    const clsEcardTagData read = ReadFromRecord(record, ReadAt);
    EXPECT_EQ(read.ReadingUnitPosIndex, 6);
    // Activation is the read's time of day less the time of the reading unit's entry: 36672 - 600
    // = 36072.
    EXPECT_EQ(Seconds(read.ActivateTime), ReadAtTimeOfDay - 600);
    const std::pair<int, int> expected[] = {{0, 0}, {31, 65}, {0, 0}, {0, 0}, {40, 3700}, {250, 600}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read.ControlNum(k), expected[k - 1].first);
        EXPECT_EQ(Seconds(read.ControlTime(k)), expected[k - 1].second);
    }
    EXPECT_EQ(read.ControlNum(7), 0);
    // 3700 seconds carry into the hour.
    EXPECT_EQ(DayTimes::Format(read.ControlTime(5), QStringLiteral("hh:nn:ss")),
              QStringLiteral("01:01:40"));
}

TEST(CardRecord, TimeBytesAreLittleEndian)
{
    CardRecordBuilder record;
    record.entries = {{31, 0}};
    QByteArray bytes = record.Build();
    // Entry 1 starts at byte 8 + 3 * 1 = 11 with its code, so its time is in bytes 12 and 13: 0x58
    // + 0x02 * 256 = 88 + 512 = 600.
    bytes[12] = char(0x58);
    bytes[13] = char(0x02);
    clsEcardTagData read;
    read.ReadData(ReadAt, bytes);
    EXPECT_EQ(Seconds(read.ControlTime(1)), 600);
}

TEST(CardRecord, TrailingEntriesWithoutTimeAreEmptied)
{
    struct Case
    {
        const char* name;
        std::vector<CardEntry> entries;
        // Expected ReadingUnitPosIndex; 0 when the record has no code other than zero. With
        // untimed entries at the end it is the first of them, whose code is then emptied.
        int unitPos;
        // Expected activation in seconds of the day. An emptied last entry has time 0, so nothing
        // is taken off the read's time; a record without codes gives 0 instead.
        qint64 activate;
        int lastCode; // code of entry unitPos afterwards
    };
    const Case cases[] = {
        {"reading unit without time", {{31, 65}, {250, 0}}, 2, ReadAtTimeOfDay, 0},
        {"two entries without time", {{31, 65}, {32, 0}, {250, 0}}, 2, ReadAtTimeOfDay, 0},
        {"last entry timed", {{0, 0}, {31, 65}, {250, 600}}, 3, ReadAtTimeOfDay - 600, 250},
        {"no entry at all", {}, 0, 0, 0},
        {"only zero codes", {{0, 10}, {0, 20}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardRecordBuilder record;
        record.entries = c.entries;
        const clsEcardTagData read = ReadFromRecord(record, ReadAt);
        EXPECT_TRUE(read.IsValid());
        EXPECT_EQ(read.ReadingUnitPosIndex, c.unitPos);
        EXPECT_EQ(Seconds(read.ActivateTime), c.activate);
        if (c.unitPos > 0) {
            EXPECT_EQ(read.ControlNum(c.unitPos), c.lastCode);
        }
    }
}

TEST(CardRecord, TextBlockAndDisplayLinesAreOneCharacterPerByte)
{
    CardRecordBuilder record;
    // The lengths are given because a QByteArray made from a plain literal would end at the zero
    // byte. 0x82 0xA0 is one character in Shift-JIS, but must stay two here.
    record.text = QByteArray("EMIT\0SYS", 8) + QByteArray("\x82\xA0\xB1\x5C\x7E", 5);
    // The literal is split before ABC because a hex escape takes in every hex digit that follows,
    // so \xDF would swallow those letters. The 19 bytes fill two lines of eight and three places
    // of the third.
    record.display = QByteArray("LINE-ONE") + QByteArray("\xB1\xB2\x82\xA0\x81\x40\xFF\xDF", 8)
                     + QByteArray("ABC", 3);
    const clsEcardTagData read = ReadFromRecord(record, ReadAt);

    QString text = QStringLiteral("EMIT") + QChar(u'\0') + QStringLiteral("SYS") + QStringLiteral("  ｱ\\~");
    // 4 + 1 + 3 + 5 = 13 characters are set; the block's other 19 zero bytes stay in the string as
    // null characters.
    text += QString(32 - text.size(), QChar(u'\0'));
    EXPECT_EQ(read.EmitSystem, text);
    EXPECT_EQ(read.EmitSystem.size(), 32);
    EXPECT_EQ(read.Display(1), QStringLiteral("LINE-ONE"));
    EXPECT_EQ(read.Display(2), QStringLiteral("ｱｲ   @ ﾟ"));
    EXPECT_EQ(read.Display(3), QStringLiteral("ABC") + QString(5, QChar(u'\0')));
}

TEST(CardRecord, ZeroReadTimeMeansNow)
{
    CardRecordBuilder record;
    record.entries = {{31, 65}};
    const QByteArray bytes = record.Build();
    // The clock's whole second when the reads begin.
    const qint64 before = qint64(std::floor(DayTimes::Now() * DayTimes::SecondsPerDay));
    clsEcardTagData read;
    read.ReadData(bytes);
    clsEcardTagData zero;
    zero.ReadData(0, bytes);
    const qint64 after = Seconds(DayTimes::Now());
    for (const clsEcardTagData* r : {&read, &zero}) {
        EXPECT_GE(Seconds(r->ReadTime), before);
        EXPECT_LE(Seconds(r->ReadTime), after);
        // The clock's milliseconds are cut off: the read time is a whole second.
        const double seconds = DayTimes::TimeOfDay(r->ReadTime) * DayTimes::SecondsPerDay;
        // Times are fractions of a day in a double, so a whole second doesn't multiply back
        // exactly and needs a tolerance.
        EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
        EXPECT_EQ(Seconds(r->ActivateTime), Seconds(DayTimes::TimeOfDay(r->ReadTime)) - 65);
    }
}

TEST(CardRecord, AShortArrayGivesAnEmptyInvalidRead)
{
    CardRecordBuilder record;
    record.ecardNo = 123456;
    record.entries = {{31, 65}, {250, 600}};
    const QByteArray full = record.Build();
    for (const int size : {0, 1, 100, clsEcardTagData::RecordSize - 1}) {
        SCOPED_TRACE(size);
        // Each size starts from a filled read, so the zeros below prove that a short array wipes
        // the earlier content and not just that a new read is empty.
        clsEcardTagData read = ReadFromRecord(record, ReadAt);
        ASSERT_TRUE(read.IsValid());
        read.ReadData(ReadAt, full.left(size));
        EXPECT_FALSE(read.IsValid());
        EXPECT_EQ(read.EcardNo, 0);
        EXPECT_EQ(read.ReadingUnitPosIndex, 0);
        EXPECT_EQ(read.ControlNum(1), 0);
        EXPECT_EQ(read.ReadTime, 0);
    }
    // A longer array holds the record in its first bytes.
    clsEcardTagData longer;
    longer.ReadData(ReadAt, full + QByteArray(5, '\x01'));
    EXPECT_TRUE(longer.IsValid());
    EXPECT_EQ(longer.EcardNo, 123456);
}
