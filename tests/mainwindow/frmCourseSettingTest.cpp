// The class settings dialog over real tables in a temporary data folder: the grids it fills,
// Add / Modify / Delete with scripted answers as one table of cases, what OK stores, a
// "Course.txt" that cannot be written, the header sort and the keys that must not close it.
#include "ColumnFitCheck.h"
#include "DetailTestFolder.h"
#include "ListDialogFixture.h"
#include "ModalDriver.h"
#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "clsCourseDataTable.h"
#include "clsEcardCourseData.h"
#include "ctlDataFolder.h"
#include "frmCourseSetting.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The prompts are compared word for word to tell the input boxes apart, so a changed text in the
// dialog has to be changed here as well.
const QString AddPrompt = QStringLiteral("クラス名を入力してください");
const QString ReentryPrompt = QStringLiteral("クラス名を入力しなおしてください");
const QString ModifyPrompt = QStringLiteral("【書式】\r\n  クラス名, スタートユニット, 第１コントロール, ...");
const QString SeparatorMessage = QStringLiteral("クラス名に「,」と「;」は使えません");
// The limit counts controls only. With start and finish a line may hold 52 codes; 53 are refused.
const QString TooManyCodesMessage = QStringLiteral("コントロールは50個までです");

// Patterns as the read grid shows them, used to find a read's row. The last one has no arrow and
// stands for a read from which no class can be made.
const QString P1001 = QStringLiteral("0→31→32→33→100→250");
const QString P1002 = QStringLiteral("0→31→100→250");
const QString P1003 = QStringLiteral("0→250");
const QString P1004 = QStringLiteral("0");

// Scripted answers that also record each input box as a short token: "add", "again" or
// "modify", followed by ":" and the default text when there is one.
class RecordingPrompts : public ScriptedPrompts
{
public:
    // Records first and then lets the base class answer, so a question is noted even when its
    // answer is a cancel.
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        // An unknown prompt is kept in full behind "?", so a failing comparison shows its text.
        QString token = prompt == AddPrompt       ? QStringLiteral("add")
                        : prompt == ReentryPrompt ? QStringLiteral("again")
                        : prompt == ModifyPrompt  ? QStringLiteral("modify")
                                                  : QStringLiteral("?") + prompt;
        const QString expectedTitle = prompt == ModifyPrompt ? QStringLiteral("修正") : QStringLiteral("クラス設定");
        // A wrong title goes into the token itself. The cases then need no separate title check:
        // the token simply no longer equals "add" or "modify".
        if (title != expectedTitle)
            token += QStringLiteral("[title ") + title + u']';
        // For example, modifying the class M21 gives "modify:M21,0,31,100", while a question with
        // an empty box stays plain "modify".
        if (!defaultText.isEmpty())
            token += u':' + defaultText;
        asked << token;
        return ScriptedPrompts::Input(prompt, title, defaultText);
    }

    // The messages as tokens "sep" / "50", with "!" when the icon or title is not the critical
    // "クラス設定".
    QStringList MessageTokens() const
    {
        // Turns the shown messages into short tokens in the order they appeared. A text that is
        // neither of the two known ones is kept whole, so it cannot pass for an expected message.
        QStringList tokens;
        for (const Shown& shown : messages) {
            QString token = shown.text == SeparatorMessage      ? QStringLiteral("sep")
                            : shown.text == TooManyCodesMessage ? QStringLiteral("50")
                                                                : shown.text;
            if (shown.icon != Icon::Critical || shown.title != QStringLiteral("クラス設定"))
                token += u'!';
            tokens << token;
        }
        return tokens;
    }

    QStringList asked;
};

// A read with the given punch codes, entry 1 first.
QString Read(const char* readTime, qint32 ecardNo, const std::vector<int>& codes)
{
    // Pairs code number i with time number i, five minutes apart. The table has seven times, so a
    // read may have at most seven codes; the longest one used here has six.
    std::vector<Punch> punches;
    static const char* const times[] = {"00:00:00", "00:05:00", "00:10:00", "00:15:00",
                                        "00:20:00", "00:25:00", "00:30:00"};
    for (size_t i = 0; i < codes.size(); ++i)
        punches.push_back({codes[i], times[i]});
    return CardLine(QString::fromLatin1(readTime), ecardNo, punches);
}

// n codes "101", "102", ...: a start, n - 2 controls and a finish.
QStringList Codes(int n)
{
    // Codes(3) gives "101", "102", "103". The values are distinct, so a lost or swapped code would
    // show in a comparison.
    QStringList codes;
    for (int i = 1; i <= n; ++i)
        codes << QString::number(100 + i);
    return codes;
}

