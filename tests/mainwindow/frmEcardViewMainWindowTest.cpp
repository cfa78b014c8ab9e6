// The card detail dialogs over the real main window: what its grid, class list and counters
// show after a name change or a class override, and (once the window opens the detail dialog)
// the double-clicks that open it.
#include "MainWindowHarness.h"
#include "ModalDriver.h"

#include "clsEcardTagData.h"
#include "frmChangeCourse.h"
#include "frmChangeName.h"
#include "frmEcardView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Each test gets its own harness, and the event files are written before the test opens the
// window.
class DetailOverMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cards::WriteTwoReadEvent(h);
    }

    // Gives the first read of a card, since the list counts from 1. An unknown card or an empty
    // list gives null.
    std::shared_ptr<clsEcardTagData> ReadOf(frmMain& window, qint32 ecardNo)
    {
        const auto reads = window.TagStock()->TagListOfNumber(ecardNo);
        return reads ? reads->Item(1).value_or(nullptr) : nullptr;
    }

    MainWindowHarness h;
};

// Runs action and gives the objectName of the modal dialog it opened (closed at once), or "".
QString ModalOpenedBy(const std::function<void()>& action)
{
    QString opened;
    QTimer guard;
    // With interval 0 the timer fires whenever the event loop is idle, also in the nested loop of
    // a modal dialog. That is needed because action() does not return while such a dialog is open.
    guard.setInterval(0);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        // Until a dialog is modal the tick does nothing. If action() opens none, the name stays
        // empty.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->objectName();
            dialog->reject();
        }
    });
    guard.start();
    action();
    guard.stop();
    return opened;
}

} // namespace

TEST_F(DetailOverMainWindow, NameChangeRedrawsTheGridAndTheCounterKeepingTheClass)
{
    frmMain& window = h.MakeOpen();
    h.ChooseClass(0);
    // Card 5013 has no name record yet, so the grid shows its number in brackets.
    ASSERT_EQ(h.GridRows(), (QStringList{"1|山田太郎|1:02:03", "2|(5013)|1:10:00"}));
    ASSERT_EQ(h.Text("lblNameDataTable"), QStringLiteral("1件"));

    frmChangeName dialog;
    // The dialog is filled and its button clicked without exec(), so no nested event loop is
    // needed here.
    dialog.SetData(window, ReadOf(window, 5013));
    Child<QLineEdit>(dialog, "txtRunnerName")->setText(QStringLiteral("佐藤 花子"));
    Child<QLineEdit>(dialog, "txtClubName")->setText(QStringLiteral("京都OLC"));
    Child<QPushButton>(dialog, "cmdOK")->click();

    // The typed name "佐藤 花子" appears without its blank. The counter goes from 1 to 2 because 5013
    // gains a record.
    EXPECT_EQ(h.GridRows(), (QStringList{"1|山田太郎|1:02:03", "2|佐藤花子|1:10:00"}));
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("2件"));
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->currentIndex(), 0);
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}

TEST_F(DetailOverMainWindow, FailedNameChangeLeavesTheGridAndCounter)
{
    frmMain& window = h.MakeOpen();
    h.ChooseClass(0);
    const QStringList before = h.GridRows();
    // A folder takes the place of the name file, so writing the file must fail.
    QFile::remove(h.dataFolder + QStringLiteral("Name.csv"));
    ASSERT_TRUE(QDir().mkpath(h.dataFolder + QStringLiteral("Name.csv")));

    frmChangeName dialog;
    dialog.SetData(window, ReadOf(window, 5012));
    Child<QLineEdit>(dialog, "txtRunnerName")->setText(QStringLiteral("佐藤 花子"));
    Child<QPushButton>(dialog, "cmdOK")->click();

    // The dialog still ends as accepted when saving fails. The single message is the only sign of
    // the failure, and grid and counter keep their old state.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(h.prompts->messages.size(), 1);
    EXPECT_EQ(h.GridRows(), before);
    EXPECT_EQ(h.Text("lblNameDataTable"), QStringLiteral("1件"));
}

