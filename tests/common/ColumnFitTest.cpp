/*
 * Checks that table columns are made wide enough for their texts and headers, using the grid's own
 * size hints as the yardstick. GridWith builds a two-column grid whose texts stand in column 0,
 * while column 1 has only a header. Fitting takes either a list of texts or the cells of one row,
 * and it must only ever widen.
 */
#include "ColumnFit.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

const QStringList WidestTexts = {QStringLiteral("103755"), QStringLiteral("23:59:59"),
                                 QStringLiteral("参考"), QStringLiteral("一般男子Ａクラス")};

QTableWidget* GridWith(const QStringList& texts, int pointSize)
{
    // The grid has no parent, so the caller owns it and must delete it.
    auto* grid = new QTableWidget(int(texts.size()), 2);
    QFont font = grid->font();
    font.setPointSize(pointSize);
    grid->setFont(font);
    grid->setWordWrap(false);
    grid->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("所要時間")});
    for (int r = 0; r < texts.size(); ++r)
        grid->setItem(r, 0, new QTableWidgetItem(texts[r]));
    grid->resize(400, 2000);
    return grid;
}

// QTableView hides the measure that QAbstractItemView makes public.
int MeasuredWidth(const QAbstractItemView* grid, int column)
{
    return grid->sizeHintForColumn(column);
}

} // namespace

TEST(ColumnFit, AFittedColumnHoldsWhatTheGridMeasuresForTheSameTextsInAnyFontSize)
{
    for (int pointSize : {8, 12, 20}) {
        std::unique_ptr<QTableWidget> measured(GridWith(WidestTexts, pointSize));
        // This grid has no rows, so the width can come only from the header and the texts handed
        // to FitColumn.
        std::unique_ptr<QTableWidget> fitted(GridWith({}, pointSize));
        // Starting at 1 pixel makes sure that the width measured later was set by the fit.
        for (int c = 0; c < 2; ++c)
            fitted->setColumnWidth(c, 1);
        FitColumn(fitted.get(), 0, 1, WidestTexts);
        FitColumn(fitted.get(), 1, 1);
        SCOPED_TRACE(pointSize);
        EXPECT_GE(fitted->columnWidth(0), MeasuredWidth(measured.get(), 0));
        EXPECT_GE(fitted->columnWidth(0), fitted->horizontalHeader()->sectionSizeHint(0));
        EXPECT_GE(fitted->columnWidth(1), fitted->horizontalHeader()->sectionSizeHint(1));
        // Each text alone gives the grid's own measure.
        for (const QString& text : WidestTexts) {
            std::unique_ptr<QTableWidget> one(GridWith({text}, pointSize));
            EXPECT_EQ(CellTextWidth(one.get(), text), MeasuredWidth(one.get(), 0)) << text.toStdString();
        }
    }
}

TEST(ColumnFit, ColumnsAreWidenedNeverNarrowed)
{
    std::unique_ptr<QTableWidget> grid(GridWith({QStringLiteral("1")}, 9));
    grid->setColumnWidth(0, 500);
    FitColumn(grid.get(), 0, 30, WidestTexts);
    EXPECT_EQ(grid->columnWidth(0), 500);
    // With no texts given, the minimum of 600 exceeds what the header needs and becomes the width.
    FitColumn(grid.get(), 1, 600);
    EXPECT_EQ(grid->columnWidth(1), 600);
}

TEST(ColumnFit, ARowWidensOnlyTheColumnsItsCellsNeed)
{
    std::unique_ptr<QTableWidget> grid(GridWith({QStringLiteral("1"), QString()}, 9));
    grid->setColumnWidth(0, 10);
    grid->setColumnWidth(1, 300);
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("一般男子Ａクラス 23:59:59")));
    // Row 1 has a cell in column 0 only, so column 1 keeps its 300. Column 0 matches the grid's
    // measure exactly because row 1 holds its longest text.
    FitColumnsToRow(grid.get(), 1);
    EXPECT_EQ(grid->columnWidth(0), MeasuredWidth(grid.get(), 0));
    EXPECT_EQ(grid->columnWidth(1), 300);
    FitColumnsToRow(grid.get(), 7); // no such row
}
