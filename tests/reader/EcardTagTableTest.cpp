// The punch table: the builder's cells for reads and class lists, and the panel showing them.
#include "ColumnFitCheck.h"
#include "EcardTagTable.h"
#include "QtPrinters.h"
#include "RowHeaderFitCheck.h"
#include "ctlEcardTagView.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A class: the codes of each position 0..ControlCount + 1, each with its alternatives.
std::shared_ptr<clsEcardCourseData> Course(const QString& name,
                                           const std::vector<std::vector<int>>& positions)
{
    auto course = std::make_shared<clsEcardCourseData>();
    course->SetCourseName(name);
    // The first and last positions are the start and the finish, so {{10}, {20}} has 0 controls
    // and a list of nine positions has 7. Pass at least two positions, or the count goes negative.
    course->SetControlCount(int(positions.size()) - 2);
    // A position with an empty list adds no code but still counts as a control, so the numbers of
    // the positions after it do not shift.
    for (int k = 0; k < int(positions.size()); ++k)
        for (int code : positions[size_t(k)])
            course->AddUnitCode(k, code);
    return course;
}

EcardCourseList Courses(const std::vector<std::shared_ptr<clsEcardCourseData>>& list)
{
    // The class name doubles as the key in the list.
    EcardCourseList courses;
    for (const auto& c : list)
        courses.Add(c, c->CourseName());
    return courses;
}

// A read at readTime with these (code, elapsed) entries; the last one is the reading unit's.
clsEcardTagData Read(const QString& readTime, const std::vector<std::pair<int, QString>>& entries)
{
    // Builds the text line that RegnlyFormat parses, such as "25/06/01 10:30:00, Card No. (5012),
    // (2010,Week 10), 10, 00:00:00, 250, 00:30:00".
    QString line = readTime + QStringLiteral(", Card No. (5012), (2010,Week 10)");
    for (const auto& [code, elapsed] : entries)
        line += QStringLiteral(", %1, %2").arg(code).arg(elapsed);
    clsEcardTagData read;
    read.RegnlyFormat(line);
    // A line that fails to parse is reported with its text, but the helper still returns the read,
    // so the calling test goes on and may fail again further down.
    EXPECT_TRUE(read.IsValid()) << line.toStdString();
    return read;
}

// A row as "code|elapsed|clock|class cells...".
QString Joined(const QStringList& row) { return row.join(QLatin1Char('|')); }

// One input for BuildEcardTagTable with the headers and rows expected from it. A blank cell at the
// end of a row shows up in the joined text as a trailing bar.
struct TableCase
{
    const char* name;
    EcardCourseList courses;
    clsEcardTagData read;
    QStringList headers;
    QStringList rows; // every row, joined
};

