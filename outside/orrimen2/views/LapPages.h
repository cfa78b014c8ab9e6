#pragma once
// Printed pages of a view: a table broken over pages with its header repeated, or a chart on
// one page. Used by the print button; drawn by the same table and chart routines as the views.
#include "LapTables.h"

#include <QHash>
#include <QColor>

class QPagedPaintDevice;
class QPainter;

namespace LapPages {

// Draws the table on as many pages as it needs; the page count drawn. The device gets a new page
// for every page after the first.
int PrintTable(QPagedPaintDevice& device, const LapTables::Table& table);

// Draws the class's chart on one page.
void PrintChart(QPagedPaintDevice& device, const orrimen::Root* root, const orrimen::ClassAnalysis& data,
                const QHash<int, QColor>& seriesColours = {});

} // namespace LapPages
