/*
 * Converts between a day count held as a double and calendar parts, whole seconds, QDateTime and
 * text, and compares the results with fixed values. Whole days count from 1899-12-30 and the
 * fraction carries the time of day. The literal day counts in the first test anchor the rest,
 * because later tests build their inputs and expectations with FromParts. Times are compared as
 * rounded to the nearest second, so carries into minutes, hours and days get cases of their own.
 * The clock-change test alters the process's time zone and puts it back before it asserts.
 */
#include "DayTime.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace DayTimes;

namespace {

// Fields are joined without zero padding, so one comparison covers all six and a failure prints
// both sides in full. The epoch at midnight reads "1899-12-30 0:0:0".
QString PartsText(const DayTimeParts& p)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(p.year)
        .arg(p.month)
        .arg(p.day)
        .arg(p.hour)
        .arg(p.minute)
        .arg(p.second);
}

// Takes fractional seconds, so a test can sit just beside a rounding boundary: Secs(59.6) is the
// day fraction for 59.6 seconds.
DayTime Secs(double seconds)
{
    return seconds / SecondsPerDay;
}

} // namespace

TEST(DayTime, CalendarDatesMapToTheDayCountFrom18991230)
{
    struct Case { int y, mo, d, h, mi, s; double expected; };
    // 1900-03-01 is 2 + 31 + 28 = 61; a leap 1900 would make it 62. Below zero the time of day is
    // added to the magnitude: 1899-12-29 is day -1, and 06:00 makes it -1 - 0.25 = -1.25, not
    // -0.75.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1900, 3, 1, 0, 0, 0, 61.0}, // 1900 is no leap year
        {2000, 1, 1, 0, 0, 0, 36526.0},
        {2025, 1, 2, 6, 0, 0, 45659.25},
        {1899, 12, 30, 18, 0, 0, 0.75},
        {1899, 12, 29, 6, 0, 0, -1.25}, // before the epoch the fraction still counts forward
        {1899, 12, 28, 0, 0, 0, -2.0},
        {2025, 13, 1, 0, 0, 0, 46023.0}, // month 13 rolls into the next year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.y).arg(c.mo).arg(c.d).toStdString());
        const DayTime v = FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
}

TEST(DayTime, PartsRoundTripThroughTheDayCount)
{
    struct Case { int y, mo, d, h, mi, s; };
    // The rows include a leap day, the last second of a day and a time before the epoch, where the
    // sign of the day count and the direction of the time differ.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0},  {2025, 1, 2, 12, 34, 56}, {2024, 2, 29, 23, 59, 59},
        {1899, 12, 29, 6, 0, 1},  {1850, 6, 15, 13, 14, 15}, {2099, 12, 31, 0, 0, 11},
    };
    for (const Case& c : cases) {
        const DayTimeParts p = ToParts(FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s));
        const QString expected = PartsText({c.y, c.mo, c.d, c.h, c.mi, c.s});
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(PartsText(p), expected);
    }
}

TEST(DayTime, SecondsRoundToTheNearestSecondNeverTruncate)
{
    // 11/86400 × 86400 is 10.999... in double arithmetic.
    EXPECT_EQ(ToSeconds(11.0 / 86400.0), 11);
    EXPECT_EQ(ToParts(11.0 / 86400.0).second, 11);
    // 86400 is not a multiple of 7, so the second day starts at 86401 and visits times of day one
    // second off those of the first. Negating the value covers rounding on the other side of zero.
    for (int s = 0; s < 86400 * 2; s += 7) {
        const DayTime v = s / 86400.0;
        ASSERT_EQ(ToSeconds(v), s);
        ASSERT_EQ(ToSeconds(-v), -s);
    }
    EXPECT_EQ(ToSeconds(Secs(10.4)), 10);
    EXPECT_EQ(ToSeconds(Secs(10.6)), 11);
    // Compared exactly: 3600/86400 and 1/24 are the same ratio, so a single rounded division gives
    // the same double.
    EXPECT_EQ(FromSeconds(3600), 1.0 / 24.0);
}

