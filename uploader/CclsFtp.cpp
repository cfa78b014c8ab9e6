#include "CclsFtp.h"

#include <QThread>

CclsFtp::CclsFtp(CbasFtp::Server server, QObject* parent)
    : QObject(parent), m_server(std::move(server))
{
}

CclsFtp::~CclsFtp()
{
    if (m_thread)
        m_thread->wait();
}

bool CclsFtp::Upload(const QString& serverName, const QString& userName, const QString& password,
                     const QString& remotePath, const QStringList& localFileList,
                     const QStringList& remoteFileList)
{
    CbasFtp::Server server = m_server;
    server.host = serverName;
    CURL* handle = CbasFtp::OpenInternetSession();
    if (!handle) {
        emit ConnectFailed(QString());
        return false;
    }
    QString error;
    const auto connected =
        CbasFtp::ConnectFtpServer(handle, server, userName, password, remotePath, error);
    if (connected != CbasFtp::ConnectResult::Connected) {
        if (connected == CbasFtp::ConnectResult::DirectoryWrong)
            emit DirectoryWrong(error);
        else
            emit ConnectFailed(error);
        CbasFtp::CloseInternetHandle(handle);
        return false;
    }
    bool result = true;
    for (int i = 1; i <= localFileList.size(); ++i) {
        emit UploadStart(i);
        const QString remote = i <= remoteFileList.size() ? remoteFileList[i - 1] : QString();
        if (CbasFtp::PutFtpFile(handle, server, remotePath, localFileList[i - 1], remote, error)) {
            emit UploadFinish(i);
        } else {
            result = false;
            emit UploadFailed(i);
        }
    }
    CbasFtp::CloseInternetHandle(handle);
    return result;
}

void CclsFtp::StartUpload(const QString& serverName, const QString& userName,
                          const QString& password, const QString& remotePath,
                          const QStringList& localFileList, const QStringList& remoteFileList)
{
    if (IsRunning())
        return;
    if (m_thread)
        m_thread->wait();
    m_thread.reset(QThread::create([=, this] {
        const bool result =
            Upload(serverName, userName, password, remotePath, localFileList, remoteFileList);
        emit UploadEnded(result);
    }));
    m_thread->start();
}

bool CclsFtp::IsRunning() const
{
    return m_thread && m_thread->isRunning();
}
