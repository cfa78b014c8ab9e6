// The main window's start-up, its settings, opening a data folder with its files, the result
// view and the commands of the main road, on the real window.
#include "MainWindowHarness.h"

#include "DataTextFile.h"
#include "clsEcardTagStock.h"
#include "clsNameDataTable.h"
#include "ctlDataFolder.h"
#include "ctlEcard250Reader.h"
#include "ctlSimpleNetwork.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

#include <sys/stat.h>

namespace {

// Each line is a class name followed by its codes. The classes nest: the code of Open is among
// those of W21A, and those of W21A are among those of M21A. One card can therefore give a result
// in several classes, which the last test of the file relies on when it counts one result and then
// three.
const QString kCourses = QStringLiteral("M21A,0,31,33,100\r\nW21A,0,31,100\r\nOpen,0,100\r\n");

// These entries must be disabled until a folder is open and enabled afterwards. Two start-up tests
// walk the list in both states, so a new menu entry that needs a folder belongs here.
const char* const kDataMenus[] = {"mnuPrint",       "mnuLapFile",       "mnuEcardView",
                                  "mnuNameList",    "mnuLapView",       "mnuEventSetting",
                                  "mnuCourseSetting", "mnuOtherResult", "mnuStartServer"};
const char* const kAlwaysMenus[] = {"mnuOpen", "mnuExit", "mnuOptionOpenLast"};

} // namespace

TEST(MainWindowStartUp, WithoutAFolderOnlyThePanelAndTheAlwaysEnabledMenusAreUsable)
{
    MainWindowHarness h;
    frmMain& window = h.Make();
    // The pattern wants one or more digits, then one digit, then exactly two digits: "TARVEL
    // Ver.2.0.05" matches, "TARVEL Ver.2.0.5" does not. The anchors also rule out any text after
    // the number, such as a folder or event name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TARVEL Ver\\.\\d+\\.\\d\\d$"))
                    .match(window.windowTitle())
                    .hasMatch())
        << window.windowTitle().toStdString();
    EXPECT_FALSE(h.Shown("picMain"));
    EXPECT_FALSE(h.Shown("lblWaitPlease"));
    EXPECT_TRUE(h.Shown("pnlFolder"));
    for (const char* name : kDataMenus)
        EXPECT_FALSE(h.Menu(name)->isEnabled()) << name;
    for (const char* name : kAlwaysMenus)
        EXPECT_TRUE(h.Menu(name)->isEnabled()) << name;
    EXPECT_FALSE(h.Menu("mnuOptionOpenLast")->isChecked());
    // Starting the window must not open the reader by itself. The test service keeps the names of
    // the calls it gets, so a connection made during start-up would show up here.
    EXPECT_FALSE(h.service->calls.contains(QStringLiteral("Connect")));
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 0);
}

// The option is compared with its case, and a value other than "True" counts as off. The last
// folder is valid in every case, so the option alone decides whether it opens.
TEST(MainWindowStartUp, OnlyTheExactTextTrueOpensTheLastFolder)
{
    struct Case
    {
        QString option;
        bool opens;
    };
    for (const Case& c : {Case{QStringLiteral("True"), true}, Case{QStringLiteral("true"), false},
                          Case{QStringLiteral("TRUE"), false}, Case{QStringLiteral("False"), false},
                          Case{QString(), false}}) {
        // All cases share the same expectations below, so the trace tells which option text
        // failed.
        SCOPED_TRACE(c.option.toStdString());
        MainWindowHarness h;
        // Both settings have to be stored before Make, because the window reads them while it
        // starts.
        h.SetSetting("OpenLastFolder", c.option);
        h.SetSetting("LastFolder", h.dataFolder);
        frmMain& window = h.Make();
        EXPECT_EQ(h.Shown("picMain"), c.opens);
        EXPECT_EQ(h.Menu("mnuOptionOpenLast")->isChecked(), c.opens);
        EXPECT_EQ(window.pnlFolder()->FolderName(), c.opens ? h.dataFolder : QString());
        // The entries are checked in the closed cases too, so one that is enabled regardless of
        // the folder fails here.
        for (const char* name : kDataMenus)
            EXPECT_EQ(h.Menu(name)->isEnabled(), c.opens) << name;
    }
}