std::vector<TableCase> TableCases()
{
    std::vector<TableCase> cases;
    // The activation time is the read time less the elapsed time of the last entry: 10:30:00 -
    // 00:30:00 = 10:00:00. A row's clock time is the activation time plus its own elapsed time, so
    // 00:05:00 gives 10:05:00.
    const QString morning = QStringLiteral("25/06/01 10:30:00"); // activation 10:00:00
    const std::vector<std::pair<int, QString>> shortRun{
        {10, "00:00:00"}, {45, "00:05:00"}, {31, "00:10:00"}, {45, "00:15:00"}, {20, "00:20:00"},
        {250, "00:30:00"}};

    // Code 45 sits at positions 3 and 7, and both of its punches show "3,7": the cell depends on
    // the code alone, not on which visit it was. Position 8, the last, is the finish, so 20 shows
    // its mark instead of a number, and 250 belongs to no position and stays blank.
    cases.push_back({"CodeAtTwoPositionsMarksBoth",
                     Courses({Course("A", {{10}, {31}, {32}, {45}, {33}, {34}, {35}, {45}, {20}})}),
                     Read(morning, shortRun),
                     {"番号", "経過時間", "通過時刻", "A"},
                     {"10|00:00:00|10:00:00|△", "45|00:05:00|10:05:00|3,7", "31|00:10:00|10:10:00|1",
                      "45|00:15:00|10:15:00|3,7", "20|00:20:00|10:20:00|◎", "250|00:30:00|10:30:00|"}});

    // Code 31 is position 0 and position 1, so its cell joins the start mark and the control
    // number with a comma. Code 10 is not in this class and gets no mark, although it is the first
    // entry of the read.
    cases.push_back({"StartCodeSharedWithControlOneMarksBothInPositionOrder",
                     Courses({Course("B", {{31}, {31}, {45}, {20}})}),
                     Read(morning, shortRun),
                     {"番号", "経過時間", "通過時刻", "B"},
                     {"10|00:00:00|10:00:00|", "45|00:05:00|10:05:00|2", "31|00:10:00|10:10:00|△,1",
                      "45|00:15:00|10:15:00|2", "20|00:20:00|10:20:00|◎", "250|00:30:00|10:30:00|"}});

    // Position 1 has no code, so 31 stays blank and 45 is still numbered 2. The finish has two
    // codes, 20 and 250, and each gets the finish mark; 99 was not punched and leaves no trace.
    cases.push_back({"AlternativeCodesMarkTheirPositionAndEmptyPositionsMarkNothing",
                     Courses({Course("C", {{10}, {}, {99, 45}, {20, 250}})}),
                     Read(morning, shortRun),
                     {"番号", "経過時間", "通過時刻", "C"},
                     {"10|00:00:00|10:00:00|△", "45|00:05:00|10:05:00|2", "31|00:10:00|10:10:00|",
                      "45|00:15:00|10:15:00|2", "20|00:20:00|10:20:00|◎", "250|00:30:00|10:30:00|◎"}});

    // Two positions make a control count of 0: the codes 45 and 31 stay blank, and the finish is
    // position 1 without being shown as "1".
    cases.push_back({"ClassWithoutControlsMarksStartAndFinishOnly",
                     Courses({Course("Open", {{10}, {20}})}),
                     Read(morning, shortRun),
                     {"番号", "経過時間", "通過時刻", "Open"},
                     {"10|00:00:00|10:00:00|△", "45|00:05:00|10:05:00|", "31|00:10:00|10:10:00|",
                      "45|00:15:00|10:15:00|", "20|00:20:00|10:20:00|◎", "250|00:30:00|10:30:00|"}});

    // Every entry 1..n is shown, empty ones included, and code 0 of a start marks each of them.
    cases.push_back({"StartCodeZeroMarksEveryEmptyEntry",
                     Courses({Course("Z", {{0}, {31}, {20}})}),
                     Read(morning, {{0, "00:00:00"}, {31, "00:10:00"}, {0, "00:00:00"}, {20, "00:20:00"},
                                    {250, "00:30:00"}}),
                     {"番号", "経過時間", "通過時刻", "Z"},
                     {"0|00:00:00|10:00:00|△", "31|00:10:00|10:10:00|1", "0|00:00:00|10:00:00|△",
                      "20|00:20:00|10:20:00|◎", "250|00:30:00|10:30:00|"}});

    // With no classes a row ends after the clock time, so the joined text has no trailing bar.
    cases.push_back({"EmptyClassListGivesTheThreeFixedColumns",
                     EcardCourseList(),
                     Read(morning, {{10, "00:00:00"}, {250, "00:30:00"}}),
                     {"番号", "経過時間", "通過時刻"},
                     {"10|00:00:00|10:00:00", "250|00:30:00|10:30:00"}});

    // A default-constructed read has no entries. The class headers must still be there, because
    // they come from the class list and not from the read.
    cases.push_back({"ReadWithoutEntriesGivesTheHeaderRowWithClassHeaders",
                     Courses({Course("A", {{10}, {31}, {20}}), Course("B", {{10}, {20}})}),
                     clsEcardTagData(),
                     {"番号", "経過時間", "通過時刻", "A", "B"},
                     {}});

    // 23:55:00 - 00:05:00 = 23:50:00, and 00:20:00 later it is 24:10:00, which must be shown as
    // 00:10:00.
    cases.push_back({"ClockTimePastMidnightWraps",
                     EcardCourseList(),
                     // activation 23:50:00: read at 23:55:00 with the reading unit at 00:05:00
                     Read(QStringLiteral("25/06/01 23:55:00"), {{10, "00:00:00"}, {31, "00:20:00"}, {250, "00:05:00"}}),
                     {"番号", "経過時間", "通過時刻"},
                     {"10|00:00:00|23:50:00", "31|00:20:00|00:10:00", "250|00:05:00|23:55:00"}});

    // A clock started at 23:30 and read after midnight has a negative activation time.
    cases.push_back({"ClockStartedBeforeMidnightShowsItsTimeOfDay",
                     EcardCourseList(),
                     Read(QStringLiteral("25/06/02 00:10:00"), {{10, "00:00:00"}, {31, "00:10:00"}, {250, "00:40:00"}}),
                     {"番号", "経過時間", "通過時刻"},
                     {"10|00:00:00|23:30:00", "31|00:10:00|23:40:00", "250|00:40:00|00:10:00"}});
    return cases;
}

} // namespace

