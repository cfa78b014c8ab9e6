#pragma once
// Builds 217-byte binary card records for the card tests, with their read time.
#include "clsEcardTagData.h"

#include <QByteArray>
#include <utility>
#include <vector>

struct CardEntry
{
    int code;
    int seconds;
};

struct CardRecordBuilder
{
    int ecardNo = 0;
    int week = 0;
    int year = 0; // two-digit year byte
    std::vector<CardEntry> entries;
    QByteArray text;    // up to 32 bytes at offset 161
    QByteArray display; // up to 24 bytes at offset 193

    QByteArray Build() const
    {
        QByteArray bytes(clsEcardTagData::RecordSize, '\0');
        bytes[3] = char(ecardNo & 0xFF);
        bytes[4] = char((ecardNo >> 8) & 0xFF);
        bytes[5] = char((ecardNo >> 16) & 0xFF);
        bytes[7] = char(week);
        bytes[8] = char(year);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int offset = 8 + 3 * int(i + 1);
            bytes[offset] = char(entries[i].code);
            bytes[offset + 1] = char(entries[i].seconds & 0xFF);
            bytes[offset + 2] = char((entries[i].seconds >> 8) & 0xFF);
        }
        for (int i = 0; i < text.size() && i < 32; ++i)
            bytes[161 + i] = text[i];
        for (int i = 0; i < display.size() && i < 24; ++i)
            bytes[193 + i] = display[i];
        return bytes;
    }
};

// The read time the card tests give their reads.
inline const DayTime ReadAt = DayTimes::FromParts(2025, 12, 2, 10, 11, 12);

// Whole seconds of a time value.
inline qint64 Seconds(DayTime value)
{
    return DayTimes::ToSeconds(value);
}

// A read made from a record, read at the given time.
inline clsEcardTagData ReadFromRecord(const CardRecordBuilder& record, DayTime readTime)
{
    clsEcardTagData read;
    read.ReadData(readTime, record.Build());
    return read;
}
