#pragma once
// The device simulator program run for a test: started with a link to its pty in a folder of its
// own, driven by stdin lines, its event lines kept. Every wait is bounded and keeps the test's
// event loop running, so a service in the test goes on reading meanwhile.
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

class KestrunSimulatorProcess
{
public:
    // arguments: the mode and its options, e.g. {"--unit", "--fast"} or {"--mtr", seed}; the
    // --link is added. Waits for the pty line.
    // The simulator program this build made.
    static QString ProgramPath();

    explicit KestrunSimulatorProcess(const QStringList& arguments, int startTimeoutMs = 10000);
    ~KestrunSimulatorProcess();
    KestrunSimulatorProcess(const KestrunSimulatorProcess&) = delete;
    KestrunSimulatorProcess& operator=(const KestrunSimulatorProcess&) = delete;

    // True once the pty line came.
    bool IsRunning() const { return !m_ptyPath.isEmpty(); }
    // The link to the pty's slave, unique to this process.
    QString LinkPath() const { return m_linkPath; }
    // The pty's own slave path, as the program printed it.
    QString PtyPath() const { return m_ptyPath; }

    // Writes the stdin line and waits for its "done"; false on "error" or time-out. The wait runs no
    // event loop, so what the device sends for it is seen only after Send returns.
    bool Send(const QString& line, int timeoutMs = 10000);
    // The "command ..." lines so far, without the word "command".
    QStringList Commands() const;
    // Every stdout line so far, the pty line first.
    QStringList Lines() const { return m_lines; }
    // Waits for the next line starting with prefix: the first one after the line the last
    // WaitFor of the same prefix returned. The line, or nothing on time-out.
    std::optional<QString> WaitFor(const QString& prefix, int timeoutMs = 10000);
    // What the program wrote to stderr (its reasons for ending early).
    QString ErrorOutput() const { return m_errors; }
    // Closes the program's stdin, as the end of a driving script does.
    void EndInput() { m_process.closeWriteChannel(); }
    // Waits for the program to end by itself; its exit code, or nothing on time-out.
    std::optional<int> WaitForExit(int timeoutMs = 10000);

private:
    void ReadOutput();
    // Runs the event loop until ready() holds or the time is up.
    bool WaitUntil(const std::function<bool()>& ready, int timeoutMs);
    std::optional<qsizetype> FindFrom(qsizetype from, const QString& prefix) const;

    QTemporaryDir m_dir;
    QString m_linkPath;
    QString m_ptyPath;
    QProcess m_process;
    QByteArray m_partial;
    QStringList m_lines;
    QString m_errors;
    QHash<QString, qsizetype> m_waitedUpTo; // per prefix: where its next WaitFor looks from
};
