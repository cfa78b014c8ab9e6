// The name change dialog over real tables: the three targets, the re-linked result lines, what a
// reopen shows, and failed writes that leave everything as it was.
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "clsEcardTagData.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsResultManager.h"
#include "frmChangeName.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Card 1001 read twice (R1, R2), card 1002 once; 1001 has a name in the data folder.
const QString R1 = QStringLiteral("25/06/01 10:30:00");
// Same card as R1 an hour later. The pair separates a change by card number, which reaches both
// reads, from one by key, which reaches a single read.
const QString R2 = QStringLiteral("25/06/01 11:30:00");
const QString R3 = QStringLiteral("25/06/01 10:31:00");
const QString KeyR1 = QStringLiteral("2506011030001001");
// First line of a name file. The expected file contents below start with it, also where the dialog
// has to create the file in the application folder.
const QString NameFileHeader = QStringLiteral("Ｅカード番号,名前,所属");

// Fixture for renaming. The helpers reduce a form to comparable text: the names per read on one
// side, the grid without names on the other, so a test can demand that the first changes and the
// second does not.
class frmChangeNameTest : public ::testing::Test
{
protected:
    // Also called by hand from the tests that loop over cases, to put these files back. It does
    // not touch "Other.txt" or the application folder's "Name.csv"; a caller has to reset those
    // itself.
    void SetUp() override
    {
        folder.WriteClasses();
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")),
                     {FullCourseCard(R1, 1001, "00:30:10"), FullCourseCard(R2, 1001, "00:31:10"),
                      FullCourseCard(R3, 1002, "00:35:10")});
        // Card 1002 has no record on purpose: its lines show "(1002)/", the number in brackets and
        // an empty club.
        folder.Write(folder.DataFile(QStringLiteral("Name.csv")),
                     {NameFileHeader, QStringLiteral("1001,Taro,Club A")});
    }

    // Names the result lines of one read show, one per line.
    static QStringList LineNames(const TestMainForm& f, const QString& readTime, qint32 ecardNo)
    {
        // Goes from time and card number to the read, from its key to its result lines. A read in
        // two classes gives two entries, so a line that kept its old name would be noticed.
        QStringList names;
        for (const auto& line : f.ResultManager()->ResultDataListOfEcard(f.Read(ecardNo, readTime)->UniqueKey()).Items())
            names << line->RunnerName() + QLatin1Char('/') + line->ClubName();
        return names;
    }

    // Classes, places and results of every line, without the names.
    static QStringList Places(const TestMainForm& f)
    {
        // Rows are texts split by "|". Field 0 and the fields from 2 on are kept and field 1, the
        // name, is left out: "a|b|c|d" under M21 becomes "M21:a|c|d".
        QStringList places;
        // Held in a local so that both iterators of the loop belong to the same map; two calls
        // could return two different copies.
        const auto grid = f.CurrentGrid();
        for (auto it = grid.cbegin(); it != grid.cend(); ++it)
            for (const QString& row : it.value())
                places << it.key() + QLatin1Char(':') + row.section(QLatin1Char('|'), 0, 0)
                              + QLatin1Char('|') + row.section(QLatin1Char('|'), 2);
        return places;
    }

    // Runs the dialog for the read: types the texts, picks the target, presses OK.
    static int Change(TestMainForm& f, const QString& readTime, qint32 ecardNo, int mode,
                      const QString& name, const QString& club)
    {
        // The order matters: SetData fills the text boxes with the current name, so the new texts
        // must be typed after it and the target chosen before OK is pressed.
        frmChangeName dialog;
        dialog.SetData(f, f.Read(ecardNo, readTime));
        Child<QLineEdit>(dialog, "txtRunnerName")->setText(name);
        Child<QLineEdit>(dialog, "txtClubName")->setText(club);
        // The mode is the number at the end of the button's name: 0 is the data folder, 1 the
        // application folder, 2 the override of this read. The temporary byte array lives until
        // the end of the statement, long enough for the lookup.
        Child<QRadioButton>(dialog, QStringLiteral("optChangeType_%1").arg(mode).toLatin1().constData())->setChecked(true);
        Child<QPushButton>(dialog, "cmdOK")->click();
        return dialog.result();
    }

    DetailTestFolder folder;
};

} // namespace

