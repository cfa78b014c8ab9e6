// The card detail dialog over real tables: what it shows of a read, its layout, and how it ends
// after the nested name change and class override dialogs.
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "clsEcardTagData.h"
#include "frmEcardView.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QString Read1001 = QStringLiteral("25/06/01 10:30:00");
const QString Read1002 = QStringLiteral("25/06/01 10:31:00");
const QString Read1003 = QStringLiteral("25/06/01 10:32:00");

class frmEcardViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.WriteClasses();
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")),
                     {FullCourseCard(Read1001, 1001, "00:30:10") + QLatin1Char(';'),
                      FullCourseCard(Read1002, 1002, "00:35:10") + QLatin1Char(';'),
                      FullCourseCard(Read1003, 1003, "00:32:10") + QLatin1Char(';')});
        folder.Write(folder.DataFile(QStringLiteral("Name.csv")),
                     {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("1002,Hanako,Club B"),
                      QStringLiteral("1003,Saburo,Club D")});
        folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                     {QStringLiteral("SpecificData: UniqueKey=2506011032001003;NameData=Shiro,Club E;NotCompete=True;")});
        form = folder.Open();
    }

    QStringList ResultRows(frmEcardView& dialog)
    {
        QStringList rows;
        auto* grid = Child<QTableWidget>(dialog, "grdResult");
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + QLatin1Char('|') + grid->item(r, 1)->text()
                    + QLatin1Char('|') + grid->item(r, 2)->text();
        return rows;
    }

    QString LabelText(frmEcardView& dialog, const char* name)
    {
        auto* label = Child<QLabel>(dialog, name);
        return label ? label->text() : QStringLiteral("<missing>");
    }

    DetailTestFolder folder;
    std::unique_ptr<TestMainForm> form;
};

} // namespace

TEST_F(frmEcardViewTest, ShowsTheReadInEveryClassWithPlacesNameAndPunchTable)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1002, Read1002));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("詳細表示"));
    EXPECT_EQ(ResultRows(dialog), (QStringList{"M21|0:35:00|2", "W21|0:35:00|2"}));
    EXPECT_EQ(LabelText(dialog, "lblEcardNo"), QStringLiteral("1002"));
    EXPECT_EQ(LabelText(dialog, "lblRunnerName"), QStringLiteral("Hanako"));
    EXPECT_EQ(LabelText(dialog, "lblClubName"), QStringLiteral("Club B"));

    auto* grid = Child<QTableWidget>(dialog, "grdResult");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("クラス"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("順位"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    // The punch table holds the whole class list, the DNF class included.
    auto* punches = Child<QTableWidget>(dialog, "grdEcard");
    ASSERT_NE(punches, nullptr);
    EXPECT_EQ(punches->columnCount(), 2 + 3);
    EXPECT_EQ(punches->rowCount(), 6);
    EXPECT_EQ(punches->horizontalHeaderItem(4)->text(), QStringLiteral("Long"));
}

TEST_F(frmEcardViewTest, NotCompetingReadShowsReferenceAndItsOverrideName)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1003, Read1003));
    EXPECT_EQ(ResultRows(dialog), (QStringList{"M21|0:32:00|参考", "W21|0:32:00|参考"}));
    EXPECT_EQ(LabelText(dialog, "lblRunnerName"), QStringLiteral("Shiro"));
    EXPECT_EQ(LabelText(dialog, "lblClubName"), QStringLiteral("Club E"));
}

TEST_F(frmEcardViewTest, CardWithoutNameRecordShowsEmptyNameLabels)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1001, Read1001));
    EXPECT_EQ(LabelText(dialog, "lblEcardNo"), QStringLiteral("1001"));
    EXPECT_EQ(LabelText(dialog, "lblRunnerName"), QString());
    EXPECT_EQ(LabelText(dialog, "lblClubName"), QString());
    EXPECT_EQ(ResultRows(dialog), (QStringList{"M21|0:30:00|1", "W21|0:30:00|1"}));
}

TEST_F(frmEcardViewTest, ReadInNoClassShowsTheHeaderRowAlone)
{
    folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                 {QStringLiteral("SpecificData: UniqueKey=2506011030001001;CourseList=;")});
    form = folder.Open();
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1001, Read1001));
    auto* grid = Child<QTableWidget>(dialog, "grdResult");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 3);
}

TEST_F(frmEcardViewTest, ResultGridKeepsItsFittedWidthAtTheRightAndTheRestFollowsTheDialogSize)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1002, Read1002));
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(462, 335));
    auto* grid = Child<QTableWidget>(dialog, "grdResult");
    ASSERT_NE(grid, nullptr);
    const int gridWidth = grid->width();
    for (const QSize size : {QSize(600, 400), QSize(900, 600), QSize(500, 300)}) {
        SCOPED_TRACE(size.width());
        dialog.resize(size);
        const int w = size.width();
        EXPECT_EQ(grid->geometry(), QRect(w - 4 - gridWidth, 4, gridWidth, 97));
        EXPECT_EQ(Child<QWidget>(dialog, "picConsole")->geometry(), QRect(4, 4, w - gridWidth - 14, 97));
        EXPECT_EQ(Child<QWidget>(dialog, "pnlTagView")->geometry(), QRect(4, 107, w - 8, size.height() - 140));
        auto* close = Child<QPushButton>(dialog, "cmdOK");
        EXPECT_EQ(close->geometry().bottom() + 1, size.height() - 3);
        EXPECT_EQ(close->geometry().left(), (w - close->width()) / 2);
        EXPECT_TRUE(close->isDefault());
    }

    dialog.resize(100, 50);
    EXPECT_GE(dialog.width(), 400 - (dialog.frameGeometry().width() - dialog.width()));
    EXPECT_GE(dialog.height(), 200 - (dialog.frameGeometry().height() - dialog.height()));
}

TEST_F(frmEcardViewTest, CloseButtonEndsTheDialog)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1002, Read1002));
    WhenModal(QStringLiteral("frmEcardView"), [](QDialog& shown) {
        Child<QPushButton>(shown, "cmdOK")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(frmEcardViewTest, EachButtonClosesTheDialogAfterTheNestedDialogEnds)
{
    const struct
    {
        const char* button;
        const char* nested;
        const char* nestedButton;
    } cases[] = {
        {"cmdNameChange", "frmChangeName", "cmdOK"},
        {"cmdNameChange", "frmChangeName", "cmdCancel"},
        {"cmdChangeCourse", "frmChangeCourse", "cmdOK"},
        {"cmdChangeCourse", "frmChangeCourse", "cmdCancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.nestedButton);
        frmEcardView dialog;
        dialog.SetData(*form, form->Read(1002, Read1002));
        bool nestedShown = false;
        WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& shown) {
            WhenModal(QString::fromLatin1(c.nested), [&](QDialog& nested) {
                nestedShown = nested.parentWidget() == &shown;
                Child<QPushButton>(nested, c.nestedButton)->click();
            });
            Child<QPushButton>(shown, c.button)->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(nestedShown);
    }
}
