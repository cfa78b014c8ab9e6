// Decoding a 2,000-record MTR spool (framer, decoder and record making) against the line's speed.
#include "MtrMessageFramer.h"
#include "MtrMessages.h"
#include "MtrProtocol.h"
#include "clsEcardTagData.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int Records = 2000;
constexpr double LineBytesPerSecond = 960.0; // 9600 baud, 10 bits a byte
constexpr double Target = 100.0;

// Builds the messages once, so making them is not part of the timed decoding.
QByteArray Spool()
{
    QByteArray spool;
    for (int p = 1; p <= Records; ++p) {
        QByteArray record(clsEcardTagData::RecordSize, '\0');
        // Low byte first, then high byte: record 300 gets 0x2C and 0x01.
        record[3] = char(p & 0xFF);
        record[4] = char((p >> 8) & 0xFF);
        for (int k = 0; k < 30; ++k) {
            // Thirty groups of three bytes, a code and its seconds with the low byte first. The
            // last group has code 60 and 1800 seconds, bytes 0x08 and 0x07, and ends at index 100,
            // so the record must be longer than that.
            record[11 + 3 * k] = char(31 + k);
            record[12 + 3 * k] = char((60 * (k + 1)) & 0xFF);
            record[13 + 3 * k] = char((60 * (k + 1)) >> 8);
        }
        spool += MtrMessages::Data(1, quint32(p), MtrRecord{DayTimes::FromParts(2025, 12, 2, 10) + p / 86400.0, record});
    }
    return spool;
}

} // namespace

int main()
{
    const QByteArray spool = Spool();
    int decoded = 0;
    QElapsedTimer timer;
    timer.start();
    int rounds = 0;
    do {
        // A new framer each round, so no round starts with leftovers of the previous one.
        MtrMessageFramer framer;
        // In the pieces a serial port hands over.
        for (qsizetype at = 0; at < spool.size(); at += 64)
            for (const auto& m : framer.Feed(spool.constData() + at, std::min<qsizetype>(64, spool.size() - at)))
                if (m.kind == MtrMessageFramer::Kind::Data && MtrProtocol::DecodeData(m.bytes))
                    ++decoded;
        // Time is checked after whole rounds, so spool size times rounds is exactly what was fed.
        ++rounds;
    } while (timer.elapsed() < 1000);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double bytesPerSecond = double(spool.size()) * rounds / seconds;
    const double timesLineSpeed = bytesPerSecond / LineBytesPerSecond;
    std::printf("decoded %d records in %d rounds of %d (%.0f bytes/s)\n", decoded, rounds, Records, bytesPerSecond);
    std::printf("target mtr_spool_decode measured %.1f times_line_speed limit %.0f ratio %.2f\n", timesLineSpeed,
                Target, timesLineSpeed / Target);
    // Fails when the number of decoded records differs from the number fed, as speed without them
    // counts for nothing.
    return decoded == rounds * Records ? 0 : 1;
}