// Writes the three input files in its constructor; the test opens the form afterwards through the
// folder member. The edit cases build a new one per case, so no stored classes carry over.
class CourseSettingFolder
{
public:
    // The reads 1001 to 1004 and, with moreReads, 105 and 23; names for 1001 and 1002.
    explicit CourseSettingFolder(const QStringList& courseLines, bool withReads = true, bool moreReads = false)
    {
        // Stays empty without reads, and the card file is still written, just with no lines.
        QStringList reads;
        if (withReads) {
            reads << Read("25/06/01 10:30:00", 1001, {0, 31, 32, 33, 100, 250})
                  << Read("25/06/01 10:31:00", 1002, {0, 31, 100, 250})
                  << Read("25/06/01 10:32:00", 1003, {0, 250}) << Read("25/06/01 10:33:00", 1004, {250});
            if (moreReads)
                reads << Read("25/06/01 10:34:00", 105, {0, 31, 32, 250})
                      << Read("25/06/01 10:35:00", 23, {0, 33, 250});
        }
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")), reads);
        // The first name has a full-width blank inside and a plain one at its end; the read grid
        // is expected to show it as "TaroYamada".
        folder.Write(folder.DataFile(QStringLiteral("Name.csv")),
                     {QStringLiteral("Ｅカード番号,名前,所属"), QStringLiteral("1001,Taro　Yamada ,Club A"),
                      QStringLiteral("1002,Hanako,Club B")});
        folder.Write(CourseFile(), courseLines);
    }

    QString CourseFile() const { return folder.DataFile(QStringLiteral("Course.txt")); }
    QString SettingsFile() const { return folder.DataFile(QStringLiteral("Tarvel2.ini")); }
    // The rule line of the folder's settings file.
    QString StoredRule() const { return DetailTestFolder::Lines(SettingsFile()).value(2); }

    DetailTestFolder folder;
};

// Puts the dialog and its scripted answers together. Answers are queued in prompts before a button
// is clicked, as the click asks its questions before it returns.
class Dialog
{
public:
    // The dialog gets the prompts by its constructor, so prompts must be declared before it:
    // members are built in the order of declaration and destroyed in reverse.
    Dialog(TestMainForm& form)
        : dialog(prompts)
    {
        // Fills the grids and the rule list. Changes a test makes to the form's tables must
        // therefore come before this object is built.
        dialog.SetData(form);
        tags = Child<QTableWidget>(dialog, "grdTags");
        classes = Child<QTableWidget>(dialog, "grdClass");
        rules = Child<QComboBox>(dialog, "cboPenaCheckRule");
    }

    QStringList TagRows() const { return GridRows(tags, {0, 1, 2}); }
    // The blank row at the end of the class grid is included and appears as a lone "|".
    QStringList ClassRows() const { return GridRows(classes, {0, 1}); }

    void Click(const char* name) { Child<QPushButton>(dialog, name)->click(); }

    // Makes the read row with that pattern current; false when there is none.
    bool SelectTag(const QString& pattern)
    {
        // Takes the first row with the pattern. Reads with equal patterns could not be told apart,
        // and the test folders have none.
        for (int r = 0; r < tags->rowCount(); ++r) {
            if (tags->item(r, 2)->text() == pattern) {
                tags->setCurrentCell(r, 0);
                return true;
            }
        }
        return false;
    }

