#pragma once
// An MTR's status as the reading service last received it: clock, battery, stored range and the
// session starts.
#include "DayTime.h"
#include <array>

struct MtrStatusMessage
{
    static constexpr int PreviousSessions = 7;

    DayTime MtrClockTime = 0;
    bool IsBatteryLow = false;
    qint32 OldestPackageNumber = 0;
    qint32 CurrentSessionStartPackage = 0;
    // Index 1..7; 0 = none (also for an index out of range).
    qint32 PreviousSessionStartPackage(int Index) const
    {
        return Index >= 1 && Index <= PreviousSessions ? previousStarts[size_t(Index - 1)] : 0;
    }

    std::array<qint32, PreviousSessions> previousStarts{};
};