TEST(MainWindowStartUp, ALastFolderWithoutItsSeparatorOpensThatFolder)
{
    MainWindowHarness h;
    h.SetSetting("OpenLastFolder", QStringLiteral("True"));
    // Only the final separator is cut off, so "/x/data/" is stored as "/x/data". The window has to
    // put it back: file paths are built by plain joining, and without it "Ecard.txt" would become
    // "/x/dataEcard.txt".
    h.SetSetting("LastFolder", h.dataFolder.chopped(1));
    frmMain& window = h.Make();
    EXPECT_EQ(window.pnlFolder()->FolderName(), h.dataFolder);
    EXPECT_TRUE(h.Shown("picMain"));
}

TEST(MainWindowStartUp, AMissingLastFolderIsIgnoredButTheOptionStaysTicked)
{
    MainWindowHarness h;
    h.SetSetting("OpenLastFolder", QStringLiteral("True"));
    // This folder is never created under the temporary root. The tick shows the stored option and
    // not whether the opening worked, so a folder that is away for one start does not switch the
    // option off.
    h.SetSetting("LastFolder", h.root.path() + QStringLiteral("/gone/"));
    frmMain& window = h.Make();
    EXPECT_TRUE(h.Menu("mnuOptionOpenLast")->isChecked());
    EXPECT_EQ(window.pnlFolder()->FolderName(), QString());
    EXPECT_FALSE(h.Shown("picMain"));
}

TEST(MainWindowStartUp, StoredPortAndHardwareReachTheReaderPanel)
{
    struct Case
    {
        QString comPort;
        QString hardware;
        int expectedPort;
        int expectedHardware;
    };
    // Port and hardware treat bad input differently. A port that is zero, absent or not a number
    // keeps the 7 the service already has, while absent or unreadable hardware becomes 0 even
    // though the service starts with 1.
    const Case cases[] = {
        {QStringLiteral("3"), QStringLiteral("1"), 3, 1},
        {QStringLiteral("2.5"), QStringLiteral("0"), 2, 0},  // halves to even
        {QStringLiteral("3.5"), QString(), 4, 0},
        {QStringLiteral("0"), QStringLiteral("1"), 7, 1},    // 0 leaves the panel's port
        {QString(), QString(), 7, 0},
        {QStringLiteral("abc"), QStringLiteral("x"), 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.comPort + u'/' + c.hardware).toStdString());
        MainWindowHarness h;
        // The starting values 7 and 1 differ from the fallback 0, so the checks can tell a value
        // left alone from one that was overwritten. With no settings at all the expected pair is 7
        // and 0.
        h.service->comPort = 7;
        h.service->hardwareType = 1;
        // An empty text in the table means that the setting is not written at all, not that an
        // empty value is stored.
        if (!c.comPort.isEmpty())
            h.SetSetting("ComPort", c.comPort);
        if (!c.hardware.isEmpty())
            h.SetSetting("Hardware", c.hardware);
        frmMain& window = h.Make();
        EXPECT_EQ(window.pnlEcardReader()->ComPort(), c.expectedPort);
        EXPECT_EQ(window.pnlEcardReader()->HardwareType(), c.expectedHardware);
    }
}

TEST(MainWindowStartUp, TheReaderPanelShowsTheMainWindowsJapaneseCaptions)
{
    MainWindowHarness h;
    frmMain& window = h.Make();
    const ctlEcard250Reader& panel = *window.pnlEcardReader();
    EXPECT_EQ(panel.ConnectString(), QStringLiteral("接続"));
    EXPECT_EQ(panel.DisconnectString(), QStringLiteral("切断"));
    EXPECT_EQ(panel.ReadingUnitString(), QStringLiteral("リーディングユニット"));
    EXPECT_EQ(panel.MtrString(), QStringLiteral("ＭＴＲ"));
    EXPECT_EQ(h.Find<QRadioButton>("optHardware_0")->text(), QStringLiteral("リーディングユニット"));
    EXPECT_EQ(h.Find<QRadioButton>("optHardware_1")->text(), QStringLiteral("ＭＴＲ"));
    // The longer caption pushes the MTR option to the right of it.
    EXPECT_GT(h.Find<QRadioButton>("optHardware_1")->x(), h.Find<QRadioButton>("optHardware_0")->geometry().right());

    QPushButton* mode = h.Find<QPushButton>("cmdMode");
    EXPECT_EQ(mode->text(), QStringLiteral("接続"));
    h.Connect();
    EXPECT_EQ(mode->text(), QStringLiteral("切断"));
    // The service reports the loss of the connection without a click on the button, so the caption
    // has to follow the service's signal and not just the user's own action.
    h.service->RaiseDisconnected();
    EXPECT_EQ(mode->text(), QStringLiteral("接続"));
}

