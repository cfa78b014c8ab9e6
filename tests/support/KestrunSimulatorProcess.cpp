/*
 * Runs the simulator as a child process and talks to it through its standard streams: commands go
 * in as lines, and output is split into m_lines, which the code here only appends to, so positions
 * in it stay valid. Send and WaitFor both search that list, each from its own starting position.
 * WaitUntil runs an event loop while waiting, so other objects' events are handled meanwhile; Send
 * does not.
 */
#include "KestrunSimulatorProcess.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

QString KestrunSimulatorProcess::ProgramPath()
{
    return QStringLiteral(KESTRUN_SIMULATOR_PATH);
}

KestrunSimulatorProcess::KestrunSimulatorProcess(const QStringList& arguments, int startTimeoutMs)
{
    m_linkPath = m_dir.filePath(QStringLiteral("tty"));
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { ReadOutput(); });
    // Picks up output still unread when the process ends.
    QObject::connect(&m_process, &QProcess::finished, [this] { ReadOutput(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError,
                     [this] { m_errors += QString::fromLocal8Bit(m_process.readAllStandardError()); });
    m_process.start(ProgramPath(),
                    QStringList(arguments) << QStringLiteral("--link") << m_linkPath);
    // The first line must be "pty " and a path: "pty /dev/pts/5" gives "/dev/pts/5". On a timeout,
    // an early exit or another first line, m_ptyPath is not set.
    if (WaitUntil([this] { return !m_lines.isEmpty(); }, startTimeoutMs) && m_lines.first().startsWith("pty "))
        m_ptyPath = m_lines.first().mid(4);
}

KestrunSimulatorProcess::~KestrunSimulatorProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of stdin ends it cleanly: the link goes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void KestrunSimulatorProcess::ReadOutput()
{
    m_partial += m_process.readAllStandardOutput();
    // Only whole lines are taken: "a\nb" adds "a" and keeps "b" until its line break arrives. A
    // multi-byte character split between two reads is thus decoded in one piece.
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
        m_lines << QString::fromLocal8Bit(m_partial.left(end));
        m_partial.remove(0, end + 1);
    }
}

bool KestrunSimulatorProcess::WaitUntil(const std::function<bool()>& ready, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        const qint64 left = timeoutMs - clock.elapsed();
        // Asks once more, since the last output may have met the condition just as time ran out or
        // the process ended.
        if (left <= 0 || m_process.state() == QProcess::NotRunning)
            return ready();
        QEventLoop loop;
        // Wakes at least every 50 ms to ask again, for conditions that no process signal
        // announces.
        QTimer::singleShot(int(std::min<qint64>(left, 50)), &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

std::optional<qsizetype> KestrunSimulatorProcess::FindFrom(qsizetype from, const QString& prefix) const
{
    for (qsizetype i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].startsWith(prefix))
            return i;
    }
    return std::nullopt;
}

bool KestrunSimulatorProcess::Send(const QString& line, int timeoutMs)
{
    if (m_process.state() != QProcess::Running)
        return false;
    // An equal "done" line already listed from an earlier Send must not count as this answer.
    const qsizetype from = m_lines.size();
    m_process.write((line + u'\n').toUtf8());
    const QString done = QStringLiteral("done ") + line.trimmed();
    // Waits without running the event loop, so nothing the device sends reaches the service before
    // Send returns: a test's spy sees the answer in its own wait, never in ours.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        for (qsizetype i = from; i < m_lines.size(); ++i) {
            if (m_lines[i] == done)
                return true;
            // Any error line after the start position fails the call, whichever command it names.
            if (m_lines[i].startsWith(QLatin1String("error ")))
                return false;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || m_process.state() != QProcess::Running)
            return false;
        m_process.waitForReadyRead(int(std::min<qint64>(left, 50)));
        ReadOutput();
    }
}

QStringList KestrunSimulatorProcess::Commands() const
{
    QStringList commands;
    for (const QString& line : m_lines) {
        if (line.startsWith(QLatin1String("command ")))
            commands << line.mid(8);
    }
    return commands;
}

std::optional<QString> KestrunSimulatorProcess::WaitFor(const QString& prefix, int timeoutMs)
{
    std::optional<qsizetype> found;
    // Starts at 1 to skip the first line, the one the constructor checks. Each prefix has its own
    // position, so waiting for one does not use up lines of another.
    const qsizetype from = m_waitedUpTo.value(prefix, 1);
    WaitUntil([&] { return (found = FindFrom(from, prefix)).has_value(); }, timeoutMs);
    if (!found)
        return std::nullopt;
    // A match at 4 makes the next wait for this prefix start at 5; a timeout leaves the position
    // as it was.
    m_waitedUpTo[prefix] = *found + 1;
    return m_lines[*found];
}

std::optional<int> KestrunSimulatorProcess::WaitForExit(int timeoutMs)
{
    ReadOutput();
    if (!WaitUntil([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return std::nullopt;
    ReadOutput();
    return m_process.exitCode();
}
