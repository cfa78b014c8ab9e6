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

constexpr qsizetype ShortestPackedKey = 16;

// The key four characters to a code unit; nothing when it holds another character or is short.
std::optional<QString> Packed(const QString& key)
{
    const qsizetype n = key.size();
    if (n < ShortestPackedKey)
        return std::nullopt;
    const char16_t* const in = reinterpret_cast<const char16_t*>(key.constData());
    QString packed((n + 3) / 4, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(packed.data());
    const auto nibble = [in, n](qsizetype i) -> int {
        if (i >= n)
            return 0;
        return in[i] < 128 ? Nibbles.of[in[i]] : -1;
    };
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

} // namespace

KeyedCollectionKey::KeyedCollectionKey(const QString& key)
{
    bool packed = false;
    if (std::optional<QString> compact = Packed(key)) {
        text = std::move(*compact);
        packed = true;
    } else {
        text = FoldKeyAscii(key);
    }
    hash = (qHash(text, 0) & ~size_t(1)) | size_t(packed);
}
