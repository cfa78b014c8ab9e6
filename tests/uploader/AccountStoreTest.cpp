#include "AccountStore.h"
#include "PasswordScramble.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kKey = ScrambleKey(QStringLiteral("HOST"), QStringLiteral("PLACEHOLDERKEY"));

struct Store : ::testing::Test
{
    QTemporaryDir base;
    QHash<QString, QString> registry;
    QString folder() const { return base.path() + QStringLiteral("/Horvik2/Config/"); }
    AccountStore store() const
    {
        return AccountStore(folder(), kKey, [this](const QString& n) { return registry.value(n); });
    }
    void WriteRaw(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        WriteBytes(folder() + name, bytes);
    }
    QByteArray ReadRaw(const QString& name) const { return ReadBytes(folder() + name); }
    static KeyedCollection<QString> Keyed(const QStringList& names, const QStringList& values)
    {
        KeyedCollection<QString> c;
        for (int i = 0; i < names.size(); ++i)
            c.Add(values[i], names[i]);
        return c;
    }
};

} // namespace

TEST_F(Store, FirstRunReadsNothingAndCreatesTheOwnerOnlyFolder)
{
    const StoredAccounts a = store().ReadAccounts();
    EXPECT_TRUE(a.names.isEmpty());
    EXPECT_TRUE(a.passwords.isEmpty());
    ASSERT_TRUE(QFileInfo(folder()).isDir());
    const auto perms = QFileInfo(folder()).permissions();
    EXPECT_EQ(perms & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                       | QFile::WriteOther | QFile::ExeOther),
              QFileDevice::Permissions());
}

TEST_F(Store, AccountFileOfFewerThanTwoLinesFallsBackToTheOlderStore)
{
    registry[QStringLiteral("UserName2")] = QStringLiteral("reg1,reg2");
    registry[QStringLiteral("Password2")] = EncodePasswordText(QStringLiteral("p1,p2"), kKey);
    WriteRaw(QStringLiteral("HorvikVantrelAccount2.dat"), "only");
    StoredAccounts a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("reg1"), QStringLiteral("reg2")}));
    EXPECT_EQ(a.passwords, QStringList({QStringLiteral("p1"), QStringLiteral("p2")}));

    // "A" CR LF is two lines: the file wins, with no passwords.
    WriteRaw(QStringLiteral("HorvikVantrelAccount2.dat"), "A\r\n");
    a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("A")}));
    EXPECT_TRUE(a.passwords.isEmpty());
}

TEST_F(Store, OlderStoreUsesTheFirstValuesOnlyWhenTheyGiveNoName)
{
    registry[QStringLiteral("UserName")] = QStringLiteral("old");
    registry[QStringLiteral("Password")] = EncodePasswordText(QStringLiteral("op"), kKey);
    StoredAccounts a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("old")}));
    EXPECT_EQ(a.passwords, QStringList({QStringLiteral("op")}));
    registry[QStringLiteral("UserName2")] = QStringLiteral("new");
    a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("new")}));
    EXPECT_TRUE(a.passwords.isEmpty());
}

TEST_F(Store, LinesAreTrimmedWholeAndEmptyPartsKeepTheirPlace)
{
    WriteRaw(QStringLiteral("HorvikVantrelAccount2.dat"),
             "  A, B,,C  \r\n " + EncodePasswordText(QStringLiteral("pa,,pb"), kKey).toLatin1() + " \r\n");
    const StoredAccounts a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("A"), QStringLiteral(" B"), QString(), QStringLiteral("C")}));
    EXPECT_EQ(a.passwords, QStringList({QStringLiteral("pa"), QString(), QStringLiteral("pb")}));
}

