/*
 * Prints a class's chart at moving offsets until the shares the chart reports have covered it.
 * Each pass prints first and reads the shares afterwards; the across pair x and a advances first,
 * and a full row resets it and moves y and b down.
 */
#include "ChartPlacement.h"

#include <algorithm>
#include <cmath>

namespace ChartPlacement {

namespace {

bool HasStartTime(const orrimen::ClassAnalysis& data)
{
    for (int j = 1; j <= data.Count(); ++j)
        if (const auto lap = data.Item(j); lap && lap->StartTime() != 0)
            return true;
    return false;
}

} // namespace

qint32 SeriesColour(double r1, double r2, double r3)
{
    // With r below 1 each part is at most 207, so none spills into the next; draws 0.25, 0.5 and 0
    // give 104 + 256 × 52 = 13416.
    const auto part = [](double r) { return qint32(std::floor(r * 208)); };
    return part(r2) + 256 * part(r1) + 65536 * part(r3);
}

int PlaceClass(orrimen::PrintManager& manager, const std::shared_ptr<orrimen::ClassAnalysis>& data,
               const std::shared_ptr<orrimen::ChartObject>& chart, const std::shared_ptr<orrimen::PrintBook>& book,
               int printType, const RandomSource& random)
{
    chart->AttachBook(book);
    if (printType == 10)
        data->ExtraAnalyze();
    if (printType == 5 && !HasStartTime(*data))
        return 0;

    // Offsets and covered shares in single precision; the sums are worked in double and stored.
    float x = 0, y = 0, a = 0, b = 0;
    int placements = 0;
    for (;;) {
        manager.PrintChart(data, chart, printType - 4, 1.0F, 1.0F, x, y);
        ++placements;
        if (x == 0 && a == 0) {
            for (int j = 1; j <= data->Count(); ++j) {
                const double r1 = random();
                const double r2 = random();
                const double r3 = random();
                chart->SetSeriesStyle(j, SeriesColour(r1, r2, r3), 2, 1);
            }
        }
        chart->CalculateShares();
        const double w = chart->WidthShare();
        // A share of zero or less would never advance the sum, so it ends the loop.
        if (w <= 0)
            break;
        if (float(a + w) < 1) {
            // Only 0.95 of the share counts as covered: from the row's start, w = 0.5 gives a =
            // 0.475 and x about 0.905.
            a = float(a + 0.95 * w);
            x = std::min(float(x + 0.95 * w / (1 - 0.95 * w)), 1.0F);
            continue;
        }
        const double h = chart->HeightShare();
        if (h <= 0)
            break;
        if (float(b + h) < 1) {
            b = float(b + h);
            y = std::min(float(y + h / (1 - h)), 1.0F);
            x = 0;
            a = 0;
            continue;
        }
        break;
    }
    return placements;
}

} // namespace ChartPlacement
