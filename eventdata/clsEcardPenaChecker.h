#pragma once
// Checks one card read against one class: matches the punch entries to the course positions
// backwards from the finish, gives the verdict and each matched position's time of day.
// Made by the result manager per read and class; the result line keeps it.
#include "DayTime.h"
#include "clsEcardCourseData.h"
#include "clsEcardTagData.h"

#include <QString>
#include <array>
#include <memory>

class clsEcardPenaChecker
{
public:
    static constexpr qint32 StatusDNF = 98;
    static constexpr qint32 StatusDNQ = 99;

    // "OK", "P" and the missed count, "DNF", "DNQ", "ERROR" (CheckError only) or empty.
    QString PenaCheckResult;
    // 0 OK, n missed controls, 98 DNF, 99 DNQ.
    qint32 PenaCheckStatus = 0;

    // The read and the class are shared with other holders; the checker never changes them.
    std::shared_ptr<clsEcardTagData> TagData() const { return m_tagData; }
    void SetTagData(std::shared_ptr<clsEcardTagData> NewValue) { m_tagData = std::move(NewValue); }

    std::shared_ptr<clsEcardCourseData> CourseData() const { return m_courseData; }
    void SetCourseData(std::shared_ptr<clsEcardCourseData> NewValue)
    {
        m_courseData = std::move(NewValue);
    }

    // Matches the read against the class and sets the verdict and the post times.
    // TagData and CourseData must be set (std::logic_error otherwise).
    void Execute();
    // Sets PenaCheckResult to "ERROR" when the card's elapsed times do not rise.
    void CheckError();

    // Position 0..51; std::out_of_range outside.
    DayTime PostTime(int Index) const;
    bool PostChecked(int Index) const;
    // Punch entry 1..50; std::out_of_range outside.
    bool IsValidPanch(int Index) const;
    qint32 ControlIndex(int PanchIndex) const;

    // Post time of the finish position (ControlCount + 1); 0 without a class.
    DayTime FinishUnitTime() const;
    // Post time of the start position.
    DayTime StartUnitTime() const;

private:
    static constexpr int PositionCount = clsEcardCourseData::MaxPosition + 1;
    static constexpr int EntryCount = clsEcardTagData::EntryCount;

    // First entry from..to (by step) whose code is one of the position's alternatives, or -1;
    // no entry at all when from already lies beyond to.
    int FindPanch(int from, int to, int step, int position) const;
    void Reset();

    std::shared_ptr<clsEcardTagData> m_tagData;
    std::shared_ptr<clsEcardCourseData> m_courseData;

    std::array<DayTime, PositionCount> m_postTime{};
    std::array<bool, PositionCount> m_postChecked{};
    std::array<qint32, PositionCount> m_postEntry{};
    // Entries are 1-based: slot 0 is unused.
    std::array<bool, EntryCount + 1> m_validPanch{};
    std::array<qint32, EntryCount + 1> m_panchPosition{};
    // The read's codes below the search limit, taken once per Execute.
    std::array<qint32, EntryCount + 1> m_codes{};
};
