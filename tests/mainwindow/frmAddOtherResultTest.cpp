// The hand-entered result dialog over real tables: the text each typed result is stored as in
// "Other.txt" and its place after the rebuild, the class as typed, the not-competing mark, repeated
// entries, the keys and the ways out that store nothing.
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "QtPrinters.h"
#include "clsOtherDataTable.h"
#include "frmAddOtherResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Read1001 = QStringLiteral("25/06/01 10:30:00");

class AddOtherResultFolder
{
public:
    AddOtherResultFolder()
    {
        folder.WriteClasses();
        // 1001 runs M21 and W21 in 0:30:00.
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")), {FullCourseCard(Read1001, 1001, "00:30:10")});
        folder.Write(folder.DataFile(QStringLiteral("Name.csv")),
                     {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("1001,Taro,Club A")});
    }

    QString OtherFile() const { return folder.DataFile(QStringLiteral("Other.txt")); }
    QStringList OtherLines() const { return DetailTestFolder::Lines(OtherFile()); }

    DetailTestFolder folder;
};

struct Entry
{
    QString runner = QStringLiteral("Hand");
    QString club = QStringLiteral("Club H");
    QString course = QStringLiteral("M21");
    QString result;
    bool notCompete = false;
};

void Fill(frmAddOtherResult& dialog, const Entry& entry)
{
    Child<QLineEdit>(dialog, "txtRunnerName")->setText(entry.runner);
    Child<QLineEdit>(dialog, "txtClubName")->setText(entry.club);
    Child<QComboBox>(dialog, "cboCourseList")->setEditText(entry.course);
    Child<QLineEdit>(dialog, "txtResult")->setText(entry.result);
    Child<QCheckBox>(dialog, "chkNotCompete")->setChecked(entry.notCompete);
}

// Opens a dialog on the main window, fills it and presses OK.
void AddByDialog(TestMainForm& form, const Entry& entry)
{
    frmAddOtherResult dialog;
    dialog.SetData(form);
    Fill(dialog, entry);
    Child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

QString Line(const QString& result, const QString& course = QStringLiteral("M21"),
             const QString& tail = QString())
{
    return QStringLiteral("OtherResultData: Result=") + result + QStringLiteral(";CourseName=") + course
           + QStringLiteral(";NameData=Hand,Club H;") + tail;
}

} // namespace

