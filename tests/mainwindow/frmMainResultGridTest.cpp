// The main window's result grid after each card: only the cells that changed are written, and the
// grid then holds exactly what a fresh fill of the class gives, with the first row current and
// at the top of the view.
#include "MainWindowHarness.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace {

struct Cell
{
    QString text;
    int alignment = 0;
    int flags = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct GridCells
{
    std::vector<std::vector<Cell>> rows;
    friend bool operator==(const GridCells&, const GridCells&) = default;
};

GridCells CellsOf(const QTableWidget& grid)
{
    GridCells cells;
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            row.push_back(item ? Cell{item->text(), item->textAlignment(), int(item->flags())} : Cell{});
        }
        cells.rows.push_back(row);
    }
    return cells;
}

void PrintTo(const GridCells& cells, std::ostream* out)
{
    for (const auto& row : cells.rows) {
        for (const Cell& cell : row)
            *out << cell.text.toStdString() << '|';
        *out << '\n';
    }
}

std::vector<std::vector<const QTableWidgetItem*>> ItemsOf(const QTableWidget& grid)
{
    std::vector<std::vector<const QTableWidgetItem*>> items;
    for (int r = 0; r < grid.rowCount(); ++r) {
        items.emplace_back();
        for (int c = 0; c < grid.columnCount(); ++c)
            items.back().push_back(grid.item(r, c));
    }
    return items;
}

