#pragma once
// One runner's name record: card number, runner's name and club. Shared by the name tables
// (merged and per file), the result lines, the overrides and the peer name service.
#include <QString>
#include <QtGlobal>

class clsNameData
{
public:
    qint32 EcardNo = 0;
    QString RunnerName;
    QString ClubName;
};
