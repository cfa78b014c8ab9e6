/*
 * Turns typed or stored time texts into values counted in days, and such values back into text.
 * NormalizeTimeText folds the text, cuts it at a bracket and tries the readings in a fixed order,
 * in which a plain number comes before any date or time. Compact numbers are first rebuilt as
 * "hh:nn:ss" text, which FinishText then formats by slicing characters at fixed positions. Hours
 * of 24 and more are split off by SplitOverDay on reading and put back by FormatTimeOver24 on
 * writing. A failed read travels as an empty optional and ends as the caller's default or as the
 * text itself.
 */
#include "TimeText.h"

#include "NumberText.h"
#include "TextForms.h"

#include <QStringList>

#include <cmath>

namespace {

const QString Colon = QStringLiteral(":");

// All four character groups are folded but the case of letters stays, so a word such as "DNF"
// keeps its spelling.
QString FoldHalfWidth(const QString& text)
{
    return ToHankaku(text, true, true, true, true, false, false);
}

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "#" is one ASCII digit; every other character must match exactly, and so must the length.
bool MatchesPattern(const QString& text, QStringView pattern)
{
    // Equal lengths let the loop index both texts with one counter, and let callers slice at fixed
    // positions after a match.
    if (text.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('#') ? !IsAsciiDigit(text.at(i)) : text.at(i) != pattern.at(i))
            return false;
    }
    return true;
}

// Character n (1-based) of the text, or "" beyond its end.
QString Ch(const QString& text, int n)
{
    return text.mid(n - 1, 1);
}

// Characters from..to (1-based, inclusive).
QString Chars(const QString& text, int from, int to)
{
    return text.mid(from - 1, to - from + 1);
}

bool IsTwoDigitHourFormat(const QString& format)
{
    return format == QLatin1String("hh\\:nn\\:ss") || format == QLatin1String("hh:nn:ss");
}

bool IsOneDigitHourFormat(const QString& format)
{
    return format == QLatin1String("h\\:nn\\:ss") || format == QLatin1String("h:nn:ss");
}

bool ReadsAsDateOrTime(const QString& text)
{
    return DayTimes::ReadDateTime(text).has_value();
}

// The text of a whole number, written without leading zeros (and never "-0").
QString WholeNumberText(double value)
{
    // -0.0 equals 0.0, so a remainder such as fmod(-24, 24) is caught here; QString::number would
    // write it with its sign.
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'f', 0);
}

// A number read as a whole number, halves to the even neighbour.
std::optional<double> ReadWholeNumber(const QString& text)
{
    const auto value = ReadNumber(text);
    if (!value)
        return std::nullopt;
    return RoundHalfEven(*value);
}

// Seconds made into a time: minutes above 59 carry into hours, the formatter drops days.
QString FormatSeconds(double seconds, const QString& format)
{
    // Values count days, so 7425 seconds become 7425 / 86400 of a day, which is 02:03:45.
    return DayTimes::Format(seconds / DayTimes::SecondsPerDay, format);
}

// An eight-character time "hh?nn?ss" written with the format; no range check.
QString NormalizeEight(const QString& t, const QString& format)
{
    // Characters 3 and 6 are skipped whatever they are; the colons are written anew below.
    const QString hours = Chars(t, 1, 2);
    const QString minutes = Chars(t, 4, 5);
    const QString seconds = Chars(t, 7, 8);
    if (IsTwoDigitHourFormat(format))
        return hours + Colon + minutes + Colon + seconds;
    if (IsOneDigitHourFormat(format)) {
        // Reading the hours as a number drops the leading zero: "09:05:07" becomes "9:05:07".
        // Hours that are no whole number are kept as typed.
        const auto h = ReadNumber(hours);
        const QString written = h && *h == std::floor(*h) ? WholeNumberText(*h) : hours;
        return written + Colon + minutes + Colon + seconds;
    }
    // Any other format needs a real value, so all three parts must be numbers; otherwise the text
    // comes back unchanged.
    const auto h = ReadNumber(hours);
    const auto m = ReadNumber(minutes);
    const auto s = ReadNumber(seconds);
    if (!h || !m || !s)
        return t;
    return FormatSeconds((*h * 60.0 + *m) * 60.0 + *s, format);
}

