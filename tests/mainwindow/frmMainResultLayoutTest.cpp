// The main window's result area: its grid's columns hold every text the event gives them (after
// the folder opens and after each card), the grid takes the window's free room, and picking a
// class moves nothing.
#include "MainWindowHarness.h"

#include "ColumnFitCheck.h"
#include "TextForms.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <functional>
#include <map>

namespace {

// "hh:mm:ss" of a day's seconds.
QString Clock(int seconds)
{
    // Integer division splits the seconds and each part is padded to two digits: 45296 gives 12,
    // 34 and 56, so "12:34:56". Hours do not wrap, so 86400 would give "24:00:00"; callers stay at
    // 86399 or below.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// A run of the second class (31, finish 100) only.
QString SecondClassRun(qint32 card, int seconds)
{
    // The line has no control 33, which the first class needs, so the run fits the second class
    // alone. The read time is fixed: the same card and seconds give an identical line.
    return Cards::Line(card, QStringLiteral("25/12/02 12:00:00"),
                       QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, %1, 250, %2").arg(Clock(seconds), Clock(seconds + 60)));
}

// A run of the first class (31, 33, finish 100) finishing after `seconds`.
QString CardRun(qint32 card, int seconds, int readMinute = 0)
{
    // `readMinute` fills two digits of the read time, so it must stay within 0 to 59. The last
    // entry is capped at 86399: a finish at 23:59:59 would otherwise be followed by "24:00:00".
    return Cards::Line(card, QStringLiteral("25/12/02 11:%1:00").arg(readMinute, 2, 10, QChar(u'0')),
                       QStringLiteral("0, 00:00:00, 31, 00:10:00, 33, 00:20:00, 100, %1, 250, %2")
                           .arg(Clock(seconds), Clock(std::min(seconds + 1, 86399))));
}

constexpr qint32 kNotCompeting = 103755;
// Named in "Name.csv" but without a read when the folder opens.
constexpr qint32 kLongNameLater = 104020;
// Full-width letters and fifteen characters make this name wider than the others in the event, so
// a name column sized without it would cut it off.
const QString kLongNameLaterName = QStringLiteral("長谷川ＷＷＷＷ右衛門之助左衛門");

// Real event data: 6-digit card numbers, a not-competing line ("参考"), long class names and
// club names, cards without a name, running times from under an hour to 23:59:59, a hand-entered
// result.
void WriteEvent(const MainWindowHarness& h)
{
    // The order of these lines is the index the tests pass to `ChooseClass`: 0 is the class with
    // control 33, 1 the one without.
    h.WriteData(QStringLiteral("Course.txt"),
                QStringLiteral("男子選手権エリートクラス２１歳以上,0,31,33,100\r\n女子選手権エリート,0,31,100\r\n"));
    // Cards 998877, 654321 and 204488 are left out on purpose: the grid then shows the number in
    // parentheses, as in "(654321)".
    h.WriteData(QStringLiteral("Name.csv"),
                QStringLiteral("Ｅカード番号,名前,所属\r\n"
                               "103755,山田 太郎,東京オリエンテーリングクラブ\r\n"
                               "103756,佐藤 花子,大阪大学オリエンテーリング部\r\n"
                               "5012,Li Wei,OLC\r\n"
                               "%1,%2,札幌オリエンテーリングクラブ\r\n")
                    .arg(kLongNameLater)
                    .arg(kLongNameLaterName));
    const QString ecard = Cards::StoredLine(CardRun(kNotCompeting, 3723, 1))
                          + Cards::StoredLine(CardRun(103756, 4000, 2)) + Cards::StoredLine(CardRun(5012, 2800, 3))
                          + Cards::StoredLine(CardRun(998877, 86399, 4)) + Cards::StoredLine(CardRun(654321, 45296, 5))
                          + Cards::StoredLine(SecondClassRun(204488, 5400));
    h.WriteData(QStringLiteral("Ecard.txt"), ecard);
    // The key must come from the very line stored in "Ecard.txt". Change the seconds or the minute
    // of the not-competing run in one place and the mark no longer meets its read, so "参考" would
    // not appear.
    h.WriteData(QStringLiteral("Other.txt"),
                QStringLiteral("SpecificData: UniqueKey=%1;NotCompete=True;\r\n"
                               "OtherResultData: Result=1:05:30;CourseName=男子選手権エリートクラス２１歳以上;"
                               "NameData=手入力 次郎,クラブ;\r\n")
                    .arg(ReadOfCardLine(CardRun(kNotCompeting, 3723, 1)).UniqueKey()));
}

struct GridCase
{
    const char* name;
    // Runs with the folder open and the reader connected. It must end with the class chosen whose
    // grid should hold `shown`.
    std::function<void(MainWindowHarness&)> act;
    // A text some cell of the class's grid must show, so the case tests what it means to.
    QString shown;
};

// GoogleTest picks this up by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const GridCase& c, std::ostream* out)
{
    *out << c.name;
}

QStringList CellTexts(const QTableWidget* grid)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c))
                texts << grid->item(r, c)->text();
    return texts;
}

class ResultGridColumns : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(ResultGridColumns, HoldEveryCellAndHeader)
{
    const GridCase& c = GetParam();
    MainWindowHarness h;
    WriteEvent(h);
    h.MakeOpen();
    h.Connect();
    c.act(h);
    auto* grid = h.Find<QTableWidget>("grdResult");
    ASSERT_TRUE(grid->isVisibleTo(h.window.get()));
    // The list is searched for a whole cell text, not a part of one. A miss does not end the test,
    // so the column check still runs.
    EXPECT_TRUE(CellTexts(grid).contains(c.shown)) << c.shown.toStdString();
    ExpectColumnsFit(grid, c.name);
}

