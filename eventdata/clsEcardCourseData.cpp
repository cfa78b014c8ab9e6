/*
 * Stores a class's unit codes in fixed arrays: a count for each position and room for three codes.
 * The control count decides which position is the finish, so it is set before the codes are used.
 * The methods here that take a position check it before they touch the arrays.
 */
#include "clsEcardCourseData.h"

#include <stdexcept>

clsEcardCourseData::clsEcardCourseData()
{
    Clear();
}

void clsEcardCourseData::CheckPosition(int ControlIndex)
{
    if (ControlIndex < 0 || ControlIndex > MaxPosition)
        throw std::out_of_range("class position out of range");
}

void clsEcardCourseData::Clear()
{
    // Taken from the old control count, which must therefore be reset only after the loop.
    const int last = m_controlCount + 1;
    for (int p = 0; p <= last; ++p) {
        for (int k = 0; k < m_kinds[size_t(p)]; ++k)
            m_codes[size_t(p)][size_t(k)] = -1;
        m_kinds[size_t(p)] = 0;
    }
    m_controlCount = 0;
    m_courseName.clear();
}

void clsEcardCourseData::SetControlCount(qint32 NewValue)
{
    if (NewValue < 0 || NewValue > MaxControlCount)
        throw std::out_of_range("control count out of range");
    m_controlCount = NewValue;
    if (NewValue != 0)
        m_forbidControl = false;
}

void clsEcardCourseData::AddUnitCode(int ControlIndex, qint32 UnitCode)
{
    CheckPosition(ControlIndex);
    qint32& kinds = m_kinds[size_t(ControlIndex)];
    if (kinds >= MaxKinds)
        throw std::out_of_range("a position holds at most three codes");
    // The count is also the next free slot: with one code stored, the new one goes to index 1 and
    // is read back as alternative 2.
    m_codes[size_t(ControlIndex)][size_t(kinds)] = UnitCode;
    ++kinds;
}

qint32 clsEcardCourseData::UnitCodeKind(int ControlIndex) const
{
    CheckPosition(ControlIndex);
    return m_kinds[size_t(ControlIndex)];
}

qint32 clsEcardCourseData::UnitCode(int ControlIndex, int KindIndex) const
{
    CheckPosition(ControlIndex);
    // KindIndex counts from 1. A slot never filled reads as 0, one emptied by Clear as -1.
    if (KindIndex < 1 || KindIndex > MaxKinds)
        throw std::out_of_range("code alternative out of range");
    return m_codes[size_t(ControlIndex)][size_t(KindIndex - 1)];
}

bool clsEcardCourseData::IsUnitCodeOf(int ControlIndex, qint32 Code) const
{
    CheckPosition(ControlIndex);
    const auto& codes = m_codes[size_t(ControlIndex)];
    // Searching only the filled slots keeps those 0 and -1 values from matching a code.
    const int kinds = m_kinds[size_t(ControlIndex)];
    for (int k = 0; k < kinds; ++k)
        if (codes[size_t(k)] == Code)
            return true;
    return false;
}

void clsEcardCourseData::SetForbidControl(bool NewValue)
{
    m_forbidControl = m_controlCount == 0 ? NewValue : false;
}
