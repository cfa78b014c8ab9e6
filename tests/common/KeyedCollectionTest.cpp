/*
 * Exercises a collection that keeps items in order of arrival and finds them by position, counted
 * from 1, or by a text key that ignores ASCII case. Removing an item moves the later ones down a
 * position, and Replace drops the key's old item and appends the new one. The larger tests either
 * replay operations on a plain list and compare, or remove keys in bulk and look everything up
 * again. The last test builds collections with a function that derives the key from the item.
 */
#include "KeyedCollection.h"
#include <gtest/gtest.h>

TEST(KeyedCollection, KeysFoldAsciiLettersOnlyAndRefuseDuplicates)
{
    KeyedCollection<int> c;
    EXPECT_TRUE(c.Add(1, "m21"));
    // The refused Add must leave the first item in place, which the count and the lookup after it
    // confirm.
    EXPECT_FALSE(c.Add(2, "M21"));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item("M21").value(), 1);
    // Full-width letters are not folded.
    EXPECT_TRUE(c.Add(3, QString::fromUtf8("ｍ21")));
    // The stored key has the small full-width letter, so asking with the capital one finds
    // nothing.
    EXPECT_FALSE(c.Item(QString::fromUtf8("Ｍ21")).has_value());
}

TEST(KeyedCollection, LookupsOutOfRangeGiveNothingAndReplaceMovesToEnd)
{
    KeyedCollection<int> c;
    c.Add(1, "a");
    c.Add(2, "b");
    c.Add(3);
    // Positions run from 1 to Count(), so with three items both 0 and 4 lie outside.
    EXPECT_FALSE(c.Item(0).has_value());
    EXPECT_FALSE(c.Item(4).has_value());
    EXPECT_FALSE(c.Item("zz").has_value());
    // "A" folds onto the key "a", so item 1 goes and 10 is appended: the order becomes 2, 3, 10.
    c.Replace(10, "A");
    EXPECT_EQ(c.Item(3).value(), 10);
    EXPECT_EQ(c.Item(1).value(), 2);
    EXPECT_EQ(c.Item("b").value(), 2);
    EXPECT_TRUE(c.Remove("b"));
    // With "b" gone the order is 3, 10. Key "a" has to follow its item from position 3 to position
    // 2.
    EXPECT_EQ(c.Item("a").value(), 10);
}

TEST(KeyedCollection, RemovingInTheMiddleKeepsEveryOtherKeyOnItsItem)
{
    KeyedCollection<int> c;
    c.Add(1, "a");
    c.Add(2);
    c.Add(3, "c");
    c.Add(4, "d");
    // An int argument removes by position and text removes by key. This takes the unkeyed 2,
    // leaving 1, 3, 4, and the next line takes 3.
    EXPECT_TRUE(c.Remove(2));
    EXPECT_TRUE(c.Remove("c"));
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item("a").value(), 1);
    EXPECT_EQ(c.Item("d").value(), 4);
    EXPECT_FALSE(c.Contains("c"));
    // Removing "c" freed the key, so it may be added again in either case; the item goes to the
    // end, not to its former place.
    EXPECT_TRUE(c.Add(5, "C"));
    EXPECT_EQ(c.Item(3).value(), 5);
    EXPECT_EQ(c.Item("c").value(), 5);
}

namespace {

// The same operations on a plain list, the way the collection behaved when every removal moved
// the entries behind it.
struct PlainList
{
    std::vector<std::pair<int, QString>> entries; // item, folded key ("" = none)

    // Returns a zero-based index, unlike the collection's positions, or -1 when nothing matches.
    // Unkeyed entries are passed over, so they can never be found by key.
    int Find(const QString& key) const
    {
        const QString folded = FoldKeyAscii(key);
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].second.isEmpty() && entries[i].second == folded)
                return int(i);
        return -1;
    }
    // Erasing before appending is what sends a replaced key to the end. A key not yet present is
    // simply appended.
    void Replace(int item, const QString& key)
    {
        if (const int at = Find(key); at >= 0)
            entries.erase(entries.begin() + at);
        entries.push_back({item, FoldKeyAscii(key)});
    }
};

