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

    // The unit codes of a read's entries in front of its reading unit's entry, with a filter
    // of the codes present. Taken once per read, it serves that read's checks against every
    // class; it must be taken again when the read changes.
    class ReadCodes
    {
    public:
        explicit ReadCodes(const clsEcardTagData& TagData);

        // The search limit: entries 1..Limit() - 1 may match.
        int Limit() const { return m_limit; }
        qint32 Code(int Entry) const { return m_codes[size_t(Entry)]; }
        // False only when no entry below the limit has the code.
        bool MayHold(qint32 Code) const
        {
            const quint32 bit = quint32(Code) & 0xFFu;
            return (m_present[bit >> 6] >> (bit & 63u)) & 1u;
        }

    private:
        int m_limit = 0;
        std::array<qint32, clsEcardTagData::EntryCount + 1> m_codes{};
        std::array<quint64, 4> m_present{};
    };

    // Matches the read against the class and sets the verdict and the post times.
    // TagData and CourseData must be set (std::logic_error otherwise).
    void Execute();
    // The same, with the codes already taken from TagData() (the result manager takes them once
    // per read).
    void Execute(const ReadCodes& Codes);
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
    int FindPanch(const ReadCodes& codes, int from, int to, int step, int position) const;
    // Clears what the last Execute set.
    void Reset();

    std::shared_ptr<clsEcardTagData> m_tagData;
    std::shared_ptr<clsEcardCourseData> m_courseData;

    // A line keeps its checker, so the state is kept small. A position is checked when it has a
    // matched entry (entries are 1-based, 0 = none); an entry's position is only meaningful
    // while the entry is valid.
    std::array<DayTime, PositionCount> m_postTime{};
    std::array<qint8, PositionCount> m_postEntry{};
    std::array<bool, EntryCount + 1> m_validPanch{};
    std::array<qint8, EntryCount + 1> m_panchPosition{};
    // How far the last Execute wrote: positions 0..m_usedPositions - 1, entries 1..m_usedEntries.
    qint8 m_usedPositions = 0;
    qint8 m_usedEntries = 0;
};
