#include "ctlDataFolder.h"

#include "Cp932Codec.h"
#include "DayTime.h"
#include "RegistryHelpers.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Pellarin\\Tarvel\\2.0");

// Scripted prompts that also keep the initial path of each file dialog.
class RecordingPrompts : public ScriptedPrompts
{
public:
    QString File(FileMode mode, const QString& title, const QString& filter,
                 const QString& initialPath, int filterIndex) override
    {
        initialPaths.append(initialPath);
        modes.append(mode);
        return ScriptedPrompts::File(mode, title, filter, initialPath, filterIndex);
    }
    QStringList initialPaths;
    QList<FileMode> modes;
};

class DataFolderPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
        services.registryFile = dir.path() + "/registry/Registry.ini";
        services.startFileBrowser = [this](const QString& f) {
            browsed.append(f);
            return browserResult;
        };
        panel = std::make_unique<ctlDataFolder>(prompts, services);
    }

    QString Ini() const { return folder + "Tarvel2.ini"; }
    QString LastFolder() const
    {
        return GetRegistryString(RegistryRoot::LocalMachine, kKey, "LastFolder",
                                 services.registryFile);
    }
    QAbstractButton* Button(const char* name) const
    {
        return panel->findChild<QAbstractButton*>(name);
    }
    QLabel* Label(const char* name) const { return panel->findChild<QLabel*>(name); }

    QTemporaryDir dir;
    QString folder;
    RecordingPrompts prompts;
    ctlDataFolder::Services services;
    QStringList browsed;
    FileResult browserResult = FileResult::Success();
    std::unique_ptr<ctlDataFolder> panel;
};

} // namespace

TEST(DataFolderKeyword, KeywordBecomesAPlainNormalisedFileName)
{
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("ab\"c/d"), QStringLiteral("abcd")},
        {QStringLiteral("全日本Cup"), QStringLiteral("u5168u65e5u672ccup")},
        {QStringLiteral("../../x"), QStringLiteral("....x")},
        {QStringLiteral("a\\b"), QStringLiteral("ab")},
        {QStringLiteral("x:y"), QStringLiteral("xy")},
        {QStringLiteral("A|B<C>D'E"), QStringLiteral("abcde")},
        {QStringLiteral("tab\there\r\nnext\x7f"), QStringLiteral("tabherenext")},
        {QStringLiteral("Ｃｕｐ2024"), QStringLiteral("uff23uff55uff502024")},
        {QStringLiteral("CaféÀ"), QStringLiteral("caféÀ")},
        {QStringLiteral("  blanks kept "), QStringLiteral("  blanks kept ")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString once = ctlDataFolder::NormalizeFileNameKeyword(c.typed);
        EXPECT_EQ(once, c.stored);
        EXPECT_EQ(ctlDataFolder::NormalizeFileNameKeyword(once), once);
    }
}

