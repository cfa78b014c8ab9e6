#pragma once
// The upload tool's one window: lists the folder's files, keeps the accounts and the directory
// choice, and sends the files by FTP or explains how to mail them. Closing it ends the tool.
#include "AccountStore.h"
#include "KeyedCollection.h"
#include "UploadSettings.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class CclsFtp;
class Prompts;
class QButtonGroup;
class QUrl;
namespace Ui {
class frmUpload;
}

// What the window needs from outside; tests give their own.
struct UploadToolEnvironment
{
    UploadSettings settings;
    QString configFolder;  // "<application data>/Horvik2/Config/"
    QString computerName;  // part of the scramble key
    AccountStore::LegacyReader legacyReader;
    std::function<bool(const QUrl&)> openUrl; // shows a folder in the file browser
    std::function<void(float)> sleep;         // the window's cosmetic pauses
};

class frmUpload : public QDialog
{
    Q_OBJECT
public:
    // Runs the start-up steps: accounts, arguments, folder choice, ".cab" renaming, file list.
    frmUpload(UploadToolEnvironment environment, Prompts& prompts, const QString& eventKey,
              const QString& uploadFolder, QWidget* parent = nullptr);
    ~frmUpload() override;

    const QStringList& LocalFiles() const { return mLocalFiles; }
    bool IsUploading() const { return m_uploading; }

signals:
    // After the closing steps of an upload (the boxes shown, the window closed on success).
    void UploadDone(bool result);

public slots:
    void reject() override; // ignored while uploading

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LoadAccounts();
    void SaveAccounts(const QString& userName, const QString& password);
    void LoadFolderChoice();
    void SaveFolderChoice(bool isPrivate);
    void RenameCabFiles();
    void LoadFileList();

    void cmdUpload_Click();
    void UploadByMail();
    void UploadDirect();
    void cboUserID_Change();
    void cboUserID_Click(int index);
    void mFtpUpload_ConnectFailed(const QString& errorMessage);
    void mFtpUpload_DirectoryWrong(const QString& errorMessage);
    void ShowFailureReason(const QString& text);
    void mFtpUpload_UploadStart(int fileIndex);
    void mFtpUpload_UploadFinish(int fileIndex);
    void mFtpUpload_UploadFailed(int fileIndex);
    void mFtpUpload_UploadEnded(bool result);
    void SetRowText(int fileIndex, const QString& prefix, bool select);
    void LockInput(bool locked);
    QString UserName() const;

    std::unique_ptr<Ui::frmUpload> ui;
    UploadToolEnvironment m_env;
    Prompts& m_prompts;
    AccountStore m_store;
    QButtonGroup* m_methodGroup = nullptr;
    QButtonGroup* m_folderGroup = nullptr;

    QString mEventKey;
    QString mUploadFolder;
    bool mIsPrivate = false;
    // Shared with the worker thread of a running upload: const access only, since a detach here
    // races with the worker releasing its copy.
    QStringList mLocalFiles;
    KeyedCollection<QString> mUserNames;
    KeyedCollection<QString> mPasswords;
    std::unique_ptr<CclsFtp> mFtpUpload;

    bool m_uploading = false;
    bool m_loginFailed = false;
    bool m_showingReason = false;
    std::optional<bool> m_endedDuringReason; // the end of the upload, held while the reason shows
    QString m_pendingUser;
    QString m_pendingPassword;
    QStringList m_collisions;
};
