/*
 * Shapes text for fixed-width fields and for comparison: trimming, counting, cutting, padding and
 * switching between half-width and full-width forms. Two measures are in use: MidByWidth and
 * FixWidth work in columns, while CutRight and CutLeft count UTF-16 code units. The width
 * conversions map each unit to one unit, so the length of the text stays the same. Every function
 * works on its arguments alone and keeps no state.
 */
#include "TextForms.h"

#include "Cp932Codec.h"
#include <QStringList>
#include <algorithm>

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t IdeographicSpace = u'\u3000';
// Distance from an ASCII character to its full-width form: "A" is 0x41, and 0x41 + 0xFEE0 =
// 0xFF21.
constexpr char16_t FullWidthOffset = 0xFEE0;
// Paired with "\" by hand in both directions, since the offset would take "\" to U+FF3C instead.
constexpr char16_t FullWidthYen = 0xFFE5;

bool IsFullWidthSymbol(char16_t c)
{
    // The gaps are the full-width digits and letters, which have switches of their own, and
    // U+FF3C, which ToHankaku leaves as it is.
    return (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c == 0xFF3B
        || (c >= 0xFF3D && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF5E);
}

// ASCII symbols that have a full-width form at +U+FEE0; "\" is handled on its own.
bool IsAsciiSymbol(char16_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || c == u'['
        || (c >= 0x5D && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only U+0020 is trimmed; tabs and ideographic spaces stay. In a text of blanks first meets
    // last, and the result is empty.
    while (first < last && text.at(first).unicode() == Blank)
        ++first;
    while (last > first && text.at(last - 1).unicode() == Blank)
        --last;
    return text.mid(first, last - first);
}

QString RemoveSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u != Blank && u != IdeographicSpace && u != 0)
            out.append(c);
    }
    return out;
}

int CountString(const QString& text, const QString& pattern)
{
    if (pattern.isEmpty())
        return 0;
    int count = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        if (QStringView(text).mid(at).startsWith(pattern)) {
            ++count;
            // Matches do not overlap: "aa" is counted once in "aaa".
            at += pattern.size();
        } else {
            ++at;
        }
    }
    return count;
}

QString GetToken(const QString& text, int field, const QString& separator)
{
    if (text.isEmpty() || field < 1 || separator.isEmpty())
        return QString();
    // Empty fields keep their place, so in "a,,c" field 2 is "" and field 3 is "c". A field past
    // the end also gives "".
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (field > fields.size())
        return QString();
    return fields.at(field - 1);
}

int ByteLength(const QString& text)
{
    return Cp932::ByteLength(text);
}

QString MidByWidth(const QString& text, int firstColumn, int columnCount)
{
    // Held in 64 bits so that a large start plus a large count cannot overflow.
    const qint64 windowFirst = firstColumn;
    const qint64 windowLast = qint64(firstColumn) + qint64(columnCount) - 1;
    const auto inWindow = [&](qint64 column) { return column >= windowFirst && column <= windowLast; };

    QString out;
    qint64 column = 1;
    for (const QChar c : text) {
        if (c.unicode() < 0x100) {
            if (inWindow(column))
                out.append(c);
            column += 1;
        } else {
            // A wide character cut by the edge of the window becomes one blank, which keeps the
            // columns aligned: "a" followed by U+3042, cut to columns 1 to 2, gives "a" and a
            // blank.
            const bool firstIn = inWindow(column);
            const bool secondIn = inWindow(column + 1);
            if (firstIn && secondIn)
                out.append(c);
            else if (firstIn || secondIn)
                out.append(QChar(Blank));
            column += 2;
        }
    }
    return out;
}

QString FixWidth(const QString& text, int width, bool rightAlign, bool trimFirst)
{
    const QString t = trimFirst ? TrimBlanks(text) : text;
    const int n = ByteLength(t);
    // The end is cut off even when rightAlign is set. A negative width also lands here and gives
    // "", so the padding length below is never negative.
    if (n > width)
        return MidByWidth(t, 1, width);
    const QString padding(width - n, QChar(Blank));
    return rightAlign ? padding + t : t + padding;
}

QString CutRight(const QString& text, int count, const QString& suffix)
{
    const qsizetype n = qMax(count, 0);
    if (suffix.isEmpty())
        return text.size() >= n ? text.left(text.size() - n) : QString();
    // The last n characters are compared with the whole suffix, so count has to match its length:
    // "a.txt" with 4 and ".txt" gives "a", with 3 it stays unchanged.
    const QString last = n >= text.size() ? text : text.right(n);
    if (last != suffix)
        return text;
    return text.size() >= n ? text.left(text.size() - n) : QString();
}

