#pragma once
// What the start-up routine and the main window take from outside: the program folder, the
// clock, the settings file, the prompts, the reading-service and analysis-product factories and
// the listener port. The program fills it with the real ones; tests give their own.
#include "DayTime.h"
#include "KestrunLibrary.h"
#include "Orrimen2Api.h"
#include "Prompts.h"
#include "RegistryHelpers.h"
#include "ctlDataFolder.h"
#include "ctlSimpleNetwork.h"

#include <QStandardPaths>
#include <QString>
#include <functional>
#include <memory>

struct MainServices
{
    // The program's own folder (its "Name.csv"), ending with "/".
    QString ProgramFolder;
    // "Now" as a day count; empty: the computer's clock.
    std::function<DayTime()> Clock;
    // The registry file of the program's settings.
    QString RegistryFile = DefaultRegistryFile();
    // Message boxes, file dialogs and the beep; must be set.
    std::shared_ptr<Prompts> UserPrompts;
    // Makes the card-reading library's top object; empty or giving nothing: no reading service.
    KestrunFactory ReadingServiceFactory;
    // Makes the analysis product's root object ("Orrimen2.clsOrrimen2"); null or a throw when
    // the product is missing. Empty: no product.
    std::function<std::shared_ptr<orrimen::Root>()> CreateAnalysisRoot;
    // Makes the product's other objects by their ProgID (the print book); empty: the product
    // beside the executable.
    std::function<std::shared_ptr<orrimen::Object>(const QString& progId)> CreateAnalysisObject;
    // The listener port of the network panel.
    int NetworkPort = 2035;
    ctlSimpleNetworkOptions NetworkOptions;
    // Starts the desktop's file browser on a folder; empty: xdg-open.
    ctlDataFolder::FileBrowserStarter StartFileBrowser;

    // The user's application-data folder (rescue files of unwritten reads); empty: the
    // program's own (QStandardPaths::AppDataLocation).
    QString AppDataFolder;

    DayTime Now() const { return Clock ? Clock() : DayTimes::Now(); }
    QString ApplicationDataFolder() const
    {
        return AppDataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                       : AppDataFolder;
    }
};
