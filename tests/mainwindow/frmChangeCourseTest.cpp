// The class override dialog over real tables: how it opens from the read's override, what OK
// stores in "Other.txt", the rebuilt results and a reopen, and a failed write.
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "clsEcardTagData.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "frmChangeCourse.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The read time and the card number together make the key below: "25/06/01 10:30:00" with card
// 1001 gives 250601, 103000 and 1001.
const QString R1 = QStringLiteral("25/06/01 10:30:00");
const QString KeyR1 = QStringLiteral("2506011030001001");
// Start of an override line in "Other.txt". The items a case writes or expects follow directly
// after the semicolon.
const QString Head = QStringLiteral("SpecificData: UniqueKey=2506011030001001;");

// Fixture with two reads in a temporary data folder. A test writes the override first, then opens
// the form over the files, drives the dialog through its child widgets and compares the file, the
// form's records and a second form opened on the same folder.
class frmChangeCourseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No name file is written here, so a result line shows the card number in brackets,
        // "(1001)", unless the override brings a name. Card 1001 has the earlier time of the two,
        // and the cases expect it at rank 1.
        folder.WriteClasses();
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")),
                     {FullCourseCard(R1, 1001, "00:30:10"),
                      FullCourseCard(QStringLiteral("25/06/01 10:31:00"), 1002, "00:35:10")});
    }

    void WriteOverride(const QString& items)
    {
        // A null string means no override at all, so the file has to go: the cases of one test
        // share the folder, and a line stored by the case before would otherwise still apply.
        if (items.isNull())
            QFile::remove(folder.DataFile(QStringLiteral("Other.txt")));
        else
            folder.Write(folder.DataFile(QStringLiteral("Other.txt")), {Head + items});
    }

    // The read's result lines as "class|runner|rank".
    static QStringList Lines(const TestMainForm& f)
    {
        // Reads the form's results in memory, not the files, so it shows what the last rebuild
        // produced.
        QStringList lines;
        for (const auto& line : f.ResultManager()->ResultDataListOfEcard(KeyR1).Items())
            lines << line->CourseData()->CourseName() + QLatin1Char('|') + line->RunnerName()
                     + QLatin1Char('|') + line->Rank;
        return lines;
    }

    static QStringList Selected(QListWidget& list)
    {
        // Walks the rows from the top, so the names come in list order whatever the order of
        // selection. That is why "long,Gone,m21" is expected as M21, Long.
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->isSelected())
                names << list.item(row)->text();
        return names;
    }

    DetailTestFolder folder;
};

} // namespace