TEST(EcardTagTable, CellsFollowEntriesAndClasses)
{
    for (const TableCase& c : TableCases()) {
        SCOPED_TRACE(c.name);
        const EcardTagTable table = BuildEcardTagTable(c.courses, c.read);
        EXPECT_EQ(table.headers, c.headers);
        QStringList rows;
        for (const QStringList& row : table.rows) {
            // Every row needs one cell per header, blank ones included, because the panel places
            // cells by column index.
            EXPECT_EQ(row.size(), c.headers.size());
            rows << Joined(row);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(EcardTagTable, TwelveEntriesAndFourClassesGiveThirteenRowsAndSevenColumns)
{
    std::vector<std::pair<int, QString>> entries;
    // Gives codes 31 to 41 at 00:01:00 to 00:11:00; the reading unit's 250 added below makes the
    // twelfth entry.
    for (int i = 0; i < 11; ++i)
        entries.push_back({31 + i, QStringLiteral("00:%1:00").arg(i + 1, 2, 10, QLatin1Char('0'))});
    entries.push_back({250, QStringLiteral("00:30:00")});
    const clsEcardTagData read = Read(QStringLiteral("25/06/01 10:30:00"), entries);
    const EcardCourseList courses = Courses({Course("A", {{10}, {31}, {20}}), Course("B", {{10}, {32}, {20}}),
                                             Course("C", {{10}, {33}, {20}}), Course("D", {{10}, {34}, {20}})});

    const EcardTagTable table = BuildEcardTagTable(courses, read);
    // Three fixed columns and four classes.
    EXPECT_EQ(table.headers.size(), 7);
    EXPECT_EQ(table.rows.size() + 1, 13); // the header row and one row per entry
    EXPECT_EQ(table.rows.last().first(), QStringLiteral("250"));
    // Row 3 holds code 34, as the codes start at 31 in row 0, and column 6 is the fourth class
    // after the three fixed columns.
    EXPECT_EQ(table.rows[3][6], QStringLiteral("1")); // code 34 is control 1 of D
}

TEST(EcardTagTable, TimesTakeTheirTimeOfDay)
{
    // Times are in days, so 1.0 is 24 hours and a second is 1 / 86400. Whole days drop out in both
    // directions: 25:10 becomes 01:10, and 25 hours before zero becomes 23:00. Rounding has to
    // come before the wrap: 23:59:59.6 rounds to 24:00:00, which must read 00:00:00.
    const struct
    {
        const char* name;
        DayTime value;
        const char* text;
    } cases[] = {
        {"TwentyFiveHoursTenMinutes", DayTimes::FromTime(25, 10, 0), "01:10:00"},
        {"ExactlyOneDay", 1.0, "00:00:00"},
        {"HalfAnHourBeforeMidnight", -DayTimes::FromTime(0, 30, 0), "23:30:00"},
        {"MoreThanADayBefore", -1.0 - DayTimes::FromTime(1, 0, 0), "23:00:00"},
        {"RoundedToTheNearestSecond", DayTimes::FromTime(23, 59, 59) + 0.6 / 86400.0, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EcardTagTimeText(c.value), QString::fromUtf8(c.text));
    }
}

namespace {

// Needs a header item in each column, since the text is read through the pointer without a check.
QStringList ShownHeaders(QTableWidget& grid)
{
    QStringList headers;
    for (int c = 0; c < grid.columnCount(); ++c)
        headers << grid.horizontalHeaderItem(c)->text();
    return headers;
}

} // namespace

TEST(ctlEcardTagView, ShowsTheTableWithUnitCodesInTheFixedColumn)
{
    ctlEcardTagView view;
    view.resize(400, 300);
    view.show();
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("grdEcard"));
    // The lines below dereference the grid, so a missing child has to end the test here.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0); // empty before the first MakeView

    const clsEcardTagData read = Read(QStringLiteral("25/06/01 10:30:00"),
                                      {{10, "00:00:00"}, {31, "00:10:00"}, {20, "00:20:00"}, {250, "00:30:00"}});
    view.MakeView(Courses({Course("A", {{10}, {31}, {20}}), Course("B", {{10}, {20}})}), read);

    ASSERT_EQ(grid->rowCount(), 4);
    // The builder's table has 3 + 2 = 5 columns for two classes. Its first one moves into the
    // vertical header, which leaves four, and the class columns start at index 2.
    ASSERT_EQ(grid->columnCount(), 4); // the unit codes are the vertical header
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), QStringLiteral("31"));
    EXPECT_EQ(ShownHeaders(*grid), (QStringList{"経過時間", "通過時刻", "A", "B"}));
    // Row 1 is code 31, control 1 of A; the next check takes row 2, code 20, the finish of B.
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("◎"));
    EXPECT_EQ(grid->item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // At 15 twips to the pixel, 540 twips are 36 pixels. Short names and marks would need less, so
    // this is where the lower limit shows.
    EXPECT_GE(grid->columnWidth(2), 36); // 540 twips at least
    EXPECT_GE(grid->verticalHeader()->width(), 40);
    ExpectColumnsFit(grid, "two short classes");
    // After filling, the first cell is the current one and the single selected one.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->selectedItems().size(), 1);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->geometry(), view.rect()); // the grid fills the panel
}

