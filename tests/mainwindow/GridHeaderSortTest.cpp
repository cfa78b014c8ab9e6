/*
 * Exercises sorting by clicks on a grid's header, and the comparers and row sort behind it. The
 * grid tests build a small Grid, send mouse events straight to its header viewport, then read back
 * the row order from the id column, the sort state, the widths or the selection. The other tests
 * call the comparers and StableSortRows on plain strings, without a widget. Ties keep their
 * previous order, so an expected order can depend on the presses before it.
 */
#include "GridHeaderSort.h"
#include "ListDialogFixture.h"

#include <QRandomGenerator>
#include <QScrollBar>

namespace {

// Columns 50/50/50/80 px; column 3 (the row's id) lies right of the columns that sort.
const QList<QStringList> InitialRows = {
    {"10", "b", "x", "r0"},
    {"9", "A", "x", "r1"},
    {"100", "a", "y", "r2"},
    {"9", "C", "x", "r3"},
    {"2", "B", "y", "r4"},
};

struct Grid
{
    // Must stay declared before sort: members are built in this order, and sort is given this
    // grid's address.
    QTableWidget grid;
    GridHeaderSort sort;

    // Column 0 compares by CompareGeneric in every case, so "9" comes before "10"; textColumns
    // sets the order of columns 1 and 2.
    Grid(const QList<QStringList>& rows, GridCellCompare textColumns)
        : sort(&grid, 3,
               [textColumns](int column) { return column == 0 ? &CompareGeneric : textColumns; })
    {
        grid.setColumnCount(4);
        grid.verticalHeader()->hide();
        // The scroll bar then counts pixels, so a value of 30 shifts the header by 30 px; per item
        // it would count columns.
        grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
        for (int c = 0; c < 3; ++c)
            grid.setColumnWidth(c, 50);
        grid.setColumnWidth(3, 80);
        grid.setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 4; ++c)
                grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
        grid.resize(400, 200);
        // The first digit is the sorted column, the second is 1 for ascending or 2 for descending.
        // Setting the state moves no row: r0 to r4 stay as filled, although column 0 is not in
        // ascending order.
        sort.SetSortState(QStringLiteral("01"));
        grid.show();
    }

    QStringList Ids() const { return GridRows(&grid, {3}); }
};

struct Press
{
    int x;          // from the header viewport's left edge
    int scroll = 0; // scroll offset in px before the press
    Qt::MouseButton button = Qt::LeftButton;
};

struct PressCase
{
    const char* name;
    GridCellCompare textColumns;
    std::vector<Press> presses;
    QStringList ids;
    QString state;
};

} // namespace

