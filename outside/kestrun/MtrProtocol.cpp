/*
 * Builds the MTR's commands and decodes its two message types by fixed byte offsets. The decoders
 * do not test length, type or check byte, so they need a whole message of the right kind, as
 * MtrMessageFramer hands out. DecodeData rebuilds a card record and has clsEcardTagData parse it
 * for the card number and entry count. Message times pass through DecodeTime, which gives 0 for an
 * impossible one.
 */
#include "MtrProtocol.h"
#include "clsEcardTagData.h"
#include <QDate>

namespace MtrProtocol {

namespace {

QByteArray Command(const char* letters)
{
    return QByteArray("/") + letters;
}

void PutNumber(QByteArray& bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 Number(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

QByteArray WithPackage(const char* letters, quint32 package)
{
    QByteArray bytes = Command(letters);
    // Three bytes of command and four of number: package 258 after "SB" gives 2F 53 42 02 01 00
    // 00, low byte first. The resize must come before PutNumber, which writes in place.
    bytes.resize(7);
    PutNumber(bytes, 3, package, 4);
    return bytes;
}

} // namespace

QByteArray StatusCommand() { return Command("ST"); }
QByteArray SpoolAllCommand() { return Command("SA"); }
QByteArray SpoolFromCommand(quint32 package) { return WithPackage("SB", package); }
QByteArray GetRecordCommand(quint32 package) { return WithPackage("GB", package); }
QByteArray ClearCommand() { return Command("CL"); }
QByteArray NewSessionCommand() { return Command("NS"); }

QByteArray SetClockCommand(DayTime time)
{
    return Command("SC") + EncodeTime(time);
}

DayTime DecodeTime(const char* b)
{
    const int yy = quint8(b[0]);
    int year = 0;
    // Two-digit years: 90 to 99 are 1990 to 1999, 0 to 53 are 2000 to 2053, and the rest give 0.
    if (yy >= 90 && yy <= 99)
        year = 1900 + yy;
    else if (yy <= 53)
        year = 2000 + yy;
    else
        return 0;
    const int month = quint8(b[1]), day = quint8(b[2]);
    const int hour = quint8(b[3]), minute = quint8(b[4]), second = quint8(b[5]);
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return 0;
    return DayTimes::FromParts(year, month, day, hour, minute, second);
}

QByteArray EncodeTime(DayTime time)
{
    const DayTimeParts p = DayTimes::ToParts(time);
    QByteArray b(6, '\0');
    b[0] = char(p.year % 100);
    b[1] = char(p.month);
    b[2] = char(p.day);
    b[3] = char(p.hour);
    b[4] = char(p.minute);
    b[5] = char(p.second);
    return b;
}

quint8 CheckByte(const char* bytes, int count)
{
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += quint8(bytes[i]);
    // Bytes 200 and 100 sum to 300, which gives 44.
    return quint8(sum & 0xFF);
}

std::shared_ptr<const MtrData> DecodeData(const QByteArray& m)
{
    // Indexes 0, 6 and 9 stay zero. The replacements keep the length, and the last one, 56 bytes
    // from 161, ends at byte 216.
    QByteArray record(clsEcardTagData::RecordSize, '\0');
    record[1] = char(0xFF);
    record[2] = char(0xFF);
    record.replace(3, 3, m.constData() + 20, 3);  // card number
    record[7] = m[23];                             // production week
    record[8] = m[24];                             // production year
    record[10] = m[25];                            // card head check byte
    record.replace(11, 150, m.constData() + 26, 150); // the fifty entries
    record.replace(161, 56, m.constData() + 176, 56); // text block and display lines

    auto data = std::make_shared<MtrData>();
    data->RecordTime = DecodeTime(m.constData() + 8);
    data->PackageNumber = Number(m, 16, 4);
    clsEcardTagData read;
    read.ReadData(data->RecordTime, record);
    data->CardNumber = read.EcardNo;
    data->PunchRecordCount = read.ReadingUnitPosIndex;
    data->RecordData = std::move(record);
    return data;
}

Status DecodeStatus(const QByteArray& m)
{
    Status s;
    s.mtrId = quint16(Number(m, 6, 2));
    s.message.MtrClockTime = DecodeTime(m.constData() + 8);
    s.message.IsBatteryLow = quint8(m[16]) == 1;
    s.recentPackage = Number(m, 17, 4);
    // With recent package 0 the later fields are not read and keep their defaults.
    if (s.recentPackage == 0)
        return s;
    s.message.OldestPackageNumber = Number(m, 21, 4);
    s.message.CurrentSessionStartPackage = Number(m, 25, 4);
    // Previous starts lie four bytes apart: i = 0 is read at byte 29, i = 1 at 33.
    for (int i = 0; i < MtrStatusMessage::PreviousSessions; ++i)
        s.message.previousStarts[size_t(i)] = Number(m, 29 + 4 * i, 4);
    return s;
}

} // namespace MtrProtocol
