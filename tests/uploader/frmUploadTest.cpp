#include "AccountStore.h"
#include "FtpTestServer.h"
#include "ModalScriptedPrompts.h"
#include "PasswordScramble.h"
#include "ScriptedPrompts.h"
#include "PathHelpers.h"
#include "TestFiles.h"
#include "frmUpload.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Window : ::testing::Test
{
    QTemporaryDir base;
    QTemporaryDir work;
    ScriptedPrompts prompts;
    QHash<QString, QString> registry;
    QList<QUrl> opened;
    std::unique_ptr<frmUpload> window;

    QString configFolder() const { return base.path() + QStringLiteral("/Horvik2/Config/"); }

    UploadToolEnvironment Environment(int port = 21)
    {
        UploadToolEnvironment env;
        env.settings.host = QStringLiteral("127.0.0.1");
        env.settings.port = port;
        env.settings.connectTimeoutSeconds = 5;
        env.settings.stallTimeoutSeconds = 5;
        env.settings.mailAddress = QStringLiteral("submit@example.invalid");
        env.configFolder = configFolder();
        env.computerName = QStringLiteral("testhost");
        env.legacyReader = [this](const QString& n) { return registry.value(n); };
        env.openUrl = [this](const QUrl& u) {
            opened << u;
            return true;
        };
        env.sleep = [](float) {};
        return env;
    }

    AccountStore Store() const
    {
        return AccountStore(configFolder(),
                            ScrambleKey(QStringLiteral("testhost"), QStringLiteral("PLACEHOLDERKEY")),
                            {});
    }

    void Open(const QString& key, const QString& folder, int port = 21)
    {
        window = std::make_unique<frmUpload>(Environment(port), prompts, key, folder);
        window->show();
    }

    QString File(const QString& name, const QByteArray& bytes = "data")
    {
        const QString path = work.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    template <typename T>
    T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QStringList Rows() const
    {
        QStringList rows;
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFile"));
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    void TypeAccount(const QString& user, const QString& password)
    {
        auto* box = Find<QComboBox>("cboUserID");
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), user);
        if (user.isEmpty())
            box->lineEdit()->clear();
        Find<QLineEdit>("txtPassword")->setText(password);
    }

    QByteArray Raw(const QString& name) const { return ReadBytes(configFolder() + name); }
};

} // namespace

TEST_F(Window, StartsWithoutArgumentsWithNothingToSend)
{
    Open(QString(), QString());
    EXPECT_EQ(window->objectName(), QStringLiteral("frmUpload"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vantrelへアップロード"));
    EXPECT_GE(window->width(), 354);
    EXPECT_GE(window->height(), 345);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("cmdUpload")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("optMethod_0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optFolder_0")->isChecked());
    EXPECT_FALSE(Find<QLabel>("lblInfo")->isVisible());
    EXPECT_TRUE(Find<QComboBox>("cboUserID")->currentText().isEmpty());
    EXPECT_TRUE(QFileInfo(configFolder()).isDir());

    // An existing folder without files leaves nothing to send either.
    QTemporaryDir empty;
    Open(QStringLiteral("k"), empty.path());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("cmdUpload")->isEnabled());
    for (const char* name : {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label2", "optMethod_1",
                             "optFolder_1", "cmdCancel"})
        Find<QWidget>(name);
}

