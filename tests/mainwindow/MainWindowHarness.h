#pragma once
// The real main window over a temporary event: a data folder and a program folder with real
// files, its own settings file, scripted prompts and a recording reading service that a test
// connects and feeds with card text lines. Everything is found by objectName.
#include "CardData.h"
#include "CardTextLine.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "clsResultManager.h"
#include "Cp932Codec.h"
#include "Cp932TestFiles.h"
#include "frmMain.h"
#include "RecordingReadingService.h"
#include "RegistryHelpers.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class MainWindowHarness
{
public:
    MainWindowHarness()
    {
        QDir(root.path()).mkpath(QStringLiteral("event"));
        QDir(root.path()).mkpath(QStringLiteral("program"));
        dataFolder = root.path() + QStringLiteral("/event/");
        programFolder = root.path() + QStringLiteral("/program/");
        registryFile = root.path() + QStringLiteral("/Registry.ini");
        appDataFolder = root.path() + QStringLiteral("/appdata/");
    }

    MainServices Services()
    {
        MainServices services;
        services.ProgramFolder = programFolder;
        services.RegistryFile = registryFile;
        services.AppDataFolder = appDataFolder;
        services.Clock = clock;
        services.UserPrompts = prompts;
        services.ReadingServiceFactory =
            readingServiceFactory ? readingServiceFactory : RecordingReadingService::FactoryFor(service);
        services.CreateAnalysisRoot = analysisRoot;
        services.NetworkPort = networkPort;
        services.StartFileBrowser = [](const QString&) { return FileResult::Success(); };
        return services;
    }

    // The window as the program makes it, shown offscreen.
    frmMain& Make()
    {
        window = std::make_unique<frmMain>(Services());
        window->show();
        return *window;
    }

    // A window that opens the data folder at start-up.
    frmMain& MakeOpen()
    {
        SetSetting("OpenLastFolder", QStringLiteral("True"));
        SetSetting("LastFolder", dataFolder);
        return Make();
    }

    void SetSetting(const char* name, const QString& value)
    {
        SaveRegistryString(RegistryRoot::LocalMachine, frmMain::SettingsKey(), QString::fromLatin1(name),
                           value, registryFile);
    }
    QString Setting(const char* name) const
    {
        return GetRegistryString(RegistryRoot::LocalMachine, frmMain::SettingsKey(), QString::fromLatin1(name),
                                 registryFile);
    }

    // Writes a file of the data folder in CP932, exactly as given.
    void WriteData(const QString& name, const QString& text) const { WriteFile(dataFolder + name, text); }
    static void WriteFile(const QString& path, const QString& text) { WriteCp932(path, text); }
    QString ReadData(const QString& name) const
    {
        QFile file(dataFolder + name);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return Cp932::Decode(file.readAll());
    }

    // The operator presses the reader panel's connect button; the service reports success.
    void Connect(int hardwareType = 0)
    {
        service->hardwareType = hardwareType;
        Find<QPushButton>("cmdMode")->click();
        ASSERT_TRUE(service->calls.contains(QStringLiteral("Connect")));
        service->RaiseConnected();
    }

    // A card as the reading service reports it: being read, then complete.
    void Deliver(qint32 cardNumber, const QString& cardText)
    {
        emit service->GettingCardData(cardNumber);
        emit service->GotCardData(std::make_shared<const CardData>(CardData{cardText}));
    }

    template <typename T> T* Find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A card label's text in its CR LF form.
    QString Label(const char* name) const { return Find<QLabel>(name)->property("rawText").toString(); }
    QString Text(const char* name) const { return Find<QLabel>(name)->text(); }
    bool Shown(const char* name) const { return Find<QWidget>(name)->isVisibleTo(window.get()); }
    QAction* Menu(const char* name) const { return Find<QAction>(name); }

    // The operator picks class `index` (0-based) in the class list.
    void ChooseClass(int index) const
    {
        QComboBox* list = Find<QComboBox>("cboCourseList");
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The grid's rows, each "rank|name|result".
    QStringList GridRows() const
    {
        QTableWidget* grid = Find<QTableWidget>("grdResult");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells.join(u'|');
        }
        return rows;
    }

    QTemporaryDir root;
    QString dataFolder;
    QString programFolder;
    QString registryFile;
    // The user's application-data folder (not created: the window creates it when it needs it).
    QString appDataFolder;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::shared_ptr<RecordingReadingService> service = std::make_shared<RecordingReadingService>();
    // Another reading service in place of the recording one.
    KestrunFactory readingServiceFactory;
    // The analysis product; empty: none, so the commands that need it fail.
    std::function<std::shared_ptr<orrimen::Root>()> analysisRoot;
    // "Now"; empty: the computer's clock.
    std::function<DayTime()> clock;
    // The listener port; 0: any free one.
    int networkPort = 0;
    std::unique_ptr<frmMain> window;
};

// Card text lines of the example event. Class M21A is start 0, controls 31 and 33, finish 100.
namespace Cards {

// The event's "Course.txt" (M21A and W21A) and "Name.csv" (card 5012: 山田 太郎, 東京OLC).
inline const QString CourseFile = QStringLiteral("M21A,0,31,33,100\r\nW21A,0,31,100\r\n");
inline const QString NameFile = QStringLiteral("Ｅカード番号,名前,所属\r\n5012,山田 太郎,東京OLC\r\n");

// The line "Ecard.txt" holds for a card text line.
inline QString StoredLine(const QString& cardText)
{
    return ReadOfCardLine(cardText).ExtendRegnlyFormat() + QStringLiteral(";\r\n");
}

inline QString Line(qint32 card, const QString& readTime, const QString& punches)
{
    return CardTextLine(readTime, card, punches);
}
// 1:02:03 on M21A.
inline QString Fast(qint32 card, const QString& readTime = QStringLiteral("25/12/02 10:11:12"))
{
    return Line(card, readTime,
                QStringLiteral("0, 00:00:00, 31, 00:10:00, 33, 00:30:00, 100, 01:02:03, 250, 01:03:00"));
}
// 1:10:00 on M21A.
inline QString Slow(qint32 card, const QString& readTime = QStringLiteral("25/12/02 10:20:00"))
{
    return Line(card, readTime,
                QStringLiteral("0, 00:00:00, 31, 00:20:00, 33, 00:40:00, 100, 01:10:00, 250, 01:11:00"));
}
// Punches of no class.
inline QString Stray(qint32 card, const QString& readTime = QStringLiteral("25/12/02 11:00:00"))
{
    return Line(card, readTime, QStringLiteral("0, 00:00:00, 77, 00:05:00, 250, 00:06:00"));
}

// Writes the example event's classes and names into h's data folder, and ecardText as its "Ecard.txt"
// when given.
inline void WriteExampleEvent(const MainWindowHarness& h, const QString& ecardText = {})
{
    h.WriteData(QStringLiteral("Course.txt"), CourseFile);
    h.WriteData(QStringLiteral("Name.csv"), NameFile);
    if (!ecardText.isEmpty())
        h.WriteData(QStringLiteral("Ecard.txt"), ecardText);
}

// The example event with two stored reads: 5012 fast and 5013 slow on M21A.
inline void WriteTwoReadEvent(const MainWindowHarness& h)
{
    WriteExampleEvent(h, StoredLine(Fast(5012)) + StoredLine(Slow(5013)));
}

} // namespace Cards
