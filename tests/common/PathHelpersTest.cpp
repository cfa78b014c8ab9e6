/*
 * Checks helpers that split, join, resolve and clean path text, and others that look at or create
 * real entries on disk. In the text helpers "/" is the one separator, while "\" and "C:" are
 * ordinary parts of a name, and the paths need not exist. The disk tests work inside a
 * QTemporaryDir, which removes its contents when it goes out of scope.
 */
#include "PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct TextCase
{
    const char* input;
    const char* expected;
};

struct PairCase
{
    const char* relative;
    const char* base;
    const char* expected;
};

// Decodes the table literals as UTF-8, so the tables can stay plain char pointers and still hold
// characters outside ASCII.
QString U(const char* text) { return QString::fromUtf8(text); }

} // namespace

TEST(PathHelpers, SeparatorsAreAddedAndRemovedOneAtATime)
{
    const TextCase adds[] = {
        {"/data", "/data/"},
        {"/data/", "/data/"},
        {"", "/"},
        {"data\\", "data\\/"}, // "\" is an ordinary name character on the host
    };
    for (const auto& c : adds) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AddPathSeparator(U(c.input)), U(c.expected));
    }
    // One separator goes per call, so "/data//" keeps a slash and the root "/" becomes empty.
    const TextCase removes[] = {
        {"/data//", "/data/"},
        {"/data/", "/data"},
        {"/data", "/data"},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : removes) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(RemovePathSeparator(U(c.input)), U(c.expected));
    }
}

TEST(PathHelpers, FileNameAndFolderPartSplitAtTheLastSlash)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* folderPart;
    };
    // In each row the folder part followed by the file name gives the path back. The slash belongs
    // to the folder part, so "/a/" has no file name.
    const Case cases[] = {
        {"/a/b.txt", "b.txt", "/a/"},
        {"/a/", "", "/a/"},
        {"a/b", "b", "a/"},
        {"name", "name", ""},
        {"C:b", "C:b", ""}, // no drive letters on the host
        {"/home/u/ev/Ecard.txt", "Ecard.txt", "/home/u/ev/"},
        {"a\\b", "a\\b", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileName(U(c.path)), U(c.fileName));
        EXPECT_EQ(GetFolderPart(U(c.path)), U(c.folderPart));
    }
}

TEST(PathHelpers, RelativePathsResolveAgainstTheBaseFolder)
{
    // Results end in a slash, and a relative part that starts with "/" ignores the base. In
    // "X/../Y" the ".." cancels X, giving "/A/Y/". "../../../X" climbs past the single level of
    // "/A", and the leading slash is lost with it, leaving "X/".
    const PairCase cases[] = {
        {"../X", "/A/B", "/A/X/"},
        {"./X", "/A", "/A/X/"},
        {"/X", "/anything", "/X/"},
        {"../../../X", "/A", "X/"},
        {".././X", "/A/B", "/A/B/X/"}, // "." goes back to the base's last level
        {"X/../Y", "/A", "/A/Y/"},     // ".." drops the tail before touching the base
        {"lang", "/opt/app/", "/opt/app/lang/"},
        {"../..", "/A/B", "/"},
        {"X", "rel/base", "rel/base/X/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relative) + " against " + c.base);
        EXPECT_EQ(ResolveRelativePath(U(c.relative), U(c.base)), U(c.expected));
    }
}

TEST(PathHelpers, ValidFileNameRemovesSevenCharactersFromTheNameOnly)
{
    // Characters such as ":", "<", "|" and both quotes are dropped, not replaced, so the name gets
    // shorter. "*", "?" and "\" stay, and a path that ends in "/" has no name to change.
    const TextCase cases[] = {
        {"/out/a:b<c>.txt", "/out/abc.txt"},
        {"x|y", "xy"},
        {"'q\"uote'", "quote"},
        {"a*b?c\\d", "a*b?c\\d"},
        {"/o:ut/a:b", "/o:ut/ab"}, // the folder part is kept as it is
        {"/out/", "/out/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ToValidFileName(U(c.input)), U(c.expected));
    }
}

TEST(PathHelpers, CharactersAboveLatin1AreEscapedPerCodeUnit)
{
    // U+00FF is the last character kept and U+0100 the first one escaped, as "u" and four
    // lower-case hex digits. Nothing marks the end of an escape: U+FF21 followed by "1" becomes
    // "uff211".
    const TextCase cases[] = {
        {"é", "é"},
        {"\xC3\xBF", "\xC3\xBF"}, // U+00FF
        {"あ", "u3042"},
        {"Ａ1", "uff211"},
        {"\xC4\x80", "u0100"},
        {"\xF0\x9F\x98\x80", "ud83dude00"}, // U+1F600 as a surrogate pair
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(EscapeNonLatin1(U(c.input)), U(c.expected));
    }
}

TEST(PathHelpers, ExistenceTestsLookAtRealEntries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("Ecard.txt");
    {
        // The inner scope closes the file as soon as it has been created.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString locked = dir.filePath("locked.txt");
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Clears every permission bit, so an existence test that tried to open the file would normally
    // fail.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QString fifo = dir.filePath("pipe");
    // Opening a pipe for reading waits for a writer, so a test that opened it would hang here.
    // encodeName turns the QString into the byte form the system call takes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.filePath("ecard.txt"))); // names match exactly as spelled
    EXPECT_TRUE(FileExists(locked));                     // access denied still counts
    EXPECT_TRUE(FileExists(fifo));                       // and is not opened, so it does not block
    // The two tests are not mirror images: a folder does not count as a file, but FolderExists
    // accepts a regular file below.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(file + "/x"));
    EXPECT_FALSE(FileExists(""));

    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_TRUE(FolderExists(dir.path() + "/"));
    EXPECT_TRUE(FolderExists(file)); // an existing file of that name counts too
    EXPECT_FALSE(FolderExists(dir.filePath("missing")));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists("/")); // one separator removed leaves ""
}

TEST(PathHelpers, FolderTreeCreatesEveryMissingLevel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + "/a/b/c/";
    CreateFolderTree(target);
    // The first and the deepest level are both checked on disk, since the call itself hands
    // nothing back to test.
    EXPECT_TRUE(QFileInfo(dir.path() + "/a").isDir());
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b/c").isDir());

    // Existing levels are left alone; calling again changes nothing.
    CreateFolderTree(target);
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b/c").isDir());
}

TEST(PathHelpers, FolderTreeIgnoresLevelsItCannotCreate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("plain");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A level under a regular file cannot be made; nothing is reported and nothing throws.
    CreateFolderTree(file + "/sub/deeper");
    EXPECT_FALSE(QFileInfo(file + "/sub").exists());
    // The plain file in the way must survive as a file and not be replaced by a folder.
    EXPECT_TRUE(QFileInfo(file).isFile());
}
