/*
 * Stores a runner's laps beside the rank and time behind of each, all addressed by 1-based
 * position. Reads outside the range give no value.
 */
#include "clsLapData.h"

#include <stdexcept>

// The two result lists take their size from m_laps, which must therefore stay declared before
// them. Equal lengths let InRange guard all three.
clsLapData::clsLapData(int lapCount)
    : m_laps(std::size_t(std::max(lapCount, 0))), m_legRanks(m_laps.size()),
      m_legBehind(m_laps.size())
{
}

std::optional<orrimen::LapValue> clsLapData::Lap(int m) const
{
    return InRange(m) ? m_laps[std::size_t(m - 1)] : std::nullopt;
}

void clsLapData::setLap(int m, orrimen::LapValue value)
{
    if (!InRange(m))
        throw std::out_of_range("Lap index out of range");
    m_laps[std::size_t(m - 1)] = value;
}

std::optional<int> clsLapData::LegRank(int m) const
{
    return InRange(m) ? m_legRanks[std::size_t(m - 1)] : std::nullopt;
}

std::optional<double> clsLapData::LegBehind(int m) const
{
    return InRange(m) ? m_legBehind[std::size_t(m - 1)] : std::nullopt;
}

std::optional<double> clsLapData::RankableLap(int m) const
{
    const std::optional<orrimen::LapValue> lap = Lap(m);
    // Only a double is a time; an integer lap, missed or not, stays out of the ranking.
    if (!lap || !std::holds_alternative<double>(*lap))
        return std::nullopt;
    const double value = std::get<double>(*lap);
    if (value < 0)
        return std::nullopt;
    return value;
}

void clsLapData::SetLegPlace(int m, std::optional<int> rank, std::optional<double> behind)
{
    // Ignored rather than thrown, because ExtraAnalyze runs to the longest runner's last position
    // and so also calls this for laps a shorter runner lacks.
    if (!InRange(m))
        return;
    m_legRanks[std::size_t(m - 1)] = rank;
    m_legBehind[std::size_t(m - 1)] = behind;
}