TEST_F(DataFolderPanel, SettingsFileReadCases)
{
    const DayTime may1 = DayTimes::FromParts(2024, 5, 1);
    const struct
    {
        const char* label;
        QString content; // empty: no file
        QString name;
        DayTime date;
        qint32 rule;
        QString keyword;
    } cases[] = {
        {"no file", QString(), "名称未設定", 0, -9, ""},
        {"one line", "大会\r\n", "名称未設定", 0, -9, ""},
        {"two lines", "大会\r\n2024/05/01\r\n", "名称未設定", 0, -9, ""},
        {"three lines: keyword from the date", "大会\r\n2024/05/01\r\n3\r\n", "大会", may1, 3,
         "20240501"},
        {"three lines without a final break", "大会\r\n2024/05/01\r\n3", "大会", may1, 3,
         "20240501"},
        {"three lines, unset date", "大会\r\n1899/12/30\r\n3\r\n", "大会", 0, 3, "18991230"},
        {"empty fourth line", "大会\r\n2024/05/01\r\n3\r\n\r\n", "大会", may1, 3, ""},
        {"four lines and more", "大会\r\n2024/5/1\r\n-2\r\nkw\r\nextra\r\n", "大会", may1, -2,
         "kw"},
        {"date not a date, rule without a number", "大会\r\nsoon\r\nx\r\nkw\r\n", "大会", 0, 0,
         "kw"},
        {"full-width date", "大会\r\n２０２４／０５／０１\r\n1\r\nkw\r\n", "大会", may1, 1, "kw"},
        {"LF and lone CR lines", "大会\n2024/05/01\r3\nkw", "大会", may1, 3, "kw"},
        {"stored keyword with a folder part", "大会\r\n2024/05/01\r\n3\r\n../Up/\"x\r\n", "大会",
         may1, 3, "..upx"},
        {"rule beyond 32 bits", "大会\r\n2024/05/01\r\n99999999999\r\nkw\r\n", "名称未設定", 0,
         -9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(Ini());
        if (!c.content.isEmpty())
            WriteBytes(Ini(), Cp932::Encode(c.content));
        QSignalSpy opened(panel.get(), &ctlDataFolder::Opened);
        panel->SelectFolder(folder);
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(panel->EventName(), c.name);
        EXPECT_DOUBLE_EQ(panel->EventDate(), c.date);
        EXPECT_EQ(panel->PenacheckRule(), c.rule);
        EXPECT_EQ(panel->FileName(), c.keyword);
        EXPECT_EQ(panel->SettingsWarning(), QString());
        EXPECT_EQ(Label("lblEventName0")->text(), c.name);
        EXPECT_EQ(Label("lblEventName1")->text(), c.name);
        // Opening never writes the file.
        EXPECT_EQ(Cp932::Decode(ReadBytes(Ini())), c.content);
    }
}

TEST_F(DataFolderPanel, SettingsAreWrittenAsFourCp932LinesAndReadBack)
{
    panel->SelectFolder(folder);
    panel->SetEventSetting(QStringLiteral("春の大会"), 0, QStringLiteral("全日本Cup"));
    EXPECT_EQ(ReadBytes(Ini()),
              Cp932::Encode(QStringLiteral("春の大会\r\n1899/12/30\r\n-9\r\nu5168u65e5u672ccup\r\n")));
    EXPECT_EQ(panel->FileName(), QStringLiteral("u5168u65e5u672ccup"));

    panel->setPenacheckRule(2);
    EXPECT_EQ(ReadBytes(Ini()),
              Cp932::Encode(QStringLiteral("春の大会\r\n1899/12/30\r\n2\r\nu5168u65e5u672ccup\r\n")));

    ctlDataFolder other(prompts, services);
    other.SelectFolder(folder + "Ecard.txt");
    EXPECT_EQ(other.EventName(), QStringLiteral("春の大会"));
    EXPECT_DOUBLE_EQ(other.EventDate(), 0);
    EXPECT_EQ(other.PenacheckRule(), 2);
    EXPECT_EQ(other.FileName(), QStringLiteral("u5168u65e5u672ccup"));
}

TEST_F(DataFolderPanel, LineBreaksInTheEventNameBecomeBlanks)
{
    panel->SelectFolder(folder);
    panel->SetEventSetting(QStringLiteral("a\r\nb\nc\rd"), DayTimes::FromParts(2024, 5, 1),
                           QStringLiteral("k\r\ney"));
    EXPECT_EQ(panel->EventName(), QStringLiteral("a b c d"));
    EXPECT_EQ(panel->FileName(), QStringLiteral("key"));
    EXPECT_EQ(ReadBytes(Ini()), QByteArray("a b c d\r\n2024/05/01\r\n-9\r\nkey\r\n"));
}

TEST_F(DataFolderPanel, SelectFolderOpensTheFolderOfThePathAndRemembersIt)
{
    const QString sub = folder + "event/";
    ASSERT_TRUE(QDir().mkpath(sub));
    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {sub, sub},
        {sub + "Ecard.txt", sub},
        {folder + "event", folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        panel->SelectFolder(c.path);
        EXPECT_EQ(panel->FolderName(), c.expected);
        EXPECT_EQ(LastFolder(), c.expected);
    }
    EXPECT_FALSE(Button("cmdSelect")->isHidden());
    EXPECT_FALSE(Button("cmdOpen")->isHidden());
}

TEST_F(DataFolderPanel, DialogStartsAtTheLastFolderAndCancelKeepsTheOpenFolder)
{
    // First run: nothing remembered.
    prompts.files.push_back(folder + "Ecard.txt");
    QSignalSpy opened(panel.get(), &ctlDataFolder::Opened);
    panel->SelectFolder();
    ASSERT_EQ(prompts.fileDialogs.size(), 1);
    EXPECT_EQ(prompts.fileDialogs[0].title, QStringLiteral("データフォルダ選択"));
    EXPECT_EQ(prompts.fileDialogs[0].text, QStringLiteral("Ｅカード記録ファイル|Ecard.txt"));
    EXPECT_EQ(prompts.modes[0], Prompts::FileMode::Save);
    EXPECT_EQ(prompts.initialPaths[0], QStringLiteral("Ecard.txt"));
    EXPECT_EQ(panel->FolderName(), folder);
    EXPECT_EQ(opened.count(), 1);

    // The remembered folder has no "Ecard.txt" yet, then it has one (stored without "/" too).
    panel->SelectFolder();
    EXPECT_EQ(prompts.initialPaths[1], QStringLiteral("Ecard.txt"));
    WriteBytes(folder + "Ecard.txt", "");
    SaveRegistryString(RegistryRoot::LocalMachine, kKey, "LastFolder", dir.path(),
                       services.registryFile);
    panel->SelectFolder();
    EXPECT_EQ(prompts.initialPaths[2], folder + "Ecard.txt");

    // Those two were cancelled: the folder, its settings and "LastFolder" stay.
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(panel->FolderName(), folder);
    EXPECT_EQ(LastFolder(), dir.path());
    EXPECT_EQ(panel->EventName(), QStringLiteral("名称未設定"));
}

TEST_F(DataFolderPanel, ClicksOnTheLabelAskForAFolderOnlyBeforeTheFirstOne)
{
    panel->show();
    EXPECT_TRUE(Button("cmdSelect")->isHidden());
    EXPECT_EQ(Label("lblEventName0")->text(), QStringLiteral("フォルダを選択してください"));
    prompts.files.push_back(folder + "Ecard.txt");
    QTest::mouseClick(Label("lblEventName0"), Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogs.size(), 1);
    EXPECT_EQ(panel->FolderName(), folder);

    QTest::mouseClick(Label("lblEventName0"), Qt::LeftButton);
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(prompts.fileDialogs.size(), 1);

    QTest::mouseClick(Button("cmdSelect"), Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogs.size(), 2);
    EXPECT_EQ(panel->size(), QSize(389, 21));
}

TEST_F(DataFolderPanel, OpenButtonStartsTheFileBrowserAndReportsItsFailure)
{
    panel->SelectFolder(folder);
    Button("cmdOpen")->click();
    EXPECT_EQ(browsed, QStringList{folder});
    EXPECT_TRUE(prompts.messages.isEmpty());

    browserResult = FileResult::Failure(QStringLiteral("No such file or directory"));
    Button("cmdOpen")->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("No such file or directory"));
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("TARVEL 2"));
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::None);
}

