/*
 * Turns card reads and hand-entered results into lines per class and ranks them.
 * SetCourseDataTable makes one slot per class and drops earlier lines, so it comes before Add and
 * AddOtherResultData. Both pass their lines to File, which puts each into its class's sorted list,
 * the overall list and the chain of its card number. Ranks are written later, by Refresh or
 * RefreshChanged. The sort key has one scale: a running time under a day lies below 1, penalties
 * and statuses lie at 1 or above.
 */
#include "clsResultManager.h"

#include "DayTime.h"
#include "NumberText.h"
#include "TextFileReader.h"
#include "TextForms.h"
#include "TimeText.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Key of lines that take no place and sort behind every status ("DNQ", faulty times).
constexpr float NotQualifiedKey = 99.0f;
// Below NotQualifiedKey, so "DNF" sorts ahead of faulty texts.
constexpr float DnfKey = 98.0f;

// Whole seconds as a fraction of a day: equal times give bit-equal keys.
float OrderKeyOfSeconds(qint64 seconds)
{
    // One second is about 0.0000116 of a day, far more than the spacing of floats below 1, so
    // different seconds keep different keys. The cast to double avoids an integer division.
    return float(double(seconds) / DayTimes::SecondsPerDay);
}

// Seconds of a time of day "h:nn:ss" or "hh:nn:ss" (hours 0-23, minutes and seconds 0-59);
// nothing for any other text.
std::optional<qint64> TimeOfDaySeconds(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    // The pattern alone would let "25:00:00" or "1:75:00" through. "1:02:03" passes and gives 3600
    // + 120 + 3 = 3723.
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return qint64(hours) * 3600 + minutes * 60 + seconds;
}

// Whether the read's UniqueKey is key. The card number ends the key and is compared first, so
// the reads of other cards are passed over without their read time being written.
bool HasUniqueKey(const clsEcardTagData& tag, const QString& key)
{
    // The ending is just a quick filter: a key ending in "716" also ends in "16", so the full
    // comparison decides.
    return key.endsWith(QString::number(tag.EcardNo)) && tag.UniqueKey() == key;
}

} // namespace

clsResultManager::clsResultManager()
{
    Clear();
}

// m_placeTexts is kept, because the text of a place number does not depend on any data.
void clsResultManager::Clear()
{
    m_courseDataTable.reset();
    m_otherDataTable.reset();
    m_nameDataTable.reset();
    m_penacheckRule = 0;
    m_slots.clear();
    m_slotsByName.Clear();
    mResultDataList.Clear();
    m_changed.clear();
    m_linesOfNumber.clear();
    m_nextLineOfNumber.clear();
    m_timeTexts.clear();
}

void clsResultManager::SetCourseDataTable(std::shared_ptr<const clsCourseDataTable> NewValue)
{
    m_courseDataTable = std::move(NewValue);
    m_slots.clear();
    m_slotsByName.Clear();
    mResultDataList.Clear();
    m_changed.clear();
    m_linesOfNumber.clear();
    m_nextLineOfNumber.clear();
    if (!m_courseDataTable)
        return;
    for (const std::shared_ptr<clsEcardCourseData>& course : m_courseDataTable->CourseList().Items()) {
        // The index is the slot's position in m_slots and also its entry in m_changed. The copies
        // of a slot in m_slots and m_slotsByName share one list, so a line filed through either is
        // seen in both.
        ClassSlot slot{course, std::make_shared<CclsSort>(), m_slots.size()};
        // A class name that is already present gets no second slot, which keeps positions in both
        // collections equal.
        if (m_slotsByName.Add(slot, course->CourseName()))
            m_slots.push_back(slot);
    }
    m_changed.assign(m_slots.size(), false);
}

std::shared_ptr<clsResultData> clsResultManager::CreateResultData(std::shared_ptr<clsEcardPenaChecker> checker,
                                                                  std::shared_ptr<clsNameData> nameData,
                                                                  std::shared_ptr<clsSpecificData> specificData)
{
    // The checker must have been executed before: its status decides the branch. Status 2 gives
    // key 2.0, behind each time under a day; 3723 seconds give about 0.0431.
    auto line = std::make_shared<clsResultData>();
    const qint32 status = checker->PenaCheckStatus;
    if (status != 0) {
        line->ResultListOrderKey = float(status);
        line->Result = checker->PenaCheckResult;
        line->IsNotQualify = true;
    } else {
        const qint64 seconds = DayTimes::ToSeconds(checker->FinishUnitTime() - checker->StartUnitTime());
        // Equal times share one string. A null text marks an entry that this access has just
        // created.
        QString& text = m_timeTexts[seconds];
        if (text.isNull())
            text = DayTimes::Format(DayTimes::FromSeconds(seconds), QStringLiteral("h:nn:ss"));
        line->Result = text;
        // A run of no time at all can only come from a faulty card clock: it takes no place.
        line->IsNotQualify = seconds <= 0;
        line->ResultListOrderKey = seconds > 0 ? OrderKeyOfSeconds(seconds) : NotQualifiedKey;
    }
    // Moved last, since status and times are read from the checker above.
    line->SetPenaChecker(std::move(checker));
    line->SetNameData(std::move(nameData));
    line->SetSpecificData(std::move(specificData));
    return line;
}