QString Clock(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// A run of M21A (31, 33, finish 100) finishing after `seconds`.
QString M21A(qint32 card, int seconds, int readMinute = 0)
{
    return Cards::Line(card, QStringLiteral("25/12/02 11:%1:00").arg(readMinute, 2, 10, QChar(u'0')),
                       QStringLiteral("0, 00:00:00, 31, 00:10:00, 33, 00:20:00, 100, %1, 250, %2")
                           .arg(Clock(seconds), Clock(seconds + 60)));
}
// A run of W21A (31, finish 100) only.
QString W21A(qint32 card, int seconds)
{
    return Cards::Line(card, QStringLiteral("25/12/02 12:00:00"),
                       QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, %1, 250, %2").arg(Clock(seconds), Clock(seconds + 60)));
}
// M21A without control 33: a line at the end of the class.
QString Mispunched(qint32 card)
{
    return Cards::Line(card, QStringLiteral("25/12/02 12:30:00"),
                       QStringLiteral("0, 00:00:00, 31, 00:10:00, 100, 01:00:00, 250, 01:01:00"));
}

constexpr int kStoredReads = 40;
constexpr int kHandResultSeconds = 3900; // 1:05:00

// 40 stored M21A runs of cards 1000-1039, 30 s apart from 1:00:00 with ties at every fifth, named
// in "Name.csv"; a hand-entered 1:05:00 on M21A; one stored W21A run.
void WriteEvent(const MainWindowHarness& h)
{
    QString ecard;
    QString names = QStringLiteral("Ｅカード番号,名前,所属\r\n");
    for (int i = 0; i < kStoredReads; ++i) {
        const int seconds = 3600 + 30 * (i - i % 5 == i ? i : i - 1);
        ecard += Cards::StoredLine(M21A(1000 + i, seconds, i));
        names += QStringLiteral("%1,選手 %2,クラブ\r\n").arg(1000 + i).arg(i);
    }
    ecard += Cards::StoredLine(W21A(2000, 3000));
    h.WriteData(QStringLiteral("Course.txt"), QStringLiteral("M21A,0,31,33,100\r\nW21A,0,31,100\r\n"));
    h.WriteData(QStringLiteral("Name.csv"), names);
    h.WriteData(QStringLiteral("Ecard.txt"), ecard);
    h.WriteData(QStringLiteral("Other.txt"),
                QStringLiteral("OtherResultData: Result=%1;CourseName=M21A;NameData=手入力 次郎,クラブ;\r\n")
                    .arg(QStringLiteral("1:05:00")));
}

struct CardCase
{
    const char* name;
    std::vector<QString> cards;
    // The class gained no line: the grid is as it was.
    bool classUnchanged = false;
};

} // namespace

TEST(ResultGrid, AfterEachCardTheGridEqualsAFreshFillAndOnlyChangedCellsAreWritten)
{
    const CardCase cases[] = {
        {"new best time", {M21A(3001, 3000)}},
        {"new best time twice, then a slow one", {M21A(3001, 3000), M21A(3002, 2900), M21A(3003, 9000)}},
        {"the same card read again", {M21A(3001, 3000), M21A(3001, 3000)}},
        {"a card's number read with a new run", {M21A(1005, 3300, 50), M21A(1005, 3200, 51)}},
        {"a tie with the hand-entered result", {M21A(3001, kHandResultSeconds)}},
        {"a tie with a stored read", {M21A(3001, 3600 + 30 * 8)}},
        {"a read of another class", {W21A(3001, 2000)}, true},
        {"a mispunched read", {Mispunched(3001)}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        WriteEvent(h);
        h.MakeOpen();
        h.Connect();
        h.ChooseClass(0);
        QTableWidget* grid = h.Find<QTableWidget>("grdResult");
        ASSERT_EQ(grid->rowCount(), kStoredReads + 1);

        for (const QString& card : c.cards) {
            // The operator has scrolled down and clicked a row further down.
            grid->setCurrentCell(6, 1);
            QScrollBar* scroll = grid->verticalScrollBar();
            ASSERT_GE(scroll->maximum(), 4);
            scroll->setValue(4);
            const GridCells cellsBefore = CellsOf(*grid);
            const auto itemsBefore = ItemsOf(*grid);
            const clsEcardTagData read = ReadOfCardLine(card);
            const bool readBefore = h.window->ResultManager()->ResultDataListOfEcard(read.UniqueKey()).Count() > 0;
            QSignalSpy written(grid, &QTableWidget::itemChanged);

            h.Deliver(read.EcardNo, card);

            // A read already stocked leaves the grid as it was; any other makes the first row
            // current and scrolls back to the top.
            const GridCells updated = CellsOf(*grid);
            const int currentRow = readBefore ? 6 : 0;
            const int currentColumn = readBefore ? 1 : 0;
            EXPECT_EQ(grid->currentRow(), currentRow);
            EXPECT_EQ(grid->currentColumn(), currentColumn);
            EXPECT_EQ(grid->selectedItems(),
                      (QList<QTableWidgetItem*>{grid->item(currentRow, 0), grid->item(currentRow, 1),
                                                grid->item(currentRow, 2)}));
            EXPECT_EQ(scroll->value(), readBefore ? 4 : 0);
            // Every cell keeps its item, and only the cells whose text changed are written.
            const auto itemsAfter = ItemsOf(*grid);
            int changedCells = 0;
            for (size_t r = 0; r < updated.rows.size(); ++r)
                for (size_t col = 0; col < updated.rows[r].size(); ++col)
                    changedCells += r < cellsBefore.rows.size() && updated.rows[r][col] == cellsBefore.rows[r][col] ? 0 : 1;
            EXPECT_EQ(written.count(), changedCells);
            if (c.classUnchanged) {
                EXPECT_EQ(updated, cellsBefore);
            }
            ASSERT_GE(itemsAfter.size(), itemsBefore.size());
            for (size_t r = 0; r < itemsBefore.size(); ++r)
                EXPECT_EQ(std::vector<const QTableWidgetItem*>(itemsAfter[r]), itemsBefore[r]) << "row " << r;

            // A fresh fill: another class, then this one again.
            h.ChooseClass(1);
            h.ChooseClass(0);
            EXPECT_EQ(updated, CellsOf(*grid));
        }
    }
}

TEST(ResultGrid, AClassChosenAfterACardIsFilledAfreshAndItsRowsFollowTheNextCards)
{
    MainWindowHarness h;
    WriteEvent(h);
    h.MakeOpen();
    h.Connect();
    h.ChooseClass(0);
    h.Deliver(3001, M21A(3001, 3000));
    h.ChooseClass(1);
    EXPECT_EQ(h.GridRows(), QStringList{QStringLiteral("1|(2000)|0:50:00")});

    h.Deliver(3002, W21A(3002, 2900));
    h.Deliver(3003, M21A(3003, 2800));
    EXPECT_EQ(h.GridRows(), (QStringList{QStringLiteral("1|(3002)|0:48:20"), QStringLiteral("2|(2000)|0:50:00")}));
    h.ChooseClass(0);
    const QStringList rows = h.GridRows();
    ASSERT_EQ(rows.size(), kStoredReads + 3);
    EXPECT_EQ(rows[0], QStringLiteral("1|(3003)|0:46:40"));
    EXPECT_EQ(rows[1], QStringLiteral("2|(3001)|0:50:00"));
    // Of equal times the later read comes first.
    EXPECT_EQ(rows[2], QStringLiteral("3|選手1|1:00:00"));
}
