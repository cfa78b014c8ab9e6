/*
 * Checks reading, appending and rewriting of CP932 text files by comparing the exact bytes on disk
 * and the lines read back. Reading accepts CR LF, lone CR and lone LF as line ends, while writing
 * ends each line with CR LF. Writes are also made to fail, through bad paths, a FIFO and a file
 * size limit, and must then report an error and leave the old content in place. Each test works in
 * its own temporary folder.
 */
#include "Cp932Codec.h"
#include "DataTextFile.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "TextFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// empty bytes cannot pass by mistake.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

} // namespace

TEST(DataTextFile, ReadLinesSplitsAtCrLfLoneCrAndLoneLf)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    };
    // In the lead byte cases the line end has to be found before decoding: 0x82 normally takes the
    // next byte as its partner, but here it becomes a question mark and the CR or LF still ends
    // the line.
    const Case cases[] = {
        {"cr lf", QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {"lone cr", QByteArray("a\rb"), {"a", "b"}},
        {"lone lf", QByteArray("a\nb\n"), {"a", "b"}},
        {"mixed", QByteArray("a\r\nb\rc\nd"), {"a", "b", "c", "d"}},
        {"lf cr is two breaks", QByteArray("a\n\rb"), {"a", "", "b"}},
        {"empty lines kept", QByteArray("a\r\n\r\nb"), {"a", "", "b"}},
        {"final empty line", QByteArray("a\r\n\r\n"), {"a", ""}},
        {"blanks kept", QByteArray(" a ,b "), {" a ,b "}},
        {"cp932", QByteArray("\x82\xA0,\x81\x60\r\n"), {QString::fromUtf8("あ,～")}},
        {"lead byte before cr lf", QByteArray("a\x82\r\n\x82\xA0"), {"a?", QString::fromUtf8("あ")}},
        {"lead byte before lone lf", QByteArray("\x82\nb"), {"?", "b"}},
        {"lead byte at the end", QByteArray("a\x82"), {"a?"}},
        {"empty file", QByteArray(), {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("f%1.txt").arg(n++));
        WriteBytes(path, c.bytes);
        const auto lines = DataTextFile::ReadLines(path);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.expected);
    }
    // A missing file, a folder and an empty path give no value at all, whereas an empty file above
    // gives a list without lines.
    EXPECT_FALSE(DataTextFile::ReadLines(dir.filePath("missing.txt")).has_value());
    EXPECT_FALSE(DataTextFile::ReadLines(dir.path()).has_value());
    EXPECT_FALSE(DataTextFile::ReadLines("").has_value());
}