TEST(frmAddOtherResultTest, TypedResultsAreStoredAsTheTimeThatWasCheckedAndRanked)
{
    struct Case
    {
        const char* typed;
        const char* stored;
        QStringList m21; // the class's lines after the rebuild, "rank|runner|result"
    };
    const Case cases[] = {
        {"1234", "0:12:34", {"1|Hand|0:12:34", "2|Taro|0:30:00"}},
        {"12:34", "0:12:34", {"1|Hand|0:12:34", "2|Taro|0:30:00"}},
        {"45", "0:00:45", {"1|Hand|0:00:45", "2|Taro|0:30:00"}},
        {"1:23:45", "1:23:45", {"1|Taro|0:30:00", "2|Hand|1:23:45"}},
        {"01:23:45", "1:23:45", {"1|Taro|0:30:00", "2|Hand|1:23:45"}},
        {"DNF", "DNF", {"1|Taro|0:30:00", "|Hand|DNF"}},
        {"ＤＮＦ", "ＤＮＦ", {"1|Taro|0:30:00", "|Hand|ＤＮＦ"}},
        {"1:75", "1:75", {"1|Taro|0:30:00", "|Hand|1:75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AddOtherResultFolder data;
        const auto form = data.folder.Open();
        AddByDialog(*form, {.result = QString::fromUtf8(c.typed)});

        EXPECT_EQ(data.OtherLines(), QStringList{Line(QString::fromUtf8(c.stored))});
        EXPECT_EQ(form->shownGrid.value(QStringLiteral("M21")), c.m21);
        // A reopen reads back what the rebuild showed.
        const auto reopened = data.folder.Open();
        EXPECT_EQ(reopened->CurrentGrid().value(QStringLiteral("M21")), c.m21);
    }
}

TEST(frmAddOtherResultTest, StoresTheClassAsTypedAndMarksANotCompetingEntry)
{
    AddOtherResultFolder data;
    const auto form = data.folder.Open();
    AddByDialog(*form, {.course = QStringLiteral("m21"), .result = QStringLiteral("1234")});
    AddByDialog(*form, {.course = QStringLiteral("W21"), .result = QStringLiteral("2000"), .notCompete = true});
    AddByDialog(*form, {.course = QStringLiteral("M12"), .result = QStringLiteral("1000")});

    EXPECT_EQ(data.OtherLines(), (QStringList{Line("0:12:34", "m21"), Line("0:20:00", "W21", "NotCompete=True;"),
                                             Line("0:10:00", "M12")}));
    // The class lookup ignores letter case; a class that does not exist lists it nowhere.
    EXPECT_EQ(form->shownGrid.value(QStringLiteral("M21")), (QStringList{"1|Hand|0:12:34", "2|Taro|0:30:00"}));
    EXPECT_EQ(form->shownGrid.value(QStringLiteral("W21")), (QStringList{"参考|Hand|0:20:00", "1|Taro|0:30:00"}));
    EXPECT_FALSE(form->shownGrid.contains(QStringLiteral("M12")));
}

TEST(frmAddOtherResultTest, TheSameInputTwiceGivesTwoLinesAndKeepsTheSelectedClass)
{
    AddOtherResultFolder data;
    const auto form = data.folder.Open();
    const Entry entry{.result = QStringLiteral("2500")};
    AddByDialog(*form, entry);
    AddByDialog(*form, entry);

    EXPECT_EQ(data.OtherLines(), (QStringList{Line("0:25:00"), Line("0:25:00")}));
    EXPECT_EQ(form->shownGrid.value(QStringLiteral("M21")),
              (QStringList{"1|Hand|0:25:00", "1|Hand|0:25:00", "3|Taro|0:30:00"}));
    EXPECT_EQ(form->refreshDataCount, 2);
    EXPECT_EQ(form->refreshViewCalls, (QList<bool>{false, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(frmAddOtherResultTest, OpensEmptyWithEveryClassAndTakesTextsUntrimmed)
{
    AddOtherResultFolder data;
    const auto form = data.folder.Open();
    frmAddOtherResult dialog;
    dialog.SetData(*form);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("記録追加"));
    auto* combo = Child<QComboBox>(dialog, "cboCourseList");
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"M21", "W21", "Long"}));
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "txtRunnerName")->text().isEmpty());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chkNotCompete")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "txtResult")->testAttribute(Qt::WA_InputMethodEnabled));

    // The focus moves name, club, class, result, 参考記録, OK, cancel.
    const QStringList order{"txtRunnerName", "txtClubName", "cboCourseList", "txtResult",
                            "chkNotCompete", "cmdOK", "cmdCancel"};
    QStringList chain;
    QWidget* widget = Child<QWidget>(dialog, "txtRunnerName");
    for (int i = 0; widget && i < 40 && chain.size() < order.size(); ++i, widget = widget->nextInFocusChain()) {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
    }
    EXPECT_EQ(chain, order);

    Fill(dialog, {.runner = QStringLiteral(" Hand "), .club = QString(), .course = QStringLiteral(" M21 "),
                  .result = QStringLiteral(" 1234 ")});
    Child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(data.OtherLines(),
              QStringList{QStringLiteral("OtherResultData: Result=0:12:34;CourseName= M21 ;NameData= Hand ,;")});
}

TEST(frmAddOtherResultTest, EnterConfirmsAndATypedClassKeepsItsCase)
{
    AddOtherResultFolder data;
    const auto form = data.folder.Open();
    frmAddOtherResult dialog;
    dialog.SetData(*form);
    dialog.show();
    Fill(dialog, {.course = QString(), .result = QStringLiteral("1234")});

    // Typed into the class box, 'm21' is not completed to the item 'M21'.
    auto* combo = Child<QComboBox>(dialog, "cboCourseList");
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("m21"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(data.OtherLines(), QStringList{Line("0:12:34", "m21")});
}

TEST(frmAddOtherResultTest, CancelEscAndTheCloseBoxStoreNothing)
{
    for (const char* way : {"cancel", "esc", "close box"}) {
        SCOPED_TRACE(way);
        AddOtherResultFolder data;
        const auto form = data.folder.Open();
        frmAddOtherResult dialog;
        dialog.SetData(*form);
        dialog.show();
        Fill(dialog, {.result = QStringLiteral("1234")});
        const QString w = QString::fromLatin1(way);
        if (w == QStringLiteral("cancel"))
            Child<QPushButton>(dialog, "cmdCancel")->click();
        else if (w == QStringLiteral("esc"))
            QTest::keyClick(Child<QLineEdit>(dialog, "txtResult"), Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(data.OtherLines().isEmpty());
        EXPECT_EQ(form->OtherDataTable()->OtherResultDataList().Count(), 0);
        EXPECT_EQ(form->refreshDataCount, 0);
    }
}

TEST(frmAddOtherResultTest, AFailedAppendIsReportedAndStoresNothing)
{
    AddOtherResultFolder data;
    const auto form = data.folder.Open();
    DetailTestFolder::BlockFile(data.OtherFile());
    AddByDialog(*form, {.result = QStringLiteral("1234")});

    ASSERT_EQ(form->Reporter().messages.size(), 1);
    EXPECT_EQ(form->OtherDataTable()->OtherResultDataList().Count(), 0);
    EXPECT_EQ(form->shownGrid.value(QStringLiteral("M21")), QStringList{"1|Taro|0:30:00"});
}
