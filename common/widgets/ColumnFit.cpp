/*
 * Measures cells through the grid's own style and delegates and widens columns to fit. Both
 * measuring functions start from ViewOption, so they use the same font, icon size and wrapping,
 * and both add the grid line. Every width change goes through WidenColumn, so repeated calls can
 * only make a column grow.
 */
#include "ColumnFit.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

// The option a view hands its delegates, as far as sizes depend on it.
QStyleOptionViewItem ViewOption(const QTableView* grid)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    option.font = grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = grid->textElideMode();
    option.showDecorationSelected = true;
    // A view without an icon size of its own falls back to the style's small icon size.
    const int icon = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    option.decorationSize = grid->iconSize().isValid() ? grid->iconSize() : QSize(icon, icon);
    if (grid->wordWrap())
        option.features |= QStyleOptionViewItem::WrapText;
    return option;
}

int GridLine(const QTableView* grid)
{
    return grid->showGrid() ? 1 : 0;
}

} // namespace

int CellTextWidth(const QTableView* grid, const QString& text, const QFont* font)
{
    QStyleOptionViewItem option = ViewOption(grid);
    if (font) {
        option.font = *font;
        option.fontMetrics = QFontMetrics(*font);
    }
    option.text = text;
    // The style counts the text only when this flag is set.
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QSize size = grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid);
    return size.width() + GridLine(grid);
}

int CellWidth(const QTableView* grid, const QModelIndex& index)
{
    const QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(index);
    // Without a delegate the width is 0, which widens nothing.
    return delegate ? delegate->sizeHint(ViewOption(grid), index).width() + GridLine(grid) : 0;
}

void WidenColumn(QTableView* grid, int column, int width)
{
    if (grid->columnWidth(column) < width)
        grid->setColumnWidth(column, width);
}

void FitColumn(QTableView* grid, int column, int minimum, const QStringList& widestTexts)
{
    // The header's hint is a lower limit even when no texts are given.
    int width = std::max(minimum, grid->horizontalHeader()->sectionSizeHint(column));
    for (const QString& text : widestTexts)
        width = std::max(width, CellTextWidth(grid, text));
    WidenColumn(grid, column, width);
}

void FitColumnsToRow(QTableView* grid, int row)
{
    const QAbstractItemModel* model = grid->model();
    // No model or a row outside it leaves the columns alone.
    if (!model || row < 0 || row >= model->rowCount(grid->rootIndex()))
        return;
    for (int c = 0; c < model->columnCount(grid->rootIndex()); ++c) {
        const QModelIndex index = model->index(row, c, grid->rootIndex());
        // A spanning cell spreads over several columns, so its width fits no single one. A hidden
        // column reports width 0, and widening it would replace the width it gets back when shown.
        if (grid->isColumnHidden(c) || grid->columnSpan(row, c) > 1)
            continue;
        WidenColumn(grid, c, CellWidth(grid, index));
    }
}
