// Keys of a card read: the unique key of one read and the stock keys of its content.
#include "CardRecordBuilder.h"
#include "CardTextLine.h"
#include "clsEcardTagData.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(EcardKeys, StockKeyFollowsTheReadingUnitRule)
{
    struct Case
    {
        const char* name;
        int ecardNo;
        std::vector<CardEntry> entries;
        const char* stockKey;
    };
    // The key is the card number, then code and time of each kept entry, in hex without padding or
    // separators. 123456 is 1E240, entry 0,0 gives 00 and entry 31,65 gives 1F41, together
    // 1E240001F41. In the third case two of the four entries carry code 250 and the last two
    // entries drop out, so 32,200 is lost while the inner 250,100 stays as FA64.
    const Case cases[] = {
        {"reading unit entry left out", 123456, {{0, 0}, {31, 65}, {250, 600}}, "1E240001F41"},
        {"second reading unit entry left out too", 123456,
         {{0, 0}, {31, 65}, {250, 600}, {250, 900}}, "1E240001F41"},
        {"entry before an inner reading unit entry left out", 9,
         {{31, 65}, {250, 100}, {32, 200}, {250, 600}}, "91F41FA64"},
        {"no reading unit: every entry kept", 9, {{31, 65}, {32, 200}, {33, 300}},
         "91F4120C8"
         "2112C"},
        {"one entry still writes entries 1 and 2", 255, {{31, 65}}, "FF1F4100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardRecordBuilder record;
        record.ecardNo = c.ecardNo;
        record.entries = c.entries;
        const clsEcardTagData read = ReadFromRecord(record, ReadAt);
        EXPECT_EQ(read.StockKey(), QString::fromLatin1(c.stockKey));
    }
}

TEST(EcardKeys, StockKeyOfANewReadHoldsTwoEmptyEntries)
{
    const clsEcardTagData read;
    // One 0 for the card number and two for each of the two entries that are written at the least.
    EXPECT_EQ(read.StockKey(), QStringLiteral("00000"));
    // The read time of a new read is written as 99/12/30 00:00:00, followed by card number 0.
    EXPECT_EQ(read.UniqueKey(), QStringLiteral("9912300000000"));
}

TEST(EcardKeys, StockKeyWritesNegativeNumbersAsTwosComplement)
{
    const clsEcardTagData read =
        ReadOfCardLine(QStringLiteral("25/12/02 10:11:12, Card No. (-5), (2005,Week 12), -1, 00:00:10"));
    ASSERT_TRUE(read.IsValid());
    // Negative values take 32 bits: -5 is FFFFFFFB and code -1 is FFFFFFFF. Then come A for 10
    // seconds and 00 for the empty second entry. The unique key below writes the same card number
    // in decimal, with its sign.
    EXPECT_EQ(read.StockKey(), QStringLiteral("FFFFFFFBFFFFFFFFA00"));
    EXPECT_EQ(read.UniqueKey(), QStringLiteral("251202101112-5"));
}

TEST(EcardKeys, StockKeyIgnoresReadTimeDisplayAndProductionData)
{
    CardRecordBuilder first;
    first.ecardNo = 123456;
    first.week = 12;
    first.year = 5;
    first.display = "ABCDEFGH";
    first.entries = {{0, 0}, {31, 65}, {250, 600}};
    CardRecordBuilder second = first;
    second.week = 13;
    second.year = 6;
    second.display = "ZZZZZZZZ";
    // A further reading unit entry at the end is left out of the key as well, so the stocked
    // content stays the same.
    second.entries.push_back({250, 900});

    const clsEcardTagData a = ReadFromRecord(first, ReadAt);
    const clsEcardTagData b = ReadFromRecord(second, ReadAt + 1.5);
    EXPECT_EQ(a.StockKey(), b.StockKey());
    EXPECT_EQ(a.StockLookupKey(), b.StockLookupKey());
    // The card number is the same in both, so the read time alone makes the unique keys differ.
    EXPECT_NE(a.UniqueKey(), b.UniqueKey());
}

// Without separators, different contents can run together into one stock key. 7716 is 1E24,
// followed by 0, 0, 1F, 41; 123456 is 1E240, followed by 0, 1F, 4, 1. Both read 1E24001F41, so the
// stock key alone does not identify a content, while the lookup key does.
TEST(EcardKeys, StockLookupKeySeparatesContentsThatShareAStockKey)
{
    CardRecordBuilder first;
    first.ecardNo = 7716;
    first.entries = {{0, 0}, {31, 65}, {250, 600}};
    CardRecordBuilder second;
    second.ecardNo = 123456;
    second.entries = {{0, 31}, {4, 1}, {250, 600}};

    const clsEcardTagData a = ReadFromRecord(first, ReadAt);
    const clsEcardTagData b = ReadFromRecord(second, ReadAt);
    EXPECT_EQ(a.StockKey(), QStringLiteral("1E24001F41"));
    EXPECT_EQ(b.StockKey(), QStringLiteral("1E24001F41"));
    EXPECT_NE(a.StockLookupKey(), b.StockLookupKey());
}

TEST(EcardKeys, UniqueKeyIsReadTimeThenCardNumber)
{
    CardRecordBuilder record;
    record.ecardNo = 123456;
    record.entries = {{31, 65}};
    EXPECT_EQ(ReadFromRecord(record, ReadAt).UniqueKey(), QStringLiteral("251202101112123456"));
    // Afternoon hours are written on the 24-hour clock, single digits padded.
    EXPECT_EQ(ReadFromRecord(record, DayTimes::FromParts(2009, 1, 5, 17, 3, 4)).UniqueKey(),
              QStringLiteral("090105170304123456"));
}

// Indexes count from 1: Display takes 1 to 3, ControlNum and ControlTime take 1 to 50. Both ends
// are tried, since an index counted from 0 would otherwise slip through.
TEST(EcardKeys, AccessorsRefuseAnIndexOutOfRange)
{
    const clsEcardTagData read;
    EXPECT_THROW(read.Display(0), std::out_of_range);
    EXPECT_THROW(read.Display(4), std::out_of_range);
    EXPECT_THROW(read.ControlNum(0), std::out_of_range);
    EXPECT_THROW(read.ControlNum(51), std::out_of_range);
    EXPECT_THROW(read.ControlTime(0), std::out_of_range);
    EXPECT_THROW(read.ControlTime(51), std::out_of_range);
    EXPECT_NO_THROW(read.Display(3));
    EXPECT_NO_THROW(read.ControlNum(50));
    EXPECT_NO_THROW(read.ControlTime(50));
}

TEST(EcardKeys, NewReadIsEmptyAndInvalid)
{
    const clsEcardTagData read;
    EXPECT_FALSE(read.IsValid());
    EXPECT_EQ(read.EcardNo, 0);
    EXPECT_EQ(read.ReadingUnitPosIndex, 0);
    EXPECT_EQ(read.Display(1), QString());
    EXPECT_TRUE(read.EmitSystem.isEmpty());
    // Unused entries read as zero up to the last one; they do not throw.
    for (int k = 1; k <= clsEcardTagData::EntryCount; ++k) {
        EXPECT_EQ(read.ControlNum(k), 0);
        EXPECT_EQ(read.ControlTime(k), 0);
    }
}
