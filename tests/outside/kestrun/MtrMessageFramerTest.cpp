/*
 * Feeds byte streams with line faults to the framer and checks which messages come out. Framed
 * turns the result into a short text that can be compared, and the same streams are fed in chunks
 * of different sizes, so a message begun in one call must be carried over to the next. The last
 * test checks that Reset drops such a message.
 */
#include "MtrMessageFramer.h"
#include "MtrTestMemory.h"
#include <gtest/gtest.h>

namespace {

using MtrTestMemory::Data;
using MtrTestMemory::Status;

QByteArray Ff(int n) { return QByteArray(n, char(0xFF)); }

// Takes the message by value, so the caller's bytes stay as they were and one byte differs in the
// copy.
QByteArray With(QByteArray m, int at, char value)
{
    m[at] = value;
    return m;
}

// What the framer made of a stream: "D<package>" for data, "S" for status, "R" for a rejection.
QString Framed(const QByteArray& stream, int chunk)
{
    // One framer serves the whole stream, since the state it keeps between the Feed calls is what
    // small chunks put to the test.
    MtrMessageFramer framer;
    QStringList seen;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
        for (const auto& m : framer.Feed(stream.mid(at, chunk))) {
            if (m.kind == MtrMessageFramer::Kind::Data)
                seen << QStringLiteral("D%1").arg(MtrProtocol::DecodeData(m.bytes)->PackageNumber);
            else if (m.kind == MtrMessageFramer::Kind::Status)
                seen << QStringLiteral("S");
            else
                seen << QStringLiteral("R");
        }
    }
    return seen.join(u' ');
}

// A record whose text holds three 0xFF in a row (never four inside a message).
QByteArray TextWithFf(quint32 package)
{
    // Offset 170 of the record is byte 185 of the message, inside the text block. Three 0xFF there
    // come one short of the preamble of four, so the framer must not start a new message.
    QByteArray record = MtrTestMemory::Record(1010);
    record.replace(170, 3, Ff(3));
    return MtrTestMemory::Data(package, record, MtrTestMemory::TimeOf(package));
}

} // namespace

TEST(MtrMessageFramer, LineFaultsDropOnlyTheDamagedMessage)
{
    struct Case
    {
        const char* name;
        QByteArray stream;
        const char* expected;
    };
    // A damaged message costs one R and must leave its neighbour whole. In the resync case the
    // first message stops after 30 bytes but claims 230. Skipping the claimed length would swallow
    // most of Data(11), whereas searching on behind the preamble finds it.
    const Case cases[] = {
        {"whole messages back to back", Data(10) + Status(10, 11) + Data(11), "D10 S D11"},
        {"noise before, between and after", "\x01\x02\xFF\x00" + Data(10) + "\xFF\xFF\x13" + Data(11) + "\x55", "D10 D11"},
        {"a longer run of 0xFF before the preamble", Ff(6) + Data(10), "D10"},
        {"a cut message", Data(10).left(120) + Data(11), "R D11"},
        {"a message cut before its type byte", Data(10).left(5) + Data(11), "R D11"},
        {"a corrupted entry byte", With(Data(10), 40, 0x33) + Data(11), "R D11"},
        {"a wrong check byte", With(Data(10), 232, char(quint8(Data(10)[232]) + 1)) + Data(11), "R D11"},
        {"a false preamble in noise", Ff(4) + "\x10\x20\x30" + Data(10), "R D10"},
        {"a wrong length", With(Data(10), 4, char(231)) + Data(11), "R D11"},
        {"a status length with a data type", With(Data(10), 4, char(55)) + Data(11), "R D11"},
        {"a wrong type", With(Data(10), 5, 'X') + Data(11), "R D11"},
        {"a corrupted status", With(Status(1, 5), 20, 9) + Status(1, 5), "R S"},
        {"0xFF bytes inside a message's text", TextWithFf(10) + Data(11), "D10 D11"},
        {"resync after the rejected preamble, not its claimed length",
         With(Data(10), 5, 'X').left(30) + Data(11) + Data(12), "R D11 D12"},
        {"a message still incomplete", Data(10) + Data(11).left(233), "D10"},
    };
    for (const Case& c : cases) {
        // Whole, byte by byte, and 97, which does not divide the message length, so the cuts fall
        // at different places in successive messages.
        for (const int chunk : {int(c.stream.size()), 1, 97}) {
            SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(Framed(c.stream, chunk), QString::fromLatin1(c.expected));
        }
    }
}

TEST(MtrMessageFramer, ResetForgetsAMessageBegun)
{
    MtrMessageFramer framer;
    EXPECT_TRUE(framer.Feed(Data(10).left(100)).isEmpty());
    framer.Reset();
    // After the reset the other 134 bytes of message 10 have no preamble and count as noise.
    // Without the reset they would complete the message, and two would come out.
    const auto after = framer.Feed(Data(10).mid(100) + Data(11));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(MtrProtocol::DecodeData(after[0].bytes)->PackageNumber, 11u);
}
