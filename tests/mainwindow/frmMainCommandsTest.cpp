// The main window's commands on the real window: every menu entry, button and key opens its
// dialog over the window's own data, the counter headings open the lists, the modeless print
// and MTR windows, and the commands while no folder is open.
#include "MainWindowHarness.h"
#include "ModalDriver.h"

#include "Orrimen2Factory.h"
#include "PrinterSetting.h"
#include "ctlClassList.h"
#include "ctlDataFolder.h"
#include "ctlOrrimenView.h"
#include "frmExportTypeSelect.h"
#include "frmLapView.h"
#include "frmPrint.h"
#include "frmTarvelMtrManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Two lines make two classes, which is why the later tests expect ClassCount 2 and look for W21A,
// the second one, in the course dialogs.
const QString kCourses = QStringLiteral("M21A,0,31,33,100\r\nW21A,0,31,100\r\n");
// A heading row and one data row. Card 101 has a name here while the other stored card, 102, has
// none, so 東京OLC can only come from this file.
const QString kNames = QStringLiteral("Ｅカード番号,名前,所属\r\n101,山田 太郎,東京OLC\r\n");

// The analysis product as built for the tests, in the version the program accepts.
std::function<std::shared_ptr<orrimen::Root>()> AnalysisProduct()
{
    // The lambda holds its own copy of the factory, so it can be called after this function has
    // returned. Each call runs CreateRoot again; the tests that compare addresses rely on getting
    // a separate object per command.
    const Orrimen2Factory factory(QStringLiteral(TARVEL_TEST_PLUGIN_DIR "/_2_16/"));
    return [factory] { return factory.CreateRoot(); };
}

// An event of two classes, one name and two cards, opened at start-up.
struct CommandEvent
{
    MainWindowHarness h;
    frmMain* window = nullptr;

    CommandEvent()
    {
        // The data files and the analysis product have to be in place before MakeOpen, because the
        // folder is read while the window starts up.
        h.WriteData(QStringLiteral("Course.txt"), kCourses);
        h.WriteData(QStringLiteral("Name.csv"), kNames);
        h.WriteData(QStringLiteral("Ecard.txt"), Cards::StoredLine(Cards::Fast(101)) + Cards::StoredLine(Cards::Slow(102)));
        h.analysisRoot = AnalysisProduct();
        window = &h.MakeOpen();
        // These are the values the event setting dialog is later expected to show in its name and
        // file name boxes.
        window->pnlFolder()->SetEventSetting(QStringLiteral("春の大会"), DayTimes::FromParts(2025, 4, 6, 0, 0, 0),
                                             QStringLiteral("spring"));
        window->activateWindow();
        // EXPECT is used because the ASSERT macros contain a return statement and do not compile
        // in a constructor. A window that fails to become active is reported, but the test goes
        // on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

// Searches cell by cell for a substring, so "101" would also be found inside a longer number. An
// empty grid gives false.
bool GridHolds(QTableWidget* grid, const QString& text)
{
    // QTableWidget returns null for a cell that was never given an item, so the pointer is tested
    // before its text is read.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text().contains(text))
                return true;
    return false;
}

// Rejects whatever modal dialog is up on the next turn of the event loop and remembers its
// name, so a command that should open nothing cannot block the test either.
struct ModalRecorder
{
    // Object names in the order the dialogs were met; still empty after the event loop has turned
    // means that no modal dialog came up.
    QStringList opened;

    // Call this before the command. A modal dialog runs its own event loop inside the command, and
    // the timer fires there. If nothing opens, the caller's processEvents fires it instead. The
    // timer keeps a plain pointer to this recorder, so that turn must happen before the recorder
    // goes out of scope. It works once per call.
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened << dialog->objectName();
                // Rejecting ends the dialog's own event loop, which lets the blocked command
                // return to the test.
                dialog->reject();
            }
        });
    }
};

// The three ways of giving a command; a command without a button or a key skips that way.
enum class Way { Menu, Button, Key };

