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

    // The unit codes of a read's entries in front of its reading unit's entry, with the entries
    // filed by the low byte of their code. Taken once per read, it serves that read's checks
    // against every class; it must be taken again when the read changes.
    class ReadCodes
    {
    public:
        explicit ReadCodes(const clsEcardTagData& TagData);

        // The search limit: entries 1..Limit() - 1 may match.
        int Limit() const { return m_limit; }
        qint32 Code(int Entry) const { return m_codes[size_t(Entry)]; }
        // Bit e is set for each entry e below the limit whose code has the low byte of Code:
        // every entry with that code, and perhaps some others.
        quint64 EntriesLike(qint32 Code) const { return m_entriesOfByte[quint32(Code) & 0xFFu]; }

    private:
        int m_limit = 0;
        std::array<qint32, clsEcardTagData::EntryCount + 1> m_codes{};
        std::array<quint64, 256> m_entriesOfByte{};
    };
    static_assert(clsEcardTagData::EntryCount < 64, "entries are bits of a 64-bit mask");
    static_assert(clsEcardCourseData::MaxPosition < 64, "positions are bits of a 64-bit mask");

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
    // The matched entry of a checked position; 0 when the position is not checked.
    int PostEntry(int position) const;

    std::shared_ptr<clsEcardTagData> m_tagData;
    std::shared_ptr<clsEcardCourseData> m_courseData;

    // A line keeps its checker, so the state is two bit sets: bit p of the checked positions,
    // bit e of the matched (valid) entries. Matched entries rise with their positions, so the
    // k-th checked position holds the k-th valid entry; post times are read from the read.
    quint64 m_checkedPositions = 0;
    quint64 m_validPanches = 0;
};
