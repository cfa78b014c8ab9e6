#pragma once
// The uploader: connects to the results service, changes to the remote directory and puts
// every file, reporting each step as an event. The window runs it on a worker thread
// (StartUpload); its events then reach the window queued, in order, ending with UploadEnded.
#include "CbasFtp.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QThread;

class CclsFtp : public QObject
{
    Q_OBJECT
public:
    explicit CclsFtp(CbasFtp::Server server, QObject* parent = nullptr);
    ~CclsFtp() override; // waits for a running upload

    // Blocking. True only when every file was put (also for an empty list). A remote name ""
    // fails its file without sending it.
    bool Upload(const QString& serverName, const QString& userName, const QString& password,
                const QString& remotePath, const QStringList& localFileList,
                const QStringList& remoteFileList);

    // Upload on a worker thread; UploadEnded(result) follows its last event.
    void StartUpload(const QString& serverName, const QString& userName, const QString& password,
                     const QString& remotePath, const QStringList& localFileList,
                     const QStringList& remoteFileList);

    bool IsRunning() const;

signals:
    void ConnectFailed(const QString& ErrorMessage);
    void DirectoryWrong(const QString& ErrorMessage);
    void UploadStart(int FileIndex);
    void UploadFinish(int FileIndex);
    void UploadFailed(int FileIndex);
    void UploadEnded(bool result);

private:
    CbasFtp::Server m_server;
    std::unique_ptr<QThread> m_thread;
};