TEST_F(DetailOverMainWindow, ClassOverrideRebuildsAndReloadsTheClassList)
{
    frmMain& window = h.MakeOpen();
    h.ChooseClass(0);

    frmChangeCourse dialog;
    dialog.SetData(window, ReadOf(window, 5013));
    Child<QCheckBox>(dialog, "chkCourseList")->click();
    Child<QListWidget>(dialog, "lstCourse")->item(1)->setSelected(true);
    Child<QPushButton>(dialog, "cmdOK")->click();

    // Reloading the class list leaves no class chosen, and the grid stays hidden until one is.
    // Afterwards 5013 is gone from the first class and takes place 1 in the second.
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->currentIndex(), -1);
    EXPECT_FALSE(h.Shown("grdResult"));
    h.ChooseClass(0);
    EXPECT_EQ(h.GridRows(), QStringList{"1|山田太郎|1:02:03"});
    h.ChooseClass(1);
    EXPECT_EQ(h.GridRows(), QStringList{"1|(5013)|1:10:00"});
}

TEST_F(DetailOverMainWindow, DoubleClickOnTheNameLabelOpensTheLastRead)
{
    h.MakeOpen();
    h.Connect();
    h.Deliver(5014, Cards::Fast(5014, QStringLiteral("25/12/02 12:00:00")));
    QString shownNumber;
    // The handler is set up before the double-click, because the click blocks until the dialog is
    // closed.
    WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& dialog) {
        shownNumber = Child<QLabel>(dialog, "lblEcardNo")->text();
        dialog.reject();
    });
    QTest::mouseDClick(h.Find<QLabel>("lblNameData"), Qt::LeftButton);
    EXPECT_EQ(shownNumber, QStringLiteral("5014"));
}

TEST_F(DetailOverMainWindow, DoubleClickOnEachCardLabelOpensTheLastReadAndNothingBeforeTheFirst)
{
    h.MakeOpen();
    h.Connect();
    for (const char* name : {"lblEcard", "lblNameData", "lblAddList"}) {
        SCOPED_TRACE(name);
        // No card has been read yet, so each label must open nothing, which gives the empty name.
        EXPECT_EQ(ModalOpenedBy([&] { QTest::mouseDClick(h.Find<QLabel>(name), Qt::LeftButton); }), QString());
    }

    // Two reads arrive, so a label that kept the first one would show 5013 instead of 5014.
    h.Deliver(5013, Cards::Slow(5013, QStringLiteral("25/12/02 12:30:00")));
    h.Deliver(5014, Cards::Fast(5014, QStringLiteral("25/12/02 12:40:00")));
    for (const char* name : {"lblEcard", "lblNameData", "lblAddList"}) {
        SCOPED_TRACE(name);
        QString shownNumber;
        // A handler is set up anew for each label, as each double-click opens its own dialog.
        WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& dialog) {
            shownNumber = Child<QLabel>(dialog, "lblEcardNo")->text();
            dialog.reject();
        });
        QTest::mouseDClick(h.Find<QLabel>(name), Qt::LeftButton);
        EXPECT_EQ(shownNumber, QStringLiteral("5014"));
    }
}

TEST_F(DetailOverMainWindow, DoubleClickOnAGridRowOpensItsReadAndNestedDialogsCloseIt)
{
    h.MakeOpen();
    h.ChooseClass(0);
    QTableWidget* grid = h.Find<QTableWidget>("grdResult");
    QString shownNumber, shownName;
    // The outer handler prepares the inner one before it clicks the name button, since that click
    // returns only after the nested dialog has ended. The outer handler never closes the detail
    // dialog itself, so the test gets past the double-click only if the detail dialog ends after
    // the nested cancel.
    WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& dialog) {
        shownNumber = Child<QLabel>(dialog, "lblEcardNo")->text();
        shownName = Child<QLabel>(dialog, "lblRunnerName")->text();
        WhenModal(QStringLiteral("frmChangeName"), [](QDialog& nested) {
            Child<QPushButton>(nested, "cmdCancel")->click();
        });
        Child<QPushButton>(dialog, "cmdNameChange")->click();
    });
    // Press and release first, as a real double-click comes, so the grid knows the pressed cell.
    const QPoint second = grid->visualItemRect(grid->item(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(shownNumber, QStringLiteral("5013"));
    // Without a name record the dialog shows an empty name, not the bracketed number that the grid
    // uses.
    EXPECT_EQ(shownName, QString());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
