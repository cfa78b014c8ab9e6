/*
 * Checks the time functions of DayTimes, mostly through tables of literal inputs and expected
 * results. A DayTime counts days: 1.0 is 24 hours and 0.5 is noon. The NormalizeTimeText tests
 * hand their rows to CheckNormalize, which runs both settings of the minutes-first switch; the
 * later tests cover parsing, recognising and formatting by themselves. No row depends on another,
 * so rows may be added or moved freely.
 */
#include "TimeText.h"

#include <gtest/gtest.h>

using namespace DayTimes;

namespace {

// The two formats differ in the hour digits too: 1:23:45 comes out as "01:23:45" with this one and
// as "1:23:45" with the next, so the expected columns differ even where both settings read the
// same time.
const QString OnFormat = QStringLiteral("hh\\:nn\\:ss");
const QString OffFormat = QStringLiteral("h:nn:ss");

struct NormalizeCase
{
    const char* text;
    const char* minutesFirst; // minutes-first on, "hh\:nn\:ss"
    const char* hoursFirst;   // minutes-first off, "h:nn:ss"
};

// Uses EXPECT, so a wrong minutes-first result does not hide the hours-first one. The trace names
// the text, as the failing line is the same for all rows.
void CheckNormalize(const NormalizeCase& c)
{
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(NormalizeTimeText(text, true, OnFormat), QString::fromUtf8(c.minutesFirst)) << "minutes first";
    EXPECT_EQ(NormalizeTimeText(text, false, OffFormat), QString::fromUtf8(c.hoursFirst)) << "hours first";
}

DayTime Hms(int h, int m, int s)
{
    return FromTime(h, m, s);
}

} // namespace

