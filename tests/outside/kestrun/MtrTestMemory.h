#pragma once
// Records and messages of a made-up MTR for the tests of the MTR protocol.
#include "CardTextConversion.h"
#include "EmitFrames.h"
#include "MtrMessages.h"
#include "MtrProtocol.h"

namespace MtrTestMemory {

// A card record as an MTR stores it (byte 6 zero, unlike a reading unit's frame).
inline QByteArray Record(int card, QList<std::pair<int, int>> entries = {{0, 0}, {31, 65}, {250, 600}})
{
    EmitCard c;
    c.card = card;
    c.week = 12;
    c.year = 25;
    c.entries = std::move(entries);
    QByteArray record = CardTextConversion::RecordFromFrame(EmitFrames::Frame(c));
    record[6] = '\0';
    return record;
}

// Package p holds card 1000 + p % 100000, stored at 10:00 plus p minutes on 2025/12/02.
inline DayTime TimeOf(quint32 package)
{
    return DayTimes::FromParts(2025, 12, 2, 10, 0, 0) + double(package % 100000) * 60.0 / DayTimes::SecondsPerDay;
}

// The data message of a record, as the simulated MTR sends it.
inline QByteArray Data(quint32 package, const QByteArray& record, DayTime time)
{
    return MtrMessages::Data(7, package, MtrRecord{time, record});
}

inline QByteArray Data(quint32 package)
{
    return Data(package, Record(int(1000 + package % 100000)), TimeOf(package));
}

inline QByteArray Status(quint32 oldest, quint32 recent, QList<quint32> sessionStarts = {})
{
    MtrStatusFields s;
    s.clock = DayTimes::FromParts(2025, 12, 2, 12, 0, 0);
    s.oldest = oldest;
    s.recent = recent;
    if (sessionStarts.isEmpty() && recent != 0)
        sessionStarts = {oldest};
    for (int i = 0; i < sessionStarts.size() && i < MtrStatusFields::Sessions; ++i)
        s.sessionStarts[size_t(i)] = sessionStarts[i];
    return MtrMessages::Status(7, s);
}

} // namespace MtrTestMemory