// The first three cases act alike and differ in the text they require. Tests are named by index
// because GoogleTest allows no blanks in such names.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, ResultGridColumns,
    ::testing::Values(
        GridCase{"the folder opened and the first class picked", [](MainWindowHarness& h) { h.ChooseClass(0); },
                 QStringLiteral("参考")},
        GridCase{"a time of a whole day", [](MainWindowHarness& h) { h.ChooseClass(0); },
                 QStringLiteral("23:59:59")},
        GridCase{"a card without a name", [](MainWindowHarness& h) { h.ChooseClass(0); },
                 QStringLiteral("(654321)")},
        GridCase{"the second class picked", [](MainWindowHarness& h) { h.ChooseClass(1); },
                 QStringLiteral("(204488)")},
        GridCase{"a new card of a long name unseen when the folder opened",
                 [](MainWindowHarness& h) {
                     h.ChooseClass(0);
                     h.Deliver(kLongNameLater, CardRun(kLongNameLater, 5000, 20));
                 },
                 RemoveSpaces(kLongNameLaterName)},
        GridCase{"a new winner of a long name, every row below it moved",
                 [](MainWindowHarness& h) {
                     // 60 seconds beats the best stored time of 2800, so the new line goes in at
                     // the top.
                     h.ChooseClass(0);
                     h.Deliver(kLongNameLater, CardRun(kLongNameLater, 60, 20));
                 },
                 RemoveSpaces(kLongNameLaterName)},
        GridCase{"a new card picked after it came",
                 [](MainWindowHarness& h) {
                     // The card arrives while the other class is on show, so its name must still
                     // be allowed for when its own class is picked.
                     h.ChooseClass(1);
                     h.Deliver(kLongNameLater, CardRun(kLongNameLater, 5000, 20));
                     h.ChooseClass(0);
                 },
                 RemoveSpaces(kLongNameLaterName)}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ResultGrid, AColumnTheOperatorDraggedWiderStaysWiderAfterACard)
{
    MainWindowHarness h;
    WriteEvent(h);
    h.MakeOpen();
    h.Connect();
    h.ChooseClass(0);
    auto* grid = h.Find<QTableWidget>("grdResult");
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    const int dragged = grid->columnWidth(1) + 200;
    grid->horizontalHeader()->resizeSection(1, dragged);
    // The long name gives the window a reason to refit the columns; the dragged width must survive
    // exactly, neither shrunk to the texts nor widened.
    h.Deliver(kLongNameLater, CardRun(kLongNameLater, 5000, 20));
    EXPECT_EQ(grid->columnWidth(1), dragged);
}

void SettleLayout()
{
    // No event loop runs between a resize and the measurements, so pending layout requests are
    // delivered here for all objects. Without this the sizes read next could be stale.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST(ResultArea, GrowingTheWindowGrowsTheResultGrid)
{
    MainWindowHarness h;
    WriteEvent(h);
    frmMain& window = h.MakeOpen();
    // The grid is hidden until a class is picked, so this comes before measuring.
    h.ChooseClass(0);
    window.resize(640, 560);
    SettleLayout();
    auto* grid = h.Find<QTableWidget>("grdResult");
    const QSize small = grid->size();

    window.resize(1200, 900);
    SettleLayout();
    // The grid takes all the height and width the window gained.
    EXPECT_EQ(grid->height(), small.height() + 340);
    // 560 is 1200 less 640, as 340 above is 900 less 560. The next check adds 1 because
    // `QRect::bottom()` is the last row inside the rectangle, while the mapped point lies just
    // below the grid.
    EXPECT_EQ(grid->width(), small.width() + 560);
    // Its bottom is the window's working area's, less the margin.
    EXPECT_EQ(grid->mapTo(&window, QPoint(0, grid->height())).y(), window.centralWidget()->geometry().bottom() + 1 - 6);
}

TEST(ResultArea, PickingAClassMovesAndResizesNothing)
{
    MainWindowHarness h;
    WriteEvent(h);
    frmMain& window = h.MakeOpen();
    window.resize(900, 700);
    SettleLayout();
    auto* grid = h.Find<QTableWidget>("grdResult");
    ASSERT_FALSE(grid->isVisibleTo(&window));

    // Every control of the window by name, where it is on the window.
    const auto places = [&] {
        std::map<QString, std::string> rects;
        for (QWidget* child : window.findChildren<QWidget*>()) {
            // Unnamed widgets and Qt's internal "qt_" children cannot be matched by name between
            // snapshots.
            if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // Window coordinates also reveal a control that moved because its parent did.
            const QPoint at = child->mapTo(&window, QPoint(0, 0));
            rects[child->objectName()] =
                QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(child->width()).arg(child->height()).toStdString();
        }
        return rects;
    };
    // Columns are not widgets, so `places` cannot see them change.
    const auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < grid->columnCount(); ++c)
            w.push_back(grid->columnWidth(c));
        return w;
    };
    // Taken while the grid is still hidden, so the room it will need must already be reserved.
    // Both classes are compared with this one state, not with each other.
    const auto before = places();
    const auto widthsBefore = widths();

    for (int course : {0, 1}) {
        SCOPED_TRACE(course);
        h.ChooseClass(course);
        SettleLayout();
        ASSERT_TRUE(grid->isVisibleTo(&window));
        const auto after = places();
        for (const auto& [name, rect] : before)
            if (name != QLatin1String("lblSelectCourse")) {
                // `at` throws if a control has vanished, which fails the test too.
                EXPECT_EQ(after.at(name), rect) << name.toStdString();
            }
        EXPECT_EQ(widths(), widthsBefore);
    }
}

} // namespace
