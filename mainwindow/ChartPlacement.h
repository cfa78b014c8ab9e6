#pragma once
// Places one class's chart on a print book, page after page, until the shares that the chart
// reports cover it across and down; each row of pages gets fresh random series colours after
// its first page. Used by the print dialog for the chart print types.
#include "Orrimen2Api.h"

#include <functional>

namespace ChartPlacement {

// A uniform random number in [0, 1).
using RandomSource = std::function<double()>;

// printType 4..10 (chart type printType - 4). Type 10 runs the class's extra analysis first;
// type 5 leaves a class whose runners have no start time out. The number of placements.
int PlaceClass(orrimen::PrintManager& manager, const std::shared_ptr<orrimen::ClassAnalysis>& data,
               const std::shared_ptr<orrimen::ChartObject>& chart, const std::shared_ptr<orrimen::PrintBook>& book,
               int printType, const RandomSource& random);

// red + 256 × green + 65536 × blue from three draws r1, r2, r3: red from r2, green from r1,
// blue from r3, each the whole part of r × 208.
qint32 SeriesColour(double r1, double r2, double r3);

} // namespace ChartPlacement
