#pragma once
// Checks that a grid's shown columns hold their content: each is at least what the grid itself
// measures for it and its header's size hint, and no cell of any row needs more than its column.
#include "ColumnFit.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>

inline void ExpectColumnsFit(const QTableView* grid, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->wordWrap());
    const QAbstractItemModel* model = grid->model();
    ASSERT_NE(model, nullptr);
    const QAbstractItemView* view = grid;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const int width = grid->columnWidth(c);
        EXPECT_GE(width, view->sizeHintForColumn(c)) << "column " << c;
        if (grid->horizontalHeader()->isVisible()) {
            EXPECT_GE(width, grid->horizontalHeader()->sectionSizeHint(c)) << "header of column " << c;
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            if (grid->columnSpan(r, c) > 1 || grid->isRowHidden(r))
                continue;
            EXPECT_LE(CellWidth(grid, index), width)
                << "row " << r << " column " << c << ": "
                << index.data().toString().toStdString();
        }
    }
}
