#pragma once
// The MTR manager window under test: the reading service on the device simulator's pty, its MTR
// seeded from a small fixture in a temporary folder (or a recording service), scripted prompts,
// a recording preview, a hand-ticked pop-up timer and a fixed clock; the four properties
// assigned in the opener's order.
#include "CardRecordBuilder.h"
#include "IMtrParentForm.h"
#include "IntervalTimer.h"
#include "KestrunReadingService.h"
#include "KestrunSimulatorProcess.h"
#include "MtrPunchPreview.h"
#include "QtPrinters.h"
#include "RecordingReadingService.h"
#include "ScriptedPrompts.h"
#include "basOrrimenCommon.h"
#include "clsCourseDataTable.h"
#include "clsNameDataTable.h"
#include "frmTarvelMtrManager.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Records what the window asked it to show.
class RecordingPreview : public MtrPunchPreview
{
public:
    using MtrPunchPreview::MtrPunchPreview;
    void MakeView(const clsCourseDataTable::CourseCollection& CourseDataList,
                  const clsEcardTagData& TagData) override
    {
        shownCards << TagData.EcardNo;
        classCount = CourseDataList.Count();
        lastRead = TagData;
    }

    QList<qint32> shownCards;
    int classCount = -1;
    clsEcardTagData lastRead;
};

// Ticks only when the test says so.
class ManualTimer : public IntervalTimer
{
public:
    void Start(int intervalMs) override
    {
        ++starts;
        interval = intervalMs;
    }
    bool IsActive() const override { return starts > 0; }
    int Interval() const override { return interval; }
    void Fire() { emit Tick(); }

    int starts = 0;
    int interval = 0;
};

namespace MtrFixture {

inline const DayTime Now = DayTimes::FromParts(2025, 12, 2, 12, 0, 0);

inline QByteArray Record(int card, std::vector<CardEntry> entries)
{
    CardRecordBuilder b;
    b.ecardNo = card;
    b.week = 10;
    b.year = 25;
    b.entries = std::move(entries);
    return b.Build();
}

// Packages 100 to 108, ten minutes apart from 08:00 on the day of Now, card 5000 + k;
// sessions start at 106 (current), 103 and 100; 104 never arrives whole; battery low. Package 101 holds a card with no control (PunchRecordCount 2), 102 one whose
// last entries have time 0.
inline QString SeedText()
{
    QString text = QStringLiteral("# the MTR of the window tests\r\n"
                                  "Sessions=106,103,100\r\nUnfetchable=104\r\n"
                                  "BatteryLow=1\r\n");
    for (int k = 0; k <= 8; ++k) {
        std::vector<CardEntry> entries{{0, 0}, {31, 60 + k}, {32, 120 + k}, {250, 300 + k}};
        if (k == 1)
            entries = {{0, 0}, {250, 200}};
        if (k == 2)
            entries = {{0, 0}, {31, 70}, {32, 0}, {33, 0}};
        const QByteArray record = Record(5000 + k, entries);
        text += QStringLiteral("%1,2025/12/02 %2:%3:00,%4\r\n")
                    .arg(100 + k)
                    .arg(8 + k / 6, 2, 10, QLatin1Char('0'))
                    .arg((k % 6) * 10, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromLatin1(record.toHex()));
    }
    return text;
}

inline bool WriteFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

} // namespace MtrFixture

struct MtrHarness
{
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::shared_ptr<Prompts> windowPrompts; // the window's prompts when not the scripted ones
    basOrrimenCommon texts{dir.path()}; // no settings file: fonts stay
    std::shared_ptr<clsNameDataTable> names;
    std::shared_ptr<clsCourseDataTable> courses = std::make_shared<clsCourseDataTable>();
    // Stands in for the main window: raises GotNewCard.
    IMtrParentForm mainForm;
    std::unique_ptr<KestrunSimulatorProcess> sim;       // the MTR's side of the line, when used
    std::shared_ptr<KestrunReadingService> mtr;         // the service on it, when used
    std::shared_ptr<RecordingReadingService> recording; // the recording service, when used
    std::shared_ptr<KestrunLibrary> library;
    QPointer<frmTarvelMtrManager> window;
    bool realPreview = false; // the program's punch table view in place of the recording one
    RecordingPreview* preview = nullptr;
    ManualTimer* timer = nullptr;

    MtrHarness()
    {
        names = std::make_shared<clsNameDataTable>(dir.path());
        auto name = std::make_shared<clsNameData>();
        name->EcardNo = 5000;
        name->RunnerName = QStringLiteral("山田太郎");
        names->AddToApplicationFolder(name);
        courses->AddByString(QStringLiteral("M21,10,31,32,20"));
    }

