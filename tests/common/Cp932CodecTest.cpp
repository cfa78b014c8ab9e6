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
        {"a\x80" "b", "a?b"},
        {"\xFD\xFE\xFF" "c", "???c"},
        {"\x85\x40", "?@"}, // undefined pair: the lead byte only is lost
        {"ab\x81", "ab?"},  // lead byte at the end
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(Cp932::Decode(bytes), text);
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
        {QChar(0xDC00), 1},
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