// The notice shows every line, the contact address in the last, in the font in use: the window
// grows past its 354 x 345 where that font needs it, and stays fixed at its size.
TEST_F(Window, TheNoticeShowsAllItsLinesInTheFontInUse)
{
    const QFont appFont = QApplication::font();
    const struct
    {
        const char* label;
        int pointSize; // 0: the application's font
        QString contactName;
        QString contactMail;
    } cases[] = {
        {"default font", 0, UploadSettings().contactName, UploadSettings().contactMail},
        {"large font", 16, UploadSettings().contactName, UploadSettings().contactMail},
        {"long contact", 0, QStringLiteral("Vantrel大会結果サービス担当者　山田太郎"),
         QStringLiteral("results-contact.long-address@vantrel-results.example")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFont font = appFont;
        if (c.pointSize > 0)
            font.setPointSize(c.pointSize);
        QApplication::setFont(font);
        UploadToolEnvironment env = Environment();
        env.settings.contactName = c.contactName;
        env.settings.contactMail = c.contactMail;
        window = std::make_unique<frmUpload>(env, prompts, QString(), QString());
        window->show();

        auto* notice = Find<QLabel>("Label2");
        ASSERT_TRUE(notice->text().contains(c.contactMail));
        EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
        const QRect noticeArea(notice->mapTo(window.get(), QPoint()), notice->size());
        EXPECT_TRUE(window->rect().contains(noticeArea));
        auto* below = Find<QWidget>("optMethod_1");
        EXPECT_LT(noticeArea.bottom(), below->mapTo(window.get(), QPoint()).y());
        for (const char* name : {"lstFile", "cboUserID", "txtPassword", "Frame1", "optMethod_1", "cmdUpload", "cmdCancel"}) {
            SCOPED_TRACE(name);
            auto* w = Find<QWidget>(name);
            EXPECT_TRUE(window->rect().contains(QRect(w->mapTo(window.get(), QPoint()), w->size())));
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
        }
        EXPECT_GE(window->width(), 354);
        EXPECT_GE(window->height(), 345);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        window.reset();
    }
    QApplication::setFont(appFont);
}

TEST_F(Window, CabFilesBecomeLcbBeforeTheListIsFilled)
{
    File(QStringLiteral("a.cab"), "A-cab");
    File(QStringLiteral("b.lzh"), "B");
    File(QStringLiteral("c.CAB"), "C-cab");
    File(QStringLiteral("d.cab"), "D-new");
    File(QStringLiteral("d.lcb"), "D-old");
    QFile::setPermissions(work.filePath(QStringLiteral("c.CAB")), QFile::ReadOwner);
    Open(QStringLiteral("k"), work.path());

    QStringList rows = Rows();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"a.lcb", "b.lzh", "c.lcb", "d.lcb"}));
    EXPECT_EQ(window->LocalFiles().size(), 4);
    EXPECT_TRUE(window->LocalFiles().contains(work.path() + QStringLiteral("/a.lcb")));
    EXPECT_TRUE(Find<QPushButton>("cmdUpload")->isEnabled());
    const struct
    {
        const char* name;
        QByteArray bytes;
    } files[] = {{"a.lcb", "A-cab"}, {"c.lcb", "C-cab"}, {"d.lcb", "D-new"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QFile file(work.filePath(QLatin1String(f.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), f.bytes);
    }
    EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("*.cab"), QStringLiteral("*.CAB")}, QDir::Files),
              QStringList());
}

TEST_F(Window, TwoCabFilesOfOneLcbNameLoseNothing)
{
    File(QStringLiteral("a.cab"), "lower");
    File(QStringLiteral("a.CAB"), "upper");
    Open(QStringLiteral("k"), work.path());
    QStringList left = QDir(work.path()).entryList(QDir::Files);
    left.sort();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.last(), QStringLiteral("a.lcb"));
    QFile kept(work.filePath(left.first()));
    QFile lcb(work.filePath(QStringLiteral("a.lcb")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly) && lcb.open(QIODevice::ReadOnly));
    QList<QByteArray> contents = {kept.readAll(), lcb.readAll()};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, QList<QByteArray>({"lower", "upper"}));
}

TEST_F(Window, CabWhoseCopyFailsStaysWhereItWas)
{
    File(QStringLiteral("x.cab"), "X-cab");
    // A folder where the copy should go: the copy cannot be made.
    QDir(work.path()).mkpath(QStringLiteral("x.lcb"));
    Open(QStringLiteral("k"), work.path());
    QFile cab(work.filePath(QStringLiteral("x.cab")));
    ASSERT_TRUE(cab.open(QIODevice::ReadOnly));
    EXPECT_EQ(cab.readAll(), QByteArray("X-cab"));
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("x.lcb"))).isDir());
    EXPECT_EQ(Rows(), QStringList({"x.cab"}));
}

TEST_F(Window, RemembersTheDirectoryPerKeyword)
{
    ASSERT_TRUE(Store().AppendFolderChoice(QStringLiteral("Event1"), true).ok);
    Open(QStringLiteral("Event1"), QString());
    EXPECT_TRUE(Find<QRadioButton>("optFolder_1")->isChecked());
    Open(QStringLiteral("event1"), QString());
    EXPECT_TRUE(Find<QRadioButton>("optFolder_0")->isChecked());
}

