#pragma once
// A real FTP server (pyftpdlib under the system's python3) on 127.0.0.1 for the upload tests:
// started on an ephemeral port with a temporary root holding "vantrel/private", stopped with
// the object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FtpTestServer
{
public:
    FtpTestServer(const QString& user = QStringLiteral("runner"),
                  const QString& password = QStringLiteral("s3cret"));
    ~FtpTestServer();

    bool IsRunning() const { return m_port > 0; }
    int Port() const { return m_port; }
    QString Root() const { return m_root.path(); }
    QString Error() const { return m_error; }
    // The bytes of a file below the root; nothing when missing.
    QByteArray Read(const QString& relativePath, bool* exists = nullptr) const;

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