TEST(MainWindowStartUp, TogglingTheOpenLastOptionWritesItsNewState)
{
    MainWindowHarness h;
    h.Make();
    h.Menu("mnuOptionOpenLast")->trigger();
    EXPECT_TRUE(h.Menu("mnuOptionOpenLast")->isChecked());
    // The written text must match the spelling that start-up accepts. "true" would tick the entry
    // now and leave the folder closed at the next start.
    EXPECT_EQ(h.Setting("OpenLastFolder"), QStringLiteral("True"));
    h.Menu("mnuOptionOpenLast")->trigger();
    EXPECT_EQ(h.Setting("OpenLastFolder"), QStringLiteral("False"));
}

TEST(MainWindowCommands, ListeningFollowsThePanelAndStopsWhenTheWindowCloses)
{
    MainWindowHarness h;
    frmMain& window = h.MakeOpen();
    QAction* listen = h.Menu("mnuStartServer");
    listen->trigger();
    EXPECT_TRUE(window.sckServer()->IsListen());
    EXPECT_TRUE(listen->isChecked());
    listen->trigger();
    EXPECT_FALSE(window.sckServer()->IsListen());
    EXPECT_FALSE(listen->isChecked());

    listen->trigger();
    ASSERT_TRUE(window.sckServer()->IsListen());
    // The spy is created after the listener was stopped once by hand, so its count of one belongs
    // to the exit command alone. A second stop signal during closing would fail the test.
    QSignalSpy stopped(window.sckServer(), &ctlSimpleNetwork::ListenStopped);
    h.Menu("mnuExit")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.sckServer()->IsListen());
    EXPECT_EQ(stopped.count(), 1);
}

TEST(MainWindowCommands, AListenerThatCannotStartLeavesTheEntryUntickedAndSaysWhyUntilItStarts)
{
    MainWindowHarness h;
    QTcpServer taken;
    // With no port given, the system picks a free one. This server holds it until close() below,
    // so the window's listener is sure to find it taken.
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    // The port is handed to the harness before the window is made, so that the window's listener
    // tries the occupied one.
    h.networkPort = taken.serverPort();
    frmMain& window = h.MakeOpen();
    QAction* listen = h.Menu("mnuStartServer");
    listen->trigger();
    EXPECT_FALSE(window.sckServer()->IsListen());
    EXPECT_FALSE(listen->isChecked());
    const QString reason = window.sckServer()->LastListenError();
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(h.Shown("lblWarning"));
    // Passing both texts to one arg() call fills the two places in a single pass, so a percent
    // sign followed by a digit in the system's reason is not taken for a place holder.
    EXPECT_TRUE(h.Text("lblWarning").contains(
        QStringLiteral("ポート %1 で待ち受けできませんでした: %2").arg(QString::number(h.networkPort), reason)))
        << h.Text("lblWarning").toStdString();

    taken.close();
    // The same action now succeeds on the freed port, and that success has to remove the old
    // message from the warning.
    listen->trigger();
    EXPECT_TRUE(window.sckServer()->IsListen());
    EXPECT_TRUE(listen->isChecked());
    EXPECT_FALSE(h.Text("lblWarning").contains(QStringLiteral("待ち受け")));
}

