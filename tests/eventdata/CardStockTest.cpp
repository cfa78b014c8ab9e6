// The card stock: one read per card content, and the reads grouped by card number.
#include "CardRecordBuilder.h"
#include "clsEcardTagStock.h"

#include <gtest/gtest.h>

namespace {

// Builds the read by way of the binary record, so its entries go through the same clean-up as a
// card's. The shared pointer is what the stock takes by reference and may exchange for one it
// already holds.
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
    // Six hours later and with a second 250 entry. Neither counts as content: the stock's key
    // leaves out the read time and ends before the reading unit's entry, so both reads give
    // 123456/0,0/31,65.
    auto again = Read(123456, {{0, 0}, {31, 65}, {250, 600}, {250, 900}}, ReadAt + 0.25);
    // Address and unique key are noted before the first add, since the adds may change the
    // pointers passed in.
    const auto firstPtr = first.get();
    const QString firstKey = first->UniqueKey();

    // Starts at the opposite of the expected answer, so the check fails if Add2 leaves it
    // untouched.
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
    // One whole day later, as a time value counts in days.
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
    // Same entries as run1 under another number: it must get its own place in the table and stay
    // out of the list of 77.
    auto other = Read(78, {{31, 65}, {250, 600}});
    auto run2 = Read(77, {{32, 70}, {250, 700}}, ReadAt + 0.1);
    stock.Add(run1);
    stock.Add(other);
    stock.Add(run2);

    const auto list = stock.TagListOfNumber(77);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    // Item counts from 1, while the vector from Items below counts from 0. Both keep the order in
    // which the reads were added.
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
    // StockKey joins hex values without separators. 7716 is 1E24, followed by 0, 0, 1F, 41; 123456
    // is 1E240, followed by 0, 1F, 4, 1. Both give 1E24001F41, so the stock has to go by
    // StockLookupKey, whose separators keep the two apart.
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
    // Stocking another number must not make a list for 42, and neither may the earlier question
    // for it.
    EXPECT_FALSE(stock.TagListOfNumber(42));
    EXPECT_TRUE(stock.TagListOfNumber(41));
}

TEST(CardStock, ClearStartsNewTables)
{
    clsEcardTagStock stock;
    auto read = Read(41, {{31, 65}});
    stock.Add(read);
    // Holding the list across Clear shows that it lives on with its read, while the stock forgets
    // the number and later adds don't reach it.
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

TEST(CardStock, LongReadsThatDifferOnlyInOneKeyedFieldAreBothKept)
{
    // Entry 6, {240, 300}, is the last one in the key; the 250 after it ends the key.
    const std::vector<CardEntry> run = {{0, 0}, {31, 65}, {32, 130}, {33, 200}, {34, 260}, {240, 300}, {250, 330}};
    // Returns a copy of the run with one entry replaced; the index counts from 0, so 1 is the
    // entry {31, 65}.
    const auto changed = [&run](size_t entry, CardEntry value) {
        std::vector<CardEntry> entries = run;
        entries[entry] = value;
        return entries;
    };
    struct Case
    {
        const char* name;
        int ecardNo;
        std::vector<CardEntry> entries;
        bool sameContent;
    };
    // Near misses of one key. Turning {31, 65} into {3, 165} moves just the comma, from 31,65 to
    // 3,165, and 12345 is the front part of 123456. A lookup that compared digits loosely or just
    // part of the key would merge them.
    const Case cases[] = {
        {"one second later at one control", 123456, changed(2, {32, 131}), false},
        {"a code's last digit moved into its time", 123456, changed(1, {3, 165}), false},
        {"another card number", 123457, run, false},
        {"a card number one digit shorter", 12345, run, false},
        {"the last kept entry's time", 123456, changed(5, {240, 301}), false},
        {"a reading unit entry after the last one", 123456,
         [&run] { auto e = run; e.push_back({250, 400}); return e; }(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsEcardTagStock stock;
        auto first = Read(123456, run);
        auto second = Read(c.ecardNo, c.entries, ReadAt + 0.01);
        // Makes sure the cases really run with long keys, as a shorter run would pass without
        // testing them.
        ASSERT_GE(first->StockLookupKey().size(), 16);
        // Add2 may point second at the stored read, so the read as built is kept for the checks
        // after it.
        const auto original = second;
        stock.Add(first);
        bool hasRead = false;
        std::shared_ptr<const clsEcardTagStock::TagList> list;
        stock.Add2(second, hasRead, list);
        EXPECT_EQ(hasRead, c.sameContent);
        EXPECT_EQ(stock.TagTable().Count(), c.sameContent ? 1 : 2);
        EXPECT_EQ(second, c.sameContent ? first : original);
        // Each is found again under the key text its list shows.
        EXPECT_EQ(stock.TagTable().Item(first->StockLookupKey()).value_or(nullptr), first);
        EXPECT_EQ(stock.TagTable().Item(original->StockLookupKey()).value_or(nullptr),
                  c.sameContent ? first : original);
    }
}

TEST(CardStock, ANumbersListHandedOutIsJoinedByItsLaterReads)
{
    clsEcardTagStock stock;
    auto run1 = Read(77, {{31, 65}, {250, 600}});
    stock.Add(run1);
    auto held = stock.TagListOfNumber(77);
    ASSERT_TRUE(held);
    // Lists of many other numbers come and go meanwhile.
    for (qint32 n = 1000; n < 1300; ++n) {
        auto other = Read(n, {{31, 65}});
        stock.Add(other);
        ASSERT_EQ(stock.TagListOfNumber(n)->Count(), 1);
    }
    auto run2 = Read(77, {{32, 70}, {250, 700}}, ReadAt + 0.1);
    bool hasRead = true;
    std::shared_ptr<const clsEcardTagStock::TagList> fromAdd;
    stock.Add2(run2, hasRead, fromAdd);
    EXPECT_FALSE(hasRead);
    // Compares addresses: while someone holds a number's list, the stock hands out that same list
    // and adds later reads to it.
    EXPECT_EQ(fromAdd, held);
    EXPECT_EQ(stock.TagListOfNumber(77), held);
    ASSERT_EQ(held->Count(), 2);
    EXPECT_EQ(held->Item(2).value(), run2);

    // Once no one holds it, the list is made afresh with every read of the number in order.
    held.reset();
    fromAdd.reset();
    const auto fresh = stock.TagListOfNumber(77);
    ASSERT_EQ(fresh->Count(), 2);
    EXPECT_EQ(fresh->Item(1).value(), run1);
    EXPECT_EQ(fresh->Item(2).value(), run2);
}