// Minutes first, the digits fill up from the seconds: "123" is 1 minute 23. Hours first, up to
// four digits start at the hours: "123" is 1:23:00. Five or six digits read the same both ways.
TEST(NormalizeTimeText, CompactNumbersAreCutByPosition)
{
    const NormalizeCase cases[] = {
        {"5", "00:00:05", "5:00:00"},
        {"45", "00:00:45", "45:00:00"}, // hours are not limited to 23
        {"123", "00:01:23", "1:23:00"},
        {"1234", "00:12:34", "12:34:00"},
        {"12345", "01:23:45", "1:23:45"},
        {"123456", "12:34:56", "12:34:56"},
        {"012345", "01:23:45", "1:23:45"},
        {"0", "00:00:00", "0:00:00"},
        {"１２３４", "00:12:34", "12:34:00"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

TEST(NormalizeTimeText, DecimalNumbersFollowTheRowsOfEachSwitch)
{
    // The cut goes by length, with the point counted as a character: "123.45" has six, so hours
    // first cuts it like "123456" into 12, "3." and 45. Minutes first, 999 minutes and 99 seconds
    // are 60039 seconds, which is 16:40:39.
    const NormalizeCase cases[] = {
        {"12.34", "00:12:34", "12:34:00"},
        {"75.30", "00:75:30", "75:30:00"},  // no range check
        {"123.45", "02:03:45", "12:3.:45"}, // hours first has no "###.##" row
        {"999.99", "16:40:39", "99:9.:99"}, // minutes and seconds carry into hours
        {"1.5", "00:01:.5", "1:.5:00"},     // the rows count every character
        {"１２．３４", "00:12:34", "12:34:00"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

TEST(NormalizeTimeText, NumbersNoRowRewritesAreReadAsDays)
{
    // Whole days leave no time of day, hence the zeros; a quarter of a day gives 6 hours.
    // "1440.00" falls here because its seven characters are more than the cutting rows take.
    const NormalizeCase cases[] = {
        {"-5", "00:00:00", "0:00:00"},
        {"1234567", "00:00:00", "0:00:00"},
        {"1440.00", "00:00:00", "0:00:00"},
        {"-0.25", "06:00:00", "6:00:00"}, // time of day of |V|
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

// Two fields are minutes and seconds with the switch on, hours and minutes with it off; three
// fields mean the same in both. Hours first, "1:75" and "123:45" are no valid time and come back
// as typed. A leading date is dropped.
TEST(NormalizeTimeText, ColonFormsReadMinutesFirstOnlyWhenAsked)
{
    const NormalizeCase cases[] = {
        {"12:34", "00:12:34", "12:34:00"},
        {"1:23", "00:01:23", "1:23:00"},
        {"1:23:45", "01:23:45", "1:23:45"},
        {"01:23:45", "01:23:45", "1:23:45"},
        {"23:59:59", "23:59:59", "23:59:59"},
        {"1:75", "00:01:75", "1:75"},     // no range check
        {"12:75", "00:12:75", "12:75"},
        {"123:45", "02:03:45", "123:45"}, // minutes above 59 carry
        {"１２：３４", "00:12:34", "12:34:00"},
        {" 12:34 ", "00:12:34", "12:34:00"},
        {"2025/1/2 3:04:05", "03:04:05", "3:04:05"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

TEST(NormalizeTimeText, QuotedAndDottedFormsFollowTheirSwitch)
{
    const NormalizeCase cases[] = {
        {"1:23'45\"", "01:23:45", "1:23'45\""},
        {"12:34'56\"", "12:34:56", "12:34'56\""},
        {"1：23＇45＂", "01:23:45", "1:23'45\""},                 // full-width quotes fold
        {"1:23\u201945\u201d", "1::3\u2019:5\u201d", "1:23\u201945\u201d"}, // typographic ones do not:
                                                                   // 8 characters are rewritten as hh?nn?ss
        {"1:23.45.6", "01:23:45", "1:23.45.6"},                 // tenths cut off
        {"1:23.45.9", "01:23:45", "1:23.45.9"},
        {"12.34.56", "12.34.56", "12:34:56"},
        {"25.30.00", "25.30.00", "25.30.00"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

// The limit includes 96:00:00 itself. 100 hours are 4 days and 4 hours, of which the 4 hours
// remain. A minute of 60 makes the text invalid, so it is returned as it came.
TEST(NormalizeTimeText, HoursOfADayAndMoreCountOnUpToFourDays)
{
    const NormalizeCase cases[] = {
        {"24:00:00", "24:00:00", "24:00:00"},
        {"25:30:00", "25:30:00", "25:30:00"},
        {"96:00:00", "96:00:00", "96:00:00"},
        {"100:00:00", "04:00:00", "4:00:00"}, // over 4 days: the time of day
        {"25:60:00", "25:60:00", "25:60:00"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

TEST(NormalizeTimeText, RemarksInBracketsAreCutAndBlanksBeforeThemStay)
{
    // Cutting the remark from "1234 (2位)" leaves "1234 " with five characters, so it is split like
    // "12345" into 1, 23 and "4 ". A text that is nothing but a remark ends up empty.
    const NormalizeCase cases[] = {
        {"１：２３：４５（２位）", "01:23:45", "1:23:45"},
        {"1:23:45 (2位)", "01:23:45", "1:23:45"},
        {"1234(2位)", "00:12:34", "12:34:00"},
        {"1234 (2位)", "01:23:4 ", "1:23:4 "},
        {"1234\u3000", "01:23:4 ", "1:23:4 "}, // the trim comes before the fold
        {"(2位)", "", ""},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

// The input itself is the fallback, so marks such as "DNF" survive in a time column. A signed
// colon form counts as no time here, although ParseTimeValue reads "-1:30:00".
TEST(NormalizeTimeText, TextsThatAreNoTimeComeBackUnchanged)
{
    const NormalizeCase cases[] = {
        {"DNF", "DNF", "DNF"},
        {"P2", "P2", "P2"},
        {"", "", ""},
        {"abc:de", "abc:de", "abc:de"},
        {"-1:00", "-1:00", "-1:00"},
    };
    for (const NormalizeCase& c : cases)
        CheckNormalize(c);
}

TEST(ParseTimeValue, ReadsSignsNumbersAndHoursBeyondADay)
{
    // No row expects 7.0 as a parsed value, so a result of 7.0 can be nothing but the default.
    const DayTime def = 7.0;
    struct Case { const char* text; bool acceptNumber; bool noFold; DayTime expected; };
    // 25:30:00 is one day plus 1.5 of 24 hours, 1.0625. A plain number such as "0.5" needs
    // acceptNumber, and full-width text is refused once noFold is set.
    const Case cases[] = {
        {"1:30:00", false, false, Hms(1, 30, 0)},
        {"25:30:00", false, false, 1.0625},
        {"48:00:00", false, false, 2.0},
        {"24.5:00:00", false, false, 1.0},             // 24.5 → 24, halves to even
        {"25.5:00:00", false, false, 1.0 + 2.0 / 24},  // 25.5 → 26
        {"-1:30:00", false, false, -Hms(1, 30, 0)},
        {"+1:30:00", false, false, Hms(1, 30, 0)},
        {"-25:30:00", false, false, def},              // a signed text never counts beyond 24
        {"+25:30:00", false, false, def},
        {"0.5", true, false, 0.5},
        {"-0.5", true, false, -0.5},
        {"0.5", false, false, def},
        {"１：３０：００", false, false, Hms(1, 30, 0)},
        {"１：３０：００", false, true, def},
        {"2025/1/2", false, false, FromParts(2025, 1, 2)},
        {"25:75:00", false, false, def},
        {"abc", true, false, def},
        {"", false, false, def},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseTimeValue(QString::fromUtf8(c.text), c.acceptNumber, c.noFold, def), c.expected);
    }
}

TEST(IsTimeText, AcceptsDatesTimesAndHoursOfADayAndMore)
{
    struct Case { const char* text; bool expected; };
    // Hours from 24 up need all three fields: "25:30:00" passes, "25:30" does not. There is no
    // four-day limit here, so "100:00:00" is a time text even though formatting no longer counts
    // its hours on.
    const Case cases[] = {
        {"12:34", true},      {"1:23:45", true},   {"2025/1/2", true},    {"24:00:00", true},
        {"25:30:00", true},   {"100:00:00", true}, {"25:30", false},      {"25:60:00", false},
        {"-25:30:00", false}, {"1:2:3:4", false},  {"x:30:00", false},    {"abc", false},
        {"", false},          {"12.34.56", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsTimeText(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(FormatTimeOver24, CountsHoursBeyondADayForOneToFourDays)
{
    struct Case { DayTime value; const char* format; const char* expected; };
    // 59.6 seconds round to 60 and carry into the minute, giving 48:01:00. One second above 4.0
    // falls back to the time of day. A negative value does too and loses its sign: -1.0625 leaves
    // 0.0625 of a day, 1:30:00.
    const Case cases[] = {
        {1.0, "hh\\:nn\\:ss", "24:00:00"},
        {1.0625, "h:nn:ss", "25:30:00"},
        {1.0625, "hh:nn:ss", "25:30:00"},
        {1.0625, "h\\:nn\\:ss", "25:30:00"},
        {4.0, "h:nn:ss", "96:00:00"},
        {2.0 + 59.6 / 86400.0, "h:nn:ss", "48:01:00"},
        {4.0 + 1.0 / 86400.0, "hh\\:nn\\:ss", "00:00:01"},
        {0.5, "hh\\:nn\\:ss", "12:00:00"},
        {0.5, "h:nn:ss", "12:00:00"},
        {1.0625, "nn\\:ss", "30:00"},    // not one of the four time formats
        {-1.0625, "h:nn:ss", "1:30:00"},
    };
    for (const Case& c : cases) {
        // 17 significant digits identify a double exactly, so the trace tells apart values that
        // differ by a fraction of a second.
        SCOPED_TRACE(QString::number(c.value, 'g', 17).toStdString() + " " + c.format);
        EXPECT_EQ(FormatTimeOver24(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
    }
}

TEST(TimeToSeconds, UsesTheRoundedTimeOfDayAndKeepsTheSign)
{
    struct Case { DayTime value; qint32 expected; };
    // Whole days are dropped before the sign is put back: -1.25 leaves a quarter day, -21600.
    // 12:34:56 on day 45659 is 43200 + 2040 + 56 = 45296.
    const Case cases[] = {
        {1.0 + 10.0 / 86400.0, 10},
        {11.0 / 86400.0, 11},
        {-0.25, -6 * 3600},
        {-1.25, -6 * 3600},
        {0.0, 0},
        {0.5, 43200},
        {86399.0 / 86400.0, 86399},
        {1.0 - 0.2 / 86400.0, 0}, // rounds to a whole day
        {45659.0 + Hms(12, 34, 56), 45296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.value, 'g', 17).toStdString());
        EXPECT_EQ(TimeToSeconds(c.value), c.expected);
    }
    // Most s / 86400.0 have no exact binary value, so a conversion that truncates could come out
    // one second short. The step of 13 shares no factor with 60, so all values of the seconds
    // field occur. ASSERT stops at the first miss instead of reporting thousands.
    for (int s = 0; s < 86400; s += 13)
        ASSERT_EQ(TimeToSeconds(s / 86400.0), s);
}

TEST(ToDate, FoldsAndReadsDatesAndTimesOrGivesTheDefault)
{
    const DayTime def = 123.5;
    struct Case { const char* text; DayTime expected; };
    // Stricter than ParseTimeValue: "25:30:00" gives the default here. "0:00:00" is a valid 0.0
    // and must not be taken for a failure. Ideographic blanks around the text do no harm.
    const Case cases[] = {
        {"２０２５／１／２", FromParts(2025, 1, 2)},
        {"2025/1/2 23:59:59", FromParts(2025, 1, 2, 23, 59, 59)},
        {"2025/01/02 03:04", FromParts(2025, 1, 2, 3, 4, 0)},
        {"１２：３４", Hms(12, 34, 0)},
        {"\u30001:23:45\u3000", Hms(1, 23, 45)},
        {"0:00:00", 0.0},
        {"abc", def},
        {"", def},
        {"25:30:00", def},
        {"0.5", def},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ToDate(QString::fromUtf8(c.text), def), c.expected);
    }
}

TEST(FormatTimeText, WritesNumbersOfDaysAndTimesOrLeavesTheText)
{
    // A plain number is a count of days, so 1.5 shows the half day, 12:00:00. With a format
    // without hours, the hours are dropped rather than carried into the minutes: 1:2:3 gives
    // 02:03.
    EXPECT_EQ(FormatTimeText("0.5", OnFormat), "12:00:00");
    EXPECT_EQ(FormatTimeText("1.5", OffFormat), "12:00:00");
    EXPECT_EQ(FormatTimeText("1:2:3", OnFormat), "01:02:03");
    EXPECT_EQ(FormatTimeText("0.5", "nn\\:ss"), "00:00");
    EXPECT_EQ(FormatTimeText("1:2:3", "nn\\:ss"), "02:03");
    EXPECT_EQ(FormatTimeText("x1", OnFormat), "x1");
}
