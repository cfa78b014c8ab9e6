#include "PasswordScramble.h"

#include "Cp932Codec.h"
#include "NumberText.h"
#include "TextForms.h"

#include <QSysInfo>

#include <array>

namespace {

// The key's ANSI code at 1-based position p; 0 past its end.
int CodeAt(const QByteArray& key, int p)
{
    return p >= 1 && p <= key.size() ? uchar(key[p - 1]) : 0;
}

std::array<int, 5> Offsets(const QString& key)
{
    const QByteArray ansi = Cp932::Encode(key);
    std::array<int, 5> o{};
    for (int k = 0; k < 5; ++k)
        o[size_t(k)] = 2 * CodeAt(ansi, k + 6) + CodeAt(ansi, k + 1);
    return o;
}

int Mod65536(long long x)
{
    return int(((x % 65536) + 65536) % 65536);
}

} // namespace

QString ScrambleKey(const QString& computerName, const QString& fixedText)
{
    return UpperAscii(computerName + fixedText);
}

QString EncodePasswordText(const QString& text, const QString& key)
{
    const auto o = Offsets(key);
    QString out;
    out.reserve(text.size() * 4);
    for (qsizetype n = 0; n < text.size(); ++n) {
        const long long i = n + 1;
        const int v = Mod65536(text[n].unicode() + o[size_t(i % 5)] + i);
        out += QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString DecodePasswordText(const QString& text, const QString& key)
{
    const auto o = Offsets(key);
    const int groups = int(RoundHalfEven(double(text.size()) / 4.0));
    QString out;
    for (int i = 1; i <= groups; ++i) {
        const QString digits = text.mid(4 * i - 4, 4);
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        const int u = Mod65536((ok ? static_cast<long long>(v) : 0) - o[size_t(i % 5)] - i);
        if (u == 9)
            break;
        out += QChar(char16_t(u));
    }
    return out;
}

QString GetLocalComputerName()
{
    QString name = QSysInfo::machineHostName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.left(15);
}
