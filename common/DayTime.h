#pragma once
// The one date-time type: a day count held as double, 0 = 1899-12-30 00:00:00, the fraction
// being the time of day. Elapsed times are times of day from zero.
#include <QDateTime>
#include <QString>
#include <optional>

using DayTime = double;

struct DayTimeParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

namespace DayTimes {

constexpr double SecondsPerDay = 86400.0;

// A day count from a calendar date and a time of day.
DayTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DayTime FromTime(int hour, int minute, int second);
// Calendar fields, rounded to the nearest whole second (a negative value's time of day is that of |V|).
DayTimeParts ToParts(DayTime value);

// Whole seconds of the value (days included), rounded to the nearest second.
qint64 ToSeconds(DayTime value);
DayTime FromSeconds(qint64 seconds);
// Time of day of |V| as a fraction in [0, 1).
DayTime TimeOfDay(DayTime value);
// Whole days of the value after rounding to the nearest second (toward zero, as the time of day
// is taken of |V|).
DayTime WholeDays(DayTime value);

QDateTime ToQDateTime(DayTime value);
DayTime FromQDateTime(const QDateTime& value);
DayTime Now();

// Reads "y/M/d", "y/M/d H:M" or "y/M/d H:M:S", or a time "H:M" / "H:M:S" (hours 0-23,
// minutes and seconds 0-59), blanks around allowed. Two-digit years: 00-29 → 20xx, 30-99 → 19xx.
std::optional<DayTime> ReadDateTime(const QString& text);
std::optional<DayTime> ReadDateTime(QStringView text);

// The one formatter for the system's patterns: "yyyy" "yy" "mm" "m" "dd" "d" "hh" "h" "nn" "n"
// "ss" "s", ":" and "\:" a colon, "/" a slash; "mm" right after "h"/"hh" (and a separator) is
// minutes, elsewhere the month. Hours, minutes and seconds come from one rounded second count.
QString Format(DayTime value, const QString& pattern);

} // namespace DayTimes