TEST_F(Window, StoredAccountsFillTheBoxesAndChoosingANameFillsItsPassword)
{
    KeyedCollection<QString> names, passwords;
    names.Add(QStringLiteral("B"), QStringLiteral("B"));
    passwords.Add(QStringLiteral("pb"), QStringLiteral("B"));
    names.Add(QStringLiteral("C"), QStringLiteral("C"));
    ASSERT_TRUE(Store().WriteAccounts(QStringLiteral("A"), QStringLiteral("pa"), names, passwords).ok);
    Open(QString(), QString());
    auto* box = Find<QComboBox>("cboUserID");
    auto* password = Find<QLineEdit>("txtPassword");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("A"));
    EXPECT_EQ(password->text(), QStringLiteral("pa"));

    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(password->text(), QStringLiteral("pb"));
    box->setCurrentIndex(2);
    emit box->activated(2); // stored without a password
    EXPECT_EQ(password->text(), QString());

    password->setText(QStringLiteral("typed"));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(password->text(), QString());
}

TEST_F(Window, AccountsComeFromTheOlderStoreWhileNoFileIsUsable)
{
    registry[QStringLiteral("UserName2")] = QStringLiteral("old1,old2");
    registry[QStringLiteral("Password2")] = EncodePasswordText(
        QStringLiteral("q1,q2"), ScrambleKey(QStringLiteral("testhost"), QStringLiteral("PLACEHOLDERKEY")));
    Open(QString(), QString());
    EXPECT_EQ(Find<QComboBox>("cboUserID")->count(), 2);
    EXPECT_EQ(Find<QLineEdit>("txtPassword")->text(), QStringLiteral("q1"));
}

TEST_F(Window, ChecksStopTheUploadBeforeAnythingIsSaved)
{
    File(QStringLiteral("a.txt"));
    const struct
    {
        const char* name;
        QString user, password, message;
        const char* focus;
    } cases[] = {
        {"no user", QString(), QStringLiteral("p"), QStringLiteral("ユーザー名を入力してください。"), "cboUserID"},
        {"no password", QStringLiteral("u"), QString(), QStringLiteral("パスワードを入力してください。"), "txtPassword"},
        {"comma in user", QStringLiteral("a,b"), QStringLiteral("p"), QStringLiteral("ユーザー名に「,」やタブは使えません。"), "cboUserID"},
        {"tab in password", QStringLiteral("u"), QStringLiteral("p\tq"), QStringLiteral("パスワードに「,」やタブは使えません。"), "txtPassword"},
    };
    Open(QStringLiteral("k"), work.path());
    Find<QRadioButton>("optFolder_1")->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        TypeAccount(c.user, c.password);
        QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Vantrelへアップロード"));
        EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Exclamation);
        EXPECT_FALSE(window->IsUploading());
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("HorvikVantrelAccount2.dat")));
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("HorvikVantrelFolder2.dat")));
}

TEST_F(Window, DirectUploadSendsEveryFileSavesTheAccountAndCloses)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    File(QStringLiteral("Result.LZH"), QByteArray("\x00\x01\xff lzh", 7));
    File(QStringLiteral("大会.txt"), "text\r\n");
    Open(QStringLiteral("Event1"), work.path(), server.Port());
    TypeAccount(QStringLiteral("runner"), QStringLiteral("s3cret"));
    Find<QRadioButton>("optFolder_1")->setChecked(true);
    QSignalSpy done(window.get(), &frmUpload::UploadDone);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    EXPECT_TRUE(window->IsUploading());
    EXPECT_FALSE(Find<QPushButton>("cmdUpload")->isVisible());
    EXPECT_TRUE(Find<QLabel>("lblInfo")->isVisible());
    EXPECT_FALSE(Find<QComboBox>("cboUserID")->isEnabled());
    window->close(); // ignored while uploading
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(done.first().first().toBool());

    EXPECT_EQ(server.Read(QStringLiteral("vantrel/private/result.lzh")), QByteArray("\x00\x01\xff lzh", 7));
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/private/u5927u4f1a.txt")), QByteArray("text\r\n"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("アップロード完了しました。"));
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::None);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    QStringList rows = Rows();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"【完了】Result.LZH", "【完了】大会.txt"}));
    EXPECT_TRUE(Raw(QStringLiteral("HorvikVantrelAccount2.dat")).startsWith("runner\r\n"));
    EXPECT_FALSE(Raw(QStringLiteral("HorvikVantrelAccount2.dat")).contains("s3cret"));
    EXPECT_EQ(Store().ReadAccounts().passwords, QStringList({QStringLiteral("s3cret")}));
    EXPECT_EQ(Raw(QStringLiteral("HorvikVantrelFolder2.dat")), QByteArray("Event1\tTRUE\r\n"));
}