TEST(DayTime, FractionsOfASecondCarryIntoMinutesHoursAndDays)
{
    // Rounding has to come before the split into fields. 59.6 seconds becomes 60 and then 0:1:0;
    // splitting first would leave a second field of 60.
    EXPECT_EQ(PartsText(ToParts(Secs(59.6))), "1899-12-30 0:1:0");
    EXPECT_EQ(PartsText(ToParts(Secs(3599.5))), "1899-12-30 1:0:0");
    // 45658 is 2025-01-01. Its 86399.7 seconds round to 86400, a whole day, so the date moves on
    // as well as the time.
    EXPECT_EQ(PartsText(ToParts(45658.0 + Secs(86399.7))), "2025-1-2 0:0:0");
    EXPECT_EQ(Format(Secs(59.6), "hh:nn:ss"), "00:01:00");
    // 0.2 seconds short of a day rounds to the full day, so WholeDays agrees with the date the
    // parts would show.
    EXPECT_EQ(WholeDays(1.0 - Secs(0.2)), 1.0);
}

TEST(DayTime, NegativeValueHasTheTimeOfDayOfItsAbsoluteValue)
{
    EXPECT_DOUBLE_EQ(TimeOfDay(-0.25), 0.25);
    EXPECT_DOUBLE_EQ(TimeOfDay(-1.75), 0.75);
    EXPECT_DOUBLE_EQ(TimeOfDay(2.5), 0.5);
    // Whole days are cut toward zero. Taking the floor would give -2 here and move the date to
    // 1899-12-28, while the parts below expect 1899-12-29.
    EXPECT_EQ(WholeDays(-1.25), -1.0);
    EXPECT_EQ(WholeDays(1.25), 1.0);
    EXPECT_EQ(ToParts(-0.25).hour, 6);
    EXPECT_EQ(Format(-0.25, "hh:nn:ss"), "06:00:00");
    EXPECT_EQ(PartsText(ToParts(-1.25)), "1899-12-29 6:0:0");
}

TEST(DayTime, QDateTimeIsNeverNullAndKeepsTheEpoch)
{
    const QDateTime zero = ToQDateTime(0.0);
    ASSERT_TRUE(zero.isValid());
    EXPECT_EQ(zero.date(), QDate(1899, 12, 30));
    EXPECT_EQ(zero.time(), QTime(0, 0));
    EXPECT_EQ(FromQDateTime(zero), 0.0);

    const DayTime v = FromParts(2025, 1, 2, 12, 34, 56);
    const QDateTime dt = ToQDateTime(v);
    EXPECT_EQ(dt.date(), QDate(2025, 1, 2));
    EXPECT_EQ(dt.time(), QTime(12, 34, 56));
    EXPECT_DOUBLE_EQ(FromQDateTime(dt), v);
    EXPECT_DOUBLE_EQ(FromQDateTime(ToQDateTime(-1.25)), -1.25);
    // A null QDateTime converts to 0.0, the same value as the epoch, so a caller cannot tell the
    // two apart afterwards.
    EXPECT_EQ(FromQDateTime(QDateTime()), 0.0);
}

TEST(DayTime, QDateTimeInsideAClockChangeGapIsStillValid)
{
    const QByteArray oldTz = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether TZ
    // existed is recorded separately.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library rereads TZ here; without the call it could go on using the zone it had already
    // loaded.
    tzset();
    // Berlin clocks jumped from 02:00 to 03:00 on this day, so 02:30 never occurred as local time.
    const QDateTime dt = ToQDateTime(FromParts(2024, 3, 31, 2, 30, 0));
    // The zone is restored before any assertion, because a failing ASSERT returns at once and
    // would leave Berlin time for later tests.
    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
    ASSERT_TRUE(dt.isValid());
    // The date alone is pinned; which time stands in for the missing 02:30 is left open.
    EXPECT_EQ(dt.date(), QDate(2024, 3, 31));
}

TEST(DayTime, NowIsTodaysDayCount)
{
    const DayTime now = Now();
    EXPECT_EQ(ToQDateTime(now).date(), QDate::currentDate());
}

