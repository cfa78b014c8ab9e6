#pragma once
// Runs Debian's lha (lhasa) on an archive, for checking packed files with an independent tool.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct LhaRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline LhaRun RunLha(const QStringList& arguments)
{
    QProcess lha;
    lha.start(QStringLiteral("lha"), arguments);
    LhaRun run;
    if (!lha.waitForStarted(10000)) {
        run.err = "lha could not be started: " + lha.errorString().toUtf8();
        return run;
    }
    lha.closeWriteChannel();
    lha.waitForFinished(30000);
    run.exitCode = lha.exitStatus() == QProcess::NormalExit ? lha.exitCode() : -1;
    run.out = lha.readAllStandardOutput();
    run.err = lha.readAllStandardError();
    return run;
}