const char* WayName(Way way)
{
    switch (way) {
    case Way::Menu: return "menu";
    case Way::Button: return "button";
    case Way::Key: return "key";
    }
    // Reached only for a value outside the enumeration; it keeps every path returning a valid
    // string.
    return "";
}

} // namespace

TEST(MainWindowCommandTable, MenusAndButtonsHoldTheirCaptionsKeysAndOrder)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    frmMain& window = h.MakeOpen();

    struct Entry
    {
        // Compared with the action's objectName, the same name by which the other tests fetch an
        // entry through the harness.
        const char* name;
        QString caption;
        QKeySequence key;
    };
    struct Menu
    {
        QString title;
        std::vector<Entry> entries;
    };
    // The order counts: menus and entries are compared by index with what the menu bar holds. An
    // empty QKeySequence demands that the entry has no shortcut at all.
    const Menu menus[] = {
        {QStringLiteral("ファイル(&F)"),
         {{"mnuOpen", QStringLiteral("フォルダを選択(&O)"), QKeySequence(Qt::CTRL | Qt::Key_L)},
          {"mnuPrint", QStringLiteral("印刷(&P)"), QKeySequence(Qt::Key_F7)},
          {"mnuLapFile", QStringLiteral("出力(&E)"), QKeySequence(Qt::Key_F8)},
          {"mnuExit", QStringLiteral("終了(&C)"), QKeySequence()}}},
        {QStringLiteral("表示(&V)"),
         {{"mnuEcardView", QStringLiteral("Ｅカード一覧表示(&T)"), QKeySequence()},
          {"mnuNameList", QStringLiteral("名前データ一覧表示(&N)"), QKeySequence(Qt::Key_F5)},
          {"mnuLapView", QStringLiteral("ラップ解析表示(&A)"), QKeySequence(Qt::Key_F6)}}},
        {QStringLiteral("設定(&S)"),
         {{"mnuEventSetting", QStringLiteral("名称・日程設定(&E)"), QKeySequence(Qt::CTRL | Qt::Key_E)},
          {"mnuCourseSetting", QStringLiteral("クラス設定(&C)"), QKeySequence(Qt::CTRL | Qt::Key_R)},
          {"mnuOtherResult", QStringLiteral("記録追加(&R)"), QKeySequence()}}},
        {QStringLiteral("オプション(&O)"),
         {{"mnuOptionOpenLast", QStringLiteral("起動時に前回のフォルダを開く"), QKeySequence()},
          {"mnuStartServer", QStringLiteral("他のパソコンからのコマンドを受け付ける"), QKeySequence()}}},
    };
    const QList<QAction*> bar = window.menuBar()->actions();
    // This has to stop the test on a mismatch, since the loop below uses the bar's index to read
    // the expected table.
    ASSERT_EQ(bar.size(), int(std::size(menus)));
    for (int m = 0; m < bar.size(); ++m) {
        SCOPED_TRACE(menus[m].title.toStdString());
        EXPECT_EQ(bar[m]->text(), menus[m].title);
        ASSERT_NE(bar[m]->menu(), nullptr);
        QList<QAction*> entries;
        // Separators are also actions. Leaving them out keeps the indexes in step with the table,
        // so moving a separator does not fail this test.
        for (QAction* action : bar[m]->menu()->actions())
            if (!action->isSeparator())
                entries << action;
        ASSERT_EQ(entries.size(), int(menus[m].entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            const Entry& expected = menus[m].entries[i];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(entries[i]->objectName(), QString::fromLatin1(expected.name));
            EXPECT_EQ(entries[i]->text(), expected.caption);
            EXPECT_EQ(entries[i]->shortcut(), expected.key);
        }
    }
    EXPECT_TRUE(h.Menu("mnuOptionOpenLast")->isCheckable());
    EXPECT_TRUE(h.Menu("mnuStartServer")->isCheckable());

    struct Button
    {
        const char* name;
        QString caption;
        bool shown;
    };
    // Left to right; the MTR button waits for an MTR, the card list button is always hidden.
    const Button buttons[] = {
        {"cmdNameList", QStringLiteral("名前一覧(F5)"), true}, {"cmdLapView", QStringLiteral("解析(F6)"), true},
        {"cmdPrint", QStringLiteral("印刷(F7)"), true},        {"cmdLapFile", QStringLiteral("出力(F8)"), true},
        {"cmdMTR", QStringLiteral("ＭＴＲ管理"), false},       {"cmdEcardList", QStringLiteral("タグ一覧(F5)"), false},
    };
    // Starts below zero so that a first button at x = 0 still passes the strict comparison.
    int left = -1;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        QPushButton* button = h.Find<QPushButton>(b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(h.Shown(b.name), b.shown);
        // The keys belong to the menu entries only.
        EXPECT_TRUE(button->shortcut().isEmpty());
        // Only shown buttons take part in the order check; the position of a hidden one says
        // nothing about what the operator sees.
        if (b.shown) {
            // Positions are converted to window coordinates, so buttons stay comparable even if
            // they sit in different containers.
            const int x = button->mapTo(&window, QPoint(0, 0)).x();
            EXPECT_GT(x, left);
            left = x;
        }
    }
}

