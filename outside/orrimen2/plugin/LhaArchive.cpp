#include "LhaArchive.h"

#include <stdexcept>

namespace {

void PutU8(QByteArray& out, unsigned value) { out.append(char(value & 0xFF)); }

void PutU16(QByteArray& out, unsigned value)
{
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutU32(QByteArray& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void SetU16(QByteArray& out, qsizetype at, unsigned value)
{
    out[at] = char(value & 0xFF);
    out[at + 1] = char((value >> 8) & 0xFF);
}

constexpr unsigned ExtendedCommon = 0x00; // holds the header's own CRC
constexpr unsigned ExtendedFileName = 0x01;

} // namespace

namespace LhaArchive {

std::uint16_t Crc16(const QByteArray& bytes, std::uint16_t crc)
{
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

QByteArray StoredMember(const Member& member)
{
    if (member.data.size() > qsizetype(0xFFFFFFFFu))
        throw std::length_error("LHA member too large");
    if (member.name.isEmpty() || member.name.size() > 0xFFFF - 3)
        throw std::invalid_argument("LHA member name empty or too long");

    QByteArray header;
    PutU16(header, 0); // total header size, set below
    header.append("-lh0-", 5);
    PutU32(header, std::uint32_t(member.data.size())); // stored: packed size = original size
    PutU32(header, std::uint32_t(member.data.size()));
    PutU32(header, std::uint32_t(member.modifiedUnixTime));
    PutU8(header, 0x20); // attribute: archive
    PutU8(header, 2);    // header level
    PutU16(header, Crc16(member.data));
    PutU8(header, 'U'); // made on Unix: names are kept as they are

    // Extended headers, each preceded by its size: type byte, data, then the next one's size.
    PutU16(header, 1 + 2 + 2);
    PutU8(header, ExtendedCommon);
    const qsizetype crcAt = header.size();
    PutU16(header, 0);
    PutU16(header, unsigned(1 + member.name.size() + 2));
    PutU8(header, ExtendedFileName);
    header.append(member.name);
    PutU16(header, 0);

    // A header size with a zero low byte reads as the end mark: LHA pads such a header.
    if ((header.size() & 0xFF) == 0)
        PutU8(header, 0);
    if (header.size() > 0xFFFF)
        throw std::length_error("LHA header too large");
    SetU16(header, 0, unsigned(header.size()));
    SetU16(header, crcAt, Crc16(header));
    return header + member.data;
}

QByteArray StoredArchive(const QList<Member>& members)
{
    QByteArray archive;
    for (const Member& member : members)
        archive += StoredMember(member);
    archive.append('\0');
    return archive;
}

} // namespace LhaArchive
