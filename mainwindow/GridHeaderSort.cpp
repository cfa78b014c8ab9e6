/*
 * Sorts a table grid's rows when its header is pressed. The event filter turns a mouse press, or
 * the release of an edge press that dragged nothing, into PressHeader, which finds the column,
 * takes the direction from the state text and calls SortRows. That reads the cell texts, works out
 * a permutation with the same merge sort StableSortRows uses, and moves the items accordingly.
 * Sorting works on positions, so the rows themselves move only once the order is known.
 */
#include "GridHeaderSort.h"

#include "KeyedCollection.h"
#include "ListGrid.h"
#include "NumberText.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Whether a press at x (viewport coordinates) lies on the edge by which the header drags a
// column, as the header itself finds it: within the style's grip margin of a section's end, or of
// its start when a shown section lies before it.
bool OnResizeEdge(const QHeaderView* header, int x)
{
    const int visual = header->visualIndexAt(x);
    if (visual < 0)
        return false;
    const int logical = header->logicalIndex(visual);
    const int start = header->sectionViewportPosition(logical);
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    int edge = -1;
    if (x < start + grip) {
        // The edge on the left belongs to the nearest shown section before this one, so hidden
        // ones are skipped. Before the first shown section there is none, edge stays -1 and the
        // press sorts.
        for (int v = visual - 1; v >= 0 && edge < 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                edge = header->logicalIndex(v);
    } else if (x > start + header->sectionSize(logical) - grip) {
        edge = logical;
    }
    // Only an Interactive section can be dragged; with any other resize mode a press on the edge
    // is an ordinary one.
    return edge >= 0 && header->sectionResizeMode(edge) == QHeaderView::Interactive;
}

// Bottom-up merge sort of positions 0..n-1 by compare(a, b) (three-way). A right element goes
// first only when it is strictly before the left one, so equal elements keep their order.
void MergeSortPositions(std::vector<int>& order, const std::function<int(int, int)>& compare)
{
    const size_t n = order.size();
    std::vector<int> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            // Both bounds are clamped to n, so a leftover run without a partner is just copied:
            // with n = 5 and width 2, the last left is 4 and mid and right are both 5.
            const size_t mid = std::min(left + width, n);
            const size_t right = std::min(left + 2 * width, n);
            size_t i = left, j = mid, k = left;
            while (i < mid && j < right)
                buffer[k++] = compare(order[j], order[i]) < 0 ? order[j++] : order[i++];
            while (i < mid)
                buffer[k++] = order[i++];
            while (j < right)
                buffer[k++] = order[j++];
        }
        // Each pass writes all n places of buffer, so after the swap order is complete and the old
        // content can be overwritten.
        order.swap(buffer);
    }
}

QString Cell(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : QString();
}