    // The position is in pixels from the left edge of the header, so x decides which column is
    // pressed. The event goes to the viewport, the widget of a scroll area that takes the mouse.
    void PressTagHeader(int x)
    {
        QTest::mousePress(tags->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }

    RecordingPrompts prompts;
    frmCourseSetting dialog;
    QTableWidget* tags = nullptr;
    QTableWidget* classes = nullptr;
    QComboBox* rules = nullptr;
};

// One button press with the row it acts on. Which of the two row fields counts depends on the
// kind.
struct Step
{
    enum Kind { Add, Modify, Delete } kind;
    QString tagPattern; // Add: the read row made current
    int classRow = 0;   // Modify, Delete: the class row made current
};

Step AddOn(const QString& pattern) { return {Step::Add, pattern, 0}; }
Step ModifyRow(int row) { return {Step::Modify, QString(), row}; }
Step DeleteRow(int row) { return {Step::Delete, QString(), row}; }

// One row of the edit table: starting file, presses, queued answers and everything expected
// afterwards.
struct EditCase
{
    const char* name;
    QStringList courseLines;
    std::vector<Step> steps;
    // An answer without a value is a pressed Cancel, which differs from an empty text confirmed
    // with OK.
    std::vector<std::optional<QString>> answers;
    QStringList asked;    // RecordingPrompts tokens
    QStringList messages; // RecordingPrompts message tokens
    QStringList rows;     // grdClass after the steps, "name|pattern"
    // An empty list also presses OK and expects a file without lines; only a missing value leaves
    // OK out.
    std::optional<QStringList> saved; // "Course.txt" after OK; nothing: OK not pressed
};

// The cases show two ways of cleaning a name. Add and the repeated question trim the ends and turn
// to upper case, so " w 21 x " becomes "W 21 X". The line typed for Modify loses its inner blanks
// but keeps its case, so "W 21,0,31,100" gives W21 and "w21,0,31,100" stays w21.
std::vector<EditCase> EditCases()
{
    // Default-built, so it holds no value and stands for Cancel in the answer lists.
    const std::optional<QString> cancel;
    // The longest accepted line: 101 as start, 50 controls and 152 as finish. The next line has
    // one code more.
    const QString codes52 = Codes(52).join(u',');
    const QString codes53 = Codes(53).join(u',');
    // Names are compared with case in the grid but without it at OK: beside a row m21, an answer
    // "m21" becomes M21 and gets its own row, and OK then keeps the first. Rows with fewer than
    // two codes are dropped at OK. Row numbers refer to the grid at that moment: in the last case
    // Add moves the blank row from 1 to 2, so ModifyRow(2) fills it before DeleteRow(0) removes
    // M21.
    return {
        {"AddFromAReadDropsItsLastCodeAndUpperCases", {}, {AddOn(P1001)}, {QStringLiteral(" m21 ")},
         {"add"}, {}, {"M21|0→31→32→33→100", "|"}, QStringList{"M21,0,31,32,33,100"}},
        {"AddUpperCasesFullWidthLettersToo", {}, {AddOn(P1002)}, {QStringLiteral("ｗ２１")},
         {"add"}, {}, {"Ｗ２１|0→31→100", "|"}, std::nullopt},
        {"AddOntoAnExistingNameReplacesItsPattern", {"M21,0,31,100", "W21,0,33,100"}, {AddOn(P1001)},
         {QStringLiteral("m21")}, {"add"}, {}, {"M21|0→31→32→33→100", "W21|0→33→100", "|"},
         QStringList{"M21,0,31,32,33,100", "W21,0,33,100"}},
        {"AddBesideALowerCaseRowAddsAndOkKeepsTheFirst", {"m21,0,31,100"}, {AddOn(P1001)},
         {QStringLiteral("m21")}, {"add"}, {}, {"m21|0→31→100", "M21|0→31→32→33→100", "|"},
         QStringList{"m21,0,31,100"}},
        {"AddOfAReadingUnitOnlyReadGivesARowThatOkDrops", {}, {AddOn(P1003)}, {QStringLiteral("X")},
         {"add"}, {}, {"X|0", "|"}, QStringList{}},
        {"AddCancelledChangesNothing", {"M21,0,31,100"}, {AddOn(P1001)}, {cancel}, {"add"}, {},
         {"M21|0→31→100", "|"}, std::nullopt},
        {"AddOfABlankAnswerChangesNothing", {}, {AddOn(P1001)}, {QStringLiteral("  ")}, {"add"}, {},
         {"|"}, std::nullopt},
        {"AddOnAPatternWithoutArrowAsksNothing", {"M21,0,31,100"}, {AddOn(P1004)}, {}, {}, {},
         {"M21|0→31→100", "|"}, QStringList{"M21,0,31,100"}},
        {"AddOfANameWithACommaIsAskedAgain", {}, {AddOn(P1001)},
         {QStringLiteral("M,21"), QStringLiteral(" m21 ")}, {"add", "again"}, {"sep"},
         {"M21|0→31→32→33→100", "|"}, QStringList{"M21,0,31,32,33,100"}},
        {"AddOfANameWithASemicolonThenCancelChangesNothing", {}, {AddOn(P1001)},
         {QStringLiteral("M;21"), QStringLiteral("W;1"), cancel}, {"add", "again", "again"}, {"sep", "sep"},
         {"|"}, std::nullopt},
        {"ModifyOnTheBlankRowSplitsAndRemovesBlanks", {}, {ModifyRow(0)}, {QStringLiteral("W21, 0, 31, 100")},
         {"modify"}, {}, {"W21|0→31→100", "|"}, QStringList{"W21,0,31,100"}},
        {"ModifyRemovesBlanksInsideTheName", {}, {ModifyRow(0)}, {QStringLiteral("W 21,0,31,100")},
         {"modify"}, {}, {"W21|0→31→100", "|"}, QStringList{"W21,0,31,100"}},
        {"ModifyKeepsTheTypedCase", {}, {ModifyRow(0)}, {QStringLiteral("w21,0,31,100")},
         {"modify"}, {}, {"w21|0→31→100", "|"}, QStringList{"w21,0,31,100"}},
        {"ModifyWithoutACommaChangesNothing", {}, {ModifyRow(0)}, {QStringLiteral("W21")}, {"modify"}, {},
         {"|"}, std::nullopt},
        {"ModifyWithANameAndNoCodesGivesARowThatOkDrops", {}, {ModifyRow(0)}, {QStringLiteral("X,")},
         {"modify"}, {}, {"X|", "|"}, QStringList{}},
        {"ModifyOfAClassRowOffersItsLine", {"M21,0,31,100"}, {ModifyRow(0)}, {QStringLiteral("M21,0,31,32,100")},
         {"modify:M21,0,31,100"}, {}, {"M21|0→31→32→100", "|"}, QStringList{"M21,0,31,32,100"}},
        {"ModifyTakesACodeThatIsNoNumberAsTyped", {}, {ModifyRow(0)}, {QStringLiteral("Q,0,abc,100")},
         {"modify"}, {}, {"Q|0→abc→100", "|"}, QStringList{"Q,0,0,100"}},
        {"ModifyToAnotherRowsNameIsAskedAgainUntilUnique", {"M21,0,31,100", "W21,0,33,100"}, {ModifyRow(1)},
         {QStringLiteral("M21,0,31,32,100"), QStringLiteral(" m21 "), QStringLiteral(" w 21 x ")},
         {"modify:W21,0,33,100", "again", "again"}, {},
         {"M21|0→31→100", "W 21 X|0→31→32→100", "|"}, QStringList{"M21,0,31,100", "W 21 X,0,31,32,100"}},
        {"ModifyReentryCancelledLeavesTheRow", {"M21,0,31,100", "W21,0,33,100"}, {ModifyRow(1)},
         {QStringLiteral("M21,0,31"), cancel}, {"modify:W21,0,33,100", "again"}, {},
         {"M21|0→31→100", "W21|0→33→100", "|"}, std::nullopt},
        {"ModifyOfAClassRowToAnEmptyNameMeetsTheBlankRow", {"M21,0,31,100"}, {ModifyRow(0)},
         {QStringLiteral(",0,31"), QStringLiteral("")}, {"modify:M21,0,31,100", "again"}, {},
         {"M21|0→31→100", "|"}, std::nullopt},
        {"ModifyKeepsItsOwnName", {"M21,0,31,100"}, {ModifyRow(0)}, {QStringLiteral("M21,0,33,100")},
         {"modify:M21,0,31,100"}, {}, {"M21|0→33→100", "|"}, std::nullopt},
        {"ModifyOfANameWithASemicolonIsAskedAgain", {}, {ModifyRow(0)},
         {QStringLiteral("A;B,0,31,100"), QStringLiteral(" ab c ")}, {"modify", "again"}, {"sep"},
         {"AB C|0→31→100", "|"}, QStringList{"AB C,0,31,100"}},
        {"AReentryAnswerWithACommaIsAskedAgain", {"M21,0,31,100"}, {ModifyRow(1)},
         {QStringLiteral("M21,0,31,100"), QStringLiteral("X,Y"), QStringLiteral("xy")},
         {"modify", "again", "again"}, {"sep"}, {"M21|0→31→100", "XY|0→31→100", "|"},
         QStringList{"M21,0,31,100", "XY,0,31,100"}},
        {"ModifyOfFiftyThreeCodesIsRefusedAndOfferedAgain", {}, {ModifyRow(0)},
         {QStringLiteral("L,") + codes53, cancel}, {"modify", "modify:L," + codes53}, {"50"}, {"|"},
         QStringList{}},
        {"ModifyOfFiftyThreeCodesThenAShorterLine", {}, {ModifyRow(0)},
         {QStringLiteral("L,") + codes53, QStringLiteral("L,") + codes52}, {"modify", "modify:L," + codes53},
         {"50"}, {"L|" + Codes(52).join(QStringLiteral("→")), "|"}, QStringList{"L," + codes52}},
        {"DeleteOnTheBlankRowDoesNothing", {"M21,0,31,100"}, {DeleteRow(1)}, {}, {}, {},
         {"M21|0→31→100", "|"}, QStringList{"M21,0,31,100"}},
        {"DeleteRemovesTheRowWithoutAQuestion", {"M21,0,31,100", "W21,0,33,100"}, {DeleteRow(0)}, {}, {}, {},
         {"W21|0→33→100", "|"}, QStringList{"W21,0,33,100"}},
        {"EditsTogetherKeepGridOrder", {"M21,0,31,100"}, {AddOn(P1002), ModifyRow(2), DeleteRow(0)},
         {QStringLiteral("w21"), QStringLiteral("Open,0,100")}, {"add", "modify"}, {},
         {"W21|0→31→100", "Open|0→100", "|"}, QStringList{"W21,0,31,100", "Open,0,100"}},
    };
}

} // namespace