// The common tail: an eight-character time goes through NormalizeEight (only when it holds a ":"
// if asked), anything else through FormatTimeText.
QString FinishText(const QString& t, const QString& format, bool needColon)
{
    // needColon keeps an eight-character word that is no time from being cut into hours, minutes
    // and seconds.
    if (t.size() == 8 && (!needColon || t.contains(Colon)))
        return NormalizeEight(t, format);
    return FormatTimeText(t, format);
}

// Minutes and seconds given as "mmm?ss" made into a time.
QString MinutesSecondsTime(const QString& t, const QString& format)
{
    const auto minutes = ReadNumber(Chars(t, 1, 3));
    const auto seconds = ReadNumber(Chars(t, 5, 6));
    if (!minutes || !seconds)
        return t;
    return FormatSeconds(*minutes * 60.0 + *seconds, format);
}

// The number rows: the first matching row of the switch's column, or the text unchanged.
QString RewriteNumber(const QString& t, bool minutesFirst)
{
    // "12.34" becomes "00:12:34" minutes first and "12:34:00" hours first. It is tested before the
    // length switch, which would take its five characters as h, mm and ss.
    if (MatchesPattern(t, u"##.##")) {
        QString colons = t;
        colons.replace(QLatin1Char('.'), QLatin1Char(':'));
        return minutesFirst ? QStringLiteral("00:") + colons : colons + QStringLiteral(":00");
    }
    // "123.45" is 123 × 60 + 45 = 7425 seconds, "02:03:45". The fixed format gives eight
    // characters, so the caller's FinishText can still apply the requested format.
    if (minutesFirst && MatchesPattern(t, u"###.##"))
        return MinutesSecondsTime(t, QStringLiteral("hh\\:nn\\:ss"));
    switch (t.size()) {
    case 1:
        return minutesFirst ? QStringLiteral("00:00:0") + t : t + QStringLiteral(":00:00");
    case 2:
        return minutesFirst ? QStringLiteral("00:00:") + t : t + QStringLiteral(":00:00");
    // "123" becomes "00:01:23" minutes first and "01:23:00" hours first.
    case 3:
        return minutesFirst ? QStringLiteral("00:0") + Ch(t, 1) + Colon + Chars(t, 2, 3)
                            : QStringLiteral("0") + Ch(t, 1) + Colon + Chars(t, 2, 3) + QStringLiteral(":00");
    case 4:
        return minutesFirst ? QStringLiteral("00:") + Chars(t, 1, 2) + Colon + Chars(t, 3, 4)
                            : Chars(t, 1, 2) + Colon + Chars(t, 3, 4) + QStringLiteral(":00");
    // From five digits on, hours, minutes and seconds are all present, so the switch no longer
    // matters: "12345" is "01:23:45" either way.
    case 5:
        return QStringLiteral("0") + Ch(t, 1) + Colon + Chars(t, 2, 3) + Colon + Chars(t, 4, 5);
    case 6:
        return Chars(t, 1, 2) + Colon + Chars(t, 3, 4) + Colon + Chars(t, 5, 6);
    default:
        return t;
    }
}

