#pragma once
// What the start-up routine and the main window take from outside: the program folder, the
// clock, the settings file, the prompts, the reading-service and analysis-product factories and
// the listener port. The program fills it with the real ones; tests give their own.
#include "DayTime.h"
#include "KestrunLibrary.h"
#include "Prompts.h"
#include "RegistryHelpers.h"
#include "ctlDataFolder.h"
#include "ctlSimpleNetwork.h"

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
    // The listener port of the network panel.
    int NetworkPort = 2035;
    ctlSimpleNetworkOptions NetworkOptions;
    // Starts the desktop's file browser on a folder; empty: xdg-open.
    ctlDataFolder::FileBrowserStarter StartFileBrowser;

    DayTime Now() const { return Clock ? Clock() : DayTimes::Now(); }
};
