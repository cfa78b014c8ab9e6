#pragma once
// One line of a class's result list: the result of one card read in one class, or one result
// entered by hand. Made and ranked by the result manager; read by the result view, the card
// processing, the export and the dialogs. Name, club and competing state are derived on demand.
#include "clsEcardCourseData.h"
#include "clsEcardPenaChecker.h"
#include "clsEcardTagData.h"
#include "clsNameData.h"
#include "clsSpecificData.h"

#include <QString>
#include <memory>

class clsResultData
{
public:
    bool IsNotQualify = false;
    // Running time as a fraction of a day for a valid finish, else the status number.
    float ResultListOrderKey = 0;
    QString Result;
    // A place in decimal, "参考" for a line that does not compete, or empty.
    QString Rank;

    // The checker; null when it has no read (a hand-entered result).
    std::shared_ptr<clsEcardPenaChecker> PenaChecker() const;
    void SetPenaChecker(std::shared_ptr<clsEcardPenaChecker> NewValue) { m_penaChecker = std::move(NewValue); }
    void SetNameData(std::shared_ptr<clsNameData> NewValue) { m_nameData = std::move(NewValue); }
    void SetSpecificData(std::shared_ptr<clsSpecificData> NewValue) { m_specificData = std::move(NewValue); }

    // The checker's class and read (the read is null for a hand-entered result).
    std::shared_ptr<clsEcardCourseData> CourseData() const;
    std::shared_ptr<clsEcardTagData> TagData() const;

    // The override's name when it carries one, else the linked name record's; without either,
    // the card number in parentheses ("" for a hand-entered result).
    QString RunnerName() const;
    // The club of the same name record; "" without one.
    QString ClubName() const;
    // The override's flag; false without an override.
    bool IsNotCompete() const { return m_specificData && m_specificData->IsNotCompete; }

private:
    std::shared_ptr<clsNameData> LineNameData() const;

    std::shared_ptr<clsEcardPenaChecker> m_penaChecker;
    std::shared_ptr<clsNameData> m_nameData;
    std::shared_ptr<clsSpecificData> m_specificData;
};
