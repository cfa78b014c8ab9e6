#pragma once
// The look and the mouse rule the list dialogs' grids share (card list, name list, class
// settings): read-only cells on one line, rows selected in a run, no row header, columns the
// operator can drag wider under left-aligned headers, columns fitted to their texts, and a
// double-click anywhere on the grid acting on its current row.
#include <QList>
#include <QStringList>

#include <functional>
#include <span>

class QTableWidget;

// Read-only cells that never wrap, contiguous selection, no row header, columns the operator
// can resize, headers aligned left and centred vertically.
void SetUpListGrid(QTableWidget* grid);

// Empties the grid (header texts included) and gives it columnCount columns; the first ones take
// the widths and the header texts (UTF-8, aligned left and centred vertically), one each. A grid
// that already had columnCount columns keeps each one that was wider, so a refill keeps a column
// the operator dragged wider.
void SetListGridColumns(QTableWidget* grid, int columnCount, std::span<const int> widths,
                        std::span<const char* const> headers);

// Runs handler on a double-click on the cells, the empty area or the header of the grid, and
// consumes the click. The watcher lives as long as the grid.
void OnListGridDoubleClick(QTableWidget* grid, std::function<void()> handler);

// Widens the column to minimum, its header, each of fixedTexts and the widest text of its cells
// (see ListColumnFit). Never narrows it. For a grid filled row by row, ListColumnFit notes the
// texts as they are written instead of reading the cells back.
void FitListGridColumn(QTableWidget* grid, int column, int minimum,
                       const QStringList& fixedTexts = {});

// The widths of the grid's columns.
QList<int> ListGridWidths(const QTableWidget* grid);