TEST_F(Window, RefusedLoginKeepsTheStoredPasswordAndUnlocksTheWindow)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    ASSERT_TRUE(Store().WriteAccounts(QStringLiteral("runner"), QStringLiteral("s3cret"), {}, {}).ok);
    const QByteArray before = Raw(QStringLiteral("HorvikVantrelAccount2.dat"));
    File(QStringLiteral("a.txt"));
    Open(QStringLiteral("k"), work.path(), server.Port());
    Find<QLineEdit>("txtPassword")->setText(QStringLiteral("typo"));
    QSignalSpy done(window.get(), &frmUpload::UploadDone);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_FALSE(done.first().first().toBool());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("接続できません\n")));
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Critical);
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("アップロード中にエラーが発生しました。"));
    EXPECT_EQ(prompts.messages[1].icon, Prompts::Icon::Critical);
    EXPECT_EQ(Raw(QStringLiteral("HorvikVantrelAccount2.dat")), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Find<QPushButton>("cmdUpload")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("cmdUpload")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("txtPassword")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("lblInfo")->isVisible());
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("HorvikVantrelFolder2.dat")));

    // Pressing again repeats the whole sequence; another refused password is not saved either.
    prompts.messages.clear();
    Find<QLineEdit>("txtPassword")->setText(QStringLiteral("s3cret2"));
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(Raw(QStringLiteral("HorvikVantrelAccount2.dat")), before);

    // A password the server accepts is saved, and the upload completes.
    prompts.messages.clear();
    Find<QLineEdit>("txtPassword")->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(done.last().first().toBool());
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/a.txt")), QByteArray("data"));
    EXPECT_EQ(Store().ReadAccounts().passwords, QStringList({QStringLiteral("s3cret")}));
}

TEST_F(Window, MissingRemoteDirectoryShowsTwoBoxesAndKeepsTheAcceptedAccount)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    ASSERT_TRUE(QDir(server.Root() + QStringLiteral("/vantrel/private")).removeRecursively());
    File(QStringLiteral("a.txt"));
    Open(QStringLiteral("k"), work.path(), server.Port());
    TypeAccount(QStringLiteral("runner"), QStringLiteral("s3cret"));
    Find<QRadioButton>("optFolder_1")->setChecked(true);
    QSignalSpy done(window.get(), &frmUpload::UploadDone);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_FALSE(done.first().first().toBool());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("ディレクトリが見つかりません\n")));
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Critical);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Vantrelへアップロード"));
    EXPECT_FALSE(prompts.messages[0].text.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("アップロード中にエラーが発生しました。"));
    EXPECT_EQ(Rows(), QStringList({"a.txt"}));
    EXPECT_TRUE(window->isVisible());
    // The login was accepted before the directory change failed: the account is kept.
    EXPECT_EQ(Store().ReadAccounts().names, QStringList({QStringLiteral("runner")}));
    EXPECT_EQ(Store().ReadAccounts().passwords, QStringList({QStringLiteral("s3cret")}));
    EXPECT_EQ(Raw(QStringLiteral("HorvikVantrelFolder2.dat")), QByteArray("k\tTRUE\r\n"));
}

