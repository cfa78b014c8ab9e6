/*
 * Pins down the text helpers: trimming, fields, fixed-width layout, cutting at the ends,
 * splitting, and folding between full-width and half-width forms. Most tests run a table of inputs
 * and expected results through one function, with a trace that names the failing row. The rows sit
 * at the limits of the rules, such as zero or negative counts, empty separators and neighbouring
 * characters that must stay. Widths follow two measures, CP932 bytes and display columns, and they
 * differ for some characters.
 */
#include "TextForms.h"
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(TextForms, TrimBlanksRemovesU0020Only)
{
    // Tabs, line breaks and the ideographic space U+3000 are kept; just U+0020 is taken from the
    // ends. The escaped literals are split before "A", which would otherwise be read as a further
    // hexadecimal digit.
    const std::pair<QString, QString> cases[] = {
        {"  a b  ", "a b"},
        {" \tA\t ", "\tA\t"},
        {U("\xe3\x80\x80" "A\xe3\x80\x80"), U("\xe3\x80\x80" "A\xe3\x80\x80")},
        {"\r\nA\r\n", "\r\nA\r\n"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TrimBlanks(text), expected);
    }
}

TEST(TextForms, RemoveSpacesDropsBlankIdeographicSpaceAndNul)
{
    // Built in pieces because the text holds a NUL, which would end a plain literal early. The tab
    // has to survive.
    const QString text = QString("12 ") + QChar(0x3000) + "3" + QChar(0) + "4\t5";
    EXPECT_EQ(RemoveSpaces(text), "1234\t5");
}

TEST(TextForms, CountStringCountsWithoutOverlap)
{
    // The search goes on behind each match: "aaaa" holds "aa" at 0 and 2, so 2, and "aaa" gives 1.
    // An empty pattern counts 0, and case matters.
    const std::tuple<QString, QString, int> cases[] = {
        {"1:2:3", ":", 2}, {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"abc", "", 0},
        {"", "a", 0},      {"Aa", "a", 1},    {"abab", "abab", 1}, {"ab", "abc", 0},
    };
    for (const auto& [text, pattern, expected] : cases) {
        SCOPED_TRACE((text + " / " + pattern).toStdString());
        EXPECT_EQ(CountString(text, pattern), expected);
    }
}

TEST(TextForms, GetTokenPicksOneBasedUntrimmedFields)
{
    // Fields count from 1, and a number outside the range, 0 and -1 included, gives an empty text.
    // So does an empty separator, even for field 1, whereas a separator that does not occur makes
    // the whole text field 1.
    const std::tuple<QString, int, QString, QString> cases[] = {
        {"a,,b", 2, ",", ""},
        {"a,,b", 3, ",", "b"},
        {"a,,b", 4, ",", ""},
        {"a,,b", 0, ",", ""},
        {"a,,b", -1, ",", ""},
        {"a,,b", 1, ",", "a"},
        {"1, Taro ,Club", 2, ",", " Taro "},
        {"a::b::c", 3, "::", "c"},
        {"a::b:c", 2, "::", "b:c"},
        {"abc", 1, ",", "abc"},
        {"abc", 1, "", ""},
        {"", 1, ",", ""},
        {"a,B", 2, "b", ""}, // exact comparison
    };
    for (const auto& [text, field, separator, expected] : cases) {
        SCOPED_TRACE((text + " #" + QString::number(field) + " " + separator).toStdString());
        EXPECT_EQ(GetToken(text, field, separator), expected);
    }
}

TEST(TextForms, ByteLengthCountsCp932Bytes)
{
    // One byte for the half-width "ｱ", two each for "±" and "あ", and one for "a" make 6.
    EXPECT_EQ(ByteLength(U("ｱ±あa")), 6);
    // "€" has no CP932 code and counts as one byte.
    EXPECT_EQ(ByteLength(U("€")), 1);
    // Windows' own single bytes 0x80, 0xA0, 0xFD-0xFF
    const QString windowsBytes = QString(QChar(0x80)) + QChar(0xF8F0) + QChar(0xF8F1) + QChar(0xF8F2)
                                 + QChar(0xF8F3);
    EXPECT_EQ(ByteLength(windowsBytes), 5);
    // Counted as one byte, the character gets two blanks on its left to fill the width of 3.
    EXPECT_EQ(FixWidth(QString(QChar(0xF8F0)), 3, true, false), QStringLiteral("  ") + QChar(0xF8F0));
}