TEST(GridHeaderSort, PressSequencesSortByTheColumnUnderThePointer)
{
    const GridCellCompare text = &CompareTextIgnoringCase;
    const GridCellCompare generic = &CompareGeneric;
    const QStringList unchanged = {"r0", "r1", "r2", "r3", "r4"};
    // Column 0 holds 10, 9, 100, 9, 2, which gives 100, 10, 9, 9, 2; r1 stays ahead of r3 because
    // equal cells keep their order.
    const QStringList numberDescending = {"r2", "r0", "r1", "r3", "r4"};
    const QStringList textAscending = {"r1", "r2", "r0", "r4", "r3"};
    // After adding the scroll offset, a right edge belongs to the column on its left: 50 is column
    // 0, 51 is column 1, 150 is column 2 and 151 is none. A second press on the same column turns
    // its direction.
    const PressCase cases[] = {
        // The state after a fill is "01": a first press on column 0 sorts descending.
        {"column 0 after the fill", text, {{25}}, numberDescending, "02"},
        {"column 0 twice: ties keep the previous order", text, {{25}, {25}},
         {"r4", "r1", "r3", "r0", "r2"}, "01"},
        {"x on the first boundary is column 0", text, {{50}}, numberDescending, "02"},
        {"x beside the first boundary is column 1", text, {{51}}, textAscending, "11"},
        {"column 1 then its right boundary: descending, ties in place", text, {{51}, {100}},
         {"r3", "r0", "r4", "r1", "r2"}, "12"},
        {"x beside the second boundary is column 2", text, {{101}}, {"r0", "r1", "r3", "r2", "r4"}, "21"},
        {"x on the last boundary is column 2", text, {{150}}, {"r0", "r1", "r3", "r2", "r4"}, "21"},
        {"right of the sorting columns nothing happens", text, {{151}}, unchanged, "01"},
        {"far right nothing happens", text, {{390}}, unchanged, "01"},
        {"another column after a descending sort starts ascending", text, {{25}, {101}},
         {"r0", "r1", "r3", "r2", "r4"}, "21"},
        {"any button counts", text, {{51, 0, Qt::RightButton}}, textAscending, "11"},
        {"scrolled: x 20 + offset 30 is on the first boundary", text, {{20, 30}}, numberDescending, "02"},
        {"scrolled: x 21 + offset 30 is column 1", text, {{21, 30}}, textAscending, "11"},
        {"scrolled: x 121 + offset 30 is right of the sorting columns", text, {{121, 30}}, unchanged, "01"},
        {"generic order puts capitals before small letters", generic, {{51}},
         {"r1", "r4", "r3", "r2", "r0"}, "11"},
        {"generic order descending", generic, {{51}, {51}}, {"r0", "r2", "r3", "r4", "r1"}, "12"},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(InitialRows, c.textColumns);
        // Starts in column 1 while ExpectRowSelected wants column 0, so that check passes only if
        // the sort selected the row afresh. Without a sort the cell stays here, hence the
        // condition on it below.
        g.grid.setCurrentCell(2, 1);
        // The columns take 230 px together, so at 400 px there would be no scroll range and
        // setValue(30) would end at 0. A press at x 390 still arrives, because Click does no hit
        // testing.
        g.grid.resize(150, 200); // narrow enough to scroll
        for (const Press& press : c.presses) {
            g.grid.horizontalScrollBar()->setValue(press.scroll);
            ASSERT_EQ(g.grid.horizontalHeader()->offset(), press.scroll);
            Click(g.grid.horizontalHeader()->viewport(), QPoint(press.x, 5), press.button);
        }
        EXPECT_EQ(g.Ids(), c.ids);
        EXPECT_EQ(g.sort.SortState(), c.state);
        if (c.ids != unchanged) // the current row keeps its index, not its row
            ExpectRowSelected(&g.grid, 2);
    }
}

// x 25 lies on column 0, where a press would turn the state to "02" if there were rows.
TEST(GridHeaderSort, PressWithoutDataRowsChangesNothing)
{
    Grid g({}, &CompareTextIgnoringCase);
    Click(g.grid.horizontalHeader()->viewport(), QPoint(25, 5));
    EXPECT_EQ(g.sort.SortState(), "01");
    EXPECT_EQ(g.grid.rowCount(), 0);
}

// x 50 counts as column 0, so this click does sort; the column width and the current row index
// must come through it unchanged.
TEST(GridHeaderSort, PressInTheHeaderNeitherSelectsNorResizesTheColumn)
{
    Grid g(InitialRows, &CompareTextIgnoringCase);
    g.grid.setCurrentCell(1, 0);
    Click(g.grid.horizontalHeader()->viewport(), QPoint(50, 5)); // on the section edge
    EXPECT_EQ(g.grid.columnWidth(0), 50);
    ExpectRowSelected(&g.grid, 1);
}

TEST(GridHeaderSort, DraggingAColumnEdgeWidensTheColumnWithoutSorting)
{
    struct DragCase
    {
        const char* name;
        int pressX;
        int releaseX;
        int column;
        int width;
    };
    // The new width is the old 50 plus the distance dragged: 49 to 130 gives 50 + 81 = 131, and 52
    // to 130 gives 50 + 78 = 128. At x 52 a drag widens column 0, although a click there would
    // sort column 1.
    const DragCase cases[] = {
        {"the first column by its right edge", 49, 130, 0, 131},
        {"the first column from just right of its edge", 52, 130, 0, 128},
        {"the second column by its right edge", 99, 160, 1, 111},
        {"the last sorting column", 150, 210, 2, 110},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(InitialRows, &CompareTextIgnoringCase);
        Drag(g.grid.horizontalHeader()->viewport(), QPoint(c.pressX, 5), QPoint(c.releaseX, 5));
        EXPECT_EQ(g.grid.columnWidth(c.column), c.width);
        EXPECT_EQ(g.Ids(), (QStringList{"r0", "r1", "r2", "r3", "r4"}));
        EXPECT_EQ(g.sort.SortState(), "01");
    }
}

