#pragma once
// Column widths that hold their content in the font in use: a column is widened, never
// narrowed, to its header's size hint and to what a cell needs for the widest texts it must
// show, so the operator's own wider drag is kept and no cell text is cut.
#include <QStringList>

class QFont;
class QModelIndex;
class QTableView;

// Texts no narrower than any this program's grids show of their kind, whatever the event: a card
// number (six digits at most) and a time of day or running time ("23:59:59" at most).
inline QString WidestCardNumberText() { return QStringLiteral("999999"); }
inline QString WidestTimeText() { return QStringLiteral("23:59:59"); }

// The width a cell of grid needs to show text on one line (cell margins and the grid line
// included), as QTableView::sizeHintForColumn measures it; font, when given, is the cell's own.
int CellTextWidth(const QTableView* grid, const QString& text, const QFont* font = nullptr);

// The width the cell at index needs as its delegate lays it out (the grid line included).
int CellWidth(const QTableView* grid, const QModelIndex& index);

// Sets the column to at least width; a wider column stays as it is.
void WidenColumn(QTableView* grid, int column, int width);

// Widens the column to at least minimum, its header's size hint and CellTextWidth of each text.
void FitColumn(QTableView* grid, int column, int minimum, const QStringList& widestTexts = {});

// Widens every column to what the cells of one row need, as laid out by the grid's delegates.
void FitColumnsToRow(QTableView* grid, int row);
