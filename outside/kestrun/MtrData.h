#pragma once
// One record of an MTR's memory: the 217-byte card record and where and when the MTR kept it.
// Handed out by the reading service's searches and handed back for a read-back.
#include "DayTime.h"
#include <QByteArray>
#include <QList>
#include <memory>

struct MtrData
{
    QByteArray RecordData; // the 217-byte binary card record
    DayTime RecordTime = 0; // when the MTR stored the read, on the MTR's clock
    quint32 PackageNumber = 0;
    qint32 CardNumber = 0;
    int PunchRecordCount = 0; // less 2 it is the number of controls
};

using MtrDataList = QList<std::shared_ptr<const MtrData>>;
