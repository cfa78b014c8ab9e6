// The peer protocol's frame bytes, message and value parsers, request ids and receive buffer.
#include "NetworkTestSupport.h"
#include "PeerFrameAssembler.h"
#include "PeerProtocol.h"

#include <gtest/gtest.h>
#include <array>
#include <limits>
#include <tuple>
#include <vector>

using namespace PeerProtocol;

namespace {

// Spells ASCII text as UTF-16LE by hand, each character followed by a zero byte, so "A" becomes 41
// 00. The expected bytes thus do not depend on the encoder being tested. Other characters need
// their two bytes written out.
QByteArray Ascii16(const char* text)
{
    QByteArray bytes;
    for (const char* p = text; *p; ++p) {
        bytes.append(*p);
        bytes.append('\0');
    }
    return bytes;
}

} // namespace

TEST(PeerFrame, KeepConnectIsTheCommandWithTwoEmptyFieldsAndTheEndInUtf16Le)
{
    // 11 characters of command and three markers of 7 make 32 code units, 64 bytes; the empty
    // fields leave the markers back to back.
    EXPECT_EQ(EncodeFrame(KeepConnect, QString(), QString()), Ascii16("KeepConnect/hr2od//hr2od//hr2cd/"));
}

TEST(PeerFrame, CodeUnitsGoLowByteFirstWithoutByteOrderMark)
{
    // 名 is U+540D; a leading U+FEFF is text, not a mark to drop.
    const QString name(QChar(0x540D));
    const QString mark(QChar(0xFEFF));
    const QByteArray bytes = EncodeFrame("A", name, mark);
    // The explicit length 2 keeps the zero byte, at which a QByteArray built without a length
    // would stop. U+540D goes out as 0D 54 and U+FEFF as FF FE.
    const QByteArray expected = QByteArray("A\0", 2) + Ascii16("/hr2od/") + QByteArray("\x0D\x54", 2)
                                + Ascii16("/hr2od/") + QByteArray("\xFF\xFE", 2) + Ascii16("/hr2cd/");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(FromUtf16Le(bytes), "A/hr2od/" + name + "/hr2od/" + mark + "/hr2cd/");
}

// Each piece between frame ends needs at least three fields to become a message. A frame end
// inside a field therefore makes the rest a piece of its own, while a third field marker merely
// shortens the value. Text without a frame end still parses, so the caller has to make sure
// beforehand that the frame is complete.
TEST(PeerFrame, MessagesAreCutAtFrameEndsAndFieldMarkers)
{
    struct Case
    {
        const char* name;
        QString text;
        std::vector<std::array<QString, 3>> messages;
    };
    const Case cases[] = {
        {"one message", "Cmd/hr2od/Key/hr2od/Value/hr2cd/", {{"Cmd", "Key", "Value"}}},
        {"two messages in order", "A/hr2od/1/hr2od/x/hr2cd/B/hr2od/2/hr2od/y/hr2cd/",
         {{"A", "1", "x"}, {"B", "2", "y"}}},
        {"empty fields kept", "SetConnect/hr2od//hr2od//hr2cd/", {{"SetConnect", "", ""}}},
        {"empty pieces skipped", "/hr2cd//hr2cd/A/hr2od/k/hr2od/v/hr2cd//hr2cd/", {{"A", "k", "v"}}},
        {"fewer than three fields left out", "A/hr2od/k/hr2cd/B/hr2od/k/hr2od/v/hr2cd/", {{"B", "k", "v"}}},
        {"a value holding a field marker arrives cut", "A/hr2od/k/hr2od/v1/hr2od/v2/hr2cd/", {{"A", "k", "v1"}}},
        {"a field holding the frame end breaks the frame", "A/hr2od/k/hr2od/v/hr2cd/X/hr2od//hr2od//hr2cd/",
         {{"A", "k", "v"}, {"X", "", ""}}},
        {"no frame end at all is one piece", "A/hr2od/k/hr2od/v", {{"A", "k", "v"}}},
        {"garbage", "no markers here/hr2cd/", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Message> got = ParseMessages(c.text);
        // ASSERT leaves the whole test on a different count, so the indexing below stays in range.
        ASSERT_EQ(got.size(), qsizetype(c.messages.size()));
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(got[qsizetype(i)].Command, c.messages[i][0]);
            EXPECT_EQ(got[qsizetype(i)].Key, c.messages[i][1]);
            EXPECT_EQ(got[qsizetype(i)].Value, c.messages[i][2]);
        }
    }
}