TEST(DataTextFile, ForEachLineGivesTheLinesReadLinesGivesAndEachCopyKeepsItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lines.txt");
    WriteBytes(path, QByteArray("a long first line\r\n\x82\xA0\r\nmid\n\r\nlast"));

    // Copies taken as given share the reading buffer until the next line is read into it.
    QStringList given;
    EXPECT_TRUE(DataTextFile::ForEachLine(path, [&given](const QString& line) { given.append(line); }));
    // The first line is the longest on purpose: if a kept copy still pointed into a reused buffer,
    // the shorter lines after it would show up in its text.
    EXPECT_EQ(given, (QStringList{"a long first line", QString::fromUtf8("あ"), "mid", "", "last"}));
    EXPECT_EQ(DataTextFile::ReadLines(path).value(), given);

    int calls = 0;
    // A failed open is told by the return value alone; the callback must not run even once.
    EXPECT_FALSE(DataTextFile::ForEachLine(dir.filePath("missing.txt"), [&calls](const QString&) { ++calls; }));
    EXPECT_FALSE(DataTextFile::ForEachLine(dir.path(), [&calls](const QString&) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

// A large file is read a block at a time (a mebibyte): breaks and two-byte characters cut
// between two blocks give the lines the whole file gives.
TEST(DataTextFile, ForEachLineOfALargeFileCutsLinesAsTheWholeFileDoes)
{
    constexpr qsizetype Block = 1 << 20;
    // The lines the whole bytes hold: CR LF, lone CR and lone LF end a line, no empty last line.
    const auto wholeLines = [](const QByteArray& bytes) {
        QStringList lines;
        qsizetype start = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Line ends are looked for in the raw bytes, and each line is decoded by itself
            // afterwards.
            if (bytes[i] != '\r' && bytes[i] != '\n')
                continue;
            lines << Cp932::Decode(bytes.mid(start, i - start));
            // Skipping the LF of a CR LF pair makes it one break. LF CR has no such step, so its
            // CR ends an empty line of its own.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        // Bytes after the last break form a line; if there are none, no empty line is added.
        if (start < bytes.size())
            lines << Cp932::Decode(bytes.mid(start));
        return lines;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.txt");
    for (const QByteArray& breakBytes : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n"), QByteArray("\n\r")}) {
        // The offsets put the break on every side of a block edge. With CR LF, Block - 2 keeps
        // both bytes in the first block, while Block - 1 leaves CR as its last byte and LF as the
        // first of the next.
        for (const qsizetype at : {Block - 2, Block - 1, Block, Block + 1, 2 * Block - 1}) {
            SCOPED_TRACE(breakBytes.toHex().toStdString() + " at " + std::to_string(at));
            // Filler lines, then a break starting at `at` and a two-byte character across the next block's edge.
            QByteArray bytes;
            // A filler line is 31 or 32 bytes long and the loop stops once at most 40 bytes
            // remain, so 9 to 40 are left and the count of y below is always positive.
            while (bytes.size() + 40 < at)
                bytes += QByteArray(30, 'x') + breakBytes;
            bytes += QByteArray(at - bytes.size(), 'y') + breakBytes;
            // The z bytes fill up to one byte short of a block edge, so 0x82 ends one block and
            // 0xA0 starts the next. For CR LF at Block - 2 the size here is exactly Block, 2 *
            // Block - 1 bytes follow, and 0x82 lands at offset 3 * Block - 1. The line is always
            // longer than a whole block.
            bytes += QByteArray(2 * Block - 1 - bytes.size() % Block, 'z') + QByteArray("\x82\xA0") + "tail";
            bytes += breakBytes + "last";
            WriteBytes(path, bytes);
            QStringList given;
            ASSERT_TRUE(DataTextFile::ForEachLine(path, [&given](const QString& line) { given.append(line); }));
            EXPECT_EQ(given, wholeLines(bytes));
        }
    }
}

// A line after a lone LF or CR must stand on its own for the data-folder reader and for the
// CR LF reader alike.
TEST(DataTextFile, AppendStartsEveryLineOnALineOfItsOwn)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> before; // nothing: the file is missing
        QByteArray after;
    };
    // What goes in front of the new line depends on the last bytes. After a final CR a single LF
    // completes the pair, also in the LF CR case; after a lone LF or plain text a full CR LF is
    // needed. For a lone LF this costs the data reader an empty line, but without it the CR LF
    // reader would see old and new as one line.
    const Case cases[] = {
        {"missing file is created", std::nullopt, QByteArray("new\r\n")},
        {"empty file", QByteArray(), QByteArray("new\r\n")},
        {"ends with cr lf", QByteArray("old\r\n"), QByteArray("old\r\nnew\r\n")},
        {"ends with lone lf", QByteArray("old\n"), QByteArray("old\n\r\nnew\r\n")},
        {"ends with lone cr", QByteArray("old\r"), QByteArray("old\r\nnew\r\n")},
        {"ends with lf cr", QByteArray("old\n\r"), QByteArray("old\n\r\nnew\r\n")},
        {"single lf", QByteArray("\n"), QByteArray("\n\r\nnew\r\n")},
        {"no final break", QByteArray("old"), QByteArray("old\r\nnew\r\n")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("Ecard%1.txt").arg(n++));
        if (c.before)
            WriteBytes(path, *c.before);
        const FileResult result = DataTextFile::AppendLine(path, "new");
        EXPECT_TRUE(result.ok) << result.errorText.toStdString();
        EXPECT_EQ(ReadAll(path), c.after);
        const auto dataLines = DataTextFile::ReadLines(path);
        ASSERT_TRUE(dataLines.has_value());
        // value() gives an empty string for an index outside the list, so an empty result fails
        // the comparison instead of stopping the program.
        EXPECT_EQ(dataLines->value(dataLines->size() - 1), "new");
        if (c.before && c.before->startsWith("old")) {
            EXPECT_EQ(dataLines->first(), "old");
        }
        const auto textLines = ReadTextLines(path, false);
        ASSERT_TRUE(textLines.has_value());
        ASSERT_GE(textLines->size(), 2);
        // This reader also returns the empty text after the final CR LF, so the appended line is
        // the last but one.
        EXPECT_EQ(textLines->at(textLines->size() - 2), "new");
        EXPECT_EQ(textLines->last(), "");
    }
}

TEST(DataTextFile, AppendWritesCp932AndReadsBackTheSameLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Name.csv");
    ASSERT_TRUE(DataTextFile::AppendLine(path, QString::fromUtf8("Ｅカード番号,名前,所属")));
    ASSERT_TRUE(DataTextFile::AppendLine(path, QString::fromUtf8("77,山田～,クラブ")));
    // The Hangul character has no CP932 code. The append still succeeds and the file receives a
    // question mark in its place.
    ASSERT_TRUE(DataTextFile::AppendLine(path, QString::fromUtf8("78,한")));
    // The first two characters of the header are two bytes each, which shows that the file starts
    // with CP932 text and no byte order mark.
    EXPECT_TRUE(ReadAll(path).startsWith("\x82\x64\x83\x4A"));
    const auto lines = DataTextFile::ReadLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, QStringList({QString::fromUtf8("Ｅカード番号,名前,所属"),
                                   QString::fromUtf8("77,山田～,クラブ"),
                                   QString::fromUtf8("78,?")}));
}

TEST(DataTextFile, FailedWritesReportTheSystemErrorAndKeepTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain");
    WriteBytes(plain, "keep\r\n");
    const QString folderInPlace = dir.filePath("Course.txt");
    ASSERT_TRUE(QDir().mkdir(folderInPlace));

    struct Case
    {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"empty path", QString()},
        {"path under a regular file", plain + "/Other.txt"},
        {"missing folder", dir.filePath("nowhere/Other.txt")},
        {"directory in place of the file", folderInPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of writing are tried on each path, and each has to give a reason along with
        // the failure.
        const FileResult appended = DataTextFile::AppendLine(c.path, "line");
        EXPECT_FALSE(appended.ok);
        EXPECT_FALSE(appended.errorText.isEmpty());
        const FileResult rewritten = DataTextFile::Rewrite(c.path, {"line"});
        EXPECT_FALSE(rewritten.ok);
        EXPECT_FALSE(rewritten.errorText.isEmpty());
    }
    // The failed calls must not have touched the plain file, replaced the folder or created the
    // missing one.
    EXPECT_EQ(ReadAll(plain), QByteArray("keep\r\n"));
    EXPECT_TRUE(QFileInfo(folderInPlace).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
}

TEST(DataTextFile, WriteBeyondTheFileSizeLimitFailsAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString course = dir.filePath("Course.txt");
    const QString ecard = dir.filePath("Ecard.txt");
    WriteBytes(course, "M21;1;2\r\n");
    WriteBytes(ecard, "read 1\r\n");
    // Each x is one byte in CP932, so this line needs 262144 bytes against a limit of 65536.
    const QString longLine(256 * 1024, u'x');

    FileResult rewritten;
    FileResult appended;
    {
        // The limit holds only inside this block; the results are declared outside it so that they
        // can be checked once writing works normally again.
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.ok());
        rewritten = DataTextFile::Rewrite(course, {"W21;3", longLine});
        appended = DataTextFile::AppendLine(ecard, longLine);
    }
    EXPECT_FALSE(rewritten.ok);
    EXPECT_FALSE(rewritten.errorText.isEmpty());
    EXPECT_EQ(ReadAll(course), QByteArray("M21;1;2\r\n"));
    EXPECT_FALSE(appended.ok);
    EXPECT_FALSE(appended.errorText.isEmpty());
    // Only the temporary file of the rewrite may have been left out: no stray files remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(DataTextFile, AppendThatFailsPartWayLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        std::optional<QByteArray> before; // nothing: the file is missing
    };
    const Case cases[] = {
        {"whole lines", QByteArray("read 1\r\nread 2\r\n")},
        {"no final break", QByteArray("read 1\r\nread 2")},
        {"missing file", std::nullopt},
    };
    // EFBIG is the system's error for a file that would grow beyond the limit. Comparing with its
    // text shows that the real cause reaches the caller.
    const QString wantedError = qt_error_string(EFBIG);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("Ecard%1.txt").arg(n++));
        if (c.before)
            WriteBytes(path, *c.before);
        // The limit counts from the start of the file, so the room for new bytes is added to the
        // size already there.
        const qint64 size = c.before ? c.before->size() : 0;
        FileResult one;
        FileResult several;
        {
            // Room for a few bytes only: the write is cut short, then refused.
            FileSizeLimit limit(rlim_t(size + 5));
            // The long line needs 23 bytes with its CR LF but has room for 5. In the list of two,
            // r4 with its CR LF takes 4 bytes and can fit when no break has to go first, yet it
            // must be removed again along with the line that failed.
            ASSERT_TRUE(limit.ok());
            one = DataTextFile::AppendLine(path, "read 3 of some length");
            several = DataTextFile::AppendLines(path, {"r4", "read 5 of some length"});
        }
        for (const FileResult& failed : {one, several}) {
            EXPECT_FALSE(failed.ok);
            EXPECT_EQ(failed.errorText, wantedError);
            // Qt gives this text when a device has recorded no error, as can happen if the message
            // is fetched too late.
            EXPECT_NE(failed.errorText, "Unknown error");
        }
        // A file that did not exist before must be gone again, not left behind empty.
        if (c.before)
            EXPECT_EQ(ReadAll(path), *c.before);
        else
            EXPECT_FALSE(QFileInfo::exists(path));

        // The next append writes the whole line where the failed one would have stood.
        ASSERT_TRUE(DataTextFile::AppendLine(path, "read 3"));
        // A file without a final break gets its CR LF first, so read 2 and read 3 stay separate
        // lines. The 8 bytes of read 3 also exceed the earlier room of 5, so this append depends
        // on the limit having ended.
        const QByteArray lead = c.before ? (c.before->endsWith("\r\n") ? *c.before : *c.before + "\r\n")
                                         : QByteArray();
        EXPECT_EQ(ReadAll(path), lead + "read 3\r\n");
    }
}

TEST(DataTextFile, AppendToSomethingOtherThanARegularFileIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("Ecard.txt");
    // The owner may read and write the FIFO, so the refusal comes from the kind of file and not
    // from its permissions. Opening a FIFO for writing can wait for a reader, and this one has
    // none, so the call must also return without hanging.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const FileResult appended = DataTextFile::AppendLine(fifo, "line");
    EXPECT_FALSE(appended.ok);
    EXPECT_FALSE(appended.errorText.isEmpty());
}

TEST(DataTextFile, RewriteReplacesTheWholeFileWithCrLfLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Course.txt");
    WriteBytes(path, "old line one\r\nold line two\r\n");
    ASSERT_TRUE(DataTextFile::Rewrite(path, {QString::fromUtf8("Ｍ21;1"), "", "W21;2"}));
    // The empty string becomes a bare CR LF. The literal is split after \x6C because the digits 21
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(ReadAll(path), QByteArray("\x82\x6C" "21;1\r\n\r\nW21;2\r\n"));
    ASSERT_TRUE(DataTextFile::Rewrite(path, {}));
    // With no lines the file is emptied but not removed: ReadAll would return its marker for a
    // missing file.
    EXPECT_EQ(ReadAll(path), QByteArray());
}
