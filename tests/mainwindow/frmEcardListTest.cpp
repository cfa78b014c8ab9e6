/*
 * Drives the card list dialog through its widgets and compares the grid's rows, the sort state
 * text and the reads handed to the detail opener with fixed expectations. ListFixture builds a
 * data folder from card and name lines, opens the main form on it, passes that form to the dialog
 * and shows it, so a test starts from a filled, visible list. The openers come from a log that
 * records the opened reads, which lets double clicks be checked without a real detail window; one
 * test uses the standard openers instead. Expected orders and row indexes all derive from the same
 * five stock lines, so changing one line affects several tests.
 */
#include "frmEcardList.h"

#include "ListDialogFixture.h"
#include "ModalDriver.h"
#include "clsNameData.h"
#include "clsNameDataTable.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Read in this order; activation = read time - the last entry's time.
const QStringList StockLines = {
    CardTextLine("25/12/02 10:30:00", 105, "31, 00:10:00, 100, 00:20:00"),             // 10:10:00
    CardTextLine("25/12/02 12:00:00", 23, "31, 00:05:00, 100, 00:40:00"),              // 11:20:00
    CardTextLine("25/12/02 13:00:00", 1001, "31, 00:10:00, 100, 01:00:00"),            // 12:00:00
    CardTextLine("25/12/02 11:02:45", 23, "31, 00:10:00, 45, 00:30:00, 100, 01:04:35"), // 09:58:10
    CardTextLine("25/12/03 00:40:00", 7, "31, 00:20:00, 100, 01:10:00"),               // started 23:30
};

// Card 7 is left out on purpose, to give one row with the unregistered text in the name column.
// Card 105 has an empty last field, which gives an empty club cell.
const QStringList StockNames = {
    QStringLiteral("23,山田太郎,東京OL"),
    QStringLiteral("105,佐藤花子,"),
    QStringLiteral("1001,伊藤一郎,大阪OC"),
};

// Numbers compare as numbers: as text, 1001 would come before 23 and 7. The two reads of card 23
// stand with the earlier one first, although StockLines holds them the other way round.
const QStringList FillOrder = {"7|23:30:00", "23|09:58:10", "23|11:20:00", "105|10:10:00",
                               "1001|12:00:00"};

// Members are destroyed in reverse order of declaration, so the dialog goes before the log, the
// form and the folder it was built on. Keep the dialog below them when adding members.
struct ListFixture
{
    ListFolder folder;
    std::unique_ptr<TestMainForm> form;
    OpenerLog log;
    std::unique_ptr<frmEcardList> dialog;
    // Belongs to the dialog and must not be deleted here. It is null if no table of that name is
    // found.
    QTableWidget* grid = nullptr;

    explicit ListFixture(const QStringList& cards = StockLines, const QStringList& names = StockNames)
    {
        // An empty list writes no card data at all, which is how the empty stock test gets its
        // folder.
        if (!cards.isEmpty())
            folder.Cards(cards);
        folder.DataNames(names);
        form = folder.Open();
        dialog = std::make_unique<frmEcardList>(nullptr, log.Openers());
        dialog->SetData(*form);
        dialog->show();
        grid = dialog->findChild<QTableWidget*>("grdView");
    }

    // Number and activation together identify each row of the stock, so these two columns are
    // enough to tell the two reads of card 23 apart.
    QStringList Order() const { return GridRows(grid, {0, 1}); }
};

} // namespace

