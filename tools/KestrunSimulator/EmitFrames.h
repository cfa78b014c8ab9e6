#pragma once
// Builds what an EMIT 250 reading unit sends for a card: the 10-byte detection message and the
// 217-byte data frame, decoded and as line-coded bytes on the wire.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct EmitCard
{
    int card = 123456;
    int week = 12;
    int year = 5;
    QList<std::pair<int, int>> entries; // unit code, elapsed seconds
    QByteArray display = QByteArray(24, ' ');
    QByteArray text = QByteArray(32, ' ');
};

namespace EmitFrames {

// The decoded 217-byte frame: header, 50 entries, text block, display, checksum.
QByteArray Frame(const EmitCard& card);
// The decoded frame's first 10 bytes: the detection message on its own.
QByteArray Message(const EmitCard& card);
// Line coding: every byte XOR 0xDF.
QByteArray Wire(const QByteArray& decoded);
// Tunes a text-block byte so that the window made of the lone message and the frame's first
// 207 bytes also sums to 0: the stray frame a 1-in-256 stream gives.
EmitCard WithStrayFrame(EmitCard card);

// The decoded frame that carries a 217-byte card record (its leading zero byte dropped, the
// checksum made anew); nothing when the record is not 217 bytes.
std::optional<QByteArray> FrameFromRecord(const QByteArray& record);
// The card a card text line describes (number, production week and year, entries, display);
// nothing when the line is not a valid card text line.
std::optional<EmitCard> CardFromLine(const QString& line);

} // namespace EmitFrames