// A step to be replayed on both containers. What item means depends on kind: the value to store
// for Add, AddKeyed and Replace, a position from 1 for RemovePosition and ReadPosition, and
// nothing for RemoveKey.
struct Operation
{
    enum Kind { Add, AddKeyed, Replace, RemoveKey, RemovePosition, ReadPosition } kind;
    int item;
    QString key;
};

struct RepeatCase
{
    const char* name;
    std::vector<Operation> operations;
};

// In the second round the key replaced is the one at the front each time, so removals eat the list
// from its start while it grows at its end. With 3000 keys, item 3000 displaces item 0, and items
// 3000 to 5999 remain in order.
std::vector<Operation> EveryKeyTwice(int count)
{
    std::vector<Operation> ops;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < count; ++i)
            ops.push_back({Operation::Replace, round * count + i, QString::number(1000 + i)});
    return ops;
}

// Two entries stay in front while a single key, spelled in alternating case, is replaced behind
// them. For a count of 2000 the list ends as -1, -2, 1999, -3.
std::vector<Operation> OneKeyOverAndOver(int count)
{
    std::vector<Operation> ops{{Operation::AddKeyed, -1, "first"}, {Operation::Add, -2, {}}};
    for (int i = 0; i < count; ++i)
        ops.push_back({Operation::Replace, i, i % 2 ? "key" : "KEY"});
    ops.push_back({Operation::AddKeyed, -3, "last"});
    return ops;
}

// The different remainders make the kinds of operation fall in changing combinations. Step 0
// stores "k0", adds an unkeyed item, reads and removes position 1, and then asks to remove "K0",
// which is already gone, so a failed removal is compared too.
std::vector<Operation> RepeatsMixedWithPositionsAndRemovals(int count)
{
    std::vector<Operation> ops;
    for (int i = 0; i < count; ++i) {
        ops.push_back({Operation::Replace, i, QString("k%1").arg(i % 37)});
        if (i % 5 == 0)
            ops.push_back({Operation::Add, 10000 + i, {}});
        if (i % 7 == 0)
            ops.push_back({Operation::ReadPosition, 1 + i % 20, {}});
        if (i % 11 == 0)
            ops.push_back({Operation::RemovePosition, 1 + i % 9, {}});
        if (i % 13 == 0)
            ops.push_back({Operation::RemoveKey, 0, QString("K%1").arg(i % 19)});
    }
    return ops;
}

} // namespace

TEST(KeyedCollection, RepeatedKeysKeepOrderAndLookupsAsIfEveryRemovalMovedTheRest)
{
    const RepeatCase cases[] = {
        {"every key listed twice", EveryKeyTwice(3000)},
        {"one key replaced over and over, folded both ways", OneKeyOverAndOver(2000)},
        {"repeats between positional reads and removals", RepeatsMixedWithPositionsAndRemovals(1500)},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedCollection<int> collection;
        PlainList plain;
        for (const Operation& op : c.operations) {
            switch (op.kind) {
            case Operation::Add:
                collection.Add(op.item);
                plain.entries.push_back({op.item, QString()});
                break;
            case Operation::AddKeyed:
                // The collection must accept the key exactly when the model does not hold it yet.
                // A refusal leaves both unchanged, hence the second check before the push.
                ASSERT_EQ(collection.Add(op.item, op.key), plain.Find(op.key) < 0);
                if (plain.Find(op.key) < 0)
                    plain.entries.push_back({op.item, FoldKeyAscii(op.key)});
                break;
            case Operation::Replace:
                collection.Replace(op.item, op.key);
                plain.Replace(op.item, op.key);
                break;
            case Operation::RemoveKey: {
                // The index is looked up before the collection is changed and serves twice: as the
                // expected result and as the place to erase.
                const int at = plain.Find(op.key);
                ASSERT_EQ(collection.Remove(op.key), at >= 0);
                if (at >= 0)
                    plain.entries.erase(plain.entries.begin() + at);
                break;
            }
            case Operation::RemovePosition: {
                // Generated positions start at 1, so the upper bound is the one that needs
                // checking.
                const bool inRange = op.item <= int(plain.entries.size());
                ASSERT_EQ(collection.Remove(op.item), inRange);
                if (inRange)
                    plain.entries.erase(plain.entries.begin() + (op.item - 1));
                break;
            }
            case Operation::ReadPosition:
                // Positions past the end must read as an empty optional; the others map to index
                // item - 1.
                ASSERT_EQ(collection.Item(op.item),
                          op.item <= int(plain.entries.size()) ? std::optional<int>(plain.entries[size_t(op.item - 1)].first)
                                                               : std::nullopt);
                break;
            }
        }

        ASSERT_EQ(collection.Count(), int(plain.entries.size()));
        std::vector<int> expected;
        for (const auto& [item, key] : plain.entries)
            expected.push_back(item);
        EXPECT_EQ(collection.Items(), expected);
        for (size_t i = 0; i < plain.entries.size(); ++i) {
            ASSERT_EQ(collection.Item(int(i) + 1), plain.entries[i].first);
            if (!plain.entries[i].second.isEmpty()) {
                // The lookup uses lower case whichever case the fold stores, so folding on lookup
                // is tested along with the key's position.
                ASSERT_EQ(collection.Item(plain.entries[i].second.toLower()), plain.entries[i].first);
            }
        }
        // A key that went stays gone, and may come back at the end.
        for (const auto& [item, key] : plain.entries) {
            if (key.isEmpty())
                continue;
            // This changes the collection but not the model, so they no longer match afterwards.
            // That is why the loop ends after the first keyed entry.
            ASSERT_TRUE(collection.Remove(key));
            EXPECT_FALSE(collection.Contains(key));
            EXPECT_TRUE(collection.Add(-7, key));
            EXPECT_EQ(collection.Item(collection.Count()), -7);
            break;
        }
    }
}

