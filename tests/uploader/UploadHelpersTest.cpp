#include "UploadHelpers.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Touch(const QString& path, const QByteArray& bytes = "x")
{
    WriteBytes(path, bytes);
}

} // namespace

TEST(UploadHelpers, RemoveQuotesTakesOnlyASurroundingPair)
{
    const struct
    {
        QString in, out;
    } cases[] = {
        {QStringLiteral("\"abc\""), QStringLiteral("abc")},
        {QStringLiteral("\"abc"), QStringLiteral("\"abc")},
        {QStringLiteral("abc\""), QStringLiteral("abc\"")},
        {QStringLiteral("\""), QString()},
        {QStringLiteral("\"\""), QString()},
        {QStringLiteral("\"\"x\"\""), QStringLiteral("\"x\"")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(RemoveQuotes(c.in), c.out);
    }
}

TEST(UploadHelpers, ExtensionIsTheLowerCaseTextAfterTheLastDotOfTheLastName)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("my.data"));
    const struct
    {
        QString path, ext;
    } cases[] = {
        {QStringLiteral("/data/Result.CAB"), QStringLiteral("cab")},
        {QStringLiteral("\"/data/a.Txt\""), QStringLiteral("txt")},
        {QStringLiteral("/my.dir/readme"), QString()},
        {QStringLiteral("readme"), QStringLiteral("readme")},
        {QStringLiteral("a.tar.GZ"), QStringLiteral("gz")},
        {QStringLiteral("name."), QString()},
        {QStringLiteral("x\\y"), QString()},
        {QStringLiteral("c:y"), QString()},
        {QStringLiteral("Ｆ.ＣＡＢ"), QStringLiteral("ＣＡＢ")},
        {dir.filePath(QStringLiteral("my.data")), QString()},
        {dir.filePath(QStringLiteral("my.data/")), QString()},
        {dir.filePath(QStringLiteral("no.such")), QStringLiteral("such")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GetExtension(c.path), c.ext);
    }
}

TEST(UploadHelpers, RemoveExtensionCutsTheExtensionAndItsDot)
{
    EXPECT_EQ(RemoveExtension(QStringLiteral("/w/a.CAB")), QStringLiteral("/w/a"));
    EXPECT_EQ(RemoveExtension(QStringLiteral("/w.x/a.b.cab")), QStringLiteral("/w.x/a.b"));
    EXPECT_EQ(RemoveExtension(QString()), QString());
}

TEST(UploadHelpers, UploadNamesAreFoldedForTheServer)
{
    const struct
    {
        QString local, folded, remote;
    } cases[] = {
        {QStringLiteral("ＲＥＳＵＬＴ１.ＴＸＴ"), QStringLiteral("result1.txt"), QStringLiteral("result1.txt")},
        {QStringLiteral("My File.LZH"), QStringLiteral("myfile.lzh"), QStringLiteral("myfile.lzh")},
        {QStringLiteral("大会.lap"), QStringLiteral("u5927u4f1a.lap"), QStringLiteral("u5927u4f1a.lap")},
        {QStringLiteral("a|b<c>'d\".txt"), QStringLiteral("abcd.txt"), QStringLiteral("abcd.txt")},
        {QStringLiteral("ｶﾅ.txt"), QStringLiteral("uff76uff85.txt"), QStringLiteral("uff76uff85.txt")},
        {QStringLiteral("Ａ　Ｂ.txt"), QStringLiteral("ab.txt"), QStringLiteral("ab.txt")},
        // The folded name may hold a folder part; the remote name never does.
        {QStringLiteral("．．／．．／ｘ￥ｙ.txt"), QStringLiteral("../../x\\y.txt"), QStringLiteral("y.txt")},
        {QStringLiteral("．．"), QStringLiteral(".."), QString()},
        {QStringLiteral("ｘ：．"), QStringLiteral("x."), QStringLiteral("x.")},
        {QStringLiteral("￥"), QStringLiteral("\\"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.toStdString());
        EXPECT_EQ(MakeUploadFileName(c.local), c.folded);
        EXPECT_EQ(RemoteFileName(QStringLiteral("/w/") + c.local), c.remote);
    }
}

TEST(UploadHelpers, ListFilesGivesVisibleFilesOnly)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    Touch(d + QStringLiteral("/b.lzh"));
    Touch(d + QStringLiteral("/A.txt"));
    Touch(d + QStringLiteral("/.hidden"));
    Touch(d + QStringLiteral("/what?.txt"));
    Touch(d + QStringLiteral("/café.txt")); // CP932 has no é
    Touch(d + QStringLiteral("/大会.lap"));
    QDir(d).mkpath(QStringLiteral("sub/deeper"));
    Touch(d + QStringLiteral("/sub/c.txt"));
    Touch(d + QStringLiteral("/sub/deeper/d.txt"));
    QFile::link(d + QStringLiteral("/gone"), d + QStringLiteral("/broken-link"));

    EXPECT_EQ(ListFiles(d, false, true),
              QStringList({d + QStringLiteral("/A.txt"), d + QStringLiteral("/b.lzh"),
                           d + QStringLiteral("/大会.lap")}));
    EXPECT_EQ(ListFiles(d, true, false),
              QStringList({QStringLiteral("A.txt"), QStringLiteral("b.lzh"), QStringLiteral("大会.lap"),
                           QStringLiteral("sub/c.txt"), QStringLiteral("sub/deeper/d.txt")}));
    // A trailing separator doubles in the full paths, which the file system accepts.
    EXPECT_EQ(ListFiles(d + u'/', false, true).value(0), d + QStringLiteral("//A.txt"));
    EXPECT_TRUE(ListFiles(d + QStringLiteral("/missing"), false, true).isEmpty());
    EXPECT_TRUE(ListFiles(QString(), false, true).isEmpty());
}

TEST(UploadHelpers, CommandLineSplitsAtTheFirstUnquotedBlank)
{
    const struct
    {
        QString line, key, folder;
    } cases[] = {
        {QStringLiteral("\"key 1\" \"/tmp/my folder\""), QStringLiteral("key 1"), QStringLiteral("/tmp/my folder")},
        {QStringLiteral("  k   /a/b  "), QStringLiteral("k"), QStringLiteral("/a/b")},
        {QStringLiteral("k /my folder/x"), QStringLiteral("k"), QStringLiteral("/myfolder/x")},
        {QStringLiteral("k f extra"), QStringLiteral("k"), QStringLiteral("fextra")},
        {QStringLiteral("onlykey"), QStringLiteral("onlykey"), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("a\"b c\"d"), QStringLiteral("ab cd"), QString()},
        {QStringLiteral("\"\" /f"), QString(), QStringLiteral("/f")},
        {QStringLiteral("k\t/f"), QStringLiteral("k\t/f"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CommandLineArguments args = SplitCommandLine(c.line);
        EXPECT_EQ(args.eventKey, c.key);
        EXPECT_EQ(args.uploadFolder, c.folder);
    }
}
