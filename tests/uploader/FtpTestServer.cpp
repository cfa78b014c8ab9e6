#include "FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

FtpTestServer::FtpTestServer(const QString& user, const QString& password)
{
    QDir(m_root.path()).mkpath(QStringLiteral("vantrel/private"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Only the system's python3 has the Debian module.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(UPLOADER_TEST_DIR "/ftp_server.py"), m_root.path(), user,
                     password});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    const QDeadlineTimer deadline(15000);
    QByteArray out;
    while (!deadline.hasExpired() && !out.contains('\n')) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        out += m_process.readAllStandardOutput();
    }
    if (out.startsWith("PORT "))
        m_port = out.mid(5).trimmed().toInt();
    if (m_port <= 0)
        m_error = QString::fromLocal8Bit(out + m_process.readAllStandardError());
}

FtpTestServer::~FtpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QByteArray FtpTestServer::Read(const QString& relativePath, bool* exists) const
{
    QFile f(m_root.filePath(relativePath));
    const bool ok = f.open(QIODevice::ReadOnly);
    if (exists)
        *exists = ok;
    return ok ? f.readAll() : QByteArray();
}