TEST_F(Window, TheReasonIsClosedBeforeTheGenericErrorOpens)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    ASSERT_TRUE(QDir(server.Root() + QStringLiteral("/vantrel/private")).removeRecursively());
    File(QStringLiteral("a.txt"));
    const struct
    {
        const char* name;
        QString password;
        const char* folderOption;
        QString reason;
    } cases[] = {
        {"refused login", QStringLiteral("wrong"), "optFolder_0", QStringLiteral("接続できません\n")},
        {"missing directory", QStringLiteral("s3cret"), "optFolder_1",
         QStringLiteral("ディレクトリが見つかりません\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each box holds a while in its own event loop, as a real one does: the worker's end of
        // the upload arrives while the reason is still open.
        ModalScriptedPrompts modal(300);
        window = std::make_unique<frmUpload>(Environment(server.Port()), modal, QStringLiteral("k"),
                                             work.path());
        window->show();
        TypeAccount(QStringLiteral("runner"), c.password);
        Find<QRadioButton>(c.folderOption)->setChecked(true);
        QSignalSpy done(window.get(), &frmUpload::UploadDone);
        QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
        ASSERT_TRUE(done.wait(20000));
        EXPECT_FALSE(done.first().first().toBool());
        ASSERT_EQ(modal.messages.size(), 2);
        EXPECT_TRUE(modal.messages[0].text.startsWith(c.reason)) << modal.messages[0].text.toStdString();
        EXPECT_EQ(modal.messages[1].text, QStringLiteral("アップロード中にエラーが発生しました。"));
        // The generic box opens only once the reason is closed.
        EXPECT_EQ(modal.boxesBeneath, QList<int>({0, 0}));
        EXPECT_TRUE(Find<QPushButton>("cmdUpload")->isEnabled());
        window.reset();
    }
}

TEST_F(Window, AFailedFileMarksItsRowAndTheOthersStillArrive)
{
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    QDir(server.Root()).mkpath(QStringLiteral("vantrel/b.txt"));
    File(QStringLiteral("a.txt"), "a");
    File(QStringLiteral("b.txt"), "b");
    File(QStringLiteral("c.txt"), "c");
    File(QStringLiteral("C.TXT"), "upper"); // folds onto c.txt: not sent
    Open(QStringLiteral("k"), work.path(), server.Port());
    TypeAccount(QStringLiteral("runner"), QStringLiteral("s3cret"));
    QSignalSpy done(window.get(), &frmUpload::UploadDone);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_FALSE(done.first().first().toBool());

    const QStringList rows = Rows();
    const QStringList files = window->LocalFiles();
    ASSERT_EQ(rows.size(), 4);
    const int upperRow = files.indexOf(work.path() + QStringLiteral("/C.TXT"));
    const int lowerRow = files.indexOf(work.path() + QStringLiteral("/c.txt"));
    const int later = std::max(upperRow, lowerRow), earlier = std::min(upperRow, lowerRow);
    EXPECT_EQ(rows[files.indexOf(work.path() + QStringLiteral("/a.txt"))], QStringLiteral("【完了】a.txt"));
    EXPECT_EQ(rows[files.indexOf(work.path() + QStringLiteral("/b.txt"))], QStringLiteral("【失敗】b.txt"));
    EXPECT_TRUE(rows[earlier].startsWith(QStringLiteral("【完了】")));
    EXPECT_TRUE(rows[later].startsWith(QStringLiteral("【失敗】")));
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/a.txt")), QByteArray("a"));
    EXPECT_EQ(server.Read(QStringLiteral("vantrel/c.txt")), earlier == lowerRow ? QByteArray("c") : QByteArray("upper"));

    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].text.contains(GetFileName(files[later])));
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("アップロード中にエラーが発生しました。"));
    // The login succeeded, so the account is kept.
    EXPECT_TRUE(Raw(QStringLiteral("HorvikVantrelAccount2.dat")).startsWith("runner\r\n"));
}

TEST_F(Window, MailMethodOpensAnExistingFolderOnly)
{
    // A file named as the folder lists nothing, so there is nothing to press.
    File(QStringLiteral("a.txt"));
    Open(QStringLiteral("k"), work.filePath(QStringLiteral("a.txt")));
    EXPECT_FALSE(Find<QPushButton>("cmdUpload")->isEnabled());

    // A folder gone since the start is not handed to the desktop.
    QTemporaryDir gone;
    QFile(gone.filePath(QStringLiteral("x"))).open(QIODevice::WriteOnly);
    Open(QStringLiteral("k"), gone.path());
    gone.remove();
    Find<QRadioButton>("optMethod_1")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Exclamation);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("メールで送信"));
    EXPECT_TRUE(window->isVisible());

    prompts.messages.clear();
    Open(QStringLiteral("k"), work.path());
    Find<QRadioButton>("optMethod_1")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("cmdUpload"), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(work.path())}));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("タイトルを「Vantrel掲載依頼」として、この中のファイルをsubmit@example.invalid宛に送信してください。"));
    EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Information);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(configFolder() + QStringLiteral("HorvikVantrelAccount2.dat")));
}
