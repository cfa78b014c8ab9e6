#include "Cp932Codec.h"
#include <array>
#include <cerrno>
#include <iconv.h>

// glibc's "CP932" follows the Windows mapping (0x5C = "\", 0x8160 = U+FF5E, 0x817C = U+FF0D).
// Qt's ICU "windows-31j" is not used: it swaps the controls 0x1A, 0x1C and 0x7F and
// substitutes 0xFCFC for a character it cannot hold.

namespace {

constexpr const char* CodePage = "CP932";

// Each UTF-16 code unit's CP932 bytes, built once; a unit CP932 cannot hold is "?".
struct EncodeTable
{
    std::array<char, 2> bytes[65536];
    unsigned char width[65536];

    EncodeTable()
    {
        iconv_t cd = iconv_open(CodePage, "UTF-16LE");
        for (int u = 0; u < 65536; ++u) {
            bytes[u] = {'?', 0};
            width[u] = 1;
            if (cd == iconv_t(-1) || (u >= 0xD800 && u < 0xE000))
                continue;
            char in[2] = {char(u & 0xFF), char(u >> 8)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = sizeof in;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const size_t produced = sizeof out - outLeft;
            if (r == size_t(-1) || inLeft != 0 || produced < 1 || produced > 2)
                continue;
            bytes[u] = {out[0], produced == 2 ? out[1] : char(0)};
            width[u] = static_cast<unsigned char>(produced);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const EncodeTable& Table()
{
    static const EncodeTable table;
    return table;
}

} // namespace

namespace Cp932 {

QByteArray Encode(const QString& text)
{
    const EncodeTable& t = Table();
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
    if (bytes.isEmpty())
        return QString();
    iconv_t cd = iconv_open("UTF-16LE", CodePage);
    if (cd == iconv_t(-1)) {
        // No converter: keep ASCII, mark the rest.
        QString out;
        for (const char b : bytes)
            out.append(uchar(b) < 0x80 ? QChar(uchar(b)) : QChar(u'?'));
        return out;
    }

    QString out;
    out.reserve(bytes.size());
    char* inPtr = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char buffer[1024];
    const auto flush = [&](char* end) {
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer),
                                      (end - buffer) / 2));
    };
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        flush(outPtr);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ (a byte sequence CP932 does not define) or EINVAL (a lead byte at the end):
        // one "?" for the byte, then go on with the next one.
        out.append(QChar(u'?'));
        ++inPtr;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

int ByteWidth(QChar unit)
{
    return Table().width[unit.unicode()];
}

int ByteLength(const QString& text)
{
    const EncodeTable& t = Table();
    int n = 0;
    for (const QChar c : text)
        n += t.width[c.unicode()];
    return n;
}

} // namespace Cp932