// Runs each command in each way it offers. With the table below that makes 16 openings: three ways
// each for mnuLapFile, mnuNameList and mnuLapView, two each for mnuEcardView, mnuEventSetting and
// mnuCourseSetting, and one for mnuOtherResult.
TEST(MainWindowCommandTable, EachEntryButtonAndKeyOpensItsModalDialogOverTheWindowsData)
{
    CommandEvent e;
    MainWindowHarness& h = e.h;
    frmMain& window = *e.window;
    // Every analysis object shown is kept alive, so an equal address means the same object.
    std::vector<std::shared_ptr<orrimen::Root>> lapObjects;

    struct Command
    {
        const char* menu;
        const char* button; // nullptr: none
        QKeySequence key;   // empty: none
        const char* dialog;
        // Runs while the dialog is open, before it is rejected, so it can read the dialog's
        // widgets directly.
        std::function<void(QDialog&)> check;
    };
    const Command commands[] = {
        {"mnuLapFile", "cmdLapFile", QKeySequence(Qt::Key_F8), "frmExportTypeSelect",
         [](QDialog& d) {
             // SetData(MainForm): the dialog reads the window's cards.
             const QString csv = qobject_cast<frmExportTypeSelect*>(&d)->CsvText();
             EXPECT_TRUE(csv.contains(QStringLiteral("101"))) << csv.toStdString();
             EXPECT_TRUE(csv.contains(QStringLiteral("102")));
         }},
        {"mnuEcardView", "cmdEcardList", QKeySequence(), "frmEcardList",
         [](QDialog& d) {
             QTableWidget* grid = Child<QTableWidget>(d, "grdView");
             EXPECT_TRUE(GridHolds(grid, QStringLiteral("101")));
             EXPECT_TRUE(GridHolds(grid, QStringLiteral("102")));
         }},
        {"mnuNameList", "cmdNameList", QKeySequence(Qt::Key_F5), "frmNameList",
         [](QDialog& d) { EXPECT_TRUE(GridHolds(Child<QTableWidget>(d, "grdView"), QStringLiteral("東京OLC"))); }},
        {"mnuLapView", "cmdLapView", QKeySequence(Qt::Key_F6), "frmLapView",
         [&lapObjects](QDialog& d) {
             const auto root = qobject_cast<frmLapView*>(&d)->pnlLapView()->Orrimen2Object();
             // A failed ASSERT leaves only this lambda. Control returns to the WhenModal callback,
             // which still rejects the dialog, so the test does not hang.
             ASSERT_NE(root, nullptr);
             EXPECT_EQ(root->ClassCount(), 2);
             // The list grows by one for each way: menu, button and key must yield three different
             // objects.
             EXPECT_EQ(std::find(lapObjects.begin(), lapObjects.end(), root), lapObjects.end())
                 << "a new analysis object every time";
             lapObjects.push_back(root);
         }},
        {"mnuEventSetting", nullptr, QKeySequence(Qt::CTRL | Qt::Key_E), "frmEventSetting",
         [](QDialog& d) {
             // DataFolderControl: the boxes show the panel's event.
             EXPECT_EQ(Child<QLineEdit>(d, "txtEventName")->text(), QStringLiteral("春の大会"));
             EXPECT_EQ(Child<QLineEdit>(d, "txtFileName")->text(), QStringLiteral("spring"));
         }},
        {"mnuCourseSetting", nullptr, QKeySequence(Qt::CTRL | Qt::Key_R), "frmCourseSetting",
         [](QDialog& d) { EXPECT_TRUE(GridHolds(Child<QTableWidget>(d, "grdClass"), QStringLiteral("W21A"))); }},
        {"mnuOtherResult", nullptr, QKeySequence(), "frmAddOtherResult",
         [](QDialog& d) { EXPECT_GE(Child<QComboBox>(d, "cboCourseList")->findText(QStringLiteral("W21A")), 0); }},
    };

    for (const Command& command : commands) {
        for (Way way : {Way::Menu, Way::Button, Way::Key}) {
            // Skips combinations the command does not have; without this a null button name would
            // reach the lookup.
            if ((way == Way::Button && !command.button) || (way == Way::Key && command.key.isEmpty()))
                continue;
            SCOPED_TRACE(std::string(command.menu) + " by " + WayName(way));
            // Keys reach the active window; a closed dialog hands activation back later.
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            bool shown = false;
            // Must be set up before the command is given, because the command does not return
            // until its modal dialog has been closed.
            WhenModal(QString::fromLatin1(command.dialog), [&](QDialog& d) {
                shown = true;
                EXPECT_EQ(d.parentWidget(), &window);
                command.check(d);
                d.reject();
            });
            switch (way) {
            case Way::Menu: h.Menu(command.menu)->trigger(); break;
            case Way::Button: h.Find<QPushButton>(command.button)->click(); break;
            case Way::Key: QTest::keySequence(&window, command.key); break;
            }
            // Checked right after the command with no further event processing, so it also proves
            // that the dialog was opened and closed within the command itself.
            EXPECT_TRUE(shown);
            // A modal dialog lives only while it is shown.
            EXPECT_EQ(window.findChild<QDialog*>(QString::fromLatin1(command.dialog)), nullptr);
        }
    }
    // None of the openings above may have raised a message prompt along the way.
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}

