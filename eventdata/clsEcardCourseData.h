#pragma once
// One class of the event with its course: name, number and the unit codes accepted at each
// position (0 = start unit, 1..ControlCount = controls, ControlCount + 1 = finish unit).
// Filled by the class table; read by the punch checker, the results, the views and the export.
#include <QString>
#include <QtGlobal>
#include <array>

class clsEcardCourseData
{
public:
    static constexpr int MaxControlCount = 50;
    static constexpr int MaxPosition = 51; // positions run 0..MaxPosition
    static constexpr int MaxKinds = 3;     // alternative codes per position

    clsEcardCourseData();

    // Empties the used positions (their codes become -1, their counts 0), ControlCount and the
    // name; CourseNumber and ForbidControl keep their values.
    void Clear();

    QString CourseName() const { return m_courseName; }
    void SetCourseName(const QString& NewValue) { m_courseName = NewValue; }

    qint32 CourseNumber() const { return m_courseNumber; }
    void SetCourseNumber(qint32 NewValue) { m_courseNumber = NewValue; }

    qint32 ControlCount() const { return m_controlCount; }
    // 0..MaxControlCount, std::out_of_range outside; a non-zero value clears ForbidControl.
    void SetControlCount(qint32 NewValue);

    // Appends UnitCode as the next alternative of the position (0..MaxPosition). A fourth code
    // or a position out of range throws std::out_of_range and changes nothing.
    void AddUnitCode(int ControlIndex, qint32 UnitCode);

    // Number of alternative codes (0..3) of the position; std::out_of_range outside 0..MaxPosition.
    qint32 UnitCodeKind(int ControlIndex) const;
    // Alternative KindIndex (1..3) of the position, whatever the position's count says;
    // std::out_of_range outside the ranges.
    qint32 UnitCode(int ControlIndex, int KindIndex) const;
    // True when Code is one of alternatives 1..UnitCodeKind of the position.
    bool IsUnitCodeOf(int ControlIndex, qint32 Code) const;

    // Unchecked forms of UnitCodeKind and UnitCode for the punch checker's inner loop:
    // ControlIndex must lie in 0..MaxPosition. The codes are alternatives 1..3 in order.
    qint32 UnitCodeKindAt(int ControlIndex) const { return m_kinds[size_t(ControlIndex)]; }
    const std::array<qint32, MaxKinds>& UnitCodesAt(int ControlIndex) const
    {
        return m_codes[size_t(ControlIndex)];
    }

    // Position 0 (the start unit) holds at least one code.
    bool IsLiftUpStart() const { return m_kinds[0] > 0; }
    // Position ControlCount + 1 (the finish unit) holds at least one code.
    bool IsPunchingFinish() const { return m_kinds[size_t(m_controlCount + 1)] > 0; }

    bool ForbidControl() const { return m_forbidControl; }
    // Stores the value only while ControlCount is 0; otherwise stores false.
    void SetForbidControl(bool NewValue);

private:
    static void CheckPosition(int ControlIndex);

    QString m_courseName;
    qint32 m_courseNumber = 0;
    qint32 m_controlCount = 0;
    bool m_forbidControl = false;
    std::array<qint32, MaxPosition + 1> m_kinds{};
    std::array<std::array<qint32, MaxKinds>, MaxPosition + 1> m_codes{};
};
