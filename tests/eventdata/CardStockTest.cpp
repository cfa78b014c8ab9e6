// The card stock: one read per card content, and the reads grouped by card number.
#include "CardRecordBuilder.h"
#include "clsEcardTagStock.h"

#include <gtest/gtest.h>

namespace {

clsEcardTagStock::TagPtr Read(int ecardNo, std::vector<CardEntry> entries, DayTime readTime = ReadAt)
{
    CardRecordBuilder record;
    record.ecardNo = ecardNo;
    record.entries = std::move(entries);
    return std::make_shared<clsEcardTagData>(ReadFromRecord(record, readTime));
}

} // namespace

TEST(CardStock, SameContentIsStockedOnce)
{
    clsEcardTagStock stock;
    auto first = Read(123456, {{0, 0}, {31, 65}, {250, 600}});
    auto again = Read(123456, {{0, 0}, {31, 65}, {250, 600}, {250, 900}}, ReadAt + 0.25);
    const auto firstPtr = first.get();
    const QString firstKey = first->UniqueKey();

    bool hasRead = true;
    std::shared_ptr<const clsEcardTagStock::TagList> list;
    stock.Add2(first, hasRead, list);
    EXPECT_FALSE(hasRead);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 1);

    stock.Add2(again, hasRead, list);
    EXPECT_TRUE(hasRead);
    EXPECT_EQ(again.get(), firstPtr); // the caller now holds the stored read
    EXPECT_EQ(again->UniqueKey(), firstKey);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(stock.TagTable().Count(), 1);
}

TEST(CardStock, AddAlsoHandsBackTheStoredRead)
{
    clsEcardTagStock stock;
    auto first = Read(5, {{31, 65}});
    auto again = Read(5, {{31, 65}}, ReadAt + 1);
    stock.Add(first);
    stock.Add(again);
    EXPECT_EQ(again, first);
    EXPECT_EQ(stock.TagTable().Count(), 1);
}

TEST(CardStock, DifferentContentsOfOneNumberAreBothKept)
{
    clsEcardTagStock stock;
    auto run1 = Read(77, {{31, 65}, {250, 600}});
    auto other = Read(78, {{31, 65}, {250, 600}});
    auto run2 = Read(77, {{32, 70}, {250, 700}}, ReadAt + 0.1);
    stock.Add(run1);
    stock.Add(other);
    stock.Add(run2);

    const auto list = stock.TagListOfNumber(77);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(1).value(), run1);
    EXPECT_EQ(list->Item(2).value(), run2);

    const auto table = stock.TagTable().Items();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], run1);
    EXPECT_EQ(table[1], other);
    EXPECT_EQ(table[2], run2);
    EXPECT_EQ(stock.TagTable().Item(run2->StockLookupKey()).value(), run2);
}

TEST(CardStock, ReadsSharingAStockKeyTextAreBothKept)
{
    clsEcardTagStock stock;
    auto a = Read(7716, {{0, 0}, {31, 65}, {250, 600}});
    auto b = Read(123456, {{0, 31}, {4, 1}, {250, 600}});
    ASSERT_EQ(a->StockKey(), b->StockKey());
    const auto bPtr = b.get();
    bool hasRead = true;
    std::shared_ptr<const clsEcardTagStock::TagList> list;
    stock.Add(a);
    stock.Add2(b, hasRead, list);
    EXPECT_FALSE(hasRead);
    EXPECT_EQ(b.get(), bPtr);
    EXPECT_EQ(stock.TagTable().Count(), 2);
    ASSERT_TRUE(stock.TagListOfNumber(123456));
    EXPECT_EQ(stock.TagListOfNumber(123456)->Count(), 1);
}

TEST(CardStock, UnknownNumberHasNoList)
{
    clsEcardTagStock stock;
    EXPECT_FALSE(stock.TagListOfNumber(42));
    auto read = Read(41, {{31, 65}});
    stock.Add(read);
    EXPECT_FALSE(stock.TagListOfNumber(42));
    EXPECT_TRUE(stock.TagListOfNumber(41));
}

TEST(CardStock, ClearStartsNewTables)
{
    clsEcardTagStock stock;
    auto read = Read(41, {{31, 65}});
    stock.Add(read);
    const auto oldList = stock.TagListOfNumber(41);
    stock.Clear();
    EXPECT_EQ(stock.TagTable().Count(), 0);
    EXPECT_FALSE(stock.TagListOfNumber(41));
    ASSERT_TRUE(oldList);
    EXPECT_EQ(oldList->Count(), 1);

    // The same content can be stocked again after a clear.
    auto again = Read(41, {{31, 65}});
    const auto againPtr = again.get();
    stock.Add(again);
    EXPECT_EQ(again.get(), againPtr);
    EXPECT_EQ(stock.TagTable().Count(), 1);
    EXPECT_EQ(oldList->Count(), 1);
}
