/*
 * Checks splitting a text into zero-based pieces, changing single pieces and joining them again.
 * Expression with two arguments splits and replaces the earlier pieces; with one argument it joins
 * them with the given delimiter. Reading through Value trims blanks, whereas joining uses the
 * pieces as stored, so the two can differ for the same piece.
 */
#include "CclsSplit.h"
#include <gtest/gtest.h>

TEST(CclsSplit, PiecesAreZeroBasedAndReadTrimmed)
{
    CclsSplit s;
    s.Expression(",", "A, 1 ,2,,3");
    EXPECT_EQ(s.Bound(), 4);
    EXPECT_EQ(s.Value(0), "A");
    EXPECT_EQ(s.Value(1), "1");
    EXPECT_EQ(s.Value(3), "");
    EXPECT_EQ(s.Value(4), "3");
    EXPECT_EQ(s.Value(5), "");
    EXPECT_EQ(s.Value(-1), "");
    // AfterValue joins the pieces from the index to the end, untrimmed and with the delimiter
    // passed in, so the blank before 1 is still there.
    EXPECT_EQ(s.AfterValue(1, ","), " 1 ,2,,3");
    EXPECT_EQ(s.AfterValue(4, ";"), "3");
    EXPECT_EQ(s.AfterValue(5, ","), "");
    EXPECT_EQ(s.AfterValue(-1, ","), "");
    EXPECT_EQ(s.Expression(";"), "A; 1 ;2;;3");
}

TEST(CclsSplit, SeparatorsAtTheEndsAndLongSeparatorsGiveEmptyPieces)
{
    CclsSplit s;
    s.Expression(",", ",a,");
    EXPECT_EQ(s.Bound(), 2);
    EXPECT_EQ(s.Value(1), "a");
    s.Expression("::", "x::y:z::");
    EXPECT_EQ(s.Bound(), 2);
    // A single colon does not split when the separator is two colons.
    EXPECT_EQ(s.Value(1), "y:z");
    EXPECT_EQ(s.Value(2), "");
}

TEST(CclsSplit, EmptyTextGivesNoPiecesAndEmptyDelimiterOnePiece)
{
    CclsSplit s;
    s.Expression(",", "");
    // An emptied splitter has Bound() -1, unlike one that was never split, which reports 0.
    EXPECT_EQ(s.Bound(), -1);
    EXPECT_EQ(s.Value(0), "");
    EXPECT_EQ(s.AfterValue(0, ","), "");
    EXPECT_EQ(s.Expression(","), "");

    s.Expression("", " a,b ");
    EXPECT_EQ(s.Bound(), 0);
    EXPECT_EQ(s.Value(0), "a,b");
    EXPECT_EQ(s.AfterValue(0, ","), " a,b ");
}

TEST(CclsSplit, NeverSplitReadsBoundZeroWithoutAPiece)
{
    CclsSplit s;
    EXPECT_EQ(s.Bound(), 0);
    EXPECT_EQ(s.Value(0), "");
    EXPECT_EQ(s.AfterValue(0, ","), "");
    EXPECT_EQ(s.Expression(","), "");
    s.Value(0, "");
    EXPECT_EQ(s.Bound(), 0);
    EXPECT_EQ(s.Expression(","), "");
    // Assigning piece 1 also brings an empty piece 0 into being, so the join starts with a comma.
    s.Value(1, " y ");
    EXPECT_EQ(s.Bound(), 1);
    EXPECT_EQ(s.Expression(","), ",y");
}

TEST(CclsSplit, AssigningAboveBoundFillsTheGapUnlessTheValueIsEmpty)
{
    CclsSplit s;
    s.Expression(",", "a,b");
    s.Value(5, "");
    EXPECT_EQ(s.Bound(), 1);
    s.Value(-1, "x");
    EXPECT_EQ(s.Expression(","), "a,b");
    s.Value(3, "c");
    EXPECT_EQ(s.Bound(), 3);
    EXPECT_EQ(s.Value(0), "a");
    EXPECT_EQ(s.Value(1), "b");
    EXPECT_EQ(s.Value(2), "");
    EXPECT_EQ(s.Value(3), "c");
    EXPECT_EQ(s.Expression(","), "a,b,,c");
    // The emptiness test is on the value as given: a blank grows the list with an empty piece.
    s.Value(4, " ");
    EXPECT_EQ(s.Bound(), 4);
    EXPECT_EQ(s.Expression(","), "a,b,,c,");
}

TEST(CclsSplit, AssignedPiecesAreStoredTrimmed)
{
    CclsSplit s;
    s.Expression(",", "");
    s.Value(0, " x ");
    EXPECT_EQ(s.Bound(), 0);
    EXPECT_EQ(s.Expression(","), "x");

    s.Expression(",", " p , q ");
    s.Value(1, "  r\t ");
    // Only the assigned piece was trimmed, and only of blanks: the tab stays, and p keeps the
    // blanks it was split with.
    EXPECT_EQ(s.Expression(","), " p ,r\t");
    // Within the bound an empty value is stored; it is ignored only above the bound.
    s.Value(0, "");
    EXPECT_EQ(s.Bound(), 1);
    EXPECT_EQ(s.Expression(","), ",r\t");
}