TEST(frmCourseSettingTest, EditsWithScriptedAnswersGiveTheirRowsAndCourseFile)
{
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        // Declared before the form and the dialog, so the folder outlives both within a case.
        CourseSettingFolder data(c.courseLines);
        const auto form = data.folder.Open();
        Dialog d(*form);
        // Queued before the first step because the answers are used up in order over the steps of
        // the case.
        for (const auto& answer : c.answers)
            d.prompts.inputs.push_back(answer);

        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Add:
                // A read that is not in the grid ends the test here; otherwise Add would work on
                // whatever row was current.
                ASSERT_TRUE(d.SelectTag(step.tagPattern));
                d.Click("cmdAdd");
                break;
            case Step::Modify:
                // Row numbers count the blank row as well, which lets a case modify it to make a
                // new class.
                d.classes->setCurrentCell(step.classRow, 0);
                d.Click("cmdModify");
                break;
            case Step::Delete:
                d.classes->setCurrentCell(step.classRow, 0);
                d.Click("cmdDelete");
                break;
            }
        }
        // The questions show the path through the dialog, the repeated ones included. Two paths
        // can end in the same rows and still differ here.
        EXPECT_EQ(d.prompts.asked, c.asked);
        EXPECT_EQ(d.prompts.MessageTokens(), c.messages);
        // A leftover answer means that the dialog asked fewer questions than the case expects.
        EXPECT_TRUE(d.prompts.inputs.empty()) << "answers left over";
        EXPECT_EQ(d.ClassRows(), c.rows);
        // After a deletion, too, some row has to be current for the next Modify or Delete to act
        // on.
        EXPECT_GE(d.classes->currentRow(), 0);
        // Nothing reaches the table before OK.
        EXPECT_EQ(form->CourseDataTable()->CourseCount(), c.courseLines.size());

        // Cases that only concern the grid stop before this point.
        if (c.saved) {
            d.Click("cmdOK");
            EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
            EXPECT_EQ(DetailTestFolder::Lines(data.CourseFile()), *c.saved);
            // The table in memory must match the file, so rows dropped while saving are missing in
            // both.
            EXPECT_EQ(form->CourseDataTable()->CourseCount(), c.saved->size());
        }
    }
}

