/*
 * Builds the MTR's data and status messages as bytes. Both start with Header, append their fields
 * in a fixed order and end with Close, which must come last because its check byte covers
 * everything before it.
 */
#include "MtrMessages.h"

namespace MtrMessages {

namespace {

void AppendNumber(QByteArray& bytes, quint32 value, int size)
{
    // Least significant byte first: 1234 in four bytes becomes D2 04 00 00.
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray Header(char length, char type, quint16 mtrId)
{
    QByteArray bytes(4, char(0xFF));
    bytes.append(length);
    bytes.append(type);
    AppendNumber(bytes, mtrId, 2);
    return bytes;
}

void Close(QByteArray& bytes, bool damaged)
{
    // Adding 1 makes the check byte disagree with the sum, while the content stays intact. The
    // closing zero is appended afterwards and is not part of the sum.
    bytes.append(char(CheckByte(bytes) + (damaged ? 1 : 0)));
    bytes.append('\0');
}

} // namespace

quint8 CheckByte(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (const char b : bytes)
        sum = quint8(sum + quint8(b));
    return sum;
}

QByteArray TimeStamp(DayTime time)
{
    const DayTimeParts parts = DayTimes::ToParts(time);
    // Years outside 1990 to 2053 keep 0xFF; 2027 becomes 27 and 1999 becomes 99.
    quint8 year = 0xFF;
    if (parts.year >= 1990 && parts.year <= 1999)
        year = quint8(parts.year - 1900);
    else if (parts.year >= 2000 && parts.year <= 2053)
        year = quint8(parts.year - 2000);
    QByteArray bytes;
    for (const int field : {int(year), parts.month, parts.day, parts.hour, parts.minute, parts.second})
        bytes.append(char(field));
    return bytes;
}

QByteArray Data(quint16 mtrId, quint32 package, const MtrRecord& record, bool damaged)
{
    const QByteArray& r = record.data;
    // The finished message has 234 bytes, and 230 is that without the four leading 0xFF. This
    // holds only for a 217-byte record, since mid returns less from a shorter one.
    QByteArray bytes = Header(char(230), 'M', mtrId);
    bytes += TimeStamp(record.time);
    AppendNumber(bytes, 0, 2); // milliseconds
    AppendNumber(bytes, package, 4);
    bytes += r.mid(3, 3);   // card number
    bytes += r.mid(7, 2);   // production week and year
    bytes += r.mid(10, 1);  // card head check byte
    bytes += r.mid(11, 150); // fifty entries
    bytes += r.mid(161, 56); // text block and display lines
    Close(bytes, damaged);
    return bytes;
}

QByteArray Status(quint16 mtrId, const MtrStatusFields& status)
{
    // 55 is counted the same way: 59 bytes in all, less the leading four.
    QByteArray bytes = Header(char(55), 'S', mtrId);
    bytes += TimeStamp(status.clock);
    AppendNumber(bytes, 0, 2); // milliseconds
    bytes.append(char(status.batteryLow ? 1 : 0));
    AppendNumber(bytes, status.recent, 4);
    AppendNumber(bytes, status.oldest, 4);
    for (const quint32 start : status.sessionStarts)
        AppendNumber(bytes, start, 4);
    Close(bytes, false);
    return bytes;
}

} // namespace MtrMessages