TEST(TextForms, MidByWidthCutsByDisplayColumns)
{
    // Columns count from 1; in "aＢc", "a" is column 1, "Ｂ" columns 2 and 3, and "c" column 4. A
    // cut through a wide character leaves a blank for the half inside, so "ＡＢ" from 2 for 2 gives
    // two blanks. A start at 0 uses up one column before the text, so "abc" from 0 for 2 gives
    // just "a". A surrogate pair is two units of two columns each.
    const std::tuple<QString, int, int, QString> cases[] = {
        {U("aＢc"), 3, 2, " c"},  // second half of Ｂ becomes a blank
        {U("aＢc"), 2, 2, U("Ｂ")},
        {U("aＢc"), 1, 2, "a "},  // first half of Ｂ becomes a blank
        {U("ＡＢ"), 2, 2, "  "},
        {U("ｱｲ"), 1, 3, U("ｱ ")}, // half-width katakana take two columns here
        {U("±x"), 1, 1, U("±")},  // below U+0100: one column
        {"abc", 0, 2, "a"},
        {"abc", 2, 0, ""},
        {"abc", 2, -1, ""},
        {"abc", 2, 99, "bc"},
        {U("\xF0\x9F\x98\x80x"), 5, 1, "x"}, // a surrogate pair takes four columns
        {"", 1, 5, ""},
    };
    for (const auto& [text, first, count, expected] : cases) {
        SCOPED_TRACE((text + " " + QString::number(first) + "+" + QString::number(count)).toStdString());
        EXPECT_EQ(MidByWidth(text, first, count), expected);
    }
}

