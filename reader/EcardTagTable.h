#pragma once
// The cell texts of the punch table of one card read against a list of classes: one row per
// punch entry (unit code, elapsed time, clock time) and one column of position marks per class.
// A pure builder: ctlEcardTagView shows it; it knows no widget.
#include "KeyedCollection.h"
#include "clsEcardCourseData.h"
#include "clsEcardTagData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct EcardTagTable
{
    static constexpr int FixedColumnCount = 3; // "番号", "経過時間", "通過時刻"

    // The header row: the three fixed headers, then one class name per class.
    QStringList headers;
    // One row per punch entry 1..ReadingUnitPosIndex, each with headers.size() cells.
    QList<QStringList> rows;
};

using EcardCourseList = KeyedCollection<std::shared_ptr<clsEcardCourseData>>;

// The table of TagData against the classes, in list order. The read's entries 1..n are all
// shown (n = ReadingUnitPosIndex, kept within 0..50); every alternative code of every position
// of a class marks each entry with that code: "△" the start, k the control, "◎" the finish,
// several marks joined by "," in position order.
EcardTagTable BuildEcardTagTable(const EcardCourseList& CourseDataList,
                                 const clsEcardTagData& TagData);

// "hh:nn:ss" of a time of day, whole days dropped; a negative value is taken modulo one day
// (floored), so -0:30 reads "23:30:00".
QString EcardTagTimeText(DayTime value);