TEST(MainWindowCommandTable, PrintOpensAModelessDialogOverANewObjectWithEveryClassAndTheResultList)
{
    CommandEvent e;
    MainWindowHarness& h = e.h;
    frmMain& window = *e.window;

    struct Case
    {
        const char* way;
        std::function<void()> press;
    };
    const Case ways[] = {
        {"menu", [&] { h.Menu("mnuPrint")->trigger(); }},
        {"button", [&] { h.Find<QPushButton>("cmdPrint")->click(); }},
        {"key",
         [&] {
             window.activateWindow();
             // A failure here leaves only the lambda without pressing F7; the window count check
             // after press() then stops the test.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
             QTest::keySequence(&window, QKeySequence(Qt::Key_F7));
         }},
    };
    // Every dialog stays open through the loop, so the counts run 1, 2, 3 and all analysis objects
    // exist at the same time when their addresses are compared.
    QList<frmPrint*> dialogs;
    for (const Case& c : ways) {
        SCOPED_TRACE(c.way);
        c.press();
        ASSERT_EQ(window.ModelessWindows().size(), dialogs.size() + 1);
        // The newest window is expected at the end of the list; the size check before it
        // guarantees that the list is not empty.
        auto* dialog = qobject_cast<frmPrint*>(window.ModelessWindows().last());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), &window);
        ASSERT_NE(dialog->AnalysisObject(), nullptr);
        for (frmPrint* earlier : dialogs)
            EXPECT_NE(earlier->AnalysisObject(), dialog->AnalysisObject());
        ctlClassList& classes = dialog->ClassList();
        // Stops the test on a wrong count, because the next two lines ask for the classes at index
        // 0 and 1.
        ASSERT_EQ(classes.ClassCount(), 2);
        EXPECT_TRUE(classes.Selected(0));
        EXPECT_TRUE(classes.Selected(1));
        EXPECT_TRUE(Child<QCheckBox>(*dialog, "chkEachClass")->isChecked());
        EXPECT_EQ(dialog->SelectedType(), 3);
        // The type handler ran for the result list: landscape choice open, orientation 1.
        auto* printer = Child<PrinterSetting>(*dialog, "prtSetting");
        EXPECT_TRUE(printer->EnableOrientation());
        EXPECT_TRUE(printer->EnableLayout2());
        EXPECT_EQ(printer->Orientation(), 1);
        dialogs << dialog;
    }
    // An earlier dialog keeps its own object after later commands.
    EXPECT_EQ(dialogs.first()->ClassList().SystemObject(), dialogs.first()->AnalysisObject());

    // Closing one leaves the others; closing the main window ends them all.
    QPointer<frmPrint> first = dialogs.first();
    // From here the first entry of dialogs may point to a deleted object; only the QPointer, which
    // turns null on deletion, may be used for it.
    first->close();
    // A plain processEvents call does not carry out deferred deletions here, so they are sent
    // explicitly before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Three were opened, one for each way, and one has just been closed.
    EXPECT_EQ(window.ModelessWindows().size(), 2);
    // Closing the window must not destroy it, since its list of modeless windows is read again
    // afterwards.
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.ModelessWindows().isEmpty());
}