TEST(MainWindowCommands, OpenFolderAsksForTheFolderAndLoadsIt)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    frmMain& window = h.Make();
    // The scripted answer is a file inside the folder, and the window takes the folder from its
    // path. The test does not write this file itself; only the course file is put there.
    h.prompts->files.push_back(h.dataFolder + QStringLiteral("Ecard.txt"));
    h.Menu("mnuOpen")->trigger();
    EXPECT_EQ(window.pnlFolder()->FolderName(), h.dataFolder);
    EXPECT_EQ(h.Setting("LastFolder"), h.dataFolder);
    EXPECT_TRUE(h.Shown("picMain"));
    EXPECT_EQ(window.CourseDataTable()->CourseCount(), 3);

    // A cancelled dialog keeps the open folder.
    h.Menu("mnuOpen")->trigger();
    // The single scripted answer was used up by the first opening, so the second dialog returns
    // nothing and counts as cancelled.
    EXPECT_EQ(window.pnlFolder()->FolderName(), h.dataFolder);
    EXPECT_EQ(window.CourseDataTable()->CourseCount(), 3);
}

TEST(FolderLoad, ClassesNamesAndCardsLoadIntoAnUnselectedView)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    h.WriteData(QStringLiteral("Name.csv"), Cards::NameFile);
    // This second name file lies in the program folder. Card 900 is found only through it, while
    // 5012 is in both files with different names, which shows which file has priority.
    h.WriteFile(h.programFolder + QStringLiteral("Name.csv"),
                QStringLiteral("Ｅカード番号,名前,所属\r\n900,佐藤 一郎,札幌OC\r\n5012,別人,別クラブ\r\n"));
    // Two identical lines give one read; an empty line and other text are skipped; another
    // read of the same number is a read of its own.
    h.WriteData(QStringLiteral("Ecard.txt"), Cards::StoredLine(Cards::Fast(5012)) + Cards::StoredLine(Cards::Fast(5012))
                                                 + QStringLiteral("\r\nnot a card\r\n")
                                                 + Cards::StoredLine(Cards::Slow(5012)) + Cards::StoredLine(Cards::Fast(900)));
    frmMain& window = h.MakeOpen();

    // Five card lines and texts of interest shrink to three reads: Fast 5012 once in spite of its
    // double, Slow 5012, and Fast 900.
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 3);
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("3枚"));
    // The two name files are merged by card number, so 5012 counts once and the total is 2, not 3.
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("2件"));
    QComboBox* classes = h.Find<QComboBox>("cboCourseList");
    ASSERT_EQ(classes->count(), 3);
    EXPECT_EQ(classes->itemText(0), QStringLiteral("M21A"));
    EXPECT_EQ(classes->itemText(2), QStringLiteral("Open"));
    // No class may be chosen after a load. The grid stays hidden and the hint to select a class
    // takes its place until ChooseClass below.
    EXPECT_EQ(classes->currentIndex(), -1);
    EXPECT_FALSE(h.Shown("grdResult"));
    EXPECT_TRUE(h.Shown("lblSelectCourse"));
    EXPECT_FALSE(h.Shown("lblWaitPlease"));
    EXPECT_FALSE(h.Shown("lblWarning"));
    // The load leaves the card labels alone.
    EXPECT_EQ(h.Label("lblNameData"), QString());

    h.ChooseClass(0);
    EXPECT_TRUE(h.Shown("grdResult"));
    EXPECT_FALSE(h.Shown("lblSelectCourse"));
    // The data folder's name wins; blanks are dropped in the grid only.
    // Of equal times the later read comes first.
    EXPECT_EQ(h.GridRows(), (QStringList{QStringLiteral("1|佐藤一郎|1:02:03"), QStringLiteral("1|山田太郎|1:02:03"),
                                         QStringLiteral("3|山田太郎|1:10:00")}));
    EXPECT_EQ(window.NameDataTable()->NameData(5012)->RunnerName, QStringLiteral("山田 太郎"));
    QTableWidget* grid = h.Find<QTableWidget>("grdResult");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("順位"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("氏名"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("記録"));
    EXPECT_EQ(grid->item(0, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(grid->currentRow(), 0);

    // A class without lines shows the header only; choosing it again redraws the same.
    h.ChooseClass(2);
    EXPECT_TRUE(h.Shown("grdResult"));
    EXPECT_EQ(grid->rowCount(), 0);
    h.ChooseClass(0);
    h.ChooseClass(0);
    EXPECT_EQ(grid->rowCount(), 3);
}

TEST(FolderLoad, AHandEnteredResultShowsInTheGridAndANewCardKeepsTheClassChosen)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    // This result has no card behind it. The name contains a full-width space, and the grid drops
    // that as well as the ordinary one.
    h.WriteData(QStringLiteral("Other.txt"),
                QStringLiteral("OtherResultData: Result=1:05:30;CourseName=M21A;NameData=手入力　次郎,クラブ;\r\n"));
    frmMain& window = h.MakeOpen();
    h.ChooseClass(0);
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|手入力次郎|1:05:30")});
    // A double-click on a line without a read opens nothing.
    emit h.Find<QTableWidget>("grdResult")->cellDoubleClicked(0, 1);

    h.Connect();
    h.Deliver(5012, Cards::Fast(5012));
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->currentIndex(), 0);
    // No name file exists here, so the card shows its number in brackets. Its 1:02:03 beats
    // 1:05:30, which moves the hand-entered result from rank 1 to rank 2 in the class that is
    // still chosen.
    EXPECT_EQ(h.GridRows(), (QStringList{QStringLiteral("1|(5012)|1:02:03"), QStringLiteral("2|手入力次郎|1:05:30")}));
    EXPECT_EQ(window.ResultManager()->ResultDataList().Count(), 2);
}

