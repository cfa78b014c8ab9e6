// HorvikVantrel2: uploads the files of one folder to the results service, or explains how to
// mail them. Arguments: the event's file-name keyword, then the folder.
#include "AccountStore.h"
#include "CbasFtp.h"
#include "PasswordScramble.h"
#include "QtTranslations.h"
#include "UploadHelpers.h"
#include "UploadSettings.h"
#include "WidgetPrompts.h"
#include "frmUpload.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

int main(int argc, char** argv)
{
    // Taken before QApplication, which removes the options it knows ("-style", ...).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    CbasFtp::InitializeLibrary();
    QApplication app(argc, argv);
    InstallQtTranslations(app);

    UploadToolEnvironment env;
    env.configFolder = UploadConfigFolder();
    const QString settingsFile = UploadSettingsFile(env.configFolder);
    env.settings = UploadSettings::Load(settingsFile);
    env.computerName = GetLocalComputerName();
    env.legacyReader = RegistryLegacyReader(settingsFile);
    env.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    env.sleep = &SleepSeconds;

    WidgetPrompts prompts;
    frmUpload window(env, prompts, arguments.value(0), arguments.value(1));
    prompts.SetParent(&window);
    QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
