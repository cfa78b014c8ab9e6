#pragma once
// The one conversion of a binary card record into the card text line, used for a card read live
// and for one read back from an MTR, so both give the same read and the same stock key.
#include "DayTime.h"
#include <QByteArray>
#include <QString>

namespace CardTextConversion {

// The record with its display bytes made safe for the text line: a byte that is not one
// single-byte CP932 character (0x20-0x7E, 0xA1-0xDF), and any of , ( ) [ ], becomes a blank.
QByteArray SanitisedRecord(const QByteArray& record);

// The extended text line of the record read at readTime.
QString FromRecord(const QByteArray& record, DayTime readTime);

// Record = one leading zero byte, then frame bytes 0 to 215 (the checksum byte is dropped).
QByteArray RecordFromFrame(const QByteArray& frame);

} // namespace CardTextConversion
