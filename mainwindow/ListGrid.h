#pragma once
// The look and the mouse rule the list dialogs' grids share (card list, name list, class
// settings): read-only cells on one line, rows selected in a run, no row header, columns the
// operator can drag wider under left-aligned headers, and a double-click anywhere on the grid acting on its current row.
#include <functional>
#include <span>

class QTableWidget;

// Read-only cells that never wrap, contiguous selection, no row header, columns the operator
// can resize, headers aligned left and centred vertically.
void SetUpListGrid(QTableWidget* grid);

// Empties the grid (header texts included) and gives it columnCount columns; the first ones take
// the widths and the header texts (UTF-8, aligned left and centred vertically), one each.
void SetListGridColumns(QTableWidget* grid, int columnCount, std::span<const int> widths,
                        std::span<const char* const> headers);

// Runs handler on a double-click on the cells, the empty area or the header of the grid, and
// consumes the click. The watcher lives as long as the grid.
void OnListGridDoubleClick(QTableWidget* grid, std::function<void()> handler);
