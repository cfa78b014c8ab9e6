/*
 * Turns a binary card record into the text line by blanking unsuitable display bytes, then letting
 * clsEcardTagData parse the result and format it.
 */
#include "CardTextConversion.h"
#include "clsEcardTagData.h"

namespace CardTextConversion {

namespace {
constexpr int DisplayOffset = 193;
constexpr int DisplayBytes = clsEcardTagData::DisplayCount * clsEcardTagData::DisplayWidth;

bool SafeDisplayByte(quint8 b)
{
    if (b >= 0xA1 && b <= 0xDF)
        return true;
    if (b < 0x20 || b > 0x7E)
        return false;
    return b != ',' && b != '(' && b != ')' && b != '[' && b != ']';
}
} // namespace

QByteArray SanitisedRecord(const QByteArray& record)
{
    QByteArray safe = record;
    // A record shorter than DisplayOffset gives an end below the start, so the loop does not run
    // and the record passes unchanged.
    const int end = std::min<int>(int(safe.size()), DisplayOffset + DisplayBytes);
    for (int i = DisplayOffset; i < end; ++i) {
        if (!SafeDisplayByte(quint8(safe[i])))
            safe[i] = ' ';
    }
    return safe;
}

QString FromRecord(const QByteArray& record, DayTime readTime)
{
    clsEcardTagData read;
    read.ReadData(readTime, SanitisedRecord(record));
    return read.ExtendRegnlyFormat();
}

QByteArray RecordFromFrame(const QByteArray& frame)
{
    // The zero byte shifts everything by one: frame byte 0 lands at record index 1.
    QByteArray record(1, '\0');
    record += frame.left(clsEcardTagData::RecordSize - 1);
    return record;
}

} // namespace CardTextConversion