    ~MtrHarness()
    {
        if (window)
            delete window.data();
    }

    // Starts the simulator on the seed with its clock at `clock`, connects the service to it and
    // waits for its first status.
    bool ConnectMtr(const QString& seed = MtrFixture::SeedText(), const QString& seedName = QStringLiteral("mtr.txt"),
                    const QString& clock = QStringLiteral("2025/12/02 11:58:30"))
    {
        const QString path = dir.filePath(seedName);
        if (!MtrFixture::WriteFile(path, seed))
            return false;
        sim.reset();
        sim = std::make_unique<KestrunSimulatorProcess>(QStringList{"--mtr", path, "--fast"});
        if (!sim->IsRunning() || !sim->Send(QStringLiteral("clock ") + clock))
            return false;
        if (!mtr) {
            KestrunSettings settings;
            settings.mtrSilenceMs = 500;
            KestrunReadingService::Clocks clocks;
            clocks.now = [] { return MtrFixture::Now; };
            mtr = std::make_shared<KestrunReadingService>(settings, clocks);
            mtr->SetHardwareType(1);
            mtr->SetComPort(1);
            library = std::make_shared<KestrunLibrary>(mtr);
        }
        mtr->SetDevice(1, sim->LinkPath());
        QSignalSpy status(mtr.get(), &ReadingService::GotMtrStatusMessage);
        mtr->Connect();
        return status.wait(10000);
    }

    // A recording service; with a status the working area shows.
    void UseRecording(qint32 oldestPackage = 1)
    {
        recording = std::make_shared<RecordingReadingService>();
        library = std::make_shared<KestrunLibrary>(recording);
        if (oldestPackage > 0) {
            auto status = std::make_shared<MtrStatusMessage>();
            status->OldestPackageNumber = oldestPackage;
            recording->latestStatus = status;
        }
    }

    // Creates the window and assigns its four properties, as the main window does.
    frmTarvelMtrManager* Open(bool show = true)
    {
        frmTarvelMtrManager::Services services;
        services.prompts = windowPrompts ? windowPrompts : prompts;
        services.analysisTexts = &texts;
        services.now = [] { return MtrFixture::Now; };
        if (!realPreview)
            services.makePreview = [this](QWidget* parent) { return preview = new RecordingPreview(parent); };
        auto ticking = std::make_unique<ManualTimer>();
        timer = ticking.get();
        services.popupTimer = std::move(ticking);
        window = new frmTarvelMtrManager(std::move(services));
        window->KestrunObject(library);
        window->NameDataTableObject(names);
        window->CourseDataListObject(courses);
        window->ParentFormObject(&mainForm);
        if (show) {
            window->show();
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return window;
    }

    template <typename W>
    W* Find(const QString& name) const
    {
        return window ? window->findChild<W*>(name) : nullptr;
    }
    QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
    QLineEdit* Box(const QString& name) const { return Find<QLineEdit>(name); }
    QListWidget* List() const { return Find<QListWidget>(QStringLiteral("lstResult")); }
    QString Label(const QString& name) const;

    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; List() && i < List()->count(); ++i)
            lines << List()->item(i)->text();
        return lines;
    }

    // Starts the search of a button and waits for its answer on the simulated MTR.
    bool SearchAndWait(const QString& button)
    {
        QSignalSpy session(mtr.get(), &ReadingService::SearchSessionFinished);
        QSignalSpy time(mtr.get(), &ReadingService::SearchTimestampFinished);
        Button(button)->click();
        return QTest::qWaitFor([&] { return !session.isEmpty() || !time.isEmpty(); }, 10000);
    }

    bool WaitClosed() { return QTest::qWaitFor([this] { return window.isNull(); }, 5000); }
};

// A clock label "hh:nn:ss" within two seconds of the time given: the simulator's clock runs.
inline void ExpectClockNear(const QString& label, const char* expected)
{
    const auto seconds = [](const QString& t) {
        const QStringList f = t.split(u':');
        return f.size() == 3 ? f[0].toInt() * 3600 + f[1].toInt() * 60 + f[2].toInt() : -100000;
    };
    EXPECT_LE(std::abs(seconds(label) - seconds(QString::fromLatin1(expected))), 2) << label.toStdString();
}

inline QString MtrHarness::Label(const QString& name) const
{
    const auto* label = Find<QLabel>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}
