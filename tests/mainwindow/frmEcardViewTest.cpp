// The card detail dialog over real tables: what it shows of a read, its layout, and how it ends
// after the nested name change and class override dialogs.
#include "ColumnFitCheck.h"
#include "DetailTestFolder.h"
#include "ModalDriver.h"
#include "RowHeaderFitCheck.h"
#include "clsEcardTagData.h"
#include "frmEcardView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A read is found by card number and read time. The keys in "Other.txt" join the same two:
// 25/06/01 10:32:00 and card 1003 give 2506011032001003.
const QString Read1001 = QStringLiteral("25/06/01 10:30:00");
const QString Read1002 = QStringLiteral("25/06/01 10:31:00");
const QString Read1003 = QStringLiteral("25/06/01 10:32:00");

class frmEcardViewTest : public ::testing::Test
{
protected:
    // Three cards run the same full course in 0:30:00, 0:35:00 and 0:32:00, each ten seconds less
    // than the lap time given. Card 1001 has no name record, and 1003 has both a name record and
    // an override that also takes it out of the competition.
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
        // The form opens after the files are written. A test that rewrites a file has to open the
        // form again to see the change.
        form = folder.Open();
    }

    // Joins class, time and place of each row with bars. A missing grid gives an empty list, so
    // the comparison fails without a crash.
    QStringList ResultRows(frmEcardView& dialog)
    {
        QStringList rows;
        auto* grid = Child<QTableWidget>(dialog, "grdResult");
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + QLatin1Char('|') + grid->item(r, 1)->text()
                    + QLatin1Char('|') + grid->item(r, 2)->text();
        return rows;
    }

    // The marker text keeps a missing label apart from one that is there but empty, which several
    // tests expect.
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
    // Card 1003 is faster with 0:32:00 but does not compete, so it takes no place: 1001 is first
    // and 1002 second.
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
    // Two leading columns come before one column per class. The third class is therefore at index
    // 2 + 2 = 4, although the result grid has no row for it.
    EXPECT_EQ(punches->columnCount(), 2 + 3);
    EXPECT_EQ(punches->rowCount(), 6);
    EXPECT_EQ(punches->horizontalHeaderItem(4)->text(), QStringLiteral("Long"));
}

TEST_F(frmEcardViewTest, NotCompetingReadShowsReferenceAndItsOverrideName)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1003, Read1003));
    // A read that does not compete keeps its time, but the place column holds the word for
    // reference instead of a number.
    EXPECT_EQ(ResultRows(dialog), (QStringList{"M21|0:32:00|参考", "W21|0:32:00|参考"}));
    // The override in "Other.txt" wins over the record in "Name.csv", which would give Saburo and
    // Club D.
    EXPECT_EQ(LabelText(dialog, "lblRunnerName"), QStringLiteral("Shiro"));
    EXPECT_EQ(LabelText(dialog, "lblClubName"), QStringLiteral("Club E"));
}

TEST_F(frmEcardViewTest, CardWithoutNameRecordShowsEmptyNameLabels)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1001, Read1001));
    EXPECT_EQ(LabelText(dialog, "lblEcardNo"), QStringLiteral("1001"));
    // The labels must exist and be empty, as a missing one would give "<missing>".
    EXPECT_EQ(LabelText(dialog, "lblRunnerName"), QString());
    EXPECT_EQ(LabelText(dialog, "lblClubName"), QString());
    EXPECT_EQ(ResultRows(dialog), (QStringList{"M21|0:30:00|1", "W21|0:30:00|1"}));
}

TEST_F(frmEcardViewTest, ReadInNoClassShowsTheHeaderRowAlone)
{
    // An override with an empty class list takes the read out of every class. It replaces the
    // "Other.txt" written by SetUp, so 1003 loses its override here too.
    folder.Write(folder.DataFile(QStringLiteral("Other.txt")),
                 {QStringLiteral("SpecificData: UniqueKey=2506011030001001;CourseList=;")});
    form = folder.Open();
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1001, Read1001));
    auto* grid = Child<QTableWidget>(dialog, "grdResult");
    ASSERT_NE(grid, nullptr);
    // Qt does not count the header as a row, so the header alone means 0 rows with the 3 columns
    // still there.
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
    // This width was fitted to the texts when the data was set, so it is measured and not written
    // down. It must stay the same at each size below.
    const int gridWidth = grid->width();
    // The sizes go up and then down again, so shrinking is checked as well as growing.
    for (const QSize size : {QSize(600, 400), QSize(900, 600), QSize(500, 300)}) {
        SCOPED_TRACE(size.width());
        dialog.resize(size);
        const int w = size.width();
        // The grid keeps 4 pixels to the right edge. The name panel starts at 4 and is w -
        // gridWidth - 14 wide, so it ends at w - gridWidth - 10 and leaves a gap of 6 before the
        // grid.
        EXPECT_EQ(grid->geometry(), QRect(w - 4 - gridWidth, 4, gridWidth, 97));
        EXPECT_EQ(Child<QWidget>(dialog, "picConsole")->geometry(), QRect(4, 4, w - gridWidth - 14, 97));
        // The table area takes the rest: at a height of 400 it runs from 107 for 260 pixels and
        // ends at 367, above the button.
        EXPECT_EQ(Child<QWidget>(dialog, "pnlTagView")->geometry(), QRect(4, 107, w - 8, size.height() - 140));
        auto* close = Child<QPushButton>(dialog, "cmdOK");
        // QRect::bottom() is one less than the true lower edge, hence the + 1.
        EXPECT_EQ(close->geometry().bottom() + 1, size.height() - 3);
        EXPECT_EQ(close->geometry().left(), (w - close->width()) / 2);
        EXPECT_TRUE(close->isDefault());
    }

    dialog.resize(100, 50);
    // The least size of 400 x 200 counts the window frame, while width() and height() do not, so
    // the frame's share is taken off first.
    EXPECT_GE(dialog.width(), 400 - (dialog.frameGeometry().width() - dialog.width()));
    EXPECT_GE(dialog.height(), 200 - (dialog.frameGeometry().height() - dialog.height()));
}

