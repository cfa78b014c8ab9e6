/*
 * Drives the name list dialog over a folder with three card records and up to two name files, and
 * checks its rows, count, sorting, double clicks and layout. NameListFixture writes the files,
 * opens the form over them and hands the form to the dialog. The dialog's double clicks end in
 * OpenerLog, which records the single read or the list of reads it was asked to open. Rows are
 * looked up by card number, since their order changes with the source and the sort.
 */
#include "frmNameList.h"

#include "ListDialogFixture.h"
#include "clsNameData.h"
#include "clsNameDataTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Card 23 read twice, card 9 once; 10 and 500 not at all.
const QStringList StockLines = {
    CardTextLine("25/12/02 11:00:00", 23, "31, 00:10:00, 100, 00:40:00"),
    CardTextLine("25/12/02 11:30:00", 9, "31, 00:12:00, 100, 00:45:00"),
    CardTextLine("25/12/02 12:00:00", 23, "31, 00:11:00, 100, 00:41:00"),
};
const QStringList DataNames = {"10,田中,A", "9,鈴木,B", "23,山田,C"};
const QStringList AppNames = {"23,山田(旧),X", "500,伊藤,Y"};

// Members are destroyed from the last to the first, so the dialog goes before the log behind its
// openers and before the form whose data it shows. Keep the dialog declared after both.
struct NameListFixture
{
    ListFolder folder;
    std::unique_ptr<TestMainForm> form;
    OpenerLog log;
    std::unique_ptr<frmNameList> dialog;
    QTableWidget* grid = nullptr;
    QComboBox* combo = nullptr;
    QLabel* count = nullptr;

    explicit NameListFixture(bool withAppNames = true)
    {
        // The files are written before the form opens over the folder, and the dialog gets its
        // data before it is shown.
        folder.Cards(StockLines);
        folder.DataNames(DataNames);
        if (withAppNames)
            folder.AppNames(AppNames);
        form = folder.Open();
        dialog = std::make_unique<frmNameList>(nullptr, log.Openers());
        dialog->SetData(*form);
        dialog->show();
        grid = dialog->findChild<QTableWidget*>("grdView");
        combo = dialog->findChild<QComboBox*>("cboType");
        count = dialog->findChild<QLabel*>("lblEcardCount");
    }

    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand.
    void Pick(int source)
    {
        combo->setCurrentIndex(source);
        emit combo->activated(source);
    }

    // Number, name and read mark. Column 2, the club, is left out.
    QStringList Rows() const { return GridRows(grid, {0, 1, 3}); }
    QStringList Numbers() const { return GridRows(grid, {0}); }
    // Gives -1 for a number not in the grid, and holds only until the next sort or refresh.
    int RowOf(const QString& number) const { return int(Numbers().indexOf(number)); }
};

const QString Mark = QStringLiteral("読み込み済み");

} // namespace

TEST(frmNameList, EachSourceListsItsNamesWithTheReadOnesFirst)
{
    struct Case
    {
        int source;
        QStringList rows;
        QString count;
    };
    // The count is names read over names listed. In source 0 the cards 9 and 23 have reads and 10
    // has none, which gives 2/3; the second read of 23 adds nothing.
    const Case cases[] = {
        {0, {"9|鈴木|" + Mark, "23|山田|" + Mark, "10|田中|"}, "2/3"},
        {1, {"23|山田(旧)|" + Mark, "500|伊藤|"}, "1/2"},
        // Merged: the data folder's 23 replaces the program folder's and moves to the end.
        {2, {"9|鈴木|" + Mark, "23|山田|" + Mark, "500|伊藤|", "10|田中|"}, "2/4"},
    };
    NameListFixture f;
    ASSERT_TRUE(f.grid && f.combo && f.count);
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("名前データリスト"));
    ASSERT_EQ(f.combo->count(), 3);
    EXPECT_EQ(f.combo->itemText(0), QStringLiteral("データフォルダに登録されている名前データ"));
    EXPECT_EQ(f.combo->itemText(1), QStringLiteral("アプリケーションフォルダに登録されている名前データ"));
    EXPECT_EQ(f.combo->itemText(2), QStringLiteral("登録されている全ての名前データ"));
    EXPECT_EQ(f.combo->currentIndex(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        f.Pick(c.source);
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(f.count->text(), c.count);
        // The first digit is the column and the second the direction, 1 ascending and 2
        // descending. Each source starts with column 3 descending, which puts the marked rows on
        // top.
        EXPECT_EQ(f.dialog->SortState(), "32");
        ExpectRowSelected(f.grid, 0);
    }
    EXPECT_EQ(f.dialog->findChild<QLabel*>("lblStaticEcardCount")->text(), Mark);
}

