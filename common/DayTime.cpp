#include "DayTime.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace DayTimes {

namespace {

// Far beyond any date the system handles; keeps every seconds count well inside 64 bits.
constexpr double MaxDays = 1.0e9;

qint64 EpochJulianDay()
{
    static const qint64 jd = QDate(1899, 12, 30).toJulianDay();
    return jd;
}

double Clamped(DayTime value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -MaxDays, MaxDays);
}

// Whole seconds of |V|, rounded to the nearest second.
qint64 AbsoluteSeconds(DayTime value)
{
    return std::llround(std::fabs(Clamped(value)) * SecondsPerDay);
}

// The day count of a calendar day (relative to 1899-12-30) and a time of day in seconds
// (0 <= seconds < 86400). Days before the epoch keep their time of day as the fraction of |V|.
DayTime FromDayAndSeconds(qint64 day, double seconds)
{
    const double fraction = seconds / SecondsPerDay;
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// A linear count of seconds since the epoch (negative before it) as a day count.
DayTime FromLinearSeconds(double seconds)
{
    const double day = std::floor(seconds / SecondsPerDay);
    return FromDayAndSeconds(qint64(day), seconds - day * SecondsPerDay);
}

QString TwoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A fixed reader over one text: unsigned decimal fields and single separators.
class FieldReader
{
public:
    explicit FieldReader(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }

    std::optional<int> Digits(int minCount, int maxCount)
    {
        int value = 0;
        int count = 0;
        while (!AtEnd() && IsDigit(m_text.at(m_pos)) && count < maxCount) {
            value = value * 10 + (m_text.at(m_pos).unicode() - '0');
            ++m_pos;
            ++count;
        }
        if (count < minCount || (!AtEnd() && IsDigit(m_text.at(m_pos))))
            return std::nullopt;
        return value;
    }

    bool Take(QChar c)
    {
        if (AtEnd() || m_text.at(m_pos) != c)
            return false;
        ++m_pos;
        return true;
    }

    bool Peek(QChar c) const { return !AtEnd() && m_text.at(m_pos) == c; }

    int SkipBlanks()
    {
        int count = 0;
        while (Take(QLatin1Char(' ')))
            ++count;
        return count;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// "H:M" or "H:M:S", one or two digits each, hours 0-23, minutes and seconds 0-59.
std::optional<int> ReadTimeFields(FieldReader& reader)
{
    const auto hour = reader.Digits(1, 2);
    if (!hour || !reader.Take(QLatin1Char(':')))
        return std::nullopt;
    const auto minute = reader.Digits(1, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    if (reader.Take(QLatin1Char(':'))) {
        const auto s = reader.Digits(1, 2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    if (*hour > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    return (*hour * 60 + *minute) * 60 + second;
}

// "y/M/d" with a two- or four-digit year; nothing for a day that does not exist.
std::optional<QDate> ReadDateFields(FieldReader& reader)
{
    const auto year = reader.Digits(2, 4);
    if (!year || !reader.Take(QLatin1Char('/')))
        return std::nullopt;
    const auto month = reader.Digits(1, 2);
    if (!month || !reader.Take(QLatin1Char('/')))
        return std::nullopt;
    const auto day = reader.Digits(1, 2);
    if (!day)
        return std::nullopt;
    int y = *year;
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    else if (y < 1000)
        return std::nullopt; // three digits
    const QDate date(y, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

DayTime FromParts(int year, int month, int day, int hour, int minute, int second)
{
    // Months and days outside their ranges roll over, as a date serial does.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
    if (!first.isValid())
        return 0.0; // year 0 or beyond the calendar: no day to count from
    const qint64 dayIndex = first.toJulianDay() - EpochJulianDay();
    const double seconds = (double(hour) * 60.0 + minute) * 60.0 + second;
    return FromLinearSeconds(double(dayIndex) * SecondsPerDay + seconds);
}

DayTime FromTime(int hour, int minute, int second)
{
    return ((double(hour) * 60.0 + minute) * 60.0 + second) / SecondsPerDay;
}

DayTimeParts ToParts(DayTime value)
{
    const qint64 total = AbsoluteSeconds(value);
    const qint64 days = total / qint64(SecondsPerDay);
    const qint64 seconds = total % qint64(SecondsPerDay);
    const QDate date = QDate::fromJulianDay(EpochJulianDay() + (value < 0 ? -days : days));

    DayTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = int(seconds / 3600);
    parts.minute = int(seconds / 60 % 60);
    parts.second = int(seconds % 60);
    return parts;
}

qint64 ToSeconds(DayTime value)
{
    const qint64 seconds = AbsoluteSeconds(value);
    return value < 0 ? -seconds : seconds;
}

DayTime FromSeconds(qint64 seconds)
{
    return double(seconds) / SecondsPerDay;
}

DayTime TimeOfDay(DayTime value)
{
    const double magnitude = std::fabs(Clamped(value));
    return magnitude - std::floor(magnitude);
}

DayTime WholeDays(DayTime value)
{
    const qint64 days = AbsoluteSeconds(value) / qint64(SecondsPerDay);
    return value < 0 ? -double(days) : double(days);
}

QDateTime ToQDateTime(DayTime value)
{
    const DayTimeParts p = ToParts(value);
    const QDate date(p.year, p.month, p.day);
    const QTime time(p.hour, p.minute, p.second);
    QDateTime result(date, time);
    if (!result.isValid()) {
        // A local time inside a clock change gap: step forward from midnight instead.
        result = QDateTime(date, QTime(0, 0)).addSecs((p.hour * 60 + p.minute) * 60 + p.second);
    }
    if (!result.isValid())
        result = QDateTime(date, time, Qt::UTC);
    return result;
}

DayTime FromQDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    const qint64 day = value.date().toJulianDay() - EpochJulianDay();
    const double seconds = value.time().msecsSinceStartOfDay() / 1000.0;
    return FromDayAndSeconds(day, seconds);
}

DayTime Now()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

std::optional<DayTime> ReadDateTime(const QString& text)
{
    return ReadDateTime(QStringView(text));
}

// "H:M" or "H:M:S" between blanks, the elapsed times of the card lines, read in one pass; nothing
// for any other text, which the full reader then takes.
static std::optional<DayTime> ReadPlainTime(QStringView text)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(text.data());
    const char16_t* const end = c + text.size();
    while (c != end && *c == u' ')
        ++c;
    const auto isDigit = [&c, end] { return c != end && *c >= u'0' && *c <= u'9'; };
    int fields[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        if (!isDigit())
            return std::nullopt;
        int value = *c++ - u'0';
        if (isDigit())
            value = value * 10 + (*c++ - u'0');
        fields[count++] = value;
        if (count == 3 || c == end || *c != u':')
            break;
        ++c;
    }
    if (count < 2 || isDigit())
        return std::nullopt;
    while (c != end && *c == u' ')
        ++c;
    if (c != end || fields[0] > 23 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    return FromTime(0, 0, (fields[0] * 60 + fields[1]) * 60 + fields[2]);
}

std::optional<DayTime> ReadDateTime(QStringView text)
{
    if (const std::optional<DayTime> time = ReadPlainTime(text))
        return time;
    FieldReader reader(text);
    reader.SkipBlanks();

    // A date has a "/" after its year, a time a ":" after its hours.
    std::optional<QDate> date;
    {
        FieldReader probe(text);
        probe.SkipBlanks();
        if (probe.Digits(1, 4) && probe.Peek(QLatin1Char('/'))) {
            date = ReadDateFields(reader);
            if (!date)
                return std::nullopt;
        }
    }

    int seconds = 0;
    if (date) {
        const int blanks = reader.SkipBlanks();
        if (!reader.AtEnd()) {
            if (blanks == 0)
                return std::nullopt;
            const auto time = ReadTimeFields(reader);
            if (!time)
                return std::nullopt;
            seconds = *time;
        }
    } else {
        const auto time = ReadTimeFields(reader);
        if (!time)
            return std::nullopt;
        seconds = *time;
    }
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return std::nullopt;

    if (!date)
        return FromTime(0, 0, seconds);
    return FromDayAndSeconds(date->toJulianDay() - EpochJulianDay(), seconds);
}

QString Format(DayTime value, const QString& pattern)
{
    const DayTimeParts p = ToParts(value);
    QString out;
    bool afterHours = false; // the last field written was the hours: "m" then means minutes

    auto runAt = [&](qsizetype i, char letter) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == QLatin1Char(letter))
            ++n;
        return n;
    };

    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                out += pattern.at(i + 1);
            i += 2;
            continue;
        }
        if (lower == QLatin1Char('y')) {
            const qsizetype n = runAt(i, 'y');
            if (n >= 4) {
                out += QString::number(p.year).rightJustified(4, QLatin1Char('0'));
                i += 4;
            } else if (n >= 2) {
                out += TwoDigits(((p.year % 100) + 100) % 100);
                i += 2;
            } else {
                out += c;
                i += 1;
            }
            afterHours = false;
            continue;
        }
        struct Field { char letter; int value; bool hours; };
        const Field fields[] = {
            {'d', p.day, false},
            {'h', p.hour, true},
            {'n', p.minute, false},
            {'s', p.second, false},
            {'m', afterHours ? p.minute : p.month, false},
        };
        bool written = false;
        for (const Field& f : fields) {
            if (lower != QLatin1Char(f.letter))
                continue;
            const qsizetype n = std::min<qsizetype>(runAt(i, f.letter), 2);
            out += n == 2 ? TwoDigits(f.value) : QString::number(f.value);
            i += n;
            afterHours = f.hours;
            written = true;
            break;
        }
        if (!written) {
            out += c; // ":" and "/" and any other character stand for themselves
            ++i;
        }
    }
    return out;
}

} // namespace DayTimes
