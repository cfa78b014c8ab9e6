#pragma once
// The far end of the simulator's pty, opened by its link as a plain file handle: what the
// tests write to the device and the bytes they read back, every read bounded in time.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class SimulatorLink
{
public:
    explicit SimulatorLink(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~SimulatorLink()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SimulatorLink(const SimulatorLink&) = delete;
    SimulatorLink& operator=(const SimulatorLink&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // True once the device end has gone (a read saw the line end).
    bool Ended() const { return m_ended; }

    bool Write(const QByteArray& bytes)
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    }

    // Reads until count bytes have come, the line ends or the time is up; what came.
    QByteArray Read(qsizetype count, int timeoutMs = 10000)
    {
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        while (bytes.size() < count && !m_ended) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, size_t(std::min<qsizetype>(count - bytes.size(), sizeof buffer)));
            if (n > 0)
                bytes.append(buffer, qsizetype(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                m_ended = true;
        }
        return bytes;
    }

    // What arrives within the time, however much it is: for "nothing more comes".
    QByteArray ReadFor(int ms) { return Read(1 << 30, ms); }

private:
    int m_fd;
    bool m_ended = false;
};