TEST(frmEcardList, FillListsEveryReadInNumberOrderWithNamesAndTimes)
{
    ListFixture f;
    ASSERT_TRUE(f.grid);
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Ｅカードデータ一覧"));
    EXPECT_EQ(GridRows(f.grid, {0, 1, 2, 3, 4}),
              (QStringList{
                  QStringLiteral("7|23:30:00|00:40:00|  (未登録)|"),
                  QStringLiteral("23|09:58:10|11:02:45|山田太郎|東京OL"),
                  QStringLiteral("23|11:20:00|12:00:00|山田太郎|東京OL"),
                  QStringLiteral("105|10:10:00|10:30:00|佐藤花子|"),
                  QStringLiteral("1001|12:00:00|13:00:00|伊藤一郎|大阪OC"),
              }));
    // The first digit is the sorted column and the second the direction, 1 for ascending and 2 for
    // descending. "01" is therefore the number column ascending, the state after a fill.
    EXPECT_EQ(f.dialog->SortState(), "01");
    ExpectRowSelected(f.grid, 0);

    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << f.grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"番号", "Activate", "Read", "氏名", "所属"}));
    EXPECT_EQ(f.grid->columnCount(), 6);
    EXPECT_TRUE(f.grid->isColumnHidden(5));
    // The hidden column carries the lookup key of the row's read; row 0 is card 7 in the fill
    // order.
    EXPECT_EQ(f.grid->item(0, 5)->text(), f.form->Read(7, "25/12/03 00:40:00")->StockLookupKey());
    EXPECT_EQ(f.grid->item(0, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(f.grid->item(0, 3)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(frmEcardList, HeaderPressesSortTheFirstThreeColumnsOnly)
{
    // Negative, so it can't collide with a header column index.
    constexpr int DataRow = -1;
    struct Case
    {
        const char* name;
        QList<int> presses; // header columns, or DataRow for a press on a data row
        QStringList order;
        QString state;
    };
    // A press on the sorted column reverses it, while a press on another sortable column starts
    // ascending. That is why one press on the number gives "02" from the start but "01" after
    // Activate. Times sort by time of day without the date: card 7, read at 00:40:00 a day later,
    // comes first under Read. Rows with equal numbers keep the earlier activation first even when
    // descending.
    const Case cases[] = {
        {"first press on the number sorts descending", {0},
         {"1001|12:00:00", "105|10:10:00", "23|09:58:10", "23|11:20:00", "7|23:30:00"}, "02"},
        {"Activate once", {1},
         {"23|09:58:10", "105|10:10:00", "23|11:20:00", "1001|12:00:00", "7|23:30:00"}, "11"},
        {"Activate twice", {1, 1},
         {"7|23:30:00", "1001|12:00:00", "23|11:20:00", "105|10:10:00", "23|09:58:10"}, "12"},
        {"Activate, then the number ascending", {1, 0}, FillOrder, "01"},
        {"Read once", {2},
         {"7|23:30:00", "105|10:10:00", "23|09:58:10", "23|11:20:00", "1001|12:00:00"}, "21"},
        {"name", {3}, FillOrder, "01"},
        {"club", {4}, FillOrder, "01"},
        {"Activate, then the name keeps both", {1, 3},
         {"23|09:58:10", "105|10:10:00", "23|11:20:00", "1001|12:00:00", "7|23:30:00"}, "11"},
        {"a data row", {DataRow}, FillOrder, "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, since the sort state carries over from press to press.
        ListFixture f;
        for (int press : c.presses) {
            if (press == DataRow)
                Click(f.grid->viewport(), f.grid->visualItemRect(f.grid->item(2, 1)).center());
            else
                ClickHeader(f.grid, press);
        }
        EXPECT_EQ(f.Order(), c.order);
        EXPECT_EQ(f.dialog->SortState(), c.state);
    }
}

TEST(frmEcardList, PressOnAScrolledHeaderSortsTheColumnUnderThePointer)
{
    ListFixture f;
    // Too narrow for the columns, so the header can be scrolled sideways.
    f.dialog->resize(120, 300);
    f.grid->horizontalScrollBar()->setValue(f.grid->horizontalScrollBar()->maximum());
    // With no offset, a position in the view equals the position in the whole header, and the
    // press would prove nothing about scrolling.
    ASSERT_GT(f.grid->horizontalHeader()->offset(), 0);
    ClickHeader(f.grid, 2);
    EXPECT_EQ(f.dialog->SortState(), "21");
}

TEST(frmEcardList, DoubleClickOpensTheCurrentRowsRead)
{
    ListFixture f;
    // Below the rows: the current row counts, not the place.
    f.grid->setCurrentCell(3, 2);
    DoubleClick(f.grid->viewport(), QPoint(10, f.grid->viewport()->height() - 3));
    ASSERT_EQ(f.log.views.size(), 1u);
    // Row 3 of the fill order is card 105, activated 10:10:00 and read 10:30:00.
    EXPECT_EQ(f.log.views[0], f.form->Read(105, "25/12/02 10:30:00"));

    // On the header: the first press sorts once (descending), then the current row, which kept
    // its index, opens.
    f.grid->setCurrentCell(3, 0);
    QHeaderView* header = f.grid->horizontalHeader();
    DoubleClick(header->viewport(), QPoint(header->sectionSize(0) / 2, header->height() / 2));
    ASSERT_EQ(f.log.views.size(), 2u);
    // Descending by number the rows are 1001, 105, 23 (09:58:10), 23 (11:20:00), 7. Row 3 is now
    // the read of card 23 made at 12:00:00, no longer card 105.
    EXPECT_EQ(f.log.views[1], f.form->Read(23, "25/12/02 12:00:00"));
}

TEST(frmEcardList, DoubleClickOpensEachOfTwoReadsThatShareAStockKeyText)
{
    // Card 1 with (35, 4 s)(5, 6 s) and card 18 with (3, 4 s)(5, 6 s) both give "123456".
    ListFixture f({CardTextLine("25/12/02 10:00:00", 1, "35, 00:00:04, 5, 00:00:06"),
                   CardTextLine("25/12/02 10:05:00", 18, "3, 00:00:04, 5, 00:00:06")},
                  {});
    const auto one = f.form->Read(1, "25/12/02 10:00:00");
    const auto eighteen = f.form->Read(18, "25/12/02 10:05:00");
    ASSERT_TRUE(one && eighteen);
    // The equal keys are the precondition of this test: a lookup by that key alone could return
    // the same read for both rows.
    ASSERT_EQ(one->StockKey(), eighteen->StockKey());
    ASSERT_EQ(f.grid->rowCount(), 2);

    for (const auto& [row, read] : {std::pair{0, one}, std::pair{1, eighteen}}) {
        SCOPED_TRACE(row);
        // Cleared for each row, so the count of one below refers to this double click alone.
        f.log.views.clear();
        f.grid->setCurrentCell(row, 0);
        DoubleClick(f.grid->viewport(), f.grid->visualItemRect(f.grid->item(row, 0)).center());
        ASSERT_EQ(f.log.views.size(), 1u);
        EXPECT_EQ(f.log.views[0], read);
    }
}

TEST(frmEcardList, EmptyStockListsTheHeaderAloneAndIgnoresPressesAndDoubleClicks)
{
    ListFixture f({}, {});
    EXPECT_EQ(f.grid->rowCount(), 0);
    ClickHeader(f.grid, 1);
    // Without rows a press doesn't even change the sort state; with rows the same press gives
    // "11".
    EXPECT_EQ(f.dialog->SortState(), "01");
    DoubleClick(f.grid->viewport(), QPoint(10, 10));
    DoubleClick(f.grid->horizontalHeader()->viewport(), QPoint(10, 5));
    EXPECT_TRUE(f.log.views.empty());
}

TEST(frmEcardList, RefillAfterTheDetailShowsAChangedNameAndDropsTheSort)
{
    ListFixture f;
    ClickHeader(f.grid, 1); // the operator's sort by activation
    ASSERT_EQ(f.dialog->SortState(), "11");
    // Stands in for an edit made while the detail is open: the name is added before control
    // returns to the list, which then has to refill. A failed ASSERT_TRUE leaves only the lambda,
    // not the test.
    f.log.whileOpen = [&] {
        auto name = std::make_shared<clsNameData>();
        name->EcardNo = 7;
        name->RunnerName = QStringLiteral("新井次郎");
        name->ClubName = QStringLiteral("京都OLC");
        ASSERT_TRUE(f.form->NameDataTable()->AddToDataFolder(name));
    };
    f.grid->setCurrentCell(4, 0); // card 7
    // This point lies to the right of the number column, and the press must not sort. Any new sort
    // would put another card in row 4: Activate descending puts card 23 there, Read ascending card
    // 1001.
    DoubleClick(f.grid->horizontalHeader()->viewport(), QPoint(f.grid->columnWidth(0) + 200, 5));
    ASSERT_EQ(f.log.views.size(), 1u);
    EXPECT_EQ(f.log.views[0]->EcardNo, 7);
    EXPECT_EQ(f.Order(), FillOrder);
    EXPECT_EQ(f.dialog->SortState(), "01");
    // After the refill card 7 is back in row 0, now with the new name in place of the unregistered
    // text.
    EXPECT_EQ(GridRows(f.grid, {3, 4})[0], QStringLiteral("新井次郎|京都OLC"));
}

TEST(frmEcardList, TheStandardOpenerRunsTheDetailDialogOverTheList)
{
    ListFolder folder;
    folder.Cards(StockLines);
    folder.DataNames(StockNames);
    const auto form = folder.Open();
    frmEcardList dialog; // the standard openers
    dialog.SetData(*form);
    dialog.show();
    auto* grid = dialog.findChild<QTableWidget*>("grdView");
    grid->setCurrentCell(1, 0);

    QString shownNumber;
    QWidget* shownParent = nullptr;
    // Set up before the double click, because the values it collects are checked as soon as that
    // call returns. The handler also closes the detail with reject. If the label is missing, the
    // number stays empty and the check below fails instead of crashing.
    WhenModal(QStringLiteral("frmEcardView"), [&](QDialog& detail) {
        if (auto* label = detail.findChild<QLabel*>("lblEcardNo"))
            shownNumber = label->text();
        shownParent = detail.parentWidget();
        detail.reject();
    });
    DoubleClick(grid->viewport(), grid->visualItemRect(grid->item(1, 0)).center());
    EXPECT_EQ(shownNumber, "23");
    EXPECT_EQ(shownParent, &dialog);
}

TEST(frmEcardList, LayoutFollowsTheSizeAndKeepsAMinimum)
{
    struct Case
    {
        QSize size;
        QRect grid;
        QPoint button;
    };
    // The grid keeps 4 pixels at the left, top and right and leaves 35 of the height: 361 - 8 =
    // 353 and 343 - 35 = 308. The button is centred with its top 26 above the lower edge: (361 -
    // 81) / 2 = 140 and 343 - 26 = 317. Halves round down, so a width of 600 gives 259.
    const Case cases[] = {
        {{361, 343}, {4, 4, 353, 308}, {140, 317}},
        {{600, 200}, {4, 4, 592, 165}, {259, 174}},
    };
    ListFixture f;
    auto* button = f.dialog->findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isDefault());
    EXPECT_EQ(button->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(button->size(), QSize(81, 23));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        f.dialog->resize(c.size);
        // Makes sure the minimum size didn't enlarge the window, as the expected positions hold
        // for exactly this size.
        ASSERT_EQ(f.dialog->size(), c.size);
        EXPECT_EQ(f.grid->geometry(), c.grid);
        EXPECT_EQ(button->pos(), c.button);
    }
    // Too small a size gives the smallest window in which the grid and the button still fit.
    f.dialog->resize(6, 20);
    EXPECT_GT(f.dialog->width(), 6);
    EXPECT_GT(f.dialog->height(), 20);
    EXPECT_GT(f.grid->width(), 0);
    EXPECT_GT(f.grid->height(), 0);
    // QRect::bottom() is the last row of pixels inside the rectangle, so a strictly smaller value
    // means the grid and the button don't overlap.
    EXPECT_LT(f.grid->geometry().bottom(), button->y());
    EXPECT_TRUE(f.dialog->rect().contains(button->geometry()));
}
