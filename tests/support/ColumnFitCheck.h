#pragma once
// Checks that a grid's shown columns hold their content: each is at least what the grid itself
// measures for it and its header's size hint, and no cell of any row needs more than its column.
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>

namespace column_fit_check {

// The delegate's width for one cell, with the option the view would hand it.
inline int CellNeed(const QTableView* grid, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    option.font = grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = grid->textElideMode();
    option.showDecorationSelected = true;
    if (grid->wordWrap())
        option.features |= QStyleOptionViewItem::WrapText;
    return grid->itemDelegateForIndex(index)->sizeHint(option, index).width()
           + (grid->showGrid() ? 1 : 0);
}

} // namespace column_fit_check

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
            EXPECT_LE(column_fit_check::CellNeed(grid, index), width)
                << "row " << r << " column " << c << ": "
                << index.data().toString().toStdString();
        }
    }
}