TEST_F(frmEcardViewTest, CloseButtonEndsTheDialog)
{
    frmEcardView dialog;
    dialog.SetData(*form, form->Read(1002, Read1002));
    // The handler has to be set up before exec(), which blocks until the button click ends the
    // dialog.
    WhenModal(QStringLiteral("frmEcardView"), [](QDialog& shown) {
        Child<QPushButton>(shown, "cmdOK")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(frmEcardViewTest, EachButtonClosesTheDialogAfterTheNestedDialogEnds)
{
    // Both nested dialogs are ended by OK and by Cancel, since the detail dialog has to close in
    // all four cases.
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
        // Each case needs a new dialog, because the one before has already ended.
        frmEcardView dialog;
        dialog.SetData(*form, form->Read(1002, Read1002));
        bool nestedShown = false;
        WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& shown) {
            // The nested handler is set up inside the outer one and before the click, as the click
            // returns only after the nested dialog ends.
            WhenModal(QString::fromLatin1(c.nested), [&](QDialog& nested) {
                // Checks that the detail dialog is the parent, so that the nested dialog belongs
                // to it and not to the main window.
                nestedShown = nested.parentWidget() == &shown;
                Child<QPushButton>(nested, c.nestedButton)->click();
            });
            Child<QPushButton>(shown, c.button)->click();
        });
        // Even a cancelled nested dialog ends the detail dialog as accepted.
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(nestedShown);
    }
}

namespace {

// One event and the read the dialog shows, with a text its grids must hold.
struct DetailFitCase
{
    // Goes into the test name, so it may hold letters and digits only and must be unique among the
    // cases.
    const char* name;
    QStringList classes;
    QString card;
    QString other; // a line of "Other.txt", or empty
    qint32 ecardNo;
    QString readTime;
    QString shownText; // a cell text of the result grid, or of the punch table
};

// GoogleTest finds this overload by its argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DetailFitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Full-width names make the class column and the punch table headings wide.
const QStringList LongClasses{
    QStringLiteral("一般男子エリート選手権クラス,10,31,32,33,20"),
    QStringLiteral("一般女子エリート選手権クラス,10,31,33,20"),
    QStringLiteral("ジュニア女子（中学生以下）,10,31,20"),
    QStringLiteral("シニア男子７０歳以上,10,32,20"),
    QStringLiteral("W21,10,33,20"),
    // 31 at controls 1, 3 and 5: the card is not OK here, its punch table marks all three.
    QStringLiteral("周回コース,10,31,32,31,33,31,20"),
};

std::vector<DetailFitCase> DetailFitCases()
{
    const QString at = QStringLiteral("25/06/01 10:30:00");
    // Each case stretches another column: class names, card number, the reference word, the
    // longest time, or the marks. The lap times again include ten seconds before the start, so
    // 01:02:13 gives 1:02:03. In the longest case the start is at 00:00:00, and the full 23:59:59
    // remains.
    return {
        {"ShortClassNames", {QStringLiteral("M21,10,31,32,33,20"), QStringLiteral("W21,10,31,33,20")},
         FullCourseCard(at, 1002, "00:35:10"), QString(), 1002, at, QStringLiteral("0:35:00")},
        {"LongClassNamesAndASixDigitCard", LongClasses, FullCourseCard(at, 103755, "01:02:13"), QString(), 103755, at,
         QStringLiteral("1:02:03")},
        {"NotCompetingInLongClasses", LongClasses, FullCourseCard(at, 103755, "00:30:10"),
         QStringLiteral("SpecificData: UniqueKey=250601103000103755;NotCompete=True;"), 103755, at,
         QStringLiteral("参考")},
        {"LongestRunningTime", LongClasses,
         CardLine(at, 999999, {{10, "00:00:00"}, {31, "05:00:00"}, {32, "10:00:00"}, {33, "15:00:00"},
                               {20, "23:59:59"}, {250, "23:59:59"}}),
         QString(), 999999, at, QStringLiteral("23:59:59")},
        {"MarksOfALoopedCourse", LongClasses, FullCourseCard(at, 103755, "00:30:10"), QString(), 103755, at,
         QStringLiteral("1,3,5")},
    };
}

// Looks for a cell whose whole text matches. Cells without an item are skipped, as item() gives
// null for them.
bool GridShows(const QTableWidget* grid, const QString& text)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text() == text)
                return true;
    return false;
}