TEST(DayTime, ReaderAcceptsFixedDateAndTimeForms)
{
    struct Case { const char* text; std::optional<DayTime> expected; };
    // An empty optional means the text is refused. Outer blanks, missing seconds and two blanks
    // between date and time are accepted, but "2025/1/212:00" has no blank to part the two and
    // "202/1/2" has a three-digit year.
    const Case cases[] = {
        {"12:34", FromTime(12, 34, 0)},
        {"1:23:45", FromTime(1, 23, 45)},
        {"0:0", 0.0},
        {"23:59:59", FromTime(23, 59, 59)},
        {"  1:23:45 ", FromTime(1, 23, 45)},
        {"2025/1/2", FromParts(2025, 1, 2)},
        {"2025/01/02 03:04", FromParts(2025, 1, 2, 3, 4, 0)},
        {"2025/1/2  3:04:05", FromParts(2025, 1, 2, 3, 4, 5)},
        {"25/01/02 03:04:05", FromParts(2025, 1, 2, 3, 4, 5)},
        {"99/12/30 00:00:00", FromParts(1999, 12, 30)}, // two-digit years pivot at 30
        {"29/1/1", FromParts(2029, 1, 1)},
        {"30/1/1", FromParts(1930, 1, 1)},
        {"2024/2/29", FromParts(2024, 2, 29)},
        // refused
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"24:00:00", std::nullopt},
        {"12:60", std::nullopt},
        {"00:01:75", std::nullopt},
        {"12", std::nullopt},
        {"12:", std::nullopt},
        {"12:34:", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"123:45", std::nullopt},
        {"12.34.56", std::nullopt},
        {"-1:00", std::nullopt},
        {"+1:00", std::nullopt},
        {"12:34 x", std::nullopt},
        {"\t12:34", std::nullopt},
        {"2025/2/30", std::nullopt},
        {"2025/13/1", std::nullopt},
        {"2025/1", std::nullopt},
        {"2025-01-02", std::nullopt},
        {"2025/1/212:00", std::nullopt},
        {"2025/1/2 12", std::nullopt},
        {"202/1/2", std::nullopt},
        {"DNF", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ReadDateTime(QString::fromUtf8(c.text));
        // This stops the test when just one side has a value, so both dereferences below are
        // defined.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

TEST(DayTime, FormatterWritesTheSystemsPatterns)
{
    const DayTime v = FromParts(2025, 1, 2, 3, 4, 5);
    const DayTime pm = FromParts(2025, 11, 22, 13, 45, 6);
    struct Case { DayTime value; const char* pattern; const char* expected; };
    // A backslash makes the next character literal: "hh\\hnn" gives "03h04". "n" stands for
    // minutes, while "m" is the month unless it follows the hours. Letter case does not matter, as
    // "yyMMddHHmmss" shows.
    const Case cases[] = {
        {v, "hh\\:nn\\:ss", "03:04:05"},
        {v, "hh:nn:ss", "03:04:05"},
        {v, "h\\:nn\\:ss", "3:04:05"},
        {v, "h:nn:ss", "3:04:05"},
        {pm, "h:nn:ss", "13:45:06"},
        {v, "nn\\:ss", "04:05"},
        {v, "yyyymmdd", "20250102"},
        {v, "yyyy/mm/dd", "2025/01/02"},
        {v, "yyyy/mm/dd hh:nn", "2025/01/02 03:04"},
        {v, "yyyy/mm/dd hh:nn:ss", "2025/01/02 03:04:05"},
        {pm, "mm/dd hh:nn", "11/22 13:45"},
        {v, "h:mm:ss", "3:04:05"},   // "mm" after the hours is minutes
        {pm, "hh:mm", "13:45"},
        {v, "yy/mm/dd hh:nn:ss", "25/01/02 03:04:05"},
        {0.0, "yy/mm/dd hh:nn:ss", "99/12/30 00:00:00"},
        {v, "yyMMddHHmmss", "250102030405"},
        {pm, "m/d h:n:s", "11/22 13:45:6"},
        {v, "m/d", "1/2"},
        // the time of day only, whole days dropped
        {1.0625, "hh:nn:ss", "01:30:00"},
        {4.0 + 1.0 / 6.0, "h:nn:ss", "4:00:00"},
        {0.0, "h:nn:ss", "0:00:00"},
        {v, "hh\\hnn", "03h04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
    }
}

TEST(DayTime, OutOfRangeValuesAndDatesGiveUsableResults)
{
    // A value that is not a number prints as day zero does.
    EXPECT_EQ(Format(std::nan(""), "yy/mm/dd hh:nn:ss"), "99/12/30 00:00:00");
    EXPECT_TRUE(ToQDateTime(1.0e300).isValid());
    EXPECT_EQ(FromParts(0, 1, 1), 0.0);
    // The magnitude is capped at 1e9 days before the conversion to seconds, giving -8.64e13, which
    // fits a qint64 where -1e300 days would not.
    EXPECT_EQ(ToSeconds(-1.0e300), -qint64(1.0e9 * 86400.0));
}
