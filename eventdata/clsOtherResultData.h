#pragma once
// A result entered by hand without a card: class, name, result text and competing state.
// Kept by the other-data table in file order; filed by the result manager.
#include "clsNameData.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsOtherResultData
{
public:
    qint32 DataIndex = 0; // not used by the system
    QString CourseName;
    bool IsNotCompete = false;
    // Read from the file, its EcardNo is 0.
    std::shared_ptr<clsNameData> NameData;
    // A running time "h:nn:ss" or a status text such as "DNF".
    QString Result;
};
