#pragma once
// Typed and stored time texts: the reader of running times in their short forms, the reader of
// typed dates, and the writers of times of 24 hours and more. Free functions, no state.
#include "DayTime.h"

#include <QString>

// The canonical form of a typed or stored time text. With minutesFirst a compact or two-part
// text is read minutes first ('1234' is 12 min 34 s), otherwise hours first. What cannot be read
// comes back as far as it was reworked ("DNF" stays "DNF").
QString NormalizeTimeText(const QString& text, bool minutesFirst, const QString& format);

// Hours × 3600 + minutes × 60 + seconds of the value's time of day, rounded to the nearest second;
// whole days are ignored. A negative value gives the time of day of |V|, negated.
qint32 TimeToSeconds(DayTime value);

// The text folded to half-width forms and read as a date or time; defaultValue when unreadable.
DayTime ToDate(const QString& text, DayTime defaultValue);

// A time value with hours of 24 and more allowed ("25:30:00" is 1 day 01:30), an optional sign,
// and with acceptNumber a plain number of days. Folded first unless noFold. defaultValue when
// unreadable.
DayTime ParseTimeValue(const QString& text, bool acceptNumber, bool noFold, DayTime defaultValue);

// The value written with the format; for 1 to 4 days and one of the four time formats the hours
// count on beyond 24 ('25:30:00').
QString FormatTimeOver24(DayTime value, const QString& format);

// True for a text that reads as a date or time, or an "h:m:s" whose hours are 24 or more.
bool IsTimeText(const QString& text);

// The text read as a number of days, or else as a date or time, and written with the
// pattern; a text that reads neither way comes back unchanged.
QString FormatTimeText(const QString& text, const QString& format);

// True for "hh\:nn\:ss", "hh:nn:ss", "h\:nn\:ss" and "h:nn:ss".
bool IsTimeFormat(const QString& format);
