/*
 * Plays the device end of a serial line on a pseudo-terminal and sends no faster than a set rate.
 * Send puts chunks in a queue, and WritePending drains it as far as the pace and the pty's buffer
 * allow; the pace timer or the write notifier calls it again for the rest. Incoming bytes go from
 * the read notifier through ReadAvailable to the Received signal. Send does nothing until Open has
 * succeeded, and Close drops whatever is still queued.
 */
#include "PacedPty.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int PaceTickMs = 10;
}

PacedPty::PacedPty(int bytesPerSecond, QObject* parent)
    : QObject(parent), m_bytesPerSecond(bytesPerSecond)
{
    m_paceTimer.setInterval(PaceTickMs);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &PacedPty::WritePending);
}

PacedPty::~PacedPty()
{
    Close();
}

std::optional<QString> PacedPty::Open(const QString& linkPath)
{
    char name[256] = {};
    termios raw{};
    // Raw mode switches off echo, line editing and newline translation, so binary messages pass
    // unchanged and are not echoed back to the sender.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return QStringLiteral("cannot open a pty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        // Only a link (one left by an earlier run) is replaced, never a file or a device.
        struct stat existing{};
        // lstat looks at the link itself, so a link whose target is gone is still found and
        // replaced.
        if (::lstat(link.constData(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode)) {
                Close();
                return QStringLiteral("cannot make the link %1: something other than a link is there").arg(linkPath);
            }
            ::unlink(link.constData());
        }
        if (::symlink(name, link.constData()) != 0) {
            // The reason is taken before Close, whose own system calls may overwrite errno.
            const QString reason = QString::fromLocal8Bit(strerror(errno));
            Close();
            return QStringLiteral("cannot make the link %1: %2").arg(linkPath, reason);
        }
        // Remembered only once the link exists, because Close unlinks whatever path is stored
        // here.
        m_linkPath = linkPath;
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PacedPty::ReadAvailable);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PacedPty::WritePending);
    return std::nullopt;
}

void PacedPty::Send(const QByteArray& bytes, std::function<void()> written)
{
    if (m_master < 0)
        return;
    // Pacing starts afresh after an idle spell; otherwise the idle time would count as unused
    // allowance and the next message would go out in one burst.
    if (m_queue.empty()) {
        m_paceClock.start();
        m_sentSincePaceStart = 0;
    }
    m_queue.push_back({bytes, 0, std::move(written)});
    WritePending();
}

void PacedPty::Close()
{
    // The notifiers go before the descriptors they watch are closed. The written callbacks of
    // dropped chunks never run. A second call finds -1 and an empty link path and does nothing
    // more.
    m_paceTimer.stop();
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_queue.clear();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    if (!m_linkPath.isEmpty())
        ::unlink(QFile::encodeName(m_linkPath).constData());
    m_linkPath.clear();
}

void PacedPty::ReadAvailable()
{
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0) {
        emit Received(QByteArray(buffer, qsizetype(n)));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // Our own slave handle keeps the line up; should it fail anyway, stop spinning on it.
        m_readNotifier->setEnabled(false);
    }
}

// Writes what the pace allows now; the timer or the pty's readiness brings the rest.
void PacedPty::WritePending()
{
    if (m_master < 0)
        return;
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    while (!m_queue.empty()) {
        Chunk& chunk = m_queue.front();
        // A finished chunk is retired on the next pass, so an empty one completes without a write.
        // Its callback is moved out first, since pop_front destroys the chunk, and it runs after
        // the pop so that it may call Send itself.
        if (chunk.sent == chunk.bytes.size()) {
            auto written = std::move(chunk.written);
            m_queue.pop_front();
            if (written)
                written(); // may queue more or close
            if (m_master < 0)
                return;
            continue;
        }
        qint64 allowed = chunk.bytes.size() - chunk.sent;
        if (m_bytesPerSecond > 0) {
            // One tick ahead, so a message starts as soon as it is queued.
            const qint64 due = (m_paceClock.elapsed() + PaceTickMs) * m_bytesPerSecond / 1000;
            // At 960 bytes a second, 9 bytes are due at 0 ms (10 * 960 / 1000) and 19 at 10 ms, so
            // the second tick sends 10. Counting from the start of the pace lets a late tick catch
            // up and keeps rounding from adding up.
            allowed = std::min(allowed, due - m_sentSincePaceStart);
            if (allowed <= 0)
                break;
        }
        const ssize_t n = ::write(m_master, chunk.bytes.constData() + chunk.sent, size_t(allowed));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The pty's buffer is full. The notifier is on only for this wait, as a writable pty
            // would otherwise wake the event loop without pause.
            if (errno == EAGAIN)
                m_writeNotifier->setEnabled(true);
            return; // otherwise the line is gone; Close ends it
        }
        chunk.sent += n;
        m_sentSincePaceStart += n;
    }
    if (m_queue.empty())
        m_paceTimer.stop();
    else if (m_bytesPerSecond > 0 && !m_paceTimer.isActive())
        m_paceTimer.start();
}
