/*
 * Drives clsEmitReadingBinary with made-up byte streams on clocks the tests set by hand, and
 * checks when ReadStart and ReadFinish fire and what they deliver. EmitFrames builds the decoded
 * bytes, where damage is applied if wanted, and Wire then turns them into the transmitted form.
 * FeedStream pushes that form through a fresh finder and logs the signals as short strings, which
 * the table of cases compares in order. The last two tests look at the delivered bytes and at the
 * split between the two clocks.
 */
#include "EmitFrames.h"
#include "clsEmitReadingBinary.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Chunk
{
    qint64 atMs;
    QByteArray wire;
};

// Feeds the chunks byte by byte on a test clock; events as "S<card>@<byte>" and
// "F<card>@<byte>/t<start ms>", bytes counted from 1.
QStringList FeedStream(const QList<Chunk>& chunks, QList<QByteArray>* frames = nullptr)
{
    qint64 nowMs = 0;
    // The first clock counts milliseconds and measures the windows; the second gives the time of
    // day in days. Both read nowMs by reference, so one assignment moves them together.
    clsEmitReadingBinary finder([&] { return nowMs; }, [&] { return double(nowMs) / 86400000.0; });
    QStringList events;
    int fed = 0;
    QObject::connect(&finder, &clsEmitReadingBinary::ReadStart,
                     [&](qint32 card) { events << QStringLiteral("S%1@%2").arg(card).arg(fed); });
    QObject::connect(&finder, &clsEmitReadingBinary::ReadFinish,
                     [&](qint32 card, const QByteArray& data, DayTime start) {
                         // Rounding absorbs the floating point error of the trip through days:
                         // 1000 ms becomes 1000 / 86400000 and comes back as 1000.
                         events << QStringLiteral("F%1@%2/t%3").arg(card).arg(fed).arg(qRound64(start * 86400000.0));
                         if (frames)
                             frames->append(data);
                     });
    for (const Chunk& c : chunks) {
        nowMs = c.atMs;
        for (const char b : c.wire) {
            // Counted before Read, because the signals fire inside that call and their handlers
            // read fed.
            ++fed;
            finder.Read(quint8(b));
        }
    }
    return events;
}

EmitCard Card(int number, int week = 12)
{
    EmitCard c;
    c.card = number;
    c.week = week;
    c.entries = {{0, 0}, {31, 65}, {32, 130}, {250, 600}};
    return c;
}

QByteArray WireFrame(const EmitCard& c) { return EmitFrames::Wire(EmitFrames::Frame(c)); }
QByteArray WireMessage(const EmitCard& c) { return EmitFrames::Wire(EmitFrames::Message(c)); }

// Adding one to byte 8 and taking one from byte 216 cancel out modulo 256, so just the header
// check can reject the frame. The edits come before Wire because the sums hold for the decoded
// bytes.
QByteArray BadHeaderFrame(const EmitCard& c)
{
    QByteArray f = EmitFrames::Frame(c);
    f[8] = char(quint8(f[8]) + 1); // header sum off by one
    f[216] = char(quint8(f[216]) - 1); // frame sum still 0
    return EmitFrames::Wire(f);
}

// Changes one byte past the header with nothing to balance it. The header still announces the
// card, so a start is reported, but the frame sum fails and no finish follows.
QByteArray CorruptFrame(const EmitCard& c)
{
    QByteArray f = EmitFrames::Frame(c);
    f[100] = char(quint8(f[100]) + 1);
    return EmitFrames::Wire(f);
}

struct StreamCase
{
    const char* name;
    QList<Chunk> chunks;
    QStringList expected;
};

} // namespace

