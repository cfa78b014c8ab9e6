#include "Cp932Codec.h"
#include <array>
#include <cstring>
#include <iconv.h>

// glibc's "CP932" follows the Windows mapping (0x5C = "\", 0x8160 = U+FF5E, 0x817C = U+FF0D).
// Qt's ICU "windows-31j" is not used: it swaps the controls 0x1A, 0x1C and 0x7F and
// substitutes 0xFCFC for a character it cannot hold. Both directions are tables built once
// from iconv, so no conversion calls iconv.

namespace {

constexpr const char* CodePage = "CP932";
// No character: U+FFFF is not a character, and CP932 has no byte for it.
constexpr char16_t None = 0xFFFF;

bool IsLeadByte(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The single bytes glibc leaves undefined and Windows maps to a character of their own.
constexpr std::pair<unsigned char, char16_t> WindowsSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

// The UTF-16 unit of one CP932 sequence of one or two bytes; None when iconv does not define
// it, or has no converter.
char16_t DecodeWithIconv(iconv_t cd, const char* bytes, size_t length)
{
    if (cd == iconv_t(-1))
        return None;
    char in[2] = {bytes[0], length == 2 ? bytes[1] : char(0)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = length;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r == size_t(-1) || inLeft != 0 || sizeof out - outLeft != 2)
        return None;
    return char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
}

struct Tables
{
    // Each UTF-16 code unit's CP932 bytes; a unit CP932 cannot hold is "?".
    std::array<char, 2> bytes[65536];
    unsigned char width[65536];
    // Units whose bytes decode back to the same unit.
    bool roundTrips[65536];
    // A byte that is not a lead byte, and the pairs of each lead byte; None where undefined.
    char16_t single[256];
    char16_t pair[256][256];
    // Every byte below 0x80 decodes to the same code.
    bool asciiIsItself = false;

    Tables()
    {
        iconv_t toUnicode = iconv_open("UTF-16LE", CodePage);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            single[b] = toUnicode == iconv_t(-1) ? (b < 0x80 ? char16_t(b) : None)
                                                 : DecodeWithIconv(toUnicode, &byte, 1);
            for (int t = 0; t < 256; ++t) {
                const char sequence[2] = {char(b), char(t)};
                pair[b][t] = IsLeadByte(b) ? DecodeWithIconv(toUnicode, sequence, 2) : None;
            }
        }
        if (toUnicode != iconv_t(-1))
            iconv_close(toUnicode);

        iconv_t fromUnicode = iconv_open(CodePage, "UTF-16LE");
        for (int u = 0; u < 65536; ++u) {
            bytes[u] = {'?', 0};
            width[u] = 1;
            if (u >= 0xD800 && u < 0xE000)
                continue;
            if (fromUnicode == iconv_t(-1)) {
                if (u < 0x80)
                    bytes[u] = {char(u), 0};
                continue;
            }
            char in[2] = {char(u & 0xFF), char(u >> 8)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = sizeof in;
            size_t outLeft = sizeof out;
            iconv(fromUnicode, nullptr, nullptr, nullptr, nullptr);
            const size_t r = iconv(fromUnicode, &inPtr, &inLeft, &outPtr, &outLeft);
            const size_t produced = sizeof out - outLeft;
            if (r == size_t(-1) || inLeft != 0 || produced < 1 || produced > 2)
                continue;
            bytes[u] = {out[0], produced == 2 ? out[1] : char(0)};
            width[u] = static_cast<unsigned char>(produced);
        }
        if (fromUnicode != iconv_t(-1))
            iconv_close(fromUnicode);

        for (const auto& [byte, unit] : WindowsSingleBytes) {
            single[byte] = unit;
            bytes[unit] = {char(byte), 0};
            width[unit] = 1;
        }

        asciiIsItself = true;
        for (int b = 0; b < 0x80; ++b)
            if (single[b] != char16_t(b))
                asciiIsItself = false;

        for (int u = 0; u < 65536; ++u) {
            const unsigned char b0 = uchar(bytes[u][0]);
            const char16_t back = width[u] == 2 ? pair[b0][uchar(bytes[u][1])] : single[b0];
            roundTrips[u] = back == char16_t(u);
        }
    }
};

const Tables& Table()
{
    static const Tables table;
    return table;
}

} // namespace

namespace Cp932 {

QByteArray Encode(const QString& text)
{
    const Tables& t = Table();
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out.append(t.bytes[u][0]);
        if (t.width[u] == 2)
            out.append(t.bytes[u][1]);
    }
    return out;
}

QString Decode(const QByteArray& bytes)
{
    QString out;
    DecodeInto(bytes, out);
    return out;
}

void DecodeInto(QByteArrayView bytes, QString& text)
{
    const qsizetype n = bytes.size();
    text.resize(n);
    if (n == 0)
        return;
    const Tables& t = Table();
    const uchar* const in = reinterpret_cast<const uchar*>(bytes.data());
    QChar* const begin = text.data();
    QChar* next = begin;
    for (qsizetype i = 0; i < n; ++i) {
        // Eight bytes below 0x80 at a time, where every such byte is its own character.
        if (t.asciiIsItself) {
            while (n - i >= 8) {
                quint64 eight;
                std::memcpy(&eight, in + i, sizeof eight);
                if (eight & 0x8080808080808080ull)
                    break;
                for (int k = 0; k < 8; ++k)
                    next[k] = QChar(char16_t(in[i + k]));
                next += 8;
                i += 8;
            }
            if (i == n)
                break;
        }
        const uchar b = in[i];
        char16_t unit = t.single[b];
        if (IsLeadByte(b) && i + 1 < n && t.pair[b][in[i + 1]] != None) {
            unit = t.pair[b][in[i + 1]];
            ++i;
        }
        // A byte CP932 does not define, a lead byte without its pair, or one at the end: one
        // "?" for the byte, then go on with the next one.
        *next++ = QChar(unit == None ? char16_t(u'?') : unit);
    }
    text.truncate(next - begin);
}

int ByteWidth(QChar unit)
{
    return Table().width[unit.unicode()];
}

int ByteLength(const QString& text)
{
    const Tables& t = Table();
    int n = 0;
    for (const QChar c : text)
        n += t.width[c.unicode()];
    return n;
}

QString FirstUnencodable(const QString& text)
{
    const Tables& t = Table();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return text.mid(i, 2);
        if (!t.roundTrips[text[i].unicode()])
            return text.mid(i, 1);
    }
    return QString();
}

} // namespace Cp932
