/*
 * Exercises the registry functions that keep their values in an INI file, the default location of
 * that file, and the private temporary folder. Values are saved and read back through a file in a
 * temporary folder, and two tests look at or write the raw INI text, so the stored form is pinned
 * as well as the round trip. The tests of default paths change environment variables, which are
 * shared by the whole process, and set them again afterwards.
 */
#include "RegistryHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Pellarin\\Tarvel\\2.0");

struct RegistryFile : ::testing::Test
{
    QTemporaryDir dir;
    // Gives the path without creating the file, so a test starts with no file until something is
    // saved.
    QString file() const { return dir.filePath(QStringLiteral("Registry.ini")); }
};

} // namespace

TEST_F(RegistryFile, ValuesReadBackAsWrittenTexts)
{
    // The values hold what INI syntax treats specially: commas, quotes, a semicolon, an equals
    // sign and non-ASCII letters. The empty case compares equal for a null and for an empty
    // string, so it does not tell the two apart.
    const struct
    {
        const char* name;
        QString value;
    } cases[] = {
        {"ComPort", QStringLiteral("3")},
        {"OpenLastFolder", QStringLiteral("True")},
        {"LastFolder", QStringLiteral("/home/u/イベント 1/")},
        {"List", QStringLiteral("a,b, c")},
        {"Empty", QString()},
        {"Quotes", QStringLiteral("\"x\" ; y = z")},
    };
    // All values are saved before the first is read, so a save that dropped the earlier ones would
    // show.
    for (const auto& c : cases)
        SaveRegistryString(RegistryRoot::LocalMachine, kKey, QLatin1String(c.name), c.value, file());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, kKey, QLatin1String(c.name), file()),
                  c.value);
    }
}

TEST_F(RegistryFile, MissingFileKeyOrValueReadsEmpty)
{
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("ComPort"), file()),
              QString());
    SaveRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("ComPort"),
                       QStringLiteral("2"), file());
    // The file and the key exist now and just the value is missing; the next check has a known
    // value name under another key.
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("Hardware"), file()),
              QString());
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Other"),
                                QStringLiteral("ComPort"), file()),
              QString());
}

TEST_F(RegistryFile, KeyPathBecomesAnIniGroupAndCreatingItWritesNothing)
{
    CreateRegistryKey(RegistryRoot::LocalMachine, kKey, file());
    EXPECT_FALSE(QFile::exists(file()));
    SaveRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("Hardware"),
                       QStringLiteral("1"), file());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[SOFTWARE]")) << text.constData();
    // The first part of the key is the section; the rest and the value name are joined by
    // backslashes into one INI name, so SOFTWARE\Pellarin\Tarvel\2.0 with Hardware is found under
    // [SOFTWARE].
    EXPECT_TRUE(text.contains("Pellarin\\Tarvel\\2.0\\Hardware=1")) << text.constData();
    // The same key written with "/" or doubled separators is the same group.
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine,
                                QStringLiteral("SOFTWARE/Pellarin\\\\Tarvel/2.0\\"),
                                QStringLiteral("Hardware"), file()),
              QStringLiteral("1"));
}

TEST_F(RegistryFile, HandWrittenUnquotedListReadsBackJoined)
{
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // QSettings' INI format takes unquoted commas as list separators. The text must come back
    // whole all the same, with the empty third item between "bob" and "carol" kept.
    f.write("[SOFTWARE]\nPellarin\\Vantrel2\\UserName2=alice,bob,,carol\n");
    f.close();
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Pellarin\\Vantrel2"),
                                QStringLiteral("UserName2"), file()),
              QStringLiteral("alice,bob,,carol"));
}

TEST_F(RegistryFile, DefaultFileFollowsTheSettingsFolderVariable)
{
    const QByteArray old = qgetenv("TARVEL2_SETTINGS_DIR");
    qputenv("TARVEL2_SETTINGS_DIR", dir.path().toUtf8());
    EXPECT_EQ(DefaultRegistryFile(), dir.filePath(QStringLiteral("Registry.ini")));
    // No file is passed from here on, so both the save and the read have to find the folder
    // through the variable.
    SaveRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("ComPort"), QStringLiteral("7"));
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(GetRegistryString(RegistryRoot::LocalMachine, kKey, QStringLiteral("ComPort")),
              QStringLiteral("7"));
    qputenv("TARVEL2_SETTINGS_DIR", old);
}

namespace {

struct TempFolderEnv : ::testing::Test
{
    QTemporaryDir runtime;
    // Read while the fixture is constructed, before SetUp overwrites the variable. A null array
    // stands for a variable that was not set.
    QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); }
    void TearDown() override
    {
        // A variable that was unset is removed again instead of being left defined but empty.
        if (old.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", old);
    }
    QString expected() const { return runtime.path() + QStringLiteral("/tarvel2-tmp/"); }
};

} // namespace

TEST_F(TempFolderEnv, IsAPrivateFolderWithTrailingSeparator)
{
    const QString folder = GetTempFolder();
    EXPECT_EQ(folder, expected());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file-type bits, leaving the permissions: the owner has full access, group
    // and others none.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call keeps it and tightens a loosened mode.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // The folder now exists with mode 0755, so this call has to bring it back to 0700 and not
    // merely accept it.
    EXPECT_EQ(GetTempFolder(), expected());
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TempFolderEnv, SymbolicLinkOrFileInItsPlaceIsRefused)
{
    QTemporaryDir elsewhere;
    // The link leads to a real folder, so the refusal comes from its being a link and not from a
    // missing target.
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.filePath(QStringLiteral("tarvel2-tmp"))));
    EXPECT_EQ(GetTempFolder(), QString());
    // Removes the link itself and not the folder behind it, which frees the name for the plain
    // file below.
    QFile::remove(runtime.filePath(QStringLiteral("tarvel2-tmp")));

    QFile plain(runtime.filePath(QStringLiteral("tarvel2-tmp")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(GetTempFolder(), QString());
}
