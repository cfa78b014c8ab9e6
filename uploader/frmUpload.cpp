#include "frmUpload.h"

#include "CclsFtp.h"
#include "PasswordScramble.h"
#include "PathHelpers.h"
#include "Prompts.h"
#include "TextForms.h"
#include "UploadHelpers.h"
#include "ui_frmUpload.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

const QString kCaption = QStringLiteral("Vantrelへアップロード");
const QString kMailCaption = QStringLiteral("メールで送信");
const QString kGeneralDirectory = QStringLiteral("/vantrel");
const QString kPrivateDirectory = QStringLiteral("/vantrel/private");

// Copies source over target through a temporary file, so a failed copy leaves target as it was.
bool CopyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

// The window's size is at least least, and more where the font in use needs it; the wrapped
// notice is as tall as its lines at the width it gets. Fixed at that size: the dialog is not
// resized.
void FixSizeToContents(QDialog& window, QLabel& notice, QSize least)
{
    QLayout* layout = window.layout();
    const int width = qMax(least.width(), layout->totalMinimumSize().width());
    window.resize(width, least.height());
    layout->activate(); // places the notice at its width
    notice.setMinimumHeight(notice.heightForWidth(notice.width()));
    layout->activate(); // every nested layout takes the new minimum
    window.setFixedSize(width, qMax(least.height(), layout->totalMinimumSize().height()));
}

} // namespace

frmUpload::frmUpload(UploadToolEnvironment environment, Prompts& prompts, const QString& eventKey,
                     const QString& uploadFolder, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUpload>()), m_env(std::move(environment)),
      m_prompts(prompts),
      m_store(m_env.configFolder, ScrambleKey(m_env.computerName, m_env.settings.scrambleText),
              m_env.legacyReader),
      mEventKey(eventKey), mUploadFolder(uploadFolder)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);
    setAutoFillBackground(true);

    ui->Label2->setText(
        QStringLiteral("アップロード後、Vantrelに反映されるまで10分程度かかります。"
                       "それ以上たっても反映されない場合は、再度アップロードせずに%1（%2）まで"
                       "ご連絡ください。")
            .arg(m_env.settings.contactName, m_env.settings.contactMail));
    ui->lblInfo->hide();
    // During an upload lblInfo stands in the buttons' place: as tall as they are, so nothing moves.
    ui->lblInfo->setMinimumHeight(ui->cmdUpload->sizeHint().height());

    FixSizeToContents(*this, *ui->Label2, QSize(354, 345));
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    m_methodGroup = new QButtonGroup(this);
    m_methodGroup->addButton(ui->optMethod_0, 0);
    m_methodGroup->addButton(ui->optMethod_1, 1);
    m_folderGroup = new QButtonGroup(this);
    m_folderGroup->addButton(ui->optFolder_0, 0);
    m_folderGroup->addButton(ui->optFolder_1, 1);

    connect(ui->cmdUpload, &QPushButton::clicked, this, &frmUpload::cmdUpload_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmUpload::reject);
    connect(ui->cboUserID->lineEdit(), &QLineEdit::textEdited, this,
            &frmUpload::cboUserID_Change);
    connect(ui->cboUserID, &QComboBox::activated, this, &frmUpload::cboUserID_Click);
    ui->cboUserID->lineEdit()->installEventFilter(this);
    ui->txtPassword->installEventFilter(this);

    Form_Load();
}

frmUpload::~frmUpload()
{
    if (mFtpUpload) {
        mFtpUpload->disconnect(this);
        mFtpUpload.reset();
    }
}

void frmUpload::reject()
{
    if (m_uploading)
        return;
    QDialog::reject();
}

bool frmUpload::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // A click clears the selection right after focusing: select once that has happened.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmUpload::Form_Load()
{
    LoadAccounts();
    LoadFolderChoice();
    RenameCabFiles();
    LoadFileList();
}

void frmUpload::LoadAccounts()
{
    const StoredAccounts accounts = m_store.ReadAccounts();
    ui->cboUserID->clear();
    mUserNames.Clear();
    mPasswords.Clear();
    for (int i = 0; i < accounts.names.size(); ++i) {
        const QString& name = accounts.names[i];
        mUserNames.Add(name, name);
        if (i < accounts.passwords.size())
            mPasswords.Add(accounts.passwords[i], name);
        ui->cboUserID->addItem(name);
    }
    if (!accounts.names.isEmpty()) {
        ui->cboUserID->setCurrentIndex(0);
        ui->txtPassword->setText(accounts.passwords.value(0));
    }
}

void frmUpload::SaveAccounts(const QString& userName, const QString& password)
{
    m_store.WriteAccounts(userName, password, mUserNames, mPasswords);
}

void frmUpload::LoadFolderChoice()
{
    ui->optFolder_0->setChecked(true);
    if (const auto choice = m_store.ReadFolderChoice(mEventKey)) {
        mIsPrivate = *choice;
        (mIsPrivate ? ui->optFolder_1 : ui->optFolder_0)->setChecked(true);
    }
}

