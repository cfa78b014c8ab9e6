#pragma once
// One class in the product's data model: its runners in the order they were added, and the
// per-position best, places and time behind that ExtraAnalyze works out.
#include "Orrimen2Api.h"

#include <vector>

class clsLapData;

class clsClassAnalysis : public orrimen::ClassAnalysis
{
public:
    explicit clsClassAnalysis(const QString& name) : m_name(name) {}

    QString Name() const override { return m_name; }
    int ControlCount() const override { return m_controlCount; }
    void setControlCount(int value) override { m_controlCount = value; }
    int CourseNum() const override { return m_courseNum; }
    void setCourseNum(int value) override { m_courseNum = value; }
    std::shared_ptr<orrimen::LapData> AddLap() override;
    void ExtraAnalyze() override;
    std::optional<double> LegBest(int m) const override;
    int Count() const override { return int(m_laps.size()); }
    std::shared_ptr<orrimen::LapData> Item(int j) const override;
    int DataSelect() const override { return m_dataSelect; }
    void setDataSelect(int value) override { m_dataSelect = value; }

private:
    QString m_name;
    int m_controlCount = 0;
    int m_courseNum = 0;
    int m_dataSelect = orrimen::DataSelectAll;
    std::vector<std::shared_ptr<clsLapData>> m_laps;
    std::vector<std::optional<double>> m_legBest; // index m - 1
};
