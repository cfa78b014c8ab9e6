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

// Bit number of the set bit of that rank (0 = lowest) in bits, which holds more than rank bits.
int SetBitOfRank(quint64 bits, int rank)
{
    for (; rank > 0; --rank)
        bits &= bits - 1;
    return std::countr_zero(bits);
}

int BitsBelow(quint64 bits, int bit)
{
    return std::popcount(bits & ((quint64(1) << bit) - 1));
}

// "P" and the missed count, made once per count and shared by every checker that gives it.
QString MissedText(int missed)
{
    static const std::array<QString, clsEcardCourseData::MaxPosition + 2> texts = [] {
        std::array<QString, clsEcardCourseData::MaxPosition + 2> made;
        for (size_t n = 0; n < made.size(); ++n)
            made[n] = QStringLiteral("P") + QString::number(n);
        return made;
    }();
    return texts[size_t(missed)];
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
    PenaCheckResult.clear();
    PenaCheckStatus = 0;

    const clsEcardCourseData& course = *m_courseData;
    int limit = Codes.Limit();
    const int controlCount = course.ControlCount();
    const bool hasFinish = course.IsPunchingFinish();
    const bool hasStart = course.IsLiftUpStart();
    const int top = hasFinish ? controlCount + 1 : controlCount;
    const int bottom = hasStart ? 0 : 1;
    int missed = 0;

    // The matched entry of each position (0 = none) while the match runs; one above the top
    // stays 0.
    std::array<qint8, PositionCount + 1> postEntry;
    postEntry[size_t(top + 1)] = 0;
    for (int p = top; p >= bottom; --p) {
        const int e = FindPanch(Codes, limit - 1, 1, -1, p);
        postEntry[size_t(p)] = qint8(e < 0 ? 0 : e);
        if (e < 0) {
            ++missed;
            continue;
        }
        // Split times use the first punch of the position above behind this match.
        const int above = p + 1;
        if (const int former = postEntry[size_t(above)]; former > 0) {
            const int g = FindPanch(Codes, e + 1, former - 1, 1, above);
            if (g >= 0)
                postEntry[size_t(above)] = qint8(g);
        }
        limit = e;
    }

    m_checkedPositions = 0;
    m_validPanches = 0;
    for (int p = bottom; p <= top; ++p) {
        if (postEntry[size_t(p)] > 0) {
            m_checkedPositions |= quint64(1) << p;
            m_validPanches |= quint64(1) << postEntry[size_t(p)];
        }
    }

    const auto checked = [this](int p) { return (m_checkedPositions >> p & 1) != 0; };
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
            PenaCheckResult = MissedText(missed);
            PenaCheckStatus = missed;
        } else {
            PenaCheckResult = QStringLiteral("OK");
            PenaCheckStatus = 0;
        }
    } else if (!course.ForbidControl()) {
        PenaCheckResult = QStringLiteral("OK");
        PenaCheckStatus = 0;
    } else if (checked(0)) {
        // No punch may stand between the start and the finish: the finish's entry follows the
        // start's.
        const bool finishFollows = checked(1) && postEntry[1] == postEntry[0] + 1;
        PenaCheckResult = finishFollows ? QStringLiteral("OK") : QStringLiteral("DNQ");
        PenaCheckStatus = finishFollows ? 0 : StatusDNQ;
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

int clsEcardPenaChecker::PostEntry(int position) const
{
    if ((m_checkedPositions >> position & 1) == 0)
        return 0;
    return SetBitOfRank(m_validPanches, BitsBelow(m_checkedPositions, position));
}

DayTime clsEcardPenaChecker::PostTime(int Index) const
{
    CheckRange(Index, 0, PositionCount - 1, "post position out of range");
    const int entry = PostEntry(Index);
    // A post time is the time of day the punch was made: the card's clock started at ActivateTime.
    return entry > 0 ? m_tagData->ControlTime(entry) + m_tagData->ActivateTime : DayTime(0);
}

bool clsEcardPenaChecker::PostChecked(int Index) const
{
    CheckRange(Index, 0, PositionCount - 1, "post position out of range");
    return (m_checkedPositions >> Index & 1) != 0;
}

bool clsEcardPenaChecker::IsValidPanch(int Index) const
{
    CheckRange(Index, 1, EntryCount, "punch entry out of range");
    return (m_validPanches >> Index & 1) != 0;
}

qint32 clsEcardPenaChecker::ControlIndex(int PanchIndex) const
{
    CheckRange(PanchIndex, 1, EntryCount, "punch entry out of range");
    if ((m_validPanches >> PanchIndex & 1) == 0)
        return 0;
    return SetBitOfRank(m_checkedPositions, BitsBelow(m_validPanches, PanchIndex));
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
