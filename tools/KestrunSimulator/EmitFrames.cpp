/*
 * Builds decoded card frames from card fields or from a stored record, and reads card fields from
 * a text line. Both frame builders finish with SetChecksum, since it sums the bytes before it.
 * Wire must come last, because the sums hold for decoded bytes only.
 */
#include "EmitFrames.h"
#include "Cp932Codec.h"
#include "DayTime.h"
#include "clsEcardTagData.h"

namespace EmitFrames {

namespace {
constexpr int FrameSize = clsEcardTagData::RecordSize;

// The last byte that makes the frame's bytes sum to 0.
void SetChecksum(QByteArray& frame)
{
    int sum = 0;
    for (int i = 0; i < FrameSize - 1; ++i)
        sum += quint8(frame[i]);
    // A sum of 700 leaves 188, so the byte is 68. The outer remainder turns 256 into 0 when the
    // sum is already a multiple.
    frame[FrameSize - 1] = char((256 - sum % 256) % 256);
}
} // namespace

QByteArray Frame(const EmitCard& c)
{
    QByteArray f(217, '\0');
    f[0] = char(0xFF);
    f[1] = char(0xFF);
    f[2] = char(c.card & 0xFF);
    f[3] = char((c.card >> 8) & 0xFF);
    f[4] = char((c.card >> 16) & 0xFF);
    f[5] = char(0x01);
    f[6] = char(c.week);
    f[7] = char(c.year);
    f[8] = char(0x00);
    int header = 0;
    for (int i = 2; i < 9; ++i)
        header += quint8(f[i]);
    // The default card has header bytes summing to 309, which leaves 53, so this byte is 203.
    f[9] = char((256 - header % 256) % 256);
    for (int k = 1; k <= c.entries.size() && k <= 50; ++k) {
        // Entry 1 starts at byte 10 and entry 50 ends at 159, just before the text block; further
        // entries are dropped.
        const int at = 7 + 3 * k;
        f[at] = char(c.entries[k - 1].first);
        f[at + 1] = char(c.entries[k - 1].second & 0xFF);
        f[at + 2] = char((c.entries[k - 1].second >> 8) & 0xFF);
    }
    for (int i = 0; i < 32; ++i)
        f[160 + i] = i < c.text.size() ? c.text[i] : ' ';
    for (int i = 0; i < 24; ++i)
        f[192 + i] = i < c.display.size() ? c.display[i] : ' ';
    SetChecksum(f);
    return f;
}

QByteArray Message(const EmitCard& card)
{
    return Frame(card).left(10);
}

QByteArray Wire(const QByteArray& decoded)
{
    QByteArray w = decoded;
    for (auto& b : w)
        b = char(quint8(b) ^ 0xDF);
    return w;
}

EmitCard WithStrayFrame(EmitCard card)
{
    for (int delta = 0; delta < 256; ++delta) {
        EmitCard tuned = card;
        // This byte lies at 160 in the frame, inside the 207-byte window but outside the 10-byte
        // message. Each step therefore raises the sum by one modulo 256, and one of the 256 steps
        // hits 0. The text must not be empty.
        tuned.text[0] = char((quint8(card.text[0]) + delta) % 256);
        const QByteArray stray = Message(tuned) + Frame(tuned).left(207);
        int sum = 0;
        for (const char b : stray)
            sum += quint8(b);
        if (sum % 256 == 0)
            return tuned;
    }
    return card;
}

std::optional<QByteArray> FrameFromRecord(const QByteArray& record)
{
    if (record.size() != clsEcardTagData::RecordSize)
        return std::nullopt;
    // Frame byte i is record byte i + 1, so 216 bytes remain and the appended one makes room for
    // the checksum.
    QByteArray frame = record.mid(1);
    frame.append('\0');
    SetChecksum(frame);
    return frame;
}

std::optional<EmitCard> CardFromLine(const QString& line)
{
    clsEcardTagData read;
    read.RegnlyFormat(line);
    if (!read.IsValid())
        return std::nullopt;
    EmitCard card;
    card.card = read.EcardNo;
    card.week = read.ProductionWeek;
    card.year = read.ProductionYear % 100;
    for (int k = 1; k <= read.ReadingUnitPosIndex; ++k)
        card.entries.append({read.ControlNum(k), int(DayTimes::ToSeconds(read.ControlTime(k)))});
    QByteArray display;
    // Padding or cutting each part to its width in encoded bytes keeps the following part at its
    // fixed place.
    for (int j = 1; j <= clsEcardTagData::DisplayCount; ++j)
        display += Cp932::Encode(read.Display(j)).leftJustified(clsEcardTagData::DisplayWidth, ' ', true);
    card.display = display;
    return card;
}

} // namespace EmitFrames
