// The shipped example: its event folder opens with its classes, names and reads, and a card file
// played by the device simulator's reading unit takes the whole road, as the README describes.
#include "MainWindowHarness.h"

#include "KestrunReadingService.h"
#include "KestrunSimulatorProcess.h"
#include "ctlEcard250Reader.h"

#include <QSignalSpy>

namespace {

const QString kExamples = QStringLiteral(TARVEL_EXAMPLES_DIR);

// A copy of the example event, so the test writes nothing into the source tree.
void CopyExampleEvent(const QString& to)
{
    const QDir from(kExamples + QStringLiteral("/sample-event"));
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), to + name)) << name.toStdString();
}

} // namespace

TEST(ExampleEvent, OpensWithItsClassesNamesAndReads)
{
    MainWindowHarness h;
    CopyExampleEvent(h.dataFolder);
    frmMain& window = h.MakeOpen();
    EXPECT_EQ(window.pnlFolder()->EventName(), QStringLiteral("練習会"));
    EXPECT_EQ(window.CourseDataTable()->CourseCount(), 3);
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("3枚"));
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("5件"));
    h.ChooseClass(0);
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|山田太郎|1:02:03")});
    EXPECT_FALSE(h.Shown("lblWarning"));
}

TEST(ExampleEvent, ACardFilePlayedByTheSimulatorIsReadThroughThePort)
{
    MainWindowHarness h;
    CopyExampleEvent(h.dataFolder);
    KestrunSimulatorProcess sim({"--unit", "--fast"});
    ASSERT_TRUE(sim.IsRunning());
    KestrunSettings settings;
    settings.devices.insert(1, sim.LinkPath());
    h.readingServiceFactory = [settings] { return MakeKestrunLibrary(settings); };
    frmMain& window = h.MakeOpen();

    QSignalSpy connected(window.pnlEcardReader(), &ctlEcard250Reader::Connected);
    h.Find<QPushButton>("cmdMode")->click();
    ASSERT_TRUE(connected.wait(5000));

    QSignalSpy gotNewCard(&window, &frmMain::GotNewCard);
    ASSERT_TRUE(sim.Send(QStringLiteral("card ") + kExamples + QStringLiteral("/no-hardware/cards/104.card")));
    ASSERT_TRUE(gotNewCard.wait(5000));
    EXPECT_EQ(h.Label("lblNameData"), QStringLiteral("番号     104\r\n氏名     高橋 次郎\r\n所属     名古屋OLC"));
    EXPECT_EQ(h.Label("lblAddList"), QStringLiteral("M21A     0:58:20    1位\r\n"));
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("4枚"));
    EXPECT_EQ(h.ReadData(QStringLiteral("Ecard.txt")).count(QStringLiteral("\r\n")), 4);
}