TEST(MainWindowCommandTable, AFailingAnalysisProductIsShownAndEndsOnlyTheCommand)
{
    MainWindowHarness h;
    h.WriteData(QStringLiteral("Course.txt"), kCourses);
    // A null root stands for a product that could not be created. The folder itself still opens
    // normally.
    h.analysisRoot = [] { return std::shared_ptr<orrimen::Root>(); };
    frmMain& window = h.MakeOpen();

    for (const char* menu : {"mnuLapView", "mnuPrint"}) {
        SCOPED_TRACE(menu);
        ModalRecorder modal;
        modal.Arm();
        // Cleared for each command, so the count of exactly one message below belongs to this
        // command alone.
        h.prompts->messages.clear();
        h.Menu(menu)->trigger();
        // Gives the armed timer its turn while the recorder still exists, even when the command
        // opened no dialog.
        QCoreApplication::processEvents();
        EXPECT_TRUE(modal.opened.isEmpty());
        ASSERT_EQ(h.prompts->messages.size(), 1);
        EXPECT_EQ(h.prompts->messages[0].title, QStringLiteral("TARVEL 2"));
        EXPECT_EQ(h.prompts->messages[0].icon, Prompts::Icon::Critical);
        EXPECT_FALSE(h.prompts->messages[0].text.isEmpty());
        EXPECT_TRUE(window.ModelessWindows().isEmpty());
    }
    // The program goes on: the other commands still work.
    bool shown = false;
    // No Name.csv was written in this test, so the name list must also open without name data.
    WhenModal(QStringLiteral("frmNameList"), [&](QDialog& d) {
        shown = true;
        d.reject();
    });
    h.Menu("mnuNameList")->trigger();
    EXPECT_TRUE(shown);
}

