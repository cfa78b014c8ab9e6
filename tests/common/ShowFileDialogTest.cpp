/*
 * Tests ShowFileDialog, which turns a mode and a FileDialogControl into a file dialog and checks
 * the path that comes back, together with the widget-based prompts behind it. Most tests use
 * ScriptedPrompts: paths and answers are queued before the call, and the dialogs and messages
 * shown are recorded for checking after it. The WidgetPrompts tests open real Qt dialogs and drive
 * them from a timer, because the call under test blocks until the dialog closes. The control
 * carries data both ways, its file name and filter index being read before the dialog and written
 * after it.
 */
#include "ScriptedPrompts.h"
#include "ShowFileDialog.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives each test its own folder, prompt script and control. A file dialog that finds no queued
// path counts as cancelled, so a test scripts a cancel by queuing nothing.
struct FileDialogFixture : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FileDialogControl control;

    QString existing()
    {
        const QString path = dir.filePath(QStringLiteral("Ecard.txt"));
        QFile f(path);
        // Opening for writing creates the file, empty; it is closed when f goes out of scope.
        f.open(QIODevice::WriteOnly);
        return path;
    }
};

} // namespace

TEST_F(FileDialogFixture, CancelGivesEmptyAndChoiceGivesFullPath)
{
    // No path is queued, so this is the cancel case. The dialog is recorded even so, which is why
    // two dialogs are counted below and the second one has index 1.
    EXPECT_EQ(ShowFileDialog(prompts, control, 2, QStringLiteral("t"), QStringLiteral("a|b")), QString());
    const QString path = dir.filePath(QStringLiteral("new.txt"));
    prompts.files.push_back(path);
    EXPECT_EQ(ShowFileDialog(prompts, control, 2, QStringLiteral("データフォルダ選択"),
                             QStringLiteral("Ｅカード記録ファイル|Ecard.txt")),
              path);
    // The chosen path is also written back into the control, not just returned.
    EXPECT_EQ(control.fileName, path);
    ASSERT_EQ(prompts.fileDialogs.size(), 2);
    EXPECT_EQ(prompts.fileDialogs[1].title, QStringLiteral("データフォルダ選択"));
    EXPECT_EQ(prompts.fileDialogs[1].text, QStringLiteral("Ｅカード記録ファイル|Ecard.txt"));
}

TEST_F(FileDialogFixture, OnlyModeOneAsksBeforeReplacingAFile)
{
    const QString path = existing();

    prompts.files.push_back(path);
    EXPECT_EQ(ShowFileDialog(prompts, control, 2, QStringLiteral("t"), QStringLiteral("a|*.txt")), path);
    // The file exists, yet mode 2 returns it without a question.
    EXPECT_TRUE(prompts.messages.isEmpty());

    prompts.files.push_back(path);
    prompts.answers.push_back(Prompts::Answer::Yes);
    EXPECT_EQ(ShowFileDialog(prompts, control, 1, QStringLiteral("出力"), QStringLiteral("a|*.txt")), path);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].buttons, Prompts::Buttons::YesNo);
    // Button positions count from 1, so 2 makes "No" the default and a hasty Enter does not
    // replace the file.
    EXPECT_EQ(prompts.messages[0].defaultButton, 2);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Ecard.txt")));

    // "No" goes back to the dialog; cancelling it then gives "".
    prompts.files.push_back(path);
    // Just one path is queued, so the dialog that reopens after "No" finds none and is cancelled.
    prompts.answers.push_back(Prompts::Answer::No);
    EXPECT_EQ(ShowFileDialog(prompts, control, 1, QStringLiteral("出力"), QStringLiteral("a|*.txt")),
              QString());
    // One dialog for mode 2, one for the confirmed mode 1, and two for the round with "No".
    EXPECT_EQ(prompts.fileDialogs.size(), 4);
}