TEST_F(frmChangeNameTest, PreloadsTheReadsCurrentName)
{
    // The key holds 11:30, so this override belongs to the second read of card 1001 only.
    folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                 {QStringLiteral("SpecificData: UniqueKey=2506011130001001;NameData=Shiro,Club E;")});
    auto form = folder.Open();
    // Both reads have the same card number, yet the second shows Shiro because an override name
    // goes before the name record. Without a record the boxes stay empty; the "(1002)" of the
    // result lines is not offered as a name.
    const struct
    {
        const char* name;
        QString readTime;
        qint32 ecardNo;
        const char* runner;
        const char* club;
    } cases[] = {
        {"NameRecordOfTheNumber", R1, 1001, "Taro", "Club A"},
        {"OverrideNameFirst", R2, 1001, "Shiro", "Club E"},
        {"NoNameRecord", R3, 1002, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmChangeName dialog;
        dialog.SetData(*form, form->Read(c.ecardNo, c.readTime));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("名前変更"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtRunnerName")->text(), QString::fromUtf8(c.runner));
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtClubName")->text(), QString::fromUtf8(c.club));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "optChangeType_0")->isChecked());
        // Being the default button, OK is what the Enter key presses here.
        EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOK")->isDefault());
    }
}

TEST_F(frmChangeNameTest, EachTargetWritesItsFileAndRelinksItsLines)
{
    // Records are added, not replaced: the first case ends with two lines for 1001, and the
    // reopened folder shows Jiro, so the later line counts. The counter then stays at "1件",
    // because it counts numbers, while naming 1002 makes it "2件". A typed "Ji,ro" would break the
    // comma separated line, so its comma becomes the full-width "，", which the result lines show
    // at once.
    const struct
    {
        const char* name;
        int mode;
        QString readTime;
        qint32 ecardNo;
        const char* typedName;
        QString file;         // "data", "application" or "other"
        QStringList written;  // the file's lines afterwards
        QStringList namesR1, namesR2, namesR3;     // lines as shown at once
        QStringList reopenR1, reopenR2, reopenR3;  // and after the folder is opened again
        const char* counter;
    } cases[] = {
        {"DataFolderRenamesEveryReadOfTheNumber", 0, R1, 1001, "Jiro", "data",
         {NameFileHeader, "1001,Taro,Club A", "1001,Jiro,Club C"},
         {"Jiro/Club C", "Jiro/Club C"}, {"Jiro/Club C", "Jiro/Club C"}, {"(1002)/", "(1002)/"},
         {"Jiro/Club C", "Jiro/Club C"}, {"Jiro/Club C", "Jiro/Club C"}, {"(1002)/", "(1002)/"}, "1件"},
        {"DataFolderAddsANumberToTheCounter", 0, R3, 1002, "Jiro", "data",
         {NameFileHeader, "1001,Taro,Club A", "1002,Jiro,Club C"},
         {"Taro/Club A", "Taro/Club A"}, {"Taro/Club A", "Taro/Club A"}, {"Jiro/Club C", "Jiro/Club C"},
         {"Taro/Club A", "Taro/Club A"}, {"Taro/Club A", "Taro/Club A"}, {"Jiro/Club C", "Jiro/Club C"}, "2件"},
        {"DataFolderStoresSeparatorsFoldedAndShowsThem", 0, R1, 1001, "Ji,ro", "data",
         {NameFileHeader, "1001,Taro,Club A", "1001,Ji，ro,Club C"},
         {"Ji，ro/Club C", "Ji，ro/Club C"}, {"Ji，ro/Club C", "Ji，ro/Club C"}, {"(1002)/", "(1002)/"},
         {"Ji，ro/Club C", "Ji，ro/Club C"}, {"Ji，ro/Club C", "Ji，ro/Club C"}, {"(1002)/", "(1002)/"}, "1件"},
        // The data folder's record of the number wins again at the next open.
        {"ApplicationFolderShowsNowAndYieldsToTheDataFolderLater", 1, R1, 1001, "Jiro", "application",
         {NameFileHeader, "1001,Jiro,Club C"},
         {"Jiro/Club C", "Jiro/Club C"}, {"Jiro/Club C", "Jiro/Club C"}, {"(1002)/", "(1002)/"},
         {"Taro/Club A", "Taro/Club A"}, {"Taro/Club A", "Taro/Club A"}, {"(1002)/", "(1002)/"}, "1件"},
        {"OverrideRenamesThisReadOnly", 2, R1, 1001, "Jiro", "other",
         {"SpecificData: UniqueKey=" + KeyR1 + ";NameData=Jiro,Club C;"},
         {"Jiro/Club C", "Jiro/Club C"}, {"Taro/Club A", "Taro/Club A"}, {"(1002)/", "(1002)/"},
         {"Jiro/Club C", "Jiro/Club C"}, {"Taro/Club A", "Taro/Club A"}, {"(1002)/", "(1002)/"}, "1件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs this once per test, not per case, and the earlier cases have added
        // lines to the name file.
        SetUp(); // the folder as it started
        // Left over from a case with the override target, this file would go on renaming the first
        // read in later cases.
        QFile::remove(folder.DataFile(QStringLiteral("Other.txt")));
        QFile::remove(folder.ApplicationFile(QStringLiteral("Name.csv")));
        auto form = folder.Open();
        // Taken before the rename so that it can be compared afterwards: a new name must not move
        // a line to another class or change its place or result.
        const QStringList placesBefore = Places(*form);

        EXPECT_EQ(Change(*form, c.readTime, c.ecardNo, c.mode, QString::fromUtf8(c.typedName),
                         QStringLiteral("Club C")),
                  QDialog::Accepted);

        // The target decides both the folder and the file. The two name files share the file name
        // and differ in folder only.
        const QString path = c.file == "data" ? folder.DataFile(QStringLiteral("Name.csv"))
            : c.file == "application"         ? folder.ApplicationFile(QStringLiteral("Name.csv"))
                                              : folder.DataFile(QStringLiteral("Other.txt"));
        EXPECT_EQ(DetailTestFolder::Lines(path), c.written);
        // The three reads are checked together, which shows how far a change reaches: by number it
        // covers both reads of 1001, as an override just the first.
        EXPECT_EQ(LineNames(*form, R1, 1001), c.namesR1);
        EXPECT_EQ(LineNames(*form, R2, 1001), c.namesR2);
        EXPECT_EQ(LineNames(*form, R3, 1002), c.namesR3);
        EXPECT_EQ(Places(*form), placesBefore);
        // Names are linked anew in the existing lines, so no rebuild is expected and the view is
        // refreshed with false. The class dialog's tests expect a rebuild and true.
        EXPECT_EQ(form->refreshDataCount, 0);
        EXPECT_EQ(form->refreshViewCalls, QList<bool>{false});
        EXPECT_EQ(form->shownGrid, form->CurrentGrid());
        EXPECT_EQ(form->shownNameCounter, QString::fromUtf8(c.counter));
        EXPECT_TRUE(form->Reporter().messages.isEmpty());

        // Loads from disk again. For the application folder the outcome differs from what was
        // shown before: Jiro at first, Taro after the reopen.
        auto reopened = folder.Open();
        EXPECT_EQ(LineNames(*reopened, R1, 1001), c.reopenR1);
        EXPECT_EQ(LineNames(*reopened, R2, 1001), c.reopenR2);
        EXPECT_EQ(LineNames(*reopened, R3, 1002), c.reopenR3);
    }
}

TEST_F(frmChangeNameTest, OverrideKeepsItsClassesAndNotCompeting)
{
    // The existing override has classes and the not competing mark but no name, so the rename has
    // to merge with it.
    folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                 {"SpecificData: UniqueKey=" + KeyR1 + ";CourseList=M21,W21;NotCompete=True;"});
    auto form = folder.Open(-9); // the override, not the rule, gives both classes
    ASSERT_EQ(Change(*form, R1, 1001, 2, QStringLiteral("Jiro"), QStringLiteral("Club C")), QDialog::Accepted);

    // The new line repeats the untouched items beside the name. Were only NameData written, the
    // classes and the mark would be lost when the file is loaded.
    EXPECT_EQ(DetailTestFolder::Lines(folder.DataFile(QStringLiteral("Other.txt"))).last(),
              "SpecificData: UniqueKey=" + KeyR1 + ";NameData=Jiro,Club C;CourseList=M21,W21;NotCompete=True;");
    const auto stored = form->OtherDataTable()->SpecificData(KeyR1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->CourseList, QStringList({"M21", "W21"}));
    EXPECT_TRUE(stored->IsNotCompete);
    EXPECT_EQ(LineNames(*form, R1, 1001), (QStringList{"Jiro/Club C", "Jiro/Club C"}));

    auto reopened = folder.Open(-9);
    QStringList lines;
    for (const auto& line : reopened->ResultManager()->ResultDataListOfEcard(KeyR1).Items())
        lines << line->CourseData()->CourseName() + QLatin1Char('|') + line->RunnerName() + QLatin1Char('|') + line->Rank;
    // "参考" in place of a rank shows that the read is still not competing after the reopen.
    EXPECT_EQ(lines, (QStringList{"M21|Jiro|参考", "W21|Jiro|参考"}));
}

TEST_F(frmChangeNameTest, CancelChangesNothing)
{
    auto form = folder.Open();
    frmChangeName dialog;
    dialog.SetData(*form, form->Read(1001, R1));
    Child<QLineEdit>(dialog, "txtRunnerName")->setText(QStringLiteral("Jiro"));
    Child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The header and Taro's record, as SetUp wrote them.
    EXPECT_EQ(DetailTestFolder::Lines(folder.DataFile(QStringLiteral("Name.csv"))).size(), 2);
    EXPECT_EQ(LineNames(*form, R1, 1001), (QStringList{"Taro/Club A", "Taro/Club A"}));
    EXPECT_TRUE(form->refreshViewCalls.isEmpty());
}

TEST_F(frmChangeNameTest, FailedWriteLeavesTablesLinesAndViewAsTheyWere)
{
    // One case per target. The blocked path must be the file which that mode writes, or the write
    // would succeed.
    const struct
    {
        const char* name;
        int mode;
        bool inApplicationFolder;
        const char* blocked;
    } cases[] = {
        {"DataFolderNameFile", 0, false, "Name.csv"},
        {"ApplicationFolderNameFile", 1, true, "Name.csv"},
        {"OtherFile", 2, false, "Other.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The override names M21 only and has no NameData. That is why one line is expected for
        // this read, and why a name appearing in the record would reveal a half-done change.
        folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                     {"SpecificData: UniqueKey=" + KeyR1 + ";CourseList=M21;"});
        QFile::remove(folder.ApplicationFile(QStringLiteral("Name.csv")));
        auto form = folder.Open();
        // Grid, shown grid and both records are captured after opening and before the block, as
        // the state the failed write has to leave.
        const auto gridBefore = form->CurrentGrid();
        const auto shownBefore = form->shownGrid;
        const auto nameBefore = form->NameDataTable()->NameData(1001);
        const auto overrideBefore = form->OtherDataTable()->SpecificData(KeyR1);
        ASSERT_NE(overrideBefore, nullptr);
        // The file name is appended directly, so both folder texts have to end with a separator.
        const QString blocked = (c.inApplicationFolder ? folder.ApplicationFolder() : folder.DataFolder())
            + QString::fromLatin1(c.blocked);
        DetailTestFolder::BlockFile(blocked);

        EXPECT_EQ(Change(*form, R1, 1001, c.mode, QStringLiteral("Jiro"), QStringLiteral("Club C")),
                  QDialog::Accepted);

        // Exactly one message: the failure is reported, and not twice.
        ASSERT_EQ(form->Reporter().messages.size(), 1);
        EXPECT_FALSE(form->Reporter().messages.first().text.isEmpty());
        EXPECT_EQ(form->CurrentGrid(), gridBefore);
        EXPECT_EQ(form->shownGrid, shownBefore);
        EXPECT_TRUE(form->refreshViewCalls.isEmpty());
        // Compares the record itself and then its name, so neither a replaced record nor one
        // edited in place would pass.
        EXPECT_EQ(form->NameDataTable()->NameData(1001), nameBefore);
        EXPECT_EQ(nameBefore->RunnerName, QStringLiteral("Taro"));
        EXPECT_EQ(form->OtherDataTable()->SpecificData(KeyR1), overrideBefore);
        EXPECT_EQ(overrideBefore->NameData, nullptr);
        EXPECT_EQ(overrideBefore->CourseList, QStringList{"M21"});
        EXPECT_EQ(LineNames(*form, R1, 1001), QStringList{"Taro/Club A"});
        // Clears the blocked path, which is removed as a directory. Without this the next case
        // could not write its starting files there.
        QDir(blocked).removeRecursively();
    }
}