TEST(PeerRequestId, ReadsAnOptionalMinusAndLeadingDigitsWithin32Bits)
{
    struct Case
    {
        const char* text;
        // nullopt means that the number does not fit in 32 bits. It differs from 0, which is the
        // result for text without leading digits.
        std::optional<qint32> id;
    };
    // The range is judged by value, not by length: the long zero-padded text still reads 42.
    // 2147483648 is refused, while -2147483648 is the smallest id accepted.
    const Case cases[] = {
        {"123", 123},
        {"007", 7},
        {"-5", -5},
        {"12x", 12},
        {"x12", 0},
        {"", 0},
        {"-", 0},
        {" 5", 0},
        {"+5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<qint32>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"00000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRequestId(QString::fromLatin1(c.text)), c.id);
    }
}

TEST(PeerRequestValue, BuildsFourSubFieldsAndReadsAtLeastThree)
{
    EXPECT_EQ(BuildRequestValue(42, "ApplicationNameData", "opt"), "42/hr2rd/ApplicationNameData/hr2rd/opt/hr2rd/-1");

    struct Case
    {
        const char* name;
        QString value;
        std::optional<std::tuple<qint32, QString, QString>> request;
    };
    // Cutting "7/hr2rd/T/hr2rd/" gives 7, T and an empty option, enough without the closing -1,
    // while "7/hr2rd/T" gives two pieces and no request. An id that is no number still makes a
    // request with id 0; 4294967296 is outside the range and makes none.
    const Case cases[] = {
        {"four sub-fields", "42/hr2rd/T/hr2rd/O/hr2rd/-1", std::tuple{42, QString("T"), QString("O")}},
        {"three are enough", "7/hr2rd/T/hr2rd/", std::tuple{7, QString("T"), QString()}},
        {"an option holding the marker arrives cut", "7/hr2rd/T/hr2rd/O1/hr2rd/O2/hr2rd/-1",
         std::tuple{7, QString("T"), QString("O1")}},
        {"an id that is no number reads 0", "abc/hr2rd/T/hr2rd/O/hr2rd/-1", std::tuple{0, QString("T"), QString("O")}},
        {"two sub-fields are ignored", "7/hr2rd/T", std::nullopt},
        {"an id outside 32 bits is ignored", "4294967296/hr2rd/T/hr2rd/O/hr2rd/-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Request> got = ParseRequestValue(c.value);
        // Both sides must agree on having a value before either is dereferenced.
        ASSERT_EQ(got.has_value(), c.request.has_value());
        if (got) {
            EXPECT_EQ(got->RequestID, std::get<0>(*c.request));
            EXPECT_EQ(got->TargetValue, std::get<1>(*c.request));
            EXPECT_EQ(got->OptionValue, std::get<2>(*c.request));
        }
    }
}

TEST(PeerAnswerValue, CarriesTheIdAndTheSecondSubFieldOnly)
{
    EXPECT_EQ(BuildAnswerValue(7, "text"), "7/hr2rd/text");

    struct Case
    {
        const char* name;
        QString value;
        std::optional<std::pair<qint32, QString>> answer;
    };
    // The answer runs only to the next marker, so "7/hr2rd/a/hr2rd/b" gives "a". The id follows
    // the rule for requests: 0 for text that is no number, and no answer at all outside 32 bits.
    const Case cases[] = {
        {"plain", "7/hr2rd/text", std::pair{7, QString("text")}},
        {"empty answer", "7/hr2rd/", std::pair{7, QString()}},
        {"an answer holding the marker is cut", "7/hr2rd/a/hr2rd/b", std::pair{7, QString("a")}},
        {"an id that is no number gives 0", "x/hr2rd/text", std::pair{0, QString("text")}},
        {"one sub-field is ignored", "7", std::nullopt},
        {"an id outside 32 bits is ignored", "-99999999999/hr2rd/text", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Answer> got = ParseAnswerValue(c.value);
        ASSERT_EQ(got.has_value(), c.answer.has_value());
        if (got) {
            EXPECT_EQ(got->RequestID, c.answer->first);
            EXPECT_EQ(got->AnswerValue, c.answer->second);
        }
    }
}

TEST(PeerMarkers, AFieldThatFormsAMarkerWithTheSeparatorsAroundItDoesNotTravel)
{
    // On the wire the target follows "/hr2rd/" and is followed by "/hr2rd/"; so is the option,
    // before "-1"; the answer follows "/hr2rd/" and is followed by the frame end.
    struct RequestCase
    {
        const char* name;
        QString target;
        QString option;
        bool intact;
    };
    // A marker may borrow a slash from its neighbour. Target "hr2od/T" goes out as
    // "42/hr2rd/hr2od/T", where the separator's last slash completes a field marker; the message
    // value is then cut to "42/hr2rd", a single sub-field, and the request is lost. "xhr2od/y"
    // travels because no slash stands before its hr2od.
    const RequestCase requests[] = {
        {"plain fields", "ApplicationNameData", "101,Taro,Club", true},
        {"empty fields", "", "", true},
        {"marker-like text inside a field", "xhr2od/y", "a/hr2cdb", true},
        {"slashes and near misses at the edges", "/hr2o", "//hr2xd/", true},
        {"a whole marker inside the target", "T/hr2od/x", "", false},
        {"a whole marker inside the option", "T", "a/hr2rd/b", false},
        {"target's start with the separator before it", "hr2od/T", "", false},
        {"target's end with the separator after it", "T/hr2cd", "", false},
        {"target across both separators", "hr2rd", "", false},
        {"option's start with the separator before it", "T", "hr2od/101,Taro,Club", false},
        {"option's end with the separator after it", "T", "101,Taro,Club/hr2rd", false},
        {"option across both separators", "T", "hr2cd", false},
    };
    for (const RequestCase& c : requests) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RequestTravelsIntact("3", 42, c.target, c.option), c.intact);
        // What the peer reads back is what was sent exactly when the frame travels intact.
        const QList<Message> got = ParseMessages(FrameText(RequestData, "3", BuildRequestValue(42, c.target, c.option)));
        const std::optional<Request> read = got.size() == 1 ? ParseRequestValue(got[0].Value) : std::nullopt;
        // Only the intact cases check what was read back; for the others the test relies on the
        // result of RequestTravelsIntact alone.
        if (c.intact) {
            EXPECT_TRUE(read && read->RequestID == 42 && read->TargetValue == c.target && read->OptionValue == c.option);
        }
    }

    struct AnswerCase
    {
        const char* name;
        QString answer;
        bool intact;
    };
    // In the case with a whole marker inside, the peer would read "x" as the answer for id 42 and
    // then a second message that answers id 666.
    const AnswerCase answers[] = {
        {"plain answer", "101,Taro,Club", true},
        {"empty answer", "", true},
        {"marker-like text inside", "ahr2rd/b/hr2c", true},
        {"a whole marker inside", "x/hr2cd/AnswerData/hr2od/0/hr2od/666/hr2rd/injected", false},
        {"start with the separator before it", "hr2rd/x", false},
        {"end with the frame end after it", "101,Taro,Club/hr2od", false},
        {"end forming a second frame end", "x/hr2cd", false},
        {"across the separator and the frame end", "hr2cd", false},
    };
    for (const AnswerCase& c : answers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerTravelsIntact("3", 42, c.answer), c.intact);
        const QList<Message> got = ParseMessages(FrameText(AnswerData, "3", BuildAnswerValue(42, c.answer)));
        const std::optional<Answer> read = got.size() == 1 ? ParseAnswerValue(got[0].Value) : std::nullopt;
        if (c.intact) {
            EXPECT_TRUE(read && read->RequestID == 42 && read->AnswerValue == c.answer);
        }
    }
}

