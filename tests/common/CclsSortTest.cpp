/*
 * Checks a sorted list by filing lines under number or text keys and reading them back by
 * position. Positions run from 1 to Count(), keys ascend, and a new line goes in front of the
 * lines with an equal key. That makes the order of the inserts part of each expected result. Ranks
 * are a separate step: they are filled only by CalcRankOrder() and go stale with later inserts.
 * Each test builds its own list, so no state passes between them.
 */
#include "CclsSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

struct Result
{
    QString name;
};

std::shared_ptr<Result> R(const char* name) { return std::make_shared<Result>(Result{name}); }

QStringList Names(const CclsSort& list)
{
    QStringList out;
    // Positions start at 1 and include Count(); starting at 0 would make ObjectItem throw.
    for (int i = 1; i <= list.Count(); ++i)
        out << list.ObjectItem<Result>(i)->name;
    return out;
}

} // namespace

TEST(CclsSort, NewLineGoesBeforeTheFirstEqualOrGreaterKey)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<double, const char*>> inserts;
        QStringList expected;
    };
    // In the first case 5 a, 3 b and 8 c give b, a, c; the second key 3 then stops in front of b,
    // giving d, b, a, c.
    const Case cases[] = {
        {"later equal key first", {{5, "a"}, {3, "b"}, {8, "c"}, {3, "d"}}, {"d", "b", "a", "c"}},
        {"one line", {{1, "a"}}, {"a"}},
        {"greatest appended", {{1, "a"}, {2, "b"}, {3, "c"}, {9, "z"}}, {"a", "b", "c", "z"}},
        {"smallest first", {{5, "a"}, {6, "b"}, {7, "c"}, {8, "d"}, {1, "z"}},
         {"z", "a", "b", "c", "d"}},
        {"all equal newest first", {{2, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {2, "e"}},
         {"e", "d", "c", "b", "a"}},
        {"negative keys", {{0, "a"}, {-1, "b"}, {-0.5, "c"}}, {"b", "c", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CclsSort list;
        for (const auto& [key, name] : c.inserts)
            list.AddObject(key, R(name));
        EXPECT_EQ(list.Count(), int(c.inserts.size()));
        EXPECT_EQ(Names(list), c.expected);
    }
}

TEST(CclsSort, RandomInsertsKeepAscendingOrderWithEqualKeysNewestFirst)
{
    // The seed is fixed so that a failure comes back on the next run with the same standard
    // library.
    std::mt19937 random(20240501);
    for (int size : {2, 3, 4, 5, 7, 8, 9, 16, 17, 100, 1000}) {
        SCOPED_TRACE(size);
        // The key range is kept smaller than the list to force repeats: size 1000 draws from 0 to
        // 334, so 335 keys serve 1000 lines. Sizes 2 and 3 may come out without a repeat.
        std::uniform_int_distribution<int> keys(0, size / 3 + 1);
        CclsSort list;
        std::vector<std::pair<float, int>> expected; // kept by lower_bound insertion
        for (int i = 0; i < size; ++i) {
            // Sevenths mostly have no exact float value. The later check against double(first)
            // therefore shows that the key keeps the float's own value when it is read back as a
            // double.
            const float key = float(keys(random)) / 7.0f;
            list.AddLong(key, i);
            // lower_bound finds the first entry whose key is not less than the new one, so
            // inserting there puts an equal key before the older ones, which is the rule under
            // test.
            const auto at = std::lower_bound(expected.begin(), expected.end(), key,
                                             [](const auto& e, float k) { return e.first < k; });
            expected.insert(at, {key, i});
        }
        ASSERT_EQ(list.Count(), size);
        for (int p = 1; p <= size; ++p) {
            ASSERT_EQ(list.LongItem(p), expected[size_t(p - 1)].second) << "position " << p;
            ASSERT_EQ(list.SortKey(p).Number(), double(expected[size_t(p - 1)].first));
        }
    }
}

TEST(CclsSort, TextKeysCompareByCharacterCode)
{
    CclsSort list;
    list.AddLong(QString("b"), 1);
    list.AddLong(QString("B"), 2);
    list.AddLong(QString("a"), 3);
    list.AddLong(QString::fromUtf8("あ"), 4);
    list.AddLong(QString("ab"), 5);
    // Upper case comes first because B is 0x42 and a is 0x61; a text that is the start of another,
    // as a is of ab, comes before it.
    EXPECT_EQ(list.SortKey(1).Text(), "B");
    EXPECT_EQ(list.SortKey(2).Text(), "a");
    EXPECT_EQ(list.SortKey(3).Text(), "ab");
    EXPECT_EQ(list.SortKey(4).Text(), "b");
    EXPECT_EQ(list.SortKey(5).Text(), QString::fromUtf8("あ"));

    // Numbers come before every text, whatever their value; a number's text is its value.
    list.AddLong(1e300, 6);
    list.AddLong(-2, 7);
    EXPECT_TRUE(list.SortKey(1).IsNumber());
    EXPECT_EQ(list.SortKey(1).Number(), -2);
    // Both numbers moved in front of the texts, so B is now at position 3. The text of a number
    // carries 17 significant digits, hence the final 1 in the expected string.
    EXPECT_EQ(list.SortKey(2).Text(), "1.0000000000000001e+300");
    EXPECT_EQ(list.SortKey(3).Text(), "B");
    EXPECT_TRUE(list.SortKey(3).IsText());
    // Asking a text key for its number gives 0 and does not throw, so IsNumber() is what tells it
    // from a real 0.
    EXPECT_EQ(list.SortKey(3).Number(), 0);
    EXPECT_TRUE(CclsSortKey(QString("x")) == CclsSortKey("x"));
    // The kind of key counts in the comparison: a number key never equals this text key.
    EXPECT_FALSE(CclsSortKey(0) == CclsSortKey(QString()));
}

TEST(CclsSort, CompetitionRanksShareEqualKeys)
{
    CclsSort list;
    for (double key : {30.0, 20.0, 10.0, 20.0, 40.0, 40.0})
        list.AddLong(key, int(key));
    for (int p = 1; p <= list.Count(); ++p)
        EXPECT_EQ(list.LineObject(p).RankOrder, 0) << "before CalcRankOrder";
    list.CalcRankOrder();
    // Sorted, the keys are 10, 20, 20, 30, 40, 40. A rank is one more than the number of smaller
    // keys, so the two 20s share 2 and 30 gets 4, leaving 3 unused.
    const std::vector<qint32> ranks = {1, 2, 2, 4, 5, 5};
    for (int p = 1; p <= list.Count(); ++p)
        EXPECT_EQ(list.LineObject(p).RankOrder, ranks[size_t(p - 1)]) << "position " << p;

    // Later inserts leave the ranks as they were until the next computation.
    list.AddLong(5.0, 5);
    // Key 5 goes to position 1 with rank 0, and the old first line moves to position 2, taking its
    // rank 1 along.
    EXPECT_EQ(list.LineObject(1).RankOrder, 0);
    EXPECT_EQ(list.LineObject(2).RankOrder, 1);
}

TEST(CclsSort, AddStringFilesTheItemTextAndRefusesARepeat)
{
    CclsSort list;
    list.AddString(2.0, "runner");
    // The text is compared without regard to case, and a different sort key does not make it
    // acceptable. The throw must leave neither a line nor an entry in LineSet() behind.
    EXPECT_THROW(list.AddString(1.0, "RUNNER"), std::invalid_argument);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.LineSet().size(), 1u);
    list.AddString(1.0, "other");
    list.AddString(1.0, "third");
    list.CalcRankOrder();
    EXPECT_EQ(list.StringItem(1), "third");
    // Ranks are looked up by item text, again ignoring case. Two lines with key 1.0 stand before
    // runner, so its rank is 3, while both of those have rank 1.
    EXPECT_EQ(list.RankOrder("runner"), 3);
    EXPECT_EQ(list.RankOrder("Other"), 1);
    EXPECT_THROW(list.RankOrder("nobody"), std::out_of_range);
}

TEST(CclsSort, AddObjectByStringKeyKeepsOnlyTheFirstLineOfAKey)
{
    CclsSort list;
    const auto first = R("first");
    EXPECT_TRUE(list.AddObjectByStringKey("M21", first, std::any(QString("label"))));
    // A repeated key is reported by the return value here, where AddString throws. The key differs
    // only in case, and the line filed first stays with its item and label.
    EXPECT_FALSE(list.AddObjectByStringKey("m21", R("second")));
    // A sorts before M21, so this line takes position 1 and the first one moves to position 2.
    EXPECT_TRUE(list.AddObjectByStringKey("A", R("third"), std::any(first)));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ObjectItem<Result>(2), first); // shared, not copied
    EXPECT_EQ(std::any_cast<QString>(list.LineObject(2).ItemLabel), "label");
    EXPECT_EQ(std::any_cast<std::shared_ptr<Result>>(list.LineObject(1).ItemLabel), first);
    EXPECT_EQ(list.SortKey(1).Text(), "A");
}

