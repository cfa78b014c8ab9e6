// The upload tool's settings file and its folder: placeholder defaults, the host fallback, the
// scramble text kept only when it is 14 upper-case letters, the folder below the config base.
#include "UploadSettings.h"

#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UploadSettings, DefaultsArePlaceholdersWithAFourteenLetterScrambleText)
{
    const UploadSettings s;
    for (const QString& value : {s.host, s.fallbackHost, s.mailAddress, s.contactMail}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_TRUE(value.endsWith(QStringLiteral(".example")));
    }
    EXPECT_EQ(s.port, 21);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{14}$")).match(s.scrambleText).hasMatch());
    EXPECT_GT(s.connectTimeoutSeconds, 0);
    EXPECT_GT(s.stallTimeoutSeconds, 0);
    // A missing file keeps every default.
    EXPECT_EQ(UploadSettings::Load(QStringLiteral("/nonexistent/HorvikVantrel2.ini")).scrambleText,
              s.scrambleText);
}

TEST(UploadSettings, FileValuesReplaceDefaultsOnlyWhenUsable)
{
    const UploadSettings defaults;
    const struct
    {
        const char* name;
        QByteArray ini;
        QString serverName;
        int port;
        QString scrambleText;
        QString mailAddress;
    } cases[] = {
        {"empty host takes the fallback", "[Upload]\nHost=\nFallbackHost=ftp.b.test\n",
         QStringLiteral("ftp.b.test"), 21, defaults.scrambleText, defaults.mailAddress},
        {"host and port", "[Upload]\nHost=ftp.a.test\nPort=2121\n", QStringLiteral("ftp.a.test"), 2121,
         defaults.scrambleText, defaults.mailAddress},
        {"port out of range kept", "[Upload]\nPort=70000\n", defaults.host, 21, defaults.scrambleText,
         defaults.mailAddress},
        {"scramble text of 14 capitals", "[Upload]\nScrambleText=ABCDEFGHIJKLMN\n", defaults.host, 21,
         QStringLiteral("ABCDEFGHIJKLMN"), defaults.mailAddress},
        {"scramble text too short kept", "[Upload]\nScrambleText=ABC\n", defaults.host, 21,
         defaults.scrambleText, defaults.mailAddress},
        {"scramble text in lower case kept", "[Upload]\nScrambleText=abcdefghijklmn\n", defaults.host, 21,
         defaults.scrambleText, defaults.mailAddress},
        {"unquoted comma in a text", "[Upload]\nMailAddress=a@b.test,c@d.test\n", defaults.host, 21,
         defaults.scrambleText, QStringLiteral("a@b.test,c@d.test")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("HorvikVantrel2.ini"));
        WriteBytes(file, c.ini);
        const UploadSettings s = UploadSettings::Load(file);
        EXPECT_EQ(s.ServerName(), c.serverName);
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.scrambleText, c.scrambleText);
        EXPECT_EQ(s.mailAddress, c.mailAddress);
    }
}

TEST(UploadSettings, FolderIsHorvik2ConfigBelowTheConfigBase)
{
    const QByteArray old = qgetenv("HORVIKVANTREL2_CONFIG_DIR");
    QTemporaryDir base;
    qputenv("HORVIKVANTREL2_CONFIG_DIR", base.path().toUtf8());
    EXPECT_EQ(UploadConfigFolder(), base.path() + QStringLiteral("/Horvik2/Config/"));
    EXPECT_EQ(UploadSettingsFile(UploadConfigFolder()),
              base.path() + QStringLiteral("/Horvik2/Config/HorvikVantrel2.ini"));
    EXPECT_EQ(UploadSettingsFile(QString()), QString());
    qputenv("HORVIKVANTREL2_CONFIG_DIR", old);
}