QString CutLeft(const QString& text, int count, const QString& prefix)
{
    const qsizetype n = qMax(count, 0);
    if (prefix.isEmpty())
        return text.size() >= n ? text.mid(n) : QString();
    // A text shorter than count is returned whole, without being compared with the prefix.
    if (text.size() < n)
        return text;
    return text.left(n) == prefix ? text.mid(n) : text;
}

void SplitAtFirst(const QString& text, const QString& separator, QString& left, QString& right,
                  bool trim)
{
    const qsizetype at = text.indexOf(separator, 0, Qt::CaseSensitive);
    if (at >= 0) {
        // left is assigned before text is read again for right, so the two must not be the same
        // string.
        left = TrimBlanks(text.left(at));
        right = TrimBlanks(text.mid(at + separator.size()));
    } else {
        left = text;
        right = QString();
    }
    if (trim) {
        left = TrimBlanks(left);
        right = TrimBlanks(right);
    }
}

QString ToHankaku(const QString& text, bool letters, bool digits, bool space, bool symbols,
                  bool toUpper, bool toLower)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c >= 0xFF21 && c <= 0xFF3A) {
            // The case flag works on top of the conversion: U+FF21 with toLower gives 0x41 + 0x20,
            // "a". With letters off, a full-width letter keeps both its width and its case.
            if (letters)
                c = char16_t(c - FullWidthOffset + (toLower ? 0x20 : 0));
        } else if (c >= 0xFF41 && c <= 0xFF5A) {
            if (letters)
                c = char16_t(c - FullWidthOffset - (toUpper ? 0x20 : 0));
        } else if (c >= u'A' && c <= u'Z') {
            // ASCII letters follow the case flags even when letters is off.
            if (toLower)
                c = char16_t(c + 0x20);
        } else if (c >= u'a' && c <= u'z') {
            if (toUpper)
                c = char16_t(c - 0x20);
        } else if (c >= 0xFF10 && c <= 0xFF19) {
            if (digits)
                c = char16_t(c - FullWidthOffset);
        } else if (c == IdeographicSpace) {
            if (space)
                c = Blank;
        } else if (IsFullWidthSymbol(c)) {
            if (symbols)
                c = char16_t(c - FullWidthOffset);
        } else if (c == FullWidthYen) {
            if (symbols)
                c = u'\\';
        }
        out.append(QChar(c));
    }
    return out;
}

QString ToZenkaku(const QString& text, bool letters, bool digits, bool space, bool symbols,
                  bool toUpper)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z') {
            if (letters)
                c = char16_t(c + FullWidthOffset);
        } else if (c >= u'a' && c <= u'z') {
            // toUpper acts only on letters being widened: "a" gives 0x61 + 0xFEE0 - 0x20 = 0xFF21.
            // Letters that are already full-width pass through unchanged.
            if (letters)
                c = char16_t(c + FullWidthOffset - (toUpper ? 0x20 : 0));
        } else if (c >= u'0' && c <= u'9') {
            if (digits)
                c = char16_t(c + FullWidthOffset);
        } else if (c == Blank) {
            if (space)
                c = IdeographicSpace;
        } else if (c == u'\\') {
            if (symbols)
                c = FullWidthYen;
        } else if (IsAsciiSymbol(c)) {
            if (symbols)
                c = char16_t(c + FullWidthOffset);
        }
        out.append(QChar(c));
    }
    return out;
}

QString UpperAscii(const QString& text)
{
    // The text is copied only when it holds a letter to fold.
    const qsizetype first = std::find_if(text.cbegin(), text.cend(),
                                         [](QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; })
                            - text.cbegin();
    if (first == text.size())
        return text;
    QString out = text;
    // Taking the pointer once detaches the shared copy a single time; the units before first need
    // no folding and are skipped.
    QChar* const data = out.data();
    for (qsizetype i = first; i < out.size(); ++i)
        if (data[i].unicode() >= u'a' && data[i].unicode() <= u'z')
            data[i] = QChar(char16_t(data[i].unicode() - 0x20));
    return out;
}

QString LowerAscii(const QString& text)
{
    QString out = text;
    // Letters outside ASCII, such as U+00C9 or the full-width ones, keep their case.
    for (QChar& c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 0x20));
    return out;
}