TEST(PeerFrameAssembler, HandlesTheBufferOnlyWhenItEndsExactlyAtAFrameEnd)
{
    const QByteArray a = EncodeFrame("A", "1", "x");
    const QByteArray b = EncodeFrame("B", "2", "y");
    struct Case
    {
        const char* name;
        std::vector<QByteArray> chunks;
        // After each chunk: the number of messages handed out (0 = still waiting).
        std::vector<int> handled;
    };
    // Each frame is 24 code units, 48 bytes, and its end marker takes the last 14. Holding back 7
    // bytes therefore splits the marker. In the last case the second chunk completes the first
    // frame but also brings 9 bytes of the next, so nothing is handed out until the third chunk
    // releases both.
    const Case cases[] = {
        {"one frame in one chunk", {a}, {1}},
        {"split at odd bytes", {a.left(1), a.mid(1, 13), a.mid(14)}, {0, 0, 1}},
        {"frame end split", {a.left(a.size() - 7), a.right(7)}, {0, 1}},
        {"two frames in one chunk", {a + b}, {2}},
        {"a chunk that completes one frame and starts the next delays both", {a.left(5), a.mid(5) + b.left(9), b.mid(9)},
         {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerFrameAssembler buffer;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            buffer.Append(c.chunks[i]);
            const std::optional<QString> text = buffer.TakeCompleteText();
            EXPECT_EQ(text ? int(ParseMessages(*text).size()) : 0, c.handled[i]) << "after chunk " << i;
        }
        EXPECT_EQ(buffer.Size(), 0);
    }
}

// The stray byte makes 49 bytes, of which the last 14 are still the end marker. The text itself is
// not checked, since its byte pairs are out of step; a byte left behind would carry that over to
// the next frame.
TEST(PeerFrameAssembler, OddLengthEndingInTheMarkerIsEmptiedAnyway)
{
    PeerFrameAssembler buffer;
    buffer.Append(QByteArray("\x01", 1) + EncodeFrame("A", "k", "v"));
    EXPECT_TRUE(buffer.TakeCompleteText().has_value());
    EXPECT_EQ(buffer.Size(), 0);
}

namespace {

struct Served
{
    QStringList Targets;
    // Stays set once seen, whatever later looks at the buffer say.
    bool OverLimit = false;
};

// Feeds the stream in chunks ending at `ends`, taking what is complete after each, as the
// component does.
Served Feed(const QByteArray& stream, const std::vector<qsizetype>& ends)
{
    Served served;
    PeerFrameAssembler buffer;
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        // fromRawData wraps the bytes without copying; `stream` outlives the buffer, which is
        // local to this call. `ends` must rise and finish at the stream's size, or the tail is not
        // fed.
        buffer.Append(QByteArray::fromRawData(stream.constData() + from, end - from));
        from = end;
        // Asked before the text is taken: with a single chunk this is the only look, so the long
        // frame has to be noticed by now.
        served.OverLimit = served.OverLimit || buffer.IsOverLimit();
        if (const std::optional<QString> text = buffer.TakeCompleteText()) {
            for (const Message& message : ParseMessages(*text)) {
                const std::optional<Request> request = ParseRequestValue(message.Value);
                // A message that does not read as a request leaves an entry, so a broken frame
                // shows up in the comparison instead of vanishing.
                served.Targets << (request ? request->TargetValue : QStringLiteral("<not a request>"));
            }
        }
    }
    // What remains after an overlong frame is left open here; otherwise nothing may stay behind.
    if (!served.OverLimit) {
        EXPECT_EQ(buffer.Size(), 0);
    }
    return served;
}

} // namespace

