// The program Tarvel2: the real prompts, reading service and analysis product behind the
// start-up routine.
#include "KestrunReadingService.h"
#include "KestrunSettings.h"
#include "Orrimen2Factory.h"
#include "PathHelpers.h"
#include "QtTranslations.h"
#include "WidgetPrompts.h"
#include "basTarvel2.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvel2"));
    InstallQtTranslations(app);

    MainServices services;
    services.ProgramFolder = AddPathSeparator(QCoreApplication::applicationDirPath());
    auto prompts = std::make_shared<WidgetPrompts>();
    services.UserPrompts = prompts;
    services.RegistryFile = DefaultRegistryFile();
    // The reading service's own settings (devices, serial line, simulated MTR) sit in the
    // settings file's group "Kestrun".
    const QString registryFile = services.RegistryFile;
    services.ReadingServiceFactory = [registryFile] {
        return MakeKestrunLibrary(KestrunSettings::Load(registryFile));
    };
    const Orrimen2Factory analysisProduct(services.ProgramFolder);
    services.CreateAnalysisRoot = [analysisProduct] { return analysisProduct.CreateRoot(); };
    services.CreateAnalysisObject = [analysisProduct](const QString& progId) {
        return analysisProduct.CreateObject(progId);
    };
    // Another port for a second program on the same computer.
    bool portGiven = false;
    const int port = qEnvironmentVariableIntValue("TARVEL2_NETWORK_PORT", &portGiven);
    if (portGiven && port > 0 && port <= 65535)
        services.NetworkPort = port;

    frmMain* window = basTarvel2::Main(std::move(services));
    if (!window)
        return 1;
    prompts->SetParent(window);
    return app.exec();
}