void frmUpload::SaveFolderChoice(bool isPrivate)
{
    m_store.AppendFolderChoice(mEventKey, isPrivate);
}

void frmUpload::RenameCabFiles()
{
    if (TrimBlanks(mUploadFolder).isEmpty())
        return;
    // "a.cab" and "a.CAB" share "a.lcb": the second is left alone, so nothing is lost.
    QSet<QString> written;
    for (const QString& path : ListFiles(mUploadFolder, false, true)) {
        if (GetExtension(path) != QStringLiteral("cab"))
            continue;
        const QString target = RemoveExtension(path) + QStringLiteral(".lcb");
        if (written.contains(target))
            continue;
        if (!CopyReplacing(path, target))
            continue;
        written.insert(target);
        QFile::remove(path);
    }
}

void frmUpload::LoadFileList()
{
    mLocalFiles = TrimBlanks(mUploadFolder).isEmpty() ? QStringList()
                                                      : ListFiles(mUploadFolder, false, true);
    ui->lstFile->clear();
    for (const QString& path : std::as_const(mLocalFiles))
        ui->lstFile->addItem(GetFileName(path));
    ui->cmdUpload->setEnabled(!mLocalFiles.isEmpty());
}

QString frmUpload::UserName() const
{
    return ui->cboUserID->currentText();
}

void frmUpload::cmdUpload_Click()
{
    if (m_uploading)
        return;
    if (ui->optMethod_1->isChecked())
        UploadByMail();
    else
        UploadDirect();
}

void frmUpload::UploadByMail()
{
    // Only a folder is handed to the desktop: a file would be opened or run.
    if (mUploadFolder.isEmpty() || !QFileInfo(mUploadFolder).isDir()) {
        m_prompts.Message(QStringLiteral("送信するフォルダが見つかりません。\n") + mUploadFolder,
                          kMailCaption, Prompts::Icon::Exclamation);
        return;
    }
    if (m_env.openUrl)
        m_env.openUrl(QUrl::fromLocalFile(mUploadFolder));
    if (m_env.sleep)
        m_env.sleep(0.5f);
    repaint();
    raise();
    activateWindow();
    m_prompts.Message(QStringLiteral("タイトルを「Vantrel掲載依頼」として、この中のファイルを")
                          + m_env.settings.mailAddress + QStringLiteral("宛に送信してください。"),
                      kMailCaption, Prompts::Icon::Information);
    done(QDialog::Accepted);
}

void frmUpload::UploadDirect()
{
    QString directory;
    if (ui->optFolder_0->isChecked())
        directory = kGeneralDirectory;
    else if (ui->optFolder_1->isChecked())
        directory = kPrivateDirectory;
    else {
        m_prompts.Message(QStringLiteral("アップロード先を指定してください。"), kCaption,
                          Prompts::Icon::Exclamation);
        return;
    }
    // A "," or TAB would split the account file's lists: refused before anything is saved.
    const auto holdsSeparator = [](const QString& t) {
        return t.contains(u',') || t.contains(u'\t');
    };
    const QString userName = UserName();
    if (userName.isEmpty() || holdsSeparator(userName)) {
        m_prompts.Message(userName.isEmpty()
                              ? QStringLiteral("ユーザー名を入力してください。")
                              : QStringLiteral("ユーザー名に「,」やタブは使えません。"),
                          kCaption, Prompts::Icon::Exclamation);
        ui->cboUserID->setFocus();
        return;
    }
    const QString password = ui->txtPassword->text();
    if (password.isEmpty() || holdsSeparator(password)) {
        m_prompts.Message(password.isEmpty()
                              ? QStringLiteral("パスワードを入力してください。")
                              : QStringLiteral("パスワードに「,」やタブは使えません。"),
                          kCaption, Prompts::Icon::Exclamation);
        ui->txtPassword->setFocus();
        return;
    }

    const bool isPrivate = ui->optFolder_1->isChecked();
    if (isPrivate != mIsPrivate)
        SaveFolderChoice(isPrivate);

    LockInput(true);

    // Two files that fold to one remote name: the later one is not sent.
    QStringList remoteNames;
    QSet<QString> used;
    m_collisions.clear();
    for (const QString& path : std::as_const(mLocalFiles)) {
        QString remote = RemoteFileName(path);
        if (!remote.isEmpty() && used.contains(remote)) {
            m_collisions << GetFileName(path);
            remote.clear();
        }
        used.insert(remote);
        remoteNames << remote;
    }

    if (mFtpUpload)
        mFtpUpload->disconnect(this);
    CbasFtp::Server server;
    server.port = m_env.settings.port;
    server.connectTimeoutSeconds = m_env.settings.connectTimeoutSeconds;
    server.stallTimeoutSeconds = m_env.settings.stallTimeoutSeconds;
    mFtpUpload = std::make_unique<CclsFtp>(server);
    connect(mFtpUpload.get(), &CclsFtp::ConnectFailed, this, &frmUpload::mFtpUpload_ConnectFailed);
    connect(mFtpUpload.get(), &CclsFtp::DirectoryWrong, this,
            &frmUpload::mFtpUpload_DirectoryWrong);
    connect(mFtpUpload.get(), &CclsFtp::UploadStart, this, &frmUpload::mFtpUpload_UploadStart);
    connect(mFtpUpload.get(), &CclsFtp::UploadFinish, this, &frmUpload::mFtpUpload_UploadFinish);
    connect(mFtpUpload.get(), &CclsFtp::UploadFailed, this, &frmUpload::mFtpUpload_UploadFailed);
    connect(mFtpUpload.get(), &CclsFtp::UploadEnded, this, &frmUpload::mFtpUpload_UploadEnded);

    m_uploading = true;
    m_loginFailed = false;
    m_pendingUser = userName;
    m_pendingPassword = password;
    mFtpUpload->StartUpload(m_env.settings.ServerName(), userName, password, directory,
                            mLocalFiles, remoteNames);
}

