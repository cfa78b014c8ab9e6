#pragma once
// The product's tables of one class, as texts: the lap analysis, split and elapsed times, the
// result list and the leg analysis. The grids, the HTML output and the printed pages all draw
// from these builders, so every output of a view shows the same cells.
#include "Orrimen2Api.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace LapTables {

struct Table
{
    QString title;
    QStringList header;
    QList<QStringList> rows;
};

// kind of ClassTable: analysis (lap and leg place per position), splits (laps), elapsed times.
enum class ClassTableKind { Analysis = 0, Splits = 1, Elapsed = 2 };

// The runners the class's data selection shows, in list order.
QList<std::shared_ptr<orrimen::LapData>> SelectedRunners(const orrimen::ClassAnalysis& data);

// The lap of position m as a time the analysis ranks: set, not missed and not negative.
std::optional<double> RankableLap(const orrimen::LapData& lap, int m);

// A day fraction as a lap text: "m:ss" below one hour, else "h:mm:ss"; rounded to the second.
QString TimeText(double days);

// The column title of position m: the control's unit code, "F" for the finish; root may be null.
QString PositionTitle(const orrimen::Root* root, const orrimen::ClassAnalysis& data, int m);

Table ClassTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data, ClassTableKind kind);
Table ResultTable(const orrimen::ClassAnalysis& data);
// One row per position: best lap, its runner, the number of runners timed there.
Table LegTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data);
// The chart's figures: per runner the time behind the reference at each position.
Table ChartTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data);

// The table as a small HTML document (UTF-8).
QByteArray Html(const Table& table);

} // namespace LapTables
