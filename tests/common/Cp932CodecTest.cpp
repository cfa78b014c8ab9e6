#include "Cp932Codec.h"
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Cp932Codec, EncodesWithTheWindowsMappingAndQuestionMarks)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QString(QChar(0xFF5E)), QByteArray("\x81\x60")}, // ～ (strict Shift_JIS: 〜)
        {QString(QChar(0xFF0D)), QByteArray("\x81\x7C")}, // － (strict Shift_JIS: −)
        {"\\", "\x5C"},
        {"~", "\x7E"},
        {U("ｱﾟ"), "\xB1\xDF"},
        {U("±×÷°"), "\x81\x7D\x81\x7E\x81\x80\x81\x8B"},
        {U("あ漢"), "\x82\xA0\x8A\xBF"},
        {QString("\x1A\x1C\x7F"), "\x1A\x1C\x7F"},
        {QString(QChar(0x80)) + QChar(0xF8F0) + QChar(0xF8F1) + QChar(0xF8F2) + QChar(0xF8F3),
         "\x80\xA0\xFD\xFE\xFF"}, // Windows' own single bytes
        {U("¥‾"), "\x5C\x7E"},             // taken for the ASCII look-alikes, as Windows does
        {U("a€b"), "a?b"},                   // not in CP932, and the rest still comes
        {U("한글x"), "??x"},
        {U("\xF0\x9F\x98\x80"), "??"},       // one "?" per code unit of a surrogate pair
        {QString(QChar(0xD800)) + "z", "?z"}, // lone surrogate
        {QString(), QByteArray()},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Cp932::Encode(text).toHex(' '), bytes.toHex(' '));
    }
}

TEST(Cp932Codec, DecodesWithTheWindowsMappingAndStepsOverBadBytes)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"\x81\x60", QString(QChar(0xFF5E))},
        {"\x81\x7C", QString(QChar(0xFF0D))},
        {"\x5C\x7E", "\\~"},
        {"\xB1\xDF", U("ｱﾟ")},
        {"\x81\x7D", U("±")},
        {"a\x80" "b", QString("a") + QChar(0x80) + "b"},
        {"\xA0\xFD\xFE\xFF" "c", QString(QChar(0xF8F0)) + QChar(0xF8F1) + QChar(0xF8F2) + QChar(0xF8F3) + "c"},
        {"\x81\x80", U("÷")},    // 0x80 as a trail byte stays a pair
        {"\x81\xFD", "?" + QString(QChar(0xF8F1))}, // no pair: the lead byte is lost, not the next
        {"\x85\x40", "?@"}, // undefined pair: the lead byte only is lost
        {"ab\x81", "ab?"},  // lead byte at the end
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(Cp932::Decode(bytes), text);
    }
}

TEST(Cp932Codec, EverySingleByteButALeadByteComesBackAsItWas)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QByteArray byte(1, char(b));
        const QString text = Cp932::Decode(byte);
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            EXPECT_EQ(text, "?"); // a lead byte without its pair
            continue;
        }
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(Cp932::Encode(text).toHex(), byte.toHex());
        EXPECT_EQ(Cp932::ByteWidth(text[0]), 1);
        EXPECT_EQ(Cp932::FirstUnencodable(text), QString());
    }
}

TEST(Cp932Codec, FirstUnencodableNamesTheCharacterThatWouldNotComeBack)
{
    const std::pair<QString, QString> cases[] = {
        {U("山田 ｱｲ,Club-1 ～－?\\~"), QString()},
        {QString(), QString()},
        {U("a€b€"), U("€")},
        {U("René"), U("é")},
        {U("吉𠮷野"), U("𠮷")},                      // a surrogate pair is one character
        {U("😀"), U("😀")},
        {QString("a") + QChar(0xD800) + "b", QString(QChar(0xD800))}, // lone surrogates
        {QString(QChar(0xDC00)) + U("😀"), QString(QChar(0xDC00))},
        {U("¥100"), U("¥")},                        // written as 0x5C, which reads "\\"
        {U("a‾"), U("‾")},
        {U("한"), U("한")},
    };
    for (const auto& [text, first] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Cp932::FirstUnencodable(text), first);
    }
    // Exactly the units that do not come back.
    for (int u = 0; u < 0x10000; ++u) {
        const QString unit{QChar(char16_t(u))};
        const bool comesBack = Cp932::Decode(Cp932::Encode(unit)) == unit;
        ASSERT_EQ(Cp932::FirstUnencodable(unit).isEmpty(), comesBack) << u;
    }
}

TEST(Cp932Codec, DecodesLongTextsWhole)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0) ? U("€") : U("あｱa");
    const QByteArray bytes = Cp932::Encode(text);
    QString expected = text;
    expected.replace(U("€"), "?");
    EXPECT_EQ(Cp932::Decode(bytes), expected);
}

TEST(Cp932Codec, ByteWidthsMatchTheEncoding)
{
    const std::pair<QChar, int> cases[] = {
        {QChar('A'), 1},  {QChar(0), 1},      {QChar(0xFF71), 1}, // ｱ
        {QChar(0xB1), 2}, {QChar(0xD7), 2},   {QChar(0xA7), 2},   // ± × §
        {QChar(0x3042), 2}, {QChar(0xFF5E), 2}, {QChar(0x20AC), 1}, // あ ～ €
        {QChar(0xDC00), 1}, {QChar(0x80), 1},     {QChar(0xF8F0), 1}, {QChar(0xF8F3), 1},
    };
    for (const auto& [unit, width] : cases) {
        SCOPED_TRACE(int(unit.unicode()));
        EXPECT_EQ(Cp932::ByteWidth(unit), width);
    }
    for (int u = 0; u < 0x10000; ++u) {
        const QChar unit{char16_t(u)};
        ASSERT_EQ(Cp932::Encode(QString(unit)).size(), Cp932::ByteWidth(unit)) << u;
    }
    EXPECT_EQ(Cp932::ByteLength(U("aｱ±あ€")), 7);
    EXPECT_EQ(Cp932::ByteLength(QString()), 0);
}