TEST(KeyedCollection, KeysOfDigitsAndSeparatorsStayDistinctAndAreFoundByTheirText)
{
    // Keys of digits, "/", "," and "-" are held as a number up to 16 characters and packed beyond:
    // no two of these may meet.
    const QStringList keys = {
        "", "0", "00", "1", "01", "10", "-", "9999999999999999", "99999999999999999", "A", "a0",
        "100000/0,0/31,45", "100000/0,0/31,450", "100000/0,0/31,4", "100000/0,0/314,5", "100000/0,0/31,45/",
        "100000/0,0/31,45/0",
        "-100000/0,0/31,45", "100000/0,0/31,4-5", "1000000000000000", "10000000000000000", "1000000000000000/",
        "100000/0,0/31,4A", "100000/0,0/31,4a5", "100000/0,0/31,4 5", "100000/0,0/31,4\xef\xbc\x95",
    };
    KeyedCollection<int> c;
    // Each key is stored with its index as the item, so 23, 11 and 10 further down name entries of
    // this list. "100000/0,0/31,45" has exactly 16 characters and the same text ending in 450 has
    // 17, which puts neighbours on both sides of the limit.
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        ASSERT_TRUE(c.Add(i, keys[i]));
    }
    // Lookups wait until all keys are in, so a key that meets another one shows up as a wrong item
    // or as a missing one.
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        EXPECT_EQ(c.Item(keys[i]), i);
        EXPECT_FALSE(c.Add(-1, keys[i]));
    }
    // Letters still fold in a long key; a short one is not packed and still found.
    EXPECT_EQ(c.Item("100000/0,0/31,4A5"), 23);
    // This is a prefix of several stored keys but was never added itself, so a partial match would
    // be caught.
    EXPECT_FALSE(c.Contains("100000/0,0/31,"));
    // The item with index 12 goes and 99 is appended. The 16-character key next to it must still
    // lead to 11.
    c.Replace(99, "100000/0,0/31,450");
    EXPECT_EQ(c.Item(c.Count()), 99);
    EXPECT_EQ(c.Item("100000/0,0/31,45"), 11);
    EXPECT_EQ(c.Item("A0"), 10);
}

