/*
 * Turns one card read and a list of classes into table texts in two passes. The first makes a row
 * for each punch entry with its code and times and an empty cell per class; the second walks the
 * positions of each class and writes marks into the rows whose code matches. The second pass
 * relies on those cells already being there.
 */
#include "EcardTagTable.h"

#include <algorithm>

namespace {

// With 5 controls, position 0 gives the start mark, 1 to 5 their number and 6 the finish mark.
QString PositionMark(int position, int controlCount)
{
    if (position == 0)
        return QStringLiteral("△");
    if (position == controlCount + 1)
        return QStringLiteral("◎");
    return QString::number(position);
}

} // namespace

QString EcardTagTimeText(DayTime value)
{
    constexpr qint64 day = qint64(DayTimes::SecondsPerDay);
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. For -90 seconds: -90, then 86310, shown as 23:58:30; 90000 seconds gives 3600,
    // shown as 01:00:00.
    const qint64 seconds = ((DayTimes::ToSeconds(value) % day) + day) % day;
    return DayTimes::Format(DayTimes::FromSeconds(seconds), QStringLiteral("hh:nn:ss"));
}

EcardTagTable BuildEcardTagTable(const EcardCourseList& CourseDataList,
                                 const clsEcardTagData& TagData)
{
    const int n = std::clamp<int>(TagData.ReadingUnitPosIndex, 0, clsEcardTagData::EntryCount);
    const auto courses = CourseDataList.Items();

    EcardTagTable table;
    table.headers << QStringLiteral("番号") << QStringLiteral("経過時間") << QStringLiteral("通過時刻");
    // A null class still gets a header, though an empty one, so column numbers stay in step with
    // list positions.
    for (const auto& course : courses)
        table.headers << (course ? course->CourseName() : QString());

    table.rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        QStringList row;
        row << QString::number(TagData.ControlNum(i))
            << EcardTagTimeText(TagData.ControlTime(i))
            << EcardTagTimeText(TagData.ActivateTime + TagData.ControlTime(i));
        for (qsizetype j = 0; j < qsizetype(courses.size()); ++j)
            row << QString();
        table.rows << row;
    }

    for (qsizetype j = 0; j < qsizetype(courses.size()); ++j) {
        const auto& course = courses[size_t(j)];
        if (!course)
            continue;
        const int column = EcardTagTable::FixedColumnCount + int(j);
        const int lastPosition = course->ControlCount() + 1;
        // Position 0 and ControlCount() + 1 are included, so start and finish codes are matched
        // too.
        for (int k = 0; k <= lastPosition; ++k) {
            const QString mark = PositionMark(k, course->ControlCount());
            for (int m = 1; m <= course->UnitCodeKind(k); ++m) {
                const qint32 code = course->UnitCode(k, m);
                for (int p = 1; p <= n; ++p) {
                    if (TagData.ControlNum(p) != code)
                        continue;
                    // Entries count from 1, rows from 0. A code used at positions 3 and 7 gives
                    // "3,7", because k rises in the outer loop.
                    QString& cell = table.rows[p - 1][column];
                    cell = cell.isEmpty() ? mark : cell + QLatin1Char(',') + mark;
                }
            }
        }
    }
    return table;
}
