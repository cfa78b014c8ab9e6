#include "clsEcardPenaChecker.h"

#include <algorithm>
#include <bit>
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
        m_entriesOfByte[quint32(code) & 0xFFu] |= quint64(1) << i;
    }
}

void clsEcardPenaChecker::Reset()
{
    // A post time counts only while its position is checked, so the times need no clearing.
    m_postEntry.fill(0);
    m_validPanch.fill(false);
    m_panchPosition.fill(0);
    PenaCheckResult.clear();
    PenaCheckStatus = 0;
}

// Inline: it is the inner step of Execute, which is its only caller.
inline int clsEcardPenaChecker::FindPanch(const ReadCodes& codes, int from, int to, int step, int position) const
{
    const clsEcardCourseData& course = *m_courseData;
    const int kinds = course.UnitCodeKindAt(position);
    if (kinds == 0)
        return -1;
    const int low = step > 0 ? from : to;
    const int high = step > 0 ? to : from;
    if (low > high)
        return -1;
    // Unused alternatives repeat the first, so every candidate is compared against three codes.
    const std::array<qint32, clsEcardCourseData::MaxKinds>& alternatives = course.UnitCodesAt(position);
    const qint32 a = alternatives[0];
    const qint32 b = kinds > 1 ? alternatives[1] : a;
    const qint32 c = kinds > 2 ? alternatives[2] : a;
    // Only the entries filed under the alternatives' low bytes can fit, within low..high.
    const quint64 range = (~quint64(0) >> (63 - high)) & (~quint64(0) << low);
    quint64 candidates = (codes.EntriesLike(a) | codes.EntriesLike(b) | codes.EntriesLike(c)) & range;
    while (candidates != 0) {
        const int i = step > 0 ? std::countr_zero(candidates) : 63 - std::countl_zero(candidates);
        const qint32 code = codes.Code(i);
        if (code == a || code == b || code == c)
            return i;
        candidates &= ~(quint64(1) << i);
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
    // A post time is the time of day the punch was made: the card's clock started at ActivateTime.
    const DayTime activate = tag.ActivateTime;

    for (int p = top; p >= bottom; --p) {
        const int e = FindPanch(Codes, limit - 1, 1, -1, p);
        if (e < 0) {
            ++missed;
            continue;
        }
        m_postEntry[size_t(p)] = qint8(e);
        m_postTime[size_t(p)] = tag.ControlTime(e) + activate;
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
                m_postTime[size_t(above)] = tag.ControlTime(g) + activate;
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
        for (int j = 1; j < Codes.Limit(); ++j) {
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
    return m_postEntry[size_t(Index)] > 0 ? m_postTime[size_t(Index)] : DayTime(0);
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