TEST_F(FileDialogFixture, ChoiceThatCannotBeUsedGivesEmpty)
{
    // Each row breaks one condition: the folder must exist, mode 0 needs an existing file, a
    // folder is no file, and a mode outside 0 to 2 is not accepted.
    const struct
    {
        const char* name;
        int mode;
        QString path;
    } cases[] = {
        {"folder of the path missing", 2, dir.filePath(QStringLiteral("no/such/Ecard.txt"))},
        {"open of a missing file", 0, dir.filePath(QStringLiteral("missing.txt"))},
        {"a folder chosen as file", 2, dir.path()},
        {"unknown mode", 3, dir.filePath(QStringLiteral("x.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops any path that an earlier case did not take, which would otherwise be handed to
        // this case first.
        prompts.files.clear();
        prompts.files.push_back(c.path);
        EXPECT_EQ(ShowFileDialog(prompts, control, c.mode, QStringLiteral("t"), QStringLiteral("a|*")),
                  QString());
    }
}

TEST_F(FileDialogFixture, InitialNameGoesInAndChosenFileTypeComesOut)
{
    // Three pairs of name and pattern, numbered from 1: lap files are 1, CSV is 2 with two
    // patterns, all files is 3.
    const QString filter = QStringLiteral("ラップファイル (*.lap)|*.lap|CSV|*.csv;*.txt|すべて|*.*");
    // The type asked for is kept if the chosen name fits it, even where an earlier one fits too:
    // "a.csv" with 3 asked stays 3. Otherwise the index moves to a type that fits, without regard
    // to case: "a.TXT" with 1 asked gives 2 through *.txt, and "a.dat" with 2 asked gives 3.
    const struct
    {
        const char* name;
        int asked;
        QString chosen;
        int expected;
    } cases[] = {
        {"asked type fits", 1, QStringLiteral("a.lap"), 1},
        {"another type fits", 1, QStringLiteral("a.TXT"), 2},
        {"only all files fits", 2, QStringLiteral("a.dat"), 3},
        {"all files asked keeps it", 3, QStringLiteral("a.csv"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are set in each round because the previous call wrote its results into them.
        control.fileName = QStringLiteral("keyword");
        control.filterIndex = c.asked;
        prompts.files.push_back(dir.filePath(c.chosen));
        ShowFileDialog(prompts, control, 2, QStringLiteral("ラップファイル保存"), filter);
        EXPECT_EQ(prompts.fileDialogs.last().defaultButton, c.asked); // filter index handed in
        EXPECT_EQ(control.filterIndex, c.expected);
    }
}

// Covers the two ends of the path: how the proposed name and the initial folder make the dialog's
// starting path, and how the default extension is added to the name that comes back.
TEST_F(FileDialogFixture, StartsInTheInitialFolderAndAddsTheExtensionToASavedNameWithoutOne)
{
    // The initial folder works with or without a final separator: both forms put the name straight
    // into it. A proposed name that is already a full path ignores the folder, and without a
    // folder the name stands alone. "result" becomes "result.csv", while "result.TXT" keeps its
    // own extension and gets no second one.
    const struct
    {
        const char* name;
        int mode;
        QString fileName;
        QString initDir;
        QString expectedInitial;
        QString chosen;
        QString expected;
    } cases[] = {
        {"save: name in the folder, extension added", 1, QStringLiteral("春の大会"), dir.path() + QLatin1Char('/'),
         dir.filePath(QStringLiteral("春の大会")), QStringLiteral("result"), QStringLiteral("result.csv")},
        {"save without asking: extension added", 2, QStringLiteral("k"), dir.path(), dir.filePath(QStringLiteral("k")),
         QStringLiteral("result"), QStringLiteral("result.csv")},
        {"its own extension stays", 1, QStringLiteral("k"), dir.path(), dir.filePath(QStringLiteral("k")),
         QStringLiteral("result.csv"), QStringLiteral("result.csv")},
        {"another extension stays", 1, QStringLiteral("k"), dir.path(), dir.filePath(QStringLiteral("k")),
         QStringLiteral("result.TXT"), QStringLiteral("result.TXT")},
        {"a path of its own keeps its folder", 1, QStringLiteral("/elsewhere/k"), dir.path(),
         QStringLiteral("/elsewhere/k"), QStringLiteral("r"), QStringLiteral("r.csv")},
        {"no folder: the name alone", 1, QStringLiteral("k"), QString(), QStringLiteral("k"), QStringLiteral("r"),
         QStringLiteral("r.csv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous call wrote back, so no file name or filter index carries over
        // between cases.
        control = {};
        control.fileName = c.fileName;
        control.initDir = c.initDir;
        control.defaultExt = QStringLiteral("csv");
        // None of the chosen files exists in the folder, so mode 1 has nothing to replace and no
        // answer needs to be queued.
        prompts.files.push_back(dir.filePath(c.chosen));
        EXPECT_EQ(ShowFileDialog(prompts, control, c.mode, QStringLiteral("出力"), QStringLiteral("CSV (*.csv)|*.csv")),
                  dir.filePath(c.expected));
        EXPECT_EQ(prompts.fileDialogs.last().initialPath, c.expectedInitial);
        // The control must hold the completed name, extension included, just like the return
        // value.
        EXPECT_EQ(control.fileName, dir.filePath(c.expected));
    }

    // A file to open is taken as it is named.
    const QString path = existing();
    control = {};
    control.defaultExt = QStringLiteral("csv");
    prompts.files.push_back(path);
    EXPECT_EQ(ShowFileDialog(prompts, control, 0, QStringLiteral("t"), QStringLiteral("a|*.*")), path);
}

// The real dialog: opens in the folder of the proposed path with its name, and a name typed
// there without an extension is saved with the file type's.
TEST(WidgetPromptsFileDialog, OpensInTheProposedFolderAndTheTypedNameGetsTheExtension)
{
    QTemporaryDir dir;
    WidgetPrompts prompts;
    FileDialogControl control;
    control.fileName = QStringLiteral("春の大会");
    control.initDir = dir.path() + QLatin1Char('/');
    control.defaultExt = QStringLiteral("csv");
    // Shows that the timer's function met the dialog; without it, the checks inside could be
    // skipped unnoticed.
    bool seen = false;
    // ShowFileDialog blocks in the dialog's own event loop, so the dialog can be driven just from
    // there. The timer is set first and fires when that loop starts to handle events.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(), QStringLiteral("春の大会"));
        dialog->selectFile(QStringLiteral("result"));
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object. The direct connection runs it at once, closing the dialog within this
        // function.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    const QString path = ShowFileDialog(prompts, control, 1, QStringLiteral("出力"), QStringLiteral("CSV形式 (*.csv)|*.csv"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("result.csv"));
    EXPECT_EQ(QFileInfo(path).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
}

// Pairs separated by "|" become Qt's list separated by ";;", with the patterns in brackets and ";"
// turned into a blank. A name that already shows its pattern keeps it, hence the doubled "(*.csv)
// (*.csv)". "*.*" becomes "*", as Qt's wildcard would otherwise demand a dot in the name.
TEST(QtNameFilters, SystemFilterBecomesQtFilters)
{
    const struct
    {
        QString system;
        QString qt;
    } cases[] = {
        {QStringLiteral("Ｅカード記録ファイル|Ecard.txt"), QStringLiteral("Ｅカード記録ファイル (Ecard.txt)")},
        {QStringLiteral("CSV形式 (*.csv)|*.csv|All|*.*"),
         QStringLiteral("CSV形式 (*.csv) (*.csv);;All (*)")},
        {QStringLiteral("Text|*.txt;*.log"), QStringLiteral("Text (*.txt *.log)")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system.toStdString());
        EXPECT_EQ(ToQtNameFilters(c.system), c.qt);
    }
}

// Answers the message box that opens next, after checking what it shows.
TEST(WidgetPromptsBox, ShowsIconButtonsAndDefaultAsAsked)
{
    // The default button is a position counted from 1 within the button set: 2 of yes/no is No,
    // and 3 of yes/no/cancel is Cancel. In three rows the pressed button differs from the default,
    // so the answer is shown to follow the click.
    const struct
    {
        const char* name;
        Prompts::Icon icon;
        Prompts::Buttons buttons;
        int defaultButton;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButton qtDefault;
        QMessageBox::StandardButton press;
        Prompts::Answer answer;
    } cases[] = {
        {"critical ok", Prompts::Icon::Critical, Prompts::Buttons::Ok, 1, QMessageBox::Critical,
         QMessageBox::Ok, QMessageBox::Ok, Prompts::Answer::Ok},
        {"question yes/no, no default", Prompts::Icon::Question, Prompts::Buttons::YesNo, 2,
         QMessageBox::Question, QMessageBox::No, QMessageBox::Yes, Prompts::Answer::Yes},
        {"exclamation ok/cancel", Prompts::Icon::Exclamation, Prompts::Buttons::OkCancel, 1,
         QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Cancel, Prompts::Answer::Cancel},
        {"no icon yes/no/cancel, third default", Prompts::Icon::None,
         Prompts::Buttons::YesNoCancel, 3, QMessageBox::NoIcon, QMessageBox::Cancel,
         QMessageBox::No, Prompts::Answer::No},
        {"information retry/cancel", Prompts::Icon::Information, Prompts::Buttons::RetryCancel, 1,
         QMessageBox::Information, QMessageBox::Retry, QMessageBox::Retry, Prompts::Answer::Retry},
    };
    WidgetPrompts prompts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // Message blocks until the box closes, so the checks and the click run from a timer inside
        // the box's event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("題"));
            EXPECT_EQ(box->text(), QStringLiteral("本文"));
            EXPECT_EQ(box->icon(), c.qtIcon);
            EXPECT_EQ(box->defaultButton(), box->button(c.qtDefault));
            // The click closes the box and lets Message return, so the checks on the box have to
            // come before it.
            box->button(c.press)->click();
        });
        EXPECT_EQ(prompts.Message(QStringLiteral("本文"), QStringLiteral("題"), c.icon, c.buttons,
                                  c.defaultButton),
                  c.answer);
        EXPECT_TRUE(seen);
    }
}