class DetailColumnsFit : public ::testing::TestWithParam<DetailFitCase>
{
protected:
    void SetUp() override
    {
        const DetailFitCase& c = GetParam();
        folder.Write(folder.DataFile(QStringLiteral("Course.txt")), c.classes);
        folder.Write(folder.DataFile(QStringLiteral("Ecard.txt")), {c.card + QLatin1Char(';')});
        // Cases without an extra line write no "Other.txt" of their own.
        if (!c.other.isEmpty())
            folder.Write(folder.DataFile(QStringLiteral("Other.txt")), {c.other});
        form = folder.Open();
        read = form->Read(c.ecardNo, c.readTime);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the read
        // without checking it.
        ASSERT_NE(read, nullptr);
    }

    DetailTestFolder folder;
    std::unique_ptr<TestMainForm> form;
    std::shared_ptr<clsEcardTagData> read;
};

} // namespace

TEST_P(DetailColumnsFit, ResultGridAndPunchTableHoldEveryTextOnOneLine)
{
    const DetailFitCase& c = GetParam();
    frmEcardView dialog;
    dialog.SetData(*form, read);
    dialog.show();

    auto* results = Child<QTableWidget>(dialog, "grdResult");
    auto* punches = Child<QTableWidget>(dialog, "grdEcard");
    ASSERT_NE(results, nullptr);
    ASSERT_NE(punches, nullptr);
    // Proves that the text the case is about really stands in one of the grids. Without it the
    // width checks could pass on a table that never held the long text.
    EXPECT_TRUE(GridShows(results, c.shownText) || GridShows(punches, c.shownText)) << c.shownText.toStdString();
    ExpectColumnsFit(results, std::string(c.name) + " grdResult");
    ExpectColumnsFit(punches, std::string(c.name) + " grdEcard");
    ExpectRowHeaderFits(punches, QStringLiteral("番号"), std::string(c.name) + " grdEcard");
    // Least widths of the class, time and place columns, which hold even when the texts are
    // shorter.
    const int minimums[] = {80, 48, 30};
    for (int col = 0; col < 3; ++col)
        EXPECT_GE(results->columnWidth(col), minimums[col]) << "column " << col;

    // Every result column shows without scrolling sideways, the vertical scroll bar included.
    EXPECT_GE(results->viewport()->width(), results->horizontalHeader()->length());
    // The upper bound allows the columns, the frame on both sides and one vertical scroll bar, so
    // the grid takes no room it does not need from the name panel.
    EXPECT_LE(results->width(), results->horizontalHeader()->length() + 2 * results->frameWidth()
                                    + results->verticalScrollBar()->sizeHint().width());
    // The name panel beside it opens wide enough for its captions and buttons.
    auto* console = Child<QWidget>(dialog, "picConsole");
    // The name panel gets what the grid leaves, so a wide grid must not press it below its own
    // least width.
    EXPECT_GE(console->width(), console->minimumSizeHint().width());
}

TEST_P(DetailColumnsFit, GrowingTheDialogGivesTheNamePanelAndThePunchTableTheRoom)
{
    frmEcardView dialog;
    dialog.SetData(*form, read);
    dialog.show();
    auto* results = Child<QTableWidget>(dialog, "grdResult");
    auto* console = Child<QWidget>(dialog, "picConsole");
    ASSERT_NE(results, nullptr);
    const int gridWidth = results->width();
    // The steps add up, because each starts from the current size: first 150 more, then 400 on
    // top, 550 in all.
    for (const int grow : {150, 400}) {
        SCOPED_TRACE(grow);
        const QSize size = dialog.size() + QSize(grow, grow);
        dialog.resize(size);
        // The extra width goes to the name panel and the table area, while the result grid only
        // moves to the right with its width and height unchanged.
        EXPECT_EQ(results->geometry(), QRect(size.width() - 4 - gridWidth, 4, gridWidth, 97));
        EXPECT_EQ(console->geometry(), QRect(4, 4, size.width() - gridWidth - 14, 97));
        EXPECT_EQ(Child<QWidget>(dialog, "pnlTagView")->width(), size.width() - 8);
    }
}

// Names each test after its case instead of a running number.
INSTANTIATE_TEST_SUITE_P(Cases, DetailColumnsFit, ::testing::ValuesIn(DetailFitCases()),
                         [](const auto& info) { return std::string(info.param.name); });
