// KestrunSimulator: an MTR or a reading unit on a pty, for running the program and its tests
// without hardware. Prints "pty <slave path>" first, then one line per event; reads one
// command a line from stdin and ends cleanly when stdin ends.
#include "DeviceSimulator.h"
#include "PacedPty.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A plain fixed array, filled before the handlers are installed, so the signal handler can read it
// without allocating or touching a QString.
char g_linkPath[4096] = {};

// Ending by a signal still takes the link away.
void EndOnSignal(int)
{
    // Only unlink and _exit are called, both allowed inside a signal handler. No destructor runs,
    // which is why the link has to be removed here.
    if (g_linkPath[0] != '\0')
        ::unlink(g_linkPath);
    ::_exit(0);
}

void Print(const QString& line)
{
    // Flushed line by line: stdout into a pipe is block-buffered, and a program waiting for the
    // "pty" line would otherwise not see it in time.
    std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

int Fail(const QString& reason)
{
    // Errors go to stderr, so stdout carries nothing but the event lines; main returns the 2 as
    // its exit code.
    std::fputs((QStringLiteral("KestrunSimulator: ") + reason + u'\n').toLocal8Bit().constData(), stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("An MTR or a reading unit on a pty."));
    parser.addHelpOption();
    const QCommandLineOption mtr(QStringLiteral("mtr"), QStringLiteral("Play an MTR whose memory is this seed file."),
                                 QStringLiteral("seed file"));
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("Play a reading unit."));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Keep a symlink to the pty here."),
                                  QStringLiteral("path"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("Bytes a second (default 960)."),
                                  QStringLiteral("bytes per second"), QStringLiteral("960"));
    const QCommandLineOption fast(QStringLiteral("fast"), QStringLiteral("Send without pacing."));
    parser.addOptions({mtr, unit, link, rate, fast});
    parser.process(app);

    // Equal means both or neither were given, and either case is refused.
    if (parser.isSet(mtr) == parser.isSet(unit))
        return Fail(QStringLiteral("give either --mtr <seed file> or --unit"));
    bool ok = false;
    // The rate is checked even with --fast. Zero is refused here because PacedPty takes 0 as "no
    // pacing", which only --fast may choose.
    const int bytesPerSecond = parser.value(rate).toInt(&ok);
    if (!ok || bytesPerSecond < 1)
        return Fail(QStringLiteral("--rate takes a number of bytes a second from 1"));
    // Stays empty for a reading unit.
    std::optional<MtrMemory> memory;
    if (parser.isSet(mtr)) {
        auto loaded = MtrMemory::FromSeedFile(parser.value(mtr));
        if (const QString* error = std::get_if<QString>(&loaded))
            return Fail(*error);
        memory = std::get<MtrMemory>(std::move(loaded));
    }

    PacedPty pty(parser.isSet(fast) ? 0 : bytesPerSecond);
    const QString linkPath = parser.value(link);
    const QByteArray encodedLink = QFile::encodeName(linkPath);
    // The >= keeps one byte for the closing zero: at most 4095 bytes fit in the 4096, and the rest
    // of the array is already zero.
    if (size_t(encodedLink.size()) >= sizeof g_linkPath)
        return Fail(QStringLiteral("the link path is too long"));
    std::memcpy(g_linkPath, encodedLink.constData(), size_t(encodedLink.size()));
    // Installed before Open makes the link, so a signal arriving right after that still removes
    // it.
    std::signal(SIGINT, EndOnSignal);
    std::signal(SIGTERM, EndOnSignal);
    std::signal(SIGHUP, EndOnSignal);
    if (const auto error = pty.Open(linkPath))
        return Fail(*error);
    Print(QStringLiteral("pty ") + pty.SlavePath());

    DeviceSimulator device(pty, std::move(memory), Print);
    // Queued, so that exit runs from the event loop after the emitting code has returned; a direct
    // call made before exec() would have no effect.
    QObject::connect(&device, &DeviceSimulator::Unplugged, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);

    // Holds input not yet ended by a newline. After "ab\ncd" the line "ab" is handled and "cd"
    // waits for the next read; text still unfinished when stdin ends is not run.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input stays readable for ever, so the notifier is switched off to stop it firing
        // again.
        if (n <= 0) {
            input.setEnabled(false);
            pty.Close();
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, qsizetype(n));
        for (qsizetype end = pending.indexOf('\n'); end >= 0 && input.isEnabled(); end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            device.HandleLine(line);
        }
    });
    const int result = app.exec();
    // Covers the ways out that have not closed the pty yet; closing it again is harmless.
    pty.Close();
    return result;
}
