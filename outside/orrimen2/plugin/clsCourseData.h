#pragma once
// One course in the product's data model: the unit code of each control position.
#include "Orrimen2Api.h"

#include <algorithm>
#include <vector>

class clsCourseData : public orrimen::CourseData
{
public:
    explicit clsCourseData(qint32 number) : m_number(number) {}

    qint32 Number() const override { return m_number; }
    int ControlCount() const override { return int(m_controlNums.size()); }
    // Keeps the codes of the positions that remain.
    void setControlCount(int value) override { m_controlNums.resize(std::size_t(std::max(value, 0))); }
    qint32 ControlNum(int j) const override;
    void setControlNum(int j, qint32 unitCode) override;

private:
    qint32 m_number;
    std::vector<qint32> m_controlNums;
};