TEST_F(frmChangeCourseTest, OpensFromTheReadsOverride)
{
    // An item "CourseList=;" ticks the box with nothing selected, while a missing CourseList
    // leaves it unticked. The two must stay distinct, because an empty list takes the read out of
    // its classes.
    const struct
    {
        const char* name;
        QString override; // items after the key; null: no override
        bool listTicked;
        bool notCompeteTicked;
        QStringList selected;
    } cases[] = {
        {"NoOverride", QString(), false, false, {}},
        {"OverrideWithoutList", "NotCompete=True;", false, true, {}},
        {"EmptyList", "CourseList=;", true, false, {}},
        {"ListInOtherCaseWithAVanishedClass", "CourseList=long,Gone,m21;", true, false, {"M21", "Long"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteOverride(c.override);
        // The override must be on disk before this call, since the form gets its tables from the
        // folder here. The form is also declared before the dialog, so the dialog is destroyed
        // first.
        auto form = folder.Open();
        frmChangeCourse dialog;
        dialog.SetData(*form, form->Read(1001, R1));
        auto* list = Child<QListWidget>(dialog, "lstCourse");
        // Ends the whole test, not just this case, before a missing widget is dereferenced.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("クラス指定"));
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Long"));
        EXPECT_EQ(Child<QCheckBox>(dialog, "chkCourseList")->isChecked(), c.listTicked);
        EXPECT_EQ(Child<QCheckBox>(dialog, "chkNotCompete")->isChecked(), c.notCompeteTicked);
        EXPECT_EQ(list->isEnabled(), c.listTicked);
        EXPECT_EQ(Selected(*list), c.selected);
    }
}

TEST_F(frmChangeCourseTest, OkStoresTheOverrideAndRebuildsTheResults)
{
    // Compare the first two cases: with no CourseList the read lands in M21 and W21, with an empty
    // one it has no result line. In the order case rows 2 and 0 are selected, yet "M21,Long" is
    // stored, because the list is written from the top row down.
    const struct
    {
        const char* name;
        QString override;        // items after the key; null: no override
        int tickList;            // -1 leave, 0 untick, 1 tick
        QList<int> select;       // rows selected, in this order (added to what is selected)
        bool notCompete;
        QString appended;        // items after the key of the appended line
        QStringList lines;       // the read's lines after the rebuild and after a reopen
    } cases[] = {
        {"NothingTickedStoresNoListAndCompeting", QString(), -1, {}, false, "",
         {"M21|(1001)|1", "W21|(1001)|1"}},
        {"TickedWithNoneSelectedStoresAnEmptyList", QString(), 1, {}, false, "CourseList=;", {}},
        {"UntickedIgnoresTheSelection", "CourseList=M21;", 0, {1}, false, "",
         {"M21|(1001)|1", "W21|(1001)|1"}},
        {"ListOrderNotSelectionOrder", QString(), 1, {2, 0}, false, "CourseList=M21,Long;",
         {"M21|(1001)|1", "Long|(1001)|"}},
        {"VanishedClassIsDropped", "CourseList=Gone,w21;", -1, {}, false, "CourseList=W21;",
         {"W21|(1001)|1"}},
        {"NameFromTheNameChangeStays", "NameData=Hanako,Club B;CourseList=M21;", -1, {}, true,
         "NameData=Hanako,Club B;CourseList=M21;NotCompete=True;", {"M21|Hanako|参考"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteOverride(c.override);
        auto form = folder.Open();
        frmChangeCourse dialog;
        dialog.SetData(*form, form->Read(1001, R1));
        auto* list = Child<QListWidget>(dialog, "lstCourse");
        auto* tick = Child<QCheckBox>(dialog, "chkCourseList");
        ASSERT_TRUE(list && tick);
        // A click toggles the box, so it is sent only when the state differs from the wanted one.
        // Unlike setChecked it also emits clicked().
        if (c.tickList >= 0 && tick->isChecked() != (c.tickList == 1))
            tick->click();
        EXPECT_EQ(list->isEnabled(), tick->isChecked());
        // Selecting from code works on a disabled list too, which lets the unticked case prove
        // that OK leaves the selection out.
        for (int row : c.select)
            list->item(row)->setSelected(true);
        if (Child<QCheckBox>(dialog, "chkNotCompete")->isChecked() != c.notCompete)
            Child<QCheckBox>(dialog, "chkNotCompete")->click();
        Child<QPushButton>(dialog, "cmdOK")->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The stored line is looked for at the end of the file, as a case that starts with an
        // override already has an older line for the same key.
        EXPECT_EQ(DetailTestFolder::Lines(folder.DataFile(QStringLiteral("Other.txt"))).last(), Head + c.appended);
        EXPECT_EQ(Lines(*form), c.lines);
        // Changing classes alters ranks, so one full rebuild is expected, followed by one view
        // refresh with true.
        EXPECT_EQ(form->refreshDataCount, 1);
        EXPECT_EQ(form->refreshViewCalls, QList<bool>{true});
        EXPECT_EQ(form->shownGrid, form->CurrentGrid());
        EXPECT_TRUE(form->Reporter().messages.isEmpty());
        // Null means that no wait cursor is left behind once OK has finished.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // A second form knows only the files, so equal lines prove that the stored override alone
        // carries the change.
        auto reopened = folder.Open();
        EXPECT_EQ(Lines(*reopened), c.lines);
    }
}

TEST_F(frmChangeCourseTest, CancelStoresNothing)
{
    WriteOverride(QStringLiteral("CourseList=M21;"));
    auto form = folder.Open();
    frmChangeCourse dialog;
    dialog.SetData(*form, form->Read(1001, R1));
    // Unticks the box, so there is a pending change for Cancel to drop.
    Child<QCheckBox>(dialog, "chkCourseList")->click();
    Child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(DetailTestFolder::Lines(folder.DataFile(QStringLiteral("Other.txt"))).size(), 1);
    EXPECT_EQ(form->OtherDataTable()->SpecificData(KeyR1)->CourseList, QStringList{"M21"});
    EXPECT_EQ(form->refreshDataCount, 0);
}

TEST_F(frmChangeCourseTest, FailedWriteLeavesTheOverrideAndResultsAsTheyWere)
{
    WriteOverride(QStringLiteral("NameData=Hanako,Club B;CourseList=M21;"));
    auto form = folder.Open();
    // Kept so that the check after the failure can compare the very same record as well as its
    // fields.
    const auto overrideBefore = form->OtherDataTable()->SpecificData(KeyR1);
    ASSERT_NE(overrideBefore, nullptr);
    const auto gridBefore = form->CurrentGrid();
    // Blocked only after the form has loaded the override; from here on writing the file has to
    // fail.
    DetailTestFolder::BlockFile(folder.DataFile(QStringLiteral("Other.txt")));

    frmChangeCourse dialog;
    dialog.SetData(*form, form->Read(1001, R1));
    // Adds W21 to the selected M21, and the next line sets not competing. Either change would show
    // in the checks below if it reached the table.
    Child<QListWidget>(dialog, "lstCourse")->item(1)->setSelected(true);
    Child<QCheckBox>(dialog, "chkNotCompete")->click();
    Child<QPushButton>(dialog, "cmdOK")->click();

    // The dialog closes as accepted even though nothing was stored; the failure is told through
    // the form's reporter.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(form->Reporter().messages.size(), 1);
    EXPECT_FALSE(form->Reporter().messages.first().text.isEmpty());
    EXPECT_EQ(form->OtherDataTable()->SpecificData(KeyR1), overrideBefore);
    EXPECT_EQ(overrideBefore->CourseList, QStringList{"M21"});
    EXPECT_FALSE(overrideBefore->IsNotCompete);
    EXPECT_EQ(overrideBefore->NameData->RunnerName, QStringLiteral("Hanako"));
    // The results are rebuilt all the same, from the unchanged data.
    EXPECT_EQ(form->refreshDataCount, 1);
    EXPECT_EQ(form->CurrentGrid(), gridBefore);
    EXPECT_EQ(form->shownGrid, gridBefore);
    // Rank 1 and not "参考" shows that the not competing tick had no effect on the rebuilt results.
    EXPECT_EQ(Lines(*form), QStringList{"M21|Hanako|1"});
}
