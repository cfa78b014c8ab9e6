#pragma once
// A per-read override, bound to one card read by its UniqueKey: another name, a restriction to
// chosen classes, or the mark that the runner does not compete. Kept by the other-data table,
// linked by the result lines.
#include "clsNameData.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class clsSpecificData
{
public:
    QString EcardTagUniqueKey;
    bool IsNotCompete = false;
    // The classes the read is restricted to; nothing when the override does not restrict classes.
    // An empty list is a restriction to no class at all.
    std::optional<QStringList> CourseList;
    // Read from the file, its EcardNo is 0.
    std::shared_ptr<clsNameData> NameData;
};