// The typed short forms of minutes-first reading that are no date or time.
QString RewriteMinutesFirstText(const QString& t, const QString& format)
{
    if (MatchesPattern(t, u"#:##"))
        return QStringLiteral("00:0") + t;
    if (MatchesPattern(t, u"##:##"))
        return QStringLiteral("00:") + t;
    // In "1:23'45\"" the digits stand at 1, 3-4 and 6-7, which gives "01:23:45".
    if (MatchesPattern(t, u"#:##'##\""))
        return QStringLiteral("0") + Ch(t, 1) + Colon + Chars(t, 3, 4) + Colon + Chars(t, 6, 7);
    if (MatchesPattern(t, u"##:##'##\""))
        return Chars(t, 1, 2) + Colon + Chars(t, 4, 5) + Colon + Chars(t, 7, 8);
    if (MatchesPattern(t, u"###:##"))
        return MinutesSecondsTime(t, format);
    // The last two characters, a period and the tenths digit, are dropped before the colons go in:
    // "1:23.45.6" becomes "1:23:45".
    if (MatchesPattern(t, u"#:##.##.#")) {
        QString cut = t.left(t.size() - 2);
        cut.replace(QLatin1Char('.'), QLatin1Char(':'));
        return FormatTimeText(cut, format);
    }
    return t;
}

// "##.##.##" with its periods made colons, when that reads as a time.
std::optional<QString> DottedTime(const QString& t)
{
    if (!MatchesPattern(t, u"##.##.##"))
        return std::nullopt;
    QString colons = t;
    colons.replace(QLatin1Char('.'), QLatin1Char(':'));
    // The pattern checks only digits and periods; the date reader decides whether the values make
    // a time. Without a value the caller goes on with the periods in place.
    if (!ReadsAsDateOrTime(colons))
        return std::nullopt;
    return colons;
}

// Hours of 24 and more: "h:m:s" rebuilt with h mod 24, and the whole days of h ÷ 24.
struct OverDayParts
{
    QString timeText;
    double days = 0.0;
};

// "25:30:00" gives the text "1:30:00" and 1 day. Hours below 24 pass too, with 0 days. Minutes and
// seconds are copied unchecked, so callers must still read timeText.
std::optional<OverDayParts> SplitOverDay(const QString& text)
{
    const QStringList parts = text.split(Colon);
    if (parts.size() != 3)
        return std::nullopt;
    const auto hours = ReadWholeNumber(parts.at(0));
    if (!hours)
        return std::nullopt;
    OverDayParts result;
    result.timeText = WholeNumberText(std::fmod(*hours, 24.0)) + Colon + parts.at(1) + Colon + parts.at(2);
    result.days = std::trunc(*hours / 24.0);
    return result;
}

// A signless text read as a number of days (when allowed) or as a date or time.
std::optional<DayTime> ReadPlainValue(const QString& text, bool acceptNumber)
{
    // The number comes first, so a text that both readers accept counts as days.
    if (acceptNumber) {
        if (const auto number = ReadNumber(text))
            return *number;
    }
    return DayTimes::ReadDateTime(text);
}

} // namespace

bool IsTimeFormat(const QString& format)
{
    return IsTwoDigitHourFormat(format) || IsOneDigitHourFormat(format);
}

QString FormatTimeText(const QString& text, const QString& format)
{
    // A number is a count of days here, so "0.5" is written as noon, not as half an hour or half a
    // minute.
    if (const auto number = ReadNumber(text))
        return DayTimes::Format(*number, format);
    if (const auto value = DayTimes::ReadDateTime(text))
        return DayTimes::Format(*value, format);
    return text;
}

