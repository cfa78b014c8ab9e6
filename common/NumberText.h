#pragma once
// Readers of numbers stored or typed as text, fixed and independent of the host locale.
#include <QString>
#include <QStringView>
#include <optional>

// Rounds halves to the even neighbour (default floating-point rounding mode).
double RoundHalfEven(double value);

// Rounds half to even to a 32-bit integer; nothing when the value does not fit.
std::optional<qint32> ToInt32HalfEven(double value);

// The leading-number rule: blanks skipped, the longest leading number (sign, digits, one ".",
// an exponent, "&H" hex or "&O" octal) taken, rounded half to even to 32 bits.
// A text without a leading number gives 0; nothing when the value is outside 32 bits.
std::optional<qint32> LeadingNumber(const QString& text);
std::optional<qint32> LeadingNumber(QStringView text);

// LeadingNumber, with 0 in place of an out-of-range value.
qint32 LeadingNumberOrZero(const QString& text);
qint32 LeadingNumberOrZero(QStringView text);

// The leading number as a double, before rounding (0 when there is none).
double LeadingNumberValue(const QString& text);
double LeadingNumberValue(QStringView text);

// "Is a number": blanks, an optional sign, digits with at most one ".", blanks.
bool IsNumber(const QString& text);

// The value of a text that passes IsNumber; nothing otherwise.
std::optional<double> ReadNumber(const QString& text);
std::optional<double> ReadNumber(QStringView text);