void frmUpload::LockInput(bool locked)
{
    ui->cmdUpload->setEnabled(!locked);
    ui->cmdUpload->setVisible(!locked);
    ui->cmdCancel->setEnabled(!locked);
    ui->cmdCancel->setVisible(!locked);
    ui->lblInfo->setVisible(locked);
    ui->txtPassword->setEnabled(!locked);
    ui->cboUserID->setEnabled(!locked);
    for (QAbstractButton* b : m_methodGroup->buttons())
        b->setEnabled(!locked);
    for (QAbstractButton* b : m_folderGroup->buttons())
        b->setEnabled(!locked);
}

void frmUpload::mFtpUpload_ConnectFailed(const QString& errorMessage)
{
    m_loginFailed = true;
    ShowFailureReason(QStringLiteral("接続できません\n") + errorMessage);
}

void frmUpload::mFtpUpload_DirectoryWrong(const QString& errorMessage)
{
    ShowFailureReason(QStringLiteral("ディレクトリが見つかりません\n") + errorMessage);
}

void frmUpload::ShowFailureReason(const QString& text)
{
    // The box's own event loop may deliver the end of the upload; that end is held until the box
    // is closed, so the generic error never opens over the reason.
    m_showingReason = true;
    m_prompts.Message(text, kCaption, Prompts::Icon::Critical);
    m_showingReason = false;
    if (const auto result = std::exchange(m_endedDuringReason, std::nullopt))
        mFtpUpload_UploadEnded(*result);
}

void frmUpload::SetRowText(int fileIndex, const QString& prefix, bool select)
{
    QListWidgetItem* row = ui->lstFile->item(fileIndex - 1);
    if (!row || fileIndex > mLocalFiles.size())
        return;
    if (select)
        ui->lstFile->setCurrentRow(fileIndex - 1);
    row->setText(prefix + GetFileName(mLocalFiles.at(fileIndex - 1)));
    ui->lstFile->repaint();
    repaint();
}

void frmUpload::mFtpUpload_UploadStart(int fileIndex)
{
    SetRowText(fileIndex, QStringLiteral("アップロード中＞"), true);
}

void frmUpload::mFtpUpload_UploadFinish(int fileIndex)
{
    SetRowText(fileIndex, QStringLiteral("【完了】"), false);
}

void frmUpload::mFtpUpload_UploadFailed(int fileIndex)
{
    SetRowText(fileIndex, QStringLiteral("【失敗】"), false);
}

void frmUpload::mFtpUpload_UploadEnded(bool result)
{
    if (m_showingReason) {
        m_endedDuringReason = result;
        return;
    }
    m_uploading = false;
    // Only a password the server accepted replaces the stored one.
    if (!m_loginFailed)
        SaveAccounts(m_pendingUser, m_pendingPassword);
    m_pendingPassword.clear();
    if (!result) {
        LockInput(false);
        if (!m_collisions.isEmpty())
            m_prompts.Message(
                QStringLiteral("アップロード先で同じ名前になるため、次のファイルは送信しませんでした。\n")
                    + m_collisions.join(u'\n'),
                kCaption, Prompts::Icon::Exclamation);
        m_prompts.Message(QStringLiteral("アップロード中にエラーが発生しました。"), kCaption,
                          Prompts::Icon::Critical);
        emit UploadDone(false);
        return;
    }
    m_prompts.Message(QStringLiteral("アップロード完了しました。"), kCaption, Prompts::Icon::None);
    done(QDialog::Accepted);
    emit UploadDone(true);
}

// Both are connected to operator signals only (textEdited, activated), which no change made here
// raises.
void frmUpload::cboUserID_Change()
{
    ui->txtPassword->clear();
}

void frmUpload::cboUserID_Click(int index)
{
    ui->txtPassword->clear();
    ui->txtPassword->repaint();
    if (const auto password = mPasswords.Item(ui->cboUserID->itemText(index))) {
        if (m_env.sleep)
            m_env.sleep(0.1f);
        ui->txtPassword->setText(*password);
    }
}
