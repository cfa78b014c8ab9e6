#include "PtyLine.h"
#include <QFile>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyLine::PtyLine()
{
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    const QString link = m_dir.filePath(QStringLiteral("tty"));
    if (!m_dir.isValid() || !QFile::link(QString::fromLocal8Bit(name), link)) {
        CloseMaster();
        return;
    }
    m_linkPath = link;
}

PtyLine::~PtyLine()
{
    CloseMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyLine::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void PtyLine::CloseMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    // Our own slave handle would keep the line alive for the service's reads.
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
}
