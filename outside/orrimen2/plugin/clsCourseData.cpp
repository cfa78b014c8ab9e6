/*
 * Gives checked, 1-based access to a course's control codes: reading outside the range gives 0,
 * but writing there throws, so setControlCount must make room first.
 */
#include "clsCourseData.h"

#include <stdexcept>

qint32 clsCourseData::ControlNum(int j) const
{
    if (j < 1 || j > ControlCount())
        return 0;
    return m_controlNums[std::size_t(j - 1)];
}

void clsCourseData::setControlNum(int j, qint32 unitCode)
{
    if (j < 1 || j > ControlCount())
        throw std::out_of_range("ControlNum index out of range");
    m_controlNums[std::size_t(j - 1)] = unitCode;
}