TEST(ctlEcardTagView, SecondMakeViewLeavesNothingOfTheFirst)
{
    ctlEcardTagView view;
    view.show();
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("grdEcard"));
    ASSERT_NE(grid, nullptr);
    // The first table is larger in both directions, with 4 rows and 2 + 3 = 5 columns, so leftover
    // rows, columns or headers would show after the smaller second one.
    view.MakeView(Courses({Course("A", {{10}, {31}, {20}}), Course("B", {{10}, {20}}), Course("C", {{10}, {20}})}),
                  Read(QStringLiteral("25/06/01 10:30:00"),
                       {{10, "00:00:00"}, {31, "00:10:00"}, {20, "00:20:00"}, {250, "00:30:00"}}));

    view.MakeView(Courses({Course("X", {{45}, {46}})}),
                  Read(QStringLiteral("25/06/01 11:00:00"), {{45, "00:01:00"}, {250, "00:02:00"}}));
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(ShownHeaders(*grid), (QStringList{"経過時間", "通過時刻", "X"}));
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), QStringLiteral("45"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("△"));
    // 250 belongs to no position of X. The cell must still have an item with empty text, as item()
    // returns null for a cell that was never set.
    EXPECT_EQ(grid->item(1, 2)->text(), QString());

    // A read without entries clears the rows but keeps the headers. With no row left there is no
    // cell that could be current or selected, unlike after a filled table.
    view.MakeView(Courses({Course("X", {{45}, {46}})}), clsEcardTagData());
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(ShownHeaders(*grid), (QStringList{"経過時間", "通過時刻", "X"}));
    EXPECT_FALSE(grid->currentIndex().isValid());
    EXPECT_TRUE(grid->selectedItems().isEmpty());
}