TEST_F(DataFolderPanel, FailedWriteIsAWarningAndTheValuesStayInMemory)
{
    ASSERT_TRUE(QDir().mkdir(Ini())); // a folder in the file's place fails even for root
    QSignalSpy warnings(panel.get(), &ctlDataFolder::SettingsWarningChanged);
    panel->SelectFolder(folder);
    EXPECT_EQ(panel->SettingsWarning(), QString());

    panel->SetEventSetting(QStringLiteral("大会"), DayTimes::FromParts(2024, 5, 1), "KW");
    EXPECT_TRUE(panel->SettingsWarning().contains(Ini()));
    ASSERT_EQ(warnings.count(), 1);
    EXPECT_EQ(warnings[0][0].toString(), panel->SettingsWarning());
    EXPECT_EQ(panel->EventName(), QStringLiteral("大会"));
    EXPECT_EQ(panel->FileName(), QStringLiteral("kw"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    panel->setPenacheckRule(4);
    EXPECT_EQ(panel->PenacheckRule(), 4);
    EXPECT_TRUE(panel->SettingsWarning().contains(Ini()));

    // Once the place is free, the next change is written and the warning goes.
    ASSERT_TRUE(QDir().rmdir(Ini()));
    panel->setPenacheckRule(5);
    EXPECT_EQ(panel->SettingsWarning(), QString());
    EXPECT_EQ(warnings.count(), 2);
    EXPECT_EQ(ReadBytes(Ini()), Cp932::Encode(QStringLiteral("大会\r\n2024/05/01\r\n5\r\nkw\r\n")));
}

TEST_F(DataFolderPanel, UnreadableSettingsFileIsAWarningAndIsNeverOverwritten)
{
    // A socket in the file's place exists but cannot be opened, even for root.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Ini());
    ASSERT_LT(path.size(), qsizetype(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    QSignalSpy opened(panel.get(), &ctlDataFolder::Opened);
    QString warningAtOpen;
    QObject::connect(panel.get(), &ctlDataFolder::Opened, [&] { warningAtOpen = panel->SettingsWarning(); });
    panel->SelectFolder(folder);
    ::close(fd);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(warningAtOpen.contains(Ini()));
    EXPECT_EQ(panel->EventName(), QStringLiteral("名称未設定"));
    EXPECT_EQ(panel->PenacheckRule(), -9);

    panel->SetEventSetting(QStringLiteral("大会"), DayTimes::FromParts(2024, 5, 1), "kw");
    panel->setPenacheckRule(3);
    EXPECT_EQ(panel->EventName(), QStringLiteral("大会"));
    EXPECT_EQ(panel->PenacheckRule(), 3);
    EXPECT_EQ(panel->SettingsWarning(), warningAtOpen);
    EXPECT_FALSE(QFileInfo(Ini()).isFile()); // still the socket: nothing was written

    // Opened again with a readable file, the file is the panel's again.
    ASSERT_TRUE(QFile::remove(Ini()));
    WriteBytes(Ini(), Cp932::Encode(QStringLiteral("大会\r\n2024/05/01\r\n1\r\nkw\r\n")));
    panel->SelectFolder(folder);
    EXPECT_EQ(panel->SettingsWarning(), QString());
    panel->setPenacheckRule(7);
    EXPECT_EQ(ReadBytes(Ini()), Cp932::Encode(QStringLiteral("大会\r\n2024/05/01\r\n7\r\nkw\r\n")));
}

TEST_F(DataFolderPanel, UnreadableByPermissionIsAWarningToo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    WriteBytes(Ini(), "a\r\n2024/05/01\r\n1\r\nkw\r\n");
    QFile::setPermissions(Ini(), QFileDevice::WriteOwner);
    panel->SelectFolder(folder);
    EXPECT_TRUE(panel->SettingsWarning().contains(Ini()));
    panel->setPenacheckRule(3);
    QFile::setPermissions(Ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBytes(Ini()), QByteArray("a\r\n2024/05/01\r\n1\r\nkw\r\n"));
}

TEST_F(DataFolderPanel, TheEventNameIsCutWithAnEllipsisLeftOfTheButtonsAndReadsOnThePanel)
{
    panel->show();
    const struct
    {
        const char* label;
        QString name;
        bool cut;
    } cases[] = {
        {"short name", QStringLiteral("練習会"), false},
        {"long Japanese name", QStringLiteral("第五十回全日本オリエンテーリング選手権大会ロングディスタンス競技部門"), true},
        {"long Latin name", QStringLiteral("World Masters Orienteering Championships Middle Distance Final"), true},
    };
    panel->SelectFolder(folder);
    QAbstractButton* select = Button("cmdSelect");
    ASSERT_FALSE(select->isHidden());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        panel->SetEventSetting(c.name, 0, QString());
        EXPECT_EQ(panel->EventName(), c.name);
        for (const char* name : {"lblEventName0", "lblEventName1"}) {
            SCOPED_TRACE(name);
            QLabel* label = Label(name);
            const QString shown = label->text();
            EXPECT_EQ(shown.endsWith(u'…'), c.cut) << shown.toStdString();
            if (c.cut) {
                EXPECT_TRUE(c.name.startsWith(shown.chopped(1)));
                EXPECT_EQ(label->toolTip(), c.name);
            } else {
                EXPECT_EQ(shown, c.name);
                EXPECT_EQ(label->toolTip(), QString());
            }
            // The whole text is drawn inside the label, and the label ends before the buttons.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
            EXPECT_LT(label->geometry().right(), select->geometry().left());
        }
    }

    // Dark text over a light shadow, each far from the panel's background.
    const auto lightness = [](const QLabel* l) { return l->palette().color(QPalette::WindowText).lightness(); };
    const int background = panel->palette().color(QPalette::Window).lightness();
    EXPECT_GE(std::abs(lightness(Label("lblEventName0")) - background), 100);
    EXPECT_GT(lightness(Label("lblEventName1")), lightness(Label("lblEventName0")));
    EXPECT_GE(Label("lblEventName1")->x(), Label("lblEventName0")->x() + 1);
}