void clsResultManager::File(const std::shared_ptr<clsResultData>& line, const ClassSlot& slot,
                            ResultCollection* made)
{
    if (made)
        made->Add(line);
    // The list gets the key here, so ResultListOrderKey must be final before a line is filed.
    slot.list->AddObject(CclsSortKey(line->ResultListOrderKey), line);
    m_changed[slot.index] = true;
    // The line's position counted from 0, taken before it is added; Item counts from 1, hence
    // "place + 1" in the lookups.
    const int place = mResultDataList.Count();
    // Lines without a read get an entry too, or the positions here and in mResultDataList would
    // drift apart. -1 ends a chain.
    m_nextLineOfNumber.push_back(-1);
    if (const std::shared_ptr<clsEcardTagData> tag = line->TagData()) {
        // For a card with lines at places 0, 3 and 5, first is 0, last is 5, and the next entries
        // lead from 0 to 3, from 3 to 5, and from 5 to -1.
        LineChain& chain = m_linesOfNumber[tag->EcardNo];
        if (chain.first < 0)
            chain.first = place;
        else
            m_nextLineOfNumber[size_t(chain.last)] = place;
        chain.last = place;
    }
    mResultDataList.Add(line);
}

clsResultManager::ResultCollection clsResultManager::Add(const std::shared_ptr<clsEcardTagData>& TagData)
{
    ResultCollection made;
    if (!TagData || m_slots.empty())
        return made;

    const std::shared_ptr<clsNameData> nameData =
        m_nameDataTable ? m_nameDataTable->NameData(TagData->EcardNo) : nullptr;
    const std::shared_ptr<clsSpecificData> specificData =
        m_otherDataTable ? m_otherDataTable->SpecificData(TagData->UniqueKey()) : nullptr;
    // Points into specificData, which must therefore stay held here and is copied, not moved, into
    // the lines.
    const QStringList* courseList =
        specificData && specificData->CourseList ? &*specificData->CourseList : nullptr;
    // A class list in the override replaces the rule, including the best-class one.
    const bool bestOnly = !courseList && m_penacheckRule == RuleBestClass;

    // A checker is only kept when it makes a line (or may become the best one); otherwise the
    // next class reuses it.
    std::shared_ptr<clsEcardPenaChecker> checker;
    std::shared_ptr<clsEcardPenaChecker> best;
    const ClassSlot* bestSlot = nullptr;

    // Built once per read and used for each class's check.
    const clsEcardPenaChecker::ReadCodes codes(*TagData);

    for (const ClassSlot& slot : m_slots) {
        const clsEcardCourseData& course = *slot.course;
        // Such a class gets no line, even when the override lists it.
        if (!course.IsLiftUpStart() || !course.IsPunchingFinish())
            continue;
        if (!checker) {
            checker = std::make_shared<clsEcardPenaChecker>();
            checker->SetTagData(TagData);
        }
        checker->SetCourseData(slot.course);
        checker->Execute(codes);
        const qint32 status = checker->PenaCheckStatus;

        if (courseList) {
            // A listed class gets a line whatever its status. The move leaves checker null, so the
            // next class makes a new one.
            if (CollectionContainsText(course.CourseName(), *courseList))
                File(CreateResultData(std::move(checker), nameData, specificData), slot, &made);
        } else if (bestOnly) {
            // The lowest status wins, then the larger number of controls, then the earlier class.
            // Statuses 2, 0, 0 with 10, 8, 12 controls choose the third class.
            if (!best || status < best->PenaCheckStatus
                || (status == best->PenaCheckStatus && course.ControlCount() > bestSlot->course->ControlCount())) {
                // The beaten checker comes back through the swap and is reused for the next class.
                std::swap(best, checker);
                bestSlot = &slot;
            }
        } else if (status <= m_penacheckRule || m_penacheckRule == RuleEveryClass) {
            // With rule 0 just a status of 0 or below makes a line here; with rule 3, a status up
            // to 3 does.
            File(CreateResultData(std::move(checker), nameData, specificData), slot, &made);
        }
    }

    if (best)
        File(CreateResultData(std::move(best), nameData, specificData), *bestSlot, &made);
    return made;
}