namespace {

struct FitCase
{
    const char* name;
    EcardCourseList courses;
    clsEcardTagData read;
    QString widestMark; // a mark the table shows, or empty
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<FitCase> FitCases()
{
    const QString morning = QStringLiteral("25/06/01 10:30:00");
    // 31 at controls 1, 5, 9 and 13 of a loop; its start unit is also control 1 of "Start".
    const auto loop = Course(QStringLiteral("一般男子エリート選手権"),
                             {{10}, {31}, {32}, {33}, {34}, {31}, {32}, {33}, {34}, {31}, {32}, {33}, {34}, {31}, {20}});
    // Code 10 is both the start and control 1, which gives the mark "△,1".
    const auto start = Course(QStringLiteral("W21"), {{10}, {10}, {20}});
    std::vector<std::pair<int, QString>> loopRun{{10, "00:00:00"}};
    // Three laps of the codes 31 to 34 at minutes 1 to 4, 11 to 14 and 21 to 24: lap 1, code 32
    // gives 1 * 10 + 32 - 30 = 12.
    for (int lap = 0; lap < 3; ++lap)
        for (int code = 31; code <= 34; ++code)
            loopRun.push_back({code, QStringLiteral("00:%1:00").arg(lap * 10 + code - 30, 2, 10, QLatin1Char('0'))});
    // The fourth punch of 31 matches control 13. The last elapsed time, 23:59:59, puts the
    // activation on the day before, at 10:30:01.
    loopRun.insert(loopRun.end(), {{31, "00:45:00"}, {20, "00:50:00"}, {250, "23:59:59"}});

    // Fifty entries with three-digit codes, each a control of "一般女子".
    std::vector<std::vector<int>> manyPositions{{100}};
    std::vector<std::pair<int, QString>> manyRun;
    // Codes 100 to 148 become controls 1 to 49, so control k has code 99 + k. With the reading
    // unit's entry added below, the read has 50 entries.
    for (int i = 0; i < 49; ++i) {
        manyRun.push_back({100 + i, QStringLiteral("00:%1:00").arg(i, 2, 10, QLatin1Char('0'))});
        manyPositions.push_back({100 + i});
    }
    // The finish repeats the code of the last control, which makes the cell of 148 read "49,◎".
    manyPositions.push_back({148});
    manyRun.push_back({250, "01:00:00"});

    return {
        {"MarksOfALoopedCourse", Courses({loop, start}), Read(morning, loopRun), QStringLiteral("1,5,9,13")},
        {"StartUnitThatIsAlsoAControl", Courses({start, loop}), Read(morning, loopRun), QStringLiteral("△,1")},
        {"ThreeDigitCodesAndFiftyEntries", Courses({Course(QStringLiteral("一般女子"), manyPositions)}),
         Read(morning, manyRun), QStringLiteral("49,◎")},
        {"LongClassNamesOverAReadWithoutEntries",
         Courses({loop, Course(QStringLiteral("ジュニア男子（中学生以下）"), {{10}, {20}})}), clsEcardTagData(), QString()},
        {"NoClasses", Courses({}), Read(morning, loopRun), QString()},
    };
}

// Empty fixture that carries the parameter; each TEST_P below runs once for each FitCase.
class PunchTableFit : public ::testing::TestWithParam<FitCase>
{
};

} // namespace

TEST_P(PunchTableFit, EveryColumnAndTheUnitCodesHoldTheirTextsOnOneLine)
{
    const FitCase& c = GetParam();
    ctlEcardTagView view;
    view.resize(400, 300);
    view.show();
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("grdEcard"));
    ASSERT_NE(grid, nullptr);
    view.MakeView(c.courses, c.read);

    // Proves that the long mark really is in the table; without it the width checks below could
    // pass on short texts. Cases with no mark to look for leave the text empty and skip this.
    if (!c.widestMark.isEmpty()) {
        bool shown = false;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                shown = shown || grid->item(r, col)->text() == c.widestMark;
        EXPECT_TRUE(shown) << c.widestMark.toStdString();
    }
    ExpectColumnsFit(grid, c.name);
    // "番号" heads the builder's first column, which the panel shows as its row header, so its width
    // is checked apart from the other columns.
    ExpectRowHeaderFits(grid, QStringLiteral("番号"), c.name);
    // Columns 0 and 1 are the two time columns; the minimum width is checked from the first class
    // column on. With no classes the loop does nothing.
    for (int col = 2; col < grid->columnCount(); ++col)
        EXPECT_GE(grid->columnWidth(col), 36) << "class column " << col;
    EXPECT_GE(grid->verticalHeader()->width(), 40);
}

TEST_P(PunchTableFit, ColumnsFollowTheFontInUse)
{
    const FitCase& c = GetParam();
    ctlEcardTagView view;
    QFont large = view.font();
    large.setPointSize(large.pointSize() * 2);
    // The font is doubled before MakeView and the grid takes it over from its parent, so widths
    // worked out for the default font would be too narrow here.
    view.setFont(large);
    view.resize(400, 300);
    view.show();
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("grdEcard"));
    ASSERT_NE(grid, nullptr);
    view.MakeView(c.courses, c.read);
    ExpectColumnsFit(grid, c.name);
    ExpectRowHeaderFits(grid, QStringLiteral("番号"), c.name);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. FitCases() runs while GoogleTest registers the tests, ahead of any test body,
// and so builds data but no widgets.
INSTANTIATE_TEST_SUITE_P(Cases, PunchTableFit, ::testing::ValuesIn(FitCases()),
                         [](const auto& info) { return std::string(info.param.name); });