TEST(FolderLoad, AnotherFolderKeepsTheLastCardAndItsLabels)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    frmMain& window = h.MakeOpen();
    h.Connect();
    h.Deliver(5012, Cards::Fast(5012));
    const QString nameLabel = h.Label("lblNameData");
    // The tag is kept so that the check after the change of folder compares it with the very same
    // one, not just with an equal card number.
    const auto last = window.LastEcardTag();

    QDir(h.root.path()).mkpath(QStringLiteral("other"));
    window.pnlFolder()->SelectFolder(h.root.path() + QStringLiteral("/other/"));
    // The new folder is empty, so reads, classes and the count all go back to nothing. Only the
    // last card and its labels outlive the change.
    EXPECT_EQ(window.TagStock()->TagTable().Count(), 0);
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->count(), 0);
    EXPECT_EQ(h.Text("lblEcardCount"), QStringLiteral("0枚"));
    EXPECT_EQ(window.LastEcardTag(), last);
    EXPECT_EQ(h.Label("lblNameData"), nameLabel);
}

TEST(FolderLoad, ANameFileMessageIsShownOnlyAfterTheLoadHasEnded)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    h.WriteData(QStringLiteral("Name.csv"), QStringLiteral("番号,名前\r\n5012,山田 太郎,東京OLC\r\n"));
    frmMain& window = h.Make();
    bool loadEnded = false;
    // The callback runs at the moment the message is shown and records the window's state then. A
    // check after the trigger would pass even if the message had interrupted the load.
    h.prompts->onMessage = [&](const ScriptedPrompts::Shown&) {
        loadEnded = h.Shown("picMain") && !h.Shown("lblWaitPlease") && window.CourseDataTable()->CourseCount() == 3;
    };
    // Here the answer is the folder itself and not a file in it; the opening accepts both.
    h.prompts->files.push_back(h.dataFolder);
    h.Menu("mnuOpen")->trigger();
    ASSERT_EQ(h.prompts->messages.size(), 1);
    EXPECT_TRUE(h.prompts->messages[0].text.startsWith(QStringLiteral("Name.csv")));
    EXPECT_EQ(h.prompts->messages[0].title, QStringLiteral("TARVEL 2"));
    EXPECT_TRUE(loadEnded);
}