// Puts a typed result on the scale of the card results: "1:02:03" gives about 0.0431, "P3" gives
// 3, "DNF" gives 98 and other texts give 99. Width and case are folded first, so full-width input
// counts the same.
float clsResultManager::ResultTextToOrderKey(const QString& text)
{
    const QString folded = LowerAscii(ToHankaku(TrimBlanks(text), true, true, true, true, false, false));
    // An empty text, a time of no length or a "P" of no missed controls is no valid result.
    if (folded.isEmpty())
        return NotQualifiedKey;
    const std::optional<qint64> seconds =
        TimeOfDaySeconds(NormalizeTimeText(folded, true, QStringLiteral("hh\\:nn\\:ss")));
    if (seconds)
        return *seconds > 0 ? OrderKeyOfSeconds(*seconds) : NotQualifiedKey;
    if (folded == QStringLiteral("dnf"))
        return DnfKey;
    if (folded.startsWith(QLatin1Char('p'))) {
        const std::optional<qint32> missed = LeadingNumber(folded.mid(1));
        return missed && *missed > 0 ? float(*missed) : NotQualifiedKey;
    }
    return NotQualifiedKey;
}

void clsResultManager::Rebuild(std::shared_ptr<const clsNameDataTable> NameData, qint32 PenacheckRule,
                               std::shared_ptr<const clsCourseDataTable> CourseData,
                               std::shared_ptr<const clsOtherDataTable> OtherData,
                               const std::vector<std::shared_ptr<clsEcardTagData>>& TagList)
{
    // The order matters: Clear drops tables and rule, and Add uses both as they stand when it is
    // called, so they are set before the first read. OtherData is passed on as a copy because it
    // is needed again below.
    Clear();
    SetNameDataTable(std::move(NameData));
    SetPenacheckRule(PenacheckRule);
    SetCourseDataTable(std::move(CourseData));
    SetOtherDataTable(OtherData);
    for (const auto& read : TagList)
        Add(read);
    if (OtherData) {
        for (const auto& result : OtherData->OtherResultDataList().Items())
            AddOtherResultData(result);
    }
    Refresh();
}

void clsResultManager::AddOtherResultData(const std::shared_ptr<clsOtherResultData>& OtherResultData)
{
    if (!OtherResultData)
        return;
    // A result for a class without a slot is left out silently.
    const std::optional<ClassSlot> slot = m_slotsByName.Item(OtherResultData->CourseName);
    if (!slot)
        return;

    // This checker has a class but no read and is not executed. It lets CourseData answer, while
    // PenaChecker reports null for the line.
    auto checker = std::make_shared<clsEcardPenaChecker>();
    checker->SetCourseData(slot->course);
    auto line = std::make_shared<clsResultData>();
    line->SetPenaChecker(checker);
    line->SetNameData(OtherResultData->NameData);
    if (OtherResultData->IsNotCompete) {
        // IsNotCompete looks only at an override, so the flag needs one. It carries no name, and
        // the linked name still shows.
        auto notCompeting = std::make_shared<clsSpecificData>();
        notCompeting->IsNotCompete = true;
        line->SetSpecificData(notCompeting);
    }
    line->Result = OtherResultData->Result;
    line->ResultListOrderKey = ResultTextToOrderKey(line->Result);
    // The longest accepted time, 23:59:59, gives 86399 / 86400, still below 1; penalties start at
    // 1.
    line->IsNotQualify = line->ResultListOrderKey >= 1.0f;
    File(line, *slot, nullptr);
}

void clsResultManager::Refresh()
{
    for (const ClassSlot& slot : m_slots)
        RankClass(slot);
}

// Gives the ranked classes as numbers from 1, as ResultList takes them. RankClass resets the mark,
// so a second call without new lines returns nothing.
std::vector<qint32> clsResultManager::RefreshChanged()
{
    std::vector<qint32> ranked;
    for (const ClassSlot& slot : m_slots) {
        if (m_changed[slot.index]) {
            RankClass(slot);
            ranked.push_back(qint32(slot.index) + 1);
        }
    }
    return ranked;
}

