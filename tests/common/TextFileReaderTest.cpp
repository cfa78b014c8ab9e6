/*
 * Tests reading a text file into lines and the helpers for collections looked up by text. Files
 * are written as raw bytes, so the tests fix the encoding exactly: a leading FF FE selects UTF-16,
 * and anything else is decoded as CP932. A file that cannot be read gives no list at all, which
 * callers can tell from the empty list of an empty file. The collection tests pin down that letter
 * case is ignored for ASCII letters but not for full-width ones.
 */
#include "TextFileReader.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Writes the mark FF FE and then each UTF-16 unit with its low byte first: "あ", U+3042, becomes 42
// 30. A character outside the basic plane is written as its two surrogate units.
QByteArray Utf16LeWithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    WriteBytes(path, bytes);
    return path;
}

} // namespace

TEST(TextFileReader, LinesSplitAtCrLfOnlyAfterDecoding)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool removeQuotes;
        QStringList expected;
    };
    // In UTF-16 a line break is the bytes 0D 00 0A 00, so lines have to be split after decoding.
    // One extra CR before CR LF is dropped, but in a single pass: CR CR CR LF leaves "x\r". A
    // final break gives an empty last line, whereas a text that is empty after the mark or the
    // quotes are removed gives no lines.
    const Case cases[] = {
        {"utf16 with mark", Utf16LeWithMark("a\r\nb"), false, {"a", "b"}},
        {"utf16 japanese", Utf16LeWithMark(QString::fromUtf8("あ\r\n～")), false,
         {QString::fromUtf8("あ"), QString::fromUtf8("～")}},
        {"cp932", QByteArray("a\r\nb"), false, {"a", "b"}},
        {"cp932 japanese", QByteArray("\x82\xA0\r\n\x81\x60"), false,
         {QString::fromUtf8("あ"), QString::fromUtf8("～")}},
        {"cr cr lf", QByteArray("x\r\r\ny"), false, {"x", "y"}},
        {"cr cr cr lf is one pass", QByteArray("x\r\r\r\ny"), false, {"x\r", "y"}},
        {"final break gives empty line", QByteArray("a\r\n"), false, {"a", ""}},
        {"lone cr and lf stay", QByteArray("a\rb\nc"), false, {"a\rb\nc"}},
        {"not trimmed", QByteArray(" a \r\n\tb"), false, {" a ", "\tb"}},
        {"quotes removed", QByteArray("\"key\",\"value\"\r\nx"), true, {"key,value", "x"}},
        {"quotes kept", QByteArray("\"key\""), false, {"\"key\""}},
        {"empty file", QByteArray(), false, {}},
        {"only the mark", QByteArray("\xFF\xFE", 2), false, {}},
        {"only quotes removed", QByteArray("\"\""), true, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, f0.txt, f1.txt and so on, so none reads bytes left by
        // another.
        const QString path = WriteFile(dir, QString("f%1.txt").arg(n++), c.bytes);
        const auto lines = ReadTextLines(path, c.removeQuotes);
        // An empty file must still yield a list; its absence is kept for files that could not be
        // read.
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.expected);
    }

    // Only FF FE is recognised: a UTF-8 file, mark included, is decoded as CP932.
    const QString utf8 = WriteFile(dir, "utf8.txt", QByteArray("\xEF\xBB\xBF" "a\r\n\xE3\x81\x82"));
    const auto lines = ReadTextLines(utf8, false);
    ASSERT_TRUE(lines.has_value());
    // The line break is plain ASCII and so still found, although the texts on both sides of it
    // come out garbled.
    ASSERT_EQ(lines->size(), 2);
    EXPECT_NE(lines->at(0), "a");
    EXPECT_NE(lines->at(1), QString::fromUtf8("あ"));
}

TEST(TextFileReader, MissingOrUnreadableFileGivesNoList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(ReadTextLines(dir.filePath("missing.txt"), false).has_value());
    // A folder exists but is no text file, and counts as unreadable.
    EXPECT_FALSE(ReadTextLines(dir.path(), false).has_value());

    // A FIFO exists but is not read (opening it would block).
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadTextLines(fifo, false).has_value());

    // A regular file whose read fails (EIO at offset 0), even for root.
    if (QFile::exists("/proc/self/mem")) {
        EXPECT_FALSE(ReadTextLines("/proc/self/mem", false).has_value());
    }
}

TEST(TextFileReader, ContainsTextFoldsAsciiLettersOnly)
{
    KeyedCollection<QString> classes;
    CollectionAppend(classes, QString("M21"));
    CollectionAppend(classes, QString::fromUtf8("ｗ２１"));
    struct Case
    {
        const char* text;
        bool expected;
    };
    // The whole text has to match, so "M2" does not find "M21". "m21" matches because ASCII case
    // is ignored; "Ｗ２１" does not match "ｗ２１", as full-width letters are compared exactly.
    const Case cases[] = {
        {"m21", true},
        {"M21", true},
        {"Ｍ21", false},
        {"Ｗ２１", false},
        {"ｗ２１", true},
        {"M2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CollectionContainsText(QString::fromUtf8(c.text), classes), c.expected);
    }
    EXPECT_FALSE(CollectionContainsText("m21", KeyedCollection<QString>()));

    KeyedCollection<int> numbers;
    CollectionAppend(numbers, 7);
    // The items are numbers here, and 7 is compared in its text form.
    EXPECT_TRUE(CollectionContainsText("7", numbers));
}

TEST(TextFileReader, AppendWithKeyRefusesAKeyDifferingOnlyInCase)
{
    KeyedCollection<QString> c;
    EXPECT_TRUE(CollectionAppendWithKey(c, QString("first"), "M21"));
    EXPECT_FALSE(CollectionAppendWithKey(c, QString("second"), "m21"));
    // Full-width "ｍ" is not the ASCII letter, so this is a new key beside "M21".
    EXPECT_TRUE(CollectionAppendWithKey(c, QString("third"), QString::fromUtf8("ｍ21")));
    CollectionAppend(c, QString("fourth"));
    // The refused item leaves no trace: three items remain, in the order they were added and
    // counted from 1, including the one added without a key.
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1).value(), "first");
    EXPECT_EQ(c.Item(2).value(), "third");
    EXPECT_EQ(c.Item(3).value(), "fourth");
    // Looking up by key ignores ASCII case too, so "m21" finds the item stored under "M21".
    EXPECT_EQ(c.Item("m21").value(), "first");
}