TEST(FolderLoad, AnUnreadableCardFileOpensTheFolderWithAWarning)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    // A FIFO exists but is no file that can be read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(h.dataFolder + QStringLiteral("Ecard.txt")).constData(), 0600), 0);
    frmMain& window = h.MakeOpen();
    EXPECT_TRUE(h.Shown("picMain"));
    EXPECT_EQ(window.CourseDataTable()->CourseCount(), 3);
    EXPECT_TRUE(h.Shown("lblWarning"));
    EXPECT_TRUE(window.WarningText().contains(QStringLiteral("Ecard.txt"))) << window.WarningText().toStdString();
    // The expected reason is fetched through the program's own helper, so the check does not
    // depend on the system's language or wording.
    const QString systemText = DataTextFile::ReadErrorText(h.dataFolder + QStringLiteral("Ecard.txt"));
    ASSERT_FALSE(systemText.isEmpty());
    EXPECT_TRUE(window.WarningText().contains(systemText)) << window.WarningText().toStdString();
    // The failure is reported on the window only. A message box would stop the opening until
    // someone answered it.
    EXPECT_TRUE(h.prompts->messages.isEmpty());

    // A readable folder clears the warning.
    QDir(h.root.path()).mkpath(QStringLiteral("other"));
    window.pnlFolder()->SelectFolder(h.root.path() + QStringLiteral("/other/"));
    EXPECT_FALSE(h.Shown("lblWarning"));
}

TEST(FolderLoad, AnUnreadableSettingsFileIsWarnedOnTheWindowAndNeverOverwritten)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    const QString ini = h.dataFolder + QStringLiteral("Tarvel2.ini");
    // A FIFO exists but is no file that can be read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    frmMain& window = h.MakeOpen();
    EXPECT_TRUE(h.Shown("picMain"));
    EXPECT_EQ(window.CourseDataTable()->CourseCount(), 3);
    EXPECT_TRUE(h.Shown("lblWarning"));
    EXPECT_TRUE(window.WarningText().contains(ini)) << window.WarningText().toStdString();
    const QString systemText = DataTextFile::ReadErrorText(ini);
    ASSERT_FALSE(systemText.isEmpty());
    EXPECT_TRUE(window.WarningText().contains(systemText)) << window.WarningText().toStdString();
    EXPECT_TRUE(h.prompts->messages.isEmpty());

    // A new rule and event settings stay in memory; the real file is left alone.
    window.pnlFolder()->setPenacheckRule(0);
    // These calls would normally write the settings file. Since it could not be read, its contents
    // are unknown, and writing would replace them with only what is in memory.
    window.pnlFolder()->SetEventSetting(QStringLiteral("大会"), DayTimes::FromParts(2025, 4, 6), QStringLiteral("kw"));
    EXPECT_EQ(window.pnlFolder()->PenacheckRule(), 0);
    // The path still holds the FIFO, which is not a regular file. Had a write replaced it, this
    // would be true.
    EXPECT_FALSE(QFileInfo(ini).isFile());
    EXPECT_TRUE(window.WarningText().contains(ini));
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}

TEST(FolderLoad, AFailedWriteOfTheEventSettingsIsWarnedOnTheWindow)
{
    MainWindowHarness h;
    // A directory with the name of the settings file makes the write fail. Unlike the FIFO above,
    // it gives no warning when the folder opens, so the warning below can come only from the
    // write.
    ASSERT_TRUE(QDir(h.dataFolder).mkdir(QStringLiteral("Tarvel2.ini")));
    frmMain& window = h.MakeOpen();
    EXPECT_FALSE(h.Shown("lblWarning"));
    window.pnlFolder()->setPenacheckRule(0);
    EXPECT_TRUE(h.Shown("lblWarning"));
    EXPECT_TRUE(window.WarningText().contains(QStringLiteral("Tarvel2.ini"))) << window.WarningText().toStdString();
    // The new rule applies in memory even though it could not be stored.
    EXPECT_EQ(window.pnlFolder()->PenacheckRule(), 0);
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}

TEST(FolderLoad, RefreshDataUsesTheFoldersCurrentRule)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    h.WriteData(QStringLiteral("Ecard.txt"), Cards::StoredLine(Cards::Fast(5012)));
    frmMain& window = h.MakeOpen();
    EXPECT_EQ(window.ResultManager()->ResultDataList().Count(), 1); // -9: the best class only
    window.pnlFolder()->setPenacheckRule(-1);
    // RefreshData works out the results again with the rule now set, and RefreshView then draws
    // them, so the calls go in this order.
    window.RefreshData();
    window.RefreshView();
    EXPECT_EQ(window.ResultManager()->ResultDataList().Count(), 3); // every class
    h.ChooseClass(2);
    // The row has an empty rank before the first bar: under this rule the read is listed in Open
    // but marked DNQ and not ranked.
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("|(5012)|DNQ")});
}
