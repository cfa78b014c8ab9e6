// The list windows over one event of 6-digit card numbers, times up to 23:59:59, long Japanese
// names, clubs and classes and long punch patterns: every column holds its header and every cell
// without cutting it, and the card list's and the name list's grids take the room of their window.
#include "frmCourseSetting.h"
#include "frmEcardList.h"
#include "frmEcardSelect.h"
#include "frmNameList.h"

#include "ColumnFit.h"
#include "ColumnFitCheck.h"
#include "ListDialogFixture.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace {

// "code, hh:nn:ss, ..." for the codes, a minute apart, then the reading unit 250.
QString Entries(const QList<int>& codes)
{
    QStringList entries;
    int minute = 0;
    for (int code : codes) {
        // Counted up before use, so the first code gets 00:01:00: {0, 200} gives "0, 00:01:00,
        // 200, 00:02:00, 250, 00:02:30". An empty list leaves just "250, 00:00:30".
        ++minute;
        entries << QStringLiteral("%1, %2:%3:00")
                       .arg(code)
                       .arg(minute / 60, 2, 10, QChar(u'0'))
                       .arg(minute % 60, 2, 10, QChar(u'0'));
    }
    entries << QStringLiteral("250, %1:%2:30").arg(minute / 60, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0'));
    return entries.join(QStringLiteral(", "));
}

// 32 codes: 0, then 101 to 130, then 200, the same as class M21 in FitEvent's "Course.txt".
QList<int> LongCourse()
{
    QList<int> codes{0};
    for (int code = 101; code <= 130; ++code)
        codes << code;
    return codes << 200;
}

// Cards 103755 (twice, the second read at 23:59:59), 888888, 100001 and 7; names for the first
// two in the data folder, for 100001 in the program folder only; card 7 has none.
struct FitEvent
{
    // Declared first so that it is destroyed last: the form goes before the temporary folder it
    // was opened on is deleted.
    ListFolder folder;
    std::unique_ptr<TestMainForm> form;
    // Openers() hands out callbacks that point at this log, so a dialog made with them must not
    // outlive the event.
    OpenerLog log;

    FitEvent()
    {
        folder.Cards({
            CardTextLine("25/12/02 10:30:00", 103755, Entries({0, 31, 32, 33, 200})),
            CardTextLine("25/12/02 23:59:59", 103755, Entries(LongCourse())),
            CardTextLine("25/12/02 18:08:48", 888888, Entries({0, 31, 200})),
            CardTextLine("25/12/02 11:11:11", 100001, Entries({0, 200})),
            CardTextLine("25/12/02 09:00:00", 7, Entries({})),
        });
        folder.DataNames({
            QStringLiteral("103755,長谷川　麻里子,東京大学オリエンテーリングクラブＯＢ会"),
            QStringLiteral("888888,Wolfgang Maximilian Oberhauser,OK Nackhe"),
            QStringLiteral("500000,未着　太郎,"),
        });
        folder.AppNames({QStringLiteral("100001,伊藤　一郎,大阪ＯＬクラブ　ジュニア")});
        WriteCp932Lines(QDir(folder.data).filePath("Course.txt"),
                        {QStringLiteral("一般男子Ａクラス上級,0,31,32,33,200"),
                         QStringLiteral("M21,0,101,102,103,104,105,106,107,108,109,110,111,112,113,114,"
                                        "115,116,117,118,119,120,121,122,123,124,125,126,127,128,129,130,200"),
                         QStringLiteral("W10,0,200")});
        // Comes last because Open() opens the folder at once; the card, name and course files must
        // be written by then.
        form = folder.Open();
    }
};

// No line of the list is cut: each item's rectangle holds what its delegate needs.
void ExpectLinesFit(const QListWidget* list, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->wordWrap());
    QStyleOptionViewItem option;
    option.initFrom(list);
    // initFrom sets the font metrics but not the font, a separate field of the view item option
    // that the delegate measures text with.
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    for (int i = 0; i < list->count(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        // visualRect is the laid-out line and may reach beyond the viewport, so a line that needs
        // scrolling passes; one narrower than its size hint fails.
        EXPECT_GE(list->visualRect(index).width(), list->itemDelegateForIndex(index)->sizeHint(option, index).width())
            << "line " << i << ": " << list->item(i)->text().toStdString();
    }
}

struct WindowCase
{
    // Also becomes the generated test name, so it has to be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    // Opens the window over the event and checks its lists.
    std::function<void(FitEvent&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// show() returns at once, unlike exec(), so the checks run while the window is open. A failing
// ASSERT inside check leaves only that function.
void ShowAndCheck(QDialog& dialog, const std::function<void()>& check)
{
    dialog.show();
    check();
}

const WindowCase WindowCases[] = {
    {"CardList", [](FitEvent& event) {
         frmEcardList dialog(nullptr, {});
         dialog.SetData(*event.form);
         ShowAndCheck(dialog, [&] {
             auto* grid = dialog.findChild<QTableWidget*>("grdView");
             ASSERT_TRUE(grid);
             // One row per read, so card 103755 takes two of the five.
             ASSERT_EQ(grid->rowCount(), 5);
             ExpectColumnsFit(grid, "grdView");
             // Lower bounds: fitting may widen a column but must not take it below these widths.
             EXPECT_GE(grid->columnWidth(0), 50);
             EXPECT_GE(grid->columnWidth(1), 50);
             EXPECT_GE(grid->columnWidth(2), 50);
             EXPECT_GE(grid->columnWidth(3), 80);
             EXPECT_GE(grid->columnWidth(4), 100);
             EXPECT_GE(grid->columnWidth(0), CellTextWidth(grid, QStringLiteral("103755")));
             EXPECT_GE(grid->columnWidth(1), CellTextWidth(grid, QStringLiteral("23:59:59")));
         });
     }},
    {"NameListEverySource", [](FitEvent& event) {
         frmNameList dialog(nullptr, {});
         dialog.SetData(*event.form);
         ShowAndCheck(dialog, [&] {
             auto* grid = dialog.findChild<QTableWidget*>("grdView");
             auto* combo = dialog.findChild<QComboBox*>("cboType");
             ASSERT_TRUE(grid && combo);
             for (int source = 0; source < combo->count(); ++source) {
                 combo->setCurrentIndex(source);
                 // setCurrentIndex does not emit activated, which Qt sends only for a choice made
                 // by the user, so the test emits it as well.
                 emit combo->activated(source);
                 ASSERT_GT(grid->rowCount(), 0);
                 ExpectColumnsFit(grid, "grdView of source " + std::to_string(source));
                 EXPECT_GE(grid->columnWidth(0), 50);
                 EXPECT_GE(grid->columnWidth(1), 80);
                 EXPECT_GE(grid->columnWidth(2), 100);
                 EXPECT_GE(grid->columnWidth(3), 80);
                 EXPECT_GE(grid->columnWidth(0), CellTextWidth(grid, QStringLiteral("103755")));
             }
         });
     }},
    {"CardSelection", [](FitEvent& event) {
         frmEcardSelect dialog(nullptr, {});
         dialog.SetData(*event.form, event.form->TagStock()->TagListOfNumber(103755));
         ShowAndCheck(dialog, [&] {
             auto* list = dialog.findChild<QListWidget*>("lstTag");
             ASSERT_TRUE(list);
             ASSERT_EQ(list->count(), 2);
             ExpectLinesFit(list, "lstTag");
             // The window keeps its size; the long line scrolls.
             EXPECT_EQ(dialog.size(), QSize(454, 197));
             EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
         });
     }},
    {"ClassSettingsBothGrids", [](FitEvent& event) {
         // Has to outlive the dialog, which takes its answers from this object, including the one
         // pushed further down.
         ScriptedPrompts prompts;
         frmCourseSetting dialog(prompts);
         dialog.SetData(*event.form);
         const QSize fixed = dialog.size();
         ShowAndCheck(dialog, [&] {
             auto* tags = dialog.findChild<QTableWidget*>("grdTags");
             auto* classes = dialog.findChild<QTableWidget*>("grdClass");
             ASSERT_TRUE(tags && classes);
             ASSERT_EQ(tags->rowCount(), 5);
             // Three classes from "Course.txt" and the blank row for a new one.
             ASSERT_EQ(classes->rowCount(), 4);
             ExpectColumnsFit(tags, "grdTags");
             ExpectColumnsFit(classes, "grdClass");
             EXPECT_GE(tags->columnWidth(0), 60);
             EXPECT_GE(tags->columnWidth(1), 80);
             EXPECT_GE(tags->columnWidth(2), 520);
             EXPECT_GE(classes->columnWidth(0), 60);
             EXPECT_GE(classes->columnWidth(1), 600);
             EXPECT_GE(tags->columnWidth(0), CellTextWidth(tags, QStringLiteral("103755")));

             // A class typed on the blank row widens the class columns to its name and pattern.
             QString longPattern = QStringLiteral("0");
             for (int code = 31; code <= 80; ++code)
                 longPattern += u',' + QString::number(code);
             // Same form as a line of "Course.txt": the name, then 0, 31 to 80 and 200. It has to
             // be queued before the click, because click() runs the button's handler, and so the
             // prompt, before it returns.
             prompts.inputs.push_back(QStringLiteral("ジュニア女子選手権クラス,") + longPattern + QStringLiteral(",200"));
             classes->setCurrentCell(classes->rowCount() - 1, 0);
             dialog.findChild<QPushButton*>("cmdModify")->click();
             ASSERT_EQ(classes->rowCount(), 5);
             ExpectColumnsFit(classes, "grdClass after a typed class");

             // The window keeps its fixed size; the grids scroll.
             EXPECT_EQ(dialog.size(), fixed);
             // Equal minimum and maximum sizes are what keeps the operator from resizing the
             // window.
             EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
             EXPECT_GT(tags->horizontalScrollBar()->maximum(), 0);
             EXPECT_GT(classes->horizontalScrollBar()->maximum(), 0);
         });
     }},
};

class ListWindowFit : public testing::TestWithParam<WindowCase>
{
};

// A window with a grid "grdView" that fills it, made and filled over the event; refill fills it
// again the way the operator does.
struct GrowCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>(FitEvent&)> open;
    std::function<void(QDialog&)> refill;
};

const GrowCase GrowCases[] = {
    {"CardList",
     [](FitEvent& event) -> std::unique_ptr<QDialog> {
         // The double-click in refill calls one of these openers. It logs the read and returns at
         // once, which to the dialog looks like a detail window opened and closed.
         auto dialog = std::make_unique<frmEcardList>(nullptr, event.log.Openers());
         dialog->SetData(*event.form);
         return dialog;
     },
     [](QDialog& dialog) {
         // A read's detail dialog opened and closed: the list is filled again.
         auto* grid = dialog.findChild<QTableWidget*>("grdView");
         // visualItemRect is in viewport coordinates, which is why the events go to the viewport
         // and not to the grid.
         DoubleClick(grid->viewport(), grid->visualItemRect(grid->item(1, 0)).center());
     }},
    {"NameList",
     [](FitEvent& event) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmNameList>(nullptr, event.log.Openers());
         dialog->SetData(*event.form);
         return dialog;
     },
     [](QDialog& dialog) {
         // Another source, then the first again.
         auto* combo = dialog.findChild<QComboBox*>("cboType");
         // Ends on the first source so that the grid again holds the rows its columns were fitted
         // to at the start.
         for (int source : {1, 0}) {
             combo->setCurrentIndex(source);
             emit combo->activated(source);
         }
     }},
};

void PrintTo(const GrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListWindowGrow : public testing::TestWithParam<GrowCase>
{
};

} // namespace

TEST_P(ListWindowFit, EveryColumnHoldsItsHeaderAndEveryCell)
{
    FitEvent event;
    GetParam().check(event);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListWindowFit, testing::ValuesIn(WindowCases),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_P(ListWindowGrow, TheGridTakesTheRoomTheWindowGains)
{
    FitEvent event;
    // Declared after event, so it is destroyed before the form and the log it works with.
    const std::unique_ptr<QDialog> dialog = GetParam().open(event);
    dialog->show();
    auto* grid = dialog->findChild<QTableWidget*>("grdView");
    auto* button = dialog->findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(grid && button);

    // Comparing two sizes keeps margins out of the test: the gains of 900 - 400 = 500 and 700 -
    // 300 = 400 px must go to the grid in full.
    dialog->resize(400, 300);
    const QRect small = grid->geometry();
    dialog->resize(900, 700);
    const QRect large = grid->geometry();
    EXPECT_EQ(large.width() - small.width(), 500);
    EXPECT_EQ(large.height() - small.height(), 400);
    EXPECT_EQ(large.topLeft(), small.topLeft());
    // The close button stays centred under the grid, at the bottom.
    EXPECT_EQ(button->x(), (dialog->width() - button->width()) / 2);
    // QRect::bottom() is the last pixel row inside the rectangle. In the 700 px high window it is
    // 696, which leaves rows 697 to 699, 3 px, below the button.
    EXPECT_EQ(button->geometry().bottom(), dialog->height() - 4);
    EXPECT_LT(large.bottom(), button->y());
}

// Covers every ListWindowGrow test, also the one defined after this line, so each runs once per
// window.
INSTANTIATE_TEST_SUITE_P(Windows, ListWindowGrow, testing::ValuesIn(GrowCases),
                         [](const testing::TestParamInfo<GrowCase>& info) { return info.param.name; });

TEST_P(ListWindowGrow, ARefillKeepsAColumnTheOperatorDraggedWider)
{
    FitEvent event;
    const std::unique_ptr<QDialog> dialog = GetParam().open(event);
    dialog->show();
    auto* grid = dialog->findChild<QTableWidget*>("grdView");
    ASSERT_TRUE(grid);
    const int fitted = grid->columnWidth(1);
    // 40 px more than the fitted width, so a refill that fitted this column afresh would narrow it
    // and fail the test.
    grid->horizontalHeader()->resizeSection(0, grid->columnWidth(0) + 40);
    const int dragged = grid->columnWidth(0);
    GetParam().refill(*dialog);
    EXPECT_EQ(grid->columnWidth(0), dragged);
    // Column 1 was not dragged and holds the same texts after the refill, so it must still have
    // its fitted width.
    EXPECT_EQ(grid->columnWidth(1), fitted);
    ExpectColumnsFit(grid, "grdView after the refill");
}