TEST(frmNameList, EmptySourceGivesTheHeaderAloneAndCountZero)
{
    // No name file in the program folder, so source 1 has nothing to list.
    NameListFixture f(false);
    f.Pick(1);
    EXPECT_EQ(f.grid->rowCount(), 0);
    EXPECT_EQ(f.count->text(), "0/0");
    // With rows this press would turn the state to 31. Without rows it must leave it alone.
    ClickHeader(f.grid, 3);
    EXPECT_EQ(f.dialog->SortState(), "32");
    DoubleClick(f.grid->viewport(), QPoint(10, 10));
    EXPECT_TRUE(f.log.views.empty());
    EXPECT_TRUE(f.log.selects.empty());
}

TEST(frmNameList, HeaderPressesSortEveryColumnInGenericOrder)
{
    struct Case
    {
        const char* name;
        QList<int> presses;
        QStringList numbers;
        QString state;
    };
    // The names stand in the file as 10, 9, 23. Sorting by state leaves equal rows in that order,
    // so 9 stays before 23 in both directions while 10 moves from the top to the end.
    const Case cases[] = {
        {"first press on the state sorts ascending", {3}, {"10", "9", "23"}, "31"},
        {"second press on the state sorts descending", {3, 3}, {"9", "23", "10"}, "32"},
        {"numbers as numbers: 9 before 10", {0}, {"9", "10", "23"}, "01"},
        {"numbers descending", {0, 0}, {"23", "10", "9"}, "02"},
        {"club", {2}, {"10", "9", "23"}, "21"},
        {"club twice", {2, 2}, {"23", "9", "10"}, "22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because the presses count from the starting state 32.
        NameListFixture f;
        for (int press : c.presses)
            ClickHeader(f.grid, press);
        EXPECT_EQ(f.Numbers(), c.numbers);
        EXPECT_EQ(f.dialog->SortState(), c.state);
        EXPECT_EQ(f.count->text(), "2/3");
    }
}

TEST(frmNameList, DoubleClickOpensNothingOneReadOrTheChoice)
{
    NameListFixture f;
    struct Case
    {
        const char* number;
        size_t views;
        size_t selects;
    };
    // The expected sizes are running totals, as the cases share one log: 10 adds nothing, 9 adds a
    // view, and 23, read twice, adds a choice but no view.
    const Case cases[] = {{"10", 0, 0}, {"9", 1, 0}, {"23", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        f.grid->setCurrentCell(f.RowOf(c.number), 1);
        // The double click lands on the header and not on a row, so the current cell set above
        // decides which card is opened.
        DoubleClick(f.grid->horizontalHeader()->viewport(), QPoint(f.grid->width() - 5, 5));
        EXPECT_EQ(f.log.views.size(), c.views);
        EXPECT_EQ(f.log.selects.size(), c.selects);
    }
    ASSERT_EQ(f.log.views.size(), 1u);
    EXPECT_EQ(f.log.views[0]->EcardNo, 9);
    ASSERT_EQ(f.log.selects.size(), 1u);
    EXPECT_EQ(f.log.selects[0], f.form->TagStock()->TagListOfNumber(23));
    EXPECT_EQ(f.log.selects[0]->Count(), 2);
}

TEST(frmNameList, RefreshAfterTheDialogShowsAChangedNameAndTheInitialSort)
{
    NameListFixture f;
    // Moves the sort away from its start, or the return to 32 at the end would prove nothing.
    ClickHeader(f.grid, 0);
    ASSERT_EQ(f.dialog->SortState(), "01");
    // Renames card 9 while the opened record is up. The dialog has to fetch the names again once
    // the opener returns. A failed ASSERT in here leaves only the lambda, and the test goes on.
    f.log.whileOpen = [&] {
        auto name = std::make_shared<clsNameData>();
        name->EcardNo = 9;
        name->RunnerName = QStringLiteral("鈴木花子");
        name->ClubName = QStringLiteral("B");
        ASSERT_TRUE(f.form->NameDataTable()->AddToDataFolder(name));
    };
    f.grid->setCurrentCell(f.RowOf("9"), 0);
    DoubleClick(f.grid->viewport(), f.grid->visualItemRect(f.grid->item(f.RowOf("9"), 0)).center());
    ASSERT_EQ(f.log.views.size(), 1u);
    EXPECT_EQ(f.dialog->SortState(), "32");
    // The renamed 9 now stands last among the data folder's records, so last among the marked.
    EXPECT_EQ(f.Rows(), (QStringList{"23|山田|" + Mark, "9|鈴木花子|" + Mark, "10|田中|"}));
}

TEST(frmNameList, LayoutFollowsTheSizeAndKeepsAMinimum)
{
    NameListFixture f;
    auto* button = f.dialog->findChild<QPushButton*>("cmdOK");
    auto* staticLabel = f.dialog->findChild<QLabel*>("lblStaticEcardCount");
    ASSERT_TRUE(button && staticLabel);
    EXPECT_TRUE(button->isDefault());
    EXPECT_EQ(button->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(staticLabel->text(), QStringLiteral("読み込み済み"));
    for (const QSize size : {QSize(400, 300), QSize(700, 500)}) {
        SCOPED_TRACE(size.width());
        f.dialog->resize(size);
        // The sums below hold only if the window took the size as given and did not raise it to
        // its minimum.
        ASSERT_EQ(f.dialog->size(), size);
        const int W = size.width();
        const int H = size.height();
        EXPECT_EQ(f.combo->geometry().topLeft(), QPoint(4, 4));
        EXPECT_EQ(f.combo->width(), 300);
        // The grid fills the width between the combo and the bottom row.
        EXPECT_EQ(f.grid->x(), 4);
        EXPECT_EQ(f.grid->width(), W - 8);
        // QRect::bottom() is the last pixel row inside, y + height - 1, so + 5 leaves a gap of 4
        // pixels, and + 1 further down means directly beneath.
        EXPECT_EQ(f.grid->y(), f.combo->geometry().bottom() + 5);
        EXPECT_LT(f.grid->geometry().bottom(), std::min(button->y(), staticLabel->y()));
        // The button centred at the bottom, the count at the bottom left under its caption.
        EXPECT_EQ(button->pos(), QPoint((W - 81) / 2, H - 3 - 23));
        EXPECT_EQ(staticLabel->x(), 4);
        EXPECT_EQ(f.count->x(), 4);
        EXPECT_EQ(f.count->y(), staticLabel->geometry().bottom() + 1);
        EXPECT_EQ(f.count->geometry().bottom(), H - 4);
    }

    // Too small a size gives the smallest window in which everything still shows.
    f.dialog->resize(100, 100);
    // The combo's 300 pixels and a margin of 4 on either side.
    EXPECT_GE(f.dialog->width(), 308);
    EXPECT_GT(f.grid->height(), 0);
    EXPECT_LT(f.grid->geometry().bottom(), button->y());
}