// The order of the rows, as positions into rows.
std::vector<int> SortedPositions(const QList<QStringList>& rows, const QList<int>& keyColumns,
                                 GridCellCompare compare, bool descending)
{
    std::vector<int> order(size_t(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        order[size_t(i)] = i;
    MergeSortPositions(order, [&](int a, int b) {
        // Swapping the arguments reverses the order but leaves equal rows at 0, so ties keep their
        // order; reversing the finished list would turn them round.
        if (descending)
            std::swap(a, b);
        for (int column : keyColumns) {
            const int c = compare(Cell(rows[a], column), Cell(rows[b], column));
            if (c != 0)
                return c;
        }
        return 0;
    });
    return order;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// The rule is chosen pair by pair, so mixed cells can form a cycle: "2" is before "10" as numbers,
// yet "10" is before "1x" and "1x" before "2" as texts. The sort must therefore not rely on a
// consistent order.
int CompareGeneric(const QString& a, const QString& b)
{
    const std::optional<double> x = ReadNumber(a);
    const std::optional<double> y = ReadNumber(b);
    if (x && y)
        return (*x > *y) - (*x < *y);
    return Sign(QString::compare(a, b, Qt::CaseSensitive));
}

int CompareTextIgnoringCase(const QString& a, const QString& b)
{
    return Sign(QString::compare(FoldKeyAscii(a), FoldKeyAscii(b), Qt::CaseSensitive));
}

void StableSortRows(QList<QStringList>& rows, const QList<int>& keyColumns,
                    GridCellCompare compare, bool descending)
{
    const std::vector<int> order = SortedPositions(rows, keyColumns, compare, descending);
    QList<QStringList> sorted;
    sorted.reserve(rows.size());
    for (int position : order)
        sorted << rows[position];
    rows.swap(sorted);
}

// With widths 50 and 30, x = 50 gives 0, 51 to 80 give 1 and 81 gives -1.
int GridColumnAt(const QList<int>& widths, int x)
{
    int right = 0;
    for (int c = 0; c < int(widths.size()); ++c) {
        right += widths[c];
        if (x <= right)
            return c;
    }
    return -1;
}

// For column 0 the states run "", "01", "02", "01": ascending, descending, ascending. A state left
// by another column does not match, so a newly pressed column starts ascending.
GridSortStep NextGridSortStep(const QString& state, int column)
{
    const QString ascending = QString::number(column) + u'1';
    if (state == ascending)
        return {true, QString::number(column) + u'2'};
    return {false, ascending};
}

GridHeaderSort::GridHeaderSort(QTableWidget* grid, int sortableColumns,
                               std::function<GridCellCompare(int column)> compareOf)
    : QObject(grid)
    , m_grid(grid)
    , m_sortableColumns(sortableColumns)
    , m_compareOf(std::move(compareOf))
{
    // The grid's own sorting would move rows while SortRows is still putting items back.
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    // Mouse events of a scroll area go to its viewport, so the filter must sit there and not on
    // the header itself.
    m_headerViewport = m_grid->horizontalHeader()->viewport();
    m_headerViewport->installEventFilter(this);
}

// order[r] is the old row that ends up at row r. All texts are copied before anything moves, and
// empty cells count as empty text.
void GridHeaderSort::SortRows(const QList<int>& keyColumns, GridCellCompare compare,
                              bool descending)
{
    const int rowCount = m_grid->rowCount();
    const int columnCount = m_grid->columnCount();
    QList<QStringList> rows;
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        QStringList row;
        for (int c = 0; c < columnCount; ++c) {
            const QTableWidgetItem* item = m_grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    const std::vector<int> order = SortedPositions(rows, keyColumns, compare, descending);

    // The items move whole, alignment included; the current row keeps its index.
    const int currentRow = m_grid->currentRow();
    const bool updates = m_grid->updatesEnabled();
    m_grid->setUpdatesEnabled(false);
    // Every item is taken out before the first is put back, because setItem deletes an item still
    // in the target cell.
    std::vector<std::vector<QTableWidgetItem*>> items(static_cast<size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            items[size_t(r)].push_back(m_grid->takeItem(r, c));
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            m_grid->setItem(r, c, items[size_t(order[size_t(r)])][size_t(c)]);
    if (currentRow >= 0)
        m_grid->setCurrentCell(currentRow, 0);
    SelectCurrentRow(m_grid);
    m_grid->setUpdatesEnabled(updates);
}

bool GridHeaderSort::PressHeader(int x)
{
    if (m_grid->rowCount() < 1)
        return false;
    QList<int> widths;
    for (int c = 0; c < m_sortableColumns && c < m_grid->columnCount(); ++c)
        widths << m_grid->columnWidth(c);
    // Adding the header's offset turns the viewport position into content coordinates, which the
    // summed widths use when the grid is scrolled sideways.
    const int column = GridColumnAt(widths, x + m_grid->horizontalHeader()->offset());
    if (column < 0)
        return false;
    const GridSortStep step = NextGridSortStep(m_state, column);
    SortRows({column}, m_compareOf(column), step.descending);
    // The state is stored before the signal, so a slot that reads SortState sees the sort just
    // done.
    m_state = step.state;
    emit Sorted();
    return true;
}

void GridHeaderSort::SelectCurrentRow(QTableWidget* grid)
{
    if (grid->rowCount() < 1 || grid->columnCount() < 1)
        return;
    const int row = grid->currentRow() >= 0 ? grid->currentRow() : 0;
    // ClearAndSelect drops the old selection first; the range then extends it from column 0 over
    // the whole row.
    grid->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect);
    grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, grid->columnCount() - 1), true);
}

bool GridHeaderSort::eventFilter(QObject* watched, QEvent* event)
{
    // The grid may be half destroyed when its viewport's last events arrive: compare the
    // stored viewport before touching the grid.
    if (watched != m_headerViewport)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int x = int(press->position().x());
        if (press->button() == Qt::LeftButton && OnResizeEdge(m_grid->horizontalHeader(), x)) {
            // Returning false lets the header start its drag. The widths are kept so that the
            // release can tell a drag from a plain press.
            m_edgePressX = x;
            m_edgePressWidths = ListGridWidths(m_grid);
            return false;
        }
        // A press elsewhere cancels a pending edge press, so its release cannot sort a second
        // time.
        m_edgePressX = -1;
        PressHeader(x);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_edgePressX >= 0
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The exchange clears the pending press before sorting, so one edge press sorts at most
        // once. Unchanged widths mean that nothing was dragged; the release still goes on to the
        // header, which ends its drag.
        const int x = std::exchange(m_edgePressX, -1);
        if (ListGridWidths(m_grid) == m_edgePressWidths)
            PressHeader(x);
    }
    return QObject::eventFilter(watched, event);
}
