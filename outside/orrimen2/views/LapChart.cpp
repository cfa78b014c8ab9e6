/*
 * Computes how far each runner lies behind a reference built from the class's best laps, and draws
 * the gaps as lines that sink as a runner loses time. Paint gets its lines from BehindSeries and
 * its vertical scale from the largest gap among them. Times are fractions of a day, and positions
 * run from 0 at the start through the controls to the finish.
 */
#include "LapChart.h"

#include "LapTables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace LapChart {

std::vector<Series> BehindSeries(const orrimen::ClassAnalysis& data)
{
    // The finish counts as one more position, so 3 controls give 4. A negative control count is
    // taken as 0, which leaves at least one position.
    const int positions = std::max(data.ControlCount(), 0) + 1;
    // The reference: the best lap of each position over the whole class, summed.
    std::vector<double> reference(std::size_t(positions + 1), 0.0);
    for (int m = 1; m <= positions; ++m) {
        std::optional<double> best;
        for (int j = 1; j <= data.Count(); ++j)
            if (const auto lap = LapTables::RankableLap(*data.Item(j), m); lap && (!best || *lap < *best))
                best = lap;
        // A position without a rankable lap adds nothing: bests of 60 s, none and 90 s give
        // running sums of 60, 60 and 150 s.
        reference[std::size_t(m)] = reference[std::size_t(m - 1)] + best.value_or(0.0);
    }

    std::vector<Series> all;
    const auto runners = LapTables::SelectedRunners(data);
    for (int j = 1; j <= int(runners.size()); ++j) {
        const auto& runner = runners[j - 1];
        Series series{runner, j, std::vector<std::optional<double>>(std::size_t(positions + 1))};
        series.behind[0] = 0.0;
        double elapsed = 0;
        for (int m = 1; m <= positions; ++m) {
            const auto lap = LapTables::RankableLap(*runner, m);
            if (!lap)
                break;
            elapsed += *lap;
            // The reference includes the runners outside the selection, so a gap cannot be
            // negative. Laps of 70 s and 95 s against bests of 60 s and 90 s give gaps of 10 s and
            // 15 s.
            series.behind[std::size_t(m)] = elapsed - reference[std::size_t(m)];
        }
        if (series.behind[1])
            all.push_back(std::move(series));
    }
    return all;
}

QColor DefaultColour(int runnerIndex)
{
    static const QColor colours[] = {Qt::blue, Qt::red, QColor(0, 128, 0), Qt::magenta, QColor(0, 128, 128),
                                     QColor(128, 64, 0), Qt::darkBlue, QColor(255, 128, 0), Qt::darkGray, Qt::black};
    // The colours repeat after ten runners, so runner 11 gets the blue of runner 1. An index below
    // 1 also gives blue.
    return colours[std::size_t(std::max(runnerIndex - 1, 0)) % std::size(colours)];
}

void Paint(QPainter& painter, const QRectF& area, const orrimen::Root* root, const orrimen::ClassAnalysis* data,
           const QHash<int, QColor>& seriesColours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const double margin = metrics.height() * 1.5;
    const QRectF plot = area.adjusted(margin * 2.5, margin, -margin, -margin * 1.5);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);
    // This early return needs its own restore to balance the save above. An area too small for the
    // margins ends here too.
    if (!data || plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }

    const int positions = std::max(data->ControlCount(), 0) + 1;
    const std::vector<Series> series = BehindSeries(*data);
    // The scale spans at least one minute, written in days, so y never divides by zero and gaps of
    // a few seconds are not stretched over the full height.
    double worst = 60.0 / 86400.0;
    for (const Series& s : series)
        for (const auto& b : s.behind)
            if (b)
                worst = std::max(worst, *b);

    const auto x = [&](int m) { return plot.left() + plot.width() * m / positions; };
    // A gap of 0 lies on the top edge and the worst gap on the bottom edge.
    const auto y = [&](double behind) { return plot.top() + plot.height() * std::max(behind, 0.0) / worst; };

    painter.setPen(QPen(Qt::lightGray, 0));
    for (int m = 0; m <= positions; ++m) {
        painter.drawLine(QPointF(x(m), plot.top()), QPointF(x(m), plot.bottom()));
        const QString label = m == 0 ? QStringLiteral("S") : LapTables::PositionTitle(root, *data, m);
        // The inner save and restore bring back the light grey pen for the next grid line.
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x(m) - margin * 2, plot.bottom() + 2, margin * 4, margin), Qt::AlignHCenter | Qt::AlignTop,
                         label);
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), plot.top() - metrics.height() / 2, margin * 2.4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0:00"));
    painter.drawText(QRectF(area.left(), plot.bottom() - metrics.height() / 2, margin * 2.4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+") + LapTables::TimeText(worst));

    for (std::size_t index = 0; index < series.size(); ++index) {
        const int runnerIndex = series[index].index;
        QPainterPath path;
        path.moveTo(x(0), y(0));
        // The line stops before the first missing lap, since no later gap is known.
        for (int m = 1; m <= positions && series[index].behind[std::size_t(m)]; ++m)
            path.lineTo(x(m), y(*series[index].behind[std::size_t(m)]));
        painter.setPen(QPen(seriesColours.value(runnerIndex, DefaultColour(runnerIndex)), 2));
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace LapChart