TEST(KeyedCollection, ManyLongKeysRemovedLeaveTheOthersFoundAndMayComeBack)
{
    // Long keys of both kinds, most of them removed again, so the table's runs and the kept key
    // text are reorganised under the keys that stay.
    const auto keyOf = [](int i) {
        // Every fourth key holds letters and blanks, the rest just digits, "/" and ",". keyOf(1)
        // is "100001/31,7/32,11/240,13", 24 characters long, so it is beyond the 16 that fit a
        // number.
        return i % 4 == 0 ? QString("Runner %1 of club %2 in class M%3").arg(i).arg(i % 97).arg(i % 13)
                          : QString("%1/31,%2/32,%3/240,%4").arg(100000 + i).arg(i * 7).arg(i * 11).arg(i * 13);
    };
    constexpr int Count = 12000;
    KeyedCollection<int> c;
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(c.Add(i, keyOf(i)));
    for (int i = 0; i < Count; ++i) {
        if (i % 3 == 0)
            continue;
        // Two of every three keys go, 8000 in all, spelled in lower case so that the lettered ones
        // also rely on folding.
        ASSERT_TRUE(c.Remove(keyOf(i).toLower())) << i;
    }
    ASSERT_EQ(c.Count(), Count / 3);
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        // Removed keys are looked up as well as kept ones, since a leftover entry could lead to an
        // item that has since moved.
        ASSERT_EQ(c.Item(keyOf(i)), i % 3 == 0 ? std::optional<int>(i) : std::nullopt);
    }
    // Removed keys come back at the end; kept ones are still refused.
    EXPECT_TRUE(c.Add(-1, keyOf(1)));
    EXPECT_FALSE(c.Add(-3, keyOf(3)));
    EXPECT_EQ(c.Item(c.Count()), -1);
    EXPECT_EQ(c.Item(1), 0);
    EXPECT_EQ(c.Item(keyOf(1)), -1);
    // Emptied by position, the collection files the same keys again.
    while (c.Count() > 0)
        ASSERT_TRUE(c.Remove(1));
    // By now 4001 items have gone from the front: the 4000 kept ones and the one added back.
    EXPECT_FALSE(c.Contains(keyOf(0)));
    EXPECT_TRUE(c.Add(5, keyOf(0)));
    EXPECT_EQ(c.Item(keyOf(0)), 5);
}

TEST(KeyedCollection, KeysWorkedOutFromTheItemsAreFoundAsKeptOnesAre)
{
    // The collection keeps no key text: each lookup that meets a hash checks the item found, so
    // removals, compaction and a replace must leave every position on its own item.
    const auto keyOf = [](int i) {
        return i % 4 == 0 ? QString("Runner %1 of club %2").arg(i).arg(i % 97)
                          : QString("%1/31,%2/32,%3/240,%4").arg(100000 + i).arg(i * 7).arg(i * 11).arg(i * 13);
    };
    constexpr int Count = 3000;
    // The function passed in yields an item's key. Items here are their own keys, so a wrong
    // position would show directly as the wrong text.
    KeyedCollection<QString> c([](const QString& item) { return item; });
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(c.Add(keyOf(i), keyOf(i)));
    // Index 8 has a lettered key, so the refusal depends on comparing the derived key with ASCII
    // case ignored.
    EXPECT_FALSE(c.Add(QString("other"), keyOf(8).toLower()));
    // Takes indices 1, 4, 7 and so on up to 2998, a thousand in all, which leaves 2000.
    for (int i = 1; i < Count; i += 3)
        ASSERT_TRUE(c.Remove(keyOf(i).toLower())) << i;
    // The last half of the rest goes by position: 1500 and on.
    while (c.Count() > Count / 3)
        ASSERT_TRUE(c.Remove(c.Count()));
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        // Below 1500 there are 1000 indices that survive the removal by key, exactly the number
        // left after the removal from the end.
        const bool kept = i % 3 != 1 && i < Count / 2;
        EXPECT_EQ(c.Item(keyOf(i).toLower()), kept ? std::optional<QString>(keyOf(i)) : std::nullopt);
    }
    // The same key and item go in again, but the entry still moves from first to last. Index 1 was
    // removed earlier, so keyOf(2) is now in front.
    c.Replace(keyOf(0), keyOf(0));
    EXPECT_EQ(c.Item(c.Count()), keyOf(0));
    EXPECT_EQ(c.Item(keyOf(0)), keyOf(0));
    EXPECT_EQ(c.Item(1), keyOf(2));
    // Short keys are held in the value and need no check.
    KeyedCollection<QString> shortKeys([](const QString& item) { return item; });
    EXPECT_TRUE(shortKeys.Add(QString("m21"), QString("m21")));
    EXPECT_TRUE(shortKeys.Add(QString("42"), QString("42")));
    EXPECT_EQ(shortKeys.Item("M21"), QString("m21"));
    // A leading zero is part of the key: "042" and "42" differ although their numeric values are
    // equal.
    EXPECT_FALSE(shortKeys.Contains("042"));
}
