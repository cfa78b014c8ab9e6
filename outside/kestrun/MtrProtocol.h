#pragma once
// The MTR's serial protocol: the commands the service sends, and the status and data messages
// it receives, turned into the service's records. Used by the framer and the request sequencer.
#include "DayTime.h"
#include "MtrData.h"
#include "MtrStatusMessage.h"
#include <QByteArray>
#include <optional>

namespace MtrProtocol {

constexpr int PreambleSize = 4;
constexpr int DataMessageSize = 234;
constexpr int StatusMessageSize = 59;
constexpr quint8 DataLength = 230;
constexpr quint8 StatusLength = 55;
constexpr char DataType = 'M';
constexpr char StatusType = 'S';

// A status as the MTR sends it: the stored range beside the service's status record.
struct Status
{
    MtrStatusMessage message;
    quint32 recentPackage = 0; // 0: the memory is empty
    quint16 mtrId = 0;
};

// Commands.
QByteArray StatusCommand();                       // "/ST"
QByteArray SpoolAllCommand();                     // "/SA"
QByteArray SpoolFromCommand(quint32 package);     // "/SB" + package
QByteArray GetRecordCommand(quint32 package);     // "/GB" + package
QByteArray SetClockCommand(DayTime time);         // "/SC" + y m d h n s
QByteArray ClearCommand();                        // "/CL"
QByteArray NewSessionCommand();                   // "/NS"

// The six time-stamp bytes (year 90-99 = 1990s, 0-53 = 2000-2053); 0 for a stamp outside that
// rule or no calendar date.
DayTime DecodeTime(const char* sixBytes);
// The six bytes of a time from 1990 to 2053 (whole seconds).
QByteArray EncodeTime(DayTime time);

// The check byte over the message's bytes before it.
quint8 CheckByte(const char* bytes, int count);

// A whole data message (length, type and check byte already found right) as the record; the
// 217-byte card record laid out as a reading unit's frame gives it.
std::shared_ptr<const MtrData> DecodeData(const QByteArray& message);
// A whole status message; after an empty memory's recent package the numbers are taken as 0.
Status DecodeStatus(const QByteArray& message);

} // namespace MtrProtocol