TEST(frmCourseSettingTest, FillsTheReadsSortedByPatternAndTheClassesWithABlankRow)
{
    // The class M21 has its own start and finish, 10 and 20, which shows that the grid does not
    // assume 0 and 100.
    CourseSettingFolder data({"M21,10,31,32,20", "Free,0,100"});
    const auto form = data.folder.Open();
    // A start with the alternatives 10 and 11 shows and writes 10 only.
    form->CourseDataTable()->CourseData(1)->AddUnitCode(0, 11);
    Dialog d(*form);

    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("クラス設定"));
    // Sorted as text, where a pattern stands before a longer one that begins with it: "0",
    // "0→250", "0→31→100→250".
    EXPECT_EQ(d.TagRows(), (QStringList{"1004||0", "1003||0→250", "1002|Hanako|0→31→100→250",
                                        "1001|TaroYamada|0→31→32→33→100→250"}));
    EXPECT_EQ(d.ClassRows(), (QStringList{"M21|10→31→32→20", "Free|0→100", "|"}));
    // The first digit is the column, the second the direction: 1 ascending, 2 descending. "21" is
    // the pattern column in ascending order.
    EXPECT_EQ(d.dialog.SortState(), QStringLiteral("21"));
    // Column 0 of the first row is current and the selection spans the row.
    EXPECT_EQ(d.tags->currentRow(), 0);
    EXPECT_EQ(d.tags->currentColumn(), 0);
    // Three cells are one whole row of the three columns.
    EXPECT_EQ(d.tags->selectedItems().size(), 3);

    ASSERT_NE(d.tags->horizontalHeaderItem(2), nullptr);
    EXPECT_EQ(d.tags->horizontalHeaderItem(0)->text(), QStringLiteral("番号"));
    EXPECT_EQ(d.tags->horizontalHeaderItem(2)->text(), QStringLiteral("パターン"));
    EXPECT_EQ(d.classes->horizontalHeaderItem(0)->text(), QStringLiteral("クラス"));
    // The widths are the least; each column also holds its header and its texts.
    EXPECT_GE(d.tags->columnWidth(2), 520);
    EXPECT_GE(d.classes->columnWidth(1), 600);
    ExpectColumnsFit(d.tags, "grdTags");
    ExpectColumnsFit(d.classes, "grdClass");
    EXPECT_FALSE(d.tags->verticalHeader()->isVisible() && d.tags->isVisible());
    EXPECT_EQ(d.tags->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.classes->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Index 0 is rule -9, index 1 is -1, indexes 2 to 11 are 0 to 9 and index 12 is 98. Index 5 is
    // thus rule 3, the text checked next.
    EXPECT_EQ(d.rules->count(), 13);
    EXPECT_EQ(d.rules->itemText(5), QStringLiteral("P3 よりもよい全てのクラスを割り当てる"));

    d.Click("cmdOK");
    EXPECT_EQ(DetailTestFolder::Lines(data.CourseFile()), (QStringList{"M21,10,31,32,20", "Free,0,100"}));
}

TEST(frmCourseSettingTest, AddMakesTheTargetRowCurrentAndSelected)
{
    CourseSettingFolder data({"M21,0,31,100", "W21,0,33,100"});
    const auto form = data.folder.Open();
    Dialog d(*form);
    // W21 is already in row 1, so Add changes that row and makes it current; no new one is added.
    d.prompts.inputs = {QStringLiteral("W21")};
    ASSERT_TRUE(d.SelectTag(P1002));
    d.Click("cmdAdd");
    EXPECT_EQ(d.classes->currentRow(), 1);
    // Name and pattern of one row.
    EXPECT_EQ(d.classes->selectedItems().size(), 2);

    // A double-click on the read grid adds from the current read as well.
    d.prompts.inputs = {QStringLiteral("N")};
    ASSERT_TRUE(d.SelectTag(P1001));
    // The click needs a point inside a cell. Taking the middle of the current item keeps the
    // current read where SelectTag put it.
    QTest::mouseDClick(d.tags->viewport(), Qt::LeftButton, {},
                       d.tags->visualItemRect(d.tags->currentItem()).center());
    EXPECT_EQ(d.ClassRows().value(2), QStringLiteral("N|0→31→32→33→100"));
    EXPECT_EQ(d.classes->currentRow(), 2);

    // And a double-click on the class grid modifies its current row.
    d.prompts.inputs = {QStringLiteral("N,0,100")};
    d.classes->setCurrentCell(2, 0);
    QTest::mouseDClick(d.classes->viewport(), Qt::LeftButton, {},
                       d.classes->visualItemRect(d.classes->item(2, 1)).center());
    // The default text is the row in the form of a file line, with commas for arrows, so the user
    // edits what would be stored.
    EXPECT_EQ(d.prompts.asked.last(), QStringLiteral("modify:N,0,31,32,33,100"));
    EXPECT_EQ(d.ClassRows().value(2), QStringLiteral("N|0→100"));
}