QString NormalizeTimeText(const QString& text, bool minutesFirst, const QString& format)
{
    QString t = FoldHalfWidth(TrimBlanks(text));
    // Everything from the first bracket on is dropped, so "12:34(2)" is read as "12:34".
    const qsizetype bracket = t.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        t.truncate(bracket);

    if (const auto number = ReadNumber(t)) {
        // A negative number skips the digit rows, whose slices would take the sign for a digit,
        // and is formatted as a number of days.
        if (*number >= 0)
            t = RewriteNumber(t, minutesFirst);
        return FinishText(t, format, false);
    }

    if (minutesFirst) {
        if (!ReadsAsDateOrTime(t)) {
            // The plain reader has already failed, so IsTimeText can only be true here for hours
            // beyond the day: "25:30:00" is parsed as 1.0625 days and written with its 25 hours
            // when the format is a time format.
            if (IsTimeText(t))
                return FormatTimeOver24(ParseTimeValue(t, false, false, 0.0), format);
            t = RewriteMinutesFirstText(t, format);
            return FinishText(t, format, true);
        }
        // With a single colon the reader would take "12:34" as hours and minutes; the "0:" in
        // front makes it 12 minutes 34 seconds.
        if (CountString(t, Colon) == 1)
            return FormatTimeText(QStringLiteral("0:") + t, format);
        if (const auto dotted = DottedTime(t))
            return NormalizeEight(*dotted, format);
        return FormatTimeText(t, format);
    }

    // The periods are tried as colons before the plain read, so a dotted text that could also be a
    // date is taken as a time.
    if (MatchesPattern(t, u"##.##.##")) {
        if (const auto dotted = DottedTime(t))
            return NormalizeEight(*dotted, format);
        return FormatTimeText(t, format);
    }
    // Ordinary times come this way as well; FormatTimeOver24 hands values below one day to the
    // plain formatter.
    if (IsTimeText(t))
        return FormatTimeOver24(ParseTimeValue(t, false, false, 0.0), format);
    return FormatTimeText(t, format);
}

qint32 TimeToSeconds(DayTime value)
{
    // The remainder is taken from the absolute value and the sign put back afterwards: -1.25 days
    // are 108000 seconds, 21600 after the remainder, so -21600. The result stays below one day and
    // fits qint32.
    const qint64 seconds = std::llabs(DayTimes::ToSeconds(value)) % qint64(DayTimes::SecondsPerDay);
    return qint32(value < 0 ? -seconds : seconds);
}

DayTime ToDate(const QString& text, DayTime defaultValue)
{
    return DayTimes::ReadDateTime(FoldHalfWidth(text)).value_or(defaultValue);
}

DayTime ParseTimeValue(const QString& text, bool acceptNumber, bool noFold, DayTime defaultValue)
{
    const QString t = noFold ? text : FoldHalfWidth(text);

    if (t.startsWith(QLatin1Char('-'))) {
        // The sign is cut off and the rest read without it, then the value is negated; the default
        // is returned as given, not negated.
        const auto value = ReadPlainValue(CutLeft(t, 1), acceptNumber);
        return value ? -*value : defaultValue;
    }
    if (t.startsWith(QLatin1Char('+')))
        return ReadPlainValue(CutLeft(t, 1), acceptNumber).value_or(defaultValue);

    if (const auto value = ReadPlainValue(t, acceptNumber))
        return *value;
    // Reached when the plain read failed: "25:30:00" is read as "1:30:00", 0.0625 days, and the
    // whole day is added to give 1.0625.
    if (IsTimeText(t)) {
        if (const auto parts = SplitOverDay(t)) {
            if (const auto time = DayTimes::ReadDateTime(parts->timeText))
                return *time + parts->days;
        }
    }
    return defaultValue;
}

QString FormatTimeOver24(DayTime value, const QString& format)
{
    // 1.0625 days are 91800 seconds, and 91800 / 3600 gives 25 hours; the formatter supplies only
    // "30:00". Both limits are included, so exactly 4 days is written with 96 hours.
    if (value >= 1.0 && value <= 4.0 && IsTimeFormat(format)) {
        const qint64 hours = DayTimes::ToSeconds(value) / 3600;
        return QString::number(hours) + Colon + DayTimes::Format(value, QStringLiteral("nn\\:ss"));
    }
    return DayTimes::Format(value, format);
}

bool IsTimeText(const QString& text)
{
    if (ReadsAsDateOrTime(text))
        return true;
    // The minutes and seconds are tested by the same reader, with the hours reduced below 24.
    const auto parts = SplitOverDay(text);
    return parts && ReadsAsDateOrTime(parts->timeText);
}
