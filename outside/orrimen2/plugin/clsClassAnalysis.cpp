/*
 * Holds the runners of a class and compares their laps position by position. ExtraAnalyze stores
 * the best times here and the places in the runners' own lap data; both stay as they are until it
 * runs again, so it has to follow the last change to a lap.
 */
#include "clsClassAnalysis.h"

#include "clsLapData.h"

#include <algorithm>

std::shared_ptr<orrimen::LapData> clsClassAnalysis::AddLap()
{
    // The extra lap is the one to the finish. The size is taken from the control count now, so
    // setControlCount has to come before the runners are added.
    auto lap = std::make_shared<clsLapData>(m_controlCount + 1);
    m_laps.push_back(lap);
    return lap;
}

void clsClassAnalysis::ExtraAnalyze()
{
    // Runners may have different numbers of laps; the longest decides how many positions are
    // compared.
    int positions = 0;
    for (const auto& lap : m_laps)
        positions = std::max(positions, lap->LapCount());
    m_legBest.assign(std::size_t(positions), std::nullopt);

    for (int m = 1; m <= positions; ++m) {
        std::optional<double>& best = m_legBest[std::size_t(m - 1)];
        for (const auto& lap : m_laps) {
            const std::optional<double> time = lap->RankableLap(m);
            if (time && (!best || *time < *best))
                best = time;
        }
        for (const auto& lap : m_laps) {
            const std::optional<double> time = lap->RankableLap(m);
            if (!time) {
                // Clears a place left by an earlier run when the lap no longer counts.
                lap->SetLegPlace(m, std::nullopt, std::nullopt);
                continue;
            }
            // Equal times share a place and the next one is skipped: laps of 60, 60 and 75 seconds
            // get places 1, 1 and 3, the last being 15 seconds behind.
            int faster = 0;
            for (const auto& other : m_laps) {
                const std::optional<double> otherTime = other->RankableLap(m);
                if (otherTime && *otherTime < *time)
                    ++faster;
            }
            lap->SetLegPlace(m, faster + 1, *time - *best);
        }
    }
}

std::optional<double> clsClassAnalysis::LegBest(int m) const
{
    if (m < 1 || m > int(m_legBest.size()))
        return std::nullopt;
    return m_legBest[std::size_t(m - 1)];
}

std::shared_ptr<orrimen::LapData> clsClassAnalysis::Item(int j) const
{
    if (j < 1 || j > Count())
        return nullptr;
    return m_laps[std::size_t(j - 1)];
}
