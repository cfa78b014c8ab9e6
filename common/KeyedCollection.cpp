#include "KeyedCollection.h"

#include "TextForms.h"

#include <optional>

QString FoldKeyAscii(const QString& key)
{
    return UpperAscii(key);
}

namespace {

// The characters a packed key holds, as nibbles 1-13; 0 pads the last unit.
int PackedNibble(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return 1 + (u - u'0');
    if (u == u'/')
        return 11;
    if (u == u',')
        return 12;
    if (u == u'-')
        return 13;
    return -1;
}

constexpr qsizetype ShortestPackedKey = 16;

// The key four characters to a code unit; nothing when it holds another character or is short.
std::optional<QString> Packed(const QString& key)
{
    if (key.size() < ShortestPackedKey)
        return std::nullopt;
    QString packed((key.size() + 3) / 4, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(packed.data());
    for (qsizetype unit = 0; unit < packed.size(); ++unit) {
        char16_t value = 0;
        for (qsizetype i = unit * 4; i < unit * 4 + 4; ++i) {
            const int nibble = i < key.size() ? PackedNibble(key[i]) : 0;
            if (nibble < 0)
                return std::nullopt;
            value = char16_t((value << 4) | nibble);
        }
        out[unit] = value;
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
