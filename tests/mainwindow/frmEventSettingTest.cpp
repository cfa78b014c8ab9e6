/*
 * Checks the dialog that edits an event's name, date and file keyword against a real data folder
 * panel in a temporary folder. Each test opens the dialog with a fixed current time, types into
 * its three boxes and clicks a button. It then reads the result back from the panel and from the
 * recorded messages. OK hands over the values only after the date, the name and the keyword have
 * passed in that order, and Cancel leaves the panel as it was.
 */
#include "frmEventSetting.h"

#include "ScriptedPrompts.h"
#include "ctlDataFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EventSettingDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctlDataFolder::Services services;
        // The registry file lies in the temporary folder, so the tests leave the user's own
        // settings alone.
        services.registryFile = dir.path() + "/Registry.ini";
        panel = std::make_unique<ctlDataFolder>(prompts, services);
        panel->SelectFolder(dir.path() + "/");
    }

    std::unique_ptr<frmEventSetting> OpenDialog()
    {
        // The dialog gets the clock as a function that reads the fixture's member, so the fixture
        // must outlive the dialog.
        auto dialog = std::make_unique<frmEventSetting>(prompts, [this] { return today; });
        // The panel is handed over as a plain pointer and stays owned by the fixture.
        dialog->setDataFolderControl(panel.get());
        dialog->show();
        return dialog;
    }
    static QLineEdit* Box(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(name);
    }
    static void Type(QWidget* dialog, const QString& name, const QString& date, const QString& key)
    {
        Box(dialog, "txtEventName")->setText(name);
        Box(dialog, "txtEventDate")->setText(date);
        Box(dialog, "txtFileName")->setText(key);
    }

    // The panel is declared after the folder and the prompts it was built with, so it is destroyed
    // before them.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<ctlDataFolder> panel;
    // The time of day is set on purpose: only the day may appear in the date and keyword boxes.
    DayTime today = DayTimes::FromParts(2024, 6, 9, 15, 30, 0);
};

} // namespace

TEST_F(EventSettingDialog, UnsetEventShowsAnEmptyNameAndTodayForDateAndKeyword)
{
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("名称・日程設定"));
    EXPECT_EQ(Box(dialog.get(), "txtEventName")->text(), QString());
    EXPECT_EQ(Box(dialog.get(), "txtEventDate")->text(), QStringLiteral("2024/06/09"));
    EXPECT_EQ(Box(dialog.get(), "txtFileName")->text(), QStringLiteral("20240609"));

    panel->SetEventSetting(QStringLiteral("大会"), DayTimes::FromParts(2023, 1, 2), "");
    dialog = OpenDialog();
    EXPECT_EQ(Box(dialog.get(), "txtEventName")->text(), QStringLiteral("大会"));
    EXPECT_EQ(Box(dialog.get(), "txtEventDate")->text(), QStringLiteral("2023/01/02"));
    // With no keyword stored, the proposal comes from the event's own date, 2023/01/02, and not
    // from today.
    EXPECT_EQ(Box(dialog.get(), "txtFileName")->text(), QStringLiteral("20230102"));

    panel->SetEventSetting(QStringLiteral("名称未設定"), DayTimes::FromParts(2023, 1, 2), "全日本Cup");
    dialog = OpenDialog();
    EXPECT_EQ(Box(dialog.get(), "txtEventName")->text(), QString());
    // Characters outside ASCII become "u" and their hexadecimal code, 全 = u5168, 日 = u65e5, 本 =
    // u672c, and "Cup" turns to lower case. The default name shows as an empty box.
    EXPECT_EQ(Box(dialog.get(), "txtFileName")->text(), QStringLiteral("u5168u65e5u672ccup"));
}

TEST_F(EventSettingDialog, OkChecksDateThenNameThenKeywordAndStaysOpen)
{
    // The first case fails on all three boxes but reports the date alone, which fixes the order of
    // the checks.
    const struct
    {
        const char* label;
        QString name, date, key;
        QString message;
    } cases[] = {
        {"not a date and no name", "", "abc", "", "日程が入力されていません"},
        {"a time without a date", "大会", "10:00", "k", "日程が入力されていません"},
        {"no name", "", "2024/5/1", "k", "名称が入力されていません"},
        {"no keyword", "大会", "2024/05/01", "", "ファイル名キーワードが入力されていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.messages.clear();
        auto dialog = OpenDialog();
        Type(dialog.get(), c.name, c.date, c.key);
        dialog->findChild<QPushButton*>("cmdOK")->click();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("名称・日程設定"));
        EXPECT_EQ(prompts.messages[0].icon, Prompts::Icon::Critical);
        EXPECT_TRUE(dialog->isVisible());
        // A refused date stays in the box as typed, so the user can correct it, and the panel
        // still has its default name.
        EXPECT_EQ(Box(dialog.get(), "txtEventDate")->text(), c.date);
        EXPECT_EQ(panel->EventName(), QStringLiteral("名称未設定"));
    }
}

TEST_F(EventSettingDialog, OkHandsTheTypedValuesToThePanel)
{
    // A single blank counts as filled in and is stored as it is. Full-width digits and slashes are
    // read like plain ones, and the keyword is stored in lower case.
    const struct
    {
        const char* label;
        QString name, date, key;
        QString storedName;
        DayTime storedDate;
        QString storedKey;
    } cases[] = {
        {"plain", "春の大会", "2024/05/01", "Spring", "春の大会", DayTimes::FromParts(2024, 5, 1),
         "spring"},
        {"full-width date, blanks untrimmed", " ", "２０２４／５／１", " ", " ",
         DayTimes::FromParts(2024, 5, 1), " "},
        {"date with a time keeps the day", "x", "2024/05/01 10:00", "k", "x",
         DayTimes::FromParts(2024, 5, 1), "k"},
        {"the default name typed", "名称未設定", "2024/05/01", "k", "名称未設定",
         DayTimes::FromParts(2024, 5, 1), "k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.messages.clear();
        auto dialog = OpenDialog();
        Type(dialog.get(), c.name, c.date, c.key);
        dialog->findChild<QPushButton*>("cmdOK")->click();
        EXPECT_TRUE(prompts.messages.isEmpty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(panel->EventName(), c.storedName);
        // A date is stored as a floating-point number with the time as its fraction, so 10:00 left
        // in would miss by about 0.42.
        EXPECT_DOUBLE_EQ(panel->EventDate(), c.storedDate);
        EXPECT_EQ(panel->FileName(), c.storedKey);
    }
}

TEST_F(EventSettingDialog, CancelChangesNothing)
{
    auto dialog = OpenDialog();
    Type(dialog.get(), "大会", "2024/05/01", "k");
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(panel->EventName(), QStringLiteral("名称未設定"));
    // Cancel must not create the settings file either.
    EXPECT_FALSE(QFile::exists(dir.path() + "/Tarvel2.ini"));
}

TEST_F(EventSettingDialog, TabOrderRunsNameDateOkCancelKeyword)
{
    auto dialog = OpenDialog();
    QStringList order;
    QWidget* w = Box(dialog.get(), "txtEventName");
    // Walks the focus chain and notes five stops. Widgets that do not take the Tab key are passed
    // over. The chain is a ring, so the inner loop ends as long as one widget takes Tab.
    for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order, (QStringList{"txtEventName", "txtEventDate", "cmdOK", "cmdCancel",
                                  "txtFileName"}));
    EXPECT_TRUE(dialog->findChild<QPushButton*>("cmdOK")->isDefault());
}
