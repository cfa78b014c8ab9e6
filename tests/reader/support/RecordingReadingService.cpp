/*
 * Keeps one list of text entries in call order, so a test can compare names, arguments and
 * sequence together. The searches and reads only record and raise nothing; the test sets the
 * fields and raises the events itself.
 */
#include "RecordingReadingService.h"

void RecordingReadingService::SetComPort(int value)
{
    calls << QStringLiteral("ComPort=%1").arg(value);
    comPort = value;
}

void RecordingReadingService::SetHardwareType(int value)
{
    calls << QStringLiteral("HardwareType=%1").arg(value);
    hardwareType = value;
}

void RecordingReadingService::Disconnect()
{
    // Recorded before the event, so calls a handler makes in reply come after this entry.
    calls << "Disconnect";
    if (answerDisconnectAtOnce)
        RaiseDisconnected();
}

void RecordingReadingService::SearchSession(int SessionNumber)
{
    calls << QStringLiteral("SearchSession(%1)").arg(SessionNumber);
}

void RecordingReadingService::SearchTimestamp(DayTime StartDate, DayTime EndDate)
{
    calls << QStringLiteral("SearchTimestamp(%1,%2)").arg(StartDate).arg(EndDate);
}

void RecordingReadingService::SearchPackageNumber(quint32 FromNumber, quint32 ToNumber)
{
    calls << QStringLiteral("SearchPackageNumber(%1,%2)").arg(FromNumber).arg(ToNumber);
}

void RecordingReadingService::ReadAsReadCardData(std::shared_ptr<const MtrData> MtrDataObject)
{
    // A null object is recorded as package 0.
    calls << QStringLiteral("ReadAsReadCardData(%1)").arg(MtrDataObject ? MtrDataObject->PackageNumber : 0);
}

std::shared_ptr<const MtrData> RecordingReadingService::PreviousSessionStartData(int Index) const
{
    // Index 0 gives null here: the current session has its own getter. The check precedes the
    // cast, which would turn -1 into a huge index.
    return Index >= 1 && Index <= 7 ? sessionStart[size_t(Index)] : nullptr;
}

quint32 RecordingReadingService::SessionStartPackageNumber(int Session) const
{
    // Unlike the start data above, session 0 is accepted here.
    return Session >= 0 && Session <= 7 ? sessionStartPackage[size_t(Session)] : 0;
}

quint32 RecordingReadingService::SessionEndPackageNumber(int Session) const
{
    return Session >= 0 && Session <= 7 ? sessionEndPackage[size_t(Session)] : 0;
}

KestrunFactory RecordingReadingService::FactoryFor(std::shared_ptr<RecordingReadingService> service)
{
    // The captured pointer keeps the service alive as long as the factory; each call makes a new
    // top object over that same service.
    return [service] { return std::make_shared<KestrunLibrary>(service); };
}
