#pragma once
// The product's one chart routine: per runner, the time behind the reference (the sum of the
// class's best laps) at each position, drawn as one line per runner in its series colour. The
// lap chart control, its HTML summary and the printed chart page all use it.
#include "Orrimen2Api.h"

#include <QColor>
#include <QHash>
#include <QRectF>

#include <vector>

class QPainter;

namespace LapChart {

struct Series
{
    std::shared_ptr<orrimen::LapData> runner;
    int index = 0; // the runner's Item number in the class
    // Index 0 = start (0), m = position m; nothing from the first missed or unset lap on.
    std::vector<std::optional<double>> behind;
};

// The runners of the class's data selection that have at least the first lap.
std::vector<Series> BehindSeries(const orrimen::ClassAnalysis& data);

// The colour of runner j (1-based) when the chart object sets none.
QColor DefaultColour(int runnerIndex);

// Draws the chart of the class (nothing but the frame when data is null) into the rectangle.
void Paint(QPainter& painter, const QRectF& area, const orrimen::Root* root, const orrimen::ClassAnalysis* data,
           const QHash<int, QColor>& seriesColours = {});

} // namespace LapChart