TEST(TextForms, FixWidthPadsByBytesAndCutsByColumns)
{
    struct Case
    {
        QString text;
        int width;
        bool right;
        bool trim;
        QString expected;
    };
    // Bytes decide whether to pad or to cut, and a cut goes by columns. "ｱｲ" has 2 bytes, so at
    // width 3 it gets one blank; "ｱｲｳｴ" has 4, so it is cut to 3 columns, that is "ｱ" and a blank
    // for half of "ｲ". "±±" also has 4 bytes but takes 2 columns, so it comes through whole. A cut
    // keeps the left part even with right alignment: "ABCD" at 2 gives "AB".
    const Case cases[] = {
        {"AB", 5, false, false, "AB   "},
        {"AB", 5, true, false, "   AB"},
        {U("ＡＢ"), 3, false, false, U("Ａ ")},
        {U("ｱｲｳｴ"), 3, false, false, U("ｱ ")},  // 4 bytes: cut by columns
        {U("ｱｲ"), 3, false, false, U("ｱｲ ")},   // 2 bytes: padded by bytes
        {U("±"), 3, false, false, U("± ")},     // 2 bytes, one column
        {U("±±"), 3, false, false, U("±±±").left(2)}, // 4 bytes: cut to 3 columns, two characters
        {" AB ", 4, false, true, "AB  "},
        {" AB ", 4, true, true, "  AB"},
        {" AB ", 4, false, false, " AB "},
        {" AB  ", 4, false, false, " AB "}, // too wide untrimmed: cut, not trimmed
        {"ABC", 3, true, false, "ABC"},
        {"ABCD", 2, true, false, "AB"},
        {"AB", 0, false, false, ""},
        {"AB", -1, false, false, ""},
        {U("€"), 2, false, false, U("€ ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.text + " " + QString::number(c.width)).toStdString());
        EXPECT_EQ(FixWidth(c.text, c.width, c.right, c.trim), c.expected);
    }
}

TEST(TextForms, CutRightAndCutLeftCompareTheCountedCharacters)
{
    // The last count characters are compared with the suffix as a whole, so "abc" with 1 and "bc"
    // compares "c" and stays. An empty suffix cuts without comparing, and a count of 0 or less
    // cuts nothing.
    const std::tuple<QString, int, QString, QString> right[] = {
        {"12:34,", 1, ",", "12:34"},
        {"12:34,", 1, ";", "12:34,"},
        {"12:34,", 9, "", ""},
        {"abc", 1, "bc", "abc"}, // not endsWith
        {"abc", 2, "bc", "a"},
        {"bc", 3, "bc", ""},     // shorter than count: compared whole
        {"c", 3, "bc", "c"},
        {"abc", 3, "", ""},
        {"abc", 2, "", "a"},
        {"abc", 0, "", "abc"},
        {"abc", -1, "", "abc"},
        {"abC", 1, "c", "abC"},
    };
    for (const auto& [text, count, suffix, expected] : right) {
        SCOPED_TRACE(("right " + text + " " + QString::number(count) + " " + suffix).toStdString());
        EXPECT_EQ(CutRight(text, count, suffix), expected);
    }
    // Here too an empty prefix cuts without comparing, and a count beyond the length then empties
    // the text. With a prefix given, a text shorter than the count is left alone.
    const std::tuple<QString, int, QString, QString> left[] = {
        {"-1:00", 1, "", "1:00"},
        {"-1:00", 1, "-", "1:00"},
        {"+1:00", 1, "-", "+1:00"},
        {"abc", 2, "ab", "c"},
        {"abc", 1, "ab", "abc"},
        {"ab", 3, "ab", "ab"}, // shorter than count: unchanged, unlike CutRight
        {"ab", 3, "", ""},
        {"ab", 2, "", ""},
        {"ab", -1, "", "ab"},
    };
    for (const auto& [text, count, prefix, expected] : left) {
        SCOPED_TRACE(("left " + text + " " + QString::number(count) + " " + prefix).toStdString());
        EXPECT_EQ(CutLeft(text, count, prefix), expected);
    }
}

TEST(TextForms, SplitAtFirstTrimsFoundPartsAlwaysAndAbsentOnlyWithTheFlag)
{
    // The first separator splits, so later ones stay in the right part: "b = c". If it is found,
    // both parts lose their outer blanks whatever the flag says, but not tabs. If it is absent,
    // the whole text goes to the left, trimmed only on request, and the right is empty.
    const std::tuple<QString, QString, bool, QString, QString> cases[] = {
        {" a = b = c ", "=", false, "a", "b = c"},
        {" a = b = c ", "=", true, "a", "b = c"},
        {" abc ", "=", false, " abc ", ""},
        {" abc ", "=", true, "abc", ""},
        {"k==v", "==", false, "k", "v"},
        {"\ta=\tb", "=", false, "\ta", "\tb"},
        {"=x", "=", false, "", "x"},
        {"", "=", false, "", ""},
    };
    for (const auto& [text, separator, trim, expectedLeft, expectedRight] : cases) {
        SCOPED_TRACE((text + " " + separator + (trim ? " trim" : "")).toStdString());
        // Both start with a stale value, so a path through the function that leaves one of them
        // unset is noticed.
        QString left = "old";
        QString right = "old";
        SplitAtFirst(text, separator, left, right, trim);
        EXPECT_EQ(left, expectedLeft);
        EXPECT_EQ(right, expectedRight);
    }
}

TEST(TextForms, ToHankakuFoldsEachGroupUnderItsFlag)
{
    struct Case
    {
        const char* name;
        QString text;
        bool letters, digits, space, symbols, toUpper, toLower;
        QString expected;
    };
    // Full-width forms lie 0xFEE0 above their ASCII characters, so "１", U+FF11, becomes "1", 0x31.
    // "￥" lies outside that block and becomes a backslash, while "＼" stays even with all groups
    // on. The case flags act on ASCII letters after folding and do not need the letters flag:
    // "aBＡ" with just toUpper gives "ABＡ", as the unfolded "Ａ" is not touched.
    const Case cases[] = {
        {"digits and symbols", U("１２：３４"), false, true, false, true, false, false, "12:34"},
        {"yen to backslash", U("￥"), false, false, false, true, false, false, "\\"},
        {"full-width reverse solidus stays", U("＼"), true, true, true, true, false, false, U("＼")},
        {"cp932 tilde and minus", QString(QChar(0xFF5E)) + QChar(0xFF0D), false, false, false, true,
         false, false, "~-"},
        {"strict-sjis forms stay", U("〜−’”"), true, true, true, true, false, false, U("〜−’”")},
        {"quotes", U("＂＇"), false, false, false, true, false, false, "\"'"},
        {"symbol range edges", U("！／＠［］｀｛～"), false, false, false, true, false, false, "!/@[]`{~"},
        {"outside the symbol ranges", U("｟ｱ"), true, true, true, true, false, false, U("｟ｱ")},
        {"letters", U("ＡＢｃ"), true, false, false, false, false, false, "ABc"},
        {"letters to upper", U("ＡＢｃ"), true, false, false, false, true, false, "ABC"},
        {"letters to lower", U("ＡＢｃ"), true, false, false, false, false, true, "abc"},
        {"to upper without letters flag", U("aBＡ"), false, false, false, false, true, false, U("ABＡ")},
        {"to lower without letters flag", U("aBｚ"), false, false, false, false, false, true, U("abｚ")},
        {"letters flag clear", U("Ａｚ"), false, true, true, true, false, false, U("Ａｚ")},
        {"digits flag clear", U("１"), true, false, true, true, false, false, U("１")},
        {"space", U("a　b"), false, false, true, false, false, false, "a b"},
        {"space flag clear", U("a　b"), true, true, false, true, false, false, U("a　b")},
        {"symbols flag clear", U("＋￥"), true, true, true, false, false, false, U("＋￥")},
        {"all set", U("ＡＢ１２　（２位）"), true, true, true, true, false, false, U("AB12 (2位)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHankaku(c.text, c.letters, c.digits, c.space, c.symbols, c.toUpper, c.toLower),
                  c.expected);
    }
}

TEST(TextForms, ToZenkakuFoldsEachGroupUnderItsFlag)
{
    struct Case
    {
        const char* name;
        QString text;
        bool letters, digits, space, symbols, toUpper;
        QString expected;
    };
    // Unlike in ToHankaku, toUpper works here just through the letters flag: "e" stays "e" when
    // that flag is clear. The backslash becomes "￥", the reverse of the other direction, and
    // characters beyond ASCII are left alone whatever the flags.
    const Case cases[] = {
        {"upper letter", "E", true, false, false, false, false, U("Ｅ")},
        {"lower letter", "e", true, false, false, false, false, U("ｅ")},
        {"lower letter to upper", "e", true, false, false, false, true, U("Ｅ")},
        {"to upper needs letters", "e", false, true, true, true, true, "e"},
        {"digits", "09", false, true, false, false, false, U("０９")},
        {"space", " ", false, false, true, false, false, U("　")},
        {"backslash to yen", "\\", false, false, false, true, false, U("￥")},
        {"symbol range edges", "!/:@[]`{~", false, false, false, true, false, U("！／：＠［］｀｛～")},
        {"flags clear", "Az9 !\\", false, false, false, false, false, "Az9 !\\"},
        {"beyond ASCII stays", U("ｱé"), true, true, true, true, true, U("ｱé")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToZenkaku(c.text, c.letters, c.digits, c.space, c.symbols, c.toUpper), c.expected);
    }
}

TEST(TextForms, ZenkakuAndHankakuRoundTripPrintableAscii)
{
    QString ascii;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        ascii.append(QChar(c));
    // Called without flags, so this relies on defaults that fold all four groups and keep the
    // case; the round trip below would fail otherwise.
    const QString wide = ToZenkaku(ascii);
    // The blank becomes U+3000, the lowest code expected here, so a character left unfolded shows
    // up as a code below it.
    for (const QChar c : wide)
        EXPECT_GE(c.unicode(), 0x3000) << int(c.unicode());
    // The backslash is the critical one: it travels as "￥" and has to return as a backslash.
    EXPECT_EQ(ToHankaku(wide), ascii);
}

TEST(TextForms, UpperAndLowerAsciiChangeTheTwentySixLettersOnly)
{
    // Unicode upper-casing would change "ｚ", "ß", "ı" and "é" as well; all of them must stay.
    EXPECT_EQ(UpperAscii(U("azAZ09ｚßıé")), U("AZAZ09ｚßıé"));
    EXPECT_EQ(LowerAscii(U("AZaz09ＺİÉ")), U("azaz09ＺİÉ"));
}
