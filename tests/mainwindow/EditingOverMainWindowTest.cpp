// The editing dialogs over the real main window: a hand-entered result shows at once in the
// selected class, and new class settings reload the class list with nothing selected.
#include "MainWindowHarness.h"
#include "ModalDriver.h"

#include "frmAddOtherResult.h"
#include "frmCourseSetting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Writes the event with two reads before a test opens the window, as MakeOpen works on those
// files.
class EditingOverMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cards::WriteTwoReadEvent(h);
    }

    // The class names as the main window's list shows them, in its order.
    QStringList ClassList() const
    {
        QStringList names;
        QComboBox* list = h.Find<QComboBox>("cboCourseList");
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }

    MainWindowHarness h;
};

} // namespace

TEST_F(EditingOverMainWindow, HandEnteredResultShowsInTheSelectedClassAtOnce)
{
    frmMain& window = h.MakeOpen();
    h.ChooseClass(0);
    ASSERT_EQ(h.GridRows(), (QStringList{"1|山田太郎|1:02:03", "2|(5013)|1:10:00"}));

    // SetData ties the dialog to the open window, so OK can refresh it as well as write the file.
    frmAddOtherResult dialog;
    dialog.SetData(window);
    Child<QLineEdit>(dialog, "txtRunnerName")->setText(QStringLiteral("手入力"));
    Child<QComboBox>(dialog, "cboCourseList")->setEditText(QStringLiteral("M21A"));
    Child<QLineEdit>(dialog, "txtResult")->setText(QStringLiteral("1105"));
    Child<QPushButton>(dialog, "cmdOK")->click();

    // The typed 1105 is stored as 0:11:05, and the empty club leaves a bare comma after the name.
    EXPECT_EQ(h.ReadData(QStringLiteral("Other.txt")),
              QStringLiteral("OtherResultData: Result=0:11:05;CourseName=M21A;NameData=手入力,;\r\n"));
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->currentIndex(), 0);
    EXPECT_TRUE(h.Shown("grdResult"));
    // 0:11:05 beats 1:02:03, so the new line takes place 1 and the others move down, without the
    // class being chosen again.
    EXPECT_EQ(h.GridRows(), (QStringList{"1|手入力|0:11:05", "2|山田太郎|1:02:03", "3|(5013)|1:10:00"}));
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}

TEST_F(EditingOverMainWindow, NewClassSettingsReloadTheClassListWithNothingSelected)
{
    frmMain& window = h.MakeOpen();
    // Shows a class first, so that the reset of the selection and the hidden grid can be seen
    // afterwards.
    h.ChooseClass(1);
    ASSERT_TRUE(h.Shown("grdResult"));

    frmCourseSetting dialog(*h.prompts);
    dialog.SetData(window);
    Child<QTableWidget>(dialog, "grdClass")->setCurrentCell(0, 0); // M21A
    Child<QPushButton>(dialog, "cmdDelete")->click();
    Child<QPushButton>(dialog, "cmdOK")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    EXPECT_EQ(h.ReadData(QStringLiteral("Course.txt")), QStringLiteral("W21A,0,31,100\r\n"));
    EXPECT_EQ(ClassList(), QStringList{"W21A"});
    // With M21A gone the old index 1 no longer exists; the list is left at -1 until a class is
    // chosen.
    EXPECT_EQ(h.Find<QComboBox>("cboCourseList")->currentIndex(), -1);
    EXPECT_FALSE(h.Shown("grdResult"));
    // Both reads now fall to the one class left.
    h.ChooseClass(0);
    EXPECT_EQ(h.GridRows(), (QStringList{"1|山田太郎|1:02:03", "2|(5013)|1:10:00"}));
    EXPECT_TRUE(h.prompts->messages.isEmpty());
}