TEST(frmCourseSettingTest, AddWithAnEmptyStockAsksNothingAndChangesNothing)
{
    // The second argument leaves the card file without reads, so the read grid has no row that
    // could be current.
    CourseSettingFolder data({"M21,0,31,100"}, false);
    const auto form = data.folder.Open();
    Dialog d(*form);
    EXPECT_EQ(d.tags->rowCount(), 0);
    // Queued although no question is expected: if Add did ask, a class X would turn up in the rows
    // below.
    d.prompts.inputs = {QStringLiteral("X")};
    d.Click("cmdAdd");
    QTest::mouseDClick(d.tags->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(d.prompts.asked.isEmpty());
    EXPECT_EQ(d.ClassRows(), (QStringList{"M21|0→31→100", "|"}));
    // A header press without data rows sorts nothing.
    d.PressTagHeader(150);
    // Still the state from the fill; a press that counted would have turned it to "22".
    EXPECT_EQ(d.dialog.SortState(), QStringLiteral("21"));
}

TEST(frmCourseSettingTest, HeaderPressesSortAsTextIgnoringCase)
{
    // Adds the reads 105 and 23, whose numbers and patterns sort differently as text than as
    // numbers.
    CourseSettingFolder data({}, true, true);
    const auto form = data.folder.Open();
    Dialog d(*form);
    // "0→31→100→250" comes before "0→31→32→250" because the texts first differ at "1" and "3"; the
    // values 100 and 32 play no part.
    const QStringList ascending{"0", "0→250", "0→31→100→250", "0→31→32→250", "0→31→32→33→100→250", "0→33→250"};
    auto patterns = [&] {
        QStringList list;
        for (int r = 0; r < d.tags->rowCount(); ++r)
            list << d.tags->item(r, 2)->text();
        return list;
    };
    auto numbers = [&] {
        QStringList list;
        for (int r = 0; r < d.tags->rowCount(); ++r)
            list << d.tags->item(r, 0)->text();
        return list;
    };
    EXPECT_EQ(patterns(), ascending);

    // The first press on "パターン" after the fill sorts descending, the second ascending.
    d.tags->setCurrentCell(2, 1);
    // The first two columns are 60 and 80 wide, so 10 pixels further the press lands in the third.
    d.PressTagHeader(60 + 80 + 10);
    QStringList descending = ascending;
    // A plain reversal is right because the six patterns differ; with equal ones the order among
    // them would be open.
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(patterns(), descending);
    EXPECT_EQ(d.dialog.SortState(), QStringLiteral("22"));
    // The current row keeps its index, column 0 is current, the selection spans the row.
    EXPECT_EQ(d.tags->currentRow(), 2);
    // It was column 1 before the press, so the sort sets the current cell anew and does not just
    // leave it.
    EXPECT_EQ(d.tags->currentColumn(), 0);
    EXPECT_EQ(d.tags->selectedItems().size(), 3);
    d.PressTagHeader(60 + 80 + 10);
    EXPECT_EQ(patterns(), ascending);
    EXPECT_EQ(d.dialog.SortState(), QStringLiteral("21"));

    // Numbers sort as text too.
    d.PressTagHeader(10);
    // "105" follows "1004" since "5" is greater than "0" at the third character, and "23" comes
    // last.
    EXPECT_EQ(numbers(), (QStringList{"1001", "1002", "1003", "1004", "105", "23"}));
    // Pressing a column other than the sorted one starts ascending; a second press on the same
    // column turns the direction.
    EXPECT_EQ(d.dialog.SortState(), QStringLiteral("01"));

    // Add takes the read that now stands in the current row.
    d.tags->setCurrentCell(4, 0);
    // Row 4 now holds the read 105 with the codes 0, 31, 32, 250. The last one is dropped, which
    // gives "0→31→32". A row number remembered from before the sort would give another pattern.
    d.prompts.inputs = {QStringLiteral("K")};
    d.Click("cmdAdd");
    EXPECT_EQ(d.ClassRows().value(0), QStringLiteral("K|0→31→32"));
}

TEST(frmCourseSettingTest, RuleComboShowsTheFolderRuleAndOkStoresTheSelectedValue)
{
    struct Case
    {
        // The rule the folder is opened with, then the list index expected for it.
        int rule;
        int shownIndex;
        int pickIndex; // -1: leave as shown
        QString stored;
    };
    // A rule that is not in the list, such as 50, shows index 0, and OK stores that entry's -9 in
    // its place. In the last case rule 0 shows index 2, index 4 is picked and 2 is stored.
    const Case cases[] = {
        {98, 12, -1, "98"}, {50, 0, -1, "-9"}, {-9, 0, -1, "-9"}, {-1, 1, -1, "-1"},
        {0, 2, -1, "0"},    {3, 5, -1, "3"},   {9, 11, -1, "9"},  {0, 2, 4, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CourseSettingFolder data({"M21,0,31,100"});
        const auto form = data.folder.Open(c.rule);
        Dialog d(*form);
        EXPECT_EQ(d.rules->currentIndex(), c.shownIndex);
        // With -1 the list stays untouched, so OK has to store the value of the entry shown.
        if (c.pickIndex >= 0)
            d.rules->setCurrentIndex(c.pickIndex);
        d.Click("cmdOK");
        EXPECT_EQ(data.StoredRule(), c.stored);
        // The settings file and the folder panel both have to carry the new rule; the results are
        // assigned by it.
        EXPECT_EQ(form->pnlFolder()->PenacheckRule(), c.stored.toInt());
    }
}

TEST(frmCourseSettingTest, OkWritesCourseFileStoresTheRuleAndRebuildsTheResults)
{
    CourseSettingFolder data({"Old,0,100"});
    const auto form = data.folder.Open(98);
    Dialog d(*form);
    // The full-width answer must come out as a full-width capital name, the plain one as W21.
    d.prompts.inputs = {QStringLiteral("ｍ２１"), QStringLiteral("w21")};
    ASSERT_TRUE(d.SelectTag(P1001));
    d.Click("cmdAdd");
    ASSERT_TRUE(d.SelectTag(P1002));
    d.Click("cmdAdd");
    // Row 0 is the class Old from the file; the two added classes follow it and move up.
    d.classes->setCurrentCell(0, 0);
    d.Click("cmdDelete");
    // Index 1 is rule -1, which differs from the 98 the folder was opened with, so a stored value
    // must come from the list.
    d.rules->setCurrentIndex(1);
    // Shown here so that being invisible after OK really means it was closed.
    d.dialog.show();
    d.Click("cmdOK");

    QFile file(data.CourseFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as raw bytes because the encoding of the full-width name and the "\r\n" at the line
    // ends matter. A comparison of decoded lines would hide both.
    EXPECT_EQ(file.readAll(), QByteArray("\x82\x6C\x82\x51\x82\x50,0,31,32,33,100\r\nW21,0,31,100\r\n"));
    EXPECT_EQ(data.StoredRule(), QStringLiteral("-1"));
    EXPECT_EQ(form->refreshDataCount, 1);
    EXPECT_EQ(form->refreshViewCalls, QList<bool>{true});
    EXPECT_EQ(form->shownGrid, form->CurrentGrid());
    // The grid's keys come in text order, where plain letters stand before full-width ones, so W21
    // is first although it is second in the file.
    EXPECT_EQ(form->shownGrid.keys(), (QStringList{"W21", "Ｍ２１"}));
    // Every read is assigned to both classes under rule -1.
    EXPECT_EQ(form->shownGrid.value("W21").size(), 4);
    EXPECT_EQ(form->shownGrid.value("Ｍ２１").size(), 4);
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(frmCourseSettingTest, AFailedCourseFileWriteKeepsEverythingAndStaysOpen)
{
    CourseSettingFolder data({"M21,10,31,20", "W21,10,33,20"});
    // Opened with rule 0, so the switch to index 1 further down is a real change that must not be
    // stored while the write fails.
    const auto form = data.folder.Open(0);
    // Exists only in memory and not in the file. If the classes were brought back by reading the
    // file again, the second start code would be lost.
    form->CourseDataTable()->CourseData(1)->AddUnitCode(0, 11);
    const auto gridBefore = form->CurrentGrid();
    Dialog d(*form);
    d.prompts.inputs = {QStringLiteral("X21,0,31,100")};
    // Row 2 is the blank row after the two classes, so the answer becomes a new class.
    d.classes->setCurrentCell(2, 0);
    d.Click("cmdModify");
    d.rules->setCurrentIndex(1);
    // Includes the new X21 and is taken just before OK; the user's edits have to survive the
    // failure.
    const QStringList rowsBefore = d.ClassRows();
    d.dialog.show();

    DetailTestFolder::BlockFile(data.CourseFile());
    d.Click("cmdOK");

    // The table showed the system's error text; the old classes are back, alternatives included.
    ASSERT_EQ(form->Reporter().messages.size(), 1);
    EXPECT_FALSE(form->Reporter().messages[0].text.isEmpty());
    const auto table = form->CourseDataTable();
    ASSERT_EQ(table->CourseCount(), 2);
    EXPECT_EQ(table->CourseData(1)->CourseName(), QStringLiteral("M21"));
    EXPECT_EQ(table->CourseData(1)->CourseNumber(), 1);
    // Two codes at the start position, 10 and the added 11. In the next line the alternatives are
    // counted from 1, so the second is 11.
    EXPECT_EQ(table->CourseData(1)->UnitCodeKind(0), 2);
    EXPECT_EQ(table->CourseData(1)->UnitCode(0, 2), 11);
    EXPECT_EQ(table->CourseData(2)->CourseName(), QStringLiteral("W21"));
    // Of the codes 10, 33 and 20 only the middle one is a control.
    EXPECT_EQ(table->CourseData(2)->ControlCount(), 1);
    EXPECT_EQ(table->CourseData("X21"), nullptr);
    // No rule stored, nothing rebuilt, the dialog open as it was.
    EXPECT_EQ(data.StoredRule(), QStringLiteral("0"));
    EXPECT_EQ(form->pnlFolder()->PenacheckRule(), 0);
    EXPECT_EQ(form->refreshDataCount, 0);
    EXPECT_TRUE(form->refreshViewCalls.isEmpty());
    // The results still belong to the old classes and the old rule.
    EXPECT_EQ(form->CurrentGrid(), gridBefore);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.ClassRows(), rowsBefore);
    // The rule picked before OK is still selected, though it has not been stored.
    EXPECT_EQ(d.rules->currentIndex(), 1);

    // With the cause gone, OK stores everything.
    ASSERT_TRUE(QDir(data.CourseFile()).removeRecursively());
    // Pressed without editing again: the kept rows are enough to store everything.
    d.Click("cmdOK");
    // The start of M21 is written as 10 alone; the alternative 11 does not go into the file.
    EXPECT_EQ(DetailTestFolder::Lines(data.CourseFile()),
              (QStringList{"M21,10,31,20", "W21,10,33,20", "X21,0,31,100"}));
    EXPECT_EQ(data.StoredRule(), QStringLiteral("-1"));
    // A count of one shows that the failed attempt before it started no rebuild.
    EXPECT_EQ(form->refreshDataCount, 1);
    EXPECT_EQ(form->refreshViewCalls, QList<bool>{true});
    EXPECT_EQ(form->CourseDataTable()->CourseCount(), 3);
    EXPECT_FALSE(d.dialog.isVisible());
}

TEST(frmCourseSettingTest, EnterAndEscRunNoButtonAndKeepItOpen)
{
    CourseSettingFolder data({"M21,0,31,100"});
    const auto form = data.folder.Open();
    Dialog d(*form);
    // The dialog has to be shown, or the visibility check after the key presses would say nothing.
    d.dialog.show();
    // Grids, buttons and the rule list handle keys differently, so each kind gets the focus in
    // turn.
    for (const char* name : {"grdTags", "grdClass", "cmdAdd", "cmdModify", "cmdOK", "cboPenaCheckRule"}) {
        SCOPED_TRACE(name);
        QWidget* widget = Child<QWidget>(d.dialog, name);
        widget->setFocus();
        // By default a QDialog closes on Esc and presses its default button on Enter. This dialog
        // must do neither, as an accidental key would drop or store the edits.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(widget, key);
        EXPECT_TRUE(d.dialog.isVisible());
    }
    for (QPushButton* button : d.dialog.findChildren<QPushButton*>()) {
        // In a QDialog a button with autoDefault becomes the default once it has the focus, so
        // both properties have to be off for Enter to press nothing.
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    // No input box was opened, so Enter on the Add and Modify buttons did not count as a click.
    EXPECT_TRUE(d.prompts.asked.isEmpty());
    EXPECT_EQ(form->refreshDataCount, 0);
}

TEST(frmCourseSettingTest, CancelAndTheCloseBoxStoreNothing)
{
    // Both ways of leaving get the same edits and the same checks, each with a new folder.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        CourseSettingFolder data({"M21,0,31,100"});
        const auto form = data.folder.Open(0);
        Dialog d(*form);
        // The edit, the deletion and the new rule index are three pending changes, each of which
        // would show in the file or the settings if it were stored.
        d.prompts.inputs = {QStringLiteral("W21,0,33,100")};
        d.Click("cmdModify");
        d.classes->setCurrentCell(0, 0);
        d.Click("cmdDelete");
        // Index 12 is rule 98, while the folder was opened with 0, so the stored rule tells the
        // two apart.
        d.rules->setCurrentIndex(12);
        d.dialog.show();
        if (closeBox)
            d.dialog.close();
        else
            d.Click("cmdCancel");
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
        EXPECT_EQ(DetailTestFolder::Lines(data.CourseFile()), QStringList{"M21,0,31,100"});
        // The class table held by the form is checked too, as the edits must not reach it even if
        // the file stays the same.
        EXPECT_EQ(form->CourseDataTable()->CourseCount(), 1);
        EXPECT_EQ(data.StoredRule(), QStringLiteral("0"));
        EXPECT_EQ(form->refreshDataCount, 0);
    }
}
