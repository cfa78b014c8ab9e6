#pragma once
// One runner of a class in the product's data model: texts, card number, laps, and the places
// its class's extra analysis gives each lap.
#include "Orrimen2Api.h"

#include <vector>

class clsLapData : public orrimen::LapData
{
public:
    explicit clsLapData(int lapCount);

    QString RunnerName() const override { return m_runnerName; }
    void setRunnerName(const QString& value) override { m_runnerName = value; }
    QString ClubName() const override { return m_clubName; }
    void setClubName(const QString& value) override { m_clubName = value; }
    QString Result() const override { return m_result; }
    void setResult(const QString& value) override { m_result = value; }
    QString Rank() const override { return m_rank; }
    void setRank(const QString& value) override { m_rank = value; }
    qint32 ID() const override { return m_id; }
    void setID(qint32 value) override { m_id = value; }
    qint32 Ecard() const override { return m_ecard; }
    void setEcard(qint32 value) override { m_ecard = value; }
    int LapCount() const override { return int(m_laps.size()); }
    std::optional<orrimen::LapValue> Lap(int m) const override;
    void setLap(int m, orrimen::LapValue value) override;
    orrimen::DayValue StartTime() const override { return 0; }
    std::optional<int> LegRank(int m) const override;
    std::optional<double> LegBehind(int m) const override;

    // The lap of position m as a time that takes part in the analysis: set, not missed, >= 0.
    std::optional<double> RankableLap(int m) const;
    void SetLegPlace(int m, std::optional<int> rank, std::optional<double> behind);

private:
    bool InRange(int m) const { return m >= 1 && m <= LapCount(); }

    QString m_runnerName;
    QString m_clubName;
    QString m_result;
    QString m_rank;
    qint32 m_id = 0;
    qint32 m_ecard = 0;
    std::vector<std::optional<orrimen::LapValue>> m_laps;
    std::vector<std::optional<int>> m_legRanks;
    std::vector<std::optional<double>> m_legBehind;
};
