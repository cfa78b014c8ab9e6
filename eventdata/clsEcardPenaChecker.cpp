#include "clsEcardPenaChecker.h"

#include <algorithm>
#include <stdexcept>

namespace {

void CheckRange(int index, int low, int high, const char* what)
{
    if (index < low || index > high)
        throw std::out_of_range(what);
}

} // namespace

void clsEcardPenaChecker::Reset()
{
    m_postTime.fill(0);
    m_postChecked.fill(false);
    m_postEntry.fill(0);
    m_validPanch.fill(false);
    m_panchPosition.fill(0);
    PenaCheckResult.clear();
    PenaCheckStatus = 0;
}

int clsEcardPenaChecker::FindPanch(int from, int to, int step, int position) const
{
    // The position's alternatives, fetched once: this scan is the checker's inner loop.
    const int kinds = m_courseData->UnitCodeKind(position);
    if (kinds == 0)
        return -1;
    std::array<qint32, clsEcardCourseData::MaxKinds> codes{};
    for (int k = 0; k < kinds; ++k)
        codes[size_t(k)] = m_courseData->UnitCode(position, k + 1);
    // Unused alternatives repeat the first, so every scan compares against three codes.
    for (int k = kinds; k < clsEcardCourseData::MaxKinds; ++k)
        codes[size_t(k)] = codes[0];
    const auto fits = [&](int i) {
        const qint32 code = m_codes[size_t(i)];
        return code == codes[0] || code == codes[1] || code == codes[2];
    };
    if (step > 0) {
        for (int i = from; i <= to; ++i)
            if (fits(i))
                return i;
    } else {
        for (int i = from; i >= to; --i)
            if (fits(i))
                return i;
    }
    return -1;
}

void clsEcardPenaChecker::Execute()
{
    if (!m_tagData || !m_courseData)
        throw std::logic_error("the punch checker needs a read and a class");
    Reset();

    const clsEcardTagData& tag = *m_tagData;
    const clsEcardCourseData& course = *m_courseData;
    // The reading unit's entry and everything behind it never match.
    int limit = std::clamp(int(tag.ReadingUnitPosIndex), 0, EntryCount + 1);
    for (int i = 1; i < limit; ++i)
        m_codes[size_t(i)] = tag.ControlNum(i);
    const int controlCount = course.ControlCount();
    const bool hasFinish = course.IsPunchingFinish();
    const bool hasStart = course.IsLiftUpStart();
    const int top = hasFinish ? controlCount + 1 : controlCount;
    const int bottom = hasStart ? 0 : 1;
    int missed = 0;

    for (int p = top; p >= bottom; --p) {
        const int e = FindPanch(limit - 1, 1, -1, p);
        if (e < 0) {
            ++missed;
            continue;
        }
        m_postChecked[size_t(p)] = true;
        m_postEntry[size_t(p)] = e;
        m_postTime[size_t(p)] = tag.ControlTime(e);
        m_validPanch[size_t(e)] = true;
        m_panchPosition[size_t(e)] = p;

        // Split times use the first punch of the position above behind this match.
        const int above = p + 1;
        if (above < PositionCount && m_postChecked[size_t(above)]) {
            const int former = m_postEntry[size_t(above)];
            const int g = FindPanch(e + 1, former - 1, 1, above);
            if (g >= 0) {
                m_validPanch[size_t(former)] = false;
                m_panchPosition[size_t(former)] = 0;
                m_postEntry[size_t(above)] = g;
                m_postTime[size_t(above)] = tag.ControlTime(g);
                m_validPanch[size_t(g)] = true;
                m_panchPosition[size_t(g)] = above;
            }
        }
        limit = e;
    }

    if (hasFinish && !m_postChecked[size_t(controlCount + 1)]) {
        PenaCheckResult = QStringLiteral("DNQ");
        PenaCheckStatus = StatusDNQ;
    } else if (hasStart && !m_postChecked[0]) {
        PenaCheckResult = QStringLiteral("DNQ");
        PenaCheckStatus = StatusDNQ;
    } else if (controlCount != 0) {
        if (!m_postChecked[size_t(controlCount)]) {
            PenaCheckResult = QStringLiteral("DNF");
            PenaCheckStatus = StatusDNF;
        } else if (missed > 0) {
            PenaCheckResult = QStringLiteral("P") + QString::number(missed);
            PenaCheckStatus = missed;
        } else {
            PenaCheckResult = QStringLiteral("OK");
            PenaCheckStatus = 0;
        }
    } else if (!course.ForbidControl()) {
        PenaCheckResult = QStringLiteral("OK");
        PenaCheckStatus = 0;
    } else {
        // No punch may stand between the start and the finish.
        int start = 0;
        for (int j = 1; j <= EntryCount; ++j) {
            if (m_validPanch[size_t(j)] && m_panchPosition[size_t(j)] == 0) {
                start = j;
                break;
            }
        }
        if (start > 0) {
            const int next = start + 1;
            const bool finishFollows =
                next <= EntryCount && m_validPanch[size_t(next)] && m_panchPosition[size_t(next)] == 1;
            PenaCheckResult = finishFollows ? QStringLiteral("OK") : QStringLiteral("DNQ");
            PenaCheckStatus = finishFollows ? 0 : StatusDNQ;
        }
    }

    for (int p = 0; p < PositionCount; ++p)
        if (m_postChecked[size_t(p)])
            m_postTime[size_t(p)] += tag.ActivateTime;
}

void clsEcardPenaChecker::CheckError()
{
    if (!m_tagData)
        throw std::logic_error("the punch checker needs a read");
    DayTime previous = 0;
    for (int i = 2; i <= EntryCount; ++i) {
        if (m_tagData->ControlNum(i) == 0)
            break;
        const DayTime time = m_tagData->ControlTime(i);
        if (DayTimes::ToSeconds(time) <= DayTimes::ToSeconds(previous)) {
            PenaCheckResult = QStringLiteral("ERROR");
            return;
        }
        previous = time;
    }
}

DayTime clsEcardPenaChecker::PostTime(int Index) const
{
    CheckRange(Index, 0, PositionCount - 1, "post position out of range");
    return m_postTime[size_t(Index)];
}

bool clsEcardPenaChecker::PostChecked(int Index) const
{
    CheckRange(Index, 0, PositionCount - 1, "post position out of range");
    return m_postChecked[size_t(Index)];
}

bool clsEcardPenaChecker::IsValidPanch(int Index) const
{
    CheckRange(Index, 1, EntryCount, "punch entry out of range");
    return m_validPanch[size_t(Index)];
}

qint32 clsEcardPenaChecker::ControlIndex(int PanchIndex) const
{
    CheckRange(PanchIndex, 1, EntryCount, "punch entry out of range");
    return m_panchPosition[size_t(PanchIndex)];
}

DayTime clsEcardPenaChecker::FinishUnitTime() const
{
    if (!m_courseData)
        return 0;
    return PostTime(m_courseData->ControlCount() + 1);
}

DayTime clsEcardPenaChecker::StartUnitTime() const
{
    return PostTime(0);
}