TEST(PeerFrameAssembler, FrameUpToTheBoundIsServedAndALongerOneDroppedHoweverItIsCut)
{
    const qsizetype max = PeerFrameAssembler::MaxFrameBytes;
    const QByteArray a = NetworkTest::RequestFrameOfSize("A", 100);
    const QByteArray b = NetworkTest::RequestFrameOfSize("B", 60);
    const QByteArray exact = NetworkTest::RequestFrameOfSize("Exact", max);
    // Two bytes are one code unit, the smallest step by which a frame can grow. The size asserts
    // below also catch an odd bound, for which the helper would come out one byte short.
    const QByteArray longer = NetworkTest::RequestFrameOfSize("Longer", max + 2);
    const QByteArray part = NetworkTest::RequestFrameOfSize("Part", 400 * 1024);
    ASSERT_EQ(exact.size(), max);
    ASSERT_EQ(longer.size(), max + 2);
    struct Case
    {
        const char* name;
        QByteArray stream;
        QStringList served;
        bool overLimit;
    };
    // The bound holds for each frame, not for the buffer: three parts of 409,600 bytes already
    // make 1,228,800 before the frame of full size starts. After an overlong frame, b is dropped
    // although it is well formed.
    const Case cases[] = {
        {"exactly the bound", exact, {"Exact"}, false},
        {"two bytes more", longer, {}, true},
        {"the bound between small frames", a + exact + b, {"A", "Exact", "B"}, false},
        {"two bytes more between small frames: those before it only", a + longer + b, {"A"}, true},
        {"complete frames of more than the bound in all wait behind an unfinished one",
         part + part + part + a + exact, {"Part", "Part", "Part", "A", "Exact"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype size = c.stream.size();
        // Feeding each byte alone means over a million appends and takes for the last case, so
        // work that grows with the buffer in either call shows in the run time.
        std::vector<qsizetype> byteByByte(static_cast<size_t>(size));
        for (qsizetype i = 0; i < size; ++i)
            byteByByte[size_t(i)] = i + 1;
        // A cut 3 bytes before the end lands inside the last marker, so all earlier frames wait
        // for it. `| 1` makes the middle cut odd and splits a code unit: size 200 gives 101.
        const std::pair<const char*, std::vector<qsizetype>> cuts[] = {
            {"one chunk", {size}},
            {"byte by byte", byteByByte},
            {"cut inside the last frame end", {size - 3, size}},
            {"cut at an odd byte in the middle", {(size / 2) | 1, size}},
        };
        for (const auto& [cutName, ends] : cuts) {
            SCOPED_TRACE(cutName);
            const Served served = Feed(c.stream, ends);
            EXPECT_EQ(served.Targets, c.served);
            EXPECT_EQ(served.OverLimit, c.overLimit);
        }
    }
}

TEST(PeerFrameAssembler, FrameStillBeingReceivedIsOverTheBoundOnceItsBytesPassIt)
{
    PeerFrameAssembler buffer;
    buffer.Append(EncodeFrame("A", "k", "v"));
    // The filler holds no marker, so the unfinished frame is exactly as long as the bound,
    // although the buffer was also given the 48 bytes of the first frame: counting starts after
    // the last frame end. The single byte added next passes the bound.
    buffer.Append(QByteArray(PeerFrameAssembler::MaxFrameBytes, 'a'));
    EXPECT_FALSE(buffer.IsOverLimit());
    buffer.Append(QByteArray(1, 'a'));
    EXPECT_TRUE(buffer.IsOverLimit());

    // The frame before it is handed out once; what follows the long frame is dropped.
    buffer.Append(EncodeFrame("B", "k", "v"));
    const std::optional<QString> text = buffer.TakeCompleteText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(ParseMessages(*text).size(), 1);
    EXPECT_EQ(ParseMessages(*text)[0].Command, "A");
    EXPECT_FALSE(buffer.TakeCompleteText().has_value());
    // A complete, short frame does not end the dropping; Clear() does.
    buffer.Append(EncodeFrame("C", "k", "v"));
    EXPECT_FALSE(buffer.TakeCompleteText().has_value());

    // Emptied for a new connection, it takes frames again.
    buffer.Clear();
    EXPECT_FALSE(buffer.IsOverLimit());
    buffer.Append(EncodeFrame("D", "k", "v"));
    EXPECT_TRUE(buffer.TakeCompleteText().has_value());
}
