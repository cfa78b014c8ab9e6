/*
 * Checks rounding of halves to the even neighbour, conversion to 32 bits, and two ways of reading
 * numbers from text. The leading-number functions take what they can from the start of the text
 * and ignore the rest, so text without a number counts as 0. IsNumber and ReadNumber judge the
 * whole text and must agree with each other.
 */
#include "NumberText.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// An empty expected value means the number does not fit 32 bits; text without any number expects 0
// instead.
struct LeadingCase
{
    const char* text;
    std::optional<qint32> expected;
};

} // namespace

TEST(NumberText, RoundHalfEvenGoesToTheEvenNeighbour)
{
    // 1e15 + 0.5 is held exactly by a double, so it is a true tie and goes to the even 1e15.
    const std::pair<double, double> cases[] = {
        {0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {-0.5, -0.0}, {-1.5, -2.0}, {-2.5, -2.0},
        {2.4999, 2.0}, {2.5001, 3.0}, {1e15 + 0.5, 1e15},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        // -0.0 and 0.0 compare equal, so the sign of a zero result is not tested.
        EXPECT_EQ(RoundHalfEven(value), expected);
    }
}

TEST(NumberText, ToInt32HalfEvenGivesNothingOutsideThirtyTwoBits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Range is judged after rounding: 2147483647.4 falls back into range, while 2147483647.5
    // rounds to 2147483648 and gives nothing. The lowest value is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    const std::pair<double, std::optional<qint32>> cases[] = {
        {2.5, 2},
        {-3.5, -4},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt}, // rounds to 2^31
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1}, // the even neighbour is in range
        {-2147483649.0, std::nullopt},
        {1e10, std::nullopt},
        {-1e300, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {nan, std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ToInt32HalfEven(value), expected);
    }
}

TEST(NumberText, LeadingNumberTakesTheLongestLeadingNumber)
{
    // An exponent counts only with digits, so "1e+" reads as 1, and it is applied before rounding:
    // "15e-1" is 1.5 and gives 2. Reading stops at a second point, so "1.2.3" is 1.2 and gives 1.
    // "&HFFFFFFFF" is taken as 4294967295 and is out of range; it does not wrap to -1.
    const LeadingCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"  12", 12},
        {"12abc", 12},
        {"1 2", 12}, // blanks are skipped inside too
        {"- 3", -3},
        {"+7", 7},
        {"-", 0},
        {".", 0},
        {".51", 1},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"1.2.3", 1},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"2.5e1", 25},
        {"15e-1", 2},
        {"1e", 1},
        {"1e+", 1},
        {"&H1F", 31},
        {"&hff", 255},
        {"&O17", 15},
        {"&o8", 0},
        {"&H", 0},
        {"&X1", 0},
        {"&H7FFFFFFF", 2147483647},
        {"\t5", 0}, // only U+0020 is a blank
        {"\xef\xbc\x91\xef\xbc\x92", 0}, // full-width digits are no digits
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"&HFFFFFFFF", std::nullopt},
        {"1e400", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(NumberText, LeadingNumberOrZeroReplacesOutOfRangeByZero)
{
    // Zero stands for overflow as well as for text without a number, so a caller who needs to tell
    // them apart has to use LeadingNumber.
    EXPECT_EQ(LeadingNumberOrZero("99999999999"), 0);
    EXPECT_EQ(LeadingNumberOrZero(" 42 runners"), 42);
    EXPECT_DOUBLE_EQ(LeadingNumberValue("-1.25e2x"), -125.0);
    EXPECT_DOUBLE_EQ(LeadingNumberValue("x1"), 0.0);
}

TEST(NumberText, IsNumberAcceptsSignDigitsAndOnePointOnly)
{
    // Stricter than the leading-number rules: "1e3", "- 1", "1 2" and "&H10" are refused although
    // LeadingNumber takes such forms. Blanks are allowed around the number but not inside it, and
    // a tab is no blank.
    const std::pair<const char*, bool> cases[] = {
        {"12", true},    {" 12 ", true},  {"-1.5", true}, {"+3", true},   {"1.", true},
        {".5", true},    {"007", true},   {"", false},    {" ", false},   {".", false},
        {"-", false},    {"+.", false},   {"1.2.3", false}, {"1e3", false}, {"inf", false},
        {"nan", false},  {"1,000", false}, {"12a", false}, {"- 1", false}, {"1 2", false},
        {"\t1", false},  {"1\t", false},  {"0x10", false}, {"&H10", false}, {"--1", false},
        {"\xef\xbc\x91\xef\xbc\x92", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IsNumber(QString::fromUtf8(text)), expected);
        // Running both functions over one table keeps them from drifting apart on what counts as a
        // number.
        EXPECT_EQ(ReadNumber(QString::fromUtf8(text)).has_value(), expected);
    }
}

TEST(NumberText, ReadNumberGivesTheValue)
{
    EXPECT_EQ(ReadNumber(" -1.5 "), -1.5);
    EXPECT_EQ(ReadNumber("007"), 7.0);
    EXPECT_EQ(ReadNumber("+.25"), 0.25);
    // This is above the 32-bit range and still exact, since the value comes back as a double.
    EXPECT_EQ(ReadNumber("12345678901"), 12345678901.0);
}
