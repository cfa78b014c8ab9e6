#pragma once
// The bytes an MTR sends: the 234-byte data message of one record and the 59-byte status
// message, numbers least significant byte first, each closed by its check byte and a zero.
#include "MtrMemory.h"
#include <QByteArray>

namespace MtrMessages {

constexpr int DataSize = 234;
constexpr int StatusSize = 59;

// Sum of the bytes, mod 256: the check byte of the message bytes before it.
quint8 CheckByte(const QByteArray& bytes);
// The six time-stamp bytes (year, month, day, hour, minute, second); years 1990-1999 are sent
// as 90-99 and 2000-2053 as 0-53, any other year as 0xFF.
QByteArray TimeStamp(DayTime time);
// A record of 217 bytes in its data message; damaged: with a wrong check byte.
QByteArray Data(quint16 mtrId, quint32 package, const MtrRecord& record, bool damaged = false);
QByteArray Status(quint16 mtrId, const MtrStatusFields& status);

} // namespace MtrMessages
