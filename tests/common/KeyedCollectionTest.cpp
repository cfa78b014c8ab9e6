#include "KeyedCollection.h"
#include <gtest/gtest.h>

TEST(KeyedCollection, KeysFoldAsciiLettersOnlyAndRefuseDuplicates)
{
    KeyedCollection<int> c;
    EXPECT_TRUE(c.Add(1, "m21"));
    EXPECT_FALSE(c.Add(2, "M21"));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item("M21").value(), 1);
    // Full-width letters are not folded.
    EXPECT_TRUE(c.Add(3, QString::fromUtf8("ｍ21")));
    EXPECT_FALSE(c.Item(QString::fromUtf8("Ｍ21")).has_value());
}

TEST(KeyedCollection, LookupsOutOfRangeGiveNothingAndReplaceMovesToEnd)
{
    KeyedCollection<int> c;
    c.Add(1, "a");
    c.Add(2, "b");
    c.Add(3);
    EXPECT_FALSE(c.Item(0).has_value());
    EXPECT_FALSE(c.Item(4).has_value());
    EXPECT_FALSE(c.Item("zz").has_value());
    c.Replace(10, "A");
    EXPECT_EQ(c.Item(3).value(), 10);
    EXPECT_EQ(c.Item(1).value(), 2);
    EXPECT_EQ(c.Item("b").value(), 2);
    EXPECT_TRUE(c.Remove("b"));
    EXPECT_EQ(c.Item("a").value(), 10);
}

TEST(KeyedCollection, RemovingInTheMiddleKeepsEveryOtherKeyOnItsItem)
{
    KeyedCollection<int> c;
    c.Add(1, "a");
    c.Add(2);
    c.Add(3, "c");
    c.Add(4, "d");
    EXPECT_TRUE(c.Remove(2));
    EXPECT_TRUE(c.Remove("c"));
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item("a").value(), 1);
    EXPECT_EQ(c.Item("d").value(), 4);
    EXPECT_FALSE(c.Contains("c"));
    EXPECT_TRUE(c.Add(5, "C"));
    EXPECT_EQ(c.Item(3).value(), 5);
    EXPECT_EQ(c.Item("c").value(), 5);
}
