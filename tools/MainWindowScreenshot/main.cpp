// MainWindowScreenshot: opens an event folder in the real main window, offscreen, shows one class
// and writes the window as a PNG. scripts/screenshot.sh runs it for the README's picture.
//
//   MainWindowScreenshot <event folder> <png> [class number, from 1] [width] [height]
#include "KestrunReadingService.h"
#include "KestrunSettings.h"
#include "Prompts.h"
#include "ctlDataFolder.h"
#include "frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// No box can wait offscreen: each message goes to stderr and takes its default answer.
class ConsolePrompts : public Prompts
{
public:
    Answer Message(const QString& text, const QString&, Icon, Buttons buttons, int defaultButton) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return defaultButton == 1 ? Answer::Ok : Answer::Cancel;
        case Buttons::RetryCancel: return defaultButton == 1 ? Answer::Retry : Answer::Cancel;
        default: return defaultButton == 1 ? Answer::Yes : Answer::No;
        }
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString File(FileMode, const QString&, const QString&, const QString&, int) override { return {}; }
    void Beep() override {}
};

int Fail(const QString& text)
{
    std::fprintf(stderr, "MainWindowScreenshot: %s\n", qPrintable(text));
    return 1;
}

// The folder's files, copied, so nothing the window does reaches the source tree.
bool CopyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir scratch;
    // Settings of their own, so the picture never depends on the user's.
    qputenv("TARVEL2_SETTINGS_DIR", scratch.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3)
        return Fail(QStringLiteral("usage: MainWindowScreenshot <event folder> <png> [class] [width] [height]"));
    const QString eventFolder = args[1];
    const QString png = args[2];
    const int course = args.size() > 3 ? args[3].toInt() : 1;
    const int width = args.size() > 4 ? args[4].toInt() : 800;
    const int height = args.size() > 5 ? args[5].toInt() : 520;
    if (!QDir(eventFolder).exists())
        return Fail(QStringLiteral("no folder %1").arg(eventFolder));

    const QString folder = scratch.path() + QStringLiteral("/event/");
    const QString program = scratch.path() + QStringLiteral("/program/");
    if (!QDir().mkpath(folder) || !QDir().mkpath(program) || !CopyFiles(eventFolder, folder))
        return Fail(QStringLiteral("cannot copy %1 to %2").arg(eventFolder, folder));

    MainServices services;
    services.ProgramFolder = program;
    services.RegistryFile = scratch.path() + QStringLiteral("/Registry.ini");
    services.AppDataFolder = scratch.path() + QStringLiteral("/appdata/");
    services.UserPrompts = std::make_shared<ConsolePrompts>();
    services.NetworkPort = 0;
    // The program's reading service, left unconnected, so the reader panel looks as it does at start-up.
    const QString registryFile = services.RegistryFile;
    services.ReadingServiceFactory = [registryFile] { return MakeKestrunLibrary(KestrunSettings::Load(registryFile)); };
    frmMain window(std::move(services));
    window.resize(width, height);
    window.show();
    window.pnlFolder()->SelectFolder(folder);

    auto* classes = window.findChild<QComboBox*>(QStringLiteral("cboCourseList"));
    if (!classes || course < 1 || course > classes->count())
        return Fail(QStringLiteral("the event has no class %1").arg(course));
    classes->setCurrentIndex(course - 1);
    emit classes->activated(course - 1);
    QApplication::processEvents();

    if (!window.grab().save(png, "PNG"))
        return Fail(QStringLiteral("cannot write %1").arg(png));
    std::printf("%s\n", qPrintable(png));
    return 0;
}
