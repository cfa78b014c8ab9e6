/*
 * Gives a table widget the shared list look and keeps its column widths sensible across refills.
 * SetListGridColumns empties the grid and rebuilds its columns, and FitListGridColumn afterwards
 * widens one of them to the texts then in its cells. Double-clicks are caught by an event filter
 * object that the grid owns, so callers have nothing to delete.
 */
#include "ListGrid.h"

#include "ColumnFit.h"
#include "ListColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;

class DoubleClickWatcher : public QObject
{
public:
    // Being a child of the grid, the watcher is deleted by Qt together with it.
    DoubleClickWatcher(QTableWidget* grid, std::function<void()> handler)
        : QObject(grid)
        , m_viewport(grid->viewport())
        , m_headerViewport(grid->horizontalHeader()->viewport())
        , m_handler(std::move(handler))
    {
        // A scroll area receives mouse events on its viewport, so a filter on the grid or the
        // header itself would miss these clicks.
        m_viewport->installEventFilter(this);
        m_headerViewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compares the stored viewports only: the grid may be half destroyed by then.
        if (event->type() == QEvent::MouseButtonDblClick
            && (watched == m_viewport || watched == m_headerViewport)) {
            if (m_handler)
                m_handler();
            // Returning true ends the event here, so the grid and header do no double-click
            // handling of their own.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject* m_viewport;
    QObject* m_headerViewport;
    std::function<void()> m_handler;
};

} // namespace

void SetUpListGrid(QTableWidget* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setDefaultAlignment(HeaderAlignment);
}

void SetListGridColumns(QTableWidget* grid, int columnCount, std::span<const int> widths,
                        std::span<const char* const> headers)
{
    // A refill of the same columns keeps a column that was wider (dragged or fitted).
    const QList<int> kept = grid->columnCount() == columnCount ? ListGridWidths(grid) : QList<int>();
    // The old widths have to be read before this point, since the columns are rebuilt below.
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(columnCount);
    // The shortest of the three sets the limit: 5 columns with 4 widths and 3 headers get 3
    // columns set up, and neither span is read past its end.
    const int headed = std::min({columnCount, int(widths.size()), int(headers.size())});
    for (int c = 0; c < headed; ++c) {
        // The standard width comes first and the kept one can only widen it: with a standard of
        // 60, a kept 90 gives 90 and a kept 40 gives 60.
        grid->setColumnWidth(c, widths[size_t(c)]);
        if (c < kept.size())
            WidenColumn(grid, c, kept[c]);
        auto* header = new QTableWidgetItem(QString::fromUtf8(headers[size_t(c)]));
        header->setTextAlignment(HeaderAlignment);
        grid->setHorizontalHeaderItem(c, header);
    }
}

void OnListGridDoubleClick(QTableWidget* grid, std::function<void()> handler)
{
    new DoubleClickWatcher(grid, std::move(handler));
}

void FitListGridColumn(QTableWidget* grid, int column, int minimum, const QStringList& fixedTexts)
{
    // column + 1 slots are just enough to make this column's index valid; the lower ones stay
    // empty and cost nothing.
    ListColumnFit fit(grid, column + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, column))
            fit.Note(column, item->text());
    fit.Fit(grid, column, minimum, fixedTexts);
}

QList<int> ListGridWidths(const QTableWidget* grid)
{
    QList<int> widths;
    for (int c = 0; c < grid->columnCount(); ++c)
        widths << grid->columnWidth(c);
    return widths;
}