TEST_F(Store, SavingPutsTheTypedAccountFirstInAnOwnerOnlyFile)
{
    const struct
    {
        const char* name;
        QStringList storedNames, storedPasswords;
        QString user, password;
        QByteArray line1;
        QString passwords;
    } cases[] = {
        {"B used with A and B stored", {"A", "B"}, {"pa", "pb"}, "B", "new", "B,A", "new,pa"},
        {"other case is another name", {"Alice"}, {"pw"}, "alice", "x", "alice,Alice", "x,pw"},
        {"stored name without password", {"A", "B"}, {"pa"}, "C", "pc", "C,A,B", "pc,pa,"},
        {"first account", {}, {}, "大会係", "p", "\x91\xe5\x89\xef\x8c\x57", "p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto names = Keyed(c.storedNames, c.storedNames);
        KeyedCollection<QString> passwords;
        for (int i = 0; i < c.storedPasswords.size(); ++i)
            passwords.Add(c.storedPasswords[i], c.storedNames[i]);
        ASSERT_TRUE(store().WriteAccounts(c.user, c.password, names, passwords).ok);
        const QByteArray raw = ReadRaw(QStringLiteral("HorvikVantrelAccount2.dat"));
        const QList<QByteArray> lines = raw.split('\n');
        ASSERT_EQ(lines.size(), 3) << raw.constData();
        EXPECT_EQ(lines[0], c.line1 + '\r');
        EXPECT_EQ(DecodePasswordText(QString::fromLatin1(lines[1].chopped(1)), kKey), c.passwords);
        EXPECT_EQ(store().ReadAccounts().names.value(0), c.user);
        EXPECT_EQ(QFileInfo(folder() + QStringLiteral("HorvikVantrelAccount2.dat")).permissions()
                      & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFileDevice::Permissions());
    }
}

TEST_F(Store, LastMatchingFolderChoiceLineWins)
{
    WriteRaw(QStringLiteral("HorvikVantrelFolder2.dat"),
             "K\tTRUE\r\nK\tFALSE\r\nk\tTRUE\r\n\r\nL\ttrue\r\nM\t true\r\n  N\tTRUE  \r\nbad\r\n\tTRUE\r\n");
    const struct
    {
        QString key;
        std::optional<bool> choice;
    } cases[] = {
        {QStringLiteral("K"), false},
        {QStringLiteral("k"), true},
        {QStringLiteral("L"), true},
        {QStringLiteral("M"), false},
        {QStringLiteral("N"), true},
        {QStringLiteral("bad"), std::nullopt},
        {QString(), true},
        {QStringLiteral("none"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(store().ReadFolderChoice(c.key), c.choice);
    }
}

TEST_F(Store, FolderChoiceAppendsOneLineWithoutLineBreaksOrTabsInTheKey)
{
    EXPECT_EQ(store().ReadFolderChoice(QStringLiteral("K")), std::nullopt);
    ASSERT_TRUE(store().AppendFolderChoice(QStringLiteral("K"), true).ok);
    ASSERT_TRUE(store().AppendFolderChoice(QStringLiteral("a\tb\r\nc"), false).ok);
    EXPECT_EQ(ReadRaw(QStringLiteral("HorvikVantrelFolder2.dat")), QByteArray("K\tTRUE\r\nabc\tFALSE\r\n"));
    EXPECT_EQ(store().ReadFolderChoice(QStringLiteral("K")), true);
}

TEST_F(Store, AChoiceSavedAfterALoneLineEndReadsBack)
{
    for (const QByteArray& ending : {QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ending.toHex().toStdString());
        WriteRaw(QStringLiteral("HorvikVantrelFolder2.dat"), "ev1\tFALSE" + ending);
        ASSERT_EQ(store().ReadFolderChoice(QStringLiteral("ev1")), false);
        ASSERT_TRUE(store().AppendFolderChoice(QStringLiteral("ev1"), true).ok);
        EXPECT_EQ(store().ReadFolderChoice(QStringLiteral("ev1")), true);
    }
}

TEST_F(Store, ANameOrPasswordWithALineBreakIsRefusedAndTheFileKept)
{
    ASSERT_TRUE(store().WriteAccounts(QStringLiteral("A"), QStringLiteral("pa"), {}, {}).ok);
    const QByteArray before = ReadRaw(QStringLiteral("HorvikVantrelAccount2.dat"));
    const struct
    {
        const char* name;
        QString user;
        QString password;
    } cases[] = {
        {"name with cr lf", QStringLiteral("B\r\nC"), QStringLiteral("pb")},
        {"name with lone lf", QStringLiteral("B\nC"), QStringLiteral("pb")},
        {"password with lone cr", QStringLiteral("B"), QStringLiteral("p\rb")},
    };
    const KeyedCollection<QString> names = Keyed({QStringLiteral("A")}, {QStringLiteral("A")});
    const KeyedCollection<QString> passwords = Keyed({QStringLiteral("A")}, {QStringLiteral("pa")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult written = store().WriteAccounts(c.user, c.password, names, passwords);
        EXPECT_FALSE(written.ok);
        EXPECT_FALSE(written.errorText.isEmpty());
        EXPECT_EQ(ReadRaw(QStringLiteral("HorvikVantrelAccount2.dat")), before);
    }
    // A stored account holding one is left out; the typed one and the others are written.
    const KeyedCollection<QString> storedNames =
        Keyed({QStringLiteral("A"), QStringLiteral("X\nY"), QStringLiteral("C")},
              {QStringLiteral("A"), QStringLiteral("X\nY"), QStringLiteral("C")});
    const KeyedCollection<QString> storedPasswords =
        Keyed({QStringLiteral("A"), QStringLiteral("X\nY"), QStringLiteral("C")},
              {QStringLiteral("pa"), QStringLiteral("px"), QStringLiteral("p\r\nc")});
    ASSERT_TRUE(store().WriteAccounts(QStringLiteral("B"), QStringLiteral("pb"), storedNames, storedPasswords).ok);
    const StoredAccounts a = store().ReadAccounts();
    EXPECT_EQ(a.names, QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(a.passwords, QStringList({QStringLiteral("pb"), QStringLiteral("pa")}));
}

TEST_F(Store, AnOlderFileWithALineBreakInANameKeepsEveryOtherAccount)
{
    // Written before names were checked: "B<CR LF>X" broke the name line in two.
    const QByteArray passwords = EncodePasswordText(QStringLiteral("pa,pb,pc,pd"), kKey).toLatin1();
    const struct
    {
        const char* name;
        QByteArray bytes;
        QStringList names;
        QStringList passwords;
    } cases[] = {
        {"cr lf in a name", "A,B\r\nX,C,D\r\n" + passwords + "\r\n",
         {"A", "C", "D"}, {"pa", "pc", "pd"}},
        {"two of them, no final break", "A\r\nY,B\r\nX,C\r\n" + passwords,
         {"C"}, {"pc"}},
        {"lone lf stays in its line", "A,B\nX,C,D\r\n" + passwords + "\r\n",
         {"A", "C", "D"}, {"pa", "pc", "pd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(QStringLiteral("HorvikVantrelAccount2.dat"), c.bytes);
        const StoredAccounts a = store().ReadAccounts();
        EXPECT_EQ(a.names, c.names);
        EXPECT_EQ(a.passwords, c.passwords);
    }
}

TEST(StoreWithoutBase, ReadsTheOlderStoreAndWritesNothing)
{
    AccountStore store(QString(), kKey, [](const QString& n) {
        return n == QStringLiteral("UserName2") ? QStringLiteral("r") : QString();
    });
    EXPECT_EQ(store.ReadAccounts().names, QStringList({QStringLiteral("r")}));
    EXPECT_FALSE(store.WriteAccounts(QStringLiteral("u"), QStringLiteral("p"), {}, {}).ok);
    EXPECT_FALSE(store.AppendFolderChoice(QStringLiteral("k"), true).ok);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Horvik2")));
}

TEST(CommaList, EmptyTextHasNoElement)
{
    EXPECT_TRUE(SplitCommaList(QString()).isEmpty());
    EXPECT_EQ(SplitCommaList(QStringLiteral(",")), QStringList({QString(), QString()}));
}