// Equal results share a place and the next one skips: 0:40:00, 0:41:00, 0:41:00, 0:42:00 get 1, 2,
// 2, 4. This relies on the list's order, which puts equal times next to each other.
void clsResultManager::RankClass(const ClassSlot& slot)
{
    m_changed[slot.index] = false;
    int counter = 0;
    int lastPlace = 0;
    // A copy shares the line's text: no text is made per line.
    QString previous = QStringLiteral("$$$$$");
    for (const CclsSort::Line& sortLine : slot.list->LineSet()) {
        clsResultData* const held = sortLine->Item.ObjectPointer<clsResultData>();
        if (!held)
            continue;
        clsResultData& line = *held;
        // Tested first, so a line that is both not qualified and not competing has an empty rank.
        if (line.IsNotQualify) {
            line.Rank.clear();
        } else if (line.IsNotCompete()) {
            // Not counted, so it does not push the places of competing runners down.
            line.Rank = QStringLiteral("参考");
        } else {
            ++counter;
            // The starting text of previous is no time, so the first competing line gets place 1.
            if (line.Result != previous) {
                lastPlace = counter;
                previous = line.Result;
            }
            // Entry n holds the text of n; the table grows up to the place needed.
            while (m_placeTexts.size() <= size_t(lastPlace))
                m_placeTexts.push_back(QString::number(m_placeTexts.size()));
            // A line that keeps its place keeps its text untouched.
            const QString& place = m_placeTexts[size_t(lastPlace)];
            if (!line.Rank.isSharedWith(place))
                line.Rank = place;
        }
    }
}

void clsResultManager::AddLinesOfKey(int first, const QString& key, std::vector<int>& found) const
{
    for (int place = first; place >= 0; place = m_nextLineOfNumber[size_t(place)]) {
        const std::shared_ptr<clsResultData> line = *mResultDataList.Item(place + 1);
        // Only lines with a read are chained, so TagData is not null here.
        if (HasUniqueKey(*line->TagData(), key))
            found.push_back(place);
    }
}

clsResultManager::ResultCollection clsResultManager::ResultDataListOfEcard(const QString& EcardUniqueKey) const
{
    // A UniqueKey ends with its read's card number in decimal: the lines of the key are among the
    // lines of the numbers that the key's endings spell ("7716" gives 6, 16, 716, 7716).
    std::vector<int> found;
    int numbersMet = 0;
    // The text of INT_MIN, 11 characters with its sign, is the longest a card number can have.
    const qsizetype longest = std::min<qsizetype>(EcardUniqueKey.size(), QString::number(INT_MIN).size());
    for (qsizetype length = 1; length <= longest; ++length) {
        const QStringView ending = QStringView(EcardUniqueKey).right(length);
        bool isNumber = false;
        const qint32 number = ending.toInt(&isNumber);
        // Skips endings that are not the plain spelling: "016" reads as 16, which the ending "16"
        // has already covered, and its lines would be found twice.
        if (!isNumber || QString::number(number) != ending)
            continue;
        const auto it = m_linesOfNumber.constFind(number);
        if (it == m_linesOfNumber.constEnd())
            continue;
        ++numbersMet;
        AddLinesOfKey(it->first, EcardUniqueKey, found);
    }
    // One chain is already in filing order; lines from several chains have to be merged back into
    // it.
    if (numbersMet > 1)
        std::sort(found.begin(), found.end());

    ResultCollection lines;
    for (const int place : found)
        lines.Add(*mResultDataList.Item(place + 1));
    return lines;
}

clsResultManager::ResultCollection clsResultManager::ResultDataListOfEcardAll(qint32 EcardNo) const
{
    ResultCollection lines;
    const auto it = m_linesOfNumber.constFind(EcardNo);
    if (it != m_linesOfNumber.constEnd())
        for (int place = it->first; place >= 0; place = m_nextLineOfNumber[size_t(place)])
            lines.Add(*mResultDataList.Item(place + 1));
    return lines;
}

std::shared_ptr<CclsSort> clsResultManager::ResultList(int CourseID) const
{
    // The number is the class's position, counted from 1. The list returned is the live one, and
    // later lines appear in it.
    const std::optional<ClassSlot> slot = m_slotsByName.Item(CourseID);
    return slot ? slot->list : nullptr;
}

std::shared_ptr<CclsSort> clsResultManager::ResultList(const QString& CourseID) const
{
    const std::optional<ClassSlot> slot = m_slotsByName.Item(CourseID);
    return slot ? slot->list : nullptr;
}
