#pragma once
// Header-press sorting of the list dialogs' grids (card list, name list, class settings): the
// column under the press, the last sort kept as a state text ("01", "12"), the cell orders and a
// stable sort of the data rows that any cell order keeps safe.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTableWidget;

// Three-way comparison of two cell texts: negative, zero or positive.
using GridCellCompare = int (*)(const QString& a, const QString& b);

// Numbers when both cells read as numbers ("is a number"), else the texts, ordinal.
int CompareGeneric(const QString& a, const QString& b);
// The texts, ordinal after folding a-z.
int CompareTextIgnoringCase(const QString& a, const QString& b);

// Sorts rows by the key columns in turn (a missing cell is empty) with a merge sort that only
// compares inside the range, so a comparator that is no strict weak order cannot fault it.
// Descending compares with the arguments swapped: ties keep their order both ways.
void StableSortRows(QList<QStringList>& rows, const QList<int>& keyColumns,
                    GridCellCompare compare, bool descending);

// The column under x, in content coordinates, against the widths of the columns that count:
// x <= w0 gives 0, else x <= w0 + w1 gives 1, ...; -1 beyond the last.
int GridColumnAt(const QList<int>& widths, int x);

// What a press on a column does: descending exactly when the state is the column followed by
// "1"; the new state is the column followed by "2" or "1".
struct GridSortStep
{
    bool descending = false;
    QString state;
};
GridSortStep NextGridSortStep(const QString& state, int column);

// Watches a grid's header: a press of any button on one of the first columns sorts the data
// rows by that column and moves the state on. The press is consumed, so the header does not
// select. A left press on a column's edge goes to the header, which drags the column wider;
// released without a drag, it sorts as a press there would. The dialogs still own their fills
// and double-clicks.
class GridHeaderSort : public QObject
{
    Q_OBJECT

public:
    // compareOf gives the cell order of a column that counts (0 .. sortableColumns - 1).
    GridHeaderSort(QTableWidget* grid, int sortableColumns,
                   std::function<GridCellCompare(int column)> compareOf);

    QString SortState() const { return m_state; }
    void SetSortState(const QString& state) { m_state = state; }

    // Sorts every data row by the key columns and selects the current row.
    void SortRows(const QList<int>& keyColumns, GridCellCompare compare, bool descending);

    // A press at x from the header viewport's left edge (the scroll offset is added here).
    // False when it counts for nothing: no data row, or right of the columns that sort.
    bool PressHeader(int x);

    // Column 0 of the current row becomes the current cell and the selection spans the row;
    // with no current row the first data row is taken. Nothing with no data row.
    static void SelectCurrentRow(QTableWidget* grid);

signals:
    void Sorted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* m_grid;
    QObject* m_headerViewport;
    int m_sortableColumns;
    std::function<GridCellCompare(int)> m_compareOf;
    QString m_state;
    // A left press on a column's edge, held for its release: position and widths at the press.
    int m_edgePressX = -1;
    QList<int> m_edgePressWidths;
};
