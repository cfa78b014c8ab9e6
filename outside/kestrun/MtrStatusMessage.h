#pragma once
// An MTR's status as the reading service last received it: clock, battery, stored range and the
// session starts. Package numbers are unsigned 32-bit, as the MTR sends them.
#include "DayTime.h"
#include <array>

struct MtrStatusMessage
{
    static constexpr int PreviousSessions = 7;

    DayTime MtrClockTime = 0;
    bool IsBatteryLow = false;
    quint32 OldestPackageNumber = 0;
    quint32 CurrentSessionStartPackage = 0;
    // Index 1..7; 0 = none (also for an index out of range).
    quint32 PreviousSessionStartPackage(int Index) const
    {
        return Index >= 1 && Index <= PreviousSessions ? previousStarts[size_t(Index - 1)] : 0;
    }

    std::array<quint32, PreviousSessions> previousStarts{};
};
