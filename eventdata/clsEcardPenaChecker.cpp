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

clsEcardPenaChecker::ReadCodes::ReadCodes(const clsEcardTagData& TagData)
    : m_limit(std::clamp(int(TagData.ReadingUnitPosIndex), 0, clsEcardTagData::EntryCount + 1))
{
    // The reading unit's entry and everything behind it never match.
    for (int i = 1; i < m_limit; ++i) {
        const qint32 code = TagData.ControlNum(i);
        m_codes[size_t(i)] = code;
        const quint32 bit = quint32(code) & 0xFFu;
        m_present[bit >> 6] |= quint64(1) << (bit & 63u);
    }
}

void clsEcardPenaChecker::Reset()
{
    std::fill_n(m_postTime.begin(), m_usedPositions, DayTime(0));
    std::fill_n(m_postEntry.begin(), m_usedPositions, qint8(0));
    std::fill_n(m_validPanch.begin() + 1, m_usedEntries, false);
    std::fill_n(m_panchPosition.begin() + 1, m_usedEntries, qint8(0));
    m_usedPositions = 0;
    m_usedEntries = 0;
    PenaCheckResult.clear();
    PenaCheckStatus = 0;
}

int clsEcardPenaChecker::FindPanch(const ReadCodes& codes, int from, int to, int step, int position) const
{
    const clsEcardCourseData& course = *m_courseData;
    const int kinds = course.UnitCodeKindAt(position);
    if (kinds == 0)
        return -1;
    // Unused alternatives repeat the first, so every scan compares against three codes.
    const std::array<qint32, clsEcardCourseData::MaxKinds>& alternatives = course.UnitCodesAt(position);
    const qint32 a = alternatives[0];
    const qint32 b = kinds > 1 ? alternatives[1] : a;
    const qint32 c = kinds > 2 ? alternatives[2] : a;
    // Most positions of a class the read did not run have no code on the card at all.
    if (!codes.MayHold(a) && !codes.MayHold(b) && !codes.MayHold(c))
        return -1;
    const auto fits = [&](int i) {
        const qint32 code = codes.Code(i);
        return code == a || code == b || code == c;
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
    Execute(ReadCodes(*m_tagData));
}

void clsEcardPenaChecker::Execute(const ReadCodes& Codes)
{
    if (!m_tagData || !m_courseData)
        throw std::logic_error("the punch checker needs a read and a class");
    Reset();

    const clsEcardTagData& tag = *m_tagData;
    const clsEcardCourseData& course = *m_courseData;
    int limit = Codes.Limit();
    const int controlCount = course.ControlCount();
    const bool hasFinish = course.IsPunchingFinish();
    const bool hasStart = course.IsLiftUpStart();
    const int top = hasFinish ? controlCount + 1 : controlCount;
    const int bottom = hasStart ? 0 : 1;
    int missed = 0;
    // Matches and re-adjustments stay within these.
    m_usedPositions = qint8(top + 1);
    m_usedEntries = qint8(std::max(limit - 1, 0));

    for (int p = top; p >= bottom; --p) {
        const int e = FindPanch(Codes, limit - 1, 1, -1, p);
        if (e < 0) {
            ++missed;
            continue;
        }
        m_postEntry[size_t(p)] = qint8(e);
        m_postTime[size_t(p)] = tag.ControlTime(e);
        m_validPanch[size_t(e)] = true;
        m_panchPosition[size_t(e)] = qint8(p);

        // Split times use the first punch of the position above behind this match.
        const int above = p + 1;
        if (above <= top && m_postEntry[size_t(above)] > 0) {
            const int former = m_postEntry[size_t(above)];
            const int g = FindPanch(Codes, e + 1, former - 1, 1, above);
            if (g >= 0) {
                m_validPanch[size_t(former)] = false;
                m_panchPosition[size_t(former)] = 0;
                m_postEntry[size_t(above)] = qint8(g);
                m_postTime[size_t(above)] = tag.ControlTime(g);
                m_validPanch[size_t(g)] = true;
                m_panchPosition[size_t(g)] = qint8(above);
            }
        }
        limit = e;
    }

    const auto checked = [this](int p) { return m_postEntry[size_t(p)] > 0; };
    if (hasFinish && !checked(controlCount + 1)) {
        PenaCheckResult = QStringLiteral("DNQ");
        PenaCheckStatus = StatusDNQ;
    } else if (hasStart && !checked(0)) {
        PenaCheckResult = QStringLiteral("DNQ");
        PenaCheckStatus = StatusDNQ;
    } else if (controlCount != 0) {
        if (!checked(controlCount)) {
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
        for (int j = 1; j <= m_usedEntries; ++j) {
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

    for (int p = 0; p <= top; ++p)
        if (checked(p))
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
    return m_postEntry[size_t(Index)] > 0;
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
