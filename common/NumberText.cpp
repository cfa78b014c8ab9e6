/*
 * Turns text into numbers along two routes: a lenient one that takes whatever number the text
 * begins with, and a strict one that wants the whole text to be a number. Each tries a digits-only
 * loop first and, when that does not apply, collects the accepted characters as ASCII for
 * ParseCDouble. Integer results pass through ToInt32HalfEven for rounding and the range check,
 * apart from short digit runs that PlainSmallInteger answers directly. The only thing kept between
 * calls is the C locale object.
 */
#include "NumberText.h"
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// strtod under the C locale, whatever the host locale says about the decimal point.
double ParseCDouble(const QByteArray& ascii)
{
    // Created on the first call and kept for the life of the process, so later calls pay nothing
    // for it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // No end pointer is needed, as the callers pass only characters they have already checked. A
    // huge exponent such as "1e999" gives infinity, which ToInt32HalfEven turns into nothing.
    return strtod_l(ascii.constData(), nullptr, cLocale);
}

int DigitValue(char16_t c, int radix)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    // A digit too large for the radix counts as no digit, so "&O178" stops at the 8 and gives 1 *
    // 8 + 7 = 15.
    return v >= 0 && v < radix ? v : -1;
}

} // namespace

double RoundHalfEven(double value)
{
    // 2.5 gives 2 and 3.5 gives 4, as long as the thread's rounding mode has not been changed.
    return std::nearbyint(value);
}

std::optional<qint32> ToInt32HalfEven(double value)
{
    // NaN has to be caught here: both range comparisons below are false for it, so it would reach
    // the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range check, so 2147483647.4 still fits while 2147483647.5 becomes
    // 2147483648 and is refused.
    const double rounded = std::nearbyint(value);
    // Compare as doubles before any cast: casting an out-of-range double is undefined.
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return qint32(rounded);
}

// A text of blanks, an optional sign and at most 15 digits (the usual stored number), read
// without building a copy; nothing for any other text.
static std::optional<double> PlainInteger(QStringView text)
{
    double value = 0.0;
    int digits = 0;
    bool negative = false;
    bool signSeen = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ')
            continue;
        if (IsAsciiDigit(u)) {
            // Fifteen digits stay below 2^53, so each step of the sum is exact in a double.
            // Leading zeros count towards the limit too.
            if (++digits > 15)
                return std::nullopt;
            value = value * 10 + (u - u'0');
        } else if ((u == u'-' || u == u'+') && digits == 0 && !signSeen) {
            // A second sign, or one after a digit, ends the shortcut; the full reader then takes
            // "12-3" as 12.
            signSeen = true;
            negative = u == u'-';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return negative ? -value : value;
}

double LeadingNumberValue(const QString& text)
{
    return LeadingNumberValue(QStringView(text));
}

double LeadingNumberValue(QStringView text)
{
    if (const std::optional<double> plain = PlainInteger(text))
        return *plain;

    // Blanks are skipped wherever they stand, as the rule does not limit this to leading ones.
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() != u' ')
            t.append(c);

    const qsizetype n = t.size();
    // Reading past the end gives 0, which matches none of the tests below, so the scans need no
    // length checks of their own.
    const auto at = [&](qsizetype i) -> char16_t { return i < n ? t.at(i).unicode() : 0; };

    if (at(0) == u'&') {
        const char16_t kind = at(1);
        int radix = 0;
        if (kind == u'H' || kind == u'h')
            radix = 16;
        else if (kind == u'O' || kind == u'o')
            radix = 8;
        if (radix == 0)
            return 0.0;
        // Summed as a double, so a long run does not wrap: "&HFFFFFFFF" is 4294967295, which
        // LeadingNumber refuses as too large.
        double value = 0.0;
        for (qsizetype i = 2; i < n; ++i) {
            const int d = DigitValue(at(i), radix);
            if (d < 0)
                break;
            value = value * radix + d;
        }
        return value;
    }

    QByteArray ascii;
    qsizetype i = 0;
    if (at(i) == u'+' || at(i) == u'-')
        ascii.append(char(at(i++)));
    bool digits = false;
    while (IsAsciiDigit(at(i))) {
        ascii.append(char(at(i++)));
        digits = true;
    }
    if (at(i) == u'.') {
        ascii.append('.');
        ++i;
        while (IsAsciiDigit(at(i))) {
            ascii.append(char(at(i++)));
            digits = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." are numbers, while "-" and
    // "." give 0.
    if (!digits)
        return 0.0;
    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype j = i + 1;
        // Held apart until a digit follows, so that "12e" and "12e+" read as 12 and "12e2" as
        // 1200.
        QByteArray exponent("e");
        if (at(j) == u'+' || at(j) == u'-')
            exponent.append(char(at(j++)));
        if (IsAsciiDigit(at(j))) {
            while (IsAsciiDigit(at(j)))
                exponent.append(char(at(j++)));
            ascii.append(exponent);
        }
    }
    return ParseCDouble(ascii);
}

std::optional<qint32> LeadingNumber(const QString& text)
{
    return ToInt32HalfEven(LeadingNumberValue(QStringView(text)));
}

// Blanks and at most nine digits, the usual code or number of a data line: its value at once.
static std::optional<qint32> PlainSmallInteger(QStringView text)
{
    qint32 value = 0;
    int digits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ')
            continue;
        // Nine digits reach at most 999999999, so the 32-bit sum cannot overflow. Signs and longer
        // runs are left to the double route.
        if (!IsAsciiDigit(u) || ++digits > 9)
            return std::nullopt;
        value = value * 10 + qint32(u - u'0');
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::optional<qint32> LeadingNumber(QStringView text)
{
    if (const std::optional<qint32> plain = PlainSmallInteger(text))
        return plain;
    return ToInt32HalfEven(LeadingNumberValue(text));
}

qint32 LeadingNumberOrZero(const QString& text)
{
    return LeadingNumber(QStringView(text)).value_or(0);
}

qint32 LeadingNumberOrZero(QStringView text)
{
    return LeadingNumber(text).value_or(0);
}

std::optional<double> ReadNumber(const QString& text)
{
    return ReadNumber(QStringView(text));
}

std::optional<double> ReadNumber(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i).unicode() == u' ')
        ++i;

    // Digits alone, at most 15 of them, are their value exactly: no conversion needed.
    {
        // Runs up to a sixteenth digit, so that a longer number fails the length test below
        // instead of being cut to fifteen.
        qsizetype end = i;
        double value = 0.0;
        while (end < n && end - i < 16 && IsAsciiDigit(text.at(end).unicode()))
            value = value * 10 + (text.at(end++).unicode() - u'0');
        qsizetype rest = end;
        while (rest < n && text.at(rest).unicode() == u' ')
            ++rest;
        if (end > i && end - i <= 15 && rest == n)
            return value;
    }

    QByteArray ascii;
    if (i < n && (text.at(i).unicode() == u'+' || text.at(i).unicode() == u'-'))
        ascii.append(char(text.at(i++).unicode()));
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (IsAsciiDigit(c)) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ascii.append(char(c));
    }
    while (i < n && text.at(i).unicode() == u' ')
        ++i;
    // The scan stops at the first character that does not belong, so "1.2.3", "1e5" and "1 2"
    // leave i short of n and are refused.
    if (!digits || i != n)
        return std::nullopt;
    return ParseCDouble(ascii);
}

bool IsNumber(const QString& text)
{
    return ReadNumber(text).has_value();
}