TEST(CclsSort, RepeatedKeysAndValuesNeverFailForObjectsAndNumbers)
{
    CclsSort list;
    const auto same = R("same");
    list.AddObject(1.0f, same);
    list.AddObject(1.0f, same);
    list.AddLong(1.0, 7);
    list.AddLong(1.0, 7);
    // Neither a repeated key nor a repeated value is refused on these two paths. The numbers came
    // last, so they hold positions 1 and 2 and the objects 3 and 4.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.StringItem(1), "7");
    // Position 3 exists but holds an object, so the failure is the type mismatch and not a range
    // error.
    EXPECT_THROW(list.LongItem(3), std::bad_any_cast);
}

TEST(CclsSort, PositionsOutsideTheListThrow)
{
    CclsSort list;
    EXPECT_THROW(list.ObjectItem<Result>(1), std::out_of_range);
    list.AddObject(1.0, R("a"));
    list.AddObject(2.0, R("b"));
    // These are the values just outside a list of two, plus a negative one. LongItem must give
    // out_of_range here too, although the items are objects: the position is checked before the
    // type.
    for (int p : {0, -1, 3}) {
        SCOPED_TRACE(p);
        EXPECT_THROW(list.ObjectItem<Result>(p), std::out_of_range);
        EXPECT_THROW(list.SortKey(p), std::out_of_range);
        EXPECT_THROW(list.LineObject(p), std::out_of_range);
        EXPECT_THROW(list.StringItem(p), std::out_of_range);
        EXPECT_THROW(list.LongItem(p), std::out_of_range);
    }
}

TEST(CclsSort, ClearEmptiesTheListAndItsKeys)
{
    CclsSort list;
    // Keys fall from 20 to 1, so each insert lands at the front of the list.
    for (int i = 0; i < 20; ++i)
        list.AddLong(double(20 - i), i);
    list.AddString(0.0, "runner");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.LineSet().empty());
    // Clear must also forget the texts; a text left behind would make the AddString below throw.
    EXPECT_THROW(list.RankOrder("runner"), std::out_of_range);
    list.AddString(3.0, "runner"); // the text is free again
    list.AddLong(1.0, 1);
    list.AddLong(2.0, 2);
    list.AddLong(2.0, 3);
    EXPECT_EQ(list.LongItem(1), 1);
    // The two lines with key 2.0 come back newest first, so the emptied list follows the same
    // order rule as a new one.
    EXPECT_EQ(list.LongItem(2), 3);
    EXPECT_EQ(list.LongItem(3), 2);
    EXPECT_EQ(list.StringItem(4), "runner");
}