TEST(MainWindowCommandTable, WithoutAFolderOnlyCtrlLDoesAnything)
{
    MainWindowHarness h;
    // A working product is supplied so that F6 and F7 doing nothing can only be due to the absent
    // folder, not to a failing analysis.
    h.analysisRoot = AnalysisProduct();
    frmMain& window = h.Make();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The shortcuts of the menu table other than Ctrl+L; each must leave no dialog, modeless
    // window, file dialog or message behind.
    const QKeySequence idle[] = {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_F7),
                                 QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_E),
                                 QKeySequence(Qt::CTRL | Qt::Key_R)};
    for (const QKeySequence& key : idle) {
        SCOPED_TRACE(key.toString().toStdString());
        ModalRecorder modal;
        modal.Arm();
        QTest::keySequence(&window, key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(modal.opened.isEmpty()) << modal.opened.join(u',').toStdString();
        EXPECT_TRUE(window.ModelessWindows().isEmpty());
        EXPECT_TRUE(h.prompts->fileDialogs.isEmpty());
        EXPECT_TRUE(h.prompts->messages.isEmpty());
    }

    // The answer is queued before the key is pressed, because the folder choice is asked for while
    // the key is being handled. An empty string stands for cancelling.
    h.prompts->files.push_back(QString()); // the operator cancels the folder choice
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_L));
    ASSERT_EQ(h.prompts->fileDialogs.size(), 1);
    EXPECT_EQ(h.prompts->fileDialogs[0].title, QStringLiteral("データフォルダ選択"));
}

TEST(MainWindowCommandTable, DoubleClickingTheCounterHeadingsOpensTheCardAndTheNameList)
{
    CommandEvent e;
    struct Case
    {
        const char* heading;
        const char* dialog;
    };
    for (const Case& c : {Case{"lblEcardCountTitle", "frmEcardList"}, Case{"lblNameDataTableTitle", "frmNameList"}}) {
        SCOPED_TRACE(c.heading);
        bool shown = false;
        WhenModal(QString::fromLatin1(c.dialog), [&](QDialog& d) {
            shown = true;
            // Card 101 occurs both in the stored cards and in the name data, so one check serves
            // both lists.
            EXPECT_TRUE(GridHolds(Child<QTableWidget>(d, "grdView"), QStringLiteral("101")));
            d.reject();
        });
        QTest::mouseDClick(e.h.Find<QLabel>(c.heading), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
}

TEST(MainWindowCommandTable, EachMtrPressOpensAnotherWindowOnTheSameReadingService)
{
    CommandEvent e;
    MainWindowHarness& h = e.h;
    frmMain& window = *e.window;
    // Set before connecting, so that the window finds a ready MTR and shows the button the test is
    // about to press.
    h.service->mtrReady = true;
    h.Connect(1);
    ASSERT_TRUE(h.Shown("cmdMTR"));
    // Drops the calls made while connecting; the RequestStatus count further down then comes from
    // the two presses only.
    h.service->calls.clear();

    QPushButton* mtr = h.Find<QPushButton>("cmdMTR");
    mtr->click();
    mtr->click();
    // A copy of the list, which keeps both entries after the windows have left the main window's
    // own list.
    const QList<QWidget*> windows = window.ModelessWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0], windows[1]);
    for (QWidget* w : windows) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmTarvelMtrManager"));
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->parentWidget(), &window);
        // Both windows open at the same place, 40 pixels right of and below the main window's
        // frame corner, so the second lies exactly over the first.
        EXPECT_EQ(w->pos(), window.frameGeometry().topLeft() + QPoint(40, 40));
    }
    // Each took the reading service and asked the ready MTR for its status.
    EXPECT_EQ(h.service->calls.count(QStringLiteral("RequestStatus")), 2);

    // Both follow the main window's cards: each mirrors the processed card in its pop-up.
    h.Deliver(101, Cards::Fast(101, QStringLiteral("25/12/02 12:00:00")));
    for (QWidget* w : windows) {
        auto* popup = w->findChild<QLabel*>(QStringLiteral("lblNameData"));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->text().contains(QStringLiteral("101"))) << popup->text().toStdString();
    }

    // Both follow the same service: its disconnection closes both.
    QPointer<QWidget> first = windows[0];
    // The plain pointers in the copied list are not reset when the windows are deleted, so the
    // outcome is read through QPointers taken before the disconnection.
    QPointer<QWidget> second = windows[1];
    h.service->RaiseDisconnected();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(window.ModelessWindows().isEmpty());
}