TEST(GridHeaderSort, CellOrders)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Exact results, not just signs: the comparers must return -1, 0 or 1, and swapping the
        // arguments must negate the result.
        int generic;
        int text;
    };
    const Case cases[] = {
        {"9", "10", -1, 1},     // numbers as numbers; as text "1" < "9"
        {" 9 ", "9.0", 0, -1},  // blanks around and a decimal point still read as numbers
        {"-1", "1", -1, -1},
        {"10", "1a", -1, -1},   // not both numbers: text
        {"1a", "9", -1, -1},
        {"abc", "ABC", 1, 0},   // the fold is a-z only
        {"ｂ", "Ｂ", 1, 1},     // full-width letters are not folded
        {"", "0", -1, -1},
        {"09:58:10", "10:00:00", -1, -1},
        {"&H10", "2", -1, -1},  // the number reading knows no "&H": text, not 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 vs %2").arg(QString::fromUtf8(c.a), QString::fromUtf8(c.b)).toStdString());
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(CompareGeneric(a, b), c.generic);
        EXPECT_EQ(CompareGeneric(b, a), -c.generic);
        EXPECT_EQ(CompareTextIgnoringCase(a, b), c.text);
        EXPECT_EQ(CompareTextIgnoringCase(b, a), -c.text);
    }
}

TEST(GridHeaderSort, MixedColumnOfNumbersAndTextsSortsWithoutFault)
{
    // The generic order is no strict weak order here ("9" < "10" < "1a" < "9"); the sort must
    // still compare only inside the range and give back every row once.
    const QStringList pool = {"9", "10", "1a", "2", "b", "", "9", "10.5", "x1", " 3 "};
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QList<QStringList> rows;
        const int n = 1 + int(random.bounded(300));
        // The second cell is the row's index in rows, so the checks below can find the original of
        // a sorted row.
        for (int i = 0; i < n; ++i)
            rows << QStringList{pool[int(random.bounded(int(pool.size())))], QString::number(i)};
        for (const bool descending : {false, true}) {
            QList<QStringList> sorted = rows;
            StableSortRows(sorted, {0}, &CompareGeneric, descending);
            ASSERT_EQ(sorted.size(), rows.size());
            // Equal sizes and no id seen twice together mean that no row was lost or doubled.
            std::vector<bool> seen(size_t(n), false);
            for (const QStringList& row : sorted) {
                const int id = row[1].toInt();
                ASSERT_FALSE(seen[size_t(id)]);
                seen[size_t(id)] = true;
                EXPECT_EQ(row[0], rows[id][0]);
            }
        }
    }
}

TEST(GridHeaderSort, MultiKeySortUsesTheKeysInTurnAndKeepsTies)
{
    QList<QStringList> rows = {
        {"23", "11:20:00", "a"}, {"105", "10:10:00", "b"}, {"23", "09:58:10", "c"},
        {"23", "09:58:10", "d"}, {"7", "23:30:00", "e"},
    };
    // Column 0 goes by number, 7 < 23 < 105. Among the three 23s the time decides, and c and d,
    // equal in both keys, stay in order.
    StableSortRows(rows, {0, 1}, &CompareGeneric, false);
    QStringList ids;
    for (const QStringList& row : rows)
        ids << row[2];
    EXPECT_EQ(ids, (QStringList{"e", "c", "d", "a", "b"}));

    // Starts from the ascending result. Descending is not a plain reversal: c still comes before
    // d.
    StableSortRows(rows, {0, 1}, &CompareGeneric, true);
    ids.clear();
    for (const QStringList& row : rows)
        ids << row[2];
    EXPECT_EQ(ids, (QStringList{"b", "a", "c", "d", "e"}));
}
