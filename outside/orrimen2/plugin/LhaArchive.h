#pragma once
// A minimal LHA archive writer: members stored without compression (method "-lh0-") under
// level-2 headers, as LHA tools list, test and extract them. Used for the packed upload file.
#include <QByteArray>
#include <QList>

#include <cstdint>

namespace LhaArchive {

struct Member
{
    QByteArray name; // the member's path as stored, without a leading "/"
    QByteArray data;
    std::int64_t modifiedUnixTime = 0;
};

// CRC-16/ARC (reflected polynomial 0xA001, start 0), the checksum LHA keeps of data and headers.
std::uint16_t Crc16(const QByteArray& bytes, std::uint16_t crc = 0);

// One member's level-2 header followed by its data.
QByteArray StoredMember(const Member& member);

// The members in order, then the end-of-archive 0 byte.
QByteArray StoredArchive(const QList<Member>& members);

} // namespace LhaArchive
