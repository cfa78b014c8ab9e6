#include "KeyedCollection.h"

#include "TextForms.h"

#include <optional>

QString FoldKeyAscii(const QString& key)
{
    return UpperAscii(key);
}

namespace {

// The characters a packed key holds, as nibbles 1-13; 0 pads the last unit, -1 is any other.
struct PackedNibbles
{
    signed char of[128];

    constexpr PackedNibbles() : of{}
    {
        for (signed char& nibble : of)
            nibble = -1;
        for (int d = 0; d <= 9; ++d)
            of['0' + d] = static_cast<signed char>(1 + d);
        of[int('/')] = 11;
        of[int(',')] = 12;
        of[int('-')] = 13;
    }
};

constexpr PackedNibbles Nibbles;

// The longest key held in the value: 16 characters of four bits.
constexpr qsizetype LongestValueKey = 16;

int NibbleOf(char16_t c)
{
    return c < 128 ? Nibbles.of[c] : -1;
}

// The key four characters to a code unit; nothing when it holds another character.
std::optional<QString> Packed(const QString& key)
{
    const qsizetype n = key.size();
    const char16_t* const in = reinterpret_cast<const char16_t*>(key.constData());
    QString packed((n + 3) / 4, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(packed.data());
    const auto nibble = [in, n](qsizetype i) { return i < n ? NibbleOf(in[i]) : 0; };
    for (qsizetype unit = 0; unit < packed.size(); ++unit) {
        const int a = nibble(unit * 4);
        const int b = nibble(unit * 4 + 1);
        const int c = nibble(unit * 4 + 2);
        const int d = nibble(unit * 4 + 3);
        if ((a | b | c | d) < 0)
            return std::nullopt;
        out[unit] = char16_t((a << 12) | (b << 8) | (c << 4) | d);
    }
    return packed;
}

// A short key's characters as one number, a nibble each; nothing when it holds another character.
std::optional<quint64> ValueOf(const QString& key)
{
    quint64 value = 0;
    for (const QChar c : key) {
        const int nibble = NibbleOf(c.unicode());
        if (nibble < 0)
            return std::nullopt;
        value = (value << 4) | quint64(nibble);
    }
    return value;
}

} // namespace

KeyedCollectionKey::KeyedCollectionKey(const QString& key)
{
    // The flag of packed text takes the top bit: the low bits choose the index's bucket.
    constexpr quint64 PackedBit = quint64(1) << 63;
    if (key.size() <= LongestValueKey) {
        if (const std::optional<quint64> held = ValueOf(key)) {
            value = *held;
            return;
        }
    } else if (std::optional<QString> compact = Packed(key)) {
        text = std::move(*compact);
        value = quint64(qHash(text, 0)) | PackedBit;
        return;
    }
    // Another character stands in the key, so the text is never empty, never null.
    text = FoldKeyAscii(key);
    value = quint64(qHash(text, 0)) & ~PackedBit;
}