TEST(FrameFinder, FindsMessagesAndFramesInByteStreams)
{
    const EmitCard a = Card(123456);
    const EmitCard b = Card(654321);
    const QByteArray noise(500, char(0x12));
    const EmitCard stray = EmitFrames::WithStrayFrame(a);
    // Positions follow from 10 bytes for a message and 217 for a frame. In the repeat case three
    // frames make 651 bytes, so the fourth reports at 661 and 868. It passes since 22000 is a full
    // 10 s after the drop at 12000, while 12000 was just 6 s after the drop at 6000. In the last
    // case the finish comes at 217, not at 227 where the true frame ends.
    const QList<StreamCase> cases = {
        {"a frame alone: message at its 10th byte, frame at its 217th",
         {{0, WireFrame(a)}}, {"S123456@10", "F123456@217/t0"}},
        {"one byte before the frame: the first two bytes never enter the short sum",
         {{0, QByteArray(1, char(0x55)) + WireFrame(a)}}, {"S123456@11", "F123456@218/t0"}},
        {"the same message twice within 10 s gives one start",
         {{0, WireMessage(a)}, {5000, WireMessage(a)}}, {"S123456@10"}},
        {"the same message again after exactly 10 s gives a second start",
         {{0, WireMessage(a)}, {10000, WireMessage(a)}}, {"S123456@10", "S123456@20"}},
        {"start time of a frame is the time of its announcing message",
         {{1000, WireMessage(a)}, {3000, WireFrame(a)}}, {"S123456@10", "F123456@227/t1000"}},
        {"a repeat within 10 s is dropped and the drop starts the window anew",
         {{0, WireFrame(a)}, {6000, WireFrame(a)}, {12000, WireFrame(a)}, {22000, WireFrame(a)}},
         {"S123456@10", "F123456@217/t0", "S123456@661", "F123456@868/t22000"}},
        {"a message of the card just delivered within 10 s starts nothing, its frame is dropped",
         {{0, WireFrame(a)}, {9000, WireMessage(a) + WireFrame(a)}}, {"S123456@10", "F123456@217/t0"}},
        {"two cards back to back",
         {{0, WireFrame(a)}, {100, WireFrame(b)}},
         {"S123456@10", "F123456@217/t0", "S654321@227", "F654321@434/t100"}},
        {"after the ring has wrapped",
         {{0, EmitFrames::Wire(noise)}, {0, WireFrame(a)}}, {"S123456@510", "F123456@717/t0"}},
        {"card number above 999999 is noise", {{0, WireFrame(Card(1000000))}}, {}},
        {"card number 999999 is a card", {{0, WireFrame(Card(999999))}}, {"S999999@10", "F999999@217/t0"}},
        {"card 0 on a clock starting at 0: the initial times are long ago",
         {{0, WireFrame(Card(0))}}, {"S0@10", "F0@217/t0"}},
        {"week above 53 is noise", {{0, WireFrame(Card(123456, 54))}}, {}},
        {"a frame whose header sum fails is ignored", {{0, BadHeaderFrame(a)}}, {}},
        {"a frame whose checksum fails is not delivered", {{0, CorruptFrame(a)}}, {"S123456@10"}},
        {"a lone message then a frame: the window starting at the message can pass, the true frame "
         "is then a repeat",
         {{0, WireMessage(stray) + WireFrame(stray)}}, {"S123456@10", "F123456@217/t0"}},
    };
    for (const StreamCase& c : cases) {
        // Names the failing case in the output, as the cases share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeedStream(c.chunks), c.expected);
    }
}

TEST(FrameFinder, DeliversTheDecodedFrameOldestByteFirst)
{
    EmitCard card = Card(123456);
    card.display = "ABCDEFGHIJKLMNOPQRSTUVWX";
    QList<QByteArray> frames;
    // The 300 leading bytes are more than a whole frame, so the result must be cut out from the
    // frame's own first byte and not from the start of the stream.
    FeedStream({{0, QByteArray(300, char(0x20)) + WireFrame(card)}}, &frames);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], EmitFrames::Frame(card));
}

TEST(FrameFinder, WindowsRunOnTheMonotonicClockNotTheWallClock)
{
    // The wall clock is set back an hour between two reads of the same card: the second read,
    // 10 s later on the steady clock, still arrives.
    qint64 steady = 0;
    DayTime wall = 0.5;
    clsEmitReadingBinary finder([&] { return steady; }, [&] { return wall; });
    QList<DayTime> starts;
    QObject::connect(&finder, &clsEmitReadingBinary::ReadFinish,
                     [&](qint32, const QByteArray&, DayTime start) { starts << start; });
    const QByteArray frame = WireFrame(Card(123456));
    for (const char b : frame)
        finder.Read(quint8(b));
    // Exactly 10 s, the first moment at which a repeat of the same card is accepted again.
    steady = 10000;
    wall = 0.5 - 1.0 / 24;
    for (const char b : frame)
        finder.Read(quint8(b));
    ASSERT_EQ(starts.size(), 2);
    EXPECT_DOUBLE_EQ(starts[0], 0.5);
    // The reported start follows the wall clock even though it now lies before the first one.
    EXPECT_DOUBLE_EQ(starts[1], 0.5 - 1.0 / 24);
}
